// "escrita apurar pis-cofins" as a user runs it: on a database made by "escrita banco criar", the
// companies registered by "escrita empresa criar", their sale and purchase imported from the NF-e
// their issuers wrote, the EFD Contribuições parameters given by "escrita empresa sped-contribuicoes";
// two companies assessed in one run and again, a rectifying run equal to the regular one removed, a
// company without parameters refused while the other is assessed, then "escrita exportar
// efd-contribuicoes" copying the stored block M, with the month's C170 of both notes; an SCP's
// assessment and file. The postings of the assessment (an SCP's, a branch's) run on the template
// database, whose posting configuration no command writes. Bad command lines.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <fstream>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "app/ComandoTeste.h"
#include "app/PisCofinsComandoTeste.h"
#include "platform/kvt/dao/Conexao.h"
#include "support/BancoTeste.h"
#include "support/CenarioLivros.h"
#include "support/ConferenciaLivros.h"
#include "support/ConsultaTeste.h"
#include "support/ConteudoEfdContribuicoes.h"
#include "support/EstruturaEfdContribuicoes.h"
#include "support/NFeTeste.h"
#include "support/OrfaosDocumentos.h"
#include "support/PastaTemporaria.h"

namespace escrita {
namespace ApurarPisCofinsComandoTest_ {

namespace fs = std::filesystem;
using teste::TCenarioLivros;
using namespace teste::nfe;

// The SCP of company 7 (company 8) has a registration of its own.
constexpr const char* cCNPJSCP = "33444555000181";

// A database made by "escrita banco criar" with companies 7 and 9 registered by "escrita empresa
// criar"; company 7's sale of 1.000,00 (CST 01 at 1,65 % and 7,6 %) and its purchase for resale of
// 550,00 with 50,00 of freight (the supplier's CST 01 on 600,00: credit 9,90 and 45,60), imported
// from their NF-e. The settings no command writes (the SCP's link, a closed month) are written as
// their screens store them.
class ApurarPisCofinsBancoNovo : public teste::TPastaTeste {
protected:
  fs::path FArquivo;

