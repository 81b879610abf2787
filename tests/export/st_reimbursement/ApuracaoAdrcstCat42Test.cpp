// The ADRC-ST of Paraná and the CAT 42 of São Paulo as the host runs them: entries and exits with
// ICMS-ST saved through their managers, the assessment staged, computed (twice, and for another
// company), its register tree loaded and its problems listed, with the questions of a stored
// month, the plan and the months left out answered as a user would.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "entries/headers/uLancamentoEntradaDB.h"
#include "entries/headers/uLancamentoSaidaDB.h"
#include "entries/items/uLancamentoItemEntradaDB.h"
#include "entries/items/uLancamentoItemSaidaDB.h"
#include "entries/items/uOKA_EMP_TMOVPROPADRAO.h"
#include "export/st_reimbursement/uOKA_BASE_TPLANOACOESCONFADRCSTDBMGR.h"
#include "export/st_reimbursement/uOKA_EMP_TADRCSTGERDBMGR.h"
#include "export/st_reimbursement/uOKA_EMP_TADRCST_1000DBMGR.h"
#include "export/st_reimbursement/uOKA_EMP_TDRCSTSPGERDBMGR.h"
#include "export/st_reimbursement/uOKA_EMP_TMOVMVAPRDBMGR.h"
#include "export/st_reimbursement/uSQLRelADRCSTPR.h"
#include "export/st_reimbursement/uSQLRelDRCST.h"
#include "export/st_reimbursement/uSQLRelDRCSTSP.h"
#include "platform/kvt/dao/ClientDataSet.h"
#include "platform/vcl/CheckBox_Padrao_KVT.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/kvt/Dialogos.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/PackagesUtil.h"
#include "platform/kvt/StatusProcesso.h"
#include "platform/kvt/controles/Edit_Codigo_Search_KVT.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "platform/rtl/DateTime.h"
#include "platform/vcl/Edit_Date_Padrao_KVT.h"
#include "support/BancoTeste.h"
#include "support/ConferenciaLivros.h"
#include "support/NotasRessarcimentoSt.h"
#include "support/OrfaosDocumentos.h"

using namespace escrita;

namespace ApuracaoAdrcstCat42Test_ {

constexpr int cEmpPR = 41, cEmpPR2 = 42, cEmpPR3 = 43, cEmpSP = 44, cEmpSP2 = 45, cEmpSC = 46;

}  // namespace ApuracaoAdrcstCat42Test_

using namespace ApuracaoAdrcstCat42Test_;

class ApuracaoAdrcstCat42 : public ::testing::Test {
protected:
  teste::TBancoTeste FBanco;
  std::unique_ptr<TComponent> FDono = std::make_unique<TComponent>(nullptr);
  TRespondedorRoteiro FResp;
  std::unique_ptr<TInstalaRespondedor> FInst;
  int FChave = 0;
  int FArvoresPR = 0;
  int FArvoresSP = 0;

  TConexaoBanco& Con() { return FBanco.Conexao(); }
  void SQL(const std::string& s) { Con().ExecSQL(s); }
  long long Num(const std::string& s) { return Con().ValorSQL(s).AsInt64Def(); }
  std::string Txt(const std::string& s) { return Con().ValorSQL(s).AsStringDef(); }

  void SetUp() override {
    FInst = std::make_unique<TInstalaRespondedor>(FResp);
    FResp.SetOkAutomatico(true);
    TPackagesUtil::RegistraTela("TfrConsulta_TreeView_Apuracao_ADRCST", [this](const TPedidoTela&) { ++FArvoresPR; });
    TPackagesUtil::RegistraTela("TfrConsulta_TreeView_Apuracao_DRCSTSP", [this](const TPedidoTela&) { ++FArvoresSP; });
    SQL("update or insert into TCIDADE (BDCODCID, BDNOMCID, BDCODUF) values (4106902, 'Curitiba', 18)");
    SQL("update or insert into TCIDADE (BDCODCID, BDNOMCID, BDCODUF) values (3550308, 'São Paulo', 26)");
    SQL("update or insert into TCIDADE (BDCODCID, BDNOMCID, BDCODUF) values (4205407, 'Florianópolis', 24)");
    const struct {
      int Cod;
      int Cidade;
    } cEmpresas[] = {{cEmpPR, 4106902}, {cEmpPR2, 4106902}, {cEmpPR3, 4106902}, {cEmpSP, 3550308}, {cEmpSP2, 3550308}, {cEmpSC, 4205407}};
    for (const auto& e : cEmpresas) {
      TTextoSQL w("insert into TEMPRESAS (BDCODEMP, BDNOMEMP, BDCNPJEMP, BDIEEMP, BDCODCID) values (");
      w << e.Cod << ", 'Atacadista " << e.Cod << " Ltda', '12.345.678/0001-95', '9012345678', " << e.Cidade << ")";
      SQL(w.Texto());
      TTextoSQL p("insert into TCADPRO_VINC (BDCODEMP, BDCODPROD, BDDESCPROD, BDCODSAIDA) values (");
      p << e.Cod << ", '200', 'Refrigerante garrafa 2 litros sabor guaraná', 'REF2L')";
      SQL(p.Texto());
    }
    SQL("insert into TTERCEIRO (BDCODTER, BDNOMETER, BDCGCTER) values (701, 'Indústria de Bebidas Sul', "
        "'22.333.444/0001-90')");
    SQL("insert into TTERCEIRO (BDCODTER, BDNOMETER, BDCGCTER) values (702, 'Consumidor Final', '123.456.789-09')");
    SQL("insert into TTERCEIRO (BDCODTER, BDNOMETER, BDCGCTER) values (703, 'Mercado Catarinense', "
        "'33.444.555/0001-81')");
  }
  void TearDown() override {
    TPackagesUtil::RemoveTela("TfrConsulta_TreeView_Apuracao_ADRCST");
    TPackagesUtil::RemoveTela("TfrConsulta_TreeView_Apuracao_DRCSTSP");
    EXPECT_TRUE(teste::LivrosConferem(Con()));
    const auto o = teste::OrfaosDocumentos(Con());
    EXPECT_TRUE(o.empty()) << teste::DescreveOrfaos(o);
  }

  // A document of company prEmp saved through its managers; returns its key.
  int Nota(bool prSaida, int prEmp, int prRef, int prParticipante, int prNatureza,
           const std::vector<teste::TLinhaNotaSt>& prLinhas) {
    const int wChave = ++FChave;
    teste::NotaSt(FDono.get(), prSaida, prEmp, wChave, prRef, prParticipante, prNatureza, prLinhas, 7000 + wChave, 10);
    return wChave;
  }

