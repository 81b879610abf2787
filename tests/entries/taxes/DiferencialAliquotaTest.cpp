// Rate-differential rows by the simple method: the importer of product lines, the item totals, the
// automatic C195/C197 rows (import writer, after-post statements) and the state adjustment rules.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "entries/sped/uOKA_EMP_TC195.h"
#include "entries/taxes/uOKA_EMP_TMOVPADRAODIFALIQ.h"
#include "platform/kvt/Dialogos.h"
#include "platform/kvt/Numeric_KVT.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/rtl/StringList.h"
#include "support/BancoTeste.h"

using namespace escrita;

namespace DiferencialAliquotaTest_ {

// Checks the rate differential by the simple method, where the tax is the base times the gap
// between the internal and origin rates. Importer tests create a company, fill one line, call
// SetRegistro and read the merged rows or the state adjustments from the managers. Other tests
// post rows themselves and call a writer, which needs the C195 manager assigned and a current row
// to take keys and base from. The remaining tests call the rounding, state rules and key checks
// directly.
class DifAliqFixture_D103 : public ::testing::Test {
protected:
  teste::TBancoTeste FBanco;
  // Owns the managers the tests create and, being declared after FBanco, is destroyed before it.
  std::unique_ptr<TComponent> FDono = std::make_unique<TComponent>(nullptr);

  void SQL(const std::string& s) { FBanco.Conexao().ExecSQL(s); }
  int Inteiro(const std::string& s) { return static_cast<int>(FBanco.Conexao().ValorSQL(s).AsInt64Def()); }
  int UF(const std::string& prSigla) { return Inteiro("SELECT BDCODUF FROM TUF WHERE BDSIGLAUF = '" + prSigla + "'"); }

  void SetUp() override {
    // A common internal rate of 18 turns an origin rate of 12 into a difference of 6 points, the
    // basis of most figures below.
    SQL("UPDATE TUF SET BDALIQINT = 18");
    // The importer launches the differential just for natures marked TRUE; 5102001 is the
    // counterexample.
    for (int n : {2204001, 2206001, 2407001, 2556001, 1102001})
      SQL("INSERT INTO OKA_BASE_TNATOP (BDCODNAT, BDLANDIFALIQNAT) VALUES (" + std::to_string(n) + ", 'TRUE')");
    SQL("INSERT INTO OKA_BASE_TNATOP (BDCODNAT, BDLANDIFALIQNAT) VALUES (5102001, 'FALSE')");
    int k = 9000;
    // The keys run from 9001 to 9007 in this order. Tests look them up by the code text.
    for (const char* c : {"SC40000003", "SC40000007", "RJ70000002", "RJ70000006", "SP40090207", "SP10090718",
                          "MG70000001"})
      SQL("INSERT INTO OKA_BASE_TTABCODAJU (BDCODAJU, BDCODAJUPAD) VALUES (" + std::to_string(++k) + ", '" + c + "')");
  }

  // A company whose city is in the state; interstate rate 12 from there to every other state.
  void Empresa(int prCod, const std::string& prSigla) {
    const int u = UF(prSigla);
    SQL("INSERT INTO TCIDADE (BDCODCID, BDNOMCID, BDCODUF) VALUES (" + std::to_string(prCod * 10) + ", 'Cidade', " +
        std::to_string(u) + ")");
    SQL("INSERT INTO TEMPRESAS (BDCODEMP, BDNOMEMP, BDCODCID) VALUES (" + std::to_string(prCod) + ", 'Empresa', " +
        std::to_string(prCod * 10) + ")");
    SQL("INSERT INTO TEMPRESAS_REF (BDCODEMP, BDREFEMP) VALUES (" + std::to_string(prCod) + ", 202401)");
    // Clears earlier rates first, so that each destination has exactly one. The state itself is
    // left without a rate.
    SQL("DELETE FROM TUF_ALIQEXT WHERE BDCODUF = " + std::to_string(u));
    SQL("INSERT INTO TUF_ALIQEXT (BDCODUF, BDCODUFDEST, BDALIQ_ORIGEM) SELECT " + std::to_string(u) +
        ", BDCODUF, 12 FROM TUF WHERE BDCODUF <> " + std::to_string(u));
  }

