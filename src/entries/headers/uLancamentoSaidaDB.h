#pragma once
// Outgoing goods entries, exits (OKA_EMP_TMOVSAI).

#include "entries/headers/uLancamentoEntSaiMGR.h"

namespace escrita {

class TLancamentoSaida : public TLancamentoEntSaiMGR {
  KVT_CLASS(TLancamentoSaida, TLancamentoEntSaiMGR)

public:
  KVT_CONSTRUTOR_TABELA(TLancamentoEntSaiMGR)

  KVT_COLUNA_DATA(DATASAIDA)
  KVT_COLUNA_INTEGER(CODCID)
  KVT_COLUNA_INTEGER(CODEQUIPSAT)
  KVT_COLUNA_STRING(CNPJDESTCFE)
  KVT_COLUNA_INTEGER(CHAVETALON)
  KVT_COLUNA_INTEGER(TIPOENERGIA)
  KVT_COLUNA_CURRENCY(VLRTOTPIS)
  KVT_COLUNA_CURRENCY(VLRTOTCOFINS)
  KVT_COLUNA_CURRENCY(VLRTOTPISST)
  KVT_COLUNA_CURRENCY(VLRTOTCOFINSST)
  KVT_COLUNA_CURRENCY(VLRTOTOUT)
};

class TLancamentoSaidaMGR : public TLancamentoSaida {
  KVT_CLASS(TLancamentoSaidaMGR, TLancamentoSaida)

public:
  KVT_CONSTRUTOR_TABELA(TLancamentoSaida)

  // Table OKA_EMP_TMOVSAI ("TMP_OKA_EMP_TMOVSAI_TEMP" with prHugeFileForTpIntegracao, flushed in
  // packets of 5000 in import mode), dataset "tbMovimentoSaida"; tpIntegracao with prIntegracao.
  static TLancamentoSaidaMGR* CreateMgr(TComponent* prOwner, bool prCad, bool prIntegracao = false,
                                        bool prHugeFileForTpIntegracao = false);
};

}  // namespace escrita
