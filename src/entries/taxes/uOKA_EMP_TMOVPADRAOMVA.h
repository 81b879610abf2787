#pragma once
// ICMS-ST rows of incoming items computed on the entry screen: by value-added margin
// (OKA_EMP_TMOVENTMVA), the margin rows of Santa Catarina with their automatic C195/C197 records
// (OKA_EMP_TMOVMVASC), and by PMPF unit price (OKA_EMP_TMOVENTPMPF).

#include <string>

#include "entries/items/uOKA_EMP_TMOVPROPADRAO.h"
#include "platform/rtl/DateTime.h"

namespace escrita {

class TCustomEdit;
class TEdit_Numerico_Padrao_KVT;
class TOKA_EMP_TC195PADRAOMGR;

class TOKA_EMP_TMOVPADRAOMVA : public TDAOFactoryLancamentoItens_YKMGR {
  KVT_CLASS(TOKA_EMP_TMOVPADRAOMVA, TDAOFactoryLancamentoItens_YKMGR)

public:
  KVT_CONSTRUTOR_TABELA(TDAOFactoryLancamentoItens_YKMGR)
  KVT_COLUNA_INTEGER(ORDEMMVA)
  KVT_COLUNA_CURRENCY(TOTMER)
  KVT_COLUNA_CURRENCY(TOTFRETE)
  KVT_COLUNA_CURRENCY(VLRMERC)
  KVT_COLUNA_CURRENCY(OUTDESP)
  KVT_COLUNA_CURRENCY(VLRIPI)
  KVT_COLUNA_CURRENCY(VLRFRETERAT)
  KVT_COLUNA_CURRENCY(PERCMARGLUCRO)
  KVT_COLUNA_CURRENCY(PERCIMPDEST)
  KVT_COLUNA_CURRENCY(VLRIMPDEST)
  KVT_COLUNA_CURRENCY(ALIQINTERNA)
  KVT_COLUNA_CURRENCY(PERCREDBC)
  KVT_COLUNA_CURRENCY(BCRETENCAO)
  KVT_COLUNA_CURRENCY(VLRIMPRET)
  KVT_COLUNA_STRING(REGESP)
  KVT_COLUNA_CURRENCY(GUIARECOLHIDA)
  KVT_COLUNA_CURRENCY(VLRIMPREC)
  KVT_COLUNA_CURRENCY(BASESTDESTACADO)
  KVT_COLUNA_CURRENCY(IMPDESTACADONOTA)
};

class TOKA_EMP_TMOVPADRAOMVAMGR : public TOKA_EMP_TMOVPADRAOMVA {
  KVT_CLASS(TOKA_EMP_TMOVPADRAOMVAMGR, TOKA_EMP_TMOVPADRAOMVA)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_EMP_TMOVPADRAOMVA)
  ~TOKA_EMP_TMOVPADRAOMVAMGR() override;
  bool Inicializa() override;
  virtual void Show();

