#pragma once
// The base of the ICMS-ST reimbursement assessment managers (DRCST of Santa Catarina, CAT 42 of
// São Paulo, ADRC-ST of Paraná): the screen's company, accountant and date edits, the progress
// frame, the last answer to a recalculation question, and the protocol each state fills:
// PodeIniciar, NovaSessao, InsertEmpresas, PodeApurar/ExecutaApuracao, GetInconsistencias, and
// ConsultaApuracao for stored results.

#include <string>
#include <vector>

#include "platform/kvt/dao/DAOFactory.h"

namespace escrita {

class TEdit_Codigo_Search_KVT;
class TEdit_Date_Padrao_KVT;
class TfrStatusProcesso;
class TInconsistencias_KVT;

class TOKA_EMP_TDRCSTGERPadrao : public TDAOFactory {
  KVT_CLASS(TOKA_EMP_TDRCSTGERPadrao, TDAOFactory)

public:
  using TDAOFactory::TDAOFactory;
  ~TOKA_EMP_TDRCSTGERPadrao() override;

  // The base's, then no edits (the status frame and the last answer are left as they are).
  bool Inicializa() override;

  // The screen's edits (handed, forgotten when freed): the company or companies, the accountant
  // (may be absent) and the period.
  void SetEditCODEMP(TEdit_Codigo_Search_KVT* prEdit);
  void SetEditCont(TEdit_Codigo_Search_KVT* prEdit);
  void SetEditDataInicio(TEdit_Date_Padrao_KVT* prEdit);
  void SetEditDataFim(TEdit_Date_Padrao_KVT* prEdit);
  TEdit_Codigo_Search_KVT* EditCODEMP() const { return FEditCODEMP; }
  TEdit_Codigo_Search_KVT* EditCont() const { return FEditCont; }
  TEdit_Date_Padrao_KVT* EditDataInicio() const { return FEditDataInicio; }
  TEdit_Date_Padrao_KVT* EditDataFim() const { return FEditDataFim; }
  // The progress frame of the running assessment (owned by the manager's owner; ended by the run).
  void SetStatusProgresso(TfrStatusProcesso* prStatus) { FStatusProgresso = prStatus; }
  TfrStatusProcesso* StatusProgresso() const { return FStatusProgresso; }
  // The modal result of the last recalculation question (6 yes, 14 yes to all, others no).
  void SetMr(int prMr) { FMr = prMr; }
  int LeituraMr() const { return FMr; }

  // ---- the protocol ----
  // Whether the staged run may be computed (the base: yes).
  virtual bool PodeApurar() { return true; }
  // Computes the staged run, loads and shows its results.
  virtual void ExecutaApuracao() {}
  // Opens the progress frame ("Apurando DRCST, aguarde...", "Carregando dados das empresas"); a
  // state also reserves its session and loads what it searches in.
  virtual void NovaSessao();
  // Stages the chosen companies and months (after NovaSessao).
  virtual void InsertEmpresas() {}
  // Loads and shows results already stored (with prOnlySearch, after PodeApurar).
  virtual void ConsultaApuracao(bool /*prOnlySearch*/) {}
  // Adds the problems the computation recorded for the companies and months loaded.
  virtual void GetInconsistencias(TInconsistencias_KVT* /*prInconsistencia*/) {}
  // Whether a run may start (the base: yes).
  virtual bool PodeIniciar() { return true; }

  // The companies and months of the last load on alias prAlias (built from the values).
  std::string GetFiltro(const std::string& prAlias) const;

  // The month after YYYYMM prRef, and prRef written "MM/YYYY".
  static int ProximaReferencia(int prRef);
  static std::string ReferenciaMesAno(int prRef);

protected:
  void Notification(TComponent* prComponent, TOperation prOperation) override;
  // The companies of the company edit (each once, codes above 0) and the months of the date edits
  // (0 without an edit).
  std::vector<int> EmpresasEscolhidas() const;
  int RefInicio() const;
  int RefFim() const;
  // Keeps the chosen companies and months as the filter of a load.
  void GuardaFiltro();

  std::vector<int> FEmpresasFiltro;
  int FRefIniFiltro = 0;
  int FRefFimFiltro = 0;

  TEdit_Codigo_Search_KVT* FEditCODEMP = nullptr;     // handed
  TEdit_Codigo_Search_KVT* FEditCont = nullptr;       // handed
  TEdit_Date_Padrao_KVT* FEditDataInicio = nullptr;   // handed
  TEdit_Date_Padrao_KVT* FEditDataFim = nullptr;      // handed
  TfrStatusProcesso* FStatusProgresso = nullptr;      // owned by the manager's owner
  int FMr = 0;
};

}  // namespace escrita
