#pragma once
// The municipal ISS export driver: the (company, month) pairs of the selection with the export type of
// each company's city in force that month, routed to the layout manager of each type, which writes the
// city system's declaration files; the lot numbers of the layouts that send numbered lots; the run's
// messages. The driver is also the base of every layout manager: its date handling, file naming,
// shared service-entry sub-select, message texts and the hand-over of the driver's objects
// (TObjExpMunicipal) are the layouts' too.
//
// Decisions kept by every layout: the line writer (Windows-1252, CR LF) keeps trailing blanks; widths
// count characters; amounts are formatted from Currency, never by the locale; a negative amount in a
// field that has no sign refuses the company's file of the month, naming the document and the field;
// a participant's CPF or CNPJ is told by its 11 or 14 digits, never by the stored length.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "export/iss/uExportacaoISSPadraoMGR.h"
#include "platform/rtl/Currency.h"

namespace escrita {

class TCheckBox;
class TComboBox;
class TCustomEdit;
class TEdit;
class TEdit_Codigo_Search_KVT;
class TEmpresasMGR;
class TSociosMGR;
class TStringListWriter;
class TListaLote;
class TExportacaoISS;
class TExportacoesMunicipaisDBMGR;

// One company in one reference month.
struct TDadosISS {
  int FCodTipoISS = 0;  // the ISS export type code
  int FCodEmp = 0;
  int FCodCid = 0;
  int FReferencia = 0;  // YYYYMM
  int FCodIBGE = 0;
  std::string Chave() const;  // the company code left-padded with "0" to six digits
};

// Files written by the layouts of a run.
struct TQtdArquivos {
  int Ok = 0;
  int Erro = 0;
  void Clear() { Ok = Erro = 0; }
};

// What the driver lends a layout for its run: references only, nothing owned.
struct TObjExpMunicipal {
  const std::vector<TDadosISS>* FDadosISSExp = nullptr;
  TfrStatusProcesso* FStatusProgresso = nullptr;
  TComboBox* FTipoLanc = nullptr;
  TCheckBox* FBHISSSomenteDeducao = nullptr;
  TCheckBox* FVlrISSAtvm = nullptr;
  TComboBox* FCbTipoExportacao = nullptr;
  TCheckBox* FCkRetificadora = nullptr;
  TQtdArquivos* FQtdArquivosExportados = nullptr;
  TInconsistencias_KVT* FInconsistencias = nullptr;
  TCustomEdit* FArquivo = nullptr;
  TEmpresasMGR* FDaoEmpresa = nullptr;
  TSociosMGR* FDaoSocio = nullptr;
  TCheckBox* FckNaoExpParticipantesGaspar = nullptr;
  TCheckBox* FckNaoExpParticipantesParnamirim = nullptr;
  TCheckBox* FckNaoExpParticipantesBlumenau = nullptr;
  TCheckBox* FckNaoExpParticipantesJaboatao = nullptr;
  TCheckBox* FckNaoExpParticipantesOlinda = nullptr;
  TCheckBox* FckNaoExpParticipantesSantoAgo = nullptr;
  TCheckBox* FckNaoExpParticipantesSaoPaulo = nullptr;
  TCheckBox* FckNaoExpParticipantesRecife = nullptr;
  TCheckBox* FckNaoExpParticipantesRioJaneiro = nullptr;
  TCheckBox* FckNaoExpParticipantesCidade = nullptr;
  TComboBox* FcbBaseLegalISS = nullptr;
  TCheckBox* FckNaoExpParticipantesLuizAlves = nullptr;
  TCheckBox* FckNaoExpParticipantesSaoJoseDosCampos = nullptr;
  TListaLote* FListaLote = nullptr;
  TEdit* FEditLote = nullptr;
  TCheckBox* FckNaoExpRPA = nullptr;
  TCheckBox* FckExpServRedZ = nullptr;
  TEdit* FedTipoDoc = nullptr;
  TEdit* FedCODATVM = nullptr;
  void Clear() { *this = TObjExpMunicipal(); }
};

// A layout of the routing table: its export code, its name, the manager that writes it (none: the
// database writes it, or it is not written by this module yet) and the condition under which it runs.
struct TLeiauteISS {
  int Codigo = 0;
  const char* Nome = "";
  std::function<TExportacoesMunicipaisDBMGR*(TComponent*)> Cria;
  // Runs only for a selection of at most one row and the given control assigned.
  enum TCondicao { ccNenhuma, ccUmaLinhaExpServRedZ, ccUmaLinhaLote, ccUmaLinhaCkCidade } Condicao = ccNenhuma;
};

class TExportacoesMunicipaisDBMGR : public TExportacaoISSPadraoMGR {
  KVT_CLASS(TExportacoesMunicipaisDBMGR, TExportacaoISSPadraoMGR)

public:
  using TExportacaoISSPadraoMGR::TExportacaoISSPadraoMGR;
  ~TExportacoesMunicipaisDBMGR() override;

