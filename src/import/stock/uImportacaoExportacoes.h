#pragma once
// The records through which the SPED file import stages exports (1100, 1105, 1110;
// uExportacoesDBMGR.h): per line the caller resets the record, sets the line's values and the
// numbers it gives the line (each 1100 the next key of the import, each 1105 the next order in its
// export, each 1110 the next order in its 1105) and calls SetRegistro, which appends one session
// row. A value left at its marker is not written. The three records share one import session; the
// 1100 record owns the 1105 record, which owns the 1110 record, each with its manager.

#include <string>

#include "import/framework/uParticipantesRegistroImportacao.h"
#include "platform/rtl/Component.h"
#include "platform/rtl/Currency.h"
#include "platform/rtl/DateTime.h"

namespace escrita {

class TDAOFactory;
class TOKA_EMP_TMOVEXPMGR;
class TOKA_EMP_TMOVEXPNFSAIMGR;
class TOKA_EMP_TMOVEXPINDIRETAMGR;

class TImportacaoNFExp1110 : public TComponent {
  KVT_CLASS(TImportacaoNFExp1110, TComponent)

public:
  explicit TImportacaoNFExp1110(TComponent* AOwner);
  TOKA_EMP_TMOVEXPINDIRETAMGR* GetDao1110() const { return FDao1110; }
  void SetDao1110(TOKA_EMP_TMOVEXPINDIRETAMGR* prDao) { FDao1110 = prDao; }
  void SetDAOTerceiro(TDAOFactory* prDao) { FDAOTerceiro = prDao; }

  void SetCodEmp(int v) { FCodEmp = v; }
  void SetChave(int v) { FChave = v; }
  void SetOrdem(int v) { FOrdem = v; }
  void SetOrdemED(int v) { FOrdemED = v; }
  void SetReg(const std::string& v) { FReg = v; }
  void SetCodTer(int v) { FCodTer = v; }
  void SetAltCodTer(int v) { FAltCodTer = v; }
  void SetCNPJTer(const std::string& v) { FCNPJTer = v; }
  void SetNomeTer(const std::string& v) { FNomeTer = v; }
  void SetIETER(const std::string& v) { FIETer = v; }
  void SetUFTer(const std::string& v) { FUFTer = v; }
  void SetCodPaisTer(int v) { FCodPaisTer = v; }
  void SetCodMod(const std::string& v) { FCodMod = v; }
  void SetSer(const std::string& v) { FSer = v; }
  void SetNumDoc(int v) { FNumDoc = v; }
  // ddmmyyyy as in the file.
  void SetDtDoc(const std::string& v) { FDtDoc = v; }
  void SetDataEmissao(TDateTime v) { FDataEmissao = v; }
  void SetChvNfe(const std::string& v) { FChvNfe = v; }
  void SetNrMemo(const std::string& v) { FNrMemo = v; }
  void SetQtd(Currency v) { FQtd = v; }
  void SetUnid(int v) { FUnid = v; }
  void ValidarChaveNFe() {}
  void ValidarData() {}

  // The participant of the line by where it is (SetAltCodTer): 0 the registry (by code when above
  // 0, else by CNPJ/CPF or nickname), 1 the import's participants (by CNPJ/CPF when no code, else by
  // code); found, its code, CNPJ/CPF, name and country replace the line's. SetRegistro does not run it.
  void SetDadosTerceiros();
  int GetCodTer() const { return FCodTer; }
  const std::string& GetNomeTer() const { return FNomeTer; }
  const std::string& GetCNPJTer() const { return FCNPJTer; }
  int GetCodPaisTer() const { return FCodPaisTer; }
  // Company, key, participant, number, unit, orders -1, quantity 0, texts empty.
  void InicializaVariaveis();
  // A date text of 8 characters that names no day clears BDDATAENTRADA (the row is still written);
  // a quantity of 0 or less and a number of 0 are not written.
  void SetRegistro();

private:
  TOKA_EMP_TMOVEXPINDIRETAMGR* FDao1110 = nullptr;
  TDAOFactory* FDAOTerceiro = nullptr;
  int FCodEmp = -1, FChave = -1, FOrdem = -1, FOrdemED = -1, FCodTer = -1, FAltCodTer = -1, FCodPaisTer = -1,
      FNumDoc = -1, FUnid = -1;
  std::string FReg, FCNPJTer, FNomeTer, FIETer, FUFTer, FCodMod, FSer, FDtDoc, FChvNfe, FNrMemo;
  TDateTime FDataEmissao;
  Currency FQtd;
  TBuscaParticipanteRegistro FBase;
};

class TImportacaoNFExp1105 : public TComponent {
  KVT_CLASS(TImportacaoNFExp1105, TComponent)

public:
  explicit TImportacaoNFExp1105(TComponent* AOwner);
  TOKA_EMP_TMOVEXPNFSAIMGR* GetDao1105() const { return FDao1105; }
  void SetDao1105(TOKA_EMP_TMOVEXPNFSAIMGR* prDao) { FDao1105 = prDao; }
  void SetOKA_EMP_TMOVEXPNFSAIMGR(TOKA_EMP_TMOVEXPNFSAIMGR* prDao) { FDao1105 = prDao; }
  TImportacaoNFExp1110* GetImportacao1110() const { return FImportacao1110; }
  void SetImportacao1110(TImportacaoNFExp1110* prRec) { FImportacao1110 = prRec; }

