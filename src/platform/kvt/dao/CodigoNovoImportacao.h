#pragma once
// The code of a registry row new in an import (participant, unit, product, ...), final from the
// moment it is staged: drawn from the server's sequence of that registry's codes, above every
// stored code, so two runs staging rows at once (or a run and a row stored meanwhile by another
// import or by the host's registry screen) never hold the same code. A code the registry at hand
// already holds in memory is passed over.
//
// Every writer of a new participant, unit or product draws through the helper of its registry
// below: the imports when they stage one, the registry managers when the host stores one. A
// writer of its own (highest + 1) would hand out a code an open import already holds.

#include <cstdint>
#include <memory>
#include <string>

namespace escrita {

class TConexaoBanco;
class TConsultaPreparada;
class TDAOFactory;
struct TTabelaChave;

int CodigoNovoImportacao(TDAOFactory& prRegistro, const std::string& prSequencia, const TTabelaChave& prTabela);

// A new participant code (TTERCEIRO.BDCODTER), passing over the codes prRegistro holds.
int CodigoNovoParticipante(TDAOFactory& prRegistro);
// A new unit code (TUNIDADEMEDIDA.BDCODUNIMED), passing over the codes prRegistro holds.
int CodigoNovoUnidadeMedida(TDAOFactory& prRegistro);
// A new product code, one numbering for every company (a link's code names the shared product of
// that code): above every product (TCADPRO) and every company's numeric link (TCADPRO_VINC, whose
// codes are text), passing over the codes of the links prRegistro holds.
int CodigoNovoProduto(TDAOFactory& prRegistro);
// The same codes for a writer that holds no registry in memory (a command registering one row).
int CodigoNovoUnidadeMedida(TConexaoBanco& prConexao);
int CodigoNovoProduto(TConexaoBanco& prConexao);
// A new city code (TCIDADE.BDCODCID) when the city's national code is already another city's code.
int CodigoNovoCidade(TConexaoBanco& prConexao);
// The registry rows a command registers one at a time: the service (TSERVICO) and the municipal
// activity (TATVMUNICIPAL) of "produtos servico", an accountant's office (TESCRITORIO), a default
// accountant (TCONTADOR_PADRAO), the import inconsistency plan of a company (OKA_BASE_TACOESINCONS)
// and, per company, its EFD Contribuições settings of a month (OKA_INT_TSPED_PIS_COFINS) and its
// DACON answers of a month (OKA_INT_TDACON).
enum class TCadastroComando { Servico, AtividadeMunicipal, Escritorio, Contador, PlanoInconsistencias, ParametrosPisCofins,
                              ParametrosDacon };
// A new key of such a row: from the registry's sequence, above every stored key (of company
// prEmpresa for the per-company rows), so that two runs registering rows at once never take the
// same key.
int ChaveNovaCadastro(TConexaoBanco& prConexao, TCadastroComando prCadastro, int prEmpresa = 0);
// The highest product code stored (products and the companies' numeric links): a run that draws
// many new codes reads it once, since every code stored meanwhile by another hand comes from the
// sequence.
int64_t MaiorCodigoProdutoGravado(TConexaoBanco& prConexao);
// The new product codes of one run (CodigoNovoProduto's codes): the highest stored code read at the
// first one, the sequence asked through one prepared statement while a transaction is open.
class TCodigosNovosProduto {
public:
  TCodigosNovosProduto();
  ~TCodigosNovosProduto();
  TCodigosNovosProduto(const TCodigosNovosProduto&) = delete;
  TCodigosNovosProduto& operator=(const TCodigosNovosProduto&) = delete;
  int Novo(TDAOFactory& prRegistro);

private:
  int64_t FArmazenado = -1;
  std::unique_ptr<TConsultaPreparada> FSequencia;
};

}  // namespace escrita
