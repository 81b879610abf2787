#pragma once
// Item lines of incoming goods entries (OKA_EMP_TMOVENTITENS), dataset "tbMovimentoEntradaItens".

#include "entries/items/uLancamentoItemEntSaiDB.h"

namespace escrita {

class TTOL_OKA_EMP_TMOVENT_SERMGR;

class TLancamentoItemEntrada : public TLancamentoItemEntSaiMGR {
  KVT_CLASS(TLancamentoItemEntrada, TLancamentoItemEntSaiMGR)

public:
  KVT_CONSTRUTOR_TABELA(TLancamentoItemEntSaiMGR)

  KVT_COLUNA_STRING(TIPOLANENT)
  KVT_COLUNA_CURRENCY(ICMSRETENT)
  KVT_COLUNA_INTEGER(TIPORETENT)
  KVT_COLUNA_VARIANT(DIFALIQENT)
  KVT_COLUNA_VARIANT(PERDIFALIQ)
  KVT_COLUNA_CURRENCY(VALNTRIBST)

  bool Inicializa() override;

  // Kept members of the incoming line (reset by Inicializa).
  std::string FTIPOLANENT;
  Currency FICMSRETENT;
  int FTIPORETENT = 0;
  Currency FVALNTRIBST;
  int FDIFALIQENT = 1;
};

class TLancamentoItemEntradaMGR : public TLancamentoItemEntrada {
  KVT_CLASS(TLancamentoItemEntradaMGR, TLancamentoItemEntrada)

public:
  KVT_CONSTRUTOR_TABELA(TLancamentoItemEntrada)
  ~TLancamentoItemEntradaMGR() override;

  // Table OKA_EMP_TMOVENTITENS, dataset "tbMovimentoEntradaItens"; tpIntegracao with prIntegracao
  // (opened on the import structure, which adds the calculated BDPODECFOP), else tpTable. Its child:
  // the product lines (TOKA_EMP_TMOVPROENTMGR) with the same flags.
  static TLancamentoItemEntradaMGR* CreateMgr(TComponent* prOwner, bool prCad, bool prIntegracao = false);

  // The goods/service link rows of incoming entries (not owned).
  void SetTOL_OKA_EMP_TMOVENT_SERMGR(TTOL_OKA_EMP_TMOVENT_SERMGR* prMgr) { FTOL_OKA_EMP_TMOVENT_SERMGR = prMgr; }
  TTOL_OKA_EMP_TMOVENT_SERMGR* GetTOL_OKA_EMP_TMOVENT_SERMGR() const { return FTOL_OKA_EMP_TMOVENT_SERMGR; }

  // With a link manager and a value that is not Null, the link rows of (company, entry key) take
  // BDINCONSISTENTE = value; nothing otherwise.
  void SetInconsistenciaTOL_OKA_EMP_TMOVENT_SER(int prEmpresa, int prChave, const Variant& prValor);

  bool Inicializa() override;

private:
  TTOL_OKA_EMP_TMOVENT_SERMGR* FTOL_OKA_EMP_TMOVENT_SERMGR = nullptr;
};

}  // namespace escrita
