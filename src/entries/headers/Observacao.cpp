/*
 * Keeps the registry of observation texts and carries an import's observations from staging to
 * final codes. TImportacaoObservacao writes each imported observation through TObservacaoMGR under
 * a provisional or given code and records it in the manager's key list. For a staged import,
 * AtualizarDadosServidor flushes pending rows, has the application server merge the session, and
 * then links the dependents. That link goes through TVinculoLancamentoObservacaoServidor, which
 * sends the dependents' references with their record numbers and writes the answered codes back to
 * the same rows. Dependents therefore have to be handed to the manager before that step, since a
 * finished link sets FVinculouObs and is not repeated from there. TLigacaoMestreSalva is the
 * helper that detaches a data object from its master and later restores it.
 */
#include "entries/headers/Observacao.h"

#include <algorithm>

#include "platform/enlace/servidor/MetodosClient.h"
#include "platform/kvt/controles/DBGrid.h"
#include "platform/enlace/servidor/SessaoUsuario.h"
#include "platform/kvt/Ambiente.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/ObjListaDAOConsulta.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"

namespace escrita {

// ---- TLigacaoMestreSalva ------------------------------------------------------------------------

TLigacaoMestreSalva TLigacaoMestreSalva::Desliga(TDAOFactory* prDao) {
  // The parent, master fields and index are all read before anything is changed, because Religa
  // has nothing but this copy to restore from. Posicao stays -1 when the object is not among its
  // parent's children, and Religa then does no repositioning.
  TLigacaoMestreSalva w;
  w.DAO = prDao;
  w.Pai = prDao->GetParent();
  w.CamposMestre = prDao->GetMasterFields();
  w.Indice = prDao->GetIndexFieldNamesProperty();
  if (w.Pai) {
    auto& v = w.Pai->FAggregateDAO;
    auto it = std::find(v.begin(), v.end(), prDao);
    w.Posicao = it == v.end() ? -1 : static_cast<int>(it - v.begin());
    w.Pai->RemoveAggregateDAO(prDao);
  }
  prDao->SetIndexFieldNamesProperty("");
  return w;
}

// Undoes Desliga in reverse: parent first, then master fields, then the index. A
// default-constructed value has no DAO and does nothing; an object that had no parent gets just
// its index back.
void TLigacaoMestreSalva::Religa() const {
  if (!DAO) return;
  if (Pai) {
    Pai->AddAggregateDAO(DAO);
    // Back at its place among the parent's children (the order in which they are written).
    auto& v = Pai->FAggregateDAO;
    auto it = std::find(v.begin(), v.end(), DAO);
    // Posicao is checked against the size before the erase, so it is still a valid insertion point
    // afterwards. With children A, B, C and B detached, Posicao is 1; if B comes back as A, C, B,
    // it is erased and inserted at 1, giving A, B, C again.
    if (it != v.end() && Posicao >= 0 && Posicao < static_cast<int>(v.size())) {
      v.erase(it);
      v.insert(v.begin() + Posicao, DAO);
    }
    if (!CamposMestre.empty()) DAO->SetMasterFields(CamposMestre);
  }
  DAO->SetIndexFieldNamesProperty(Indice);
}

// ---- TObservacaoMGR -----------------------------------------------------------------------------

TObservacaoMGR* TObservacaoMGR::CreateMgr(TComponent* prOwner, bool prCad, bool prHugeFileForTpIntegracao,
                                          bool prIntegracao) {
  // The session table needs both flags: asking for the staged form outside an integration gives a
  // manager on the ordinary table, without a key list.
  const bool wHuge = prHugeFileForTpIntegracao && prIntegracao;
  auto* w = CriaMgrTabela<TObservacaoMGR>(
      prOwner, LigacaoTabela("OKA_BASE_TOBSERVACAO", prCad, prIntegracao, wHuge, "", "tbObservacao", 2000));
  w->SetDescricaoTreeViewImportacao("Observações");
  w->SetCriarNodoTreeView(true);
  w->SetFieldsContainerName("FCObservacoes");
  if (wHuge) {
    // The manager's import session is the one its staged table uses, so later filters on
    // GetSessaoImp() find the rows staged here. The key list exists just in this mode, which is
    // why its accessors test for null.
    w->SetSessaoImp(w->GetSessaoHugeFile());
    w->FVinculouObs = false;
    w->FListaImpObservacoes = std::make_unique<std::map<std::string, TDadosObservacao>>();
  }
  return w;
}

TObservacaoMGR::~TObservacaoMGR() { FListaDaoDependentes.clear(); }

// The provisional sequence restarts at 0, so the first observation appended without a code gets 1.
bool TObservacaoMGR::Inicializa() {
  TObservacao::Inicializa();
  SetOKA_BASE_TACOESINCONSMGR(nullptr);
  FTipoVinculoObservacao = tvoCodigo;
  FSequencialObservacao = 0;
  return true;
}

// Drops a dependent that is being destroyed, since the list holds plain pointers that
// VincularObservacaoLancamento dereferences. It relies on the FreeNotification call made in
// AddListaDaoDependentes.
void TObservacaoMGR::Notification(TComponent* prComponent, TOperation prOperation) {
  TObservacao::Notification(prComponent, prOperation);
  if (prOperation == opRemove)
    FListaDaoDependentes.erase(std::remove(FListaDaoDependentes.begin(), FListaDaoDependentes.end(), prComponent),
                               FListaDaoDependentes.end());
}

int TObservacaoMGR::GetCodigoObservacao() {
  auto wCliente = TDataSnapUtil::CriaMetodosClient<TYKMetodosClient>(&Conexao());
  return wCliente->GetChave_Observacao(1);
}

int TObservacaoMGR::GetCodigoObservacao_Integracao(int prTotalRegistro) {
  // Asking for no codes returns 0 without a server call. Otherwise, for 5 codes and an answer of
  // 120, the result is 120 - 5 + 1 = 116, and the block runs from 116 to 120.
  if (prTotalRegistro <= 0) return 0;
  auto wCliente = TDataSnapUtil::CriaMetodosClient<TYKMetodosClient>(&Conexao());
  // The server answers the highest key of the block; the first is what the review re-keys from.
  return wCliente->GetChave_Observacao_Integracao(prTotalRegistro) - prTotalRegistro + 1;
}

void TObservacaoMGR::GetConsultaObservacao(const TTextoSQL& prWhere) {
  TTextoSQL w(
      "select BDCODOBS, COALESCE(BDCODEXP,'') BDCODEXP, BDCODEMP, BDNOMEOBS, BDTIPOOBS,BDINRE962022  from "
      "OKA_BASE_TOBSERVACAO ");
  // The condition has its own parentheses so that an "or" or "and" inside it cannot regroup with
  // the test for shared rows.
  if (!prWhere.Vazio()) w << "where ((" << prWhere << ") or (bdCODEMP is null))";
  CommandText(w.Texto());
}

void TObservacaoMGR::GetConsultaObservacaoCodObs(const Variant& prCodigo) {
  TTextoSQL w("select BDCODOBS, COALESCE(BDCODEXP,'') BDCODEXP, BDCODEMP, BDNOMEOBS, BDTIPOOBS,BDINRE962022 ");
  const bool wHuge = GetHugeFileForTpIntegracao();
  if (wHuge) w << " ,BDSESSAO ";
  w << " from ";
  w.Identificador(GetTableName());
  bool wTemWhere = false;
  if (!prCodigo.IsNull()) {
    w << (wHuge ? TTextoSQL(" where ( BDEDITCHAVE = ") : TTextoSQL(" where ( BDCODOBS = ")) << prCodigo.AsInteger()
      << ")";
    wTemWhere = true;
  }
  // The session filter has to open the where clause itself when no code was given. In a staged
  // session 12, code 7 yields "BDEDITCHAVE = 7" and "BDSESSAO = 12", while a Null code yields the
  // session test alone.
  if (wHuge) w << (wTemWhere ? TTextoSQL(" and ") : TTextoSQL(" where ")) << " BDSESSAO = " << GetSessaoImp();
  CommandText(w.Texto());
}

bool TObservacaoMGR::GetObservacao(TComponent* prOwner, const Variant& prCODEMP, const std::string& prValue,
                                   const Variant& prCodObs) {
  // The temporary manager is freed on return even though it was created with an owner, so repeated
  // checks do not pile up under prOwner.
  std::unique_ptr<TObservacaoMGR> w(CreateMgr(prOwner, false, false, false));
  TTextoSQL wSQL("select first 1 BDCODOBS from OKA_BASE_TOBSERVACAO where upper(BDNOMEOBS) = upper(");
  wSQL.Literal(prValue) << ")";
  // A Null company needs "is null", because in SQL an equality with null does not match any row.
  if (prCODEMP.IsNull())
    wSQL << " and bdCODEMP is null";
  else
    wSQL << " and bdCODEMP = " << prCODEMP.AsInteger();
  // A blank code counts as not given, so a new observation is compared with every row of its
  // company and AsInteger is not applied to blank text.
  if (!prCodObs.IsNull() && !Trim(prCodObs.AsString()).empty()) wSQL << " and BDCODOBS <> " << prCodObs.AsInteger();
  w->CommandText(wSQL.Texto());
  return !w->IsEmpty();
}

TObservacaoMGR* TObservacaoMGR::GetDAOObservacao(TComponent* prOwner, TObjListaDAOConsulta* prObjListaDaoConsulta,
                                                 const TTextoSQL&, const Variant&) {
  return GetDAOListaConsulta<TObservacaoMGR>(
      prObjListaDaoConsulta, [&] { return CreateMgr(prOwner, false, false, false); },
      [&](TObservacaoMGR* w) { w->SetObjListaDaoConsulta(prObjListaDaoConsulta); });
}

void TObservacaoMGR::SetListaImpObservacoes(const std::string& prChave) {
  if (!FListaImpObservacoes) return;
  // A key already present is overwritten, so the last row recorded under it wins. The values come
  // from the current row, which means the caller must be positioned on it, as SetRegistro is after
  // its Post.
  TDadosObservacao& d = (*FListaImpObservacoes)[prChave];
  d.bdCODOBS = FieldByName("BDCODOBS").AsInteger();
  d.bdCODEMP = FieldByName("BDCODEMP").AsInteger();
  d.bdCODEXP = FieldByName("BDCODEXP").AsString();
  d.bdNOMEOBS = FieldByName("BDNOMEOBS").AsString();
}

const TDadosObservacao* TObservacaoMGR::GetDadosImpObservacao(const std::string& prChave) const {
  if (!FListaImpObservacoes) return nullptr;
  auto it = FListaImpObservacoes->find(prChave);
  return it == FListaImpObservacoes->end() ? nullptr : &it->second;
}

void TObservacaoMGR::SetCodigoObservacao(TDAOFactory* prDAO, int prCODEMP, bool prEditckCadastros,
                                         const std::string& prCODEXP) {
  if (!prDAO) return;
  // The key must have the same form SetRegistro records: company 3 with external code A1 is looked
  // up as "3|A1". Without a match, or without a key list, prDAO is left untouched.
  const TDadosObservacao* d = GetDadosImpObservacao(std::to_string(prCODEMP) + "|" + prCODEXP);
  if (!d) return;
  bool wTelaSegregacao = Owner() && Owner()->Owner() && Owner()->Owner()->ClassNameIs("TfrConsultaSegregacaoCFOP");
  if (!prEditckCadastros && !wTelaSegregacao) return;
  prDAO->FieldByName("bdCODOBS").SetAsInteger(d->bdCODOBS);
  if (TField* f = prDAO->FindField("bdNOMEOBS")) f->SetAsString(d->bdNOMEOBS);
}

void TObservacaoMGR::SetDescricoesObservacao(TDAOFactory* prDAO, TDAOFactory*, bool, TDBGrid* prGrid) {
  if (!prDAO) return;
  // The code is read from the grid's row, but the text and the mark are written to prDAO, which
  // may be a different dataset.
  TDAOFactory* wLinha = prGrid && prGrid->DataSet() ? prGrid->DataSet() : prDAO;
  const int wCod = wLinha->FieldByName("bdCODOBS").AsInteger();
  TTextoSQL w("SELECT BDNOMEOBS FROM OKA_BASE_TOBSERVACAO WHERE BDCODOBS = ");
  w << wCod;
  const Variant wNome = prDAO->Conexao().ValorSQL(w.Texto());
  prDAO->Edit();
  prDAO->FieldByName("bdNOMEOBS").SetAsString(wNome.IsNull() ? std::string() : wNome.AsString());
  // The 0 is what AddDaoAtualizaDados later tests to leave this row out of the linking, so the
  // user's choice survives it.
  if (TField* f = prDAO->FindField("bdALTCODOBS")) f->SetAsInteger(0);
  prDAO->Post();
}

void TObservacaoMGR::InsereObservacaoTMP() {
  const int wCod = GetCODOBS();
  TTextoSQL w(
      "INSERT INTO TMP_OKA_BASE_TOBSERVACAO_TEMP(BDSESSAO, BDCODOBS, BDEDITCHAVE, BDCODEXP, BDNOMEOBS, BDTIPOOBS, "
      "BDCODEMP, BDCODTIPO,BDINRE962022) VALUES(0, ");
  // The code fills both BDCODOBS and BDEDITCHAVE; DeletaObservacaoTMP finds the row again through
  // BDEDITCHAVE.
  w << wCod << ", " << wCod << ", ";
  w.Literal(GetCODEXP()) << ", ";
  w.Literal(GetNOMEOBS()) << ", " << GetTIPOOBS() << ", " << GetCODEMP() << ", ";
  // The consultations read no origin: an absent one leaves the registry's as it is.
  TField* wTipo = FindField("BDCODTIPO");
  if (wTipo && !wTipo->IsNull())
    w << wTipo->AsInteger();
  else
    w << "null";
  w << ", " << GetINRE962022() << ")";
  const std::string wErro = Executa_Script(std::vector<std::string>{w.Texto()});
  // Raising here keeps the server from being asked to merge when the row was not staged.
  if (!wErro.empty()) throw EDatabaseError(wErro);
  AtualizarDadosServidor(true);
}

void TObservacaoMGR::DeletaObservacaoTMP() {
  // The staged hand edit lives in the session table it was staged into.
  TTextoSQL w("DELETE FROM TMP_OKA_BASE_TOBSERVACAO_TEMP WHERE BDSESSAO = 0 AND BDEDITCHAVE = ");
  w << GetCODOBS();
  const std::string wErro = Executa_Script(std::vector<std::string>{w.Texto()});
  if (!wErro.empty()) throw EDatabaseError(wErro);
}

void TObservacaoMGR::AddListaDaoDependentes(TDAOFactory* prDao) {
  // Duplicates are refused because a data object listed twice would have its rows collected and
  // sent twice.
  if (!prDao || std::find(FListaDaoDependentes.begin(), FListaDaoDependentes.end(), prDao) != FListaDaoDependentes.end())
    return;
  FListaDaoDependentes.push_back(prDao);
  FreeNotification(prDao);
}

void TObservacaoMGR::VincularObservacaoLancamento() {
  TVinculoLancamentoObservacaoServidor wVinculo(GetSessaoImp(), FTipoVinculoObservacao);
  // All dependents are collected first and sent by one Vincular call. If anything here raises,
  // FVinculouObs stays false and the next AtualizarDadosServidor(false) tries again.
  for (TDAOFactory* d : FListaDaoDependentes) wVinculo.AddDaoAtualizaDados(d);
  wVinculo.Vincular();
  // Dependents staged in a session table of their own (rows no longer held in memory) take the
  // final code of each provisional one there.
  if (FTipoVinculoObservacao == tvoCodigo && GetSessaoImp() > 0)
    for (TDAOFactory* d : FListaDaoDependentes) {
      // Both sides need a real session and the dependent needs the code column; otherwise the
      // statement below would have no staged rows to address.
      if (!d || !d->GetHugeFileForTpIntegracao() || d->GetSessaoImp() <= 0 || !d->FindField("BDCODOBS")) continue;
      const std::string wTabela = TDAOFactory::NomeTabelaSessao(d->GetTableNamePhysicist());
      // In the staged observations BDCODOBS is the provisional code and BDEDITCHAVE the final one.
      // A dependent row with 3 becomes 58 when the staged row has BDCODOBS 3 and BDEDITCHAVE 58.
      // The EXISTS test leaves rows without a match as they are instead of setting them to null.
      TTextoSQL w("UPDATE ");
      w.Identificador(wTabela) << " T SET T.BDCODOBS = (SELECT FIRST 1 O.BDEDITCHAVE FROM TMP_OKA_BASE_TOBSERVACAO_TEMP O "
                                  "WHERE O.BDSESSAO = " << GetSessaoImp() << " AND O.BDCODOBS = T.BDCODOBS) WHERE T.BDSESSAO = "
                               << d->GetSessaoImp() << " AND EXISTS (SELECT 1 FROM TMP_OKA_BASE_TOBSERVACAO_TEMP O WHERE "
                                  "O.BDSESSAO = " << GetSessaoImp() << " AND O.BDCODOBS = T.BDCODOBS AND O.BDEDITCHAVE > 0)";
      Conexao().ExecSQL(w.Texto());
    }
  FVinculouObs = true;
}

void TObservacaoMGR::AtualizarDadosServidor(bool prLancamentoManual) {
  // The framework's step: what is posted and not yet written goes to the session table first.
  if (GetHugeFileForTpIntegracao() && GetQtdPendentes() > 0) CommitRetanning();
  {
    auto wCliente = TDataSnapUtil::CriaMetodosClient<TImportacaoYKClient>(&Conexao());
    wCliente->AtualizarDados_Observacao(GetSessaoImp(), WP_ID_TERMINAL(), WP_EMPRESA(), GetRefMicro(),
                                        prLancamentoManual);
  }
  // Linking comes after the merge because it asks the server for the registered codes. A second
  // call repeats the merge request but not the link.
  if (!prLancamentoManual && !FVinculouObs) VincularObservacaoLancamento();
}

void TObservacaoMGR::GetInconsistenciaHugeFile(TInconsistencias_KVT* prLista) {
  TObservacao::GetInconsistenciaHugeFile(prLista);
  AtualizarDadosServidor(false);
}

bool TObservacaoMGR::GravaTemporarioNaBase() {
  FErroGravacao.clear();
  if (!GetHugeFileForTpIntegracao()) return TObservacao::GravaTemporarioNaBase();
  // A record still open in insert or edit forces the flush even with nothing pending, so that the
  // procedure, which works on the session in the database, also gets that row.
  if (GetQtdPendentes() > 0 || GetState() == sdInsertDAO || GetState() == sdEditDAO) CommitRetanning();
  TTextoSQL w("EXECUTE PROCEDURE SP_INSERT_OR_UPDATE_TOBSERVACAO(");
  w << GetSessaoImp() << ", " << WP_EMPRESA() << ", " << GetRefMicro() << ")";
  // Rolled back whole on failure: the staged rows stay and the failure is reported.
  return Executa_ScriptGravacao({w.Texto()});
}

// Builds the statement without running it; the session filter keeps other sessions' staged rows
// out of the delete.
std::string TObservacaoMGR::GetDeleteHugeFileForTpIntegracao() {
  return "DELETE FROM " + GetTableName() + " WHERE BDSESSAO = " + std::to_string(GetSessaoImp());
}

// ---- TImportacaoObservacao ----------------------------------------------------------------------

void TImportacaoObservacao::InicializaVariaveis() {
  // -1 and "#" mean "not given", so that 0 and an empty text remain values SetRegistro writes.
  // Call this between observations: SetRegistro leaves the row's code in FCodObsLay, and the next
  // appended row would otherwise reuse it.
  FTipoObsLay = FCodEmpLay = FCodTipoLay = FCodObsLay = FAltCodObsLay = FINRE962022Lay = -1;
  FNomeObsLay = "#";
  FCodExpLay = "#";
}

void TImportacaoObservacao::SetRegistro() {
  TObservacaoMGR* m = FObservacaoMGR;
  if (!m) throw Exception("Programador: O DAO de observação não foi definido na classe de importação 'TImportacaoObservacao'!");
  const bool wPorCodigoExterno = FCodTipoLay == 103;
  const std::string wCampo = wPorCodigoExterno ? "BDCODEXP" : "BDNOMEOBS";
  const std::string wValor = wPorCodigoExterno ? FCodExpLay : FNomeObsLay;
  // Exact search among the rows of the layout company (a shared row is never taken for it).
  bool wAchou = false;
  if (!m->IsEmpty()) {
    const std::string wSalvo = m->GetIndexFieldNamesProperty();
    wAchou = m->SearchKey("BDCODEMP;" + wCampo, {Variant(FCodEmpLay), Variant(wValor)});
    // The hit is confirmed against the row itself: a null company or a text that differs in any
    // character, such as its case, counts as not found and leads to an append.
    if (wAchou && (m->FieldByName("BDCODEMP").IsNull() || m->FieldByName(wCampo).AsString() != wValor)) wAchou = false;
    (void)wSalvo;
  }
  if (wAchou) {
    m->Edit();
    // The existing row's code replaces any code given by the layout, so editing does not renumber
    // an observation that other rows may already point to.
    FCodObsLay = m->GetCODOBS();
  } else {
    m->Append();
    // A new row needs a code: the next provisional one when the layout gives none.
    if (FCodObsLay < 0) FCodObsLay = m->GetSequencialObservacao() + 1;
  }
  FAltCodObsLay = 1;
  if (FCodEmpLay >= 0) {
    m->SetCODEMP(FCodEmpLay);
    m->FieldByName("BDCODEMP").SetAsInteger(FCodEmpLay);
  }
  if (FCodObsLay >= 0) m->SetCODOBS(FCodObsLay);
  if (FTipoObsLay >= 0) m->SetTIPOOBS(FTipoObsLay);
  if (FINRE962022Lay >= 0) m->SetINRE962022(FINRE962022Lay);
  if (FCodTipoLay >= 0) m->SetCODTIPO(FCodTipoLay);
  if (FNomeObsLay != "#") m->SetNOMEOBS(FNomeObsLay);
  if (FCodExpLay != "#") m->SetCODEXP(FCodExpLay);
  if (TField* f = m->FindField("BDALTCODOBS")) f->SetAsInteger(1);
  if (m->GetHugeFileForTpIntegracao()) m->SetSESSAO(m->GetSessaoImp());
  // Tested before Post, while the state still shows an insert. With the sequence at 4, a given
  // code 10 raises it to 10 and the next provisional code is 11; a given code 2 leaves it at 4.
  if (m->GetState() == sdInsertDAO && FCodObsLay > m->GetSequencialObservacao()) m->SetSequencialObservacao(FCodObsLay);
  m->Post();
  m->SetListaImpObservacoes(std::to_string(FCodEmpLay) + "|" + wValor);
}

// ---- TVinculoLancamentoObservacaoServidor ----------------------------------------------------------

TVinculoLancamentoObservacaoServidor::TVinculoLancamentoObservacaoServidor(int prSessaoObs,
                                                                           TTipoVinculoObservacao prTipoVinculo)
    : FSessao(prSessaoObs), FTipoVinculo(prTipoVinculo) {}

void TVinculoLancamentoObservacaoServidor::AddDaoAtualizaDados(TDAOFactory* prDao) {
  if (!prDao) return;
  // The reference sent is either the text or the code, according to the link type, and the same
  // column is what the data object is required to have.
  const std::string wCampo = FTipoVinculo == tvoDescricao ? "BDNOMEOBS" : "BDCODOBS";
  if (!prDao->FindField(wCampo))
    throw Exception("Programador: A classe '" + std::string(prDao->ClassName()) +
                    "' não possui o campo de observação. Campo: " + wCampo);
  std::vector<TRegistroVinculo> wRegistros;
  TField* wAlt = prDao->FindField("BDALTCODOBS");
  // Record numbers address every row once the master link is off; only then does an object show
  // whether it has rows (under the current header alone it may show none while others have).
  RegistraDao(prDao);
  // An empty object returns after being registered, so it contributes no element to the request.
  if (prDao->IsEmpty()) return;
  prDao->First();
  while (!prDao->Eof()) {
    TField& f = prDao->FieldByName(wCampo);
    const std::string wValor = f.IsNull() ? std::string() : f.AsString();
    // A row whose reference a user chose on the review screen (BDALTCODOBS 0) keeps it.
    const bool wEscolhida = wAlt && !wAlt->IsNull() && wAlt->AsInteger() <= 0;
    if (!wValor.empty() && !wEscolhida) {
      // The record number travels with the reference as BDORDVINCOBS and is how AplicaRegistro
      // finds the row again. Row 5 with provisional code 3 is sent as 3 and 5; an answer of 58 and
      // 5 puts 58 in row 5. Row order must therefore not change in between.
      TRegistroVinculo r{{wCampo, wValor}, {"BDORDVINCOBS", std::to_string(prDao->GetRecNo())}};
      // A text alone is ambiguous, as two companies may hold the same one, so the company goes
      // with it.
      if (FTipoVinculo == tvoDescricao) r.emplace_back("BDCODEMP", prDao->FieldByName("BDCODEMP").AsString());
      wRegistros.push_back(std::move(r));
    }
    prDao->Next();
  }
  AdicionaElemento(prDao, wRegistros);
}

void TVinculoLancamentoObservacaoServidor::MembrosRequisicao(std::vector<TMembroJSON>& prAntes,
                                                             std::vector<TMembroJSON>&) {
  // The session and link type are request-wide members, telling the server which staged
  // observations to search and by which kind of reference.
  prAntes.emplace_back("Sessao", std::to_string(FSessao));
  prAntes.emplace_back("TIPOBUSCA_OBS", std::to_string(static_cast<int>(FTipoVinculo)));
}

std::string TVinculoLancamentoObservacaoServidor::Envia(TConexaoBanco& prConexao, const std::string& prRequisicao) {
  auto wCliente = TDataSnapUtil::CriaMetodosClient<TImportacaoYKClient>(&prConexao);
  return wCliente->VinculaDadosObservacao(prRequisicao);
}

std::string TVinculoLancamentoObservacaoServidor::MensagemRespostaInvalida() const {
  return "Resposta inválida do servidor ao vincular as observações.";
}

void TVinculoLancamentoObservacaoServidor::AplicaRegistro(TDAOFactory* prDao, const TLeitor& prLe) {
  // Starting from "Null" makes an answer that does not fill in the code behave like an explicit
  // "Null". A code without its record number is skipped too, since there is no row to put it in.
  std::string wCod = "Null", wOrdem;
  prLe("BDCODOBS", wCod);
  // "Null": no registered observation, the row is left as it is.
  if (wCod == "Null" || !prLe("BDORDVINCOBS", wOrdem)) return;
  prDao->SetRecNo(StrToInt(wOrdem));
  prDao->Edit();
  prDao->FieldByName("BDCODOBS").SetAsInteger(StrToInt(wCod));
  prDao->Post();
}

}  // namespace escrita
