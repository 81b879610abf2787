#include "core/uOKA_BASE_TTABCTADBMgr.h"

namespace escrita {

TOKA_BASE_TTABCTAMGR* TOKA_BASE_TTABCTAMGR::CreateMgr(TComponent* prOwner) {
  return CriaMgrTabela<TOKA_BASE_TTABCTAMGR>(prOwner, LigacaoTabela("OKA_BASE_TTABCTA", false, false, false, "", "TBOKA_BASE_TTABCTA"));
}

TOKA_BASE_TTABCTAMGR::~TOKA_BASE_TTABCTAMGR() { FDAOTTABCTAExistentes = nullptr; }

bool TOKA_BASE_TTABCTAMGR::Inicializa() {
  TDAOFactory::Inicializa();
  FDAOTTABCTAExistentes = nullptr;
  return true;
}

TOKA_BASE_TTABCTAMGR* TOKA_BASE_TTABCTAMGR::GetDAOTTABCTA(TComponent* prOwner, TObjListaDAOConsulta* prObjListaDaoConsulta, const std::string& /*prWhere*/) {
  return GetDAOListaConsulta<TOKA_BASE_TTABCTAMGR>(
      prObjListaDaoConsulta, [&] { return CreateMgr(prOwner); }, [](auto* w) { w->SetDAOTTABCTAExistentes(); });
}

void TOKA_BASE_TTABCTAMGR::SetDAOTTABCTAExistentes() {
  AdicionarListaDAOConsulta();
  if (FDAOTTABCTAExistentes == nullptr) FDAOTTABCTAExistentes = FilhoConsulta(this, CreateMgr(this));
  FDAOTTABCTAExistentes->CommandText(GetSQLConsulta());
}

std::string TOKA_BASE_TTABCTAMGR::GetSQLConsulta() const {
  return std::string("Select BDCODCTA, ") + " BDCONTACTA, " + " BDDESCCTA, " + " BDGRUPO " + " from " +
         GetTableNamePhysicist();
}

void TOKA_BASE_TTABCTAMGR::SetDescricoesCtaSped(TDAOFactory* prDAO, TDAOFactory* prDAOCtaSped, TDBGrid* prGrid, bool /*prItens*/) {
  SetDescricoesTabelaCodigo(prDAO, prDAOCtaSped, prGrid, "BDCODCTA",
                            {{"BDDESCCTA", "BDDESCCTA", false, 0, true}, {"BDCONTACTA", "BDCONTACTA"}});
}

}  // namespace escrita
