// A170 items of a service item line: the items' total, the product answering for the municipal
// activity, the null credit origin and the review warnings of an imported item.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "entries/items/uOKA_EMP_TA170.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/controles/Edit_Codigo_Search_KVT.h"
#include "platform/kvt/controles/Edit_Numerico_Padrao_KVT.h"
#include "platform/kvt/dao/Conexao.h"
#include "support/BancoTeste.h"

using namespace escrita;

namespace ItensA170Test_ {

// FAtividade is a single edit shared by every manager that A170() creates, so changing its text
// changes the activity they all see. FDono is declared after FBanco and is therefore destroyed
// first.
class ItensFixture_A170 : public ::testing::Test {
protected:
  teste::TBancoTeste FBanco;
  std::unique_ptr<TComponent> FDono = std::make_unique<TComponent>(nullptr);
  TEdit_Codigo_Search_KVT* FAtividade = new TEdit_Codigo_Search_KVT(FDono.get());

  TOKA_EMP_TA170MGR* A170(bool prIntegracao = false) {
    auto* a = TOKA_EMP_TA170MGR::CreateMgr(FDono.get(), true, prIntegracao);
    a->SetEditCodATVM(FAtividade);
    return a;
  }
  // Key 15 and order 2 identify the service item line, and prNumero the A170 item within it. The
  // warnings cite them as "chave 15, ordem da NF 2, ordem 1".
  void Item(TOKA_EMP_TA170MGR* a, int prNumero, double prValor, int prProduto = 0) {
    a->Append();
    a->SetCODEMP(1);
    a->SetCHAVE(15);
    a->SetORDEM(2);
    a->SetNUM_ITEM(prNumero);
    a->SetVL_ITEM(prValor);
    a->SetCODPROD(prProduto);
    a->Post();
  }
  void Executa(const std::string& prSQL) { FBanco.Conexao().ExecSQL(prSQL); }
};

}  // namespace ItensA170Test_

using namespace ItensA170Test_;

TEST_F(ItensFixture_A170, TotalOfTheItemsRoundsOnceToCents) {
  auto* a = A170();
  EXPECT_EQ(a->fTotalVlrProduto(), 0.0);
  Item(a, 1, 10.005);
  Item(a, 2, 20.004);
  // 10.005 + 20.004 = 30.009, which rounds to 30.01.
  EXPECT_DOUBLE_EQ(a->fTotalVlrProduto(), 30.01);
  auto* wContabil = new TEdit_Numerico_Padrao_KVT(FDono.get());
  wContabil->SetVale(Currency::Parse("31"));
  a->setEditVLRCONTABIL(wContabil);
  // The difference is the accounting value less the rounded total, 31 - 30.01 = 0.99. It is a
  // double, hence the tolerance.
  EXPECT_NEAR(a->fDifTotProdutos(), 0.99, 1e-9);
}

TEST_F(ItensFixture_A170, CreditOriginZeroOrLessStoresNullAndCstsKeepNull) {
  auto* a = A170();
  a->Append();
  // Starting from a stored 1 shows that the 0 below really writes null, and that the field wasn't
  // merely untouched.
  a->SetIND_ORIG_CRED(1);
  EXPECT_EQ(a->GetIND_ORIG_CRED(), 1);
  for (int v : {0, -1}) {
    a->SetIND_ORIG_CRED(v);
    EXPECT_TRUE(a->FieldByName("BDIND_ORIG_CRED").AsVariant().IsNull()) << v;
  }
  a->SetCODCSTPIS(Variant());
  a->SetCODCSTCOF(Variant(7));
  // The field is read directly because the getter turns null into 0 and couldn't tell the two
  // apart.
  EXPECT_TRUE(a->FieldByName("BDCODCSTPIS").AsVariant().IsNull());
  EXPECT_EQ(a->GetCODCSTPIS(), 0);
  EXPECT_EQ(a->GetCODCSTCOF(), 7);
}

