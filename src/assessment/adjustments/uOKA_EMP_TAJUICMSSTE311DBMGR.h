#pragma once
// Adjustments of the rate differential and the poverty fund per state (E311,
// OKA_EMP_TAJUICMSSTE311) with their processes (E312) and documents (E313), kept by host screens
// and read by the SPED export.

#include <string>

#include "assessment/adjustments/uOKA_EMP_TAJUICMSE111_TAJUICMSSTE220DB.h"
#include "platform/kvt/dao/TextoSQL.h"

namespace escrita {

class TOKA_EMP_TAJUICMSSTE311 : public TOKA_EMP_TAJUICMSE111_TAJUICMSSTE220MGR {
  KVT_CLASS(TOKA_EMP_TAJUICMSSTE311, TOKA_EMP_TAJUICMSE111_TAJUICMSSTE220MGR)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_EMP_TAJUICMSE111_TAJUICMSSTE220MGR)
  KVT_COLUNA_INTEGER(CODUF)
};

// Processes of E311: typed accessors for the shared adjustment columns only; the process columns
// (BDORDEME112230, BDNRDA, BDNRPROC, BDINDPROC, BDDESPROC) are read and written by name.
class TOKA_EMP_TAJUICMSSTE312MGR : public TOKA_EMP_TAJUICMSE111_TAJUICMSSTE220MGR {
  KVT_CLASS(TOKA_EMP_TAJUICMSSTE312MGR, TOKA_EMP_TAJUICMSE111_TAJUICMSSTE220MGR)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_EMP_TAJUICMSE111_TAJUICMSSTE220MGR)

  // "tbOKA_EMP_TAJUICMSSTE312": rows numbered by bdORDEME112230 inside their adjustment with
  // prOrdenar, else written at once.
  static TOKA_EMP_TAJUICMSSTE312MGR* CreateMgr(TComponent* prOwner, bool prCad, bool prOrdenar);
  // The same table as structure only (no row is loaded or written).
  static TOKA_EMP_TAJUICMSSTE312MGR* CreateMgrFirst0(TComponent* prOwner, bool prCad);
  bool Inicializa() override;
  // The host screen "TfrLancamentoAjusteICMSSTE312" with this manager.
  void Show(TComponent* prSender);
};

class TOKA_EMP_TAJUICMSSTE313MGR : public TOKA_EMP_TAJUICMSE113_TAJUICMSSTE240MGR {
  KVT_CLASS(TOKA_EMP_TAJUICMSSTE313MGR, TOKA_EMP_TAJUICMSE113_TAJUICMSSTE240MGR)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_EMP_TAJUICMSE113_TAJUICMSSTE240MGR)

  // "tbOKA_EMP_TAJUICMSSTE313": rows numbered by bdORDEME113240 inside their adjustment with
  // prOrdenar, else written at once.
  static TOKA_EMP_TAJUICMSSTE313MGR* CreateMgr(TComponent* prOwner, bool prCad, bool prOrdenar);
  static TOKA_EMP_TAJUICMSSTE313MGR* CreateMgrFirst0(TComponent* prOwner, bool prCad);
  bool Inicializa() override;
  // The host screen "TfrLancamentoAjusteICMSSTE313" with this manager.
  void Show(TComponent* prSender);
};

class TOKA_EMP_TAJUICMSSTE311MGR : public TOKA_EMP_TAJUICMSSTE311 {
  KVT_CLASS(TOKA_EMP_TAJUICMSSTE311MGR, TOKA_EMP_TAJUICMSSTE311)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_EMP_TAJUICMSSTE311)

  // "tbOKA_EMP_TAJUICMSSTE311", rows written at once. Composes, owned and under each adjustment,
  // the E312 and E313 managers numbering their rows.
  static TOKA_EMP_TAJUICMSSTE311MGR* CreateMgr(TComponent* prOwner, bool prCad);
  static TOKA_EMP_TAJUICMSSTE311MGR* CreateMgrFirst0(TComponent* prOwner, bool prCad);
  bool Inicializa() override;

  // One new order of the company (prOrdem is not used).
  int GetOrdemLancamentoE311(int prCodEmp, int prOrdem);

  // The adjustments selected by prWhere (a condition on the table's columns, " where ..." or
  // empty) with the state's abbreviation and the code's description, by company and order.
  void GetConsulta(const TTextoSQL& prWhere = TTextoSQL());

  void SetDAOAjusteICMSSTE312(TOKA_EMP_TAJUICMSSTE312MGR* prDAO) { FDAOAjusteICMSSTE312 = prDAO; }
  TOKA_EMP_TAJUICMSSTE312MGR* GetDAOAjusteICMSSTE312() const { return FDAOAjusteICMSSTE312; }
  void SetDAOAjusteICMSSTE313(TOKA_EMP_TAJUICMSSTE313MGR* prDAO) { FDAOAjusteICMSSTE313 = prDAO; }
  TOKA_EMP_TAJUICMSSTE313MGR* GetDAOAjusteICMSSTE313() const { return FDAOAjusteICMSSTE313; }

protected:
  void Notification(TComponent* prComponent, TOperation prOperation) override;

private:
  TOKA_EMP_TAJUICMSSTE312MGR* FDAOAjusteICMSSTE312 = nullptr;  // owned (component child)
  TOKA_EMP_TAJUICMSSTE313MGR* FDAOAjusteICMSSTE313 = nullptr;  // owned (component child)
};

}  // namespace escrita
