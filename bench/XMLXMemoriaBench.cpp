// Peak memory and time of reading one large XML document with TXMLX_Doc.
//
//   escrita_bench_xmlx_memoria [megabytes=200] [arquivo]
//
// Writes a document of NF-e items of about that size (to the file given, or to a temporary file
// removed at the end), reads it and prints the file size, the growth of the peak resident memory
// while reading, its ratio to the file size, and the time.

#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>

#include "BenchComum.h"
#include "platform/kvt/XMLX.h"

namespace {

// Runs the whole benchmark inside the callback given to Roda, whose result becomes the exit code.
// The generated file is closed before the peak and the clock are sampled, then parsed, and both
// are sampled again. That order matters because ru_maxrss, in kilobytes on Linux, is a high-water
// mark that never falls: memory used before the first sample hides later growth up to that level.
// The plain read that serves as a floor allocates a string as large as the file, so it comes after
// both samples.
long PicoResidenteKB() {
  struct rusage wUso {};
  getrusage(RUSAGE_SELF, &wUso);
  return wUso.ru_maxrss;
}

// One <det> of an NF-e, indented as issuers write them.
void EscreveItem(std::ofstream& prSaida, long prItem) {
  // The remainders keep the codes at a fixed width: cProd has six digits and starts repeating
  // after 90000 items, and the six digits after 7891234 give cEAN thirteen.
  prSaida << "      <det nItem=\"" << prItem << "\">\n"
          << "        <prod>\n"
          << "          <cProd>" << 100000 + prItem % 90000 << "</cProd>\n"
          << "          <cEAN>7891234" << 100000 + prItem % 900000 << "</cEAN>\n"
          << "          <xProd>PRODUTO DE TESTE NÚMERO " << prItem << " EMBALAGEM COM 12 UNIDADES</xProd>\n"
          << "          <NCM>22021000</NCM>\n"
          << "          <CFOP>5102</CFOP>\n"
          << "          <uCom>UN</uCom>\n"
          << "          <qCom>12.0000</qCom>\n"
          << "          <vUnCom>3.4500000000</vUnCom>\n"
          << "          <vProd>41.40</vProd>\n"
          << "          <indTot>1</indTot>\n"
          << "        </prod>\n"
          << "        <imposto>\n"
          << "          <ICMS><ICMS00><orig>0</orig><CST>00</CST><modBC>3</modBC><vBC>41.40</vBC>"
             "<pICMS>18.00</pICMS><vICMS>7.45</vICMS></ICMS00></ICMS>\n"
          << "          <PIS><PISAliq><CST>01</CST><vBC>41.40</vBC><pPIS>1.65</pPIS><vPIS>0.68</vPIS></PISAliq></PIS>\n"
          << "        </imposto>\n"
          << "      </det>\n";
}

}  // namespace

int main(int argc, char** argv) {
  // Text that is not a number becomes 0 here and is refused by the check inside the callback.
  const long wMegas = argc > 1 ? std::atol(argv[1]) : 200;
  const bool wTemporario = argc <= 2;
  // The process id keeps simultaneous runs from writing to the same temporary file.
  const std::string wArquivo = wTemporario ? (std::filesystem::temp_directory_path() /
                                              ("escrita-xmlx-" + std::to_string(::getpid()) + ".xml")).string()
                                           : argv[2];
  const int wRet = escrita::bench::Roda("escrita_bench_xmlx_memoria", [&]() {
    if (wMegas <= 0) throw escrita::Exception("Tamanho inválido: informe os megabytes, um número positivo.");
    if (wTemporario) escrita::bench::RegistraTemporario(wArquivo);
    {
      std::ofstream wSaida(wArquivo, std::ios::binary);
      if (!wSaida) throw escrita::Exception("Não foi possível criar o arquivo " + wArquivo + ".");
      wSaida << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<nfeProc xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"4.00\">\n"
                "  <NFe>\n    <infNFe Id=\"NFe35200114200166000187550010000000071123456780\" versao=\"4.00\">\n";
      // The position is tested before each item, header included, so the file passes the target by
      // less than one item plus the closing tags.
      for (long i = 1; static_cast<long>(wSaida.tellp()) < wMegas * 1024 * 1024; ++i) EscreveItem(wSaida, i);
      wSaida << "    </infNFe>\n  </NFe>\n</nfeProc>\n";
      // Flushing here exposes a late write error, which the stream's destructor would swallow.
      if (!wSaida.flush()) throw escrita::Exception("Falha ao gravar o arquivo " + wArquivo + ".");
    }
    const auto wTamanho = std::filesystem::file_size(wArquivo);
    const long wAntes = PicoResidenteKB();
    const auto wInicio = std::chrono::steady_clock::now();
    long wItens = 0;
    {
      // The inner block destroys the document before the clock is read, so the time includes
      // releasing the tree; the recorded peak is unaffected.
      escrita::TXMLX_Doc wDoc;
      wDoc.LoadFromFile(wArquivo);
      wItens = static_cast<long>(wDoc.FNode->GetChildByName("NFe")->GetChildByName("infNFe")->ChildCount());
    }
    const double wSegundos = std::chrono::duration<double>(std::chrono::steady_clock::now() - wInicio).count();
    const long wPico = PicoResidenteKB() - wAntes;
    std::printf("arquivo: %.1f MB, %ld itens\n", static_cast<double>(wTamanho) / (1024.0 * 1024.0), wItens);
    // Growth is in kilobytes: 409600 over a 200 MB file prints 400.0 MB and 2.00 times.
    std::printf("memória de pico na leitura: %.1f MB (%.2f vezes o arquivo)\n", static_cast<double>(wPico) / 1024.0,
                static_cast<double>(wPico) * 1024.0 / static_cast<double>(wTamanho));
    std::printf("tempo: %.1f s (%.1f MB/s)\n", wSegundos,
                static_cast<double>(wTamanho) / (1024.0 * 1024.0) / wSegundos);
    // The floor: the file's bytes read into memory and their tags counted, nothing more.
    const auto wInicioPiso = std::chrono::steady_clock::now();
    long wTags = 0;
    {
      std::ifstream f(wArquivo, std::ios::binary);
      std::string wTexto(static_cast<size_t>(wTamanho), '\0');
      f.read(wTexto.data(), static_cast<std::streamsize>(wTexto.size()));
      // Opening and closing tags both count, so one NCM element adds 2.
      for (char c : wTexto) wTags += c == '<';
    }
    const double wPiso = std::chrono::duration<double>(std::chrono::steady_clock::now() - wInicioPiso).count();
    std::printf("piso (o arquivo lido para a memória e suas marcas contadas, %ld): %.2f s (%.1f MB/s)\n", wTags, wPiso,
                static_cast<double>(wTamanho) / (1024.0 * 1024.0) / (wPiso > 0 ? wPiso : 1e-9));
    // Times are passed as rates: 2 s against a floor of 0.1 s gives 0.5 and 10.
    escrita::bench::ImprimeRazao("leitura", 1.0 / (wSegundos > 0 ? wSegundos : 1e-9), 1.0 / (wPiso > 0 ? wPiso : 1e-9));
  });
  std::error_code ec;
  if (wTemporario) std::filesystem::remove(wArquivo, ec);
  return wRet;
}
