#pragma once
// The manager of the CFOP lists of the conference-report screens.

#include "reports/conference/uOKA_BASE_TCONF_RELCONFCFOPDB.h"

namespace escrita {

class TOKA_BASE_TCONF_RELCONFCFOPMGR : public TOKA_BASE_TCONF_RELCONFCFOP {
  KVT_CLASS(TOKA_BASE_TCONF_RELCONFCFOPMGR, TOKA_BASE_TCONF_RELCONFCFOP)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_BASE_TCONF_RELCONFCFOP)
  // "dmYKCadastro" with prCad, else "dmYKConsulta"; "tbOKA_BASE_TCONF_RELCONFCFOP".
  static TOKA_BASE_TCONF_RELCONFCFOPMGR* CreateMgr(TComponent* prOwner, bool prCad);
};

}  // namespace escrita
