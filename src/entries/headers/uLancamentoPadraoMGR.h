#pragma once
// Manager base of every entry header (incoming, outgoing, service and other-document entries).
// It holds what every kind needs when entries are typed, imported, checked and consulted: the
// search for staged documents that already exist, the document key of SPED-file imports, the
// check of a header row with the period locks of a checking run, the company's entry parameters,
// the participants' state in staged entries, a debugging log of automatic imports, and the
// queries and payroll guards of the entry screens.

#include "platform/kvt/PeriodoImportacao.h"
#include <map>
#include <memory>
#include <set>
#include <string>
#include <unordered_set>
#include <vector>

#include "core/uOKA_BASE_TACOESINCONSDBMGR.h"
#include "entries/headers/uLancamentoPadraoDB.h"
#include "platform/rtl/Currency.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/StringList.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "platform/kvt/dao/TiposOnline.h"

namespace escrita {

enum TTipoLancamentoYK : int;
class TConfLancRepetidosMGR;
class TBloqueioLancamento_KVT;
class TSQLMGR;

// The company's entry parameters for a reference (GetDadosEmpresa).
class TTipoDadosEmpAtual {
public:
  double FPercentualISS = 0;
  bool FRetINSS = false;
  double FValorMinimoINSS = 0;
  int FPlanoOnline = 0;
  std::unique_ptr<TTipoIntImp> FTipoIntImp;  // owned
  bool FLancProSai = false;
  bool FLancProEnt = false;
  int FICMSLancarEm = 0;
  int FCondPgto = 0;
  Currency FAliqINSS;

  void SetAliqINSS(Currency prValor) { FAliqINSS = prValor; }
  void SetCondPgto(int prValor) { FCondPgto = prValor; }
  void SetICMSLancarEm(int prValor) { FICMSLancarEm = prValor; }
  void SetLancProEnt(bool prValor) { FLancProEnt = prValor; }
  void SetLancProSai(bool prValor) { FLancProSai = prValor; }
  void SetPercentualISS(double prValor) { FPercentualISS = prValor; }
  void SetPlanoOnline(int prValor) { FPlanoOnline = prValor; }
  void SetRetINSS(bool prValor) { FRetINSS = prValor; }
  void SetTipoIntImp(std::unique_ptr<TTipoIntImp> prValor) { FTipoIntImp = std::move(prValor); }
  void SetValorMinimoINSS(double prValor) { FValorMinimoINSS = prValor; }
};

// Total of one CFOP (object of the CFOP totals list filled by the SPED-file importer).
class TItemTotCFOP : public TObject {
public:
  Currency FTotal;
};


class TLancamentoPadraoMGR : public TLancamentoPadrao, public IRecebeAcoesInconsistencia {
  KVT_CLASS(TLancamentoPadraoMGR, TLancamentoPadrao)

public:
  KVT_CONSTRUTOR_TABELA(TLancamentoPadrao)
  ~TLancamentoPadraoMGR() override;

  // ---- virtual operations added --------------------------------------------------------------
  // Checks the item lines of the current header (base: nothing).
  virtual void GetInconsistenciaRegistroItem(TInconsistencias_KVT* prLista);
  // Run at the end of a checking run outside import mode (base: nothing).
  virtual void pAlterarCsts();
  virtual bool getNotaCancelada();
  virtual bool GetLanProAutomatico();
  // The date of the entry and the column that holds it.
  virtual TDateTime GetData();
  virtual std::string GetCampoData();
  // SQL listing the inconsistencies of an import session (base: empty).
  virtual std::string fGetSQLInconsistencias(int prSessao, int prEmpresa, TComponent* prOwner);
  // Prepares the cities and companies of a checking run (the kinds also make FDAONotasExistentes).
  // The filter text is not used by the base.
  virtual void SetDAONotasExistentes(const Variant& prEmpresa, const std::string& prFiltro);
  virtual void SetDAOTerceirosExistentes();
  // Totals of the listed entries (by nature, state, participant, NCM, document kind, operation kind):
  // the kinds answer the totals query over prSQLConsulta (the list query) for the company condition
  // prEmpresa (program-built) and the period (month 1 to 12 of prAno; month 0: the whole year).
  // The base of the nature totals raises; the others set the competence to the current reference
  // and answer an empty text.
  virtual std::string GetConsultaTotalLanNatureza(const TTextoSQL& prEmpresa, int prMes, int prAno,
                                                  const std::string& prSQLConsulta);
  virtual std::string GetConsultaTotalLanEstado(const TTextoSQL& prEmpresa, int prMes, int prAno,
                                                const std::string& prSQLConsulta);
  virtual std::string GetConsultaTotalLanTerceiro(const TTextoSQL& prEmpresa, int prMes, int prAno,
                                                  const std::string& prSQLConsulta);
  virtual std::string GetConsultaTotalLanProdutosNCM(const TTextoSQL& prEmpresa, int prMes, int prAno,
                                                     const std::string& prSQLConsulta);
  virtual std::string GetConsultaTotalTipoDocumento(const TTextoSQL& prEmpresa, int prMes, int prAno,
                                                    const std::string& prSQLConsulta);
  virtual std::string GetConsultaTotalTipoOperacao(const TTextoSQL& prEmpresa, int prMes, int prAno,
                                                   const std::string& prSQLConsulta);

