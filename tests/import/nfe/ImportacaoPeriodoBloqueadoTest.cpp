// Sale notes of a company run by the NF-e command ("escrita importar nfe": the facade, unattended,
// its review confirming the exits staged in their session) when a period lock covers some of their
// days: the notes of the locked days are left out of the import with all their rows and postings
// and the run tells each one with the lock's message, the others are stored; a second run tells
// them again and stores nothing twice; another company without the lock stores them all. A
// cancellation event of a stored note of a period locked since then leaves the note as stored and
// is reported, never raising. The ledger and orphan checks follow every run.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "import/nfe/FachadaNFeTeste.h"
#include "import/nfe/NotasDevolucaoTeste.h"
#include "import/nfe/uXMLImportNFe.h"
#include "import/sped/ExecucaoSpedTeste.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/dao/Conexao.h"

namespace escrita {
namespace ImportacaoPeriodoBloqueadoTest_ {

class ImportacaoPeriodoBloqueado : public teste::TCenarioNFeTeste {
protected:
  // Company prEmp's stored exits: number, document situation, items' accounting values.
  std::vector<std::string> Saidas(int prEmp) {
    return teste::LinhasSpedTeste(
        Con(), "SELECT CAST(S.BDNUMDOCINI AS INTEGER), COALESCE(S.BDCODSITNF, 0), (SELECT LIST(CAST(I.BDVLRCONTAB AS "
               "NUMERIC(18,2))) FROM OKA_EMP_TMOVSAIITENS I WHERE I.BDCODEMP = S.BDCODEMP AND I.BDCHAVE = S.BDCHAVE) "
               "FROM OKA_EMP_TMOVSAI S WHERE S.BDCODEMP = " + std::to_string(prEmp) + " ORDER BY 1");
  }
  // The findings of the facade's run that name a locked period.
  static std::vector<std::string> Bloqueios(TImportacaoPadraoYK& prFachada) {
    std::vector<std::string> r;
    auto* i = dynamic_cast<TXMLImportNFe*>(prFachada.GetImportadorCriado());
    if (!i) return r;
    for (const auto& it : i->GetInconsistenciasKVT()->Itens())
      if (it.FMensagem.find("você não tem permissão para gerar ou excluir nesse período") != std::string::npos)
        r.push_back(it.FMensagem);
    return r;
  }
  void Bloqueia(int prCodigo, int prEmp, const char* prIni, const char* prFim) {
    SQL("INSERT INTO TBLOQUEIO_LANCAMENTO (BDCODIGO, BDCODEMP, BDSISTEMA, BDDATAINI, BDDATAFIM) VALUES (" +
        std::to_string(prCodigo) + ", " + std::to_string(prEmp) + ", 3, '" + prIni + "', '" + prFim + "')");
  }
};

}  // namespace ImportacaoPeriodoBloqueadoTest_
}  // namespace escrita

using namespace escrita;
using namespace escrita::ImportacaoPeriodoBloqueadoTest_;

TEST_F(ImportacaoPeriodoBloqueado, SaleNotesOfALockedPeriodAreLeftOutAndToldEachRun) {
  const std::vector<teste::TLinhaM220> wLinhas = {{"A1", "5102", "1000.00", "01", "1.65", "16.50", "7.60", "76.00"},
                                                  {"B2", "5102", "500.00", "01", "1.65", "8.25", "7.60", "38.00"}};
  // Note 501 of 5 March (inside the lock of days 1 to 10), note 502 of 20 March (outside it).
  auto wNotas = [&](const std::string& prCNPJ) {
    std::string w502 = teste::NotaM220(prCNPJ, "44555666000262", 502, wLinhas, "1500.00");
    for (size_t p = w502.find("2024-03-05"); p != std::string::npos; p = w502.find("2024-03-05"))
      w502.replace(p, 10, "2024-03-20");
    return std::vector<std::string>{teste::NotaM220(prCNPJ, "44555666000262", 501, wLinhas, "1500.00"), w502};
  };
  Bloqueia(1, teste::TCenarioLivros::cEmpresa, "2024-03-01", "2024-03-10");
  struct TCaso {
    int FEmp;
    const char* FCNPJ;
    std::vector<std::string> FGuardadas;
    size_t FBloqueios;
  };
  for (const TCaso& c : {TCaso{teste::TCenarioLivros::cEmpresa, teste::cCNPJCenarioNFe, {"502|0|1500.00"}, 1},
                         TCaso{teste::TCenarioLivros::cEmpresaDestino, teste::cCNPJDestinoCenarioNFe,
                               {"501|0|1500.00", "502|0|1500.00"}, 0}}) {
    for (int wVez = 1; wVez <= 2; ++wVez) {
      const std::string k = "company " + std::to_string(c.FEmp) + ", run " + std::to_string(wVez);
      SCOPED_TRACE(k);
      auto& f = ImportaNFe(c.FEmp, wNotas(c.FCNPJ));
      EXPECT_EQ(Saidas(c.FEmp), c.FGuardadas);
      // The locked note is told each run, until it is stored; the stored one is not told again.
      const auto b = Bloqueios(f);
      EXPECT_EQ(b.size(), c.FBloqueios) << ::testing::PrintToString(b);
      for (const std::string& m : b) EXPECT_EQ(m.rfind("Lançamentos de saída - chave '", 0), 0u) << m;
      teste::ConfereLivrosSped(Con());
    }
  }
  // The lock of the first company never touched the other's books, nor the other way round.
  EXPECT_EQ(Saidas(teste::TCenarioLivros::cEmpresa), std::vector<std::string>{"502|0|1500.00"});
}

TEST_F(ImportacaoPeriodoBloqueado, TheCancellationOfANoteOfALockedPeriodLeavesItAsStoredAndIsReported) {
  const std::vector<teste::TLinhaM220> wLinhas = {{"A1", "5102", "1000.00", "01", "1.65", "16.50", "7.60", "76.00"}};
  for (const auto& [wEmp, wCNPJ] : {std::pair{teste::TCenarioLivros::cEmpresa, teste::cCNPJCenarioNFe},
                                    std::pair{teste::TCenarioLivros::cEmpresaDestino, teste::cCNPJDestinoCenarioNFe}}) {
    SCOPED_TRACE(wEmp);
    ImportaNFe(wEmp, {teste::NotaM220(wCNPJ, "44555666000262", 601, wLinhas, "1000.00")});
    EXPECT_EQ(Saidas(wEmp), std::vector<std::string>{"601|0|1000.00"});
    // The month is locked after the note was stored: its cancellation is no permission to change it.
    Bloqueia(10 + wEmp, wEmp, "2024-03-01", "2024-03-31");
    for (int wVez = 1; wVez <= 2; ++wVez) {
      auto& f = ImportaNFe(wEmp, {teste::CancelamentoM220(teste::ChaveM220(wCNPJ, 601))});
      EXPECT_EQ(Saidas(wEmp), std::vector<std::string>{"601|0|1000.00"}) << wVez;
      EXPECT_FALSE(Bloqueios(f).empty()) << wVez;
      teste::ConfereLivrosSped(Con());
    }
  }
}
