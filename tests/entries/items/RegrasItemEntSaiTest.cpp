// Field rules of goods item lines, each case run on screen (edits, scripted answers) and in import
// mode (arguments only, never a dialog).

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "entries/items/uLancamentoItemEntradaDB.h"
#include "entries/items/uOKA_EMP_TMOVPROPADRAO.h"
#include "core/uClasses_YK.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/Dialogos.h"
#include "platform/kvt/controles/Edit_Numerico_Padrao_KVT.h"
#include "support/BancoTeste.h"

using namespace escrita;

namespace RegrasItemEntSaiTest_ {

Currency Vr(const char* prTexto) { return Currency::Parse(prTexto); }

class RegrasItemFixture_R120 : public ::testing::Test {
protected:
  teste::TBancoTeste FBanco;
  std::unique_ptr<TComponent> FDono = std::make_unique<TComponent>(nullptr);
  TEditsItemEntSai FEdits;

  TEdit_Numerico_Padrao_KVT* Edit() { return new TEdit_Numerico_Padrao_KVT(FDono.get()); }

  // An item manager on screen (with its edits bound) or in import mode.
  TLancamentoItemEntradaMGR* Item(bool prImportacao) {
    auto* i = TLancamentoItemEntradaMGR::CreateMgr(FDono.get(), true, prImportacao);
    if (!prImportacao) {
      FEdits.FVLRCONTAB = Edit();
      FEdits.FBASEICMS = Edit();
      FEdits.FALIQICMS = Edit();
      FEdits.FVLRICMS = Edit();
      FEdits.FISENTASICMS = Edit();
      FEdits.FOUTRASICMS = Edit();
      FEdits.FOUTROSIMP = Edit();
      FEdits.FBASEST = Edit();
      FEdits.FALIQST = Edit();
      FEdits.FVLRST = Edit();
      FEdits.FFCPRETIDO = Edit();
      FEdits.FBASEIPI = Edit();
      FEdits.FVLRIPI = Edit();
      FEdits.FISENTASIPI = Edit();
      FEdits.FOUTRASIPI = Edit();
    }
    i->setComponentesTela("TOKA_EMP_TMOVPROENTMGR", "", "", "", FEdits);
    return i;
  }

  void ProdutoST(TLancamentoItemEntradaMGR* prItem, int prOrdemPro, const char* prAliqST, int prChave = 77) {
    if (prItem->IsEmpty()) {
      // The product lines hang on the item's row.
      prItem->Append();
      prItem->SetCODEMP(1);
      prItem->SetCHAVE(prChave);
      prItem->SetORDEM(1);
      prItem->Post();
    }
    auto* p = dynamic_cast<TOKA_EMP_TMOVPROPADRAOMGR*>(prItem->GetDaoAgregado("TOKA_EMP_TMOVPROENTMGR"));
    ASSERT_NE(p, nullptr);
    p->Append();
    p->SetCODEMP(1);
    p->SetCHAVE(prChave);
    p->SetORDEM(1);
    p->SetORDEMPRO(prOrdemPro);
    p->SetALIQST(Vr(prAliqST));
    p->Post();
  }
};

}  // namespace RegrasItemEntSaiTest_

using namespace RegrasItemEntSaiTest_;

