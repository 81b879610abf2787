// Double-base rate differential: the computation, the importer of product lines and the automatic
// adjustments of the states.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "entries/sped/uOKA_EMP_TC195.h"
#include "entries/taxes/uOKA_EMP_TMOVPADRAODIFPR.h"
#include "platform/kvt/Dialogos.h"
#include "platform/kvt/PackagesUtil.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/rtl/SysUtils.h"
#include "support/BancoTeste.h"

using namespace escrita;

namespace DiferencialAliquotaPRTest_ {

// Checks the double-base rate differential from the bare formula up to the rows and adjustments it
// leaves behind. The formula is called directly, without a database. The importer tests create a
// company first, because the rates come from its state, then fill an importer with one product
// line at a time and call SetRegistro, which writes through the managers assigned to it. Results
// are read back from those managers rather than from tables. The last test leaves the importer out
// and drives the item's review button.
class DifPRFixture_D105 : public ::testing::Test {
protected:
  teste::TBancoTeste FBanco;
  // Declared after FBanco, so it is destroyed first: what it owns is released while the database
  // object still exists.
  std::unique_ptr<TComponent> FDono = std::make_unique<TComponent>(nullptr);

  void SQL(const std::string& s) { FBanco.Conexao().ExecSQL(s); }
  int Inteiro(const std::string& s) { return static_cast<int>(FBanco.Conexao().ValorSQL(s).AsInt64Def()); }

  void SetUp() override {
    // One internal rate for all states keeps the expected figures independent of the seeded data;
    // tests that need another rate change it afterwards.
    SQL("UPDATE TUF SET BDALIQINT = 18");
    int k = 9100;
    // k is incremented before use, so these codes get the keys 9101 to 9106. Tests compare the
    // code text through CodAju and do not depend on the numbers.
    for (const char* c : {"SC40000007", "SP40090207", "SP10090718", "MG70000001", "RJ70000002", "RJ70000006"})
      SQL("INSERT INTO OKA_BASE_TTABCODAJU (BDCODAJU, BDCODAJUPAD) VALUES (" + std::to_string(++k) + ", '" + c + "')");
  }

  // The state is reached through the city, so the city row goes in before the company. Its key is
  // prCod * 10 (921 gives 9210), which stays unique as long as each call uses a new company
  // number.
  void Empresa(int prCod, const std::string& prSigla) {
    const std::string u = std::to_string(Inteiro("SELECT BDCODUF FROM TUF WHERE BDSIGLAUF = '" + prSigla + "'"));
    SQL("INSERT INTO TCIDADE (BDCODCID, BDNOMCID, BDCODUF) VALUES (" + std::to_string(prCod * 10) + ", 'C', " + u + ")");
    SQL("INSERT INTO TEMPRESAS (BDCODEMP, BDNOMEMP, BDCODCID) VALUES (" + std::to_string(prCod) + ", 'E', " +
        std::to_string(prCod * 10) + ")");
    SQL("INSERT INTO TEMPRESAS_REF (BDCODEMP, BDREFEMP) VALUES (" + std::to_string(prCod) + ", 202401)");
    // Earlier rates are dropped so that 12 is the one rate left from this state to each other
    // state. The state itself gets no row, so a participant there would have no interstate rate to
    // find.
    SQL("DELETE FROM TUF_ALIQEXT WHERE BDCODUF = " + u);
    SQL("INSERT INTO TUF_ALIQEXT (BDCODUF, BDCODUFDEST, BDALIQ_ORIGEM) SELECT " + u + ", BDCODUF, 12 FROM TUF WHERE "
        "BDCODUF <> " + u);
  }

