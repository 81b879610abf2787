#pragma once
// TExportacaoSpedDBMGR: the EFD ICMS/IPI export. For every selected company it builds the blocks
// of the file in the run order (block 0 last, because it declares what the others collected),
// assembles them in the layout's order 0, B, C, D, E, G, H, K, 1, 9 and saves one file per company,
// collecting the run's messages. The same manager serves the CFOP segregation consultation (run
// context ceSegregacao), which reads only the segregated documents, skips blocks E, G, 1 and C800
// and names the file apart.

#include <functional>
#include <iosfwd>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "export/sped_fiscal/uContextoExportacaoSped.h"
#include "export/sped_fiscal/uLinhasEmDisco.h"
#include "platform/enlace/TipoMovimento.h"
#include "export/uIntegracao_Empresa_DataIniFim_DBMGR.h"
#include "platform/rtl/DateTime.h"

namespace escrita {

class TBloco;
class TCheckBox_Padrao_KVT;
class TComboBox;
class TDAOFactory;
class TEdit_Date_Padrao_KVT;
class TExternalFile;
class TfrStatusProcesso;
class TInconsistencias_KVT;
class TStringList;
class TStringListWriter;
class TTextoSQL;
class Variant;

class TExportacaoSpedDBMGR : public TIntegracao_Empresa_DataIniFim_DBMGR {
  KVT_CLASS(TExportacaoSpedDBMGR, TIntegracao_Empresa_DataIniFim_DBMGR)

public:
  using TIntegracao_Empresa_DataIniFim_DBMGR::TIntegracao_Empresa_DataIniFim_DBMGR;
  ~TExportacaoSpedDBMGR() override;

  // Read-only on TEMPRESAS ("dmKVTConsulta", "tbTEmpresas").
  static TExportacaoSpedDBMGR* CreateMgr(TComponent* prOwner);
  // The base's, then no option controls, no container, no inconsistency list, an empty inventory
  // list and the normal context.
  bool Inicializa() override;

  // ---- the screen's controls (handed; a control not handed reads as empty, unchecked or index -1;
  // the period's date edits are the base's)
  void SetPeriodoApuracao(TComboBox* prCombo) { FPeriodoApuracao = prCombo; }
  void SetDataInventario(TEdit_Date_Padrao_KVT* prEdit) { FDataInventario = prEdit; }
  void SetFinalidade(TComboBox* prCombo) { FFinalidade = prCombo; }
  void SetMotivoInventario(TComboBox* prCombo) { FMotivoInventario = prCombo; }
  void SetInconsistencia(TInconsistencias_KVT* prLista) { FInconsistencia = prLista; }
  void SetValidarExportacao(TCheckBox_Padrao_KVT* prCheck) { FValidarExportacao = prCheck; }
  void SetExportarC170EmissaoPropria(TCheckBox_Padrao_KVT* prCheck) { FExportarC170EmissaoPropria = prCheck; }
  void SetArquivoSegregacao(const std::string& prArquivo) { FArquivoSegregacao = prArquivo; }
  void SetSessaoSegregacao(int prSessao) { FSessaoSegregacao = prSessao; }
  // The run's context (normal unless the segregation consultation runs the export).
  void SetContexto(TContextoExportacaoSped prContexto) { FContexto = prContexto; }

  TInconsistencias_KVT* GetInconsistencia() const { return FInconsistencia; }
  const std::string& GetArquivoSegregacao() const { return FArquivoSegregacao; }
  int GetSessaoSegregacao() const { return FSessaoSegregacao; }
  TContextoExportacaoSped GetContexto() const { return FContexto; }
  // The inventories chosen on the screen (owned, with the TListaDadosInventario of each entry;
  // filled by the host).
  TStringList* GetListaInventario() const { return FListaInventario; }
  // The container of the company being exported (null between companies).
  TBloco* GetBloco() const { return FBLOCO; }
  // The path of the last file written (also in the base's FileName).
  const std::string& GetFileName() const { return FileName; }
  // The files written by the last run, in the order of the companies.
  const std::vector<std::string>& GetArquivosGravados() const { return FArquivosGravados; }
  // Whether the last run saved the file of every company that produced one.
  bool GetSucesso() const { return FSucesso; }

  // True when the company has at most one federal classification in force at the start month.
  bool EnquadramentoFederealValido();
  // The D500 service-value check of the current row of a document data set (validate option only).
  void ValidaSitNFEntSai(TDAOFactory& prDataSet, TTipoMovimento prTipo);
  // Directory + "SPED" + company (six digits) + "_" + MMYYYY of the end date + prExtensao.
  std::string GetNomeArquivo(const std::string& prExtensao);
  // Closes the status frame and frees the company's container (cancellation).
  void SetFinalizaSped();

