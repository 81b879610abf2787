#include "platform/kvt/dao/ConfContasOnlineTroca.h"

#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/TextoSQL.h"

namespace escrita {

TGORT_BASE_TINTCONFCONTASONLINEMGR::TGORT_BASE_TINTCONFCONTASONLINEMGR(TComponent* prOwner, TConexaoBanco* prConexao)
    : TComponent(prOwner), FConexao(prConexao) {}

TConf_Online_Lista TGORT_BASE_TINTCONFCONTASONLINEMGR::GetConfiguracaoDePara(int prPlano, int prChave,
                                                                             TDateTime prData) {
  TConf_Online_Lista w;
  if (prPlano <= 0 || prChave <= 0) return w;
  TTextoSQL s("select first 1 BDCODPLANODESTINO, BDCHAVECONFDESTINO from TINTCONF_CONTAS_ONLINE_TROCA "
              "where BDCODPLANOORIGEM = ");
  s << prPlano << " and BDCHAVECONFORIGEM = " << prChave << " and BDDATAINICIO <= ";
  s.Data(prData) << " order by BDDATAINICIO desc";
  TConexaoBanco& c = FConexao ? *FConexao : TConexaoBanco::Atual();
  const auto r = c.ConsultaSQL(s.Texto());
  if (r.empty() || r[0][0].IsNull() || r[0][1].IsNull()) return w;
  w.wPlanoOnline = r[0][0].AsInteger();
  w.wChave = r[0][1].AsInteger();
  w.wChaveConfig = w.wChave;
  return w;
}

bool TGORT_BASE_TINTCONFCONTASONLINEMGR::TrocouPlanoConta() {
  TConexaoBanco& c = FConexao ? *FConexao : TConexaoBanco::Atual();
  return !c.ConsultaSQL("select first 1 1 from TINTCONF_CONTAS_TROCA_CONTA").empty();
}

TDadosTrocaConta TGORT_BASE_TINTCONFCONTASONLINEMGR::GetConfigTrocaConta(int prPlano, int prConta) {
  TDadosTrocaConta w;
  w.wPlanoDe = prPlano;
  w.wContaDe = prConta;
  TTextoSQL s("select BDCODPLAPADRAOPARA, BDCODTPLAPARA, coalesce(BDCTAPARTDE, 0), coalesce(BDCTAPARTPARA, 0) from "
              "TINTCONF_CONTAS_TROCA_CONTA where BDCODPLAPADRAODE = ");
  s << prPlano << " and BDCODTPLADE = " << prConta;
  TConexaoBanco& c = FConexao ? *FConexao : TConexaoBanco::Atual();
  const auto r = c.ConsultaSQL(s.Texto());
  if (r.empty() || r[0][0].IsNull() || r[0][1].IsNull()) return w;
  w.wPlanoPara = r[0][0].AsInteger();
  w.wContaPara = r[0][1].AsInteger();
  w.wCtaPartDe = r[0][2].AsInteger();
  w.wCtaPartPara = r[0][3].AsInteger();
  return w;
}

}  // namespace escrita
