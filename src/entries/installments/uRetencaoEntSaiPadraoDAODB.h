#pragma once
// Withholding rows of incoming and outgoing entries: the common base of both kinds.

#include "entries/installments/uRetencaoPadraoDAODBMGR.h"

namespace escrita {

class TRetencaoEntSaiPadraoDAO : public TRetencaoPadraoDAOMGR {
  KVT_CLASS(TRetencaoEntSaiPadraoDAO, TRetencaoPadraoDAOMGR)

public:
  KVT_CONSTRUTOR_TABELA(TRetencaoPadraoDAOMGR)
};

}  // namespace escrita
