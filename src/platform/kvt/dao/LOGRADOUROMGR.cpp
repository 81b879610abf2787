#include "platform/kvt/dao/LOGRADOUROMGR.h"

#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"

namespace escrita {

TLOGRADOUROMGR* TLOGRADOUROMGR::CreateMgr(TComponent* prOwner) {
  return CriaDAO<TLOGRADOUROMGR>(prOwner, "dmKVTConsulta", "tbTLogradouro", "TLOGRADOURO", 0, tpTable, "");
}

std::string TLOGRADOUROMGR::Chave(const std::string& prLogradouro) {
  std::string w = AnsiUpperCase(Trim(prLogradouro));
  while (!w.empty() && w.back() == '.') w.pop_back();
  return Trim(w);
}

void TLOGRADOUROMGR::Select_ComboBoxLogradouro() {
  CommandText("select BDCODLOGR, BDSIGLALOGR, BDDESCLOGR from TLOGRADOURO order by BDDESCLOGR, BDCODLOGR");
  FExtensos.clear();
  for (First(); !Eof(); Next()) FExtensos.emplace(Chave(CampoTexto("BDSIGLALOGR")), Trim(CampoTexto("BDDESCLOGR")));
}

bool TLOGRADOUROMGR::GetTemQueConverter(const std::string& prLogradouro) const {
  const std::string k = Chave(prLogradouro);
  const auto i = FExtensos.find(k);
  return i != FExtensos.end() && AnsiUpperCase(i->second) != k;
}

std::string TLOGRADOUROMGR::GetConverteLogExtenso(const std::string& prLogradouro) const {
  const auto i = FExtensos.find(Chave(prLogradouro));
  return i != FExtensos.end() ? i->second : prLogradouro;
}

}  // namespace escrita