  int Escrita(const std::string& prArgs, std::string& prSaida) {
    return teste::ExecutaEscritaEm(FArquivo.string(), prArgs, prSaida);
  }
  int Conta(const std::string& prTabela, const std::string& prCond = "1 = 1") {
    TConexaoBanco c;
    c.Conecta(FArquivo.string());
    return static_cast<int>(c.ValorSQL("select count(*) from " + prTabela + " where " + prCond).AsInt64Def());
  }
  void GravaConfiguracao(const std::string& prSQL) {
    TConexaoBanco c;
    c.Conecta(FArquivo.string());
    c.ExecSQL(prSQL);
  }
  void ConfereLivros(const std::string& prOnde) {
    TConexaoBanco c;
    c.Conecta(FArquivo.string());
    EXPECT_TRUE(teste::LivrosConferem(c)) << prOnde;
    EXPECT_TRUE(teste::VinculosTemDono(c)) << prOnde;
    const auto o = teste::OrfaosDocumentos(c);
    EXPECT_TRUE(o.empty()) << prOnde << "\n" << teste::DescreveOrfaos(o);
  }
  // The notes in a folder of their own, imported into company prEmpresa.
  void Importa(int prEmpresa, const std::string& prPasta, const std::vector<TNota>& prNotas) {
    const fs::path p = FPasta / prPasta;
    for (const TNota& n : prNotas) Grava(p / ("nota" + std::to_string(n.Numero) + ".xml"), TextoNota(n));
    std::string s;
    ASSERT_EQ(Escrita("importar nfe --empresa " + std::to_string(prEmpresa) + " " + teste::EmAspasShell(p.string()), s),
              0)
        << s;
    ConfereLivros("importar nfe " + prPasta);
  }
  // A sale of prEmit to the supplier, of prValor cents at CST 01 and the basic non-cumulative rates.
  static TNota Venda(const char* prEmit, int prNumero, long long prValor) {
    TNota v;
    v.Numero = prNumero;
    v.Emit = prEmit;
    v.Dest = cFornecedor;
    TLinhaNota l{"5102", prValor};
    l.CSTPisCofins = "01";
    v.Linhas = {l};
    return v;
  }
  void Parametros(int prEmpresa) {
    std::string s;
    const std::string e = std::to_string(prEmpresa);
    ASSERT_EQ(Escrita("empresa sped-contribuicoes --natureza-pj 00 --atividade 2 --codigo " + e +
                          " --desde 202401 --incidencia 1 --criterio 3",
                      s),
              0)
        << s;
  }
  // Company 8 registered by command, linked to company 7 as its SCP from January, with its own sale
  // of 400,00.
  void ComSCP() {
    std::string s;
    ASSERT_EQ(Escrita(std::string("empresa criar --codigo 8 --nome 'SCP da Empresa' --cnpj ") + cCNPJSCP +
                          " --uf SP --municipio 3550308 --regime real",
                      s),
              0)
        << s;
    GravaConfiguracao("insert into TEMPRESAS_SCP (BDCODEMP, BDCODSCP, BDREFEMP, BDDESCSCP, BDCODEMPSCP) values (7, 4,"
                      " 202401, 'SCP', 8)");
    for (int e : {7, 8}) Parametros(e);
    Importa(8, "scp", {Venda(cCNPJSCP, 81, 40000)});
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
    TNota c;
    c.Numero = 501;
    c.Dest = cEmpresa;
    TLinhaNota k{"5102", 55000, 5000};
    k.CSTPisCofins = "01";
    c.Linhas = {k};
    c.ModFrete = 0;
    Importa(7, "mes", {Venda(cEmpresa, 101, 100000), c});
  }
  void TearDown() override {
    if (!FArquivo.empty() && fs::exists(FArquivo)) ConfereLivros("fim");
    TPastaTeste::TearDown();
  }
  std::string Arquivo(const fs::path& prPasta, int prEmpresa) {
    char n[64];
    std::snprintf(n, sizeof n, "SPED_CONTRIBUICOES_%06d_032024.txt", prEmpresa);
    std::ifstream f(prPasta / n, std::ios::binary);
    std::stringstream b;
    b << f.rdbuf();
    return b.str();
  }
};

class ApurarPisCofinsComando : public teste::TComandoTeste {
protected:
  int Conta(const std::string& prTabela, const std::string& prCond = "1 = 1") {
    return static_cast<int>(
        FBanco.Conexao().ValorSQL("select count(*) from " + prTabela + " where " + prCond).AsInt64Def());
  }
  void SetUp() override {
    TComandoTeste::SetUp();
    TConexaoBanco& c = FBanco.Conexao();
    // The official code tables the assessment names (a real database holds them whole).
    for (const char* s : {"insert into OKA_BASE_TTABCSOCIAL_4_3_5 (BDCODCSOCIAL, BDCODCSOCIALEXP) values (1, '01')",
                          "insert into OKA_BASE_TTAB_4_3_6 (BDCODCRE_4_3_6, BDCODEXPCRE) values (101, '101')",
                          "insert into OKA_BASE_TNATBCPISCOFINS (BDCODNATBC, BDREGEXP) values (1, '01')"})
      c.ExecSQL(s);
    TCenarioLivros wCenario(c);
    const auto wEnt = TCenarioLivros::DocumentoPadrao();
    const auto wSai = TCenarioLivros::SaidaPadrao();
    wCenario.Grava(wEnt);
    wCenario.Grava(wSai);
    // The product lines as the entry screen's product grid stores them: a credit on 600.00 and a
    // sale taxed on 1000.00, both at the basic non-cumulative rates.
    c.ExecSQL("insert into OKA_EMP_TMOVPROENT (BDCODEMP, BDCHAVE, BDORDEM, BDORDEMPRO, BDCODCSTPIS, BDCODCSTCOF,"
              " BDVLRITEM, BDBCPIS, BDALIQPIS, BDBCCOFINS, BDALIQCOFINS) values (7, " +
              std::to_string(wEnt.Chave) + ", 1, 1, 50, 50, 1000, 600, 1.65, 600, 7.60)");
    c.ExecSQL("insert into OKA_EMP_TMOVPROSAI (BDCODEMP, BDCHAVE, BDORDEM, BDORDEMPRO, BDCODCSTPIS, BDCODCSTCOF,"
              " BDVLRITEM, BDBCPIS, BDALIQPIS, BDBCCOFINS, BDALIQCOFINS) values (7, " +
              std::to_string(wSai.Chave) + ", 1, 1, 1, 1, 1000, 1000, 1.65, 1000, 7.60)");
  }
  void TearDown() override {
    TComandoTeste::TearDown();
    EXPECT_TRUE(teste::LivrosConferem(FBanco.Conexao()));
    const auto o = teste::OrfaosDocumentos(FBanco.Conexao());
    EXPECT_TRUE(o.empty()) << teste::DescreveOrfaos(o);
  }
};

TEST_F(ApurarPisCofinsBancoNovo, TwoCompaniesTwiceARectifyingRunUnchangedAndTheExportCopiesTheAssessment) {
  std::string s;
  Parametros(7);
  const std::string wPeriodo = " --inicio 2024-03-01 --fim 2024-03-31";

  // Company 9 has no parameters: told, company 7 assessed all the same, exit 1.
  EXPECT_EQ(Escrita("apurar pis-cofins --empresa 9,7" + wPeriodo, s), 1) << s;
  EXPECT_NE(s.find("Empresa 9: Configuração de integração com o Sped Contribuições não informada!"), std::string::npos)
      << s;
  EXPECT_NE(s.find("Empresa 7, 03/2024: PIS a recolher 6,60 (créditos descontados 9,90), Cofins a recolher 30,40 "
                   "(créditos descontados 45,60)."),
            std::string::npos)
      << s;
  EXPECT_NE(s.find("Apuração do PIS/Cofins: 1 mês(es) apurado(s), 1 não apurado(s). Próximo passo: \"escrita "
                   "exportar efd-contribuicoes\"."),
            std::string::npos)
      << s;
  ConfereLivros("apurar pis-cofins 9,7");

  // Both companies, twice: one set each.
  Parametros(9);
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(Escrita("apurar pis-cofins --empresa 7,9" + wPeriodo, s), 0) << s;
    EXPECT_NE(s.find("Empresa 9, 03/2024: PIS a recolher 0,00"), std::string::npos) << s;
    EXPECT_EQ(Conta("OKA_EMP_TBLOCOMGER"), 2);
    EXPECT_EQ(Conta("OKA_EMP_TBLOCOM210_M610", "BDCODMATRIZ = 7"), 2);
    EXPECT_EQ(Conta("OKA_EMP_TBLOCOMGERREG", "BDCODEMP = 9"), 24);
    ConfereLivros("apurar pis-cofins 7,9");
  }

