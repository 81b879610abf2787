#pragma once
// The import review tree of the framework (TUtilImportacao_Padrao_Treeview), in the slice the
// entry managers use: once the application server has issued the keys of staged rows, it writes
// each new key into the row and records provisional key -> new key in the manager's list of
// import keys, which the managers of linked rows (payroll notes, adjustments) read to re-key theirs.
// The review screen hands it the company edit of the calling screen and the company code before the
// import is confirmed.

#include <string>

#include "platform/rtl/Component.h"

namespace escrita {

class TDAOFactory;

class TUtilImportacao_Padrao_Treeview : public TComponent {
  KVT_CLASS(TUtilImportacao_Padrao_Treeview, TComponent)

public:
  explicit TUtilImportacao_Padrao_Treeview(TComponent* prOwner) : TComponent(prOwner) {}
  ~TUtilImportacao_Padrao_Treeview() override;

  // The company edit of the calling screen (handed, not owned; forgotten when it is freed).
  void SetEditCodEmp(TComponent* prEdit);
  TComponent* GetEditCodEmp() const { return FEditCodEmp; }
  // The company of the import.
  void SetCodEmp(int prCodEmp) { FCodEmp = prCodEmp; }
  int GetCodEmp() const { return FCodEmp; }

  // The current row of prDAO takes prChaveNova in prCampo (edit, post); the former value (as text)
  // -> prChaveNova enters prDAO's list of import keys.
  static void SetChaveServidor(TDAOFactory* prDAO, int prChaveNova, const std::string& prCampo = "BDCHAVE");

protected:
  void Notification(TComponent* prComponent, TOperation prOperation) override;

private:
  TComponent* FEditCodEmp = nullptr;
  int FCodEmp = 0;
};

}  // namespace escrita
