#include "platform/kvt/dao/BlocoChaves.h"

#include <algorithm>
#include <set>
#include <vector>

#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "platform/rtl/SysUtils.h"

namespace escrita {

namespace BlocoChaves_ {

// The tables found for the structure of GeracaoPreparados (one connection, one opening, one
// structure): a run that reserves keys row by row asks the catalogue once per table.
struct TTabelasVistas {
  uint64_t Geracao = 0;
  std::set<std::string> Existentes;
};

bool TabelaExiste(TConexaoBanco& prConexao, const std::string& prTabela) {
  thread_local TTabelasVistas sVistas;
  if (sVistas.Geracao != prConexao.GeracaoPreparados()) {
    sVistas.Geracao = prConexao.GeracaoPreparados();
    sVistas.Existentes.clear();
  }
  if (sVistas.Existentes.count(prTabela)) return true;
  if (!prConexao.ExisteTabela(prTabela)) return false;
  sVistas.Existentes.insert(prTabela);
  return true;
}

}  // namespace BlocoChaves_

int64_t ReservaBlocoChaves(TConexaoBanco& prConexao, const std::string& prSequencia, const TTabelaChave& prTabela,
                           int prEmpresa, int64_t prQuantidade) {
  if (prQuantidade < 1)
    throw EDatabaseError("Quantidade de chaves inválida (" + std::to_string(prQuantidade) + ") na sequência " +
                         prSequencia + ".");
  const int64_t n = prQuantidade;
  // The sequence's step is outside every transaction: prepared once per sequence, it runs in the
  // connection's open transaction, else in the one kept for its prepared queries (no transaction
  // of its own to start and commit per key).
  TTextoSQL wPasso("select gen_id(");
  wPasso.Identificador(prSequencia) << ", cast(? as bigint)) from rdb$database";
  const auto wLinhas = prConexao.ConsultaRepetida(wPasso.Texto(), {Variant(n)});
  if (wLinhas.empty() || wLinhas[0].empty() || wLinhas[0][0].IsNull())
    throw EDatabaseError("A sequência " + prSequencia + " não deu a chave.");
  const int64_t wMaior = wLinhas[0][0].AsInt64();
  if (prTabela.Tabela.empty() || !BlocoChaves_::TabelaExiste(prConexao, prTabela.Tabela)) return wMaior;
  // One probe of the block's range through the key's index, prepared once per table (the values
  // are its parameters).
  TTextoSQL wSonda("select first 1 1 from ");
  wSonda.Identificador(prTabela.Tabela) << " where ";
  std::vector<Variant> wValores;
  if (!prTabela.CampoEmpresa.empty()) {
    wSonda.Identificador(prTabela.CampoEmpresa) << " = ? and ";
    wValores.emplace_back(prEmpresa);
  }
  wSonda.Identificador(prTabela.CampoChave) << " >= ?";
  wValores.emplace_back(wMaior - n + 1);
  if (prConexao.ConsultaRepetida(wSonda.Texto(), wValores).empty()) return wMaior;
  TTextoSQL wMax("select max(");
  wMax.Identificador(prTabela.CampoChave) << ") from ";
  wMax.Identificador(prTabela.Tabela);
  if (!prTabela.CampoEmpresa.empty()) {
    wMax << " where ";
    wMax.Identificador(prTabela.CampoEmpresa) << " = " << prEmpresa;
  }
  const int64_t wArmazenada = prConexao.ValorSQL(wMax.Texto()).AsInt64Def();
  if (wArmazenada < wMaior - n + 1) return wMaior;
  // The block goes just above the highest stored key, as keys taken one at a time would: its keys
  // up to wMaior came with the step above, the rest come with this one. GEN_ID reserves the whole
  // increment for this call; when another connection took keys between the two steps, the block is
  // the top n keys of one more step (all above the highest stored key).
  const int64_t wIncremento = wArmazenada + n - wMaior;
  const int64_t wUltima = prConexao.GenId(prSequencia, wIncremento);
  if (wIncremento >= n || wUltima == wMaior + wIncremento) return wUltima;
  return prConexao.GenId(prSequencia, n);
}

}  // namespace escrita
