// A re-accounting holds its period while it runs, seen by a second user on a second connection to
// the same database: a save of an entry of the period (a new entry, an item edited) waits for the
// lock wait and is refused with one line, as is a second run of the period; a save outside the
// period or of another company goes through; nothing of the refused saves is written, the run
// posts what it read, and once the run is over (ended, or failed) the same saves and runs go
// through and the postings follow them.

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "entries/reaccounting/uProcessoRecontabilizacaoLancamentoDBMGR.h"
#include "entries/reaccounting/uReservaPeriodoRecontabilizacao.h"
#include "platform/kvt/Dialogos.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/controles/Edit_Codigo_Search_KVT.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/rtl/DateTime.h"
#include "platform/vcl/Edit_Date_Padrao_KVT.h"
#include "support/BancoTeste.h"
#include "support/ConferenciaLivros.h"
#include "support/EntradasOnline.h"

using namespace escrita;

namespace ReservaPeriodoRecontabTest_ {

const char* const cRecusaGravacao =
    "O período de 01/03/2024 a 31/03/2024 das entradas da empresa 1 está sendo recontabilizado por outro usuário: "
    "a gravação não foi feita; grave de novo quando a recontabilização terminar.";
const char* const cRecusaRecontabilizacao =
    "O período de 01/03/2024 a 31/03/2024 das entradas da empresa 1 está sendo recontabilizado por outro usuário: "
    "a recontabilização não foi iniciada; tente de novo quando a outra terminar.";

// The run, with something done by the other user once, when the generating pass reaches its first
// item (the period is read and held), or a failure there.
class TProcessoComOutroUsuario_RPR : public TProcessoRecontabilizacaoLancamento {
public:
  using TProcessoRecontabilizacaoLancamento::TProcessoRecontabilizacaoLancamento;
  static TProcessoComOutroUsuario_RPR* Cria(TComponent* prOwner) {
    auto* w = CriaDAO<TProcessoComOutroUsuario_RPR>(prOwner, "dmKVTConsulta", "TBSQL", "TSQL", 0, tpTable, "");
    w->SetRecontabilizando(true);
    return w;
  }
  std::function<void()> DuranteORun;
  bool Falha = false;

protected:
  void GeraItem(TLancamentoItemPadraoMGR& i, bool p) override {
    if (!i.GetValidarLancamento() && DuranteORun) {
      auto f = std::move(DuranteORun);
      DuranteORun = nullptr;
      f();
    }
    if (!i.GetValidarLancamento() && Falha) throw Exception("Falha no meio da recontabilização.");
    TProcessoRecontabilizacaoLancamento::GeraItem(i, p);
  }
};

class ReservaPeriodoRecontab : public ::testing::Test {
protected:
  teste::TBancoTeste FBanco;
  std::unique_ptr<TConexaoBanco> FOutra;
  TRespondedorRoteiro FDialogos;
  std::unique_ptr<TInstalaRespondedor> FInstala;
  std::unique_ptr<TComponent> FDono = std::make_unique<TComponent>(nullptr);
  TEdit_Codigo_Search_KVT* FEmpresa = nullptr;
  TEdit_Date_Padrao_KVT *FIni = nullptr, *FFim = nullptr;
  TInconsistencias_KVT* FLista = nullptr;
  TTipoRecontabiliza FEscolhas;

  TConexaoBanco& Con() { return FBanco.Conexao(); }
  int64_t Valor(const std::string& s) { return Con().ValorSQL(s).AsInt64Def(); }

