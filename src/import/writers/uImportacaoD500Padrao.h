#pragma once
// Writer of the D500 data of a communication-service document (OKA_EMP_TD500ENT /
// OKA_EMP_TD500SAI, one row per entry): per document InicializaVariaveis, company, key, the values,
// SetRegistro of the side. The NF-e import writes one D500 per product line of an NFCom: amounts
// add up on the entry's row; a rate is never summed (a row with a rate above 0 keeps it, else it
// takes the one given); the class comes from the first line that gives one. A complementary
// information code is taken from the company's own registry rows or the shared ones (no company),
// never from another company's. Nothing is written for an entry stored before the import. The
// managers handed are borrowed; the registries are read once per writer.

#include <memory>
#include <string>

#include "platform/rtl/Component.h"
#include "platform/rtl/Currency.h"

namespace escrita {

class TLancamentoPadraoMGR;
class TOKA_BASE_TCADINFCOMMGR;
class TOKA_EMP_TD500MGR;
class TRegistroLeitura;

class TImportacaoD500Padrao : public TObject {
public:
  explicit TImportacaoD500Padrao(TComponent* prOwner = nullptr);
  ~TImportacaoD500Padrao() override;
  TImportacaoD500Padrao(const TImportacaoD500Padrao&) = delete;
  TImportacaoD500Padrao& operator=(const TImportacaoD500Padrao&) = delete;

  virtual bool ExisteRegistro();
  virtual void InicializaVariaveis();
  // The base write; the row is left in edit or insert state.
  virtual void SetRegistro();

  void SetDAOD500(TOKA_EMP_TD500MGR* prDAO) { FDAOD500 = prDAO; }
  void SetDAOLancPadrao(TLancamentoPadraoMGR* prDAO) { FDAOLancPadrao = prDAO; }
  void SetDAOInfCompl(TOKA_BASE_TCADINFCOMMGR* prDAO) { FDAOInfCompl = prDAO; }

  void SetCodEmpLay(int v) { FCodEmpLay = v; }
  void SetChaveLay(int v) { FChaveLay = v; }
  void SetOrdemInfComLay(const std::string& v) { FOrdemInfComLay = v; }
  void SetAltOrdemInfComLay(int) {}
  void SetCtaSpedLay(const std::string& v) { FCtaSpedLay = v; }
  void SetTipoAssinanteLay(int v) { FTipoAssinanteLay = v; }
  void SetVlrSerLay(Currency v) { FVlrSerLay = v; }
  void SetVlrSerNaoTribLay(Currency v) { FVlrSerNaoTribLay = v; }
  void SetVlrCobTercLay(Currency v) { FVlrCobTercLay = v; }
  void SetVlrOutDespLay(Currency v) { FVlrOutDespLay = v; }
  void SetVlrPISLay(Currency v) { FVlrPISLay = v; }
  void SetVlrCofinsLay(Currency v) { FVlrCofinsLay = v; }
  void SetCSTPISLay(const std::string& v) { FCSTPISLay = v; }
  void SetCSTCofLay(const std::string& v) { FCSTCofLay = v; }
  void SetVl_BC_PISLay(Currency v) { FBCPISLay = v; }
  void SetAliq_PISLay(Currency v) { FAliqPISLay = v; }
  void SetVl_PISLay(Currency v) { FVlPISLay = v; }
  void SetVl_BC_CofLay(Currency v) { FBCCofLay = v; }
  void SetAliq_CofLay(Currency v) { FAliqCofLay = v; }
  void SetVl_CofLay(Currency v) { FVlCofLay = v; }
  void SetFinalidade(int v) { FFinalidade = v; }
  void SetFaturamento(int v) { FFaturamento = v; }
  void SetClasse(int v) { FClasse = v; }
  void SetPagamento(int v) { FPagamento = v; }
  void SetModelo(int v) { FModelo = v; }
  void SetSerie(const std::string& v) { FSerie = v; }
  void SetNumero(int v) { FNumero = v; }
  void SetReferencia(int v) { FReferencia = v; }
  void SetHash(const std::string& v) { FHash = v; }
  void SetChaveNF(const std::string& v) { FChaveNF = v; }
  void SetTipoCliente(int v) { FTipoCliente = v; }
  void SetIDCONSASSILay(const std::string& v) { FIDConsAssiLay = v; }
  void SetNRFATCOMERLay(const std::string& v) { FNrFatComerLay = v; }

protected:
  template <class F>
  void GravaDocumento(F prLado);

  TOKA_EMP_TD500MGR* FDAOD500 = nullptr;
  TLancamentoPadraoMGR* FDAOLancPadrao = nullptr;
  TOKA_BASE_TCADINFCOMMGR* FDAOInfCompl = nullptr;
  std::unique_ptr<TRegistroLeitura> FInfCom, FContas, FCSTPIS, FCSTCof, FNatBC, FNatRec, FTiposReceptor, FClasses,
      FTiposCliente;

  int FCodEmpLay = -1, FChaveLay = -1, FTipoAssinanteLay = -1, FFinalidade = -1, FFaturamento = -1, FClasse = -1,
      FPagamento = -1, FModelo = -1, FNumero = -1, FReferencia = -1, FTipoCliente = -1;
  std::string FOrdemInfComLay, FCtaSpedLay, FCSTPISLay, FCSTCofLay, FSerie, FHash, FChaveNF, FIDConsAssiLay,
      FNrFatComerLay;
  Currency FVlrSerLay, FVlrSerNaoTribLay, FVlrCobTercLay, FVlrOutDespLay, FVlrPISLay, FVlrCofinsLay, FBCPISLay,
      FAliqPISLay, FVlPISLay, FBCCofLay, FAliqCofLay, FVlCofLay;
};

// Incoming entries: the nature of the credit base and the identifier.
class TImportacaoD500Ent : public TImportacaoD500Padrao {
public:
  explicit TImportacaoD500Ent(TComponent* prOwner = nullptr);
  void InicializaVariaveis() override;
  void SetRegistro() override;
  void SetCodNatBCLay(const std::string& v);

private:
  std::string FCodNatBCLay;
};

// Outgoing entries (also in bulk mode): the nature of revenue, receiver type, consumption class,
// identifier, consumer type and invoice number.
class TImportacaoD500Sai : public TImportacaoD500Padrao {
public:
  explicit TImportacaoD500Sai(TComponent* prOwner = nullptr);
  void InicializaVariaveis() override;
  void SetRegistro() override;
  void SetCodNatRecLay(int v) { FCodNatRecLay = v; }
  void SetCodTpRecLay(const std::string& v) { FCodTpRecLay = v; }
  void SetCodClaEnetelLay(int v) { FCodClaEnetelLay = v; }
  void SetCODTIPOCLILay(int v) { FCodTipoCliLay = v; }

private:
  int FCodNatRecLay = -1, FCodClaEnetelLay = -1, FCodTipoCliLay = -1;
  std::string FCodTpRecLay;
};

}  // namespace escrita
