// Deleting settlements chosen on the settlement screens: groups read once and removed whole with
// their links and postings, locked settlements kept after the user's choice, failures that leave
// everything in place; the move of a settlement to another plan and the financial log.

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "entries/installments/uMovParPgtoDBMGR.h"
#include "platform/enlace/servidor/BloqueioLancamento_KVT.h"
#include "platform/enlace/servidor/LogEvent.h"
#include "platform/kvt/Ambiente.h"
#include "platform/kvt/Dialogos.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/dao/ConfContasOnlineTroca.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/ContabilizacaoMGR.h"
#include "platform/rtl/DateTime.h"
#include "support/BancoTeste.h"
#include "support/PastaTemporaria.h"

using namespace escrita;

namespace baixa_exclusao_test {

class BaixaExclusao_BEX : public ::testing::Test {
protected:
  teste::TBancoTeste FBanco;
  TConexaoBanco& c = FBanco.Conexao();
  TComponent FDono{nullptr};

  int64_t Conta(const std::string& prSql) { return c.ValorSQL(prSql).AsInt64Def(); }

  // An incoming entry with one installment of 100.00 and settlements (number, date "yyyy-mm-dd",
  // grouped number 0: none), each with a link row and its posting.
  void Entrada(int prChave, const std::vector<std::pair<int, const char*>>& prBaixas, int prAgrup = 0,
               const char* prTabela = "ENT") {
    const std::string t(prTabela);
    if (t == "SER")
      c.ExecSQL("INSERT INTO OKA_EMP_TMOVSER (BDCODEMP, BDCHAVE, BDNUMDOCINI, BDTIPLAN) VALUES (1, " +
                std::to_string(prChave) + ", '77', 1)");
    else
      c.ExecSQL("INSERT INTO OKA_EMP_TMOV" + t + " (BDCODEMP, BDCHAVE, BDNUMDOCINI) VALUES (1, " +
                std::to_string(prChave) + ", '77')");
    c.ExecSQL("INSERT INTO OKA_EMP_TMOV" + t + "PAR (BDCODEMP, BDCHAVE, BDORDEMPAR, BDVALORPAR, BDDATAVENCTOPAR) VALUES (1, " +
              std::to_string(prChave) + ", 1, 100, '2026-03-01')");
    for (const auto& [wCod, wData] : prBaixas) {
      c.ExecSQL("INSERT INTO OKA_EMP_TMOV" + t + "PARPGTO (BDCODEMP, BDCHAVE, BDORDEMPAR, BDCODPGTOPAR, BDDATAPGTOPAR, "
                "BDVALORPGTOPAR, BDORDEMAGRUP) VALUES (1, " + std::to_string(prChave) + ", 1, " + std::to_string(wCod) +
                ", '" + wData + "', 50, " + (prAgrup ? std::to_string(prAgrup) : std::string("NULL")) + ")");
      const int wLan = prChave * 10 + wCod;
      c.ExecSQL("INSERT INTO QNAB_EMPRESAS_TLAN (BDCODEMP, BDCHAVE, BDVALOR) VALUES (1, " + std::to_string(wLan) + ", 50)");
      c.ExecSQL("INSERT INTO TOL_OKA_EMP_TMOV" + t + "PARPGTO (BDCODEMP, BDCHAVE, BDCHAVELAN, BDORDEMPAR, BDCODPGTOPAR) "
                "VALUES (1, " + std::to_string(wLan) + ", " + std::to_string(prChave) + ", 1, " + std::to_string(wCod) + ")");
    }
  }
  int64_t Baixas(const char* prTabela = "ENT") {
    return Conta(std::string("SELECT COUNT(*) FROM OKA_EMP_TMOV") + prTabela + "PARPGTO");
  }
  void Bloqueia(const char* prIni, const char* prFim) {
    c.ExecSQL(std::string("INSERT INTO TBLOQUEIO_LANCAMENTO (BDCODIGO, BDCODEMP, BDSISTEMA, BDPROCESSO, BDDATAINI, "
                          "BDDATAFIM) VALUES (1, 1, 3, 'frFiltroBaixaParcelamento', '") +
              prIni + "', '" + prFim + "')");
  }
};

}  // namespace baixa_exclusao_test

using namespace baixa_exclusao_test;

