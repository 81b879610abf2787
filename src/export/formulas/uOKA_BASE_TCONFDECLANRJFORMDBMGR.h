#pragma once
// The formula configurations of the DECLAN-RJ (OKA_BASE_TCONFDECLANRJFORM) and of the DOT
// (OKA_BASE_TCONFDOT, its plans, and OKA_BASE_TCONFDOTFORM): per plan, quadro and field number the
// formula whose value the declaration takes. The formula tables' generic accessors (CODQ, CODCONF,
// NUMCAMPO, DESCFORM, FORMULA) are spelled over each table's own columns.

#include "platform/enlace/servidor/TabelaPadrao.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "simples/uCadConfiguracaoFormulaQuadroPadraodbmgr.h"

namespace escrita {

class TOKA_BASE_TCONFDECLANRJFORM : public TCadConfiguracaoFormulaQuadroPadraodbmgr {
  KVT_CLASS(TOKA_BASE_TCONFDECLANRJFORM, TCadConfiguracaoFormulaQuadroPadraodbmgr)

public:
  KVT_CONSTRUTOR_TABELA(TCadConfiguracaoFormulaQuadroPadraodbmgr)

  KVT_COLUNA_NOMES(INTEGER, GetCODQ, SetCODQ, "BDCODQDECLANRJ")
  KVT_COLUNA_NOMES(INTEGER, GetCODCONF, SetCODCONF, "BDCODCONFDECLANRJ")
  KVT_COLUNA_NOMES(INTEGER, GetNUMCAMPO, SetNUMCAMPO, "BDNUMCAMPODECLANRJ")
  KVT_COLUNA_NOMES(STRING, GetDESCFORM, SetDESCFORM, "BDDESCFORMDECLANRJ")
  KVT_COLUNA_NOMES(STRING, GetFORMULA, SetFORMULA, "BDFORMULADECLANRJ")
  KVT_COLUNA_INTEGER(NUMITEM)
  KVT_COLUNA_INTEGER(READONLY)
  KVT_COLUNA_DATA(INIVALIDADE)
  KVT_COLUNA_DATA(FIMVALIDADE)

  // The base's, then the formula tree gets a DECLAN-RJ formula manager of the query module.
  TDAOFactory* GetDaoTreeviewConsulta(TComponent* prOwner) override;
  // The consultation kind "DECLANRJ".
  void GetTipoConsulta() override;
};

class TOKA_BASE_TCONFDECLANRJFORMMGR : public TOKA_BASE_TCONFDECLANRJFORM {
  KVT_CLASS(TOKA_BASE_TCONFDECLANRJFORMMGR, TOKA_BASE_TCONFDECLANRJFORM)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_BASE_TCONFDECLANRJFORM)
  // Dataset "tbOKA_BASE_TCONFDECLANRJFORM" on "dmYKCadastro" (prCad) or "dmYKConsulta".
  static TOKA_BASE_TCONFDECLANRJFORMMGR* CreateMgr(TComponent* prOwner, bool prCad);
  // The same binding, structure only.
  static TOKA_BASE_TCONFDECLANRJFORMMGR* CreateMgrFirst0(TComponent* prOwner, bool prCad);
  // The formulas meeting prCondicao (empty: every one), by plan.
  void GetConsultaConfDeclanForm(const TTextoSQL& prCondicao);
};

class TOKA_BASE_TCONFDOT : public TDAOFactory {
  KVT_CLASS(TOKA_BASE_TCONFDOT, TDAOFactory)

public:
  KVT_CONSTRUTOR_TABELA(TDAOFactory)
  KVT_COLUNA_INTEGER(CODCONFDOT)
  KVT_COLUNA_STRING(DESCDOT)
  KVT_COLUNA_STRING(READONLY)
};

class TOKA_BASE_TCONFDOTMGR : public TOKA_BASE_TCONFDOT {
  KVT_CLASS(TOKA_BASE_TCONFDOTMGR, TOKA_BASE_TCONFDOT)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_BASE_TCONFDOT)
  // Dataset "tbOKA_BASE_TCONFDOT" on "dmKVT" (prCad) or "dmKVTConsulta".
  static TOKA_BASE_TCONFDOTMGR* CreateMgr(TComponent* prOwner, bool prCad);
  static TOKA_BASE_TCONFDOTMGR* CreateMgrFirst0(TComponent* prOwner, bool prCad);
  // Every plan, by code.
  void getConsulta();
};

class TOKA_BASE_TCONFDOTFORM : public TCadConfiguracaoFormulaQuadroPadraodbmgr {
  KVT_CLASS(TOKA_BASE_TCONFDOTFORM, TCadConfiguracaoFormulaQuadroPadraodbmgr)

public:
  KVT_CONSTRUTOR_TABELA(TCadConfiguracaoFormulaQuadroPadraodbmgr)

  KVT_COLUNA_NOMES(INTEGER, GetCODQ, SetCODQ, "BDCODQDOT")
  KVT_COLUNA_NOMES(INTEGER, GetCODCONF, SetCODCONF, "BDCODCONFDOT")
  KVT_COLUNA_NOMES(INTEGER, GetNUMCAMPO, SetNUMCAMPO, "BDNUMCAMPODOT")
  KVT_COLUNA_NOMES(STRING, GetDESCFORM, SetDESCFORM, "BDDESCFORMDOT")
  KVT_COLUNA_NOMES(STRING, GetFORMULA, SetFORMULA, "BDFORMULADOT")
  KVT_COLUNA_INTEGER(NUMITEM)
  KVT_COLUNA_STRING(CAMPOINATIVO)
  KVT_COLUNA_STRING(READONLY)

  TDAOFactory* GetDaoTreeviewConsulta(TComponent* prOwner) override;
  // The consultation kind "DOT".
  void GetTipoConsulta() override;
};

class TOKA_BASE_TCONFDOTFORMMGR : public TOKA_BASE_TCONFDOTFORM {
  KVT_CLASS(TOKA_BASE_TCONFDOTFORMMGR, TOKA_BASE_TCONFDOTFORM)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_BASE_TCONFDOTFORM)
  // Dataset "tbOKA_BASE_TCONFDOTFORM" on "dmYKCadastro" (prCad) or "dmYKConsulta".
  static TOKA_BASE_TCONFDOTFORMMGR* CreateMgr(TComponent* prOwner, bool prCad);
  // The formulas meeting prCondicao (empty: every one), by plan.
  void getConsultaConfDOTForm(const TTextoSQL& prCondicao);
};

}  // namespace escrita
