#include "core/uTERCEIROMGR.h"

#include "platform/kvt/dao/ObjListaDAOConsulta.h"

namespace escrita {

TTERCEIROMGR* TTERCEIROMGR::CreateMgr(TComponent* prOwner, bool prCad) {
  return CriaMgrTabela<TTERCEIROMGR>(prOwner, LigacaoTabela("TTERCEIRO", prCad, false, false, "", "tbTerceiro"));
}

TTERCEIROMGR* TTERCEIROMGR::GetDAOTerceiro(TComponent* prOwner, TObjListaDAOConsulta* prLista) {
  if (!prLista) {
    TTERCEIROMGR* w = CreateMgr(prOwner, false);
    w->Open();
    return w;
  }
  return GetDAOListaConsulta<TTERCEIROMGR>(
      prLista, [&] { return CreateMgr(prOwner, false); },
      [&](TTERCEIROMGR* prNovo) {
        prNovo->SetObjListaDaoConsulta(prLista);
        prNovo->Open();
      });
}

std::string TTERCEIROMGR::GetCGCTerceiro(int prCodTer) {
  if (!SearchKey("BDCODTER", {Variant(prCodTer)})) return std::string();
  return GetCGCTER();
}

}  // namespace escrita
