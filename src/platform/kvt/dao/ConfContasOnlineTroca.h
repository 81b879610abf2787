#pragma once
// TGORT_BASE_TINTCONFCONTASONLINEMGR: the exchange of on-line plan used by re-accounting. For a
// configuration of the old plan it answers the configuration of the new plan that takes its place
// on a date (TINTCONF_CONTAS_ONLINE_TROCA: the latest row starting on or before the date).

#include "platform/kvt/dao/ContabilizacaoMGR.h"
#include "platform/rtl/Component.h"
#include "platform/rtl/DateTime.h"

namespace escrita {

class TConexaoBanco;

class TGORT_BASE_TINTCONFCONTASONLINEMGR : public TComponent {
  KVT_CLASS(TGORT_BASE_TINTCONFCONTASONLINEMGR, TComponent)

public:
  explicit TGORT_BASE_TINTCONFCONTASONLINEMGR(TComponent* prOwner, TConexaoBanco* prConexao = nullptr);

  // The configuration of the new plan for configuration prChave of plan prPlano on prData:
  // wPlanoOnline is the new plan and wChave / wChaveConfig its configuration key. All zeros when the
  // exchange has none (or plan or key is not above 0).
  TConf_Online_Lista GetConfiguracaoDePara(int prPlano, int prChave, TDateTime prData);

private:
  TConexaoBanco* FConexao;
};

}  // namespace escrita