  // One product line of item prOrdem of entry 15 of the company, ICMS base prBase, origin rate prOri
  // (-1 not given), participant in prUFTer.
  static void Linha(TImportacaoDifAliqPadrao& i, int prEmp, int prOrdem, double prBase, double prOri,
                    const std::string& prNat = "2556001", const std::string& prCST = "000", int prUFTer = 11) {
    // Resets the previous line's values, since tests reuse one importer. The manager and the 4 %
    // flag, which tests set before calling Linha, remain in force.
    i.InicializaVariaveis();
    i.CODEMP_Lay = prEmp;
    i.CHAVE_Lay = 15;
    i.ORDEM_Lay = prOrdem;
    i.CODNAT_Lay = prNat;
    i.CSTICMS_Lay = prCST;
    // With 1 the base is BCDIFENTALIQ_Lay; with 0 it is the item's accounting value.
    i.TipoDifAliq = 1;
    i.BCDIFENTALIQ_Lay = prBase;
    i.ALIQORIDIFENTALIQ_Lay = prOri;
    i.CODUFTer = prUFTer;
  }

  // Each call creates a fresh manager with no rows, so a test can start over without clearing the
  // earlier one.
  TOKA_EMP_TMOVENTDIFALIQMGR* Difal() { return TOKA_EMP_TMOVENTDIFALIQMGR::CreateMgr(FDono.get(), true, true); }
  TOKA_EMP_TC195ENTMGR* C195() { return TOKA_EMP_TC195ENTMGR::CreateMGR(FDono.get(), true, true); }
};

struct LinhaEsperada_D103 {
  int Ordem, OrdemDif;
  double Base, Ori, Des, Valor;
};

// Compares the rows in item and row-number order, and leaves the manager with that index and its
// cursor moved.
void ConfereLinhas_D103(TOKA_EMP_TMOVPADRAODIFALIQMGR* d, const std::vector<LinhaEsperada_D103>& prEsperadas) {
  d->SetIndexFieldNamesProperty("BDORDEM;BDORDEMDIFALIQ");
  // The counts must agree before the loop, which steps the cursor once for each expected row. A
  // failure here returns from this helper, while the calling test carries on.
  ASSERT_EQ(d->RecordCount(), static_cast<int>(prEsperadas.size()));
  d->First();
  for (const auto& e : prEsperadas) {
    EXPECT_EQ(d->GetORDEM(), e.Ordem);
    EXPECT_EQ(d->GetORDEMDIFALIQ(), e.OrdemDif);
    EXPECT_DOUBLE_EQ(d->GetBCDIFENTALIQ(), e.Base);
    EXPECT_DOUBLE_EQ(d->GetALIQORIDIFENTALIQ(), e.Ori);
    EXPECT_DOUBLE_EQ(d->GetALIQDESDIFENTALIQ(), e.Des);
    EXPECT_DOUBLE_EQ(d->GetVLRDIFENTALIQ(), e.Valor);
    d->Next();
  }
}

}  // namespace DiferencialAliquotaTest_

using namespace DiferencialAliquotaTest_;

