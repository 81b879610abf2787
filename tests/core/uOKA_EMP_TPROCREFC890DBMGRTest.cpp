// Referenced processes of register C890: the process list with its coverage, the edit selection
// and the keys from the application server.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/uOKA_BASE_TPROCREFDBMGR.h"
#include "core/uOKA_EMP_TPROCREFC890DBMGR.h"
#include "platform/kvt/dao/Conexao.h"
#include "support/BancoTeste.h"

using namespace escrita;

namespace {

// Checks the C890 process manager on rows that each test inserts through Processo and Vinculo. The
// list selection turns stored numbers into display text and derives the coverage from how many
// links a process has, whereas the edit selection returns raw values of one row. Company and key
// together identify a process, so the data repeats key 5 in companies 3 and 4 to catch a join or
// filter that uses the key alone. The last test also adds a process, from server key to Post to
// reading it back.
class ProcessosC890 : public ::testing::Test {
protected:
  teste::TBancoTeste FBanco;
  std::unique_ptr<TComponent> FDono = std::make_unique<TComponent>(nullptr);

  void Exec(const std::string& prSQL) { FBanco.Conexao().ExecSQL(prSQL); }
  // The period is passed as SQL text, so a caller can give "null" as well as a number. Equipment
  // and action are fixed at 1, and the process number is P plus the key.
  void Processo(int prEmp, int prChave, int prOrigem, const std::string& prPeriodo, int prMovimento) {
    Exec("INSERT INTO OKA_EMP_TPROCREFC890 (BDCODEMP, BDCHAVE, BDCODEQUIPSAT, BDORDEMINDORIG, BDORDEMACAO, BDNUMPROC, "
         "BDPERIODOLAN, BDMOVIMENTO) VALUES (" + std::to_string(prEmp) + ", " + std::to_string(prChave) + ", 1, " +
         std::to_string(prOrigem) + ", 1, 'P" + std::to_string(prChave) + "', " + prPeriodo + ", " +
         std::to_string(prMovimento) + ")");
  }
  void Vinculo(int prEmp, int prChave, int prChaveLan) {
    Exec("INSERT INTO OKA_BASE_TPROCREF VALUES (" + std::to_string(prEmp) + ", " + std::to_string(prChave) + ", " +
         std::to_string(prChaveLan) + ", 0)");
  }
};

}  // namespace

TEST_F(ProcessosC890, ListShowsCoverageMovementPeriodAndOrigin) {
  // Order 1 and displayed code 3 differ on purpose: the list must show the 3 and not the stored
  // order.
  Exec("INSERT INTO OKA_BASE_TTABINDORIG VALUES (1, 3, 'Justiça Federal')");
  Exec("INSERT INTO OKA_BASE_TNATACAO_1010_1020 VALUES (1, 1, '02', 'Decisão judicial')");
  Exec("INSERT INTO OKA_BASE_TEQUIPASAT (BDCODEMP, BDCODEQUIPSAT, BDNRSERIE) VALUES (3, 1, '900001234')");
  Processo(3, 5, 1, "0", 0);
  Processo(3, 6, 1, "202301", 4);
  Processo(3, 7, 1, "null", 6);
  Processo(3, 8, 99, "0", 0);  // origin unknown: not listed
  Processo(4, 5, 1, "0", 0);   // another company
  Vinculo(3, 6, 1234);
  Vinculo(3, 7, 10);
  Vinculo(3, 7, 11);
  // Same key 5 but company 4. If links were joined by key alone, process 5 of company 3 would lose
  // its "Todas as notas do período".
  Vinculo(4, 5, 10);

  auto* w = TOKA_EMP_TPROCREFC890MGR::CreateMgr(FDono.get(), false);
  EXPECT_EQ(w->GetDataModuleName(), "dmYKEmpresaConsulta");
  w->GetSelectConsulta(3);
  EXPECT_EQ(w->RecordCount(), 3);
  struct TCaso { int Chave; const char* Cobertura; const char* Movimento; bool PeriodoNulo; int Periodo; };
  // Coverage by number of links: process 5 has none and covers all notes of the period, 6 has one
  // and shows its key 1234, and 7 has two and shows a fixed text. A period stored as 0 or null is
  // listed as null; 202301 stays.
  const TCaso cCasos[] = {{5, "Todas as notas do período", "Entrada", true, 0},
                          {6, "1234", "Redução Z", false, 202301},
                          {7, "Notas Selecionadas", "Demais Documentos de Receita", true, 0}};
  for (const TCaso& c : cCasos) {
    SCOPED_TRACE(c.Chave);
    ASSERT_TRUE(w->SearchKey("BDCHAVE", {Variant(c.Chave)}));
    EXPECT_EQ(w->FN("BDCHAVELAN").AsString(), c.Cobertura);
    EXPECT_EQ(w->FN("BDMOVIMENTO").AsString(), c.Movimento);
    EXPECT_EQ(VarIsNull(w->FN("BDPERIODOLAN").AsVariant()), c.PeriodoNulo);
    // A null period reads as 0 through AsInteger, hence the separate null check above.
    EXPECT_EQ(w->FN("BDPERIODOLAN").AsInteger(), c.Periodo);
    EXPECT_EQ(w->FN("BDORDEMINDORIG").AsInteger(), 3);
    EXPECT_EQ(w->FN("BDDESCRICAOORIG").AsString(), "Justiça Federal");
    EXPECT_EQ(w->FN("BDORDEMACAO").AsString(), "02");
    EXPECT_EQ(w->FN("BDNRSERIE").AsString(), "900001234");
  }
}

