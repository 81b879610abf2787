// Small per-entry and per-company tables: the SVA import declaration number, the additional ICMS-ST
// screen, the fixed estimate, other revenues and the suspended-taxes screen.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "entries/taxes/OKA_EMP_TMOVDADOSTRIBUTARIOS.h"
#include "entries/taxes/uOKA_EMP_DADOSADCICMSST.h"
#include "entries/taxes/uOKA_EMP_TESTFIXA.h"
#include "platform/kvt/PackagesUtil.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/vcl/Edit_Date_Padrao_KVT.h"
#include "platform/vcl/StdCtrls.h"
#include "support/BancoTeste.h"

using namespace escrita;

namespace tabelasperiferia_test {

class TabelasPeriferia : public ::testing::Test {
protected:
  // Records the screens asked for; unregisters them at the end.
  void Registra(const std::string& prTela) {
    FTelasRegistradas.push_back(prTela);
    TPackagesUtil::RegistraTela(prTela, [this](const TPedidoTela& p) { FPedidos.push_back(p); });
  }
  void TearDown() override {
    for (const auto& t : FTelasRegistradas) TPackagesUtil::RegistraTela(t, nullptr);
  }

  teste::TBancoTeste FBanco;
  std::unique_ptr<TComponent> FDono = std::make_unique<TComponent>(nullptr);
  std::vector<TPedidoTela> FPedidos;
  std::vector<std::string> FTelasRegistradas;
};

TEST_F(TabelasPeriferia, SvaNumberToAndFromTheScreen) {
  FBanco.Conexao().ExecSQL("insert into OKA_EMP_TMOVENTSVA (BDCODEMP, BDCHAVE, BDNUMDI, BDVLRSVA) values (1, 4, '   ', 9)");
  auto* w = TOKA_EMP_TMOVENTSVAMGR::CreateMGR(FDono.get(), true, false);
  EXPECT_EQ(w->GetDataSetName(), "tbMovimentoEntradaSVA");
  EXPECT_EQ(w->GetTipoAgregacaoTreeView(), 2);
  EXPECT_EQ(w->GetFieldsContainerName(), "FCSVA");
  TEdit wNum(FDono.get()), wEmp(FDono.get()), wChave(FDono.get());
  w->SetBDNUMDI(&wNum);
  w->setEditCODEMP(&wEmp);
  w->setEditCHAVE(&wChave);

  // No row: saving writes nothing.
  w->CommandText("select * from OKA_EMP_TMOVENTSVA where BDCODEMP = 1 and BDCHAVE = 5", eaOpen);
  wNum.SetText("DI-1");
  w->SetDados();
  EXPECT_EQ(FBanco.Conexao().ValorSQL("select count(*) from OKA_EMP_TMOVENTSVA").AsInteger(), 1);

  // A blank stored number leaves the edit as it is.
  w->CommandText("select * from OKA_EMP_TMOVENTSVA where BDCODEMP = 1 and BDCHAVE = 4", eaOpen);
  wNum.SetText("anterior");
  w->CarregarDados();
  EXPECT_EQ(wNum.Text(), "anterior");

  wEmp.SetText("1");
  wChave.SetText("");
  wNum.SetText("24/1234567-8");
  w->SetDados();  // an empty key edit writes key 0
  auto& c = FBanco.Conexao();
  EXPECT_EQ(c.ValorSQL("select BDNUMDI from OKA_EMP_TMOVENTSVA where BDCHAVE = 0").AsString(), "24/1234567-8");
  EXPECT_EQ(c.ValorSQL("select BDVLRSVA from OKA_EMP_TMOVENTSVA where BDCHAVE = 0").AsInteger(), 9);
  wNum.SetText("");
  w->CarregarDados();
  EXPECT_EQ(wNum.Text(), "24/1234567-8");

  // A screen without key edit leaves the row's key as it is.
  w->setEditCHAVE(nullptr);
  wNum.SetText("25/7654321-0");
  w->SetDados();
  EXPECT_EQ(c.ValorSQL("select BDNUMDI from OKA_EMP_TMOVENTSVA where BDCHAVE = 0").AsString(), "25/7654321-0");
}

TEST_F(TabelasPeriferia, ScreensOfIcmsStSvaAndSuspendedTaxes) {
  for (const char* t : {"TfrDadosAuxICMSST", "TfrLancVlrImpExigSuspensa", "TfrDadosSVAImportacao"}) Registra(t);
  TComponent wOutroDono(nullptr);
  auto* wSt = TDAOFactory::CriaDAO<TOKA_EMP_DADOSADCICMSSTMGR>(FDono.get(), "dmYKEmpresaCadastro", "tbST",
                                                              "OKA_EMP_TMOVENTSVA", 0, tpTable, "");
  wSt->Show(&wOutroDono);
  ASSERT_EQ(FPedidos.size(), 1u);
  EXPECT_EQ(FPedidos[0].FNomeClasse, "TfrDadosAuxICMSST");
  EXPECT_EQ(FPedidos[0].FSender, FDono.get());  // the manager's owner, whatever was passed
  EXPECT_EQ(FPedidos[0].FObjetos, std::vector<TObjetoTela>{TObjetoTela(static_cast<TComponent*>(wSt))});

  auto* wSusp = TDAOFactory::CriaDAO<TDadosImpostosExigSuspensa>(FDono.get(), "dmYKEmpresaCadastro", "tbSusp",
                                                                "OKA_EMP_TMOVENTSVA", 0, tpTable, "");
  TEdit_Date_Padrao_KVT wData(FDono.get());
  wSusp->Show(&wOutroDono, wSt, nullptr);
  wSusp->Show(&wOutroDono, wSt, &wData);
  ASSERT_EQ(FPedidos.size(), 3u);
  EXPECT_EQ(FPedidos[1].FNomeClasse, "TfrLancVlrImpExigSuspensa");
  EXPECT_EQ(FPedidos[1].FSender, &wOutroDono);
  ASSERT_EQ(FPedidos[1].FObjetos.size(), 2u);
  EXPECT_EQ(FPedidos[1].FObjetos[0].FComponente, wSt);
  EXPECT_EQ(FPedidos[1].FObjetos[1].FComponente, nullptr);
  EXPECT_EQ(FPedidos[2].FObjetos[1].FComponente, &wData);

  // SVA: only under a master that is not browsing.
  auto* wMestre = TOKA_EMP_TMOVENTSVAMGR::CreateMGR(FDono.get(), true, false);
  auto* wSva = TOKA_EMP_TMOVENTSVAMGR::CreateMGR(FDono.get(), true, false);
  wSva->Show(nullptr);
  wMestre->AddAggregateDAO(wSva);
  wMestre->CommandText("select * from OKA_EMP_TMOVENTSVA where BDCODEMP is null", eaOpen);
  wSva->Show(nullptr);
  EXPECT_EQ(FPedidos.size(), 3u);
  wMestre->Append();
  wSva->Show(nullptr);
  ASSERT_EQ(FPedidos.size(), 4u);
  EXPECT_EQ(FPedidos[3].FNomeClasse, "TfrDadosSVAImportacao");
  wMestre->Cancel();
}

TEST_F(TabelasPeriferia, FixedEstimateAndOtherRevenues) {
  auto& c = FBanco.Conexao();
  c.ExecSQL("insert into OKA_EMP_TESTFIXA (BDCODEMP, BDANO, BDJAN, BDDEZ) values (1, 2023, 100.5, 12)");
  c.ExecSQL("insert into OKA_EMP_TESTFIXA (BDCODEMP, BDANO) values (2, 2024)");
  auto* wEst = TOKA_EMP_TESTFIXAMGR::CreateMGR(FDono.get(), false);
  wEst->GetConsulta();
  EXPECT_EQ(wEst->RecordCount(), 2);
  TTextoSQL wCond("BDCODEMP = ");
  wCond << 1;
  wEst->GetConsulta(wCond);
  ASSERT_EQ(wEst->RecordCount(), 1);
  EXPECT_DOUBLE_EQ(wEst->GetJAN(), 100.5);
  EXPECT_DOUBLE_EQ(wEst->GetDEZ(), 12);

  c.ExecSQL("insert into OKA_BASE_TCADOREC (BDCODOREC, BDDESCOREC) values (3, 'Aluguéis')");
  auto* wRec = TOKA_EMP_TMOVORECMGR::CreateMgr(FDono.get(), true);
  wRec->CommandText("select * from OKA_EMP_TMOVOREC where BDCODEMP is null", eaOpen);
  const int wChave1 = wRec->GetChaveOutrasReceitas(1);
  const int wChave2 = wRec->GetChaveOutrasReceitas(1);
  EXPECT_GT(wChave2, wChave1);
  for (auto [wChave, wTipo] : {std::pair{wChave1, 3}, std::pair{wChave2, 99}}) {
    wRec->Append();
    wRec->SetCODEMP(1);
    wRec->SetCHAVEOREC(wChave);
    wRec->SetCODOREC(wTipo);
    wRec->SetVALOROREC(Currency::Parse("10.25"));
    wRec->Post();
  }
  // The posting of an unknown kind is stored, not listed.
  EXPECT_EQ(c.ValorSQL("select count(*) from OKA_EMP_TMOVOREC").AsInteger(), 2);
  wRec->GetConsultaLancamentoOutrasReceitas();
  ASSERT_EQ(wRec->RecordCount(), 1);
  EXPECT_EQ(wRec->FieldByName("BDDESCOREC").AsString(), "Aluguéis");
  EXPECT_EQ(wRec->GetVALOROREC(), Currency::Parse("10.25"));
  TTextoSQL wCondRec("tmovorec.bdCODEMP = ");
  wCondRec << 2;
  wRec->GetConsultaLancamentoOutrasReceitas(wCondRec);
  EXPECT_EQ(wRec->RecordCount(), 0);
}

}  // namespace tabelasperiferia_test
