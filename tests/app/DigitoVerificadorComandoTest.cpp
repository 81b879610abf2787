// Check digits and texts longer than their columns as a user meets them by the command line: a
// document whose CNPJ or access key disagrees with its check digits is refused by each import
// (NF-e, CT-e, NFS-e, SPED, Sintegra) with exit code 1 and one line naming the field, the file's
// other document stored; a second run stores nothing more and refuses it again. A participant's name
// longer than its column is stored cut to the column, and a line says so (NF-e and SPED alike).

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <functional>
#include <string>
#include <vector>

#include "app/CTeTeste.h"
#include "app/ComandoTeste.h"
#include "app/SintegraTeste.h"
#include "support/ChaveAcessoTeste.h"
#include "platform/rtl/CorteTexto.h"
#include "support/NFeTeste.h"

namespace escrita {
namespace DigitoVerificadorComandoTest_ {

namespace fs = std::filesystem;

// Two numbers of one participant: with its check digits and with a wrong last digit.
const char* const cCerto = "33444555000181";
const char* const cErrado = "33444555000166";

// An EFD ICMS/IPI file of March 2024 of company 1 with two incoming NF-e of participant F1 (its
// 0150 CNPJ prCNPJ, its name prNome): numbers 10 and 11, keys prChave10 and prChave11.
std::vector<std::string> ArquivoSped(const std::string& prCNPJ, const std::string& prNome, const std::string& prChave10,
                                     const std::string& prChave11) {
  std::vector<std::string> w = {"|0000|017|0|01032024|31032024|EMPRESA|11222333000181||SP|123|3550308||A|1|", "|0001|0|",
                                "|0150|F1|" + prNome + "|1058|" + prCNPJ + "||111|3550308||RUA A|1||CENTRO|", "|0990|3|",
                                "|C001|0|"};
  for (const auto& [n, k] : {std::pair{"10", prChave10}, std::pair{"11", prChave11}}) {
    w.push_back(std::string("|C100|0|1|F1|55|00|1|") + n + "|" + k +
                "|05032024|06032024|1000,00|0|0|0|1000,00|9|0|0|0|1000,00|180,00|0|0|0|0|0|0|0|");
    w.push_back("|C190|000|1102|18,00|1000,00|1000,00|180,00|0|0|0|0||");
  }
  w.push_back("|C990|" + std::to_string(w.size() - 3) + "|");
  w.push_back("|9999|" + std::to_string(w.size() + 1) + "|");
  return w;
}

// The key of an NF-e of cCerto numbered prNumero, with its check digit (prErrado: the next digit).
std::string ChaveSped(int prNumero, bool prErrado = false) {
  std::string k = teste::nfe::ChaveAcesso(cCerto, prNumero);
  if (prErrado) k.back() = static_cast<char>('0' + (k.back() - '0' + 1) % 10);
  return k;
}

class DigitoVerificadorComando : public teste::TComandoTeste {
protected:
  void SetUp() override {
    TComandoTeste::SetUp();
    ASSERT_EQ(teste::DuasEmpresasComando(FBanco), "");
  }
  // Company 1's documents of every kind.
  long long Documentos() {
    return Valor("select (select count(*) from OKA_EMP_TMOVENT where BDCODEMP = 1) + (select count(*) from "
                 "OKA_EMP_TMOVSAI where BDCODEMP = 1) + (select count(*) from OKA_EMP_TMOVSER where BDCODEMP = 1) "
                 "from RDB$DATABASE");
  }
};

// Each import with one document whose number is wrong and one sound: the command's arguments once
// the files are written into the folder.
struct TCasoDigito {
  const char* Caminho;
  std::function<std::string(const fs::path&)> Prepara;
  std::string Linha;
};

TEST_F(DigitoVerificadorComando, EachImportRefusesTheDocumentOfAWrongCheckDigitNamingItsFieldAndStoresTheOther) {
  using teste::EmAspasShell;
  const std::vector<TCasoDigito> cCasos = {
      {"nfe",
       [&](const fs::path& d) {
         teste::nfe::TNota a, b;
         a.Emit = cCerto;
         b.Emit = cErrado;
         b.Numero = 2;
         a.Linhas = b.Linhas = {{.CFOP = "5102", .Prod = 100000, .Frete = 1500, .IPI = 5000}};
         Grava(d / "a.xml", teste::nfe::TextoNota(a));
         Grava(d / "b.xml", teste::nfe::TextoNota(b));
         return "importar nfe --empresa 1 " + EmAspasShell(d.string());
       },
       "b.xml: Nota não importada: CNPJ do emitente \"33444555000166\" com dígito verificador errado na nota " +
           teste::nfe::ChaveAcesso(cErrado, 2) + "."},
      {"cte",
       [&](const fs::path& d) {
         Grava(d / "a.xml", teste::cte::CTeComando(cCerto, "11222333000181", 1));
         Grava(d / "b.xml", teste::cte::CTeComando(cErrado, "11222333000181", 2));
         return "importar cte --empresa 1 " + EmAspasShell(d.string());
       },
       "b.xml: CT-e não importado: CNPJ do emitente \"33444555000166\" com dígito verificador errado no CT-e " +
           teste::cte::ChaveComando(cErrado, 2) + "."},
      {"nfse",
       [&](const fs::path& d) {
         std::string s;
         EXPECT_EQ(Escrita("empresa nfse --codigo 1 --participante 529.982.247-25 --nome-participante 'Tomador padrão' "
                             "--especie NFSE --serie A --leiaute 10 --desde 201801",
                             s),
                   0)
             << s;
         EXPECT_EQ(Escrita("gerar nfse --empresa 1 --quantidade 2 --pasta " + EmAspasShell(d.string()), s), 0) << s;
         // The second note's provider with a wrong last digit.
         std::ifstream f(d / "nfse-2.xml", std::ios::binary);
         std::string n((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
         f.close();
         for (size_t p = n.find("12345678000195"); p != std::string::npos; p = n.find("12345678000195", p))
           n.replace(p, 14, "12345678000190");
         Grava(d / "nfse-2.xml", n);
         return "importar nfse --empresa 1 " + EmAspasShell(d.string());
       },
       "CNPJ do prestador \"12345678000190\" com dígito verificador errado na nota número 2: a nota não foi importada."},
      {"sped",
       [&](const fs::path& d) {
         std::string w;
         for (const auto& l : ArquivoSped(cCerto, "FORNECEDOR", ChaveSped(10), ChaveSped(11, true))) w += l + "\r\n";
         Grava(d / "efd.txt", w);
         return "importar sped --empresa 1 " + EmAspasShell((d / "efd.txt").string());
       },
       "Dígito verificador errado '" + ChaveSped(11, true) +
           "' na linha 8, registro C100, campo CHV_NFE (9): o documento do registro C100 da linha 8 não foi importado."},
      {"sintegra",
       [&](const fs::path& d) {
         using namespace teste::sintegra;
         std::string w;
         for (const auto& l :
              {Registro10("11222333000181"), Registro50(cCerto, 30, "1102", 110000, 100000),
               Registro50(cErrado, 31, "1102", 110000, 100000), Registro54(cCerto, 30, "1102", 1, "P1", 100000),
               Registro54(cErrado, 31, "1102", 1, "P1", 100000),
               "90" + Texto("11222333000181", 14) + Texto("ISENTO", 14) + "50" + Numero(2, 8) + "54" + Numero(2, 8) + "99" +
                   Numero(6, 8) + std::string(65, ' ') + "1"})
           w += l + "\r\n";
         Grava(d / "sintegra.txt", w);
         return "importar sintegra --empresa 1 --inicio 2024-03-01 --fim 2024-03-31 " +
                EmAspasShell((d / "sintegra.txt").string());
       },
       "sintegra.txt: CNPJ \"33444555000166\" com dígito verificador errado no registro 50 (posições 3 a 16) na linha 3: "
       "a linha e a sua nota (número 31) não foram importadas."},
  };
  for (const auto& c : cCasos) {
    const long long wAntes = Documentos();
    const std::string wArgs = c.Prepara(FPasta / c.Caminho);
    for (int wVez = 1; wVez <= 2; ++wVez) {
      std::string s;
      EXPECT_EQ(Escrita(wArgs, s), 1) << c.Caminho << " " << wVez << "\n" << s;
      EXPECT_NE(s.find("\n" + c.Linha + "\n"), std::string::npos) << c.Caminho << " " << wVez << "\n" << s;
      EXPECT_EQ(Documentos(), wAntes + 1) << c.Caminho << " " << wVez << "\n" << s;
      ConfereLivros(std::string(c.Caminho) + " " + std::to_string(wVez));
    }
  }
}

// A participant new to the database whose name is far longer than the registry's column (100
// characters): stored cut to it, with a line naming the participant and both sizes; the document is
// stored (exit code 0).
TEST_F(DigitoVerificadorComando, ANameLongerThanItsColumnIsStoredCutAndToldSo) {
  using teste::EmAspasShell;
  std::string wLongo;
  for (int n = 0; n < 100; ++n) wLongo += "Distribuição ";
  wLongo.pop_back();
  struct TCaso {
    const char* Caminho;
    const char* CNPJ;
    std::function<std::string(const fs::path&)> Prepara;
  };
  const std::vector<TCaso> cCasos = {
      {"nfe", "33.444.555/0001-81",
       [&](const fs::path& d) {
         teste::nfe::TNota a;
         a.Emit = cCerto;
         a.Linhas = {{.CFOP = "5102", .Prod = 123456}};
         std::string x = teste::nfe::TextoNota(a);
         const std::string wNome = "<xNome>Fornecedor de Teste</xNome>";
         x.replace(x.find(wNome), wNome.size(), "<xNome>" + wLongo + "</xNome>");
         Grava(d / "a.xml", x);
         return "importar nfe --empresa 1 " + EmAspasShell(d.string());
       }},
      {"sped", "12.345.678/0002-76",
       [&](const fs::path& d) {
         std::string w;
         for (const auto& l : ArquivoSped("12345678000276", wLongo, teste::nfe::ChaveAcesso("12345678000276", 10),
                                          teste::nfe::ChaveAcesso("12345678000276", 11)))
           w += l + "\r\n";
         Grava(d / "efd.txt", w);
         return "importar sped --empresa 1 " + EmAspasShell((d / "efd.txt").string());
       }},
  };
  for (const auto& c : cCasos) {
    std::string s;
    EXPECT_EQ(Escrita(c.Prepara(FPasta / c.Caminho), s), 0) << c.Caminho << "\n" << s;
    EXPECT_NE(s.find(std::string("Texto maior que o campo: nome do participante ") + c.CNPJ +
                     " com 1299 caracteres, gravado com os 100 primeiros."),
              std::string::npos)
        << c.Caminho << "\n" << s;
    EXPECT_EQ(Linhas(std::string("select BDNOMETER from TTERCEIRO where BDCGCTER = '") + c.CNPJ + "'"),
              std::vector<std::string>{CortaTextoUtf8(wLongo, 100)})
        << c.Caminho;
    ConfereLivros(c.Caminho);
  }
}

// A product new to the database whose description is longer than the registry's column (250
// characters): stored cut to it, with one line naming the product and both sizes, told once for
// the two lines of the product in the run, and its document stored (the copy of the description on
// the document's lines, narrower still, takes its start); a second run says nothing of it (the
// product is no longer new).
TEST_F(DigitoVerificadorComando, AProductDescriptionLongerThanItsColumnIsToldOnceWhenTheProductIsRegistered) {
  using teste::EmAspasShell;
  std::string wLonga;
  for (int n = 0; n < 30; ++n) wLonga += "PARAFUSO ";
  wLonga += "AÇOINOX";  // 277 characters, 278 bytes
  struct TCaso {
    const char* Caminho;
    // The command of run 1 or 2, its files written.
    std::function<std::string(const fs::path&, int)> Prepara;
  };
  const std::vector<TCaso> cCasos = {
      {"sped",
       [&](const fs::path& d, int) {
         std::vector<std::string> w = {"|0000|017|0|01032024|31032024|EMPRESA|11222333000181||SP|123|3550308||A|1|",
                                       "|0001|0|",
                                       "|0150|F2|FORNECEDOR|1058|" + std::string(cCerto) + "||111|3550308||RUA A|1||CENTRO|",
                                       "|0190|UN|UNIDADE|",
                                       "|0200|S1|" + wLonga + "|||UN|00|73181500|||||",
                                       "|0990|6|",
                                       "|C001|0|",
                                       "|C100|0|1|F2|55|00|1|20|" + ChaveSped(20) +
                                           "|05032024|06032024|2000,00|0|0|0|2000,00|9|0|0|0|2000,00|360,00|0|0|0|0|0|0|0|",
                                       "|C170|1|S1||1|UN|1000,00|0|0|000|1102||1000,00|18,00|180,00|0|0|0|0||||0|0|0|0|0|0|0|0|0|0|0|0|0|0|",
                                       "|C170|2|S1||1|UN|1000,00|0|0|000|1102||1000,00|18,00|180,00|0|0|0|0||||0|0|0|0|0|0|0|0|0|0|0|0|0|0|",
                                       "|C190|000|1102|18,00|2000,00|2000,00|360,00|0|0|0|0||"};
         w.push_back("|C990|" + std::to_string(w.size() - 5) + "|");
         w.push_back("|9999|" + std::to_string(w.size() + 1) + "|");
         std::string t;
         for (const auto& l : w) t += l + "\r\n";
         Grava(d / "efd.txt", t);
         return "importar sped --empresa 1 " + EmAspasShell((d / "efd.txt").string());
       }},
  };
  for (const auto& c : cCasos) {
    const std::string wCodigo = "S1";
    const std::string wLinha = "Texto maior que o campo: descrição do produto \"" + wCodigo +
                               "\" com 277 caracteres, gravado com os 250 primeiros.";
    const long long wAntes = Documentos();
    for (int wVez = 1; wVez <= 2; ++wVez) {
      std::string s;
      EXPECT_EQ(Escrita(c.Prepara(FPasta / c.Caminho, wVez), s), 0) << c.Caminho << " " << wVez << "\n" << s;
      const size_t p = s.find(wLinha);
      if (wVez == 1) {
        EXPECT_NE(p, std::string::npos) << c.Caminho << "\n" << s;
        EXPECT_EQ(s.find(wLinha, p + 1), std::string::npos) << c.Caminho << "\n" << s;
      } else {
        EXPECT_EQ(p, std::string::npos) << c.Caminho << "\n" << s;
      }
      EXPECT_EQ(Linhas("select BDDESCPROD from TCADPRO_VINC where BDCODEMP = 1 and BDCODSAIDA = '" + wCodigo + "'"),
                std::vector<std::string>{CortaTextoUtf8(wLonga, 250)})
          << c.Caminho << " " << wVez;
      EXPECT_EQ(Documentos(), wAntes + 1) << c.Caminho << " " << wVez << "\n" << s;
      ConfereLivros(std::string(c.Caminho) + " " + std::to_string(wVez));
    }
  }
}

// A participant of the file's block 0 whose CNPJ or CPF disagrees with its check digits: one line
// names its line, register, field and code; it and its document are kept out while the other
// participant's document is stored (exit code 1), and a second run stores nothing more.
TEST_F(DigitoVerificadorComando, AParticipantOfAWrongCheckDigitIsKeptOutWithItsDocumentsAndTheOthersStored) {
  using teste::EmAspasShell;
  struct TCaso {
    const char* Campo;
    std::string Linha0150;  // the participant F1's 0150 line, its number wrong
    const char* Numero;
  };
  const std::vector<TCaso> cCasos = {
      {"CNPJ (5)", "|0150|F1|FORNECEDOR ERRADO|1058|" + std::string(cErrado) + "||111|3550308||RUA A|1||CENTRO|", cErrado},
      {"CPF (6)", "|0150|F1|FORNECEDOR ERRADO|1058||52998224726||3550308||RUA A|1||CENTRO|", "52998224726"},
  };
  int wNumero = 10;
  for (const auto& c : cCasos) {
    std::vector<std::string> w = {"|0000|017|0|01032024|31032024|EMPRESA|11222333000181||SP|123|3550308||A|1|",
                                  "|0001|0|", c.Linha0150, "|0175|01032024|03|FORNECEDOR ANTIGO|",
                                  "|0150|F2|FORNECEDOR CERTO|1058|" + std::string(cCerto) + "||111|3550308||RUA B|2||CENTRO|",
                                  "|0990|6|", "|C001|0|"};
    for (const auto& [p, n] : {std::pair{"F1", wNumero}, std::pair{"F2", wNumero + 1}}) {
      w.push_back(std::string("|C100|0|1|") + p + "|55|00|1|" + std::to_string(n) + "|" + ChaveSped(n) +
                  "|05032024|06032024|1000,00|0|0|0|1000,00|9|0|0|0|1000,00|180,00|0|0|0|0|0|0|0|");
      w.push_back("|C190|000|1102|18,00|1000,00|1000,00|180,00|0|0|0|0||");
    }
    w.push_back("|C990|" + std::to_string(w.size() - 5) + "|");
    w.push_back("|9999|" + std::to_string(w.size() + 1) + "|");
    wNumero += 2;
    std::string t;
    for (const auto& l : w) t += l + "\r\n";
    const fs::path a = FPasta / (std::string("efd-") + c.Numero + ".txt");
    Grava(a, t);
    const long long wAntes = Documentos();
    const std::string wLinha = std::string("Dígito verificador errado '") + c.Numero + "' na linha 3, registro 0150, campo " +
                               c.Campo + ", participante 'F1': o participante e os seus documentos não foram importados.";
    for (int wVez = 1; wVez <= 2; ++wVez) {
      std::string s;
      EXPECT_EQ(Escrita("importar sped --empresa 1 " + EmAspasShell(a.string()), s), 1) << c.Campo << " " << wVez << "\n" << s;
      EXPECT_NE(s.find("\n" + wLinha + "\n"), std::string::npos) << c.Campo << " " << wVez << "\n" << s;
      EXPECT_EQ(s.find("C100 da linha"), std::string::npos) << c.Campo << " " << wVez << "\n" << s;
      EXPECT_EQ(Documentos(), wAntes + 1)
          << c.Campo << " " << wVez << "\n" << s;
      EXPECT_EQ(Linhas("select BDNOMETER from TTERCEIRO where BDNOMETER starting with 'FORNECEDOR ' order by 1"),
                std::vector<std::string>{"FORNECEDOR CERTO"})
          << c.Campo << " " << wVez;
      ConfereLivros(std::string(c.Campo) + " " + std::to_string(wVez));
    }
  }
}

}  // namespace DigitoVerificadorComandoTest_
}  // namespace escrita
