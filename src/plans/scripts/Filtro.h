#pragma once
// The filters of the plan row being applied as SQL conditions, one part per table family: entry
// headers (alias lan), item lines (alias itens) and product lines (alias pro). Every value comes
// from the typed plan row and is written by the code (integers, amounts with a point, quoted
// texts); the shape of each condition is program text. The row is the plan manager's loaded row
// (with the columns and lists its loader brings) or a row read from its table (its lists are then
// looked up).

#include <span>
#include <string_view>

#include "core/uYKTypes.h"
#include "platform/kvt/dao/TextoSQL.h"

namespace escrita {

class TDAOFactory;
class TOKA_BASE_TPLANOACOESTROCA;

// A "TRUE"/"FALSE" column of a plan row (any case, blanks ignored); false when the object lacks it.
bool ColunaPlanoVerdadeira(TOKA_BASE_TPLANOACOESTROCA& prLinha, std::string_view prColuna);
// The row's final-consumer filter; a null column is no filter (-1), as the loaded rows read it.
int ConsuFinalFilPlano(TOKA_BASE_TPLANOACOESTROCA& prLinha);
// Whether the row's NCM list is its NCM filter (the list holds entries and is flagged as the filter).
bool FiltraListaNCM(TOKA_BASE_TPLANOACOESTROCA& prLinha);
// Whether the row's participant list is its participant filter: the loaded rows carry
// bdFiltraF11TER; a row read from its table filters when its list holds entries.
bool FiltraF11TER(TOKA_BASE_TPLANOACOESTROCA& prLinha);

// The conditions of one table family, joined by "and", each between parentheses.
class TObjFiltro {
public:
  void Add(const TTextoSQL& prCondicao);
  void Clear() { FFiltro = TTextoSQL(); }
  const TTextoSQL& GetSQL() const { return FFiltro; }
  void SetSQL(const TTextoSQL& prSQLNovo) { FFiltro = prSQLNovo; }
  bool PossuiFiltro() const { return !FFiltro.Vazio(); }

private:
  TTextoSQL FFiltro;
};

class TFiltro {
public:
  TFiltro() = default;
  TFiltro(const TFiltro&) = delete;
  TFiltro& operator=(const TFiltro&) = delete;

  void LimparFiltros();
  bool PossuiFiltro() const;
  // The three parts together, each preceded by " and " but the first, which begins with a blank;
  // an item and a product ICMS tax-situation condition become one alternative on pro.bdchave (the
  // item's code for items without product lines, the line's code otherwise). Empty without filters.
  TTextoSQL getWhere() const;

  // The header conditions of row prParametroTroca (positioned on it): species and series, the
  // participant filter (always), the final consumer (not for the C100 tables prTableName
  // "OKA_EMP_TC100ENT" / "OKA_EMP_TC100SAI", not for services) and the models prModelos (a list of
  // the caller's, none when empty).
  static void PreencheFiltroLan(TFiltro& prFiltro, TTipoLancTroca prTipoLan, TOKA_BASE_TPLANOACOESTROCA& prParametroTroca,
                                std::span<const int> prModelos, std::string_view prTableName);
  // The item conditions: ICMS tax situation by direction, nature, the row's nature list, municipal
  // activity, ICMS rate (on the item or on one of its several rates) and accounting value.
  static void PreencheFiltroItens(TFiltro& prFiltro, TTipoLancTroca prTipoLan,
                                  TOKA_BASE_TPLANOACOESTROCA& prParametroTroca);
  // The product-line conditions: rate (prAliqICMSNovaSped when given, else the row's), NCM (the
  // row's NCM list when it is the row's filter, else its NCM code), the four tax situations by
  // direction and the product. prDAOSqlLancamentos, when given, limits the NCM list products to the
  // company of its current entry.
  static void PreencheFiltroPro(TFiltro& prFiltro, TTipoLancTroca prTipoLan, TOKA_BASE_TPLANOACOESTROCA& prParametroTroca,
                                const TTextoSQL& prAliqICMSNovaSped, TDAOFactory* prDAOSqlLancamentos);

  TObjFiltro FMovPro;  // product-line conditions
  TObjFiltro FLan;     // header conditions
  TObjFiltro FItens;   // item-line conditions
};

}  // namespace escrita
