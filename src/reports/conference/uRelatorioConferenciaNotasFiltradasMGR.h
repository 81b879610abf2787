#pragma once
// The filtered-notes conference report: for the companies and period chosen, the item lines of the
// incoming, outgoing and service entries, the CFOP lines of the Redução Z readings and the other
// documents that match the screen's filters (document data, participant and state, CFOP, rates,
// which taxes carry a value, cancelled notes, documents without installments, items whose tax is
// spread over rates without the breakdown rows), each kind in a detail dataset with its totals by
// company and CFOP, the companies that have rows in the manager's own dataset; and the same rows
// written as ";"-separated files with the columns the user ticks, whole or split by company and
// reference month.

#include <string>
#include <vector>

#include "platform/enlace/TipoMovimento.h"
#include "platform/kvt/dao/SQLMGR.h"

namespace escrita {

class TCheckBox_Padrao_KVT;
class TComboBox;
class TComboBox_Loockup_Padrao_KVT;
class TControlaConsultaSelectCFOP;
class TDataSource;
class TEdit;
class TEdit_Codigo_Search_KVT;
class TEdit_Date_Padrao_KVT;
class TEdit_Percentual_Padrao_KVT;
class TInconsistencias_KVT;
class TLancamentoEntradaMGR;
class TLancamentoSaidaMGR;
class TLancamentoServicoMGR;
class TMaskEdit;
class TOKA_EMP_TMOVDEMAISDOC_F100MGR;
class TOKA_EMP_TREDZMGR;
class TRadioGroup_Padrao_KVT;
class TfrStatusProcesso;

// The export columns of one movement kind as the screen's check list holds them: the captions of
// the kind's view, in the view's order, each ticked or not.
struct TColunaMarcada {
  std::string Legenda;
  bool Marcada = false;
};
using TColunasMarcadas = std::vector<TColunaMarcada>;

class TRelatorioConferenciaNotasFiltradasMGR : public TSQLMGR {
  KVT_CLASS(TRelatorioConferenciaNotasFiltradasMGR, TSQLMGR)

public:
  using TSQLMGR::TSQLMGR;
  ~TRelatorioConferenciaNotasFiltradasMGR() override;

  // The manager on "dmKVTConsulta" ("TBSQL", "TSQL") with its five detail managers.
  static TRelatorioConferenciaNotasFiltradasMGR* CreateMgr(TComponent* prOwner);
  bool Inicializa() override;

  // Runs the report: the detail and totals datasets of every kind whose run switch is checked, the
  // master list of companies, the messages of participants without city. Raises Exception, before
  // any statement, when a document number of the range is not a whole number.
  void Execute();

  std::string GetSQLEntradaSaida(TTipoMovimento prTipoMovimento, bool prApenasEmpresa, bool prTotalCFOP);
  std::string GetSQLServico(bool prApenasEmpresa, bool prTotalCFOP);
  std::string GetSQLReducaoZ(bool prApenasEmpresa, bool prTotalCFOP);
  std::string GetSQLDemDoc(bool prApenasEmpresa);
  // (prCampo between 'mm/dd/yyyy' AND 'mm/dd/yyyy')
  std::string GetCondicaoData(const std::string& prCampo) const;
  // Empty when cancelled notes are included, else " and " + the condition that leaves them out.
  std::string GetNotasCanceladas() const;

  // ---- Spreadsheet export ----
  // The captioned column catalogue of each kind over its detail rows; with prPreencheListView only
  // its columns (first 0).
  std::string GetSQLEntradaView(bool prPreencheListView);
  std::string GetSQLSaidaView(bool prPreencheListView);
  std::string GetSQLServicoView(bool prPreencheListView);
  std::string GetSQLReducaoZView(bool prPreencheListView);
  std::string GetSQLDemaisDocView(bool prPreencheListView);
  // The captions of a kind's view, in order (what the host's check list offers).
  std::vector<std::string> GetLegendasView(TTipoMovimento prTipoMovimento);
  // Writes the files of every generated kind with ticked columns into the folder of ArquivoExcel;
  // true when every file was written ("Arquivo exportado com sucesso!" when at least one was). A
  // file that cannot be written stops the export with "Não foi possível salvar o arquivo, arquivo
  // em uso ou diretório indisponível." (the files already written stay) and answers false.
  bool ExportaExcel();
  // The paths of the files the last ExportaExcel wrote, in order.
  const std::vector<std::string>& GetArquivosGravados() const { return FArquivosGravados; }
  // The data lines the last ExportaExcel wrote (headers not counted).
  long long GetLinhasGravadas() const { return FLinhasGravadas; }

