#pragma once
// TExportacaoSpedContribuicoesDBMGR: the EFD Contribuições export. For every selected company or
// SCP with export parameters it loads the company's data through the shared data source, runs the
// block writers in the order of its stages, assembles the file from block 0 to block 9 and saves
// one file per company (written whole under a temporary name, or not at all). The run's problems
// are gathered in one list shown at the end; an exception stops the run, keeping the files saved.

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "export/efd_contribuicoes/uBlocoPadrao.h"
#include "export/uIntegracao_Empresa_DataIniFim_DBMGR.h"
#include "platform/rtl/DateTime.h"

namespace escrita {

class TCheckBox_Padrao_KVT;
class TComboBox;
class TCustomEdit;
class TDAOFactory;
class TExternalFile;
class TfrStatusProcesso;
class TInconsistencias_KVT;
class TSQLMGR;

namespace contribuicoes {

class TBloco;
class TContaRegistros;

// The company filters of the framework: a selection with its branches.
class TValidaTipoCodigoFilter {
public:
  // The selected companies followed by their branches (companies whose head office is one of them),
  // each once, in that order.
  static std::vector<int> GetSQLMatrizFilial(const std::vector<int>& prSelecionadas);
  // The company and its branches, head office first.
  static std::vector<int> GetCodigosMatrizFilial(int prCodEmp);
};

class TExportacaoSpedContribuicoesDBMGR : public TIntegracao_Empresa_DataIniFim_DBMGR, public TDonoBlocos {
  KVT_CLASS(TExportacaoSpedContribuicoesDBMGR, TIntegracao_Empresa_DataIniFim_DBMGR)

public:
  using TIntegracao_Empresa_DataIniFim_DBMGR::TIntegracao_Empresa_DataIniFim_DBMGR;
  ~TExportacaoSpedContribuicoesDBMGR() override;

  // An SQL-only process object ("dmKVTConsulta", "TBSQL", "TSQL").
  static TExportacaoSpedContribuicoesDBMGR* CreateMgr(TComponent* prOwner);
  // The base's, then no container and no option controls.
  bool Inicializa() override;

  // ---- the screen's controls (handed; one not handed reads as empty, unchecked or index -1)
  void SetRetificadora(TCheckBox_Padrao_KVT* p) { FRetificadora = p; }
  void SetNumReciboAnterior(TCustomEdit* p) { FNumReciboAnterior = p; }
  TComboBox* FSitEsp = nullptr;  // written directly
  void SetSemDados(TCheckBox_Padrao_KVT* p) { FSemDados = p; }
  void SetInfComp(TComboBox* p) { FInfComp = p; }
  void SetGerarDezembro(TCheckBox_Padrao_KVT* p) { FGerarDezembro = p; }
  void SetExportaServicos(TCheckBox_Padrao_KVT* p) { FExportaServicos = p; }
  void SetckCompRecPer(TCheckBox_Padrao_KVT* p) { FckCompRecPer = p; }
  void SetckExclusaoICMS(TCheckBox_Padrao_KVT* p) { FckExclusaoICMS = p; }
  void SetckEXBCPISCOF(TCheckBox_Padrao_KVT* p) { FckEXBCPISCOF = p; }
  void SetckGerarMesAtualConfig(TCheckBox_Padrao_KVT* p) { FckGerarMesAtualConfig = p; }
  // The run's list (the screen's); without one the driver keeps its own.
  void SetInconsistencia(TInconsistencias_KVT* prLista) { FInconsistencia = prLista; }
  TInconsistencias_KVT* GetInconsistencias() override { return FInconsistencia; }
  // The identifier of the current company's procedure lines (empty outside a company).
  std::string GetIdExecucao() const override;
  bool GetExclusaoICMS() const override { return Marcado(FckExclusaoICMS); }

  // The export of every selected company.
  void Execute() override;
  // Folder + "SPED_CONTRIBUICOES_" + company (six digits) + "_" + MMYYYY of the end date + prExtensao.
  std::string GetNomeArquivo(const std::string& prExtensao);
  // The notice of the block P runs of the period made for companies that no longer file block P.
  void InsereInconsistenciaBlocoP(const std::vector<int>& prWhereEmp);
  // Register 0145 of the company from its block P generation (the block P datasets opened): its
  // type-71 row decides whether the file carries block P; then the legal entity's total revenue
  // and each establishment's activity revenue.
  void Prepara0145(int prCodEmp);