  void SetCodEmp(int v) { FCodEmp = v; }
  void Setchave(int v) { FChave = v; }
  void SetOrdem(int v) { FOrdem = v; }
  void SetReg(const std::string& v) { FReg = v; }
  void SetCodMod(const std::string& v) { FCodMod = v; }
  void SetSerie(const std::string& v) { FSerie = v; }
  void SetNumDoc(int v) { FNumDoc = v; }
  void SetChvNfe(const std::string& v) { FChvNfe = v; }
  void SetDtDoc(TDateTime v) { FDtDoc = v; }
  void SetCodItem(const std::string& v) { FCodItem = v; }

  // Texts empty, number -1, date 0; company, key and order stay.
  void InicializaVariaveis();
  // A number of 0 is written.
  void SetRegistro();

private:
  TOKA_EMP_TMOVEXPNFSAIMGR* FDao1105 = nullptr;
  TImportacaoNFExp1110* FImportacao1110 = nullptr;
  int FCodEmp = 0, FChave = 0, FOrdem = 0, FNumDoc = -1;
  std::string FReg, FCodMod, FSerie, FChvNfe, FCodItem;
  TDateTime FDtDoc;
};

class TImportacaoNFExp1100 : public TComponent {
  KVT_CLASS(TImportacaoNFExp1100, TComponent)

public:
  // Its managers on one new import session; the 1105 and 1110 managers confirm with the 1100's.
  explicit TImportacaoNFExp1100(TComponent* AOwner);
  TOKA_EMP_TMOVEXPMGR* GetOKA_EMP_TMOVEXPMGR() const { return FOKA_EMP_TMOVEXPMGR; }
  void SetOKA_EMP_TMOVEXPMGR(TOKA_EMP_TMOVEXPMGR* prDao) { FOKA_EMP_TMOVEXPMGR = prDao; }
  TImportacaoNFExp1105* GetImportacao1105() const { return FImportacao1105; }
  void SetImportacao1105(TImportacaoNFExp1105* prRec) { FImportacao1105 = prRec; }

  void SetCodEmp(int v) { FCodEmp = v; }
  void Setchave(int v) { FChave = v; }
  void SetNroDE(const std::string& v) { FNroDE = v; }
  void SetDTDE(TDateTime v) { FDTDE = v; }
  void SetNatExp(int v) { FNatExp = v; }
  void SetNroRE(const std::string& v) { FNroRE = v; }
  void SetDTRE(TDateTime v) { FDTRE = v; }
  void SetChcEmb(const std::string& v) { FChcEmb = v; }
  void SetDTChc(TDateTime v) { FDTChc = v; }
  void SetDTAvb(TDateTime v) { FDTAvb = v; }
  void SetTPChc(const std::string& v) { FTPChc = v; }
  void SetPais(int v) { FPais = v; }
  int FIndDoc = -1;  // type of the export document, written directly

  // Company and key 0, texts empty, dates 0, nature -1, country 0, document type -1.
  void InicializaVariaveis();
  // A bill-of-lading type that is not a whole number raises; a country of 0 is not written.
  void SetRegistro();

private:
  TOKA_EMP_TMOVEXPMGR* FOKA_EMP_TMOVEXPMGR = nullptr;
  TImportacaoNFExp1105* FImportacao1105 = nullptr;
  int FCodEmp = 0, FChave = 0, FNatExp = -1, FPais = 0;
  std::string FNroDE, FNroRE, FChcEmb, FTPChc;
  TDateTime FDTDE, FDTRE, FDTChc, FDTAvb;
};

}  // namespace escrita
