// ICMS anticipation by the differential method: the importer's state rules, accumulation per origin
// rate, the rates looked up per company, participant state and year, and the item totals.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "entries/sped/uOKA_EMP_TC195.h"
#include "entries/taxes/uOKA_EMP_TMOVENTANTPR.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/SysUtils.h"
#include "support/BancoTeste.h"

using namespace escrita;

namespace AntecipacaoPRTest_ {

// Each test gets its own TBancoTeste and its own owner component. FDono is declared after FBanco,
// so it is destroyed first, and the managers created with it as owner go before the database they
// query.
class AntPRFixture_A108 : public ::testing::Test {
protected:
  teste::TBancoTeste FBanco;
  std::unique_ptr<TComponent> FDono = std::make_unique<TComponent>(nullptr);

  void SQL(const std::string& s) { FBanco.Conexao().ExecSQL(s); }
  int Inteiro(const std::string& s) { return static_cast<int>(FBanco.Conexao().ValorSQL(s).AsInt64Def()); }
  int UF(const std::string& prSigla) { return Inteiro("SELECT BDCODUF FROM TUF WHERE BDSIGLAUF = '" + prSigla + "'"); }

  // One internal rate for all states keeps the expected values independent of the template's
  // figures. The MG rows below take this 18 as destination rate; the PR rows take 12 in spite of
  // it.
  void SetUp() override { SQL("UPDATE TUF SET BDALIQINT = 18"); }

  // The company row holds only its city, and the city holds the state, so a state is given by
  // creating both. The city is numbered prCod * 10 (801 gives 8010), so each company of a test
  // needs its own code.
  void Empresa(int prCod, const std::string& prSigla) {
    const std::string u = std::to_string(UF(prSigla));
    SQL("INSERT INTO TCIDADE (BDCODCID, BDNOMCID, BDCODUF) VALUES (" + std::to_string(prCod * 10) + ", 'C', " + u + ")");
    SQL("INSERT INTO TEMPRESAS (BDCODEMP, BDNOMEMP, BDCODCID) VALUES (" + std::to_string(prCod) + ", 'E', " +
        std::to_string(prCod * 10) + ")");
    SQL("INSERT INTO TEMPRESAS_REF (BDCODEMP, BDREFEMP) VALUES (" + std::to_string(prCod) + ", 202401)");
    // The state's rates are replaced, not added to, so a lookup finds one rate per participant
    // state: 7 for SP, 12 for the others.
    SQL("DELETE FROM TUF_ALIQEXT WHERE BDCODUF = " + u);
    SQL("INSERT INTO TUF_ALIQEXT (BDCODUF, BDCODUFDEST, BDALIQ_ORIGEM) SELECT " + u +
        ", BDCODUF, IIF(BDSIGLAUF = 'SP', 7, 12) FROM TUF WHERE BDCODUF <> " + u);
  }

  // Fills the importer with one line without recording it. A test that needs another state, date
  // or destination rate sets it after this call and before SetRegistro, because Linha resets the
  // importer and puts SP and 2024-03-05 back.
  static void Linha(TImportacaoAntecipacaoPR& i, int prEmp, const std::string& prUFEmp, int prChave, int prOrdem,
                    double prBase, double prOrigem, double prVlr, double prProduto = -1) {
    i.Inicializa();
    i.SetUFEMP(prUFEmp);
    i.SetCodEmpLay(prEmp);
    i.SetChaveLay(prChave);
    i.SetOrdemLay(prOrdem);
    i.SetBaseAntLay(prBase);
    i.SetAliqOrigemLay(prOrigem);
    i.SetVlrAntLay(prVlr);
    i.SetValorProduto(prProduto);
    i.SetUFTer("SP");
    i.SetDataEmissao(EncodeDate(2024, 3, 5));
  }
};

}  // namespace AntecipacaoPRTest_

using namespace AntecipacaoPRTest_;

