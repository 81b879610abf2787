#pragma once
// The data of the EFD-Reinf event R-3010 (revenue of a sports event): the event
// (OKA_EMP_TESPETACULODESPORTIVO), its ticket lines (OKA_EMP_TESPETACULODESPINGRESSO) and its other
// revenues (OKA_EMP_TESPETACULODESPRECEITAS); the lines belong to the event by company and key and are
// numbered by order. Deleting an event takes its lines with it.

#include "entries/items/uOKA_EMP_TMOVPROPADRAO.h"
#include "platform/enlace/servidor/TabelaPadrao.h"
#include "platform/kvt/dao/TextoSQL.h"

namespace escrita {

class TOKA_EMP_TESPETACULODESPRECEITASMGR;

class TOKA_EMP_TESPETACULODESPORTIVO : public TDAOFactory {
  KVT_CLASS(TOKA_EMP_TESPETACULODESPORTIVO, TDAOFactory)

public:
  KVT_CONSTRUTOR_TABELA(TDAOFactory)

  KVT_COLUNA_INTEGER(CODEMP)
  KVT_COLUNA_INTEGER(CHAVE)
  KVT_COLUNA_INTEGER(REFLAN)
  KVT_COLUNA_DATA(DATAEVENTO)
  KVT_COLUNA_STRING(BOLETIM)
  KVT_COLUNA_INTEGER(CODCOMP)
  KVT_COLUNA_INTEGER(MANDANTE)
  KVT_COLUNA_INTEGER(VISITANTE)
  KVT_COLUNA_INTEGER(CODCID)
  KVT_COLUNA_STRING(PRACA)
  KVT_COLUNA_INTEGER(PUBPAGANTE)
  KVT_COLUNA_INTEGER(PUBNAOPAGANTE)
  KVT_COLUNA_CURRENCY(VLRCONTRIB)
  KVT_COLUNA_CURRENCY(VLRRECTOTAL)
  KVT_COLUNA_CURRENCY(VLRRECREP)
  KVT_COLUNA_CURRENCY(VLRRECRETIDO)
};

class TOKA_EMP_TESPETACULODESPORTIVOMGR : public TOKA_EMP_TESPETACULODESPORTIVO {
  KVT_CLASS(TOKA_EMP_TESPETACULODESPORTIVOMGR, TOKA_EMP_TESPETACULODESPORTIVO)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_EMP_TESPETACULODESPORTIVO)
  // Dataset "tbOKA_EMP_TESPETACULODESPORTIVO" on "dmYKEmpresaCadastro" (prCad) or
  // "dmYKEmpresaConsulta"; when editing, also the revenues manager (owned by this one, with the order
  // posting, loading every row of the registry).
  static TOKA_EMP_TESPETACULODESPORTIVOMGR* CreateMgr(TComponent* prOwner, bool prCad);
  // The first of prQtd new event keys of company prCodEmp (prChave, the current one, is not needed).
  static int GetChaveServidor(int prCodEmp, int prChave, int prQtd);
  // At the workstation's reference, every column with the competition type (bdCODCOMPDesc), the home
  // and visiting teams' names (bdMANDANTEDESC, bdVISITANTEDesc) and the city (bdCODCIDDesc); the
  // condition (program-built) after the joins.
  void GetConsulta(const TTextoSQL& prCondicao = TTextoSQL());
  // The revenues manager (nullptr when created for consultation).
  TOKA_EMP_TESPETACULODESPRECEITASMGR* GetReceitas() const { return FOKA_EMP_TESPETACULODESPRECEITASDAO; }

private:
  TOKA_EMP_TESPETACULODESPRECEITASMGR* FOKA_EMP_TESPETACULODESPRECEITASDAO = nullptr;
};

class TOKA_EMP_TESPETACULODESPINGRESSO : public TDAOFactory {
  KVT_CLASS(TOKA_EMP_TESPETACULODESPINGRESSO, TDAOFactory)

public:
  KVT_CONSTRUTOR_TABELA(TDAOFactory)

  KVT_COLUNA_INTEGER(CODEMP)
  KVT_COLUNA_INTEGER(CHAVE)
  KVT_COLUNA_INTEGER(ORDEM)
  KVT_COLUNA_INTEGER(TPINGRESSO)
  KVT_COLUNA_STRING(DESCRICAO)
  KVT_COLUNA_INTEGER(QTDEVENDA)
  KVT_COLUNA_INTEGER(QTDEVENDIDOS)
  KVT_COLUNA_INTEGER(QTDEDEVOLVIDOS)
  KVT_COLUNA_CURRENCY(VALOR)
  KVT_COLUNA_CURRENCY(VALORTOTAL)
};

class TOKA_EMP_TESPETACULODESPINGRESSOMGR : public TOKA_EMP_TESPETACULODESPINGRESSO {
  KVT_CLASS(TOKA_EMP_TESPETACULODESPINGRESSOMGR, TOKA_EMP_TESPETACULODESPINGRESSO)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_EMP_TESPETACULODESPINGRESSO)
  static TOKA_EMP_TESPETACULODESPINGRESSOMGR* CreateMgr(TComponent* prOwner, bool prCad);
  // The ticket lines (alias i) that meet the condition, by order; in the condition each " BD" outside
  // quoted literals becomes " i.bd" (" BDORDEM = 1" -> " i.bdORDEM = 1").
  void GetConsulta(const TTextoSQL& prCondicao = TTextoSQL());
  // The ticket lines of one event, by order.
  void GetConsultaIngresso(int prCodEmp, int prChave);
  // The next line order (prChave and prOrdem are not needed).
  static int GetOrdemServidor(int prCodEmp, int prChave, int prOrdem);
};

// The condition with each " BD" outside quoted literals made " i.bd" (the lines' alias).
TTextoSQL QualificaColunasCondicao(const TTextoSQL& prCondicao);

class TOKA_EMP_TESPETACULODESPRECEITAS : public TDAOFactoryLancamentoItens_YKMGR {
  KVT_CLASS(TOKA_EMP_TESPETACULODESPRECEITAS, TDAOFactoryLancamentoItens_YKMGR)

public:
  KVT_CONSTRUTOR_TABELA(TDAOFactoryLancamentoItens_YKMGR)

  KVT_COLUNA_INTEGER(TPRECEITA)
  KVT_COLUNA_STRING(DESCRICAO)
  KVT_COLUNA_CURRENCY(VALOR)
};

class TOKA_EMP_TESPETACULODESPRECEITASMGR : public TOKA_EMP_TESPETACULODESPRECEITAS {
  KVT_CLASS(TOKA_EMP_TESPETACULODESPRECEITASMGR, TOKA_EMP_TESPETACULODESPRECEITAS)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_EMP_TESPETACULODESPRECEITAS)
  // With prOrdem the lines are held and written with the order column "bdORDEM".
  static TOKA_EMP_TESPETACULODESPRECEITASMGR* CreateMgr(TComponent* prOwner, bool prCad, bool prOrdem);
  // Opens "TfrLancamentoEspetaculoDesportivoReceitas" only under a parent manager that is not merely
  // browsing (state 2).
  void Show(TComponent* prSender);
  // As the tickets' GetConsulta, on the revenues.
  void GetConsulta(const TTextoSQL& prCondicao = TTextoSQL());
  static int GetOrdemServidor(int prCodEmp, int prChave, int prOrdem);
};

}  // namespace escrita
