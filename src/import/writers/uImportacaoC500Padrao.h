#pragma once
// Writer of the C500 data of an energy, water or gas document (OKA_EMP_TC500ENT / OKA_EMP_TC500SAI,
// one row per entry): per document InicializaVariaveis, company, key, the values, SetRegistro of the
// side. The NF-e import writes one C500 per product line of an NF3e, so the amounts of a document
// add up on its row; a rate is never summed: a row that already has a rate above 0 keeps it, else
// it takes the one given. With the negative-amounts flag the PIS and COFINS bases and values are
// added whatever their sign (an NF3e's returned items lower the row). Codes the source gives are
// looked up in registries read once per writer; a code a registry does not have writes nothing.
// Nothing is written for an entry stored before the import.
// The managers handed are borrowed.

#include <memory>
#include <string>

#include "platform/rtl/Component.h"
#include "platform/rtl/Currency.h"
#include "platform/rtl/DateTime.h"

namespace escrita {

class TLancamentoPadraoMGR;
class TOKA_EMP_TC500MGR;
class TRegistroLeitura;

class TImportacaoC500Padrao : public TObject {
public:
  explicit TImportacaoC500Padrao(TComponent* prOwner = nullptr);
  ~TImportacaoC500Padrao() override;
  TImportacaoC500Padrao(const TImportacaoC500Padrao&) = delete;
  TImportacaoC500Padrao& operator=(const TImportacaoC500Padrao&) = delete;

  virtual bool ExisteRegistro();
  virtual void InicializaVariaveis();
  // The base write; the row is left in edit or insert state.
  virtual void SetRegistro();

  void SetDAOC500(TOKA_EMP_TC500MGR* prDAO) { FDAOC500 = prDAO; }
  // The header manager of the side: the model of its current row and its cities registry.
  void SetDAOLancPadrao(TLancamentoPadraoMGR* prDAO) { FDAOLancPadrao = prDAO; }

  void SetCodEmpLay(int v) { FCodEmpLay = v; }
  void SetChaveLay(int v) { FChaveLay = v; }
  void SetOrdemInfComLay(const std::string& v) { FOrdemInfComLay = v; }
  void SetAltOrdemInfComLay(int) {}
  void SetCodCtaLay(const std::string&) {}
  void SetHASHDOCREF(const std::string&) {}
  void SetCodTensaoLay(int v) { FCodTensaoLay = v; }
  void SetOrdemConsLay(int v) { FOrdemConsLay = v; }
  void SetTipoLigacaoLay(int v) { FTipoLigacaoLay = v; }
  void SetVlrConsForLay(Currency v) { FVlrConsForLay = v; }
  void SetVlrCobTerLay(Currency v) { FVlrCobTerLay = v; }
  void SetVlrDespAceLay(Currency v) { FVlrDespAceLay = v; }
  void SetCodCSTPISLay(const std::string& v) { FCSTPISLay = v; }
  void SetVl_BC_PISLay(Currency v) { FBCPISLay = v; }
  void SetAliq_PISLay(Currency v) { FAliqPISLay = v; }
  void SetVl_PISLay(Currency v) { FVlPISLay = v; }
  void SetVlrPISLay(Currency v) { FVlrPISLay = v; }
  void SetCodCSTCofinsLay(const std::string& v) { FCSTCofLay = v; }
  void SetVl_BC_CofinsLay(Currency v) { FBCCofLay = v; }
  void SetAliq_CofinsLay(Currency v) { FAliqCofLay = v; }
  void SetVl_CofinsLay(Currency v) { FVlCofLay = v; }
  void SetVlrCofinsLay(Currency v) { FVlrCofLay = v; }
  void SetCODTIPOCLILay(const std::string& v) { FTipoCliLay = v; }
  void SetCODSUBCLAENELay(const std::string& v) { FSubClaEneLay = v; }
  void SetNRFATCOMERLay(const std::string& v) { FNrFatComerLay = v; }
  void SetDATALEITURAANTLay(TDateTime v) { FLeituraAntLay = v; }
  void SetDATALEITURAATULay(TDateTime v) { FLeituraAtuLay = v; }
  void SetFinDocELay(const std::string& v) { FFinDocELay = v; }
  void SetIndDestLay(const std::string& v) { FIndDestLay = v; }
  void SetCodMunDestLay(int v) { FCodMunDestLay = v; }
  void SetChvDocERefLay(const std::string& v) { FChvDocERefLay = v; }
  void SetModelo(int v) { FModelo = v; }
  void SetSerie(const std::string& v) { FSerie = v; }
  void SetDocumento(int v) { FDocumento = v; }
  void SetPeriodo(int v) { FPeriodo = v; }
  void SetEnergiaInjetada(Currency v) { FEnergiaInjetada = v; }
  void SetOutrasDeducoes(Currency v) { FOutrasDeducoes = v; }
  void SetSomaVlrContabNegativo(bool v) { FSomaNegativo = v; }

protected:
  // The row is posted by the side after its own columns.
  template <class F>
  void GravaDocumento(F prLado);

  TOKA_EMP_TC500MGR* FDAOC500 = nullptr;
  TLancamentoPadraoMGR* FDAOLancPadrao = nullptr;
  std::unique_ptr<TRegistroLeitura> FTensoes, FClassesConsumo, FCSTPIS, FCSTCof, FTiposCliente, FSubclasses,
      FFinalidades, FDestinos, FNatBC, FNatRec;

  int FCodEmpLay = -1, FChaveLay = -1, FCodTensaoLay = -1, FOrdemConsLay = -1, FTipoLigacaoLay = -1,
      FCodMunDestLay = -1, FModelo = -1, FDocumento = -1, FPeriodo = -1;
  std::string FOrdemInfComLay, FCSTPISLay, FCSTCofLay, FTipoCliLay, FSubClaEneLay, FNrFatComerLay, FFinDocELay,
      FIndDestLay, FChvDocERefLay, FSerie;
  TDateTime FLeituraAntLay, FLeituraAtuLay;
  Currency FVlrConsForLay, FVlrCobTerLay, FVlrDespAceLay, FBCPISLay, FAliqPISLay, FVlPISLay, FVlrPISLay, FBCCofLay,
      FAliqCofLay, FVlCofLay, FVlrCofLay, FEnergiaInjetada, FOutrasDeducoes;
  bool FSomaNegativo = false;
};

// Incoming entries: adds the nature of the credit base (left-padded with "0" to two characters).
class TImportacaoC500Ent : public TImportacaoC500Padrao {
public:
  explicit TImportacaoC500Ent(TComponent* prOwner = nullptr);
  void InicializaVariaveis() override;
  void SetRegistro() override;
  void SetCodNatBCLay(const std::string& v);

private:
  std::string FCodNatBCLay;
};

// Outgoing entries (also in bulk mode): adds the nature of revenue and the consumer identifiers.
class TImportacaoC500Sai : public TImportacaoC500Padrao {
public:
  explicit TImportacaoC500Sai(TComponent* prOwner = nullptr);
  void InicializaVariaveis() override;
  void SetRegistro() override;
  void SetCodNatRecLay(int v) { FCodNatRecLay = v; }
  void SetIDCONSASSILay(const std::string& v) { FIDConsAssiLay = v; }
  void SetNUMCONTACONSLay(const std::string& v) { FNumContaConsLay = v; }

private:
  int FCodNatRecLay = -1;
  std::string FIDConsAssiLay, FNumContaConsLay;
};

}  // namespace escrita
