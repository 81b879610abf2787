#pragma once
// Item lines of goods entries and exits: ICMS, IPI and ST values, and the remembered answers of
// an import on accounting values that differ from their ICMS (IPI) composition.

#include <initializer_list>
#include <string>

#include "entries/items/uLancamentoItemPadraoDB.h"

namespace escrita {

class TComboBox;
class TCustomEdit;
class TEditsLancamentoEntSai;
class TEdit_Numerico_Padrao_KVT;
class TOKA_EMP_TMOVPROPADRAOMGR;
class TVarAliqICMSMGR;
class TTOL_OKA_EMP_TMOVPADRAOE115;

// The amount edits of a goods item screen (owned by the screen). The ICMS withheld on entry exists
// on incoming screens only.
struct TEditsItemEntSai {
  TEdit_Numerico_Padrao_KVT *FVLRCONTAB = nullptr, *FBASEICMS = nullptr, *FREDBCICMS = nullptr,
                            *FALIQICMS = nullptr, *FVLRICMS = nullptr, *FISENTASICMS = nullptr,
                            *FOUTRASICMS = nullptr, *FOUTROSIMP = nullptr, *FBASEST = nullptr, *FALIQST = nullptr,
                            *FVLRST = nullptr, *FFCPRETIDO = nullptr, *FBASEIPI = nullptr, *FVLRIPI = nullptr,
                            *FISENTASIPI = nullptr, *FOUTRASIPI = nullptr, *FICMSRETENT = nullptr;
  TComboBox* FMODELO = nullptr;    // document model; "18" starts the text of that model
  TComboBox* FSITUACAO = nullptr;  // document situation; 6 and 7 are complementary documents
};

class TLancamentoItemEntSai : public TLancamentoItemPadraoMGR {
  KVT_CLASS(TLancamentoItemEntSai, TLancamentoItemPadraoMGR)

public:
  KVT_CONSTRUTOR_TABELA(TLancamentoItemPadraoMGR)

  KVT_COLUNA_VARIANT(CODCSTICMS)  // Null: no CST (the integer getter reads it as 0)
  int GetCODCSTICMSInt() { return FieldByName("BDCODCSTICMS").AsInteger(); }
  KVT_COLUNA_CURRENCY(BASEICMS)
  KVT_COLUNA_CURRENCY(ALIQICMS)
  KVT_COLUNA_CURRENCY(VLRICMS)
  KVT_COLUNA_CURRENCY(ISENTASICMS)
  KVT_COLUNA_CURRENCY(OUTRASICMS)
  KVT_COLUNA_CURRENCY(BASEIPI)
  KVT_COLUNA_CURRENCY(VLRIPI)
  KVT_COLUNA_CURRENCY(ISENTASIPI)
  KVT_COLUNA_CURRENCY(OUTRASIPI)
  KVT_COLUNA_CURRENCY(BASEST)
  KVT_COLUNA_CURRENCY(ALIQST)
  KVT_COLUNA_CURRENCY(VLRST)
  KVT_COLUNA_CURRENCY(IMPEXCLUIDAS)
  KVT_COLUNA_CURRENCY(OUTROSIMP)
  KVT_COLUNA_CURRENCY(FCPRETIDO)
  KVT_COLUNA_CURRENCY(VLRFCP)
  KVT_COLUNA_CURRENCY(BICMSCONC)
  KVT_COLUNA_CURRENCY(ALIQICMSCONC)
  KVT_COLUNA_CURRENCY(VLRICMSCONC)
  KVT_COLUNA_CURRENCY(VLRMONOST)       // single-phase ICMS withheld earlier
  KVT_COLUNA_CURRENCY(VLRMONOCONTAB)   // its share of the accounting value
};

class TLancamentoItemEntSaiMGR : public TLancamentoItemEntSai {
  KVT_CLASS(TLancamentoItemEntSaiMGR, TLancamentoItemEntSai)

public:
  KVT_CONSTRUTOR_TABELA(TLancamentoItemEntSai)

  // 0 not asked yet, 6 yes, 7 no: whether an imported item may keep an accounting value that
  // differs from its ICMS (IPI) composition.
  void SetImportaNotaVlrContabDif_ICMS(int prResposta) { FImportaNotaVlrContabDif_ICMS = prResposta; }
  int GetImportaNotaVlrContabDif_ICMS() const { return FImportaNotaVlrContabDif_ICMS; }
  void SetImportaNotaVlrContabDif_IPI(int prResposta) { FImportaNotaVlrContabDif_IPI = prResposta; }
  int GetImportaNotaVlrContabDif_IPI() const { return FImportaNotaVlrContabDif_IPI; }

