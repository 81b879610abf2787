// Time and memory of the NF-e import, end to end and parsing alone.
//
//   escrita_bench_importacao_nfe [notas=2000] [banco] [tela]
//
// Writes that many demonstration notes of 10 lines (to a temporary folder), reads them alone with
// TXMLX_Doc (notes per second), then imports them all into a company of a new database (or of the
// database given) as the command line does, confirmed without a review, and prints the notes per
// second and the peak resident memory. The floor of the same run: the notes parsed again and the
// rows the import stored in the company's tables inserted again (for a second company), one prepared
// INSERT per table in one transaction; the import's rate over the floor's is printed as the ratio.
// A digest of the rows stored (bench::ResumoTabelas) lets two builds show they store the same rows.
// With "tela" the run goes through the host's review screen
// instead, confirmed by its handler without a screen (the entries kept in memory until the review).

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "../app/escrita/Comandos.h"
#include "BenchComum.h"
#include "import/framework/uImportacaoPadraoYK.h"
#include "import/framework/uUtilImportacao_Padrao_YK_Treeview.h"
#include "import/nfe/uXMLImportNFe.h"
#include "platform/kvt/Ambiente.h"
#include "platform/kvt/PackagesUtil.h"
#include "platform/kvt/XMLX.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/Instalador.h"

namespace fs = std::filesystem;
using namespace escrita;

namespace ImportacaoNFeBench_ {

double ResidenteMB() {
  struct rusage wUso {};
  getrusage(RUSAGE_SELF, &wUso);
  return wUso.ru_maxrss / 1024.0;
}

// Processor time of the process (user and system): steadier than the clock on a busy machine.
double SegundosCPU() {
  struct rusage wUso {};
  getrusage(RUSAGE_SELF, &wUso);
  return wUso.ru_utime.tv_sec + wUso.ru_stime.tv_sec + (wUso.ru_utime.tv_usec + wUso.ru_stime.tv_usec) / 1e6;
}

double Segundos(std::chrono::steady_clock::time_point t0) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

}  // namespace ImportacaoNFeBench_

using namespace ImportacaoNFeBench_;

