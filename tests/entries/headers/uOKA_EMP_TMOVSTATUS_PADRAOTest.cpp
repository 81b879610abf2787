// Status history of entries: registry and history managers, the pending-status statements, the
// list of next orders, the host screens and the period-lock check over the rows of a grid.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/kvt/controles/DBGrid.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "entries/headers/uLancamentoEntradaDB.h"
#include "entries/headers/uOKA_BASE_STATUSLANC.h"
#include "entries/headers/uOKA_EMP_TMOVENTSTATUS.h"
#include "entries/headers/uOKA_EMP_TMOVSAISTATUS.h"
#include "entries/headers/uOKA_EMP_TMOVSERSTATUS.h"
#include "platform/enlace/servidor/SessaoUsuario.h"
#include "platform/kvt/Dialogos.h"
#include "platform/kvt/PackagesUtil.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/SQLMGR.h"
#include "platform/rtl/StringList.h"
#include "support/BancoTeste.h"

using namespace escrita;

namespace {

class StatusLancamento : public ::testing::Test {
protected:
  teste::TBancoTeste FBanco;
  std::unique_ptr<TComponent> FDono = std::make_unique<TComponent>(nullptr);

  void SetUp() override {
    DefineUsuarioSessao(5, "Joana");
    auto& c = FBanco.Conexao();
    c.ExecSQL("UPDATE OR INSERT INTO OKA_BASE_TJUSTIFICATIVATROCA VALUES (4, 'Troca de natureza de operação') MATCHING (BDCODJUS)");
    c.ExecSQL("UPDATE OR INSERT INTO OKA_BASE_TJUSTIFICATIVATROCA VALUES (5, 'Natureza com várias notas') MATCHING (BDCODJUS)");
    c.ExecSQL("UPDATE OR INSERT INTO OKA_BASE_TJUSTIFICATIVATROCA VALUES (9, 'Alíquota d''ICMS alterada') MATCHING (BDCODJUS)");
  }
  void TearDown() override { DefineUsuarioSessao(0, ""); }

  TConexaoBanco& Con() { return FBanco.Conexao(); }
  Variant Valor(const std::string& prSQL) { return Con().ValorSQL(prSQL); }
  int Inteiro(const std::string& prSQL) { return static_cast<int>(Valor(prSQL).AsInt64Def()); }

  std::vector<std::string> Script(TOKA_EMP_TMOVSTATUS_PADRAOMGR& prMgr, const std::string& prDe,
                                  const std::string& prPara, const TTextoSQL& prWhere, int prJus, int prEmp,
                                  int prChave) {
    TStringList w;
    prMgr.GetScriptInsert(w, prDe, prPara, prWhere, prJus, prEmp, prChave);
    std::vector<std::string> r;
    for (int i = 0; i < w.Count(); ++i) r.push_back(w[i]);
    return r;
  }
};

std::string InsertEsperado(const std::string& prJustificativa, int prCodJus, const std::string& prWhere) {
  return "insert into OKA_EMP_TMOVENTSTATUS(BDCODEMP,BDCHAVE,BDORDEMSTATUS,BDCODUSU,BDCODTIPO,BDCODSTATUSLAN,"
         "BDJUSTIFICATIVA,BDDATASTATUS, BDHORA, BDREADONLY, BDCODORISTATUS, BDCODJUS) "
         "select MOV.BDCODEMP, MOV.BDCHAVE, (select coalesce(max(STA.BDORDEMSTATUS),0)+1 from OKA_EMP_TMOVENTSTATUS STA "
         "where STA.BDCODEMP = MOV.BDCODEMP and STA.BDCHAVE = MOV.BDCHAVE) BDORDEMSTATUS, "
         "(select bdcodusu from vw_variaveis_sessao_banco) BDCODUSU, 131 BDCODTIPO, 3 BDCODSTATUSLAN, " +
         prJustificativa +
         " BDJUSTIFICATIVA, current_date BDDATASTATUS, current_time BDHORA, 'TRUE' BDREADONLY, 4 BDCODORISTATUS, " +
         std::to_string(prCodJus) + " BDCODJUS from OKA_EMP_TMOVENT MOV where " + prWhere + "; ";
}

std::string UpdateEsperado(const std::string& prWhere) {
  return " update OKA_EMP_TMOVENT mov set  BDCODSTATUSLAN = 3 where " + prWhere;
}

}  // namespace

