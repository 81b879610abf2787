// Columns found by name in the in-memory datasets while their columns change: a name not found
// before and defined since, columns redefined in another order, the same text buffer holding
// one name after another, names in lower case or with blanks.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/kvt/dao/ClientDataSet.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/DAOFactory.h"
#include "support/BancoTeste.h"

using namespace escrita;

TEST(NomesCamposTest, ClientDataSetFindsEachNameAsItsColumnsAreRedefinedAndOneBufferHoldsAnotherName) {
  TClientDataSet d(nullptr);
  d.AddFieldDef("BDA", ftInteger);
  d.AddFieldDef("BDB", ftString, 10);
  EXPECT_FALSE(d.TemCampo("BDC"));
  d.AddFieldDef("BDC", ftInteger);
  EXPECT_TRUE(d.TemCampo("BDC"));
  d.CreateDataSet();
  d.Append();
  d.SetValue("BDA", Variant(1));
  d.SetValue("BDB", Variant(std::string("b")));
  d.SetValue("BDC", Variant(3));
  d.Post();
  // One buffer, its text changed in place: each name answers its own column.
  std::string wNome = "BDA";
  wNome.reserve(32);
  const char* wOnde = wNome.data();
  struct TCaso {
    const char* Nome;
    std::string Esperado;
  };
  const TCaso cCasos[] = {{"BDA", "1"}, {"BDB", "b"}, {"BDC", "3"}, {"bdb", "b"}, {" BDC ", "3"}, {"BDA", "1"}};
  for (const auto& c : cCasos) {
    wNome.assign(c.Nome);
    ASSERT_EQ(wNome.data(), wOnde);
    EXPECT_EQ(d.AsString(wNome), c.Esperado) << c.Nome;
  }
  wNome.assign("BDX");
  EXPECT_FALSE(d.TemCampo(wNome));
  // Redefined in another order, without one of them.
  d.Close();
  d.ClearFieldDefs();
  d.AddFieldDef("BDC", ftInteger);
  d.AddFieldDef("BDA", ftInteger);
  d.CreateDataSet();
  d.Append();
  d.SetValue("BDA", Variant(10));
  d.SetValue("BDC", Variant(30));
  d.Post();
  EXPECT_EQ(d.AsInteger("BDA"), 10);
  EXPECT_EQ(d.AsInteger("BDC"), 30);
  EXPECT_FALSE(d.TemCampo("BDB"));
  EXPECT_EQ(d.FieldName(0), "BDC");
}

namespace NomesCamposTest_ {

class NomesCamposDAOTest : public ::testing::Test {
protected:
  teste::TBancoTeste FBanco;
};

}  // namespace NomesCamposTest_

using namespace NomesCamposTest_;

TEST_F(NomesCamposDAOTest, ADataAccessObjectFindsEachNameAsItsQueryColumnsChange) {
  TConexaoBanco& c = FBanco.Conexao();
  c.ExecSQL("INSERT INTO OKA_EMP_TMOVENT (BDCODEMP, BDCHAVE, BDSERIE, BDCODTER) VALUES (1, 7, 'S', 70)");
  std::unique_ptr<TDAOFactory> d(
      TDAOFactory::Create(nullptr, "dmYKEmpresaCadastro", "tbMovimentoEntrada", "OKA_EMP_TMOVENT", 0, tpTable, ""));
  d->CommandText("SELECT BDCODEMP, BDCHAVE FROM OKA_EMP_TMOVENT", eaNone, 0);
  EXPECT_EQ(d->FindField("BDSERIE"), nullptr);
  EXPECT_EQ(d->FieldByName("BDCHAVE").AsInteger(), 7);
  d->CommandText("SELECT BDSERIE, BDCODTER, BDCHAVE FROM OKA_EMP_TMOVENT", eaNone, 0);
  ASSERT_NE(d->FindField("BDSERIE"), nullptr);
  EXPECT_EQ(d->FieldByName("BDSERIE").AsString(), "S");
  EXPECT_EQ(d->FieldByName("BDCHAVE").AsInteger(), 7);
  EXPECT_EQ(d->FindField("BDCODEMP"), nullptr);
  std::string wNome = "BDCODTER";
  wNome.reserve(32);
  EXPECT_EQ(d->FieldByName(wNome).AsInteger(), 70);
  wNome.assign("bdchave");
  EXPECT_EQ(d->FieldByName(wNome).AsInteger(), 7);
  wNome.assign("BDSERIE");
  EXPECT_EQ(d->FieldByName(wNome).AsString(), "S");
}
