// A note of an NF-e run the database refuses while the run stages it (an item line refused on its
// post): nothing of it is kept, the notes before and after it are stored as a run without the
// refusal stores them, and a second run once the database accepts it brings it in. Each place in
// the run is tried (first, middle, last), since the mark a note takes of the rows held before it is
// kept from one note to the next; both companies of the scenario kit, the ledger and orphan checks
// after every run.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "import/nfe/FachadaNFeTeste.h"
#include "import/nfe/NotasDevolucaoTeste.h"
#include "import/nfe/uXMLImportNFe.h"
#include "import/sped/ExecucaoSpedTeste.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/DAOFactory.h"
#include "platform/kvt/dao/FalhaBanco.h"
#include "platform/rtl/StrUtils.h"

namespace escrita {
namespace NFeRecusaBancoTest_ {

// The accounting value of the exit item line the database refuses (0: none).
int gValorRecusado = 0;

class NFeRecusaBanco : public teste::TCenarioNFeTeste, public ::testing::WithParamInterface<int> {
protected:
  static constexpr int cNotas = 4;
  void SetUp() override {
    TCenarioNFeTeste::SetUp();
    TDAOFactory::SetFalhaSimuladaPost([](TDAOFactory& d) {
      if (gValorRecusado <= 0 || UpperCase(d.GetTableNamePhysicist()) != "OKA_EMP_TMOVSAIITENS") return;
      const TField* v = d.FindField("BDVLRCONTAB");
      if (v && !v->IsNull() && v->AsInteger() == gValorRecusado)
        throw EDatabaseError("violation of FOREIGN KEY constraint \"FK_RECUSA\" on table \"OKA_EMP_TMOVSAIITENS\"");
    });
  }
  void TearDown() override {
    TDAOFactory::SetFalhaSimuladaPost(nullptr);
    gValorRecusado = 0;
    TCenarioNFeTeste::TearDown();
  }
  // Company prEmp's stored exits: number, value, items' accounting values, product lines.
  std::vector<std::string> Saidas(int prEmp) {
    return teste::LinhasSpedTeste(
        Con(), "SELECT CAST(S.BDNUMDOCINI AS INTEGER), CAST(S.BDVALORNOTA AS NUMERIC(18,2)), (SELECT "
               "LIST(CAST(I.BDVLRCONTAB AS NUMERIC(18,2))) FROM OKA_EMP_TMOVSAIITENS I WHERE I.BDCODEMP = "
               "S.BDCODEMP AND I.BDCHAVE = S.BDCHAVE), (SELECT COUNT(*) FROM OKA_EMP_TMOVPROSAI P WHERE P.BDCODEMP = "
               "S.BDCODEMP AND P.BDCHAVE = S.BDCHAVE) FROM OKA_EMP_TMOVSAI S WHERE S.BDCODEMP = " +
                   std::to_string(prEmp) + " ORDER BY 1");
  }
  // Sale notes 701 to 704 of the company, note n with a product of n * 100.00 and one of 10.00 of
  // one CFOP (one item line of n * 100 + 10); the same products in each, so that the run's managers
  // are all created by the first note.
  static std::vector<std::string> Notas(const std::string& prCNPJ) {
    std::vector<std::string> r;
    for (int n = 1; n <= cNotas; ++n) {
      const std::string v = std::to_string(n * 100) + ".00";
      r.push_back(teste::NotaM220(prCNPJ, "44555666000262", 700 + n,
                                  {{"A1", "5102", v.c_str(), "01", "1.65", "0.00", "7.60", "0.00"},
                                   {"B2", "5102", "10.00", "01", "1.65", "0.17", "7.60", "0.76"}},
                                  (std::to_string(n * 100 + 10) + ".00").c_str()));
    }
    return r;
  }
  static size_t Recusas(TImportacaoPadraoYK& prFachada) {
    size_t r = 0;
    if (auto* i = dynamic_cast<TXMLImportNFe*>(prFachada.GetImportadorCriado()))
      for (const auto& it : i->GetInconsistenciasKVT()->Itens())
        if (it.FMensagem.find("FK_RECUSA") != std::string::npos) ++r;
    return r;
  }
};

}  // namespace NFeRecusaBancoTest_
}  // namespace escrita

using namespace escrita;
using namespace escrita::NFeRecusaBancoTest_;

TEST_P(NFeRecusaBanco, TheRefusedNoteIsLeftOutWholeAndTheOthersAreStored) {
  const int wRecusada = GetParam();
  for (const auto& [wEmp, wCNPJ] : {std::pair{teste::TCenarioLivros::cEmpresa, teste::cCNPJCenarioNFe},
                                    std::pair{teste::TCenarioLivros::cEmpresaDestino, teste::cCNPJDestinoCenarioNFe}}) {
    SCOPED_TRACE("company " + std::to_string(wEmp));
    const std::vector<std::string> wNotas = Notas(wCNPJ);
    gValorRecusado = wRecusada ? wRecusada * 100 + 10 : 0;
    auto& f = ImportaNFe(wEmp, wNotas);
    gValorRecusado = 0;
    EXPECT_EQ(Recusas(f), wRecusada ? 1u : 0u);
    const std::vector<std::string> wParcial = Saidas(wEmp);
    teste::ConfereLivrosSped(Con());
    // Again once the database accepts it: the refused note comes in, the others are found stored.
    ImportaNFe(wEmp, wNotas);
    const std::vector<std::string> wTodas = Saidas(wEmp);
    ASSERT_EQ(wTodas.size(), static_cast<size_t>(cNotas));
    std::vector<std::string> wEsperadas;
    for (int n = 1; n <= cNotas; ++n) {
      const std::string v = std::to_string(n * 100 + 10);
      EXPECT_EQ(wTodas[n - 1], std::to_string(700 + n) + "|" + v + "|" + v + ".00|2") << n;
      if (n != wRecusada) wEsperadas.push_back(wTodas[n - 1]);
    }
    // The notes stored beside the refused one are those a run without the refusal stores.
    EXPECT_EQ(wParcial, wEsperadas);
    teste::ConfereLivrosSped(Con());
  }
}

// No refusal, then the first, a middle and the last note of the run.
INSTANTIATE_TEST_SUITE_P(Lugares, NFeRecusaBanco, ::testing::Values(0, 1, 2, 4));