// ---- creation ---------------------------------------------------------------------------------

TEST_F(StatusLancamento, KindManagersTakeTheirFlagsInTheirOwnOrder) {
  enum TKind { ent, sai, ser };
  struct {
    TKind Tipo;
    bool Cad, Memory, Integracao;
    TTypePost Post;
  } wCasos[] = {
      {ent, true, false, false, tpTable},     {ent, true, true, false, tpMemory},
      {ent, true, false, true, tpIntegracao}, {ent, true, true, true, tpIntegracao},
      {sai, false, false, false, tpTable},    {sai, true, true, false, tpMemory},
      {sai, true, false, true, tpTable},      {sai, true, true, true, tpIntegracao},
      {ser, true, false, false, tpTable},     {ser, true, true, false, tpMemory},
      {ser, false, false, true, tpIntegracao}, {ser, true, true, true, tpMemory},
  };
  for (const auto& c : wCasos) {
    TOKA_EMP_TMOVSTATUS_PADRAOMGR* w = nullptr;
    std::string wTabela;
    switch (c.Tipo) {
      case ent:
        w = TOKA_EMP_TMOVENTSTATUSSMGR::CreateMgr(FDono.get(), c.Cad, c.Memory, c.Integracao);
        wTabela = "OKA_EMP_TMOVENTSTATUS";
        break;
      case sai:  // (prCad, prIntegracao, prMemory)
        w = TOKA_EMP_TMOVSAISTATUSMGR::CreateMgr(FDono.get(), c.Cad, c.Integracao, c.Memory);
        wTabela = "OKA_EMP_TMOVSAISTATUS";
        break;
      case ser:
        w = TOKA_EMP_TMOVSERSTATUSMGR::CreateMgr(FDono.get(), c.Cad, c.Memory, c.Integracao);
        wTabela = "OKA_EMP_TMOVSERSTATUS";
        break;
    }
    SCOPED_TRACE(wTabela + " cad=" + std::to_string(c.Cad) + " memory=" + std::to_string(c.Memory) +
                 " integracao=" + std::to_string(c.Integracao));
    EXPECT_EQ(w->GetTypePost(), c.Post);
    EXPECT_EQ(w->GetOrderField(), c.Post == tpMemory ? "BDORDEMSTATUS" : "");
    EXPECT_EQ(w->GetTableName(), wTabela);
    EXPECT_EQ(w->GetDataSetName(), "tb" + wTabela);
    EXPECT_EQ(w->GetDataModuleName(), c.Cad ? "dmYKEmpresaCadastro" : "dmYKEmpresaConsulta");
    EXPECT_EQ(w->Owner(), FDono.get());
  }
}

TEST_F(StatusLancamento, StatusRegistryReadsTheThreeStatuses) {
  auto* w = TOKA_BASE_STATUSLANCMGR::CreateMgr(FDono.get(), false);
  EXPECT_EQ(w->GetDataModuleName(), "dmYKConsulta");
  EXPECT_EQ(w->GetDataSetName(), "tbOKA_BASE_STATUSLANC");
  EXPECT_EQ(w->GetTypePost(), tpTable);
  EXPECT_EQ(TOKA_BASE_STATUSLANCMGR::CreateMgr(FDono.get(), true)->GetDataModuleName(), "dmYKCadastro");
  w->Open();
  ASSERT_EQ(w->RecordCount(), 3);
  ASSERT_TRUE(w->SearchKey("BDCODSTATUSLAN", {Variant(3)}));
  EXPECT_EQ(w->GetCODSTATUSLAN(), 3);
  EXPECT_EQ(w->GetDESSTATUS(), "Pendente");
}

