#pragma once
// TImportacaoNFSeMGR: the base of every NFS-e import manager (the layout dispatcher, the manager of
// a provider layout named by the host, the per-layout managers). It owns one import run: it creates
// the service-entry managers and writers the notes go to, hands the run's settings to the file
// parser (or reads the files itself in the layouts that do), checks that each file belongs to the
// company and each note to the period, and ends in the host's review tree or, in client-file runs,
// in the confirmation without a screen. The entry checks also read how the import was started
// (1: notes fed by the document-capture service), through the answer this unit installs in the
// service entry manager.
//
// Ownership: the managers and writers created by CriaDAONodos are components of the manager that
// created them; a manager of a recognition pass that took them over from the pass's first manager
// (TomaObjetosDe) only borrows them. Handed objects (inconsistency list, file list, note and person
// lists, status frame, controls, parser installed by SetObjNFSeImport) are never freed here.

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <map>
#include <tuple>
#include <utility>

#include "import/nfse/uImportacao_Empresa_NFSe_MGR.h"
#include "platform/kvt/RegistrosParcelamento.h"
#include "import/nfse/uObjNFSeImport.h"
#include "platform/kvt/TipoImportacaoAutomatica.h"
#include "platform/kvt/dao/ImportacaoPadraoKVT.h"

namespace escrita {

class TOKA_EMP_TA170MGR;
class TXMLX_Doc;
class TXMLX_LeituraAntecipada;
class TClientDataSet;
class TEmpresasMGR;
class TCidadeMGR;
class TLancamentoServicoMGR;
class TLancamentoItemServicoMGR;
class TObservacaoMGR;
class TMovParSerMGR;
class TMovParPgtoSerMGR;
class TOKA_EMP_TMOVSERDMEDMGR;
class TImportacaoLancamentoServico;
class TImportacaoItemLancamentoServico;
class TImportacaoTransferencias;
class TInconsistencias_KVT;
class TfrStatusProcesso;
class TListaPK;
class TUtilImportacao_Padrao_Treeview;
class TEdit_Codigo_Search_KVT;
class TComboBox;
class TCustomEdit;
class TTERCEIROMGR;
class TCodigoReceitaMGR;
class TOKA_EMP_TMOVSERBHISSMGR;
class TOKA_EMP_TMOVSERDSFMGR;
class TOKA_EMP_TMOVSER_IBSCBSMGR;
class TImportacaoMovIBSCBSSer;
class TTERCEIRO_REFMGR;
class TImportacaoCadTerceiros;
class TXMLImportISS;
class TConsultaPreparada;
class TConexaoBanco;
class TTextoSQL;

// The origin of partner files of a run.
enum TOrigemArqParceiros : int { toapNenhum, toapTorvane, toapNIBO, toapContaAzul, toapNFSeNacional, toapOmie };

// The kind of files a layout accepts.
enum TTipoArquivo : int { ttaTXT, ttaXml, ttaDAT_TXT, ttaTXT_XML, ttaCSV, ttaXML_CSV, ttaTXT_XML_CSV };

class TImportacaoNFSeMGR : public TImportacao_Empresa_NFSe_MGR, public IImportacaoKVT {
  KVT_CLASS(TImportacaoNFSeMGR, TImportacao_Empresa_NFSe_MGR)

public:
  explicit TImportacaoNFSeMGR(TComponent* prOwner) : TImportacao_Empresa_NFSe_MGR(prOwner) {}
  ~TImportacaoNFSeMGR() override;
  // A process object on the SQL-only data set ("dmKVTConsulta", "TBSQL", "TSQL"); no table.
  static TImportacaoNFSeMGR* CreateMgr(TComponent* prOwner) { return CriaDAO<TImportacaoNFSeMGR>(prOwner); }

  TTipoImportacaoAutomatica FTipoImportacaoAutomatica = tiaNenhuma;

  // True when the city's ISS link (OKA_BASE_TVINCULOISS) names that layout (BDCODTIPOISS) in one
  // of its rows.
  static bool GetEmpresaExportaPorCidadeUF(int prTipoISS, int prCidade);

  // ---- the run -----------------------------------------------------------------------------
  // The initial state of a run; true.
  bool Inicializa() override;
  // One import: objects, notes, review (see the unit's source for its steps).
  void Execute() override;
  // The review: the host's tree "TfrImportacaoNFSeTreeView" with the run's objects; in client-file
  // runs (and partner runs of origin toapContaAzul) the confirmation without a screen.
  void ChamaProcessoTreeView() override;
  // Brings the staged rows to their final state and answers whether there is something to import.
  virtual bool ExisteRegistroParaImportar();
  // The nodes of the review: participants, product links, entries, observations, cancelled entries.
  virtual std::vector<TDAOFactory*> PreencheListaDao();
  virtual void Finaliza() {}
  // A new review utility owned by the manager, given the nodes.
  virtual TUtilImportacao_Padrao_Treeview* GetUtilImportacao();
  void IniciaProcesso() { Execute(); }

  // The framework's importer interface.
  void ExecutaImportacaoKVT() override { IniciaProcesso(); }
  std::vector<TDAOFactory*> GetListaDAOImportacao() override { return PreencheListaDao(); }