  // The assignment list (without SET) that zeroes the values of an item row of the table.
  static std::string ZeraValoresSQL(const std::string& prTabelaItens);
  // The working columns of an import that both goods item structures add, each a typed null,
  // followed by ", ". prExcluidos: with the IPI and ST the import excluded (a structure over a
  // table that holds them itself, as the exits' session table does, goes without).
  static std::string ColunasImportacaoEntSai(bool prExcluidos = true);
  // Zeroes the accounting value, the ICMS, IPI and ST amounts and the side's own values.
  void ZeraCampos() override;

  bool Inicializa() override;
  ~TLancamentoItemEntSaiMGR() override;

  // ---- Goods item manager: import check, rate differential, company data, FCP-ST ----
  // The base review, then the accounting-value check of ICMS and of IPI of an imported item:
  // a complementary document (situation 6 or 7) is exempt; the question whether to import a note
  // whose amounts differ is asked once per run (the company's import actions answer instead when
  // set); answer 7 adds the attention and flags the entry's on-line postings.
  void GetInconsistenciaRegistroDAO(TInconsistencias_KVT* prLista) override;
  // "BDCODEMP;BDCHAVE;BDORDEM" for an in-memory import, else "BDCODEMP;BDCHAVE".
  std::string GetIndexFieldNamesEspecifico();
  // The company's rate-differential kind in force at the reference (YYYYMM): BDTIPODIF of its
  // latest OKA_BASE_TEMPPARINTEG row from that reference back, 2 without a row or value.
  int GetDifAliqEmpresa(int prEmpresa, int prReferencia);
  // The company kind, its 2 (as the state says) replaced by the state's BDDIFALIQPOR (-1 for a
  // state not registered). The enrolment is not used.
  int GetDifAliqEstado(const std::string& prUF, const std::string& prInscricao, int prEmpresa, int prReferencia);
  // The item's (or with prOrdem 0 the entry's) rate differential by the effective kind: 0 the
  // Parana rows' tax to pay, 1 the standard rows' differential, otherwise 0; 0 without company data.
  Currency GetValorDiferencialAliquota(TDAOFactory* prItem, int prOrdem, bool prDoBanco);
  bool GetPodeContabilizarDiferencialAliquota(TDAOFactory* prItem);
  // The company's bdANTECIPICMS / BDSIGLAUF: from the company data when bound, else from the item's
  // dataset when it carries the column, else 0 / "".
  int GetTipoAntecipacaoICMSEmpresa(TDAOFactory* prItem);
  std::string GetUFEmpresa(TDAOFactory* prItem);
  // The destination-state values of the document (FCP and ICMS of the destination, ICMS of the
  // sender): read from the first of prClasses (aggregates of prCabecalho, its C100 then its D100
  // manager) whose row has any of them above 0; false, values untouched, when none has.
  static bool GetDifalDocumento(TDAOFactory* prCabecalho, std::initializer_list<const char*> prClasses,
                                Currency& prFCPDest, Currency& prDifalDest, Currency& prDifalRem);
  // Running FCP-ST of the product lines of one entry (restarts with another entry; a product order
  // already counted adds nothing).
  Currency GetTotalFCPST(Currency prFCPST, int prOrdemPro, int prChave);
  // The E115 step of an item's postings (the manager itself with nil): nothing for an incoming
  // item outside an import; outside an import the item's earlier adjustments are removed first; then,
  // for a note not cancelled of a company of Rio Grande do Sul (state code 23), the adjustments of
  // the matching E115 actions are written (the E115 managers supply both through the hooks below).
  void LancaAjusteSpedE115(TDAOFactory* prItem);
  // The E115 link rows of an import (handed by the side managers).
  void SetTOL_OKA_EMP_TMOVPADRAOE115DAO(TDAOFactory* prDao) { FTOL_OKA_EMP_TMOVPADRAOE115DAO = Liga(prDao); }
  void SetOKA_EMP_TAJUICMSE115DAO(TDAOFactory* prDao) { FOKA_EMP_TAJUICMSE115DAO = Liga(prDao); }
  TDAOFactory* GetOKA_EMP_TAJUICMSE115DAO() const { return FOKA_EMP_TAJUICMSE115DAO; }
  TDAOFactory* GetTOL_OKA_EMP_TMOVPADRAOE115DAO() const { return FTOL_OKA_EMP_TMOVPADRAOE115DAO; }
  // Opens "TfrDadosSpedLancamentoCST_CTR" for an item whose header is not being browsed.
  void ShowDadosSpedLancamentoCST_CTR(TComponent* prSender, TDAOFactory* prCTR);

