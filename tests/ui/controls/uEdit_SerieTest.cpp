// Series and species edits: three characters, read as typed or trimmed; and the lookup combo's keys
// that the managers read and select.

#include <gtest/gtest.h>

#include "platform/kvt/controles/ComboBox_Loockup_Padrao_KVT.h"
#include "ui/controls/uEdit_Serie.h"

namespace escrita {
namespace uEdit_SerieTest {

TEST(EditSerie, TextoComoDigitadoEAparado) {
  TEdit_Serie wSerie(nullptr);
  EXPECT_EQ(wSerie.ClassName(), "TEdit_Serie");
  wSerie.SetText(" 1 ");
  EXPECT_EQ(wSerie.GetText(), " 1 ");
  EXPECT_EQ(wSerie.GetTextTrim(), "1");
  EXPECT_EQ(wSerie.MaxLength(), 3);
  TEdit_Especie wEspecie(nullptr);
  wEspecie.SetText("NF ");
  EXPECT_EQ(wEspecie.GetText(), "NF ");
  EXPECT_EQ(wEspecie.GetTextTrim(), "NF");
}

TEST(EditSerie, ComboDeConsultaSemSelecaoDaNulo) {
  TComboBox_Loockup_Padrao_KVT w(nullptr);
  EXPECT_TRUE(w.GetKeyValue().IsNull());
  w.AddItemChave("Seis", Variant(6));
  w.AddItemChave("Sessenta e seis", Variant(66));
  EXPECT_TRUE(w.GetKeyValue().IsNull());
  w.SetKeyValue(Variant(66));
  EXPECT_EQ(w.ItemIndex(), 1);
  EXPECT_EQ(w.GetKeyValue().AsInteger(), 66);
  w.SetKeyValue(Variant(99));  // unknown key: nothing selected
  EXPECT_EQ(w.ItemIndex(), -1);
  EXPECT_TRUE(w.GetKeyValue().IsNull());
  w.SetKeyValue(Variant(6));
  w.SetKeyValue(Variant());
  EXPECT_TRUE(w.GetKeyValue().IsNull());
}

}  // namespace uEdit_SerieTest
}  // namespace escrita