  // ---- framework hooks ----------------------------------------------------------------------
  void GetInconsistenciaRegistroDAO(TInconsistencias_KVT* prLista) override;
  bool Inicializa() override;
  void GetInicioProcessoInconsistencia(TInconsistencias_KVT* prLista) override;
  void GetFimProcessoInconsistencia(TInconsistencias_KVT* prLista) override;
  // The range and final flag of the period locks loaded at the start of a checking run, chosen by
  // who owns the manager.
  void GetIntervaloBloqueio(TDateTime& prIni, TDateTime& prFim, bool& prFinal);
  // Keeps the text of the query the dataset was opened with (the totals wrap it).
  void CommandText(const std::string& prSQL, TExecuteAs prExecuteAs = eaNone, int prFlag = 0) override;
  // The query the dataset was last opened with (empty when it was opened on its table).
  const std::string& GetSQLCommandText() const { return FSQLCommandText; }

  // ---- existing-document searches (called on FDAONotasExistentes once per row checked) -------
  bool FindEntrada(TLancamentoPadraoMGR* prDaoLancamento, TDAOFactory* prDAOItem, int prChave);
  bool FindSaida(TLancamentoPadraoMGR* prDaoLancamento, TDAOFactory* prDAOItem, int prChave);
  bool FindDemaisDocumentos(TLancamentoPadraoMGR* prDaoLancamento, int prChave);
  // The statement FindEntrada/FindSaida run once: the keys of the staged headers (copied to their
  // work tables) that a stored document repeats under the rules R.
  static std::string SQLNotasExistentes(bool prEntrada, TConfLancRepetidosMGR& R);
  // The statement FindDemaisDocumentos runs once: the keys of the staged other documents (copied to
  // their work table) that a stored one repeats (date, number, participant, both situations).
  static std::string SQLDemaisDocumentosExistentes();

  // ---- checks, company data, participants, log ----------------------------------------------
  // Whether the current header's day (FDtLanc) lies in a period locked for the manager's process
  // (kept in FLancBloqExistente); the list, when given, is told as the review tells it.
  bool ChecaBloqueioPeriodo(TInconsistencias_KVT* prLista);
  // What the review tells of the header of key prChave in a locked period.
  std::string MensagemBloqueioPeriodo(int prChave);
  // Whether the findings the list took from position prDesde on withhold the postings of the entry
  // checked: any finding does, but a repeated entry's (ciRegistroDuplicado), which is written as
  // any other and keeps its postings (a staged one is committed with them).
  static bool RetemContabilizacao(const TInconsistencias_KVT* prLista, int prDesde);
  // A header of a locked period is left out of the confirmation with its whole document, as a held
  // one is: the current row held in memory (an import's row) takes BDINCONSISTENTE 1 (lifted when
  // a later check finds its day free), and the staged header (prEmp, prChave) of the manager's
  // session the same mark. A row held for another reason keeps its mark.
  void RetemBloqueadoMemoria();
  void RetemBloqueadoSessao(int prEmp, int prChave);
  // Each check of the staged headers sees the locks as they stand then: the holds of the last
  // check are lifted first.
  void LiberaBloqueadosSessao();
  // The staged headers of the manager's session whose day (column prColunaData) lies in a locked
  // period: each told as the review tells it and held (the locks read once for the whole session).
  void RetemBloqueadosSessao(TInconsistencias_KVT* prLista, const char* prColunaData);
  // Document key of the current row in a SPED-file import ("" otherwise).
  std::string GetChaveSped();
  // True when the application server says the participant is not valid.
  bool fParticipanteInconsistente(int prCodTer);
  // The company's entry parameters for the reference (0: the current reference).
  void GetDadosEmpresa(int prEmpresa, int prReferencia);
  // Updates the participant's state (and city) in the staged entries of the managers.
  void AtualizaUFTerceiroLancamentos(TDAOFactory* prDaoTerceiros, const std::vector<TDAOFactory*>& prListaDAO,
                                     const std::string& prUFAnterior, bool prTodosTerceiros);
  // Adds an action to the event log.
  void InsertAcaoLogEvent(const std::string& prAcao);
  // Debugging log of automatic imports (only with the marker file "debug.kvt" in the program folder).
  void AddLogProcesso(const std::string& prMensagem);
  void GravaLogProcesso(const std::string& prNome);
  int GetCodigoTerceiroBaseOuImportacao();

