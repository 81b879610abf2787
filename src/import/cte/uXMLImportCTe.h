#pragma once
// Importer of CT-e, CT-e OS and simplified CT-e XML files, of their cancellation events and of their
// voided number ranges, into the transport entries and exits of one company. The entry header
// managers it owns recognise it by its class when they choose the range of the period locks of a
// capture-service run. The import facade hands it the screen's settings and reads back what the
// files told; the review tells it when the user confirmed and removes from its list of files those
// whose staged exits were confirmed.
//
// A run reads its files one by one and recognises each by its elements (event, transport document,
// voided range, anything else). A document is read from the company's point of view: an annulment
// it issued is an entry of the recipient, one it issued is an exit, one it took is an entry, one of
// another company is ignored (or a subcontracted exit with the company's option). Its participants
// are registered, its header, its single item line and its D100 row are written, and for exits the
// D160 cargo with its D162 documents and the D130 complement. A document that raises while it is
// read leaves no row of it. Cancellations are gathered during the loop and applied after it to the
// run's headers (those still held and those already flushed to the session) and to the company's
// stored ones.

#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "core/uYKTypes.h"
#include "entries/headers/uLancamentoPadraoMGR.h"
#include "platform/kvt/TipoImportacaoAutomatica.h"
#include "platform/kvt/XMLXImport.h"
#include "platform/kvt/dao/ImportacaoPadraoKVT.h"
#include "platform/rtl/Component.h"
#include "platform/rtl/Currency.h"
#include "platform/rtl/Variant.h"

namespace escrita {

class TDAOFactory;
class TClientDataSet;
class TXMLX_Node;
class TEditData;
class TLancamentoEntradaMGR;
class TLancamentoSaidaMGR;
class TLancamentoItemEntradaMGR;
class TLancamentoItemSaidaMGR;
class TNaturezaOperacaoMGR;
class TTERCEIROMGR;
class TTPARGERMGR;
class TOKA_BASE_TVINCMODESPMGR;
class TOKA_EMP_TD100ENTMGR;
class TOKA_EMP_TD100SAIMGR;
class TOKA_EMP_TD130COMPLCONMGR;
class TOKA_EMP_TD160CARGATRANSMGR;
class TOKA_EMP_TD162DOCFISMGR;
class TImportacaoCadTerceiros;
class TImportacaoLancamentoEntrada;
class TImportacaoLancamentoSaida;
class TImportacaoLancamentoEntSai;
class TImportacaoItemLancamentoEntrada;
class TImportacaoItemLancamentoSaida;
class TImportacaoItemLancamentoEntSai;
class TImportacaoD100Ent;
class TImportacaoD100Sai;
class TImportacaoD100Padrao;
class TImportacaoMovSaiD160;
class TImportacaoMovSaiD162;
class TImportacaoMovSaiCarTr;
class TOKA_EMP_TMOVSAICTRMGR;
class TOKA_EMP_TMOVSAICARTRMGR;
class TImportacaoMovIBSCBS;
class TImportacaoAntecipacaoImposto;
class TImportacaoAntecipacaoPR;
class TImportacaoMovIBSCBSEnt;
class TImportacaoMovIBSCBSSai;
class TDAOFactory;
class TOKA_EMP_TD195ENTMGR;
class TOKA_EMP_TD195SAIMGR;
class TObservacaoMGR;
class TOKA_EMP_TPLANILHASNDEBMGR;
class TMovParEntMGR;
class TMovParSaiMGR;
class TImportacaoDeducaoPadrao;
class TFontePaginasNFe;
class TStringListChavesNFEOutrasInfo;
class TOKA_EMP_TMOVDEDPADRAOMGR;

// A file of the import list, with the access key of the document it holds (scheduler documents)
// and, in a capture-service run, the service's id of the document (0: none).
struct TArquivoImportacaoCTe {
  std::string Arquivo;
  std::string ChaveAcesso;
  int IDPulvo = 0;
};

class TXMLImportCTe : public TXMLXImport, public IPeriodoImportacao, public IImportacaoKVT {
  KVT_CLASS(TXMLImportCTe, TXMLXImport)

public:
  explicit TXMLImportCTe(TComponent* prOwner);
  ~TXMLImportCTe() override;

