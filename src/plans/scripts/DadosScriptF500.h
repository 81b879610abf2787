#pragma once
// The builder of the F500 rows (EFD Contribuições revenue by item or Redução Z reading) of one
// matched plan row: the new PIS and COFINS codes, rates, bases, values and revenue nature.

#include <string>

#include "plans/scripts/DadosScriptPadrao.h"

namespace escrita {

class TDadosScriptF500 : public TDadosScriptPadrao {
  KVT_CLASS(TDadosScriptF500, TDadosScriptPadrao)

public:
  explicit TDadosScriptF500(TComponent* prOwner) : TDadosScriptPadrao(prOwner) {}

  // Starts a plan row: table cleared, row key 0, and the nine expressions set to the insert
  // defaults (prInsert) or emptied.
  void Inicializa(bool prInsert);

  // The company's EFD Contribuições parameters; handed and kept by the plan manager, which frees it.
  void SetDAOIntEmp(TOKA_INT_TSPED_PIS_COFINSMGR* prValor) { FDAOIntEmp = prValor; }

  TROCA_EXPRESSAO(CodCSTPIS)
  TROCA_EXPRESSAO(CodCSTCOF)
  TROCA_EXPRESSAO(AliqPIS)
  TROCA_EXPRESSAO(AliqCofins)
  TROCA_EXPRESSAO(BasePIS)
  TROCA_EXPRESSAO(BaseCofins)
  TROCA_EXPRESSAO(VlrPIS)
  TROCA_EXPRESSAO(VlrCofins)
  TROCA_EXPRESSAO(CodNatRec)
  TROCA_CAMPO(int, ChaveTroca)
  std::string FTableName;
  TROCA_CAMPO(TStringList*, ListaSqlTroca)            // handed
  TROCA_EXPRESSAO(WhereSql)
  TROCA_CAMPO(TNaturezaOperacaoMGR*, DAONatOpe)       // handed
  TROCA_CAMPO(TCADPRO_VINCMGR*, DAOProdutos)          // handed
  TROCA_CAMPO(TNCMMGR*, DAONCM)                       // handed
  TROCA_CAMPO(TParametroFiltroTroca*, ParametroTroca)  // handed

  // The update of the selected readings' F500 rows (an empty expression leaves its column), and
  // the insert of the row a selected reading lacks, its revenue the reading's net sale (the insert
  // defaults for the taxes not changed). Nothing when no tax is changed.
  void SetScriptUpdateF500RedZ();
  void SetScriptInsertF500RedZ();

  // The update of the existing F500 rows of the selected exits' matched items (an empty expression
  // leaves its column), and the insert of the rows their matched items lack (the insert defaults
  // for the taxes not changed). Nothing when no tax is changed.
  void SetScriptUpdateF500();
  void SetScriptInsertF500();

private:
  // The row's conditions on the exit (lan), its item (itens) and product lines (pro), models
  // included, after "where" of a selection of those aliases.
  std::string CondicoesSaida() const;
  // " OKA_EMP_TREDZ lan ... ": the readings selected for the run, with their machine when the row
  // filters by species or series.
  std::string LeiturasRedZ() const;
  // The assignments of the non-empty expressions to the F500 row (alias f500), comma-joined.
  std::string ListaSet() const;
  // Every expression still holds its insert default (no tax changed).
  bool SoPadroesDeInsercao() const;
  int CodEmp() const;
};

}  // namespace escrita
