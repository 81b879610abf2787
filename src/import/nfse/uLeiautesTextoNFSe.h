#pragma once
// Readers of values shared by the NFS-e text layouts read by their own managers (IPM, São Paulo,
// Taubaté, Blumenau, Camboriú): the lines of their files as text, fields of a separated or
// fixed-width line, amounts in each layout's form, dates, CEPs and the address split into the
// import record's columns.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/rtl/Currency.h"
#include "platform/rtl/DateTime.h"
#include "import/framework/uLeituraCampoArquivo.h"

namespace escrita {

class TClientDataSet;
class TInconsistencias_KVT;

namespace leiaute_texto {

// A line of a layout's file as the program's text. The cities' systems write these files in UTF-8
// or in Windows-1252, and say neither: a line that is valid UTF-8 is taken as it is (a leading
// byte-order mark dropped), any other as Windows-1252. Decided line by line, so that a line of the
// other encoding in a file (an export put together from two) still reads by its own.
std::string TextoLinha(const std::string& prBytes);
// Every field of a line cut at prSeparador, trimmed unless prApara is false: n separators give
// n + 1 fields (an empty last field counts).
std::vector<std::string> Campos(const std::string& prLinha, char prSeparador, bool prApara = true);
// Field prIndice (from 0) of the list, empty past its end.
std::string Campo(const std::vector<std::string>& prCampos, size_t prIndice);
// The characters prIni to prFim (from 1, both included) of a fixed-width line, empty past its
// end. Positions count characters: a file written in UTF-8 holds an accented letter in more than
// one byte, and a field after it starts that much further in the bytes.
std::string CampoPosicional(const std::string& prLinha, int prIni, int prFim);
// The amount of the field prCampo written as a run of digits with two implied decimals
// ("000000012345" -> 123.45), by the one field reading: blanks give 0; any other text refuses its
// note naming the field (ECampoArquivo).
Currency ValorCentesimos(std::string_view prCampo, const std::string& prTexto);
// The amount of the field prCampo as the text writes it ("1234,56", "1234.56", "1.234,56"): blank
// gives 0; any other text, or a negative amount, refuses its note naming the field.
Currency ValorTexto(std::string_view prCampo, const std::string& prTexto);
// An integer of the file: empty gives prVazio; anything but digits (with a sign) raises EConvertError.
int Inteiro(const std::string& prTexto, int prVazio = 0);
// A note number of the file, as Inteiro but in 64 bits: the cities number notes with up to 15
// digits (the year and a zero-padded sequence), beyond the 32 bits of Inteiro.
int64_t NumeroNota(const std::string& prTexto);
// The date of the field prCampo in the layout's form, by the one field reading: a text not of the
// form refuses its note naming the field (ECampoArquivo); a blank field is no date (TDateTime())
// when prOpcional, a refusal otherwise.
TDateTime DataCampo(std::string_view prCampo, std::string_view prTexto, TFormaData prForma, bool prOpcional = false);
// Eight digits YYYYMMDD as a date (DataCampo).
TDateTime DataAAAAMMDD(std::string_view prCampo, std::string_view prTexto);
// A date written dd/mm/yyyy (DataCampo).
TDateTime DataDMA(std::string_view prCampo, std::string_view prTexto);
// Eight digits as "12345-678"; empty when the text holds nothing but zeros or is empty.
std::string CEP(const std::string& prTexto);
// A file refused as a whole: a dialog in a run on the screen, an attention of the run otherwise
// (the review, the scheduler and the command line show those).
void AvisoArquivo(bool prNaTela, TInconsistencias_KVT& prLista, const std::string& prMensagem);
// The text of a CPF/CNPJ field: from its 4th character on when its indicator is 1 (a CPF).
std::string DocumentoIndicador(const std::string& prIndicador, const std::string& prCampo);
// The address (street type and street) split into "bdLOG" + side and "bdENDERECO" + side.
void Endereco(TClientDataSet& prDados, const std::string& prTexto, char prLado);

}  // namespace leiaute_texto
}  // namespace escrita
