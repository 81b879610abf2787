// The PIS/COFINS assessment of block M over documents as real ones come, through the roads a user
// takes: NF-e XML files read by "escrita importar nfe" (sales with freight, insurance, a discount,
// IPI and ST, several PIS/COFINS CST on one note, purchases whose supplier's CST the company's
// correlation turns into credit CST 50 or 70, an own entry note for a sale returned), then
// "escrita apurar pis-cofins" and "escrita exportar efd-contribuicoes". Block M is checked against
// the layout's cross-register rules and to the cent against the documents; a second import and a
// second assessment change nothing; ledger and orphan checks after each.

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/ComandoTeste.h"
#include "support/NFeTeste.h"
#include "app/PisCofinsComandoTeste.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/DAOFactory.h"
#include "support/BancoTeste.h"
#include "support/ConferenciaLivros.h"
#include "support/ConteudoEfdContribuicoes.h"
#include "support/EstruturaEfdContribuicoes.h"
#include "support/OrfaosDocumentos.h"
#include "support/RegrasBlocoMContribuicoes.h"

namespace escrita {
namespace ApurarPisCofinsDocumentosComandoTest_ {

namespace fs = std::filesystem;
using namespace teste::nfe;
using teste::piscofins::Junta;

class ApurarPisCofinsDocumentos : public teste::piscofins::TPisCofinsComando {
protected:
  // The official code tables the assessment names (a real database holds them whole).
  void TabelasOficiais() {
    for (const char* s : {"insert into OKA_BASE_TTABCSOCIAL_4_3_5 (BDCODCSOCIAL, BDCODCSOCIALEXP) values (1, '01')",
                          "insert into OKA_BASE_TTABCSOCIAL_4_3_5 (BDCODCSOCIAL, BDCODCSOCIALEXP) values (2, '02')",
                          "insert into OKA_BASE_TTAB_4_3_6 (BDCODCRE_4_3_6, BDCODEXPCRE) values (101, '101')",
                          "insert into OKA_BASE_TTAB_4_3_6 (BDCODCRE_4_3_6, BDCODEXPCRE) values (201, '201')",
                          "insert into OKA_BASE_TTAB_4_3_6 (BDCODCRE_4_3_6, BDCODEXPCRE) values (301, '301')",
                          "insert into OKA_BASE_TNATBCPISCOFINS (BDCODNATBC, BDREGEXP) values (1, '01')",
                          "insert into OKA_BASE_TNATBCPISCOFINS (BDCODNATBC, BDREGEXP) values (2, '02')",
                          "insert into OKA_BASE_TNATBCPISCOFINS (BDCODNATBC, BDREGEXP) values (12, '12')",
                          "insert into OKA_BASE_TNATBCPISCOFINS (BDCODNATBC, BDREGEXP) values (13, '13')"})
      FBanco.Conexao().ExecSQL(s);
  }
  // The file of March of company prEmp.
  std::string Exporta(int prEmp) {
    std::string s;
    return TPisCofinsComando::Exporta(prEmp, "2024-03-01", "2024-03-31", s);
  }
  static std::vector<std::string> BlocoM(const std::string& prArquivo) {
    return teste::piscofins::Registros(prArquivo, {"|M"});
  }
};

// The month of company 1, every note as its issuer wrote it.
std::vector<TNota> NotasDoMes(const char* prEmpresa) {
  std::vector<TNota> w;
  // Sale 101: a taxed line with freight, insurance, a discount, IPI and ST (PIS/COFINS base
  // 1000 + 50 + 10 - 20), a zero-rated line (CST 06) and a single-phase resale (CST 04).
  TNota a;
  a.Numero = 101;
  a.Emit = prEmpresa;
  a.Dest = cFornecedor;
  a.Linhas = {{"5401", 100000, 5000, 1000, 0, 2000, 10000, 9000, false, "01"},
              {"5102", 30000, 0, 0, 0, 0, 0, 0, false, "06"},
              {"5405", 15000, 0, 0, 0, 0, 0, 0, true, "04"}};
  w.push_back(a);
  // Sale 102: taxed with IPI.
  TNota b;
  b.Numero = 102;
  b.Emit = prEmpresa;
  b.Dest = cFornecedor;
  b.Linhas = {{"5101", 50000, 0, 0, 0, 0, 5000, 0, false, "01"}};
  w.push_back(b);
  // Return 103 of goods to the supplier: another exit (CST 49), no revenue.
  TNota c;
  c.Numero = 103;
  c.Emit = prEmpresa;
  c.Dest = cFornecedor;
  c.NatOp = "Devolução de compra";
  c.FinNFe = 4;
  c.Linhas = {{"5202", 8000, 0, 0, 0, 0, 0, 0, false, "49", 0, 0, 0}};
  w.push_back(c);
  // Purchase 201 of goods for resale with freight and IPI (the supplier's base 2000 + 100).
  TNota d;
  d.Numero = 201;
  d.Dest = prEmpresa;
  d.Linhas = {{"5102", 200000, 10000, 0, 0, 0, 20000, 0, false, "01"}};
  w.push_back(d);
  // Purchase 202 of inputs.
  TNota e;
  e.Numero = 202;
  e.Dest = prEmpresa;
  e.Linhas = {{"5101", 40000, 0, 0, 0, 0, 0, 0, false, "01"}};
  w.push_back(e);
  // Purchase 203 of single-phase goods: no credit.
  TNota f;
  f.Numero = 203;
  f.Dest = prEmpresa;
  f.Linhas = {{"5405", 25000, 0, 0, 0, 0, 0, 0, true, "04"}};
  w.push_back(f);
  // Own entry note 104 of a sale returned by a consumer: credit of a returned sale (CST 50).
  TNota g;
  g.Numero = 104;
  g.Emit = prEmpresa;
  g.Dest = cOutra;
  g.TpNF = 0;
  g.NatOp = "Devolução de venda";
  g.FinNFe = 4;
  g.Linhas = {{"1202", 10000, 0, 0, 0, 0, 0, 0, false, "50"}};
  w.push_back(g);
  return w;
}

// Block M of the month, by the documents: contribution on 1000 + 50 + 10 - 20 and 500 at the basic
// rates; credits on 2100 (goods for resale, nature 01), 400 (inputs, 02) and the returned sale's
// 100 (12), larger than the contribution: partly discounted, the rest the balance; the zero-rated
// and single-phase lines as revenue without contribution by their natures; the return to the
// supplier and the purchase without credit nowhere.
const std::vector<std::string> cBlocoM{
    "|M001|0|",
    "|M100|101|0|2600,00|1,6500|||42,90|0,00|0,00|0,00|42,90|1|25,41|17,49|",
    "|M105|01|50|2100,00|0,00|2100,00|2100,00||0,000||",
    "|M105|02|50|400,00|0,00|400,00|400,00||0,000||",
    "|M105|12|50|100,00|0,00|100,00|100,00||0,000||",
    "|M200|25,41|25,41|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|",
    "|M210|01|1500,00|1540,00|0,00|0,00|1540,00|1,6500|0,000||25,41|0,00|0,00|0,00|0,00|25,41|",
    "|M400|04|150,00|||",
    "|M410|201|150,00|||",
    "|M400|06|300,00|||",
    "|M410|101|300,00|||",
    "|M500|101|0|2600,00|7,6000|||197,60|0,00|0,00|0,00|197,60|1|117,04|80,56|",
    "|M505|01|50|2100,00|0,00|2100,00|2100,00||0,000||",
    "|M505|02|50|400,00|0,00|400,00|400,00||0,000||",
    "|M505|12|50|100,00|0,00|100,00|100,00||0,000||",
    "|M600|117,04|117,04|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|",
    "|M610|01|1500,00|1540,00|0,00|0,00|1540,00|7,6000|0,000||117,04|0,00|0,00|0,00|0,00|117,04|",
    "|M800|04|150,00|||",
    "|M810|201|150,00|||",
    "|M800|06|300,00|||",
    "|M810|101|300,00|||",
    "|M990|22|",
};

TEST_F(ApurarPisCofinsDocumentos, NotesImportedAssessedAndExportedKeepTheLayoutRulesToTheCent) {
  ASSERT_EQ(teste::DuasEmpresasComando(FBanco), "");
  TabelasOficiais();
  CorrelacaoCST({{50, 1}, {70, 4}});
  // The natures of revenue of the zero-rated (CST 06) and single-phase (CST 04) sales.
  for (const char* c : {"insert into OKA_BASE_TTAB_NATREC (BDCODNATREC, BDNATREC, BDCST) values (1, 101, '06')",
                        "insert into OKA_BASE_TTAB_NATREC (BDCODNATREC, BDNATREC, BDCST) values (2, 201, '04')"})
    FBanco.Conexao().ExecSQL(c);
  std::string s;
  const std::string wPeriodo = " --inicio 2024-03-01 --fim 2024-03-31";
  for (int wEmp : {1, 2}) {
    SCOPED_TRACE("empresa " + std::to_string(wEmp));
    const std::string e = std::to_string(wEmp);
    ASSERT_EQ(Escrita("empresa sped-contribuicoes --natureza-pj 00 --atividade 2 --codigo " + e + " --desde 202401 --incidencia 1 --criterio 3", s), 0)
        << s;
    const fs::path wNotas = FPasta / ("notas" + e);
    int n = 0;
    for (const TNota& t : NotasDoMes(wEmp == 1 ? cEmpresa : cOutra))
      Grava(wNotas / ("nfe-" + std::to_string(++n) + ".xml"), TextoNota(t));
    EXPECT_EQ(Escrita("importar nfe --empresa " + e + " " + teste::EmAspasShell(wNotas.string()), s), 0) << s;
    ConfereLivros();

    // The imported lines carry no nature of revenue: told once per line, not once per tax.
    EXPECT_EQ(Escrita("apurar pis-cofins --empresa " + e + wPeriodo, s), 0) << s;
    size_t wAvisos = 0;
    for (size_t p = s.find("sem natureza da receita"); p != std::string::npos; p = s.find("sem natureza da receita", p + 1))
      ++wAvisos;
    EXPECT_EQ(wAvisos, 2u) << s;
    EXPECT_NE(s.find("informe-a no produto do documento com \"escrita produtos alterar --natureza-receita\""),
              std::string::npos)
        << s;
    EXPECT_NE(s.find("PIS a recolher 0,00 (créditos descontados 25,41), Cofins a recolher 0,00 (créditos descontados "
                     "117,04)."),
              std::string::npos)
        << s;

    // Exported so, the file would carry M410/M810 without NAT_REC, which the validator rejects: the
    // export refuses the month, names each product with the command that gives it its nature, and
    // writes no file (a second run alike).
    for (int wVez : {1, 2}) {
      SCOPED_TRACE("recusa " + std::to_string(wVez));
      const fs::path wRecusa = FPasta / ("recusa" + e);
      fs::create_directories(wRecusa);
      EXPECT_EQ(Escrita("exportar efd-contribuicoes --empresa " + e + wPeriodo + " --pasta " +
                            teste::EmAspasShell(wRecusa.string()),
                        s),
                1)
          << s;
      for (const auto& [wCST, wProduto] : {std::pair{"06", "P2"}, std::pair{"04", "P3"}})
        EXPECT_NE(s.find("EFD Contribuições da empresa " + e + ", 03/2024: receita sem contribuição (CST " + wCST +
                         ") sem natureza da receita, que os registros M410/M810 exigem, no produto " + wProduto +
                         "; informe-a com \"escrita produtos alterar --empresa " + e + " --codigo " + wProduto +
                         " --natureza-receita NNN\", apure o mês de novo e exporte; nenhum arquivo gravado."),
                  std::string::npos)
            << s;
      EXPECT_NE(s.find("EFD Contribuições 03/2024: 0 arquivo(s) gravado(s) de 1 empresa(s)."), std::string::npos) << s;
      EXPECT_TRUE(fs::is_empty(wRecusa)) << s;
      ConfereLivros();
    }

    // The natures given to the products of those lines (P2 zero-rated, P3 single-phase) by command;
    // assessed again, imported again and assessed once more: the same block M each time.
    for (const char* a : {"--codigo P2 --natureza-receita 101", "--codigo P3 --natureza-receita 201"})
      ASSERT_EQ(Escrita("produtos alterar --empresa " + e + " " + a, s), 0) << s;
    for (int wVez : {1, 2}) {
      SCOPED_TRACE("vez " + std::to_string(wVez));
      if (wVez == 2) {
        EXPECT_EQ(Escrita("importar nfe --empresa " + e + " " + teste::EmAspasShell(wNotas.string()), s), 0) << s;
      }
      EXPECT_EQ(Escrita("apurar pis-cofins --empresa " + e + wPeriodo, s), 0) << s;
      EXPECT_EQ(s.find("sem natureza da receita"), std::string::npos) << s;
      const std::string wArquivo = Exporta(wEmp);
      EXPECT_EQ(BlocoM(wArquivo), cBlocoM) << Junta(BlocoM(wArquivo));
      EXPECT_EQ(teste::ProblemasEstruturaEfdContribuicoes(wArquivo), std::vector<std::string>{});
      EXPECT_EQ(teste::ProblemasConteudoEfdContribuicoes(wArquivo), std::vector<std::string>{});
      EXPECT_EQ(teste::ProblemasRegrasBlocoM(wArquivo), std::vector<std::string>{});
      ConfereLivros();
    }
  }
  EXPECT_EQ(Linhas("select BDCODMATRIZ, count(*) from OKA_EMP_TBLOCOM105_M505 group by 1 order by 1"),
            (std::vector<std::string>{"1|6", "2|6"}));
}

// The two purchases of the month as another system's EFD ICMS/IPI file of company 2 holds them
// (C100 with its C170 carrying the PIS/COFINS of the entry, C190).
std::vector<std::string> ArquivoSpedCompras() {
  auto c170 = [](const std::string& prCFOP, const std::string& prValor, const std::string& prICMS,
                 const std::string& prIPIBase, const std::string& prIPI, const std::string& prBase,
                 const std::string& prPIS, const std::string& prCOFINS) {
    const std::vector<std::string> f = {
        "C170", "1", "P1", "Produto 1", "1", "UN", prValor, "0", "0", "000", prCFOP, "", prValor, "18,00", prICMS,
        "0", "0", "0", "0", prIPI == "0" ? "" : "49", "", prIPIBase, prIPI == "0" ? "0" : "10,00", prIPI,
        "50", prBase, "1,6500", "", "", prPIS, "50", prBase, "7,6000", "", "", prCOFINS, ""};
    std::string w = "|";
    for (const auto& x : f) w += x + "|";
    return w;
  };
  std::vector<std::string> w = {
      "|0000|017|0|01032024|31032024|OUTRA|" + std::string(cOutra) + "||SP|123|3550308||A|1|",
      "|0001|0|",
      "|0150|F1|FORNECEDOR DE TESTE|1058|" + std::string(cFornecedor) + "||111|3550308||RUA DAS FLORES|100||CENTRO|",
      "|0990|4|",
      "|C001|0|",
      "|C100|0|1|F1|55|00|1|201|" + ChaveAcesso(cFornecedor, 201) +
          "|05032024|05032024|2300,00|0|0|0|2000,00|9|100,00|0|0|2000,00|360,00|0|0|200,00|34,65|159,60|0|0|",
      c170("1102", "2000,00", "360,00", "2000,00", "200,00", "2100,00", "34,65", "159,60"),
      "|C190|000|1102|18,00|2300,00|2000,00|360,00|0|0|0|200,00||",
      "|C100|0|1|F1|55|00|1|202|" + ChaveAcesso(cFornecedor, 202) +
          "|05032024|05032024|400,00|0|0|0|400,00|9|0|0|0|400,00|72,00|0|0|0|6,60|30,40|0|0|",
      c170("1101", "400,00", "72,00", "0", "0", "400,00", "6,60", "30,40"),
      "|C190|000|1101|18,00|400,00|400,00|72,00|0|0|0|0||"};
  w.push_back("|C990|" + std::to_string(w.size() - 3) + "|");
  w.push_back("|9999|" + std::to_string(w.size() + 1) + "|");
  return w;
}

// The purchases of the month read from their NF-e files (company 1) and from an EFD ICMS/IPI file
// (company 2): the same product lines, the same credits in block M.
TEST_F(ApurarPisCofinsDocumentos, PurchasesFromTheirNFeAndFromASpedFileGiveTheSameCredits) {
  ASSERT_EQ(teste::DuasEmpresasComando(FBanco), "");
  TabelasOficiais();
  CorrelacaoCST({{50, 1}, {70, 4}});
  std::string s;
  for (const char* e : {"1", "2"})
    ASSERT_EQ(Escrita(std::string("empresa sped-contribuicoes --natureza-pj 00 --atividade 2 --codigo ") + e +
                          " --desde 202401 --incidencia 1 --criterio 3",
                      s),
              0)
        << s;
  int n = 0;
  for (const TNota& t : NotasDoMes(cEmpresa))
    if (t.Numero == 201 || t.Numero == 202) Grava(FPasta / "notas" / ("nfe-" + std::to_string(++n) + ".xml"), TextoNota(t));
  EXPECT_EQ(Escrita("importar nfe --empresa 1 " + teste::EmAspasShell((FPasta / "notas").string()), s), 0) << s;
  {
    std::ofstream o(FPasta / "compras.txt", std::ios::binary);
    for (const auto& l : ArquivoSpedCompras()) o << l << "\r\n";
  }
  EXPECT_EQ(Escrita("importar sped --empresa 2 " + teste::EmAspasShell((FPasta / "compras.txt").string()), s), 0) << s;
  ConfereLivros();
  auto wLinhasProduto = [&](int prEmp) {
    return Linhas("select h.BDNUMDOCINI, i.BDCODNAT, p.BDCODCSTPIS, p.BDCODCSTCOF, cast(p.BDBCPIS as numeric(18,2)),"
                  " cast(p.BDALIQPIS as numeric(18,4)), cast(p.BDBCCOFINS as numeric(18,2)),"
                  " cast(p.BDALIQCOFINS as numeric(18,4)) from OKA_EMP_TMOVENT h join OKA_EMP_TMOVPROENT p on"
                  " (p.BDCODEMP = h.BDCODEMP and p.BDCHAVE = h.BDCHAVE) join OKA_EMP_TMOVENTITENS i on (i.BDCODEMP ="
                  " p.BDCODEMP and i.BDCHAVE = p.BDCHAVE and i.BDORDEM = p.BDORDEM) where h.BDCODEMP = " +
                  std::to_string(prEmp) + " order by 1");
  };
  EXPECT_EQ(wLinhasProduto(1), (std::vector<std::string>{"201|1102000|50|50|2100|1,65|2100|7,6",
                                                         "202|1101000|50|50|400|1,65|400|7,6"}));
  EXPECT_EQ(wLinhasProduto(2), wLinhasProduto(1));
  const std::string wPeriodo = " --inicio 2024-03-01 --fim 2024-03-31";
  std::vector<std::string> wBlocos[2];
  for (int wEmp : {1, 2}) {
    EXPECT_EQ(Escrita("apurar pis-cofins --empresa " + std::to_string(wEmp) + wPeriodo, s), 0) << s;
    const std::string wArquivo = Exporta(wEmp);
    wBlocos[wEmp - 1] = BlocoM(wArquivo);
    EXPECT_EQ(teste::ProblemasRegrasBlocoM(wArquivo), std::vector<std::string>{});
  }
  EXPECT_EQ(wBlocos[1], wBlocos[0]);
  EXPECT_NE(std::find(wBlocos[0].begin(), wBlocos[0].end(),
                      "|M100|101|0|2500,00|1,6500|||41,25|0,00|0,00|0,00|41,25|1|0,00|41,25|"),
            wBlocos[0].end())
      << Junta(wBlocos[0]);
  ConfereLivros();
}

}  // namespace ApurarPisCofinsDocumentosComandoTest_
}  // namespace escrita
