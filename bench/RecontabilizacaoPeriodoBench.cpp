// Re-accounting of a period of incoming entries of two items each: on a fresh database the entries
// are stored without postings, then the period is re-accounted twice, first posting every item (two
// postings per item: the value and the PIS) and then again over those postings (their links and
// postings deleted and posted anew). Each run prints its time, entries per second, microseconds per
// entry and the memory the process gained during it; at the end the ledger is checked (one link per
// posting, the postings of one run). The floor of the same run: the period's headers and items read
// once by the job's own queries, and the rows the first run wrote inserted again, one prepared INSERT
// per table in one transaction; the first run's rate over it is the ratio (also printed against the
// inserts alone, the floor of earlier runs).
//
//   escrita_bench_recontabilizacao [entries] [database file]
//
// Without a database file a new one is created (and removed) in the temporary folder.

#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "BenchComum.h"
#include "RecontabilizacaoComum.h"
#include "entries/reaccounting/uProcessoRecontabilizacaoLancamentoDBMGR.h"
#include "platform/kvt/Dialogos.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/controles/Edit_Codigo_Search_KVT.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/Instalador.h"
#include "platform/rtl/DateTime.h"
#include "platform/vcl/Edit_Date_Padrao_KVT.h"

using namespace escrita;
namespace fs = std::filesystem;

namespace {

// (resident memory now rather than the peak: the peak would hide what a second run adds to the first)
using bench::MemoriaMB;
using bench::PicoMB;
using bench::Segundos;

using bench::TMedidaRun;

void Prepara(TConexaoBanco& c, int prLancamentos) { bench::PreparaPeriodoEntradas(c, prLancamentos, {"1102000"}); }
TMedidaRun Recontabiliza(TConexaoBanco& c) { return bench::RecontabilizaMarco(c); }

void Imprime(const char* prTitulo, const TMedidaRun& w, int prLancamentos) {
  std::printf("%s: %.2f s, %.0f lançamentos/s, %.1f µs por lançamento, memória %+.1f MB (%.1f -> %.1f MB)\n",
              prTitulo, w.Segundos, prLancamentos / w.Segundos, 1e6 * w.Segundos / prLancamentos,
              w.MemoriaDepois - w.MemoriaAntes, w.MemoriaAntes, w.MemoriaDepois);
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
      "escrita_bench_recontabilizacao", "escrita-bench-recont", argc > 2 ? argv[2] : "",
      wLancamentos <= 0 ? "Número de lançamentos inválido: informe um número positivo." : nullptr,
      [&](TConexaoBanco& wCon, const fs::path&) {
    const auto t0 = std::chrono::steady_clock::now();
    Prepara(wCon, wLancamentos);
    std::printf("lançamentos: %d de dois itens (%.2f s para gravá-los sem contabilização)\n", wLancamentos,
                Segundos(t0));
    const auto wAntes = bench::LinhasPorTabela(wCon, 1);
    const TMedidaRun wPrimeira = Recontabiliza(wCon);
    Imprime("primeira recontabilização", wPrimeira, wLancamentos);
    Confere(wCon, wLancamentos);
    // The floor: the rows the first run wrote (postings and their links) inserted again for another
    // company through one prepared INSERT per table, in one transaction.
    wCon.ExecSQL("insert into TEMPRESAS (BDCODEMP, BDNOMEMP) values (2, 'Piso')");
    long long wLinhasPiso = 0;
    const auto wTabelas = bench::TabelasQueCresceram(wCon, wAntes, bench::LinhasPorTabela(wCon, 1));
    const double sPiso = bench::InsercaoPiso(wCon, wTabelas, 1, 2, wLinhasPiso);
    wCon.ExecSQL("delete from TEMPRESAS where BDCODEMP = 2");
    // The job also has to read the period: its headers and its items, by its own queries (the items
    // with their header's columns and the sum of their rates), streamed once over the whole period.
    const std::string wPeriodo =
        "mov.BDCODEMP = 1 and mov.BDDATAENTRADAENT >= '2024-03-01' and mov.BDDATAENTRADAENT <= '2024-03-31'";
    long long wLidasPiso = 0;
    const double sLeitura = bench::LeituraPiso(
        wCon,
        {"select mov.* from OKA_EMP_TMOVENT mov where " + wPeriodo + " order by mov.BDCODEMP, mov.BDCHAVE",
         "select it.*, mov.BDCODSITNF, mov.BDVALORNOTA, mov.BDCODTER, mov.BDDESCONTONOTA, (select "
         "coalesce(sum(d.BDVLRDIFENTALIQ), 0) from OKA_EMP_TMOVENTDIFALIQ d where d.BDCODEMP = it.BDCODEMP and "
         "d.BDCHAVE = it.BDCHAVE and d.BDORDEM = it.BDORDEM) as BDVLRDIFENTALIQ from OKA_EMP_TMOVENT mov join "
         "OKA_EMP_TMOVENTITENS it on (it.BDCODEMP = mov.BDCODEMP and it.BDCHAVE = mov.BDCHAVE) where " + wPeriodo +
             " order by it.BDCODEMP, it.BDCHAVE, it.BDORDEM"},
        wLidasPiso);
    std::printf("piso de inserção (as %lld linhas de %zu tabelas gravadas pela primeira inseridas de novo): %.2f s, %.0f "
                "lançamentos/s\n",
                wLinhasPiso, wTabelas.size(), sPiso, wLancamentos / (sPiso > 0 ? sPiso : 1e-9));
    std::printf("piso de leitura (as %lld linhas de cabeçalhos e itens do período lidas pelas consultas da "
                "recontabilização, uma vez): %.2f s\n",
                wLidasPiso, sLeitura);
    const double sPisoTotal = sPiso + sLeitura;
    std::printf("piso (leitura e inserção): %.2f s, %.0f lançamentos/s\n", sPisoTotal,
                wLancamentos / (sPisoTotal > 0 ? sPisoTotal : 1e-9));
    const double wTaxa = wLancamentos / (wPrimeira.Segundos > 0 ? wPrimeira.Segundos : 1e-9);
    bench::ImprimeRazao("primeira recontabilização (só a inserção no piso)", wTaxa,
                        wLancamentos / (sPiso > 0 ? sPiso : 1e-9));
    bench::ImprimeRazao("primeira recontabilização", wTaxa, wLancamentos / (sPisoTotal > 0 ? sPisoTotal : 1e-9));
    Imprime("segunda recontabilização", Recontabiliza(wCon), wLancamentos);
    Confere(wCon, wLancamentos);
    std::printf("pico de memória: %.1f MB\n", PicoMB());
      }, false);
}
