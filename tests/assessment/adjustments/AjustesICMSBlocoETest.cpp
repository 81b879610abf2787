// ICMS, ICMS-ST and DIFAL adjustments (E111, E220, E311) with their process and document details:
// orders from the server, details numbered inside their adjustment and taken with it, the origin
// each consultation shows, the import checks of E111 and E220 and the import mode of the children.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "assessment/adjustments/uOKA_EMP_TAJUICMSE111DBMGR.h"
#include "assessment/adjustments/uOKA_EMP_TAJUICMSSTE220DBMGR.h"
#include "assessment/adjustments/uOKA_EMP_TAJUICMSSTE250DB.h"
#include "assessment/adjustments/uOKA_EMP_TAJUICMSSTE311DBMGR.h"
#include "core/uOKA_BASE_TTABAJUICMSDBMGR.h"
#include "core/uOKA_BASE_TTABAJUICMSSTDBMGR.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/ObjListaDAOConsulta.h"
#include "platform/rtl/SysUtils.h"
#include "support/BancoTeste.h"

using namespace escrita;

namespace AjustesICMSBlocoETest_ {

// Told when a watched component is destroyed.
class TObservadorE111Teste : public TComponent {
public:
  using TComponent::TComponent;
  std::vector<TComponent*> Removidos;

protected:
  void Notification(TComponent* prComponent, TOperation prOperation) override {
    TComponent::Notification(prComponent, prOperation);
    if (prOperation == opRemove) Removidos.push_back(prComponent);
  }
};

class AjustesICMS : public ::testing::Test {
protected:
  teste::TBancoTeste FBanco;
  std::unique_ptr<TComponent> FDono = std::make_unique<TComponent>(nullptr);

  void SetUp() override {
    auto& c = FBanco.Conexao();
    // Code 1 without validity limits, 2 valid from February 2023, 3 valid until January 2023.
    c.ExecSQL("INSERT INTO OKA_BASE_TTABAJUICMS (BDCODAJUICMS, BDCODUF, BDCODAJUPAD, BDDESCAJU) "
              "VALUES (1, 24, 'SC020001', 'Outros débitos')");
    c.ExecSQL("INSERT INTO OKA_BASE_TTABAJUICMS (BDCODAJUICMS, BDCODUF, BDCODAJUPAD, BDDESCAJU, BDDATAINI) "
              "VALUES (2, 24, 'SC020002', 'Desde fevereiro', '2023-02-01')");
    c.ExecSQL("INSERT INTO OKA_BASE_TTABAJUICMS (BDCODAJUICMS, BDCODUF, BDCODAJUPAD, BDDESCAJU, BDDATAFIM) "
              "VALUES (3, 24, 'SC020003', 'Até janeiro', '2023-01-31')");
    c.ExecSQL("INSERT INTO OKA_BASE_TTABAJUICMSST (BDCODAJUICMSST, BDCODUF, BDCODAJUST, BDDESCAJU) "
              "VALUES (10, 24, 'SC150001', 'Ajuste ST')");
  }

  // An adjustment saved as the screen saves it: the order from the server.
  int GravaE111(int prEmpresa, int prCodigo, int prReferencia, double prValor, const Variant& prTipo = Variant()) {
    std::unique_ptr<TOKA_EMP_TAJUICMSE111MGR> m(TOKA_EMP_TAJUICMSE111MGR::CreateMGR(nullptr, true));
    const int wOrdem = m->GetChave_Servidor(prEmpresa, 0, 1);
    m->Append();
    m->SetCODEMP(prEmpresa);
    m->SetORDEME111220(wOrdem);
    m->SetREFERENCIA(prReferencia);
    if (prCodigo > 0)
      m->SetCODAJUICMS(prCodigo);
    else
      m->FieldByName("BDCODAJUICMS").SetAsVariant(Variant());
    m->SetVLRAJU(prValor);
    m->SetBENEFICIO(false);
    m->FieldByName("BDCODTIPO").SetAsVariant(prTipo);
    m->Post();
    m->CommitRetanning();
    return wOrdem;
  }

  int Conta(const std::string& prSQL) { return static_cast<int>(FBanco.Conexao().ValorSQL(prSQL).AsInt64Def()); }

  static std::vector<std::string> Mensagens(const TInconsistencias_KVT& prLista) {
    std::vector<std::string> w;
    for (const auto& i : prLista.Itens()) w.push_back(i.FMensagem);
    return w;
  }
};

}  // namespace AjustesICMSBlocoETest_

