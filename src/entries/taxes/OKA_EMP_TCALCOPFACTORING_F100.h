#pragma once
// Factoring operation of an other-document entry (OKA_EMP_TCALCOPFACTORING_F100): gross credit,
// IOF, fees and net value, which the entry's accounting posts.

#include "entries/taxes/OKA_EMP_TCALCOPFACTORING_PADRAO.h"

namespace escrita {

class TOKA_EMP_TCALCOPFACTORING_F100MGR : public TOKA_EMP_TCALCOPFACTORING_PADRAOMGR {
  KVT_CLASS(TOKA_EMP_TCALCOPFACTORING_F100MGR, TOKA_EMP_TCALCOPFACTORING_PADRAOMGR)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_EMP_TCALCOPFACTORING_PADRAOMGR)

  // Always on "dmYKEmpresaCadastro"; tpIntegracao with prIntegracao (opened on the empty
  // structure), else tpTable.
  static TOKA_EMP_TCALCOPFACTORING_F100MGR* CreateMgr(TComponent* prOwner, bool prCad, bool prIntegracao = false);
  // The same table in post mode tpFirst0, data module by prCad.
  static TOKA_EMP_TCALCOPFACTORING_F100MGR* CreateMgrFirst0(TComponent* prOwner, bool prCad);

  bool Inicializa() override;
  // The base step, then the host screen "TfrCalcOPFactoring" over the objects.
  void AbreTela(TComponent* prSender, const std::vector<TObject*>& prObjetos) override;
};

}  // namespace escrita
