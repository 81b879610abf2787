#pragma once
// The manager of the saved set-ups of the filtered-notes report: a new set-up key from the
// application server and the list of the set-ups saved.

#include "reports/conference/uOKA_BASE_TCONF_RELCONFNOTASDB.h"

namespace escrita {

class TOKA_BASE_TCONF_RELCONFNOTASMGR : public TOKA_BASE_TCONF_RELCONFNOTAS {
  KVT_CLASS(TOKA_BASE_TCONF_RELCONFNOTASMGR, TOKA_BASE_TCONF_RELCONFNOTAS)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_BASE_TCONF_RELCONFNOTAS)
  // "dmYKCadastro" with prCad, else "dmYKConsulta"; "tbOKA_BASE_TCONF_RELCONFNOTAS".
  static TOKA_BASE_TCONF_RELCONFNOTASMGR* CreateMgr(TComponent* prOwner, bool prCad);
  // A key no set-up holds yet.
  int GetChaveServidor();
  // One row per set-up (key, name, company), order 0, in the manager's dataset.
  void GetConsulta();
};

}  // namespace escrita
