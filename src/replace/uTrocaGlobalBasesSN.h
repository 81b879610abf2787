#pragma once
// The Simples Nacional configuration a replaced nature gives the items (or reading lines) that take
// it: the company's configuration rows of that nature for its activities and plan, the
// preponderant one, or the only one.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/rtl/Variant.h"

namespace escrita {

class TConexaoBanco;

struct TConfiguracaoSNNatureza {
  // Columns of Linha, in this order.
  enum : size_t {
    cBase, cAtividade, cConfiguracao, cPlano, cPIS, cCOFINS, cCSLL, cICMS, cINSSCPP, cIRPJ, cIPI, cISS, cColunas
  };
  std::vector<Variant> Linha;
  // Empty when a configuration was chosen; otherwise the refusal naming the nature.
  std::string Erro;
  // The column as a number's text, or prSemValor when it holds none.
  std::string Inteiro(size_t prColuna, const char* prSemValor) const;
};

// The configuration of nature prNatureza (seven digits) for company prEmpresa at reference
// prReferencia (YYYYMM): its activities and plan (plan 1 when it names none).
TConfiguracaoSNNatureza ConfiguracaoSNNatureza(TConexaoBanco& prConexao, int prEmpresa, int prReferencia,
                                               const std::string& prNatureza);

// A seven-digit nature as the messages show it: 5.102-000.
std::string NaturezaComMascara(const std::string& prCodigo);

// The conditions over the header alias MOV that select company prEmpresa's entries prChaves (each
// once, in the order first given), in groups small enough for one statement each: the pending
// history of the entries whose bases were rebuilt is written by a few statements, not one (and one
// pass over the headers) per item.
std::vector<std::string> CondicoesDasChaves(int prEmpresa, const std::vector<int64_t>& prChaves);

// A base value as the statements write it: a point before the decimals, no thousands separator,
// "0" for none or a value not above 0.
std::string ValorBaseSN(const Variant& prValor);

}  // namespace escrita