  // The driver, on the SQL-only set-up ("dmKVTConsulta", "TBSQL", "TSQL").
  static TExportacoesMunicipaisDBMGR* CreateMgr(TComponent* prOwner);
  // The base's, then no host control, empty lists and counters.
  bool Inicializa() override;

  // The layouts in their running order (the routing table).
  static const std::vector<TLeiauteISS>& Leiautes();

  // ---- host controls (handed, never freed here)
  TEdit_Codigo_Search_KVT* CodISS = nullptr;
  TEdit_Codigo_Search_KVT* CodCid = nullptr;
  TEdit* EditLote = nullptr;
  TComboBox* cbTipoExportacao = nullptr;
  TCheckBox* CheckBHISSSomenteDeducao = nullptr;
  TCheckBox* CheckVlrISSAtvm = nullptr;
  TCheckBox* ckRetificadora = nullptr;
  TCheckBox* ckExpServRedZ = nullptr;
  TCheckBox* ckNaoExpRPA = nullptr;
  TEdit* edTipoDoc = nullptr;
  TEdit* edCODATVM = nullptr;
  TComboBox* cbBaseLegalISS = nullptr;
  TCheckBox* ckNaoExpParticipantesGaspar = nullptr;
  TCheckBox* ckNaoExpParticipantesParnamirim = nullptr;
  TCheckBox* ckNaoExpParticipantesBlumenau = nullptr;
  TCheckBox* ckNaoExpParticipantesJaboatao = nullptr;
  TCheckBox* ckNaoExpParticipantesOlinda = nullptr;
  TCheckBox* ckNaoExpParticipantesSantoAgo = nullptr;
  TCheckBox* ckNaoExpParticipantesSaoPaulo = nullptr;
  TCheckBox* ckNaoExpParticipantesRecife = nullptr;
  TCheckBox* ckNaoExpParticipantesRioJaneiro = nullptr;
  TCheckBox* ckNaoExpParticipantesCidade = nullptr;
  TCheckBox* ckNaoExpParticipantesLuizAlves = nullptr;
  TCheckBox* ckNaoExpParticipantesSaoJoseDosCampos = nullptr;
  void SetckNaoExpRPA(TCheckBox* prCheck) { ckNaoExpRPA = prCheck; }

  // The run: the company query, the routing, each layout with items, the lot numbers, the closing
  // dialog with the number of files written.
  void Execute() override;

  // ---- what a run leaves
  const TQtdArquivos& GetQtd() const { return FQtd; }
  const std::vector<std::string>& GetArquivosExp() const { return FArquivosExp; }
  // The items routed to the layout of export code prCodigo (empty for an unknown code).
  const std::vector<TDadosISS>& GetDadosISS(int prCodigo) const;
  // Companies whose city has no export type with a layout (six-digit keys, sorted, each once).
  const std::vector<std::string>& GetListaInconsistentes() const { return FListaInconsistentes; }
  // The error of the last lot script (empty when it ran or there was none).
  const std::string& GetErroLote() const { return FErroLote; }
  int GetNumeroTotalExportacoes() const;

