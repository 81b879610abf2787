#pragma once
// Importer of NF-e, NFC-e, NF3e and NFCom XML files into the staged entries and exits of one
// company. The import facade creates it, hands it the screen's settings through its setters, runs
// it (IniciaProcesso) and reads back what the files told (issuer, recipient, DF-e date, kind of
// note); the review tells it when the user confirmed the import. The entry header managers it
// owns take the range of the period locks of a checking run from its date edits.
//
// A run reads its files one by one, recognises each by its elements (walk-in note, voiding return,
// event, authorised note, anything else) and reads every authorised note from the company's point
// of view: its direction, its participant (registered when new), its totals, its entry or exit
// header and its installments. What it cannot read is an attention of its inconsistency list
// carrying {"Arquivo": path}; nothing of a refused note is written.

#include <map>
#include <memory>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "core/uYKTypes.h"
#include "entries/headers/uLancamentoPadraoMGR.h"
#include "import/framework/uEntradasSemParticipante.h"
#include "import/writers/uAjustesM220620Importacao.h"
#include "platform/kvt/TipoImportacaoAutomatica.h"
#include "platform/kvt/XMLXImport.h"
#include "platform/kvt/dao/ImportacaoPadraoKVT.h"
#include "platform/kvt/dao/MarcaRetidos.h"
#include "platform/rtl/Currency.h"

namespace escrita {

class TEditData;
class TDAOFactory;
class TClientDataSet;
class TXMLX_Node;
class TLancamentoEntradaMGR;
class TLancamentoSaidaMGR;
class TMovParMGR;
class TMovParEntMGR;
class TMovParSaiMGR;
class TTERCEIROMGR;
class TTPARGERMGR;
class TImportacaoCadTerceiros;
class TConsultaPreparada;
class TImportacaoLancamentoEntrada;
class TImportacaoLancamentoSaida;
class TImportacaoLancamentoPadrao;
class TImportacaoLancamentoEntSai;
class TOKA_BASE_TVINCMODESPMGR;
class TLancamentoItemEntradaMGR;
class TLancamentoItemSaidaMGR;
class TImportacaoItemLancamentoEntrada;
class TImportacaoItemLancamentoSaida;
class TImportacaoMovProPadrao;
class TImportacaoMovProEnt;
class TImportacaoMovProSai;
class TLancamentoServicoMGR;
class TLancamentoItemServicoMGR;
class TImportacaoLancamentoServico;
class TImportacaoItemLancamentoServico;
class TImportacaoCadProdutos;
class TNaturezaOperacaoMGR;
class TStringListChavesNFEOutrasInfo;
class TImportacaoC113Ent;
class TImportacaoC113Sai;
class TFontePaginasNFe;
class TCarregaDadosC113NFE;
class TPaisMGR;
class TCidadeMGR;
class TNCMMGR;
class TCESTMGR;
class TUfMGR;
class TImportacaoTransferencias;
struct TDadosTransferencia;
class TOKA_BASE_TPLANOACOESTROCAMGR;
class TObservacaoMGR;
class TOKA_BASE_TCLASSTRIBMGR;
class TImportacaoMovIBSCBSEnt;
class TImportacaoMovIBSCBSSai;
class TImportacaoLancamentoC173;
class TImportacaoC100Padrao;
class TImportacaoC100Ent;
class TImportacaoC100Sai;
class TImportacaoC113Padrao;
class TImportacaoMovEntC120;
class TImportacaoMovEntFunRural;
class TOKA_EMP_TC100ENTMGR;
class TOKA_EMP_TC100SAIMGR;
class TOKA_EMP_TMOVENTSAIINFCOMDBMGR;
class TOKA_EMP_TMOVENTINFCOMMGR;
class TOKA_EMP_TMOVSAIINFCOMMGR;
class TOKA_BASE_TCADINFCOMMGR;
class TImportacaoInfComplementar;
class TOKA_EMP_TMOVENTOPIMPMGR;
class TOKA_EMP_TMOVENTFUNRURALMGR;
class TOKA_EMP_TC500ENTDBMGR;
class TOKA_EMP_TC500SAIDBMGR;
class TOKA_EMP_TC590TOTENTMGR;
class TOKA_EMP_TD500ENTDBMGR;
class TOKA_EMP_TD500SAIDBMGR;
class TOKA_EMP_TD590TOTENTMGR;
class TComplementosNF3eNFCom;
class TOKA_EMP_TC195ENTMGR;
class TOKA_EMP_TC195SAIMGR;
class TImportacaoC195Padrao;
class TImportacaoC197Padrao;

// A row of the nested IBS/CBS group table: product-dataset field, element tag, enclosing group.
struct TCampoExcecaoGetPai {
  const char* Campo;
  const char* Tag;
  const char* Grupo;
};

class TXMLImportNFe : public TXMLXImport, public IPeriodoImportacao, public IImportacaoKVT {
  KVT_CLASS(TXMLImportNFe, TXMLXImport)

public:
  explicit TXMLImportNFe(TComponent* prOwner);
  ~TXMLImportNFe() override;

  // First and last date of the import (owned by the importer).
  TEditData* FEditDataIni = nullptr;
  TEditData* FEditDataFin = nullptr;

  TDateTime GetDataIniPeriodo() const override;
  TDateTime GetDataFimPeriodo() const override;

