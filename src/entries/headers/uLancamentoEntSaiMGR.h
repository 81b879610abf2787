#pragma once
// Manager base of goods entries and exits; adds the real-estate development of the entry.

#include "entries/headers/uLancamentoEntSaiDB.h"

namespace escrita {

class TLancamentoEntSaiMGR : public TLancamentoEntSai {
  KVT_CLASS(TLancamentoEntSaiMGR, TLancamentoEntSai)

public:
  KVT_CONSTRUTOR_TABELA(TLancamentoEntSai)

  KVT_COLUNA_INTEGER(CODEMPREENDIMENTO)
};

}  // namespace escrita