  // A month: 100 bottles bought at 1.000,00 with 150,00 of ICMS-ST and 120,00 of ICMS (2,70 borne
  // each), 40 sold to a consumer for 500,00 (90,00 of effective ICMS against 108,00 borne: 18,00 to
  // recover) and 10 to another state for 150,00 (27,00 borne recovered whole).
  void MesPadrao(int prEmp, int prRef) {
    Nota(false, prEmp, prRef, 701, 1403000, {{200, "100", "1000.00", "1500.00", "150.00", "120.00"}});
    Nota(true, prEmp, prRef, 702, 5405000, {{200, "40", "500.00"}});
    Nota(true, prEmp, prRef, 703, 6404000, {{200, "10", "150.00"}});
  }

  template <class T>
  T* Tela(T* m, std::vector<int> prEmpresas, int prRefIni, int prRefFim, int prContador) {
    auto* e = new TEdit_Codigo_Search_KVT(FDono.get());
    e->SetMultiplaSelecao(true);
    e->SetSelecionados(std::move(prEmpresas));
    m->SetEditCODEMP(e);
    if (prContador > 0) {
      auto* c = new TEdit_Codigo_Search_KVT(FDono.get());
      c->SetValor(prContador);
      m->SetEditCont(c);
    }
    auto* i = new TEdit_Date_Padrao_KVT(FDono.get());
    i->SetData(EncodeDate(prRefIni / 100, prRefIni % 100, 1));
    auto* f = new TEdit_Date_Padrao_KVT(FDono.get());
    f->SetData(EndOfTheMonth(EncodeDate(prRefFim / 100, prRefFim % 100, 1)));
    m->SetEditDataInicio(i);
    m->SetEditDataFim(f);
    return m;
  }
  TOKA_EMP_TADRCSTGERMGR* GerentePR(std::vector<int> prEmpresas, int prRefIni, int prRefFim, int prContador = 0) {
    return Tela(TOKA_EMP_TADRCSTGERMGR::CreateMgr(FDono.get(), true), std::move(prEmpresas), prRefIni, prRefFim,
                prContador);
  }
  TOKA_EMP_TADRCSTGERMGR* ApuraPR(std::vector<int> prEmpresas, int prRefIni, int prRefFim, int prContador = 0) {
    auto* m = GerentePR(std::move(prEmpresas), prRefIni, prRefFim, prContador);
    EXPECT_TRUE(m->PodeIniciar());
    m->NovaSessao();
    m->InsertEmpresas();
    m->ExecutaApuracao();
    return m;
  }
  TOKA_EMP_TDRCSTSPGERMGR* GerenteSP(std::vector<int> prEmpresas, int prRefIni, int prRefFim, int prContador = 0) {
    return Tela(TOKA_EMP_TDRCSTSPGERMGR::CreateMgr(FDono.get(), true), std::move(prEmpresas), prRefIni, prRefFim,
                prContador);
  }
  // Every row of the ADRC-ST tables of a company, as text.
  std::string RegistrosPR(int prEmp) {
    std::string w;
    for (const char* t : {"OKA_EMP_TADRCST_1000", "OKA_EMP_TADRCST_1100", "OKA_EMP_TADRCST_1200", "OKA_EMP_TADRCST_1300",
                          "OKA_EMP_TADRCST_1110_1120", "OKA_EMP_TADRCST_1210_1220", "OKA_EMP_TADRCST_1310_1320",
                          "OKA_EMP_TADRCST_RESUMO", "OKA_INCON_TADRCST", "OKA_EMP_TADRCSTGER"}) {
      TTextoSQL s("select * from ");
      s.Identificador(t) << " where BDCODEMP = " << prEmp << " order by 1, 2, 3, 4";
      w += std::string(t) + ":\n";
      for (const auto& r : Con().ConsultaSQL(s.Texto())) {
        for (const auto& c : r) w += (c.IsNull() ? std::string("null") : c.AsString()) + ";";
        w += "\n";
      }
    }
    return w;
  }
  std::string RegistrosSP(int prEmp) {
    std::string w;
    for (const char* t : {"OKA_EMP_TDRCSTSPGER", "OKA_EMP_TDRCSTSP_1050", "OKA_EMP_TDRCSTSP_1100",
                          "TOL_OKA_EMP_DRCSTSP_1100", "OKA_EMP_TDRCSTSP_RESUMO", "OKA_INCON_TDRCSTSP"}) {
      TTextoSQL s("select * from ");
      s.Identificador(t) << " where BDCODEMP = " << prEmp << " order by 1, 2, 3";
      w += std::string(t) + ":\n";
      for (const auto& r : Con().ConsultaSQL(s.Texto())) {
        for (const auto& c : r) w += (c.IsNull() ? std::string("null") : c.AsString()) + ";";
        w += "\n";
      }
    }
    return w;
  }
};

// ---- ADRC-ST registers ----------------------------------------------------------------------------

TEST_F(ApuracaoAdrcstCat42, TheProductRootLoadsItsTenChildrenInTheirOrder) {
  auto* r = TOKA_EMP_TADRCST_1000MGR::CreateMgr(FDono.get(), false);
  std::vector<std::string> w;
  for (TDAOFactory* f : r->GetAggregates()) w.push_back(f->GetTableName());
  EXPECT_EQ(w, (std::vector<std::string>{"OKA_EMP_TADRCST_1100", "OKA_EMP_TADRCST_1110_1120", "OKA_EMP_TADRCST_1200",
                                         "OKA_EMP_TADRCST_1210_1220", "OKA_EMP_TADRCST_1300", "OKA_EMP_TADRCST_1310_1320",
                                         "OKA_EMP_TADRCST_1400", "OKA_EMP_TADRCST_1410_1420", "OKA_EMP_TADRCST_1500",
                                         "OKA_EMP_TADRCST_1510_1520"}));
  r->CarregaDao("D.BDCODEMP = 999");
  for (TDAOFactory* f : r->GetAggregates()) EXPECT_TRUE(f->Active()) << f->GetTableName();
  EXPECT_EQ(r->GetDescricaoTreeViewImportacao(), "1000 - Produtos");
  EXPECT_EQ(r->GetArvoreRegistro().Botao, "sp1110_1120");
  EXPECT_EQ(r->Dao1310_1320()->GetFieldsContainerName(), "fc1310_1320");
  EXPECT_EQ(r->Dao1310_1320()->GetTipoAgregacaoTreeView(), 2);
}

