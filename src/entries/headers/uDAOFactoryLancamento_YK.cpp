/*
 * Drops the three pointers handed to an entry's child-table manager when it is initialised or
 * destroyed, so they must be set after Inicializa.
 */
#include "entries/headers/uDAOFactoryLancamento_YK.h"

namespace escrita {

TDAOFactoryLancamento_YKMGR::~TDAOFactoryLancamento_YKMGR() {
  // Handed references: dropped, never freed.
  FEditCODEMP = nullptr;
  FEditCHAVE = nullptr;
  FDaoLancamentoPadrao = nullptr;
}

bool TDAOFactoryLancamento_YKMGR::Inicializa() {
  TDAOFactoryLancamento_YK::Inicializa();
  FEditCODEMP = nullptr;
  FEditCHAVE = nullptr;
  FDaoLancamentoPadrao = nullptr;
  return true;
}

}  // namespace escrita
