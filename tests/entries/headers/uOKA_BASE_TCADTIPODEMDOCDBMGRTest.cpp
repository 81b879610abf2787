// Document types of other documents: the description check, the flags and the listing.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "entries/headers/uOKA_BASE_TCADTIPODEMDOCDBMGR.h"
#include "platform/kvt/dao/Conexao.h"
#include "support/BancoTeste.h"

using namespace escrita;

namespace {

class TiposDemaisDocumentos : public ::testing::Test {
protected:
  teste::TBancoTeste FBanco;
  std::unique_ptr<TComponent> FDono = std::make_unique<TComponent>(nullptr);

  void Exec(const std::string& prSQL) { FBanco.Conexao().ExecSQL(prSQL); }
  void SetUp() override {
    Exec("insert into OKA_BASE_TAB_BC_CRED (BDNAT_BC_CRED, BDDESCRICAO) values (3, 'Serviços')");
    // CST 50 of PIS is the shipped table's row of key 50.
    Exec("insert into OKA_BASE_TCADTIPODEMDOC (BDCODTIPODOC, BDDESCRICAO, BDNAT_BC_CRED, BDCODCSTPIS, BDNAOCONTABILIZA, "
         "BDDIMOB) values (1, 'Aluguel de Imóveis', 3, 50, null, 'TRUE')");
    Exec("insert into OKA_BASE_TCADTIPODEMDOC (BDCODTIPODOC, BDDESCRICAO, BDNAOCONTABILIZA) values (2, 'Energia', '')");
    Exec("insert into OKA_BASE_TCADTIPODEMDOC (BDCODTIPODOC, BDDESCRICAO, BDNAOCONTABILIZA) values (3, 'Fretes', 'TRUE')");
  }
};

}  // namespace

TEST_F(TiposDemaisDocumentos, DescriptionIsFoundIgnoringCaseExceptOnTheTypeItself) {
  struct TCaso { const char* Codigo; const char* Descricao; bool Existe; };
  const TCaso cCasos[] = {
      {"", "ALUGUEL DE IMÓVEIS", true},  {"", "aluguel de imóveis", true}, {"2", "Aluguel de Imóveis", true},
      {"1", "aluguel de imóveis", false}, {" 1 ", "ALUGUEL DE IMÓVEIS", false}, {"", "Aluguel", false},
      {"", "x' or '1'='1", false},
  };
  for (const TCaso& c : cCasos) {
    SCOPED_TRACE(std::string(c.Codigo) + " / " + c.Descricao);
    EXPECT_EQ(TOKA_BASE_TCADTIPODEMDOCMGR::GetCadTipoDocumento(FDono.get(), c.Codigo, c.Descricao), c.Existe);
  }
}

TEST_F(TiposDemaisDocumentos, EmptyOrNullNotAccountedFlagLeavesTheTypeAccounted) {
  auto* wMgr = TOKA_BASE_TCADTIPODEMDOCMGR::CreateMgr(FDono.get(), false);
  wMgr->SetDAOCADTIPODEMDOCExistentes();
  auto* wTipos = wMgr->GetDAOCADTIPODEMDOCExistentes();
  ASSERT_NE(wTipos, nullptr);
  EXPECT_EQ(wTipos->RecordCount(), 3);
  struct TCaso { int Tipo; bool NaoContabiliza; bool Dimob; };
  for (const TCaso& c : {TCaso{1, false, true}, TCaso{2, false, false}, TCaso{3, true, false}}) {
    SCOPED_TRACE(c.Tipo);
    ASSERT_TRUE(wTipos->SearchKey("BDCODTIPODOC", {Variant(c.Tipo)}));
    EXPECT_EQ(wTipos->GetNAOCONTABILIZA(), c.NaoContabiliza);
    EXPECT_EQ(wTipos->GetDIMOB(), c.Dimob);
  }
  // A second call reloads the same consultation.
  wMgr->SetDAOCADTIPODEMDOCExistentes();
  EXPECT_EQ(wMgr->GetDAOCADTIPODEMDOCExistentes(), wTipos);
}

TEST_F(TiposDemaisDocumentos, ListingShowsTheDescriptionsOfTheCodes) {
  auto* wMgr = TOKA_BASE_TCADTIPODEMDOCMGR::CreateMgr(FDono.get(), false);
  wMgr->GetConsulta();
  ASSERT_EQ(wMgr->RecordCount(), 3);
  ASSERT_TRUE(wMgr->SearchKey("BDCODTIPODOC", {Variant(1)}));
  EXPECT_EQ(wMgr->FN("BDDESCBCCRED").AsString(), "Serviços");
  EXPECT_EQ(wMgr->FN("BDDESCSTPIS").AsString(),
            "Operação com Direito a Crédito - Vinculada Exclusivamente a Receita Tributada no Mercado Interno");
  EXPECT_TRUE(wMgr->FN("BDDESCNATREC").IsNull());
}

TEST_F(TiposDemaisDocumentos, FlagsAndNullableRevenueNatureAreWritten) {
  auto* wMgr = TOKA_BASE_TCADTIPODEMDOCMGR::CreateMgr(FDono.get(), true);
  wMgr->Open();
  wMgr->Append();
  wMgr->SetCODTIPODOC(9);
  wMgr->SetDESCRICAO("Comissões");
  wMgr->SetCODNATREC(Variant());
  wMgr->SetNAOCONTABILIZA(true);
  wMgr->SetIRRFFAIXA(false);
  wMgr->Post();
  auto* wLido = TOKA_BASE_TCADTIPODEMDOCMGR::CreateMgr(FDono.get(), false);
  wLido->CommandText("select * from OKA_BASE_TCADTIPODEMDOC where BDCODTIPODOC = 9");
  ASSERT_EQ(wLido->RecordCount(), 1);
  EXPECT_TRUE(wLido->FN("BDCODNATREC").IsNull());
  EXPECT_EQ(wLido->FN("BDNAOCONTABILIZA").AsString(), "TRUE");
  EXPECT_EQ(wLido->FN("BDIRRFFAIXA").AsString(), "FALSE");
}
