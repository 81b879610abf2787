#pragma once
// TOKA_EMP_TMOVSAIEXPMGR: the manager of the export data of an outgoing note, and the opening of
// its detail screen ("TfrDadosSintegraReg85") from the exit.

#include "import/sintegra/uOKA_EMP_TMOVSAIEXPDB.h"

namespace escrita {

class TOKA_EMP_TMOVSAIEXPMGR : public TOKA_EMP_TMOVSAIEXP {
  KVT_CLASS(TOKA_EMP_TMOVSAIEXPMGR, TOKA_EMP_TMOVSAIEXP)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_EMP_TMOVSAIEXP)

  // Table OKA_EMP_TMOVSAIEXP, dataset "TBOKA_EMP_TMOVSAIEXP", on "dmYKEmpresaCadastro" with prCad,
  // else "dmYKEmpresaConsulta". prMem: rows kept in memory and numbered through BDORDEM (post mode
  // tpMemory); otherwise posted to the table as they are, the order given by the caller.
  static TOKA_EMP_TMOVSAIEXPMGR* CreateMgr(TComponent* prOwner, bool prCad, bool prMem);

  bool Inicializa() override;

  // Opens "TfrDadosSintegraReg85" with prSender and this manager, when the manager hangs under an
  // exit that is being typed (not in browse state); without such a parent nothing opens.
  void Show(TComponent* prSender);
};

}  // namespace escrita
