// Plan of inconsistency actions: the company's plan row read through SP_GET_ACOES_INCONSISTENCIA
// and by plan code, the answers it stands in for, every column accessor, and the hand-out of the
// plan to registries, entry managers and item managers of an import.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/uUnidadeMedidaDBMGR.h"
#include "entries/headers/Observacao.h"
#include "core/uOKA_BASE_TACOESINCONSDBMGR.h"
#include "core/uTERCEIROMGR.h"
#include "platform/kvt/Ambiente.h"
#include "platform/kvt/Dialogos.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/vcl/StdCtrls.h"
#include "support/BancoTeste.h"

using namespace escrita;

namespace {

class AcoesInconsistencia : public ::testing::Test {
protected:
  teste::TBancoTeste FBanco;
  std::unique_ptr<TComponent> FDono = std::make_unique<TComponent>(nullptr);

  void SetUp() override {
    auto& c = FBanco.Conexao();
    c.ExecSQL(
        "INSERT INTO OKA_BASE_TACOESINCONS (BDCODPLANOINCONS, BDDESCRICAO, BDATUTANQUE, BDATUBOMBA, BDATUBICO, "
        "BDENTIMPICMSDIF, BDENTCFOPNCAD, BDSAICFOPNCAD, BDVINCULOPART, BDESPECIEMRC, BDREDZCODTER, "
        "BDSUBSTITUIDUPLICATA) VALUES (7, 'Plano do escritório', 'TRUE', 'FALSE', NULL, 'TRUE', 1102, 5102, "
        "NULL, 'CF', 45, 'TRUE')");
    c.ExecSQL("INSERT INTO TEMPRESAS (BDCODEMP, BDNOMEMP, BDCODPLANOINCONS) VALUES (1, 'Com plano', 7)");
    c.ExecSQL("INSERT INTO TEMPRESAS (BDCODEMP, BDNOMEMP, BDCODPLANOINCONS) VALUES (2, 'Sem plano', NULL)");
    c.ExecSQL("INSERT INTO TEMPRESAS (BDCODEMP, BDNOMEMP, BDCODPLANOINCONS) VALUES (3, 'Plano apagado', 99)");
  }

