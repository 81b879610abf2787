// "escrita importar paf-ecf", "mrc" and "c490" as a user runs them on a database of the template: two companies created
// by the command line, a PAF-ECF file of a month of company 1 and a file of company 2 given together;
// the readings, their per-CFOP lines and rate rows stored once; the other company's file refused in a
// line (exit 1); the same file again: its readings told as stored and kept back (exit 0); the natures
// the files need asked for on the command line (exit 2); the books checked after every run.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "app/ComandoTeste.h"
#include "app/SintegraTeste.h"
#include "platform/rtl/DateTime.h"
#include "support/ContabilizacaoLeiturasTeste.h"
#include "support/PafEcfTeste.h"

namespace escrita {
namespace ImportarPafEcfComandoTest_ {

using namespace teste::pafecf;

class ImportarPafEcfComando : public teste::TComandoTeste {
protected:
  void SetUp() override {
    TComandoTeste::SetUp();
    std::string s;
    ASSERT_EQ(Escrita("empresa criar --codigo 1 --nome Demo --cnpj 11222333000181 --uf SP --municipio 3550308", s), 0) << s;
    ASSERT_EQ(Escrita("empresa criar --codigo 2 --nome Outra --cnpj 11444777000161 --uf SP --municipio 3550308", s), 0) << s;
    for (const char* n : {"(5102000, 'Venda')", "(5405000, 'Venda ST')", "(5933000, 'Serviço')"})
      FBanco.Conexao().ExecSQL(std::string("update or insert into OKA_BASE_TNATOP (BDCODNAT, BDNOMENAT) values ") + n +
                               " matching (BDCODNAT)");
  }
  std::string FArquivoA() {
    return GravaLinhas("a.txt", {E00("ECF-A"), E01("ECF-A", 1, "11222333000181", "20240305", "20240306"),
                                 E11("ECF-A", 11, 1, 180, 523400), E12("ECF-A", 10, 100, 1, "20240305", 123400),
                                 E12("ECF-A", 11, 180, 1, "20240306", 20000), E13("ECF-A", 10, "01T1800", 100000),
                                 E13("ECF-A", 10, "F1", 23400), E13("ECF-A", 11, "I1", 20000), EAD()});
  }
  std::string FArquivoB() {
    return GravaLinhas("b.txt", {E00("ECF-X"), E01("ECF-X", 7, "11444777000161", "20240305", "20240305"),
                                 E11("ECF-X", 1, 1, 10, 1000), E12("ECF-X", 1, 10, 1, "20240305", 1000), EAD()});
  }
  std::vector<std::string> Leituras() {
    return Linhas("select z.BDCODEMP, cast(z.BDDATAREDZ as varchar(10)), z.BDPOSCRZ, z.BDNUMCUPINI, z.BDNUMCUPFIN, "
                  "cast(z.BDVALVENBRU as numeric(18,2)), cast(z.BDVALGTFINAL as numeric(18,2)), cast(z.BDSTICMS as "
                  "numeric(18,2)), cast(z.BDISENTASICMS as numeric(18,2)) from OKA_EMP_TREDZ z order by 1, 2");
  }
  std::vector<std::string> LinhasCFOP() {
    return Linhas("select cast(z.BDDATAREDZ as varchar(10)), v.BDORDEMVARCFOP, v.BDCODNAT, cast(v.BDBASEICMS as "
                  "numeric(18,2)), cast(v.BDVLRICMS as numeric(18,2)), cast(v.BDVLRCONTAB as numeric(18,2)) from "
                  "OKA_EMP_TREDZVARCFOP v join OKA_EMP_TREDZ z on z.BDCODEMP = v.BDCODEMP and z.BDCHAVE = v.BDCHAVE "
                  "order by 1, 2");
  }
};

TEST_F(ImportarPafEcfComando, ReadingsOfTheFilesAreStoredOnceAndAnotherCompanysFileIsRefused) {
  const std::string a = FArquivoA(), b = FArquivoB();
  const std::string wComando = "importar paf-ecf --empresa 1 --inicio 2024-03-01 --fim 31/03/2024 --natureza 5102 "
                               "--natureza-st 5405 " + teste::ArgumentosShell({a, b});
  const std::vector<std::string> wLeituras = {"1|2024-03-05|10|1|100|1234,00|5034,00|234,00|-",
                                              "1|2024-03-06|11|101|180|200,00|5234,00|-|200,00"};
  const std::vector<std::string> wCFOP = {"2024-03-05|1|5102000|1000,00|180,00|1000,00",
                                          "2024-03-05|2|5405000|-|-|234,00", "2024-03-06|1|5102000|-|-|200,00"};
  std::string s;
  EXPECT_EQ(Escrita(wComando, s), 1) << s;
  EXPECT_NE(s.find("Arquivos lidos: 2;"), std::string::npos) << s;
  EXPECT_NE(s.find("; reduções Z lidas: 2; retidas na revisão: 0"), std::string::npos) << s;
  EXPECT_NE(s.find("Arquivo não importado: 'b.txt', CNPJ '11.444.777/0001-61' do arquivo diferente do CNPJ da empresa"),
            std::string::npos)
      << s;
  // Nothing stored before: the first coupon is 1, and the line says so.
  EXPECT_NE(s.find("Máquina 1 (série ECF-A): sem redução Z anterior gravada"), std::string::npos) << s;
  EXPECT_EQ(Leituras(), wLeituras);
  EXPECT_EQ(LinhasCFOP(), wCFOP);
  EXPECT_EQ(Linhas("select BDCODEMP, BDNRMAQ, BDSERIEMAQ, cast(BDVALGTINI as numeric(18,2)) from OKA_BASE_TCADMAQMRC"),
            (std::vector<std::string>{"1|1|ECF-A|3800,00"}));
  ConfereLivros("primeira importação");

  // The same file again: each reading told as stored and kept back; nothing stored twice.
  EXPECT_EQ(Escrita("importar paf-ecf --empresa 1 --inicio 2024-03-01 --fim 2024-03-31 --natureza 5102 --natureza-st "
                    "5405 " + teste::ArgumentosShell({a}),
                    s),
            0)
      << s;
  EXPECT_NE(s.find("já gravada na base"), std::string::npos) << s;
  EXPECT_NE(s.find("MRC: 2 documento(s) inconsistente(s) mantido(s) na importação."), std::string::npos) << s;
  EXPECT_EQ(Leituras(), wLeituras);
  EXPECT_EQ(LinhasCFOP(), wCFOP);
  ConfereLivros("segunda importação");
}

TEST_F(ImportarPafEcfComando, TheNaturesTheFilesNeedAreAskedForOnTheCommandLine) {
  const std::string a = FArquivoA();
  std::string s;
  EXPECT_EQ(Escrita("importar paf-ecf --empresa 1 --inicio 2024-03-01 --fim 2024-03-31 " + teste::ArgumentosShell({a}), s), 2)
      << s;
  EXPECT_NE(s.find("informe --natureza e --natureza-st (nada foi importado)."), std::string::npos) << s;
  EXPECT_EQ(Escrita("importar paf-ecf --empresa 1 --inicio 2024-03-31 --fim 2024-03-01 --natureza 5102 " +
                        teste::ArgumentosShell({a}),
                    s),
            2)
      << s;
  EXPECT_TRUE(Leituras().empty());
}

// "escrita importar mrc": a summary file of two days; the nature of each line's CFOP; the same file
// again kept back.
TEST_F(ImportarPafEcfComando, SummaryFileReadingsAreStoredOnceWithTheNatureOfTheirCFOP) {
  TLeituraMRC d1, d2;
  d1.GTIni = 100000;
  d1.GTFin = 110000;
  d1.Faixas = {{1, 10000, 1700, 1700}};
  d2 = d1;
  d2.Data = "20240306";
  d2.CRZ = 2;
  d2.CupIni = 21;
  d2.CupFin = d2.COO = 40;
  d2.GTIni = 110000;
  d2.GTFin = 112000;
  d2.Faixas.clear();
  d2.Isentas = 2000;
  const std::string a = GravaLinhas("mrc.txt", {LinhaMRC(d1), LinhaMRC(d2)});
  std::string s;
  EXPECT_EQ(Escrita("importar mrc --empresa 1 --inicio 2024-03-01 --fim 2024-03-31 " + teste::ArgumentosShell({a}), s), 0)
      << s;
  EXPECT_NE(s.find("; reduções Z lidas: 2; retidas na revisão: 0"), std::string::npos) << s;
  const std::vector<std::string> wCFOP = {"2024-03-05|1|5102000|100,00|17,00|100,00", "2024-03-06|1|5102000|-|-|20,00"};
  EXPECT_EQ(LinhasCFOP(), wCFOP);
  ConfereLivros("primeira importação");
  EXPECT_EQ(Escrita("importar mrc --empresa 1 --inicio 2024-03-01 --fim 2024-03-31 " + teste::ArgumentosShell({a}), s), 0)
      << s;
  EXPECT_NE(s.find("MRC: 2 documento(s) inconsistente(s) mantido(s) na importação."), std::string::npos) << s;
  EXPECT_EQ(LinhasCFOP(), wCFOP);
  ConfereLivros("segunda importação");
}

// "escrita importar c490": the analytic lines of the days a summary file stored, under their readings;
// the same file again told as stored; a day of no reading kept back; a line out of the layout refused
// whole; the other company untouched.
TEST_F(ImportarPafEcfComando, AnalyticLinesGoUnderTheStoredReadingsOnce) {
  TLeituraMRC d1;
  d1.GTIni = 100000;
  d1.GTFin = 110000;
  d1.Faixas = {{1, 10000, 1700, 1700}};
  std::string s;
  for (int wEmp : {1, 2}) {
    const std::string m = GravaLinhas("mrc" + std::to_string(wEmp) + ".txt", {LinhaMRC(d1)});
    ASSERT_EQ(Escrita("importar mrc --empresa " + std::to_string(wEmp) + " --inicio 2024-03-01 --fim 2024-03-31 " +
                          teste::ArgumentosShell({m}),
                      s),
              0)
        << s;
  }
  auto Analiticos = [&] {
    return Linhas("select c.BDCODEMP, cast(z.BDDATAREDZ as varchar(10)), c.BDORDEMTOT, c.BDCODNAT, cast(c.BDALIQTOT as "
                  "numeric(18,2)), cast(c.BDVLROPER as numeric(18,2)), cast(c.BDVLRICMS as numeric(18,2)) from "
                  "OKA_EMP_TREDZC490 c join OKA_EMP_TREDZ z on z.BDCODEMP = c.BDCODEMP and z.BDCHAVE = c.BDCHAVE "
                  "order by 1, 2, 3");
  };
  const std::vector<std::string> wAntes = Analiticos();
  const std::string a = GravaLinhas("c490.txt", {"1,MRC-A,20240305,1,20,000,5102,17.00,100.00,100.00,17.00,0",
                                                 "1,MRC-A,20240305,1,20,060,5405,0.00,1000.00,0.00,0.00,0"});
  const std::string wComando = "importar c490 --empresa 1 --inicio 2024-03-01 --fim 2024-03-31 ";
  EXPECT_EQ(Escrita(wComando + teste::ArgumentosShell({a}), s), 0) << s;
  EXPECT_NE(s.find("; linhas lidas: 2; retidas na revisão: 0"), std::string::npos) << s;
  std::vector<std::string> wDepois = Analiticos();
  EXPECT_EQ(wDepois.size(), wAntes.size() + 2);
  int n1 = 0;
  for (const auto& l : wAntes) n1 += l.rfind("1|", 0) == 0;
  EXPECT_EQ(wDepois.at(n1), "1|2024-03-05|" + std::to_string(n1 + 1) + "|5102000|17,00|100,00|17,00");
  EXPECT_EQ(wDepois.at(n1 + 1), "1|2024-03-05|" + std::to_string(n1 + 2) + "|5405000|0,00|1000,00|0,00");
  ConfereLivros("primeira importação");
  // Again, with a day of no reading: the stored lines told, the other kept back, nothing written.
  const std::string b = GravaLinhas("c490b.txt", {"1,MRC-A,20240305,1,20,000,5102,17.00,100.00,100.00,17.00,0",
                                                  "1,MRC-A,20240307,1,20,000,5102,17.00,10.00,10.00,1.70,0"});
  EXPECT_EQ(Escrita(wComando + teste::ArgumentosShell({b}), s), 0) << s;
  EXPECT_NE(s.find("registro já existe na base!"), std::string::npos) << s;
  EXPECT_NE(s.find("Não existe lançamento de Redução Z informado para a maquina ordem 1 na data 07/03/2024!"),
            std::string::npos)
      << s;
  EXPECT_NE(s.find("retidas na revisão: 1"), std::string::npos) << s;
  EXPECT_EQ(Analiticos(), wDepois);
  ConfereLivros("segunda importação");
  // A line out of the layout: refused whole.
  const std::string c = GravaLinhas("c490c.txt", {"1,MRC-A,20240305,1,20,040,5102,0.00,5.00,0.00,0.00,0",
                                                  "1,MRC-A,20240305,1,20,040,5102,0.00,5.00,0.00,0.00"});
  EXPECT_EQ(Escrita(wComando + teste::ArgumentosShell({c}), s), 1) << s;
  EXPECT_NE(s.find("Arquivo fora do layout padrão! Arquivo: 'c490c.txt', linha 2."), std::string::npos) << s;
  EXPECT_EQ(Analiticos(), wDepois);
  EXPECT_EQ(Escrita("importar c490 --empresa 1 --inicio 2024-03-31 --fim 2024-03-01 " + teste::ArgumentosShell({c}), s), 2)
      << s;
  ConfereLivros("linha fora do leiaute");
}

}  // namespace ImportarPafEcfComandoTest_
}  // namespace escrita

