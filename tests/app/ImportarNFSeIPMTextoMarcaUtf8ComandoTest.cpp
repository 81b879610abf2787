// An IPM text file saved with the byte-order mark of UTF-8 (as editors on Windows save it): the
// manager tells the semicolon form of the parser by the person types at characters 4 and 103 of
// the first line, and characters, not bytes, count there. The file with the mark stores the same
// rows as the file without it, by the command and by the IPM manager through the review; a second
// run changes nothing; the ledger and orphan checks after every run.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/ComandoTeste.h"
#include "app/NFSeLeiautesTeste.h"

namespace escrita {
namespace ImportarNFSeIPMTextoMarcaUtf8ComandoTest_ {

namespace fs = std::filesystem;
using namespace teste;

class ImportarNFSeIPMTextoMarcaUtf8 : public TPastaTeste, public ::testing::WithParamInterface<TCaminhoNFSe> {};

TEST_P(ImportarNFSeIPMTextoMarcaUtf8, TheMarkedFileStoresTheSameRows) {
  const TCasoLeiauteNFSe cIPM{"IPM", 6, 4204202, "", {}, {}, "", "TImportacaoISSIPMDBMgr", tnfse_Desconhecido, 0, {}, "SC"};
  std::ifstream f(FixtureNFSe("ipm/emitida.txt"), std::ios::binary);
  std::stringstream t;
  t << f.rdbuf();
  const fs::path wMarcado = FPasta / "emitida.txt";
  std::ofstream(wMarcado, std::ios::binary) << "\xEF\xBB\xBF" << t.str();
  std::vector<std::string> wReferencia;
  for (const std::string& a : {FixtureNFSe("ipm/emitida.txt"), wMarcado.string()}) {
    SCOPED_TRACE(a);
    TBancoTeste wBanco;
    PreparaEmpresasNFSe(wBanco, cIPM);
    TConexaoBanco& C = wBanco.Conexao();
    std::string s = ImportaNFSe(wBanco, cIPM, GetParam(), 3, {a});
    const auto w = LinhasCompletasNFSe(C, 3);
    EXPECT_FALSE(w.empty()) << s;
    if (wReferencia.empty()) wReferencia = w;
    EXPECT_EQ(w, wReferencia) << s;
    ConfereLivrosNFSe(C);
    s = ImportaNFSe(wBanco, cIPM, GetParam(), 3, {a});
    EXPECT_EQ(LinhasCompletasNFSe(C, 3), wReferencia) << s;
    ConfereLivrosNFSe(C);
  }
}

INSTANTIATE_TEST_SUITE_P(Caminhos, ImportarNFSeIPMTextoMarcaUtf8,
                         ::testing::Values(TCaminhoNFSe::Comando, TCaminhoNFSe::Gerente),
                         [](const auto& i) { return i.param == TCaminhoNFSe::Comando ? std::string("Command")
                                                                                     : std::string("Reviewed"); });

}  // namespace ImportarNFSeIPMTextoMarcaUtf8ComandoTest_
}  // namespace escrita
