#pragma once
// The accountants (TCONTADOR_PADRAO) and accounting offices (TESCRITORIO) the municipal declarations
// name in their headers: located by code, read by column.

#include "platform/kvt/dao/SQLMGR.h"

namespace escrita {

class TContadorMGR : public TSQLMGR {
  KVT_CLASS(TContadorMGR, TSQLMGR)

public:
  using TSQLMGR::TSQLMGR;
  // ("dmKVTConsulta", "tbTContador", "TCONTADOR_PADRAO")
  static TContadorMGR* CreateMgr(TComponent* prOwner);
  // Opens the accountant prCodigo; answers whether it exists. Columns BDCMCCONT, BDCPFCONT, BDCODESC.
  bool Localiza(int prCodigo);
};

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
