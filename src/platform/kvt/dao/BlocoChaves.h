#pragma once
// Reservation of a block of keys of a Firebird sequence for rows of a table: one GEN_ID(seq, n)
// reserves n consecutive keys and the highest is answered (the block is its top n keys). The block
// must lie above every key stored in the table (of the company, for per-company tables), rows
// brought in by other means included: that is checked by one indexed probe of the block's range
// (never a MAX over the table), and only when a stored key is found there is the block moved just
// above the highest stored key (the keys n reservations of one key each would have given).

#include <cstdint>
#include <string>

namespace escrita {

class TConexaoBanco;

struct TTabelaChave {
  std::string Tabela;        // physical or logical name; empty: the keys go to no table
  std::string CampoChave;    // "BDCHAVE"
  std::string CampoEmpresa;  // "BDCODEMP", or empty for shared tables
};

// Reserves prQuantidade (>= 1) consecutive keys of sequence prSequencia above every key of
// prTabela (of company prEmpresa when the table has a company column) and answers the highest.
int64_t ReservaBlocoChaves(TConexaoBanco& prConexao, const std::string& prSequencia, const TTabelaChave& prTabela,
                           int prEmpresa, int64_t prQuantidade);

}  // namespace escrita
