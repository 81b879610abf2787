#pragma once
// Billed terminals (D530) of outgoing communication entries (OKA_EMP_TD530SAI, several rows per
// entry numbered by BDORDEMTF), staged in TMP_OKA_EMP_TD530SAI_TEMP in bulk imports.

#include <string>

#include "entries/headers/uDAOFactoryLancamento_YK.h"

namespace escrita {

class TOKA_EMP_TD530SAI : public TDAOFactoryLancamento_YKMGR {
  KVT_CLASS(TOKA_EMP_TD530SAI, TDAOFactoryLancamento_YKMGR)

public:
  KVT_CONSTRUTOR_TABELA(TDAOFactoryLancamento_YKMGR)

  bool Inicializa() override { return TDAOFactoryLancamento_YKMGR::Inicializa(); }

  KVT_COLUNA_INTEGER(ORDEMTF)
  KVT_COLUNA_INTEGER(CODTIPOSER)
  KVT_COLUNA_DATA(DATAINISER)
  KVT_COLUNA_DATA(DATAFIMSER)
  KVT_COLUNA_INTEGER(PERIODOSER)
  KVT_COLUNA_STRING(CODAREATER)
  KVT_COLUNA_STRING(INDTER)
  KVT_COLUNA_INTEGER(CODCTA)
};

class TOKA_EMP_TD530SAIMGR : public TOKA_EMP_TD530SAI {
  KVT_CLASS(TOKA_EMP_TD530SAIMGR, TOKA_EMP_TD530SAI)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_EMP_TD530SAI)

  // Always on "dmYKEmpresaCadastro"; numbered by BDORDEMTF in memory outside an import; in an
  // import the session table in packets of 2000 (prHugeFileForTpIntegracao) or the structure of the
  // table with the review columns of the record writers.
  static TOKA_EMP_TD530SAIMGR* CreateMgr(TComponent* prOwner, bool prIntegracao = false,
                                         bool prHugeFileForTpIntegracao = false);

  bool Inicializa() override;
  // "TfrLancamentoTerminalFaturado", with this manager, always.
  void Show(TComponent* prSender);

  // Staged mode: copies, every column, the session's staged terminals whose D500 row is already
  // in OKA_EMP_TD500SAI under the exit's final key (a terminal of the same order is replaced); false,
  // with the database's message shown, when the copy fails.
  bool GravaTemporarioNaBase() override;
  // Deletes the session's staged terminals that were copied, and those of an exit that never came
  // (no notice of the session); the terminals of an exit kept for the review stay.
  std::string GetDeleteHugeFileForTpIntegracao() override;
};

}  // namespace escrita
