// Peak resident memory of reading a large SPED file through the importer: a file of about the size given and
// one of a hundredth of it are generated, each read to its end by the importer of a company (the
// 0000 check, the line loop, the dispatch, a handler counting the documents), and the growth of the
// peak resident memory of the large file is compared with that of the small one in the same run.
// Reading is streamed, so both peaks are within a few megabytes; more fails the run.
//
//   escrita_bench_leitura_sped [megabytes=1024] [banco]

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "BenchComum.h"
#include "import/sped/uImportacaoSpedMGR.h"
#include "platform/kvt/Dialogos.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/Instalador.h"
#include "platform/rtl/DateTime.h"
#include "platform/vcl/CheckBox_Padrao_KVT.h"

namespace fs = std::filesystem;
using namespace escrita;

namespace {

// Resident memory now (the peak of the process would keep the database creation's).
double ResidenteMB() {
  long wPaginas = 0, wResidentes = 0;
  if (FILE* f = std::fopen("/proc/self/statm", "r")) {
    if (std::fscanf(f, "%ld %ld", &wPaginas, &wResidentes) != 2) wResidentes = 0;
    std::fclose(f);
  }
  return static_cast<double>(wResidentes) * static_cast<double>(::sysconf(_SC_PAGESIZE)) / 1048576.0;
}

// A file of documents of about prBytes: C100 with its C170 items and C190 totals.
long long EscreveArquivo(const std::string& prNome, long long prBytes) {
  std::ofstream o(prNome, std::ios::binary);
  o << "|0000|017|0|01032024|31032024|EMPRESA BENCH|12345678000195||SP|123|3550308||A|1|\r\n|C001|0|\r\n";
  long long wDocs = 0;
  while (static_cast<long long>(o.tellp()) < prBytes) {
    ++wDocs;
    o << "|C100|1|0||55|00|1|" << wDocs << "|35240312345678000195550010000" << 100000 + wDocs % 900000
      << "1000001230|05032024|05032024|300,00|0|0,00|0,00|300,00|0|0,00|0,00|0,00|300,00|54,00|0,00|0,00|0,00|0,00|"
         "0,00|0,00|0,00|\r\n";
    for (int i = 1; i <= 3; ++i)
      o << "|C170|" << i << "|P" << i << "|PRODUTO \"" << i << "\" DE TESTE|1|UN|100,00|0,00|0|000|5102||100,00|"
        << "18,00|18,00|0,00|0,00|0,00|0|||0,00|0,00|0,00|01|100,00|1,65|||1,65|01|100,00|7,60|||7,60|||\r\n";
    o << "|C190|000|5102|18,00|300,00|300,00|54,00|0,00|0,00|0,00|0,00||\r\n";
  }
  o << "|C990|1|\r\n|9999|1|\r\n";
  return wDocs;
}

struct TLeitura {
  long long Documentos = 0;
  double Segundos = 0;
  double Pico = 0;
};

TLeitura Le(const std::string& prArquivo) {
  TComponent wDono(nullptr);
  auto* w = new TImportacaoSpedMGR(&wDono);
  w->Inicializa();
  w->SetEmpresa(1);
  w->SetDataIni(EncodeDate(2024, 3, 1));
  w->SetDataFim(EncodeDate(2024, 3, 31));
  w->SetArquivo(prArquivo);
  w->setTipoImportacaoAutomatica(tiaPulvo);  // nobody answers
  TLeitura r;
  r.Pico = ResidenteMB();
  w->SetHandlerRegistro("C100", [&r] {
    if (++r.Documentos % 256 == 0) r.Pico = std::max(r.Pico, ResidenteMB());
  });
  const auto t0 = std::chrono::steady_clock::now();
  w->Execute();
  r.Segundos = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  if (w->GetInconsistencias()->CountErros() > 0)
    throw Exception("a leitura falhou: " + w->GetInconsistencias()->Items(0).FMensagem);
  r.Pico = std::max(r.Pico, ResidenteMB());
  delete w;
  return r;
}

}  // namespace