  // ---- checks ----------------------------------------------------------------------------
  // The file belongs to the company (FCNPJEmp holds the CNPJ the reader found in it).
  virtual void ValidaArquivo(const std::string& prArquivo);
  // Whether the layout loads each file of the list as an XML document at its turn (ValidaArquivo
  // through CarregaArquivoXML), so the next files can be read while one is stored.
  virtual bool LeArquivosXMLAdiante() const { return false; }
  // Loads file prArquivo, the run's current one, into prDoc as TXMLX_Doc::LoadFromFile does (the
  // same messages for a file that does not open or does not read), taken from the read-ahead when
  // the run has one. A file without XML markup raises ESemMarcacaoXML.
  void CarregaArquivoXML(TXMLX_Doc& prDoc, const std::string& prArquivo);
  // The note date (yyyymmdd) is inside the run's period; sets FRegistroOK.
  void VerificaDataValida(const std::string& prData);
  // Whether a note number is one of the client list (FListaNumDoc); every number without a list.
  bool NumeroDocumentoValido(const std::string& prNumero);
  // "DataEmissao", "Competencia" or the layout's own tag text.
  void SetTagData(const std::string& prValor);
  const std::string& GetTagData() const { return FTagData; }
  // The capture service's key object of the document being read (nullptr outside such runs).
  std::unique_ptr<TListaPK> GetObjPK() const;

  // ---- the settings a caller hands -------------------------------------------------------
  // The run's findings: the caller's list (not owned; the manager never frees it).
  void SetInconsistenciaKVT(TInconsistencias_KVT* prLista);
  TInconsistencias_KVT* GetInconsistenciasKVT() const;
  void SetCriaNodos(bool prValor) { FCriaNodos = prValor; }
  bool GetCriaNodos() const { return FCriaNodos; }
  void SetQtdNotas(int prQtd) { FQuantidadeNotas = prQtd; }
  void SetProgressBar(TfrStatusProcesso* prStatus) { FStatusProgresso = prStatus; }
  void setTipoImportacaoAutomatica(TTipoImportacaoAutomatica prTipo) { FTipoImportacaoAutomatica = prTipo; }
  // The files of the run (or the note contents of a capture-service run); not owned.
  void SetListaArquivos(TListaArquivosNFSe* prLista) { FListaArquivos = prLista; }
  TListaArquivosNFSe* GetListaArquivos() const { return FListaArquivos; }
  // The files the screen's file edit holds (a single name, or several).
  void SetArquivos(const std::vector<std::string>& prArquivos) { FArquivo.FFileList = prArquivos; }
  // Note and person lists parsed outside the run (not owned).
  void setChaceNFSeListaNotas(TListaNotasNFSe* prLista) { FListaNotas = prLista; }
  void setChaceNFSeListaPessoas(TListaPessoasNFSe* prLista) { FListaPessoas = prLista; }
  void SetIgnoraData(bool prValor) { FIgnoraData = prValor; }
  void IsImportFinanceiro(bool prValor) { FImportacaoFinanceiro = prValor; }
  bool GetImportacaoFinanceiro() const { return FImportacaoFinanceiro; }
  void SetImportacaoClientes(bool prValor) { FImportacaoClientes = prValor; }
  void SetImportacaoContinua(bool prValor) { FImportacaoContinua = prValor; }
  void SetImportarInconsistencias(bool prValor) { FImportarInconsistencias = prValor; }
  void SetArquivoIndividual(bool prValor) { FArquivoIndividual = prValor; }
  void SetNomeArquivo(const std::string& prNome) { FNomeArquivo = prNome; }
  const std::string& GetNomeArquivo() const { return FNomeArquivo; }
  // The parser the run reads with (handed: the caller keeps it alive for the run).
  void SetObjNFSeImport(TObjNFSeImport* prParser);
  TObjNFSeImport* GetObjNFSeImport() const { return FObjNFSeImport; }
  // The XML reader of a layout that reads its files itself (owned: the one held before is freed).
  void SetXMLImportISS(TXMLImportISS* prLeitor);
  TXMLImportISS* GetXMLImportISS() const { return FXMLImportISS; }
  // Loads an XML text (the note contents of capture-service runs) into the reader's document.
  void CarregaXMLDoc(const std::string& prTexto);
  void SetOrigem(TOrigemArqParceiros prOrigem) { FOrigem = prOrigem; }
  TOrigemArqParceiros GetOrigem() const { return FOrigem; }
  void SetTelaAutomatica(bool prValor) { FTelaAutomatica = prValor; }
  void SetCNPJTerTelaAutomatica(const std::string& prCNPJ) { FCNPJTerTelaAutomatica = prCNPJ; }
  void SetCodEmpOriginalFiltro(int prCodEmp) { FCodEmpOriginalFiltro = prCodEmp; }
  void SetRegistroOK(bool prValor) { FRegistroOK = prValor; }
  bool GetRegistroOK() const { return FRegistroOK; }
  void SetSerieFinanceiro(const std::string& prSerie) { FSerieFinanceiro = prSerie; }
  void SetEspecieFinanceiro(const std::string& prEspecie) { FEspecieFinanceiro = prEspecie; }
  void SetParticipanteFinanceiro(int prParticipante) { FParticipanteFinanceiro = prParticipante; }
  const std::string& GetSerieFinanceiro() const { return FSerieFinanceiro; }
  const std::string& GetEspecieFinanceiro() const { return FEspecieFinanceiro; }
  int GetParticipanteFinanceiro() const { return FParticipanteFinanceiro; }
  void SetImportacaoNotasCliente(TImportacaoTransferencias* prDetector) { FImportacaoNotasCliente = prDetector; }
  void SetSerieTela(TCustomEdit* prEdit) { FSerieTela = prEdit; }
  void SetTerceiroTela(TEdit_Codigo_Search_KVT* prEdit) { FTerceiroTela = prEdit; }
  void SetPagamento(TComboBox* prCombo) { FPagamento = prCombo; }
  TCustomEdit* GetSerieTela() const { return FSerieTela; }
  TEdit_Codigo_Search_KVT* GetTerceiroTela() const { return FTerceiroTela; }
  TComboBox* GetPagamento() const { return FPagamento; }
  void SetProdutoUmAUm(bool prValor) { FProdutoUmAUm = prValor; }
  // The document numbers of a client-notes run.
  void SetListaNumDoc(const std::vector<std::string>* prLista) { FListaNumDoc = prLista; }
  void SetMensagens(std::vector<std::string>* prMensagens) { FMensagens = prMensagens; }
  bool GetImportouComSucesso() const { return FImportouComSucesso; }
  // The ISS code of the city link the entries are written with.
  void SetCODTIPOISS(int prCodigo) { FCODTIPOISS = prCodigo; }
  int GetCODTIPOISS() const { return FCODTIPOISS; }
  int GetCodTipoISSExp() const { return FCodTipoISSExp; }
  int GetCodIBGE_Emp() const { return FCodIBGE_Emp; }
  // The service entries of a run go to the import session in packets of that many notes as the
  // files are read (0: held in memory until the review confirms them): the size the managers made
  // from now on take, answering the one set before.
  static constexpr int cPacoteServicosNaSessao = 200;
  static int SetPacoteServicosNaSessao(int prPacote) { return std::exchange(sPacoteServicosNaSessao, prPacote); }
  // Whether the run's service entries are staged in the import session.
  bool ServicosNaSessao() const;
  // Transfer notes imported for the taker company.
  void SetLanAutoNFSETomador(bool prValor) { FLanAutoNFSETomador = prValor; }
  bool GetLanAutoNFSETomador() const { return FLanAutoNFSETomador; }

