// Cost-centre lines of a fiscal row turned into the cost-centre share of its posting: the split of
// an imported value with its carried remainder, the sides written, deleted lines, import-session
// staging and its undoing, and the percentage check of a session's lines per owning row.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "entries/accounting/uOKA_EMP_TMOVCCPADRAO.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/ContabilizacaoMGR.h"
#include "platform/kvt/dao/DAOFactory.h"
#include "support/BancoTeste.h"

namespace escrita {
namespace cc_padrao_yk_test {

// Turns the cost-centre lines of one fiscal row into shares of a posting, along two outputs:
// inserts queued in FContab and rows staged in FStaging. SetUp selects key 9, order 1 and posting
// 500; Linha adds lines, and ADDOnlineCC picks those that belong to the selected row. Gravadas
// runs the queue and reads the table, while Encenadas reads the staging dataset. Members are
// initialised in declaration order, so FDono must come before the objects built on it, and FDAO
// before FContab.
class CCPadrao_C32 : public ::testing::Test {
protected:
  teste::TBancoTeste FBanco;
  std::unique_ptr<TComponent> FDono = std::make_unique<TComponent>(nullptr);
  TOKA_EMP_TMOVCCPADRAO_YKMGR* FMgr = new TOKA_EMP_TMOVCCPADRAO_YKMGR(FDono.get());
  TDAOFactory* FDAO = TDAOFactory::Create(FDono.get(), "dmYKEmpresaCadastro", "TBOKA_EMP_TMOVCCENT",
                                          "OKA_EMP_TMOVCCENT", 0, tpTable, "");
  TContabilizacaoMGR& FContab = *FDAO->Criar_Contabilizacao(100);
  TDAOFactory* FStaging = TDAOFactory::Create(FDono.get(), "dmYKEmpresaCadastro", "TBQNAB_EMPRESAS_TLANCC",
                                              "QNAB_EMPRESAS_TLANCC", 0, tpMemory, "");

