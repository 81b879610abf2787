/*
 * Checks goods entries and exits for inconsistencies, corrects their natures of operation, copies
 * them between datasets and builds the SQL of their lists, totals and reports. A check goes from
 * GetInconsistenciaRegistroDAO to ChecaDocumento for the header and then to the item check, where
 * ChecaItensMercadorias judges each line through ConfereNaturezaItem. FLancBloqExistente ties
 * these steps together: once a line shows that the entry already exists, the flag ends the item
 * walk and keeps later header checks from running. The SQL builders return text only, choosing the
 * incoming or outgoing tables by IsSaida or by the class name. The list query carries marker
 * comments which MontaSQLConsultaF9 later replaces, so markers and replacements must be changed
 * together.
 */
#include "entries/headers/uLancamentoEntSaiMGR.h"

#include <algorithm>
#include <memory>
#include <optional>

#include "core/uClasses_YK.h"
#include "entries/headers/NaturezaOperacao.h"
#include "entries/headers/uOKA_EMP_TMOVSTATUS_PADRAO.h"
#include "entries/items/uLancamentoItemPadraoDB.h"
#include "platform/enlace/TipoMovimento.h"
#include "platform/enlace/servidor/SessaoUsuario.h"
#include "platform/kvt/Ambiente.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/VerificaoNotasCanceladas.h"
#include "platform/kvt/controles/FieldsContainer.h"
#include "platform/kvt/PackagesUtil.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/SQLMGR.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"