  // ---- data access -----------------------------------------------------------------------
  TEmpresasMGR* GetDAOEmpresaSQL() const { return FDAOEmpresaSQL; }
  // The cities with their IBGE, federal, SIAP and DMS codes and state (opened by the run).
  TCidadeMGR* GetCidadeSql() const { return FCidadeSql; }
  TLancamentoServicoMGR* GetDAOLancServ() const { return FDAOLancServ; }
  // The stored entries the run cancels (nullptr until the run meets the first one): a manager that
  // borrowed the objects of a pass answers its lender's.
  TLancamentoServicoMGR* GetDAOLancServCanc() const;
  TLancamentoItemServicoMGR* GetDAOLancServItens() const { return FDAOLancServItens; }
  TMovParSerMGR* GetMovParSer() const { return FMovParSer; }
  TImportacaoLancamentoServico* GetImportacaoLancSer() const { return FImportacaoLancSer; }
  TImportacaoItemLancamentoServico* GetImportacaoLancSerItens() const { return FImportacaoLancSerItens; }
  TClientDataSet* GetCdsFieldsImp() const { return FCdsFieldsImp; }
  // The data-access objects and writers of prOutro (the first manager of a recognition pass) are
  // used by this one, which only borrows them.
  void TomaObjetosDe(TImportacaoNFSeMGR& prOutro);
  // The end of a dispatcher's pass: the final data (installments, replaced notes, cities and
  // natures, cancellation events) of every file the pass handed this manager, which its runs of
  // one file each leave to this call.
  void FimDaPassagem() { SetDadosFinais(); }
  // The company's CNPJ (BDCNPJEMP of the company query), without punctuation when asked.
  std::string CNPJEmpresa(bool prSemPontuacao) const;

  // The A170 rows of the current service line for a layout that lists its service items (none in
  // the base layout).
  virtual void pLancaA170ISS(TOKA_EMP_TA170MGR* /*prA170*/, const std::string& /*prCodServico*/) {}
  // Whether this layout writes the A170 rows of its service lines itself (pLancaA170ISS); when not,
  // the item writer writes the line's own A170 row from the product of its service.
  virtual bool GetLancaA170ISS() const { return false; }

  // The import record dataset of one file: 80 typed columns (see DefineCdsFieldsImp).
  void DefineCdsFieldsImp();

  // ---- natures, cities and cancellations (uImportacaoNFSeMGRCancelamento.cpp) --------------
  // The nature of an item by the states of company and participant ("EX" abroad) and the kind
  // (1 issued, 2 received, 0 both): with prNatAtual 0 or less the table's nature (5933000,
  // 6933000, 7949000; 1933000, 2933000, 3126000), else prNatAtual with the first digit of its
  // situation. Without the check that the nature exists.
  static int RegraCFOP(int prNatAtual, int prTipoLan, const std::string& prUFEmp, const std::string& prUFTer);
  // The nature of the note being written (place of service's state, else the participant's), 0
  // when the company has no such nature.
  int GetCFOP();
  // The state GetCFOP takes for the note being written is a state of the country other than the
  // company's (not empty, not "EX").
  bool ServicoEmOutroEstado() const;
  // The state of the city the header writer holds for the entry being written ("" without one).
  std::string UFCidadeLancamento();
  // Completes the cities of the staged entries from their participants and the natures of their items.
  void AtualizaCidadeLancamento();
  // Cancels the staged entry of that access key (situation 2; values zeroed on request); its
  // installments are always deleted. False when no staged entry has the key.
  bool CancelaChaveNFSe(const std::string& prChaveNFSe, TDateTime prDataCanc, bool prZerarValores);
  // A note's key as the header writer stores it in BDCHAVENFE (SetChaveNFSeLay): the digits of an
  // access key, a verification code of letters as written; what every look-up of an entry by its
  // key compares.
  static std::string ChaveNFSeGravada(const std::string& prChave);
  static constexpr size_t cTamanhoChaveNFSe = 50;  // the key column's size
  // The entry of this run with the key prChave (of the run's company) cancelled the same way, its
  // values zeroed when the general parameter says so: a note the run wrote that a later file of the
  // same run brings cancelled. False when it is not the run's.
  bool CancelaLancamentoDaCorrida(int prChave, TDateTime prDataCanc);
  // The entry of this run that prCondicao brings back from the session and prCampos/prValores find,
  // cancelled as CancelaLancamentoDaCorrida says and handed back to the session. False when none.
  bool CancelaLancamentoDaSessao(const TTextoSQL& prCondicao, const std::string& prCampos,
                                 const std::vector<Variant>& prValores, TDateTime prDataCanc);
  // The entry the service-entry manager stands on, cancelled as the two above say.
  void CancelaLancamentoPosicionado(TDateTime prDataCanc, bool prZerarValores);
  // Lists the stored entry (company, key) among the cancelled entries, once: the confirmation
  // updates that stored row to situation 2 with the cancellation date instead of inserting it.
  // False when no stored entry has that key or the entry is listed already.
  bool ListaLancamentoGravadoCancelado(int prCodEmp, int prChave, TDateTime prDataCanc);
  // The manager of those entries, made when the first is listed: most runs cancel no stored note.
  // A borrower has its lender make it, so that the pass's review confirms one list.
  TLancamentoServicoMGR* LancServCancelados();
  // The date of a cancellation as the parsers give it (dd/mm/yyyy, or the yyyymmdd of the national
  // layout's events and of the Abrasf cancellation confirmations); 0 when it is no date.
  static TDateTime DataCancelamentoNFSe(const std::string& prTexto);
  // The parser's cancellation events: entries of the run cancelled, stored entries listed in the
  // cancelled-entry manager once, events of unknown notes reported. True when a row was listed.
  bool GravaEventosCancelamento();
  // The ISS code the city's link names (0 without link).
  static int GetIssEmpresa(TComponent* prOwner, int prCodCid);
  // Number of companies of the database with that CNPJ.
  int ContaEmpresaTransferencia(const std::string& prCNPJ);
  // The base of a withheld tax from its value and rate (0 when either is not positive).
  static Currency GetCalculaBaseCalculo(Currency prValor, Currency prAliquota);
  // The field at a position (from 1) of a text separated by FSeparador, trimmed; and the
  // characters from prIni to prFim (from 1, inclusive) of a fixed-width line, counted as characters
  // whatever the encoding of its file (leiaute_texto::CampoPosicional).
  std::string GetCampoTXT(const std::string& prTexto, int prPosicao) const;
  static std::string GetCampoTXT(const std::string& prTexto, int prIni, int prFim);
  void SetSeparador(const std::string& prSeparador) { FSeparador = prSeparador; }

