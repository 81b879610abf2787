#include "core/uOKA_BASE_TTABDOCFISDBMGR.h"

#include "platform/rtl/StrUtils.h"

namespace escrita {

TOKA_BASE_TTABDOCFISMGR* TOKA_BASE_TTABDOCFISMGR::CreateMgr(TComponent* prOwner) {
  return CriaMgrTabela<TOKA_BASE_TTABDOCFISMGR>(prOwner, LigacaoTabela("OKA_BASE_TTABDOCFIS", false, false, false, "", "TBOKA_BASE_TTABDOCFIS"));
}

TOKA_BASE_TTABDOCFISMGR::~TOKA_BASE_TTABDOCFISMGR() { FDAOTTABDOCFISExistentes = nullptr; }

bool TOKA_BASE_TTABDOCFISMGR::Inicializa() {
  TOKA_BASE_TTABDOCFIS::Inicializa();
  FDAOTTABDOCFISExistentes = nullptr;
  return true;
}

TOKA_BASE_TTABDOCFISMGR* TOKA_BASE_TTABDOCFISMGR::GetDAOTTABDOCFIS(TComponent* prOwner, TObjListaDAOConsulta* prObjListaDaoConsulta, const std::string& /*prWhere*/) {
  return GetDAOListaConsulta<TOKA_BASE_TTABDOCFISMGR>(
      prObjListaDaoConsulta, [&] { return CreateMgr(prOwner); }, [](auto* w) { w->SetDAOTTABDOCFISExistentes(); });
}

void TOKA_BASE_TTABDOCFISMGR::SetDAOTTABDOCFISExistentes() {
  AdicionarListaDAOConsulta();
  if (FDAOTTABDOCFISExistentes == nullptr) FDAOTTABDOCFISExistentes = FilhoConsulta(this, CreateMgr(this));
}

void TOKA_BASE_TTABDOCFISMGR::getConsulta() { CommandText("select * from OKA_BASE_TTABDOCFIS"); }

void TOKA_BASE_TTABDOCFISMGR::ConsultaPorRegistro(const char* prRegistro) {
  CommandText(
      "select tdocfis.* from oka_base_ttabdocfis tdocfis inner join oka_base_ttabdocfistipo ttipo on "
      "(ttipo.bdcoddocfis = tdocfis.bdcoddocfis and ttipo.bdcodtipo = " +
      QuotedStr(prRegistro) + ") " + "order by tdocfis.bddocfis");
}

void TOKA_BASE_TTABDOCFISMGR::getConsultaE531() { ConsultaPorRegistro("E531"); }
void TOKA_BASE_TTABDOCFISMGR::getConsultaC113() { ConsultaPorRegistro("C113"); }
void TOKA_BASE_TTABDOCFISMGR::getConsultaC114() { ConsultaPorRegistro("C114"); }
void TOKA_BASE_TTABDOCFISMGR::getConsultaC460() { ConsultaPorRegistro("C460"); }

void TOKA_BASE_TTABDOCFISMGR::SetDescricoesTABDOCFIS(TDAOFactory* prDAO, TDAOFactory* prDAOTABDOCFIS, TDBGrid* prGrid, bool /*prItens*/) {
  SetDescricoesTabelaCodigo(prDAO, prDAOTABDOCFIS, prGrid, "BDCODDOCFIS",
                            {{"BDDOCFIS", "BDDOCFIS"}, {"BDDESCDOCFIS", "BDDESCDOCFIS"}});
}

}  // namespace escrita