namespace escrita {

namespace entsai {

// A document number (text column) as a number; nullopt when the field is empty.
std::optional<int64_t> Numero(const Variant& prValor) {
  if (prValor.IsNull()) return std::nullopt;
  // A text with nothing left after SoNumeros counts as not informed, just like Null, so that the
  // caller can tell a missing number from a zero.
  const std::string w = SoNumeros(prValor.AsString());
  if (w.empty()) return std::nullopt;
  try {
    // The cut at 18 digits keeps the value within int64_t, whose maximum has 19 digits. A longer
    // number is therefore read by its first 18 digits only.
    return std::stoll(w.substr(0, 18));
  } catch (...) {
    return std::nullopt;
  }
}

}  // namespace entsai

// The base is initialised first. The success flag starts as true, so a failed import has to clear
// it explicitly.
bool TLancamentoEntSaiMGR::Inicializa() {
  TLancamentoEntSai::Inicializa();
  FDaoComunicacaoTele = nullptr;
  FImportouComSucesso = true;
  return true;
}

void TLancamentoEntSaiMGR::AjustaCidadeLancamento(int) {}
// With this answer SugereNFeImportacao builds the suggested key from the company's own state and
// CNPJ, not from the participant's.
bool TLancamentoEntSaiMGR::LancarNFeTerceiro() { return false; }

// Works both inside and outside an edit: a record already being edited or inserted stays open for
// the caller to post, while a browsed one is opened, changed and posted here.
void TLancamentoEntSaiMGR::ZeraValores() {
  // Taken before Edit(), which changes the state: testing FState again at the end would find the
  // record in edit and leave it unposted.
  const bool wEditando = FState == sdEditDAO || FState == sdInsertDAO;
  if (!wEditando) Edit();
  SetVALORNOTA(Currency());
  SetDESCONTONOTA(Currency());
  if (!wEditando) Post();
}

bool TLancamentoEntSaiMGR::getNotaCancelada() {
  return TVerificaoNotasCanceladas::IsCancelada(GetCODSITNF());
}

// Answers for the company of the current entry, from the loaded company dataset when it holds that
// company and the column, otherwise by a query. Null and 0 both mean that there is no
// configuration.
bool TLancamentoEntSaiMGR::EmpresaComConfiguracaoICMSSped() {
  if (FDaoEmpresas && FDaoEmpresas->SearchKeyPos("bdCODEMP", {Variant(GetCODEMP())}))
    if (TField* f = FDaoEmpresas->FindField("BDCODCONFICMSSPED")) return f->AsInteger() > 0;
  const Variant w = Conexao().ValorSQL("select BDCODCONFICMSSPED from TEMPRESAS where BDCODEMP = " +
                                       std::to_string(GetCODEMP()));
  return !w.IsNull() && w.AsInt64() > 0;
}

// Same question for a given company, remembered in a map so that checking thousands of entries of
// one company costs a single query. A negative answer is remembered too.
bool TLancamentoEntSaiMGR::EmpresaComConfiguracaoICMSSped(int prEmp) {
  const auto i = FConfiguracaoSpedEmpresas.find(prEmp);
  if (i != FConfiguracaoSpedEmpresas.end()) return i->second;
  TTextoSQL q("select BDCODCONFICMSSPED from TEMPRESAS where BDCODEMP = ");
  q << prEmp;
  const Variant v = Conexao().ValorSQL(q.Texto());
  // The assignment takes the whole condition, so the map stores the finished true or false and the
  // same value is returned.
  return FConfiguracaoSpedEmpresas[prEmp] = !v.IsNull() && v.AsInt64Def() > 0;
}

// Changes the nature of one item row in an import's temporary table. Session, company, key and
// order together name the row; without the session the update would reach the same entry imported
// by another session.
void TLancamentoEntSaiMGR::AjustaNaturezaSessao(const char* prTabelaItens, int prEmp, int prChave, int prOrdem,
                                                const std::string& prNatureza) {
  int64_t wNova = 0;
  // A nature that is not a whole number leaves the row as it is, without an error.
  if (!TryStrToInt64(prNatureza, wNova)) return;
  TTextoSQL u("UPDATE ");
  // The table name cannot be a literal, so it goes through Identificador, while every other value
  // in the statement is a number.
  u.Identificador(prTabelaItens) << " SET BDCODNAT = " << wNova << " WHERE BDSESSAO = " << GetSessaoImp()
                                 << " AND BDCODEMP = " << prEmp << " AND BDCHAVE = " << prChave
                                 << " AND BDORDEM = " << prOrdem;
  Conexao().ExecSQL(u.Texto());
}

// Collects the faults of the current record: those of the base, then the header's, then the
// items'. The header part is skipped for an entry already flagged as existing, whose other faults
// are of no interest.
void TLancamentoEntSaiMGR::GetInconsistenciaRegistroDAO(TInconsistencias_KVT* prLista) {
  TLancamentoEntSai::GetInconsistenciaRegistroDAO(prLista);
  if (prLista && !FLancBloqExistente) {
    // The document reference given with each message stays empty for a note without an access key.
    const std::string wDoc = Trim(GetCHAVENFE()).empty() ? std::string() : GetChaveSped();
    // Not each dataset has the type column, so it is looked up softly and passed as Null when
    // absent.
    TField* wTipo = FindField("BDCODTIPO");
    // The company's configuration is passed as a function because finding it may cost a query;
    // ChecaDocumento asks only for models that need an access key.
    ChecaDocumento(prLista, GetObjListaPK(), wDoc, GetCHAVE(), GetNUMDOCINI(), GetNUMDOCFIM(), GetCODTER(), GetMODELO(),
                   GetCODSITNF(), GetCHAVENFE(), wTipo ? wTipo->AsVariant() : Variant(),
                   [this] { return EmpresaComConfiguracaoICMSSped(); });
  }
  GetInconsistenciaRegistroItem(prLista);
}

// Judges a header by the values it is given and not by the current record. Several faults can be
// reported for one entry. prLista must not be null here; the caller above tests it.
void TLancamentoEntSaiMGR::ChecaDocumento(TInconsistencias_KVT* prLista, const TListaPK& prPK, const std::string& prDoc,
                                          int prChave, const Variant& prNumIni, const Variant& prNumFim,
                                          int64_t prCodTer, int prModelo, int prCodSit, const std::string& prChaveNFe,
                                          const Variant& prCodTipo, const std::function<bool()>& prComSped) {
  const std::string wChave = std::to_string(prChave);
  const std::string wAspas = QuotedStr(wChave);
  auto wAdd = [&](const std::string& prTexto) {
    prLista->Add_Atencao("Lançamento - chave " + prTexto, false, &prPK, ciNenhum, nullptr, prDoc);
  };
  const auto wIni = entsai::Numero(prNumIni);
  const auto wFim = entsai::Numero(prNumFim);
  // Zero and missing are different faults: a field holding 0 is reported here and does not trigger
  // the message for a missing number below.
  if (wIni && *wIni == 0) wAdd(wAspas + ": número do documento inicial não pode ser zero.");
  if (wFim && *wFim == 0) wAdd(wAspas + ": número do documento final não pode ser zero.");
  // Compared as numbers, so 150 to 99 is reported, although as text "99" would come after "150".
  if (wIni && wFim && *wIni > *wFim)
    wAdd(wAspas + ": número do documento final não pode ser menor que o número do documento inicial.");
  if (prCodTer == 0) wAdd(wAspas + ": participante não informado.");
  // One message covers both fields, whether one or both are missing.
  if (!wIni || !wFim) wAdd(wAspas + ": número do documento não informado.");

  const bool wTransporte = prModelo == 57 || prModelo == 63 || prModelo == 67;
  // The cheap tests come first and prComSped last, so no query is made for models without an
  // access key or for situation 5.
  if ((prModelo == 55 || wTransporte) && prCodSit != 5 && prComSped()) {
    const std::string wChaveNFe = TChaveNFE::SemSinais(prChaveNFe);
    // A key is digits but for the issuer's CNPJ (which may have letters): one with a letter in its
    // model, series, number or code names no document, whatever its check digit says.
    auto wValida = [&] { return TChaveNFE::ValidarChaveNFE(wChaveNFe) && TChaveNFE::CamposNumericos(wChaveNFe); };
    if (prModelo == 55) {
      // A note read from a Sintegra file comes without its key (the layout has none): no fault.
      const bool wSemChaveNoLeiaute =
          wChaveNFe.empty() && !prCodTipo.IsNull() && prCodTipo.AsInt64Def() == cTipoImportacaoSintegra;
      // For model 55 an empty key has no message of its own, unlike the transport models below:
      // unless it falls under the Sintegra exception, it goes through wValida like any other.
      if (!wSemChaveNoLeiaute && !wValida()) wAdd(wChave + ": chave NFe inválida!");
    } else if (wChaveNFe.empty()) {
      wAdd(wChave + ": chave CTe vazia!");
    } else if (!wValida()) {
      wAdd(wChave + ": chave CTe inválida!");
    }
  }
}

// Tells whether a nature belongs to a transport document, which frees it from the rule on the
// first digit. Both the model and the classification must fit; a model 55 note is refused before
// its classification is looked at.
bool TLancamentoEntSaiMGR::LancTransporte(int, int prModelo, const std::string& prClassificacao) {
  const bool wModelo = (prModelo >= 7 && prModelo <= 13) || prModelo == 57 || prModelo == 63 || prModelo == 67;
  if (!wModelo) return false;
  // Copy counts from 1, so the comparison starts after the first digit and the direction of the
  // nature does not matter: "5.350.001" gives ".350" and matches, and so does "2.350.001", while
  // "5.102.001" gives ".102" and does not.
  return Pos(".350", Copy(prClassificacao, 2, 4)) > 0 || Pos(".200.206", Copy(prClassificacao, 2, 8)) > 0 ||
         Pos(".900.932", Copy(prClassificacao, 2, 8)) > 0;
}

// Marks as pending the imported entries whose items do not add up to the C190 total of the file.
// Each one gets a new row in its status history, and its header takes the same status.
void TLancamentoEntSaiMGR::SetPendenciaImpSpedC190() {
  TDAOFactory* wItens = nullptr;
  TOKA_EMP_TMOVSTATUS_PADRAOMGR* wStatus = nullptr;
  // The first aggregate of each kind is taken. Items are recognised by their exact class, the
  // status history by inheritance, which is also what makes the cast below valid.
  for (TDAOFactory* a : GetAggregates()) {
    if (!wItens && (a->ClassNameIs("TLancamentoItemEntradaMGR") || a->ClassNameIs("TLancamentoItemSaidaMGR"))) wItens = a;
    if (!wStatus && a->InheritsFrom("TOKA_EMP_TMOVSTATUS_PADRAOMGR"))
      wStatus = static_cast<TOKA_EMP_TMOVSTATUS_PADRAOMGR*>(a);
  }
  // Without the items, the status history or the total column there is nothing to compare or
  // nowhere to record it, so no entry is touched.
  if (!wItens || !wStatus || !FindField("BDTOTVALC190")) return;
  for (First(); !Eof(); Next()) {
    const Currency wTotal = FieldByName("BDTOTVALC190").AsCurrency();
    // A total of zero or less is taken as no total given, and the entry is not compared.
    if (!(wTotal > Currency())) continue;
    const int wEmp = GetCODEMP();
    const int wChave = GetCHAVE();
    Currency wSoma;
    // SearchKey stops at the first line of the entry and the walk ends at the first line of
    // another, so the items must be ordered by company and key. An entry without items sums to
    // zero and is marked pending.
    if (wItens->SearchKey("BDCODEMP;BDCHAVE", {Variant(wEmp), Variant(wChave)}))
      for (; !wItens->Eof() && wItens->FieldByName("BDCODEMP").AsInteger() == wEmp &&
             wItens->FieldByName("BDCHAVE").AsInteger() == wChave;
           wItens->Next())
        wSoma += wItens->FieldByName("BDVLRCONTAB").AsCurrency();
    // The comparison is exact: items adding up to 99.99 against a total of 100.00 make the entry
    // pending.
    if (wSoma == wTotal) continue;
    // The new row follows the highest order in use and not the number of rows: orders 1, 2 and 4
    // lead to 5, and an entry without history starts at 1.
    int wOrdem = 0;
    if (wStatus->SearchKey("BDCODEMP;BDCHAVE", {Variant(wEmp), Variant(wChave)}))
      for (; !wStatus->Eof() && wStatus->GetCODEMP() == wEmp && wStatus->GetCHAVE() == wChave; wStatus->Next())
        wOrdem = std::max(wOrdem, wStatus->GetORDEMSTATUS());
    const std::string wJustificativa = wStatus->GetJustificativa(12);
    wStatus->Append();
    wStatus->SetCODEMP(wEmp);
    wStatus->SetCHAVE(wChave);
    wStatus->SetORDEMSTATUS(wOrdem + 1);
    wStatus->SetCODUSU(WP_CODIGOUSUARIO());
    wStatus->SetCODTIPO(301);
    wStatus->SetCODSTATUSLAN(3);
    wStatus->SetJUSTIFICATIVA(wJustificativa);
    wStatus->SetCODJUS(12);
    // Date and time come from one reading of the clock, so they cannot fall on different sides of
    // midnight. The whole part of a TDateTime is the day and its fraction the time, hence the cast
    // to int for the date column.
    const TDateTime wAgora = Now();
    wStatus->SetDATASTATUS(TDateTime(static_cast<int>(wAgora.Value)));
    wStatus->SetHORA(wAgora);
    wStatus->SetREADONLY("TRUE");
    wStatus->SetCODORISTATUS(3);
    wStatus->Post();
    // The loops above moved only the cursors of the items and of the history, so this edit falls
    // on the header just compared.
    Edit();
    SetCODSTATUSLAN(3);
    Post();
  }
}

// Binds this same class to the table of document situations instead of an entry table.
// GetSituacaoNF and GetDescSituacao are meant for a manager made here.
TLancamentoEntSaiMGR* TLancamentoEntSaiMGR::CreateMgrSituacaoNF(TComponent* prOwner) {
  TLigacaoTabela w;
  w.DataModule = "dmYKConsulta";
  w.DataSet = "TBOKA_BASE_TTABSITNF";
  w.Tabela = "OKA_BASE_TTABSITNF";
  return CriaMgrTabela<TLancamentoEntSaiMGR>(prOwner, w);
}

void TLancamentoEntSaiMGR::GetSituacaoNF() { CommandText(" select * from OKA_BASE_TTABSITNF"); }

// Looks the code up among the rows already loaded, so GetSituacaoNF has to run first. Text that is
// no number and codes not found both give an empty description.
std::string TLancamentoEntSaiMGR::GetDescSituacao(const std::string& prCodigo) {
  int wCodigo = 0;
  try {
    // Reading the code as a number makes "02" and "2" the same situation; empty text throws and is
    // caught below.
    wCodigo = std::stoi(Trim(prCodigo));
  } catch (...) {
    return std::string();
  }
  if (!SearchKey("BDCODSITNF", {Variant(wCodigo)})) return std::string();
  return FieldByName("BDDESCSITNF").AsString();
}

namespace entsai {

// Copies the rows of O into N and then does the same for their child tables, matched by table
// name. An empty O, or one of another table, leaves N and its children untouched.
void CopiaLinhas(TDAOFactory& N, TDAOFactory& O, int prChave) {
  if (O.RecordCount() == 0 || !SameText(N.GetTableName(), O.GetTableName())) return;
  O.First();
  // An edit still open in N is abandoned, not posted, so its unsaved values are lost.
  if (N.GetState() == sdEditDAO || N.GetState() == sdInsertDAO) N.Cancel();
  // Overwriting pairs rows by position, so both sides should be in the same order. N takes O's
  // index, without the session column, only when its own is shorter and thus less specific.
  const std::string wIndiceO = StringReplace(O.GetIndexFieldNamesProperty(), ";BDSESSAO", "", {rfReplaceAll});
  if (!wIndiceO.empty() && N.GetIndexFieldNamesProperty().size() < wIndiceO.size())
    N.SetIndexFieldNamesProperty(wIndiceO);
  // The key of the target wins over that of the source: first the one given, else the one N
  // already has. It must be read before EmptyDataSetDao, which would take it away. If it stays at
  // 0, the keys of O are copied as they are.
  int wChave = prChave;
  if (wChave <= 0 && N.RecordCount() > 0 && N.FindField("BDCHAVE")) wChave = N.FieldByName("BDCHAVE").AsInteger();
  // Equal row counts mean editing in place, otherwise N is emptied and refilled: with 2 rows on
  // each side both are edited, while 2 against 3 clears N and appends 3.
  const bool wSobrescreve = N.RecordCount() == O.RecordCount();
  if (!wSobrescreve) N.EmptyDataSetDao();
  // Marks the rows as built in memory; ChecaItensMercadorias then does not search for an existing
  // entry, which could be the very one being edited.
  N.FIsMemoryIntegracao = true;
  N.First();
  for (; !O.Eof(); O.Next()) {
    if (wSobrescreve) N.Edit();
    else N.Append();
    for (const std::string& c : N.FieldNames()) {
      TField* f = O.FindField(c);
      // A column that O lacks keeps whatever N has in it: the old value when overwriting, the
      // initial one when appending.
      if (!f) continue;
      if (SameText(c, "BDCHAVE") && wChave > 0) N.FieldByName(c).SetAsInteger(wChave);
      else N.FieldByName(c).SetAsVariant(f->AsVariant());
    }
    N.Post();
    // N advances in step with O only when overwriting; after an append the cursor is already on
    // the new row.
    if (wSobrescreve) N.Next();
  }
  N.First();
  // The children receive the key now in N's first row, so that they stay attached to their header
  // even when its key differs from the one in O.
  const int wChaveFilhos = N.FindField("BDCHAVE") ? N.FieldByName("BDCHAVE").AsInteger() : 0;
  for (TDAOFactory* nf : N.GetAggregates())
    for (TDAOFactory* of : O.GetAggregates())
      if (SameText(nf->GetTableName(), of->GetTableName())) {
        // The children of these children are reached by the same call. A child table of N without
        // a counterpart in O keeps its rows.
        CopiaLinhas(*nf, *of, wChaveFilhos);
        break;
      }
}

}  // namespace entsai

// Loads this manager from another one of the same table. Passing 0 as key lets an entry already
// loaded here keep its own key.
void TLancamentoEntSaiMGR::CarregaCampos(TDAOFactory* prDao) {
  if (!prDao || prDao->RecordCount() == 0 || !SameText(GetTableName(), prDao->GetTableName())) return;
  entsai::CopiaLinhas(*this, *prDao, 0);
  First();
  // The record is left in edit on return, so posting or cancelling it is up to the caller.
  Edit();
}

// Refreshes the screen controls from the current record. The container is found by name among the
// owner's components; without an owner, a name or a match nothing happens.
void TLancamentoEntSaiMGR::CarregaCampos() {
  if (!Owner() || GetFieldsContainerName().empty()) return;
  if (auto* c = dynamic_cast<TFieldsContainer*>(Owner()->FindComponent(GetFieldsContainerName()))) {
    // A container already bound to a manager keeps it, even if it is not this one.
    if (!c->DAO()) c->SetDAO(this);
    c->LoadFields();
  }
}

// Fills the parts of an access key that can be derived from the entry, for a model 55 note
// imported without its key.
void TLancamentoEntSaiMGR::SugereNFeImportacao(TDAOFactory* prDadosEmpresa, TLancamentoEntSaiMGR* prLancamento,
                                               TChaveNFE* prChave) {
  if (!prLancamento || !prChave) return;
  // Cleared before the tests, so that an entry needing no suggestion leaves an empty key and not
  // the parts of the entry handled before it.
  prChave->InicializaVariaveis();
  if (prLancamento->GetMODELO() != 55 || !TChaveNFE::SemSinais(prLancamento->GetCHAVENFE()).empty()) return;
  const TDateTime wEmissao = prLancamento->GetDATAEMISSAO();
  // The year and month of emission are part of the key, so no suggestion is made without a date.
  if (wEmissao.Value == 0) return;
  // An emission in March 2024 gives "2403".
  prChave->SetRefEmis(FormatDateTime("yymm", wEmissao));
  // A missing dataset, an empty one and an absent column all give empty text, so the suggestion
  // may be partial.
  auto wTexto = [](TDAOFactory* d, const char* c) {
    TField* f = d && d->RecordCount() > 0 ? d->FindField(c) : nullptr;
    return f ? f->AsString() : std::string();
  };
  // An access key carries the state and CNPJ of the issuer: the participant for a third party's
  // note, the company for its own.
  if (prLancamento->LancarNFeTerceiro()) {
    prChave->SetSiglaUF(wTexto(prLancamento, "BDSIGLAUFTER"));
    prChave->SetCNPJ(SoNumeros(wTexto(prLancamento, "BDCNPJ")));
  } else {
    prChave->SetSiglaUF(wTexto(prDadosEmpresa, "BDSIGLAUF"));
    prChave->SetCNPJ(SoNumeros(wTexto(prDadosEmpresa, "BDCNPJEMP")));
  }
  prChave->SetModelo(std::to_string(prLancamento->GetMODELO()));
  prChave->SetSerie(prLancamento->GetSerie());
  prChave->SetNumDoc(prLancamento->GetNUMDOCINI().IsNull() ? std::string() : prLancamento->GetNUMDOCINI().AsString());
}

// Opens a totals screen on the query of the current list, so that the totals follow the filters
// the user applied.
void TLancamentoEntSaiMGR::ChamaTelaTotais(const std::string& prTela) {
  auto wSQL = std::make_unique<TStringList>();
  wSQL->SetText(GetSQLCommandText());
  // The text list belongs to this method and is freed when it returns, so the screen can use it
  // only during this call.
  TPackagesUtil::CarregaFormParamsObj(prTela, this, {TObjetoTela(static_cast<TObject*>(wSQL.get()))});
}

void TLancamentoEntSaiMGR::ChamaTelaTotaisPorEstado() { ChamaTelaTotais("TfrConsultaTotLanEspEstado"); }
void TLancamentoEntSaiMGR::ChamaTelaTotaisPorNatureza() { ChamaTelaTotais("TfrConsultaTotLanEspNatureza"); }
void TLancamentoEntSaiMGR::ChamaTelaTotaisPorProdutoNCM() { ChamaTelaTotais("TfrConsultaTotLanEspNCM"); }
void TLancamentoEntSaiMGR::ChamaTelaTotaisPorTerceiro() { ChamaTelaTotais("TfrConsultaTotLanEspTerceiros"); }

void TLancamentoEntSaiMGR::InformaInconsistenciaItens(TInconsistencias_KVT* prLista) {
  // The item lines given, else those under the header (an import's, whose postings a review
  // without a screen makes by the verdict of each entry's check).
  TDAOFactory* I = FDAOItem;
  // A later match changes nothing, since the search only acts while no item manager is known.
  for (TDAOFactory* a : GetAggregates())
    if (!I && (SameText(a->GetDataSetName(), "tbMovimentoEntradaItens") ||
               SameText(a->GetDataSetName(), "tbMovimentoSaidaItens")))
      I = a;
  if (!I || !prLista || !I->InheritsFrom("TLancamentoItemPadraoMGR")) return;
  // The item manager receives the verdict on the whole entry, drawn from the faults gathered so
  // far, so this has to run after the checks.
  static_cast<TLancamentoItemPadraoMGR*>(I)->SetLancOnLineInconsistente(RetemContabilizacao(prLista, FQtdRegInconsDAOAtu));
}

// Checks the item lines of the current entry: whether the entry already exists, whether each
// nature suits the states involved, and whether there is any line at all. It may correct natures
// on the way when the company's settings allow it.
void TLancamentoEntSaiMGR::ChecaItensMercadorias(TInconsistencias_KVT* prLista, bool prEntrada) {
  // The qualified name runs the base version itself and not an override in a derived class.
  TLancamentoPadraoMGR::GetInconsistenciaRegistroItem(prLista);
  TDAOFactory* I = nullptr;
  const char* wDataSet = prEntrada ? "tbMovimentoEntradaItens" : "tbMovimentoSaidaItens";
  for (TDAOFactory* a : GetAggregates())
    if (SameText(a->GetDataSetName(), wDataSet)) {
      I = a;
      break;
    }
  if (!I || !prLista) return;
  auto* wItemMgr = I->InheritsFrom("TLancamentoItemPadraoMGR") ? static_cast<TLancamentoItemPadraoMGR*>(I) : nullptr;
  // An incoming entry counts by the day the goods arrived, an outgoing one by its emission.
  const TDateTime wData = prEntrada ? FieldByName("BDDATAENTRADAENT").AsDateTime() : GetDATAEMISSAO();
  // The item manager needs the date and participant of this header before its lines are walked.
  if (wItemMgr) {
    wItemMgr->SetDataLan(wData);
    wItemMgr->SetParticipante(GetCodigoTerceiroBaseOuImportacao());
  }

  const std::string wPalavra = prEntrada ? "entrada" : "saída";
  const int wEmp = GetCODEMP();
  const int wChave = GetCHAVE();
  const std::string wAspas = QuotedStr(std::to_string(wChave));
  const std::string wDoc = Trim(GetCHAVENFE()).empty() ? std::string() : GetChaveSped();
  const TListaPK wPK = GetObjListaPK();
  const int wModelo = GetMODELO();
  TField* wSigla = FindField("bdSIGLAUFTER");
  // The state "EX" marks a participant abroad, for whom natures starting with 3 or 7 are expected.
  const bool wEX = wSigla && UpperCase(Trim(wSigla->AsString())) == "EX";
  auto wNatureza = [&](const std::string& prCodNat) -> std::string {
    const std::string wDig = SoNumeros(prCodNat);
    // At most 9 digits are accepted because any such number fits an int: 999,999,999 is below
    // 2,147,483,647. A longer code gets no classification instead of making stoi throw.
    if (wDig.empty() || wDig.size() > 9) return std::string();
    // The registry already loaded is preferred, which avoids a query for each line.
    if (wItemMgr && wItemMgr->GetDAONaturezaOperacao())
      return wItemMgr->GetDAONaturezaOperacao()->GetClassificaocaNatureza(std::stoi(wDig));
    const Variant v = Conexao().ValorSQL("select BDCLASSIFICACAO from OKA_BASE_TNATOP where BDCODNAT = " + wDig);
    return v.IsNull() ? std::string() : v.AsString();
  };

  // The participant's state, which the natures are checked against: the one the header's check
  // found for his code. A header without a code (a participant the registry does not hold yet) has
  // the state of the participant registered with its document, else the state the file gives; never
  // the state of the header checked before it.
  int wUFParticipante = FCODUFTer;
  if (GetCODTER() <= 0) wUFParticipante = UFSemCodigoDeParticipante();

  int wLinhas = 0;
  bool wExistente = false;
  // The flag is part of the loop condition, so an entry already known to exist is not walked at
  // all, and one found to exist is left after that line.
  for (I->First(); !I->Eof() && !FLancBloqExistente; I->Next()) {
    // The dataset can hold the lines of many entries, so the others are passed over and not
    // counted.
    if (I->FieldByName("BDCODEMP").AsInteger() != wEmp || I->FieldByName("BDCHAVE").AsInteger() != wChave) continue;
    ++wLinhas;
    AddLogProcesso(std::string(prEntrada ? "Entradas" : "Saídas") + ", chave: " + std::to_string(wChave) +
                   ". IsMemoryIntegracao: " + (FIsMemoryIntegracao ? "True" : "False"));
    bool wAchou = false;
    // Rows built in memory are not searched for, nor is anything when no finder was given.
    if (!FIsMemoryIntegracao && FDAONotasExistentes)
      wAchou = prEntrada ? FDAONotasExistentes->FindEntrada(this, I, wChave)
                         : FDAONotasExistentes->FindSaida(this, I, wChave);
    if (wAchou) {
      wExistente = true;
      const std::string wPecas = QuotedStr(GetESPECIE()) + ", série " + QuotedStr(GetSerie());
      const std::string wIni = GetNUMDOCINI().IsNull() ? std::string() : GetNUMDOCINI().AsString();
      const std::string wFim = GetNUMDOCFIM().IsNull() ? std::string() : GetNUMDOCFIM().AsString();
      const std::string wTer = QuotedStr(std::to_string(GetCODTER()));
      if (prEntrada) {
        TComponent* wDono = Owner();
        // Without an owning screen, or in this particular one, an existing incoming entry is
        // neither reported nor blocked. The walk goes on, but the nature of this line is not
        // checked.
        if (!wDono || !wDono->Owner() || wDono->Owner()->ClassNameIs("TfrConsultaSegregacaoCFOP")) continue;
        // A cancelled entry is reported without the duplicate kind and without its key, which sets
        // it apart from a true duplicate.
        if (FImportacaoPulvoKVT && getNotaCancelada()) {
          const std::string m = "Lançamento de entrada cancelado: espécie " + wPecas + ", documento " +
                                QuotedStr(wIni) + ", participante " + wTer;
          AddLogProcesso(m);
          prLista->Add_Atencao(m, false, nullptr, ciNenhum, nullptr, "");
        } else {
          const std::string m = "Lançamento de entrada existente: espécie " + wPecas + ", documento " +
                                QuotedStr(wIni) + ", participante " + wTer;
          AddLogProcesso(m);
          prLista->Add_Atencao(m, false, &wPK, ciRegistroDuplicado, nullptr, "");
        }
      } else {
        const std::string m = "Lançamento de saída existente: espécie " + wPecas + ", documento inicial " +
                              QuotedStr(wIni) + ", documento final " + QuotedStr(wFim) + ", participante " + wTer;
        AddLogProcesso(m);
        prLista->Add_Atencao(m, false, &wPK, ciRegistroDuplicado, nullptr, "");
      }
      // Ends the walk, so an existing entry is reported once and not for each of its lines.
      FLancBloqExistente = true;
      continue;
    }

    // Nature of the line against the states of company and participant.
    int wUFTer = wUFParticipante;
    // An outgoing entry can name its own city, and the state of that city then takes the place of
    // the participant's. An unknown city leaves the participant's state in force.
    if (!prEntrada) {
      TField* c = FindField("BDCODCID");
      const int wCid = c ? c->AsInteger() : 0;
      if (wCid > 0) {
        const Variant u = Conexao().ValorSQL("select BDCODUF from TCIDADE where BDCODCID = " + std::to_string(wCid));
        if (!u.IsNull()) wUFTer = static_cast<int>(u.AsInt64());
      }
    }
    // With no state known the first digit cannot be judged, so the line passes without a message.
    if (wUFTer < 1) continue;
    const std::string wCodNat = Trim(I->FieldByName("BDCODNAT").AsString());
    TField* wPode = I->FindField("BDPODECFOP");
    TOKA_BASE_TACOESINCONSMGR* A = FOKA_BASE_TACOESINCONSMGR;
    // Correction needs both a loaded row of settings and the option for this direction; incoming
    // and outgoing entries are switched separately.
    const bool wAjusta = A && A->RecordCount() > 0 && (prEntrada ? A->GetENTAJUCFOP() : A->GetSAIAJUCFOP());
    std::string wAjustada;
    // The classification is passed as a function, since it may cost a query and most outcomes do
    // not depend on it.
    switch (ConfereNaturezaItem(prEntrada, wEX, wUFTer == FCODUFEmp, wModelo, wCodNat, wPode && wPode->AsInteger() == 1,
                                [&] { return wNatureza(wCodNat); }, wAjusta, wAjustada)) {
      case TNaturezaItem::Aceita: break;
      case TNaturezaItem::Ajustada:
        I->Edit();
        // The corrected nature is posted to the line at once and no message is added.
        I->FieldByName("BDCODNAT").SetAsString(wAjustada);
        I->Post();
        break;
      case TNaturezaItem::Invalida:
        prLista->Add_Atencao(MensagemNaturezaInvalida(prEntrada, wChave, I->FieldByName("BDORDEM").AsInteger()), false,
                             &wPK, ciNenhum, nullptr, wDoc);
    }
  }
  // The flag has to be tested here: a blocked entry was never walked, so its count of zero says
  // nothing about its lines.
  if (wLinhas == 0 && !wExistente && !FLancBloqExistente)
    prLista->Add_Atencao("Lançamento de " + wPalavra + " - chave " + wAspas +
                             ": lançamento sem nenhuma natureza informada!",
                         false, &wPK, ciNenhum, nullptr, wDoc);
}

// Decides on one nature by its first digit, which tells direction and distance: 1, 2 and 3 for
// entries from the same state, another state and abroad, 5, 6 and 7 likewise for exits. The order
// of the tests matters: exemptions come before the correction, and the correction before the
// tolerance for participants abroad.
TLancamentoEntSaiMGR::TNaturezaItem TLancamentoEntSaiMGR::ConfereNaturezaItem(
    bool prEntrada, bool prExterior, bool prMesmaUF, int prModelo, const std::string& prCodNat, bool prPodeCFOP,
    const std::function<std::string()>& prClassificacao, bool prAjusta, std::string& prAjustada) {
  // An empty nature is not a fault of this check.
  if (prCodNat.empty()) return TNaturezaItem::Aceita;
  const char wPrimeiro = prCodNat[0];
  const char wEsperado = prEntrada ? (prExterior ? '3' : (prMesmaUF ? '1' : '2'))
                                   : (prExterior ? '7' : (prMesmaUF ? '5' : '6'));
  if (wPrimeiro == wEsperado) return TNaturezaItem::Aceita;
  const bool wConsumidor = prModelo == 59 || prModelo == 65;
  // Exits of models 59 and 65 may keep a nature starting with 5 even when the participant is from
  // another state.
  if (!prEntrada && !prExterior && wPrimeiro == '5' && wConsumidor) return TNaturezaItem::Aceita;
  // When the line itself allows the nature, the classification is never fetched.
  bool wEscapa = prPodeCFOP || LancTransporte(prEntrada ? tmEntradas : tmSaidas, prModelo, prClassificacao());
  // Returns of goods are exempt on entries, and models 59 and 65 on exits abroad.
  if (prEntrada) wEscapa = wEscapa || TValidaCFOP::IsCFOPRetornoMercadoria(prCodNat);
  else if (prExterior) wEscapa = wEscapa || wConsumidor;
  if (wEscapa) return TNaturezaItem::Aceita;
  if (prAjusta) {
    // Only the first digit changes: "1102" on an entry from another state becomes "2102". A digit
    // of the wrong direction is replaced as well, so "5102" on an entry within the state becomes
    // "1102".
    prAjustada = std::string(1, wEsperado) + prCodNat.substr(1);
    return TNaturezaItem::Ajustada;
  }
  // Reached only with correction switched off. A participant abroad is then held to the direction
  // alone: on an entry "1102" is accepted and "5102" is invalid.
  if (prExterior && (prEntrada ? (wPrimeiro == '1' || wPrimeiro == '2' || wPrimeiro == '3')
                               : (wPrimeiro == '5' || wPrimeiro == '6' || wPrimeiro == '7')))
    return TNaturezaItem::Aceita;
  return TNaturezaItem::Invalida;
}

std::string TLancamentoEntSaiMGR::MensagemNaturezaInvalida(bool prEntrada, int prChave, int prOrdem) {
  return std::string("Item do lançamento de ") + (prEntrada ? "entrada" : "saída") + ": chave " +
         QuotedStr(std::to_string(prChave)) + ", ordem " + QuotedStr(std::to_string(prOrdem)) +
         " com natureza de operação inválida!";
}

// Adds what the user typed in the search window to a list query. A search by name goes inside the
// query through its markers; one by any other column wraps the query and keeps at most 99 rows.
std::string TLancamentoEntSaiMGR::MontaSQLConsultaF9(const std::string& prAlias, const std::string& prFiltroDigitou,
                                                     bool prFiltraPeloMeio, const std::string& prFiltraFieldName,
                                                     const std::string& prSelect) {
  if (prFiltraFieldName.empty()) return std::string();
  // The column name is written into the SQL as it stands and cannot be quoted like a value, so
  // anything but a valid identifier is refused with an exception.
  if (!IdentificadorSQLValido(prFiltraFieldName))
    throw Exception("Coluna de pesquisa inválida: " + prFiltraFieldName + ".");
  // "abc" searches for 'abc%', or for '%abc%' when the match may be in the middle.
  const std::string wPrefixo = prFiltraPeloMeio ? "%" : "";
  const size_t wPonto = prFiltraFieldName.find('.');
  // A qualifier is dropped because the column is addressed through another alias from here on:
  // "ent.BDSERIE" becomes "BDSERIE".
  const std::string wColuna = wPonto == std::string::npos ? prFiltraFieldName : prFiltraFieldName.substr(wPonto + 1);
  // The condition is placed within the participant's subquery, at the marker MontaSQLConsultaLista
  // leaves there, so names are filtered before they are joined. A marker absent from the query is
  // simply not replaced.
  if (ContainsText(prFiltraFieldName, "BDNOMETER")) {
    std::string w = StringReplace(prSelect, "/*wherenome*/",
                                  "where  UPPER(" + wColuna + ")  LIKE " +
                                      QuotedStr(wPrefixo + AnsiUpperCase(prFiltroDigitou) + "%"),
                                  {rfReplaceAll});
    w = StringReplace(w, "/*OrderByNome*/", "order by (UPPER(BDNOMETER collate WIN_PTBR))", {rfReplaceAll});
    // With a left join the entries whose participant does not match would remain, only without a
    // name; the inner join removes them.
    return StringReplace(w, "LEFT OUTER JOIN/*joinnome*/", "INNER JOIN", {rfReplaceAll});
  }
  std::string wCondicao;
  if (ContainsText(prFiltraFieldName, "BDDAT")) {
    const std::string f = "cast(" + prFiltraFieldName + " as char(10))";
    // The date as text is year-month-day and is turned into day, month and year without
    // separators, as typed: 2024-03-15 becomes 15032024, so "1503" finds 15 March of any year.
    wCondicao = "substring(" + f + " from 9 for 2) || substring(" + f + " from 6 for 2) || substring(" + f +
                " from 1 for 4) like " + QuotedStr(wPrefixo + prFiltroDigitou + "%");
  } else {
    wCondicao = " UPPER(" + prAlias + "." + wColuna + ")  LIKE " +
                QuotedStr(wPrefixo + AnsiUpperCase(prFiltroDigitou) + "%");
  }
  // GetSubSelect removes this limit again when the query serves as the basis of totals.
  return " select first 99 * from (" + prSelect + ") " + prAlias + " where " + wCondicao;
}

std::string TLancamentoEntSaiMGR::GetSQLInconsistencias() {
  // With no entry loaded there is no current company, so the one set on the manager is used.
  return fGetSQLInconsistencias(GetSessaoImp(), RecordCount() > 0 ? GetCODEMP() : FCodEmpresa, Owner());
}

// Builds the report of the inconsistencies stored for one import session, with their texts
// composed by the database. It runs one query itself, to find the company's plan.
std::string TLancamentoEntSaiMGR::fGetSQLInconsistencias(int prSessao, int prEmpresa, TComponent* prOwner) {
  std::string wIncon, wCab, wItens, wPalavra, wPrefixo;
  // The class at run time decides the tables; anything that is not an outgoing entry is treated as
  // incoming.
  if (InheritsFrom("TLancamentoSaidaMGR")) {
    wIncon = "OKA_INCON_TMOVSAI";
    wCab = "TMP_OKA_EMP_TMOVSAI_TEMP";
    wItens = "TMP_OKA_EMP_TMOVSAIITENS_TEMP";
    wPalavra = "saída";
    wPrefixo = "SAI";
  } else {
    wIncon = "OKA_INCON_TMOVENT";
    wCab = "TMP_OKA_EMP_TMOVENT_TEMP";
    wItens = "TMP_OKA_EMP_TMOVENTITENS_TEMP";
    wPalavra = "entrada";
    wPrefixo = "ENT";
  }
  const Variant wPlanoV = Conexao().ValorSQL("SELECT SP.BDCODPLANOONLINE FROM SP_CONSULTAEMPRESAS_SIS(" +
                                             std::to_string(GetRefMicro()) + ", " + std::to_string(prEmpresa) +
                                             ", NULL) SP");
  // The plan is written into the query as text, so a company without one needs a value: "0".
  const std::string wPlano = wPlanoV.IsNull() ? std::string("0") : std::to_string(wPlanoV.AsInt64());
  // In SQL, joining text with Null gives Null. Without coalesce, one empty column would blank the
  // whole description.
  auto wTexto = [](const std::string& prCampo) { return "coalesce(cast(" + prCampo + " as varchar(60)), '')"; };
  const std::string wPalavraQ = QuotedStr(wPalavra);
  // The owner is asked, not this object, because the report may be built by a helper whose owner
  // holds the entries.
  const bool wMemoria = prOwner && prOwner->InheritsFrom("TDAOFactory") &&
                        static_cast<TDAOFactory*>(prOwner)->FIsMemoryIntegracao;
  TStringListSQL S;
  S.Add("SELECT DISTINCT IC.BDCODEMP, IC.BDCHAVE, IC.BDSESSAO, IC.BDCODINCONSISTENCIA,");
  S.Add(" CASE");
  S.Add("  WHEN IC.BDCODINCONSISTENCIA = 38 THEN 'Item do lançamento de ' || " + wPalavraQ +
        " || ': Chave ''' || IC.BDCHAVE || ''', ordem ''' || " + wTexto("IC.BDORDEM") +
        " || ''' ' || coalesce(M.BDDESCRICAO, '')");
  // The participant is added only when its code is above 0; a Null code falls to the ELSE and adds
  // nothing, which keeps the rest of the text.
  S.Add("  WHEN IC.BDCODINCONSISTENCIA = 22 THEN 'Lançamento de ' || " + wPalavraQ +
        " || ' existente: espécie ''' || " + wTexto("MOV.BDESPECIE") + " || ''', série ''' || " + wTexto("MOV.BDSERIE") +
        " || ''', documento inicial ''' || " + wTexto("MOV.BDNUMDOCINI") + " || ''', documento final ''' || " +
        wTexto("MOV.BDNUMDOCFIM") + " || '''' || CASE WHEN MOV.BDALTCODTER > 0 THEN ', participante ''' || "
        "MOV.BDALTCODTER || '''' ELSE '' END");
  S.Add("  ELSE 'Lançamento de ' || " + wPalavraQ + " || ': Chave ' || IC.BDCHAVE || ' - ' ||");
  S.Add("   CASE WHEN IC.BDCODINCONSISTENCIA = 126 THEN 'Nota de cancelamento com chave ' || " +
        wTexto("MOV.BDCHAVENFECANC") + " || ' não localizada' ELSE coalesce(M.BDDESCRICAO, '') END ||");
  // Only these codes get the plan, the nature and the payment condition appended.
  S.Add("   CASE WHEN IC.BDCODINCONSISTENCIA IN (27, 28, 29, 30, 31, 32, 39, 40, 41, 43, 44, 128, 145) THEN");
  // The nature is cut into groups of 1, 3 and 3 characters: 1102001 is shown as 1.102-001.
  S.Add("    ' (plano: " + wPlano + " - CFOP: ' || substring(" + wTexto("IC.BDCODNAT") +
        " from 1 for 1) || '.' || substring(" + wTexto("IC.BDCODNAT") + " from 2 for 3) || '-' || substring(" +
        wTexto("IC.BDCODNAT") + " from 5 for 3) || ' - condição: ' ||");
  // A Null condition matches neither 0 nor 1 and is shown as 'Outras'.
  S.Add("    CASE IC.BDCONDPGTO WHEN 0 THEN 'Vista' WHEN 1 THEN 'Prazo' ELSE 'Outras' END || '). '");
  S.Add("   ELSE '' END");
  S.Add(" END AS BDDESCRICAO,");
  S.Add(" M.BDCLASSIFICACAO, M.BDCODINCONSISTENCIA AS BDCODINCONSISTENCIAM, " + wPlano +
        " AS BDCODPLANOONLINE, IC.BDCONDPGTO, IC.BDCODNAT,");
  S.Add(" N.BDCLASSIFICACAO AS BDCLASSIFICACAONAT, MOV.BDCHAVENFE, MOV.BDMODELO, '" + wPrefixo +
        "' AS PREFMOV, MOV.bdSERIE, MOV.BDNUMDOCINI, MOV.BDDATAEMISSAO");
  S.Add(" FROM " + wIncon + " IC");
  // The session is part of the join because the temporary tables hold several imports, in which
  // company and key can repeat.
  S.Add(" INNER JOIN " + wCab +
        " MOV ON (MOV.BDCODEMP = IC.BDCODEMP AND MOV.BDCHAVE = IC.BDCHAVE AND MOV.BDSESSAO = IC.BDSESSAO)");
  S.Add(" LEFT JOIN " + wItens +
        " ITE ON (ITE.BDCODEMP = IC.BDCODEMP AND ITE.BDCHAVE = IC.BDCHAVE AND ITE.BDORDEM = IC.BDORDEM AND "
        "ITE.BDSESSAO = IC.BDSESSAO)");
  // Left joins keep an inconsistency in the report even when its code or nature has no registry
  // row.
  S.Add(" LEFT JOIN TINCONSISTENCIAS M ON (M.BDCODINCONSISTENCIA = IC.BDCODINCONSISTENCIA)");
  S.Add(" LEFT JOIN OKA_BASE_TNATOP N ON (N.BDCODNAT = IC.BDCODNAT)");
  S.Add(" WHERE IC.BDSESSAO = " + std::to_string(prSessao));
  S.Add(" AND IC.BDTIPOINCON IN(1, 2)");
  // For entries held in memory the message of an existing entry is left out, in line with
  // ChecaItensMercadorias, which does not search for one then.
  if (wMemoria) S.Add(" AND (IC.BDCODINCONSISTENCIA <> 22)");
  S.Add(" ORDER BY IC.BDSESSAO, IC.BDCODEMP, IC.BDCHAVE");
  return S.GetSQL();
}

}  // namespace escrita