  // ---- participants (uImportacaoNFSeMGRCancelamento.cpp) ----------------------------------
  // The trimmed document a note gives for its other party, validated: true with the document to
  // register in prDoc (filled on the left when the filling made it valid). A 14-character text is
  // read as a CPF in its last 11 characters only when its first three are zeros, blanks or signs.
  static bool ValidaDocumentoNFSe(std::string& prDoc);
  // "B. Camboriu" and the like -> "Balneário Camboriú"; signs of the city name become blanks.
  static std::string GetNomeCidadeAbreviada(const std::string& prNome);
  // The other party of a parsed note as a participant (shared road).
  void SetParticipanteCompartilhado(const std::string& prDocumento, int prIndice, TListaPessoasNFSe& prPessoas);
  // The other party of the import record's row as a participant (layout road).
  void SetParticipante(const std::string& prDocumento);
  // Whether the document of a row's other party names a participant the layout road registers or
  // finds (a valid CNPJ or CPF, or a CPF in a CNPJ's field after three fillers): prDigitos takes its
  // digits. Any other text (blank, zeros) names no one.
  static bool DocumentoDoParticipante(const std::string& prDocumento, std::string& prDigitos);
  // Why a note is refused for the document of its other party: a CNPJ or CPF whose check digits
  // disagree ("CNPJ do prestador "..." com dígito verificador errado", the taker's when not
  // prPrestador); "" for a sound one, a CPF after three fillers, or no document.
  static std::string DocumentoComDigitoErrado(const std::string& prDocumento, bool prPrestador);
  // The participant registered with that document (or, without one, that name): its code in
  // wCodTer (cached for the run); true when one exists.
  bool IsParticipanteExistente(const std::string& prDocumento, const std::string& prNome);
  // The participant of the registry of the months with the document prDocumento (masked, as the
  // registry keeps it) or, without one, the name prNome, as the registry answers once the run is
  // committed: a stored row of TTERCEIRO_REF, or a participant this run registered and holds for the
  // commit, whichever comes first in the order (prPorCodigo: the lowest code, then the newest month;
  // else the newest month). Its columns, in this order: name, nickname, street type, street, number,
  // complement, district, IM, IE, CEP, state, city name, city code, e-mail, code, document, month,
  // and 1 for a participant of the run (0 for a stored one). Empty when none. prSoDaCorrida: the
  // participants this run registered only.
  std::vector<Variant> ParticipanteDoRegistro(const std::string& prDocumento, const std::string& prNome,
                                              bool prPorCodigo, bool prSoDaCorrida = false);
  int GetCodTerTrabalho() const { return wCodTer; }
  const std::string& GetUFTerceiroTrabalho() const { return wUFTerceiro; }
  int GetPaisTerceiroTrabalho() const { return FCodPaisTerTrabalho; }
  int GetConsultasNomeParticipante() const { return FConsultasNomeParticipante; }

