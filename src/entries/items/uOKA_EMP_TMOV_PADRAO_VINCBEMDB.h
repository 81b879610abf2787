#pragma once
// Goods links of the product lines: the goods of the company's register of goods a line bought
// (OKA_EMP_TMOVENTVINCBEM) or sold (OKA_EMP_TMOVSAIVINCBEM), numbered by BDORDVINC within the
// line. The manager also answers the links screen's questions about the register.

#include <memory>
#include <string>

#include "entries/items/uOKA_EMP_TMOVPROPADRAO.h"

namespace escrita {

class TEmpresas_BemMGR;
class TEdit_Date_Padrao_KVT;
class TPanel;
class TStringList;

class TOKA_EMP_TMOV_PADRAO_VINCBEMDB : public TDAOFactoryLancamentoItensProdutoMGR {
  KVT_CLASS(TOKA_EMP_TMOV_PADRAO_VINCBEMDB, TDAOFactoryLancamentoItensProdutoMGR)

public:
  KVT_CONSTRUTOR_TABELA(TDAOFactoryLancamentoItensProdutoMGR)

  KVT_COLUNA_INTEGER(ORDVINC)
  int GetCODBEM() { return FCODBEM = FieldByName("BDCODBEM").AsInteger(); }
  void SetCODBEM(int prValor) {
    FCODBEM = prValor;
    FieldByName("BDCODBEM").SetAsInteger(prValor);
  }
  bool Inicializa() override;

protected:
  int FCODBEM = 0;
};

class TOKA_EMP_TMOV_PADRAO_VINCBEMMGR : public TOKA_EMP_TMOV_PADRAO_VINCBEMDB {
  KVT_CLASS(TOKA_EMP_TMOV_PADRAO_VINCBEMMGR, TOKA_EMP_TMOV_PADRAO_VINCBEMDB)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_EMP_TMOV_PADRAO_VINCBEMDB)
  ~TOKA_EMP_TMOV_PADRAO_VINCBEMMGR() override;

  bool Inicializa() override;
  // The screen named by SetForm, only under a parent that is not being browsed.
  virtual void Show(TComponent* prOwner);

  // A new registry of the company's goods (the previous one freed).
  void GetBens(int prEmpresa);
  // The name of a registered good; "" when the company has no such good.
  std::string GetNOMBEM(int prEmpresa, int prBem);
  // Codes (as text) of the company's goods bought from the participant of EditCodTer under the
  // document number of EditNRDOC.
  TStringList* GetListaBensVinc(int prEmpresa);
  // The entry key of another entry of that side ("ent" or "sai") linking the good; -1 when only
  // entry prChave links it, when none does, or for any other side.
  int fRetornaChaveLancamentoExistente(const std::string& prLado, int prEmpresa, int prBem, int prChave);
  // Goods linked during the current editing session.
  void pInicializaLista();
  void pInserirLancamentoLista(int prEmpresa, int prBem);
  TStringList* GetListaBensLancadosMEM() const { return FListaBensLancadosMEM.get(); }
  TEmpresas_BemMGR* GetDAOBem() const { return FDAOBem.get(); }