  // ---- Settings of the facade ----------------------------------------------------------
  void SetEmpresa(int prCodEmp) { FCodEmp = prCodEmp; }
  int GetEmpresa() const { return FCodEmp; }
  // The nature typed on the screen, as the digits of a nature code (0: none typed).
  void SetCodNat(int prCodNat) { FCodNat = prCodNat; }
  int GetCodNat() const { return FCodNat; }
  // The participant of the screen (0: none).
  void SetTer(int prCodTer) { FCodTer = prCodTer; }
  int GetTer() const { return FCodTer; }
  void SetDataEntradas(bool prData) { FDataEntradas = prData; }
  bool GetDataEntradas() const { return FDataEntradas; }
  // The screen's entry-date edit (a date of 0: the screen has none).
  void SetDataRefEnt(TDateTime prData) { FDataRefEnt = prData; }
  TDateTime GetDataRefEnt() const { return FDataRefEnt; }
  // Kind of document imported: the run reads NFC-e files exactly when it is tdNFCe.
  void SetModelo(TTipoDocumentoXML prModelo);
  TTipoDocumentoXML GetModelo() const { return FModelo; }
  void SetIsNFCe(bool prNFCe) { FIsNFCe = prNFCe; }
  bool IsNFCe() const { return FIsNFCe; }
  // The configured actions on inconsistencies (not owned).
  void SetAcoesInconsistenciaDAO(TDAOFactory* prDAO) { FAcoesInconsistencia = prDAO; }
  TDAOFactory* GetAcoesInconsistenciaDAO() const { return FAcoesInconsistencia; }
  void SetQuebrarCaptchaManual(bool prManual) { FQuebrarCaptchaManual = prManual; }
  bool GetQuebrarCaptchaManual() const { return FQuebrarCaptchaManual; }
  // Payment indicator chosen on the screen; -1 (default): the note's own.
  void SetPagamento(int prPagamento) { FPagamento = prPagamento; }
  int GetPagamento() const { return FPagamento; }
  // The screen's extemporaneous-date edit (a date of 0: the screen has none).
  void SetDataExtemporanea(TDateTime prData) { FDataExtemporanea = prData; }
  TDateTime GetDataExtemporanea() const { return FDataExtemporanea; }
  void SetDigitarCaptcha(bool prDigitar) { FDigitarCaptcha = prDigitar; }
  bool GetDigitarCaptcha() const { return FDigitarCaptcha; }
  // Directions to import.
  void SetDadosImportar(TTDadosImportar prDados) { FDadosImportar = prDados; }
  TTDadosImportar GetDadosImportar() const { return FDadosImportar; }
  void SetQtdNotas(int prQtd) { FQtdNotas = prQtd; }
  // The company's own-issue notes are also posted as entries.
  bool FLancEntEmissaoPropria = false;

  // ---- Read back by the facade ------------------------------------------------------------
  std::string FCNPJEmitente;
  std::string FCNPJDestinatario;
  TDateTime FDataDFe;
  int FTipoNFe = tnNenhum;

  // The user confirmed the import in the review.
  void SetClickImportou(bool prImportou) { FClickImportou = prImportou; }
  bool GetClickImportou() const { return FClickImportou; }

  // ---- Import interface ----------------------------------------------------------------------
  void ExecutaImportacaoKVT() override { IniciaProcesso(); }
  std::vector<TDAOFactory*> GetListaDAOImportacao() override;
  void IniciaProcesso() { ImportaArquivos(); }
  // The last run stopped at a cancel before its last file.
  bool GetCanceladoKVT() const override { return FCancelado; }

  // ---- Managers of a run (owned when CriaDAO made them) ------------------------------------
  TLancamentoEntradaMGR* LancamentoEntradaDAO = nullptr;
  TLancamentoEntradaMGR* LancamentoEntradaCancDAO = nullptr;
  TLancamentoSaidaMGR* LancamentoSaidaDAO = nullptr;
  TLancamentoSaidaMGR* LancamentoSaidaCancDAO = nullptr;
  TLancamentoSaidaMGR* LancamentoInutDAO = nullptr;
  TMovParEntMGR* MovParEntDAO = nullptr;
  TMovParSaiMGR* MovParSaiDAO = nullptr;
  TTERCEIROMGR* TerceiroDAO = nullptr;
  TDAOFactory* Terceiro_RefDAO = nullptr;
  TTPARGERMGR* ParGerDAO = nullptr;
  TImportacaoCadTerceiros* ImpCadTerceiros = nullptr;
  TImportacaoLancamentoEntrada* ImportacaoLancamentoEntrada = nullptr;
  TImportacaoLancamentoSaida* ImportacaoLancamentoSaida = nullptr;
  TOKA_BASE_TVINCMODESPMGR* VincModEspDAO = nullptr;

  // Items and product lines (entries; the exits' wait for their session tables and stay null), the
  // natures the item writer reads, the product and unit registries the products of the notes go
  // into (rows held until the review writes them).
  TLancamentoItemEntradaMGR* LancamentoItemEntradaDAO = nullptr;
  TLancamentoItemSaidaMGR* LancamentoItemSaidaDAO = nullptr;
  TNaturezaOperacaoMGR* NaturezaDAO = nullptr;
  TDAOFactory* ProdutoDAO = nullptr;
  TDAOFactory* UnidadeMedidaDAO = nullptr;
  TImportacaoCadProdutos* ImpCadProdutos = nullptr;
  TImportacaoItemLancamentoEntrada* ImportacaoItemEntrada = nullptr;
  TImportacaoItemLancamentoSaida* ImportacaoItemSaida = nullptr;
  TImportacaoMovProEnt* ImportacaoMovProEnt = nullptr;
  TImportacaoMovProSai* ImportacaoMovProSai = nullptr;

  // Relieved ICMS led into the note's discount, as the product-line writer of each side decided it
  // for the run (CriaDAO).
  bool FLevaICMSDesoneradoEnt = false;
  bool FLevaICMSDesoneradoSai = false;

