// ICMS-ST reimbursement records of product lines (C180, C181, C185, C186, C380): the screen's load
// and save, the unit abbreviation, the binding of each member and the import writer that adds the
// lines of one product line.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "entries/sped/uImportacaoLancamento1250.h"
#include "entries/sped/uOKA_EMP_TMOVC180_C380_1250DBMGR.h"
#include "platform/kvt/Dialogos.h"
#include "platform/kvt/controles/Edit_Codigo_Search_KVT.h"
#include "platform/kvt/controles/Edit_Numerico_Padrao_KVT.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/rtl/StringList.h"
#include "platform/vcl/StdCtrls.h"
#include "support/BancoTeste.h"

using namespace escrita;

namespace RessarcimentoST1250Test_ {

// Every test starts with its own database object and five master edits that stand for the key of
// the product line. A test creates a manager with CreateMgr and, where the screen is involved,
// passes it through Mestre so that SetDados and CarregarDados find their keys in those edits. The
// import tests go without Mestre and give the keys to the writer instead. Controls and managers
// are created with FDono as owner, so the tests never delete them.
class RessarcimentoFixture_1250 : public ::testing::Test {
protected:
  teste::TBancoTeste FBanco;
  // Has to stay between FBanco and the edits: the edits' initializers already use FDono, and
  // members are destroyed in reverse order, so the owned components go while the database object
  // still exists.
  std::unique_ptr<TComponent> FDono = std::make_unique<TComponent>(nullptr);
  TEdit_Codigo_Search_KVT* FEmp = new TEdit_Codigo_Search_KVT(FDono.get());
  TEdit_Codigo_Search_KVT* FChave = new TEdit_Codigo_Search_KVT(FDono.get());
  TEdit_Codigo_Search_KVT* FOrdem = new TEdit_Codigo_Search_KVT(FDono.get());
  TEdit_Codigo_Search_KVT* FOrdemPro = new TEdit_Codigo_Search_KVT(FDono.get());
  TEdit_Codigo_Search_KVT* FProduto = new TEdit_Codigo_Search_KVT(FDono.get());

  void Exec(const std::string& s) { FBanco.Conexao().ExecSQL(s); }
  Variant Valor(const std::string& s) { return FBanco.Conexao().ValorSQL(s); }
  // Returns the manager with its concrete type, so a CreateMgr call can be wrapped in place and
  // the register's own setters stay reachable.
  template <class T>
  T* Mestre(T* c) {
    c->setEditCODEMP(FEmp);
    c->setEditCHAVE(FChave);
    c->setEditORDEM(FOrdem);
    c->setEditORDEMPRO(FOrdemPro);
    c->setEditCODPROD(FProduto);
    return c;
  }
};

}  // namespace RessarcimentoST1250Test_

using namespace RessarcimentoST1250Test_;

