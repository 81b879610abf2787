#pragma once
// A run of an NFS-e layout manager that reads its text files itself, for company 1 of the NFS-e
// test database over March 2024, as the scheduler runs it (nothing confirmed): the import records
// it wrote, the entries it staged and the findings. Also the writing of text files of fixed
// positions field by field.

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "import/nfse/uImportacaoNFSeMGR.h"

namespace escrita::teste {

// Column names compared without case.
struct TMenorSemCaixa {
  bool operator()(const std::string& a, const std::string& b) const;
};
using TLinhaTexto = std::map<std::string, std::string, TMenorSemCaixa>;

struct TResultadoTexto {
  std::vector<TLinhaTexto> Linhas;  // column -> text ("-" for null)
  std::vector<std::string> Lancamentos;                    // number|entry kind|situation|note value
  std::vector<std::string> Mensagens;
};

// Runs prGerente (created by the caller with prDono as owner) over the files; prConfigura sets its
// options before the run, prDepois reads it after.
// In a capture-service run (tiaPulvo) the "files" are the contents themselves.
TResultadoTexto ExecutaTexto(TImportacaoNFSeMGR& prGerente, TComponent& prDono, const std::vector<std::string>& prArquivos,
                             int prTipoISS, const std::function<void(TImportacaoNFSeMGR&)>& prDepois = nullptr,
                             TTipoImportacaoAutomatica prTipo = tiaTrovo);

// prTexto written left-aligned in prTamanho characters (cut when longer).
std::string Coluna(const std::string& prTexto, size_t prTamanho);
// prTexto written right-aligned with zeros in prTamanho characters.
std::string Zeros(const std::string& prTexto, size_t prTamanho);
// A line of prTamanho blanks with each text written from its 1-based position.
std::string LinhaPosicional(size_t prTamanho, const std::vector<std::pair<size_t, std::string>>& prCampos);
// Writes the file (created or replaced) and answers its name.
std::string GravaArquivoTexto(const std::string& prNome, const std::string& prConteudo);

}  // namespace escrita::teste