  // ---- the roads (uImportacaoNFSeMGRLancamento.cpp) ---------------------------------------
  // The layout road: the current row of the import record dataset becomes an entry.
  void SetRegistroDAO();
  // One installment a layout calls back for a note (prTipoNota 0: received).
  void pSetaValoresParcelamento(const TNF_SERV& prNota, const TCLIENTES_FORNECEDORES& prParticipante, int prTipoNota);
  const std::vector<std::pair<std::string, TDadosParcelamentoNFS>>& GetListaDadosParcelamento() const {
    return FListaDadosParcelamento;
  }
  // The DMED row of the entry last written, for a participant of that CPF (declarant companies).
  void SetDadosDMED(const std::string& prDocumento);
  // Belo Horizonte's form of an activity code: 7 digits pqrstuv -> 0pqr-s/tu-v, more than 8
  // pqrstuvwx -> pqrs-t/uv-wx; and Rio de Janeiro's: groups of two from the right joined by ".".
  static std::string GetAtividadeBH(const std::string& prCodigo);
  static std::string GetAtividadeRJ(const std::string& prCodigo);
  // The layout road's form of the Belo Horizonte activity (9 characters, "-", "/", "-").
  static std::string GetAtividadeBHLeiaute(const std::string& prCodigo);
  // Money to two places, halves away from zero.
  static Currency Arredonda2(Currency prValor);
  TTERCEIROMGR* GetDAOTerceiro() const { return FDAOTerceiro; }
  TOKA_EMP_TMOVSERBHISSMGR* GetDAOBHISS() const { return FBHISS; }
  TOKA_EMP_TMOVSERDSFMGR* GetDAOSaoJoseDosCampos() const { return FSaoJoseDosCampos; }
  TOKA_EMP_TMOVSER_IBSCBSMGR* GetDAOIBSCBS() const { return FDAOIBSCBS; }

protected:
  // ---- hooks of the layouts, in slot order --------------------------------------------------
  // Creates the data-access objects and writers of the run (again when they exist).
  void CriaDAONodos() override;
  virtual void SetAggregates();
  virtual void SetListaDAODependentes() {}
  virtual void SetListaDAOInconsistencias() {}
  virtual void SetDadosFinais();
  // Opens the run's list of cities (FCidadeSql) when it is not open.
  void AbreCidades();
  // The flushed entries of the run that meet prCondicao (on the session's header table) back in
  // memory, where the run changes them (nothing without a session).
  void RecuperaServicos(const TTextoSQL& prCondicao);
  // The framework's steps over the session's temporary tables, run before the final data when the
  // run asks whether there is something to import (nothing in the base: NFS-e rows are staged in
  // memory).
  virtual void BeforeAtualizarTabelasTemporarias() {}
  virtual void AtualizarDadosTabelasTemporarias() {}
  virtual void AtualizarChavesDependentesDeTabelasTemporarias() {}
  virtual void CarregaRegistrosDaosHugeFile() {}
  virtual void GetDadosXML() { FPrimData = true; }
  virtual void GetDadosTXT() { FPrimData = true; }
  virtual void GetDadosSeparador(const std::string& /*prSeparador*/) {}
  virtual std::string GetTipoNF(const std::string& /*prTipo*/) { return {}; }
  virtual void SetNodosXML() {}
  virtual void SetDadosISS() {}
  virtual void SetDadosEspecificosLayoutNFSe(TNF_SERV& /*prNota*/) {}
  virtual void SetDadosEspecificosLayoutNFSeItens(TNF_SERV& /*prNota*/) {}
  // Hands the run's settings to the parser.
  virtual void InicializaObjNFSeImport();
  // A layout's own acceptance of the other party: prValido and the document to register (an
  // emptied document registers the person without one).
  virtual void SetParticipanteCompartilhadoAux(bool& /*prValido*/, std::string& /*prDocumento*/,
                                               TListaPessoasNFSe& /*prPessoas*/, int /*prIndice*/) {}
  // The layout's operation-nature text of the own layouts (code 21); and its note type (-1 none).
  virtual std::string GetCodNatOPLeiauteProprio(TImportacaoLancamentoServico& /*prCabecalho*/) { return {}; }
  virtual int GetCodTipoNFLeiauteProprio(const std::string& prTexto);
  // The per-layout ISS rows of the item just written (nothing in the base).
  virtual void SetDadosISSItens() {}
  // Attention or error of the run, keyed by the captured document in capture-service runs.
  void AddAtencao(const std::string& prMensagem);
  // A note or file the reader refused (nothing of it staged), marked as a refusal for the run's
  // count; and the refusal of note prNumero for prMotivo, in the words of the parsers.
  void AddRecusa(const std::string& prMensagem);
  // The same refusal told as an error (a file that could not be read or names another company).
  void AddErroRecusa(const std::string& prMensagem);
  void AddNotaRecusada(const std::string& prMotivo, const std::string& prNumero);
  // The one reading step of a note by the managers that read their files themselves: prLe stages
  // the note; a field that does not read (ECampoArquivo) refuses note prNumero alone, the row it
  // was filling dropped, and the file's other notes go on.
  void LeNotaRecusando(const std::string& prNumero, const std::function<void()>& prLe);
  void AddErro(const std::string& prMensagem);
  // ---- the layouts that read their files themselves ---------------------------------------------
  // Type of a CPF/CNPJ: rule A (14 characters 2, 11 characters 1, else 3), rule B (14: 2, else 1).
  static int TipoDocumentoRegraA(const std::string& prDoc) { return prDoc.size() == 14 ? 2 : prDoc.size() == 11 ? 1 : 3; }
  static int TipoDocumentoRegraB(const std::string& prDoc) { return prDoc.size() == 14 ? 2 : 1; }
  // The company as the party of side prLado ('P' provider, 'T' taker) of the current import record:
  // CPF/CNPJ without punctuation, state, city name, name and type (rule A, or prTipo when given).
  void EmpresaComoParte(char prLado, int prTipo = 0);
  // The screen's participant as the party of side prLado when the file gives it no document: its
  // CPF/CNPJ, state and type (rule A). False without a participant on the screen.
  bool ContraparteDaTela(char prLado);
  // The lines of the current file (the content itself in capture-service runs) in FSLArquivo.
  void CreateSLArquivo(const std::string& prArquivo);
  // The service item line of a note (shared road), its IBS/CBS row and complements.
  void EscreveItemCompartilhado(TNF_SERV& prNota);
  // Belo Horizonte's complement row of the entry just written (entries new to the import only).
  void PreencheDadosBHISS();
  // São José dos Campos' complement row of the item just written (export layout 68): exigibility 1,
  // collection 2 when the note's ISS is withheld, else 1; none for an entry stored before.
  void SetDadosSaoJoseDosCampos();
  // The IBS/CBS row of the item just written (layouts 62 and 66).
  void EscreveIBSCBS(const TNF_SERV& prNota);
  // Whether the note is cancelled (sets its cancellation date from the parser's events).
  bool IsNotaCancelada(TNF_SERV& prNota);
  // A cancelled note outside the period or kind filter, or a cancellation of a note by its number
  // and key (prCancelamento: no date of its own): the entry of the note, staged or stored, is
  // cancelled. A cancellation whose note the company does not have is told.
  void CancelaNotaForaDoFiltro(const TNF_SERV& prNota, bool prCancelamento);
  // The stored entry of the note stored before verification codes with letters were kept as
  // written (its key then only the code's digits): the company's entry of the note's kind, numbers
  // and participant (by document) whose key is the digits of one of prChaves that has letters. 0
  // when none, or when the note names no participant of its own: without it two notes whose codes
  // share their digits could be taken one for the other.
  int LancamentoChaveSoDigitos(const TNF_SERV& prNota, const std::string& prNumero, const std::string& prFim,
                               const std::vector<std::string>& prChaves);
  // The screen's participant on the header (and its city and state when the note names no city).
  void CarregaParticipanteTela(int& prCidade, bool prSemCidadeNota);
  // The company's IR rate (TEMPRESAS.BDALIQIRRF).
  Currency AliquotaIRRFEmpresa();
  // The income nature (BDCODNATREND) whose description code is prCodigo, of the tax prTrib
  // ("Agregado" for the social contributions, "IRPJ" for the IR); 0 when none.
  int NaturezaRendimentoNFSe(int prCodigo, const char* prTrib);
  // Whether the run's kind filter takes the current note.
  bool FiltroTipoLanAceita() const;
  // The company's city (0 unknown).
  int CidadeEmpresa();
  // The note types of the ISS layouts and cities (OKA_BASE_TTABTPNF), read once per manager; -1 for
  // a column left empty.
  struct TTipoNotaISS {
    int Codigo = -1, TipoISS = -1, CodigoExp = -1, Cidade = -1;
    std::string Descricao;
  };
  const std::vector<TTipoNotaISS>& TiposNotaISS();
  // The note type of a note of the shared road (-1 when its text names none).
  int TipoNotaDoArquivo(const TNF_SERV& prNota, bool prCancelada);
  // The company's service import options at the run's first month (SP_GET_ACOES_INCONSISTENCIA):
  // series, species, document-number and execution-date options, and whether a national-layout
  // participant without address is registered as the note gives it; read once per run.
  struct TOpcoesImportacaoServico {
    std::string Serie, Especie;
    int NumeroDocumento = -1, DataExecucao = -1;
    bool CadastraParticipanteIncompleto = false;
  };
  const TOpcoesImportacaoServico& OpcoesImportacaoServico();
  // The NBS code of a classification without its dots (-1 when the registry has none), read once.
  int CodigoNBS(int prClassificacao);
  virtual void CriaDAONodosISS() {}
  virtual void SetAggregatesISS() {}
  virtual std::string GetTratamentoCodATV(const std::string& prCodigo) { return prCodigo; }
  // 12 when the company's city is IBGE 3106200, else 0.
  virtual int GetTipoISS();
  // The shared road: the notes of a parser become service entries (the notes, then the cancelled
  // notes, with the run's persons; one position counter over both calls).
  virtual void SetRegistroDAOCompartilhado(TListaNotasNFSe& prNotas, TListaPessoasNFSe& prPessoas, bool prCanceladas);
  // Fills the import record dataset by the file's format (GetDadosXML, GetDadosTXT, GetDadosSeparador).
  void SetRegistroCds();
  // Every text of the parser's inconsistency list becomes an attention inconsistency.
  void SetInconsistenciasCompartilhado();

