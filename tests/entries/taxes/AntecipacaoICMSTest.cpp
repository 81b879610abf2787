// ICMS anticipation of incoming items (grossed-up method): the gates and computation of the importer,
// the item totals and the automatic C195/C197 records of an entry.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "entries/sped/uOKA_EMP_TC195.h"
#include "entries/taxes/uOKA_EMP_TMOVENTANTIMP.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/SysUtils.h"
#include "support/BancoTeste.h"

using namespace escrita;

namespace AntecipacaoICMSTest_ {

// Prepares the rates, natures and companies that the importer looks up, and fills it with one item
// at a time. The tests then change single values of that item before SetRegistro computes its row.
class AntImpFixture_A107 : public ::testing::Test {
protected:
  teste::TBancoTeste FBanco;
  std::unique_ptr<TComponent> FDono = std::make_unique<TComponent>(nullptr);

  void SQL(const std::string& s) { FBanco.Conexao().ExecSQL(s); }
  int Inteiro(const std::string& s) { return static_cast<int>(FBanco.Conexao().ValorSQL(s).AsInt64Def()); }

  // Each state gets an internal rate of 18, used when an item brings none. One nature has the
  // anticipation and the other does not, and the adjustment code RS40000001 is registered under
  // 9701, the number the generated adjustments must carry.
  void SetUp() override {
    SQL("UPDATE TUF SET BDALIQINT = 18");
    SQL("INSERT INTO OKA_BASE_TNATOP (BDCODNAT, BDANTICMS) VALUES (2102001, 'TRUE')");
    SQL("INSERT INTO OKA_BASE_TNATOP (BDCODNAT, BDANTICMS) VALUES (2102002, 'FALSE')");
    SQL("INSERT INTO OKA_BASE_TTABCODAJU (BDCODAJU, BDCODAJUPAD) VALUES (9701, 'RS40000001')");
  }

  int UF(const std::string& prSigla) { return Inteiro("SELECT BDCODUF FROM TUF WHERE BDSIGLAUF = '" + prSigla + "'"); }

  // Registers a company in a city of its own, numbered ten times the company code, so several
  // companies can share a state. The two flags decide whether it computes the anticipation and
  // whether IPI enters the base.
  void Empresa(int prCod, const std::string& prSigla, bool prCalcula = true, bool prIPI = false) {
    const std::string u = std::to_string(UF(prSigla));
    SQL("INSERT INTO TCIDADE (BDCODCID, BDNOMCID, BDCODUF) VALUES (" + std::to_string(prCod * 10) + ", 'C', " + u + ")");
    SQL("INSERT INTO TEMPRESAS (BDCODEMP, BDNOMEMP, BDCODCID, BDCALCANTICMS, BDCONSIPIBC) VALUES (" +
        std::to_string(prCod) + ", 'E', " + std::to_string(prCod * 10) + ", '" + (prCalcula ? "TRUE" : "FALSE") +
        "', '" + (prIPI ? "TRUE" : "FALSE") + "')");
    SQL("INSERT INTO TEMPRESAS_REF (BDCODEMP, BDREFEMP) VALUES (" + std::to_string(prCod) + ", 202401)");
    // Replaces the state's rates, so a second company of the same state, such as 705 and 706 in
    // MG, leaves no duplicates. Seen from that state, SP has origin rate 7 and each other state
    // 12.
    SQL("DELETE FROM TUF_ALIQEXT WHERE BDCODUF = " + u);
    SQL("INSERT INTO TUF_ALIQEXT (BDCODUF, BDCODUFDEST, BDALIQ_ORIGEM) SELECT " + u +
        ", BDCODUF, IIF(BDSIGLAUF = 'SP', 7, 12) FROM TUF WHERE BDCODUF <> " + u);
  }

  static void Item(TImportacaoAntecipacaoImposto& i, int prEmp, const std::string& prUFEmp, int prOrdem, double prValor,
                   double prAliqOrigem, double prICMS) {
    // Must come before the setters, since one importer object serves many items and a value left
    // from the previous one would count as given. For the same reason callers make their own
    // changes after Item returns.
    i.InicializaVariaveis();
    i.SetCODEMP_Lay(prEmp);
    i.SetCHAVE_Lay(40);
    i.SetORDEM_Lay(prOrdem);
    i.SetCODNAT(2102001);
    i.SetVLRMERC_Lay(prValor);
    i.SetALIQORIGEM_Lay(prAliqOrigem);
    i.SetVLRICMS_Lay(prICMS);
    i.SetUFEMP(prUFEmp);
    // PR has origin rate 12 in the table filled by Empresa, which is the rate found when an item
    // has to look it up.
    i.SetUFTER("PR");
    i.SetDataEmissao(EncodeDate(2024, 1, 10));
  }
};

}  // namespace AntecipacaoICMSTest_