TEST_F(ApuracaoAdrcstCat42, SummaryCaptionsAndADocumentLineWithoutCstRow) {
  const struct {
    int Campo;
    const char* Texto;
  } cCasos[] = {{1, "Valor a recuperar ou a ressarcir nas saídas para consumidor final"},
                {5, "Valor a recuperar ou a ressarcir nas saídas destinadas a contribuinte do Simples Nacional"},
                {9, "Total a recuperar/ressarcir"},
                {10, ""},
                {0, ""}};
  for (const auto& c : cCasos) EXPECT_EQ(TOKA_EMP_TADRCST_RESUMO::DescricaoCampo(c.Campo), c.Texto) << c.Campo;
  SQL("insert into OKA_EMP_TADRCST_1210_1220 (BDCODEMP, BDREFERENCIA, BDCODPROD, BDCHAVE, BDORDEM, BDORDEMPROD, "
      "BDCSTICMS) values (41, 202403, 200, 1, 1, 1, 987654)");
  auto* d = TOKA_EMP_TADRCST_1210_1220MGR::CreateMgr(FDono.get(), false);
  d->CarregaDao("D.BDCODEMP = 41");
  ASSERT_EQ(d->RecordCount(), 1);
  EXPECT_TRUE(d->FN("BDDESCICMS").IsNull() || d->FN("BDDESCICMS").AsString().empty());
  SQL("insert into OKA_EMP_TADRCST_RESUMO (BDCODEMP, BDREFERENCIA, BDCAMPO, BDVALOR) values (41, 202403, 10, 5)");
  auto* s = TOKA_EMP_TADRCST_RESUMOMGR::CreateMgr(FDono.get(), false);
  s->CarregaDao("D.BDCODEMP = 41");
  ASSERT_EQ(s->RecordCount(), 1);
  EXPECT_EQ(s->GetDESCRICAO(), "");
}

// ---- ADRC-ST assessment ---------------------------------------------------------------------------

TEST_F(ApuracaoAdrcstCat42, ThreeCompaniesOverAQuarterQueueNineCallsWithSessionsFromTheSequence) {
  auto* m = GerentePR({cEmpPR, cEmpPR2, cEmpPR3}, 202401, 202403);
  m->NovaSessao();
  const long long wAntes = Num("select gen_id(GEN_SESSAO_ADRCST, 0) from rdb$database");
  m->InsertEmpresas();
  ASSERT_EQ(m->GetScripts().size(), 9u);
  ASSERT_EQ(m->GetListaInsertEmpresa().size(), 9u);
  for (size_t i = 0; i < 9; ++i) {
    const long long s = wAntes + 1 + static_cast<long long>(i);
    EXPECT_EQ(m->GetScripts()[i].first.rfind("EXECUTE PROCEDURE SP_APURACAO_ADRCST_PR(" + std::to_string(s) + ",", 0), 0u)
        << m->GetScripts()[i].first;
  }
  EXPECT_EQ(m->GetScripts()[0].first, "EXECUTE PROCEDURE SP_APURACAO_ADRCST_PR(" + std::to_string(wAntes + 1) +
                                          ",'01/01/2024','01/31/2024',1);");
  EXPECT_EQ(m->GetScripts()[0].second, "referência 01/2024");
  EXPECT_EQ(m->GetScripts()[8].second, "referência 03/2024");
  // The progress stops rising at 90 and the frame stays open.
  m->ExecutaApuracao();
  EXPECT_EQ(m->StatusProgresso()->getPrimaryStatusProgress(), 90);
  EXPECT_FALSE(m->StatusProgresso()->getFinalized());
  EXPECT_EQ(Num("select count(*) from OKA_EMP_TADRCSTGER"), 9);
  EXPECT_EQ(Num("select count(*) from TMP_OKA_EMP_TADRCSTGER_TEMP"), 0);
}

TEST_F(ApuracaoAdrcstCat42, TheStagedPlanIsTheCompanysOwn) {
  struct Caso {
    const char* Nome;
    const char* Parametro;  // the company's plan in its parameters; nullptr: no row
    bool Padrao;            // plan 7 is the default
    const char* Plano;      // in the staging row
    int Chamada;            // in the call
  } wCasos[] = {
      {"own plan", "3", true, "3", 3},
      {"plan 0 takes the default", "0", true, "7", 7},
      {"plan 0 without a default", "0", false, "NULL", 0},
      {"no parameter row", nullptr, true, "1", 1},
  };
  SQL("insert into OKA_BASE_TPLACONFADRCST (BDCODPLANOCONFADRCST, BDPLANOPADRAO) values (7, 'FALSE')");
  // Another company's row first: the plan of a company is never the row the view stands on.
  SQL("insert into OKA_BASE_TEMPPARESTPR (BDCODEMP, BDREFEMP, BDCODPLANOCONFADRCST) values (41, 202301, 5)");
  for (const Caso& c : wCasos) {
    SCOPED_TRACE(c.Nome);
    SQL("delete from OKA_BASE_TEMPPARESTPR where BDCODEMP = 42");
    if (c.Parametro)
      SQL(std::string("insert into OKA_BASE_TEMPPARESTPR (BDCODEMP, BDREFEMP, BDCODPLANOCONFADRCST) values (42, 202301, ") +
          c.Parametro + ")");
    SQL(std::string("update OKA_BASE_TPLACONFADRCST set BDPLANOPADRAO = '") + (c.Padrao ? "TRUE" : "FALSE") + "'");
    auto* m = GerentePR({cEmpPR, cEmpPR2}, 202403, 202403);
    m->NovaSessao();
    m->InsertEmpresas();
    ASSERT_EQ(m->GetListaInsertEmpresa().size(), 2u);
    const std::string& s = m->GetListaInsertEmpresa()[1];
    EXPECT_EQ(s.substr(s.rfind(',') + 1), std::string(c.Plano) + ");") << s;
    const std::string& e = m->GetScripts()[1].first;
    EXPECT_EQ(e.substr(e.rfind(',') + 1), std::to_string(c.Chamada) + ");") << e;
    if (m->StatusProgresso()) m->StatusProgresso()->Finalize();
  }
}

TEST_F(ApuracaoAdrcstCat42, AStoredMonthAsksOnceAndNaoNeitherStagesNorQueues) {
  for (int r : {202401, 202402, 202403}) MesPadrao(cEmpPR, r);
  ApuraPR({cEmpPR}, 202401, 202403);
  const std::string wAntes = RegistrosPR(cEmpPR);
  // January "Não", February "Sim p/ todos": March is not asked.
  FResp.AddResposta(mrNo);
  FResp.AddResposta(mrYesToAll);
  const size_t wDialogos = FResp.Dialogos().size();
  auto* m = GerentePR({cEmpPR}, 202401, 202403, 9);
  m->NovaSessao();
  m->InsertEmpresas();
  ASSERT_EQ(FResp.Dialogos().size(), wDialogos + 2);
  EXPECT_EQ(FResp.Dialogos()[wDialogos].FMensagem,
            "Existe apuração para a empresa 41 no periodo 01/2024!\r\r Deseja recalcular?");
  ASSERT_EQ(m->GetScripts().size(), 2u);
  EXPECT_EQ(m->GetScripts()[0].second, "referência 02/2024");
  m->ExecutaApuracao();
  EXPECT_EQ(m->GetQtdMesesApurados(), 2);
  // January keeps the first run's accountant; the others take the new one; no register doubled.
  EXPECT_EQ(Txt("select list(BDREFERENCIA || '=' || BDCODCONT, ',') from (select * from OKA_EMP_TADRCSTGER where "
                "BDCODEMP = 41 order by BDREFERENCIA)"),
            "202401=0,202402=9,202403=9");
  SQL("update OKA_EMP_TADRCSTGER set BDCODCONT = 0 where BDCODEMP = 41");
  EXPECT_EQ(RegistrosPR(cEmpPR), wAntes);
}