// The ICMS base against the accounting value, without product lines.
TEST_F(RegrasItemFixture_R120, IcmsBaseAgainstAccountingValueInBothModes) {
  struct {
    const char *Base, *Contab;
    bool Aceita;
  } wCasos[] = {
      {"50", "0", true},              // no accounting value: never fails
      {"100,004", "100", true},       // both round to 100.00
      {"100,01", "100", false},
      {"99,99", "100", true},
  };
  for (bool wImp : {true, false}) {
    FEdits = TEditsItemEntSai();
    auto* i = Item(wImp);
    for (const auto& c : wCasos) {
      SCOPED_TRACE(std::string(c.Base) + " / " + c.Contab + (wImp ? " import" : " screen"));
      TRespondedorRoteiro wResp;
      if (!c.Aceita && !wImp) wResp.AddResposta(mrNo);
      TInstalaRespondedor wInst(wResp);
      if (!wImp) {
        FEdits.FBASEICMS->SetVale(Vr(c.Base));
        FEdits.FVLRCONTAB->SetVale(Vr(c.Contab));
      }
      EXPECT_EQ(i->onBaseICMSExit(Vr(c.Base), Vr(c.Contab)), c.Aceita);
      EXPECT_EQ(wResp.Dialogos().size(), (!c.Aceita && !wImp) ? 1u : 0u);
      EXPECT_EQ(wResp.RespostasPendentes(), 0);
    }
  }
  // "&Corrigir" writes the accounting value into the base.
  FEdits = TEditsItemEntSai();
  auto* i = Item(false);
  TRespondedorRoteiro wResp{mrYes};
  TInstalaRespondedor wInst(wResp);
  FEdits.FBASEICMS->SetVale(Vr("150"));
  FEdits.FVLRCONTAB->SetVale(Vr("120"));
  EXPECT_FALSE(i->onBaseICMSExit(Currency(), Currency()));
  ASSERT_EQ(wResp.Dialogos().size(), 1u);
  EXPECT_EQ(wResp.Dialogos()[0].FMensagem, "Valor da base de cálculo de ICMS maior que o valor contábil.");
  EXPECT_EQ(wResp.Dialogos()[0].FCaptions, (std::vector<std::string>{"&Corrigir", "Con&firmar"}));
  EXPECT_EQ(FEdits.FBASEICMS->GetValorCurr(), Vr("120"));
}

// Product lines with two ST rates share none: any typed non-zero rate fails, on screen and in
// imports; one shared rate passes only when typed as it stands (4 decimals).
TEST_F(RegrasItemFixture_R120, StRateAgainstTheRateSharedByTheProductLines) {
  for (bool wImp : {true, false}) {
    SCOPED_TRACE(wImp ? "import" : "screen");
    FEdits = TEditsItemEntSai();
    auto* i = Item(wImp);
    ProdutoST(i, 1, "17");
    ProdutoST(i, 2, "18");
    TRespondedorRoteiro wResp{mrNo, mrYes};
    TInstalaRespondedor wInst(wResp);
    if (!wImp) FEdits.FALIQST->SetVale(Vr("18"));
    EXPECT_FALSE(i->onAliqSTExit(Vr("18")));
    if (!wImp) FEdits.FALIQST->SetVale(Vr("17"));
    EXPECT_FALSE(i->onAliqSTExit(Vr("17")));
    if (!wImp) {
      EXPECT_EQ(wResp.Dialogos().size(), 2u);
      EXPECT_EQ(wResp.Dialogos()[0].FMensagem, "Valor da alíquota ST não confere com a alíquota dos produtos.");
      EXPECT_EQ(FEdits.FALIQST->GetValorCurr(), Currency());  // "&Corrigir" wrote the shared rate 0
    } else {
      EXPECT_TRUE(wResp.Dialogos().empty());
    }
    if (!wImp) FEdits.FALIQST->SetVale(Currency());
    EXPECT_TRUE(i->onAliqSTExit(Currency()));
  }
  FEdits = TEditsItemEntSai();
  auto* i = Item(true);
  ProdutoST(i, 1, "18,0001", 78);
  EXPECT_TRUE(i->onAliqSTExit(Vr("18,0001")));
  EXPECT_FALSE(i->onAliqSTExit(Vr("18")));
}

