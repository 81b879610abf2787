#pragma once
// Manager base of every entry header. Its rules (existing-document search, header checks, period
// locks of a checking run, company data ...) are added over this class.

#include "entries/uLancamentoPadraoDB.h"

namespace escrita {

class TLancamentoPadraoMGR : public TLancamentoPadrao {
  KVT_CLASS(TLancamentoPadraoMGR, TLancamentoPadrao)

public:
  KVT_CONSTRUTOR_TABELA(TLancamentoPadrao)
};

}  // namespace escrita
