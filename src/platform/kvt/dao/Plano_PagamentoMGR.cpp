#include "platform/kvt/dao/Plano_PagamentoMGR.h"

#include <string>

#include "platform/kvt/dao/Conexao.h"
#include "platform/rtl/StringList.h"

namespace escrita {

TPlano_PagamentoMGR* TPlano_PagamentoMGR::CreateMgr(TComponent* prOwner) {
  return TDAOFactory::CriaDAO<TPlano_PagamentoMGR>(prOwner, "dmKVTConsulta", "tbTPLANO_PAGAMENTO",
                                                   "TPLANO_PAGAMENTO", 0, tpTable, "");
}

std::unique_ptr<TStringList> TPlano_PagamentoMGR::getIntervaloDias(TComponent* prOwner, int prCodigoPla) {
  auto wLista = std::make_unique<TStringList>();
  (void)prOwner;  // the list is the caller's
  auto wDias = Conexao().ConsultaSQL("select BDDIAS from TPLANO_PAGAMENTO_DIAS where BDCODIGOPLA = " +
                                     std::to_string(prCodigoPla) + " order by BDORDEM");
  for (auto& l : wDias) wLista->Add(std::to_string(l[0].AsInt64Def()));
  return wLista;
}

bool TPlano_PagamentoMGR::LocalizaPlano(int prCodigoPla) {
  CommandText("select * from TPLANO_PAGAMENTO where BDCODIGOPLA = " + std::to_string(prCodigoPla));
  First();
  return RecordCount() > 0;
}

}  // namespace escrita
