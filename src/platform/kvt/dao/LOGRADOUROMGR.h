#pragma once
// The framework's manager of the street types (TLOGRADOURO): the abbreviations the registries keep
// and their spelled-out forms, loaded once and kept in memory.

#include <map>
#include <string>

#include "platform/kvt/dao/DAOFactory.h"

namespace escrita {

class TLOGRADOUROMGR : public TDAOFactory {
  KVT_CLASS(TLOGRADOUROMGR, TDAOFactory)

public:
  using TDAOFactory::TDAOFactory;
  // ("dmKVTConsulta", "tbTLogradouro", "TLOGRADOURO", 0, tpTable, "")
  static TLOGRADOUROMGR* CreateMgr(TComponent* prOwner);

  // Loads the street types (the list a street-type combo offers).
  void Select_ComboBoxLogradouro();
  // Whether prLogradouro (any case, a final point and blanks ignored) is a registered abbreviation
  // whose spelled-out form differs from it.
  bool GetTemQueConverter(const std::string& prLogradouro) const;
  // The spelled-out form of the abbreviation prLogradouro; prLogradouro itself when none is registered.
  std::string GetConverteLogExtenso(const std::string& prLogradouro) const;

private:
  static std::string Chave(const std::string& prLogradouro);
  std::map<std::string, std::string> FExtensos;
};

}  // namespace escrita