TEST_F(StatusLancamento, HistoryRowsKeepEveryColumnAndMemoryModeNumbersThemPerEntry) {
  auto* w = TOKA_EMP_TMOVENTSTATUSSMGR::CreateMgr(FDono.get(), true, true);
  for (int wChave : {10, 10, 11}) {
    w->Append();
    w->SetCODEMP(1);
    w->SetCHAVE(wChave);
    w->SetCODUSU(5);
    w->SetCODTIPO(200);
    w->SetCODSTATUSLAN(2);
    w->SetJUSTIFICATIVA("Nota lançada pela folha de pagamento e atualizada na escrita fiscal");
    w->SetDATASTATUS(EncodeDate(2024, 3, 5));
    w->SetHORA(EncodeTime(14, 25, 30, 0));
    w->SetREADONLY("TRUE");
    w->SetCODORISTATUS(3);
    w->SetCODJUS(26);
    w->Post();
  }
  w->CommitRetanning();
  EXPECT_EQ(Inteiro("select max(BDORDEMSTATUS) from OKA_EMP_TMOVENTSTATUS where BDCODEMP = 1 and BDCHAVE = 10"), 2);
  EXPECT_EQ(Inteiro("select max(BDORDEMSTATUS) from OKA_EMP_TMOVENTSTATUS where BDCODEMP = 1 and BDCHAVE = 11"), 1);

  auto* r = TOKA_EMP_TMOVENTSTATUSSMGR::CreateMgr(FDono.get(), false);
  ASSERT_TRUE(r->SearchKey("BDCODEMP;BDCHAVE;BDORDEMSTATUS", {Variant(1), Variant(10), Variant(2)}));
  EXPECT_EQ(r->GetCODUSU(), 5);
  EXPECT_EQ(r->GetCODTIPO(), 200);
  EXPECT_EQ(r->GetCODSTATUSLAN(), 2);
  EXPECT_EQ(r->GetJUSTIFICATIVA(), "Nota lançada pela folha de pagamento e atualizada na escrita fiscal");
  EXPECT_EQ(r->GetDATASTATUS(), EncodeDate(2024, 3, 5));
  EXPECT_EQ(FormatDateTime("hh:nn:ss", r->GetHORA()), "14:25:30");
  EXPECT_EQ(r->GetREADONLY(), "TRUE");
  EXPECT_EQ(r->GetCODORISTATUS(), 3);
  EXPECT_EQ(r->GetCODJUS(), 26);
}

// ---- justification -----------------------------------------------------------------------------

TEST_F(StatusLancamento, JustificationOfACodeAndNothingForAnUnknownCode) {
  auto* w = TOKA_EMP_TMOVENTSTATUSSMGR::CreateMgr(FDono.get(), false);
  EXPECT_EQ(w->GetJustificativa(5), "Natureza com várias notas");
  EXPECT_EQ(w->GetJustificativa(4), "Troca de natureza de operação");
  // After a code that is there, an unknown code gives no text, not the previous description.
  EXPECT_EQ(w->GetJustificativa(77), "");
  EXPECT_EQ(w->GetJustificativa(4), "Troca de natureza de operação");
}

// ---- pending-status statements ------------------------------------------------------------------