  // The company row the item is edited for (the company edit's data: BDCODEMP, BDSIGLAUF, BDCODUF,
  // bdANTECIPICMS ...; handed, not owned).
  void SetDaoEmpresa(TDAOFactory* prDao) { FDaoEmpresa = Liga(prDao); }
  TDAOFactory* GetDaoEmpresa() const { return FDaoEmpresa; }
  // The standard and Parana rate-differential rows of the item (handed by the side managers).
  void SetDiferencialAliquota(TDAOFactory* prDao) { FDiferencialAliquota = Liga(prDao); }
  void SetDiferencialAliquotaPR(TDAOFactory* prDao) { FDiferencialAliquotaPR = Liga(prDao); }
  TDAOFactory* GetDiferencialAliquota() const { return FDiferencialAliquota; }
  TDAOFactory* GetDiferencialAliquotaPR() const { return FDiferencialAliquotaPR; }
  void SetTerceiroDAO(TDAOFactory* prDao) { FTerceiroDAO = prDao; }
  TDAOFactory* GetTerceiroDAO() const { return FTerceiroDAO; }
  void SetIsCFOPServicoIntegrado(bool prValor) { FIsCFOPServicoIntegrado = prValor; }
  bool GetIsCFOPServicoIntegrado() const { return FIsCFOPServicoIntegrado; }
  bool GetDifAliq() const { return FDifAliq; }
  // The situation (BDCODSITNF) of the entry the item belongs to: the parent header's, else the
  // item's own column, else 0.
  int GetSituacaoNota();

  // Whether a participant's CPF/CNPJ is an individual's: 11 digits, whatever the punctuation (a CNPJ
  // has 14 digits, formatted or not).
  static bool DocumentoPessoaFisica(const std::string& prDocumento);
  bool GetCPFParticipante() const { return FCPFParticipante; }
  void SetCPFParticipante(bool prValor) { FCPFParticipante = prValor; }
  // Whether the header's discount and withholdings go with the item last checked.
  bool GetContabilizaDesconto_Ret() const { return FContabilizaDesconto_Ret; }
  // Computes the item's postings of the on-line accounting pass only to validate them (nothing is
  // written or staged), discount and withholdings with it or not.
  virtual void ValidaLancamentosOnline(bool prContabilizaDesconto_Ret);

  // ---- Field rules of the goods item screen (screen mode reads the edits, import mode the
  // arguments and never asks). Every ...Exit answers true when the value is accepted. ----
  // Binds the edits and finds the product-line, several-rates, C190 and C850 managers among the
  // aggregates by class name (the C850 one only when its name is given).
  void setComponentesTela(const std::string& prClasseProdutos, const std::string& prClasseVarAliq,
                          const std::string& prClasseC190, const std::string& prClasseC850,
                          const TEditsItemEntSai& prEdits, const TEditsLancamentoEntSai* prEditsIBS = nullptr);
  bool GetTelaIntegracao() const;
  // The nature of operation's reduction of the ICMS value (flag and percentage).
  void SetReducaoVlrICMSNatureza(bool prUtiliza, Currency prPercentual) {
    FUtilizaRedVlrICMSNat = prUtiliza;
    FRedVlrICMSNat = prPercentual;
  }

  // The nature of operation's ICMS rate and its text (for the message of a missing rate).
  void SetAliqICMSNatureza(Currency prAliquota, const std::string& prTextoNatureza) {
    FAliqICMSNat = prAliquota;
    FTextoNaturezaTela = prTextoNatureza;
  }
  // The state rate of an operation: the internal rate when both states are the same, else the
  // rate from the company's state to the participant's; 0 without a row or for a state that is not
  // two letters.
  Currency GetAliquotaEstado(const std::string& prUFEmpresa, const std::string& prUFParticipante);
  // The nature's rate, else the state rate, as a percentage; tells when there is none (unless
  // silent or for a foreign participant, "EX").
  double fRetornaAlqICMS(const std::string& prUFParticipante, const std::string& prUFEmpresa, bool prSilencioso);