TEST_F(ApuracaoAdrcstCat42, TwoRunsGiveOneSetOfRegistersAndAnotherCompanyIsUntouched) {
  MesPadrao(cEmpPR, 202403);
  MesPadrao(cEmpPR2, 202403);
  // An ST entry line without product and an exit of a product bought with ST in another month only.
  Nota(false, cEmpPR, 202403, 701, 1403000, {{0, "5", "50.00", "75.00", "7.50"}});
  Nota(false, cEmpPR, 202402, 701, 1403000, {{300, "5", "50.00", "75.00", "7.50"}});
  Nota(true, cEmpPR, 202403, 702, 5405000, {{300, "2", "30.00"}});
  SQL("insert into TCADPRO_VINC (BDCODEMP, BDCODPROD, BDDESCPROD) values (41, '300', 'Água mineral 500 ml')");
  auto* m = ApuraPR({cEmpPR}, 202403, 202403);
  EXPECT_EQ(FArvoresPR, 1);
  // 40 × 2,70 = 108,00 borne against 90,00 effective: 18,00 to recover; 10 × 2,70 to another state.
  EXPECT_EQ(Txt("select list(BDCAMPO || '=' || BDVALOR, ',') from (select * from OKA_EMP_TADRCST_RESUMO where "
                "BDCODEMP = 41 order by BDCAMPO)"),
            "1=18.0000,2=0.0000,3=27.0000,4=0.0000,5=0.0000,6=0.0000,7=0.0000,8=0.0000,9=45.0000");
  EXPECT_EQ(m->Dao1000()->RecordCount(), 1);
  EXPECT_EQ(m->Dao1000()->Dao1210_1220()->RecordCount(), 1);
  EXPECT_EQ(m->Dao1000()->Dao1310_1320()->RecordCount(), 1);
  EXPECT_EQ(m->DaoResumo()->RecordCount(), 9);
  TInconsistencias_KVT wLista(nullptr);
  m->GetInconsistencias(&wLista);
  ASSERT_EQ(wLista.Count(), 2);
  EXPECT_EQ(wLista.Items(0).FMensagem,
            "Empresa 41 Lançamento de Entradas Chave: 7: Linha de produto sem produto informado: ficou fora da "
            "apuração (Entradas).");
  EXPECT_EQ(wLista.Items(1).FMensagem,
            "Empresa 41 Lançamento de  Chave: 9 Produto: 300: Saída do produto 300 - Água mineral 500 ml para "
            "702 - Consumidor Final sem entrada com ICMS ST no mês: sem valor médio de entrada.");
  const std::string w41 = RegistrosPR(cEmpPR);
  ApuraPR({cEmpPR}, 202403, 202403);
  EXPECT_EQ(RegistrosPR(cEmpPR), w41);
  EXPECT_EQ(Num("select count(*) from OKA_EMP_TADRCSTGER where BDCODEMP = 42"), 0);
  ApuraPR({cEmpPR2}, 202403, 202403);
  EXPECT_EQ(RegistrosPR(cEmpPR), w41);
}

TEST_F(ApuracaoAdrcstCat42, TheComputationOfASessionWithoutStagedRowDoesNothing) {
  MesPadrao(cEmpPR, 202403);
  SQL("execute procedure SP_APURACAO_ADRCST_PR(987654, '03/01/2024', '03/31/2024', 1)");
  for (const char* t : {"OKA_EMP_TADRCSTGER", "OKA_EMP_TADRCST_1000", "OKA_EMP_TADRCST_1110_1120", "OKA_EMP_TADRCST_RESUMO",
                        "OKA_INCON_TADRCST"}) {
    TTextoSQL s("select count(*) from ");
    s.Identificador(t);
    EXPECT_EQ(Num(s.Texto()), 0) << t;
  }
}

TEST_F(ApuracaoAdrcstCat42, AFailedStagingStopsTheRunBeforeAnyComputation) {
  MesPadrao(cEmpPR, 202403);
  auto* m = GerentePR({cEmpPR}, 202403, 202403);
  m->NovaSessao();
  m->InsertEmpresas();
  // The staged row is taken by another row of the same session.
  ASSERT_EQ(m->GetListaInsertEmpresa().size(), 1u);
  SQL("insert into TMP_OKA_EMP_TADRCSTGER_TEMP (BDSESSAO, BDCODEMP, BDREFERENCIA) values (" +
      std::to_string(m->GetSessao()) + ", 99, 202403)");
  EXPECT_THROW(m->ExecutaApuracao(), Exception);
  EXPECT_EQ(Num("select count(*) from OKA_EMP_TADRCSTGER"), 0);
  EXPECT_EQ(Num("select count(*) from OKA_EMP_TADRCST_1000"), 0);
}

// ---- CAT 42 ---------------------------------------------------------------------------------------

TEST_F(ApuracaoAdrcstCat42, Cat42RunsTwiceOverTheSameMonthsWithOneSetOfResults) {
  SQL("insert into OKA_BASE_TPLANOCAT42SP (BDCODPLACAT42SP, BDPLANODEFAULT) values (1, 'TRUE')");
  SQL("insert into OKA_BASE_TTABENQLEGALCAT42 (BDCODENQ, BDDESCRIPTION, BDTREEVIEWDESCRIPTION) values (1, "
      "'Operação sujeita ao regime', '1 - Regime de substituição')");
  for (int r : {202403, 202404}) MesPadrao(cEmpSP, r);
  MesPadrao(cEmpSP2, 202403);
  auto* m = GerenteSP({cEmpSP, cEmpSC}, 202403, 202404, 5);
  ASSERT_TRUE(m->PodeIniciar());
  // Santa Catarina's company is not staged.
  EXPECT_EQ(m->GetEmpresasSP(), std::vector<int>{cEmpSP});
  m->NovaSessao();
  m->InsertEmpresas();
  m->ExecutaApuracao();
  EXPECT_EQ(FArvoresSP, 1);
  EXPECT_EQ(m->GetQtdMesesApurados(), 2);
  // March: 40 × 2,70 = 108,00 against 90,00 effective (18,00 to reimburse) and 10 × 2,70 = 27,00
  // against 27,00 (nothing); April opens with 50 bottles at 2,70.
  EXPECT_EQ(Txt("select BDQTDE_INICIAL || '/' || BDQTDE_FINAL || '/' || BDVL_TOT_FINAL || '/' || BDVL_RESS_REST from "
                "OKA_EMP_TDRCSTSP_1050 where BDCODEMP = 44 and BDREFERENCIA = 202403"),
            "0.0000/50.0000/135.0000/18.0000");
  EXPECT_EQ(Txt("select BDQTDE_INICIAL || '/' || BDQTDE_FINAL from OKA_EMP_TDRCSTSP_1050 where BDCODEMP = 44 and "
                "BDREFERENCIA = 202404"),
            "50.0000/100.0000");
  EXPECT_EQ(Num("select count(*) from TOL_OKA_EMP_DRCSTSP_1100 where BDCODEMP = 44"), 6);
  EXPECT_EQ(m->DAOResumo()->RecordCount(), 2);
  EXPECT_EQ(m->Dao1050()->RecordCount(), 2);
  const std::string w44 = RegistrosSP(cEmpSP);
  // Again with "Sim p/ todos": the same results; company 45 untouched.
  FResp.AddResposta(mrYesToAll);
  auto* n = GerenteSP({cEmpSP}, 202403, 202404, 5);
  ASSERT_TRUE(n->PodeIniciar());
  n->ExecutaApuracao();
  EXPECT_EQ(RegistrosSP(cEmpSP), w44);
  EXPECT_EQ(Num("select count(*) from OKA_EMP_TDRCSTSPGER where BDCODEMP = 45"), 0);
}