TEST_F(StatusLancamento, PendingStatementsAreExactlyAsStated) {
  auto* w = TOKA_EMP_TMOVENTSTATUSSMGR::CreateMgr(FDono.get(), false);
  const TTextoSQL wSem;

  // Nothing to select: nothing appended.
  EXPECT_TRUE(Script(*w, "5102", "6102", wSem, 4, 0, 0).empty());
  EXPECT_TRUE(Script(*w, "5102", "6102", wSem, 4, 7, 0).empty());
  EXPECT_TRUE(Script(*w, "5102", "6102", wSem, 4, 0, 15).empty());

  const std::string wEmpChave = "(BDCODEMP = 7) AND (BDCHAVE = 15)";
  EXPECT_EQ(Script(*w, "5102", "6102", wSem, 4, 7, 15),
            (std::vector<std::string>{
                InsertEsperado("'Troca de natureza de operação (de: \"5102\" para: \"6102\").'", 4, wEmpChave),
                UpdateEsperado(wEmpChave)}));
  // The change is told only when both values are given.
  EXPECT_EQ(Script(*w, "5102", "", wSem, 4, 7, 15)[0], InsertEsperado("'Troca de natureza de operação'", 4, wEmpChave));
  EXPECT_EQ(Script(*w, "", "6102", wSem, 4, 7, 15)[0], InsertEsperado("'Troca de natureza de operação'", 4, wEmpChave));
  // Unknown code: empty justification, the code still written.
  EXPECT_EQ(Script(*w, "", "", wSem, 77, 7, 15)[0], InsertEsperado("''", 77, wEmpChave));
  // Quotes in the description or in the values stay inside the literal.
  EXPECT_EQ(Script(*w, "12'", "18", wSem, 9, 7, 15)[0],
            InsertEsperado("'Alíquota d''ICMS alterada (de: \"12''\" para: \"18\").'", 9, wEmpChave));

  // A condition alone goes as it is; with the company and key it keeps its own meaning.
  TTextoSQL wWhere("MOV.BDCHAVE = 10 or MOV.BDCHAVE = 12");
  EXPECT_EQ(Script(*w, "", "", wWhere, 4, 0, 0),
            (std::vector<std::string>{InsertEsperado("'Troca de natureza de operação'", 4, wWhere.Texto()),
                                      UpdateEsperado(wWhere.Texto())}));
  EXPECT_EQ(Script(*w, "", "", wWhere, 4, 7, 0)[1],
            UpdateEsperado("(BDCODEMP = 7) AND (MOV.BDCHAVE = 10 or MOV.BDCHAVE = 12)"));
  EXPECT_EQ(Script(*w, "", "", wWhere, 4, 7, 15)[1],
            UpdateEsperado(wEmpChave + " AND (MOV.BDCHAVE = 10 or MOV.BDCHAVE = 12)"));
}

TEST_F(StatusLancamento, PendingStatementsNeedAHeaderTable) {
  auto* w = CriaMgrTabela<TOKA_EMP_TMOVSTATUS_PADRAOMGR>(FDono.get(), LigacaoTabela("OKA_EMP_TMOVPROENT", false));
  EXPECT_EQ(w->GetTabelaMovimento(), "");
  TStringList wScript;
  EXPECT_THROW(w->GetScriptInsert(wScript, "", "", TTextoSQL(), 4, 1, 10), Exception);
  EXPECT_EQ(wScript.Count(), 0);
}

// Bulk marking of one kind: one insert-select, every selected entry numbered after its own history.
class MarcacaoPendente : public StatusLancamento, public ::testing::WithParamInterface<int> {
protected:
  TOKA_EMP_TMOVSTATUS_PADRAOMGR* Mgr() {
    switch (GetParam()) {
      case 0: return TOKA_EMP_TMOVENTSTATUSSMGR::CreateMgr(FDono.get(), false);
      case 1: return TOKA_EMP_TMOVSAISTATUSMGR::CreateMgr(FDono.get(), false);
      default: return TOKA_EMP_TMOVSERSTATUSMGR::CreateMgr(FDono.get(), false);
    }
  }
};

