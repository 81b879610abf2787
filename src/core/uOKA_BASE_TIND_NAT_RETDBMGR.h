#pragma once
// Natures of withholding at source of the EFD-Contribuições (OKA_BASE_TIND_NAT_RET).

#include <string>
#include <vector>

#include "core/uTabelaCodigoPadrao.h"
#include "platform/vcl/StdCtrls.h"

namespace escrita {

class TOKA_BASE_TIND_NAT_RET : public TDAOFactory {
  KVT_CLASS(TOKA_BASE_TIND_NAT_RET, TDAOFactory)

public:
  KVT_CONSTRUTOR_TABELA(TDAOFactory)

  KVT_COLUNA_INTEGER(CODIND_NAT_RET)
  KVT_COLUNA_STRING(DESCRICAO)
  KVT_COLUNA_STRING(REGEXP)
};

class TOKA_BASE_TIND_NAT_RETMGR : public TOKA_BASE_TIND_NAT_RET {
  KVT_CLASS(TOKA_BASE_TIND_NAT_RETMGR, TOKA_BASE_TIND_NAT_RET)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_BASE_TIND_NAT_RET)
  ~TOKA_BASE_TIND_NAT_RETMGR() override;
  // Dataset "TBOKA_BASE_TIND_NAT_RET" on "dmYKCadastro" (prCad) or "dmYKConsulta"; tpTable; nothing is opened.
  static TOKA_BASE_TIND_NAT_RETMGR* CreateMgr(TComponent* prOwner, bool prCad);

  bool Inicializa() override;

  // The lookup child: a second manager of this class, owned, nil until SetDAOIND_NAT_RETExistentes.
  TOKA_BASE_TIND_NAT_RETMGR* GetDAOIND_NAT_RETExistentes() const { return FDAOIND_NAT_RETExistentes; }
  // Creates the lookup child once and opens it on every nature (the manager is not put in a consultation list).
  void SetDAOIND_NAT_RETExistentes();
  // Without a combo box, only the natures 01 to 05 and 99; for a combo box, every nature.
  void GetConsulta(TComboBox* prCombo);

private:
  TOKA_BASE_TIND_NAT_RETMGR* FDAOIND_NAT_RETExistentes = nullptr;
};

}  // namespace escrita
