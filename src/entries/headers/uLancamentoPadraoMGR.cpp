/*
 * Shared behaviour of fiscal document headers, in memory or staged in session tables: checking
 * them, finding documents stored before, holding those in locked periods and totalling the listed
 * ones. A checking run first loads the period locks, then checks header after header, adding
 * messages to the inconsistency list and marking held rows, and ends by emptying the lookup caches
 * and writing the log. The duplicate searches query the database on their first call and
 * afterwards answer from key sets kept in the object. The totals work on the SQL text that
 * CommandText kept when the list was opened.
 */
#include "entries/headers/uLancamentoPadraoMGR.h"

#include <algorithm>
#include <filesystem>
#include <limits>

#include "core/uClasses_YK.h"
#include "entries/headers/ConfLancRepetidos.h"
#include "platform/enlace/servidor/BloqueioLancamento_KVT.h"
#include "platform/enlace/servidor/MetodosClient.h"
#include "platform/enlace/servidor/SessaoUsuario.h"
#include "platform/kvt/VerificaoNotasCanceladas.h"
#include "platform/kvt/Ambiente.h"
#include "platform/kvt/Dialogos.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/PackagesUtil.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/Escopos.h"
#include "platform/kvt/dao/SQLMGR.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "platform/rtl/Encoding.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/StringList.h"

namespace fs = std::filesystem;