  // First and last date of the import (owned by the importer).
  TEditData* FEditDataIni = nullptr;
  TEditData* FEditDataFin = nullptr;
  TDateTime GetDataIniPeriodo() const override;
  TDateTime GetDataFimPeriodo() const override;

  // ---- Settings of the facade ----------------------------------------------------------
  void SetEmpresa(int prCodEmp) { FCodEmp = prCodEmp; }
  int GetEmpresa() const { return FCodEmp; }
  // Freight mode of incoming and of outgoing documents (the combos' item index; -1 none).
  void SetEditModFreteEnt(int prModFrete) { FModFreteEnt = prModFrete; }
  int GetEditModFreteEnt() const { return FModFreteEnt; }
  void SetEditModFreteSai(int prModFrete) { FModFreteSai = prModFrete; }
  int GetEditModFreteSai() const { return FModFreteSai; }
  // The participant and the nature typed on the screen (0: none); voided ranges need both.
  void SetEditCodTer(int prCodTer) { FCodTer = prCodTer; }
  int GetEditCodTer() const { return FCodTer; }
  void SetEditCodNat(int prCodNat) { FCodNat = prCodNat; }
  int GetEditCodNat() const { return FCodNat; }
  void SetQuebraCaptcha(bool prQuebra) { FQuebraCaptcha = prQuebra; }
  bool GetQuebraCaptcha() const { return FQuebraCaptcha; }
  void SetDataEntradas(bool prData) { FDataEntradas = prData; }
  bool GetDataEntradas() const { return FDataEntradas; }
  // The screen's entry-date edit (a date of 0: the screen has none).
  void SetDataRefEnt(TDateTime prData) { FDataRefEnt = prData; }
  TDateTime GetDataRefEnt() const { return FDataRefEnt; }
  // Exit headers held before they are flushed to the session (2500).
  void SetPacoteSaidas(int prQtd) { FPacoteSaidas = prQtd > 0 ? prQtd : 2500; }
  // The NF-e portal's pages for the cargo the exits carry (borrowed; none: the portal is not reached).
  void SetFontePaginasNFe(TFontePaginasNFe* prFonte) { FFontePaginasNFe = prFonte; }
  // The host answers "não" to the cargo question (the command line).
  void SetRecusaBuscaCargaNFe(bool prRecusa) { FRecusaBuscaCarga = prRecusa; }
  // The NF-e keys the run's exits carry (D162 or Sintegra cargo rows), for the cargo fetch.
  TStringListChavesNFEOutrasInfo* GetListaChavesCarga() const { return FChavesCarga.get(); }
  // The configured actions on inconsistencies (not owned).
  void SetAcoesInconsistenciaDAO(TDAOFactory* prDAO) { FAcoesInconsistencia = prDAO; }

  // ---- Read back by the facade ------------------------------------------------------------
  std::string FCNPJEntrada;
  std::string FCNPJEmitente;
  TDateTime FDataDFe;

  // The exit-entry manager of the import (owned by the run when CriaDAO made it).
  TLancamentoSaidaMGR* FLancamentoSaidaDAO = nullptr;
  // The files of the import (the folder's list).
  std::vector<TArquivoImportacaoCTe> FListaArquivos;

  // The user confirmed the import in the review.
  void SetClickImportou(bool prImportou) { FClickImportou = prImportou; }
  bool GetClickImportou() const { return FClickImportou; }

  // ---- Import interface ----------------------------------------------------------------------
  void ExecutaImportacaoKVT() override { IniciaProcesso(); }
  std::vector<TDAOFactory*> GetListaDAOImportacao() override { return PreencheListaDao(); }
  void IniciaProcesso() { ImportaArquivos(); }
  bool GetCanceladoKVT() const override { return FCancelado; }

