/*
 * Builds the managers for the fiscal observations of an entry (C195), the adjustments under them
 * (C197), the product links under those and the TOL_ tables of entries. The observation factories
 * create the children with the new observation manager as owner and store pointers to them. In
 * import mode they also aggregate the children, so that company, entry and order fields tie each
 * level to the row above it. The observation managers also find or create the observation codes,
 * cache adjustment codes and delete automatic rows from the lowest level upwards. Both row levels
 * report import problems to a shared list, and the exits managers can also read theirs from server
 * tables by session.
 */
#include "entries/sped/uOKA_EMP_TC195.h"

#include "entries/headers/Observacao.h"
#include "platform/enlace/servidor/MetodosClient.h"
#include "platform/kvt/Dialogos.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/PackagesUtil.h"
#include "platform/kvt/dao/SQLMGR.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"

namespace escrita {

namespace uOKA_EMP_TC195_ {

// Both overloads quote a value for the message texts, so entry 12 shows as '12'. The SQL
// statements here don't use them: they join integers through IntToStr and text through Literal.
std::string QC195(int prValor) { return QuotedStr(IntToStr(prValor)); }
std::string QC195(const std::string& prValor) { return QuotedStr(prValor); }

// Tells from the owner's class name, ignoring case, whether the manager was created directly by
// the given import class. A manager with no owner gives false.
bool DonoEC195(TComponent* prDAO, std::string_view prClasse) {
  return prDAO->Owner() && SameText(prDAO->Owner()->ClassName(), prClasse);
}

const char* DataModuleC195(bool prCad) { return prCad ? "dmYKEmpresaCadastro" : "dmYKEmpresaConsulta"; }

}  // namespace uOKA_EMP_TC195_

using namespace uOKA_EMP_TC195_;

// ---- Observation rows -------------------------------------------------------------------------------

void TOKA_EMP_TC195PADRAO::SetORDEMOBS(int prValor) {
  // BDORDEMOBS is expected in the data set, while BDORDEM is looked up with FindField and skipped
  // when absent. Where both exist they get the same number, so code reading either column sees one
  // order.
  FieldByName("BDORDEMOBS").SetAsInteger(prValor);
  if (TField* f = FindField("BDORDEM")) f->SetAsInteger(prValor);
}

// The import select adds this column as a null varchar(50) beside the table's own columns. The
// checks pass it on with their notes.
std::string TOKA_EMP_TC195PADRAO::GetChaveSped() { return CampoTexto("BDCHAVESPED"); }
void TOKA_EMP_TC195PADRAO::SetChaveSped(const std::string& prValor) {
  FieldByName("BDCHAVESPED").SetAsString(prValor);
}

// The pointers are cleared and nothing is deleted here: the children are created with this manager
// as their owner, and the lists of existing rows come from elsewhere.
TOKA_EMP_TC195PADRAOMGR::~TOKA_EMP_TC195PADRAOMGR() {
  FDAOC197 = nullptr;
  FDAOVINCC197 = nullptr;
  FDAOObservacao = nullptr;
  FDaoC195Existentes = nullptr;
  FTOL_C195 = FTOL_C195PR = FTOL_C195IVASP = nullptr;
  FTipoOperacao = tpC195C197;
}

// Clears the child pointers and replaces the code cache with an empty map. The factories set the
// children afterwards; running this again on a built manager would cut it off from them.
bool TOKA_EMP_TC195PADRAOMGR::Inicializa() {
  TOKA_EMP_TC195PADRAO::Inicializa();
  FDAOC197 = nullptr;
  FDAOVINCC197 = nullptr;
  FDAOObservacao = nullptr;
  FTOL_C195 = FTOL_C195PR = FTOL_C195IVASP = nullptr;
  FAplicouPlanoCAT = false;
  FAjuAut = false;
  FListaCodAju = std::make_unique<std::map<std::string, int>>();
  FDaoC195Existentes = nullptr;
  FTipoOperacao = tpC195C197;
  return true;
}

// Does nothing at this level. The entries and exits managers have their own versions, which open
// the observation form.
void TOKA_EMP_TC195PADRAOMGR::AbreTela(TComponent*, const std::vector<TComponent*>&) {}

// Returns the code of the observation that meets prCondicao and inserts one when there is none.
// prCondicao enters the statement as it stands, so it must be fixed SQL text, as the callers below
// pass; prCodExp and prNome go through Literal.
int TOKA_EMP_TC195PADRAOMGR::GetChaveObservacao(const std::string& prCodEmp, const std::string& prCondicao,
                                                const std::string& prCodExp, const std::string& prNome,
                                                int prCodTipo, int prINRE) {
  // The company code arrives as text: only its digits reach the statement.
  const int wEmp = StrToIntDef(Trim(prCodEmp), 0);
  // A row of the company wins over a shared one, because nulls sort last, and the lowest code wins
  // among equals. With code 40 shared and code 90 owned by company 5, company 5 gets 90 and
  // company 6 gets 40. A company text that is not a number counts as company 0.
  const std::string wSelect = "SELECT FIRST 1 BDCODOBS FROM OKA_BASE_TOBSERVACAO WHERE " + prCondicao +
                              " AND (BDCODEMP IS NULL OR BDCODEMP = " + IntToStr(wEmp) +
                              ") ORDER BY BDCODEMP DESC NULLS LAST, BDCODOBS";
  std::unique_ptr<TSQLMGR> wSQL(TSQLMGR::CreateMgr(nullptr));
  wSQL->SetConexao(&Conexao());
  wSQL->CommandText(wSelect);
  if (!wSQL->Eof()) return wSQL->FN("BDCODOBS").AsInteger();
  // The code comes from the application server's key of the registry (a highest-plus-one here would
  // collide with codes the server hands to other users).
  auto wCliente = TDataSnapUtil::CriaMetodosClient<TYKMetodosClient>(&Conexao());
  const int wCodigo = wCliente->GetChave_Observacao(1);
  // The new row has a null company, so later calls for other companies find it too and do not
  // insert their own.
  TTextoSQL wInsert("INSERT INTO OKA_BASE_TOBSERVACAO (BDCODOBS, BDCODEXP, BDNOMEOBS, BDTIPOOBS, BDCODEMP, "
                    "BDCODTIPO, BDINRE962022) VALUES (");
  wInsert << wCodigo << ", ";
  wInsert.Literal(prCodExp);
  wInsert << ", ";
  wInsert.Literal(prNome);
  wInsert << ", 0, NULL, " << prCodTipo << ", ";
  // Zero means the row does not belong to any BDINRE962022 case, and it is stored as null so that
  // searches on 1 or 2 pass it by.
  if (prINRE > 0)
    wInsert << prINRE;
  else
    wInsert << "NULL";
  wInsert << ")";
  wSQL->CommandText(wInsert.Texto(), eaExecute);
  // The search runs again, so the result follows the same preference as a first hit. If the
  // condition still finds nothing after the insert, the caller gets 0.
  wSQL->CommandText(wSelect);
  return wSQL->Eof() ? 0 : wSQL->FN("BDCODOBS").AsInteger();
}

// The code in the condition and the one handed over for the insert must stay equal. If they
// differed, the search would miss the inserted row and the next call would insert another.
int TOKA_EMP_TC195PADRAOMGR::GetChaveOBS(const std::string& prCodEmp, bool prIVA) {
  if (prIVA) return GetChaveObservacao(prCodEmp, "BDCODEXP = 'IVASP'", "IVASP", "Lançamento IVA", 143, 0);
  return GetChaveObservacao(prCodEmp, "BDCODEXP = 'DIFAEN'", "DIFAEN", "Diferencial de Alíquota", 103, 0);
}

// Searches by BDINRE962022 and not by export code, so an existing row marked 1 is used whatever
// its code or name. The last argument must match the number in the condition, or the inserted row
// would not be found.
int TOKA_EMP_TC195PADRAOMGR::GetChaveObsAntecipacao(const std::string& prCodEmp) {
  return GetChaveObservacao(prCodEmp, "BDINRE962022 = 1", "ANTICM", "Antecipação ICMS Entrada", 103, 1);
}

// Works like the search for mark 1, with 2 as the mark. The two cases share type 103, so the mark
// is what keeps them apart.
int TOKA_EMP_TC195PADRAOMGR::GetChaveObsMVA(const std::string& prCodEmp) {
  return GetChaveObservacao(prCodEmp, "BDINRE962022 = 2", "STMVA", "Compra sujeita ICMS ST", 103, 2);
}

int TOKA_EMP_TC195PADRAOMGR::GetChaveOBSMG(const std::string& prCodEmp) {
  return GetChaveObservacao(prCodEmp, "BDCODEXP = 'CISN'", "CISN", "Crédito ICMS compra SN", 103, 0);
}

// Turns a standard adjustment code into the internal BDCODAJU, with one query per distinct code. A
// code that is not in the table gives 0, and that 0 is cached as well, so a code registered later
// is seen only after the map is renewed. An empty code gives 0 without a query.
int TOKA_EMP_TC195PADRAOMGR::GetCodAju(const std::string& prCodAjuste) {
  if (prCodAjuste.empty()) return 0;
  // The map is created on demand, so the lookup does not depend on Inicializa having run.
  if (!FListaCodAju) FListaCodAju = std::make_unique<std::map<std::string, int>>();
  auto i = FListaCodAju->find(prCodAjuste);
  if (i != FListaCodAju->end()) return i->second;
  std::unique_ptr<TSQLMGR> wSQL(TSQLMGR::CreateMgr(nullptr));
  wSQL->SetConexao(&Conexao());
  TTextoSQL w("SELECT FIRST 1 BDCODAJU FROM OKA_BASE_TTABCODAJU WHERE BDCODAJUPAD = ");
  w.Literal(prCodAjuste);
  wSQL->CommandText(w.Texto());
  const int wCod = wSQL->Eof() ? 0 : wSQL->FN("BDCODAJU").AsInteger();
  (*FListaCodAju)[prCodAjuste] = wCod;
  return wCod;
}

// Loads the observations of one entry. The form name is compared exactly, and any name other than
// TfrLancamentoEntrada reads the exits table.
void TOKA_EMP_TC195PADRAOMGR::GetConsultaLancamento(int prCodEmp, int prChave, const std::string& prNomeForm) {
  const std::string wTabela = prNomeForm == "TfrLancamentoEntrada" ? "OKA_EMP_TC195ENT" : "OKA_EMP_TC195SAI";
  CommandText("SELECT * FROM " + wTabela + " WHERE BDCODEMP = " + IntToStr(prCodEmp) +
              " AND BDCHAVE = " + IntToStr(prChave));
}

// Order 0 stands for no filter: with company 5, entry 12 and order 0 all the observations of that
// entry are loaded, with order 2 just that one.
void TOKA_EMP_TC195PADRAOMGR::getSelect_Edit(int prCodEmp, int prChave, int prOrdemObs) {
  std::string w = "SELECT * FROM " + GetTableNamePhysicist() + " WHERE BDCODEMP = " + IntToStr(prCodEmp) +
                  " AND BDCHAVE = " + IntToStr(prChave);
  if (prOrdemObs != 0) w += " AND BDORDEMOBS = " + IntToStr(prOrdemObs);
  CommandText(w);
}

// Empties the rows held by this manager and its adjustments, then deletes from one TOL_ table in
// the database. The emptying covers the whole data set, while the DELETE is limited to the given
// company, entry and order.
void TOKA_EMP_TC195PADRAOMGR::DeleteTOL(int prCodEmp, int prChave, int prDifAliq, int prOrdem) {
  if (RecordCount() > 0) {
    EmptyDataSetDao();
    if (FDAOC197) FDAOC197->EmptyDataSetDao();
  }
  // The value 1 selects the PR table and any other value the plain one. The exits factory sets
  // neither pointer, so with what it builds the method stops here, after the emptying.
  TDAOFactory* wTol = prDifAliq == 1 ? FTOL_C195PR : FTOL_C195;
  if (!wTol) return;
  wTol->CommandText("DELETE FROM " + wTol->GetTableNamePhysicist() + " WHERE BDCODEMP = " + IntToStr(prCodEmp) +
                        " AND BDCHAVE = " + IntToStr(prChave) + " AND BDORDEM = " + IntToStr(prOrdem),
                    eaExecute);
}

// When the adjustments were generated automatically the form stays closed and the user just gets a
// message. Otherwise AbreTela receives this manager as the form's single object.
void TOKA_EMP_TC195PADRAOMGR::Show(TComponent* prSender) {
  if (FAjuAut) {
    DlgInfOk("Prezado usuário, os ajustes ^C195/197 foram gerados de forma automática e para consulta-los a nota "
             "deve ser regravada.");
    return;
  }
  AbreTela(prSender, {this});
}

// Loads the observations for the company and keeps the manager in FDAOObservacao. The second
// argument is ignored.
void TOKA_EMP_TC195PADRAOMGR::SetDAOObsExistentes(int prCodEmp, const std::string&) {
  FDAOObservacao = TObservacaoMGR::GetDAOObservacao(this, GetObjListaDaoConsulta(), TTextoSQL(), Variant(prCodEmp));
}

// Adds the notes for the current row after those of the base class, which runs even when the list
// is null. The checks do not exclude each other: a row with no observation and no entry found can
// receive two notes in the same pass.
void TOKA_EMP_TC195PADRAOMGR::GetInconsistenciaRegistroDAO(TInconsistencias_KVT* prLista) {
  TOKA_EMP_TC195PADRAO::GetInconsistenciaRegistroDAO(prLista);
  if (!prLista) return;
  TListaPK wPK = GetObjListaPK();
  const int wChave = GetCHAVE();
  const std::string wChaveSped = GetChaveSped();
  if (GetCODOBS() < 1)
    prLista->Add_Atencao("C195 - chave " + QC195(wChave) + ", ordem " + QC195(GetORDEMOBS()) + ": observação não informada.",
                         false, &wPK, ciNenhum, nullptr, wChaveSped);
  // Applies just to rows imported on their own, where the entry has to be looked up. A key below 1
  // means the lookup failed, so the note names the document number instead.
  if (DonoEC195(this, TImportacaoLancamentoC195D195MGR::StaticClassName()) && wChave < 1)
    prLista->Add_Atencao("C195 - documento " + QC195(CampoInteiro("BDNUMDOCINI")) +
                             ": Não foi encontrado o lançamento correspondente.",
                         false, &wPK, ciNenhum, nullptr, wChaveSped);
  // Runs only when a list of existing rows was supplied. The complementary description is part of
  // the key, so the same observation with another text on the same entry is not reported as a
  // duplicate.
  if (FDaoC195Existentes &&
      FDaoC195Existentes->SearchKey("BDCODEMP;BDCHAVE;BDCODOBS;BDDESCCOMPL",
                                    {Variant(GetCODEMP()), Variant(wChave), Variant(GetCODOBS()),
                                     Variant(GetDESCCOMPL())}))
    prLista->Add_Atencao("C195 existente: chave - " + QC195(wChave) + ", Observação " + IntToStr(GetCODOBS()) + " - " +
                             QC195(CampoTexto("BDNOMEOBS")) + ".",
                         false, std::string(), ciRegistroDuplicado);
}

namespace uOKA_EMP_TC195_ {

// The rows under an observation: those of its company, entry and observation order.
const char* const cCamposMestreC195 = "BDCODEMP;BDCHAVE;BDORDEMOBS";
// The product links under an adjustment: those of its company, entry, observation and adjustment.
const char* const cCamposMestreC197 = "BDCODEMP;BDCHAVE;BDORDEMOBS;BDORDEMOUTOBR";

// Null casts give the import data set typed columns next to the table's own. The checks above read
// three of them: the observation name, the SPED key and the document number.
const char* const cColunasImportacaoC195 =
    "cast(null as integer) as bdALTCODOBS, cast(null as varchar(100)) as bdNOMEOBS, "
    "cast(null as varchar(50)) as bdCHAVESPED, cast(null as integer) as BDNUMDOCINI";

// Common part of the entries and exits factories. Import mode changes the data set type and leaves
// out the order column. The container name set here is a default, which the factories replace when
// an import class is the owner. The fourth argument is not used.
template <class T>
T* CriaC195_TC195(TComponent* prOwner, bool prCad, bool prIntegracao, bool, const std::string& prTabela) {
  auto* w = TDAOFactory::CriaDAO<T>(prOwner, DataModuleC195(prCad), "tb" + prTabela,
                                    prTabela, 0,
                                    prIntegracao ? tpIntegracao : tpMemory, prIntegracao ? "" : "bdORDEMOBS");
  w->SetTipoAgregacaoTreeView(2);
  w->SetFieldsContainerName("FCC195");
  return w;
}

// Builds the adjustment managers in the same way, but also loads the import structure here, so the
// two factories that call it need no select of their own.
template <class T>
T* CriaC197_TC195(TComponent* prOwner, bool prCad, bool prIntegracao, bool prHuge, const std::string& prTabela) {
  auto* w = TDAOFactory::CriaDAO<T>(prOwner, DataModuleC195(prCad), "tb" + prTabela,
                                    prTabela, 0,
                                    prIntegracao ? tpIntegracao : tpMemory, prIntegracao ? "" : "BDORDEMOUTOBR");
  w->SetTipoAgregacaoTreeView(2);
  // The session mode and the select exclude each other. In plain import mode "first 0" returns no
  // rows, just the columns, including the extra ones that the import fills in memory.
  if (prHuge)
    w->ConfiguraHugeFileForTpIntegracao(2000);
  else if (prIntegracao)
    w->CommandText("select first 0 t.*, cast(null as varchar(200)) as bdDESCPROD, "
                   "cast(null as varchar(10)) as bdCODAJUPAD, cast(null as varchar(300)) as bdDESCAJU, "
                   "cast(null as varchar(60)) as BDCODSAIDA, cast(null as varchar(50)) as bdCHAVESPED, "
                   "cast(null as integer) as BDNUMDOCINI, cast(null as integer) as BDINCONSISTENTE, "
                   // What a state plan keeps in the rows it writes during the import: the product
                   // and participant of the row and the item amount already accounted for.
                   "cast(null as varchar(60)) as BDCODPRODARQ, cast(null as integer) as BDORDVINCPRO, "
                   "cast(null as integer) as BDCODTER, cast(null as varchar(100)) as BDNOMETER, "
                   "cast(null as varchar(18)) as BDCNPJTER, cast(null as numeric(18,4)) as bdISENTASICMS, "
                   "cast(null as numeric(18,4)) as bdIMPSUBSTITUIDO, cast(null as numeric(18,4)) as bdOUTRASICMS, "
                   "cast(null as numeric(18,4)) as bdOUTROSIMP, "
                   // What the adjustment writer keeps of the product line a generated row came from.
                   "cast(null as integer) as bdALTCODPROD, cast(null as integer) as bdCODPRODVINC, "
                   "cast(null as varchar(60)) as BDCODIGOEAN, cast(null as integer) as BDORDEM, "
                   "cast(null as integer) as BDORDEMPRO from " +
                   prTabela + " t");
  return w;
}

}  // namespace uOKA_EMP_TC195_

// Creates the observation manager first, because it owns the five children. The three setters of
// the TOL_ managers and the two for adjustments and links must all run, since DeleteTOL and the
// automatic deletion reach the tables through these pointers.
TOKA_EMP_TC195ENTMGR* TOKA_EMP_TC195ENTMGR::CreateMGR(TComponent* prOwner, bool prCad, bool prIntegracao) {
  auto* w = CriaC195_TC195<TOKA_EMP_TC195ENTMGR>(prOwner, prCad, prIntegracao, false, "OKA_EMP_TC195ENT");
  if (DonoEC195(w, TImportacaoLancamentoC195D195MGR::StaticClassName())) {
    w->SetCriarNodoTreeView(true);
    w->SetDescricaoTreeViewImportacao("C195 de entradas - Observações do lançamento fiscal");
    w->SetFieldsContainerName("FcC195Ent");
  }
  // Outside import mode no statement is set here; the caller loads the rows, for example through
  // getSelect_Edit.
  if (prIntegracao)
    w->CommandText("select first 0 t.*, " + std::string(cColunasImportacaoC195) + " from OKA_EMP_TC195ENT t");
  auto* wC197 = Toka_emp_tc197entMGR::CreateMGR(w, prCad, prIntegracao);
  auto* wVinc = TOKA_EMP_TMOVENTVINCC197MGR::CreateMgr(w, prCad, prIntegracao);
  auto* wTol = TTOL_OKA_EMP_TC195ENTMGR::CreateMgr(w, prCad, prIntegracao);
  auto* wTolPR = TTOL_OKA_EMP_TC195ENTPRMGR::CreateMgr(w, prCad, prIntegracao);
  auto* wIVA = TTOL_OKA_EMP_TC195IVASPMGR::CreateMgr(w, prCad, prIntegracao);
  w->SetDAOOutrasObrigacoesTributaveis(wC197);
  w->SetDAOVINCC197(wVinc);
  w->SetTOL_OKA_EMP_TC195(wTol);
  w->SetTOL_OKA_EMP_TC195PR(wTolPR);
  w->SetTOL_OKA_EMP_TC195IVASP(wIVA);
  // Aggregation and master fields exist in import mode only. Four children follow the observation,
  // while the links hang from the adjustments and need BDORDEMOUTOBR as well: without it, links of
  // adjustments 1 and 2 under one observation could not be told apart.
  if (prIntegracao) {
    w->AddAggregateDAO({wC197, wTol, wTolPR, wIVA});
    // The casts give the list one element type, since the four managers are of different classes.
    for (TDAOFactory* f : {static_cast<TDAOFactory*>(wC197), static_cast<TDAOFactory*>(wTol),
                           static_cast<TDAOFactory*>(wTolPR), static_cast<TDAOFactory*>(wIVA)})
      f->SetMasterFields(cCamposMestreC195);
    wC197->AddAggregateDAO(wVinc);
    wVinc->SetMasterFields(cCamposMestreC197);
  }
  return w;
}

namespace uOKA_EMP_TC195_ {

// Deletes the rows of prDao from the first one matching the values on prCampos while they match.
void ExcluiEnquantoIgual_TC195(TDAOFactory* prDao, const std::vector<std::string>& wCampos,
                               const std::vector<Variant>& prValores) {
  // Joins the names with semicolons, as SearchKey expects: BDCODEMP and BDCHAVE become
  // "BDCODEMP;BDCHAVE". Names and values must have the same count and order.
  std::string wChave;
  for (const auto& c : wCampos) wChave += (wChave.empty() ? "" : ";") + c;
  // A null manager or a missing key ends the call without changes, so callers can pass optional
  // children directly.
  if (!prDao || !prDao->SearchKey(wChave, prValores)) return;
  // Compares the fields as integers, so the key columns must be numeric. The loop below never
  // advances by itself: it counts on Delete leaving the cursor on the following row, and on rows
  // with equal keys standing together.
  auto wIgual = [&] {
    for (size_t i = 0; i < wCampos.size(); ++i)
      if (prDao->FieldByName(wCampos[i]).AsInteger() != prValores[i].AsInt64Def()) return false;
    return true;
  };
  while (!prDao->Eof() && prDao->RecordCount() > 0 && wIgual()) prDao->Delete();
}

}  // namespace uOKA_EMP_TC195_

// Removes the automatic observations of type 142 from the entry that is current in prDataSet, with
// everything found under them. Observations of other types stay. Either argument may be null, and
// then nothing is deleted.
void TOKA_EMP_TC195ENTMGR::DeleteLancamentoAutomaticoImp(TOKA_EMP_TC195ENTMGR* prDao, TDAOFactory* prDataSet) {
  if (!prDataSet) return;
  const int wCodEmp = prDataSet->FieldByName("BDCODEMP").AsInteger();
  const int wChave = prDataSet->FieldByName("BDCHAVE").AsInteger();
  if (!prDao) return;
  constexpr int cTipoDifAliq = 142;
  if (!prDao->SearchKey("BDCODEMP;BDCHAVE;BDCODTIPO", {Variant(wCodEmp), Variant(wChave), Variant(cTipoDifAliq)}))
    return;
  // Tested again after each deletion, because the cursor is then on another row. The record count
  // and Eof come first so that no field is read from an empty data set.
  auto wAutomatica = [&] {
    return prDao->RecordCount() > 0 && !prDao->Eof() && prDao->GetCODEMP() == wCodEmp &&
           prDao->GetCHAVE() == wChave && prDao->GetCODTIPO() == cTipoDifAliq;
  };
  Toka_emp_tc197PadraoMGR* wC197 = prDao->GetDAOOutrasObrigacoesTributaveis();
  TDAOFactory* wVinc = prDao->GetDAOVINCC197();
  // Goes on while the current row is still an automatic one of this entry. If orders 1 and 2 have
  // type 142 and order 3 has type 103, in that sequence, the first two are deleted and the loop
  // stops at the third.
  while (wAutomatica()) {
    // The order is copied before any deletion, because the children are searched by it while the
    // observation row is still there.
    const int wOrdemObs = prDao->GetORDEMOBS();
    const std::vector<Variant> wObs{Variant(wCodEmp), Variant(wChave), Variant(wOrdemObs)};
    // The adjustments are walked by comparing company, entry and order on each pass, as Delete
    // brings the next row under the cursor.
    if (wC197 && wC197->SearchKey("BDCODEMP;BDCHAVE;BDORDEMOBS", wObs)) {
      while (!wC197->Eof() && wC197->RecordCount() > 0 && wC197->GetCODEMP() == wCodEmp &&
             wC197->GetCHAVE() == wChave && wC197->GetORDEMOBS() == wOrdemObs) {
        // The product links of the adjustment go with it: left behind they would attach to the next
        // automatic adjustment that takes the same orders.
        ExcluiEnquantoIgual_TC195(wVinc, {"BDCODEMP", "BDCHAVE", "BDORDEMOBS", "BDORDEMOUTOBR"},
                                  {Variant(wCodEmp), Variant(wChave), Variant(wOrdemObs),
                                   Variant(wC197->GetORDEMOUTOBR())});
        // Must come after the links are removed, since their key uses the BDORDEMOUTOBR of this
        // very row.
        wC197->Delete();
      }
    }
    ExcluiEnquantoIgual_TC195(prDao->GetTOL_OKA_EMP_TC195(), {"BDCODEMP", "BDCHAVE", "BDORDEMOBS"}, wObs);
    ExcluiEnquantoIgual_TC195(prDao->GetTOL_OKA_EMP_TC195PR(), {"BDCODEMP", "BDCHAVE", "BDORDEMOBS"}, wObs);
    // The observation goes last: in import mode its children are tied to the current master row,
    // and deleting it moves that row on.
    prDao->Delete();
  }
}

// Wraps each component for the form loader and keeps their order. Show passes a single one, the
// manager itself.
void TOKA_EMP_TC195ENTMGR::AbreTela(TComponent* prSender, const std::vector<TComponent*>& prObjetos) {
  std::vector<TObjetoTela> w;
  for (auto* o : prObjetos) w.emplace_back(o);
  TPackagesUtil::CarregaFormParamsObj("TfrLancamentoObservacaoC195", prSender, w);
}

// Builds the exits counterpart with adjustments and links but without TOL_ managers, so those
// pointers remain null and code using them has to allow for that.
TOKA_EMP_TC195SAIMGR* TOKA_EMP_TC195SAIMGR::CreateMGR(TComponent* prOwner, bool prCad, bool prIntegracao,
                                                      bool prHugeFileForTpIntegracao) {
  // The session mode counts only together with import mode; with prIntegracao false the flag has
  // no effect on this manager.
  const bool wHuge = prIntegracao && prHugeFileForTpIntegracao;
  auto* w = CriaC195_TC195<TOKA_EMP_TC195SAIMGR>(prOwner, prCad, prIntegracao, wHuge, "OKA_EMP_TC195SAI");
  if (DonoEC195(w, TImportacaoLancamentoC195D195MGR::StaticClassName())) {
    w->SetCriarNodoTreeView(true);
    w->SetDescricaoTreeViewImportacao("C195 de saídas - Observações do lançamento fiscal");
    w->SetFieldsContainerName("FcC195Sai");
  }
  if (wHuge)
    w->ConfiguraHugeFileForTpIntegracao(2000);
  else if (prIntegracao)
    w->CommandText("select first 0 t.*, " + std::string(cColunasImportacaoC195) + " from OKA_EMP_TC195SAI t");
  auto* wC197 = Toka_emp_tc197saiMGR::CreateMGR(w, prCad, prIntegracao, prHugeFileForTpIntegracao);
  auto* wVinc = TOKA_EMP_TMOVSAIVINCC197MGR::CreateMgr(w, prCad, prIntegracao, prHugeFileForTpIntegracao);
  w->SetDAOOutrasObrigacoesTributaveis(wC197);
  w->SetDAOVINCC197(wVinc);
  // The same two-level chain as for entries: adjustments follow the observation by three fields
  // and links follow the adjustment by four.
  if (prIntegracao) {
    w->AddAggregateDAO(wC197);
    wC197->SetMasterFields(cCamposMestreC195);
    wC197->AddAggregateDAO(wVinc);
    wVinc->SetMasterFields(cCamposMestreC197);
  }
  return w;
}

namespace uOKA_EMP_TC195_ {

// The server's inconsistency rows of an exits session for the observations or the adjustments.
std::string SQLInconsistencias_TC195(int prSessao, bool prAjuste) {
  // Writes one select for both row levels. The adjustment form adds BDORDEMOUTOBR to the columns
  // and to the text, so each message points to its row.
  TTextoSQL w("select I.BDSESSAO, I.BDCODEMP, I.BDCHAVE, I.BDORDEMOBS, ");
  if (prAjuste)
    w << "I.BDORDEMOUTOBR, ('C197 - Chave '||I.BDCHAVE||', ordem da obs.'||I.BDORDEMOBS||', ordem '"
         "||I.BDORDEMOUTOBR||': '||INCO.BDDESCRICAO) BDDESCRICAO, ";
  else
    w << "('C195 - Chave'||I.BDCHAVE||', ordem '||I.BDORDEMOBS||': '||INCO.BDDESCRICAO) BDDESCRICAO, ";
  // The entry data comes from the temporary table, joined on the session too, so that rows of
  // another import with the same company and key do not mix in. These are inner joins: a row
  // without its description or its temporary entry is left out.
  w << "mov.BDCHAVENFE, mov.BDMODELO, 'SAI' as PREFMOV, mov.bdSERIE, mov.BDNUMDOCINI, mov.BDDATAEMISSAO "
       "from OKA_INCON_TMOVSAI I "
       "join TINCONSISTENCIAS INCO on (INCO.BDCODINCONSISTENCIA = I.BDCODINCONSISTENCIA) "
       "join TMP_OKA_EMP_TMOVSAI_TEMP mov on (mov.BDCODEMP = I.BDCODEMP and mov.BDCHAVE = I.BDCHAVE "
       "and mov.BDSESSAO = I.BDSESSAO) where I.BDSESSAO = ";
  // Type 9 selects the adjustments and type 8 the observations. Session 7 with prAjuste true ends
  // in "I.BDSESSAO = 7 and I.BDTIPOINCON = 9".
  w << prSessao << " and I.BDTIPOINCON = " << (prAjuste ? 9 : 8);
  return w.Texto();
}

}  // namespace uOKA_EMP_TC195_

std::string TOKA_EMP_TC195SAIMGR::GetSQLInconsistencias() { return SQLInconsistencias_TC195(GetSessaoImp(), false); }

std::string Toka_emp_tc197saiMGR::GetSQLInconsistencias() { return SQLInconsistencias_TC195(GetSessaoImp(), true); }

void TOKA_EMP_TC195SAIMGR::AbreTela(TComponent* prSender, const std::vector<TComponent*>& prObjetos) {
  std::vector<TObjetoTela> w;
  for (auto* o : prObjetos) w.emplace_back(o);
  TPackagesUtil::CarregaFormParamsObj("TfrLancamentoObservacaoC195", prSender, w);
}

// ---- Adjustment rows --------------------------------------------------------------------------------

std::string TOKA_EMP_TC197Padrao::GetChaveSped() { return CampoTexto("BDCHAVESPED"); }
void TOKA_EMP_TC197Padrao::SetChaveSped(const std::string& prValor) {
  FieldByName("BDCHAVESPED").SetAsString(prValor);
}

Toka_emp_tc197PadraoMGR::~Toka_emp_tc197PadraoMGR() { FDaoProdutos = nullptr; }

// The list of existing adjustments starts as null, which leaves the duplicate check off until a
// caller supplies one. FMovProd starts as true, unlike the other flag.
bool Toka_emp_tc197PadraoMGR::Inicializa() {
  TOKA_EMP_TC197Padrao::Inicializa();
  FEditOrdemOBS = nullptr;
  FDaoProdutos = nullptr;
  FDaoC197Existentes = nullptr;
  FMovProd = true;
  FAjuAut = false;
  return true;
}

void Toka_emp_tc197PadraoMGR::Show(TComponent* prSender) {
  TPackagesUtil::CarregaFormParamsObj("TfrLancamentoOutrasObrigacoesTributaveisC197", prSender, {TObjetoTela(this)});
}

// Opens the grid for the rows currently loaded; with none, the user gets a message and no form.
void Toka_emp_tc197PadraoMGR::ShowGridImportacao(TComponent* prSender) {
  if (RecordCount() == 0) {
    DlgInfOk("Não há dados a serem importados!");
    return;
  }
  TPackagesUtil::CarregaFormParamsObj("TfrImportacaoGrid_C197", prSender, {TObjetoTela(this)});
}

// Opens the import grid for the adjustments of the master's current row. A null master, a master
// without rows and a missing or differently typed aggregate all end in the same message.
void Toka_emp_tc197PadraoMGR::ClickAjustes(TComponent* prSender, TDAOFactory* prMaster, bool prC595) {
  auto* w = prMaster ? dynamic_cast<Toka_emp_tc197PadraoMGR*>(prMaster->GetDaoAgregado(StaticClassName())) : nullptr;
  if (!w || prMaster->RecordCount() == 0) {
    DlgInfOk("Não há dados a serem importados!");
    return;
  }
  // In session mode the rows are read from the table, so they are queried by session plus the
  // three fields of the master's current row. The master must have a row by now, which the test
  // above ensures.
  if (w->GetHugeFileForTpIntegracao())
    w->CommandText("SELECT * FROM " + w->GetTableName() + " WHERE BDSESSAO = " + IntToStr(w->GetSessaoImp()) +
                   " AND BDCODEMP = " + IntToStr(prMaster->FieldByName("BDCODEMP").AsInteger()) +
                   " AND BDCHAVE = " + IntToStr(prMaster->FieldByName("BDCHAVE").AsInteger()) +
                   " AND BDORDEMOBS = " + IntToStr(prMaster->FieldByName("BDORDEMOBS").AsInteger()));
  // Otherwise the aggregated manager already shows the rows of the master's current row.
  w->SetIsC595(prC595);
  // The flag is set before the grid opens because the form receives this same manager. The record
  // count is tested again inside, so an observation without adjustments still gives the message.
  w->ShowGridImportacao(prSender);
}

// This and the next method differ just in the flag they pass, which tells the grid whether it
// shows C197 or C597.
void Toka_emp_tc197PadraoMGR::ClickC197(TComponent* prSender, TDAOFactory* prMaster) {
  ClickAjustes(prSender, prMaster, false);
}

void Toka_emp_tc197PadraoMGR::ClickC597(TComponent* prSender, TDAOFactory* prMaster) {
  ClickAjustes(prSender, prMaster, true);
}

// Adds the notes for the current adjustment. The product test and the duplicate test are
// independent, while the two lookups of the import are alternatives.
void Toka_emp_tc197PadraoMGR::GetInconsistenciaRegistroDAO(TInconsistencias_KVT* prLista) {
  TOKA_EMP_TC197Padrao::GetInconsistenciaRegistroDAO(prLista);
  if (!prLista) return;
  TListaPK wPK = GetObjListaPK();
  const int wChave = GetCHAVE();
  const std::string wChaveSped = GetChaveSped();
  const Variant wProd = GetCODPROD();
  // The product is read as a Variant because it may be null. An adjustment without a product gets
  // no note even if BDINCONSISTENTE is 6.
  if (!wProd.IsNull() && wProd.AsInt64Def() > 0 && CampoInteiro("BDINCONSISTENTE") == 6)
    prLista->Add_Atencao("C197 - chave " + QC195(wChave) + ", ordem da obs. " + QC195(GetORDEMOBS()) + ", ordem " +
                             QC195(GetORDEMOUTOBR()) + ": produto não existente na base ou inconsistente!",
                         false, &wPK, ciNenhum, nullptr, wChaveSped);
  // The entry is tested before the observation, since an observation cannot be found without its
  // entry. Key 0 with order 0 gives just the first note; key 15 with order 0 gives the second.
  if (DonoEC195(this, TImportacaoLancamentoC197D197MGR::StaticClassName())) {
    const std::string wDoc = "C197 - documento " + QC195(CampoInteiro("BDNUMDOCINI"));
    if (wChave <= 0)
      prLista->Add_Atencao(wDoc + ": Não foi encontrado o lançamento correspondente.", false, &wPK, ciNenhum, nullptr,
                           wChaveSped);
    else if (GetORDEMOBS() <= 0)
      prLista->Add_Atencao(wDoc + ": Não foi encontrado o lançamento de C195 correspondente.", false, &wPK, ciNenhum,
                           nullptr, wChaveSped);
  }
  // The observation order is part of the key, so the same adjustment code under another
  // observation of the entry is not a duplicate.
  if (FDaoC197Existentes &&
      FDaoC197Existentes->SearchKey("BDCODEMP;BDCHAVE;BDORDEMOBS;BDCODAJU",
                                    {Variant(GetCODEMP()), Variant(wChave), Variant(GetORDEMOBS()),
                                     Variant(GetCODAJU())}))
    prLista->Add_Atencao("C197 existente: chave - " + QC195(wChave) + ", Observação " + IntToStr(GetCODOBS()) +
                             ", Ajuste " + QC195(CampoTexto("BDCODAJUPAD")) + ".",
                         false, std::string(), ciRegistroDuplicado);
}

// The tree node is set up when the adjustment import itself is the owner. Created under an
// observation manager, the owner is that manager, so this branch is skipped.
Toka_emp_tc197entMGR* Toka_emp_tc197entMGR::CreateMGR(TComponent* prOwner, bool prCad, bool prIntegracao) {
  auto* w = CriaC197_TC195<Toka_emp_tc197entMGR>(prOwner, prCad, prIntegracao, false, "OKA_EMP_TC197ENT");
  if (DonoEC195(w, TImportacaoLancamentoC197D197MGR::StaticClassName())) {
    w->SetCriarNodoTreeView(true);
    w->SetFieldsContainerName("FcC197Ent");
    w->SetDescricaoTreeViewImportacao("C197 de entradas - Outras obrigações tributarias e ajustes");
  }
  return w;
}

Toka_emp_tc197saiMGR* Toka_emp_tc197saiMGR::CreateMGR(TComponent* prOwner, bool prCad, bool prIntegracao,
                                                      bool prHugeFileForTpIntegracao) {
  // Session mode is passed on only in import mode, because the shared builder tests it before
  // prIntegracao and would otherwise configure it for a memory manager.
  auto* w = CriaC197_TC195<Toka_emp_tc197saiMGR>(prOwner, prCad, prIntegracao,
                                                 prIntegracao && prHugeFileForTpIntegracao, "OKA_EMP_TC197SAI");
  if (DonoEC195(w, TImportacaoLancamentoC197D197MGR::StaticClassName())) {
    w->SetCriarNodoTreeView(true);
    w->SetFieldsContainerName("FcC197Sai");
    w->SetDescricaoTreeViewImportacao("C197 de saídas - Outras obrigações tributarias e ajustes");
  }
  return w;
}

// ---- Links and traces -------------------------------------------------------------------------------

namespace uOKA_EMP_TC195_ {

// Common builder of the entries TOL_ managers. The index comes from the caller, because not all of
// these tables are ordered by observation.
template <class T>
T* CriaTol_TC195(TComponent* prOwner, bool prCad, bool prIntegracao, const std::string& prTabela,
                 const std::string& prIndice) {
  auto* w = TDAOFactory::CriaDAO<T>(prOwner, DataModuleC195(prCad), "tb" + prTabela, prTabela, 0,
                                    prIntegracao ? tpIntegracao : tpMemory, prIntegracao ? "" : "bdORDEMOBS");
  w->SetIndexFieldNamesProperty(prIndice);
  // The filter on a null company keeps the rows of real companies out and still brings the
  // columns. BDCODTIPO is added as a null integer for use during the import.
  if (prIntegracao)
    w->CommandText("select " + prTabela + ".*, CAST(NULL AS INTEGER) BDCODTIPO from " + prTabela +
                   " where bdCODEMP is null");
  return w;
}

}  // namespace uOKA_EMP_TC195_

// ---- Product links of the adjustments ---------------------------------------------------------------

TOKA_EMP_TMOVENTVINCC197MGR* TOKA_EMP_TMOVENTVINCC197MGR::CreateMgr(TComponent* prOwner, bool prCad,
                                                                    bool prIntegracao) {
  // Import mode turns the second argument on even when prCad is false, whereas the variant below
  // passes prCad unchanged.
  TLigacaoTabela l = LigacaoTabela("OKA_EMP_TMOVENTVINCC197", prCad || prIntegracao, prIntegracao, false, "",
                                   "tbOKA_EMP_TMOVENTVINCC197");
  return CriaMgrTabela<TOKA_EMP_TMOVENTVINCC197MGR>(prOwner, l);
}

TOKA_EMP_TMOVENTVINCC197MGR* TOKA_EMP_TMOVENTVINCC197MGR::CreateMgrFirst0(TComponent* prOwner, bool prCad) {
  TLigacaoTabela l = LigacaoTabela("OKA_EMP_TMOVENTVINCC197", prCad, false, false, "", "tbOKA_EMP_TMOVENTVINCC197");
  // The type has to be changed before the manager is created, since the settings are handed over
  // in that call.
  l.TypePost = tpFirst0;
  return CriaMgrTabela<TOKA_EMP_TMOVENTVINCC197MGR>(prOwner, l);
}

TOKA_EMP_TMOVSAIVINCC197MGR* TOKA_EMP_TMOVSAIVINCC197MGR::CreateMgr(TComponent* prOwner, bool prCad, bool prIntegracao,
                                                                    bool prHugeFileForTpIntegracao) {
  // The session flag is passed as received, without combining it with prIntegracao here.
  TLigacaoTabela l = LigacaoTabela("OKA_EMP_TMOVSAIVINCC197", prCad || prIntegracao, prIntegracao,
                                   prHugeFileForTpIntegracao, "", "tbOKA_EMP_TMOVSAIVINCC197");
  return CriaMgrTabela<TOKA_EMP_TMOVSAIVINCC197MGR>(prOwner, l);
}

TOKA_EMP_TMOVSAIVINCC197MGR* TOKA_EMP_TMOVSAIVINCC197MGR::CreateMgrFirst0(TComponent* prOwner, bool prCad) {
  TLigacaoTabela l = LigacaoTabela("OKA_EMP_TMOVSAIVINCC197", prCad, false, false, "", "tbOKA_EMP_TMOVSAIVINCC197");
  l.TypePost = tpFirst0;
  return CriaMgrTabela<TOKA_EMP_TMOVSAIVINCC197MGR>(prOwner, l);
}

// Indexed down to the observation order, which is the key the automatic deletion searches by. The
// next two managers are indexed by company and entry alone.
TTOL_OKA_EMP_TC195ENTMGR* TTOL_OKA_EMP_TC195ENTMGR::CreateMgr(TComponent* prOwner, bool prCad, bool prIntegracao) {
  return CriaTol_TC195<TTOL_OKA_EMP_TC195ENTMGR>(prOwner, prCad, prIntegracao, "TOL_OKA_EMP_TC195ENT",
                                                 "BDCODEMP;BDCHAVE;BDORDEMOBS");
}

TTOL_OKA_EMP_TC195ENTPRMGR* TTOL_OKA_EMP_TC195ENTPRMGR::CreateMgr(TComponent* prOwner, bool prCad,
                                                                  bool prIntegracao) {
  return CriaTol_TC195<TTOL_OKA_EMP_TC195ENTPRMGR>(prOwner, prCad, prIntegracao, "TOL_OKA_EMP_TC195ENTPR",
                                                   "BDCODEMP;BDCHAVE");
}

TTOL_OKA_EMP_TC195IVASPMGR* TTOL_OKA_EMP_TC195IVASPMGR::CreateMgr(TComponent* prOwner, bool prCad,
                                                                  bool prIntegracao) {
  return CriaTol_TC195<TTOL_OKA_EMP_TC195IVASPMGR>(prOwner, prCad, prIntegracao, "TOL_OKA_EMP_TC195IVASP",
                                                   "BDCODEMP;BDCHAVE");
}

// Has no import or memory mode: the data set type is tpTable in both cases, and prCad just chooses
// the data module.
TTOL_OKA_EMP_TC197IVASPMGR* TTOL_OKA_EMP_TC197IVASPMGR::CreateMgr(TComponent* prOwner, bool prCad) {
  return TDAOFactory::CriaDAO<TTOL_OKA_EMP_TC197IVASPMGR>(prOwner, DataModuleC195(prCad), "tbTOL_OKA_EMP_TC197IVASP",
                                                          "TOL_OKA_EMP_TC197IVASP", 0, tpTable, "");
}

// The flag is set after the base initialization, so that nothing done there can overwrite it.
bool TTOL_OKA_EMP_TC197IVASPMGR::Inicializa() {
  TDAOFactory::Inicializa();
  FBloqClienteInformarChave = true;
  return true;
}

// Tells whether the table already has a row for the company, occurrence key and occurrence type.
// It uses a query object of its own, so the rows and cursor of this manager are not touched, and
// one row is enough for the answer.
bool TTOL_OKA_EMP_TC197IVASPMGR::GetExisteLanTol(int prCodEmp, int prChaveOcorrencia, int prTipoOcorrencia) {
  std::unique_ptr<TSQLMGR> wSQL(TSQLMGR::CreateMgr(nullptr));
  wSQL->SetConexao(&Conexao());
  wSQL->CommandText("SELECT FIRST 1 BDCODEMP FROM TOL_OKA_EMP_TC197IVASP WHERE BDCODEMP = " + IntToStr(prCodEmp) +
                    " AND BDCHAVEOCOGIASP = " + IntToStr(prChaveOcorrencia) +
                    " AND BDCODTIPOOCOGIA = " + IntToStr(prTipoOcorrencia));
  return !wSQL->Eof();
}

}  // namespace escrita