using namespace AjustesICMSBlocoETest_;

TEST_F(AjustesICMS, OrdersComeFromTheServerInBlocksAboveTheStoredOnes) {
  FBanco.Conexao().ExecSQL(
      "INSERT INTO OKA_EMP_TAJUICMSE111 (BDCODEMP, BDORDEME111220, BDREFERENCIA) VALUES (1, 500, 202301)");
  std::unique_ptr<TOKA_EMP_TAJUICMSE111MGR> e111(TOKA_EMP_TAJUICMSE111MGR::CreateMGR(nullptr, true));
  const int wBloco = e111->GetChave_Servidor(1, 0, 3);
  EXPECT_GT(wBloco - 2, 500);
  EXPECT_GT(e111->GetChave_Servidor(1, 0, 1), wBloco);
  std::unique_ptr<TOKA_EMP_TAJUICMSSTE220MGR> e220(TOKA_EMP_TAJUICMSSTE220MGR::CreateMGR(nullptr, true));
  const int w220 = e220->GetOrdemAjusteICMSSTE220_Integracao(1, 2);
  EXPECT_GT(e220->GetOrdemAjusteICMSSTE220_Integracao(1, 1), w220);
  std::unique_ptr<TOKA_EMP_TAJUICMSSTE311MGR> e311(TOKA_EMP_TAJUICMSSTE311MGR::CreateMgr(nullptr, true));
  const int w311 = e311->GetOrdemLancamentoE311(1, 0);
  EXPECT_EQ(e311->GetOrdemLancamentoE311(1, w311), w311 + 1);
}

TEST_F(AjustesICMS, DetailsAreNumberedInsideTheirAdjustmentAndLeaveWithIt) {
  std::unique_ptr<TOKA_EMP_TAJUICMSE111MGR> m(TOKA_EMP_TAJUICMSE111MGR::CreateMGR(nullptr, true));
  auto* e112 = m->GetDAOAjusteICMSE112();
  auto* e113 = m->GetDAOAjusteICMSE113();
  ASSERT_TRUE(e112 && e113);
  std::vector<int> wOrdens;
  for (int k = 0; k < 2; ++k) {
    const int wOrdem = m->GetChave_Servidor(7, 0, 1);
    wOrdens.push_back(wOrdem);
    m->Append();
    m->SetCODEMP(7);
    m->SetORDEME111220(wOrdem);
    m->SetREFERENCIA(202303);
    m->SetCODAJUICMS(1);
    m->SetVLRAJU(100.25);
    m->Post();
    for (int p = 0; p < 2; ++p) {
      e112->Append();
      e112->SetNRPROC("PROC-" + std::to_string(p));
      e112->SetINDPROC(1);
      e112->Post();
    }
    e113->Append();
    e113->SetNUMDOC(123);
    e113->SetVLRAJUSTE(10);
    e113->Post();
    m->CommitRetanning();
  }
  for (int wOrdem : wOrdens) {
    const std::string wFiltro = " WHERE BDCODEMP = 7 AND BDORDEME111220 = " + std::to_string(wOrdem);
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM OKA_EMP_TAJUICMSE112" + wFiltro), 2);
    EXPECT_EQ(Conta("SELECT MAX(BDORDEME112230) FROM OKA_EMP_TAJUICMSE112" + wFiltro), 2);
    EXPECT_EQ(Conta("SELECT MAX(BDORDEME113240) FROM OKA_EMP_TAJUICMSE113" + wFiltro), 1);
  }
  // Deleting an adjustment takes its details, and only its own.
  FBanco.Conexao().ExecSQL("DELETE FROM OKA_EMP_TAJUICMSE111 WHERE BDCODEMP = 7 AND BDORDEME111220 = " +
                           std::to_string(wOrdens[0]));
  EXPECT_EQ(Conta("SELECT COUNT(*) FROM OKA_EMP_TAJUICMSE112"), 2);
  EXPECT_EQ(Conta("SELECT COUNT(*) FROM OKA_EMP_TAJUICMSE113"), 1);
  EXPECT_EQ(Conta("SELECT COUNT(*) FROM OKA_EMP_TAJUICMSE113 WHERE BDORDEME111220 = " + std::to_string(wOrdens[1])),
            1);
}

