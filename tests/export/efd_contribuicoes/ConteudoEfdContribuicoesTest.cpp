// The content check of the EFD Contribuições file the export tests run: a sound month passes, and
// each fault the validator refuses is told once, by its line.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/ConteudoEfdContribuicoes.h"

namespace escrita {
namespace ConteudoEfdContribuicoesTest_ {

// A C170 of 37 fields: the PIS/COFINS code, base and rate of both taxes.
std::string C170(const char* prCST, const char* prBase, const char* prAliqPIS, const char* prAliqCOFINS) {
  std::vector<std::string> f(37);
  f[1] = "C170";
  f[2] = "1";
  f[3] = "P1";
  f[25] = f[31] = prCST;
  f[26] = f[32] = prBase;
  f[27] = prAliqPIS;
  f[33] = prAliqCOFINS;
  std::string w;
  for (size_t i = 1; i < f.size(); ++i) w += "|" + f[i];
  return w + "|";
}

// A month of one sale of 1.000,00 at CST 01, one purchase with credit and one zero-rated sale.
std::vector<std::string> Mes() {
  return {"|0000|006|0|||01032024|31032024|EMPRESA|11222333000181|SP|3550308||00|2|",
          "|0110|1|1|1||",
          "|0200|P1|Produto|||UN|00|22021000||22||",
          "|C100|1|0|1|55|00|1|12||05032024|05032024|1000,00|",
          C170("01", "1000,00", "1,6500", "7,6000"),
          "|C100|0|1|2|55|00|1|13||05032024|05032024|400,00|",
          C170("50", "400,00", "1,6500", "7,6000"),
          "|C100|1|0|1|55|00|1|14||05032024|05032024|300,00|",
          C170("06", "0,00", "0,0000", "0,0000"),
          "|M210|01|1000,00|1000,00|0,00|0,00|1000,00|1,6500|0,000||16,50|0,00|0,00|0,00|0,00|16,50|",
          "|M400|06|300,00|||",
          "|M410|101|300,00|||",
          "|M610|01|1000,00|1000,00|0,00|0,00|1000,00|7,6000|0,000||76,00|0,00|0,00|0,00|0,00|76,00|",
          "|M800|06|300,00|||",
          "|M810|101|300,00|||"};
}

std::string Arquivo(const std::vector<std::string>& prLinhas) {
  std::string w;
  for (const auto& l : prLinhas) w += l + "\r\n";
  return w;
}

TEST(ConteudoEfdContribuicoes, ASoundMonthPassesAndEachFaultIsToldByItsLine) {
  struct TCaso {
    const char* Nome;
    size_t Linha;  // 1-based; 0 adds prTexto at the end
    std::string Texto;
    std::vector<std::string> Problemas;
    std::vector<std::pair<size_t, std::string>> Trocas{};  // more lines replaced (1-based)
  };
  // The month's own M210, for a case that adds a line of no revenue at the end.
  const std::vector<std::pair<size_t, std::string>> cM210{
      {10, "|M210|01|1000,00|1000,00|0,00|0,00|1000,00|1,6500|0,000||16,50|0,00|0,00|0,00|0,00|16,50|"}};
  const std::vector<TCaso> cCasos{
      {"íntegro", 1, "|0000|006|0|||01032024|31032024|EMPRESA|11222333000181|SP|3550308||00|2|", {}},
      {"natureza da pessoa jurídica vazia", 1, "|0000|006|0|||01032024|31032024|EMPRESA|11222333000181|SP|3550308|||2|",
       {"linha 1: 0000 campo 13 (IND_NAT_PJ) vazio"}},
      {"regime cumulativo sem critério", 2, "|0110|2||1||", {"linha 2: 0110 campo 5 (IND_REG_CUM) vazio"}},
      {"tipo do item vazio", 3, "|0200|P1|Produto|||UN||22021000||22||", {"linha 3: 0200 campo 7 (TIPO_ITEM) vazio"}},
      {"entrada com o CST de saída do fornecedor", 7, C170("01", "400,00", "1,6500", "7,6000"),
       {"linha 7: C170 de entrada com CST PIS 01", "linha 7: C170 de entrada com CST COFINS 01"}},
      {"saída com CST de entrada", 5, C170("50", "1000,00", "1,6500", "7,6000"),
       {"linha 5: C170 de saída com CST PIS 50", "linha 5: C170 de saída com CST COFINS 50",
        "M210 alíquota 1,6500: base 1000,00, soma das linhas de saída CST 01/02 (C170, C175, C481/C485, A170) = 0,00",
        "M610 alíquota 7,6000: base 1000,00, soma das linhas de saída CST 01/02 (C170, C175, C481/C485, A170) = 0,00"}},
      {"receita sem contribuição sem natureza", 12, "|M990|1|", {"linha 11: M400 sem M410 (natureza da receita)"}},
      {"base do M210 diferente das linhas", 10,
       "|M210|01|900,00|900,00|0,00|0,00|900,00|1,6500|0,000||14,85|0,00|0,00|0,00|0,00|14,85|",
       {"M210 alíquota 1,6500: base 900,00, soma das linhas de saída CST 01/02 (C170, C175, C481/C485, A170) = 1000,00"}},
      // The taxed items of a Redução Z reading (C481) are exit lines of the month as well.
      {"itens de redução Z tributados", 0, "|C481|01|500,00|500,00|1,6500|||8,25|P1||", {}},
      // A revenue of an other document (F100) counts beside the exit lines, in both taxes.
      {"receita também no bloco F",
       0,
       "|F100|1|||01032024|500,00|01|500,00|1,6500|8,25|01|500,00|7,6000|38,00|||",
       {},
       {{13, "|M610|01|1500,00|1500,00|0,00|0,00|1500,00|7,6000|0,000||114,00|0,00|0,00|0,00|0,00|114,00|"}}},
      // Its PIS and COFINS are its base times its rate (VL_PIS = VL_BC_PIS x ALIQ_PIS / 100).
      {"receita do bloco F sem o valor da base e alíquota",
       0,
       "|F100|1|||01032024|500,00|01|500,00|1,6500|0,00|01|500,00|7,6000|38,01|||",
       {"linha 16: F100 com VL_PIS 0,00, base × alíquota = 8,25"},
       {{13, "|M610|01|1500,00|1500,00|0,00|0,00|1500,00|7,6000|0,000||114,00|0,00|0,00|0,00|0,00|114,00|"}}},
      {"receita do bloco F fora do M610",
       0,
       "|F100|1|||01032024|500,00|01|500,00|1,6500|8,25|01|500,00|7,6000|38,00|||",
       {"M610 alíquota 7,6000: base 1000,00, soma das linhas de saída CST 01/02 (C170, C175, C481/C485, A170) = 1500,00"}},
      // An other document's CST by its operation: an acquisition takes a credit code, a revenue not
      // subject to the contributions one of 04 to 09, 49 or 99.
      {"aquisição do bloco F com CST de receita",
       0,
       "|F100|0|||01032024|500,00|01|500,00|1,6500|8,25|50|500,00|7,6000|38,00|13||",
       {"linha 16: F100 de IND_OPER 0 com CST PIS 01"},
       cM210},
      {"receita não sujeita do bloco F com CST tributado",
       0,
       "|F100|2|||01032024|500,00|06|0,00|0,0000|0,00|01|0,00|0,0000|0,00|||",
       {"linha 16: F100 de IND_OPER 2 com CST COFINS 01"},
       cM210},
      // The credit bases of M105 per CST against the entry lines (the purchase's 400,00 of CST 50).
      {"crédito do M105 diferente das entradas",
       0,
       "|M105|02|50|300,00|0,00|300,00|300,00||0,00||",
       {"M105 CST 50: bases de crédito 300,00, soma das linhas de crédito (C170, A170, F100) = 400,00"},
       cM210},
      {"crédito do M105 igual às entradas", 0, "|M105|02|50|400,00|0,00|400,00|400,00||0,00||", {}, cM210}};
  for (const TCaso& c : cCasos) {
    SCOPED_TRACE(c.Nome);
    std::vector<std::string> l = Mes();
    if (c.Linha == 0) {
      l.push_back(c.Texto);
      l[9] = "|M210|01|1500,00|1500,00|0,00|0,00|1500,00|1,6500|0,000||24,75|0,00|0,00|0,00|0,00|24,75|";
    } else {
      l[c.Linha - 1] = c.Texto;
    }
    for (const auto& [n, t] : c.Trocas) l[n - 1] = t;
    EXPECT_EQ(teste::ProblemasConteudoEfdContribuicoes(Arquivo(l)), c.Problemas);
  }
}

}  // namespace ConteudoEfdContribuicoesTest_
}  // namespace escrita
