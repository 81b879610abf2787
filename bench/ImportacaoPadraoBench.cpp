// Time and memory of the import of outgoing entries from the standard entry layout end to end: a
// file of entries of 10 item lines each (about the number of lines given) is imported into a
// company of a new database (or of the database given) as "escrita importar padrao --tipo saidas"
// does: the file read, grouped into entries, written through the writers and confirmed by the review
// without a screen. Prints the lines per second, the insert floor of the same run (the rows the
// import stored, in every table it wrote, inserted again for another company, one prepared statement
// per table, in one transaction) against the rows per second the import stored, their ratio, a
// digest of the rows stored and the peak memory; then the same for a file ten times larger in
// another company, and how much the peak grew. After each run, an installment file of as many lines
// (ten installments of every entry stored) is imported as "escrita importar duplicatas" does, with
// its own floor (the installments it stored inserted again for another company) and peak; then an
// inventory file of as many lines (one product each, registered before) is imported as "escrita
// importar inventario" does, with its own floor and peak; last, a file of product lines of as many
// lines (one line of an inventory product on every item of the exits stored) is imported as "escrita
// importar produtos-lancamentos" does, with its own floor (the product lines it stored inserted again
// for another company) and peak.
//
// The exits are staged in their import session in packets of entries (fourth argument; 200 by
// default, as the command stages them); with 0 they are held in memory until the review.
//
//   escrita_bench_importacao_padrao [linhas=5000] [banco] [linhas da segunda rodada=10 x linhas]
//                                   [pacote de lançamentos=200]

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "BenchComum.h"
#include "import/framework/uUtilImportacao_Padrao_YK_Treeview.h"
#include "import/other/uImportacaoDuplicatasMGR.h"
#include "import/other/uImportacaoLancamentoProdutoMGR.h"
#include "import/stock/uImportacaoLancamentoInventarioMGR.h"
#include "import/other/uImportacaoLancamentoSaidaMGR.h"
#include "platform/kvt/Ambiente.h"
#include "platform/kvt/PackagesUtil.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/Instalador.h"
#include "platform/rtl/DateTime.h"

namespace fs = std::filesystem;
using namespace escrita;

