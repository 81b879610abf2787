#pragma once
// The company's processes of the Reinf contributions (OKA_EMP_TPROCESSO): a judicial or administrative
// process of the company (TPROCESSO_JUDADM and its items) tied to a period and to what it covers (a
// commercialisation indicator, a CPRB activity, a rural-producer type), with the value not paid under
// it. One row per company and order.

#include "platform/enlace/servidor/TabelaPadrao.h"

namespace escrita {

class TOKA_EMP_TPROCESSO : public TDAOFactory {
  KVT_CLASS(TOKA_EMP_TPROCESSO, TDAOFactory)

public:
  KVT_CONSTRUTOR_TABELA(TDAOFactory)

  KVT_COLUNA_INTEGER(CODEMP)
  KVT_COLUNA_INTEGER(ORDEM)
  KVT_COLUNA_INTEGER(ORDEMINDCOM)
  KVT_COLUNA_INTEGER(ORDENATVPREV)
  KVT_COLUNA_INTEGER(REFINI)
  KVT_COLUNA_INTEGER(REFFIM)
  KVT_COLUNA_CURRENCY(VLRNAOEFET)
  KVT_COLUNA_INTEGER(CODPROCESSO)
  KVT_COLUNA_INTEGER(CODTIPOPRODRURAL)
  KVT_COLUNA_INTEGER(CODITEMPROC)
};

class TOKA_EMP_TPROCESSOMGR : public TOKA_EMP_TPROCESSO {
  KVT_CLASS(TOKA_EMP_TPROCESSOMGR, TOKA_EMP_TPROCESSO)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_EMP_TPROCESSO)
  // Dataset "tbOKA_EMP_TPROCESSO" on "dmYKEmpresaCadastro" (prCad) or "dmYKEmpresaConsulta".
  static TOKA_EMP_TPROCESSOMGR* CreateMgr(TComponent* prOwner, bool prCad);
  // The first of prQtd new orders of company prCodEmp (prChave, the current one, is not needed).
  static int GetChaveServidor(int prCodEmp, int prChave, int prQtd);
  // The rows (of company prCodEmp when above 0, else of every company) with the process number
  // (BDNROPROCESSO), the description of the item's suspension indicator (BDDESCINDPROCESSO), the
  // indicator's code (BDCODINDCOM) and the rural-producer type (BDDESCRICAOTPRURAL), all by left
  // joins; read from the table the manager writes (its session table in import mode).
  void GetConsulta(int prCodEmp);
};

}  // namespace escrita
