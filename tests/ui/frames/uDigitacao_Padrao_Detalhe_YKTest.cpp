// Detail-entry screens: the required fields of the header and items are checked before saving, a
// payment condition must always be chosen, and the key and order of the entry are never checked.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/kvt/Dialogos.h"
#include "platform/kvt/controles/FieldsContainer.h"
#include "support/BancoTeste.h"
#include "ui/controls/uComboBox_YK.h"
#include "ui/controls/uFieldsContainerYK.h"
#include "ui/controls/uMaskEdit_Search_YK_NaturezaOperacao.h"
#include "ui/frames/uDigitacao_Padrao_Detalhe_YK.h"

namespace escrita {
namespace uDigitacao_Padrao_Detalhe_YKTest {

class TfrDetalheTeste : public TfrDigitacao_Padrao_Detalhe_YK {
  KVT_CLASS(TfrDetalheTeste, TfrDigitacao_Padrao_Detalhe_YK)
  using TfrDigitacao_Padrao_Detalhe_YK::TfrDigitacao_Padrao_Detalhe_YK;
  TFieldsContainer* GetFieldsContainer() override { return Cabecalho; }
  TFieldsContainer* GetFieldsContainerItem() override { return Itens; }
  TFieldsContainer* Cabecalho = nullptr;
  TFieldsContainer* Itens = nullptr;
};

class DetalheYK : public ::testing::Test {
protected:
  teste::TBancoTeste FBanco;
  TRespondedorRoteiro FRespostas;
  TInstalaRespondedor FInstala{FRespostas};
  std::unique_ptr<TfrDetalheTeste> FTela{CreateForm<TfrDetalheTeste>(nullptr)};

  void SetUp() override {
    FTela->Cabecalho = new TFieldsContainerYK(FTela.get());
    FTela->Itens = new TFieldsContainerYK(FTela.get());
    FTela->Show();
  }
  TFieldListItems* Campo(TFieldsContainer* prContainer, const std::string& prNome, TControl* prControle,
                         bool prRequerido) {
    TFieldListItems* w = prContainer->Fields().Add();
    w->Name = prNome;
    w->FieldName = prNome;
    w->Link = prControle;
    w->Requerido = prRequerido;
    return w;
  }
  TMaskEdit_Search_YK_NaturezaOperacao* Natureza(const std::string& prNome, const std::string& prTexto) {
    auto* w = CriaControle<TMaskEdit_Search_YK_NaturezaOperacao>(FTela.get(), prNome);
    w->SetText(prTexto);
    return w;
  }
};

TEST_F(DetalheYK, APaymentConditionMustBeChosenAndTakesTheFocus) {
  auto* wOutro = CriaControle<TComboBox_YK>(FTela.get(), "cbOutro");
  wOutro->SetTipoComboBox(tbEmitente);
  Campo(FTela->Cabecalho, "BDEMITENTE", wOutro, false);  // not required: not checked
  auto* wCondicao = CriaControle<TComboBox_YK>(FTela.get(), "cbCondicao");
  wCondicao->SetTipoComboBox(tbCondicoesPgto);
  Campo(FTela->Cabecalho, "BDCONDPGTO", wCondicao, false);
  wCondicao->SetItemIndex(-1);
  EXPECT_TRUE(FTela->ValidaFieldsContainer(false));
  EXPECT_EQ(FTela->ActiveControl(), wCondicao);

  wCondicao->SetItemIndex(0);
  EXPECT_FALSE(FTela->ValidaFieldsContainer(false));
}

TEST_F(DetalheYK, AZeroNatureIsInconsistentAndTheKeyAndOrderAreNeverChecked) {
  Campo(FTela->Cabecalho, "bdchave", Natureza("edChave", "0000000"), true);
  Campo(FTela->Cabecalho, "BDORDEM", Natureza("edOrdem", ""), true);
  EXPECT_FALSE(FTela->ValidaFieldsContainer(true));

  // The items are checked only when asked for, and only after a consistent header.
  auto* wNatureza = Natureza("edCODNAT", "0000000");
  Campo(FTela->Itens, "BDCODNAT", wNatureza, true);
  EXPECT_FALSE(FTela->ValidaFieldsContainer(false));
  EXPECT_TRUE(FTela->ValidaFieldsContainer(true));
  EXPECT_TRUE(FTela->ValidaFieldsContainerItem());
  EXPECT_EQ(FTela->ActiveControl(), wNatureza);
}

TEST_F(DetalheYK, NoContainerIsConsistent) {
  FTela->Cabecalho = nullptr;
  FTela->Itens = nullptr;
  EXPECT_FALSE(FTela->ValidaFieldsContainer(true));
  EXPECT_FALSE(FTela->ValidaFieldsContainerItem());
}

}  // namespace uDigitacao_Padrao_Detalhe_YKTest
}  // namespace escrita