  void SetUp() override {
    FInstala = std::make_unique<TInstalaRespondedor>(FDialogos);
    // Both users wait one second for a row the other holds.
    Con().SetEsperaBloqueio(1);
    FOutra = FBanco.NovaConexao();
    FOutra->SetEsperaBloqueio(1);
    teste::EmpresaComContabilizacaoOnline(Con(), 1);
    teste::EmpresaComContabilizacaoOnline(Con(), 2);
    FEmpresa = new TEdit_Codigo_Search_KVT(FDono.get());
    FEmpresa->SetValor(1);
    FIni = new TEdit_Date_Padrao_KVT(FDono.get());
    FIni->SetData(EncodeDate(2024, 3, 1));
    FFim = new TEdit_Date_Padrao_KVT(FDono.get());
    FFim->SetData(EncodeDate(2024, 3, 31));
    FLista = new TInconsistencias_KVT(FDono.get());
    FEscolhas.Saida = FEscolhas.Servico = FEscolhas.RedZ = false;
  }
  void TearDown() override {
    FOutra.reset();
    FInstala.reset();
  }

  void SalvaEntrada(TConexaoBanco& prCon, int prEmpresa, int prChave, TDateTime prData,
                    const std::vector<const char*>& prValores) {
    teste::SalvaEntradaOnline(prCon, prEmpresa, prChave, prData, prValores);
  }
  void AlteraItem(TConexaoBanco& prCon, int prChave, int prOrdem, TDateTime prData, const char* prValor) {
    teste::AlteraItemEntradaOnline(prCon, 1, prChave, prOrdem, prData, prValor);
  }
  TProcessoRecontabilizacaoLancamento* Processo(TComponent* prDono, TConexaoBanco& prCon) {
    auto* p = TProcessoRecontabilizacaoLancamento::CreateMgr(prDono);
    Configura(*p, prCon);
    return p;
  }
  void Configura(TProcessoRecontabilizacaoLancamento& p, TConexaoBanco& prCon) {
    p.SetConexao(&prCon);
    p.SetCodEmpresaEdit(FEmpresa);
    p.SetDataIni(FIni);
    p.SetDataFim(FFim);
    p.SetTipoRecontabiliza(&FEscolhas);
    p.SetInconsistencia(FLista);
  }
  std::vector<std::string> Lancamentos(int prEmpresa = 1) { return teste::LancamentosEntradas(Con(), prEmpresa); }
  // Runs prAcao, which must raise prMensagem after waiting about the lock wait.
  static void EsperaERecusa(const std::function<void()>& prAcao, const std::string& prMensagem) {
    const auto t0 = std::chrono::steady_clock::now();
    try {
      prAcao();
      ADD_FAILURE() << "aceito durante a recontabilização: " << prMensagem;
    } catch (const Exception& e) {
      EXPECT_EQ(std::string(e.what()), prMensagem);
    }
    const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    EXPECT_GE(s, 0.8) << "recusado sem esperar";
    EXPECT_LT(s, 4.0) << "espera além do limite";
  }
  static double Segundos(const std::function<void()>& prAcao) {
    const auto t0 = std::chrono::steady_clock::now();
    prAcao();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  }
};

}  // namespace ReservaPeriodoRecontabTest_

using namespace ReservaPeriodoRecontabTest_;
using V = std::vector<std::string>;

