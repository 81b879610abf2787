// "escrita relatorio fiscal-contabil", "totalizador-cfop", "impostos" and "dcip" over a month that
// came by the roads a user takes: NF-e purchases and sales (several lines, freight, a discount)
// read by "escrita importar nfe" and posted on line as they were imported, the block M of the month
// by "escrita apurar pis-cofins" with its postings. The fiscal-against-accounting files list no
// difference and their account totals equal the month's postings; a posting changed by hand lists
// its document with both values; the CFOP totals equal the stored lines per CFOP; the taxes file
// holds the assessment's postings; the DCIP file the credits the host's screen gave; a second run
// writes the same files; another company is never listed; bad command lines exit 2.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "app/ArquivoRelatorioTeste.h"
#include "app/ComandoTeste.h"
#include "app/PisCofinsComandoTeste.h"
#include "platform/rtl/Currency.h"
#include "platform/rtl/Encoding.h"
#include "support/NFeTeste.h"

namespace escrita {
namespace RelatorioConferenciasComandoTest_ {

namespace fs = std::filesystem;
using namespace teste::nfe;
using namespace teste::piscofins;

using teste::LeCsv;
using teste::TArquivoCsv;

Currency Moeda(const std::string& prTexto) { return prTexto.empty() ? Currency() : Currency::Parse(prTexto); }

class RelatorioConferencias : public TPisCofinsComando {
protected:
  const std::string cPeriodo = " --inicio 2024-03-01 --fim 2024-03-31";
  // The natures the NF-e of the month take.
  const std::vector<int> cNaturezas{1102000, 1101000, 6102000, 6101000};

