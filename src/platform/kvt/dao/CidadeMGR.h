#pragma once
// TCidadeMGR: the framework's manager of the host's city registry (TCIDADE), read with each city's
// state by the exports and written by the registry imports.

#include <string>

#include "platform/kvt/dao/SQLMGR.h"

namespace escrita {

class TCidadeMGR : public TSQLMGR {
  KVT_CLASS(TCidadeMGR, TSQLMGR)

public:
  using TSQLMGR::TSQLMGR;

  // ("dmKVT" when prCad, else "dmKVTConsulta"; "tbTCIDADE"; TCIDADE).
  static TCidadeMGR* CreateMgr(TComponent* prOwner, bool prCad = false);
  // The registry's code of a city of a document: the city whose national (IBGE) code is prCodigo,
  // else the one registered under prCodigo itself, else the first of the name (trimmed, any case)
  // in the state prUF (any state when empty), else a city a command's run registered and keeps for
  // its commit (CidadePendenteImportacao); 0 when none. The texts reach the query as literals.
  static int GetCodigoCidade(TConexaoBanco& prConexao, int prCodigo, const std::string& prNome, const std::string& prUF);
  // The state of a city of the country by its national (IBGE) code of seven digits, from the code's
  // first two digits ("RJ" for 3304557), whether or not the registry holds the city; "" for any
  // other code (9999999, abroad, among them).
  static std::string SiglaUFCodigoIBGE(int prCodigoIBGE);
  // The name of a city by its national (IBGE) code, from the country's table of municipalities that
  // a new database holds; "Município <code>" for a code the table does not have.
  static std::string NomeMunicipioIBGE(TConexaoBanco& prConexao, int prCodigoIBGE);
};

}  // namespace escrita