// Where the remainder of the accounting value goes: the nature first, then the company.
TEST_F(RegrasItemFixture_R120, ExemptOrOtherIcmsReceivesTheRemainder) {
  struct {
    int Nat, Emp;
    bool NaoSomarST;
    const char *Contab, *Base, *ST, *FCP;
    bool NasIsentas;
    const char* Resto;
  } wCasos[] = {
      {2, 0, false, "100", "60", "0", "0", false, "40"},
      {2, 1, false, "100", "60", "0", "0", false, "40"},
      {1, 1, false, "100", "60", "0", "0", true, "40"},
      {0, 0, false, "100", "60", "0", "0", true, "40"},
      {0, 3, false, "100", "60", "0", "0", false, "40"},
      {0, 0, true, "111", "100", "10", "1", true, "0"},
      {0, 0, false, "111", "100", "10", "1", true, "11"},
  };
  for (const auto& c : wCasos) {
    SCOPED_TRACE(std::to_string(c.Nat) + "/" + std::to_string(c.Emp) + " " + c.Contab);
    FEdits = TEditsItemEntSai();
    auto* i = Item(false);
    TRespondedorRoteiro wResp;
    TInstalaRespondedor wInst(wResp);
    FEdits.FVLRCONTAB->SetVale(Vr(c.Contab));
    FEdits.FBASEICMS->SetVale(Vr(c.Base));
    FEdits.FVLRST->SetVale(Vr(c.ST));
    FEdits.FFCPRETIDO->SetVale(Vr(c.FCP));
    FEdits.FISENTASICMS->SetVale(Vr("-1"));
    FEdits.FOUTRASICMS->SetVale(Vr("-1"));
    FEdits.FOUTROSIMP->SetVale(Vr("0"));
    FEdits.FISENTASICMS->SetVale(Currency());
    FEdits.FOUTRASICMS->SetVale(Currency());
    EXPECT_TRUE(i->onIsentasICMSEnter(false, c.Nat, c.Emp, Currency(), c.NaoSomarST));
    EXPECT_EQ((c.NasIsentas ? FEdits.FISENTASICMS : FEdits.FOUTRASICMS)->GetValorCurr(), Vr(c.Resto));
    EXPECT_EQ((c.NasIsentas ? FEdits.FOUTRASICMS : FEdits.FISENTASICMS)->GetValorCurr(), Currency());
    EXPECT_TRUE(wResp.Dialogos().empty());
  }
}

// IPI amounts above the accounting value: "&Corrigir" keeps the value to what is left.
TEST_F(RegrasItemFixture_R120, IpiValueAboveTheAccountingValue) {
  EXPECT_FALSE(Item(true)->onVlrIPIExit(Vr("10"), Vr("100"), Currency(), Currency(), Vr("100")));
  EXPECT_TRUE(Item(true)->onVlrIPIExit(Vr("10"), Vr("90"), Currency(), Currency(), Vr("100")));

  FEdits = TEditsItemEntSai();
  auto* i = Item(false);
  TRespondedorRoteiro wResp{mrYes};
  TInstalaRespondedor wInst(wResp);
  FEdits.FVLRCONTAB->SetVale(Vr("100"));
  FEdits.FBASEIPI->SetVale(Vr("100"));
  FEdits.FVLRIPI->SetVale(Vr("10"));
  EXPECT_FALSE(i->onVlrIPIExit(Currency(), Currency(), Currency(), Currency(), Currency()));
  ASSERT_EQ(wResp.Dialogos().size(), 1u);
  EXPECT_EQ(wResp.Dialogos()[0].FMensagem, "Valores de IPI não podem ser maior que o valor contábil da nota.");
  EXPECT_EQ(FEdits.FVLRIPI->GetValorCurr(), Vr("0"));
}

// The ICMS value computed on entering, with the nature's reduction of the value, and checked on
// leaving: on screen the typed value may be confirmed, an import answers false.
TEST_F(RegrasItemFixture_R120, IcmsValueComputedReducedAndChecked) {
  auto* i = Item(false);
  TRespondedorRoteiro wResp{mrNo};
  TInstalaRespondedor wInst(wResp);
  i->SetReducaoVlrICMSNatureza(true, Vr("20"));
  FEdits.FBASEICMS->SetVale(Vr("100"));
  FEdits.FALIQICMS->SetVale(Vr("18"));
  EXPECT_FALSE(i->onVlrICMSEnter(false, Currency(), Currency()));
  EXPECT_EQ(FEdits.FVLRICMS->GetValorCurr(), Vr("14,4"));

  // 14.40 is not 18 % of 100: confirmed on screen, refused in an import.
  EXPECT_TRUE(i->onVlrICMSExit(Currency(), Currency(), Currency()));
  EXPECT_EQ(wResp.Dialogos().size(), 1u);
  EXPECT_EQ(FEdits.FVLRICMS->GetValorCurr(), Vr("14,4"));
  EXPECT_FALSE(Item(true)->onVlrICMSExit(Vr("100"), Vr("18"), Vr("14,4")));
  EXPECT_TRUE(Item(true)->onVlrICMSExit(Vr("100"), Vr("18"), Vr("18,004")));
}

