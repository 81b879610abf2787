// "escrita importar padrao" as a user runs it: companies and the customer registered by the command
// line, files of the standard entry layout written here; what is stored, what is told, the exit
// code, a second run, another company's run, and the ledger and orphan checks after each.

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "app/ComandoTeste.h"
#include "support/ChaveAcessoTeste.h"

namespace escrita {
namespace ImportarPadraoComandoTest_ {

// A line of the layout from its values by column (from 1), each between double quotes.
std::string LinhaPadrao(const std::map<int, std::string>& prValores, int prColunas) {
  std::string w;
  for (int p = 1; p <= prColunas; ++p) {
    if (p > 1) w += ",";
    auto it = prValores.find(p);
    w += "\"" + (it == prValores.end() ? std::string() : it->second) + "\"";
  }
  return w;
}

std::string Chave(const std::string& prNumero) {
  return teste::ComDigitoChave("352403" + std::string("11222333000181") + "55" + "001" +
                               std::string(9 - prNumero.size(), '0') + prNumero + "1" + "12345678");
}

// A sale's item line: customer, date, number, NF-e of series 1, CFOP 5102, value with ICMS at 18%,
// on credit, the company's CNPJ and the note's key.
std::string Venda(const std::string& prNumero, const std::string& prValor, const std::string& prICMS,
                  const std::string& prData = "20240305") {
  return LinhaPadrao({{2, "12.345.678/0001-95"}, {3, "SP"}, {4, prData}, {5, prNumero}, {7, "NFE"}, {8, "1"},
                      {9, "5102"}, {10, prValor}, {14, prValor}, {15, "18"}, {16, prICMS}, {62, "P"}, {67, "55"},
                      {152, "11.222.333/0001-81"}, {185, Chave(prNumero)}},
                     273);
}

class ImportarPadraoComando : public teste::TComandoTeste {
protected:
  void SetUp() override {
    teste::TComandoTeste::SetUp();
    std::string s;
    ASSERT_EQ(Escrita("empresa criar --codigo 1 --nome Demo --cnpj 11222333000181 --uf SP --municipio 3550308", s), 0) << s;
    ASSERT_EQ(Escrita("empresa criar --codigo 2 --nome Outra --cnpj 11444777000161 --uf SP --municipio 3550308", s), 0) << s;
    ASSERT_EQ(Escrita("empresa sped-icms-ipi --codigo 1 --desde 202401", s), 0) << s;
    // The customer, registered by the command that registers participants.
    ASSERT_EQ(Escrita("empresa nfse --codigo 1 --participante 12345678000195 --nome-participante Cliente --especie NFSE", s), 0)
        << s;
  }
  int Padrao(const std::string& prArgs, std::string& prSaida) {
    return Escrita("importar padrao --inicio 2024-03-01 --fim 2024-03-31 " + prArgs, prSaida);
  }
};

TEST_F(ImportarPadraoComando, OutgoingFileStoredOnceRefusalsToldAndAnotherCompanyRefused) {
  std::string s;
  const std::string a = GravaLinhas("saidas.txt", {Venda("101", "1000.00", "180.00"), Venda("101", "2500.50", "450.09"),
                                                   Venda("102", "1234.56", "222.22"),
                                                   Venda("103", "10.00", "1.80", "20240402")});
  // A line out of the period is refused: told, exit 1; the two notes are stored.
  EXPECT_EQ(Padrao("--empresa 1 --tipo saidas " + teste::EmAspasShell(a), s), 1) << s;
  EXPECT_NE(s.find("Linhas lidas: 4; documentos importados: 2; já gravados: 0; "), std::string::npos) << s;
  EXPECT_NE(s.find("recusados: 1"), std::string::npos) << s;
  EXPECT_NE(s.find("Lançamento - Documento 103, Data emissão 02/04/2024: Fora do período informado no filtro."),
            std::string::npos)
      << s;
  EXPECT_EQ(Linhas("select s.BDNUMDOCINI, s.BDVALORNOTA, s.BDCODTIPO, t.BDCGCTER from OKA_EMP_TMOVSAI s join TTERCEIRO t "
                   "on t.BDCODTER = s.BDCODTER where s.BDCODEMP = 1 order by 1"),
            (std::vector<std::string>{"101|3500,50|112|12.345.678/0001-95", "102|1234,56|112|12.345.678/0001-95"}));
  // Two lines of one nature are one item line of their sum.
  EXPECT_EQ(Linhas("select s.BDNUMDOCINI, i.BDCODNAT, i.BDVLRCONTAB, i.BDBASEICMS, i.BDVLRICMS from OKA_EMP_TMOVSAIITENS i "
                   "join OKA_EMP_TMOVSAI s on s.BDCODEMP = i.BDCODEMP and s.BDCHAVE = i.BDCHAVE where i.BDCODEMP = 1 order by 1"),
            (std::vector<std::string>{"101|5102000|3500,50|3500,50|630,09", "102|5102000|1234,56|1234,56|222,22"}));
  EXPECT_EQ(Valor("select count(*) from OKA_EMP_TC100SAI where BDCODEMP = 1"), 2);
  ConfereLivros("primeira importação");

  // The same file again: nothing new, each note told once as stored.
  EXPECT_EQ(Padrao("--empresa 1 --tipo saidas " + teste::EmAspasShell(a), s), 1) << s;
  EXPECT_NE(s.find("Linhas lidas: 4; documentos importados: 0; já gravados: 2; "), std::string::npos) << s;
  EXPECT_EQ(Valor("select count(*) from OKA_EMP_TMOVSAI where BDCODEMP = 1"), 2);
  ConfereLivros("segunda importação");

  // Another company's run of the file: refused with the file's CNPJ and the company's, nothing stored.
  EXPECT_EQ(Padrao("--empresa 2 --tipo saidas " + teste::EmAspasShell(a), s), 1) << s;
  EXPECT_NE(s.find("CNPJ da empresa lançada no arquivo diferente da empresa selecionada!"), std::string::npos) << s;
  EXPECT_NE(s.find("documentos importados: 0; "), std::string::npos) << s;
  EXPECT_EQ(Valor("select count(*) from OKA_EMP_TMOVSAI where BDCODEMP = 2"), 0);
  ConfereLivros("outra empresa");
}

// A note of model 01 with two items and a carrier, imported and confirmed; the file imported again
// with one item fewer and no carrier: the stored entry is the second file's (header, items, C100,
// no C160) and the books follow it; a third run of the same file changes nothing.
TEST_F(ImportarPadraoComando, ImportedAgainTheNoteBecomesTheSecondFile) {
  std::string s;
  auto wNota = [](const std::string& prCFOP, const std::string& prValor, bool prTransportador) {
    std::map<int, std::string> l{{2, "12.345.678/0001-95"}, {3, "SP"}, {4, "20240305"}, {5, "160"}, {7, "NF"}, {8, "1"},
                                 {9, prCFOP}, {10, prValor}, {14, prValor}, {15, "18"}, {62, "P"}, {67, "01"},
                                 {152, "11.222.333/0001-81"}, {188, "0"}, {189, "35.00"}};
    if (prTransportador) {
      l[203] = "33.444.555/0001-81";
      l[204] = "ABC1234";
      l[206] = "2";
    }
    return LinhaPadrao(l, 273);
  };
  const std::string a = GravaLinhas("primeira.txt", {wNota("5102", "1000.00", true), wNota("5405", "300.00", true)});
  ASSERT_EQ(Padrao("--empresa 1 --tipo saidas " + teste::EmAspasShell(a), s), 0) << s;
  EXPECT_EQ(Valor("select count(*) from OKA_EMP_TMOVSAIITENS where BDCODEMP = 1"), 2);
  EXPECT_EQ(Valor("select count(*) from OKA_EMP_TMOVSAIVLTRAN where BDCODEMP = 1"), 1);
  ConfereLivros("primeira");

  const std::string b = GravaLinhas("segunda.txt", {wNota("5102", "1200.00", false)});
  ASSERT_EQ(Padrao("--empresa 1 --tipo saidas " + teste::EmAspasShell(b), s), 0) << s;
  EXPECT_NE(s.find("Lançamento - Documento 160: já lançada na empresa 1; substituída pela do arquivo."), std::string::npos)
      << s;
  EXPECT_EQ(Linhas("select BDNUMDOCINI, BDMODELO, BDVALORNOTA, BDCODTIPO from OKA_EMP_TMOVSAI where BDCODEMP = 1"),
            std::vector<std::string>{"160|1|1200,00|112"});
  EXPECT_EQ(Linhas("select i.BDORDEM, i.BDCODNAT, i.BDVLRCONTAB from OKA_EMP_TMOVSAIITENS i where i.BDCODEMP = 1"),
            std::vector<std::string>{"1|5102000|1200,00"});
  EXPECT_EQ(Linhas("select c.BDVLRFRETE from OKA_EMP_TC100SAI c where c.BDCODEMP = 1"), std::vector<std::string>{"35"});
  EXPECT_EQ(Valor("select count(*) from OKA_EMP_TMOVSAIVLTRAN where BDCODEMP = 1"), 0);
  ConfereLivros("segunda");
  const auto wDepois = Linhas("select i.BDORDEM, i.BDCODNAT, i.BDVLRCONTAB, i.BDBASEICMS, i.BDVLRICMS from "
                              "OKA_EMP_TMOVSAIITENS i where i.BDCODEMP = 1");
  ASSERT_EQ(Padrao("--empresa 1 --tipo saidas " + teste::EmAspasShell(b), s), 0) << s;
  EXPECT_EQ(Linhas("select i.BDORDEM, i.BDCODNAT, i.BDVLRCONTAB, i.BDBASEICMS, i.BDVLRICMS from OKA_EMP_TMOVSAIITENS i "
                   "where i.BDCODEMP = 1"),
            wDepois);
  EXPECT_EQ(Valor("select count(*) from OKA_EMP_TMOVSAI where BDCODEMP = 1"), 1);
  ConfereLivros("terceira");
}

TEST_F(ImportarPadraoComando, IncomingFileAndBadCommandLines) {
  std::string s;
  const std::string e =
      GravaLinhas("entradas.txt", {LinhaPadrao({{2, "12.345.678/0001-95"}, {3, "SP"}, {4, "20240306"}, {5, "20240304"},
                                                {6, "555"}, {7, "NFE"}, {8, "1"}, {9, "1102"}, {10, "1500.00"},
                                                {14, "1500.00"}, {15, "12"}, {16, "180.00"}, {58, "V"}, {61, "55"},
                                                {134, "11.222.333/0001-81"}},
                                               254)});
  EXPECT_EQ(Padrao("--empresa 1 --tipo entradas " + teste::EmAspasShell(e), s), 0) << s;
  EXPECT_NE(s.find("Linhas lidas: 1; documentos importados: 1; já gravados: 0; "), std::string::npos) << s;
  EXPECT_EQ(Linhas("select e.BDNUMDOCINI, e.BDVALORNOTA, e.BDCODTIPO from OKA_EMP_TMOVENT e where e.BDCODEMP = 1"),
            std::vector<std::string>{"555|1500,00|111"});
  ConfereLivros("entradas");
  // Bad command lines: exit 2, nothing run.
  EXPECT_EQ(Padrao("--empresa 1 --tipo compras " + teste::EmAspasShell(e), s), 2) << s;
  EXPECT_NE(s.find("Tipo inválido: \"compras\" (saidas ou entradas)."), std::string::npos) << s;
  EXPECT_EQ(Escrita("importar padrao --empresa 1 --tipo entradas --inicio 2024-03-31 --fim 2024-03-01 " +
                        teste::EmAspasShell(e),
                    s),
            2)
      << s;
  // A file that is not there: one line, exit 1, nothing stored.
  EXPECT_EQ(Padrao("--empresa 1 --tipo entradas " + teste::EmAspasShell((FPasta / "falta.txt").string()), s), 1) << s;
  EXPECT_NE(s.find("Arquivo não encontrado"), std::string::npos) << s;
  EXPECT_EQ(Valor("select count(*) from OKA_EMP_TMOVENT where BDCODEMP = 1"), 1);
}

// A participant registered by the command that registers one by its document has neither city nor
// state: the nature of his notes' lines is not checked against a state (the state the file gives
// is not his registry's). Notes of an internal and an interstate line, the file saying "RJ" for
// one and "SP" for another: stored with their lines, no line of an invalid nature told; the same
// file again; the other company's file.
TEST_F(ImportarPadraoComando, ParticipantWithoutCityHasNoNatureCheckedAgainstAState) {
  std::string s;
  ASSERT_EQ(Escrita("empresa nfse --codigo 1 --participante 77788899000183 --nome-participante \"Sem cidade\" "
                    "--especie NFSE",
                    s),
            0)
      << s;
  ASSERT_EQ(Linhas("select BDCODCID, BDCODUF from TTERCEIRO where BDCGCTER = '77.788.899/0001-83'"),
            std::vector<std::string>{"-|-"});
  auto wArquivo = [&](const std::string& prCNPJEmp, const std::string& prDigitosEmp) {
    std::vector<std::string> w;
    for (const auto& [wNumero, wUF] : std::vector<std::pair<std::string, std::string>>{{"301", "RJ"}, {"302", "SP"}}) {
      const std::string wChave = teste::ComDigitoChave("352403" + prDigitosEmp + "55" + "001" + "000000" + wNumero +
                                                       "1" + "12345678");
      for (const auto& [wCFOP, wValor, wICMS] : std::vector<std::tuple<std::string, std::string, std::string>>{
               {"5102", "1000.00", "180.00"}, {"6102", "2345.67", "281.48"}})
        w.push_back(LinhaPadrao({{2, "77.788.899/0001-83"}, {3, wUF}, {4, "20240305"}, {5, wNumero}, {7, "NFE"},
                                 {8, "1"}, {9, wCFOP}, {10, wValor}, {14, wValor}, {15, wCFOP[0] == '5' ? "18" : "12"},
                                 {16, wICMS}, {62, "P"}, {67, "55"}, {152, prCNPJEmp}, {185, wChave}},
                                273));
    }
    return w;
  };
  const std::string a = GravaLinhas("sem-cidade-1.txt", wArquivo("11.222.333/0001-81", "11222333000181"));
  const std::string b = GravaLinhas("sem-cidade-2.txt", wArquivo("11.444.777/0001-61", "11444777000161"));
  for (const auto& [wEmp, wArq, wPasso] : std::vector<std::tuple<int, std::string, std::string>>{
           {1, a, "primeira"}, {1, a, "a mesma de novo"}, {2, b, "outra empresa"}}) {
    EXPECT_EQ(Padrao("--empresa " + std::to_string(wEmp) + " --tipo saidas " + teste::EmAspasShell(wArq), s), 0)
        << wPasso << "\n" << s;
    EXPECT_EQ(s.find("natureza de operação inválida"), std::string::npos) << wPasso << "\n" << s;
    EXPECT_NE(s.find("inconsistentes: 0; recusados: 0"), std::string::npos) << wPasso << "\n" << s;
    EXPECT_EQ(Linhas("select s.BDNUMDOCINI, i.BDORDEM, i.BDCODNAT, i.BDVLRCONTAB, i.BDVLRICMS from OKA_EMP_TMOVSAIITENS "
                     "i join OKA_EMP_TMOVSAI s on s.BDCODEMP = i.BDCODEMP and s.BDCHAVE = i.BDCHAVE where i.BDCODEMP = " +
                     std::to_string(wEmp) + " order by 1, 2"),
              (std::vector<std::string>{"301|1|5102000|1000,00|180,00", "301|2|6102000|2345,67|281,48",
                                        "302|1|5102000|1000,00|180,00", "302|2|6102000|2345,67|281,48"}))
        << wPasso;
    ConfereLivros(wPasso);
  }
}

}  // namespace ImportarPadraoComandoTest_
}  // namespace escrita
