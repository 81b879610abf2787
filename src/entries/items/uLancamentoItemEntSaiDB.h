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

  KVT_COLUNA_VARIANT(CODCSTICMS)  // Null: no CST (the integer getter reads it as 0)
  int GetCODCSTICMSInt() { return FieldByName("BDCODCSTICMS").AsInteger(); }
  KVT_COLUNA_CURRENCY(BASEICMS)
  KVT_COLUNA_CURRENCY(ALIQICMS)
  KVT_COLUNA_CURRENCY(VLRICMS)
  KVT_COLUNA_CURRENCY(ISENTASICMS)
  KVT_COLUNA_CURRENCY(OUTRASICMS)
  KVT_COLUNA_CURRENCY(BASEIPI)
  KVT_COLUNA_CURRENCY(VLRIPI)
  KVT_COLUNA_CURRENCY(ISENTASIPI)
  KVT_COLUNA_CURRENCY(OUTRASIPI)
  KVT_COLUNA_CURRENCY(BASEST)
  KVT_COLUNA_CURRENCY(ALIQST)
  KVT_COLUNA_CURRENCY(VLRST)
  KVT_COLUNA_CURRENCY(IMPEXCLUIDAS)
  KVT_COLUNA_CURRENCY(OUTROSIMP)
  KVT_COLUNA_CURRENCY(FCPRETIDO)
  KVT_COLUNA_CURRENCY(VLRFCP)
  KVT_COLUNA_CURRENCY(BICMSCONC)
  KVT_COLUNA_CURRENCY(ALIQICMSCONC)
  KVT_COLUNA_CURRENCY(VLRICMSCONC)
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
  // The working columns of an import that both goods item structures add, each a typed null,
  // followed by ", ".
  static std::string ColunasImportacaoEntSai();
  // Zeroes the accounting value, the ICMS, IPI and ST amounts and the side's own values.
  void ZeraCampos() override;

  bool Inicializa() override;

protected:
  int FImportaNotaVlrContabDif_ICMS = 0;
  int FImportaNotaVlrContabDif_IPI = 0;
};

}  // namespace escrita
