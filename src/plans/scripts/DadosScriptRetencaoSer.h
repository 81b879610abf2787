#pragma once
// The builder of the withholding and deduction rows of stored entries (withheld PIS, COFINS, CSLL,
// IRRF, ISS and INSS, their codes and natures of income, and the installments' withheld shares)
// for one matched plan row. The callers write most inputs straight into the fields.

#include <string>

#include "plans/scripts/DadosScriptPadrao.h"

namespace escrita {

class TDadosScriptRetencaoSer : public TDadosScriptPadrao {
  KVT_CLASS(TDadosScriptRetencaoSer, TDadosScriptPadrao)

public:
  // With its own filter object; FPrimeiroIndex 0.
  explicit TDadosScriptRetencaoSer(TComponent* prOwner);

  // Starts a plan row: table cleared, row key 0. The withholding fields keep their values (the
  // callers write them for every row); prInsert changes nothing this builder writes.
  void Inicializa(bool prInsert);

  void SetCNO(const std::string& prValor) { FCNO = prValor; }
  void SetINDICADORAOBRA(const std::string& prValor) { FINDICADORAOBRA = prValor; }
  void SetTIPOSERV(const std::string& prValor) { FTIPOSERV = prValor; }
  void SetDAONCM(TNCMMGR* prValor) { FDAONCM = prValor; }

  // True when one of the four natures of income is set.
  bool PossuiCodNat() const;

  std::string FTableName;
  int FChaveTroca = 0;
  int FPrimeiroIndex = 0;  // where the zeroing updates go in the statement list; 0 until fixed

  TParametroFiltroTroca* FParametroTroca = nullptr;  // handed
  TTextoSQL FWhereSql;
  TStringList* FListaSqlTroca = nullptr;             // handed
  TCADPRO_VINCMGR* FDAOProdutos = nullptr;           // handed
  TNaturezaOperacaoMGR* FDAONatOpe = nullptr;        // handed
  TNCMMGR* FDAONCM = nullptr;                        // handed
  TTextoSQL FIndFrete;
  TTextoSQL FCodNatF;

  // Withheld values of one item (alias item) or product line (alias mov).
  TTextoSQL FVALORPISRET, FVALORCOFRET, FVALORCSLLRET, FVALORIRRFRET, FVALORISSRET;
  // Revenue codes.
  TTextoSQL FCODRECPIS, FCODRECCOFINS, FCODRECCSLL, FCODRECIRRF, FCODRECISS;
  // Natures of income.
  TTextoSQL FCODNATRENDPIS, FCODNATRENDCOFINS, FCODNATRENDCSLL, FCODNATRENDIRRF;
  // Retained INSS, its base, the base reduction and its revenue code.
  TTextoSQL FVALORINSSRET, FVALORBASEINSSRET, FVLRREDINSS, FCODRECINSS;
  std::string FINDICADORAOBRA;  // construction-work indicator
  std::string FCNO;             // construction registration number
  std::string FTIPOSERV;        // service type (order in table 6)
  TTextoSQL FTIPONATREC;        // nature of the withheld revenue
  TTextoSQL FCODIND_NAT_RET;    // nature-of-withholding indicator ("Null" in any case: not set)
  // Rates and bases of each withheld tax, kept for the callers.
  TTextoSQL FALIQPISRET, FBCPISRET, FALIQCOFRET, FBCCOFRET, FALIQCSLLRET, FBCCSLLRET;
  TTextoSQL FALIQIRRFRET, FBCIRRFRET, FALIQINSSRET, FBCINSSRET, FALIQISSRET, FBCISSRET;

  // ==== called by the plan manager's scripts of stored item lines: declared there, bodies minimal
  // (they append nothing) until this builder's own statements replace them ====
  // The deductions (prDeducao) or the withholdings of the selected entries' item (or, with
  // prProduto, product) lines.
  void SetScriptRetSerAcao(TTipoLancTroca prTipoLan, bool prProduto, bool prDeducao) {
    (void)prTipoLan;
    (void)prProduto;
    (void)prDeducao;
  }
  // ==== end of the calls of the plan manager's scripts of stored item lines ====
};

}  // namespace escrita