  // Leaves SetRegistro to the caller, so that a test can still change single fields of the line,
  // such as UFTerLay or AliqSN.
  static void Linha(TImportacaoDifAliqPR& i, int prEmp, int prOrdem, double prBase, double prICMS,
                    const std::string& prSigla, const std::string& prNat = "2556001") {
    // The same importer takes several lines, so the reset has to precede the assignments. Managers
    // assigned before this call survive it.
    i.InicializaVariaveis();
    i.CodEmpLay = prEmp;
    i.ChaveLay = 15;
    i.OrdemLay = prOrdem;
    i.BaseCalculoLay = prBase;
    i.ICMSOrigemLay = prICMS;
    i.UFTerLay = "PR";
    // With 0 here the expected figures follow from the BDALIQINT of the company's state.
    i.PercIntraLay = 0;
    i.CODNAT_Lay = prNat;
    i.SiglaUF = prSigla;
    i.CodConfSped = 1;
    i.RefImp = 202401;
  }

  static std::string CodAju(teste::TBancoTeste& b, int prChave) {
    return b.Conexao().ValorSQL("SELECT BDCODAJUPAD FROM OKA_BASE_TTABCODAJU WHERE BDCODAJU = " +
                                std::to_string(prChave)).AsString();
  }
};

}  // namespace DiferencialAliquotaPRTest_

using namespace DiferencialAliquotaPRTest_;

// The origin ICMS is taken out of the value and the rest is grossed up by the internal rate: (1000
// - 120) / 0.82 = 1073.17, 18 % of that is 193.17, less 120 leaves 73.17. A reduction of 10 %
// applies to the base already rounded: 1073.17 * 0.9 = 965.853.
TEST(CalculoDifPR_D105, DoubleBaseComputation) {
  struct {
    double a, V, I, p, r;
    bool FornSN, BA, SN;
    double AliqSN, Origem, Base, Interno, Recolher;
  } cCasos[] = {
      {18, 1000, 120, 12, 0, false, false, false, 0, 120, 1073.17, 193.17, 73.17},
      {18, 1000, 120, 12, 10, false, false, false, 0, 120, 965.853, 173.85, 53.85},
      {20.5, 1000, 20, 12, 0, true, true, true, 2, 20, 1232.70, 252.70, 104.78},
      {18, 100, 200, 12, 0, false, false, false, 0, 12, 0, 0, 0},  // origin ICMS above the value: no base
      {0, 1000, 120, 12, 0, false, false, false, 0, 120, 0, 0, 0},
  };
  for (const auto& k : cCasos) {
    // In the Bahia row the origin ICMS is 2 % of 1000, so the base is 980 / 0.795 = 1232.70 and
    // the internal tax 252.70. The amount deducted is then not the 20 but 12 % of the double base,
    // 147.92, which leaves 104.78.
    auto r = TOKA_EMP_TMOVPADRAODIFPRMGR::CalculaDiferencialAliqPR(k.a, k.V, k.I, k.p, k.r, k.FornSN, k.BA, k.SN,
                                                                   k.AliqSN);
    EXPECT_DOUBLE_EQ(r.FICMSOrigem, k.Origem) << k.a << "/" << k.r;
    // The reduced base keeps a third decimal, so it is compared with a tolerance; the other
    // amounts are rounded to cents.
    EXPECT_NEAR(r.FBaseEstado, k.Base, 1e-9) << k.a << "/" << k.r;
    EXPECT_DOUBLE_EQ(r.FICMSInterno, k.Interno) << k.a << "/" << k.r;
    EXPECT_DOUBLE_EQ(r.FImpRecolher, k.Recolher) << k.a << "/" << k.r;
  }
  // The two calls differ in the last flag alone: with it the 2 % rate gives 20, without it the 12
  // % rate gives 120.
  EXPECT_DOUBLE_EQ(TOKA_EMP_TMOVPADRAODIFPRMGR::CalculaICMSOrigem(1000, 12, 2, true, false, true), 20);
  EXPECT_DOUBLE_EQ(TOKA_EMP_TMOVPADRAODIFPRMGR::CalculaICMSOrigem(1000, 12, 2, true, false, false), 120);
}