TEST_F(RessarcimentoFixture_1250, EachMemberBindsItsTableAsItsRegisterSays) {
  struct Caso {
    TOKA_EMP_TSTRS1250_PADRAOMGR* M;
    const char* Tabela;
    TTypePost Post;
    bool Sessao;
  };
  // The flags after the owner decide the binding. First true and second false gives tpMemory,
  // second true gives tpIntegracao. The third flag leads to the session's temporary table only
  // together with the second: C185 with true, true, true is bound to
  // TMP_OKA_EMP_TMOVC185_1250_TEMP, while C186 with true, false, true stays on its plain table.
  const Caso wCasos[] = {
      {TOKA_EMP_TMOVC180_1250MGR::CreateMgr(FDono.get(), true, false), "OKA_EMP_TMOVC180_1250", tpMemory, false},
      {TOKA_EMP_TMOVC181_1250MGR::CreateMgr(FDono.get(), false, true), "OKA_EMP_TMOVC181_1250", tpIntegracao, false},
      {TOKA_EMP_TMOVC185_1250MGR::CreateMgr(FDono.get(), true, true, true), "TMP_OKA_EMP_TMOVC185_1250_TEMP",
       tpIntegracao, true},
      {TOKA_EMP_TMOVC186_1250MGR::CreateMgr(FDono.get(), true, false, true), "OKA_EMP_TMOVC186_1250", tpMemory, false},
      {TOKA_EMP_TMOVC380_1250MGR::CreateMgr(FDono.get(), true, true, false), "OKA_EMP_TMOVC380_1250", tpIntegracao,
       false},
  };
  for (const auto& c : wCasos) {
    SCOPED_TRACE(c.Tabela);
    EXPECT_EQ(c.M->GetTableName(), c.Tabela);
    EXPECT_EQ(c.M->GetTypePost(), c.Post);
    EXPECT_EQ(c.M->GetTipoAgregacaoTreeView(), 2);
    EXPECT_TRUE(c.M->GetCarregaTodosRegistrosCadastro());
    // The order field is checked for the in-memory rows, which are kept by BDORDEM.
    if (c.Post == tpMemory) {
      EXPECT_EQ(c.M->GetOrderField(), "BDORDEM");
    }
    if (c.Sessao) {
      EXPECT_EQ(c.M->GetPacketRecords(), 2000);
    }
  }
  EXPECT_EQ(wCasos[0].M->GetDataSetName(), "tbOKA_EMP_TMOVC180_1250");
  // Case 1 is the one created with the first flag false, which binds it to the consultation data
  // module.
  EXPECT_EQ(wCasos[1].M->GetDataModuleName(), "dmYKEmpresaConsulta");
  // Import without a session: the empty structure, C185 with the product columns of the line.
  auto* c185 = TOKA_EMP_TMOVC185_1250MGR::CreateMgr(FDono.get(), true, true, false);
  EXPECT_TRUE(c185->Active());
  EXPECT_NE(c185->FindField("BDCODSAIDA"), nullptr);
  EXPECT_NE(wCasos[1].M->FindField("BDSERIEMAQ"), nullptr);
  // The tpFirst0 variant carries no order field, unlike the tpMemory managers above.
  auto* f0 = TOKA_EMP_TMOVC380_1250MGR::CreateMgrFirst0(FDono.get(), true);
  EXPECT_EQ(f0->GetTypePost(), tpFirst0);
  EXPECT_TRUE(f0->GetOrderField().empty());
}

// The stored row has order 1, product order 3 and product 8. The master edits hold company 1, key
// 15 and order 2, with the other two never filled. SetDados therefore changes the order from 1 to
// 2 and must leave 3 and 8 alone, because an empty master edit does not overwrite a stored key.
TEST_F(RessarcimentoFixture_1250, SavingKeepsTheKeysTheMasterLeavesEmptyAndTheUnitDropsItsFirstComma) {
  Exec("INSERT INTO OKA_EMP_TMOVC185_1250 (BDCODEMP, BDCHAVE, BDORDEM, BDORDEMPRO, BDCODPROD) VALUES (1, 15, 1, 3, 8)");
  auto* c = Mestre(TOKA_EMP_TMOVC185_1250MGR::CreateMgr(FDono.get(), true, false, false));
  c->CommandText("select * from OKA_EMP_TMOVC185_1250 where BDCODEMP = 1 and BDCHAVE = 15");
  FEmp->SetValor(1);
  FChave->SetValor(15);
  FOrdem->SetValor(2);
  c->SetDados();
  EXPECT_EQ(c->GetORDEMPRO(), 3);  // the product-order edit is empty
  EXPECT_EQ(c->GetORDEM(), 2);
  EXPECT_EQ(c->GetCODPROD(), 8);  // so is the product edit

  // Two commas show that the first one alone is dropped: 'K,G,X' becomes "KG,X". A code without a
  // row in the table gives an empty text.
  Exec("INSERT INTO TUNIDADEMEDIDA (BDCODUNIMED, BDAPEUNIMED) VALUES (901, 'K,G,X')");
  EXPECT_EQ(c->RetornaUniMed(901), "KG,X");
  EXPECT_EQ(c->RetornaUniMed(902), "");
}

