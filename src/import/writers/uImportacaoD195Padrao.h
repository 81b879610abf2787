#pragma once
// Writers of the observations (register D195; OKA_EMP_TD195ENT / OKA_EMP_TD195SAI) and of the ICMS
// adjustments under them (register D197; OKA_EMP_TD197ENT / OKA_EMP_TD197SAI) of a transport or
// communication document, one class for both sides each (those of the managers handed to them).
// Both always append. The D195 writer has two jobs: the D195 lines of a file (SetRegistro) and the
// observation the exchange plans give an entry, with one adjustment per product line written through
// the D197 writer and consolidated by rate and product (LancaNovoRegistro).
//
// Ownership: every manager and writer handed by the Set... calls is borrowed (never freed here); the
// company query and the adjustment-code registry are the writers' own.

#include <memory>
#include <set>
#include <string>

#include "import/framework/uImportacaoA170.h"  // TOrigemProduto
#include "platform/rtl/Component.h"
#include "platform/rtl/Currency.h"

namespace escrita {

class TCADPRO_VINCMGR;
class TImportacaoMovProPadrao;
class TObjListaDAOConsulta;
class TObservacaoMGR;
class TOKA_BASE_TPLANOACOESTROCAMGR;
class TOKA_BASE_TTABCODAJUMGR;
class TOKA_EMP_TD195PADRAOMGR;
class TParametroFiltroTroca;
class Toka_emp_tD197PadraoMGR;

class TImportacaoD197Padrao : public TObject {
public:
  explicit TImportacaoD197Padrao(TComponent* prOwner = nullptr);
  ~TImportacaoD197Padrao() override;
  TImportacaoD197Padrao(const TImportacaoD197Padrao&) = delete;
  TImportacaoD197Padrao& operator=(const TImportacaoD197Padrao&) = delete;

  void SetDAOD197(Toka_emp_tD197PadraoMGR* p) { FDAOD197 = p; }
  Toka_emp_tD197PadraoMGR* GetDAOD197() const { return FDAOD197; }
  void SetDAOD195(TOKA_EMP_TD195PADRAOMGR* p) { FDAOD195 = p; }
  void SetDaoMovPro(TDAOFactory* p) { FDaoMovPro = p; }
  void SetDAOCAPRO_VINC(TCADPRO_VINCMGR* p) { FDAOCAPRO_VINC = p; }
  void SetObjListaDAOConsulta(TObjListaDAOConsulta* p) { FObjListaDAOConsulta = p; }
  void SetChaveSped(const std::string& p) { FChaveSped = p; }

  void InicializaVariaveis();
  void SetCODEMP_Lay(int v) { FCodEmpLay = v; }
  void SetCHAVE_Lay(int v) { FChaveLay = v; }
  void SetORDEMOBS_Lay(int v) { FOrdemObsLay = v; }
  void SetORDEMOUTOBR_Lay(int v) { FOrdemOutObrLay = v; }
  void SetCODPROD_Lay(int v) { FCodProdLay = v; }
  void SetAltCodProdLay(int v) { FAltCodProdLay = v; }
  void SetCODPRODVINCLay(int v) { FCodProdVincLay = v; }
  // The product code of the file; it replaces what SetCodProdArqLay gave.
  void SetCODITEM_Lay(const std::string& v) { FCodItemLay = v; }
  void SetCODAJUPAD_Lay(const std::string& v) { FCodAjuPadLay = v; }
  void SetDESCCOMPL_Lay(const std::string& v) { FDescComplLay = v; }
  void SetCodProdArqLay(const std::string& v) { FCodProdArqLay = v; }
  void SetDescProdArqLay(const std::string& v) { FDescProdArqLay = v; }
  void SetBICMS_Lay(Currency v) { FBICMSLay = v; }
  void SetALIQICMS_Lay(Currency v) { FAliqICMSLay = v; }
  void SetVLRICMS_Lay(Currency v) { FVlrICMSLay = v; }
  void SetOUTVLR_Lay(Currency v) { FOutVlrLay = v; }
  void SetOrigemProd(TOrigemProduto v) { FOrigemProd = v; }

  // Appends and posts one adjustment; with prLancaProd false the row keeps no product.
  void SetRegistro(bool prLancaProd);
  // Every row of the D197 manager: rows of one company, key, observation, rate, product and
  // adjustment code become one, the first row of the group with the base, ICMS and other values of
  // the group summed.
  void VerificaAliqICMSDuplicadas();

  void SetListaAliqICMSProd(int prIndOper, int prCodEmp, int prChave, int prCodProd, Currency prAliqICMS);
  bool GetAliqICMSProd(int prIndOper, int prCodEmp, int prChave, int prCodProd, Currency prAliqICMS) const;

private:
  void ResolveCodigoAjuste();

  Toka_emp_tD197PadraoMGR* FDAOD197 = nullptr;
  TOKA_EMP_TD195PADRAOMGR* FDAOD195 = nullptr;
  TDAOFactory* FDaoMovPro = nullptr;
  TCADPRO_VINCMGR* FDAOCAPRO_VINC = nullptr;
  TObjListaDAOConsulta* FObjListaDAOConsulta = nullptr;
  std::unique_ptr<TOKA_BASE_TTABCODAJUMGR> FDAOCodAju;
  std::string FChaveSped;