  // ---- Movement-kind lookups ----
  static std::string GetTabelaMovimento(TTipoMovimento prTipo);
  static std::string GetTabelaMovimentoItens(TTipoMovimento prTipo);
  static std::string GetTabelaProduto(TTipoMovimento prTipo);
  static std::string GetTabelaVarAliq(TTipoMovimento prTipo);
  static std::string GetTabelaParcelamento(TTipoMovimento prTipo);
  static std::string GetCampoData(TTipoMovimento prTipo);
  static std::string GetNomeArquivo(TTipoMovimento prTipo);
  static std::string GetNomeProcesso(TTipoMovimento prTipo);
  bool GetGerarMovimento(TTipoMovimento prTipo) const;
  const TColunasMarcadas* GetCheckListBox(TTipoMovimento prTipo) const;

  // ---- Datasets ----
  TLancamentoEntradaMGR* GetDaoMovEntrada() const { return FDaoMovEntrada; }
  TLancamentoSaidaMGR* GetDaoMovSaida() const { return FDaoMovSaida; }
  TLancamentoServicoMGR* GetDaoMovServico() const { return FDaoMovServico; }
  TOKA_EMP_TREDZMGR* GetDaoMovReducaoZ() const { return FDaoMovReducaoZ; }
  TOKA_EMP_TMOVDEMAISDOC_F100MGR* GetDaoMovDemDoc() const { return FDaoMovDemDoc; }
  TSQLMGR* GetDaoTotCfopMovEntrada() const { return FDaoTotCfopMovEntrada; }
  TSQLMGR* GetDaoTotCfopMovSaida() const { return FDaoTotCfopMovSaida; }
  TSQLMGR* GetDaoTotCfopMovReducaoZ() const { return FDaoTotCfopMovReducaoZ; }
  TSQLMGR* GetDaoTotCfopMovServico() const { return FDaoTotCfopMovServico; }
  TDataSource* GetDataSourceEmpRef() const { return FDataSourceEmpRef; }
  // True when the last Execute opened the master list.
  bool MestreAberto() const { return FMestreAberto; }

