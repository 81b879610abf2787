#pragma once
// Writer of the items (C470) of the documents a fiscal printer issued during a Redução Z reading
// (OKA_EMP_TITEMDOCECF): per item InicializaVariaveis, company, key, document order, the item's
// values, then SetRegistro. Every item is a new row numbered within its document; the ICMS, PIS and
// COFINS CSTs and the nature of revenue are resolved through their registries, an ICMS CST missing
// or not registered is reported in the import's inconsistency list and written as code 1; the
// company's CFOP conversion plan and then its action plans are applied before the post.
//
// Each company change reloads the company's plans: a company without a CFOP conversion plan
// converts nothing, whatever an earlier company of the run loaded.
//
// Ownership: the managers and the inconsistency list are borrowed; the CFOP plan manager and the
// CST registries are the writer's own.

#include <memory>
#include <string>

#include "platform/rtl/Component.h"
#include "platform/rtl/Currency.h"

namespace escrita {

class TCADPRO_VINCMGR;
class TDAOFactory;
class TEmpresasMGR;
class TInconsistencias_KVT;
class TOKA_BASE_TCADMAQMRCMGR;
class TOKA_BASE_TPLANOACOESTROCAMGR;
class TOKA_BASE_TPLANOCFOPCONFMGR;
class TOKA_EMP_TITEMDOCECFMGR;
class TOKA_EMP_TREDZMGR;
class TParametroFiltroTroca;

class TImportacaoRedZItemDocECF_C470 : public TObject {
public:
  explicit TImportacaoRedZItemDocECF_C470(TComponent* prOwner = nullptr, TInconsistencias_KVT* prLista = nullptr);
  ~TImportacaoRedZItemDocECF_C470() override;
  TImportacaoRedZItemDocECF_C470(const TImportacaoRedZItemDocECF_C470&) = delete;
  TImportacaoRedZItemDocECF_C470& operator=(const TImportacaoRedZItemDocECF_C470&) = delete;

  virtual void InicializaVariaveis();
  virtual void SetRegistro();
  bool GravaRegistro() const;
  bool ExisteRegistro() const { return false; }
  void AplicaAcoesCFOP();
  void AplicaAcoes();
  void PreencheParametroFiltroTroca(TParametroFiltroTroca& prParametro);

  void SetDAOC470(TOKA_EMP_TITEMDOCECFMGR* prDAO) { FDAOC470 = prDAO; }
  void SetDAOLancRedZ(TOKA_EMP_TREDZMGR* prDAO) { FDAOLancRedZ = prDAO; }
  void SetDAOProduto(TCADPRO_VINCMGR* prDAO) { FDAOProduto = prDAO; }
  void SetDAOCadMaqMRC(TOKA_BASE_TCADMAQMRCMGR* prDAO) { FDAOCadMaqMRC = prDAO; }
  void SetDAOEmpresaSQL(TEmpresasMGR* prDAO) { FDAOEmpresaSQL = prDAO; }
  void SetDAOAcoesTroca(TOKA_BASE_TPLANOACOESTROCAMGR* prDAO) { FDAOAcoesTroca = prDAO; }
  void SetInconsistencias_KVT(TInconsistencias_KVT* prLista) { FInconsistencias = prLista; }
  TOKA_BASE_TPLANOCFOPCONFMGR* GetDAOAcoesTrocaCFOP() const { return FDAOAcoesTrocaCFOP.get(); }

