#pragma once
// Item lines of goods entries and exits: ICMS, IPI and ST values, and the remembered answers of
// an import on accounting values that differ from their ICMS (IPI) composition.

#include <string>

#include "entries/items/uLancamentoItemPadraoDB.h"

namespace escrita {

class TLancamentoItemEntSai : public TLancamentoItemPadraoMGR {
  KVT_CLASS(TLancamentoItemEntSai, TLancamentoItemPadraoMGR)

public:
  KVT_CONSTRUTOR_TABELA(TLancamentoItemPadraoMGR)

  KVT_COLUNA_CURRENCY(VLRST)
  KVT_COLUNA_CURRENCY(VLRMONOST)       // single-phase ICMS withheld earlier
  KVT_COLUNA_CURRENCY(VLRMONOCONTAB)   // its share of the accounting value
};

class TLancamentoItemEntSaiMGR : public TLancamentoItemEntSai {
  KVT_CLASS(TLancamentoItemEntSaiMGR, TLancamentoItemEntSai)

public:
  KVT_CONSTRUTOR_TABELA(TLancamentoItemEntSai)

  // 0 not asked yet, 6 yes, 7 no: whether an imported item may keep an accounting value that
  // differs from its ICMS (IPI) composition.
  void SetImportaNotaVlrContabDif_ICMS(int prResposta) { FImportaNotaVlrContabDif_ICMS = prResposta; }
  int GetImportaNotaVlrContabDif_ICMS() const { return FImportaNotaVlrContabDif_ICMS; }
  void SetImportaNotaVlrContabDif_IPI(int prResposta) { FImportaNotaVlrContabDif_IPI = prResposta; }
  int GetImportaNotaVlrContabDif_IPI() const { return FImportaNotaVlrContabDif_IPI; }

  // The assignment list (without SET) that zeroes the values of an item row of the table.
  static std::string ZeraValoresSQL(const std::string& prTabelaItens);

  bool Inicializa() override;

protected:
  int FImportaNotaVlrContabDif_ICMS = 0;
  int FImportaNotaVlrContabDif_IPI = 0;
};

}  // namespace escrita
