// Service item lines: the consultation query with its registries, the import structure and the
// link of an issued entry to an invoice of the financial product.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "entries/installments/uOKA_EMP_TMOVDEDPADRAO.h"
#include "entries/items/uLancamentoItemServicoDB.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "support/BancoTeste.h"
#include "support/Valores.h"

using namespace escrita;

namespace ItemServicoConsultaTest_ {

// Seeds one municipal activity, two observations, one service classification, one operation nature
// and four items, so each join of the consultation has a row to find or to miss.
class ServicoConsultaFixture_S136 : public ::testing::Test {
protected:
  teste::TBancoTeste FBanco;
  // Declared after FBanco and therefore destroyed before it, so whatever this component owns goes
  // while the database object still exists.
  std::unique_ptr<TComponent> FDono = std::make_unique<TComponent>(nullptr);
  void SQL(const std::string& s) { FBanco.Conexao().ExecSQL(s); }

  void SetUp() override {
    SQL("INSERT INTO TATVMUNICIPAL (BDCODATVM, BDCODMUNATVM, BDDESCATVM) VALUES (9601, '01.07', 'Suporte')");
    SQL("INSERT INTO OKA_BASE_TOBSERVACAO (BDCODOBS, BDCODEMP, BDNOMEOBS) VALUES (9602, 61, 'Da empresa')");
    SQL("INSERT INTO OKA_BASE_TOBSERVACAO (BDCODOBS, BDCODEMP, BDNOMEOBS) VALUES (9603, 62, 'De outra')");
    SQL("INSERT INTO OKA_BASE_TNBS (BDCOD_NBS, BDCLASSIFICACAO) VALUES ('1.0101', 'Serviços de construção')");
    SQL("INSERT INTO OKA_BASE_TNATOPSER (BDORDEMNATOPSER, BDCODNATOPSER) VALUES (9604, 'T1')");
    // Item 2 of entry 61/5 goes in before item 1, so reading BDORDEM 1 first shows the query sorts
    // rather than following insertion. Item 2 also points to observation 9603, which belongs to
    // company 62.
    const char* cItens[] = {
        "(61, 5, 2, 5933000, 200, 9601, 9603, NULL, NULL, NULL)",
        "(61, 5, 1, 5933000, 100, 9601, 9602, NULL, '1.0101', 9604)",
        "(61, 6, 1, 1933000, 50, NULL, NULL, 'Própria', NULL, NULL)",
        "(62, 5, 1, 5933000, 70, NULL, 9603, NULL, NULL, NULL)"};
    for (const char* v : cItens)
      SQL(std::string("INSERT INTO OKA_EMP_TMOVSERITENS (BDCODEMP, BDCHAVE, BDORDEM, BDCODNAT, BDVLRCONTAB, BDCODATVM, "
                      "BDCODOBS, BDOBSERVACAO, BDCODNBS, BDORDEMNATOPSER) VALUES ") + v);
  }
};

}  // namespace ItemServicoConsultaTest_

using namespace ItemServicoConsultaTest_;

TEST_F(ServicoConsultaFixture_S136, ConsultationReadsTheItemsWithTheirRegistries) {
  auto* i = TLancamentoItemServicoMGR::CreateMgr(FDono.get(), false);
  i->GetConsultaItensServico(61, 5);
  ASSERT_EQ(i->RecordCount(), 2);
  i->First();
  EXPECT_EQ(i->FN("BDORDEM").AsInteger(), 1);
  EXPECT_EQ(i->FN("BDCODMUNATVM").AsString(), "01.07");
  EXPECT_EQ(i->FN("BDNOMEOBS").AsString(), "Da empresa");
  EXPECT_EQ(i->FN("BDDESCNBS").AsString(), "Serviços de construção");
  EXPECT_EQ(i->FN("BDCODNATOPSER").AsString(), "T1");
  // The seeded row fills BDVLRCONTAB only, with 100; the consultation gives that amount under this
  // name.
  EXPECT_EQ(i->FN("BDVLRATRANSF").AsCurrency(), teste::Moeda("100"));
  i->Next();
  // The observation of another company is not read.
  EXPECT_TRUE(i->FN("BDNOMEOBS").IsNull());

  // A typed condition: a BDCODEMP without alias is the item's, one with an alias stays as it is.
  TTextoSQL c("BDCODEMP = ");
  // Both the items and the observations have a BDCODEMP, so the bare name would be ambiguous in
  // the join. Entry 61/6 has no BDCODOBS, and BDNOMEOBS then shows the text typed in the item
  // itself.
  c << 61 << " and itemser.BDCHAVE = " << 6;
  i->GetConsultaItensServico(c);
  ASSERT_EQ(i->RecordCount(), 1);
  EXPECT_EQ(i->FN("BDNOMEOBS").AsString(), "Própria");
  TTextoSQL c2("itemser.BDCODEMP = ");
  c2 << 62 << " and itemser.BDOBSERVACAO = ";
  // Here the column's name is a quoted value, which must not get an alias as if it were a column.
  // The only item of company 62 has a null BDOBSERVACAO, so the query must run and find nothing.
  c2.Literal("BDCODEMP");
  i->GetConsultaItensServico(c2);
  EXPECT_EQ(i->RecordCount(), 0);
  TTextoSQL c3("itemser.BDCODEMP = ");
  c3 << 62;
  i->GetConsultaItensServico(c3);
  EXPECT_EQ(i->RecordCount(), 1);
  // An empty condition means no filter: the four seeded items of both companies come back.
  i->GetConsultaItensServico(TTextoSQL());
  EXPECT_EQ(i->RecordCount(), 4);
}