TEST_F(ApuracaoAdrcstCat42, Cat42NaoForOneMonthAndSimParaTodosLater) {
  SQL("insert into OKA_BASE_TPLANOCAT42SP (BDCODPLACAT42SP, BDPLANODEFAULT) values (1, 'TRUE')");
  for (int r : {202401, 202402, 202403}) SQL("insert into OKA_EMP_TDRCSTSPGER (BDCODEMP, BDREFERENCIA) values (44, " +
                                              std::to_string(r) + ")");
  FResp.AddResposta(mrNo);
  FResp.AddResposta(mrYesToAll);
  const size_t wDialogos = FResp.Dialogos().size();
  auto* m = GerenteSP({cEmpSP}, 202401, 202403);
  ASSERT_TRUE(m->PodeIniciar());
  EXPECT_EQ(FResp.Dialogos().size(), wDialogos + 2);
  const auto e = m->GetEstagiados();
  ASSERT_EQ(e.size(), 3u);
  EXPECT_FALSE(e[0].second);
  EXPECT_TRUE(e[1].second);
  EXPECT_TRUE(e[2].second);
  // A consultation in a fresh manager asks nothing.
  auto* c = GerenteSP({cEmpSP}, 202401, 202403);
  c->ConsultaApuracao(true);
  EXPECT_EQ(FResp.Dialogos().size(), wDialogos + 2);
  EXPECT_EQ(c->RecordCount(), 3);
}

TEST_F(ApuracaoAdrcstCat42, Cat42AsksAboutMonthsLeftOutOnlyWithAGap) {
  SQL("insert into OKA_BASE_TPLANOCAT42SP (BDCODPLACAT42SP, BDPLANODEFAULT) values (1, 'TRUE')");
  const struct {
    int Ultimo;
    bool Pergunta;
  } cCasos[] = {{202401, true}, {202402, false}};
  for (const auto& c : cCasos) {
    SCOPED_TRACE(c.Ultimo);
    SQL("delete from OKA_EMP_TDRCSTSPGER");
    SQL("insert into OKA_EMP_TDRCSTSPGER (BDCODEMP, BDREFERENCIA) values (44, " + std::to_string(c.Ultimo) + ")");
    if (c.Pergunta) FResp.AddResposta(mrNo);
    const size_t wDialogos = FResp.Dialogos().size();
    auto* m = GerenteSP({cEmpSP}, 202403, 202403);
    EXPECT_EQ(m->PodeIniciar(), !c.Pergunta);
    ASSERT_EQ(FResp.Dialogos().size(), wDialogos + (c.Pergunta ? 1 : 0));
    if (c.Pergunta) {
      EXPECT_EQ(FResp.Dialogos().back().FMensagem,
                "Algumas empresas possuem meses anteriores que não foram apurados. Ao continuar, todos os meses faltantes "
                "serão apurados.\rDeseja continuar?");
    }
  }
}

TEST_F(ApuracaoAdrcstCat42, Cat42CompaniesWithoutAPlanStopTheStartUnlessThereIsADefault) {
  SQL("insert into OKA_BASE_TPLANOCAT42SP (BDCODPLACAT42SP, BDPLANODEFAULT) values (2, 'FALSE')");
  SQL("insert into OKA_BASE_TEMPPARESTSP (BDCODEMP, BDREFEMP, BDCODPLACAT42SP) values (44, 202301, 2)");
  auto* m = GerenteSP({cEmpSP, cEmpSP2}, 202403, 202403);
  EXPECT_FALSE(m->PodeIniciar());
  ASSERT_FALSE(FResp.Dialogos().empty());
  EXPECT_EQ(FResp.Dialogos().back().FMensagem,
            "As empresas 45 não possuem em seu cadastro o plano de apuração do complemento, restituição e "
            "ressarcimento.");
  SQL("update OKA_BASE_TPLANOCAT42SP set BDPLANODEFAULT = 'TRUE'");
  auto* n = GerenteSP({cEmpSP, cEmpSP2}, 202403, 202403);
  EXPECT_TRUE(n->PodeIniciar());
}

TEST_F(ApuracaoAdrcstCat42, Cat42TreeOpensAlsoAfterAnError) {
  SQL("insert into OKA_BASE_TPLANOCAT42SP (BDCODPLACAT42SP, BDPLANODEFAULT) values (1, 'TRUE')");
  MesPadrao(cEmpSP, 202403);
  auto* m = GerenteSP({cEmpSP}, 202403, 202403);
  ASSERT_TRUE(m->PodeIniciar());
  m->NovaSessao();
  // A stored row the computation cannot replace (its link has no movement of its own).
  SQL("alter table OKA_EMP_TDRCSTSPGER add constraint CK_TESTE_CAT42 check (BDCODCONT <> 77)");
  auto* c = new TEdit_Codigo_Search_KVT(FDono.get());
  c->SetValor(77);
  m->SetEditCont(c);
  EXPECT_THROW(m->ExecutaApuracao(), Exception);
  EXPECT_EQ(FArvoresSP, 1);
  EXPECT_TRUE(m->StatusProgresso()->getFinalized());
  EXPECT_EQ(Num("select count(*) from OKA_EMP_TDRCSTSP_1100"), 0);
}

// ---- ADRC-ST plans and the MVA rows of Paraná --------------------------------------------------------