  void Notification(TComponent* prComponent, TOperation prOperation) override;

  // ---- state (see Inicializa) ------------------------------------------------------------
  int FCODTIPOISS = 0;
  int FCodTipoISSExp = 0;
  bool FCriaNodos = true;
  bool FIgnoraData = false;
  TListaArquivosNFSe* FListaArquivos = nullptr;  // handed
  int FArquivoAtual = -1;
  // The run's read-ahead of its files (owned by the file loop; null outside it) and the list whose
  // files it reads, trimmed (the loop's, unchanged while it runs; no copy of the names is kept).
  TXMLX_LeituraAntecipada* FLeituraAdiante = nullptr;
  const TListaArquivosNFSe* FListaAdiante = nullptr;
  int FQuantidadeNotas = 0;
  TListaPessoasNFSe* FListaPessoas = nullptr;  // handed
  TListaNotasNFSe* FListaNotas = nullptr;      // handed
  bool FArquivoIndividual = false;
  std::string FNomeArquivo;
  std::string FTagData;
  bool FImportacaoClientes = false;
  int FCodEmpOriginalFiltro = 0;
  const std::vector<std::string>* FListaNumDoc = nullptr;  // handed
  bool FImportacaoContinua = false;
  bool FImportouComSucesso = false;
  bool FImportarInconsistencias = true;
  TOrigemArqParceiros FOrigem = toapNenhum;
  bool FImportacaoFinanceiro = false;
  int FIDPulvo = 0;
  bool FTelaAutomatica = false;
  std::string FCNPJTerTelaAutomatica;
  bool FLanAutoNFSETomador = false;
  int FParticipanteFinanceiro = 0;
  std::string FEspecieFinanceiro;
  std::string FSerieFinanceiro;
  bool FProdutoUmAUm = false;
  std::vector<TTipoNotaISS> FTiposNotaISS;
  bool FTiposNotaISSLidos = false;
  TOpcoesImportacaoServico FOpcoesImportacao;
  bool FOpcoesImportacaoLidas = false;
  std::map<std::string, int> FCodigosNBS;
  bool FCodigosNBSLidos = false;
  // Reading.
  TObjNFSeImport* FObjNFSeImport = nullptr;  // handed, or made by the run (FParserProprio)
  TXMLImportISS* FXMLImportISS = nullptr;    // owned
  bool FParserProprio = false;
  int FFormatoImp = 0;  // 0 XML, 1 TXT, 2 separated
  std::string FSeparador;
  bool FRegistroOK = false;
  bool FFirstLanc = false;
  bool FPrimData = true;
  // Notes that reached the period check in the run: a file read without raising it read nothing.
  long long FNotasVistas = 0;
  std::string FDataIniTexto;  // yyyymmdd of the period test
  std::string FDataFimTexto;
  std::vector<std::string>* FMensagens = nullptr;  // the run's messages (the run's own list while it runs)
  TClientDataSet* FCdsFieldsImp = nullptr;          // owned
  TCidadeMGR* FCidadeSql = nullptr;                 // owned
  std::vector<std::string> FNotasCanceladas;
  // The stored entries the run told as stored already: a note of several service records is told
  // once.
  std::set<std::pair<int, int>> FGravadasAvisadas;  // company, key
  // Company.
  std::string FCNPJEmp;
  std::string wUFEmp;
  int FCodIBGE_Emp = 0;
  int wFiltroTipoLan = 0;
  // Screen (handed).
  TCustomEdit* FSerieTela = nullptr;
  TEdit_Codigo_Search_KVT* FTerceiroTela = nullptr;
  TComboBox* FPagamento = nullptr;
  TfrStatusProcesso* FStatusProgresso = nullptr;
  TImportacaoTransferencias* FImportacaoNotasCliente = nullptr;
  // Data access and writers (owned unless FObjetosEmprestados).
  bool FObjetosEmprestados = false;
  TEmpresasMGR* FDAOEmpresaSQL = nullptr;
  TLancamentoServicoMGR* FDAOLancServ = nullptr;
  TLancamentoServicoMGR* FDAOLancServCancDAO = nullptr;  // made by LancServCancelados
  TImportacaoNFSeMGR* FEmprestador = nullptr;  // whose objects this one borrowed (TomaObjetosDe)
  TLancamentoItemServicoMGR* FDAOLancServItens = nullptr;
  TObservacaoMGR* FObservacaoDAO = nullptr;
  TMovParSerMGR* FMovParSer = nullptr;
  TMovParPgtoSerMGR* FMovParPgtoMGR = nullptr;
  TOKA_EMP_TMOVSERDMEDMGR* FDMED = nullptr;
  TImportacaoLancamentoServico* FImportacaoLancSer = nullptr;
  TImportacaoItemLancamentoServico* FImportacaoLancSerItens = nullptr;
  std::vector<TDAOFactory*> FListaDAO;
  // Participants staged by the run, their registrar, the registries the roads look codes up in,
  // the complement tables and writers (owned unless FObjetosEmprestados).
  TTERCEIROMGR* FDAOTerceiro = nullptr;
  TTERCEIRO_REFMGR* FDAOTerceiroRef = nullptr;
  TImportacaoCadTerceiros* FImportacaoTerceiro = nullptr;
  TCodigoReceitaMGR* FDaoCodRec = nullptr;
  TOKA_EMP_TMOVSERBHISSMGR* FBHISS = nullptr;  // aggregated under the entries
  TOKA_EMP_TMOVSERDSFMGR* FSaoJoseDosCampos = nullptr;  // aggregated under the items
  bool FISSRetidoItem = false;  // the current note's header has withheld ISS
  TOKA_EMP_TMOVSER_IBSCBSMGR* FDAOIBSCBS = nullptr;  // aggregated under the items (layouts 62 and 66)
  TImportacaoMovIBSCBSSer* FImportacaoIBSCBS = nullptr;
  bool FDadosFinaisFeitos = false;
  // Working values of the current note.
  int wTipoLanReg = 0;  // 1 provided by the company, 2 taken
  int wCodTer = 0, wAltCodTer = 0, wCodCidTer = 0;
  std::string wNomeTer, wUFTerceiro;
  int FCodPaisTerTrabalho = 0;
  bool FCNPJCPF_OK = false;
  std::string FUFLocPrest, FCODNATOPSER, FSituacaoISS;
  int FRegAtual = 0;
  int FCodObs = 0;
  // The entry last written (installment records go to it).
  int FChaveUltimoLanc = 0, FSitUltimoLanc = 0;
  TDateTime FDataUltimoLanc;
  // Per-run caches: names by document (capture runs), participant codes by document or name.
  std::map<std::string, std::string> FListaPart;
  std::map<std::string, int> FDicPart;
  // The codes of FDicPart that name participants this run registered (not yet stored).
  std::set<int> FParticipantesDaCorrida;
  // The documents whose stored participants the registry already holds ("" for those without a
  // document), shared with the managers that borrow the registry.
  std::shared_ptr<std::set<std::string>> FDocumentosTerceiroCarregados;
  int FConsultasNomeParticipante = 0;
  std::vector<std::pair<std::string, TDadosParcelamentoNFS>> FListaDadosParcelamento;
  int FChaveListaParcelamento = 0;

private:
  // The run over a parser (steps 9 of Execute) and over the manager's own reading (step 10).
  void ExecutaComParser(TListaNotasNFSe& prNotas, TListaPessoasNFSe& prPessoas);
  void ExecutaSemParser(TListaNotasNFSe& prNotas, TListaPessoasNFSe& prPessoas);
  // The files of the file edit go into FListaArquivos (single file, folder or names); those that
  // hold nothing are refused there (RecusaArquivosSemConteudo) and left out.
  void PreparaListaArquivos();
  void RecusaArquivosSemConteudo();
  // True where the manager's own reading of a file (no parser) refuses one that holds nothing as a
  // file without notes of the layout before anything else looks at it: the run's files need no
  // look beforehand.
  virtual bool LeituraRecusaSemConteudo() const { return false; }
  bool FRecusouSemConteudo = false;
  // The run's entries staged since prAntes are dropped (a file that failed in a run without screen).
  // What was staged before a file: the writer's provisional key counter (every note it adds takes
  // a higher key), or, under the capture's file ids, every key.
  struct TNotasAntes {
    int SeqChave = -1;
    std::set<int> Chaves;
    bool Contem(int prChave) const { return SeqChave >= 0 ? prChave <= SeqChave : Chaves.count(prChave) > 0; }
  };
  void DescartaNotasDesde(const TNotasAntes& prAntes);
  TNotasAntes ChavesEncenadas();
  // Screenless confirmation through the review utility created by name.
  void ConfirmaSemTela();
  // The run's service entries staged in the import session, flushed in packets by the header writer
  // between notes, when nothing of them would stay in memory (every child table is one the services
  // commit copies) and the payroll product, whose links the review makes on rows in memory, is not
  // installed; a child a layout adds later (a borrowing manager of a pass) is staged with them.
  void ConfiguraSessaoServicos();
  // The error of a file that could not be read ("Erro ao extrair dados: " + prMotivo), carrying the
  // file (empty: none, as for captured documents, which are no files) as its extra data.
  void ErroExtracao(const std::string& prMotivo, const std::string& prArquivo);
  // A file the run read to the end without meeting a note of the layout and without a finding of
  // its own (no note checked, none staged, nothing told) is refused with the reason: otherwise a
  // file of another layout, an empty one or one without notes would end as a run that succeeded.
  struct TMarcaLeitura {
    int Achados = 0;
    long long Vistas = 0, Encenadas = 0;
  };
  TMarcaLeitura MarcaLeitura() const;
  bool LeuNada(const TMarcaLeitura& prAntes) const;
  void RecusaSemNotas(const std::string& prArquivo);
  // The flushed entries of the run the final installments apply to, back into memory: those the
  // installment records name and those of condition 1 a plan gives installments to.
  void RecuperaServicosComParcelas();
  // The cities and natures of the run's entries (AtualizaCidadeLancamento) of the rows in memory,
  // the company being of the state prUFEmpresa.
  void AtualizaCidadeLancamentoMemoria(const std::string& prUFEmpresa);
  // The run confirms without a screen: client-file runs, partner runs of origin toapContaAzul.
  bool ConfirmaSemTelaNaRevisao() const;

