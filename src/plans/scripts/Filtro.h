#pragma once
// The filters of the plan row being applied as SQL conditions, one part per table family: entry
// headers (alias lan), item lines (alias itens) and product lines (alias pro).

#include "platform/kvt/dao/TextoSQL.h"

namespace escrita {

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

  TObjFiltro FMovPro;  // product-line conditions
  TObjFiltro FLan;     // header conditions
  TObjFiltro FItens;   // item-line conditions
};

}  // namespace escrita