  // ---- Products and product lines of the current note ------------------------------------------
  // One product-registry record per row of the products dataset (not for NF3e/NFCom entries).
  void CarregaDAOProdutos();
  // Every row of the products dataset becomes a product line of the header just written
  // (FChaveNota) through the product-line writer, which also writes the item lines (and so the
  // header's value); the last line takes what the note's freight, FCP-ST and insurance leave over
  // the others; after the last line the document's C100 totals.
  void CarregaDAOLancamentoProduto(TImportacaoMovProPadrao* prImportacaoMovPro);
  // Right after a line is written, its item line and the line by side: the item keeps the nature
  // the importer accepted for the note's destination (BDPODECFOP 1, so the review does not move
  // it); for a Simples Nacional company that does not import the issuer's ICMS values, the line's
  // base reduction is its nature's (when the nature uses one), else the company's of the side.
  void AjustaItemLinha(TImportacaoMovProPadrao* prImportacaoMovPro, bool prEntrada);
  // After the lines of the header just written: the part of the note's discount no line carries
  // becomes the header's discount and, when no line carries any, is spread over the item lines.
  // NF3e notes spread none; with a Santa Catarina benefit (prAbatimentosSC not below zero) the
  // discount is the rebates of the lines.
  void DescontoNota(TImportacaoMovProPadrao* prImportacaoMovPro, Currency prDescontoProdutos, bool prNF3e,
                    Currency prAbatimentosSC);
  // Spreads a note discount over the item lines of the header prChave of the writer's side: each
  // line less its share, the last one taking what makes them add up to the value less the discount.
  void SetValoresDescontoItem(TImportacaoMovProPadrao* prImportacaoMovPro, int prChave, Currency prValorNota,
                              Currency prDescontoNota);
  // The cooperative nature of a sale to a member: 6160000 for a nature beginning with 6, 5160000 for
  // one beginning with 5, else the nature itself.
  static int GETCFOPCoop(const std::string& prCFOP);
  // The order of an adjustment, benefit or presumed-credit code in table 5.2, -1 when not found; with
  // a state, a code whose first two letters name another state is not looked up.
  int GetCodCBENEF(const std::string& prBDCBNEF, const std::string& prSiglaEmpresa);
  // The nature's first digit made the participant's: entries 1 (the company's state), 2 (another)
  // or 3 (abroad, "EX"); exits 5, 6 or 7.
  int AjustaCFOP(int prCFOP, bool prEntrada) const;

  // ---- Services inside the note -----------------------------------------------------------
  // A service nature (x933000) whose current row of the products dataset has any ISSQN value.
  bool IsNFeComServico(int prCodNat);
  // x933999 gives x933000; any other nature is itself.
  static int GetCFOPServico(int prCODNAT);
  // The same service line met before in the run (its key listed) and linked to its goods entry or
  // exit; the line is listed in any case.
  bool VerificaDuplicidade(TImportacaoMovProPadrao* prImportacaoMovPro, int prCodEmp, int prChaveLan, int prChaveSer,
                           int prCountProd);
  // The links of goods entries and exits to their service entries (not owned; none: no link known).
  TDAOFactory* FVinculosServicoEnt = nullptr;
  TDAOFactory* FVinculosServicoSai = nullptr;
  // The service entry of the current service line (prCdsProduto positioned on it) of the note the
  // line's writer wrote: the service header of the document found or appended, one service item,
  // the link to the goods entry or exit; a line met before in the run writes no item and no link.
  void SetImportacaoLancamentoServico(TImportacaoMovProPadrao* prImportacaoMovPro, TClientDataSet* prCdsProduto);
  // After a written line: its service entry when the line is a service and the plan allows
  // conjugated notes.
  void LancaServicoDaLinha(TImportacaoMovProPadrao* prImportacaoMovPro, int prCodNat);
  // A service entry of the company (prTipLan 0 issued, 1 received) carrying the note's access key
  // is stored.
  bool ServicoGuardado(int prCodEmp, const std::string& prChaveNFe, int prTipLan);
  // The links of the service entries to the staged entries of prEmp (held in memory under the
  // entries' provisional keys, kept in BDCHAVEENTALT) take the keys the keying of the entries'
  // session is about to give them (prPrimeira: the company's first new key); the link of an entry
  // the commit leaves staged (inconsistent) is not written. Run by the entries' commit, before the
  // review writes the service entries with their links.
  void ChaveiaVinculosServicoEntradas(int prEmp, int prPrimeira);
  // The service entries linked to the run's goods entries and exits of company prEmp with access
  // key prChaveNFe (held in memory or staged, under the provisional keys the links carry during the
  // run) are
  // cancelled with them: situation 2, the cancellation's date prData, the value and the item lines
  // zeroed with prZera. Entries and exits alike.
  void CancelaServicosVinculados(int prEmp, const std::string& prChaveNFe, const Variant& prData, bool prZera);
  // ---- DIFAL share of the lines ------------------------------------------------------------
  // The note's DIFAL total for the side written (exits: the destination's share, entries: the
  // issuer's state's), known before the lines.
  void SetDifalTotalNota(bool prEntrada);
  // The accounting value of the current row of the products dataset: products, freight, expenses,
  // insurance, IPI, ST and FCP-ST, less discount and relieved ICMS.
  static Currency GetValorContabilProduto(TClientDataSet* prCdsProduto);
  // The line's share of the note's DIFAL total: its value over the note's total (four decimals)
  // times the DIFAL total (two decimals); 0 when the note's total is 0.
  static Currency GetDescontoIcmsDifalLinha(Currency prValorLinha, Currency prTotalNota, Currency prDifalTotal);
  // Service headers (import mode, written by the review after the goods), their items,
  // withholdings and links, and their writers (CriaDAO; in FCriados).
  void CriaDAOServicos();
  TLancamentoServicoMGR* LancamentoServicoDAO = nullptr;
  TLancamentoItemServicoMGR* LancamentoItemServicoDAO = nullptr;
  TImportacaoLancamentoServico* ImportacaoLancamentoServico = nullptr;
  TImportacaoItemLancamentoServico* ImportacaoItemServico = nullptr;

  // ---- Run -----------------------------------------------------------------------------------
  void ImportaArquivos() override;
  // Frees the managers of a previous run and creates those of this one.
  void CriaDAO() override;
  // Company data and options read at the start of every run.
  void ExecutaSqlAuxiliares();
  bool GetNaoImportaAvulsa() const { return FNaoImportaAvulsa; }
  bool GetEmpresaSpedNormal() const { return FEmpresaSpedNormal; }
  // Counts an exit header; flushes the exit headers at the packet size (or when forced).
  void CheckWriteLancamentoSaida(bool prForce, bool prDepoisCabecalho);
  void CheckWrite();

