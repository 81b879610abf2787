#pragma once
// What the "escrita relatorio ..." commands share: the files of a report's datasets written into a
// folder whole (Ctrl-C or a failure leaves none of them), and the commands of the group.

#include <string>
#include <vector>

#include "Comandos.h"
#include "platform/rtl/StrUtils.h"
#include "reports/uGravadorRelatorio.h"

namespace escrita::app {

// The items of a comma-separated value, trimmed, empty ones left out.
inline std::vector<std::string> ItensSeparadosPorVirgula(const std::string& prTexto) {
  std::vector<std::string> w{""};
  for (char c : prTexto) {
    if (c == ',')
      w.emplace_back();
    else
      w.back() += c;
  }
  std::vector<std::string> r;
  for (const auto& p : w)
    if (!Trim(p).empty()) r.push_back(Trim(p));
  return r;
}

// Writes each dataset as "<prRelatorio>_<dataset>.csv" into prPasta (checked before any work by the
// caller), tells each file written and one summary line "<prTitulo>: N arquivo(s), M linha(s)."; 0
// when every file was written, cSaidaErro otherwise.
int GravaConjuntosRelatorio(const std::string& prRelatorio, const std::string& prPasta,
                            const std::vector<TConjuntoRelatorio>& prConjuntos, const std::string& prTitulo);

// The items of the comma-separated option prOpcao, each one of prAceitos (absent: *prPadrao, or every
// one without it; another value or none: EUsoComando naming the option and the values it takes).
std::vector<std::string> LeListaRelatorio(const TValoresOpcoes& prOpcoes, const std::string& prOpcao,
                                          const std::vector<std::string>& prAceitos,
                                          const std::vector<std::string>* prPadrao = nullptr);
bool TemItem(const std::vector<std::string>& prLista, const char* prItem);

TComando ComandoRelatorioPisCofins();
TComando ComandoRelatorioPerdcomp();
TComando ComandoRelatorioFiscalContabil();
TComando ComandoRelatorioTotalizadorCFOP();
TComando ComandoRelatorioImpostos();
TComando ComandoRelatorioDCIP();
TComando ComandoRelatorioNotasFiltradas();
TComando ComandoRelatorioProdutosLancados();

}  // namespace escrita::app