// The standard kind rounds halves away from zero, so -10.005 gives -10.01. The other two follow
// the number line and not the magnitude: up takes -1.001 to -1.0 and down takes it to -1.01.
TEST(NumericKVT_D103, RoundingKinds) {
  struct {
    double Valor;
    TTipoArredondamento Tipo;
    double Esperado;
  } cCasos[] = {
      {10.005, taPadrao, 10.01}, {-10.005, taPadrao, -10.01}, {2.675, taPadrao, 2.68},  {10.004, taPadrao, 10.0},
      {1.001, taAcima, 1.01},    {1.009, taAbaixo, 1.0},      {-1.001, taAcima, -1.0},  {-1.001, taAbaixo, -1.01},
      {1.0, taAcima, 1.0},       {0.004, taPadrao, 0.0},      {0.005, taPadrao, 0.01},  {999.995, taPadrao, 1000.0},
  };
  // Cases such as 2.675 matter because the nearest double lies slightly below the half; scaling
  // and cutting naively would give 2.67 instead of 2.68.
  for (const auto& k : cCasos)
    EXPECT_DOUBLE_EQ(TNumeric_KVT::GetArredondaAcimaAbaixo(k.Valor, 2, k.Tipo), k.Esperado) << k.Valor << " " << k.Tipo;
  EXPECT_DOUBLE_EQ(TNumeric_KVT::GetArredonda(965.8530, 2), 965.85);
}

TEST_F(DifAliqFixture_D103, LinesOfOneItemMergeByRatePair) {
  Empresa(901, "SP");
  auto* d = Difal();
  TImportacaoDifAliqPadrao i(FDono.get());
  i.DAODifAliq = d;
  Linha(i, 901, 1, 500, 12);
  i.SetRegistro(false);
  // Same item and same pair of rates, so the base grows to 1000 in the existing row and the tax
  // becomes 6 % of it, 60.
  Linha(i, 901, 1, 500, 12);
  i.SetRegistro(false);
  Linha(i, 901, 1, 100, 7);  // another pair of rates: a second row
  i.SetRegistro(false);
  Linha(i, 901, 2, 200, -1, "2556001", "200");  // imported goods (origin 2): 4 %
  i.SetRegistro(false);
  // Also starts with 2, but as a CSOSN that digit is not an origin, so the 4 % for imported goods
  // must not apply.
  Linha(i, 901, 3, 200, -1, "2556001", "201");  // CSOSN 201: the interstate table
  i.SetRegistro(false);
  Linha(i, 901, 4, 200, 18);  // equal rates: nothing
  i.SetRegistro(false);
  Linha(i, 901, 4, 200, 12, "5102001");  // a nature that does not launch the differential
  i.SetRegistro(false);
  // Row numbers restart with each item: item 1 has rows 1 and 2, items 2 and 3 have row 1 each.
  // Item 4 is absent because both of its lines were refused.
  ConfereLinhas_D103(d, {{1, 1, 1000, 12, 18, 60}, {1, 2, 100, 7, 18, 11}, {2, 1, 200, 4, 18, 28},
                         {3, 1, 200, 12, 18, 12}});
  // Item 1 adds 60 + 11. Item number 0 stands for all items: 60 + 11 + 28 + 12 = 111.
  EXPECT_DOUBLE_EQ(d->GetTotalVLRDIFENTALIQ(1, false), 71);
  EXPECT_DOUBLE_EQ(d->GetTotalVLRDIFENTALIQ(0, false), 111);

  // The 4 % flag replaces a rate the caller gave.
  auto* d2 = Difal();
  TImportacaoDifAliqPadrao i2(FDono.get());
  i2.DAODifAliq = d2;
  i2.IsDifAliqQuatroPorc = true;
  Linha(i2, 901, 1, 1000, 12);
  // The given 12 is overridden by 4, so the difference is 14 points and the tax 140.
  i2.SetRegistro(false);
  ConfereLinhas_D103(d2, {{1, 1, 1000, 4, 18, 140}});
}

TEST_F(DifAliqFixture_D103, AccountingValueBaseAndMissingKeys) {
  Empresa(902, "SP");
  auto* d = Difal();
  TImportacaoDifAliqPadrao i(FDono.get());
  i.DAODifAliq = d;
  Linha(i, 902, 1, 1000, 12);
  i.TipoDifAliq = 0;  // the item's accounting value
  // The 1000 given as ICMS base is ignored: 6 % of 1500 is 90.
  i.VLRITEMDIFENTALIQ_Lay = 1500;
  i.SetRegistro(false);
  ConfereLinhas_D103(d, {{1, 1, 1500, 12, 18, 90}});
  Linha(i, 902, 2, 1000, 12);
  i.CODUFTer = 0;  // no participant state: nothing, no message
  i.SetRegistro(false);
  EXPECT_EQ(d->RecordCount(), 1);
  // Passing false makes the check answer without a dialog, as the importer needs for lines it
  // skips.
  EXPECT_FALSE(i.CamposChavesPreenchidos(false));
}