  // ---- for the layout managers
  // Adopts the driver's objects, then creates or clears the line writer; every layout calls it first.
  virtual void Exportar(TObjExpMunicipal& prObj);
  void SetComponentes(TObjExpMunicipal& prObj);
  // Forgets every borrowed object, so that destroying the manager frees none of the driver's.
  void SetFreeComponentes();
  virtual void SetCriaListas();
  virtual void SetLimpaListas();
  // The export type of a layout that numbers lots (0: the layout numbers none).
  virtual int GetCodTipoISS() { return 0; }
  // Records the company under the layout's type in the run's lot list.
  void AddEmpresaListaLote(int prCodEmp);

  // FDataIni and FDataFin of the current item FRefAtu (quoted 'YYYY-MM-DD'): from the screen's start
  // day in the start month, else from the first day of the month; to the screen's end day in the end
  // month, else to the last day of the month.
  void SetDataIniFin();
  // folder / prNomeExportacao_<company, six digits>_<FRefAtu or start_end months>.prExtensao
  std::string GetNomeArquivo(const std::string& prNomeExportacao, const std::string& prExtensao, bool prDataTela) const;
  // Appends the shared select over the company's service entries of the period.
  void GetSubSelectMovSer(std::vector<std::string>& prStringList, const std::string& prCodEmp, const std::string& prTipLan,
                          const std::string& prCodTipoNFNormal, const std::string& prCodTipoNFCancelada,
                          bool prSomenteCanceladas, bool prForcaTipLan, bool prDataTela);
  std::string GetSubSelectMovSerTexto(const std::string& prCodEmp, const std::string& prTipLan, bool prForcaTipLan = false);
  // "(1, 2)": the companies of the layout's items in the month FRefAtu (all months when empty); "(0)".
  std::string GetWhereInEmp() const;
  bool GetIntegracaoRHNotasIncompletas();
  std::string GetMsgIntegracaoRHNotasIncompletas() const;
  std::string GetMsgIncSemMovimento() const;
  static std::string getAvisoParticipanteSemCidade(const std::string& prCodTer);
  void AddAviso(const std::string& prMsg);
  void LancaAvisos(const std::string& prCategoria);
  // An informative entry of category prCategoria.
  void AddInformativo(const std::string& prMensagem, const std::string& prCategoria);
  // The same for a company-month whose file is refused (counted in GetRecusas).
  void AddRecusa(const std::string& prMensagem, const std::string& prCategoria);
  // Company-months of the run whose file was refused or has no layout, and failed lot scripts.
  int GetRecusas() const { return FRecusas; }
  // Saves the line writer as the current item's file of layout prNome (extension txt), counts it and
  // lists it; answers the path.
  std::string SalvaArquivoItem(const std::string& prNome, const std::string& prExtensao = "txt");
  // Saves the line writer at prCaminho, counts the file and lists it; answers the path.
  std::string GravaArquivoExp(const std::string& prCaminho);
  // The start of a loop over the layout's items: the progress frame's second bar named prNome and
  // sized to the items; answers the first bar's position, which FimItemLaco moves on from.
  int IniciaLacoItens(const std::string& prNome, bool prMostra = false);
  // The end of item prItem of such a loop: the item's lists cleared and both bars moved.
  void FimItemLaco(int prInicio, int prItem);
  int QtdItens() const { return FDadosISSExpAtual ? static_cast<int>(FDadosISSExpAtual->size()) : 0; }
  // The usual layout loop: for each item, while not cancelled, FEmpAtu/FRefAtu, the company row, then
  // prItem (which writes the item's lines and answers false to refuse the file), the warnings, the
  // file or the no-movement message, the payroll message; then the progress.
  // prCaminho, when given, answers the full path of the item's file in place of the usual name.
  void LoopPadrao(const std::string& prNome, const std::function<bool()>& prItem, bool prSemMovimentoComArquivo = false,
                  const std::function<std::string()>& prCaminho = nullptr);
  // The digits in cents of the manager's column prCampo (of a value without sign), zero-filled to
  // prTam; a negative value records the refusal of the item's file (FRecusaValor), naming the
  // document (column BDNUMDOCINI) and the column, and is written without its sign.
  std::string GetCentavos(const char* prCampo, int prTam);
  std::string GetCentavos(Currency prValor, const std::string& prCampo, const std::string& prDocumento, int prTam);
  // The first refusal of the item being written (empty: none).
  std::string FRecusaValor;
  // The folder edit's text joined with prNome.
  std::string GetCaminhoPasta(const std::string& prNome) const;

