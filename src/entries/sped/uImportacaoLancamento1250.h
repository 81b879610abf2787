#pragma once
// Writers of the importers for the ICMS-ST reimbursement records (C180, C181, C185, C186, C380,
// C480): reset, set the values one register line carries, SetRegistro. The row of the product
// line is found (or appended), the reason and unit are mapped to their registries and the
// quantity and unit values are added onto what the row holds. Values not given (-1, empty) never
// overwrite a column.

#include <string>

#include "platform/rtl/DateTime.h"

namespace escrita {

class TComponent;
class TOKA_EMP_TSTRS1250_PADRAOMGR;
class TOKA_BASE_TTABINFAD57MGR;
class TUnidadeMedidaMGR;

class TImportacaoLancamento1250 {
public:
  // Creates the reason registry (table 5.7, opened on every row) and the units, both kept by the
  // writer and freed with it.
  explicit TImportacaoLancamento1250(TComponent* prOwner);
  virtual ~TImportacaoLancamento1250();
  TImportacaoLancamento1250(const TImportacaoLancamento1250&) = delete;
  TImportacaoLancamento1250& operator=(const TImportacaoLancamento1250&) = delete;

  // The member manager whose dataset receives the rows (handed, not owned).
  void SetDaoMov1250(TOKA_EMP_TSTRS1250_PADRAOMGR* prDao) { FDao = prDao; }
  TOKA_EMP_TSTRS1250_PADRAOMGR* GetDaoMov1250() const { return FDao; }

  // Every value back to not given.
  void InicializaVariaveis();

  void SetCodEmpLay(int p) { FCodEmp = p; }
  void SetChaveLay(int p) { FChave = p; }
  void SetOrdemLay(int p) { FOrdem = p; }
  void SetOrdemProLay(int p) { FOrdemPro = p; }
  void SetCodProdLay(int p) { FCodProd = p; }
  void SetCodMotivoLay(const std::string& p) { FCodMotivoLay = p; }
  void SetCodMotivo(int p) { FCodMotivo = p; }
  void SetUnidMedidaLay(const std::string& p) { FUnidMedidaLay = p; }
  void SetCodUniMedida(int p) { FCodUniMedida = p; }
  void SetQtdConvertida(double p) { FValores[0] = p; }
  void SetVlrUnitConvert(double p) { FValores[1] = p; }
  void SetVlrUnitICMSOP(double p) { FValores[2] = p; }
  void SetVlrUnitICMSEfetivo(double p) { FValores[3] = p; }
  void SetVlrUnitICMSOPEstoq(double p) { FValores[4] = p; }
  void SetVlrUnitICMSSTEstoq(double p) { FValores[5] = p; }
  void SetVlrUnitFCPSTEstoq(double p) { FValores[6] = p; }
  void SetVlrUnitICMSSTRestit(double p) { FValores[7] = p; }
  void SetVlrUnitFCPSTRestit(double p) { FValores[8] = p; }
  void SetVlrUnitICMSSTCompl(double p) { FValores[9] = p; }
  void SetVlrUnitFCPSTCompl(double p) { FValores[10] = p; }
  void SetBCUnitICMSST(double p) { FBCUnitICMSST = p; }
  void SetVlrUnitICMSST(double p) { FVlrUnitICMSST = p; }
  void SetVlrUnitFCPST(double p) { FVlrUnitFCPST = p; }
  void SetRespRetencao(int p) { FRespRetencao = p; }
  void SetCodArrecadacao(int p) { FCodArrecadacao = p; }
  void SetNumDocArrecad(const std::string& p) { FNumDocArrecad = p; }
  void SetModelo(int p) { FModelo = p; }
  void SetSerie(const std::string& p) { FSerie = p; }
  void SetSerieMaq(const std::string& p) { FSerieMaq = p; }
  void SetNumDoc(int p) { FNumDoc = p; }
  void SetChaveNFE(const std::string& p) { FChaveNFE = p; }
  void SetDtEmissao(TDateTime p) { FDtEmissao = p; }
  void SetOrdemProdOrig(int p) { FOrdemProdOrig = p; }
  void SetNumDocCoo(int p) { FNumDocCoo = p; }
  void SetDataRedZ(TDateTime p) { FDataRedZ = p; }

