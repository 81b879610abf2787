#pragma once
// The module's import review screens: the company of the calling screen goes to the review
// utility; with detail rows, each group links its detail grid to the header grid by the module's key
// columns, names the primary key of each staged table, and the company's configured actions on
// inconsistencies are applied to the import's objects before the import is confirmed.

#include <string>
#include <vector>

#include "platform/kvt/controles/Importacao_TreeView_KVT.h"

namespace escrita {

class TOKA_BASE_TACOESINCONSMGR;

class TfrImportacao_Padrao_TreeView_YK : public TfrImportacao_Padrao_TreeView_KVT {
  KVT_CLASS(TfrImportacao_Padrao_TreeView_YK, TfrImportacao_Padrao_TreeView_KVT)
  using TfrImportacao_Padrao_TreeView_KVT::TfrImportacao_Padrao_TreeView_KVT;

protected:
  // The review utility receives the company edit.
  void OnAntesImportar() override;
};

class TfrImportacao_Padrao_Itens_TreeView_YK : public TfrImportacao_Padrao_Itens_TreeView_KVT {
  KVT_CLASS(TfrImportacao_Padrao_Itens_TreeView_YK, TfrImportacao_Padrao_Itens_TreeView_KVT)

public:
  using TfrImportacao_Padrao_Itens_TreeView_KVT::TfrImportacao_Padrao_Itens_TreeView_KVT;
  ~TfrImportacao_Padrao_Itens_TreeView_YK() override;

  // The detail grid lets go of its rows (no master, no rows, disabled), then the staged rows are
  // refreshed.
  void AtualizaDadosHugeFile() override;
  // "Produtos" is ordered by document number and product description.
  std::string GetIndexFieldNames(const TNoGrupoImportacao& prNo) override;
  // The link and order of the group's detail rows by the kind of its detail object (the base's
  // when the module has none for it).
  void DefineMasterSource() override;
  // The staged table's key by the class of prDAO (the base's for the classes the module leaves).
  std::vector<std::string> GetPKClientIntegracao(TDAOFactory* prDAO) override;
  // The company's plan of inconsistency actions (plan 0 without company or plan) is applied to the
  // import's objects, then the import is confirmed.
  void spImportacaoClick() override;
  // Returns at once without a screen; the control that had the focus takes it back so that its
  // exit checks run on the next real exit (OnTimer).
  void EsperaFecharTela() override;
  void OnTimer();

  // The configured actions (owned; made when the screen is created).
  TOKA_BASE_TACOESINCONSMGR* GetAcoesInconsistencia() const { return FAcoes; }

protected:
  void FormCreate(TComponent* prSender) override;
  void OnAntesImportar() override;
  // The utility receives the company code.
  void AfterListaObj() override;

private:
  int PlanoAcoesEmpresa();

  TOKA_BASE_TACOESINCONSMGR* FAcoes = nullptr;
};

}  // namespace escrita