TEST_F(BaixaExclusao_BEX, GroupListedThreeTimesIsReadOnceAndRemovedWhole) {
  // A group of three settlements in two kinds, with the group's own link and posting.
  Entrada(10, {{1, "2026-03-05"}, {2, "2026-03-06"}}, 7);
  Entrada(20, {{1, "2026-03-05"}}, 7, "SER");
  c.ExecSQL("INSERT INTO QNAB_EMPRESAS_TLAN (BDCODEMP, BDCHAVE, BDVALOR) VALUES (1, 999, 150)");
  c.ExecSQL("INSERT INTO TOL_OKA_EMP_TCONTABAGRUPBAIXAPARC (BDCODEMP, BDCHAVE, BDORDEMAGRUP, BDTOTALIZADOR) "
            "VALUES (1, 999, 7, 'True')");
  Entrada(30, {{1, "2026-03-05"}});  // not listed: stays

  auto* w = TMovParPgtoEntMGR::CreateMgr(&FDono, false);
  w->SetIsPagamento(true);
  TLogEvent wLog;
  TRespondedorRoteiro r;
  TInstalaRespondedor i(r);
  EXPECT_TRUE(w->ExcluiBaixasSelecionadas(
      {"1.0.0.05/03/2026.10.1.0.7", "1.0.0.06/03/2026.10.1.0.7", "1.3.0.05/03/2026.20.1.0.7", "1.0.0.x.30.1.0"},
      nullptr, nullptr, &wLog));
  EXPECT_EQ(Baixas(), 1);
  EXPECT_EQ(Baixas("SER"), 0);
  EXPECT_EQ(Conta("SELECT COUNT(*) FROM TOL_OKA_EMP_TCONTABAGRUPBAIXAPARC"), 0);
  EXPECT_EQ(Conta("SELECT COUNT(*) FROM TOL_OKA_EMP_TMOVENTPARPGTO"), 1);
  // Postings go with their links: only the unlisted settlement's is left.
  EXPECT_EQ(Conta("SELECT COUNT(*) FROM QNAB_EMPRESAS_TLAN"), 1);
  EXPECT_EQ(Conta("SELECT COUNT(*) FROM QNAB_EMPRESAS_TLAN WHERE BDCHAVE = 301"), 1);
  // Three settlements logged once each, the group's number with them.
  int wChaves = 0, wAgrup = 0;
  for (const auto& l : wLog.Linhas()) {
    wChaves += l.rfind("Chave: ", 0) == 0;
    wAgrup += l == "Agrupamento: 7";
  }
  EXPECT_EQ(wChaves, 3);
  EXPECT_EQ(wAgrup, 3);
  EXPECT_NE(std::find(wLog.Linhas().begin(), wLog.Linhas().end(), "Valor parcela: 100,00"), wLog.Linhas().end());
  EXPECT_NE(std::find(wLog.Linhas().begin(), wLog.Linhas().end(), "Data pagamento: 05/03/2026"), wLog.Linhas().end());
  // The run's work table holds what was deleted.
  EXPECT_EQ(Conta("SELECT COUNT(*) FROM TMP_TBAIXAPARC_PGTO"), 3);
  EXPECT_FALSE(c.InTransaction());
}

TEST_F(BaixaExclusao_BEX, LockedSettlementAndTheUsersAnswer) {
  for (const bool wSim : {false, true}) {
    SCOPED_TRACE(wSim ? "Sim" : "Não");
    c.ExecSQL("DELETE FROM OKA_EMP_TMOVENTPARPGTO");
    c.ExecSQL("DELETE FROM OKA_EMP_TMOVENTPAR");
    c.ExecSQL("DELETE FROM OKA_EMP_TMOVENT");
    c.ExecSQL("DELETE FROM TOL_OKA_EMP_TMOVENTPARPGTO");
    c.ExecSQL("DELETE FROM TBLOQUEIO_LANCAMENTO");
    Entrada(1, {{1, "2026-03-05"}});
    Entrada(2, {{1, "2026-04-05"}});  // locked
    Entrada(3, {{1, "2026-03-07"}});
    Bloqueia("2026-04-01", "2026-04-30");
    TComponent wDono(nullptr);
    auto* w = TMovParPgtoEntMGR::CreateMgr(&wDono, false);
    TBloqueioLancamento_KVT wBloqueio(&wDono);
    TLogEvent wLog;
    TRespondedorRoteiro r{wSim ? mrYes : mrNo};
    TInstalaRespondedor i(r);
    EXPECT_TRUE(w->ExcluiBaixasSelecionadas({"1.0.0.d.1.1.0.0", "1.0.0.d.2.1.0.0", "1.0.0.d.3.1.0.0"}, &wBloqueio,
                                            nullptr, &wLog));
    ASSERT_EQ(r.Dialogos().size(), 1u);
    EXPECT_EQ(r.Dialogos()[0].FCaptions, (std::vector<std::string>{"&Sim", "&Não"}));
    // The locked settlement always stays; after "&Não" the rest of the list too.
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM OKA_EMP_TMOVENTPARPGTO WHERE BDCHAVE = 1"), 0);
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM OKA_EMP_TMOVENTPARPGTO WHERE BDCHAVE = 2"), 1);
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM OKA_EMP_TMOVENTPARPGTO WHERE BDCHAVE = 3"), wSim ? 0 : 1);
    const auto& l = wLog.Linhas();
    const auto p = std::find(l.begin(), l.end(), r.Dialogos()[0].FMensagem);
    ASSERT_NE(p, l.end());
    ASSERT_LT(p + 2, l.end());
    EXPECT_EQ(*(p + 1), wSim ? "   Sim" : "   Não");
    EXPECT_EQ(*(p + 2), "");
  }
}

