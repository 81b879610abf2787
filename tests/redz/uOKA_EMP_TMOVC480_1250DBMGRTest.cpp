// The C480 child of ECF items: created with the item manager in every mode, on the table, the
// session table or in memory as the item manager is.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/kvt/dao/Conexao.h"
#include "redz/uOKA_EMP_TDOCECFDBMGR.h"
#include "redz/uOKA_EMP_TMOVC480_1250DBMGR.h"
#include "support/BancoTeste.h"
#include "entries/sped/uImportacaoLancamento1250.h"
#include "platform/kvt/Dialogos.h"
#include "platform/kvt/PackagesUtil.h"
#include "platform/kvt/controles/Edit_Codigo_Search_KVT.h"
#include "platform/vcl/Edit_Date_Padrao_KVT.h"
#include "platform/rtl/DateTime.h"
#include <vector>

using namespace escrita;

namespace {

// One creation mode of the item manager and what its child must look like. In the cases below the
// table follows Sessao, the data module follows Cad, and Integracao decides between tpIntegracao
// and tpMemory.
struct CasoC480_Itens {
  bool Cad, Memoria, Integracao, Sessao;
  const char* Tabela;
  TTypePost Post;
  const char* Modulo;
};

TEST(ItensECF_C480, EveryModeOfTheItemsHasItsC480Child) {
  teste::TBancoTeste wBanco;
  TComponent wDono(nullptr);
  // The second case sets no flag and still expects tpMemory, so Memoria alone does not decide the
  // post type.
  const CasoC480_Itens wCasos[] = {
      {true, true, false, false, "OKA_EMP_TMOVC480_1250", tpMemory, "dmYKEmpresaCadastro"},
      {false, false, false, false, "OKA_EMP_TMOVC480_1250", tpMemory, "dmYKEmpresaConsulta"},
      {true, false, true, true, "TMP_OKA_EMP_TMOVC480_1250_TEMP", tpIntegracao, "dmYKEmpresaCadastro"},
      {false, false, true, false, "OKA_EMP_TMOVC480_1250", tpIntegracao, "dmYKEmpresaConsulta"},
  };
  for (const auto& c : wCasos) {
    // Names the mode in every failure inside this turn of the loop, as the assertions are the same
    // for all cases.
    SCOPED_TRACE(c.Tabela + std::string(c.Integracao ? " importação" : "") + (c.Cad ? " cadastro" : ""));
    auto* it = TOKA_EMP_TITEMDOCECFMGR::CreateMGR(&wDono, c.Cad, c.Memoria, c.Integracao, c.Sessao);
    TOKA_EMP_TMOVC480_1250MGR* x = it->GetDAOC480();
    ASSERT_NE(x, nullptr);
    // The child belongs to its item manager and not to wDono, so its lifetime follows the items.
    EXPECT_EQ(x->Owner(), it);
    EXPECT_EQ(x->GetTableName(), c.Tabela);
    EXPECT_EQ(x->GetTypePost(), c.Post);
    EXPECT_EQ(x->GetDataModuleName(), c.Modulo);
    EXPECT_EQ(x->GetDataSetName(), "tbOKA_EMP_TMOVC480_1250");
    if (c.Post == tpMemory) { EXPECT_EQ(x->GetOrderField(), "BDORDEMITEM"); }
    if (c.Sessao) { EXPECT_EQ(x->GetPacketRecords(), 2000); }
    // Import without a session table: the empty structure is open.
    if (c.Integracao && !c.Sessao) {
      // An open and empty dataset already has its fields, so rows can be appended without a query
      // that reads data.
      EXPECT_TRUE(x->Active());
      EXPECT_TRUE(x->IsEmpty());
      EXPECT_NE(x->FindField("BDORDEMITEM"), nullptr);
    }
  }
  // The session table exists beside the table.
  EXPECT_EQ(wBanco.Conexao().ValorSQL("SELECT COUNT(*) FROM TMP_OKA_EMP_TMOVC480_1250_TEMP").AsInt64Def(), 0);
}

TEST(ItensECF_C480, ALineImportedTwiceGivesTwoRowsWithTheCouponData) {
  teste::TBancoTeste wBanco;
  TComponent wDono(nullptr);
  auto* x = TOKA_EMP_TMOVC480_1250MGR::CreateMgr(&wDono, true, true, false);
  TImportacaoLancamentoC480 w(&wDono);
  // The importer writes into this manager, so it must be assigned before SetRegistro.
  w.SetDaoMov1250(x);
  for (int i = 0; i < 2; ++i) {
    // Clears what the previous line left, so each pass sets all its values again before
    // SetRegistro writes the row.
    w.InicializaVariaveis();
    w.SetCodEmpLay(1);
    w.SetChaveLay(70);
    w.SetOrdemDocECF(2);
    w.SetOrdemDocECFItem(3);
    w.SetNumDocCoo(4455);
    w.SetDataRedZ(EncodeDate(2024, 5, 31));
    // If equal keys were merged, the two passes would give one row with 4 instead of two rows with
    // 2.
    w.SetQtdConvertida(2);
    w.SetRegistro();
  }
  ASSERT_EQ(x->RecordCount(), 2);
  x->First();
  EXPECT_EQ(x->GetORDEMDOCECF(), 2);
  EXPECT_EQ(x->GetORDEMITEM(), 3);
  EXPECT_EQ(x->GetNUMDOCCOO(), 4455);
  EXPECT_DOUBLE_EQ(x->GetQTDCONVERTIDA(), 2.0);  // not added onto the other row
  // The importer leaves both order fields empty; the item is identified by BDORDEMDOCECF and
  // BDORDEMITEM.
  EXPECT_TRUE(x->FieldByName("BDORDEM").IsNull());
  EXPECT_TRUE(x->FieldByName("BDORDEMPRO").IsNull());
  // No setter above passes this value: the row gets it while it is being written.
  EXPECT_EQ(x->GetTIPOLANCAMENTO(), 103);
}

TEST(ItensECF_C480, TheReviewReloadsTheSessionRowsOfTheEcfItem) {
  teste::TBancoTeste wBanco;
  TComponent wDono(nullptr);
  TRespondedorRoteiro wResp;
  TInstalaRespondedor wInst(wResp);
  std::vector<TPedidoTela> wPedidos;
  // Requests for this screen are recorded instead of opened. The lambda holds wPedidos by
  // reference, so it has to be unregistered before the test ends.
  TPackagesUtil::RegistraTela("TfrImportacaoGrid_Reg1250", [&](const TPedidoTela& p) { wPedidos.push_back(p); });
  auto* x = TOKA_EMP_TMOVC480_1250MGR::CreateMgr(&wDono, true, true, true);
  x->SetSessaoImp(81);
  // Only the first row fits both session 81 and item 3. The second has another item and the third
  // another session, so a reload that drops either filter returns too many rows.
  for (const char* v : {"(81, 1, 70, 2, 3, 5)", "(81, 1, 70, 2, 4, 6)", "(82, 1, 70, 2, 3, 7)"})
    wBanco.Conexao().ExecSQL("INSERT INTO TMP_OKA_EMP_TMOVC480_1250_TEMP (BDSESSAO, BDCODEMP, BDCHAVE, BDORDEMDOCECF, "
                             "BDORDEMITEM, BDNUMDOCCOO) VALUES " + std::string(v));
  auto* wItem = TDAOFactory::Create(&wDono, "dmYKEmpresaCadastro", "tbItemECF", "OKA_EMP_TITEMDOCECF", 0,
                                    tpIntegracao, "");
  // "first 0" returns no rows but does define the typed columns, which gives the master its fields
  // without touching a table.
  wItem->CommandText("select first 0 cast(null as integer) as BDCODEMP, cast(null as integer) as BDCHAVE, "
                     "cast(null as integer) as BDORDEMDOCECF, cast(null as integer) as BDORDEMITEM from RDB$DATABASE");
  wItem->AddAggregateDAO(x);
  // These four fields tie the child to the current master row, so the master must stand on item 3
  // when the click handler runs.
  x->SetMasterFields("BDCODEMP;BDCHAVE;BDORDEMDOCECF;BDORDEMITEM");
  wItem->Append();
  wItem->FieldByName("BDCODEMP").SetAsInteger(1);
  wItem->FieldByName("BDCHAVE").SetAsInteger(70);
  wItem->FieldByName("BDORDEMDOCECF").SetAsInteger(2);
  wItem->FieldByName("BDORDEMITEM").SetAsInteger(3);
  wItem->Post();
  // An item without C480 rows: the grid step finds none and says so.
  auto* wSemLinhas = TOKA_EMP_TMOVC480_1250MGR::CreateMgr(&wDono, true, true, false);
  auto* wItemVazio = TDAOFactory::Create(&wDono, "dmYKEmpresaCadastro", "tbItemECF2", "OKA_EMP_TITEMDOCECF", 0,
                                         tpIntegracao, "");
  wItemVazio->CommandText("select first 0 cast(null as integer) as BDCODEMP, cast(null as integer) as BDCHAVE, "
                          "cast(null as integer) as BDORDEMDOCECF, cast(null as integer) as BDORDEMITEM from "
                          "RDB$DATABASE");
  wItemVazio->AddAggregateDAO(wSemLinhas);
  wItemVazio->Append();
  wItemVazio->FieldByName("BDCODEMP").SetAsInteger(1);
  wItemVazio->Post();
  // With no rows the handler shows the dialog and stops before it asks for the screen, as the
  // empty wPedidos confirms.
  wSemLinhas->Click1250(nullptr, wItemVazio);
  ASSERT_EQ(wResp.Dialogos().size(), 1u);
  EXPECT_EQ(wResp.Dialogos()[0].FMensagem, "Não há dados a serem importados!");
  EXPECT_TRUE(wPedidos.empty());
  x->Click1250(nullptr, wItem);
  ASSERT_EQ(wPedidos.size(), 1u);
  // The screen receives the manager itself, so it works on the rows reloaded here.
  EXPECT_EQ(wPedidos[0].FObjetos[0].FComponente, x);
  ASSERT_EQ(x->RecordCount(), 1);
  EXPECT_EQ(x->GetNUMDOCCOO(), 5);
  // The staged table rows were inserted without this field; the reloaded dataset must offer it.
  EXPECT_NE(x->FindField("BDREFLAN"), nullptr);
  // Still the one dialog of the empty item: the second click raised none.
  EXPECT_EQ(wResp.Dialogos().size(), 1u);
  TPackagesUtil::RegistraTela("TfrImportacaoGrid_Reg1250", nullptr);
}

TEST(ItensECF_C480, TheScreenShowsTheMasterItemWhetherOrNotARowExists) {
  teste::TBancoTeste wBanco;
  TComponent wDono(nullptr);
  auto* x = TOKA_EMP_TMOVC480_1250MGR::CreateMgr(&wDono, true, false, false);
  // A company of null matches no stored row, so the dataset is open but empty and the values can
  // come only from the master's controls.
  x->CommandText("select * from OKA_EMP_TMOVC480_1250 where bdCODEMP is null");
  auto* wDocMestre = new TEdit_Codigo_Search_KVT(&wDono);
  auto* wItemMestre = new TEdit_Codigo_Search_KVT(&wDono);
  auto* wCooMestre = new TEdit(&wDono);
  auto* wDataMestre = new TEdit_Date_Padrao_KVT(&wDono);
  auto* wDoc = new TEdit_Codigo_Search_KVT(&wDono);
  auto* wItem = new TEdit_Codigo_Search_KVT(&wDono);
  auto* wCoo = new TEdit(&wDono);
  auto* wData = new TEdit_Date_Padrao_KVT(&wDono);
  // Two sets of controls take part: the setEdit calls bind those of the master item, the _MGR
  // calls those of the child's own screen. Only the first set is filled by the test.
  x->setEditORDEMDOCECF(wDocMestre);
  x->setEditORDEMITEM(wItemMestre);
  x->setEditNUMDOCCOO(wCooMestre);
  x->setEditDATAREDZ(wDataMestre);
  x->SetORDEMDOCECF_MGR(wDoc);
  x->SetORDEMITEM_MGR(wItem);
  x->SetNUMDOCCOO_MGR(wCoo);
  x->SetDATAREDZ_MGR(wData);
  wDocMestre->SetValor(2);
  wItemMestre->SetValor(3);
  wCooMestre->SetText("4455");
  wDataMestre->SetData(EncodeDate(2024, 5, 31));
  // Copies the master's document, item, coupon number and date to the child's controls, although
  // there is no current row to read them from.
  x->CarregarDados();
  EXPECT_EQ(wDoc->GetCodigo(), 2);
  EXPECT_EQ(wItem->GetCodigo(), 3);
  EXPECT_EQ(wCoo->Text(), "4455");
  EXPECT_EQ(wData->GetData(), EncodeDate(2024, 5, 31));
}

}  // namespace
