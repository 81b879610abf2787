#pragma once
// TGORT_BASE_TINTCONFCONTASONLINEMGR: the exchange of on-line plan used by re-accounting. For a
// configuration of the old plan it answers the configuration of the new plan that takes its place
// on a date (TINTCONF_CONTAS_ONLINE_TROCA: the latest row starting on or before the date); for an
// account of the old chart of accounts, the account of the new chart (TINTCONF_CONTAS_TROCA_CONTA).

#include "platform/kvt/dao/ContabilizacaoMGR.h"
#include "platform/rtl/Component.h"
#include "platform/rtl/DateTime.h"

namespace escrita {

class TConexaoBanco;

// An account of the old chart and the one that takes its place (zeros in "Para": none).
struct TDadosTrocaConta {
  int wPlanoDe = 0, wContaDe = 0, wCtaPartDe = 0;
  int wPlanoPara = 0, wContaPara = 0, wCtaPartPara = 0;
};

class TGORT_BASE_TINTCONFCONTASONLINEMGR : public TComponent {
  KVT_CLASS(TGORT_BASE_TINTCONFCONTASONLINEMGR, TComponent)

public:
  explicit TGORT_BASE_TINTCONFCONTASONLINEMGR(TComponent* prOwner, TConexaoBanco* prConexao = nullptr);

  // The configuration of the new plan for configuration prChave of plan prPlano on prData:
  // wPlanoOnline is the new plan and wChave / wChaveConfig its configuration key. All zeros when the
  // exchange has none (or plan or key is not above 0).
  TConf_Online_Lista GetConfiguracaoDePara(int prPlano, int prChave, TDateTime prData);
  // Whether the exchange changes the chart of accounts (some account has its new one).
  bool TrocouPlanoConta();
  // The account of the new chart for account prConta of chart prPlano.
  TDadosTrocaConta GetConfigTrocaConta(int prPlano, int prConta);

private:
  TConexaoBanco* FConexao;
};

}  // namespace escrita
