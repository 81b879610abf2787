#pragma once
// DACON quadros (OKA_BASE_TCONFDACONQ): a quadro without configuration belongs to every DACON
// configuration, one with a configuration code to that configuration only.

#include <vector>

#include "assessment/config/uConfiguracaoQuadrosPadraoMGR.h"

namespace escrita {

class TOKA_BASE_TCONFDACONQ : public TConfiguracaoQuadrosPadraoMGR {
  KVT_CLASS(TOKA_BASE_TCONFDACONQ, TConfiguracaoQuadrosPadraoMGR)

public:
  KVT_CONSTRUTOR_TABELA(TConfiguracaoQuadrosPadraoMGR)

  KVT_COLUNA_INTEGER(CODQDACON)
  KVT_COLUNA_STRING(DESCQDACON)
  KVT_COLUNA_STRING(CLASSIFICACAO)
  KVT_COLUNA_INTEGER(TIPO)
  KVT_COLUNA_INTEGER(CODTIPO)
  KVT_COLUNA_INTEGER(CODQDACONPRINC)
  KVT_COLUNA_INTEGER(CODCONFDACON)
};

class TOKA_BASE_TCONFDACONQMGR : public TOKA_BASE_TCONFDACONQ {
  KVT_CLASS(TOKA_BASE_TCONFDACONQMGR, TOKA_BASE_TCONFDACONQ)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_BASE_TCONFDACONQ)
  static TOKA_BASE_TCONFDACONQMGR* CreateMgr(TComponent* prOwner, bool prCad);
  bool Inicializa() override;

  // " AND (BDCODCONFDACON = n)": the equality filter of the incremental search.
  static std::string GetCodConfSearch(int prCodConf);
  // The quadros of configuration prConf and those of every configuration, with the description of
  // their type; with pr1424 only the types 36, 55, 20 and 39; by classification.
  void getConsultaConfDACONQ(int prConf, bool pr1424);
  // All columns of quadro prCodigo when it belongs to configuration prConf or to every configuration.
  void GetSelect_Edit(int prConf, int prCodigo);
  // The classifications of configuration prConf equal to the parent prClassAnt or to prClassAtu,
  // leaving out the quadro being edited (prCodigo; 0 for a new quadro).
  void GetConsultaEdit_classificacao(const std::string& prClassAnt, const std::string& prClassAtu, int prConf) override;
  void GetConsultaEdit_classificacao(const std::string& prClassAnt, const std::string& prClassAtu, int prConf,
                                     int prCodigo);
};

}  // namespace escrita