TEST_F(BaixaExclusao_BEX, LockedMemberKeepsTheWholeGroup) {
  Entrada(10, {{1, "2026-03-05"}, {2, "2026-04-06"}}, 8);
  Bloqueia("2026-04-01", "2026-04-30");
  auto* w = TMovParPgtoEntMGR::CreateMgr(&FDono, false);
  TBloqueioLancamento_KVT wBloqueio(&FDono);
  TRespondedorRoteiro r{mrYes};
  TInstalaRespondedor i(r);
  EXPECT_FALSE(w->ExcluiBaixasSelecionadas({"1.0.0.d.10.1.0.8"}, &wBloqueio, nullptr, nullptr));
  EXPECT_EQ(Baixas(), 2);
}

TEST_F(BaixaExclusao_BEX, NothingDeletableAndUnreadableIdentifiers) {
  Entrada(10, {{1, "2026-03-05"}});
  auto* w = TMovParPgtoEntMGR::CreateMgr(&FDono, false);
  TRespondedorRoteiro r;
  TInstalaRespondedor i(r);
  // Seven fields, a key that is not a number, an installment without settlements.
  EXPECT_FALSE(w->ExcluiBaixasSelecionadas({"1.0.0.d.10.1.0", "1.0.0.d.10 or 1=1.1.0.0", "1.0.0.d.10.2.0.0"}, nullptr,
                                           nullptr, nullptr));
  EXPECT_EQ(Baixas(), 1);
  EXPECT_TRUE(r.Dialogos().empty());
}

TEST_F(BaixaExclusao_BEX, FailureLeavesEverythingAndIsReported) {
  Entrada(10, {{1, "2026-03-05"}}, 9);
  c.ExecSQL("INSERT INTO TOL_OKA_EMP_TCONTABAGRUPBAIXAPARC (BDCODEMP, BDCHAVE, BDORDEMAGRUP) VALUES (1, 998, 9)");
  // The group link cannot be deleted: the whole run is undone.
  c.ExecSQL("CREATE EXCEPTION EX_TESTE_BEX 'recusado'");
  c.ExecSQL("CREATE TRIGGER TBD_TESTE_BEX FOR TOL_OKA_EMP_TCONTABAGRUPBAIXAPARC ACTIVE BEFORE DELETE POSITION 0 AS "
            "BEGIN EXCEPTION EX_TESTE_BEX; END");
  auto* w = TMovParPgtoEntMGR::CreateMgr(&FDono, false);
  TRespondedorRoteiro r;
  TInstalaRespondedor i(r);
  EXPECT_FALSE(w->ExcluiBaixasSelecionadas({"1.0.0.d.10.1.0.9"}, nullptr, nullptr, nullptr));
  EXPECT_EQ(Baixas(), 1);
  EXPECT_EQ(Conta("SELECT COUNT(*) FROM TOL_OKA_EMP_TMOVENTPARPGTO"), 1);
  EXPECT_EQ(Conta("SELECT COUNT(*) FROM QNAB_EMPRESAS_TLAN"), 1);
  ASSERT_EQ(r.Dialogos().size(), 1u);
  EXPECT_EQ(r.Dialogos()[0].FMensagem.rfind("Ocorreu um erro ao excluir as baixas selecionadas!\rErro: ", 0), 0u);
  EXPECT_EQ(r.Dialogos()[0].FTipo, mtInformation);
  EXPECT_FALSE(c.InTransaction());
}

