// The PIS/COFINS assessment of a month with other documents (register F100), on a database just made
// by "escrita banco criar", with the README's commands run as processes: beside a sale note read by
// "escrita importar nfe", the documents read by "escrita importar demais-documentos" — a building's
// rent paid (credit CST 50, nature 05), electricity used by taxed and zero-rated sales (CST 53,
// nature 04, apportioned by the month's revenue), a room's rent received (CST 01) and a zero-rated
// revenue (CST 06) — reach block M as the notes' lines do: credits in M100/M105 and M500/M505 per
// CST and nature of the base, revenue in M210/M610 and M400/M410, M800/M810, to the cent of their
// F100 lines. A cumulative company takes its revenue under code 51 and no credit (its file leaves the
// acquisition out). Assessed and exported twice, the same files; each company's file without the
// other's documents; the documents imported again are assessed once; ledger and orphan checks after
// each step.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "app/ComandoTeste.h"
#include "app/PisCofinsComandoTeste.h"
#include "support/ConteudoEfdContribuicoes.h"
#include "support/EstruturaEfdContribuicoes.h"
#include "support/NFeTeste.h"
#include "support/RegrasBlocoMContribuicoes.h"

namespace escrita {
namespace ApurarPisCofinsDemaisDocumentosComandoTest_ {

namespace fs = std::filesystem;
using namespace teste::nfe;
using teste::piscofins::Junta;
using teste::piscofins::Registros;

// A line of the standard layout of other documents: 82 columns from their values by column (from 1).
std::string Documento(const std::map<int, std::string>& prValores) {
  std::string w;
  for (int p = 1; p <= 82; ++p) {
    auto it = prValores.find(p);
    w += (p > 1 ? "," : "") + std::string("\"") + (it == prValores.end() ? std::string() : it->second) + "\"";
  }
  return w;
}

// An operation of the participant on 10/03/2024: indicator, number, value, product, PIS and COFINS
// code with their rates on the whole value, nature of the credit base, description.
std::string Operacao(const char* prInd, const char* prNumero, const char* prValor, const char* prCST,
                     const char* prAliqPIS, const char* prAliqCOFINS, const char* prNat, const char* prDescricao,
                     const char* prProduto = "") {
  const bool wTributa = std::string(prAliqPIS) != "0";
  return Documento({{2, prInd},
                    {3, "12.345.678/0001-95"},
                    {4, prProduto},
                    {5, "20240310"},
                    {6, prNumero},
                    {7, "V"},
                    {8, prValor},
                    {11, prCST},
                    {12, wTributa ? prValor : "0"},
                    {13, prAliqPIS},
                    {15, prCST},
                    {16, wTributa ? prValor : "0"},
                    {17, prAliqCOFINS},
                    {19, prNat},
                    {21, prDescricao}});
}

// Company 1 (non-cumulative): the rent paid, the electricity, the rent received and the zero-rated
// revenue of its product P2.
const std::vector<std::string> cDocumentos1 = {
    Operacao("0", "501", "2345.67", "50", "1.65", "7.60", "5", "Aluguel do galpão"),
    Operacao("0", "502", "3000.00", "53", "1.65", "7.60", "4", "Energia elétrica"),
    Operacao("1", "601", "1234.56", "01", "1.65", "7.60", "", "Aluguel de sala"),
    Operacao("2", "602", "1100.45", "06", "0", "0", "", "Venda de produto à alíquota zero", "P2")};
// Company 2 (cumulative): a rent received at the cumulative rates and a rent paid, which under the
// cumulative incidence alone takes no credit.
const std::vector<std::string> cDocumentos2 = {
    Operacao("1", "701", "2000.00", "01", "0.65", "3.00", "", "Aluguel de loja"),
    Operacao("0", "702", "800.00", "50", "1.65", "7.60", "5", "Aluguel do depósito")};

// Block M of company 1, by hand from its F100 and note lines. The month's revenue: taxed 1.000,00
// (the note) + 1.234,56 (the rent) = 2.234,56; zero-rated 500,00 (the note) + 1.100,45 = 1.600,45;
// 3.835,01 in all. The electricity's 3.000,00 of CST 53: 3.000,00 x 2.234,56 / 3.835,01 = 1.748,02
// (1.748,0206) to taxed revenue (type 101), the rest 1.251,98 to the zero-rated one (201). Type 101:
// 2.345,67 + 1.748,02 = 4.093,69, PIS 67,55 (67,5459), COFINS 311,12 (311,1204); type 201: PIS 20,66
// (20,6577), COFINS 95,15 (95,1505). Contribution: 2.234,56, PIS 36,87 (36,8702), COFINS 169,83
// (169,8266), all discounted from the credit of type 101.
const std::vector<std::string> cCreditos1 = {
    "|M100|101|0|4093,69|1,6500|||67,55|0,00|0,00|0,00|67,55|1|36,87|30,68|",
    "|M105|04|53|3000,00|0,00|3000,00|1748,02||0,000||",
    "|M105|05|50|2345,67|0,00|2345,67|2345,67||0,000||",
    "|M100|201|0|1251,98|1,6500|||20,66|0,00|0,00|0,00|20,66|1|0,00|20,66|",
    "|M105|04|53|3000,00|0,00|3000,00|1251,98||0,000||",
    "|M500|101|0|4093,69|7,6000|||311,12|0,00|0,00|0,00|311,12|1|169,83|141,29|",
    "|M505|04|53|3000,00|0,00|3000,00|1748,02||0,000||",
    "|M505|05|50|2345,67|0,00|2345,67|2345,67||0,000||",
    "|M500|201|0|1251,98|7,6000|||95,15|0,00|0,00|0,00|95,15|1|0,00|95,15|",
    "|M505|04|53|3000,00|0,00|3000,00|1251,98||0,000||"};
const std::vector<std::string> cReceitas1 = {
    "|M210|01|2234,56|2234,56|0,00|0,00|2234,56|1,6500|0,000||36,87|0,00|0,00|0,00|0,00|36,87|",
    "|M400|06|1600,45|||",
    "|M410|104|1600,45|||",
    "|M610|01|2234,56|2234,56|0,00|0,00|2234,56|7,6000|0,000||169,83|0,00|0,00|0,00|0,00|169,83|",
    "|M800|06|1600,45|||",
    "|M810|104|1600,45|||"};
// Company 2: the note's 1.000,00 and the rent's 2.000,00 at the cumulative basic rates, PIS 19,50 and
// COFINS 90,00; no credit.
const std::vector<std::string> cBlocoM2 = {
    "|M200|0,00|0,00|0,00|0,00|0,00|0,00|0,00|19,50|0,00|0,00|19,50|19,50|",
    "|M210|51|3000,00|3000,00|0,00|0,00|3000,00|0,6500|0,000||19,50|0,00|0,00|0,00|0,00|19,50|",
    "|M600|0,00|0,00|0,00|0,00|0,00|0,00|0,00|90,00|0,00|0,00|90,00|90,00|",
    "|M610|51|3000,00|3000,00|0,00|0,00|3000,00|3,0000|0,000||90,00|0,00|0,00|0,00|0,00|90,00|"};

class ApurarPisCofinsDemaisDocumentos : public teste::TBancoCriadoComandoTeste {
protected:
  // Company 1 non-cumulative, company 2 cumulative, both of São Paulo, each with its sale note:
  // company 1 sells P1 (1.000,00, CST 01 at 1,65 / 7,60) and P2 (500,00, zero-rated, CST 06),
  // company 2 P1 (1.000,00, CST 01 at 0,65 / 3,00). The participant of the documents by the command
  // line; the nature of revenue 104 of the zero-rated sales as the office's registry has it (a new
  // database comes without the natures of revenue), taken by P2 by command.
  void Empresas() {
    std::string s;
    for (const auto& [e, wCnpj] : {std::pair{1, cEmpresa}, std::pair{2, cOutra}}) {
      const std::string c = std::to_string(e);
      ASSERT_EQ(Escrita("empresa criar --codigo " + c + " --nome Empresa" + c + " --cnpj " + wCnpj +
                            " --uf SP --municipio 3550308 --regime real",
                        s),
                0)
          << s;
      ASSERT_EQ(Escrita("empresa sped-contribuicoes --codigo " + c + " --desde 202401 --natureza-pj 00 --atividade 2 " +
                            (e == 1 ? "--incidencia 1 --criterio 3" : "--incidencia 2 --regime-cumulativo 2"),
                        s),
                0)
          << s;
      TNota v;
      v.Numero = 10 + e;
      v.Emit = wCnpj;
      v.Dest = cFornecedor;
      TLinhaNota l{"5102", 100000};
      l.CSTPisCofins = "01";
      if (e == 2) l.AliqPIS = 6500, l.AliqCOFINS = 30000;
      v.Linhas = {l};
      if (e == 1) {
        TLinhaNota z{"5102", 50000};
        z.CSTPisCofins = "06";
        z.NCM = "10063021";
        v.Linhas.push_back(z);
      }
      const fs::path p = FPasta / ("nfe" + c);
      Grava(p / "venda.xml", TextoNota(v));
      ASSERT_EQ(Escrita("importar nfe --empresa " + c + " " + teste::EmAspasShell(p.string()), s), 0) << s;
      ConfereLivros("importar nfe " + c);
    }
    ASSERT_EQ(Escrita("empresa nfse --codigo 1 --participante 12345678000195 --nome-participante Locador --especie NFSE",
                      s),
              0)
        << s;
    {
      TConexaoBanco c;
      c.Conecta(FBanco.string());
      c.ExecSQL("insert into OKA_BASE_TTAB_NATREC (BDCODNATREC, BDNATREC, BDCST) values (1, 104, '06')");
    }
    ASSERT_EQ(Escrita("produtos alterar --empresa 1 --codigo P2 --natureza-receita 104", s), 0) << s;
  }
  void ImportaDocumentos(int prEmp, const std::string& prResumo) {
    std::string s;
    const std::string a = GravaLinhas("f100-" + std::to_string(prEmp) + ".txt", prEmp == 1 ? cDocumentos1 : cDocumentos2);
    ASSERT_EQ(Escrita("importar demais-documentos --empresa " + std::to_string(prEmp) +
                          " --inicio 2024-03-01 --fim 2024-03-31 " + teste::EmAspasShell(a),
                      s),
              0)
        << s;
    EXPECT_NE(s.find(prResumo), std::string::npos) << s;
    ConfereLivros("importar demais-documentos " + std::to_string(prEmp));
  }
  void Apura() {
    std::string s;
    EXPECT_EQ(Escrita("apurar pis-cofins --empresa 1,2 --inicio 2024-03-01 --fim 2024-03-31", s), 0) << s;
    // No problem told: every document has its codes, natures and revenue to apportion by.
    EXPECT_EQ(s.find("sem natureza"), std::string::npos) << s;
    ConfereLivros("apurar pis-cofins");
  }
  // Company prEmp's file of March, checked against the layout and the validator's content rules.
  std::string Exporta(int prEmp, const std::string& prPasta) {
    std::string s;
    const fs::path d = FPasta / prPasta;
    fs::create_directories(d);
    EXPECT_EQ(Escrita("exportar efd-contribuicoes --empresa " + std::to_string(prEmp) +
                          " --inicio 2024-03-01 --fim 2024-03-31 --pasta " + teste::EmAspasShell(d.string()),
                      s),
              0)
        << s;
    std::ifstream f(d / ("SPED_CONTRIBUICOES_00000" + std::to_string(prEmp) + "_032024.txt"), std::ios::binary);
    std::stringstream b;
    b << f.rdbuf();
    const std::string a = b.str();
    EXPECT_EQ(teste::ProblemasEstruturaEfdContribuicoes(a), std::vector<std::string>{}) << a;
    EXPECT_EQ(teste::ProblemasRegrasBlocoM(a), std::vector<std::string>{}) << a;
    EXPECT_EQ(teste::ProblemasConteudoEfdContribuicoes(a), std::vector<std::string>{}) << a;
    ConfereLivros("exportar efd-contribuicoes " + std::to_string(prEmp));
    return a;
  }
};

// A field (from 1, REG) of a line of the file.
std::string Campo(const std::string& prLinha, size_t prCampo) {
  std::vector<std::string> c{""};
  for (size_t i = 1; i < prLinha.size(); ++i) {
    if (prLinha[i] == '|')
      c.emplace_back();
    else
      c.back() += prLinha[i];
  }
  c.insert(c.begin(), std::string());
  return prCampo < c.size() ? c[prCampo] : std::string();
}

TEST_F(ApurarPisCofinsDemaisDocumentos, TheMonthsOtherDocumentsAreCreditsAndRevenueOfBlockMToTheCent) {
  ASSERT_NO_FATAL_FAILURE(CriaBanco("novo.fdb"));
  ASSERT_NO_FATAL_FAILURE(Empresas());
  ImportaDocumentos(1, "documentos importados: 4; já gravados: 0; ");
  ImportaDocumentos(2, "documentos importados: 2; já gravados: 0; ");
  // The file of other documents has no column of the nature of revenue: the office gives the
  // revenues without one theirs by the global replace.
  {
    std::string s;
    ASSERT_EQ(Escrita("troca-global --empresa 1 --inicio 2024-03-01 --fim 2024-03-31 --tipo demais-documentos-recebidos "
                      "--natureza-receita :1",
                      s),
              0)
        << s;
    ConfereLivros("troca-global --natureza-receita");
  }

  std::string wPrimeiro[2];
  for (int wVez : {1, 2}) {
    SCOPED_TRACE("vez " + std::to_string(wVez));
    if (wVez == 2) {
      // The documents imported again are not stored again: assessed once.
      ImportaDocumentos(1, "documentos importados: 0; já gravados: 4; ");
      ImportaDocumentos(2, "documentos importados: 0; já gravados: 2; ");
    }
    Apura();
    const std::string a1 = Exporta(1, "efd1-" + std::to_string(wVez)), a2 = Exporta(2, "efd2-" + std::to_string(wVez));

    // Company 1: its four documents in block F, none of company 2.
    const auto f1 = Registros(a1, {"|F100|"});
    ASSERT_EQ(f1.size(), 4u) << Junta(f1);
    for (const auto& l : f1) EXPECT_TRUE(Campo(l, 19).rfind("Aluguel de loja", 0) != 0) << l;
    EXPECT_EQ(Registros(a1, {"|M100|", "|M105|", "|M500|", "|M505|"}), cCreditos1)
        << Junta(Registros(a1, {"|M100|", "|M105|", "|M500|", "|M505|"}));
    EXPECT_EQ(Registros(a1, {"|M210|", "|M400|", "|M410|", "|M610|", "|M800|", "|M810|"}), cReceitas1)
        << Junta(Registros(a1, {"|M2", "|M4", "|M6", "|M8"}));
    // To the cent of the F100 lines: the rent's base is its M105 (nature 05, CST 50) and the
    // electricity's the total base of each of its M105 (nature 04, CST 53), PIS and COFINS alike.
    std::map<std::string, std::string> wBasePorNumero;
    for (const auto& l : f1) {
      EXPECT_EQ(Campo(l, 8), Campo(l, 12)) << l;  // PIS and COFINS on the same base
      wBasePorNumero[Campo(l, 19).substr(0, 10)] = Campo(l, 8);
    }
    for (const auto& l : Registros(a1, {"|M105|", "|M505|"})) {
      if (Campo(l, 2) == "05") EXPECT_EQ(Campo(l, 4), wBasePorNumero["Aluguel do"]) << l;
      if (Campo(l, 2) == "04") EXPECT_EQ(Campo(l, 4), wBasePorNumero["Energia el"]) << l;
    }

    // Company 2: its revenue under code 51 beside the note, the acquisition neither in block F nor
    // in block M, nothing of company 1.
    const auto f2 = Registros(a2, {"|F100|"});
    ASSERT_EQ(f2.size(), 1u) << Junta(f2);
    EXPECT_EQ(f2[0].rfind("|F100|1|", 0), 0u) << f2[0];
    EXPECT_EQ(Registros(a2, {"|M1", "|M2", "|M4", "|M5", "|M6", "|M8"}), cBlocoM2)
        << Junta(Registros(a2, {"|M1", "|M2", "|M4", "|M5", "|M6", "|M8"}));

    if (wVez == 1) {
      wPrimeiro[0] = a1;
      wPrimeiro[1] = a2;
    } else {
      EXPECT_EQ(a1, wPrimeiro[0]);
      EXPECT_EQ(a2, wPrimeiro[1]);
    }
  }

  // The rent paid moved to nature 13 (other operations with credit) after the assessment, by the
  // global replace: the export refuses the month and names the assessment to run; assessed again,
  // its credit is detailed under nature 13, with the nature's description the layout asks of it.
  std::string s;
  ASSERT_EQ(Escrita("troca-global --empresa 1 --inicio 2024-03-01 --fim 2024-03-31 --tipo demais-documentos-aqui "
                    "--natureza-base-credito 5:13",
                    s),
            0)
      << s;
  ConfereLivros("troca-global --natureza-base-credito");
  EXPECT_EQ(Escrita("exportar efd-contribuicoes --empresa 1 --inicio 2024-03-01 --fim 2024-03-31 --pasta " +
                        teste::EmAspasShell(FPasta.string()),
                    s),
            1)
      << s;
  EXPECT_NE(s.find("EFD Contribuições da empresa 1: os documentos do mês 03/2024 mudaram depois da sua apuração; "
                   "execute \"escrita apurar pis-cofins --empresa 1 --inicio 2024-03-01 --fim 2024-03-31\""),
            std::string::npos)
      << s;
  Apura();
  const std::string a = Exporta(1, "efd1-depois");
  EXPECT_EQ(Registros(a, {"|M105|"}),
            (std::vector<std::string>{"|M105|04|53|3000,00|0,00|3000,00|1748,02||0,000||",
                                      "|M105|13|50|2345,67|0,00|2345,67|2345,67||0,000|Outras opera\xE7\xF5"
                                      "es com direito a cr\xE9" "dito|",
                                      "|M105|04|53|3000,00|0,00|3000,00|1251,98||0,000||"}))
      << Junta(Registros(a, {"|M105|"}));
  // Block F says the same of the document.
  for (const auto& l : Registros(a, {"|F100|0|"}))
    if (Campo(l, 19).rfind("Aluguel do", 0) == 0) EXPECT_EQ(Campo(l, 15), "13") << l;
}

// Acquisitions with credit whose value columns come empty (the office's file gives the base and the
// rates only), one of them from a supplier the registry does not know yet: each one is an F100 of
// block F with the PIS and COFINS of its base and rates, and the credit bases of M105/M505 are those
// F100 carry, nature by nature; an acquisition from an individual (CPF) gives no credit and is in
// neither; a second run the same file.
TEST_F(ApurarPisCofinsDemaisDocumentos, AcquisitionsWithoutTheirValuesOrAKnownSupplierStayInBlockFWithTheirCredit) {
  ASSERT_NO_FATAL_FAILURE(CriaBanco("novo.fdb"));
  ASSERT_NO_FATAL_FAILURE(Empresas());
  auto Aquisicao = [](const char* prCnpj, const char* prNumero, const char* prValor, const char* prNat,
                      const char* prDescricao) {
    return Documento({{2, "0"}, {3, prCnpj}, {5, "20240312"}, {6, prNumero}, {7, "V"}, {8, prValor}, {11, "50"},
                      {12, prValor}, {13, "1.65"}, {15, "50"}, {16, prValor}, {17, "7.60"}, {19, prNat},
                      {21, prDescricao}});
  };
  const std::string a = GravaLinhas("f100-aquisicoes.txt",
                                    {Aquisicao("12.345.678/0001-95", "801", "1500.00", "5", "Aluguel da loja"),
                                     Aquisicao("11.444.777/0001-61", "802", "2750.35", "3", "Manutenção de máquinas"),
                                     Aquisicao("529.982.247-25", "803", "1000.00", "5", "Aluguel do depósito")});
  std::string s;
  ASSERT_EQ(Escrita("empresa nfse --codigo 1 --participante 52998224725 --nome-participante Locadora --especie NFSE",
                    s),
            0)
      << s;
  ASSERT_EQ(Escrita("importar demais-documentos --empresa 1 --inicio 2024-03-01 --fim 2024-03-31 " +
                        teste::EmAspasShell(a),
                    s),
            0)
      << s;
  ConfereLivros("importar demais-documentos");
  std::string wPrimeiro;
  for (int wVez : {1, 2}) {
    SCOPED_TRACE("vez " + std::to_string(wVez));
    Apura();
    const std::string f = Exporta(1, "efd-aquisicoes-" + std::to_string(wVez));
    const auto wF100 = Registros(f, {"|F100|0|"});
    ASSERT_EQ(wF100.size(), 2u) << Junta(Registros(f, {"|F100|", "|M105|"}));
    std::map<std::string, std::string> wBasePorNatureza, wValores;
    for (const auto& l : wF100) {
      EXPECT_EQ(Campo(l, 7), "50") << l;
      wBasePorNatureza[Campo(l, 15)] = Campo(l, 8);
      wValores[Campo(l, 8)] = Campo(l, 10) + "|" + Campo(l, 14);
    }
    EXPECT_EQ(wBasePorNatureza, (std::map<std::string, std::string>{{"03", "2750,35"}, {"05", "1500,00"}}));
    // VL_PIS and VL_COFINS: base x rate / 100, to the cent.
    EXPECT_EQ(wValores, (std::map<std::string, std::string>{{"1500,00", "24,75|114,00"}, {"2750,35", "45,38|209,03"}}));
    for (const char* r : {"|M105|", "|M505|"}) {
      std::map<std::string, std::string> wM105;
      for (const auto& l : Registros(f, {r}))
        if (Campo(l, 3) == "50") wM105[Campo(l, 2)] = Campo(l, 7);
      EXPECT_EQ(wM105, wBasePorNatureza) << Junta(Registros(f, {r}));
    }
    if (wVez == 1)
      wPrimeiro = f;
    else
      EXPECT_EQ(f, wPrimeiro);
  }
}

// A month exported before it is assessed, with a revenue without contribution (CST 06) that has no
// nature of revenue (a document without product): its M400/M800 would go without the M410/M810 the
// validator requires, so no file is written and the line names the assessment to run, twice alike;
// assessed, the export names the document to mend instead.
TEST_F(ApurarPisCofinsDemaisDocumentos, AMonthNotAssessedWithARevenueWithoutNatureIsRefusedNamingTheAssessment) {
  ASSERT_NO_FATAL_FAILURE(CriaBanco("novo.fdb"));
  ASSERT_NO_FATAL_FAILURE(Empresas());
  const std::string a = GravaLinhas(
      "f100-sem-natureza.txt", {Operacao("1", "611", "1234.56", "01", "1.65", "7.60", "", "Aluguel de sala"),
                                Operacao("2", "612", "1800.00", "06", "0", "0", "", "Receita à alíquota zero sem produto")});
  std::string s;
  ASSERT_EQ(Escrita("importar demais-documentos --empresa 1 --inicio 2024-03-01 --fim 2024-03-31 " +
                        teste::EmAspasShell(a),
                    s),
            0)
      << s;
  ConfereLivros("importar demais-documentos");
  const fs::path d = FPasta / "sem-apuracao";
  fs::create_directories(d);
  const std::string wExporta = "exportar efd-contribuicoes --empresa 1 --inicio 2024-03-01 --fim 2024-03-31 --pasta " +
                               teste::EmAspasShell(d.string());
  for (int wVez : {1, 2}) {
    SCOPED_TRACE("vez " + std::to_string(wVez));
    EXPECT_EQ(Escrita(wExporta, s), 1) << s;
    EXPECT_NE(s.find("receita sem contribuição (CST 06) sem natureza da receita"), std::string::npos) << s;
    EXPECT_NE(s.find("execute \"escrita apurar pis-cofins --empresa 1 --inicio 2024-03-01 --fim 2024-03-31\""),
              std::string::npos)
        << s;
    EXPECT_TRUE(fs::is_empty(d)) << s;
    ConfereLivros("exportar efd-contribuicoes");
  }
  EXPECT_EQ(Escrita("apurar pis-cofins --empresa 1 --inicio 2024-03-01 --fim 2024-03-31", s), 0) << s;
  EXPECT_EQ(Escrita(wExporta, s), 1) << s;
  EXPECT_NE(s.find("troca-global --empresa 1 --tipo demais-documentos-recebidos --natureza-receita"),
            std::string::npos)
      << s;
  EXPECT_TRUE(fs::is_empty(d)) << s;
}

}  // namespace ApurarPisCofinsDemaisDocumentosComandoTest_
}  // namespace escrita