  void onBaseICMSEnter(bool prEditando, const std::string& prUFEmpresa, int prSubstTribEmpresa, bool prSubstTribNat,
                       bool prBaseIgualContabil, bool prLancouC590D590);
  bool onBaseICMSExit(Currency prBaseICMS, Currency prVlrContab);
  // IBS, CBS and IS amounts from the product lines (the kind is not used).
  bool onSetValoresIBS(int prTipoIsentasOutras);
  bool onSetValoresCBS(int prTipoIsentasOutras);
  bool onSetValoresIS();
  void onAliqICMSEnter(bool prEditando, const std::string& prUFParticipante, const std::string& prUFEmpresa);
  bool onAliqICMSExit(Currency prAliqICMS);
  bool onVlrICMSEnter(bool prEditando, Currency prTotBaseVarAliq, Currency prTotVlrVarAliq);
  bool onVlrICMSExit(Currency prBaseICMS, Currency prAliqICMS, Currency prVlrICMS);
  bool onIsentasICMSEnter(bool prEditando, int prLanIsentasOutrasNat, int prLanBCICMSIseOutEmpresa,
                          Currency prTotIsentasVarAliq, bool prNaoSomarSTIseOut);
  bool onIsentasICMSExit(Currency prBaseICMS, Currency prIsentasICMS, Currency prVlrContab);
  void onOutrasICMSEnter(bool prEditando, Currency prTotOutrasVarAliq);
  bool onOutrasICMSExit(bool prSTEmUso, Currency prOutrasICMS, Currency prBaseICMS, Currency prIsentasICMS,
                        Currency prVlrContab);
  void OnOutrosImpEnter(Currency prVlrContab, Currency prBaseICMS, Currency prIsentasICMS, Currency prOutrasICMS);
  void OnOutrosImpExit(Currency prVlrContab);
  bool onBaseSTExit(Currency prBaseST);
  bool onAliqSTExit(Currency prAliqST);
  bool onVlrSTExit(Currency prVlrST);
  bool onFCPRETIDOExit(Currency prFCPRetido);
  void onBaseIPIEnter(bool prEditando);
  bool onBaseIPIExit(bool prEditando, Currency prBaseIPI, Currency prVlrContab);
  void onVlrIPIEnter(bool prEditando);
  bool onVlrIPIExit(Currency prVlrIPI, Currency prBaseIPI, Currency prIsentasIPI, Currency prOutrasIPI,
                    Currency prVlrContab);
  void onIsentasIPIEnter(bool prEditando, int prLanIsentasOutrasNat, int prLanBCICMSIseOutEmpresa);
  bool onIsentasIPIExit(Currency prIsentasIPI, Currency prBaseIPI, Currency prOutrasIPI, Currency prVlrIPI,
                        Currency prVlrContab);
  void onOutrasIPIEnter(bool prEditando);
  bool onOutrasIPIExit(Currency prBaseIPI, Currency prIsentasIPI, Currency prOutrasIPI, Currency prVlrIPI,
                       Currency prVlrContab);

protected:
  void Notification(TComponent* prComponent, TOperation prOperation) override;
  // The payroll step of an incoming or outgoing item: with the entry's deductions, for an item not
  // flagged and a header that lets the payroll note change, the INSS note is sent to the payroll
  // product when INSS is withheld from a company (outside a validation); otherwise, outside a
  // validation, the note is removed. An import takes the participant's kind from the header's
  // document (an individual has 11 digits, a company 14, whatever the punctuation).
  virtual void PassoFolha(TDAOFactory* prItem);
  // ---- helpers of the field rules ----
  bool TemProdutos();
  bool TemVarAliq();
  bool TemC190();
  // The edit's amount in screen mode, else the argument.
  Currency ValorRegra(TEdit_Numerico_Padrao_KVT* prEdit, Currency prArgumento) const;
  static Currency ValorEdit(TEdit_Numerico_Padrao_KVT* prEdit);
  // The warning with "&Corrigir" (true) and "Con&firmar" (false).
  static bool PerguntaCorrigir(const std::string& prMensagem);
  // Agreement of a field with the product lines' total: false when they differ; on screen
  // "&Corrigir" writes the total into the edit.
  bool ConfereProdutos(Currency prValor, Currency prTotal, TEdit_Numerico_Padrao_KVT* prEdit,
                       const std::string& prMensagem, int prDecimais = 2);

