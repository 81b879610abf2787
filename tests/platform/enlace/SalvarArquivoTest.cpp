// Files written whole or not at all: the check before writing, the write through a temporary file
// renamed over the final name, a failed write leaving the previous file and no temporary, and
// private temporary names.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "platform/enlace/SalvarArquivo.h"
#include "platform/enlace/StringListWriter.h"
#include "platform/kvt/Ambiente.h"
#include "platform/rtl/SysUtils.h"
#include "support/PastaTemporaria.h"

namespace escrita {
namespace SalvarArquivoTest {

namespace fs = std::filesystem;

std::string Le(const fs::path& prArquivo) {
  std::ifstream f(prArquivo, std::ios::binary);
  std::ostringstream s;
  s << f.rdbuf();
  return s.str();
}

struct TPastaTeste {
  fs::path Caminho = escrita::teste::PastaDoProcesso() / "salvar_arquivo";
  TPastaTeste() {
    fs::remove_all(Caminho);
    fs::create_directories(Caminho);
  }
  ~TPastaTeste() {
    std::error_code e;
    fs::remove_all(Caminho, e);
  }
  int Quantos() const {
    int n = 0;
    for (auto it = fs::directory_iterator(Caminho); it != fs::directory_iterator(); ++it) ++n;
    return n;
  }
};

TEST(SalvarArquivo, VerificaGravaESubstitui) {
  TPastaTeste p;
  const std::string wArquivo = (p.Caminho / "SPED.TXT").string();
  EXPECT_TRUE(SalvarArquivo(nullptr, wArquivo, true));
  EXPECT_FALSE(SalvarArquivo(nullptr, (p.Caminho / "nao_existe" / "SPED.TXT").string(), true));
  EXPECT_FALSE(SalvarArquivo(nullptr, p.Caminho.string() + "/", true));

  TStringListWriter w;
  w.Add("|0000|Ação|");
  EXPECT_TRUE(SalvarArquivo(&w, wArquivo, true));
  EXPECT_EQ(Le(wArquivo), "|0000|A\xE7\xE3o|\r\n");
  EXPECT_EQ(w.Count(), 0);
  EXPECT_FALSE(SalvarArquivo(nullptr, wArquivo, false));  // exists, not to be replaced
  w.Add("|9999|1|");
  EXPECT_TRUE(SalvarArquivo(&w, wArquivo, true));
  EXPECT_EQ(Le(wArquivo), "|9999|1|\r\n");
  EXPECT_EQ(p.Quantos(), 1);

  EXPECT_TRUE(ApagarArquivo(wArquivo));
  EXPECT_FALSE(ApagarArquivo(wArquivo));
  EXPECT_EQ(p.Quantos(), 0);
}

TEST(SalvarArquivo, FalhaNaoDeixaArquivoParcial) {
  TPastaTeste p;
  fs::create_directories(p.Caminho / "SPED.TXT" / "x");  // the name is taken by a folder
  TStringListWriter w;
  w.Add("|0000|");
  EXPECT_THROW(SalvarArquivo(&w, (p.Caminho / "SPED.TXT").string(), true), Exception);
  EXPECT_EQ(p.Quantos(), 1);
  EXPECT_TRUE(fs::is_directory(p.Caminho / "SPED.TXT"));
}

// A file written piece by piece: missing folder refused before anything is written; the content
// appears only whole; a writer that fails half-way (or a cancel raised by it) leaves the previous
// file as it was and no temporary beside it.
TEST(SalvarArquivo, PorPartesSoAparecePronto) {
  TPastaTeste p;
  const std::string wArquivo = (p.Caminho / "SPED.TXT").string();
  bool wChamou = false;
  EXPECT_FALSE(SalvarArquivoPorPartes((p.Caminho / "nao_existe" / "SPED.TXT").string(),
                                      [&](std::ostream&) { wChamou = true; }));
  EXPECT_FALSE(wChamou);

  EXPECT_TRUE(SalvarArquivoPorPartes(wArquivo, [&](std::ostream& o) {
    o << "|0000|\r\n";
    EXPECT_FALSE(fs::exists(wArquivo));  // not under its name while being written
    o << "|9999|2|\r\n";
  }));
  EXPECT_EQ(Le(wArquivo), "|0000|\r\n|9999|2|\r\n");
  EXPECT_EQ(p.Quantos(), 1);

  struct TInterrompida {};
  EXPECT_THROW(SalvarArquivoPorPartes(wArquivo,
                                      [](std::ostream& o) {
                                        o << "|0000|novo\r\n";
                                        throw Exception("falha no meio");
                                      }),
               Exception);
  EXPECT_THROW(SalvarArquivoPorPartes(wArquivo, [](std::ostream&) { throw TInterrompida{}; }), TInterrompida);
  EXPECT_EQ(Le(wArquivo), "|0000|\r\n|9999|2|\r\n");
  EXPECT_EQ(p.Quantos(), 1);
}

TEST(SalvarArquivo, NomesTemporariosExclusivos) {
  TPastaTeste p;
  TAmbiente::SetPastaDados(p.Caminho.string());
  std::set<std::string> wNomes;
  for (int i = 0; i < 20; ++i) {
    const std::string n = TAcessoExclusivo::fNomeArqTemp_Exclusivo(".txt");
    EXPECT_TRUE(fs::exists(n));
    EXPECT_EQ(n.substr(n.size() - 4), ".txt");
    wNomes.insert(n);
  }
  EXPECT_EQ(wNomes.size(), 20u);
  TAmbiente::SetPastaDados("");
}

}  // namespace SalvarArquivoTest
}  // namespace escrita
