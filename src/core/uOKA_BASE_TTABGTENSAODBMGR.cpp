#include "core/uOKA_BASE_TTABGTENSAODBMGR.h"

namespace escrita {

TOKA_BASE_TTABGTENSAOMGR* TOKA_BASE_TTABGTENSAOMGR::CreateMgr(TComponent* prOwner, bool prCad) {
  return CriaMgrTabela<TOKA_BASE_TTABGTENSAOMGR>(prOwner, LigacaoTabela("OKA_BASE_TTABGTENSAO", prCad, false, false, "", "TBOKA_BASE_TTABGTENSAO"));
}

TOKA_BASE_TTABGTENSAOMGR::~TOKA_BASE_TTABGTENSAOMGR() {
  delete FDAOGrupoTensaoExistentes;
  FDAOGrupoTensaoExistentes = nullptr;
}

bool TOKA_BASE_TTABGTENSAOMGR::Inicializa() {
  TOKA_BASE_TTABGTENSAO::Inicializa();
  FDAOGrupoTensaoExistentes = nullptr;
  return true;
}

TOKA_BASE_TTABGTENSAOMGR* TOKA_BASE_TTABGTENSAOMGR::GetDAOGrupoTensao(TComponent* prOwner, TObjListaDAOConsulta* prObjListaDaoConsulta, const std::string& /*prWhere*/) {
  return GetDAOListaConsulta<TOKA_BASE_TTABGTENSAOMGR>(
      prObjListaDaoConsulta, [&] { return CreateMgr(prOwner, false); }, [](auto* w) { w->SetDAOGrupoTensaoExistentes(); });
}

void TOKA_BASE_TTABGTENSAOMGR::SetDAOGrupoTensaoExistentes() {
  AdicionarListaDAOConsulta();
  if (FDAOGrupoTensaoExistentes == nullptr) FDAOGrupoTensaoExistentes = FilhoConsulta(this, CreateMgr(this, false));
}

void TOKA_BASE_TTABGTENSAOMGR::GetConsulta() { CommandText("select * from OKA_BASE_TTABGTENSAO"); }

void TOKA_BASE_TTABGTENSAOMGR::SetDescricoesGrupoTensao(TDAOFactory* prDAO, TDAOFactory* prDAOGruTensao, TDBGrid* prGrid, bool /*prItens*/) {
  SetDescricoesTabelaCodigo(prDAO, prDAOGruTensao, prGrid, "BDCODTENSAO",
                            {{"BDDESTENSAO", "BDDESTENSAO"}});
}

}  // namespace escrita
