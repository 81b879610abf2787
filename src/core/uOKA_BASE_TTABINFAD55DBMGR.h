#pragma once
// Manager of the additional-information codes kept per state.

#include "core/uOKA_BASE_TTABINFAD55DB.h"

namespace escrita {

class TOKA_BASE_TTABINFAD55MGR : public TOKA_BASE_TTABINFAD55 {
  KVT_CLASS(TOKA_BASE_TTABINFAD55MGR, TOKA_BASE_TTABINFAD55)
  KVT_CONSTRUTOR_TABELA(TOKA_BASE_TTABINFAD55)

  // "dmKVT" with prCad, else "dmKVTConsulta"; dataset "tbOKA_BASE_TTABINFAD55".
  static TOKA_BASE_TTABINFAD55MGR* CreateMgr(TComponent* prOwner, bool prCad);
  // The same with post type 3 (structure only).
  static TOKA_BASE_TTABINFAD55MGR* CreateMgrFirst0(TComponent* prOwner, bool prCad);

  // The codes of state prCodUF (0: of every state) with the abbreviation taken from the code.
  void GetSelectConsulta(int prCodUF);
};

}  // namespace escrita
