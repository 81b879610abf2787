// The report files: each value as the files write it, and a whole file's bytes (Windows-1252, CR LF,
// no byte-order mark, the column names first, ";" between columns).

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/kvt/dao/ClientDataSet.h"
#include "platform/rtl/Component.h"
#include "platform/rtl/Currency.h"
#include "platform/rtl/DateTime.h"
#include "reports/uGravadorRelatorio.h"
#include "support/PastaTemporaria.h"

namespace escrita {
namespace GravadorRelatorioTest_ {

TEST(GravadorRelatorio, EachValueAsTheFilesWriteIt) {
  struct TCaso {
    Variant Valor;
    std::string Esperado;
  };
  const std::vector<TCaso> wCasos{
      {Variant(), ""},
      {Variant(42), "42"},
      {Variant(Currency::Parse("1234.5")), "1234,5"},
      {Variant(Currency::Parse("-0.05")), "-0,05"},
      {Variant(6.6), "6,6"},
      {Variant(EncodeDate(2024, 3, 5)), "05/03/2024"},
      {Variant("Aluguel do galpão"), "Aluguel do galpão"},
      {Variant("a;b"), "\"a;b\""},
      {Variant("diz \"sim\""), "\"diz \"\"sim\"\"\""},
      {Variant("linha\r\noutra"), "\"linha\r\noutra\""},
      {Variant("=1+1"), "'=1+1"},
      {Variant("+55"), "'+55"},
      {Variant("-3"), "'-3"},
      {Variant("@SOMA(A1)"), "'@SOMA(A1)"},
      {Variant("=\"x\";y"), "\"'=\"\"x\"\";y\""},
  };
  for (const TCaso& k : wCasos) EXPECT_EQ(TGravadorRelatorio::Campo(k.Valor), k.Esperado) << k.Esperado;
}

TEST(GravadorRelatorio, AFileIsItsHeaderAndRowsInWindows1252WithCRLF) {
  TComponent wDono(nullptr);
  auto* d = new TClientDataSet(&wDono);
  d->AddFieldDef("BDCODEMP", ftInteger);
  d->AddFieldDef("bdnometer", ftString, 40);
  d->AddFieldDef("bdvlrpis", ftFloat);
  d->CreateDataSet();
  d->Append();
  d->SetValue("BDCODEMP", Variant(1));
  d->SetValue("bdnometer", Variant("Ação; Ltda"));
  d->SetValue("bdvlrpis", Variant(16.5));
  d->Post();
  const TConjuntoRelatorio c = TConjuntoRelatorio::De("totais_cst", *d);
  EXPECT_EQ(TGravadorRelatorio::Conteudo(c), std::string("BDCODEMP;BDNOMETER;BDVLRPIS\r\n1;\"A\xE7\xE3o; Ltda\";16,5\r\n"));
  // Written whole under the report's name in the folder given.
  const std::filesystem::path p = teste::PastaDoProcesso() / "gravador";
  std::filesystem::create_directories(p);
  const std::string a = TGravadorRelatorio::Grava(p.string(), "pis_cofins", c);
  EXPECT_EQ(std::filesystem::path(a).filename().string(), "pis_cofins_totais_cst.csv");
  std::ifstream f(a, std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()),
            TGravadorRelatorio::Conteudo(c));
  // An empty dataset: its header alone.
  d->EmptyDataSet();
  EXPECT_EQ(TGravadorRelatorio::Conteudo(TConjuntoRelatorio::De("x", *d)), "BDCODEMP;BDNOMETER;BDVLRPIS\r\n");
  // A folder that cannot take the file: one line naming it.
  EXPECT_THROW(TGravadorRelatorio::Grava((p / "nao-existe").string(), "r", c), Exception);
  std::filesystem::remove_all(p);
}

}  // namespace GravadorRelatorioTest_
}  // namespace escrita
