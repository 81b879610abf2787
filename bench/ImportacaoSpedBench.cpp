// Time and memory of the SPED import end to end: a file of the number of lines given (block 0, then
// outgoing NF-e of C100 with two C170 items and their C190) and one of a tenth of it are imported
// into a company of a new database (or of the database given) as the command line does: stored keys
// looked up first, the file read, the review confirmed without a screen. Prints the lines per second,
// the floor of the same run (the files read again and cut into fields, and the stored rows inserted
// again for another company into the same tables, one prepared statement per table, in one
// transaction; against the rows per second the imports stored, and their ratio) and the
// growth of resident memory with each file (also its peak while the documents are read, before the
// confirm, and the program's heap then), and a digest of the company's rows in every table that holds
// any after the runs (two builds that store the same rows print the same digest); a growth of the
// large file above the small one's by more than 32 MB fails the run.
//
// With "sem-chave" the documents are of model 01, without an access key: each one is then looked for
// among the company's stored documents by model, series, number, participant and date (all of them
// of one day), and at the end the large file is imported once more (every document found stored,
// none written), with its time and what the database did in it.
//
//   escrita_bench_importacao_sped [linhas=100000] [banco] [sem-chave]

#include <malloc.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "BenchComum.h"
#include "core/uDigitoVerificador.h"
#include "import/sped/uImportacaoSpedMGR.h"
#include "import/sped/uImportacaoSpedSemTela.h"
#include "platform/kvt/Ambiente.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/Instalador.h"
#include "platform/kvt/dao/TextoSQL.h"

namespace fs = std::filesystem;
using namespace escrita;

namespace ImportacaoSpedBench_ {

// Resident memory now.
double ResidenteMB() {
  long wPaginas = 0, wResidentes = 0;
  if (FILE* f = std::fopen("/proc/self/statm", "r")) {
    if (std::fscanf(f, "%ld %ld", &wPaginas, &wResidentes) != 2) wResidentes = 0;
    std::fclose(f);
  }
  return static_cast<double>(wResidentes) * static_cast<double>(::sysconf(_SC_PAGESIZE)) / 1048576.0;
}

using bench::HeapMB;
double Segundos(std::chrono::steady_clock::time_point t0) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

// A file of about prLinhas lines whose documents are numbered from prPrimeiro; answers the lines.
long long EscreveArquivo(const std::string& prNome, long long prLinhas, long long prPrimeiro, long long& prDocs,
                         bool prSemChave) {
  std::ofstream o(prNome, std::ios::binary);
  o << "|0000|017|0|01032024|31032024|EMPRESA BENCH|12345678000195||SP|123|3550308||A|1|\r\n|0001|0|\r\n"
       "|0150|F1|CLIENTE|1058|11222333000181||111|3550308||RUA A|1||CENTRO|\r\n|0990|4|\r\n|C001|0|\r\n";
  long long n = 5;
  prDocs = 0;
  while (n + 4 <= prLinhas - 2) {
    const long long d = prPrimeiro + prDocs++;
    char wChave[64];
    std::snprintf(wChave, sizeof wChave, "352403123456780001955500100%07lld100000000", d % 10000000);
    if (prSemChave)
      o << "|C100|1|0|F1|01|00|1|" << d << "|";
    else
      o << "|C100|1|0|F1|55|00|1|" << d << "|" << wChave << DigitoChaveAcesso(wChave);
    o << "|05032024|05032024|200,00|0|0|0|200,00|9|0|0|0|200,00|36,00|0|0|0|0|0|0|0|\r\n";
    for (int i = 1; i <= 2; ++i)
      o << "|C170|" << i << "|P" << i << "|PRODUTO " << i << "|1|UN|100,00|0|0|000|5102||100,00|18,00|18,00|0|0|0|0"
        << "|||0|0|0|01|100,00|1,65|||1,65|01|100,00|7,60|||7,60||\r\n";
    o << "|C190|000|5102|18,00|200,00|200,00|36,00|0|0|0|0||\r\n";
    n += 4;
  }
  o << "|C990|" << n - 3 << "|\r\n|9999|" << n + 2 << "|\r\n";
  return n + 2;
}

struct TMedida {
  long long Linhas = 0, Documentos = 0;
  // Pico: the largest resident memory seen; Leitura: the largest while the file's documents were read
  // (before the review's confirm).
  double Segundos = 0, Pico = 0, Leitura = 0, Heap = 0;
};

TMedida Importa(const std::string& prArquivo, long long prLinhas, long long prDocs) {
  TMedida m;
  m.Linhas = prLinhas;
  m.Documentos = prDocs;
  m.Pico = ResidenteMB();
  TImportacaoSpedSemTela w(1, prArquivo);
  long long wContador = 0;
  w.SetAntesDeLer([&](TImportacaoSpedMGR& prImp) {
    TImportacaoSpedMGR* i = &prImp;
    i->SetHandlerRegistro("C100", [i, &m, &wContador] {
      i->SetDadosC100();
      if (++wContador % 512 == 0) {
        m.Pico = std::max(m.Pico, ResidenteMB());
        m.Heap = std::max(m.Heap, HeapMB());
      }
    });
  });
  const auto t0 = std::chrono::steady_clock::now();
  const TResultadoSpedSemTela r = w.Executa();
  m.Segundos = Segundos(t0);
  m.Leitura = m.Pico;
  m.Pico = std::max(m.Pico, ResidenteMB());
  if (r.FLinhasLidas != prLinhas)
    throw Exception("lidas " + std::to_string(r.FLinhasLidas) + " de " + std::to_string(prLinhas) + " linhas");
  return m;
}

}  // namespace ImportacaoSpedBench_

