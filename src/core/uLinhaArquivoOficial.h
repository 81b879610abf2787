#pragma once
// The line base of the official text files written with separators (the EFD ICMS/IPI, the EFD
// Contribuições and the declarations of the same form): a line is "|" + register + "|" then each
// field followed by "|"; the fields are formatted by the routines below, one per kind of value; and
// each line is counted under its register where it is added, for the block closings and block 9.

#include <cstdint>
#include <initializer_list>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/rtl/Currency.h"
#include "platform/rtl/DateTime.h"

namespace escrita {
class TDAOFactory;
class TField;
}

namespace escrita::arquivo {

// ---- the line

// "|" + prRegistro + "|" + each field followed by "|".
std::string Linha(std::string_view prRegistro, std::initializer_list<std::string_view> prCampos);
std::string Linha(std::string_view prRegistro, const std::vector<std::string>& prCampos);
// Appends one field and its closing "|" to a line under construction.
inline void AcrescentaCampo(std::string& prLinha, std::string_view prCampo) {
  prLinha.append(prCampo);
  prLinha += '|';
}
// The opening line of a block (X001): indicator 0 when the block has data, 1 when it has none.
std::string LinhaAbertura(std::string_view prRegistro, bool prTemDados);
// A line of one count: a block's closing (X990), 9990, 9999.
std::string LinhaQuantidade(std::string_view prRegistro, int prQtd);
// The line of a list whose first element is the register and the others its fields.
std::string LinhaDeCampos(const std::vector<std::string>& prRegistroECampos);

// ---- the fields

// How a value with more decimals than its field is rounded.
enum TArredondamento : int {
  arMeioAfastado,  // half away from zero (0,125 -> 0,13), as the database's cast rounds
  arMeioPar        // half to the even digit (0,125 -> 0,12; 0,135 -> 0,14)
};

// An amount with prCasas decimals, comma, no grouping (1234.5 with 2: "1234,50"; 0 with 2: "0,00"),
// rounded by prArredondamento.
std::string Valor(Currency prValor, int prCasas, TArredondamento prArredondamento = arMeioAfastado);
// An amount with the decimals it has, up to four, comma (1500: "1500"; 12.5: "12,5").
std::string ValorCurto(Currency prValor);
// The same of a value held as a floating number (quantities and factors read as such).
std::string Valor(double prValor, int prCasas);
// An amount a field may leave blank: -1 (the writers' mark of "not told") gives "".
std::string ValorOuVazio(Currency prValor, int prCasas);
// A date as ddmmyyyy; "" for no date.
std::string Data(TDateTime prData);
// The month of a date as mmyyyy; "" for no date.
std::string MesAno(TDateTime prData);
// A column of the current row as a number of prCasas decimals (a null column is 0) or as a date
// (a null column is "").
std::string Valor(const TField& prCampo, int prCasas);
std::string Data(const TField& prCampo);
// A text as a field: every "|" taken out (or replaced by prSubstituto), cut to its first 255
// characters, then trimmed.
std::string Texto(std::string_view prTexto, std::string_view prSubstituto = {});
// The text of a column of the current row as a field: trimmed, then as Texto.
std::string Texto(const TField& prCampo);

// Appends prValor, a number of prCasas decimal places held as an integer (12345 with 2: "123,45";
// -5 with 2: "-0,05").
void AcrescentaEscalado(std::string& prLinha, int64_t prValor, int prCasas);
// Appends a value of four decimal places held as an integer (as a currency value keeps it) rounded
// to prCasas places, 0 to 4, half away from zero (as the database's cast to fewer places rounds).
void AcrescentaQuatroCasas(std::string& prLinha, int64_t prQuatroCasas, int prCasas);

// ---- the columns a writer reads of the current row of a dataset: a column the dataset lacks or a
// null value reads as empty, 0 or no date.
namespace colunas {
// The text, trimmed (of a column found by name, or of the column itself).
std::string Texto(TDAOFactory& prDao, const char* prColuna);
std::string Texto(const TField& prCampo);
// A numeric column as the integer it holds (codes, situations, orders).
int Numero(TDAOFactory& prDao, const char* prColuna);
Currency Valor(TDAOFactory& prDao, const char* prColuna);
TDateTime Data(TDAOFactory& prDao, const char* prColuna);
}  // namespace colunas

// ---- the counter

// The lines of a file (or of one block) by register. Registers are told apart without regard to
// case; each keeps the case under which it was first counted. The listing is in the order of the
// codes (upper-cased byte order: digits before letters).
class TContagemRegistros {
public:
  // Adds prQtd lines (negative allowed) of the register; an absent one is added with prQtd.
  void Soma(std::string_view prRegistro, int prQtd = 1);
  // Sets a register already counted to 0 (an absent one stays absent).
  void Zera(std::string_view prRegistro);
  // The lines counted under the register; 0 when absent.
  int Quantidade(std::string_view prRegistro) const;
  // Every line counted.
  int Total() const;
  // How many registers are counted.
  int Count() const { return static_cast<int>(FItens.size()); }
  // The registers and their counts in the order of the codes.
  std::vector<std::pair<std::string, int>> Ordenados() const;
  void Clear();

private:
  static std::string Chave(std::string_view prRegistro);
  std::vector<std::pair<std::string, int>> FItens;  // in the order first counted
  std::map<std::string, size_t> FIndice;            // upper-cased code -> position in FItens
  // The last register counted: lines of one register come in runs.
  std::string FUltimo;
  size_t FUltimoIndice = 0;
};

}  // namespace escrita::arquivo