TEST_F(ReservaPeriodoRecontab, SavesAndASecondRunOfThePeriodWaitThenAreRefusedAndGoThroughAfterTheRun) {
  SalvaEntrada(Con(), 1, 10, EncodeDate(2024, 3, 5), {"101", "50"});
  ASSERT_EQ(Lancamentos(), (V{"10.1 101.00", "10.2 50.00"}));
  auto* p = TProcessoComOutroUsuario_RPR::Cria(FDono.get());
  Configura(*p, Con());
  p->DuranteORun = [&] {
    // The other user: a new entry of 15/03, the item of entry 10 from 101.00 to 999.99, a second run.
    EsperaERecusa([&] { SalvaEntrada(*FOutra, 1, 11, EncodeDate(2024, 3, 15), {"70"}); }, cRecusaGravacao);
    EsperaERecusa([&] { AlteraItem(*FOutra, 10, 1, EncodeDate(2024, 3, 5), "999.99"); }, cRecusaGravacao);
    TComponent wDono(nullptr);
    EsperaERecusa([&] { Processo(&wDono, *FOutra)->Execute(&wDono); }, cRecusaRecontabilizacao);
    // Outside the period, and another company's March: no wait.
    EXPECT_LT(Segundos([&] { SalvaEntrada(*FOutra, 1, 12, EncodeDate(2024, 4, 1), {"40"}); }), 0.7);
    EXPECT_LT(Segundos([&] { SalvaEntrada(*FOutra, 2, 13, EncodeDate(2024, 3, 15), {"30"}); }), 0.7);
  };
  p->Execute(FDono.get());
  EXPECT_FALSE(p->DuranteORun);
  for (const auto& i : FLista->Itens()) ADD_FAILURE() << i.FMensagem;
  // Nothing of the refused saves was written; the run posted what it read.
  EXPECT_EQ(Valor("select count(*) from OKA_EMP_TMOVENT where BDCODEMP = 1 and BDCHAVE = 11"), 0);
  EXPECT_EQ(Valor("select count(*) from OKA_EMP_TMOVENTITENS where BDCODEMP = 1 and BDCHAVE = 11"), 0);
  EXPECT_EQ(Con().ValorSQL("select BDVLRCONTAB from OKA_EMP_TMOVENTITENS where BDCODEMP = 1 and BDCHAVE = 10 and "
                           "BDORDEM = 1").AsCurrency().ToFixed(2, '.'),
            "101.00");
  EXPECT_EQ(Lancamentos(), (V{"10.1 101.00", "10.2 50.00", "12.1 40.00"}));
  EXPECT_EQ(Lancamentos(2), (V{"13.1 30.00"}));

  // The run is over: the same saves go through at once, and a run posts them once.
  EXPECT_LT(Segundos([&] { SalvaEntrada(*FOutra, 1, 11, EncodeDate(2024, 3, 15), {"70"}); }), 0.7);
  EXPECT_LT(Segundos([&] { AlteraItem(*FOutra, 10, 1, EncodeDate(2024, 3, 5), "999.99"); }), 0.7);
  EXPECT_EQ(Lancamentos(), (V{"10.1 999.99", "10.2 50.00", "11.1 70.00", "12.1 40.00"}));
  TComponent wDono(nullptr);
  Processo(&wDono, *FOutra)->Execute(&wDono);
  EXPECT_EQ(Lancamentos(), (V{"10.1 999.99", "10.2 50.00", "11.1 70.00", "12.1 40.00"}));
  EXPECT_EQ(Valor("select count(*) from QNAB_EMPRESAS_TLAN where BDCODEMP = 1"), 4);
  EXPECT_TRUE(teste::LivrosConferem(Con()));
}

TEST_F(ReservaPeriodoRecontab, TheHoldIsReleasedWhenTheRunFails) {
  SalvaEntrada(Con(), 1, 10, EncodeDate(2024, 3, 5), {"101"});
  auto* p = TProcessoComOutroUsuario_RPR::Cria(FDono.get());
  Configura(*p, Con());
  p->Falha = true;
  EXPECT_THROW(p->Execute(FDono.get()), Exception);
  // Nothing of the failed run was written; the period is free at once.
  EXPECT_EQ(Lancamentos(), (V{"10.1 101.00"}));
  EXPECT_LT(Segundos([&] { SalvaEntrada(*FOutra, 1, 11, EncodeDate(2024, 3, 15), {"70"}); }), 0.7);
  TComponent wDono(nullptr);
  EXPECT_LT(Segundos([&] { Processo(&wDono, *FOutra)->Execute(&wDono); }), 0.9);
  EXPECT_EQ(Lancamentos(), (V{"10.1 101.00", "11.1 70.00"}));
}

