#pragma once
// Base of the municipal ISS exporters: which service entries the export takes (the screen's
// entry-kind combo: both, issued only, received only), the municipal system whose layout it
// writes, the run's findings and progress, and the single-layout export (one text file per company
// accepted as a company of that system). The combo and the list are the screen's: handed,
// forgotten when freed, never freed here.

#include <memory>
#include <string>

#include "core/uYKTypes.h"
#include "export/uIntegracao_Empresa_DataIniFim_DBMGR.h"

namespace escrita {

class TComboBox;
class TInconsistencias_KVT;
class TfrStatusProcesso;
class TStringList;
class TDAOFactory;

class TExportacaoISSPadraoMGR : public TIntegracao_Empresa_DataIniFim_DBMGR {
  KVT_CLASS(TExportacaoISSPadraoMGR, TIntegracao_Empresa_DataIniFim_DBMGR)

public:
  using TIntegracao_Empresa_DataIniFim_DBMGR::TIntegracao_Empresa_DataIniFim_DBMGR;
  ~TExportacaoISSPadraoMGR() override;

  // ("dmKVTConsulta", "TBSQL", "TSQL", 0, tpTable, ""): a process object without a table.
  static TExportacaoISSPadraoMGR* CreateMgr(TComponent* prOwner);

  // The base's, then no entry-kind combo, no municipal system, one file per company, nothing
  // exported.
  bool Inicializa() override;

  // The entry-kind combo of the screen, its items in the order of TTipoLancExp.
  void SetTipoLanc(TComboBox* prCombo);
  TComboBox* GetTipoLanc() const { return FTipoLanc; }
  // The service entries the export takes, by the combo's item: issued only (1), received only (2),
  // else both (no combo, no item, or the first).
  TTipoLancExp GetTipoLancExp() const;
  // The combo's item index (0 when there is no combo or no item).
  int GetTipoLancIndex() const;

  // The municipal system whose layout the export writes.
  void SetTipoVincISS(TTipoVinculoCidadeISS prTipo) { FTipoVincISS = prTipo; }
  TTipoVinculoCidadeISS GetTipoVincISS() const { return FTipoVincISS; }
  void SetArqPorEmp(bool prValor) { FArqPorEmp = prValor; }
  bool GetArqPorEmp() const { return FArqPorEmp; }
  // A layout found data to write.
  void SetExpRegistro(bool prValor) { FExpRegistro = prValor; }
  bool GetExpRegistro() const { return FExpRegistro; }

  // The run's findings (handed).
  void SetInconsistencias_KVT(TInconsistencias_KVT* prLista);
  TInconsistencias_KVT* GetInconsistencias_KVT() const { return FInconsistencias_KVT; }
  // The status frame of the run (created by the run, or lent by the driver to its layouts).
  TfrStatusProcesso* GetStatusProgresso() const { return FStatusProgresso; }

  // The single-layout export: one text file per company of the company edit that belongs to the
  // manager's municipal system, filled by GetExportacao and named by GetNameFile, in the folder of
  // the folder edit's path. Ends with "Exportação realizada com sucesso!" when a layout found data,
  // else "Não há dados para exportar!".
  void Execute() override { ExecuteArquivoUnico(); }
  void ExecuteArquivoUnico();

  // Whether the company of the current row of prDAOEmpresa (BDCODEMP, BDCODCID, BDNOMEMP) has its
  // city linked to the manager's system in the end month (import link first, then export link);
  // otherwise adds "A cidade da empresa N - NOME não pertence a esse ISS!" and answers false.
  bool ValidaEmpresa(TDAOFactory& prDAOEmpresa);

  // The lines of the single-layout file.
  TStringList& GetSLArquivo() { return *FSLArquivo; }

protected:
  void Notification(TComponent* prComponent, TOperation prOperation) override;

  // Auxiliary managers a layout needs before the single-layout path (nothing here).
  virtual void CriaDAOAuxiliares() {}
  // The file name of the single-layout path for the company of prDAOEmpresa (empty here).
  virtual std::string GetNameFile(TDAOFactory& prDAOEmpresa);
  // Fills FSLArquivo for the company of prDAOEmpresa (nothing here).
  virtual void GetExportacao(TDAOFactory& prDAOEmpresa);

  TfrStatusProcesso* FStatusProgresso = nullptr;  // owned by the run that created it, else lent

private:
  void ExportaEmpresaArquivoUnico(int prCodEmp);

  TComboBox* FTipoLanc = nullptr;  // handed
  TTipoVinculoCidadeISS FTipoVincISS = tvcNenhum;
  bool FArqPorEmp = true;
  bool FExpRegistro = false;
  std::unique_ptr<TStringList> FSLArquivo;                // owned
  TInconsistencias_KVT* FInconsistencias_KVT = nullptr;  // handed
};

}  // namespace escrita
