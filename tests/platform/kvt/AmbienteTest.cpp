#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>

#include "platform/kvt/Ambiente.h"
#include "platform/rtl/DateTime.h"

using namespace escrita;

TEST(Ambiente, ProgramFolderFromSettingOrExecutable) {
  unsetenv("ESCRITA_HOME");
  TAmbiente::SetPastaPrograma("");
  EXPECT_EQ(TAmbiente::GetPastaPrograma(), std::filesystem::canonical("/proc/self/exe").parent_path().string());
  setenv("ESCRITA_HOME", "/srv/escrita", 1);
  EXPECT_EQ(TAmbiente::GetPastaPrograma(), "/srv/escrita");
  TAmbiente::SetPastaPrograma("/tmp/teste");
  EXPECT_EQ(TAmbiente::GetPastaPrograma(), "/tmp/teste");
  TAmbiente::SetPastaPrograma("");
  unsetenv("ESCRITA_HOME");
}

TEST(Ambiente, SystemNameReplacesEveryMarker) {
  unsetenv("ESCRITA_NOME_SISTEMA");
  TAmbiente::SetNomeSistema("");
  EXPECT_EQ(TAmbiente::GetNomeSistema(), "Escrita Fiscal");
  struct {
    const char* FTexto;
    const char* FEsperado;
  } cCasos[] = {
      {"0 – Padrão #SISTEMA# (código participante)", "0 – Padrão Escrita Fiscal (código participante)"},
      {"#SISTEMA##SISTEMA#", "Escrita FiscalEscrita Fiscal"},
      {"sem marcador", "sem marcador"},
      {"#SISTEMA", "#SISTEMA"},
      {"", ""},
  };
  for (const auto& c : cCasos) EXPECT_EQ(TAmbiente::TrocaNomeSistema(c.FTexto), c.FEsperado) << c.FTexto;
  setenv("ESCRITA_NOME_SISTEMA", "Fiscal Plus", 1);
  EXPECT_EQ(TAmbiente::TrocaNomeSistema("no #SISTEMA#!"), "no Fiscal Plus!");
  unsetenv("ESCRITA_NOME_SISTEMA");
}

namespace escrita {
namespace {

TEST(Ambiente, CurrentReferenceIsTodaysMonthUntilTheHostSetsOne) {
  EXPECT_EQ(GetRefMicro(), DateToRef(Date()));
  TAmbiente::SetReferenciaAtual(202402);
  EXPECT_EQ(GetRefMicro(), 202402);
  TAmbiente::SetReferenciaAtual(0);
  EXPECT_EQ(GetRefMicro(), DateToRef(Date()));
}

}  // namespace
}  // namespace escrita
