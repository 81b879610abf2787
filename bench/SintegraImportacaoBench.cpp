// Time and memory of the Sintegra import end to end: a file of about the number of lines given
// (register 10, then notes of register 50, each an exit of one CFOP with two product lines of
// register 54, for every ten of them a CT-e with the note it carries and a communication note with
// its service item, and register 90) is imported into a company of a new database (or of the database
// given) as "escrita importar sintegra" does: the file read, the product rows staged, the notes
// written, the review confirmed without a screen. Prints the lines per second, the floor of the same
// run (the file read again line by line, and the rows the import stored inserted again, one prepared
// statement per table, in one transaction)
// against the rows per second the import stored, their ratio, a digest of the rows stored and the
// peak memory; then the same for a file ten times larger in another company, and how much the peak
// grew: in all, and as the program's heap per line added, beside the file's own bytes per line (the
// import reads the lines from the file whenever it goes back to them, holding only where each one
// starts).
// Each run's peak is its own (the system's high-water mark is brought down before each import, so
// that the small run's floor does not count in the large run's peak), told apart as the program's
// heap at its peak and the database engine's memory from its monitoring tables: what it holds at
// the end and the most it held since the database opened (its page cache, bounded by its number of
// buffers, and its sorts and temporary data in memory, bounded by its temporary cache limit).
//
//   escrita_bench_importacao_sintegra [linhas=6000] [banco] [linhas da segunda rodada=10 x linhas]

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "BenchComum.h"
#include "import/framework/uUtilImportacao_Padrao_YK_Treeview.h"
#include "import/sintegra/uImportacaoSintegraDBMgr.h"
#include "platform/kvt/Ambiente.h"
#include "platform/kvt/PackagesUtil.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/Instalador.h"
#include "platform/vcl/CheckBox_Padrao_KVT.h"
#include "platform/vcl/StdCtrls.h"

namespace fs = std::filesystem;
using namespace escrita;

