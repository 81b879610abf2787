// Fuel data (C171) of incoming product lines: the writer's tank numbering per entry, the quantity
// not given, and the one warning of a row.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "entries/items/uOKA_EMP_TC171ENT.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "support/BancoTeste.h"

using namespace escrita;

namespace CombustiveisC171Test_ {

// Drives the C171 import writer and checks the rows it leaves in its manager. SetUp hands FDao to
// FEscritor, Tanque fills the writer with one tank and writes it, and the tests then read FDao's
// current row or the warnings Mensagens collects from it. One writer serves a whole test, because
// the number a tank gets depends on the calls made before it.
class CombustiveisFixture_C171 : public ::testing::Test {
protected:
  teste::TBancoTeste FBanco;
  std::unique_ptr<TComponent> FDono = std::make_unique<TComponent>(nullptr);
  TImportacaoC171 FEscritor{nullptr};
  TOKA_EMP_TC171ENTMGR* FDao = nullptr;

  void SetUp() override {
    FDao = TOKA_EMP_TC171ENTMGR::CreateMgr(FDono.get(), false, true);
    FEscritor.SetDAOC171(FDao);
  }
  // Company and order stay at 1; entry, product line, tank and quantity vary. Inicializa has to
  // come before the setters and SetRegistro last, since it writes what they gave.
  void Tanque(int prChave, int prOrdemPro, int prTanque, const char* prQtd) {
    FEscritor.Inicializa();
    FEscritor.SetCodEmpLay(1);
    FEscritor.SetChaveLay(prChave);
    FEscritor.SetOrdemLay(1);
    FEscritor.SetOrdemProLay(prOrdemPro);
    FEscritor.SetNumTanqueLay(prTanque);
    FEscritor.SetQtdeVolumeLay(Currency::Parse(prQtd));
    FEscritor.SetChaveSped("35200000000000000000550010000000011000000010");
    FEscritor.SetRegistro();
  }
  // Asks about the current row, the one Tanque wrote last, and uses a new list each time so that
  // messages of an earlier case cannot mix in.
  std::vector<std::string> Mensagens() {
    TInconsistencias_KVT wLista(nullptr);
    FDao->GetInconsistenciaRegistroDAO(&wLista);
    std::vector<std::string> w;
    for (const auto& i : wLista.Itens()) w.push_back(i.FMensagem);
    return w;
  }
};

}  // namespace CombustiveisC171Test_

using namespace CombustiveisC171Test_;

TEST_F(CombustiveisFixture_C171, TanksAreNumberedAcrossTheProductLinesOfOneEntry) {
  struct {
    int Chave, OrdemPro, Esperado;
  } wCasos[] = {{15, 1, 1}, {15, 1, 2}, {15, 2, 3}, {16, 1, 1}, {16, 2, 2}};
  for (const auto& c : wCasos) {
    Tanque(c.Chave, c.OrdemPro, 3, "10");
    EXPECT_EQ(FDao->GetORDEMC171(), c.Esperado) << c.Chave << "/" << c.OrdemPro;
  }
  EXPECT_EQ(FDao->GetChaveSped(), "35200000000000000000550010000000011000000010");
  // A quantity the file could not give (-1) leaves the column empty; 0 is written.
  Tanque(16, 2, 3, "-1");
  EXPECT_TRUE(FDao->FieldByName("BDQTDEVOLUME").IsNull());
  Tanque(16, 2, 3, "0");
  EXPECT_FALSE(FDao->FieldByName("BDQTDEVOLUME").IsNull());
}

TEST_F(CombustiveisFixture_C171, OneWarningPerRowTheMissingTankFirst) {
  const std::string p = "Lançamento C171 - Chave '15' - Ordem '1' - Ordem do produto '2' - Ordem C171 '1': ";
  // In the first case both conditions fail, yet only the tank message is expected. The last case
  // shows that the limit is zero itself: 0.0001 already passes.
  struct {
    int Tanque;
    const char* Qtd;
    std::vector<std::string> Esperado;
  } wCasos[] = {
      {0, "0", {p + "Número do tanque não informado."}},
      {0, "5", {p + "Número do tanque não informado."}},
      {4, "0", {p + "A quantidade/volume deve ser maior que zero."}},
      {4, "-2", {p + "A quantidade/volume deve ser maior que zero."}},
      {4, "0.0001", {}},
  };
  for (const auto& c : wCasos) {
    SCOPED_TRACE(std::to_string(c.Tanque) + " " + c.Qtd);
    Tanque(14, 2, 1, "1");  // another entry first: the row checked is the first tank of entry 15
    Tanque(15, 2, c.Tanque, c.Qtd);
    // The expected text contains C171 order 1, so a different number stops the test here instead
    // of showing up as a wrong message.
    ASSERT_EQ(FDao->GetORDEMC171(), 1);
    EXPECT_EQ(Mensagens(), c.Esperado);
  }
}
