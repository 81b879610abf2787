#pragma once
// TCadProMGR: the framework's product registry (TCADPRO) as the Sintegra export reads it: a read
// object the export fills with the companies' product links (TCADPRO_VINC with their units) and
// looks up by company and product.

#include <string>

#include "platform/enlace/servidor/TabelaPadrao.h"

namespace escrita {

class TCadProMGR : public TDAOFactory {
  KVT_CLASS(TCadProMGR, TDAOFactory)

public:
  KVT_CONSTRUTOR_TABELA(TDAOFactory)

  // Dataset "tbTCADPRO" over TCADPRO on "dmKVT" (prCad) or "dmKVTConsulta"; nothing is opened.
  static TCadProMGR* CreateMgr(TComponent* prOwner, bool prCad);

  // Positions on the product of the company (the rows the object holds); false when none.
  bool LocalizaProduto(int prCodEmp, const std::string& prCodProd);
};

}  // namespace escrita