int main(int argc, char** argv) {
  const long long wMegas = argc > 1 ? std::atoll(argv[1]) : 1024;
  std::string wBanco = argc > 2 ? argv[2] : "";
  const bool wTemporario = wBanco.empty();
  const std::string wPid = std::to_string(::getpid());
  const std::string wPequeno = (fs::temp_directory_path() / ("escrita-sped-p-" + wPid + ".txt")).string();
  const std::string wGrande = (fs::temp_directory_path() / ("escrita-sped-g-" + wPid + ".txt")).string();
  const int wRet = bench::Roda("escrita_bench_leitura_sped", [&]() {
    if (wMegas < 2) throw Exception("Tamanho inválido: informe ao menos 2 megabytes.");
    bench::RegistraTemporario(wPequeno);
    bench::RegistraTemporario(wGrande);
    if (wTemporario) {
      wBanco = (fs::temp_directory_path() / ("escrita-bench-sped-" + wPid + ".fdb")).string();
      bench::RegistraTemporario(wBanco);
      CriaBancoComSchema(wBanco, ESCRITA_SCHEMA_DIR);
    }
    TConexaoBanco wCon;
    wCon.Conecta(wBanco);
    TConexaoBanco::DefineAtual(&wCon);
    wCon.ExecSQL("INSERT INTO TEMPRESAS (BDCODEMP, BDNOMEMP, BDCNPJEMP) VALUES (1, 'Bench', '12.345.678/0001-95')");
    const long long wBytes = wMegas * 1024 * 1024;
    EscreveArquivo(wPequeno, wBytes / 100);
    EscreveArquivo(wGrande, wBytes);
    const double wBase = ResidenteMB();
    const TLeitura p = Le(wPequeno);
    const TLeitura g = Le(wGrande);
    const double wCrescP = p.Pico - wBase, wCrescG = g.Pico - wBase;
    std::printf("arquivo pequeno: %.1f MB, %lld documentos em %.2f s\n", wBytes / 100 / 1048576.0, p.Documentos,
                p.Segundos);
    std::printf("arquivo grande: %.1f MB, %lld documentos em %.2f s (%.0f MB/s)\n", wBytes / 1048576.0, g.Documentos,
                g.Segundos, wBytes / 1048576.0 / (g.Segundos > 0 ? g.Segundos : 1));
    std::printf("memória residente: %.1f MB antes; pico %.1f MB no pequeno (+%.1f), %.1f MB no grande (+%.1f); "
                "razão grande/pequeno %.3f\n",
                wBase, p.Pico, wCrescP, g.Pico, wCrescG, p.Pico > 0 ? g.Pico / p.Pico : 0.0);
    // The floor: the large file's lines read and cut at their separators, nothing more.
    const auto tp = std::chrono::steady_clock::now();
    long long wCampos = 0;
    {
      std::ifstream f(wGrande, std::ios::binary);
      std::string l;
      while (std::getline(f, l))
        for (size_t i = l.find('|'); i != std::string::npos; i = l.find('|', i + 1)) ++wCampos;
    }
    const double sPiso = std::chrono::duration<double>(std::chrono::steady_clock::now() - tp).count();
    std::printf("piso (as linhas do arquivo grande lidas e cortadas nos separadores, %lld campos): %.2f s (%.0f MB/s)\n",
                wCampos, sPiso, wBytes / 1048576.0 / (sPiso > 0 ? sPiso : 1e-9));
    bench::ImprimeRazao("leitura", 1.0 / (g.Segundos > 0 ? g.Segundos : 1e-9), 1.0 / (sPiso > 0 ? sPiso : 1e-9));
    if (g.Documentos <= p.Documentos) throw Exception("o arquivo grande não foi lido até o fim");
    if (g.Pico - p.Pico > 8.0)
      throw Exception("a memória cresceu com o arquivo: +" + std::to_string(g.Pico - p.Pico) + " MB");
    TConexaoBanco::DefineAtual(nullptr);
    wCon.Desconecta();
  });
  std::error_code ec;
  fs::remove(wPequeno, ec);
  fs::remove(wGrande, ec);
  if (wTemporario && !wBanco.empty()) fs::remove(wBanco, ec);
  return wRet;
}
