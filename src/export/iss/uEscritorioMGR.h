#pragma once
// The accounting offices (TESCRITORIO) the municipal declarations name in their headers (the
// accountants are the framework's TContadorMGR): located by code, read by column.

#include "platform/kvt/dao/SQLMGR.h"

namespace escrita {

class TEscritorioMGR : public TSQLMGR {
  KVT_CLASS(TEscritorioMGR, TSQLMGR)

public:
  using TSQLMGR::TSQLMGR;
  // ("dmKVTConsulta", "tbTEscritorio", "TESCRITORIO")
  static TEscritorioMGR* CreateMgr(TComponent* prOwner);
  // Opens the office prCodigo; answers whether it exists. Columns BDNOMEESC, BDCNPJESC.
  bool Localiza(int prCodigo);
};

}  // namespace escrita
