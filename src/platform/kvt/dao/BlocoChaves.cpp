#include "platform/kvt/dao/BlocoChaves.h"

#include <algorithm>

#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "platform/rtl/SysUtils.h"

namespace escrita {

int64_t ReservaBlocoChaves(TConexaoBanco& prConexao, const std::string& prSequencia, const TTabelaChave& prTabela,
                           int prEmpresa, int64_t prQuantidade) {
  if (prQuantidade < 1)
    throw EDatabaseError("Quantidade de chaves inválida (" + std::to_string(prQuantidade) + ") na sequência " +
                         prSequencia + ".");
  const int64_t n = prQuantidade;
  const int64_t wMaior = prConexao.GenId(prSequencia, n);
  if (prTabela.Tabela.empty() || !prConexao.ExisteTabela(prTabela.Tabela)) return wMaior;
  TTextoSQL wFiltro;
  if (!prTabela.CampoEmpresa.empty()) {
    wFiltro.Identificador(prTabela.CampoEmpresa) << " = " << prEmpresa << " and ";
  }
  // One probe of the block's range through the key's index.
  TTextoSQL wSonda("select first 1 1 from ");
  wSonda.Identificador(prTabela.Tabela) << " where ";
  wSonda << wFiltro;
  wSonda.Identificador(prTabela.CampoChave) << " >= " << (wMaior - n + 1);
  if (prConexao.ValorSQL(wSonda.Texto()).IsNull()) return wMaior;
  TTextoSQL wMax("select max(");
  wMax.Identificador(prTabela.CampoChave) << ") from ";
  wMax.Identificador(prTabela.Tabela);
  if (!prTabela.CampoEmpresa.empty()) {
    wMax << " where ";
    wMax.Identificador(prTabela.CampoEmpresa) << " = " << prEmpresa;
  }
  const int64_t wArmazenada = prConexao.ValorSQL(wMax.Texto()).AsInt64Def();
  // GEN_ID reserves the whole increment for this call; the block is its top n keys, all above
  // the highest stored key whatever other connections took in between.
  const int64_t wIncremento = std::max<int64_t>(n, wArmazenada + n - wMaior);
  return prConexao.GenId(prSequencia, wIncremento);
}

}  // namespace escrita
