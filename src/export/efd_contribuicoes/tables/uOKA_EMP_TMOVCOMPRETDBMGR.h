#pragma once
// The withholdings a company records without a fiscal document (OKA_EMP_TMOVCOMPRET): per
// participant and date, the accounting value, the nature of the withholding and, for PIS, COFINS,
// CSLL, IR, ISS and INSS, base, value withheld and revenue code.

#include "platform/enlace/servidor/TabelaPadrao.h"

namespace escrita::contribuicoes {

class TOKA_EMP_TMOVCOMPRET : public TDAOFactory {
  KVT_CLASS(TOKA_EMP_TMOVCOMPRET, TDAOFactory)

public:
  KVT_CONSTRUTOR_TABELA(TDAOFactory)

  KVT_COLUNA_INTEGER(CODEMP)
  KVT_COLUNA_INTEGER(CHAVE)
  KVT_COLUNA_DATA(DATALAN)
  KVT_COLUNA_INTEGER(REFLAN)
  KVT_COLUNA_INTEGER(CODTER)
  KVT_COLUNA_INTEGER(CODIND_NAT_RET)
  KVT_COLUNA_CURRENCY(VLRCONTAB)
  KVT_COLUNA_CURRENCY(BCPIS)
  KVT_COLUNA_CURRENCY(BCCOFINS)
  KVT_COLUNA_CURRENCY(BCCSOCIAL)
  KVT_COLUNA_CURRENCY(BCIR)
  KVT_COLUNA_CURRENCY(BCISS)
  KVT_COLUNA_CURRENCY(BCINSS)
  KVT_COLUNA_CURRENCY(VLRPIS)
  KVT_COLUNA_CURRENCY(VLRCOFINS)
  KVT_COLUNA_CURRENCY(VLRCSOCIAL)
  KVT_COLUNA_CURRENCY(VLRIR)
  KVT_COLUNA_CURRENCY(VLRISS)
  KVT_COLUNA_CURRENCY(VLRINSS)
  KVT_COLUNA_INTEGER(CODRECPIS)
  KVT_COLUNA_INTEGER(CODRECCOFINS)
  KVT_COLUNA_INTEGER(CODRECCSOCIAL)
  KVT_COLUNA_INTEGER(CODRECIR)
  KVT_COLUNA_INTEGER(CODRECISS)
  KVT_COLUNA_INTEGER(CODRECINSS)
};

class TOKA_EMP_TMOVCOMPRETMGR : public TOKA_EMP_TMOVCOMPRET {
  KVT_CLASS(TOKA_EMP_TMOVCOMPRETMGR, TOKA_EMP_TMOVCOMPRET)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_EMP_TMOVCOMPRET)
  // "tbOKA_EMP_TMOVCOMPRET" on "dmYKEmpresaCadastro" (prCad) or "dmYKEmpresaConsulta".
  static TOKA_EMP_TMOVCOMPRETMGR* CreateMgr(TComponent* prOwner, bool prCad);
  bool Inicializa() override;
  // The next key of the company, issued by the application server.
  int getChaveCompensacaoRetencoes(int prCodEmp);
  // The company's rows with the participant's name (bdnometer); nothing for company 0.
  void getConsulta(int prCodEmp);
};

}  // namespace escrita::contribuicoes
