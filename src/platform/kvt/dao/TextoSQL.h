#pragma once
// SQL text that only the program writes. A statement or condition handed between units (a
// selection built by a replacement plan, the filter of a consultation screen) travels as a
// TTextoSQL instead of a plain string, so that nothing typed, imported or read from a file can
// become SQL:
// - its fixed parts are string literals of the source code (checked when compiling);
// - values go in typed: integers and currency as numbers, texts as quoted literals (quotes
//   doubled), dates as 'yyyy-mm-dd';
// - names of tables and columns known only at run time go through Identificador, which accepts
//   plain SQL names only.
//
//   TTextoSQL w("MOV.BDCODEMP = ");
//   w << wEmpresa << " and MOV.BDESPECIE = ";
//   w.Literal(wEspecie);

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/rtl/Currency.h"
#include "platform/rtl/DateTime.h"

namespace escrita {

class TTextoSQL {
public:
  // A piece of SQL written in the source code: a string literal only.
  class TTrecho {
  public:
    template <std::size_t N>
    consteval TTrecho(const char (&prTexto)[N]) : FTexto(prTexto, N - 1) {}
    std::string_view Texto() const { return FTexto; }

  private:
    std::string_view FTexto;
  };

  TTextoSQL() = default;
  TTextoSQL(TTrecho prTrecho) : FTexto(prTrecho.Texto()) {}

  bool Vazio() const { return FTexto.empty(); }
  const std::string& Texto() const { return FTexto; }

  TTextoSQL& operator<<(TTrecho prTrecho);
  TTextoSQL& operator<<(const TTextoSQL& prTexto);
  template <std::integral T>
    requires(!std::same_as<T, bool> && !std::same_as<T, char>)
  TTextoSQL& operator<<(T prValor) {
    return Inteiro(static_cast<int64_t>(prValor));
  }
  // A number with a point and four decimals (1234.5000).
  TTextoSQL& operator<<(Currency prValor);
  // Not numbers of the SQL text (a truth value or a floating value would be written wrong).
  TTextoSQL& operator<<(double) = delete;
  TTextoSQL& operator<<(char) = delete;

  TTextoSQL& Inteiro(int64_t prValor);
  // A text value between single quotes, quotes doubled; characters Windows-1252 lacks are
  // transliterated, so the literal always fits the database.
  TTextoSQL& Literal(std::string_view prTexto);
  // A date as 'yyyy-mm-dd' (the time of day dropped); the date 0 writes null.
  TTextoSQL& Data(TDateTime prData);
  // A table, column or alias name ("MOV", "BDCODEMP", "MOV.BDCODEMP"): letters, digits, "_" and
  // "$", starting with a letter, at most one ".". Anything else raises Exception.
  TTextoSQL& Identificador(std::string_view prNome);
  // Replaces every occurrence of one piece of program text by another (exact, case-sensitive):
  // both are string literals, so the result is still program text.
  TTextoSQL& Troca(TTrecho prDe, TTrecho prPara);
  // One more condition of a WHERE being built: "where " before the first, " and " before the others.
  TTextoSQL& Condicao(const TTextoSQL& prCondicao);

  // For each boundary b of the text (0 .. size, b before character b): true when it lies inside a
  // quoted literal (between its opening and its closing quote, doubled quotes included).
  std::vector<bool> LimitesEmLiteral() const;
  // The stretch [prInicio, prInicio + prTamanho) of the text (to its end at most). Both ends must
  // lie outside quoted literals, so the literals in it stay whole; otherwise raises Exception.
  TTextoSQL Parte(size_t prInicio, size_t prTamanho = std::string::npos) const;

private:
  std::string FTexto;
};

// True when prNome passes TTextoSQL::Identificador.
bool IdentificadorSQLValido(std::string_view prNome);

}  // namespace escrita