  // ---- The screen's controls (the host's; only the references are kept) ----
  void SetDaoMovEntrada(TLancamentoEntradaMGR* p) { FDaoMovEntrada = p; }
  void SetDaoMovSaida(TLancamentoSaidaMGR* p) { FDaoMovSaida = p; }
  void SetDaoMovServico(TLancamentoServicoMGR* p) { FDaoMovServico = p; }
  void SetDaoMovReducaoZ(TOKA_EMP_TREDZMGR* p) { FDaoMovReducaoZ = p; }
  void SetDaoMovDemDoc(TOKA_EMP_TMOVDEMAISDOC_F100MGR* p) { FDaoMovDemDoc = p; }
  void SetCodEmp(TEdit_Codigo_Search_KVT* p) { FCodEmp = p; }
  void SetDataIni(TEdit_Date_Padrao_KVT* p) { FDataIni = p; }
  void SetDataFim(TEdit_Date_Padrao_KVT* p) { FDataFim = p; }
  void SetEntrada(TCheckBox_Padrao_KVT* p) { FEntrada = p; }
  void SetSaida(TCheckBox_Padrao_KVT* p) { FSaida = p; }
  void SetServico(TCheckBox_Padrao_KVT* p) { FServico = p; }
  void SetReducaoZ(TCheckBox_Padrao_KVT* p) { FReducaoZ = p; }
  void SetDemaisDoc(TCheckBox_Padrao_KVT* p) { FDemaisDoc = p; }
  void SetTipLan(TComboBox* p) { FTipLan = p; }
  // The CFOP edit (its text without mask is the code typed) and its multi-selection controller.
  void SetCODNAT(TMaskEdit* p) { FCODNAT = p; }
  void SetSelecaoCFOP(TControlaConsultaSelectCFOP* p) { FSelecaoCFOP = p; }
  void SetCONDPGTO(TComboBox* p) { FCONDPGTO = p; }
  void SetALIQICMS(TEdit_Percentual_Padrao_KVT* p) { FALIQICMS = p; }
  void SetALIQIPI(TEdit_Percentual_Padrao_KVT* p) { FALIQIPI = p; }
  void SetALIQST(TEdit_Percentual_Padrao_KVT* p) { FALIQST = p; }
  void SetALIQPIS(TEdit_Percentual_Padrao_KVT* p) { FALIQPIS = p; }
  void SetALIQCOFINS(TEdit_Percentual_Padrao_KVT* p) { FALIQCOFINS = p; }
  void SetALIQISSQN(TEdit_Percentual_Padrao_KVT* p) { FALIQISSQN = p; }
  void SetALIQIR(TEdit_Percentual_Padrao_KVT* p) { FALIQIR = p; }
  void SetALIQISS(TEdit_Percentual_Padrao_KVT* p) { FALIQISS = p; }
  // The state's abbreviation (its text).
  void SetCODUF(TEdit* p) { FCODUF = p; }
  void SetESPECIE(TEdit* p) { FESPECIE = p; }
  void SetSERIE(TEdit* p) { FSERIE = p; }
  void SetNUMDOCINI(TEdit* p) { FNUMDOCINI = p; }
  void SetNUMDOCFIM(TEdit* p) { FNUMDOCFIM = p; }
  void SetCODTER(TEdit_Codigo_Search_KVT* p) { FCODTER = p; }
  // The entry type combo: the key of its chosen item is the BDCODTIPO compared.
  void SetTipoLancamento(TComboBox_Loockup_Padrao_KVT* p) { FTipoLancamento = p; }
  void SetPISCOFTrib(TCheckBox_Padrao_KVT* p) { FPISCOFTrib = p; }
  void SetPISCOFNTrib(TCheckBox_Padrao_KVT* p) { FPISCOFNTrib = p; }
  void SetICMSTrib(TCheckBox_Padrao_KVT* p) { FICMSTrib = p; }
  void SetICMSIse(TCheckBox_Padrao_KVT* p) { FICMSIse = p; }
  void SetICMSOutras(TCheckBox_Padrao_KVT* p) { FICMSOutras = p; }
  void SetICMSST(TCheckBox_Padrao_KVT* p) { FICMSST = p; }
  void SetICMSOutImp(TCheckBox_Padrao_KVT* p) { FICMSOutImp = p; }
  void SetIPINormal(TCheckBox_Padrao_KVT* p) { FIPINormal = p; }
  void SetIPIIsentas(TCheckBox_Padrao_KVT* p) { FIPIIsentas = p; }
  void SetIPIOutras(TCheckBox_Padrao_KVT* p) { FIPIOutras = p; }
  void SetOrdenacao(TRadioGroup_Padrao_KVT* p) { FOrdenacao = p; }
  void SetNotasSemVariasAliquotas(TCheckBox_Padrao_KVT* p) { FNotasSemVariasAliquotas = p; }
  void SetISSNormal(TCheckBox_Padrao_KVT* p) { FISSNormal = p; }
  void SetISSIsentas(TCheckBox_Padrao_KVT* p) { FISSIsentas = p; }
  void SetISSOutras(TCheckBox_Padrao_KVT* p) { FISSOutras = p; }
  void SetIRNormal(TCheckBox_Padrao_KVT* p) { FIRNormal = p; }
  void SetclbEntrada(TColunasMarcadas* p) { FclbEntrada = p; }
  void SetclbSaida(TColunasMarcadas* p) { FclbSaida = p; }
  void SetclbServico(TColunasMarcadas* p) { FclbServico = p; }
  void SetclbReducaoZ(TColunasMarcadas* p) { FclbReducaoZ = p; }
  void SetclbDemDoc(TColunasMarcadas* p) { FclbDemDoc = p; }
  void SetExcelArqEmpresa(TCheckBox_Padrao_KVT* p) { FExcelArqEmpresa = p; }
  void SetExcelArqReferencia(TCheckBox_Padrao_KVT* p) { FExcelArqReferencia = p; }
  // The export folder (its text).
  void SetArquivoExcel(TEdit* p) { FArquivoExcel = p; }
  void SetCheckEntrada(TCheckBox_Padrao_KVT* p) { FCheckEntrada = p; }
  void SetCheckSaida(TCheckBox_Padrao_KVT* p) { FCheckSaida = p; }
  void SetCheckServico(TCheckBox_Padrao_KVT* p) { FCheckServico = p; }
  void SetCheckReducaoZ(TCheckBox_Padrao_KVT* p) { FCheckReducaoZ = p; }
  void SetCheckDemaisDoc(TCheckBox_Padrao_KVT* p) { FCheckDemaisDoc = p; }
  void SetNotasCanceladas(TCheckBox_Padrao_KVT* p) { FNotasCanceladas = p; }
  void SetTotalizarCFOP(TCheckBox_Padrao_KVT* p) { FTotalizarCFOP = p; }
  void SetNotasSemParcelamento(TCheckBox_Padrao_KVT* p) { FNotasSemParcelamento = p; }
  void SetInconsistencias(TInconsistencias_KVT* p) { FInconsistencias = p; }

private:
  struct TFaixa {
    bool TemIni = false, TemFim = false;
    long long Ini = 0, Fim = 0;
  };
  // The document-number range, each end a whole number or empty; raises Exception otherwise.
  TFaixa LeFaixa() const;
  void AtualizaWhereEmp();
  // The participants of the participant edit into TMP_TERCEIRO_FILTROF11 (emptied first).
  void GravaTerceirosFiltro();
  bool FiltraTerceiro() const;
  bool FiltraPisCofins() const;  // exactly one of the two PIS/COFINS boxes
  std::string CondicaoCFOP() const;
  std::string JuncaoCFOP() const;
  std::string CondicaoTipoLancamento(const std::string& prAlias) const;
  std::string CondicaoPagamento(const std::string& prAlias) const;
  std::string LiteralMaiusculo(const TEdit* prEdit) const;
  std::string CondicaoTotais(bool prTotalCFOP, bool prHaCondicoes) const;
  std::string GetSQLViewMovimento(TTipoMovimento prTipoMovimento);
  std::string GetCamposExportacao(const TColunasMarcadas* prLista) const;
  std::string GetCabecalhoExportacao(const TColunasMarcadas* prLista) const;
  bool ExportaExcelMovimento(TTipoMovimento prTipoMovimento, TfrStatusProcesso* prStatus);

