#pragma once
// C177 complement of the product lines (OKA_EMP_TMOVPROENTC177, OKA_EMP_TMOVPROSAIC177): the
// additional-information code, the IPI seal and its quantity and the data of state incentive
// programmes, one row per product line, edited on the host screen "TfrDadosSpedC177".
// TImportacaoLancamentoC177 is the NF-e importers' writer of the rows.

#include "entries/headers/DadosComplementaresPadrao.h"
#include "platform/rtl/Currency.h"

namespace escrita {

class TCheckBox;
class TEdit_Codigo_Search_KVT;
class TEdit_Numerico_Padrao_KVT;
class TEdit_Percentual_Padrao_KVT;

class TOKA_EMP_TMOVPROPADRAOC177 : public TDadosComplementaresPadraoProdutoSpedDBMGR {
  KVT_CLASS(TOKA_EMP_TMOVPROPADRAOC177, TDadosComplementaresPadraoProdutoSpedDBMGR)

public:
  KVT_CONSTRUTOR_TABELA(TDadosComplementaresPadraoProdutoSpedDBMGR)

  KVT_COLUNA_INTEGER(CODINFAD)
  KVT_COLUNA_INTEGER(CODSELOIPI)
  KVT_COLUNA_INTEGER(QTDSELOIPI)
  KVT_COLUNA_INTEGER(CODTIPO)
  KVT_COLUNA_BOOLEAN(OPEINCENTIVADA)
  KVT_COLUNA_BOOLEAN(INCENTIVOTRANSP)
  // Incoming lines only.
  KVT_COLUNA_BOOLEAN(OPEDIFIMPORTACAO)
  KVT_COLUNA_FLOAT(VLRDIFERIDO)
  // Outgoing lines only.
  KVT_COLUNA_BOOLEAN(SAIINCENTIVADAPORIMP)
  KVT_COLUNA_FLOAT(VLRBASECREDPRESUMIDO)
  KVT_COLUNA_FLOAT(PERCREDPRESUMIDO)
};

class TOKA_EMP_TMOVPROPADRAOC177MGR : public TOKA_EMP_TMOVPROPADRAOC177 {
  KVT_CLASS(TOKA_EMP_TMOVPROPADRAOC177MGR, TOKA_EMP_TMOVPROPADRAOC177)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_EMP_TMOVPROPADRAOC177)

  bool Inicializa() override;
  // The screen into the line's row (appended when the manager holds none); an unchecked incentive
  // box stores information code 1; a seal code, seal quantity or percentage not above 0 keeps the
  // stored value. Posts.
  void SetDados() override;
  // The row into the screen; nothing without a row or while it is being inserted.
  void CarregarDados() override;
  void Show(TComponent* prSender) override;
  // The side columns: incoming deferral and deferred value, outgoing exit incentivised by import
  // and presumed-credit base.
  virtual void SetDadosAdc() {}
  virtual void CarregaDadosAdc() {}

  void ShowGridImportacao(TComponent* prSender);
  // Review-tree action of a product line (prMaster).
  static void ClickC177(TComponent* prSender, TDAOFactory* prMaster);

