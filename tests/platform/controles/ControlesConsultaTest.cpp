// The consultation list, the lookup combo box and the code-search edit with master controls.

#include <gtest/gtest.h>

#include <memory>

#include "platform/kvt/controles/ComboBox_Loockup_Padrao_KVT.h"
#include "platform/kvt/controles/Edit_Codigo_Search_KVT.h"
#include "platform/kvt/dao/ObjListaDAOConsulta.h"
#include "platform/rtl/StringList.h"
#include "support/BancoTeste.h"

using namespace escrita;

namespace {

// The two classes differ only by inheritance, so a lookup can be checked for telling a class from
// its descendant.
class TDAOListaCtlA : public TDAOFactory {
  KVT_CLASS(TDAOListaCtlA, TDAOFactory)
public:
  using TDAOFactory::TDAOFactory;
};
class TDAOListaCtlB : public TDAOListaCtlA {
  KVT_CLASS(TDAOListaCtlB, TDAOListaCtlA)
public:
  using TDAOListaCtlA::TDAOListaCtlA;
};

// Both classes are created with the same arguments, so the class is the one thing a lookup can
// tell them apart by.
template <class T>
T* CriaDAOListaCtl(TComponent* prOwner) {
  return TDAOFactory::CriaDAO<T>(prOwner, "dmYKConsulta", "tbTUF", "TUF", 0, tpTable, "");
}

}  // namespace

TEST(ListaDAOConsulta, FindsExactlyTheClassAndForgetsObjectsFreedFirst) {
  TComponent wDono(nullptr);
  TObjListaDAOConsulta wLista(nullptr);
  int wPreparos = 0;
  // The creators pass wDono as owner, not the list, so its component count shows whether a creator
  // ran.
  auto wCriaB = [&] { return CriaDAOListaCtl<TDAOListaCtlB>(&wDono); };
  auto wCriaA = [&] { return CriaDAOListaCtl<TDAOListaCtlA>(&wDono); };
  auto wPrepara = [&](TDAOFactory*) { ++wPreparos; };

  // A null list gives null without calling the creator: wDono still owns nothing.
  EXPECT_EQ(GetDAOListaConsulta<TDAOListaCtlA>(nullptr, wCriaA, wPrepara), nullptr);
  EXPECT_EQ(wDono.ComponentCount(), 0);

  // Only a descendant in the list: a new object of the class itself is added.
  TDAOListaCtlB* wB = GetDAOListaConsulta<TDAOListaCtlB>(&wLista, wCriaB, wPrepara);
  // wB is also a TDAOListaCtlA by inheritance; a lookup that accepted descendants would return it
  // here and leave the count at 1.
  TDAOListaCtlA* wA = GetDAOListaConsulta<TDAOListaCtlA>(&wLista, wCriaA, wPrepara);
  ASSERT_NE(wA, nullptr);
  EXPECT_NE(static_cast<TDAOFactory*>(wA), static_cast<TDAOFactory*>(wB));
  EXPECT_EQ(wLista.Count(), 2);
  // This third request finds wA, so the preparation has run once per created object, not once per
  // request.
  EXPECT_EQ(GetDAOListaConsulta<TDAOListaCtlA>(&wLista, wCriaA, wPrepara), wA);
  EXPECT_EQ(wPreparos, 2);

  // Freed directly, not through the list, which must drop its pointer: the count goes from 2 to 1.
  delete wB;
  EXPECT_EQ(wLista.Count(), 1);
  EXPECT_EQ(wLista.GetDAO<TDAOListaCtlB>(), nullptr);
}

TEST(ListaDAOConsulta, AnObjectAddsItselfToItsOwnListOnce) {
  TComponent wDono(nullptr);
  TObjListaDAOConsulta wLista(nullptr);
  auto* w1 = CriaDAOListaCtl<TDAOListaCtlA>(&wDono);
  auto* w2 = CriaDAOListaCtl<TDAOListaCtlA>(&wDono);
  w1->AdicionarListaDAOConsulta();  // no list: nothing
  w1->SetObjListaDaoConsulta(&wLista);
  w2->SetObjListaDaoConsulta(&wLista);
  w1->AdicionarListaDAOConsulta();
  // An object of the same class is already listed, so w2 is not added and w1 keeps position 0.
  w2->AdicionarListaDAOConsulta();
  ASSERT_EQ(wLista.Count(), 1);
  EXPECT_EQ(wLista.Items(0), w1);
}

TEST(ComboLoockupPadrao, ListsTheRowsTheHandlerOpensByTheirDescriptions) {
  teste::TBancoTeste wBanco;
  TComboBox_Loockup_Padrao_KVT wCombo(nullptr);
  // No table, description or handler is set yet, and loading throws.
  EXPECT_THROW(wCombo.CarregaLista(), Exception);
  wCombo.SetTableName("TUF");
  TDescricaoLoockup& d = wCombo.AddDescricao();
  d.FieldName = "BDSIGLAUF";
  // The handler only sets the query; its order by fixes the item positions, RS at 0 and SP at 2.
  wCombo.OnSelectComboLookup = [](TComponent*, TDAOFactory* prDAO) {
    prDAO->CommandText("select * from TUF where BDCODUF in (23, 24, 26) order by BDSIGLAUF");
  };
  wCombo.CarregaLista();
  ASSERT_EQ(wCombo.Items()->Count(), 3);
  EXPECT_EQ(wCombo.Items()->Strings(0), "RS");
  EXPECT_EQ(wCombo.Items()->Strings(2), "SP");

  wCombo.SetSomenteItensLista(true);
  wCombo.SetAceitaVazio(false);
  // Nothing is selected yet, and empty is not accepted.
  EXPECT_FALSE(wCombo.ValorValido());
  wCombo.SetItemIndex(1);
  EXPECT_TRUE(wCombo.ValorValido());
  EXPECT_EQ(wCombo.DAOLoockup()->RecordCount(), 3);
}

TEST(EditCodigoSearch, ReadsTheTextsOfItsMastersAndForgetsAFreedOne) {
  TComponent wTela(nullptr);
  auto* wEdit = new TEdit_Codigo_Search_KVT(&wTela);
  auto* wCst1 = new TEdit(&wTela);
  auto* wCst2 = new TComboBox(&wTela);
  auto* wOutro = new TCheckBox(&wTela);
  EXPECT_FALSE(wEdit->TemMasterControls());
  wEdit->AddMasterControl(wCst1);
  wEdit->AddMasterControl(wCst2);
  wEdit->AddMasterControl(wOutro);
  wCst1->SetText(" 01 ");
  wCst2->SetText("50");
  EXPECT_EQ(wEdit->GetTextoMaster(0), " 01 ");
  EXPECT_EQ(wEdit->GetTextoMaster(1), "50");
  EXPECT_EQ(wEdit->GetTextoMaster(2), "");
  // Freeing the middle master closes the gap: the check box moves from index 2 to 1.
  delete wCst2;
  ASSERT_EQ(wEdit->MasterControlCount(), 2);
  EXPECT_EQ(wEdit->MasterControl(1), wOutro);

  wEdit->SetText(" 42 ");
  // Surrounding blanks are ignored for the code, while text that is not wholly a number gives 0,
  // not its leading digits.
  EXPECT_EQ(wEdit->GetCodigo(), 42);
  wEdit->SetText("4x");
  EXPECT_EQ(wEdit->GetCodigo(), 0);
}
