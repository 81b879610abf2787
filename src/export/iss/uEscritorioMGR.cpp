#include "export/iss/uEscritorioMGR.h"

#include "platform/kvt/dao/TextoSQL.h"

namespace escrita {

TContadorMGR* TContadorMGR::CreateMgr(TComponent* prOwner) {
  return CriaDAO<TContadorMGR>(prOwner, "dmKVTConsulta", "tbTContador", "TCONTADOR_PADRAO", 0, tpTable, "");
}

bool TContadorMGR::Localiza(int prCodigo) {
  TTextoSQL w("select c.* from TCONTADOR_PADRAO c where c.BDCODCONT = ");
  w << prCodigo;
  CommandText(w.Texto());
  return !IsEmpty();
}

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
