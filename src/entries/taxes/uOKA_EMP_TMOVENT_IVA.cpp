/*
 * Holds the IVA rows of an item in memory, totals them and turns them into SQL text for the
 * C195/C197 tables. LancarC197 executes nothing itself: it appends statements to the shared
 * FScripts list, each ending in a marker. FLancarC195 carries state between calls: the first
 * launch writes the observation and clears the flag, and later launches add only adjustments under
 * the same observation number. The bindings and the flag are reset by Inicializa, so the edits and
 * the product DAO must be set after it.
 */
#include "entries/taxes/uOKA_EMP_TMOVENT_IVA.h"

#include "entries/sped/uOKA_EMP_TC195.h"
#include "entries/taxes/uLancaC197DifAliq.h"
#include "platform/kvt/Numeric_KVT.h"
#include "platform/kvt/PackagesUtil.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "platform/rtl/StringList.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/StdCtrls.h"

namespace escrita {

namespace uOKA_EMP_TMOVENT_IVA_ {

// Being an SQL comment, the marker tags a statement in the list without changing what it does.
const char* const cMarcadorInsIVASP = "/*InsIVASP*/";

double RIVA(double prValor) { return TNumeric_KVT::GetArredondaAcimaAbaixo(prValor, 2, taPadrao); }

std::string NumeroIVA(double prValor) {
  TTextoSQL w;
  w << Currency(prValor);
  return w.Texto();
}

// A rate as a numeric literal with a decimal point (up to four decimals, as the column keeps it).
std::string TaxaIVA(double prValor) { return Currency(prValor).ToString('.'); }

}  // namespace uOKA_EMP_TMOVENT_IVA_

using namespace uOKA_EMP_TMOVENT_IVA_;

bool TOKA_EMP_TMOVENT_IVA::Inicializa() { return TDAOFactory::Inicializa(); }

TOKA_EMP_TMOVENT_IVAMGR::~TOKA_EMP_TMOVENT_IVAMGR() {
  // None of these objects is owned here, so they are only let go.
  FCODEMPMGR = FCHAVEMGR = FORDEMMGR = FVLRCONTABMGR = nullptr;
  FDaoProduto = nullptr;
  FScripts = nullptr;
  FDAOC195 = nullptr;
}

// Rows use the memory post mode in both cases; prCad only selects the data module.
TOKA_EMP_TMOVENT_IVAMGR* TOKA_EMP_TMOVENT_IVAMGR::CreateMgr(TComponent* prOwner, bool prCad) {
  auto* w = TDAOFactory::CriaDAO<TOKA_EMP_TMOVENT_IVAMGR>(prOwner, prCad ? "dmYKEmpresaCadastro" : "dmYKEmpresaConsulta",
                                                          "tbOKA_EMP_TMOVENT_IVA", "OKA_EMP_TMOVENT_IVA", 0, tpMemory,
                                                          "BDORDEMIVA");
  w->SetCarregaTodosRegistrosCadastro(true);
  return w;
}

bool TOKA_EMP_TMOVENT_IVAMGR::Inicializa() {
  TOKA_EMP_TMOVENT_IVA::Inicializa();
  FCODEMPMGR = FCHAVEMGR = FORDEMMGR = FVLRCONTABMGR = nullptr;
  FDaoProduto = nullptr;
  // Arms the observation, so that the next LancarC197 writes it before its adjustment.
  FLancarC195 = true;
  return true;
}

void TOKA_EMP_TMOVENT_IVAMGR::CarregaDadosItemLancamento(TCustomEdit* prCodEmp, TCustomEdit* prChave,
                                                         TCustomEdit* prOrdem, TCustomEdit* prVlrContab) {
  // A missing target is skipped and a missing source counts as empty text. A blank key or order
  // becomes "0", while a blank company or value stays blank.
  auto wCopia = [](TCustomEdit* prDe, TCustomEdit* prPara, bool prZeroSeVazio) {
    if (!prPara) return;
    std::string w = prDe ? prDe->Text() : std::string();
    if (prZeroSeVazio && Trim(w).empty()) w = "0";
    prPara->SetText(w);
  };
  wCopia(FCODEMPMGR, prCodEmp, false);
  wCopia(FCHAVEMGR, prChave, true);
  wCopia(FORDEMMGR, prOrdem, true);
  wCopia(FVLRCONTABMGR, prVlrContab, false);
}

void TOKA_EMP_TMOVENT_IVAMGR::Show() {
  // The screen opens only while the parent is out of browse state.
  if (!GetParent() || GetParent()->GetState() == sdBrowserDAO) return;
  TPackagesUtil::CarregaFormParamsObj("TfrLancamentoIVA_SP", Owner(), {TObjetoTela(this)});
}

// Zero sums all rows; another number leaves that row out. With rows 1, 2 and 3 at 10, 5 and 7,
// passing 2 gives 17 and passing 0 gives 22. The cursor is left at the end.
Currency TOKA_EMP_TMOVENT_IVAMGR::GetTotais(const std::string& prCampo, int prOrdemIVA) {
  Currency w;
  for (First(); !Eof(); Next())
    if (prOrdemIVA == 0 || GetORDEMIVA() != prOrdemIVA) w += Currency(FieldByName(prCampo).AsFloat());
  return Currency(TNumeric_KVT::GetArredonda(w.ToDouble(), 2));
}

// Adds up the items whose ICMS rate equals the given one, compared as Currency. Without a product
// DAO, a matching item or a positive sum, the caller's prVlrContab is returned unrounded.
Currency TOKA_EMP_TMOVENT_IVAMGR::GetValorProduto(double prAliquota, Currency prVlrContab) {
  Currency w;
  if (FDaoProduto)
    for (FDaoProduto->First(); !FDaoProduto->Eof(); FDaoProduto->Next())
      if (FDaoProduto->FieldByName("BDALIQICMS").AsCurrency() == Currency(prAliquota))
        w += FDaoProduto->FieldByName("BDVLRITEM").AsCurrency();
  if (w > Currency(0)) return Currency(TNumeric_KVT::GetArredonda(w.ToDouble(), 2));
  return prVlrContab;
}

bool TOKA_EMP_TMOVENT_IVAMGR::ProdutoLancado() { return FDaoProduto && FDaoProduto->RecordCount() > 0; }

void TOKA_EMP_TMOVENT_IVAMGR::LancarC197(const std::string& prCodAjuste, int prTipo, double prBase,
                                         double prOutrosValores, double prAliquota) {
  TOKA_EMP_TC195PADRAOMGR* c195 = FDAOC195;
  // Without a manager or a script list nothing is queued and the adjustment counter does not
  // advance.
  if (!c195 || !FScripts) return;
  const int wCodAju = c195->GetCodAju(prCodAjuste);
  ++FOrdemC197;
  // Reads from the current row first, then from the parent when that is empty or "0", and ends at
  // "0" so that the SQL text never gets a blank value.
  auto wTextoPai = [&](const char* prCampo) {
    std::string w = RecordCount() > 0 ? FieldByName(prCampo).AsString() : std::string();
    if ((w.empty() || w == "0") && GetParent() && GetParent()->RecordCount() > 0)
      if (TField* f = GetParent()->FindField(prCampo)) w = f->AsString();
    return w.empty() ? std::string("0") : w;
  };
  const std::string wChave = wTextoPai("BDCHAVE"), wOrdem = wTextoPai("BDORDEM");
  const std::string wEmp = IntToStr(RecordCount() > 0 ? GetCODEMP() : 0);
  const std::string wOrdemObs = IntToStr(FOrdemC195);
  if (FLancarC195) {
    // MATCHING makes this statement repeatable: an observation with the same company, key and
    // number is updated instead of duplicated.
    FScripts->Add("UPDATE OR INSERT INTO " + c195->GetTableNamePhysicist() +
                  " (bdCODEMP, bdCHAVE, bdORDEMOBS, bdCODOBS, bdCODTIPO)  VALUES (" + wEmp + ", " + wChave + ", " +
                  wOrdemObs + ", " + IntToStr(c195->GetChaveOBS(wEmp, true)) + ", " + IntToStr(prTipo) +
                  ") MATCHING (BDCODEMP, BDCHAVE, BDORDEMOBS); " + cMarcadorInsIVASP);
    TDAOFactory* wTol = c195->GetTOL_OKA_EMP_TC195IVASP();
    const std::string wTabTol = wTol ? wTol->GetTableNamePhysicist() : std::string("TOL_OKA_EMP_TC195IVASP");
    // Links the observation to the IVA row and the item it came from.
    FScripts->Add("UPDATE OR INSERT INTO " + wTabTol + " (bdCODEMP, bdCHAVE, bdORDEMOBS, bdORDEMIVA, bdORDEM)  VALUES (" +
                  wEmp + ", " + wChave + ", " + wOrdemObs + ", " + IntToStr(RecordCount() > 0 ? GetORDEMIVA() : 0) +
                  ", " + wOrdem + ") MATCHING(BDCODEMP, BDCHAVE, BDORDEMOBS, BDORDEMIVA, BDORDEM); " +
                  cMarcadorInsIVASP);
  }
  Toka_emp_tc197PadraoMGR* c197 = c195->GetDAOOutrasObrigacoesTributaveis();
  std::string wTabC197 = c197 ? c197->GetTableNamePhysicist() : std::string();
  // With no table name from the adjustment DAO, the side follows the observation table:
  // OKA_EMP_TC195SAI leads to the SAI table, another name to the ENT one.
  if (wTabC197.empty()) wTabC197 = c195->GetTableNamePhysicist() == "OKA_EMP_TC195SAI" ? "OKA_EMP_TC197SAI" : "OKA_EMP_TC197ENT";
  std::string wCampos = "bdCODEMP, bdCHAVE, bdORDEMOBS, bdORDEMOUTOBR, bdCODAJU";
  std::string wValores = wEmp + ", " + wChave + ", " + wOrdemObs + ", " + IntToStr(FOrdemC197) + ", " + IntToStr(wCodAju);
  TField* wProd = RecordCount() > 0 ? FindField("BDCODPROD") : nullptr;
  // Without a product the column is left out of the statement rather than written as 0. Names and
  // values are built in parallel, so each addition must go to both strings in the same position.
  if (wProd && !Trim(wProd->AsString()).empty()) {
    wCampos += ", bdCODPROD";
    wValores += ", " + IntToStr(wProd->AsInteger());
  }
  wCampos += ", bdVLRICMS, BDBICMS, BDALIQICMS, BDOUTVLR";
  // The ICMS comes from the current row, not from a parameter, and is 0 when there is none.
  // Amounts are rounded to two decimals, while the rate keeps up to four.
  wValores += ", " + NumeroIVA(RIVA(RecordCount() > 0 ? GetICMSRECOLHER() : 0)) + ", " + NumeroIVA(RIVA(prBase)) +
              ", " + TaxaIVA(prAliquota) + ", " + NumeroIVA(RIVA(prOutrosValores));
  // A plain INSERT, unlike the two above: the adjustment number raised at the start of each call
  // is what tells rows of one observation apart.
  FScripts->Add("INSERT INTO " + wTabC197 + " (" + wCampos + ") VALUES (" + wValores + "); " + cMarcadorInsIVASP);
  if (c197) c197->SetAjuAut(true);
  // Later launches reuse the observation already queued, until the flag is set again.
  FLancarC195 = false;
}

// The caller chooses the marker; statements queued by LancarC197 carry cMarcadorInsIVASP.
void TOKA_EMP_TMOVENT_IVAMGR::LimpaScriptsAuxiliaresAfterPost(const std::string& prMarcador) {
  difaliq_c197::LimpaScripts(FScripts, prMarcador);
}

}  // namespace escrita
