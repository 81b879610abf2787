// An IPM text note and its cancelled copy (the same record 10 with situation "C") in one run: in two
// files or in one, in either order, by "escrita importar nfse" and by the IPM manager through the
// review. The note is stored once, cancelled — situation 2 at its issue date (the copy has no date
// of cancellation), its values kept unless the general parameter zeroes cancelled notes —, as the
// IPM XML, Abrasf and national roads store it; a second run changes nothing; the other company gets
// the same; the ledger and orphan checks after every run.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/ComandoTeste.h"
#include "app/NFSeLeiautesTeste.h"

namespace escrita {
namespace ImportarNFSeIPMTextoCanceladaMesmaCorridaComandoTest_ {

namespace fs = std::filesystem;
using namespace teste;

enum class TArranjo { DoisArquivos, DoisArquivosInvertidos, UmArquivo, UmArquivoInvertido };

struct TCasoIPMTexto {
  const char* Nome;
  TCaminhoNFSe Caminho;
  bool Zera;           // the general parameter that zeroes cancelled notes
  const char* Depois;  // note 2001 after the run (see SituacoesNFSe)
};

class ImportarNFSeIPMTextoCanceladaMesmaCorrida : public TPastaTeste,
                                                  public ::testing::WithParamInterface<TCasoIPMTexto> {};

// Note 2001 of the fixture (its record 10, two records 20 and its record 30), in force or cancelled.
std::string Nota2001(bool prCancelada) {
  std::ifstream f(FixtureNFSe("ipm/emitida.txt"), std::ios::binary);
  std::string wLinha, w;
  for (int i = 0; i < 4 && std::getline(f, wLinha); ++i) w += wLinha + "\n";
  return prCancelada ? StringReplace(w, ";N;Consultoria", ";C;Consultoria", {}) : w;
}

std::vector<std::string> Arquivos(TArranjo prArranjo, const fs::path& prPasta) {
  fs::create_directories(prPasta);
  auto Grava = [&](const char* prNome, const std::string& prTexto) {
    const fs::path p = prPasta / prNome;
    std::ofstream(p, std::ios::binary) << prTexto;
    return p.string();
  };
  switch (prArranjo) {
    case TArranjo::DoisArquivos: return {Grava("a-nota.txt", Nota2001(false)), Grava("b-cancelada.txt", Nota2001(true))};
    case TArranjo::DoisArquivosInvertidos:
      return {Grava("a-cancelada.txt", Nota2001(true)), Grava("b-nota.txt", Nota2001(false))};
    case TArranjo::UmArquivo: return {Grava("notas.txt", Nota2001(false) + Nota2001(true))};
    case TArranjo::UmArquivoInvertido: return {Grava("notas.txt", Nota2001(true) + Nota2001(false))};
  }
  return {};
}

TEST_P(ImportarNFSeIPMTextoCanceladaMesmaCorrida, TheNoteIsStoredCancelledOnce) {
  const TCasoIPMTexto& k = GetParam();
  const TCasoLeiauteNFSe cIPM{"IPM", 6, 4204202, "", {}, {}, "", "TImportacaoISSIPMDBMgr", tnfse_Desconhecido, 0, {}, "SC"};
  for (TArranjo a : {TArranjo::DoisArquivos, TArranjo::DoisArquivosInvertidos, TArranjo::UmArquivo,
                     TArranjo::UmArquivoInvertido}) {
    SCOPED_TRACE("arrangement " + std::to_string(static_cast<int>(a)));
    TBancoTeste wBanco;
    PreparaEmpresasNFSe(wBanco, cIPM);
    TConexaoBanco& C = wBanco.Conexao();
    if (k.Zera) C.ExecSQL("update or insert into TPARGER (BDCODIGO, BDZERANFCANCELADA) values (1, 'TRUE') matching (BDCODIGO)");
    const fs::path wPasta = FPasta / std::to_string(static_cast<int>(a));
    const auto wArquivos3 = Arquivos(a, wPasta / "3");
    for (int wVez = 1; wVez <= 2; ++wVez) {
      const std::string s = ImportaNFSe(wBanco, cIPM, k.Caminho, 3, wArquivos3);
      EXPECT_EQ(SituacoesNFSe(C, 3), std::vector<std::string>{k.Depois}) << "run " << wVez << "\n" << s;
      ConfereLivrosNFSe(C);
    }
    const auto wEmpresa3 = LinhasCompletasNFSe(C, 3);
    // Company 4's copy names its own CNPJ.
    std::vector<std::string> wArquivos4;
    for (const std::string& f : wArquivos3) {
      std::ifstream g(f, std::ios::binary);
      std::stringstream t;
      t << g.rdbuf();
      const fs::path p = wPasta / "4" / fs::path(f).filename();
      fs::create_directories(p.parent_path());
      std::ofstream(p, std::ios::binary) << StringReplace(t.str(), cCNPJNFSe, cCNPJNFSeOutra, {rfReplaceAll});
      wArquivos4.push_back(p.string());
    }
    const std::string s = ImportaNFSe(wBanco, cIPM, k.Caminho, 4, wArquivos4);
    EXPECT_EQ(SituacoesNFSe(C, 4), std::vector<std::string>{k.Depois}) << s;
    EXPECT_EQ(LinhasCompletasNFSe(C, 3), wEmpresa3);
    ConfereLivrosNFSe(C);
  }
}

const TCasoIPMTexto cCasos[] = {
    {"Command", TCaminhoNFSe::Comando, false, "2001|0|12.345.678/0001-95|1000.00|2|05/03/2024|1000.00|0"},
    {"CommandZeroed", TCaminhoNFSe::Comando, true, "2001|0|12.345.678/0001-95|0.00|2|05/03/2024|0.00|0"},
    {"Reviewed", TCaminhoNFSe::Gerente, false, "2001|0|12.345.678/0001-95|1000.00|2|05/03/2024|1000.00|0"},
    {"ReviewedZeroed", TCaminhoNFSe::Gerente, true, "2001|0|12.345.678/0001-95|0.00|2|05/03/2024|0.00|0"},
};

INSTANTIATE_TEST_SUITE_P(Casos, ImportarNFSeIPMTextoCanceladaMesmaCorrida, ::testing::ValuesIn(cCasos),
                         [](const auto& i) { return std::string(i.param.Nome); });

}  // namespace ImportarNFSeIPMTextoCanceladaMesmaCorridaComandoTest_
}  // namespace escrita
