#pragma once
// Writers of the item totals of a Redução Z reading (SPED C425, and the transport-ticket lines
// D370, which bring a city instead of a product): per line InicializaVariaveis, company, key,
// totalizer order and number, for the rate writers the order and rate of the total row (written
// or found first by the totals-by-rate writer), the values the line has, then SetRegistro; then the
// importer reads back the nature, rate, base and value the row ended with, for the reading's totals
// by CFOP.
//
// A line is added to the row of the same product under the same totalizer (and total row), else it
// gets a new row with the next BDORDEMC425. Besides the row, a write fills the analytic columns
// (nature, ICMS CST, rate, base and value) from the totalizer order and applies the company's action
// plans to the row. A line with nothing to write leaves the dataset alone. A line added to an
// existing row of an ICMS rate total adds its base and tax to the row's.
//
// Ownership: every manager is borrowed, except the company manager and the NCM registry the
// constructor creates when none is handed.

#include <memory>
#include <string>
#include <vector>

#include "platform/rtl/Component.h"
#include "platform/rtl/Currency.h"
#include "platform/rtl/Variant.h"

namespace escrita {

class TCADPRO_VINCMGR;
class TEmpresasMGR;
class TNCMMGR;
class TDAOFactory;
class TOKA_BASE_TCADMAQMRCMGR;
class TOKA_BASE_TPLANOACOESTROCAMGR;
class TOKA_EMP_TREDZC425PADRAOMGR;
class TOKA_EMP_TREDZMGR;
class TParametroFiltroTroca;

// The species and series of the reading's machine in the plan filter: the header manager positioned
// on the reading (company and key) when its current row is another, then the machine of its
// BDORDEMMAQ in the header's machine lookup (BDALTORDEMMAQ 0) or in the machines the import created
// (1, prMaqImportacao).
void PreencheMaquinaFiltroRedZ(TParametroFiltroTroca& prParametro, TOKA_EMP_TREDZMGR* prDAOLancRedZ,
                               TOKA_BASE_TCADMAQMRCMGR* prMaqImportacao, int prCodEmp, int prChave);

class TImportacaoRedZC425Padrao : public TObject {
public:
  explicit TImportacaoRedZC425Padrao(TComponent* prOwner = nullptr);
  ~TImportacaoRedZC425Padrao() override;
  TImportacaoRedZC425Padrao(const TImportacaoRedZC425Padrao&) = delete;
  TImportacaoRedZC425Padrao& operator=(const TImportacaoRedZC425Padrao&) = delete;

  virtual void InicializaVariaveis();
  // The base write: the row found or appended and the line's values on it, left in edit or insert
  // state. False, touching nothing, when the line has nothing to write.
  virtual bool GravaBase();
  virtual void SetRegistro() = 0;
  // Positions on the row of the line's product and edits it, else appends a row numbered next;
  // answers whether it was found.
  virtual bool ExisteRegistro();
  virtual void PreencheCamposC490();
  virtual void AplicaAcoes() {}
  virtual void PreencheParametroFiltroTroca(TParametroFiltroTroca& prParametro);

  void SetDAOC425(TOKA_EMP_TREDZC425PADRAOMGR* prDAO) { FDAOC425 = prDAO; }
  TOKA_EMP_TREDZC425PADRAOMGR* GetDAOC425() const { return FDAOC425; }
  void SetDAOLancRedZ(TOKA_EMP_TREDZMGR* prDAO) { FDAOLancRedZ = prDAO; }
  void SetDAOProduto(TCADPRO_VINCMGR* prDAO) { FDAOProduto = prDAO; }
  void SetDAOCadMaqMRC(TOKA_BASE_TCADMAQMRCMGR* prDAO) { FDAOCadMaqMRC = prDAO; }
  // Borrowed; the writer's own company manager is freed when another is handed.
  void SetDAOEmpresaSQL(TEmpresasMGR* prDAO);
  TEmpresasMGR* GetDAOEmpresaSQL() const { return FDAOEmpresaSQL; }
  void SetDAOAcoesTroca(TOKA_BASE_TPLANOACOESTROCAMGR* prDAO) { FDAOAcoesTroca = prDAO; }
  // Borrowed; the writer's own NCM registry is freed when another is handed.
  void SetDAONCM(TNCMMGR* prDAO);

