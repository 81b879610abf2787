/*
 * Serves the consumption classes of utility bills, kept as one list per document model.
 * GetDAOCodConsumo supplies the manager of a consultation list and prepares its child, which this
 * class deletes in its destructor. SetDescricoesCodConsumo then fills a row's code and description
 * from the lookup it is given.
 */
#include "core/uOKA_BASE_TTABCODCONSDBMGR.h"

#include "platform/kvt/dao/TextoSQL.h"

namespace escrita {

TOKA_BASE_TTABCODCONSMGR* TOKA_BASE_TTABCODCONSMGR::CreateMgr(TComponent* prOwner, bool prCad) {
  return CriaMgrTabela<TOKA_BASE_TTABCODCONSMGR>(prOwner, LigacaoTabela("OKA_BASE_TTABCODCONS", prCad, false, false, "", "TBOKA_BASE_TTABCODCONS"));
}

TOKA_BASE_TTABCODCONSMGR::~TOKA_BASE_TTABCODCONSMGR() {
  delete FDAOCodConsumoExistentes;
  FDAOCodConsumoExistentes = nullptr;
}

bool TOKA_BASE_TTABCODCONSMGR::Inicializa() {
  TOKA_BASE_TTABCODCONS::Inicializa();
  FDAOCodConsumoExistentes = nullptr;
  return true;
}

TOKA_BASE_TTABCODCONSMGR* TOKA_BASE_TTABCODCONSMGR::GetDAOCodConsumo(TComponent* prOwner, TObjListaDAOConsulta* prObjListaDaoConsulta, const std::string& /*prWhere*/) {
  return GetDAOListaConsulta<TOKA_BASE_TTABCODCONSMGR>(
      prObjListaDaoConsulta, [&] { return CreateMgr(prOwner, false); }, [](auto* w) { w->SetDAOCodConsumoExistentes(); });
}

void TOKA_BASE_TTABCODCONSMGR::SetDAOCodConsumoExistentes() {
  AdicionarListaDAOConsulta();
  // The null test keeps one child however often the method is called; a second one would leave the
  // first without a pointer to delete it by.
  if (FDAOCodConsumoExistentes == nullptr) FDAOCodConsumoExistentes = FilhoConsulta(this, CreateMgr(this, false));
}

void TOKA_BASE_TTABCODCONSMGR::GetConsulta(int prMod) {
  TTextoSQL w("select BDORDEMCONS,BDCODCONS,BDDESCONS from OKA_BASE_TTABCODCONS where BDTIPOTAB = ");
  w << prMod;
  CommandText(w.Texto());
}

// The order number is not enough to find a class, so the model joins the key: order 3 with model 6
// searches BDORDEMCONS 3 and BDTIPOTAB 6.
void TOKA_BASE_TTABCODCONSMGR::SetDescricoesCodConsumo(TDAOFactory* prDAO, TDAOFactory* prDAOCodConsumo, TDBGrid* prGrid, int prModeloNF, bool /*prItens*/) {
  SetDescricoesTabelaCodigo(prDAO, prDAOCodConsumo, prGrid, "BDORDEMCONS",
                            {{"BDCODCONS", "BDCODCONS", true, 0}, {"BDDESCONS", "BDDESCONS"}}, "BDORDEMCONS;BDTIPOTAB", {Variant(prModeloNF)});
}

}  // namespace escrita
