#pragma once
// Adjustments of the ICMS of own operations (E111, OKA_EMP_TAJUICMSE111) with their processes
// (E112) and documents (E113): typed on host screens, read from SPED files in import mode, checked
// in the import review against the company's stored adjustments and the code table.

#include <string>

#include "assessment/adjustments/uOKA_EMP_TAJUICMSE111_TAJUICMSSTE220DB.h"
#include "platform/kvt/dao/TextoSQL.h"

namespace escrita {

class TOKA_BASE_TTABAJUICMS;
class TOKA_BASE_TTABDOCFIS;

class TOKA_EMP_TAJUICMSE112MGR : public TOKA_EMP_TAJUICMSE112_TAJUICMSSTE230MGR {
  KVT_CLASS(TOKA_EMP_TAJUICMSE112MGR, TOKA_EMP_TAJUICMSE112_TAJUICMSSTE230MGR)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_EMP_TAJUICMSE112_TAJUICMSSTE230MGR)

  // "TBOKA_EMP_TAJUICMSE112": rows numbered by bdORDEME112230 inside their adjustment, import
  // posting with prIntegracao.
  static TOKA_EMP_TAJUICMSE112MGR* CreateMGR(TComponent* prOwner, bool prCad, bool prIntegracao = false);
  bool Inicializa() override;
  // The host screen "TfrLancamentoAjusteICMSE112" with this manager.
  void Show(TComponent* prSender);
};

class TOKA_EMP_TAJUICMSE113MGR : public TOKA_EMP_TAJUICMSE113_TAJUICMSSTE240MGR {
  KVT_CLASS(TOKA_EMP_TAJUICMSE113MGR, TOKA_EMP_TAJUICMSE113_TAJUICMSSTE240MGR)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_EMP_TAJUICMSE113_TAJUICMSSTE240MGR)

  // "TBOKA_EMP_TAJUICMSE113": rows numbered by bdORDEME113240 inside their adjustment; with
  // prIntegracao, import posting over the empty import structure (review columns and BDCODSAIDA).
  static TOKA_EMP_TAJUICMSE113MGR* CreateMGR(TComponent* prOwner, bool prCad, bool prIntegracao = false);
  bool Inicializa() override;

  // The document-type registry the key rule reads; handed by the caller, never freed here.
  void SetOKA_BASE_TTABDOCFIS(TOKA_BASE_TTABDOCFIS* prDAO) { FOKA_BASE_TTABDOCFIS = prDAO; }
  TOKA_BASE_TTABDOCFIS* GetOKA_BASE_TTABDOCFIS() const { return FOKA_BASE_TTABDOCFIS; }

  std::string GetDescricaoInconsistencia() override;
  // The description + the adjustment's order + ", ordem: " + the document's order.
  std::string GetRegistroInconsistente();
  // The common document check, then model, number, issue date, value and the key the model needs.
  void GetInconsistenciaRegistroDAO(TInconsistencias_KVT* prLista) override;
  // The host screen "TfrLancamentoAjusteICMSE113" with this manager and prSender.
  void Show(TComponent* prSender);

protected:
  void Notification(TComponent* prComponent, TOperation prOperation) override;

private:
  TOKA_BASE_TTABDOCFIS* FOKA_BASE_TTABDOCFIS = nullptr;  // handed
};

class TOKA_EMP_TAJUICMSE111MGR : public TOKA_EMP_TAJUICMSE111_TAJUICMSSTE220MGR {
  KVT_CLASS(TOKA_EMP_TAJUICMSE111MGR, TOKA_EMP_TAJUICMSE111_TAJUICMSSTE220MGR)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_EMP_TAJUICMSE111_TAJUICMSSTE220MGR)

  // "TBOKA_EMP_TAJUICMSE111": rows written at once, or import posting with prIntegracao (own review
  // node "E111 - Ajuste/benefício/incentivo do ICMS", fields "FCE111"). Composes, owned and under
  // each adjustment, the E112 and E113 managers in the same modes.
  static TOKA_EMP_TAJUICMSE111MGR* CreateMGR(TComponent* prOwner, bool prCad, bool prIntegracao = false);
  bool Inicializa() override;

  // The highest of a block of prQtd new orders of the company (prOrdem is not used).
  int GetChave_Servidor(int prCodEmp, int prOrdem, int prQtd);

  // The adjustments selected by prWhere (a condition on the table's columns, " where ..." or
  // empty), with the code's description and the origin text bdORIGEM, by company and order.
  void GetConsulta(const TTextoSQL& prWhere = TTextoSQL());

  // The company's stored adjustments (every company's when prEmpresa is not positive) in a
  // read-only manager made once and owned here.
  void SetDAOAJUICMSE111Existentes(int prEmpresa);
  TOKA_EMP_TAJUICMSE111MGR* GetDAOAJUICMSE111Existentes() const { return FDAOAJUICMSE111Existentes; }
  // The code table the check reads; handed by the caller, never freed here.
  void SetOKA_BASE_TTABAJUICMS(TOKA_BASE_TTABAJUICMS* prDAO);
  TOKA_BASE_TTABAJUICMS* GetOKA_BASE_TTABAJUICMS() const { return FOKA_BASE_TTABAJUICMS; }

  void SetDAOAjusteICMSE112(TOKA_EMP_TAJUICMSE112MGR* prDAO) { FDAOAjusteICMSE112 = prDAO; }
  TOKA_EMP_TAJUICMSE112MGR* GetDAOAjusteICMSE112() const { return FDAOAjusteICMSE112; }
  void SetDAOAjusteICMSE113(TOKA_EMP_TAJUICMSE113MGR* prDAO) { FDAOAjusteICMSE113 = prDAO; }
  TOKA_EMP_TAJUICMSE113MGR* GetDAOAjusteICMSE113() const { return FDAOAjusteICMSE113; }

  // The framework's check, then: an adjustment the company already has (code and reference), a
  // value not above 0, a code not registered or out of validity at the reference. Raises when the
  // existing adjustments or the code table were not set.
  void GetInconsistenciaRegistroDAO(TInconsistencias_KVT* prLista) override;

protected:
  void Notification(TComponent* prComponent, TOperation prOperation) override;

private:
  TOKA_EMP_TAJUICMSE112MGR* FDAOAjusteICMSE112 = nullptr;          // owned (component child)
  TOKA_EMP_TAJUICMSE113MGR* FDAOAjusteICMSE113 = nullptr;          // owned (component child)
  TOKA_EMP_TAJUICMSE111MGR* FDAOAJUICMSE111Existentes = nullptr;   // owned (component child)
  TOKA_BASE_TTABAJUICMS* FOKA_BASE_TTABAJUICMS = nullptr;          // handed
};

}  // namespace escrita
