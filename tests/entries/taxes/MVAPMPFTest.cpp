// ICMS-ST rows computed on the entry screen: the MVA and PMPF calculations over the screen's edits and
// the automatic C195/C197 records of the Santa Catarina MVA rows.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "entries/sped/uOKA_EMP_TC195.h"
#include "entries/taxes/uOKA_EMP_TMOVPADRAOMVA.h"
#include "platform/kvt/Dialogos.h"
#include "platform/kvt/controles/Edit_Numerico_Padrao_KVT.h"
#include "platform/rtl/DateTime.h"
#include "platform/kvt/dao/Conexao.h"
#include "support/BancoTeste.h"

using namespace escrita;

namespace MVAPMPFTest_ {

class MVAFixture_M109 : public ::testing::Test {
protected:
  teste::TBancoTeste FBanco;
  std::unique_ptr<TComponent> FDono = std::make_unique<TComponent>(nullptr);

  TEdit_Numerico_Padrao_KVT* Edit(double prValor = 0) {
    auto* e = new TEdit_Numerico_Padrao_KVT(FDono.get());
    e->SetVale(Currency(prValor));
    return e;
  }
};

}  // namespace MVAPMPFTest_

using namespace MVAPMPFTest_;

TEST_F(MVAFixture_M109, MarginCalculationsOverTheEdits) {
  auto* m = TOKA_EMP_TMOVENTMVAMGR::CreateMgr(FDono.get(), true, true, false);
  auto *wTotMer = Edit(1000), *wTotFrete = Edit(50), *wMerc = Edit(100), *wDesp = Edit(0), *wIPI = Edit(10),
       *wRat = Edit(), *wMarg = Edit(40), *wRed = Edit(0), *wBC = Edit(), *wAliq = Edit(17), *wImpDest = Edit(),
       *wPercDest = Edit(12), *wRet = Edit(), *wGuia = Edit(4), *wRec = Edit(99), *wFEM = Edit(2), *wVlrFEM = Edit();
  m->SetEditTotMer(wTotMer);
  m->SetEditTotFrete(wTotFrete);
  m->SetEditVlrMerc(wMerc);
  m->SetEditOutDesp(wDesp);
  m->SetEditVlrIPI(wIPI);
  m->SetEditVlrFreteRat(wRat);
  m->SetEditPercMargLucro(wMarg);
  m->SetEditPercRedBC(wRed);
  m->SetEditBCRetencao(wBC);
  m->SetEditAliqInterna(wAliq);
  m->SetEditVlrImpDest(wImpDest);
  m->SetEditPercImpDest(wPercDest);
  m->SetEditVlrImpRet(wRet);
  m->SetEditGuiaRecolhida(wGuia);
  m->SetEditVlrImpRec(wRec);
  m->SetEditPercFEM(wFEM);
  m->SetEditVlrFEM(wVlrFEM);

  m->OnCalcVlrFretRat();
  EXPECT_EQ(wRat->GetValorCurr(), Currency::Parse("5.50"));
  wMerc->SetVale(Currency(110));
  wIPI->SetVale(Currency(0));
  m->OnCalcBCRetencao();
  EXPECT_EQ(wBC->GetValorCurr(), Currency::Parse("161.70"));
  m->OnCalcVlrImpDest();
  EXPECT_EQ(wImpDest->GetValorCurr(), Currency::Parse("13.20"));
  m->OnCalcVlrImpRet();
  EXPECT_EQ(wRet->GetValorCurr(), Currency::Parse("14.29"));
  m->OnCalcVlrImpRec();
  EXPECT_EQ(wRec->GetValorCurr(), Currency::Parse("10.29"));
  m->OnCalcVlrFEM();
  EXPECT_EQ(wVlrFEM->GetValorCurr(), Currency::Parse("3.23"));
  // A retained ICMS of 0 leaves the tax to pay as it was.
  wRet->SetVale(Currency(0));
  m->OnCalcVlrImpRec();
  EXPECT_EQ(wRec->GetValorCurr(), Currency::Parse("10.29"));
  // No total goods: no apportioned freight.
  wTotMer->SetVale(Currency(0));
  m->OnCalcVlrFretRat();
  EXPECT_EQ(wRat->GetValorCurr(), Currency(0));

  // Goods above the total are refused, unless they round to it.
  TRespondedorRoteiro wResp;
  TInstalaRespondedor wInst(wResp);
  wTotMer->SetVale(Currency(1000));
  wMerc->SetText("1000,004");
  EXPECT_TRUE(m->OnVlrMercExit());
  wMerc->SetVale(Currency::Parse("1000.01"));
  EXPECT_FALSE(m->OnVlrMercExit());
  ASSERT_EQ(wResp.Dialogos().size(), 1u);
  EXPECT_EQ(wResp.Dialogos().back().FMensagem, "Valor da mercadoria maior que o total da mercadoria para rateio!");
}

