#pragma once
// The four small tables of a reading: per-item SPED data, the items of Sintegra record 60I, the
// PIS/COFINS consolidation rows (F500 family) and the status history.

#include <string>

#include "entries/headers/uOKA_EMP_TMOVSTATUS_PADRAO.h"
#include "redz/uOKA_EMP_TREDZDB.h"

namespace escrita {

class TOKA_EMP_TREDZDADOSSPED : public TDAOFactoryLancamentoItensRedZ_YKMGR {
  KVT_CLASS(TOKA_EMP_TREDZDADOSSPED, TDAOFactoryLancamentoItensRedZ_YKMGR)

public:
  KVT_CONSTRUTOR_TABELA(TDAOFactoryLancamentoItensRedZ_YKMGR)

  KVT_COLUNA_INTEGER(CODEMP)
  KVT_COLUNA_INTEGER(CHAVE)
  KVT_COLUNA_INTEGER(ORDEMDSPED)
  KVT_COLUNA_INTEGER(CODNAT)
  KVT_COLUNA_INTEGER(CODPROD)
  KVT_COLUNA_INTEGER(CODCSTICMS)
  KVT_COLUNA_INTEGER(CODCSTPIS)
  KVT_COLUNA_INTEGER(CODCSTCOF)
  KVT_COLUNA_FLOAT(QTD)
  KVT_COLUNA_FLOAT(VL_ITEM)
  KVT_COLUNA_FLOAT(VL_BC_PIS)
  KVT_COLUNA_FLOAT(ALIQ_PIS)
  KVT_COLUNA_FLOAT(QUANT_BC_PIS)
  KVT_COLUNA_FLOAT(ALIQ_PIS_QUANT)
  KVT_COLUNA_FLOAT(VL_PIS)
  KVT_COLUNA_FLOAT(VL_BC_COFINS)
  KVT_COLUNA_FLOAT(ALIQ_COFINS)
  KVT_COLUNA_FLOAT(QUANT_BC_COFINS)
  KVT_COLUNA_FLOAT(ALIQ_COFINS_QUANT)
  KVT_COLUNA_FLOAT(VL_COFINS)
};

class TOKA_EMP_TREDZDADOSSPEDMGR : public TOKA_EMP_TREDZDADOSSPED {
  KVT_CLASS(TOKA_EMP_TREDZDADOSSPEDMGR, TOKA_EMP_TREDZDADOSSPED)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_EMP_TREDZDADOSSPED)
  // Dataset "TBOKA_EMP_TREDZDADOSSPED"; tpIntegracao with prIntegracao, else in memory numbering
  // BDORDEMDSPED.
  static TOKA_EMP_TREDZDADOSSPEDMGR* CreateMgr(TComponent* prOwner, bool prCad, bool prIntegracao);
  void Show(TComponent* prSender);
};

class TOKA_EMP_TREDZ60I : public TDAOFactoryLancamentoItensRedZ_YKMGR {
  KVT_CLASS(TOKA_EMP_TREDZ60I, TDAOFactoryLancamentoItensRedZ_YKMGR)

public:
  KVT_CONSTRUTOR_TABELA(TDAOFactoryLancamentoItensRedZ_YKMGR)

  KVT_COLUNA_INTEGER(ORDEM60I)
  KVT_COLUNA_INTEGER(NUMCOO)
  KVT_COLUNA_INTEGER(CODPROD)
  KVT_COLUNA_INTEGER(CODCSTICMS)
  KVT_COLUNA_FLOAT(QUANTIDADE)
  KVT_COLUNA_FLOAT(VALORUNITARIO)
  KVT_COLUNA_FLOAT(BASECALCICMS)
  KVT_COLUNA_FLOAT(ALIQICMS)
  KVT_COLUNA_FLOAT(VLRICMS)
};