TEST_F(DifAliqFixture_D103, FixedLayoutWithoutRatesKeepsTheGivenValue) {
  Empresa(903, "SP");
  auto* d = Difal();
  TImportacaoDifAliqPadrao i(FDono.get());
  i.DAODifAliq = d;
  for (int n = 0; n < 2; ++n) {
    // Both base and origin rate are -1, meaning not given, so no tax can be worked out and the
    // value from the layout must be taken as it is.
    Linha(i, 903, 1, -1, -1);
    i.ImpPadraoKVT = true;
    i.VLRDIFENTALIQ_Lay = 10.00;
    i.SetRegistro(false);
  }
  ASSERT_EQ(d->RecordCount(), 1);
  // The two lines share missing rates, which count as one pair, so they merge into one row of 10 +
  // 10.
  EXPECT_DOUBLE_EQ(d->GetVLRDIFENTALIQ(), 20.00);
  // The missing rates are stored as null and not as -1 or 0, which would read as real rates.
  EXPECT_TRUE(d->FieldByName("BDALIQORIDIFENTALIQ").IsNull());
  EXPECT_TRUE(d->FieldByName("BDALIQDESDIFENTALIQ").IsNull());
}

TEST_F(DifAliqFixture_D103, ItemTotalFromTheDatabase) {
  // The rows go straight into the table and none is appended to the manager, so the totals below
  // have to be read from the database.
  SQL("INSERT INTO OKA_EMP_TMOVENTDIFALIQ (BDCODEMP, BDCHAVE, BDORDEM, BDORDEMDIFALIQ, BDVLRDIFENTALIQ) "
      "VALUES (1, 15, 1, 1, 10.5)");
  SQL("INSERT INTO OKA_EMP_TMOVENTDIFALIQ (BDCODEMP, BDCHAVE, BDORDEM, BDORDEMDIFALIQ, BDVLRDIFENTALIQ) "
      "VALUES (1, 15, 1, 2, 4.25)");
  SQL("INSERT INTO OKA_EMP_TMOVENTDIFALIQ (BDCODEMP, BDCHAVE, BDORDEM, BDORDEMDIFALIQ, BDVLRDIFENTALIQ) "
      "VALUES (1, 15, 2, 1, 100)");
  auto* wPai = TDAOFactory::Create(FDono.get(), "dmYKEmpresaCadastro", "tbPaiDif", "OKA_EMP_TMOVENTDIFALIQ", 0,
                                   tpIntegracao, "");
  // An empty parent with just the two key fields; the database total takes company and entry from
  // its current row.
  wPai->CommandText("select first 0 cast(null as integer) as BDCODEMP, cast(null as integer) as BDCHAVE from "
                    "RDB$DATABASE");
  auto* d = TOKA_EMP_TMOVENTDIFALIQMGR::CreateMgr(FDono.get(), true, false);
  // Without a parent row there are no keys to query by, and the answer is 0 rather than an error.
  EXPECT_DOUBLE_EQ(d->GetTotalVLRDIFENTALIQ(1, true), 0);  // no parent row
  wPai->Append();
  wPai->FieldByName("BDCODEMP").SetAsInteger(1);
  wPai->FieldByName("BDCHAVE").SetAsInteger(15);
  wPai->Post();
  wPai->AddAggregateDAO(d);
  d->SetMasterFields("BDCODEMP;BDCHAVE");
  // Just the rows of the item asked for are added: 10.5 + 4.25, without the 100 of item 2.
  EXPECT_DOUBLE_EQ(d->GetTotalVLRDIFENTALIQ(1, true), 14.75);
  EXPECT_DOUBLE_EQ(d->GetTotalVLRDIFENTALIQ(2, true), 100);
}

