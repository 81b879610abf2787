// "escrita importar nfe" on a database made by "banco criar" over purchases whose access key is out of
// shape (a letter where the series or the number go, a blank, 43 or 45 characters), each beside a
// sound note and a note of an issuer with a CNPJ of letters and digits: each malformed note is refused
// on its own line, the reason first, the others stored, nothing left staged, the exit of a run with
// refusals; the same folder again stores nothing more. Ledger and orphan checks after each run.

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "app/ComandoTeste.h"
#include "support/ChaveAcessoTeste.h"
#include "support/NFeTeste.h"

namespace escrita {
namespace ImportarNFeChaveMalFormadaComandoTest_ {

namespace nfe = teste::nfe;

// The first 43 characters of a key of a purchase of model 55, series 001, from prEmit.
std::string Corpo(const std::string& prEmit, int prNumero) {
  char n[16];
  std::snprintf(n, sizeof n, "%09d", prNumero);
  return "352403" + prEmit + "55001" + n + "1" + "12345678";
}

struct TChaveRuim {
  const char* Nome;
  int Numero;
  // The key the file carries in its Id and chNFe, from the sound key's body.
  std::string (*Chave)(const std::string& prCorpo);
};

std::string Trocado(std::string c, size_t p, char x) {
  c[p] = x;
  return teste::ComDigitoChave(c);
}

const TChaveRuim cChaves[] = {
    {"a letter opening the series", 43, [](const std::string& c) { return Trocado(c, 22, 'A'); }},
    {"a letter closing the series", 44, [](const std::string& c) { return Trocado(c, 24, 'B'); }},
    {"a letter opening the number", 45, [](const std::string& c) { return Trocado(c, 25, 'C'); }},
    {"a letter closing the number", 46, [](const std::string& c) { return Trocado(c, 33, 'D'); }},
    {"a letter in the model", 47, [](const std::string& c) { return Trocado(c, 20, 'E'); }},
    {"a blank in the series", 48, [](const std::string& c) { return Trocado(c, 23, ' '); }},
    {"a blank in the number", 49, [](const std::string& c) { return Trocado(c, 30, ' '); }},
    {"43 characters", 50, [](const std::string& c) { return teste::ComDigitoChave(c.substr(0, 42)); }},
    {"45 characters", 51, [](const std::string& c) { return teste::ComDigitoChave(c + "7"); }},
};

// A CNPJ of the registry's form of letters and digits, with its check digits.
const std::string cEmitAlfanumerico = teste::ComDigitosCNPJ("12ABC34501DE");

class ImportarNFeChaveMalFormadaComando : public teste::TBancoCriadoComandoTeste {
protected:
  void SetUp() override {
    TBancoCriadoComandoTeste::SetUp();
    CriaBanco("banco.fdb");
    std::string s;
    ASSERT_EQ(Escrita("empresa criar --codigo 1 --nome Demo --cnpj 11222333000181 --uf SP --municipio 3550308", s), 0)
        << s;
  }
  nfe::TNota Nota(int prNumero, const char* prEmit = nfe::cFornecedor) {
    nfe::TNota t;
    t.Numero = prNumero;
    t.Emit = prEmit;
    t.Linhas = {{.CFOP = "5102", .Prod = 123456}, {.CFOP = "5405", .Prod = 250000, .Frete = 1500}};
    return t;
  }
  // The note's text with prChave in place of its sound key.
  std::string ComChave(const nfe::TNota& t, const std::string& prChave) {
    std::string w = nfe::TextoNota(t);
    const std::string k = nfe::ChaveAcesso(t.Emit, t.Numero);
    for (size_t p = w.find(k); p != std::string::npos; p = w.find(k, p + prChave.size())) w.replace(p, k.size(), prChave);
    return w;
  }
};

TEST_F(ImportarNFeChaveMalFormadaComando, EachMalformedKeyIsRefusedAloneAndTheSoundNotesAreStored) {
  const auto wPasta = FPasta / "notas";
  Grava(wPasta / "boa.xml", nfe::TextoNota(Nota(41)));
  Grava(wPasta / "alfanumerico.xml", nfe::TextoNota(Nota(42, cEmitAlfanumerico.c_str())));
  std::vector<std::string> wRuins;
  for (const TChaveRuim& c : cChaves) {
    const std::string k = c.Chave(Corpo(nfe::cFornecedor, c.Numero));
    Grava(wPasta / ("ruim-" + std::to_string(c.Numero) + ".xml"), ComChave(Nota(c.Numero), k));
    wRuins.push_back(k);
  }
  const std::string wBoas = "select h.BDNUMDOCINI || ' ' || h.BDCHAVENFE || ' ' || cast(h.BDVALORNOTA as numeric(18,2)) "
                            "|| ' ' || (select count(*) from OKA_EMP_TMOVPROENT p where p.BDCODEMP = h.BDCODEMP and "
                            "p.BDCHAVE = h.BDCHAVE) from OKA_EMP_TMOVENT h where h.BDCODEMP = 1 order by 1";
  const std::vector<std::string> wEsperado = {
      "41 " + nfe::ChaveAcesso(nfe::cFornecedor, 41) + " 3749.56 2",
      "42 " + nfe::ChaveAcesso(cEmitAlfanumerico, 42) + " 3749.56 2",
  };
  for (int wVez = 1; wVez <= 2; ++wVez) {
    SCOPED_TRACE(wVez);
    std::string s;
    EXPECT_EQ(Escrita("importar nfe --empresa 1 " + teste::EmAspasShell(wPasta.string()), s), 1) << s;
    const std::string wResumo = wVez == 1 ? "documentos importados: 2; já gravados: 0; "
                                          : "documentos importados: 0; já gravados: 2; ";
    EXPECT_NE(s.find("Arquivos lidos: 11; " + wResumo), std::string::npos) << s;
    EXPECT_NE(s.find("; recusados: 9\n"), std::string::npos) << s;
    // Each malformed note on its own line, the reason first; no engine or conversion text.
    for (size_t i = 0; i < std::size(cChaves); ++i) {
      SCOPED_TRACE(cChaves[i].Nome);
      const std::string wArquivo = "ruim-" + std::to_string(cChaves[i].Numero) + ".xml";
      const auto p = s.find(wArquivo);
      if (p == std::string::npos) {
        ADD_FAILURE() << s;
        continue;
      }
      const auto a = s.rfind('\n', p) + 1;
      const std::string wLinha = s.substr(a, s.find('\n', p) - a);
      EXPECT_NE(wLinha.find("não é válida"), std::string::npos) << wLinha;
    }
    for (const char* t : {"stoi", "stoll", "invalid_argument", "SQL", "exception", "Exceção"})
      EXPECT_EQ(s.find(t), std::string::npos) << t << "\n" << s;
    EXPECT_EQ(Linhas(wBoas), wEsperado);
    EXPECT_EQ(Encenados(), 0);
    ConfereLivros("run " + std::to_string(wVez));
  }
}

}  // namespace ImportarNFeChaveMalFormadaComandoTest_
}  // namespace escrita
