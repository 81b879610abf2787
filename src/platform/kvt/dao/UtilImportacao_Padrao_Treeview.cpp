#include "platform/kvt/dao/UtilImportacao_Padrao_Treeview.h"

#include "platform/kvt/dao/DAOFactory.h"

namespace escrita {

void TUtilImportacao_Padrao_Treeview::SetChaveServidor(TDAOFactory* prDAO, int prChaveNova,
                                                       const std::string& prCampo) {
  TField& f = prDAO->FieldByName(prCampo);
  const std::string wAntiga = f.AsString();
  const bool wEditando = prDAO->GetState() == sdEditDAO || prDAO->GetState() == sdInsertDAO;
  if (!wEditando) prDAO->Edit();
  f.SetAsInteger(prChaveNova);
  if (!wEditando) prDAO->Post();
  prDAO->AddChaveImportacao(wAntiga, prChaveNova);
}

}  // namespace escrita