TEST_F(DifAliqFixture_D103, ImportWriterAddsPerItemAndReplacesTheAdjustmentValue) {
  struct {
    bool DoisItens;
    double Esperado;
  } cCasos[] = {{false, 20.01}, {true, 20.00}};
  for (const auto& k : cCasos) {
    auto* d = Difal();
    auto* c = C195();
    d->SetDAOC195(c);
    for (int n = 0; n < 2; ++n) {
      d->Append();
      d->SetCODEMP(1);
      d->SetCHAVE(15);
      d->SetORDEM(k.DoisItens ? n + 1 : 1);
      // Keeps the key unique in both cases: the row number restarts for a new item and advances
      // within the same one.
      d->SetORDEMDIFALIQ(k.DoisItens ? 1 : n + 1);
      d->SetBCDIFENTALIQ(100);
      d->Post();
      // Called after each post, as during an import, so the second call meets the rows left by the
      // first.
      d->LancaC197AutIMP("SC", 10.004, "SC40000003", 142, 0);
    }
    auto* a = c->GetDAOOutrasObrigacoesTributaveis();
    // Both calls share one C195 row and one adjustment, while the link rows counted below number
    // one for each differential row.
    ASSERT_EQ(c->RecordCount(), 1);
    EXPECT_EQ(c->GetORDEMOBS(), 1);
    EXPECT_EQ(c->GetCODTIPO(), 142);
    EXPECT_EQ(c->GetCODOBS(), Inteiro("SELECT BDCODOBS FROM OKA_BASE_TOBSERVACAO WHERE BDCODEXP = 'DIFAEN'"));
    EXPECT_TRUE(c->GetAjuAut());
    ASSERT_EQ(a->RecordCount(), 1);
    EXPECT_EQ(a->GetORDEMOUTOBR(), 1);
    EXPECT_EQ(a->GetCODAJU(), Inteiro("SELECT BDCODAJU FROM OKA_BASE_TTABCODAJU WHERE BDCODAJUPAD = 'SC40000003'"));
    EXPECT_DOUBLE_EQ(a->GetVLRICMS(), k.Esperado);
    // The base is the sum over both rows, 100 + 100.
    EXPECT_DOUBLE_EQ(a->GetBICMS(), 200);
    EXPECT_EQ(c->GetTOL_OKA_EMP_TC195()->RecordCount(), 2);
  }
}