TEST_F(BaixaExclusao_BEX, EveryFourHundredSettlementsAreRecordedAsAProcessLog) {
  c.ExecSQL("INSERT INTO OKA_EMP_TMOVENT (BDCODEMP, BDCHAVE) VALUES (1, 50)");
  c.ExecSQL("INSERT INTO OKA_EMP_TMOVENTPAR (BDCODEMP, BDCHAVE, BDORDEMPAR, BDVALORPAR) VALUES (1, 50, 1, 100)");
  c.ExecSQL("EXECUTE BLOCK AS DECLARE i INTEGER = 1; BEGIN WHILE (i <= 401) DO BEGIN "
            "INSERT INTO OKA_EMP_TMOVENTPARPGTO (BDCODEMP, BDCHAVE, BDORDEMPAR, BDCODPGTOPAR, BDDATAPGTOPAR, "
            "BDVALORPGTOPAR) VALUES (1, 50, 1, :i, '2026-03-05', 1); i = i + 1; END END");
  auto* w = TMovParPgtoEntMGR::CreateMgr(&FDono, false);
  TLogEvent wLog;
  TRespondedorRoteiro r;
  TInstalaRespondedor i(r);
  EXPECT_TRUE(w->ExcluiBaixasSelecionadas({"1.0.0.d.50.1.0.0"}, nullptr, nullptr, &wLog));
  EXPECT_EQ(Baixas(), 0);
  EXPECT_EQ(Conta("SELECT COUNT(*) FROM TLOGPROCESSO WHERE BDCODEMP = 1 AND BDACAO = 'Baixa de parcelamento excluída!'"), 1);
  EXPECT_EQ(Conta("SELECT COUNT(*) FROM TLOGPROCESSO_LINHAS WHERE BDLINHA STARTING WITH 'Chave: '"), 400);
  // The last settlement stays in the caller's log.
  EXPECT_EQ(wLog.Linhas().front(), "Chave: 50");
  EXPECT_EQ(wLog.Linhas()[2], "Ordem pagamento: 401");
}

TEST_F(BaixaExclusao_BEX, DeleteAllOfAnInstallmentAndTheLinksOfOne) {
  Entrada(10, {{1, "2026-03-05"}, {2, "2026-03-06"}});
  Entrada(11, {{1, "2026-03-05"}});
  auto* w = TMovParPgtoEntMGR::CreateMgr(&FDono, false);
  w->SelectConsultaBaixaParcelas(1, 10, 1);
  ASSERT_EQ(w->RecordCount(), 2);
  {
    TRespondedorRoteiro r{mrNo};
    TInstalaRespondedor i(r);
    EXPECT_FALSE(w->deleteBaixas());
    EXPECT_EQ(Baixas(), 3);
  }
  // The links of the current settlement only.
  w->First();
  w->DeleteOnlineAlteracao();
  EXPECT_EQ(Conta("SELECT COUNT(*) FROM TOL_OKA_EMP_TMOVENTPARPGTO WHERE BDCHAVELAN = 10"), 1);
  EXPECT_EQ(Conta("SELECT COUNT(*) FROM QNAB_EMPRESAS_TLAN WHERE BDCHAVE = 101"), 0);
  EXPECT_EQ(Baixas(), 3);
  {
    TRespondedorRoteiro r{mrYes};
    TInstalaRespondedor i(r);
    EXPECT_TRUE(w->deleteBaixas());
  }
  EXPECT_EQ(Conta("SELECT COUNT(*) FROM OKA_EMP_TMOVENTPARPGTO WHERE BDCHAVE = 10"), 0);
  EXPECT_EQ(Conta("SELECT COUNT(*) FROM OKA_EMP_TMOVENTPARPGTO WHERE BDCHAVE = 11"), 1);
  EXPECT_EQ(Conta("SELECT COUNT(*) FROM QNAB_EMPRESAS_TLAN"), 1);
}