  // Writes one line: the row of company, key, item and product order (all as given, -1 included)
  // is edited, else a row is appended; see the class comment. Origin 103. Posts.
  void SetRegistro();

protected:
  // The member's own columns into the current row (nothing in the base).
  virtual void SetaCamposAux() {}
  // Helpers of the hooks: a value written only when given (above 0, or not empty).
  void GravaInteiroPositivo(const char* prCampo, int prValor);
  void GravaRealPositivo(const char* prCampo, double prValor);
  void GravaTexto(const char* prCampo, const std::string& prValor);
  void GravaData(const char* prCampo, TDateTime prValor);
  // The reference to the original document (C181, C186).
  void GravaDocOrig(bool prSerieMaq);
  // The unit ST values of the document (C180, C186), replacing the column.
  void GravaSTUnitario();
  // Stamps the row with the manager's import session (bulk imports).
  void CarimbaSessao();

  TOKA_EMP_TSTRS1250_PADRAOMGR* FDao = nullptr;
  int FCodEmp = -1, FChave = -1, FOrdem = -1, FOrdemPro = -1, FCodProd = -1;
  std::string FCodMotivoLay;
  int FCodMotivo = -1;
  std::string FUnidMedidaLay;
  int FCodUniMedida = -1;
  double FValores[11] = {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
  double FBCUnitICMSST = -1, FVlrUnitICMSST = -1, FVlrUnitFCPST = -1;
  int FRespRetencao = -1, FCodArrecadacao = -1;
  std::string FNumDocArrecad;
  int FModelo = -1;
  std::string FSerie, FSerieMaq;
  int FNumDoc = -1;
  std::string FChaveNFE;
  TDateTime FDtEmissao{-1};
  int FOrdemProdOrig = -1;
  int FNumDocCoo = -1;
  TDateTime FDataRedZ{-1};

private:
  TOKA_BASE_TTABINFAD57MGR* FDAOMotivo = nullptr;  // created with the writer, freed by it
  TUnidadeMedidaMGR* FDAOUnidade = nullptr;        // created with the writer, freed by it
};

class TImportacaoLancamentoC180 : public TImportacaoLancamento1250 {
public:
  using TImportacaoLancamento1250::TImportacaoLancamento1250;

protected:
  // Retention responsible above 0 as the combo's index (1 -> 0, 2 -> 1, 3 -> 2, others as given),
  // collection model above 0, its number, and the unit ST values.
  void SetaCamposAux() override;
};

class TImportacaoLancamentoC181 : public TImportacaoLancamento1250 {
public:
  using TImportacaoLancamento1250::TImportacaoLancamento1250;

protected:
  void SetaCamposAux() override;
};

class TImportacaoLancamentoC185 : public TImportacaoLancamento1250 {
public:
  using TImportacaoLancamento1250::TImportacaoLancamento1250;

protected:
  void SetaCamposAux() override;
};

class TImportacaoLancamentoC186 : public TImportacaoLancamento1250 {
public:
  using TImportacaoLancamento1250::TImportacaoLancamento1250;

protected:
  void SetaCamposAux() override;
};

class TImportacaoLancamentoC380 : public TImportacaoLancamento1250 {
public:
  using TImportacaoLancamento1250::TImportacaoLancamento1250;

protected:
  void SetaCamposAux() override;
};

// Each C480 line appends a row (it gives no item or product order).
class TImportacaoLancamentoC480 : public TImportacaoLancamento1250 {
public:
  using TImportacaoLancamento1250::TImportacaoLancamento1250;
  void SetOrdemDocECF(int p) { FOrdemDocECF = p; }
  void SetOrdemDocECFItem(int p) { FOrdemDocECFItem = p; }

protected:
  void SetaCamposAux() override;

private:
  int FOrdemDocECF = -1;
  int FOrdemDocECFItem = -1;
};

}  // namespace escrita