TEST_F(DifAliqFixture_D103, AfterPostStatementsRunAndAreRemovedByTheirMarker) {
  auto* d = TOKA_EMP_TMOVENTDIFALIQMGR::CreateMgr(FDono.get(), true, false);
  auto* c = TOKA_EMP_TC195ENTMGR::CreateMGR(FDono.get(), true, false);
  TStringList wScripts;
  // A statement from another source, with its own marker, stands ahead of the differential's. Its
  // condition 1 = 0 keeps it from touching any row.
  wScripts.Add("UPDATE OKA_EMP_TMOVENT SET BDCODEMP = BDCODEMP WHERE 1 = 0; /*InsIVASP*/");
  d->SetDAOC195(c);
  // The writer appends to the caller's list, so the test sees the statements directly in wScripts.
  d->SetScriptsAuxiliaresAfterPost(&wScripts);
  d->Append();
  d->SetCODEMP(1);
  d->SetCHAVE(15);
  d->SetORDEM(2);
  d->SetORDEMDIFALIQ(1);
  d->SetBCDIFENTALIQ(1000);
  d->Post();
  // The C195 number is used as given, while the C197 number is the last one taken: 0 leads to 1 in
  // the statement.
  d->SetOrdemC195(1);
  d->SetOrdemC197(0);
  // Runs no SQL itself but queues three statements: the C195 row, its link to the differential row
  // and the C197 row.
  d->LancaC197LanManual("SC", 60.004, "SC40000003", 143, 0);
  wScripts.Add("DELETE FROM OKA_EMP_TMOVENT WHERE 1 = 0; /*Outro*/");
  // One statement from before, three from the writer and one added after them.
  ASSERT_EQ(wScripts.Count(), 5);
  // rfind with position 0 tests for a prefix; the rest holds an observation key that depends on
  // the database.
  EXPECT_EQ(wScripts[1].rfind("UPDATE OR INSERT INTO OKA_EMP_TC195ENT (bdCODEMP, bdCHAVE, bdORDEMOBS, bdCODOBS, "
                              "bdCODTIPO)  VALUES (1, 15, 1, ",
                              0),
            0u);
  EXPECT_NE(wScripts[2].find("MATCHING(BDCODEMP, BDCHAVE, BDORDEMOBS, BDORDEMDIF, BDORDEM); /*InsDifAliq*/"),
            std::string::npos);
  // The value is rounded to cents before it is written, so 60.004 becomes 60.0000 in the
  // four-decimal format.
  EXPECT_EQ(wScripts[3],
            "INSERT INTO OKA_EMP_TC197ENT (bdCODEMP, bdCHAVE, bdORDEMOBS, bdORDEMOUTOBR, bdCODAJU, bdBICMS, bdVLRICMS) "
            "VALUES (1, 15, 1, 1, " +
                std::to_string(Inteiro("SELECT BDCODAJU FROM OKA_BASE_TTABCODAJU WHERE BDCODAJUPAD = 'SC40000003'")) +
                ", 1000.0000, 60.0000); /*InsDifAliq*/");
  // The host runs them after posting the entry: each is a valid statement.
  for (int n = 0; n < wScripts.Count(); ++n) {
    std::string s = wScripts[n];
    // Cuts each text at the semicolon, so the marker comment behind it is not sent to the
    // database.
    SQL(s.substr(0, s.find(';')));
  }
  EXPECT_EQ(Inteiro("SELECT BDCODTIPO FROM OKA_EMP_TC195ENT WHERE BDCODEMP = 1 AND BDCHAVE = 15 AND BDORDEMOBS = 1"),
            143);
  // The link row carries the item of the differential row, 2, so the C195 row can be traced back
  // to it.
  EXPECT_EQ(Inteiro("SELECT BDORDEM FROM TOL_OKA_EMP_TC195ENT WHERE BDCODEMP = 1 AND BDCHAVE = 15"), 2);
  EXPECT_TRUE(c->GetDAOOutrasObrigacoesTributaveis()->GetAjuAut());
  // Removal goes by marker and not by position: the three differential statements sit between two
  // foreign ones, which must stay in their order.
  d->LimpaScriptsAuxiliaresAfterPost(cMarcadorInsDifAliq);
  ASSERT_EQ(wScripts.Count(), 2);
  EXPECT_NE(wScripts[0].find("/*InsIVASP*/"), std::string::npos);
  EXPECT_NE(wScripts[1].find("/*Outro*/"), std::string::npos);
}

namespace DiferencialAliquotaTest_ {

// Adjustment codes (texts) the entry got from the importer, with their values.
std::vector<std::pair<std::string, double>> Ajustes_D104(TOKA_EMP_TC195PADRAOMGR* c, teste::TBancoTeste& b) {
  std::vector<std::pair<std::string, double>> w;
  auto* a = c->GetDAOOutrasObrigacoesTributaveis();
  // Detached from the C195 manager first, so the loop covers the rows the adjustment manager holds
  // and not just those tied to the current C195 row.
  c->RemoveAggregateDAO(a);
  for (a->First(); !a->Eof(); a->Next())
    w.emplace_back(b.Conexao()
                       .ValorSQL("SELECT BDCODAJUPAD FROM OKA_BASE_TTABCODAJU WHERE BDCODAJU = " +
                                 std::to_string(a->GetCODAJU()))
                       .AsString(),
                   a->GetVLRICMS());
  return w;
}

}  // namespace DiferencialAliquotaTest_

