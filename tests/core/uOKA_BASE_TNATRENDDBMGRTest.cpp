// Natures of income: the event types a withholding may use, the tax and revenue-code conditions,
// and the consultations over a copy of the template database.

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

#include "core/uOKA_BASE_TNATRENDDBMGR.h"
#include "platform/kvt/dao/Conexao.h"
#include "support/BancoTeste.h"

using namespace escrita;

namespace {

// Each test starts from the same eight natures spread over event types 17, 18, 19 and 23 and
// states its result as a set of nature codes. The odd rows are deliberate edge cases: 4 has no
// tax, 6 no revenue code, 2 two revenue codes in one text and 7 a quote inside its code. Changing
// a row shifts the expected sets of several tests.
class NaturezasRendimento : public ::testing::Test {
protected:
  // Declared before FDono so that it is destroyed after it: the managers FDono owns go while the
  // connection still exists.
  teste::TBancoTeste FBanco;
  std::unique_ptr<TComponent> FDono = std::make_unique<TComponent>(nullptr);
  // Owned by FDono; tests must not delete it.
  TOKA_BASE_TNATRENDMGR* FMgr = nullptr;

  void Exec(const std::string& prSQL) { FBanco.Conexao().ExecSQL(prSQL); }
  void SetUp() override {
    Exec("INSERT INTO OKA_REINF_TIPO_EVT VALUES (17, 'Pessoa física')");
    Exec("INSERT INTO OKA_REINF_TIPO_EVT VALUES (18, 'Pessoa jurídica')");
    Exec("INSERT INTO OKA_REINF_TIPO_EVT VALUES (19, 'Recursos recebidos')");
    Exec("INSERT INTO OKA_REINF_TIPO_EVT VALUES (23, 'Beneficiários não identificados')");
    // Receita and Trib are SQL literals with their own quotes, so that null can be spliced in
    // unquoted. '12''34' is stored as 12'34.
    struct TNat { int Codigo; int Tipo; const char* Receita; const char* Trib; };
    const TNat cNaturezas[] = {{1, 17, "'0588'", "'IR'"},       {2, 18, "'1708, 1709'", "'IR'"},
                               {3, 18, "'5952'", "'AGREGADO'"}, {4, 19, "'3208'", "null"},
                               {5, 19, "'3208'", "'IR'"},       {6, 17, "null", "'CSLL'"},
                               {7, 19, "'12''34'", "'PIS'"},    {8, 23, "'0473'", "'IR'"}};
    for (const TNat& n : cNaturezas)
      Exec("INSERT INTO OKA_BASE_TNATREND (BDCODNATREND, BDDESC, BDCODTIPO, BDCODRECEITA, BDTRIB) VALUES (" +
           std::to_string(n.Codigo) + ", 'Natureza " + std::to_string(n.Codigo) + "', " + std::to_string(n.Tipo) +
           ", " + n.Receita + ", " + n.Trib + ")");
    FMgr = TOKA_BASE_TNATRENDMGR::CreateMgr(FDono.get(), false);
  }
  // Walks the current result to its end, so a field read afterwards comes from the last row. The
  // set hides a nature returned twice; compare RecordCount where duplicates matter.
  std::set<int> Naturezas() {
    std::set<int> w;
    for (FMgr->First(); !FMgr->Eof(); FMgr->Next()) w.insert(FMgr->FN("BDCODNATREND").AsInteger());
    return w;
  }
  // With the defaults the type counts and neither null flag is set. A condition left by
  // SetFiltroSQL takes precedence over these arguments, so a test that set one must clear it
  // first.
  std::set<int> Retencao(const std::string& prCodTipo, const std::string& prCodReceita, const std::string& prTrib,
                         bool prIgnorarCodTipo = false, bool prTrazerCodReceitaNull = false, bool prTrazerTribNull = false) {
    FMgr->GetConsultaRetencao(prCodTipo, prCodReceita, prTrib, prIgnorarCodTipo, prTrazerCodReceitaNull, prTrazerTribNull);
    return Naturezas();
  }
  // A row of another manager, left in insert state, with the columns given.
  TDAOFactory* Linha(const std::string& prNome, const std::string& prColunas) {
    Exec("CREATE TABLE " + prNome + " (BDID INTEGER NOT NULL PRIMARY KEY, " + prColunas + ")");
    auto* w = TDAOFactory::Create(FDono.get(), "dmYKCadastro", "tb" + prNome, prNome, 0, tpTable, "");
    w->Open();
    // The row is never posted, so a test can keep changing its columns between calls and the
    // manager reads the current values.
    w->Append();
    w->FieldByName("BDID").SetAsInteger(1);
    return w;
  }
};

}  // namespace

