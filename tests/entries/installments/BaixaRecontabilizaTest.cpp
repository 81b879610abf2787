// Settlements in the re-accounting of a period: captions and the deletion of the links (and so the
// postings) of the settlements paid in the period, grouped postings whole.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "entries/installments/uMovParPgtoDBMGR.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/rtl/DateTime.h"
#include "support/BancoTeste.h"

using namespace escrita;

namespace baixa_recontabiliza_test {

// Company 1: incoming settlements of January (key 10) and February (key 11), an outgoing one of
// January (key 20), and a group 7 joining the incoming 10 and the outgoing 20; company 2 has a
// group numbered 7 too. Each settlement has its link row.
void Prepara_BRT(TConexaoBanco& c) {
  for (const char* s : {
           "INSERT INTO OKA_EMP_TMOVENTPARPGTO (BDCODEMP, BDCHAVE, BDORDEMPAR, BDCODPGTOPAR, BDVALORPGTOPAR, "
           "BDDATAPGTOPAR) VALUES (1, 10, 1, 1, 100, DATE '2024-01-10')",
           "INSERT INTO OKA_EMP_TMOVENTPARPGTO (BDCODEMP, BDCHAVE, BDORDEMPAR, BDCODPGTOPAR, BDVALORPGTOPAR, "
           "BDDATAPGTOPAR) VALUES (1, 11, 1, 1, 100, DATE '2024-02-10')",
           "INSERT INTO OKA_EMP_TMOVSAIPARPGTO (BDCODEMP, BDCHAVE, BDORDEMPAR, BDCODPGTOPAR, BDVALORPGTOPAR, "
           "BDDATAPGTOPAR) VALUES (1, 20, 1, 1, 100, DATE '2024-01-10')",
           "INSERT INTO TOL_OKA_EMP_TMOVENTPARPGTO (BDCODEMP, BDCHAVE, BDCHAVELAN, BDORDEMPAR, BDCODPGTOPAR) "
           "VALUES (1, 501, 10, 1, 1)",
           "INSERT INTO TOL_OKA_EMP_TMOVENTPARPGTO (BDCODEMP, BDCHAVE, BDCHAVELAN, BDORDEMPAR, BDCODPGTOPAR) "
           "VALUES (1, 502, 11, 1, 1)",
           "INSERT INTO TOL_OKA_EMP_TMOVSAIPARPGTO (BDCODEMP, BDCHAVE, BDCHAVELAN, BDORDEMPAR, BDCODPGTOPAR) "
           "VALUES (1, 503, 20, 1, 1)",
           "INSERT INTO TOL_OKA_EMP_TCONTABAGRUPBAIXAPARC (BDCODEMP, BDCHAVE, BDORDEMAGRUP, BDCHAVELAN, BDTIPOMOV, "
           "BDTOTALIZADOR) VALUES (1, 601, 7, 10, 0, 'False')",
           "INSERT INTO TOL_OKA_EMP_TCONTABAGRUPBAIXAPARC (BDCODEMP, BDCHAVE, BDORDEMAGRUP, BDCHAVELAN, BDTIPOMOV, "
           "BDTOTALIZADOR) VALUES (1, 602, 7, 20, 1, 'False')",
           "INSERT INTO TOL_OKA_EMP_TCONTABAGRUPBAIXAPARC (BDCODEMP, BDCHAVE, BDORDEMAGRUP, BDCHAVELAN, BDTIPOMOV, "
           "BDTOTALIZADOR) VALUES (1, 603, 7, NULL, NULL, 'True')",
           "INSERT INTO TOL_OKA_EMP_TCONTABAGRUPBAIXAPARC (BDCODEMP, BDCHAVE, BDORDEMAGRUP, BDCHAVELAN, BDTIPOMOV, "
           "BDTOTALIZADOR) VALUES (2, 604, 7, 10, 0, 'False')",
       })
    c.ExecSQL(s);
}

int Conta_BRT(TConexaoBanco& c, const std::string& prTabela) {
  return static_cast<int>(c.ValorSQL("SELECT COUNT(*) FROM " + prTabela).AsInt64Def());
}

}  // namespace baixa_recontabiliza_test

