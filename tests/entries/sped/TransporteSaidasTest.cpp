// Transport documents of exits: the road freight complement (D130), the cargo (D160) with its
// documents (D162), the transport types and the service items (D110): the row checks of an import,
// the review actions, the shared lookups and the move of staged rows at the exits commit.

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/uTERCEIROMGR.h"
#include "entries/sped/uOKA_EMP_TD110SAI.h"
#include "entries/sped/uOKA_EMP_TD130COMPLCON.h"
#include "entries/sped/uOKA_EMP_TD160CARGATRANS.h"
#include "entries/sped/uOKA_EMP_TMOVENTGRF.h"
#include "platform/enlace/servidor/MetodosClient.h"
#include "platform/enlace/servidor/SessaoUsuario.h"
#include "platform/kvt/Dialogos.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/PackagesUtil.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/ObjListaDAOConsulta.h"
#include "support/BancoTeste.h"

using namespace escrita;

namespace transportesaidas_test {

// Collects the screen requests for a set of screen names while the object lives. Registration
// happens in the constructor and is withdrawn in the destructor, so it also ends when a failed
// ASSERT leaves the test early. The handlers hold the address of the object, so it must stay where
// it was built and not be copied or moved.
class TelasTransporte_T27 {
public:
  explicit TelasTransporte_T27(std::vector<std::string> prNomes) : FNomes(std::move(prNomes)) {
    // All names feed the same list; a test that registers several tells the requests apart by
    // FNomeClasse.
    for (const auto& n : FNomes) TPackagesUtil::RegistraTela(n, [this](const TPedidoTela& p) { Pedidos.push_back(p); });
  }
  ~TelasTransporte_T27() {
    // Clears the handlers that point to this object before it is gone.
    for (const auto& n : FNomes) TPackagesUtil::RegistraTela(n, nullptr);
  }
  std::vector<TPedidoTela> Pedidos;

private:
  std::vector<std::string> FNomes;
};

// Keeps the order of the notices, so comparing the result with an expected list checks their
// number and sequence as well as their texts.
std::vector<std::string> Mensagens(const TInconsistencias_KVT& prLista) {
  std::vector<std::string> w;
  for (const auto& i : prLista.Itens()) w.push_back(i.FMensagem);
  return w;
}

// Supplies what the row checks depend on besides the row itself: a session user, participant 10 as
// a known participant, and a locked period for company 1. Managers are owned by FDono and are
// released before the database goes.
class TransporteSaidas : public ::testing::Test {
protected:
  teste::TBancoTeste FBanco;
  std::unique_ptr<TComponent> FDono = std::make_unique<TComponent>(nullptr);

