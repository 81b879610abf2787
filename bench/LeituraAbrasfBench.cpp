// The Abrasf reader in bulk.
//
//   escrita_bench_leitura_abrasf [notas=20000]
//
// Writes that many notes of the project's own Abrasf generator (one file each, as the municipal
// sites deliver them) and reads them all with TObjNFSEImport_Abrasf as an import manager runs it.
// The floor of the same run: the same files only loaded (read, decoded and built as XML documents).
// Goals: 10,000 notes/s on one core, and at most twice the floor's time. Memory flat in the number
// of notes: the heap a note adds to the run, read over a quarter of the files and over all of them,
// against the heap of one document held loaded. Then the same notes in one batch file, read by the
// parser against the file only loaded.

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "../app/escrita/Comandos.h"
#include "BenchComum.h"
#include "import/nfse/uObjNFSeImport.h"
#include "platform/kvt/XMLX.h"
#include "platform/rtl/Encoding.h"

namespace fs = std::filesystem;
using namespace escrita;

namespace {

constexpr const char* cEmpresa = "11222333000181";

// The files read by the parser; the notes it kept, and the seconds it took.
struct TLeitura {
  int Notas = 0;
  double Segundos = 0;
  double HeapKB = 0;  // heap the run added, notes kept
};

TLeitura Le(const TListaArquivosNFSe& prArquivos) {
  TListaArquivosNFSe wLista = prArquivos;
  TComponent wDono(nullptr);
  TObjNFSeImport* p = CriaObjNFSeImport("TObjNFSEImport_Abrasf", &wDono);
  if (!p) throw Exception("leitor Abrasf não registrado");
  p->FListArqs = &wLista;
  p->pSetEmpresa(1, 0, cEmpresa, Currency(), "", 0);
  TListaNotasNFSe wNotas, wCanceladas;
  TListaPessoasNFSe wPessoas;
  const double a = bench::HeapMB();
  const auto t = std::chrono::steady_clock::now();
  if (p->fValidaArquivo()) p->ExtrairDados(wNotas, wPessoas, wCanceladas);
  TLeitura r;
  r.Segundos = bench::Segundos(t);
  r.HeapKB = (bench::HeapMB() - a) * 1024.0;
  r.Notas = wNotas.Count();
  if (!p->FListaIncons.empty()) throw Exception("leitura Abrasf: " + p->FListaIncons.front());
  return r;
}

}  // namespace