  // ---- entry screens: discount account, payroll guards, totals, screens, undo ----------------
  // Whether the company's on-line plan has a discount account for the document. prDadosEmpresa is
  // the company dataset behind the screen's company edit (nullptr: none).
  bool ExisteContaDesconto(TDAOFactory* prDadosEmpresa, TLancamentoPadraoMGR* prDaoLancamento, int prTipoLanc,
                           TTipoIntegracaoDesconto prTipoDesconto, int prReferencia, const std::string& prNatureza,
                           int prCondPgto);
  bool GetPodeLancarFolhaHDWF_EMP_TNFCONT();
  bool GetPodeLancarFolhaHDWF_EMP_TNOTASFISCAIS(bool prExcluindo);
  bool GetMensagemGPSGerada();
  bool GetMensagemReembolso();
  std::string GetSelectConsultaTotaisLancamentos();
  void GetTotaisDifal(TDAOFactory* prDaoTotais);
  void ShowConhecimentoTransporte(TComponent* prSender);
  void ShowDadosIncorporadoras(TComponent* prSender);
  void DeleteLanRollBack(int prEmpresa, int prChave, const std::string& prTabela);

  // ---- plain setters and getters ------------------------------------------------------------
  void SetANO(int prValor) { FANO = prValor; }
  void SetMES(int prValor) { FMES = prValor; }
  int GetANO() const { return FANO; }
  int GetMES() const { return FMES; }
  void SetCodEmpresa(int prValor) { FCodEmpresa = prValor; }
  void SetDadosEmpAtual(std::unique_ptr<TTipoDadosEmpAtual> prValor) { FDadosEmpAtual = std::move(prValor); }
  TTipoDadosEmpAtual* GetDadosEmpAtual() const { return FDadosEmpAtual.get(); }
  void SetDAOConfLancRepetidos(TConfLancRepetidosMGR* prValor);
  // Creates the consultation manager of the repeated-entry rules owned by this manager, which loads
  // the row at its first read, and holds it as FDAOConfLancRepetidos (done by the entry managers'
  // CreateMgr).
  void CriaDAOConfLancRepetidos();
  TConfLancRepetidosMGR* GetDAOConfLancRepetidos() const { return FDAOConfLancRepetidos; }
  void SetDAOTerceiroNatRend(TDAOFactory* prValor) { FDAOTerceiroNatRend = Liga(prValor); }
  TDAOFactory* GetDAOTerceiroNatRend() const { return FDAOTerceiroNatRend; }
  void SetDataIniBloqueio(TDateTime prValor) { FDataIniBloqueio = prValor; }
  void SetDataFimBloqueio(TDateTime prValor) { FDataFimBloqueio = prValor; }
  void SetDESCONTONOTARateio(Currency prValor) { FDESCONTONOTARateio = prValor; }
  void SetFunRural(Currency prValor) { FFunRural = prValor; }
  Currency GetFunRural() const { return FFunRural; }
  void SetRetINSS(Currency prValor) { FRetINSS = prValor; }
  Currency GetRetINSS() const { return FRetINSS; }
  void SetImportacaoPulvoKVT(bool prValor) { FImportacaoPulvoKVT = prValor; }
  void SetIsPulvoKVT(bool prValor) { FIsPulvoKVT = prValor; }
  void SetisNFCe(bool prValor) { FisNFCe = prValor; }
  void SetLancDuplicadoImp(bool prValor) { FLancDuplicadoImp = prValor; }
  void SetExisteLancamento(bool prValor) { FExisteLancamento = prValor; }
  bool GetExisteLancamento() const { return FExisteLancamento; }
  bool GetLancDuplicadoImp() const { return FLancDuplicadoImp; }
  void SetPodeAlterarHDWF_EMP_TNFCONT(bool prValor) { FPodeAlterarHDWF_EMP_TNFCONT = prValor; }
  void SetPodeAlterarHDWF_EMP_TNOTASFISCAIS(bool prValor) { FPodeAlterarHDWF_EMP_TNOTASFISCAIS = prValor; }
  void SetPodeAlterarHDW_EMP_RNF(bool prValor) { FPodeAlterarHDW_EMP_RNF = prValor; }
  void SetTipoMovimentoNatRend(TTipoLancamentoYK prValor) { FTipoMovimentoNatRend = prValor; }
  TTipoLancamentoYK GetTipoMovimentoNatRend() const { return FTipoMovimentoNatRend; }
  // Takes the list and its TItemTotCFOP objects (freed with the manager).
  void SetTotalizadorCFOP(TStringList* prValor);
  // The totals per nature ("company;key;nature"), or nullptr when the header keeps none.
  TStringList* GetTotalizadorCFOP() const { return FTotalizadorCFOP.get(); }
  void SetOKA_EMP_TMOVDEDMGR(TDAOFactory* prValor) { FOKA_EMP_TMOVDEDMGR = Liga(prValor); }
  void SetOKA_EMP_TMOVSTATUS(TDAOFactory* prValor) { FOKA_EMP_TMOVSTATUS = Liga(prValor); }
  void SetOKA_EMP_TMOVSTATUSAut(TDAOFactory* prValor) { FOKA_EMP_TMOVSTATUSAut = Liga(prValor); }
  // The company's import options (handed, not owned).
  void SetOKA_BASE_TACOESINCONSMGR(TOKA_BASE_TACOESINCONSMGR* prValor) override { FOKA_BASE_TACOESINCONSMGR = Liga(prValor); }
  TOKA_BASE_TACOESINCONSMGR* GetOKA_BASE_TACOESINCONSMGR() const { return FOKA_BASE_TACOESINCONSMGR; }
  void SetDAOTerceiros(TDAOFactory* prValor) { FDAOTerceiros = Liga(prValor); }
  TDAOFactory* GetDAOTerceiros() const { return FDAOTerceiros; }
  void SetDAOItem(TDAOFactory* prValor) { FDAOItem = Liga(prValor); }
  void SetVerificaLancExistente(bool prValor) { FVerificaLancExistente = prValor; }
  bool GetVerificaLancExistente() const { return FVerificaLancExistente; }
  void SetZerarValoresNF(bool prValor) { FZerarValoresNF = prValor; }
  bool GetZerarValoresNF() const { return FZerarValoresNF; }