// The row fills each amount with a different number, so a value loaded into the wrong edit would
// show. Reason 5, stock 7 and refund 9 are stored but must not reach their edits, while quantity
// 2, unit value 1.5, own ICMS 0.25 and ICMS-ST 0.75 must.
TEST_F(RessarcimentoFixture_1250, LoadingAC180ShowsQuantityUnitValueAndOwnIcmsOnly) {
  Exec("INSERT INTO OKA_EMP_TMOVC180_1250 (BDCODEMP, BDCHAVE, BDORDEM, BDORDEMPRO, BDCODMOTIVO, BDQTDCONVERTIDA, "
       "BDVLRUNICONVERTIDO, BDVLRUNITICMSOP, BDVLRUNITICMSSTESTOQUE, BDVLRUNITICMSSTRESTITUIR, BDCODUNIMED, "
       "BDRESPRETENCAO, BDVLRUNITICMSST) VALUES (1, 15, 1, 1, 5, 2, 1.5, 0.25, 7, 9, 4, 1, 0.75)");
  auto* c = Mestre(TOKA_EMP_TMOVC180_1250MGR::CreateMgr(FDono.get(), true, false));
  c->CommandText("select * from OKA_EMP_TMOVC180_1250 where BDCODEMP = 1");
  auto wNum = [&]() { return new TEdit_Numerico_Padrao_KVT(FDono.get()); };
  auto* wMotivo = new TEdit_Codigo_Search_KVT(FDono.get());
  auto *wQtd = wNum(), *wUnit = wNum(), *wOp = wNum(), *wEstoque = wNum(), *wRestit = wNum(), *wST = wNum();
  auto* wResp = new TComboBox(FDono.get());
  // The column stores the position in this list, counted from 0, so the stored 1 selects
  // "Remetente indireto". Changing the order of the items changes the meaning of saved rows.
  for (const char* i : {"Remetente direto", "Remetente indireto", "Próprio declarante"}) wResp->Items()->Add(i);
  c->SetCODMOTIVO_MGR(wMotivo);
  c->SetQTDCONVERTIDA_MGR(wQtd);
  c->SetVLRUNICONVERTIDO_MGR(wUnit);
  c->SetVLRUNITICMSOP_MGR(wOp);
  c->SetVLRUNITICMSSTESTOQUE_MGR(wEstoque);
  c->SetVLRUNITICMSSTRESTITUIR_MGR(wRestit);
  c->SetVLRUNITICMSST_MGR(wST);
  c->SetRESPRETENCAO_MGR(wResp);
  c->CarregarDados();
  EXPECT_DOUBLE_EQ(wQtd->GetValor(), 2.0);
  EXPECT_DOUBLE_EQ(wUnit->GetValor(), 1.5);
  EXPECT_DOUBLE_EQ(wOp->GetValor(), 0.25);
  EXPECT_EQ(wMotivo->Text(), "");
  EXPECT_DOUBLE_EQ(wEstoque->GetValor(), 0.0);
  EXPECT_DOUBLE_EQ(wRestit->GetValor(), 0.0);
  EXPECT_DOUBLE_EQ(wST->GetValor(), 0.75);
  EXPECT_EQ(wResp->ItemIndex(), 1);
  // The unit has no control bound here. The manager itself keeps the loaded code 4.
  EXPECT_EQ(c->GetCODUNIMED_MGR(), 4);

  // Saved with no collection model chosen: 0; no retention chosen: -1.
  auto* wArrec = new TComboBox(FDono.get());
  wArrec->Items()->Add("Documento estadual");
  wArrec->Items()->Add("GNRE");
  c->SetCODARRECADACO_MGR(wArrec);
  wResp->SetItemIndex(-1);
  c->SetDados();
  EXPECT_EQ(c->GetCODARRECADACO(), 0);
  EXPECT_EQ(c->GetRESPRETENCAO(), -1);
  // The 0.75 comes back from the edit that CarregarDados filled, so a load followed by a save does
  // not lose it.
  EXPECT_DOUBLE_EQ(c->GetVLRUNITICMSST(), 0.75);
}

TEST_F(RessarcimentoFixture_1250, SavingAC181WithABlankNumberStoresZeroAndTheModelByItsText) {
  // A model whose code is not its text (the database's own model 55 set aside).
  Exec("DELETE FROM OKA_BASE_TTABMODELOLAN WHERE BDMODELOSTR = '55'");
  // MATCHING rewrites an existing row 31 instead of adding a second one. With the former '55' row
  // deleted, the text '55' leads to code 31.
  Exec("UPDATE OR INSERT INTO OKA_BASE_TTABMODELOLAN (BDMODELO, BDMODELOSTR) VALUES (31, '55') MATCHING (BDMODELO)");
  auto* c = Mestre(TOKA_EMP_TMOVC181_1250MGR::CreateMgr(FDono.get(), true, false));
  // No row here has a null company, so the set opens empty and SetDados has to create the record
  // without an Append from the test.
  c->CommandText("select * from OKA_EMP_TMOVC181_1250 where bdCODEMP is null");
  auto* wModelo = new TComboBox(FDono.get());
  // The text "55" stands twice, at positions 1 and 2. Saving from position 2 stores code 31, found
  // by the text, and loading can then only return to the first match, position 1.
  for (const char* i : {"01", "55", "55"}) wModelo->Items()->Add(i);
  // Never receives a text: the blank number must be stored as 0 and not as null.
  auto* wNum = new TEdit(FDono.get());
  auto* wSerie = new TEdit(FDono.get());
  c->SetMODELO_MGR(wModelo);
  c->SetNUMDOC_MGR(wNum);
  c->SetSERIE_MGR(wSerie);
  FEmp->SetValor(1);
  FChave->SetValor(15);
  FOrdem->SetValor(1);
  FOrdemPro->SetValor(1);
  wModelo->SetItemIndex(2);
  wSerie->SetText("1");
  c->SetDados();
  EXPECT_FALSE(c->FieldByName("BDNUMDOC").IsNull());
  EXPECT_EQ(c->GetNUMDOC(), 0);
  EXPECT_EQ(c->GetMODELO(), 31);
  EXPECT_EQ(c->GetSERIE(), "1");
  // Loaded back, the first item of the model's text is chosen.
  wModelo->SetItemIndex(-1);
  c->CarregarDados();
  EXPECT_EQ(wModelo->ItemIndex(), 1);
}

