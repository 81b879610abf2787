// Obligations to pay of the ICMS assessment (E116, E250, E316): orders from the server, the
// consultations with their codes' texts, and the import checks against the company's stored
// obligations and the revenue codes.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "assessment/adjustments/uOKA_EMP_TAJUICMSE116DBMGR.h"
#include "core/uOKA_BASE_TTABCODICMSRECDBMGR.h"
#include "entries/headers/CodigoReceita.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/ObjListaDAOConsulta.h"
#include "support/BancoTeste.h"

using namespace escrita;

namespace ObrigacoesRecolherTest_ {

struct TObrigacao {
  int Empresa = 1, Referencia = 202301, CodIcmsRec = 1, CodRec = 100, UF = 24, Classe = 1;
  double Vencimento = 44960;  // 2023-02-02
  std::string Processo = {};
  double Valor = 150.75;
};

class ObrigacoesRecolher : public ::testing::Test {
protected:
  teste::TBancoTeste FBanco;
  std::unique_ptr<TComponent> FDono = std::make_unique<TComponent>(nullptr);
  TObjListaDAOConsulta* FConsulta = new TObjListaDAOConsulta(FDono.get());

  void SetUp() override {
    auto& c = FBanco.Conexao();
    c.ExecSQL("INSERT INTO TCODREC (BDCODREC, BDDESCREC, BDCODRECOF, BDCODUF) VALUES (100, 'ICMS normal', '100013', 24)");
    c.ExecSQL("INSERT INTO TCODREC (BDCODREC, BDDESCREC, BDCODRECOF, BDCODUF) VALUES (200, 'ICMS ST', '100099', 24)");
    c.ExecSQL("INSERT INTO OKA_BASE_TTABCODICMSREC (BDCODICMSREC, BDICMSRECEXP, BDDESCICMSREC) "
              "VALUES (1, '000', 'ICMS a recolher')");
    c.ExecSQL("INSERT INTO TCLASSE_VENCIMENTO (BDCODREC, BDCLAVENC, BDTIPODATA) VALUES (100, 1, 'Dia fixo')");
  }

  // Fills the current (appended) row of a manager with the obligation.
  template <class TMgr>
  void Preenche(TMgr* m, int prOrdem, const TObrigacao& o) {
    m->SetCODEMP(o.Empresa);
    m->SetORDEME116250(prOrdem);
    m->SetREFERENCIA(o.Referencia);
    m->SetCODICMSREC(o.CodIcmsRec);
    if (o.CodRec > 0)
      m->SetCODREC(o.CodRec);
    else
      m->FieldByName("BDCODREC").SetAsVariant(Variant());
    m->SetCLAVENC(o.Classe);
    m->SetDATAVCTO(TDateTime(o.Vencimento));
    if (!o.Processo.empty()) m->SetNRPROC(o.Processo);
    m->SetVLRICMSREC(o.Valor);
    if (m->FindField("BDCODUF")) m->FieldByName("BDCODUF").SetAsInteger(o.UF);
  }

  // Saved as a screen saves it, with its order from the server.
  int GravaE116(const TObrigacao& o, const Variant& prTipo = Variant()) {
    std::unique_ptr<TOKA_EMP_TAJUICMSE116MGR> m(TOKA_EMP_TAJUICMSE116MGR::CreateMGR(nullptr, true));
    const int wOrdem = m->GetOrdemAjusteICMSE116_Integracao(o.Empresa, 0, 1);
    m->Append();
    Preenche(m.get(), wOrdem, o);
    m->FieldByName("BDCODTIPO").SetAsVariant(prTipo);
    m->Post();
    return wOrdem;
  }
  int GravaE250(const TObrigacao& o) {
    std::unique_ptr<TOKA_EMP_TAJUICMSSTE250MGR> m(TOKA_EMP_TAJUICMSSTE250MGR::CreateMGR(nullptr, true));
    const int wOrdem = m->GetOrdemAjusteICMSSTE250_Integracao(o.Empresa, 1);
    m->Append();
    Preenche(m.get(), wOrdem, o);
    m->Post();
    return wOrdem;
  }
  int GravaE316(const TObrigacao& o) {
    std::unique_ptr<TOKA_EMP_TAJUICMSSTE316MGR> m(TOKA_EMP_TAJUICMSSTE316MGR::CreateMgr(nullptr, true));
    const int wOrdem = m->GetOrdemLancamentoE316(o.Empresa, 0, 1);
    m->Append();
    Preenche(m.get(), wOrdem, o);
    m->Post();
    return wOrdem;
  }

