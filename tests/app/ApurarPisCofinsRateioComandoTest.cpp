// The apportionment of common credits by the gross revenues of register 0111, as a user sets it: on
// a database made by "escrita banco criar", company 7's parameters given by "escrita empresa
// sped-contribuicoes --metodo-apropriacao 2" with its revenue formulas, the office's CST
// correlation by "escrita produtos conversao-cst" (a purchase whose credit serves taxed and
// untaxed revenue, CST 53), its sales and purchase imported from their NF-e; then "escrita apurar
// pis-cofins" and "escrita exportar efd-contribuicoes". The formulas give 60 % taxed and 40 % untaxed
// revenue where the month's exits are all taxed: M105/M505 split the credit so, and 0111 writes the
// same values. Twice, another company untouched, a formula the engine does not read refused with
// nothing stored; ledger and orphan checks after each step.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/ComandoTeste.h"
#include "app/PisCofinsComandoTeste.h"
#include "platform/kvt/dao/Conexao.h"
#include "support/ConferenciaLivros.h"
#include "support/ConteudoEfdContribuicoes.h"
#include "support/EstruturaEfdContribuicoes.h"
#include "support/NFeTeste.h"
#include "support/OrfaosDocumentos.h"
#include "support/PastaTemporaria.h"
#include "support/RegrasBlocoMContribuicoes.h"

namespace escrita {
namespace ApurarPisCofinsRateioComandoTest_ {

namespace fs = std::filesystem;
using namespace teste::nfe;

class ApurarPisCofinsRateio : public teste::TPastaTeste {
protected:
  fs::path FArquivo;

