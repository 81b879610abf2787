/*
 * Creates the managers of the Simples Nacional band tables and builds the SQL that lists the bands
 * of one configuration. A caller gets a manager from its create method, then calls GetConsulta
 * with a configuration code, which hands a finished statement to CommandText. Commerce, industry
 * and services III and IV come from one macro; with annex VI they share ConsultaFaixasSN, which
 * also adds up the rates of each band. Annex V differs: its bands carry no total, and its rates
 * per payroll range come from a second manager that it creates, owns and deletes.
 */
#include "simples/uOKA_BASE_TTAB_SNDBMGR.h"

#include <string>

namespace escrita {

namespace {

// The bands of a configuration (no row, every column, when the code is null): the band columns,
// the annex's rate columns, its zero columns and the total rate of each band row.
std::string ConsultaFaixasSN(const Variant& prConf, bool prAnexoVI, const std::string& prTaxas,
                             const std::string& prZeros, const std::string& prTotal, const std::string& prTabela) {
  // wNulo switches two places together: it adds "first 0" and drops the where clause. Without
  // "first 0" the null form would have no filter and would list the bands of every configuration.
  const bool wNulo = prConf.IsNull();
  std::string w = prAnexoVI ? " select " : "select ";
  if (wNulo) w += " first 0 ";
  // One list serves both the select and the group by, because SQL wants the plain columns beside a
  // SUM to be grouped. A new tax column goes into prTaxas and also into the sum in prTotal.
  const std::string wColunas = "BDCODCONFSIMPNAC, BDNUMFAIXA, BDDE, BDATE, " + prTaxas;
  w += wColunas;
  // Services IV and annex VI pass no zero columns; the test avoids an empty item between two
  // commas.
  if (!prZeros.empty()) w += ", " + prZeros;
  w += ", " + prTotal + " from " + prTabela;
  if (!wNulo) w += " where BDCODCONFSIMPNAC = " + std::to_string(prConf.AsInteger());
  // The constant zeros need no grouping. Band number and limits are grouped, so the SUM normally
  // covers a single stored row; rows equal in all these columns would merge into one with their
  // rates added together.
  w += " group by " + wColunas;
  // Only the annex VI form also sorts by band number; the others sort by configuration code alone.
  w += prAnexoVI ? " order by BDCODCONFSIMPNAC, BDNUMFAIXA" : " order by BDCODCONFSIMPNAC";
  return w;
}

// prMemory is expressed only through the numbering column: "BDNUMFAIXA" when set, an empty name
// otherwise. The dataset is named "TB" plus the table name.
template <class T>
T* CriaFaixaSN(TComponent* prOwner, const char* prTabela, bool prCad, bool prMemory) {
  return CriaMgrTabela<T>(prOwner, LigacaoTabela(prTabela, prCad, false, false, prMemory ? "BDNUMFAIXA" : "",
                                                 std::string("TB") + prTabela));
}

}  // namespace

// Writes the bodies of the three methods declared by KVT_MGR_FAIXA_SN. Show sets the form name
// before calling the inherited Show, and passes false whatever the caller asked. GetConsulta runs
// the inherited consultation first, so the command text set afterwards is the one that stays.
#define KVT_CORPO_FAIXA_SN(Cls, Tabela, Form, Taxas, Zeros, Total)                        \
  Cls##MGR* Cls##MGR::CreateMGR(TComponent* prOwner, bool prCad, bool prMemory) {          \
    return CriaFaixaSN<Cls##MGR>(prOwner, Tabela, prCad, prMemory);                        \
  }                                                                                        \
  void Cls##MGR::Show(TComponent* AOwner, bool /*prCarregar*/) {                           \
    SetNomeForm(Form);                                                                     \
    TItensConfiguracaoSimplesNacionalMGR::Show(AOwner, false);                             \
  }                                                                                        \
  void Cls##MGR::GetConsulta(const Variant& prCODCONFSIMPNAC) {                            \
    Cls::GetConsulta(prCODCONFSIMPNAC);                                                    \
    CommandText(ConsultaFaixasSN(prCODCONFSIMPNAC, false, Taxas, Zeros, Total, Tabela));   \
  }

// Each use lists its tax columns twice, as columns and inside the SUM, and the two lists must
// agree. Taxes that the table lacks are selected as a constant 0: commerce returns BDISS and BDIPI
// as 0, so a reader finds the same tax fields for commerce, industry and services III.
KVT_CORPO_FAIXA_SN(TOKA_BASE_TTAB_SN_COMERCIO, "OKA_BASE_TTAB_SN_COMERCIO", "TfrCadTabelaFaixasSimplesComercio",
                   "BDIRPJ, BDCSLL, BDCOFINS, BDPIS_PASEP, BDCPP, BDICMS", "0 BDISS, 0 BDIPI",
                   "SUM(BDIRPJ+BDCSLL+BDCOFINS+BDPIS_PASEP+BDCPP+BDICMS) as BDTOTALALIQ")
