#pragma once
// Number of employees of a company per reference month (OKA_EMP_TNUMFUNC), one count per month.

#include <string>
#include <vector>

#include "core/uTabelaCodigoPadrao.h"

namespace escrita {

class TOKA_EMP_TNUMFUNC : public TDAOFactory {
  KVT_CLASS(TOKA_EMP_TNUMFUNC, TDAOFactory)

public:
  KVT_CONSTRUTOR_TABELA(TDAOFactory)

  KVT_COLUNA_INTEGER(CODEMP)
  KVT_COLUNA_INTEGER(CHAVE)
  KVT_COLUNA_INTEGER(REFERENCIA)
  KVT_COLUNA_INTEGER(QTDFUNC)
};

class TOKA_EMP_TNUMFUNCMGR : public TOKA_EMP_TNUMFUNC {
  KVT_CLASS(TOKA_EMP_TNUMFUNCMGR, TOKA_EMP_TNUMFUNC)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_EMP_TNUMFUNC)
  // Dataset "tbOKA_EMP_TNUMFUNC" on "dmYKEmpresaCadastro" (prCad) or "dmYKEmpresaConsulta"; tpTable.
  static TOKA_EMP_TNUMFUNCMGR* CreateMgr(TComponent* prOwner, bool prCad);

  bool Inicializa() override;
  // The counts of company prCODEMP, by reference.
  void GetConsulta(int prCODEMP);
  // True when the company already has another count (not the row of key prCHAVE; every row when
  // prCHAVE is null) for reference prREFERENCIA.
  bool ChecarReferencia(const Variant& prCODEMP, const Variant& prCHAVE, const Variant& prREFERENCIA);

};

}  // namespace escrita
