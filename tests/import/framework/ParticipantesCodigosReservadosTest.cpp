// The codes a participant writer reserves for a run's new participants: given out in the order they
// are registered, the codes one sequence step each gives when nobody else takes codes meanwhile;
// beside another run that reserves its own and a code taken by another hand between the reservation
// and its use, every participant has its own code.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "core/uTERCEIROMGR.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/ImportacaoCadTerceiros.h"
#include "platform/kvt/dao/TERCEIRO_REFMGR.h"
#include "platform/kvt/dao/UtilImportacao_Padrao_Treeview.h"
#include "support/BancoTeste.h"

using namespace escrita;

namespace ParticipantesCodigosReservadosTest_ {

struct TExecucao {
  TTERCEIROMGR* T = nullptr;
  TImportacaoCadTerceiros* W = nullptr;
};

// One run's staged registry and writer, as the imports make them.
TExecucao NovaExecucao(TComponent* prDono, int prRefEmp) {
  TExecucao e;
  e.T = CriaMgrTabela<TTERCEIROMGR>(prDono, LigacaoTabela("TTERCEIRO", true, true, false, "", "tbTerceiro"));
  e.T->CommandText("select * from TTERCEIRO");
  auto* r = TTERCEIRO_REFMGR::CreateMgr(e.T, true, true);
  e.T->AddAggregateDAO(r);
  r->SetMasterFields("BDCODTER");
  e.W = new TImportacaoCadTerceiros(prDono);
  e.W->FDAOTerceiro = e.T;
  e.W->FDAOTerceiro_Ref = r;
  e.W->SetRefEmp(prRefEmp);
  return e;
}

int Registra(TExecucao& e, const std::string& prDoc) {
  e.W->InicializaVariaveis();
  e.W->SetCNPJ(prDoc);
  e.W->SetNome("CLIENTE " + prDoc);
  e.W->SetSiglaUF("SP");
  return e.W->SetRegistro();
}

int64_t Sequencia(TConexaoBanco& c) { return c.ValorSQL("select gen_id(GEN_CHAVE_TERCEIRO, 0) from rdb$database").AsInt64Def(); }

TEST(ParticipantesCodigosReservados, OneStepGivesTheCodesOfOneStepEach) {
  // The same participants, one with codes reserved for three (a fourth beyond them, one already
  // registered named again), one without: the same codes from the sequence's value on.
  std::vector<std::vector<int64_t>> wCodigos;
  for (const bool wReserva : {true, false}) {
    teste::TBancoTeste wBanco;
    TComponent wDono(nullptr);
    TConexaoBanco& c = wBanco.Conexao();
    TExecucao e = NovaExecucao(&wDono, 1);
    if (wReserva) e.W->ReservaCodigos(3);
    std::vector<int64_t> w;
    for (const char* d : {"11.222.333/0001-81", "22.333.444/0001-05", "11.222.333/0001-81", "33.444.555/0001-81",
                          "44.555.666/0001-30"})
      w.push_back(Registra(e, d));
    w.push_back(Sequencia(c));
    // From the first code on (the template's registry may hold codes above the sequence's value).
    const int64_t wBase = w[0] - 1;
    for (int64_t& x : w) x -= wBase;
    wCodigos.push_back(w);
  }
  EXPECT_EQ(wCodigos[0], (std::vector<int64_t>{1, 2, 1, 3, 4, 4}));
  EXPECT_EQ(wCodigos[0], wCodigos[1]);
}

TEST(ParticipantesCodigosReservados, InterleavedRunsAndACodeTakenMeanwhileGiveDistinctCodes) {
  teste::TBancoTeste wBanco;
  TComponent wDono(nullptr);
  TConexaoBanco& c = wBanco.Conexao();
  // Company 1's run reserves three codes, company 2's two; a participant registered by another hand
  // takes the next code; then the runs register theirs in turns, company 1's one beyond its block.
  TExecucao a = NovaExecucao(&wDono, 1), b = NovaExecucao(&wDono, 2);
  a.W->ReservaCodigos(3);
  b.W->ReservaCodigos(2);
  TTERCEIROMGR* wTela = CriaMgrTabela<TTERCEIROMGR>(&wDono, LigacaoTabela("TTERCEIRO", true, true, false, "", "tbTela"));
  wTela->CommandText("select * from TTERCEIRO");
  const int64_t wTelaCodigo = wTela->GetCodigoNovo();
  std::vector<int64_t> wA, wB;
  int64_t S = 0;
  // Codes counted from company 1's first one (the template may hold codes above the sequence).
  S = Registra(a, "11.222.333/0001-81") - 1;
  wA.push_back(1);
  wB.push_back(Registra(b, "55.666.777/0001-75") - S);
  wA.push_back(Registra(a, "22.333.444/0001-05") - S);
  wB.push_back(Registra(b, "66.777.888/0001-20") - S);
  wA.push_back(Registra(a, "33.444.555/0001-81") - S);
  wA.push_back(Registra(a, "44.555.666/0001-30") - S);
  EXPECT_EQ(wA, (std::vector<int64_t>{1, 2, 3, 7}));
  EXPECT_EQ(wB, (std::vector<int64_t>{4, 5}));
  EXPECT_EQ(wTelaCodigo - S, 6);
  std::set<int64_t> wTodos(wA.begin(), wA.end());
  wTodos.insert(wB.begin(), wB.end());
  wTodos.insert(wTelaCodigo - S);
  EXPECT_EQ(wTodos.size(), wA.size() + wB.size() + 1);
}

}  // namespace ParticipantesCodigosReservadosTest_