TEST_F(DifPRFixture_D105, ImporterMergesLinesAndLaunchesTheStatesAdjustments) {
  Empresa(921, "MG");
  auto* d = TOKA_EMP_TMOVENTDIFPRMGR::CreateMgr(FDono.get(), true, false, true);
  auto* c = TOKA_EMP_TC195ENTMGR::CreateMGR(FDono.get(), true, true);
  TImportacaoDifAliqPR i(FDono.get());
  i.DAODifAliqPR = d;
  i.OKA_EMP_TC195ENTDAO = c;
  Linha(i, 921, 1, 600, 72, "MG");
  i.SetRegistro(false, true);
  // Same entry, item and rates as the first line, so it must join that row. Alone, the first line
  // gives 528 / 0.82 = 643.90 and a tax of 43.90; adding the two results would make 117.07.
  Linha(i, 921, 1, 400, 48, "MG");
  i.SetRegistro(false, true);
  ASSERT_EQ(d->RecordCount(), 1);
  EXPECT_EQ(d->GetORDEMDIF(), 1);
  EXPECT_EQ(d->GetBASECALCULO(), Currency(1000));
  EXPECT_EQ(d->GetICMSORIGEM(), Currency(120));
  EXPECT_EQ(d->GetBASEESTADO(), Currency::Parse("1073.17"));
  EXPECT_EQ(d->GetIMPRECOLHER(), Currency::Parse("73.17"));
  auto* a = c->GetDAOOutrasObrigacoesTributaveis();
  ASSERT_EQ(a->RecordCount(), 1);
  EXPECT_EQ(CodAju(FBanco, a->GetCODAJU()), "MG70000001");
  EXPECT_DOUBLE_EQ(a->GetVLRICMS(), 73.17);  // the latest tax of the row, not the sum of both calls

  // An item whose tax is not positive launches nothing.
  Linha(i, 921, 2, 100, 200, "MG");
  // Origin ICMS of 200 on a value of 100 leaves no base and a tax of 0. The differential row is
  // still stored; just the adjustment is skipped.
  i.SetRegistro(false, true);
  EXPECT_EQ(d->RecordCount(), 2);
  EXPECT_EQ(a->RecordCount(), 1);
}

TEST_F(DifPRFixture_D105, SaoPauloDebitAndCreditWithTheirTexts) {
  Empresa(922, "SP");
  auto* d = TOKA_EMP_TMOVENTDIFPRMGR::CreateMgr(FDono.get(), true, false, true);
  auto* c = TOKA_EMP_TC195ENTMGR::CreateMGR(FDono.get(), true, true);
  TImportacaoDifAliqPR i(FDono.get());
  i.DAODifAliqPR = d;
  i.OKA_EMP_TC195ENTDAO = c;
  Linha(i, 922, 1, 1000, 120, "SP");
  i.SetRegistro(false, true);
  auto* a = c->GetDAOOutrasObrigacoesTributaveis();
  ASSERT_EQ(a->RecordCount(), 2);
  // The order number fixes which adjustment comes first, so the checks below do not hang on
  // insertion order.
  a->SetIndexFieldNamesProperty("BDORDEMOUTOBR");
  a->First();
  EXPECT_EQ(CodAju(FBanco, a->GetCODAJU()), "SP40090207");
  // São Paulo gets the gross amounts instead of the net tax: 193.17 of internal ICMS as debit and
  // 120 of origin ICMS as credit, which differ by the 73.17 payable.
  EXPECT_DOUBLE_EQ(a->GetVLRICMS(), 193.17);
  EXPECT_EQ(a->GetDESCCOMPL(), "Inciso II do artigo 117 do RICMS");
  a->Next();
  EXPECT_EQ(CodAju(FBanco, a->GetCODAJU()), "SP10090718");
  EXPECT_DOUBLE_EQ(a->GetVLRICMS(), 120);
  EXPECT_EQ(a->GetDESCCOMPL(), "Inciso I do artigo 117 do RICMS");
  EXPECT_EQ(c->GetTOL_OKA_EMP_TC195PR()->RecordCount(), 1);
}