  void SetNameForm(const std::string& p) { FNameForm = p; }
  void SetVlrFrete(Currency p) { FVlrFrete = p; }
  void SetEditOrdemMVA(TCustomEdit* p) { FEditOrdemMVA = p; }
  void SetEditTotMer(TEdit_Numerico_Padrao_KVT* p) { FEditTotMer = p; }
  void SetEditTotFrete(TEdit_Numerico_Padrao_KVT* p) { FEditTotFrete = p; }
  void SetEditVlrMerc(TEdit_Numerico_Padrao_KVT* p) { FEditVlrMerc = p; }
  void SetEditOutDesp(TEdit_Numerico_Padrao_KVT* p) { FEditOutDesp = p; }
  void SetEditVlrIPI(TEdit_Numerico_Padrao_KVT* p) { FEditVlrIPI = p; }
  void SetEditVlrFreteRat(TEdit_Numerico_Padrao_KVT* p) { FEditVlrFreteRat = p; }
  void SetEditPercMargLucro(TEdit_Numerico_Padrao_KVT* p) { FEditPercMargLucro = p; }
  void SetEditPercImpDest(TEdit_Numerico_Padrao_KVT* p) { FEditPercImpDest = p; }
  void SetEditVlrImpDest(TEdit_Numerico_Padrao_KVT* p) { FEditVlrImpDest = p; }
  void SetEditAliqInterna(TEdit_Numerico_Padrao_KVT* p) { FEditAliqInterna = p; }
  void SetEditPercRedBC(TEdit_Numerico_Padrao_KVT* p) { FEditPercRedBC = p; }
  void SetEditBCRetencao(TEdit_Numerico_Padrao_KVT* p) { FEditBCRetencao = p; }
  void SetEditVlrImpRet(TEdit_Numerico_Padrao_KVT* p) { FEditVlrImpRet = p; }
  void SetEditGuiaRecolhida(TEdit_Numerico_Padrao_KVT* p) { FEditGuiaRecolhida = p; }
  void SetEditVlrImpRec(TEdit_Numerico_Padrao_KVT* p) { FEditVlrImpRec = p; }
  void SetEditRegEsp(TCustomEdit* p) { FEditRegEsp = p; }
  void SetEditVlrContab(TEdit_Numerico_Padrao_KVT* p) { FEditVlrContab = p; }

  Currency GetSomaValorMercadoria();
  void OnCalcVlrFretRat();
  void OnCalcBCRetencao();
  void OnCalcVlrImpDest();
  void OnCalcVlrImpRet();
  void OnCalcVlrImpRec();
  bool OnVlrMercExit();

protected:
  std::string FNameForm;
  Currency FVlrFrete;
  TCustomEdit* FEditOrdemMVA = nullptr;
  TEdit_Numerico_Padrao_KVT *FEditTotMer = nullptr, *FEditTotFrete = nullptr, *FEditVlrMerc = nullptr,
                            *FEditOutDesp = nullptr, *FEditVlrIPI = nullptr, *FEditVlrFreteRat = nullptr,
                            *FEditPercMargLucro = nullptr, *FEditPercImpDest = nullptr, *FEditVlrImpDest = nullptr,
                            *FEditAliqInterna = nullptr, *FEditPercRedBC = nullptr, *FEditBCRetencao = nullptr,
                            *FEditVlrImpRet = nullptr, *FEditGuiaRecolhida = nullptr, *FEditVlrImpRec = nullptr,
                            *FEditVlrContab = nullptr;
  TCustomEdit* FEditRegEsp = nullptr;

private:
  void LimpaEditsMVA();
};

class TOKA_EMP_TMOVENTMVA : public TOKA_EMP_TMOVPADRAOMVAMGR {
  KVT_CLASS(TOKA_EMP_TMOVENTMVA, TOKA_EMP_TMOVPADRAOMVAMGR)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_EMP_TMOVPADRAOMVAMGR)
  KVT_COLUNA_CURRENCY(PERCFEM)
  KVT_COLUNA_CURRENCY(VLRFEM)
};

class TOKA_EMP_TMOVENTMVAMGR : public TOKA_EMP_TMOVENTMVA {
  KVT_CLASS(TOKA_EMP_TMOVENTMVAMGR, TOKA_EMP_TMOVENTMVA)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_EMP_TMOVENTMVA)
  static TOKA_EMP_TMOVENTMVAMGR* CreateMgr(TComponent* prOwner, bool prCad, bool prMemory, bool prIntegracao);
  bool Inicializa() override;
  void Show() override;
  void SetEditPercFEM(TEdit_Numerico_Padrao_KVT* p) { FEditPercFEM = p; }
  void SetEditVlrFEM(TEdit_Numerico_Padrao_KVT* p) { FEditVlrFEM = p; }
  void SetEditBaseST(TEdit_Numerico_Padrao_KVT* p) { FEditBaseST = p; }
  void SetEditVALNTRIBST(TEdit_Numerico_Padrao_KVT* p) { FEditVALNTRIBST = p; }
  void OnCalcVlrFEM();

