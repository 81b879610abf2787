#pragma once
// Cargo writers of an outgoing transport entry: the transported cargo with its D161 data (D160,
// OKA_EMP_TD160CARGATRANS, numbered per exit), the fiscal documents of each cargo (D162,
// OKA_EMP_TD162DOCFIS, numbered per cargo) and the carried goods (OKA_EMP_TMOVSAICARTR, numbered
// per exit). Per source line InicializaVariaveis, company, key, the values, SetRegistro. A D161 line
// completes the D160 row of the order SetOrdemD160Lay names; a D162 or carried-goods line whose
// access key the exit already has edits that row and adds its amounts. D162 keys are stored in
// their masked form, carried-goods keys as their digits (the width of that table). In bulk mode the participants go by CNPJ, registration and name to the
// session table's columns instead of by code. The managers handed are borrowed.

#include <memory>
#include <string>

#include "platform/rtl/Component.h"
#include "platform/rtl/Currency.h"
#include "platform/rtl/DateTime.h"

namespace escrita {

class TLancamentoPadraoMGR;
class TRegistroLeitura;
class TOKA_EMP_TD160CARGATRANSMGR;
class TOKA_EMP_TD162DOCFISMGR;
class TOKA_EMP_TMOVSAICARTRMGR;
class TTERCEIROMGR;

// An access key stripped of punctuation and grouped as the cargo tables keep it: state, year and
// month, the issuer's CNPJ with its own punctuation, model, series, number, code and check digit
// (a shorter key gives shorter groups, every separator still present).
std::string ChaveNFeMascarada(const std::string& prChave);

// A participant found in the import's participants manager: code (0 when none) and name.
struct TParticipanteCarga {
  int Codigo = 0;
  std::string Nome;
};

class TImportacaoMovSaiD160 : public TObject {
public:
  explicit TImportacaoMovSaiD160(TComponent* prOwner = nullptr);
  ~TImportacaoMovSaiD160() override;
  TImportacaoMovSaiD160(const TImportacaoMovSaiD160&) = delete;
  TImportacaoMovSaiD160& operator=(const TImportacaoMovSaiD160&) = delete;
  virtual bool ExisteRegistro();
  virtual void InicializaVariaveis();
  virtual void SetRegistro();
  bool GravaRegistro() const;
  // The participant of a code (1 or above), else of a CNPJ, in the participants manager.
  TParticipanteCarga SetDadosTerceiros(int prCodigo, int prAlteracao, const std::string& prCNPJ);
  int OrdemD160() const { return FOrdemD160; }

  void SetDAOD160(TOKA_EMP_TD160CARGATRANSMGR* prDAO) { FDAOD160 = prDAO; }
  void SetDAOLancPadrao(TLancamentoPadraoMGR* prDAO) { FDAOLancPadrao = prDAO; }
  TLancamentoPadraoMGR* GetDAOLancPadrao() const { return FDAOLancPadrao; }
  void SetDAOTerceiro(TTERCEIROMGR* prDAO) { FDAOTerceiro = prDAO; }

