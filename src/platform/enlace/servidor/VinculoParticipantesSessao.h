#pragma once
// Linking of the participants of staged import rows to the participants staged in the same import
// session (TMP_TTERCEIRO_TEMP), shared by the server methods of the registers that carry marked
// participant codes.

#include <string>
#include <vector>

namespace escrita {

class TConexaoBanco;

namespace servidor {

// One participant of a staged row: its code column, the marker column (1: the participant is one
// the same import is adding to the registry), the CNPJ/CPF and name columns the file gave and,
// when the row has one, the state-registration column.
struct TColunasParticipanteSessao {
  std::string Codigo, Marca, CNPJ, Nome, IE;
};

// For each participant given, a row of session prSessao of prTabelaSessao marked 1 takes into its
// code column the code of the participant staged in the same session whose CNPJ/CPF has the same
// digits (not empty), whose name is the same (trimmed, in capitals) and, when an IE column is given,
// whose state registration is the same (an empty one counting as "ISENTO"); the lowest code wins a
// tie; a row without a match keeps its code. Nothing happens when the staged participants table
// does not exist. The table and column names are the callers' own constants.
void VinculaParticipantesSessao(TConexaoBanco& prCon, const std::string& prTabelaSessao, int prSessao,
                                const std::vector<TColunasParticipanteSessao>& prParticipantes);

}  // namespace servidor
}  // namespace escrita