  void SetForm(const std::string& p) { FForm = p; }
  const std::string& GetForm() const { return FForm; }
  void SetOrdemProduto(int p) { FOrdemProduto = p; }
  int GetOrdemProduto() const { return FOrdemProduto; }
  // The screen's controls (handed, not owned).
  void SetEditVlrTot(TEdit_Numerico_Padrao_KVT* p) { FEditVlrTot = p; }
  void SetEditBCPisCofins(TEdit_Numerico_Padrao_KVT* p) { FEditBCPisCofins = p; }
  void SetEditAliqPIS(TEdit_Numerico_Padrao_KVT* p) { FEditAliqPIS = p; }
  void SetEditAliqCofins(TEdit_Numerico_Padrao_KVT* p) { FEditAliqCofins = p; }
  void SetEditCFOP(TEdit_Codigo_Search_KVT* p) { FEditCFOP = p; }
  void SetEditCodProd(TEdit_Codigo_Search_KVT* p) { FEditCodProd = p; }
  void SetEditCodTer(TEdit_Codigo_Search_KVT* p) { FEditCodTer = p; }
  void SetEditCSTPIS(TPanel* p) { FEditCSTPIS = p; }
  void SetEditCSTCofins(TPanel* p) { FEditCSTCofins = p; }
  void SetEditDataAqui(TEdit_Date_Padrao_KVT* p) { FEditDataAqui = p; }
  void SetEditNRDOC(TCustomEdit* p) { FEditNRDOC = p; }
  void SetEditQtd(TEdit_Numerico_Padrao_KVT* p) { FEditQtd = p; }
  void SetEditSerieDOC(TCustomEdit* p) { FEditSerieDOC = p; }
  void SetEditVlrICMS(TEdit_Numerico_Padrao_KVT* p) { FEditVlrICMS = p; }
  TEdit_Numerico_Padrao_KVT* GetEditVlrTot() const { return FEditVlrTot; }
  TEdit_Numerico_Padrao_KVT* GetEditBCPisCofins() const { return FEditBCPisCofins; }
  TEdit_Numerico_Padrao_KVT* GetEditAliqPIS() const { return FEditAliqPIS; }
  TEdit_Numerico_Padrao_KVT* GetEditAliqCofins() const { return FEditAliqCofins; }
  TEdit_Codigo_Search_KVT* GetEditCFOP() const { return FEditCFOP; }
  TEdit_Codigo_Search_KVT* GetEditCodProd() const { return FEditCodProd; }
  TEdit_Codigo_Search_KVT* GetEditCodTer() const { return FEditCodTer; }
  TPanel* GetEditCSTPIS() const { return FEditCSTPIS; }
  TPanel* GetEditCSTCofins() const { return FEditCSTCofins; }
  TEdit_Date_Padrao_KVT* GetEditDataAqui() const { return FEditDataAqui; }
  TCustomEdit* GetEditNRDOC() const { return FEditNRDOC; }
  TEdit_Numerico_Padrao_KVT* GetEditQtd() const { return FEditQtd; }
  TCustomEdit* GetEditSerieDOC() const { return FEditSerieDOC; }
  TEdit_Numerico_Padrao_KVT* GetEditVlrICMS() const { return FEditVlrICMS; }

protected:
  std::string FForm;

private:
  int FOrdemProduto = 0;
  TEdit_Numerico_Padrao_KVT* FEditVlrTot = nullptr;
  TEdit_Numerico_Padrao_KVT* FEditBCPisCofins = nullptr;
  TEdit_Numerico_Padrao_KVT* FEditAliqPIS = nullptr;
  TEdit_Numerico_Padrao_KVT* FEditAliqCofins = nullptr;
  TEdit_Codigo_Search_KVT* FEditCFOP = nullptr;
  TEdit_Codigo_Search_KVT* FEditCodProd = nullptr;
  TEdit_Codigo_Search_KVT* FEditCodTer = nullptr;
  TPanel* FEditCSTPIS = nullptr;
  TPanel* FEditCSTCofins = nullptr;
  TEdit_Date_Padrao_KVT* FEditDataAqui = nullptr;
  TCustomEdit* FEditNRDOC = nullptr;
  TEdit_Numerico_Padrao_KVT* FEditQtd = nullptr;
  TCustomEdit* FEditSerieDOC = nullptr;
  TEdit_Numerico_Padrao_KVT* FEditVlrICMS = nullptr;
  std::unique_ptr<TEmpresas_BemMGR> FDAOBem;
  std::unique_ptr<TStringList> FListaBensVinc;
  std::unique_ptr<TStringList> FListaBensLancadosMEM;
};

class TOKA_EMP_TMOVENTVINCBEM : public TOKA_EMP_TMOV_PADRAO_VINCBEMMGR {
  KVT_CLASS(TOKA_EMP_TMOVENTVINCBEM, TOKA_EMP_TMOV_PADRAO_VINCBEMMGR)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_EMP_TMOV_PADRAO_VINCBEMMGR)
};

class TOKA_EMP_TMOVENTVINCBEMMGR : public TOKA_EMP_TMOVENTVINCBEM {
  KVT_CLASS(TOKA_EMP_TMOVENTVINCBEMMGR, TOKA_EMP_TMOVENTVINCBEM)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_EMP_TMOVENTVINCBEM)
  // OKA_EMP_TMOVENTVINCBEM / "TBOKA_EMP_TMOVENTVINCBEM", in memory numbered by BDORDVINC.
  static TOKA_EMP_TMOVENTVINCBEMMGR* CreateMgr(TComponent* prOwner, bool prCad);
  void Show(TComponent* prOwner) override;
};

class TOKA_EMP_TMOVSAIVINCBEM : public TOKA_EMP_TMOV_PADRAO_VINCBEMMGR {
  KVT_CLASS(TOKA_EMP_TMOVSAIVINCBEM, TOKA_EMP_TMOV_PADRAO_VINCBEMMGR)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_EMP_TMOV_PADRAO_VINCBEMMGR)
};

class TOKA_EMP_TMOVSAIVINCBEMMGR : public TOKA_EMP_TMOVSAIVINCBEM {
  KVT_CLASS(TOKA_EMP_TMOVSAIVINCBEMMGR, TOKA_EMP_TMOVSAIVINCBEM)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_EMP_TMOVSAIVINCBEM)
  // OKA_EMP_TMOVSAIVINCBEM / "TBOKA_EMP_TMOVSAIVINCBEM", in memory numbered by BDORDVINC.
  static TOKA_EMP_TMOVSAIVINCBEMMGR* CreateMgr(TComponent* prOwner, bool prCad);
  void Show(TComponent* prOwner) override;
};

}  // namespace escrita
