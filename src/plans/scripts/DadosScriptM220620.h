#pragma once
// The builder of the M220/M620 adjustments (PIS and COFINS of returned goods) of the incoming
// entries whose product lines a plan row rewrote: one INSERT ... SELECT into the run's session work
// table, one adjustment per entry, nature, rates and social-contribution code, keyed 1, 2, 3 ... per
// company and session.

#include <string>
#include <vector>

#include "plans/scripts/DadosScriptPadrao.h"

namespace escrita {

class TOKA_EMP_TAJUAPUPCM220620MGR;
class TDadosScriptLancProduto;

class TDadosScriptM220620 : public TDadosScriptPadrao {
  KVT_CLASS(TDadosScriptM220620, TDadosScriptPadrao)

public:
  explicit TDadosScriptM220620(TComponent* prOwner) : TDadosScriptPadrao(prOwner) {}
  // Forgets every handed reference; the M220/M620 manager belongs to whoever created it.
  ~TDadosScriptM220620() override;

  // Starts a plan row: table empty, row key 0 (the flag changes nothing).
  void Inicializa(bool prInsert);

  void SetDAOIntEmp(TOKA_INT_TSPED_PIS_COFINSMGR* prValor) { FDAOIntEmp = prValor; }  // handed, not read

  // The adjustments of the selected incoming entries the plan row reaches, after the product-line
  // actions of prDadosScriptLanProduto (nothing when it rewrites no PIS/COFINS, nature or amount),
  // for import session prSessao; prListaCFOP ("(12,22)", the row's return natures, may be empty)
  // names the natures, else FCODNAT's CFOP. Each product line counts under its own item's nature.
  void SetInsertM220620(TDadosScriptLancProduto* prDadosScriptLanProduto, int prSessao,
                        const std::string& prListaCFOP);
  // The DELETE of the link rows of such adjustments (the plan manager does not call it).
  void SetDeleteM220620(TDadosScriptLancProduto* prDadosScriptLanProduto);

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

private:
  // The grouped select of the adjustments (from " From( " to the group by), with or without the
  // series and participant columns.
  void SelectAgrupado(TDadosScriptLancProduto& prProduto, const std::string& prNatureza, bool prInsert);
  // The nature condition over itens: the listed natures, else every nature of FCODNAT's CFOP; empty
  // without either.
  std::string CondicaoNatureza(const std::string& prListaCFOP) const;
  int Empresa() const;
};

}  // namespace escrita
