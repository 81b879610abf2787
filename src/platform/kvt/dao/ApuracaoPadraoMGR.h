#pragma once
// TApuracao_Padrao_MGR: the assessment engine of the framework. A worksheet derives from it, names
// its formula, quadro, header, result and per-nature tables, and the engine evaluates the worksheet's
// formulas for each selected company and each reference of the range, calling the worksheet's hooks
// in a fixed order:
//   SetCriaParser, SetNomeCampoTabela; per company GetValidaEmpresa (false skips it) and
//   SetCarregaFormulas; per reference ExisteApuracao (true skips the reference), ExcluiApuracaoAnterior,
//   CalculaValoresIniciais, CalculaPrincipal
//   (GravaResult after each formula), OnLine, CompletaCalculo.
// A re-run of a company, period code and reference first deletes, in one transaction, its link rows
// (their postings go with them), per-nature, result and header rows. The rows written after the
// header (results, postings, per-nature rows of the postings) form one unit of work that the
// worksheet confirms or discards in CompletaCalculo; the header is committed on its own.

#include <memory>
#include <string>
#include <vector>

#include "platform/kvt/dao/DAOFactory.h"
#include "platform/kvt/dao/TipoPerApuracao.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Variant.h"

namespace escrita {

class TParserFormulaKVT;
class TInconsistencias_KVT;
class TEscopoTransacao;
class TSQLMGR;

class TApuracao_Padrao_MGR : public TDAOFactory {
  KVT_CLASS(TApuracao_Padrao_MGR, TDAOFactory)

public:
  using TDAOFactory::TDAOFactory;
  ~TApuracao_Padrao_MGR() override;

  // Clears the names, the run's settings and state.
  bool Inicializa() override;

  // ---- names (set in SetNomeCampoTabela) ----
  void SetCampoConfiguracao(const std::string& p) { FCampoConfiguracao = p; }
  void SetCampoConfCadEmp(const std::string& p) { FCampoConfCadEmp = p; }
  void SetCampoQuadro(const std::string& p) { FCampoQuadro = p; }
  void SetTabelaQuadro(const std::string& p) { FTabelaQuadro = p; }
  // The result-row table.
  void SetTabelaApuracao(const std::string& p) { FTabelaApuracao = p; }

  // ---- settings of a run ----
  // The companies of the run, in order (the selection of the screen's company edit).
  void SetEmpresas(const std::vector<int>& prEmpresas) { FEmpresas = prEmpresas; }
  // First and last reference (YYYYMM); a last reference of 0 is the first.
  void SetRefIni(int prReferencia) { FRefIni = prReferencia; }
  void SetRefFim(int prReferencia) { FRefFim = prReferencia; }
  void SetPerApu(TTipoPerApuracao prPerApu) { FPerApu = prPerApu; }
  TTipoPerApuracao GetPerApu() const { return FPerApu; }
  // The run's inconsistency list (not owned; nullptr: none).
  void SetInconsistencia(TInconsistencias_KVT* prLista) { FInconsistencia = prLista; }
  TInconsistencias_KVT* GetInconsistencia() const { return FInconsistencia; }
  // The configuration evaluated for companies whose worksheet does not read one of their own.
  void SetConfiguracao(int prConfiguracao) { FConfiguracao = prConfiguracao; }

  // Runs the hooks over every company and reference (see the top of this file). A formula error
  // raises with its quadro and field; the rows of the company and reference being evaluated are then
  // discarded (the header stays).
  virtual void Execute(TComponent* prOwner);