TEST_F(ServicoConsultaFixture_S136, ImportStructureAndInvoiceLinkOfIssuedEntries) {
  // The import structure must offer the registry fields as well as the item's own while holding no
  // rows.
  auto* i = TLancamentoItemServicoMGR::CreateMgr(FDono.get(), true, true);
  for (const char* c : {"BDNOMEOBS", "BDALTCODOBS", "BDCODMUNATVM", "BDPISLR", "BDCOFINSLR", "BDCODNATORIGINAL",
                        "BDNATRENDIRRF", "BDIBS_ALIQ_UF", "BDCODNBS"})
    EXPECT_NE(i->FindField(c), nullptr) << c;
  EXPECT_EQ(i->RecordCount(), 0);

  SQL("INSERT INTO TOL_DRUV_ESC_TFATMOVSER (BDCODEMP, BDCHAVEYK, BDCHAVEFAT) VALUES (61, 5, 1)");
  auto* wCab = TDAOFactory::Create(FDono.get(), "dmYKEmpresaConsulta", "tbCab", "OKA_EMP_TMOVSER", 0, tpIntegracao, "");
  wCab->CommandText("select first 0 * from OKA_EMP_TMOVSER");
  auto* wItens = TLancamentoItemServicoMGR::CreateMgr(FDono.get(), false);
  wCab->AddAggregateDAO(wItens);
  // Entry 5 has the link row and counts when BDTIPLAN is 0. The same entry with BDTIPLAN 1 does
  // not, nor does entry 6, which has no link.
  struct Caso {
    int Chave, TipLan;
    bool Vinculo;
  } cCasos[] = {{5, 0, true}, {5, 1, false}, {6, 0, false}};
  for (const Caso& k : cCasos) {
    // Leaves the header with a single row per case, so the items manager cannot answer for the
    // previous one.
    wCab->EmptyDataSetDao();
    wCab->Append();
    wCab->FN("BDCODEMP").SetAsInteger(61);
    wCab->FN("BDCHAVE").SetAsInteger(k.Chave);
    wCab->FN("BDTIPLAN").SetAsInteger(k.TipLan);
    wCab->Post();
    EXPECT_EQ(wItens->GetVinculoLancamentoFatura(), k.Vinculo) << k.Chave << " " << k.TipLan;
  }
}

TEST_F(ServicoConsultaFixture_S136, PayrollNotesMayChangeAsTheEntrysDeductionsSay) {
  auto* wCab = TDAOFactory::Create(FDono.get(), "dmYKEmpresaCadastro", "tbCab2", "OKA_EMP_TMOVSER", 0, tpIntegracao, "");
  wCab->CommandText("select first 0 * from OKA_EMP_TMOVSER");
  auto* wItens = TLancamentoItemServicoMGR::CreateMgr(FDono.get(), false);
  wCab->AddAggregateDAO(wItens);
  // Rebuilds the header with another BDTIPLAN. The deductions manager keeps its flags through
  // this, which the later steps rely on.
  auto Tipo = [&](int prTipLan) {
    wCab->EmptyDataSetDao();
    wCab->Append();
    wCab->FN("BDCODEMP").SetAsInteger(61);
    wCab->FN("BDCHAVE").SetAsInteger(5);
    wCab->FN("BDTIPLAN").SetAsInteger(prTipLan);
    wCab->Post();
  };
  // Without deductions nothing stops the change.
  Tipo(0);
  EXPECT_TRUE(wItens->GetPodeAlterarLancamento());
  auto* wDed = TOKA_EMP_TMOVSERDEDMGR::CreateMgr(wCab, true, true);
  wCab->AddAggregateDAO(wDed);
  wDed->SetPodeAlterarHDWF_EMP_TNOTASFISCAIS(false);
  EXPECT_FALSE(wItens->GetPodeAlterarLancamento());
  // The flag cleared above still stands, but it concerns BDTIPLAN 0; a received entry is stopped
  // by the other one.
  Tipo(1);
  EXPECT_TRUE(wItens->GetPodeAlterarLancamento());
  wDed->SetPodeAlterarHDWF_EMP_TNFCONT(false);
  EXPECT_FALSE(wItens->GetPodeAlterarLancamento());
  // Both flags are false by now, so a third kind of entry is blocked too.
  Tipo(2);
  EXPECT_FALSE(wItens->GetPodeAlterarLancamento());
}