namespace SintegraImportacaoBench_ {

// The companies of the two runs (the small one, then the large one) and of their floors.
struct TEmpresaBench {
  int Codigo, Piso;
  const char *CNPJ, *Mascara, *MascaraPiso;
};
constexpr TEmpresaBench cEmpresas[] = {{1, 2, "12345678000195", "12.345.678/0001-95", "11.444.777/0001-61"},
                                       {3, 4, "23456789000106", "23.456.789/0001-06", "22.555.888/0001-72"}};
constexpr const char* cCliente = "11222333000181";
// The sender of the notes the CT-e carry.
constexpr const char* cRemetente = "33444555000262";

std::string Num(long long v, size_t n) {
  std::string s = std::to_string(v);
  return std::string(n > s.size() ? n - s.size() : 0, '0') + s;
}
std::string Txt(const std::string& v, size_t n) { return (v + std::string(n, ' ')).substr(0, n); }

// A file of about prLinhas lines; answers the lines and, in prNotas, the documents (exits): for every
// ten notes of register 50, a CT-e (register 70, FOB) carrying a note (71) and a communication note
// (76) of one service item (77), in the layout's order of registers.
long long EscreveArquivo(const std::string& prNome, long long prLinhas, long long& prNotas, const char* cEmpresa) {
  std::ofstream o(prNome, std::ios::binary);
  o << "10" << Txt(cEmpresa, 14) << Txt("123456789", 14) << Txt("EMPRESA BENCH", 35) << Txt("SAO PAULO", 30) << "SP"
    << Num(0, 10) << "20240301" << "20240331" << "331" << "\r\n";
  // Ten notes (30 lines) and their two documents (4 lines) a group.
  const long long wGrupos = std::max(1LL, (prLinhas - 2) / 34);
  prNotas = wGrupos * 10;
  const long long wOutros = wGrupos;
  std::vector<std::string> w54;
  for (long long d = 1; d <= prNotas; ++d) {
    o << "50" << Txt(cCliente, 14) << Txt("ISENTO", 14) << "20240305" << "SP" << "01" << Txt("1", 3) << Num(d % 1000000, 6)
      << "5102" << "P" << Num(20000, 13) << Num(20000, 13) << Num(3600, 13) << Num(0, 13) << Num(0, 13) << "1800"
      << "N\r\n";
    for (int i = 1; i <= 2; ++i)
      w54.push_back("54" + Txt(cCliente, 14) + "01" + Txt("1", 3) + Num(d % 1000000, 6) + "5102" + "000" + Num(i, 3) +
                    Txt("P" + std::to_string(i), 14) + Num(1000, 11) + Num(10000, 12) + Num(0, 12) + Num(10000, 12) +
                    Num(0, 12) + Num(0, 12) + "1800");
  }
  for (const std::string& l : w54) o << l << "\r\n";
  // The CT-e: 1.234,56 at 12 %, carrying a note of 15.000,99 of another party.
  for (long long d = 1; d <= wOutros; ++d)
    o << "70" << Txt(cCliente, 14) << Txt("ISENTO", 14) << "20240306" << "SP" << "57" << Txt("1", 3) << Num(d % 1000000, 6)
      << "5353" << Num(123456, 13) << Num(123456, 14) << Num(14815, 14) << Num(0, 14) << Num(0, 14) << "2" << "N\r\n";
  for (long long d = 1; d <= wOutros; ++d)
    o << "71" << Txt(cCliente, 14) << Txt("ISENTO", 14) << "20240306" << "SP" << "57" << Txt("1", 3) << Num(d % 1000000, 6)
      << "SP" << Txt(cRemetente, 14) << Txt("ISENTO", 14) << "20240304" << "55" << Txt("1", 3) << Num(d % 1000000, 6)
      << Num(1500099, 14) << std::string(12, ' ') << "\r\n";
  // The communication note: 259,90 at 25 %, one service.
  for (long long d = 1; d <= wOutros; ++d)
    o << "76" << Txt(cCliente, 14) << Txt("ISENTO", 14) << "22" << Txt("U", 4) << Num(d % 10000000000LL, 10) << "5303" << "1"
      << "20240320" << "SP" << Num(25990, 13) << Num(25990, 13) << Num(6498, 12) << Num(0, 12) << Num(0, 12) << "25"
      << "N\r\n";
  for (long long d = 1; d <= wOutros; ++d)
    o << "77" << Txt(cCliente, 14) << "22" << Txt("U", 4) << Num(d % 10000000000LL, 10) << "5303" << "1" << Num(1, 3)
      << Txt("PLANO100", 11) << Num(1000, 13) << Num(25990, 12) << Num(0, 12) << Num(25990, 12) << "25" << Txt("", 14)
      << Txt("TERM01", 10) << "\r\n";
  const long long n = 2 + prNotas * 3 + wOutros * 4;
  o << "90" << Txt(cEmpresa, 14) << Txt("123456789", 14) << "50" << Num(prNotas, 8) << "54" << Num(prNotas * 2, 8) << "70"
    << Num(wOutros, 8) << "71" << Num(wOutros, 8) << "76" << Num(wOutros, 8) << "77" << Num(wOutros, 8) << "99"
    << Num(n, 8) << std::string(25, ' ') << "1\r\n";
  prNotas += wOutros * 2;
  return n;
}

}  // namespace SintegraImportacaoBench_

using namespace SintegraImportacaoBench_;

