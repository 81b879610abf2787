// The kinds of code the code-search edit knows: one entry per kind, with its lookup statement, the
// columns shown, the message of a code not registered and the host screens of its commands. A
// registry that gets a search edit adds its kind here.

#include <map>

#include "entries/taxdata/iss/uRegistrosISS.h"
#include "platform/rtl/StrUtils.h"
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
  // The ISS registries (legal bases, tax benefits, uniprofessional societies with their
  // professionals, factoring agreements) look their codes up as the registries define; a
  // per-company registry takes the company from the edit's first master control.
  for (TTypeCodeYK wTipo : {tcBaseLegal, tcBeneficioFiscal, tcUniprofissional, tcFuncionariosUni, tcFactoring}) {
    const TPesquisaRegistroISS* wISS = GetPesquisaRegistroISS(wTipo);
    if (!wISS) continue;
    TPesquisaCodigoYK w;
    w.Consulta = [wISS](const TEdit_Codigo_Search_YK& prEdit, int prCodigo) {
      int wEmpresa = prEdit.TemMasterControls() ? StrToIntDef(Trim(prEdit.GetTextoMaster(0)), 0) : 0;
      return wISS->Consulta(prCodigo, wEmpresa);
    };
    w.CampoDescricao = wISS->CampoDescricao;
    w.Mensagem = wISS->Mensagem;
    prTipos[wTipo] = w;
  }
}

}  // namespace uEdit_Codigo_Search_YK_

}  // namespace escrita
