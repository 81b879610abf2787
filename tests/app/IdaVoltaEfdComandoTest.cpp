// The EFD ICMS/IPI file there and back through the commands, as an office moving a company to a new
// database does it: a month's file read by "escrita importar sped", assessed and exported by
// "escrita exportar efd-icms-ipi"; that file read into a fresh database holding the same company
// (twice: the second run stores nothing), assessed and exported again. The two exported files are
// equal line for line, and what the month's file said is in them (the inventory, exported under its
// date and reason, and the month's stock among it); ledger and orphan checks after each step.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "app/ComandoTeste.h"
#include "platform/kvt/dao/Conexao.h"
#include "support/BancoTeste.h"
#include "support/ConferenciaLivros.h"
#include "support/EstruturaEfd.h"
#include "support/OrfaosDocumentos.h"

namespace escrita {
namespace IdaVoltaEfdComandoTest_ {

const char* const cCNPJ = "11222333000181";

// A month of the company: entries with and without C170 (PIS and COFINS on the C100 line only), an
// entry with ICMS-ST withheld by the supplier, a supplier in a city the database lacks, an own exit,
// an import from and an export to a party abroad, a received electricity bill with its consumption
// class and two lines of one CFOP, a water bill with its class, an inventory taken before the
// taxation of the goods changed and the stock at the end of the month (block K of a company that is
// not industrial).
std::vector<std::string> Arquivo() {
  std::vector<std::string> w = {
      "|0000|017|0|01032024|31032024|EMPRESA|" + std::string(cCNPJ) + "||SP|123|3550308||A|1|",
      "|0001|0|",
      "|0150|F1|FORNECEDOR UM|01058|12345678000190||111|3550308||RUA A|1||CENTRO|",
      "|0150|F2|FORNECEDOR MINEIRO|01058|33344455000183||0620000000000|3106200||RUA B|2||CENTRO|",
      "|0150|F3|DISTRIBUIDORA DE ENERGIA|01058|55566677000183||222|3550308||RUA C|3||CENTRO|",
      "|0150|F5|COMPANHIA DE SANEAMENTO|01058|77788899000155||333|3550308||RUA D|4||CENTRO|",
      // A customer abroad: a country of its own, no CNPJ or CPF, the layout's city of abroad.
      "|0150|F4|OVERSEAS TRADING LLC|02496||||9999999||5TH AVENUE|100||NEW YORK|",
      "|0190|UN|UNIDADE|",
      "|0200|P1|PRODUTO UM|||UN|00|22030000|||||",
      "|0200|P2|PRODUTO DOIS|||UN|01|22030000|||||",
      "|0990|11|",
      "|C001|0|",
      // With its items.
      "|C100|0|1|F1|55|00|1|10|35240312345678000190550010000000101000000010|05032024|06032024|120,00|0|0,00|0,00|"
      "120,00|9|0,00|0,00|0,00|110,00|19,80|0,00|0,00|0,00|1,98|9,12|0,00|0,00|",
      "|C170|1|P1|ITEM 1|1,00000|UN|60,00|0,00|0|000|1102||60,00|18,00|10,80|0,00|0,00|0,00|0|||0,00|0,00|0,00|50|60,00|"
      "1,6500|||0,99|50|60,00|7,6000|||4,56||0,00|",
      "|C170|2|P2|ITEM 2|1,00000|UN|60,00|0,00|0|000|1102||50,00|18,00|9,00|0,00|0,00|0,00|0|||0,00|0,00|0,00|50|60,00|"
      "1,6500|||0,99|50|60,00|7,6000|||4,56||0,00|",
      "|C190|000|1102|18,00|120,00|110,00|19,80|0,00|0,00|0,00|0,00||",
      // Without items: PIS and COFINS on the C100 line.
      "|C100|0|1|F2|55|00|1|11|31240333344455000183550010000000111000000011|07032024|08032024|200,00|0|0,00|0,00|"
      "200,00|9|0,00|0,00|0,00|200,00|24,00|0,00|0,00|0,00|3,30|15,20|0,00|0,00|",
      "|C190|000|2102|12,00|200,00|200,00|24,00|0,00|0,00|0,00|0,00||",
      // With ICMS-ST withheld by the supplier.
      "|C100|0|1|F1|55|00|1|12|35240312345678000190550010000000121000000012|09032024|10032024|118,00|0|0,00|0,00|"
      "100,00|9|0,00|0,00|0,00|0,00|0,00|150,00|18,00|0,00|0,00|0,00|0,00|0,00|",
      "|C190|010|1403|0,00|118,00|0,00|0,00|150,00|18,00|0,00|0,00||",
      // An own exit.
      "|C100|1|0|F1|55|00|1|20|35240311222333000181550010000000201000000020|12032024|12032024|300,00|0|0,00|0,00|"
      "300,00|9|0,00|0,00|0,00|300,00|54,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|",
      "|C190|000|5102|18,00|300,00|300,00|54,00|0,00|0,00|0,00|0,00||",
      // An import from the same party abroad (the company's own entry note) and an export to it.
      "|C100|0|0|F4|55|00|1|30|35240311222333000181550010000000301000000030|13032024|13032024|400,00|0|0,00|0,00|"
      "400,00|9|0,00|0,00|0,00|400,00|72,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|",
      "|C190|000|3102|18,00|400,00|400,00|72,00|0,00|0,00|0,00|0,00||",
      // An export to the customer abroad.
      "|C100|1|0|F4|55|00|1|21|35240311222333000181550010000000211000000021|14032024|14032024|500,00|0|0,00|0,00|"
      "500,00|9|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|",
      "|C190|041|7101|0,00|500,00|0,00|0,00|0,00|0,00|0,00|0,00||",
      // An electricity bill: class 01, taxed and exempt lines of one CFOP.
      "|C500|0|1|F3|06|00|1||01|123|05032024|06032024|250,00|0,00|250,00|0,00|0,00|0,00|200,00|36,00|0,00|0,00||0,00|"
      "0,00|1|01|",
      "|C590|000|1253|18,00|200,00|200,00|36,00|0,00|0,00|0,00||",
      "|C590|090|1253|0,00|50,00|0,00|0,00|0,00|0,00|0,00||",
      // A water bill: class 21 (commercial, R$ 50,01 to R$ 100,00), no ICMS.
      "|C500|0|1|F5|29|00|1||21|456|07032024|08032024|80,00|0,00|80,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00||0,00|"
      "0,00|||",
      "|C590|090|1556|0,00|80,00|0,00|0,00|0,00|0,00|0,00||"};
  // Each block's closing line counts its lines.
  auto Conta = [&w](const std::string& prAbre) {
    size_t i = 0;
    while (w[i].rfind("|" + prAbre + "|", 0) != 0) ++i;
    return std::to_string(w.size() - i + 1);
  };
  w.push_back("|C990|" + Conta("C001") + "|");
  // The inventory taken the day before the taxation of the goods changed (reason 02, so each item
  // has its H020): an item of the company in its own hands, and goods of a supplier the company
  // holds.
  for (const char* l : {"|H001|0|", "|H005|29022024|60,00|02|", "|H010|P1|UN|10,000|5,000000|50,00|0||||50,00|",
                        "|H020|000|50,00|9,00|", "|H010|P2|UN|4,000|2,500000|10,00|2|F1|||10,00|",
                        "|H020|000|10,00|1,80|"})
    w.push_back(l);
  w.push_back("|H990|" + Conta("H001") + "|");
  // The stock at the end of the month (simplified layout), goods of the company the supplier holds
  // (a participant new to a fresh database) and a correction of February's stock.
  for (const char* l : {"|K001|0|", "|K010|0|", "|K100|01032024|31032024|", "|K200|31032024|P1|100,000|0||",
                        "|K200|31032024|P2|5,000|0||", "|K200|31032024|P2|2,000|1|F1|", "|K280|29022024|P1|3,000||0||"})
    w.push_back(l);
  w.push_back("|K990|" + Conta("K001") + "|");
  w.push_back("|9999|" + std::to_string(w.size() + 1) + "|");
  return w;
}

// The lines of the inventory and of the stock (H005 to H020, K200, K280) of a file, each with its
// participant named by its 0150 name instead of its code (the export gives codes of its own).
std::vector<std::string> EstoqueEInventario(const std::vector<std::string>& prLinhas) {
  std::map<std::string, std::string> wNomes;
  for (const std::string& l : prLinhas) {
    const std::vector<std::string> c = teste::CamposEfd(l);
    if (c.size() > 3 && c[1] == "0150") wNomes[c[2]] = c[3];
  }
  const std::map<std::string, size_t> wCampoParticipante = {{"H005", 0}, {"H010", 8}, {"H020", 0}, {"K200", 6},
                                                            {"K280", 7}};
  std::vector<std::string> w;
  for (const std::string& l : prLinhas) {
    std::vector<std::string> c = teste::CamposEfd(l);
    if (c.size() < 2 || !wCampoParticipante.count(c[1])) continue;
    const size_t p = wCampoParticipante.at(c[1]);
    if (p > 0 && p < c.size() && !c[p].empty()) c[p] = wNomes.count(c[p]) ? wNomes[c[p]] : "?" + c[p];
    std::string t;
    for (size_t i = 1; i < c.size(); ++i) t += "|" + c[i];
    w.push_back(t + "|");
  }
  return w;
}

class IdaVoltaEfdComando : public teste::TPastaTeste {
protected:
  teste::TBancoTeste FOrigem, FDestino;


