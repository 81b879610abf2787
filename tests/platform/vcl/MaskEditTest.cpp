#include <gtest/gtest.h>

#include <string>

#include "platform/vcl/Mask.h"

namespace escrita {
namespace {

const char* const cMaskChaveNFe = "99-9999-aa.aaa.aaa/aaaa-99-99-999-999.999.999-999.999.999-9;1; ";

struct TMaskCase {
  const char* FMask;
  const char* FInput;
  const char* FText;
  const char* FEditText;
  const char* FSemMask;
};

class MaskTable : public ::testing::TestWithParam<TMaskCase> {};

TEST_P(MaskTable, TextWithAndWithoutLiterals) {
  const TMaskCase& c = GetParam();
  TMaskEdit wEdit(nullptr);
  wEdit.SetEditMask(c.FMask);
  wEdit.SetText(c.FInput);
  EXPECT_EQ(wEdit.Text(), c.FText);
  EXPECT_EQ(wEdit.EditText(), c.FEditText);
  EXPECT_EQ(wEdit.GetTextSemMask(), c.FSemMask);
  // What Text gives, given back, changes nothing.
  wEdit.SetText(wEdit.Text());
  EXPECT_EQ(wEdit.EditText(), c.FEditText);
}

INSTANTIATE_TEST_SUITE_P(
    Masks, MaskTable,
    ::testing::Values(
        // CNPJ typed with or without its punctuation; literals left out of Text.
        TMaskCase{"99.999.999/9999-99;0;_", "12.345.678/0001-95", "12345678000195", "12.345.678/0001-95", "12345678000195"},
        TMaskCase{"99.999.999/9999-99;0;_", "12345678000195", "12345678000195", "12.345.678/0001-95", "12345678000195"},
        // Nature of operation: literals kept, blank shown as a space.
        TMaskCase{"9.999-999;1; ", "5102000", "5.102-000", "5.102-000", "5102000"},
        TMaskCase{"9.999-999;1; ", "5.102", "5.102-   ", "5.102-   ", "5102"},
        // A literal typed early jumps to its place.
        TMaskCase{"99.999;1;_", "1.234", "1 .234", "1_.234", "1 234"},
        // Nothing typed: only literals, nothing without them.
        TMaskCase{"9/99;1; ", "", " /  ", " /  ", ""},
        // Extra characters are dropped; case rules apply to letters.
        TMaskCase{"99.999;1;_", "123456789", "12.345", "12.345", "12345"},
        TMaskCase{">LL-999;0;_", "ab123", "AB123", "AB-123", "AB123"},
        TMaskCase{"<LL>L<>L;1;_", "ABcd", "abCd", "abCd", "abCd"},
        TMaskCase{"l999999;1; ", "a123456", "a123456", "a123456", "a123456"},
        // Escaped mask characters are literals; a second field alone keeps the default blank.
        TMaskCase{"\\(99\\)9;1;_", "123", "(12)3", "(12)3", "123"},
        TMaskCase{"99.999999999.9; ", "12", "12.         . ", "12._________._", "12"},
        // A character that does not suit its place is kept, never lost.
        TMaskCase{"99/99;1;_", "1a", "1a/  ", "1a/__", "1a"},
        // Access key: 44 digits in, 64 characters shown.
        TMaskCase{cMaskChaveNFe, "42210512345678000195550010000012341000012345",
                  "42-2105-12.345.678/0001-95-55-001-000.001.234-100.001.234-5",
                  "42-2105-12.345.678/0001-95-55-001-000.001.234-100.001.234-5",
                  "42210512345678000195550010000012341000012345"}));

TEST(MaskEdit, OnChangeFiresOnlyWhenWhatIsShownChanges) {
  TMaskEdit wEdit(nullptr);
  int wChanges = 0;
  wEdit.OnChange = [&](TComponent*) { ++wChanges; };
  wEdit.SetEditMask("9.999-999;1; ");
  EXPECT_EQ(wChanges, 1);  // an empty text now shows the literals
  wEdit.SetText("5102000");
  wEdit.SetText("5.102-000");  // the same value written with its literals
  EXPECT_EQ(wChanges, 2);
  wEdit.SetEditMask("9.999-999;1; ");
  EXPECT_EQ(wChanges, 2);
}

TEST(MaskEdit, SwitchingTheMaskOffAndOnKeepsAPrefixPutInBetween) {
  // The key suggestion: mask off, the prefix as plain text, the same mask back on.
  TMaskEdit wEdit(nullptr);
  wEdit.SetEditMask(cMaskChaveNFe);
  wEdit.SetEditMask("");
  EXPECT_FALSE(wEdit.IsMasked());
  wEdit.SetText("4221051234567800019555001");
  wEdit.SetEditMask(cMaskChaveNFe);
  EXPECT_EQ(wEdit.GetTextSemMask(), "4221051234567800019555001");
  EXPECT_EQ(wEdit.EditText().substr(0, 30), "42-2105-12.345.678/0001-95-55-");

  // The user goes on typing from the caret.
  wEdit.SetSelStart(33);
  EXPECT_TRUE(wEdit.TypeText("0000012341000012345"));
  EXPECT_EQ(wEdit.GetTextSemMask(), "42210512345678000195550010000012341000012345");
}

TEST(MaskEdit, TypingOverASelectionAndWithoutAMask) {
  TMaskEdit wEdit(nullptr);
  wEdit.SetEditMask("99/99;1;_");
  wEdit.SetText("1234");
  wEdit.SetSelStart(3);
  wEdit.SetSelLength(2);
  EXPECT_EQ(wEdit.SelText(), "34");
  EXPECT_TRUE(wEdit.TypeText("9"));
  EXPECT_EQ(wEdit.EditText(), "12/9_");
  wEdit.SetReadOnly(true);
  EXPECT_FALSE(wEdit.TypeText("1"));

  TMaskEdit wPlain(nullptr);
  wPlain.SetText(" livre ");
  EXPECT_EQ(wPlain.Text(), " livre ");
  EXPECT_EQ(wPlain.EditText(), " livre ");
  EXPECT_EQ(wPlain.GetTextSemMask(), " livre ");
}

}  // namespace
}  // namespace escrita
