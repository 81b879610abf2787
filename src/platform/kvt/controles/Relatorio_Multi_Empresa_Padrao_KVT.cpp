#include "platform/kvt/controles/Relatorio_Multi_Empresa_Padrao_KVT.h"

#include "platform/kvt/controles/Edit_Codigo_Search_KVT.h"

namespace escrita {

TfrRelatorio_Multi_Empresa_Padrao_KVT::TfrRelatorio_Multi_Empresa_Padrao_KVT(TComponent* prOwner) : TForm(prOwner) {
  edCODEMP = new TEdit_Codigo_Search_KVT(this);
  edCODEMP->SetName("edCODEMP");
  edCODEMP->SetParent(this);
  edCODEMP->SetCodeType(tcEmpresas);
  edCODEMP->SetMultiplaSelecao(true);
  edCODEMP->OnEnter = [this](TComponent*) { edCODEMPEnter(); };
  spPreviaImpressao = new TButton(this);
  spPreviaImpressao->SetName("spPreviaImpressao");
  spPreviaImpressao->SetParent(this);
  spPreviaImpressao->OnClick = [this](TComponent*) { spPreviaImpressaoClick(); };
  spConfiguracoes = new TButton(this);
  spConfiguracoes->SetName("spConfiguracoes");
  spConfiguracoes->SetParent(this);
  spConfiguracoes->OnClick = [this](TComponent*) { spConfiguracoesClick(); };
}

void TfrRelatorio_Multi_Empresa_Padrao_KVT::BotoesEstadoInicial() {
  spPreviaImpressao->SetEnabled(true);
  spConfiguracoes->SetEnabled(true);
}

void TfrRelatorio_Multi_Empresa_Padrao_KVT::spPreviaImpressaoClick() { FPrevias.push_back({FNomeArquivo, FDivideArquivo}); }

}  // namespace escrita