// The other ICMS and other IPI rules against the accounting value.
TEST_F(RegrasItemFixture_R120, OtherIcmsAndOtherIpiCloseTheAccountingValue) {
  EXPECT_TRUE(Item(true)->onOutrasICMSExit(false, Vr("20"), Vr("70"), Vr("10"), Vr("100")));
  EXPECT_FALSE(Item(true)->onOutrasICMSExit(false, Vr("25"), Vr("70"), Vr("10"), Vr("100")));
  EXPECT_TRUE(Item(true)->onOutrasICMSExit(true, Vr("25"), Vr("70"), Vr("10"), Vr("100")));  // ST in use
  EXPECT_TRUE(Item(true)->onOutrasIPIExit(Vr("80"), Vr("0"), Vr("12"), Vr("8"), Vr("100")));
  EXPECT_FALSE(Item(true)->onOutrasIPIExit(Vr("80"), Vr("0"), Vr("13"), Vr("8"), Vr("100")));

  auto* i = Item(false);
  TRespondedorRoteiro wResp{mrYes};
  TInstalaRespondedor wInst(wResp);
  FEdits.FVLRCONTAB->SetVale(Vr("100"));
  FEdits.FBASEIPI->SetVale(Vr("80"));
  FEdits.FVLRIPI->SetVale(Vr("8"));
  FEdits.FOUTRASIPI->SetVale(Vr("30"));
  EXPECT_FALSE(i->onOutrasIPIExit(Currency(), Currency(), Currency(), Currency(), Currency()));
  EXPECT_EQ(FEdits.FOUTRASIPI->GetValorCurr(), Vr("12"));
}

// The default ICMS rate: the nature's, else the state tables' (internal or interstate).
TEST_F(RegrasItemFixture_R120, DefaultIcmsRateFromNatureOrStateTables) {
  FBanco.Conexao().ExecSQL("update TUF set BDALIQINT = 18 where BDSIGLAUF = 'SP'");
  FBanco.Conexao().ExecSQL("update TUF set BDALIQINT = null where BDSIGLAUF = 'AC'");
  FBanco.Conexao().ExecSQL("insert into TUF_ALIQEXT (BDCODUF, BDCODUFDEST, BDALIQ_ORIGEM) select u.BDCODUF, d.BDCODUF, 12 "
                           "from TUF u, TUF d where u.BDSIGLAUF = 'SP' and d.BDSIGLAUF = 'MG'");
  auto* i = Item(false);
  EXPECT_EQ(i->GetAliquotaEstado("SP", "SP"), Currency(18));
  EXPECT_EQ(i->GetAliquotaEstado("sp", "mg"), Currency(12));
  EXPECT_EQ(i->GetAliquotaEstado("MG", "SP"), Currency());
  EXPECT_EQ(i->GetAliquotaEstado("S'", "S'"), Currency());  // not a state: no statement at all

  TRespondedorRoteiro wResp;
  TInstalaRespondedor wInst(wResp);
  i->SetAliqICMSNatureza(Currency(7), "5102");
  EXPECT_DOUBLE_EQ(i->fRetornaAlqICMS("SP", "SP", false), 7.0);
  i->SetAliqICMSNatureza(Currency(), "5102");
  EXPECT_DOUBLE_EQ(i->fRetornaAlqICMS("MG", "SP", false), 12.0);  // participant MG, company SP
  EXPECT_DOUBLE_EQ(i->fRetornaAlqICMS("EX", "SP", false), 0.0);
  EXPECT_DOUBLE_EQ(i->fRetornaAlqICMS("AC", "AC", true), 0.0);
  EXPECT_TRUE(wResp.Dialogos().empty());
  EXPECT_DOUBLE_EQ(i->fRetornaAlqICMS("AC", "AC", false), 0.0);
  ASSERT_EQ(wResp.Dialogos().size(), 1u);
  EXPECT_EQ(wResp.Dialogos()[0].FMensagem, "Não existe alíquota de ICMS cadastrada na natureza 5102.");

  // Entering the rate of a new line without products, rates or C190 rows.
  i->onAliqICMSEnter(false, "SP", "SP");
  EXPECT_EQ(FEdits.FALIQICMS->GetValorCurr(), Currency(18));
  FEdits.FALIQICMS->SetVale(Currency(4));
  i->onAliqICMSEnter(true, "SP", "SP");
  EXPECT_EQ(FEdits.FALIQICMS->GetValorCurr(), Currency(4));
}

