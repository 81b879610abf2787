#pragma once
// Links between an incoming goods entry and the service entry of the same document
// (TOL_OKA_EMP_TMOVENT_SER). In import mode the rows also carry BDCHAVEENTALT / BDCHAVESERALT and
// the framework's mark BDINCONSISTENTE.

#include "platform/enlace/servidor/TabelaPadrao.h"

namespace escrita {

class TTOL_OKA_EMP_TMOVENT_SER : public TDAOFactory {
  KVT_CLASS(TTOL_OKA_EMP_TMOVENT_SER, TDAOFactory)

public:
  KVT_CONSTRUTOR_TABELA(TDAOFactory)

  int GetCODEMP();
  void SetCODEMP(int prValor);
  int GetCHAVEENT();
  void SetCHAVEENT(int prValor);
  int GetCHAVESER();
  void SetCHAVESER(int prValor);

  bool Inicializa() override;

protected:
  int FCODEMP = 0;
  int FCHAVEENT = 0;
  int FCHAVESER = 0;
};

class TTOL_OKA_EMP_TMOVENT_SERMGR : public TTOL_OKA_EMP_TMOVENT_SER {
  KVT_CLASS(TTOL_OKA_EMP_TMOVENT_SERMGR, TTOL_OKA_EMP_TMOVENT_SER)

public:
  KVT_CONSTRUTOR_TABELA(TTOL_OKA_EMP_TMOVENT_SER)

  // Dataset "tbTOL_OKA_EMP_TMOVENT_SER"; tpIntegracao with prIntegracao (then opened on its import
  // structure), else tpTable.
  static TTOL_OKA_EMP_TMOVENT_SERMGR* CreateMgr(TComponent* prOwner, bool prCad, bool prIntegracao = false);
};

}  // namespace escrita
