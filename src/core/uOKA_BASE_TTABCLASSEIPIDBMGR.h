#pragma once
// Manager of the IPI classes.

#include "core/uOKA_BASE_TTABCLASSEIPIDB.h"

namespace escrita {

class TOKA_BASE_TTABCLASSEIPIMGR : public TOKA_BASE_TTABCLASSEIPI {
  KVT_CLASS(TOKA_BASE_TTABCLASSEIPIMGR, TOKA_BASE_TTABCLASSEIPI)
  KVT_CONSTRUTOR_TABELA(TOKA_BASE_TTABCLASSEIPI)

  // "dmYKCadastro" with prCad, else "dmYKConsulta"; dataset "TBOKA_BASE_TTABCLASSEIPI".
  static TOKA_BASE_TTABCLASSEIPIMGR* CreateMgr(TComponent* prOwner, bool prCad);
  // Every class.
  void GetConsulta();
};

}  // namespace escrita
