#pragma once
// Links between an outgoing goods entry and the service entry of the same document
// (TOL_OKA_EMP_TMOVSAI_SER). In import mode the rows also carry BDCHAVESAIALT / BDCHAVESERALT, the
// first keys a staged link received, and the framework's mark BDINCONSISTENTE.

#include "platform/enlace/servidor/TabelaPadrao.h"

namespace escrita {

class TTOL_OKA_EMP_TMOVSAI_SER : public TDAOFactory {
  KVT_CLASS(TTOL_OKA_EMP_TMOVSAI_SER, TDAOFactory)

public:
  KVT_CONSTRUTOR_TABELA(TDAOFactory)

  int GetCODEMP();
  void SetCODEMP(int prValor);
  int GetCHAVESAI();
  // Also keeps the first key in BDCHAVESAIALT when the dataset has it and it is still empty.
  void SetCHAVESAI(int prValor);
  int GetCHAVESER();
  // Also keeps the first key in BDCHAVESERALT when the dataset has it and it is still empty.
  void SetCHAVESER(int prValor);

  bool Inicializa() override;

protected:
  int FCODEMP = 0;
  int FCHAVESAI = 0;
  int FCHAVESER = 0;
};

class TTOL_OKA_EMP_TMOVSAI_SERMGR : public TTOL_OKA_EMP_TMOVSAI_SER {
  KVT_CLASS(TTOL_OKA_EMP_TMOVSAI_SERMGR, TTOL_OKA_EMP_TMOVSAI_SER)

public:
  KVT_CONSTRUTOR_TABELA(TTOL_OKA_EMP_TMOVSAI_SER)

  // Dataset "tbTOL_OKA_EMP_TMOVSAI_SER"; tpIntegracao with prIntegracao (then opened on its import
  // structure), else tpTable.
  static TTOL_OKA_EMP_TMOVSAI_SERMGR* CreateMgr(TComponent* prOwner, bool prCad, bool prIntegracao = false);
};

}  // namespace escrita
