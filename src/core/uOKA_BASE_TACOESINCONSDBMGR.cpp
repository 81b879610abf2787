#include "core/uOKA_BASE_TACOESINCONSDBMGR.h"

#include <string_view>

namespace escrita {

namespace {

// The registries that ask whether an imported row updates the stored one, in the order tested.
constexpr std::string_view CLASSES_CADASTRO_PLANO[] = {
    "TObservacaoMGR",        "TOKA_BASE_TCADMAQMRCMGR", "TOKA_BASE_TCADINFCOMMGR", "TOKA_EMP_TCADBICOMGR",
    "TOKA_EMP_TCADBOMBAMGR", "TOKA_EMP_TCADTANQUEMGR",  "TCADPRO_VINCMGR",         "TTERCEIROMGR",
    "TTERCEIRO_REFMGR",      "TFATCONVMGR",             "TUnidadeMedidaMGR"};

// Class names compare without regard to case, so a class whose upper-cased name is one of the names
// matches as a descendant does.
bool EhCadastroComPlano(const TDAOFactory& prDAO) {
  for (std::string_view wClasse : CLASSES_CADASTRO_PLANO)
    if (prDAO.InheritsFrom(wClasse)) return true;
  return false;
}

}  // namespace

TOKA_BASE_TACOESINCONSMGR* TOKA_BASE_TACOESINCONSMGR::CreateMgr(TComponent* prOwner, bool prCad) {
  return TDAOFactory::CriaDAO<TOKA_BASE_TACOESINCONSMGR>(prOwner, prCad ? "dmKVT" : "dmKVTConsulta",
                                                         "tbOKA_BASE_TACOESINCONS", "OKA_BASE_TACOESINCONS", 0,
                                                         tpTable, "");
}

bool TOKA_BASE_TACOESINCONSMGR::Inicializa() {
  TOKA_BASE_TACOESINCONS::Inicializa();
  return true;
}

void TOKA_BASE_TACOESINCONSMGR::SetConfiguracaoAcoesInconsistenciasCad(const std::vector<TObject*>& prListaDAO,
                                                                       bool prLanc) {
  for (TObject* wObj : prListaDAO)
    if (auto* wDAO = dynamic_cast<TDAOFactory*>(wObj)) SetDAOAcoesInconsistencias(wDAO, prLanc);
}

void TOKA_BASE_TACOESINCONSMGR::SetDAOAcoesInconsistencias(TDAOFactory* prDAO, bool prLanc) {
  if (!prDAO) return;
  if (EhCadastroComPlano(*prDAO))
    if (auto* wCadastro = dynamic_cast<TPlanoAcoesInconsistencia*>(prDAO)) wCadastro->SetOKA_BASE_TACOESINCONSMGR(this);
  if (prLanc && (prDAO->InheritsFrom("TLancamentoItemPadraoMGR") || prDAO->InheritsFrom("TLancamentoPadraoMGR")))
    if (auto* wReceptor = dynamic_cast<IRecebeAcoesInconsistencia*>(prDAO)) wReceptor->SetOKA_BASE_TACOESINCONSMGR(this);
  // A copy: a child's hand-out does not change the parent's list.
  const std::vector<TDAOFactory*> wFilhos = prDAO->GetAggregates();
  for (TDAOFactory* wFilho : wFilhos) SetDAOAcoesInconsistencias(wFilho, prLanc);
}

}  // namespace escrita
