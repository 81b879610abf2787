#pragma once
// Adjustments of ICMS-ST per state (E220, OKA_EMP_TAJUICMSSTE220) with their processes (E230) and
// documents (E240): typed on host screens, read from SPED files in import mode, checked in the
// import review against the company's stored adjustments.

#include <string>

#include "assessment/adjustments/uOKA_EMP_TAJUICMSSTE220DB.h"
#include "platform/kvt/dao/TextoSQL.h"

namespace escrita {

class TOKA_BASE_TTABAJUICMSSTMGR;

class TOKA_EMP_TAJUICMSSTE230MGR : public TOKA_EMP_TAJUICMSE112_TAJUICMSSTE230MGR {
  KVT_CLASS(TOKA_EMP_TAJUICMSSTE230MGR, TOKA_EMP_TAJUICMSE112_TAJUICMSSTE230MGR)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_EMP_TAJUICMSE112_TAJUICMSSTE230MGR)

  // "TBOKA_EMP_TAJUICMSSTE230": rows numbered by bdORDEME112230 inside their adjustment, import
  // posting with prIntegracao; review aggregation 2, fields "FCE230".
  static TOKA_EMP_TAJUICMSSTE230MGR* CreateMGR(TComponent* prOwner, bool prCad, bool prIntegracao = false);
  bool Inicializa() override;
  // The host screen "TfrLancamentoAjusteICMSSTE230" with this manager.
  void Show(TComponent* prSender);
};

class TOKA_EMP_TAJUICMSSTE240MGR : public TOKA_EMP_TAJUICMSE113_TAJUICMSSTE240MGR {
  KVT_CLASS(TOKA_EMP_TAJUICMSSTE240MGR, TOKA_EMP_TAJUICMSE113_TAJUICMSSTE240MGR)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_EMP_TAJUICMSE113_TAJUICMSSTE240MGR)

  // "TBOKA_EMP_TAJUICMSSTE240": rows numbered by bdORDEME113240 inside their adjustment; with
  // prIntegracao, import posting over the empty import structure (review columns, BDDOCFIS and
  // BDDESCDOCFIS).
  static TOKA_EMP_TAJUICMSSTE240MGR* CreateMGR(TComponent* prOwner, bool prCad, bool prIntegracao = false);
  bool Inicializa() override;

  // The origin type the screen gives new rows.
  int GetCodTipo() const { return FCodTipo; }
  void SetCodTipo(int prCodTipo) { FCodTipo = prCodTipo; }

  std::string GetDescricaoInconsistencia() override;
  // The host screen "TfrLancamentoAjusteICMSSTE240" with this manager.
  void Show(TComponent* prSender);

private:
  int FCodTipo = 0;
};

class TOKA_EMP_TAJUICMSSTE220MGR : public uOKA_EMP_TAJUICMSSTE220DB::TOKA_EMP_TAJUICMSSTE220 {
  KVT_CLASS(TOKA_EMP_TAJUICMSSTE220MGR, uOKA_EMP_TAJUICMSSTE220DB::TOKA_EMP_TAJUICMSSTE220)

public:
  // The base's name as inherited (the class of this unit's namespace).
  KVT_CONSTRUTOR_TABELA(TOKA_EMP_TAJUICMSSTE220)

  // "TBOKA_EMP_TAJUICMSSTE220": rows written at once, or import posting with prIntegracao over the
  // empty table structure with BDDESCAJU and BDCODAJUST; own review node "E220 -
  // Ajuste/benefício/incentivo do ICMS ST", fields "FCE220". Composes, owned and under each
  // adjustment, the E230 and E240 managers in the same modes.
  static TOKA_EMP_TAJUICMSSTE220MGR* CreateMGR(TComponent* prOwner, bool prCad, bool prIntegracao = false);
  bool Inicializa() override;

  // The highest of a block of prQtd new orders of the company.
  int GetOrdemAjusteICMSSTE220_Integracao(int prCodEmp, int prQtd);

  // The adjustments selected by prWhere (a condition on the table's columns, " where ..." or
  // empty) with the state's abbreviation and the code's description, by company and order.
  void GetConsulta(const TTextoSQL& prWhere = TTextoSQL());

  // The company's stored adjustments (every company's when prEmpresa is not positive) in a
  // read-only manager made once and owned here, and the ST code table of the consultation list.
  void SetDAOAJUICMSSTE220Existentes(int prEmpresa);
  TOKA_EMP_TAJUICMSSTE220MGR* GetDAOAJUICMSSTE220Existentes() const { return FDAOAJUICMSSTE220Existentes; }
  TOKA_BASE_TTABAJUICMSSTMGR* GetDAOTTABAJUICMSST() const { return FDAOTTABAJUICMSST; }

  void SetDAOAjusteICMSSTE230(TOKA_EMP_TAJUICMSSTE230MGR* prDAO) { FDAOAjusteICMSSTE230 = prDAO; }
  TOKA_EMP_TAJUICMSSTE230MGR* GetDAOAjusteICMSSTE230() const { return FDAOAjusteICMSSTE230; }
  void SetDAOAjusteICMSSTE240(TOKA_EMP_TAJUICMSSTE240MGR* prDAO) { FDAOAjusteICMSSTE240 = prDAO; }
  TOKA_EMP_TAJUICMSSTE240MGR* GetDAOAjusteICMSSTE240() const { return FDAOAjusteICMSSTE240; }

  // The framework's check, then an adjustment of the same code (a code not above 0 as null), state
  // and reference already stored. Raises when the existing adjustments were not set.
  void GetInconsistenciaRegistroDAO(TInconsistencias_KVT* prLista) override;

protected:
  void Notification(TComponent* prComponent, TOperation prOperation) override;

private:
  TOKA_EMP_TAJUICMSSTE230MGR* FDAOAjusteICMSSTE230 = nullptr;         // owned (component child)
  TOKA_EMP_TAJUICMSSTE240MGR* FDAOAjusteICMSSTE240 = nullptr;         // owned (component child)
  TOKA_EMP_TAJUICMSSTE220MGR* FDAOAJUICMSSTE220Existentes = nullptr;  // owned (component child)
  TOKA_BASE_TTABAJUICMSSTMGR* FDAOTTABAJUICMSST = nullptr;            // consultation list
};

}  // namespace escrita
