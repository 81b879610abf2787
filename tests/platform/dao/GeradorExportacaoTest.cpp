// The export generator's field lists over an in-memory dataset: each field exactly its length
// (fill, alignment, characters removed, over-long text cut), columns against literal names, amounts
// without separators or sign, the order of header, group headers per row and end record with the
// file's number of lines; the client dataset's descending index, filter and copies.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/kvt/dao/ClientDataSet.h"
#include "platform/kvt/dao/GeradorExportacao_KVT.h"

using namespace escrita;

namespace GeradorExportacaoTest_ {

struct TDefCampo {
  std::string Nome;
  int Tamanho;
  int Alinhamento;
  TFieldType Tipo;
  const char* Fill;  // nullptr: never set
  std::string Remove;
  bool Literal;
  std::string Esperado;
};

void Poe(TRegistroExportacao_KVT& r, const TDefCampo& d) {
  TFieldExportacao_KVT* f = r.GetFields().Add();
  f->SetFieldName(d.Nome);
  f->SetFieldLength(d.Tamanho);
  f->SetFieldAlignment(d.Alinhamento);
  f->SetFieldType(d.Tipo);
  if (d.Fill) f->SetPreenchimento(d.Fill);
  f->SetCharAIgnorar(d.Remove);
  f->SetLiteral(d.Literal);
}

}  // namespace GeradorExportacaoTest_

using namespace GeradorExportacaoTest_;

class GeradorExportacao : public ::testing::Test {
protected:
  TComponent FDono{nullptr};
  TClientDataSet* FDados = new TClientDataSet(&FDono);
  void SetUp() override {
    FDados->AddFieldDef("BDCNPJEMP", ftString, 18);
    FDados->AddFieldDef("BDVALOR", ftFloat);
    FDados->AddFieldDef("BDMES", ftInteger);
    FDados->AddFieldDef("BDNOME", ftString, 60);
    FDados->CreateDataSet();
    Linha("11.222.333/0001-81", 1234.5, 3, "Indústria São João");
    Linha("44.555.666/0001-20", -98.76, 12, "Beta");
    FDados->First();
  }
  void Linha(const std::string& c, double v, int m, const std::string& n) {
    FDados->Append();
    FDados->SetValue("BDCNPJEMP", Variant(c));
    FDados->SetValue("BDVALOR", Variant(v));
    FDados->SetValue("BDMES", Variant(static_cast<int64_t>(m)));
    FDados->SetValue("BDNOME", Variant(n));
    FDados->Post();
  }
};

TEST_F(GeradorExportacao, CadaCampoTemExatamenteSeuTamanho) {
  const std::vector<TDefCampo> kCasos = {
      {"BDCNPJEMP", 14, 0, ftString, nullptr, "./-", false, "11222333000181"},
      {"BDCNPJEMP", 20, 0, ftString, nullptr, "./-", false, "11222333000181      "},  // unset fill: blanks
      {"BDVALOR", 14, 1, ftFloat, "0", ".,", false, "00000000123450"},
      {"BDMES", 2, 1, ftInteger, "0", "", false, "03"},
      {"BDNOME", 8, 0, ftString, " ", "", false, "Indústri"},  // over-long keeps its first characters
      {"BDNOME", 20, 1, ftString, "*", "", false, "**Indústria São João"},
      {"R14", 3, 0, ftUnknown, "", "", true, "R14"},
      {"BDCNPJEMP", 9, 0, ftUnknown, "0", "", true, "BDCNPJEMP"},  // literal flag: text, not the column
      {"12345", 12, 1, ftUnknown, "0", "", true, "000000012345"},
      {"", 4, 0, ftUnknown, "0", "", false, "0000"},
      {"   ", 4, 1, ftUnknown, "0101", "", false, "0101"},  // a blank name writes its fill as it is
      {"", 10, 0, ftUnknown, " ", "", false, "          "},
      {"", 3, 0, ftUnknown, "12345", "", false, "123"},
      {"", 2, 1, ftUnknown, nullptr, "", false, "  "},
      {"BDINEXISTENTE", 4, 0, ftString, " ", "", false, "BDIN"},
  };
  for (const TDefCampo& d : kCasos) {
    TGroupHeaderExportacao_KVT g;
    Poe(g, d);
    const std::string t = TFormatacaoExportacao::FormataCampo(*g.GetFields().Items(0), FDados);
    EXPECT_EQ(t, d.Esperado) << d.Nome;
  }
}