KVT_CORPO_FAIXA_SN(TOKA_BASE_TTAB_SN_INDUSTRIA, "OKA_BASE_TTAB_SN_INDUSTRIA", "TfrCadTabelaFaixasSimplesIndustria",
                   "BDIRPJ, BDCSLL, BDCOFINS, BDPIS_PASEP, BDCPP, BDICMS, BDIPI", "0 BDISS",
                   "SUM(BDIRPJ+BDCSLL+BDCOFINS+BDPIS_PASEP+BDCPP+BDICMS+BDIPI) as BDTOTALALIQ")
KVT_CORPO_FAIXA_SN(TOKA_BASE_TTAB_SN_SERVICOIII, "OKA_BASE_TTAB_SN_SERVICO_III", "TfrCadTabelaFaixasSimplesServicoIII",
                   "BDIRPJ, BDCSLL, BDCOFINS, BDPIS_PASEP, BDCPP, BDICMS, BDISS", "0 BDIPI",
                   "SUM(BDIRPJ+BDCSLL+BDCOFINS+BDPIS_PASEP+BDCPP+BDICMS+BDISS) as BDTOTALALIQ")
KVT_CORPO_FAIXA_SN(TOKA_BASE_TTAB_SN_SERVICOIV, "OKA_BASE_TTAB_SN_SERVICO_IV", "TfrCadTabelaFaixasSimplesServicoIV",
                   "BDIRPJ, BDCSLL, BDCOFINS, BDPIS_PASEP, BDISS", "",
                   "SUM(BDIRPJ+BDCSLL+BDCOFINS+BDPIS_PASEP+BDISS) as BDTOTALALIQ")

// ---- Annex VI --------------------------------------------------------------------------------------

TOKA_BASE_TTAB_SN_SERVICO_VIMGR* TOKA_BASE_TTAB_SN_SERVICO_VIMGR::CreateMgr(TComponent* prOwner, bool prCad,
                                                                             bool prMemory) {
  return CriaFaixaSN<TOKA_BASE_TTAB_SN_SERVICO_VIMGR>(prOwner, "OKA_BASE_TTAB_SN_SERVICO_VI", prCad, prMemory);
}

// Takes no memory option: the numbering column is left empty and the post mode is replaced by
// tpFirst0.
TOKA_BASE_TTAB_SN_SERVICO_VIMGR* TOKA_BASE_TTAB_SN_SERVICO_VIMGR::CreateMgrFirst0(TComponent* prOwner, bool prCad) {
  TLigacaoTabela w = LigacaoTabela("OKA_BASE_TTAB_SN_SERVICO_VI", prCad, false, false, "", "TBOKA_BASE_TTAB_SN_SERVICO_VI");
  // Has to be set before the call below, which receives w to build the manager.
  w.TypePost = tpFirst0;
  return CriaMgrTabela<TOKA_BASE_TTAB_SN_SERVICO_VIMGR>(prOwner, w);
}

void TOKA_BASE_TTAB_SN_SERVICO_VIMGR::Show(TComponent* AOwner, bool /*prCarregar*/) {
  SetNomeForm("TfrCadTabelaFaixasSimplesServicoVI");
  TItensConfiguracaoSimplesNacionalMGR::Show(AOwner, false);
}

void TOKA_BASE_TTAB_SN_SERVICO_VIMGR::GetConsulta(const Variant& prCODCONFSIMPNAC) {
  TOKA_BASE_TTAB_SN_SERVICO_VI::GetConsulta(prCODCONFSIMPNAC);
  // Annex VI has just two rates, so a band with BDISS 2 and BDALIQGERAL 16.93 gets a BDTOTALALIQ
  // of 18.93.
  CommandText(ConsultaFaixasSN(prCODCONFSIMPNAC, true, "BDISS, BDALIQGERAL", "", "SUM(BDISS+BDALIQGERAL) as BDTOTALALIQ",
                               "OKA_BASE_TTAB_SN_SERVICO_VI"));
}

// ---- Annex V -----------------------------------------------------------------------------------------

TOKA_BASE_TTAB_SN_SERVICO_VMGR::~TOKA_BASE_TTAB_SN_SERVICO_VMGR() {
  // Deleting a null pointer does nothing, so a manager that never received its rate manager can be
  // destroyed too.
  delete FOKA_BASE_TTABVAL_R_SERSNDBMGR;
  FOKA_BASE_TTABVAL_R_SERSNDBMGR = nullptr;
}

