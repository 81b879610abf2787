#pragma once
// The formulas of the DFC declaration (OKA_BASE_TCONFDFCFORM): per configuration plan, quadro, item
// and field number, the formula whose value the file writes under the item. The accessors keep the
// formula tables' names (CODQ, CODCONF, NUMCAMPO, DESCFORM, FORMULA) over the table's DFC columns.

#include "platform/enlace/servidor/TabelaPadrao.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "simples/uCadConfiguracaoFormulaQuadroPadraodbmgr.h"

namespace escrita {

class TOKA_BASE_TCONFDFCFORM : public TCadConfiguracaoFormulaQuadroPadraodbmgr {
  KVT_CLASS(TOKA_BASE_TCONFDFCFORM, TCadConfiguracaoFormulaQuadroPadraodbmgr)

public:
  KVT_CONSTRUTOR_TABELA(TCadConfiguracaoFormulaQuadroPadraodbmgr)

  KVT_COLUNA_NOMES(INTEGER, GetCODQ, SetCODQ, "BDCODQDFC")
  KVT_COLUNA_NOMES(INTEGER, GetCODCONF, SetCODCONF, "BDCODCONFDFC")
  KVT_COLUNA_NOMES(INTEGER, GetNUMCAMPO, SetNUMCAMPO, "BDNUMCAMPODFC")
  KVT_COLUNA_NOMES(STRING, GetDESCFORM, SetDESCFORM, "BDDESCFORMDFC")
  KVT_COLUNA_NOMES(STRING, GetFORMULA, SetFORMULA, "BDFORMULADFC")
  KVT_COLUNA_INTEGER(NUMITEM)
  KVT_COLUNA_STRING(READONLY)
  KVT_COLUNA_DATA(INIVALIDADE)
  KVT_COLUNA_DATA(FIMVALIDADE)

  // The base's, then the formula tree gets a DFC formula manager of the query module.
  TDAOFactory* GetDaoTreeviewConsulta(TComponent* prOwner) override;
  // The consultation kind "DFC".
  void GetTipoConsulta() override;
};

class TOKA_BASE_TCONFDFCFORMMGR : public TOKA_BASE_TCONFDFCFORM {
  KVT_CLASS(TOKA_BASE_TCONFDFCFORMMGR, TOKA_BASE_TCONFDFCFORM)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_BASE_TCONFDFCFORM)
  // Dataset "tbOKA_BASE_TCONFDFCFORM" on "dmKVT" (prCad) or "dmKVTConsulta".
  static TOKA_BASE_TCONFDFCFORMMGR* CreateMgr(TComponent* prOwner, bool prCad);
  // The same binding, structure only.
  static TOKA_BASE_TCONFDFCFORMMGR* CreateMgrFirst0(TComponent* prOwner, bool prCad);
  // The formulas meeting prCondicao (empty: every one), by plan.
  void getConsultaConfDFCForm(const TTextoSQL& prCondicao);
};

}  // namespace escrita
