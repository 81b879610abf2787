// "escrita importar nfse" over a file of the company's layout that cannot be read at all — empty, or
// text that is no XML —: one line in Portuguese, the reason first and then the file, counted as a
// refusal (exit 1), nothing stored; the same line whether the layout reads its files itself
// (Salvador's Abrasf reading) or through its parser (Blumenau's), and the good file beside it
// imports as before.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/ComandoTeste.h"
#include "app/NFSeLeiautesTeste.h"

namespace escrita {
namespace ImportarNFSeArquivoIlegivelComandoTest_ {

namespace fs = std::filesystem;
using namespace teste;

struct TCasoIlegivel {
  const char* Nome;
  int Municipio;
  const char* UF;
  const char* Conteudo;  // the file's bytes
  const char* Linha;     // the start of the line that tells the refusal ("@": the file)
};

class ImportarNFSeArquivoIlegivel : public TPastaTeste, public ::testing::WithParamInterface<TCasoIlegivel> {};

TEST_P(ImportarNFSeArquivoIlegivel, OnePortugueseLineTheReasonFirst) {
  const TCasoIlegivel& k = GetParam();
  const TCasoLeiauteNFSe wLeiaute{k.Nome, 10, k.Municipio, "", {"abrasf/emitida.xml"}, {}, "", "", tnfse_Desconhecido, 0,
                                  {}, k.UF};
  TBancoTeste wBanco;
  PreparaEmpresasNFSe(wBanco, wLeiaute);
  TConexaoBanco& C = wBanco.Conexao();
  const fs::path wArquivo = FPasta / "ruim.xml";
  std::ofstream(wArquivo, std::ios::binary) << k.Conteudo;
  std::string s;
  EXPECT_EQ(ExecutaEscrita(wBanco, "importar nfse --empresa 3 " + EmAspasShell(wArquivo.string()), s), 1) << s;
  std::vector<std::string> wLinhas;
  for (size_t i = 0, j; i < s.size(); i = j + 1) {
    j = s.find('\n', i);
    if (j == std::string::npos) j = s.size();
    wLinhas.push_back(s.substr(i, j - i));
  }
  ASSERT_GE(wLinhas.size(), 2u) << s;
  EXPECT_EQ(wLinhas[0], "Arquivos lidos: 1; notas importadas: 0; já gravadas: 0; inconsistentes: 0; recusadas: 1") << s;
  const std::string wLinha = StringReplace(k.Linha, "@", wArquivo.string(), {});
  EXPECT_EQ(wLinhas[1].substr(0, wLinha.size()), wLinha) << s;
  EXPECT_EQ(C.ValorSQL("select count(*) from OKA_EMP_TMOVSER").AsInt64Def(), 0);
  ConfereLivrosNFSe(C);
}

const char* const cSemNotas10 = "Nenhuma nota do leiaute de NFS-e 10 encontrada no arquivo \"@\": não foi importado. Confira se "
                                "o arquivo é do leiaute do município da empresa.";
const char* const cSemNotasParser = "Nenhuma nota deste leiaute no arquivo: @";

const TCasoIlegivel cCasos[] = {
    {"SalvadorEmpty", 2927408, "BA", "", cSemNotas10},
    {"SalvadorBlanks", 2927408, "BA", "\r\n  \r\n", cSemNotas10},
    {"SalvadorNotXml", 2927408, "BA", "isto não é um XML", cSemNotas10},
    // A document cut short is an XML that failed to load: told as such, with its line.
    {"SalvadorCutXml", 2927408, "BA", "<?xml version=\"1.0\"?><ConsultarNfseResposta><ListaNfse>",
     "Erro ao extrair dados: Arquivo XML inválido: @ (linha 1)"},
    {"BlumenauEmpty", 4202404, "SC", "", cSemNotasParser},
    {"BlumenauNotXml", 4202404, "SC", "isto não é um XML", cSemNotasParser},
};

INSTANTIATE_TEST_SUITE_P(Casos, ImportarNFSeArquivoIlegivel, ::testing::ValuesIn(cCasos),
                         [](const auto& i) { return std::string(i.param.Nome); });

}  // namespace ImportarNFSeArquivoIlegivelComandoTest_
}  // namespace escrita
