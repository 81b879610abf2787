// C590/D590 analytical totals on copies of the template database: fixed-point outgoing amounts
// against floating-point incoming ones, the review actions and grids, and staged outgoing rows
// copied by the exits commit.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "entries/sped/uOKA_EMP_TC590TOT.h"
#include "platform/kvt/Dialogos.h"
#include "platform/kvt/PackagesUtil.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/SQLMGR.h"
#include "support/BancoTeste.h"

using namespace escrita;

namespace c590totais_test {

class C590Totais : public ::testing::Test {
protected:
  teste::TBancoTeste FBanco;
  std::unique_ptr<TComponent> FDono = std::make_unique<TComponent>(nullptr);
  void Exec(const std::string& s) { FBanco.Conexao().ExecSQL(s); }
  Variant Valor(const std::string& s) { return FBanco.Conexao().ValorSQL(s); }
};

TEST_F(C590Totais, SaidaEmQuatroCasasEntradaEmPontoFlutuante) {
  auto* S = TOKA_EMP_TC590TOTSAIMGR::CreateMgr(FDono.get(), true);
  S->Append();
  S->SetCODEMP(1);
  S->SetCHAVE(10);
  S->SetORDEM(1);
  S->SetALIQICMS(Currency(18.123456));
  S->SetVLROPERACAO(Currency(100.00005));
  S->Post();
  S->CommitRetanning();
  EXPECT_EQ(Valor("select BDALIQICMS from OKA_EMP_TC590TOTSAI where BDCHAVE = 10").AsCurrency().Raw(), 181235);
  EXPECT_EQ(Valor("select BDVLROPERACAO from OKA_EMP_TC590TOTSAI where BDCHAVE = 10").AsCurrency().Raw(), 1000000);
  EXPECT_EQ(Valor("select BDORDEMTOT from OKA_EMP_TC590TOTSAI where BDCHAVE = 10").AsInteger(), 1);

  auto* E = TOKA_EMP_TC590TOTENTMGR::CreateMGR(FDono.get(), true);
  E->Append();
  E->SetCODEMP(1);
  E->SetCHAVE(10);
  E->SetORDEM(1);
  E->SetALIQICMS(18.123456);
  E->Post();
  E->CommitRetanning();
  EXPECT_DOUBLE_EQ(Valor("select BDALIQICMS from OKA_EMP_TC590TOTENT where BDCHAVE = 10").AsFloat(), 18.123456);
}

TEST_F(C590Totais, CliqueAbreOGridDoC590MesmoParaSaidas) {
  std::vector<std::string> wTelas;
  for (const char* t : {"TfrImportacaoGrid_C590Ent", "TfrImportacaoGrid_D590Ent"})
    TPackagesUtil::RegistraTela(t, [&wTelas, t](const TPedidoTela&) { wTelas.push_back(t); });
  TRespondedorRoteiro wResp;
  TInstalaRespondedor wInst(wResp);

  auto* wSaida = TSQLMGR::CreateMgr(FDono.get());
  wSaida->CommandText("select 1 as BDCODEMP, 10 as BDCHAVE from RDB$DATABASE");
  auto* S = TOKA_EMP_TC590TOTSAIMGR::CreateMgr(FDono.get(), true, false, true);
  EXPECT_NE(S->FindField("bdCSTICMS"), nullptr);
  EXPECT_NE(S->FindField("BDSESSAO"), nullptr);

  // Without totals aggregated under the document: the information message.
  TOKA_EMP_TC590TOTSAIMGR::ClickC590(FDono.get(), wSaida);
  ASSERT_EQ(wResp.Dialogos().size(), 1u);
  EXPECT_EQ(wResp.Dialogos()[0].FMensagem, "Não há dados a serem importados!");
  EXPECT_TRUE(wTelas.empty());

  wSaida->AddAggregateDAO(S);
  S->Append();
  S->SetCODEMP(1);
  S->SetCHAVE(10);
  S->SetORDEM(1);
  S->SetORDEMTOT(1);
  S->Post();
  TOKA_EMP_TC590TOTSAIMGR::ClickC590(FDono.get(), wSaida);
  EXPECT_EQ(wTelas, std::vector<std::string>{"TfrImportacaoGrid_C590Ent"});

  auto* D = TOKA_EMP_TD590TOTENTMGR::CreateMGR(FDono.get(), true, true);
  EXPECT_NE(D->FindField("BDBCICMSUF"), nullptr);
  D->ShowGridImportacao(FDono.get());  // no rows: the message, no grid
  EXPECT_EQ(wResp.Dialogos().size(), 2u);
  EXPECT_EQ(wTelas.size(), 1u);
  for (const char* t : {"TfrImportacaoGrid_C590Ent", "TfrImportacaoGrid_D590Ent"}) TPackagesUtil::RegistraTela(t, nullptr);
}

TEST_F(C590Totais, CommitDasSaidasCopiaOsTotaisEncenados) {
  Exec("insert into TMP_OKA_EMP_TMOVSAI_TEMP (BDSESSAO, BDCODEMP, BDCHAVE) values (80, 1, 5)");
  Exec("insert into TMP_OKA_EMP_TC590TOTSAI_TEMP (BDSESSAO, BDCODEMP, BDCHAVE, BDORDEM, BDORDEMTOT, BDVLRICMS) "
       "values (80, 1, 5, 1, 1, 12.3456)");
  Exec("execute procedure SP_COMMIT_IMP_SAIDA(80, 0, 0)");
  EXPECT_EQ(Valor("select count(*) from OKA_EMP_TC590TOTSAI where BDCODEMP = 1").AsInteger(), 1);
  EXPECT_EQ(Valor("select BDVLRICMS from OKA_EMP_TC590TOTSAI where BDCODEMP = 1").AsCurrency().Raw(), 123456);
  EXPECT_EQ(Valor("select count(*) from TMP_OKA_EMP_TC590TOTSAI_TEMP where BDSESSAO = 80").AsInteger(), 0);
}

}  // namespace c590totais_test
