#pragma once
// Manager of the Simples Nacional credit spreadsheet (OKA_EMP_TPLANILHASNCRED), kept on the
// host's screen.

#include "simples/uOKA_EMP_TPLANILHASNDEBCREDPADRAODB.h"

namespace escrita {

class TOKA_EMP_TPLANILHASNCREDMGR : public TOKA_EMP_TPLANILHASNDEBCREDPADRAO {
  KVT_CLASS(TOKA_EMP_TPLANILHASNCREDMGR, TOKA_EMP_TPLANILHASNDEBCREDPADRAO)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_EMP_TPLANILHASNDEBCREDPADRAO)

  // Dataset "tbOKA_EMP_TPLANILHASNCRED" on "dmYKEmpresaCadastro" (prCad) or "dmYKEmpresaConsulta".
  static TOKA_EMP_TPLANILHASNCREDMGR* CreateMgr(TComponent* prOwner, bool prCad);
  // Structure only.
  static TOKA_EMP_TPLANILHASNCREDMGR* CreateMgrFirst0(TComponent* prOwner, bool prCad);

  bool Inicializa() override;

  KVT_COLUNA_CURRENCY(VALORCRED)

  // A new row key of the company, from the application server.
  int GetCODPLASNServidor(int prCodEmp);
};

}  // namespace escrita