  // ---- Run -----------------------------------------------------------------------------------
  void ImportaArquivos() override;
  void CriaDAO() override;
  // Company data and options read at the start of every run.
  void ExecutaSqlAuxiliares();
  // Counts an exit header; flushes the exit headers (and their session children) at the packet
  // size, or when forced.
  void CheckWriteLancamentoSaida(bool prForce);
  void CheckWrite() { CheckWriteLancamentoSaida(true); }
  bool ExisteRegistroParaImportar();
  std::vector<TDAOFactory*> PreencheListaDao();
  void ChamaProcessoTreeView();
  // The final step of a run (after the loop, before the review): the server step of cancellations
  // and voided ranges, then the session's repeated documents leave it.
  void SetDadosFinais();
  // The session's exits of participants new in the run take the keys the review gave them.
  void ReChaveiaParticipantesSaidas(TDAOFactory* prParticipantes);
  // At the confirmation: the observations the plans generated go to the registry and the D195 rows
  // of both sides that name them take their registry codes.
  void GravaObservacoesGeradas();

  // ---- One document --------------------------------------------------------------------------
  void ExtraiDados();
  // Digits of the CT-e's access key (the Id attribute of infCte).
  std::string GetNumeroCTe();
  std::string GetCNPJ(TTipoCNPJ prTipo);
  // An annulment the company issued (CFOP 1206 or 2206).
  bool CTEAnulacao(const std::string& prCFOP, const std::string& prCNPJEmitente) const;
  // A document of the capture service that the plan of inconsistency actions refuses for the side:
  // a transport model without its origin or destination city.
  bool AddInconsistencia(TTipoImpNota prLado);
  // The entry CFOP of an issued one (5 → 1, 6 → 2, 7 → 3; 7358 → 3353), seven digits.
  static std::string CFOPEntrada(const std::string& prCFOP);
  // A city name without its state: "Campinas (SP)" and "SP - Campinas" are "Campinas".
  static std::string fTrataNomCid(const std::string& prNome);
  // Accents taken off (the letters kept).
  static std::string RemoveAcento(const std::string& prTexto);
  // Area code and number of a phone text as the document writes it.
  static void SetDDDFoneConfig(const std::string& prFone, std::string& prDDD, std::string& prNumero);
  // The module's freight indicator of a D100 row by the taker, the side and the issue date.
  static int IndicadorFrete(int prToma, bool prEntrada, TDateTime prEmissao);

  // ---- A passenger ticket ---------------------------------------------------------------------
  // Reads the BP-e under the ticket root set by the file loop: only the company's own are exits.
  void ExtraiDadosBPe();
  std::string GetNumeroBPe();
  TXMLX_Node* FNodeBPe_infBPe = nullptr;

  // ---- IBS/CBS of the document ------------------------------------------------------------------
  // One of the state IBS, the municipal IBS and the CBS.
  struct TGrupoIBSCBS {
    Currency Aliquota, Valor, AliqDif, Diferido, Devolvido, Reducao, Aplicada;
  };
  struct TCreditoIBSCBS {
    std::string Codigo;
    Currency Aliquota, Valor, Suspenso;
  };
  struct TValoresIBSCBS {
    bool Presente = false;  // the document has the IBSCBS group
    int CClassTrib = 0, CST = 0;
    Currency Base;
    TGrupoIBSCBS UF, Mun, CBS;
    TCreditoIBSCBS IBSCred, CBSCred;
  };
  // The IBSCBS group below the document's taxes (element names compared without case).
  TValoresIBSCBS LeIBSCBS(const TXMLX_Node* prImp);
  // The document's IBS/CBS row (keys only without the group).
  void SetDadosMovIBSCBS(TImportacaoMovIBSCBS* prW, int prChave, const TValoresIBSCBS& prValores);
  void SetDadosItem_IBS_CBS(TImportacaoItemLancamentoEntSai* prItem, const TValoresIBSCBS& prValores);
  // ICMS anticipation of an entry's item (company's BDANTECIPICMSCT 2 none, 1 in-state, other PR),
  // when the company computes it and the item's nature anticipates.
  void SetAntecipacaoImpostoCTe(int prChave, int prCodNat, Currency prValor, Currency prBase, Currency prAliq,
                                Currency prICMS, const std::string& prUFTer);
  TImportacaoAntecipacaoImposto* ImportacaoAntecipacaoImposto = nullptr;
  TImportacaoAntecipacaoPR* ImportacaoAntecipacaoImpostoPR = nullptr;
  TImportacaoMovIBSCBSEnt* ImportacaoMovIBSCBSEnt = nullptr;
  TImportacaoMovIBSCBSSai* ImportacaoMovIBSCBSSai = nullptr;

