#pragma once
// Products of a company (TCADPRO_VINC) as the shared lookup of an import: the record writers of
// readings resolve the products of item totals, 60I rows and ECF items through it.

#include "platform/enlace/servidor/TabelaPadrao.h"
#include "platform/rtl/Variant.h"

namespace escrita {

class TObjListaDAOConsulta;

class TCADPRO_VINCMGR : public TDAOFactory {
  KVT_CLASS(TCADPRO_VINCMGR, TDAOFactory)

public:
  KVT_CONSTRUTOR_TABELA(TDAOFactory)

  KVT_COLUNA_INTEGER(CODEMP)
  KVT_COLUNA_STRING(CODPROD)

  // Read-only manager of the product table.
  static TCADPRO_VINCMGR* CreateMgr(TComponent* prOwner, bool prCad);
  // The code of a product new in the registry, for the host's product screen to store its link
  // under: drawn from the sequence the imports draw their new products' codes from (one numbering
  // for every company, above every stored code, passing over the codes this manager holds).
  int GetCodigoNovo();
  // The product lookup of the consultation list (nullptr without a list): the one of this class the
  // list holds, or a new one owned by prOwner, loaded with the products of company prCODEMP (every
  // company's when the value is empty or 0) and added to the list. Callers never free it.
  static TCADPRO_VINCMGR* GetDAOProduto(TComponent* prOwner, const Variant& prCODEMP,
                                        TObjListaDAOConsulta* prObjListaDaoConsulta);
};

}  // namespace escrita
