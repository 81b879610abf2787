#include "platform/kvt/dao/ConsultaGrupoDAO.h"

namespace escrita {

TConsultaGrupoDAO* TConsultaGrupoDAO::Create(TComponent* prOwner) {
  return CriaDAO<TConsultaGrupoDAO>(prOwner, "dmKVTConsulta", "TBConsultaGrupo", "TSQL", 0, tpTable, "");
}

}  // namespace escrita
