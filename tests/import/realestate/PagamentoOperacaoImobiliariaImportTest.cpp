// Payments of real-estate operations written by their import record into an import session:
// CST by number, amounts not given left out (and those above the marker written), the debit
// account looked up only from a code of digits, the SPED import's payment-title configuration, and
// the staged payment checked and posted by the review like a typed one.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "entries/accounting/uLancamentoOnlineEmpImobF200DBMGR.h"
#include "entries/accounting/uOKA_EMP_TMOVOPIMOBILIARIA_F200DBMGR.h"
#include "import/realestate/uImportacaoLancamentoOperImobiliariaPagamento.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/rtl/DateTime.h"
#include "support/BancoTeste.h"
#include "support/ConferenciaLivros.h"

namespace escrita {
namespace pagamento_imob_import_test {

class PagamentoImobImport : public ::testing::Test {
protected:
  teste::TBancoTeste FBanco;
  std::unique_ptr<TComponent> FDono = std::make_unique<TComponent>(nullptr);
  TConexaoBanco& Con() { return FBanco.Conexao(); }
  void Exec(const std::string& s) { Con().ExecSQL(s); }
  void SetUp() override {
    // An office's tables that key CST 01 otherwise than by its number (kept when the official rows
    // came): the lookup goes by the code.
    for (const char* s :
         {"delete from OKA_BASE_TTABCSTPIS where BDCSTPIS = '01'", "delete from OKA_BASE_TTABCSTCOF where BDCSTCOF = '01'",
          "insert into OKA_BASE_TTABCSTPIS (BDCODCSTPIS, BDCSTPIS) values (101, '01')",
          "insert into OKA_BASE_TTABCSTCOF (BDCODCSTCOF, BDCSTCOF) values (201, '01')",
          "insert into TEMPRESAS (BDCODEMP, BDNOMEMP) values (1, 'Incorporadora')",
          "insert into OKA_EMP_TPARLANCAMENTOS (BDCODEMP, BDREFERENCIA, BDCODPLANOONLINE) values (1, 202401, 8)",
          "insert into TCONF_CONTAS_ONLINE (BDCHAVE, BDCODPLANOONLINE, BDFORMULA, BDCONTADEBPGTO, BDCLASSIFBUSCA) "
          "values (5, 8, 'PGTOIMOB', 150, '01.001.000000002.000000001.A1')",
          "insert into TCONF_CONTAS_ONLINE (BDCHAVE, BDCODPLANOONLINE, BDFORMULA, BDCONTADEBPGTO, BDCLASSIFBUSCA) "
          "values (6, 8, 'PGTOIMOB2', 1101, '01.001.000000002.000000001.A2')"})
      Exec(s);
  }
  TOKA_EMP_TMOVOPIMOBI_F200_PGTOMGR* FMgr = nullptr;
  std::unique_ptr<TImportacaoLancamentoOperImobiliariaPagamento> Registro() {
    FMgr = TOKA_EMP_TMOVOPIMOBI_F200_PGTOMGR::CreateMgr(FDono.get(), true, true);
    FMgr->Open();
    auto r = std::make_unique<TImportacaoLancamentoOperImobiliariaPagamento>();
    r->SetDaoPagamentoOperImobiliaria(FMgr);
    r->SetCODEMPLay(1);
    r->Inicializa(FDono.get());
    return r;
  }
  void Basico(TImportacaoLancamentoOperImobiliariaPagamento& r, int prOrdem) {
    r.InicializaVariaveis();
    r.SetCODEMPLay(1);
    r.SetCHAVELay(10);
    r.SetORDEMPGTOLay(prOrdem);
    r.SetDATAPGTOLay(EncodeDate(2024, 2, 15));
    r.SetCODPLANOONLINELay(8);
  }
};

TEST_F(PagamentoImobImport, CSTByNumberAndAmountsAboveTheMarkerAreWritten) {
  auto r = Registro();
  Basico(*r, 1);
  r->SetCODCSTPISLay(1);
  r->SetCODCSTCOFLay(1);
  r->SetDESCONTOPARLay(Currency::Parse("-0.50"));
  r->SetJUROSPARLay(Currency::Parse("-1.00"));
  r->SetVLRTOTRECPARLay(Currency(990));
  r->SetRegistro();
  // The next payment was reset: nothing of the first leaks into it.
  Basico(*r, 2);
  r->SetCODCSTPISLay(48);  // no such CST
  r->SetRegistro();
  ASSERT_EQ(FMgr->RecordCount(), 2);
  FMgr->First();
  EXPECT_EQ(FMgr->GetCODCSTPIS(), 101);
  EXPECT_EQ(FMgr->GetCODCSTCOF(), 201);
  EXPECT_EQ(FMgr->GetDESCONTOPAR(), Currency::Parse("-0.5"));
  EXPECT_TRUE(FMgr->FN("BDJUROSPAR").IsNull());
  EXPECT_EQ(FMgr->GetVLRTOTRECPAR(), Currency(990));
  EXPECT_EQ(FMgr->GetDATAPGTO(), EncodeDate(2024, 2, 15));
  FMgr->Next();
  EXPECT_TRUE(FMgr->FN("BDCODCSTPIS").IsNull());
  EXPECT_TRUE(FMgr->FN("BDCODCSTCOF").IsNull());
  EXPECT_TRUE(FMgr->FN("BDVLRTOTRECPAR").IsNull());
}

TEST_F(PagamentoImobImport, TheDebitAccountIsLookedUpOnlyFromDigitsAndTheSpedImportTakesThePaymentTitle) {
  auto r = Registro();
  struct Caso {
    const char* Conta;
    int Tipo;
    int Chave;
  } wCasos[] = {{"1101", 0, 6}, {"1.1.01", 0, 0}, {"1101", 1, 0}, {"#", 0, 0}};
  int wOrdem = 0;
  for (const auto& c : wCasos) {
    Basico(*r, ++wOrdem);
    r->SetTipoConta(c.Tipo);
    r->SetContaDebitoLay(c.Conta);
    r->SetRegistro();
    EXPECT_EQ(FMgr->CampoInteiro("BDCHAVEPLANOONLINE"), c.Chave) << c.Conta << " " << c.Tipo;
  }
  r->SetTipoConta(0);
  // The SPED import: the payment title's configuration with a debit account replaces plan and key.
  r->SetCODTIPOIMPORTACAOLAY(104);
  Basico(*r, ++wOrdem);
  r->SetCODPLANOONLINELay(3);
  r->SetContaDebitoLay("1101");
  r->SetRegistro();
  EXPECT_EQ(FMgr->CampoInteiro("BDCHAVEPLANOONLINE"), 5);
  EXPECT_EQ(FMgr->CampoInteiro("BDCODPLANOONLINE"), 8);
  // Without a debit account it leaves what the earlier steps set.
  Exec("update TCONF_CONTAS_ONLINE set BDCONTADEBPGTO = 0 where BDCHAVE = 5");
  Exec("update TCONF_CONTAS_ONLINE set BDCLASSIFBUSCA = 'outro' where BDCHAVE = 6");
  Basico(*r, ++wOrdem);
  r->SetCODPLANOONLINELay(8);
  r->SetRegistro();
  EXPECT_EQ(FMgr->CampoInteiro("BDCHAVEPLANOONLINE"), 0);
  EXPECT_EQ(FMgr->CampoInteiro("BDCODPLANOONLINE"), 8);
}

TEST_F(PagamentoImobImport, AStoredPaymentKeepsItsOperationKeyAndOrder) {
  auto r = Registro();
  Basico(*r, 1);
  r->SetExisteLancamentoLay(true);
  r->SetRegistro();
  EXPECT_EQ(FMgr->CampoInteiro("BDCHAVE"), 10);
  EXPECT_EQ(FMgr->CampoInteiro("BDORDEMPGTO"), 1);
  EXPECT_TRUE(teste::LivrosConferem(Con()));
}

}  // namespace pagamento_imob_import_test
}  // namespace escrita
