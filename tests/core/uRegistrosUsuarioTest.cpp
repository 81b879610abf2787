// Document models and their species, print shops, other-revenue kinds and employee counts, and
// the GIA fields of E115 codes.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/uGraficaDBMGR.h"
#include "core/uOKA_BASE_TCADORECDBMGR.h"
#include "core/uOKA_BASE_TCAMPOGIAE115DBMGR.h"
#include "core/uOKA_BASE_TTABMODELOLANDBMGR.h"
#include "core/uOKA_BASE_TVINCMODESPDBMGR.h"
#include "core/uOKA_EMP_TNUMFUNCDBMGR.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/rtl/StringList.h"
#include "support/BancoTeste.h"

using namespace escrita;

namespace {

// Covers several small registries that share this fixture's database: document models and species,
// print shops, other revenues and monthly employee counts. Model texts and numeric codes are
// translated by static functions, which the species lookup also has to agree with. The duplicate
// checks all follow one pattern: the value is searched among the stored rows, leaving out the row
// under edit, whose key is empty or null for a new record. The static checks are given FDono as
// owner for their temporary managers and must leave nothing behind in it.
class RegistrosUsuario : public ::testing::Test {
protected:
  teste::TBancoTeste FBanco;
  std::unique_ptr<TComponent> FDono = std::make_unique<TComponent>(nullptr);
  void Exec(const std::string& prSQL) { FBanco.Conexao().ExecSQL(prSQL); }
};

}  // namespace

TEST(ModelosDocumento, TranslationBetweenModelTextAndCode) {
  // Blanks around the text and letter case are ignored, so " 2e " gives 201. Plain numbers map to
  // themselves, with "01" giving 1, while lettered models have codes of their own: 3A is 801 and
  // 3b is 802.
  struct TCaso { const char* Texto; int Codigo; };
  for (TCaso c : {TCaso{" 2e ", 201}, TCaso{"3b", 802}, TCaso{"01", 1}, TCaso{"65", 65}, TCaso{"1B", 100},
                  TCaso{"8b", 800}, TCaso{"2D", 200}, TCaso{"3A", 801}})
    EXPECT_EQ(TOKA_BASE_TTABMODELOLANMGR::GetCodigoModelo(c.Texto), c.Codigo) << c.Texto;
  EXPECT_EQ(TOKA_BASE_TTABMODELOLANMGR::GetDescricaoModelo(801), "3A");
  // The way back does not restore a leading zero: "01" becomes 1 and then "1".
  EXPECT_EQ(TOKA_BASE_TTABMODELOLANMGR::GetDescricaoModelo(1), "1");
  EXPECT_EQ(TOKA_BASE_TTABMODELOLANMGR::GetDescricaoModelo(55), "55");

  std::string w = TOKA_BASE_TTABMODELOLANMGR::GetSqlLoockupModelo(TTextoSQL());
  // The two spaces mark where a condition would go; an empty one leaves the select valid.
  EXPECT_NE(w.find("OKA_BASE_TTABMODELOLAN tmodlan  order by bdordem"), std::string::npos) << w;
}