  // Plan 1 of company prEmp posts, as the office configures it, the value and the ICMS of each
  // nature by its payment condition (the other taxes by the assessments), and the PIS and COFINS to
  // be paid of block M.
  void PlanoOnline(int prEmp) {
    const std::string e = std::to_string(prEmp);
    TConexaoBanco& c = FBanco.Conexao();
    c.ExecSQL("update TEMPRESAS_REF set BDCODPLAPADRAO = 3, BDCODHIST = 4 where BDCODEMP = " + e);
    c.ExecSQL("update or insert into OKA_EMP_TPARLANCAMENTOS (BDCODEMP, BDREFERENCIA, BDCODPLANOONLINE, BDLANPROENT, "
              "BDLANPROSAI) values (" + e + ", 202401, 1, 'TRUE', 'TRUE') matching (BDCODEMP, BDREFERENCIA)");
    c.ExecSQL("update or insert into TPLANO_CONF_ONLINE (BDCODPLANOONLINE, BDTIPOINTICMS, BDTIPOINTIPI, BDTIPOINTPIS, "
              "BDTIPOINTCOFINS) values (1, 0, 1, 1, 1) matching (BDCODPLANOONLINE)");
    int k = 100;
    for (int n : cNaturezas) {
      const bool wEntrada = n < 5000000;
      for (const char* l : {"V", "P", "O"}) {
        // The ICMS of the nature with the document (recoverable on a purchase, an expense on a sale).
        c.ExecSQL("update or insert into TCONF_CONTAS_ONLINE (BDCHAVE, BDCODPLANOONLINE, BDFORMULA, BDCONTADEBPROV, "
                  "BDCONTACREDPROV, BDCLASSIFBUSCA) values (" + std::to_string(500 + k) + ", 1, 'NAT" + l + "ICMS(" +
                  std::to_string(n) + ")', " + (wEntrada ? "1150, 2101" : "3150, 2150") +
                  ", '03.001.000000002.A00000112') matching (BDCHAVE)");
        c.ExecSQL("update or insert into TCONF_CONTAS_ONLINE (BDCHAVE, BDCODPLANOONLINE, BDFORMULA, BDCONTADEBPROV, "
                  "BDCONTACREDPROV, BDCLASSIFBUSCA) values (" + std::to_string(++k) + ", 1, 'NAT" + l + "LAN(" +
                  std::to_string(n) + ")', " + (wEntrada ? "1101, 2101" : "1120, 3101") +
                  ", '03.001.000000002.A00000111') matching (BDCHAVE)");
      }
      c.ExecSQL("update or insert into OKA_BASE_TNATOP (BDCODNAT, BDCONTABILIZA) values (" + std::to_string(n) +
                ", 'TRUE') matching (BDCODNAT)");
    }
    c.ExecSQL("update or insert into TCONF_CONTAS_ONLINE (BDCHAVE, BDCODPLANOONLINE, BDFORMULA, BDCONTADEBPROV,"
              " BDCONTACREDPROV, BDCLASSIFBUSCA) values (901, 1, 'BLOCOM_PIS', 4301, 2301, '3.1') matching (BDCHAVE)");
    c.ExecSQL("update or insert into TCONF_CONTAS_ONLINE (BDCHAVE, BDCODPLANOONLINE, BDFORMULA, BDCONTADEBPROV,"
              " BDCONTACREDPROV, BDCLASSIFBUSCA) values (902, 1, 'BLOCOM_COFINS', 4302, 2302, '3.1') matching (BDCHAVE)");
  }
  // The month of company prEmp: a purchase of two lines (freight, a discount) and two sales.
  void Mes(const TGrupo& g) {
    const fs::path p = FPasta / ("mes" + std::to_string(g.Matriz));
    TNota c;
    c.Numero = 201;
    c.Dest = g.CNPJMatriz;
    c.Linhas = {{"5102", 100000, 5000, 0, 0, 2000, 0, 0, false, "01"}, {"5101", 20000, 0, 0, 0, 0, 0, 0, false, "01"}};
    Grava(p / "nfe-201.xml", TextoNota(c));
    TNota a = VendaDeSalvador(g.CNPJMatriz, 101);
    a.Linhas = {{"5102", 100000, 5000, 0, 0, 2000, 0, 0, false, "01"}, {"5102", 30000, 0, 0, 0, 0, 0, 0, false, "01"}};
    Grava(p / "nfe-101.xml", TextoNota(a));
    TNota b = VendaDeSalvador(g.CNPJMatriz, 102);
    b.AVista = true;
    b.Linhas = {{"5101", 50000, 0, 0, 0, 0, 0, 0, false, "01"}};
    Grava(p / "nfe-102.xml", TextoNota(b));
    Importa(g.Matriz, "nfe", p);
  }
  std::map<std::string, TArquivoCsv> Relatorio(const std::string& prComando, const std::string& prPrefixo,
                                        const std::string& prEmpresas, const std::string& prNome,
                                        const std::string& prMais = "") {
    const fs::path p = FPasta / prNome;
    fs::create_directories(p);
    std::string s;
    EXPECT_EQ(Escrita("relatorio " + prComando + " --empresa " + prEmpresas + cPeriodo + " --pasta " +
                          teste::EmAspasShell(p.string()) + prMais,
                      s),
              0)
        << s;
    std::map<std::string, TArquivoCsv> w;
    for (const auto& f : fs::directory_iterator(p)) {
      const std::string n = f.path().filename().string();
      if (n.rfind(prPrefixo + "_", 0) == 0) w[n.substr(prPrefixo.size() + 1, n.size() - prPrefixo.size() - 5)] = LeCsv(f.path());
    }
    ConfereLivros();
    return w;
  }
};

TEST_F(RelatorioConferencias, FiscalAgainstAccountingCFOPTotalsTaxesAndDCIPFromTheMonthsDocuments) {
  TabelasDoBlocoM();
  FBanco.Conexao().ExecSQL("insert into OKA_BASE_TNATBCPISCOFINS (BDCODNATBC, BDREGEXP) values (2, '02')");
  CorrelacaoCST({{50, 1}});
  for (const TGrupo& g : cGrupos) {
    ASSERT_NO_FATAL_FAILURE(Estabelecimentos(g));
    PlanoOnline(g.Matriz);
    ASSERT_NO_FATAL_FAILURE(Mes(g));
  }
  ASSERT_GT(std::stoi(Linhas("select count(*) from QNAB_EMPRESAS_TLAN where BDCODEMP = 1").front()), 0);
  Apura(1, "2024-03-01", "2024-03-31");

  // Fiscal against accounting: no difference; the account totals are the month's postings of the
  // documents.
  auto r = Relatorio("fiscal-contabil", "fiscal_contabil", "1", "fc1");
  ASSERT_EQ(r.size(), 9u);
  EXPECT_EQ(r["empresas"].Bytes, std::string("BDCODEMP\r\n1\r\n"));
  EXPECT_FALSE(r["entradas"].Linhas.empty()) << r["entradas"].Bytes;
  EXPECT_FALSE(r["saidas"].Linhas.empty()) << r["saidas"].Bytes;
  // Each line beside its two postings (its value and its ICMS), one row each with the line's fiscal
  // value (value and ICMS), which the two postings add up to.
  for (const char* m : {"entradas", "saidas"}) {
    std::map<std::string, std::vector<std::string>> wPorLinha;
    std::map<std::string, Currency> wContabil;
    for (const auto& l : r[m].Linhas) {
      const std::string k = l.at("BDCHAVE") + "/" + l.at("BDORDEM");
      wPorLinha[k].push_back(l.at("BDVLRFISCAL"));
      wContabil[k] = wContabil[k] + Moeda(l.at("BDVLRCONTABIL"));
    }
    for (const auto& [k, f] : wPorLinha) {
      ASSERT_EQ(f.size(), 2u) << m << " " << k << r[m].Bytes;
      EXPECT_EQ(f[0], f[1]) << m << " " << k;
      EXPECT_EQ(Moeda(f[0]), wContabil[k]) << m << " " << k << r[m].Bytes;
    }
  }
  auto d = Relatorio("fiscal-contabil", "fiscal_contabil", "1", "fc2", " --somente-diferencas sim");
  EXPECT_TRUE(d["entradas"].Linhas.empty()) << d["entradas"].Bytes;
  EXPECT_TRUE(d["saidas"].Linhas.empty()) << d["saidas"].Bytes;
  {
    std::map<std::string, std::string> wArquivo;
    for (const auto& l : r["totais_contas"].Linhas)
      wArquivo[l.at("BDDEBITO")] = Moeda(l.at("BDVALORDEB")).ToString(',') + "|" + Moeda(l.at("BDVALORCRE")).ToString(',');
    std::map<std::string, std::string> wGuardado;
    for (const std::string& l : Linhas(
             "select C, cast(sum(D) as numeric(18,2)), cast(sum(K) as numeric(18,2)) from (select l.BDDEBITO C, l.BDVALOR D, "
             "0 K from QNAB_EMPRESAS_TLAN l where l.BDCODEMP = 1 and l.BDDEBITO is not null and exists (select 1 from "
             "TOL_OKA_EMP_TMOVENT v where v.BDCODEMP = 1 and v.BDCHAVE = l.BDCHAVE union all select 1 from "
             "TOL_OKA_EMP_TMOVSAI v where v.BDCODEMP = 1 and v.BDCHAVE = l.BDCHAVE) union all select l.BDCREDITO, 0, "
             "l.BDVALOR from QNAB_EMPRESAS_TLAN l where l.BDCODEMP = 1 and l.BDCREDITO is not null and exists (select 1 "
             "from TOL_OKA_EMP_TMOVENT v where v.BDCODEMP = 1 and v.BDCHAVE = l.BDCHAVE union all select 1 from "
             "TOL_OKA_EMP_TMOVSAI v where v.BDCODEMP = 1 and v.BDCHAVE = l.BDCHAVE)) group by C")) {
      const auto a = l.find('|'), b = l.rfind('|');
      wGuardado[l.substr(0, a)] = Moeda(l.substr(a + 1, b - a - 1)).ToString(',') + "|" + Moeda(l.substr(b + 1)).ToString(',');
    }
    EXPECT_EQ(wArquivo, wGuardado) << r["totais_contas"].Bytes;
  }
  // A second run: the same files, byte for byte.
  auto r2 = Relatorio("fiscal-contabil", "fiscal_contabil", "1", "fc3");
  for (const auto& [n, a] : r) EXPECT_EQ(r2[n].Bytes, a.Bytes) << n;
  // Another company's rows in none.
  for (const auto& [n, a] : r)
    for (const auto& l : a.Linhas) EXPECT_EQ(l.at("BDCODEMP"), "1") << n;
  // One posting of sale 102 changed by hand: that document listed with both values.
  const std::string wChave = Linhas("select first 1 v.BDCHAVE from TOL_OKA_EMP_TMOVSAI v join OKA_EMP_TMOVSAI s on "
                                    "(s.BDCODEMP = v.BDCODEMP and s.BDCHAVE = v.BDCHAVESAI) where s.BDCODEMP = 1 and "
                                    "s.BDNUMDOCINI = '102' and v.BDFORMULA like 'NAT%LAN(%'").front();
  FBanco.Conexao().ExecSQL("update QNAB_EMPRESAS_TLAN set BDVALOR = 123.45 where BDCODEMP = 1 and BDCHAVE = " + wChave);
  auto x = Relatorio("fiscal-contabil", "fiscal_contabil", "1", "fc4", " --somente-diferencas sim --lancamento " + wChave);
  // Its two rows: the changed posting and its ICMS, each beside the line's fiscal value.
  {
    std::vector<std::string> w;
    for (const auto& l : x["saidas"].Linhas)
      w.push_back(l.at("BDNUMDOCINI") + "|" + l.at("BDVLRFISCAL") + "|" + l.at("BDVLRCONTABIL"));
    std::sort(w.begin(), w.end());
    EXPECT_EQ(w, (std::vector<std::string>{"102|590|123,45", "102|590|90"})) << x["saidas"].Bytes;
  }
  EXPECT_TRUE(x["entradas"].Linhas.empty()) << x["entradas"].Bytes;
  ASSERT_EQ(x["lancamento"].Linhas.size(), 1u) << x["lancamento"].Bytes;
  EXPECT_EQ(x["lancamento"].Linhas[0].at("BDMOVIMENTO"), "SAI");

  // The CFOP totals: per CFOP the stored lines' accounting values.
  auto t = Relatorio("totalizador-cfop", "totalizador_cfop", "1", "cfop1");
  ASSERT_EQ(t.size(), 5u);
  for (const char* m : {"entradas", "saidas"}) {
    std::map<std::string, Currency> wArquivo;
    for (const auto& l : t[m].Linhas) wArquivo[l.at("BDCODNAT")] = wArquivo[l.at("BDCODNAT")] + Moeda(l.at("BDVLRCONTAB"));
    std::map<std::string, Currency> wGuardado;
    const std::string wLado = std::string(m) == "entradas" ? "ENT" : "SAI";
    for (const std::string& l : Linhas("select i.BDCODNAT, cast(sum(i.BDVLRCONTAB) as numeric(18,2)) from OKA_EMP_TMOV" +
                                       wLado + "ITENS i where i.BDCODEMP = 1 group by i.BDCODNAT"))
      wGuardado[l.substr(0, l.find('|'))] = Moeda(l.substr(l.find('|') + 1));
    EXPECT_EQ(wArquivo, wGuardado) << m << t[m].Bytes;
  }
  auto t2 = Relatorio("totalizador-cfop", "totalizador_cfop", "1", "cfop2");
  for (const auto& [n, a] : t) EXPECT_EQ(t2[n].Bytes, a.Bytes) << n;

  // The taxes: the postings of block M of the month.
  auto i = Relatorio("impostos", "impostos", "1", "imp1");
  ASSERT_EQ(i.size(), 3u);
  Currency wApurado;
  for (const auto& l : i["apuracoes"].Linhas) {
    EXPECT_EQ(l.at("BDCODEMP"), "1");
    EXPECT_EQ(l.at("BDREFERENCIA"), "03/2024");
    if (l.at("IMPOSTO") == "Pis/Cofins") wApurado = wApurado + Moeda(l.at("VALOR"));
  }
  EXPECT_EQ(wApurado, Moeda(Linhas("select cast(coalesce(sum(l.BDVALOR), 0) as numeric(18,2)) from QNAB_EMPRESAS_TLAN l "
                                   "join TOL_OKA_EMP_TBLOCOMGER v on (v.BDCODEMP = l.BDCODEMP and v.BDCHAVE = l.BDCHAVE) "
                                   "where v.BDCODEMP = 1 and v.BDREFERENCIA = 202403").front()))
      << i["apuracoes"].Bytes;
  EXPECT_GT(wApurado, Currency()) << i["apuracoes"].Bytes;

  // The DCIP: the credit the host's screen gave on the purchase.
  FBanco.Conexao().ExecSQL("insert into OKA_EMP_TMOVENTDCIP (BDCODEMP, BDCHAVE, BDORDEM, BDCODTPCREDPRE, BDBASECRED, "
                           "BDALIQCRED, BDVALORCRED) select BDCODEMP, BDCHAVE, 1, 3, 2000, 12, 240 from OKA_EMP_TMOVENT "
                           "where BDCODEMP = 1");
  auto c = Relatorio("dcip", "dcip", "1,2", "dcip1");
  ASSERT_EQ(c.size(), 1u);
  ASSERT_EQ(c["entradas"].Linhas.size(), 1u) << c["entradas"].Bytes;
  EXPECT_EQ(Moeda(c["entradas"].Linhas[0].at("BDVALORCRED")), Moeda("240"));
  EXPECT_EQ(c["entradas"].Linhas[0].at("BDCODEMP"), "1");
  auto o = Relatorio("dcip", "dcip", "1", "dcip2", " --modelo ocorrencias");
  EXPECT_TRUE(o["ocorrencias"].Linhas.empty());

  // Bad command lines: exit 2, nothing written.
  std::string s;
  const fs::path q = FPasta / "recusas";
  fs::create_directories(q);
  for (const char* a : {"fiscal-contabil --empresa 1 --inicio 2024-03-31 --fim 2024-03-01",
                        "fiscal-contabil --empresa 1 --inicio 2024-03-01 --fim 2024-03-31 --movimentos notas",
                        "fiscal-contabil --empresa 1 --inicio 2024-03-01 --fim 2024-03-31 --somente-diferencas talvez",
                        "fiscal-contabil --inicio 2024-03-01 --fim 2024-03-31",
                        "totalizador-cfop --empresa 1 --inicio 2024-03-01 --fim 2024-03-31 --somar-filiais talvez",
                        "dcip --empresa 1 --inicio 2024-03-01 --fim 2024-03-31 --modelo resumo"})
    EXPECT_EQ(Escrita(std::string("relatorio ") + a + " --pasta " + teste::EmAspasShell(q.string()), s), 2) << a << s;
  EXPECT_TRUE(fs::is_empty(q));
  ConfereLivros();
}

}  // namespace RelatorioConferenciasComandoTest_
}  // namespace escrita
