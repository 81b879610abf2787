// Combo boxes with fixed lists: list types and widths, the exit check of a typed item, selection by
// text, and the document model combo.

#include <gtest/gtest.h>

#include <string>

#include "core/uUtil_YK.h"
#include "platform/kvt/Dialogos.h"
#include "platform/rtl/StringList.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/StdCtrls.h"
#include "ui/controls/uComboBox_YK.h"

namespace escrita {
namespace uComboBox_YKTest {

TEST(ComboBoxYK, ListTypesExcludeTheFrameworkListTypeAndSizeTheBox) {
  TComboBox_YK wCombo(nullptr);
  wCombo.SetTipoComboBox(tbEmitente);
  EXPECT_EQ(wCombo.Width(), 12 * TComboBox_Padrao_KVT::fTamLetraPadrao + 6);
  EXPECT_EQ(wCombo.Items()->Strings(0), TPreencheCombosYK::GetDescTipoEmitente(0));
  wCombo.SetTipoComboBoxKVT(tbSimNao_KVT);
  EXPECT_EQ(wCombo.TipoComboBox(), tb_Nenhum_Combo_YK);
  EXPECT_EQ(wCombo.TipoComboBoxKVT(), tbSimNao_KVT);
  // And back: a list type of the module puts the framework's list type back to none.
  wCombo.SetTipoComboBox(tbCIFFOB);
  EXPECT_EQ(wCombo.TipoComboBoxKVT(), tb_Nenhum_Combo_KVT);
  EXPECT_EQ(wCombo.Width(), 10 * TComboBox_Padrao_KVT::fTamLetraPadrao + 6);

  // Widths of their own, and the types that keep the screen's width.
  struct TCaso {
    TTypeComboBox_YK Tipo;
    int Largura;  // -1: unchanged
  };
  const TCaso wCasos[] = {{tbModeloD500, 5 * 7 + 5},   {tbPagamentoD500, 17 * 7 + 1}, {tbSpedMotivoInventario, 83 * 7 + 6},
                          {tbTipoConsumidorFinal, 75}, {tbTipoAcaoLancTroca, -1},      {tbEscolaridade, -1},
                          {tbOrigemProcesso, 76},      {tbTipoDeclaracao, 146}};
  for (const auto& c : wCasos) {
    TComboBox_YK w(nullptr);
    w.SetWidth(123);
    w.SetTipoComboBox(c.Tipo);
    EXPECT_EQ(w.Width(), c.Largura < 0 ? 123 : c.Largura) << c.Tipo;
  }

  // None empties the list and the text and keeps the width.
  wCombo.SetText("2 - FOB");
  wCombo.SetWidth(99);
  wCombo.SetTipoComboBox(tb_Nenhum_Combo_YK);
  EXPECT_EQ(wCombo.Items()->Count(), 0);
  EXPECT_EQ(wCombo.Text(), "");
  EXPECT_EQ(wCombo.Width(), 99);
}

TEST(ComboBoxYK, SelectingByTextIgnoresCase) {
  TComboBox_YK wCombo(nullptr);
  wCombo.SetTipoComboBox(tbTipoLanc);
  wCombo.SetItemIndex("recebidos");
  EXPECT_EQ(wCombo.ItemIndex(), 1);
  wCombo.SetItemIndex("Devolvidos");
  EXPECT_EQ(wCombo.ItemIndex(), -1);
  wCombo.SetTipoComboBox(tbTipoSubTributaria);
  wCombo.SetItemIndex("PETRÓLEO");
  EXPECT_EQ(wCombo.ItemIndex(), 0);
}

// A combo on a screen with a second control to move to.
class SaidaDoCombo : public ::testing::Test {
protected:
  TRespondedorRoteiro FRespostas;
  TInstalaRespondedor FInstala{FRespostas};
  TForm FForm{nullptr};
  TEdit* FOutro = nullptr;