// The condition is built from the movement and the participant, checked as text, then handed back
// through SetFiltroSQL, because building it does not apply it.
TEST_F(NaturezasRendimento, EventTypesFollowTheMovementAndTheParticipant) {
  auto* wTerceiro = Linha("TESTE_NATREND_TER", "BDCGCTER VARCHAR(20), BDCODPAIS INTEGER");
  struct TCaso { bool Entrada; bool ComTerceiro; const char* Documento; int Pais; const char* Tipos; std::set<int> Esperadas; };
  // An exit gives type 19 even for a participant who would give 18 on an entry. On an entry,
  // country 105 gives both 17 and 18 whatever the document; with country 30, a 14-digit document
  // gives 18 and an 11-digit one 17. Without a participant both types stay.
  const TCaso cCasos[] = {
      {false, true, "12.345.678/0001-95", 30, "in (19)", {4, 5, 7}},
      {true, true, "12.345.678/0001-95", 105, "in (17, 18)", {1, 2, 3, 6}},
      {true, true, "12.345.678/0001-95", 30, "in (18)", {2, 3}},
      {true, true, "123.456.789-09", 30, "in (17)", {1, 6}},
      {true, false, "", 0, "in (17, 18)", {1, 2, 3, 6}},
  };
  for (const TCaso& c : cCasos) {
    SCOPED_TRACE(std::string(c.Documento) + " " + std::to_string(c.Pais) + (c.Entrada ? " entrada" : " saída"));
    wTerceiro->FieldByName("BDCGCTER").SetAsString(c.Documento);
    wTerceiro->FieldByName("BDCODPAIS").SetAsInteger(c.Pais);
    // The manager is reused across the cases, so the null is needed to drop the participant of the
    // previous one.
    FMgr->SetDAOTerceiro(c.ComTerceiro ? wTerceiro : nullptr);
    FMgr->SetMovimentoEntrada(c.Entrada);
    TTextoSQL wFiltro = FMgr->GetFiltroLancamentoRetencao();
    EXPECT_NE(wFiltro.Texto().find(std::string("TIPO.BDCODTIPO ") + c.Tipos), std::string::npos) << wFiltro.Texto();
    FMgr->SetFiltroSQL(wFiltro);
    EXPECT_EQ(Retencao("", "", ""), c.Esperadas);
  }
}

// Revenue code 3208 leaves natures 4 and 5 of type 19, and PIS then drops 5, which is IR. Nature 7
// is PIS and type 19 too, but its revenue code differs. The movement is not set, so this also
// relies on a new manager starting as an exit.
TEST_F(NaturezasRendimento, RevenueCodeOfTheWithholdingAndItsTaxNarrowTheNatures) {
  auto* wReceita = Linha("TESTE_NATREND_REC", "BDCODRECOF VARCHAR(10)");
  wReceita->FieldByName("BDCODRECOF").SetAsString("3208");
  FMgr->SetDAOReceita(wReceita);
  FMgr->SetTributacao("PIS");
  FMgr->SetFiltroSQL(FMgr->GetFiltroLancamentoRetencao());
  // An exit: type 19; the nature without tax stays, the income-tax one does not.
  EXPECT_EQ(Retencao("", "", ""), std::set<int>({4}));

  // A manager handed over and freed first is forgotten.
  delete wReceita;
  EXPECT_EQ(FMgr->GetDAOReceita(), nullptr);
}

TEST_F(NaturezasRendimento, TaxConditionKeepsAggregatedContributionsForEveryTaxButIncomeTax) {
  EXPECT_EQ(Retencao("19", "3208", "PIS"), std::set<int>({4}));       // type 19: tax null kept
  EXPECT_EQ(Retencao("18", "", "IR"), std::set<int>({2}));           // IR: AGREGADO excluded
  EXPECT_EQ(Retencao("18", "", "CSLL"), std::set<int>({3}));         // other tax: AGREGADO included
  EXPECT_EQ(Retencao("17", "", "CSLL", false, true), std::set<int>({6}));
  // Asking for null taxes adds nothing here, since no nature of type 17 has a null tax.
  EXPECT_EQ(Retencao("17", "", "CSLL", false, true, true), std::set<int>({6}));
  EXPECT_EQ(Retencao("18", "", "", false, false, false), std::set<int>({2, 3}));  // no tax: no tax test
  EXPECT_EQ(FMgr->GetFiltroWhere("18", "", "", false, false, false).Texto().find("BDTRIB"), std::string::npos);
  // The text begins with " and " because it is appended to a condition already started. Type 19
  // lets a null tax through although the last argument is false; for type 18 in the next check
  // that argument must be true.
  EXPECT_EQ(TOKA_BASE_TNATRENDMGR::GetFiltroTributo("19", "IR", false).Texto(),
            " and (BDTRIB is null or upper(BDTRIB) like '%IR%')");
  EXPECT_EQ(TOKA_BASE_TNATRENDMGR::GetFiltroTributo("18", "PIS", true).Texto(),
            " and (BDTRIB is null or upper(BDTRIB) like '%PIS%' or upper(BDTRIB) = 'AGREGADO')");
}