TEST_F(RegistrosUsuario, ModelComboListsModelsInPaddedOrderWithoutMovementFour) {
  // Only these models and links (the database comes with every model and the species of some).
  Exec("DELETE FROM OKA_BASE_TTABMODELOLAN");
  Exec("DELETE FROM OKA_BASE_TVINCMODESP");
  Exec("UPDATE OR INSERT INTO OKA_BASE_TTABMODELOLAN VALUES (55, '55', 1)");
  Exec("UPDATE OR INSERT INTO OKA_BASE_TTABMODELOLAN VALUES (1, '1', 1)");
  Exec("UPDATE OR INSERT INTO OKA_BASE_TTABMODELOLAN VALUES (100, '1B', 1)");
  Exec("UPDATE OR INSERT INTO OKA_BASE_TTABMODELOLAN VALUES (201, '2E', 1)");
  // The third column is the movement; 4 keeps model 65 out of the combo.
  Exec("UPDATE OR INSERT INTO OKA_BASE_TTABMODELOLAN VALUES (65, '65', 4)");
  TComboBox_Loockup_Padrao_KVT wCombo(nullptr);
  TOKA_BASE_TTABMODELOLANMGR::SetEditLoockupModelo(&wCombo, "");
  EXPECT_EQ(wCombo.Name(), "cbModelo");
  EXPECT_FALSE(wCombo.AceitaVazio());
  // The items are loaded here, after the select was set up by SetEditLoockupModelo.
  wCombo.CarregaLista();
  ASSERT_EQ(wCombo.Items()->Count(), 4);
  EXPECT_EQ(wCombo.Items()->Strings(0), "1");
  EXPECT_EQ(wCombo.Items()->Strings(1), "55");
  // The order agrees with the codes 1, 55, 100 and 201. Sorted by their texts, 1B would come
  // before 55.
  EXPECT_EQ(wCombo.Items()->Strings(2), "1B");
  EXPECT_EQ(wCombo.Items()->Strings(3), "2E");

  // The last argument decides whether the manager is opened at creation.
  auto* wVazio = TOKA_BASE_TTABMODELOLANMGR::CreateMgr(FDono.get(), false, false);
  EXPECT_FALSE(wVazio->Active());
  auto* wCheio = TOKA_BASE_TTABMODELOLANMGR::CreateMgr(FDono.get(), false, true);
  // All five models, 65 included: the movement filter belongs to the combo, not to the manager.
  EXPECT_EQ(wCheio->RecordCount(), 5);

  Exec("UPDATE OR INSERT INTO OKA_BASE_TVINCMODESP VALUES (201, 'NFCEE')");
  auto* wEsp = TOKA_BASE_TVINCMODESPMGR::CreateMgr(FDono.get(), false);
  // The lower-case text has to be turned into code 201 to find the link. A model without a link
  // gives an empty text, not an error.
  EXPECT_EQ(wEsp->GetEspecieModelo("2e"), "NFCEE");
  EXPECT_EQ(wEsp->GetEspecieModelo("55"), "");
  wEsp->GetConsulta();
  ASSERT_EQ(wEsp->RecordCount(), 1);
  EXPECT_EQ(wEsp->FieldByName("BDMODELOSTR").AsString(), "2E");
}

TEST_F(RegistrosUsuario, DuplicateChecksIgnoreCaseTakeQuotesLiterallyAndSkipTheEditedRow) {
  Exec("INSERT INTO OKA_BASE_TGRAFICA (BDCODGRA, BDCGCGRA, BDNOMEGRA) VALUES (1, '11.222.333/0001-xy', 'Gráfica A')");
  Exec("INSERT INTO OKA_BASE_TGRAFICA (BDCODGRA, BDCGCGRA, BDNOMEGRA) VALUES (2, 'O''BRIEN', 'Gráfica B')");
  // An empty code stands for a new shop, so every row is compared, and "XY" matches the stored
  // "xy".
  EXPECT_TRUE(TGraficaMGR::getCNPJ(FDono.get(), "", "11.222.333/0001-XY"));
  // The code is trimmed to 2, and the number belongs to shop 1, so it is taken. With code 1 in the
  // next check the only match is the edited row itself, which does not count.
  EXPECT_TRUE(TGraficaMGR::getCNPJ(FDono.get(), " 2 ", "11.222.333/0001-xy"));
  EXPECT_FALSE(TGraficaMGR::getCNPJ(FDono.get(), "1", "11.222.333/0001-xy"));
  EXPECT_TRUE(TGraficaMGR::getCNPJ(FDono.get(), "", "o'brien"));
  EXPECT_FALSE(TGraficaMGR::getCNPJ(FDono.get(), "", "x' or '1'='1"));

  Exec("INSERT INTO OKA_BASE_TCADOREC VALUES (4, 'Aluguéis')");
  // The accented letter has to be folded too: "ALUGUÉIS" must match "Aluguéis".
  EXPECT_TRUE(TOKA_BASE_TCADORECMGR::getORec(FDono.get(), "", "ALUGUÉIS"));
  EXPECT_FALSE(TOKA_BASE_TCADORECMGR::getORec(FDono.get(), "4", "Aluguéis"));
  EXPECT_EQ(FDono->ComponentCount(), 0);  // the temporary managers are gone
}