// Santa Catarina gets the whole tax, 6 % of 1000, in one code. Rio splits that 60 into 2 % of the
// base, 20, and the remaining 40. São Paulo gets the gross amounts, 180 at the internal 18 % and
// 70 at the origin 7 %. The empty lists are natures for which the state launches nothing.
TEST_F(DifAliqFixture_D103, StateRulesOfTheSimpleImporter) {
  using V = std::vector<std::pair<std::string, double>>;
  struct {
    const char* Sigla;
    int Emp;
    const char* Natureza;
    double Ori;
    V Esperado;
  } cCasos[] = {
      {"SC", 911, "2204001", 12, V{}},
      {"SC", 912, "2206001", 12, V{{"SC40000003", 60.0}}},
      {"RJ", 913, "2407001", 12, V{}},
      {"RJ", 914, "2556001", 12, V{{"RJ70000002", 40.0}, {"RJ70000006", 20.0}}},
      {"SP", 915, "2556001", 7, V{{"SP40090207", 180.0}, {"SP10090718", 70.0}}},
  };
  for (const auto& k : cCasos) {
    // Each case has its own company number, because the company and city keys are inserted anew.
    Empresa(k.Emp, k.Sigla);
    auto* d = Difal();
    auto* c = C195();
    TImportacaoDifAliqPadrao i(FDono.get());
    i.DAODifAliq = d;
    Linha(i, k.Emp, 1, 1000, k.Ori, k.Natureza);
    // The state and the C195 manager are set after Linha, and the adjustments depend on both.
    i.SiglaUF = k.Sigla;
    i.CodConfSped = 1;
    i.OKA_EMP_TC195DAO = c;
    i.SetRegistro(true);
    EXPECT_EQ(Ajustes_D104(c, FBanco), k.Esperado) << k.Sigla << " " << k.Natureza;
  }
}

TEST_F(DifAliqFixture_D103, RioSplitMinasDoubleBaseAndTheScreensSantaCatarinaCode) {
  auto* d = Difal();
  // The 8 points on 1000 make 80, of which 2 % of the base, 20, is FCP and 60 the differential.
  TC197RJ r = d->CalcularC197RJ("2407001", 20 - 12, 1000);
  EXPECT_EQ(r.AjusteDifAliq, "RJ70000002");
  EXPECT_EQ(r.AjusteFCP, "RJ70000006");
  EXPECT_DOUBLE_EQ(r.DifAliq, 60.0);
  EXPECT_DOUBLE_EQ(r.FCP, 20.0);
  EXPECT_EQ(d->CalcularC197RJ("2551001", 8, 1000).AjusteDifAliq, "RJ70000003");
  // An empty code is how the split says that a nature launches no adjustment.
  EXPECT_TRUE(d->CalcularC197RJ("2102001", 8, 1000).AjusteDifAliq.empty());

  double wDif = -1;
  // Returns the double base and hands the tax back through the first argument: 880 / 0.82 =
  // 1073.17, and 193.17 - 120 = 73.17.
  EXPECT_DOUBLE_EQ(TOKA_EMP_TMOVPADRAODIFALIQMGR::GetValorBCAjustadoMG(wDif, 1000, 12, 18), 1073.17);
  EXPECT_DOUBLE_EQ(wDif, 73.17);
  // The -1 shows whether the argument was written. With equal rates the value comes back unchanged
  // and the argument is left alone, so callers must initialise it.
  wDif = -1;
  EXPECT_DOUBLE_EQ(TOKA_EMP_TMOVPADRAODIFALIQMGR::GetValorBCAjustadoMG(wDif, 1000, 18, 18), 1000);
  EXPECT_DOUBLE_EQ(wDif, -1);

  std::string wCodigo;
  struct {
    int CFOP;
    const char* UF;
    bool Simples;
    const char* Codigo;
  } cCasos[] = {{2206, "SC", true, "SC40000003"},  {2206, "SC", false, "SC40000007"}, {1551, "PR", true, "SC40000003"},
                {1551, "PR", false, "SC40000007"}, {1551, "SC", false, "SC40000002"}, {2551, "PR", false, "SC40000002"},
                {1556, "PR", true, "SC40000003"},  {2204, "SC", true, nullptr}};
  for (const auto& k : cCasos) {
    // Cleared for each case, so that a code left by the previous one cannot pass for a result.
    wCodigo.clear();
    // A null code in the table marks a CFOP for which the rule must answer false.
    EXPECT_EQ(difaliq_regras::VerificaCFOP(k.CFOP, k.UF, k.Simples, false, wCodigo), k.Codigo != nullptr) << k.CFOP;
    if (k.Codigo) {
      EXPECT_EQ(wCodigo, k.Codigo) << k.CFOP << " " << k.UF;
    }
  }
  EXPECT_TRUE(difaliq_regras::VerificaCFOP(2407, "RJ", false, true, wCodigo));
}

