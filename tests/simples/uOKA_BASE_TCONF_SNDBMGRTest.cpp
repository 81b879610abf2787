// Simples Nacional configurations per activity and reference, their general formulas, the base
// registry and the annex band tables.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/kvt/Dialogos.h"
#include "platform/kvt/PackagesUtil.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/StdCtrls.h"
#include "simples/uOKA_BASE_TCONF_SNDBMGR.h"
#include "simples/uOKA_BASE_TTAB_SNDBMGR.h"
#include "support/BancoTeste.h"

using namespace escrita;

namespace {

// Checks the managers of Simples Nacional configurations and of the tables that hang from them,
// using rows inserted by SQL and reading back through datasets or direct counts. Configurations 7,
// 8 and 9 are the shared ground: 7 and 8 belong to registered activities and 9 to an unregistered
// one. Formulas and annex bands refer to a configuration by its code, and the later cases add
// those rows for themselves. Managers are created with FDono as owner, which frees them after each
// case.
class ConfiguracaoSN_T106 : public ::testing::Test {
protected:
  teste::TBancoTeste FBanco;
  std::unique_ptr<TComponent> FDono = std::make_unique<TComponent>(nullptr);

  void SetUp() override {
    auto& c = FBanco.Conexao();
    c.ExecSQL("INSERT INTO OKA_BASE_TCONF_SN (BDCODCONFSIMPNAC, BDCODATIVSIMPNAC, BDREFSIMPNAC) VALUES (7, 1, 201801)");
    c.ExecSQL("INSERT INTO OKA_BASE_TCONF_SN (BDCODCONFSIMPNAC, BDCODATIVSIMPNAC, BDREFSIMPNAC) VALUES (8, 3, 201801)");
    // Activity 77 has no registry row, which lets the consultation show that such a configuration
    // is left out.
    c.ExecSQL("INSERT INTO OKA_BASE_TCONF_SN (BDCODCONFSIMPNAC, BDCODATIVSIMPNAC, BDREFSIMPNAC) VALUES (9, 77, 201801)");
  }