  // The company in a database: registered by the command, its SPED parameters and its assessment
  // configuration.
  void Empresa(teste::TBancoTeste& prBanco) {
    std::string s;
    teste::InstalaConfiguracoesPadraoApuracao(prBanco.Conexao());
    ASSERT_EQ(teste::ExecutaEscrita(prBanco,
                                    "empresa criar --codigo 1 --nome Demo --cnpj " + std::string(cCNPJ) +
                                        " --uf SP --municipio 3550308",
                                    s),
              0)
        << s;
    prBanco.Conexao().ExecSQL("UPDATE TEMPRESAS SET BDCODCONFICMSSPED = 1, BDCODCONFIPI = 1 WHERE BDCODEMP = 1");
    ASSERT_EQ(teste::ExecutaEscrita(prBanco, "empresa sped-icms-ipi --codigo 1 --desde 202301", s), 0) << s;
  }
  std::string Importa(teste::TBancoTeste& prBanco, const std::string& prArquivo) {
    std::string s;
    EXPECT_EQ(teste::ExecutaEscrita(prBanco, "importar sped --empresa 1 " + teste::EmAspasShell(prArquivo), s), 0) << s;
    Confere(prBanco);
    return s;
  }
  // The month assessed and exported: the file's lines.
  std::vector<std::string> Exporta(teste::TBancoTeste& prBanco, const std::string& prNome) {
    std::string s;
    EXPECT_EQ(teste::ExecutaEscrita(prBanco, "apurar icms-ipi --empresa 1 --inicio 2024-03-01 --fim 2024-03-31", s), 0)
        << s;
    const auto wArq = FPasta / prNome;
    EXPECT_EQ(teste::ExecutaEscrita(prBanco,
                                    "exportar efd-icms-ipi --empresa 1 --inicio 2024-03-01 --fim 2024-03-31 "
                                    "--inventario 29/02/2024 --motivo-inventario 02 --saida " +
                                        teste::EmAspasShell(wArq.string()),
                                    s),
              0)
        << s;
    std::ifstream f(wArq, std::ios::binary);
    std::stringstream t;
    t << f.rdbuf();
    EXPECT_EQ(teste::ProblemasEstruturaEfd(t.str()), std::vector<std::string>{}) << t.str();
    Confere(prBanco);
    return teste::LinhasEfd(t.str());
  }
  void Confere(teste::TBancoTeste& prBanco) {
    EXPECT_TRUE(teste::LivrosConferem(prBanco.Conexao()));
    EXPECT_TRUE(teste::VinculosTemDono(prBanco.Conexao()));
    const auto o = teste::OrfaosDocumentos(prBanco.Conexao());
    EXPECT_TRUE(o.empty()) << teste::DescreveOrfaos(o);
  }
  // The party abroad is registered once, with its country and the state of abroad, and both its
  // import and its export name it.
  void Estrangeiro(teste::TBancoTeste& prBanco) {
    TConexaoBanco& c = prBanco.Conexao();
    EXPECT_EQ(c.ValorSQL("SELECT COUNT(*) FROM TTERCEIRO WHERE BDNOMETER = 'OVERSEAS TRADING LLC'").AsInt64Def(), 1);
    EXPECT_EQ(c.ValorSQL("SELECT T.BDCODPAIS || '|' || U.BDSIGLAUF || '|' || COALESCE(T.BDCGCTER, '') FROM TTERCEIRO T "
                         "JOIN TUF U ON U.BDCODUF = T.BDCODUF WHERE T.BDNOMETER = 'OVERSEAS TRADING LLC'")
                  .AsStringDef(),
              "2496|EX|");
    EXPECT_EQ(c.ValorSQL("SELECT T.BDNOMETER FROM OKA_EMP_TMOVSAI S JOIN TTERCEIRO T ON T.BDCODTER = S.BDCODTER "
                         "WHERE S.BDCODEMP = 1 AND S.BDNUMDOCINI = '21'")
                  .AsStringDef(),
              "OVERSEAS TRADING LLC");
    EXPECT_EQ(c.ValorSQL("SELECT T.BDNOMETER FROM OKA_EMP_TMOVENT E JOIN TTERCEIRO T ON T.BDCODTER = E.BDCODTER "
                         "WHERE E.BDCODEMP = 1 AND E.BDNUMDOCINI = '30'")
                  .AsStringDef(),
              "OVERSEAS TRADING LLC");
  }
  long long Documentos(teste::TBancoTeste& prBanco) {
    return prBanco.Conexao().ValorSQL("SELECT COUNT(*) FROM OKA_EMP_TMOVENT WHERE BDCODEMP = 1").AsInt64Def() +
           prBanco.Conexao().ValorSQL("SELECT COUNT(*) FROM OKA_EMP_TMOVSAI WHERE BDCODEMP = 1").AsInt64Def();
  }
};

TEST_F(IdaVoltaEfdComando, TheExportedFileComesBackTheSameFromAFreshDatabase) {
  Empresa(FOrigem);
  Empresa(FDestino);
  Importa(FOrigem, GravaLinhas("arquivo.txt", Arquivo()));
  ASSERT_EQ(Documentos(FOrigem), 8);
  const std::vector<std::string> wPrimeiro = Exporta(FOrigem, "primeiro.txt");
  std::string wTexto;
  for (const std::string& l : wPrimeiro) wTexto += l + "\r\n";
  // What the month's file said is in the exported one: the PIS and COFINS of the entry without
  // items, the ST withheld by the supplier, the city new to the database, the bill's class as the
  // layout codes it and both its lines.
  std::vector<std::vector<std::string>> wC100, wC500, wC590;
  std::map<std::string, std::vector<std::string>> w0150;  // by name
  std::map<std::string, std::string> wTiposItem;          // 0200 TIPO_ITEM by item code
  for (const std::string& l : wPrimeiro) {
    const std::vector<std::string> c = teste::CamposEfd(l);
    if (c[1] == "0150") w0150[c[3]] = c;
    if (c[1] == "0200" && c.size() > 7) wTiposItem[c[2]] = c[7];
    if (c[1] == "C100") wC100.push_back(c);
    if (c[1] == "C500") wC500.push_back(c);
    if (c[1] == "C590") wC590.push_back(c);
  }
  bool wSemItens = false;
  for (const auto& c : wC100)
    if (c.size() > 27 && c[8] == "11") {
      wSemItens = true;
      EXPECT_EQ(c[26], "3,30") << wTexto;   // VL_PIS
      EXPECT_EQ(c[27], "15,20") << wTexto;  // VL_COFINS
    }
  EXPECT_TRUE(wSemItens) << wTexto;
  // The customer abroad keeps its country, no document, the city of abroad, and its export keeps
  // it.
  ASSERT_TRUE(w0150.count("OVERSEAS TRADING LLC")) << wTexto;
  const std::vector<std::string>& wExt = w0150["OVERSEAS TRADING LLC"];
  EXPECT_EQ(wExt[4] + "|" + wExt[5] + "|" + wExt[6] + "|" + wExt[8], "2496|||9999999") << wTexto;
  bool wExportacao = false;
  for (const auto& c : wC100)
    if (c.size() > 8 && (c[8] == "21" || c[8] == "30")) {
      wExportacao = true;
      EXPECT_EQ(c[4], wExt[2]) << wTexto;  // COD_PART
    }
  EXPECT_TRUE(wExportacao) << wTexto;
  Estrangeiro(FOrigem);
  ASSERT_TRUE(w0150.count("FORNECEDOR MINEIRO")) << wTexto;
  EXPECT_EQ(w0150["FORNECEDOR MINEIRO"][8], "3106200") << wTexto;  // COD_MUN
  bool wST = false;
  for (const auto& c : wC100) {
    if (c.size() > 24 && c[8] == "12") {
      wST = true;
      EXPECT_EQ(c[23], "150,00") << wTexto;  // VL_BC_ICMS_ST
      EXPECT_EQ(c[24], "18,00") << wTexto;   // VL_ICMS_ST
    }
  }
  EXPECT_TRUE(wST) << wTexto;
  // The products the file registered keep the item type it gave them (the validator refuses an
  // empty one).
  EXPECT_EQ(wTiposItem, (std::map<std::string, std::string>{{"P1", "00"}, {"P2", "01"}})) << wTexto;
  ASSERT_EQ(wC500.size(), 2u) << wTexto;
  std::map<std::string, std::string> wClasses;  // COD_CONS by model
  for (const auto& c : wC500) wClasses[c[5]] = c[9];
  EXPECT_EQ(wClasses, (std::map<std::string, std::string>{{"06", "01"}, {"29", "21"}})) << wTexto;
  ASSERT_EQ(wC590.size(), 3u) << wTexto;
  std::vector<std::string> wOperacoes;  // VL_OPR
  for (const auto& c : wC590) wOperacoes.push_back(c[5]);
  std::sort(wOperacoes.begin(), wOperacoes.end());
  EXPECT_EQ(wOperacoes, (std::vector<std::string>{"200,00", "50,00", "80,00"})) << wTexto;
  // The inventory and the stock come out as the month's file gave them, each holder its own: the
  // possession of every item (IND_PROP, IND_EST) kept.
  EXPECT_EQ(EstoqueEInventario(wPrimeiro), EstoqueEInventario(Arquivo())) << wTexto;
  EXPECT_EQ(FOrigem.Conexao()
                .ValorSQL("SELECT LIST(I.BDCODPOSSE || ':' || P.BDCODPOSSEEX || ':' || COALESCE(T.BDNOMETER, ''), ';') "
                          "FROM (SELECT * FROM OKA_EMP_TMOVINV WHERE BDCODEMP = 1 ORDER BY BDCODPOSSE) I "
                          "LEFT JOIN OKA_BASE_TTABCODPOS P ON P.BDCODPOSSE = I.BDCODPOSSE "
                          "LEFT JOIN TTERCEIRO T ON T.BDCODTER = I.BDCODTER")
                .AsStringDef(),
            "1:0:;3:2:FORNECEDOR UM");
  const std::string wArqPrimeiro = GravaLinhas("primeiro-lido.txt", wPrimeiro);

  const std::string s = Importa(FDestino, wArqPrimeiro);
  EXPECT_NE(s.find("documentos importados: 8; "), std::string::npos) << s;
  // The supplier is new to the fresh database: the goods it holds are not told as of an unknown holder.
  EXPECT_EQ(s.find("possuidor/proprietário"), std::string::npos) << s;
  // A second run finds every document (by access key, or by model, series, number, participant and
  // date for the bill): nothing is stored twice.
  const std::string s2 = Importa(FDestino, wArqPrimeiro);
  EXPECT_NE(s2.find("documentos importados: 0; já gravados: 8; "), std::string::npos) << s2;
  EXPECT_EQ(Documentos(FDestino), 8);
  Estrangeiro(FDestino);
  const std::vector<std::string> wSegundo = Exporta(FDestino, "segundo.txt");

  // The company is the same in both databases, its participants and products are registered in the
  // order of the file: the second file is the first, line for line (no line differs).
  EXPECT_EQ(wSegundo, wPrimeiro) << wTexto;
}

// The inventory options refused before any work, each with its reason (exit 2): a reason outside
// the layout's 01 to 06, a reason without a date, a date after the period.
TEST_F(IdaVoltaEfdComando, InventoryOptionsOutsideTheLayoutAreRefusedWithTheirReason) {
  Empresa(FOrigem);
  const std::string wBase = "exportar efd-icms-ipi --empresa 1 --inicio 2024-03-01 --fim 2024-03-31 --saida " +
                            teste::EmAspasShell((FPasta / "x.txt").string());
  const struct {
    const char* Opcoes;
    const char* Mensagem;
  } cCasos[] = {
      {" --inventario 2024-02-29 --motivo-inventario 07", "Motivo do inventário inválido: \"07\" (01 a 06)."},
      {" --inventario 2024-02-29 --motivo-inventario x1", "Motivo do inventário inválido: \"x1\" (01 a 06)."},
      {" --motivo-inventario 02", "--motivo-inventario pede a data do inventário em --inventario."},
      {" --inventario 2024-04-01", "Data do inventário posterior ao fim do período: \"2024-04-01\"."},
  };
  for (const auto& c : cCasos) {
    std::string s;
    EXPECT_EQ(teste::ExecutaEscrita(FOrigem, wBase + c.Opcoes, s), 2) << c.Opcoes << "\n" << s;
    EXPECT_NE(s.find(c.Mensagem), std::string::npos) << c.Opcoes << "\n" << s;
  }
  EXPECT_FALSE(std::filesystem::exists(FPasta / "x.txt"));
}

}  // namespace IdaVoltaEfdComandoTest_
}  // namespace escrita
