#include "export/dipj/uIntegracaoDIPJ.h"

#include "platform/kvt/Inconsistencias_KVT.h"

namespace escrita {

TIntegracaoDIPJIndisponivel::TIntegracaoDIPJIndisponivel(TComponent*)
    : FLista(std::make_unique<TInconsistencias_KVT>(nullptr)) {}

TIntegracaoDIPJIndisponivel::~TIntegracaoDIPJIndisponivel() = default;

void TIntegracaoDIPJIndisponivel::Executar(bool, bool) {
  FLinhas.clear();
  FLista->Add_Informativo(cMensagem);
}

}  // namespace escrita