  // ---- Entries staged in the run's session -------------------------------------------------
  // Asked by the facade of a run without a screen nor anyone to answer (the command line): the
  // entries go to the run's import session in packets of cPacoteEntradas notes, each note's checks
  // run before its packet leaves memory. A company whose Pernambuco incentives build C177 rows from
  // every product line at the end of the run keeps its entries in memory (the commit does not copy
  // those rows).
  static constexpr int cPacoteEntradas = 50;
  void SetEntradasNaSessao(bool prValor) { FEntradasNaSessao = prValor; }
  bool GetEntradasNaSessao() const;
  // Flushes the entries held in memory when the packet is full (or when forced), with their checks.
  void CheckWriteLancamentoEntrada(bool prForce);

  // ---- Log of capture-service and client-file runs ---------------------------------------
  // Kept only in those runs (not read-only) while the marker file exists under the data folder;
  // each line is the moment and the message. The file keeps its latest lines only.
  static std::string GetArquivoLogPulvo();
  static std::string GetMarcadorLogPulvo();
  static constexpr size_t cLinhasLogPulvo = 5000;
  void AddLogPulvo(const std::string& prTexto);
  void GravaLogPulvo();

  // ---- Nested IBS/CBS groups of the products dataset ----------------------------------------
  static bool isCampoExcecao(const std::string& prTag);
  static bool VerificaExcecoesGetPai(const std::string& prTag);
  // Applies the first group row of the grandparent's group and the tag to the products dataset
  // (a currency field, replaced, only while a row is being inserted).
  void GetTagPai(const TXMLX_Node* prAvo, const TXMLX_Node* prPai, const std::string& prTag);
  TClientDataSet* GetCDSProdutos() const { return FCDSProdutos; }
  TClientDataSet* GetCDSTotais() const { return FCDSTotais; }
  // Creates the products and totals datasets (every run; also for a lone reader of a note).
  void CriaDataSets();
  // The products dataset (its columns, empty) and its filling from the current note.
  void CriaCDSProduto();
  void SetDadosProduto();
  void ExtraiDadosProdutosDoc(const TXMLX_Node* prNode);
  // The CFOP of the company's own entry (prTipoEnt) or exit for the issuer's CFOP (seven digits).
  std::string GetCFOP(const std::string& prCFOP, bool prTipoEnt);
  // The CFOP's first digit agrees with the note's destination indicator.
  bool PassarCFOP5(const std::string& prCFOP);
  // Removes every row of the dataset.
  static void LimpaCDS(TClientDataSet* prCDS);

  // ---- One note --------------------------------------------------------------------------
  // Reads the note under the note root set by the file loop.
  void SetDados();
  std::string GetCNPJ_CPF(TTipoCNPJ prTipo);
  bool GetNFeMesmaEmpresa(const std::string& prCnpj) const;
  int GetEmitenteNota();
  TTipoImpNota GetTipoNFe();
  std::string GetNumeroNFe();
  bool GetParticipanteValidoEmpresa();
  void SetDadosparticipante();
  // Area code and number of a phone text.
  static void SetDDDFoneConfig(const std::string& prFone, std::string& prDDD, std::string& prNumero);
  // A CEP of 8 characters becomes "NNNNN-NNN"; any other text is kept.
  static std::string verificaCEP(const std::string& prCEP);
  bool SetDadosNotaEntrada();
  bool SetDadosNotaSaida();
  void SetDadosTotalNF();
  void SetDadosParcelamento(TMovParMGR* prMovPar);
  int GetIndPag();
  // The species of a document model (its link to a species; empty without one).
  std::string GetEspecieTabela(const std::string& prModelo);
  int GetConsumidorFinal();

  // Company of the run: CNPJ (digits), state, whether it keeps installments it gets automatically.
  const std::string& GetCNPJEmpresa() const { return FCNPJEmpresa; }
  const std::string& GetUFEmpresa() const { return FUFEmpresa; }
  int GetChaveNota() const { return FChaveNota; }
  int GetCodTerNota() const { return FCodTerNota; }
  int GetOrigemProduto() const { return FOrigemProduto; }

  // ---- Cancellations, denials and voided ranges ---------------------------------------------
  // The run's cancelled keys and voided ranges (one row each: BDSESSAO, bdCHAVENFE masked or
  // "INUT", bdDATACANC, bdNOMEARQUIVO, bdMODELO, bdSERIE, bdNUMDOCINI, bdNUMDOCFIM, BDIDPULVO).
  TClientDataSet* GetCDSNotaCancelada() const { return FCdsNotaCancelada; }
  // Reads the cancellation (or, with prInutilizacao, the voided range) below the event root of the
  // current file into the dataset; the masked key of a cancellation row added, empty otherwise. An
  // event whose registration status is present and not 135, 136 or 155 adds nothing and is told.
  std::string ExtraiDadosNotaCancelada(const TXMLX_Node* prRaiz, bool prInutilizacao);
  // Before a note is written: true when it must not be imported (not protocolled while only
  // protocolled ones are, or cancelled while its entry is already stored).
  bool fVerificaNotaCancelada();
  // The situation the note's protocol gives its header (2 cancelled, 4 denied, 6 complementary;
  // -1 none) and the cancellation date of a cancelled one.
  int pVerificaNotaCancelada(bool prEntrada, TDateTime& prDataCanc);
  // A voiding return accepted (cStat 102) below prRaiz becomes an exit of situation 5 with the
  // screen's participant (its item line waits for the exit item writer); without the screen's
  // participant or nature it is told and nothing is written.
  void SetDadosNFInutilizadas(const TXMLX_Node* prRaiz);
  // After a note was written: a denied note's header value is zeroed with the zero-cancelled option.
  void DenegaNotas();
  // Whether the company has a stored entry of the access key; with rows allowed, it is listed once
  // in the cancelled entries with prDataCanc.
  bool ExisteNotaBase(const std::string& prChave, int prIDPulvo, bool prNaoAdiciona, const Variant& prDataCanc);
  // A note of the company's entries (prSaida false) or exits stored without its access key (read
  // from a Sintegra file) with the issuer, model, series and number of prChave; an incoming note of
  // a supplier also when its entry was stored without participant, on the note's day of issue.
  bool ExisteNotaSemChave(const std::string& prChave, bool prSaida);
  // The company's entries stored without participant, asked once per run.
  TEntradasSemParticipante FEntradasSemParticipante;
  // Whether the company has a stored exit of the access key.
  bool ExisteSaidaBase(const std::string& prChave);
  // Its query whether a key is stored, prepared once per run (asked for every note).
  std::unique_ptr<TConsultaPreparada> FConsultaNotaBase;
  // The cancellation pass over the run's and the stored entries; its messages (sorted, each once).
  std::vector<std::string> GetDadosNotasCanceladas();
  // The server step for exits and voided ranges, with the report of what was found on neither side.
  void CancelarInutilizarLancamentos();
  // The final step of a run (after the loop, before the review).
  void SetDadosFinais();
  // After the loop, with the company's automatic installments on: the installments of the run's
  // exits (by the session) and, unless the note's own are kept, of its entries not cancelled, from
  // the company's payment plan.
  void GeraParcelasAutomaticas();

