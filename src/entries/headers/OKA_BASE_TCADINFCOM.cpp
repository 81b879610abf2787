/*
 * Carries complementary texts from an import to the registry and brings their order numbers back
 * to the rows that refer to them. SetRegistro looks a text up among the rows the manager holds and
 * appends it when it is new. AtualizarDadosServidor then commits pending rows, calls the server
 * and, unless the entry is manual, links the dependent data objects once. Session, importing
 * company, search kind and dependents live in the manager and are read when the linking starts, so
 * they must be set before it. Linking identifies rows by record number, both when collecting them
 * and when applying the answer.
 */
#include "entries/headers/OKA_BASE_TCADINFCOM.h"

#include <openssl/evp.h>

#include <algorithm>
#include <cstdio>

#include "entries/headers/Observacao.h"
#include "platform/enlace/servidor/MetodosClient.h"
#include "platform/kvt/controles/DBGrid.h"
#include "platform/enlace/servidor/SessaoUsuario.h"
#include "platform/kvt/Ambiente.h"
#include "platform/kvt/dao/ObjListaDAOConsulta.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"
#include "platform/kvt/dao/Conexao.h"

namespace escrita {

std::string DigestoMD5InfComplementar(const std::string& prTexto) {
  // The text as ASCII: one "?" for each character outside it (a UTF-8 sequence counts once).
  std::string wAscii;
  wAscii.reserve(prTexto.size());
  for (unsigned char c : prTexto) {
    if (c < 0x80)
      wAscii += static_cast<char>(c);
    else if (c >= 0xC0)
      wAscii += '?';
  }
  unsigned char wMD[EVP_MAX_MD_SIZE];
  unsigned int wTam = 0;
  if (EVP_Digest(wAscii.data(), wAscii.size(), wMD, &wTam, EVP_md5(), nullptr) != 1)
    throw Exception("Falha ao calcular o resumo MD5 da informação complementar.");
  std::string w;
  // Two hexadecimal digits and the terminating zero. The 16 bytes of an MD5 give 32 characters.
  char h[3];
  for (unsigned int i = 0; i < wTam; ++i) {
    std::snprintf(h, sizeof h, "%02x", wMD[i]);
    w += h;
  }
  return w;
}

// ---- TOKA_BASE_TCADINFCOMMGR ----------------------------------------------------------------------

TOKA_BASE_TCADINFCOMMGR* TOKA_BASE_TCADINFCOMMGR::CreateMgr(TComponent* prOwner, bool prCad,
                                                            bool prHugeFileForTpIntegracao, bool prIntegracao) {
  auto* w = CriaMgrTabela<TOKA_BASE_TCADINFCOMMGR>(
      prOwner, LigacaoTabela("OKA_BASE_TCADINFCOM", prCad, prIntegracao, false, "", "tbOKA_BASE_TCADINFCOM"));
  // Only a staging manager gets a session of its own here; the number later marks its rows,
  // selects them for the merge and limits their deletion.
  if (prHugeFileForTpIntegracao) {
    w->ConfiguraHugeFileForTpIntegracao(4000);
    w->SetSessaoImp(w->GetSessaoHugeFile());
  }
  w->SetDescricaoTreeViewImportacao("Informações complementares");
  w->SetCriarNodoTreeView(true);
  w->SetFieldsContainerName("FCCadInfComplementares");
  // Starting as not linked lets the first AtualizarDadosServidor of an import run the linking.
  w->FVinculouInfComp = false;
  w->FCodEmpImportacao = -1;
  w->FImportarCadastro = true;
  return w;
}

// Only the pointers are dropped; the dependent data objects belong to others and are not deleted
// here.
TOKA_BASE_TCADINFCOMMGR::~TOKA_BASE_TCADINFCOMMGR() { FListaDaoDependentes.clear(); }

bool TOKA_BASE_TCADINFCOMMGR::Inicializa() {
  FDAOCadInfComplementaresOrdemExistentmes = nullptr;
  TOKA_BASE_TCADINFCOM::Inicializa();
  SetOKA_BASE_TACOESINCONSMGR(nullptr);
  FVinculouInfComp = false;
  return true;
}

// A dependent that is destroyed leaves the list here, otherwise VincularInfCompLancamento would
// walk over a dangling pointer. The comparison uses the address alone, so components that were
// never in the list have no effect.
void TOKA_BASE_TCADINFCOMMGR::Notification(TComponent* prComponent, TOperation prOperation) {
  TOKA_BASE_TCADINFCOM::Notification(prComponent, prOperation);
  if (prOperation == opRemove)
    FListaDaoDependentes.erase(std::remove(FListaDaoDependentes.begin(), FListaDaoDependentes.end(), prComponent),
                               FListaDaoDependentes.end());
}

int TOKA_BASE_TCADINFCOMMGR::GetCodEmpImportacao() const {
  if (FCodEmpImportacao > 0) return FCodEmpImportacao;
  if (WP_EMPRESA() > 0) return WP_EMPRESA();
  return -1;
}

int TOKA_BASE_TCADINFCOMMGR::GetOrdemCadInfComplementares() {
  auto wCliente = TDataSnapUtil::CriaMetodosClient<TYKMetodosClient>(&Conexao());
  return wCliente->GetChave_Informacao_Complementar(1);
}

// The server's answer is taken as the last number of the reserved block and turned into the first:
// for 5 rows and an answer of 120 the result is 120 - 5 + 1 = 116, and the caller may use 116 to
// 120. Zero or a negative count returns before the server is called, so no numbers are spent.
int TOKA_BASE_TCADINFCOMMGR::GetOrdemCadInfComplementares_Integracao(int prTotalRegistro) {
  if (prTotalRegistro <= 0) return 0;
  auto wCliente = TDataSnapUtil::CriaMetodosClient<TYKMetodosClient>(&Conexao());
  return wCliente->GetChave_Informacao_Complementar_Integracao(prTotalRegistro) - prTotalRegistro + 1;
}

void TOKA_BASE_TCADINFCOMMGR::GetConsultaInformacoesComplementares(const TTextoSQL& prWhere) {
  TTextoSQL w("select bdORDEMINFCOM, BDCODINFCOM, BDCODEMP, BDDESCINFCOM  from OKA_BASE_TCADINFCOM ");
  // The inner parentheses keep an "or" inside the condition from mixing with the test for shared
  // rows. Without a condition the rows of all companies are read.
  if (!prWhere.Vazio()) w << "where ((" << prWhere << ") or (bdCODEMP is null))";
  CommandText(w.Texto());
}

void TOKA_BASE_TCADINFCOMMGR::SetSQLInfComplementarExistentes(const Variant& prCODEMP, const TTextoSQL& prWhere) {
  TTextoSQL w("select BDCODEMP, BDORDEMINFCOM, BDCODINFCOM, bdDESCINFCOM, BDDESCMD5, BDCODTIPO from OKA_BASE_TCADINFCOM ");
  // The company test is parenthesised because AND binds tighter than OR: without that, the extra
  // condition below would restrict the shared rows only. Null is tested before the value is read
  // as an integer.
  if (!prCODEMP.IsNull() && prCODEMP.AsInteger() != 0)
    w << "where (bdCODEMP = " << prCODEMP.AsInteger() << " or bdCODEMP is null)";
  else
    w << "where (bdCODEMP is null)";
  if (!prWhere.Vazio()) w << " and (" << prWhere << ")";
  CommandText(w.Texto());
}

TOKA_BASE_TCADINFCOMMGR* TOKA_BASE_TCADINFCOMMGR::SetDaoInformacaoComplementar(TComponent* prOwner,
                                                                               const Variant& prCodemp,
                                                                               const TTextoSQL& prWhere) {
  auto* w = CreateMgr(prOwner, false, false, false);
  w->SetSQLInfComplementarExistentes(prCodemp, prWhere);
  return w;
}

TOKA_BASE_TCADINFCOMMGR* TOKA_BASE_TCADINFCOMMGR::GetDAOCadInfComplementares(
    TComponent* prOwner, TObjListaDAOConsulta* prObjListaDaoConsulta, const TTextoSQL&, const Variant&) {
  return GetDAOListaConsulta<TOKA_BASE_TCADINFCOMMGR>(
      prObjListaDaoConsulta, [&] { return CreateMgr(prOwner, false, false, false); },
      [&](TOKA_BASE_TCADINFCOMMGR* w) { w->SetObjListaDaoConsulta(prObjListaDaoConsulta); });
}

// Accents go first and upper-casing second, because the filter would otherwise drop accented and
// lower-case letters instead of keeping their plain form. "Café-12" gives "CAFE12".
std::string TOKA_BASE_TCADINFCOMMGR::GetDescricaoLista(const std::string& prDescricao) {
  const std::string wSem = UpperCase(RemoveAcentos(prDescricao));
  std::string w;
  for (char c : wSem)
    if (c == ' ' || (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z')) w += c;
  return w;
}

// The hash narrows the search and the comparison of the upper-cased texts then rules out different
// texts with an equal hash. If several rows match, the lowest order number wins. The second query
// reopens prDao only when the first found nothing, so after a false result prDao is left open on
// an empty set.
bool TOKA_BASE_TCADINFCOMMGR::GetExisteInformacaoComplementar(TDAOFactory* prDao, const std::string& prDESCINFCOM,
                                                              int prCodEmp) {
  if (!prDao) return false;
  const std::string wTexto = Trim(Copy(prDESCINFCOM, 1, 255));
  auto wAbre = [&](bool prDaEmpresa) {
    TTextoSQL w(
        "select first 1 bdcodemp, bdcodinfcom, bdordeminfcom, bdcodtipo, bddescinfcom from OKA_BASE_TCADINFCOM "
        "where BDDESCINFCOMHASH = hash(upper(cast(");
    // The text in the database's character set, as the stored hash was computed.
    w.Literal(wTexto) << " as varchar(8000) character set WIN1252))) and upper(bddescinfcom) = upper(";
    w.Literal(wTexto) << ")";
    if (prDaEmpresa)
      w << " and bdcodemp = " << prCodEmp;
    else
      w << " and bdcodemp is null";
    w << " order by bdordeminfcom";
    prDao->CommandText(w.Texto());
    return !prDao->IsEmpty();
  };
  return wAbre(true) || wAbre(false);
}

bool TOKA_BASE_TCADINFCOMMGR::GetExisteInformacaoComplementar_Ordem(TDAOFactory*, TDAOFactory* prDaoSearchKey, int,
                                                                    int prOrdem) {
  return prDaoSearchKey && prDaoSearchKey->SearchKey("BDORDEMINFCOM", {Variant(prOrdem)});
}

// Reads the order number from the row on screen but writes to prDAO, which may be another data
// object. The target columns are optional: one that prDAO lacks is skipped.
void TOKA_BASE_TCADINFCOMMGR::SetDescricoesInfComp(TDAOFactory* prDAO, TDAOFactory* prDAOInfComp, bool,
                                                   TDBGrid* prGrid) {
  if (!prDAO) return;
  TDAOFactory* wLinha = prGrid && prGrid->DataSet() ? prGrid->DataSet() : prDAO;
  TField* wOrdemLinha = wLinha->FindField("BDORDEMINFCOM");
  const std::string wOrdemTexto = wOrdemLinha && !wOrdemLinha->IsNull() ? Trim(wOrdemLinha->AsString()) : std::string();
  // Text that is not a number becomes 0; the emptiness tests below use the text itself, so an
  // empty field is not searched as order 0.
  const int wOrdem = StrToIntDef(wOrdemTexto, 0);
  bool wAchou = false, wDoRegistro = false;
  int wOrdemAchada = 0;
  std::string wCodigo, wTexto;
  if (prDAOInfComp && !wOrdemTexto.empty() && prDAOInfComp->SearchKey("BDORDEMINFCOM", {Variant(wOrdem)})) {
    wAchou = true;
    wOrdemAchada = wOrdem;
    wCodigo = prDAOInfComp->FieldByName("BDCODINFCOM").AsString();
    wTexto = prDAOInfComp->FieldByName("BDDESCINFCOM").AsString();
  } else if (!wOrdemTexto.empty()) {
    TField* wEmp = wLinha->FindField("BDCODEMP");
    TTextoSQL w("SELECT FIRST 1 BDORDEMINFCOM, BDCODINFCOM, BDDESCINFCOM FROM OKA_BASE_TCADINFCOM WHERE BDORDEMINFCOM = ");
    // Descending order puts the company's row ahead of the shared one, whose company is NULL, and
    // FIRST 1 keeps it. Without a company column the value 0 is used.
    w << wOrdem << " AND (BDCODEMP IS NULL OR BDCODEMP = " << (wEmp ? wEmp->AsInteger() : 0) << ") ORDER BY BDCODEMP DESC";
    auto l = prDAO->Conexao().ConsultaSQL(w.Texto());
    if (!l.empty()) {
      wAchou = wDoRegistro = true;
      wOrdemAchada = static_cast<int>(l[0][0].AsInt64Def());
      wCodigo = l[0][1].IsNull() ? std::string() : l[0][1].AsString();
      wTexto = l[0][2].IsNull() ? std::string() : l[0][2].AsString();
    }
  }
  prDAO->Edit();
  // The order number is written back only when the row came from the database query; a hit in
  // prDAOInfComp leaves the column as it is.
  if (wDoRegistro)
    if (TField* f = prDAO->FindField("bdORDEMINFCOM")) f->SetAsInteger(wOrdemAchada);
  // For a number that is not found, the typed value stays visible as the code and the text is
  // emptied: 57 gives code "57" and an empty description.
  if (TField* f = prDAO->FindField("bdCODINFCOM")) f->SetAsString(wAchou ? wCodigo : wOrdemTexto);
  if (TField* f = prDAO->FindField("bdDESCINFCOM")) f->SetAsString(wAchou ? wTexto : std::string());
  if (TField* f = prDAO->FindField("bdALTORDEMINFCOM")) f->SetAsInteger(0);
  prDAO->Post();
}

void TOKA_BASE_TCADINFCOMMGR::InsereInformacaoCompTMP() {
  const int wOrdem = GetORDEMINFCOM();
  TTextoSQL w(
      "INSERT INTO TMP_OKA_BASE_TCADINFCOM_TEMP(BDSESSAO, BDORDEMINFCOM, BDEDITCHAVE, BDCODINFCOM, BDDESCINFCOM, "
      "BDCODEMP, BDCODTIPO) VALUES(0, ");
  // The order number goes in twice, as BDORDEMINFCOM and as BDEDITCHAVE.
  w << wOrdem << ", " << wOrdem << ", ";
  w.Literal(GetCODINFCOM()) << ", ";
  w.Literal(GetDESCINFCOM()) << ", " << GetCODEMP() << ", ";
  TField* wTipo = FindField("BDCODTIPO");
  if (wTipo && !wTipo->IsNull())
    w << wTipo->AsInteger();
  else
    w << "null";
  w << ")";
  const std::string wErro = Executa_Script(std::vector<std::string>{w.Texto()});
  // A failed insert stops here, before the server is asked to merge. The true passed below marks a
  // manual entry, which also keeps the dependents from being linked.
  if (!wErro.empty()) throw EDatabaseError(wErro);
  AtualizarDadosServidor(true);
}

void TOKA_BASE_TCADINFCOMMGR::DeletaInformacaoCompTMP() {
  // The staged hand edit is removed from the session table it was staged into.
  auto wCliente = TDataSnapUtil::CriaMetodosClient<TImportacaoYKClient>(&Conexao());
  // 0 is the session InsereInformacaoCompTMP writes to BDSESSAO; the two must stay equal for the
  // row to be found.
  wCliente->ExcluirInfComplementarTemporaria(0, GetORDEMINFCOM());
}

// Null and repeated objects are ignored, so each object's rows are sent once per linking.
// FreeNotification goes together with Notification, which takes a destroyed object out of the
// list.
void TOKA_BASE_TCADINFCOMMGR::AddListaDaoDependentes(TDAOFactory* prDao) {
  if (!prDao || std::find(FListaDaoDependentes.begin(), FListaDaoDependentes.end(), prDao) != FListaDaoDependentes.end())
    return;
  FListaDaoDependentes.push_back(prDao);
  FreeNotification(prDao);
}

// Search kind, company and session are copied into the linking object when it is built, so later
// changes to the manager do not reach it. If Vincular raises, the flag stays false and the next
// AtualizarDadosServidor of an import links again.
void TOKA_BASE_TCADINFCOMMGR::VincularInfCompLancamento() {
  TVinculoLancamentoInfCompServidor wVinculo(GetSessaoImp(), FImportarCadastro, FTipoBuscaInfCom,
                                             GetCodEmpImportacao());
  for (TDAOFactory* d : FListaDaoDependentes) wVinculo.AddDaoAtualizaDados(d);
  wVinculo.Vincular();
  FUltimaRequisicao = wVinculo.GetRequisicao();
  FVinculouInfComp = true;
}

void TOKA_BASE_TCADINFCOMMGR::AtualizarDadosServidor(bool prLancamentoManual) {
  // Rows still pending on the client must reach the staging table before the server is called, or
  // the merge would miss them.
  if (GetHugeFileForTpIntegracao() && GetQtdPendentes() > 0) CommitRetanning();
  {
    auto wCliente = TDataSnapUtil::CriaMetodosClient<TImportacaoYKClient>(&Conexao());
    wCliente->AtualizarDados_InfComplementar(GetSessaoImp(), WP_ID_TERMINAL(), GetCodEmpImportacao(), GetRefMicro(),
                                             prLancamentoManual, FImportarCadastro);
  }
  // Linking comes after the server call because it needs the order numbers of the merged texts.
  // The flag keeps a second call from linking again.
  if (!prLancamentoManual && !FVinculouInfComp) VincularInfCompLancamento();
}

void TOKA_BASE_TCADINFCOMMGR::GetInconsistenciaHugeFile(TInconsistencias_KVT* prLista) {
  TOKA_BASE_TCADINFCOM::GetInconsistenciaHugeFile(prLista);
}

bool TOKA_BASE_TCADINFCOMMGR::GravaTemporarioNaBase() {
  FErroGravacao.clear();
  if (!GetHugeFileForTpIntegracao()) return TOKA_BASE_TCADINFCOM::GravaTemporarioNaBase();
  // A row still being inserted or edited counts as unsaved work too, even when no row is pending;
  // the procedure reads the staged rows by session, so they are committed first.
  if (GetQtdPendentes() > 0 || GetState() == sdInsertDAO || GetState() == sdEditDAO) CommitRetanning();
  TTextoSQL w("EXECUTE PROCEDURE SP_INSERT_OR_UPDATE_TCADINFCOM(");
  w << GetSessaoImp() << ", " << GetCodEmpImportacao() << ", " << GetRefMicro() << ")";
  return Executa_ScriptGravacao({w.Texto()});
}

std::string TOKA_BASE_TCADINFCOMMGR::GetDeleteHugeFileForTpIntegracao() {
  // The session condition leaves rows staged by other sessions in the table.
  return "DELETE FROM " + GetTableName() + " WHERE BDSESSAO = " + std::to_string(GetSessaoImp());
}

// ---- TImportacaoInfComplementar -------------------------------------------------------------------

TImportacaoInfComplementar::TImportacaoInfComplementar(TOKA_BASE_TCADINFCOMMGR* prDaoCadInfCom)
    : FOKA_BASE_TCADINFCOM(prDaoCadInfCom) {}

TImportacaoInfComplementar::~TImportacaoInfComplementar() { FOKA_BASE_TCADINFCOM = nullptr; }

// -1 and "#" mean "not given": SetRegistro leaves such a column unset, whereas an empty code is a
// given value and is written. The list of written keys is kept, so repeats are still recognised
// after a reset.
void TImportacaoInfComplementar::InicializaVariaveis() {
  FCodEmpLay = -1;
  FCodTipoLay = -1;
  FCodInfComLay = "#";
  FDescInfComLay = "#";
}

namespace {
// A column of the current row as text; empty when null or absent.
std::string uInfCom_Texto(TDAOFactory& d, const char* prCampo, bool* prNulo = nullptr) {
  TField* f = d.FindField(prCampo);
  const bool wNulo = !f || f->IsNull();
  // Lets the caller tell a NULL or absent column from an empty text, which return the same string.
  if (prNulo) *prNulo = wNulo;
  return wNulo ? std::string() : f->AsString();
}
}  // namespace

// Searches from the strictest match to the loosest, each time from the first row. On success the
// cursor stays on the matching row, which SetRegistro reads; on failure it has run to the end. The
// manager must be set before the call, since it is dereferenced at once.
bool TImportacaoInfComplementar::GetExisteInfComplementar(const std::string& prDescMD5) {
  TOKA_BASE_TCADINFCOMMGR& m = *FOKA_BASE_TCADINFCOM;
  if (m.IsEmpty()) return false;
  // The rows this import wrote are left to the list of written keys: the searches look at the
  // registry's rows the manager holds.
  TField* wSessao = m.FindField("BDSESSAO");
  const int wSessaoImp = m.GetSessaoImp();
  const std::string wCodEmp = std::to_string(FCodEmpLay);
  const bool wSemCodigo = FCodInfComLay == "#";
  const std::string wTextoMaiusc = AnsiUpperCase(FDescInfComLay);
  const bool wTemMD5 = m.FindField("BDDESCMD5") != nullptr;
  auto wProcura = [&](auto&& prCasa) {
    m.First();
    while (!m.Eof()) {
      // With session 12, rows whose BDSESSAO is 12 are passed over and those with NULL or another
      // number are compared. Without the column, or with a session of 0 or less, no row is passed
      // over.
      const bool wDestaImportacao = wSessao && wSessaoImp > 0 && !wSessao->IsNull() && wSessao->AsInteger() == wSessaoImp;
      if (!wDestaImportacao && prCasa()) return true;
      m.Next();
    }
    return false;
  };
  // A layout without a code matches only rows whose code is NULL; a given code must be equal,
  // including upper and lower case.
  auto wCodigoCasa = [&] {
    bool wNulo = false;
    const std::string c = uInfCom_Texto(m, "BDCODINFCOM", &wNulo);
    return wSemCodigo ? wNulo : (!wNulo && c == FCodInfComLay);
  };
  // A manager opened by GetConsultaInformacoesComplementares has no BDDESCMD5 column, so it is
  // searched by text alone.
  if (wTemMD5) {
    if (wProcura([&] {
          bool wNulo = false;
          const std::string e = uInfCom_Texto(m, "BDCODEMP", &wNulo);
          return uInfCom_Texto(m, "BDDESCMD5") == prDescMD5 && !wNulo && e == wCodEmp && wCodigoCasa();
        }))
      return true;
    // A separate pass for shared rows, so that a company row further down the set still wins over
    // a shared row above it.
    if (wProcura([&] {
          bool wNulo = false;
          uInfCom_Texto(m, "BDCODEMP", &wNulo);
          return uInfCom_Texto(m, "BDDESCMD5") == prDescMD5 && wNulo && wCodigoCasa();
        }))
      return true;
  }
  // For these three origins a row of the importing company with the same text is preferred,
  // whatever its code. Other origins go straight to the last search, which takes the first equal
  // text of any company.
  if (FCodTipoLay == 106 || FCodTipoLay == 107 || FCodTipoLay == 132) {
    if (wProcura([&] {
          bool wNulo = false;
          const std::string e = uInfCom_Texto(m, "BDCODEMP", &wNulo);
          return !wNulo && e == wCodEmp && AnsiUpperCase(uInfCom_Texto(m, "BDDESCINFCOM")) == wTextoMaiusc;
        }))
      return true;
  }
  return wProcura([&] { return AnsiUpperCase(uInfCom_Texto(m, "BDDESCINFCOM")) == wTextoMaiusc; });
}

void TImportacaoInfComplementar::SetRegistro(bool prTiraRepetido) {
  if (!FOKA_BASE_TCADINFCOM)
    throw Exception(
        "Programador: O DAO de informação complementar não foi definido na classe de importação "
        "'TImportacaoInfComplementar'!");
  TOKA_BASE_TCADINFCOMMGR& m = *FOKA_BASE_TCADINFCOM;
  // Done before the digest and kept in the field, so "A  B" and "A B" give the same digest, search
  // and stored text.
  FDescInfComLay = StringReplace(FDescInfComLay, "  ", " ", {rfReplaceAll});
  const std::string wMD5 = DigestoMD5InfComplementar(FDescInfComLay);
  const std::string wTexto = Trim(FDescInfComLay);
  // The search ignores case and the digest turns accented letters into "?", so a hit may be a
  // different text: "Café" and "Cafè" both digest as "Caf?". Only an equal trimmed text ends the
  // call; otherwise a new row is written.
  if (GetExisteInfComplementar(wMD5) && Trim(m.FieldByName("BDDESCINFCOM").AsString()) == wTexto) return;
  // Digest and text together form the key, so two texts sharing a digest are still written
  // separately.
  const std::string wChave = wMD5 + " - " + wTexto;
  if (FMD5Ant.count(wChave)) return;
  // With prTiraRepetido false the key is not remembered, though keys remembered by earlier calls
  // still block a repeat.
  if (prTiraRepetido) FMD5Ant.insert(wChave);
  m.Append();
  // Counts 1, 2, 3 within this object, and only after both early returns, so skipped texts leave
  // no gaps.
  m.SetORDEMINFCOM(++FOrdemInfCom);
  if (TField* f = m.FindField("BDSESSAO")) f->SetAsInteger(m.GetSessaoImp());
  if (FCodEmpLay >= 0) {
    m.SetCODEMP(FCodEmpLay);
    // The manager takes over the company of the row just written, so the merge and the linking use
    // the last company given here when it is above 0.
    m.SetCodEmpImportacao(FCodEmpLay);
  }
  if (FCodInfComLay != "#") m.SetCODINFCOM(FCodInfComLay);
  if (FCodTipoLay >= 0) m.SetCODTIPO(FCodTipoLay);
  if (FDescInfComLay != "#") m.SetDESCINFCOM(FDescInfComLay);
  // The digest alone: the key "digest - text" would never be found again by the digest search.
  if (TField* f = m.FindField("BDDESCMD5")) f->SetAsString(wMD5);
  m.Post();
}

// ---- TVinculoLancamentoInfCompServidor ----------------------------------------------------------

TVinculoLancamentoInfCompServidor::TVinculoLancamentoInfCompServidor(int prSessaoInfComp, bool prImportarCadastro,
                                                                     TTipoBuscaInfCom prTipoBusca, int prCodEmp)
    : FSessao(prSessaoInfComp), FImportarCadastro(prImportarCadastro), FTipoBusca(prTipoBusca), FCodEmp(prCodEmp) {}

void TVinculoLancamentoInfCompServidor::AddDaoAtualizaDados(TDAOFactory* prDao) {
  // An empty object is left out before its columns are checked, so it never raises for a missing
  // one.
  if (!prDao || prDao->IsEmpty()) return;
  const bool wPorTexto = FTipoBusca == tbDescInfCom;
  const std::string wCampo = wPorTexto ? "BDDESCINFCOMCAD" : "BDCODINFCOM";
  if (!prDao->FindField(wCampo)) {
    if (wPorTexto)
      throw Exception("Programador: A classe '" + std::string(prDao->ClassName()) +
                      "' não possui o campo de descrição da informação complementar. Campo: bdDESCINFCOMBLOB BLOB");
    throw Exception("Programador: A classe '" + std::string(prDao->ClassName()) +
                    "' não possui o campo de informação complementar. Campo: BDCODINFCOMP VARCHAR(6)");
  }
  std::vector<TRegistroVinculo> wRegistros;
  RegistraDao(prDao);
  prDao->First();
  // The record number travels with each value and leads the answer back: code "A1" on row 3 is
  // sent with BDORDVINCINFCOM "3", and AplicaRegistro returns to row 3. The order of the rows must
  // not change in between.
  while (!prDao->Eof()) {
    TField& f = prDao->FieldByName(wCampo);
    const std::string wValor = f.IsNull() ? std::string() : f.AsString();
    // The key is BDCODINFCOM also when the value is the text.
    if (!wValor.empty())
      wRegistros.push_back({{"BDCODINFCOM", wValor}, {"BDORDVINCINFCOM", std::to_string(prDao->GetRecNo())}});
    prDao->Next();
  }
  AdicionaElemento(prDao, wRegistros);
}

void TVinculoLancamentoInfCompServidor::MembrosRequisicao(std::vector<TMembroJSON>& prAntes,
                                                          std::vector<TMembroJSON>& prDepois) {
  prAntes.emplace_back("Sessao", std::to_string(FSessao));
  prAntes.emplace_back("COD_EMP", std::to_string(FCodEmp));
  // These strings are written as JSON text, quotes included: the flags travel as strings, with
  // "-1" for true, while session and company above go as bare numbers.
  prDepois.emplace_back("TIPOBUSCA_INFCOMP", FTipoBusca == tbDescInfCom ? "\"1\"" : "\"0\"");
  prDepois.emplace_back("IMPORTAR_CAD", FImportarCadastro ? "\"-1\"" : "\"0\"");
}

std::string TVinculoLancamentoInfCompServidor::Envia(TConexaoBanco& prConexao, const std::string& prRequisicao) {
  auto wCliente = TDataSnapUtil::CriaMetodosClient<TImportacaoYKClient>(&prConexao);
  return wCliente->VinculaDadosInformacaoComplementar(prRequisicao);
}

std::string TVinculoLancamentoInfCompServidor::MensagemRespostaInvalida() const {
  return "Resposta inválida do servidor ao vincular as informações complementares.";
}

void TVinculoLancamentoInfCompServidor::AntesDosRegistros(TDAOFactory* prDao) {
  // AplicaRegistro writes this column for each answered row, so its absence is reported by class
  // name here.
  if (!prDao->FindField("BDORDEMINFCOM"))
    throw Exception("Programador: A classe '" + std::string(prDao->ClassName()) +
                    "' não possui o campo BDORDEMINFCOM e tem informação complementar!");
}

void TVinculoLancamentoInfCompServidor::AplicaRegistro(TDAOFactory* prDao, const TLeitor& prLe) {
  std::string wRegistro;
  // An answer without a record number names no row, so it is skipped before anything is edited.
  if (!prLe("BDORDVINCINFCOM", wRegistro)) return;
  const auto wPK = prDao->GetPrimaryKeyFields();
  // A primary key column cannot hold NULL, so a row without an order number gets 0 there;
  // elsewhere the column is cleared.
  const bool wObrigatorio = std::find(wPK.begin(), wPK.end(), "BDORDEMINFCOM") != wPK.end();
  prDao->SetRecNo(StrToInt(wRegistro));
  prDao->Edit();
  // "Null" is the word that means no order number was found; starting with it covers an answer
  // that lacks the member.
  std::string wValor = "Null";
  prLe("BDORDEMINFCOM", wValor);
  if (wValor == "Null") {
    if (wObrigatorio)
      prDao->FieldByName("BDORDEMINFCOM").SetAsInteger(0);
    else
      prDao->FieldByName("BDORDEMINFCOM").Clear();
  } else {
    prDao->FieldByName("BDORDEMINFCOM").SetAsInteger(StrToInt(wValor));
  }
  std::string wDesc;
  if (prLe("BDDESCINFCOM", wDesc)) {
    // The answered text goes to the counterpart of the column searched by: to the code column when
    // searching by text, to the description when searching by code. An object without that column
    // is still linked.
    TField* f = prDao->FindField(FTipoBusca == tbDescInfCom ? "BDCODINFCOM" : "BDDESCINFCOM");
    if (f) f->SetAsString(wDesc);
  }
  prDao->Post();
}

}  // namespace escrita
