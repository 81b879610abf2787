#include "platform/kvt/dao/CodigoNovoImportacao.h"

#include <algorithm>
#include <functional>
#include <vector>

#include "platform/kvt/dao/BlocoChaves.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/DAOFactory.h"
#include "platform/rtl/SysUtils.h"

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

namespace CodigoNovoImportacao_ {
constexpr const char* cSequenciaProduto = "GEN_CHAVE_PRODUTO";
const TTabelaChave cTabelaUnidade{"TUNIDADEMEDIDA", "BDCODUNIMED", ""};

// A code from the sequence (prProximo: the next one), above prArmazenado, passing over the codes
// prRegistro holds (none without a registry).
int CodigoProdutoAcima(TConexaoBanco& c, TDAOFactory* prRegistro, int64_t prArmazenado,
                       const std::function<int64_t()>& prProximo) {
  for (;;) {
    int64_t wCodigo = prProximo();
    // GEN_ID reserves the whole increment for this call: the code is above the highest stored one
    // whatever other connections took in between.
    if (wCodigo <= prArmazenado) wCodigo = c.GenId(cSequenciaProduto, prArmazenado + 1 - wCodigo);
    if (!prRegistro || !prRegistro->SearchKey("BDCODPROD", {Variant(std::to_string(wCodigo))}))
      return static_cast<int>(wCodigo);
  }
}
}  // namespace CodigoNovoImportacao_

int CodigoNovoUnidadeMedida(TDAOFactory& prRegistro) {
  return CodigoNovoImportacao(prRegistro, "GEN_CHAVE_UNIDADEMEDIDA", CodigoNovoImportacao_::cTabelaUnidade);
}

int CodigoNovoCidade(TConexaoBanco& prConexao) {
  return static_cast<int>(ReservaBlocoChaves(prConexao, "GEN_CHAVE_CIDADE", {"TCIDADE", "BDCODCID", ""}, 0, 1));
}

int ChaveNovaCadastro(TConexaoBanco& prConexao, TCadastroComando prCadastro, int prEmpresa) {
  struct TChaveCadastro {
    TCadastroComando Cadastro;
    const char* Sequencia;
    TTabelaChave Tabela;
  };
  static const TChaveCadastro cCadastros[] = {
      {TCadastroComando::Servico, "GEN_CHAVE_SERVICO", {"TSERVICO", "BDCODSER", ""}},
      {TCadastroComando::AtividadeMunicipal, "GEN_CHAVE_ATVMUNICIPAL", {"TATVMUNICIPAL", "BDCODATVM", ""}},
      {TCadastroComando::Escritorio, "GEN_CHAVE_ESCRITORIO", {"TESCRITORIO", "BDCODESC", ""}},
      {TCadastroComando::Contador, "GEN_CHAVE_CONTADOR_PADRAO", {"TCONTADOR_PADRAO", "BDCODCONT", ""}},
      {TCadastroComando::PlanoInconsistencias, "GEN_CHAVE_ACOESINCONS", {"OKA_BASE_TACOESINCONS", "BDCODPLANOINCONS", ""}},
      {TCadastroComando::ParametrosPisCofins, "GEN_CHAVE_SPED_PIS_COFINS", {"OKA_INT_TSPED_PIS_COFINS", "BDCODIGO", "BDCODEMP"}},
      {TCadastroComando::ParametrosDacon, "GEN_CHAVE_DACON", {"OKA_INT_TDACON", "BDCODIGO", "BDCODEMP"}},
  };
  for (const TChaveCadastro& c : cCadastros)
    if (c.Cadastro == prCadastro)
      return static_cast<int>(ReservaBlocoChaves(prConexao, c.Sequencia, c.Tabela, prEmpresa, 1));
  throw EDatabaseError("Cadastro sem sequência de chaves: " + std::to_string(static_cast<int>(prCadastro)) + ".");
}

int CodigoNovoUnidadeMedida(TConexaoBanco& prConexao) {
  return static_cast<int>(ReservaBlocoChaves(prConexao, "GEN_CHAVE_UNIDADEMEDIDA", CodigoNovoImportacao_::cTabelaUnidade, 0, 1));
}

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

int CodigoNovoProduto(TDAOFactory& prRegistro) {
  using namespace CodigoNovoImportacao_;
  TConexaoBanco& c = prRegistro.Conexao();
  return CodigoProdutoAcima(c, &prRegistro, MaiorCodigoProdutoGravado(c), [&c] { return c.GenId(cSequenciaProduto, 1); });
}

int CodigoNovoProduto(TConexaoBanco& prConexao) {
  using namespace CodigoNovoImportacao_;
  return CodigoProdutoAcima(prConexao, nullptr, MaiorCodigoProdutoGravado(prConexao),
                            [&prConexao] { return prConexao.GenId(cSequenciaProduto, 1); });
}

TCodigosNovosProduto::TCodigosNovosProduto() = default;
TCodigosNovosProduto::~TCodigosNovosProduto() = default;

int TCodigosNovosProduto::Novo(TDAOFactory& prRegistro) {
  using namespace CodigoNovoImportacao_;
  TConexaoBanco& c = prRegistro.Conexao();
  if (FArmazenado < 0) FArmazenado = MaiorCodigoProdutoGravado(c);
  return CodigoProdutoAcima(c, &prRegistro, FArmazenado, [&]() -> int64_t {
    // (outside a transaction a prepared query runs read-only: the sequence is asked as always)
    if (!c.InTransaction()) return c.GenId(cSequenciaProduto, 1);
    if (!FSequencia || &FSequencia->Conexao() != &c)
      FSequencia = std::make_unique<TConsultaPreparada>(c, std::string("SELECT GEN_ID(") + cSequenciaProduto +
                                                               ", 1) FROM RDB$DATABASE");
    std::vector<std::vector<Variant>> r;
    if (!FSequencia->Consulta({}, r) || r.empty()) return c.GenId(cSequenciaProduto, 1);
    return r[0][0].AsInt64();
  });
}

}  // namespace escrita
