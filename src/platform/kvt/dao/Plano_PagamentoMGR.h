#pragma once
// Payment plans of the framework (TPLANO_PAGAMENTO): number of installments, days between them,
// and the plan's own list of day offsets (TPLANO_PAGAMENTO_DIAS, one row per installment).

#include <memory>

#include "platform/kvt/dao/DAOFactory.h"
#include "platform/rtl/StringList.h"

namespace escrita {

class TPlano_PagamentoMGR : public TDAOFactory {
  KVT_CLASS(TPlano_PagamentoMGR, TDAOFactory)

public:
  using TDAOFactory::TDAOFactory;
  // Bound read-only to TPLANO_PAGAMENTO.
  static TPlano_PagamentoMGR* CreateMgr(TComponent* prOwner);
  // The plan's day offsets in installment order, one decimal text each; empty when the plan has
  // none (or does not exist). The caller owns the list.
  std::unique_ptr<TStringList> getIntervaloDias(TComponent* prOwner, int prCodigoPla);
  // Loads the plan's row; false when there is none.
  bool LocalizaPlano(int prCodigoPla);
  int GetQtdParcelas() { return FieldByName("BDQTDPARCELAS").AsInteger(); }
  int GetNumDias() { return FieldByName("BDNUMDIAS").AsInteger(); }
};

}  // namespace escrita
