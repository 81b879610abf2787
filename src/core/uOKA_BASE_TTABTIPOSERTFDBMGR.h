#pragma once
// Manager of the service types of telecommunication documents.

#include "core/uOKA_BASE_TTABTIPOSERTFDB.h"

namespace escrita {

class TOKA_BASE_TTABTIPOSERTFMGR : public TOKA_BASE_TTABTIPOSERTF {
  KVT_CLASS(TOKA_BASE_TTABTIPOSERTFMGR, TOKA_BASE_TTABTIPOSERTF)
  KVT_CONSTRUTOR_TABELA(TOKA_BASE_TTABTIPOSERTF)

  // Always "dmYKConsulta"; dataset "TBOKA_BASE_TTABTIPOSERTF".
  static TOKA_BASE_TTABTIPOSERTFMGR* CreateMgr(TComponent* prOwner);
  // Every service type.
  void GetConsulta();
};

}  // namespace escrita
