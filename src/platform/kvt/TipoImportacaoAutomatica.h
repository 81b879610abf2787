#pragma once
// How an import was started: by hand, or fed automatically by the document-capture service.

namespace escrita {

enum TTipoImportacaoAutomatica : int { tiaNenhuma = 0, tiaCapturaDocumentos = 1 };

}  // namespace escrita