TEST_F(ProcessosC890, EditOpensOneProcessOnlyWithBothKeys) {
  Processo(3, 5, 1, "0", 0);
  Processo(3, 6, 1, "0", 1);
  Processo(4, 5, 1, "0", 0);
  auto* w = TOKA_EMP_TPROCREFC890MGR::CreateMgr(FDono.get(), true);
  w->GetSelect_Edit(3, 5);
  ASSERT_EQ(w->RecordCount(), 1);
  EXPECT_EQ(w->GetCODEMP(), 3);
  EXPECT_EQ(w->GetCHAVE(), 5);
  // A zero in either key selects nothing; it does not widen the selection to a whole company or to
  // every company.
  w->GetSelect_Edit(0, 5);
  EXPECT_EQ(w->RecordCount(), 0);
  w->GetSelect_Edit(3, 0);
  EXPECT_EQ(w->RecordCount(), 0);

  // A new process on the empty selection: key from the server, nullable columns written as given.
  EXPECT_TRUE(w->FBloqClienteInformarChave);
  int wChave1 = w->GetChave_Servidor(3);
  // Each call hands out a new, higher key, whether or not the previous one was used.
  int wChave2 = w->GetChave_Servidor(3);
  EXPECT_GT(wChave2, wChave1);
  w->Append();
  w->SetCODEMP(3);
  w->SetCHAVE(wChave2);
  w->SetORDEMINDORIG(1);
  // An empty Variant stores null, while Variant(0) for the period stores a real 0. The edit
  // selection keeps the two apart, which the list does not.
  w->SetCODEQUIPSAT(Variant());
  w->SetMODELO(Variant(59));
  w->SetPERIODOLAN(Variant(0));
  w->SetMOVIMENTO(5);
  w->SetNOTASE("S");
  w->Post();
  // Selecting again reads the posted row from the database instead of the values still in memory.
  w->GetSelect_Edit(3, wChave2);
  ASSERT_EQ(w->RecordCount(), 1);
  EXPECT_TRUE(VarIsNull(w->FN("BDCODEQUIPSAT").AsVariant()));
  EXPECT_EQ(w->GetMODELO(), 59);
  EXPECT_EQ(w->GetPERIODOLAN(), 0);
  EXPECT_FALSE(VarIsNull(w->FN("BDPERIODOLAN").AsVariant()));
  EXPECT_EQ(w->GetMOVIMENTO(), 5);

  auto* wLinks = TOKA_BASE_TPROCREFMGR::CreateMgrFirst0(FDono.get(), true);
  EXPECT_EQ(wLinks->GetTypePost(), tpFirst0);
  EXPECT_EQ(wLinks->GetDataModuleName(), "dmYKCadastro");
}