using namespace AntecipacaoICMSTest_;

TEST_F(AntImpFixture_A107, ComputesTheRowOfAnItem) {
  Empresa(701, "MG");
  auto* d = TOKA_EMP_TMOVENTANTIMPMGR::CreateMgr(FDono.get(), true, true);
  TImportacaoAntecipacaoImposto i(FDono.get());
  i.SetDAOAntImposto(d);
  Item(i, 701, "MG", 1, 1000, 12, 120);
  i.SetRegistro();
  ASSERT_EQ(d->RecordCount(), 1);
  EXPECT_EQ(d->GetORDEMANT(), 1);
  EXPECT_EQ(d->GetALIQORIGEM(), Currency(12));
  EXPECT_EQ(d->GetALIQINTERNA(), Currency(18));
  EXPECT_EQ(d->GetICMSORIGEM(), Currency(120));
  EXPECT_EQ(d->GetEXCLUICMS(), Currency(880));
  // The origin ICMS comes out first, 1000 - 120 = 880, and the rest is grossed up by the internal
  // rate: 880 / 0.82 = 1073.17. Of that, 18 % is 193.17, and less the 120 already charged 73.17
  // remains to be paid.
  EXPECT_EQ(d->GetINCLUICMSINTERNO(), Currency::Parse("1073.17"));
  EXPECT_EQ(d->GetDIFINTERNO(), Currency::Parse("193.17"));
  EXPECT_EQ(d->GetVLRFEM(), Currency(0));
  EXPECT_EQ(d->GetIMPRECOLHER(), Currency::Parse("73.17"));
  EXPECT_TRUE(d->FieldByName("BDVLRIPI").IsNull());

  // A second product line of the same item continues the order; a value the caller gives is kept
  // and feeds the values computed after it; the FEM comes off the tax.
  Item(i, 701, "MG", 1, 1000, 12, 120);
  // The given 100 replaces 120 only in the final subtraction. The gross-up still starts from 1000
  // - 120 = 880, so the internal tax stays at 193.17; the FEM of 20 is 2 % of 1000.
  i.SetICMSORIGEM_Lay(100);
  i.SetALIQFEM_Lay(2);
  i.SetVLRIPI_Lay(50);
  i.SetRegistro();
  ASSERT_EQ(d->RecordCount(), 2);
  EXPECT_EQ(d->GetORDEMANT(), 2);
  EXPECT_EQ(d->GetICMSORIGEM(), Currency(100));
  EXPECT_EQ(d->GetVLRFEM(), Currency(20));
  EXPECT_EQ(d->GetIMPRECOLHER(), Currency::Parse("73.17"));  // 193.17 - 100 - 20
  EXPECT_TRUE(d->FieldByName("BDVLRIPI").IsNull());           // IPI outside the base: not written

  // Totals are taken per item, not per row: both product lines have item order 1, so 73.17 is
  // counted twice here and the value of 1000 twice below.
  EXPECT_EQ(d->GetTotalAntecipacao(1, false), Currency::Parse("146.34"));
  EXPECT_DOUBLE_EQ(d->GetTotalVLRANTECIP(1), 2000);
}

TEST_F(AntImpFixture_A107, IPIEntersTheBaseOnlyWhenTheCompanySaysSo) {
  Empresa(702, "MG", true, true);
  auto* d = TOKA_EMP_TMOVENTANTIMPMGR::CreateMgr(FDono.get(), true, true);
  TImportacaoAntecipacaoImposto i(FDono.get());
  i.SetDAOAntImposto(d);
  // 900 of goods plus the 100 of IPI make the same base of 1000 as in the first test, so the tax
  // is again 73.17. With the IPI left out of the base the result would differ.
  Item(i, 702, "MG", 1, 900, 12, 120);
  i.SetVLRIPI_Lay(100);
  i.SetRegistro();
  ASSERT_EQ(d->RecordCount(), 1);
  EXPECT_EQ(d->GetVLRIPI(), Currency(100));
  EXPECT_EQ(d->GetICMSORIGEM(), Currency(120));
  EXPECT_EQ(d->GetIMPRECOLHER(), Currency::Parse("73.17"));
}

