#pragma once
// Writer of the C850 analytic rows of CF-e SAT exits (OKA_EMP_TC850SAI), one group per item line:
// per record InicializaVariaveis, company, key and item order of the item line just written, SetCST
// with the file's CST, rate and amounts, then SetRegistro. A row is the item's row of the same CST
// and rate (amounts added, rate replaced) or a new one numbered within its item from 1. After the
// post, the exit item writer's action plans run again with the C850 row as the register row.
//
// Ownership: the C850 manager and the item writer are borrowed (never freed here).

#include <string>

#include "platform/rtl/Component.h"
#include "platform/rtl/Currency.h"

namespace escrita {

class TOKA_EMP_TC850PadraoMGR;
class TImportacaoItemLancamentoEntSai;
class TParametroFiltroTroca;

class TImportacaoC850Padrao : public TObject {
public:
  explicit TImportacaoC850Padrao(TComponent* prOwner = nullptr);
  ~TImportacaoC850Padrao() override;
  TImportacaoC850Padrao(const TImportacaoC850Padrao&) = delete;
  TImportacaoC850Padrao& operator=(const TImportacaoC850Padrao&) = delete;

  void InicializaVariaveis();
  // Positions the manager on the line's row (nothing here: every row is new).
  virtual bool ExisteRegistro() { return false; }
  virtual void SetRegistro();
  // The CST code and text of the registry row whose text is prCST; not found, both stay.
  void SetCST(const std::string& prCST);
  // The item writer's action plans with the C850 row as the register row.
  void AplicaAcoes();
  void PreencheParametroFiltroTroca(TParametroFiltroTroca& prParametro);

  void SetDAOC850(TOKA_EMP_TC850PadraoMGR* prDAO) { FDAOC850 = prDAO; }
  TOKA_EMP_TC850PadraoMGR* GetDAOC850() const { return FDAOC850; }
  void SetImportacaoMovItem(TImportacaoItemLancamentoEntSai* prItem) { FImportacaoMovItem = prItem; }

  void SetCODEMP_Lay(int v) { FCODEMP_Lay = v; }
  void SetCHAVE_Lay(int v) { FCHAVE_Lay = v; }
  void SetORDEM_Lay(int v) { FORDEM_Lay = v; }
  void SetCODCSTICMS_Lay(int v) { FCODCSTICMS_Lay = v; }
  void SetCSTICMS_Lay(const std::string& v) { FCSTICMS_Lay = v; }
  void SetALIQICMS_Lay(Currency v) { FALIQICMS_Lay = v; }
  void SetVLROPER_Lay(Currency v) { FVLROPER_Lay = v; }
  void SetVLRBCICMS_Lay(Currency v) { FVLRBCICMS_Lay = v; }
  void SetVLRICMS_Lay(Currency v) { FVLRICMS_Lay = v; }
  void SetVLRREDBC_Lay(Currency v) { FVLRREDBC_Lay = v; }
  void SetCODOBS_Lay(int v) { FCODOBS_Lay = v; }
  void SetAltCodOBS_Lay(int v) { FAltCodOBS_Lay = v; }
  void SetNOMEOBS_Lay(const std::string& v) { FNOMEOBS_Lay = v; }

  int GetOrdemC850() const { return FOrdemC850; }

protected:
  TOKA_EMP_TC850PadraoMGR* FDAOC850 = nullptr;
  TImportacaoItemLancamentoEntSai* FImportacaoMovItem = nullptr;
  int FCODEMP_Lay = -1, FCHAVE_Lay = -1, FORDEM_Lay = -1, FCODCSTICMS_Lay = -1, FCODOBS_Lay = -1,
      FAltCodOBS_Lay = -1;
  std::string FCSTICMS_Lay = "#", FNOMEOBS_Lay = "#";
  Currency FALIQICMS_Lay = Currency(-1), FVLROPER_Lay = Currency(-1), FVLRBCICMS_Lay = Currency(-1),
           FVLRICMS_Lay = Currency(-1), FVLRREDBC_Lay = Currency(-1);
  // Running state of the run: the BDCODIGO of the last row written, the row counter and the item
  // line of the last row written.
  int FOrdemC850 = -1, FContador = -1;
  int FCodEmpAnt = -1, FChaveAnt = -1, FOrdemAnt = -1;
};

// The exit writer: the row of the item's CST and rate is found again.
class TImportacaoC850SAI : public TImportacaoC850Padrao {
public:
  using TImportacaoC850Padrao::TImportacaoC850Padrao;
  bool ExisteRegistro() override;
};

}  // namespace escrita
