#pragma once
// The context an EFD ICMS/IPI run is made in, named by the caller instead of being read from the
// class of its owner screen.

namespace escrita {

enum TContextoExportacaoSped : int {
  // The export proper (the export screen, the command line, a run without screen): every block.
  ceNormal,
  // The CFOP segregation consultation: only the segregated documents, without the entries' C500 and
  // D500, blocks E, G, 1 and C800; the file gets the segregation name.
  ceSegregacao,
  // The same consultation opened from the consultation of entries.
  ceSegregacaoConsultaLancamentos
};

// Whether the run is one of the segregation consultation's.
inline bool EhSegregacao(TContextoExportacaoSped prContexto) { return prContexto != ceNormal; }

}  // namespace escrita