  void SetCodEmpLay(int v) { FCodEmpLay = v; }
  void SetChaveLay(int v) { FChaveLay = v; }
  void SetOrdemTotLay(int v) { FOrdemTotLay = v; }
  void SetNumTotLay(int v) { FNumTotLay = v; }
  void SetCodProdArqLay(const std::string& v) { FCodProdArqLay = v; }
  // The registry's product of the file's item code (0: none found).
  void SetCodProdLay(int v) { FCodProd = v; }
  void SetDescProd(const std::string& v) { FDescProd = v; }
  void SetCodigoEAN(const std::string& v) { FCodigoEAN = v; }
  void SetNCMPRODLay(int v) { FNCMPRODLay = v; }
  void setCODCESTLay(int v) { FCODCESTLay = v; }
  void SetCodCidLay(int v) { FCodCidLay = v; }
  void SetNomeCid(const std::string& v) { FNomeCid = v; }
  void SetNatRecLay(int v) { FNatRecLay = v; }
  void SetCSTPISLay(const std::string& v) { FCSTPISLay = v; }
  void SetCSTCOFLay(const std::string& v) { FCSTCOFLay = v; }
  void SetQtdAcuLay(Currency v) { FQtdAcuLay = v; }
  void SetVlrAcuLay(Currency v) { FVlrAcuLay = v; }
  void SetVlrPISLay(Currency v) { FVlrPISLay = v; }
  void SetVl_Bc_PISLay(Currency v) { FVlBcPISLay = v; }
  void SetAliq_PISLay(Currency v) { FAliqPISLay = v; }
  void SetQuant_Bc_PISLay(Currency v) { FQuantBcPISLay = v; }
  void SetAliq_PIS_QuantLay(Currency v) { FAliqPISQuantLay = v; }
  void SetVl_Bc_CofinsLay(Currency v) { FVlBcCofinsLay = v; }
  void SetAliq_CofinsLay(Currency v) { FAliqCofinsLay = v; }
  void SetQuant_Bc_CofinsLay(Currency v) { FQuantBcCofinsLay = v; }
  void SetAliq_Cofins_QuantLay(Currency v) { FAliqCofinsQuantLay = v; }
  void SetVlrCofinsLay(Currency v) { FVlrCofinsLay = v; }
  void SetCodNat(int v) { FCodNat = v; }
  void SetServico(bool v) { FServico = v; }
  void SetNaoGeraC490(bool v) { FNaoGeraC490 = v; }
  void SetBaseICMSLay(Currency v) { FBaseICMSLay = v; }
  void SetVlrICMSLay(Currency v) { FVlrICMSLay = v; }

  // Given back after SetRegistro.
  int GetCodNatLay() const { return FCodNatLay; }
  int GetChaveLay() const { return FChaveLay; }
  // The value of the line (not the row's sum); 0 when none was given.
  Currency GetVlrAcuLay() const { return FVlrAcuLay > Currency() ? FVlrAcuLay : Currency(); }
  int GetOrdemC425() const { return FOrdemC425; }
  Currency GetAliqICMSLay() const { return FAliqICMSLayRet; }
  Currency GetBaseICMSLay() const { return FBaseICMSLay; }
  Currency GetVlrICMSLay() const { return FVlrICMSLay; }
  Currency GetBaseISSLay() const { return FBaseISSLay; }
  Currency GetVlrISSLay() const { return FVlrISSLay; }

protected:
  // The columns of the total row the rate writers add to the product search ("" for the plain one)
  // and its order.
  virtual std::string ColunaOrdemTotal() const { return ""; }
  virtual int OrdemTotal() const { return 0; }
  // The key columns of the line's reading, totalizer order (and total row), with their values.
  std::string CamposTotalizador(std::vector<Variant>& prValores) const;
  // The next BDORDEMC425 of the reading, totalizer order (and total row).
  int ProximaOrdem();
  // Whether the company's data row generates the C490 rows from the item totals.
  bool GeraC490() const;
  // Session, origin and link counter, the importer's nature: steps shared by the three writes.
  void GravaVinculo();
  void AplicaAcoesPlano(bool prISS);

