#pragma once
// What the entry-data managers owned by a standard-layout import see of it: whether the file being
// imported is the module's own standard layout (the managers then read codes such as the
// complementary information from the company's registries by code), and the staged managers whose
// rows the confirmation of the import copies and then empties. The import managers (src/import/other)
// derive from it.

#include <string>
#include <vector>

#include "platform/rtl/Component.h"

namespace escrita {

class TDAOFactory;

class TSessaoImportacaoPadraoKVT : public TComponent {
  KVT_CLASS(TSessaoImportacaoPadraoKVT, TComponent)

public:
  using TComponent::TComponent;
  ~TSessaoImportacaoPadraoKVT() override;

  bool GetImpPadraoKVT() const { return FImpPadraoKVT; }
  void SetImpPadraoKVT(bool prValor) { FImpPadraoKVT = prValor; }

  // Registers a staged manager of the import (once; forgotten when it is freed), in the order its
  // rows are copied. With prCopia false only its delete statement runs at confirmation: another
  // registered manager copies its rows (the D500 manager copies its terminals).
  void RegistraDAOSessao(TDAOFactory* prDAO, bool prCopia = true);
  const std::vector<TDAOFactory*>& GetDAOsSessao() const { return FDAOsSessao; }
  // Confirmation of the staged rows: each registered manager's copy in order, stopping at the first
  // that fails (false); then every registered manager's delete statement, in one script rolled back
  // whole when a statement fails (false, the database's message in GetErroSessao).
  bool GravaSessao();
  const std::string& GetErroSessao() const { return FErroSessao; }

protected:
  void Notification(TComponent* prComponent, TOperation prOperation) override;

private:
  bool FImpPadraoKVT = false;
  std::vector<TDAOFactory*> FDAOsSessao;
  std::vector<bool> FCopia;
  std::string FErroSessao;
};

}  // namespace escrita
