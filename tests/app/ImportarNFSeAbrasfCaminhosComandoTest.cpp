// The Abrasf file of three notes issued by the company (101 normal, 102 of status 2, 103 with its
// cancellation request) by "escrita importar nfse" as a process (the layout's own reading), by the
// layout's manager with its review and by the automatic importer of the Abrasf parser confirmed
// without a screen: each road stores 102 as a cancelled note at its issue date, as 103 at its
// cancellation's date, 101 normal; twice for company 3 and once for company 4, with the ledger and
// orphan checks (the harness). The command's and the manager's rows are compared column by column,
// the parser's road's by the columns of the note and its situation.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/ComandoTeste.h"
#include "app/NFSeLeiautesTeste.h"

namespace escrita {
namespace ImportarNFSeAbrasfCaminhosComandoTest_ {

namespace fs = std::filesystem;
using namespace teste;

class ImportarNFSeAbrasfCaminhos : public teste::TPastaTeste {
protected:
  void TearDown() override { fs::remove_all(FPasta); }
};

// Of each stored entry (the "nota" lines of the harness): participant's document and name, species,
// series, numbers, dates of issue and of cancellation, reference, model, situation, note type, kind
// and service date.
std::vector<std::string> SituacaoDasNotas(const std::vector<std::string>& prLinhas) {
  static const size_t cColunas[] = {0, 1, 6, 7, 8, 9, 10, 11, 12, 13, 17, 18, 19, 21, 22};
  std::vector<std::string> w;
  for (const std::string& l : prLinhas) {
    if (l.rfind("nota ", 0) != 0) continue;
    std::vector<std::string> c;
    size_t i = 5;
    for (size_t j; (j = l.find('|', i)) != std::string::npos; i = j + 1) c.push_back(l.substr(i, j - i));
    c.push_back(l.substr(i));
    std::string r;
    for (size_t k : cColunas) r += (r.empty() ? "" : "|") + (k < c.size() ? c[k] : std::string("?"));
    w.push_back(r);
  }
  return w;
}

TEST_F(ImportarNFSeAbrasfCaminhos, EveryRoadStoresTheNoteOfStatusTwoCancelled) {
  const TCasoLeiauteNFSe k = CasoAbrasfEmitidaNFSe("Abrasf");
  const TGravadoCaminhoNFSe c = ExecutaCaminhoNFSe(k, TCaminhoNFSe::Comando, FPasta / "comando");
  const std::vector<std::string> wSituacao{
      "12.345.678/0001-95|Tomador Servicos Ltda|NFSE|A||101|101|05/03/2024|-|202403|-|0|-|0|05/03/2024",
      "12.345.678/0001-95|Tomador Servicos Ltda|NFSE|A||102|102|06/03/2024|06/03/2024|202403|-|2|-|0|06/03/2024",
      "12.345.678/0001-95|Tomador Servicos Ltda|NFSE|A||103|103|07/03/2024|10/03/2024|202403|-|2|-|0|07/03/2024"};
  EXPECT_EQ(SituacaoDasNotas(c.Empresa3), wSituacao);
  EXPECT_EQ(SituacaoDasNotas(c.Empresa4), wSituacao);
  // The layout's manager reads as the command does: every column alike.
  const TGravadoCaminhoNFSe g = ExecutaCaminhoNFSe(k, TCaminhoNFSe::Gerente, FPasta / "gerente");
  EXPECT_EQ(g.Empresa3, c.Empresa3);
  EXPECT_EQ(g.Empresa4, c.Empresa4);
  // The parser's road gives its cancelled notes without values (its own entries, below); their
  // situation and dates are the same.
  TCasoLeiauteNFSe wParser = k;
  wParser.Entradas = {"101|0|12.345.678/0001-95|1000.00|0|50.00|-|15.00|1", "102|0|12.345.678/0001-95|0.00|2|0.00|-|-|1",
                      "103|0|12.345.678/0001-95|0.00|2|0.00|-|-|1"};
  const TGravadoCaminhoNFSe a = ExecutaCaminhoNFSe(wParser, TCaminhoNFSe::Automatico, FPasta / "automatico");
  EXPECT_EQ(SituacaoDasNotas(a.Empresa3), wSituacao);
  EXPECT_EQ(SituacaoDasNotas(a.Empresa4), wSituacao);
}

}  // namespace ImportarNFSeAbrasfCaminhosComandoTest_
}  // namespace escrita