  // A rectifying run that changes nothing is removed; the regular one stays.
  EXPECT_EQ(Escrita("apurar pis-cofins --empresa 7 --retificadora" + wPeriodo, s), 0) << s;
  EXPECT_NE(s.find("Empresa 7, 03/2024: Informativo: Empresa: 7 - Apuração retificadora sem alterações em relação à "
                   "apuração original: excluída."),
            std::string::npos)
      << s;
  EXPECT_NE(s.find("0 mês(es) apurado(s), 1 sem alteração (retificadora excluída)."), std::string::npos) << s;
  EXPECT_EQ(Conta("OKA_EMP_TBLOCOMGER", "BDRETIFICADORA = 1"), 0);
  EXPECT_EQ(Conta("OKA_EMP_TBLOCOM210_M610", "BDRETIFICADORA = 1"), 0);
  EXPECT_EQ(Conta("OKA_EMP_TBLOCOMGERREG", "BDRETIFICADORA = 1"), 0);
  EXPECT_EQ(Conta("OKA_INCON_BLOCOM", "BDRETIFICADORA = 1"), 0);
  EXPECT_EQ(Conta("OKA_EMP_TBLOCOMGER", "BDCODMATRIZ = 7 and BDRETIFICADORA = 0"), 1);

  // The export copies the stored block M; the month's sale and purchase each have their C170, the
  // purchase with the company's credit code.
  EXPECT_EQ(Escrita("exportar efd-contribuicoes --empresa 7" + wPeriodo + " --pasta " +
                        teste::EmAspasShell(FPasta.string()),
                    s),
            0)
      << s;
  const std::string wArquivo = Arquivo(FPasta, 7);
  EXPECT_EQ(teste::ProblemasEstruturaEfdContribuicoes(wArquivo), std::vector<std::string>{});
  EXPECT_EQ(teste::ProblemasConteudoEfdContribuicoes(wArquivo), std::vector<std::string>{});
  EXPECT_NE(wArquivo.find("|M200|16,50|9,90|0,00|6,60|0,00|0,00|6,60|0,00|0,00|0,00|0,00|6,60|\r\n"), std::string::npos)
      << wArquivo;
  EXPECT_NE(wArquivo.find("|M610|01|1000,00|1000,00|0,00|0,00|1000,00|7,6000|0,000||76,00|0,00|0,00|0,00|0,00|76,00|"),
            std::string::npos)
      << wArquivo;
  const auto c = teste::piscofins::Registros(wArquivo, {"|C100|", "|C170|"});
  ASSERT_EQ(c.size(), 4u) << teste::piscofins::Junta(c);
  for (size_t i = 0; i + 1 < c.size(); i += 2) {
    std::vector<std::string> f;
    std::stringstream l(c[i + 1]);
    for (std::string x; std::getline(l, x, '|');) f.push_back(x);
    ASSERT_GT(f.size(), 31u) << c[i + 1];
    const bool wEntrada = c[i].rfind("|C100|0|", 0) == 0;
    EXPECT_EQ(f[25], wEntrada ? "50" : "01") << c[i + 1];
    EXPECT_EQ(f[26], wEntrada ? "600,00" : "1000,00") << c[i + 1];
  }
}

// With --scp the SCP of company 7 (company 8, its own sale of 400.00) is assessed and posted in
// its own books beside the company, each with its own figures; without it the SCP is left as it
// was; run twice, one set.
TEST_F(ApurarPisCofinsComando, TheSCPOptionAssessesAndPostsTheSCPWithItsOwnFigures) {
  std::string s;
  for (const char* e : {"7", "8"})
    ASSERT_EQ(Escrita(std::string("empresa sped-contribuicoes --natureza-pj 00 --atividade 2 --codigo ") + e + " --desde 202401 --incidencia 1 --criterio 3",
                      s),
              0)
        << s;
  TConexaoBanco& c = FBanco.Conexao();
  c.ExecSQL("insert into TCONF_CONTAS_ONLINE (BDCHAVE, BDCODPLANOONLINE, BDFORMULA, BDCONTADEBPROV, BDCONTACREDPROV,"
            " BDCLASSIFBUSCA) values (901, 1, 'BLOCOM_PIS', 4301, 2301, '3.1')");
  c.ExecSQL("insert into TCONF_CONTAS_ONLINE (BDCHAVE, BDCODPLANOONLINE, BDFORMULA, BDCONTADEBPROV, BDCONTACREDPROV,"
            " BDCLASSIFBUSCA) values (902, 1, 'BLOCOM_COFINS', 4302, 2302, '3.1')");
  c.ExecSQL("insert into OKA_EMP_TMOVSAI (BDCODEMP, BDCHAVE, BDNUMDOCINI, BDDATAEMISSAO, BDDATASAIDA) values (8, 81, '81',"
            " '2024-03-12', '2024-03-12')");
  c.ExecSQL("insert into OKA_EMP_TMOVSAIITENS (BDCODEMP, BDCHAVE, BDORDEM, BDCODNAT, BDVLRCONTAB) values (8, 81, 1, " +
            std::to_string(TCenarioLivros::cNaturezaSaida) + ", 400)");
  c.ExecSQL("insert into OKA_EMP_TMOVPROSAI (BDCODEMP, BDCHAVE, BDORDEM, BDORDEMPRO, BDCODCSTPIS, BDCODCSTCOF, BDVLRITEM,"
            " BDBCPIS, BDALIQPIS, BDBCCOFINS, BDALIQCOFINS) values (8, 81, 1, 1, 1, 1, 400, 400, 1.65, 400, 7.60)");
  const std::string wPeriodo = " --inicio 2024-03-01 --fim 2024-03-31";
  auto Lancamentos = [&] {
    std::vector<std::string> w;
    for (const auto& l : c.ConsultaSQL("select l.BDCODEMP, cast(l.BDVALOR as numeric(18,2)), v.BDCODMATRIZ from"
                                       " QNAB_EMPRESAS_TLAN l left join TOL_OKA_EMP_TBLOCOMGER v on (v.BDCODEMP ="
                                       " l.BDCODEMP and v.BDCHAVE = l.BDCHAVE) where l.BDDCTO = 'BLOCO M' order by 1, 2"))
      w.push_back(l[0].AsStringDef() + "|" + l[1].AsStringDef() + "|" + l[2].AsStringDef());
    return w;
  };
  EXPECT_EQ(Escrita("apurar pis-cofins --empresa 7" + wPeriodo, s), 0) << s;
  EXPECT_EQ(s.find("SCP"), std::string::npos) << s;
  EXPECT_EQ(Conta("OKA_EMP_TBLOCOMGER", "BDCODMATRIZ = 8"), 0);
  EXPECT_EQ(Lancamentos(), (std::vector<std::string>{"7|6,6|7", "7|30,4|7"}));
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(Escrita("apurar pis-cofins --empresa 7 --scp" + wPeriodo, s), 0) << s;
    EXPECT_NE(s.find("Empresa 7, 03/2024: PIS a recolher 6,60 (créditos descontados 9,90), Cofins a recolher 30,40"),
              std::string::npos)
        << s;
    EXPECT_NE(s.find("Empresa 8 (SCP da empresa 7), 03/2024: PIS a recolher 6,60 (créditos descontados 0,00), Cofins "
                     "a recolher 30,40 (créditos descontados 0,00)."),
              std::string::npos)
        << s;
    EXPECT_EQ(Lancamentos(), (std::vector<std::string>{"7|6,6|7", "7|30,4|7", "8|6,6|8", "8|30,4|8"}));
    EXPECT_TRUE(teste::LivrosConferem(c));
  }
  // Without the option again: the SCP's assessment and postings stay as they were.
  EXPECT_EQ(Escrita("apurar pis-cofins --empresa 7" + wPeriodo, s), 0) << s;
  EXPECT_EQ(Lancamentos(), (std::vector<std::string>{"7|6,6|7", "7|30,4|7", "8|6,6|8", "8|30,4|8"}));
}