  void SetUp() override {
    // The name is part of the expected texts: the notice about a locked period addresses the
    // session user.
    DefineUsuarioSessao(4, "Maria");
    Exec("INSERT INTO TTERCEIRO (BDCODTER, BDNOMETER) VALUES (10, 'Transportadora')");
    // Exits of company 1 issued in March 2024 are locked for the exits screen.
    Exec("INSERT INTO TBLOQUEIO_LANCAMENTO (BDCODIGO, BDCODEMP, BDSISTEMA, BDPROCESSO, BDDATAINI, BDDATAFIM) "
         "VALUES (1, 1, 3, 'frLancamentoSaida', '2024-03-01', '2024-03-31')");
  }
  void TearDown() override {
    FDono.reset();
    // The session user is set outside the fixture object, so it is reset here to keep it from
    // reaching later tests.
    DefineUsuarioSessao(0, "");
  }
  void Exec(const std::string& prSQL) { FBanco.Conexao().ExecSQL(prSQL); }
  int Inteiro(const std::string& prSQL) { return static_cast<int>(FBanco.Conexao().ValorSQL(prSQL).AsInt64Def()); }
};

// ---- D130 --------------------------------------------------------------------------------------

TEST_F(TransporteSaidas, D130RowChecksStopAtTheFirstFailure) {
  auto* w = TOKA_EMP_TD130COMPLCONMGR::CreateMgr(FDono.get(), false, false, true);
  auto* wTerceiros = TTERCEIROMGR::GetDAOTerceiro(FDono.get(), nullptr);
  // Participants whose code is not marked as coming from the import are looked up through this
  // manager.
  w->SetDaoTerceirosExistentes(wTerceiros);
  // The participants the import is adding: only 50 is consistent.
  auto* wEncenados = TTERCEIROMGR::CreateMgr(FDono.get(), false);
  // Stands for the list of participants being imported, with a single row holding code 50; no
  // participant has to be staged for it.
  wEncenados->CommandText("select cast(50 as integer) as BDCODTER from RDB$DATABASE");
  // The collection is keyed by the column of the participant. Only the consignee has an entry,
  // which the last case below relies on.
  const std::map<std::string, TDAOFactory*> wColecao = {{"BDCODTERCONSIGNATARIO", wEncenados}};
  w->SetListaDAOInconsistencias(&wColecao);

  // One row to check and the notices it must give. A null AltConsig or AltRedesp means the code is
  // looked up in the base; 1 means it comes from the import and is looked up in the collection.
  struct TCaso {
    const char* Nome;
    const char* Emissao;
    int Chave, Consignatario, Redespachante;
    Variant AltConsig, AltRedesp;
    std::vector<std::string> Esperado;
  };
  const std::string P = "D130 - chave '7'";
  const std::string wBloqueio =
      ": Maria, você não tem permissão para gerar ou excluir nesse período, verifique os bloqueios de lançamentos.";
  // The cases follow the order of the checks: locked period, key 0, consignee, redispatcher. Codes
  // 99 and 98 are both unknown, so a single notice proves that the check stopped at the first
  // failure. Codes of 0 or below count as not informed and pass.
  const std::vector<TCaso> wCasos = {
      {"período bloqueado", "15/03/2024", 7, 99, 98, Variant(), Variant(), {P + wBloqueio}},
      {"bloqueio vence a chave 0", "15/03/2024", 0, 0, 0, Variant(), Variant(), {"D130 - chave '0'" + wBloqueio}},
      {"chave 0", "15/04/2024", 0, 99, 98, Variant(), Variant(), {"Lançamento de saída não encontrado."}},
      {"sem data, tudo válido", "", 7, 10, 10, Variant(), Variant(), {}},
      {"códigos 0 e negativos", "15/04/2024", 7, 0, -3, Variant(), Variant(), {}},
      {"consignatário desconhecido encerra", "15/04/2024", 7, 99, 98, Variant(), Variant(),
       {P + ": participante não existente na base!"}},
      {"redespachante desconhecido", "15/04/2024", 7, 10, 98, Variant(), Variant(),
       {P + ": participante não existente na base!"}},
      {"consignatário da importação inconsistente", "15/04/2024", 7, 60, 98, Variant(1), Variant(),
       {P + ": participante não existente na base ou inconsistente!"}},
      {"consignatário da importação consistente", "15/04/2024", 7, 50, 10, Variant(1), Variant(), {}},
      // No entry for the redispatcher in the collection: it passes.
      {"redespachante da importação sem coleção", "15/04/2024", 7, 10, 77, Variant(), Variant(1), {}},
  };
  int wOrdem = 0;
  for (const auto& c : wCasos) {
    SCOPED_TRACE(c.Nome);
    w->Append();
    w->SetCODEMP(1);
    w->SetCHAVE(c.Chave);
    // A different order for each row keeps the keys apart and lets the notice be traced back to
    // the row it came from.
    w->SetORDEM(++wOrdem);
    w->SetCODTERCONSIGNATARIO(c.Consignatario);
    w->SetCODTERREDESPACHANTE(c.Redespachante);
    w->FN("bdALTCODTERCONSIGNATARIO").SetAsVariant(c.AltConsig);
    w->FN("bdALTCODTERREDESPACHANTE").SetAsVariant(c.AltRedesp);
    // The date is written as day/month/year text. Left empty, it gives the lock check nothing to
    // compare, and the row passes.
    w->FN("bdDATAEMISSAO").SetAsString(c.Emissao);
    w->Post();
    // A new list for each case, because the check adds its notices to the list it is given.
    TInconsistencias_KVT wLista(nullptr);
    // Works on the current row, which after Post is the one just written.
    w->GetInconsistenciaRegistroDAO(&wLista);
    EXPECT_EQ(Mensagens(wLista), c.Esperado);
    if (wLista.Count() > 0) {
      EXPECT_EQ(wLista.Items(0).FTipo, tiAtencao);
      // The notice carries the key of its row, so the review can lead back to it.
      EXPECT_EQ(wLista.Items(0).FListaPK.Valor("BDORDEM").AsInt64(), wOrdem);
    }
  }
}

TEST_F(TransporteSaidas, D130BindingsAndScreens) {
  auto* wMem = TOKA_EMP_TD130COMPLCONMGR::CreateMgr(FDono.get(), true, true);
  EXPECT_EQ(wMem->GetTypePost(), tpMemory);
  EXPECT_EQ(wMem->GetOrderField(), "BDORDEM");
  EXPECT_EQ(wMem->GetDataModuleName(), "dmYKEmpresaCadastro");
  EXPECT_EQ(wMem->GetDataSetName(), "tbOKA_EMP_TD130COMPCON");
  EXPECT_EQ(wMem->GetFieldsContainerName(), "FCD130");
  EXPECT_EQ(wMem->GetProcessoBloqueioLanc(), "frLancamentoSaida");
  EXPECT_EQ(wMem->GetTipoAgregacaoTreeView(), 2);
  // Without flags this manager works on the table, whereas the D110 manager created in the same
  // way works in memory.
  EXPECT_EQ(TOKA_EMP_TD130COMPLCONMGR::CreateMgr(FDono.get(), false)->GetTypePost(), tpTable);
  auto* wBulk = TOKA_EMP_TD130COMPLCONMGR::CreateMgr(FDono.get(), false, false, true, true);
  EXPECT_EQ(wBulk->GetTableName(), "TMP_OKA_EMP_TD130COMPCON_TEMP");
  EXPECT_EQ(wBulk->GetPacketRecords(), 2000);
  // The D130 rows are moved by the exits commit, so the manager has nothing to transfer and no
  // delete of its own.
  EXPECT_TRUE(wBulk->GravaTemporarioNaBase());
  EXPECT_EQ(wBulk->GetDeleteHugeFileForTpIntegracao(), "");
  // Each entry pairs a participant column with the marker that tells whether its code comes from
  // the import; the redispatcher comes first, then the consignee.
  ASSERT_EQ(wBulk->GetCamposTerceiroImportacao().size(), 2u);
  EXPECT_EQ(wBulk->GetCamposTerceiroImportacao()[0].first, "BDCODTERREDESPACHANTE");
  EXPECT_EQ(wBulk->GetCamposTerceiroImportacao()[1].second, "bdALTCODTERCONSIGNATARIO");

  // The entry screen opens only under an exit that is not browsing.
  TelasTransporte_T27 wTelas({"TfrDadosSpedD130Novo", "TfrImportacaoGrid_D130"});
  wMem->Show(nullptr);
  EXPECT_TRUE(wTelas.Pedidos.empty());
  // Another D130 manager plays the owning exit, since only the state of the parent is needed here.
  auto* wPai = TOKA_EMP_TD130COMPLCONMGR::CreateMgr(FDono.get(), false, true);
  wPai->AddAggregateDAO(wMem);
  wPai->Append();
  wMem->Show(nullptr);
  ASSERT_EQ(wTelas.Pedidos.size(), 1u);
  EXPECT_EQ(wTelas.Pedidos[0].FNomeClasse, "TfrDadosSpedD130Novo");
  EXPECT_EQ(wTelas.Pedidos[0].FObjetos.front().FComponente, wMem);
  wPai->Cancel();
  ASSERT_EQ(wPai->GetState(), sdBrowserDAO);
  // The parent is browsing again, so the number of requests stays at one.
  wMem->Show(nullptr);
  EXPECT_EQ(wTelas.Pedidos.size(), 1u);

  TRespondedorRoteiro wRoteiro;
  TInstalaRespondedor wInstala(wRoteiro);
  auto* wImp = TOKA_EMP_TD130COMPLCONMGR::CreateMgr(FDono.get(), false, false, true);
  // With no staged rows the call ends in the message and does not ask for the grid registered
  // above.
  wImp->ShowGridImportacao(nullptr, nullptr);
  ASSERT_EQ(wRoteiro.Dialogos().size(), 1u);
  EXPECT_EQ(wRoteiro.Dialogos()[0].FMensagem, "Não há dados a serem importados!");
}

// ---- D160 / D162 ---------------------------------------------------------------------------------

TEST_F(TransporteSaidas, D160RowChecks) {
  auto* w = TOKA_EMP_TD160CARGATRANSMGR::CreateMGR(FDono.get(), false, false, true);
  // Here the four participants are plain codes without markers; 10 is the only one that exists.
  struct TCaso {
    const char* Nome;
    const char* Emissao;
    int Chave, Ordem, Remetente, Destinatario, Coleta, Entrega;
    std::vector<std::string> Esperado;
  };
  const std::string P = "D160 - chave '7', ordem da carga '2'";
  const std::string I = P + ": participante não existente na base ou inconsistente!";
  // Locked period, key 0, cargo order 0 and a bad sender each end the check with one notice. Once
  // the sender is valid, the other three are checked independently: codes 98, 97 and 96 give three
  // notices, while a 0, as in the pickup of the valid case, is passed over. The locked case uses
  // the first day of the period, which counts as locked.
  const std::vector<TCaso> wCasos = {
      {"período bloqueado", "01/03/2024", 7, 2, 99, 99, 99, 99,
       {P + ": Maria, você não tem permissão para gerar ou excluir nesse período, verifique os bloqueios de "
            "lançamentos."}},
      {"chave 0", "", 0, 2, 99, 0, 0, 0, {"D160 - Lançamento de saída não encontrado."}},
      {"ordem 0 e remetente 0", "", 7, 0, 0, 0, 0, 0,
       {"D160 - Ordem do conhecimento de transporte não informado: chave 7"}},
      {"todos válidos", "01/04/2024", 7, 2, 10, 10, 0, 10, {}},
      {"remetente inconsistente encerra", "", 7, 2, 99, 98, 97, 96, {I}},
      {"três inconsistentes com remetente válido", "", 7, 2, 10, 98, 97, 96, {I, I, I}},
      {"só a entrega", "", 7, 2, 10, 10, 10, 96, {I}},
  };
  int wSeq = 0;
  for (const auto& c : wCasos) {
    SCOPED_TRACE(c.Nome);
    w->Append();
    w->SetCODEMP(1);
    w->SetCHAVE(c.Chave);
    w->SetORDEMCARTRANS(c.Ordem);
    w->SetCODTERREMETENTE(c.Remetente);
    w->SetCODTERDESTINATARIO(c.Destinatario);
    w->SetCODTERCOLETA(c.Coleta);
    w->SetCODTERENTREGA(c.Entrega);
    // Several cases share key 7 and cargo order 2, so the sequence number is what sets their rows
    // apart.
    w->FN("bdSEQ").SetAsInteger(++wSeq);
    w->FN("bdDATAEMISSAO").SetAsString(c.Emissao);
    w->Post();
    TInconsistencias_KVT wLista(nullptr);
    w->GetInconsistenciaRegistroDAO(&wLista);
    EXPECT_EQ(Mensagens(wLista), c.Esperado);
  }
}

TEST_F(TransporteSaidas, D162ChecksReviewActionAndSharedLookups) {
  auto* wCarga = TOKA_EMP_TD160CARGATRANSMGR::CreateMGR(FDono.get(), false, false, true);
  // The D160 manager creates its D162 manager itself and hands on the import mode; both ways of
  // reaching it give the same object.
  TOKA_EMP_TD162DOCFISMGR* wDocs = wCarga->GetDAOD162();
  ASSERT_NE(wDocs, nullptr);
  EXPECT_EQ(wCarga->GetDaoAgregado("TOKA_EMP_TD162DOCFISMGR"), wDocs);
  EXPECT_EQ(wDocs->GetTypePost(), tpIntegracao);
  EXPECT_NE(wDocs->FindField("bdSEQ"), nullptr);

  // Key 0 and cargo order 0: both notices.
  {
    TInconsistencias_KVT wLista(nullptr);
    // A manager without a cargo above it, so that key 0 and cargo order 0 stay as set here.
    auto* wSolto = TOKA_EMP_TD162DOCFISMGR::CreateMGR(FDono.get(), false, false, true);
    wSolto->Append();
    wSolto->SetCODEMP(1);
    wSolto->SetCHAVE(0);
    wSolto->SetORDEMCARTRANS(0);
    wSolto->SetORDEMDOCFIS(1);
    wSolto->Post();
    wSolto->GetInconsistenciaRegistroDAO(&wLista);
    // Unlike D160, where key 0 ends the check, D162 goes on and reports the missing order too.
    EXPECT_EQ(Mensagens(wLista), (std::vector<std::string>{"D162 - Lançamento de saída não encontrado.",
                                                           "D162 - Ordem do conhecimento de transporte não "
                                                           "informado: chave 0"}));
  }

  // The review action: an empty cargo shows the message and no grid; a cargo row its documents.
  TelasTransporte_T27 wTelas({"TfrImportacaoGrid_D162"});
  TRespondedorRoteiro wRoteiro;
  TInstalaRespondedor wInstala(wRoteiro);
  wDocs->ClickD162(nullptr, wCarga);
  ASSERT_EQ(wRoteiro.Dialogos().size(), 1u);
  EXPECT_EQ(wRoteiro.Dialogos()[0].FMensagem, "Não há dados a serem importados!");
  EXPECT_TRUE(wTelas.Pedidos.empty());
  // A cargo row must be current before the click, because its key selects the documents to show.
  wCarga->Append();
  wCarga->SetCODEMP(1);
  wCarga->SetCHAVE(7);
  wCarga->SetORDEMCARTRANS(1);
  wCarga->Post();
  // Company, key and cargo order are not set on the document, yet the click below finds it as one
  // of the current cargo.
  wDocs->Append();
  wDocs->SetORDEMDOCFIS(1);
  wDocs->SetNRDOC(123);
  wDocs->Post();
  wDocs->ClickD162(nullptr, wCarga);
  ASSERT_EQ(wTelas.Pedidos.size(), 1u);
  EXPECT_EQ(wTelas.Pedidos[0].FObjetos.front().FComponente, wDocs);

  // One transport-type manager and one D162 manager per consultation list.
  TObjListaDAOConsulta wLista(FDono.get());
  auto* wTipo1 = TOKA_BASE_TTABTIPOTRANMGR::GetDAOTTABTIPOTRAN(FDono.get(), &wLista);
  auto* wTipo2 = TOKA_BASE_TTABTIPOTRANMGR::GetDAOTTABTIPOTRAN(FDono.get(), &wLista);
  ASSERT_NE(wTipo1, nullptr);
  EXPECT_EQ(wTipo1, wTipo2);
  EXPECT_NE(wTipo1->GetDAOTTABTIPOTRANExistentes(), nullptr);
  auto* wD162a = TOKA_EMP_TD162DOCFISMGR::GetDAOD162(FDono.get(), 1, &wLista);
  // The second argument does not select the manager: 1 and 2 return the same object from one list.
  EXPECT_EQ(wD162a, TOKA_EMP_TD162DOCFISMGR::GetDAOD162(FDono.get(), 2, &wLista));
  EXPECT_EQ(wD162a->GetTypePost(), tpMemory);
  // Without a list there is nowhere to keep the shared manager, and the result is null rather than
  // a new one.
  EXPECT_EQ(TOKA_EMP_TD162DOCFISMGR::GetDAOD162(FDono.get(), 1, nullptr), nullptr);
  EXPECT_EQ(TOKA_BASE_TTABTIPOTRANMGR::GetDAOTTABTIPOTRAN(FDono.get(), nullptr), nullptr);
  // The list has to be set first: SetDaosExistentes takes the transport-type manager from it, here
  // the one already created as wTipo1.
  wCarga->SetObjListaDaoConsulta(&wLista);
  wCarga->SetDaosExistentes();
  EXPECT_EQ(wCarga->GetDAOTTABTIPOTRANExistentes(), wTipo1);
}

// ---- D110 -----------------------------------------------------------------------------------------

TEST_F(TransporteSaidas, D110ReportsOnlyAServiceMarkedSix) {
  auto* wBulk = TOKA_EMP_TD110SAIMGR::CreateMGR(FDono.get(), false, true, true);
  ASSERT_NE(wBulk->FindField("BDINCONSISTENTE"), nullptr);
  EXPECT_EQ(TOKA_EMP_TD110SAIMGR::CreateMGR(FDono.get(), false)->GetTypePost(), tpMemory);
  // Item code, import mark and whether a notice is due.
  struct TCaso {
    int Produto;
    Variant Marca;
    bool Reporta;
  };
  // A notice needs both a product and the mark "6". Code 0 with that mark stays silent, and so
  // does product 5 with no mark or with "1".
  const std::vector<TCaso> wCasos = {
      {0, Variant(std::string("6")), false}, {5, Variant(), false}, {5, Variant(std::string("1")), false},
      {5, Variant(std::string("6")), true},
  };
  int wOrdem = 0;
  for (const auto& c : wCasos) {
    // The increment sits inside the trace and numbers the row too: the same value goes into
    // ORDEMST and into the expected text, so removing the trace would leave each row at 0.
    SCOPED_TRACE(++wOrdem);
    wBulk->Append();
    wBulk->SetCODEMP(1);
    wBulk->SetCHAVE(7);
    wBulk->SetORDEMST(wOrdem);
    wBulk->SetCODPROD(c.Produto);
    wBulk->FN("BDINCONSISTENTE").SetAsVariant(c.Marca);
    wBulk->Post();
    TInconsistencias_KVT wLista(nullptr);
    wBulk->GetInconsistenciaRegistroDAO(&wLista);
    EXPECT_EQ(Mensagens(wLista),
              c.Reporta ? std::vector<std::string>{"D110 - chave 7, ordem " + std::to_string(wOrdem) +
                                                   ": produto não existente na base ou inconsistente."}
                        : std::vector<std::string>{});
  }
}

// ---- Exits commit -----------------------------------------------------------------------------------

TEST_F(TransporteSaidas, ExitsCommitMovesStagedRowsUnderTheFinalKey) {
  // Exit 5 of the session edits stored exit 9; exit 6 is inconsistent.
  Exec("insert into TMP_OKA_EMP_TMOVSAI_TEMP (BDSESSAO, BDCODEMP, BDCHAVE, BDEDITCHAVE) values (80, 1, 5, 9)");
  Exec("insert into TMP_OKA_EMP_TMOVSAI_TEMP (BDSESSAO, BDCODEMP, BDCHAVE, BDINCONSISTENTE) values (80, 1, 6, 1)");
  // One register of the commit. Colunas and Valores run in parallel and leave out session, company
  // and key, which are the same for all. Both table names are spelled out because one does not
  // follow from the other: CARGATRANS is staged as CARTRANS.
  struct Tabela {
    const char* Fisica;
    const char* Sessao;
    const char* Colunas;
    const char* Valores;
  };
  const Tabela wTabelas[] = {
      {"OKA_EMP_TD130COMPCON", "TMP_OKA_EMP_TD130COMPCON_TEMP", "BDORDEM, BDCODTERCONSIGNATARIO", "1, 10"},
      {"OKA_EMP_TD160CARGATRANS", "TMP_OKA_EMP_TD160CARTRANS_TEMP", "BDORDEMCARTRANS, BDCODTERREMETENTE", "1, 10"},
      {"OKA_EMP_TD162DOCFIS", "TMP_OKA_EMP_TD162DOCFIS_TEMP", "BDORDEMCARTRANS, BDORDEMDOCFIS, BDVLRDOC", "1, 1, 10.25"},
      {"OKA_EMP_TD110SAI", "TMP_OKA_EMP_TD110SAI_TEMP", "BDORDEMST, BDCODPROD, BDVLRSER", "1, 3, 99.99"},
      {"OKA_EMP_TMOVSAIGRF", "TMP_OKA_EMP_TMOVSAIGRF_TEMP", "BDCODTERTRANS, BDPLACA1", "10, 'ABC1D23'"},
  };
  // A row stored under exit 9 before the import is replaced.
  Exec("insert into OKA_EMP_TD130COMPCON (BDCODEMP, BDCHAVE, BDORDEM, BDCODTERCONSIGNATARIO) values (1, 9, 4, 77)");
  for (const auto& t : wTabelas)
    for (int c : {5, 6})
      Exec(std::string("insert into ") + t.Sessao + " (BDSESSAO, BDCODEMP, BDCHAVE, " + t.Colunas + ") values (80, 1, " +
           std::to_string(c) + ", " + t.Valores + ")");
  // Runs once for the session and moves all five registers along with their exits.
  Exec("execute procedure SP_COMMIT_IMP_SAIDA(80, 0, 0)");
  for (const auto& t : wTabelas) {
    SCOPED_TRACE(t.Fisica);
    // Exactly one row under the final key; for D130 this also shows that the older row was
    // removed.
    EXPECT_EQ(Inteiro(std::string("select count(*) from ") + t.Fisica + " where BDCODEMP = 1 and BDCHAVE = 9"), 1);
    // Rows must not be stored under the staged keys: 5 becomes 9, and the inconsistent 6 is not
    // moved.
    EXPECT_EQ(Inteiro(std::string("select count(*) from ") + t.Fisica + " where BDCHAVE in (5, 6)"), 0);
    // The rows of exit 6 are gone from staging too, even though they were not stored.
    EXPECT_EQ(Inteiro(std::string("select count(*) from ") + t.Sessao + " where BDSESSAO = 80"), 0);
  }
  EXPECT_EQ(Inteiro("select BDCODTERCONSIGNATARIO from OKA_EMP_TD130COMPCON where BDCHAVE = 9"), 10);
  // Scaled by 100 so that 99.99 can be compared as the whole number 9999 and a lost cent would
  // show.
  EXPECT_EQ(Inteiro("select cast(BDVLRSER * 100 as integer) from OKA_EMP_TD110SAI where BDCHAVE = 9"), 9999);
}

TEST_F(TransporteSaidas, ReviewListingsNameTheirRegisterAndOrder) {
  Exec("insert into TMP_OKA_EMP_TMOVSAI_TEMP (BDSESSAO, BDCODEMP, BDCHAVE) values (80, 1, 5)");
  // The text that ends up after the colon in each listing; the notices below refer to it by code
  // 900.
  Exec("insert into TINCONSISTENCIAS (BDID, BDORDEM, BDCODINCONSISTENCIA, BDDESCRICAO) values (900, 1, 900, 'Falta')");
  // The three notices share session, exit and code and differ in type: this one is listed by D160,
  // the next by D110 and the last by D130.
  Exec("insert into OKA_INCON_TMOVSAI (BDSESSAO, BDCODEMP, BDCHAVE, BDTIPOINCON, BDCODINCONSISTENCIA, BDORDEMCARTRANS, "
       "BDORDEMST) values (80, 1, 5, 14, 900, 3, null)");
  Exec("insert into OKA_INCON_TMOVSAI (BDSESSAO, BDCODEMP, BDCHAVE, BDTIPOINCON, BDCODINCONSISTENCIA, BDORDEMST) "
       "values (80, 1, 5, 12, 900, 2)");
  Exec("insert into OKA_INCON_TMOVSAI (BDSESSAO, BDCODEMP, BDCHAVE, BDTIPOINCON, BDCODINCONSISTENCIA) "
       "values (80, 1, 5, 13, 900)");
  // Returns one column of the review listing as texts. The position is a parameter because the
  // description is column 3 for D130 and column 4 for D160 and D110, counting from 0.
  auto wDescricao = [&](TDAOFactory* prMgr, size_t prColuna) {
    // The session must be set before the SQL is requested, so that the listing covers this import.
    prMgr->SetSessaoImp(80);
    auto wLinhas = FBanco.Conexao().ConsultaSQL(prMgr->GetSQLInconsistencias());
    std::vector<std::string> w;
    for (const auto& l : wLinhas) w.push_back(l[prColuna].AsStringDef());
    return w;
  };
  // The single line shows that notices of the other two types are left out. D130 names only the
  // exit, while D160 adds its cargo order 3 and D110 its item order 2.
  EXPECT_EQ(wDescricao(TOKA_EMP_TD130COMPLCONMGR::CreateMgr(FDono.get(), false, false, true, true), 3),
            std::vector<std::string>{"D130 - Chave 5: Falta"});
  EXPECT_EQ(wDescricao(TOKA_EMP_TD160CARGATRANSMGR::CreateMGR(FDono.get(), false, false, true, true), 4),
            std::vector<std::string>{"D160 - Chave 5, ordem da carga 3: Falta"});
  EXPECT_EQ(wDescricao(TOKA_EMP_TD110SAIMGR::CreateMGR(FDono.get(), false, true, true), 4),
            std::vector<std::string>{"D110 - Chave 5, ordem 2: Falta"});
}

// ---- GRF --------------------------------------------------------------------------------------------

TEST_F(TransporteSaidas, GrfManagersOfAnImport) {
  auto* wEnt = TOKA_EMP_TMOVENTGRFMGR::CreateMgr(FDono.get(), false, true);
  EXPECT_EQ(wEnt->GetDataSetName(), "TBOKA_EMP_TMOVENTGRF");
  EXPECT_EQ(wEnt->GetFieldsContainerName(), "FCGRFEnt");
  EXPECT_EQ(wEnt->GetTipoAgregacaoTreeView(), 2);
  EXPECT_NE(wEnt->FindField("bdALTCODTERTRANS"), nullptr);
  EXPECT_NE(wEnt->FindField("BDCIDTERTRANS"), nullptr);
  // Carrier, entry and exit participants; the import pairs checked next follow the same order, so
  // index 2 is the exit participant.
  EXPECT_EQ(wEnt->GetCamposVinculo(), "BDCODTERTRANS;BDCODTERENT;BDCODTERSAI");
  ASSERT_EQ(wEnt->GetCamposTerceiroImportacao().size(), 3u);
  EXPECT_EQ(wEnt->GetCamposTerceiroImportacao()[2].second, "bdALTCODTERSAI");
  auto* wSai = TOKA_EMP_TMOVSAIGRFMGR::CreateMgr(FDono.get(), false, true, true);
  EXPECT_EQ(wSai->GetTableName(), "TMP_OKA_EMP_TMOVSAIGRF_TEMP");
  EXPECT_EQ(wSai->GetPacketRecords(), 2000);
  EXPECT_EQ(wSai->GetFieldsContainerName(), "FCGRFSai");
  // As with D130, the exits commit moves these rows, so the transfer succeeds without work of its
  // own and the delete text is empty.
  EXPECT_TRUE(wSai->GravaTemporarioNaBase());
  EXPECT_EQ(wSai->GetDeleteHugeFileForTpIntegracao(), "");
  EXPECT_NE(TOKA_EMP_TMOVSAIGRFMGR::CreateMgr(FDono.get(), false, true)->FindField("BDNOMETERSAI"), nullptr);
  EXPECT_EQ(TOKA_EMP_TMOVSAIGRFMGR::CreateMgr(FDono.get(), false)->GetTypePost(), tpTable);
}

// ---- Participant linking of an import session ----------------------------------------------------

// Each register's staged rows: a participant the import is adding (marker 1) takes the code of the
// participant staged in the same session with the same CNPJ/CPF digits and name; unmarked codes,
// names that differ and participants of another session change nothing.
TEST_F(TransporteSaidas, ServerLinksMarkedParticipantsOfTheSessionPerRegister) {
  // The columns that describe one participant of a register: its code, the import marker, and the
  // CNPJ and name used to find it.
  struct TPapel_T27 {
    const char *Codigo, *Marca, *CNPJ, *Nome;
  };
  struct TRegistro_T27 {
    std::string Tabela, Chave;  // session table and the key column besides company and entry
    std::vector<TPapel_T27> Papeis;
    // Creates the import manager of the register for the given session and runs its linking.
    std::function<void(int)> Vincula;
  };
  const std::vector<TRegistro_T27> wRegistros = {
      {"TMP_OKA_EMP_TD130COMPCON_TEMP", "BDORDEM",
       {{"BDCODTERCONSIGNATARIO", "BDALTCODTERCONSIGNATARIO", "BDCNPJ", "BDNOMECONSIGNATARIO"},
        {"BDCODTERREDESPACHANTE", "BDALTCODTERREDESPACHANTE", "BDCNPJ2", "BDNOMEREDESPACHANTE"}},
       [&](int s) {
         auto* m = TOKA_EMP_TD130COMPLCONMGR::CreateMgr(FDono.get(), false, false, true, true);
         m->SetSessaoImp(s);
         m->VincularParticipanteRedespachante();
       }},
      {"TMP_OKA_EMP_TD160CARTRANS_TEMP", "BDORDEMCARTRANS",
       {{"BDCODTERREMETENTE", "BDALTCODTERREMETENTE", "BDCNPJ", "BDNOMEREMETENTE"},
        {"BDCODTERDESTINATARIO", "BDALTCODTERDESTINATARIO", "BDCNPJ2", "BDNOMEDESTINATARIO"},
        {"BDCODTERCOLETA", "BDALTCODTERCOLETA", "BDCNPJ3", "BDNOMETERCOLETA"},
        {"BDCODTERENTREGA", "BDALTCODTERENTREGA", "BDCNPJ4", "BDNOMETERENTREGA"}},
       [&](int s) {
         auto* m = TOKA_EMP_TD160CARGATRANSMGR::CreateMGR(FDono.get(), false, false, true, true);
         m->SetSessaoImp(s);
         m->VincularParticipantes();
       }},
      {"TMP_OKA_EMP_TMOVSAIGRF_TEMP", "",
       {{"BDCODTERSAI", "BDALTCODTERSAI", "BDCNPJ", "BDNOMETERSAI"},
        {"BDCODTERENT", "BDALTCODTERENT", "BDCNPJ2", "BDNOMETERENT"},
        {"BDCODTERTRANS", "BDALTCODTERTRANS", "BDCNPJ3", "BDNOMETERTRANS"}},
       [&](int s) {
         auto* m = TOKA_EMP_TMOVSAIGRFMGR::CreateMgr(FDono.get(), false, true, true);
         m->SetSessaoImp(s);
         m->VincularParticipantes();
       }},
  };
  // Participant i of session 70 is code 700 + i; the same data in session 71 has the lower code 600 + i.
  for (int i = 0; i < 4; ++i) {
    const std::string n = std::to_string(i);
    // The session 70 number is stored with punctuation, in session 71 without it, and the staged
    // rows use a third spelling. All three reduce to the same digits, for example 11111111000100
    // for participant 0, so only the comparison of digits can match them.
    Exec("INSERT INTO TMP_TTERCEIRO_TEMP (BDSESSAO, BDCODTER, BDNOMETER, BDCGCTER) VALUES (70, " +
         std::to_string(700 + i) + ", 'Parte " + n + "', '11.111.111/0001-0" + n + "')");
    Exec("INSERT INTO TMP_TTERCEIRO_TEMP (BDSESSAO, BDCODTER, BDNOMETER, BDCGCTER) VALUES (71, " +
         std::to_string(600 + i) + ", 'Parte " + n + "', '1111111100010" + n + "')");
  }
  for (const TRegistro_T27& r : wRegistros) {
    SCOPED_TRACE(r.Tabela);
    // Entry 1: marked and matching; 2: not marked; 3: marked, another name; 4: marked, no CNPJ.
    for (int c = 1; c <= 4; ++c) {
      // Columns and values grow side by side; each piece added to one needs its counterpart in the
      // other at the same position.
      std::string wCols = "BDSESSAO, BDCODEMP, BDCHAVE", wVals = "70, 1, " + std::to_string(c);
      if (!r.Chave.empty()) {
        wCols += ", " + r.Chave;
        wVals += ", 1";
      }
      // Role i is given the data of participant i, so each role expects a different code and a
      // mix-up between columns of two roles would show.
      for (size_t i = 0; i < r.Papeis.size(); ++i) {
        const std::string n = std::to_string(i);
        wCols += std::string(", ") + r.Papeis[i].Codigo + ", " + r.Papeis[i].Marca + ", " + r.Papeis[i].CNPJ + ", " +
                 r.Papeis[i].Nome;
        // Every role starts with code 5, which no staged participant has, so any change by the
        // linking is visible. Entry 2 differs from entry 1 only in its marker, entry 3 only in the
        // name and entry 4 only in the missing CNPJ.
        wVals += ", 5, " + std::string(c == 2 ? "0" : "1") + ", " +
                 (c == 4 ? std::string("''") : "'111111110001-0" + n + "'") + ", '" +
                 (c == 3 ? "OUTRO" : " PARTE " + n + " ") + "'";
      }
      Exec("INSERT INTO " + r.Tabela + " (" + wCols + ") VALUES (" + wVals + ")");
    }
    r.Vincula(70);
    for (size_t i = 0; i < r.Papeis.size(); ++i) {
      auto wCod = [&](int c) {
        return Inteiro(std::string("SELECT ") + r.Papeis[i].Codigo + " FROM " + r.Tabela +
                       " WHERE BDSESSAO = 70 AND BDCHAVE = " + std::to_string(c));
      };
      // The session is part of the match: the lower code 600 + i of session 71 has the same digits
      // and name and must not be taken.
      EXPECT_EQ(wCod(1), 700 + static_cast<int>(i)) << r.Papeis[i].Codigo;
      EXPECT_EQ(wCod(2), 5) << r.Papeis[i].Codigo;
      EXPECT_EQ(wCod(3), 5) << r.Papeis[i].Codigo;
      EXPECT_EQ(wCod(4), 5) << r.Papeis[i].Codigo;
    }
  }
  // The transport data of goods entries has no session table: that prefix changes nothing.
  Exec("UPDATE TMP_OKA_EMP_TMOVSAIGRF_TEMP SET BDCODTERSAI = 5 WHERE BDSESSAO = 70");
  TYKMetodosClient wCliente(&FBanco.Conexao());
  wCliente.VincularParticipantesGRF(70, "ENT");
  // A prefix that merely begins with SAI is not accepted as SAI: this text must have no effect
  // either, and the count below covers both calls.
  wCliente.VincularParticipantesGRF(70, "SAI' OR 1=1 --");
  EXPECT_EQ(Inteiro("SELECT COUNT(*) FROM TMP_OKA_EMP_TMOVSAIGRF_TEMP WHERE BDCODTERSAI <> 5"), 0);
}

}  // namespace transportesaidas_test
