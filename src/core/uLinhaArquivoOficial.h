#pragma once
// The line base of the official text files written with separators (the EFD ICMS/IPI, the EFD
// Contribuições and the declarations of the same form): a line is "|" + register + "|" then each
// field followed by "|"; the fields are formatted by the routines below, one per kind of value; and
// each line is counted under its register where it is added, for the block closings and block 9.

#include <cstdint>
#include <initializer_list>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/rtl/Currency.h"
#include "platform/rtl/DateTime.h"

namespace escrita {
class TDAOFactory;
class TField;
class Variant;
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
// A unit's abbreviation as the files write it wherever they name the unit (the unit register, the
// products', the lines'): without blanks around it, upper-cased. Registrations that differ only in
// case or blanks are one unit of the file.
std::string TextoUnidade(std::string_view prUnidade);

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

// ---- the register layouts

// A field's kind as the official layout gives it: C (text), N (a number: a code or a count, written
// as its digits; an amount, of the field's decimals), a date (N of 8, ddmmyyyy) or a month (N of 6,
// mmyyyy).
enum TTipoCampo : std::uint8_t { tcTexto, tcNumero, tcValor, tcData, tcMesAno };

// How an amount of the field is written: with the field's decimals, or with only the decimals it has
// (up to four: "1500", "12,5").
enum TFormaValor : std::uint8_t { fvCasas, fvCurto };

// One field of a register: its name and kind, its width (0 where the layout sets no maximum) and,
// for an amount, its decimals and rounding.
struct TCampoRegistro {
  const char* Nome;
  TTipoCampo Tipo;
  int Tamanho = 0;
  int Casas = 0;
  TArredondamento Arredondamento = arMeioAfastado;
  TFormaValor Forma = fvCasas;
};

// The constructors of a table's fields: C("NOME", 60), N("COD", 2), V("VL_DOC") (an amount of two
// decimals), V("QTD", 0, 5) (of five), D("DT_DOC"), M("MES_REF").
constexpr TCampoRegistro C(const char* prNome, int prTamanho = 0) { return {prNome, tcTexto, prTamanho, 0}; }
constexpr TCampoRegistro N(const char* prNome, int prTamanho = 0) { return {prNome, tcNumero, prTamanho, 0}; }
constexpr TCampoRegistro V(const char* prNome, int prTamanho = 0, int prCasas = 2,
                           TArredondamento prArredondamento = arMeioAfastado, TFormaValor prForma = fvCasas) {
  return {prNome, tcValor, prTamanho, prCasas, prArredondamento, prForma};
}
constexpr TCampoRegistro D(const char* prNome) { return {prNome, tcData, 8, 0}; }
constexpr TCampoRegistro M(const char* prNome) { return {prNome, tcMesAno, 6, 0}; }

// A register's layout: its code and its fields after REG, in the order of the line.
struct TRegistro {
  const char* Codigo;
  std::span<const TCampoRegistro> Campos;

  // The layout of an earlier version that had only the first prQtd fields.
  constexpr TRegistro Primeiros(size_t prQtd) const { return {Codigo, Campos.first(prQtd)}; }
};

// One value of a line, typed: a text (or a code already in its written form), an amount (currency
// or floating), an integer, a date, a column of the current row, or nothing. The field of the
// register's table gives its written form: an amount its decimals and rounding, a date or a month
// its form; a column is read as the field's kind (an amount as a number, a null one 0; a date, a
// null one empty; a text or a code as its text, trimmed); "|" never reaches a line from a text.
class TValorCampo {
public:
  TValorCampo() = default;
  TValorCampo(std::string prTexto) : FTipo(vtTexto), FTexto(std::move(prTexto)) {}
  TValorCampo(const char* prTexto) : FTipo(vtTexto), FTexto(prTexto) {}
  TValorCampo(std::string_view prTexto) : FTipo(vtTexto), FTexto(prTexto) {}
  TValorCampo(Currency prValor) : FTipo(vtMoeda), FMoeda(prValor) {}
  TValorCampo(double prValor) : FTipo(vtFlutuante), FFlutuante(prValor) {}
  TValorCampo(int prValor) : FTipo(vtInteiro), FInteiro(prValor) {}
  TValorCampo(long long prValor) : FTipo(vtInteiro), FInteiro(prValor) {}
  TValorCampo(TDateTime prData) : FTipo(vtData), FData(prData) {}
  TValorCampo(const TField& prColuna) : FTipo(vtColuna), FColuna(&prColuna) {}
  // An amount the writer may leave blank: -1 (its mark of "not told") gives an empty field.
  static TValorCampo SeInformado(Currency prValor) {
    TValorCampo w(prValor);
    if (prValor == Currency(-1)) w.FTipo = vtVazio;
    return w;
  }
  // An amount held as an integer of prCasas decimal places (cents, a currency's four places, a
  // quantity rounded to five), written with the field's decimals: rounded half away from zero when
  // the field has fewer. Nothing passes through a floating number.
  static TValorCampo Escalado(long long prValor, int prCasas) {
    TValorCampo w(prValor);
    w.FTipo = vtEscalado;
    w.FCasas = prCasas;
    return w;
  }
  // A column of four decimal places (a query's numeric; null reads as zero), kept as its scaled
  // integer: the field's decimals round it half away from zero, as the database's cast does.
  static TValorCampo QuatroCasas(const Variant& prValor);
  // An amount a field leaves blank when it is zero.
  static TValorCampo SeNaoZero(Currency prValor) {
    TValorCampo w(prValor);
    if (prValor == Currency()) w.FTipo = vtVazio;
    return w;
  }