// The check stops at the first missing key and shows one dialog. Keys count as missing at -1 and
// the participant's state at 0; the message for the state speaks of CNPJTER although the field
// tested is CODUFTer.
TEST_F(DifAliqFixture_D103, MissingKeysAreNamedWhenAsked) {
  TRespondedorRoteiro wResp;
  TInstalaRespondedor wInst(wResp);
  TImportacaoDifAliqPadrao i(FDono.get());
  struct {
    int Emp, Chave, Ordem, UF;
    const char* Mensagem;
  } cCasos[] = {
      {-1, 15, 1, 11, "Faltou setar o código da empresa na importação do diferencial de alíquota!"},
      {1, -1, 1, 11, "Faltou setar o código da chave na importação do diferencial de alíquota!"},
      {1, 15, -1, 11,
       "Faltou setar o código da ordem diferencial de alíquota na importação do diferencial de alíquota!"},
      {1, 15, 1, 0, "Faltou setar o CNPJTER do diferencial de alíquota na importação do diferencial de alíquota!"},
  };
  for (const auto& k : cCasos) {
    // Clears the previous case, so that each call lacks exactly one key.
    i.InicializaVariaveis();
    i.CODEMP_Lay = k.Emp;
    i.CHAVE_Lay = k.Chave;
    i.ORDEM_Lay = k.Ordem;
    i.CODUFTer = k.UF;
    EXPECT_FALSE(i.CamposChavesPreenchidos(true));
    ASSERT_FALSE(wResp.Dialogos().empty());
    EXPECT_EQ(wResp.Dialogos().back().FMensagem, k.Mensagem);
  }
  i.CODEMP_Lay = 1;
  i.CHAVE_Lay = 15;
  i.ORDEM_Lay = 1;
  i.CODUFTer = 11;
  EXPECT_TRUE(i.CamposChavesPreenchidos(true));
  // Still the four dialogs of the failing cases: the complete set of keys passed without one.
  EXPECT_EQ(wResp.Dialogos().size(), 4u);
}

// With false as second argument the total comes from the rows in the manager, which have not been
// written to the table. Item 2 holds 10.5 * 2 = 21, and an item without rows gives 0.
TEST_F(DifAliqFixture_D103, ItemTotalOfTheRowsHeldOnScreen) {
  auto* d = TOKA_EMP_TMOVENTDIFALIQMGR::CreateMgr(FDono.get(), true, false);
  for (int n : {1, 2}) {
    d->Append();
    d->SetCODEMP(1);
    d->SetCHAVE(15);
    d->SetORDEM(n);
    d->SetORDEMDIFALIQ(1);
    d->SetVLRDIFENTALIQ(10.5 * n);
    d->Post();
  }
  EXPECT_DOUBLE_EQ(d->GetTotalVLRDIFENTALIQ(2, false), 21);
  EXPECT_DOUBLE_EQ(d->GetTotalVLRDIFENTALIQ(3, false), 0);
}