TEST_F(NaturezasRendimento, TypeOfTheRevenueCodeWhenNoListIsGiven) {
  // Only nature 8 has 0473, and its type is 23. A blank or unknown code gives an empty text, not
  // an error.
  EXPECT_EQ(FMgr->GetTipoNaturezaRenda("0473"), "23");
  EXPECT_EQ(FMgr->GetTipoNaturezaRenda("  "), "");
  EXPECT_EQ(FMgr->GetTipoNaturezaRenda("9999"), "");
  // The type found narrows the natures and drives the tax test (type 19 keeps a null tax).
  EXPECT_EQ(Retencao("", "3208", "PIS"), std::set<int>({4}));
  // A code with a quote matches literally and does not change the query.
  EXPECT_EQ(Retencao("", "12'34", ""), std::set<int>({7}));
  EXPECT_NE(FMgr->GetFiltroWhere("", "12'34", "", false, false, false).Texto().find("like '%12''34%'"), std::string::npos);
  EXPECT_TRUE(Retencao("", "1' or '1' = '1", "").empty());
  // Ignoring the type consults nothing and tests no type.
  TTextoSQL wSemTipo = FMgr->GetFiltroWhere("", "3208", "", true, false, false);
  EXPECT_EQ(wSemTipo.Texto(), "(BDCODRECEITA like '%3208%')");
  EXPECT_EQ(Retencao("", "3208", "", true), std::set<int>({4, 5}));
  // A code found in no nature: no type part.
  EXPECT_EQ(FMgr->GetFiltroWhere("", "9999", "", false, true, false).Texto(),
            "(BDCODRECEITA is null or BDCODRECEITA like '%9999%')");
  // The type list goes into the condition unquoted, so text that is not a list of codes throws
  // while the condition is built, before any query runs.
  EXPECT_THROW(FMgr->GetFiltroWhere("17, 18) or (1=1", "", "", false, false, false), Exception);
}

// Nature 8 is of type 23 with code 0473, so none of the arguments could have selected it. Setting
// an empty text brings the arguments back into force.
TEST_F(NaturezasRendimento, ProgramConditionOverridesTheArguments) {
  TTextoSQL wFiltro("NAT.BDCODNATREND = ");
  wFiltro << 8;
  FMgr->SetFiltroSQL(wFiltro);
  EXPECT_EQ(Retencao("19", "3208", "IR"), std::set<int>({8}));
  FMgr->SetFiltroSQL(TTextoSQL());
  EXPECT_EQ(Retencao("19", "3208", "IR"), std::set<int>({4, 5}));

  FMgr->GetConsultaTodos();
  EXPECT_EQ(FMgr->RecordCount(), 8);
  // Moves to nature 3 for the next read: BDTITULO is the description of its event type, 18, not
  // its own BDDESC.
  ASSERT_TRUE(FMgr->SearchKey("BDCODNATREND", {Variant(3)}));
  EXPECT_EQ(FMgr->FN("BDTITULO").AsString(), "Pessoa jurídica");
}

TEST_F(NaturezasRendimento, NaturesOfOneTaxKindAndRevenueCode) {
  FMgr->GetConsultaPorCodRec("1708", "IR");
  EXPECT_EQ(Naturezas(), std::set<int>({2}));
  // Nature 2 stores "1708, 1709", yet the column holds just the code asked for.
  EXPECT_EQ(FMgr->FN("BDDESCCODREC").AsString(), "1708");
  EXPECT_EQ(FMgr->FN("BDTIPOIMPOSTO").AsString(), "IR");
  // AGREGADO here means every tax but IR, including none: 3 is AGREGADO, 4 null, 6 CSLL and 7 PIS.
  // With the IR set below, the eight natures split without overlap.
  FMgr->GetConsultaPorCodRec("", "AGREGADO");
  EXPECT_EQ(Naturezas(), std::set<int>({3, 4, 6, 7}));
  FMgr->GetConsultaPorCodRec("", "IR");
  EXPECT_EQ(Naturezas(), std::set<int>({1, 2, 5, 8}));
  FMgr->GetConsultaPorCodRec("12'3", "AGREGADO");
  EXPECT_EQ(Naturezas(), std::set<int>({7}));
}
