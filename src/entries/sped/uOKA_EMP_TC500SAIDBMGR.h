#pragma once
// C500 data of outgoing entries (OKA_EMP_TC500SAI), staged in TMP_OKA_EMP_TC500SAI_TEMP in bulk
// imports and copied by this manager when the import is confirmed.

#include <string>

#include "entries/sped/uOKA_EMP_TC500DBMGR.h"

namespace escrita {

class TOKA_BASE_TTAB_NATRECMGR;

class TOKA_EMP_TC500SAIDBMGR : public TOKA_EMP_TC500MGR {
  KVT_CLASS(TOKA_EMP_TC500SAIDBMGR, TOKA_EMP_TC500MGR)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_EMP_TC500MGR)
  ~TOKA_EMP_TC500SAIDBMGR() override;

  // On "dmYKEmpresaCadastro" (prCad) or "dmYKEmpresaConsulta"; in an import, the session table in
  // packets of 2000 (prHugeFileForTpIntegracao) or the structure of the table with the review
  // columns of the record writers, and no row.
  static TOKA_EMP_TC500SAIDBMGR* CreateMgr(TComponent* prOwner, bool prCad, bool prHugeFileForTpIntegracao = false,
                                           bool prIntegracao = false);

  bool Inicializa() override;
  // The base's lookups, then the natures of revenue.
  void SetDaosExistentes() override;
  TOKA_BASE_TTAB_NATRECMGR* DAONatRecExistentes() const { return FDAONatRecExistentes; }

  // Staged mode: copies, with every column, the session's staged rows whose exit exists and has no
  // finding of the session into OKA_EMP_TC500SAI under the exit's final key (a stored row of that
  // exit is replaced). False, with the database's message shown, when the copy fails.
  bool GravaTemporarioNaBase() override;
  // Deletes the session's staged rows that have no finding of the session (rows of an exit that
  // never came included).
  std::string GetDeleteHugeFileForTpIntegracao() override;

private:
  TOKA_BASE_TTAB_NATRECMGR* FDAONatRecExistentes = nullptr;
};

}  // namespace escrita
