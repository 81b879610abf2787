// Remote methods of the product import.

#include "platform/enlace/servidor/MetodosClient.h"
#include "platform/kvt/dao/Conexao.h"

namespace escrita {

namespace MetodosProdutos_ {
// A CST code of the registry, or NULL for none.
std::string Cst(int prCodigo) { return prCodigo == 0 ? std::string("NULL") : std::to_string(prCodigo); }
// A rate with a point as decimal separator (up to four decimals).
std::string Aliq(Currency prValor) { return prValor.ToString('.'); }
}  // namespace MetodosProdutos_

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
