// The item number the A170 writer gives back: a product met again on its line edits its row and
// gives back that row's number, not the first free one.

#include <gtest/gtest.h>

#include "entries/items/uOKA_EMP_TA170.h"
#include "import/framework/uImportacaoA170.h"
#include "support/BancoTeste.h"

using namespace escrita;

namespace ImportacaoA170NumeroItemTest_ {

TEST(ImportacaoA170NumeroItem, AnEditedRowKeepsAndGivesBackItsNumber) {
  teste::TBancoTeste wBanco;
  TComponent wDono(nullptr);
  auto* A = TOKA_EMP_TA170MGR::CreateMgr(&wDono, true, true);
  TImportacaoA170 w(&wDono);
  w.SetDaoA170(A);
  const struct {
    int Produto, NumeroDevolvido;
    const char* Valor;
  } cRegistros[] = {{10, 1, "100"}, {11, 2, "30"}, {11, 2, "35"}, {10, 1, "80"}, {12, 3, "5"}};
  for (const auto& c : cRegistros) {
    w.InicializaVariaveis();
    w.SetCodEmpLay(1);
    w.SetChaveLay(70);
    w.SetOrdemLay(1);
    w.SetCodProdLay(c.Produto);
    w.SetCodProdVincLay(c.Produto);
    w.SetVl_ItemLay(Currency::Parse(c.Valor));
    w.SetRegistro();
    EXPECT_EQ(w.GetNum_Item(), c.NumeroDevolvido) << c.Produto;
  }
  ASSERT_EQ(A->RecordCount(), 3);
  for (A->First(); !A->Eof(); A->Next())
    EXPECT_EQ(A->FN("BDNUM_ITEM").AsInteger(), A->FN("BDCODPROD").AsInteger() - 9);
}

}  // namespace ImportacaoA170NumeroItemTest_