TEST_F(ApuracaoAdrcstCat42, PlanRowsAndTheirLinkedDataAreListedWithTheirTexts) {
  SQL("insert into OKA_BASE_TPLACONFADRCST (BDCODPLANOCONFADRCST, BDDESCRICAO) values (3, 'Bebidas')");
  auto* p = TOKA_BASE_TPLANOACOESCONFADRCSTMGR::CreateMgr(FDono.get(), true);
  p->GetConsulta(3);
  EXPECT_TRUE(p->IsEmpty());
  // Rows with server keys; a final-consumer value other than 0 or 1 reads as "1 - Sim".
  const int k = p->GetChaveServidor(3, 0, 3);
  const struct {
    int Chave;
    int ConsuFinal;
    const char* Texto;
  } cLinhas[] = {{k - 2, 0, "0 - Não"}, {k - 1, 2, "1 - Sim"}, {k, 1, "1 - Sim"}};
  for (const auto& l : cLinhas) {
    TTextoSQL w("insert into OKA_BASE_TPLANOACOESCONFADRCST (BDCODPLANOCONFADRCST, BDCHAVE, BDCODPROCESSO, "
                "BDCONSUFINAL) values (3, ");
    w << l.Chave << ", 4, " << l.ConsuFinal << ")";
    SQL(w.Texto());
  }
  p->GetConsulta(3);
  ASSERT_EQ(p->RecordCount(), 3);
  int i = 0;
  for (p->First(); !p->Eof(); p->Next(), ++i) {
    EXPECT_EQ(p->GetCHAVE(), cLinhas[i].Chave);
    EXPECT_EQ(p->FN("BDCONSUFINAL").AsString(), cLinhas[i].Texto);
  }
  EXPECT_GT(p->GetChaveServidor(3, k, 1), k);
  // Linked data whose CST, participant and product are missing from their tables are listed.
  auto* v = p->DAOVincDados();
  EXPECT_FALSE(v->GetPostAggregate());
  const int o = v->GetChaveServidor(3, k, 0, 2);
  SQL("insert into OKA_BASE_TVINCCODPLANOADRCST (BDCODPLANOCONFADRCST, BDCHAVE, BDORDEM, BDCODTER, BDCODPROD, BDCSTICMS) "
      "values (3, " + std::to_string(k) + ", " + std::to_string(o - 1) + ", 702, 999, 888)");
  SQL("insert into OKA_BASE_TVINCCODPLANOADRCST (BDCODPLANOCONFADRCST, BDCHAVE, BDORDEM, BDCODTER) values (3, " +
      std::to_string(k) + ", " + std::to_string(o) + ", 99999)");
  v->GetConsulta(3, k);
  ASSERT_EQ(v->RecordCount(), 2);
  for (v->First(); !v->Eof(); v->Next()) {
    EXPECT_TRUE(v->FN("BDCSTICMS").IsNull());
    EXPECT_TRUE(v->FN("BDDESCRICAOUNICA").IsNull());
  }
  // The Boolean flags are written as text.
  auto* e = TOKA_BASE_TPLANOACOESCONFADRCSTMGR::CreateMgr(FDono.get(), true);
  e->CommandText("select * from OKA_BASE_TPLANOACOESCONFADRCST where BDCHAVE = " + std::to_string(k));
  e->Edit();
  e->SetPARTENQFED_Bool(true);
  e->SetREADONLY_Bool(false);
  e->Post();
  EXPECT_EQ(Txt("select BDPARTENQFED || BDREADONLY from OKA_BASE_TPLANOACOESCONFADRCST where BDCHAVE = " +
                std::to_string(k)),
            "TRUEFALSE");
}

TEST_F(ApuracaoAdrcstCat42, MvaRowsOfAnEntryItemGoWithTheEntry) {
  const int wChave = Nota(false, cEmpPR, 202403, 701, 1403000, {{200, "100", "1000.00", "1500.00", "150.00", "120.00"}});
  Nota(false, cEmpPR2, 202403, 701, 1403000, {{200, "10", "100.00", "150.00", "15.00"}});
  auto* m = TOKA_EMP_TMOVMVAPRMGR::CreateMgr(FDono.get(), true, false);
  EXPECT_EQ(m->GetTypePost(), tpTable);
  m->CommandText("select * from OKA_EMP_TMOVMVAPR where BDCODEMP = 41");
  // A collection kind other than 0 and 1 is kept as it is.
  const struct {
    int Ordem;
    const char* ST;
    const char* NaoRet;
    int Arrecadacao;
    const char* Guia;
  } cLinhas[] = {{1, "150.00", "0", 0, "DARE 2024/000123"}, {2, "1234.56", "12.34", 1, "GNRE 999"}, {3, "1.00", "0", 7, ""}};
  for (const auto& l : cLinhas) {
    m->Append();
    m->SetCODEMP(cEmpPR);
    m->SetCHAVE(wChave);
    m->SetORDEM(1);
    m->SetORDEMMVA(l.Ordem);
    m->SetCODPROD(200);
    m->SetVLRICMSST(Currency::Parse(l.ST));
    m->SetVLRICMSSTNAORET(Currency::Parse(l.NaoRet));
    m->SetARRECADACAO(l.Arrecadacao);
    m->SetNUMARRECEST(l.Guia);
    m->Post();
  }
  {
    TTextoSQL w("insert into OKA_EMP_TMOVMVAPR (BDCODEMP, BDCHAVE, BDORDEM, BDORDEMMVA, BDVLRICMSST) values (42, ");
    w << wChave + 1 << ", 1, 1, 15)";
    SQL(w.Texto());
  }
  EXPECT_EQ(Txt("select list(BDORDEMMVA || ':' || BDVLRICMSST || ':' || BDARRECADACAO, ',') from (select * from "
                "OKA_EMP_TMOVMVAPR where BDCODEMP = 41 order by BDORDEMMVA)"),
            "1:150.0000:0,2:1234.5600:1,3:1.0000:7");
  // In memory the row order is generated.
  auto* n = TOKA_EMP_TMOVMVAPRMGR::CreateMgr(FDono.get(), true, true);
  EXPECT_EQ(n->GetTypePost(), tpMemory);
  EXPECT_EQ(n->GetOrderField(), "BDORDEMMVA");
  // The screen gets the manager and the entry's product lines.
  std::vector<TObjetoTela> wObjetos;
  TPackagesUtil::RegistraTela("TfrLancamentoMVAPR", [&wObjetos](const TPedidoTela& p) { wObjetos = p.FObjetos; });
  auto* wProdutos = TOKA_EMP_TMOVPROENTMGR::CreateMgr(FDono.get(), false);
  m->Show(wProdutos);
  TPackagesUtil::RemoveTela("TfrLancamentoMVAPR");
  ASSERT_EQ(wObjetos.size(), 2u);
  EXPECT_EQ(wObjetos[0].FComponente, m);
  EXPECT_EQ(wObjetos[1].FComponente, wProdutos);
  // Deleting the entry takes its MVA rows along; the other company's stay.
  auto* H = TLancamentoEntradaMGR::CreateMgr(FDono.get(), true);
  H->CommandText("select * from OKA_EMP_TMOVENT where BDCODEMP = 41 and BDCHAVE = " + std::to_string(wChave));
  ASSERT_EQ(H->RecordCount(), 1);
  H->Delete();
  EXPECT_EQ(Num("select count(*) from OKA_EMP_TMOVMVAPR where BDCODEMP = 41"), 0);
  EXPECT_EQ(Num("select count(*) from OKA_EMP_TMOVMVAPR where BDCODEMP = 42"), 1);
}