  // The run over every selected company.
  void Execute();

private:
  // The steps of one company; false when the run must end at once (cancelled during a pass).
  bool ExportaEmpresa(TDAOFactory& prEmpresa, int& prQtdArquivos);
  // Block B: none before 2019; B001 without data outside the Federal District; the fixed zero B470
  // from 202301; before that the database procedure's lines.
  void ExportaBlocoBExternalFile();
  // Block C's procedure (the C100 family) with the company's referential plan.
  void ExportaBlocoCExternalFile(const Variant& prCodPlaPadraoRef);
  // The arguments the block C procedures share, up to the segregation session and its comma:
  // company, period, referential plan, validate option, run, service documents, session.
  void ArgumentosBlocoC(TTextoSQL& w, const Variant& prCodPlaPadraoRef);
  void ExportaBlocoDExternalFile(const Variant& prCodPlaPadraoRef);
  // The D700 family (NFCom documents) of the period, after the consolidated telecom registers.
  void pExporta_blocoD700_externalFile();
  // A participant's code in the file by the file's participant-code mode (the second participant
  // of a line: the redispatcher of a D130), looked up once per company run.
  std::string CodigoParticipanteExp(int prCodTer);
  void ExportaBloco1900ExternalFile();
  // Block E's procedure (the IPI part, E500 on) with the assessment-period index: its lines into
  // prLinhas, counted and with their codes collected.
  void ExportaBlocoEExternalFile(TStringListWriter& prLinhas);
  // The lines of block K the database writes (joint production, K290 to K302) for the layout
  // indicator of the period.
  void ExportaBlocoKExternalFile(TStringListWriter& prLinhas, int prIndK010);
  // The utility documents (models 06, 28, 29, 66) of the pass: block C opened with data, each
  // document's C500 group written by block C and, unless the document is cancelled, followed by the
  // lines of the database's C500 procedure for it (its observations), in the C500 list.
  void ExportaDocumentosC500(bool prSaida, const Variant& prCodPlaPadraoRef);
  // The telecom documents (models 21 and 22) of the pass: the situation check, D001 and the D500
  // group of each (the exits consolidated in the D600 or D695 form are not in the documents read).
  void ExportaDocumentosD500(bool prSaida);
  // Profiles B and C: the period's consumer sales notes (model 02) summarised by day, series and
  // number range into block C's C300 list.
  void ExportaNotasConsumidorC300();
  // The company's cash-register readings of the period: the C400 family into block C's C400 list,
  // then the passenger tickets' D350 family into block D's D350 list.
  void ExportaReducoesZ();
  // ---- the steps shared by the procedure runs (the run's rows of TEXPORTACAO_SPED)
  // Whether the run produced a line whose register satisfies the step's condition.
  bool ExisteRegistroExecucao(const char* prCondicao);
  void SetAberturaBlocoB();
  // The codes of the run's lines that need the database, into the code keeper: products with their
  // exit code, complementary information in its order, accounts.
  void SetSearchBlocoSP();
  // The run's lines, in their order, appended to prLista; with prDisco, the lines prLista already
  // holds and then the run's go to the disk instead (prLista is left empty, for the block's later
  // lines). The same pass counts the lines by register and gives the keeper the other codes they
  // name (participants, observations, natures, conversion factors).
  void ExportaLinhasExecucao(TStringListWriter& prLista, TLinhasEmDisco* prDisco = nullptr);
  void SetDeleteTableExportacao();
  // The run's problems (at most the runner's limit) as messages; the ones shown are removed.
  void GetInconsistenciasExternalFile();
  // One procedure step: the label, a new run of the runner, the statement built by prMonta run (with
  // prPorLinha, a selectable procedure whose rows it gets as they come); the runner is closed and
  // the secondary bar shown again whatever happens.
  void RodaProcedimento(const std::string& prRotulo, const std::function<void(TTextoSQL&)>& prMonta,
                        const std::function<void(const std::vector<Variant>&)>& prPorLinha = nullptr);

public:
  // The message of a problem row of a procedure (columns BDMOVIMENTO, BDCHAVE, BDORDEM, BDORDEMAUX,
  // BDCODPROD, BDDESC) and the heading of its register.
  static std::string TextoProblemaProcedimento(TDAOFactory& prLinha);
  static std::string TituloProblemaProcedimento(const std::string& prReg);
  // The problems of run prExecucao, at most prLimite, by key, item and line order, into prLista
  // (headings prefixed with prPrefixo); the rows shown leave TEXPORTACAO_SPED_INCO.
  static void LeProblemasProcedimento(const std::string& prExecucao, int prLimite, const std::string& prPrefixo,
                                      TInconsistencias_KVT& prLista);

private:
  // Writes the file of the company into prSaida, block after block (the lines the database
  // produced copied from the disk in their place).
  void MontaArquivo(std::ostream& prSaida);
  // Writes the company's file (whole or not at all); false (and the company named) when it could
  // not be saved.
  bool GravaArquivo(int prCodEmp);
  std::string Diretorio() const;
  TDateTime DataIni() const;
  TDateTime DataFim() const;
  bool Validar() const;
  bool Cancelado();

  TComboBox* FPeriodoApuracao = nullptr;              // handed
  TEdit_Date_Padrao_KVT* FDataInventario = nullptr;   // handed
  TComboBox* FFinalidade = nullptr;                   // handed
  TComboBox* FMotivoInventario = nullptr;             // handed
  TInconsistencias_KVT* FInconsistencia = nullptr;    // handed, not owned
  TCheckBox_Padrao_KVT* FValidarExportacao = nullptr; // handed
  TCheckBox_Padrao_KVT* FExportarC170EmissaoPropria = nullptr;  // handed
  TStringList* FListaInventario = nullptr;            // owned
  std::string FArquivoSegregacao;
  int FSessaoSegregacao = 0;
  TContextoExportacaoSped FContexto = ceNormal;
  bool FFinalizouBarra = false;
  TBloco* FBLOCO = nullptr;                           // owned while a company runs
  // The lines of blocks B and C that the database produced, from the block's first line to the
  // last line of the procedure (owned while a company runs; null when the procedure did not run).
  std::unique_ptr<TLinhasEmDisco> FLinhasDiscoB;
  std::unique_ptr<TLinhasEmDisco> FLinhasDiscoC;
  TExternalFile* FExternalFile = nullptr;             // owned
  TfrStatusProcesso* FStatus = nullptr;               // owned while a run lasts
  int FCodEmpAtual = 0;
  std::map<int, std::string> FCodigosParticipanteExp;
  bool FSucesso = true;
  std::vector<std::string> FArquivosGravados;
  std::vector<int> FEmpresasNaoGravadas;
};

}  // namespace escrita
