// The EFD ICMS/IPI of real documents, made by the commands a user runs ("empresa criar",
// "importar nfe", "empresa sped-icms-ipi", "apurar icms-ipi", "exportar efd-icms-ipi"): an
// industrial company's exit with IPI on two items, a purchase with IPI, an import with II and IPI;
// each file passes the structure check and the validator's content rules (VL_DOC = Σ VL_OPR, the
// IPI of C100 = Σ C190, E520 from the E510), twice the same, with the ledger and orphan checks.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "app/CTeTeste.h"
#include "app/ComandoTeste.h"
#include "platform/kvt/dao/Instalador.h"
#include "support/EstruturaEfd.h"
#include "support/NFeTeste.h"
#include "support/RegrasEfdIcmsIpi.h"

namespace escrita {
namespace EfdIcmsIpiDocumentosReaisComandoTest_ {

using namespace teste::nfe;

class EfdIcmsIpiDocumentosReais : public teste::TComandoTeste {
protected:
  // What "banco criar" installs and the template leaves out: the standard assessment
  // configurations, the IPI CST table with its correlations, table 5.4 of the obligations.
  void SetUp() override {
    TComandoTeste::SetUp();
    teste::InstalaConfiguracoesPadraoApuracao(FBanco.Conexao());
  }
  std::vector<std::string> Linhas(const std::string& prSQL) { return teste::LinhasTextoColunas(FBanco.Conexao(), prSQL); }
  // An amount as text of two places ("347.28").
  static std::string Texto(const std::string& prExpr) {
    return "cast(cast(" + prExpr + " as numeric(18, 2)) as varchar(24))";
  }
  // The registers prReg of the file, each as its fields (field 1 the register).
  static std::vector<std::vector<std::string>> Registro(const std::string& prArquivo, const std::string& prReg) {
    std::vector<std::vector<std::string>> w;
    for (const auto& l : teste::LinhasEfd(prArquivo))
      if (l.rfind("|" + prReg + "|", 0) == 0) w.push_back(teste::CamposEfd(l));
    return w;
  }
  // The month's file as the user makes it; checked for structure and content rules.
  std::string Arquivo(int prEmp, const std::string& prIni, const std::string& prFim, std::string& s) {
    const std::string f = teste::EfdIcmsIpiDoMesComando(FBanco, prEmp, prIni, prFim, FPasta / ("efd" + prIni + ".txt"), s);
    EXPECT_FALSE(f.empty()) << s;
    EXPECT_EQ(teste::ProblemasEstruturaEfd(f), std::vector<std::string>{}) << f;
    EXPECT_EQ(teste::ProblemasRegrasEfdIcmsIpi(f), std::vector<std::string>{}) << f;
    return f;
  }
  // A company of São Paulo city, as "empresa criar" registers it (prOpcoes: further options).
  void Empresa(int prEmp, const char* prCNPJ, const std::string& prNome, const std::string& prOpcoes = "") {
    std::string s;
    ASSERT_EQ(Escrita("empresa criar --codigo " + std::to_string(prEmp) + " --nome " + prNome + " --cnpj " + prCNPJ +
                          " --uf SP --municipio 3550308" + prOpcoes,
                      s),
              0)
        << s;
  }
  void Industrial(int prEmp, const char* prCNPJ) { Empresa(prEmp, prCNPJ, "Industria", " --atividade industrial"); }
};

// An industrial company: its sale with IPI on two items, a purchase with IPI on one, an import with
// II and IPI. The product lines and items keep each item's IPI; C100 VL_IPI and VL_DOC are the sums
// of their C190, C170 VL_IPI the note's; E510 per CFOP (VL_CONT_IPI of the import with its II, as
// its C190) and E520 with the debit of the sale and the credit of the entries; a second import doubles nothing. The other company, registered "outros",
// keeps no IPI of its own and has no E520, and its C100 still add up to their C190.
TEST_F(EfdIcmsIpiDocumentosReais, TheIpiOfEachItemGoesToC170C190C100AndTheIndustrialCompanysE520) {
  ASSERT_NO_FATAL_FAILURE(Industrial(1, cEmpresa));
  std::string s;
  ASSERT_EQ(Escrita("empresa criar --codigo 2 --nome Comercio --cnpj " + std::string(cOutra) +
                        " --uf SP --municipio 3550308 --atividade outros",
                    s),
            0)
      << s;
  for (int wEmp : {1, 2}) {
    const char* wCNPJ = wEmp == 1 ? cEmpresa : cOutra;
    const auto wPasta = FPasta / ("notas" + std::to_string(wEmp));
    TNota v;  // the company's sale: 10 % of IPI on 1.000,00 and 5 % on 2.345,67
    v.Numero = 101;
    v.Emit = wCNPJ;
    v.Dest = "22333444000505";
    v.Linhas = {{"5101", 100000, 0, 0, 0, 0, 10000, 0}, {"5101", 234567, 0, 0, 0, 0, 11728, 0}};
    v.Linhas[1].NCM = "09021000";
    TNota c;  // a purchase of raw material with 1,40 of IPI
    c.Numero = 47649;
    c.Dest = wCNPJ;
    c.Linhas = {{"5101", 1400, 0, 0, 0, 0, 140, 0}};
    TNota i;  // an import: the company's own entry note, II and IPI on the customs value
    i.Numero = 7;
    i.Emit = wCNPJ;
    i.Dest = "";
    i.TpNF = 0;
    i.NatOp = "Importação";
    i.Linhas = {{"3101", 8466419, 0, 0, 0, 0, 1103649, 0}};
    i.Linhas[0].II = 1270000;
    Grava(wPasta / "venda.xml", TextoNota(v));
    Grava(wPasta / "compra.xml", TextoNota(c));
    Grava(wPasta / "importacao.xml", TextoNota(i));
    const std::string e = std::to_string(wEmp);
    auto wIPI = [&] {
      return Linhas("select 'S', h.BDNUMDOCINI, " + Texto("sum(p.BDVLRIPI)") +
                    " from OKA_EMP_TMOVSAI h join OKA_EMP_TMOVPROSAI p on p.BDCODEMP = h.BDCODEMP and p.BDCHAVE = "
                    "h.BDCHAVE where h.BDCODEMP = " + e + " group by 1, 2 union all select 'E', h.BDNUMDOCINI, " +
                    Texto("sum(p.BDVLRIPI)") +
                    " from OKA_EMP_TMOVENT h join OKA_EMP_TMOVPROENT p on p.BDCODEMP = h.BDCODEMP and p.BDCHAVE = "
                    "h.BDCHAVE where h.BDCODEMP = " + e + " group by 1, 2 union all select 'I', h.BDNUMDOCINI, " +
                    Texto("sum(i.BDVLRIPI)") +
                    " from OKA_EMP_TMOVENT h join OKA_EMP_TMOVENTITENS i on i.BDCODEMP = h.BDCODEMP and i.BDCHAVE = "
                    "h.BDCHAVE where h.BDCODEMP = " + e + " group by 1, 2 order by 1, 2");
    };
    const std::vector<std::string> wEsperado =
        wEmp == 1 ? std::vector<std::string>{"E|47649|1.40", "E|7|11036.49", "I|47649|1.40", "I|7|11036.49",
                                             "S|101|217.28"}
                  : std::vector<std::string>{"E|47649|0.00", "E|7|0.00", "I|47649|0.00", "I|7|0.00", "S|101|0.00"};
    for (int wVez : {1, 2}) {
      ASSERT_EQ(Escrita("importar nfe --empresa " + e + " " + teste::EmAspasShell(wPasta.string()), s), 0) << s;
      EXPECT_EQ(wIPI(), wEsperado) << "empresa " << wEmp << ", vez " << wVez << "\n" << s;
      ConfereLivros("empresa " + e + ", importação " + std::to_string(wVez));
    }
    const std::string f = Arquivo(wEmp, "2024-03-01", "2024-03-31", s);
    std::map<std::string, std::string> wC100;  // NUM_DOC: VL_IPI (VL_DOC = Σ VL_OPR by the rules above)
    for (const auto& r : Registro(f, "C100")) wC100[r.at(8)] = r.at(25);
    EXPECT_EQ(wC100, (std::map<std::string, std::string>{{"101", wEmp == 1 ? "217,28" : "0,00"},
                                                         {"47649", wEmp == 1 ? "1,40" : "0,00"},
                                                         {"7", wEmp == 1 ? "11036,49" : "0,00"}}))
        << f;
    std::vector<std::string> wC170;
    for (const auto& r : Registro(f, "C170")) wC170.push_back(r.at(11) + "/" + r.at(24));
    EXPECT_EQ(wC170, wEmp == 1 ? std::vector<std::string>{"1101/1,40"} : std::vector<std::string>{"1101/0,00"}) << f;
    if (wEmp == 1) {
      EXPECT_EQ(Registro(f, "0000").at(0).at(15), "0") << f;  // IND_ATIV
      std::vector<std::string> wE510;  // CFOP, CST_IPI, VL_CONT_IPI, VL_BC_IPI, VL_IPI
      for (const auto& r : Registro(f, "E510")) wE510.push_back(r.at(2) + "|" + r.at(3) + "|" + r.at(4) + "|" + r.at(5) + "|" + r.at(6));
      EXPECT_EQ(wE510, (std::vector<std::string>{"1101|00|15,40|14,00|1,40", "3101|00|108400,68|84664,19|11036,49",
                                                 "5101|50|3562,95|3345,67|217,28"}))
          << f;
      ASSERT_EQ(Registro(f, "E520").size(), 1u) << f;
      EXPECT_EQ(Registro(f, "E520")[0],
                (std::vector<std::string>{"", "E520", "0,00", "217,28", "11037,89", "0,00", "0,00", "10820,61", "0,00", ""}))
          << f;
    } else {
      EXPECT_EQ(Registro(f, "E520").size(), 0u) << f;
    }
    ConfereLivros("empresa " + e + ", arquivo");
  }
}


// A month with ICMS to pay, ST withheld for PR and DIFAL of a sale to a consumer of BA: without the
// data of its obligations the assessment refuses it with one line naming the options and keeps
// nothing of it; with them, E116 (the company's due day and revenue code), E250 of PR and E316 of
// BA (the codes of their states) equal what block E has to pay; a second run doubles nothing; the
// options that make no sense are refused as a command line error.
TEST_F(EfdIcmsIpiDocumentosReais, TheObligationsToPayComeFromTheCompanysOptionsAndAMonthWithoutThemIsRefused) {
  ASSERT_NO_FATAL_FAILURE(Industrial(1, cEmpresa));
  TNota v;  // a sale in the state
  v.Numero = 11;
  v.Emit = cEmpresa;
  v.Dest = "22333444000505";
  v.Linhas = {{"5102", 250000, 0, 0, 0, 0, 0, 0}};
  TNota st = v;  // a sale to PR with the ST withheld for it
  st.Numero = 12;
  st.Dest = "33444555000181";
  st.CMunDest = "4106902";
  st.XMunDest = "Curitiba";
  st.UFDest = "PR";
  st.Linhas = {{"6401", 100000, 0, 0, 0, 0, 0, 15500}};
  TNota d = v;  // a sale to a consumer of BA
  d.Numero = 13;
  d.Dest = "44555666000505";
  d.CMunDest = "2927408";
  d.XMunDest = "Salvador";
  d.UFDest = "BA";
  d.ConsumidorFinal = true;
  d.Linhas = {{"6108", 120000, 0, 0, 0, 0, 0, 0}};
  d.ICMSUFDest = 8400;
  d.FCPUFDest = 2400;
  Grava(FPasta / "notas" / "venda.xml", TextoNota(v));
  Grava(FPasta / "notas" / "st.xml", TextoNota(st));
  Grava(FPasta / "notas" / "difal.xml", TextoNota(d));
  std::string s;
  ASSERT_EQ(Escrita("importar nfe --empresa 1 " + teste::EmAspasShell((FPasta / "notas").string()), s), 0) << s;
  ASSERT_EQ(Escrita("empresa sped-icms-ipi --codigo 1 --desde 202301", s), 0) << s;
  const std::string wApurar = "apurar icms-ipi --empresa 1 --inicio 2024-03-01 --fim 2024-03-31";
  EXPECT_EQ(Escrita(wApurar, s), 1) << s;
  EXPECT_NE(s.find("Empresa 1, 03/2024: não apurada: o mês tem ICMS, ICMS-ST de PR e DIFAL/FCP de BA a recolher, sem os "
                   "dados das obrigações (E116/E250/E316): informe --vencimento-icms, --codigo-receita-icms, "
                   "--codigo-receita-st (PR) e --codigo-receita-difal (BA) em \"escrita empresa sped-icms-ipi --codigo 1 "
                   "--desde AAAAMM\".\n"),
            std::string::npos)
      << s;
  EXPECT_EQ(Valor("select count(*) from OKA_EMP_TICMSSPEDGER where BDCODEMP = 1"), 0);
  EXPECT_EQ(Valor("select count(*) from OKA_EMP_TAJUICMSE116 where BDCODEMP = 1"), 0);

  ASSERT_EQ(Escrita("empresa sped-icms-ipi --codigo 1 --desde 202301 --vencimento-icms 20 --codigo-receita-icms 046-2 "
                    "--codigo-receita-st PR=100099,100048 --codigo-receita-difal 'BA=100102, 100110'",
                    s),
            0)
      << s;
  const std::string wObrigacoes =
      "select (select count(*) from OKA_EMP_TAJUICMSE116 where BDCODEMP = 1) * 10000 + (select count(*) from "
      "OKA_EMP_TAJUICMSSTE250 where BDCODEMP = 1) * 100 + (select count(*) from OKA_EMP_TAJUICMSSTE316 where BDCODEMP = 1) "
      "from RDB$DATABASE";
  for (int wVez : {1, 2}) {
    ASSERT_EQ(Escrita(wApurar, s), 0) << s;
    const auto wArquivo = FPasta / ("efd" + std::to_string(wVez) + ".txt");
    ASSERT_EQ(Escrita("exportar efd-icms-ipi --empresa 1 --inicio 2024-03-01 --fim 2024-03-31 --saida " +
                          teste::EmAspasShell(wArquivo.string()),
                      s),
              0)
        << s;
    std::ifstream fs(wArquivo, std::ios::binary);
    const std::string f((std::istreambuf_iterator<char>(fs)), std::istreambuf_iterator<char>());
    EXPECT_EQ(teste::ProblemasEstruturaEfd(f), std::vector<std::string>{}) << f;
    EXPECT_EQ(teste::ProblemasRegrasEfdIcmsIpi(f), std::vector<std::string>{}) << f;
    // Each obligation under the state of its E200/E300: code, due date, revenue code, month.
    std::vector<std::string> wLinhas;
    std::string wUF;
    for (const auto& l : teste::LinhasEfd(f)) {
      const auto c = teste::CamposEfd(l);
      if (c.at(1) == "E200" || c.at(1) == "E300") wUF = c.at(2);
      if (c.at(1) == "E116" || c.at(1) == "E250" || c.at(1) == "E316")
        wLinhas.push_back(c.at(1) + (c.at(1) == "E116" ? "" : "/" + wUF) + "|" + c.at(2) + "|" + c.at(4) + "|" + c.at(5) +
                          "|" + c.at(10));
    }
    EXPECT_EQ(wLinhas, (std::vector<std::string>{"E116|000|20042024|046-2|032024", "E250/PR|999|05032024|100099|032024",
                                                 "E316/BA|003|05032024|100102|032024",
                                                 "E316/BA|006|05032024|100102|032024"}))
        << f;
    EXPECT_EQ(Valor(wObrigacoes), 10102) << "vez " << wVez;
    ConfereLivros("obrigações, vez " + std::to_string(wVez));
  }

  // Options that make no sense: a command line error, nothing changed.
  for (const char* a : {"--vencimento-icms 32", "--vencimento-icms 0", "--codigo-receita-icms SP=046-2",
                        "--codigo-receita-st PR=", "--codigo-receita-st XX=100099", "--codigo-receita-difal BA=1,BA=2",
                        "--codigo-receita-st 'PR=100099 5'"}) {
    EXPECT_EQ(Escrita(std::string("empresa sped-icms-ipi --codigo 1 --desde 202301 ") + a, s), 2) << a << "\n" << s;
    EXPECT_EQ(std::count(s.begin(), s.end(), '\n'), 1) << a << "\n" << s;
  }
  EXPECT_EQ(Linhas("select trim(BDCODRECICMS), trim(BDCODRECST), trim(BDCODRECDIFAL) from OKA_INT_TSPEDICMS where "
                   "BDCODEMP = 1"),
            (std::vector<std::string>{"046-2|PR=100099,100048|BA=100102, 100110"}));
}

// Notes of an earlier month than the run's: the supplier of a purchase and the buyer abroad of an
// own import are registered from the month of the note (their registry's month 202403, as a SPED
// file's participants take its month), and the month's file lists both in 0150 with their names.
TEST_F(EfdIcmsIpiDocumentosReais, AParticipantIsRegisteredInTheMonthOfTheNoteAndListedIn0150) {
  ASSERT_NO_FATAL_FAILURE(Industrial(1, cEmpresa));
  TNota c;  // a purchase from a supplier of the state
  c.Numero = 8801;
  c.Linhas = {{"5101", 345678, 0, 0, 0, 0, 0, 0}};
  TNota i;  // an import: the company's own entry note from a supplier abroad
  i.Numero = 12;
  i.Emit = cEmpresa;
  i.Dest = "";
  i.TpNF = 0;
  i.NatOp = "Importação";
  i.Linhas = {{"3102", 250000, 0, 0, 0, 0, 0, 0}};
  i.Linhas[0].II = 30000;
  Grava(FPasta / "notas" / "compra.xml", TextoNota(c));
  Grava(FPasta / "notas" / "importacao.xml", TextoNota(i));
  std::string s;
  ASSERT_EQ(Escrita("importar nfe --empresa 1 " + teste::EmAspasShell((FPasta / "notas").string()), s), 0) << s;
  ConfereLivros("importação");
  // Each participant of the notes: its registry's month and that of its month's data.
  EXPECT_EQ(Linhas("select trim(t.BDNOMETER), t.BDREFEMP, (select list(r.BDREFEMP) from TTERCEIRO_REF r where "
                   "r.BDCODTER = t.BDCODTER) from TTERCEIRO t where t.BDCODTER in (select BDCODTER from OKA_EMP_TMOVENT "
                   "where BDCODEMP = 1) order by 1"),
            (std::vector<std::string>{"Destinatário de Teste|202403|202403", "Fornecedor de Teste|202403|202403"}));
  const std::string f = Arquivo(1, "2024-03-01", "2024-03-31", s);
  std::vector<std::string> w0150;  // NOME, COD_PAIS, CNPJ
  for (const auto& r : Registro(f, "0150")) w0150.push_back(r.at(3) + "|" + r.at(4) + "|" + r.at(5));
  std::sort(w0150.begin(), w0150.end());
  // (the file is in Latin-1)
  EXPECT_EQ(w0150, (std::vector<std::string>{"Destinat\xE1rio de Teste|1600|", "Fornecedor de Teste|1058|" +
                                                                             std::string(cFornecedor)}))
      << f;
  ConfereLivros("arquivo");
}

// A purchase with ST, FCP retained by ST and IPI, its unit written "K|G" by the issuer: C190
// VL_OPR holds the FCP-ST and E510 VL_CONT_IPI is the same sum (the validator adds the C190 of the
// CFOP and CST_IPI); 0200 and 0190 name the unit without the pipe, in their own number of fields.
TEST_F(EfdIcmsIpiDocumentosReais, E510HoldsTheFcpStOfItsC190AndAUnitWithAPipeKeepsTheFields) {
  ASSERT_NO_FATAL_FAILURE(Industrial(1, cEmpresa));
  TNota c;
  c.Numero = 9902;
  c.Linhas = {{"5401", 123456, 0, 0, 0, 0, 12346, 22222}};
  c.Linhas[0].FCPST = 4938;
  c.Linhas[0].Unidade = "K|G";
  Grava(FPasta / "notas" / "compra.xml", TextoNota(c));
  std::string s;
  ASSERT_EQ(Escrita("importar nfe --empresa 1 " + teste::EmAspasShell((FPasta / "notas").string()), s), 0) << s;
  ConfereLivros("importação");
  const std::string f = Arquivo(1, "2024-03-01", "2024-03-31", s);
  std::vector<std::string> wC190;  // CFOP, VL_OPR
  for (const auto& r : Registro(f, "C190")) wC190.push_back(r.at(3) + "|" + r.at(5));
  std::vector<std::string> wE510;  // CFOP, CST_IPI, VL_CONT_IPI
  for (const auto& r : Registro(f, "E510")) wE510.push_back(r.at(2) + "|" + r.at(3) + "|" + r.at(4));
  ASSERT_EQ(wC190.size(), 1u) << f;
  EXPECT_EQ(wC190[0].substr(5), "1629,62") << f;  // 1.234,56 + 123,46 of IPI + 222,22 of ST + 49,38 of FCP-ST
  EXPECT_EQ(wE510, (std::vector<std::string>{wC190[0].substr(0, 4) + "|00|1629,62"})) << f;
  for (const char* wReg : {"0190", "0200"})
    for (const auto& r : Registro(f, wReg)) {
      EXPECT_EQ(r.size(), std::string(wReg) == "0190" ? 5u : 15u) << wReg << "\n" << f;
      EXPECT_EQ(r.at(std::string(wReg) == "0190" ? 2 : 6), "KG") << wReg << "\n" << f;
    }
  EXPECT_EQ(Registro(f, "0200").size(), 1u) << f;
  ConfereLivros("arquivo");
}

// The products of a purchase: the NCM kept as its 8 characters (09021000, not 9021000) and the bar
// code of cEAN ("SEM GTIN" none), twice the same; 0200 of a commercial company carries both. A
// registry an older version wrote (the NCM of 7 digits, "SEM GTIN" as a bar code) is mended by the
// database update.
TEST_F(EfdIcmsIpiDocumentosReais, TheProductRegistryKeepsTheNcmAsTextAndTheBarCodeAnd0200WritesThem) {
  std::string s;
  ASSERT_EQ(Escrita("empresa criar --codigo 1 --nome Comercio --cnpj " + std::string(cEmpresa) +
                        " --uf SP --municipio 3550308 --atividade outros",
                    s),
            0)
      << s;
  TNota c;
  c.Numero = 501;
  c.Linhas = {{"5102", 123456, 0, 0, 0, 0, 0, 0}, {"5102", 200000, 0, 0, 0, 0, 0, 0}};
  c.Linhas[0].NCM = "09021000";
  c.Linhas[0].EAN = "7891000100103";
  Grava(FPasta / "notas" / "cha.xml", TextoNota(c));
  const std::string wProdutos =
      "select trim(BDCODSAIDA), trim(BDNCMPROD), coalesce(trim(BDCODIGOEAN), '-') from TCADPRO_VINC where BDCODEMP = 1 "
      "order by 1";
  const std::vector<std::string> wEsperado = {"P1|09021000|7891000100103", "P2|22021000|-"};
  for (int wVez : {1, 2}) {
    ASSERT_EQ(Escrita("importar nfe --empresa 1 " + teste::EmAspasShell((FPasta / "notas").string()), s), 0)
        << s;
    EXPECT_EQ(Linhas(wProdutos), wEsperado) << "vez " << wVez;
    ConfereLivros("produtos, vez " + std::to_string(wVez));
  }
  const std::string f = Arquivo(1, "2024-03-01", "2024-03-31", s);
  std::vector<std::string> w0200;  // COD_ITEM, COD_BARRA, COD_NCM
  for (const auto& r : Registro(f, "0200")) w0200.push_back(r.at(2) + "|" + r.at(4) + "|" + r.at(8));
  EXPECT_EQ(w0200, (std::vector<std::string>{"P1|7891000100103|09021000", "P2||22021000"})) << f;

  // As an older version left them; the update mends them.
  FBanco.Conexao().ExecSQL("update TCADPRO_VINC set BDNCMPROD = '9021000' where BDCODSAIDA = 'P1'");
  FBanco.Conexao().ExecSQL("update TCADPRO_VINC set BDCODIGOEAN = 'SEM GTIN' where BDCODSAIDA = 'P2'");
  std::ifstream u(std::filesystem::path(PastaSchema()) / "tabelas" / "2453_ncm_texto_produtos.sql", std::ios::binary);
  ASSERT_TRUE(u.good());
  const std::string wTexto((std::istreambuf_iterator<char>(u)), std::istreambuf_iterator<char>());
  for (const std::string& c : SeparaComandosDDL(wTexto)) FBanco.Conexao().ExecSQL(c);
  EXPECT_EQ(Linhas(wProdutos), wEsperado);
}

// The export's warnings, one line per cause with its count and the command that mends it: the
// products of a note of three items that lack what 0200 asks of an industrial company are counted
// once per kind, never one line per product.
TEST_F(EfdIcmsIpiDocumentosReais, TheExportsWarningsNameTheCommandOncePerCauseWithTheirCount) {
  ASSERT_NO_FATAL_FAILURE(Industrial(1, cEmpresa));
  TNota c;
  c.Numero = 601;
  c.Linhas = {{"5102", 100000}, {"5102", 200000}, {"5102", 300000}};
  Grava(FPasta / "tres" / "nota.xml", TextoNota(c));
  std::string s;
  ASSERT_EQ(Escrita("importar nfe --empresa 1 " + teste::EmAspasShell((FPasta / "tres").string()), s), 0) << s;
  Arquivo(1, "2024-03-01", "2024-03-31", s);
  // Each cause once, with the command that mends it; no line per product.
  const struct {
    const char* Linha;
    size_t Vezes;
  } cLinhas[] = {
      {"Informativo: Registro 0200 - Cadastro de produtos - 3 produto(s) sem gênero do item (0200 COD_GEN): rode "
       "\"escrita produtos alterar --empresa 1 --codigo CÓDIGO --genero NN\" para cada um (os códigos em \"escrita "
       "produtos listar --empresa 1\").\n",
       1},
      {"Informativo: 1 estabelecimento sem classificação (0002): rode \"escrita empresa alterar --codigo 1 "
       "--classificacao-estabelecimento NN\" (00 a 09 do leiaute).\n",
       1},
      {"Código do gênero do item não informado", 0},
      {"aba \"Escrita Fiscal/Federal\"", 0}};
  for (const auto& l : cLinhas) {
    size_t n = 0;
    for (size_t i = s.find(l.Linha); i != std::string::npos; i = s.find(l.Linha, i + 1)) ++n;
    EXPECT_EQ(n, l.Vezes) << l.Linha << "\n" << s;
  }
}

// A sale of 2018 to a consumer of BA: the DIFAL is shared, 80 % to BA and 20 % to the sender's state.
// E310 of SP carries the sender's share as its DIFAL debit, to pay with its E316; E310 of BA its
// own; the file keeps the content rules; a second run doubles nothing.
TEST_F(EfdIcmsIpiDocumentosReais, TheSendersShareOfTheDifalOf2018IsTheOwnStatesE310) {
  std::string s;
  ASSERT_EQ(Escrita("empresa criar --codigo 1 --nome Comercio --cnpj " + std::string(cEmpresa) +
                        " --uf SP --municipio 3550308",
                    s),
            0)
      << s;
  TNota d;
  d.Numero = 77;
  d.Emit = cEmpresa;
  d.Dest = "44555666000505";
  d.CMunDest = "2927408";
  d.XMunDest = "Salvador";
  d.UFDest = "BA";
  d.ConsumidorFinal = true;
  d.Data = "2018-06-05";
  d.Linhas = {{"6108", 40000, 0, 0, 0, 0, 0, 0}, {"6108", 17500, 0, 0, 0, 0, 0, 0}};
  d.ICMSUFDest = 4600;   // 80 % of 6 % of 575,00 (BA's 18 % less the interstate 12 %)
  d.ICMSUFRemet = 1150;  // 20 %
  Grava(FPasta / "notas" / "difal.xml", TextoNota(d));
  ASSERT_EQ(Escrita("importar nfe --empresa 1 " + teste::EmAspasShell((FPasta / "notas").string()), s), 0) << s;
  ASSERT_EQ(Escrita("empresa sped-icms-ipi --codigo 1 --desde 201801 --vencimento-icms 9 --codigo-receita-icms 046-2 "
                    "--codigo-receita-difal SP=063-2,100102",
                    s),
            0)
      << s;
  for (int wVez : {1, 2}) {
    ASSERT_EQ(Escrita("apurar icms-ipi --empresa 1 --inicio 2018-06-01 --fim 2018-06-30", s), 0) << s;
    const auto wArquivo = FPasta / ("efd" + std::to_string(wVez) + ".txt");
    ASSERT_EQ(Escrita("exportar efd-icms-ipi --empresa 1 --inicio 2018-06-01 --fim 2018-06-30 --saida " +
                          teste::EmAspasShell(wArquivo.string()),
                      s),
              0)
        << s;
    std::ifstream fs(wArquivo, std::ios::binary);
    const std::string f((std::istreambuf_iterator<char>(fs)), std::istreambuf_iterator<char>());
    EXPECT_EQ(teste::ProblemasEstruturaEfd(f), std::vector<std::string>{}) << f;
    EXPECT_EQ(teste::ProblemasRegrasEfdIcmsIpi(f), std::vector<std::string>{}) << f;
    std::vector<std::string> w;  // per state: E310 VL_TOT_DEBITOS_DIFAL and VL_RECOL_DIFAL; its E316
    std::string wUF;
    for (const auto& l : teste::LinhasEfd(f)) {
      const auto c = teste::CamposEfd(l);
      if (c.at(1) == "E300") wUF = c.at(2);
      if (c.at(1) == "E310") w.push_back("E310/" + wUF + "|" + c.at(4) + "|" + c.at(10));
      if (c.at(1) == "E316") w.push_back("E316/" + wUF + "|" + c.at(2) + "|" + c.at(3) + "|" + c.at(4) + "|" + c.at(5));
      if (c.at(1) == "C101") w.push_back("C101|" + c.at(2) + "|" + c.at(3) + "|" + c.at(4));
    }
    EXPECT_EQ(w, (std::vector<std::string>{"C101|0,00|46,00|11,50", "E310/BA|46,00|46,00",
                                           "E316/BA|003|46,00|05062018|100102", "E310/SP|11,50|11,50",
                                           "E316/SP|003|11,50|09072018|063-2"}))
        << f;
    EXPECT_EQ(Valor("select count(*) from OKA_EMP_TAJUICMSSTE316 where BDCODEMP = 1"), 2) << "vez " << wVez;
    ConfereLivros("DIFAL de 2018, vez " + std::to_string(wVez));
  }
}

// A CT-e of the homologation environment beside a real one: refused naming its key, nothing of it
// stored; the real one stored; again the same.
TEST_F(EfdIcmsIpiDocumentosReais, AHomologationCTeIsRefusedNamingItsKeyAndStoresNothing) {
  std::string s;
  ASSERT_EQ(Escrita("empresa criar --codigo 1 --nome Demo --cnpj " + std::string(cEmpresa) + " --uf SP --municipio 3550308",
                    s),
            0)
      << s;
  std::string h = teste::cte::CTeComando("12345678000438", cEmpresa, 8);
  h.replace(h.find("<tpCTe>"), 0, "<tpAmb>2</tpAmb>");
  Grava(FPasta / "ctes" / "a-homologacao.xml", h);
  Grava(FPasta / "ctes" / "b-boa.xml", teste::cte::CTeComando("12345678000438", cEmpresa, 9));
  for (int wVez : {1, 2}) {
    EXPECT_EQ(Escrita("importar cte --empresa 1 " + teste::EmAspasShell((FPasta / "ctes").string()), s), 1) << s;
    EXPECT_NE(s.find("recusados: 1"), std::string::npos) << s;
    EXPECT_NE(s.find("é de homologação (tpAmb 2), sem valor fiscal; chave " + teste::cte::ChaveComando("12345678000438", 8)),
              std::string::npos)
        << s;
    EXPECT_EQ(Linhas("select BDNUMDOCINI from OKA_EMP_TMOVENT where BDCODEMP = 1"), std::vector<std::string>{"9"})
        << "vez " << wVez << "\n" << s;
    ConfereLivros("CT-e de homologação, vez " + std::to_string(wVez));
  }
}

// Notes of the company's own that the tax authority could not have authorised: one whose key
// carries another CNPJ, one whose vNF is far from what its values sum to (a real file had
// 164.746,81 for one item of 14,88). Each is refused in one line saying which, nothing of it stored;
// the sound one beside them (with freight, discount and ST in its total) is stored; again the same.
TEST_F(EfdIcmsIpiDocumentosReais, AnOwnNoteWithAnotherCnpjInItsKeyOrAWrongTotalIsRefusedNamingWhy) {
  std::string s;
  ASSERT_EQ(Escrita("empresa criar --codigo 1 --nome Demo --cnpj " + std::string(cEmpresa) + " --uf SP --municipio 3550308",
                    s),
            0)
      << s;
  TNota b;
  b.Numero = 301;
  b.Emit = cEmpresa;
  b.Dest = "22333444000505";
  b.Linhas = {{"5102", 100000, 2550, 0, 0, 1000, 0, 0}, {"5403", 1488, 0, 0, 0, 0, 0, 268}};
  TNota k = b;
  k.Numero = 302;
  std::string wChaveOutra = TextoNota(k);
  const std::string wChave = ChaveAcesso(cEmpresa, 302);
  const std::string wChaveErrada = ChaveAcesso(cOutra, 302);
  for (size_t p = wChaveOutra.find(wChave); p != std::string::npos; p = wChaveOutra.find(wChave, p))
    wChaveOutra.replace(p, wChave.size(), wChaveErrada);
  TNota v = b;
  v.Numero = 303;
  v.Linhas = {{"5102", 1488, 0, 0, 0, 0, 0, 0}};
  std::string wTotalErrado = TextoNota(v);
  const std::string wVNF = "<vNF>" + Dinheiro(ValorNota(v)) + "</vNF>";
  ASSERT_NE(wTotalErrado.find(wVNF), std::string::npos);
  wTotalErrado.replace(wTotalErrado.find(wVNF), wVNF.size(), "<vNF>164746.81</vNF>");
  Grava(FPasta / "notas" / "a-boa.xml", TextoNota(b));
  Grava(FPasta / "notas" / "b-chave.xml", wChaveOutra);
  Grava(FPasta / "notas" / "c-total.xml", wTotalErrado);
  for (int wVez : {1, 2}) {
    EXPECT_EQ(Escrita("importar nfe --empresa 1 " + teste::EmAspasShell((FPasta / "notas").string()), s), 1) << s;
    EXPECT_NE(s.find("recusados: 2"), std::string::npos) << s;
    EXPECT_NE(s.find("b-chave.xml, a chave de acesso traz o CNPJ " + std::string(cOutra) + ", não o do emitente " +
                     cEmpresa),
              std::string::npos)
        << s;
    EXPECT_NE(s.find("c-total.xml, o total da nota (vNF 164.746,81) difere da soma dos seus valores (14,88)"),
              std::string::npos)
        << s;
    EXPECT_EQ(Linhas("select BDNUMDOCINI from OKA_EMP_TMOVSAI where BDCODEMP = 1"), std::vector<std::string>{"301"})
        << "vez " << wVez << "\n" << s;
    ConfereLivros("notas próprias recusadas, vez " + std::to_string(wVez));
  }
}

// Purchases for resale of goods under ICMS-ST, the supplier (the substitute) writing CST 10 with its
// own ICMS and the ST withheld: by 5403 and 5405 of a supplier of the state (one with freight, on a
// note that also has an ordinary purchase) and by 6404 of one of MG. The company, which is not the
// substitute, books them as 1403/2403 with CST 060 and no own-ICMS credit; the ordinary line keeps
// its credit; the line's original-tax row keeps the supplier's ICMS as read. In the EFD, C170 and
// C190 of the ST lines carry no ICMS and E110 credits only the ordinary line's; twice the same, and
// the same for a second company.
TEST_F(EfdIcmsIpiDocumentosReais, AnStEntryForResaleBooksNoOwnIcmsCredit) {
  std::string s;
  for (int wEmp : {1, 2}) {
    const char* wCNPJ = wEmp == 1 ? cEmpresa : cOutra;
    const std::string e = std::to_string(wEmp);
    ASSERT_NO_FATAL_FAILURE(Empresa(wEmp, wCNPJ, "Comercio"));
    TNota c;  // of the state: two ST lines (one with freight) and an ordinary purchase
    c.Numero = 9001;
    c.Dest = wCNPJ;
    c.Linhas = {{"5403", 378456, 15000, 0, 0, 0, 0, 68122}, {"5405", 120000, 0, 0, 0, 0, 0, 21600}, {"5102", 100000}};
    c.Linhas[1].NCM = "09021000";
    c.Linhas[2].NCM = "40111000";
    TNota m;  // of MG: goods whose ST was withheld before
    m.Numero = 9002;
    m.Dest = wCNPJ;
    m.CMunEmit = "3106200";
    m.XMunEmit = "Belo Horizonte";
    m.UFEmit = "MG";
    m.Linhas = {{"6404", 250000, 0, 0, 0, 0, 0, 45000}};
    m.Linhas[0].Aliq = 12;
    const auto wPasta = FPasta / ("notas" + e);
    Grava(wPasta / "st.xml", TextoNota(c));
    Grava(wPasta / "st-mg.xml", TextoNota(m));
    for (int wVez : {1, 2}) {
      ASSERT_EQ(Escrita("importar nfe --empresa " + e + " " + teste::EmAspasShell(wPasta.string()), s), 0) << s;
      EXPECT_EQ(Linhas("select h.BDNUMDOCINI, i.BDCODNAT, c.BDCSTICMS, " + Texto("i.BDBASEICMS") + ", " +
                       Texto("i.BDVLRICMS") + ", " + Texto("i.BDVLRST") + ", " + Texto("i.BDVLRCONTAB") +
                       " from OKA_EMP_TMOVENTITENS i join OKA_EMP_TMOVENT h on h.BDCODEMP = i.BDCODEMP and h.BDCHAVE = "
                       "i.BDCHAVE left join OKA_BASE_TTABCSTICMS c on c.BDCODCSTICMS = i.BDCODCSTICMS where i.BDCODEMP = " +
                       e + " order by 1, 2"),
                (std::vector<std::string>{"9001|1102000|000|1000.00|180.00|0.00|1000.00",
                                          "9001|1403000|060|0.00|0.00|897.22|6031.78",
                                          "9002|2403000|060|0.00|0.00|450.00|2950.00"}))
          << "empresa " << e << ", vez " << wVez << "\n" << s;
      // The product lines as booked, and the supplier's values kept in their original-tax rows.
      EXPECT_EQ(Linhas("select o.BDCODNAT, " + Texto("p.BDBCICMS") + ", " + Texto("p.BDVLRICMS") + ", " +
                       Texto("o.BDBCICMS") + ", " + Texto("o.BDVLRICMS") + " from OKA_EMP_TMOVPROENT p join "
                       "OKA_EMP_TMOVPROENTIMPORI o on o.BDCODEMP = p.BDCODEMP and o.BDCHAVE = p.BDCHAVE and o.BDORDEM = "
                       "p.BDORDEM and o.BDORDEMHIST = p.BDORDEMPRO where p.BDCODEMP = " + e + " order by 1, 3"),
                (std::vector<std::string>{"1102000|1000.00|180.00|1000.00|180.00", "1403000|0.00|0.00|1200.00|216.00",
                                          "1403000|0.00|0.00|3784.56|681.22", "2403000|0.00|0.00|2500.00|300.00"}))
          << "empresa " << e << ", vez " << wVez;
      ConfereLivros("entrada de ST, empresa " + e + ", vez " + std::to_string(wVez));
    }
    const std::string f = Arquivo(wEmp, "2024-03-01", "2024-03-31", s);
    std::vector<std::string> w;  // CST, CFOP, VL_BC_ICMS, VL_ICMS (C170); CST, CFOP, VL_OPR, VL_BC_ICMS, VL_ICMS (C190)
    for (const auto& r : Registro(f, "C170"))
      w.push_back("C170|" + r.at(10) + "|" + r.at(11) + "|" + r.at(13) + "|" + r.at(15));
    for (const auto& r : Registro(f, "C190"))
      w.push_back("C190|" + r.at(2) + "|" + r.at(3) + "|" + r.at(5) + "|" + r.at(6) + "|" + r.at(7));
    std::sort(w.begin(), w.end());
    EXPECT_EQ(w, (std::vector<std::string>{"C170|000|1102|1000,00|180,00", "C170|060|1403|0,00|0,00",
                                           "C170|060|1403|0,00|0,00", "C170|060|2403|0,00|0,00",
                                           "C190|000|1102|1000,00|1000,00|180,00", "C190|060|1403|6031,78|0,00|0,00",
                                           "C190|060|2403|2950,00|0,00|0,00"}))
        << f;
    ASSERT_EQ(Registro(f, "E110").size(), 1u) << f;
    EXPECT_EQ(Registro(f, "E110")[0].at(6), "180,00") << f;  // VL_TOT_CREDITOS
    ConfereLivros("entrada de ST, empresa " + e + ", arquivo");
  }
}

// A purchase of goods whose ST the supplier withheld (its CST 10 on 5405, booked as 1403 with CST
// 060) beside a taxed line with freight and a discount. The company neither credits nor owes that
// ST: the item keeps it as stored, C170, C190 and C100 give their ST base, rate and value as 0 and
// the ST stays in the operation's value (VL_OPR), so that VL_DOC is still the note's value; the
// taxed line keeps its ICMS. Twice the same, and for a second company.
TEST_F(EfdIcmsIpiDocumentosReais, AnEntryWhoseStWasWithheldBeforeDeclaresNoStOfItsOwn) {
  std::string s;
  for (int wEmp : {1, 2}) {
    const char* wCNPJ = wEmp == 1 ? cEmpresa : cOutra;
    const std::string e = std::to_string(wEmp);
    ASSERT_NO_FATAL_FAILURE(Empresa(wEmp, wCNPJ, "Comercio"));
    TNota n;
    n.Numero = 9301;
    n.Dest = wCNPJ;
    n.ModFrete = 0;
    // A taxed line: 2.543,80 with 120,00 of freight and 35,00 of discount in its base; goods under
    // ST: 1.899,90 with 45,00 of freight and 341,98 of ST.
    n.Linhas = {{"5102", 254380, 12000, 0, 0, 3500}, {"5405", 189990, 4500, 0, 0, 0, 0, 34198}};
    n.Linhas[0].BCICMS = 262880;
    n.Linhas[1].NCM = "22030000";
    TNota u = n;  // goods under ST alone: 1.200,00 with 216,00 of ST
    u.Numero = 9302;
    u.Linhas = {{"5403", 120000, 0, 0, 0, 0, 0, 21600}};
    u.Linhas[0].NCM = "22030000";
    const auto wPasta = FPasta / ("compra-st" + e);
    Grava(wPasta / "nfe-9301.xml", TextoNota(n));
    Grava(wPasta / "nfe-9302.xml", TextoNota(u));
    for (int wVez : {1, 2}) {
      ASSERT_EQ(Escrita("importar nfe --empresa " + e + " " + teste::EmAspasShell(wPasta.string()), s), 0) << s;
      // The items as stored: the ST line keeps the ST its supplier withheld.
      EXPECT_EQ(Linhas("select i.BDCODNAT / 1000, c.BDCSTICMS, " + Texto("i.BDBASEICMS") + ", " + Texto("i.BDBASEST") +
                       ", " + Texto("i.BDVLRST") + ", " + Texto("i.BDVLRCONTAB") +
                       " from OKA_EMP_TMOVENTITENS i left join OKA_BASE_TTABCSTICMS c on c.BDCODCSTICMS = "
                       "i.BDCODCSTICMS where i.BDCODEMP = " + e + " order by 1, 6"),
                (std::vector<std::string>{"1102|000|2628.80|0.00|0.00|2628.80", "1403|060|0.00|2400.00|216.00|1416.00",
                                          "1403|060|0.00|3799.80|341.98|2286.88"}))
          << "empresa " << e << ", vez " << wVez << "\n" << s;
      ConfereLivros("compra com ST retido antes, empresa " + e + ", vez " + std::to_string(wVez));
    }
    const std::string f = Arquivo(wEmp, "2024-03-01", "2024-03-31", s);
    // In the file's order: C100 number, VL_DOC, VL_BC_ICMS, VL_ICMS, VL_BC_ICMS_ST, VL_ICMS_ST; C170
    // CST, CFOP, VL_BC_ICMS, VL_BC_ICMS_ST, ALIQ_ST, VL_ICMS_ST; C190 CST, CFOP, VL_OPR, VL_BC_ICMS,
    // VL_BC_ICMS_ST, VL_ICMS_ST.
    const std::map<std::string, std::vector<int>> wCampos = {
        {"C100", {8, 12, 21, 22, 23, 24}}, {"C170", {10, 11, 13, 16, 17, 18}}, {"C190", {2, 3, 5, 6, 8, 9}}};
    std::vector<std::string> w;
    for (const auto& l : teste::LinhasEfd(f)) {
      const auto r = teste::CamposEfd(l);
      const auto c = r.size() > 1 ? wCampos.find(r[1]) : wCampos.end();
      if (c == wCampos.end()) continue;
      std::string t = r[1];
      for (int i : c->second) t += "|" + r.at(i);
      w.push_back(t);
    }
    EXPECT_EQ(w, (std::vector<std::string>{"C100|9301|4915,68|2628,80|473,18|0,00|0,00",
                                           "C170|000|1102|2628,80|0,00|0,00|0,00", "C170|060|1403|0,00|0,00|0,00|0,00",
                                           "C190|000|1102|2628,80|2628,80|0,00|0,00",
                                           "C190|060|1403|2286,88|0,00|0,00|0,00",
                                           "C100|9302|1416,00|0,00|0,00|0,00|0,00",
                                           "C170|060|1403|0,00|0,00|0,00|0,00", "C190|060|1403|1416,00|0,00|0,00|0,00"}))
        << f;
    ConfereLivros("compra com ST retido antes, empresa " + e + ", arquivo");
  }
}

// A purchase from a trader, who writes no IPI group: a taxed line with freight and a discount and
// one with IPI of a manufacturer's line beside it. An industrial company (an IPI taxpayer, IND_ATIV
// 0) books the lines without IPI as other entries (CST 49) and the other as 00: C170 gives CST_IPI on
// every line, and E510 has a row per CFOP and CST, the 49 one with its operation value and no IPI. A
// company outside the IPI keeps no IPI situation (its C170 CST_IPI stays empty, as the layout allows
// it). Twice the same.
TEST_F(EfdIcmsIpiDocumentosReais, AnIndustrialCompanysEntryLineWithoutIpiGroupIsOtherEntries49) {
  std::string s;
  Empresa(1, cEmpresa, "Comercio");
  Industrial(2, cOutra);
  for (int wEmp : {1, 2}) {
    const std::string e = std::to_string(wEmp);
    TNota n;
    n.Numero = 7710;
    n.Dest = wEmp == 1 ? cEmpresa : cOutra;
    n.Linhas = {{"5102", 318745, 9500, 0, 0, 2245}, {"5102", 100000, 0, 0, 0, 0, 10000, 0}};
    n.Linhas[0].BCICMS = 326000;
    n.Linhas[1].NCM = "84713012";
    const auto wPasta = FPasta / ("compra" + e);
    Grava(wPasta / "nfe-7710.xml", TextoNota(n));
    for (int wVez : {1, 2}) {
      ASSERT_EQ(Escrita("importar nfe --empresa " + e + " " + teste::EmAspasShell(wPasta.string()), s), 0) << s;
      EXPECT_EQ(Linhas("select p.BDORDEMPRO, coalesce(c.BDCSTIPI, '-'), " +
                       Texto("coalesce(p.BDVLRIPI, 0)") + " from OKA_EMP_TMOVPROENT p left join OKA_BASE_TTABCSTIPI c "
                       "on c.BDCODCSTIPI = p.BDCODCSTIPI where p.BDCODEMP = " + e + " order by p.BDORDEM, p.BDORDEMPRO"),
                (wEmp == 1 ? std::vector<std::string>{"1|-|0.00", "2|-|0.00"}
                           : std::vector<std::string>{"1|49|0.00", "2|00|100.00"}))
          << "empresa " << e << ", vez " << wVez << "\n" << s;
      ConfereLivros("compra sem IPI, empresa " + e + ", vez " + std::to_string(wVez));
    }
    const std::string f = Arquivo(wEmp, "2024-03-01", "2024-03-31", s);
    std::vector<std::string> w;  // C170: item, CFOP, CST_IPI, VL_IPI; E510: CFOP, CST_IPI, VL_CONT_IPI, VL_BC_IPI, VL_IPI
    for (const auto& r : Registro(f, "C170")) w.push_back("C170|" + r.at(2) + "|" + r.at(11) + "|" + r.at(20) + "|" + r.at(24));
    for (const auto& r : Registro(f, "E510"))
      w.push_back("E510|" + r.at(2) + "|" + r.at(3) + "|" + r.at(4) + "|" + r.at(5) + "|" + r.at(6));
    EXPECT_EQ(w, (wEmp == 1 ? std::vector<std::string>{"C170|1|1102||0,00", "C170|2|1102||0,00"}
                            : std::vector<std::string>{"C170|1|1102|49|0,00", "C170|2|1102|00|100,00",
                                                       "E510|1102|49|3260,00|0,00|0,00",
                                                       "E510|1102|00|1100,00|1000,00|100,00"}))
        << f;
    ConfereLivros("compra sem IPI, empresa " + e + ", arquivo");
  }
}

// An import as its importer issues it: the company's own entry note for a supplier abroad, two
// items of 3102 with freight and insurance to the port, AFRMM, Siscomex and the PIS/COFINS of the
// import in other expenses, II and IPI. The note value (vNF) holds the II as the NF-e total does;
// the entry, its items and C100 VL_DOC carry it, the C190 add up to it (VL_OPR of each the items'
// value with their II), C170 VL_ITEM stays the product's; twice the same, and for a second company.
TEST_F(EfdIcmsIpiDocumentosReais, AnImportCarriesItsImportTaxInTheNoteValueC100AndC190) {
  std::string s;
  for (int wEmp : {1, 2}) {
    const char* wCNPJ = wEmp == 1 ? cEmpresa : cOutra;
    const std::string e = std::to_string(wEmp);
    ASSERT_NO_FATAL_FAILURE(Empresa(wEmp, wCNPJ, "Importadora"));
    TNota i;
    i.Numero = 4410;
    i.Emit = wCNPJ;
    i.Dest = "";
    i.TpNF = 0;
    i.NatOp = "Compra para comercialização - importação";
    // Product (customs value), freight, insurance, other expenses (AFRMM, Siscomex, PIS and COFINS of
    // the import), discount, IPI; then the II and the ICMS base (the customs value with II, IPI,
    // other expenses and the ICMS itself).
    i.Linhas = {{"3102", 4523389, 185000, 22612, 612345, 0, 471210, 0}, {"3102", 127850, 4800, 640, 17321, 0, 0, 0}};
    i.Linhas[0].II = 723742;
    i.Linhas[0].BCICMS = 7754212;
    i.Linhas[0].NCM = "84713012";
    i.Linhas[0].Origem = 1;
    i.Linhas[1].II = 20456;
    i.Linhas[1].BCICMS = 208366;
    i.Linhas[1].NCM = "39269090";
    i.Linhas[1].Origem = 1;
    const auto wPasta = FPasta / ("importacao" + e);
    Grava(wPasta / "di.xml", TextoNota(i));
    const long long wVNF = ValorNota(i);
    for (int wVez : {1, 2}) {
      ASSERT_EQ(Escrita("importar nfe --empresa " + e + " " + teste::EmAspasShell(wPasta.string()), s), 0) << s;
      EXPECT_EQ(Linhas("select h.BDNUMDOCINI, " + Texto("sum(i.BDVLRCONTAB)") + " from OKA_EMP_TMOVENT h join "
                       "OKA_EMP_TMOVENTITENS i on i.BDCODEMP = h.BDCODEMP and i.BDCHAVE = h.BDCHAVE where h.BDCODEMP = " +
                       e + " group by 1"),
                (std::vector<std::string>{"4410|" + Dinheiro(wVNF)}))
          << "empresa " << e << ", vez " << wVez << "\n" << s;
      ConfereLivros("importação, empresa " + e + ", vez " + std::to_string(wVez));
    }
    const std::string f = Arquivo(wEmp, "2024-03-01", "2024-03-31", s);
    ASSERT_EQ(Registro(f, "C100").size(), 1u) << f;
    std::string wVNFTexto = Dinheiro(wVNF);
    wVNFTexto[wVNFTexto.find('.')] = ',';
    EXPECT_EQ(Registro(f, "C100")[0].at(12), wVNFTexto) << f;  // VL_DOC
    std::vector<std::string> w;  // C190: CST, CFOP, VL_OPR (a note of its own has no C170)
    for (const auto& r : Registro(f, "C190")) w.push_back("C190|" + r.at(2) + "|" + r.at(3) + "|" + r.at(5));
    EXPECT_EQ(w, (std::vector<std::string>{"C190|100|3102|" + wVNFTexto})) << f;
    ConfereLivros("importação, empresa " + e + ", arquivo");
  }
}

}  // namespace EfdIcmsIpiDocumentosReaisComandoTest_
}  // namespace escrita
