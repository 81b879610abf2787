#pragma once
// Writer of the ICMS adjustments under an observation of an imported entry (register C197, or C597
// under a C595; OKA_EMP_TC197ENT / OKA_EMP_TC197SAI), one row per call, always appended: the
// adjustment code is resolved in the adjustment-code registry (at a validity date when one is
// given), the exchange plans may rewrite the row or ask for the observation alone (the row is then
// dropped). After a run of generated adjustments the C195 writer has the entry's rows consolidated
// by rate (VerificaAliqICMSDuplicadas).
//
// Ownership: every manager handed by the Set... calls is borrowed (never freed here).

#include <map>
#include <set>
#include <string>

#include "import/framework/uImportacaoA170.h"  // TOrigemProduto
#include "platform/rtl/Component.h"
#include "platform/rtl/Currency.h"
#include "platform/rtl/DateTime.h"

namespace escrita {

class TEmpresasMGR;
class TImportacaoMovProPadrao;
class TCADPRO_VINCMGR;
class TOKA_BASE_TPLANOACOESTROCAMGR;
class TParametroFiltroTroca;
class Toka_emp_tc197PadraoMGR;

class TImportacaoC197Padrao : public TObject {
public:
  explicit TImportacaoC197Padrao(TComponent* prOwner = nullptr);
  ~TImportacaoC197Padrao() override;
  TImportacaoC197Padrao(const TImportacaoC197Padrao&) = delete;
  TImportacaoC197Padrao& operator=(const TImportacaoC197Padrao&) = delete;

  void InicializaVariaveis();
  // Appends and posts one adjustment (or cancels it when a plan asks for the observation alone);
  // with prLancaProd false the row keeps no product and gets no link number.
  void SetRegistro(bool prLancaProd);
  // The entry of the observation manager's current row: its adjustments (all but those of origin
  // 142, which stay as they are) are grouped by observation, rate and (grouping on) product link,
  // deleted and written again one row per group with the summed base, ICMS and other values.
  void VerificaAliqICMSDuplicadas();

  void SetListaAliqICMSProd(int prIndOper, int prCodEmp, int prChave, int prCodProd, Currency prAliqICMS);
  bool GetAliqICMSProd(int prIndOper, int prCodEmp, int prChave, int prCodProd, Currency prAliqICMS) const;

  void SetDAOC197(Toka_emp_tc197PadraoMGR* p) { FDAOC197 = p; }
  void SetDAOC195(TDAOFactory* p) { FDAOC195 = p; }
  void SetDAOVINCC197(TDAOFactory* p) { FDAOVINCC197 = p; }
  void SetDaoMovPro(TDAOFactory* p) { FDaoMovPro = p; }
  void SetDaoItem(TDAOFactory* p) { FDaoItem = p; }
  void SetDAOAcoesTroca(TOKA_BASE_TPLANOACOESTROCAMGR* p) { FDAOAcoesTroca = p; }
  // The product registry handed to the plans (the product-line writer's own when one is set).
  void SetDAOCAPRO_VINC(TCADPRO_VINCMGR* p) { FDAOCAPRO_VINC = p; }
  // The plans' filter from the product-line writer's current line; nothing without that writer.
  void PreencheParametroFiltroTroca(TParametroFiltroTroca& prParametro);
  void SetDAOEmpresaSQL(TEmpresasMGR* p) { FDAOEmpresaSQL = p; }
  void SetImportacaoMovPro(TImportacaoMovProPadrao* p) { FImportacaoMovPro = p; }

  void SetCODEMP_Lay(int v) { FCodEmpLay = v; }
  void SetCHAVE_Lay(int v) { FChaveLay = v; }
  void SetORDEMOBS_Lay(int v) { FOrdemObsLay = v; }
  void SetORDEMOUTOBR_Lay(int v) { FOrdemOutObrLay = v; }
  void SetCODPROD_Lay(int v) { FCodProdLay = v; }
  // Accepted, not written.
  void SetAltCodProdLay(int v) { FAltCodProdLay = v; }
  void SetCODPRODVINCLay(int v) { FCodProdVincLay = v; }
  void SetCODTER_Lay(int v) { FCodTerLay = v; }
  void SetNOMETER_Lay(const std::string& v) { FNomeTerLay = v; }
  void SetCNPJTER_Lay(const std::string& v) { FCNPJTerLay = v; }
  void SetCODAJUPAD_Lay(const std::string& v) { FCodAjuPadLay = v; }
  void SetCODAJUPAD_DATA(TDateTime v) { FCodAjuPadData = v; }
  void SetDESCCOMPL_Lay(const std::string& v) { FDescComplLay = v; }
  void SetCODITEM_Lay(const std::string& v) { FCodItemLay = v; }
  void SetCodProdArqLay(const std::string& v) { FCodProdArqLay = v; }
  void SetDescProdArqLay(const std::string& v) { FDescProdArqLay = v; }
  void SetCodigoEan(const std::string& v) { FCodigoEan = v; }
  void SetBICMS_Lay(Currency v) { FBICMSLay = v; }
  void SetALIQICMS_Lay(Currency v) { FAliqICMSLay = v; }
  void SetVLRICMS_Lay(Currency v) { FVlrICMSLay = v; }
  void SetOUTVLR_Lay(Currency v) { FOutVlrLay = v; }
  void SetOrigemProduto(TOrigemProduto v) { FOrigemProduto = v; }
  void SetChaveSped(const std::string& v) { FChaveSped = v; }
  Currency GetVLRICMS_Lay() const { return FVlrICMSLay; }

private:
  // The registry's internal code, standard code and description of the row's adjustment code.
  void ResolveCodigoAjuste(TDAOFactory& prDAO);

  Toka_emp_tc197PadraoMGR* FDAOC197 = nullptr;
  TDAOFactory* FDAOC195 = nullptr;
  TDAOFactory* FDAOVINCC197 = nullptr;
  TDAOFactory* FDaoMovPro = nullptr;
  TDAOFactory* FDaoItem = nullptr;
  TOKA_BASE_TPLANOACOESTROCAMGR* FDAOAcoesTroca = nullptr;
  TEmpresasMGR* FDAOEmpresaSQL = nullptr;
  TImportacaoMovProPadrao* FImportacaoMovPro = nullptr;
  TCADPRO_VINCMGR* FDAOCAPRO_VINC = nullptr;

  int FCodEmpLay = -1, FChaveLay = -1, FOrdemObsLay = -1, FOrdemOutObrLay = -1, FCodProdLay = -1,
      FAltCodProdLay = -1, FCodProdVincLay = 0, FCodTerLay = 0;
  std::string FNomeTerLay, FCNPJTerLay, FCodAjuPadLay, FDescComplLay, FCodItemLay, FCodProdArqLay,
      FDescProdArqLay, FCodigoEan;
  TDateTime FCodAjuPadData;
  Currency FBICMSLay, FAliqICMSLay, FVlrICMSLay, FOutVlrLay;
  TOrigemProduto FOrigemProduto = topNenhum;
  std::string FChaveSped;

  // The run's link number (never reset) and the rates of products noted.
  int FOrdVincProC197 = 0;
  std::set<std::string> FListaAliqProd;
};

}  // namespace escrita
