#pragma once
// The DIPJ export: the file of the yearly income-tax declaration of a legal entity for one company
// and period ("DIPJ" + company in six digits + ".SRF"), fixed-width records written by the
// framework's export generator from the rows of the database's DIPJ procedures: the header, R01 to
// R03, the quarterly R13, R14A, R14B and R18A, per establishment R19 to R26 when the company has an
// IPI assessment in the period, R54, R59, R60, R61A, the end record, and the accounting-data lines
// of the accounting integration among them by register code. The lines of some registers of the
// DIPJ file of another program of the same company (the Brisa file) are added to the rows before
// those registers are written. Nothing is written to the database.

#include <map>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "export/dipj/uIntegracaoDIPJ.h"
#include "platform/kvt/controles/Integracao_Padrao_KVT.h"
#include "platform/kvt/dao/GeradorExportacao_KVT.h"

namespace escrita {

class TCheckBox;
class TClientDataSet;
class TComboBox;
class TComboBox_Loockup_Padrao_KVT;
class TEdit;
class TEdit_Date_Padrao_KVT;
class TInconsistencias_KVT;
class TParserFormulaKVT;
class TfrStatusProcesso;

// The federal code of a street type ("RUA", "AVENIDA", "R.", "AV" ...): 0 when unknown.
int GetCodigoFederalLogradouro(const std::string& prLogradouro);

class TExportacaoDIPJMGR : public TIntegracao_Empresa_Padrao_KVT_MGR {
  KVT_CLASS(TExportacaoDIPJMGR, TIntegracao_Empresa_Padrao_KVT_MGR)

public:
  using TIntegracao_Empresa_Padrao_KVT_MGR::TIntegracao_Empresa_Padrao_KVT_MGR;
  ~TExportacaoDIPJMGR() override;

  // (dmKVTConsulta, "tbTExporta", TEMPRESAS).
  static TExportacaoDIPJMGR* CreateMgr(TComponent* prOwner);
  // Forgets every control and component handed over and the run's state (the answers of the
  // accounting data and ckVlrApuracao stay).
  bool Inicializa() override;

  // Runs the export; GetSalvo then answers whether the file was saved (a failure is shown as the
  // dialog "Erro na exportação da DIPJ!" and leaves no file; Ctrl-C raises EInterrompido).
  void Execute() override;
  bool GetSalvo() const { return FSalvo; }
  // The file's full name (after a run): the export folder and "DIPJ" + company + ".SRF".
  const std::string& GetNomeArquivo() const { return FNomeArquivo; }
  static std::string NomeArquivo(int prEmpresa) ;

