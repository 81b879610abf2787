// Remote methods of item and product lines and of the product import.

#include "platform/enlace/servidor/MetodosClient.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include "platform/kvt/dao/Conexao.h"
#include "platform/rtl/SysUtils.h"

namespace escrita {

namespace MetodosProdutos_ {
// A CST code of the registry, or NULL for none.
std::string Cst(int prCodigo) { return prCodigo == 0 ? std::string("NULL") : std::to_string(prCodigo); }
// A rate with a point as decimal separator (up to four decimals).
std::string Aliq(Currency prValor) { return prValor.ToString('.'); }
}  // namespace MetodosProdutos_

int TYKMetodosClient::GetOrdemItem(int prTipo, int prEmpresa, int prChave, int prOrdem) {
  static const char* const cTabelas[] = {"OKA_EMP_TMOVENTITENS", "OKA_EMP_TMOVSAIITENS", "OKA_EMP_TMOVSERITENS"};
  if (prTipo < 0 || prTipo > 2) throw Exception("Tipo de lançamento inválido para a ordem do item: " + std::to_string(prTipo) + ".");
  const Variant v = Conexao().ValorSQL(std::string("select max(BDORDEM) from ") + cTabelas[prTipo] +
                                       " where BDCODEMP = " + std::to_string(prEmpresa) +
                                       " and BDCHAVE = " + std::to_string(prChave));
  const int wMaior = static_cast<int>(v.AsInt64Def());
  return (wMaior > prOrdem ? wMaior : prOrdem) + 1;
}

int TYKMetodosClient::GetOrdemProduto(int prLado, int prEmpresa, int prChave, int prOrdem, int prQtd) {
  if (prLado != 0 && prLado != 1) throw Exception("Lado inválido para a ordem do produto: " + std::to_string(prLado) + ".");
  if (prQtd < 1) throw Exception("Quantidade inválida de ordens de produto: " + std::to_string(prQtd) + ".");
  const char* wSequencia = prLado == 0 ? "GEN_ORDEMPRODUTO_ENT" : "GEN_ORDEMPRODUTO_SAI";
  auto wGenId = [&](int64_t prIncremento) {
    return Conexao().ValorSQL(std::string("select gen_id(") + wSequencia + ", " + std::to_string(prIncremento) +
                              ") from RDB$DATABASE").AsInt64Def();
  };
  // The sequence hands every call a block of its own (two calls, on one connection or two, never
  // overlap); the block is then moved above the orders already stored for the item.
  const int64_t n = prQtd;
  int64_t wMaior = wGenId(n);
  const int64_t wArmazenada =
      Conexao()
          .ValorSQL(std::string("select max(BDORDEMPRO) from ") + (prLado == 0 ? "OKA_EMP_TMOVPROENT" : "OKA_EMP_TMOVPROSAI") +
                    " where BDCODEMP = " + std::to_string(prEmpresa) + " and BDCHAVE = " + std::to_string(prChave) +
                    " and BDORDEM = " + std::to_string(prOrdem))
          .AsInt64Def();
  if (wMaior - n + 1 <= wArmazenada) wMaior = wGenId(std::max<int64_t>(n, wArmazenada + n - wMaior));
  if (wMaior > 2147483647) throw Exception("Ordens de produto esgotadas na sequência " + std::string(wSequencia) + ".");
  return static_cast<int>(wMaior - n + 1);
}

std::string TYKMetodosClient::GetListaOrdemProduto(int prLado, int prEmpresa) {
  if (prLado != 0 && prLado != 1) throw Exception("Lado inválido para a ordem do produto: " + std::to_string(prLado) + ".");
  const auto wLinhas = Conexao().ConsultaSQL(
      std::string("select BDCHAVE, BDORDEM, max(BDORDEMPRO) from ") +
      (prLado == 0 ? "OKA_EMP_TMOVPROENT" : "OKA_EMP_TMOVPROSAI") + " where BDCODEMP = " + std::to_string(prEmpresa) +
      " group by BDCHAVE, BDORDEM order by BDCHAVE, BDORDEM");
  std::string w = "[";
  for (const auto& l : wLinhas) {
    if (w.size() > 1) w += ",";
    w += "{\"BDCODEMP\":" + std::to_string(prEmpresa) + ",\"BDCHAVE\":" + std::to_string(l[0].AsInt64Def()) +
         ",\"BDORDEM\":" + std::to_string(l[1].AsInt64Def()) +
         ",\"BDORDEMPRO\":" + std::to_string(l[2].AsInt64Def() + 1) + "}";
  }
  return w + "]";
}

std::vector<TYKMetodosClient::TOrdemProdutoItem> TYKMetodosClient::GetListaOrdemProdutoItens(int prLado, int prEmpresa) {
  const auto j = nlohmann::json::parse(GetListaOrdemProduto(prLado, prEmpresa));
  std::vector<TOrdemProdutoItem> w;
  for (const auto& o : j)
    w.push_back({o.at("BDCODEMP").get<int>(), o.at("BDCHAVE").get<int>(), o.at("BDORDEM").get<int>(),
                 o.at("BDORDEMPRO").get<int>()});
  return w;
}

void TImportacaoYKClient::AtualizarCstProdutos(int prSessao, const std::vector<TCstProdutoImportacao>& prProdutos) {
  using namespace MetodosProdutos_;
  if (prProdutos.empty()) return;
  const std::string s = std::to_string(prSessao);
  TConexaoBanco& c = Conexao();
  TEscopoTransacao wTransacao(c);
  for (const TCstProdutoImportacao& p : prProdutos) {
    const std::string wCsts = " BDCODCSTIPISAI = " + Cst(p.CstIpi) + " , BDCODCSTPISSAI = " + Cst(p.CstPis) +
                              " , BDCODCSTCOFSAI = " + Cst(p.CstCofins) + " , BDCODCSTICMS   = " + Cst(p.CstIcms) +
                              " , BDCODCSTIPIENT = " + Cst(p.CstIpi) + " , BDCODCSTPISENT = " + Cst(p.CstPis) +
                              " , BDCODCSTCOFENT = " + Cst(p.CstCofins);
    const std::string wOnde = " WHERE BDSESSAO   = " + s + " AND BDCODPROD    = " + std::to_string(p.CodProd);
    c.ExecSQL(" UPDATE TMP_TCADPRO SET   " + wCsts + wOnde);
    c.ExecSQL(" UPDATE TMP_TCADPRO_TEMP SET   " + wCsts + " , BDALIQICMS     = Coalesce(BDALIQICMS," +
              Aliq(p.AliqIcms) + ") " + " , BDALIQPIS      = " + Aliq(p.AliqPis) + " , BDALIQCOF      = " +
              Aliq(p.AliqCof) + " , BDALIQPISENT   = " + Aliq(p.AliqPis) + " , BDALIQCOFENT   = " + Aliq(p.AliqCof) +
              " , BDALIQIPI      = " + Aliq(p.AliqIpi) + " , BDALIQICMSST   = " + Aliq(p.AliqIcmsSt) + wOnde);
  }
  c.ExecSQL("EXECUTE PROCEDURE SP_ATUALIZAR_CST_PROD(" + s + ",'TRUE')");
  wTransacao.Commit();
}

}  // namespace escrita