TEST_F(MVAFixture_M109, PMPFCalculationsAndTheItemTotals) {
  auto* p = TOKA_EMP_TMOVENTPMPFMGR::CreateMgr(FDono.get(), true, true, false);
  auto *wQtd = Edit(1000), *wUnid = Edit(0), *wRed = Edit(0), *wBC = Edit(), *wAliq = Edit(25), *wDest = Edit(600),
       *wRet = Edit(), *wBaseST = Edit(), *wNTrib = Edit();
  wUnid->SetText("5,1234");
  p->SetEditQtdProd(wQtd);
  p->SetEditPMPFUnid(wUnid);
  p->SetEditRedBC(wRed);
  p->SetEditBCRetencao(wBC);
  p->SetEditAliqInterna(wAliq);
  p->SetEditVlrImpDest(wDest);
  p->SetEditVlrImpRet(wRet);
  p->OnCalcBCRetencao();
  EXPECT_EQ(wBC->GetValorCurr(), Currency::Parse("5123.40"));
  p->OnCalcVlrImpRet();
  EXPECT_EQ(wRet->GetValorCurr(), Currency::Parse("680.85"));

  for (int i = 1; i <= 2; ++i) {
    p->Append();
    p->SetCODEMP(1);
    p->SetCHAVE(2);
    p->SetORDEM(1);
    p->SetBCRETENCAO(Currency(100 * i));
    p->SetVLRIMPRET(Currency(10 * i));
    p->SetVLRTOTALPROD(Currency(i));
    p->Post();
  }
  p->SetEditBASEST(wBaseST);
  p->SetEditVALNTRIBST(wNTrib);
  wNTrib->SetEnabled(false);
  p->SetValoresTela();
  EXPECT_EQ(wBaseST->GetValorCurr(), Currency(0));
  wNTrib->SetEnabled(true);
  p->SetValoresTela();
  EXPECT_EQ(wBaseST->GetValorCurr(), Currency(300));
  EXPECT_EQ(wNTrib->GetValorCurr(), Currency(30));
  EXPECT_EQ(p->GetSomaValorProduto(), Currency(3));
}

TEST_F(MVAFixture_M109, SantaCatarinaRecordsFromTheRowsWithAProduct) {
  FBanco.Conexao().ExecSQL("INSERT INTO OKA_BASE_TTABCODAJU (BDCODAJU, BDCODAJUPAD) VALUES (9801, 'SC10000001')");
  auto* s = TOKA_EMP_TMOVMVASCMGR::CreateMgr(FDono.get(), true, true);
  auto* c = TOKA_EMP_TC195ENTMGR::CreateMGR(FDono.get(), true, false);
  auto* a = c->GetDAOOutrasObrigacoesTributaveis();
  for (int wProd : {0, 31, 32}) {
    s->Append();
    s->SetCODEMP(9);
    s->SetCHAVE(3);
    s->SetORDEM(1);
    s->SetCODPROD(wProd);
    s->SetICMS(Currency(100));
    s->SetALIQINT(Currency(17));
    s->SetICMSNR(Currency(wProd));
    s->Post();
  }
  s->SetDAOC195C197(c);
  s->SetCodigoAjuste("SC10000001");
  s->SetDataEntrada(EncodeDate(2022, 12, 31));
  s->GerarAutomaticoC195C197();
  EXPECT_EQ(c->RecordCount(), 0);
  s->SetDataEntrada(EncodeDate(2023, 1, 1));
  s->GerarAutomaticoC195C197();
  s->GerarAutomaticoC195C197();
  ASSERT_EQ(c->RecordCount(), 1);
  EXPECT_EQ(c->GetCODTIPO(), 161);
  EXPECT_EQ(c->GetCODOBS(), c->GetChaveObsMVA("9"));
  int n = 0;
  for (a->First(); !a->Eof(); a->Next()) {
    ++n;
    EXPECT_NE(a->GetCODPROD().AsInteger(), 0);
    EXPECT_DOUBLE_EQ(a->GetALIQICMS(), 17);
    EXPECT_DOUBLE_EQ(a->GetBICMS(), 100);
    EXPECT_EQ(a->GetCODAJU(), 9801);
  }
  EXPECT_EQ(n, 2);
}

TEST_F(MVAFixture_M109, SantaCatarinaRowOrdersComeInBlocksFromTheServer) {
  FBanco.Conexao().ExecSQL("INSERT INTO OKA_EMP_TMOVMVASC (BDCODEMP, BDCHAVE, BDORDEM, BDORDEMMVA) VALUES (77, 1, 1, 40)");
  auto* s = TOKA_EMP_TMOVMVASCMGR::CreateMgr(FDono.get(), true, false);
  const int a = s->GetChaveServidor(77, 0, 1);
  EXPECT_GT(a, 40);  // above the company's stored orders
  EXPECT_EQ(s->GetChaveServidor(77, a, 3), a + 3);  // highest of the next three
}