  void SetCodEmpLay(int v) { FCodEmpLay = v; }
  void SetChaveLay(int v) { FChaveLay = v; }
  void SetOrdemD160Lay(int v) { FOrdemD160Lay = v; }
  void SetCodTerRemetenteLay(int v) { FRem.Codigo = v; }
  void SetCNPJRemetenteLay(const std::string& v) { FRem.CNPJ = v; }
  void SetAltCodTerRemetenteLay(int v) { FRem.Alteracao = v; }
  void SetIETerRemetenteLay(const std::string& v) { FRem.IE = v; }
  void SetNomeTerRemetenteLay(const std::string& v) { FRem.Nome = v; }
  void SetCodTerDestinatarioLay(int v) { FDest.Codigo = v; }
  void SetCNPJTerDestinatarioLay(const std::string& v) { FDest.CNPJ = v; }
  void SetAltCodTerDestinatarioLay(int v) { FDest.Alteracao = v; }
  void SetIETerDestinatarioLay(const std::string& v) { FDest.IE = v; }
  void SetNomeTerDestinatarioLay(const std::string& v) { FDest.Nome = v; }
  void SetCodTerColetaLay(int v) { FColeta.Codigo = v; }
  void SetCNPJTerColetaLay(const std::string& v) { FColeta.CNPJ = v; }
  void SetAltCodTerColetaLay(int v) { FColeta.Alteracao = v; }
  void SetCodTerEntregaLay(int v) { FEntrega.Codigo = v; }
  void SetCNPJTerEntregaLay(const std::string& v) { FEntrega.CNPJ = v; }
  void SetAltCodTerEntregaLay(int v) { FEntrega.Alteracao = v; }
  void SetNrDespachoLay(const std::string& v) { FNrDespachoLay = v; }
  void SetCodCidRemetenteLay(int v) { FCidRem.IBGE = v; }
  void SetNomeCidRemetenteLay(const std::string& v) { FCidRem.Nome = v; }
  void SetUFCidRemetenteLay(const std::string& v) { FCidRem.UF = v; }
  void SetCodCidDestinatarioLay(int v) { FCidDest.IBGE = v; }
  void SetNomeCidDestinatarioLay(const std::string& v) { FCidDest.Nome = v; }
  void SetUFCidDestinatarioLay(const std::string& v) { FCidDest.UF = v; }
  void SetCodCidColetaLay(int v) { FCidColetaLay = v; }
  void SetCodCidEntregaLay(int v) { FCidEntregaLay = v; }
  void SetCodTranLay(int v) { FCodTranLay = v; }

private:
  struct TPessoa {
    int Codigo = -1, Alteracao = -1;
    std::string CNPJ, IE, Nome;
    bool Dado() const;
  };
  struct TCidadeLay {
    int IBGE = -1;
    std::string Nome, UF;
  };

  TOKA_EMP_TD160CARGATRANSMGR* FDAOD160 = nullptr;
  TLancamentoPadraoMGR* FDAOLancPadrao = nullptr;
  TTERCEIROMGR* FDAOTerceiro = nullptr;
  std::unique_ptr<TRegistroLeitura> FTiposTransporte;
  int FCodEmpLay = -1, FChaveLay = -1, FOrdemD160Lay = -1, FCidColetaLay = -1, FCidEntregaLay = -1, FCodTranLay = -1;
  TPessoa FRem, FDest, FColeta, FEntrega;
  TCidadeLay FCidRem, FCidDest;
  std::string FNrDespachoLay;
  int FOrdem = 0, FEmpAnterior = -1, FChaveAnterior = -1, FOrdemD160 = 0;
};

class TImportacaoMovSaiD162 : public TObject {
public:
  explicit TImportacaoMovSaiD162(TComponent* prOwner = nullptr);
  ~TImportacaoMovSaiD162() override;
  TImportacaoMovSaiD162(const TImportacaoMovSaiD162&) = delete;
  TImportacaoMovSaiD162& operator=(const TImportacaoMovSaiD162&) = delete;
  virtual bool ExisteRegistro();
  virtual void InicializaVariaveis();
  virtual void SetRegistro();
  bool GravaRegistro() const;
  int OrdemD162() const { return FOrdemD162; }

  void SetDAOD162(TOKA_EMP_TD162DOCFISMGR* prDAO) { FDAOD162 = prDAO; }
  TOKA_EMP_TD162DOCFISMGR* GetDAOD162() const { return FDAOD162; }
  // Required before the first write: its header manager tells a stored exit.
  void SetImportacaoD160(TImportacaoMovSaiD160* prD160) { FD160 = prD160; }

