#include "core/uOKA_BASE_TTABCODPOSDBMGR.h"

namespace escrita {

TOKA_BASE_TTABCODPOSMGR* TOKA_BASE_TTABCODPOSMGR::CreateMGR(TComponent* prOwner, bool prCad) {
  return CriaMgrTabela<TOKA_BASE_TTABCODPOSMGR>(prOwner, LigacaoTabela("OKA_BASE_TTABCODPOS", prCad, false, false, "", "TBOKA_BASE_TTABCODPOS"));
}

TOKA_BASE_TTABCODPOSMGR::~TOKA_BASE_TTABCODPOSMGR() { FDAOTTABPossesExistentes = nullptr; }

bool TOKA_BASE_TTABCODPOSMGR::Inicializa() {
  TOKA_BASE_TTABCODPOS::Inicializa();
  FDAOTTABPossesExistentes = nullptr;
  return true;
}

TOKA_BASE_TTABCODPOSMGR* TOKA_BASE_TTABCODPOSMGR::GetDAOTTABPosses(TComponent* prOwner, TObjListaDAOConsulta* prObjListaDaoConsulta, const std::string& /*prWhere*/) {
  return GetDAOListaConsulta<TOKA_BASE_TTABCODPOSMGR>(
      prObjListaDaoConsulta, [&] { return CreateMGR(prOwner, false); }, [](auto* w) { w->SetDAOTTABPossesExistentes(); });
}

void TOKA_BASE_TTABCODPOSMGR::SetDAOTTABPossesExistentes() {
  AdicionarListaDAOConsulta();
  if (FDAOTTABPossesExistentes == nullptr) FDAOTTABPossesExistentes = FilhoConsulta(this, CreateMGR(this, false));
  FDAOTTABPossesExistentes->GetConsulta();
}

void TOKA_BASE_TTABCODPOSMGR::GetConsulta() { CommandText("select * from OKA_BASE_TTABCODPOS"); }

void TOKA_BASE_TTABCODPOSMGR::SetDescricoesPosse(TDAOFactory* prDAO, TDAOFactory* prDAOObservacao, TDBGrid* prGrid, bool /*prItens*/) {
  SetDescricoesTabelaCodigo(prDAO, prDAOObservacao, prGrid, "bdCODPOSSE",
                            {{"bdDESCPOSSE", "bdDESCPOSSE"}});
}

void TOKA_BASE_TTABCODPOSMGR::SetCodPosseEx(TDAOFactory* prDAO, TDAOFactory* prDAOObservacao, TDBGrid* prGrid, bool /*prItens*/) {
  SetDescricoesTabelaCodigo(prDAO, prDAOObservacao, prGrid, "bdCODPOSSE",
                            {{"bdCODPOSSEEX", "bdCODPOSSEEX"}});
}

}  // namespace escrita
