/*
 * Provides freight-nature managers, shared through a consultation list, each able to hold a second
 * manager for lookups. GetDAOTabNatFrete passes the list helper one function to create a manager
 * and another to prepare it.
 */
#include "core/uOKA_BASE_TTABNATFRETEDBMGR.h"

namespace escrita {

TOKA_BASE_TTABNATFRETEMGR* TOKA_BASE_TTABNATFRETEMGR::CreateMgr(TComponent* prOwner, bool prCad) {
  return CriaMgrTabela<TOKA_BASE_TTABNATFRETEMGR>(prOwner, LigacaoTabela("OKA_BASE_TTABNATFRETE", prCad, false, false, "", "TBOKA_BASE_TTABNATFRETE"));
}

// Only the pointer is cleared: the child was created with this manager as its owner.
TOKA_BASE_TTABNATFRETEMGR::~TOKA_BASE_TTABNATFRETEMGR() { FDAOTabNatFreteExistentes = nullptr; }

bool TOKA_BASE_TTABNATFRETEMGR::Inicializa() {
  TOKA_BASE_TTABNATFRETE::Inicializa();
  FDAOTabNatFreteExistentes = nullptr;
  return true;
}

TOKA_BASE_TTABNATFRETEMGR* TOKA_BASE_TTABNATFRETEMGR::GetDAOTabNatFrete(TComponent* prOwner, TObjListaDAOConsulta* prObjListaDaoConsulta, const std::string& /*prWhere*/) {
  return GetDAOListaConsulta<TOKA_BASE_TTABNATFRETEMGR>(
      prObjListaDaoConsulta, [&] { return CreateMgr(prOwner, false); }, [](auto* w) { w->SetDAOTTabNatFreteExistentes(); });
}

void TOKA_BASE_TTABNATFRETEMGR::SetDAOTTabNatFreteExistentes() {
  AdicionarListaDAOConsulta();
  // The null test keeps the first child on repeated calls. CreateMgr does not call this method, so
  // a child gets no child of its own.
  if (FDAOTabNatFreteExistentes == nullptr) FDAOTabNatFreteExistentes = FilhoConsulta(this, CreateMgr(this, false));
}

}  // namespace escrita
