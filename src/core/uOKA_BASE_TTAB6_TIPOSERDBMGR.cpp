#include "core/uOKA_BASE_TTAB6_TIPOSERDBMGR.h"

#include "platform/kvt/dao/ObjListaDAOConsulta.h"

namespace escrita {

TOKA_BASE_TTAB6_TIPOSERMGR* TOKA_BASE_TTAB6_TIPOSERMGR::CreateMgr(TComponent* prOwner, bool prCad) {
  return CriaMgrTabela<TOKA_BASE_TTAB6_TIPOSERMGR>(
      prOwner, LigacaoTabela("OKA_BASE_TTAB6_TIPOSER", prCad, false, false, "", "tbOKA_BASE_TTAB6_TIPOSER"));
}

TOKA_BASE_TTAB6_TIPOSERMGR* TOKA_BASE_TTAB6_TIPOSERMGR::CreateMgrFirst0(TComponent* prOwner, bool prCad) {
  return TDAOFactory::CriaDAO<TOKA_BASE_TTAB6_TIPOSERMGR>(prOwner,
                                                          DataModuleDaTabela("OKA_BASE_TTAB6_TIPOSER", prCad),
                                                          "tbOKA_BASE_TTAB6_TIPOSER", "OKA_BASE_TTAB6_TIPOSER", 0,
                                                          tpFirst0, "");
}

TOKA_BASE_TTAB6_TIPOSERMGR::~TOKA_BASE_TTAB6_TIPOSERMGR() { FExistentes = nullptr; }

bool TOKA_BASE_TTAB6_TIPOSERMGR::Inicializa() {
  TOKA_BASE_TTAB6_TIPOSER::Inicializa();
  FExistentes = nullptr;
  return true;
}

void TOKA_BASE_TTAB6_TIPOSERMGR::GetConsulta() {
  CommandText(
      "select BDORDEMTAB6_TPSER, BDCODTIPOSEREXP, BDDESCRICAO, BDDTINIVAL, BDDTFIMVAL from OKA_BASE_TTAB6_TIPOSER");
}

void TOKA_BASE_TTAB6_TIPOSERMGR::SetDAOOKA_BASE_TTAB6_TIPOSERExistentes() {
  AdicionarListaDAOConsulta();
  if (FExistentes) return;
  FExistentes = FilhoConsulta(this, CreateMgr(this, false));
  FExistentes->CommandText("select * from OKA_BASE_TTAB6_TIPOSER");
}

TOKA_BASE_TTAB6_TIPOSERMGR* TOKA_BASE_TTAB6_TIPOSERMGR::GetDAOOKA_BASE_TTAB6_TIPOSER(TComponent* prOwner,
                                                                                   TObjListaDAOConsulta* prLista,
                                                                                   const std::string& /*prWhere*/) {
  return GetDAOListaConsulta<TOKA_BASE_TTAB6_TIPOSERMGR>(
      prLista, [&] { return CreateMgr(prOwner, false); },
      [&](TOKA_BASE_TTAB6_TIPOSERMGR* w) {
        w->SetObjListaDaoConsulta(prLista);
        w->SetDAOOKA_BASE_TTAB6_TIPOSERExistentes();
      });
}

}  // namespace escrita
