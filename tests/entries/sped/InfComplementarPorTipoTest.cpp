// Per-kind managers of the C110 family and the Simples Nacional rows of incoming items: bindings in
// each mode, the C110 manager's children, the exits' coupon session table, the checks of the
// collection and delivery places and the review queries.

#include <gtest/gtest.h>

#include <functional>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "entries/items/uLancamentoItemEntradaDB.h"
#include "entries/items/uOKA_EMP_TMOVPADRAOSN.h"
#include "entries/sped/OKA_EMP_TMOVCUPREF_PADRAO.h"
#include "entries/sped/OKA_EMP_TMOVSAIINFCOM.h"
#include "platform/kvt/Dialogos.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/PackagesUtil.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/NomesBanco.h"
#include "support/BancoTeste.h"

using namespace escrita;

namespace {

class InfComPorTipo : public ::testing::Test {
protected:
  teste::TBancoTeste FBanco;
  std::unique_ptr<TComponent> FDono = std::make_unique<TComponent>(nullptr);

  static std::vector<std::string> MensagensInfComPorTipo(const TInconsistencias_KVT& prLista) {
    std::vector<std::string> w;
    for (const auto& i : prLista.Itens()) w.push_back(i.FMensagem);
    return w;
  }
};

TEST_F(InfComPorTipo, ImportModeNumbersNoOrderAndMemoryModeDoes) {
  struct TCaso {
    const char* Nome;
    std::function<TDAOFactory*(bool)> Cria;
    const char* Ordem;
  } wCasos[] = {
      {"SN", [&](bool i) { return TOKA_EMP_TMOVENTSNMGR::CreateMgr(FDono.get(), true, i); }, "BDCHAVESN"},
      {"C113 entrada", [&](bool i) { return TOKA_EMP_TMOVENTDOCFREFMGR::CreateMGR(FDono.get(), true, i); },
       "bdORDEMDOCFREF"},
      {"C111 saída", [&](bool i) { return TOKA_EMP_TMOVSAIPROREFMGR::CreateMGR(FDono.get(), true, i); },
       "bdORDEMPROREF"},
      {"C115", [&](bool i) { return TOKA_EMP_TMOVSAILOCCOLMGR::CreateMGR(FDono.get(), true, i); }, "BDORDEMLOCCOL"},
  };
  for (const auto& c : wCasos) {
    SCOPED_TRACE(c.Nome);
    TDAOFactory* wImp = c.Cria(true);
    EXPECT_EQ(wImp->GetTypePost(), tpIntegracao);
    EXPECT_EQ(wImp->GetOrderField(), "");
    TDAOFactory* wMem = c.Cria(false);
    EXPECT_EQ(wMem->GetTypePost(), tpMemory);
    EXPECT_EQ(wMem->GetOrderField(), c.Ordem);
  }
  auto* sn = TOKA_EMP_TMOVENTSNMGR::CreateMgr(FDono.get(), false, false);
  EXPECT_EQ(sn->GetDataSetName(), "TBOKA_EMP_TMOVENTSN");
  EXPECT_EQ(sn->GetDataModuleName(), "dmYKEmpresaConsulta");
  EXPECT_TRUE(sn->GetCarregaTodosRegistrosCadastro());
  EXPECT_EQ(sn->GetIndiceEspecialImportacao(), "BDCODEMP;BDCHAVE;BDORDEM;BDCHAVESN");
  EXPECT_EQ(sn->GetClassForm(), "TfrLancamentoBaseSimplesNacionalEntrada");
  // The import structure of the incoming C113 rows carries the work columns.
  auto* c113 = TOKA_EMP_TMOVENTDOCFREFMGR::CreateMGR(FDono.get(), true, true);
  EXPECT_NE(c113->FindField("BDDESCDOCFIS"), nullptr);
  EXPECT_TRUE(c113->IsEmpty());
  // The incoming item manager makes the Simples Nacional rows with its flags.
  auto* wItens = TLancamentoItemEntradaMGR::CreateMgr(FDono.get(), true, true);
  auto* wSN = wItens->GetDaoAgregado("TOKA_EMP_TMOVENTSNMGR");
  ASSERT_NE(wSN, nullptr);
  EXPECT_EQ(wSN->GetTypePost(), tpIntegracao);
}

TEST_F(InfComPorTipo, DataModulesOfOutgoingRegistersForConsultingInImportMode) {
  EXPECT_EQ(TOKA_EMP_TMOVSAIPROREFMGR::CreateMGR(FDono.get(), false, true)->GetDataModuleName(), "dmYKEmpresaCadastro");
  EXPECT_EQ(TOKA_EMP_TMOVSAIDOCAREFMGR::CreateMGR(FDono.get(), false, true)->GetDataModuleName(), "dmYKEmpresaConsulta");
  EXPECT_EQ(TOKA_EMP_TMOVSAIDOCFREFMGR::CreateMGR(FDono.get(), false, true)->GetDataModuleName(), "dmYKEmpresaConsulta");
  EXPECT_EQ(TOKA_EMP_TMOVSAILOCCOLMGR::CreateMGR(FDono.get(), false, true)->GetDataModuleName(), "dmYKEmpresaConsulta");
  EXPECT_EQ(TOKA_EMP_TMOVSAICUPOMREFMGR::CreateMgr(FDono.get(), false, true)->GetDataModuleName(),
            "dmYKEmpresaConsulta");
  EXPECT_EQ(TOKA_EMP_TMOVSAIPROREFMGR::CreateMGR(FDono.get(), false, false)->GetDataModuleName(), "dmYKEmpresaConsulta");
}

TEST_F(InfComPorTipo, OutgoingCouponsOfALargeFileGoToTheirShortSessionTable) {
  auto* w = TOKA_EMP_TMOVSAICUPOMREFMGR::CreateMgr(FDono.get(), true, true, true);
  EXPECT_EQ(NomeFisico(w->GetTableName()), "TMP_OKA_EMP_TMOVSAICUPOM_TEMP");
  EXPECT_EQ(w->GetPacketRecords(), 2000);
  w->SetSessaoImp(77);
  w->Append();
  w->SetCODEMP(1);
  w->SetCHAVE(2);
  w->SetORDEMIC(1);
  w->SetORDEMCUPOM(1);
  w->SetSESSAO(77);
  w->Post();
  w->CommitRetanning();
  EXPECT_EQ(FBanco.Conexao().ValorSQL("SELECT COUNT(*) FROM TMP_OKA_EMP_TMOVSAICUPOM_TEMP WHERE BDSESSAO = 77").AsInt64(),
            1);
  EXPECT_EQ(w->GetChaveServidor(1, 2, 5), 0);
  auto* f0 = TOKA_EMP_TMOVENTCUPOMREFMGR::CreateMgrFirst0(FDono.get(), true);
  EXPECT_EQ(f0->GetTypePost(), tpFirst0);
}

TEST_F(InfComPorTipo, OutgoingC110ManagerHoldsItsChildrenInOrder) {
  auto* w = TOKA_EMP_TMOVSAIINFCOMMGR::CreateMGR(FDono.get(), true, false, true, false);
  EXPECT_EQ(w->GetTypePost(), tpIntegracao);
  EXPECT_NE(w->FindField("bdDESCINFCOMBLOB"), nullptr);
  std::vector<std::string> wClasses;
  for (TDAOFactory* f : w->GetAggregates()) wClasses.emplace_back(f->ClassName());
  EXPECT_EQ(wClasses, (std::vector<std::string>{"TOKA_EMP_TMOVSAIPROREFMGR", "TOKA_EMP_TMOVSAIDOCAREFMGR",
                                                "TOKA_EMP_TMOVSAIDOCFREFMGR", "TOKA_EMP_TMOVSAILOCCOLMGR",
                                                "TOKA_EMP_TMOVSAICUPREFMGR", "TOKA_EMP_TMOVSAICUPOMREFMGR"}));
  EXPECT_NE(w->GetDAOLocalColeta(), nullptr);
  EXPECT_EQ(w->GetFieldsContainerName(), "FCC110");
  auto* m = TOKA_EMP_TMOVSAIINFCOMMGR::CreateMGR(FDono.get(), true, true, true, false);
  EXPECT_EQ(m->GetTypePost(), tpMemory);
  EXPECT_EQ(m->GetOrderField(), "bdORDEMIC");
  auto* e = TOKA_EMP_TMOVENTINFCOMMGR::CreateMGR(FDono.get(), true, false, true);
  EXPECT_NE(e->FindField("BDDESCINFCOMCAD"), nullptr);
  EXPECT_EQ(e->GetAggregates().size(), 5u);
  EXPECT_NE(e->GetDAODocumentoFiscal(), nullptr);

  // The review queries run against the server's findings.
  for (const std::string& q : {w->GetSQLInconsistencias(), w->GetDAOLocalColeta()->GetSQLInconsistencias(),
                               static_cast<TDAOFactory*>(w->GetDAODocumentoFiscal())->GetSQLInconsistencias()})
    EXPECT_NO_THROW(FBanco.Conexao().ConsultaSQL(q)) << q;
}

TEST_F(InfComPorTipo, CollectionAndDeliveryParticipantChecks) {
  FBanco.Conexao().ExecSQL("INSERT INTO TTERCEIRO (BDCODTER, BDNOMETER) VALUES (5, 'Transportadora')");
  auto* w = TOKA_EMP_TMOVSAILOCCOLMGR::CreateMGR(FDono.get(), true, true);
  // The staged participants of the import: only participant 8 is there.
  auto* wEncenados = TDAOFactory::Create(FDono.get(), "dmYKCadastro", "tbTerceiroEncenado", "TTERCEIRO", 0,
                                         tpIntegracao, "");
  wEncenados->CommandText("select first 0 BDCODTER from TTERCEIRO");
  wEncenados->Append();
  wEncenados->FieldByName("BDCODTER").SetAsInteger(8);
  wEncenados->Post();
  std::map<std::string, TDAOFactory*> wLista{{"BDCODTERCOLETA", wEncenados}, {"BDCODTERENTREGA", wEncenados}};
  w->SetListaDAOInconsistencias(&wLista);
  const std::string P = "C115 - chave '3', inf. complementar '2', ordem '1'";
  struct TCaso {
    int Coleta, Entrega;
    Variant AltColeta;
    std::vector<std::string> Esperado;
  } wCasos[] = {
      {0, 0, Variant(), {P + ": participante não informado!", P + ": participante não informado!"}},
      {9, 5, 1, {P + ": participante não existente na base ou inconsistente!"}},
      {8, 5, 1, {}},
      {77, 5, Variant(), {P + ": participante não existente na base!"}},
  };
  for (const auto& c : wCasos) {
    w->EmptyDataSetDao();
    w->Append();
    w->SetCODEMP(1);
    w->SetCHAVE(3);
    w->SetORDEMIC(2);
    w->SetORDEMLOCCOL(1);
    w->SetCODTERCOLETA(c.Coleta);
    w->SetCODTERENTREGA(c.Entrega);
    w->FieldByName("bdALTCODTERCOLETA").SetAsVariant(c.AltColeta);
    w->Post();
    TInconsistencias_KVT wIncons(nullptr);
    w->GetInconsistenciaRegistroDAO(&wIncons);
    EXPECT_EQ(MensagensInfComPorTipo(wIncons), c.Esperado) << c.Coleta;
  }
  EXPECT_EQ(w->GetCamposVinculo(), "BDCODTERCOLETA;BDCODTERENTREGA");
  EXPECT_TRUE(w->GravaTemporarioNaBase());
  EXPECT_EQ(w->GetDeleteHugeFileForTpIntegracao(), "");

  // No rows: the review grid says so and opens nothing.
  TRespondedorRoteiro wRoteiro;
  TInstalaRespondedor wInstala(wRoteiro);
  w->EmptyDataSetDao();
  w->ShowGridImportacao(nullptr);
  ASSERT_EQ(wRoteiro.Dialogos().size(), 1u);
  EXPECT_EQ(wRoteiro.Dialogos()[0].FMensagem, "Não há dados a serem importados!");
}

}  // namespace