class TOKA_EMP_TREDZ60IMGR : public TOKA_EMP_TREDZ60I {
  KVT_CLASS(TOKA_EMP_TREDZ60IMGR, TOKA_EMP_TREDZ60I)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_EMP_TREDZ60I)
  ~TOKA_EMP_TREDZ60IMGR() override;

  // Dataset "TBOKA_EMP_TREDZ60I"; import with prIntegracao (session table TMP_OKA_EMP_TREDZ60I_TEMP
  // with prHugeFileForTpIntegracao, else an empty dataset of the import shape), otherwise in memory
  // numbering BDORDEM60I.
  static TOKA_EMP_TREDZ60IMGR* CreateMgr(TComponent* prOwner, bool prCad, bool prIntegracao,
                                         bool prHugeFileForTpIntegracao);

  bool Inicializa() override;
  void GetInconsistenciaRegistroDAO(TInconsistencias_KVT* prLista) override;
  // The header's commit writes the items.
  bool GravaTemporarioNaBase() override { return true; }
  std::string GetDeleteHugeFileForTpIntegracao() override;
  std::string GetSQLInconsistencias() override;

  // The product-link registry the 60I record writer searches (belongs to the consultation list).
  TDAOFactory* GetDAOCadProdutos() const { return FDAOCadProdutos; }
  void SetDAOCadProdutos(TDAOFactory* prDAO) { FDAOCadProdutos = prDAO; }
  int GetCodEmpLay() const { return FCodEmpLay; }
  void SetCodEmpLay(int prCodEmp) { FCodEmpLay = prCodEmp; }
  // The products of company FCodEmpLay from the consultation list, for the 60I record writer.
  void SetDaoProdutosExistentes();
  void Show(TComponent* prSender);

private:
  TDAOFactory* FDAOCadProdutos = nullptr;
  int FCodEmpLay = 0;
};

class TOKA_EMP_TF500REDZ : public TDAOFactoryLancamentoItensRedZ_YKMGR {
  KVT_CLASS(TOKA_EMP_TF500REDZ, TDAOFactoryLancamentoItensRedZ_YKMGR)

public:
  KVT_CONSTRUTOR_TABELA(TDAOFactoryLancamentoItensRedZ_YKMGR)

  KVT_COLUNA_INTEGER(ORDEMF500)
  KVT_COLUNA_INTEGER(CODCSTPIS)
  KVT_COLUNA_INTEGER(CODCSTCOF)
  KVT_COLUNA_INTEGER(CODNATREC)
  KVT_COLUNA_CURRENCY(VLRREC)
  KVT_COLUNA_CURRENCY(BASEPIS)
  KVT_COLUNA_CURRENCY(ALIQPIS)
  KVT_COLUNA_CURRENCY(VLRPIS)
  KVT_COLUNA_CURRENCY(BASECOF)
  KVT_COLUNA_CURRENCY(ALIQCOF)
  KVT_COLUNA_CURRENCY(VLRCOF)
};

class TOKA_EMP_TF500REDZMGR : public TOKA_EMP_TF500REDZ {
  KVT_CLASS(TOKA_EMP_TF500REDZMGR, TOKA_EMP_TF500REDZ)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_EMP_TF500REDZ)
  // Dataset "tbOKA_EMP_TF500REDZ"; in memory numbering bdORDEMF500 with prMemory (whatever
  // prIntegracao), else import with prIntegracao, else bound to the table.
  static TOKA_EMP_TF500REDZMGR* CreateMgr(TComponent* prOwner, bool prCad, bool prMemory, bool prIntegracao);
  void SetValorLiquido(Currency prValor) { FValorLiquido = prValor; }
  Currency GetValorLiquido() const { return FValorLiquido; }
  void Show(TComponent* prSender);

private:
  Currency FValorLiquido;
};

class TOKA_EMP_TREDZSTATUSMGR : public TOKA_EMP_TMOVSTATUS_PADRAOMGR {
  KVT_CLASS(TOKA_EMP_TREDZSTATUSMGR, TOKA_EMP_TMOVSTATUS_PADRAOMGR)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_EMP_TMOVSTATUS_PADRAOMGR)
  // Dataset "tbOKA_EMP_TREDZSTATUS"; in memory numbering BDORDEMSTATUS with prMemory, else bound to
  // the table.
  static TOKA_EMP_TREDZSTATUSMGR* CreateMgr(TComponent* prOwner, bool prCad, bool prMemory);
};

}  // namespace escrita
