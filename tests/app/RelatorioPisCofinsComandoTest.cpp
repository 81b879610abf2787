// "escrita relatorio pis-cofins" over a month that came by the roads a user takes: NF-e sales of
// several PIS/COFINS CST (with freight, insurance, a discount and IPI) and a purchase the company's
// correlation turns into credit CST 50, read by "escrita importar nfe"; services provided and taken,
// read by "escrita importar nfse"; a rent of register F100 read by "escrita importar
// demais-documentos". The report's totals by CST are held against block M of the same month
// ("escrita apurar pis-cofins", "escrita exportar efd-contribuicoes") and against the stored lines;
// each movement file's sums against the totals; a second run writes the same files; another company
// is never listed; ledger and orphan checks after each step.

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
#include "entries/headers/NaturezaOperacao.h"
#include "platform/rtl/Currency.h"
#include "platform/rtl/Encoding.h"
#include "support/NFeTeste.h"
#include "support/TelaConferenciaPisCofins.h"

namespace escrita {
namespace RelatorioPisCofinsComandoTest_ {

namespace fs = std::filesystem;
using namespace teste::nfe;
using namespace teste::piscofins;

using teste::LeCsv;
using teste::TArquivoCsv;

Currency Moeda(const std::string& prTexto) { return prTexto.empty() ? Currency() : Currency::Parse(prTexto); }

// A field of the registers prRegistro of a file, summed over the registers whose field prCampoFiltro
// is prFiltro.
Currency SomaRegistros(const std::string& prArquivo, const std::string& prRegistro, int prCampo, int prCampoFiltro,
                       const std::string& prFiltro) {
  Currency w;
  for (const std::string& l : Registros(prArquivo, {prRegistro})) {
    std::vector<std::string> c{""};
    for (char ch : l) {
      if (ch == '|')
        c.emplace_back();
      else
        c.back() += ch;
    }
    if (static_cast<int>(c.size()) > prCampo && c[prCampoFiltro] == prFiltro) w = w + Moeda(c[prCampo]);
  }
  return w;
}

// A rent paid to the participant, of the standard entry layout of other documents: acquisition,
// date, number, value, PIS and COFINS of CST 50 at 1.65 and 7.60 on the value, credit of nature 05
// (rents of buildings).
std::string Aluguel(const std::string& prNumero, const std::string& prValor, const std::string& prCSTCofins = "50",
                    const std::string& prPIS = "", const std::string& prCOFINS = "") {
  std::map<int, std::string> v{{2, "0"},      {3, "12.345.678/0001-95"}, {5, "20240310"}, {6, prNumero}, {7, "V"},
                               {8, prValor},  {11, "50"},                {12, prValor},  {13, "1.65"},  {14, prPIS}, {15, prCSTCofins},
                               {16, prValor}, {17, "7.60"},              {18, prCOFINS}, {19, "5"},          {21, "Aluguel do galpão " + prNumero}};
  std::string w;
  for (int p = 1; p <= 82; ++p) {
    auto it = v.find(p);
    w += (p > 1 ? "," : "") + std::string("\"") + (it == v.end() ? std::string() : it->second) + "\"";
  }
  return w;
}

// The rows of note prNumero in an outgoing dataset: CST, accounting value, PIS base and PIS.
std::vector<std::string> LinhasNota(TDAOFactory* prDados, const std::string& prNumero) {
  std::vector<std::string> w;
  for (prDados->First(); !prDados->Eof(); prDados->Next())
    if (prDados->FN("BDNUMDOCINI").AsString() == prNumero)
      w.push_back(prDados->FN("BDCSTPIS").AsString() + "|" + prDados->FN("BDVLRCONTAB").AsString() + "|" +
                  prDados->FN("BDBCPIS").AsString() + "|" + prDados->FN("BDVLRPIS").AsString());
  return w;
}

class RelatorioPisCofins : public TPisCofinsComando {
protected:
  // The natures of revenue of the month's products without contribution (M410/M810 require one), as
  // the office's registry has them (a new database comes without them), given by command: product
  // code and the registry's row (key, nature, CST).
  void NaturezasDaReceita(const std::vector<std::pair<std::string, std::string>>& prProdutos) {
    std::string s;
    for (const auto& [wProduto, wLinha] : prProdutos) {
      FBanco.Conexao().ExecSQL("update or insert into OKA_BASE_TTAB_NATREC (BDCODNATREC, BDNATREC, BDCST) values " +
                               wLinha + " matching (BDCODNATREC)");
      const std::string wNatureza = wLinha.substr(wLinha.find(", ") + 2, 3);
      ASSERT_EQ(Escrita("produtos alterar --empresa 1 --codigo " + wProduto + " --natureza-receita " + wNatureza, s), 0)
          << s;
    }
  }
  const std::string cPeriodo = " --inicio 2024-03-01 --fim 2024-03-31";