TEST_P(MarcacaoPendente, MarksTheSelectedEntriesOfItsKindInOneStatement) {
  TOKA_EMP_TMOVSTATUS_PADRAOMGR* w = Mgr();
  const std::string wHist = w->GetTableName(), wMov = w->GetTabelaMovimento();
  for (auto [wEmp, wChave] : {std::pair{1, 10}, {1, 11}, {1, 12}, {2, 10}})
    Con().ExecSQL("insert into " + wMov + " (BDCODEMP, BDCHAVE, BDCODSTATUSLAN) values (" + std::to_string(wEmp) + ", " +
                  std::to_string(wChave) + ", 1)");
  // Entry (1, 11) already has two history rows.
  for (int wOrdem : {1, 2})
    Con().ExecSQL("insert into " + wHist + " (BDCODEMP, BDCHAVE, BDORDEMSTATUS, BDCODSTATUSLAN) values (1, 11, " +
                  std::to_string(wOrdem) + ", 1)");
  SetVariavelContexto(nullptr, "W_CODUSU", Variant(5));

  TStringList wScript;
  TTextoSQL wWhere("MOV.BDCHAVE = 10 or MOV.BDCHAVE = 11");
  w->GetScriptInsert(wScript, "5102", "6102", wWhere, 4, 1, 0);
  ASSERT_EQ(wScript.Count(), 2);
  ASSERT_EQ(w->Executa_Script(wScript), "");

  auto Ordem = [&](int e, int c) {
    return Inteiro("select max(BDORDEMSTATUS) from " + wHist + " where BDCODEMP = " + std::to_string(e) +
                   " and BDCHAVE = " + std::to_string(c));
  };
  EXPECT_EQ(Ordem(1, 10), 1);
  EXPECT_EQ(Ordem(1, 11), 3);
  EXPECT_EQ(Ordem(1, 12), 0);  // not selected
  EXPECT_EQ(Ordem(2, 10), 0);  // another company, even though the condition has an "or"
  EXPECT_EQ(Inteiro("select count(*) from " + wMov + " where BDCODSTATUSLAN = 3"), 2);
  EXPECT_EQ(Inteiro("select BDCODSTATUSLAN from " + wMov + " where BDCODEMP = 2"), 1);

  auto wLinha = Con().ConsultaSQL(
      "select BDCODUSU, BDCODTIPO, BDCODSTATUSLAN, BDJUSTIFICATIVA, BDDATASTATUS, BDHORA, BDREADONLY, BDCODORISTATUS, "
      "BDCODJUS from " + wHist + " where BDCODEMP = 1 and BDCHAVE = 11 and BDORDEMSTATUS = 3");
  ASSERT_EQ(wLinha.size(), 1u);
  EXPECT_EQ(wLinha[0][0].AsInt64Def(), 5);
  EXPECT_EQ(wLinha[0][1].AsInt64Def(), 131);
  EXPECT_EQ(wLinha[0][2].AsInt64Def(), 3);
  EXPECT_EQ(wLinha[0][3].AsString(), "Troca de natureza de operação (de: \"5102\" para: \"6102\").");
  EXPECT_EQ(DateOf(wLinha[0][4].AsDateTime()), Date());
  EXPECT_FALSE(wLinha[0][5].IsNull());
  EXPECT_EQ(wLinha[0][6].AsString(), "TRUE");
  EXPECT_EQ(wLinha[0][7].AsInt64Def(), 4);
  EXPECT_EQ(wLinha[0][8].AsInt64Def(), 4);

  // A second run numbers after the first.
  ASSERT_EQ(w->Executa_Script(wScript), "");
  EXPECT_EQ(Ordem(1, 10), 2);
  EXPECT_EQ(Ordem(1, 11), 4);
}

INSTANTIATE_TEST_SUITE_P(Tipos, MarcacaoPendente, ::testing::Values(0, 1, 2));

// ---- list of next orders -----------------------------------------------------------------------

TEST_F(StatusLancamento, NextOrdersKeepTheLargestUntilTheScreenCloses) {
  auto* w = TOKA_EMP_TMOVENTSTATUSSMGR::CreateMgr(FDono.get(), true, true);
  EXPECT_EQ(w->GetNovaOrdem(1, 23), -1);
  w->SetNovaOrdem(1, 23, 5);
  w->SetNovaOrdem(1, 23, 3);
  w->SetNovaOrdem(12, 3, 7);
  EXPECT_EQ(w->GetNovaOrdem(1, 23), 5);
  EXPECT_EQ(w->GetNovaOrdem(12, 3), 7);
  EXPECT_EQ(w->GetNovaOrdem(1, 2), -1);
  w->SetNovaOrdem(1, 23, 9);
  EXPECT_EQ(w->GetNovaOrdem(1, 23), 9);

  w->SetAbriuTela(true);
  EXPECT_EQ(w->GetNovaOrdem(1, 23), 9);
  w->SetAbriuTela(false);
  EXPECT_FALSE(w->GetAbriuTela());
  EXPECT_EQ(w->GetNovaOrdem(1, 23), -1);
  EXPECT_EQ(w->GetNovaOrdem(12, 3), -1);
}

