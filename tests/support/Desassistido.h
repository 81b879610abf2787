#pragma once
// A run without anyone to answer (as the command line runs), for the life of the object: the
// setting before it comes back however the block is left.

#include "platform/kvt/Ambiente.h"

namespace escrita::teste {

class TExecucaoDesassistida {
public:
  TExecucaoDesassistida() : FAntes(TAmbiente::GetDesassistido()) { TAmbiente::SetDesassistido(true); }
  ~TExecucaoDesassistida() { TAmbiente::SetDesassistido(FAntes); }
  TExecucaoDesassistida(const TExecucaoDesassistida&) = delete;
  TExecucaoDesassistida& operator=(const TExecucaoDesassistida&) = delete;

private:
  bool FAntes;
};

}  // namespace escrita::teste
