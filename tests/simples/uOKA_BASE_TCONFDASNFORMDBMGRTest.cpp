// DASN formula rows: their consultation, the tree query of declaration plans, the screen opened
// only with a plan, and the consultation screen of the configurable reports.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/kvt/Dialogos.h"
#include "platform/kvt/PackagesUtil.h"
#include "platform/kvt/controles/Edit_Codigo_Search_KVT.h"
#include "platform/kvt/dao/Conexao.h"
#include "simples/uOKA_BASE_TCONFDASNFORMDBMGR.h"
#include "simples/uOKA_REL_RELATORIO_CONFDBMGR.h"
#include "support/BancoTeste.h"

using namespace escrita;

namespace {

class FormDasn_T40 : public ::testing::Test {
protected:
  teste::TBancoTeste FBanco;
  std::unique_ptr<TComponent> FDono = std::make_unique<TComponent>(nullptr);
  TRespondedorRoteiro FResp;
  std::unique_ptr<TInstalaRespondedor> FInst;
  int FTelas = 0;

  void SetUp() override {
    FInst = std::make_unique<TInstalaRespondedor>(FResp);
    auto& c = FBanco.Conexao();
    // Plan 2 goes in first, so finding plan 1 at the top of the listing shows that the query
    // sorts.
    c.ExecSQL("INSERT INTO OKA_BASE_TCONFDASNFORM (BDCODCONFDASN, BDCODQDASN, BDNUMCAMPODASN, BDNUMITEM) VALUES (2, 3, 1, '1')");
    c.ExecSQL("INSERT INTO OKA_BASE_TCONFDASNFORM (BDCODCONFDASN, BDCODQDASN, BDNUMCAMPODASN, BDNUMITEM) VALUES (1, 2, 1, '1')");
    c.ExecSQL("INSERT INTO OKA_BASE_TCONFDASNFORM (BDCODCONFDASN, BDCODQDASN, BDNUMCAMPODASN, BDNUMITEM) VALUES (1, 3, 2, '2')");
    TPackagesUtil::RegistraTela("TfrConsultaTreeviewFormulaPadraoYK", [this](const TPedidoTela&) { ++FTelas; });
    // Adds 10 for each object handed over, so the total tells both that the screen opened and how
    // many objects it got.
    TPackagesUtil::RegistraTela("TfrConsultaDasn_T40", [this](const TPedidoTela& p) { FTelas += 10 * static_cast<int>(p.FObjetos.size()); });
  }
  void TearDown() override {
    TPackagesUtil::RemoveTela("TfrConsultaTreeviewFormulaPadraoYK");
    TPackagesUtil::RemoveTela("TfrConsultaDasn_T40");
  }
};

TEST_F(FormDasn_T40, ConsultaPorPlanoEQuadro) {
  std::unique_ptr<TOKA_BASE_TCONFDASNFORMMGR> m(TOKA_BASE_TCONFDASNFORMMGR::CreateMgr(nullptr, false));
  m->getConsultaConfDASNForm();
  ASSERT_EQ(m->RecordCount(), 3);
  m->First();
  EXPECT_EQ(m->GetCODCONFDASN(), 1);
  // A new row without a flag is active.
  EXPECT_EQ(m->GetCAMPOINATIVO(), "FALSE");
  // Both filters apply together: plan 1 has two rows and box 3 has two, but only the row with item
  // "2" is in both.
  m->getConsultaConfDASNForm(1, 3);
  ASSERT_EQ(m->RecordCount(), 1);
  EXPECT_EQ(m->GetNUMITEM(), "2");
}

TEST_F(FormDasn_T40, ConsultaEmArvoreDoTipoDASNETelaSoComPlano) {
  std::unique_ptr<TOKA_BASE_TCONFDASNFORMMGR> m(TOKA_BASE_TCONFDASNFORMMGR::CreateMgr(nullptr, true));
  // The procedure takes the letter before the 4, not in the order of the method's arguments, and
  // the 'DASN' type is added by the manager.
  EXPECT_EQ(m->GetConsultaPadraoTreeViewGrouPlano(1, 4, "Q"),
            "select * from SP_TREEVIEW_CONS_FORM_PAD_YK(1,'Q',4,'DASN')");
  TEdit_Codigo_Search_KVT wPlano(FDono.get());
  m->SetEditCodPlano(&wPlano);
  // The plan edit has no value yet, so Show warns and stops before asking for the screen.
  m->Show(FDono.get());
  ASSERT_EQ(FResp.Dialogos().size(), 1u);
  EXPECT_EQ(FResp.Dialogos()[0].FMensagem, "Plano de configuração não informado!");
  EXPECT_EQ(FTelas, 0);
  wPlano.SetValor(1);
  m->Show(FDono.get());
  EXPECT_EQ(FTelas, 1);
  EXPECT_NE(dynamic_cast<TOKA_BASE_TCONFDASNFORMMGR*>(m->GetDaoCarregaTreeView()), nullptr);
}

TEST_F(FormDasn_T40, TelaDeConsultaDaApuracaoPrecisaDeNome) {
  TOKA_REL_RELATORIO_CONF* r = TOKA_REL_RELATORIO_CONF::CreateMgr(FDono.get(), true);
  // A name made only of blanks counts as missing.
  r->CarregaTelaConsultaApuracao("  ");
  ASSERT_EQ(FResp.Dialogos().size(), 1u);
  EXPECT_EQ(FResp.Dialogos()[0].FMensagem, "Falta informar o form da consulta da apuração");
  r->CarregaTelaConsultaApuracao("TfrConsultaDasn_T40");
  // Three objects at 10 each; the refused call added nothing.
  EXPECT_EQ(FTelas, 30);
}

}  // namespace