namespace ImportacaoPadraoBench_ {

// The companies of the two runs (the small one, then the large one) and of their floors.
struct TEmpresaBench {
  int Codigo, Piso;
  const char *Mascara, *MascaraPiso;
};
constexpr TEmpresaBench cEmpresas[] = {{1, 2, "12.345.678/0001-95", "11.444.777/0001-61"},
                                       {3, 4, "23.456.789/0001-06", "22.555.888/0001-72"}};
constexpr int cItensPorLancamento = 10;

// A file of entries of cItensPorLancamento lines, about prLinhas in all; answers the lines and, in
// prLancamentos, the entries.
long long EscreveArquivo(const std::string& prNome, long long prLinhas, long long& prLancamentos, const char* prCNPJ) {
  std::ofstream o(prNome, std::ios::binary);
  prLancamentos = std::max<long long>(1, prLinhas / cItensPorLancamento);
  std::vector<std::string> c(273);
  for (long long d = 1; d <= prLancamentos; ++d)
    for (int i = 1; i <= cItensPorLancamento; ++i) {
      std::fill(c.begin(), c.end(), std::string());
      c[1] = "11.222.333/0001-81";
      c[2] = "SP";
      c[3] = "20240305";
      c[4] = std::to_string(d);
      c[6] = "NF";
      c[7] = "1";
      c[8] = i % 2 ? "5102" : "5405";
      c[9] = "1000.00";
      c[13] = i % 2 ? "1000.00" : "0";
      c[14] = i % 2 ? "18" : "0";
      c[15] = i % 2 ? "180.00" : "0";
      c[16] = i % 2 ? "0" : "1000.00";
      c[22] = "1000.00";
      c[23] = "50.00";
      c[61] = "P";
      c[66] = "01";
      c[151] = prCNPJ;
      std::string l;
      for (size_t k = 0; k < c.size(); ++k) l += (k ? ",\"" : "\"") + c[k] + "\"";
      o << l << "\r\n";
    }
  return prLancamentos * cItensPorLancamento;
}

// An installment file of prLancamentos x cItensPorLancamento lines: installments 11 to 20 of every
// exit written by EscreveArquivo (customer, date, number, species, series and model of the file).
long long EscreveDuplicatas(const std::string& prNome, long long prLancamentos) {
  std::ofstream o(prNome, std::ios::binary);
  long long n = 0;
  for (long long d = 1; d <= prLancamentos; ++d)
    for (int p = 11; p < 11 + cItensPorLancamento; ++p) {
      std::vector<std::string> c(32);
      c[0] = std::to_string(p);
      c[1] = "S";
      c[2] = "11.222.333/0001-81";
      c[4] = std::to_string(d);
      c[6] = "20240305";
      c[7] = "SP";
      c[8] = "1";
      c[9] = "NF";
      c[10] = "01";
      c[11] = "5102";
      c[12] = "1.1.1";
      c[15] = "1000.00";
      c[16] = "20240405";
      c[19] = "DUP-" + std::to_string(d);
      std::string l;
      for (size_t k = 0; k < c.size(); ++k) l += (k ? "," : "") + c[k];
      o << l << "\r\n";
      ++n;
    }
  return n;
}

// An inventory file of prLinhas lines of March 2024, product "INV<n>" on line n; the products are
// registered for company prEmp (the set-up, before the clock).
long long EscreveInventario(TConexaoBanco& prCon, const std::string& prNome, long long prLinhas, int prEmp) {
  std::ofstream o(prNome, std::ios::binary);
  prCon.StartTransaction();
  for (long long n = 1; n <= prLinhas; ++n) {
    const std::string p = "INV" + std::to_string(n);
    prCon.ExecSQL("INSERT INTO TCADPRO_VINC (BDCODEMP, BDCODPROD, BDDESCPROD, BDCODSAIDA) VALUES (" +
                  std::to_string(prEmp) + ", '" + std::to_string(900000 + n) + "', 'PRODUTO', '" + p + "')");
    o << p << ",03/2024," << (n % 50 + 1) << ",2.5,0," << (n % 50 + 1) * 2.5 << ",0,,1.1.01\r\n";
  }
  prCon.Commit();
  return prLinhas;
}

// A file of product lines, one per item of the prLancamentos exits of EscreveArquivo (the same
// document, the item's nature), each of the inventory product "INV<n>" registered by
// EscreveInventario; answers the lines.
long long EscreveProdutos(const std::string& prNome, long long prLancamentos) {
  std::ofstream o(prNome, std::ios::binary);
  long long n = 0;
  std::vector<std::string> c(67);
  for (long long d = 1; d <= prLancamentos; ++d)
    for (int i = 1; i <= cItensPorLancamento; ++i) {
      std::fill(c.begin(), c.end(), std::string());
      c[1] = "INV" + std::to_string(++n);
      c[2] = "S";
      c[3] = "11.222.333/0001-81";
      c[5] = std::to_string(d);
      c[6] = "20240305";
      c[8] = "1";
      c[9] = "NF";
      c[10] = "01";
      c[11] = "2";
      c[12] = "1000.00";
      c[13] = i % 2 ? "18" : "0";
      c[15] = i % 2 ? "1000.00" : "0";
      c[18] = i % 2 ? "5102" : "5405";
      c[19] = i % 2 ? "000" : "060";
      c[32] = i % 2 ? "180.00" : "0";
      c[65] = "12.50";
      c[66] = "3.00";
      std::string l;
      for (size_t k = 0; k < c.size(); ++k) l += (k ? "," : "") + c[k];
      o << l << "\r\n";
    }
  return n;
}

}  // namespace ImportacaoPadraoBench_

using namespace ImportacaoPadraoBench_;

