// Time and memory of the NFS-e import of Abrasf files read by their own manager, end to end.
//
//   escrita_bench_importacao_nfse [notas=2000] [banco]
//
// Writes that many demonstration service notes (to a temporary folder), imports them all into a
// company of a new database (or of the database given) as "escrita importar nfse" does, confirmed
// without a review, and prints the notes per second and the peak resident memory. The floor of the
// same run: the rows the import stored in the company's tables inserted again (for a second
// company), one prepared INSERT per table in one transaction; the import's rate over the floor's is
// printed as the ratio.

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "../app/escrita/Comandos.h"
#include "BenchComum.h"
#include "import/nfse/uImportacaoNFSe.h"
#include "platform/kvt/Ambiente.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/Instalador.h"

namespace fs = std::filesystem;
using namespace escrita;

int main(int argc, char** argv) {
  const int wNotas = argc > 1 ? std::atoi(argv[1]) : 2000;
  std::string wBanco = argc > 2 ? argv[2] : "";
  if (wBanco == "-") wBanco.clear();
  const bool wTemporario = wBanco.empty();
  const std::string wPid = std::to_string(::getpid());
  const fs::path wPasta = fs::temp_directory_path() / ("escrita-bench-nfse-" + wPid);
  const int wRet = bench::Roda("escrita_bench_importacao_nfse", [&]() {
    if (wNotas < 10) throw Exception("Quantidade inválida: informe ao menos 10 notas.");
    TAmbiente::SetDesassistido(true);
    if (wTemporario) {
      wBanco = (fs::temp_directory_path() / ("escrita-bench-nfse-" + wPid + ".fdb")).string();
      bench::RegistraTemporario(wBanco);
      CriaBancoComSchema(wBanco, ESCRITA_SCHEMA_DIR);
    }
    TConexaoBanco wCon;
    wCon.Conecta(wBanco);
    TConexaoBanco::DefineAtual(&wCon);
    // A company of a city linked to the Abrasf layout, with its service defaults and natures.
    wCon.ExecSQL("INSERT INTO TCIDADE (BDCODCID, BDNOMCID, BDCODUF, BDCODIBGE) VALUES (2927408, 'Salvador', 5, 2927408)");
    wCon.ExecSQL("INSERT INTO OKA_BASE_TVINCULOISS (BDCODCID, BDREFVINCISS, BDCODTIPOISS, BDCODTIPOISSEXP) VALUES "
                 "(2927408, 202001, 10, 0)");
    wCon.ExecSQL("INSERT INTO TTERCEIRO (BDCODTER, BDNOMETER, BDCGCTER) VALUES (900, 'Padrão', '52.998.224/0001-00')");
    wCon.ExecSQL("INSERT INTO OKA_BASE_TACOESINCONS (BDCODPLANOINCONS, BDDESCRICAO, BDCODTERSER, BDESPECIESER, BDSERIESER) "
                 "VALUES (1, 'Plano', 900, 'NFSE', 'A')");
    for (const char* n : {"1933000", "2933000"})
      wCon.ExecSQL(std::string("INSERT INTO OKA_BASE_TNATOP (BDCODNAT, BDCLASSIFICACAO) VALUES (") + n + ", '" +
                   std::string(n).substr(0, 4) + "')");
    wCon.ExecSQL("INSERT INTO TEMPRESAS (BDCODEMP, BDNOMEMP, BDCNPJEMP, BDCODCID, BDCODUF, BDCODPLANOINCONS) VALUES "
                 "(1, 'Bench', '11222333000181', 2927408, 5, 1)");
    wCon.ExecSQL("INSERT INTO TEMPRESAS (BDCODEMP, BDNOMEMP, BDCNPJEMP, BDCODCID, BDCODUF, BDCODPLANOINCONS) VALUES "
                 "(2, 'Bench piso', '11444777000161', 2927408, 5, 1)");
    const auto wLinhasAntes = bench::LinhasPorTabela(wCon, 1);
    std::error_code e;
    fs::create_directories(wPasta, e);
    std::vector<std::string> wArquivos;
    for (int n = 1; n <= wNotas; ++n) {
      wArquivos.push_back((wPasta / ("s" + std::to_string(n) + ".xml")).string());
      std::ofstream(wArquivos.back(), std::ios::binary)
          << app::TextoNFSeGerada("12345678000195", "11222333000181", "Bench", 2927408, n);
    }
    const double wMemAntes = bench::MemoriaMB();
    TComponent wDono(nullptr);
    auto* f = new TImportacaoNFSe(&wDono, tdNFSe, false, true, false, 0);
    f->FCodEmp = 1;
    for (const auto& a : wArquivos) f->FDiretorioArquivos.push_back({a, nullptr, 0});
    const auto t = std::chrono::steady_clock::now();
    f->IniciaProcesso();
    const double s = bench::Segundos(t);
    const double wTaxa = wNotas / (s > 0 ? s : 1e-9);
    const long long wGravadas = wCon.ValorSQL("select count(*) from OKA_EMP_TMOVSER where BDCODEMP = 1").AsInt64Def();
    if (wGravadas != wNotas)
      throw Exception("importadas " + std::to_string(wGravadas) + " de " + std::to_string(wNotas) + " notas");
    std::printf("importação: %d notas em %.2f s (%.0f notas/s); memória residente %.1f MB antes, pico %.1f MB\n", wNotas,
                s, wTaxa, wMemAntes, bench::PicoMB());
    const auto wTabelas = bench::TabelasQueCresceram(wCon, wLinhasAntes, bench::LinhasPorTabela(wCon, 1));
    long long wLinhasPiso = 0;
    const double sPiso = bench::InsercaoPiso(wCon, wTabelas, 1, 2, wLinhasPiso);
    const double wTaxaPiso = wNotas / (sPiso > 0 ? sPiso : 1e-9);
    std::printf("piso: %lld linhas de %zu tabelas inseridas de novo em %.2f s (%.0f notas/s)\n", wLinhasPiso,
                wTabelas.size(), sPiso, wTaxaPiso);
    bench::ImprimeRazao("importação", wTaxa, wTaxaPiso);
    TConexaoBanco::DefineAtual(nullptr);
    wCon.Desconecta();
  });
  std::error_code ec;
  fs::remove_all(wPasta, ec);
  if (wTemporario && !wBanco.empty()) fs::remove(wBanco, ec);
  return wRet;
}
