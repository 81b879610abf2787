#pragma once
// Manager of the plan of inconsistency actions, and the hand-out of the plan to the managers of an
// import: the registries that ask whether to update a stored row, and the entry and item managers.

#include <vector>

#include "core/uOKA_BASE_TACOESINCONSDB.h"

namespace escrita {

class TOKA_BASE_TACOESINCONSMGR;

// Implemented by the entry managers (TLancamentoPadraoMGR and descendants) and the entry item
// managers (TLancamentoItemPadraoMGR and descendants): the setter of their field
// FOKA_BASE_TACOESINCONSMGR, the company's import options. The plan is handed, not owned.
class IRecebeAcoesInconsistencia {
public:
  virtual ~IRecebeAcoesInconsistencia() = default;
  virtual void SetOKA_BASE_TACOESINCONSMGR(TOKA_BASE_TACOESINCONSMGR* prMgr) = 0;
};

class TOKA_BASE_TACOESINCONSMGR : public TOKA_BASE_TACOESINCONS {
  KVT_CLASS(TOKA_BASE_TACOESINCONSMGR, TOKA_BASE_TACOESINCONS)

public:
  using TOKA_BASE_TACOESINCONS::TOKA_BASE_TACOESINCONS;

  // Table OKA_BASE_TACOESINCONS, dataset "tbOKA_BASE_TACOESINCONS", data module "dmKVT" with prCad,
  // else "dmKVTConsulta"; normal post mode.
  static TOKA_BASE_TACOESINCONSMGR* CreateMgr(TComponent* prOwner, bool prCad);

  bool Inicializa() override;

  // Hands this plan to every data-access object of the list (SetDAOAcoesInconsistencias); other
  // objects (screen controls, lists) and empty places are skipped.
  void SetConfiguracaoAcoesInconsistenciasCad(const std::vector<TObject*>& prListaDAO, bool prLanc);

  // Hands this plan to prDAO and, with the same prLanc, to its children, depth first:
  // - a registry that asks (TObservacaoMGR, TOKA_BASE_TCADMAQMRCMGR, TOKA_BASE_TCADINFCOMMGR,
  //   TOKA_EMP_TCADBICOMGR, TOKA_EMP_TCADBOMBAMGR, TOKA_EMP_TCADTANQUEMGR, TCADPRO_VINCMGR,
  //   TTERCEIROMGR, TTERCEIRO_REFMGR, TFATCONVMGR, TUnidadeMedidaMGR, a descendant, or a class of
  //   the same name in another case) receives it through SetOKA_BASE_TACOESINCONSMGR;
  // - with prLanc only, an item manager, or else an entry manager, receives it in its field
  //   FOKA_BASE_TACOESINCONSMGR (IRecebeAcoesInconsistencia).
  void SetDAOAcoesInconsistencias(TDAOFactory* prDAO, bool prLanc);
};

}  // namespace escrita