int main(int argc, char** argv) {
  const long long wLinhas = argc > 1 ? std::atoll(argv[1]) : 6000;
  std::string wBanco = argc > 2 ? argv[2] : "";
  // The second run, ten times the first unless given: the client's memory should not grow with it.
  const long long wLinhasGrande = argc > 3 ? std::atoll(argv[3]) : wLinhas * 10;
  const bool wTemporario = wBanco.empty();
  const std::string wPid = std::to_string(::getpid());
  const std::string wArquivo = (fs::temp_directory_path() / ("escrita-sintegra-imp-" + wPid + ".txt")).string();
  const int wRet = bench::Roda("escrita_bench_importacao_sintegra", [&]() {
    if (wLinhas < 20 || wLinhasGrande < 20) throw Exception("Quantidade inválida: informe ao menos 20 linhas.");
    TAmbiente::SetDesassistido(true);
    bench::RegistraTemporario(wArquivo);
    if (wTemporario) {
      wBanco = (fs::temp_directory_path() / ("escrita-bench-sintegra-imp-" + wPid + ".fdb")).string();
      bench::RegistraTemporario(wBanco);
      CriaBancoComSchema(wBanco, ESCRITA_SCHEMA_DIR);
    }
    TConexaoBanco wCon;
    wCon.Conecta(wBanco);
    TConexaoBanco::DefineAtual(&wCon);
    wCon.ExecSQL("INSERT INTO TCIDADE (BDCODCID, BDNOMCID, BDCODUF, BDCODIBGE) VALUES (3550308, 'São Paulo', 26, 3550308)");
    // The nature of the file's notes, registered as in a company's database.
    wCon.ExecSQL("INSERT INTO OKA_BASE_TNATOP (BDCODNAT, BDTIPONAT, BDCLASSIFICACAO, BDNOMENAT) VALUES "
                 "(5102000, 1, 'VENDA', 'Venda de mercadoria adquirida')");
    wCon.ExecSQL("INSERT INTO OKA_BASE_TNATOP (BDCODNAT, BDTIPONAT, BDCLASSIFICACAO, BDNOMENAT) VALUES "
                 "(5353000, 1, 'TRANSPORTE', 'Prestação de serviço de transporte a estabelecimento comercial')");
    wCon.ExecSQL("INSERT INTO OKA_BASE_TNATOP (BDCODNAT, BDTIPONAT, BDCLASSIFICACAO, BDNOMENAT) VALUES "
                 "(5303000, 1, 'COMUNICACAO', 'Prestação de serviço de comunicação a estabelecimento comercial')");
    std::vector<double> wPicos, wHeaps, wMotor;
    std::vector<long long> wLidasRodada, wBytesRodada;
    // Without the system's reset the peaks count from the start of the process (the small run's
    // floor then counts in the large run's peak).
    bool wPicoProprio = true;
    for (size_t e = 0; e < 2; ++e) {
      const TEmpresaBench& c = cEmpresas[e];
      const long long wQtd = e == 0 ? wLinhas : wLinhasGrande;
      wCon.ExecSQL("INSERT INTO TEMPRESAS (BDCODEMP, BDNOMEMP, BDCNPJEMP, BDCODCID, BDCODUF) VALUES (" +
                   std::to_string(c.Codigo) + ", 'Bench', '" + c.Mascara + "', 3550308, 26)");
      long long wNotas = 0;
      const long long wLidas = EscreveArquivo(wArquivo, wQtd, wNotas, c.CNPJ);
      wLidasRodada.push_back(wLidas);
      wBytesRodada.push_back(static_cast<long long>(fs::file_size(wArquivo)));
      const auto wAntes = bench::LinhasPorTabela(wCon, c.Codigo);

      TComponent wDono(nullptr);
      auto wOpcao = [&](bool prMarcada) {
        auto* b = new TCheckBox_Padrao_KVT(&wDono);
        b->SetChecked(prMarcada);
        return b;
      };
      auto* w = TImportacaoSintegraMgr::CreateMgr(&wDono);
      w->setTipoImportacaoAutomatica(tiaTrovo);
      w->SetCodEmp(c.Codigo);
      TDateTime wIni, wFim;
      TryEncodeDate(2024, 3, 1, wIni);
      TryEncodeDate(2024, 3, 31, wFim);
      w->SetDataIni(wIni);
      w->SetDataFim(wFim);
      w->SetArquivo(wArquivo);
      w->SetEditckEntrada(wOpcao(true));
      w->SetEditckSaida(wOpcao(true));
      w->SetEditckCTE(wOpcao(true));
      w->SetEditckLancamentoProduto(wOpcao(true));
      w->SetEditckParticipantes(wOpcao(true));
      w->SetComboCondPgto(new TComboBox(&wDono));
      std::vector<std::string> wRetidas;
      TPackagesUtil::RegistraTela("TfrImportacaoSintegraTreeView",
                                  ManipuladorConfirmacaoSemTela("TUtilImportacao_Sintegra_Treeview", &wRetidas));
      wPicoProprio = bench::ZeraPico() && wPicoProprio;
      const auto wOperacoesAntes = bench::OperacoesPorTabela(wCon);
      std::unique_ptr<bench::TPicoHeap> wHeap = std::make_unique<bench::TPicoHeap>();
      const auto t0 = std::chrono::steady_clock::now();
      const std::clock_t c0 = std::clock();
      w->Execute();
      const double s = bench::Segundos(t0);
      const double sCPU = static_cast<double>(std::clock() - c0) / CLOCKS_PER_SEC;
      wHeaps.push_back(wHeap->Para());
      wHeap.reset();
      const auto wOperacoesDepois = bench::OperacoesPorTabela(wCon);
      wPicos.push_back(bench::PicoDesdeZeroMB());
      const bench::TMemoriaMotor wMem = bench::MemoriaMotor(wCon);
      wMotor.push_back(wMem.PicoMB);
      TPackagesUtil::RemoveTela("TfrImportacaoSintegraTreeView");
      if (w->GetLinhasLidas() != wLidas)
        throw Exception("lidas " + std::to_string(w->GetLinhasLidas()) + " de " + std::to_string(wLidas) + " linhas");
      const long long wSaidas =
          wCon.ValorSQL("select count(*) from OKA_EMP_TMOVSAI where BDCODEMP = " + std::to_string(c.Codigo)).AsInt64Def();
      if (wSaidas != wNotas)
        throw Exception("importadas " + std::to_string(wSaidas) + " de " + std::to_string(wNotas) + " notas");
      // The transport and communication documents with what hangs on them, each under its exit.
      for (const char* t : {"OKA_EMP_TMOVSAICTR", "OKA_EMP_TMOVSAICARTR", "OKA_EMP_TMOVSAITELCONV"}) {
        const long long k =
            wCon.ValorSQL(std::string("select count(*) from ") + t + " where BDCODEMP = " + std::to_string(c.Codigo))
                .AsInt64Def();
        if (k * 12 != wNotas) throw Exception(std::string(t) + ": " + std::to_string(k) + " linhas para " + std::to_string(wNotas) + " documentos");
      }

      // The floor: the rows the import stored, inserted again for another company.
      wCon.ExecSQL("INSERT INTO TEMPRESAS (BDCODEMP, BDNOMEMP, BDCNPJEMP, BDCODCID, BDCODUF) VALUES (" +
                   std::to_string(c.Piso) + ", 'Piso', '" + c.MascaraPiso + "', 3550308, 26)");
      const auto wTabelas = bench::TabelasQueCresceram(wCon, wAntes, bench::LinhasPorTabela(wCon, c.Codigo));
      // Two builds that store the same rows print the same digest.
      std::printf("resumo das linhas gravadas (%zu tabelas): %016llx\n", wTabelas.size(),
                  bench::ResumoTabelas(wCon, c.Codigo, wTabelas));
      // The file read again line by line (its fields are at fixed positions: nothing to cut), then the
      // rows inserted again.
      const auto tLeitura = std::chrono::steady_clock::now();
      long long wLidasPiso = 0, wBytesPiso = 0;
      {
        std::ifstream f(wArquivo, std::ios::binary);
        for (std::string l; std::getline(f, l);) {
          ++wLidasPiso;
          wBytesPiso += static_cast<long long>(l.size());
        }
      }
      const double sLeituraPiso = bench::Segundos(tLeitura);
      if (wLidasPiso != wLidas) throw Exception("o piso leu " + std::to_string(wLidasPiso) + " linhas do arquivo");
      long long wGravadas = 0;
      const auto wOperacoesPiso = bench::OperacoesPorTabela(wCon);
      const double sPiso = sLeituraPiso + bench::InsercaoPiso(wCon, wTabelas, c.Codigo, c.Piso, wGravadas);
      // What the database did for each (with ESCRITA_BENCH_TABELAS, the tables with the most).
      bench::ImprimeOperacoes("importação", wOperacoesAntes, wOperacoesDepois);
      bench::ImprimeOperacoes("piso", wOperacoesPiso, bench::OperacoesPorTabela(wCon));
      std::printf("arquivo: %lld linhas, %lld notas em %.2f s (%.0f linhas/s; processador %.2f s)\n", wLidas, wNotas, s,
                  wLidas / (s > 0 ? s : 1e-9), sCPU);
      std::printf("piso: o arquivo lido de novo (%lld bytes em %.3f s) e as %lld linhas gravadas pela importação "
                  "inseridas de novo, em %.2f s ao todo (%.0f linhas/s; a importação gravou %.0f linhas/s)\n",
                  wBytesPiso, sLeituraPiso, wGravadas, sPiso, wGravadas / (sPiso > 0 ? sPiso : 1e-9), wGravadas / (s > 0 ? s : 1e-9));
      bench::ImprimeRazao("importação (linhas gravadas por segundo)", wGravadas / (s > 0 ? s : 1e-9),
                          wGravadas / (sPiso > 0 ? sPiso : 1e-9));
      std::printf("memória: pico %.1f MB na importação de %lld linhas (heap do programa: pico %.1f MB; motor do banco: "
                  "%.1f MB alocados ao fim, no máximo %.1f MB desde que o banco abriu, cache de páginas de até %.1f MB)\n",
                  wPicos.back(), wLidas, wHeaps.back(), wMem.AlocadaMB, wMem.PicoMB, wMem.CacheMB);
    }
    if (!wPicoProprio)
      std::printf("memória: o sistema não zerou o pico residente: os picos contam desde o início do processo\n");
    std::printf("memória: de %lld para %lld linhas o pico do heap do programa cresceu %.1f MB e o máximo do motor do "
                "banco %.1f MB\n",
                wLidasRodada[0], wLidasRodada[1], wHeaps[1] - wHeaps[0], wMotor[1] - wMotor[0]);
    // What the larger file adds, a line at a time: the heap beside the file's own text (the import
    // reads each line from the file when it comes to it, so none of that text need stay).
    const double wMaisLinhas = static_cast<double>(wLidasRodada[1] - wLidasRodada[0]);
    const double wHeapPorLinha = wMaisLinhas > 0 ? (wHeaps[1] - wHeaps[0]) * 1048576.0 / wMaisLinhas : 0.0;
    const double wArquivoPorLinha =
        wMaisLinhas > 0 ? static_cast<double>(wBytesRodada[1] - wBytesRodada[0]) / wMaisLinhas : 0.0;
    std::printf("memória: o pico cresceu %.1f MB de %lld para %lld linhas; o heap do programa, %.0f bytes por linha a "
                "mais (o texto do arquivo tem %.0f bytes por linha)\n",
                wPicos[1] - wPicos[0], wLidasRodada[0], wLidasRodada[1], wHeapPorLinha, wArquivoPorLinha);
    TConexaoBanco::DefineAtual(nullptr);
    wCon.Desconecta();
  });
  std::error_code ec;
  fs::remove(wArquivo, ec);
  if (wTemporario && !wBanco.empty()) fs::remove(wBanco, ec);
  return wRet;
}