  void SetUp() override {
    FForm.Show();
    FOutro = new TEdit(&FForm);
    FOutro->SetParent(&FForm);
  }
  template <class T>
  T* Combo() {
    auto* w = new T(&FForm);
    w->SetParent(&FForm);
    w->SetAceitaDigitarItem(true);
    return w;
  }
  // The user types prTexto into the box (after prTecla) and leaves it; answers whether the focus left.
  bool DigitaESai(TComboBox_Padrao_YK* prCombo, const std::string& prTexto, uint16_t prTecla = 'A') {
    prCombo->SetFocus();
    prCombo->TypeText(prTexto);
    prCombo->DoKeyDown(prTecla, TShiftState());
    FOutro->SetFocus();
    return FOutro->Focused();
  }
  int Recusas() const {
    int n = 0;
    for (const auto& d : FRespostas.Dialogos())
      if (d.FMensagem == "Este item não está na lista, por favor verifique.") ++n;
    return n;
  }
};

TEST_F(SaidaDoCombo, ATypedTextMustBeAnItemInAnyCase) {
  auto* wCombo = Combo<TComboBox_YK>();
  wCombo->SetTipoComboBox(tbCIFFOB);
  EXPECT_FALSE(DigitaESai(wCombo, "cif"));
  EXPECT_EQ(Recusas(), 1);
  EXPECT_TRUE(wCombo->Focused());
  EXPECT_TRUE(DigitaESai(wCombo, "1 - cif"));
  EXPECT_EQ(Recusas(), 1);
  // Accented letters in another case are the same item.
  wCombo->SetTipoComboBox(tbTipoSubTributaria);
  EXPECT_TRUE(DigitaESai(wCombo, "PETRÓLEO"));
  wCombo->SetTipoComboBox(tbCIFFOB);
  EXPECT_EQ(Recusas(), 1);
  // Escape skips the check.
  EXPECT_TRUE(DigitaESai(wCombo, "cif", VK_ESCAPE));
  EXPECT_EQ(Recusas(), 1);
  // A box the user cannot type into is never checked.
  wCombo->SetAceitaDigitarItem(false);
  EXPECT_EQ(wCombo->Style(), csDropDownList);
  wCombo->SetFocus();
  FOutro->SetFocus();
  EXPECT_TRUE(FOutro->Focused());
  EXPECT_EQ(Recusas(), 1);
}

TEST_F(SaidaDoCombo, AcceptingEmptyChoicesExcusesOnlyAnEmptyTextInTheListCombo) {
  auto* wCombo = Combo<TComboBox_YK>();
  wCombo->SetTipoComboBox(tbTipoLanc);
  EXPECT_FALSE(DigitaESai(wCombo, ""));
  wCombo->SetAceitaVazio(true);
  EXPECT_TRUE(DigitaESai(wCombo, ""));
  EXPECT_FALSE(DigitaESai(wCombo, "Outros"));
  EXPECT_EQ(Recusas(), 2);
  // The refused box keeps the focus: leaving it for another box checks it again.
  auto* wPadrao = Combo<TComboBox_Padrao_YK>();
  wPadrao->Items()->Add("A");
  wPadrao->SetFocus();
  EXPECT_TRUE(wCombo->Focused());
  EXPECT_EQ(Recusas(), 3);
  wCombo->SetText("");

  // The plain combo takes any text when empty choices are accepted.
  EXPECT_FALSE(DigitaESai(wPadrao, "B"));
  wPadrao->SetAceitaVazio(true);
  EXPECT_TRUE(DigitaESai(wPadrao, "B"));
  EXPECT_EQ(Recusas(), 4);
}

TEST(ComboBoxYKModelo, ModelListsByDirection) {
  TComboBox_YK_Modelo wCombo(nullptr);
  EXPECT_EQ(wCombo.Width(), 5 * TComboBox_Padrao_KVT::fTamLetraPadrao + 6);
  EXPECT_EQ(wCombo.MaxLength(), 2);
  wCombo.SetAceitaVazio(true);
  wCombo.SetTipoLancamento(tmEntrada);
  wCombo.SetModelos();
  ASSERT_EQ(wCombo.Items()->Count(), 14);
  EXPECT_EQ(wCombo.Items()->Strings(0), "");
  EXPECT_EQ(wCombo.Items()->IndexOf("2"), -1);
  EXPECT_EQ(wCombo.Items()->IndexOf("13"), -1);
  wCombo.SetItemIndex(0);
  EXPECT_EQ(wCombo.GetModelo(), 0);
  EXPECT_EQ(wCombo.GetText(), "0");
  wCombo.SetItemIndex("55");
  EXPECT_EQ(wCombo.GetModelo(), 55);
  EXPECT_EQ(wCombo.GetText(), "55");

  // Services leave the list as it was; exits list 16 models.
  wCombo.SetTipoLancamento(tmServico);
  wCombo.SetModelos();
  EXPECT_EQ(wCombo.Items()->Count(), 14);
  wCombo.SetAceitaVazio(false);
  wCombo.SetTipoLancamento(tmSaida);
  wCombo.SetModelos();
  EXPECT_EQ(wCombo.Items()->Count(), 16);
  EXPECT_EQ(wCombo.Items()->Strings(1), "2");

  // Placed on a screen the box fills itself.
  TForm wForm(nullptr);
  auto* wNaTela = new TComboBox_YK_Modelo(&wForm);
  wNaTela->SetParent(&wForm);
  EXPECT_EQ(wNaTela->Items()->Count(), 16);
}

TEST(ComboBoxYK, TheListCombosAreCreatedByClassName) {
  TForm wForm(nullptr);
  for (const char* n : {"TComboBox_YK", "TComboBox_Loockup_Padrao_YK"}) {
    TComponent* w = TClassRegistry::CreateByName(n, &wForm);
    ASSERT_NE(w, nullptr) << n;
    EXPECT_EQ(w->ClassName(), n);
  }
}

}  // namespace uComboBox_YKTest
}  // namespace escrita