// Branch 10 of company 7 sells 2000.00 in March. "escrita empresa contabilidade" says the branches
// keep books of their own from January: the month's PIS due (49.50 - 9.90 = 39.60) and COFINS
// (228.00 - 45.60 = 182.40) are posted by share of the contribution of each establishment's sales
// (the branch 2/3, in its books, linked under the head office); said otherwise from March, the
// head office posts the whole again. Each run twice: one set. A value other than sim or não: exit 2;
// a branch or an unknown company: exit 1, nothing stored.
TEST_F(ApurarPisCofinsComando, TheBranchesOwnBooksSetByCommandTakeTheirSharesOfTheTaxDue) {
  TConexaoBanco& c = FBanco.Conexao();
  c.ExecSQL("insert into TEMPRESAS (BDCODEMP, BDNOMEMP, BDCODMATRIZ) values (10, 'Filial', 7)");
  c.ExecSQL("insert into TEMPRESAS_REF (BDCODEMP, BDREFEMP, BDCODPLAPADRAO, BDCODHIST) values (10, 202401, 3, 4)");
  c.ExecSQL("insert into OKA_EMP_TPARLANCAMENTOS (BDCODEMP, BDREFERENCIA, BDCODPLANOONLINE) values (10, 202401, 1)");
  c.ExecSQL("insert into OKA_EMP_TMOVSAI (BDCODEMP, BDCHAVE, BDNUMDOCINI, BDDATAEMISSAO, BDDATASAIDA) values (10, 1, '1',"
            " '2024-03-12', '2024-03-12')");
  c.ExecSQL("insert into OKA_EMP_TMOVSAIITENS (BDCODEMP, BDCHAVE, BDORDEM, BDCODNAT, BDVLRCONTAB) values (10, 1, 1, " +
            std::to_string(TCenarioLivros::cNaturezaSaida) + ", 2000)");
  c.ExecSQL("insert into OKA_EMP_TMOVPROSAI (BDCODEMP, BDCHAVE, BDORDEM, BDORDEMPRO, BDCODCSTPIS, BDCODCSTCOF, BDVLRITEM,"
            " BDBCPIS, BDALIQPIS, BDBCCOFINS, BDALIQCOFINS) values (10, 1, 1, 1, 1, 1, 2000, 2000, 1.65, 2000, 7.60)");
  c.ExecSQL("insert into TCONF_CONTAS_ONLINE (BDCHAVE, BDCODPLANOONLINE, BDFORMULA, BDCONTADEBPROV, BDCONTACREDPROV,"
            " BDCLASSIFBUSCA) values (901, 1, 'BLOCOM_PIS', 4301, 2301, '3.1')");
  c.ExecSQL("insert into TCONF_CONTAS_ONLINE (BDCHAVE, BDCODPLANOONLINE, BDFORMULA, BDCONTADEBPROV, BDCONTACREDPROV,"
            " BDCLASSIFBUSCA) values (902, 1, 'BLOCOM_COFINS', 4302, 2302, '3.1')");
  std::string s;
  for (const char* e : {"7", "10"})
    ASSERT_EQ(Escrita(std::string("empresa sped-contribuicoes --natureza-pj 00 --atividade 2 --codigo ") + e + " --desde 202401 --incidencia 1 --criterio 3",
                      s),
              0)
        << s;
  auto Lancamentos = [&] {
    std::vector<std::string> w;
    for (const auto& l : c.ConsultaSQL("select l.BDCODEMP, cast(l.BDVALOR as numeric(18,2)), v.BDCODMATRIZ from"
                                       " QNAB_EMPRESAS_TLAN l join TOL_OKA_EMP_TBLOCOMGER v on (v.BDCODEMP ="
                                       " l.BDCODEMP and v.BDCHAVE = l.BDCHAVE) where l.BDDCTO = 'BLOCO M' order by 1, 2"))
      w.push_back(l[0].AsStringDef() + "|" + l[1].AsStringDef() + "|" + l[2].AsStringDef());
    return w;
  };
  const std::string wPeriodo = " --inicio 2024-03-01 --fim 2024-03-31";
  ASSERT_EQ(Escrita("empresa contabilidade --codigo 7 --desde 202401 --filiais-separadas sim", s), 0) << s;
  EXPECT_EQ(s, "Parâmetros contábeis da empresa 7 gravados, a partir de 01/2024: filiais com contabilidade própria."
               " Apure com \"escrita apurar pis-cofins --empresa 7 --inicio AAAA-MM-DD --fim AAAA-MM-DD\".\n");
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(Escrita("apurar pis-cofins --empresa 7" + wPeriodo, s), 0) << s;
    EXPECT_NE(s.find("Empresa 7, 03/2024: PIS a recolher 39,60 (créditos descontados 9,90), Cofins a recolher 182,40"),
              std::string::npos)
        << s;
    EXPECT_EQ(Lancamentos(), (std::vector<std::string>{"7|13,2|7", "7|60,8|7", "10|26,4|7", "10|121,6|7"}));
  }
  ASSERT_EQ(Escrita("empresa contabilidade --codigo 7 --desde 202403 --filiais-separadas não", s), 0) << s;
  EXPECT_EQ(s, "Parâmetros contábeis da empresa 7 gravados, a partir de 03/2024: filiais sem contabilidade própria."
               " Apure com \"escrita apurar pis-cofins --empresa 7 --inicio AAAA-MM-DD --fim AAAA-MM-DD\".\n");
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(Escrita("apurar pis-cofins --empresa 7" + wPeriodo, s), 0) << s;
    EXPECT_EQ(Lancamentos(), (std::vector<std::string>{"7|39,6|7", "7|182,4|7"}));
  }
  EXPECT_EQ(Escrita("empresa contabilidade --codigo 7 --desde 202401 --filiais-separadas talvez", s), 2) << s;
  EXPECT_NE(s.find("Valor inválido de --filiais-separadas: \"talvez\" (use sim ou não)."), std::string::npos) << s;
  EXPECT_EQ(Escrita("empresa contabilidade --codigo 77 --desde 202401 --filiais-separadas sim", s), 1) << s;
  EXPECT_NE(s.find("Empresa inexistente: 77."), std::string::npos) << s;
  EXPECT_EQ(Escrita("empresa contabilidade --codigo 10 --desde 202401 --filiais-separadas sim", s), 1) << s;
  EXPECT_NE(s.find("Empresa 10 é filial da empresa 7: a contabilidade das filiais se define na matriz (use --codigo 7)."),
            std::string::npos)
      << s;
  EXPECT_EQ(Escrita("empresa contabilidade --codigo 7 --desde 2024-01 --filiais-separadas sim", s), 2) << s;
  EXPECT_EQ(static_cast<int>(c.ValorSQL("select count(*) from OKA_BASE_TEMPPARPLA").AsInt64Def()), 2);
}