TOKA_BASE_TTAB_SN_SERVICO_VMGR* TOKA_BASE_TTAB_SN_SERVICO_VMGR::CreateMgr(TComponent* prOwner, bool prCad) {
  auto* w = CriaMgrTabela<TOKA_BASE_TTAB_SN_SERVICO_VMGR>(
      prOwner, LigacaoTabela("OKA_BASE_TTAB_SN_SERVICO_V", prCad, false, false, "", "TBOKA_BASE_TTAB_SN_SERVICO_V"));
  // The rate manager gets w as its owner and the same prCad, so both work in the same registration
  // or consultation mode.
  w->FOKA_BASE_TTABVAL_R_SERSNDBMGR = TOKA_BASE_TTABVAL_R_SERSNMGR::CreateMgr(w, prCad);
  // Owned, not a child: its consultations list the rates of every band order asked for.
  w->RemoveAggregateDAO(w->FOKA_BASE_TTABVAL_R_SERSNDBMGR);
  return w;
}

bool TOKA_BASE_TTAB_SN_SERVICO_VMGR::Inicializa() {
  bool w = TOKA_BASE_TTAB_SN_SERVICO_V::Inicializa();
  // Clears the pointer without deleting what it held, so this must run before CreateMgr stores the
  // rate manager, not after.
  FOKA_BASE_TTABVAL_R_SERSNDBMGR = nullptr;
  return w;
}

void TOKA_BASE_TTAB_SN_SERVICO_VMGR::Show(TComponent* AOwner, bool /*prCarregar*/) {
  SetNomeForm("TfrCadFatorRFaixasServicoVSimplesNacional");
  TItensConfiguracaoSimplesNacionalMGR::Show(AOwner, false);
}

void TOKA_BASE_TTAB_SN_SERVICO_VMGR::GetConsulta(const Variant& prCODCONFSIMPNAC) {
  TOKA_BASE_TTAB_SN_SERVICO_V::GetConsulta(prCODCONFSIMPNAC);
  // Unlike the other annexes, which run a "first 0" statement for a null code, this one sets no
  // new command.
  if (prCODCONFSIMPNAC.IsNull()) return;
  // BDIPI, BDICMS and BDCPP are added as constant zeros beside the table's own columns. There is
  // no SUM and so no grouping; the rows come straight from the table in band order.
  CommandText("select T.*, 0 BDIPI, 0 BDICMS, 0 BDCPP from OKA_BASE_TTAB_SN_SERVICO_V T where BDCODCONFSIMPNAC = " +
              std::to_string(prCODCONFSIMPNAC.AsInteger()) + " order by BDORDEMTABSER");
}

TOKA_BASE_TTAB_R_SERSNMGR* TOKA_BASE_TTAB_R_SERSNMGR::CreateMgr(TComponent* prOwner, bool prCad) {
  return CriaMgrTabela<TOKA_BASE_TTAB_R_SERSNMGR>(
      prOwner, LigacaoTabela("OKA_BASE_TTAB_R_SERSN", prCad, false, false, "", "TBOKA_BASE_TTAB_R_SERSN"));
}

void TOKA_BASE_TTAB_R_SERSNMGR::getConsulta() { CommandText("select * from OKA_BASE_TTAB_R_SERSN"); }

// Narrows the range registry to the range whose BDCODIGOR is prvlr; getConsulta lists them all.
void TOKA_BASE_TTAB_R_SERSNMGR::getSelect_Edit(int prvlr) {
  CommandText("select * from OKA_BASE_TTAB_R_SERSN where BDCODIGOR = " + std::to_string(prvlr));
}

TOKA_BASE_TTABVAL_R_SERSNMGR* TOKA_BASE_TTABVAL_R_SERSNMGR::CreateMgr(TComponent* prOwner, bool prCad) {
  return CriaMgrTabela<TOKA_BASE_TTABVAL_R_SERSNMGR>(
      prOwner, LigacaoTabela("OKA_BASE_TTABVAL_R_SERSN", prCad, false, false, "", "TBOKA_BASE_TTABVAL_R_SERSN"));
}

// Joins each rate to its range through BDCODIGOR to bring in bdfatorr. With prConf 3 and prfaixa 2
// the filter is configuration 3 and band order 2; with prfaixa 0 it is configuration 3 alone.
void TOKA_BASE_TTABVAL_R_SERSNMGR::GetConsulta(int prConf, int prfaixa) {
  std::string w =
      "Select fx.*, ft.bdfatorr from OKA_BASE_TTABVAL_R_SERSN fx , OKA_BASE_TTAB_R_SERSN ft where ft.BDCODIGOR = "
      "fx.BDCODIGOR and fx.BDCODCONFSIMPNAC = " + std::to_string(prConf);
  // Zero stands for "all bands", so a band stored with order 0 cannot be asked for by itself.
  if (prfaixa != 0) w += " and fx.BDORDEMTABSER = " + std::to_string(prfaixa);
  CommandText(w);
}

}  // namespace escrita