// ---- conference reports -----------------------------------------------------------------------------

namespace ApuracaoAdrcstCat42Test_ {

TEdit_Codigo_Search_KVT* EmpresasRel(TComponent* prDono, std::vector<int> prEmpresas) {
  auto* e = new TEdit_Codigo_Search_KVT(prDono);
  e->SetMultiplaSelecao(true);
  e->SetSelecionados(std::move(prEmpresas));
  return e;
}

// The rows of a dataset as "field=value" lists, fields given.
std::vector<std::string> LinhasRel(TClientDataSet* d, const std::vector<const char*>& prCampos) {
  std::vector<std::string> w;
  for (d->First(); !d->Eof(); d->Next()) {
    std::string l;
    for (const char* c : prCampos) l += std::string(l.empty() ? "" : ";") + d->Value(c).AsStringDef();
    w.push_back(l);
  }
  return w;
}

}  // namespace ApuracaoAdrcstCat42Test_

TEST_F(ApuracaoAdrcstCat42, AdrcstReportSummaryAndDetailPerProduct) {
  SQL("insert into OKA_EMP_TADRCST_1000 (BDCODEMP, BDREFERENCIA, BDCODPROD, BDDESCPROD, BDQTDENTPERIODO) values "
      "(41, 202403, 200, 'Refrigerante garrafa 2 litros', 100)");
  SQL("insert into OKA_EMP_TADRCST_1000 (BDCODEMP, BDREFERENCIA, BDCODPROD, BDDESCPROD) values (41, 202403, 300, 'Água')");
  SQL("insert into OKA_EMP_TADRCST_1000 (BDCODEMP, BDREFERENCIA, BDCODPROD, BDDESCPROD) values (42, 202403, 200, 'Outra')");
  SQL("insert into OKA_EMP_TADRCST_1200 (BDCODEMP, BDREFERENCIA, BDCODPROD, BDVLRICMSSTRECUPERAR, BDVLRICMSSTCOMPLEMENTAR, "
      "BDVLRFCPRECUPER, BDVLRFCPCOMPLEMENTAR) values (41, 202403, 200, 30, 10, 5, 8)");
  SQL("insert into OKA_EMP_TADRCST_1300 (BDCODEMP, BDREFERENCIA, BDCODPROD, BDVLRICMSSTRECUPERAR, BDVLRFCPRECUPER) values "
      "(41, 202403, 200, 7, 4)");
  SQL("insert into OKA_EMP_TADRCST_1200 (BDCODEMP, BDREFERENCIA, BDCODPROD, BDVLRICMSSTRECUPERAR, BDVLRICMSSTCOMPLEMENTAR, "
      "BDVLRFCPRECUPER, BDVLRFCPCOMPLEMENTAR) values (41, 202403, 300, 10, 10, 0, 0)");
  for (int c = 1; c <= 9; ++c)
    SQL("insert into OKA_EMP_TADRCST_RESUMO (BDCODEMP, BDREFERENCIA, BDCAMPO, BDVALOR) values (41, 202403, " +
        std::to_string(c) + ", " + std::to_string(c * 10) + ")");
  SQL("insert into OKA_EMP_TADRCST_RESUMO (BDCODEMP, BDREFERENCIA, BDCAMPO, BDVALOR) values (41, 202404, 8, 5)");
  SQL("insert into OKA_EMP_TADRCST_RESUMO (BDCODEMP, BDREFERENCIA, BDCAMPO, BDVALOR) values (41, 202404, 9, 6)");
  SQL("insert into OKA_EMP_TADRCST_RESUMO (BDCODEMP, BDREFERENCIA, BDCAMPO, BDVALOR) values (42, 202403, 1, 99)");
  TSQLRelADRCSTPR r(nullptr);
  r.SetEmp(EmpresasRel(FDono.get(), {cEmpPR}));
  r.SetRefInicial(202403);
  r.SetRefFinal(202404);
  r.Execute();
  EXPECT_EQ(r.DataDetalhamento(), nullptr);
  const std::vector<const char*> cResumo = {"bdCODEMP", "bdREFERENCIA", "BDVLRRECUPCONSFINAL", "BDVLRCOMPLCONSFINAL",
                                            "BDVLRRECUPOUTESTADOS", "BDVLRRECUPART119", "BDVLRRECUPSN",
                                            "BDVLRRESSRCIRFECOP", "BDVLRCOMPLFECOP"};
  auto wResumo = LinhasRel(r.Data(), cResumo);
  std::sort(wResumo.begin(), wResumo.end());
  EXPECT_EQ(wResumo, (std::vector<std::string>{"41;202403;10;20;30;40;50;60;70", "41;202404;0;0;0;0;0;0;0"}));
  r.SetDetalharTotalizador1200(true);
  r.Execute();
  ASSERT_NE(r.DataDetalhamento(), nullptr);
  auto wDetalhe = LinhasRel(r.DataDetalhamento(),
                            {"BDCODPROD", "BDDESCPROD", "BDVLRRECUPCONSFINAL", "BDVLRCOMPLCONSFINAL", "BDVLRRECUPOUTESTADOS",
                             "BDVLRRECUPART119", "BDVLRRECUPSN", "BDVLRRESSRCIRFECOP", "BDVLRCOMPLFECOP"});
  std::sort(wDetalhe.begin(), wDetalhe.end());
  EXPECT_EQ(wDetalhe, (std::vector<std::string>{"200;Refrigerante ga;20;0;7;0;0;1;0", "300;Água;0;0;0;0;0;0;0"}));
  // Without the detail only the summary is rebuilt.
  TClientDataSet* wAnterior = r.DataDetalhamento();
  r.SetDetalharTotalizador1200(false);
  r.Execute();
  EXPECT_EQ(r.DataDetalhamento(), wAnterior);
  r.SetRefFinal(202413);
  EXPECT_THROW(r.Execute(), Exception);
}

