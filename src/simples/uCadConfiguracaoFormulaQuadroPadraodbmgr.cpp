#include "simples/uCadConfiguracaoFormulaQuadroPadraodbmgr.h"

#include "platform/kvt/Dialogos.h"
#include "platform/kvt/PackagesUtil.h"
#include "platform/rtl/StrUtils.h"
#include "platform/vcl/StdCtrls.h"

namespace escrita {

bool TCadConfiguracaoFormulaQuadroPadraodbmgr::Inicializa() {
  TConfiguracaoFormuladbmgr::Inicializa();
  FTipoConsulta.clear();
  FTelaConsultaTreeviewFormula = "TfrConsultaTreeviewFormulaPadraoYK";
  return true;
}

std::string TCadConfiguracaoFormulaQuadroPadraodbmgr::GetConsultaPadraoTreeViewGrouPlano(int prPlano, int prGrupo,
                                                                                       const std::string& prClasseQuadro) {
  TConfiguracaoFormuladbmgr::GetConsultaPadraoTreeViewGrouPlano(prPlano, prGrupo, prClasseQuadro);
  GetTipoConsulta();
  return "select * from SP_TREEVIEW_CONS_FORM_PAD_YK(" + std::to_string(prPlano) + "," + QuotedStr(prClasseQuadro) +
         "," + std::to_string(prGrupo) + "," + QuotedStr(FTipoConsulta) + ")";
}

TDAOFactory* TCadConfiguracaoFormulaQuadroPadraodbmgr::GetDaoTreeviewConsulta(TComponent* prOwner) {
  return TConfiguracaoFormuladbmgr::GetDaoTreeviewConsulta(prOwner);
}

void TCadConfiguracaoFormulaQuadroPadraodbmgr::Show(TComponent* prOwner) {
  int wPlano = FEditCodPlano ? StrToIntDef(Trim(FEditCodPlano->Text()), 0) : 0;
  if (wPlano == 0) {
    DlgWarOk("Plano de configuração não informado!");
    return;
  }
  TConfiguracaoFormuladbmgr::Show(prOwner);
  std::vector<TObjetoTela> wObjetos{TObjetoTela(FEditCodPlano)};
  if (TDAOFactory* wDao = GetDaoTreeviewConsulta(prOwner)) wObjetos.emplace_back(wDao);
  TPackagesUtil::CarregaFormParamsObj(FTelaConsultaTreeviewFormula, prOwner, wObjetos);
}

}  // namespace escrita
