#pragma once
// Registers by name the NFS-e layout managers that read their text files themselves: IPM,
// São Paulo, Taubaté, Blumenau and Camboriú (idempotent).

namespace escrita {
void RegistraGerentesLeiauteTexto();
}  // namespace escrita