  // ---- Import session and review ----------------------------------------------------------
  // Removes the session's repeated documents (exits, and entries when their manager is a session one).
  void BeforeAtualizarTabelasTemporarias();
  // Whether the run left anything for the review (service entries alone do not count).
  bool ExisteRegistroParaImportar();
  // The managers shown in the review, in order.
  std::vector<TDAOFactory*> PreencheListaDao();
  // Opens the host's review "TfrImportacaoNFeTreeView" through the screen registry.
  void ChamaProcessoTreeView();

  // ---- Lookups, transfers and complements of the note ----------------------------------------
  // Countries, cities (with their state), the NCMs with their withheld ST rate, the CESTs by their
  // classification without points and the company's state: made once per importer by
  // ExecutaSqlAuxiliares, reloaded every run.
  TPaisMGR* PaisSql = nullptr;
  TCidadeMGR* CidadeSql = nullptr;
  TNCMMGR* DAONCM = nullptr;
  TCESTMGR* DAOCEST = nullptr;
  TUfMGR* DAOUF = nullptr;
  void CriaConsultasAuxiliares();
  // The transfer detector of the run (borrowed; none: no transfer is collected).
  void SetImportacaoTransferencias(TImportacaoTransferencias* prDetector) { FImportacaoTransferencias = prDetector; }
  TImportacaoTransferencias* GetImportacaoTransferencias() const { return FImportacaoTransferencias; }
  // Whether the note's nature is a transfer: its text names one, or it is a CFOP whose nature does.
  static bool GetIsOpTransf(TDAOFactory* prNaturezas, const std::string& prNatureza);
  // Origin and destination of a transfer to the participant registered as prIE.
  void PreencherDadosCadastraisTransferencia(TDadosTransferencia& prDados, const std::string& prIE);
  // A note of a transfer to a company of the database is recorded with the detector (kind 1 entry,
  // 2 exit) for the header just written.
  void TransferenciaCandidata(int prTipo, TDateTime prData);

  // The run's action plans of the company (both directions, the current month), shared by the
  // header, item and product-line writers; the observations registry of the run (its session); the
  // IBS/CBS classification registry and the IBS/CBS writers of entries and exits (with their flag of
  // notes kept without product lines cleared). Made by CriaDAO, freed with the run's managers.
  TOKA_BASE_TPLANOACOESTROCAMGR* AcoesTrocaDAO = nullptr;
  TObservacaoMGR* ObservacaoDAO = nullptr;
  TOKA_BASE_TCLASSTRIBMGR* ClassTribDAO = nullptr;
  TImportacaoMovIBSCBSEnt* ImportacaoMovIBSCBSEnt = nullptr;
  TImportacaoMovIBSCBSSai* ImportacaoMovIBSCBSSai = nullptr;
  bool FImportacaoSemProduto = false;
  // The sides kept without product lines (either sets FImportacaoSemProduto): a company without an
  // ICMS SPED configuration whose parameter of the side (BDLANPROENT, BDLANPROSAI) is not "TRUE",
  // and entries imported for NF3e or NFCom. Their item lines get IBS/CBS rows; the product lines
  // the writer builds them from are not kept (CriaDAOIBSCBS, at the end of CriaDAO).
  bool FSemProdutoEnt = false, FSemProdutoSai = false;
  void CriaDAOIBSCBS();
  // The item order of the first line of each nature of a header, for the whole run: key the side
  // (entry or exit), the header key and the line's bdCFOP trimmed (an own issue writes both sides of
  // one note, whose header keys may be equal numbers).
  using TChaveOrdemItem = std::tuple<bool, int, std::string>;
  std::map<TChaveOrdemItem, int> FListaOrdensItem;
  static TChaveOrdemItem ChaveOrdemItem(bool prEntrada, int prChave, const std::string& prCFOP);
  // One IBS/CBS row per row of the products dataset for the header just written, through the side's
  // IBS/CBS writer: ordered by the item order of its nature and a counter of the note's rows; a row
  // without classification code writes nothing (the counter still advances). Not for a header found
  // stored, unless its manager re-checks stored notes.
  void CarregaDAOLancamentoSemProduto(bool prEntrada, TImportacaoMovProPadrao* prImportacaoMovPro);
  // Transport data of fuel notes of São Paulo companies (entries under their headers, exits in the
  // run's session), written after the installments of the header.
  TDAOFactory* LancEntDadosGRFDAO = nullptr;
  TDAOFactory* LancSaiDadosGRFDAO = nullptr;
  void SetDadosGRF(bool prSaida);
  void CriaDAOComplementos();
  // Final step of a run, after the cancellations: Funrural values still to compute from their note
  // and the item writers' closing of the company (exits, then entries).
  void FinalizaComplementos();