TEST_F(AjustesICMS, ConsultationShowsTheOriginOfEachAdjustment) {
  GravaE111(1, 1, 202301, 10);                // typed: no origin type
  GravaE111(1, 1, 202302, 20, Variant(103));  // read from a SPED file
  GravaE111(1, 2, 202302, 30, Variant(141));  // generated by an assessment
  GravaE111(1, 1, 202303, 40, Variant(999));  // an origin type the table lacks
  GravaE111(2, 1, 202301, 50);                // another company
  std::unique_ptr<TOKA_EMP_TAJUICMSE111MGR> m(TOKA_EMP_TAJUICMSE111MGR::CreateMGR(nullptr, false));
  m->GetConsulta(TTextoSQL(" where BDCODEMP = ") << 1);
  std::vector<std::string> wOrigens;
  for (m->First(); !m->Eof(); m->Next()) wOrigens.push_back(m->FieldByName("bdORIGEM").AsString());
  EXPECT_EQ(wOrigens, (std::vector<std::string>{"Manual", "Importado do arquivo SPED", "Gerado pela apuração", "Manual"}));
  m->First();
  EXPECT_EQ(m->FieldByName("bdDESCAJU").AsString(), "Outros débitos");
  m->GetConsulta();
  EXPECT_EQ(m->RecordCount(), 5);
}

TEST_F(AjustesICMS, PerStateConsultationsNameTheStateAndTheSTCode) {
  std::unique_ptr<TOKA_EMP_TAJUICMSSTE311MGR> e311(TOKA_EMP_TAJUICMSSTE311MGR::CreateMgr(nullptr, true));
  e311->Append();
  e311->SetCODEMP(1);
  e311->SetORDEME111220(e311->GetOrdemLancamentoE311(1, 0));
  e311->SetREFERENCIA(202305);
  e311->SetCODUF(26);
  e311->SetCODAJUICMS(10);
  e311->SetVLRAJU(12.5);
  e311->Post();
  std::unique_ptr<TOKA_EMP_TAJUICMSSTE311MGR> c311(TOKA_EMP_TAJUICMSSTE311MGR::CreateMgr(nullptr, false));
  c311->GetConsulta(TTextoSQL(" where BDCODUF = ") << 26);
  ASSERT_EQ(c311->RecordCount(), 1);
  EXPECT_EQ(c311->FieldByName("BDSIGLAUF").AsString(), "SP");
  EXPECT_EQ(c311->FieldByName("BDDESCAJU").AsString(), "Ajuste ST");
  EXPECT_EQ(c311->FindField("BDBENEFICIO"), nullptr);
  c311->GetConsulta(TTextoSQL(" where BDCODUF = ") << 24);
  EXPECT_EQ(c311->RecordCount(), 0);
  std::unique_ptr<TOKA_EMP_TAJUICMSSTE220MGR> c220(TOKA_EMP_TAJUICMSSTE220MGR::CreateMGR(nullptr, false));
  c220->GetConsulta();
  EXPECT_EQ(c220->RecordCount(), 0);
  EXPECT_NE(c220->FindField("BDBENEFICIO"), nullptr);
}

