// Entry header queries of the entry screens: the discount account of the on-line plan, the payroll
// guards, the totals of the listed entries, the rate-differential totals, the host screens and the
// undo of a written entry.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "entries/headers/uLancamentoEntradaDB.h"
#include "entries/headers/uLancamentoSaidaDB.h"
#include "entries/headers/uLancamentoServicoDB.h"
#include "entries/headers/uOKA_EMP_TMOVDEMAISDOC_F100.h"
#include "platform/enlace/servidor/SessaoUsuario.h"
#include "platform/kvt/Dialogos.h"
#include "platform/kvt/PackagesUtil.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/SQLMGR.h"
#include "support/BancoTeste.h"

using namespace escrita;

namespace {

class CabecalhoConsultas : public ::testing::Test {
protected:
  teste::TBancoTeste FBanco;
  std::unique_ptr<TComponent> FDono = std::make_unique<TComponent>(nullptr);

  void SQL(const std::string& prSQL) { FBanco.Conexao().ExecSQL(prSQL); }
  int64_t Valor(const std::string& prSQL) { return FBanco.Conexao().ValorSQL(prSQL).AsInt64Def(); }
};

// ---- discount account ---------------------------------------------------------------------------

class CabecalhoContaDesconto : public CabecalhoConsultas {
protected:
  TSQLMGR* FEmpresa = nullptr;
  void SetUp() override {
    SQL("INSERT INTO TEMPRESAS (BDCODEMP, BDNOMEMP) VALUES (1, 'Empresa')");
    SQL("INSERT INTO OKA_EMP_TPARLANCAMENTOS (BDCODEMP, BDREFERENCIA, BDCODPLANOONLINE) VALUES (1, 202401, 7)");
    FEmpresa = TSQLMGR::CreateMgr(FDono.get());
    FEmpresa->CommandText("select * from SP_CONSULTAEMPRESAS_SIS(202403, 1, 0)");
  }
  void Conta(int prChave, const std::string& prFormula, int prDeb, int prCred, const std::string& prAtiva = "TRUE",
             int prPlano = 7, const std::string& prRefFim = "NULL") {
    SQL("INSERT INTO TCONF_CONTAS_ONLINE (BDCHAVE, BDCODPLANOONLINE, BDFORMULA, BDATIVA, BDCONTADEBPROV, "
        "BDCONTACREDPROV, BDREFFIM) VALUES (" + std::to_string(prChave) + ", " + std::to_string(prPlano) + ", '" +
        prFormula + "', '" + prAtiva + "', " + std::to_string(prDeb) + ", " + std::to_string(prCred) + ", " +
        prRefFim + ")");
  }
};

TEST_F(CabecalhoContaDesconto, ByNatureTheCodeItsGroupsAndThePaymentCondition) {
  auto* E = TLancamentoEntradaMGR::CreateMgr(FDono.get(), false);
  struct Caso {
    const char* Formula;
    int CondPgto;
    bool Existe;
  };
  const std::vector<Caso> wCasos = {
      {"NATVDESC(5102001)", 0, true},   // the nature itself
      {"NATVDESC(5102000)", 0, true},   // its CFOP
      {"NATVDESC(5100000)", 0, true},   // its hundred group
      {"NATVDESC(5000000)", 0, true},   // its first digit
      {"NATVDESC(5103000)", 0, false},  // another CFOP
      {"NATPDESC(5102001)", 0, false},  // another payment condition
      {"NATPDESC(5102001)", 1, true},
      {"NATODESC(5102001)", 2, true},
      {"NATXDESC(5102001)", 3, true},   // condition 3 keeps the wildcard
  };
  int wChave = 0;
  for (const auto& c : wCasos) {
    SQL("DELETE FROM TCONF_CONTAS_ONLINE");
    Conta(++wChave, c.Formula, 0, 300);
    EXPECT_EQ(E->ExisteContaDesconto(FEmpresa, E, 0, tiNotaCFOPDesc, 202403, "5102001", c.CondPgto), c.Existe)
        << c.Formula << " " << c.CondPgto;
  }
}

TEST_F(CabecalhoContaDesconto, TheAccountSideDependsOnTheKind) {
  Conta(1, "ENTDESC", 0, 300);
  Conta(2, "SAIDESC", 0, 300);   // credit only: exits need a debit account
  Conta(3, "SERRECDESC", 0, 300);
  Conta(4, "SEREMIDESC", 400, 0);
  auto* E = TLancamentoEntradaMGR::CreateMgr(FDono.get(), false);
  auto* S = TLancamentoSaidaMGR::CreateMgr(FDono.get(), false);
  auto* V = TLancamentoServicoMGR::CreateMgr(FDono.get(), false);
  auto* F = TOKA_EMP_TMOVDEMAISDOC_F100MGR::CreateMgr(FDono.get(), false);
  EXPECT_TRUE(E->ExisteContaDesconto(FEmpresa, E, 0, tiNotaCapaDesc, 202403, "", 0));
  EXPECT_FALSE(S->ExisteContaDesconto(FEmpresa, S, 0, tiNotaCapaDesc, 202403, "", 0));
  EXPECT_TRUE(V->ExisteContaDesconto(FEmpresa, V, 1, tiNotaCapaDesc, 202403, "", 0));
  EXPECT_TRUE(V->ExisteContaDesconto(FEmpresa, V, 0, tiNotaCapaDesc, 202403, "", 0));
  EXPECT_FALSE(F->ExisteContaDesconto(FEmpresa, F, 0, tiNotaCapaDesc, 202403, "", 0));
  EXPECT_FALSE(E->ExisteContaDesconto(nullptr, E, 0, tiNotaCapaDesc, 202403, "", 0));
}

TEST_F(CabecalhoContaDesconto, InactiveOtherPlanAndExpiredConfigurationsDoNotCount) {
  auto* E = TLancamentoEntradaMGR::CreateMgr(FDono.get(), false);
  Conta(1, "ENTDESC", 0, 300, "FALSE");
  Conta(2, "ENTDESC", 0, 300, "TRUE", 8);
  Conta(3, "ENTDESC", 0, 300, "TRUE", 7, "202402");
  EXPECT_FALSE(E->ExisteContaDesconto(FEmpresa, E, 0, tiNotaCapaDesc, 202403, "", 0));
  EXPECT_TRUE(E->ExisteContaDesconto(FEmpresa, E, 0, tiNotaCapaDesc, 202402, "", 0));
}

TEST_F(CabecalhoContaDesconto, ANatureWithQuotesCannotChangeTheQuery) {
  Conta(1, "NATVDESC(5102001)", 0, 300);
  auto* E = TLancamentoEntradaMGR::CreateMgr(FDono.get(), false);
  EXPECT_TRUE(E->ExisteContaDesconto(FEmpresa, E, 0, tiNotaCFOPDesc, 202403, "5102001", 0));
  EXPECT_FALSE(E->ExisteContaDesconto(FEmpresa, E, 0, tiNotaCFOPDesc, 202403, "9') or (1=1", 0));
}

// ---- payroll guards -----------------------------------------------------------------------------

class CabecalhoFolha : public CabecalhoConsultas {
protected:
  TRespondedorRoteiro FRespostas;
  std::unique_ptr<TInstalaRespondedor> FInstala;
  void SetUp() override { FInstala = std::make_unique<TInstalaRespondedor>(FRespostas); }