  TOKA_EMP_TREDZC425PADRAOMGR* FDAOC425 = nullptr;
  TOKA_EMP_TREDZMGR* FDAOLancRedZ = nullptr;
  TCADPRO_VINCMGR* FDAOProduto = nullptr;
  TOKA_BASE_TCADMAQMRCMGR* FDAOCadMaqMRC = nullptr;
  TEmpresasMGR* FDAOEmpresaSQL = nullptr;
  TOKA_BASE_TPLANOACOESTROCAMGR* FDAOAcoesTroca = nullptr;
  TNCMMGR* FDAONCM = nullptr;
  std::unique_ptr<TEmpresasMGR> FEmpresaPropria;
  std::unique_ptr<TNCMMGR> FNCMProprio;
  // The PIS and COFINS situations the lines name, when the manager was handed no registry of them.
  std::unique_ptr<TDAOFactory> FCSTPISProprio, FCSTCOFProprio;

  int FCodEmpLay = -1, FChaveLay = -1, FOrdemTotLay = -1, FNumTotLay = -1, FNCMPRODLay = 0, FCODCESTLay = -1,
      FCodCidLay = 0, FNatRecLay = -1, FCodNat = 0, FCodNatLay = 0, FOrdemC425 = 0;
  int FCodProd = 0, FAltCodProd = 0, FCodProdVinc = 0;
  std::string FCodProdArqLay = "#", FDescProd, FCodigoEAN = "#", FNomeCid, FCSTPISLay = "#", FCSTCOFLay = "#";
  Currency FQtdAcuLay, FVlrAcuLay, FVlrPISLay, FVlBcPISLay, FAliqPISLay, FQuantBcPISLay, FAliqPISQuantLay,
      FVlBcCofinsLay, FAliqCofinsLay, FQuantBcCofinsLay, FAliqCofinsQuantLay, FVlrCofinsLay;
  bool FServico = false, FNaoGeraC490 = false;
  Currency FBaseICMSLay, FVlrICMSLay, FAliqICMSLayRet, FBaseISSLay, FVlrISSLay;
  // The base and tax the found row had before this line (0 on a new row).
  double FBaseICMSAnterior = 0, FVlrICMSAnterior = 0;
  bool FAchou = false;
  // For the whole run.
  int FCodEmpAnt = -1, FContadorVinculo = 0;
};

// Items of the totalizers that are not a rate (substitution, exempt, non-incidence, ISSQN...).
class TImportacaoRedZC425 : public TImportacaoRedZC425Padrao {
public:
  explicit TImportacaoRedZC425(TComponent* prOwner = nullptr);
  void InicializaVariaveis() override;
  void SetRegistro() override;
  void PreencheCamposC490() override;
  void AplicaAcoes() override { AplicaAcoesPlano(false); }
  void SetDescTotLay(const std::string& v) { FDescTotLay = v; }

private:
  std::string FDescTotLay = "#";
};

// Items of an ICMS rate totalizer, under the reading's total row of that rate.
class TImportacaoRedZC425Aliq : public TImportacaoRedZC425Padrao {
public:
  explicit TImportacaoRedZC425Aliq(TComponent* prOwner = nullptr);
  void InicializaVariaveis() override;
  void SetRegistro() override;
  void PreencheCamposC490() override;
  void AplicaAcoes() override { AplicaAcoesPlano(false); }
  void SetOrdemICMSLay(int v) { FOrdemICMSLay = v; }
  void SetAliqICMSVarAliqLay(Currency v) { FAliqICMSVarAliqLay = v; }

protected:
  std::string ColunaOrdemTotal() const override { return "BDORDEMICMS"; }
  int OrdemTotal() const override { return FOrdemICMSLay; }

private:
  int FOrdemICMSLay = -1;
  Currency FAliqICMSVarAliqLay;
};

// Items of an ISS rate totalizer, under the reading's ISS total row of that rate.
class TImportacaoRedZC425AliqISS : public TImportacaoRedZC425Padrao {
public:
  explicit TImportacaoRedZC425AliqISS(TComponent* prOwner = nullptr);
  void InicializaVariaveis() override;
  void SetRegistro() override;
  void PreencheCamposC490() override;
  void AplicaAcoes() override { AplicaAcoesPlano(true); }
  void SetOrdemISSLay(int v) { FOrdemISSLay = v; }
  void SetAliqISSVarAliqLay(Currency v) { FAliqISSVarAliqLay = v; }
  void SetORDVINCPROC425Aliq(int v) { FContadorVinculo = v; }

protected:
  std::string ColunaOrdemTotal() const override { return "BDORDEMISS"; }
  int OrdemTotal() const override { return FOrdemISSLay; }

private:
  int FOrdemISSLay = -1;
  Currency FAliqISSVarAliqLay;
};

}  // namespace escrita
