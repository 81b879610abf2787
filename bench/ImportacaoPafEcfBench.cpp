// Time and memory of the PAF-ECF import end to end: a generated file of N readings of one machine,
// each with a rate totaliser and an exempt one and 300 items of 300 products (a company of SPED
// profile B, so that the items become item totals by rate), imported into a company of a new
// database as "escrita importar paf-ecf" does: the file read line by line, the readings staged and
// chained, the review confirmed without a screen. Prints the readings and lines per second, the
// insert floor of the same run (the rows the import stored inserted again, one prepared statement per
// table, in one transaction) against the rows per second the import stored, their ratio, a digest of
// the rows stored and the peak memory; then the same for a file of ten times the readings in another
// company, and how much the program's heap peak grew.
//
//   escrita_bench_importacao_paf_ecf [leituras=20] [leituras da segunda rodada=10 x leituras] [banco]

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
#include "import/other/uImportacaoPAFECFMGR.h"
#include "platform/kvt/Ambiente.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/PackagesUtil.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/Instalador.h"

namespace fs = std::filesystem;
using namespace escrita;

namespace ImportacaoPafEcfBench_ {

struct TEmpresaBench {
  int Codigo, Piso;
  const char *CNPJ, *Mascara, *MascaraPiso;
};
constexpr TEmpresaBench cEmpresas[] = {{1, 2, "12345678000195", "12.345.678/0001-95", "11.444.777/0001-61"},
                                       {3, 4, "23456789000106", "23.456.789/0001-06", "22.555.888/0001-72"}};
constexpr int cItens = 300;

std::string Num(long long v, size_t n) {
  std::string s = std::to_string(v);
  return std::string(n > s.size() ? n - s.size() : 0, '0') + s;
}
// A record: blanks of prTamanho characters, the type and each field at its position.
std::string Registro(const char* prTipo, size_t prTamanho, const std::vector<std::pair<int, std::string>>& prCampos) {
  std::string l(prTamanho, ' ');
  l.replace(0, 3, prTipo);
  l.replace(3, 20, "BENCH-ECF-0001      ");
  for (const auto& [p, t] : prCampos) l.replace(static_cast<size_t>(p - 1), t.size(), t);
  return l;
}

// A file of prLeituras readings from 1 March 2024 on (a day each); answers its lines.
long long EscreveArquivo(const std::string& prNome, int prLeituras, const char* prCNPJ) {
  std::ofstream o(prNome, std::ios::binary);
  long long n = 0;
  auto wLinha = [&](const std::string& l) {
    o << l << "\r\n";
    ++n;
  };
  auto wData = [](int i) {
    TDateTime d;
    TryEncodeDate(2024, 3, 1, d);
    return FormatDateTime("yyyymmdd", TDateTime(d.Value + i));
  };
  const long long wBruta = cItens * 1000LL + 50000;  // 300 items of 10,00 and 500,00 exempt
  wLinha(Registro("E00", 270, {}));
  wLinha(Registro("E01", 166, {{96, "001"}, {99, prCNPJ}, {128, wData(0)}, {136, wData(prLeituras - 1)}}));
  wLinha(Registro("E11", 136, {{45, Num(prLeituras, 6)}, {51, "000001"}, {57, Num(prLeituras * 1000LL, 6)},
                               {105, Num(100000000 + wBruta * prLeituras, 18)}}));
  for (int i = 0; i < prLeituras; ++i)
    wLinha(Registro("E12", 101, {{47, Num(i + 1, 6)}, {53, Num((i + 1) * 1000LL, 6)}, {59, "000001"}, {65, wData(i)},
                                 {87, Num(wBruta, 14)}}));
  for (int i = 0; i < prLeituras; ++i) {
    wLinha(Registro("E13", 72, {{47, Num(i + 1, 6)}, {53, "01T1700"}, {60, Num(cItens * 1000LL, 13)}}));
    wLinha(Registro("E13", 72, {{47, Num(i + 1, 6)}, {53, "I1     "}, {60, Num(50000, 13)}}));
  }
  for (int i = 0; i < prLeituras; ++i)
    for (int k = 0; k < cItens; ++k) {
      const std::string wCodigo = "P" + std::to_string(k + 1);
      wLinha(Registro("E15", 267,
                      {{47, Num(i * 1000LL + k + 1, 6)}, {59, "001"}, {62, wCodigo + std::string(14 - wCodigo.size(), ' ')},
                       {76, "PRODUTO " + wCodigo}, {176, Num(1000, 7)}, {183, "UN "}, {186, Num(1000, 8)},
                       {210, Num(1000, 14)}, {224, "01T1700"}, {231, "N"}, {266, "3"}, {267, "2"}}));
    }
  wLinha("EAD" + std::string(256, 'A'));
  return n;
}

}  // namespace ImportacaoPafEcfBench_

