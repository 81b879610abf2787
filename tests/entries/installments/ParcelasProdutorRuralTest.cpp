// Installments of other documents, the settlement state that prepares a down payment, and the
// rural-producer data: bindings by flag, the document number of the installments, the screen
// choice and the exchange between the rural-producer screen and its row.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "entries/installments/uMovParDemDocDBMGR.h"
#include "entries/installments/uMovParPgtoDBMGR.h"
#include "entries/installments/uOKA_EMP_TMOVPRDBMGR.h"
#include "platform/kvt/PackagesUtil.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/vcl/StdCtrls.h"
#include "support/BancoTeste.h"
#include "support/TelasHospedeiro.h"

using namespace escrita;
using teste::TfrLancamentoDemaisDocumentos;
using teste::TfrLancamentoEntrada;

namespace {


// Runs the installment, payment and rural-producer managers against a test database that each test
// sets up for itself. The database is declared before the owner component, and the managers are
// created under that owner, so the owner goes away first and the database outlives it. Values go
// in through setters or linked edits, and are then read back from getters, from a second manager
// or by direct SQL. Screens are not opened: callbacks registered under the screen names record
// each request. The helper builds the rural-producer manager that the later tests share.
TOKA_EMP_TMOVPRMGR* CriaPR(TComponent* prDono) {
  return CriaMgrTabela<TOKA_EMP_TMOVPRMGR>(prDono, LigacaoTabela("OKA_EMP_TMOVDEMAISDOCPR", true));
}

}  // namespace

TEST(ParcelasDemaisDocumentos, BindingsFollowTheirFlags) {
  teste::TBancoTeste wBanco;
  TComponent wDono(nullptr);
  struct TCaso {
    bool Cad, Memory, Integracao;
    const char* DataModule;
    TTypePost Tipo;
    const char* Ordem;
  };
  // Only the memory cases carry an order field; the two cases bound to the consultation module
  // expect an empty one.
  const std::vector<TCaso> wCasos = {
      {true, true, false, "dmYKEmpresaCadastro", tpMemory, "bdORDEMPAR"},
      {true, true, true, "dmYKEmpresaCadastro", tpMemory, "bdORDEMPAR"},  // memory wins over import
      {false, false, true, "dmYKEmpresaConsulta", tpIntegracao, ""},
      {false, false, false, "dmYKEmpresaConsulta", tpTable, ""},
  };
  for (const auto& c : wCasos) {
    // gtest prints a bool as a word, so a failure in the first case is labelled truetruefalse.
    SCOPED_TRACE(testing::Message() << c.Cad << c.Memory << c.Integracao);
    auto* w = TMovParDemDocMGR::CreateMgr(&wDono, c.Cad, c.Memory, c.Integracao);
    EXPECT_EQ(w->ClassName(), "TMovParDemDocMGR");
    EXPECT_EQ(w->GetTableName(), "OKA_EMP_TMOVF100PAR");
    EXPECT_EQ(w->GetDataSetName(), "tbOKA_EMP_TMOVF100PAR");
    EXPECT_EQ(w->GetDataModuleName(), c.DataModule);
    EXPECT_EQ(w->GetTypePost(), c.Tipo);
    EXPECT_EQ(w->GetOrderField(), c.Ordem);
    EXPECT_EQ(w->GetProcessoBloqueioLanc(), "frLancamentoDemaisDocumentos");
    EXPECT_EQ(w->GetTablePgto(), "OKA_EMP_TMOVF100PARPGTO");
    // The import structure: the computed columns of the importers, no rows.
    EXPECT_EQ(w->FindField("bdNRDOC") != nullptr, c.Integracao);
    if (c.Integracao) {
      EXPECT_TRUE(w->IsEmpty());
      EXPECT_EQ(w->FN("bdNRDOC").DataType(), ftInteger);
      EXPECT_NE(w->FindField("BDIDPULVO"), nullptr);
    }
  }
  auto* wPgto = TMovParPgtoDemDocMGR::CreateMgr(&wDono, true, true);
  EXPECT_EQ(wPgto->ClassName(), "TMovParPgtoDemDocMGR");
  EXPECT_EQ(wPgto->GetTableName(), "OKA_EMP_TMOVF100PARPGTO");
  EXPECT_EQ(wPgto->GetTypePost(), tpMemory);
  EXPECT_EQ(wPgto->GetOrderField(), "bdCODPGTOPAR");
  EXPECT_EQ(wPgto->GetNomeProcesso(), "Pagamento de demais documentos");
}