// The ICMS base of a new line defaults to the accounting value less its reduction.
TEST_F(RegrasItemFixture_R120, IcmsBaseDefaultsToTheReducedAccountingValue) {
  auto* i = Item(false);
  FEdits.FVLRCONTAB->SetVale(Currency(200));
  FEdits.FREDBCICMS = Edit();
  i->setComponentesTela("TOKA_EMP_TMOVPROENTMGR", "", "", "", FEdits);
  FEdits.FREDBCICMS->SetVale(Currency(10));
  i->onBaseICMSEnter(false, "MG", 0, false, true, false);
  EXPECT_EQ(FEdits.FBASEICMS->GetValorCurr(), Currency(180));
  FEdits.FBASEICMS->SetVale(Currency(5));
  i->onBaseICMSEnter(false, "SP", 0, true, true, false);  // SP with ST by the nature: untouched
  EXPECT_EQ(FEdits.FBASEICMS->GetValorCurr(), Currency(5));
  i->onBaseICMSEnter(false, "MG", 0, false, false, false);  // the company does not default it
  EXPECT_EQ(FEdits.FBASEICMS->GetValorCurr(), Currency());
}

// IBS and CBS amounts from the product lines: sums, and the rate the lines share (0 when two differ).
TEST_F(RegrasItemFixture_R120, IbsAndCbsFromTheProductLines) {
  auto* i = Item(false);
  TEditsLancamentoEntSai wIBS;
  TEdit_Numerico_Padrao_KVT *wBase = Edit(), *wMun = Edit(), *wUF = Edit(), *wValor = Edit(), *wCBSAliq = Edit(),
                            *wCBSValor = Edit();
  wIBS.FIBS_BASE = wBase;
  wIBS.FIBS_ALIQ_Mun = wMun;
  wIBS.FIBS_ALIQ_UF = wUF;
  wIBS.FIBS_VALOR = wValor;
  wIBS.FCBS_ALIQ = wCBSAliq;
  wIBS.FCBS_VALOR = wCBSValor;
  i->setComponentesTela("TOKA_EMP_TMOVPROENTMGR", "", "", "", FEdits, &wIBS);
  wBase->SetVale(Currency(9));
  EXPECT_TRUE(i->onSetValoresIBS(0));  // no product lines: nothing changes
  EXPECT_EQ(wBase->GetValorCurr(), Currency(9));

  auto* p = dynamic_cast<TOKA_EMP_TMOVPROPADRAOMGR*>(i->GetDaoAgregado("TOKA_EMP_TMOVPROENTMGR"));
  const char* wLinhas[][6] = {{"100", "1", "0,1", "0,1", "0,9", "0,9"}, {"50", "1", "0,2", "0,1", "0,45", "0,45"}};
  int wOrdem = 0;
  for (const auto& l : wLinhas) {
    p->Append();
    p->SetCODEMP(1);
    p->SetCHAVE(79);
    p->SetORDEM(1);
    p->SetORDEMPRO(++wOrdem);
    p->FN("BDIBS_CBS_BASE").SetAsCurrency(Vr(l[0]));
    p->FN("BDIBS_MUN_ALIQ_MUNICIP").SetAsCurrency(Vr(l[1]));
    p->FN("BDIBS_UF_ALIQ_UF").SetAsCurrency(Vr(l[2]));
    p->FN("BDIBS_MUN_VALOR_MUNICIP").SetAsCurrency(Vr(l[3]));
    p->FN("BDIBS_UF_VALOR_UF").SetAsCurrency(Vr(l[4]));
    p->FN("BDIBS_CBS_ALIQ_CBS").SetAsCurrency(Vr("0,9"));
    p->FN("BDIBS_CBS_VALOR_CBS").SetAsCurrency(Vr(l[5]));
    p->Post();
  }
  EXPECT_TRUE(i->onSetValoresIBS(0));
  EXPECT_EQ(wBase->GetValorCurr(), Currency(150));
  EXPECT_EQ(wMun->GetValorCurr(), Currency(1));
  EXPECT_EQ(wUF->GetValorCurr(), Currency());
  EXPECT_EQ(wValor->GetValorCurr(), Vr("1,55"));
  EXPECT_TRUE(i->onSetValoresCBS(0));
  EXPECT_EQ(wCBSAliq->GetValorCurr(), Vr("0,9"));
  EXPECT_EQ(wCBSValor->GetValorCurr(), Vr("1,35"));
}

