#pragma once
// Base of the formula-configuration managers of declaration plans: the consultation type that picks
// a declaration's rows in the tree view of formulas, the tree query and the screen's show.

#include <string>

#include "platform/kvt/dao/ConfiguracaoFormulaDBMGR.h"

namespace escrita {

class TCadConfiguracaoFormulaQuadroPadraodbmgr : public TConfiguracaoFormuladbmgr {
  KVT_CLASS(TCadConfiguracaoFormulaQuadroPadraodbmgr, TConfiguracaoFormuladbmgr)

public:
  using TConfiguracaoFormuladbmgr::TConfiguracaoFormuladbmgr;

  // Inherited initialisation; clears the consultation type; tree-view screen
  // "TfrConsultaTreeviewFormulaPadraoYK".
  bool Inicializa() override;
  // "select * from SP_TREEVIEW_CONS_FORM_PAD_YK(plan,'quadro class',group,'type')" (after asking the
  // subclass for its type).
  std::string GetConsultaPadraoTreeViewGrouPlano(int prPlano, int prGrupo, const std::string& prClasseQuadro) override;
  TDAOFactory* GetDaoTreeviewConsulta(TComponent* prOwner) override;
  // With a plan in the plan edit: the framework's show, then the tree-view screen with the plan edit
  // and the tree view's data object; otherwise the warning "Plano de configuração não informado!".
  void Show(TComponent* prOwner) override;
  virtual void getConsulta() {}
  // Sets the consultation type (SetTipoConsulta) of the declaration.
  virtual void GetTipoConsulta() = 0;

  void SetTipoConsulta(const std::string& prTipo) { FTipoConsulta = prTipo; }
  const std::string& GetTipoConsultaTexto() const { return FTipoConsulta; }
  void SetTelaConsultaTreeviewFormula(const std::string& prTela) { FTelaConsultaTreeviewFormula = prTela; }
  const std::string& GetTelaConsultaTreeviewFormula() const { return FTelaConsultaTreeviewFormula; }

private:
  std::string FTipoConsulta;
  std::string FTelaConsultaTreeviewFormula;
};

}  // namespace escrita
