#pragma once
// Stand-ins of the host program's screens. The host owns these screens; some rules only look at
// the class name of the screen that owns a manager or sent an event, so the tests need objects
// that answer those names. Every test uses these, never a screen class of its own.

#include "platform/rtl/Component.h"

namespace escrita::teste {

#define ESCRITA_TELA_HOSPEDEIRO(Cls)      \
  class Cls : public ::escrita::TComponent { \
    KVT_CLASS(Cls, ::escrita::TComponent)    \
  public:                                    \
    using TComponent::TComponent;            \
  };

ESCRITA_TELA_HOSPEDEIRO(TfrLancamentoDemaisDocumentos)
ESCRITA_TELA_HOSPEDEIRO(TfrLancamentoEntrada)
ESCRITA_TELA_HOSPEDEIRO(TfrLancamentoSaida)
ESCRITA_TELA_HOSPEDEIRO(TfrDadosSpedC500)
ESCRITA_TELA_HOSPEDEIRO(TfrConsultaSegregacaoCFOP)
ESCRITA_TELA_HOSPEDEIRO(TfrCadPlanoAcoesDRCST)
ESCRITA_TELA_HOSPEDEIRO(TfrCadPlanoAcoesCATSP)
ESCRITA_TELA_HOSPEDEIRO(TfrProcessoGuiasEstaduaisPadrao)
ESCRITA_TELA_HOSPEDEIRO(TfrMultiplosLancamentosRateioDemaisDoc)

}  // namespace escrita::teste
