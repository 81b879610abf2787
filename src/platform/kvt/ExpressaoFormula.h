#pragma once
// The expression language of the formula engine, and the registry of the functions formulas call.
//
// Grammar (spaces and line breaks are ignored between tokens):
//   expressao := termo { ("+" | "-") termo }
//   termo     := unario { ("*" | "/") unario }
//   unario    := ("-" | "+") unario | primario
//   primario  := numero | texto | campo | "(" expressao ")" | nome [ "(" [ expressao { ("," | ";") expressao } ] ")" ]
//   campo     := "[" digitos "]"                     (a field of the same configuration, by its number)
//   numero    := digitos [ "." digitos ]           (decimal point: 1234.56)
//   texto     := "'" ... "'" (a quote inside doubled) | '"' ... '"'
//   nome      := letter or "_", then letters, digits or "_"
// A name is a function of the registry (case-insensitive), called with the arguments given (a name
// without parentheses is a call without arguments). An unknown name is an error that names it.
// Arithmetic works on numbers (a Null function result counts as 0); "+" joins two texts; a
// division by zero gives 0 (a ratio of a month without its divisor, as the worksheets show it).
// An empty formula gives 0. A malformed formula raises Exception with the reason and the formula.
// The engine registers its per-nature functions here too (NATENT('column'), NATSAI('column'): the
// column of the entry or exit items of the period summed per nature of operation); a call leaves one
// row per company, reference and nature in the engine (TParserFormulaKVT::FDAOMultiLan) and gives
// their total. Its document functions give the accounting value of the month's items (the month of
// the reference): VCS(5101, 5102) of the exits whose nature begins with one of the four-digit codes,
// VLS(...) the same less the items' IPI, VCE(...) of the entries, VCSMOD(55, '1B') of the exits of
// those document models; cancelled documents never count.
// A field reference takes the value the engine holds for that field of the configuration (only in
// a pass that allows references; elsewhere it is an error that names the field).

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/rtl/Variant.h"

namespace escrita {

class TParserFormulaKVT;

// What a formula is evaluated for.
struct TContextoFormula {
  int Empresa = 0;
  std::string Referencia;   // YYYYMM
  std::string DataIni;      // dd/mm/yyyy
  std::string DataFim;      // dd/mm/yyyy
  int PerApu = 0;
  std::string WhereEmp;     // company filter of the run (program-built)
  std::string Complemento;
  TParserFormulaKVT* Parser = nullptr;  // the engine evaluating (its parameters), may be nullptr
  // The value of field n of the configuration; empty: the formula may not refer to fields.
  std::function<Variant(int)> ValorCampo;
};

using TFuncaoFormula = std::function<Variant(const std::vector<Variant>& prArgumentos, const TContextoFormula& prContexto)>;

// Functions formulas may call, by name (case-insensitive). Shared by every engine of the process.
class TRegistroFuncoesFormula {
public:
  static void Registra(std::string_view prNome, TFuncaoFormula prFuncao);
  static void Remove(std::string_view prNome);
  static bool Existe(std::string_view prNome);
  // A copy of the function, empty when the name is not registered.
  static TFuncaoFormula Busca(std::string_view prNome);
};

// Evaluates one formula.
Variant AvaliaExpressaoFormula(std::string_view prFormula, const TContextoFormula& prContexto);

}  // namespace escrita