  // Stages one obligation with order 8 in an import-mode manager and checks it.
  template <class TMgr>
  std::vector<const TItemInconsistencia*> Confere(TMgr* m, const TObrigacao& o, TInconsistencias_KVT& prLista) {
    m->Append();
    Preenche(m, 8, o);
    m->Post();
    m->GetInconsistenciaRegistroDAO(&prLista);
    std::vector<const TItemInconsistencia*> w;
    for (const auto& i : prLista.Itens()) w.push_back(&i);
    return w;
  }
};

}  // namespace ObrigacoesRecolherTest_

using namespace ObrigacoesRecolherTest_;

TEST_F(ObrigacoesRecolher, OrdersComeFromTheServerPerRegister) {
  GravaE116({});
  std::unique_ptr<TOKA_EMP_TAJUICMSE116MGR> e116(TOKA_EMP_TAJUICMSE116MGR::CreateMGR(nullptr, true));
  const int w = e116->GetOrdemAjusteICMSE116_Integracao(1, 0, 4);
  EXPECT_GT(e116->GetOrdemAjusteICMSE116_Integracao(1, 0, 1), w);
  std::unique_ptr<TOKA_EMP_TAJUICMSSTE316MGR> e316(TOKA_EMP_TAJUICMSSTE316MGR::CreateMgr(nullptr, true));
  const int w316 = e316->GetOrdemLancamentoE316(1, 0, 2);
  EXPECT_EQ(e316->GetOrdemLancamentoE316(1, 0, 1), w316 + 1);
  std::unique_ptr<TOKA_EMP_TAJUICMSSTE250MGR> e250(TOKA_EMP_TAJUICMSSTE250MGR::CreateMGR(nullptr, true));
  EXPECT_GT(e250->GetOrdemAjusteICMSSTE250_Integracao(1, 1), 0);
}

TEST_F(ObrigacoesRecolher, ConsultationsCarryTheTextsOfTheirCodes) {
  GravaE116({}, Variant(141));
  GravaE116({.Empresa = 2});
  GravaE250({.CodRec = 200});
  GravaE316({.UF = 26});
  std::unique_ptr<TOKA_EMP_TAJUICMSE116MGR> e116(TOKA_EMP_TAJUICMSE116MGR::CreateMGR(nullptr, false));
  e116->GetConsulta(TTextoSQL(" where BDCODEMP = ") << 1);
  ASSERT_EQ(e116->RecordCount(), 1);
  EXPECT_EQ(e116->FieldByName("bdICMSRECEXP").AsString(), "000");
  EXPECT_EQ(e116->FieldByName("bdDESCREC").AsString(), "ICMS normal");
  EXPECT_EQ(e116->FieldByName("BDCODTIPODESC").AsString(), "Gerado pela apuração");
  EXPECT_DOUBLE_EQ(e116->FieldByName("bdVLRICMSREC").AsFloat(), 150.75);
  std::unique_ptr<TOKA_EMP_TAJUICMSSTE250MGR> e250(TOKA_EMP_TAJUICMSSTE250MGR::CreateMGR(nullptr, false));
  e250->GetConsulta();
  ASSERT_EQ(e250->RecordCount(), 1);
  EXPECT_EQ(e250->FieldByName("bdSIGLAUF").AsString(), "SC");
  EXPECT_EQ(e250->FieldByName("bdDESCREC").AsString(), "ICMS ST");
  EXPECT_TRUE(e250->FieldByName("bdTIPOLANCAMENTO").IsNull());
  std::unique_ptr<TOKA_EMP_TAJUICMSSTE316MGR> e316(TOKA_EMP_TAJUICMSSTE316MGR::CreateMgr(nullptr, false));
  e316->GetConsulta(TTextoSQL(" where BDCODUF = ") << 26);
  ASSERT_EQ(e316->RecordCount(), 1);
  EXPECT_EQ(e316->FieldByName("bdSIGLAUF").AsString(), "SP");
  EXPECT_EQ(e316->FieldByName("bdTIPODATA").AsString(), "Dia fixo");
  EXPECT_EQ(e316->GetCODUF(), 26);
}

