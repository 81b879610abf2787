// Registry of ECF machines: the shared set of existing machines, the question when an imported
// machine already exists (remembered answer, plan of inconsistency actions), the server's check,
// the clean-up and the commit of a session, and the lookups.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/uOKA_BASE_TACOESINCONSDBMGR.h"
#include "platform/kvt/Ambiente.h"
#include "platform/kvt/Dialogos.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/ObjListaDAOConsulta.h"
#include "platform/kvt/PackagesUtil.h"
#include "platform/rtl/StringList.h"
#include "redz/uOKA_BASE_TCADMAQMRCDBMGR.h"
#include "redz/uOKA_EMP_TREDZDBMGR.h"
#include "support/BancoTeste.h"

using namespace escrita;

namespace {

class MaquinasMRC : public ::testing::Test {
protected:
  teste::TBancoTeste FBanco;
  std::unique_ptr<TComponent> FDono = std::make_unique<TComponent>(nullptr);

  void SetUp() override {
    auto& c = FBanco.Conexao();
    c.ExecSQL("INSERT INTO OKA_BASE_TCADMAQMRC (BDCODEMP, BDORDEMMAQ, BDNRMAQ, BDSERIEMAQ, BDTIPOMAQ, BDESPECIE, "
              "BDSERIE, BDVALGTINI) VALUES (1, 1, 10, 'SER''A', 2, 'CF', 'D1', 1500.5)");
    c.ExecSQL("INSERT INTO OKA_BASE_TCADMAQMRC (BDCODEMP, BDORDEMMAQ, BDNRMAQ, BDSERIEMAQ) VALUES (1, 2, 20, 'B')");
  }

  int Valor(const std::string& prSQL) { return static_cast<int>(FBanco.Conexao().ValorSQL(prSQL).AsInt64Def()); }

  // A staged machine of the session of prMgr.
  static void Encena(TOKA_BASE_TCADMAQMRCMGR* prMgr, int prOrdem, int prNr, const std::string& prSerie,
                     const Variant& prEdit = Variant()) {
    prMgr->Append();
    prMgr->SetCODEMP(1);
    prMgr->SetORDEMMAQ(prOrdem);
    prMgr->SetNRMAQ(prNr);
    prMgr->SetSERIEMAQ(prSerie);
    prMgr->SetTIPOMAQ(2);
    // A manager holding its rows in memory has no session columns.
    if (TField* f = prMgr->FindField("BDSESSAO")) f->SetAsInteger(prMgr->GetSessaoImp());
    if (TField* f = prMgr->FindField("BDEDITCHAVE")) f->SetAsVariant(prEdit);
    prMgr->Post();
  }

  static void Verifica(TOKA_BASE_TCADMAQMRCMGR* prMgr, TInconsistencias_KVT* prLista) {
    prMgr->First();
    while (!prMgr->Eof()) {
      prMgr->GetInconsistenciaRegistroDAO(prLista);
      prMgr->Next();
    }
  }
};

TEST_F(MaquinasMRC, TheSetOfExistingMachinesIsLoadedOnceAndShared) {
  TObjListaDAOConsulta wLista(nullptr);
  auto* a = TOKA_BASE_TCADMAQMRCMGR::GetDAOMaqMRC(FDono.get(), &wLista, Variant(1));
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->GetDAOMaqMRCExistentes()->RecordCount(), 2);
  FBanco.Conexao().ExecSQL("INSERT INTO OKA_BASE_TCADMAQMRC (BDCODEMP, BDORDEMMAQ, BDNRMAQ) VALUES (1, 3, 30)");
  // Same company and filter: nothing runs again, so the new machine is not seen.
  a->SetDAOMaqMRCExistentes(Variant(1));
  EXPECT_EQ(a->GetDAOMaqMRCExistentes()->RecordCount(), 2);
  EXPECT_EQ(TOKA_BASE_TCADMAQMRCMGR::GetDAOMaqMRC(FDono.get(), &wLista, Variant(1)), a);
  // Another filter reloads.
  a->SetDAOMaqMRCExistentes(Variant(1), TTextoSQL("bdordemmaq > 1"));
  EXPECT_EQ(a->GetDAOMaqMRCExistentes()->RecordCount(), 2);
  a->SetDAOMaqMRCExistentes(Variant());
  EXPECT_EQ(a->GetDAOMaqMRCExistentes()->RecordCount(), 3);
  EXPECT_EQ(TOKA_BASE_TCADMAQMRCMGR::GetDAOMaqMRC(FDono.get(), nullptr, Variant(1)), nullptr);
}