using namespace ImportacaoPafEcfBench_;

int main(int argc, char** argv) {
  const int wLeituras = argc > 1 ? std::atoi(argv[1]) : 20;
  const int wLeiturasGrande = argc > 2 ? std::atoi(argv[2]) : wLeituras * 10;
  std::string wBanco = argc > 3 ? argv[3] : "";
  const bool wTemporario = wBanco.empty();
  const std::string wPid = std::to_string(::getpid());
  const std::string wArquivo = (fs::temp_directory_path() / ("escrita-paf-ecf-" + wPid + ".txt")).string();
  const int wRet = bench::Roda("escrita_bench_importacao_paf_ecf", [&]() {
    if (wLeituras < 1 || wLeiturasGrande < 1 || wLeiturasGrande > 900)
      throw Exception("Quantidade inválida: informe de 1 a 900 leituras.");
    TAmbiente::SetDesassistido(true);
    bench::RegistraTemporario(wArquivo);
    if (wTemporario) {
      wBanco = (fs::temp_directory_path() / ("escrita-bench-paf-ecf-" + wPid + ".fdb")).string();
      bench::RegistraTemporario(wBanco);
      CriaBancoComSchema(wBanco, ESCRITA_SCHEMA_DIR);
    }
    TConexaoBanco wCon;
    wCon.Conecta(wBanco);
    TConexaoBanco::DefineAtual(&wCon);
    wCon.ExecSQL("INSERT INTO TCIDADE (BDCODCID, BDNOMCID, BDCODUF, BDCODIBGE) VALUES (3550308, 'São Paulo', 26, 3550308)");
    wCon.ExecSQL("INSERT INTO OKA_BASE_TNATOP (BDCODNAT, BDTIPONAT, BDCLASSIFICACAO, BDNOMENAT) VALUES "
                 "(5102000, 1, 'VENDA', 'Venda de mercadoria adquirida')");
    std::vector<double> wHeaps;
    std::vector<int> wLeiturasRodada;
    for (size_t e = 0; e < 2; ++e) {
      const TEmpresaBench& c = cEmpresas[e];
      const int wQtd = e == 0 ? wLeituras : wLeiturasGrande;
      wCon.ExecSQL("INSERT INTO TEMPRESAS (BDCODEMP, BDNOMEMP, BDCNPJEMP, BDCODCID, BDCODUF, BDCODCONFICMSSPED, "
                   "BDPERFILSPED) VALUES (" + std::to_string(c.Codigo) + ", 'Bench', '" + c.Mascara +
                   "', 3550308, 26, 1, 1)");
      const long long wLinhas = EscreveArquivo(wArquivo, wQtd, c.CNPJ);
      wLeiturasRodada.push_back(wQtd);
      const auto wAntes = bench::LinhasPorTabela(wCon, c.Codigo);
      TComponent wDono(nullptr);
      auto* w = TImportacaoPAFECFMGR::CreateMgr(&wDono);
      w->setTipoImportacaoAutomatica(tiaTrovo);
      w->SetCodEmp(c.Codigo);
      TDateTime wIni, wFim;
      TryEncodeDate(2024, 1, 1, wIni);
      TryEncodeDate(2026, 12, 31, wFim);
      w->SetDataIni(wIni);
      w->SetDataFim(wFim);
      w->SetArquivos({wArquivo});
      w->SetCodNat(5102000);
      std::vector<std::string> wRetidas;
      TPackagesUtil::RegistraTela("TfrImportacaoPAFECFTreeView",
                                  ManipuladorConfirmacaoSemTela("TUtilImportacao_Sintegra_Treeview", &wRetidas));
      bench::ZeraPico();
      std::unique_ptr<bench::TPicoHeap> wHeap = std::make_unique<bench::TPicoHeap>();
      const auto t0 = std::chrono::steady_clock::now();
      const std::clock_t c0 = std::clock();
      w->Execute();
      const double s = bench::Segundos(t0);
      const double sCPU = static_cast<double>(std::clock() - c0) / CLOCKS_PER_SEC;
      wHeaps.push_back(wHeap->Para());
      wHeap.reset();
      const double wPico = bench::PicoDesdeZeroMB();
      TPackagesUtil::RemoveTela("TfrImportacaoPAFECFTreeView");
      const long long wGravadasLeituras =
          wCon.ValorSQL("select count(*) from OKA_EMP_TREDZ where BDCODEMP = " + std::to_string(c.Codigo)).AsInt64Def();
      if (wGravadasLeituras != wQtd || !wRetidas.empty())
        throw Exception("gravadas " + std::to_string(wGravadasLeituras) + " de " + std::to_string(wQtd) + " leituras" +
                        (wRetidas.empty() ? std::string() : " (" + wRetidas.front() + ")") +
                        (w->GetInconsistencias() && w->GetInconsistencias()->Count() > 0
                             ? ": " + w->GetInconsistencias()->Itens().front().FMensagem
                             : std::string()));
      wCon.ExecSQL("INSERT INTO TEMPRESAS (BDCODEMP, BDNOMEMP, BDCNPJEMP, BDCODCID, BDCODUF) VALUES (" +
                   std::to_string(c.Piso) + ", 'Piso', '" + c.MascaraPiso + "', 3550308, 26)");
      const auto wTabelas = bench::TabelasQueCresceram(wCon, wAntes, bench::LinhasPorTabela(wCon, c.Codigo));
      std::printf("resumo das linhas gravadas (%zu tabelas): %016llx\n", wTabelas.size(),
                  bench::ResumoTabelas(wCon, c.Codigo, wTabelas));
      long long wGravadas = 0;
      const double sPiso = bench::InsercaoPiso(wCon, wTabelas, c.Codigo, c.Piso, wGravadas);
      std::printf("arquivo: %d leituras, %lld linhas em %.2f s (%.1f leituras/s, %.0f linhas/s; processador %.2f s)\n",
                  wQtd, wLinhas, s, wQtd / (s > 0 ? s : 1e-9), wLinhas / (s > 0 ? s : 1e-9), sCPU);
      std::printf("piso de inserção: %lld linhas gravadas pela importação, inseridas de novo em %.2f s (%.0f linhas/s; "
                  "a importação gravou %.0f linhas/s)\n",
                  wGravadas, sPiso, wGravadas / (sPiso > 0 ? sPiso : 1e-9), wGravadas / (s > 0 ? s : 1e-9));
      bench::ImprimeRazao("importação (linhas gravadas por segundo)", wGravadas / (s > 0 ? s : 1e-9),
                          wGravadas / (sPiso > 0 ? sPiso : 1e-9));
      std::printf("memória: pico %.1f MB na importação de %d leituras (heap do programa: pico %.1f MB)\n", wPico, wQtd,
                  wHeaps.back());
    }
    std::printf("memória: de %d para %d leituras o pico do heap do programa cresceu %.1f MB\n", wLeiturasRodada[0],
                wLeiturasRodada[1], wHeaps[1] - wHeaps[0]);
    TConexaoBanco::DefineAtual(nullptr);
    wCon.Desconecta();
  });
  std::error_code ec;
  fs::remove(wArquivo, ec);
  if (wTemporario && !wBanco.empty()) fs::remove(wBanco, ec);
  return wRet;
}
