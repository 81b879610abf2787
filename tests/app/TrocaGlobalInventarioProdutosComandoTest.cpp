// "escrita troca-global --tipo inventario" over the inventory rows "escrita importar sped" stored
// (H005/H010 of March), and "--tipo produtos" over the products the import registered: the other
// company's rows untouched, twice the same, the ledger and orphan checks after each step.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/ComandoTeste.h"

namespace escrita {
namespace TrocaGlobalInventarioProdutosComandoTest_ {

class TrocaGlobalInventarioProdutosComando : public teste::TComandoTeste {
protected:
  // Company prEmpresa's March inventory: two products, both of the company's possession (0).
  void Importa(int prEmpresa, const char* prCNPJ) {
    const std::vector<std::string> wSped = {
        std::string("|0000|017|0|01032024|31032024|DEMO|") + prCNPJ + "||SP|123|3550308||A|1|",
        "|0001|0|",
        "|0190|UN|UNIDADE|",
        "|0200|P1|Produto 1||||00|22021000||||18,00||",
        "|0200|P2|Produto 2||||00|22030000||||18,00||",
        "|0990|6|",
        "|H001|0|",
        "|H005|31032024|1280,50|01|",
        "|H010|P1|UN|250,000|3,200000|800,00|0||||0,00|",
        "|H010|P2|UN|100,000|4,805000|480,50|0||||0,00|",
        "|H990|5|",
        "|9999|13|"};
    std::string wTexto, s;
    for (const auto& l : wSped) wTexto += l + "\r\n";
    const auto p = FPasta / ("sped-" + std::to_string(prEmpresa) + ".txt");
    Grava(p, wTexto);
    ASSERT_EQ(Escrita("importar sped --empresa " + std::to_string(prEmpresa) + " " + teste::EmAspasShell(p.string()), s), 0)
        << s;
  }
  std::vector<std::string> Inventario(int prEmp) {
    return Linhas("select BDCODPROD, BDCODPOSSE, BDCODTIPO from OKA_EMP_TMOVINV where BDCODEMP = " + std::to_string(prEmp) +
                  " order by 1");
  }
};

TEST_F(TrocaGlobalInventarioProdutosComando, PosseDoInventarioENCMDosProdutos) {
  std::string s;
  ASSERT_EQ(teste::DuasEmpresasComando(FBanco), "");
  Importa(1, "11222333000181");
  Importa(2, "11444777000161");
  ConfereLivros("importação");
  const auto wAntes = Inventario(1);
  ASSERT_EQ(wAntes.size(), 2u);
  const auto wOutra = Inventario(2);
  const std::string wPosse = wAntes[0].substr(wAntes[0].find('|') + 1, wAntes[0].rfind('|') - wAntes[0].find('|') - 1);
  for (int wVez = 1; wVez <= 2; ++wVez) {
    SCOPED_TRACE(wVez);
    EXPECT_EQ(Escrita("troca-global --empresa 1 --inicio 2024-03-01 --fim 2024-03-31 --tipo inventario --posse " +
                          (wPosse == "-" ? std::string() : wPosse) + ":2",
                      s),
              0)
        << s;
    EXPECT_NE(s.find("troca-global: empresa 1: linhas de inventário selecionadas: 2; Troca realizada com sucesso!"),
              std::string::npos)
        << s;
    for (const auto& l : Inventario(1)) EXPECT_EQ(l.substr(l.find('|')), "|2|131") << l;
    EXPECT_EQ(Inventario(2), wOutra);
    ConfereLivros("inventário");
  }
  // The products of company 1 registered by the import: the NCM of one of them.
  const std::string cNCM = "select BDCODEMP, BDNCMPROD from TCADPRO_VINC order by 1, 2";
  const auto wProdutos = Linhas(cNCM);
  ASSERT_FALSE(wProdutos.empty());
  for (int wVez = 1; wVez <= 2; ++wVez) {
    SCOPED_TRACE(wVez);
    EXPECT_EQ(Escrita("troca-global --empresa 1 --tipo produtos --ncm 22030000:22021000", s), 0) << s;
    for (const auto& l : Linhas(cNCM))
      if (l.rfind("1|", 0) == 0) EXPECT_EQ(l, "1|22021000") << l;
  }
  std::vector<std::string> wOutros;
  for (const auto& l : wProdutos)
    if (l.rfind("2|", 0) == 0) wOutros.push_back(l);
  std::vector<std::string> wOutrosDepois;
  for (const auto& l : Linhas(cNCM))
    if (l.rfind("2|", 0) == 0) wOutrosDepois.push_back(l);
  EXPECT_EQ(wOutrosDepois, wOutros);
  ConfereLivros("produtos");
  // Options of another run, a missing period: bad command lines.
  for (const char* a : {"--tipo inventario --inicio 2024-03-01 --fim 2024-03-31 --natureza 5102:5405",
                        "--tipo produtos --posse 1:2", "--tipo inventario --posse 1:2",
                        "--tipo inventario --inicio 2024-03-01 --fim 2024-03-31 --conta 1:2 --conta-tipo x"}) {
    SCOPED_TRACE(a);
    EXPECT_EQ(Escrita(std::string("troca-global --empresa 1 ") + a, s), 2) << s;
  }
  // No pair that changes: refused with the run's line.
  EXPECT_EQ(Escrita("troca-global --empresa 1 --tipo produtos --genero 0:0", s), 1) << s;
  EXPECT_NE(s.find("Não existem registros para troca global!"), std::string::npos) << s;
}

}  // namespace TrocaGlobalInventarioProdutosComandoTest_
}  // namespace escrita