// ---- host screens ------------------------------------------------------------------------------

namespace {

// Records the screens asked for while it lives.
class TelasGravadas {
public:
  explicit TelasGravadas(std::vector<std::string> prNomes) : FNomes(std::move(prNomes)) {
    for (const auto& n : FNomes)
      TPackagesUtil::RegistraTela(n, [this](const TPedidoTela& p) {
        Pedidos.push_back(p);
        // The consultation screen takes the list of its filter and frees it.
        if (p.FNomeClasse == "TfrStatusGravaConsulta" && p.FObjetos.size() == 4) {
          auto* wLista = dynamic_cast<TStringList*>(p.FObjetos[3].FObjeto);
          Filtros.push_back(wLista && wLista->Count() == 1 ? (*wLista)[0] : "?");
          delete wLista;
        }
      });
  }
  ~TelasGravadas() {
    for (const auto& n : FNomes) TPackagesUtil::RemoveTela(n);
  }
  std::vector<TPedidoTela> Pedidos;
  std::vector<std::string> Filtros;

private:
  std::vector<std::string> FNomes;
};

TTipoMovimento TipoDoObjeto(const TObjetoTela& prObjeto) {
  auto* w = dynamic_cast<TTipoMovimentoTela*>(prObjeto.FObjeto);
  return w ? w->Valor() : tmTodos;
}

}  // namespace

TEST_F(StatusLancamento, ShowOpensTheHistoryOnlyForAnEntryBeingEdited) {
  TelasGravadas wTelas({"TfrStatusLancamento"});
  auto* wTela = new TComponent(FDono.get());
  auto* w = TOKA_EMP_TMOVENTSTATUSSMGR::CreateMgr(FDono.get(), true, true);

  w->Show(wTela, tmEntradas);  // no entry manager
  auto* wLanc = TLancamentoEntradaMGR::CreateMgr(FDono.get(), true);
  w->SetDaoLancamento(wLanc);
  wLanc->Open();
  ASSERT_EQ(wLanc->GetState(), sdBrowserDAO);
  w->Show(wTela, tmEntradas);  // only browsing
  EXPECT_TRUE(wTelas.Pedidos.empty());
  EXPECT_FALSE(w->GetAbriuTela());

  wLanc->Append();
  w->Show(wTela, tmEntradas);
  ASSERT_EQ(wTelas.Pedidos.size(), 1u);
  const TPedidoTela& p = wTelas.Pedidos[0];
  EXPECT_EQ(p.FSender, wTela);
  ASSERT_EQ(p.FObjetos.size(), 2u);
  EXPECT_EQ(p.FObjetos[0].FComponente, w);
  EXPECT_EQ(TipoDoObjeto(p.FObjetos[1]), tmEntradas);
  EXPECT_TRUE(w->GetAbriuTela());
  wLanc->Cancel();
}

TEST_F(StatusLancamento, ShowGravaConsultaHandsTheFilterToTheScreen) {
  auto* wTela = new TComponent(FDono.get());
  auto* wGrade = new TDBGrid(FDono.get());
  TTextoSQL wFiltro("select * from OKA_EMP_TMOVSAI where BDCODEMP = ");
  wFiltro << 3;
  {
    TelasGravadas wTelas({"TfrStatusGravaConsulta"});
    TOKA_EMP_TMOVSTATUS_PADRAOMGR::ShowGravaConsulta(wTela, tmSaidas, wGrade, wFiltro);
    ASSERT_EQ(wTelas.Pedidos.size(), 1u);
    const TPedidoTela& p = wTelas.Pedidos[0];
    EXPECT_EQ(p.FSender, wTela);
    ASSERT_EQ(p.FObjetos.size(), 4u);
    EXPECT_EQ(p.FObjetos[0].FComponente, wTela);
    EXPECT_EQ(TipoDoObjeto(p.FObjetos[1]), tmSaidas);
    EXPECT_EQ(p.FObjetos[2].FComponente, wGrade);
    EXPECT_EQ(wTelas.Filtros, std::vector<std::string>{wFiltro.Texto()});
  }
  // Without the screen the run is told so (and the list does not outlive the call).
  EXPECT_THROW(TOKA_EMP_TMOVSTATUS_PADRAOMGR::ShowGravaConsulta(wTela, tmSaidas, wGrade, wFiltro), Exception);
}