TEST_F(DifPRFixture_D105, EqualRatesWriteNothingAndAMissingManagerIsTheProgrammersFault) {
  Empresa(923, "PR");
  SQL("UPDATE TUF SET BDALIQINT = 12");
  auto* d = TOKA_EMP_TMOVENTDIFPRMGR::CreateMgr(FDono.get(), true, false, true);
  TImportacaoDifAliqPR i(FDono.get());
  i.DAODifAliqPR = d;
  Linha(i, 923, 1, 1000, 120, "PR");
  // Linha puts the participant in PR, the state of this company, for which Empresa stores no
  // interstate rate. SP has one, 12, equal to the internal rate set above.
  i.UFTerLay = "SP";
  i.SetRegistro(false, false);
  EXPECT_EQ(d->RecordCount(), 0);

  Empresa(924, "BA");
  SQL("UPDATE TUF SET BDALIQINT = 20.5 WHERE BDSIGLAUF = 'BA'");
  TImportacaoDifAliqPR j(FDono.get());
  Linha(j, 924, 1, 1000, 0, "BA");
  j.AliqSN = 2;
  try {
    j.SetRegistro(true, false);
    // FAIL returns from the test and throws nothing, so the handler below cannot swallow it.
    FAIL() << "sem exceção";
  } catch (const EInformativo& e) {
    EXPECT_EQ(e.Message(), "Programador: o DAO da classe TImportacaoDifAliqPR não foi atribuido.");
  }
  // Bahia, Simples Nacional company buying from a supplier without highlighted ICMS.
  SQL("UPDATE TEMPRESAS SET BDCODENQFED = 1 WHERE BDCODEMP = 924");
  TImportacaoDifAliqPR k(FDono.get());
  // This manager is still empty after the equal-rates line, so the single row expected below can
  // come from k alone.
  k.DAODifAliqPR = d;
  Linha(k, 924, 1, 1000, 0, "BA");
  k.AliqSN = 2;
  k.SetRegistro(true, false);
  EXPECT_TRUE(k.GetEmpresaBA());
  EXPECT_TRUE(k.GetEmpresaSN());
  ASSERT_EQ(d->RecordCount(), 1);
  EXPECT_EQ(d->GetICMSORIGEM(), Currency(20));
  EXPECT_EQ(d->GetBASEESTADO(), Currency::Parse("1232.70"));
  EXPECT_EQ(d->GetIMPRECOLHER(), Currency::Parse("104.78"));
  EXPECT_EQ(d->GetALIQSN(), Currency(2));
}

TEST_F(DifPRFixture_D105, RioSplitOfTheDoubleBase) {
  Empresa(925, "RJ");
  SQL("UPDATE TUF SET BDALIQINT = 20 WHERE BDSIGLAUF = 'RJ'");
  auto* d = TOKA_EMP_TMOVENTDIFPRMGR::CreateMgr(FDono.get(), true, false, true);
  auto* c = TOKA_EMP_TC195ENTMGR::CreateMGR(FDono.get(), true, true);
  TImportacaoDifAliqPR i(FDono.get());
  i.DAODifAliqPR = d;
  i.OKA_EMP_TC195ENTDAO = c;
  // Nature 2407001 does launch adjustments for Rio by the double base, whereas the simple method
  // launches none for it.
  Linha(i, 925, 1, 1000, 120, "RJ", "2407001");
  i.SetRegistro(false, true);
  // Base 880 / 0.80 = 1100.00, internal 220.00, tax 100.00: FCP 22.00 and DIFAL 78.00.
  EXPECT_EQ(d->GetBASEESTADO(), Currency(1100));
  EXPECT_EQ(d->GetIMPRECOLHER(), Currency(100));
  auto* a = c->GetDAOOutrasObrigacoesTributaveis();
  ASSERT_EQ(a->RecordCount(), 2);
  a->SetIndexFieldNamesProperty("BDORDEMOUTOBR");
  a->First();
  EXPECT_EQ(CodAju(FBanco, a->GetCODAJU()), "RJ70000002");
  EXPECT_DOUBLE_EQ(a->GetVLRICMS(), 78);
  a->Next();
  EXPECT_EQ(CodAju(FBanco, a->GetCODAJU()), "RJ70000006");
  EXPECT_DOUBLE_EQ(a->GetVLRICMS(), 22);
  // The screen's split of the double base.
  TC197RJ r = d->CalcularC197RJ("2407001", 0, 1000, 80);
  EXPECT_EQ(r.AjusteDifAliq, "RJ70000002");
  EXPECT_DOUBLE_EQ(r.FCP, 20);
  EXPECT_DOUBLE_EQ(r.DifAliq, 60);
}

