#pragma once
// Shows a process's warning with one to three buttons, records a user's choice not to see it again
// in the message's opt-out table (one row per user: BDCHAVECONT, BDCODUSU), logs that choice and
// opens the message's help file or link.

#include <string>

#include "core/uMSGPADRAOPROCESSODB.h"

namespace escrita {

enum TTipoHelp : int { tcp_Aplicativo, tcp_Link };

class TMSGPADRAOPROCESSOMGR : public TMSGPADRAOPROCESSO {
  KVT_CLASS(TMSGPADRAOPROCESSOMGR, TMSGPADRAOPROCESSO)

public:
  using TMSGPADRAOPROCESSO::TMSGPADRAOPROCESSO;

  // On "dmKVTConsulta", "TBSQL", "TSQL" whatever prCad says.
  static TMSGPADRAOPROCESSOMGR* CreateMgr(TComponent* prOwner, bool prCad);
  bool Inicializa() override;

  // Shows prMensagem unless the session's user opted out in prTabelaUsu. prTabelaUsu must be an
  // opt-out table of the database (a table with BDCHAVECONT and BDCODUSU); anything else raises.
  // The help (a file under the help folder, or an http(s) link) goes to the host's help opener.
  void AbreMensagemProcesso(const std::string& prMensagem, int prQntBotoes, const std::string& prCaminhoHelp,
                            const std::string& prTabelaUsu, TTipoHelp prTipoHelp);
};

}  // namespace escrita