  // ---- Cancellations and voided ranges -------------------------------------------------------
  TClientDataSet* GetCDSNotaCancelada() const { return FCdsNotaCancelada; }
  // Reads the cancellation of the event file into the dataset; the masked key recorded or "".
  std::string ExtraiDadosNotaCancelada(const TXMLX_Node* prRaiz);
  void SetDadosNFInutilizadas(const TXMLX_Node* prInfInut);
  // Applies the run's cancellations to its headers (held and flushed) and the stored ones.
  void SetDadosNotasCanceladas();
  // Whether the company has a stored exit or entry of the key; unless prNaoGrava, it is listed in
  // the cancelled exits or entries.
  bool ExisteNotaBase(const std::string& prChave, bool prNaoGrava, const Variant& prDataCanc);
  void CancelarInutilizarLancamentos();

  // ---- Managers of a run (owned when CriaDAO made them) ------------------------------------
  TLancamentoEntradaMGR* LancamentoEntradaDAO = nullptr;
  TLancamentoEntradaMGR* LancamentoEntradaCancDAO = nullptr;
  TLancamentoSaidaMGR* LancamentoSaidaCancDAO = nullptr;
  TLancamentoSaidaMGR* LancamentoInutDAO = nullptr;
  TLancamentoItemEntradaMGR* LancamentoItemEntradaDAO = nullptr;
  TLancamentoItemSaidaMGR* LancamentoItemSaidaDAO = nullptr;
  TNaturezaOperacaoMGR* NaturezaDAO = nullptr;
  TTERCEIROMGR* TerceiroDAO = nullptr;
  TDAOFactory* Terceiro_RefDAO = nullptr;
  TTPARGERMGR* ParGerDAO = nullptr;
  TOKA_BASE_TVINCMODESPMGR* VincModEspDAO = nullptr;
  TOKA_EMP_TD100ENTMGR* D100EntDAO = nullptr;
  TOKA_EMP_TD100SAIMGR* D100SaiDAO = nullptr;
  TOKA_EMP_TD130COMPLCONMGR* D130DAO = nullptr;
  TOKA_EMP_TD160CARGATRANSMGR* D160DAO = nullptr;
  TOKA_EMP_TD162DOCFISMGR* D162DAO = nullptr;
  TImportacaoCadTerceiros* ImpCadTerceiros = nullptr;
  TImportacaoLancamentoEntrada* ImportacaoLancamentoEntrada = nullptr;
  TImportacaoLancamentoSaida* ImportacaoLancamentoSaida = nullptr;
  TImportacaoItemLancamentoEntrada* ImportacaoItemEntrada = nullptr;
  TImportacaoItemLancamentoSaida* ImportacaoItemSaida = nullptr;
  TImportacaoD100Ent* ImportacaoD100Ent = nullptr;
  TImportacaoD100Sai* ImportacaoD100Sai = nullptr;
  TImportacaoMovSaiD160* ImportacaoD160Sai = nullptr;
  TImportacaoMovSaiD162* ImportacaoD162Sai = nullptr;
  // A company without an ICMS SPED configuration: the Sintegra transport data and carried goods.
  TOKA_EMP_TMOVSAICTRMGR* SintegraCTRDAO = nullptr;
  TOKA_EMP_TMOVSAICARTRMGR* SintegraCarTrDAO = nullptr;
  TImportacaoMovSaiCarTr* ImportacaoCarTrSai = nullptr;
  // D195/D197 rows (the state plans of the item lines write them): the entries' below their
  // headers, the exits' in the exits' session; installments of both sides; the INSS deductions of
  // both sides and their writers.
  TOKA_EMP_TD195ENTMGR* D195EntDAO = nullptr;
  TOKA_EMP_TD195SAIMGR* D195SaiDAO = nullptr;
  TObservacaoMGR* ObservacaoDAO = nullptr;
  // The Simples Nacional debit sheet of the exits (in the exits' session).
  TOKA_EMP_TPLANILHASNDEBMGR* PlanilhaSNDebDAO = nullptr;
  TMovParEntMGR* MovParEntDAO = nullptr;
  TMovParSaiMGR* MovParSaiDAO = nullptr;
  TOKA_EMP_TMOVDEDPADRAOMGR* DeducaoEntDAO = nullptr;
  TOKA_EMP_TMOVDEDPADRAOMGR* DeducaoSaiDAO = nullptr;
  TImportacaoDeducaoPadrao* ImportacaoDeducaoEnt = nullptr;
  TImportacaoDeducaoPadrao* ImportacaoDeducaoSai = nullptr;
  // The INSS withheld of the document (infTribFed/vINSS) on the header just written, with the
  // header's base as INSS base; posted with the header.
  void SetDadosRetencao(bool prEntrada);
  // After the last flush: the cargo of the carried NF-e completed from the portal's pages, when the
  // run's plan (unattended) or the user (interactive) asks for it.
  void BuscarDadosCargaNFe();
  // After the loop and the last flush: the company's automatic installments (entries, then exits).
  void GeraParcelasAutomaticas();
  // A Simples Nacional company: the base rows of the session's exits (the entries' are written
  // with their item lines).
  void CriaLancamentosSimplesNacional();