TEST_F(ObrigacoesRecolher, E116AndE250ReportAnObligationAlreadyStored) {
  const int wNulo = GravaE116({.CodRec = 0});  // revenue code not given: stored as null
  GravaE250({.CodRec = 100, .UF = 24});
  (void)wNulo;
  struct {
    const char* Caso;
    TObrigacao Obrigacao;
    bool E116, E250;
  } wCasos[] = {
      {"revenue 0 as null", {.CodRec = 0}, true, false},
      {"revenue -3 as null", {.CodRec = -3}, true, false},
      {"same codes and state", {.CodRec = 100}, false, true},
      {"another state", {.CodRec = 100, .UF = 26}, false, false},
      {"another reference", {.Referencia = 202302, .CodRec = 0}, false, false},
      {"another company", {.Empresa = 2, .CodRec = 0}, false, false},
  };
  for (const auto& k : wCasos) {
    SCOPED_TRACE(k.Caso);
    auto* e116 = TOKA_EMP_TAJUICMSE116MGR::CreateMGR(FDono.get(), true, true);
    e116->SetObjListaDaoConsulta(FConsulta);
    TInconsistencias_KVT w116(nullptr);
    // Without the existing obligations the check refuses instead of passing the row as new.
    EXPECT_THROW(Confere(e116, k.Obrigacao, w116), Exception);
    EXPECT_EQ(w116.Count(), 0);
    e116->SetDAOAjuICMSE116Existentes(k.Obrigacao.Empresa);
    EXPECT_NE(e116->GetDAOTTABCODICMSREC(), nullptr);
    EXPECT_EQ(e116->GetDAOCodigoReceita(), FConsulta->GetDAO<TCodigoReceitaMGR>());
    e116->GetInconsistenciaRegistroDAO(&w116);
    ASSERT_EQ(w116.Count(), k.E116 ? 1 : 0);
    if (k.E116) {
      EXPECT_EQ(w116.Itens()[0].FMensagem, "E116 - Obrigações ICMS a recolher - ordem 8: lançamento existente na base");
      EXPECT_EQ(w116.Itens()[0].FCategoria, ciRegistroDuplicado);
    }
    auto* e250 = TOKA_EMP_TAJUICMSSTE250MGR::CreateMGR(FDono.get(), true, true);
    e250->SetObjListaDaoConsulta(FConsulta);
    TInconsistencias_KVT w250(nullptr);
    EXPECT_THROW(Confere(e250, k.Obrigacao, w250), Exception);
    EXPECT_EQ(w250.Count(), 0);
    e250->SetDAOAJUICMSSTE250Existentes(k.Obrigacao.Empresa);
    e250->GetInconsistenciaRegistroDAO(&w250);
    std::vector<const TItemInconsistencia*> w;
    for (const auto& i : w250.Itens()) w.push_back(&i);
    ASSERT_EQ(w.size(), k.E250 ? 1u : 0u);
    if (k.E250) {
      EXPECT_EQ(w[0]->FMensagem, "E250 - Obrigações ICMS ST a recolher - ordem 8: lançamento existente na base.");
      EXPECT_EQ(w[0]->FListaPK.Valor("BDORDEME116250").AsInt64Def(), 8);
    }
  }
}