TEST_F(ApuracaoAdrcstCat42, Cat42ReportModelsProductsAndOrdering) {
  SQL("insert into TUNIDADEMEDIDA (BDCODUNIMED, BDAPEUNIMED) values (9, 'GF')");
  SQL("update TCADPRO_VINC set BDCODUNIMED = 9 where BDCODEMP = 44");
  SQL("insert into TCADPRO_VINC (BDCODEMP, BDCODPROD, BDDESCPROD) values (44, '300', 'Sem unidade')");
  SQL("insert into TCADPRO_VINC (BDCODEMP, BDCODPROD, BDDESCPROD, BDCODUNIMED) values (44, '400', 'Suco', 9)");
  for (const char* p : {"200, 5, 50", "300, 9, 90", "400, 1, 80"})
    SQL(std::string("insert into OKA_EMP_TDRCSTSP_1050 (BDCODEMP, BDREFERENCIA, BDCODTIPO, BDCODPROD, BDQTDE_FINAL, "
                    "BDVL_TOT_FINAL) values (44, 202403, 0, ") + p + ")");
  SQL("insert into OKA_BASE_TTABENQLEGALCAT42 (BDCODENQ, BDTREEVIEWDESCRIPTION) values (1, '1 - Regime')");
  SQL("insert into OKA_EMP_TDRCSTSP_RESUMO (BDCODEMP, BDREFERENCIA, BDCODENQLEG, BDCODTIPO, BDSD_ICMS_ST_RESS) values "
      "(44, 202403, 1, 0, 12)");
  TSQLRelDRCSTSP r(nullptr);
  r.SetEmp(EmpresasRel(FDono.get(), {cEmpSP}));
  r.SetInitialRef(202403);
  r.SetFinalRef(202403);
  r.SetModel("consolidado");
  r.SetOrdernacao(1);
  r.Execute();
  // A product without unit is left out; ordering 1 by the closing quantity.
  EXPECT_EQ(LinhasRel(r.Data(), {"BDCODPROD", "BDCODSAIDA", "BDDESCUNIMED"}),
            (std::vector<std::string>{"400;400;GF", "200;REF2L;GF"}));
  r.SetCodProd(200);
  r.Execute();
  EXPECT_EQ(LinhasRel(r.Data(), {"BDCODPROD"}), std::vector<std::string>{"200"});
  r.SetModel("Consolidado");
  r.Execute();
  EXPECT_EQ(LinhasRel(r.Data(), {"BDDESCENQLEG", "BDSD_ICMS_ST_RESS"}), std::vector<std::string>{"1 - Regime;12"});
  r.SetModel("Saldos");
  r.SetOrdernacao(6);
  TClientDataSet* wAnterior = r.Data();
  try {
    r.Execute();
    ADD_FAILURE() << "ordering 6 accepted";
  } catch (const Exception& e) {
    EXPECT_EQ(e.Message(), "Ordenação inválida: 6 (de 0 a 5).");
  }
  EXPECT_EQ(r.Data(), wAnterior);
}

TEST_F(ApuracaoAdrcstCat42, DrcstReportBalancesAndModels) {
  const struct {
    int Ref;
    int Prod;
    const char* Rest;
    const char* Compl;
  } cLinhas[] = {{201802, 200, "10", "4"}, {201803, 200, "10", "4"}, {201803, 300, "2", "9"}};
  for (const auto& l : cLinhas) {
    TTextoSQL w("insert into OKA_EMP_TDRCST_2110 (BDCODEMP, BDREFERENCIA, BDCODPROD, BDQTDE_T_V_CF, BDVL_ICMS_ST_REST, "
                "BDVL_ICMS_ST_COMPL) values (46, ");
    w << l.Ref << ", " << l.Prod << ", 3, " << Currency::Parse(l.Rest) << ", " << Currency::Parse(l.Compl) << ")";
    SQL(w.Texto());
  }
  SQL("insert into OKA_EMP_TDRCST_2113 (BDCODEMP, BDREFERENCIA, BDCODPROD, BDIND_OPER, BDCHAVE, BDORDEM, BDORDEMPRO, "
      "BDQTDE_IND_S) values (46, 201803, 200, 1, 1, 1, 1, 2)");
  SQL("insert into OKA_EMP_TDRCST_2130 (BDCODEMP, BDREFERENCIA, BDCODPROD, BDIND_OPER, BDCHAVE, BDORDEM, BDORDEMPRO, "
      "BDQTDE) values (46, 201803, 200, 0, 2, 1, 1, 7)");
  SQL("insert into OKA_EMP_TDRCST_2130 (BDCODEMP, BDREFERENCIA, BDCODPROD, BDIND_OPER, BDCHAVE, BDORDEM, BDORDEMPRO, "
      "BDQTDE) values (46, 201803, 200, 1, 3, 1, 1, 1)");
  TSQLRelDRCST r(nullptr);
  r.SetCodEmp(EmpresasRel(FDono.get(), {cEmpSC}));
  auto* i = new TEdit_Date_Padrao_KVT(FDono.get());
  i->SetData(EncodeDate(2018, 2, 1));
  auto* f = new TEdit_Date_Padrao_KVT(FDono.get());
  f->SetData(EncodeDate(2018, 3, 31));
  r.SetDataIni(i);
  r.SetDataFim(f);
  auto* wModelo = new TComboBox(FDono.get());
  wModelo->SetText("Consolidado");
  r.SetMODELO(wModelo);
  r.Execute();
  EXPECT_FALSE(r.DadosProcesso()->TemCampo("bdQTDE_COMP"));
  // February 2018 has no complement; in March product 300 has more to complement than to
  // reimburse: its balance to reimburse is 0, never negative.
  auto w = LinhasRel(r.DadosProcesso(), {"bdREFERENCIA", "BDREFIMP", "bdS_VL_ICMS_ST_COMPL", "bdSD_ICMS_ST_REST",
                                         "bdSD_ICMS_ST_COMPL"});
  std::sort(w.begin(), w.end());
  EXPECT_EQ(w, (std::vector<std::string>{"201802;02/2018;0;10;0", "201803;03/2018;13;6;7"}));
  wModelo->SetText("Detalhado");
  auto* o = new TComboBox(FDono.get());
  o->Items()->Add("Código do produto");
  o->SetItemIndex(0);
  r.SetORDENACAO(o);
  r.Execute();
  ASSERT_TRUE(r.DadosProcesso()->TemCampo("bdQTDE_COMP"));
  EXPECT_EQ(LinhasRel(r.DadosProcesso(), {"bdREFERENCIA", "bdPRODIMP", "bdQTDE_IND_S", "bdQTDE_COMP", "bdQTDE_DEV",
                                          "bdSD_ICMS_ST_REST", "bdSD_ICMS_ST_COMPL"}),
            (std::vector<std::string>{"201802;200 - Refrigerante garrafa 2 litros sabor guaraná;0;0;0;10;0",
                                      "201803;200 - Refrigerante garrafa 2 litros sabor guaraná;2;7;1;6;0",
                                      "201803;300 - ;0;0;0;0;7"}));
}