TEST_F(AjustesICMS, E111ImportCheck) {
  GravaE111(1, 1, 202301, 100);
  GravaE111(2, 3, 202303, 100);  // another company's adjustment is not "already stored"
  std::unique_ptr<TOKA_BASE_TTABAJUICMSMGR> wCodigos(TOKA_BASE_TTABAJUICMSMGR::CreateMGR(nullptr, false));
  const std::string wDuplicado = " - Registro já existe na base.";
  const std::string wValor = " - Valor não pode ser zerado.";
  auto wVigencia = [](int c) { return " - Código de ajuste: " + std::to_string(c) + " não cadastrado ou fora de vigência!"; };
  struct {
    int Codigo, Referencia;
    double Valor;
    std::vector<std::string> Sufixos;
  } wCasos[] = {
      {1, 202301, 0, {wDuplicado}},  // stored already: that alone, even with value 0
      {1, 202301, 5, {wDuplicado}},
      {1, 202302, 0, {wValor}},
      {1, 202302, -5, {wValor}},
      {1, 202302, 5, {}},
      {2, 202301, 5, {wVigencia(2)}},  // valid only from February 2023
      {2, 202302, 5, {}},
      {3, 202301, 5, {}},
      {3, 202302, 5, {wVigencia(3)}},  // valid only until January 2023
      {3, 202303, 5, {wVigencia(3)}},
      {0, 202302, 5, {wVigencia(0)}},
      {99, 202302, 0, {wValor, wVigencia(99)}},
  };
  for (const auto& k : wCasos) {
    SCOPED_TRACE(std::to_string(k.Codigo) + "/" + std::to_string(k.Referencia) + "/" + std::to_string(k.Valor));
    std::unique_ptr<TOKA_EMP_TAJUICMSE111MGR> m(TOKA_EMP_TAJUICMSE111MGR::CreateMGR(nullptr, true, true));
    m->SetDAOAJUICMSE111Existentes(1);
    m->SetOKA_BASE_TTABAJUICMS(wCodigos.get());
    m->Append();
    m->SetCODEMP(1);
    m->SetORDEME111220(-4);
    m->SetREFERENCIA(k.Referencia);
    m->SetCODAJUICMS(k.Codigo);
    m->SetVLRAJU(k.Valor);
    m->Post();
    TInconsistencias_KVT wLista(nullptr);
    m->GetInconsistenciaRegistroDAO(&wLista);
    std::vector<std::string> wEsperadas;
    for (const auto& s : k.Sufixos) wEsperadas.push_back("E111 - Ajuste/benefício/incentivo do ICMS, ordem: -4" + s);
    EXPECT_EQ(Mensagens(wLista), wEsperadas);
    // Existing rows and values are flagged without the row's key; a code out of validity carries it.
    for (const auto& i : wLista.Itens()) {
      const bool wCodigo = i.FMensagem.find("Código de ajuste") != std::string::npos;
      EXPECT_EQ(i.FFlag, !wCodigo) << i.FMensagem;
      EXPECT_EQ(i.FListaPK.Valor("BDORDEME111220").AsInt64Def(), wCodigo ? -4 : 0) << i.FMensagem;
    }
  }
}

TEST_F(AjustesICMS, E111CheckWithoutItsListsRaisesInsteadOfReadingNothing) {
  std::unique_ptr<TOKA_BASE_TTABAJUICMSMGR> wCodigos(TOKA_BASE_TTABAJUICMSMGR::CreateMGR(nullptr, false));
  for (int wCaso = 0; wCaso < 2; ++wCaso) {
    std::unique_ptr<TOKA_EMP_TAJUICMSE111MGR> m(TOKA_EMP_TAJUICMSE111MGR::CreateMGR(nullptr, true, true));
    if (wCaso == 0) {
      m->SetDAOAJUICMSE111Existentes(1);
    } else {
      m->SetOKA_BASE_TTABAJUICMS(wCodigos.get());
    }
    m->Append();
    m->SetCODEMP(1);
    m->SetORDEME111220(1);
    m->SetCODAJUICMS(1);
    m->SetREFERENCIA(202301);
    m->SetVLRAJU(1);
    m->Post();
    TInconsistencias_KVT wLista(nullptr);
    EXPECT_THROW(m->GetInconsistenciaRegistroDAO(&wLista), Exception) << wCaso;
    EXPECT_EQ(wLista.Count(), 0);
  }
  // A code table freed by its owner is forgotten, not read afterwards.
  std::unique_ptr<TOKA_EMP_TAJUICMSE111MGR> m(TOKA_EMP_TAJUICMSE111MGR::CreateMGR(nullptr, true, true));
  m->SetOKA_BASE_TTABAJUICMS(wCodigos.get());
  wCodigos.reset();
  EXPECT_EQ(m->GetOKA_BASE_TTABAJUICMS(), nullptr);
}