  int Escrita(const std::string& prArgs, std::string& prSaida) {
    return teste::ExecutaEscritaEm(FArquivo.string(), prArgs, prSaida);
  }
  std::vector<std::string> Linhas(const std::string& prSQL) {
    TConexaoBanco c;
    c.Conecta(FArquivo.string());
    return teste::LinhasTextoColunas(c, prSQL);
  }
  void ConfereLivros(const std::string& prOnde) {
    TConexaoBanco c;
    c.Conecta(FArquivo.string());
    EXPECT_TRUE(teste::LivrosConferem(c)) << prOnde;
    EXPECT_TRUE(teste::VinculosTemDono(c)) << prOnde;
    const auto o = teste::OrfaosDocumentos(c);
    EXPECT_TRUE(o.empty()) << prOnde << "\n" << teste::DescreveOrfaos(o);
  }
  void Importa(int prEmpresa, const std::string& prPasta, const std::vector<TNota>& prNotas) {
    const fs::path p = FPasta / prPasta;
    for (const TNota& n : prNotas) Grava(p / ("nota" + std::to_string(n.Numero) + ".xml"), TextoNota(n));
    std::string s;
    ASSERT_EQ(Escrita("importar nfe --empresa " + std::to_string(prEmpresa) + " " + teste::EmAspasShell(p.string()), s),
              0)
        << s;
    ConfereLivros("importar nfe " + prPasta);
  }
  static TNota Venda(const char* prEmit, int prNumero, const char* prCFOP, long long prValor) {
    TNota v;
    v.Numero = prNumero;
    v.Emit = prEmit;
    v.Dest = cFornecedor;
    TLinhaNota l{prCFOP, prValor};
    l.CSTPisCofins = "01";
    v.Linhas = {l};
    return v;
  }
  // A purchase for resale of 550,00 with 50,00 of freight, the supplier's CST 01 on 600,00.
  static TNota Compra(const char* prDest, int prNumero) {
    TNota c;
    c.Numero = prNumero;
    c.Dest = prDest;
    TLinhaNota k{"5102", 55000, 5000};
    k.CSTPisCofins = "01";
    c.Linhas = {k};
    c.ModFrete = 0;
    return c;
  }
  std::string Arquivo(int prEmpresa) {
    char n[64];
    std::snprintf(n, sizeof n, "SPED_CONTRIBUICOES_%06d_032024.txt", prEmpresa);
    std::ifstream f(FPasta / n, std::ios::binary);
    std::stringstream b;
    b << f.rdbuf();
    return b.str();
  }
  void SetUp() override {
    TPastaTeste::SetUp();
    FArquivo = FPasta / "escrita.fdb";
    std::string s;
    ASSERT_EQ(Escrita("banco criar", s), 0) << s;
    for (const auto& [e, c] : {std::pair{7, cEmpresa}, std::pair{9, cOutra}})
      ASSERT_EQ(Escrita("empresa criar --codigo " + std::to_string(e) + " --nome Empresa" + std::to_string(e) +
                            " --cnpj " + c + " --uf SP --municipio 3550308 --regime real",
                        s),
                0)
          << s;
    // The office takes its suppliers' taxed goods as inputs common to taxed and untaxed revenue.
    ASSERT_EQ(Escrita("produtos conversao-cst --saida 01 --entrada 53", s), 0) << s;
    Importa(7, "mes7", {Venda(cEmpresa, 101, "5102", 150000), Venda(cEmpresa, 102, "5101", 100000), Compra(cEmpresa, 501)});
    Importa(9, "mes9", {Venda(cOutra, 901, "5102", 100000), Compra(cOutra, 502)});
  }
  void TearDown() override {
    if (!FArquivo.empty() && fs::exists(FArquivo)) ConfereLivros("fim");
    TPastaTeste::TearDown();
  }
};

TEST_F(ApurarPisCofinsRateio, TheFormulasOf0111ApportionTheCommonCreditsInM105AndM505) {
  std::string s;
  const std::string wPeriodo = " --inicio 2024-03-01 --fim 2024-03-31";
  const std::string wBase = " --natureza-pj 00 --atividade 2 --desde 202401 --incidencia 1 --criterio 3";

  // A formula the engine does not read is refused naming its option and reason; nothing stored.
  EXPECT_EQ(Escrita("empresa sped-contribuicoes --codigo 7" + wBase +
                        " --metodo-apropriacao 2 --receita-tributada-mi 'VLS(5102' --receita-nao-tributada-mi 'VLS(5101)'",
                    s),
            2)
      << s;
  EXPECT_NE(s.find("Fórmula inválida em --receita-tributada-mi"), std::string::npos) << s;
  EXPECT_EQ(Linhas("select count(*) from OKA_INT_TSPED_PIS_COFINS"), std::vector<std::string>{"0"});
  EXPECT_EQ(Escrita("empresa sped-contribuicoes --codigo 7" + wBase + " --metodo-apropriacao 3", s), 2) << s;
  EXPECT_NE(s.find("Método de apropriação inválido: \"3\""), std::string::npos) << s;

  // Company 7: the sales of CFOP 5102 (1.500,00) are its taxed revenue, those of 5101 (1.000,00)
  // its untaxed revenue of the home market, by its formulas. Company 9 apportions directly.
  ASSERT_EQ(Escrita("empresa sped-contribuicoes --codigo 7" + wBase +
                        " --metodo-apropriacao 2 --receita-tributada-mi 'VLS(5102)' --receita-nao-tributada-mi "
                        "'VLS(5101)' --receita-exportacao ''",
                    s),
            0)
      << s;
  EXPECT_EQ(Linhas("select BDMETODOAPRO, BDRBNCUMTRIBMI, BDRBNCUMNTMI, coalesce(BDRBNCUMEXP, '-') from "
                   "OKA_INT_TSPED_PIS_COFINS where BDCODEMP = 7"),
            std::vector<std::string>{"1|VLS(5102)|VLS(5101)|-"});
  ASSERT_EQ(Escrita("empresa sped-contribuicoes --codigo 9" + wBase, s), 0) << s;

  for (int i = 0; i < 2; ++i) {
    ASSERT_EQ(Escrita("apurar pis-cofins --empresa 7,9" + wPeriodo, s), 0) << s;
    ConfereLivros("apurar pis-cofins");
    EXPECT_NE(s.find("Empresa 7, 03/2024: PIS a recolher 31,35 (créditos descontados 9,90), Cofins a recolher "
                     "144,40 (créditos descontados 45,60)."),
              std::string::npos)
        << s;
    // The credit of 600,00 at CST 53: 60 % (360,00) to the taxed revenue (101), 40 % (240,00) to the
    // untaxed (201); PIS 5,94 + 3,96, COFINS 27,36 + 18,24, all discounted (PIS 41,25 - 9,90).
    EXPECT_EQ(Linhas("select BDCODQUADRO, coalesce(BDCODCSTPIS, BDCODCSTCOF), BDVL_BC_TOT, BDVL_BC from "
                     "OKA_EMP_TBLOCOM105_M505 where BDCODMATRIZ = 7 order by BDCODQUADRO, BDVL_BC desc"),
              (std::vector<std::string>{"11|53|600|360", "11|53|600|240", "29|53|600|360", "29|53|600|240"}))
        << s;
    EXPECT_EQ(Linhas("select BDCODQUADRO, BDVL_BC from OKA_EMP_TBLOCOM105_M505 where BDCODMATRIZ = 9 order by 1"),
              (std::vector<std::string>{"11|600", "29|600"}));
    ASSERT_EQ(Escrita("exportar efd-contribuicoes --empresa 7,9" + wPeriodo + " --pasta " +
                          teste::EmAspasShell(FPasta.string()),
                      s),
              0)
        << s;
    const std::string a = Arquivo(7);
    EXPECT_EQ(teste::ProblemasEstruturaEfdContribuicoes(a), std::vector<std::string>{});
    EXPECT_EQ(teste::ProblemasConteudoEfdContribuicoes(a), std::vector<std::string>{});
    EXPECT_EQ(teste::ProblemasRegrasBlocoM(a), std::vector<std::string>{});
    EXPECT_EQ(teste::piscofins::Registros(a, {"|0110|", "|0111|", "|M100|", "|M105|", "|M500|", "|M505|"}),
              (std::vector<std::string>{
                  "|0110|1|2|1||",
                  "|0111|1500,00|1000,00|0,00|0,00|2500,00|",
                  "|M100|101|0|360,00|1,6500|||5,94|0,00|0,00|0,00|5,94|0|5,94|0,00|",
                  "|M105|01|53|600,00|0,00|600,00|360,00||0,000||",
                  "|M100|201|0|240,00|1,6500|||3,96|0,00|0,00|0,00|3,96|0|3,96|0,00|",
                  "|M105|01|53|600,00|0,00|600,00|240,00||0,000||",
                  "|M500|101|0|360,00|7,6000|||27,36|0,00|0,00|0,00|27,36|0|27,36|0,00|",
                  "|M505|01|53|600,00|0,00|600,00|360,00||0,000||",
                  "|M500|201|0|240,00|7,6000|||18,24|0,00|0,00|0,00|18,24|0|18,24|0,00|",
                  "|M505|01|53|600,00|0,00|600,00|240,00||0,000||"}))
        << a;
    // Company 9: no 0111, the credit whole under the taxed revenue.
    const std::string b = Arquivo(9);
    EXPECT_EQ(teste::piscofins::Registros(b, {"|0111|", "|M105|"}),
              (std::vector<std::string>{"|M105|01|53|600,00|0,00|600,00|600,00||0,000||"}))
        << b;
  }
}

}  // namespace ApurarPisCofinsRateioComandoTest_
}  // namespace escrita
