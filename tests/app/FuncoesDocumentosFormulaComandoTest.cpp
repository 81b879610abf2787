// The formula engine's functions over the month's documents (VCS, VLS, VCE, VCSMOD) on notes a user
// stores with "escrita importar nfe": sales of two natures with IPI, ST and freight, a sale under ST,
// a sale issued on the month's last day that leaves the next, a note cancelled by its event, a sale
// of the next month, a purchase, and the other company's sale.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "app/ComandoTeste.h"
#include "support/NFeTeste.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/ParserFormulaKVT.h"
#include "platform/rtl/SysUtils.h"
#include "support/ConsultaTeste.h"
#include "support/BancoTeste.h"
#include "support/ConferenciaLivros.h"
#include "support/OrfaosDocumentos.h"

namespace escrita {
namespace FuncoesDocumentosFormulaComandoTest_ {

using namespace teste::nfe;
namespace fs = std::filesystem;

std::string CancelamentoNFe(const std::string& prChave) {
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?><procEventoNFe xmlns=\"http://www.portalfiscal.inf.br/nfe\">"
         "<evento><infEvento><chNFe>" + prChave + "</chNFe><dhEvento>2024-03-20T09:00:00-03:00</dhEvento>"
         "<tpEvento>110111</tpEvento></infEvento></evento><retEvento><infEvento><cStat>135</cStat></infEvento>"
         "</retEvento></procEventoNFe>";
}

class FuncoesDocumentosFormula : public teste::TComandoTeste {
protected:
  teste::TBancoTeste* FB = &FBanco;  // the database of the path being run
  int FArquivo = 0;
  bool FAntecipada = false;  // the engine reads the year's documents of both companies ahead


  void Importa(int prEmpresa, const std::string& prTexto) {
    const fs::path p = FPasta / ("a" + std::to_string(++FArquivo));
    fs::create_directories(p);
    std::ofstream(p / "doc.xml", std::ios::binary) << prTexto;
    std::string s;
    ASSERT_EQ(teste::ExecutaEscrita(*FB, "importar nfe --empresa " + std::to_string(prEmpresa) + " " +
                                                teste::EmAspasShell(p.string()),
                                    s),
              0)
        << s;
  }

  void ConfereLivros() {
    EXPECT_TRUE(teste::LivrosConferem(FB->Conexao()));
    EXPECT_TRUE(teste::VinculosTemDono(FB->Conexao()));
    const auto o = teste::OrfaosDocumentos(FB->Conexao());
    EXPECT_TRUE(o.empty()) << teste::DescreveOrfaos(o);
  }

  // Company 1's March 2024 as its notes come:
  //   20: 5101 goods 1000.00 with freight 50.00 and IPI 100.00; 5102 goods 500.00 with ST 90.00;
  //   21: 5405 goods 200.00 with ST 36.00;
  //   22: 5102 goods 300.00, issued on 31/03, leaving on 01/04 (a March exit by its issue);
  //   23: 5102 goods 400.00 with IPI 40.00, cancelled by its event;
  //   24: 5102 goods 800.00 issued in April;
  //   a supplier's note: 5102 goods 600.00 with IPI 60.00 (the company's entry 1102).
  // Company 2 sells 5102 goods 700.00 with IPI 70.00 in March.
  void Notas() {
    ASSERT_EQ(teste::DuasEmpresasComando(FBanco), "");
    // Industries: both keep the IPI book (their registration's IPI configuration).
    FBanco.Conexao().ExecSQL("UPDATE TEMPRESAS SET BDCODCONFIPI = 1 WHERE BDCODEMP IN (1, 2)");
    auto Venda = [](int prNumero, const char* prEmit, std::vector<TLinhaNota> prLinhas) {
      TNota n;
      n.Numero = prNumero;
      n.Emit = prEmit;
      n.Dest = cFornecedor;
      n.ModFrete = 0;
      n.Linhas = std::move(prLinhas);
      return n;
    };
    ASSERT_NO_FATAL_FAILURE(Importa(1, TextoNota(Venda(20, cEmpresa,
                                                       {{.CFOP = "5101", .Prod = 100000, .Frete = 5000, .IPI = 10000},
                                                        {.CFOP = "5102", .Prod = 50000, .ST = 9000, .NCM = "84713012"}}))));
    ASSERT_NO_FATAL_FAILURE(Importa(1, TextoNota(Venda(21, cEmpresa, {{.CFOP = "5405", .Prod = 20000, .ST = 3600}}))));
    TNota n22 = Venda(22, cEmpresa, {{.CFOP = "5102", .Prod = 30000}});
    n22.Data = "2024-03-31";
    n22.DataSaiEnt = "2024-04-01";
    ASSERT_NO_FATAL_FAILURE(Importa(1, TextoNota(n22)));
    ASSERT_NO_FATAL_FAILURE(Importa(1, TextoNota(Venda(23, cEmpresa, {{.CFOP = "5102", .Prod = 40000, .IPI = 4000}}))));
    ASSERT_NO_FATAL_FAILURE(Importa(1, CancelamentoNFe(ChaveAcesso(cEmpresa, 23))));
    TNota n24 = Venda(24, cEmpresa, {{.CFOP = "5102", .Prod = 80000}});
    n24.Data = "2024-04-10";
    ASSERT_NO_FATAL_FAILURE(Importa(1, TextoNota(n24)));
    TNota c;
    c.Numero = 30;
    c.Linhas = {{.CFOP = "5102", .Prod = 60000, .IPI = 6000}};
    ASSERT_NO_FATAL_FAILURE(Importa(1, TextoNota(c)));
    ASSERT_NO_FATAL_FAILURE(Importa(2, TextoNota(Venda(40, cOutra, {{.CFOP = "5102", .Prod = 70000, .IPI = 7000}}))));
  }