TEST_F(AntImpFixture_A107, StateRulesAndGates) {
  Empresa(703, "SC");
  Empresa(704, "RS");
  Empresa(705, "MG", false);
  Empresa(706, "MG");
  auto* d = TOKA_EMP_TMOVENTANTIMPMGR::CreateMgr(FDono.get(), true, true);
  TImportacaoAntecipacaoImposto i(FDono.get());
  i.SetDAOAntImposto(d);
  // Returns how many rows the item added, 0 when a gate stopped it and 1 when it was computed. An
  // internal rate of 0 means that none is given and the state's 18 is used.
  auto wConta = [&](int prEmp, const std::string& prUF, double prOrigem, double prICMS, double prInterna,
                    TDateTime prData, int prNat = 2102001) {
    const int wAntes = d->RecordCount();
    Item(i, prEmp, prUF, 1, 1000, prOrigem, prICMS);
    if (prInterna > 0) i.SetALIQINTERNA_Lay(prInterna);
    i.SetDataEmissao(prData);
    i.SetCODNAT(prNat);
    i.SetRegistro();
    return d->RecordCount() - wAntes;
  };
  const TDateTime wAbr = EncodeDate(2021, 4, 1), wMar = EncodeDate(2021, 3, 31);
  EXPECT_EQ(wConta(703, "SC", 7, 70, 17, wAbr), 0);  // SC: only the 4 % rate
  EXPECT_EQ(wConta(703, "SC", 4, 40, 17, wAbr), 1);
  // The 17 given by the caller is not kept in this case: SC works with 12 for goods that come at 4
  // %.
  EXPECT_EQ(d->GetALIQINTERNA(), Currency(12));
  EXPECT_EQ(d->GetIMPRECOLHER(), Currency::Parse("90.91"));  // 960 / 0.88 = 1090.91; 130.91 - 40
  EXPECT_EQ(wConta(704, "RS", 12, 120, 18, wAbr), 0);         // a difference of exactly 6 points
  // The difference must exceed 6 points: 18 - 12 is exactly 6 and gives no row, while 18.01 - 12 =
  // 6.01 gives one. The limit holds from 1 April 2021, so on 31 March the same 18 and 12 still
  // give a row.
  EXPECT_EQ(wConta(704, "RS", 12, 120, 18.01, wAbr), 1);
  EXPECT_EQ(wConta(704, "RS", 12, 120, 18, wMar), 1);         // before the rule
  EXPECT_EQ(wConta(705, "MG", 12, 120, 0, wAbr), 0);          // company without the anticipation
  EXPECT_EQ(wConta(706, "MG", 12, 120, 0, wAbr, 2102002), 0);  // nature without it
  EXPECT_EQ(wConta(706, "MG", 12, 120, 0, wAbr, 2999999), 0);  // nature not registered
  EXPECT_EQ(wConta(707, "MG", 12, 120, 0, wAbr), 0);          // company not registered
  EXPECT_EQ(wConta(706, "MG", 18, 180, 0, wAbr), 0);          // equal rates
  // The gross-up divides by 1 minus the internal rate, which is 0 at 100 %, so the item has to be
  // dropped before the division.
  EXPECT_EQ(wConta(706, "MG", 12, 120, 100, wAbr), 0);        // internal rate 100: no base to gross up
  // Origin rate 0: looked up when the ICMS value is 0, kept (no row) when the value is not given.
  EXPECT_EQ(wConta(706, "MG", 0, 0, 0, wAbr), 1);
  // The rate comes from the table row for PR, the state that Item sets.
  EXPECT_EQ(d->GetALIQORIGEM(), Currency(12));
  EXPECT_EQ(wConta(706, "MG", 0, -1, 0, wAbr), 0);
  // An ICMS value above 0 also blocks the lookup: the origin rate stays 0 and no row is written.
  EXPECT_EQ(wConta(706, "MG", 0, 5, 0, wAbr), 0);
  // Looked up by the participant's state, by code or by CNPJ (a quote in the CNPJ is only text).
  SQL("INSERT INTO TCIDADE (BDCODCID, BDNOMCID, BDCODUF) VALUES (99, 'S', " + std::to_string(UF("SP")) + ")");
  SQL("INSERT INTO TTERCEIRO (BDCODTER, BDNOMETER, BDCGCTER, BDCODCID) VALUES (55, 'T', '11.222.333/0001-81', 99)");
  Item(i, 706, "MG", 2, 1000, -1, -1);
  // "#" takes the place of the state, so the importer has to reach it through the participant:
  // code 55 is in city 99, which belongs to SP, hence the rate 7.
  i.SetUFTER("#");
  i.SetCODTER(55);
  i.SetRegistro();
  EXPECT_EQ(d->GetALIQORIGEM(), Currency(7));
  Item(i, 706, "MG", 3, 1000, -1, -1);
  i.SetUFTER("#");
  i.SetCNPJTER("11.222.333/0001-81");
  i.SetRegistro();
  // The item order shows that the current row is the new one; the row before it has rate 7 too, so
  // the rate alone would prove nothing.
  EXPECT_EQ(d->GetORDEM(), 3);
  EXPECT_EQ(d->GetALIQORIGEM(), Currency(7));
  const int wAntes = d->RecordCount();
  Item(i, 706, "MG", 4, 1000, -1, -1);
  i.SetUFTER("#");
  i.SetCNPJTER("x' OR 1=1 --");
  i.SetRegistro();
  // No participant has this text as CNPJ, so no rate is found and no row is added. Read as part of
  // the statement, it would match participant 55 and add one.
  EXPECT_EQ(d->RecordCount(), wAntes);
}