// A hold taken alone (as a run takes it), against the other user's transaction: a transaction that
// wrote in the period before the hold was taken waits at its commit, and goes through when the hold
// ends meanwhile or is refused (nothing written) when it does not; a write in the period after the
// hold waits at once. The other user's transaction runs on a thread of its own.
TEST_F(ReservaPeriodoRecontab, ACommitOfThePeriodWaitsForTheHoldThenGoesThroughOrIsRefused) {
  const auto Insere = [&](int prChave, const char* prData) {
    FOutra->ExecSQL("insert into OKA_EMP_TMOVENT (BDCODEMP, BDCHAVE, BDDATAENTRADAENT) values (1, " +
                    std::to_string(prChave) + ", '" + prData + "')");
  };
  // Runs prAcao on a thread while the hold is released after prLibera seconds; answers the seconds
  // prAcao took and its error.
  const auto Enquanto = [&](const std::function<void()>& prAcao, TReservaPeriodoRecontabilizacao& prReserva,
                            double prLibera) {
    double wEspera = 0;
    std::string wErro;
    std::thread t([&] {
      const auto t0 = std::chrono::steady_clock::now();
      try {
        prAcao();
      } catch (const std::exception& e) {
        wErro = e.what();
      }
      wEspera = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(static_cast<int>(prLibera * 1000)));
    prReserva.Libera();
    t.join();
    return std::make_pair(wEspera, wErro);
  };
  const auto Reserva = [&] {
    return std::make_unique<TReservaPeriodoRecontabilizacao>(Con(), 1,
                                                             std::vector<std::string>{TReservaPeriodoRecontabilizacao::cEntradas},
                                                             EncodeDate(2024, 3, 1), EncodeDate(2024, 3, 31));
  };
  FOutra->SetEsperaBloqueio(2);
  {
    // Written before the hold, committed while it lasts: the commit waits, then goes through.
    FOutra->StartTransaction();
    Insere(11, "2024-03-15");
    auto r = Reserva();
    ASSERT_TRUE(r->Reservado());
    const auto [wEspera, wErro] = Enquanto([&] { FOutra->Commit(); }, *r, 0.6);
    EXPECT_FALSE(r->Reservado());
    EXPECT_EQ(wErro, "");
    EXPECT_GE(wEspera, 0.5);
  }
  {
    // The same when the hold outlives the wait: refused with one line, nothing written.
    FOutra->StartTransaction();
    Insere(12, "2024-03-16");
    auto r = Reserva();
    // (the engine notices the end of a lock wait within a second of it; a loaded machine can take
    // seconds more to run the waiting thread, so the hold lasts four times the wait)
    const auto [wEspera, wErro] = Enquanto([&] { FOutra->Commit(); }, *r, 8.0);
    EXPECT_EQ(wErro, cRecusaGravacao);
    // (no upper bound: the refusal itself shows the wait ended before the hold did; a loaded
    // machine only makes the wait longer)
    EXPECT_GE(wEspera, 1.8);
  }
  {
    // Written after the hold: the write waits at once and goes through when the hold ends.
    auto r = Reserva();
    const auto [wEspera, wErro] = Enquanto([&] { Insere(13, "2024-03-17"); }, *r, 0.6);
    EXPECT_EQ(wErro, "");
    EXPECT_GE(wEspera, 0.5);
  }
  std::vector<int> wChaves;
  for (const auto& l : Con().ConsultaSQL("select BDCHAVE from OKA_EMP_TMOVENT where BDCODEMP = 1 order by 1"))
    wChaves.push_back(static_cast<int>(l[0].AsInt64()));
  EXPECT_EQ(wChaves, (std::vector<int>{11, 13}));
  // Kinds are held one by one: an exit of the period is not held by a hold of the entries.
  auto r = Reserva();
  EXPECT_LT(Segundos([&] {
              FOutra->ExecSQL("insert into OKA_EMP_TMOVSAI (BDCODEMP, BDCHAVE, BDDATAEMISSAO) values (1, 50, "
                              "'2024-03-15')");
            }),
            0.7);
}
