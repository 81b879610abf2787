// Period locks of entries.

#include <gtest/gtest.h>

#include <memory>

#include "platform/enlace/servidor/BloqueioLancamento_KVT.h"
#include "platform/enlace/servidor/SessaoUsuario.h"
#include "platform/kvt/dao/Conexao.h"
#include "support/BancoTeste.h"

using namespace escrita;

namespace {

class ServidorBloqueio : public ::testing::Test {
protected:
  teste::TBancoTeste FBanco;
  std::unique_ptr<TBloqueioLancamento_KVT> FBloq = std::make_unique<TBloqueioLancamento_KVT>(nullptr);

  void SetUp() override {
    DefineUsuarioSessao(4, "Maria");
    auto& c = FBanco.Conexao();
    // Company 1: March 2024 locked for the incoming entry screen; 10/05/2024 for every process.
    c.ExecSQL("INSERT INTO TBLOQUEIO_LANCAMENTO (BDCODIGO, BDCODEMP, BDSISTEMA, BDPROCESSO, BDDATAINI, BDDATAFIM) "
              "VALUES (1, 1, 3, 'frLancamentoEntrada', '2024-03-01', '2024-03-31')");
    c.ExecSQL("INSERT INTO TBLOQUEIO_LANCAMENTO (BDCODIGO, BDCODEMP, BDSISTEMA, BDPROCESSO, BDDATAINI, BDDATAFIM) "
              "VALUES (2, 1, 3, NULL, '2024-05-10', '2024-05-10')");
    // A lock of another system, and one of user 9 only.
    c.ExecSQL("INSERT INTO TBLOQUEIO_LANCAMENTO (BDCODIGO, BDCODEMP, BDSISTEMA, BDPROCESSO, BDDATAINI, BDDATAFIM) "
              "VALUES (3, 1, 4, NULL, '2024-07-01', '2024-07-31')");
    c.ExecSQL("INSERT INTO TBLOQUEIO_LANCAMENTO (BDCODIGO, BDCODEMP, BDSISTEMA, BDPROCESSO, BDDATAINI, BDDATAFIM, BDCODUSU) "
              "VALUES (4, 1, 3, NULL, '2024-08-01', '2024-08-31', 9)");
  }
  void TearDown() override { DefineUsuarioSessao(0, ""); }
};

}  // namespace

namespace ServidorBloqueioTest_ {

struct TCasoBloqueio {
  int Emp;
  const char* Processo;
  TDateTime Ini, Fim;
  bool Bloqueado;
};
const TCasoBloqueio cCasos[] = {
    {1, "frLancamentoEntrada", EncodeDate(2024, 3, 15), EncodeDate(2024, 3, 15), true},
    {1, "FRLANCAMENTOENTRADA", EncodeDate(2024, 3, 31), EncodeDate(2024, 3, 31), true},  // last day, any case
    {1, "frLancamentoEntrada", EncodeDate(2024, 2, 1), EncodeDate(2024, 3, 1), true},    // range touching it
    {1, "frLancamentoEntrada", EncodeDate(2024, 4, 1), EncodeDate(2024, 4, 30), false},
    {1, "frLancamentoSaida", EncodeDate(2024, 3, 15), EncodeDate(2024, 3, 15), false},   // another process
    {1, "frLancamentoSaida", EncodeDate(2024, 5, 10), EncodeDate(2024, 5, 10), true},    // every process
    {2, "frLancamentoEntrada", EncodeDate(2024, 3, 15), EncodeDate(2024, 3, 15), false}, // another company
    {1, "frLancamentoEntrada", EncodeDate(2024, 7, 15), EncodeDate(2024, 7, 15), false}, // another system
    {1, "frLancamentoEntrada", EncodeDate(2024, 8, 15), EncodeDate(2024, 8, 15), false}, // another user's lock
    {1, "frLancamentoEntrada", TDateTime(), TDateTime(), false},                          // no date
    {1, "frLancamentoEntrada", EncodeDate(2024, 3, 1), EncodeDate(2024, 3, 1), true},    // first day
    {1, "frLancamentoEntrada", EncodeDate(2024, 2, 29), EncodeDate(2024, 2, 29), false}, // the day before
    {1, "frLancamentoEntrada", EncodeDate(2024, 4, 1), EncodeDate(2024, 4, 1), false},   // the day after
    {1, "frLancamentoEntrada", EncodeDate(2024, 3, 20), TDateTime(), true},               // one date given
};

}  // namespace ServidorBloqueioTest_

using namespace ServidorBloqueioTest_;

TEST_F(ServidorBloqueio, ExecuteAnswersWhetherTheRangeTouchesALock) {
  for (const auto& c : cCasos)
    EXPECT_EQ(FBloq->Execute(c.Emp, c.Processo, c.Ini, c.Fim), c.Bloqueado)
        << c.Emp << " " << c.Processo << " " << DateToStr(c.Ini);
  // The other system's lock, asked with that system.
  EXPECT_TRUE(FBloq->Execute(1, "x", 4, EncodeDate(2024, 7, 2), EncodeDate(2024, 7, 2)));
  // The user's own lock.
  DefineUsuarioSessao(9, "João");
  EXPECT_TRUE(FBloq->Execute(1, "frLancamentoEntrada", EncodeDate(2024, 8, 15), EncodeDate(2024, 8, 15)));
}