  // ---- controls and components of the screen (handed) ----
  void SetEditDataIni(TEdit_Date_Padrao_KVT* pr) { EditDataIni = pr; }
  TEdit_Date_Padrao_KVT* GetEditDataIni() const { return EditDataIni; }
  void SetEditDataFim(TEdit_Date_Padrao_KVT* pr) { EditDataFim = pr; }
  TEdit_Date_Padrao_KVT* GetEditDataFim() const { return EditDataFim; }
  void SetEditDeclaracaoRetificadora(TCheckBox* pr) { EditDeclaracaoRetificadora = pr; }
  TCheckBox* GetEditDeclaracaoRetificadora() const { return EditDeclaracaoRetificadora; }
  void SetEditNumeroRecibo(TEdit* pr) { EditNumeroRecibo = pr; }
  TEdit* GetEditNumeroRecibo() const { return EditNumeroRecibo; }
  void SetEditSituacaoDeclaracao(TComboBox* pr) { EditSituacaoDeclaracao = pr; }
  TComboBox* GetEditSituacaoDeclaracao() const { return EditSituacaoDeclaracao; }
  void SetEditDataEventoSituacao(TEdit_Date_Padrao_KVT* pr) { EditDataEventoSituacao = pr; }
  TEdit_Date_Padrao_KVT* GetEditDataEventoSituacao() const { return EditDataEventoSituacao; }
  void SetEditFormaTributacao(TComboBox_Loockup_Padrao_KVT* pr) { EditFormaTributacao = pr; }
  TComboBox_Loockup_Padrao_KVT* GetEditFormaTributacao() const { return EditFormaTributacao; }
  void SetEditQualificacaoPJ(TComboBox* pr) { EditQualificacaoPJ = pr; }
  TComboBox* GetEditQualificacaoPJ() const { return EditQualificacaoPJ; }
  void SetEditApuracaoIRPJ_CSLL(TComboBox* pr) { EditApuracaoIRPJ_CSLL = pr; }
  TComboBox* GetEditApuracaoIRPJ_CSLL() const { return EditApuracaoIRPJ_CSLL; }
  void SetEditTipoEntidade(TComboBox_Loockup_Padrao_KVT* pr) { EditTipoEntidade = pr; }
  TComboBox_Loockup_Padrao_KVT* GetEditTipoEntidade() const { return EditTipoEntidade; }
  void SetEditOptanteREFIS(TCheckBox* pr) { EditOptanteREFIS = pr; }
  TCheckBox* GetEditOptanteREFIS() const { return EditOptanteREFIS; }
  void SetEditIsencaoReducao(TCheckBox* pr) { EditIsencaoReducao = pr; }
  TCheckBox* GetEditIsencaoReducao() const { return EditIsencaoReducao; }
  void SetEditOptantePaes(TCheckBox* pr) { EditOptantePaes = pr; }
  TCheckBox* GetEditOptantePaes() const { return EditOptantePaes; }
  void SetEditAdminFundos(TCheckBox* pr) { EditAdminFundos = pr; }
  TCheckBox* GetEditAdminFundos() const { return EditAdminFundos; }
  void SetEditAtivoExterior(TCheckBox* pr) { EditAtivoExterior = pr; }
  TCheckBox* GetEditAtivoExterior() const { return EditAtivoExterior; }
  void SetEditParticipacaoPermanente(TCheckBox* pr) { EditParticipacaoPermanente = pr; }
  TCheckBox* GetEditParticipacaoPermanente() const { return EditParticipacaoPermanente; }
  void SetEditComercioEletronico(TCheckBox* pr) { EditComercioEletronico = pr; }
  TCheckBox* GetEditComercioEletronico() const { return EditComercioEletronico; }
  void SetEditRoyRec(TCheckBox* pr) { EditRoyRec = pr; }
  TCheckBox* GetEditRoyRec() const { return EditRoyRec; }
  void SetEditRoyPagto(TCheckBox* pr) { EditRoyPagto = pr; }
  TCheckBox* GetEditRoyPagto() const { return EditRoyPagto; }
  void SetEditDoacoes(TCheckBox* pr) { EditDoacoes = pr; }
  TCheckBox* GetEditDoacoes() const { return EditDoacoes; }
  void SetEditInovTec(TCheckBox* pr) { EditInovTec = pr; }
  TCheckBox* GetEditInovTec() const { return EditInovTec; }
  void SetEditCapacitacaoInfo(TCheckBox* pr) { EditCapacitacaoInfo = pr; }
  TCheckBox* GetEditCapacitacaoInfo() const { return EditCapacitacaoInfo; }
  void SetEditPJHabilitada(TCheckBox* pr) { EditPJHabilitada = pr; }
  TCheckBox* GetEditPJHabilitada() const { return EditPJHabilitada; }
  void SetEditPoloIndustrial(TCheckBox* pr) { EditPoloIndustrial = pr; }
  TCheckBox* GetEditPoloIndustrial() const { return EditPoloIndustrial; }
  void SetEditOpExterior(TCheckBox* pr) { EditOpExterior = pr; }
  TCheckBox* GetEditOpExterior() const { return EditOpExterior; }
  void SetEditFinorFinamFunres(TCheckBox* pr) { EditFinorFinamFunres = pr; }
  TCheckBox* GetEditFinorFinamFunres() const { return EditFinorFinamFunres; }
  void SetEditParticExterior(TCheckBox* pr) { EditParticExterior = pr; }
  TCheckBox* GetEditParticExterior() const { return EditParticExterior; }
  void SetEditLucroExploracao(TCheckBox* pr) { EditLucroExploracao = pr; }
  TCheckBox* GetEditLucroExploracao() const { return EditLucroExploracao; }
  void SetEditRendimentosServicos(TCheckBox* pr) { EditRendimentosServicos = pr; }
  TCheckBox* GetEditRendimentosServicos() const { return EditRendimentosServicos; }
  void SetEditOperacoesPessoaVinc(TCheckBox* pr) { EditOperacoesPessoaVinc = pr; }
  TCheckBox* GetEditOperacoesPessoaVinc() const { return EditOperacoesPessoaVinc; }
  void SetEditPagtoTitulosServicos(TCheckBox* pr) { EditPagtoTitulosServicos = pr; }
  TCheckBox* GetEditPagtoTitulosServicos() const { return EditPagtoTitulosServicos; }
  void SetEditParticipConsorcios(TCheckBox* pr) { EditParticipConsorcios = pr; }
  TCheckBox* GetEditParticipConsorcios() const { return EditParticipConsorcios; }
  void SetEditRendimentosExterior(TCheckBox* pr) { EditRendimentosExterior = pr; }
  TCheckBox* GetEditRendimentosExterior() const { return EditRendimentosExterior; }
  void SetEditPagamentosExterior(TCheckBox* pr) { EditPagamentosExterior = pr; }
  TCheckBox* GetEditPagamentosExterior() const { return EditPagamentosExterior; }
  void SetEditZonasProc(TCheckBox* pr) { EditZonasProc = pr; }
  TCheckBox* GetEditZonasProc() const { return EditZonasProc; }
  void SetEditAreasLivre(TCheckBox* pr) { EditAreasLivre = pr; }
  TCheckBox* GetEditAreasLivre() const { return EditAreasLivre; }
  void SetEditDesenquadramento(TCheckBox* pr) { EditDesenquadramento = pr; }
  TCheckBox* GetEditDesenquadramento() const { return EditDesenquadramento; }
  void SetEditPJSujeitaAliqCSLL(TCheckBox* pr) { EditPJSujeitaAliqCSLL = pr; }
  TCheckBox* GetEditPJSujeitaAliqCSLL() const { return EditPJSujeitaAliqCSLL; }
  void SetEditAtividadeRural(TCheckBox* pr) { EditAtividadeRural = pr; }
  TCheckBox* GetEditAtividadeRural() const { return EditAtividadeRural; }
  void SetEditDataDesenquadramento(TEdit_Date_Padrao_KVT* pr) { EditDataDesenquadramento = pr; }
  TEdit_Date_Padrao_KVT* GetEditDataDesenquadramento() const { return EditDataDesenquadramento; }
  void SetEditApliRegPreTrans(TComboBox* pr) { EditApliRegPreTrans = pr; }
  TComboBox* GetEditApliRegPreTrans() const { return EditApliRegPreTrans; }
  void SetEditFormaEscrit(TComboBox* pr) { EditFormaEscrit = pr; }
  TComboBox* GetEditFormaEscrit() const { return EditFormaEscrit; }
  void SetEditFormulaRecBruta12(TEdit* pr) { EditFormulaRecBruta12 = pr; }
  TEdit* GetEditFormulaRecBruta12() const { return EditFormulaRecBruta12; }
  void SetEditFormulaRecBruta32(TEdit* pr) { EditFormulaRecBruta32 = pr; }
  TEdit* GetEditFormulaRecBruta32() const { return EditFormulaRecBruta32; }
  void SetEditFormulaCSLL(TEdit* pr) { EditFormulaCSLL = pr; }
  TEdit* GetEditFormulaCSLL() const { return EditFormulaCSLL; }
  void SetEditTipoEstabelecimento(TComboBox_Loockup_Padrao_KVT* pr) { EditTipoEstabelecimento = pr; }
  TComboBox_Loockup_Padrao_KVT* GetEditTipoEstabelecimento() const { return EditTipoEstabelecimento; }
  void SetEditEscrituracaoProcessamento(TCheckBox* pr) { EditEscrituracaoProcessamento = pr; }
  TCheckBox* GetEditEscrituracaoProcessamento() const { return EditEscrituracaoProcessamento; }
  void SetEditRegimeEspecialST(TComboBox* pr) { EditRegimeEspecialST = pr; }
  TComboBox* GetEditRegimeEspecialST() const { return EditRegimeEspecialST; }
  void SetEditArquivo(TEdit* pr) { EditArquivo = pr; }
  TEdit* GetEditArquivo() const { return EditArquivo; }
  void SetEditIgnoraZeramento(TCheckBox* pr) { EditIgnoraZeramento = pr; }
  TCheckBox* GetEditIgnoraZeramento() const { return EditIgnoraZeramento; }
  void SetEditNumFolhasDiario(TEdit* pr) { EditNumFolhasDiario = pr; }
  TEdit* GetEditNumFolhasDiario() const { return EditNumFolhasDiario; }
  void SetEditNumDiario(TEdit* pr) { EditNumDiario = pr; }
  TEdit* GetEditNumDiario() const { return EditNumDiario; }
  void SetEditRegistroDiario(TEdit* pr) { EditRegistroDiario = pr; }
  TEdit* GetEditRegistroDiario() const { return EditRegistroDiario; }
  void SetEditAvaliacaoEstoque(TComboBox* pr) { EditAvaliacaoEstoque = pr; }
  TComboBox* GetEditAvaliacaoEstoque() const { return EditAvaliacaoEstoque; }
  void SetEditAltCapital(TComboBox* pr) { EditAltCapital = pr; }
  TComboBox* GetEditAltCapital() const { return EditAltCapital; }
  void SetEditTotalSCP(TEdit* pr) { EditTotalSCP = pr; }
  TEdit* GetEditTotalSCP() const { return EditTotalSCP; }
  void SetEditAliqReducao(TEdit* pr) { EditAliqReducao = pr; }
  TEdit* GetEditAliqReducao() const { return EditAliqReducao; }
  void SetEditNumIniFunc(TEdit* pr) { EditNumIniFunc = pr; }
  TEdit* GetEditNumIniFunc() const { return EditNumIniFunc; }
  void SetEditNumFimFunc(TEdit* pr) { EditNumFimFunc = pr; }
  TEdit* GetEditNumFimFunc() const { return EditNumFimFunc; }
  void SetEditEntidadeIsenta(TComboBox* pr) { EditEntidadeIsenta = pr; }
  TComboBox* GetEditEntidadeIsenta() const { return EditEntidadeIsenta; }
  void SetEditSobreReceitaBruta(TComboBox* pr) { EditSobreReceitaBruta = pr; }
  TComboBox* GetEditSobreReceitaBruta() const { return EditSobreReceitaBruta; }
  TCheckBox* ckVlrApuracao = nullptr;
  TEdit* EdArquivoBrisa = nullptr;
  void SetAnoCalendario(int pr) { AnoCalendario = pr; }
  void SetIndAnoCalendadio(int pr) { IndAnoCalendadio = pr; }
  void SetApurarIPI(bool pr) { ApurarIPI = pr; }
  bool GetApurarIPI() const { return ApurarIPI; }
  void SetExpDIPJ(TGeradorExportacao_KVT* pr) { ExpDIPJ = pr; }
  void SetHeaderDIPJ(THeaderExportacao_KVT* pr) { HeaderDIPJ = pr; }
  void SetEndDIPJ(TEndExportacao_KVT* pr) { EndDIPJ = pr; }
  void SetGhArqDIPJR01(TGroupHeaderExportacao_KVT* pr) { GhArqDIPJR01 = pr; }
  void SetGhArqDIPJR02(TGroupHeaderExportacao_KVT* pr) { GhArqDIPJR02 = pr; }
  void SetGhArqDIPJR03(TGroupHeaderExportacao_KVT* pr) { GhArqDIPJR03 = pr; }
  void SetGhArqDIPJR13(TGroupHeaderExportacao_KVT* pr) { GhArqDIPJR13 = pr; }
  void SetGhArqDIPJR14A(TGroupHeaderExportacao_KVT* pr) { GhArqDIPJR14A = pr; }
  void SetGhArqDIPJR14B(TGroupHeaderExportacao_KVT* pr) { GhArqDIPJR14B = pr; }
  void SetGhArqDIPJR18A(TGroupHeaderExportacao_KVT* pr) { GhArqDIPJR18A = pr; }
  void SetGhArqDIPJR19(TGroupHeaderExportacao_KVT* pr) { GhArqDIPJR19 = pr; }
  void SetGhArqDIPJR20(TGroupHeaderExportacao_KVT* pr) { GhArqDIPJR20 = pr; }
  void SetGhArqDIPJR21(TGroupHeaderExportacao_KVT* pr) { GhArqDIPJR21 = pr; }
  void SetGhArqDIPJR22(TGroupHeaderExportacao_KVT* pr) { GhArqDIPJR22 = pr; }
  void SetGhArqDIPJR23(TGroupHeaderExportacao_KVT* pr) { GhArqDIPJR23 = pr; }
  void SetGhArqDIPJR24(TGroupHeaderExportacao_KVT* pr) { GhArqDIPJR24 = pr; }
  void SetGhArqDIPJR25(TGroupHeaderExportacao_KVT* pr) { GhArqDIPJR25 = pr; }
  void SetGhArqDIPJR26(TGroupHeaderExportacao_KVT* pr) { GhArqDIPJR26 = pr; }
  void SetGhArqDIPJR54(TGroupHeaderExportacao_KVT* pr) { GhArqDIPJR54 = pr; }
  void SetGhArqDIPJR59(TGroupHeaderExportacao_KVT* pr) { GhArqDIPJR59 = pr; }
  void SetGhArqDIPJR60(TGroupHeaderExportacao_KVT* pr) { GhArqDIPJR60 = pr; }
  void SetGhArqDIPJR61A(TGroupHeaderExportacao_KVT* pr) { GhArqDIPJR61A = pr; }
  void SetArquivoExportar(std::vector<std::string>* pr) { ArquivoExportar = pr; }
  std::vector<std::string>* GetArquivoExportar() const { return ArquivoExportar; }
  // The head office and branches whose establishment records are written, in order (company codes
  // as text).
  std::vector<std::string> ListaEmpresasMatrizFilias;
  // The inconsistency list of the run (handed; never freed here).
  void SetInconsistencias(TInconsistencias_KVT* pr) { FInconsistencias = pr; }
  // The accounting integration's maker (default: none available).
  void SetFabricaIntegracao(TFabricaIntegracaoDIPJ pr) { FFabricaIntegracao = std::move(pr); }
  // The progress frame of the runs (default: one made for the owner, kind 2).
  void SetBarraProgressao(TfrStatusProcesso* pr) { FBarraExterna = pr; }