using namespace baixa_recontabiliza_test;

TEST(BaixaRecontabiliza, CaptionsOfTheKinds) {
  TComponent wDono(nullptr);
  struct {
    TMovParPgtoMGR* Mgr;
    const char* Legenda;
  } const cCasos[] = {
      {TMovParPgtoEntMGR::CreateMgr(&wDono, false), "Pagamento do parcelamento de entrada"},
      {TMovParPgtoSaiMGR::CreateMgr(&wDono, false), "Pagamento do parcelamento de saída"},
      {TMovParPgtoSerMGR::CreateMgr(&wDono, false), "Pagamento do parcelamento de serviço"},
      {TMovParPgtoDemDocMGR::CreateMgr(&wDono, false), "Pagamento do parcelamento de demais documentos"},
  };
  for (const auto& k : cCasos) {
    EXPECT_TRUE(k.Mgr->FoiCriadoProcessoRecontabiliza());
    EXPECT_EQ(k.Mgr->GetDescricaoClasseRecontabiliza(), k.Legenda);
  }
}

TEST(BaixaRecontabiliza, LinksOfThePeriodAndWholeGroupsAreDeleted) {
  teste::TBancoTeste wBanco;
  auto& c = wBanco.Conexao();
  Prepara_BRT(c);
  TComponent wDono(nullptr);
  auto* w = TMovParPgtoEntMGR::CreateMgr(&wDono, false);
  const auto wScript = w->GetScriptDeleteIntermediarios(EncodeDate(2024, 1, 1), EncodeDate(2024, 1, 31), 4, 1);
  ASSERT_EQ(wScript.size(), 2u);
  EXPECT_TRUE(w->GetContabAgrupada());
  EXPECT_EQ(w->GetListaOrdemAgrup(), std::vector<int>{7});
  for (const auto& s : wScript) c.ExecSQL(s);
  // January's incoming link goes, February's and the outgoing kind's stay; group 7 of company 1
  // goes whole, the group 7 of company 2 stays.
  EXPECT_EQ(c.ValorSQL("SELECT LIST(BDCHAVE) FROM TOL_OKA_EMP_TMOVENTPARPGTO").AsString(), "502");
  EXPECT_EQ(Conta_BRT(c, "TOL_OKA_EMP_TMOVSAIPARPGTO"), 1);
  EXPECT_EQ(c.ValorSQL("SELECT LIST(BDCHAVE) FROM TOL_OKA_EMP_TCONTABAGRUPBAIXAPARC").AsString(), "604");
}

TEST(BaixaRecontabiliza, NoFinalDateAndAKindWithoutSettlements) {
  teste::TBancoTeste wBanco;
  auto& c = wBanco.Conexao();
  Prepara_BRT(c);
  TComponent wDono(nullptr);
  // no final date: every settlement from the initial date on
  auto* e = TMovParPgtoEntMGR::CreateMgr(&wDono, false);
  for (const auto& s : e->GetScriptDeleteIntermediarios(EncodeDate(2024, 1, 1), TDateTime(), 4, 1)) c.ExecSQL(s);
  EXPECT_EQ(Conta_BRT(c, "TOL_OKA_EMP_TMOVENTPARPGTO"), 0);
  // services: nothing in the period, nothing deleted, no group
  auto* v = TMovParPgtoSerMGR::CreateMgr(&wDono, false);
  const auto wScript = v->GetScriptDeleteIntermediarios(EncodeDate(2024, 1, 1), TDateTime(), 4, 1);
  EXPECT_EQ(wScript.size(), 1u);
  EXPECT_FALSE(v->GetContabAgrupada());
  c.ExecSQL(wScript[0]);
  EXPECT_EQ(Conta_BRT(c, "TOL_OKA_EMP_TMOVSAIPARPGTO"), 1);
}