  void SetCodEmpLay(int v) { FCodEmpLay = v; }
  void SetChaveLay(int v) { FChaveLay = v; }
  void SetOrdemDocECFLay(int v) { FOrdemDocECFLay = v; }
  void SetCodFatConLay(int v) { FCodFatConLay = v; }
  void SetCodProdFatConLay(int v) { FCodProdFatConLay = v; }
  void SetCodProdArqLay(const std::string& v) { FCodProdArqLay = v; }
  // The registry's product of the file's item code (0: none found).
  void SetCodProdLay(int v) { FCodProd = v; }
  void SetDescProd(const std::string& v) { FDescProd = v; }
  void SetAltCodProdLay(int v) { FAltCodProdLay = FAltCodProd = v; }
  void SetCodNatLay(int v) { FCodNatLay = v; }
  // Left-padded with "0" to three characters ("60" is looked up as "060").
  void SetCodCSTICMSLay(const std::string& v);
  void SetQtdItemLay(Currency v) { FQtdItemLay = v; }
  void SetQtdItemCanLay(Currency v) { FQtdItemCanLay = v; }
  void SetVlrTotProLay(Currency v) { FVlrTotProLay = v; }
  void SetAliqICMSLay(Currency v) { FAliqICMSLay = v; }
  void SetVlrICMS(Currency v) { FVlrICMS = v; }
  void SetVlrPISLay(Currency v) { FVlrPISLay = v; }
  void SetVlrCofinsLay(Currency v) { FVlrCofinsLay = v; }
  void SetVl_BC_PISLay(Currency v) { FVlBcPISLay = v; }
  void SetAliq_PISLay(Currency v) { FAliqPISLay = v; }
  void SetQuant_BC_PISLay(Currency v) { FQuantBcPISLay = v; }
  void SetAliq_PIS_QuantLay(Currency v) { FAliqPISQuantLay = v; }
  void SetVl_BC_CofinsLay(Currency v) { FVlBcCofinsLay = v; }
  void SetAliq_CofinsLay(Currency v) { FAliqCofinsLay = v; }
  void SetQuant_BC_CofinsLay(Currency v) { FQuantBcCofinsLay = v; }
  void SetAliq_Cofins_QuantLay(Currency v) { FAliqCofinsQuantLay = v; }
  void SetCodCSTPISLay(const std::string& v) { FCodCSTPISLay = v; }
  void SetCodCSTCOFLay(const std::string& v) { FCodCSTCOFLay = v; }
  void SetCodNatRecLay(int v) { FCodNatRecLay = v; }
  void SetCodigoEAN(const std::string& v) { FCodigoEAN = v; }
  void SetNCMPRODLay(int v) { FNCMPRODLay = v; }
  void SetCODCestLay(const std::string& v) { FCODCestLay = v; }

  int GetOrdemC470() const { return FOrdemC470; }

private:
  void CarregaEmpresa();

  TOKA_EMP_TITEMDOCECFMGR* FDAOC470 = nullptr;
  TOKA_EMP_TREDZMGR* FDAOLancRedZ = nullptr;
  TCADPRO_VINCMGR* FDAOProduto = nullptr;
  TOKA_BASE_TCADMAQMRCMGR* FDAOCadMaqMRC = nullptr;
  TEmpresasMGR* FDAOEmpresaSQL = nullptr;
  TOKA_BASE_TPLANOACOESTROCAMGR* FDAOAcoesTroca = nullptr;
  TInconsistencias_KVT* FInconsistencias = nullptr;
  std::unique_ptr<TOKA_BASE_TPLANOCFOPCONFMGR> FDAOAcoesTrocaCFOP;
  std::unique_ptr<TDAOFactory> FCSTICMS, FCSTPIS, FCSTCOF;
  std::unique_ptr<TDAOFactory> FNaturezas;  // natures and their classification, read on first use

  int FCodEmpLay = -1, FChaveLay = -1, FOrdemDocECFLay = -1, FCodFatConLay = -1, FCodProdFatConLay = -1,
      FAltCodProdLay = -1, FCodNatLay = -1, FCodNatRecLay = -1, FNCMPRODLay = -1;
  int FOrdemC470 = 0, FCodProd = 0, FAltCodProd = 0, FCodProdVinc = 0;
  std::string FCodProdArqLay = "#", FDescProd, FCodCSTICMSLay = "#", FCodCSTPISLay = "#", FCodCSTCOFLay = "#",
              FCodigoEAN = "#", FCODCestLay = "#";
  Currency FQtdItemLay, FQtdItemCanLay, FVlrTotProLay, FAliqICMSLay, FVlrICMS, FVlrPISLay, FVlrCofinsLay, FVlBcPISLay,
      FAliqPISLay, FQuantBcPISLay, FAliqPISQuantLay, FVlBcCofinsLay, FAliqCofinsLay, FQuantBcCofinsLay,
      FAliqCofinsQuantLay;
  // For the whole run.
  int FContadorItem = 0, FContadorVinculo = 0, FCodEmpAnt = -1, FChaveAnt = -1, FOrdemDocAnt = -1;
  int FCodPlaCFOPCarregado = 0;
  bool FPlanoCFOPDaEmpresa = false;
};

}  // namespace escrita