  // The toll of the Sintegra data: the components named "PEDAGIO" (accents and case aside).
  Currency GetVlrPedagioCTR() const;

  // Values of a document's element: text trimmed, amount, integer (0 when absent), date (none when
  // empty; a malformed one raises, so that nothing of the document is kept).
  static std::string TextoCTe(const TXMLX_Node* prNode, std::string_view prNome);
  static Currency MoedaCTe(const TXMLX_Node* prNode, std::string_view prNome);
  static int InteiroCTe(const TXMLX_Node* prNode, std::string_view prNome);
  static TDateTime DataCTe(const TXMLX_Node* prNode, std::string_view prNome);

private:
  // A participant of the document as registered.
  struct TParticipanteCTe {
    int Codigo = 0;
    int AltCodigo = 1;
    std::string Nome, UF, CNPJ, IE;
    bool Lido = false;
  };

  void LiberaDAO();
  bool ImportaArquivo(size_t prIndice);
  void Atencao(const std::string& prMensagem, const std::string& prChave = "");
  std::string NomeSemPasta() const;
  void SetNodosCTe();
  int GetToma() const;
  TParticipanteCTe& Papel(TTipoCNPJ prTipo);
  // Registers the participant of the role from its group and address (nothing when absent).
  void LeParticipante(TTipoCNPJ prTipo, const TXMLX_Node* prGrupo, const char* prEndereco, bool prApelidoFantasia);
  const TParticipanteCTe& ParticipanteSaida();
  bool PassaFiltroData(TDateTime prEmissao, bool prEntrada) const;
  void CabecalhoComum(TImportacaoLancamentoEntSai* prCab, bool& prCancelado);
  bool SetDadosNotaEntrada();
  bool SetDadosNotaSaida();
  void SetDadosItem(TImportacaoItemLancamentoEntSai* prItem, int prChave, bool prEntrada);
  void SetDadosD100(TImportacaoD100Padrao* prD100, int prChave, bool prEntrada);
  void SetDadosD130ComplCon();
  void SetDadosD160CargaTrans();
  void SetDadosCargaTransportadaD162();
  void SetDadosConhecimentoTransporteSintegra();
  void SetDadosCargaTransportadaSintegra();
  // Takes back every row the current document wrote (a document that raised).
  void DesfazDocumento();
  void CriaDAOComplementos();
  // A D195 row the state plans left without observation (an action that generates its own, which
  // this import does not register) goes with its D197 rows, and the document tells it.
  void DescartaD195SemObservacao(TDAOFactory* prD195, int prChave);
  // Records a carried NF-e (masked key) of the current exit for the cargo fetch.
  void AdicionaChaveCarga(const std::string& prChaveNFe, int prOrdemD160, int prSessao);
  std::string GetEspecieTabela(const std::string& prModelo);

