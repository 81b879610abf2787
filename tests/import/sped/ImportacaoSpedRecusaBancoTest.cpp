// A document of a SPED file the database refuses while the file is read: it is left out whole (its
// header, items and analytic rows), the documents before and after it are stored as if it were not
// in the file, and the run tells it once. Each place in the file is tried (first, middle, last), since
// the mark a document takes of the rows held before it is kept from one document to the next.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ExecucaoSpedTeste.h"
#include "platform/kvt/dao/DAOFactory.h"
#include "platform/kvt/dao/FalhaBanco.h"
#include "platform/rtl/StrUtils.h"
#include "support/ChaveAcessoTeste.h"

using namespace escrita;

namespace ImportacaoSpedRecusaBancoTest_ {

// Three outgoing NF-e of March 2024 to the registered supplier, numbered 1 to 3, each with two items
// of two CST and their analytic rows; note 2 carries freight and a discount.
std::vector<std::string> ArquivoTresNotas() {
  std::vector<std::string> a = {
      "|0000|017|0|01032024|31032024|EMPRESA TESTE|12345678000195||SP|123|3550308||A|1|",
      "|0001|0|",
      "|0150|F1|FORNECEDOR CADASTRADO|1058|11222333000181||111|3550308||RUA A|1||CENTRO|",
      "|0190|UN|UNIDADE|",
      "|0200|P1|PRODUTO UM|||UN|00|22030000||||18,00||",
      "|0200|P2|PRODUTO DOIS|||UN|00|22030000||||18,00||",
      "|0990|6|",
      "|C001|0|"};
  for (int d = 1; d <= 3; ++d) {
    char wChave[64];
    std::snprintf(wChave, sizeof wChave, "352403123456780001955500100%07d100000000", d);
    const bool wFrete = d == 2;
    a.push_back("|C100|1|0|F1|55|00|1|" + std::to_string(d) + "|" + teste::ComDigitoChave(wChave) + "|05032024|05032024|" +
                (wFrete ? "215,00|0|5,00|0|200,00|0|20,00|0" : "200,00|0|0|0|200,00|9|0|0") +
                "|0|200,00|36,00|0|0|0|0|0|0|0|");
    a.push_back("|C170|1|P1|PRODUTO UM|1|UN|100,00|0|0|000|5102||100,00|18,00|18,00|0|0|0|0|||0|0|0|01|100,00|1,65|||1,65|01|"
                "100,00|7,60|||7,60||");
    a.push_back("|C170|2|P2|PRODUTO DOIS|1|UN|100,00|0|0|020|5102||100,00|18,00|18,00|0|0|0|0|||0|0|0|01|100,00|1,65|||1,65|01|"
                "100,00|7,60|||7,60||");
    a.push_back("|C190|000|5102|18,00|100,00|100,00|18,00|0|0|0|0||");
    a.push_back("|C190|020|5102|18,00|100,00|100,00|18,00|0|0|0|0||");
  }
  a.push_back("|C990|" + std::to_string(2 + 3 * 5) + "|");
  a.push_back("|9999|" + std::to_string(a.size() + 1) + "|");
  return a;
}

class ImportacaoSpedRecusaBanco : public teste::TExecucaoSpedTeste, public ::testing::WithParamInterface<int> {
protected:
  ImportacaoSpedRecusaBanco() : TExecucaoSpedTeste("sped-recusa") {}
  void SetUp() override {
    teste::EmpresasSpedTeste(Con(), true);
    teste::FornecedorSpedTeste(Con());
    teste::NaturezasSpedTeste(Con(), {5102000});
    teste::RecusaSaidaSpedTeste(true);
  }
  void TearDown() override { teste::RecusaSaidaSpedTeste(false); }
  // The stored exits of company 1: number, value, items, analytic rows.
  std::vector<std::string> Saidas() {
    return Linhas("SELECT S.BDNUMDOCINI, S.BDVALORNOTA, (SELECT COUNT(*) FROM OKA_EMP_TMOVSAIITENS I WHERE "
                  "I.BDCODEMP = S.BDCODEMP AND I.BDCHAVE = S.BDCHAVE), (SELECT COUNT(*) FROM OKA_EMP_TC190SAI C WHERE "
                  "C.BDCODEMP = S.BDCODEMP AND C.BDCHAVE = S.BDCHAVE) FROM OKA_EMP_TMOVSAI S WHERE S.BDCODEMP = 1 "
                  "ORDER BY S.BDNUMDOCINI");
  }
  std::vector<std::string> Importa() {
    return ExecutaSpedPorTipo(tsAssistida, 1, FArquivo, false, [](TImportacaoSpedMGR&) {});
  }
  std::string FArquivo = Grava(ArquivoTresNotas());
};

TEST_P(ImportacaoSpedRecusaBanco, TheRefusedDocumentIsLeftOutWholeAndTheOthersAreStored) {
  teste::gNotaRecusadaSpedTeste = GetParam();
  const std::vector<std::string> m = Importa();
  teste::gNotaRecusadaSpedTeste = 0;
  const std::vector<std::string> wParcial = Saidas();
  EXPECT_EQ(teste::ContaTextosSpedTeste(m, "Falha do banco de dados ao gravar o documento do C100"), GetParam() ? 1 : 0);
  EXPECT_EQ(teste::ContaTextosSpedTeste(m, "FK_RECUSA"), GetParam() ? 1 : 0);
  ConfereLivros();
  // Again once the database accepts it: the refused note comes in, the others are found stored.
  Importa();
  const std::vector<std::string> wTodas = Saidas();
  ASSERT_EQ(wTodas.size(), 3u);
  std::vector<std::string> wEsperadas;
  for (size_t i = 0; i < wTodas.size(); ++i) {
    EXPECT_EQ(wTodas[i].substr(0, 2), std::to_string(i + 1) + "|");
    if (static_cast<int>(i) + 1 != GetParam()) wEsperadas.push_back(wTodas[i]);
  }
  // The notes stored beside the refused one are those a run without the refusal stores.
  EXPECT_EQ(wParcial, wEsperadas);
  ConfereLivros();
}

// No refusal, then the first, a middle and the last document of the file.
INSTANTIATE_TEST_SUITE_P(Lugares, ImportacaoSpedRecusaBanco, ::testing::Values(0, 1, 2, 3));

}  // namespace ImportacaoSpedRecusaBancoTest_