TEST_F(ServidorBloqueio, LoadAnswersTheRunFromMemory) {
  FBloq->Load(1, "frLancamentoEntrada", TDateTime(), TDateTime(), true);
  EXPECT_TRUE(FBloq->GetFinal());
  FBanco.Conexao().ExecSQL("DELETE FROM TBLOQUEIO_LANCAMENTO");
  EXPECT_TRUE(FBloq->Execute(1, "frLancamentoEntrada", EncodeDate(2024, 3, 2), EncodeDate(2024, 3, 2)));
  EXPECT_FALSE(FBloq->Execute(1, "frLancamentoEntrada", EncodeDate(2024, 4, 2), EncodeDate(2024, 4, 2)));
  // Another process is read from the database again.
  EXPECT_FALSE(FBloq->Execute(1, "frLancamentoSaida", EncodeDate(2024, 5, 10), EncodeDate(2024, 5, 10)));
}

TEST_F(ServidorBloqueio, ABatchAnswersWhatEachQuestionAnswersAndTheNextSeesTheLocksChanged) {
  // Company 2 locks March too, so that a batch holds two companies' locks.
  FBanco.Conexao().ExecSQL("INSERT INTO TBLOQUEIO_LANCAMENTO (BDCODIGO, BDCODEMP, BDSISTEMA, BDPROCESSO, BDDATAINI, "
                           "BDDATAFIM) VALUES (5, 2, 3, NULL, '2024-03-10', '2024-03-10')");
  auto wUnico = std::make_unique<TBloqueioLancamento_KVT>(nullptr);
  {
    TBloqueioLancamento_KVT::TLote wLote(*FBloq);
    for (int wVez = 1; wVez <= 2; ++wVez)
      for (const auto& c : cCasos)
        EXPECT_EQ(FBloq->Execute(c.Emp, c.Processo, c.Ini, c.Fim), wUnico->Execute(c.Emp, c.Processo, c.Ini, c.Fim))
            << wVez << " " << c.Emp << " " << c.Processo << " " << DateToStr(c.Ini);
    EXPECT_TRUE(FBloq->Execute(2, "frLancamentoEntrada", EncodeDate(2024, 3, 10), EncodeDate(2024, 3, 10)));
    // By system: the other system's lock asked with that system, and this system's not.
    for (int s : {3, 4})
      for (int m : {3, 7, 8})
        EXPECT_EQ(FBloq->Execute(1, "x", s, EncodeDate(2024, m, 2), EncodeDate(2024, m, 2)),
                  wUnico->Execute(1, "x", s, EncodeDate(2024, m, 2), EncodeDate(2024, m, 2)))
            << s << " " << m;
    // The user of the session is asked for at each question.
    DefineUsuarioSessao(9, "João");
    EXPECT_TRUE(FBloq->Execute(1, "frLancamentoEntrada", EncodeDate(2024, 8, 1), EncodeDate(2024, 8, 1)));
    DefineUsuarioSessao(4, "Maria");
  }
  // Between batches the locks change: April locked for company 2, March's and 10 May's removed.
  FBanco.Conexao().ExecSQL("DELETE FROM TBLOQUEIO_LANCAMENTO WHERE BDCODIGO IN (1, 2, 5)");
  FBanco.Conexao().ExecSQL("INSERT INTO TBLOQUEIO_LANCAMENTO (BDCODIGO, BDCODEMP, BDSISTEMA, BDPROCESSO, BDDATAINI, "
                           "BDDATAFIM) VALUES (6, 2, 3, 'frLancamentoEntrada', '2024-04-01', '2024-04-30')");
  TBloqueioLancamento_KVT::TLote wLote(*FBloq);
  struct {
    int Emp;
    int Mes, Dia;
    bool Bloqueado;
  } wDepois[] = {{1, 3, 15, false}, {1, 5, 10, false}, {2, 3, 10, false}, {2, 4, 1, true}, {2, 4, 30, true},
                 {2, 5, 1, false}, {1, 4, 15, false}};
  for (const auto& c : wDepois) {
    const TDateTime d = EncodeDate(2024, c.Mes, c.Dia);
    EXPECT_EQ(FBloq->Execute(c.Emp, "frLancamentoEntrada", d, d), c.Bloqueado) << c.Emp << " " << DateToStr(d);
    EXPECT_EQ(wUnico->Execute(c.Emp, "frLancamentoEntrada", d, d), c.Bloqueado) << c.Emp << " " << DateToStr(d);
  }
}

TEST_F(ServidorBloqueio, MessageNamesTheUser) {
  EXPECT_EQ(FBloq->GetMensagem(),
            "Maria, você não tem permissão para gerar ou excluir nesse período, verifique os bloqueios de lançamentos.");
  FBloq->SetMessagePadrao("Empresa.: 12.");
  EXPECT_EQ(FBloq->GetMensagem(), "Empresa.: 12. Maria, você não tem permissão para gerar ou excluir nesse período, "
                                  "verifique os bloqueios de lançamentos.");
}

namespace {

// The database learns the session user, so rows it writes by itself carry it.
TEST(SessaoUsuario, DefiningTheUserTellsTheOpenConnection) {
  teste::TBancoTeste wBanco;
  DefineUsuarioSessao(5, "Ana");
  EXPECT_EQ(WP_NOMEUSUARIO(), "Ana");
  EXPECT_EQ(wBanco.Conexao().ValorSQL("SELECT RDB$GET_CONTEXT('USER_SESSION', 'W_CODUSU') FROM RDB$DATABASE").AsString(),
            "5");
  DefineUsuarioSessao(0, "");
  EXPECT_TRUE(wBanco.Conexao().ValorSQL("SELECT RDB$GET_CONTEXT('USER_SESSION', 'W_CODUSU') FROM RDB$DATABASE").IsNull());
}

}  // namespace
