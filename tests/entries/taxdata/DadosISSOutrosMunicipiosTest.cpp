// Municipal ISS data of further layouts: the shared per-entry table written by three managers, the
// combo bindings of DEISS, DIR, SimplISS, Recife and Curitiba, the screens opened and the shared
// types-of-receipt table.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "entries/taxdata/iss/uDadosMovSerISSMunicipais.h"
#include "entries/taxdata/iss/uOKA_EMP_TMOVSERISS.h"
#include "platform/kvt/PackagesUtil.h"
#include "platform/kvt/controles/ComboBox_Loockup_Padrao_KVT.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/ObjListaDAOConsulta.h"
#include "platform/rtl/StringList.h"
#include "platform/vcl/CheckBox_Padrao_KVT.h"
#include "platform/vcl/StdCtrls.h"
#include "support/BancoTeste.h"

using namespace escrita;

namespace dadosissoutrosmunicipios_test {

// Exercises the managers of several municipal layouts against real tables, following values from
// controls to rows and back. Abre opens a manager on one entry; after that Edit or Append must
// come before SetDados, and Post before the value is read with SQL. Three of the tests deal with
// values, chiefly how each layout treats an empty choice: null, a kept value or -1. Another
// follows Show, which depends on an edited master, and the last checks post types, code tables and
// the reuse of a manager through a consultation list. Each test starts with its own database and
// owner.
class DadosISSOutrosMunicipios : public ::testing::Test {
protected:
  // Opens the manager's own table on company 1 and the given key, and returns the same pointer
  // with its concrete type, so creating and opening fit in one expression. A key without a row
  // gives an empty dataset, which some tests want.
  template <class T>
  T* Abre(T* prDao, int prChave) {
    prDao->CommandText("select * from " + prDao->GetTableName() + " where BDCODEMP = 1 and BDCHAVE = " +
                           std::to_string(prChave),
                       eaOpen);
    return prDao;
  }

