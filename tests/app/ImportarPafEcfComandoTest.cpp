// "escrita importar paf-ecf", "mrc" and "c490" as a user runs them on a database of the template: two companies created
// by the command line, a PAF-ECF file of a month of company 1 and a file of company 2 given together;
// the readings, their per-CFOP lines and rate rows stored once; the other company's file refused in a
// line (exit 1); the same file again: its readings told as stored and kept back (exit 0); the natures
// the files need asked for on the command line (exit 2); the books checked after every run.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/ComandoTeste.h"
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