TEST_F(DifPRFixture_D105, ReviewOfTheItemsDoubleBaseRows) {
  TRespondedorRoteiro wResp;
  // Declared after wResp, so it is destroyed while the responder it refers to still exists.
  TInstalaRespondedor wInst(wResp);
  std::vector<TPedidoTela> wPedidos;
  TPackagesUtil::RegistraTela("TfrImportacaoGrid_LancamentoDifAliqPR",
                              [&](const TPedidoTela& p) { wPedidos.push_back(p); });
  auto* wItem = TDAOFactory::Create(FDono.get(), "dmYKEmpresaCadastro", "tbItemPR", "OKA_EMP_TMOVENTDIFPR", 0,
                                    tpIntegracao, "");
  // Gives the item its three key fields and no rows, without needing a real item table.
  wItem->CommandText("select first 0 cast(null as integer) as BDCODEMP, cast(null as integer) as BDCHAVE, "
                     "cast(null as integer) as BDORDEM from RDB$DATABASE");
  TOKA_EMP_TMOVPADRAODIFPRMGR::ClickBotaoImportacao(FDono.get(), wItem);  // no manager under the item
  auto* d = TOKA_EMP_TMOVENTDIFPRMGR::CreateMgr(FDono.get(), true, false, true);
  wItem->AddAggregateDAO(d);
  // The differential rows are tied to the item by all three keys, so the row posted below must
  // carry the same 1, 15, 1.
  d->SetMasterFields("BDCODEMP;BDCHAVE;BDORDEM");
  wItem->Append();
  wItem->FieldByName("BDCODEMP").SetAsInteger(1);
  wItem->FieldByName("BDCHAVE").SetAsInteger(15);
  wItem->FieldByName("BDORDEM").SetAsInteger(1);
  wItem->Post();
  TOKA_EMP_TMOVPADRAODIFPRMGR::ClickBotaoImportacao(FDono.get(), wItem);  // the item has no row of its own
  // One dialog from the click without a manager and one from the click without rows; neither click
  // asks for the screen.
  ASSERT_EQ(wResp.Dialogos().size(), 2u);
  EXPECT_EQ(wResp.Dialogos()[1].FMensagem, "Não há dados a serem importados!");
  d->Append();
  d->SetCODEMP(1);
  d->SetCHAVE(15);
  d->SetORDEM(1);
  d->SetORDEMDIF(1);
  d->Post();
  TOKA_EMP_TMOVPADRAODIFPRMGR::ClickBotaoImportacao(FDono.get(), wItem);
  ASSERT_EQ(wPedidos.size(), 1u);
  EXPECT_EQ(wPedidos[0].FObjetos[0].FComponente, d);
  EXPECT_EQ(wPedidos[0].FObjetos[1].FComponente, wItem);
  // The registered callback refers to the local wPedidos, so it is replaced before that vector
  // goes out of scope.
  TPackagesUtil::RegistraTela("TfrImportacaoGrid_LancamentoDifAliqPR", nullptr);
}