TEST(ParcelasDemaisDocumentos, DocumentNumberIsBlankUntilSetAndInstallmentsKeepTheirValues) {
  teste::TBancoTeste wBanco;
  TComponent wDono(nullptr);
  // Only the first flag is passed. The rows posted below are found again by a select from another
  // manager, so the defaults of the other flags must lead to the table and not to memory.
  auto* w = TMovParDemDocMGR::CreateMgr(&wDono, true);
  EXPECT_EQ(w->getNUMDOCINIMGR(), "");
  EXPECT_EQ(w->GetModRel(), -1);
  w->SetNUMDOCINIMGR("000123");
  EXPECT_EQ(w->getNUMDOCINIMGR(), "000123");
  // Inicializa has to drop the number set above, or the next document would start with the number
  // of the previous one.
  w->Inicializa();
  EXPECT_EQ(w->getNUMDOCINIMGR(), "");

  // A down payment and an installment, written and read back to the cent.
  for (int i = 0; i < 2; ++i) {
    w->Append();
    w->SetCODEMP(1);
    w->SetCHAVE(40);
    // Order counts from 1 and the installment number from 0: the first pass stores order 1,
    // installment 0, 100,01 and the second stores order 2, installment 1, 233,33.
    w->SetORDEMPAR(i + 1);
    w->SetPARCELAPAR(i);
    w->SetVALORPAR(Currency::Parse(i == 0 ? "100,01" : "233,33"));
    w->SetVALORRETFUNRURAL(Currency::Parse("1,5"));
    w->Post();
  }
  // A second manager does the reading, so the values come from the database and not from the
  // buffer of the one that wrote them. Sorting by order makes First land on the down payment.
  auto* wLeitura = TMovParDemDocMGR::CreateMgr(&wDono, false);
  wLeitura->CommandText("select * from OKA_EMP_TMOVF100PAR where BDCODEMP = 1 and BDCHAVE = 40 order by BDORDEMPAR");
  ASSERT_EQ(wLeitura->RecordCount(), 2);
  wLeitura->First();
  EXPECT_EQ(wLeitura->GetPARCELAPAR(), 0);
  EXPECT_EQ(wLeitura->GetVALORPAR(), Currency::Parse("100,01"));
  EXPECT_EQ(wLeitura->GetVALORRETFUNRURAL(), Currency::Parse("1,5"));
}

TEST(ParcelasDemaisDocumentos, DownPaymentSettersOnlyStore) {
  teste::TBancoTeste wBanco;
  TComponent wDono(nullptr);
  auto* w = TMovParPgtoDemDocMGR::CreateMgr(&wDono, true, true);
  // The defaults differ: an unset document number reads as "0", while an unset company is null.
  EXPECT_EQ(w->GetNrDoc().AsString(), "0");
  EXPECT_TRUE(w->GetCODEMP_MGR().IsNull());
  // The cast only yields a non-null address to compare later. A setter that looked inside the
  // object would be undefined behaviour here.
  auto* wContas = reinterpret_cast<TConf_Online_Lista*>(&wDono);  // only kept, never used here
  w->SetNrDoc(Variant("55"));
  w->SetContas(wContas);
  w->SetChave(40);
  w->SetOrdemPar(1);
  w->SetCODEMP_MGR(Variant(1));
  w->SetCHAVE_MGR(Variant(40));
  w->SetCODTER_MGR(7);
  w->SetOrdemPgto(1);
  w->SetTIPOMOVIMENTO_MGR(tmDemDoc);
  w->SetTIPOMOVIMENTOPAGAMENTO_MGR(tmpEntradaParcela);
  EXPECT_EQ(w->GetNrDoc().AsString(), "55");
  EXPECT_EQ(w->GetContas(), wContas);
  EXPECT_EQ(w->GetChave(), 40);
  EXPECT_EQ(w->GetOrdemPar(), 1);
  EXPECT_EQ(w->GetCODEMP_MGR().AsInt64(), 1);
  EXPECT_EQ(w->GetCHAVE_MGR().AsInt64(), 40);
  EXPECT_EQ(w->GetCODTER_MGR(), 7);
  EXPECT_EQ(w->GetOrdemPgto(), 1);
  EXPECT_EQ(w->GetTIPOMOVIMENTO_MGR(), tmDemDoc);
  EXPECT_EQ(w->GetTIPOMOVIMENTOPAGAMENTO_MGR(), tmpEntradaParcela);
  EXPECT_TRUE(w->IsEmpty());  // nothing was written
  // The manager posts to memory, so an empty row set alone would not show a direct write to the
  // table; the count covers that.
  EXPECT_EQ(wBanco.Conexao().ValorSQL("select count(*) from OKA_EMP_TMOVF100PARPGTO").AsInt64(), 0);
}

