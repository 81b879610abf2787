// The Simples Nacional configuration of a replaced nature.

#include "replace/uTrocaGlobalBasesSN.h"

#include <algorithm>

#include "core/uOKA_BASE_TCONFATVMSNDBMGR.h"
#include "platform/kvt/controles/Edit_Codigo_Search_KVT.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "platform/rtl/Currency.h"
#include "platform/rtl/StrUtils.h"

namespace escrita {

std::string TConfiguracaoSNNatureza::Inteiro(size_t prColuna, const char* prSemValor) const {
  if (prColuna >= Linha.size() || Linha[prColuna].IsNull()) return prSemValor;
  return std::to_string(Linha[prColuna].AsInt64Def());
}

std::string NaturezaComMascara(const std::string& prCodigo) {
  if (prCodigo.size() != 7) return prCodigo;
  return prCodigo.substr(0, 1) + "." + prCodigo.substr(1, 3) + "-" + prCodigo.substr(4);
}

std::string ValorBaseSN(const Variant& prValor) {
  if (prValor.IsNull()) return "0";
  const Currency c = prValor.AsCurrency();
  return c > Currency() ? c.ToString('.') : std::string("0");
}

TConfiguracaoSNNatureza ConfiguracaoSNNatureza(TConexaoBanco& prConexao, int prEmpresa, int prReferencia,
                                               const std::string& prNatureza) {
  TConfiguracaoSNNatureza w;
  TComponent wPosse(nullptr);
  auto* wEmpresa = new TEdit_Codigo_Search_KVT(&wPosse);
  wEmpresa->SetTipoCodigo(1);
  wEmpresa->SetValor(prEmpresa);
  wEmpresa->ExecutaSearch();
  const std::string wAtividades = TOKA_BASE_TCONFATVMSNMGR::GetAtividadeSN(wEmpresa, nullptr);
  const auto p = prConexao.ConsultaSQL("SELECT FIRST 1 coalesce(SP.BDCODPLANOCONFSN, 0) FROM SP_CONSULTAEMPRESAS_SIS(" +
                                       std::to_string(prReferencia) + ", " + std::to_string(prEmpresa) + ", NULL) SP");
  const int64_t wPlano = p.empty() || p[0][0].AsInt64Def() < 1 ? 1 : p[0][0].AsInt64Def();
  TTextoSQL s("select BDCODBASESN, BDCODATIVSIMPNAC, BDCODCONFSN, BDCODPLANOCONFSN, BDCODTIPOIMPPIS, "
              "BDCODTIPOIMPCOFINS, BDCODTIPOIMPCSLL, BDCODTIPOIMPICMS, BDCODTIPOIMPINSSCPP, BDCODTIPOIMPIRPJ, "
              "BDCODTIPOIMPIPI, BDCODTIPOIMPISS, BDPREPONDERANTE from OKA_SP_BASE_CONFBASESNNATOP(");
  s.Literal(wAtividades);
  s << ", " << std::stoll(prNatureza.empty() ? std::string("0") : prNatureza) << ", "
    << (wAtividades.size() > 1 ? 1 : 0) << ", " << wPlano << ")";
  const auto wConf = prConexao.ConsultaSQL(s.Texto());
  // The rows in the registry's order: the first one's values, or the preponderant one's.
  for (const auto& l : wConf)
    if (Trim(l[TConfiguracaoSNNatureza::cColunas].AsStringDef()) == "TRUE") {
      w.Linha.assign(l.begin(), l.begin() + TConfiguracaoSNNatureza::cColunas);
      return w;
    }
  if (wConf.size() == 1) {
    w.Linha.assign(wConf[0].begin(), wConf[0].begin() + TConfiguracaoSNNatureza::cColunas);
    return w;
  }
  w.Erro = (wConf.empty() ? "Base do simples nacional não cadastrada para natureza "
                          : "Não existe base preponderante para natureza ") + NaturezaComMascara(prNatureza);
  return w;
}

std::vector<std::string> CondicoesDasChaves(int prEmpresa, const std::vector<int64_t>& prChaves) {
  constexpr size_t cPorComando = 500;
  std::vector<std::string> w;
  std::vector<int64_t> wVistas;
  std::string wLista;
  size_t n = 0;
  for (int64_t k : prChaves) {
    if (std::find(wVistas.begin(), wVistas.end(), k) != wVistas.end()) continue;
    wVistas.push_back(k);
    wLista += (wLista.empty() ? "" : ", ") + std::to_string(k);
    if (++n == cPorComando) {
      w.push_back("MOV.BDCODEMP = " + std::to_string(prEmpresa) + " AND MOV.BDCHAVE IN (" + wLista + ")");
      wLista.clear();
      n = 0;
    }
  }
  if (!wLista.empty()) w.push_back("MOV.BDCODEMP = " + std::to_string(prEmpresa) + " AND MOV.BDCHAVE IN (" + wLista + ")");
  return w;
}

}  // namespace escrita
