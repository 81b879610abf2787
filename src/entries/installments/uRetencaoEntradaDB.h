#pragma once
// Withholding row of an incoming entry (OKA_EMP_TMOVENTRET).

#include "entries/installments/uRetencaoEntSaiPadraoDAODBMGR.h"

namespace escrita {

class TRetencaoEntrada : public TRetencaoEntSaiPadraoDAOMGR {
  KVT_CLASS(TRetencaoEntrada, TRetencaoEntSaiPadraoDAOMGR)

public:
  KVT_CONSTRUTOR_TABELA(TRetencaoEntSaiPadraoDAOMGR)
};

}  // namespace escrita