  // Reads a single number, for checking tables without going through the manager under
  // examination.
  int Valor(const std::string& prSQL) { return static_cast<int>(FBanco.Conexao().ValorSQL(prSQL).AsInt64Def()); }
};

// Activity and reference together may occur once. A null or zero code stands for a configuration
// not yet saved, so the stored 7 counts as a duplicate; passing 7 itself leaves that row out and
// the same pair is free.
TEST_F(ConfiguracaoSN_T106, UniquenessExcludesTheConfigurationBeingEdited) {
  auto* m = TOKA_BASE_TCONF_SNMGR::CreateMGR(FDono.get(), true);
  m->GetConsulta();
  m->Last();  // positioned on another configuration: the check still sees every row
  EXPECT_TRUE(m->ExisteUnique(Variant(), 1, 201801));
  EXPECT_TRUE(m->ExisteUnique(Variant(0), 1, 201801));
  EXPECT_FALSE(m->ExisteUnique(Variant(7), 1, 201801));
  EXPECT_FALSE(m->ExisteUnique(Variant(), 1, 201802));
  EXPECT_FALSE(m->ExisteUnique(Variant(), 2, 201801));
}

TEST_F(ConfiguracaoSN_T106, FormerBandsAreDeletedOnlyFromTheAnnexTableOfTheActivityLeft) {
  auto& c = FBanco.Conexao();
  // Two configurations per table, so that a deletion reaching beyond configuration 7 would show.
  // Five tables with two rows plus one row in annex V give 11.
  for (const char* t : {"OKA_BASE_TTAB_SN_COMERCIO", "OKA_BASE_TTAB_SN_INDUSTRIA", "OKA_BASE_TTAB_SN_SERVICO_III",
                        "OKA_BASE_TTAB_SN_SERVICO_IV", "OKA_BASE_TTAB_SN_SERVICO_VI"}) {
    c.ExecSQL(std::string("INSERT INTO ") + t + " (BDCODCONFSIMPNAC, BDNUMFAIXA) VALUES (7, 1)");
    c.ExecSQL(std::string("INSERT INTO ") + t + " (BDCODCONFSIMPNAC, BDNUMFAIXA) VALUES (8, 1)");
  }
  c.ExecSQL("INSERT INTO OKA_BASE_TTAB_SN_SERVICO_V (BDCODCONFSIMPNAC, BDORDEMTABSER) VALUES (7, 1)");
  auto* m = TOKA_BASE_TCONF_SNMGR::CreateMGR(FDono.get(), false);
  const std::string wTotal =
      "SELECT (SELECT COUNT(*) FROM OKA_BASE_TTAB_SN_COMERCIO) + (SELECT COUNT(*) FROM OKA_BASE_TTAB_SN_INDUSTRIA) + "
      "(SELECT COUNT(*) FROM OKA_BASE_TTAB_SN_SERVICO_III) + (SELECT COUNT(*) FROM OKA_BASE_TTAB_SN_SERVICO_IV) + "
      "(SELECT COUNT(*) FROM OKA_BASE_TTAB_SN_SERVICO_V) + (SELECT COUNT(*) FROM OKA_BASE_TTAB_SN_SERVICO_VI) "
      "FROM RDB$DATABASE";
  // Activities 5 and 6 delete nothing although configuration 7 has rows in every table, and
  // neither does a null configuration: the total stays at 11.
  m->ExcluirFaixasAntigas(Variant(7), 5);
  m->ExcluirFaixasAntigas(Variant(7), 6);
  m->ExcluirFaixasAntigas(Variant(), 1);
  EXPECT_EQ(Valor(wTotal), 11);
  // Only the annex III row of configuration 7 goes, 11 to 10; the row of configuration 8 in the
  // same table must survive.
  m->ExcluirFaixasAntigas(Variant(7), 3);
  EXPECT_EQ(Valor(wTotal), 10);
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM OKA_BASE_TTAB_SN_SERVICO_III WHERE BDCODCONFSIMPNAC = 7"), 0);
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM OKA_BASE_TTAB_SN_SERVICO_III WHERE BDCODCONFSIMPNAC = 8"), 1);
  m->ExcluirFaixasAntigas(Variant(7), 1);
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM OKA_BASE_TTAB_SN_COMERCIO"), 1);
}

TEST_F(ConfiguracaoSN_T106, ConsultationListsOnlyConfigurationsOfRegisteredActivities) {
  auto* m = TOKA_BASE_TCONF_SNMGR::CreateMGR(FDono.get(), false);
  m->GetConsulta();
  // Three configurations are stored, but 9 drops out for want of a registered activity.
  ASSERT_EQ(m->RecordCount(), 2);
  m->First();
  EXPECT_EQ(m->FieldByName("BDCODCONFSIMPNAC").AsInteger(), 7);
  EXPECT_EQ(m->FieldByName("BDDESCATIV").AsString(), "Comércio");
}

// A configuration has one row of general formulas. The first SetDados appends it with BDCODFORGER
// 1 and the second changes the same row, so the count stays at 1 while the text becomes "[Z]".
TEST_F(ConfiguracaoSN_T106, GeneralFormulasAreSavedOnceAndLoadedIntoTheEdits) {
  auto* m = TOKA_BASE_TCONF_SNMGR::CreateMGR(FDono.get(), true);
  ASSERT_NE(m->GetDAOFormulasGerais(), nullptr);
  // The formula manager exists only when the configuration manager is created with true, so
  // callers of the other kind must be ready for null.
  EXPECT_EQ(TOKA_BASE_TCONF_SNMGR::CreateMGR(FDono.get(), false)->GetDAOFormulasGerais(), nullptr);
  auto* f = m->GetDAOFormulasGerais();
  f->CommandText("SELECT * FROM OKA_BASE_TCONF_SN_FORM_GERAIS WHERE BDCODCONFSIMPNAC = 7");
  TEdit e1(nullptr), e2(nullptr), e3(nullptr), e4(nullptr), e5(nullptr), e6(nullptr);
  // Each edit is tied to one formula column; CarregarDados fills the edits from the row and
  // SetDados reads them back into it.
  f->SetRECEITABRUTATOTAL_MGR(&e1);
  f->SetVLRRECBRUTAEXTERNO_MGR(&e2);
  f->SetFOLHASALARIO_MGR(&e3);
  f->SetRECBRUTATOTALENQ_MGR(&e4);
  f->SetBASECALCRECBRUTA_MGR(&e5);
  f->SetRECBRUTATOTALENQEXTERNO_MGR(&e6);
  e1.SetText("kept");
  f->CarregarDados();  // empty dataset: the edits stay as they are
  EXPECT_EQ(e1.Text(), "kept");

  e1.SetText("[A]+[B]");
  e5.SetText("[C]");
  // The caller names the configuration; SetDados appends the row and writes it.
  f->SetCODCONFSIMPNAC(7);
  f->SetDados();
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM OKA_BASE_TCONF_SN_FORM_GERAIS WHERE BDCODCONFSIMPNAC = 7 AND BDCODFORGER = 1"), 1);
  e1.SetText("[Z]");
  f->SetDados();
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM OKA_BASE_TCONF_SN_FORM_GERAIS"), 1);
  EXPECT_EQ(FBanco.Conexao().ValorSQL("SELECT BDRECEITABRUTATOTAL FROM OKA_BASE_TCONF_SN_FORM_GERAIS").AsString(), "[Z]");

  // The edits are emptied so that the texts found after Show can only have come from the dataset.
  e1.SetText("");
  e5.SetText("");
  // Show needs a registered screen to open; this one does nothing, because just the loading
  // matters.
  TPackagesUtil::RegistraTela("TfrDadosSimplesFormulaGeral", [](const TPedidoTela&) {});
  f->Show(FDono.get(), false);  // always loads
  TPackagesUtil::RemoveTela("TfrDadosSimplesFormulaGeral");
  EXPECT_EQ(e1.Text(), "[Z]");
  EXPECT_EQ(e5.Text(), "[C]");
}

// This manager has no screen name of its own until one is set, so Show reports that and goes no
// further.
TEST_F(ConfiguracaoSN_T106, ShowWithoutAScreenNameWarnsAndOpensNothing) {
  auto* m = TOKA_BASE_TCONF_SNMGR::CreateMGR(FDono.get(), true);
  TRespondedorRoteiro wRoteiro;
  {
    TInstalaRespondedor wInstala(wRoteiro);
    m->Show(FDono.get(), true);
  }
  ASSERT_EQ(wRoteiro.Dialogos().size(), 1u);
  EXPECT_EQ(wRoteiro.Dialogos()[0].FMensagem, "Falta implementar o método SetNomeForm!");
}

// The band manager can be freed from either side. When it is deleted directly, the configuration's
// pointer becomes null, so the later DestroyDAOFaixaSimples does not free it twice.
TEST_F(ConfiguracaoSN_T106, AnAttachedBandManagerIsFreedOnceWhoeverFreesIt) {
  auto* m = TOKA_BASE_TCONF_SNMGR::CreateMGR(FDono.get(), true);
  auto* b = TOKA_BASE_TTAB_SN_COMERCIOMGR::CreateMGR(FDono.get(), false, false);
  m->SetDAOFaixaSimples(b);
  delete b;  // freed by its owner's side: the configuration forgets it
  EXPECT_EQ(m->GetDAOFaixaSimples(), nullptr);
  m->DestroyDAOFaixaSimples();
  // Now the other way round: the configuration frees a manager that FDono also owns, and the owner
  // must not free it again at the end of the case.
  m->SetDAOFaixaSimples(TOKA_BASE_TTAB_SN_INDUSTRIAMGR::CreateMGR(FDono.get(), false, false));
  m->DestroyDAOFaixaSimples();
  EXPECT_EQ(m->GetDAOFaixaSimples(), nullptr);
}

TEST_F(ConfiguracaoSN_T106, FieldFormulasActivitiesAndBoxesAreListed) {
  auto& c = FBanco.Conexao();
  c.ExecSQL("INSERT INTO OKA_BASE_TCONF_SN_Q VALUES (1, 'Receitas', 'R')");
  // Inserted against the expected order, so that field 1 coming first in the full listing is the
  // work of the query.
  c.ExecSQL("INSERT INTO OKA_BASE_TCONF_SN_FORM VALUES (8, 1, 2, 'Campo 2', '[X]', 'FALSE')");
  c.ExecSQL("INSERT INTO OKA_BASE_TCONF_SN_FORM VALUES (7, 1, 2, 'Campo 2', '[Y]', 'FALSE')");
  c.ExecSQL("INSERT INTO OKA_BASE_TCONF_SN_FORM VALUES (7, 1, 1, 'Campo 1', '[Z]', 'TRUE')");
  auto* f = TOKA_BASE_TCONF_SN_FORMMGR::CreateMGR(FDono.get(), false);
  f->GetConsulta();
  EXPECT_EQ(f->RecordCount(), 3);
  f->First();
  EXPECT_EQ(f->GetNUMCAMPOSIMPNAC(), 1);
  // The caller supplies the whole condition, with its leading space and the word where, as it is
  // added to the manager's own select.
  TTextoSQL wOnde(" where bdCODCONFSIMPNAC = ");
  wOnde << 8;
  f->GetConsulta(wOnde);
  ASSERT_EQ(f->RecordCount(), 1);
  EXPECT_EQ(f->GetFORMULASIMPNAC(), "[X]");
  auto* q = TOKA_BASE_TCONF_SN_QMGR::CreateMGR(FDono.get(), false);
  q->GetConsulta();
  EXPECT_EQ(q->RecordCount(), 1);
  auto* a = TOKA_BASE_TATIVIDADE_SNMGR::CreateMGR(FDono.get(), false);
  a->GetConsulta();
  // No activity is inserted in this case; the six come with the test database.
  EXPECT_EQ(a->RecordCount(), 6);
}

// ---- Bases ---------------------------------------------------------------------------------------

class BasesSN_T106 : public ConfiguracaoSN_T106 {
protected:
  // The base SetUp must be called explicitly, since overriding it replaces it. Bases 1 to 4 then
  // go to activity 1 and base 5 to activity 2.
  void SetUp() override {
    ConfiguracaoSN_T106::SetUp();
    auto& c = FBanco.Conexao();
    for (int b = 1; b <= 5; ++b)
      c.ExecSQL("INSERT INTO OKA_BASE_TCADBASESN (BDCODBASESN, BDDESC, BDCODATIVSIMPNAC) VALUES (" + std::to_string(b) +
                ", 'B', " + std::to_string(b <= 4 ? 1 : 2) + ")");
  }
  // Joins the codes in listing order without a separator, so "45" means bases 4 and 5. This reads
  // clearly only while the codes have one digit.
  std::string Codigos(TOKA_BASE_TCADBASESNMGR* m) {
    std::string w;
    for (m->First(); !m->Eof(); m->Next()) w += std::to_string(m->GetCODBASESN());
    return w;
  }
};

// Activity 1 is the one that has bases to exclude, returned as a comma list that fits the
// exclusion argument of GetConsulta.
TEST_F(BasesSN_T106, ExclusionListOfCommerce) {
  EXPECT_EQ(TOKA_BASE_TCADBASESNMGR::GetBasesExclusao(1), "1,2,3");
  EXPECT_EQ(TOKA_BASE_TCADBASESNMGR::GetBasesExclusao(2), "");
  EXPECT_EQ(TOKA_BASE_TCADBASESNMGR::GetBasesExclusao(0), "");
}

TEST_F(BasesSN_T106, ConsultationFiltersByActivityAndExclusionWithListsRebuiltFromIntegers) {
  auto* m = TOKA_BASE_TCADBASESNMGR::CreateMgr(FDono.get(), false);
  struct {
    const char* Atv;
    const char* Exc;
    const char* Esperado;
  } cCasos[] = {{"", "", "12345"}, {"1", "", "1234"}, {"", "1,2,3", "45"}, {" 1 , 2", "1, 2,3", "45"}, {"2", "5", ""}};
  for (const auto& k : cCasos) {
    m->GetConsulta(k.Atv, k.Exc);
    EXPECT_EQ(Codigos(m), k.Esperado) << k.Atv << " / " << k.Exc;
  }
  // Each list element is converted to an integer before it reaches the SQL, so text that is not a
  // number raises EConvertError and no statement runs; the five bases are still there.
  EXPECT_THROW(m->GetConsulta("1) or (1=1", ""), EConvertError);
  EXPECT_THROW(m->GetConsulta("", "1;delete from OKA_BASE_TCADBASESN"), EConvertError);
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM OKA_BASE_TCADBASESN"), 5);
}

// ---- Annex band tables -----------------------------------------------------------------------------

TEST_F(ConfiguracaoSN_T106, CommerceBandTotalsItsRates) {
  FBanco.Conexao().ExecSQL(
      "INSERT INTO OKA_BASE_TTAB_SN_COMERCIO (BDCODCONFSIMPNAC, BDNUMFAIXA, BDDE, BDATE, BDIRPJ, BDCSLL, BDCOFINS, "
      "BDPIS_PASEP, BDCPP, BDICMS) VALUES (7, 1, 0, 180000, 0.27, 0.31, 0.95, 0.23, 2.75, 1.25)");
  auto* m = TOKA_BASE_TTAB_SN_COMERCIOMGR::CreateMGR(FDono.get(), false, false);
  m->GetConsulta(Variant(7));
  ASSERT_EQ(m->RecordCount(), 1);
  // 0.27 + 0.31 + 0.95 + 0.23 + 2.75 + 1.25 = 5.76. The sum is made in floating point, hence the
  // tolerance.
  EXPECT_NEAR(m->FieldByName("BDTOTALALIQ").AsFloat(), 5.76, 1e-9);
  // Commerce has no ISS or IPI rate of its own, yet both columns are present with zero so that the
  // annexes can be read alike.
  EXPECT_EQ(m->FieldByName("BDISS").AsFloat(), 0.0);
  EXPECT_EQ(m->FieldByName("BDIPI").AsFloat(), 0.0);
}

// A null configuration must still open the dataset: the columns are there to be bound, with no
// rows. FindField is used because it returns null for an absent column, where FieldByName would
// raise an exception.
TEST_F(ConfiguracaoSN_T106, WithoutAConfigurationEveryAnnexGivesItsColumnsAndNoRow) {
  auto* c = TOKA_BASE_TTAB_SN_COMERCIOMGR::CreateMGR(FDono.get(), false, false);
  auto* i = TOKA_BASE_TTAB_SN_INDUSTRIAMGR::CreateMGR(FDono.get(), false, false);
  auto* s3 = TOKA_BASE_TTAB_SN_SERVICOIIIMGR::CreateMGR(FDono.get(), false, false);
  auto* s4 = TOKA_BASE_TTAB_SN_SERVICOIVMGR::CreateMGR(FDono.get(), false, false);
  auto* s6 = TOKA_BASE_TTAB_SN_SERVICO_VIMGR::CreateMgr(FDono.get(), false, false);
  struct {
    TOKA_BASE_TTAB_SN_COMERCIO_INDUSTRIA_SERVICO_III_IVMGR* M;
    std::vector<const char*> Colunas;
  } cCasos[] = {{c, {"BDCPP", "BDICMS", "BDISS", "BDIPI", "BDTOTALALIQ"}},
                {i, {"BDCPP", "BDICMS", "BDIPI", "BDISS", "BDTOTALALIQ"}},
                {s3, {"BDCPP", "BDICMS", "BDISS", "BDIPI", "BDTOTALALIQ"}},
                {s4, {"BDISS", "BDTOTALALIQ"}},
                {s6, {"BDISS", "BDALIQGERAL", "BDTOTALALIQ"}}};
  for (const auto& k : cCasos) {
    k.M->GetConsulta(Variant());
    EXPECT_EQ(k.M->RecordCount(), 0) << k.M->ClassName();
    for (const char* col : k.Colunas) EXPECT_NE(k.M->FindField(col), nullptr) << k.M->ClassName() << " " << col;
  }
  // Annex IV is the exception in the list, having no BDCPP column.
  EXPECT_EQ(s4->FindField("BDCPP"), nullptr);
}

// Annex V differs from the other annexes: a null configuration still lists both rows. Its rates
// are kept in a separate table, read through a second manager obtained from this one.
TEST_F(ConfiguracaoSN_T106, AnnexVKeepsItsRowsWithoutAConfigurationAndListsItsRatesByBand) {
  auto& c = FBanco.Conexao();
  c.ExecSQL("INSERT INTO OKA_BASE_TTAB_SN_SERVICO_V (BDCODCONFSIMPNAC, BDORDEMTABSER, BDDE) VALUES (7, 2, 10)");
  c.ExecSQL("INSERT INTO OKA_BASE_TTAB_SN_SERVICO_V (BDCODCONFSIMPNAC, BDORDEMTABSER, BDDE) VALUES (7, 1, 0)");
  c.ExecSQL("INSERT INTO OKA_BASE_TTAB_R_SERSN VALUES (1, 'Até 28%', '< 28%')");
  c.ExecSQL("INSERT INTO OKA_BASE_TTAB_R_SERSN VALUES (2, 'Acima', '>= 28%')");
  c.ExecSQL("INSERT INTO OKA_BASE_TTABVAL_R_SERSN VALUES (1, 7, 1, 1, 17.5)");
  c.ExecSQL("INSERT INTO OKA_BASE_TTABVAL_R_SERSN VALUES (2, 7, 2, 2, 6)");
  c.ExecSQL("INSERT INTO OKA_BASE_TTABVAL_R_SERSN VALUES (9, 7, 2, 3, 1)");  // range not registered
  auto* m = TOKA_BASE_TTAB_SN_SERVICO_VMGR::CreateMgr(FDono.get(), false);
  m->GetConsulta(Variant(7));
  ASSERT_EQ(m->RecordCount(), 2);
  m->First();
  EXPECT_EQ(m->GetORDEMTABSER(), 1);
  EXPECT_NE(m->FindField("BDCPP"), nullptr);
  m->GetConsulta(Variant());
  EXPECT_EQ(m->RecordCount(), 2);
  auto* r = m->GetOKA_BASE_TTABVAL_R_SERSNDBMGR();
  ASSERT_NE(r, nullptr);
  // Zero as the band asks for all bands. Three rates are stored, but the one with range 3 has no
  // registered range and is left out, which gives two.
  r->GetConsulta(7, 0);
  EXPECT_EQ(r->RecordCount(), 2);
  // Band 2 has two stored rates, and again only the one with a registered range is listed.
  r->GetConsulta(7, 2);
  ASSERT_EQ(r->RecordCount(), 1);
  EXPECT_EQ(r->FieldByName("BDFATORR").AsString(), ">= 28%");
}

// Every annex manager, annex V included, is shown through the common base class, and each must ask
// for its own screen and pass itself as the only object.
TEST_F(ConfiguracaoSN_T106, AnnexScreensAreOpenedWithTheManagerAndNeverLoaded) {
  struct TCaso {
    TOKA_BASE_TTAB_SN_COMERCIO_INDUSTRIA_SERVICO_III_IVMGR* M;
    const char* Tela;
  };
  TCaso cCasos[] = {
      {TOKA_BASE_TTAB_SN_COMERCIOMGR::CreateMGR(FDono.get(), true, true), "TfrCadTabelaFaixasSimplesComercio"},
      {TOKA_BASE_TTAB_SN_INDUSTRIAMGR::CreateMGR(FDono.get(), true, false), "TfrCadTabelaFaixasSimplesIndustria"},
      {TOKA_BASE_TTAB_SN_SERVICOIIIMGR::CreateMGR(FDono.get(), true, false), "TfrCadTabelaFaixasSimplesServicoIII"},
      {TOKA_BASE_TTAB_SN_SERVICOIVMGR::CreateMGR(FDono.get(), true, false), "TfrCadTabelaFaixasSimplesServicoIV"},
      {TOKA_BASE_TTAB_SN_SERVICO_VIMGR::CreateMgr(FDono.get(), true, false), "TfrCadTabelaFaixasSimplesServicoVI"},
      {TOKA_BASE_TTAB_SN_SERVICO_VMGR::CreateMgr(FDono.get(), true), "TfrCadFatorRFaixasServicoVSimplesNacional"}};
  for (const auto& k : cCasos) {
    std::vector<TObjetoTela> wObjetos;
    // The handler writes to a local of this pass, so it is removed right after Show, before
    // wObjetos goes out of scope.
    TPackagesUtil::RegistraTela(k.Tela, [&](const TPedidoTela& p) { wObjetos = p.FObjetos; });
    k.M->Show(FDono.get(), true);
    TPackagesUtil::RemoveTela(k.Tela);
    ASSERT_EQ(wObjetos.size(), 1u) << k.Tela;
    EXPECT_EQ(wObjetos[0].FComponente, k.M);
  }
}

}  // namespace