TEST_F(MaquinasMRC, LookupsQuoteTheSeriesAndTakeOnlyRegistryColumns) {
  auto* m = TOKA_BASE_TCADMAQMRCMGR::CreateMGR(FDono.get(), false, false, false);
  EXPECT_TRUE(m->ExisteChaveUnica(1, 10, "SER'A", Variant()));
  EXPECT_FALSE(m->ExisteChaveUnica(1, 10, "SER'A", Variant(1)));  // the machine being edited
  EXPECT_FALSE(m->ExisteChaveUnica(1, 10, "X' or '1'='1", Variant()));
  EXPECT_EQ(TOKA_BASE_TCADMAQMRCMGR::GetCampos(FDono.get(), 1, 1, "BDVALGTINI").AsFloat(), 1500.5);
  EXPECT_EQ(TOKA_BASE_TCADMAQMRCMGR::GetCampos(FDono.get(), 1, 2, "BDTIPOMAQ").AsInteger(), 0);
  EXPECT_EQ(TOKA_BASE_TCADMAQMRCMGR::GetCampos(FDono.get(), 1, 2, "BDESPECIE").AsString(), "");
  EXPECT_THROW(TOKA_BASE_TCADMAQMRCMGR::GetCampos(FDono.get(), 1, 1, "BDNRMAQ from TUSUARIO --"), Exception);
  EXPECT_EQ(m->GetOrdem_MaquinaMRC_Integracao(1, 0), 0);
  const int a = m->GetOrdem_MaquinaMRC_Integracao(1, 3);
  EXPECT_GT(a, 2);  // above the stored orders
  EXPECT_GE(m->GetOrdem_MaquinaMRC(1), a + 3);
}

TEST_F(MaquinasMRC, NoToAllMarksThatAndEveryLaterEqualMachineWithoutAsking) {
  auto* m = TOKA_BASE_TCADMAQMRCMGR::CreateMGR(FDono.get(), true, true, true);
  m->SetDAOMaqMRCExistentes(Variant(1));
  EXPECT_EQ(m->GetDAOMaqMRCExistentes()->RecordCount(), 2);
  Encena(m, 101, 10, "SER'A");
  EXPECT_EQ(m->GetDAOMaqMRCExistentes()->RecordCount(), 2);
  Encena(m, 102, 99, "NOVA");
  Encena(m, 103, 20, "B");
  TRespondedorRoteiro wRoteiro{mrNoToAll};
  TInconsistencias_KVT wLista(nullptr);
  {
    TInstalaRespondedor wInstala(wRoteiro);
    Verifica(m, &wLista);
  }
  EXPECT_EQ(m->RecordCount(), 3);
  EXPECT_EQ(m->GetDAOMaqMRCExistentes()->RecordCount(), 2);
  EXPECT_EQ(m->GetMsgAtualizacao(), mrNoToAll);
  ASSERT_EQ(wRoteiro.Dialogos().size(), 1u);
  EXPECT_EQ(wRoteiro.Dialogos()[0].FMensagem,
            "Máquina MRC: ordem 101 número 10 já existe na base de dados. \rDeseja atualizá-la com os dados da "
            "importação?");
  m->CommitRetanning();
  const std::string s = std::to_string(m->GetSessaoImp());
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM TMP_OKA_BASE_TCADMAQMRC_TEMP WHERE BDSESSAO = " + s + " AND BDINCONSISTENTE = 2"), 2);
  EXPECT_EQ(Valor("SELECT COALESCE(BDINCONSISTENTE, 0) FROM TMP_OKA_BASE_TCADMAQMRC_TEMP WHERE BDSESSAO = " + s +
                  " AND BDORDEMMAQ = 102"),
            0);
}