// A line is given to the writer as InicializaVariaveis, the four keys, the values and then
// SetRegistro, which writes it. Both passes use the key 1/15/1/1, so the second adds to the record
// of the first: 2 + 3 = 5 for the quantity and 1.5 + 1.5 = 3 for the unit value.
TEST_F(RessarcimentoFixture_1250, TheWriterAddsTheLinesOfOneProductLineAndMapsTheRetention) {
  auto* c185 = TOKA_EMP_TMOVC185_1250MGR::CreateMgr(FDono.get(), true, true, false);
  TImportacaoLancamentoC185 w(FDono.get());
  w.SetDaoMov1250(c185);
  for (double q : {2.0, 3.0}) {
    w.InicializaVariaveis();
    w.SetCodEmpLay(1);
    w.SetChaveLay(15);
    w.SetOrdemLay(1);
    w.SetOrdemProLay(1);
    w.SetQtdConvertida(q);
    w.SetVlrUnitConvert(1.5);
    w.SetVlrUnitICMSOP(0);  // given as 0: not added, not written
    w.SetCodMotivoLay("XX999");  // unknown reason: skipped
    w.SetRegistro();
  }
  ASSERT_EQ(c185->RecordCount(), 1);
  EXPECT_DOUBLE_EQ(c185->GetQTDCONVERTIDA(), 5.0);
  EXPECT_DOUBLE_EQ(c185->GetVLRUNICONVERTIDO(), 3.0);
  EXPECT_TRUE(c185->FieldByName("BDVLRUNITICMSOP").IsNull());
  EXPECT_TRUE(c185->FieldByName("BDCODMOTIVO").IsNull());
  // The test sets no entry type. The code 103 is filled in during the import.
  EXPECT_EQ(c185->GetTIPOLANCAMENTO(), 103);

  auto* c180 = TOKA_EMP_TMOVC180_1250MGR::CreateMgr(FDono.get(), true, true);
  TImportacaoLancamentoC180 w180(FDono.get());
  w180.SetDaoMov1250(c180);
  // The file counts the retention from 1 and the column from 0, so 1 is stored as 0 and 3 as 2. A
  // 0 means not informed and leaves null, and 4 is stored unchanged.
  const struct {
    int Resp;
    bool Nulo;
    int Gravado;
  } wCasos[] = {{1, false, 0}, {3, false, 2}, {0, true, 0}, {4, false, 4}};
  int wPro = 0;
  for (const auto& k : wCasos) {
    SCOPED_TRACE(k.Resp);
    w180.InicializaVariaveis();
    w180.SetCodEmpLay(1);
    w180.SetChaveLay(15);
    w180.SetOrdemLay(1);
    // A new product order per case gives each one its own record. With a repeated key the cases
    // would fall into one record and the count of 4 would fail.
    w180.SetOrdemProLay(++wPro);
    w180.SetRespRetencao(k.Resp);
    w180.SetRegistro();
    // Null is checked apart from the value because 0 is a valid stored retention, as the first
    // case shows.
    EXPECT_EQ(c180->FieldByName("BDRESPRETENCAO").IsNull(), k.Nulo);
    if (!k.Nulo) {
      EXPECT_EQ(c180->GetRESPRETENCAO(), k.Gravado);
    }
  }
  EXPECT_EQ(c180->RecordCount(), 4);
}

