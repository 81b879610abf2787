#include "core/uOKA_BASE_TNATBCPISCOFINSDBMGR.h"

#include "core/uUtil_YK.h"

namespace escrita {

TOKA_BASE_TNATBCPISCOFINSMGR* TOKA_BASE_TNATBCPISCOFINSMGR::CreateMgr(TComponent* prOwner, bool prCad) {
  return CriaMgrTabela<TOKA_BASE_TNATBCPISCOFINSMGR>(prOwner, LigacaoTabela("OKA_BASE_TNATBCPISCOFINS", prCad, false, false, "", "tbOKA_BASE_TNATBCPISCOFINS"));
}

TOKA_BASE_TNATBCPISCOFINSMGR::~TOKA_BASE_TNATBCPISCOFINSMGR() { FDAONatBCPISCofinsExistentes = nullptr; }

bool TOKA_BASE_TNATBCPISCOFINSMGR::Inicializa() {
  TOKA_BASE_TNATBCPISCOFINS::Inicializa();
  FDAONatBCPISCofinsExistentes = nullptr;
  return true;
}

TOKA_BASE_TNATBCPISCOFINSMGR* TOKA_BASE_TNATBCPISCOFINSMGR::GetDAONatBCPISCofins(TComponent* prOwner, TObjListaDAOConsulta* prObjListaDaoConsulta, const std::string& /*prWhere*/) {
  return GetDAOListaConsulta<TOKA_BASE_TNATBCPISCOFINSMGR>(
      prObjListaDaoConsulta, [&] { return CreateMgr(prOwner, false); }, [](auto* w) { w->SetDAONatBCPISCofinsExistentes(); });
}

void TOKA_BASE_TNATBCPISCOFINSMGR::SetDAONatBCPISCofinsExistentes() {
  AdicionarListaDAOConsulta();
  if (FDAONatBCPISCofinsExistentes == nullptr) FDAONatBCPISCofinsExistentes = FilhoConsulta(this, CreateMgr(this, false));
}

void TOKA_BASE_TNATBCPISCOFINSMGR::GetConsulta() {
  std::string w = std::string("select * ") + "from OKA_BASE_TNATBCPISCOFINS i ";
  const TComponent* wTela = Owner() && Owner()->Owner() ? Owner()->Owner()->Owner() : nullptr;
  if (wTela != nullptr) w += TNaturezaBCCredito::GetWhereSQL("OKA_BASE_TNATBCPISCOFINS", wTela, "i", false);
  CommandText(w);
}

void TOKA_BASE_TNATBCPISCOFINSMGR::SetDescricoesNatBC(TDAOFactory* prDAO, TDAOFactory* prDAOCodigo, TDBGrid* prGrid, const std::string& prFieldDesc, const std::string& prFieldRegExp, bool /*prItens*/) {
  SetDescricoesTabelaCodigo(prDAO, prDAOCodigo, prGrid, "BDCODNATBC", {{"bdDESCRICAO", prFieldDesc}, {"bdREGEXP", prFieldRegExp}});
}

}  // namespace escrita