TEST_F(MaquinasMRC, ThePlanUpdatesStoredMachinesWithoutADialog) {
  auto& c = FBanco.Conexao();
  c.ExecSQL("INSERT INTO OKA_BASE_TACOESINCONS (BDCODPLANOINCONS, BDDESCRICAO, BDATUMAQREDZ) VALUES (7, 'P', 'TRUE')");
  auto* wPlano = TOKA_BASE_TACOESINCONSMGR::CreateMgr(FDono.get(), false);
  wPlano->CommandText("SELECT * FROM OKA_BASE_TACOESINCONS WHERE BDCODPLANOINCONS = 7");
  auto* m = TOKA_BASE_TCADMAQMRCMGR::CreateMGR(FDono.get(), true, true, true);
  m->SetOKA_BASE_TACOESINCONSMGR(wPlano);
  m->SetDAOMaqMRCExistentes(Variant(1));
  Encena(m, 101, 10, "SER'A", Variant(1));
  TRespondedorRoteiro wRoteiro;
  TInconsistencias_KVT wLista(nullptr);
  {
    TInstalaRespondedor wInstala(wRoteiro);
    Verifica(m, &wLista);
  }
  EXPECT_TRUE(wRoteiro.Dialogos().empty());
  m->CommitRetanning();
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM TMP_OKA_BASE_TCADMAQMRC_TEMP WHERE BDINCONSISTENTE = 2"), 0);
}

TEST_F(MaquinasMRC, CommitUpdatesInsertsAndLeavesMachinesMarkedTwo) {
  auto* m = TOKA_BASE_TCADMAQMRCMGR::CreateMGR(FDono.get(), true, true, true);
  Encena(m, 1, 11, "NOVA SERIE", Variant(1));  // stands for stored machine 1: updated
  Encena(m, 2, 21, "OUTRA", Variant(2));       // stands for machine 2, marked 2: left as it is
  m->First();
  m->Next();
  m->Edit();
  m->FieldByName("BDINCONSISTENTE").SetAsInteger(2);
  m->Post();
  Encena(m, 7, 70, "G");  // a new machine
  ASSERT_TRUE(m->GravaTemporarioNaBase()) << m->GetErroGravacao();
  EXPECT_EQ(Valor("SELECT BDNRMAQ FROM OKA_BASE_TCADMAQMRC WHERE BDCODEMP = 1 AND BDORDEMMAQ = 1"), 11);
  EXPECT_EQ(Valor("SELECT BDNRMAQ FROM OKA_BASE_TCADMAQMRC WHERE BDCODEMP = 1 AND BDORDEMMAQ = 2"), 20);
  EXPECT_EQ(Valor("SELECT BDNRMAQ FROM OKA_BASE_TCADMAQMRC WHERE BDCODEMP = 1 AND BDORDEMMAQ = 7"), 70);
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM TMP_OKA_BASE_TCADMAQMRC_TEMP"), 0);
}

TEST_F(MaquinasMRC, CommitStoresNoMachineUnderReviewAndFindsAStoredOneByNumberAndSeries) {
  auto* m = TOKA_BASE_TCADMAQMRCMGR::CreateMGR(FDono.get(), true, true, true);
  Encena(m, 5, 50, "X");   // a new machine
  Encena(m, 6, 50, "X");   // the same machine again in the file: the server check flags it
  Encena(m, 2, 30, "Y");   // a new machine whose order a different stored machine holds
  Encena(m, 9, 10, "SER'A");  // stored machine 1 by number and series, without BDEDITCHAVE
  // Asked whether the stored machine takes the file's data: yes.
  TRespondedorRoteiro wRoteiro{mrYesToAll};
  {
    TInstalaRespondedor wInstala(wRoteiro);
    m->GetInconsistenciaHugeFile(nullptr);
  }
  ASSERT_EQ(wRoteiro.Dialogos().size(), 1u);
  EXPECT_EQ(wRoteiro.Dialogos()[0].FMensagem,
            "Máquina MRC: ordem 9 número 10 já existe na base de dados. \rDeseja atualizá-la com os dados da "
            "importação?");
  ASSERT_EQ(Valor("SELECT COUNT(*) FROM OKA_INCON_TCADMAQMRC WHERE BDCODINCONSISTENCIA = 803"), 1);
  ASSERT_TRUE(m->GravaTemporarioNaBase()) << m->GetErroGravacao();
  FBanco.Conexao().ExecSQL(m->GetDeleteHugeFileForTpIntegracao());
  // One machine 50/X in the registry; the repeated one stays staged for the review.
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM OKA_BASE_TCADMAQMRC WHERE BDCODEMP = 1 AND BDNRMAQ = 50"), 1);
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM TMP_OKA_BASE_TCADMAQMRC_TEMP WHERE BDORDEMMAQ = 6"), 1);
  // Stored machine 2 is left as it was; the new machine 30/Y got an order of its own.
  EXPECT_EQ(Valor("SELECT BDNRMAQ FROM OKA_BASE_TCADMAQMRC WHERE BDCODEMP = 1 AND BDORDEMMAQ = 2"), 20);
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM OKA_BASE_TCADMAQMRC WHERE BDCODEMP = 1 AND BDNRMAQ = 30 AND BDORDEMMAQ > 9"), 1);
  // The staged machine 10/SER'A updated stored machine 1 instead of adding a second one.
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM OKA_BASE_TCADMAQMRC WHERE BDCODEMP = 1 AND BDNRMAQ = 10"), 1);
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM OKA_BASE_TCADMAQMRC WHERE BDCODEMP = 1 AND BDORDEMMAQ = 1 AND "
                  "BDVALGTINI IS NULL"),
            1);  // the file gives no initial grand total
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM OKA_BASE_TCADMAQMRC WHERE BDCODEMP = 1"), 4);
}

