#pragma once
// The builder of the M220/M620 adjustments (PIS and COFINS of returned goods) of the incoming
// entries whose product lines a plan row rewrote.

#include <string>

#include "plans/scripts/DadosScriptPadrao.h"

namespace escrita {

class TOKA_EMP_TAJUAPUPCM220620MGR;
class TDadosScriptLancProduto;

class TDadosScriptM220620 : public TDadosScriptPadrao {
  KVT_CLASS(TDadosScriptM220620, TDadosScriptPadrao)

public:
  explicit TDadosScriptM220620(TComponent* prOwner) : TDadosScriptPadrao(prOwner) {}

  // Starts a plan row: table empty, row key 0 (the flag changes nothing).
  void Inicializa(bool prInsert);

  void SetDAOIntEmp(TOKA_INT_TSPED_PIS_COFINSMGR* prValor) { FDAOIntEmp = prValor; }  // handed, not read

  std::string FTableName;
  TROCA_CAMPO(int, ChaveTroca)
  TROCA_CAMPO(TStringList*, ListaSqlTroca)  // handed
  TROCA_EXPRESSAO(WhereSql)
  TROCA_CAMPO(TNaturezaOperacaoMGR*, DAONatOpe)       // handed
  TROCA_CAMPO(TCADPRO_VINCMGR*, DAOProdutos)          // handed
  TROCA_CAMPO(TParametroFiltroTroca*, ParametroTroca)  // handed
  TROCA_CAMPO(TNCMMGR*, DAONCM)                       // handed
  TOKA_EMP_TAJUAPUPCM220620MGR* FDAOMOVAJUM220620 = nullptr;  // never created nor freed here
  std::string FCODNAT;  // the nature (decimal digits) the adjustments concern; written by the caller
  TDadosScriptLancProduto* FDadosScriptLanProduto = nullptr;  // not owned, not read

  // ==== asked for by the plan manager's product-line family (…DBMGRScriptsProduto.cpp) ====
  // Appends the M220/M620 adjustments of the returned goods the product-line builder prDados
  // rewrote (session prSessao, return CFOPs prListaCFOP). Minimal until the builder's statements
  // are written: it keeps prDados and appends nothing.
  void SetInsertM220620(TDadosScriptLancProduto* prDados, int prSessao, const std::string& prListaCFOP);
  // ==== end of what the product-line family asks for ====
};

}  // namespace escrita
