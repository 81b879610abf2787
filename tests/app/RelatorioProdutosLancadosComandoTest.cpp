// "escrita relatorio produtos-lancados" over a month that came by the roads a user takes: NF-e sales
// of several lines (with freight, insurance, a discount, IPI and ST) and a purchase, read by
// "escrita importar nfe". Model 1's values and the unified PIS/COFINS totals are held against the
// stored product lines; model 2 with both totals lists only the differing lines; a second run writes
// the same file; model 1's export form has 162 columns (165 with head offices) and the same values,
// model 3's 49; head offices outside model 1's export and model 2's export end with 1 and no file;
// ledger and orphan checks after each step.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "app/ComandoTeste.h"
#include "app/PisCofinsComandoTeste.h"
#include "platform/rtl/Currency.h"
#include "platform/rtl/Encoding.h"
#include "platform/rtl/StrUtils.h"
#include "support/NFeTeste.h"

namespace escrita {
namespace RelatorioProdutosLancadosComandoTest_ {

namespace fs = std::filesystem;
using namespace teste::nfe;
using namespace teste::piscofins;

struct TArquivoProdutos {
  std::string Bytes;
  std::vector<std::map<std::string, std::string>> Linhas;
};

TArquivoProdutos LeArquivo(const fs::path& prCaminho) {
  TArquivoProdutos w;
  std::ifstream f(prCaminho, std::ios::binary);
  std::stringstream b;
  b << f.rdbuf();
  w.Bytes = b.str();
  std::istringstream e(Win1252ToUtf8(w.Bytes));
  std::vector<std::string> wColunas;
  for (std::string l; std::getline(e, l);) {
    if (!l.empty() && l.back() == '\r') l.pop_back();
    std::vector<std::string> c{""};
    for (char ch : l) {
      if (ch == ';')
        c.emplace_back();
      else
        c.back() += ch;
    }
    if (wColunas.empty()) {
      wColunas = c;
      continue;
    }
    std::map<std::string, std::string> m;
    for (size_t i = 0; i < c.size() && i < wColunas.size(); ++i) m[wColunas[i]] = c[i];
    w.Linhas.push_back(m);
  }
  return w;
}

Currency Dinheiro(const std::string& prTexto) {
  return prTexto.empty() ? Currency() : Currency::Parse(StringReplace(prTexto, ",", ".", {rfReplaceAll}));
}

class RelatorioProdutosLancados : public TPisCofinsComando {
protected:
  const std::string cPeriodo = " --inicio 2024-03-01 --fim 2024-03-31";

