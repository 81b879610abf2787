#pragma once
// Manager of the reason codes BDCODAJUR.

#include <string>

#include "core/uOKA_BASE_TTABINFAD57DB.h"

namespace escrita {

class TOKA_BASE_TTABINFAD57MGR : public TOKA_BASE_TTABINFAD57 {
  KVT_CLASS(TOKA_BASE_TTABINFAD57MGR, TOKA_BASE_TTABINFAD57)
  KVT_CONSTRUTOR_TABELA(TOKA_BASE_TTABINFAD57)

  // "dmYKCadastro" with prCad, else "dmYKConsulta"; dataset "tbOKA_BASE_TTABINFAD57".
  static TOKA_BASE_TTABINFAD57MGR* CreateMgr(TComponent* prOwner, bool prCad);
  // The same with post type 3 (structure only).
  static TOKA_BASE_TTABINFAD57MGR* CreateMgrFirst0(TComponent* prOwner, bool prCad);

  // The codes that begin with the state abbreviation prSiglaUF; every code when it is empty.
  void GetConsulta(const std::string& prSiglaUF);
};

}  // namespace escrita
