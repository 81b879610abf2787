#pragma once
// TEmpresasMGR: the framework's manager of the host's company registry (TEMPRESAS), here the read
// object the worksheets, the asset card and the exports run their statements on (linked fields of
// a posting, the rows of a card, the company row of an export).

#include <vector>

#include "platform/kvt/dao/SQLMGR.h"

namespace escrita {

class TEmpresasMGR : public TSQLMGR {
  KVT_CLASS(TEmpresasMGR, TSQLMGR)

public:
  using TSQLMGR::TSQLMGR;

  // ("dmKVT" when prCad, else "dmKVTConsulta"; "tbTEMPRESAS"; TEMPRESAS).
  static TEmpresasMGR* CreateMgr(TComponent* prOwner, bool prCad = false);

  // The code of the current row's company (BDCODEMP).
  int GetCODEMP() { return FN("BDCODEMP").AsInteger(); }
  // The company's head office and its branches (companies whose BDCODMATRIZ is the head office),
  // head office first, then the branches by code; a company that is neither gives itself alone.
  static std::vector<int> GetListaEmpresaMatrizFilial(TComponent* prOwner, int prCodEmp);
};

}  // namespace escrita