// A month closed after its assessment: run from the command line nobody confirms a rectifying
// assessment ("Não"): the month is told as locked and not assessed, exit 1, the assessment and its
// postings as they were.
TEST_F(ApurarPisCofinsBancoNovo, AClosedMonthIsNotAssessedAgainUnattended) {
  std::string s;
  Parametros(7);
  const std::string wPeriodo = " --inicio 2024-03-01 --fim 2024-03-31";
  ASSERT_EQ(Escrita("apurar pis-cofins --empresa 7" + wPeriodo, s), 0) << s;
  const auto wLancamentos = Conta("QNAB_EMPRESAS_TLAN");
  // The month closed on the lock screen.
  GravaConfiguracao("insert into TBLOQUEIO_LANCAMENTO (BDCODIGO, BDCODEMP, BDSISTEMA, BDPROCESSO, BDDATAINI,"
                    " BDDATAFIM) values (1, 7, 3, null, '2024-03-01', '2024-03-31')");
  for (const char* wTipo : {"", " --retificadora"}) {
    SCOPED_TRACE(wTipo);
    EXPECT_EQ(Escrita(std::string("apurar pis-cofins --empresa 7") + wTipo + wPeriodo, s), 1) << s;
    EXPECT_NE(s.find("Empresa.: 7."), std::string::npos) << s;
    EXPECT_NE(s.find("Empresa 7, 03/2024: não apurada."), std::string::npos) << s;
    EXPECT_EQ(Conta("OKA_EMP_TBLOCOMGER", "BDRETIFICADORA = 0"), 1);
    EXPECT_EQ(Conta("OKA_EMP_TBLOCOMGER", "BDRETIFICADORA = 1"), 0);
    EXPECT_EQ(Conta("QNAB_EMPRESAS_TLAN"), wLancamentos);
  }
}