TEST_F(AjustesICMS, E220CheckComparesCodeZeroWithStoredNullAndStateAndReference) {
  auto& c = FBanco.Conexao();
  c.ExecSQL("INSERT INTO OKA_EMP_TAJUICMSSTE220 (BDCODEMP, BDORDEME111220, BDREFERENCIA, BDCODUF, BDCODAJUICMS) "
            "VALUES (1, 1, 202301, 24, NULL)");
  c.ExecSQL("INSERT INTO OKA_EMP_TAJUICMSSTE220 (BDCODEMP, BDORDEME111220, BDREFERENCIA, BDCODUF, BDCODAJUICMS) "
            "VALUES (1, 2, 202301, 24, 10)");
  TObjListaDAOConsulta wConsulta(nullptr);
  struct {
    int Codigo, UF, Referencia;
    bool Existe;
  } wCasos[] = {{0, 24, 202301, true},  {-1, 24, 202301, true}, {10, 24, 202301, true},
                {0, 26, 202301, false}, {0, 24, 202302, false}, {11, 24, 202301, false}};
  for (const auto& k : wCasos) {
    SCOPED_TRACE(std::to_string(k.Codigo) + "/" + std::to_string(k.UF) + "/" + std::to_string(k.Referencia));
    std::unique_ptr<TOKA_EMP_TAJUICMSSTE220MGR> m(TOKA_EMP_TAJUICMSSTE220MGR::CreateMGR(nullptr, true, true));
    m->SetObjListaDaoConsulta(&wConsulta);
    TInconsistencias_KVT wLista(nullptr);
    m->Append();
    m->SetCODEMP(1);
    m->SetORDEME111220(9);
    m->SetCODAJUICMS(k.Codigo);
    m->SetCODUF(k.UF);
    m->SetREFERENCIA(k.Referencia);
    m->Post();
    // No existing list: the check refuses instead of passing the row as new.
    EXPECT_THROW(m->GetInconsistenciaRegistroDAO(&wLista), Exception);
    EXPECT_EQ(wLista.Count(), 0);
    m->SetDAOAJUICMSSTE220Existentes(1);
    ASSERT_NE(m->GetDAOTTABAJUICMSST(), nullptr);
    EXPECT_EQ(m->GetDAOTTABAJUICMSST(), wConsulta.GetDAO<TOKA_BASE_TTABAJUICMSSTMGR>());
    m->GetInconsistenciaRegistroDAO(&wLista);
    ASSERT_EQ(wLista.Count(), k.Existe ? 1 : 0);
    if (k.Existe) {
      EXPECT_EQ(wLista.Itens()[0].FMensagem,
                "E220 - Ajuste/benefício/incentivo do ICMS ST - ordem 9: lançamento existente na base.");
      EXPECT_EQ(wLista.Itens()[0].FCategoria, ciRegistroDuplicado);
      EXPECT_FALSE(wLista.Itens()[0].FFlag);
    }
  }
}

TEST_F(AjustesICMS, ImportModeReachesTheChildrenWhichLeaveWithTheirAdjustment) {
  TObservadorE111Teste wObservador(nullptr);
  for (bool wIntegracao : {false, true}) {
    SCOPED_TRACE(wIntegracao);
    auto* e111 = TOKA_EMP_TAJUICMSE111MGR::CreateMGR(FDono.get(), true, wIntegracao);
    auto* e112 = e111->GetDAOAjusteICMSE112();
    auto* e113 = e111->GetDAOAjusteICMSE113();
    ASSERT_TRUE(e112 && e113);
    const TTypePost wEsperado = wIntegracao ? tpIntegracao : tpMemory;
    EXPECT_EQ(e112->GetTypePost(), wEsperado);
    EXPECT_EQ(e113->GetTypePost(), wEsperado);
    EXPECT_EQ(e111->GetTypePost(), wIntegracao ? tpIntegracao : tpTable);
    EXPECT_EQ(e112->Owner(), e111);
    EXPECT_EQ(e113->Owner(), e111);
    EXPECT_EQ(e111->GetDescricaoTreeViewImportacao(), "E111 - Ajuste/benefício/incentivo do ICMS");
    // The import structure of the documents carries the review's columns.
    EXPECT_EQ(e113->FindField("BDCODSAIDA") != nullptr, wIntegracao);
    e112->FreeNotification(&wObservador);
    e113->FreeNotification(&wObservador);
    wObservador.Removidos.clear();
    delete e111;
    EXPECT_EQ(wObservador.Removidos, (std::vector<TComponent*>{e113, e112}));
  }
  std::unique_ptr<TOKA_EMP_TAJUICMSSTE220MGR> e220(TOKA_EMP_TAJUICMSSTE220MGR::CreateMGR(nullptr, true, true));
  EXPECT_NE(e220->FindField("BDCODAJUST"), nullptr);
  EXPECT_EQ(e220->GetDAOAjusteICMSSTE230()->GetTypePost(), tpIntegracao);
  EXPECT_NE(e220->GetDAOAjusteICMSSTE240()->FindField("BDDESCDOCFIS"), nullptr);
  std::unique_ptr<TOKA_EMP_TAJUICMSSTE311MGR> e311(TOKA_EMP_TAJUICMSSTE311MGR::CreateMgr(nullptr, true));
  EXPECT_EQ(e311->GetDAOAjusteICMSSTE312()->GetTypePost(), tpMemory);
  std::unique_ptr<TOKA_EMP_TAJUICMSSTE311MGR> wEstrutura(TOKA_EMP_TAJUICMSSTE311MGR::CreateMgrFirst0(nullptr, true));
  EXPECT_EQ(wEstrutura->GetTypePost(), tpFirst0);
}

