#pragma once
// Manager of the codes of the IPI assessment (E530).

#include "core/uOKA_BASE_TTABCODAJUAPUIPIDB.h"

namespace escrita {

class TOKA_BASE_TTABCODAJUAPUIPIMGR : public TOKA_BASE_TTABCODAJUAPUIPI {
  KVT_CLASS(TOKA_BASE_TTABCODAJUAPUIPIMGR, TOKA_BASE_TTABCODAJUAPUIPI)
  KVT_CONSTRUTOR_TABELA(TOKA_BASE_TTABCODAJUAPUIPI)

  // "dmYKCadastro" with prCad, else "dmYKConsulta"; dataset "TBOKA_BASE_TTABCODAJUAPUIPI".
  static TOKA_BASE_TTABCODAJUAPUIPIMGR* CreateMgr(TComponent* prOwner, bool prCad);

  // Every code.
  void GetConsulta();
  // The code valor.
  void getSelect_Edit(int valor);
};

}  // namespace escrita