// The SCP fixture of company 7 (company 8, its own sale of 400.00, both with parameters and the
// posting configuration), as the test above builds it.
void ComSCP(teste::TBancoTeste& prBanco, const std::function<int(const std::string&, std::string&)>& prEscrita) {
  std::string s;
  for (const char* e : {"7", "8"})
    ASSERT_EQ(prEscrita(std::string("empresa sped-contribuicoes --natureza-pj 00 --atividade 2 --codigo ") + e +
                            " --desde 202401 --incidencia 1 --criterio 3",
                        s),
              0)
        << s;
  TConexaoBanco& c = prBanco.Conexao();
  c.ExecSQL("insert into TCONF_CONTAS_ONLINE (BDCHAVE, BDCODPLANOONLINE, BDFORMULA, BDCONTADEBPROV, BDCONTACREDPROV,"
            " BDCLASSIFBUSCA) values (901, 1, 'BLOCOM_PIS', 4301, 2301, '3.1')");
  c.ExecSQL("insert into TCONF_CONTAS_ONLINE (BDCHAVE, BDCODPLANOONLINE, BDFORMULA, BDCONTADEBPROV, BDCONTACREDPROV,"
            " BDCLASSIFBUSCA) values (902, 1, 'BLOCOM_COFINS', 4302, 2302, '3.1')");
  c.ExecSQL("insert into OKA_EMP_TMOVSAI (BDCODEMP, BDCHAVE, BDNUMDOCINI, BDDATAEMISSAO, BDDATASAIDA) values (8, 81, '81',"
            " '2024-03-12', '2024-03-12')");
  c.ExecSQL("insert into OKA_EMP_TMOVSAIITENS (BDCODEMP, BDCHAVE, BDORDEM, BDCODNAT, BDVLRCONTAB) values (8, 81, 1, " +
            std::to_string(TCenarioLivros::cNaturezaSaida) + ", 400)");
  c.ExecSQL("insert into OKA_EMP_TMOVPROSAI (BDCODEMP, BDCHAVE, BDORDEM, BDORDEMPRO, BDCODCSTPIS, BDCODCSTCOF, BDVLRITEM,"
            " BDBCPIS, BDALIQPIS, BDBCCOFINS, BDALIQCOFINS) values (8, 81, 1, 1, 1, 1, 400, 400, 1.65, 400, 7.60)");
}