  TOKA_BASE_TACOESINCONSMGR* PlanoDaEmpresa(int prEmpresa) {
    auto* w = TOKA_BASE_TACOESINCONSMGR::CreateMgr(FDono.get(), false);
    w->CommandText("SELECT I.* FROM SP_GET_ACOES_INCONSISTENCIA(" + std::to_string(prEmpresa) + ", 202403) I");
    return w;
  }
};

TEST_F(AcoesInconsistencia, CreateMgrBindsThePlanTableOnTheFrameworkModules) {
  auto* c = TOKA_BASE_TACOESINCONSMGR::CreateMgr(FDono.get(), true);
  auto* q = TOKA_BASE_TACOESINCONSMGR::CreateMgr(FDono.get(), false);
  EXPECT_EQ(c->GetDataModuleName(), "dmKVT");
  EXPECT_EQ(q->GetDataModuleName(), "dmKVTConsulta");
  for (auto* m : {c, q}) {
    EXPECT_EQ(m->GetDataSetName(), "tbOKA_BASE_TACOESINCONS");
    EXPECT_EQ(m->GetTableName(), "OKA_BASE_TACOESINCONS");
    EXPECT_EQ(m->GetTypePost(), tpTable);
    EXPECT_TRUE(m->InheritsFrom("TACOESINCONSMGR"));
  }
}

TEST_F(AcoesInconsistencia, TheCompanysPlanAnswersYesNoAndToAll) {
  auto* p = PlanoDaEmpresa(1);
  ASSERT_EQ(p->RecordCount(), 1);
  EXPECT_EQ(p->GetConfBool("BDATUTANQUE", 6, 7), 6);
  EXPECT_EQ(p->GetConfBool("BDATUBOMBA", 6, 7), 7);
  EXPECT_EQ(p->GetConfBool("BDATUBICO", 6, 7), 7);  // empty reads no
  EXPECT_EQ(p->GetConfBoolToAll("BDATUTANQUE"), 14);
  EXPECT_EQ(p->GetConfBoolToAll("BDATUBOMBA"), 13);
  EXPECT_EQ(p->GetConfBoolToAll("BDATUBICO"), 13);
  EXPECT_EQ(p->GetConfInt("BDENTCFOPNCAD"), 1102);
  EXPECT_EQ(p->GetConfInt("BDSAICFOPNCAD"), 5102);
  EXPECT_EQ(p->GetConfInt("BDVINCULOPART"), 0);
  EXPECT_TRUE(p->GetENTIMPICMSDIF());
  EXPECT_FALSE(p->GetSAIIMPICMSDIF());
  EXPECT_EQ(p->GetESPECIEMRC(), "CF");
  EXPECT_EQ(p->GetDESCRICAO(), "Plano do escritório");
  // The further columns importers read by name.
  EXPECT_EQ(p->FieldByName("BDCODPLANOINCONS").AsInteger(), 7);
  EXPECT_EQ(p->FieldByName("BDREDZCODTER").AsInteger(), 45);
  EXPECT_TRUE(p->FieldByName("BDSUBSTITUIDUPLICATA").AsBoolean());
  EXPECT_FALSE(p->FieldByName("BDATUEXISTLANCC").AsBoolean());
  EXPECT_FALSE(p->ExisteConfiguracao());
}

TEST_F(AcoesInconsistencia, ACompanyWithoutAPlanGivesAnEmptyRowThatAnswersNoAndZero) {
  for (int wEmpresa : {2, 3, 4}) {
    SCOPED_TRACE(wEmpresa);
    auto* p = PlanoDaEmpresa(wEmpresa);
    EXPECT_EQ(p->RecordCount(), 0);
    EXPECT_EQ(p->GetConfBool("BDATUTANQUE", 6, 7), 7);
    EXPECT_EQ(p->GetConfBoolToAll("BDATUTANQUE"), 13);
    EXPECT_EQ(p->GetConfInt("BDENTCFOPNCAD"), 0);
    EXPECT_FALSE(p->GetATUTANQUE());
    EXPECT_EQ(p->GetESPECIEMRC(), "");
  }
}

TEST_F(AcoesInconsistencia, APlanIsLoadedByItsCode) {
  auto* p = TOKA_BASE_TACOESINCONSMGR::CreateMgr(FDono.get(), false);
  p->SetDAOAcoesInconsistenciaExistentes(7);
  ASSERT_EQ(p->RecordCount(), 1);
  EXPECT_EQ(p->GetConfBoolToAll("BDATUTANQUE"), 14);
  p->SetDAOAcoesInconsistenciaExistentes(0);
  EXPECT_EQ(p->RecordCount(), 0);
  EXPECT_EQ(p->GetConfBoolToAll("BDATUTANQUE"), 13);
}

// Every accessor writes and reads its own column.
TEST_F(AcoesInconsistencia, EveryColumnAccessorRoundTrips) {
  using M = TOKA_BASE_TACOESINCONS;
  struct Bool { const char* Coluna; void (M::*Set)(bool); bool (M::*Get)(); };
  struct Int { const char* Coluna; void (M::*Set)(int); int (M::*Get)(); };
  const std::vector<Bool> wBools = {
      {"BDATUPART", &M::SetATUPART, &M::GetATUPART},
      {"BDNAOATUPART", &M::SetNAOATUPART, &M::GetNAOATUPART},
      {"BDPARTIEISE", &M::SetPARTIEISE, &M::GetPARTIEISE},
      {"BDPARTBUSCASITE", &M::SetPARTBUSCASITE, &M::GetPARTBUSCASITE},
      {"BDATUPROD", &M::SetATUPROD, &M::GetATUPROD},
      {"BDCADPROAUTO", &M::SetCADPROAUTO, &M::GetCADPROAUTO},
      {"BDPRODNCMVAZIO", &M::SetPRODNCMVAZIO, &M::GetPRODNCMVAZIO},
      {"BDEXCECAONCM", &M::SetEXCECAONCM, &M::GetEXCECAONCM},
      {"BDTIPOITEM", &M::SetTIPOITEM, &M::GetTIPOITEM},
      {"BDATUUNIDMED", &M::SetATUUNIDMED, &M::GetATUUNIDMED},
      {"BDATUFATCONV", &M::SetATUFATCONV, &M::GetATUFATCONV},
      {"BDATUINFCOM", &M::SetATUINFCOM, &M::GetATUINFCOM},
      {"BDATUOBS", &M::SetATUOBS, &M::GetATUOBS},
      {"BDATUMAQREDZ", &M::SetATUMAQREDZ, &M::GetATUMAQREDZ},
      {"BDATUTANQUE", &M::SetATUTANQUE, &M::GetATUTANQUE},
      {"BDATUBOMBA", &M::SetATUBOMBA, &M::GetATUBOMBA},
      {"BDATUBICO", &M::SetATUBICO, &M::GetATUBICO},
      {"BDENTAJUCFOP", &M::SetENTAJUCFOP, &M::GetENTAJUCFOP},
      {"BDSAIAJUCFOP", &M::SetSAIAJUCFOP, &M::GetSAIAJUCFOP},
      {"BDSERAJUCFOP", &M::SetSERAJUCFOP, &M::GetSERAJUCFOP},
      {"BDENTIMPICMSDIF", &M::SetENTIMPICMSDIF, &M::GetENTIMPICMSDIF},
      {"BDSAIIMPICMSDIF", &M::SetSAIIMPICMSDIF, &M::GetSAIIMPICMSDIF},
      {"BDENTIMPIPIDIF", &M::SetENTIMPIPIDIF, &M::GetENTIMPIPIDIF},
      {"BDSAIIMPIPIDIF", &M::SetSAIIMPIPIDIF, &M::GetSAIIMPIPIDIF},
      {"BDSERIMPISSDIF", &M::SetSERIMPISSDIF, &M::GetSERIMPISSDIF},
      {"BDENTIPICOMPBASE", &M::SetENTIPICOMPBASE, &M::GetENTIPICOMPBASE},
      {"BDSAIIPICOMPBASE", &M::SetSAIIPICOMPBASE, &M::GetSAIIPICOMPBASE},
      {"BDENTDESCICMSDESONERADO", &M::SetENTDESCICMSDESONERADO, &M::GetENTDESCICMSDESONERADO},
      {"BDSAIDESCICMSDESONERADO", &M::SetSAIDESCICMSDESONERADO, &M::GetSAIDESCICMSDESONERADO},
      {"BDLANNFEEMITIDA", &M::SetLANNFEEMITIDA, &M::GetLANNFEEMITIDA},
      {"BDIMPORTARSAIDATER", &M::SetIMPORTARSAIDATER, &M::GetIMPORTARSAIDATER},
      {"BDIMPNFEREFER", &M::SetIMPNFEREFER, &M::GetIMPNFEREFER},
  };
  const std::vector<Int> wInts = {
      {"BDVINCULOPART", &M::SetVINCULOPART, &M::GetVINCULOPART},
      {"BDNCMPROD", &M::SetNCMPROD, &M::GetNCMPROD},
      {"BDCODUNIMED", &M::SetCODUNIMED, &M::GetCODUNIMED},
      {"BDENTCFOPNCAD", &M::SetENTCFOPNCAD, &M::GetENTCFOPNCAD},
      {"BDSAICFOPNCAD", &M::SetSAICFOPNCAD, &M::GetSAICFOPNCAD},
      {"BDENTCFOPCANC", &M::SetENTCFOPCANC, &M::GetENTCFOPCANC},
      {"BDSAICFOPCANC", &M::SetSAICFOPCANC, &M::GetSAICFOPCANC},
      {"BDCONDPGTOMRC", &M::SetCONDPGTOMRC, &M::GetCONDPGTOMRC},
      {"BDTIPOMAQMRC", &M::SetTIPOMAQMRC, &M::GetTIPOMAQMRC},
      {"BDCODOBSMRC", &M::SetCODOBSMRC, &M::GetCODOBSMRC},
  };

  auto* m = TOKA_BASE_TACOESINCONSMGR::CreateMgr(FDono.get(), true);
  m->Append();
  m->FieldByName("BDCODPLANOINCONS").SetAsInteger(8);
  // Every other yes/no option set, so a getter that reads a neighbour's column shows.
  for (size_t i = 0; i < wBools.size(); ++i) (m->*wBools[i].Set)(i % 2 == 0);
  for (size_t i = 0; i < wInts.size(); ++i) (m->*wInts[i].Set)(static_cast<int>(100 + i));
  m->SetDESCRICAO("Ações");
  m->SetESPECIEMRC("ECF");
  m->SetSERIEMRC("D1");
  m->Post();

  auto* r = TOKA_BASE_TACOESINCONSMGR::CreateMgr(FDono.get(), false);
  r->SetDAOAcoesInconsistenciaExistentes(8);
  ASSERT_EQ(r->RecordCount(), 1);
  for (size_t i = 0; i < wBools.size(); ++i) {
    SCOPED_TRACE(wBools[i].Coluna);
    EXPECT_EQ((r->*wBools[i].Get)(), i % 2 == 0);
    EXPECT_EQ(r->FieldByName(wBools[i].Coluna).AsString(), i % 2 == 0 ? "TRUE" : "FALSE");
  }
  for (size_t i = 0; i < wInts.size(); ++i) {
    SCOPED_TRACE(wInts[i].Coluna);
    EXPECT_EQ((r->*wInts[i].Get)(), static_cast<int>(100 + i));
    EXPECT_EQ(r->GetConfInt(wInts[i].Coluna), static_cast<int>(100 + i));
  }
  EXPECT_EQ(r->GetDESCRICAO(), "Ações");
  EXPECT_EQ(r->GetESPECIEMRC(), "ECF");
  EXPECT_EQ(r->GetSERIEMRC(), "D1");
}

// ---- hand-out of the plan ------------------------------------------------------------------------
// Stand-ins of the managers that receive the plan (their real classes belong to other areas).

// Doubles of an entry manager and an item manager: the hand-out recognises them by the names of
// the real bases they answer to (the real managers live in the entries library, tested there).
class TDuploLancamentoMGR : public TDAOFactory, public IRecebeAcoesInconsistencia {
public:
  using TDAOFactory::TDAOFactory;
  std::string_view ClassName() const override { return "TDuploLancamentoMGR"; }
  bool InheritsFrom(std::string_view prClassName) const override {
    return SameText(prClassName, "TLancamentoPadraoMGR") || TDAOFactory::InheritsFrom(prClassName);
  }
  void SetOKA_BASE_TACOESINCONSMGR(TOKA_BASE_TACOESINCONSMGR* prMgr) override { FOKA_BASE_TACOESINCONSMGR = prMgr; }
  TOKA_BASE_TACOESINCONSMGR* FOKA_BASE_TACOESINCONSMGR = nullptr;
};

class TDuploItemLancamentoMGR : public TDAOFactory, public IRecebeAcoesInconsistencia {
public:
  using TDAOFactory::TDAOFactory;
  std::string_view ClassName() const override { return "TDuploItemLancamentoMGR"; }
  bool InheritsFrom(std::string_view prClassName) const override {
    return SameText(prClassName, "TLancamentoItemPadraoMGR") || TDAOFactory::InheritsFrom(prClassName);
  }
  void SetOKA_BASE_TACOESINCONSMGR(TOKA_BASE_TACOESINCONSMGR* prMgr) override { FOKA_BASE_TACOESINCONSMGR = prMgr; }
  TOKA_BASE_TACOESINCONSMGR* FOKA_BASE_TACOESINCONSMGR = nullptr;
};

// A manager that could take the plan but is neither an entry nor an item manager.
class TOutroReceptorMGR : public TDAOFactory, public IRecebeAcoesInconsistencia {
  KVT_CLASS(TOutroReceptorMGR, TDAOFactory)
public:
  using TDAOFactory::TDAOFactory;
  void SetOKA_BASE_TACOESINCONSMGR(TOKA_BASE_TACOESINCONSMGR* prMgr) override { FOKA_BASE_TACOESINCONSMGR = prMgr; }
  TOKA_BASE_TACOESINCONSMGR* FOKA_BASE_TACOESINCONSMGR = nullptr;
};

// A descendant of a listed registry (the observation registry).
class TObservacaoImportacaoMGR : public TObservacaoMGR {
  KVT_CLASS(TObservacaoImportacaoMGR, TObservacaoMGR)
public:
  using TObservacaoMGR::TObservacaoMGR;
};

// Matches TOKA_BASE_TCADINFCOMMGR only by its upper-cased name.
class TOKA_BASE_TCadInfComMGR : public TPlanoAcoesInconsistencia {
  KVT_CLASS(TOKA_BASE_TCadInfComMGR, TPlanoAcoesInconsistencia)
public:
  using TPlanoAcoesInconsistencia::TPlanoAcoesInconsistencia;
};

// A registry that asks but is not among the ones that take the plan.
class TCidadeDuploMGR : public TPlanoAcoesInconsistencia {
  KVT_CLASS(TCidadeDuploMGR, TPlanoAcoesInconsistencia)
public:
  using TPlanoAcoesInconsistencia::TPlanoAcoesInconsistencia;
};

template <class T>
T* Cria(TComponent* prDono, const std::string& prTabela) {
  return TDAOFactory::CriaDAO<T>(prDono, "dmYKConsulta", "tb" + prTabela, prTabela, 0, tpTable, "");
}

// An import as the review tree holds it: the entry manager with its item manager and registries
// below it, a registry of its own, a screen control and an empty place.
struct Importacao {
  TDuploLancamentoMGR* Entrada;
  TDuploItemLancamentoMGR* Item;
  TTERCEIROMGR* Terceiro;
  TObservacaoImportacaoMGR* Observacao;  // child of the item manager
  TOKA_BASE_TCadInfComMGR* InfCom;       // child of the observation registry
  TCidadeDuploMGR* Cidade;
  TOutroReceptorMGR* Outro;
  TUnidadeMedidaMGR* Unidade;  // in the list, no parent
  TEdit* Controle;
  std::vector<TObject*> Lista;