// The writer receives texts and stores codes: the adjustment code 'SP10090710' is found as reason
// 57 and the abbreviation 'CX' as unit 903. Both rows must exist before SetRegistro runs.
TEST_F(RessarcimentoFixture_1250, TheWriterMapsReasonAndUnitAndKeepsReferencesOfAC181) {
  Exec("INSERT INTO OKA_BASE_TTABINFAD57 (BDORDEM57, BDCODAJUR) VALUES (57, 'SP10090710')");
  Exec("INSERT INTO TUNIDADEMEDIDA (BDCODUNIMED, BDAPEUNIMED) VALUES (903, 'CX')");
  auto* c181 = TOKA_EMP_TMOVC181_1250MGR::CreateMgr(FDono.get(), true, true);
  TImportacaoLancamentoC181 w(FDono.get());
  w.SetDaoMov1250(c181);
  w.InicializaVariaveis();
  w.SetCodEmpLay(1);
  w.SetChaveLay(15);
  w.SetOrdemLay(1);
  w.SetOrdemProLay(1);
  w.SetCodMotivoLay("SP10090710");
  w.SetUnidMedidaLay("CX");
  w.SetNumDoc(123);
  w.SetSerie("2");
  w.SetRegistro();
  EXPECT_EQ(c181->GetCODMOTIVO(), 57);
  EXPECT_EQ(c181->GetCODUNIMED(), 903);
  EXPECT_EQ(c181->GetNUMDOC(), 123);
  // A second line without reason nor number keeps them.
  w.InicializaVariaveis();
  w.SetCodEmpLay(1);
  w.SetChaveLay(15);
  w.SetOrdemLay(1);
  w.SetOrdemProLay(1);
  w.SetRegistro();
  ASSERT_EQ(c181->RecordCount(), 1);
  EXPECT_EQ(c181->GetCODMOTIVO(), 57);
  EXPECT_EQ(c181->GetNUMDOC(), 123);
  EXPECT_EQ(c181->GetSERIE(), "2");
}

TEST_F(RessarcimentoFixture_1250, ReviewButtonOfALineWithoutRowsSaysThereIsNothing) {
  // The scripted responder stands in for the user and records each dialog, so the messages can be
  // read afterwards.
  TRespondedorRoteiro wRoteiro;
  TInstalaRespondedor wInstala(wRoteiro);
  auto* wLinha = TOKA_EMP_TMOVC185_1250MGR::CreateMgr(FDono.get(), true, true, false);  // a master with no row
  auto* c = TOKA_EMP_TMOVC186_1250MGR::CreateMgr(FDono.get(), true, true, false);
  c->Click1250(nullptr, wLinha);  // nothing aggregated
  wLinha->AddAggregateDAO(c);
  c->Click1250(nullptr, wLinha);  // the master holds no row
  // Stops the test if a dialog is missing, since the loop below would pass on an empty list.
  ASSERT_EQ(wRoteiro.Dialogos().size(), 2u);
  for (const auto& d : wRoteiro.Dialogos()) EXPECT_EQ(d.FMensagem, "Não há dados a serem importados!");
}

TEST_F(RessarcimentoFixture_1250, LoadingWhileInsertingCopiesOnlyTheMasterKeys) {
  auto* c = Mestre(TOKA_EMP_TMOVC185_1250MGR::CreateMgr(FDono.get(), true, false, false));
  c->CommandText("select * from OKA_EMP_TMOVC185_1250 where bdCODEMP is null");
  auto* wEmp = new TEdit_Codigo_Search_KVT(FDono.get());
  auto* wOrdemPro = new TEdit_Codigo_Search_KVT(FDono.get());
  auto* wQtd = new TEdit_Numerico_Padrao_KVT(FDono.get());
  c->SetCODEMP_MGR(wEmp);
  c->SetORDEMPROD_MGR(wOrdemPro);
  c->SetQTDCONVERTIDA_MGR(wQtd);
  FEmp->SetValor(1);
  FOrdemPro->SetValor(4);
  c->Append();
  // The record holds 7 but the edit must stay at 0: while a row is being inserted, the load fills
  // the key edits from the master and leaves the values alone.
  c->SetQTDCONVERTIDA(7);
  c->CarregarDados();
  EXPECT_EQ(wEmp->GetCodigo(), 1);
  EXPECT_EQ(wOrdemPro->GetCodigo(), 4);
  EXPECT_DOUBLE_EQ(wQtd->GetValor(), 0.0);
}