// An SCP assessed inside its owner's run is checked for its locks as the owner is: with the SCP's
// March locked the month is refused (the SCP's lock message, exit 1) and neither the owner's nor
// the SCP's assessment and postings move; the owner alone, without the option, is assessed; with
// the lock gone the SCP is posted again.
TEST_F(ApurarPisCofinsComando, ALockedSCPMonthIsNotPostedIntoFromItsOwnersRun) {
  ComSCP(FBanco, [&](const std::string& a, std::string& o) { return Escrita(a, o); });
  std::string s;
  const std::string wPeriodo = " --inicio 2024-03-01 --fim 2024-03-31";
  ASSERT_EQ(Escrita("apurar pis-cofins --empresa 7 --scp" + wPeriodo, s), 0) << s;
  const int wLancamentos = Conta("QNAB_EMPRESAS_TLAN");
  const int wVinculos = Conta("TOL_OKA_EMP_TBLOCOMGER");
  ASSERT_EQ(Conta("QNAB_EMPRESAS_TLAN", "BDCODEMP = 8 and BDDCTO = 'BLOCO M'"), 2);
  FBanco.Conexao().ExecSQL("insert into TBLOQUEIO_LANCAMENTO (BDCODIGO, BDCODEMP, BDSISTEMA, BDPROCESSO, BDDATAINI,"
                           " BDDATAFIM) values (1, 8, 3, null, '2024-03-01', '2024-03-31')");
  for (const char* wTipo : {"", " --retificadora"}) {
    SCOPED_TRACE(wTipo);
    EXPECT_EQ(Escrita(std::string("apurar pis-cofins --empresa 7 --scp") + wTipo + wPeriodo, s), 1) << s;
    EXPECT_NE(s.find("Empresa.: 8 (SCP da empresa 7)."), std::string::npos) << s;
    EXPECT_NE(s.find("Empresa 7, 03/2024: não apurada."), std::string::npos) << s;
    EXPECT_EQ(s.find("PIS a recolher"), std::string::npos) << s;
    EXPECT_EQ(Conta("OKA_EMP_TBLOCOMGER", "BDRETIFICADORA = 1"), 0);
    EXPECT_EQ(Conta("OKA_EMP_TBLOCOMGER", "BDCODMATRIZ = 8 and BDRETIFICADORA = 0"), 1);
    EXPECT_EQ(Conta("QNAB_EMPRESAS_TLAN"), wLancamentos);
    EXPECT_EQ(Conta("TOL_OKA_EMP_TBLOCOMGER"), wVinculos);
  }
  // The owner on its own is free to be assessed.
  EXPECT_EQ(Escrita("apurar pis-cofins --empresa 7" + wPeriodo, s), 0) << s;
  EXPECT_EQ(Conta("QNAB_EMPRESAS_TLAN"), wLancamentos);
  FBanco.Conexao().ExecSQL("delete from TBLOQUEIO_LANCAMENTO");
  EXPECT_EQ(Escrita("apurar pis-cofins --empresa 7 --scp" + wPeriodo, s), 0) << s;
  EXPECT_EQ(Conta("QNAB_EMPRESAS_TLAN", "BDCODEMP = 8 and BDDCTO = 'BLOCO M'"), 2);
}

// A rectifying run with --scp that changes nothing removes the SCP's rectifying assessment as it
// removes the owner's: no rectifying header, values, links or postings of either are left, the
// regular ones stay; when only the SCP changed, the owner's goes and the SCP's stays.
TEST_F(ApurarPisCofinsBancoNovo, AnUnchangedRectifyingSCPAssessmentIsRemovedAsTheOwners) {
  ComSCP();
  std::string s;
  const std::string wPeriodo = " --inicio 2024-03-01 --fim 2024-03-31";
  ASSERT_EQ(Escrita("apurar pis-cofins --empresa 7 --scp" + wPeriodo, s), 0) << s;
  const int wLancamentos = Conta("QNAB_EMPRESAS_TLAN");
  EXPECT_EQ(Escrita("apurar pis-cofins --empresa 7 --scp --retificadora" + wPeriodo, s), 0) << s;
  EXPECT_NE(s.find("Empresa: 8 - Apuração retificadora sem alterações em relação à apuração original: excluída."),
            std::string::npos)
      << s;
  EXPECT_NE(s.find("Empresa 8 (SCP da empresa 7), 03/2024: retificadora sem alteração, excluída."), std::string::npos)
      << s;
  for (const char* t : {"OKA_EMP_TBLOCOMGER", "OKA_EMP_TBLOCOMGERREG", "OKA_EMP_TBLOCOM210_M610", "OKA_INCON_BLOCOM",
                        "TOL_OKA_EMP_TBLOCOMGER"})
    EXPECT_EQ(Conta(t, "BDRETIFICADORA = 1"), 0) << t;
  EXPECT_EQ(Conta("OKA_EMP_TBLOCOMGER", "BDCODMATRIZ = 8 and BDRETIFICADORA = 0"), 1);
  EXPECT_EQ(Conta("QNAB_EMPRESAS_TLAN"), wLancamentos);

  // The SCP sells 100,00 more: its rectifying assessment stays and posts the difference, the owner's
  // goes.
  Importa(8, "scp-mais", {Venda(cCNPJSCP, 82, 10000)});
  EXPECT_EQ(Escrita("apurar pis-cofins --empresa 7 --scp --retificadora" + wPeriodo, s), 0) << s;
  EXPECT_NE(s.find("Empresa 8 (SCP da empresa 7), 03/2024 (retificadora): PIS a recolher 8,25"), std::string::npos)
      << s;
  EXPECT_EQ(Conta("OKA_EMP_TBLOCOMGER", "BDCODMATRIZ = 8 and BDRETIFICADORA = 1"), 1);
  EXPECT_EQ(Conta("OKA_EMP_TBLOCOMGER", "BDCODMATRIZ = 7 and BDRETIFICADORA = 1"), 0);
}