TEST_F(RegistrosUsuario, ColumnReaderGivesEmptyValuesAndAcceptsOnlyShopColumns) {
  Exec("INSERT INTO OKA_BASE_TGRAFICA (BDCODGRA, BDCODCID, BDNOMEGRA) VALUES (1, NULL, 'Gráfica A')");
  EXPECT_EQ(TGraficaMGR::GetRetornaCampo(FDono.get(), 1, "BDNOMEGRA").AsString(), "Gráfica A");
  // Column names are accepted in any case, and a null city code is returned as 0.
  EXPECT_EQ(TGraficaMGR::GetRetornaCampo(FDono.get(), 1, "bdCodCid").AsInteger(), 0);
  EXPECT_EQ(TGraficaMGR::GetRetornaCampo(FDono.get(), 1, "BDEMAILGRA").AsString(), "");
  // Shop 9 does not exist, yet the result is an empty value of the column's type, never Null: ""
  // for text and 0 for a number. Callers therefore cannot tell a missing shop from an empty
  // column.
  EXPECT_FALSE(VarIsNull(TGraficaMGR::GetRetornaCampo(FDono.get(), 9, "BDEMAILGRA")));
  EXPECT_EQ(TGraficaMGR::GetRetornaCampo(FDono.get(), 9, "BDDDDFAXGRA").AsInteger(), 0);
  // A name that is not accepted raises an exception instead of giving an empty value.
  EXPECT_THROW(TGraficaMGR::GetRetornaCampo(FDono.get(), 1, "BDNOMCID"), Exception);
  EXPECT_THROW(TGraficaMGR::GetRetornaCampo(FDono.get(), 1, "1 from rdb$database union select BDNOMEGRA"), Exception);
}

TEST_F(RegistrosUsuario, OneEmployeeCountPerMonth) {
  Exec("INSERT INTO OKA_EMP_TNUMFUNC VALUES (1, 1, 202401, 10)");
  Exec("INSERT INTO OKA_EMP_TNUMFUNC VALUES (1, 2, 202402, 12)");
  auto* w = TOKA_EMP_TNUMFUNCMGR::CreateMgr(FDono.get(), true);
  // Arguments are company, key of the edited row and month. With no key, the existing 202401
  // counts as taken.
  EXPECT_TRUE(w->ChecarReferencia(Variant(1), Variant(), Variant(202401)));
  EXPECT_FALSE(w->ChecarReferencia(Variant(1), Variant(1), Variant(202401)));
  // Moving row 2 from 202402 to 202401 would collide with row 1, while row 1 checked against
  // itself above is free.
  EXPECT_TRUE(w->ChecarReferencia(Variant(1), Variant(2), Variant(202401)));
  // Months are compared within one company, so company 2 may still use 202401.
  EXPECT_FALSE(w->ChecarReferencia(Variant(2), Variant(), Variant(202401)));
  w->GetConsulta(1);
  ASSERT_EQ(w->RecordCount(), 2);
  EXPECT_EQ(w->GetREFERENCIA(), 202401);

  auto* g = TOKA_BASE_TCAMPOGIAE115MGR::CreateMgr(FDono.get(), true);
  EXPECT_EQ(g->GetTableName(), "OKA_BASE_TCAMPOGIAE115");
  EXPECT_EQ(g->GetDataModuleName(), "dmYKCadastro");
}
