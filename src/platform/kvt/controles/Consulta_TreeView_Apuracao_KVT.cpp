#include "platform/kvt/controles/Consulta_TreeView_Apuracao_KVT.h"

#include "platform/kvt/dao/SQLMGR.h"

namespace escrita {

TfrConsulta_Padrao_TreeView_Apuracao_Impostos::TfrConsulta_Padrao_TreeView_Apuracao_Impostos(TComponent* prOwner)
    : TForm(prOwner) {
  tvGrupos = CriaControle<TTreeView>(this, "tvGrupos");
  spPreviaImpressao = CriaControle<TBotaoBarra_KVT>(this, "spPreviaImpressao");
  spConfiguracaoTarefa = CriaControle<TBotaoBarra_KVT>(this, "spConfiguracaoTarefa");
  spConclusaoTarefa = CriaControle<TBotaoBarra_KVT>(this, "spConclusaoTarefa");
  FConsultaImpostosDAO = TSQLMGR::CreateMgr(this);
  FDaoAuxCarregaTreeView = TSQLMGR::CreateMgr(this);
}

void TfrConsulta_Padrao_TreeView_Apuracao_Impostos::SetFiltro(const std::string& prRefInicial,
                                                              const std::string& prRefFinal, int prCodPeriodo) {
  FRefInicial = prRefInicial;
  FRefFinal = prRefFinal;
  FCodPeriodo = prCodPeriodo;
}

void TfrConsulta_Padrao_TreeView_Apuracao_Impostos::spPreviaImpressaoClick() {
  if (FTelaRelatorio.empty()) return;
  TPackagesUtil::CarregaFormParamsObj(FTelaRelatorio, this, {TObjetoTela(this), TObjetoTela(FConsultaImpostosDAO)});
}

std::string TfrConsulta_Padrao_TreeView_Apuracao_Impostos::GetSQLEmissaoGuiaImposto(int, int) { return std::string(); }

}  // namespace escrita
