// Text files of the layouts their managers read themselves, written by the city's system in UTF-8
// or in Windows-1252: the parties' names, addresses and descriptions carry accents (ç, ã, é, º)
// before the values, dates and codes of the same line. Both files of a layout, by every road that
// stores them (twice for company 3, then company 4 by its own files, the ledger and orphan checks
// after each run), store the same rows, column by column, and the names as the file writes them.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/ComandoTeste.h"
#include "app/NFSeLeiautesTeste.h"
#include "platform/kvt/dao/Conexao.h"

namespace escrita {
namespace ImportarNFSeTextoCodificacaoComandoTest_ {

namespace fs = std::filesystem;
using namespace teste;

struct TCasoCodificacao {
  const char* Nome;
  TCasoLeiauteNFSe Leiaute;        // its file in UTF-8
  const char* ArquivoWindows1252;  // the same file in Windows-1252
  std::vector<TCaminhoNFSe> Caminhos;
  std::vector<std::string> Nomes;  // the participants' names the notes name, as stored
};

class ImportarNFSeTextoCodificacao : public TPastaTeste, public ::testing::WithParamInterface<TCasoCodificacao> {};

// The participants of the company's entries, by name.
std::vector<std::string> NomesParticipantes(TConexaoBanco& c, int prEmp) {
  std::vector<std::string> w;
  for (const auto& l : c.ConsultaSQL("select distinct t.BDNOMETER from OKA_EMP_TMOVSER s join TTERCEIRO t on t.BDCODTER = "
                                     "s.BDCODTER where s.BDCODEMP = " + std::to_string(prEmp) + " order by 1"))
    w.push_back(l[0].AsString());
  return w;
}

TEST_P(ImportarNFSeTextoCodificacao, AFileInUtf8AndInWindows1252StoreTheSameRows) {
  const TCasoCodificacao& k = GetParam();
  for (TCaminhoNFSe wCaminho : k.Caminhos) {
    SCOPED_TRACE(NomeCaminhoNFSe(wCaminho));
    TCasoLeiauteNFSe wWindows = k.Leiaute;
    wWindows.Arquivos = {k.ArquivoWindows1252};
    const TGravadoCaminhoNFSe wUtf8 = ExecutaCaminhoNFSe(k.Leiaute, wCaminho, FPasta / "utf8");
    const TGravadoCaminhoNFSe w1252 = ExecutaCaminhoNFSe(wWindows, wCaminho, FPasta / "1252");
    EXPECT_FALSE(wUtf8.Empresa3.empty());
    EXPECT_EQ(w1252.Empresa3, wUtf8.Empresa3);
    EXPECT_EQ(w1252.Empresa4, wUtf8.Empresa4);
    for (const TCasoLeiauteNFSe* c : std::vector<const TCasoLeiauteNFSe*>{&k.Leiaute, &wWindows}) {
      TBancoTeste b;
      PreparaEmpresasNFSe(b, *c);
      ImportaNFSe(b, *c, wCaminho, 3, ArquivosNFSe(*c, 3, FPasta / "nomes"));
      EXPECT_EQ(NomesParticipantes(b.Conexao(), 3), k.Nomes) << c->Arquivos.front();
    }
  }
}

const TCasoCodificacao cCasos[] = {
    // Notes the company issued: the provider's block (the company) and the taker's carry accents
    // before the values; 102 is cancelled (status C with its date), taken by a person whose CPF
    // follows three zeros in the CNPJ's field; 103 has its ISS and federal taxes withheld.
    {"SaoPauloNFSe",
     {"São Paulo",
      7,
      3550308,
      "",
      {"saopaulo/nfse-utf8.txt"},
      {"101|0|12.345.678/0001-95|1000.00|0|50.00|-|-|1", "102|0|529.982.247-25|500.00|2|10.00|-|-|1",
       "103|0|33.000.167/0001-01|2500.00|0|125.00|125.00|37.50|1"},
      "Arquivos lidos: 1; notas importadas: 3; já gravadas: 0; inconsistentes: 0; recusadas: 0",
      "TImportacaoNFeSaoPauloMGR"},
     "saopaulo/nfse-1252.txt",
     {TCaminhoNFSe::Comando, TCaminhoNFSe::Tela},
     {"Indústria Ótica Paraná S.A.", "José Ângelo Araújo", "Padaria Conceição & Irmãos Ltda"}},
    // The semicolon form the manager reads itself: a note the company took (its observation, its
    // item's description and the provider's record carry the accents) and one it provided.
    {"IPM",
     {"IPM",
      6,
      4204202,
      "",
      {"ipm/acentos-utf8.txt"},
      {"3101|1|12.345.678/0001-95|800.00|0|24.00|24.00|12.00|1", "3102|0|33.000.167/0001-01|1500.00|0|30.00|-|-|1"},
      "Arquivos lidos: 1; notas importadas: 2; já gravadas: 0; inconsistentes: 0; recusadas: 0",
      "TImportacaoISSIPMDBMgr",
      tnfse_Desconhecido,
      0,
      {},
      "SC"},
     "ipm/acentos-1252.txt",
     {TCaminhoNFSe::Comando, TCaminhoNFSe::Gerente},
     {"Construções São Luís Ltda", "Elétrica Conceição Serviços Ltda"}},
};

INSTANTIATE_TEST_SUITE_P(Casos, ImportarNFSeTextoCodificacao, ::testing::ValuesIn(cCasos),
                         [](const auto& i) { return std::string(i.param.Nome); });

}  // namespace ImportarNFSeTextoCodificacaoComandoTest_
}  // namespace escrita
