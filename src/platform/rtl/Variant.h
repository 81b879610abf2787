#pragma once
// A value that may be Null: integer, float, currency, text, date-time or boolean.
// Conversions follow Delphi's variant rules where the Parts rely on them; an impossible
// conversion raises EConvertError. Null converts to the type's empty value only through the
// *Def accessors; the plain As* of Null raise EConvertError (as Delphi's "Invalid variant type").

#include <cstdint>
#include <new>
#include <string>
#include <type_traits>
#include <utility>
#include <variant>

#include "platform/rtl/Currency.h"
#include "platform/rtl/DateTime.h"

namespace escrita {

enum class TVarType : int { Null, Integer, Float, Currency, String, DateTime, Boolean };

class Variant {
public:
  Variant() = default;  // Null
  Variant(int v) : FData(static_cast<int64_t>(v)) {}
  Variant(long v) : FData(static_cast<int64_t>(v)) {}
  Variant(long long v) : FData(static_cast<int64_t>(v)) {}
  Variant(double v) : FData(v) {}
  Variant(Currency v) : FData(v) {}
  Variant(const std::string& v) : FData(v) {}
  Variant(std::string&& v) : FData(std::move(v)) {}
  Variant(const char* v) : FData(std::string(v)) {}
  Variant(TDateTime v) : FData(v) {}
  Variant(bool v) : FData(v) {}

  static Variant Null() { return Variant(); }

  TVarType VarType() const { return static_cast<TVarType>(FData.index()); }
  bool IsNull() const { return FData.index() == 0; }

  // Text is read as Currency::Parse reads it ("1.234,56", "1234.56"); float, currency, date and
  // decimal text round half to even; a result outside the type raises EOverflow; true is 1.
  // A value already of the kind asked for is answered in place (asked for every cell read).
  int64_t AsInt64() const {
    if (const int64_t* p = InteiroPtr()) return *p;
    return AsInt64Convertido();
  }
  int AsInteger() const {
    if (const int64_t* p = InteiroPtr(); p && *p >= INT32_MIN && *p <= INT32_MAX) return static_cast<int>(*p);
    return AsIntegerConvertido();
  }
  double AsFloat() const;
  Currency AsCurrency() const {
    if (const Currency* p = std::get_if<Currency>(&FData)) return *p;
    return AsCurrencyConvertido();
  }
  // Numbers with a decimal comma (floats as FloatToStr: 15 significant digits, "0,1", "1E-6"),
  // dates dd/mm/yyyy followed by hh:nn:ss when there is a time of day, booleans "True"/"False".
  std::string AsString() const;
  TDateTime AsDateTime() const;     // text dd/mm/yyyy, optionally followed by hh:nn or hh:nn:ss
  bool AsBoolean() const;           // numbers: non-zero; text "TRUE"/"FALSE" (any case) or a number

  // The type's empty value for Null (0, 0.0, "", date 0, false).
  int64_t AsInt64Def() const { return IsNull() ? 0 : AsInt64(); }
  double AsFloatDef() const { return IsNull() ? 0.0 : AsFloat(); }
  std::string AsStringDef() const { return IsNull() ? std::string() : AsString(); }
  // The text held, without a copy; nullptr when the value is not text.
  const std::string* TextPtr() const { return std::get_if<std::string>(&FData); }
  // The integer held, in place; nullptr when the value is not an integer.
  const int64_t* InteiroPtr() const { return std::get_if<int64_t>(&FData); }

  // Writes a value of the kind named into this one: the same value as assigning a Variant made of
  // it, without making one (a number of the kind held is stored over it, a text keeps its buffer).
  void PoeInteiro(int64_t v) { PoeDoTipo(v); }
  void PoeMoeda(Currency v) { PoeDoTipo(v); }
  void PoeTexto(const std::string& v) {
    if (std::string* p = std::get_if<std::string>(&FData)) *p = v;
    else FData.emplace<std::string>(v);
  }
  // Makes the value null (as assigning Variant()).
  void Esvazia() {
    if (IsNull()) return;
    if (TextPtr()) FData.emplace<std::monostate>();
    else Refaz(std::in_place_type<std::monostate>);
  }
  // Takes o's value (as `*this = std::move(o)`): a number, a date or a boolean stored over one of
  // its kind or made in place of any other (a null cell of a new row, mostly), a text moved into
  // the text held or made in its place; a null by the variant's own move.
  void Toma(Variant&& o) {
    switch (o.FData.index()) {
      case 1: PoeDoTipo(*std::get_if<int64_t>(&o.FData)); return;
      case 2: PoeDoTipo(*std::get_if<double>(&o.FData)); return;
      case 3: PoeDoTipo(*std::get_if<Currency>(&o.FData)); return;
      case 4: {
        std::string& s = *std::get_if<std::string>(&o.FData);
        if (std::string* p = std::get_if<std::string>(&FData)) *p = std::move(s);
        else if (IsNull()) Refaz(std::in_place_type<std::string>, std::move(s));
        else FData.emplace<std::string>(std::move(s));
        return;
      }
      case 5: PoeDoTipo(*std::get_if<TDateTime>(&o.FData)); return;
      case 6: PoeDoTipo(*std::get_if<bool>(&o.FData)); return;
      default: FData = std::move(o.FData);
    }
  }

  // Writes o's value into this one (as `*this = o`), kind by kind as Toma does: a text copied into
  // the text held (its buffer kept), a null leaving a null cell as it is.
  void Copia(const Variant& o) {
    switch (o.FData.index()) {
      case 1: PoeDoTipo(*std::get_if<int64_t>(&o.FData)); return;
      case 2: PoeDoTipo(*std::get_if<double>(&o.FData)); return;
      case 3: PoeDoTipo(*std::get_if<Currency>(&o.FData)); return;
      case 4: PoeTexto(*std::get_if<std::string>(&o.FData)); return;
      case 5: PoeDoTipo(*std::get_if<TDateTime>(&o.FData)); return;
      case 6: PoeDoTipo(*std::get_if<bool>(&o.FData)); return;
      default: Esvazia();
    }
  }

  // Equality as values of the same kind: numbers compare numerically, texts exactly; Null equals Null only.
  bool operator==(const Variant& o) const;

private:
  template <class T>
  void PoeDoTipo(T v) {
    if (T* p = std::get_if<T>(&FData)) *p = v;
    else if (IsNull()) Refaz(std::in_place_type<T>, v);
    else FData.emplace<T>(v);
  }
  // Makes the value anew over one that holds nothing to let go (a null, a number, a date or a
  // boolean: every kind but text), without the variant's own destruction of the value held, which
  // is a call through a table for each cell written or emptied. Only for a making that cannot fail
  // (a number, a null, a text moved in), so that the cell always holds a value.
  template <class T, class... A>
  void Refaz(std::in_place_type_t<T> prTipo, A&&... prArgs) {
    static_assert(std::is_nothrow_constructible_v<T, A&&...>);
    ::new (static_cast<void*>(&FData)) TDados(prTipo, std::forward<A>(prArgs)...);
  }

  using TDados = std::variant<std::monostate, int64_t, double, Currency, std::string, TDateTime, bool>;
  int64_t AsInt64Convertido() const;
  int AsIntegerConvertido() const;
  Currency AsCurrencyConvertido() const;

  TDados FData;
  static_assert(std::is_trivially_destructible_v<Currency> && std::is_trivially_destructible_v<TDateTime>);
};

inline bool VarIsNull(const Variant& v) { return v.IsNull(); }

}  // namespace escrita
