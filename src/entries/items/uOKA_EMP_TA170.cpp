/*
 * Manages the A170 item rows of a service note, both as stored records and as the review rows of
 * an import. A manager is created for one of these two uses, then receives its lookup queries and
 * the screen edits it reads the accounting value and activity from. With those it totals the items
 * against the note, finds a product that fits the activity and opens the entry form or the import
 * grid. The import path goes from the master's current row to its aggregated A170 rows and then to
 * the grid, while the inconsistency check reports items without a usable product.
 */
#include "entries/items/uOKA_EMP_TA170.h"

#include "core/uOKA_BASE_TAB_BC_CREDDBMGR.h"
#include "core/uOKA_BASE_TAB_IND_ORIG_CREDDBMGR.h"
#include "core/uOKA_BASE_TTABCSTDBMGR.h"
#include "core/uUtil_YK.h"
#include "platform/kvt/Dialogos.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/PackagesUtil.h"
#include "platform/kvt/controles/Edit_Codigo_Search_KVT.h"
#include "platform/kvt/controles/Edit_Numerico_Padrao_KVT.h"
#include "platform/kvt/dao/SQLMGR.h"
#include "platform/kvt/dao/TextoSQL.h"

#include <memory>

namespace escrita {

bool TOKA_EMP_TA170::Inicializa() {
  TDAOFactoryLancamentoItens_YKMGR::Inicializa();
  return true;
}

// Zero or a negative number means no origin and is stored as null, so the column never receives a
// code that stands for nothing through this setter.
void TOKA_EMP_TA170::SetIND_ORIG_CRED(int prValor) {
  if (prValor <= 0)
    FieldByName("BDIND_ORIG_CRED").SetAsVariant(Variant());
  else
    FieldByName("BDIND_ORIG_CRED").SetAsInteger(prValor);
}

TOKA_EMP_TA170MGR::~TOKA_EMP_TA170MGR() = default;

// Only clears the pointers; it frees nothing. Lookups and edits must therefore be attached after
// this call, or they are lost.
bool TOKA_EMP_TA170MGR::Inicializa() {
  TOKA_EMP_TA170::Inicializa();
  FDAOTTABCSTPIS = nullptr;
  FDAOTTABCSTCOF = nullptr;
  FDAOTAB_BC_CRED = nullptr;
  FDAOTAB_IND_ORIG_CRED = nullptr;
  FDAOCadProdutos = nullptr;
  FMgrProdutoUmAUm = nullptr;
  FTipoLancamento = 0;
  FEditVLRCONTABIL = nullptr;
  FEditCodATVM = nullptr;
  FEditDATAEMISSAO = nullptr;
  return true;
}

namespace {
// Review columns of an import: texts and codes read from the file, never stored.
const char* const cColunasImportacao_A170 =
    "cast(null as varchar(3)) as bdCSTCOF, cast(null as varchar(3)) as bdCSTPIS, "
    "cast(null as varchar(250)) as bdALTCODPROD, cast(null as varchar(250)) as bdDESCPROD, "
    "cast(null as varchar(60)) as bdCODPRODARQ, cast(null as varchar(60)) as BDCODSAIDA, "
    "cast(null as integer) as bdCODPRODVINC, cast(null as integer) as bdNAT_BC_CRED_EXP, "
    "cast(null as varchar(250)) as bdDESCNAT_BC_CRED, cast(null as integer) as BDIND_ORIG_CRED_EXP, "
    "cast(null as varchar(30)) as bdDESCIND_ORIG_CRED, cast(null as varchar(8)) as BDCODIGOATVPREV, "
    "cast(null as varchar(550)) as BDDESCPREV, cast(null as integer) as BDORIGEMPROD, "
    "cast(null as integer) as BDORDVINCPRO, cast(null as integer) as BDCODTER, "
    "cast(null as varchar(100)) as BDNOMETER, cast(null as varchar(18)) as BDCNPJTER, "
    "cast(null as varchar(20)) as BDIETER, cast(null as varchar(20)) as BDCODIGOEAN, "
    "cast(null as integer) as BDINCONSISTENTE";
}  // namespace

TOKA_EMP_TA170MGR* TOKA_EMP_TA170MGR::CreateMgr(TComponent* prOwner, bool prCad, bool prIntegracao) {
  auto* w = CriaMgrTabela<TOKA_EMP_TA170MGR>(
      prOwner, LigacaoTabela("OKA_EMP_TA170", prCad, prIntegracao, false, prIntegracao ? "" : "BDNUM_ITEM",
                             "tbOKA_EMP_TA170"));
  w->SetTipoAgregacaoTreeView(2);
  // An import needs the columns but no stored rows: "first 0" returns an empty set with the right
  // structure, and the casts add typed empty columns for what is read from the file. BDDESCR_COMPL
  // is also cast, to fix its width at 250. Code that uses the review columns must first test that
  // they exist, since the normal layout does not request them here.
  if (prIntegracao)
    w->CommandText(
        "select first 0 t.BDCODEMP, t.BDCHAVE, t.BDORDEM, t.BDNUM_ITEM, t.BDCODPROD, "
        "cast(null as varchar(250)) as BDDESCR_COMPL, t.BDVL_ITEM, t.BDVL_DESC, t.BDNAT_BC_CRED, "
        "t.BDIND_ORIG_CRED, t.BDCODCSTPIS, t.BDVL_BC_PIS, t.BDALIQ_PIS, t.BDVL_PIS, t.BDCODCSTCOF, "
        "t.BDVL_BC_COFINS, t.BDALIQ_COFINS, t.BDVL_COFINS, t.BDCODNATREC, t.BDORDENATVPREV, " +
        std::string(cColunasImportacao_A170) + " from OKA_EMP_TA170 t");
  return w;
}

void TOKA_EMP_TA170MGR::SetDaoExistentes(int prEmpresa) { SetDaoProdutosExistentes(prEmpresa); }

// Loads the products linked to one company. The query object is created on the first call and
// owned by this manager; calling again with another company replaces the earlier set.
void TOKA_EMP_TA170MGR::SetDaoProdutosExistentes(int prEmpresa) {
  if (!FDAOCadProdutos) FDAOCadProdutos = TSQLMGR::CreateMgr(this);
  FDAOCadProdutos->SetConexao(&Conexao());
  TTextoSQL w("select BDCODEMP, BDCODPROD from TCADPRO_VINC where BDCODEMP = ");
  w << prEmpresa;
  FDAOCadProdutos->CommandText(w.Texto());
}

void TOKA_EMP_TA170MGR::SetDaoTABCSTPISExistentes() {
  FDAOTTABCSTPIS = TOKA_BASE_TTABCSTPISMGR::GetDAO(this, GetObjListaDaoConsulta(), 0);
}

void TOKA_EMP_TA170MGR::SetDaoTABCSTCOFExistentes() {
  FDAOTTABCSTCOF = TOKA_BASE_TTABCSTCOFMGR::GetDAO(this, GetObjListaDaoConsulta(), 0);
}

void TOKA_EMP_TA170MGR::SetDaoTAB_BC_CREDExistentes() {
  FDAOTAB_BC_CRED = TOKA_BASE_TAB_BC_CREDMGR::GetDAOTAB_BC_CRED(this, GetObjListaDaoConsulta());
}

void TOKA_EMP_TA170MGR::SetDaoTAB_IND_ORIGExistentes() {
  FDAOTAB_IND_ORIG_CRED = TOKA_BASE_TAB_IND_ORIG_CREDMGR::GetDAOTAB_IND_ORIG_CRED(this, GetObjListaDaoConsulta());
}

// Walks the whole set and leaves the cursor past the last row, so a caller that depends on the
// current item must position it again.
double TOKA_EMP_TA170MGR::fTotalVlrProduto() {
  if (IsEmpty()) return 0;
  // Summed exactly at four places, then rounded once (10.005 + 20.004 gives 30.01).
  Currency wTotal;
  for (First(); !Eof(); Next()) wTotal += FieldByName("BDVL_ITEM").AsCurrency();
  return GetArredonda(wTotal.ToDouble(), 2);
}

// Positive while the items fall short of the note, negative when they exceed it: 100.00 against
// items of 30.01 gives 69.99. Without the edit the accounting value counts as zero, so the result
// is the negated total.
double TOKA_EMP_TA170MGR::fDifTotProdutos() {
  const double wContabil = FEditVLRCONTABIL ? FEditVLRCONTABIL->GetValor() : 0;
  return wContabil - fTotalVlrProduto();
}

// 0 stands for no activity, whether the edit is missing or holds no code; the product searches
// stop on it before touching the database.
int TOKA_EMP_TA170MGR::CodigoAtividade() const { return FEditCodATVM ? FEditCodATVM->GetCodigo() : 0; }

// Finds a product whose service code is that of the chosen activity, and returns 0 when there is
// none. A positive prProduto narrows the search to that product, which turns the call into a test
// of whether it fits the activity. Without it, any one matching product may come back, because the
// query sets no order.
int TOKA_EMP_TA170MGR::GetCodProATVM(int prProduto, int prEmpresa) {
  const int wAtividade = CodigoAtividade();
  if (wAtividade <= 0) return 0;
  std::unique_ptr<TSQLMGR> wSQL(TSQLMGR::CreateMgr(nullptr));
  wSQL->SetConexao(&Conexao());
  TTextoSQL w("select first 1 pro.bdcodprod from TATVMUNICIPAL atv, TCADPRO pro where (atv.bdcodatvm = ");
  w << wAtividade << ") and (atv.bdcodser = pro.bdcodser)";
  if (prProduto > 0) w << " AND (pro.bdcodprod = " << prProduto << ")";
  wSQL->CommandText(w.Texto());
  if (wSQL->IsEmpty()) return 0;
  // The code must be read now, because the same query object is reused below for the company link.
  const int wProduto = wSQL->FieldByName("BDCODPROD").AsInteger();
  // Company 0 skips the link test; for any other company the product counts only if it is linked
  // to it.
  if (prEmpresa == 0) return wProduto;
  TTextoSQL wVinc("select BDCODPROD from tcadpro_vinc where BDCODPROD = ");
  wVinc.Literal(std::to_string(wProduto));
  wVinc << " and bdcodemp = " << prEmpresa;
  wSQL->CommandText(wVinc.Texto());
  return wSQL->IsEmpty() ? 0 : wSQL->FieldByName("BDCODPROD").AsInteger();
}

Variant TOKA_EMP_TA170MGR::GetSugestaoCODPROD(int prEmpresa) {
  const int wAtividade = CodigoAtividade();
  // No suggestion is returned as an empty Variant instead of 0, so the caller can tell it from a
  // product code.
  if (wAtividade <= 0) return Variant();
  std::unique_ptr<TSQLMGR> wSQL(TSQLMGR::CreateMgr(nullptr));
  wSQL->SetConexao(&Conexao());
  TTextoSQL w(
      "select first 1 vin.bdcodprod from tcadpro_vinc vin join tcadpro pro on pro.bdcodprod = vin.bdcodprod "
      "and pro.bdcodser = ");
  w << wAtividade << " where vin.bdcodemp = " << prEmpresa;
  wSQL->CommandText(w.Texto());
  if (wSQL->IsEmpty()) return Variant();
  return wSQL->FieldByName("BDCODPROD").AsVariant();
}

// Only the existence of a row matters, so the query goes straight to the database and is discarded
// on return.
bool TOKA_EMP_TA170MGR::isCADPRO_ATVCONPREV(int prProduto) {
  std::unique_ptr<TSQLMGR> wSQL(TSQLMGR::CreateMgr(nullptr));
  wSQL->SetConexao(&Conexao());
  TTextoSQL w("select BDCODPROD from TCADPRO_ATVCONPREV where bdcodprod = ");
  w << prProduto;
  wSQL->CommandText(w.Texto());
  return !wSQL->IsEmpty();
}

void TOKA_EMP_TA170MGR::Show(TComponent*) {
  // The entry form opens only while the parent note is being inserted or edited; in browse state,
  // or without a parent, the call does nothing.
  if (!GetParent() || GetParent()->GetState() == sdBrowserDAO) return;
  TPackagesUtil::CarregaFormParamsObj("TfrLancamentoA170", Owner(), {TObjetoTela(this)});
}

void TOKA_EMP_TA170MGR::ShowGridImportacao(TComponent* prSender) {
  if (RecordCount() == 0) {
    DlgInfOk("Não há dados a serem importados!");
    return;
  }
  TPackagesUtil::CarregaFormParamsObj("TfrImportacaoGrid_A170", prSender, {TObjetoTela(this)});
}

// Opens the review grid for the items of the master's current row. A null master leaves w null,
// and the test on w comes first, so the master's record count is never read through a null
// pointer.
void TOKA_EMP_TA170MGR::ClickA170(TComponent* prSender, TDAOFactory* prMaster) {
  auto* w = prMaster ? dynamic_cast<TOKA_EMP_TA170MGR*>(prMaster->GetDaoAgregado(StaticClassName())) : nullptr;
  if (!w || prMaster->RecordCount() == 0) {
    DlgInfOk("Não há dados a serem importados!");
    return;
  }
  // In huge file mode the imported rows sit in a database table shared by sessions. The session
  // number keeps other imports out, and company, key and order restrict the rows to the current
  // note item.
  if (w->GetHugeFileForTpIntegracao()) {
    TTextoSQL wSQL("SELECT * FROM ");
    wSQL.Identificador(w->GetTableName());
    wSQL << " WHERE BDSESSAO = " << w->GetSessaoImp() << " AND BDCODEMP = "
         << prMaster->FieldByName("BDCODEMP").AsInteger() << " AND BDCHAVE = "
         << prMaster->FieldByName("BDCHAVE").AsInteger() << " AND BDORDEM = "
         << prMaster->FieldByName("BDORDEM").AsInteger();
    w->CommandText(wSQL.Texto());
  }
  // Otherwise the rows are already those of the master's current row (a child of it).
  if (TDAOFactory* wCabecalho = prMaster->GetParent(); wCabecalho && wCabecalho->FindField("BDTIPLAN"))
    w->SetTipoLancamento(wCabecalho->FieldByName("BDTIPLAN").AsInteger());
  // The row count is tested again inside, which covers a reload above that brought no rows.
  w->ShowGridImportacao(prSender);
}

void TOKA_EMP_TA170MGR::GetInconsistenciaRegistroDAO(TInconsistencias_KVT* prLista) {
  TOKA_EMP_TA170::GetInconsistenciaRegistroDAO(prLista);
  if (!prLista || IsEmpty()) return;
  const std::string wPrefixo = "Lançamento A170 - chave " + FieldByName("BDCHAVE").AsString() + ", ordem da NF " +
                               FieldByName("BDORDEM").AsString() + ", ordem " + FieldByName("BDNUM_ITEM").AsString();
  std::string wMensagem;
  // The column belongs to the import layout, so its presence is tested before it is read. Value 6
  // marks a product rejected during the import and takes precedence over a missing code, so an
  // item gets at most one of the two messages.
  if (FindField("BDINCONSISTENTE") && FieldByName("BDINCONSISTENTE").AsInteger() == 6)
    wMensagem = wPrefixo + ": produto não existente na base ou inconsistente!";
  else if (GetCODPROD() == 0)
    wMensagem = wPrefixo + ": código do produto não informado!";
  if (wMensagem.empty()) return;
  // The key is taken only when there is something to report, and lets the warning point to this
  // row.
  TListaPK wPK = GetObjListaPK();
  prLista->Add_Atencao(wMensagem, false, &wPK);
}

}  // namespace escrita