namespace escrita {
namespace ImportarC425ComandoTest_ {

// The same day of machine 1 ("SERIE-A") of companies 1 and 2 by two roads: company 1's EFD file
// gives the reading with its item totals (C400/C405/C420/C425 with their PIS/COFINS lines);
// company 2's gives the reading and its products without items, and "escrita importar c425" adds
// them from a comma-separated file. The item rows of both companies are compared column by column.
class ImportarC425Comando : public teste::TComandoTeste {
protected:
  void SetUp() override {
    TComandoTeste::SetUp();
    std::string s;
    ASSERT_EQ(Escrita("empresa criar --codigo 1 --nome Demo --cnpj 11222333000181 --uf SP --municipio 3550308", s), 0) << s;
    ASSERT_EQ(Escrita("empresa criar --codigo 2 --nome Outra --cnpj 11444777000161 --uf SP --municipio 3550308", s), 0) << s;
    ASSERT_EQ(Escrita("empresa criar --codigo 3 --nome Terceira --cnpj 11444777000242 --uf SP --municipio 3550308", s), 0) << s;
    for (const char* c : {"1", "2", "3"}) ASSERT_EQ(Escrita(std::string("empresa alterar --perfil B --codigo ") + c, s), 0) << s;
    for (const char* n : {"(5102000, 'Venda')", "(5405000, 'Venda ST')"})
      FBanco.Conexao().ExecSQL(std::string("update or insert into OKA_BASE_TNATOP (BDCODNAT, BDNOMENAT) values ") + n +
                               " matching (BDCODNAT)");
  }
  // The EFD file of a company's March: the reading of the 5th (taxed at 18 % and under
  // substitution), with the item lines or without them.
  void ImportaSped(int prEmp, const std::string& prCNPJ, bool prItens, bool prAnaliticos = true) {
    std::vector<std::string> c = {"|C001|0|", "|C400|2D|ECF-IF|SERIE-A|1|", "|C405|05032024|1234|567|100|10350,00|350,00|",
                                  "|C420|01T1800|250,00|01||"};
    if (prItens)
      c.insert(c.end(), {"|C425|P1|3|UN|150,00|2,48|11,40|", "|C425_KVT_PIS|01|150,00|1,6500|0|0|",
                         "|C425_KVT_COFINS|01|150,00|7,6000|0|0|", "|C425|P2|1,5|UN|100,00|1,65|7,60|",
                         "|C425_KVT_PIS|01|100,00|1,6500|0|0|", "|C425_KVT_COFINS|01|100,00|7,6000|0|0|"});
    c.push_back("|C420|F1|100,00|||");
    if (prItens)
      c.insert(c.end(), {"|C425|P3|4|UN|100,00|0|0|", "|C425_KVT_PIS|04|0|0|0|0|", "|C425_KVT_COFINS|04|0|0|0|0|"});
    if (prAnaliticos)
      c.insert(c.end(), {"|C490|000|5102|18,00|250,00|250,00|45,00||", "|C490|060|5405|0|100,00|0|0||"});
    c.push_back("|C990|" + std::to_string(c.size() + 1) + "|");
    std::vector<std::string> l = {"|0000|017|0|01032024|31032024|EMPRESA|" + prCNPJ + "||SP|123|3550308||B|1|",
                                  "|0001|0|", "|0190|UN|UNIDADE|", "|0200|P1|Produto 1|||UN|00|22021000||22||18,00||",
                                  "|0200|P2|Produto 2|||UN|00|22021000||22||18,00||",
                                  "|0200|P3|Produto 3|||UN|00|22029000||22||0,00||", "|0990|7|"};
    l.insert(l.end(), c.begin(), c.end());
    l.insert(l.end(), {"|9001|1|", "|9990|2|"});
    l.push_back("|9999|" + std::to_string(l.size() + 1) + "|");
    const std::string a = GravaLinhas("sped" + std::to_string(prEmp) + ".txt", l, "\r\n");
    std::string s;
    ASSERT_EQ(Escrita("importar sped --empresa " + std::to_string(prEmp) + " " + teste::ArgumentosShell({a}), s), 0) << s;
  }
  // The item rows of a company, each column by name, the product by its code in the file.
  std::vector<std::map<std::string, std::string>> Itens(int prEmp) {
    return LinhasDasLeituras(prEmp, {"OKA_EMP_TREDZC425", "OKA_EMP_TREDZC425ALIQ"});
  }
  // The rows of the tables prTabelas of a company's readings (by product; the analytic, by-rate and
  // per-CFOP lines by their order), each column by name but the company, the reading's key and the
  // product's.
  std::vector<std::map<std::string, std::string>> LinhasDasLeituras(int prEmp, const std::vector<const char*>& prTabelas) {
    std::vector<std::map<std::string, std::string>> w;
    for (const char* t : prTabelas) {
      const std::string wOrdem = std::string(t) == "OKA_EMP_TREDZC490"      ? "BDORDEMTOT"
                                 : std::string(t) == "OKA_EMP_TREDZVARALIQ" ? "BDORDEMICMS"
                                 : std::string(t) == "OKA_EMP_TREDZVARCFOP" ? "BDORDEMVARCFOP"
                                                                            : "";
      const bool wC490 = !wOrdem.empty();
      const auto r = FBanco.Conexao().ConsultaSQL(
          std::string("select ") + (wC490 ? "cast(c." + wOrdem + " as varchar(10))" : std::string("p.BDCODSAIDA")) +
          " as PRODUTO, cast(z.BDDATAREDZ as varchar(10)) as DIA, c.* from " + t +
          " c join OKA_EMP_TREDZ z on z.BDCODEMP = c.BDCODEMP and z.BDCHAVE = c.BDCHAVE " +
          (wC490 ? "" : "left join TCADPRO_VINC p on p.BDCODEMP = c.BDCODEMP and p.BDCODPROD = c.BDCODPROD ") +
          "where c.BDCODEMP = " + std::to_string(prEmp) + " order by 1");
      const auto n = FBanco.Conexao().ConsultaSQL(
          std::string("select trim(RDB$FIELD_NAME) from RDB$RELATION_FIELDS where RDB$RELATION_NAME = '") + t +
          "' order by RDB$FIELD_POSITION");
      for (const auto& l : r) {
        std::map<std::string, std::string> m{{"TABELA", t}};
        m["PRODUTO"] = l[0].IsNull() ? "null" : l[0].AsString();
        m["DIA"] = l[1].AsString();
        for (size_t i = 0; i < n.size() && i + 2 < l.size(); ++i) {
          const std::string c = n[i][0].AsString();
          if (c == "BDCODEMP" || c == "BDCHAVE" || c == "BDCODPROD") continue;
          m[c] = l[i + 2].IsNull() ? "null" : l[i + 2].AsString();
        }
        w.push_back(std::move(m));
      }
    }
    return w;
  }
  static std::vector<std::string> Diferencas(const std::vector<std::map<std::string, std::string>>& a,
                                             const std::vector<std::map<std::string, std::string>>& b) {
    std::vector<std::string> w;
    if (a.size() != b.size()) return {"linhas: " + std::to_string(a.size()) + " e " + std::to_string(b.size())};
    for (size_t i = 0; i < a.size(); ++i)
      for (const auto& [c, v] : a[i])
        if (b[i].count(c) == 0 || b[i].at(c) != v)
          w.push_back(a[i].at("TABELA") + " " + a[i].at("PRODUTO") + " " + c + ": " + v + " e " +
                      (b[i].count(c) ? b[i].at(c) : "-"));
    return w;
  }
  static std::string LinhaC425(const std::string& prCST, const std::string& prAliq, const std::string& prProduto,
                               const std::string& prQtd, const std::string& prValor, const std::string& prPisCofins,
                               const std::string& prMaquina = "1,SERIE-A", const std::string& prDia = "20240305") {
    return prMaquina + "," + prDia + ",1,100," + prCST + "," + prAliq + "," + prProduto + ",UN," + prQtd + "," + prValor +
           "," + prPisCofins;
  }
};

TEST_F(ImportarC425Comando, ItemTotalsOfAFileMatchTheEfdReadingsColumnByColumn) {
  ImportaSped(1, "11222333000181", true);
  ImportaSped(2, "11444777000161", false);
  ConfereLivros("leituras do SPED");
  const auto wSped = Itens(1);
  ASSERT_EQ(wSped.size(), 3u);
  ASSERT_TRUE(Itens(2).empty());
  const std::vector<std::string> wArquivo = {
      LinhaC425("000", "18.00", "P1", "1.00", "60.00", "4.56,0.99,01,60.00,1.65,0,0,01,60.00,7.60,0,0,0"),
      "   ",
      LinhaC425("060", "0.00", "P3", "4.00", "100.00", "0,0,04,0,0,0,0,04,0,0,0,0,0"),
      LinhaC425("000", "18.00", "P2", "1.50", "100.00", "7.60,1.65,01,100.00,1.65,0,0,01,100.00,7.60,0,0,0"),
      // The same product again: added onto its row.
      LinhaC425("000", "18.00", "P1", "2.00", "90.00", "6.84,1.49,01,90.00,1.65,0,0,01,90.00,7.60,0,0,0")};
  const std::string a = GravaLinhas("c425.txt", wArquivo);
  const std::string wComando = "importar c425 --empresa 2 --inicio 2024-03-01 --fim 2024-03-31 ";
  std::string s;
  EXPECT_EQ(Escrita(wComando + teste::ArgumentosShell({a}), s), 0) << s;
  EXPECT_NE(s.find("; linhas lidas: 4; retidas na revisão: 0"), std::string::npos) << s;
  const auto wC425 = Itens(2);
  // Nothing differs but the totaliser number of the rate's later records, which the file does not
  // give: 1 for a rate's first record, 2 for the others.
  EXPECT_EQ(Diferencas(wSped, wC425), (std::vector<std::string>{"OKA_EMP_TREDZC425ALIQ P1 BDNUMTOT: 1 e 2",
                                                                "OKA_EMP_TREDZC425ALIQ P2 BDNUMTOT: 1 e 2"}));
  ConfereLivros("primeira importação");
  // Again: every line told as held by its reading; nothing stored twice; another machine, unknown,
  // kept back; company 1 and 3 untouched.
  const std::string b = GravaLinhas("c425b.txt", {wArquivo[0], LinhaC425("000", "18.00", "P1", "1.00", "1.00",
                                                                         "0,0,01,0,0,0,0,01,0,0,0,0,0", "9,SERIE-X")});
  EXPECT_EQ(Escrita(wComando + teste::ArgumentosShell({b}), s), 0) << s;
  EXPECT_NE(s.find("': Resumo de itens do movimento diário (C425) já existente na base!"), std::string::npos) << s;
  EXPECT_NE(s.find("Maquina de ECF nº9, série SERIE-X não cadastrada, para o registro data 05/03/2024!"),
            std::string::npos)
      << s;
  EXPECT_NE(s.find("retidas na revisão: 1"), std::string::npos) << s;
  EXPECT_EQ(Itens(2), wC425);
  EXPECT_EQ(Itens(1), wSped);
  EXPECT_TRUE(Itens(3).empty());
  EXPECT_EQ(Linhas("select count(*) from OKA_EMP_TREDZ"), std::vector<std::string>{"2"});
  EXPECT_EQ(Linhas("select count(*) from OKA_EMP_TREDZC425ALIQ where BDCHAVE = 0"), std::vector<std::string>{"0"});
  ConfereLivros("segunda importação");
}

// A line of 23 fields: the layout error with the file and the line, nothing staged or stored, also
// of the good line before it; the other company's file of no stored reading: told, nothing stored.
TEST_F(ImportarC425Comando, ALineOutOfTheLayoutRefusesTheFileAndADayOfNoReadingStoresNothing) {
  ImportaSped(2, "11444777000161", false);
  const std::string wBoa = LinhaC425("060", "0.00", "P3", "4.00", "100.00", "0,0,04,0,0,0,0,04,0,0,0,0,0");
  const std::string a = GravaLinhas("c425c.txt", {wBoa, wBoa.substr(0, wBoa.rfind(','))});
  std::string s;
  EXPECT_EQ(Escrita("importar c425 --empresa 2 --inicio 2024-03-01 --fim 2024-03-31 " + teste::ArgumentosShell({a}), s), 1)
      << s;
  EXPECT_NE(s.find("Arquivo fora do layout padrão! Arquivo: 'c425c.txt', linha 2."), std::string::npos) << s;
  EXPECT_EQ(s.find("Não há dados"), std::string::npos) << s;
  EXPECT_TRUE(Itens(2).empty());
  EXPECT_EQ(Linhas("select count(*) from TMP_OKA_EMP_TREDZC425_TEMP"), std::vector<std::string>{"0"});
  // Company 3 has no reading of the day.
  const std::string b = GravaLinhas("c425d.txt", {wBoa});
  EXPECT_EQ(Escrita("importar c425 --empresa 3 --inicio 2024-03-01 --fim 2024-03-31 " + teste::ArgumentosShell({b}), s), 0)
      << s;
  EXPECT_NE(s.find("Maquina de ECF nº1, série SERIE-A não cadastrada"), std::string::npos) << s;
  EXPECT_TRUE(Itens(3).empty());
  EXPECT_EQ(Escrita("importar c425 --empresa 2 --inicio 2024-03-31 --fim 2024-03-01 " + teste::ArgumentosShell({b}), s), 2)
      << s;
  ConfereLivros("linha fora do leiaute");
  // The database refusing the question whether the reading holds the line: the run stops with the
  // database's text, nothing stored. (The column the question names taken away, with the routines
  // that would write it; the block M assessment's reading of the lines, which other routines call,
  // emptied.)
  for (const char* c : {"DROP PROCEDURE SP_COMMIT_IMP_REDZ", "DROP PROCEDURE SP_ATUALIZAVLRICMS_C425ALIQ",
                        "DROP PROCEDURE OKA_SP_SVA_4310_TREDZ",
                        "CREATE OR ALTER PROCEDURE SP_APURACAO_BLOCOM_LEITURAS (PCODEMP INTEGER, PINI DATE, PFIM DATE)"
                        " RETURNS (BDCODEMP INTEGER, BDCHAVE INTEGER, BDORDEM INTEGER, BDORDEMPRO INTEGER,"
                        " BDCSTPIS VARCHAR(3), BDCSTCOF VARCHAR(3), BDALIQPIS NUMERIC(18,4), BDALIQCOF NUMERIC(18,4),"
                        " BDVALOR NUMERIC(18,4), BDBCPIS NUMERIC(18,4), BDBCCOF NUMERIC(18,4), BDCODNATREC INTEGER,"
                        " BDCODCSTPIS INTEGER, BDCODCSTCOF INTEGER) AS BEGIN END",
                        "ALTER TABLE OKA_EMP_TREDZC425 ALTER COLUMN BDCODPROD TO BDCODPROD_X"})
    FBanco.Conexao().ExecSQL(c);
  EXPECT_EQ(Escrita("importar c425 --empresa 2 --inicio 2024-03-01 --fim 2024-03-31 " + teste::ArgumentosShell({b}), s), 1)
      << s;
  EXPECT_NE(s.find("Erro ao importar o registro C425: "), std::string::npos) << s;
  EXPECT_NE(s.find("BDCODPROD"), std::string::npos) << s;
  EXPECT_EQ(Linhas("select count(*) from TMP_OKA_EMP_TREDZC425_TEMP"), std::vector<std::string>{"0"});
}


// A product the company's registry does not know (P9: no 0200 line of any file gave it): its lines
// are told and not stored, by the rate totals and without ICMS alike, at every run; the known
// product's line of the same file is stored once.
TEST_F(ImportarC425Comando, AProductTheRegistryDoesNotKnowIsToldAndNotStoredAtAnyRun) {
  ImportaSped(2, "11444777000161", false);
  const std::string wPis = "0,0,01,0,0,0,0,01,0,0,0,0,0";
  const std::string a = GravaLinhas("c425p9.txt", {LinhaC425("000", "18.00", "P9", "1.00", "1000.00", wPis),
                                                   LinhaC425("060", "0.00", "P9", "2.00", "30.00", wPis),
                                                   LinhaC425("000", "18.00", "P1", "1.00", "60.00", wPis)});
  const std::string wComando = "importar c425 --empresa 2 --inicio 2024-03-01 --fim 2024-03-31 ";
  std::string s;
  for (int wVez = 1; wVez <= 2; ++wVez) {
    EXPECT_EQ(Escrita(wComando + teste::ArgumentosShell({a}), s), 0) << wVez << s;
    EXPECT_NE(s.find("Produto 'P9' não cadastrado na empresa 2: suas linhas não foram gravadas; importe o "
                     "cadastro do produto (\"escrita importar sped\", registro 0200)"),
              std::string::npos)
        << wVez << s;
    EXPECT_EQ(Linhas("select count(*) from OKA_EMP_TREDZC425 where BDCODEMP = 2"), std::vector<std::string>{"0"}) << wVez << s;
    EXPECT_EQ(Linhas("select count(*) from OKA_EMP_TREDZC425ALIQ where BDCODEMP = 2"), std::vector<std::string>{"1"})
        << wVez << s;
    EXPECT_EQ(Linhas("select count(*) from OKA_EMP_TREDZC425ALIQ where BDCODEMP = 2 and coalesce(BDCODPROD, 0) = 0"),
              std::vector<std::string>{"0"})
        << wVez << s;
    ConfereLivros("produto desconhecido, vez " + std::to_string(wVez));
  }
}


// The totaliser of each tax situation (060 substitution 5, 040 exempt 6, 041 not taxed 7, any other
// 0; 000 under the reading's rate total of its rate); rows added to a reading that holds item totals
// take the orders after its stored ones; a commit the database refuses is told, nothing stored.
TEST_F(ImportarC425Comando, EachSituationGoesToItsTotaliserAfterTheStoredRowsAndARefusedCommitStoresNothing) {
  ImportaSped(2, "11444777000161", false);
  const std::string wSemPis = "0,0,01,0,0,0,0,01,0,0,0,0,0";
  const std::string wComando = "importar c425 --empresa 2 --inicio 2024-03-01 --fim 2024-03-31 ";
  auto wLinhas = [&] {
    return Linhas("select t.BDCSTICMS, p.BDCODSAIDA, c.BDORDEMTOT, c.BDORDEMC425, cast(c.BDVLRACU as numeric(18,2)) from "
                  "OKA_EMP_TREDZC425 c join TCADPRO_VINC p on p.BDCODEMP = c.BDCODEMP and p.BDCODPROD = c.BDCODPROD "
                  "left join OKA_BASE_TTABCSTICMS t on t.BDCODCSTICMS = c.BDCODCSTICMS where c.BDCODEMP = 2 "
                  "union all select 'ALIQ', p.BDCODSAIDA, c.BDORDEMICMS, c.BDORDEMC425, cast(c.BDALIQTOT as "
                  "numeric(18,2)) from OKA_EMP_TREDZC425ALIQ c join TCADPRO_VINC p on p.BDCODEMP = c.BDCODEMP and "
                  "p.BDCODPROD = c.BDCODPROD where c.BDCODEMP = 2 order by 1, 2, 3, 4");
  };
  std::string s;
  const std::string a = GravaLinhas("c425e.txt", {LinhaC425("060", "0.00", "P3", "1.00", "10.00", wSemPis),
                                                  LinhaC425("040", "0.00", "P1", "1.00", "20.00", wSemPis),
                                                  LinhaC425("041", "0.00", "P2", "1.00", "30.00", wSemPis),
                                                  LinhaC425("090", "0.00", "P3", "1.00", "40.00", wSemPis),
                                                  LinhaC425("0.00", "18.00", "P1", "1.00", "50.00", wSemPis)});
  EXPECT_EQ(Escrita(wComando + teste::ArgumentosShell({a}), s), 0) << s;
  // The row of totaliser 0 takes the analytic situation the item writer gives that order (000).
  EXPECT_EQ(wLinhas(), (std::vector<std::string>{"000|P3|0|1|40,00", "040|P1|6|1|20,00", "041|P2|7|1|30,00",
                                                 "060|P3|5|1|10,00", "ALIQ|P1|1|1|18,00"}));
  ConfereLivros("primeira importação");
  // Other products under the same totalisers: after the stored rows.
  const std::string b = GravaLinhas("c425f.txt", {LinhaC425("060", "0.00", "P1", "1.00", "15.00", wSemPis),
                                                  LinhaC425("000", "18.00", "P2", "1.00", "25.00", wSemPis)});
  EXPECT_EQ(Escrita(wComando + teste::ArgumentosShell({b}), s), 0) << s;
  const std::vector<std::string> wDepois = {"000|P3|0|1|40,00", "040|P1|6|1|20,00", "041|P2|7|1|30,00",
                                            "060|P1|5|2|15,00", "060|P3|5|1|10,00", "ALIQ|P1|1|1|18,00",
                                            "ALIQ|P2|1|2|18,00"};
  EXPECT_EQ(wLinhas(), wDepois);
  ConfereLivros("segunda importação");
  // The database refuses the rows under rate totals: told, nothing stored nor left staged.
  FBanco.Conexao().ExecSQL("create exception EX_C425_TESTE 'linha recusada'");
  FBanco.Conexao().ExecSQL("create trigger TG_C425_TESTE for OKA_EMP_TREDZC425ALIQ before insert as begin exception "
                           "EX_C425_TESTE; end");
  const std::string c = GravaLinhas("c425g.txt", {LinhaC425("041", "0.00", "P3", "1.00", "5.00", wSemPis),
                                                  LinhaC425("000", "18.00", "P3", "1.00", "5.00", wSemPis)});
  EXPECT_EQ(Escrita(wComando + teste::ArgumentosShell({c}), s), 1) << s;
  EXPECT_NE(s.find("linha recusada"), std::string::npos) << s;
  FBanco.Conexao().ExecSQL("drop trigger TG_C425_TESTE");
  EXPECT_EQ(wLinhas(), wDepois);
  ConfereLivros("gravação recusada");
}

// The same day of machine 1 by two roads: company 1's Sintegra file (60M, 60A, 60I, 75) gives the
// reading with its item totals and analytic lines; company 2's EFD file gives the reading alone
// (C400/C405/C420) and "importar c425" and "importar c490" add the items and the analytic lines.
// The rows of both are compared column by column: what differs is what the layouts do not carry.
// Company 4's PAF-ECF file of the same day gives the same reading and rows again, and company 5's
// whole EFD file (with C490) the same reading; the month's re-accounting then gives each the same
// postings.
TEST_F(ImportarC425Comando, ItemsAndAnalyticLinesOfTheFilesMatchTheSintegraReadingColumnByColumn) {
  namespace sg = teste::sintegra;
  std::string s;
  const std::string d = "20240305";
  const std::string cSerie = "SERIE-A";
  auto i60 = [&](int item, const char* prod, long long qtd, long long unit, long long base, const char* tot, long long icms) {
    return "60I" + d + sg::Texto(cSerie, 20) + "2D" + sg::Numero(100, 6) + sg::Numero(item, 3) + sg::Texto(prod, 14) +
           sg::Numero(qtd, 13) + sg::Numero(unit, 13) + sg::Numero(base, 12) + sg::Texto(tot, 4) + sg::Numero(icms, 12) +
           std::string(16, ' ');
  };
  auto r75 = [&](const char* prod, const char* ncm, const char* desc) {
    return "75" + std::string("20240301") + "20240331" + sg::Texto(prod, 14) + sg::Texto(ncm, 8) + sg::Texto(desc, 53) +
           sg::Texto("UN", 6) + sg::Numero(0, 5) + sg::Numero(0, 4) + sg::Numero(0, 5) + sg::Numero(0, 13);
  };
  std::vector<std::string> wLinhas = {
      sg::Registro10("11222333000181"),
      "60M" + d + sg::Texto(cSerie, 20) + sg::Numero(1, 3) + "2D" + sg::Numero(99, 6) + sg::Numero(100, 6) +
          sg::Numero(567, 6) + sg::Numero(180, 3) + sg::Numero(35000, 16) + sg::Numero(1035000, 16) + std::string(37, ' '),
      "60A" + d + sg::Texto(cSerie, 20) + sg::Texto("1800", 4) + sg::Numero(25000, 12) + std::string(79, ' '),
      "60A" + d + sg::Texto(cSerie, 20) + sg::Texto("F", 4) + sg::Numero(10000, 12) + std::string(79, ' '),
      i60(1, "P1", 3000, 5000, 15000, "1800", 2700),
      i60(2, "P2", 2000, 5000, 10000, "1800", 1800),
      i60(3, "P3", 4000, 2500, 0, "F", 0),
      r75("P1", "22021000", "Produto 1"),
      r75("P2", "22021000", "Produto 2"),
      r75("P3", "22029000", "Produto 3")};
  std::map<std::string, int> wTipos;
  for (const auto& l : wLinhas)
    if (l.substr(0, 2) >= "50") ++wTipos[l.substr(0, 2)];
  std::string w90 = "90" + std::string("11222333000181") + sg::Texto("ISENTO", 14);
  for (const auto& [t, q] : wTipos) w90 += t + sg::Numero(q, 8);
  wLinhas.push_back(sg::Texto(w90 + "99" + sg::Numero(static_cast<long long>(wLinhas.size()) + 1, 8), 125) + "1");
  // The companies keep an on-line plan for the readings' natures.
  for (int e : {1, 2}) teste::PlanoOnlineLeituras(FBanco.Conexao(), e);
  ASSERT_EQ(Escrita("importar sintegra --empresa 1 --inicio 2024-03-01 --fim 2024-03-31 --natureza-60 5102 "
                    "--natureza-st-60 5405 --valor-bruto-60i " + teste::ArgumentosShell({GravaLinhas("sintegra.txt", wLinhas, "\r\n")}),
                    s),
            0)
      << s;
  ImportaSped(2, "11444777000161", false, false);
  const std::string wSemPis = "0,0,01,0,0,0,0,01,0,0,0,0,0";
  const std::string wPeriodo = " --empresa 2 --inicio 2024-03-01 --fim 2024-03-31 ";
  ASSERT_EQ(Escrita("importar c425" + wPeriodo +
                        teste::ArgumentosShell({GravaLinhas("c425.txt", {LinhaC425("000", "18.00", "P1", "3.00", "150.00", wSemPis),
                                                                          LinhaC425("000", "18.00", "P2", "2.00", "100.00", wSemPis),
                                                                          LinhaC425("060", "0.00", "P3", "4.00", "100.00", wSemPis)})}),
                    s),
            0)
      << s;
  ASSERT_EQ(Escrita("importar c490" + wPeriodo +
                        teste::ArgumentosShell({GravaLinhas("c490.txt", {"1,SERIE-A,20240305,1,100,000,5102,18.00,250.00,250.00,45.00,0",
                                                                          "1,SERIE-A,20240305,1,100,060,5405,0.00,100.00,0.00,0.00,0"})}),
                    s),
            0)
      << s;
  const std::vector<const char*> cTabelas = {"OKA_EMP_TREDZC425", "OKA_EMP_TREDZC425ALIQ", "OKA_EMP_TREDZC490"};
  const auto wSintegra = LinhasDasLeituras(1, cTabelas), wArquivos = LinhasDasLeituras(2, cTabelas);
  EXPECT_EQ(wSintegra.size(), 5u);
  // Register 60I carries no PIS/COFINS: those columns are blank by that road (and only those of
  // them differ); every other difference is listed.
  std::vector<std::string> wOutras;
  for (const std::string& l : Diferencas(wSintegra, wArquivos)) {
    const std::string c = l.substr(0, l.find(':'));
    const std::string wColuna = c.substr(c.rfind(' ') + 1);
    if (wColuna.find("PIS") != std::string::npos || wColuna.find("COF") != std::string::npos)
      EXPECT_NE(l.find(": null e "), std::string::npos) << l;
    else
      wOutras.push_back(l);
  }
  // Neither 60A nor 60I carries the ICMS situation of an item (only its totaliser) nor the number of
  // a totaliser: by register 60 the situation is blank, the rate items all take number 1 and the
  // substitution ones none; the C425 file gives the situation, and its rate items take 1 for a
  // rate's first record and 2 for the others (as against the EFD road).
  EXPECT_EQ(wOutras, (std::vector<std::string>{"OKA_EMP_TREDZC425 P3 BDCODCSTICMS: null e 9",
                                               "OKA_EMP_TREDZC425 P3 BDNUMTOT: null e 1",
                                               "OKA_EMP_TREDZC425ALIQ P1 BDCODCSTICMS: null e 1",
                                               "OKA_EMP_TREDZC425ALIQ P2 BDCODCSTICMS: null e 1",
                                               "OKA_EMP_TREDZC425ALIQ P2 BDNUMTOT: 1 e 2"}));
  // The analytic lines (C490) are equal column by column; a second run of both files stores nothing
  // more; company 3 untouched.
  EXPECT_EQ(std::count_if(wSintegra.begin(), wSintegra.end(), [](const auto& m) { return m.at("TABELA") == "OKA_EMP_TREDZC490"; }), 2);
  // The rate rows of the readings are equal; the per-CFOP lines are the reading's road's: register 60
  // gives one per totaliser, while the C490 file adds analytic lines only to a reading that has none.
  EXPECT_EQ(Diferencas(LinhasDasLeituras(1, {"OKA_EMP_TREDZVARALIQ"}), LinhasDasLeituras(2, {"OKA_EMP_TREDZVARALIQ"})),
            std::vector<std::string>{});
  EXPECT_EQ(LinhasDasLeituras(1, {"OKA_EMP_TREDZVARCFOP"}).size(), 2u);
  EXPECT_TRUE(LinhasDasLeituras(2, {"OKA_EMP_TREDZVARCFOP"}).empty());
  for (const char* r : {"c425", "c490"})
    EXPECT_EQ(Escrita(std::string("importar ") + r + wPeriodo + teste::ArgumentosShell({(FPasta / (std::string(r) + ".txt")).string()}), s), 0)
        << s;
  EXPECT_EQ(LinhasDasLeituras(2, cTabelas), wArquivos);
  EXPECT_TRUE(LinhasDasLeituras(3, cTabelas).empty());
  ConfereLivros("os dois caminhos");
  // A third road: company 4's PAF-ECF file of the same day (the reading's E12, its two totalisers
  // and the coupon's three items).
  ASSERT_EQ(Escrita("empresa criar --codigo 4 --nome Quarta --cnpj 11444777000323 --uf SP --municipio 3550308", s), 0) << s;
  ASSERT_EQ(Escrita("empresa alterar --perfil B --codigo 4", s), 0) << s;
  teste::PlanoOnlineLeituras(FBanco.Conexao(), 4);
  {
    using namespace teste::pafecf;
    const std::string wPaf = GravaLinhas(
        "paf.txt", {E00(cSerie), E01(cSerie, 1, "11444777000323", d, d), E11(cSerie, 567, 180, 100, 1035000),
                    E12(cSerie, 567, 100, 180, d, 35000), E13(cSerie, 567, "01T1800", 25000), E13(cSerie, 567, "F1", 10000),
                    E15(cSerie, 100, 1, "P1", "Produto 1", 3000, 5000, 15000, "01T1800"),
                    E15(cSerie, 100, 2, "P2", "Produto 2", 2000, 5000, 10000, "01T1800"),
                    E15(cSerie, 100, 3, "P3", "Produto 3", 4000, 2500, 10000, "F1"), EAD()});
    ASSERT_EQ(Escrita("importar paf-ecf --empresa 4 --inicio 2024-03-01 --fim 2024-03-31 --natureza 5102 --natureza-st "
                      "5405 " + teste::ArgumentosShell({wPaf}),
                      s),
              0)
        << s;
  }
  // The same reading, rate rows, per-CFOP lines, item totals and analytic lines column by column, but
  // the totaliser number register 60 does not carry (the file's "F1" gives 1).
  auto wLeitura = [&](int prEmp) {
    return Linhas("select cast(z.BDDATAREDZ as varchar(10)), m.BDNRMAQ, m.BDSERIEMAQ, z.BDPOSCRO, z.BDPOSCRZ, "
                  "z.BDNUMCUPFIN, z.BDNUMCOO, z.BDVALVENBRU, z.BDVALGTFINAL, z.BDICMSVARBASES, z.BDSTICMS, "
                  "z.BDISENTASICMS, z.BDNAOINCIDICMS, z.BDISSQN from OKA_EMP_TREDZ z join OKA_BASE_TCADMAQMRC m on "
                  "m.BDCODEMP = z.BDCODEMP and m.BDORDEMMAQ = z.BDORDEMMAQ where z.BDCODEMP = " + std::to_string(prEmp));
  };
  EXPECT_EQ(wLeitura(4), wLeitura(1));
  // (the first coupon, which the PAF-ECF file does not give: a new machine, unattended, starts at 1)
  EXPECT_EQ(Linhas("select BDCODEMP, BDNUMCUPINI from OKA_EMP_TREDZ where BDCODEMP in (1, 4) order by 1"),
            (std::vector<std::string>{"1|99", "4|1"}));
  std::vector<std::string> wPaf;
  for (const char* t : {"OKA_EMP_TREDZVARALIQ", "OKA_EMP_TREDZVARCFOP", "OKA_EMP_TREDZC425", "OKA_EMP_TREDZC425ALIQ",
                        "OKA_EMP_TREDZC490"})
    for (const std::string& l : Diferencas(LinhasDasLeituras(1, {t}), LinhasDasLeituras(4, {t}))) wPaf.push_back(l);
  EXPECT_EQ(wPaf, (std::vector<std::string>{"OKA_EMP_TREDZC425 P3 BDNUMTOT: null e 1"}));
  ConfereLivros("o terceiro caminho");
  // A fourth road: company 5's EFD file with the analytic lines (C490).
  ASSERT_EQ(Escrita("empresa criar --codigo 5 --nome Quinta --cnpj 11444777000404 --uf SP --municipio 3550308", s), 0) << s;
  ASSERT_EQ(Escrita("empresa alterar --perfil B --codigo 5", s), 0) << s;
  teste::PlanoOnlineLeituras(FBanco.Conexao(), 5);
  ImportaSped(5, "11444777000404", true);
  ConfereLivros("o quarto caminho");
  // No road posts the readings it stores, though the companies have the plan; the re-accounting of the month posts them. Each road's
  // reading takes the same postings, the value and the ICMS of each nature, linked to the reading;
  // company 2's reading has no per-CFOP line (the C490 file gives analytic rows only): the
  // re-accounting tells it and posts nothing. A second run leaves one set.
  auto Lancamentos = [&](int prEmp) { return teste::LancamentosLeituras(FBanco.Conexao(), prEmp); };
  for (int e : {1, 2, 4, 5}) EXPECT_TRUE(Lancamentos(e).empty()) << e;
  const std::vector<std::string> cLancamentos = {"2024-03-05|1120|3101|250,00|2024-03-05",
                                                 "2024-03-05|1120|3102|100,00|2024-03-05",
                                                 "2024-03-05|3150|2150|45,00|2024-03-05"};
  for (int wVez = 1; wVez <= 2; ++wVez)
    for (int e : {1, 2, 4, 5}) {
      SCOPED_TRACE("empresa " + std::to_string(e) + ", vez " + std::to_string(wVez));
      const std::vector<std::string> r = teste::RecontabilizaLeituras(e, EncodeDate(2024, 3, 1), EncodeDate(2024, 3, 31));
      ConfereLivros("recontabilização");
      if (e == 2) {
        EXPECT_EQ(r, (std::vector<std::string>{"Erro: Chave 2 sem lançamento de varias cfops, por isso não será "
                                               "contabilizado, ajuste essa chave antes!",
                                               "Processo foi abortado porque há inconsistências nos lançamentos de "
                                               "redução Z!"}));
        EXPECT_TRUE(Lancamentos(e).empty());
      } else {
        EXPECT_EQ(r, std::vector<std::string>{"Processo concluido com sucesso!"});
        EXPECT_EQ(Lancamentos(e), cLancamentos);
      }
    }
  EXPECT_TRUE(Lancamentos(3).empty());
}

}  // namespace ImportarC425ComandoTest_
}  // namespace escrita
