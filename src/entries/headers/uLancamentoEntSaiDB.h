#pragma once
// Columns added by goods entries and exits.

#include "entries/headers/uLancamentoPadraoMGR.h"

namespace escrita {

class TLancamentoEntSai : public TLancamentoPadraoMGR {
  KVT_CLASS(TLancamentoEntSai, TLancamentoPadraoMGR)

public:
  KVT_CONSTRUTOR_TABELA(TLancamentoPadraoMGR)

  KVT_COLUNA_INTEGER(MODELO)
  KVT_COLUNA_NOMES(INTEGER, GetCODSITNF, setCODSITNF, "BDCODSITNF")
  KVT_COLUNA_INTEGER(EMITENTE)  // 1 = issued by the participant
  KVT_COLUNA_INTEGER(CIFFOB)
  KVT_COLUNA_INTEGER(CONSUFINAL)
  KVT_COLUNA_BOOLEAN(OPINTERNA)
  KVT_COLUNA_STRING(FUNDAP)
  // The access key with a variant setter: Null empties the column.
  KVT_SET_VARIANT(SetCHAVENFE, "BDCHAVENFE")
};

}  // namespace escrita