// ---- period-lock check -------------------------------------------------------------------------

namespace {

class BloqueioGrade : public StatusLancamento {
protected:
  TRespondedorRoteiro FRespostas;
  std::unique_ptr<TInstalaRespondedor> FInstala;
  TComponent* FTela = nullptr;
  TDBGrid* FGrade = nullptr;
  TSQLMGR* FDados = nullptr;

  void SetUp() override {
    StatusLancamento::SetUp();
    FInstala = std::make_unique<TInstalaRespondedor>(FRespostas);
    FTela = new TComponent(FDono.get());
    FTela->SetName("frConsultaLancamentos");
    FGrade = new TDBGrid(FTela);
    FDados = TSQLMGR::CreateMgr(FDono.get());
    FGrade->SetDataSet(FDados);
    // Company 1: February 2024 locked for every screen; company 2: 10/03/2024 for the consultation only.
    Con().ExecSQL("insert into TBLOQUEIO_LANCAMENTO (BDCODIGO, BDCODEMP, BDSISTEMA, BDPROCESSO, BDDATAINI, BDDATAFIM) "
                  "values (1, 1, 3, null, '2024-02-01', '2024-02-29')");
    Con().ExecSQL("insert into TBLOQUEIO_LANCAMENTO (BDCODIGO, BDCODEMP, BDSISTEMA, BDPROCESSO, BDDATAINI, BDDATAFIM) "
                  "values (2, 2, 3, 'frConsultaLancamentos', '2024-03-10', '2024-03-10')");
    // Incoming entries: (1,1) January, (1,2) February, (1,3) March, (2,4) 10 March.
    const char* cLinhas[] = {"1, 1, '2024-01-15'", "1, 2, '2024-02-15'", "1, 3, '2024-03-15'", "2, 4, '2024-03-10'"};
    for (const char* l : cLinhas)
      Con().ExecSQL(std::string("insert into OKA_EMP_TMOVENT (BDCODEMP, BDCHAVE, BDDATAENTRADAENT) values (") + l + ")");
  }
  void TearDown() override {
    FInstala.reset();
    StatusLancamento::TearDown();
  }

  void Mostra(const std::string& prSQL) {
    FDados->CommandText(prSQL);
    FGrade->ClearSelection();
  }
  bool Bloqueado(TTipoMovimento prTipo = tmEntradas, const TTextoSQL& prFiltro = TTextoSQL()) {
    return TOKA_EMP_TMOVSTATUS_PADRAOMGR::LancamentoBloqueado(FTela, FGrade, prFiltro, prTipo);
  }
  const std::string cMensagem =
      "Joana, você não tem permissão para gerar ou excluir nesse período, verifique os bloqueios de lançamentos.";
};

}  // namespace

TEST_F(BloqueioGrade, SelectedRowsStopAtTheFirstLockedOneWithOneWarning) {
  // Rows of a reference column: the third one is not a month, so visiting it would raise.
  Mostra("select 1 BDCODEMP, 202401 BDREFINV from rdb$database union all "
         "select 1, 202402 from rdb$database union all select 1, 202413 from rdb$database");
  for (int r : {1, 2, 3}) FGrade->SelectRow(r);
  FDados->SetRecNo(1);
  EXPECT_TRUE(Bloqueado(tmInventario));
  ASSERT_EQ(FRespostas.Dialogos().size(), 1u);
  EXPECT_EQ(FRespostas.Dialogos()[0].FMensagem, cMensagem);
  EXPECT_EQ(FRespostas.Dialogos()[0].FTipo, mtWarning);
  EXPECT_EQ(FDados->GetRecNo(), 1);  // the grid stays on its row

  // Rows visited in selection order.
  FGrade->ClearSelection();
  FGrade->SelectRow(3);
  FGrade->SelectRow(2);
  EXPECT_THROW(Bloqueado(tmInventario), EConvertError);
}