int main(int argc, char** argv) {
  const int wNotas = argc > 1 ? std::atoi(argv[1]) : 2000;
  std::string wBanco = argc > 2 ? argv[2] : "";
  const bool wTela = argc > 3 && std::string(argv[3]) == "tela";
  if (wBanco == "-") wBanco.clear();
  const bool wTemporario = wBanco.empty();
  const std::string wPid = std::to_string(::getpid());
  const fs::path wPasta = fs::temp_directory_path() / ("escrita-bench-nfe-" + wPid);
  const int wRet = bench::Roda("escrita_bench_importacao_nfe", [&]() {
    if (wNotas < 10) throw Exception("Quantidade inválida: informe ao menos 10 notas.");
    TAmbiente::SetDesassistido(true);
    if (wTemporario) {
      wBanco = (fs::temp_directory_path() / ("escrita-bench-nfe-" + wPid + ".fdb")).string();
      bench::RegistraTemporario(wBanco);
      CriaBancoComSchema(wBanco, ESCRITA_SCHEMA_DIR);
    }
    TConexaoBanco wCon;
    wCon.Conecta(wBanco);
    TConexaoBanco::DefineAtual(&wCon);
    wCon.ExecSQL("INSERT INTO TCIDADE (BDCODCID, BDNOMCID, BDCODUF, BDCODIBGE) VALUES (3550308, 'São Paulo', 26, 3550308)");
    wCon.ExecSQL("INSERT INTO TEMPRESAS (BDCODEMP, BDNOMEMP, BDCNPJEMP, BDCODCID, BDCODUF) VALUES "
                 "(1, 'Bench', '11222333000181', 3550308, 26)");
    wCon.ExecSQL("INSERT INTO TEMPRESAS (BDCODEMP, BDNOMEMP, BDCNPJEMP, BDCODCID, BDCODUF) VALUES "
                 "(2, 'Bench piso', '11444777000161', 3550308, 26)");
    const auto wLinhasAntes = bench::LinhasPorTabela(wCon, 1);
    // The notes.
    std::error_code e;
    fs::create_directories(wPasta / "todas", e);
    std::vector<std::string> wTextos;
    for (int n = 1; n <= wNotas; ++n) {
      wTextos.push_back(app::TextoNFeGerada("12345678000276", "11222333000181", n, 10));
      std::ofstream(wPasta / "todas" / ("n" + std::to_string(n) + ".xml"), std::ios::binary) << wTextos.back();
    }
    // Parsing alone.
    auto t0 = std::chrono::steady_clock::now();
    const double c0 = SegundosCPU();
    size_t wDet = 0;
    for (const auto& t : wTextos) {
      TXMLX_Doc d;
      d.LoadFromText(t);
      wDet += d.GetListNodes("det").size();
    }
    const double sLeitura = Segundos(t0), scLeitura = SegundosCPU() - c0;
    if (wDet != static_cast<size_t>(wNotas) * 10) throw Exception("a leitura não achou todos os itens");
    // The texts go before the run: the peak memory below is the import's, not the bench's copies.
    std::vector<std::string>().swap(wTextos);
    std::printf("leitura: %d notas em %.3f s (%.0f notas/s; processador %.0f notas/s)\n", wNotas, sLeitura,
                wNotas / (sLeitura > 0 ? sLeitura : 1e-9), wNotas / (scLeitura > 0 ? scLeitura : 1e-9));
    // End to end.
    std::vector<std::string> wRetidos;
    if (wTela)
      TPackagesUtil::RegistraTela("TfrImportacaoNFeTreeView",
                                  ManipuladorConfirmacaoSemTela("TUtilImportacao_NFe_Treeview", &wRetidos));
    double wTaxa = 0;
    std::pair<std::map<std::string, bench::TOperacoesTabela>, std::map<std::string, bench::TOperacoesTabela>> wOperacoes;
    auto Importa = [&](const fs::path& prPasta, int prQtd) {
      std::vector<std::string> wArquivos;
      for (const auto& a : fs::directory_iterator(prPasta)) wArquivos.push_back(a.path().string());
      // The folder's listing order is the file system's: sorted, the rows (and their digest) are the
      // same in any temporary folder.
      std::sort(wArquivos.begin(), wArquivos.end());
      TComponent wDono(nullptr);
      auto* f = new TImportacaoPadraoYK(&wDono, tdNFe);
      f->FCodEmp = 1;
      f->FTipoImportacaoAutomatica = tiaTrovo;
      f->FChamarTreeview = wTela;
      for (const auto& a : wArquivos) f->FDiretorioArquivos.push_back({a, nullptr});
      const auto o = bench::OperacoesPorTabela(wCon);
      const auto t = std::chrono::steady_clock::now();
      const double c = SegundosCPU();
      f->IniciaProcesso();
      const double s = Segundos(t), sc = SegundosCPU() - c;
      wOperacoes = {o, bench::OperacoesPorTabela(wCon)};
      wTaxa = prQtd / (s > 0 ? s : 1e-9);
      std::printf("importação%s: %d notas em %.2f s (%.0f notas/s; processador %.2f s, %.0f notas/s); memória residente "
                  "(pico) %.1f MB\n",
                  wTela ? " (tela)" : "", prQtd, s, prQtd / (s > 0 ? s : 1e-9), sc, prQtd / (sc > 0 ? sc : 1e-9), ResidenteMB());
    };
    Importa(wPasta / "todas", wNotas);
    const long long wGravadas = wCon.ValorSQL("select count(*) from OKA_EMP_TMOVENT where BDCODEMP = 1").AsInt64Def();
    if (wGravadas != wNotas)
      throw Exception("importadas " + std::to_string(wGravadas) + " de " + std::to_string(wNotas) + " notas");
    // The floor: parsing again and the stored rows inserted again.
    const auto wTabelas = bench::TabelasQueCresceram(wCon, wLinhasAntes, bench::LinhasPorTabela(wCon, 1));
    std::printf("resumo das linhas gravadas (%zu tabelas): %016llx\n", wTabelas.size(),
                bench::ResumoTabelas(wCon, 1, wTabelas));
    for (int n = 1; n <= wNotas; ++n) wTextos.push_back(app::TextoNFeGerada("12345678000276", "11222333000181", n, 10));
    const auto tp = std::chrono::steady_clock::now();
    for (const auto& t : wTextos) {
      TXMLX_Doc d;
      d.LoadFromText(t);
      wDet += d.GetListNodes("det").size();
    }
    const double sParse = Segundos(tp);
    long long wLinhasPiso = 0;
    const auto wOperacoesPiso = bench::OperacoesPorTabela(wCon);
    const double sInsercao = bench::InsercaoPiso(wCon, wTabelas, 1, 2, wLinhasPiso);
    const double sPiso = sParse + sInsercao;
    bench::ImprimeOperacoes("importação", wOperacoes.first, wOperacoes.second);
    bench::ImprimeOperacoes("piso", wOperacoesPiso, bench::OperacoesPorTabela(wCon));
    std::printf("piso: %d notas lidas de novo e %lld linhas de %zu tabelas inseridas de novo em %.2f s (%.0f notas/s)\n",
                wNotas, wLinhasPiso, wTabelas.size(), sPiso, wNotas / (sPiso > 0 ? sPiso : 1e-9));
    bench::ImprimeRazao("importação", wTaxa, wNotas / (sPiso > 0 ? sPiso : 1e-9));
    TConexaoBanco::DefineAtual(nullptr);
    wCon.Desconecta();
  });
  std::error_code ec;
  fs::remove_all(wPasta, ec);
  if (wTemporario && !wBanco.empty()) fs::remove(wBanco, ec);
  return wRet;
}
