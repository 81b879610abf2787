#pragma once
// Manager of the DASN formula rows.

#include "simples/uOKA_BASE_TCONFDASNFORMDB.h"

namespace escrita {

class TOKA_BASE_TCONFDASNFORMMGR : public TOKA_BASE_TCONFDASNFORM {
  KVT_CLASS(TOKA_BASE_TCONFDASNFORMMGR, TOKA_BASE_TCONFDASNFORM)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_BASE_TCONFDASNFORM)

  // Dataset "TBOKA_BASE_TCONFDASNFORM" on "dmYKCadastro" (prCad) or "dmYKConsulta".
  static TOKA_BASE_TCONFDASNFORMMGR* CreateMgr(TComponent* prOwner, bool prCad);

  bool Inicializa() override { return TOKA_BASE_TCONFDASNFORM::Inicializa(); }

  // Opens the rows of the plan given (every plan with 0) and, with a quadro above 0, of that quadro
  // only, ordered by plan.
  void getConsultaConfDASNForm(int prPlano = 0, int prQuadro = 0);
};

}  // namespace escrita