  template <class T>
  T* NaLinha(T* m) {
    m->Append();
    m->SetCODEMP(1);
    m->SetCHAVE(10);
    m->Post();
    return m;
  }
};

TEST_F(CabecalhoFolha, WithoutLinkRowsBothChecksAllowAndKeepTheFlags) {
  auto* S = NaLinha(TLancamentoSaidaMGR::CreateMgr(FDono.get(), true, true));
  EXPECT_TRUE(S->GetPodeLancarFolhaHDWF_EMP_TNFCONT());
  EXPECT_TRUE(S->GetPodeLancarFolhaHDWF_EMP_TNOTASFISCAIS(true));
  EXPECT_TRUE(S->GetPodeLancarFolhaHDWF_EMP_TNOTASFISCAIS(false));
  EXPECT_TRUE(S->GetPodeAlterarHDWF_EMP_TNFCONT());
  EXPECT_TRUE(S->GetPodeAlterarHDWF_EMP_TNOTASFISCAIS());
  EXPECT_TRUE(S->GetPodeAlterarHDW_EMP_RNF());
  EXPECT_TRUE(FRespostas.Dialogos().empty());
}

TEST_F(CabecalhoFolha, OtherKindsAnswerTrueWithoutAQuery) {
  // The link tables are gone: a query would fail. The procedures that name one of them in their SQL
  // are emptied first, so that the tables can go.
  SQL("CREATE OR ALTER PROCEDURE SP_GRAVAR_NFCONT_INSS_ENT_SER (PSESSAO INTEGER, PCHAVE INTEGER, PTIPLAN VARCHAR(3)) "
      "AS BEGIN END");
  SQL("CREATE OR ALTER PROCEDURE SP_LANCA_INTEGRACAO_FOLHA (PSESSAO INTEGER, PSESSAOTER INTEGER, PCHAVE INTEGER, "
      "PFUNRURAL BOOLEAN = FALSE) AS BEGIN END");
  SQL("DROP TABLE TOL_OKA_EMP_TENTINSSCONT");
  SQL("DROP TABLE TOL_OKA_EMP_TSAIINSS");
  SQL("DROP TABLE TOL_OKA_EMP_TSERINSS");
  auto* E = NaLinha(TLancamentoEntradaMGR::CreateMgr(FDono.get(), true, true));
  auto* F = NaLinha(TOKA_EMP_TMOVDEMAISDOC_F100MGR::CreateMgr(FDono.get(), true, true));
  EXPECT_TRUE(E->GetPodeLancarFolhaHDWF_EMP_TNOTASFISCAIS(true));
  EXPECT_TRUE(F->GetPodeLancarFolhaHDWF_EMP_TNOTASFISCAIS(true));
  EXPECT_TRUE(F->GetPodeLancarFolhaHDWF_EMP_TNFCONT());
}

TEST_F(CabecalhoFolha, AGeneratedGpsAsksBeforeTheInssChanges) {
  SQL("INSERT INTO TOL_OKA_EMP_TENTINSSCONT VALUES (1, 10, 500)");
  SQL("INSERT INTO HDWF_EMP_TNFCONT (BDCODEMP, BDCHAVE) VALUES (1, 500)");
  auto* E = NaLinha(TLancamentoEntradaMGR::CreateMgr(FDono.get(), true, true));
  // Linked, but no guide issued yet.
  EXPECT_TRUE(E->GetPodeLancarFolhaHDWF_EMP_TNFCONT());
  SQL("INSERT INTO HDWF_EMP_DARF_TNFCONT VALUES (1, 1, 500)");
  FRespostas.AddResposta(mrNo);
  FRespostas.AddResposta(mrYes);
  EXPECT_FALSE(E->GetPodeLancarFolhaHDWF_EMP_TNFCONT());
  EXPECT_FALSE(E->GetPodeAlterarHDWF_EMP_TNFCONT());
  EXPECT_TRUE(E->GetPodeLancarFolhaHDWF_EMP_TNFCONT());
  ASSERT_EQ(FRespostas.Dialogos().size(), 2u);
  EXPECT_EQ(FRespostas.Dialogos()[0].FMensagem,
            "Esse lançamento já possui GPS gerada na Folha e não pode ser alterado valor do INSS!\r\r ^Deseja continuar? ");
}

TEST_F(CabecalhoFolha, PayrollNotesBlockDeletionAndAskBeforeEditing) {
  SQL("INSERT INTO TOL_OKA_EMP_TSERINSS VALUES (1, 10, 600)");
  SQL("INSERT INTO HDWF_EMP_TNOTASFISCAIS (BDCODEMP, BDCHAVE) VALUES (1, 600)");
  auto* V = NaLinha(TLancamentoServicoMGR::CreateMgr(FDono.get(), true, true));
  // A note with neither history nor reimbursement does not block.
  EXPECT_TRUE(V->GetPodeLancarFolhaHDWF_EMP_TNOTASFISCAIS(true));

  SQL("INSERT INTO HDW_EMP_RNF VALUES (1, 1, 600, 202403)");
  EXPECT_FALSE(V->GetPodeLancarFolhaHDWF_EMP_TNOTASFISCAIS(true));
  EXPECT_TRUE(V->GetPodeAlterarHDWF_EMP_TNOTASFISCAIS());
  EXPECT_FALSE(V->GetPodeAlterarHDW_EMP_RNF());
  FRespostas.AddResposta(mrYes);
  EXPECT_TRUE(V->GetPodeLancarFolhaHDWF_EMP_TNOTASFISCAIS(false));

  SQL("INSERT INTO HDWF_EMP_THISTNF VALUES (1, 1, 600, 202403)");
  EXPECT_FALSE(V->GetPodeLancarFolhaHDWF_EMP_TNOTASFISCAIS(true));
  EXPECT_FALSE(V->GetPodeAlterarHDWF_EMP_TNOTASFISCAIS());
  FRespostas.AddResposta(mrNo);
  EXPECT_FALSE(V->GetPodeLancarFolhaHDWF_EMP_TNOTASFISCAIS(false));

  std::vector<std::string> w;
  for (const auto& d : FRespostas.Dialogos()) w.push_back(d.FMensagem);
  EXPECT_EQ(w, (std::vector<std::string>{
                   "Esse lançamento consta num reembolso lançado na Folha e não pode ser excluido!",
                   "Esse lançamento consta num reembolso lançado na Folha e não pode ser alterado valor do INSS!\r\r "
                   "^Deseja continuar? ",
                   "Esse lançamento já possui GPS gerada na Folha e não pode ser excluido!",
                   "Esse lançamento já possui GPS gerada na Folha e não pode ser alterado valor do INSS!\r\r ^Deseja "
                   "continuar? "}));
}

// ---- totals of the listed entries -----------------------------------------------------------------

class CabecalhoTotais : public CabecalhoConsultas {
protected:
  void SetUp() override {
    SQL("INSERT INTO TEMPRESAS (BDCODEMP, BDNOMEMP, BDCNPJEMP) VALUES (1, 'Empresa', '12345678000190')");
    // 120 entries of one item of 1,00 each; entry 1 has a second item and one withholding row;
    // entry 2 is cancelled.
    SQL("EXECUTE BLOCK AS DECLARE i INTEGER = 1; BEGIN WHILE (i <= 120) DO BEGIN "
        "INSERT INTO OKA_EMP_TMOVENT (BDCODEMP, BDCHAVE, BDCODSITNF, BDVLR_FCP_UF_DEST) VALUES (1, :i, 0, 0.5); "
        "INSERT INTO OKA_EMP_TMOVENTITENS (BDCODEMP, BDCHAVE, BDORDEM, BDVLRCONTAB, BDVLRICMS) VALUES (1, :i, 1, 1, 0.1); "
        "i = i + 1; END END");
    SQL("INSERT INTO OKA_EMP_TMOVENTITENS (BDCODEMP, BDCHAVE, BDORDEM, BDVLRCONTAB) VALUES (1, 1, 2, 2)");
    SQL("INSERT INTO OKA_EMP_TMOVENTRET (BDCODEMP, BDCHAVE, BDVLRPIS, BDVLRCOFINS) VALUES (1, 1, 10, 5)");
    SQL("UPDATE OKA_EMP_TMOVENT SET BDCODSITNF = 2 WHERE BDCHAVE = 2");
  }
  TLancamentoEntradaMGR* Lista() {
    auto* E = TLancamentoEntradaMGR::CreateMgr(FDono.get(), false);
    // As the lists of the kinds: one BDTOTALLANC per entry.
    E->CommandText(
        "select first 99 m.*, 1 AS BDTOTALLANC from OKA_EMP_TMOVENT m where m.BDCODEMP = 1 order by m.BDCHAVE");
    return E;
  }
};

TEST_F(CabecalhoTotais, SumsCoverEveryMatchingEntryCountIsTheListsAndWithholdingsCountOncePerEntry) {
  auto* E = Lista();
  ASSERT_EQ(E->RecordCount(), 99);
  auto* T = TDAOFactory::Create(FDono.get(), "dmKVTConsulta", "TBTOTAIS", "TSQL", 0, tpMemory, "");
  const std::string wSQL = E->GetSelectConsultaTotaisLancamentos();
  EXPECT_EQ(wSQL.find("first 99"), std::string::npos);
  T->CommandText(wSQL);
  ASSERT_EQ(T->RecordCount(), 1);
  // The count is the list's own (paged) count; the sums cover all 120 entries.
  EXPECT_EQ(T->FieldByName("BDTOTALLANC").AsInteger(), 99);
  EXPECT_EQ(T->FieldByName("BDNOMEMP").AsString(), "Empresa");
  EXPECT_EQ(T->FieldByName("BDCNPJEMP").AsString(), "12345678000190");
  EXPECT_EQ(T->FieldByName("BDVLRCONTAB").AsCurrency(), Currency(121));  // 119 entries + the second item
  EXPECT_EQ(T->FieldByName("BDVLRICMS").AsCurrency(), Currency::Parse("11,9"));
  EXPECT_EQ(T->FieldByName("BDVLRPISRET").AsCurrency(), Currency(10));
  EXPECT_EQ(T->FieldByName("BDVLRCOFINSRET").AsCurrency(), Currency(5));
  EXPECT_TRUE(T->FieldByName("BDVLR_FCP_UF_DEST").AsCurrency().IsZero());

  // The rate-differential totals of the list as opened (99 entries, one of them cancelled) go into the totals row.
  E->GetTotaisDifal(T);
  T->First();
  EXPECT_EQ(T->FieldByName("BDVLR_FCP_UF_DEST").AsCurrency(), Currency(49));
}

TEST_F(CabecalhoTotais, ServiceTotalsSumDeductionsAndWithholdingsOncePerEntry) {
  SQL("INSERT INTO OKA_EMP_TMOVSER (BDCODEMP, BDCHAVE) VALUES (1, 1)");
  SQL("INSERT INTO OKA_EMP_TMOVSERITENS (BDCODEMP, BDCHAVE, BDORDEM, BDVLRCONTAB, BDVLRISSSER) VALUES (1, 1, 1, 100, 5)");
  SQL("INSERT INTO OKA_EMP_TMOVSERITENS (BDCODEMP, BDCHAVE, BDORDEM, BDVLRCONTAB, BDVLRISSSER) VALUES (1, 1, 2, 50, 2.5)");
  SQL("INSERT INTO OKA_EMP_TMOVSERDED (BDCODEMP, BDCHAVE, BDRETINSS) VALUES (1, 1, 16.5)");
  SQL("INSERT INTO OKA_EMP_TMOVSERRET (BDCODEMP, BDCHAVE, BDISSRET) VALUES (1, 1, 7.5)");
  auto* V = TLancamentoServicoMGR::CreateMgr(FDono.get(), false);
  V->CommandText("select m.*, 1 AS BDTOTALLANC from OKA_EMP_TMOVSER m where m.BDCODEMP = 1");
  auto* T = TSQLMGR::CreateMgr(FDono.get());
  T->CommandText(V->GetSelectConsultaTotaisLancamentos());
  ASSERT_EQ(T->RecordCount(), 1);
  EXPECT_EQ(T->FieldByName("BDTOTALLANC").AsInteger(), 1);
  EXPECT_EQ(T->FieldByName("BDVLRCONTAB").AsCurrency(), Currency(150));
  EXPECT_EQ(T->FieldByName("BDVLRISSSER").AsCurrency(), Currency::Parse("7,5"));
  EXPECT_EQ(T->FieldByName("BDRETINSS").AsCurrency(), Currency::Parse("16,5"));
  EXPECT_EQ(T->FieldByName("BDISSRET").AsCurrency(), Currency::Parse("7,5"));
}

TEST_F(CabecalhoTotais, RateDifferentialTotalsRunNoQueryOnEmptyTotals) {
  auto* E = TLancamentoEntradaMGR::CreateMgr(FDono.get(), false);
  // No list query: a query would fail on the empty text.
  auto* T = TDAOFactory::Create(FDono.get(), "dmKVTConsulta", "TBTOTAIS", "TSQL", 0, tpMemory, "");
  T->CommandText("select cast(0 as numeric(15,2)) as BDVLR_FCP_UF_DEST from rdb$database where 1 = 0");
  EXPECT_NO_THROW(E->GetTotaisDifal(T));
  EXPECT_NO_THROW(E->GetTotaisDifal(nullptr));
}

// ---- screens and undo -----------------------------------------------------------------------------

TEST_F(CabecalhoConsultas, ScreensOpenOverTheManagerUnlessBrowsing) {
  std::vector<TPedidoTela> wPedidos;
  for (const char* t : {"TfrDadosConhecimentoTransporte", "TfrDadosIncorporadoras"})
    TPackagesUtil::RegistraTela(t, [&wPedidos](const TPedidoTela& p) { wPedidos.push_back(p); });
  auto* E = TLancamentoEntradaMGR::CreateMgr(FDono.get(), true, true);
  TComponent wTela(nullptr);
  E->CommandText("select first 0 * from OKA_EMP_TMOVENT");  // browsing
  E->ShowConhecimentoTransporte(&wTela);
  E->ShowDadosIncorporadoras(&wTela);
  EXPECT_TRUE(wPedidos.empty());
  E->Append();
  E->ShowConhecimentoTransporte(&wTela);
  E->ShowDadosIncorporadoras(&wTela);
  ASSERT_EQ(wPedidos.size(), 2u);
  EXPECT_EQ(wPedidos[0].FNomeClasse, "TfrDadosConhecimentoTransporte");
  EXPECT_EQ(wPedidos[0].FObjetos, (std::vector<TObjetoTela>{TObjetoTela(E)}));
  EXPECT_EQ(wPedidos[1].FNomeClasse, "TfrDadosIncorporadoras");
  EXPECT_EQ(wPedidos[1].FObjetos, (std::vector<TObjetoTela>{TObjetoTela(E), TObjetoTela(&wTela)}));
  TPackagesUtil::RemoveTela("TfrDadosConhecimentoTransporte");
  TPackagesUtil::RemoveTela("TfrDadosIncorporadoras");
}

TEST_F(CabecalhoConsultas, UndoDeletesTheEntryAndRaisesTheRollBackFlag) {
  SQL("INSERT INTO OKA_EMP_TMOVSAI (BDCODEMP, BDCHAVE) VALUES (1, 5)");
  SQL("INSERT INTO OKA_EMP_TMOVSAI (BDCODEMP, BDCHAVE) VALUES (1, 6)");
  auto* S = TLancamentoSaidaMGR::CreateMgr(FDono.get(), false);
  S->DeleteLanRollBack(1, 5, "OKA_EMP_TMOVSAI");
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM OKA_EMP_TMOVSAI"), 1);
  EXPECT_TRUE(S->FRollBack);
  EXPECT_THROW(S->DeleteLanRollBack(1, 6, "OKA_EMP_TMOVSAI; DELETE FROM TEMPRESAS"), Exception);
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM OKA_EMP_TMOVSAI"), 1);
}

TEST_F(CabecalhoConsultas, ActionsGoToTheEventLog) {
  DefineUsuarioSessao(4, "Maria");
  auto* S = TLancamentoSaidaMGR::CreateMgr(FDono.get(), false);
  S->SetCodEmpresa(3);
  S->InsertAcaoLogEvent("Exclusão do lançamento 'x'");
  EXPECT_EQ(FBanco.Conexao().ValorSQL("SELECT BDACAO FROM TLOGEVENTO WHERE BDCODUSU = 4 AND BDCODEMP = 3").AsString(),
            "Exclusão do lançamento 'x'");
  DefineUsuarioSessao(0, "");
}

}  // namespace