  void Mes() {
    const TGrupo& g = cGrupos[0];
    const fs::path p = FPasta / "mes";
    TNota a = VendaDeSalvador(g.CNPJMatriz, 101);
    a.Linhas = {{"5102", 100000, 5000, 1000, 0, 2000, 10000, 0, false, "01"},
                {"5102", 30000, 0, 0, 0, 0, 0, 0, false, "06"},
                {"5405", 15000, 0, 0, 0, 0, 0, 1500, true, "04"}};
    Grava(p / "nfe" / "nfe-101.xml", TextoNota(a));
    TNota c;
    c.Numero = 201;
    c.Dest = g.CNPJMatriz;
    c.Linhas = {{"5102", 200000, 10000, 0, 0, 0, 20000, 0, false, "01"}};
    Grava(p / "nfe" / "nfe-201.xml", TextoNota(c));
    Importa(g.Matriz, "nfe", p / "nfe");
  }
  TArquivoProdutos Relatorio(const std::string& prNome, const std::string& prMais) {
    const fs::path p = FPasta / prNome;
    fs::create_directories(p);
    std::string s;
    EXPECT_EQ(Escrita("relatorio produtos-lancados --empresa 1" + cPeriodo + " --pasta " + teste::EmAspasShell(p.string()) +
                          prMais,
                      s),
              0)
        << s;
    EXPECT_NE(s.find("Relatório de produtos lançados 01/03/2024 a 31/03/2024: 1 arquivo(s), "), std::string::npos) << s;
    ConfereLivros();
    for (const auto& f : fs::directory_iterator(p)) return LeArquivo(f.path());
    return {};
  }
  // The stored product lines of company 1: column summed per movement.
  Currency Gravado(const char* prTabela, const char* prColuna) {
    const auto l = Linhas(std::string("select coalesce(sum(") + prColuna + "), 0) from " + prTabela + " where BDCODEMP = 1");
    return Dinheiro(l.front());
  }
};

TEST_F(RelatorioProdutosLancados, ValuesAndPisCofinsTotalsEqualTheStoredProductLines) {
  ASSERT_NO_FATAL_FAILURE(Estabelecimentos(cGrupos[0]));
  ASSERT_NO_FATAL_FAILURE(Mes());
  const TArquivoProdutos m1 = Relatorio("m1", " --modelo 1");
  std::map<std::string, Currency> wItem;
  int wLinhas = 0;
  for (const auto& l : m1.Linhas) {
    EXPECT_EQ(l.at("BDCODEMP"), "1");
    wItem[l.at("BDMOVIMENTO")] += Dinheiro(l.at("BDVLRITEM"));
    ++wLinhas;
  }
  EXPECT_EQ(wLinhas, std::stoi(Linhas("select count(*) from OKA_EMP_TMOVPROSAI where BDCODEMP = 1").front()) +
                         std::stoi(Linhas("select count(*) from OKA_EMP_TMOVPROENT where BDCODEMP = 1").front()))
      << m1.Bytes;
  EXPECT_EQ(wItem["Saída"], Gravado("OKA_EMP_TMOVPROSAI", "BDVLRITEM"));
  EXPECT_EQ(wItem["Entrada"], Gravado("OKA_EMP_TMOVPROENT", "BDVLRITEM"));
  EXPECT_GT(wItem["Saída"], Currency());

  const TArquivoProdutos u = Relatorio("unificado", " --modelo unificado");
  std::map<std::string, Currency> wPis, wCofins;
  for (const auto& l : u.Linhas) {
    wPis[l.at("BDMOVIMENTO")] += Dinheiro(l.at("BDVLRPIS"));
    wCofins[l.at("BDMOVIMENTO")] += Dinheiro(l.at("BDVLRCOFINS"));
  }
  EXPECT_EQ(wPis["Saída"], Gravado("OKA_EMP_TMOVPROSAI", "BDVLRPIS")) << u.Bytes;
  EXPECT_EQ(wCofins["Saída"], Gravado("OKA_EMP_TMOVPROSAI", "BDVLRCOFINS")) << u.Bytes;
  EXPECT_EQ(wPis["Entrada"], Gravado("OKA_EMP_TMOVPROENT", "BDVLRPIS")) << u.Bytes;
  EXPECT_GT(wPis["Saída"], Currency());

  // Model 2: the note's accounting value against the sum of its products' values, only where they
  // differ (the sales lines carry freight, insurance and IPI beside the product value).
  const TArquivoProdutos m2 = Relatorio("m2", " --modelo 2 --nota vlrcontab --produtos vlritempro");
  for (const auto& l : m2.Linhas) EXPECT_NE(Dinheiro(l.at("BDTOTALNOTAS")), Dinheiro(l.at("BDTOTALPRODUTOS"))) << m2.Bytes;
  EXPECT_FALSE(m2.Linhas.empty());

  const TArquivoProdutos m1b = Relatorio("m1b", " --modelo 1");
  EXPECT_EQ(m1b.Bytes, m1.Bytes);

  // Model 1's export form: 162 columns (165 with head offices), the same lines and values as the
  // stored product lines, the participants' CPF/CNPJ; a second run writes the same file.
  auto Colunas = [](const TArquivoProdutos& prArquivo) {
    const std::string c = prArquivo.Bytes.substr(0, prArquivo.Bytes.find("\r\n"));
    return std::count(c.begin(), c.end(), ';') + 1;
  };
  EXPECT_EQ(Colunas(m1), 47);
  for (const bool wMatriz : {false, true}) {
    const std::string wMais = std::string(" --modelo 1 --exportacao sim") + (wMatriz ? " --matriz-filial sim" : "");
    const std::string wNome = wMatriz ? "em" : "e";
    const TArquivoProdutos e = Relatorio(wNome, wMais);
    EXPECT_EQ(Colunas(e), wMatriz ? 165 : 162) << e.Bytes.substr(0, 2000);
    std::map<std::string, Currency> wExp, wCofins;
    for (const auto& l : e.Linhas) {
      wExp[l.at("BDMOVIMENTO")] += Dinheiro(l.at("BDVLRITEM"));
      wCofins[l.at("BDMOVIMENTO")] += Dinheiro(l.at("BDVLRCOFINS"));
      EXPECT_FALSE(l.at("BDCGCTER").empty());
    }
    EXPECT_EQ(e.Linhas.size(), m1.Linhas.size());
    EXPECT_EQ(wExp, wItem);
    EXPECT_EQ(wCofins["Saída"], Gravado("OKA_EMP_TMOVPROSAI", "BDVLRCOFINS"));
    EXPECT_EQ(wCofins["Entrada"], Gravado("OKA_EMP_TMOVPROENT", "BDVLRCOFINS"));
    EXPECT_EQ(Relatorio(wNome + "2", wMais).Bytes, e.Bytes);
  }

  std::string s;
  fs::create_directories(FPasta / "nao");
  const std::string wPasta = " --pasta " + teste::EmAspasShell((FPasta / "nao").string());
  // Model 3: the product value is the item with its freight, expenses, insurance, IPI and ST less
  // the discount; over the sales, their sum.
  const TArquivoProdutos m3 = Relatorio("m3", " --modelo 3 --movimentos saidas");
  Currency wProd;
  for (const auto& l : m3.Linhas) wProd += Dinheiro(l.at("BDVLRPROD"));
  EXPECT_EQ(wProd, Gravado("OKA_EMP_TMOVPROSAI", "BDVLRITEM + coalesce(BDVLRFRETE, 0) + coalesce(BDVLRDESPACESSORIA, 0) + "
                                                 "coalesce(BDVLRSEGURO, 0) + coalesce(BDVLRIPI, 0) + coalesce(BDVLRST, 0) - "
                                                 "coalesce(BDVLRDESC, 0) - coalesce(BDVLRABATNT, 0)"))
      << m3.Bytes;
  // Model 3's export form: 49 columns, the same product values, each sale's account (its entry's
  // credit) and its participant a company.
  const TArquivoProdutos m3e = Relatorio("m3e", " --modelo 3 --movimentos saidas --exportacao sim");
  EXPECT_EQ(Colunas(m3e), 49);
  Currency wProdExp;
  for (const auto& l : m3e.Linhas) {
    wProdExp += Dinheiro(l.at("BDVLRPROD"));
    EXPECT_EQ(l.at("BDPFPJ"), "PJ");
  }
  EXPECT_EQ(wProdExp, wProd);
  EXPECT_EQ(m3e.Linhas.size(), m3.Linhas.size());
  for (const char* wMais : {" --modelo 3 --matriz-filial sim --exportacao sim", " --modelo 1 --matriz-filial sim",
                            " --modelo 2 --exportacao sim"})
    EXPECT_EQ(Escrita("relatorio produtos-lancados --empresa 1" + cPeriodo + wPasta + wMais, s), 1) << s;
  for (const char* wMais : {" --modelo 4", " --modelo 2 --nota 'vlrcontab;drop'", " --modelo 1 --situacoes x"})
    EXPECT_EQ(Escrita("relatorio produtos-lancados --empresa 1" + cPeriodo + wPasta + wMais, s), 2) << s;
  EXPECT_TRUE(fs::is_empty(FPasta / "nao"));
}

}  // namespace RelatorioProdutosLancadosComandoTest_
}  // namespace escrita