// Machines of a file that stand for stored ones (1 by the order the importer names, 2 by number and
// series) and a new one, checked while held in memory (each row's check, then the review's check of
// the session) or staged first (flushed to the session, as the importer's packets are, then the
// review's check): both paths ask the same questions, or none when the plan answers, set aside the
// same machines, and their commits store the same registry, a stored machine updated only on a yes.
// A second check of the session asks nothing more.
TEST_F(MaquinasMRC, StagedMachinesStandingForStoredOnesGetTheAnswerOfTheMachinesHeldInMemory) {
  auto& c = FBanco.Conexao();
  c.ExecSQL("INSERT INTO OKA_BASE_TACOESINCONS (BDCODPLANOINCONS, BDDESCRICAO, BDATUMAQREDZ) VALUES (7, 'Atualiza', "
            "'TRUE')");
  c.ExecSQL("INSERT INTO OKA_BASE_TACOESINCONS (BDCODPLANOINCONS, BDDESCRICAO, BDATUMAQREDZ) VALUES (8, 'Mantém', "
            "'FALSE')");
  struct TCaso {
    const char* Nome;
    int Plano;                            // 0: no plan, the user answers
    std::vector<TModalResult> Respostas;  // the user's answers, in order
    size_t Perguntas;                     // questions asked by each path
    std::vector<int> Separadas;           // orders set aside
    const char* Guardadas;                // type, species and initial total of stored machines 1 and 2
                                          // after the commit (the file gives type 2 and no more)
  };
  const TCaso cCasos[] = {
      {"the plan updates", 7, {}, 0, {}, "2|-|- 2|-|-"},
      {"the plan keeps", 8, {}, 0, {1, 2}, "2|CF|1500.50 0|-|-"},
      {"yes to all", 0, {mrYesToAll}, 1, {}, "2|-|- 2|-|-"},
      {"no to all", 0, {mrNoToAll}, 1, {1, 2}, "2|CF|1500.50 0|-|-"},
      {"yes, then no", 0, {mrYes, mrNo}, 2, {2}, "2|-|- 0|-|-"},
  };
  auto wGuardadas = [&] {
    return c.ValorSQL("SELECT LIST(COALESCE(BDTIPOMAQ, 0) || '|' || COALESCE(BDESPECIE, '-') || '|' || "
                      "COALESCE(CAST(BDVALGTINI AS NUMERIC(18,2)), '-'), ' ') FROM (SELECT * FROM OKA_BASE_TCADMAQMRC "
                      "WHERE BDCODEMP = 1 AND BDORDEMMAQ IN (1, 2) ORDER BY BDORDEMMAQ)")
        .AsStringDef();
  };
  for (const TCaso& k : cCasos) {
    for (const bool wNaSessao : {false, true}) {
      SCOPED_TRACE(std::string(k.Nome) + (wNaSessao ? ", staged" : ", held in memory"));
      c.ExecSQL("UPDATE OKA_BASE_TCADMAQMRC SET BDTIPOMAQ = 2, BDESPECIE = 'CF', BDSERIE = 'D1', BDVALGTINI = 1500.5 "
                "WHERE BDCODEMP = 1 AND BDORDEMMAQ = 1");
      c.ExecSQL("UPDATE OKA_BASE_TCADMAQMRC SET BDTIPOMAQ = NULL, BDESPECIE = NULL, BDSERIE = NULL, BDVALGTINI = NULL "
                "WHERE BDCODEMP = 1 AND BDORDEMMAQ = 2");
      c.ExecSQL("DELETE FROM OKA_BASE_TCADMAQMRC WHERE BDCODEMP = 1 AND BDORDEMMAQ > 2");
      auto wDono = std::make_unique<TComponent>(nullptr);
      auto* m = TOKA_BASE_TCADMAQMRCMGR::CreateMGR(wDono.get(), true, true, true);
      if (k.Plano > 0) {
        auto* wPlano = TOKA_BASE_TACOESINCONSMGR::CreateMgr(wDono.get(), false);
        wPlano->CommandText("SELECT * FROM OKA_BASE_TACOESINCONS WHERE BDCODPLANOINCONS = " + std::to_string(k.Plano));
        m->SetOKA_BASE_TACOESINCONSMGR(wPlano);
      }
      m->SetDAOMaqMRCExistentes(Variant(1));
      Encena(m, 1, 10, "SER'A", Variant(1));
      Encena(m, 2, 20, "B");
      Encena(m, 30, 30, "NOVA");
      const std::string s = std::to_string(m->GetSessaoImp());
      TRespondedorRoteiro wRespostas;
      for (TModalResult r : k.Respostas) wRespostas.AddResposta(r);
      TInconsistencias_KVT wLista(nullptr);
      {
        TInstalaRespondedor wInstala(wRespostas);
        if (wNaSessao) m->CommitRetanning();
        else Verifica(m, &wLista);
        m->GetInconsistenciaHugeFile(&wLista);
        m->GetInconsistenciaHugeFile(&wLista);
      }
      EXPECT_EQ(wRespostas.Dialogos().size(), k.Perguntas);
      EXPECT_EQ(wRespostas.RespostasPendentes(), 0);
      std::vector<int> wSeparadas;
      for (const auto& l : c.ConsultaSQL("SELECT BDORDEMMAQ FROM TMP_OKA_BASE_TCADMAQMRC_TEMP WHERE BDSESSAO = " + s +
                                         " AND BDINCONSISTENTE = 2 ORDER BY 1"))
        wSeparadas.push_back(l[0].AsInteger());
      EXPECT_EQ(wSeparadas, k.Separadas);
      ASSERT_TRUE(m->GravaTemporarioNaBase()) << m->GetErroGravacao();
      EXPECT_EQ(Valor("SELECT COUNT(*) FROM TMP_OKA_BASE_TCADMAQMRC_TEMP WHERE BDSESSAO = " + s), 0);
      EXPECT_EQ(wGuardadas(), k.Guardadas);
      EXPECT_EQ(Valor("SELECT COUNT(*) FROM OKA_BASE_TCADMAQMRC WHERE BDCODEMP = 1 AND BDNRMAQ = 30"), 1);
      EXPECT_EQ(Valor("SELECT COUNT(*) FROM OKA_BASE_TCADMAQMRC WHERE BDCODEMP = 1"), 3);
    }
  }
}

