// The keyed list of the writers and the run's collector of accounts and cost centres.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "export/efd_contribuicoes/uDaoAgregado.h"
#include "export/efd_contribuicoes/uGuardaCodigo.h"
#include "export/efd_contribuicoes/uListaObjetos.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/SQLMGR.h"
#include "platform/rtl/DateTime.h"
#include "support/BancoTeste.h"

namespace escrita::contribuicoes {
namespace GuardaCodigoTest_ {

// Counts its living instances, so a leak or a double free shows.
class TContado : public TObject {
public:
  explicit TContado(int& prVivos) : FVivos(prVivos) { ++FVivos; }
  ~TContado() override { --FVivos; }
  int& FVivos;
};

TEST(ContribuicoesListaObjetos, OrdemDeTextoSemCaixaEDuplicadoDevolvido) {
  int wVivos = 0;
  {
    TListaObjetos w;
    for (int k : {2, 10, 1}) EXPECT_EQ(w.AddObjectInt(k, std::make_unique<TContado>(wVivos)), nullptr);
    EXPECT_EQ(w.AddObject("b", std::make_unique<TContado>(wVivos)), nullptr);
    EXPECT_EQ(w.AddObject("A", std::make_unique<TContado>(wVivos)), nullptr);
    std::vector<std::string> wChaves;
    for (int i = 0; i < w.Count(); ++i) wChaves.push_back(w.Strings(i));
    EXPECT_EQ(wChaves, (std::vector<std::string>{"1", "10", "2", "A", "b"}));

    TObject* wPrimeiro = w.Objects(w.IndexOf("a"));
    auto wDevolvido = w.AddObject("a", std::make_unique<TContado>(wVivos));
    ASSERT_NE(wDevolvido, nullptr);                 // the caller gets the rejected object back
    EXPECT_EQ(w.Objects(w.IndexOf("A")), wPrimeiro);  // the first stays
    EXPECT_EQ(w.Count(), 5);
    EXPECT_EQ(w.IndexOfInt(10), 1);
    EXPECT_EQ(w.IndexOfInt(3), -1);
    EXPECT_EQ(wVivos, 6);
  }
  EXPECT_EQ(wVivos, 0);
}

std::unique_ptr<TCOD_CTA> Conta(const char* prConta, const char* prPlano, const char* prAno, const char* prRef,
                                const char* prPlanoRef) {
  auto c = std::make_unique<TCOD_CTA>();
  c->SetCOD_TPLA(prConta);
  c->SetCOD_PLAPADRAO(prPlano);
  c->SetANO(prAno);
  c->SetCOD_TPLAREF(prRef);
  c->SetCOD_PLAPADRAOREF(prPlanoRef);
  return c;
}

std::unique_ptr<TCOD_CCUS> Centro(int prCod, bool prDoSped) {
  auto c = std::make_unique<TCOD_CCUS>();
  c->COD_CCUS = prCod;
  c->CCUS_DoSPEDICMS = prDoSped;
  return c;
}

TEST(ContribuicoesGuardaCodigo, ContasECentrosUnicosSemCodigoNenhum) {
  TGuardaCodigo g(nullptr);
  EXPECT_EQ(g.AddCOD_CTA(Conta("101", "3", "", "", "")), nullptr);
  EXPECT_NE(g.AddCOD_CTA(Conta("101", "3", "2024", "", "")), nullptr);  // same account and chart
  EXPECT_NE(g.AddCOD_CTA(Conta("", "3", "2024", "", "")), nullptr);     // no account code
  EXPECT_EQ(g.ListaCOD_CTA().Count(), 1);

  EXPECT_NE(g.AddCOD_CCUS(Centro(0, false)), nullptr);  // code 0 never collected
  EXPECT_EQ(g.AddCOD_CCUS(Centro(2, true)), nullptr);
  EXPECT_EQ(g.GetWhereCOD_CCUS(), "");  // only fixed-asset areas: no registry filter
  EXPECT_EQ(g.AddCOD_CCUS(Centro(15, false)), nullptr);
  EXPECT_EQ(g.AddCOD_CCUS(Centro(7, false)), nullptr);
  EXPECT_NE(g.AddCOD_CCUS(Centro(7, false)), nullptr);
  EXPECT_EQ(g.GetWhereCOD_CCUS(), " where cc.BDCODTPCC in (15 ,7)");
}

TEST(ContribuicoesGuardaCodigo, TemporariaDasContasDeReferencia) {
  teste::TBancoTeste wBanco;
  TGuardaCodigo g(nullptr);
  g.AddCOD_CTA(Conta("101", "3", "", "9001", "10"));  // year from the period, with referential data
  g.AddCOD_CTA(Conta("102", "3", "2023", "", ""));    // own year, no referential data
  g.AddCOD_CTA(Conta("103", "3", "", "", ""));        // year from the period alone, still declared
  g.AddCOD_CTA(Conta("104", "", "2023", "9002", "10"));  // no standard chart: no row
  g.setDadosTMP_PLANOS_TPLA_ECF("2024");
  TComponent wDono(nullptr);
  TSQLMGR* q = TSQLMGR::CreateMgr(&wDono);
  q->CommandText("select BDANO, BDCODTPLA, coalesce(BDCODTPLAREF, '-') BDCODTPLAREF from TMP_PLANOS_TPLA_ECF order by BDCODTPLA");
  std::vector<std::string> w;
  for (q->First(); !q->Eof(); q->Next())
    w.push_back(q->FN("BDANO").AsString() + "/" + q->FN("BDCODTPLA").AsString() + "/" + q->FN("BDCODTPLAREF").AsString());
  EXPECT_EQ(w, (std::vector<std::string>{"2024/101/9001", "2023/102/-", "2024/103/-"}));

  // Account codes are stored as they are: a code with letters reaches the table, not the SQL text.
  g.AddCOD_CTA(Conta("1.01'x", "3", "2023", "", ""));
  g.setDadosTMP_PLANOS_TPLA_ECF("2024");
  q->CommandText("select count(*) N from TMP_PLANOS_TPLA_ECF where BDCODTPLA = '1.01''x'");
  EXPECT_EQ(q->FN("N").AsInteger(), 1);
}

TEST(ContribuicoesGuardaCodigo, SegundaEmpresaSoComSeusCentros) {
  TDaoAgregado wDao(nullptr, {1, 2}, EncodeDate(2024, 1, 1), EncodeDate(2024, 1, 31), nullptr);
  wDao.FListaCodigos->AddCOD_CCUS(Centro(11, false));
  wDao.FListaCodigos->AddCOD_CTA(Conta("101", "3", "2024", "", ""));
  wDao.Limpa0500();  // the first company's file is written
  wDao.FListaCodigos->AddCOD_CCUS(Centro(22, false));
  EXPECT_EQ(wDao.FListaCodigos->GetWhereCOD_CCUS(), " where cc.BDCODTPCC in (22)");
  EXPECT_EQ(wDao.FListaCodigos->ListaCOD_CTA().Count(), 0);
}

}  // namespace GuardaCodigoTest_
}  // namespace escrita::contribuicoes
