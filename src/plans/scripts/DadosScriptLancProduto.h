#pragma once
// The builder of the product lines of stored entries (goods of entries and exits, A170 lines of
// services) for one matched plan row: one SQL expression per product-line column the row rewrites
// (empty: the column is not touched) and the run inputs.

#include <memory>
#include <string>

#include "plans/scripts/DadosScriptPadrao.h"
#include "platform/rtl/StringList.h"

namespace escrita {

class TDadosScriptLancProduto : public TDadosScriptPadrao {
  KVT_CLASS(TDadosScriptLancProduto, TDadosScriptPadrao)

public:
  explicit TDadosScriptLancProduto(TComponent* prOwner);
  ~TDadosScriptLancProduto() override;

  // Starts a plan row: table, row key, the four codes, the ICMS, ST, IPI, PIS and COFINS rates,
  // bases (but the COFINS base) and values, the natures, the new rate, the ISS expressions, the
  // per-quantity flag and the base reduction cleared; zero flags false; a new filter object and a
  // new, empty list of closing statements. The other expressions (COFINS base, ST not taxed, ICMS
  // withheld, concurrent ICMS, FCP, withheld FCP, ST withheld earlier, effective and monophasic
  // ICMS) stay: the plan manager sets them for every row whose tax group is ticked.
  void Inicializa();

  // ---- action expressions, one product-line column each
  TROCA_EXPRESSAO(CodCSTICMS)
  TROCA_EXPRESSAO(CodCSTIPI)
  TROCA_EXPRESSAO(CodCSTPIS)
  TROCA_EXPRESSAO(CodCSTCOF)
  TROCA_EXPRESSAO(AliqICMS)
  TROCA_EXPRESSAO(BCICMS)
  TROCA_EXPRESSAO(VlrICMS)
  TROCA_EXPRESSAO(REDBCICMS)  // a percentage
  TROCA_EXPRESSAO(AliqST)
  TROCA_EXPRESSAO(BCST)
  TROCA_EXPRESSAO(VlrST)
  TROCA_EXPRESSAO(VALNTRIBST)
  TROCA_EXPRESSAO(ICMSRETENT)
  TROCA_EXPRESSAO(BICMSCONC)
  TROCA_EXPRESSAO(ALIQICMSCONC)
  TROCA_EXPRESSAO(VLRICMSCONC)
  TROCA_EXPRESSAO(AliqFCPOP)
  TROCA_EXPRESSAO(BCFCPOP)
  TROCA_EXPRESSAO(VlrFCPOP)
  TROCA_EXPRESSAO(BCFCPRETIDO)
  TROCA_EXPRESSAO(ALIQFCPRETIDO)
  TROCA_EXPRESSAO(FCPRETIDO)
  TROCA_EXPRESSAO(AliqIPI)
  TROCA_EXPRESSAO(BCIPI)
  TROCA_EXPRESSAO(VlrIPI)
  TROCA_EXPRESSAO(AliqPIS)
  TROCA_EXPRESSAO(BCPIS)
  TROCA_EXPRESSAO(VlrPIS)
  TROCA_EXPRESSAO(AliqCofins)
  TROCA_EXPRESSAO(BCCofins)
  TROCA_EXPRESSAO(VlrCofins)
  TTextoSQL FPISCOFQTD;  // PIS/COFINS charged per quantity
  TROCA_EXPRESSAO(CodNatBC)
  TROCA_EXPRESSAO(CodNatRec)
  TROCA_EXPRESSAO(BCICMSSTRet)
  TROCA_EXPRESSAO(AliqICMSSTRet)
  TROCA_EXPRESSAO(VlrICMSSTRet)
  TROCA_EXPRESSAO(BCICMSEfetivo)
  TROCA_EXPRESSAO(AliqICMSEfetivo)
  TROCA_EXPRESSAO(VlrICMSEfetivo)
  TROCA_EXPRESSAO(BCICMSMonofasico)
  TROCA_EXPRESSAO(AliqICMSMonofasico)
  TROCA_EXPRESSAO(VlrICMSMonofasico)
  TROCA_EXPRESSAO(BaseISS)
  TROCA_EXPRESSAO(AliqISS)
  TROCA_EXPRESSAO(VlrISS)
  TROCA_EXPRESSAO(IsentasISS)
  TROCA_EXPRESSAO(OutrasISS)

  // ---- row state and run inputs
  TROCA_CAMPO(int, ChaveTroca)
  std::string FTableName;            // product table of the entry kind
  TROCA_EXPRESSAO(CodNatNova)        // the row's new nature
  TROCA_EXPRESSAO(AliqICMSNovaPro)   // the rate the lines carry after the value pass
  bool FZerarVlrProd = false;        // zero the product-line amounts
  TROCA_CAMPO(bool, ZerarIMPSP)      // zero the substitute amounts of the withheld-tax rows
  bool FAplicouChave = false;        // the last call produced a product-line statement
  std::unique_ptr<TStringList> FUpdateFinal;  // owned: statements closing the item-line ones
  int FPrimeiroIndex = 0;            // where the first item-line reset went; 0: none yet
  int Sessao = 0;                    // import session of the plan run
  TROCA_EXPRESSAO(WhereSql)
  TROCA_CAMPO(TParametroFiltroTroca*, ParametroTroca)       // handed
  TROCA_CAMPO(TStringList*, ListaSqlTroca)                  // handed
  TROCA_CAMPO(TStringListSQL*, SLSql_BeforePreContab)       // handed
  TROCA_CAMPO(TDAOFactory*, DAOEmpresaSQL)                  // handed: the company row
  TROCA_CAMPO(TNaturezaOperacaoMGR*, DAONatOpe)             // handed
  TROCA_CAMPO(TCADPRO_VINCMGR*, DAOProdutos)                // handed
  TROCA_CAMPO(TNCMMGR*, DAONCM)                             // handed

  // ==== asked for by the plan manager's product-line family (…DBMGRScriptsProduto.cpp) ====
  // Appends the statements of the current plan row to the run's list: the rates, bases, values and
  // natures (prCST false), then the tax situation codes (prCST true). Minimal until the builder's
  // statements are written: nothing is appended and FAplicouChave stays false.
  void SetScriptLancProduto(bool prCST);
  // ==== end of what the product-line family asks for ====
};

}  // namespace escrita