  // Read by the kinds and by tests.
  bool GetPodeAlterarHDWF_EMP_TNFCONT() const { return FPodeAlterarHDWF_EMP_TNFCONT; }
  bool GetPodeAlterarHDWF_EMP_TNOTASFISCAIS() const { return FPodeAlterarHDWF_EMP_TNOTASFISCAIS; }
  bool GetPodeAlterarHDW_EMP_RNF() const { return FPodeAlterarHDW_EMP_RNF; }
  bool GetLancBloqExistente() const { return FLancBloqExistente; }
  int GetQtdRegInconsDAOAtu() const { return FQtdRegInconsDAOAtu; }
  int GetCODUFTer() const { return FCODUFTer; }
  // The state of the participant of a header that has no participant code: the participant
  // registered with the header's document prDocumento (empty: none; the lowest code), his own state,
  // else his city's, none when neither is known; else the state whose abbreviation the file gives
  // (prSigla); else none (0). The answers are kept for the checking run: the registry does not
  // change while the headers are checked.
  int UFSemCodigoDeParticipante(const std::string& prDocumento, const std::string& prSigla);
  // The same for the current header: its document only when its code is empty, its state column.
  int UFSemCodigoDeParticipante();
  int GetCODUFEmp() const { return FCODUFEmp; }
  // The state of company prEmp as registered: its city's, else the one it is registered in (0: none).
  static int UFDaEmpresa(TConexaoBanco& prConexao, int prEmp);
  TLancamentoPadraoMGR* GetDAONotasExistentes() const { return FDAONotasExistentes; }
  TDAOFactory* GetDaoCidades() const { return FDaoCidades; }
  TDAOFactory* GetDaoEmpresas() const { return FDaoEmpresas; }
  TBloqueioLancamento_KVT* GetBloqueio();
  const TStringList* GetLogIntegracao() const { return FLogIntegracao.get(); }
  void SetDtLanc(TDateTime prValor) { FDtLanc = prValor; }