TEST_F(BloqueioGrade, DatesOfTheSelectedOrCurrentRow) {
  Mostra("select BDCODEMP, BDCHAVE, BDDATAENTRADAENT from OKA_EMP_TMOVENT order by BDCHAVE");
  FGrade->SelectRow(1);
  FGrade->SelectRow(3);
  EXPECT_FALSE(Bloqueado());
  FGrade->SelectRow(2);
  EXPECT_TRUE(Bloqueado());
  EXPECT_EQ(FRespostas.Dialogos().size(), 1u);

  // Nothing selected: the current row only.
  FGrade->ClearSelection();
  FDados->SetRecNo(1);
  EXPECT_FALSE(Bloqueado());
  FDados->SetRecNo(2);
  EXPECT_TRUE(Bloqueado());
  EXPECT_EQ(FRespostas.Dialogos().size(), 2u);
}

TEST_F(BloqueioGrade, EachRowIsCheckedAgainstItsOwnCompanyAndTheScreensProcess) {
  Mostra("select BDCODEMP, BDCHAVE, BDDATAENTRADAENT from OKA_EMP_TMOVENT order by BDCHAVE");
  FDados->SetRecNo(1);  // current row of company 1
  FGrade->SelectRow(4);  // company 2, 10/03/2024, locked for this screen
  EXPECT_TRUE(Bloqueado());
  FTela->SetName("frOutraTela");
  EXPECT_FALSE(Bloqueado());
  EXPECT_EQ(FRespostas.Dialogos().size(), 1u);
}

TEST_F(BloqueioGrade, AReferenceCoversItsWholeMonth) {
  Con().ExecSQL("insert into TBLOQUEIO_LANCAMENTO (BDCODIGO, BDCODEMP, BDSISTEMA, BDPROCESSO, BDDATAINI, BDDATAFIM) "
                "values (3, 1, 3, null, '2024-06-30', '2024-06-30')");
  Mostra("select 1 BDCODEMP, 202406 BDREFERENCIA from rdb$database");
  EXPECT_TRUE(Bloqueado(tmMovFinI100));
  Mostra("select 1 BDCODEMP, 202407 BDREFERENCIA from rdb$database");
  EXPECT_FALSE(Bloqueado(tmMovFinI100));
}

TEST_F(BloqueioGrade, ScreenFilterChecksTheDistinctDatesItSelects) {
  Mostra("select BDCODEMP, BDCHAVE, BDDATAENTRADAENT from OKA_EMP_TMOVENT where BDCODEMP = 1 order by BDCHAVE");
  FDados->SetRecNo(3);
  FGrade->SelectRow(3);  // the filter decides, not the selection
  TTextoSQL wFiltro("select BDDATAENTRADAENT from OKA_EMP_TMOVENT where BDCODEMP = ");
  wFiltro << 1;
  EXPECT_TRUE(Bloqueado(tmEntradas, wFiltro));
  EXPECT_EQ(FRespostas.Dialogos().size(), 1u);

  TTextoSQL wSemFevereiro("select BDDATAENTRADAENT from OKA_EMP_TMOVENT where BDCHAVE <> ");
  wSemFevereiro << 2;
  EXPECT_FALSE(Bloqueado(tmEntradas, wSemFevereiro));
  EXPECT_EQ(FRespostas.Dialogos().size(), 1u);
}

TEST_F(BloqueioGrade, KindsWithoutADateAndGridsWithoutRows) {
  Mostra("select BDCODEMP, BDCHAVE, BDDATAENTRADAENT from OKA_EMP_TMOVENT where BDCODEMP = 99");
  EXPECT_FALSE(Bloqueado());  // no rows: nothing concerned
  EXPECT_THROW(Bloqueado(tmTodos), Exception);
  EXPECT_THROW(TOKA_EMP_TMOVSTATUS_PADRAOMGR::LancamentoBloqueado(FTela, nullptr, TTextoSQL(), tmEntradas), Exception);
  EXPECT_TRUE(FRespostas.Dialogos().empty());
}
