#pragma once
// Transport complements of incoming entries (OKA_EMP_TMOVENTGRF) and exits (OKA_EMP_TMOVSAIGRF),
// opened in the screen "TFrLancamentoGRF".

#include "entries/sped/OKA_EMP_TMOVPADRAOGRF.h"

namespace escrita {

class TOKA_EMP_TMOVENTGRFMGR : public TOKA_EMP_TMOVPADRAOGRFMGR {
  KVT_CLASS(TOKA_EMP_TMOVENTGRFMGR, TOKA_EMP_TMOVPADRAOGRFMGR)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_EMP_TMOVPADRAOGRFMGR)

  // Dataset "tbOKA_EMP_TMOVENTGRF"; tpIntegracao with prIntegracao, else tpTable.
  static TOKA_EMP_TMOVENTGRFMGR* CreateMgr(TComponent* prOwner, bool prCad, bool prIntegracao = false);
  void Show(TComponent* prSender) override;
};

class TOKA_EMP_TMOVSAIGRFMGR : public TOKA_EMP_TMOVPADRAOGRFMGR {
  KVT_CLASS(TOKA_EMP_TMOVSAIGRFMGR, TOKA_EMP_TMOVPADRAOGRFMGR)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_EMP_TMOVPADRAOGRFMGR)

  // Dataset "tbOKA_EMP_TMOVSAIGRF" ("TMP_OKA_EMP_TMOVSAIGRF_TEMP" with prHugeFileForTpIntegracao);
  // tpIntegracao with prIntegracao, else tpTable.
  static TOKA_EMP_TMOVSAIGRFMGR* CreateMgr(TComponent* prOwner, bool prCad, bool prIntegracao = false,
                                          bool prHugeFileForTpIntegracao = false);
  void Show(TComponent* prSender) override;
};

}  // namespace escrita
