// "escrita exportar dmed" and "escrita empresa dmed" as a user runs them: two companies whose services
// came in by "escrita importar nfse" (a file of Blumenau's layout; another company's copy naming its
// own CNPJ), each a DMED declarant, the file of each with its own holders only (the layout's
// structural check), a second run writing the same bytes, a company that does not declare, and the
// refused command lines.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/ComandoTeste.h"
#include "app/NFSeLeiautesTeste.h"
#include "platform/rtl/Encoding.h"
#include "support/BancoTeste.h"
#include "support/EstruturaDmed.h"

namespace escrita {
namespace ExportarDmedComandoTest_ {

namespace fs = std::filesystem;

class ExportarDmedComando : public teste::TComandoTeste {
protected:
  static std::string Bytes(const fs::path& p) {
    std::ifstream f(p, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
  }
  static std::vector<std::string> Linhas(const fs::path& p) {
    const std::string b = Win1252ToUtf8(Bytes(p));
    std::vector<std::string> w;
    for (size_t i = 0; i < b.size();) {
      size_t j = b.find("\r\n", i);
      if (j == std::string::npos) j = b.size();
      w.push_back(b.substr(i, j - i));
      i = j + 2;
    }
    return w;
  }
};

TEST_F(ExportarDmedComando, ServicosDeDuasEmpresasCadaUmaComOsSeusTitularesESegundaExecucaoIgual) {
  const teste::TCasoLeiauteNFSe k{"Blumenau", 9, 4205407, "", {"blumenau/notas.txt"}, {}, "", "", tnfse_Desconhecido, 0,
                                  {}, "SC"};
  teste::PreparaEmpresasNFSe(FBanco, k);
  std::string s;
  for (int e : {3, 4}) {
    const auto a = teste::ArquivosNFSe(k, e, FPasta / ("nfse" + std::to_string(e)));
    ASSERT_EQ(Escrita("importar nfse --empresa " + std::to_string(e) + " " + teste::EmAspasShell(a[0]), s), 0) << s;
  }
  for (const char* e : {"3", "4"})
    ASSERT_EQ(Escrita(std::string("empresa alterar --codigo ") + e +
                          " --contador-nome 'Maria Contadora' --contador-cpf 111.444.777-35 --contador-crc SC012345 "
                          "--contador-fone '(48) 99999-1234' --contador-email maria@contab.com.br",
                      s),
              0)
        << s;
  ASSERT_EQ(Escrita("empresa dmed --codigo 3 --tipo-declarante 1 --cnes 1234567", s), 0) << s;
  EXPECT_EQ(s, "Empresa 3: declarante da DMED, tipo 1.\n");
  ASSERT_EQ(Escrita("empresa dmed --codigo 4 --tipo-declarante 1", s), 0) << s;
  const fs::path wPasta = FPasta / "dmed";
  fs::create_directories(wPasta);
  const std::string a = "exportar dmed --empresa 3,4 --inicio 2024-01-01 --fim 2024-12-31 --pasta " +
                        teste::EmAspasShell(wPasta.string());
  ASSERT_EQ(Escrita(a, s), 0) << s;
  EXPECT_NE(s.find("DMED 2024: 2 arquivo(s) gravado(s); titulares: 2; beneficiários: 0; falhas: 0."), std::string::npos)
      << s;
  std::vector<std::string> wBytes;
  for (const char* n : {"DMED_0003_2024.txt", "DMED_0004_2024.txt"}) {
    const auto l = Linhas(wPasta / n);
    EXPECT_EQ(teste::ProblemasEstruturaDmed(l), std::vector<std::string>{}) << n;
    ASSERT_GE(l.size(), 6u) << n;
    // The company's own CNPJ; its one holder, the person of notes 103 and 105 (the cancelled 102, the
    // company taker of 101 and the service taken 104 are none).
    EXPECT_EQ(l[2].substr(0, 20), std::string("DECPJ|") + (std::string(n) == "DMED_0003_2024.txt"
                                                              ? teste::cCNPJNFSe
                                                              : teste::cCNPJNFSeOutra))
        << n;
    std::vector<std::string> wTitulares;
    for (const auto& x : l)
      if (x.rfind("RPPSS|", 0) == 0) wTitulares.push_back(x.substr(0, 18) + x.substr(x.rfind('|', x.size() - 2)));
    EXPECT_EQ(wTitulares, std::vector<std::string>{"RPPSS|11144477735||200000|"}) << n;
    wBytes.push_back(Bytes(wPasta / n));
  }
  ASSERT_EQ(Escrita(a, s), 0) << s;
  EXPECT_EQ(Bytes(wPasta / "DMED_0003_2024.txt"), wBytes[0]);
  EXPECT_EQ(Bytes(wPasta / "DMED_0004_2024.txt"), wBytes[1]);
  // A company that no longer declares: its line, no file, done.
  ASSERT_EQ(Escrita("empresa dmed --codigo 4 --tipo-declarante 0", s), 0) << s;
  const fs::path wOutra = FPasta / "outra";
  fs::create_directories(wOutra);
  ASSERT_EQ(Escrita("exportar dmed --empresa 4 --inicio 2024-01-01 --fim 2024-12-31 --pasta " +
                        teste::EmAspasShell(wOutra.string()),
                    s),
            0)
      << s;
  EXPECT_NE(s.find("não está configurada para exportar Dmed!"), std::string::npos) << s;
  EXPECT_FALSE(fs::exists(wOutra / "DMED_0004_2024.txt"));
  ConfereLivros("após exportar dmed");
}

TEST_F(ExportarDmedComando, LinhasDeComandoRecusadas) {
  ASSERT_EQ(teste::DuasEmpresasComando(FBanco), "");
  std::string s;
  for (const char* a : {"exportar dmed --empresa 1 --inicio 2024-01-01 --fim 2025-01-31",
                        "exportar dmed --empresa 1 --inicio 2024-05-01 --fim 2024-01-31",
                        "exportar dmed --empresa 1 --inicio 2024-01-01 --fim 2024-12-31 --retificadora 12a",
                        "exportar dmed --empresa 1 --inicio 2024-01-01", "empresa dmed --codigo 1 --tipo-declarante 4",
                        "empresa dmed --codigo 1 --tipo-declarante 1 --cnes 12-3"})
    EXPECT_EQ(Escrita(a, s), 2) << a << "\n" << s;
  EXPECT_EQ(Escrita("empresa dmed --codigo 9 --tipo-declarante 1", s), 1) << s;
}

}  // namespace ExportarDmedComandoTest_
}  // namespace escrita