  explicit Importacao(TComponent* prDono) {
    Entrada = Cria<TDuploLancamentoMGR>(prDono, "OKA_EMP_TMOVENT");
    Item = Cria<TDuploItemLancamentoMGR>(prDono, "OKA_EMP_TMOVENT");
    Terceiro = Cria<TTERCEIROMGR>(prDono, "TTERCEIRO");
    Observacao = Cria<TObservacaoImportacaoMGR>(prDono, "OKA_BASE_TOBSERVACAO");
    InfCom = Cria<TOKA_BASE_TCadInfComMGR>(prDono, "TTERCEIRO");
    Cidade = Cria<TCidadeDuploMGR>(prDono, "TCIDADE");
    Outro = Cria<TOutroReceptorMGR>(prDono, "TCIDADE");
    Unidade = Cria<TUnidadeMedidaMGR>(prDono, "TUNIDADEMEDIDA");
    Controle = new TEdit(prDono);
    Entrada->AddAggregateDAO({Item, Terceiro, Cidade, Outro});
    Item->AddAggregateDAO(Observacao);
    Observacao->AddAggregateDAO(InfCom);
    Lista = {Controle, Entrada, nullptr, Unidade};
  }
};

TEST_F(AcoesInconsistencia, ForAnEntryImportThePlanReachesRegistriesEntryAndItemManagersDepthFirst) {
  auto* p = TOKA_BASE_TACOESINCONSMGR::CreateMgr(FDono.get(), false);
  Importacao w(FDono.get());
  p->SetConfiguracaoAcoesInconsistenciasCad(w.Lista, true);

  EXPECT_EQ(w.Entrada->FOKA_BASE_TACOESINCONSMGR, p);
  EXPECT_EQ(w.Item->FOKA_BASE_TACOESINCONSMGR, p);
  EXPECT_EQ(w.Terceiro->GetOKA_BASE_TACOESINCONSMGR(), p);
  EXPECT_EQ(w.Observacao->GetOKA_BASE_TACOESINCONSMGR(), p);
  EXPECT_EQ(w.InfCom->GetOKA_BASE_TACOESINCONSMGR(), p);
  EXPECT_EQ(w.Unidade->GetOKA_BASE_TACOESINCONSMGR(), p);
  EXPECT_EQ(w.Cidade->GetOKA_BASE_TACOESINCONSMGR(), nullptr);
  EXPECT_EQ(w.Outro->FOKA_BASE_TACOESINCONSMGR, nullptr);
}

TEST_F(AcoesInconsistencia, OutsideEntryImportsOnlyTheRegistriesReceiveThePlan) {
  auto* p = TOKA_BASE_TACOESINCONSMGR::CreateMgr(FDono.get(), false);
  Importacao w(FDono.get());
  p->SetConfiguracaoAcoesInconsistenciasCad(w.Lista, false);

  EXPECT_EQ(w.Entrada->FOKA_BASE_TACOESINCONSMGR, nullptr);
  EXPECT_EQ(w.Item->FOKA_BASE_TACOESINCONSMGR, nullptr);
  EXPECT_EQ(w.Terceiro->GetOKA_BASE_TACOESINCONSMGR(), p);
  EXPECT_EQ(w.Observacao->GetOKA_BASE_TACOESINCONSMGR(), p);
  EXPECT_EQ(w.InfCom->GetOKA_BASE_TACOESINCONSMGR(), p);
  EXPECT_EQ(w.Unidade->GetOKA_BASE_TACOESINCONSMGR(), p);
  EXPECT_EQ(w.Cidade->GetOKA_BASE_TACOESINCONSMGR(), nullptr);
}

TEST_F(AcoesInconsistencia, ARegistryAnswersFromItsPlanAndForgetsItWhenThePlanIsFreed) {
  auto* p = PlanoDaEmpresa(1);
  auto* t = Cria<TTERCEIROMGR>(FDono.get(), "TTERCEIRO");
  EXPECT_FALSE(t->GetAssigned_DAOOKA_BASE_TACOESINCONSMGR());
  EXPECT_EQ(t->GetConfAcoesInconsistenciaBool("BDATUTANQUE", 14, 13), 13);

  p->SetDAOAcoesInconsistencias(t, false);
  ASSERT_TRUE(t->GetAssigned_DAOOKA_BASE_TACOESINCONSMGR());
  EXPECT_EQ(t->GetConfAcoesInconsistenciaBool("BDATUTANQUE", 14, 13), 14);
  EXPECT_EQ(t->GetConfAcoesInconsistenciaBool("BDATUBOMBA", 14, 13), 13);

  delete p;
  EXPECT_FALSE(t->GetAssigned_DAOOKA_BASE_TACOESINCONSMGR());
  EXPECT_EQ(t->GetConfAcoesInconsistenciaBool("BDATUTANQUE", 6, 7), 7);
}

// A registry meeting an imported row that differs from the stored one: a "to all" answer stands for
// the rest of the run, the plan answers when assigned, the user otherwise, and an unattended run
// without a plan never changes stored data.
TEST_F(AcoesInconsistencia, RegistryUpdateQuestionIsAnsweredOnceForAllByPlanUserOrUnattendedNo) {
  const std::string wPergunta = "Tanque 1 já existe com outros dados. Deseja atualizá-lo com os dados da importação!";
  auto* t = Cria<TTERCEIROMGR>(FDono.get(), "TTERCEIRO");

  TRespondedorRoteiro wRoteiro{mrYes, mrNoToAll};
  {
    TInstalaRespondedor wInstala(wRoteiro);
    EXPECT_EQ(t->RespostaAtualizacao(wPergunta, "BDATUTANQUE"), mrYes);
    EXPECT_TRUE(TPlanoAcoesInconsistencia::AtualizaRegistro(mrYes));
    EXPECT_EQ(t->RespostaAtualizacao(wPergunta, "BDATUTANQUE"), mrNoToAll);  // a plain yes is asked again
    EXPECT_EQ(t->RespostaAtualizacao(wPergunta, "BDATUTANQUE"), mrNoToAll);  // no to all stands
    EXPECT_FALSE(TPlanoAcoesInconsistencia::AtualizaRegistro(mrNoToAll));
  }
  ASSERT_EQ(wRoteiro.Dialogos().size(), 2u);
  EXPECT_EQ(wRoteiro.Dialogos()[0].FMensagem, wPergunta);
  EXPECT_EQ(wRoteiro.Dialogos()[0].FCaptions,
            (std::vector<std::string>{"&Sim", "&Não", "Não para t&odos", "Sim para &todos"}));

  // With a plan: its option answers, for all the following rows, without a dialog.
  t->SetMsgAtualizacao(0);
  t->SetOKA_BASE_TACOESINCONSMGR(PlanoDaEmpresa(1));
  EXPECT_EQ(t->RespostaAtualizacao(wPergunta, "BDATUTANQUE"), mrYesToAll);
  t->SetMsgAtualizacao(0);
  EXPECT_EQ(t->RespostaAtualizacao(wPergunta, "BDATUBOMBA"), mrNoToAll);

  // Unattended, without a plan: no to all, no dialog.
  t->SetMsgAtualizacao(0);
  t->SetOKA_BASE_TACOESINCONSMGR(nullptr);
  TAmbiente::SetDesassistido(true);
  EXPECT_EQ(t->RespostaAtualizacao(wPergunta, "BDATUTANQUE"), mrNoToAll);
  TAmbiente::SetDesassistido(false);
}

}  // namespace