  TEditsItemEntSai FEditsTela;
  TCustomEdit *FIBS_BASE = nullptr, *FIBS_ALIQ_Mun = nullptr, *FIBS_ALIQ_UF = nullptr, *FIBS_VALOR = nullptr,
              *FCBS_BASE = nullptr, *FCBS_ALIQ = nullptr, *FCBS_VALOR = nullptr, *FIS_BASE = nullptr,
              *FIS_ALIQ = nullptr, *FIS_VALOR = nullptr;
  TOKA_EMP_TMOVPROPADRAOMGR* FProdutosTela = nullptr;
  TVarAliqICMSMGR* FVarAliqTela = nullptr;
  TDAOFactory* FC190Tela = nullptr;
  TDAOFactory* FC850Tela = nullptr;
  Currency FAliqICMSNat;
  std::string FTextoNaturezaTela;
  bool FUtilizaRedVlrICMSNat = false;
  Currency FRedVlrICMSNat;

  int FImportaNotaVlrContabDif_ICMS = 0;
  int FImportaNotaVlrContabDif_IPI = 0;

  // Totals of a rate-differential row set: over the rows held, or the stored rows of the entry.
  Currency TotalDiferencial(TDAOFactory* prRows, const char* prColuna, int prOrdem, bool prDoBanco);
  // The company column: company data, else the item's dataset.
  TField* CampoEmpresa(TDAOFactory* prItem, const char* prCampo);

  // The Simples Nacional check of an item: the rows are the aggregate of dataset prDataSet; without
  // it the programmer's notice is shown (never blocking a run) and the check skipped, as it is with
  // prVerifica false. An unparametrized nature is reported whatever the note; a sum of bases that
  // differs from the accounting value only for a note not cancelled.
  void VerificaSimplesNacional(TInconsistencias_KVT* prLista, const std::string& prDataSet, int prTipoLanc,
                               bool prVerifica);
  // Whether the company's Simples Nacional bases apply to the item's nature.
  virtual bool SimplesNacionalParametrizado(TDAOFactory* prSN, int prTipoLanc);
  bool NotaCancelada();
  // The participant's document: the participant data's BDCGCTER, else the header's BDCNPJ (import).
  std::string DocumentoParticipante();

  // Steps of the E115 managers: removal of the item's earlier adjustments with the save (outside
  // imports) and the adjustments of the actions of the company's E115 plan matching the item's
  // state and nature (false when none matches): in an import staged on prVinculos and the E115 rows
  // set from outside, otherwise written with the save through a link manager made for the call.
  virtual void ExcluiAjustesE115(TDAOFactory* prItem);
  virtual bool GravaAjustesE115(TDAOFactory* prItem, TDAOFactory* prVinculos);
  // The E115 link manager of this side's items, made on the item for one call (the caller frees it).
  TTOL_OKA_EMP_TMOVPADRAOE115* CriaVinculoE115();
  // The company's E115 plan: the company data's BDCODPLAE115, else the company's registry row.
  int PlanoE115(TDAOFactory* prItem);
  // The state of the line's company: the company data's, else the line's, else the registry's (an
  // import holds neither).
  int UFE115(TDAOFactory* prItem);
  TDAOFactory* FTOL_OKA_EMP_TMOVPADRAOE115DAO = nullptr;
  TDAOFactory* FOKA_EMP_TAJUICMSE115DAO = nullptr;

  bool FCPFParticipante = false;
  bool FContabilizaDesconto_Ret = false;
  int FEmpAtuDesconto_Ret = 0;
  int FChaveAtuDesconto_Ret = 0;
  int FOrdemAtuDesconto_Ret = 0;

  TDAOFactory* FDaoEmpresa = nullptr;
  TDAOFactory* FDiferencialAliquota = nullptr;
  TDAOFactory* FDiferencialAliquotaPR = nullptr;
  TDAOFactory* FTerceiroDAO = nullptr;
  bool FIsCFOPServicoIntegrado = false;
  bool FDifAliq = false;
  Currency FTotalFCPST;
  int FUltimaOrdemFCPST = 0;
  int FUltimaChaveFCPST = 0;
};

}  // namespace escrita
