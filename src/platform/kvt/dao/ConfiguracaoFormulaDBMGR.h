#pragma once
// TConfiguracaoFormuladbmgr: base of the formula tables of declaration plans: the plan edit of the
// screen, the data object of the tree-view consultation of formulas, and the screen's show.

#include <string>

#include "platform/kvt/dao/DAOFactory.h"

namespace escrita {

class TCustomEdit;

class TConfiguracaoFormuladbmgr : public TDAOFactory {
  KVT_CLASS(TConfiguracaoFormuladbmgr, TDAOFactory)

public:
  using TDAOFactory::TDAOFactory;

  bool Inicializa() override;
  // The framework's part of opening the formula screen (nothing to prepare here).
  virtual void Show(TComponent* prOwner);
  // The framework's tree query (none: subclasses build theirs).
  virtual std::string GetConsultaPadraoTreeViewGrouPlano(int prPlano, int prGrupo, const std::string& prClasseQuadro);
  // The data object of the tree view (the one set by SetDaoCarregaTreeView).
  virtual TDAOFactory* GetDaoTreeviewConsulta(TComponent* prOwner);

  // The tree view's data object (owned by whoever created it).
  void SetDaoCarregaTreeView(TDAOFactory* prDAO) { FDaoCarregaTreeView = prDAO; }
  TDAOFactory* GetDaoCarregaTreeView() const { return FDaoCarregaTreeView; }
  // The plan edit of the screen (handed, not owned).
  void SetEditCodPlano(TCustomEdit* prEdit) { FEditCodPlano = prEdit; }
  TCustomEdit* GetEditCodPlano() const { return FEditCodPlano; }

protected:
  TDAOFactory* FDaoCarregaTreeView = nullptr;
  TCustomEdit* FEditCodPlano = nullptr;
};

}  // namespace escrita