  // ---- hooks, in slot order ----
  virtual void SetCriaParser() = 0;
  virtual void SetNomeCampoTabela() = 0;
  // The configuration of a company (default: the one set by SetConfiguracao).
  virtual int GetConfiguracaoEmpresa(int prEmpresa);
  // Whether the company is processed.
  virtual bool GetValidaEmpresa(int prEmpresa);
  // The worksheet opened its formulas on FParser->FDAOFormulas; nothing more here.
  virtual void SetCarregaFormulas();
  // Tables whose rows of the current key (BDCODEMP, BDCODPERIODO, BDREFERENCIA) a re-run deletes, in
  // that order: link table, per-nature, result and header tables (the ones named).
  virtual std::vector<std::string> GetTabelasApuracaoAnterior();
  // The link table of the worksheet's postings (BDCODEMP, BDCHAVE, BDCODPERIODO, BDREFERENCIA,
  // BDCODEMPNAB); empty: none.
  virtual std::string GetTabelaVinculoApuracao();
  // Whether the current company and reference keep the assessment they have (the reference is then
  // skipped); by default none is kept and a re-run replaces it.
  virtual bool ExisteApuracao();
  // Deletes the rows of the current key, in one transaction: the postings of its link rows and the
  // link rows, then the rows of the tables above.
  virtual void ExcluiApuracaoAnterior();
  // Writes the header (worksheets call Gravar).
  virtual void CalculaValoresIniciais();
  // Evaluates the main formulas (Calcular).
  virtual void CalculaPrincipal();
  // After each formula: keeps its value for later references to the field.
  virtual void GravaResult();
  // The posting of the assessed values; the engine's own step runs it (TDAOFactory::OnLine answers
  // true outside that step, so saving a header posts nothing).
  bool OnLine() override;
  // Ends the evaluation of a company and reference (worksheets confirm or discard the unit).
  virtual void CompletaCalculo();
  // Extra company condition of the run (program-built; table alias "e" for TEMPRESAS and "tcid" for
  // its city).
  virtual std::string GetWhereAuxSelectVariasEmp();
  // Condition keeping the formulas valid in a reference (none: the formula tables have no validity).
  virtual std::string GetWhereReferenciaFormula();

  TParserFormulaKVT* GetParser() const { return FParser; }
  int GetEmpAtu() const { return FEmpAtu; }
  int GetRefAtu() const { return FRefAtu; }
  int GetConfAtu() const { return FConfAtu; }
  // The company's state (TUF code and abbreviation), read for each company of the run.
  int GetCodUF() const { return FcodUF; }
  const std::string& GetSiglaUF() const { return FSiglaUF; }
  // The rollback flag of the run (the accounting object's): set by an accounting error.
  bool GetRollBackExecucao() const;

protected:
  // Evaluates the formulas of FParser->FDAOFormulas one by one (error prefix "Quadro q Campo f: "),
  // calling GravaResult after each.
  void Calcular();
  // Whether the engine is in its posting step.
  bool EmPassoOnLine() const { return FPassoOnLine; }
  // Confirms (or discards) the rows written since the header: results, postings, per-nature rows.
  void ConfirmaUnidade();
  void DesfazUnidade();
  bool UnidadeAberta() const { return FUnidade != nullptr; }
  // First and last day of the period of the current reference.
  void CalculaDatasPeriodo();

  std::string FCampoFormula;
  std::string FCampoSequencial;
  std::string FCampoConfiguracao;
  std::string FCampoConfCadEmp;
  std::string FCampoQuadro;
  std::string FTabelaFormula;
  std::string FTabelaQuadro;
  std::string FTabelaApuracao;
  std::string FTabelaGERNAT;

  std::vector<int> FEmpresas;
  int FRefIni = 0;
  int FRefFim = 0;
  int FConfiguracao = 0;
  TTipoPerApuracao FPerApu = taMensal;
  TInconsistencias_KVT* FInconsistencia = nullptr;

  int FEmpAtu = 0;
  int FRefAtu = 0;
  int FConfAtu = 0;
  double FValCampo = 0.0;
  int FNumCampo = 0;
  int FcodUF = 0;
  std::string FSiglaUF;
  std::string FWhereEmp;
  TDateTime FDataIni;
  TDateTime FDataFim;
  std::string FSQL;
  TParserFormulaKVT* FParser = nullptr;  // owned (created by SetCriaParser as a child)
  TSQLMGR* FdaoGetItem = nullptr;        // linked fields of the posting (owned while it runs)

private:
  std::unique_ptr<TEscopoTransacao> FUnidade;
  bool FPassoOnLine = false;
};

// "dd/mm/yyyy" of a date.
std::string DataBarras(TDateTime prData);

}  // namespace escrita