TEST_F(AjustesICMS, ImportedAdjustmentTakesItsServerOrderWithItsDetailsAndASecondImportIsFlagged) {
  std::unique_ptr<TOKA_BASE_TTABAJUICMSMGR> wCodigos(TOKA_BASE_TTABAJUICMSMGR::CreateMGR(nullptr, false));
  auto wImporta = [&](TInconsistencias_KVT& prLista) {
    std::unique_ptr<TOKA_EMP_TAJUICMSE111MGR> m(TOKA_EMP_TAJUICMSE111MGR::CreateMGR(nullptr, true, true));
    m->SetDAOAJUICMSE111Existentes(3);
    m->SetOKA_BASE_TTABAJUICMS(wCodigos.get());
    // The file's lines: the adjustment under a provisional order, its process and its document.
    m->Append();
    m->SetCODEMP(3);
    m->SetORDEME111220(-1);
    m->SetREFERENCIA(202304);
    m->SetCODAJUICMS(1);
    m->SetVLRAJU(75.5);
    m->SetCODTIPO(103);
    m->Post();
    auto* e112 = m->GetDAOAjusteICMSE112();
    e112->Append();
    e112->SetORDEME112230(1);
    e112->SetNRPROC("123/2023");
    e112->Post();
    auto* e113 = m->GetDAOAjusteICMSE113();
    e113->Append();
    e113->SetORDEME113240(1);
    e113->SetNUMDOC(77);
    e113->Post();
    m->GetInconsistenciaRegistroDAO(&prLista);
    // The review's confirm: the server's order for the adjustment, the details following it.
    const int wOrdem = m->GetChave_Servidor(3, 0, 1);
    m->Edit();
    m->SetORDEME111220(wOrdem);
    m->Post();
    EXPECT_TRUE(m->GravaTemporarioNaBase());
    return wOrdem;
  };
  TInconsistencias_KVT wPrimeira(nullptr);
  const int wOrdem = wImporta(wPrimeira);
  EXPECT_EQ(wPrimeira.Count(), 0);
  const std::string wFiltro = " WHERE BDCODEMP = 3 AND BDORDEME111220 = " + std::to_string(wOrdem);
  EXPECT_EQ(Conta("SELECT COUNT(*) FROM OKA_EMP_TAJUICMSE111" + wFiltro + " AND BDCODTIPO = 103"), 1);
  EXPECT_EQ(Conta("SELECT COUNT(*) FROM OKA_EMP_TAJUICMSE112" + wFiltro), 1);
  EXPECT_EQ(Conta("SELECT COUNT(*) FROM OKA_EMP_TAJUICMSE113" + wFiltro), 1);
  EXPECT_EQ(Conta("SELECT COUNT(*) FROM OKA_EMP_TAJUICMSE113 WHERE BDORDEME111220 < 0"), 0);
  // The same file again: the review flags the adjustment as stored.
  TInconsistencias_KVT wSegunda(nullptr);
  wImporta(wSegunda);
  ASSERT_EQ(wSegunda.Count(), 1);
  EXPECT_EQ(wSegunda.Itens()[0].FMensagem, "E111 - Ajuste/benefício/incentivo do ICMS, ordem: -1 - Registro já existe na base.");
}

// The E220 adjustments and the E250 obligations have classes of one name, each in its unit's
// namespace, both reachable from one unit.
static_assert(!std::is_same_v<uOKA_EMP_TAJUICMSSTE220DB::TOKA_EMP_TAJUICMSSTE220,
                              uOKA_EMP_TAJUICMSSTE250DB::TOKA_EMP_TAJUICMSSTE220>);
static_assert(uOKA_EMP_TAJUICMSSTE220DB::TOKA_EMP_TAJUICMSSTE220::StaticClassName() ==
              uOKA_EMP_TAJUICMSSTE250DB::TOKA_EMP_TAJUICMSSTE220::StaticClassName());
