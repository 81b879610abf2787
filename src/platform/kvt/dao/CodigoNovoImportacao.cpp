#include "platform/kvt/dao/CodigoNovoImportacao.h"

#include <algorithm>

#include "platform/kvt/dao/BlocoChaves.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/DAOFactory.h"

namespace escrita {

int CodigoNovoImportacao(TDAOFactory& prRegistro, const std::string& prSequencia, const TTabelaChave& prTabela) {
  for (;;) {
    const int wCodigo = static_cast<int>(ReservaBlocoChaves(prRegistro.Conexao(), prSequencia, prTabela, 0, 1));
    if (!prRegistro.SearchKey(prTabela.CampoChave, {Variant(wCodigo)})) return wCodigo;
  }
}

int CodigoNovoParticipante(TDAOFactory& prRegistro) {
  return CodigoNovoImportacao(prRegistro, "GEN_CHAVE_TERCEIRO", {"TTERCEIRO", "BDCODTER", ""});
}

int CodigoNovoUnidadeMedida(TDAOFactory& prRegistro) {
  return CodigoNovoImportacao(prRegistro, "GEN_CHAVE_UNIDADEMEDIDA", {"TUNIDADEMEDIDA", "BDCODUNIMED", ""});
}

namespace CodigoNovoImportacao_ {
constexpr const char* cSequenciaProduto = "GEN_CHAVE_PRODUTO";
}  // namespace CodigoNovoImportacao_

int64_t MaiorCodigoProdutoGravado(TConexaoBanco& prConexao) {
  // The links' codes are text: no indexed probe finds the numeric ones above the code, so the
  // highest stored one is read (as the numbering did before the sequence).
  int64_t wArmazenado = 0;
  for (const char* s : {"SELECT MAX(P.BDCODPROD) FROM TCADPRO P",
                        "SELECT MAX(CAST(V.BDCODPROD AS INTEGER)) FROM TCADPRO_VINC V WHERE V.BDCODPROD SIMILAR TO "
                        "'[0-9]{1,9}'"}) {
    const Variant v = prConexao.ValorSQL(s);
    if (!v.IsNull()) wArmazenado = std::max(wArmazenado, v.AsInt64Def());
  }
  return wArmazenado;
}

int CodigoNovoProdutoAcima(TDAOFactory& prRegistro, int64_t prArmazenado) {
  using namespace CodigoNovoImportacao_;
  TConexaoBanco& c = prRegistro.Conexao();
  for (;;) {
    int64_t wCodigo = c.GenId(cSequenciaProduto, 1);
    // GEN_ID reserves the whole increment for this call: the code is above the highest stored one
    // whatever other connections took in between.
    if (wCodigo <= prArmazenado) wCodigo = c.GenId(cSequenciaProduto, prArmazenado + 1 - wCodigo);
    if (!prRegistro.SearchKey("BDCODPROD", {Variant(std::to_string(wCodigo))})) return static_cast<int>(wCodigo);
  }
}

int CodigoNovoProduto(TDAOFactory& prRegistro) {
  return CodigoNovoProdutoAcima(prRegistro, MaiorCodigoProdutoGravado(prRegistro.Conexao()));
}

}  // namespace escrita