  // The first element of that name below the note root (any depth, document order). The groups
  // several steps ask for are found in one walk and kept while a TGruposDaNotaGuardados lives (the
  // note's data, SPED complements and observations of a file, or SetDados alone), for that root
  // only; any other name, root or moment searches the document.
  TXMLX_Node* GrupoDaNota(std::string_view prNome) const;
  static constexpr std::string_view cGruposDaNota[] = {"ide",  "emit",     "dest", "det", "NFdet",  "total",
                                                       "transp", "cobr", "cobranca", "pag", "infAdic"};
  const TXMLX_Node* FGruposDaNotaRaiz = nullptr;  // the root FGruposDaNota were found under; nullptr: none kept
  TXMLX_Node* FGruposDaNota[std::size(cGruposDaNota)] = {};
  // Finds the groups of the current note root and lets them go when it ends; one made while an
  // outer one keeps them for the same root leaves them to it.
  class TGruposDaNotaGuardados {
  public:
    explicit TGruposDaNotaGuardados(TXMLImportNFe& prImportacao);
    // The same with the groups found already (one per name of cGruposDaNota, under the current
    // note root); an empty prAchados finds them.
    TGruposDaNotaGuardados(TXMLImportNFe& prImportacao, std::span<TXMLX_Node* const> prAchados);
    ~TGruposDaNotaGuardados();
    TGruposDaNotaGuardados(const TGruposDaNotaGuardados&) = delete;
    TGruposDaNotaGuardados& operator=(const TGruposDaNotaGuardados&) = delete;

  private:
    TXMLImportNFe* FImportacao = nullptr;  // whose groups this one lets go; nullptr: an outer one's
  };

  // The note root and protocol of the current file (the file loop sets them; tests of one note too).
  TXMLX_Node* FNodeNF_InfNfe = nullptr;
  TXMLX_Node* FNodeNF_protNFe = nullptr;
  // The document root the file loop searched for FNodeNF_protNFe (its first "protNFe" below it,
  // nullptr when it has none); nullptr when no loop searched.
  const TXMLX_Node* FRaizDoProtNFe = nullptr;
  TXMLX_Node* FNodeNF_ide = nullptr;
  std::string FSiglaUFTer;

  // ---- Referenced notes completed from the portal --------------------------------------------
  // The run's referenced keys (the importer's own: SetDadosC113 adds each valid one), completed by the
  // portal's pages through the C113 writers below, and the source of the pages (the host's portal
  // client; borrowed).
  TStringListChavesNFEOutrasInfo* GetListaChavesReferenciadas();
  void SetFontePaginasNFe(TFontePaginasNFe* prFonte) { FFontePaginasNFe = prFonte; }
  // After the start questions, the C113 loader over the referenced keys (the first step of
  // ExisteRegistroParaImportar); without a page source the keys are reported as not fetched.
  void BuscarDadosC113NFE();
  // ---- SPED complements of a note ----------------------------------------------------------
  // Managers CriaDAO makes for them: those of entries hang on the entry headers (written with them
  // by the review), those of exits on the exit headers, in the exits' import session.
  TOKA_EMP_TC100ENTMGR* C100EntDAO = nullptr;
  TOKA_EMP_TC100SAIMGR* C100SaiDAO = nullptr;
  TOKA_EMP_TMOVENTINFCOMMGR* InfComEntDAO = nullptr;
  TOKA_EMP_TMOVSAIINFCOMMGR* InfComSaiDAO = nullptr;
  // The registry of complementary-information texts: each C110 description (its first 255
  // characters) staged in its session, merged into the registry by the review's confirmation.
  TOKA_BASE_TCADINFCOMMGR* CadInfComDAO = nullptr;
  std::shared_ptr<TImportacaoInfComplementar> FImportacaoInfComplementar;
  void SetDadosInformacoesComplementares(const std::string& prDescricao);
  // Frees the registry manager; the texts it staged (merged by a confirmation, or of a run never
  // confirmed) leave its session.
  void LiberaInfComplementares();
  TOKA_EMP_TMOVENTOPIMPMGR* OpImpEntDAO = nullptr;
  TOKA_EMP_TMOVENTFUNRURALMGR* FunRuralEntDAO = nullptr;
  TImportacaoC100Ent* ImportacaoC100Ent = nullptr;
  TImportacaoC100Sai* ImportacaoC100Sai = nullptr;
  TImportacaoC113Ent* ImportacaoC113Ent = nullptr;
  TImportacaoC113Sai* ImportacaoC113Sai = nullptr;
  TImportacaoMovEntC120* ImportacaoC120 = nullptr;
  TImportacaoMovEntFunRural* ImportacaoFunRural = nullptr;
  // Creates the managers and writers above (the end of CriaDAO).
  void CriaDAOSped();
  // The complements of the note SetDados just wrote: for an entry its Funrural row, C110 with its
  // C113 and, after its product lines, its C120; for an exit its C110 and C113. A note whose header
  // existed before the import gets none of C110 and C113.
  void SetDadosSpedNota();
  // Those complements for the side FTipoNFe names, under FChaveNota (SetDadosSpedNota after its reset
  // of the note's DIFAL total and referenced-document order; the entry side of an own-issue note).
  void SetDadosComplementosNota();
  // The C100 complement of the header just written, before its product lines: the lines' writer
  // adds their PIS and COFINS by substitution (and the note's rebate) onto it after the last line.
  void SetDadosC100Nota();
  // The C100 complement from the note's ICMS totals (none without them); ends with the DIFAL.
  void SetDadosC100(TImportacaoC100Padrao* prImportacaoC100);
  // The DIFAL shares onto a C100 writer, and the note's DIFAL total (the destination's share of an
  // exit, the sender's of an entry; 0 otherwise).
  void SetDadosDifal(TObject* prObjImportacao);
  void SetDadosC110(TOKA_EMP_TMOVENTSAIINFCOMDBMGR* prDAO);
  // Each valid referenced NF-e key of the note under its C110 row (companies with an EFD ICMS/IPI
  // configuration only), numbered from 1 within the note, and into the run's referenced-key list.
  void SetDadosC113(TImportacaoC113Padrao* prImportacaoC113);
  void SetDadosC120(TImportacaoMovEntC120* prImportacaoC120, const std::string& wNumDI, const std::string& wNumDraw,
                    Currency prVlrCofins, Currency prVlrPis);
  void SetDadosFunRural();
  Currency GetVlrDifalTotal() const { return FvlrDifalTotal; }
  int GetOrdemDocRef() const { return FOrdemDocRef; }
  int GetCodConfICMSSped() const { return FCodConfICMSSped; }

