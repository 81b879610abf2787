// "escrita exportar dipj" as a user runs it: a company made by the commands, with its responsible
// partner and the declaration's answers in a JSON file; the file against the layout's structure,
// the run's line, a second run writing the same bytes, the other company's partner absent, Ctrl-C
// leaving no file, and the refused command lines.

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/ComandoTeste.h"
#include "support/BancoTeste.h"
#include "support/EstruturaDipj.h"

namespace escrita {
namespace ExportarDipjComandoTest_ {

namespace fs = std::filesystem;

class ExportarDipjComando : public teste::TComandoTeste {
protected:
  static std::vector<std::string> Linhas(const fs::path& p) {
    const std::string b = Bytes(p);
    std::vector<std::string> w;
    for (size_t i = 0; i < b.size();) {
      size_t j = b.find("\r\n", i);
      if (j == std::string::npos) j = b.size();
      w.push_back(b.substr(i, j - i));
      i = j + 2;
    }
    return w;
  }
  static std::string Bytes(const fs::path& p) {
    std::ifstream f(p, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
  }
  int EscritaInterrompida(const std::string& prArgs, std::string& prSaida) {
    FBanco.Conexao().Desconecta();
    const std::string wComando = "ESCRITA_TESTE_INTERROMPE=gravacao " + teste::EmAspasShell(ESCRITA_EXECUTAVEL) + " " +
                                 prArgs + " --banco " + teste::EmAspasShell(FBanco.Arquivo()) + " 2>&1";
    prSaida.clear();
    int wStatus = -1;
    if (FILE* p = ::popen(wComando.c_str(), "r")) {
      char b[512];
      size_t n;
      while ((n = std::fread(b, 1, sizeof b, p)) > 0) prSaida.append(b, n);
      wStatus = ::pclose(p);
    }
    FBanco.Conexao().Conecta(FBanco.Arquivo());
    return WIFEXITED(wStatus) ? WEXITSTATUS(wStatus) : -1;
  }
};

TEST_F(ExportarDipjComando, DeclaracaoDaEmpresaComSocioEmArquivoDoLeiaute) {
  std::string s;
  ASSERT_EQ(teste::DuasEmpresasComando(FBanco), "");
  ASSERT_EQ(Escrita("empresa socio --codigo 1 --socio 1 --cpf 529.982.247-25 --nome 'João da Silva'", s), 0) << s;
  ASSERT_EQ(Escrita("empresa socio --codigo 2 --socio 1 --cpf 111.444.777-35 --nome 'Maria Outra'", s), 0) << s;
  const fs::path wPasta = FPasta / "dipj";
  fs::create_directories(wPasta);
  const fs::path wRespostas = FPasta / "respostas.json";
  {
    std::ofstream f(wRespostas);
    f << R"({"EditFormaTributacao": 4, "EditOptanteREFIS": false, "EditApuracaoIRPJ_CSLL": 1, "EditQualificacaoPJ": 1,
             "EditNumeroRecibo": "12345", "EditPJSujeitaAliqCSLL": true, "EditFormaEscrit": 2, "IndAnoCalendadio": 1,
             "ckVlrApuracao": true})";
  }
  const std::string a = "exportar dipj --empresa 1 --inicio 2024-01-01 --fim 2024-12-31 --pasta " +
                        teste::EmAspasShell(wPasta.string() + "/") + " --respostas " + teste::EmAspasShell(wRespostas.string());
  ASSERT_EQ(Escrita(a, s), 0) << s;
  const fs::path wArq = wPasta / "DIPJ000001.SRF";
  const auto l = Linhas(wArq);
  EXPECT_EQ(teste::EstruturaDipj(l), std::vector<std::string>{});
  EXPECT_NE(s.find("Arquivo DIPJ000001.SRF: " + std::to_string(l.size()) + " registros\n"), std::string::npos) << s;
  EXPECT_NE(s.find("Dados contábeis não exportados: integração contábil indisponível."), std::string::npos) << s;
  ASSERT_GE(l.size(), 4u);
  EXPECT_EQ(l[1].substr(0, 4), "R01 ");
  EXPECT_EQ(l[1].substr(24, 12), "000000012345");
  EXPECT_EQ(l[1].substr(54, 4), "1111");
  EXPECT_EQ(l[1].substr(116, 1), "1");
  int wR60 = 0;
  for (const std::string& x : l) {
    if (x.rfind("R60", 0) == 0) {
      ++wR60;
      EXPECT_EQ(x.substr(29, 11), "52998224725");
    }
    EXPECT_EQ(x.find("Maria Outra"), std::string::npos);
  }
  EXPECT_EQ(wR60, 1);
  const std::string wPrimeiro = Bytes(wArq);
  ASSERT_EQ(Escrita(a, s), 0) << s;
  EXPECT_EQ(Bytes(wArq), wPrimeiro);
  ConfereLivros("exportar dipj");
  // Ctrl-C before the file takes its place: no file, exit 1.
  fs::remove(wArq);
  EXPECT_EQ(EscritaInterrompida(a, s), 1) << s;
  EXPECT_FALSE(fs::exists(wArq));
  for (const auto& e : fs::directory_iterator(wPasta)) ADD_FAILURE() << "sobrou " << e.path();
}

TEST_F(ExportarDipjComando, LinhasDeComandoRecusadas) {
  std::string s;
  ASSERT_EQ(teste::DuasEmpresasComando(FBanco), "");
  EXPECT_EQ(Escrita("exportar dipj --empresa 1,2 --inicio 2024-01-01 --fim 2024-12-31", s), 2) << s;
  EXPECT_EQ(Escrita("exportar dipj --empresa 1 --inicio 2024-12-31 --fim 2024-01-01", s), 2) << s;
  EXPECT_EQ(Escrita("exportar dipj --empresa 1 --inicio 2024-01-01 --fim 2024-12-31 --pasta /nao/existe", s), 1) << s;
  const fs::path wRuim = FPasta / "ruim.json";
  {
    std::ofstream f(wRuim);
    f << "[1, 2]";
  }
  EXPECT_EQ(Escrita("exportar dipj --empresa 1 --inicio 2024-01-01 --fim 2024-12-31 --respostas " +
                        teste::EmAspasShell(wRuim.string()),
                    s),
            2)
      << s;
}

}  // namespace ExportarDipjComandoTest_
}  // namespace escrita