  int FCodEmpLay = -1, FChaveLay = -1, FOrdemObsLay = -1, FOrdemOutObrLay = -1, FCodProdLay = -1,
      FAltCodProdLay = -1, FCodProdVincLay = 0;
  std::string FCodItemLay, FCodAjuPadLay, FDescComplLay, FCodProdArqLay, FDescProdArqLay;
  Currency FBICMSLay, FAliqICMSLay, FVlrICMSLay, FOutVlrLay;
  TOrigemProduto FOrigemProd = topSaida;

  // The run's link number (never reset) and the rates of products noted.
  int FOrdVincPro = 0;
  std::set<std::string> FListaAliqProd;
};

class TImportacaoD195Padrao : public TObject {
public:
  explicit TImportacaoD195Padrao(TComponent* prOwner = nullptr);
  ~TImportacaoD195Padrao() override;
  TImportacaoD195Padrao(const TImportacaoD195Padrao&) = delete;
  TImportacaoD195Padrao& operator=(const TImportacaoD195Padrao&) = delete;

  // A filter parameter of the plans handed by a caller; the writer adds nothing to it.
  virtual void SetParametroTroca(TParametroFiltroTroca&) {}

  void SetDaoD195(TOKA_EMP_TD195PADRAOMGR* p) { FDaoD195 = p; }
  TOKA_EMP_TD195PADRAOMGR* GetDaoD195() const { return FDaoD195; }
  void SetObservacaoDAO(TObservacaoMGR* p) { FObservacaoDAO = p; }
  void SetImportacaoItemEntrada(TDAOFactory* p) { FImportacaoItemEntrada = p; }
  void SetImportacaoItemSaida(TDAOFactory* p) { FImportacaoItemSaida = p; }
  void SetDaoMovPro(TDAOFactory* p) { FDaoMovPro = p; }
  void SetImportacaoMovPro(TImportacaoMovProPadrao* p) { FImportacaoMovPro = p; }
  void SetImportacaoD197(TImportacaoD197Padrao* p) { FImportacaoD197 = p; }
  void SetDAOAcoesTroca(TOKA_BASE_TPLANOACOESTROCAMGR* p) { FDAOAcoesTroca = p; }
  void SetObjListaDAOConsulta(TObjListaDAOConsulta* p) { FObjListaDAOConsulta = p; }
  void SetChaveSped(const std::string& p) { FChaveSped = p; }

  void InicializaVariaveis();
  void SetCODEMP_Lay(int v) { FCodEmpLay = v; }
  void SetCHAVE_Lay(int v) { FChaveLay = v; }
  void SetORDEMOBS_Lay(int v) { FOrdemObsLay = v; }
  // Accepted, takes part in no write.
  void SetCODOBS_Lay(int v) { FCodObsLay = v; }
  void SetCODEXP_Lay(const std::string& v) { FCodExpLay = v; }
  void SetDESCCOMPL_Lay(const std::string& v) { FDescComplLay = v; }
  void SetOrigemProd(TOrigemProduto v) { FOrigemProd = v; }

  // A D195 line of a file, always appended (origin 103 from the SPED file importer, 100 from another
  // importer); nothing when the entry already has an observation of the state plans (147, 167).
  void SetRegistro(bool prTrocaGlobal, bool prEditckCadastros);
  // The exchange plans' observation (origin 144) of the entry of the item-line manager with one
  // adjustment per product line; in a SPED file import the entry's other observations (but 142,
  // 147, 167) give way.
  void LancaNovoRegistro(bool prLimparLista);

  void AplicaAcoes();
  bool ExisteTroca();
  bool isEntrada() const;
  TDAOFactory* GetDaoLancamento() const;
  void PreencheParametroFiltroTroca(TParametroFiltroTroca& prParametro);
  void SetCodigoObservacao(TDAOFactory* prDAO, const std::string& prCodExp, bool prEditckCadastros);

private:
  // Positions the D195 manager on the entry's observation of that origin (and order, when not -1).
  bool PosicionaObservacao(int prCodEmp, int prChave, int prTipo, int prOrdem = -1);
  int ProximaOrdem(int prCodEmp, int prChave);
  // The entry's observations but those of origin 142, 147 and 167, with their adjustments.
  void ExcluiObservacoesArquivo(int prCodEmp, int prChave);

  TOKA_EMP_TD195PADRAOMGR* FDaoD195 = nullptr;
  TObservacaoMGR* FObservacaoDAO = nullptr;
  TDAOFactory* FImportacaoItemEntrada = nullptr;
  TDAOFactory* FImportacaoItemSaida = nullptr;
  TDAOFactory* FDaoMovPro = nullptr;
  TImportacaoMovProPadrao* FImportacaoMovPro = nullptr;
  TImportacaoD197Padrao* FImportacaoD197 = nullptr;
  TOKA_BASE_TPLANOACOESTROCAMGR* FDAOAcoesTroca = nullptr;
  TObjListaDAOConsulta* FObjListaDAOConsulta = nullptr;
  std::string FChaveSped;

  int FCodEmpLay = -1, FChaveLay = -1, FOrdemObsLay = -1, FCodObsLay = -1;
  std::string FCodExpLay, FDescComplLay;
  TOrigemProduto FOrigemProd = topSaida;
};

}  // namespace escrita
