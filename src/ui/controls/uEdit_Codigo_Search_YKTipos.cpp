// The kinds of code the code-search edit knows: one entry per kind, with its lookup statement, the
// columns shown, the message of a code not registered and the host screens of its commands. A
// registry that gets a search edit adds its kind here.

#include <map>

#include "ui/controls/uEdit_Codigo_Search_YK.h"

namespace escrita {

namespace uEdit_Codigo_Search_YK_ {

void PreencheTiposPadrao(std::map<int, TPesquisaCodigoYK>& prTipos) {
  // Fixed estimate and other revenues: their commands open the host's registration and
  // consultation screens.
  {
    TPesquisaCodigoYK w;
    w.TelaCadastro = "TfrCadEstimativaFixa";
    w.TelaConsulta = "TfrConsultaEstimativaFixa";
    prTipos[tcEstimativaFixa] = w;
  }
  {
    TPesquisaCodigoYK w;
    w.TelaCadastro = "TfrLancamentoOutrasReceitas";
    w.TelaConsulta = "TfrConsultaLancamentoOutrasReceitas";
    prTipos[tcLancamentoOutrasReceitas] = w;
  }
}

}  // namespace uEdit_Codigo_Search_YK_

}  // namespace escrita