  // The formula's value for a company and month as a worksheet asks the engine (daily period by
  // default), with the engine's head-office mode and state filter.
  std::string Valor(const std::string& prFormula, int prEmpresa = 1, const std::string& prRef = "202403",
                    const std::string& prIni = "01/03/2024", const std::string& prFim = "31/03/2024",
                    int prPerApu = 12, bool prMatriz = false, const std::string& prUF = "",
                    const std::string& prWhereEmp = "") {
    TConexaoBanco::DefineAtual(&FB->Conexao());
    TParserYK p(nullptr);
    p.SetMatrizFilial(prMatriz);
    p.SetSiglaUFFiltro(prUF);
    if (FAntecipada) p.SetLeituraAntecipada({1, 2}, EncodeDate(2024, 1, 1), EncodeDate(2024, 12, 31));
    return p.Execute(prFormula, prEmpresa, prRef, prIni, prFim, prPerApu, prWhereEmp, "").AsCurrency().ToString('.');
  }
  // A line of "escrita importar duplicatas" of an exit of company 1 (tipo S a provision, PS a
  // payment on prPago with the IRRF withheld).
  static std::string Duplicata(const std::string& prTipo, const std::string& prNumero, const std::string& prValor,
                               const std::string& prPago = "", const std::string& prIRRF = "") {
    std::map<int, std::string> v{{1, "1"},         {2, prTipo},  {3, "98.765.432/0001-98"}, {4, "ISENTO"},
                                 {5, prNumero},    {6, prNumero}, {7, "20240305"},          {8, "SP"},
                                 {9, "1"},         {10, "NFe"},   {11, "55"},               {12, "5102"},
                                 {14, "1.1.2"},    {16, prValor}, {17, "20240405"},         {20, "DUP-" + prNumero}};
    if (!prPago.empty()) {
      v[18] = prPago;
      v[31] = "P";
    }
    if (!prIRRF.empty()) v[26] = prIRRF;
    std::string w;
    for (int p = 1; p <= 32; ++p) {
      auto it = v.find(p);
      w += (p > 1 ? "," : "") + (it == v.end() ? std::string() : it->second);
    }
    return w;
  }
  std::string Texto(const std::string& prSQL) { return teste::TextoLinhas(FB->Conexao(), prSQL); }
  std::string Erro(const std::string& prFormula) {
    try {
      Valor(prFormula);
    } catch (const Exception& e) {
      return e.Message();
    }
    return "sem erro";
  }
};

TEST_F(FuncoesDocumentosFormula, EachFunctionSumsTheAccountingValueOfItsMonthsItemsByNatureOrModel) {
  ASSERT_NO_FATAL_FAILURE(Notas());
  // The books as the import wrote them: the accounting value of each item holds freight, IPI and ST.
  EXPECT_EQ(Texto("select M.BDCODEMP, I.BDCODNAT, I.BDVLRCONTAB, I.BDVLRIPI from OKA_EMP_TMOVSAI M join "
                  "OKA_EMP_TMOVSAIITENS I on I.BDCODEMP = M.BDCODEMP and I.BDCHAVE = M.BDCHAVE "
                  "where M.BDDATACANC is null and M.BDDATAEMISSAO <= '2024-03-31' order by 1, 2, 3"),
            "1|5101000|1150|100;1|5102000|300|0;1|5102000|590|0;1|5405000|236|0;2|5102000|770|70;");
  struct {
    const char* Formula;
    const char* Valor;
  } c[] = {
      {"VCS(5101)", "1150"},
      {"vcs(5101)", "1150"},
      {"VCS('5.101')", "1150"},
      // The March sales of both natures: the note issued on 31/03 is March's; the cancelled one
      // and April's are out.
      {"VCS(5101, 5102)", "2040"},
      {"VCS(5101;5102)", "2040"},
      {"VCS(5101,5102) + VCS(5405)", "2276"},
      // Net of the items' IPI (ST stays in).
      {"VLS(5101,5102)", "1940"},
      {"VLS(5405)", "236"},
      // The first four characters of the nature: a shorter or longer code matches nothing.
      {"VCS(510)", "0"},
      {"VCS(5101000)", "0"},
      {"VCS(6102)", "0"},
      // The entries: the purchase is the company's 1102; the exits' functions never see it.
      {"VCE(1102)", "660"},
      {"VCS(1102)", "0"},
      {"VCE(5102)", "0"},
      // The model of the document: every March exit is an NF-e.
      {"VCSMOD(55)", "2276"},
      {"VCSMOD('55', '65')", "2276"},
      {"VCSMOD(65)", "0"},
      {"VCSMOD('1B')", "0"},
      // Arithmetic over them, as a worksheet writes it.
      {"VLS(5101) + VCE(1102) * 2 - 10", "2360"},
      {"VCS(5101) - VLS(5101)", "100"},
  };
  for (const auto& x : c) EXPECT_EQ(Valor(x.Formula), x.Valor) << x.Formula;
  // April holds the note that left on 01/04 only as March's and the April sale.
  EXPECT_EQ(Valor("VCS(5102)", 1, "202404", "01/04/2024", "30/04/2024"), "800");
  // A worksheet of a quarter evaluates month by month: the function keeps to the reference's month.
  EXPECT_EQ(Valor("VCS(5102)", 1, "202403", "01/03/2024", "30/06/2024"), "890");
  EXPECT_EQ(Valor("VCS(5102)", 1, "202404", "01/03/2024", "30/06/2024"), "800");
  // The other company sees its own sale alone.
  EXPECT_EQ(Valor("VCS(5101,5102)", 2), "770");
  EXPECT_EQ(Valor("VLS(5101,5102)", 2), "700");
  EXPECT_EQ(Valor("VCSMOD(55)", 2), "770");
  ConfereLivros();
}

// The run's company filter (the companies selected for a declaration): a company outside it counts
// nothing, and in head-office mode a branch outside it is not added to its head office.
TEST_F(FuncoesDocumentosFormula, TheRunsCompanyFilterKeepsTheFunctionsToTheSelectedCompanies) {
  ASSERT_NO_FATAL_FAILURE(Notas());
  // Company 2 is company 1's branch (the company registry's head office; no command writes it).
  FBanco.Conexao().ExecSQL("UPDATE TEMPRESAS SET BDCODMATRIZ = 1 WHERE BDCODEMP = 2");
  struct {
    int Empresa;
    bool Matriz;
    const char* Filtro;
    const char* Valor;
  } c[] = {
      {1, false, "", "2040"},
      {1, false, "BDCODEMP in (1)", "2040"},
      {1, false, "(BDCODEMP in (1)) or (BDCODEMP in (2))", "2040"},
      {2, false, "BDCODEMP in (2)", "770"},
      // Company 2 is not among the run's companies: its own sale is not counted for it.
      {2, false, "BDCODEMP in (1)", "0"},
      {2, false, "BDCODEMP = 1", "0"},
      {2, false, "1 = 0", "0"},
      // Head office with its branch selected too, and alone.
      {1, true, "BDCODEMP in (1, 2)", "2810"},
      {1, true, "(bdcodemp between 1 and 2)", "2810"},
      {1, true, "BDCODEMP = 1", "2040"},
      {1, true, "EMP.BDCODEMP in (1)", "2040"},
  };
  for (const auto& x : c)
    EXPECT_EQ(Valor("VCS(5101, 5102)", x.Empresa, "202403", "01/03/2024", "31/03/2024", 12, x.Matriz, "", x.Filtro),
              x.Valor)
        << x.Empresa << " " << x.Filtro;
  EXPECT_EQ(Valor("VCE(1102)", 1, "202403", "01/03/2024", "31/03/2024", 12, false, "", "BDCODEMP in (2)"), "0");
  EXPECT_EQ(Valor("VCSMOD(55)", 2, "202403", "01/03/2024", "31/03/2024", 12, false, "", "BDCODEMP in (1)"), "0");
  // A filter the functions cannot read is refused, never ignored.
  try {
    Valor("VCS(5102)", 1, "202403", "01/03/2024", "31/03/2024", 12, false, "", "BDCODEMP > 0");
    ADD_FAILURE() << "sem erro";
  } catch (const Exception& e) {
    EXPECT_NE(e.Message().find("filtro de empresas"), std::string::npos) << e.Message();
  }
  ConfereLivros();
}

// A run that reads the documents ahead (all companies, the whole year, one statement per function)
// answers what each evaluation reading its own month answers: natures, models, IPI, entries, the
// run's company filter, months with and without documents, a daily period, head-office mode.
TEST_F(FuncoesDocumentosFormula, ReadingTheDocumentsAheadGivesTheSameValues) {
  ASSERT_NO_FATAL_FAILURE(Notas());
  FBanco.Conexao().ExecSQL("UPDATE TEMPRESAS SET BDCODMATRIZ = 1 WHERE BDCODEMP = 2");
  const std::vector<const char*> wFormulas = {
      "VCS(5101)", "VCS(5101, 5102) + VCS(5405)", "VLS(5101,5102)", "VCE(1102)", "VCE(5102)", "VCSMOD(55)",
      "VCSMOD('55', '65')", "VCSMOD(65)", "VCS(510)", "VLS(5101) + VCE(1102) * 2 - 10"};
  struct {
    int Empresa;
    const char* Ref;
    const char* Ini;
    const char* Fim;
    int PerApu;
    bool Matriz;
    const char* Filtro;
  } c[] = {
      {1, "202403", "01/01/2024", "31/12/2024", 6, false, ""},
      {1, "202404", "01/01/2024", "31/12/2024", 6, false, "BDCODEMP in (1, 2)"},
      {2, "202403", "01/01/2024", "31/12/2024", 6, false, "(BDCODEMP in (1)) or (BDCODEMP in (2))"},
      {2, "202403", "01/01/2024", "31/12/2024", 6, false, "BDCODEMP in (1)"},
      {1, "202402", "01/01/2024", "31/12/2024", 6, false, ""},
      {1, "202403", "15/03/2024", "31/03/2024", 12, false, ""},
      {1, "202403", "01/01/2024", "31/12/2024", 6, true, "BDCODEMP in (1, 2)"},
      // Head-office mode: the branch read ahead too, left out by the filter, or a head office of none.
      {1, "202403", "01/01/2024", "31/12/2024", 6, true, ""},
      {1, "202404", "01/01/2024", "31/12/2024", 6, true, "BDCODEMP in (1)"},
      {2, "202403", "01/01/2024", "31/12/2024", 6, true, ""},
      {3, "202403", "01/01/2024", "31/12/2024", 6, false, ""},
  };
  for (const auto& x : c)
    for (const char* f : wFormulas) {
      FAntecipada = false;
      const std::string wCada = Valor(f, x.Empresa, x.Ref, x.Ini, x.Fim, x.PerApu, x.Matriz, "", x.Filtro);
      FAntecipada = true;
      EXPECT_EQ(Valor(f, x.Empresa, x.Ref, x.Ini, x.Fim, x.PerApu, x.Matriz, "", x.Filtro), wCada)
          << f << " " << x.Empresa << " " << x.Ref << " " << x.Filtro;
    }
  FAntecipada = false;
  // Not a constant answer: the month read ahead holds company 1's March sales.
  FAntecipada = true;
  EXPECT_EQ(Valor("VCS(5101, 5102)", 1, "202403", "01/01/2024", "31/12/2024", 6), "2040");
  // The head office with its branch: 590,00 + 300,00 of its own, 770,00 of company 2.
  EXPECT_EQ(Valor("VCS(5102)", 1, "202403", "01/01/2024", "31/12/2024", 6, true), "1660");
  FAntecipada = false;
  ConfereLivros();
}

// The sale of note 20 stored from its XML and from the company's SPED file (C100 with its C190
// lines, as an own exit comes in the file): the functions give the same amounts.
TEST_F(FuncoesDocumentosFormula, TheSameSaleStoredFromItsXmlOrFromTheSpedFileGivesTheSameAmounts) {
  const std::vector<const char*> wFormulas = {"VCS(5101)", "VCS(5102)", "VLS(5101,5102)", "VCSMOD(55)", "VCE(1102)"};
  std::vector<std::string> wPorCaminho[2];
  for (int wCaminho = 0; wCaminho < 2; ++wCaminho) {
    SCOPED_TRACE(wCaminho ? "SPED" : "XML");
    teste::TBancoTeste wBanco;
    FB = &wBanco;
    ASSERT_EQ(teste::DuasEmpresasComando(wBanco), "");
    wBanco.Conexao().ExecSQL("UPDATE TEMPRESAS SET BDCODCONFIPI = 1 WHERE BDCODEMP IN (1, 2)");
    if (wCaminho == 0) {
      TNota n;
      n.Numero = 20;
      n.Emit = cEmpresa;
      n.Dest = cFornecedor;
      n.ModFrete = 0;
      n.Linhas = {{.CFOP = "5101", .Prod = 100000, .Frete = 5000, .IPI = 10000},
                  {.CFOP = "5102", .Prod = 50000, .ST = 9000, .NCM = "84713012"}};
      ASSERT_NO_FATAL_FAILURE(Importa(1, TextoNota(n)));
    } else {
      const std::vector<std::string> l = {
          std::string("|0000|017|0|01032024|31032024|EMPRESA|") + cEmpresa + "||SP|123|3550308||A|1|",
          "|0001|0|",
          std::string("|0150|F1|CLIENTE|1058|") + cFornecedor + "||111|3550308||RUA A|1||CENTRO|",
          "|0990|3|",
          "|C001|0|",
          "|C100|1|0|F1|55|00|1|20|" + ChaveAcesso(cEmpresa, 20) +
              "|05032024|05032024|1740,00|0|0|0|1500,00|0|50,00|0|0|1500,00|270,00|1000,00|90,00|100,00|0|0|0|0|",
          "|C190|000|5101|18,00|1150,00|1000,00|180,00|0|0|0|100,00||",
          "|C190|010|5102|18,00|590,00|500,00|90,00|1000,00|90,00|0|0||",
          "|C990|5|",
          "|9999|10|"};
      const fs::path p = FPasta / "sped.txt";
      {
        std::ofstream o(p, std::ios::binary);
        for (const std::string& x : l) o << x << "\r\n";
      }
      std::string s;
      ASSERT_EQ(teste::ExecutaEscrita(wBanco, "importar sped --empresa 1 " + teste::EmAspasShell(p.string()), s), 0) << s;
    }
    for (const char* f : wFormulas) wPorCaminho[wCaminho].push_back(Valor(f));
    ConfereLivros();
  }
  FB = &FBanco;
  EXPECT_EQ(wPorCaminho[0], (std::vector<std::string>{"1150", "590", "1640", "1740", "0"}));
  EXPECT_EQ(wPorCaminho[1], wPorCaminho[0]);
}

// The rules a declaration of several companies and states reads the functions by (the DOT of
// Espírito Santo): the head office with its branch, the state of the documents' cities, the days of
// a daily period within the reference's month against the whole month of a monthly one, and a
// company on the cash basis counting a sale on credit by what it received in the month (paid plus
// withheld) and a cash sale by its items, once.
TEST_F(FuncoesDocumentosFormula, BranchesStateDailyPeriodAndCashBasis) {
  ASSERT_EQ(teste::DuasEmpresasComando(FBanco), "");
  FBanco.Conexao().ExecSQL("UPDATE TEMPRESAS SET BDCODCONFIPI = 1 WHERE BDCODEMP IN (1, 2)");
  // Company 2 is company 1's branch (the company registry's head office; no command writes it).
  FBanco.Conexao().ExecSQL("UPDATE TEMPRESAS SET BDCODMATRIZ = 1 WHERE BDCODEMP = 2");
  // 50: 5102 goods 1.000,00 with IPI 100,00 to São Paulo, on credit; 51: 6102 goods 2.000,00 to
  // a customer of Vitória (ES), on credit; 52: 5102 goods 500,00 paid on sight on 20/03. The branch sells 5102
  // goods 700,00 on credit on 10/03.
  TNota a;
  a.Numero = 50;
  a.Emit = cEmpresa;
  a.Dest = cFornecedor;
  a.Linhas = {{.CFOP = "5102", .Prod = 100000, .IPI = 10000}};
  ASSERT_NO_FATAL_FAILURE(Importa(1, TextoNota(a)));
  TNota b = a;
  b.Numero = 51;
  b.Dest = "33000167000101";
  b.CMunDest = "3205309";
  b.XMunDest = "Vitória";
  b.UFDest = "ES";
  b.Linhas = {{.CFOP = "6102", .Prod = 200000}};
  ASSERT_NO_FATAL_FAILURE(Importa(1, TextoNota(b)));
  TNota c = a;
  c.Numero = 52;
  c.Data = "2024-03-20";
  c.AVista = true;
  c.Linhas = {{.CFOP = "5102", .Prod = 50000}};
  ASSERT_NO_FATAL_FAILURE(Importa(1, TextoNota(c)));
  TNota d = a;
  d.Numero = 60;
  d.Emit = cOutra;
  d.Data = "2024-03-10";
  d.Linhas = {{.CFOP = "5102", .Prod = 70000}};
  ASSERT_NO_FATAL_FAILURE(Importa(2, TextoNota(d)));
  // The sale to Vitória keeps the city its note names, registered by the same run with its customer.
  EXPECT_EQ(Texto("select M.BDCODEMP, M.BDNUMDOCINI, M.BDCONDPGTO, M.BDCODCID, U.BDSIGLAUF from OKA_EMP_TMOVSAI M join "
                  "TTERCEIRO P on P.BDCODTER = M.BDCODTER left join TCIDADE C on C.BDCODCID = coalesce(M.BDCODCID, "
                  "P.BDCODCID) left join TUF U on U.BDCODUF = C.BDCODUF order by 1, 2"),
            "1|50|1|3550308|SP;1|51|1|3205309|ES;1|52|0|3550308|SP;2|60|1|3550308|SP;");

  struct {
    const char* Formula;
    const char* Ini;
    int PerApu;
    bool Matriz;
    const char* UF;
    const char* Valor;
  } wCompetencia[] = {
      {"VCS(5102)", "01/03/2024", 12, false, "", "1600"},
      {"VLS(5102)", "01/03/2024", 12, false, "", "1500"},
      // The head office with its branch.
      {"VCS(5102)", "01/03/2024", 12, true, "", "2300"},
      {"VCSMOD(55)", "01/03/2024", 12, true, "", "4300"},
      // The documents of a state's cities.
      {"VCS(5102, 6102)", "01/03/2024", 12, false, "ES", "2000"},
      {"VCS(5102, 6102)", "01/03/2024", 12, false, "es", "2000"},
      {"VCS(5102, 6102)", "01/03/2024", 12, false, "SP", "1600"},
      {"VCS(5102)", "01/03/2024", 12, true, "ES", "0"},
      // A daily period from the 15th: of March, the 20th's sale; a monthly one: the whole month.
      {"VCS(5102)", "15/03/2024", 12, false, "", "500"},
      {"VCS(5102)", "15/03/2024", 6, false, "", "1600"},
  };
  for (const auto& x : wCompetencia)
    EXPECT_EQ(Valor(x.Formula, 1, "202403", x.Ini, "31/03/2024", x.PerApu, x.Matriz, x.UF), x.Valor)
        << x.Formula << " " << x.Ini << " " << x.PerApu << " " << x.Matriz << " " << x.UF;
  // The branch alone, and as a head office of none.
  EXPECT_EQ(Valor("VCS(5102)", 2), "700");
  EXPECT_EQ(Valor("VCS(5102)", 2, "202403", "01/03/2024", "31/03/2024", 12, true), "700");

  // Company 1 takes its revenue on the cash basis from January (its monthly general parameters; no
  // command writes them): note 50 is received 390,00 plus 10,00 of IRRF withheld on 20/03 and 600,00
  // on 10/04.
  FBanco.Conexao().ExecSQL("INSERT INTO OKA_BASE_TEMPPARGER (BDCODEMP, BDREFEMP, BDTIPOAPURACAO) VALUES (1, 202401, 1)");
  const fs::path wDup = FPasta / "duplicatas.txt";
  {
    std::ofstream o(wDup, std::ios::binary);
    o << Duplicata("S", "50", "1000.00") << "\r\n"
      << Duplicata("PS", "50", "390.00", "20240320", "10.00") << "\r\n"
      << Duplicata("PS", "50", "600.00", "20240410") << "\r\n";
  }
  std::string s;
  ASSERT_EQ(teste::ExecutaEscrita(FBanco, "importar duplicatas --inicio 2024-03-01 --fim 2024-04-30 --empresa 1 " +
                                              teste::EmAspasShell(wDup.string()),
                                  s),
            0)
      << s;
  EXPECT_EQ(Texto("select P.BDDATAPGTOPAR, P.BDVALORPGTOPAR, P.BDVALORRETIRRF, P.BDCODNAT from OKA_EMP_TMOVSAIPARPGTO P "
                  "where P.BDCODEMP = 1 and P.BDDATAPGTOPAR is not null order by 1"),
            "20/03/2024|390|10|5102000;10/04/2024|600|0|5102000;");
  struct {
    const char* Formula;
    const char* Ref;
    bool Matriz;
    const char* UF;
    const char* Valor;
  } wCaixa[] = {
      // March: the cash sale by its items and what note 50 received; note 51, not received, is out.
      {"VCS(5102)", "202403", false, "", "900"},
      {"VLS(5102)", "202403", false, "", "900"},
      {"VCS(6102)", "202403", false, "", "0"},
      {"VCSMOD(55)", "202403", false, "", "900"},
      {"VCS(5102)", "202403", true, "", "1600"},
      {"VCS(5102)", "202403", false, "ES", "0"},
      // April: the rest of note 50.
      {"VCS(5102)", "202404", false, "", "600"},
      {"VCS(5102)", "202404", false, "SP", "600"},
  };
  for (const auto& x : wCaixa) {
    const std::string r = x.Ref;
    const std::string wIni = "01/" + r.substr(4, 2) + "/" + r.substr(0, 4);
    const std::string wFim = (r == "202403" ? "31/" : "30/") + r.substr(4, 2) + "/" + r.substr(0, 4);
    for (bool a : {false, true}) {
      // Also with the year's documents read ahead (the cash rule and the state filter in the one statement).
      FAntecipada = a;
      EXPECT_EQ(Valor(x.Formula, 1, r, wIni, wFim, 12, x.Matriz, x.UF), x.Valor)
          << x.Formula << " " << x.Ref << " " << x.Matriz << " " << x.UF << " " << a;
    }
    FAntecipada = false;
  }
  // The entries are not of the cash rule.
  EXPECT_EQ(Valor("VCE(1102)"), "0");
  ConfereLivros();
}

TEST_F(FuncoesDocumentosFormula, ACallWithoutCodesOrWithoutItsMonthIsAnErrorThatNamesTheFunction) {
  ASSERT_EQ(teste::DuasEmpresasComando(FBanco), "");
  EXPECT_EQ(Erro("VCS()"), "Fórmula inválida: VCS recebe códigos de natureza de operação (5101, 5102).");
  EXPECT_EQ(Erro("VLS(5101, 'x')"), "Fórmula inválida: VLS recebe códigos de natureza de operação (5101, 5102).");
  EXPECT_EQ(Erro("VCSMOD('')"), "Fórmula inválida: VCSMOD recebe os modelos de documento (55, '1B').");
  TParserYK p(nullptr);
  try {
    p.Execute("VCE(1102)", 1, "", "", "", 12, "", "");
    ADD_FAILURE() << "sem erro";
  } catch (const Exception& e) {
    EXPECT_EQ(e.Message(), "Fórmula inválida: VCE sem o mês da apuração.");
  }
  // With the worksheet's prefix, as a run reports it.
  p.SetMensagemErroFormula("Quadro 4 Campo 2: ");
  try {
    p.Execute("VCS()", 1, "202403", "01/03/2024", "31/03/2024", 12, "", "");
    ADD_FAILURE() << "sem erro";
  } catch (const Exception& e) {
    EXPECT_EQ(e.Message(), "Quadro 4 Campo 2: Fórmula inválida: VCS recebe códigos de natureza de operação (5101, 5102).");
  }
  // A month without notes is 0.
  EXPECT_EQ(Valor("VCS(5102) + VLS(5102) + VCE(1102) + VCSMOD(55)"), "0");
}

}  // namespace FuncoesDocumentosFormulaComandoTest_
}  // namespace escrita