  // The month of company prEmp: with prNotas its NF-e (two sales, a purchase) and a rent; always its
  // services (two provided, one taken).
  void Mes(const TGrupo& g, bool prNotas) {
    const std::string e = std::to_string(g.Matriz);
    const fs::path p = FPasta / ("mes" + e);
    if (prNotas) {
      TNota a = VendaDeSalvador(g.CNPJMatriz, 101);
      a.Linhas = {{"5102", 100000, 5000, 1000, 0, 2000, 10000, 0, false, "01"},
                  {"5102", 30000, 0, 0, 0, 0, 0, 0, false, "06"},
                  {"5405", 15000, 0, 0, 0, 0, 0, 0, true, "04"}};
      Grava(p / "nfe" / "nfe-101.xml", TextoNota(a));
      TNota b = VendaDeSalvador(g.CNPJMatriz, 102);
      b.Linhas = {{"5101", 50000, 0, 0, 0, 0, 0, 0, false, "01"}};
      Grava(p / "nfe" / "nfe-102.xml", TextoNota(b));
      TNota d = VendaDeSalvador(g.CNPJMatriz, 103);
      d.Linhas = {{"5101", 20000, 0, 0, 0, 0, 2000, 0, false, "01"}, {"5102", 20000, 0, 0, 0, 0, 2000, 0, false, "01"}};
      Grava(p / "nfe" / "nfe-103.xml", TextoNota(d));
      TNota c;
      c.Numero = 201;
      c.Dest = g.CNPJMatriz;
      c.Linhas = {{"5102", 200000, 10000, 0, 0, 0, 20000, 0, false, "01"}};
      Grava(p / "nfe" / "nfe-201.xml", TextoNota(c));
      Importa(g.Matriz, "nfe", p / "nfe");
    }
    Grava(p / "nfse" / "nfse-411.xml", TextoNotaServico({411, g.CNPJMatriz, "2024-03-08", 200000}));
    Grava(p / "nfse" / "nfse-412.xml", TextoNotaServico({412, g.CNPJMatriz, "2024-03-12", 100000}));
    TNotaServico t{511, cPrestador, "2024-03-15", 50000};
    t.Tomador = g.CNPJMatriz;
    t.NomeTomador = "Matriz";
    t.MunTomador = "2927408";
    t.UFTomador = "BA";
    Grava(p / "nfse" / "nfse-511.xml", TextoNotaServico(t));
    Importa(g.Matriz, "nfse", p / "nfse");
    if (prNotas) {
      std::string s;
      ASSERT_EQ(Escrita("empresa nfse --codigo " + e +
                            " --participante 12345678000195 --nome-participante Locador --especie NFSE --serie A "
                            "--leiaute 10 --desde 202001",
                        s),
                0)
          << s;
      const std::string a = GravaLinhas("demais" + e + ".txt", {Aluguel("301", "1000.00")});
      EXPECT_EQ(Escrita("importar demais-documentos --empresa " + e + cPeriodo + " " + teste::EmAspasShell(a), s), 0)
          << s;
      ConfereLivros();
    }
  }
  // Runs the report of prEmpresas into folder prNome and answers its files by dataset.
  std::map<std::string, TArquivoCsv> Relatorio(const std::string& prEmpresas, const std::string& prNome,
                                               const std::string& prMais = "") {
    const fs::path p = FPasta / prNome;
    fs::create_directories(p);
    std::string s;
    EXPECT_EQ(Escrita("relatorio pis-cofins --empresa " + prEmpresas + cPeriodo + " --pasta " +
                          teste::EmAspasShell(p.string()) + prMais,
                      s),
              0)
        << s;
    EXPECT_NE(s.find("Relatório de PIS/COFINS 01/03/2024 a 31/03/2024: 20 arquivo(s), "), std::string::npos) << s;
    std::map<std::string, TArquivoCsv> w;
    for (const auto& f : fs::directory_iterator(p)) {
      const std::string n = f.path().filename().string();
      if (n.rfind("pis_cofins_", 0) == 0) w[n.substr(11, n.size() - 15)] = LeCsv(f.path());
    }
    ConfereLivros();
    return w;
  }
  static const std::map<std::string, std::string>* LinhaCST(const TArquivoCsv& a, const std::string& prEmp,
                                                             const std::string& prCST) {
    for (const auto& l : a.Linhas)
      if (l.at("BDCODEMP") == prEmp && l.at("BDCST") == prCST) return &l;
    return nullptr;
  }
  static Currency Soma(const TArquivoCsv& a, const std::string& prColuna, const std::string& prColCST,
                       const std::string& prCST) {
    Currency w;
    for (const auto& l : a.Linhas)
      if (l.at(prColCST) == prCST) w = w + Moeda(l.at(prColuna));
    return w;
  }
};

TEST_F(RelatorioPisCofins, TotalsByCSTEqualBlockMAndTheStoredLinesAndASecondRunWritesTheSameFiles) {
  TabelasDoBlocoM();
  FBanco.Conexao().ExecSQL("insert into OKA_BASE_TAB_BC_CRED (BDNAT_BC_CRED, BDDESCRICAO, BDNAT_BC_CRED_EXP) values (5, "
                           "'Aluguéis de prédios', 5)");
  // The rent's nature of the credit base in block M's table of natures (a real database holds it).
  FBanco.Conexao().ExecSQL("insert into OKA_BASE_TNATBCPISCOFINS (BDCODNATBC, BDREGEXP) values (5, '05')");
  CorrelacaoCST({{50, 1}});
  for (const TGrupo& g : cGrupos) ASSERT_NO_FATAL_FAILURE(Estabelecimentos(g));
  ASSERT_NO_FATAL_FAILURE(Mes(cGrupos[0], true));
  ASSERT_NO_FATAL_FAILURE(Mes(cGrupos[1], false));
  ASSERT_NO_FATAL_FAILURE(NaturezasDaReceita({{"P2", "(901, 104, '06')"}, {"P3", "(902, 201, '04')"}}));
  Apura(1, "2024-03-01", "2024-03-31");
  std::string s;
  const std::string wArquivo = Exporta(1, "2024-03-01", "2024-03-31", s);

  auto r = Relatorio("1", "rel1");
  ASSERT_EQ(r.size(), 20u);
  const TArquivoCsv& wTotais = r["totais_cst"];
  // The contribution of CST 01: the bases and values of M210 and M610.
  const auto* w01 = LinhaCST(wTotais, "1", "01");
  ASSERT_NE(w01, nullptr) << wTotais.Bytes;
  EXPECT_EQ(Moeda(w01->at("BDBCPIS")), SomaRegistros(wArquivo, "|M210|", 4, 2, "01")) << wTotais.Bytes;
  EXPECT_EQ(Moeda(w01->at("BDVLRPIS")), SomaRegistros(wArquivo, "|M210|", 11, 2, "01")) << wTotais.Bytes;
  EXPECT_EQ(Moeda(w01->at("BDBCCOFINS")), SomaRegistros(wArquivo, "|M610|", 4, 2, "01")) << wTotais.Bytes;
  EXPECT_EQ(Moeda(w01->at("BDVLRCOFINS")), SomaRegistros(wArquivo, "|M610|", 11, 2, "01")) << wTotais.Bytes;
  // The credits of CST 50: the bases of M105 and M505, of the purchase, the service taken and the
  // rent, whose F100 the file writes (a document without a document type is exported) and block M
  // credits under nature 05.
  const auto* w50 = LinhaCST(wTotais, "1", "50");
  ASSERT_NE(w50, nullptr) << wTotais.Bytes;
  const std::vector<std::string> wF100 = Registros(wArquivo, {"|F100|"});
  ASSERT_EQ(wF100.size(), 1u) << Junta(wF100);
  EXPECT_EQ(wF100[0].rfind("|F100|0|5||10032024|1000,00|50|1000,00|1,6500|", 0), 0u) << wF100[0];
  EXPECT_EQ(Moeda(w50->at("BDBCPIS")), SomaRegistros(wArquivo, "|M105|", 4, 3, "50"))
      << wTotais.Bytes << Junta(Registros(wArquivo, {"|M105|"}));
  EXPECT_EQ(Moeda(w50->at("BDBCCOFINS")), SomaRegistros(wArquivo, "|M505|", 4, 3, "50")) << wTotais.Bytes;
  EXPECT_EQ(SomaRegistros(wArquivo, "|M105|", 4, 2, "05"), Moeda("1000")) << Junta(Registros(wArquivo, {"|M105|"}));
  // The same totals from the stored lines: product lines, service items and the F100 document.
  auto wGuardado = [&](const std::string& prSQL) { return Moeda(Linhas(prSQL).front()); };
  EXPECT_EQ(Moeda(w01->at("BDVLRPIS")),
            wGuardado("select cast(coalesce((select sum(p.BDVLRPIS) from OKA_EMP_TMOVPROSAI p where p.BDCODEMP = 1 and "
                      "p.BDCODCSTPIS = 1), 0) + coalesce((select sum(a.BDVL_PIS) from OKA_EMP_TA170 a join "
                      "OKA_EMP_TMOVSER v on (v.BDCODEMP = a.BDCODEMP and v.BDCHAVE = a.BDCHAVE) where a.BDCODEMP = 1 and "
                      "v.BDTIPLAN = 0 and a.BDCODCSTPIS = 1), 0) as numeric(18,2)) from rdb$database"));
  EXPECT_EQ(Moeda(w50->at("BDVLRCOFINS")),
            wGuardado("select cast(coalesce((select sum(p.BDVLRCOFINS) from OKA_EMP_TMOVPROENT p where p.BDCODEMP = 1 "
                      "and p.BDCODCSTCOF = 50), 0) + coalesce((select sum(a.BDVL_COFINS) from OKA_EMP_TA170 a join "
                      "OKA_EMP_TMOVSER v on (v.BDCODEMP = a.BDCODEMP and v.BDCHAVE = a.BDCHAVE) where a.BDCODEMP = 1 and "
                      "v.BDTIPLAN = 1 and a.BDCODCSTCOF = 50), 0) + coalesce((select sum(d.BDVLR_COFINS) from "
                      "OKA_EMP_TMOVDEMAISDOC_F100 d where d.BDCODEMP = 1 and d.BDCODCSTCOF = 50), 0) as numeric(18,2)) "
                      "from rdb$database"));
  // Each movement file's rows add up to the totals.
  for (const char* c : {"01", "50"}) {
    SCOPED_TRACE(std::string("CST ") + c);
    Currency wPis, wBase;
    for (const char* m : {"entradas", "saidas", "servicos_emitidos", "servicos_recebidos", "demais_documentos_aquisicao",
                          "demais_documentos_receita"}) {
      wPis = wPis + Soma(r[m], "BDVLRPIS", "BDCSTPIS", c);
      wBase = wBase + Soma(r[m], "BDBCPIS", "BDCSTPIS", c);
    }
    const auto* t = LinhaCST(wTotais, "1", c);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(wPis, Moeda(t->at("BDVLRPIS")));
    EXPECT_EQ(wBase, Moeda(t->at("BDBCPIS")));
  }
  EXPECT_EQ(r["demais_documentos_aquisicao"].Linhas.size(), 1u) << r["demais_documentos_aquisicao"].Bytes;
  EXPECT_EQ(r["servicos_recebidos"].Linhas.size(), 1u) << r["servicos_recebidos"].Bytes;
  EXPECT_EQ(r["empresas"].Bytes, std::string("BDCODEMP\r\n1\r\n"));
  // Only the notes having an item whose value differs from its product lines (the IPI is in the
  // item's value, not in the product's): a note of two such items listed once, its amounts not
  // doubled.
  {
    teste::TTelaConferencia t({1});
    t.R->SetImpNotasDifVal(t.Caixa(true));
    t.R->Execute();
    EXPECT_EQ(LinhasNota(t.R->GetDAOMovSai(), "103"), (std::vector<std::string>{"01|200|200|3,3", "01|200|200|3,3"}));
    // A note whose items equal their product lines is out (it has no F500 row either).
    EXPECT_EQ(LinhasNota(t.R->GetDAOMovSai(), "102"), std::vector<std::string>{});
    EXPECT_EQ(t.Mestre(), std::vector<int>{1});
  }
  // Another company's movement is never listed.
  for (const auto& [n, a] : r)
    for (const auto& l : a.Linhas) EXPECT_EQ(l.at("BDCODEMP"), "1") << n;

  // A second run: the same files, byte for byte.
  auto r2 = Relatorio("1", "rel2");
  for (const auto& [n, a] : r) EXPECT_EQ(r2[n].Bytes, a.Bytes) << n;

  // The other company alone: its services only, under its own code; both together: each its rows.
  auto r3 = Relatorio("2", "rel3");
  EXPECT_EQ(r3["empresas"].Bytes, std::string("BDCODEMP\r\n2\r\n"));
  EXPECT_TRUE(r3["entradas"].Linhas.empty());
  EXPECT_EQ(r3["servicos_emitidos"].Linhas.size(), 2u) << r3["servicos_emitidos"].Bytes;
  // Services issued alone: the services taken out, with their columns.
  auto r5 = Relatorio("1", "rel5", " --movimentos servicos-emitidos");
  EXPECT_EQ(r5["servicos_emitidos"].Bytes, r["servicos_emitidos"].Bytes);
  for (const char* c : {"servicos_recebidos", "saidas", "entradas", "demais_documentos_aquisicao"}) {
    EXPECT_TRUE(r5[c].Linhas.empty()) << c;
    EXPECT_EQ(r5[c].Colunas, r[c].Colunas) << c;
  }
  auto r4 = Relatorio("1,2", "rel4");
  EXPECT_EQ(r4["empresas"].Bytes, std::string("BDCODEMP\r\n1\r\n2\r\n"));
  EXPECT_EQ(r4["totais_cst"].Linhas.size(), r["totais_cst"].Linhas.size() + r3["totais_cst"].Linhas.size());
}

// A line of the installment file: kind (S installment of a sale, PS its payment), the customer,
// sale prNumero of 05/03/2024, its value, due date and, for a payment, its value and day.
std::string Parcela(const std::string& prTipo, const std::string& prNumero, const std::string& prValor,
                    const std::string& prPago = "") {
  std::map<int, std::string> v{{1, "1"},          {2, prTipo},   {3, "98.765.432/0001-98"}, {4, "ISENTO"}, {5, prNumero}, {6, prNumero},
                               {7, "20240305"},   {8, "SP"},     {9, "1"},                  {10, "NFe"},
                               {11, "55"},        {12, "5102"},  {14, "1.1.2"},             {16, prValor},
                               {17, "20240405"},  {20, "DUP-" + prNumero}};
  if (!prPago.empty()) {
    v[18] = prPago;
    v[31] = "P";
  }
  std::string w;
  for (int p = 1; p <= 32; ++p) {
    auto it = v.find(p);
    w += (p > 1 ? "," : "") + (it == v.end() ? std::string() : it->second);
  }
  return w;
}

// A company of the cash regime: its sale on credit of 1,000.00 comes in by what was received in each
// month (500.00 in March, 500.00 in April), half of each base and value each time, accounted by the
// value received; a sale on sight in full; a rent whose PIS is of CST 50 and COFINS of CST 51 is
// totalled under each CST for its own tax; bad command lines and the models not offered refused.
TEST_F(RelatorioPisCofins, CashRegimeByPaymentsCSTOfEachTaxAndRefusals) {
  TabelasDoBlocoM();
  std::string s;
  ASSERT_EQ(Escrita("empresa criar --codigo 1 --nome Caixa --cnpj 11222333000181 --uf SP --municipio 3550308", s), 0) << s;
  ASSERT_EQ(Escrita("empresa sped-contribuicoes --natureza-pj 00 --atividade 2 --codigo 1 --desde 202401 --incidencia 1 "
                    "--criterio 1",
                    s),
            0)
      << s;
  TNota a;
  a.Numero = 301;
  a.Emit = cEmpresa;
  a.Dest = cFornecedor;
  a.Linhas = {{"5102", 100000, 0, 0, 0, 0, 0, 0, false, "01"}};
  Grava(FPasta / "nfe" / "nfe-301.xml", TextoNota(a));
  TNota b;
  b.Numero = 302;
  b.Emit = cEmpresa;
  b.Dest = cFornecedor;
  b.AVista = true;
  b.Linhas = {{"5102", 40000, 0, 0, 0, 0, 0, 0, false, "01"}};
  Grava(FPasta / "nfe" / "nfe-302.xml", TextoNota(b));
  // Three product lines of one item (the same CFOP and CST): 300.00 on sight.
  TNota c = b;
  c.Numero = 303;
  c.Linhas = {{"5102", 10000, 0, 0, 0, 0, 0, 0, false, "01"},
              {"5102", 10000, 0, 0, 0, 0, 0, 0, false, "01"},
              {"5102", 10000, 0, 0, 0, 0, 0, 0, false, "01"}};
  Grava(FPasta / "nfe" / "nfe-303.xml", TextoNota(c));
  Importa(1, "nfe", FPasta / "nfe");
  EXPECT_EQ(Linhas("select BDNUMDOCINI, BDCONDPGTO from OKA_EMP_TMOVSAI where BDCODEMP = 1 order by 1"),
            (std::vector<std::string>{"301|1", "302|0", "303|0"}));
  const std::string d = GravaLinhas("duplicatas.txt", {Parcela("S", "301", "1000.00"),
                                                       Parcela("PS", "301", "500.00", "20240320"),
                                                       Parcela("PS", "301", "500.00", "20240410")});
  EXPECT_EQ(Escrita("importar duplicatas --inicio 2024-03-01 --fim 2024-04-30 --empresa 1 " + teste::EmAspasShell(d), s),
            0)
      << s;
  // The installment came with the NF-e; its two payments are new.
  EXPECT_NE(s.find("documentos importados: 2; já gravados: 1; "), std::string::npos) << s;
  ConfereLivros();
  // No item of the sale generates installments yet: nothing to share the amount received over, so
  // the sale reports 0 (the report does not end on a division by zero).
  {
    teste::TTelaConferencia t({1});
    ASSERT_NO_THROW(t.R->Execute());
    EXPECT_EQ(LinhasNota(t.R->GetDAOMovSai(), "301"), std::vector<std::string>{"01|0|0|0"});
  }
  // The sale's nature generates installments, as the natures' screen saves it.
  {
    const std::vector<std::string> n = Linhas("select distinct i.BDCODNAT from OKA_EMP_TMOVSAIITENS i where i.BDCODEMP = 1");
    ASSERT_EQ(n.size(), 1u);
    auto* w = TNaturezaOperacaoMGR::CreateMGR(&FDono, true);
    w->SelectNaturezaOperacao(std::stoi(n.front()));
    if (w->IsEmpty()) {
      w->Append();
      w->SetCODNAT(std::stoi(n.front()));
    } else {
      w->Edit();
    }
    w->SetLANCPARCELAMENTO("TRUE");
    w->Post();
    w->CommitRetanning();
  }
  ASSERT_EQ(Escrita("empresa nfse --codigo 1 --participante 12345678000195 --nome-participante Locador --especie NFSE", s),
            0)
      << s;
  // PIS of CST 50, COFINS of CST 51.
  const std::string wAluguel = Aluguel("401", "2000.00", "51", "33.00", "152.00");
  const std::string f = GravaLinhas("demais.txt", {wAluguel});
  EXPECT_EQ(Escrita("importar demais-documentos --empresa 1" + cPeriodo + " " + teste::EmAspasShell(f), s), 0) << s;
  ConfereLivros();

  struct TMes {
    const char* Inicio;
    const char* Fim;
  };
  for (const TMes m : {TMes{"2024-03-01", "2024-03-31"}, TMes{"2024-04-01", "2024-04-30"}}) {
    SCOPED_TRACE(m.Inicio);
    const fs::path p = FPasta / (std::string("rel") + m.Inicio);
    fs::create_directories(p);
    ASSERT_EQ(Escrita(std::string("relatorio pis-cofins --empresa 1 --inicio ") + m.Inicio + " --fim " + m.Fim +
                          " --pasta " + teste::EmAspasShell(p.string()),
                      s),
              0)
        << s;
    const TArquivoCsv wSaidas = LeCsv(p / "pis_cofins_saidas.csv");
    std::vector<std::string> wLinhas;
    for (const auto& l : wSaidas.Linhas)
      wLinhas.push_back(l.at("BDNUMDOCINI") + "|" + l.at("BDCSTPIS") + "|" + l.at("BDVLRCONTAB") + "|" +
                        l.at("BDVLRITEM") + "|" + l.at("BDBCPIS") + "|" + l.at("BDVLRPIS") + "|" + l.at("BDBCCOFINS") +
                        "|" + l.at("BDVLRCOFINS"));
    const bool wMarco = std::string(m.Inicio) == "2024-03-01";
    // The term sale: half of its bases and values in each month, accounted by what was received.
    std::vector<std::string> wEsperado{"301|01|500|0|500|8,25|500|38"};
    if (wMarco) {
      wEsperado.push_back("302|01|400|400|400|6,6|400|30,4");
      wEsperado.push_back("303|01|300|300|300|4,95|300|22,8");
    }
    EXPECT_EQ(wLinhas, wEsperado) << wSaidas.Bytes;
    const TArquivoCsv wTotais = LeCsv(p / "pis_cofins_totais_cst.csv");
    const auto* t01 = LinhaCST(wTotais, "1", "01");
    ASSERT_NE(t01, nullptr) << wTotais.Bytes;
    EXPECT_EQ(Moeda(t01->at("BDVLRCONTAB")), Moeda(wMarco ? "1200" : "500")) << wTotais.Bytes;
    EXPECT_EQ(Moeda(t01->at("BDVLRPIS")), Moeda(wMarco ? "19,8" : "8,25")) << wTotais.Bytes;
    if (wMarco) {
      // The rent: its value and PIS under CST 50, its COFINS alone under CST 51.
      const auto* t50 = LinhaCST(wTotais, "1", "50");
      const auto* t51 = LinhaCST(wTotais, "1", "51");
      ASSERT_NE(t50, nullptr) << wTotais.Bytes;
      ASSERT_NE(t51, nullptr) << wTotais.Bytes;
      EXPECT_EQ(std::vector<std::string>({t50->at("BDVLRCONTAB"), t50->at("BDBCPIS"), t50->at("BDVLRPIS"),
                                          t50->at("BDBCCOFINS"), t50->at("BDVLRCOFINS")}),
                (std::vector<std::string>{"2000", "2000", "33", "0", "0"}));
      EXPECT_EQ(std::vector<std::string>({t51->at("BDVLRCONTAB"), t51->at("BDBCPIS"), t51->at("BDVLRPIS"),
                                          t51->at("BDBCCOFINS"), t51->at("BDVLRCOFINS")}),
                (std::vector<std::string>{"0", "0", "0", "2000", "152"}));
    }
  }
  // The spreadsheet of March: one row per product line; the three lines of one item show its value
  // on the first row alone, the term sale its share received on its row.
  {
    const fs::path p = FPasta / "planilha";
    fs::create_directories(p);
    ASSERT_EQ(Escrita("relatorio pis-cofins --empresa 1" + cPeriodo + " --modelo planilha --pasta " +
                          teste::EmAspasShell(p.string()),
                      s),
              0)
        << s;
    EXPECT_NE(s.find("Relatório de PIS/COFINS 01/03/2024 a 31/03/2024: 1 arquivo(s), "), std::string::npos) << s;
    const TArquivoCsv wPlanilha = LeCsv(p / "pis_cofins_planilha.csv");
    ASSERT_EQ(wPlanilha.Colunas.size(), 27u) << wPlanilha.Bytes;
    EXPECT_EQ(wPlanilha.Colunas.front(), "BDCODEMP");
    EXPECT_EQ(wPlanilha.Colunas.back(), "BDSEPARASCP");
    std::vector<std::string> wLinhas;
    for (const auto& l : wPlanilha.Linhas)
      if (l.at("BDMOV") == "Saída")
        wLinhas.push_back(l.at("BDNUMDOCINI") + "|" + l.at("BDVLRCONTAB") + "|" + l.at("BDVLRITEM") + "|" +
                          l.at("BDVLRPIS") + "|" + l.at("BDCGCTER"));
    std::sort(wLinhas.begin(), wLinhas.end());
    EXPECT_EQ(wLinhas, (std::vector<std::string>{"301|500|0|8,25|98.765.432/0001-98", "302|400|400|6,6|98.765.432/0001-98",
                                                 "303|0|100|1,65|98.765.432/0001-98", "303|0|100|1,65|98.765.432/0001-98",
                                                 "303|300|100|1,65|98.765.432/0001-98"}))
        << wPlanilha.Bytes;
  }
  // Bad command lines: exit 2, nothing written.
  for (const char* a : {" --movimentos notas", " --totais tudo", " --modelo resumo", " --filiais talvez"})
    EXPECT_EQ(Escrita("relatorio pis-cofins --empresa 1" + cPeriodo + a, s), 2) << a << s;
  // The cost-centre model over kinds it does not read (exits, real estate, services issued): refused,
  // nothing written.
  const fs::path q = FPasta / "modelos";
  fs::create_directories(q);
  EXPECT_EQ(Escrita("relatorio pis-cofins --empresa 1" + cPeriodo +
                        " --modelo centro-custo --movimentos saidas,imobiliarias,servicos-emitidos --pasta " +
                        teste::EmAspasShell(q.string()),
                    s),
            1)
      << s;
  EXPECT_NE(s.find("Nenhum tipo de movimento do modelo de centros de custo marcado"), std::string::npos) << s;
  EXPECT_TRUE(fs::is_empty(q));
  ConfereLivros();
}

// The cost-centre file: rents read by "escrita importar demais-documentos" and given another landlord
// by "escrita troca-global", which applies the company's automatic cost-centre plan to them again
// (40 % and 60 % of the plan's centres);
// each share's row carries its PIS and COFINS at the rates of the company's incidence (company 1
// non-cumulative, company 2 cumulative); a second run writes the same file; the other company's rows
// only under its own code.
TEST_F(RelatorioPisCofins, CostCentreFileOfTheSharesTheAutomaticPlanGaveTheRents) {
  TabelasDoBlocoM();
  std::string s;
  const char* const cCNPJ[] = {"11222333000181", "11444777000161"};
  for (int e = 1; e <= 2; ++e) {
    const std::string c = std::to_string(e);
    ASSERT_EQ(Escrita("empresa criar --codigo " + c + " --nome Empresa" + c + " --cnpj " + cCNPJ[e - 1] +
                          " --uf SP --municipio 3550308",
                      s),
              0)
        << s;
    ASSERT_EQ(Escrita("empresa sped-contribuicoes --natureza-pj 00 --atividade 2 --codigo " + c +
                          " --desde 202401 --incidencia " + (e == 1 ? "1 --criterio 2" : "2 --criterio 2"),
                      s),
              0)
        << s;
    ASSERT_EQ(Escrita("empresa nfse --codigo " + c + " --participante 12345678000195 --nome-participante Locador "
                      "--especie NFSE",
                      s),
              0)
        << s;
    // The company's automatic plan, as its screens store it: every acquisition of other documents
    // 40 % to centre 71 and 60 % to centre 72 of cost-centre plan 5.
    TConexaoBanco& b = FBanco.Conexao();
    if (e == 1) {
      for (const char* t : {"71, 'ADMINISTRATIVO', 1", "72, 'VENDAS', 1"})
        b.ExecSQL(std::string("insert into CENTROS_TPCC (BDCODCENTRO, BDCODTPCC, BDNOMCTA, BDTIPCTA) values (5, ") + t +
                  ")");
      b.ExecSQL("insert into OKA_BASE_TPLANOCCAUTOMATICO (BDCODPLANOCCAUTO, BDDESCRICAO, BDCODCENTRO) values (3, "
                "'Aluguéis', 5)");
      b.ExecSQL("insert into OKA_BASE_TPLANOFILTROSCCAUTO (BDCODPLANOCCAUTO, BDCHAVE, BDDEMAISDOCAQFIL) values (3, 1, "
                "'TRUE')");
      for (const char* a : {"1, 71, 40", "2, 72, 60"})
        b.ExecSQL(std::string("insert into OKA_BASE_TPLANOACOESCCAUTO (BDCODPLANOCCAUTO, BDCHAVE, BDORDEM, BDCODTPCC, "
                              "BDPERCENT, BDLANCACONFORMEMOV, BDCODCENTRO) values (3, 1, ") + a + ", 'TRUE', 5)");
    }
    b.ExecSQL("update or insert into TEMPRESAS_REF (BDCODEMP, BDREFEMP, BDCODCENTROS) values (" + c +
              ", 202401, 5) matching (BDCODEMP, BDREFEMP)");
    b.ExecSQL("update or insert into OKA_BASE_TEMPPARINTEG (BDCODEMP, BDREFEMP, BDCODPLANOCCAUTO) values (" + c +
              ", 202401, 3) matching (BDCODEMP, BDREFEMP)");
    const std::string f = GravaLinhas("aluguel" + c + ".txt", {Aluguel("50" + c, "1000.00", "50", "16.50", "76.00")});
    ASSERT_EQ(Escrita("importar demais-documentos --empresa " + c + cPeriodo + " " + teste::EmAspasShell(f), s), 0) << s;
    ConfereLivros();
    ASSERT_EQ(Escrita("empresa nfse --codigo " + c + " --participante 98765432000198 --nome-participante \"Novo "
                      "Locador\" --especie NFSE",
                      s),
              0)
        << s;
    const std::string wDe = Linhas("select BDCODTER from TTERCEIRO where BDCGCTER = '12.345.678/0001-95'").front();
    const std::string wPara = Linhas("select BDCODTER from TTERCEIRO where BDCGCTER = '98.765.432/0001-98'").front();
    ASSERT_EQ(Escrita("troca-global --empresa " + c + cPeriodo + " --tipo demais-documentos-aqui --participante " + wDe +
                          ":" + wPara,
                      s),
              0)
        << s;
    ConfereLivros();
  }
  ASSERT_EQ(Linhas("select BDCODEMP, count(*) from OKA_EMP_TMOVCCDEMDOCF100 group by 1 order by 1"),
            (std::vector<std::string>{"1|2", "2|2"}));
  std::string wAnterior;
  for (int wVez = 1; wVez <= 2; ++wVez) {
    SCOPED_TRACE(wVez);
    const fs::path p = FPasta / ("cc" + std::to_string(wVez));
    fs::create_directories(p);
    ASSERT_EQ(Escrita("relatorio pis-cofins --empresa 1,2" + cPeriodo + " --modelo centro-custo --pasta " +
                          teste::EmAspasShell(p.string()),
                      s),
              0)
        << s;
    EXPECT_NE(s.find("Relatório de PIS/COFINS 01/03/2024 a 31/03/2024: 1 arquivo(s), 4 linha(s)."), std::string::npos)
        << s;
    const TArquivoCsv a = LeCsv(p / "pis_cofins_centro_custo.csv");
    ASSERT_EQ(a.Colunas.size(), 22u) << a.Bytes;
    std::vector<std::string> w;
    for (const auto& l : a.Linhas)
      w.push_back(l.at("BDCODEMP") + "|" + l.at("BDNUMDOCINI") + "|" + l.at("BDMOVIMENTO") + "|" + l.at("BDVALORCC") +
                  "|" + l.at("BDVLRPIS") + "|" + l.at("BDVLRCOFINS") + "|" + l.at("BDDATAIMP"));
    std::sort(w.begin(), w.end());
    EXPECT_EQ(w, (std::vector<std::string>{"1|501|Demais documentos|400|6,6|30,4|10/03/2024",
                                           "1|501|Demais documentos|600|9,9|45,6|10/03/2024",
                                           "2|502|Demais documentos|400|2,6|12|10/03/2024",
                                           "2|502|Demais documentos|600|3,9|18|10/03/2024"}))
        << a.Bytes;
    if (wVez == 2) EXPECT_EQ(a.Bytes, wAnterior);
    wAnterior = a.Bytes;
  }
  ConfereLivros();
}

// A month of readings of a cash register read by "escrita importar sped" (profile B): two readings
// with item totals under a taxed rate total (PIS and COFINS of CST 01) and under substitution (CST
// 04), one also with a service under an ISS total (CST 01). The readings file lists each reading's
// rows by CST with the stored amounts; the totals of CST 01 are the M210 and M610 of the month's EFD
// Contribuições; the totals by partial totaliser give each
// reading's amount beside its items' sums; a second run writes the same files; the other company has
// no row. Company 2 (profile A): a reading whose coupon lists its items, listed by the coupon's items
// and in the totals by coupon, its CST 01 totals those of its block M.
TEST_F(RelatorioPisCofins, ReadingsByTheirItemTotalsEqualBlockM) {
  TabelasDoBlocoM();
  std::string s;
  ASSERT_EQ(teste::DuasEmpresasComando(FBanco), "");
  // Profile B: the readings' item totals are kept.
  ASSERT_EQ(Escrita("empresa alterar --perfil B --codigo 1", s), 0) << s;
  ASSERT_EQ(Escrita("empresa sped-contribuicoes --natureza-pj 00 --atividade 2 --codigo 1 --desde 202401 --incidencia 1 "
                    "--criterio 2",
                    s),
            0)
      << s;
  for (int n : {5102000, 5405000})
    FBanco.Conexao().ExecSQL("UPDATE OR INSERT INTO OKA_BASE_TNATOP (BDCODNAT, BDCLASSIFICACAO) VALUES (" +
                             std::to_string(n) + ", '" + std::to_string(n / 1000) + "') MATCHING (BDCODNAT)");
  const std::vector<std::string> wLinhas{
      "|0000|017|0|01032024|31032024|DEMO|11222333000181||SP|123|3550308||B|1|",
      "|0001|0|",
      "|0190|UN|UNIDADE|",
      "|0200|P1|Produto 1|||UN|00|22021000||22||18,00||",
      "|0200|P3|Produto 3|||UN|00|22029000||22||0,00||",
      "|0200|S1|Instalação|||UN|09|||||0,00||",
      "|0990|7|",
      "|C001|0|",
      "|C400|2D|ECF-IF|SERIE-A|1|",
      "|C405|06032024|1235|568|180|10500,00|1500,00|",
      "|C420|01T1800|1200,00|01||",
      "|C425|P1|2|UN|1200,00|19,80|91,20|",
      "|C425_KVT_PIS|01|1200,00|1,6500|0|0|",
      "|C425_KVT_COFINS|01|1200,00|7,6000|0|0|",
      "|C420|F1|100,00|||",
      "|C425|P3|10|UN|100,00|0|0|",
      "|C425_KVT_PIS|04|0|0|0|0|",
      "|C425_KVT_COFINS|04|0|0|0|0|",
      "|C420|01S0500|200,00|01||",
      "|C425|S1|1|UN|200,00|3,30|15,20|",
      "|C425_KVT_PIS|01|200,00|1,6500|0|0|",
      "|C425_KVT_COFINS|01|200,00|7,6000|0|0|",
      "|C490|000|5102|18,00|1200,00|1200,00|216,00||",
      "|C490|060|5405|0|100,00|0|0||",
      "|C405|05032024|1234|567|100|10100,00|2600,00|",
      "|C420|01T1800|2500,00|01||",
      "|C425|P1|3|UN|2500,00|41,25|190,00|",
      "|C425_KVT_PIS|01|2500,00|1,6500|0|0|",
      "|C425_KVT_COFINS|01|2500,00|7,6000|0|0|",
      "|C420|F1|100,00|||",
      "|C425|P3|4|UN|100,00|0|0|",
      "|C425_KVT_PIS|04|0|0|0|0|",
      "|C425_KVT_COFINS|04|0|0|0|0|",
      "|C490|000|5102|18,00|2500,00|2500,00|450,00||",
      "|C490|060|5405|0|100,00|0|0||",
      "|C990|32|",
      "|9001|1|",
      "|9990|2|",
      "|9999|43|"};
  std::string wTexto;
  for (const auto& l : wLinhas) wTexto += l + "\r\n";
  const fs::path f = FPasta / "sped.txt";
  std::ofstream(f, std::ios::binary) << wTexto;
  ASSERT_EQ(Escrita("importar sped --empresa 1 " + teste::EmAspasShell(f.string()), s), 0) << s;
  ConfereLivros();
  ASSERT_NO_FATAL_FAILURE(NaturezasDaReceita({{"P3", "(902, 201, '04')"}}));
  Apura(1, "2024-03-01", "2024-03-31");
  const std::string wArquivo = Exporta(1, "2024-03-01", "2024-03-31", s);
  std::string wAnterior;
  for (int wVez = 1; wVez <= 2; ++wVez) {
    SCOPED_TRACE(wVez);
    auto r = Relatorio("1,2", "z" + std::to_string(wVez));
    // Each reading by CST of its item totals: the taxed rate total and the substitution one; the
    // service under the ISS total with its CST 01 and base beside the taxed items of its reading.
    std::vector<std::string> wLeituras;
    for (const auto& l : r["reducao_z"].Linhas)
      wLeituras.push_back(l.at("BDCODEMP") + "|" + l.at("BDDATAREDZ") + "|" + l.at("BDNRMAQ") + "|" + l.at("BDCSTPIS") +
                          "|" + l.at("BDVLRCONTAB") + "|" + l.at("BDBCPIS") + "|" + l.at("BDVLRPIS") + "|" +
                          l.at("BDBCCOFINS") + "|" + l.at("BDVLRCOFINS"));
    EXPECT_EQ(wLeituras, (std::vector<std::string>{"1|05/03/2024|1|01|2500|2500|41,25|2500|190", "1|05/03/2024|1|04|100|0|0|0|0",
                                                   "1|06/03/2024|1|01|2500|1400|23,1|1400|106,4",
                                                   "1|06/03/2024|1|04|100|0|0|0|0"}))
        << r["reducao_z"].Bytes;
    // The totals of CST 01: the bases and values of M210 and M610, to the cent.
    const auto* w01 = LinhaCST(r["totais_cst"], "1", "01");
    ASSERT_NE(w01, nullptr) << r["totais_cst"].Bytes;
    EXPECT_EQ(Moeda(w01->at("BDBCPIS")), SomaRegistros(wArquivo, "|M210|", 4, 2, "01")) << Junta(Registros(wArquivo, {"|M210|"}));
    EXPECT_EQ(Moeda(w01->at("BDVLRPIS")), SomaRegistros(wArquivo, "|M210|", 11, 2, "01"));
    EXPECT_EQ(Moeda(w01->at("BDBCCOFINS")), SomaRegistros(wArquivo, "|M610|", 4, 2, "01"));
    EXPECT_EQ(Moeda(w01->at("BDVLRCOFINS")), SomaRegistros(wArquivo, "|M610|", 11, 2, "01"));
    EXPECT_EQ(Moeda(w01->at("BDVLRCONTAB")), Moeda("3900"));
    // Per reading and partial totaliser: the amount of the reading the totaliser stands for beside
    // its items' sums (substitution 100.00; the taxed rate total the rest of the net value, the
    // service included).
    std::vector<std::string> wTotalizadores;
    for (const auto& l : r["totais_reducao_z_totalizadores"].Linhas)
      wTotalizadores.push_back(l.at("BDDATAREDZ") + "|" + l.at("BDVALLIQUIDO") + "|" + l.at("BDVLRTOTPRO") + "|" +
                               l.at("BDVLRPIS") + "|" + l.at("BDVLRCOFINS"));
    std::sort(wTotalizadores.begin(), wTotalizadores.end());
    EXPECT_EQ(wTotalizadores, (std::vector<std::string>{"05/03/2024|100|100|0|0", "05/03/2024|2500|2500|41,25|190",
                                                        "06/03/2024|100|100|0|0", "06/03/2024|1400|1200|19,8|91,2"}))
        << r["totais_reducao_z_totalizadores"].Bytes;
    // Readings with item totals have no row by coupon.
    EXPECT_TRUE(r["totais_reducao_z_documentos"].Linhas.empty()) << r["totais_reducao_z_documentos"].Bytes;
    EXPECT_EQ(r["empresas"].Bytes, std::string("BDCODEMP\r\n1\r\n"));
    std::string wTudo;
    for (const auto& [n, a] : r) wTudo += n + "\n" + a.Bytes;
    if (wVez == 2) EXPECT_EQ(wTudo, wAnterior);
    wAnterior = wTudo;
  }
  // The spreadsheet: one row per item total of each reading, by machine, the reading's value on its
  // first row only.
  {
    const fs::path p = FPasta / "planilha-z";
    fs::create_directories(p);
    ASSERT_EQ(Escrita("relatorio pis-cofins --empresa 1" + cPeriodo + " --modelo planilha --movimentos reducao-z --pasta " +
                          teste::EmAspasShell(p.string()),
                      s),
              0)
        << s;
    const TArquivoCsv a = LeCsv(p / "pis_cofins_planilha.csv");
    std::vector<std::string> w;
    for (const auto& l : a.Linhas)
      w.push_back(l.at("BDMOV") + "|" + l.at("BDDATA") + "|" + l.at("BDNUMDOCINI") + "|" + l.at("BDCSTPIS") + "|" +
                  l.at("BDVLRCONTAB") + "|" + l.at("BDVLRITEM") + "|" + l.at("BDVLRPIS") + "|" + l.at("BDVLRCOFINS"));
    std::sort(w.begin(), w.end());
    EXPECT_EQ(w, (std::vector<std::string>{"Redução Z|05/03/2024|1|01|0|2500|41,25|190", "Redução Z|05/03/2024|1|04|2600|100|0|0",
                                           "Redução Z|06/03/2024|1|01|0|1200|19,8|91,2", "Redução Z|06/03/2024|1|04|1300|100|0|0"}))
        << a.Bytes;
  }
  // Company 2, profile A: a reading without item totals whose coupon lists its items; the readings
  // file takes the coupon's items, the totals by coupon set the reading's net value beside the
  // coupon and its items' sums, and the totals of CST 01 are block M's of company 2.
  {
    ASSERT_EQ(Escrita("empresa sped-contribuicoes --natureza-pj 00 --atividade 2 --codigo 2 --desde 202401 --incidencia 1 "
                      "--criterio 2",
                      s),
              0)
        << s;
    const std::vector<std::string> wA{"|0000|017|0|01032024|31032024|OUTRA|11444777000161||SP|123|3550308||A|1|",
                                      "|0001|0|",
                                      "|0190|UN|UNIDADE|",
                                      "|0200|P1|Produto 1|||UN|00|22021000||22||18,00||",
                                      "|0990|5|",
                                      "|C001|0|",
                                      "|C400|2D|ECF-IF|SERIE-B|1|",
                                      "|C405|07032024|1236|569|190|11000,00|500,00|",
                                      "|C420|01T1800|500,00|01||",
                                      "|C460|2D|00|1001|07032024|500,00|8,25|38,00|||",
                                      "|C470|P1|1|0|UN|500,00|000|5102|18,00|8,25|38,00|",
                                      "|C470_KVT_PIS|01|500,00|1,6500|0|0|",
                                      "|C470_KVT_COFINS|01|500,00|7,6000|0|0|",
                                      "|C490|000|5102|18,00|500,00|500,00|90,00||",
                                      "|C990|13|",
                                      "|9001|1|",
                                      "|9990|2|",
                                      "|9999|23|"};
    std::string t;
    for (const auto& l : wA) t += l + "\r\n";
    const fs::path g = FPasta / "sped-a.txt";
    std::ofstream(g, std::ios::binary) << t;
    ASSERT_EQ(Escrita("importar sped --empresa 2 " + teste::EmAspasShell(g.string()), s), 0) << s;
    ConfereLivros();
    Apura(2, "2024-03-01", "2024-03-31");
    const std::string wArquivo2 = Exporta(2, "2024-03-01", "2024-03-31", s);
    auto r = Relatorio("2", "z2");
    std::vector<std::string> wLeituras;
    for (const auto& l : r["reducao_z"].Linhas)
      wLeituras.push_back(l.at("BDCODEMP") + "|" + l.at("BDDATAREDZ") + "|" + l.at("BDCSTPIS") + "|" + l.at("BDVLRCONTAB") +
                          "|" + l.at("BDBCPIS") + "|" + l.at("BDVLRPIS") + "|" + l.at("BDVLRCOFINS"));
    EXPECT_EQ(wLeituras, std::vector<std::string>{"2|07/03/2024|01|500|500|8,25|38"}) << r["reducao_z"].Bytes;
    const auto* w01 = LinhaCST(r["totais_cst"], "2", "01");
    ASSERT_NE(w01, nullptr) << r["totais_cst"].Bytes;
    EXPECT_EQ(Moeda(w01->at("BDBCPIS")), SomaRegistros(wArquivo2, "|M210|", 4, 2, "01"))
        << Junta(Registros(wArquivo2, {"|M210|", "|C4"}));
    EXPECT_EQ(Moeda(w01->at("BDVLRPIS")), SomaRegistros(wArquivo2, "|M210|", 11, 2, "01"));
    EXPECT_EQ(Moeda(w01->at("BDVLRCOFINS")), SomaRegistros(wArquivo2, "|M610|", 11, 2, "01"));
    std::vector<std::string> wCupons;
    for (const auto& l : r["totais_reducao_z_documentos"].Linhas)
      wCupons.push_back(l.at("BDDATAREDZ") + "|" + l.at("BDVALLIQUIDO") + "|" + l.at("BDNUMDOCCOO") + "|" +
                        l.at("BDVALTOT") + "|" + l.at("BDVLRTOTPRO") + "|" + l.at("BDVL_BC_PIS") + "|" + l.at("BDVLRPIS") +
                        "|" + l.at("BDVLRCOFINS"));
    EXPECT_EQ(wCupons, std::vector<std::string>{"07/03/2024|500|1001|500|500|500|8,25|38"})
        << r["totais_reducao_z_documentos"].Bytes;
    EXPECT_TRUE(r["totais_reducao_z_totalizadores"].Linhas.empty()) << r["totais_reducao_z_totalizadores"].Bytes;
  }
  // Without the Redução Z totals: their two files with their columns only.
  auto r = Relatorio("1", "z3", " --totais cst");
  for (const char* c : {"totais_reducao_z_documentos", "totais_reducao_z_totalizadores"}) {
    EXPECT_TRUE(r[c].Linhas.empty()) << c;
    EXPECT_EQ(r[c].Colunas.size(), std::string(c).find("documentos") != std::string::npos ? 15u : 11u) << c;
  }
  ConfereLivros();
}

}  // namespace RelatorioPisCofinsComandoTest_
}  // namespace escrita