  // ---- Electricity (model 66) and communication (model 62) notes ------------------------------
  // Their document and analytic rows: entries under the entry headers, exits in the exits' session
  // (made by CriaDAOEnergiaComunicacao at the end of CriaDAO; the writers and the complements unit
  // freed with the SPED writers).
  TOKA_EMP_TC500ENTDBMGR* C500EntDAO = nullptr;
  TOKA_EMP_TC500SAIDBMGR* C500SaiDAO = nullptr;
  TOKA_EMP_TC590TOTENTMGR* C590EntDAO = nullptr;
  TOKA_EMP_TD500ENTDBMGR* D500EntDAO = nullptr;
  TOKA_EMP_TD500SAIDBMGR* D500SaiDAO = nullptr;
  TOKA_EMP_TD590TOTENTMGR* D590EntDAO = nullptr;
  TComplementosNF3eNFCom* ComplementosNF3eNFCom = nullptr;
  void CriaDAOEnergiaComunicacao();
  // "66" or "62" for a note of those models, "" for any other.
  std::string ModeloEnergiaComunicacao() const;
  // Whether the screen may import the note (the NF3e screen only model 66; another is told).
  bool NotaPermitidaNaTela();
  // Before the product lines of the header just written (the rate rule starts again) and after
  // each line (prEntrada: the entry writer wrote it).
  void IniciaEnergiaComunicacao();
  void LinhaEnergiaComunicacao(TImportacaoMovProPadrao* prImportacaoMovPro, bool prEntrada);
  // The C510/D510 managers of the exit product lines kept in the session (children kept apart from
  // the aggregates): written to the session with the exit packet, in its unit of work.
  std::vector<TDAOFactory*> ItensEnergiaComunicacaoNaSessao();

  // ---- Observations and adjustments of a note (C195/C197, C595/C597 of utility models) ---------
  // Managers made by CriaDAOObservacoes at the end of CriaDAO: those of entries hang on the entry
  // headers (written with them by the review), those of exits on the exit headers in the exits'
  // session (flushed with their packet); the C595 ones are second instances on the same tables.
  TOKA_EMP_TC195ENTMGR* C195EntDAO = nullptr;
  TOKA_EMP_TC195SAIMGR* C195SaiDAO = nullptr;
  TOKA_EMP_TC195ENTMGR* C595EntDAO = nullptr;
  TOKA_EMP_TC195SAIMGR* C595SaiDAO = nullptr;
  TImportacaoC195Padrao* ImportacaoC195 = nullptr;
  TImportacaoC197Padrao* ImportacaoC197 = nullptr;
  void CriaDAOObservacoes();
  // Right after the lines of the note SetDados wrote (before any other observation row of the note):
  // its C195/C595 rows that name an observation the plans generated are marked.
  void MarcaObservacoesGeradasNota();
  // At the confirmation: the observations the plans generated go to the registry and the C195/C595
  // rows of both sides that name them take their registry codes.
  void GravaObservacoesGeradas();
  // After the lines of the note SetDados wrote: its C595 observations for models 6, 28, 29 and 66,
  // its C195 ones otherwise (the side of the note).
  void SetDadosObservacoesNota();
  // The exchange plans' observation of the note of the side (prEntrada) with one adjustment per
  // line; for entries also the Simples Nacional credit (normal-SPED companies) and the RS
  // anticipation. prDadosFinais (end of the run): only the adjustments' products are linked, and the
  // entry steps run again for the first entry held.
  void SetDadosC195(bool prEntrada, bool prDadosFinais);
  void SetDadosC595(bool prEntrada);
  // RS company with an EFD ICMS/IPI configuration and an entry dated from 2023 on: the entry
  // writer's anticipation rows are handed to the C195 writer.
  bool GeraAntecipacaoC195C197();
  // The end of the run: C195 of exits, then of entries.
  void FinalizaObservacoes();
  // A company in the Simples Nacional: the revenue bases of the session's exits rebuilt from its
  // configuration plan (the end of the run, before the review).
  void CriaLancamentosSimplesNacional();

  // ---- Medicine batches (C173) and incentive detail (C177) of the product lines ----------------
  // Made by CriaDAOC17x at the end of CriaDAO: the product-line managers' batch and C177 satellites
  // become their aggregates, so the review writes the entries' rows with their lines and each exit
  // packet flushes the exits' rows with theirs (under the same keys).
  void CriaDAOC17x();
  // After each product line the writer (W) wrote: its batch of the row of FCDSProdutos (when it has a
  // batch number) and, for a company of Pernambuco that exports the incentive registers, its C177 row
  // (none when a plan already wrote it).
  void SetDadosC173(TImportacaoMovProPadrao* prImportacaoMovPro);
  void SetDadosC177(TImportacaoMovProPadrao* prImportacaoMovPro);
  // The end of the run (Pernambuco company exporting the incentive registers): the C177 completion of
  // the entry writer, then of the exit writer.
  void FinalizaC177();
  bool FIncentivosPE = false;

  // ---- PIS/COFINS adjustments of returns (M220/M620) ------------------------------------------
  // Made by CriaDAOAjustesM220620 at the end of CriaDAO: the adjustment and link managers, handed to
  // the entries manager and the entry line writer, written by the review after the entries.
  TAjustesM220620Importacao FAjustesM220620;
  void CriaDAOAjustesM220620();
  // After each entry line the writer wrote: its return adjustment, with the entry's first document
  // number, the participant, the series and the entry date.
  void SetAjusteAutomaticoLinha();
  // At the confirmation, after the entries' server keys: the links follow their entries (Confirma).
  void ConfirmaAjustesM220620();

private:
  void LiberaDAO();
  // One file of the loop; false ends the loop.
  bool ImportaArquivo(size_t prIndice);
  void Atencao(const std::string& prMensagem, bool prFlag, const std::string& prChave, bool prComArquivo,
               bool prNaoMostrar);
  std::string NomeSemPasta() const;
  bool PassaFiltroData(TDateTime prEmissao, bool prTemEditExtra) const;
  void Retencoes(TImportacaoLancamentoPadrao* prCab, bool prEntrada);
  void CamposCabecalho(TImportacaoLancamentoEntSai* prCab, TDateTime prEmissao);
  bool PreencheNotaEntrada();
  bool PreencheNotaSaida();
  bool EmissaoPropria();
  // The note's day of issue (dhEmi, else dEmi); the zero date when the note has no "ide" group.
  TDateTime DataEmissaoNota() const;
  bool RaizNoNamespace(const TXMLX_Node* prRaiz) const;
  // Participant rules of the note: an NFC-e consumer kept only with name, address and city (the NFC-e
  // parameter on); a Brazilian participant's document from its foreign id; the participant's country.
  void DestinatarioNFCe();
  std::string DocumentoEstrangeiroDoBrasil(const TXMLX_Node* prParticipante, const TXMLX_Node* prEndereco);
  void PaisDoParticipante(const TXMLX_Node* prEndereco);