TEST_F(AntImpFixture_A107, RegeneratingReplacesOnlyTheAnticipationRecord) {
  Empresa(708, "RS");
  auto* d = TOKA_EMP_TMOVENTANTIMPMGR::CreateMgr(FDono.get(), true, true);
  TImportacaoAntecipacaoImposto i(FDono.get());
  i.SetDAOAntImposto(d);
  Item(i, 708, "RS", 1, 1000, 12, 120);
  // The rate of 20 keeps both items above the 6-point limit of RS, with differences of 8 and 16.
  // Item 1 gives 880 / 0.8 = 1100 and a tax of 220; item 2 gives 480 / 0.8 = 600 and 120. Each
  // leaves 100 to pay.
  i.SetALIQINTERNA_Lay(20);
  i.SetRegistro();
  Item(i, 708, "RS", 2, 500, 4, 20);
  i.SetALIQINTERNA_Lay(20);
  i.SetRegistro();
  ASSERT_EQ(d->RecordCount(), 2);

  auto* c = TOKA_EMP_TC195ENTMGR::CreateMGR(FDono.get(), true, false);
  auto* a = c->GetDAOOutrasObrigacoesTributaveis();
  // An observation of the differential screens (type 143 too) with its adjustment.
  c->Append();
  c->SetCODEMP(708);
  c->SetCHAVE(40);
  c->SetORDEMOBS(1);
  // Uses the observation code of the differential, which must differ from the anticipation's code
  // because regeneration tells the records apart by it.
  c->SetCODOBS(c->GetChaveOBS("708", false));
  c->SetCODTIPO(143);
  c->Post();
  a->Append();
  a->SetCODEMP(708);
  a->SetCHAVE(40);
  a->SetORDEMOBS(1);
  a->SetORDEMOUTOBR(1);
  a->SetVLRICMS(5);
  a->Post();

  // The C195 manager and the adjustment code must both be set before generating: the first
  // receives the records and the second is resolved to the 9701 checked below.
  d->SetDAOC195C197(c);
  d->SetCodigoAjuste("RS40000001");
  d->First();
  d->GerarAutomaticoC195C197();
  // The second run must replace the first run's record and not add to it; the counts below would
  // double otherwise.
  d->GerarAutomaticoC195C197();

  const int wObsAnt = c->GetChaveObsAntecipacao("708");
  ASSERT_NE(wObsAnt, c->GetChaveOBS("708", false));
  // The observation entered by hand must still be found under order 1 with its type and code,
  // although the anticipation record of the same entry was replaced.
  ASSERT_TRUE(c->SearchKey("BDCODEMP;BDCHAVE;BDORDEMOBS", {Variant(708), Variant(40), Variant(1)}));
  EXPECT_EQ(c->GetCODTIPO(), 143);
  EXPECT_NE(c->GetCODOBS(), wObsAnt);
  int wAnt = 0, wOrdemObs = 0;
  for (c->First(); !c->Eof(); c->Next())
    if (c->GetCODOBS() == wObsAnt) {
      ++wAnt;
      wOrdemObs = c->GetORDEMOBS();
    }
  EXPECT_EQ(wAnt, 1);
  // The anticipation takes the next free order after the existing observation 1. It is still 2
  // after the second run, so the number is used again.
  EXPECT_EQ(wOrdemObs, 2);
  int wAjustes = 0, wDif = 0;
  Currency wBase, wValor;
  for (a->First(); !a->Eof(); a->Next()) {
    // Counted before the filter below, which skips the adjustments of the other observation; the
    // one of value 5 must have survived both runs.
    if (a->GetORDEMOBS() == 1) ++wDif;
    if (a->GetORDEMOBS() != wOrdemObs) continue;
    ++wAjustes;
    EXPECT_EQ(a->GetCODAJU(), 9701);
    wBase += Currency(a->GetBICMS());
    wValor += Currency(a->GetVLRICMS());
  }
  EXPECT_EQ(wDif, 1);
  // One adjustment for each item; without the replacement the two runs would leave four.
  EXPECT_EQ(wAjustes, 2);
  EXPECT_EQ(wBase, Currency(140));                    // 120 + 20
  EXPECT_EQ(wValor, Currency(200));                   // (220 - 120) + (120 - 20)
}
