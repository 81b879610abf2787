#pragma once
// The fields of an imported file read by their written form: amounts and rates with the file's
// decimal mark, thousands grouping or implied cents, numbers of a column, dates of the layout's
// forms. A field that does not read refuses its document with the field named (ECampoArquivo):
// it is never taken as 0.

#include <string>
#include <string_view>

#include "platform/rtl/Currency.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/SysUtils.h"

namespace escrita {

// A field of a document that does not read: the document is refused with its field and text.
class ECampoArquivo : public Exception {
public:
  ECampoArquivo(std::string prCampo, std::string prTexto, const std::string& prMotivo)
      : Exception(prMotivo), FCampo(std::move(prCampo)), FTexto(std::move(prTexto)) {}
  std::string FCampo, FTexto;
};

// The decimal mark a file writes.
enum TMarcaDecimal : int {
  mdVirgula,    // "1234,56"; with grouping "1.234,56"
  mdPonto,      // "1234.56"; with grouping "1,234.56"
  mdQualquer    // either mark alone; with grouping the last mark is the decimal one when the other
                // one comes before it ("1.234,56" and "1,234.56"), a lone mark is decimal
};

// How a file writes its numbers.
struct TFormaNumero {
  TMarcaDecimal Decimal = mdQualquer;
  bool Milhar = false;     // thousands grouped by the mark that is not the decimal one, in threes
  int Centavos = 0;        // digits only, the last Centavos of them decimals ("123456", 2: 1234.56)
  bool Negativo = false;   // a negative amount reads (otherwise it refuses the document)
  bool VazioZero = true;   // a blank field is 0 (otherwise it refuses the document)
  int Casas = 0;           // with mdQualquer and Milhar, the most decimals the file writes (0: any): a
                           // lone mark followed by a group of three digits more is the thousands
                           // grouping ("1.234" with 2 is 1234; "500.00" is 500)
  bool Moeda = false;      // a currency sign "R$" (and blanks) before the number is dropped ("R$ 1.234,56")
  bool MilharSoComMoeda = false;  // with Moeda and Milhar, the grouping reads only after the sign
                                  // ("R$ 1.234,56" is 1234.56, "1.234,56" refuses)
  bool Porcento = false;   // a "%" sign after the number is dropped ("2,5%")
  int CentavosSemMarca = 0;  // a number of digits alone has this many implied decimals ("10000" with 2
                             // is 100.00); one with a decimal mark reads as written ("50.00")
};

// The written forms most layouts use.
inline constexpr TFormaNumero cNumeroVirgulaMilhar{mdVirgula, true};        // "10.228,96"
inline constexpr TFormaNumero cNumeroPonto{mdPonto, false};                 // "10228.96"
inline constexpr TFormaNumero cNumeroQualquerMilhar{mdQualquer, true};      // "10.228,96", "10228.96"
inline constexpr TFormaNumero cNumeroQualquer{mdQualquer, false};           // "10228,96", "10228.96"

// How a file writes a rate.
enum TFormaAliquota : int {
  faPercentual,          // 2.5 is 2,5 %
  faFracao,              // 0.025 is 2,5 %
  faFracaoOuPercentual,  // a value between 0 and 1 is a fraction, any other a percentage
  faCentesimosFracaoOuPercentual  // as faFracaoOuPercentual, and a whole number of 100 or more is
                                  // written in hundredths (500 is 5 %)
};

// An amount of the field prCampo: prTexto in the written form prForma. Refuses (ECampoArquivo) a
// text that is no number of the form, a negative one unless the form takes it, a blank one unless
// the form reads it 0, and one beyond what an amount holds.
Currency LeValorCampo(std::string_view prCampo, std::string_view prTexto, const TFormaNumero& prForma);

// A rate as a percentage: the number as LeValorCampo reads it, then by prAliquota. Refuses a rate
// below 0 or above 100 %.
Currency LeAliquotaCampo(std::string_view prCampo, std::string_view prTexto, const TFormaNumero& prForma,
                         TFormaAliquota prAliquota);
// A rate already read as a number (a layout that reads it by another routine), by prAliquota.
Currency AliquotaPercentual(std::string_view prCampo, Currency prValor, TFormaAliquota prAliquota);

// The digits of a document number of a column of prTamanho digits (blanks around it dropped):
// refuses a blank number, one with anything but digits and one longer than the column.
std::string LeNumeroCampo(std::string_view prCampo, std::string_view prTexto, int prTamanho);

// The written forms of a date.
enum TFormaData : int {
  fdDiaMesAno,    // "05/03/2024" (day and month of one or two digits), a time after a blank allowed
  fdAnoMesDia,    // "2024-03-05", a time after it ("T10:00:00", " 10:00") allowed
  fdAAAAMMDD,     // "20240305"
  fdDDMMAAAA,     // "05032024"
  fdMesAno,       // "03/2024", a month of competence: its last day
  fdQualquer      // any of the above forms but the month alone
};

// A date of the field as eight digits year, month, day ("20240305"): refuses a blank field and one
// that is no valid date of the form.
std::string LeDataCampo(std::string_view prCampo, std::string_view prTexto, TFormaData prForma);
// The same date as a date value.
TDateTime LeDataValorCampo(std::string_view prCampo, std::string_view prTexto, TFormaData prForma);
// Whether the text is a valid date of the form (a blank one is not): the check of a file's lines
// before any is read.
bool DataLegivelCampo(std::string_view prTexto, TFormaData prForma);
// A date a document may leave out (a cancellation's, a service's): a blank field reads as "", any
// other text as LeDataCampo reads it.
std::string LeDataOpcionalCampo(std::string_view prCampo, std::string_view prTexto, TFormaData prForma);

}  // namespace escrita