  // Set by the SPED-file importer.
  bool FIsSpedFile = false;

protected:
  // Holds the kind's existing-document manager (owned; any previous one is freed).
  void SetDAONotasExistentesMgr(TLancamentoPadraoMGR* prDao);
  void Notification(TComponent* prComponent, TOperation prOperation) override;
  // A handed reference: cleared when the object is freed first.
  template <class T>
  T* Liga(T* prObjeto) {
    if (prObjeto) prObjeto->FreeNotification(this);
    return prObjeto;
  }

  int FANO = 0;
  int FMES = 0;
  std::unique_ptr<TTipoDadosEmpAtual> FDadosEmpAtual;
  Currency FFunRural;
  Currency FRetINSS;
  std::unique_ptr<TStringList> FTotalizadorCFOP;
  TConfLancRepetidosMGR* FDAOConfLancRepetidos = nullptr;
  std::unordered_set<int> FListaRecNoExistentesEntrada;
  std::unordered_set<int> FListaRecNoExistentesSaida;
  std::unordered_set<int> FListaRecNoExistentesDemaisDocumentos;
  bool FFirstFindEntrada = true;
  bool FFirstFindSaida = true;
  bool FFirstFindDemaisDocumentos = true;
  TDAOFactory* FOKA_EMP_TMOVSTATUS = nullptr;
  TDAOFactory* FOKA_EMP_TMOVSTATUSAut = nullptr;
  bool FExisteLancamento = false;
  Currency FDESCONTONOTARateio;
  TOKA_BASE_TACOESINCONSMGR* FOKA_BASE_TACOESINCONSMGR = nullptr;
  TDAOFactory* FOKA_EMP_TMOVDEDMGR = nullptr;
  bool FVerificaLancExistente = false;
  int FCodEmpresa = 0;
  bool FisNFCe = false;
  bool FPodeAlterarHDWF_EMP_TNFCONT = true;
  bool FPodeAlterarHDWF_EMP_TNOTASFISCAIS = true;
  bool FPodeAlterarHDW_EMP_RNF = true;
  bool FZerarValoresNF = false;
  TDateTime FDataIniBloqueio;
  TDateTime FDataFimBloqueio;
  std::unique_ptr<TStringList> FLogIntegracao;
  bool FIsPulvoKVT = false;
  bool FLancDuplicadoImp = false;
  TDAOFactory* FDAOTerceiroNatRend = nullptr;
  TTipoLancamentoYK FTipoMovimentoNatRend = static_cast<TTipoLancamentoYK>(0);
  TComponent* FImportacao_TreeView = nullptr;  // owned
  TLancamentoPadraoMGR* FDAONotasExistentes = nullptr;  // owned
  TDAOFactory* FDAOTerceiros = nullptr;
  TDAOFactory* FDaoCidades = nullptr;   // owned
  TDAOFactory* FDaoEmpresas = nullptr;  // owned
  int FQtdRegInconsDAOAtu = 0;
  int FCODUFTer = 0;
  int FCODUFEmp = 0;
  bool FLancBloqExistente = false;
  // The staged headers (company, key) the lock held at the last check of the session.
  std::set<std::pair<int, int>> FRetidosBloqueioSessao;
  // The headers held in memory (company, key) the lock held at their last check.
  std::set<std::pair<int, int>> FRetidosBloqueioMemoria;
  TDAOFactory* FDAOItem = nullptr;
  TDateTime FDtLanc;
  bool FImportacaoPulvoKVT = false;
  TDAOFactory* FPargerMGR = nullptr;  // owned

private:
  // The answers of UFSemCodigoDeParticipante during a checking run: by document (-1: no participant
  // has it) and by the state's abbreviation.
  std::map<std::string, int> FUFPorDocumento;
  std::map<std::string, int> FUFPorSigla;
  std::string FSQLCommandText;
  TBloqueioLancamento_KVT* FBloqueio = nullptr;  // owned (component child)

  void LiberaProprios();
  bool LogAtivo() const;
};

}  // namespace escrita
