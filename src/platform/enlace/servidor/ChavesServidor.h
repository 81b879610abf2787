#pragma once
// Key issue of the application server: every key method reserves a block of consecutive keys of a
// Firebird sequence with one GEN_ID(seq, n) and answers the HIGHEST key of the block (a caller
// that wants the first uses answer - n + 1). Sequences are safe across connections, so two
// connections never receive overlapping blocks.
//
// A key is described by one row of the key table (ChavesServidor.cpp): the name the remote method
// carries after "GetChave_", the table whose rows take the keys, the key column and, for
// per-company tables, the company column. The sequence is "GEN_CHAVE_" + name in its physical
// (31-character) form; it is created with the schema (never on first use, where two connections
// could race to create it and hand out the same keys). A key method never answers a key
// already stored in its table: when the sequence lags behind the stored keys (rows brought in by
// other means) the block is moved above the highest stored key.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace escrita {

class TConexaoBanco;

struct TChaveTabela {
  const char* Nome;           // "OKA_EMP_TMOVENT", "Observacao" ...
  const char* Tabela;         // table whose rows take the keys ("" when the keys go to no table of ours)
  const char* CampoChave;     // "BDCHAVE"
  const char* CampoEmpresa;   // "BDCODEMP", or "" for shared tables
};

// The row of the key table of that name (case-insensitive), nullptr when none.
const TChaveTabela* ProcuraChaveTabela(std::string_view prNome);
// Every row of the key table (for checks).
const std::vector<TChaveTabela>& ChavesTabelas();
// Physical name of the sequence of a key.
std::string NomeSequenciaChave(std::string_view prNome);

// Reserves prQuantidade consecutive keys of the named key on the connection and answers the
// highest. prEmpresa limits the check of stored keys to that company (per-company tables).
// A quantity below 1 or an unknown key name raises an exception.
int64_t ReservaChaves(TConexaoBanco& prConexao, std::string_view prNome, int prEmpresa, int prQuantidade);

// The last key of the named key handed out so far on any connection (0 before the first), reserving
// none. The next block starts right after it unless another connection reserves first (or stored
// keys lag behind the sequence, which moves the block above them): a forecast, never a reservation.
// An unknown key name raises an exception.
int64_t UltimaChaveReservada(TConexaoBanco& prConexao, std::string_view prNome);

}  // namespace escrita