  // Declared before the owner, so it outlives the managers that are created under it.
  teste::TBancoTeste FBanco;
  std::unique_ptr<TComponent> FDono = std::make_unique<TComponent>(nullptr);
};

TEST_F(DadosISSOutrosMunicipios, EachLayoutOfTheSharedTableKeepsTheOthersColumns) {
  FBanco.Conexao().ExecSQL(
      "insert into OKA_EMP_TMOVSERISS (BDCODEMP, BDCHAVE, BDCODTRIB, BDST, BDORDEMREGESP) values (1, 5, 4, 'TRUE', 7)");

  // The first of several managers on the same row. This one writes just the collection flag and
  // the bank data, and the inserted code 4, "TRUE" and 7 must survive its Post.
  auto* wBetha = Abre(TOKA_EMP_TMOVSERISSBETHAMGR::CreateMgr(FDono.get(), true, false), 5);
  TCheckBox_Padrao_KVT wRecolher(FDono.get());
  TEdit wBanco(FDono.get()), wConta(FDono.get());
  wBetha->SetRECOLHERIMP_MGR(&wRecolher);
  wBetha->SetCODBANCO_MGR(&wBanco);
  wBetha->SetNRCONTASERV_MGR(&wConta);
  wBetha->Edit();
  wBanco.SetText("001");
  wConta.SetText("12345-6");
  wRecolher.SetChecked(false);
  // Copies the controls into the row, which is why Edit comes first; an unticked box is written as
  // the text "FALSE", not as null.
  wBetha->SetDados();
  wBetha->Post();
  EXPECT_EQ(FBanco.Conexao().ValorSQL("select BDRECOLHERIMP from OKA_EMP_TMOVSERISS where BDCHAVE = 5").AsString(),
            "FALSE");

  // The SimplISS regime: the combo's key; nothing chosen stores null.
  auto* wSimpl = Abre(TOKA_BASE_TTABREGESPSIMPLISSMGR::CreateMgr(FDono.get(), true, false), 5);
  TComboBox_Loockup_Padrao_KVT wRegime(FDono.get());
  // Keys 3 and 7 differ from the indexes 0 and 1: the inserted 7 loads as index 1, and choosing
  // index 0 saves 3.
  wRegime.AddItemChave("Microempresa municipal", Variant(3));
  wRegime.AddItemChave("Estimativa", Variant(7));
  wSimpl->SetComboBoxTipoRec(&wRegime);
  wSimpl->CarregarDados();
  EXPECT_EQ(wRegime.ItemIndex(), 1);
  wSimpl->Edit();
  wRegime.SetItemIndex(0);
  wSimpl->SetDados();
  wSimpl->Post();

  // A new manager reads the row after both posts, so the values come from the table and not from
  // an earlier dataset. Code and substitution are as inserted, the regime is the 3 written by
  // SimplISS, and the bank data are those written by Betha.
  auto* wIss = Abre(TOKA_EMP_TMOVSERISSBETHAMGR::CreateMgr(FDono.get(), false, false), 5);
  ASSERT_EQ(wIss->RecordCount(), 1);
  EXPECT_EQ(wIss->FieldByName("BDCODTRIB").AsInteger(), 4);
  EXPECT_EQ(wIss->FieldByName("BDST").AsString(), "TRUE");
  EXPECT_EQ(wIss->FieldByName("BDORDEMREGESP").AsInteger(), 3);
  EXPECT_EQ(wIss->GetCODBANCO(), "001");
  EXPECT_EQ(wIss->GetNRCONTASERV(), "12345-6");
  EXPECT_FALSE(wIss->GetRECOLHERIMP_Bool());

  // Back to the screen: only "TRUE" ticks the box.
  for (const char* wValor : {"TRUE", "True", "X", ""}) {
    wBetha->Edit();
    wBetha->SetRECOLHERIMP(wValor);
    // Toggled before the load. With "X", for example, the box goes from unticked to ticked and the
    // load must untick it again.
    wRecolher.SetChecked(!wRecolher.Checked());
    wBetha->CarregarDados();
    EXPECT_EQ(wRecolher.Checked(), std::string(wValor) == "TRUE") << wValor;
    // Discards the trial value, so the stored flag is unchanged when the next round starts.
    wBetha->Cancel();
  }

  wSimpl->Edit();
  // No item chosen means there is no key to store, so the regime becomes null instead of keeping
  // 3.
  wRegime.SetItemIndex(-1);
  wSimpl->SetDados();
  EXPECT_TRUE(wSimpl->GetORDEMREGESP().IsNull());
  wSimpl->Cancel();

  // The row class of imported notes reads and writes its own columns.
  auto* wNota = Abre(TOKA_BASE_TTABREGESPSIMPLISSMGR::CreateMgr(FDono.get(), true, false), 5);
  // Code and substitution are reached here through the SimplISS manager, which has the accessors
  // of the imported note's row.
  EXPECT_EQ(wNota->GetCODTRIB(), 4);
  EXPECT_EQ(wNota->GetST(), "TRUE");
  wNota->Edit();
  wNota->SetCODTRIB(6);
  wNota->SetST("FALSE");
  wNota->Post();
  EXPECT_EQ(FBanco.Conexao().ValorSQL("select BDCODTRIB from OKA_EMP_TMOVSERISS where BDCHAVE = 5").AsInteger(), 6);
  // The bank written by Betha is still there after a post that changed only code and substitution.
  EXPECT_EQ(FBanco.Conexao().ValorSQL("select BDCODBANCO from OKA_EMP_TMOVSERISS where BDCHAVE = 5").AsString(), "001");
}

TEST_F(DadosISSOutrosMunicipios, LookupCombosOfDeissAndDir) {
  // Key 8 has no row in either table yet, so both datasets open empty; the rows are appended
  // further down.
  auto* wDeiss = Abre(TOKA_EMP_TMOVSERDEISSMGR::CreateMgr(FDono.get(), true), 8);
  auto* wDir = Abre(TOKA_EMP_TMOVSERDIRMGR::CreateMgr(FDono.get(), true), 8);
  TComboBox_Loockup_Padrao_KVT wTpRec(FDono.get()), wTipoDir(FDono.get());
  for (auto* c : {&wTpRec, &wTipoDir}) {
    // Keys 11 and 12 cannot be confused with item indexes, so a saved index would be noticed.
    c->AddItemChave("primeiro", Variant(11));
    c->AddItemChave("segundo", Variant(12));
  }
  wDeiss->SetCODTPREC_MGR(&wTpRec);
  wDir->SetComboBoxTipoDir(&wTipoDir);

  // No row: the combos stay as they are.
  wTpRec.SetItemIndex(1);
  wDeiss->CarregarDados();
  EXPECT_EQ(wTpRec.ItemIndex(), 1);

  // The company and key setters belong to the common base class, so one loop can prepare rows of
  // different layouts.
  for (auto* d : std::vector<TDadosMovSerISSPadraoDBMgr*>{wDeiss, wDir}) {
    d->Append();
    d->SetCODEMP(1);
    d->SetCHAVE(8);
  }
  wTpRec.SetItemIndex(0);
  // One combo has a choice and the other has none, which shows both results of saving: key 11 for
  // DEISS and null for DIR.
  wTipoDir.SetItemIndex(-1);
  wDeiss->SetDados();
  wDir->SetDados();
  wDeiss->Post();
  wDir->Post();
  EXPECT_EQ(FBanco.Conexao().ValorSQL("select BDCODTPREC from OKA_EMP_TMOVSERDEISS where BDCHAVE = 8").AsInteger(), 11);
  EXPECT_TRUE(FBanco.Conexao().ValorSQL("select BDCODTIPODIR from OKA_EMP_TMOVSERDIR where BDCHAVE = 8").IsNull());

  // Cleared first, so index 0 afterwards can only come from the stored key 11.
  wTpRec.SetItemIndex(-1);
  wDeiss->CarregarDados();
  EXPECT_EQ(wTpRec.ItemIndex(), 0);
}

TEST_F(DadosISSOutrosMunicipios, RecifeTaxationTypeAndCuritibaIdentification) {
  auto* wRecife = Abre(TOKA_EMP_TMOVSERRECIFEMGR::CreateMgr(FDono.get(), true), 9);
  TComboBox wTipo(FDono.get());
  // The empty first item makes the index equal to the code: code 2 is at index 2, and index 0
  // stands for no type.
  for (const char* w : {"", "01 - Tributação no Município", "02 - Tributação Fora do Município", "03 - Operação Isenta"})
    wTipo.Items()->Add(w);
  wRecife->SetCODTPTRIB_MGR(&wTipo);

  // A different item is chosen beforehand to prove the reset. An empty dataset sends this combo to
  // item 0, whereas the DEISS combo keeps its choice.
  wTipo.SetItemIndex(3);
  wRecife->CarregarDados();  // no row: item 0
  EXPECT_EQ(wTipo.ItemIndex(), 0);

  wRecife->Append();
  wRecife->SetCODEMP(1);
  wRecife->SetCHAVE(9);
  wRecife->SetCODTPTRIB(2);
  wTipo.SetItemIndex(-1);  // nothing chosen: the stored type stays
  wRecife->SetDados();
  EXPECT_EQ(wRecife->GetCODTPTRIB(), 2);
  wRecife->CarregarDados();
  EXPECT_EQ(wTipo.ItemIndex(), 2);
  // A code 0 and a null look the same on the screen: each one moves the combo from item 3 back to
  // the empty item.
  for (const Variant& wValor : {Variant(0), Variant()}) {
    // Written through the field, because that way a null can be stored as well as a number.
    wRecife->FieldByName("BDCODTPTRIB").SetAsVariant(wValor);
    wTipo.SetItemIndex(3);
    wRecife->CarregarDados();
    EXPECT_EQ(wTipo.ItemIndex(), 0);
  }
  wTipo.SetItemIndex(3);
  wRecife->SetDados();
  wRecife->Post();
  EXPECT_EQ(FBanco.Conexao().ValorSQL("select BDCODTPTRIB from OKA_EMP_TMOVSERRECIFE where BDCHAVE = 9").AsInteger(), 3);

  auto* wCur = TOKA_EMP_TMOVSERITENSCURMGR::CreateMgr(FDono.get(), true, false);
  EXPECT_EQ(wCur->GetTipoAgregacaoTreeView(), 2);
  Abre(wCur, 9);
  TComboBox wIdNf(FDono.get());
  for (const char* w : {"N – Documento fiscal normal", "S – Caracteriza substituição tributária/retenção órgão público",
                        "R - Caracteriza retenção na fonte"})
    wIdNf.Items()->Add(w);
  TEdit wOrdem(FDono.get());
  // The order number is part of what SetDados copies, so it is typed before the save and read back
  // from the row as 2.
  wOrdem.SetText("2");
  wCur->SetCODIDNF_MGR(&wIdNf);
  wCur->SetEditORDEM(&wOrdem);
  wCur->Append();
  wCur->SetCODEMP(1);
  wCur->SetCHAVE(9);
  wIdNf.SetItemIndex(-1);
  wCur->SetDados();  // nothing chosen stores -1
  EXPECT_EQ(wCur->GetCODIDNF(), -1);
  EXPECT_EQ(wCur->GetORDEM(), 2);
  // A choice made after the save; since the row holds -1, the load must not touch it.
  wIdNf.SetItemIndex(1);
  wCur->CarregarDados();  // -1 leaves the combo as it is
  EXPECT_EQ(wIdNf.ItemIndex(), 1);
  // This combo has no empty item, so codes count from 0 and code 2 selects the third caption.
  wCur->SetCODIDNF(2);
  wCur->CarregarDados();
  EXPECT_EQ(wIdNf.ItemIndex(), 2);
  wCur->Post();
}

TEST_F(DadosISSOutrosMunicipios, ScreensAndTheDirOnlyForReceivedServices) {
  std::vector<std::string> wTelas;
  // In the same order as the managers below, because the opened screens are compared with this
  // list as a whole.
  const std::vector<std::string> cNomes = {"TfrDadosMovSerDIR", "TfrDadosMovSerDEISS", "TfrDadosMovSerBetha",
                                           "TfrDadosMovSerSimplISS", "TfrDadosMovSerRECIFE",
                                           "TfrDadosMovSerITENSCUR", "TfrLancamentoMovSerMatBetha"};
  for (const auto& n : cNomes)
    TPackagesUtil::RegistraTela(n, [&](const TPedidoTela& p) { wTelas.push_back(p.FNomeClasse); });

  auto* wMestre = TOKA_EMP_TMOVSERRECIFEMGR::CreateMgr(FDono.get(), true);
  auto* wDir = TOKA_EMP_TMOVSERDIRMGR::CreateMgr(FDono.get(), true);
  // The DIR manager comes first to match the first name, and is also kept in its own variable for
  // the separate check of the launch type.
  std::vector<TDadosMovSerISSPadraoDBMgr*> wDaos = {
      wDir,
      TOKA_EMP_TMOVSERDEISSMGR::CreateMgr(FDono.get(), true),
      TOKA_EMP_TMOVSERISSBETHAMGR::CreateMgr(FDono.get(), true, false),
      TOKA_BASE_TTABREGESPSIMPLISSMGR::CreateMgr(FDono.get(), true, false),
      TOKA_EMP_TMOVSERRECIFEMGR::CreateMgr(FDono.get(), true),
      TOKA_EMP_TMOVSERITENSCURMGR::CreateMgr(FDono.get(), true, false),
      TOKA_EMP_TMOVSERMATBETHAMGR::CreateMgr(FDono.get(), true)};
  // Show depends on the master's state, so every manager is attached before the master is put into
  // editing.
  for (auto* d : wDaos) wMestre->AddAggregateDAO(d);
  Abre(wMestre, 1);
  // Puts the master into an edit state. With that condition met, the launch type alone explains
  // why the DIR screen stays closed at first.
  wMestre->Append();

  wDir->SetTipLan(0);  // a service the company provided: nothing opens
  wDir->Show(nullptr);
  EXPECT_TRUE(wTelas.empty());
  wDir->SetTipLan(1);
  for (auto* d : wDaos) d->Show(nullptr);
  // Each manager opened its screen exactly once, and the refused DIR call left no entry.
  EXPECT_EQ(wTelas, cNomes);
  wMestre->Cancel();
  // The callbacks refer to the local vector and must not remain registered after it is gone.
  for (const auto& n : cNomes) TPackagesUtil::RegistraTela(n, nullptr);
}

TEST_F(DadosISSOutrosMunicipios, BethaMaterialsAndCodeTables) {
  // The two creation functions differ in how the manager posts: this one keeps tpMemory,
  // CreateMgrFirst0 gives tpFirst0.
  auto* wMat = TOKA_EMP_TMOVSERMATBETHAMGR::CreateMgr(FDono.get(), true);
  EXPECT_EQ(wMat->GetTypePost(), tpMemory);
  EXPECT_EQ(wMat->GetOrderField(), "BDORDEMMAT");
  EXPECT_EQ(TOKA_EMP_TMOVSERMATBETHAMGR::CreateMgrFirst0(FDono.get(), true)->GetTypePost(), tpFirst0);
  EXPECT_EQ(TOKA_BASE_TTABTIPODIRMGR::CreateMgrFirst0(FDono.get(), true)->GetTypePost(), tpFirst0);
  // With its third argument true, this creation function gives tpIntegracao instead of tpFirst0.
  EXPECT_EQ(TOKA_BASE_TTABREGESPSIMPLISSMGR::CreateMgrFirst0(FDono.get(), true, true)->GetTypePost(), tpIntegracao);

  // The city-code kinds a municipal file reads by their descriptions.
  auto* wTipos = TOKA_BASE_TTABTIPOEXPCODCIDMGR::CreateMgr(FDono.get(), false);
  // Ordered by code so that the first row is predictable; the description is read from it without
  // moving the cursor.
  wTipos->CommandText("select * from OKA_BASE_TTABTIPOEXPCODCID order by BDCODTIPOEXPCODCID", eaOpen);
  ASSERT_EQ(wTipos->RecordCount(), 2);
  EXPECT_EQ(wTipos->GetDESCTIPOEXPCODCID(), "IBGE");

  // The types of receipt: one manager per consultation list.
  EXPECT_EQ(TOKA_BASE_TTABTRECMGR::GetDAOTabTRec(FDono.get(), nullptr), nullptr);
  TObjListaDAOConsulta wLista(FDono.get());
  // The first call creates the manager and enters it in the list. A second call with the same list
  // returns the same pointer and the count stays at 1, so callers sharing a list share one
  // manager.
  auto* wTRec = TOKA_BASE_TTABTRECMGR::GetDAOTabTRec(FDono.get(), &wLista);
  ASSERT_NE(wTRec, nullptr);
  EXPECT_EQ(wLista.Count(), 1);
  ASSERT_NE(wTRec->DAOTabTRecExistentes(), nullptr);
  EXPECT_EQ(wTRec->GetDataSetName(), "TBOKA_BASE_TTABTREC");
  EXPECT_EQ(TOKA_BASE_TTABTRECMGR::GetDAOTabTRec(FDono.get(), &wLista), wTRec);
  EXPECT_EQ(wLista.Count(), 1);
}

}  // namespace dadosissoutrosmunicipios_test
