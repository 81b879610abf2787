#pragma once
// The builder of the entry headers of one matched plan row: new series, new payment condition and
// the zeroing of the note value, with the run inputs it works from.

#include <string>

#include "plans/scripts/DadosScriptPadrao.h"

namespace escrita {

class TDadosScriptLancamento : public TDadosScriptPadrao {
  KVT_CLASS(TDadosScriptLancamento, TDadosScriptPadrao)

public:
  explicit TDadosScriptLancamento(TComponent* prOwner) : TDadosScriptPadrao(prOwner) {}

  // Starts a plan row: table, series, new nature and new rate empty, row key 0, no zeroing,
  // payment condition kept (-1).
  void Inicializa();

  // Header table chosen by the operation (OKA_EMP_TMOVENT, OKA_EMP_TMOVSER or OKA_EMP_TMOVSAI).
  std::string FTableName;
  TROCA_CAMPO(std::string, Serie)  // new series, plain text; empty: kept
  TROCA_CAMPO(int, ChaveTroca)
  TROCA_CAMPO(TStringList*, ListaSqlTroca)  // handed
  TROCA_EXPRESSAO(WhereSql)                 // the screen's WHERE over alias lanfil
  TROCA_CAMPO(TParametroFiltroTroca*, ParametroTroca)  // handed
  TROCA_CAMPO(TNaturezaOperacaoMGR*, DAONatOpe)       // handed
  TROCA_CAMPO(TCADPRO_VINCMGR*, DAOProdutos)          // handed, not read
  TROCA_CAMPO(int, CodConfICMSSped)                   // the company's BDCODCONFICMSSPED
  TROCA_CAMPO(std::string, CodNatTroca)  // new nature (decimal digits) of the item builder; empty: none
  TROCA_EXPRESSAO(AliqICMSNovaNota)      // the lines' ICMS rate after the row, when it filters a rate
  bool FZerarVlrNota = false;            // zero the note value (the row's bdZERARVLR)
  TROCA_CAMPO(TNCMMGR*, DAONCM)          // handed, not read
  int FCondPgto = -1;                    // new payment condition; -1: kept
  bool FAplicouChave = false;            // the last operation produced the header statement
  TROCA_CAMPO(bool, ShowSegurancaProcesso)  // the user agreed to lose installments in this operation

  void SetCondPgto(int prValor) { FCondPgto = prValor; }
  void SetZerarVlrNota(bool prValor) { FZerarVlrNota = prValor; }

  // ==== called by the plan manager's scripts of stored item lines: declared there, bodies minimal
  // (they append nothing) until this builder's own statements replace them ====
  // The header statement of a row applied at item level.
  void SetScriptLancamentoAcaoItemLanc() {}
  // ==== end of the calls of the plan manager's scripts of stored item lines ====
};

}  // namespace escrita
