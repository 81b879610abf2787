#pragma once
// The framework's small grid screens of an import review, as stand-ins without a screen: they show
// the detail rows that belong to one staged entry. The host opens them with a list of objects, the
// data-access object of the detail rows first; the screen linked to a company may also get the
// company edit of the review.

#include <vector>

#include "platform/kvt/controles/DBGrid.h"
#include "platform/vcl/Forms.h"

namespace escrita {

class TDAOFactory;
class TEdit_Codigo_Search_KVT;

class TfrImportacao_Padrao_Itens_Grid_Vinculado_KVT : public TForm {
  KVT_CLASS(TfrImportacao_Padrao_Itens_Grid_Vinculado_KVT, TForm)

public:
  explicit TfrImportacao_Padrao_Itens_Grid_Vinculado_KVT(TComponent* prOwner);

  // The detail object is the first of the list (not owned); the grid shows it.
  virtual void SetListaObj(const std::vector<TObject*>& prLista);
  const std::vector<TObject*>& GetListaObj() const { return FListaObj; }
  // The detail object (handed; the grid forgets it when it is freed).
  TDAOFactory* DAODetalhe() const { return grGrid->DataSet(); }

  TDBGrid* grGrid = nullptr;

private:
  std::vector<TObject*> FListaObj;
};

class TfrImportacao_Padrao_Itens_Grid_Vinculado_Emp_KVT : public TfrImportacao_Padrao_Itens_Grid_Vinculado_KVT {
  KVT_CLASS(TfrImportacao_Padrao_Itens_Grid_Vinculado_Emp_KVT, TfrImportacao_Padrao_Itens_Grid_Vinculado_KVT)

public:
  using TfrImportacao_Padrao_Itens_Grid_Vinculado_KVT::TfrImportacao_Padrao_Itens_Grid_Vinculado_KVT;

  // The base's; a company edit among the objects is the review's company.
  void SetListaObj(const std::vector<TObject*>& prLista) override;
  TEdit_Codigo_Search_KVT* CodEmp() const { return FCodEmp; }

protected:
  void Notification(TComponent* prComponent, TOperation prOperation) override;

private:
  TEdit_Codigo_Search_KVT* FCodEmp = nullptr;  // handed
};

}  // namespace escrita
