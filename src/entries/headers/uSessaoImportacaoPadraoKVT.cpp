#include "entries/headers/uSessaoImportacaoPadraoKVT.h"

#include <algorithm>

#include "platform/kvt/dao/DAOFactory.h"

namespace escrita {

TSessaoImportacaoPadraoKVT::~TSessaoImportacaoPadraoKVT() {
  for (TDAOFactory* d : FDAOsSessao) d->RemoveFreeNotification(this);
  FDAOsSessao.clear();
  FCopia.clear();
}

void TSessaoImportacaoPadraoKVT::RegistraDAOSessao(TDAOFactory* prDAO, bool prCopia) {
  if (!prDAO || std::find(FDAOsSessao.begin(), FDAOsSessao.end(), prDAO) != FDAOsSessao.end()) return;
  FDAOsSessao.push_back(prDAO);
  FCopia.push_back(prCopia);
  prDAO->FreeNotification(this);
}

bool TSessaoImportacaoPadraoKVT::GravaSessao() {
  FErroSessao.clear();
  for (size_t i = 0; i < FDAOsSessao.size(); ++i)
    if (FCopia[i] && !FDAOsSessao[i]->GravaTemporarioNaBase()) return false;
  std::vector<std::string> wScript;
  for (TDAOFactory* d : FDAOsSessao) {
    std::string s = d->GetDeleteHugeFileForTpIntegracao();
    if (!s.empty()) wScript.push_back(std::move(s));
  }
  if (wScript.empty()) return true;
  FErroSessao = FDAOsSessao.front()->Executa_Script(wScript);
  return FErroSessao.empty();
}

void TSessaoImportacaoPadraoKVT::Notification(TComponent* prComponent, TOperation prOperation) {
  TComponent::Notification(prComponent, prOperation);
  if (prOperation != opRemove) return;
  for (size_t i = 0; i < FDAOsSessao.size(); ++i)
    if (FDAOsSessao[i] == prComponent) {
      FDAOsSessao.erase(FDAOsSessao.begin() + static_cast<std::ptrdiff_t>(i));
      FCopia.erase(FCopia.begin() + static_cast<std::ptrdiff_t>(i));
      return;
    }
}

}  // namespace escrita
