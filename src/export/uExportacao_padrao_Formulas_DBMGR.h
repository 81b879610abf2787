#pragma once
// The driver of the state declarations written company by month from formula configurations or
// per-company parameters (DeSTDA, DFC): the loop over the selected companies and, inside each, over
// the months of the date range (the first and last months cut at the edits' dates), the progress,
// the failure of a company turned into one message that ends the run, the closing message and the
// list of findings. Files, datasets and checks are made in the hooks the declarations override.

#include <string>
#include <vector>

#include "export/uIntegracao_Empresa_DataIniFim_DBMGR.h"
#include "platform/rtl/DateTime.h"

namespace escrita {

class TInconsistencias_KVT;
class TSQLMGR;
class TfrStatusProcesso;

class TExportacao_padrao_Formulas_DBMGR : public TIntegracao_Empresa_DataIniFim_DBMGR {
  KVT_CLASS(TExportacao_padrao_Formulas_DBMGR, TIntegracao_Empresa_DataIniFim_DBMGR)

public:
  using TIntegracao_Empresa_DataIniFim_DBMGR::TIntegracao_Empresa_DataIniFim_DBMGR;
  ~TExportacao_padrao_Formulas_DBMGR() override;

  // The base's, then no caller list and no file counted (the report flag keeps its value).
  bool Inicializa() override;

  // The caller's findings (handed; cleared when the run starts, shown when it ends).
  void SetInconsistencia(TInconsistencias_KVT* prLista);
  TInconsistencias_KVT* GetInconsistencia() const { return FInconsistencia; }
  // The run fills report data instead of writing files (no closing message).
  void SetRelatorio(bool prValor) { FRelatorio = prValor; }
  bool GetRelatorio() const { return FRelatorio; }

  // The whole run. A failure ends it with one message (the company named) and never leaves here.
  void Execute() override;

  // The selected companies (BDCODEMP, BDNOMEMP, BDCNPJEMP, BDSIGLAUF, BDIEEMP, BDCODMATRIZ,
  // BDCODCONTYK, BDCODCONFDFC), in code order; loaded by Execute, owned.
  TSQLMGR* GetDaoSelect();
  // The files written by the run, in order; the message of the failure that ended it ("" when none).
  const std::vector<std::string>& GetArquivosGravados() const { return FArquivosGravados; }
  const std::string& GetFalha() const { return FFalha; }
  int GetQtdArquivos() const { return FQtdArquivos; }
  // The company and month being exported.
  int GetEmpAtu() const { return FEmpAtu; }
  TDateTime GetDataIniMes() const { return FDataIni; }
  TDateTime GetDataFimMes() const { return FDataFim; }

protected:
  void Notification(TComponent* prComponent, TOperation prOperation) override;

  // ---- hooks, in the order the run calls them
  // Whether the closing message and the findings are shown (the base: yes).
  virtual bool GetMessage() { return true; }
  // Before the company loop.
  virtual void SetDadosIniciais() {}
  // Before each company's months.
  virtual void SetDadosPorEmpresa() {}
  // One company (FEmpAtu) and month (RefAtu, FDataIni, FDataFim).
  virtual void SetExportaEmpresaReferenciaAtual() {}
  // After the loop, also after a cancel.
  virtual void ExecutaDepois() {}

  // A file written: counted for the closing message and listed.
  void RegistraArquivo(const std::string& prArquivo);
  TfrStatusProcesso* StatusProgresso() const { return FStatusProgresso; }

  TInconsistencias_KVT* FInconsistencia = nullptr;  // handed
  bool FRelatorio = false;
  TDateTime FDataIni, FDataFim;  // the current month's first and last day
  int FQtdArquivos = 0;
  int FEmpAtu = 0;

private:
  TSQLMGR* FDaoSelect = nullptr;                  // owned (a component of the exporter)
  TfrStatusProcesso* FStatusProgresso = nullptr;  // owned while the run lasts
  std::vector<std::string> FArquivosGravados;
  std::string FFalha;
};

}  // namespace escrita
