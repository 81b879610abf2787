#pragma once
// What the two comma-separated imports of observations (C195/D195) and of adjustments (C197/D197)
// share: the document a line names, found among the stored entries of the company, the observation
// registry's name, the stored rows of the period the duplicate checks read, and the numbering of
// the imported observations when the review confirms them.

#include <string>
#include <vector>

#include "platform/rtl/DateTime.h"

namespace escrita {

class TDAOFactory;
class TInconsistencias_KVT;

namespace importacaoobs {

// The document fields of a line, as the file gives them (fields 0 to 8 of the observation layout,
// 1 to 9 of the adjustment layout).
struct TDocumentoLinha {
  std::string Operacao;  // "S" (exactly) an exit, anything else an incoming entry
  std::string Documento;  // CNPJ or CPF of the participant
  std::string Numero;
  std::string Data;  // yyyymmdd
  std::string UF, Serie, Especie, Modelo, Natureza;

  bool Saida() const { return Operacao == "S"; }
  // Models 01, 1B, 04, 55 and 65 are goods documents (C registers); any other one D registers.
  bool RegistroC() const;
};

// The fields of a line split at every comma ("a,,b," is four fields: a, empty, b, empty).
std::vector<std::string> CamposDaLinha(const std::string& prLinha);

// Takes the fields from prCampos starting at prPrimeiro (missing fields are empty).
TDocumentoLinha DocumentoDaLinha(const std::vector<std::string>& prCampos, int prPrimeiro);

// The participant's document with its mask: CNPJ 99.999.999/9999-99, CPF 999.999.999-99; other
// texts as they are.
std::string MascaraDocumento(const std::string& prDocumento);
// The integer of a text (0 when it is not one).
int InteiroCampo(const std::string& prTexto);
// yyyymmdd of a date.
int AAAAMMDD(TDateTime prData);

// Where the date of a line (yyyymmdd, eight digits) falls: in the period from prIni to prFim
// (both included), outside it, or nowhere (not a date of a real day).
enum TDataDaLinha : int { ddlNoPeriodo, ddlForaDoPeriodo, ddlInvalida };
TDataDaLinha DataNoPeriodo(const std::string& prTexto, TDateTime prIni, TDateTime prFim);

// Whether the line numbered prLinha goes on to be staged: it has at least prMinimo fields and its
// date (field 4, the document number field 3) lies in the period. A refused line is reported with
// its number: too few fields or a date that is not one as errors, a date outside the period as an
// attention.
bool LinhaAceita(TInconsistencias_KVT& prLista, const std::vector<std::string>& prCampos, size_t prMinimo,
                 int prLinha, TDateTime prIni, TDateTime prFim);

// The joins and conditions (from " FROM " on) of the stored entry the line names: its company,
// number, date (issue date of exits, entry date of incoming entries), participant's document at
// the reference of prDataIni, state of the city, series, species, model and the nature of one of
// its items. prJuncaoExtra goes right after the entry table (a join on alias mov). Every value of
// the line enters as a quoted literal or a number converted here. Empty when the date is not a
// valid one (nothing can match).
std::string SQLLancamentoDaLinha(int prCodEmp, TDateTime prDataIni, const TDocumentoLinha& prDoc,
                                 const std::string& prJuncaoExtra);

// The name of an observation code, from the company's row or a shared one; empty when none.
std::string NomeObservacao(int prCodEmp, int prCodObs);

// Loads into prDAO the stored rows of its table of the company whose entry (exits by issue date,
// incoming entries by entry date) lies in the period; prAlias names the table in the select.
void CarregaExistentesPeriodo(TDAOFactory* prDAO, bool prSaida, int prCodEmp, TDateTime prDataIni,
                              TDateTime prDataFim, const std::string& prAlias);

// Gives every imported observation of prDAO found in an entry (key above 0) and still without an
// order its own order after those stored for that entry and those given before in this run.
void NumeraObservacoesImportadas(TDAOFactory* prDAO);

}  // namespace importacaoobs

}  // namespace escrita
