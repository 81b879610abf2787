// Real-estate postings and the cost-centre hand-off of a payment: the accounting type of the
// staged posting, the sides the payment's accounts allow and the staging of the development
// manager.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "entries/accounting/uLancamentoOnlineEmpImobF200DBMGR.h"
#include "entries/costcentres/uOKA_EMP_TMOVCCPORTIPO.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/rtl/SysUtils.h"
#include "support/BancoTeste.h"

namespace escrita {
namespace lancamento_imob_f200_test {

// Checks that a posting keeps its accounting type, then follows a payment's cost-centre lines into
// a staging dataset. The payment's accounts decide which sides may be written, and SetDadosCC
// turns the percentages of the matching lines into amounts on those sides. The staging is handed
// to the operation manager, while the split is called on the payment manager created under it, so
// both must be linked before the first call.
class LancamentoImobF200_C30 : public ::testing::Test {
protected:
  teste::TBancoTeste FBanco;
  std::unique_ptr<TComponent> FDono = std::make_unique<TComponent>(nullptr);
};

TEST_F(LancamentoImobF200_C30, PostingsOfOperationsAndPaymentsCarryTheirAccountingType) {
  TLancamentoOnlineEmpImobF200MGR* wMgrs[] = {TLancamentoOnlineEmpImobF200MGR::CreateMgr(FDono.get(), true),
                                              TLancamentoOnlineEmpImobF200PgtoMGR::CreateMgr(FDono.get(), true)};
  for (auto* m : wMgrs) {
    SCOPED_TRACE(m->GetDataSetName());
    EXPECT_EQ(m->GetTypePost(), tpIntegracao);
    m->Open();
    m->Append();
    m->SetCODEMP(1);
    m->SetCHAVE(3);
    m->SetDEBITO(10);
    m->SetVALOR(50);
    // Set before Post and read back after it, so the value has to survive the posting of the row.
    m->SetContabilizacao(1);
    m->Post();
    EXPECT_EQ(m->GetContabilizacao(), 1);
  }
}

TEST_F(LancamentoImobF200_C30, APaymentSplitsItsTotalWithinTheSidesItsAccountsAllow) {
  struct Caso {
    int Deb, Cred;
    char Lados;
  };
  // Zero means no account on that side. One account alone limits the split to its own side; both
  // or neither give 'T', so a payment without accounts is not restricted.
  for (const Caso& c : {Caso{1, 1, 'T'}, Caso{0, 1, 'C'}, Caso{1, 0, 'D'}, Caso{0, 0, 'T'}}) {
    TConf_Online_Lista l;
    l.wDebitoPgto = c.Deb;
    l.wCreditoPgto = c.Cred;
    EXPECT_EQ(GetLadosCCPagamento(l), c.Lados) << c.Deb << c.Cred;
  }

  auto* wEmp = TOKA_EMP_TMOVOPIMOBILIARIA_F200MGR::CreateMgr(FDono.get(), true);
  auto* wStaging = TQNAB_EMPRESAS_TLCC::CreateMgr(wEmp, true);
  wStaging->Open();
  wEmp->SetQNAB_EMPRESAS_TLCC(wStaging);
  auto* wPgto = new TOKA_EMP_TMOVOPIMOBI_F200_PGTOMGR(wEmp);
  auto* wCC = TOKA_EMP_TMOVCCOPIMOBI_F200_PGTOMGR::CreateMgr(wPgto);
  wPgto->SetOKA_EMP_TMOVCCMGR(wCC);
  wCC->SetContabilizaCFOP(true);
  // Both orders get the same 60/40 lines. SetPagamento below names key 9 and order 2, so only one
  // pair may be split; taking both would give four rows.
  for (int wOrdem : {1, 2}) {
    auto& a = wCC->AdicionaLinha(3, 'D', Currency(60));
    a.BDCHAVE = 9;
    a.BDORDEM = wOrdem;
    auto& b = wCC->AdicionaLinha(3, 'D', Currency(40));
    b.BDCHAVE = 9;
    b.BDORDEM = wOrdem;
  }
  wPgto->SetPagamento(700, 9, 2, 0);
  TConf_Online_Lista wSoCredito;
  wSoCredito.wCreditoPgto = 55;
  // Validating writes nothing; the stored debit sides are inverted by the split unless fixed.
  wPgto->SetValidando(true);
  EXPECT_EQ(wPgto->SetDadosCC(wSoCredito, false, Currency(1000), nullptr), 0);
  wPgto->SetValidando(false);
  // With the side fixed the lines stay 'D', but a payment with only a credit account allows 'C',
  // so no line qualifies.
  EXPECT_EQ(wPgto->SetDadosCC(wSoCredito, true, Currency(1000), nullptr), 0);
  // Not fixed, the 'D' lines become 'C' and are allowed: 60 % of 1000 is 600 and 40 % is 400,
  // staged under key 700.
  EXPECT_EQ(wPgto->SetDadosCC(wSoCredito, false, Currency(1000), nullptr), 2);
  std::vector<std::string> w;
  for (wStaging->First(); !wStaging->Eof(); wStaging->Next())
    w.push_back(wStaging->FN("BDCHAVE").AsString() + wStaging->FN("BDDEBCRED").AsString() + ":" +
                wStaging->FN("BDVALOR").AsCurrency().ToFixed(2, '.'));
  EXPECT_EQ(w, (std::vector<std::string>{"700C:600.00", "700C:400.00"}));
}

}  // namespace lancamento_imob_f200_test
}  // namespace escrita