  // Appends the value as the field prCampo writes it.
  void Acrescenta(std::string& prLinha, const TCampoRegistro& prCampo) const;

private:
  enum TTipoValor : std::uint8_t { vtVazio, vtTexto, vtMoeda, vtFlutuante, vtInteiro, vtData, vtColuna, vtEscalado };
  TTipoValor FTipo = vtVazio;
  int FCasas = 0;
  std::string FTexto;
  Currency FMoeda;
  double FFlutuante = 0;
  long long FInteiro = 0;
  TDateTime FData;
  const TField* FColuna = nullptr;
};

// The line of a register from its values, one per field of its table. A count of values other than
// the table's fields is a fault of the writer: std::logic_error naming the register.
std::string Linha(const TRegistro& prRegistro, std::initializer_list<TValorCampo> prValores);
std::string Linha(const TRegistro& prRegistro, std::span<const TValorCampo> prValores);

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
  // The line of a register from its table and values (as Linha), counted under the register: the
  // one way a writer makes a line it puts into the file.
  std::string Linha(const TRegistro& prRegistro, std::initializer_list<TValorCampo> prValores);
  std::string Linha(const TRegistro& prRegistro, std::span<const TValorCampo> prValores);
  // A block's opening line (X001: 0 with data, 1 without), counted.
  std::string LinhaAbertura(std::string_view prRegistro, bool prTemDados);
  // A block's closing line (X990), counted: the lines counted under the block's registers (the
  // block is the register's first character), itself included.
  std::string LinhaEncerramento(std::string_view prRegistro);
  // The lines counted under the registers of block prBloco (the registers whose code begins with
  // it, without regard to case).
  int DoBloco(char prBloco) const;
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

// ---- fixed-width lines

// The files of positions (the Sintegra of the state tax authorities and the declarations of the
// same form): a line is its register's code followed by each field at its place and of its width,
// a number right-aligned and filled with zeros on the left, a text left-aligned and filled with
// blanks on the right. Widths count characters (such files are written in Windows-1252, one byte a
// character), never bytes of the UTF-8 text held here.
namespace fixo {

// prTexto (digits) zero-filled on the left to prTamanho; a longer text keeps its last prTamanho
// characters (the low-order digits of a number, the end of a document number).
std::string Numerico(std::string_view prTexto, int prTamanho);
// The digits of the integer without its sign, as above.
std::string Numerico(long long prValor, int prTamanho);
// prTexto blank-filled on the right to prTamanho; a longer text keeps its first prTamanho
// characters. Characters Windows-1252 lacks take their closest form first, and control characters
// (a line break typed in a registry) become blanks.
std::string Texto(std::string_view prTexto, int prTamanho);
// An amount of prCasas implied decimals (rounded half to the even digit), without sign or separators,
// zero-filled on the left (12.5 with 2 in 4 positions: "1250"). False, with prSaida zeros of the
// width, when the amount is negative or its digits do not fit.
bool Valor(Currency prValor, int prTamanho, int prCasas, std::string& prSaida);
// A date as AAAAMMDD; zeros without one.
std::string Data(TDateTime prData);

// A field's kind in the layout: N (a number or code, its digits), X (a text), an amount or a
// quantity (N of implied decimals; the layout calls both N, the file's messages tell them apart),
// a date (N of 8, AAAAMMDD).
enum TTipo : std::uint8_t { tfNumero, tfTexto, tfValor, tfQuantidade, tfData };

// One field of a register: its name (as the messages of the file name it), kind, width and, for an
// amount or a quantity, its implied decimals.
struct TCampoFixo {
  const char* Nome;
  TTipo Tipo;
  int Tamanho;
  int Casas = 0;
};

// The constructors of a table's fields: N("CFOP", 4), X("série", 3), V("valor total", 13) (two
// implied decimals), Q("quantidade", 11) (three), D("data de emissão").
constexpr TCampoFixo N(const char* prNome, int prTamanho) { return {prNome, tfNumero, prTamanho, 0}; }
constexpr TCampoFixo X(const char* prNome, int prTamanho) { return {prNome, tfTexto, prTamanho, 0}; }
constexpr TCampoFixo V(const char* prNome, int prTamanho, int prCasas = 2) { return {prNome, tfValor, prTamanho, prCasas}; }
constexpr TCampoFixo Q(const char* prNome, int prTamanho, int prCasas = 3) {
  return {prNome, tfQuantidade, prTamanho, prCasas};
}
constexpr TCampoFixo D(const char* prNome) { return {prNome, tfData, 8, 0}; }

// A register's layout: its code (the line's first positions) and its fields after the code, in
// the order of the line.
struct TRegistro {
  const char* Codigo;
  std::span<const TCampoFixo> Campos;