int main(int argc, char** argv) {
  const long long wLinhas = argc > 1 ? std::atoll(argv[1]) : 5000;
  std::string wBanco = argc > 2 ? argv[2] : "";
  const long long wLinhasGrande = argc > 3 && std::atoll(argv[3]) > 0 ? std::atoll(argv[3]) : wLinhas * 10;
  const int wPacote = argc > 4 ? std::atoi(argv[4]) : 200;
  const bool wTemporario = wBanco.empty();
  const std::string wPid = std::to_string(::getpid());
  const std::string wArquivo = (fs::temp_directory_path() / ("escrita-padrao-imp-" + wPid + ".txt")).string();
  const int wRet = bench::Roda("escrita_bench_importacao_padrao", [&]() {
    if (wLinhas < cItensPorLancamento || wLinhasGrande < cItensPorLancamento)
      throw Exception("Quantidade inválida: informe ao menos 10 linhas.");
    TAmbiente::SetDesassistido(true);
    bench::RegistraTemporario(wArquivo);
    if (wTemporario) {
      wBanco = (fs::temp_directory_path() / ("escrita-bench-padrao-imp-" + wPid + ".fdb")).string();
      bench::RegistraTemporario(wBanco);
      CriaBancoComSchema(wBanco, ESCRITA_SCHEMA_DIR);
    }
    TConexaoBanco wCon;
    wCon.Conecta(wBanco);
    TConexaoBanco::DefineAtual(&wCon);
    wCon.ExecSQL("INSERT INTO TCIDADE (BDCODCID, BDNOMCID, BDCODUF, BDCODIBGE) VALUES (3550308, 'São Paulo', 26, 3550308)");
    // A database in use holds the country's cities (over 5,000), registered as its documents name them:
    // the city table of the run is that size (ESCRITA_BENCH_UMA_CIDADE: only the participant's city).
    if (!std::getenv("ESCRITA_BENCH_UMA_CIDADE"))
      wCon.ExecSQL("INSERT INTO TCIDADE (BDCODCID, BDNOMCID, BDCODUF, BDCODIBGE) SELECT m.BDCODIBGE, m.BDNOME, u.BDCODUF, "
                   "m.BDCODIBGE FROM TMUNICIPIOS_IBGE m JOIN TUF u ON u.BDSIGLAUF = m.BDSIGLAUF WHERE m.BDCODIBGE <> 3550308");
    wCon.ExecSQL("INSERT INTO TTERCEIRO (BDCODTER, BDNOMETER, BDCGCTER, BDCODCID) VALUES (45, 'Cliente', "
                 "'11.222.333/0001-81', 3550308)");
    for (const char* n : {"(5102000, 1, 'VENDA', 'Venda de mercadoria adquirida')",
                          "(5405000, 1, 'VENDA ST', 'Venda de mercadoria com ST')"})
      wCon.ExecSQL(std::string("INSERT INTO OKA_BASE_TNATOP (BDCODNAT, BDTIPONAT, BDCLASSIFICACAO, BDNOMENAT) VALUES ") + n);
    std::vector<double> wPicos, wHeaps, wPicosDup, wHeapsDup, wPicosInv, wHeapsInv, wPicosPro, wHeapsPro;
    // The inventory's review confirms without a screen, as the command line does.
    TPackagesUtil::RegistraTela("TfrImportacaoSpedTreeView",
                                ManipuladorConfirmacaoSemTela("TUtilImportacao_Sped_Treeview", nullptr));
    std::vector<long long> wDupRodada;
    std::vector<long long> wLidasRodada;
    bool wPicoProprio = true;
    for (size_t e = 0; e < 2; ++e) {
      const TEmpresaBench& c = cEmpresas[e];
      wCon.ExecSQL("INSERT INTO TEMPRESAS (BDCODEMP, BDNOMEMP, BDCNPJEMP, BDCODCID, BDCODUF, BDCODCONFICMSSPED) VALUES (" +
                   std::to_string(c.Codigo) + ", 'Bench', '" + c.Mascara + "', 3550308, 26, 1)");
      long long wLancamentos = 0;
      const long long wLidas = EscreveArquivo(wArquivo, e == 0 ? wLinhas : wLinhasGrande, wLancamentos, c.Mascara);
      wLidasRodada.push_back(wLidas);
      const auto wAntes = bench::LinhasPorTabela(wCon, c.Codigo);

      TComponent wDono(nullptr);
      auto* w = TImportacaoLancamentoSaidaMGR::CreateMgr(&wDono);
      w->SetTipoImportacaoAutomatica(tiaIntegracaoArquivosCliente);
      w->SetPacoteSessao(wPacote);
      w->SetCodEmp(c.Codigo);
      w->SetDataIni(EncodeDate(2024, 3, 1));
      w->SetDataFim(EncodeDate(2024, 3, 31));
      w->SetArquivo(wArquivo);
      const auto wOperacoesAntes = bench::OperacoesPorTabela(wCon);
      wPicoProprio = bench::ZeraPico() && wPicoProprio;
      std::unique_ptr<bench::TPicoHeap> wHeap = std::make_unique<bench::TPicoHeap>();
      const auto t0 = std::chrono::steady_clock::now();
      const std::clock_t c0 = std::clock();
      w->Execute();
      const double s = bench::Segundos(t0);
      const double sCPU = static_cast<double>(std::clock() - c0) / CLOCKS_PER_SEC;
      wHeaps.push_back(wHeap->Para());
      wHeap.reset();
      wPicos.push_back(bench::PicoDesdeZeroMB());
      bench::ImprimeOperacoes("lançamentos", wOperacoesAntes, bench::OperacoesPorTabela(wCon));
      if (w->GetLinhasLidas() != wLidas)
        throw Exception("lidas " + std::to_string(w->GetLinhasLidas()) + " de " + std::to_string(wLidas) + " linhas");
      const long long wGravados =
          wCon.ValorSQL("select count(*) from OKA_EMP_TMOVSAI where BDCODEMP = " + std::to_string(c.Codigo)).AsInt64Def();
      if (wGravados != wLancamentos)
        throw Exception("importados " + std::to_string(wGravados) + " de " + std::to_string(wLancamentos) + " lançamentos");

      // The floor: the rows the import stored, in every table it wrote, inserted again for another company.
      wCon.ExecSQL("INSERT INTO TEMPRESAS (BDCODEMP, BDNOMEMP, BDCNPJEMP, BDCODCID, BDCODUF) VALUES (" +
                   std::to_string(c.Piso) + ", 'Piso', '" + c.MascaraPiso + "', 3550308, 26)");
      const auto wTabelas = bench::TabelasQueCresceram(wCon, wAntes, bench::LinhasPorTabela(wCon, c.Codigo));
      std::printf("resumo das linhas gravadas (%zu tabelas): %016llx\n", wTabelas.size(),
                  bench::ResumoTabelas(wCon, c.Codigo, wTabelas));
      long long wLinhasGravadas = 0;
      const double sPiso = bench::InsercaoPiso(wCon, wTabelas, c.Codigo, c.Piso, wLinhasGravadas);
      std::printf("arquivo: %lld linhas, %lld lançamentos em %.2f s (%.0f linhas/s; processador %.2f s, %.0f linhas/s)\n",
                  wLidas, wLancamentos, s, wLidas / (s > 0 ? s : 1e-9), sCPU, wLidas / (sCPU > 0 ? sCPU : 1e-9));
      std::printf("piso de inserção: %lld linhas gravadas pela importação, inseridas de novo em %.2f s (%.0f linhas/s; "
                  "a importação gravou %.0f linhas/s)\n",
                  wLinhasGravadas, sPiso, wLinhasGravadas / (sPiso > 0 ? sPiso : 1e-9),
                  wLinhasGravadas / (s > 0 ? s : 1e-9));
      bench::ImprimeRazao("importação (linhas gravadas por segundo)", wLinhasGravadas / (s > 0 ? s : 1e-9),
                          wLinhasGravadas / (sPiso > 0 ? sPiso : 1e-9));
      std::printf("memória: pico %.1f MB na importação de %lld linhas (heap do programa: pico %.1f MB)\n", wPicos.back(),
                  wLidas, wHeaps.back());
      // ESCRITA_BENCH_SO_LANCAMENTOS: the exits' import alone (to profile or time it), nothing after.
      if (std::getenv("ESCRITA_BENCH_SO_LANCAMENTOS")) continue;

      // The installments of the exits just stored.
      const long long wDup = EscreveDuplicatas(wArquivo, wLancamentos);
      const auto wAntesDup = bench::LinhasPorTabela(wCon, c.Codigo);
      TComponent wDonoDup(nullptr);
      auto* d = TImportacaoDuplicatasMGR::CreateMgr(&wDonoDup);
      d->setTipoImportacaoAutomatica(tiaTrovo);
      d->SetCodEmp(c.Codigo);
      d->SetDataIni(EncodeDate(2024, 3, 1));
      d->SetDataFim(EncodeDate(2024, 3, 31));
      d->SetListaArquivos({wArquivo});
      d->SetTamanhoPacote(wPacote);
      wPicoProprio = bench::ZeraPico() && wPicoProprio;
      const auto wOperacoesAntesDup = bench::OperacoesPorTabela(wCon);
      wHeap = std::make_unique<bench::TPicoHeap>();
      const auto t1 = std::chrono::steady_clock::now();
      d->Execute();
      const double sDup = bench::Segundos(t1);
      wHeapsDup.push_back(wHeap->Para());
      wHeap.reset();
      wPicosDup.push_back(bench::PicoDesdeZeroMB());
      bench::ImprimeOperacoes("duplicatas", wOperacoesAntesDup, bench::OperacoesPorTabela(wCon));
      wDupRodada.push_back(wDup);
      const auto wTabelasDup = bench::TabelasQueCresceram(wCon, wAntesDup, bench::LinhasPorTabela(wCon, c.Codigo));
      const long long wParcelas =
          wCon.ValorSQL("select count(*) from OKA_EMP_TMOVSAIPAR where BDCODEMP = " + std::to_string(c.Codigo)).AsInt64Def();
      if (d->GetLinhasLidas() != wDup || wParcelas != wDup)
        throw Exception("duplicatas: lidas " + std::to_string(d->GetLinhasLidas()) + ", gravadas " +
                        std::to_string(wParcelas) + " de " + std::to_string(wDup) + " linhas");
      std::printf("resumo das duplicatas gravadas (%zu tabelas): %016llx\n", wTabelasDup.size(),
                  bench::ResumoTabelas(wCon, c.Codigo, wTabelasDup));
      long long wLinhasDup = 0;
      const double sPisoDup = bench::InsercaoPiso(wCon, wTabelasDup, c.Codigo, c.Piso, wLinhasDup);
      std::printf("duplicatas: %lld linhas em %.2f s (%.0f linhas/s); piso: %lld linhas inseridas de novo em %.2f s "
                  "(%.0f linhas/s)\n",
                  wDup, sDup, wDup / (sDup > 0 ? sDup : 1e-9), wLinhasDup, sPisoDup,
                  wLinhasDup / (sPisoDup > 0 ? sPisoDup : 1e-9));
      bench::ImprimeRazao("duplicatas (linhas gravadas por segundo)", wLinhasDup / (sDup > 0 ? sDup : 1e-9),
                          wLinhasDup / (sPisoDup > 0 ? sPisoDup : 1e-9));
      std::printf("memória: pico %.1f MB nas duplicatas de %lld linhas (heap do programa: pico %.1f MB)\n",
                  wPicosDup.back(), wDup, wHeapsDup.back());

      // The inventory of as many lines.
      const long long wInv = EscreveInventario(wCon, wArquivo, wLidas, c.Codigo);
      const auto wAntesInv = bench::LinhasPorTabela(wCon, c.Codigo);
      TComponent wDonoInv(nullptr);
      auto* v = TImportacaoLancamentoInventarioMGR::CreateMgr(&wDonoInv);
      v->setTipoImportacaoAutomatica(tiaTrovo);
      v->SetCodEmp(c.Codigo);
      v->SetDataIni(EncodeDate(2024, 3, 1));
      v->SetDataFim(EncodeDate(2024, 3, 31));
      v->SetArquivo(wArquivo);
      wPicoProprio = bench::ZeraPico() && wPicoProprio;
      // The inventory's own heap: above what the earlier imports of the round still hold.
      const double wHeapAntesInv = bench::HeapMB();
      wHeap = std::make_unique<bench::TPicoHeap>();
      const auto wOperacoesAntesInv = bench::OperacoesPorTabela(wCon);
      const auto t2 = std::chrono::steady_clock::now();
      v->Execute();
      const double sInv = bench::Segundos(t2);
      wHeapsInv.push_back(wHeap->Para() - wHeapAntesInv);
      wHeap.reset();
      wPicosInv.push_back(bench::PicoDesdeZeroMB());
      bench::ImprimeOperacoes("inventário", wOperacoesAntesInv, bench::OperacoesPorTabela(wCon));
      const long long wInvGravados =
          wCon.ValorSQL("select count(*) from OKA_EMP_TMOVINV where BDCODEMP = " + std::to_string(c.Codigo)).AsInt64Def();
      if (v->GetLinhasLidas() != wInv || wInvGravados != wInv)
        throw Exception("inventário: lidas " + std::to_string(v->GetLinhasLidas()) + ", gravadas " +
                        std::to_string(wInvGravados) + " de " + std::to_string(wInv) + " linhas");
      const auto wTabelasInv = bench::TabelasQueCresceram(wCon, wAntesInv, bench::LinhasPorTabela(wCon, c.Codigo));
      std::printf("resumo do inventário gravado (%zu tabelas): %016llx\n", wTabelasInv.size(),
                  bench::ResumoTabelas(wCon, c.Codigo, wTabelasInv));
      long long wLinhasInv = 0;
      const double sPisoInv = bench::InsercaoPiso(wCon, wTabelasInv, c.Codigo, c.Piso, wLinhasInv);
      std::printf("inventário: %lld linhas em %.2f s (%.0f linhas/s); piso: %lld linhas inseridas de novo em %.2f s "
                  "(%.0f linhas/s)\n",
                  wInv, sInv, wInv / (sInv > 0 ? sInv : 1e-9), wLinhasInv, sPisoInv,
                  wLinhasInv / (sPisoInv > 0 ? sPisoInv : 1e-9));
      bench::ImprimeRazao("inventário (linhas gravadas por segundo)", wLinhasInv / (sInv > 0 ? sInv : 1e-9),
                          wLinhasInv / (sPisoInv > 0 ? sPisoInv : 1e-9));
      std::printf("memória: pico %.1f MB no inventário de %lld linhas (heap do programa: pico %.1f MB acima do início "
                  "do inventário)\n",
                  wPicosInv.back(), wInv, wHeapsInv.back());

      // The product lines of the exits' items, of the products the inventory registered.
      const long long wPro = EscreveProdutos(wArquivo, wLancamentos);
      const auto wAntesPro = bench::LinhasPorTabela(wCon, c.Codigo);
      const std::string wContaPro = "select count(*) from OKA_EMP_TMOVPROSAI where BDCODEMP = " + std::to_string(c.Codigo);
      const long long wProAntes = wCon.ValorSQL(wContaPro).AsInt64Def();
      TComponent wDonoPro(nullptr);
      auto* p = TImportacaoLancamentoProdutoMGR::CreateMgr(&wDonoPro);
      p->setTipoImportacaoAutomatica(tiaIntegracaoArquivosCliente);
      p->SetTamanhoPacote(wPacote);
      p->SetCodEmp(c.Codigo);
      p->SetDataIni(EncodeDate(2024, 3, 1));
      p->SetDataFim(EncodeDate(2024, 3, 31));
      p->SetArquivo(wArquivo);
      wPicoProprio = bench::ZeraPico() && wPicoProprio;
      const auto wOperacoesAntesPro = bench::OperacoesPorTabela(wCon);
      const double wHeapAntesPro = bench::HeapMB();
      wHeap = std::make_unique<bench::TPicoHeap>();
      const auto t3 = std::chrono::steady_clock::now();
      p->Execute();
      const double sPro = bench::Segundos(t3);
      wHeapsPro.push_back(wHeap->Para() - wHeapAntesPro);
      wHeap.reset();
      wPicosPro.push_back(bench::PicoDesdeZeroMB());
      bench::ImprimeOperacoes("linhas de produto", wOperacoesAntesPro, bench::OperacoesPorTabela(wCon));
      const long long wProGravados = wCon.ValorSQL(wContaPro).AsInt64Def() - wProAntes;
      if (p->GetLinhasLidas() != wPro || wProGravados != wPro)
        throw Exception("linhas de produto: lidas " + std::to_string(p->GetLinhasLidas()) + ", gravadas " +
                        std::to_string(wProGravados) + " de " + std::to_string(wPro) + " linhas");
      const auto wTabelasPro = bench::TabelasQueCresceram(wCon, wAntesPro, bench::LinhasPorTabela(wCon, c.Codigo));
      std::printf("resumo das linhas de produto gravadas (%zu tabelas): %016llx\n", wTabelasPro.size(),
                  bench::ResumoTabelas(wCon, c.Codigo, wTabelasPro));
      long long wLinhasPro = 0;
      const double sPisoPro = bench::InsercaoPiso(wCon, wTabelasPro, c.Codigo, c.Piso, wLinhasPro);
      std::printf("linhas de produto: %lld linhas em %.2f s (%.0f linhas/s); piso: %lld linhas inseridas de novo em "
                  "%.2f s (%.0f linhas/s)\n",
                  wPro, sPro, wPro / (sPro > 0 ? sPro : 1e-9), wLinhasPro, sPisoPro,
                  wLinhasPro / (sPisoPro > 0 ? sPisoPro : 1e-9));
      bench::ImprimeRazao("linhas de produto (linhas gravadas por segundo)", wLinhasPro / (sPro > 0 ? sPro : 1e-9),
                          wLinhasPro / (sPisoPro > 0 ? sPisoPro : 1e-9));
      std::printf("memória: pico %.1f MB nas linhas de produto de %lld linhas (heap do programa: pico %.1f MB acima do "
                  "início delas)\n",
                  wPicosPro.back(), wPro, wHeapsPro.back());
    }
    TPackagesUtil::RemoveTela("TfrImportacaoSpedTreeView");
    if (!wPicoProprio)
      std::printf("memória: o sistema não zerou o pico residente: os picos contam desde o início do processo\n");
    const double wMais = static_cast<double>(wLidasRodada[1] - wLidasRodada[0]);
    std::printf("memória: de %lld para %lld linhas o pico cresceu %.1f MB; o heap do programa, %.0f bytes por linha a mais\n",
                wLidasRodada[0], wLidasRodada[1], wPicos[1] - wPicos[0],
                wMais > 0 ? (wHeaps[1] - wHeaps[0]) * 1048576.0 / wMais : 0.0);
    if (std::getenv("ESCRITA_BENCH_SO_LANCAMENTOS")) {
      TConexaoBanco::DefineAtual(nullptr);
      wCon.Desconecta();
      return;
    }
    const double wMaisDup = static_cast<double>(wDupRodada[1] - wDupRodada[0]);
    std::printf("memória: de %lld para %lld duplicatas o pico cresceu %.1f MB; o heap do programa, %.0f bytes por linha a "
                "mais\n",
                wDupRodada[0], wDupRodada[1], wPicosDup[1] - wPicosDup[0],
                wMaisDup > 0 ? (wHeapsDup[1] - wHeapsDup[0]) * 1048576.0 / wMaisDup : 0.0);
    std::printf("memória: de %lld para %lld linhas de inventário o pico cresceu %.1f MB; o heap do programa, %.0f bytes "
                "por linha a mais\n",
                wLidasRodada[0], wLidasRodada[1], wPicosInv[1] - wPicosInv[0],
                wMais > 0 ? (wHeapsInv[1] - wHeapsInv[0]) * 1048576.0 / wMais : 0.0);
    std::printf("memória: de %lld para %lld linhas de produto o pico cresceu %.1f MB; o heap do programa, %.0f bytes "
                "por linha a mais\n",
                wLidasRodada[0], wLidasRodada[1], wPicosPro[1] - wPicosPro[0],
                wMais > 0 ? (wHeapsPro[1] - wHeapsPro[0]) * 1048576.0 / wMais : 0.0);
    TConexaoBanco::DefineAtual(nullptr);
    wCon.Desconecta();
  });
  std::error_code ec;
  fs::remove(wArquivo, ec);
  if (wTemporario && !wBanco.empty()) fs::remove(wBanco, ec);
  return wRet;
}
