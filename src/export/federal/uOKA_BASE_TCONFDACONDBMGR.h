#pragma once
// The DACON configurations, shared by every company: the configurations (OKA_BASE_TCONFDACON), the
// formulas of their quadros (OKA_BASE_TCONFDACONFORM: three values per field, the item cell
// references name, the accounting item) and the formulas of fichas 14 and 24 by credit type
// (OKA_BASE_TCONFDACONF1424), with the consultations of the configuration screens and code-search
// edits.

#include <string>

#include "platform/enlace/servidor/TabelaPadrao.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "simples/uCadConfiguracaoFormulaQuadroPadraodbmgr.h"

namespace escrita {

class TCustomEdit;

class TOKA_BASE_TCONFDACON : public TDAOFactory {
  KVT_CLASS(TOKA_BASE_TCONFDACON, TDAOFactory)

public:
  KVT_CONSTRUTOR_TABELA(TDAOFactory)

  KVT_COLUNA_INTEGER(CODCONFDACON)
  KVT_COLUNA_STRING(DESCDACON)
  KVT_COLUNA_INTEGER(TIPOCONFDACON)
};

class TOKA_BASE_TCONFDACONMGR : public TOKA_BASE_TCONFDACON {
  KVT_CLASS(TOKA_BASE_TCONFDACONMGR, TOKA_BASE_TCONFDACON)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_BASE_TCONFDACON)
  // Dataset "tbOKA_BASE_TCONFDACON" on "dmKVT" (prCad) or "dmKVTConsulta".
  static TOKA_BASE_TCONFDACONMGR* CreateMgr(TComponent* prOwner, bool prCad);
  // Every configuration with the description of its tax (BDDESCIMP, empty when the tax is not
  // registered), by code.
  void getConsultaConfDACON();
  // Every column of configuration prValor.
  void getSelect_Edit(int prValor);
};

// A formula row of a DACON configuration.
class TOKA_BASE_TCONFDACONFORM : public TCadConfiguracaoFormulaQuadroPadraodbmgr {
  KVT_CLASS(TOKA_BASE_TCONFDACONFORM, TCadConfiguracaoFormulaQuadroPadraodbmgr)

public:
  KVT_CONSTRUTOR_TABELA(TCadConfiguracaoFormulaQuadroPadraodbmgr)

  KVT_COLUNA_INTEGER(CODCONFDACON)
  KVT_COLUNA_INTEGER(CODQDACON)
  KVT_COLUNA_INTEGER(NUMCAMPODACON)
  KVT_COLUNA_INTEGER(NUMITEM)
  KVT_COLUNA_STRING(DESCFORMDACON)
  KVT_COLUNA_STRING(FORMULADACON)
  KVT_COLUNA_STRING(FORMULADACON2)
  KVT_COLUNA_STRING(FORMULADACON3)
  KVT_COLUNA_STRING(CAMPOINATIVO)

  // Consultation kind "DACON" (the formula tree of a configuration).
  void GetTipoConsulta() override { SetTipoConsulta("DACON"); }
  // The base's preparation, then a new read-only manager of this table owned by prOwner.
  TDAOFactory* GetDaoTreeviewConsulta(TComponent* prOwner) override;
};

class TOKA_BASE_TCONFDACONFORMMGR : public TOKA_BASE_TCONFDACONFORM {
  KVT_CLASS(TOKA_BASE_TCONFDACONFORMMGR, TOKA_BASE_TCONFDACONFORM)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_BASE_TCONFDACONFORM)

  // Dataset "tbOKA_BASE_TCONFDACONFORM" on "dmYKCadastro" (prCad) or "dmYKConsulta".
  static TOKA_BASE_TCONFDACONFORMMGR* CreateMGR(TComponent* prOwner, bool prCad);
  // Every column of the formula rows whose configuration exists, with the quadro's classification
  // (empty when the quadro is missing), the configuration's type and the accounting item's
  // description, restricted by prWhere (program-built, over the aliases F, C, Q and I) when it is
  // not empty; by configuration, quadro and item.
  void getConsultaConfDACONForm(const TTextoSQL& prWhere);
};

// A formula row of fichas 14 and 24 of a DACON configuration, by credit type.
class TOKA_BASE_TCONFDACONF1424 : public TDAOFactory {
  KVT_CLASS(TOKA_BASE_TCONFDACONF1424, TDAOFactory)

public:
  KVT_CONSTRUTOR_TABELA(TDAOFactory)

  KVT_COLUNA_INTEGER(CODCONFDACON)
  KVT_COLUNA_INTEGER(CODQDACON)
  KVT_COLUNA_INTEGER(CODTIPOCRE)
  KVT_COLUNA_INTEGER(NUMCAMPODACON)
  KVT_COLUNA_INTEGER(NUMITEM)
  KVT_COLUNA_STRING(DESCFORMDACON)
  KVT_COLUNA_STRING(FORMULADACON)
  KVT_COLUNA_STRING(CAMPOINATIVO)
};

class TOKA_BASE_TCONFDACONF1424MGR : public TOKA_BASE_TCONFDACONF1424 {
  KVT_CLASS(TOKA_BASE_TCONFDACONF1424MGR, TOKA_BASE_TCONFDACONF1424)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_BASE_TCONFDACONF1424)
  // Dataset "TBOKA_BASE_TCONFDACONF1424" on "dmYKCadastro" (prCad) or "dmYKConsulta".
  static TOKA_BASE_TCONFDACONF1424MGR* CreateMgr(TComponent* prOwner, bool prCad);
  bool Inicializa() override;

  // The rows (without their credit type) restricted by prWhere (program-built) when it is not
  // empty, by configuration.
  void getConsultaConfDACONF1424Form(const TTextoSQL& prWhere);
  // The edit that holds the screen's configuration code (handed, not owned).
  void SetEditCodDacon(TCustomEdit* prEdit) { FEditCodDacon = prEdit; }
  // The query of the credit types the screen offers for the configuration of the kept edit: types 1
  // to 5 for a non-cumulative configuration (types 1 and 2), all of them otherwise.
  std::string GetSelectComboBox();
  // The DACON quadros fichas 14/24 can use (types 36, 55, 20 and 39), with the description of their
  // type (BDDESCCONFTIPO), further restricted by prWhere (program text, over the quadro columns)
  // when it is not empty.
  void GetSelect_Edit(const TTextoSQL& prWhere);

private:
  TCustomEdit* FEditCodDacon = nullptr;
};

}  // namespace escrita