TEST_F(MaquinasMRC, CleanUpRemovesOnlyStagedRowsStandingForAStoredMachine) {
  auto* m = TOKA_BASE_TCADMAQMRCMGR::CreateMGR(FDono.get(), true, true, true);
  Encena(m, 1, 10, "SER'A", Variant(1));
  Encena(m, 8, 80, "H");
  Encena(m, 9, 90, "I", Variant(55));  // names no stored machine
  m->CommitRetanning();
  FBanco.Conexao().ExecSQL(m->GetDeleteHugeFileForTpIntegracao());
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM TMP_OKA_BASE_TCADMAQMRC_TEMP"), 2);
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM TMP_OKA_BASE_TCADMAQMRC_TEMP WHERE BDORDEMMAQ = 1"), 0);
}

TEST_F(MaquinasMRC, ServerCheckRecordsMissingNumberSeriesAndRepeatedMachines) {
  auto* m = TOKA_BASE_TCADMAQMRCMGR::CreateMGR(FDono.get(), true, true, true);
  Encena(m, 1, 0, "S1");
  Encena(m, 2, 5, "");
  Encena(m, 3, 6, "Z");
  Encena(m, 4, 6, "Z");
  TInconsistencias_KVT wLista(nullptr);
  m->ExecutaProcessoInconsistencia(&wLista);
  auto w = FBanco.Conexao().ConsultaSQL(m->GetSQLInconsistencias() + " ORDER BY M.BDORDEMMAQ");
  ASSERT_EQ(w.size(), 3u);
  EXPECT_EQ(w[0][3].AsString(), "Máquina MRC: ordem 1 número 0 número da máquina não informado!");
  EXPECT_EQ(w[1][3].AsString(), "Máquina MRC: ordem 2 número 5 série de fabricação da máquina não informada!");
  EXPECT_EQ(w[2][2].AsInteger(), 4);
  auto h = FBanco.Conexao().ConsultaSQL(m->GetSQLInconsistencias_HugeFile());
  ASSERT_EQ(h.size(), 3u);
  EXPECT_EQ(h[0][3].AsString(), "TMP_OKA_BASE_TCADMAQMRC_TEMP");
}

}  // namespace