  void SetCodEmpLay(int v) { FCodEmpLay = v; }
  void SetChaveLay(int v) { FChaveLay = v; }
  void SetOrdemCarTransLay(int v) { FOrdemCarTransLay = v; }
  void SetNrDocLay(int v) { FNrDocLay = v; }
  void SetCodDocFisLay(const std::string& v) { FCodDocFisLay = v; }
  void SetSerieLay(const std::string& v) { FSerieLay = v; }
  void SetChaveNFELay(const std::string& v) { FChaveNFELay = ChaveNFeMascarada(v); }
  void SetDtDocLay(TDateTime v) { FDtDocLay = v; }
  void SetVlrDocLay(Currency v) { FVlrDocLay = v; }
  void SetVlrMerLay(Currency v) { FVlrMerLay = v; }
  void SetQtdVolLay(Currency v) { FQtdVolLay = v; }
  void SetPesoBrutoLay(Currency v) { FPesoBrutoLay = v; }
  void SetPesoLiqLay(Currency v) { FPesoLiqLay = v; }

private:
  TOKA_EMP_TD162DOCFISMGR* FDAOD162 = nullptr;
  TImportacaoMovSaiD160* FD160 = nullptr;
  std::unique_ptr<TRegistroLeitura> FTiposDocumento;
  int FCodEmpLay = -1, FChaveLay = -1, FOrdemCarTransLay = -1, FNrDocLay = -1;
  std::string FCodDocFisLay, FSerieLay, FChaveNFELay;
  TDateTime FDtDocLay;
  Currency FVlrDocLay, FVlrMerLay, FQtdVolLay, FPesoBrutoLay, FPesoLiqLay;
  int FOrdem = 0, FEmpAnterior = -1, FChaveAnterior = -1, FCargaAnterior = -1, FOrdemD162 = 0;
};

class TImportacaoMovSaiCarTr : public TObject {
public:
  explicit TImportacaoMovSaiCarTr(TComponent* prOwner = nullptr);
  virtual bool ExisteRegistro();
  virtual void InicializaVariaveis();
  virtual void SetRegistro();
  bool GravaRegistro() const;
  // The participant of a code, else of a CNPJ, in the participants manager; outside bulk mode,
  // when it holds none, in the registry (by code, else by CNPJ or nickname).
  TParticipanteCarga SetDadosTerceiros();
  int OrdemCarTr() const { return FOrdemCarTr; }

  void SetDAOCarTr(TOKA_EMP_TMOVSAICARTRMGR* prDAO) { FDAOCarTr = prDAO; }
  TOKA_EMP_TMOVSAICARTRMGR* GetDAOCarTr() const { return FDAOCarTr; }
  void SetDAOLancPadrao(TLancamentoPadraoMGR* prDAO) { FDAOLancPadrao = prDAO; }
  void SetDAOTerceiro(TTERCEIROMGR* prDAO) { FDAOTerceiro = prDAO; }

  void SetCodEmpLay(int v) { FCodEmpLay = v; }
  void SetChaveLay(int v) { FChaveLay = v; }
  void SetCodTerLay(int v) { FCodTerLay = v; }
  void SetAltCodTerLay(int v) { FAltCodTerLay = v; }
  void SetNrNotaLay(int v) { FNrNotaLay = v; }
  void SetModelNotaLay(int v) { FModelNotaLay = v; }
  void SetCNPJTERLay(const std::string& v) { FCNPJTerLay = v; }
  void SetSerieNotaLay(const std::string& v) { FSerieNotaLay = v; }
  // The carried-goods table keeps the 44 digits of the key: stripped of punctuation.
  void SetChaveNFELay(const std::string& v);
  void SetIETerLay(const std::string& v) { FIETerLay = v; }
  void SetDataEmiLay(TDateTime v) { FDataEmiLay = v; }
  void SetValTotLay(Currency v) { FValTotLay = v; }
  void SetValMercLay(Currency v) { FValMercLay = v; }
  void SetQtdVolLay(Currency v) { FQtdVolLay = v; }
  void SetPesoBrutoLay(Currency v) { FPesoBrutoLay = v; }
  void SetPesoLiquiLay(Currency v) { FPesoLiquiLay = v; }

private:
  TOKA_EMP_TMOVSAICARTRMGR* FDAOCarTr = nullptr;
  TLancamentoPadraoMGR* FDAOLancPadrao = nullptr;
  TTERCEIROMGR* FDAOTerceiro = nullptr;
  int FCodEmpLay = -1, FChaveLay = -1, FCodTerLay = -1, FAltCodTerLay = -1, FNrNotaLay = -1, FModelNotaLay = -1;
  std::string FCNPJTerLay, FSerieNotaLay, FChaveNFELay, FIETerLay;
  TDateTime FDataEmiLay;
  Currency FValTotLay, FValMercLay, FQtdVolLay, FPesoBrutoLay, FPesoLiquiLay;
  int FOrdem = 0, FEmpAnterior = -1, FChaveAnterior = -1, FOrdemCarTr = 0;
};

}  // namespace escrita