  // The tests depend on these values: lines count only when their BDORDEM is 1, Gravadas queries
  // key 500, and without the CFOP flag ADDOnlineCC writes nothing.
  void SetUp() override {
    FMgr->SetEmpresa(1);
    FMgr->SetBDChave(9);
    FMgr->SetBDOrdem(1);
    FMgr->SetChaveLanOnline(500);
    FMgr->SetContabilizaCFOP(true);
  }
  TOKA_EMP_TMOVCCPADRAO& Linha(int prOrdem, char prLado, const char* prPerc, const char* prValor = "0") {
    // The centre is 10 plus the number of lines already there, so lines added in a row get
    // different centres.
    auto& l = FMgr->AdicionaLinha(10 + static_cast<int>(FMgr->Linhas().size()), prLado, Currency::Parse(prPerc));
    l.BDORDEM = prOrdem;
    // Follows the line's own sequence, which gives Gravadas a column to sort by that reproduces
    // the order of the lines.
    l.BDCODTPCC = 100 + l.BDORDEMCC;
    l.BDVALOR = Currency::Parse(prValor);
    return l;
  }
  // Queued cost-centre rows as "side:value", in order.
  std::vector<std::string> Gravadas() {
    // The queue must be empty after it has run: the test of the sides calls this once per case and
    // expects only the rows of the current one.
    TEscopoTransacao t(FBanco.Conexao());
    FContab.ExecutaInsert_Adicional();
    t.Commit();
    std::vector<std::string> w;
    // Sorting by side within a line puts 'C' before 'D' when a line writes both.
    for (auto& r : FBanco.Conexao().ConsultaSQL("select BDDEBCRED, BDVALOR, BDCODTPCC from QNAB_EMPRESAS_TLANCC "
                                                "where BDCODEMP = 1 and BDCHAVE = 500 order by BDCODTPCC, BDDEBCRED"))
      w.push_back(r[0].AsStringDef() + ":" + r[1].AsCurrency().ToFixed(2, '.'));
    return w;
  }
  std::vector<std::string> Encenadas() {
    std::vector<std::string> w;
    // Rows come in the dataset's own order, so a 'T' line shows its debit before its credit,
    // unlike in Gravadas.
    for (FStaging->First(); !FStaging->Eof(); FStaging->Next())
      w.push_back(FStaging->FN("BDDEBCRED").AsString() + ":" + FStaging->FN("BDVALOR").AsCurrency().ToFixed(2, '.'));
    return w;
  }
};

TEST_F(CCPadrao_C32, ASplitValueCarriesItsRoundingRemainderSoThatTheSharesAddUp) {
  Linha(1, 'D', "33.3333");
  Linha(1, 'D', "33.3333");
  Linha(1, 'D', "33.3333");
  // Each exact share is 33.3333. The first is rounded to 33.33 and carries 0.0033; the second
  // becomes 33.3366, so 33.34, and carries -0.0034; the third becomes 33.3299, so 33.33. Together
  // they give 100.00.
  EXPECT_EQ(FMgr->ADDOnlineCC('D', &FContab, nullptr, Currency(100), 0, true, 'T'), 3);
  EXPECT_EQ(Gravadas(), (std::vector<std::string>{"D:33.33", "D:33.34", "D:33.33"}));
}

TEST_F(CCPadrao_C32, NothingIsSplitWithoutTheCFOPFlagNorForDeletedLinesOrOtherRows) {
  Linha(1, 'D', "50", "50");
  FMgr->SetContabilizaCFOP(false);
  EXPECT_EQ(FMgr->ADDOnlineCC('D', &FContab, FStaging, Currency(), 0, true, 'T'), 0);
  EXPECT_TRUE(FStaging->IsEmpty());
  FMgr->SetContabilizaCFOP(true);
  Linha(2, 'D', "100", "70");  // another item of the entry
  Linha(1, 'D', "50", "30");
  FMgr->ExcluiLinha(0);        // deleted in this edit
  // An empty total means no split, so the line's own value of 30 is used. Of the three lines, one
  // is deleted and one belongs to order 2.
  EXPECT_EQ(FMgr->ADDOnlineCC('D', &FContab, nullptr, Currency(), 0, true, 'T'), 1);
  EXPECT_EQ(Gravadas(), (std::vector<std::string>{"D:30.00"}));
}

TEST_F(CCPadrao_C32, SidesWrittenFollowTheLineTheAllowedSidesAndTheInversionOfASplitValue) {
  struct Caso {
    char Lado;
    char Apenas;
    bool Fixo;
    bool Reparte;
    std::vector<std::string> Esperado;
  };
  // Each line has 20 % and a stored value of 40, so the amount shows its source: 40.00 is the
  // stored value, 20.00 a share of the split 100.
  const Caso wCasos[] = {
      {'T', 'D', true, false, {"D:40.00"}},
      {'T', 'T', true, false, {"C:40.00", "D:40.00"}},
      {'D', 'C', true, false, {}},
      {'D', 'T', false, true, {"C:20.00"}},  // a split value inverts the stored side
      {'C', 'T', false, true, {"D:20.00"}},
      {'C', 'T', true, true, {"C:20.00"}},   // unless the side is fixed
      {'\0', 'T', false, true, {"D:20.00"}}, // a line without side takes the kind's
  };
  for (const Caso& c : wCasos) {
    // Rows and lines of the previous case would otherwise be counted in this one.
    FBanco.Conexao().ExecSQL("delete from QNAB_EMPRESAS_TLANCC");
    FMgr->Linhas().clear();
    Linha(1, c.Lado, "20", "40");
    FMgr->ADDOnlineCC('D', &FContab, nullptr, c.Reparte ? Currency(100) : Currency(), 0, c.Fixo, c.Apenas);
    EXPECT_EQ(Gravadas(), c.Esperado) << c.Lado << c.Apenas << c.Fixo;
  }
}

TEST_F(CCPadrao_C32, ASessionStagesEveryLineEvenOfValueZeroAndCanUndoExactlyOneLine) {
  Linha(1, 'D', "60", "0");
  Linha(1, 'D', "40", "25");
  Linha(1, 'T', "100", "25");
  // Three lines give four rows, because the 'T' line is staged once per side.
  EXPECT_EQ(FMgr->ADDOnlineCC('D', &FContab, FStaging, Currency(), 0, true, 'T'), 4);
  EXPECT_EQ(Encenadas(), (std::vector<std::string>{"D:0.00", "D:25.00", "D:25.00", "C:25.00"}));
  // The value-0 line has no accounting share.
  EXPECT_EQ(Gravadas(), (std::vector<std::string>{"D:25.00", "C:25.00", "D:25.00"}));
  // Undoing the second line leaves the others' staged rows, the third line's both sides go.
  EXPECT_EQ(FMgr->ExcluiLancOnLineInconsistente(FMgr->Linhas()[1], FStaging), 1);
  EXPECT_EQ(Encenadas(), (std::vector<std::string>{"D:0.00", "D:25.00", "C:25.00"}));
  // The second and third lines had staged identical "D:25.00" rows. A count of 2 here shows that
  // the earlier undo removed the row of its own line and not this one's.
  EXPECT_EQ(FMgr->ExcluiLancOnLineInconsistente(FMgr->Linhas()[2], FStaging), 2);
  EXPECT_EQ(Encenadas(), (std::vector<std::string>{"D:0.00"}));
}

TEST_F(CCPadrao_C32, PercentagesAreTotalledPerOwningRowAndTheLastLineOfAWrongRowIsMarked) {
  Linha(1, 'D', "60");
  Linha(1, 'D', "40");
  Linha(1, 'C', "100");
  Linha(2, 'D', "60");
  Linha(2, 'D', "30");
  Linha(3, 'T', "100");
  // Totals are kept per row and side: row 1 has 100 on each side and would reach 200 if they were
  // mixed. Row 2 stops at 90, so its last line, index 4, gets the mark.
  EXPECT_EQ(FMgr->GetInconsistenciaRegistroDAO(nullptr), 1);
  std::vector<int> wMarcas;
  for (const auto& l : FMgr->Linhas()) wMarcas.push_back(l.BDINCONSISTENCIA);
  EXPECT_EQ(wMarcas, (std::vector<int>{0, 0, 0, 0, 1, 0}));
}

}  // namespace cc_padrao_yk_test
}  // namespace escrita