// The SCP (company 8) exported by itself: its file names its ostensive company 7 in 0000 (name,
// CNPJ, state and city, legal nature 05) and has its establishment 0140, as the layout requires,
// the same file as when exported with company 7; twice, the same bytes. It was written with an
// empty 0000 and no 0140.
TEST_F(ApurarPisCofinsBancoNovo, AnSCPExportedByItselfFilesUnderItsOstensiveCompanyAsWhenExportedWithIt) {
  ComSCP();
  std::string s;
  ASSERT_EQ(Escrita("empresa alterar --codigo 7 --nome 'Comercial Ostensiva Ltda' --cnpj 11.222.333/0001-81 --uf BA"
                    " --municipio 2927408",
                    s),
            0)
      << s;
  ASSERT_EQ(Escrita("apurar pis-cofins --empresa 7 --scp --inicio 2024-03-01 --fim 2024-03-31", s), 0) << s;
  auto Exporta = [&](const std::string& prEmpresas, const std::string& prPasta) {
    const fs::path wPasta = FPasta / prPasta;
    fs::create_directories(wPasta);
    EXPECT_EQ(Escrita("exportar efd-contribuicoes --empresa " + prEmpresas + " --inicio 2024-03-01 --fim 2024-03-31"
                      " --pasta " + teste::EmAspasShell(wPasta.string()),
                      s),
              0)
        << s;
    return Arquivo(wPasta, 8);
  };
  const std::string wSozinha = Exporta("8", "sozinha");
  EXPECT_EQ(teste::ProblemasEstruturaEfdContribuicoes(wSozinha), std::vector<std::string>{});
  EXPECT_EQ(teste::ProblemasConteudoEfdContribuicoes(wSozinha), std::vector<std::string>{}) << wSozinha;
  EXPECT_EQ(wSozinha.rfind("|0000|006|0|||01032024|31032024|Comercial Ostensiva Ltda|11222333000181|BA|2927408||05|",
                           0),
            0u)
      << wSozinha.substr(0, 300);
  EXPECT_NE(wSozinha.find("\r\n|0140|8|Comercial Ostensiva Ltda|11222333000181|BA|"), std::string::npos)
      << wSozinha.substr(0, 300);
  EXPECT_NE(wSozinha.find("|M200|6,60|0,00|0,00|6,60|0,00|0,00|6,60|0,00|0,00|0,00|0,00|6,60|"), std::string::npos);
  // The SCP's sale, kept under its own code, under the establishment its 0140 declares: the C170
  // the contribution of M210 comes from (it was left out, and the C010 named the SCP's own CNPJ).
  const auto c = teste::piscofins::Registros(wSozinha, {"|C010|", "|C100|", "|C170|"});
  ASSERT_EQ(c.size(), 3u) << teste::piscofins::Junta(c);
  EXPECT_EQ(c[0], "|C010|11222333000181|2|");
  EXPECT_EQ(c[1].rfind("|C100|1|0|", 0), 0u) << c[1];
  EXPECT_NE(c[2].find("|01|400,00|1,6500|"), std::string::npos) << c[2];
  EXPECT_EQ(Exporta("8", "de-novo"), wSozinha);
  EXPECT_EQ(Exporta("7,8", "com-a-ostensiva"), wSozinha);
}

TEST_F(ApurarPisCofinsBancoNovo, BadCommandLines) {
  std::string s;
  EXPECT_EQ(Escrita("apurar pis-cofins --empresa 7 --inicio 2024-03-31 --fim 2024-03-01", s), 2) << s;
  EXPECT_NE(s.find("Período inválido"), std::string::npos) << s;
  EXPECT_EQ(Escrita("apurar pis-cofins --empresa 7 --inicio 2024-13-01 --fim 2024-03-01", s), 2) << s;
  EXPECT_EQ(Escrita("apurar pis-cofins --inicio 2024-03-01 --fim 2024-03-31", s), 2) << s;
  EXPECT_EQ(Conta("OKA_EMP_TBLOCOMGER"), 0);
}

}  // namespace ApurarPisCofinsComandoTest_
}  // namespace escrita