  // ---- steps (the run calls them in order) ----
  void SelectVazio();
  void CarregaSLBrisa();
  void ConfiguracoesIniciais();
  void ExportaRegistrosIniciais();
  void ExportaRegistrosMatrizFilial();
  void ExportaRegistrosFinais();
  void ExportaR01();
  void ExportaR02();
  void ExportaR03();
  void ExportaR13();
  void ExportaR14A();
  void ExportaR14B();
  void ExportaR18A();
  void CalculaR14A_R18A();
  void ExportaR19(int prInd);
  void ExportaR20(int prInd);
  void ExportaR21(int prInd);
  void ExportaR22(int prInd);
  void ExportaR23(int prInd);
  void ExportaR24(int prInd);
  void ExportaR25(int prInd);
  void ExportaR26(int prInd);
  void ExportaR54();
  void ExportaR59();
  void ExportaR60();
  void ExportaR61A();
  void ExportaDadosContabeis();
  // The lines of the Brisa file loaded (nullptr: none).
  const std::vector<std::string>* GetSLArquivoBrisa() const { return FSLArquivoBrisa.get(); }
  // The rows the last step opened (the in-memory copy of the procedure's result).
  TClientDataSet* GetDados() const { return FDados; }

  // ---- state of the run ----
  int AnoCalendario = 0;
  int IndAnoCalendadio = 0;
  bool ApurarIPI = false;

private:
  TEdit_Date_Padrao_KVT* EditDataIni = nullptr;
  TEdit_Date_Padrao_KVT* EditDataFim = nullptr;
  TCheckBox* EditDeclaracaoRetificadora = nullptr;
  TEdit* EditNumeroRecibo = nullptr;
  TComboBox* EditSituacaoDeclaracao = nullptr;
  TEdit_Date_Padrao_KVT* EditDataEventoSituacao = nullptr;
  TComboBox_Loockup_Padrao_KVT* EditFormaTributacao = nullptr;
  TComboBox* EditQualificacaoPJ = nullptr;
  TComboBox* EditApuracaoIRPJ_CSLL = nullptr;
  TComboBox_Loockup_Padrao_KVT* EditTipoEntidade = nullptr;
  TCheckBox* EditOptanteREFIS = nullptr;
  TCheckBox* EditIsencaoReducao = nullptr;
  TCheckBox* EditOptantePaes = nullptr;
  TCheckBox* EditAdminFundos = nullptr;
  TCheckBox* EditAtivoExterior = nullptr;
  TCheckBox* EditParticipacaoPermanente = nullptr;
  TCheckBox* EditComercioEletronico = nullptr;
  TCheckBox* EditRoyRec = nullptr;
  TCheckBox* EditRoyPagto = nullptr;
  TCheckBox* EditDoacoes = nullptr;
  TCheckBox* EditInovTec = nullptr;
  TCheckBox* EditCapacitacaoInfo = nullptr;
  TCheckBox* EditPJHabilitada = nullptr;
  TCheckBox* EditPoloIndustrial = nullptr;
  TCheckBox* EditOpExterior = nullptr;
  TCheckBox* EditFinorFinamFunres = nullptr;
  TCheckBox* EditParticExterior = nullptr;
  TCheckBox* EditLucroExploracao = nullptr;
  TCheckBox* EditRendimentosServicos = nullptr;
  TCheckBox* EditOperacoesPessoaVinc = nullptr;
  TCheckBox* EditPagtoTitulosServicos = nullptr;
  TCheckBox* EditParticipConsorcios = nullptr;
  TCheckBox* EditRendimentosExterior = nullptr;
  TCheckBox* EditPagamentosExterior = nullptr;
  TCheckBox* EditZonasProc = nullptr;
  TCheckBox* EditAreasLivre = nullptr;
  TCheckBox* EditDesenquadramento = nullptr;
  TCheckBox* EditPJSujeitaAliqCSLL = nullptr;
  TCheckBox* EditAtividadeRural = nullptr;
  TEdit_Date_Padrao_KVT* EditDataDesenquadramento = nullptr;
  TComboBox* EditApliRegPreTrans = nullptr;
  TComboBox* EditFormaEscrit = nullptr;
  TEdit* EditFormulaRecBruta12 = nullptr;
  TEdit* EditFormulaRecBruta32 = nullptr;
  TEdit* EditFormulaCSLL = nullptr;
  TComboBox_Loockup_Padrao_KVT* EditTipoEstabelecimento = nullptr;
  TCheckBox* EditEscrituracaoProcessamento = nullptr;
  TComboBox* EditRegimeEspecialST = nullptr;
  TEdit* EditArquivo = nullptr;
  TCheckBox* EditIgnoraZeramento = nullptr;
  TEdit* EditNumFolhasDiario = nullptr;
  TEdit* EditNumDiario = nullptr;
  TEdit* EditRegistroDiario = nullptr;
  TComboBox* EditAvaliacaoEstoque = nullptr;
  TComboBox* EditAltCapital = nullptr;
  TEdit* EditTotalSCP = nullptr;
  TEdit* EditAliqReducao = nullptr;
  TEdit* EditNumIniFunc = nullptr;
  TEdit* EditNumFimFunc = nullptr;
  TComboBox* EditEntidadeIsenta = nullptr;
  TComboBox* EditSobreReceitaBruta = nullptr;
  TGeradorExportacao_KVT* ExpDIPJ = nullptr;
  THeaderExportacao_KVT* HeaderDIPJ = nullptr;
  TEndExportacao_KVT* EndDIPJ = nullptr;
  TGroupHeaderExportacao_KVT* GhArqDIPJR01 = nullptr;
  TGroupHeaderExportacao_KVT* GhArqDIPJR02 = nullptr;
  TGroupHeaderExportacao_KVT* GhArqDIPJR03 = nullptr;
  TGroupHeaderExportacao_KVT* GhArqDIPJR13 = nullptr;
  TGroupHeaderExportacao_KVT* GhArqDIPJR14A = nullptr;
  TGroupHeaderExportacao_KVT* GhArqDIPJR14B = nullptr;
  TGroupHeaderExportacao_KVT* GhArqDIPJR18A = nullptr;
  TGroupHeaderExportacao_KVT* GhArqDIPJR19 = nullptr;
  TGroupHeaderExportacao_KVT* GhArqDIPJR20 = nullptr;
  TGroupHeaderExportacao_KVT* GhArqDIPJR21 = nullptr;
  TGroupHeaderExportacao_KVT* GhArqDIPJR22 = nullptr;
  TGroupHeaderExportacao_KVT* GhArqDIPJR23 = nullptr;
  TGroupHeaderExportacao_KVT* GhArqDIPJR24 = nullptr;
  TGroupHeaderExportacao_KVT* GhArqDIPJR25 = nullptr;
  TGroupHeaderExportacao_KVT* GhArqDIPJR26 = nullptr;
  TGroupHeaderExportacao_KVT* GhArqDIPJR54 = nullptr;
  TGroupHeaderExportacao_KVT* GhArqDIPJR59 = nullptr;
  TGroupHeaderExportacao_KVT* GhArqDIPJR60 = nullptr;
  TGroupHeaderExportacao_KVT* GhArqDIPJR61A = nullptr;
  std::vector<std::string>* ArquivoExportar = nullptr;
  std::unique_ptr<std::vector<std::string>> FArquivoProprio;
  TInconsistencias_KVT* FInconsistencias = nullptr;
  TFabricaIntegracaoDIPJ FFabricaIntegracao;
  TfrStatusProcesso* FBarraExterna = nullptr;
  TfrStatusProcesso* FBarraProgressao = nullptr;
  int FContBarra = 0;
  int FTotBarra = 7;
  std::string FWhereMatrizFiliais;
  TParserFormulaKVT* FParser = nullptr;  // owned
  std::unique_ptr<std::vector<std::string>> FSLArquivoBrisa;
  // Per register and establishment, the lines [first, last) of its block in the Brisa file.
  std::map<std::string, std::pair<size_t, size_t>> FBlocosBrisa;
  // The companies' CNPJ as registered, read once per run.
  mutable std::map<int, std::string> FCNPJs;
  const std::string& CNPJCadastrado(int prEmpresa) const;
  TClientDataSet* FDados = nullptr;  // owned: the rows of the procedure opened last
  std::string FNomeArquivo;
  std::string FLinhaFim;  // the end record as written
  bool FSalvo = false;

