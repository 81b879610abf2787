// "escrita importar sped" and "escrita importar padrao" on a database made by "banco criar" over
// documents whose access key has a letter where the model, the series or the number go (its check
// digit right for the characters it has), each beside sound documents of the same file. No stored key
// has a letter outside the issuer's CNPJ (the validator of the books refuses every file carrying one):
// the SPED file's document is refused on its own line, the layout's note (whose key the layout reads
// as its digits) gets the review's finding of an invalid key. The sound documents are stored, nothing
// is left staged; the same file again stores nothing more; another company's file is stored alike.
// Ledger and orphan checks after each run.

#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "app/ComandoTeste.h"
#include "import/other/LeiautePadraoTeste.h"
#include "support/ChaveAcessoTeste.h"

namespace escrita {
namespace ChaveMalFormadaArquivosComandoTest_ {

// The key of a document of model 55, series 001, number prNumero, issued by prEmit; prTroca puts a
// letter at a position (0-based) of its first 43 characters before the check digit is worked out.
std::string Chave(const std::string& prEmit, int prNumero, int prPos = -1, char prLetra = 'A') {
  char n[16];
  std::snprintf(n, sizeof n, "%09d", prNumero);
  std::string w = "352403" + prEmit + "55001" + n + "1" + "12345678";
  if (prPos >= 0) w[static_cast<size_t>(prPos)] = prLetra;
  return teste::ComDigitoChave(w);
}

struct TChaveRuim {
  const char* Nome;
  int Numero;
  int Posicao;
  char Letra;
};

const TChaveRuim cChaves[] = {
    {"a letter in the model", 31, 20, 'E'},
    {"a letter opening the series", 32, 22, 'A'},
    {"a letter closing the number", 33, 33, 'D'},
};

class ChaveMalFormadaArquivosComando : public teste::TBancoCriadoComandoTeste {
protected:
  void SetUp() override {
    TBancoCriadoComandoTeste::SetUp();
    CriaBanco("banco.fdb");
    std::string s;
    ASSERT_EQ(Escrita("empresa criar --codigo 1 --nome Demo --cnpj 11222333000181 --uf SP --municipio 3550308", s), 0)
        << s;
    ASSERT_EQ(Escrita("empresa criar --codigo 2 --nome Outra --cnpj 11444777000161 --uf SP --municipio 3550308", s), 0)
        << s;
  }
  // The stored documents of company prEmp: side and number.
  std::vector<std::string> Documentos(int prEmp) {
    const std::string e = std::to_string(prEmp);
    return Linhas("select 'E', trim(BDNUMDOCINI) from OKA_EMP_TMOVENT where BDCODEMP = " + e +
                  " union all select 'S', trim(BDNUMDOCINI) from OKA_EMP_TMOVSAI where BDCODEMP = " + e +
                  " order by 1, 2");
  }
  // Keys of every stored entry and exit with a character other than a digit outside the CNPJ's place.
  long long ChavesComLetraForaDoCNPJ() {
    long long n = 0;
    for (const char* t : {"OKA_EMP_TMOVENT", "OKA_EMP_TMOVSAI"})
      for (const auto& l : Linhas(std::string("select BDCHAVENFE from ") + t + " where BDCHAVENFE is not null")) {
        std::string k;
        for (char c : l)
          if ((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z')) k += c;
        for (size_t i = 0; i < k.size(); ++i)
          if ((i < 6 || i >= 20) && (k[i] < '0' || k[i] > '9')) {
            ++n;
            break;
          }
      }
    return n;
  }
};

// A SPED file of the company prCNPJ: a sound entry (10) and a sound own exit (20), and one entry per
// malformed key, each with its item and analytical lines.
std::vector<std::string> ArquivoSped(const std::string& prCNPJ) {
  const std::string wFornecedor = "12345678000438";
  std::vector<std::string> w = {
      "|0000|017|0|01032024|31032024|EMPRESA|" + prCNPJ + "||SP|123|3550308||A|1|",
      "|0001|0|",
      "|0150|F1|FORNECEDOR|1058|" + wFornecedor + "||111|3550308||RUA A|1||CENTRO|",
      "|0990|3|",
      "|C001|0|"};
  auto wEntrada = [&](int prNumero, const std::string& prChave) {
    w.push_back("|C100|0|1|F1|55|00|1|" + std::to_string(prNumero) + "|" + prChave +
                "|05032024|06032024|1234,56|0|0|0|1234,56|9|0|0|0|0|0|0|0|0|0|0|0|0|");
    w.push_back("|C170|1|P1|ITEM 1|1|UN|1234,56|0|0|000|1102||1234,56|18,00|222,22|0|0|0|0||||0|0|0|0|0|0|0|0|0|0|0|0|0|0|");
    w.push_back("|C190|000|1102|18,00|1234,56|1234,56|222,22|0|0|0|0||");
  };
  wEntrada(10, Chave(wFornecedor, 10));
  for (const TChaveRuim& c : cChaves) wEntrada(c.Numero, Chave(wFornecedor, c.Numero, c.Posicao, c.Letra));
  w.push_back("|C100|1|0|F1|55|00|1|20|" + Chave(prCNPJ, 20) +
              "|07032024|07032024|3000,00|0|0|0|3000,00|9|0|0|0|0|0|0|0|0|0|0|0|0|");
  w.push_back("|C190|000|5102|18,00|3000,00|3000,00|540,00|0|0|0|0||");
  w.push_back("|C990|" + std::to_string(w.size() - 3) + "|");
  w.push_back("|9999|" + std::to_string(w.size() + 1) + "|");
  return w;
}

// Each malformed key is refused on its own line (the line, the key, the document not imported),
// the sound documents stored; the same file again stores nothing more (each malformed key refused
// again, none stored twice).
TEST_F(ChaveMalFormadaArquivosComando, SpedDocumentsWithALetterOutsideTheCNPJAreRefusedAndTheOthersStored) {
  const std::map<int, std::string> wCNPJ = {{1, "11222333000181"}, {2, "11444777000161"}};
  for (const auto& [wEmp, wPasso] : std::vector<std::pair<int, std::string>>{
           {1, "first run"}, {1, "the same file again"}, {2, "another company"}}) {
    SCOPED_TRACE(wPasso);
    const std::string wArq = GravaLinhas("sped" + std::to_string(wEmp) + ".txt", ArquivoSped(wCNPJ.at(wEmp)));
    std::string s;
    EXPECT_EQ(Escrita("importar sped --empresa " + std::to_string(wEmp) + " " + teste::EmAspasShell(wArq), s), 1) << s;
    EXPECT_NE(s.find(wPasso == "the same file again" ? "documentos importados: 0; já gravados: 2; "
                                                     : "documentos importados: 2; já gravados: 0; "),
              std::string::npos)
        << s;
    EXPECT_NE(s.find("; recusados: 3\n"), std::string::npos) << s;
    for (const char* t : {"stoi", "stoll", "SQL", "exception", "Exceção"})
      EXPECT_EQ(s.find(t), std::string::npos) << t << "\n" << s;
    // Lines 9, 12 and 15 of the file: the C100 of each malformed key.
    for (size_t i = 0; i < std::size(cChaves); ++i) {
      SCOPED_TRACE(cChaves[i].Nome);
      const TChaveRuim& c = cChaves[i];
      EXPECT_NE(s.find("Chave de acesso inválida na linha " + std::to_string(9 + 3 * i) + ": '" +
                       Chave("12345678000438", c.Numero, c.Posicao, c.Letra) + "': o documento não foi importado."),
                std::string::npos)
          << s;
    }
    EXPECT_EQ(Documentos(wEmp), (std::vector<std::string>{"E|10", "S|20"})) << s;
    EXPECT_EQ(ChavesComLetraForaDoCNPJ(), 0) << s;
    EXPECT_EQ(Encenados(), 0);
    ConfereLivros(wPasso);
  }
}

// A file of exits of the standard layout of the company prCNPJ (masked; prDigitos its digits) to the
// registered customer: sound notes 101 and 104, and one note per malformed key; each note with a
// line of 5102 with ICMS at 18% and one of 5405, on credit.
std::vector<std::string> ArquivoPadrao(const std::string& prCNPJ, const std::string& prDigitos) {
  std::vector<std::string> w;
  auto wNota = [&](int prNumero, const std::string& prChave) {
    for (const auto& [wCFOP, wValor, wBase, wICMS] : std::vector<std::tuple<std::string, std::string, std::string, std::string>>{
             {"5102", "1234.56", "1234.56", "222.22"}, {"5405", "2500.50", "0", "0"}})
      w.push_back(teste::LinhaLeiaute({{2, "12.345.678/0001-95"}, {3, "SP"}, {4, "20240305"}, {5, std::to_string(prNumero)},
                               {7, "NFE"}, {8, "1"}, {9, wCFOP}, {10, wValor}, {14, wBase}, {15, wBase == "0" ? "0" : "18"},
                               {16, wICMS}, {18, wBase == "0" ? wValor : "0"}, {62, "P"}, {67, "55"}, {152, prCNPJ},
                               {185, prChave}},
                              273));
  };
  wNota(101, Chave(prDigitos, 101));
  for (const TChaveRuim& c : cChaves) wNota(c.Numero + 170, Chave(prDigitos, c.Numero + 170, c.Posicao, c.Letra));
  wNota(104, Chave(prDigitos, 104));
  return w;
}

TEST_F(ChaveMalFormadaArquivosComando, LayoutNotesWithALetterOutsideTheCNPJAreToldAndNoSuchKeyIsStored) {
  std::string s;
  for (int e : {1, 2})
    ASSERT_EQ(Escrita("empresa nfse --codigo " + std::to_string(e) +
                          " --participante 12345678000195 --nome-participante Cliente --especie NFSE",
                      s),
              0)
        << s;
  const std::map<int, std::pair<std::string, std::string>> wCNPJ = {
      {1, {"11.222.333/0001-81", "11222333000181"}}, {2, {"11.444.777/0001-61", "11444777000161"}}};
  for (const auto& [wEmp, wPasso] : std::vector<std::pair<int, std::string>>{
           {1, "first run"}, {1, "the same file again"}, {2, "another company"}}) {
    SCOPED_TRACE(wPasso);
    const auto& [wMascara, wDigitos] = wCNPJ.at(wEmp);
    const std::string wArq = GravaLinhas("padrao" + std::to_string(wEmp) + ".txt", ArquivoPadrao(wMascara, wDigitos));
    EXPECT_EQ(Escrita("importar padrao --inicio 2024-03-01 --fim 2024-03-31 --empresa " + std::to_string(wEmp) +
                          " --tipo saidas " + teste::EmAspasShell(wArq),
                      s),
              0)
        << s;
    for (const char* t : {"stoi", "stoll", "SQL", "exception", "Exceção"})
      EXPECT_EQ(s.find(t), std::string::npos) << t << "\n" << s;
    // Each malformed key is told by the review's finding of an invalid key, the sound ones by none.
    size_t wAchados = 0;
    for (size_t p = s.find(": chave NFe inválida!"); p != std::string::npos; p = s.find(": chave NFe inválida!", p + 1))
      ++wAchados;
    EXPECT_EQ(wAchados, std::size(cChaves)) << s;
    EXPECT_EQ(Documentos(wEmp), (std::vector<std::string>{"S|101", "S|104", "S|201", "S|202", "S|203"})) << s;
    EXPECT_EQ(ChavesComLetraForaDoCNPJ(), 0) << s;
    EXPECT_EQ(Encenados(), 0);
    ConfereLivros(wPasso);
  }
}

}  // namespace ChaveMalFormadaArquivosComandoTest_
}  // namespace escrita
