#pragma once
// The per-company state parameters the ICMS-ST reimbursement reads: the Santa Catarina parameters
// (the company's DRCST code plan) and the Paraná ones (its ADRC-ST plan), each company's row in
// force at the competence set (the latest BDREFEMP not after it).

#include <vector>

#include "platform/kvt/dao/DAOFactory.h"

namespace escrita {

class TTextoSQL;

class TOKA_BASE_TEMPPARESTUFMGR : public TDAOFactory {
  KVT_CLASS(TOKA_BASE_TEMPPARESTUFMGR, TDAOFactory)

public:
  using TDAOFactory::TDAOFactory;
  // The reference (YYYYMM) whose rows are read.
  void SetCompetencia(int prReferencia) { FCompetencia = prReferencia; }
  int GetCompetencia() const { return FCompetencia; }
  // Opens the row in force of each company of prEmpresas.
  void ConsultaEmpresas(const std::vector<int>& prEmpresas);

private:
  int FCompetencia = 0;
};

class TOKA_BASE_TEMPPARESTSCMGR : public TOKA_BASE_TEMPPARESTUFMGR {
  KVT_CLASS(TOKA_BASE_TEMPPARESTSCMGR, TOKA_BASE_TEMPPARESTUFMGR)

public:
  using TOKA_BASE_TEMPPARESTUFMGR::TOKA_BASE_TEMPPARESTUFMGR;
  // VW_OKA_BASE_TEMPPARESTSC on "dmYKCadastro" (prCad) or "dmYKConsulta".
  static TOKA_BASE_TEMPPARESTSCMGR* CreateMgr(TComponent* prOwner, bool prCad);
};

class TOKA_BASE_TEMPPARESTPRMGR : public TOKA_BASE_TEMPPARESTUFMGR {
  KVT_CLASS(TOKA_BASE_TEMPPARESTPRMGR, TOKA_BASE_TEMPPARESTUFMGR)

public:
  using TOKA_BASE_TEMPPARESTUFMGR::TOKA_BASE_TEMPPARESTUFMGR;
  // VW_OKA_BASE_TEMPPARESTPR on "dmYKCadastro" (prCad) or "dmYKConsulta".
  static TOKA_BASE_TEMPPARESTPRMGR* CreateMgr(TComponent* prOwner, bool prCad);
};

}  // namespace escrita