#include "entries/headers/uLancamentoSaidaDB.h"
#include "platform/rtl/StringList.h"

namespace escrita {

// Gives the number after the highest one used by the same company, species, series and model.
// Nothing is reserved: two calls before an insert return the same number.
int TLancamentoSaidaMGR::GetNovoNumeroDocumento(int prCodEmp, const std::string& prEspecie, const std::string& prSerie,
                                                int prModelo) {
  // The numbers are text columns: only numeric ones take part, compared as numbers (as text "99"
  // would come after "150").
  std::unique_ptr<TDAOFactory> w(
      TDAOFactory::Create(this, "dmYKEmpresaConsulta", "tbMovimentoSaida", "OKA_EMP_TMOVSAI", 0, tpTable, ""));
  w->SetConexao(&Conexao());
  // A highest number of 150 gives 151. With no document yet, coalesce turns the Null maximum into
  // 0 and the first number is 1.
  TTextoSQL wSQL(
      "select coalesce(max(cast(BDNUMDOCFIM as bigint)), 0) + 1 as BDNUMDOC from OKA_EMP_TMOVSAI where BDCODEMP = ");
  wSQL << prCodEmp << " and upper(BDESPECIE) = ";
  // Species and series are texts and are written as literals, in upper case on both sides so that
  // "nf" and "NF" share one numbering.
  wSQL.Literal(AnsiUpperCase(prEspecie));
  wSQL << " and upper(BDSERIE) = ";
  wSQL.Literal(AnsiUpperCase(prSerie));
  // Texts such as "S/N" would make the cast to bigint fail; the limit of 18 digits also keeps the
  // number in its range.
  wSQL << " and bdMODELO = " << prModelo << " and trim(BDNUMDOCFIM) similar to '[0-9]{1,18}'";
  w->CommandText(wSQL.Texto());
  return static_cast<int>(w->FieldByName("BDNUMDOC").AsLargeInt());
}

// ---- consultations and totals ------------------------------------------------------------------

namespace entsai {

// Period of the totals: one reference, or the twelve months of the year.
std::string PeriodoTotais(int prMes, int prAno, const char* prCampo) {
  const std::string c = prCampo;
  // References are written as year times 100 plus month: March 2024 is 202403.
  if (prMes > 0) return " (" + c + " = " + std::to_string(prAno * 100 + prMes) + ")";
  // Month 0 asks for the whole year: for 2024 the range is 202401 to 202412.
  return " (" + c + " >= " + std::to_string(prAno * 100 + 1) + " and " + c + " <= " + std::to_string(prAno * 100 + 12) +
         ")";
}

}  // namespace entsai

// Gives the source of the totals: the whole table when no query is passed, else the list query in
// parentheses, so that it can stand after "from".
std::string TLancamentoEntSaiMGR::GetSubSelect(const std::string& prSubSelect) {
  std::string w = Trim(prSubSelect).empty() ? (IsSaida() ? std::string("oka_emp_tmovsai") : std::string("oka_emp_tmovent"))
                                            : "(" + prSubSelect + ")";
  // The list shows at most 99 rows, but its totals must take them all, so the limit is removed
  // whatever its case.
  return StringReplace(w, "first 99", "", {rfReplaceAll, rfIgnoreCase});
}

// Builds the list of entries in two layers: an inner select that applies the filter to the headers
// alone, and an outer one that joins names and taxes to the rows left. Other code edits the result
// through its marker comments, which must keep their exact spelling.
std::string TLancamentoEntSaiMGR::MontaSQLConsultaLista(const TTextoSQL& prWhere) {
  const bool S = IsSaida();
  const std::string a = S ? "sai" : "ENT";
  const std::string wData = S ? "BDDATASAIDA" : "BDDATAENTRADAENT";
  const std::string wK = S ? "SAI" : "ENT";
  auto c = [&](const std::string& prCampo) { return a + "." + prCampo; };
  // Inner select of the headers.
  std::string wInterno = "SELECT " + a + ".BDCODEMP, " + a + ".BDCHAVE, " + a + ".BDREFLAN, " + a + "." + wData + ", " +
                         a + ".BDDATAEMISSAO, " + a + ".BDCODTER, " + a + ".BDNUMDOCINI, " + a + ".BDNUMDOCFIM, " + a +
                         ".BDCONDPGTO, " + a + ".BDOPINTERNA, " + a + ".BDMODELO, " + a + ".BDESPECIE, " + a +
                         ".BDSERIE, " + a + ".BDSUBSERIE, " + a + ".BDEMITENTE, " + a + ".BDCODSITNF, " + a +
                         ".BDCHAVENFE, " + a + ".BDDATACANC, " + a + ".BDVALORNOTA, " + a + ".BDDESCONTONOTA, " + a +
                         ".BDDATALAN, " + a + ".BDHORALAN, " + a + ".BDFUNDAP, " + a + ".BDCONSUFINAL, " + a +
                         ".BDCODUSU, " + a + ".BDCODUSUINCLU, " + a + ".BDCODTIPO, " + a + ".BDTIPOLANINCLU, " + a +
                         ".BDCODSTATUSLAN, " + a + ".BDDATAINCLUSAO, " + a + ".BDHORAINCLUSAO, " + a +
                         ".BDCODMOEDAS, " + a + ".BDVLRMOEDA, ";
  if (S)
    wInterno += "sai.BDTIPOENERGIA, sai.BDDOCARRECADACAO, sai.BDCODCID, sai.BDCODEQUIPSAT, sai.BDCNPJDESTCFE, ";
  // Each header counts as 1 in BDTOTALLANC, so that summing the column gives the number of
  // entries.
  wInterno += "1 AS BDTOTALLANC FROM " + std::string(S ? "oka_emp_tmovsai" : "OKA_EMP_TMOVENT") + " " + a + " " +
              prWhere.Texto() + " /*where_mov*/";

  std::string q = "SELECT " + c("BDCODEMP") + ", " + c("BDCHAVE") + ", ";
  if (!S) q += c("BDREFLAN") + ", ";
  q += c("BDTOTALLANC") + ", " + c(wData) + ", " + c("BDDATAEMISSAO") + ", " + c("BDCODTER") +
       ", TER.BDCGCTER_TER, " + c("BDNUMDOCINI") + ", " + c("BDNUMDOCFIM") + ", " + c("BDCONDPGTO") + ", " +
       c("BDOPINTERNA") + ", " + c("BDMODELO") + ", " + c("BDESPECIE") + ", " + c("BDSERIE") + ", " + c("BDSUBSERIE") +
       ", " + c("BDEMITENTE") + ", " + c("BDCODSITNF") + ", " + c("BDCHAVENFE") + ", " + c("BDDATACANC") + ", " +
       c("BDVALORNOTA") + ", " + c("BDDESCONTONOTA") + " AS BDDESCONTO, ";
  if (S) q += c("BDREFLAN") + ", ";
  q += c("BDDESCONTONOTA") + ", " + c("BDDATALAN") + ", " + c("BDHORALAN") + ", " + c("BDFUNDAP") + ", " +
       c("BDCONSUFINAL") + ", ";
  if (S) q += "sai.BDTIPOENERGIA, sai.BDDOCARRECADACAO, sai.BDCODCID, ";
  q += "TER.BDNOME AS BDNOMETER, U.BDSIGLAUF, USU.BDNOMEUSU AS BDNOMEUSU, USU2.BDNOMEUSU AS BDNOMEUSUINCLU, "
       "M.BDMODELOSTR, T.BDNOMETIPO, T2.BDNOMETIPO AS BDNOMETIPOINCLU, " +
       c("BDCODSTATUSLAN") + ", " + c("BDDATAINCLUSAO") + ", " + c("BDHORAINCLUSAO") + ", ";
  if (S) q += "cs.BDNOMCID, US.BDSIGLAUF AS BDUFCIDADE, ";
  // The same three values lie in different tables by model: C100 for 55, D100 for 57, 63 and 67,
  // and 0 for the rest.
  for (const char* v : {"BDVLR_FCP_UF_DEST", "BDVLRICMS_UF_DEST", "BDVLRICMS_UF_REM"})
    q += "CASE WHEN " + c("BDMODELO") + " = 55 THEN C100." + v + " WHEN " + c("BDMODELO") + " IN (57, 67, 63) THEN D100." +
         v + " ELSE 0 END AS " + v + ", ";
  q += "RET.BDVLRPIS, RET.BDVLRCOFINS, RET.BDVLRCSOCIAL, RET.BDVLRIR AS bdvlrir, RET.BDISSRET, DED.BDRETINSS AS bdretinss, "
       "TER.BDCGCTER, TER.BDIETER, ";
  if (S) q += "sai.BDCODEQUIPSAT, SAT.BDNRSERIE, sai.BDCNPJDESTCFE, RMD.BDNUMERO AS bdNUMERORMD, ";
  q += "CAST(MOE.BDCODMOEDAS AS VARCHAR(10)) || ' - ' || COALESCE(MOE.BDNOMEMOEDAS, '') AS BDDESCMOEDAS, "
       "NRPIS.BDCODNATRENDDESC AS BDNATRENDPIS, NRCOF.BDCODNATRENDDESC AS BDNATRENDCOFINS, "
       "NRCSLL.BDCODNATRENDDESC AS BDNATRENDCSLL, NRIRRF.BDCODNATRENDDESC AS BDNATRENDIRRF, "
       "EVPIS.BDTITULO AS BDTituloPis, EVCOF.BDTITULO AS BDTituloCofins, EVCSLL.BDTITULO AS BDtituloCSLL, "
       "EVIRRF.BDTITULO AS BDtituloIRRF, " +
       c("BDVLRMOEDA") + ", DED.BDVLRBASEINSS, DED.BDVLRREDINSS, DED.BDVLRMATERIAIS, DED.BDVLRSUBEMPREITEIRAS";
  if (S)
    q += "     from ( " + wInterno + "     ) /*plano_troca*/ sai ";
  else
    q += " FROM ( " + wInterno + " ) /*plano_troca*/ ENT ";
  // A participant can have several names over time, and the one with the highest bdrefemp is
  // shown. That maximum is taken over all his rows, not the filtered ones, so a search matching
  // only an older name does not find him.
  q += "LEFT OUTER JOIN/*joinnome*/( SELECT TER.BDCODTER, TER.BDCGCTER AS bdcgcter_ter, TER.BDCGCTER, TER.BDIETER, "
       "TER.BDCODCID, TER.BDCODUF, REF.BDNOMETER AS BDNOME FROM TTERCEIRO TER INNER JOIN (SELECT * FROM TTERCEIRO_REF "
       "/*wherenome*/) REF ON (REF.BDCODTER = TER.BDCODTER AND REF.bdrefemp = (SELECT MAX(R.bdrefemp) FROM "
       "TTERCEIRO_REF R WHERE R.BDCODTER = TER.BDCODTER)) ) TER ON (TER.BDCODTER = " +
       c("BDCODTER") + ") ";
  auto j = [&](const std::string& prTabela, const std::string& prAlias, const std::string& prCond) {
    q += "LEFT OUTER JOIN " + prTabela + " " + prAlias + " ON (" + prCond + ") ";
  };
  // The key is only unique within a company, so child tables are joined by both columns.
  auto jChave = [&](const std::string& prTabela, const std::string& prAlias) {
    j(prTabela, prAlias, prAlias + ".BDCODEMP = " + c("BDCODEMP") + " AND " + prAlias + ".BDCHAVE = " + c("BDCHAVE"));
  };
  j("TCIDADE", "C", "C.BDCODCID = TER.BDCODCID");
  // The state registered for the participant comes first, and that of his city fills in when it is
  // Null.
  j("TUF", "U", "U.BDCODUF = COALESCE(TER.BDCODUF, C.BDCODUF)");
  if (S) {
    j("TCIDADE", "cs", "cs.BDCODCID = sai.BDCODCID");
    j("TUF", "US", "US.BDCODUF = cs.BDCODUF");
  }
  j("TUSUARIO", "USU", "USU.BDCODUSU = " + c("BDCODUSU"));
  j("TUSUARIO", "USU2", "USU2.BDCODUSU = " + c("BDCODUSUINCLU"));
  j("OKA_BASE_TTABMODELOLAN", "M", "M.BDMODELO = " + c("BDMODELO"));
  j("TIPOS_LANCAMENTOS_PADRAO", "T", "T.BDCODTIPO = " + c("BDCODTIPO"));
  j("TIPOS_LANCAMENTOS_PADRAO", "T2", "T2.BDCODTIPO = " + c("BDTIPOLANINCLU"));
  // The direction completes the table names: OKA_EMP_TC100SAI for exits, OKA_EMP_TC100ENT for
  // entries.
  jChave("OKA_EMP_TC100" + wK, "C100");
  jChave("OKA_EMP_TD100" + wK, "D100");
  jChave("OKA_EMP_TC500" + wK, "C500");
  jChave("OKA_EMP_TMOV" + wK + "RET", "RET");
  jChave("OKA_EMP_TMOV" + wK + "DED", "DED");
  if (S) {
    j("OKA_BASE_TEQUIPASAT", "SAT", "SAT.BDCODEMP = sai.BDCODEMP AND SAT.BDCODEQUIPSAT = sai.BDCODEQUIPSAT");
    jChave("OKA_EMP_TD400SAI", "D400");
    // The D400 row names its daily movement summary by BDCODIGO (what the import writes and the
    // summaries' move re-points); BDCODRESMOVDIARIO is never filled.
    j("OKA_EMP_TRESMOVDIARIO", "RMD", "RMD.BDCODEMP = D400.BDCODEMP AND RMD.BDCODIGO = D400.BDCODIGO");
  } else {
    j("TMOEDAS", "MOE", "MOE.BDCODMOEDAS = ENT.BDCODMOEDAS");
  }
  j("OKA_BASE_TNATREND", "NRIRRF", "NRIRRF.BDCODNATREND = RET.BDNATRENDIRRF");
  j("OKA_BASE_TNATREND", "NRCOF", "NRCOF.BDCODNATREND = RET.BDNATRENDCOFINS");
  j("OKA_BASE_TNATREND", "NRCSLL", "NRCSLL.BDCODNATREND = RET.BDNATRENDCSLL");
  j("OKA_BASE_TNATREND", "NRPIS", "NRPIS.BDCODNATREND = RET.BDNATRENDPIS");
  // These joins read the NR aliases and must stay after the joins that introduce them.
  j("OKA_REINF_TIPO_EVT", "EVPIS", "EVPIS.BDCODTIPO = NRPIS.BDCODTIPO");
  j("OKA_REINF_TIPO_EVT", "EVCSLL", "EVCSLL.BDCODTIPO = NRCSLL.BDCODTIPO");
  j("OKA_REINF_TIPO_EVT", "EVCOF", "EVCOF.BDCODTIPO = NRCOF.BDCODTIPO");
  j("OKA_REINF_TIPO_EVT", "EVIRRF", "EVIRRF.BDCODTIPO = NRIRRF.BDCODTIPO");
  if (S) j("TMOEDAS", "MOE", "MOE.BDCODMOEDAS = sai.BDCODMOEDAS");
  return q + "/*marcador_troca*/";
}

// Lists entries for export from the ready-made views. Exits are narrowed to models 1 and 55 with a
// participant abroad, while entries follow the caller's filter alone.
std::string TLancamentoEntSaiMGR::MontaSQLConsultaExportacao(const TTextoSQL& prWhere) {
  if (IsSaida()) {
    std::string q = "select null as BDCODSTATUSLAN, sai.BDCODEMP, sai.BDCHAVE, sai.BDREFLAN, sai.BDDATASAIDA, "
                    "sai.BDDATAEMISSAO, sai.BDCODTER, sai.BDNOMETER, sai.BDNUMDOCINI, sai.bdnumdocfim, sai.BDCONDPGTO, "
                    "sai.BDMODELO, sai.BDMODELOSTR, sai.BDESPECIE, sai.BDSERIE, sai.BDSUBSERIE, sai.BDEMITENTE, "
                    "sai.BDCODSITNF, sai.BDSIGLAUF, sai.BDVALORNOTA, sai.BDDESCONTO, sai.BDNOMETIPO, sai.BDNOMEUSU, "
                    "sai.BDDATALAN from vw_oka_consulta_lan_saida sai " +
                    prWhere.Texto();
    // Only a where clause can be continued with "and"; without one the foreign-model filter starts it.
    q += prWhere.Vazio() ? " where " : " and ";
    // The parentheses are needed because "and" binds tighter than "or"; without them model 1 would
    // escape the state test.
    return q + "(sai.BDMODELO = " + QuotedStr("1") + " or sai.BDMODELO = " + QuotedStr("55") +
           ") and sai.bdSIGLAUF = " + QuotedStr("EX");
  }
  return "select null as BDCODSTATUSLAN, ent.BDCODEMP, ent.BDCHAVE, ent.BDREFLAN, ent.BDDATAENTRADAENT, "
         "ent.BDDATAEMISSAO, ent.BDCODTER, ent.BDNOMETER, ent.BDNUMDOCINI, ent.BDCONDPGTO, ent.BDMODELO, "
         "ent.BDMODELOSTR, ent.BDESPECIE, ent.BDSERIE, ent.BDSUBSERIE, ent.BDEMITENTE, ent.BDCODSITNF, ent.BDCHAVENFE, "
         "ent.BDDATACANC, ent.BDSIGLAUF, ent.BDVALORNOTA, ent.BDDESCONTO, ent.BDNOMETIPO, ent.BDNOMEUSU, ent.BDDATALAN, "
         "ent.bdhoralan from vw_oka_consulta_lan_entrada ent " +
         prWhere.Texto();
}

// Builds the totals by nature, state, participant or NCM for one month or a whole year. The first
// three sum the item lines, with header taxes added once per entry; NCM sums the product rows.
std::string TLancamentoEntSaiMGR::MontaConsultaTotal(TTipoTotalLan prTipo, const TTextoSQL& prEmpresa, int prMes,
                                                     int prAno, const std::string& prSQLConsulta) {
  SetCompentencia(GetRefMicro());
  // Month 0 is valid and stands for the whole year; 13 or -1 raises an exception.
  if (prMes < 0 || prMes > 12) throw Exception("Mês inválido para os totais: " + std::to_string(prMes) + ".");
  const bool S = IsSaida();
  const std::string wK = S ? "SAI" : "ENT";
  const std::string wItens = "OKA_EMP_TMOV" + wK + "ITENS";
  // The first item of an entry stands for its header. Taxes held once per entry are joined to this
  // item only: with three items and a withheld PIS of 10, joining to each would give 30 instead of
  // 10.
  const std::string wPrimeiroItem = "(select first 1 x.bdordem from " + wItens +
                                    " x where x.bdcodemp = m.bdcodemp and x.bdchave = m.bdchave order by x.bdordem)";
  std::string wGrupo;
  // Counts the leading columns to group by: company and reference plus those in wGrupo. It must
  // change along with wGrupo, or an unsummed column would be left out of the grouping.
  int wColunasGrupo = 0;
  std::string wJuncoes;
  switch (prTipo) {
    case ttNatureza:
      wGrupo = "i.bdcodnat";
      wColunasGrupo = 3;
      break;
    case ttEstado:
      wGrupo = "u.bdsiglauf || ' - ' || u.bdnomeuf as bdUF";
      wColunasGrupo = 3;
      // An exit takes the state of its own city, an entry that of the participant or, failing
      // that, of his city.
      wJuncoes = S ? " left outer join tcidade c on (c.bdcodcid = m.bdcodcid) left outer join tuf u on (u.bdcoduf = "
                     "c.bdcoduf)"
                   : " left outer join vw_tterceiro t on (t.bdcodter = m.bdcodter) left outer join tcidade c on "
                     "(c.bdcodcid = t.bdcodcid) left outer join tuf u on (u.bdcoduf = coalesce(t.bdcoduf, c.bdcoduf))";
      break;
    case ttTerceiro:
      wGrupo = S ? "m.bdcodter, t.bdnome" : "m.bdcodter, t.BDNOMETER as bdnome";
      wColunasGrupo = 4;
      wJuncoes = S ? " left outer join vw_tterceiro_simples t on (t.bdcodter = m.bdcodter)"
                   : " left outer join vw_tterceiro t on (t.bdcodter = m.bdcodter)";
      break;
    case ttNCM:
      wGrupo = "P.BDNCMPROD";
      wColunasGrupo = 3;
      // The product rows are joined without "outer", so items lacking one do not enter the NCM
      // totals. The registry of products is optional, and unmatched products fall together under a
      // Null NCM.
      wJuncoes = " join OKA_EMP_TMOVPRO" + wK +
                 " pr on (pr.bdcodemp = i.bdcodemp and pr.bdchave = i.bdchave and pr.bdordem = i.bdordem)"
                 " left outer join TCADPRO_VINC P on (P.bdcodemp = pr.bdcodemp and P.bdcodprod = cast(pr.bdcodprod as varchar(60)))";
      break;
  }
  std::string q = "select m.bdcodemp, " + std::string(prTipo == ttNCM ? "M.BDREFLAN" : "m.bdreflan") + ", " + wGrupo;
  auto wZ = [](const std::string& e) { return "SUM(COALESCE(" + e + ", 0))"; };
  if (prTipo == ttNCM) {
    // Values not taken from product rows are given as 0, so that the reader still finds those
    // columns.
    q += ", " + wZ("pr.BDQTDITEM") + " as BDQTDPROD, " + wZ("pr.BDVLRITEM") + " as BDVLRCONTAB, " + wZ("pr.BDBCICMS") +
         " as BDBASEICMS, " + wZ("pr.BDVLRICMS") + " as BDVLRICMS, " + wZ("pr.BDBCIPI") + " as BDBASEIPI, " +
         wZ("pr.BDVLRIPI") + " as BDVLRIPI, " + wZ("pr.BDBCST") + " as BDBASEST, " + wZ("pr.BDVLRST") + " as BDVLRST, " +
         wZ("pr.BDBCPIS") + " as BDBCPIS, " + wZ("pr.BDVLRPIS") + " as BDVLRPIS, " + wZ("pr.BDBCCOFINS") +
         " as BDBCCOFINS, " + wZ("pr.BDVLRCOFINS") +
         " as BDVLRCOFINS, 0 as BDISENTASICMS, 0 as BDOUTRASICMS, 0 as BDISENTASIPI, 0 as BDOUTRASIPI, 0 as "
         "BDVLRPISRET, 0 as BDVLRCOFINSRET, 0 as BDVLRCSOCIAL, " +
         wZ("pr.BDVLRFRETE") + " as BDVLRFRETE, " + wZ("pr.BDVLRDESC") + " as BDVLRDESCONTO, " + wZ("pr.BDFCPRETIDO") +
         " as BDVLRFCPRETIDO, " + wZ("pr.BDVLRDESPACESSORIA") + " as BDVLRDESPACESSORIA, " + wZ("pr.BDVLRABATNT") +
         " as BDVLRABATNT, " + wZ("pr.BDVLRFCP") + " as BDVLRFCP, " + wZ("pr.BDFCPRETIDO") + " as BDFCPRETIDO, " +
         wZ("pr.BDIBS_CBS_BASE") + " as BDIBS_BASE, " + wZ("pr.BDIBS_MUN_VALOR_MUNICIP") + " as BDIBS_VALOR, " +
         wZ("pr.BDIBS_UF_VALOR_UF") + " as BDIBS_UF_VALOR_UF, " + wZ("pr.BDIBS_CBS_BASE") + " as BDCBS_BASE, " +
         wZ("pr.BDIBS_CBS_VALOR_CBS") + " as BDCBS_VALOR, " + wZ("pr.BDIS_BASE") + " as BDIS_BASE, " +
         wZ("pr.BDIS_VALOR_TOTAL") + " as BDIS_VALOR";
  } else {
    // The outgoing state and nature totals count empty values as 0 and cast to two decimals.
    const bool wArredonda = S && (prTipo == ttEstado || prTipo == ttNatureza);
    auto wSoma = [&](const std::string& e, const std::string& n) {
      return ", " + (wArredonda ? "cast(" + wZ(e) + " as numeric(15,2))" : "SUM(" + e + ")") + " as " + n;
    };
    // Counts item lines and not entries: a note with three lines of one nature adds 3.
    q += ", COUNT(i.bdordem) as BDTOTALLAN";
    for (const char* col : {"BDVLRCONTAB", "BDBASEICMS", "BDVLRICMS", "BDISENTASICMS", "BDOUTRASICMS", "BDBASEIPI",
                            "BDVLRIPI", "BDISENTASIPI", "BDOUTRASIPI", "BDBASEST", "BDVLRST"})
      q += wSoma(std::string("i.") + col, col);
    q += wSoma("r.BDVLRPIS", "BDVLRPISRET") + wSoma("r.BDVLRCOFINS", "BDVLRCOFINSRET") +
         wSoma("r.BDVLRCSOCIAL", "BDVLRCSOCIAL") + wSoma("i.BDVLRPIS", "BDVLRPIS") + wSoma("i.BDVLRCOFINS", "BDVLRCOFINS");
    q += wArredonda ? ", " + wZ("i.BDVLRFCP") + " as BDVLRFCP, " + wZ("i.BDFCPRETIDO") + " as BDFCPRETIDO"
                    : ", SUM(i.BDVLRFCP) as BDVLRFCP, SUM(i.BDFCPRETIDO) as BDFCPRETIDO";
    for (const char* v : {"BDVLR_FCP_UF_DEST", "BDVLRICMS_UF_DEST", "BDVLRICMS_UF_REM"}) {
      // The nature totals do not join C100 and D100, so these columns are fixed at 0 there.
      if (prTipo == ttNatureza)
        q += std::string(", 0 as ") + v;
      else
        q += ", SUM(CASE WHEN m.bdmodelo = 55 THEN c100." + std::string(v) +
             " WHEN m.bdmodelo IN (57, 67, 63) THEN d100." + v + " ELSE 0 END) as " + v;
    }
    for (const char* v : {"BDIBS_BASE", "BDIBS_VALOR", "BDIBS_NAOTRIBU", "BDCBS_BASE", "BDCBS_VALOR", "BDCBS_NAOTRIBU",
                          "BDIS_BASE", "BDIS_VALOR"})
      q += ", " + wZ(std::string("i.") + v) + " as " + v;
  }
  q += " from " + GetSubSelect(prSQLConsulta) + " m join " + wItens +
       " i on (m.bdcodemp = i.bdcodemp and m.bdchave = i.bdchave)";
  // For NCM the withheld taxes are constant zeros above, which is why this join is left out.
  if (prTipo != ttNCM) {
    q += " left outer join OKA_EMP_TMOV" + wK + "RET r on (m.bdcodemp = r.bdcodemp and m.bdchave = r.bdchave and i.bdordem = " +
         wPrimeiroItem + ")";
    if (prTipo != ttNatureza)
      q += " left outer join OKA_EMP_TC100" + wK +
           " c100 on (m.bdcodemp = c100.bdcodemp and m.bdchave = c100.bdchave and i.bdordem = " + wPrimeiroItem +
           ") left outer join OKA_EMP_TD100" + wK +
           " d100 on (m.bdcodemp = d100.bdcodemp and m.bdchave = d100.bdchave and i.bdordem = " + wPrimeiroItem + ")";
  }
  // Cancelled notes never count. An empty company filter becomes "1 = 1" to keep the clause valid,
  // and the parentheses keep any "or" in the filter from weakening the other conditions.
  q += wJuncoes + " where " + TVerificaoNotasCanceladas::GetSQLDiferenteCancelada("m") + " and (" +
       (prEmpresa.Vazio() ? std::string("1 = 1") : prEmpresa.Texto()) + ") and" +
       entsai::PeriodoTotais(prMes, prAno, prTipo == ttNCM ? "M.BDREFLAN" : "bdreflan");
  std::string wPosicoes;
  // Grouping by position gives "1, 2, 3", or "1, 2, 3, 4" for the participant, and avoids
  // repeating expressions such as the joined state name.
  for (int k = 1; k <= wColunasGrupo; ++k) wPosicoes += (k > 1 ? ", " : "") + std::to_string(k);
  return q + " group by " + wPosicoes + " order by " + wPosicoes;
}

// Like the three methods below, it only fixes the kind of total. A blank prSQLConsulta makes the
// totals run over the whole table of the direction, within company and period.
std::string TLancamentoEntSaiMGR::GetConsultaTotalLanNatureza(const TTextoSQL& prEmpresa, int prMes, int prAno,
                                                              const std::string& prSQLConsulta) {
  return MontaConsultaTotal(ttNatureza, prEmpresa, prMes, prAno, prSQLConsulta);
}
std::string TLancamentoEntSaiMGR::GetConsultaTotalLanEstado(const TTextoSQL& prEmpresa, int prMes, int prAno,
                                                            const std::string& prSQLConsulta) {
  return MontaConsultaTotal(ttEstado, prEmpresa, prMes, prAno, prSQLConsulta);
}
std::string TLancamentoEntSaiMGR::GetConsultaTotalLanTerceiro(const TTextoSQL& prEmpresa, int prMes, int prAno,
                                                              const std::string& prSQLConsulta) {
  return MontaConsultaTotal(ttTerceiro, prEmpresa, prMes, prAno, prSQLConsulta);
}
std::string TLancamentoEntSaiMGR::GetConsultaTotalLanProdutosNCM(const TTextoSQL& prEmpresa, int prMes, int prAno,
                                                                 const std::string& prSQLConsulta) {
  return MontaConsultaTotal(ttNCM, prEmpresa, prMes, prAno, prSQLConsulta);
}

}  // namespace escrita
