// The import review of municipal ISS data: the item grid action, the Belo Horizonte grid editors
// and the display hook called with the cell's column, canvas and rectangle.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "entries/taxdata/iss/uDadosMovSerISSMunicipais.h"
#include "entries/taxdata/iss/uOKA_EMP_TMOVSERBHISS.h"
#include "platform/kvt/Dialogos.h"
#include "platform/kvt/controles/ComboBox_Loockup_Padrao_KVT.h"
#include "platform/kvt/controles/DBGrid.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/rtl/StringList.h"
#include "platform/vcl/StdCtrls.h"
#include "support/BancoTeste.h"

using namespace escrita;

namespace dadosissgraderevisao_test {

// An item-level ISS table that records the opening of its grid.
class ItensISSGradeContada_GradeRev : public TDadosMovSerItensISSPadraoDBMgr {
public:
  using TDadosMovSerItensISSPadraoDBMgr::TDadosMovSerItensISSPadraoDBMgr;
  // Replaces the opening of the real grid with a counter and the received sender, so the test can
  // tell whether the action got this far and what it passed on.
  void ShowGridImportacao(TComponent* prSender) override {
    ++FAberturas;
    FSender = prSender;
  }
  int FAberturas = 0;
  TComponent* FSender = nullptr;
};

// The database is declared before the owner, so it is still there when the owner and the
// components it owns are destroyed.
class DadosISSGradeRevisao : public ::testing::Test {
protected:
  teste::TBancoTeste FBanco;
  std::unique_ptr<TComponent> FDono = std::make_unique<TComponent>(nullptr);
};

TEST_F(DadosISSGradeRevisao, ItemGridActionNeedsTheItemTableAndARow) {
  // Collects the dialogs raised by the action, which lets the test count them and read their
  // texts; the installer keeps it in place until the test ends.
  TRespondedorRoteiro wRoteiro;
  TInstalaRespondedor wInstala(wRoteiro);
  auto* wMestre = TOKA_EMP_TMOVSERRECIFEMGR::CreateMgr(FDono.get(), true);
  // Opened without rows on purpose: the third call below needs a master that has an item table but
  // no data.
  wMestre->CommandText("select * from OKA_EMP_TMOVSERRECIFE where BDCODEMP is null", eaOpen);
  TComponent wTela(nullptr);

  TDadosMovSerItensISSPadraoDBMgr::ClickDadosItensISS(&wTela, wMestre);  // no item table
  TDadosMovSerItensISSPadraoDBMgr::ClickDadosItensISS(&wTela, nullptr);
  // Built by the factory as the test's own class, so the override above receives the call. The
  // action can reach it only once it is added to the master as an aggregate.
  auto* wItens = TDAOFactory::CriaDAO<ItensISSGradeContada_GradeRev>(FDono.get(), "dmYKEmpresaCadastro", "tbItens",
                                                                     "OKA_EMP_TMOVSERITENSCUR", 0, tpTable, "");
  wMestre->AddAggregateDAO(wItens);
  TDadosMovSerItensISSPadraoDBMgr::ClickDadosItensISS(&wTela, wMestre);  // master without rows
  // One dialog for each refused call: no item table, null master, and master without rows. The
  // size is asserted before the texts are read.
  ASSERT_EQ(wRoteiro.Dialogos().size(), 3u);
  for (const auto& d : wRoteiro.Dialogos()) EXPECT_EQ(d.FMensagem, "Não há dados a serem importados!");
  EXPECT_EQ(wItens->FAberturas, 0);

  // A posted row is the last condition missing; the same call then opens the grid once and leaves
  // the dialog count at 3.
  wMestre->Append();
  wMestre->FieldByName("BDCODEMP").SetAsInteger(1);
  wMestre->FieldByName("BDCHAVE").SetAsInteger(2);
  wMestre->Post();
  TDadosMovSerItensISSPadraoDBMgr::ClickDadosItensISS(&wTela, wMestre);
  EXPECT_EQ(wItens->FAberturas, 1);
  EXPECT_EQ(wItens->FSender, &wTela);
  EXPECT_EQ(wRoteiro.Dialogos().size(), 3u);
}

TEST_F(DadosISSGradeRevisao, BeloHorizonteGridEditors) {
  auto& c = FBanco.Conexao();
  // Code 9 is inserted before code 3, so finding 3 as the first item shows that the list is
  // ordered by key and not by insertion.
  c.ExecSQL("insert into OKA_BASE_TTABTPNE (BDCODTPNE, BDCODEXP, BDDESCRICAO) values (9, '9', 'Último')");
  c.ExecSQL("insert into OKA_BASE_TTABTPNE (BDCODTPNE, BDCODEXP, BDDESCRICAO) values (3, '3', 'Isenção')");
  c.ExecSQL("insert into OKA_BASE_TTABMODSER (BDCODMOD, BDMODELO, BDDESCRICAO) values (2, 'NF', 'Nota')");
  auto* wDao = TOKA_EMP_TMOVSERBHISSMGR::CreateMgr(FDono.get(), false, true);
  TWinControl wGrade(FDono.get());
  TDadosAlteracaoGrid wPedido;
  TColumnKVT wColuna;

  struct Caso {
    const char* Campo;
    const char* Nome;
    const char* PrimeiroItem;
  };
  // The first column name is in mixed case, so the match has to ignore case; the editor's name is
  // still written in capitals after "cb".
  for (const Caso& k : {Caso{"bdCODTPNE", "cbCODTPNE", "3 - Isenção"}, Caso{"BDCODMOD", "cbCODMOD", "NF - Nota"}}) {
    SCOPED_TRACE(k.Campo);
    wPedido.FieldName = k.Campo;
    // Both results start at values the call must change, so a hook that did nothing would fail the
    // checks below.
    TWinControl* wEditor = nullptr;
    bool wPode = false;
    wDao->OnBeforeEditField(&wGrade, &wPedido, wEditor, &wColuna, wPode);
    EXPECT_TRUE(wPode);
    auto* wLookup = dynamic_cast<TComboBox_Loockup_Padrao_KVT*>(wEditor);
    ASSERT_NE(wLookup, nullptr);
    // The editor is owned by the grid it was requested for, not by the manager that creates it.
    EXPECT_EQ(wLookup->Owner(), &wGrade);
    EXPECT_EQ(wLookup->Name(), k.Nome);
    EXPECT_TRUE(wLookup->SomenteItensLista());
    EXPECT_FALSE(wLookup->AceitaVazio());
    EXPECT_EQ(wLookup->ItemIndex(), -1);
    // The editor comes back with nothing selected, and its items are checked only after this
    // explicit load.
    wLookup->CarregaLista();  // ordered by the key column
    ASSERT_GE(wLookup->Items()->Count(), 1);
    EXPECT_EQ(wLookup->Items()->Strings(0), k.PrimeiroItem);
    wLookup->SetItemIndex(0);
    // The key is the numeric code and not the shown text: 2 for "NF - Nota", 3 for "3 - Isenção".
    EXPECT_EQ(wLookup->GetKeyValue().AsInteger(), std::string(k.Campo) == "BDCODMOD" ? 2 : 3);
  }

  // The collection type: a plain combo of its captions; the column may come from the grid column.
  wColuna.FieldName = "BDTIPORECISSQN";
  // No request is passed here, so the column's own FieldName decides which editor is made.
  TWinControl* wEditor = nullptr;
  bool wPode = false;
  wDao->OnBeforeEditField(&wGrade, nullptr, wEditor, &wColuna, wPode);
  auto* wCombo = dynamic_cast<TComboBox*>(wEditor);
  ASSERT_NE(wCombo, nullptr);
  // A lookup combo would probably pass the cast above as well, so this line rules it out.
  EXPECT_EQ(dynamic_cast<TComboBox_Loockup_Padrao_KVT*>(wEditor), nullptr);
  ASSERT_EQ(wCombo->Items()->Count(), 2);
  EXPECT_EQ(wCombo->Items()->Strings(0), "1 - ISSQN retido por terceiros");

  // Other columns keep the grid's editor, and may be edited.
  wPedido.FieldName = "BDDESCEVENTO";
  // Stands for the editor the grid already had; the hook must hand back this same pointer and only
  // allow the editing.
  TWinControl wPadrao(FDono.get());
  wEditor = &wPadrao;
  wPode = false;
  wDao->OnBeforeEditField(&wGrade, &wPedido, wEditor, nullptr, wPode);
  EXPECT_EQ(wEditor, &wPadrao);
  EXPECT_TRUE(wPode);

  // The grid's display call with its cell.
  TColumnKVT* wCol = &wColuna;
  TCanvas wCanvas;
  TCanvas* wPCanvas = &wCanvas;
  TRect wRect{0, 0, 10, 10};
  std::string wTexto = "5";
  // Called through the base class, so the longer form with column, canvas and rectangle must also
  // reach the Belo Horizonte texts.
  TDadosMovSerISSPadraoDBMgr* wBase = wDao;
  wBase->OnGridItensMostraDado("BDTIPORECISSQN", false, wTexto, wCol, wPCanvas, wRect);
  EXPECT_EQ(wTexto, "Não informado");
  wTexto = "3";
  wBase->OnGridItensMostraDado("BDCODTPNE", true, wTexto, wCol, wPCanvas, wRect);
  EXPECT_EQ(wTexto, "3 - Isenção");
}

}  // namespace dadosissgraderevisao_test