  TInconsistencias_KVT* FInconsistenciasKVT = nullptr;  // handed
  static inline int sPacoteServicosNaSessao = cPacoteServicosNaSessao;
  int FPacoteServicosNaSessao = sPacoteServicosNaSessao;
  TListaArquivosNFSe FListaArquivosPropria;
  // The run's prepared queries by connection and text (Execute fills and empties them).
  std::map<std::pair<const TConexaoBanco*, std::string>, std::shared_ptr<TConsultaPreparada>> FConsultasCorrida;
  // The run's answers of ConsultaFixaDaCorrida by connection, text and values (dropped with the
  // prepared queries).
  std::map<std::pair<const TConexaoBanco*, std::string>, std::vector<std::vector<Variant>>> FRespostasCorrida;
  // The run's answers of ServicosGravadosNoMes by connection, company, kind and month (dropped with
  // the answers above).
  std::map<std::tuple<const TConexaoBanco*, int, int, int>, bool> FServicosNoMesCorrida;
  bool FEmCorrida = false;

protected:
  // The rows of a "?" query (none when a text is longer than its column): within a run (Execute)
  // prepared once and kept for the run, outside a run prepared for the call.
  std::vector<std::vector<Variant>> ConsultaDaCorrida(TConexaoBanco& prConexao, const std::string& prSQL,
                                                      const std::vector<Variant>& prValores);
  // As ConsultaDaCorrida, answered once per run for each set of values: for the stored rows the
  // run only reads (the company's settings, the participant chosen on the screen), which nothing
  // the run does changes before its confirmation.
  std::vector<std::vector<Variant>> ConsultaFixaDaCorrida(TConexaoBanco& prConexao, const std::string& prSQL,
                                                          const std::vector<Variant>& prValores);
  // Brings the stored participants of a masked document (of none: those without a document) into
  // the registry the registrar searches, once per run.
  void CarregaTerceirosDoDocumento(const std::string& prDocumento);
  // Whether the company has a stored service entry of that direction (0 provided, 1 taken) issued
  // in the month of prEmissao (true for a note without a date): asked once per run and month, so
  // that the notes of a month the company has none of are not each looked for among the stored
  // ones (the stored entries do not change before the run's confirmation).
  bool ServicosGravadosNoMes(int prTipLan, TDateTime prEmissao);
  // The "já lançada" rule of both writing roads, once the stored note's situation is known
  // (prSitGravada, -1 none): a stored note that now comes cancelled has its stored entry cancelled
  // at the confirmation (on the date prDataCanc gives); any other stored note is told as already
  // stored. True when the note was stored already: it is not written again, nor its installments.
  bool TrataNotaGravada(int prSitGravada, bool prCancelada, int prChaveGravada,
                        const std::function<TDateTime()>& prDataCanc, const std::string& prNumero, TDateTime prEmissao);
};

// Installs in the service entry manager the answer of how its owning import was started: the
// NFS-e import's own FTipoImportacaoAutomatica (idempotent).
void RegistraConsultaImportacaoNFSe();

}  // namespace escrita
