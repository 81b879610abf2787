#pragma once
// The handler of a host review screen registered for the life of an object: the way a command
// confirms what an import hands its review without a screen.

#include <string>
#include <utility>

#include "platform/kvt/PackagesUtil.h"

namespace escrita::app::importar {

class TTelaRevisao {
public:
  TTelaRevisao(const std::string& prTela, TManipuladorTela prManipulador) : FTela(prTela) {
    TPackagesUtil::RegistraTela(FTela, std::move(prManipulador));
  }
  ~TTelaRevisao() { TPackagesUtil::RemoveTela(FTela); }
  TTelaRevisao(const TTelaRevisao&) = delete;
  TTelaRevisao& operator=(const TTelaRevisao&) = delete;

private:
  std::string FTela;
};

}  // namespace escrita::app::importar