namespace {

TEST_F(MaquinasMRC, PickingAnotherMachineOrderCopiesItsDataIntoTheStagedReading) {
  auto* wMaquinas = TOKA_BASE_TCADMAQMRCMGR::CreateMGR(FDono.get(), false, false, false);
  wMaquinas->GetConsulta();
  auto* wLeitura = TOKA_EMP_TREDZMGR::CreateMGR(FDono.get(), true, true, false);
  wLeitura->Append();
  wLeitura->SetCODEMP(1);
  wLeitura->SetCHAVE(1);
  wLeitura->SetORDEMMAQ(1);
  wLeitura->FieldByName("BDALTORDEMMAQ").SetAsInteger(1);
  wLeitura->Post();
  TOKA_BASE_TCADMAQMRCMGR::SetDescricoesMaquinaMRC(wLeitura, wMaquinas, nullptr, false);
  EXPECT_EQ(wLeitura->FieldByName("BDNRMAQ").AsInteger(), 10);
  EXPECT_EQ(wLeitura->FieldByName("BDSERIEMAQ").AsString(), "SER'A");
  EXPECT_EQ(wLeitura->FieldByName("BDVALGTINI").AsCurrency(), Currency::Parse("1500,5"));
  EXPECT_EQ(wLeitura->FieldByName("BDALTORDEMMAQ").AsInteger(), 0);
  // An order the registry does not hold: 0, empty and 0.
  wLeitura->Edit();
  wLeitura->SetORDEMMAQ(9);
  wLeitura->Post();
  TOKA_BASE_TCADMAQMRCMGR::SetDescricoesMaquinaMRC(wLeitura, wMaquinas, nullptr, false);
  EXPECT_EQ(wLeitura->FieldByName("BDNRMAQ").AsInteger(), 0);
  EXPECT_EQ(wLeitura->FieldByName("BDSERIEMAQ").AsString(), "");
}

TEST_F(MaquinasMRC, TheTotalsByNatureScreenReceivesTheCurrentConsultation) {
  std::string wRecebido;
  TPackagesUtil::RegistraTela("TfrConsultaTotRedZNatureza", [&](const TPedidoTela& p) {
    ASSERT_EQ(p.FObjetos.size(), 1u);
    auto* wLista = dynamic_cast<TStringList*>(p.FObjetos[0].FObjeto);
    ASSERT_NE(wLista, nullptr);
    wRecebido = wLista->Text();
  });
  auto* m = TOKA_EMP_TREDZMGR::CreateMGR(FDono.get(), false, false, false);
  m->GetConsulta(TTextoSQL(" where BDCODEMP = 1"));
  m->ChamaTelaTotaisPorNatureza(FDono.get());
  TPackagesUtil::RemoveTela("TfrConsultaTotRedZNatureza");
  EXPECT_NE(wRecebido.find("where BDCODEMP = 1"), std::string::npos);
  EXPECT_NE(wRecebido.find("/*marcador_troca*/"), std::string::npos);
}

}  // namespace
