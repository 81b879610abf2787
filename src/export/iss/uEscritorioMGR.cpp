#include "export/iss/uEscritorioMGR.h"

#include "platform/kvt/dao/TextoSQL.h"

namespace escrita {

TEscritorioMGR* TEscritorioMGR::CreateMgr(TComponent* prOwner) {
  return CriaDAO<TEscritorioMGR>(prOwner, "dmKVTConsulta", "tbTEscritorio", "TESCRITORIO", 0, tpTable, "");
}

bool TEscritorioMGR::Localiza(int prCodigo) {
  TTextoSQL w("select e.* from TESCRITORIO e where e.BDCODESC = ");
  w << prCodigo;
  CommandText(w.Texto());
  return !IsEmpty();
}

}  // namespace escrita