TEST(ProdutorRural, ScreenChoiceBySenderClassOnlyOverAnEntryBeingEdited) {
  teste::TBancoTeste wBanco;
  TComponent wDono(nullptr);
  std::vector<TPedidoTela> wPedidos;
  for (const char* n : {"TfrLancamentoPRDemaisDoc", "TfrLancamentoProdutorRural"})
    TPackagesUtil::RegistraTela(n, [&](const TPedidoTela& p) { wPedidos.push_back(p); });
  TfrLancamentoDemaisDocumentos wTelaDemDoc(nullptr);
  TfrLancamentoEntrada wTelaEntrada(nullptr);

  auto* wPR = CriaPR(&wDono);
  wPR->Show(&wTelaDemDoc);  // no entry
  auto* wPai = TDAOFactory::Create(&wDono, "dmYKEmpresaCadastro", "tbOKA_EMP_TMOVDEMAISDOC_F100",
                                   "OKA_EMP_TMOVDEMAISDOC_F100", 0, tpTable, "");
  // The entry that Show looks at is the DAO this manager is aggregated to, which is why the call
  // before this line had nothing to work on.
  wPai->AddAggregateDAO(wPR);
  wPai->Open();
  wPR->Show(&wTelaDemDoc);  // entry browsing
  EXPECT_TRUE(wPedidos.empty());

  // Append puts the entry in insert state, and from here on the same Show calls produce requests.
  wPai->Append();
  wPR->Show(&wTelaDemDoc);
  wPR->Show(&wTelaEntrada);
  wPR->Show(nullptr);
  // The size is asserted because the lines below index the vector.
  ASSERT_EQ(wPedidos.size(), 3u);
  EXPECT_EQ(wPedidos[0].FNomeClasse, "TfrLancamentoPRDemaisDoc");
  // Any sender other than the other-documents screen, a null one included, leads to the general
  // rural-producer screen.
  EXPECT_EQ(wPedidos[1].FNomeClasse, "TfrLancamentoProdutorRural");
  EXPECT_EQ(wPedidos[2].FNomeClasse, "TfrLancamentoProdutorRural");
  // The request carries the manager itself, so the screen works on this very row set.
  EXPECT_EQ(wPedidos[0].FObjetos.front().FComponente, wPR);
  EXPECT_EQ(wPedidos[0].FSender, &wTelaDemDoc);
  wPai->Cancel();
  // The callbacks hold a reference to the local wPedidos, so they must be unregistered before it
  // goes out of scope.
  for (const char* n : {"TfrLancamentoPRDemaisDoc", "TfrLancamentoProdutorRural"}) TPackagesUtil::RegistraTela(n, nullptr);
}