  void Passo(const std::string& prRotulo);
  void Abre(const std::string& prSQL);
  int Empresa() const;
  std::string CNPJEmpresa() const;
  std::string CNPJSemPontuacao(int prEmpresa) const;
  std::string CondicaoEmpresa(const std::string& prColuna) const;
  void PreparaGrupo(TGroupHeaderExportacao_KVT* prGrupo, TClientDataSet* prDados);
  // The Brisa lines of a register for establishment prInd: one contiguous block.
  std::span<const std::string> LinhasBrisa(const std::string& prRegistro, int prInd);
  void MergeBrisaTrimestral(const std::string& prRegistro, const std::vector<std::pair<int, std::string>>& prCampos);
  void ExportaRanking(int prInd, const std::string& prRegistro, bool prProduto);
  void ExportaIPIValores(int prInd, const std::string& prRegistro);
  void Escreve();
};

// The components the host's DIPJ screen makes and hands over: the generator, the header record
// ("DIPJ", the company's CNPJ, the calendar year, 10 reserved blanks: 32 characters), the end record
// ("T9", the file's number of lines in 6 digits, 10 reserved blanks: 18 characters) and one group
// header per register.
struct TComponentesDIPJ {
  TGeradorExportacao_KVT Gerador;
  THeaderExportacao_KVT Header;
  TEndExportacao_KVT End;
  std::map<std::string, TGroupHeaderExportacao_KVT> Grupos;
  static constexpr int kTamanhoHeader = 32;
  static constexpr int kTamanhoEnd = 18;
  // Defines the header and end records for the calendar year and hands everything to prMgr.
  void Liga(TExportacaoDIPJMGR& prMgr, int prAnoCalendario);
};

}  // namespace escrita