TEST_F(ObrigacoesRecolher, E316Check) {
  GravaE316({.Processo = "P1"});
  GravaE316({.CodRec = 0, .Classe = 2});
  const std::string wAbertura = "E316 - Obrigações ICMS Difal a recolher/FCP: Código de Receita de Ordem: 8";
  struct {
    const char* Caso;
    TObrigacao Obrigacao;
    std::vector<std::string> Mensagens;
  } wCasos[] = {
      {"same as stored", {.Processo = "P1"}, {wAbertura + " - Lançamento existente na base."}},
      {"another due date", {.Vencimento = 44961, .Processo = "P1"}, {}},
      {"another process", {.Processo = "P2"}, {}},
      {"unknown revenue and no state", {.CodRec = 999, .UF = 0},
       {wAbertura + " - Código de Receita: '999' Inválido ou não cadastrado.", wAbertura + " - UF Inválido ou não cadastrado."}},
      // A revenue code not given is no registered code, and as null it matches the stored null.
      {"revenue not given", {.CodRec = 0, .Classe = 2},
       {wAbertura + " - Código de Receita: '' Inválido ou não cadastrado.", wAbertura + " - Lançamento existente na base."}},
  };
  for (const auto& k : wCasos) {
    SCOPED_TRACE(k.Caso);
    auto* m = TOKA_EMP_TAJUICMSSTE316MGR::CreateMgr(FDono.get(), true, true);
    m->SetObjListaDaoConsulta(FConsulta);
    m->SetDAOAjuICMSSTE316Existentes(1);
    TInconsistencias_KVT wLista(nullptr);
    std::vector<std::string> wMensagens;
    for (const auto* i : Confere(m, k.Obrigacao, wLista)) {
      wMensagens.push_back(i->FMensagem);
      const bool wExistente = i->FMensagem.find("existente") != std::string::npos;
      EXPECT_EQ(i->FChaveDocumento, wExistente ? "" : "APUR=E300");
      EXPECT_EQ(i->FCategoria, wExistente ? ciRegistroDuplicado : ciNenhum);
      EXPECT_FALSE(i->FFlag);
    }
    EXPECT_EQ(wMensagens, k.Mensagens);
  }
  // Without the revenue codes the check refuses to run instead of reading nothing.
  auto* m = TOKA_EMP_TAJUICMSSTE316MGR::CreateMgr(FDono.get(), true, true);
  TInconsistencias_KVT wLista(nullptr);
  m->Append();
  Preenche(m, 8, {});
  m->Post();
  EXPECT_THROW(m->GetInconsistenciaRegistroDAO(&wLista), Exception);
  // With revenue codes handed directly but no existing obligations it refuses as well, listing
  // nothing; with both it checks.
  std::unique_ptr<TCodigoReceitaMGR> wReceitas(TCodigoReceitaMGR::CreateMgr(nullptr));
  m->SetDaoCodigoReceita(wReceitas.get());
  EXPECT_THROW(m->GetInconsistenciaRegistroDAO(&wLista), Exception);
  EXPECT_EQ(wLista.Count(), 0);
  m->SetDAOAjuICMSSTE316Existentes(1);
  m->SetDaoCodigoReceita(wReceitas.get());
  m->GetInconsistenciaRegistroDAO(&wLista);
  EXPECT_EQ(wLista.Count(), 0);
  wReceitas.reset();
  EXPECT_EQ(m->GetDAOCodigoReceita(), nullptr);
}

TEST_F(ObrigacoesRecolher, ImportStructureAndReviewNodes) {
  std::unique_ptr<TOKA_EMP_TAJUICMSE116MGR> e116(TOKA_EMP_TAJUICMSE116MGR::CreateMGR(nullptr, true, true));
  std::unique_ptr<TOKA_EMP_TAJUICMSSTE316MGR> e316(TOKA_EMP_TAJUICMSSTE316MGR::CreateMgr(nullptr, true, true));
  std::unique_ptr<TOKA_EMP_TAJUICMSSTE316MGR> e316Tela(TOKA_EMP_TAJUICMSSTE316MGR::CreateMgr(nullptr, true));
  for (TDAOFactory* d : {static_cast<TDAOFactory*>(e116.get()), static_cast<TDAOFactory*>(e316.get())}) {
    EXPECT_EQ(d->GetTypePost(), tpIntegracao);
    EXPECT_EQ(d->RecordCount(), 0);
    for (const char* c : {"bdDESCREC", "bdICMSRECEXP", "bdDESCICMSREC"}) EXPECT_NE(d->FindField(c), nullptr) << c;
  }
  EXPECT_EQ(e116->GetDescricaoTreeViewImportacao(), "E116 - Obrigações ICMS a recolher");
  EXPECT_EQ(e316->GetDescricaoTreeViewImportacao(), "E316 - Obrigações ICMS Difal a recolher/FCP");
  EXPECT_EQ(e316Tela->GetDescricaoTreeViewImportacao(), "");
  // A staged row with the review's columns is written into the table when its rows are saved.
  e116->Append();
  Preenche(e116.get(), 31, {});
  e116->FieldByName("bdDESCREC").SetAsString("texto do arquivo");
  e116->Post();
  e116->CommitRetanning();
  EXPECT_EQ(FBanco.Conexao().ValorSQL("SELECT COUNT(*) FROM OKA_EMP_TAJUICMSE116 WHERE BDORDEME116250 = 31").AsInt64Def(),
            1);
  std::unique_ptr<TOKA_EMP_TAJUICMSSTE316MGR> wEstrutura(TOKA_EMP_TAJUICMSSTE316MGR::CreateMgrFirst0(nullptr, true));
  EXPECT_EQ(wEstrutura->GetTypePost(), tpFirst0);
}
