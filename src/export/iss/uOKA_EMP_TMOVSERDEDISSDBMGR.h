#pragma once
// The deductions declared for a service entry (OKA_EMP_TMOVSERDEDISS, register D of the Belo
// Horizonte file), numbered within the entry by BDORDEM; entered in the host's register-D screen.

#include <string>

#include "platform/enlace/servidor/TabelaPadrao.h"

namespace escrita {

class TEdit_Codigo_Search_KVT;

class TOKA_EMP_TMOVSERDEDISS : public TDAOFactory {
  KVT_CLASS(TOKA_EMP_TMOVSERDEDISS, TDAOFactory)

public:
  KVT_CONSTRUTOR_TABELA(TDAOFactory)
  KVT_COLUNA_INTEGER(CODEMP)
  KVT_COLUNA_INTEGER(CHAVE)
  KVT_COLUNA_INTEGER(ORDEM)
  KVT_COLUNA_INTEGER(CODTER)
  KVT_COLUNA_INTEGER(TIPODEDUCAO)  // 0-based: the file shows it plus 1
  KVT_COLUNA_STRING(DESCTIPODED)
  KVT_COLUNA_DATA(DATAEMISSAO)
  KVT_COLUNA_STRING(NRDOCDED)
  KVT_COLUNA_FLOAT(VLRBRUTO)
  KVT_COLUNA_FLOAT(VLRMATDED)
  KVT_COLUNA_FLOAT(ALIQDED)
  KVT_COLUNA_INTEGER(TIPOREC)  // 0-based: the file shows it plus 1
};

class TOKA_EMP_TMOVSERDEDISSMGR : public TOKA_EMP_TMOVSERDEDISS {
  KVT_CLASS(TOKA_EMP_TMOVSERDEDISSMGR, TOKA_EMP_TMOVSERDEDISS)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_EMP_TMOVSERDEDISS)
  // "tbOKA_EMP_TMOVSERDEDISS": on the editing data module with prCad, rows kept in memory and numbered
  // through BDORDEM; on the query module otherwise, numbered the same way with prMemoria.
  static TOKA_EMP_TMOVSERDEDISSMGR* CreateMgr(TComponent* prOwner, bool prCad, bool prMemoria);
  // The base's, then no company or key edit.
  bool Inicializa() override;

  // The deductions of one entry, in BDORDEM order (open and empty when it has none).
  void GetConsulta(int prCodEmp, int prChave);

  // The calling screen's company and entry-key edits (handed).
  void SetCodEmp(TEdit_Codigo_Search_KVT* prEdit) { FCodEmp = prEdit; }
  void SetChave(TEdit_Codigo_Search_KVT* prEdit) { FChave = prEdit; }

private:
  TEdit_Codigo_Search_KVT* FCodEmp = nullptr;  // handed
  TEdit_Codigo_Search_KVT* FChave = nullptr;   // handed
};

}  // namespace escrita
