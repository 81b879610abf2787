#pragma once
// Manager of the per-company Convênio ICMS 115 parameters; the host creates it by class and edits
// the table in its own screen.

#include "import/other/uOKA_INT_TCONVICMS115DB.h"

namespace escrita {

class TOKA_INT_TCONVICMS115MGR : public TOKA_INT_TCONVICMS115 {
  KVT_CLASS(TOKA_INT_TCONVICMS115MGR, TOKA_INT_TCONVICMS115)
  KVT_CONSTRUTOR_TABELA(TOKA_INT_TCONVICMS115)

  // Dataset "tbOKA_INT_TCONVICMS115" on "dmYKEmpresaCadastro" (prCadastro) or "dmYKEmpresaConsulta".
  static TOKA_INT_TCONVICMS115MGR* CreateMgr(TComponent* prOwner, bool prCadastro);
  // The rows of company prCodEmp; every company's with 0 (or less).
  void GetConsulta(int prCodEmp);
};

}  // namespace escrita
