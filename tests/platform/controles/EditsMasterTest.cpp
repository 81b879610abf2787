// The conditions of a code-search edit's master controls, checked by the rows they keep.

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "platform/kvt/controles/ComboBox_Loockup_Padrao_KVT.h"
#include "platform/kvt/controles/EditsMaster.h"
#include "platform/kvt/dao/SQLMGR.h"
#include "platform/vcl/Edit_Date_Padrao_KVT.h"
#include "platform/vcl/StdCtrls.h"
#include "support/BancoTeste.h"

namespace escrita {
namespace EditsMasterTest {

std::set<int> Estados(const TEditsMaster& prMestres) {
  TComponent wDono(nullptr);
  auto* w = TSQLMGR::CreateMgr(&wDono);
  w->CommandText("select BDCODUF from TUF where 1 = 1" + prMestres.GetSQLEditsMaster(tsNenhum).Texto());
  std::set<int> r;
  for (w->First(); !w->Eof(); w->Next()) r.insert(w->FieldByName("BDCODUF").AsInteger());
  return r;
}

TEST(EditsMaster, CondicoesPorTipoDoControle) {
  teste::TBancoTeste wBanco;
  TEdit wCodigo(nullptr), wSigla(nullptr), wSemColuna(nullptr);
  TComboBox wCombo(nullptr);
  TEditsMaster m;
  auto& c = m.Add(&wCodigo);
  c.NomeCampoTabela = "BDCODUF";
  c.Operador = ">=";
  auto& s = m.Add(&wSigla);
  s.NomeCampoTabela = "BDSIGLAUF";
  s.DataType = dtString;
  m.Add(&wSemColuna).NomeCampoTabela = "";
  // Empty controls add nothing: every state.
  EXPECT_EQ(Estados(m).size(), 29u);
  wCodigo.SetText("26");
  EXPECT_EQ(Estados(m), (std::set<int>{26, 27, 28, 29}));
  wSigla.SetText("SP");
  EXPECT_EQ(Estados(m), (std::set<int>{26}));
  // A text is quoted; an integer text that is not a number matches nothing.
  wSigla.SetText("SP' or '1'='1");
  EXPECT_TRUE(Estados(m).empty());
  wSigla.SetText("");
  wCodigo.SetText("1 or 1=1");
  EXPECT_TRUE(Estados(m).empty());
  // The item index of a combo box.
  TEditsMaster i;
  auto& ci = i.Add(&wCombo);
  ci.NomeCampoTabela = "BDCODUF";
  ci.DataType = dtComboBoxIndex;
  for (const char* t : {"zero", "um", "dois"}) wCombo.Items()->Add(t);
  EXPECT_EQ(Estados(i).size(), 29u);
  wCombo.SetItemIndex(2);
  EXPECT_EQ(Estados(i), (std::set<int>{2}));
  EXPECT_EQ(i.Items(0).GetValorInteger(), 2);
  // A freed control leaves the collection when the owner forgets it.
  i.Remove(&wCombo);
  EXPECT_TRUE(i.Vazio());
}

}  // namespace EditsMasterTest
}  // namespace escrita
