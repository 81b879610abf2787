#include "platform/kvt/dao/MoedasMGR.h"

#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/TextoSQL.h"

namespace escrita {

Currency TMoedasMGR::getValorMoedaData(TConexaoBanco& prConexao, int prMoeda, TDateTime prData) {
  TTextoSQL w("SELECT FIRST 1 BDVALOR FROM TMOEDAS_COTACAO WHERE BDCODMOEDAS = ");
  w << prMoeda << " AND BDDATA <= ";
  w.Data(prData) << " ORDER BY BDDATA DESC";
  const Variant v = prConexao.ValorSQL(w.Texto());
  return v.IsNull() ? Currency() : Currency::Parse(v.AsString());
}

}  // namespace escrita