  // The loop of the layouts written by a file object: for each item, while not cancelled, the
  // company row, then prSQL's query; when it has rows, or for the layout's first item, prCria makes
  // the file object (position i of the item), which gets the rows and writes its file; its problems
  // become warnings of category prNome ("Empresa: <company>, referência <MM/YYYY>, <problem>
  // (serviços tomados)"); a file saved is counted, listed and its company recorded for the lot
  // numbers; then the payroll message and the progress.
  void LoopObjetoArquivo(const std::string& prNome, const std::function<std::string()>& prSQL,
                         const std::function<std::unique_ptr<TExportacaoISS>(int)>& prCria, bool prAvisoRH = true);
  // "left join TTERCEIRO_REF <prAlias> ...": the registration of participant prCodTer (a column
  // text) valid at reference prRef (the greatest month not after it, else the first one after it).
  // The registration keeps the name, document, city, country and state registration of that month;
  // a participant without one keeps those of its record (coalesce with TTERCEIRO).
  static std::string GetJoinTerceiroRef(const std::string& prAlias, const std::string& prCodTer, int prRef);
  // The number typed in the lot edit the screen gave (0 without one).
  int GetValorEditLote() const;

  // Texts of the item being written.
  std::string FEmpAtu;
  std::string FRefAtu;
  std::string FDataIni;
  std::string FDataFin;
  std::string FLinha;

  TEmpresasMGR* GetDaoEmpresa() const { return FDaoEmpresa; }
  TStringListWriter& GetArquivoExp() { return *FArquivoExp; }
  bool GetCheckMarcado(TCheckBox* prCheck) const;

protected:
  // The layout's items (borrowed from the driver).
  const std::vector<TDadosISS>* FDadosISSExpAtual = nullptr;
  TComboBox* FcbTipoExportacaoObj = nullptr;
  TCheckBox* FCheckBHISSSomenteDeducaoObj = nullptr;
  TCheckBox* FCheckVlrISSAtvmObj = nullptr;
  TCheckBox* FckRetificadoraObj = nullptr;
  TCheckBox* FckNaoExpParticipantesCidadeObj = nullptr;
  TComboBox* FcbBaseLegalISSObj = nullptr;
  TObjExpMunicipal FObjRecebido;  // the references a layout adopted
  TQtdArquivos* FQtdExp = nullptr;  // borrowed in a layout, the driver's own FQtd in the driver
  TEmpresasMGR* FDaoEmpresa = nullptr;  // owned by the driver, borrowed in a layout
  TSociosMGR* FDaoSocio = nullptr;      // owned by the driver, borrowed in a layout
  bool FDonoConsultas = false;          // the driver owns the two queries
  std::unique_ptr<TStringListWriter> FArquivoExp;
  std::vector<std::string> FArquivosExp;
  std::vector<std::string> FListaAvisos;  // sorted, each once
  TListaLote* FListaLoteAtual = nullptr;  // borrowed
  TEdit* FEditLoteObj = nullptr;          // borrowed

private:
  void CriaListasExp();
  void SetDaoEmpresa();
  void SetDaoSocio();
  void GetDadosISS();
  void LoadObj(const std::vector<TDadosISS>& prLista);
  void ExecutaLeiaute(const TLeiauteISS& prLeiaute, const std::vector<TDadosISS>& prLista);
  void GETISSLayoutProprio(const std::vector<TDadosISS>& prLista);
  void SalvarNumeroLote();
  void LiberaConsultas();

  std::vector<std::pair<int, std::vector<TDadosISS>>> FListas;  // by the order of Leiautes()
  std::vector<std::string> FListaInconsistentes;
  TObjExpMunicipal FObjExp;
  TExportacoesMunicipaisDBMGR* FDaoExpISS = nullptr;  // owned: the layout being run
  TQtdArquivos FQtd;
  std::unique_ptr<TListaLote> FListaLote;
  std::string FErroLote;
  int FRecusas = 0;
};

}  // namespace escrita