  void SetCODSELOIPI_MGR(TEdit_Codigo_Search_KVT* p) { FCODSELOIPI_MGR = p; }
  void SetQTDSELOIPI_MGR(TEdit_Numerico_Padrao_KVT* p) { FQTDSELOIPI_MGR = p; }
  void SetCODINFAD_MGR(TEdit_Codigo_Search_KVT* p) { FCODINFAD_MGR = p; }
  void SetOpeIncentivada_MGR(TCheckBox* p) { FOpeIncentivada_MGR = p; }
  void SetIncentivoTransp_MGR(TCheckBox* p) { FIncentivoTransp_MGR = p; }
  void SetOpeImportacao_MGR(TCheckBox* p) { FOpeImportacao_MGR = p; }
  void SetPercentual_MGR(TEdit_Numerico_Padrao_KVT* p) { FPercentual_MGR = p; }
  void SetVlrCred_MGR(TEdit_Numerico_Padrao_KVT* p) { FVlrCred_MGR = p; }
  void SetAplicouPlanoC177(bool p) { FAplicouPlanoC177 = p; }
  bool GetAplicouPlanoC177() const { return FAplicouPlanoC177; }

protected:
  TEdit_Codigo_Search_KVT* FCODSELOIPI_MGR = nullptr;
  TEdit_Numerico_Padrao_KVT* FQTDSELOIPI_MGR = nullptr;
  TEdit_Codigo_Search_KVT* FCODINFAD_MGR = nullptr;
  TCheckBox* FOpeIncentivada_MGR = nullptr;
  TCheckBox* FIncentivoTransp_MGR = nullptr;
  TCheckBox* FOpeImportacao_MGR = nullptr;
  TEdit_Numerico_Padrao_KVT* FPercentual_MGR = nullptr;
  TEdit_Numerico_Padrao_KVT* FVlrCred_MGR = nullptr;
  bool FAplicouPlanoC177 = false;
};

class TOKA_EMP_TMOVPROENTC177MGR : public TOKA_EMP_TMOVPROPADRAOC177MGR {
  KVT_CLASS(TOKA_EMP_TMOVPROENTC177MGR, TOKA_EMP_TMOVPROPADRAOC177MGR)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_EMP_TMOVPROPADRAOC177MGR)
  // OKA_EMP_TMOVPROENTC177 / "tbOKA_EMP_TMOVPROENTC177" (never staged: the session flag is
  // ignored); in memory outside imports, post mode 1 on the empty structure during them.
  static TOKA_EMP_TMOVPROENTC177MGR* CreateMgr(TComponent* prOwner, bool prCad, bool prIntegracao,
                                               bool prHugeFileForTpIntegracao = false);
  void SetDadosAdc() override;
  void CarregaDadosAdc() override;
};

class TOKA_EMP_TMOVPROSAIC177MGR : public TOKA_EMP_TMOVPROPADRAOC177MGR {
  KVT_CLASS(TOKA_EMP_TMOVPROSAIC177MGR, TOKA_EMP_TMOVPROPADRAOC177MGR)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_EMP_TMOVPROPADRAOC177MGR)
  // OKA_EMP_TMOVPROSAIC177 (its session table with prHugeFileForTpIntegracao during imports, packets
  // of 2000) / "tbOKA_EMP_TMOVPROSAIC177".
  static TOKA_EMP_TMOVPROSAIC177MGR* CreateMgr(TComponent* prOwner, bool prCad, bool prIntegracao,
                                               bool prHugeFileForTpIntegracao = false);
  void SetDadosAdc() override;
  void CarregaDadosAdc() override;
  // Staged rows are copied by the commit of the exits session.
  bool GravaTemporarioNaBase() override { return true; }
};

// Writer of the NF-e importers: the key values and the two amounts (-1: not given).
class TImportacaoLancamentoC177 {
public:
  explicit TImportacaoLancamentoC177(TComponent* prOwner = nullptr);
  void InicializaVariaveis();
  void setCodEmpLay(int p) { FCodEmp = p; }
  void setChaveLay(int p) { FChave = p; }
  void setOrdemLay(int p) { FOrdem = p; }
  void setOrdemProLay(int p) { FOrdemPro = p; }
  void SetVlrDiferidoLay(Currency p) { FVlrDiferido = p; }
  void SetVlrBaseCredPresumido(Currency p) { FVlrBaseCredPresumido = p; }
  void setDaoC177(TOKA_EMP_TMOVPROPADRAOC177MGR* p) { FDao = p; }
  void SetRegistro();

private:
  TOKA_EMP_TMOVPROPADRAOC177MGR* FDao = nullptr;
  int FCodEmp = -1;
  int FChave = -1;
  int FOrdem = -1;
  int FOrdemPro = -1;
  Currency FVlrDiferido = -1;
  Currency FVlrBaseCredPresumido = -1;
};

}  // namespace escrita
