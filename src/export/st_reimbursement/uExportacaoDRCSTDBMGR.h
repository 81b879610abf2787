#pragma once
// The ICMS-ST reimbursement files of the selected companies, by each company's state: the DRCST of
// Santa Catarina and the ADRC-ST of Paraná (one text file per company, zipped), the CAT 42 of São
// Paulo (one text file per company and month). A state's procedure produces the lines of a company
// under the run's identifier; the exporter streams them into the file, reports the problems the
// procedure recorded and deletes both.

#include <string>
#include <vector>

#include "export/uIntegracao_Empresa_DataIniFim_DBMGR.h"

namespace escrita {

class TComboBox;
class TEdit_Date_Padrao_KVT;
class TExternalFile;
class TInconsistencias_KVT;
class TOKA_BASE_TEMPPARESTPRMGR;
class TStringListWriter;

class TExportacaoDRCSTDBMGR : public TIntegracao_Empresa_DataIniFim_DBMGR {
  KVT_CLASS(TExportacaoDRCSTDBMGR, TIntegracao_Empresa_DataIniFim_DBMGR)

public:
  using TIntegracao_Empresa_DataIniFim_DBMGR::TIntegracao_Empresa_DataIniFim_DBMGR;
  ~TExportacaoDRCSTDBMGR() override;

  // ("dmKVTConsulta", "TBSQL", "TSQL", 0, tpTable, "")
  static TExportacaoDRCSTDBMGR* CreateMgr(TComponent* prOwner);
  bool Inicializa() override;

  // The screen's controls (handed, forgotten when freed): the purpose of the file and the reason of
  // the inventory (their item indexes go to the procedures), the inventory date (may be empty) and
  // the list of the run's problems.
  void SetFinalidade(TComboBox* prCombo);
  void SetMotivoInventario(TComboBox* prCombo);
  void SetDataInventario(TEdit_Date_Padrao_KVT* prEdit);
  void SetInconsistencias(TInconsistencias_KVT* prLista);

  // Every selected company by its state, in the selection's order; another state is reported and
  // skipped. A failure stops the run: the company's lines and problems are deleted and the failure,
  // naming the company, is shown and kept (GetErro). Then the closing message: "Arquivo vazio!"
  // with no file written, "Arquivo(s) exportado(s) com sucesso!" when every file was written.
  void Execute() override;

  // The lines and problems of the current run identifier, deleted (equality on the identifier).
  void SetDeleteTableExportacao();
  // The problems the procedure recorded under the current identifier, as informative items, then
  // deleted.
  void GetInconsistenciasExternalFile();
  // The São Paulo months of the period without CAT 42 movement, each reported.
  void ValidarSP();

  // The final name of a file: prPrefixo + the company in six digits + "_" + the end month (MMYYYY)
  // + ".TXT" ("CAT42SP_" + company + "_" + the month given for São Paulo).
  std::string NomeArquivo(const std::string& prPrefixo, int prEmpresa, int prReferencia) const;

  // What the run wrote (the zip of SC and PR, the text file of each SP month), in order.
  const std::vector<std::string>& GetArquivosGravados() const { return FArquivosGravados; }
  // The files that could not be written, one line each (name and reason).
  const std::vector<std::string>& GetArquivosRecusados() const { return FArquivosRecusados; }
  // The failure that stopped the run (empty: none).
  const std::string& GetErro() const { return FErro; }
  // The last arguments of the procedures (for the screen's trace and the tests).
  const std::string& GetUltimaChamada() const { return FUltimaChamada; }

protected:
  void Notification(TComponent* prComponent, TOperation prOperation) override;

private:
  void ExportaDRCSTExternalFile(TStringListWriter& prLinhas);
  void ExportaDRCSTSPExternalFile();
  void ExportaADRCSTExternalFile(TStringListWriter& prLinhas);
  // The inventory date as the procedures take it ('12/31/1899' when empty).
  std::string DataInventario() const;
  // Writes prLinhas as prNome in the destination folder (zipped with prZip); false when it could
  // not (the reason kept).
  bool GravaArquivo(TStringListWriter& prLinhas, const std::string& prNome, bool prZip);
  void LeLinhas(TStringListWriter& prLinhas, int prReferencia);

  TComboBox* FFinalidade = nullptr;                  // handed
  TComboBox* FMotivoInventario = nullptr;            // handed
  TEdit_Date_Padrao_KVT* FDataInventario = nullptr;  // handed
  TInconsistencias_KVT* FInconsistencias = nullptr;  // handed
  TOKA_BASE_TEMPPARESTPRMGR* FConfiguracoesEstaduais = nullptr;  // owned, made on the first PR company
  TExternalFile* FExternalFile = nullptr;            // owned during Execute
  std::string FNomeArqTemp;
  int FEmpAtu = 0;
  std::vector<std::string> FArquivosGravados;
  std::vector<std::string> FArquivosRecusados;
  std::string FErro;
  std::string FUltimaChamada;
};

}  // namespace escrita