TEST_F(GeradorExportacao, ValorNegativoSaiSemSinalEEhApontado) {
  TGeradorExportacao_KVT wGer;
  TGroupHeaderExportacao_KVT g;
  g.SetNome("R20");
  g.SetDataSet(FDados);
  Poe(g, {"BDVALOR", 14, 1, ftFloat, "0", ".,", false, ""});
  std::vector<std::string> wLinhas;
  wGer.ArquivoExportacao().SetLinhas(&wLinhas);
  wGer.SetDataSet(FDados);
  wGer.GroupHeaders().push_back(&g);
  FDados->First();
  wGer.Exportar();
  ASSERT_EQ(wLinhas.size(), 2u);
  EXPECT_EQ(wLinhas[1], "00000000009876");
  ASSERT_EQ(wGer.GetValoresNegativos().size(), 1u);
  EXPECT_EQ(wGer.GetValoresNegativos()[0].Registro, "R20");
  EXPECT_EQ(wGer.GetValoresNegativos()[0].Campo, "BDVALOR");
}

TEST_F(GeradorExportacao, CabecalhoGruposPorLinhaEFimComTotal) {
  TGeradorExportacao_KVT wGer;
  THeaderExportacao_KVT h;
  Poe(h, {"CAB", 3, 0, ftUnknown, "", "", true, ""});
  TGroupHeaderExportacao_KVT a, b, vazio;
  a.SetDataSet(FDados);
  b.SetDataSet(FDados);
  Poe(a, {"A", 1, 0, ftUnknown, "", "", true, ""});
  Poe(a, {"BDMES", 2, 1, ftInteger, "0", "", false, ""});
  Poe(b, {"B", 1, 0, ftUnknown, "", "", true, ""});
  TEndExportacao_KVT e;
  Poe(e, {"T9", 2, 0, ftUnknown, "", "", true, ""});
  Poe(e, {TEndExportacao_KVT::cTotalLinhas, 4, 1, ftUnknown, "0", "", false, ""});
  std::vector<std::string> wLinhas = {"linha anterior"};
  wGer.ArquivoExportacao().SetLinhas(&wLinhas);
  wGer.SetDataSet(FDados);
  wGer.SetHeader(&h);
  wGer.SetEnd(&e);
  wGer.GroupHeaders() = {&a, &vazio, &b};
  FDados->First();
  EXPECT_EQ(wGer.Exportar(), 6);
  EXPECT_EQ(wLinhas, (std::vector<std::string>{"linha anterior", "CAB", "A03", "B", "A12", "B", "T90007"}));
}

TEST_F(GeradorExportacao, IndiceDescendenteFiltroECopia) {
  FDados->Append();
  FDados->SetValue("BDVALOR", Variant(500.0));
  FDados->SetValue("BDMES", Variant(static_cast<int64_t>(5)));
  FDados->Post();
  FDados->SetIndexDescFields("BDVALOR");
  FDados->SetIndexFieldNames("BDVALOR");
  std::vector<int> wMeses;
  for (FDados->First(); !FDados->Eof(); FDados->Next()) wMeses.push_back(FDados->AsInteger("BDMES"));
  EXPECT_EQ(wMeses, (std::vector<int>{3, 5, 12}));
  FDados->SetFiltro([](const TClientDataSet& d) { return d.AsInteger("BDMES") != 5; });
  wMeses.clear();
  for (FDados->First(); !FDados->Eof(); FDados->Next()) wMeses.push_back(FDados->AsInteger("BDMES"));
  EXPECT_EQ(wMeses, (std::vector<int>{3, 12}));
  FDados->SetFiltro([](const TClientDataSet& d) { return d.AsInteger("BDMES") > 100; });
  FDados->First();
  EXPECT_TRUE(FDados->Eof());
}