  // The width of the line: the code's and every field's.
  constexpr int Tamanho() const {
    int w = static_cast<int>(std::string_view(Codigo).size());
    for (const TCampoFixo& c : Campos) w += c.Tamanho;
    return w;
  }
  // The first position (from 1) of the field named prNome; 0 when the register has none.
  constexpr int Posicao(std::string_view prNome) const {
    int w = static_cast<int>(std::string_view(Codigo).size()) + 1;
    for (const TCampoFixo& c : Campos) {
      if (prNome == c.Nome) return w;
      w += c.Tamanho;
    }
    return 0;
  }
};

// One value of a line, typed: a text (the digits of a number field, the text of a text field), an
// integer, an amount, a date, or nothing (blanks in a text field, zeros in a number field). The
// field of the register's table gives its written form.
class TValor {
public:
  TValor() = default;
  TValor(std::string prTexto) : FTipo(vtTexto), FTexto(std::move(prTexto)) {}
  TValor(const char* prTexto) : FTipo(vtTexto), FTexto(prTexto) {}
  TValor(std::string_view prTexto) : FTipo(vtTexto), FTexto(prTexto) {}
  TValor(int prValor) : FTipo(vtInteiro), FInteiro(prValor) {}
  TValor(long long prValor) : FTipo(vtInteiro), FInteiro(prValor) {}
  TValor(Currency prValor) : FTipo(vtMoeda), FMoeda(prValor) {}
  TValor(TDateTime prData) : FTipo(vtData), FData(prData) {}

  // Appends the value as the field prCampo writes it; false (zeros of the width appended) for an
  // amount or a quantity that is negative or does not fit.
  bool Acrescenta(std::string& prLinha, const TCampoFixo& prCampo) const;
  // The amount of the value (0 for one that is not an amount).
  Currency Moeda() const { return FTipo == vtMoeda ? FMoeda : FTipo == vtInteiro ? Currency(FInteiro) : Currency(); }

private:
  enum TTipoValor : std::uint8_t { vtVazio, vtTexto, vtInteiro, vtMoeda, vtData };
  TTipoValor FTipo = vtVazio;
  std::string FTexto;
  long long FInteiro = 0;
  Currency FMoeda;
  TDateTime FData;
};

// An amount or quantity of a line written as zeros: its field and the value it had.
struct TCampoRecusado {
  const TCampoFixo* Campo;
  Currency Valor;
};

// The line of a register from its values, one per field of its table; the amounts written as
// zeros go to prRecusados (when given), for the writer to report. A count of values other than the
// table's fields is a fault of the writer: std::logic_error naming the register.
std::string Linha(const TRegistro& prRegistro, std::span<const TValor> prValores,
                  std::vector<TCampoRecusado>* prRecusados = nullptr);
std::string Linha(const TRegistro& prRegistro, std::initializer_list<TValor> prValores,
                  std::vector<TCampoRecusado>* prRecusados = nullptr);

}  // namespace fixo

}  // namespace escrita::arquivo