  int FCodEmp = 0;
  int FCodNat = 0;
  int FCodTer = 0;
  bool FDataEntradas = false;
  TDateTime FDataRefEnt;
  TTipoDocumentoXML FModelo = tdNFe;
  bool FIsNFCe = false;
  TDAOFactory* FAcoesInconsistencia = nullptr;
  bool FQuebrarCaptchaManual = false;
  int FPagamento = -1;
  TDateTime FDataExtemporanea;
  bool FDigitarCaptcha = false;
  TTDadosImportar FDadosImportar = tdiAmbos;
  bool FClickImportou = false;
  int FQtdNotas = 0;

  // Company data of the run.
  std::string FCNPJEmpresa, FIEEmpresa, FUFEmpresa;
  bool FNaoImportaAvulsa = false;
  bool FEmpresaSpedNormal = false;
  bool FLancaParcelaAuto = false, FManterParcelas = false;
  bool FImportarSaidaTer = false;
  bool FImportaNfce = false;

  // Work datasets (products, totals), recreated every run; cancellations, recreated by CriaDAO.
  TClientDataSet* FCdsNotaCancelada = nullptr;
  TClientDataSet* FCDSProdutos = nullptr;
  TClientDataSet* FCDSTotais = nullptr;
  // Managers and writers of the run, freed by the next CriaDAO or the destructor.
  std::vector<TComponent*> FCriados;
  std::unique_ptr<std::vector<std::string>> FLogPulvo;
  // Containers of the constructor.
  std::set<std::string> FListaNotas;
  // The access keys of the notes this run took to store, each with the file that brought it: a
  // copy of a note in another file of the same run is told and not read again.
  std::map<std::string, std::string> FNotasDaExecucao;
  // The mark of the rows held before the note being read, kept from one note to the next and
  // renewed in place while no manager of the run was created or freed.
  TRetidos FRetidosAntesNota;
  uint64_t FGeracaoMarcas = 0;

  // Counters of the run.
  int FArquivosLidos = 0;
  bool FCancelado = false;
  int FContSaidas = 0;
  bool FEntradasNaSessao = false;

  // State of the note being read.
  TXMLX_Node* FNodeNF_emit = nullptr;
  TXMLX_Node* FNodeNF_dest = nullptr;
  TXMLX_Node* FParticipante = nullptr;
  std::string FEndereco;
  std::string FNumeroNFe;
  std::string FCNPJEmitNota, FCNPJDestNota;
  std::string FTipoNFe_nota;
  int FIndPag = -1;
  int FAltCodTer = 1;
  bool FManterPart = false;
  int FOrigemProduto = 0;
  int FCodTerNota = 0;
  std::string FNomeTer, FCNPJTer, FIETer;
  int FChaveNota = 0;
  int FNumDoc = 0;
  bool FExisteComb = false;
  // The currency cells of the item row being filled that hold a value, by the column's place
  // (ExtraiDadosProdutosDoc: a sum not begun starts at 0, one begun adds to its cell).
  std::vector<uint8_t> FSomasIniciadas;
  Currency FBaseFunRural, FValorFunRural;

  // Referenced notes: the last loader (kept until the next search).
  std::unique_ptr<TCarregaDadosC113NFE> FCarregaDadosC113;
  TFontePaginasNFe* FFontePaginasNFe = nullptr;
  TImportacaoTransferencias* FImportacaoTransferencias = nullptr;
  TComponent* FEscritoresGRF = nullptr;  // in FCriados
  // SPED complements: the note's DIFAL total and order of referenced keys, the run's key list, the
  // company's EFD ICMS/IPI configuration (-1: none).
  Currency FvlrDifalTotal;
  int FOrdemDocRef = 0;
  std::unique_ptr<TStringListChavesNFEOutrasInfo> FStringListChavesNFEC113;
  int FCodConfICMSSped = -1;
  // The complements' writers (freed before the managers they write).
  std::vector<std::unique_ptr<TObject>> FCriadosSped;
  // What the product lines read of the company (read once a run) and the table 5.2 orders looked up.
  void LeOpcoesLinhas();
  bool FOpcoesLinhasLidas = false;
  bool FVendaCoop = false, FICMSMono = false, FImportarValoresICMSSN = false;
  int FCodEnqFed = 0;
  // The company is the ICMS-ST substitute (TEMPRESAS.BDSUBSTRIB 1).
  bool FSubstitutoST = false;
  std::map<std::string, int> FOrdensCBENEF;
  // The company computes the substituted ST of its incoming lines (BDCALCSTIMPSUB), with its rate
  // (BDSTRET; 0 or below: the NCM's).
  bool FCalcSTImpSub = false;
  Currency FSTRet;
  // The company's registered ICMS base reductions of entries and exits.
  Currency FRedBCICMSEnt, FRedBCICMSSai;

public:
  // The substituted ST of an incoming line from the ST retained earlier (base, rate) and the product
  // value: base = retained base - (product - retained base x rate) x 100 / (100 - rate), value =
  // base x rate. All zero when the value is not above 0 or the rate is 100 % or more.
  struct TSTSubstituido {
    Currency Base, Aliquota, Valor;
  };
  static TSTSubstituido CalculaSTSubstituido(Currency prBCSTRet, Currency prAliquota, Currency prVlrProd);
  // Its rate: the line's retained one, else the company's (BDSTRET above 0), else the NCM's.
  Currency GetAliquotaSTSubstituido(Currency prAliqSTRet, int prNCM);
};

}  // namespace escrita