TEST(ProdutorRural, ScreenAndRowExchange) {
  teste::TBancoTeste wBanco;
  TComponent wDono(nullptr);
  auto* w = CriaPR(&wDono);
  TEdit wEmp(nullptr), wChave(nullptr), wImovel(nullptr), wConta(nullptr), wTer(nullptr);
  TComboBox wMov(nullptr), wTipLan(nullptr), wDoc(nullptr);
  for (TComboBox* c : {&wMov, &wTipLan, &wDoc})
    for (const char* i : {"a", "b", "c"}) c->AddItem(i, nullptr);
  w->setEditCODEMP(&wEmp);
  w->setEditCHAVE(&wChave);
  w->SetCODIMOVRUR_MGR(&wImovel);
  w->SetCTACOR_MGR(&wConta);
  w->SetCODTER_MGR(&wTer);
  w->SetTIPMOV_MGR(&wMov);
  w->SetTIPLAN_MGR(&wTipLan);

  // An empty key edit writes 0; account 0 leaves the column empty; without a document list the
  // number given is kept; operation kind -1 writes nothing.
  wEmp.SetText("1");
  wChave.SetText(" ");
  wImovel.SetText("3");
  wConta.SetText("0");
  wTer.SetText("8");
  wMov.SetItemIndex(2);
  wTipLan.SetItemIndex(1);
  // 4 lies outside the indexes 0 to 2 of the lists, so it can only come from this call. The
  // document list is filled but not linked yet.
  w->SetTIPDOC_MGR(4);
  w->Confirmar();
  EXPECT_EQ(w->GetCHAVE(), 0);
  EXPECT_TRUE(w->FN("BDCTACOR").IsNull());
  EXPECT_EQ(w->GetTIPDOC(), 4);
  EXPECT_EQ(w->GetTIPMOV(), 2);
  EXPECT_EQ(w->GetTIPLAN(), 1);
  EXPECT_TRUE(w->FN("BDTIPOPE").IsNull());
  w->Post();

  // The document list replaces the number; operation kind 0 is written; the numbers given for the
  // installment replace the edits.
  w->SetDOC_MGR(&wDoc);
  wDoc.SetItemIndex(1);
  wConta.SetText("12");
  wChave.SetText("40");
  w->SetTIPOPE_MGR(0);
  // The two keys stay apart: 41 is read from GetCHAVEPAR, while the key edit loaded at the end
  // still shows the 40 typed above.
  w->SetCHAVE_INT(41);
  w->Confirmar();
  w->Post();
  EXPECT_EQ(w->GetTIPDOC(), 1);
  EXPECT_EQ(w->GetTIPOPE(), 0);
  EXPECT_EQ(w->GetCTACOR(), 12);
  EXPECT_EQ(w->GetCHAVEPAR(), 41);
  // Confirmar ran twice with a Post after each, yet there is one row: the second run changed the
  // first row and did not add another.
  EXPECT_EQ(w->RecordCount(), 1);

  // Row -> screen: codes above 0 only.
  TEdit wImovel2(nullptr), wConta2(nullptr), wTer2(nullptr), wChave2(nullptr);
  TComboBox wDoc2(nullptr);
  for (const char* i : {"a", "b", "c"}) wDoc2.AddItem(i, nullptr);
  wConta2.SetText("keep");
  // Fresh edits replace the linked ones, so the texts checked below can only have come from the
  // row.
  w->setEditCHAVE(&wChave2);
  w->SetCODIMOVRUR_MGR(&wImovel2);
  w->SetCTACOR_MGR(&wConta2);
  w->SetCODTER_MGR(&wTer2);
  w->SetDOC_MGR(&wDoc2);
  w->Edit();
  // The row holds account 12 by now. Clearing it makes the "keep" text prove that an empty account
  // leaves its edit untouched.
  w->FN("BDCTACOR").Clear();
  w->Post();
  w->CarregarDados();
  EXPECT_EQ(wImovel2.Text(), "3");
  EXPECT_EQ(wConta2.Text(), "keep");
  EXPECT_EQ(wTer2.Text(), "8");
  EXPECT_EQ(wChave2.Text(), "40");
  EXPECT_EQ(wDoc2.ItemIndex(), 1);
  EXPECT_EQ(w->GetTIPDOC_MGR(), 1);
}

TEST(ProdutorRural, ExcluiLancamentoDeletesOnlyTheItemsRows) {
  teste::TBancoTeste wBanco;
  auto& c = wBanco.Conexao();
  c.ExecSQL("INSERT INTO OKA_EMP_TMOVDEMAISDOCPR (BDCODEMP, BDCHAVE, BDORDEM, BDCODIMOVRUR) VALUES (1, 40, 1, 3)");
  // This row differs from the first in its key alone, so a delete that ignored the key would take
  // both.
  c.ExecSQL("INSERT INTO OKA_EMP_TMOVDEMAISDOCPR (BDCODEMP, BDCHAVE, BDORDEM, BDCODIMOVRUR) VALUES (1, 41, 1, 3)");
  TComponent wDono(nullptr);
  auto* w = CriaPR(&wDono);
  // Order 2 does not exist under key 40; a delete that ignored the order would bring the count
  // down to 1 here.
  w->ExcluiLancamento(1, 40, 2);  // no such item: nothing
  EXPECT_EQ(c.ValorSQL("select count(*) from OKA_EMP_TMOVDEMAISDOCPR").AsInt64(), 2);
  w->ExcluiLancamento(1, 40, 1);
  EXPECT_EQ(c.ValorSQL("select count(*) from OKA_EMP_TMOVDEMAISDOCPR").AsInt64(), 1);
  // The count alone would not tell which row survived.
  EXPECT_EQ(c.ValorSQL("select BDCHAVE from OKA_EMP_TMOVDEMAISDOCPR").AsInt64(), 41);
}