private:
  TEdit_Numerico_Padrao_KVT *FEditPercFEM = nullptr, *FEditVlrFEM = nullptr, *FEditBaseST = nullptr,
                            *FEditVALNTRIBST = nullptr;
};

class TOKA_EMP_TMOVMVASC : public TDAOFactoryLancamentoItens_YKMGR {
  KVT_CLASS(TOKA_EMP_TMOVMVASC, TDAOFactoryLancamentoItens_YKMGR)

public:
  KVT_CONSTRUTOR_TABELA(TDAOFactoryLancamentoItens_YKMGR)
  KVT_COLUNA_INTEGER(ORDEMMVA)
  KVT_COLUNA_INTEGER(CODPROD)
  KVT_COLUNA_CURRENCY(MVA)
  KVT_COLUNA_CURRENCY(ALIQINT)
  KVT_COLUNA_CURRENCY(ALIQEST)
  KVT_COLUNA_CURRENCY(MVAAJU)
  KVT_COLUNA_CURRENCY(BASEICMS)
  KVT_COLUNA_CURRENCY(ICMSNR)
  KVT_COLUNA_CURRENCY(ICMS)
};

class TOKA_EMP_TMOVMVASCMGR : public TOKA_EMP_TMOVMVASC {
  KVT_CLASS(TOKA_EMP_TMOVMVASCMGR, TOKA_EMP_TMOVMVASC)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_EMP_TMOVMVASC)
  ~TOKA_EMP_TMOVMVASCMGR() override;
  static TOKA_EMP_TMOVMVASCMGR* CreateMgr(TComponent* prOwner, bool prCad, bool prMemory);
  static TOKA_EMP_TMOVMVASCMGR* CreateMgrFirst0(TComponent* prOwner, bool prCad);
  bool Inicializa() override;
  void SetDataEntrada(TDateTime p) { FDataEntrada = p; }
  void SetCodigoAjuste(const std::string& p) { FCodigoAjuste = p; }
  void SetDAOC195C197(TOKA_EMP_TC195PADRAOMGR* p) { FDAOC195 = p; }
  void Show(TDAOFactory* prDAOProdutos);
  void GerarAutomaticoC195C197();
  // The highest key of a block of prQtd row orders of the company (application server).
  int GetChaveServidor(int prCodEmp, int prChave, int prQtd);

private:
  TOKA_EMP_TC195PADRAOMGR* FDAOC195 = nullptr;
  std::string FCodigoAjuste;
  TDateTime FDataEntrada;
};

class TOKA_EMP_TMOVPADRAOPMPF : public TDAOFactoryLancamentoItens_YKMGR {
  KVT_CLASS(TOKA_EMP_TMOVPADRAOPMPF, TDAOFactoryLancamentoItens_YKMGR)

public:
  KVT_CONSTRUTOR_TABELA(TDAOFactoryLancamentoItens_YKMGR)
  KVT_COLUNA_INTEGER(ORDEMPMPF)
  KVT_COLUNA_CURRENCY(VLRTOTALPROD)
  KVT_COLUNA_CURRENCY(ALIQIMPDEST)
  KVT_COLUNA_CURRENCY(VLRIMPDEST)
  KVT_COLUNA_CURRENCY(QTDPROD)
  KVT_COLUNA_CURRENCY(PMPFUNID)
  KVT_COLUNA_CURRENCY(ALIQINTERNA)
  KVT_COLUNA_CURRENCY(REDBC)
  KVT_COLUNA_CURRENCY(BCRETENCAO)
  KVT_COLUNA_CURRENCY(VLRIMPRET)
};