// With product lines the item's ICMS base and value must equal the products' totals; "&Corrigir"
// writes the total, an import only answers.
TEST_F(RegrasItemFixture_R120, IcmsAgainstTheProductTotals) {
  for (bool wImp : {true, false}) {
    SCOPED_TRACE(wImp ? "import" : "screen");
    FEdits = TEditsItemEntSai();
    auto* i = Item(wImp);
    ProdutoST(i, 1, "0", wImp ? 80 : 81);
    auto* p = dynamic_cast<TOKA_EMP_TMOVPROPADRAOMGR*>(i->GetDaoAgregado("TOKA_EMP_TMOVPROENTMGR"));
    p->Edit();
    p->SetBCICMS(Vr("100"));
    p->SetALIQICMS(Vr("12"));
    p->SetVLRICMS(Vr("12"));
    p->Post();
    TRespondedorRoteiro wResp{mrYes, mrYes};
    TInstalaRespondedor wInst(wResp);
    if (!wImp) {
      FEdits.FVLRCONTAB->SetVale(Vr("200"));
      FEdits.FBASEICMS->SetVale(Vr("100,004"));
    }
    EXPECT_TRUE(i->onBaseICMSExit(Vr("100,004"), Vr("200")));
    if (!wImp) FEdits.FBASEICMS->SetVale(Vr("90"));
    EXPECT_FALSE(i->onBaseICMSExit(Vr("90"), Vr("200")));
    if (!wImp) {
      FEdits.FALIQICMS->SetVale(Vr("12"));
      FEdits.FVLRICMS->SetVale(Vr("11"));
    }
    // 11 is neither 12 % of the base nor the products' value.
    EXPECT_FALSE(i->onVlrICMSExit(Vr("100"), Vr("12"), Vr("11")));
    if (wImp) {
      EXPECT_TRUE(wResp.Dialogos().empty());
    } else {
      EXPECT_EQ(FEdits.FBASEICMS->GetValorCurr(), Vr("100"));
      EXPECT_EQ(FEdits.FVLRICMS->GetValorCurr(), Vr("12"));
      ASSERT_GE(wResp.Dialogos().size(), 2u);
      EXPECT_EQ(wResp.Dialogos()[0].FMensagem, "Valor da base de ICMS não confere com a base dos produtos.");
    }
  }
}

// Editing a line whose nature chooses the field: a field that no longer closes the accounting value
// is questioned first; "Con&firmar" leaves it, "&Corrigir" writes the remainder.
TEST_F(RegrasItemFixture_R120, EditedLineQuestionsTheFieldTheNatureChose) {
  auto* i = Item(false);
  FEdits.FVLRCONTAB->SetVale(Vr("100"));
  FEdits.FBASEICMS->SetVale(Vr("60"));
  FEdits.FOUTRASICMS->SetVale(Vr("30"));
  FEdits.FOUTROSIMP->SetEnabled(false);
  TRespondedorRoteiro wResp{mrNo, mrYes};
  TInstalaRespondedor wInst(wResp);
  EXPECT_TRUE(i->onIsentasICMSEnter(true, 2, 0, Currency(), true));
  EXPECT_EQ(FEdits.FOUTRASICMS->GetValorCurr(), Vr("30"));
  ASSERT_EQ(wResp.Dialogos().size(), 1u);
  EXPECT_EQ(wResp.Dialogos()[0].FMensagem,
            "(Base ICMS + isentas + outras + valor de ST) não confere com o Valor Contábil.");
  EXPECT_TRUE(i->onIsentasICMSEnter(true, 2, 0, Currency(), false));
  EXPECT_EQ(FEdits.FOUTRASICMS->GetValorCurr(), Vr("40"));
  // The exempt rule: base + exempt above the accounting value.
  FEdits.FISENTASICMS->SetVale(Vr("50"));
  TRespondedorRoteiro wResp2{mrYes};
  TInstalaRespondedor wInst2(wResp2);
  EXPECT_FALSE(i->onIsentasICMSExit(Currency(), Currency(), Currency()));
  EXPECT_EQ(FEdits.FISENTASICMS->GetValorCurr(), Vr("40"));
  EXPECT_TRUE(Item(true)->onIsentasICMSExit(Vr("60"), Vr("40,004"), Vr("100")));
}
