#pragma once
// D500 data of incoming entries (OKA_EMP_TD500ENT).

#include "entries/sped/uOKA_EMP_TD500DBMGR.h"

namespace escrita {

class TOKA_BASE_TNATBCPISCOFINSMGR;

class TOKA_EMP_TD500ENTDBMGR : public TOKA_EMP_TD500MGR {
  KVT_CLASS(TOKA_EMP_TD500ENTDBMGR, TOKA_EMP_TD500MGR)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_EMP_TD500MGR)
  ~TOKA_EMP_TD500ENTDBMGR() override;

  // On "dmYKEmpresaCadastro" (prCad) or "dmYKEmpresaConsulta"; in an import, the structure of the
  // table with the review columns of the record writers, and no row.
  static TOKA_EMP_TD500ENTDBMGR* CreateMgr(TComponent* prOwner, bool prCad, bool prIntegracao = false);

  bool Inicializa() override;
  // The base's lookups, then the natures of the credit base.
  void SetDaosExistentes() override;
  TOKA_BASE_TNATBCPISCOFINSMGR* DAONatBCPISCofinsExistentes() const { return FDAONatBCPISCofinsExistentes; }

private:
  TOKA_BASE_TNATBCPISCOFINSMGR* FDAONatBCPISCofinsExistentes = nullptr;
};

}  // namespace escrita