  TLancamentoEntradaMGR* FDaoMovEntrada = nullptr;
  TLancamentoSaidaMGR* FDaoMovSaida = nullptr;
  TLancamentoServicoMGR* FDaoMovServico = nullptr;
  TOKA_EMP_TREDZMGR* FDaoMovReducaoZ = nullptr;
  TOKA_EMP_TMOVDEMAISDOC_F100MGR* FDaoMovDemDoc = nullptr;
  TSQLMGR* FDaoTotCfopMovEntrada = nullptr;
  TSQLMGR* FDaoTotCfopMovSaida = nullptr;
  TSQLMGR* FDaoTotCfopMovReducaoZ = nullptr;
  TSQLMGR* FDaoTotCfopMovServico = nullptr;
  TEdit_Codigo_Search_KVT* FCodEmp = nullptr;
  TEdit_Date_Padrao_KVT* FDataIni = nullptr;
  TEdit_Date_Padrao_KVT* FDataFim = nullptr;
  TCheckBox_Padrao_KVT* FEntrada = nullptr;
  TCheckBox_Padrao_KVT* FSaida = nullptr;
  TCheckBox_Padrao_KVT* FServico = nullptr;
  TCheckBox_Padrao_KVT* FReducaoZ = nullptr;
  TCheckBox_Padrao_KVT* FDemaisDoc = nullptr;
  TComboBox* FTipLan = nullptr;
  TMaskEdit* FCODNAT = nullptr;
  TControlaConsultaSelectCFOP* FSelecaoCFOP = nullptr;
  TComboBox* FCONDPGTO = nullptr;
  TEdit_Percentual_Padrao_KVT* FALIQICMS = nullptr;
  TEdit_Percentual_Padrao_KVT* FALIQIPI = nullptr;
  TEdit_Percentual_Padrao_KVT* FALIQST = nullptr;
  TEdit_Percentual_Padrao_KVT* FALIQPIS = nullptr;
  TEdit_Percentual_Padrao_KVT* FALIQCOFINS = nullptr;
  TEdit_Percentual_Padrao_KVT* FALIQISSQN = nullptr;
  TEdit_Percentual_Padrao_KVT* FALIQIR = nullptr;
  TEdit_Percentual_Padrao_KVT* FALIQISS = nullptr;
  TEdit* FCODUF = nullptr;
  TEdit* FESPECIE = nullptr;
  TEdit* FSERIE = nullptr;
  TEdit* FNUMDOCFIM = nullptr;
  TEdit* FNUMDOCINI = nullptr;
  TEdit_Codigo_Search_KVT* FCODTER = nullptr;
  TComboBox_Loockup_Padrao_KVT* FTipoLancamento = nullptr;
  TCheckBox_Padrao_KVT* FPISCOFTrib = nullptr;
  TCheckBox_Padrao_KVT* FPISCOFNTrib = nullptr;
  TCheckBox_Padrao_KVT* FICMSTrib = nullptr;
  TCheckBox_Padrao_KVT* FICMSIse = nullptr;
  TCheckBox_Padrao_KVT* FICMSOutras = nullptr;
  TCheckBox_Padrao_KVT* FICMSST = nullptr;
  TCheckBox_Padrao_KVT* FICMSOutImp = nullptr;
  TCheckBox_Padrao_KVT* FIPINormal = nullptr;
  TCheckBox_Padrao_KVT* FIPIIsentas = nullptr;
  TCheckBox_Padrao_KVT* FIPIOutras = nullptr;
  TRadioGroup_Padrao_KVT* FOrdenacao = nullptr;
  TCheckBox_Padrao_KVT* FNotasSemVariasAliquotas = nullptr;
  TCheckBox_Padrao_KVT* FISSNormal = nullptr;
  TCheckBox_Padrao_KVT* FISSIsentas = nullptr;
  TCheckBox_Padrao_KVT* FISSOutras = nullptr;
  TCheckBox_Padrao_KVT* FIRNormal = nullptr;
  TColunasMarcadas* FclbEntrada = nullptr;
  TColunasMarcadas* FclbSaida = nullptr;
  TColunasMarcadas* FclbServico = nullptr;
  TColunasMarcadas* FclbReducaoZ = nullptr;
  TColunasMarcadas* FclbDemDoc = nullptr;
  TCheckBox_Padrao_KVT* FExcelArqEmpresa = nullptr;
  TCheckBox_Padrao_KVT* FExcelArqReferencia = nullptr;
  TEdit* FArquivoExcel = nullptr;
  TCheckBox_Padrao_KVT* FCheckEntrada = nullptr;
  TCheckBox_Padrao_KVT* FCheckSaida = nullptr;
  TCheckBox_Padrao_KVT* FCheckServico = nullptr;
  TCheckBox_Padrao_KVT* FCheckReducaoZ = nullptr;
  TCheckBox_Padrao_KVT* FCheckDemaisDoc = nullptr;
  TCheckBox_Padrao_KVT* FNotasCanceladas = nullptr;
  TCheckBox_Padrao_KVT* FTotalizarCFOP = nullptr;
  TCheckBox_Padrao_KVT* FNotasSemParcelamento = nullptr;
  TInconsistencias_KVT* FInconsistencias = nullptr;

  TDataSource* FDataSourceEmpRef = nullptr;
  std::string FWhereEmp;
  TStringListSQL* FListaSQL = nullptr;
  bool FMestreAberto = false;
  bool FSemDistinct = false;  // the detail built for a view (which groups its rows)
  std::vector<std::string> FArquivosGravados;
  long long FLinhasGravadas = 0;
};

}  // namespace escrita
