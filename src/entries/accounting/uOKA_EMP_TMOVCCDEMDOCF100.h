#pragma once
// Cost-centre lines of other-document entries, a child of the other-document entry manager.

#include <string>

#include "entries/accounting/uOKA_EMP_TMOVCCPADRAO.h"

namespace escrita {

class TOKA_EMP_TMOVCCDEMDOCF100MGR : public TOKA_EMP_TMOVCCPADRAO_YKMGR {
  KVT_CLASS(TOKA_EMP_TMOVCCDEMDOCF100MGR, TOKA_EMP_TMOVCCPADRAO_YKMGR)

public:
  using TOKA_EMP_TMOVCCPADRAO_YKMGR::TOKA_EMP_TMOVCCPADRAO_YKMGR;

  static TOKA_EMP_TMOVCCDEMDOCF100MGR* CreateMgr(TComponent* prOwner, bool /*prCad*/ = false,
                                                 bool /*prIntegracao*/ = false) {
    return new TOKA_EMP_TMOVCCDEMDOCF100MGR(prOwner);
  }
  std::string GetTableName() const override { return "OKA_EMP_TMOVCCDEMDOCF100"; }
};

}  // namespace escrita
