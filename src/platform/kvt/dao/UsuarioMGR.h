#pragma once
// The user's confirmation of a process that changes or removes what is stored and cannot be undone
// (installments already paid, settlements posted together, cost centres replaced by a plan). It is
// asked through the dialog responder of the run; a run with no one to answer (unattended) is
// refused, never confirmed on the user's behalf.

namespace escrita {

class TComponent;

class TUsuarioMGR {
public:
  // True when the user confirms the process (the owner is the object that asks); false when the
  // user refuses or the run is unattended.
  static bool ShowSegurancaProcesso(TComponent* prOwner = nullptr);
  // The question asked.
  static const char* const cPerguntaSegurancaProcesso;
};

}  // namespace escrita
