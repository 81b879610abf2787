#pragma once
// D500 data of outgoing entries (OKA_EMP_TD500SAI), with the revenue type and class code, the
// billed terminals (D530) in an import, the copy of the staged rows when an import is confirmed and
// the listing of the session's D500 inconsistencies (type 24) for the review screen.

#include <string>

#include "entries/sped/uOKA_EMP_TD500DBMGR.h"

namespace escrita {

class TOKA_BASE_TTAB_NATRECMGR;
class TOKA_BASE_TTABTPRECMGR;
class TOKA_BASE_TTABCLASSENETELMGR;

class TOKA_EMP_TD500SAIDBMGR : public TOKA_EMP_TD500MGR {
  KVT_CLASS(TOKA_EMP_TD500SAIDBMGR, TOKA_EMP_TD500MGR)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_EMP_TD500MGR)
  ~TOKA_EMP_TD500SAIDBMGR() override;

  // On "dmYKEmpresaCadastro" (prCad) or "dmYKEmpresaConsulta". In an import it also makes its
  // terminals manager (DAOTerminalFaturado, owned by this manager, same flags) and works on the
  // session table in packets of 2000 (prHugeFileForTpIntegracao) or on the structure of the table
  // with the review columns of the record writers.
  static TOKA_EMP_TD500SAIDBMGR* CreateMgr(TComponent* prOwner, bool prCad, bool prHugeFileForTpIntegracao = false,
                                           bool prIntegracao = false);

  bool Inicializa() override;
  // The base's lookups, then the natures of revenue, revenue types and class codes.
  void SetDaosExistentes() override;
  TOKA_BASE_TTAB_NATRECMGR* DAONatRecExistentes() const { return FDAONatRecExistentes; }
  TOKA_BASE_TTABTPRECMGR* DAOTabTpRecExistentes() const { return FDAOTabTpRecExistentes; }
  TOKA_BASE_TTABCLASSENETELMGR* DAOTabClassEnetelExistentes() const { return FDAOTabClassEnetelExistentes; }

  // The base's binding, then the revenue type and class code combos.
  void SetDados() override;
  void CarregarDados() override;

  // Staged mode: copies, every column, the session's staged rows whose exit exists into
  // OKA_EMP_TD500SAI under the exit's final key (a stored row of that exit is replaced), then the
  // terminals of its D530 manager. False, with the database's message shown, when a copy fails.
  bool GravaTemporarioNaBase() override;
  // Deletes the session's staged rows whose exit exists, and those of an exit that never came (no
  // notice of the session); the rows of an exit kept for the review stay.
  std::string GetDeleteHugeFileForTpIntegracao() override;
  // The session's D500 inconsistencies (type 24) for the review screen.
  std::string GetSQLInconsistencias() override;

  void SetCODTPREC_MGR(TComboBox_Loockup_Padrao_KVT* p) { FCODTPREC_MGR = p; }
  TComboBox_Loockup_Padrao_KVT* GetCODTPREC_MGR() const { return FCODTPREC_MGR; }
  void SetCODCLAENETEL_MGR(TComboBox_Loockup_Padrao_KVT* p) { FCODCLAENETEL_MGR = p; }
  TComboBox_Loockup_Padrao_KVT* GetCODCLAENETEL_MGR() const { return FCODCLAENETEL_MGR; }

protected:
  void Notification(TComponent* prComponent, TOperation prOperation) override;

private:
  TOKA_BASE_TTAB_NATRECMGR* FDAONatRecExistentes = nullptr;
  TOKA_BASE_TTABTPRECMGR* FDAOTabTpRecExistentes = nullptr;
  TOKA_BASE_TTABCLASSENETELMGR* FDAOTabClassEnetelExistentes = nullptr;
  TComboBox_Loockup_Padrao_KVT* FCODTPREC_MGR = nullptr;
  TComboBox_Loockup_Padrao_KVT* FCODCLAENETEL_MGR = nullptr;
  TOKA_EMP_TD530SAIMGR* FTerminaisProprios = nullptr;  // made in import mode, owned
};

}  // namespace escrita