namespace escrita {

namespace {

// A file of this name in the program folder turns the process log on. Its presence is what counts;
// the content is not read.
constexpr const char* cMarcaLogDepuracao = "debug.kvt";
// The log file is archived when it holds more lines than this, so one of exactly 5000 lines still
// grows by another batch.
constexpr int cLinhasMaximasLog = 5000;
constexpr const char* cSeparadorLog = "------------------------------------";

// The workstation's current reference month (YYYYMM).
int ReferenciaAtual() { return GetRefMicro(); }

// A SQL manager of its own, freed at the end of the scope (the finally of the callers).
struct TSQLLocal {
  std::unique_ptr<TSQLMGR> FMgr{TSQLMGR::CreateMgr(nullptr)};
  TSQLMGR* operator->() const { return FMgr.get(); }
};

// A table name from the program: letters, digits and "_" only.
bool IdentificadorValido(const std::string& prNome) {
  // The name is joined into SQL text as an identifier, where a quoted value cannot stand, so the
  // characters themselves are restricted. "OKA_EMP_TMOVENT" passes, while a name with a space, a
  // quote or a semicolon is refused.
  if (prNome.empty() || prNome.size() > 63) return false;
  for (char c : prNome)
    if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_')) return false;
  // Reached when no character failed. A leading digit is accepted, since the test looks at each
  // character without regard to its place.
  return true;
}

// Copies every row of the object (not only those shown under its parent's current row) to its
// work table "TMP_" + table, and keeps the object's position.
void CopiaLinhasParaTrabalho(TDAOFactory& prDAO) {
  // Read before the copy, which may move the current row. A number of 0 or less means there was no
  // current row, and then no position is put back.
  const int wRecNo = prDAO.GetRecNo();
  prDAO.CreateTemporaryTable(true);
  if (wRecNo > 0) prDAO.SetRecNo(wRecNo);
}

// The keys the query answers, each once.
void CarregaChaves(const std::string& prSQL, std::unordered_set<int>& prLista) {
  // Takes the first column of each row and skips nulls. A key that comes back several times, as
  // happens when a search joins the items, ends up in the set once.
  for (const auto& wLinha : TConexaoBanco::Atual().ConsultaSQL(prSQL))
    if (!wLinha.empty() && !wLinha[0].IsNull()) prLista.insert(static_cast<int>(wLinha[0].AsInt64()));
}

// The separator goes before each part but the first, so {"a", "b"} with " and " gives "a and b".
// One part comes back unchanged and an empty list gives an empty string.
std::string Junta(const std::vector<std::string>& prPartes, const std::string& prSeparador) {
  std::string w;
  for (size_t i = 0; i < prPartes.size(); ++i) w += (i ? prSeparador : "") + prPartes[i];
  return w;
}

// The carriers of the entries' transport complements take the participant's city.
void AtualizaCidadeTransportador(TDAOFactory& prLancamentos, TDAOFactory& P) {
  // The edit key is the code that the carrier rows are compared with. A participant without one
  // has no rows to find here, so nothing is touched.
  const Variant wEditChave = P.FieldByName("BDEDITCHAVE").AsVariant();
  if (wEditChave.IsNull()) return;
  // The complements are sought among the aggregates by class name. Those without rows, or without
  // the city column, are passed over.
  for (TDAOFactory* wGRF : prLancamentos.GetAggregates()) {
    if (!wGRF->ClassNameIs("TOKA_EMP_TMOVENTGRFMGR") || wGRF->RecordCount() == 0) continue;
    TField* wCidade = wGRF->FindField("BDCIDTERTRANS");
    if (!wCidade) continue;
    const int wRecNo = wGRF->GetRecNo();
    for (wGRF->First(); !wGRF->Eof(); wGRF->Next()) {
      // Rows of other carriers are left as they are; the continue still goes through Next(), so
      // the walk advances.
      if (!(wGRF->FieldByName("BDCODTERTRANS").AsVariant() == wEditChave)) continue;
      wGRF->Edit();
      wGRF->FieldByName("BDCIDTERTRANS").SetAsVariant(P.FieldByName("bdCIDADELayout").AsVariant());
      wGRF->Post();
    }
    // The walk ends past the last row, so the row that was current before it is selected again.
    if (wRecNo > 0) wGRF->SetRecNo(wRecNo);
  }
}

}  // namespace

// ---- lifecycle -------------------------------------------------------------------------------

TLancamentoPadraoMGR::~TLancamentoPadraoMGR() { LiberaProprios(); }

// Objects held by this one are destroyed here, while the fields that are just set to null are
// references whose objects are not deleted at this point. When adding a field, decide first which
// of the two groups it belongs to.
void TLancamentoPadraoMGR::LiberaProprios() {
  FListaRecNoExistentesEntrada.clear();
  FListaRecNoExistentesSaida.clear();
  FListaRecNoExistentesDemaisDocumentos.clear();
  FDadosEmpAtual.reset();
  FreeAndNil(FDAONotasExistentes);
  FreeAndNil(FDaoCidades);
  FreeAndNil(FDaoEmpresas);
  FreeAndNil(FImportacao_TreeView);
  FLogIntegracao.reset();
  FreeAndNil(FPargerMGR);
  FDAOConfLancRepetidos = nullptr;
  FOKA_EMP_TMOVSTATUS = nullptr;
  FOKA_EMP_TMOVSTATUSAut = nullptr;
  FOKA_EMP_TMOVDEDMGR = nullptr;
  FDAOTerceiros = nullptr;
  FTotalizadorCFOP.reset();
}

// Puts each field at its starting value. Raw pointers are set to null without freeing what they
// pointed to, so this belongs to an object that does not hold any yet; LiberaProprios is the one
// that frees.
bool TLancamentoPadraoMGR::Inicializa() {
  FZerarValoresNF = false;
  FFunRural = Currency();
  FRetINSS = Currency();
  FTotalizadorCFOP.reset();
  FDAOConfLancRepetidos = nullptr;
  FExisteLancamento = false;
  TLancamentoPadrao::Inicializa();
  FImportacao_TreeView = nullptr;
  FDAONotasExistentes = nullptr;
  FDAOTerceiros = nullptr;
  FDaoCidades = nullptr;
  FDaoEmpresas = nullptr;
  FQtdRegInconsDAOAtu = 0;
  FCODUFTer = 0;
  FCODUFEmp = 0;
  FANO = 0;
  FMES = 0;
  FDadosEmpAtual.reset();
  FLancBloqExistente = false;
  FDAOItem = nullptr;
  FDtLanc = TDateTime();
  FListaRecNoExistentesEntrada.clear();
  FListaRecNoExistentesSaida.clear();
  FListaRecNoExistentesDemaisDocumentos.clear();
  FOKA_EMP_TMOVSTATUS = nullptr;
  FOKA_EMP_TMOVSTATUSAut = nullptr;
  FOKA_EMP_TMOVDEDMGR = nullptr;
  FDESCONTONOTARateio = Currency();
  FOKA_BASE_TACOESINCONSMGR = nullptr;
  FVerificaLancExistente = false;
  FDataIniBloqueio = TDateTime();
  FDataFimBloqueio = TDateTime();
  FLogIntegracao.reset();
  FImportacaoPulvoKVT = false;
  FLancDuplicadoImp = false;
  FDAOTerceiroNatRend = nullptr;
  FPargerMGR = nullptr;
  // These three flags go together with the key sets emptied above: true means the search has not
  // run, and the next Find call fills its set. Clearing a set without raising its flag would make
  // every document look new.
  FFirstFindEntrada = true;
  FFirstFindSaida = true;
  FFirstFindDemaisDocumentos = true;
  // Permission is the starting state. The payroll queries further down take it away when a header
  // turns out to be linked to something already generated.
  FPodeAlterarHDWF_EMP_TNFCONT = true;
  FPodeAlterarHDWF_EMP_TNOTASFISCAIS = true;
  FPodeAlterarHDW_EMP_RNF = true;
  return true;
}

// Called when another component goes away. Each field that points to it is set to null, so that
// later null tests such as the one in GetBloqueio stay meaningful instead of finding a dangling
// pointer. A new component reference needs its own line here.
void TLancamentoPadraoMGR::Notification(TComponent* prComponent, TOperation prOperation) {
  TLancamentoPadrao::Notification(prComponent, prOperation);
  if (prOperation != opRemove) return;
  // Both sides are compared as TComponent*, because the address of the derived object may differ
  // from that of its component base.
  auto wLimpa = [prComponent](auto*& prRef) {
    if (prRef && static_cast<TComponent*>(prRef) == prComponent) prRef = nullptr;
  };
  if (FDAOConfLancRepetidos && static_cast<TComponent*>(FDAOConfLancRepetidos) == prComponent)
    FDAOConfLancRepetidos = nullptr;
  wLimpa(FOKA_EMP_TMOVSTATUS);
  wLimpa(FOKA_EMP_TMOVSTATUSAut);
  wLimpa(FOKA_BASE_TACOESINCONSMGR);
  wLimpa(FOKA_EMP_TMOVDEDMGR);
  wLimpa(FDAOTerceiroNatRend);
  wLimpa(FDAOTerceiros);
  wLimpa(FDAOItem);
  wLimpa(FDAONotasExistentes);
  wLimpa(FDaoCidades);
  wLimpa(FDaoEmpresas);
  wLimpa(FPargerMGR);
  wLimpa(FImportacao_TreeView);
  // After this GetBloqueio builds a new lock object at its next call.
  if (FBloqueio && static_cast<TComponent*>(FBloqueio) == prComponent) FBloqueio = nullptr;
}

// Asks the rules object to announce its destruction, which lets Notification clear the field. The
// rules object held before is not freed by this call; the field just stops pointing to it.
void TLancamentoPadraoMGR::SetDAOConfLancRepetidos(TConfLancRepetidosMGR* prValor) {
  if (prValor) prValor->FreeNotification(this);
  FDAOConfLancRepetidos = prValor;
}

void TLancamentoPadraoMGR::CriaDAOConfLancRepetidos() {
  TConfLancRepetidosMGR* w = TConfLancRepetidosMGR::CreateMgr(this, false);
  SetDAOConfLancRepetidos(w);
  w->CarregaAoLer();
}

// Takes ownership of the list and, through SetOwnsObjects, makes the list own the objects in it.
// The caller must not delete it afterwards.
void TLancamentoPadraoMGR::SetTotalizadorCFOP(TStringList* prValor) {
  // Needed for correctness: reset() with the pointer already held would delete the list and keep
  // its address.
  if (FTotalizadorCFOP.get() == prValor) return;
  FTotalizadorCFOP.reset(prValor);
  if (FTotalizadorCFOP) FTotalizadorCFOP->SetOwnsObjects(true);
}

// The object passed in is freed by this one later, at the next replacement or in LiberaProprios.
void TLancamentoPadraoMGR::SetDAONotasExistentesMgr(TLancamentoPadraoMGR* prDao) {
  // Without this test, setting the same object again would free it and then store the freed
  // pointer.
  if (FDAONotasExistentes == prDao) return;
  FreeAndNil(FDAONotasExistentes);
  FDAONotasExistentes = prDao;
  if (prDao) prDao->FreeNotification(this);
}

// Created at the first use and then kept, so the locks loaded at the start of a run are the ones
// the later checks consult. It works on the connection of this object.
TBloqueioLancamento_KVT* TLancamentoPadraoMGR::GetBloqueio() {
  if (!FBloqueio) {
    FBloqueio = new TBloqueioLancamento_KVT(this);
    FBloqueio->SetConexao(&Conexao());
  }
  return FBloqueio;
}

// Keeps the text of the last query opened, which the two totals methods wrap as a derived table.
// Commands run with eaExecute are left out, otherwise a delete would replace the text of the list.
// The text is stored after the base call, so a query that throws leaves the former one in place.
void TLancamentoPadraoMGR::CommandText(const std::string& prSQL, TExecuteAs prExecuteAs, int prFlag) {
  TLancamentoPadrao::CommandText(prSQL, prExecuteAs, prFlag);
  if (prExecuteAs != eaExecute) FSQLCommandText = prSQL;
}

// ---- virtual operations of the base ----------------------------------------------------------

void TLancamentoPadraoMGR::GetInconsistenciaRegistroItem(TInconsistencias_KVT*) {}
// Does nothing here, but the end of a checking run calls it, so a descendant's version takes
// effect there.
void TLancamentoPadraoMGR::pAlterarCsts() {}
bool TLancamentoPadraoMGR::getNotaCancelada() { return false; }
bool TLancamentoPadraoMGR::GetLanProAutomatico() { return false; }
// Must name the same date as GetCampoData below: this gives the value, the other the column it
// comes from. A descendant that changes one has to change the other.
TDateTime TLancamentoPadraoMGR::GetData() { return GetDATAEMISSAO(); }
std::string TLancamentoPadraoMGR::GetCampoData() { return "BDDATAEMISSAO"; }
std::string TLancamentoPadraoMGR::fGetSQLInconsistencias(int, int, TComponent*) { return std::string(); }
void TLancamentoPadraoMGR::SetDAOTerceirosExistentes() {}

// Refuses with an exception that names the class, unlike the other totals below, which answer an
// empty text.
std::string TLancamentoPadraoMGR::GetConsultaTotalLanNatureza(const TTextoSQL&, int, int, const std::string&) {
  throw Exception("Consulta de totais por natureza não disponível para " + std::string(ClassName()) + ".");
}
// There is no query at this level, so the text is empty and callers must be ready for that. The
// reference of this object is still moved to the workstation's month as a side effect, here and in
// the four methods after it.
std::string TLancamentoPadraoMGR::GetConsultaTotalLanEstado(const TTextoSQL&, int, int, const std::string&) {
  SetCompentencia(ReferenciaAtual());
  return std::string();
}
std::string TLancamentoPadraoMGR::GetConsultaTotalLanTerceiro(const TTextoSQL&, int, int, const std::string&) {
  SetCompentencia(ReferenciaAtual());
  return std::string();
}
std::string TLancamentoPadraoMGR::GetConsultaTotalLanProdutosNCM(const TTextoSQL&, int, int, const std::string&) {
  SetCompentencia(ReferenciaAtual());
  return std::string();
}
std::string TLancamentoPadraoMGR::GetConsultaTotalTipoDocumento(const TTextoSQL&, int, int, const std::string&) {
  SetCompentencia(ReferenciaAtual());
  return std::string();
}
std::string TLancamentoPadraoMGR::GetConsultaTotalTipoOperacao(const TTextoSQL&, int, int, const std::string&) {
  SetCompentencia(ReferenciaAtual());
  return std::string();
}

// ---- cities and companies of a run ------------------------------------------------------------

void TLancamentoPadraoMGR::SetDAONotasExistentes(const Variant& prEmpresa, const std::string& /*prFiltro*/) {
  // Frees the stored-notes object and loads the city and company lookups that the header check
  // uses to find the company's state. No notes are loaded here.
  FreeAndNil(FDAONotasExistentes);
  FreeAndNil(FDaoCidades);
  FDaoCidades = TSQLMGR::CreateMgr(this);
  FDaoCidades->SetConexao(&Conexao());
  // The outer joins keep a city that has no state row or no ISS link; with inner joins its search
  // would fail and the company's state would have to come from elsewhere.
  FDaoCidades->CommandText(
      "select c.*, u.*, iss.BDREFVINCISS,iss.BDCODTIPOISS, iss.bdcodtipoissexp  from TCIDADE c "
      " left outer join TUF u on u.bdcoduf = c.bdcoduf"
      " left outer join OKA_BASE_TVINCULOISS iss on (iss.bdcodcid = c.bdcodcid) ");
  FreeAndNil(FDaoEmpresas);
  FDaoEmpresas = TSQLMGR::CreateMgr(this);
  FDaoEmpresas->SetConexao(&Conexao());
  // A null company, a text that is not a number and a negative code all end as 0, so a bad
  // parameter does not stop the run.
  int wEmpresa = 0;
  if (!prEmpresa.IsNull()) {
    try {
      wEmpresa = static_cast<int>(prEmpresa.AsInt64());
    } catch (const EConvertError&) {
      wEmpresa = 0;
    }
  }
  if (wEmpresa < 0) wEmpresa = 0;
  // Service headers pass NULL as the last argument and the others pass 0. For company 7 an entry
  // asks for (reference,7,0) and a service for (reference,7,NULL).
  const bool wServico = ClassNameIs("TLancamentoServicoMGR");
  FDaoEmpresas->CommandText("Select * from SP_CONSULTAEMPRESAS_SIS(" + std::to_string(ReferenciaAtual()) + "," +
                            std::to_string(wEmpresa) + (wServico ? ",NULL)" : ",0)"));
}

// ---- existing-document searches ---------------------------------------------------------------

// Each staged header is looked for among the stored documents by a subquery, so the engine reads
// the stored notes of each staged one, by the number's index where the number is compared: the
// stored number equal to the staged one, or empty where the staged one is empty or "0" (the
// comparison with an empty number taken as 0 follows and decides, as do the other parts). The date
// then goes outside its index, which a new database (without index statistics) would take to read
// the whole day. A join of the two tables let the engine read the stored ones by company alone.
namespace uLancamentoPadraoMGR_ {
const char* const cNumeroPeloIndice =
    "(MOV.BDNUMDOCINI = coalesce(TMP.BDNUMDOCINI, '0') or (MOV.BDNUMDOCINI is null and "
    "coalesce(TMP.BDNUMDOCINI, '0') = '0'))";
}  // namespace uLancamentoPadraoMGR_

// Builds the query that answers the keys of staged headers with an equal stored one. It has two
// forms: with all the listed rules on, headers are compared by a fixed set of columns; otherwise
// each rule adds its own condition and the staged items take part.
std::string TLancamentoPadraoMGR::SQLNotasExistentes(bool prEntrada, TConfLancRepetidosMGR& R) {
  using uLancamentoPadraoMGR_::cNumeroPeloIndice;
  const std::string wTabela = prEntrada ? "OKA_EMP_TMOVENT" : "OKA_EMP_TMOVSAI";
  const std::string wData = prEntrada ? "BDDATAENTRADAENT" : "BDDATAEMISSAO";
  // FindEntrada and FindSaida repeat this same test to decide whether the items' work table must
  // be filled. The copies must stay equal, or the second form would join a table with leftover
  // items.
  const bool wBuscaNormal = prEntrada ? R.GetNATOPENT() && R.GetESPECIEENT() && R.GetSERIEENT() && R.GetFORENT() &&
                                            R.GetDATAENT() && R.GetCHAVENFENT()
                                      : R.GetNATOPSAI() && R.GetESPECIESAI() && R.GetSERIESAI() &&
                                            R.GetDATAEMISAI() && R.GetCHAVENFSAI();
  // The company is compared in both forms, whatever the rules say, so the same number in two
  // companies is not a match.
  std::vector<std::string> wCondicoes{"(MOV.BDCODEMP = TMP.BDCODEMP)"};
  if (wBuscaNormal) {
    wCondicoes.push_back(cNumeroPeloIndice);
    wCondicoes.push_back("(coalesce(TMP.BDMODELO, 0) = coalesce(MOV.BDMODELO, 0))");
    wCondicoes.push_back("(coalesce(TMP.BDNUMDOCINI, 0) = coalesce(MOV.BDNUMDOCINI, 0))");
    if (!prEntrada) wCondicoes.push_back("(coalesce(TMP.BDNUMDOCFIM, 0) = coalesce(MOV.BDNUMDOCFIM, 0))");
    wCondicoes.push_back("(coalesce(upper(TMP.BDESPECIE), '') = coalesce(upper(MOV.BDESPECIE), ''))");
    wCondicoes.push_back("(coalesce(upper(TMP.BDSERIE), '') = coalesce(upper(MOV.BDSERIE), ''))");
    wCondicoes.push_back("(coalesce(TMP.BDSUBSERIE, '') = coalesce(MOV.BDSUBSERIE, ''))");
    // Entries are told apart by participant and exits by the SAT equipment code. A null counts as
    // 0 on both sides, so two headers without the code agree on this point.
    wCondicoes.push_back(prEntrada ? "(coalesce(TMP.BDCODTER, 0) = coalesce(MOV.BDCODTER, 0))"
                                   : "(coalesce(TMP.BDCODEQUIPSAT, 0) = coalesce(MOV.BDCODEQUIPSAT, 0))");
    wCondicoes.push_back("(MOV." + wData + " + 0 = TMP." + wData + ")");
    wCondicoes.push_back("(coalesce(upper(TMP.BDCHAVENFE), '') = coalesce(upper(MOV.BDCHAVENFE), ''))");
    return "select TMP.BDCHAVE from TMP_" + wTabela + " TMP where exists (select 1 from " + wTabela +
           " MOV where " + Junta(wCondicoes, " and ") + ")";
  }
  // Remembered because it also decides how the date is written further down.
  const bool wNumero = prEntrada ? R.GetNRNOTAENT() : R.GetNRNOTASAI();
  if (prEntrada) {
    // Plain equality, unlike the exits below: in SQL a null equals nothing, so an entry without a
    // number matches no stored one while this rule is on. The model rule of the entries works the
    // same way.
    if (wNumero) wCondicoes.push_back("(MOV.BDNUMDOCINI = TMP.BDNUMDOCINI)");
    if (R.GetMODELOENT()) wCondicoes.push_back("(TMP.BDMODELO = MOV.BDMODELO)");
  } else {
    if (R.GetMODELOSAI()) wCondicoes.push_back("(coalesce(TMP.BDMODELO, 0) = coalesce(MOV.BDMODELO, 0))");
    if (wNumero) {
      // For exits both conditions are needed: the first narrows the stored rows through the index
      // and the second decides, with an empty number equal to 0.
      wCondicoes.push_back(cNumeroPeloIndice);
      wCondicoes.push_back("(coalesce(TMP.BDNUMDOCINI, 0) = coalesce(MOV.BDNUMDOCINI, 0))");
    }
  }
  if (prEntrada ? R.GetESPECIEENT() : R.GetESPECIESAI())
    wCondicoes.push_back("(coalesce(upper(TMP.BDESPECIE), '') = coalesce(upper(MOV.BDESPECIE), ''))");
  if (prEntrada ? R.GetSERIEENT() : R.GetSERIESAI())
    wCondicoes.push_back("(coalesce(upper(TMP.BDSERIE), '') = coalesce(upper(MOV.BDSERIE), ''))");
  if (prEntrada && R.GetFORENT()) wCondicoes.push_back("(coalesce(TMP.BDCODTER, 0) = coalesce(MOV.BDCODTER, 0))");
  // The "+ 0" takes the date out of its index and is added just when the number is compared.
  // Without the number the date may be the most selective column left, so its index stays usable.
  if (prEntrada ? R.GetDATAENT() : R.GetDATAEMISAI())
    wCondicoes.push_back("(MOV." + wData + (wNumero ? " + 0" : "") + " = TMP." + wData + ")");
  if (prEntrada ? R.GetCHAVENFENT() : R.GetCHAVENFSAI())
    wCondicoes.push_back("(coalesce(upper(TMP.BDCHAVENFE), '') = coalesce(upper(MOV.BDCHAVENFE), ''))");
  // A staged header is compared only when it has items; with the nature rule, a stored item of the
  // nature of one of them.
  const std::string wItens = wTabela + "ITENS";
  // TMPITENS is the staged item of the outer query, so a header qualifies as soon as one of its
  // items shares its nature with an item of the stored document. Two notes with natures {A, B} and
  // {B, C} agree through B.
  if (prEntrada ? R.GetNATOPENT() : R.GetNATOPSAI())
    wCondicoes.push_back("exists (select 1 from " + wItens + " ITENS where ITENS.BDCODEMP = MOV.BDCODEMP and "
                         "ITENS.BDCHAVE = MOV.BDCHAVE and ITENS.BDCODNAT = TMPITENS.BDCODNAT)");
  // The join gives one row per staged item, so a header with three items can come back three
  // times; CarregaChaves reduces them to one key. A header without staged items is not returned at
  // all.
  return "select TMP.BDCHAVE from TMP_" + wTabela + " TMP inner join TMP_" + wItens +
         " TMPITENS on (TMPITENS.BDCODEMP = TMP.BDCODEMP and TMPITENS.BDCHAVE = TMP.BDCHAVE) where exists (select 1 "
         "from " + wTabela + " MOV where " + Junta(wCondicoes, " and ") + ")";
}

// Tells whether the staged entry prChave already exists. The first call searches for all staged
// entries in one query and the later ones look the key up in memory. Entries added after the first
// call are not seen until Inicializa raises the flag again. prDaoLancamento must not be null.
bool TLancamentoPadraoMGR::FindEntrada(TLancamentoPadraoMGR* prDaoLancamento, TDAOFactory* prDAOItem, int prChave) {
  TLancamentoPadraoMGR& H = *prDaoLancamento;
  H.AddLogProcesso(std::string("FFirstFindEntrada:") + (FFirstFindEntrada ? "True" : "False"));
  if (FFirstFindEntrada) {
    FFirstFindEntrada = false;
    H.AddLogProcesso("prDaoLancamento.RecordCount:" + std::to_string(H.RecordCount()));
    // The query reads the headers from the work table, so the copy has to come before it.
    CopiaLinhasParaTrabalho(H);

    // The rules come from the header object passed in, while the flag and the key set belong to
    // this object. Without rules there is nothing to compare by, hence the exception.
    TConfLancRepetidosMGR* R = H.GetDAOConfLancRepetidos();
    if (!R) throw Exception("Regras de lançamentos repetidos não informadas para a busca de notas existentes.");
    R->CarregaConfiguracao();

    const bool wBuscaNormal = R->GetNATOPENT() && R->GetESPECIEENT() && R->GetSERIEENT() && R->GetFORENT() &&
                              R->GetDATAENT() && R->GetCHAVENFENT();
    H.AddLogProcesso(std::string("wBuscaNormal:") + (wBuscaNormal ? "True" : "False"));
    // The form with all rules on does not read items, so the cost of copying them is spared.
    if (!wBuscaNormal) {
      if (prDAOItem) {
        H.AddLogProcesso("prDAOItem.RecordCount:" + std::to_string(prDAOItem->RecordCount()));
        CopiaLinhasParaTrabalho(*prDAOItem);
      } else {
        // With no items passed in, rows left by an earlier search would still join with the
        // headers. Emptying the table makes such a search find nothing instead.
        TConexaoBanco::Atual().ExecSQL("DELETE FROM TMP_OKA_EMP_TMOVENTITENS");
      }
    }
    CarregaChaves(SQLNotasExistentes(true, *R), FListaRecNoExistentesEntrada);
  }
  H.AddLogProcesso("FListaRecNoExistentesEntrada.Count:" + std::to_string(FListaRecNoExistentesEntrada.size()));
  const bool wExiste = FListaRecNoExistentesEntrada.count(prChave) > 0;
  H.AddLogProcesso(std::string("Nota duplicata: ") + (wExiste ? "True" : "False"));
  return wExiste;
}

// Follows the same path as FindEntrada with its own flag and key set, so the two searches can run
// in one import without disturbing each other. The participant rule has no part in exits.
bool TLancamentoPadraoMGR::FindSaida(TLancamentoPadraoMGR* prDaoLancamento, TDAOFactory* prDAOItem, int prChave) {
  TLancamentoPadraoMGR& H = *prDaoLancamento;
  H.AddLogProcesso(std::string("FFirstFindSaida:") + (FFirstFindSaida ? "True" : "False"));
  if (FFirstFindSaida) {
    FFirstFindSaida = false;
    H.AddLogProcesso("prDaoLancamento.RecordCount:" + std::to_string(H.RecordCount()));
    CopiaLinhasParaTrabalho(H);

    TConfLancRepetidosMGR* R = H.GetDAOConfLancRepetidos();
    if (!R) throw Exception("Regras de lançamentos repetidos não informadas para a busca de notas existentes.");
    R->CarregaConfiguracao();

    const bool wBuscaNormal =
        R->GetNATOPSAI() && R->GetESPECIESAI() && R->GetSERIESAI() && R->GetDATAEMISAI() && R->GetCHAVENFSAI();
    H.AddLogProcesso(std::string("wBuscaNormal:") + (wBuscaNormal ? "True" : "False"));
    if (!wBuscaNormal) {
      if (prDAOItem) {
        H.AddLogProcesso("prDAOItem.RecordCount:" + std::to_string(prDAOItem->RecordCount()));
        CopiaLinhasParaTrabalho(*prDAOItem);
      } else {
        // The exits' item table is emptied for the same reason as in the entries: leftover items
        // would take part in the join.
        TConexaoBanco::Atual().ExecSQL("DELETE FROM TMP_OKA_EMP_TMOVSAIITENS");
      }
    }
    CarregaChaves(SQLNotasExistentes(false, *R), FListaRecNoExistentesSaida);
  }
  H.AddLogProcesso("FListaRecNoExistentesSaida.Count:" + std::to_string(FListaRecNoExistentesSaida.size()));
  const bool wExiste = FListaRecNoExistentesSaida.count(prChave) > 0;
  H.AddLogProcesso(std::string("Nota duplicata: ") + (wExiste ? "True" : "False"));
  return wExiste;
}

// As the notes' search: each staged document reads the stored ones by the number's index (the stored
// number equal to the staged one, or empty where the staged one is empty or "0"), and the comparison
// of before, with an empty number taken as 0, decides.
std::string TLancamentoPadraoMGR::SQLDemaisDocumentosExistentes() {
  // Fixed comparison, without the configurable rules of the notes. The operation date is compared
  // by plain equality, so a document without a date matches nothing, whereas a missing participant
  // or tax situation code counts as 0 and matches another missing one.
  return "select TMP.bdCHAVE from TMP_OKA_EMP_TMOVDEMAISDOC_F100 TMP where exists (select 1 from "
         "OKA_EMP_TMOVDEMAISDOC_F100 MOV where MOV.BDCODEMP = TMP.BDCODEMP "
         "and (MOV.BDNUMDOC = coalesce(TMP.BDNUMDOC, '0') or (MOV.BDNUMDOC is null and "
         "coalesce(TMP.BDNUMDOC, '0') = '0')) "
         "and TMP.BDDT_OPER = MOV.BDDT_OPER "
         "and COALESCE(TMP.BDNUMDOC, 0) = COALESCE(MOV.BDNUMDOC, 0) "
         "and COALESCE(TMP.BDCODTER, 0) = COALESCE(MOV.BDCODTER, 0) "
         "and COALESCE(TMP.BDCODCSTPIS, 0) = COALESCE(MOV.BDCODCSTPIS, 0) "
         "and COALESCE(TMP.BDCODCSTCOF, 0) = COALESCE(MOV.BDCODCSTCOF, 0))";
}

// Needs neither rules nor items, so the first call just copies the rows and runs the query. The
// set then answers every key, including the one asked first.
bool TLancamentoPadraoMGR::FindDemaisDocumentos(TLancamentoPadraoMGR* prDaoLancamento, int prChave) {
  if (FFirstFindDemaisDocumentos) {
    FFirstFindDemaisDocumentos = false;
    CopiaLinhasParaTrabalho(*prDaoLancamento);
    CarregaChaves(SQLDemaisDocumentosExistentes(), FListaRecNoExistentesDemaisDocumentos);
  }
  return FListaRecNoExistentesDemaisDocumentos.count(prChave) > 0;
}

// ---- SPED document key ------------------------------------------------------------------------

std::string TLancamentoPadraoMGR::GetChaveSped() {
  // The key ties a message to a document of a SPED file, so outside such a file, and for classes
  // other than entries and exits, it stays empty.
  if (!FIsSpedFile) return std::string();
  std::string wPrefixo;
  if (ClassNameIs("TLancamentoEntradaMGR"))
    wPrefixo = "ENT";
  else if (ClassNameIs("TLancamentoSaidaMGR"))
    wPrefixo = "SAI";
  else
    return std::string();
  const std::string wChaveNFE = GetCHAVENFE();
  // The electronic key identifies the document by itself and wins when present. The composed key
  // below is for documents without one.
  if (!wChaveNFE.empty()) return "DFE=" + TChaveNFE::SemSinais(wChaveNFE);
  TField* wModelo = FindField("BDMODELO");
  const std::string wTextoModelo = wModelo && !wModelo->IsNull() ? wModelo->AsString() : std::string();
  const TDateTime wEmissao = GetDATAEMISSAO();
  // An entry of model 55, series 1 and number 123 gives "NOTA=#ENT#55#1#123#" followed by the
  // issue date as ddmmyyyy and "#". A missing part leaves its place empty between two signs, so
  // the positions do not shift.
  return "NOTA=#" + wPrefixo + "#" + wTextoModelo + "#" + GetSerie() + "#" + GetNUMDOCINI().AsStringDef() + "#" +
         (wEmissao.IsEmpty() ? std::string() : FormatDateTime("ddmmyyyy", wEmissao)) + "#";
}

// ---- check of a header row --------------------------------------------------------------------

int TLancamentoPadraoMGR::UFDaEmpresa(TConexaoBanco& prConexao, int prEmp) {
  // The state of the company's city comes first and the one in the company's own row serves when
  // there is no city or it has no state. This is the same preference as in the lookups used by the
  // header check.
  TTextoSQL e("SELECT COALESCE(C.BDCODUF, E.BDCODUF) FROM TEMPRESAS E LEFT JOIN TCIDADE C ON C.BDCODCID = "
              "E.BDCODCID WHERE E.BDCODEMP = ");
  e << prEmp;
  return static_cast<int>(prConexao.ValorSQL(e.Texto()).AsInt64Def());
}

// Checks the current header. Besides adding messages it fills the states of the company and of the
// participant, so it has work to do even when prLista is null.
void TLancamentoPadraoMGR::GetInconsistenciaRegistroDAO(TInconsistencias_KVT* prLista) {
  TLancamentoPadrao::GetInconsistenciaRegistroDAO(prLista);
  // Taken after the base's checks and before those below, so the messages added from here on lie
  // beyond this count.
  if (prLista) FQtdRegInconsDAOAtu = prLista->Count();

  const std::string wChave = QuotedStr(std::to_string(GetCHAVE()));
  // Goes with the messages so that each one points to its row.
  const TListaPK wPK = GetObjListaPK();

  ChecaBloqueioPeriodo(prLista);

  // The company's state, which the natures of the lines are checked against. A run that did not load
  // the existing notes (an import whose own reader finds the notes stored before) has no company
  // and city lookups: the state is read from the registry, never left unknown.
  if (!FDaoEmpresas || !FDaoCidades) {
    FCODUFEmp = UFDaEmpresa(Conexao(), GetCODEMP());
  } else {
    // The search leaves the lookup on the company's row, from which the city and state fields are
    // then read.
    if (FDaoEmpresas->SearchKeyPos("bdCODEMP", {Variant(GetCODEMP())})) {
      TField* wCidade = FDaoEmpresas->FindField("BDCODCID");
      int wCodCid = wCidade ? wCidade->AsInteger() : 0;
      // A company registered without its city still has its state of registration.
      TField* wUF = FDaoEmpresas->FindField("BDCODUF");
      FCODUFEmp = FDaoCidades->SearchKey("BDCODCID", {Variant(wCodCid)}) ? FDaoCidades->FieldByName("BDCODUF").AsInteger()
                  : wUF                                                  ? wUF->AsInteger()
                                                                         : 0;
    } else {
      // A company absent from the lookup has state 0, which also replaces the value left by the
      // header checked before.
      FCODUFEmp = 0;
    }
  }

  // The order of the conditions matters: fParticipanteInconsistente also sets FCODUFTer, so it
  // must run even without a list. Testing prLista first would leave the state of the previous
  // participant in place.
  if (GetCODTER() > 0 && fParticipanteInconsistente(GetCODTER()) && prLista)
    prLista->Add_Atencao("Lançamento - chave " + wChave + ": participante não existente na base ou inconsistente!", false,
                         &wPK, ciNenhum, nullptr, GetChaveSped());

  // The F100 documents are exempt from this check; for the others a text made of blanks counts as
  // missing.
  if (!ClassNameIs("TOKA_EMP_TMOVDEMAISDOC_F100MGR") && Trim(GetESPECIE()).empty() && prLista)
    prLista->Add_Atencao("Lançamento - chave " + wChave + ": espécie não informado.", false, &wPK, ciNenhum, nullptr,
                         GetChaveSped());
}

// Asks for the lock of a single day, the header's own, by passing it as both start and end.
// Without a list the answer is given at once, with no message and no mark on the row.
bool TLancamentoPadraoMGR::ChecaBloqueioPeriodo(TInconsistencias_KVT* prLista) {
  FLancBloqExistente = GetBloqueio()->Execute(GetCODEMP(), GetProcessoBloqueioLanc(), FDtLanc, FDtLanc);
  if (!prLista) return FLancBloqExistente;
  if (FLancBloqExistente) {
    const TListaPK wPK = GetObjListaPK();
    prLista->Add_Atencao(MensagemBloqueioPeriodo(GetCHAVE()), false, &wPK);
  }
  RetemBloqueadoMemoria();
  return FLancBloqExistente;
}

// Keeps the BDINCONSISTENTE mark of an in-memory row in step with the lock. A locked header gets 1
// and its key is remembered; if a later check finds the period free, the mark goes back to null
// and the key is dropped. A mark set by someone else has no remembered key and is left alone.
void TLancamentoPadraoMGR::RetemBloqueadoMemoria() {
  // Applies to an import that keeps its rows in memory and has a current row. Staged sessions are
  // handled by RetemBloqueadosSessao instead.
  if (FTypePost != tpIntegracao || FHugeFileForTpIntegracao || GetRecNo() <= 0) return;
  TField* f = FindField("BDINCONSISTENTE");
  if (!f) return;
  // Company and key together identify the document, as the same key may occur in two companies.
  const std::pair<int, int> wDocumento{GetCODEMP(), GetCHAVE()};
  const bool wRetidoPeloBloqueio = FRetidosBloqueioMemoria.count(wDocumento) > 0;
  // Held for another reason: that reason stands, whatever the lock says.
  if (!wRetidoPeloBloqueio && !f->IsNull() && f->AsInteger() > 0) return;
  // Already held and still locked, or not held and free: the mark is right, and the row is spared
  // an edit.
  if (wRetidoPeloBloqueio == FLancBloqExistente) return;
  // A row that the caller is already editing is left open. Posting it here would end an edit whose
  // other values may not be filled in yet.
  const bool wEditando = GetState() == sdEditDAO || GetState() == sdInsertDAO;
  if (!wEditando) Edit();
  if (FLancBloqExistente) {
    f->SetAsInteger(1);
    FRetidosBloqueioMemoria.insert(wDocumento);
  } else {
    // The period was freed since the last check.
    f->SetAsVariant(Variant());
    FRetidosBloqueioMemoria.erase(wDocumento);
  }
  if (!wEditando) Post();
}

namespace uLancamentoPadraoMGR_ {

// Every day a DATE column holds (years 1 to 9999): a lock of any of them touches the range.
constexpr TDateTime cPrimeiroDia{-693593.0}, cUltimoDia{2958465.0};

// The companies of the rows of session prSessao in the session table prTabela (keyed by session,
// company and key), in order: one look along the key for each, from the code after the last one
// found, as a value (the engine bounds no index range by a subquery, and reads a "greater than" on
// the key's second column from that code on), instead of reading every row of the session.
std::vector<int> EmpresasDaSessao(TConexaoBanco& prCon, const std::string& prTabela, int prSessao) {
  // For staged rows of companies 3, 3 and 8 the first query answers 3, the second looks from 4 on
  // and answers 8, and the third looks from 9 on and finds nothing. That makes one query per
  // company plus a last one, however many rows each has.
  std::vector<int> w;
  // Stops at the largest int, because adding 1 to it for the next query would overflow.
  while (w.empty() || w.back() < std::numeric_limits<int>::max()) {
    TTextoSQL q("SELECT FIRST 1 BDCODEMP FROM ");
    q.Identificador(prTabela) << " WHERE BDSESSAO = " << prSessao;
    if (!w.empty()) q << " AND BDCODEMP >= " << w.back() + 1;
    q << " ORDER BY BDSESSAO, BDCODEMP";
    const Variant e = prCon.ValorSQL(q.Texto());
    if (e.IsNull()) break;
    w.push_back(e.AsInteger());
  }
  return w;
}

}  // namespace uLancamentoPadraoMGR_

// Rechecks all staged headers of the session against the locks, adding one message per locked
// header. prColunaData names the column that holds the day the lock is tested with, so it must
// exist in the session table.
void TLancamentoPadraoMGR::RetemBloqueadosSessao(TInconsistencias_KVT* prLista, const char* prColunaData) {
  if (!prLista || GetSessaoImp() <= 0) return;
  // The holds of an earlier check are lifted first, so a period freed since then releases its
  // headers and the ones still locked are simply held again below.
  LiberaBloqueadosSessao();
  // Declared outside the loop, so it stays alive through all the lock checks of this method.
  TBloqueioLancamento_KVT::TLote wLote(*GetBloqueio());
  // A company without a lock of the process on any day has no document to hold: only the staged
  // headers of the companies with one are read, each by its own day.
  for (const int wEmp : uLancamentoPadraoMGR_::EmpresasDaSessao(Conexao(), GetTableName(), GetSessaoImp())) {
    if (!GetBloqueio()->Execute(wEmp, GetProcessoBloqueioLanc(), uLancamentoPadraoMGR_::cPrimeiroDia,
                                uLancamentoPadraoMGR_::cUltimoDia))
      continue;
    TTextoSQL q("SELECT H.BDCODEMP, H.BDCHAVE, H.");
    q.Identificador(prColunaData) << " FROM ";
    q.Identificador(GetTableName()) << " H WHERE H.BDSESSAO = " << GetSessaoImp() << " AND H.BDCODEMP = " << wEmp
                                    << " ORDER BY H.BDSESSAO, H.BDCODEMP, H.BDCHAVE";
    for (const auto& l : Conexao().ConsultaSQL(q.Texto())) {
      // A header without a date is tested with an empty day instead of being skipped.
      const TDateTime wDia = l[2].IsNull() ? TDateTime() : l[2].AsDateTime();
      if (!GetBloqueio()->Execute(wEmp, GetProcessoBloqueioLanc(), wDia, wDia)) continue;
      const TListaPK wPK{{"BDCODEMP", l[0]}, {"BDCHAVE", l[1]}};
      // The message is given for each locked header, also for one held before for another reason;
      // whether the mark is ours to set is decided in the call below.
      prLista->Add_Atencao(MensagemBloqueioPeriodo(l[1].AsInteger()), false, &wPK);
      RetemBloqueadoSessao(wEmp, l[1].AsInteger());
    }
  }
}

// Undoes the marks set by RetemBloqueadoSessao, one header at a time. The condition on the value 1
// leaves a header alone if its mark has been changed to something else since.
void TLancamentoPadraoMGR::LiberaBloqueadosSessao() {
  for (const auto& [wEmp, wChave] : FRetidosBloqueioSessao) {
    TTextoSQL w("UPDATE ");
    w.Identificador(GetTableName()) << " SET BDINCONSISTENTE = NULL WHERE BDSESSAO = " << GetSessaoImp()
                                    << " AND BDCODEMP = " << wEmp << " AND BDCHAVE = " << wChave
                                    << " AND BDINCONSISTENTE = 1";
    Conexao().ExecSQL(w.Texto());
  }
  // Emptied once all marks are lifted, so a second call has nothing to undo.
  FRetidosBloqueioSessao.clear();
}

// Marks one staged header as held by the lock and remembers it, so that LiberaBloqueadosSessao can
// tell it from headers held for other reasons. Null and 0 both mean not held.
void TLancamentoPadraoMGR::RetemBloqueadoSessao(int prEmp, int prChave) {
  if (GetSessaoImp() <= 0) return;
  // A header held already for another reason keeps it (and is not lifted with the lock's).
  TTextoSQL c("SELECT COUNT(*) FROM ");
  c.Identificador(GetTableName()) << " WHERE BDSESSAO = " << GetSessaoImp() << " AND BDCODEMP = " << prEmp
                                  << " AND BDCHAVE = " << prChave << " AND COALESCE(BDINCONSISTENTE, 0) = 0";
  // Zero rows means that the header is not staged or is held already. In both cases it must stay
  // out of the set, or the next release would lift a hold that is not the lock's.
  if (Conexao().ValorSQL(c.Texto()).AsInt64Def() == 0) return;
  FRetidosBloqueioSessao.insert({prEmp, prChave});
  TTextoSQL w("UPDATE ");
  w.Identificador(GetTableName()) << " SET BDINCONSISTENTE = 1 WHERE BDSESSAO = " << GetSessaoImp()
                                  << " AND BDCODEMP = " << prEmp << " AND BDCHAVE = " << prChave
                                  << " AND COALESCE(BDINCONSISTENTE, 0) = 0";
  Conexao().ExecSQL(w.Texto());
}

// One text for the in-memory and the session check, so the user reads the same message in both
// kinds of import.
std::string TLancamentoPadraoMGR::MensagemBloqueioPeriodo(int prChave) {
  return GetDescricaoTreeViewImportacao() + " - chave " + QuotedStr(std::to_string(prChave)) + ": " + WP_NOMEUSUARIO() +
         ", você não tem permissão para gerar ou excluir nesse período, verifique os bloqueios de lançamentos e "
         "encerramentos de exercício.";
}

// Tells whether the messages added from position prDesde on should hold back the posting.
// Duplicate-record messages do not count. With prDesde 3 and five messages, those at 3 and 4 are
// examined: two duplicates answer false, and one of any other category answers true.
bool TLancamentoPadraoMGR::RetemContabilizacao(const TInconsistencias_KVT* prLista, int prDesde) {
  if (!prLista) return false;
  const auto& wItens = prLista->Itens();
  // The mark no longer fits the list, so it cannot be known what was added since. The answer is
  // the cautious one, to hold back.
  if (static_cast<int>(wItens.size()) < prDesde) return true;  // the list was emptied meanwhile
  // A negative start is read as 0, because the conversion to an unsigned index would otherwise
  // turn it into a huge number and skip every message.
  for (size_t n = static_cast<size_t>(std::max(prDesde, 0)); n < wItens.size(); ++n)
    if (wItens[n].FCategoria != ciRegistroDuplicado) return true;
  return false;
}

namespace uLancamentoPadraoMGR_ {

// A participant staged by the same run: a participants manager of the run (under the same root
// owner) holds its row in memory, not yet in the database nor in the session table. Valid when
// found (and, with a CNPJ given, of that CNPJ); its state from the row, else from its city. Every
// manager's position is kept.
bool ParticipanteDaExecucao(TComponent* prRaiz, int prCodTer, const std::string& prCNPJ, int& prCodUF) {
  // Walks the component tree from the root downwards and stops at the first participants manager
  // that knows the code. prCodUF is written when a match is found and stays untouched otherwise.
  if (!prRaiz) return false;
  if (auto* d = dynamic_cast<TDAOFactory*>(prRaiz); d && d->ClassNameIs("TTERCEIROMGR") && d->Active() &&
                                                    d->FindField("BDCODTER")) {
    // The manager belongs to the run and may be in the middle of its own work, so its current row
    // is put back after the search.
    const int wRecNo = d->GetRecNo();
    bool wAchou = false;
    // The rows of the code, through the column's index (the registry holds the office's participants).
    const int wColunaCodigo = d->FieldByName("BDCODTER").Index();
    const std::string wCodigo = std::to_string(prCodTer);
    // Each step jumps to the next row with this code instead of visiting all of them. The search
    // goes on after a rejected row, since another row of the same code may still qualify.
    for (d->First(); !wAchou && d->AvancaAteTexto(wColunaCodigo, wCodigo); d->Next()) {
      // A participant that is itself marked inconsistent does not make the header valid.
      if (TField* i = d->FindField("BDINCONSISTENTE"); i && !i->IsNull() && i->AsInteger() != 0) continue;
      TField* c = d->FindField("BDCGCTER");
      // Compared by digits alone, so "1.2/3" and "123" are the same. Without a CNPJ to compare,
      // the code is enough; with one, a row lacking the column is refused.
      if (!SoNumeros(prCNPJ).empty() && (!c || SoNumeros(c->AsString()) != SoNumeros(prCNPJ))) continue;
      wAchou = true;
      TField* u = d->FindField("BDCODUF");
      // 0 stands for unknown here and makes the next step try the participant's city.
      prCodUF = u && !u->IsNull() ? u->AsInteger() : 0;
      if (TField* cid = d->FindField("BDCODCID"); prCodUF <= 0 && cid && !cid->IsNull()) {
        TTextoSQL w("SELECT BDCODUF FROM TCIDADE WHERE BDCODCID = ");
        w << cid->AsInteger();
        prCodUF = static_cast<int>(TConexaoBanco::Atual().ValorSQL(w.Texto()).AsInt64Def());
      }
    }
    if (wRecNo > 0) d->SetRecNo(wRecNo);
    if (wAchou) return true;
  }
  // Not found at this level, so the components owned by this one are searched in the same way. The
  // position of each manager visited has been put back by then.
  for (int k = 0; k < prRaiz->ComponentCount(); ++k)
    if (ParticipanteDaExecucao(prRaiz->Components(k), prCodTer, prCNPJ, prCodUF)) return true;
  return false;
}

}  // namespace uLancamentoPadraoMGR_

// Finds a state without a participant code: first by the document in the registry, then by the
// state's abbreviation. Both answers are cached for the run, as the rows of an import tend to
// repeat the same participants.
int TLancamentoPadraoMGR::UFSemCodigoDeParticipante(const std::string& prDocumento, const std::string& prSigla) {
  if (!Trim(prDocumento).empty()) {
    // -1 records that the document was looked for and not found, which differs from 0, a
    // participant found without a state. Either value keeps the query from being repeated.
    auto [d, wNovo] = FUFPorDocumento.try_emplace(prDocumento, -1);
    if (wNovo) {
      const auto r = Conexao().ConsultaRepetida(
          "SELECT FIRST 1 COALESCE(T.BDCODUF, C.BDCODUF, 0) FROM TTERCEIRO T LEFT JOIN TCIDADE C ON C.BDCODCID = "
          "T.BDCODCID WHERE T.BDCGCTER = ? ORDER BY T.BDCODTER",
          {Variant(prDocumento)});
      if (!r.empty()) d->second = static_cast<int>(r[0][0].AsInt64Def());
    }
    // A participant found in the registry decides, even when its state is 0. The abbreviation is
    // used when the document is empty or unknown.
    if (d->second >= 0) return d->second;
  }
  // Trimmed and put in capitals so that "sp " and "SP" share one cache entry and match the table's
  // spelling.
  const std::string wSigla = UpperCase(Trim(prSigla));
  if (wSigla.empty()) return 0;
  // An unknown abbreviation stays in the cache as 0 and is not asked for again in this run.
  auto [u, wNova] = FUFPorSigla.try_emplace(wSigla, 0);
  if (wNova) {
    const auto r = Conexao().ConsultaRepetida("SELECT BDCODUF FROM TUF WHERE BDSIGLAUF = ?", {Variant(wSigla)});
    if (!r.empty()) u->second = static_cast<int>(r[0][0].AsInt64Def());
  }
  return u->second;
}

// Takes both values from the current row. The document is used when the row has the code column
// and it is null; when there is a code, the abbreviation alone is passed on. Columns missing from
// the row count as empty.
int TLancamentoPadraoMGR::UFSemCodigoDeParticipante() {
  TField* c = FindField("BDCODTER");
  TField* d = FindField("BDCNPJ");
  TField* u = FindField("bdSIGLAUFTER");
  return UFSemCodigoDeParticipante(c && c->IsNull() && d && !d->IsNull() ? d->AsString() : std::string(),
                                   u && !u->IsNull() ? u->AsString() : std::string());
}

// True when the participant is not valid. It also fills FCODUFTer with the participant's state,
// and the header check relies on that, so a call cannot be dropped just because its answer is not
// needed.
bool TLancamentoPadraoMGR::fParticipanteInconsistente(int prCodTer) {
  auto wProxy = TDataSnapUtil::CriaMetodosClient<TKVTMetodosClient>(&Conexao());
  std::string wCNPJ;
  // The CNPJ takes part for NFC-e alone. In the other cases it stays empty and the participant is
  // judged by its code.
  if (FisNFCe)
    if (TField* f = FindField("BDCNPJ")) wCNPJ = f->AsString();
  // An import's header (an entry, a service of a conjugated note) may name a participant the run
  // registered: it is found in the run's participants before the database and the session table.
  TComponent* wRaiz = this;
  while (wRaiz->Owner()) wRaiz = wRaiz->Owner();
  // If this object is its own root there is no run around it, and the walk through the components
  // is skipped.
  if (FTypePost == tpIntegracao && wRaiz != this &&
      uLancamentoPadraoMGR_::ParticipanteDaExecucao(wRaiz, prCodTer, wCNPJ, FCODUFTer))
    return false;
  const std::string wResposta = wProxy->GetParticipanteIsValido(prCodTer, GetSessaoTable("TTERCEIROMGR"), wCNPJ);
  // The answer carries both validity and state; the reader returns the first and writes the second
  // into FCODUFTer.
  return !TKVTMetodosClient::LeParticipanteValido(wResposta, &FCODUFTer);
}

// ---- checking run -----------------------------------------------------------------------------

void TLancamentoPadraoMGR::GetInicioProcessoInconsistencia(TInconsistencias_KVT* prLista) {
  TLancamentoPadrao::GetInicioProcessoInconsistencia(prLista);
  // A new run reads the registry as it stands now.
  FUFPorDocumento.clear();
  FUFPorSigla.clear();
  TDateTime wIni, wFim;
  bool wFinal = false;
  // The period is worked out before the locks are loaded, because how much is read depends on the
  // owner of this object and on the dates it holds.
  GetIntervaloBloqueio(wIni, wFim, wFinal);
  int wEmpresa = FCodEmpresa;
  // With rows present, the company is that of the current row, or of the first one when no row is
  // selected yet. Without rows the company set for the run is used.
  if (RecordCount() > 0) {
    if (GetRecNo() == 0) First();
    wEmpresa = GetCODEMP();
  }
  GetBloqueio()->Load(wEmpresa, GetProcessoBloqueioLanc(), wIni, wFim, wFinal);
}

// Chooses the period whose locks are loaded, from the dates held here or from the importer that
// owns this object. The first matching branch decides, so their order is part of the rule.
void TLancamentoPadraoMGR::GetIntervaloBloqueio(TDateTime& prIni, TDateTime& prFim, bool& prFinal) {
  const bool wSemDatas = FDataIniBloqueio.IsEmpty() && FDataFimBloqueio.IsEmpty();
  TComponent* wDono = Owner();
  auto wDonoE = [wDono](std::string_view prClasse) { return wDono && wDono->InheritsFrom(prClasse); };
  // Null when there is no owner or when it has no period; the two helpers below then give empty
  // dates.
  const IPeriodoImportacao* wPeriodo = dynamic_cast<const IPeriodoImportacao*>(wDono);
  auto wIniDono = [wPeriodo]() { return wPeriodo ? wPeriodo->GetDataIniPeriodo() : TDateTime(); };
  auto wFimDono = [wPeriodo]() { return wPeriodo ? wPeriodo->GetDataFimPeriodo() : TDateTime(); };
  prFinal = false;
  // The start is the one held here and the end is the owner's. This branch stands before the one
  // without dates, so it also applies when both conditions are true.
  if (FIsPulvoKVT && wDonoE("TImportacao_Empresa_DataIniFim_MGR")) {
    prIni = FDataIniBloqueio;
    prFim = wFimDono();
  } else if (wSemDatas && wDonoE("TImportacao_Empresa_DataIniFim_MGR")) {
    prIni = wIniDono();
    prFim = wFimDono();
  } else if (FIsPulvoKVT && wDonoE("TXMLImportNFe")) {
    // With this owner and no dates held here, FIsPulvoKVT makes the difference: this branch leaves
    // prFinal false, while the next one sets it to true.
    prIni = FDataIniBloqueio;
    prFim = wFimDono();
  } else if (wSemDatas && wDonoE("TXMLImportNFe")) {
    prIni = wIniDono();
    prFim = wFimDono();
    prFinal = true;
  } else if (wSemDatas && wDonoE("TImportacaoMovEntSaiWebMGR")) {
    prIni = wIniDono();
    prFim = wFimDono();
    prFinal = true;
  } else if (FIsPulvoKVT && wDonoE("TXMLImportCTe")) {
    // Both ends stay empty and prFinal is true, whatever dates are held here.
    prIni = TDateTime();
    prFim = TDateTime();
    prFinal = true;
  } else {
    // Any other combination uses the dates held here, which may be empty too.
    prIni = FDataIniBloqueio;
    prFim = FDataFimBloqueio;
  }
}

void TLancamentoPadraoMGR::GetFimProcessoInconsistencia(TInconsistencias_KVT* prLista) {
  TLancamentoPadrao::GetFimProcessoInconsistencia(prLista);
  FUFPorDocumento.clear();
  FUFPorSigla.clear();
  // Left to imports and checks that keep their rows in memory; with a session or a huge file the
  // step is skipped.
  if (!FHugeFileForTpIntegracao && FSessao == 0) pAlterarCsts();
  // Writes what AddLogProcesso gathered during the run; without this the lines would stay in
  // memory.
  GravaLogProcesso("LancamentoPadrao");
}

// ---- company data -----------------------------------------------------------------------------

void TLancamentoPadraoMGR::GetDadosEmpresa(int prEmpresa, int prReferencia) {
  // Reference 0 stands for the workstation's current month.
  const int wReferencia = prReferencia == 0 ? ReferenciaAtual() : prReferencia;
  TSQLLocal wEmpresas;
  wEmpresas->SetConexao(&Conexao());
  wEmpresas->CommandText(
      "select bdperciss,bdaliqinss,bdretinss,bdvlrmininss, bdcodplanoonline, BDLANPROENT, BDLANPROSAI,"
      "BDLANBCICMSISEOUT from OKA_SP_LANCAMENTOS(" +
      std::to_string(wReferencia) + "," + std::to_string(prEmpresa) + ")");
  auto wDados = std::make_unique<TTipoDadosEmpAtual>();
  // A company without a row in the procedure still gets a data object, with the values its
  // constructor gave, so FDadosEmpAtual is not null after this call.
  if (!wEmpresas->Eof()) {
    wDados->SetPercentualISS(wEmpresas->FieldByName("bdperciss").AsFloat());
    wDados->SetAliqINSS(wEmpresas->FieldByName("bdaliqinss").AsCurrency());
    wDados->SetRetINSS(wEmpresas->FieldByName("bdretinss").AsBoolean());
    wDados->SetValorMinimoINSS(wEmpresas->FieldByName("bdvlrmininss").AsFloat());
    wDados->SetPlanoOnline(wEmpresas->FieldByName("bdcodplanoonline").AsInteger());
    wDados->SetLancProEnt(wEmpresas->FieldByName("BDLANPROENT").AsBoolean());
    wDados->SetLancProSai(wEmpresas->FieldByName("BDLANPROSAI").AsBoolean());
    wDados->SetICMSLancarEm(wEmpresas->FieldByName("BDLANBCICMSISEOUT").AsInteger());
  }
  wDados->SetTipoIntImp(std::make_unique<TTipoIntImp>());
  // Replaced as the last step: if the query or a field throws, the data loaded before stays in
  // place.
  FDadosEmpAtual = std::move(wDados);
}

// ---- participants' state in staged entries ----------------------------------------------------

void TLancamentoPadraoMGR::AtualizaUFTerceiroLancamentos(TDAOFactory* prDaoTerceiros,
                                                         const std::vector<TDAOFactory*>& prListaDAO,
                                                         const std::string& /*prUFAnterior*/, bool prTodosTerceiros) {
  // Copies the state, and the city where it is missing, from the participants to the staged
  // entries that use them. prTodosTerceiros chooses between all participants and just the current
  // one.
  if (!prDaoTerceiros) return;
  TDAOFactory& P = *prDaoTerceiros;
  // The state is overwritten, but the city is filled only when the entry has none (code 0), so a
  // city already chosen for the entry is kept.
  auto wAtualizaLancamento = [&P](TDAOFactory& L) {
    L.Edit();
    if (TField* wUF = L.FindField("BDSIGLAUFTER")) wUF->SetAsVariant(P.FieldByName("bdUFLayout").AsVariant());
    TField* wCid = L.FindField("BDCODCID");
    if (wCid && wCid->AsInteger() == 0 && L.FindField("BDNOMECID")) {
      wCid->SetAsVariant(P.FieldByName("bdCODCID").AsVariant());
      L.FieldByName("BDNOMECID").SetAsVariant(P.FieldByName("bdCIDADELayout").AsVariant());
    }
    L.Post();
  };
  for (TDAOFactory* wDAO : prListaDAO) {
    auto* L = dynamic_cast<TLancamentoPadraoMGR*>(wDAO);
    if (!L || L->RecordCount() == 0) continue;
    const int wRecNo = L->GetRecNo();
    // The search by participant changes the order of the rows, so the order in use is kept here
    // and put back at the end.
    const std::string wOrdem = L->GetIndexFieldNamesProperty();
    if (prTodosTerceiros) P.First();
    // For a single participant the condition is constantly true and the break at the end of the
    // body limits the loop to one pass.
    while (prTodosTerceiros ? !P.Eof() : true) {
      const Variant wEditChave = P.FieldByName("BDEDITCHAVE").AsVariant();
      const bool wPorEditChave = !wEditChave.IsNull();
      // An edited participant is sought by its edit key, and one that was not edited by its code.
      const Variant wCodigo = wPorEditChave ? wEditChave : P.FieldByName("BDCODTER").AsVariant();
      if (!wCodigo.IsNull() && L->SearchKey("BDCODTER", {wCodigo})) {
        // Walk the entries of that participant; the key order keeps them together.
        std::vector<int> wLinhas;
        while (!L->Eof() && L->FieldByName("BDCODTER").AsVariant() == wCodigo) {
          TField* wAlt = L->FindField("BDALTCODTER");
          const bool wAlterado = wAlt && !wAlt->IsNull() && wAlt->AsInteger() == 1;
          // Entries found by the edit key are taken if their participant was not changed by hand,
          // and those found by the code if it was. BDALTCODTER equal to 1 marks the change; null
          // or a missing column counts as unchanged.
          if (wPorEditChave ? !wAlterado : wAlterado) wLinhas.push_back(L->GetRecNo());
          L->Next();
        }
        // The row numbers were gathered first, so that editing and posting cannot disturb the walk
        // through the key.
        for (int wLinha : wLinhas) {
          L->SetRecNo(wLinha);
          wAtualizaLancamento(*L);
        }
      }
      if (!prTodosTerceiros) break;
      P.Next();
    }
    // The order comes back before the row number, because that number was read under this order.
    L->SetIndexFieldNamesProperty(wOrdem);
    if (wRecNo > 0) L->SetRecNo(wRecNo);
    if (L->ClassNameIs("TLancamentoEntradaMGR")) AtualizaCidadeTransportador(*L, P);
  }
}

// ---- event log and debugging log --------------------------------------------------------------

void TLancamentoPadraoMGR::InsertAcaoLogEvent(const std::string& prAcao) {
  // The code comes from the generator and the time from the server. The company is the one set for
  // the run, not that of the current row, and the action is quoted because it is free text.
  Conexao().ExecSQL(
      "INSERT INTO TLOGEVENTO (BDCODIGO, BDDATA, BDCODUSU, BDCODEMP, BDACAO) VALUES (NEXT VALUE FOR GEN_TLOGEVENTO, "
      "CURRENT_TIMESTAMP, " +
      std::to_string(WP_CODIGOUSUARIO()) + ", " + std::to_string(FCodEmpresa) + ", " + QuotedStr(prAcao) + ")");
}

// Looked up at each call, so the log can be switched on and off while the program runs. A failure
// to read the folder counts as off, since the error_code form of exists() does not throw.
bool TLancamentoPadraoMGR::LogAtivo() const {
  if (!FImportacaoPulvoKVT) return false;
  std::error_code wErro;
  return fs::exists(fs::path(TAmbiente::GetPastaPrograma()) / cMarcaLogDepuracao, wErro);
}

// Gathers the lines in memory; they reach the disk in GravaLogProcesso. The company is left blank
// when there are no rows to read it from.
void TLancamentoPadraoMGR::AddLogProcesso(const std::string& prMensagem) {
  if (!LogAtivo()) return;
  if (!FLogIntegracao) FLogIntegracao = std::make_unique<TStringList>();
  TField* wEmpresa = FindField("BDCODEMP");
  const std::string wTextoEmpresa = wEmpresa && RecordCount() > 0 ? wEmpresa->AsString() : std::string();
  FLogIntegracao->Add("(" + FormatDateTime("dd/mm/yyyy hh:nn:ss", Now()) + "). Empresa: " + wTextoEmpresa + " - " +
                      prMensagem);
}

void TLancamentoPadraoMGR::GravaLogProcesso(const std::string& prNome) {
  // If the marker file was removed during the run nothing is written, and the lines gathered so
  // far stay in memory.
  if (!FLogIntegracao || FLogIntegracao->Count() == 0 || !LogAtivo()) return;
  const fs::path wPasta = TAmbiente::GetPastaPrograma();
  const std::string wArquivo = (wPasta / (prNome + ".txt")).string();
  TStringList wLog;
  std::error_code wErro;
  if (fs::exists(wArquivo, wErro)) wLog.LoadFromFile(wArquivo, teAuto);
  // The whole file moves to the "temp" folder under a name with the day. If that day's archive
  // exists, its lines go after the ones just moved, so the most recent block stands first.
  if (wLog.Count() > cLinhasMaximasLog) {
    const fs::path wPastaArquivo = wPasta / "temp";
    fs::create_directories(wPastaArquivo, wErro);
    const std::string wMorto = (wPastaArquivo / (prNome + "_" + FormatDateTime("yyyymmdd", Date()) + ".txt")).string();
    TStringList wArquivado;
    wArquivado.AddStrings(wLog);
    if (fs::exists(wMorto, wErro)) {
      TStringList wAnterior;
      wAnterior.LoadFromFile(wMorto, teAuto);
      wArquivado.AddStrings(wAnterior);
    }
    wArquivado.SaveToFile(wMorto, teUTF8);
    // The file starts again with just the batch added below; without this the archived lines would
    // be written twice.
    wLog.Clear();
  }
  wLog.AddStrings(*FLogIntegracao);
  wLog.Add(cSeparadorLog);
  wLog.SaveToFile(wArquivo, teUTF8);
  // Emptied after saving, so the next flush of the same object does not repeat these lines.
  FLogIntegracao->Clear();
}

int TLancamentoPadraoMGR::GetCodigoTerceiroBaseOuImportacao() { return GetCODTER(); }

// ---- discount account -------------------------------------------------------------------------

bool TLancamentoPadraoMGR::ExisteContaDesconto(TDAOFactory* prDadosEmpresa, TLancamentoPadraoMGR* prDaoLancamento,
                                               int prTipoLanc, TTipoIntegracaoDesconto prTipoDesconto,
                                               int prReferencia, const std::string& prNatureza, int prCondPgto) {
  // Tells whether the company's chart has a discount account set up for this kind of document. The
  // formula code identifies the configuration and the table decides which side, credit or debit,
  // must be filled in.
  if (!prDaoLancamento) return false;
  const std::string wTabela = UpperCase(prDaoLancamento->GetTableNamePhysicist());
  std::string wCodigo;
  if (prTipoDesconto == tiNotaCFOPDesc) {
    // The nature goes into LIKE patterns: only its digits are taken.
    const std::string wNat = SoNumeros(prNatureza);
    auto wPadrao = [](const std::string& prCodigo) { return "CT.BDFORMULA LIKE (" + QuotedStr("NAT%DESC(" + prCodigo + ")") + ")"; };
    // Four patterns, from the exact nature to its broadest group. For 5102003 they look for
    // DESC(5102003), DESC(5102000), DESC(5100000) and DESC(5000000), so an account set up for a
    // group serves all its natures.
    wCodigo = "(" + wPadrao(wNat) + " or " + wPadrao(Copy(wNat, 1, 4) + "000") + " or " +
              wPadrao(Copy(wNat, 1, 3) + "0000") + " or " + wPadrao(Copy(wNat, 1, 1) + "000000") + ")";
    const char* wCond = prCondPgto == 0 ? "V" : prCondPgto == 1 ? "P" : prCondPgto == 2 ? "O" : nullptr;
    // A known payment condition puts its letter in place of each "%", so condition 0 looks for
    // NATVDESC(...) exactly. For other values the "%" stays as a wildcard and any condition
    // matches.
    if (wCond) wCodigo = StringReplace(wCodigo, "%", wCond, {rfReplaceAll});
  } else {
    if (wTabela == "OKA_EMP_TMOVENT")
      wCodigo = "ENTDESC";
    else if (wTabela == "OKA_EMP_TMOVSAI")
      wCodigo = "SAIDESC";
    else if (wTabela == "OKA_EMP_TMOVSER")
      wCodigo = prTipoLanc != 0 ? "SERRECDESC" : "SEREMIDESC";
  }
  // A table outside the three known ones leaves the code empty, and there is no account to look
  // for.
  if (wCodigo.empty() || !prDadosEmpresa) return false;

  TSQLLocal wSQL;
  wSQL->SetConexao(&Conexao());
  wSQL->SetCompentencia(prReferencia);
  std::string wTexto = "SELECT CT.* FROM VW_TCONF_CONTAS_REF CT WHERE BDATIVA = 'TRUE' "
                       "  AND CT.BDCODPLANOONLINE = " +
                       std::to_string(prDadosEmpresa->FieldByName("BDCODPLANOONLINE").AsInteger()) +
                       "  AND CT.BDCODVER IS NULL "
                       "  AND CT.BDCHAVEVINC IS NULL  ";
  wTexto += prTipoDesconto == tiNotaCFOPDesc ? "  AND " + wCodigo : "  AND CT.BDFORMULA LIKE " + QuotedStr(wCodigo);
  wSQL->CommandText(wTexto);
  std::string wConta;
  // Entries look at the credit account and exits at the debit one. Services follow prTipoLanc:
  // nonzero works like an entry and 0 like an exit.
  if (wTabela == "OKA_EMP_TMOVENT")
    wConta = "BDCONTACREDPROV";
  else if (wTabela == "OKA_EMP_TMOVSAI")
    wConta = "BDCONTADEBPROV";
  else if (wTabela == "OKA_EMP_TMOVSER")
    wConta = prTipoLanc != 0 ? "BDCONTACREDPROV" : "BDCONTADEBPROV";
  else
    return false;
  // One row with the account filled in is enough; rows where it is 0 do not count.
  for (wSQL->First(); !wSQL->Eof(); wSQL->Next())
    if (wSQL->FieldByName(wConta).AsLargeInt() != 0) return true;
  return false;
}

// ---- payroll postings -------------------------------------------------------------------------

bool TLancamentoPadraoMGR::GetPodeLancarFolhaHDWF_EMP_TNFCONT() {
  // Header kinds other than these three have no link table to the payroll here and are free to go
  // on.
  std::string wPrefixo;
  if (ClassNameIs("TLancamentoEntradaMGR"))
    wPrefixo = "ENT";
  else if (ClassNameIs("TLancamentoSaidaMGR"))
    wPrefixo = "SAI";
  else if (ClassNameIs("TLancamentoServicoMGR"))
    wPrefixo = "SER";
  else
    return true;
  TSQLLocal wSQL;
  wSQL->SetConexao(&Conexao());
  wSQL->CommandText("SELECT TOL.BDCODEMP, TOL.BDCHAVEYK, TOL.BDCHAVERH FROM TOL_OKA_EMP_T" + wPrefixo +
                    "INSSCONT TOL "
                    "INNER JOIN HDWF_EMP_TNFCONT NF ON (NF.BDCODEMP = TOL.BDCODEMP AND NF.BDCHAVE = TOL.BDCHAVERH) "
                    "INNER JOIN HDWF_EMP_DARF_TNFCONT DARF ON (DARF.BDCODEMP = NF.BDCODEMP AND DARF.BDCHAVENFCONT = "
                    "NF.BDCHAVE) "
                    "WHERE TOL.BDCODEMP = " +
                    std::to_string(GetCODEMP()) + " AND TOL.BDCHAVEYK = " + std::to_string(GetCHAVE()));
  // No row means that no DARF was generated for the payroll note linked to this header, so there
  // is nothing to ask.
  if (wSQL->Eof()) return true;
  // The flag and the answer are separate: the flag records that a DARF exists and stays false even
  // when the user chooses to continue, while the returned value tells whether to go on.
  FPodeAlterarHDWF_EMP_TNFCONT = false;
  return GetMensagemGPSGerada();
}

// Checks the payroll notes linked to this header for a history record or a reimbursement. Deleting
// is then refused outright, while changing is left to the user's answer.
bool TLancamentoPadraoMGR::GetPodeLancarFolhaHDWF_EMP_TNOTASFISCAIS(bool prExcluindo) {
  std::string wPrefixo;
  if (ClassNameIs("TLancamentoSaidaMGR"))
    wPrefixo = "SAI";
  else if (ClassNameIs("TLancamentoServicoMGR"))
    wPrefixo = "SER";
  else
    return true;
  TSQLMGRDoPool wSQL;
  wSQL->SetConexao(&Conexao());
  wSQL->CommandText(
      "SELECT Coalesce(H.BDCHAVE,0) AS BDCHAVE_HISTNF, Coalesce(R.BDCHAVE,0) AS BDCHAVE_RN FROM TOL_OKA_EMP_T" +
      wPrefixo +
      "INSS TOL "
      "INNER JOIN HDWF_EMP_TNOTASFISCAIS NF ON (NF.BDCODEMP = TOL.BDCODEMP AND NF.BDCHAVE = TOL.BDCHAVERH) "
      "LEFT JOIN HDWF_EMP_THISTNF H ON (H.BDCODEMP = NF.BDCODEMP AND H.BDCHAVENF = NF.BDCHAVE) "
      "LEFT JOIN HDW_EMP_RNF R ON (R.BDCODEMP = NF.BDCODEMP AND R.BDCHAVENF = NF.BDCHAVE) "
      "WHERE TOL.BDCODEMP = " +
      std::to_string(GetCODEMP()) + " AND TOL.BDCHAVEYK = " + std::to_string(GetCHAVE()) +
      " AND (Coalesce(H.BDCHAVE,0) > 0 OR Coalesce(R.BDCHAVE,0) > 0)");
  // The query brings just the links with at least one of the two records, so an empty result means
  // that nothing stands in the way.
  bool wResultado = wSQL->Eof();
  if (wSQL->Eof()) {
    FPodeAlterarHDWF_EMP_TNOTASFISCAIS = true;
    FPodeAlterarHDW_EMP_RNF = true;
  } else {
    wSQL->First();
    // A null from the outer joins arrives as 0 through Coalesce, so 0 means that this kind of
    // record does not exist. The first row decides for both flags.
    FPodeAlterarHDWF_EMP_TNOTASFISCAIS = wSQL->FieldByName("BDCHAVE_HISTNF").AsLargeInt() == 0;
    FPodeAlterarHDW_EMP_RNF = wSQL->FieldByName("BDCHAVE_RN").AsLargeInt() == 0;
  }
  // Tested before the reimbursement: when both exist, the user sees this message and not the
  // other.
  if (!FPodeAlterarHDWF_EMP_TNOTASFISCAIS) {
    if (prExcluindo) {
      DlgWarOk("Esse lançamento já possui GPS gerada na Folha e não pode ser excluido!");
      return false;
    }
    return GetMensagemGPSGerada();
  }
  if (!FPodeAlterarHDW_EMP_RNF) {
    if (prExcluindo) {
      DlgWarOk("Esse lançamento consta num reembolso lançado na Folha e não pode ser excluido!");
      return false;
    }
    return GetMensagemReembolso();
  }
  // Reached when neither flag is false, which happens when the query was empty, so the answer is
  // true.
  return wResultado;
}

// Closing the dialog without choosing Yes counts as a refusal.
bool TLancamentoPadraoMGR::GetMensagemGPSGerada() {
  return MessageDlgKVT("Esse lançamento já possui GPS gerada na Folha e não pode ser alterado valor do INSS!\r\r"
                       " ^Deseja continuar? ",
                       mtConfirmation, TMsgDlgButtons{mbYes, mbNo}, 0) == mrYes;
}

bool TLancamentoPadraoMGR::GetMensagemReembolso() {
  return MessageDlgKVT("Esse lançamento consta num reembolso lançado na Folha e não pode ser alterado valor do INSS!\r\r"
                       " ^Deseja continuar? ",
                       mtConfirmation, TMsgDlgButtons{mbYes, mbNo}, 0) == mrYes;
}

// ---- totals of the listed entries --------------------------------------------------------------

std::string TLancamentoPadraoMGR::GetSelectConsultaTotaisLancamentos() {
  // The count is that of the list as shown (a paged list counts its own rows); the sums cover every
  // matching entry, since "first 99" is removed from the totals query at the end. The lists of the
  // kinds carry one BDTOTALLANC per entry.
  const std::string& Q = FSQLCommandText;
  // Counted by a query of its own, because the totals query groups the rows and cannot tell how
  // many the list shows.
  int64_t wTotal = 0;
  {
    TSQLMGRDoPool wSQL;
    wSQL->SetConexao(&Conexao());
    wSQL->CommandText("SELECT COUNT(x.bdTOTALLANC) as bdTOTALLANC FROM (" + Q + ") x ");
    if (!wSQL->Eof()) wTotal = wSQL->FieldByName("bdTOTALLANC").AsLargeInt();
  }
  const std::string wTabela = UpperCase(GetTableNamePhysicist());
  const bool wServico = wTabela == "OKA_EMP_TMOVSER";
  const std::string wItens = wTabela + "ITENS";
  const std::string wRet = wTabela + "RET";

  // Each detail table is summed per entry before the join, so that one entry's withholdings and
  // deductions are counted once however many items it has.
  std::vector<std::string> wColItens{"BDVLRCONTAB", "BDVLRPIS", "BDVLRCOFINS", "BDIBS_BASE", "BDIBS_VALOR",
                                     "BDIBS_NAOTRIBU", "BDCBS_BASE", "BDCBS_VALOR", "BDCBS_NAOTRIBU"};
  // The columns listed here feed the subquery of the items, and the outer sums further down read
  // them from it. A column summed there but missing here would make the query fail.
  if (wServico) {
    for (const char* c : {"BDBCISSSER", "BDVLRISSSER", "BDISENTASISSSER", "BDOUTRASISSSER", "BDBCIRSER", "BDVLRIRSER",
                          "BDACREDEDUIRSER"})
      wColItens.push_back(c);
  } else {
    for (const char* c : {"BDBASEST", "BDVLRST", "BDBASEICMS", "BDVLRICMS", "BDISENTASICMS", "BDOUTRASICMS",
                          "BDBASEIPI", "BDVLRIPI", "BDISENTASIPI", "BDOUTRASIPI", "BDIS_BASE", "BDIS_VALOR"})
      wColItens.push_back(c);
  }
  std::string wSomaItens;
  // Each column keeps its own name after the sum, so BDVLRPIS gives ", SUM(BDVLRPIS) AS BDVLRPIS".
  for (const auto& c : wColItens) wSomaItens += ", SUM(" + c + ") AS " + c;

  // The count goes in as a constant. PIS and COFINS exist both in the items and in the
  // withholdings, so the withheld ones get names ending in RET.
  std::string s = "SELECT mov.BDCODEMP, ref.BDNOMEMP, emp.BDCNPJEMP, " + std::to_string(wTotal) +
                  " AS BDTOTALLANC, "
                  "SUM(itens.BDVLRCONTAB) AS BDVLRCONTAB, "
                  "SUM(ret.BDVLRPIS) AS BDVLRPISRET, "
                  "SUM(ret.BDVLRCOFINS) AS BDVLRCOFINSRET, "
                  "SUM(ret.BDVLRCSOCIAL) AS BDVLRCSOCIAL, "
                  "SUM(itens.bdvlrpis) AS BDVLRPIS, "
                  "SUM(itens.bdvlrcofins) AS BDVLRCOFINS, "
                  "SUM(itens.BDIBS_BASE) AS BDIBS_BASE, SUM(itens.BDIBS_VALOR) AS BDIBS_VALOR, "
                  "SUM(itens.BDIBS_NAOTRIBU) AS BDIBS_NAOTRIBU, SUM(itens.BDCBS_BASE) AS BDCBS_BASE, "
                  "SUM(itens.BDCBS_VALOR) AS BDCBS_VALOR, SUM(itens.BDCBS_NAOTRIBU) AS BDCBS_NAOTRIBU, ";
  if (wServico) {
    s += "SUM(itens.BDBCISSSER) AS BDBCISSSER, SUM(itens.BDVLRISSSER) AS BDVLRISSSER, "
         "SUM(itens.BDISENTASISSSER) AS BDISENTASISSSER, SUM(itens.BDOUTRASISSSER) AS BDOUTRASISSSER, "
         "SUM(itens.BDBCIRSER) AS BDBCIRSER, SUM(itens.BDVLRIRSER) AS BDVLRIRSER, "
         "SUM(itens.BDACREDEDUIRSER) AS BDACREDEDUIRSER, "
         "SUM(DED.bdretinss) AS BDRETINSS, "
         "SUM(ret.BDISSRET) AS BDISSRET ";
  } else {
    // The three interstate columns start as zeros with a decimal type; GetTotaisDifal fills them
    // in afterwards.
    s += "SUM(itens.BDBASEST) AS BDBASEST, SUM(itens.BDVLRST) AS BDVLRST, "
         "SUM(itens.BDBASEICMS) AS BDBASEICMS, SUM(itens.BDVLRICMS) AS BDVLRICMS, "
         "SUM(itens.BDISENTASICMS) AS BDISENTASICMS, SUM(itens.BDOUTRASICMS) AS BDOUTRASICMS, "
         "SUM(itens.BDBASEIPI) AS BDBASEIPI, SUM(itens.BDVLRIPI) AS BDVLRIPI, "
         "SUM(itens.BDISENTASIPI) AS BDISENTASIPI, SUM(itens.BDOUTRASIPI) AS BDOUTRASIPI, "
         "CAST(0 AS NUMERIC(15, 2)) AS BDVLR_FCP_UF_DEST, "
         "CAST(0 AS NUMERIC(15, 2)) AS BDVLRICMS_UF_DEST, "
         "CAST(0 AS NUMERIC(15, 2)) AS BDVLRICMS_UF_REM, "
         "SUM(itens.BDIS_BASE) AS BDIS_BASE, SUM(itens.BDIS_VALOR) AS BDIS_VALOR ";
  }
  s += "FROM ( " + Q + "      ) mov ";
  s += "LEFT JOIN VW_TEMPRESAS_REF ref ON (ref.BDCODEMP = mov.BDCODEMP) ";
  s += "LEFT JOIN TEMPRESAS emp ON (emp.BDCODEMP = mov.BDCODEMP) ";
  // Outer joins, so an entry without items or withholdings stays in the result and does not reduce
  // the other sums.
  s += "LEFT JOIN (SELECT BDCODEMP, BDCHAVE" + wSomaItens + " FROM " + wItens +
       " GROUP BY BDCODEMP, BDCHAVE) itens ON (itens.BDCODEMP = mov.BDCODEMP AND itens.BDCHAVE = mov.BDCHAVE) ";
  // Deductions exist for services alone, and the outer sum that reads DED is added under the same
  // condition.
  if (wServico)
    s += "LEFT JOIN (SELECT BDCODEMP, BDCHAVE, SUM(BDRETINSS) AS BDRETINSS FROM OKA_EMP_TMOVSERDED "
         "GROUP BY BDCODEMP, BDCHAVE) DED ON (DED.BDCODEMP = mov.BDCODEMP AND DED.BDCHAVE = mov.BDCHAVE) ";
  s += "LEFT JOIN (SELECT BDCODEMP, BDCHAVE, SUM(BDVLRPIS) AS BDVLRPIS, SUM(BDVLRCOFINS) AS BDVLRCOFINS, "
       "SUM(BDVLRCSOCIAL) AS BDVLRCSOCIAL, SUM(BDISSRET) AS BDISSRET FROM " +
       wRet + " GROUP BY BDCODEMP, BDCHAVE) ret ON (ret.BDCODEMP = mov.BDCODEMP AND ret.BDCHAVE = mov.BDCHAVE) ";
  s += "where " + TVerificaoNotasCanceladas::GetSQLDiferenteCancelada("MOV");
  // Qualified: the joined tables have the same column names.
  s += " GROUP BY mov.BDCODEMP, ref.BDNOMEMP, emp.BDCNPJEMP, MOV.BDTOTALLANC ";
  // Ignores case and runs over the finished text, so it reaches the limit inside the embedded list
  // query. The count above was taken with the limit still in place.
  return StringReplace(s, "first 99", "", {rfReplaceAll, rfIgnoreCase});
}

// Fills the three interstate columns that the totals query left as zeros, so it runs after
// prDaoTotais has been opened and has a row to edit.
void TLancamentoPadraoMGR::GetTotaisDifal(TDAOFactory* prDaoTotais) {
  if (!prDaoTotais || prDaoTotais->RecordCount() == 0) return;
  // Over the list as it was opened.
  const std::string& Q = FSQLCommandText;
  TSQLLocal wSQL;
  wSQL->SetConexao(&Conexao());
  wSQL->CommandText(
      "SELECT SUM(MOV.BDVLR_FCP_UF_DEST) AS BDVLR_FCP_UF_DEST, SUM(MOV.BDVLRICMS_UF_DEST) AS BDVLRICMS_UF_DEST, "
      "       SUM(MOV.BDVLRICMS_UF_REM) AS BDVLRICMS_UF_REM "
      "FROM ( " +
      Q + "     ) MOV WHERE " + TVerificaoNotasCanceladas::GetSQLDiferenteCancelada("MOV"));
  if (wSQL->Eof()) return;
  prDaoTotais->First();
  prDaoTotais->Edit();
  // The names are the same on both sides, so a column added here must exist in the query above and
  // in the totals. The values are copied as they come, null included.
  for (const char* c : {"BDVLR_FCP_UF_DEST", "BDVLRICMS_UF_DEST", "BDVLRICMS_UF_REM"})
    prDaoTotais->FieldByName(c).SetAsVariant(wSQL->FieldByName(c).AsVariant());
  prDaoTotais->Post();
}

// ---- screens and undo --------------------------------------------------------------------------

void TLancamentoPadraoMGR::ShowConhecimentoTransporte(TComponent* prSender) {
  // Nothing opens while the entry is just being browsed; the screen receives this object and needs
  // it in edit or insert state.
  if (FState == sdBrowserDAO) return;
  TPackagesUtil::CarregaFormParamsObj("TfrDadosConhecimentoTransporte", prSender, {TObjetoTela(this)});
}

void TLancamentoPadraoMGR::ShowDadosIncorporadoras(TComponent* prSender) {
  if (FState == sdBrowserDAO) return;
  TPackagesUtil::CarregaFormParamsObj("TfrDadosIncorporadoras", prSender, {TObjetoTela(this), TObjetoTela(prSender)});
}

// Removes the rows of one document from the given table. It uses a manager of its own, so the rows
// and the kept list text of this object are not affected.
void TLancamentoPadraoMGR::DeleteLanRollBack(int prEmpresa, int prChave, const std::string& prTabela) {
  // The table name cannot be passed as a value and is joined to the command, so it is validated
  // first. Company and key are integers.
  if (!IdentificadorValido(prTabela)) throw Exception("Tabela inválida para desfazer o lançamento: " + prTabela);
  TSQLLocal wSQL;
  wSQL->SetConexao(&Conexao());
  wSQL->CommandText("delete from " + prTabela + " where bdcodemp = " + std::to_string(prEmpresa) +
                        " and bdchave = " + std::to_string(prChave),
                    eaExecute);
  // Set after the delete, so an exception in the command leaves the flag as it was.
  FRollBack = true;
}

}  // namespace escrita
