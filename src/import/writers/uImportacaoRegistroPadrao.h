#pragma once
// What every register writer of an import does with its values: a value is held at its unset
// marker until a setter gives it, and only a given value is written, added onto the row's column or
// overwriting it; the row of the document is found by its key columns in the manager's dataset
// (which, during an import, holds only the run's rows) and edited, or appended. The C100 writer is
// the model; the other register writers and the product-line writers use the same calls.

#include <string>
#include <vector>

#include "platform/rtl/Currency.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Variant.h"

namespace escrita {

class TDAOFactory;

class TRegistroImportacao {
public:
  // Unset markers.
  static constexpr int cInteiroNaoDado = -1;
  static constexpr Currency cMoedaNaoDada = Currency(-1);
  static constexpr double cExtendidoNaoDado = -1;
  static constexpr const char* cTextoNaoDado = "#";

  // "Given" tests: an integer, an amount (four decimals; -1.0000 or less is not given) or an
  // extended value above its marker; a text different from the writer's marker; a date above 0.
  static bool Dado(int prValor) { return prValor > cInteiroNaoDado; }
  static bool Dado(Currency prValor) { return prValor > cMoedaNaoDada; }
  static bool DadoExtendido(double prValor) { return prValor > cExtendidoNaoDado; }
  static bool DadoTexto(const std::string& prValor, const std::string& prMarcador = cTextoNaoDado) {
    return prValor != prMarcador;
  }
  static bool DadoData(TDateTime prValor) { return prValor.Value > 0; }

  // A given amount added onto the column of the current row (an empty column counts as 0).
  static void Soma(TDAOFactory& prDAO, const char* prCampo, Currency prValor);
  // A given amount, extended value, integer or text replaces the column of the current row.
  static void Grava(TDAOFactory& prDAO, const char* prCampo, Currency prValor);
  static void GravaExtendido(TDAOFactory& prDAO, const char* prCampo, double prValor);
  static void Grava(TDAOFactory& prDAO, const char* prCampo, int prValor);
  static void GravaTexto(TDAOFactory& prDAO, const char* prCampo, const std::string& prValor,
                         const std::string& prMarcador = cTextoNaoDado);

  // Keyed find-or-append on the manager's dataset: the row whose ";"-separated key columns equal
  // the values is edited, else a new row is appended. Answers whether the row was found.
  static bool EditaOuInclui(TDAOFactory& prDAO, const std::string& prCampos, const std::vector<Variant>& prValores);
  // In bulk-import mode the row carries the manager's import-session number in BDSESSAO.
  static void GravaSessao(TDAOFactory& prDAO);
};

}  // namespace escrita