class TOKA_EMP_TMOVPADRAOPMPFMGR : public TOKA_EMP_TMOVPADRAOPMPF {
  KVT_CLASS(TOKA_EMP_TMOVPADRAOPMPFMGR, TOKA_EMP_TMOVPADRAOPMPF)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_EMP_TMOVPADRAOPMPF)
  ~TOKA_EMP_TMOVPADRAOPMPFMGR() override;
  bool Inicializa() override;
  virtual void Show();
  void SetNameForm(const std::string& p) { FNameForm = p; }
  void SetEditOrdemPMPF(TCustomEdit* p) { FEditOrdemPMPF = p; }
  void SetEditVlrTotalProd(TEdit_Numerico_Padrao_KVT* p) { FEditVlrTotalProd = p; }
  void SetEditAliqImpDest(TEdit_Numerico_Padrao_KVT* p) { FEditAliqImpDest = p; }
  void SetEditVlrImpDest(TEdit_Numerico_Padrao_KVT* p) { FEditVlrImpDest = p; }
  void SetEditQtdProd(TEdit_Numerico_Padrao_KVT* p) { FEditQtdProd = p; }
  void SetEditPMPFUnid(TEdit_Numerico_Padrao_KVT* p) { FEditPMPFUnid = p; }
  void SetEditAliqInterna(TEdit_Numerico_Padrao_KVT* p) { FEditAliqInterna = p; }
  void SetEditRedBC(TEdit_Numerico_Padrao_KVT* p) { FEditRedBC = p; }
  void SetEditBCRetencao(TEdit_Numerico_Padrao_KVT* p) { FEditBCRetencao = p; }
  void SetEditVlrImpRet(TEdit_Numerico_Padrao_KVT* p) { FEditVlrImpRet = p; }
  void SetEditVlrContab(TEdit_Numerico_Padrao_KVT* p) { FEditVlrContab = p; }

  Currency GetSomaValorProduto();
  void OnCalcBCRetencao();
  void OnCalcVlrImpDest();
  void OnCalcVlrImpRet();

protected:
  std::string FNameForm;
  TCustomEdit* FEditOrdemPMPF = nullptr;
  TEdit_Numerico_Padrao_KVT *FEditVlrTotalProd = nullptr, *FEditAliqImpDest = nullptr, *FEditVlrImpDest = nullptr,
                            *FEditQtdProd = nullptr, *FEditPMPFUnid = nullptr, *FEditAliqInterna = nullptr,
                            *FEditRedBC = nullptr, *FEditBCRetencao = nullptr, *FEditVlrImpRet = nullptr,
                            *FEditVlrContab = nullptr;

private:
  void LimpaEditsPMPF();
};

class TOKA_EMP_TMOVENTPMPF : public TOKA_EMP_TMOVPADRAOPMPFMGR {
  KVT_CLASS(TOKA_EMP_TMOVENTPMPF, TOKA_EMP_TMOVPADRAOPMPFMGR)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_EMP_TMOVPADRAOPMPFMGR)
  KVT_COLUNA_CURRENCY(ALIQFEM)
  KVT_COLUNA_CURRENCY(VLRFEM)
};

class TOKA_EMP_TMOVENTPMPFMGR : public TOKA_EMP_TMOVENTPMPF {
  KVT_CLASS(TOKA_EMP_TMOVENTPMPFMGR, TOKA_EMP_TMOVENTPMPF)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_EMP_TMOVENTPMPF)
  static TOKA_EMP_TMOVENTPMPFMGR* CreateMgr(TComponent* prOwner, bool prCad, bool prMemory, bool prIntegracao);
  bool Inicializa() override;
  void SetEditAliqFEM(TEdit_Numerico_Padrao_KVT* p) { FEditAliqFEM = p; }
  void SetEditVlrFEM(TEdit_Numerico_Padrao_KVT* p) { FEditVlrFEM = p; }
  void SetEditBASEST(TEdit_Numerico_Padrao_KVT* p) { FEditBASEST = p; }
  void SetEditVALNTRIBST(TEdit_Numerico_Padrao_KVT* p) { FEditVALNTRIBST = p; }
  void OnCalcVlrFEM();
  void SetValoresTela();

private:
  TEdit_Numerico_Padrao_KVT *FEditAliqFEM = nullptr, *FEditVlrFEM = nullptr, *FEditBASEST = nullptr,
                            *FEditVALNTRIBST = nullptr;
};

}  // namespace escrita