int main(int argc, char** argv) {
  const int wNotas = argc > 1 ? std::atoi(argv[1]) : 20000;
  const fs::path wPasta = fs::temp_directory_path() / ("escrita-bench-abrasf-" + std::to_string(::getpid()));
  const int wRet = bench::Roda("escrita_bench_leitura_abrasf", [&]() {
    if (wNotas < 8) throw Exception("Quantidade inválida: informe ao menos 8 notas.");
    std::error_code e;
    fs::create_directories(wPasta, e);
    TListaArquivosNFSe wArquivos;
    for (int n = 1; n <= wNotas; ++n) {
      wArquivos.push_back({(wPasta / ("a" + std::to_string(n) + ".xml")).string(), 0});
      std::ofstream(wArquivos.back().FTexto, std::ios::binary)
          << app::TextoNFSeGerada(cEmpresa, "12345678000195", "Tomador Bench", 2927408, n);
    }
    // The floor: the same files only loaded.
    auto t = std::chrono::steady_clock::now();
    size_t wNos = 0;
    for (const TArquivoNFSe& a : wArquivos) {
      TXMLX_Doc d;
      d.LoadFromText(DecodeText(ReadFileBytes(a.FTexto), teAuto));
      wNos += d.GetListNodes("CompNfse", true).size();
    }
    const double sPiso = bench::Segundos(t);
    if (wNos != static_cast<size_t>(wNotas)) throw Exception("piso: " + std::to_string(wNos) + " notas carregadas");
    // Memory: a quarter of the files, then all of them; one document held loaded.
    const TListaArquivosNFSe wQuarto(wArquivos.begin(), wArquivos.begin() + wNotas / 4);
    const TLeitura q = Le(wQuarto);
    const TLeitura r = Le(wArquivos);
    if (r.Notas != wNotas || q.Notas != wNotas / 4)
      throw Exception("lidas " + std::to_string(r.Notas) + " de " + std::to_string(wNotas) + " notas");
    double wDocumentoKB = 0;
    {
      const double a = bench::HeapMB();
      auto d = std::make_unique<TXMLX_Doc>();
      d->LoadFromText(DecodeText(ReadFileBytes(wArquivos.front().FTexto), teAuto));
      wDocumentoKB = (bench::HeapMB() - a) * 1024.0;
    }
    const double wTaxa = wNotas / (r.Segundos > 0 ? r.Segundos : 1e-9);
    const double wTaxaPiso = wNotas / (sPiso > 0 ? sPiso : 1e-9);
    std::printf("leitura Abrasf: %d notas (um arquivo cada) em %.3f s (%.0f notas/s; meta 10000 notas/s: %s); pico %.1f MB\n",
                wNotas, r.Segundos, wTaxa, wTaxa >= 10000 ? "atingida" : "não atingida nesta execução", bench::PicoMB());
    std::printf("piso: os mesmos arquivos só carregados como XML em %.3f s (%.0f notas/s); meta: no máximo o dobro do "
                "tempo do piso: %s\n",
                sPiso, wTaxaPiso, r.Segundos <= 2 * sPiso ? "atingida" : "não atingida nesta execução");
    bench::ImprimeRazao("leitura Abrasf", wTaxa, wTaxaPiso);
    const double wPorNotaQ = q.HeapKB / (wNotas / 4), wPorNota = r.HeapKB / wNotas;
    std::printf("memória: %.2f KB por nota lida em %d notas, %.2f KB em %d; um documento mantido carregado %.1f KB; meta: "
                "a memória por nota não cresce com N e fica abaixo do documento: %s\n",
                wPorNotaQ, wNotas / 4, wPorNota, wNotas,
                wDocumentoKB, wPorNota <= wPorNotaQ * 1.5 + 0.5 && wPorNota < wDocumentoKB ? "atingida"
                                                                                        : "não atingida nesta execução");
    // The same notes in one file (a municipal site's batch answer): the reading alone, without a
    // file system call per note, against the same file only loaded.
    const fs::path wLote = wPasta / "lote.xml";
    {
      std::ofstream o(wLote, std::ios::binary);
      o << "<?xml version=\"1.0\" encoding=\"UTF-8\"?><ConsultarNfseResposta><ListaNfse>";
      for (int n = 1; n <= wNotas; ++n) {
        const std::string x = app::TextoNFSeGerada(cEmpresa, "12345678000195", "Tomador Bench", 2927408, n);
        o << x.substr(x.find("?>") + 2);
      }
      o << "</ListaNfse></ConsultarNfseResposta>";
    }
    t = std::chrono::steady_clock::now();
    {
      TXMLX_Doc d;
      d.LoadFromText(DecodeText(ReadFileBytes(wLote.string()), teAuto));
      wNos = d.GetListNodes("CompNfse", true).size();
    }
    const double sPisoLote = bench::Segundos(t);
    const TLeitura l = Le({{wLote.string(), 0}});
    if (l.Notas != wNotas || wNos != static_cast<size_t>(wNotas))
      throw Exception("lote: lidas " + std::to_string(l.Notas) + " de " + std::to_string(wNotas) + " notas");
    const double wTaxaLote = wNotas / (l.Segundos > 0 ? l.Segundos : 1e-9);
    const double wTaxaPisoLote = wNotas / (sPisoLote > 0 ? sPisoLote : 1e-9);
    std::printf("leitura Abrasf em lote: %d notas num arquivo em %.3f s (%.0f notas/s; meta 10000 notas/s: %s)\n", wNotas,
                l.Segundos, wTaxaLote, wTaxaLote >= 10000 ? "atingida" : "não atingida nesta execução");
    std::printf("piso: o arquivo só carregado em %.3f s (%.0f notas/s); meta: no máximo o dobro do tempo do piso: %s\n",
                sPisoLote, wTaxaPisoLote, l.Segundos <= 2 * sPisoLote ? "atingida" : "não atingida nesta execução");
    bench::ImprimeRazao("leitura Abrasf em lote", wTaxaLote, wTaxaPisoLote);
  });
  std::error_code ec;
  fs::remove_all(wPasta, ec);
  return wRet;
}
