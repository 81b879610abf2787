#pragma once
// Writers of the totals of a Redução Z reading by ICMS rate (OKA_EMP_TREDZVARALIQ) and by ISS rate
// (OKA_EMP_TREDZVARALIQISS), one totalizer line at a time: per line InicializaVariaveis, company,
// key, base, rate and value (base and rate must be given), then SetRegistro. A line whose rate the
// reading already has is added to that row (tax recomputed from base and rate, base added), else a
// row is appended with the reading's next order. Afterwards the importer reads back the order of
// the total row the line went to (and, for ICMS, the rate after the plans) and hands them to the
// item writer of that totalizer.
//
// A total found again gives back its own order, so that the items of a totalizer are always linked
// to the total row they belong to.
//
// Ownership: the totals managers are borrowed. The ICMS writer creates its own plan and company
// managers; SetDaoAcoesTroca and SetDaoEmpresaSQL borrow a handed one instead (the writer's own is
// then freed).

#include <memory>

#include "platform/rtl/Component.h"
#include "platform/rtl/Currency.h"

namespace escrita {

class TEmpresasMGR;
class TOKA_BASE_TPLANOACOESTROCAMGR;
class TOKA_EMP_TREDZVARALIQMGR;
class TOKA_EMP_TREDZVARALIQISSMGR;
class TParametroFiltroTroca;

class TImportacaoVarAliqRedZ : public TObject {
public:
  explicit TImportacaoVarAliqRedZ(TComponent* prOwner = nullptr);
  ~TImportacaoVarAliqRedZ() override;
  TImportacaoVarAliqRedZ(const TImportacaoVarAliqRedZ&) = delete;
  TImportacaoVarAliqRedZ& operator=(const TImportacaoVarAliqRedZ&) = delete;

  void InicializaVariaveis();
  // Writes one totalizer line; true when a new total row was appended, false when the line was
  // added to the reading's row of its rate.
  bool SetRegistro();
  // Finds the reading's row of the line's rate and adds the line to it; true when found.
  bool VerificaAliquotaExiste();
  void PreencheParametroFiltroTroca(TParametroFiltroTroca& prParametro) const;

  void SetOKA_EMP_TREDZVARALIQMGR(TOKA_EMP_TREDZVARALIQMGR* prDAO) { FDAOVarAliq = prDAO; }
  TOKA_EMP_TREDZVARALIQMGR* GetOKA_EMP_TREDZVARALIQMGR() const { return FDAOVarAliq; }
  void SetDaoAcoesTroca(TOKA_BASE_TPLANOACOESTROCAMGR* prDAO);
  TOKA_BASE_TPLANOACOESTROCAMGR* GetDaoAcoesTroca() const { return FDAOAcoesTroca; }
  void SetDaoEmpresaSQL(TEmpresasMGR* prDAO);
  TEmpresasMGR* GetDaoEmpresaSQL() const { return FDAOEmpresaSQL; }

  void SetCodEmpLay(int v) { FCodEmpLay = v; }
  void SetChaveMRCLay(int v) { FChaveMRCLay = v; }
  void SetBaseICMSLay(Currency v) { FBaseICMSLay = v; }
  void SetAliqICMSLay(Currency v) { FAliqICMSLay = v; }
  void SetVlrICMSLay(Currency v) { FVlrICMSLay = v; }
  void SetOrdemICMSLay(int v) { FOrdemICMSLay = v; }
  void SetAliqICMSAnt(Currency v) { FAliqICMSAnt = v; }
  // The order of the total row of the last line, and its rate after the plans.
  int GetOrdemICMSLay() const { return FOrdemICMSLay; }
  Currency GetAliqICMSLay() const { return FAliqICMSLay; }
  Currency GetAliqICMSAnt() const { return FAliqICMSAnt; }

private:
  TOKA_EMP_TREDZVARALIQMGR* FDAOVarAliq = nullptr;
  TOKA_BASE_TPLANOACOESTROCAMGR* FDAOAcoesTroca = nullptr;
  TEmpresasMGR* FDAOEmpresaSQL = nullptr;
  std::unique_ptr<TOKA_BASE_TPLANOACOESTROCAMGR> FAcoesProprio;
  std::unique_ptr<TEmpresasMGR> FEmpresaPropria;

  int FCodEmpLay = -1, FChaveMRCLay = -1;
  Currency FBaseICMSLay, FAliqICMSLay, FVlrICMSLay, FAliqICMSAnt;
  int FOrdemICMSLay = 0;
  // The last company written and the reading and order of the last new row (for the whole run).
  int FCodEmpAnt = -1, FChaveMRCAnt = -1, FOrdemNovaAnt = 0;
};

class TImportacaoVarAliqISSRedZ : public TObject {
public:
  explicit TImportacaoVarAliqISSRedZ(TComponent* prOwner = nullptr);
  ~TImportacaoVarAliqISSRedZ() override;
  TImportacaoVarAliqISSRedZ(const TImportacaoVarAliqISSRedZ&) = delete;
  TImportacaoVarAliqISSRedZ& operator=(const TImportacaoVarAliqISSRedZ&) = delete;

  void InicializaVariaveis();
  bool SetRegistro();
  bool VerificaAliquotaExiste();

  void SetOKA_EMP_TREDZVARALIQISSMGR(TOKA_EMP_TREDZVARALIQISSMGR* prDAO) { FDAOVarAliqISS = prDAO; }
  TOKA_EMP_TREDZVARALIQISSMGR* GetOKA_EMP_TREDZVARALIQISSMGR() const { return FDAOVarAliqISS; }

  void SetCodEmpLay(int v) { FCodEmpLay = v; }
  void SetChaveMRCLay(int v) { FChaveMRCLay = v; }
  void SetBaseISSLay(Currency v) { FBaseISSLay = v; }
  void SetAliqISSLay(Currency v) { FAliqISSLay = v; }
  void SetVlrISSLay(Currency v) { FVlrISSLay = v; }
  void SetOrdemISSLay(int v) { FOrdemISSLay = v; }
  void SetAliqISSAnt(Currency v) { FAliqISSAnt = v; }
  void SetChaveMRCAnt(int v) { FChaveMRCAnt = v; }
  void SetCodEmpAnt(int v) { FCodEmpAnt = v; }
  int GetOrdemISSLay() const { return FOrdemISSLay; }
  Currency GetAliqISSLay() const { return FAliqISSLay; }
  Currency GetAliqISSAnt() const { return FAliqISSAnt; }

private:
  TOKA_EMP_TREDZVARALIQISSMGR* FDAOVarAliqISS = nullptr;
  int FCodEmpLay = -1, FChaveMRCLay = -1;
  Currency FBaseISSLay, FAliqISSLay, FVlrISSLay, FAliqISSAnt;
  int FOrdemISSLay = 0;
  int FCodEmpAnt = -1, FChaveMRCAnt = -1, FOrdemNovaAnt = 0;
};

}  // namespace escrita