TEST_F(AntPRFixture_A108, ParanaAnticipatesOnlyTheFourPercentRate) {
  Empresa(801, "PR");
  auto* d = TOKA_EMP_TMOVENTANTPRMGR::CreateMgr(FDono.get(), false, false, true);
  TImportacaoAntecipacaoPR i(FDono.get());
  i.SetDAOAntecipacao(d);
  Linha(i, 801, "PR", 50, 1, 1000, 4, 40);
  i.SetRegistro();
  ASSERT_EQ(d->RecordCount(), 1);
  EXPECT_EQ(d->GetALIQDESTINO(), Currency(12));
  // The value is the rate difference on the base: 1000 × (12 − 4) % = 80.
  EXPECT_EQ(d->GetVLRANT(), Currency(80));
  Linha(i, 801, "PR", 50, 2, 1000, 12, 120);
  i.SetRegistro();
  EXPECT_EQ(d->RecordCount(), 1);

  // Two lines at one rate make one row; another rate a second row of the item.
  Linha(i, 801, "PR", 50, 1, 500, 4, 20);
  i.SetRegistro();
  ASSERT_EQ(d->RecordCount(), 1);
  // The bases add up and the value follows the new base: 1500 × 8 % = 120.
  EXPECT_EQ(d->GetBASEANT(), Currency(1500));
  EXPECT_EQ(d->GetVLRANT(), Currency(120));
  EXPECT_EQ(d->GetORDEMANT(), 1);
  Linha(i, 801, "PR", 50, 1, 100, 4.001, 4);  // not exactly 4 %
  i.SetRegistro();
  EXPECT_EQ(d->RecordCount(), 1);

  // A value not given: the row and its base, no anticipation value.
  Linha(i, 801, "PR", 51, 1, 300, 4, -1);
  i.SetRegistro();
  ASSERT_EQ(d->RecordCount(), 2);
  EXPECT_EQ(d->GetBASEANT(), Currency(300));
  EXPECT_TRUE(d->FieldByName("BDVLRANT").IsNull());
  EXPECT_EQ(d->GetORDEMANT(), 1);
}

TEST_F(AntPRFixture_A108, ZeroBaseAndValueTakeTheAccumulatedProductValue) {
  Empresa(802, "MG");
  auto* d = TOKA_EMP_TMOVENTANTPRMGR::CreateMgr(FDono.get(), false, false, true);
  TImportacaoAntecipacaoPR i(FDono.get());
  i.SetDAOAntecipacao(d);
  // Base, origin rate and value are all zero, so the base comes from the product value and the
  // rate from the table: 600 × (18 − 7) % = 66. The second line, of 400, lifts the same row to
  // 1000 and 110.
  Linha(i, 802, "MG", 60, 1, 0, 0, 0, 600);
  i.SetRegistro();
  ASSERT_EQ(d->RecordCount(), 1);
  EXPECT_EQ(d->GetALIQORIGEM(), Currency(7));  // SP to MG in the table
  EXPECT_EQ(d->GetALIQDESTINO(), Currency(18));
  EXPECT_EQ(d->GetBASEANT(), Currency(600));
  EXPECT_EQ(d->GetVLRANT(), Currency(66));
  Linha(i, 802, "MG", 60, 1, 0, 0, 0, 400);
  i.SetRegistro();
  ASSERT_EQ(d->RecordCount(), 1);
  EXPECT_EQ(d->GetBASEANT(), Currency(1000));
  EXPECT_EQ(d->GetVLRANT(), Currency(110));

  // Another origin rate in the same item: a second row numbered 2.
  Linha(i, 802, "MG", 60, 1, 200, 12, 24);
  i.SetRegistro();
  ASSERT_EQ(d->RecordCount(), 2);
  EXPECT_EQ(d->GetORDEMANT(), 2);
  EXPECT_EQ(d->GetVLRANT(), Currency(12));

  // A document from another state takes that state's own rate (kept per participant state).
  Linha(i, 802, "MG", 61, 1, 0, 0, 0, 1000);
  // Replaces the SP set by Linha. The 7 already looked up for SP must not serve here: with 12 the
  // value is 1000 × 6 % = 60.
  i.SetUFTer("PR");
  i.SetRegistro();
  ASSERT_EQ(d->RecordCount(), 3);
  EXPECT_EQ(d->GetALIQORIGEM(), Currency(12));
  EXPECT_EQ(d->GetORDEMANT(), 1);
  EXPECT_EQ(d->GetVLRANT(), Currency(60));
  // The total spans both keys: 110 + 12 + 60 = 182.
  EXPECT_DOUBLE_EQ(d->GetTotalAntecipacao(0, false), 182);
  EXPECT_DOUBLE_EQ(d->GetTotalAntecipacao(1, false), 182);
}

