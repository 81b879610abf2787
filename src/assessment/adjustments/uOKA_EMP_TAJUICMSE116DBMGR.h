#pragma once
// Obligations to pay of the ICMS assessment per company and reference: ICMS of own operations
// (E116, OKA_EMP_TAJUICMSE116), ICMS-ST per state (E250, OKA_EMP_TAJUICMSSTE250) and DIFAL/FCP per
// state (E316, OKA_EMP_TAJUICMSSTE316). Typed on host screens, read from SPED files in import mode
// and checked in the import review against the company's stored obligations and the revenue codes.

#include "assessment/adjustments/uOKA_EMP_TAJUICMSSTE250DB.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/dao/TextoSQL.h"

namespace escrita {

class TOKA_EMP_TAJUICMSE116MGR : public TOKA_EMP_TAJUICMSE116_TAJUICMSSTE250MGR {
  KVT_CLASS(TOKA_EMP_TAJUICMSE116MGR, TOKA_EMP_TAJUICMSE116_TAJUICMSSTE250MGR)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_EMP_TAJUICMSE116_TAJUICMSSTE250MGR)

  // "TBOKA_EMP_TAJUICMSE116": rows written at once, or import posting over the import structure
  // with prIntegracao; own review node "E116 - Obrigações ICMS a recolher", fields "FCE116".
  static TOKA_EMP_TAJUICMSE116MGR* CreateMGR(TComponent* prOwner, bool prCad, bool prIntegracao = false);
  bool Inicializa() override;

  // The highest of a block of prQtd new orders of the company (prOrdem is not used).
  int GetOrdemAjusteICMSE116_Integracao(int prCodEmp, int prOrdem, int prQtd);
  // The obligations selected by prWhere (a condition on the table's columns, " where ..." or
  // empty) with the texts of their codes and origin (BDCODTIPODESC).
  void GetConsulta(const TTextoSQL& prWhere = TTextoSQL());
  // The company's stored obligations in a read-only manager made once and owned here, and the
  // lookups of the consultation list.
  void SetDAOAjuICMSE116Existentes(int prEmpresa);
  TOKA_EMP_TAJUICMSE116MGR* GetDAOAJUICMSE116Existentes() const { return FDAOAJUICMSE116Existentes; }

  // The framework's check, then one of the same revenue code (not above 0 as null), obligation code
  // and reference already stored. Raises when the existing obligations were not set.
  void GetInconsistenciaRegistroDAO(TInconsistencias_KVT* prLista) override;

protected:
  void Notification(TComponent* prComponent, TOperation prOperation) override;

private:
  TOKA_EMP_TAJUICMSE116MGR* FDAOAJUICMSE116Existentes = nullptr;  // owned (component child)
};

class TOKA_EMP_TAJUICMSSTE250MGR : public uOKA_EMP_TAJUICMSSTE250DB::TOKA_EMP_TAJUICMSSTE220 {
  KVT_CLASS(TOKA_EMP_TAJUICMSSTE250MGR, uOKA_EMP_TAJUICMSSTE250DB::TOKA_EMP_TAJUICMSSTE220)

public:
  // The base's name as inherited (the class of this unit's namespace).
  KVT_CONSTRUTOR_TABELA(TOKA_EMP_TAJUICMSSTE220)

  // "TBOKA_EMP_TAJUICMSSTE250": as E116; review node "E250 - Obrigações ICMS ST a recolher",
  // fields "FCE250".
  static TOKA_EMP_TAJUICMSSTE250MGR* CreateMGR(TComponent* prOwner, bool prCad, bool prIntegracao = false);
  bool Inicializa() override;

  // The highest of a block of prQtd new orders of the company.
  int GetOrdemAjusteICMSSTE250_Integracao(int prCodEmp, int prQtd);
  // As E116, with the state and its abbreviation and the origin as bdTIPOLANCAMENTO.
  void GetConsulta(const TTextoSQL& prWhere = TTextoSQL());
  void SetDAOAJUICMSSTE250Existentes(int prEmpresa);
  TOKA_EMP_TAJUICMSSTE250MGR* GetDAOAJUICMSSTE250Existentes() const { return FDAOAJUICMSSTE250Existentes; }

  // As E116 (raising alike), the state also compared.
  void GetInconsistenciaRegistroDAO(TInconsistencias_KVT* prLista) override;

protected:
  void Notification(TComponent* prComponent, TOperation prOperation) override;

private:
  TOKA_EMP_TAJUICMSSTE250MGR* FDAOAJUICMSSTE250Existentes = nullptr;  // owned (component child)
};

class TOKA_EMP_TAJUICMSSTE316MGR : public TOKA_EMP_TAJUICMSE116_TAJUICMSSTE250MGR {
  KVT_CLASS(TOKA_EMP_TAJUICMSSTE316MGR, TOKA_EMP_TAJUICMSE116_TAJUICMSSTE250MGR)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_EMP_TAJUICMSE116_TAJUICMSSTE250MGR)
  KVT_COLUNA_NOMES(INTEGER, GetCODUF, SetCODUF, "bdCODUF")

  // "tbOKA_EMP_TAJUICMSSTE316": rows written at once, or import posting over the import structure
  // with prIntegracao (then with its review node "E316 - Obrigações ICMS Difal a recolher/FCP",
  // fields "FCE316").
  static TOKA_EMP_TAJUICMSSTE316MGR* CreateMgr(TComponent* prOwner, bool prCad, bool prIntegracao = false);
  // The same table as structure only.
  static TOKA_EMP_TAJUICMSSTE316MGR* CreateMgrFirst0(TComponent* prOwner, bool prCad);
  bool Inicializa() override;

  // The highest of a block of prQtd new orders of the company (prOrdem is not used).
  int GetOrdemLancamentoE316(int prCodEmp, int prOrdem, int prQtd);
  // The obligations selected by prWhere with the texts of their codes, the state's abbreviation
  // and the due-date class's kind of date (bdTIPODATA).
  void GetConsulta(const TTextoSQL& prWhere = TTextoSQL());
  void SetDAOAjuICMSSTE316Existentes(int prEmpresa);
  TOKA_EMP_TAJUICMSSTE316MGR* GetDAOAJUICMSSTE316Existentes() const { return FDAOAJUICMSSTE316Existentes; }

  // The framework's check, then every one of: a revenue code the revenue codes lack, no state, an
  // obligation equal in company, revenue code, class, obligation code, reference, due date,
  // process and state already stored. Raises when the revenue codes or the existing obligations
  // were not set.
  void GetInconsistenciaRegistroDAO(TInconsistencias_KVT* prLista) override;

protected:
  void Notification(TComponent* prComponent, TOperation prOperation) override;

private:
  TOKA_EMP_TAJUICMSSTE316MGR* FDAOAJUICMSSTE316Existentes = nullptr;  // owned (component child)
};

}  // namespace escrita