using namespace ImportacaoSpedBench_;

int main(int argc, char** argv) {
  const long long wLinhas = argc > 1 ? std::atoll(argv[1]) : 100000;
  std::string wBanco = argc > 2 ? argv[2] : "";
  if (wBanco == "-") wBanco.clear();
  const bool wSemChave = argc > 3 && std::string(argv[3]) == "sem-chave";
  const bool wTemporario = wBanco.empty();
  const std::string wPid = std::to_string(::getpid());
  const std::string wPequeno = (fs::temp_directory_path() / ("escrita-sped-imp-p-" + wPid + ".txt")).string();
  const std::string wGrande = (fs::temp_directory_path() / ("escrita-sped-imp-g-" + wPid + ".txt")).string();
  const int wRet = bench::Roda("escrita_bench_importacao_sped", [&]() {
    if (wLinhas < 200) throw Exception("Quantidade inválida: informe ao menos 200 linhas.");
    TAmbiente::SetDesassistido(true);
    bench::RegistraTemporario(wPequeno);
    bench::RegistraTemporario(wGrande);
    if (wTemporario) {
      wBanco = (fs::temp_directory_path() / ("escrita-bench-sped-imp-" + wPid + ".fdb")).string();
      bench::RegistraTemporario(wBanco);
      CriaBancoComSchema(wBanco, ESCRITA_SCHEMA_DIR);
    }
    TConexaoBanco wCon;
    wCon.Conecta(wBanco);
    TConexaoBanco::DefineAtual(&wCon);
    wCon.ExecSQL("INSERT INTO TCIDADE (BDCODCID, BDNOMCID, BDCODUF, BDCODIBGE) VALUES (3550308, 'São Paulo', 26, 3550308)");
    wCon.ExecSQL("INSERT INTO TEMPRESAS (BDCODEMP, BDNOMEMP, BDCNPJEMP, BDCODCID, BDCODUF) VALUES "
                 "(1, 'Bench', '12.345.678/0001-95', 3550308, 26)");
    wCon.ExecSQL("INSERT INTO TEMPRESAS (BDCODEMP, BDNOMEMP, BDCNPJEMP, BDCODCID, BDCODUF) VALUES "
                 "(2, 'Bench piso', '11.444.777/0001-61', 3550308, 26)");
    const auto wLinhasAntes = bench::LinhasPorTabela(wCon, 1);
    long long wDocsP = 0, wDocsG = 0;
    const long long wLinhasP = EscreveArquivo(wPequeno, wLinhas / 10, 1, wDocsP, wSemChave);
    const long long wLinhasG = EscreveArquivo(wGrande, wLinhas, wDocsP + 1, wDocsG, wSemChave);
    const double wBase = ResidenteMB(), wHeapBase = HeapMB();
    const TMedida p = Importa(wPequeno, wLinhasP, wDocsP);
    const auto wOperacoesAntes = bench::OperacoesPorTabela(wCon);
    const TMedida g = Importa(wGrande, wLinhasG, wDocsG);
    const auto wOperacoesDepois = bench::OperacoesPorTabela(wCon);
    const long long wSaidas = wCon.ValorSQL("select count(*) from OKA_EMP_TMOVSAI where BDCODEMP = 1").AsInt64Def();
    if (wSaidas != wDocsP + wDocsG)
      throw Exception("importadas " + std::to_string(wSaidas) + " de " + std::to_string(wDocsP + wDocsG) + " notas");
    // What the two runs stored, as a digest of the company's rows in every table that holds any (read
    // after the runs only: a look before would fill the database's cache and move the memory figures).
    std::vector<std::string> wGravadas;
    for (const auto& [t, n] : bench::LinhasPorTabela(wCon, 1)) wGravadas.push_back(t);
    const unsigned long long wResumo = bench::ResumoTabelas(wCon, 1, wGravadas);
    // The floor: the two files read again line by line and cut into their fields, and the rows the two
    // runs stored (every table that grew, in parent order) inserted again for another company into the
    // same tables with their indexes and triggers, one prepared statement per table, in one transaction.
    const auto wTabelas = bench::TabelasQueCresceram(wCon, wLinhasAntes, bench::LinhasPorTabela(wCon, 1));
    const auto t0 = std::chrono::steady_clock::now();
    long long wCampos = 0;
    for (const std::string& a : {wPequeno, wGrande}) {
      std::ifstream f(a, std::ios::binary);
      std::string l;
      std::vector<std::string_view> wLinha;
      while (std::getline(f, l)) {
        wLinha.clear();
        size_t i = 0;
        for (size_t k = l.find('|'); k != std::string::npos; i = k + 1, k = l.find('|', i))
          wLinha.emplace_back(l.data() + i, k - i);
        wCampos += static_cast<long long>(wLinha.size());
      }
    }
    const double sLeituraPiso = Segundos(t0);
    long long wLinhasGravadas = 0;
    const auto wOperacoesPiso = bench::OperacoesPorTabela(wCon);
    const double sPiso = sLeituraPiso + bench::InsercaoPiso(wCon, wTabelas, 1, 2, wLinhasGravadas);
    bench::ImprimeOperacoes("importação do arquivo grande", wOperacoesAntes, wOperacoesDepois);
    bench::ImprimeOperacoes("piso", wOperacoesPiso, bench::OperacoesPorTabela(wCon));
    std::printf("arquivo pequeno: %lld linhas, %lld notas em %.2f s (%.0f linhas/s)\n", p.Linhas, p.Documentos,
                p.Segundos, p.Linhas / (p.Segundos > 0 ? p.Segundos : 1e-9));
    std::printf("arquivo grande: %lld linhas, %lld notas em %.2f s (%.0f linhas/s; meta 100000)\n", g.Linhas,
                g.Documentos, g.Segundos, g.Linhas / (g.Segundos > 0 ? g.Segundos : 1e-9));
    std::printf("piso: os dois arquivos lidos de novo (%lld campos, %.2f s) e as %lld linhas de %zu tabelas gravadas "
                "pelas duas importações inseridas de novo para outra empresa, em %.2f s ao todo (%.0f linhas/s; as "
                "importações gravaram %.0f linhas/s)\n",
                wCampos, sLeituraPiso, wLinhasGravadas, wTabelas.size(), sPiso, wLinhasGravadas / (sPiso > 0 ? sPiso : 1e-9),
                wLinhasGravadas / (p.Segundos + g.Segundos > 0 ? p.Segundos + g.Segundos : 1e-9));
    bench::ImprimeRazao("importação (linhas gravadas por segundo)",
                        wLinhasGravadas / (p.Segundos + g.Segundos > 0 ? p.Segundos + g.Segundos : 1e-9),
                        wLinhasGravadas / (sPiso > 0 ? sPiso : 1e-9));
    std::printf("linhas da empresa: %zu tabelas, resumo %016llx\n", wGravadas.size(), wResumo);
    std::printf("memória residente: %.1f MB antes; pico +%.1f MB no pequeno, +%.1f MB no grande (na leitura dos "
                "documentos +%.1f e +%.1f MB)\n",
                wBase, p.Pico - wBase, g.Pico - wBase, p.Leitura - wBase, g.Leitura - wBase);
    std::printf("heap do processo na leitura: %.1f MB antes; pico +%.1f MB no pequeno, +%.1f MB no grande\n", wHeapBase,
                p.Heap - wHeapBase, g.Heap - wHeapBase);
    if (g.Pico - p.Pico > 32.0)
      throw Exception("a memória cresceu com o arquivo: +" + std::to_string(g.Pico - p.Pico) + " MB");
    if (wSemChave) {
      const auto wAntes = bench::OperacoesPorTabela(wCon);
      const TMedida d = Importa(wGrande, wLinhasG, wDocsG);
      bench::ImprimeOperacoes("arquivo grande de novo", wAntes, bench::OperacoesPorTabela(wCon));
      const long long wDepois = wCon.ValorSQL("select count(*) from OKA_EMP_TMOVSAI where BDCODEMP = 1").AsInt64Def();
      if (wDepois != wSaidas)
        throw Exception("a segunda importação gravou " + std::to_string(wDepois - wSaidas) + " notas já gravadas");
      std::printf("arquivo grande de novo: %lld linhas, %lld notas já gravadas em %.2f s (%.0f linhas/s)\n", d.Linhas,
                  d.Documentos, d.Segundos, d.Linhas / (d.Segundos > 0 ? d.Segundos : 1e-9));
    }
    TConexaoBanco::DefineAtual(nullptr);
    wCon.Desconecta();
  });
  std::error_code ec;
  fs::remove(wPequeno, ec);
  fs::remove(wGrande, ec);
  if (wTemporario && !wBanco.empty()) fs::remove(wBanco, ec);
  return wRet;
}
