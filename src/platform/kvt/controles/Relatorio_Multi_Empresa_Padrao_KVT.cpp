#include "platform/kvt/controles/Relatorio_Multi_Empresa_Padrao_KVT.h"

#include "platform/kvt/controles/Edit_Codigo_Search_KVT.h"

namespace escrita {

TfrRelatorio_Multi_Empresa_Padrao_KVT::TfrRelatorio_Multi_Empresa_Padrao_KVT(TComponent* prOwner) : TForm(prOwner) {
  edCODEMP = CriaControle<TEdit_Codigo_Search_KVT>(this, "edCODEMP");
  edCODEMP->SetCodeType(tcEmpresas);
  edCODEMP->SetMultiplaSelecao(true);
  edCODEMP->OnEnter = [this](TComponent*) { edCODEMPEnter(); };
  spPreviaImpressao = CriaControle<TButton>(this, "spPreviaImpressao");
  spPreviaImpressao->OnClick = [this](TComponent*) { spPreviaImpressaoClick(); };
  spConfiguracoes = CriaControle<TButton>(this, "spConfiguracoes");
  spConfiguracoes->OnClick = [this](TComponent*) { spConfiguracoesClick(); };
}

void TfrRelatorio_Multi_Empresa_Padrao_KVT::BotoesEstadoInicial() {
  spPreviaImpressao->SetEnabled(true);
  spConfiguracoes->SetEnabled(true);
}

void TfrRelatorio_Multi_Empresa_Padrao_KVT::spPreviaImpressaoClick() { FPrevias.push_back({FNomeArquivo, FDivideArquivo}); }

}  // namespace escrita
