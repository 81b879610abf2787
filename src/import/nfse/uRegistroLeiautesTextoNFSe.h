#pragma once
// Registers by name the NFS-e layout managers that read their text files themselves: IPM,
// São Paulo, Taubaté, Blumenau and Camboriú (idempotent).

namespace escrita {

class TImportacaoNFSePadraoDBMgr;
class TImportacaoNFSeMGR;

void RegistraGerentesLeiauteTexto();
// The screen's options the dispatcher hands to the manager of one of these layouts (nothing for
// the managers of other layouts).
void ConfiguraLeiauteTexto(TImportacaoNFSePadraoDBMgr& prDespachante, TImportacaoNFSeMGR& prGerente);

}  // namespace escrita
