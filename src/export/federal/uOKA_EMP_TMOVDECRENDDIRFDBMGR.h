#pragma once
// Annual statements of income received from a paying source (OKA_EMP_TMOVDECRENDDIRF): per company,
// revenue code, participant and year, the income and the tax withheld month by month, and the
// writer that an importer of card-administrator statements fills value by value.

#include "platform/enlace/servidor/TabelaPadrao.h"

namespace escrita {

class TOKA_EMP_TMOVDECRENDDIRF : public TDAOFactory {
  KVT_CLASS(TOKA_EMP_TMOVDECRENDDIRF, TDAOFactory)

public:
  KVT_CONSTRUTOR_TABELA(TDAOFactory)

  KVT_COLUNA_INTEGER(CODEMP)
  KVT_COLUNA_INTEGER(CHAVE)
  KVT_COLUNA_INTEGER(CODREC)
  KVT_COLUNA_INTEGER(CODTER)
  KVT_COLUNA_INTEGER(ANO)
  // The income (BDREND01 ... BDREND12) and the tax (BDIMP01 ... BDIMP12) of month prMes (1 to 12).
  Currency GetREND(int prMes);
  void SetREND(int prMes, Currency prValor);
  Currency GetIMP(int prMes);
  void SetIMP(int prMes, Currency prValor);
};

class TOKA_EMP_TMOVDECRENDDIRFMGR : public TOKA_EMP_TMOVDECRENDDIRF {
  KVT_CLASS(TOKA_EMP_TMOVDECRENDDIRFMGR, TOKA_EMP_TMOVDECRENDDIRF)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_EMP_TMOVDECRENDDIRF)
  // Dataset "tbOKA_EMP_TMOVDECRENDDIRF" on "dmYKEmpresaCadastro" (prCad) or "dmYKEmpresaConsulta".
  static TOKA_EMP_TMOVDECRENDDIRFMGR* CreateMgr(TComponent* prOwner, bool prCad);
  // The same opened for appending only.
  static TOKA_EMP_TMOVDECRENDDIRFMGR* CreateMgrFirst0(TComponent* prOwner, bool prCad);
  // The first of prQtdChave new keys of company prCodEmp.
  static int GetChaveServidor(int prCodEmp, int prChave, int prQtdChave);
  // The statements meeting the condition, with the nature's description (BDCODNATRENDDESC) and the
  // title of its Reinf event (BDTITULO), both null when the statement has no nature.
  void GetConsulta(const TTextoSQL& prWhere);
  // Every statement of every company.
  void GetConsulta();
};

// The writer of one statement at a time: staged values (-1: not given), then SetRegistro appends one
// row with those given. It never looks for an existing row and keeps the staged values.
class TImportacaoLancamentoCartaoCreditoDirf {
public:
  explicit TImportacaoLancamentoCartaoCreditoDirf(TComponent* prOwner = nullptr);
  void setDaoLan(TOKA_EMP_TMOVDECRENDDIRFMGR* prDao) { FDaoLan = prDao; }
  void InicializaVariaveis();
  void setCodEmpLay(int v) { FCodEmpLay = v; }
  void setChaveLay(int v) { FChaveLay = v; }
  void setAnoLay(int v) { FAnoLay = v; }
  void setCodRecLay(int v) { FCodRecLay = v; }
  void setCodTerLay(int v) { FCodTerLay = v; }
  // Month 1 to 12.
  void setRendLay(int prMes, Currency v) { FRendLay[prMes - 1] = v; }
  void setImpLay(int prMes, Currency v) { FImpLay[prMes - 1] = v; }
  void SetRegistro();

private:
  TOKA_EMP_TMOVDECRENDDIRFMGR* FDaoLan = nullptr;
  int FCodEmpLay = -1, FChaveLay = -1, FAnoLay = -1, FCodRecLay = -1, FCodTerLay = -1;
  Currency FRendLay[12];
  Currency FImpLay[12];
};

}  // namespace escrita
