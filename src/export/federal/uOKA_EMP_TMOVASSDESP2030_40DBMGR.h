#pragma once
// Transfers of resources between the company and a sports association (OKA_EMP_TMOVASSDESP2030_40):
// received by the company as an association (BDTIPOLAN 0, R-2030) or transferred by it to one
// (BDTIPOLAN 1, R-2040), with the kind of transfer, the values and the process suspending the
// withholding.

#include "platform/enlace/servidor/TabelaPadrao.h"

namespace escrita {

class TOKA_EMP_TMOVASSDESP2030_40 : public TDAOFactory {
  KVT_CLASS(TOKA_EMP_TMOVASSDESP2030_40, TDAOFactory)

public:
  KVT_CONSTRUTOR_TABELA(TDAOFactory)

  KVT_COLUNA_INTEGER(CODEMP)
  KVT_COLUNA_INTEGER(CHAVE)
  KVT_COLUNA_INTEGER(TIPOLAN)
  KVT_COLUNA_INTEGER(CODTER)
  KVT_COLUNA_INTEGER(REFERENCIA)
  KVT_COLUNA_INTEGER(TIPOREPASSE)
  KVT_COLUNA_STRING(DESCRICAO)
  KVT_COLUNA_CURRENCY(VLRBRUTO)
  KVT_COLUNA_CURRENCY(VLRRET)
  KVT_COLUNA_CURRENCY(VLRNRET)
  KVT_COLUNA_INTEGER(CODPROCESSO)
  KVT_COLUNA_INTEGER(CODITEMPROC)
};

class TOKA_EMP_TMOVASSDESP2030_40MGR : public TOKA_EMP_TMOVASSDESP2030_40 {
  KVT_CLASS(TOKA_EMP_TMOVASSDESP2030_40MGR, TOKA_EMP_TMOVASSDESP2030_40)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_EMP_TMOVASSDESP2030_40)
  // Dataset "tbOKA_EMP_TMOVASSDESP2030_40" on "dmYKEmpresaCadastro" (prCad) or "dmYKEmpresaConsulta".
  static TOKA_EMP_TMOVASSDESP2030_40MGR* CreateMgr(TComponent* prOwner, bool prCad);
  static TOKA_EMP_TMOVASSDESP2030_40MGR* CreateMgrFirst0(TComponent* prOwner, bool prCad);
  // The first of prQtdChave new keys of company prCodEmp.
  static int GetChaveServidor(int prCodEmp, int prChave, int prQtdChave);
  // The transfers of company prCodEmp (every company when it is not above 0) with the participant's
  // name and the process number, kind, item date and suspension indicator (null without process).
  void GetConsulta(int prCodEmp);
};

}  // namespace escrita
