#include "plans/scripts/DadosScriptLancProduto.h"

namespace escrita {

TDadosScriptLancProduto::TDadosScriptLancProduto(TComponent* prOwner)
    : TDadosScriptPadrao(prOwner), FUpdateFinal(std::make_unique<TStringList>()) {
  NovoFiltro();
}

TDadosScriptLancProduto::~TDadosScriptLancProduto() = default;

void TDadosScriptLancProduto::Inicializa() {
  FTableName.clear();
  FChaveTroca = 0;
  for (TTextoSQL* w : {&FCodCSTICMS, &FCodCSTIPI, &FCodCSTPIS, &FCodCSTCOF, &FAliqICMS, &FAliqST, &FAliqIPI, &FAliqPIS,
                       &FAliqCofins, &FBCICMS, &FBCST, &FBCIPI, &FBCPIS, &FVlrICMS, &FVlrST, &FVlrIPI, &FVlrPIS,
                       &FVlrCofins, &FCodNatBC, &FCodNatRec, &FCodNatNova, &FAliqICMSNovaPro, &FBaseISS, &FAliqISS,
                       &FVlrISS, &FIsentasISS, &FOutrasISS, &FPISCOFQTD})
    *w = TTextoSQL();
  // The plan manager sets the reduction only for a row whose base action carries one: a reduction
  // left from the previous row would be written into this row's lines.
  FREDBCICMS = TTextoSQL();
  FZerarVlrProd = false;
  FZerarIMPSP = false;
  FPrimeiroIndex = 0;
  NovoFiltro();
  FUpdateFinal = std::make_unique<TStringList>();
}

// ==== asked for by the plan manager's product-line family ====
void TDadosScriptLancProduto::SetScriptLancProduto(bool /*prCST*/) { FAplicouChave = false; }
// ==== end of what the product-line family asks for ====

}  // namespace escrita
