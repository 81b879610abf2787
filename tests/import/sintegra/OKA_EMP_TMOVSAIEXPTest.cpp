// The export data of an outgoing note: typed under its exit in memory mode the rows are numbered 1,
// 2, 3 and stored with the exit's company and key; without memory mode the caller's order stays;
// the detail screen opens only from an exit being typed, with the manager as its one object; the
// exit's deletion leaves none of its rows behind.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "entries/headers/uLancamentoSaidaDB.h"
#include "import/sintegra/uOKA_EMP_TMOVSAIEXPDBMgr.h"
#include "platform/kvt/PackagesUtil.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/rtl/DateTime.h"
#include "support/BancoTeste.h"
#include "support/CenarioLivros.h"
#include "support/OrfaosDocumentos.h"

namespace escrita {
namespace OKA_EMP_TMOVSAIEXPTest_ {

constexpr int cEmp = teste::TCenarioLivros::cEmpresa;

class DadosExportacaoSaida : public ::testing::Test {
protected:
  teste::TBancoTeste FBanco;
  std::vector<TPedidoTela> FPedidos;

  void SetUp() override {
    TPackagesUtil::RegistraTela("TfrDadosSintegraReg85", [this](const TPedidoTela& p) { FPedidos.push_back(p); });
  }
  void TearDown() override { TPackagesUtil::RemoveTela("TfrDadosSintegraReg85"); }

  std::vector<std::string> Linhas() {
    const auto t = [](const Variant& v) { return VarIsNull(v) ? std::string("-") : v.AsString(); };
    std::vector<std::string> w;
    for (const auto& l : FBanco.Conexao().ConsultaSQL(
             "select BDCODEMP, BDCHAVE, BDORDEM, BDNUMDECLARACAO, BDDATAEXP from OKA_EMP_TMOVSAIEXP "
             "order by BDCODEMP, BDCHAVE, BDORDEM"))
      w.push_back(t(l[0]) + "/" + t(l[1]) + "/" + t(l[2]) + " " + t(l[3]) + " " +
                  (VarIsNull(l[4]) ? std::string("-") : FormatDateTime("dd/mm/yyyy", l[4].AsDateTime())));
    return w;
  }
};

TEST_F(DadosExportacaoSaida, MemoryModeNumbersTheRowsOfTheExitAndTheExitsDeletionTakesThem) {
  teste::TCenarioLivros c(FBanco.Conexao());
  const auto d = teste::TCenarioLivros::SaidaPadrao();
  c.Grava(d);
  {
    TComponent wDono(nullptr);
    auto* wSaida = TLancamentoSaidaMGR::CreateMgr(&wDono, true);
    wSaida->CommandText("select * from OKA_EMP_TMOVSAI where BDCODEMP = 7 and BDCHAVE = " + std::to_string(d.Chave));
    ASSERT_EQ(wSaida->RecordCount(), 1);
    auto* wExp = TOKA_EMP_TMOVSAIEXPMGR::CreateMgr(wSaida, true, true);
    wSaida->AddAggregateDAO(wExp);
    wExp->CommandText("select * from OKA_EMP_TMOVSAIEXP where 1 = 0");
    for (const char* n : {"2400000001", "2400000002", "2400000003"}) {
      wExp->Append();
      wExp->SetCODEMP(cEmp);
      wExp->SetCHAVE(d.Chave);
      wExp->SetNUMDECLARACAO(n);
      wExp->SetDATAEXP(EncodeDate(2024, 3, 6));
      wExp->Post();
    }
    wExp->CommitRetanning();
  }
  EXPECT_EQ(Linhas(), (std::vector<std::string>{"7/25/1 2400000001 06/03/2024", "7/25/2 2400000002 06/03/2024",
                                                 "7/25/3 2400000003 06/03/2024"}));
  // Read back through the getters.
  {
    TComponent wDono(nullptr);
    auto* wExp = TOKA_EMP_TMOVSAIEXPMGR::CreateMgr(&wDono, false, false);
    wExp->CommandText("select * from OKA_EMP_TMOVSAIEXP where BDORDEM = 2");
    EXPECT_EQ(wExp->GetORDEM(), 2);
    EXPECT_EQ(wExp->GetNUMDECLARACAO(), "2400000002");
    EXPECT_EQ(wExp->GetDATAEXP(), EncodeDate(2024, 3, 6));
    EXPECT_TRUE(wExp->GetDATAREGISTRO().IsEmpty());
  }

  c.Exclui(d);
  EXPECT_TRUE(Linhas().empty());
  const auto o = teste::OrfaosDocumentos(FBanco.Conexao());
  EXPECT_TRUE(o.empty()) << teste::DescreveOrfaos(o);
}

TEST_F(DadosExportacaoSaida, WithoutMemoryModeTheCallersOrderIsKept) {
  teste::TCenarioLivros c(FBanco.Conexao());
  const auto d = teste::TCenarioLivros::SaidaPadrao();
  c.Grava(d);
  TComponent wDono(nullptr);
  auto* wExp = TOKA_EMP_TMOVSAIEXPMGR::CreateMgr(&wDono, true, false);
  EXPECT_EQ(wExp->GetTypePost(), tpTable);
  wExp->CommandText("select * from OKA_EMP_TMOVSAIEXP where 1 = 0");
  wExp->Append();
  wExp->SetCODEMP(cEmp);
  wExp->SetCHAVE(d.Chave);
  wExp->SetORDEM(7);
  wExp->SetNUMREGISTRO("240000000001");
  wExp->Post();
  EXPECT_EQ(Linhas(), (std::vector<std::string>{"7/25/7 - -"}));
}

TEST_F(DadosExportacaoSaida, TheScreenOpensOnlyFromAnExitBeingTyped) {
  TComponent wDono(nullptr);
  // Without a parent: nothing.
  auto* wSolto = TOKA_EMP_TMOVSAIEXPMGR::CreateMgr(&wDono, true, true);
  wSolto->Show(&wDono);
  EXPECT_TRUE(FPedidos.empty());

  auto* wSaida = TLancamentoSaidaMGR::CreateMgr(&wDono, true);
  wSaida->CommandText("select * from OKA_EMP_TMOVSAI where 1 = 0");
  auto* wExp = TOKA_EMP_TMOVSAIEXPMGR::CreateMgr(wSaida, true, true);
  wSaida->AddAggregateDAO(wExp);
  // The exit only browsed: nothing.
  ASSERT_EQ(wSaida->GetState(), sdBrowserDAO);
  wExp->Show(&wDono);
  EXPECT_TRUE(FPedidos.empty());
  // The exit being typed: the screen, with the manager alone.
  wSaida->Append();
  wExp->Show(&wDono);
  ASSERT_EQ(FPedidos.size(), 1u);
  EXPECT_EQ(FPedidos[0].FNomeClasse, "TfrDadosSintegraReg85");
  EXPECT_EQ(FPedidos[0].FSender, &wDono);
  EXPECT_EQ(FPedidos[0].FObjetos, (std::vector<TObjetoTela>{TObjetoTela(wExp)}));
  wSaida->Cancel();
}

}  // namespace OKA_EMP_TMOVSAIEXPTest_
}  // namespace escrita