TEST_F(BaixaExclusao_BEX, ExchangeOfPlanQueuesTheMoveOrSaysWhy) {
  Entrada(10, {{1, "2026-03-05"}, {2, "2026-03-06"}});
  c.ExecSQL("UPDATE OKA_EMP_TMOVENTPARPGTO SET BDCODPLANOONLINE = 3, BDCHAVECONFONLINE = 40 WHERE BDCODPGTOPAR = 1");
  c.ExecSQL("UPDATE OKA_EMP_TMOVENTPARPGTO SET BDCODPLANOONLINE = 3, BDCHAVECONFONLINE = 41 WHERE BDCODPGTOPAR = 2");
  c.ExecSQL("INSERT INTO TINTCONF_CONTAS_ONLINE_TROCA VALUES (3, 40, '2026-01-01', 5, 400)");
  c.ExecSQL("INSERT INTO TINTCONF_CONTAS_ONLINE_TROCA VALUES (3, 41, '2026-04-01', 5, 410)");  // not yet in March
  auto* w = TMovParPgtoEntMGR::CreateMgr(&FDono, false);
  w->SetTIPOMOVIMENTO_MGR(tmEntradas);
  TGORT_BASE_TINTCONFCONTASONLINEMGR wTroca(&FDono);
  w->SetConfiguracaoDePara(&wTroca);
  TInconsistencias_KVT wLista(nullptr);
  w->SelectConsultaBaixaParcelas(1, 10, 1);
  w->First();
  w->SetTrocaPlanoContas(&wLista, "OKA_EMP_TMOVENTPARPGTO");
  w->Next();
  w->SetTrocaPlanoContas(&wLista, "OKA_EMP_TMOVENTPARPGTO");
  const auto& q = w->Criar_Contabilizacao(100)->GetInsert_Adicional();
  ASSERT_EQ(q.size(), 1u);
  c.ExecSQL(q[0]);
  EXPECT_EQ(Conta("SELECT COUNT(*) FROM OKA_EMP_TMOVENTPARPGTO WHERE BDCODPLANOONLINE = 5 AND BDCHAVECONFONLINE = 400 "
                  "AND BDCODPGTOPAR = 1"),
            1);
  ASSERT_EQ(wLista.CountErros(), 1);
  EXPECT_EQ(wLista.Items(0).FMensagem, "Conta 41 não configurada no plano de troca 3.");
  // A settlement without plan or configuration.
  c.ExecSQL("UPDATE OKA_EMP_TMOVENTPARPGTO SET BDCHAVECONFONLINE = NULL");
  w->SelectConsultaBaixaParcelas(1, 10, 1);
  w->First();
  w->SetTrocaPlanoContas(&wLista, "OKA_EMP_TMOVENTPARPGTO");
  ASSERT_EQ(wLista.CountErros(), 2);
  EXPECT_EQ(wLista.Items(1).FMensagem,
            "Lançamento de entrada, chave: 10, parcela: 1 - Conta não informada na baixa de parcelamento!");
}

TEST_F(BaixaExclusao_BEX, FinancialLogIsKeptUnderTheDataFolder) {
  const auto wPasta = escrita::teste::PastaDoProcesso() / "bex";
  std::filesystem::remove_all(wPasta);
  TAmbiente::SetPastaDados(wPasta.string());
  {
    auto* w = TMovParPgtoEntMGR::CreateMgr(&FDono, false);
    w->AddLogFinanceiro("primeira");
    EXPECT_EQ(w->GetPathFinanceiro(), (wPasta / "TEMP" / "Financeiro" / "LogFinanceiro.txt").string());
    w->GravaLogFinanceiro();
    EXPECT_EQ(w->GetLogFinanceiro(), nullptr);
    w->AddLogFinanceiro("segunda");  // loaded again from the file
    w->GravaLogFinanceiro();
  }
  std::ifstream f(wPasta / "TEMP" / "Financeiro" / "LogFinanceiro.txt");
  std::vector<std::string> l;
  for (std::string s; std::getline(f, s);) l.push_back(s);
  ASSERT_EQ(l.size(), 2u);
  EXPECT_EQ(l[0].substr(19), ": primeira");
  EXPECT_EQ(l[1].substr(19), ": segunda");
  EXPECT_EQ(l[0][2], '/');
  TAmbiente::SetPastaDados("");
  std::filesystem::remove_all(wPasta);
}

TEST_F(BaixaExclusao_BEX, LocksAreCheckedWithoutACheckerGiven) {
  Entrada(1, {{1, "2026-04-05"}});
  Bloqueia("2026-04-01", "2026-04-30");
  auto* w = TMovParPgtoEntMGR::CreateMgr(&FDono, false);
  TRespondedorRoteiro r{mrYes};
  TInstalaRespondedor i(r);
  EXPECT_FALSE(w->ExcluiBaixasSelecionadas({"1.0.0.d.1.1.0.0"}, nullptr, nullptr, nullptr));
  EXPECT_EQ(r.Dialogos().size(), 1u);
  EXPECT_EQ(Baixas(), 1);
}
