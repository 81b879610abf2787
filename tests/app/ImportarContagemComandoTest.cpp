// The summary of "escrita importar nfe" counts the documents its own run wrote: other users' notes
// stored in the company while the run confirms (here written by a trigger beside each of the run's
// entries, as another user's import would) are not the run's.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/ComandoTeste.h"
#include "platform/kvt/dao/Conexao.h"
#include "support/BancoTeste.h"
#include "support/ConferenciaLivros.h"
#include "support/OrfaosDocumentos.h"

namespace escrita {
namespace ImportarContagemComandoTest_ {

class ImportarContagemComando : public teste::TPastaTeste {};

TEST_F(ImportarContagemComando, DocumentsImportedAreTheRunsOwnNotTheGrowthOfTheCompanysEntries) {
  teste::TBancoTeste wBanco;
  const std::filesystem::path& wPasta = FPasta;
  std::string s;
  ASSERT_EQ(teste::DuasEmpresasComando(wBanco), "");
  ASSERT_EQ(teste::ExecutaEscrita(wBanco, "gerar nfe --empresa 1 --quantidade 3 --pasta " +
                                              teste::EmAspasShell((wPasta / "n").string()), s),
            0)
      << s;
  // Another user's exit of company 1 stored beside each entry the run stores.
  auto& c = wBanco.Conexao();
  c.ExecSQL("CREATE TRIGGER TESTE_OUTRO_USUARIO FOR OKA_EMP_TMOVENT ACTIVE AFTER INSERT POSITION 0 AS BEGIN "
            "INSERT INTO OKA_EMP_TMOVSAI (BDCODEMP, BDCHAVE) VALUES (NEW.BDCODEMP, 900000 + NEW.BDCHAVE); END");
  auto wDocumentos = [&c] {
    return c.ValorSQL("SELECT COUNT(*) FROM OKA_EMP_TMOVENT WHERE BDCODEMP = 1").AsInt64() +
           c.ValorSQL("SELECT COUNT(*) FROM OKA_EMP_TMOVSAI WHERE BDCODEMP = 1").AsInt64();
  };
  const long long wAntes = wDocumentos();
  EXPECT_EQ(teste::ExecutaEscrita(wBanco, "importar nfe --empresa 1 " + teste::EmAspasShell((wPasta / "n").string()), s), 0)
      << s;
  EXPECT_EQ(wDocumentos() - wAntes, 6) << s;
  EXPECT_NE(s.find("Arquivos lidos: 3; documentos importados: 3; já gravados: 0; inconsistentes: 0; recusados: 0\n"),
            std::string::npos)
      << s;
  // The other user's rows go before the checks of what the run stored.
  c.ExecSQL("DROP TRIGGER TESTE_OUTRO_USUARIO");
  c.ExecSQL("DELETE FROM OKA_EMP_TMOVSAI WHERE BDCHAVE > 900000");
  EXPECT_EQ(c.ValorSQL("SELECT COUNT(*) FROM OKA_EMP_TMOVENT WHERE BDCODEMP = 1").AsInt64(), 3);
  EXPECT_TRUE(teste::LivrosConferem(c));
  EXPECT_TRUE(teste::VinculosTemDono(c));
  const auto o = teste::OrfaosDocumentos(c);
  EXPECT_TRUE(o.empty()) << teste::DescreveOrfaos(o);
  // A second run stores nothing and says so.
  EXPECT_EQ(teste::ExecutaEscrita(wBanco, "importar nfe --empresa 1 " + teste::EmAspasShell((wPasta / "n").string()), s), 0)
      << s;
  EXPECT_NE(s.find("documentos importados: 0; já gravados: 3;"), std::string::npos) << s;
}

}  // namespace ImportarContagemComandoTest_
}  // namespace escrita