  // ---- the parts of blocks C and D the database produces
  // Runs the block C procedure for the current company when it has not run yet, and registers the
  // establishments it wrote for; unless prSoExportar, then reads its output back (problems, block 0
  // references, register counts) and removes its rows.
  void ExportaBlocoCExternalFile(TDAOFactory& prSelecao, bool prSoExportar);
  // Runs the block D procedure (twice for an SCP: its other companies, then its own documents)
  // and reads its output back: the D300 lines under their establishments, block 0's references and
  // the register counts of block D.
  void ExportaBlocoDExternalFile(TDAOFactory& prSelecao);
  // The establishments with goods documents or CF-e SAT of the procedure, in block C and block 0.
  void SetRegC010ExternalFile(bool prSCP);
  // The establishments with D300 lines of the procedure, in block D with their lines.
  void SetRegD010ExternalFile(bool prSCP);
  // The participants, products, units, natures, texts and accounts the procedure's lines name, into
  // block 0 and the account collector. The products, natures, texts and accounts read are kept: when
  // no procedure has written lines of the run since, a later call registers the same rows again, in
  // the same order, without reading them (the participants are read again: their registration takes
  // the row as the query gives it).
  void SetSearchBlocoSP();
  // The products, natures and texts SetSearchBlocoSP registers, in its order: from the block C lines
  // as they came when the writer holds the run's (the rows the lines do not name theirs read by their
  // numbers), else from the run's rows; each part read from the table also alone.
  struct TCodigosLidos;
  void LeCodigosDaTabela(TCodigosLidos& l);
  void LeCodigosDasLinhas(TCodigosLidos& l);
  void LeProdutosDaTabela(TCodigosLidos& l);
  void LeTextosDaTabela(TCodigosLidos& l);
  static void LeTextos(TDAOFactory& q, TCodigosLidos& l);
  // The procedure's problems (at most the runner's limit) into the run's list; they leave the table.
  void GetInconsistenciasExternalFile();
  // Removes the current company's procedure lines.
  void SetDeleteTableExportacao();
  // Once at the end of a run: what the database side keeps for the CF-e SAT documents.
  void LimparDadosDLL();

  // The files saved by the last run, in the order of the companies.
  const std::vector<std::string>& GetArquivosGravados() const { return FArquivosGravados; }
  // The status frame of the run under way (nullptr outside a run).
  TfrStatusProcesso* GetStatus() const { return FStatus; }
  // Whether the last run was cancelled (its status frame's cancel flag seen between companies).
  bool GetCancelado() const { return FCancelado; }
  TBloco* GetBloco() const { return FBloco; }
  const std::vector<int>& GetFilterEmp() const { return FFilterEmp; }

private:
  // The stages of the selection's current row; answers whether the company has parameters.
  bool ExportaEmpresa(TDAOFactory& prSelecao, int& prQtdArquivos);
  // The companies of the row into TMP_EMPRESAS_SELECT: an SCP itself and its linked companies, else
  // the company and its branches.
  void CarregaFiltroWhereEmpTmp(TDAOFactory& prSelecao);
  // Stage 10: the entries, then the exits, of each code of the company, routed by model.
  void ExportaEntradasSaidas(TDAOFactory& prSelecao);
  // Stage 13: the service entries into block A, an A010 per establishment with a written entry.
  void ExportaServicos();
  // The company's Redução Z readings: those of transport-ticket machines into D350, the others
  // into C400.
  void ExportaReducaoZ();
  // The CF-e SAT revenue without contribution into block M's M400/M800, one call per CST, rate and
  // nature of revenue.
  void SetM400_M800_BlocoC();
  // The processes the company's documents cite into block 1's 1010 (judicial) and 1020
  // (administrative) lists.
  void SetReg1010_1020_BlocoC();
  void RoteiaDocumentos(int prCodigo, bool prSaida);
  // Stage 19: block M from the stored assessment, else from the DARF guides.
  void ExportaBlocoM(TDAOFactory& prSelecao, bool& prRetificadora);
  void Rotulo(const std::string& prTexto, int prPosicao = -1);
  TDateTime DataIni() const;
  TDateTime DataFim() const;
  bool Marcado(const TCheckBox_Padrao_KVT* p) const;
  std::string Diretorio() const;

  TCheckBox_Padrao_KVT* FRetificadora = nullptr;
  TCustomEdit* FNumReciboAnterior = nullptr;
  TCheckBox_Padrao_KVT* FSemDados = nullptr;
  TComboBox* FInfComp = nullptr;
  TCheckBox_Padrao_KVT* FGerarDezembro = nullptr;
  TCheckBox_Padrao_KVT* FExportaServicos = nullptr;
  TCheckBox_Padrao_KVT* FckCompRecPer = nullptr;
  TCheckBox_Padrao_KVT* FckExclusaoICMS = nullptr;
  TCheckBox_Padrao_KVT* FckEXBCPISCOF = nullptr;
  TCheckBox_Padrao_KVT* FckGerarMesAtualConfig = nullptr;
  TInconsistencias_KVT* FInconsistencia = nullptr;  // handed, or owned (component child)

  TBloco* FBloco = nullptr;  // owned during Execute
  TExternalFile* FExternalFile = nullptr;  // owned during Execute (component child)
  TfrStatusProcesso* FStatus = nullptr;
  std::vector<int> FFilterEmp;  // the current company and its branches
  int FEmpAtu = 0;
  // How many times a procedure wrote lines of the run, and what SetSearchBlocoSP last read (with the
  // run and that count; empty when nothing is kept).
  int FEscritasExecucao = 0;
  std::shared_ptr<TCodigosLidos> FCodigosLidos;
  // The run whose block C lines the block C writer holds (its procedure's lines, as they came).
  std::string FLinhasCExecucao;
  // The run and that count when its rows were last removed. Removing them again before a procedure
  // writes more would find only their removed versions, and visiting those collects them (about 3 µs
  // a row, 1.3 s for a month of 400,000 product lines): work the end of the connection, or the next
  // reading of the table, does anyway.
  std::pair<std::string, int> FRemovidas{std::string(), -1};
  // The D300 lines the block D procedure handed over, each with its establishment, in its order, until
  // SetRegD010ExternalFile files them.
  std::vector<std::pair<int, std::string>> FLinhasD300;
  bool FCancelado = false;
  std::vector<std::string> FArquivosGravados;
};

}  // namespace contribuicoes
}  // namespace escrita