TEST_F(AntPRFixture_A108, TocantinsReductionByYearAndRioGrandeDateRule) {
  Empresa(803, "TO");
  Empresa(804, "RS");
  SQL("INSERT INTO OKA_BASE_ALIQ_ICMS_TO (BDANO, BDALIQ) VALUES (2024, 10)");
  SQL("INSERT INTO OKA_BASE_ALIQ_ICMS_TO (BDANO, BDALIQ) VALUES (2025, 20)");
  auto* d = TOKA_EMP_TMOVENTANTPRMGR::CreateMgr(FDono.get(), false, false, true);
  TImportacaoAntecipacaoPR i(FDono.get());
  i.SetDAOAntecipacao(d);
  Linha(i, 803, "TO", 70, 1, 1000, 12, 120);
  i.SetALIQORIDIFENTALIQ_Lay(20);
  i.SetRegistro();
  ASSERT_EQ(d->RecordCount(), 1);
  EXPECT_EQ(d->GetALIQRED(), Currency(10));
  // The reduction cuts the base before the rate difference applies: 1000 × 0.9 × (20 − 12) % = 72.
  EXPECT_EQ(d->GetVLRANT(), Currency(72));
  // Imported goods (CST origin 1) at 4 %; a document of the next year takes that year's reduction.
  i.FOrigemCST = "1";
  Linha(i, 803, "TO", 71, 1, 1000, 12, 120);
  i.SetALIQORIDIFENTALIQ_Lay(20);
  i.SetDataEmissao(EncodeDate(2025, 2, 1));
  i.SetRegistro();
  ASSERT_EQ(d->RecordCount(), 2);
  EXPECT_EQ(d->GetALIQORIGEM(), Currency(4));
  EXPECT_EQ(d->GetALIQRED(), Currency(20));
  EXPECT_EQ(d->GetVLRANT(), Currency::Parse("128"));  // 1000 × 0.8 × 0.16
  i.FOrigemCST.clear();

  // Returns how many rows one RS line adds. The key grows with the row count, so a line can't be
  // merged into a row stored by an earlier call and be missed in the difference.
  auto wConta = [&](double prDestino, TDateTime prData) {
    const int wAntes = d->RecordCount();
    Linha(i, 804, "RS", 80 + d->RecordCount(), 1, 1000, 12, 120);
    i.SetALIQORIDIFENTALIQ_Lay(prDestino);
    i.SetDataEmissao(prData);
    i.SetRegistro();
    return d->RecordCount() - wAntes;
  };
  // From 2021-04-01 a destination rate of 18 gives no row and 18.01 does; one day earlier 18 is
  // enough. Without a difference from the origin rate of 12 there is no row on the earlier date
  // either.
  EXPECT_EQ(wConta(18, EncodeDate(2021, 4, 1)), 0);
  EXPECT_EQ(wConta(18.01, EncodeDate(2021, 4, 1)), 1);
  EXPECT_EQ(wConta(18, EncodeDate(2021, 3, 31)), 1);
  EXPECT_EQ(wConta(12.004, EncodeDate(2021, 3, 31)), 0);  // equal at two decimals
}
