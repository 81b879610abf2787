#pragma once
// Item lines of exits (OKA_EMP_TMOVSAIITENS), dataset "tbMovimentoSaidaItens".

#include "entries/items/uLancamentoItemEntSaiDB.h"

namespace escrita {

class TTOL_OKA_EMP_TMOVSAI_SERMGR;

class TLancamentoItemSaida : public TLancamentoItemEntSaiMGR {
  KVT_CLASS(TLancamentoItemSaida, TLancamentoItemEntSaiMGR)

public:
  KVT_CONSTRUTOR_TABELA(TLancamentoItemEntSaiMGR)

  KVT_COLUNA_INTEGER(CODCID)
  KVT_COLUNA_CURRENCY(ICMSFRETESAI)
  KVT_COLUNA_CURRENCY(ACRECFINSAI)
  KVT_COLUNA_STRING(REGEXPSAI)
  KVT_COLUNA_CURRENCY(STTRANSPORTE)
};

class TLancamentoItemSaidaMGR : public TLancamentoItemSaida {
  KVT_CLASS(TLancamentoItemSaidaMGR, TLancamentoItemSaida)

public:
  KVT_CONSTRUTOR_TABELA(TLancamentoItemSaida)
  ~TLancamentoItemSaidaMGR() override;

  // Table OKA_EMP_TMOVSAIITENS ("TMP_OKA_EMP_TMOVSAIITENS_TEMP" with prHugeFileForTpIntegracao, in
  // packets of 5000), dataset "tbMovimentoSaidaItens"; tpIntegracao with prIntegracao (outside
  // bulk mode opened on the import structure, which adds BDPODECFOP), else tpTable. Its child: the
  // product lines (TOKA_EMP_TMOVPROSAIMGR) with the same flags.
  static TLancamentoItemSaidaMGR* CreateMgr(TComponent* prOwner, bool prCad, bool prIntegracao = false,
                                            bool prHugeFileForTpIntegracao = false);

  // The goods/service link rows of exits (not owned).
  void SetTOL_OKA_EMP_TMOVSAI_SERMGR(TTOL_OKA_EMP_TMOVSAI_SERMGR* prMgr) { FTOL_OKA_EMP_TMOVSAI_SERMGR = prMgr; }
  TTOL_OKA_EMP_TMOVSAI_SERMGR* GetTOL_OKA_EMP_TMOVSAI_SERMGR() const { return FTOL_OKA_EMP_TMOVSAI_SERMGR; }

  // True when the link manager has a row of the exit's company (BDCODEMP) and key (BDCHAVESAI);
  // false otherwise or without a link manager. The exit is the current row of the item manager's
  // parent header, or else the current item line.
  bool IsLancamentoServicoIntegrado();

  bool Inicializa() override;

private:
  TTOL_OKA_EMP_TMOVSAI_SERMGR* FTOL_OKA_EMP_TMOVSAI_SERMGR = nullptr;
};

}  // namespace escrita
