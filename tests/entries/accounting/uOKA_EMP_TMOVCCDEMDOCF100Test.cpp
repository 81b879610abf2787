// Cost-centre lines of other-document entries: the split of a posting over them and the import
// writer that fills them.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "entries/accounting/uImportacaoMovCCPadrao.h"
#include "entries/accounting/uOKA_BASE_TPLANOACOESCCAUTO.h"
#include "entries/accounting/uOKA_EMP_TMOVCCDEMDOCF100.h"
#include "platform/kvt/dao/ContabilizacaoMGR.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/rtl/SysUtils.h"
#include "support/BancoTeste.h"

namespace escrita {
namespace {

// Splits a posting's value over cost-centre lines and queues one insert statement per line. FImp
// checks the incoming lines and stores them in FMgr; ADDOnlineCC then works out the amounts,
// writes them back to the lines and adds the SQL text to FContab. Nothing reaches a database until
// a test runs that text itself. The split needs a posting key, given by SetChaveLanOnline, before
// it queues a row.
class CentrosCustoDemaisDocumentos : public ::testing::Test {
protected:
  std::unique_ptr<TComponent> FDono = std::make_unique<TComponent>(nullptr);
  TOKA_EMP_TMOVCCDEMDOCF100MGR* FMgr = TOKA_EMP_TMOVCCDEMDOCF100MGR::CreateMgr(FDono.get(), false, false);
  TImportacaoMovCCPadrao* FImp = new TImportacaoMovCCPadrao(FDono.get());
  TContabilizacaoMGR FContab{nullptr, 100};

  void SetUp() override {
    FMgr->SetEmpresa(1);
    FMgr->SetBDChave(77);
    FImp->SetOKA_EMP_TMOVCCMGR(FMgr);
  }
};

TEST_F(CentrosCustoDemaisDocumentos, APostingIsSplitToTheCentOverTheLinesOfItsSide) {
  FImp->AdicionaCC(10, 'D', Currency(1) / Currency(3) * Currency(100));  // 33.3333 %
  FImp->AdicionaCC(11, 'D', Currency(1) / Currency(3) * Currency(100));
  FImp->AdicionaCC(12, 'D', Currency(100) - Currency(1) / Currency(3) * Currency(200));
  FImp->AdicionaCC(20, 'C', Currency(100));
  FMgr->SetChaveLanOnline(500);
  // Four lines exist, but only the three debit ones take part. The shares 33.33 + 33.33 + 33.34
  // make exactly 100.00, with the odd cent on the last line.
  EXPECT_EQ(FMgr->ADDOnlineCC('D', FContab, Currency(100), 0, true, 'D'), 3);
  EXPECT_EQ(FMgr->Linhas()[0].BDVALOR, Currency::Parse("33.33"));
  EXPECT_EQ(FMgr->Linhas()[1].BDVALOR, Currency::Parse("33.33"));
  EXPECT_EQ(FMgr->Linhas()[2].BDVALOR, Currency::Parse("33.34"));
  EXPECT_EQ(FMgr->Linhas()[2].BDCHAVEONLINE, 500);
  ASSERT_EQ(FContab.GetInsert_Adicional().size(), 3u);
  // The values are company 1, posting key 500, sequence 3 within the side, centre 12, the side,
  // and the amount with four decimals.
  EXPECT_NE(FContab.GetInsert_Adicional()[2].find("values (1, 500, 3, 12, 'D', 33.3400)"), std::string::npos)
      << FContab.GetInsert_Adicional()[2];
  // The rows fit the table of the accounting, each side numbered on its own.
  teste::TBancoTeste wBanco;
  for (const auto& s : FContab.GetInsert_Adicional()) wBanco.Conexao().ExecSQL(s);

  // The SCP's company receives the rows; a partial split covers only its share.
  FContab.LimpaInsert_Adicional();
  FMgr->Linhas()[3].BDPERCENTUAL = Currency(40);
  // 40 % of 10.01 is 4.004, kept as 4.00. The line does not take the remaining 6.01, because its
  // percentage covers only part of the total. The 9 replaces company 1 in the row, whereas the 0
  // passed earlier left company 1 in place.
  EXPECT_EQ(FMgr->ADDOnlineCC('C', FContab, Currency::Parse("10.01"), 9, true, 'C'), 1);
  EXPECT_EQ(FMgr->Linhas()[3].BDVALOR, Currency::Parse("4.00"));
  EXPECT_NE(FContab.GetInsert_Adicional()[0].find("values (9, 500,"), std::string::npos);
  wBanco.Conexao().ExecSQL(FContab.GetInsert_Adicional()[0]);
  // The query filters by key alone and so adds up both companies: 100.00 from the debit rows plus
  // 4.00 from the credit row.
  EXPECT_EQ(wBanco.Conexao().ValorSQL("select sum(BDVALOR) from QNAB_EMPRESAS_TLANCC where BDCHAVE = 500").AsString(),
            "104");
}

TEST_F(CentrosCustoDemaisDocumentos, NothingIsQueuedWithoutLinesOfTheSideOrWithoutAPosting) {
  FImp->AdicionaCC(10, 'D', Currency(100));
  // Has to run before SetChaveLanOnline: the line and its side would qualify, so the absent key is
  // the sole reason for the 0.
  EXPECT_EQ(FMgr->ADDOnlineCC('D', FContab, Currency(100), 0, true, 'D'), 0);  // no posting key yet
  FMgr->SetChaveLanOnline(500);
  EXPECT_EQ(FMgr->ADDOnlineCC('C', FContab, Currency(100), 0, true, 'C'), 0);
  EXPECT_TRUE(FContab.GetInsert_Adicional().empty());
}

TEST_F(CentrosCustoDemaisDocumentos, TheImportWriterRefusesBadLinesAndPlansWriteNothing) {
  EXPECT_THROW(FImp->AdicionaCC(0, 'D', Currency(50)), Exception);
  EXPECT_THROW(FImp->AdicionaCC(10, 'X', Currency(50)), Exception);
  EXPECT_THROW(FImp->AdicionaCC(10, 'D', Currency(101)), Exception);
  // The centre 0, the side 'X' and the percentage above 100 were refused before anything was
  // stored, so no partial line remains.
  EXPECT_TRUE(FMgr->Linhas().empty());

  TOKA_BASE_TPLANOACOESCCAUTOMGR* wPlanos = TOKA_BASE_TPLANOACOESCCAUTOMGR::CreateMgr(FDono.get());
  TDadosNotaPlanoTrocaCC wDados;
  wDados.Inicializa();
  wDados.Empresa = 1;
  wDados.Chave = 77;
  wDados.Movimento = tmDemDocOpRec;
  wDados.ValorContabil = Currency(100);
  EXPECT_FALSE(wPlanos->AplicaPlanoCCImportacoes(wDados, FImp, false, true));
  EXPECT_TRUE(FMgr->Linhas().empty());
  EXPECT_EQ(FMgr->GetTableName(), "OKA_EMP_TMOVCCDEMDOCF100");
}

}  // namespace
}  // namespace escrita