  int FCodEmp = 0;
  int FModFreteEnt = -1;
  int FModFreteSai = -1;
  int FCodTer = 0;
  int FCodNat = 0;
  bool FQuebraCaptcha = false;
  bool FDataEntradas = false;
  TDateTime FDataRefEnt;
  TDAOFactory* FAcoesInconsistencia = nullptr;
  bool FClickImportou = false;
  bool FCancelado = false;
  int FContSaidas = 0;
  int FPacoteSaidas = 2500;
  int FArquivosLidos = 0;

  // Company data and options of the run.
  std::string FCNPJEmpresa, FNomeEmpresa;
  bool FSpedICMS = false;
  bool FImportarCTeSai = false;
  int FAntecipICMSCT = 2;
  bool FCalcAntICMS = false;
  std::string FUFEmpresa;
  bool FEntNaoImpCTeTom = false;
  // The plan refuses a capture-service CT-e without cities (entries, exits).
  bool FCTeSemCidEnt = false;
  bool FCTeSemCidSai = false;
  bool FZeraCancelada = false;
  bool FApenasProtocolada = false;
  bool FLancaParcelaAuto = false;
  bool FManterParcelas = false;
  bool FSimplesNacional = false;
  bool FImportaNFeReferenciada = false;
  bool FRecusaBuscaCarga = false;
  TFontePaginasNFe* FFontePaginasNFe = nullptr;
  std::unique_ptr<TStringListChavesNFEOutrasInfo> FChavesCarga;
  // The list strings the current document added (taken back when it raises).
  std::vector<std::string> FChavesCargaDoc;

  // Work dataset of the run's cancellations and voided ranges.
  TClientDataSet* FCdsNotaCancelada = nullptr;
  std::vector<TObject*> FCriados;

  // State of the document being read.
  TXMLX_Node* FNodeCTe_infCte = nullptr;
  TXMLX_Node* FNodeCTe_ide = nullptr;
  TXMLX_Node* FNodeCTe_emit = nullptr;
  TXMLX_Node* FNodeCTe_rem = nullptr;
  TXMLX_Node* FNodeCTe_dest = nullptr;
  TXMLX_Node* FNodeCTe_exped = nullptr;
  TXMLX_Node* FNodeCTe_receb = nullptr;
  TXMLX_Node* FNodeCTe_toma = nullptr;
  TXMLX_Node* FNodeCTe_vPrest = nullptr;
  TXMLX_Node* FNodeCTe_imp = nullptr;
  TXMLX_Node* FNodeCTe_ICMS00 = nullptr;
  TXMLX_Node* FNodeCTe_infCTeNorm = nullptr;
  TXMLX_Node* FNodeCTe_infCarga = nullptr;
  TXMLX_Node* FNodeCTe_infProt = nullptr;
  TXMLX_Node* FNodeCTe_total = nullptr;
  bool FIsSimplificado = false;
  bool FAnulacao = false;
  bool FNotaSubcontratada = false;
  int FToma = -1;
  int FCIFFOB = -1;
  TDateTime FDataEmi;
  std::string FNumeroCTe, FNumeroBPe;
  int FChaveNotaEnt = 0, FChaveNotaSai = 0;
  bool FSaidaExistia = false;
  int FOrdemCarTrans = 0;
  TParticipanteCTe FPapeis[6];
  // The rows the document wrote so far: (manager, company, key).
  std::vector<std::pair<TDAOFactory*, int>> FEscritos;
  std::vector<std::pair<TImportacaoMovIBSCBS*, int>> FEscritosIBSCBS;
  TValoresIBSCBS FIBSCBS;
  // The classification registry, read once per run: code → (internal code, situation).
  std::map<int, std::pair<int, int>> FClassTrib;
  bool FClassTribLida = false;
};

}  // namespace escrita
