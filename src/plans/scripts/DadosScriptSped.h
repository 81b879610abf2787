#pragma once
// The builder of the SPED register rows of stored entries (C100, D100, C500, D500, D400, the C195,
// D195 and C595 observations, the C197, D197 and C597 adjustments) for one matched plan row: the
// row's action expressions and the run inputs it works from.

#include <string>

#include "plans/scripts/DadosScriptPadrao.h"

namespace escrita {

class TDadosScriptSped : public TDadosScriptPadrao {
  KVT_CLASS(TDadosScriptSped, TDadosScriptPadrao)

public:
  explicit TDadosScriptSped(TComponent* prOwner);

  // Starts a plan row: table, row key and new rate cleared, a new filter object, and the PIS,
  // COFINS and ICMS expressions, codes, natures and freight indicators set to the insert defaults
  // (prInsert) or emptied. The C195/C197, D195/D197 and C595/C597 inputs, the WHERE text, the zero
  // flag and the references stay.
  void Inicializa(bool prInsert);

  std::string TableName;  // the table of the item-level update

  TROCA_EXPRESSAO(CodCSTPIS)
  TROCA_EXPRESSAO(VlrPIS)
  TROCA_EXPRESSAO(BasePIS)
  TROCA_EXPRESSAO(VlrCofins)
  TROCA_EXPRESSAO(BaseCofins)
  TROCA_EXPRESSAO(CodCSTCOF)
  TROCA_EXPRESSAO(IndFrete)  // D100 rows
  TROCA_EXPRESSAO(CodNatF)   // freight nature of incoming D100 rows
  TROCA_EXPRESSAO(CodNatRec)  // outgoing entries
  TROCA_EXPRESSAO(CodNatBC)   // incoming entries
  TROCA_EXPRESSAO(AliqPIS)
  TROCA_EXPRESSAO(AliqCofins)
  TROCA_CAMPO(int, ChaveTroca)
  TROCA_CAMPO(TStringList*, ListaSqlTroca)  // handed: the run's statement list
  TROCA_EXPRESSAO(WhereSql)                 // the screen's WHERE over alias lanfil
  TROCA_CAMPO(TNaturezaOperacaoMGR*, DAONatOpe)       // handed
  TROCA_CAMPO(TCADPRO_VINCMGR*, DAOProdutos)          // handed
  TROCA_CAMPO(TParametroFiltroTroca*, ParametroTroca)  // handed; may be absent
  TROCA_EXPRESSAO(AliqICMSNovaSped)  // new product-line ICMS rate, when the row filters a rate
  TROCA_EXPRESSAO(ALIQICMSC197)
  TROCA_EXPRESSAO(BCICMSC197)
  TROCA_EXPRESSAO(CODOBSC195)
  TROCA_EXPRESSAO(VALORICMSC197)
  TROCA_EXPRESSAO(CODAJUC197)
  TROCA_EXPRESSAO(ALIQICMSD197)
  TROCA_EXPRESSAO(BCICMSD197)
  TROCA_EXPRESSAO(CODOBSD195)
  TROCA_EXPRESSAO(VALORICMSD197)
  TROCA_EXPRESSAO(CODAJUD197)
  // Zero freight, insurance, other expenses and rebate of the C100 rows; written by the caller.
  bool FZerarVlrC100 = false;
  TROCA_CAMPO(int, Chave)
  TROCA_CAMPO(TNCMMGR*, DAONCM)  // handed
  TROCA_EXPRESSAO(VlrICMS)
  TROCA_EXPRESSAO(BaseICMS)
  TROCA_EXPRESSAO(CodCSTICMS)
  TROCA_EXPRESSAO(AliqICMS)
  TROCA_EXPRESSAO(IndFreteC100)
  TROCA_CAMPO(bool, BENEFICIO)
  TROCA_CAMPO(bool, BENEFICIOD197)
  TROCA_EXPRESSAO(DESCCOMPLD197)
  TROCA_EXPRESSAO(DESCCOMPLC197)
  TROCA_EXPRESSAO(VlrICMSMONORETANT)
  TROCA_EXPRESSAO(VlrICMSMONO)
  TROCA_EXPRESSAO(VALORICMSC597)
  TROCA_EXPRESSAO(ALIQICMSC597)
  TROCA_EXPRESSAO(BCICMSC597)
  TROCA_EXPRESSAO(CODOBSC595)
  TROCA_EXPRESSAO(CODAJUC597)
  TROCA_CAMPO(bool, BENEFICIOC597)
  TROCA_EXPRESSAO(DESCCOMPLC597)

  // ==== called by the plan manager's scripts of stored item lines: declared there, bodies minimal
  // (they append nothing) until this builder's own statements replace them ====
  // The insert of the register rows of table prTableNameSped the selected entries of the models
  // prModelo (a list of numbers, "1,4,55,65") still lack; the update of the existing ones; the C195
  // observations of the models prModelo.
  void SetInsertSpedAcaoItemLanc(const std::string& prTableNameSped, const std::string& prModelo) {
    (void)prTableNameSped;
    (void)prModelo;
  }
  void SetUpdateSpedAcaoItemLanc(const std::string& prTableNameSped, const std::string& prModelo) {
    (void)prTableNameSped;
    (void)prModelo;
  }
  void SetInsertSpedAcaoMovC195(const std::string& prModelo) { (void)prModelo; }
  // ==== end of the calls of the plan manager's scripts of stored item lines ====
};

}  // namespace escrita
