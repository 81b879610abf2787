#pragma once
// The warnings of one company's EFD file gathered by cause: a cause the program can name (a product
// without NCM or genre, a month with tax to pay and no obligation) becomes one line with its count
// and the command that mends it; any other warning repeated word for word (one per item of a note)
// becomes one line with its count.

namespace escrita {
class TInconsistencias_KVT;
}

namespace escrita::exportacao {

// Gathers the items the run added from index prDesde on (one company's), prEmpresa and the
// period's month prReferencia (AAAAMM) named in the commands.
void AgrupaAvisosPorCausa(TInconsistencias_KVT& prLista, int prDesde, int prEmpresa, int prReferencia);

// Gathers, when it goes out of scope, what was added to the list after it was made (one company's
// file, whichever way its export ends). A null list: nothing.
class TAgrupaAvisosAoSair {
public:
  TAgrupaAvisosAoSair(TInconsistencias_KVT* prLista, int prEmpresa, int prReferencia);
  ~TAgrupaAvisosAoSair();
  TAgrupaAvisosAoSair(const TAgrupaAvisosAoSair&) = delete;
  TAgrupaAvisosAoSair& operator=(const TAgrupaAvisosAoSair&) = delete;

private:
  TInconsistencias_KVT* FLista;
  int FDesde, FEmpresa, FReferencia;
};

}  // namespace escrita::exportacao
