#pragma once
// A private copy of the template database for a test: a temporary file equal to the template,
// connected and made the process connection; disconnected at the end. The process keeps the file
// for its next test after making it equal to the template again (only when no connection has it
// open any more; otherwise it is removed).

#include <memory>
#include <string>

namespace escrita {
class TConexaoBanco;
}

namespace escrita::teste {

class TBancoTeste {
public:
  TBancoTeste();
  ~TBancoTeste();
  TBancoTeste(const TBancoTeste&) = delete;
  TBancoTeste& operator=(const TBancoTeste&) = delete;

  TConexaoBanco& Conexao() { return *FConexao; }
  const std::string& Arquivo() const { return FArquivo; }
  // A second connection to the same copy (for tests of concurrent users).
  std::unique_ptr<TConexaoBanco> NovaConexao() const;

  // The template database built with the project.
  static std::string ArquivoModelo();

private:
  std::string FModelo;
  std::string FArquivo;
  std::unique_ptr<TConexaoBanco> FConexao;
};

// Puts the standard assessment configurations a new database receives into the test's copy, with the
// IPI CST table and its correlations and table 5.4 of the obligations to pay (the template leaves
// them out so that tests may build their own under the same codes).
void InstalaConfiguracoesPadraoApuracao(TConexaoBanco& prConexao);

}  // namespace escrita::teste
