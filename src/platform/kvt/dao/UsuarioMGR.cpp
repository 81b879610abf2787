#include "platform/kvt/dao/UsuarioMGR.h"

#include "platform/kvt/Ambiente.h"
#include "platform/kvt/Dialogos.h"

namespace escrita {

const char* const TUsuarioMGR::cPerguntaSegurancaProcesso =
    "Segurança do processo: esta operação altera ou exclui dados já gravados e não poderá ser desfeita.\r"
    "Confirma a execução do processo?";

bool TUsuarioMGR::ShowSegurancaProcesso(TComponent* /*prOwner*/) {
  if (RespondedorDesassistidoAtivo()) return false;
  return MessageDlgKVT(cPerguntaSegurancaProcesso, mtConfirmation, TMsgDlgButtons{mbYes, mbNo}, 0) == mrYes;
}

}  // namespace escrita