TEST_F(ItensFixture_A170, ProductOfTheMunicipalActivity) {
  // Activity 501 points to service 77. Product 9001 has that service, while 9002 has 501, the
  // activity's own code, as its service. The two lookups below can thus be told apart:
  // GetCodProATVM goes through the service and finds 9001, GetSugestaoCODPROD compares the
  // activity code and finds 9002.
  Executa("insert into TATVMUNICIPAL (BDCODATVM, BDCODSER) values (501, 77)");
  Executa("insert into TCADPRO (BDCODPROD, BDCODSER) values (9001, 77)");
  Executa("insert into TCADPRO (BDCODPROD, BDCODSER) values (9002, 501)");
  Executa("insert into TCADPRO_VINC (BDCODEMP, BDCODPROD) values (1, '9002')");
  auto* a = A170();
  // No activity in the edit (empty, text, zero): nothing is looked up.
  for (const char* wTexto : {"", "abc", "0", "501 or 1=1"}) {
    FAtividade->SetText(wTexto);
    EXPECT_EQ(a->GetCodProATVM(0, 0), 0) << wTexto;
    EXPECT_TRUE(a->GetSugestaoCODPROD(1).IsNull()) << wTexto;
  }
  FAtividade->SetText(" 501 ");
  EXPECT_EQ(a->GetCodProATVM(0, 0), 9001);
  // A product in the first argument narrows the search to it, so 9002 fails because its service
  // isn't 77. A company in the second requires a TCADPRO_VINC row, and 0 leaves either condition
  // out.
  EXPECT_EQ(a->GetCodProATVM(9001, 0), 9001);
  EXPECT_EQ(a->GetCodProATVM(9002, 0), 0);
  EXPECT_EQ(a->GetCodProATVM(0, 1), 0);  // 9001 is not a product of company 1
  Executa("insert into TCADPRO_VINC (BDCODEMP, BDCODPROD) values (1, '9001')");
  EXPECT_EQ(a->GetCodProATVM(0, 1), 9001);
  // Linking 9001 to the company doesn't change the suggestion, which still follows the activity
  // code.
  EXPECT_EQ(a->GetSugestaoCODPROD(1).AsInteger(), 9002);
  EXPECT_TRUE(a->GetSugestaoCODPROD(2).IsNull());
  EXPECT_FALSE(a->isCADPRO_ATVCONPREV(9001));
  Executa("insert into TCADPRO_ATVCONPREV (BDCODPROD, BDORDENATVPREV) values (9001, 3)");
  EXPECT_TRUE(a->isCADPRO_ATVCONPREV(9001));
}

TEST_F(ItensFixture_A170, ReviewWarnsOfMissingOrInconsistentProduct) {
  struct {
    int Produto;
    int Inconsistente;
    // A null message means no A170 warning is expected. The third case shows the precedence: with
    // no product and the mark 6, only the "inconsistente" text appears.
    const char* Mensagem;
  } wCasos[] = {
      {0, 0, "Lançamento A170 - chave 15, ordem da NF 2, ordem 1: código do produto não informado!"},
      {9001, 6, "Lançamento A170 - chave 15, ordem da NF 2, ordem 1: produto não existente na base ou inconsistente!"},
      {0, 6, "Lançamento A170 - chave 15, ordem da NF 2, ordem 1: produto não existente na base ou inconsistente!"},
      {9001, 0, nullptr},
  };
  for (const auto& k : wCasos) {
    SCOPED_TRACE(k.Produto * 10 + k.Inconsistente);
    auto* a = A170(true);
    Item(a, 1, 10, k.Produto);
    // Item() doesn't write the inconsistency mark, so the row is reopened to set it before the
    // check.
    a->Edit();
    a->FieldByName("BDINCONSISTENTE").SetAsInteger(k.Inconsistente);
    a->Post();
    TInconsistencias_KVT wLista(nullptr);
    a->GetInconsistenciaRegistroDAO(&wLista);
    int wA170 = 0;
    for (const auto& i : wLista.Itens())
      if (i.FMensagem.find("A170") != std::string::npos) {
        ++wA170;
        EXPECT_EQ(i.FMensagem, k.Mensagem);
      }
    EXPECT_EQ(wA170, k.Mensagem ? 1 : 0);
  }
}
