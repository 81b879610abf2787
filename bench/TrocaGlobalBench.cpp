// Global replace of a period of incoming entries of two items each, already accounted: the species
// replaced (no accounting made again), the receipt code of the PIS withheld given to every entry (a
// withholding row created for each, the entries posted again, the withholdings on the accounts of
// the code), then the nature replaced (the entries' postings written again in the run), and, for comparison in the same run, the period's re-accounting of the same entries.
// Each run prints its time, entries per second, microseconds per entry and the memory the process
// gained during it; after each, the ledger is checked (one link per posting, 4 postings per entry).
//
//   escrita_bench_troca_global [entries] [database file]
//
// Without a database file a new one is created (and removed) in the temporary folder. The goals:
// 1,000 entries a second or more; the time per entry of 100,000 entries within 1.2 times that of
// 2,000; the nature replacement within 1.5 times the period's re-accounting.

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "BenchComum.h"
#include "RecontabilizacaoComum.h"
#include "entries/reaccounting/uProcessoRecontabilizacaoLancamentoDBMGR.h"
#include "platform/kvt/Ambiente.h"
#include "platform/kvt/Dialogos.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/controles/Edit_Codigo_Search_KVT.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/rtl/DateTime.h"
#include "platform/vcl/Edit_Date_Padrao_KVT.h"
#include "replace/uTrocaGlobalEntradaMGR.h"

using namespace escrita;
namespace fs = std::filesystem;

namespace {

using bench::MemoriaMB;
using bench::PicoMB;
using bench::Segundos;

using bench::TMedidaRun;

void Prepara(TConexaoBanco& c, int prLancamentos) { bench::PreparaPeriodoEntradas(c, prLancamentos, {"1102000", "1403000"}); }
TMedidaRun Recontabiliza(TConexaoBanco& c) { return bench::RecontabilizaMarco(c); }

// A replace of prDe:prPara of the natures (empty: the species, none -> "NFE"; "PIS": the receipt code
// of the PIS withheld, none -> 5952) over March 2024.
TMedidaRun Troca(TConexaoBanco& c, const std::string& prDe, const std::string& prPara) {
  TMedidaRun w;
  w.MemoriaAntes = MemoriaMB();
  TComponent wDono(nullptr);
  auto* t = TTrocaGlobalEntradaMGR::CreateMgr(&wDono);
  t->SetConexao(&c);
  t->SetEmpresa(1);
  t->SetDataIni(EncodeDate(2024, 3, 1));
  t->SetDataFim(EncodeDate(2024, 3, 31));
  if (prPara.empty())
    t->FEspecie = {"", "NFE"};
  else if (prPara == "PIS")
    t->FReceitaPIS = {"", "5952"};
  else
    t->FCFOP = {prDe, prPara};
  const auto t0 = std::chrono::steady_clock::now();
  const bool wOk = t->Execute();
  w.Segundos = Segundos(t0);
  if (!wOk) throw Exception("A troca falhou: " + t->GetMensagem());
  w.MemoriaDepois = MemoriaMB();
  return w;
}

void Imprime(const char* prTitulo, const TMedidaRun& w, int prLancamentos) {
  std::printf("%s: %.2f s, %.0f lançamentos/s, %.1f µs por lançamento, memória %+.1f MB (%.1f -> %.1f MB)\n",
              prTitulo, w.Segundos, prLancamentos / (w.Segundos > 0 ? w.Segundos : 1e-9),
              1e6 * w.Segundos / prLancamentos, w.MemoriaDepois - w.MemoriaAntes, w.MemoriaAntes, w.MemoriaDepois);
}

// One link per posting, and exactly the postings of one run: 4 per entry.
void Confere(TConexaoBanco& c, int prLancamentos) {
  const int64_t wLanc = c.ValorSQL("select count(*) from QNAB_EMPRESAS_TLAN where BDCODEMP = 1").AsInt64();
  const int64_t wVinc = c.ValorSQL("select count(*) from TOL_OKA_EMP_TMOVENT t join QNAB_EMPRESAS_TLAN l on "
                                   "(l.BDCODEMP = t.BDCODEMP and l.BDCHAVE = t.BDCHAVE) where t.BDCODEMP = 1")
                           .AsInt64();
  if (wLanc != 4LL * prLancamentos || wVinc != wLanc)
    throw Exception("Livro inesperado: " + std::to_string(wLanc) + " lançamentos contábeis e " +
                    std::to_string(wVinc) + " vínculos para " + std::to_string(prLancamentos) + " lançamentos.");
}

}  // namespace

int main(int argc, char** argv) {
  const int wLancamentos = argc > 1 ? std::atoi(argv[1]) : 2000;
  return bench::RodaComBanco(
      "escrita_bench_troca_global", "escrita-bench-troca", argc > 2 ? argv[2] : "",
      wLancamentos <= 0 ? "Número de lançamentos inválido: informe um número positivo." : nullptr,
      [&](TConexaoBanco& wCon, const fs::path&) {
        TConexaoBanco::DefineAtual(&wCon);
        TAmbiente::SetReferenciaAtual(202403);
        const auto t0 = std::chrono::steady_clock::now();
        Prepara(wCon, wLancamentos);
        std::printf("lançamentos: %d de dois itens (%.2f s para gravá-los)\n", wLancamentos, Segundos(t0));
        Recontabiliza(wCon);
        Confere(wCon, wLancamentos);
        Imprime("troca da espécie", Troca(wCon, "", ""), wLancamentos);
        Confere(wCon, wLancamentos);
        Imprime("troca do código de receita do PIS retido", Troca(wCon, "", "PIS"), wLancamentos);
        Confere(wCon, wLancamentos);
        if (wCon.ValorSQL("select count(*) from OKA_EMP_TMOVENTRET where BDCODEMP = 1 and BDCODRECPIS = 5952").AsInt64() !=
            wLancamentos)
          throw Exception("A troca do código de receita não chegou a todos os lançamentos.");
        const TMedidaRun wNatureza = Troca(wCon, "1102000", "1403000");
        Imprime("troca da natureza", wNatureza, wLancamentos);
        Confere(wCon, wLancamentos);
        const TMedidaRun wPeriodo = Recontabiliza(wCon);
        Imprime("recontabilização do período (comparação)", wPeriodo, wLancamentos);
        Confere(wCon, wLancamentos);
        std::printf("troca da natureza / recontabilização do período: %.2f\n",
                    wNatureza.Segundos / (wPeriodo.Segundos > 0 ? wPeriodo.Segundos : 1e-9));
        std::printf("pico de memória: %.1f MB\n", PicoMB());
        TConexaoBanco::DefineAtual(nullptr);
      },
      false);
}
