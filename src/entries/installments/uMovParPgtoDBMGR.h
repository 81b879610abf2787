#pragma once
// Settlements of installments: the settlement row (TMovParPgto), the state of the settlement
// manager (TMovParPgtoMGR) that its processes work on, and the binding of other documents
// (TMovParPgtoDemDocMGR, OKA_EMP_TMOVF100PARPGTO). What the entry managers use today: the setters
// that prepare the accounting of a down payment.

#include <array>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "core/uClasses_YK.h"
#include "core/uYKTypes.h"
#include "platform/kvt/dao/ContabilizacaoMGR.h"
#include "platform/kvt/dao/TiposOnline.h"
#include "platform/enlace/TipoMovimento.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "platform/kvt/RegistrosParcelamento.h"
#include "platform/enlace/servidor/TabelaPadrao.h"

namespace escrita {

class TConf_Online_Lista;
class TMovParPgtoMGR;
class TEscopoTransacao;
class TInconsistencias_KVT;
class TEdit_Codigo_Search_KVT;
class TBloqueioLancamento_KVT;
class TLogEvent;
class TGORT_BASE_TINTCONFCONTASONLINEMGR;
class TOKA_EMP_TMOVPRMGR;

// What a settlement run does.
enum TTipoMovimentoPagamento : int {
  tmpNenhum,                    // 0
  tmpEntradaParcela,            // 1
  tmpBaixaParcela,              // 2
  tmpImportacaoEntradaParcela,  // 3
  tmpImportacaoBaixaParcela     // 4
};

// Settlement kinds (BDCODTIPOBAIXA holds column codes, which are not these ordinals).
enum TTipoBaixaParcela : int {
  tbpNenhum,                 // 0
  tbpPagamento_Recebimento,  // 1
  tbpMulta,                  // 2
  tbpJuros,                  // 3
  tbpDesconto,               // 4
  tbpOutros,                 // 5
  tbpCustasCartorio,         // 6
  tbpPercas                  // 7
};

// The settlement kind of a BDCODTIPOBAIXA column code (0 reads as 1: payment; unknown codes give
// tbpNenhum) and the column code of a kind (tbpNenhum gives 0).
TTipoBaixaParcela TipoBaixaDoCodigo(int prCodigo);
int CodigoDoTipoBaixa(TTipoBaixaParcela prTipo);

// The tables of the entry kind of a settlement: by movement kind (1; 5; 3, 9, 13; 17, 18, 20), and
// for any other kind by the settlement manager's class (an unknown class: other documents).
struct TTabelasBaixa {
  std::string Parcela;     // installment table
  std::string Pagamento;   // settlement table
  std::string Lancamento;  // entry table (empty for plain other documents)
  std::string Itens;       // item table (none for other documents)
  std::string Vinculo;     // settlement link table
};
TTabelasBaixa GetTabelasBaixa(TTipoMovimento prTipo, std::string_view prClasse);

// Movement code BDTIPOMOV of the work tables: 0 incoming, 1 outgoing, 2 service issued, 3 service
// received, 4 other document (acquisition), 5 other document (revenue); and its movement kind (an
// unknown code gives tmTodos).
TTipoMovimento TipoMovimentoDoTipoMov(int prTipoMov);
// The code of a row: movement kind of its table (tmEntradas, tmSaidas, a service kind, tmDemDoc...)
// with the entry's BDTIPLAN (services: 0 issued) and BDIND_OPER (other documents: 1 acquisition).
int GetTipoMovBaixa(TTipoMovimento prTipo, int prTipLan, int prIndOper);
// Payables are codes 0, 3 and 4; receivables 1, 2 and 5.
bool TipoMovEhPagamento(int prTipoMov);

// An additional amount typed for a whole settlement run (discount, fine, interest ...): settlement
// kind code, account and amount.
struct TTiposBaixas {
  int FTIPOBAIXA = 0;
  int FCONTA = 0;
  Currency FVALOR;
};

// One installment chosen for settlement, read from its identifier.
struct TIdentificadorBaixa {
  int CodEmp = 0;
  int Chave = 0;
  int OrdemPar = 0;
  int TipoLan = 0;
  int TipoMov = -1;      // -1: no movement code in the identifier
  int OrdemAgrup = 0;    // grouped-posting number (not in accounting-import runs)
  bool TemOrdemAgrup = false;
};
// Reads an identifier of the settlement screens: fields separated by dots, five to eight dots, the
// company first and the other fields counted from the end (ordinary runs: grouped-posting number,
// entry sub-kind, installment order, key; accounting-import runs: sub-kind, order, key); the
// movement code is the field with six (accounting import: five) fields after it when that is not
// the first. False for any other count of fields or a field used that is not an integer.
bool LeIdentificadorBaixa(const std::string& prTexto, bool prImportacaoContabil, TIdentificadorBaixa& prId);

// One posting request of a settlement: side, chart, value, account list (lent), history (-1: the
// list's payment history), history plan (-1: the list's), complement template ("#": the list's),
// date, history-link family and whether it posts a withholding (provision accounts).
struct TBaixaOnline {
  TDC Tipo = TDC::T_PAG;
  int PlanoContas = 0;
  Currency Valor;
  const TConf_Online_Lista* Contas = nullptr;
  int Historico = -1;
  int PlanoHist = -1;
  std::string Complemento = "#";
  TDateTime Data;
  TTipoHistVinc Familia = thvNenhum;
  bool Retencao = false;
  void Inicializa() { *this = TBaixaOnline(); }
};

// The bank or cash side of a group of settlements posted together (grouped accounting): what each
// member would have posted to the bank, added up by the books its postings go to (the partnership's
// company, 0 for the company's own books), and the last member's request and complement values,
// which the side takes its accounts, history and date from. The writers of one group share it; the
// side is posted once per books, with the group's last settlement, and the totals are then cleared.
struct TBancoAgrupado {
  std::map<int, Currency> Totais;
  TBaixaOnline Modelo;
  TConf_Online_Lista ContasModelo;
  std::vector<std::pair<std::string, std::string>> ComplementoModelo;
  TMovParPgtoMGR* Escritor = nullptr;  // the writer of the last member, on its row
  bool Vazio() const { return Totais.empty(); }
  void Limpa() { *this = TBancoAgrupado(); }
};

// Rural-producer data of a settlement given by the settlement screen (the settlement rows of the
// rural-producer tables take them).
struct TProdutorRural {
  int FCODEMP = 0;
  int FCODIMOVRUR = 0;  // rural property
  int FTIPMOV = 0;
  int FCTACOR = 0;  // bank account; 0 none
  int FDOC = 0;     // document type
  int FTIPLAN = 0;
  int FCODTER = 0;
  int FTIPOPE = 0;
};

// Withholding formula names of a settlement manager and its movement label ("ENT", "SAI", "SER",
// "DEM"); empty names when the kind posts no withholding.
struct TFormulasRetencaoBaixa {
  std::string PIS, COFINS, CSLL, IRRF, Movimento;
};

class TMovParPgto : public TDAOFactory {
  KVT_CLASS(TMovParPgto, TDAOFactory)

public:
  KVT_CONSTRUTOR_TABELA(TDAOFactory)

  KVT_COLUNA_INTEGER(CODEMP)
  KVT_COLUNA_INTEGER(CHAVE)
  KVT_COLUNA_INTEGER(ORDEMAGRUP)
  KVT_COLUNA_INTEGER(ORDEMPAR)
  KVT_COLUNA_INTEGER(CODPGTOPAR)
  KVT_COLUNA_CURRENCY(VALORPGTOPAR)
  KVT_COLUNA_NOMES(CURRENCY, GetValorPisLp, SetValorPisLp, "BDVALORPISLP")
  KVT_COLUNA_NOMES(CURRENCY, GetValorCofinsLp, SetValorCofinsLp, "BDVALORCOFINSLP")
  KVT_COLUNA_CURRENCY(VALORRETPIS)
  KVT_COLUNA_CURRENCY(VALORRETCOFINS)
  KVT_COLUNA_CURRENCY(VALORRETCSLL)
  KVT_COLUNA_CURRENCY(VALORRETIRRF)
  KVT_COLUNA_CURRENCY(VALORRETISSQN)
  KVT_COLUNA_CURRENCY(VALORRETINSS)
  KVT_COLUNA_CURRENCY(VALORVARCAMBIAL)
  KVT_COLUNA_DATA(DATAPGTOPAR)
  KVT_COLUNA_INTEGER(CHAVECONFONLINE)
  KVT_COLUNA_INTEGER(CODPLANOONLINE)
  KVT_COLUNA_INTEGER(CODNAT)
  KVT_COLUNA_INTEGER(CODTIPOBAIXA)
  // Nullable codes: Null stays Null in the column.
  KVT_COLUNA_VARIANT(CODATIVSIMPNAC)
  KVT_COLUNA_VARIANT(CODBASESN)
  KVT_COLUNA_VARIANT(CODIMPOSTO)
  KVT_COLUNA_VARIANT(CODTIPOIMPOSTO)
};

class TMovParPgtoMGR : public TMovParPgto {
  KVT_CLASS(TMovParPgtoMGR, TMovParPgto)

public:
  KVT_CONSTRUTOR_TABELA(TMovParPgto)
  // A grouped run's group left open (its last row never came) is rolled back.
  ~TMovParPgtoMGR() override;

  bool Inicializa() override;
  // Caption of the kind in messages.
  virtual std::string GetNomeProcesso();

  // ---- queries on the settlements of the manager's kind (movement kind, else class) -----------
  // The tables of the manager's kind.
  TTabelasBaixa GetTabelas() { return GetTabelasBaixa(FTIPOMOVIMENTO_MGR, ClassName()); }
  // Opens the settlements of one installment on the manager, in settlement order.
  void SelectConsultaBaixaParcelas(int prCodEmp, int prChave, int prOrdemPar);
  std::string GetSqlTotalPagoParcela(int prCodEmp, int prChave, int prOrdemPar);
  // Amount paid or received of an installment (settlement kind 1 only; 0 when none).
  Currency GetTotalPagoParcela(int prCodEmp, int prChave, int prOrdemPar);
  // Existing settlements of a company (Null: every company) under the program's condition.
  std::string GetSqlProvPgtoExistentes(const Variant& prCodEmp, const TTextoSQL& prWhere);
  virtual void SetDAOProvPgtoExistentes(const Variant& prCodEmp, const TTextoSQL& prWhere);
  TMovParPgtoMGR* GetDAOProvPgtoExistentes() const { return FDAOProvPgtoExistentes.get(); }
  // Presumed-profit PIS and COFINS that fall due with a payment of prValor: the entry's PIS and
  // COFINS in the proportion of the value to its installments' total (zeros when that total is 0).
  std::unique_ptr<TPisCofinsLP> GetValorPisCofinsLp(int prCodEmp, int prChave, Currency prValor);
  bool GetParcelaTemBaixa(int prCodEmp, int prChave, int prOrdemPar);
  // Fills TMP_TBAIXAPARC from the keys of a screen tree: eight parts separated by points (company,
  // movement code, -, -, key, installment order, entry sub-kind, -), each used part an integer;
  // other keys are skipped and a repeated one is written once. A database failure raises.
  void SetDadosTMP_TBAIXAPARC(const std::vector<std::string>& prListaNodos);
  // The installment bases a settlement run may settle, as one parenthesised select: one row per
  // installment of the entries in TMP_TBAIXAPARC and per nature (and Simples Nacional base) of its
  // entry, BDNUMBASES counting the bases of the entry. Tables by the movement kind (1, 5, 9, 13;
  // any other: other documents). Company: prCodEmp when 1 or more, else CODEMP_MGR when set; without
  // either there is no company condition. prEditCodEmp is not used.
  std::string GetTableJoinParcelamento(int prCodEmp, int prEditCodEmp);
  // A collective run settles payables (IsPagamento) or receivables (IsRecebimento) of several kinds.
  void SetIsPagamento(bool prValor) { FIsPagamento = prValor; }
  bool GetIsPagamento() const { return FIsPagamento; }
  void SetIsRecebimento(bool prValor) { FIsRecebimento = prValor; }
  bool GetIsRecebimento() const { return FIsRecebimento; }

  // ---- work tables of a settlement run -----------------------------------------------------------
  // Fills TMP_TBAIXAPARC with the installments of the identifiers (each installment once; unreadable
  // identifiers skipped) and TMP_TBAIXAPARC_VALORESADD with the additional amounts, in one
  // transaction. prFlagDeixaMaisRapido is cleared when more than one amount is given. Answers the
  // movement codes found (0 to 5); a failure of the script raises Exception and leaves the tables
  // as they were.
  std::vector<int> SetDadosTabelasBaixa(const std::vector<std::string>& prListaQuias,
                                        const std::vector<TTiposBaixas>* prListaTiposBaixas,
                                        bool& prFlagDeixaMaisRapido);
  void SetImportacaoContabil(bool prValor) { FImportacaoContabil = prValor; }
  // Fills the work tables (a failure raises before anything is opened) and opens the manager's
  // dataset on the open installment bases of the run: one query for TIPOMOVIMENTO_MGR (prTabela,
  // when given, as its base view), or the payables' or receivables' three kinds of a collective run
  // (IsPagamento, IsRecebimento) with the run's last key and order. Each row carries what was paid on
  // its base (BDVALORPGTOPAR) and installment (BDVALORTOTAL), its balance BDSALDOAPAGAR (two places,
  // cut), with additional amounts its share of each (BDCODTIPOBAIXA, BDCONTA, BDVALORADIC), and its
  // presumed-profit PIS and COFINS. Installments fully paid by kind-1 settlements are left out.
  void SelectGuiasParaBaixa(const std::vector<std::string>& prListaQuias, const std::string& prTabela,
                            const std::string& prTabelapgto, const std::vector<TTiposBaixas>* prListaTiposBaixas,
                            bool prFlagDeixaMaisRapido);
  // The balance query of one kind (base view prTabela).
  std::string GetSqlSaldoBaixa(TTipoMovimento prTipo, const std::string& prTabela, bool prColetiva,
                               bool prAdicionais, bool prRapido);

  // ---- exchange variation ------------------------------------------------------------------------
  // Records the variation of the current settlement row in the variation table of its kind: the
  // provision rate (the entry's BDVLRMOEDA, else the rate of its currency on prDataProvisao), the
  // settlement rate (the row's BDVLRMOEDA when it has one, else the rate on the settlement date),
  // the variation paid / provision rate x settlement rate - paid (four places), the amount and the
  // date. A missing rate raises Exception and records nothing.
  void AtualizaTabelaVarCambial(TDateTime prDataProvisao);
  // The variation table of the manager's kind.
  std::string GetTabelaVarCambial();

  // ---- generating a settlement directly (importers, per-kind managers) ---------------------------
  // Appends one settlement of prVALORPGTOPAR to the installment (company, key, order): the dataset
  // of an ordinary run (memory or import binding) is emptied first, a municipal service import
  // adds to it; an amount not above 0 writes nothing. The withholdings given for the installment
  // are scaled to the amount paid (unchanged when it pays the whole installment); plan,
  // configuration, kind and nature are written only when the first three are above 0. A municipal
  // service import numbers the settlement 1, takes the kind given and the entry sub-kind from the
  // nature (1, 2 or 3 first: incoming, 1; else 0). An installment of value 0 paid with a positive
  // amount raises Exception and writes nothing.
  void GerarPagamentoParcela(int prCODEMP, int prCHAVE, int prORDEMPAR, double prVALORPGTOPAR,
                             TDateTime prDATAPAGTOPAR, Currency prRetPIS, Currency prRetCOFINS, Currency prRetCSLL,
                             Currency prRetIRRF, Currency prRetISSQN, Currency prRetINSS, Currency prRetFUNRURAL,
                             Currency prVALORPAR, int prCodPlanoOnline, int prChaveConfOnline, int prCodTipoBaixa,
                             int prCodNat, int prCodAtvm, int prTipoLan);
  // Settles withheld ISS and INSS in full with the current settlement row (the one being written by
  // this manager, of installment prOrdemPar): the ISS and INSS of the entry's installments still
  // without any other settlement move onto the settled installment, whose PIS, COFINS, CSLL and
  // IRRF become its share of those installments' total, the other unsettled installments keeping
  // only their own share of them; the settlement row then takes its share of the entry's
  // withholdings. prParDao, positioned on the settled installment, receives its new values.
  // Amounts at two places; database errors raise.
  void SetBaixaRetIntegral(int prCodEmp, int prChave, int prOrdemPar, TDAOFactory* prParDao,
                           Currency prValorPagamento);
  void SetIsImportacaoServMun(bool prValor) { FIsImportacaoServMun = prValor; }
  bool GetIsImportacaoServMun() const { return FIsImportacaoServMun; }
  // Accounts linked to the participant are left out of the settlement's bank and cash accounts
  // (a municipal-service import posts to the plan's accounts).
  void SetIgnoraContasVinculadas_F2(bool prValor) { FIgnoraContasVinculadas_F2 = prValor; }
  bool GetIgnoraContasVinculadas_F2() const { return FIgnoraContasVinculadas_F2; }

  // ---- saving a settlement row with its postings ---------------------------------------------
  // Share (percent, four places) of an installment's withholdings that belong to a base: 100 when
  // the note and accounting values agree at two places, for other documents, or when the note has
  // no value (nothing to divide by); else accounting value / note value x 100.
  static Currency GetPercentualRetencaoBaixa(Currency prValorNota, Currency prVlrContab, bool prDemaisDocumentos);
  // A withholding of the base: round2(value x share / 100); 0 for a value not above 0.
  static Currency GetRetencaoBaixa(Currency prValor, Currency prPercentual);
  // Remembers an installment settled by an import, for the installments' inconsistency check.
  void AddParcelaImportada(int prCODEMP, int prChave, int prOrdemPar);
  // The installments remembered, "company|key|order", each once, in the order they came.
  std::vector<std::string> GetListaParcelasImportadas() const;
  // Whether the row being written is the last of the run; the grouped posting's transaction.
  void SetUltimaParcela(bool prValor) { FUltimaParcela = prValor; }
  bool GetUltimaParcela() const { return FUltimaParcela; }
  void SetTransacao(const std::string& prValor) { FTransacao = prValor; }
  const std::string& GetTransacao() const { return FTransacao; }
  // The list that receives the settlement's inconsistencies (lent; when none was given, the
  // manager's own).
  void SetInconsistencias(TInconsistencias_KVT* prLista) { FInconsistencias = prLista; }
  TInconsistencias_KVT* GetInconsistencias();
  // Saves the settlement row being written and its postings in one transaction: a failure of the
  // postings or of the database raises and leaves neither. True when the inconsistency list got no
  // error from this save.
  bool GravaBaixaAtual();
  // Runs inside the save of a settlement row that has a plan: when the company's settlements may
  // be posted on the payment date, ContabilizaBaixa; otherwise an attention item (the row is saved
  // without postings).
  bool OnLine() override;

  // ---- account lookups of settlements -----------------------------------------------------------
  // The on-line plan of the company valid in the month of prData (0 when none).
  int getCodigoPlanoOnlinePelaDataPgto(int prCodEmp, TDateTime prData);
  // Classification level of the withholding titles of the manager's movement kind, then ".%".
  std::string GetNivelRetencoes();
  // Loads the revenue codes of the entry's withholding rows (table of the kind; CODEMP_MGR and
  // CHAVE_MGR); a company or key not given loads nothing.
  void SetDAORetencoesBaixa(const std::string& prTabela);
  // Revenue-code column of a withheld tax (PIS, COFINS, CSLL, IRRF; empty for any other kind).
  std::string GetCampoRetencao(TTipoOnlineNat prTipo);
  // Accounts of a withheld tax: the formula followed by the entry's revenue code in parentheses
  // when the plan configures it, else the formula itself, in the plan of the payment date.
  virtual TConf_Online_Lista GetContasRetencao(TTipoOnlineNat prTipo, const std::string& prFormula,
                                               TDateTime prData);
  // Presumed-profit PIS or COFINS on a cash basis: the accounts of ENTRADA/SAI + PISLP/COFINSLP,
  // whose payment side opposite to the movement (credit for incoming entries, debit otherwise)
  // becomes the provision account of NATPPIS/NATPCOFINS of the settled nature.
  virtual TConf_Online_Lista GetContasPisCofLP(TTipoOnlineNat prTipo, TDateTime prData);
  // Whether withheld income tax is posted at settlement: the company's general parameters of the
  // entry's month say cash basis in column prCampo (a participant that is a public body in the
  // payment month counts as cash basis when the framework's option is on, for revenue kinds 5, 9
  // and 20). prMovimento: "ENT", "SAI", "SER" or "DEM".
  bool isContabilizarRetencao(const std::string& prMovimento, const std::string& prCampo, TDateTime prData);
  virtual std::string GetFieldTipoApuracaoIR();

  // The next settlement number of an installment from the application server (kind code 0
  // incoming, 1 outgoing, 2 services, 3 other documents).
  static int GetNovoCodigoPagamento(int prTipo, int prCodEmp, int prChave, int prOrdemPar);

  // ---- settling the current row of a selection ---------------------------------------------------
  // Writes the settlement of the selection's current row through the writer of movement code
  // prTipoMov (0 to 5; another code writes nothing): settlement kind prCODTIPOBAIXA (-1: the row's,
  // else 1), the base's balance (an additional kind's last row of the run takes the rounding
  // residue), the last base completing the installment, the base's share of the withholdings, and
  // with prContabAgrupada one grouped-posting number and one transaction for the run. The row and
  // its postings are saved together; a database or engine failure raises and leaves neither. True
  // when written without errors in the inconsistency list. prUltimaParcela is taken when
  // prIgnoraRecno, else the last record is the last row.
  // A grouped run keeps a group's settlements and its bank side in one database transaction, from
  // its first row to its last row (or to the next pLimpaParcela), which posts the bank side and
  // commits: a failure of any row rolls the whole group back and raises (the run's state goes back
  // to the group's start), and a group whose last row never comes (a cancelled run, a dropped
  // connection, the manager freed) is rolled back, so the books never hold a group without its
  // bank side and a later run settles its installments again. When the caller has a transaction
  // open the group joins it and the caller commits.
  bool LancaBaixaParcelaAtual(int prTipoMov, bool prContabAgrupada, bool prUltimaParcela, bool prIgnoraRecno,
                              int prCODTIPOBAIXA = -1);
  // The same, with the rural-producer settlement manager of the kind (prMovPRDAO) and the data the
  // screen gives (wBaixaPR): with both, the new settlement gets its rural-producer row, saved with it
  // and read by its postings.
  bool LancaBaixaParcelaAtual(int prTipoMov, TOKA_EMP_TMOVPRMGR* prMovPRDAO, const TProdutorRural* wBaixaPR,
                              bool prContabAgrupada, bool prUltimaParcela, bool prIgnoraRecno,
                              int prCODTIPOBAIXA = -1);
  // The reduced form: totals of discount, fine and interest restarted at every call, no withholdings
  // nor Simples Nacional codes, writers only for codes 0 to 3 (recreated per row in collective runs).
  bool LancaBaixaParcelaAtualComp(int prTipoMov, bool prContabAgrupada, bool prUltimaParcela, bool prIgnoraRecno,
                                  int prCODTIPOBAIXA = -1);
  // What the settlement screen gives: plan, configuration key and settlement date (0: each row's due
  // date).
  void SetDadosTelaBaixa(int prPlano, int prChaveConf, TDateTime prData);
  // Starts a new group: its number and total are cleared (the transaction stays). A group still open
  // is closed first: its bank side is posted and it is committed.
  void pLimpaParcela();
  void SetBaixaParcialContabil(bool prValor) { FBaixaParcialContabil = prValor; }
  TMovParPgtoMGR* GetDaoGravacaoGeral() const { return FDaoGravacaoGeral.get(); }
  int GetOrdemAgrupAuxAux() const { return FOrdemAgrupAuxAux; }
  const std::string& GetTransacaoAgrup() const { return FTransacaoAgrup; }

  // ---- postings of a settlement -------------------------------------------------------------------
  // The receivable side: outgoing settlements, services issued (9), other-document revenue (20).
  bool GetIsEmissao();
  // Posting kind: payables ttoBaixaParEnt, receivables ttoBaixaParSai; the grouped form for the total
  // of a grouped posting.
  TipoLanOnline GetTipoOnline();
  // History-link family by movement kind, payment kind and settlement kind.
  TTipoHistVinc GetCompHistVinc();
  // Classification suffix of an additional settlement kind (column code 2 to 7; else empty).
  static std::string GetSufixoClassificacao(int prCodigo);
  // Settlement kind of the current row's BDCODTIPOBAIXA (tbpNenhum without the column).
  TTipoBaixaParcela GetTipoBaixaParcela();
  // Side of the realised exchange variation and whether it is a gain.
  TDC getDebCredVariacaoCambial();
  bool getVariacaoCambialAtivo();
  // Withholding formulas of the manager's class and movement kind.
  TFormulasRetencaoBaixa GetFormulasRetencao();
  // Link insert of a settlement posting, the posting key left as "<GetChave>".
  std::string GetInsertEntradaParIntermediariaOnline(int prChaveContab = 0);
  // The postings of the current settlement row (interactive path): down payment, cash-basis part,
  // bank or cash side. prRecontabilizando: called by re-accounting.
  virtual void GetInsertsOnline(bool prRecontabilizando);
  // Presumed-profit PIS and COFINS, withholdings posted on a cash basis, the main posting of the
  // gross amount on side prTDC with prConta, and the realised exchange variation.
  virtual void ContabilizaPorRegimeDeCaixa(TDC prTDC, TDC prTDCRet, bool prRecontabilizando,
                                           const TConf_Online_Lista& prConta);
  // Hands one request to the accounting engine with the settlement's link insert, then splits the
  // posting over the entry's cost centres (SetDadosCC).
  void ADDOnlineMov(const TBaixaOnline& prBaixa);
  // Cost-centre step of a posting request: when the company's cost-centre registry splits the current
  // settlement kind, the posting just written (ChaveContabilidade) is split over the entry's lines of
  // the item of the settled nature, on side D, C or T for D_PAG, C_PAG, T_PAG (no split otherwise).
  void SetDadosCC(const TBaixaOnline& prBaixa);
  // The company's cost-centre registry row (tcentros of its current registry); nothing in an import
  // session. Read again only for another company.
  void pCarregaDaoCadCC(int prReferencia);
  // Order of the entry's item of the settled nature (1 for a kind without items, 0 when none).
  int GetOrdemItem(int prCodEmp, int prChave);
  // Records a missing account or revenue code of a settlement posting.
  void addInconsistenciaBaixa(TTipoOnlineNat prType, const std::string& prClassi = std::string());
  // Company under which the settlement is posted (an SCP of the company, 0: the company itself).
  virtual int GetCodEmpSCP(TDateTime prData);
  // Classification of the nature titles of the entry ("" when the entry has no item).
  virtual std::string getClassificacao();
  // Nature query of the kind ("" for the base).
  virtual std::string fSqlNatureza();
  // Date of the accounting product's last variation run before the payment (0 without variation).
  void SetEstornaProcVarCambial();
  TDateTime GetEstornaProcVarCambial() const { return FEstornaProcVarCambial; }
  // Posts the reversal of the unrealised variation of the current settlement at
  // EstornaProcVarCambial (nothing when the recomputed value is 0).
  void ExecutaEstornoProcVarCambial();
  // The history-complement values (tag, value) of the postings.
  void SetArrayComplementoHistorico();
  void LimparArrayCompHistorico() { FArrayComp.clear(); }
  void SetArrayComp(const std::vector<std::pair<std::string, std::string>>& prValor) { FArrayComp = prValor; }
  const std::vector<std::pair<std::string, std::string>>& GetArrayComp() const { return FArrayComp; }
  // The account list of a configuration key of the plan (zeros when none).
  TConf_Online_Lista GetConfiguracaoPorChave(int prPlano, int prChave, TDateTime prData);
  // The account list of a formula, else (formula empty) of a classification, in the plan of the
  // payment date, with the plan's chart and history plan.
  TConf_Online_Lista getConfiguracao(const std::string& prFormula, TDateTime prData,
                                     const std::string& prClassificacao = std::string());
  // Standard chart of accounts of an on-line plan.
  int GetCODPLAPADRAO(int prPlano);

  // Fills the settlement screen's account edits for configuration prChave of plan prPlano (nothing
  // for key 0): payment and counter accounts by the side of the manager's movement kind (payables
  // 1, 13, 18), and the settlement's account list. Discounts and other amounts take the linked
  // configuration's accounts where their own are empty. Edits not given are skipped.
  void SetContasEdit(int prPlano, int prChave, TTipoBaixaParcela prTipo, TDateTime prData,
                     TEdit_Codigo_Search_KVT* prEditConta, TEdit_Codigo_Search_KVT* prEditContra);
  void SetContabAgrupada(bool prValor) { FContabAgrupada = prValor; }
  bool GetContabAgrupada() const { return FContabAgrupada; }
  void SetIsTotalizadorAgrup(bool prValor) { FIsTotalizadorAgrup = prValor; }
  bool GetIsTotalizadorAgrup() const { return FIsTotalizadorAgrup; }
  // The total of the group's bank side last posted (all its books).
  void SetValorTotalAgrup(Currency prValor) { FValorTotalAgrup = prValor; }
  Currency GetValorTotalAgrup() const { return FValorTotalAgrup; }
  // The bank side of the group the settlement belongs to (lent, shared by the group's writers; none:
  // the manager's own, for the settlements it writes in turn).
  void SetBancoAgrupado(TBancoAgrupado* prBanco) { FBancoAgrup = prBanco; }
  TBancoAgrupado& GetBancoAgrupado() { return FBancoAgrup ? *FBancoAgrup : FBancoAgrupProprio; }
  // Posts the group's bank side still pending, on this writer's current row (the group's last member
  // written), and runs its statements: for a group whose last row wrote no settlement.
  void LancaBancoAgrupado();
  void SetOrdemAgrupAux(int prValor) { FOrdemAgrupAux = prValor; }
  int GetOrdemAgrupAux() const { return FOrdemAgrupAux; }
  void SetCodNaturezaBaixaManual(int prValor) { FCodNaturezaBaixaManual = prValor; }
  int GetCodNaturezaBaixaManual() const { return FCodNaturezaBaixaManual; }
  void SetTIPOBAIXA_MGR(TTipoBaixaParcela prValor) { FTIPOBAIXA_MGR = prValor; }
  // The kind set by the settlement process, else the current row's.
  TTipoBaixaParcela GetTIPOBAIXA_MGR();
  // The installment being settled (lent; its BDPARCELAPAR 0 marks a down payment).
  void SetParcelaReferencia(TDAOFactory* prValor) { FParcelaReferencia = prValor; }
  int GetChaveContabilidade() const { return FChaveContabilidade; }
  Currency GetVlrRetencao() const { return FVlrRetencao; }
  // Date of the provision rate when the entry has none of its own.
  void SetDataProvisao(TDateTime prValor) { FDataProvisao = prValor; }
  void SetNOMETER_MGR(const std::string& prValor) { FNOMETER_MGR = prValor; }
  void SetESPECIE_MGR(const std::string& prValor) { FESPECIE_MGR = prValor; }
  void SetNUMEROCHEQUE_MGR(const std::string& prValor) { FNUMEROCHEQUE_MGR = prValor; }

  // ---- deleting settlements, exchange of plan, financial log ------------------------------------
  // Deletes the settlements of a list of identifiers (eight fields separated by dots: company,
  // movement code 0 to 5, -, settlement date, entry key, installment order, entry sub-kind, grouped
  // number, "0" when not grouped; every field used an integer, other identifiers ignored). A grouped
  // number is read once and brings every member of the group in the four settlement tables; the
  // other identifiers bring the settlements of their installment in the manager's kind (in a
  // collective run, the kind of the movement code). Settlements in a period locked for
  // "frFiltroBaixaParcelamento" are kept, and so is a whole group with a locked member; the first
  // time one is met the user chooses whether the others go ("&Não": no further identifier is read).
  // The settlements, their link rows (and so their postings), the group members and the group links
  // go in one transaction, with the process logs of each 400 settlements logged. True when something
  // was deleted; false when nothing could be, or when the deletion failed (then nothing is deleted
  // and the error is shown). prConsultaParcelamentoDAO is not used.
  bool ExcluiBaixasSelecionadas(const std::vector<std::string>& prListaParcelas,
                                TBloqueioLancamento_KVT* prBloqueioPadrao, TDAOFactory* prConsultaParcelamentoDAO,
                                TLogEvent* prLogEvent);
  // After the user's yes, deletes every settlement (and its link rows) of the installment of the
  // current row in the manager's table. True when asked and deleted.
  bool deleteBaixas();
  // Deletes the link rows (and so the postings) of the current settlement: the grouped link table
  // when the manager posts grouped settlements, else the kind's.
  void DeleteOnlineAlteracao();
  // Re-accounting with an exchange of plan: queues with the accounting engine the move of the
  // current settlement (table prTabela) to the configuration the exchange gives, or adds the reason
  // it cannot move to prInconsistencia (the manager's list when none).
  void SetTrocaPlanoContas(TInconsistencias_KVT* prInconsistencia, const std::string& prTabela);
  // The exchange of plan of the re-accounting run (lent).
  void SetConfiguracaoDePara(TGORT_BASE_TINTCONFCONTASONLINEMGR* prValor) { FConfiguracaoDePara = prValor; }
  TGORT_BASE_TINTCONFCONTASONLINEMGR* GetConfiguracaoDePara() const { return FConfiguracaoDePara; }
  // The financial log: TEMP/Financeiro/LogFinanceiro.txt under the data folder (created when
  // missing), loaded once from the file. AddLogFinanceiro appends "dd/mm/yyyy hh:nn:ss: " + message;
  // GravaLogFinanceiro writes the file whole (UTF-8) and releases the list.
  void CreateLogFinanceiro();
  void AddLogFinanceiro(const std::string& prMsg);
  void GravaLogFinanceiro();
  const std::vector<std::string>* GetLogFinanceiro() const { return FLogFinanceiro.get(); }
  const std::string& GetPathFinanceiro() const { return FPathFinanceiro; }

  // ---- re-accounting of a period -----------------------------------------------------------------
  // Every per-kind manager takes part in the re-accounting of a company and period.
  bool FoiCriadoProcessoRecontabiliza() override { return true; }
  // Caption of the kind: "Pagamento do parcelamento de entrada" (saída, serviço, demais documentos).
  std::string GetDescricaoClasseRecontabiliza() override;
  using TMovParPgto::GetScriptDeleteIntermediarios;
  // Statements that delete the link rows (and so the postings) of the company's settlements of the
  // manager's kind paid from prDataIni (to prDataFim when it is a date): the kind's links, then every
  // grouped posting one of those settlements belongs to, whole (members of any kind and total). The
  // group numbers found are kept, and ContabAgrupada set, for the grouped re-accounting.
  std::vector<std::string> GetScriptDeleteIntermediarios(TDateTime prDataIni, TDateTime prDataFim, int prPlanoNovo,
                                                         int prEmpresa);
  const std::vector<int>& GetListaOrdemAgrup() const { return FListaOrdemAgrup; }
  // Posts again the company's settlements of the manager's kind paid in the period, with the
  // accounts the exchange of plan gives for each settlement's configuration: first the grouped
  // postings found by GetScriptDeleteIntermediarios (members of any kind, one transaction per group,
  // the bank side once on the last member with the group's total), then the settlements not grouped,
  // whose bank side carries the settlement's rural-producer data (incoming, outgoing and services).
  // A currency without exchange-variation preparation is a warning. True when no error was added.
  bool ReContabiliza(TDateTime prDataIni, TDateTime prDataFim, int prPlanoNovo, int prEmpresa,
                     TInconsistencias_KVT* prLista) override;
  // Per-kind preparation of a row being re-accounted (other documents: the row's operation kind).
  virtual void BeforeRecontabiliza() {}

  // ---- validation of imported settlement rows ----------------------------------------------------
  // Start of a checking run: the transaction count restarts; the list given becomes the manager's
  // when it has none.
  void GetInicioProcessoInconsistencia(TInconsistencias_KVT* prLista) override;
  // Checks of the current import row (warnings with the row's key list in the manager's list): the
  // period lock of the kind's process, an existing settlement (unless SubstituiDuplicata), required
  // fields, value, date and the account alias against the alias kind. A row that fails any check
  // gets BDINCONSISTENTE 1 and no postings; the others of the per-kind managers post through the
  // import writer when they name a payment account (or the service manager ignores the alias). With
  // SubstituiDuplicata a sound row that repeats a stored settlement replaces it when the session is
  // written, unless the stored one is in a locked period (then the lock message) or part of a grouped
  // posting (a message: the group is deleted first).
  void GetInconsistenciaRegistroDAO(TInconsistencias_KVT* prLista) override;
  // Message prefix: process name + " documento - " + BDNUMDOCINI (or " chave - 'key'") + ", parcela
  // - 'order', pagamento - 'code'".
  std::string GetMsgIncons();
  // Whether the row's alias agrees with the alias kind: kind 0 (codes) needs a digit, kind 1
  // (aliases) an upper-case letter A-Z; an empty alias or another kind passes.
  bool GetValidaContaPesquisa(int prTipoConta);
  bool GetIsParcelaImportada();
  // Whether AddParcelaImportada remembered that installment.
  bool ParcelaImportada(int prCODEMP, int prChave, int prOrdemPar);
  // The balance check of a payment reads its installment as stored. A run that stores its new
  // installments before checking their payments (in packets) sets this: an installment imported by
  // the run is then read as not stored yet, as when the installments and payments are checked
  // together.
  void SetImportadasForaDoSaldo(bool prValor) { FImportadasForaDoSaldo = prValor; }
  void SetTipoConta(int prValor) { FTipoConta = prValor; }
  int GetTipoConta() const { return FTipoConta; }
  void SetSubstituiDuplicata(bool prValor) { FSubstituiDuplicata = prValor; }
  bool GetSubstituiDuplicata() const { return FSubstituiDuplicata; }
  void SetLancOnLineInconsistente(bool prValor) { FLancOnLineInconsistente = prValor; }
  bool GetLancOnLineInconsistente() const { return FLancOnLineInconsistente; }
  bool GetLancamentoRepetido() const { return FLancamentoRepetido; }
  // Stored settlements (company, key, installment order, settlement) that sound rows of the session
  // replace (SubstituiDuplicata): each is deleted, with its links and so its postings, when the
  // session is written.
  const std::vector<std::array<int, 4>>& GetBaixasSubstituidas() const { return FBaixasSubstituidas; }
  // The confirm step of an import session: the settlements replaced go first, then the session's rows
  // are written, all in one transaction; a failure rolls everything back, keeps the list and raises.
  bool GravaTemporarioNaBase() override;
  const std::string& GetApelidoConta() const { return FApelidoConta; }
  // The lock checker of the run (lent; the manager makes its own when none is given).
  void SetBloqueio(TBloqueioLancamento_KVT* prValor) { FBloqueio = prValor; }

  // ---- import sessions: postings written straight into the session --------------------------------
  // Writes one posting of the current settlement row into the session (posting, link and
  // account-update rows) with a provisional key (1, 2 ... per manager) and the entry's provisional
  // transaction (a new one whenever the row's entry key changes). Provision (withheld taxes): the
  // provision accounts and prValor, added to VlrRetencao; otherwise the payment accounts and the
  // row's BDVALORPGTOPAR, plus VlrRetencao with prSomaRetencao. Side D writes the debit only, C the
  // credit only. Nothing when settlements of the company may not be posted on the payment date, or
  // a provision has no account or no value.
  void SetDAOOnLineImportacao(TDC prTDC, const TConf_Online_Lista& prContas, TipoLanOnline prTipoLan,
                              TTipoHistVinc prHistVinc, bool prSomaRetencao, bool prProvisao, Currency prValor);
  // The import branch of GetInsertsOnline (the current row of an import session): the withheld taxes
  // on the provision accounts, the nature side (paid plus withheld) on the nature's accounts or, for
  // discounts and other amounts, on the payment account's configuration, and the bank or cash side
  // (paid) on the configuration of the account the row names by alias (bdAPELIDOCONTA), each kind
  // with its sides: payables (incoming, services received, other-document acquisitions) debit the
  // nature and credit the bank, receivables the reverse. A missing account is a warning and leaves
  // out the postings that need it.
  void GetInsertsOnlineImportacao();
  // The settlement configuration of the plan of prData whose payment account on side prLado (D or
  // D_PAG: debit; otherwise credit) is the account prApelido names in the plan's chart (alias kind
  // 0: its classification or code; 1: its alias, upper case), payables' configurations ("Geral /
  // baixas / pagamentos") with prPagamentos, else receivables'; its key is also the list's
  // wChaveConfig. Zeros when the account or the configuration is missing.
  TConf_Online_Lista getConfiguracaoPesquisaConta(TDC prLado, TDateTime prData, const std::string& prApelido,
                                                  int prTipoConta, bool prPagamentos);
  // Session datasets of the postings: 0 postings, 1 links, 2 account updates (nullptr before the
  // first posting).
  TDAOFactory* GetDAOOnline(int prIndice) const;
  int GetQtdTransacoes() const { return FQtdTransacoes; }
  // At the confirmation of an import: the settlement postings staged by the managers of the list
  // (chosen by the review tree's caption, or the service settlements aggregated to a service entry
  // manager) take keys of the accounting service, reserved per company, and transaction numbers of
  // each company's head office, one per staged transaction; their links (posting key, and the entry
  // key where the listed object re-keyed its entries) and account updates follow.
  static void SetChaveLancamentoOnLineImportacao(TComponent* prOwner, const std::vector<TDAOFactory*>& prListaDAO);

  // ---- state of the settlement being prepared (plain setters: they store the value only) -------
  void SetNrDoc(const Variant& prValor) { FNrDoc = prValor; }
  const Variant& GetNrDoc() const { return FNrDoc; }
  // The nature of operation of the item whose down payment is posted.
  void SetCodNatureza(int prValor) { FCodNatureza = prValor; }
  int GetCodNatureza() const { return FCodNatureza; }
  // The account configuration list of the postings (lent by the caller, never freed here).
  void SetContas(TConf_Online_Lista* prContas) { FContas = prContas; }
  TConf_Online_Lista* GetContas() const { return FContas; }
  void SetChave(int prValor) { FChave = prValor; }
  int GetChave() const { return FChave; }
  void SetOrdemPar(int prValor) { FOrdemPar = prValor; }
  int GetOrdemPar() const { return FOrdemPar; }
  void SetOrdemPgto(int prValor) { FOrdemPgto = prValor; }
  int GetOrdemPgto() const { return FOrdemPgto; }
  void SetCODEMP_MGR(const Variant& prValor) { FCODEMP_MGR = prValor; }
  const Variant& GetCODEMP_MGR() const { return FCODEMP_MGR; }
  void SetCHAVE_MGR(const Variant& prValor) { FCHAVE_MGR = prValor; }
  const Variant& GetCHAVE_MGR() const { return FCHAVE_MGR; }
  void SetCODTER_MGR(int prValor) { FCODTER_MGR = prValor; }
  int GetCODTER_MGR() const { return FCODTER_MGR; }
  void SetNUMDOCINI_MGR(const std::string& prValor) { FNUMDOCINI_MGR = prValor; }
  const std::string& GetNUMDOCINI_MGR() const { return FNUMDOCINI_MGR; }
  void SetTIPOMOVIMENTO_MGR(TTipoMovimento prValor) { FTIPOMOVIMENTO_MGR = prValor; }
  TTipoMovimento GetTIPOMOVIMENTO_MGR() const { return FTIPOMOVIMENTO_MGR; }
  void SetTIPOMOVIMENTOPAGAMENTO_MGR(TTipoMovimentoPagamento prValor) { FTIPOMOVIMENTOPAGAMENTO_MGR = prValor; }
  TTipoMovimentoPagamento GetTIPOMOVIMENTOPAGAMENTO_MGR() const { return FTIPOMOVIMENTOPAGAMENTO_MGR; }

protected:
  Variant FCODEMP_MGR;
  std::string FNUMDOCINI_MGR = "0";
  Variant FCHAVE_MGR;
  int FCODTER_MGR = 0;
  TTipoMovimento FTIPOMOVIMENTO_MGR = tmTodos;
  TTipoMovimentoPagamento FTIPOMOVIMENTOPAGAMENTO_MGR = tmpNenhum;
  TConf_Online_Lista* FContas = nullptr;
  int FChave = 0;
  int FOrdemPar = 0;
  int FOrdemPgto = 0;
  Variant FNrDoc = Variant("0");
  int FCodNatureza = 0;
  bool FIsImportacaoServMun = false;
  bool FIgnoraContasVinculadas_F2 = false;
  bool FImportacaoContabil = false;
  // Revenue codes of the entry's withholding rows (column -> value), from SetDAORetencoesBaixa.
  std::vector<std::pair<std::string, Variant>> FRetencoesBaixa;
  bool FRetencoesCarregadas = false;

  // The postings of the settlement row being saved (the save's transaction is open).
  virtual void ContabilizaBaixa();
  // The realised exchange variation of the current row (its BDVALORVARCAMBIAL is not 0).
  void ContabilizaVariacaoCambial(const TConf_Online_Lista& prConta);
  // The company's parameters of the payment month, loaded once per company and month.
  const TTipoIntImp& CarregaTipoIntImp(int prEmpresa, TDateTime prData);
  int EmpresaBaixa();

  bool LancaBaixa(bool prComp, int prTipoMov, bool prContabAgrupada, bool prUltimaParcela, bool prIgnoraRecno,
                  int prCODTIPOBAIXA);
  bool LancaBaixaLinha(bool prComp, int prTipoMov, bool prContabAgrupada, bool prUltimaParcela, bool prIgnoraRecno,
                       int prCODTIPOBAIXA);
  // State of a run that a failed row (or a group rolled back) restores.
  struct TEstadoLancaBaixa {
    int BaseAtual = 0, ChaveAnterior = 0, OrdemAnterior = 0, TipoMovAnterior = -1, OrdemAgrup = 0;
    Currency ValorTotalPago;
    Currency TotaisAdicionais[8];
  };
  TEstadoLancaBaixa GetEstadoLancaBaixa() const;
  void RestauraEstadoLancaBaixa(const TEstadoLancaBaixa& prEstado);
  // The open group: posts the bank side its last row did not post and commits; or rolls it back.
  void FechaGrupoBaixa();
  void DesfazGrupoBaixa();
  // Posts the group's bank side, one posting per books, from the current row.
  void PostaBancoAgrupado(TBancoAgrupado& prBanco);
  void Notification(TComponent* prComponent, TOperation prOperation) override;
  // State of a settlement run (LancaBaixaParcelaAtual).
  int FTipoServidorBaixa = -1;  // server kind code of generated rows written to the table
  int FPlanoTela = 0;
  int FChaveConfTela = 0;
  TDateTime FDataTela;
  int FBaseAtual = 0;
  Currency FValorTotalPago;
  int FChaveAnterior = 0;
  // Rural-producer settlement manager and data of the current LancaBaixaParcelaAtual (lent).
  TOKA_EMP_TMOVPRMGR* FMovPRDAO = nullptr;
  const TProdutorRural* FBaixaPR = nullptr;
  int FOrdemAnterior = 0;
  int FTipoMovAnterior = -1;
  Currency FTotaisAdicionais[8];
  bool FBaixaRetIntegral = false;
  bool FBaixaParcialContabil = false;
  bool FValorParProvider = false;
  Currency FVALORPAR_MGR;
  int FOrdemAgrupAuxAux = 0;
  std::string FTransacaoAgrup;
  // The open group of a grouped run: its transaction, its bank side, the run's state at its start
  // and a writer of it that another writer replaced (kept on its member until the group closes).
  std::unique_ptr<TEscopoTransacao> FTransacaoGrupo;
  TBancoAgrupado FBancoGrupo;
  TEstadoLancaBaixa FEstadoGrupo;
  std::unique_ptr<TMovParPgtoMGR> FEscritorGrupo;
  // Rural-producer managers lent while the group is open: rows of theirs that a rollback made
  // pending again belong to settlements that are gone, and are dropped.
  std::vector<TOKA_EMP_TMOVPRMGR*> FPRGrupo;
  TConf_Online_Lista FContasBaixa;
  std::unique_ptr<TMovParPgtoMGR> FDaoGravacaoGeral;

  bool FContabAgrupada = false;
  std::vector<int> FListaOrdemAgrup;  // grouped postings of the period being re-accounted
  bool FIsTotalizadorAgrup = false;
  Currency FValorTotalAgrup;
  TBancoAgrupado* FBancoAgrup = nullptr;
  TBancoAgrupado FBancoAgrupProprio;
  // The books the group's bank side is being posted in (-1: the row's).
  int FCodEmpSCPBanco = -1;
  int FOrdemAgrupAux = 0;
  int FCodNaturezaBaixaManual = 0;
  TTipoBaixaParcela FTIPOBAIXA_MGR = tbpNenhum;
  TDAOFactory* FParcelaReferencia = nullptr;
  int FChaveContabilidade = 0;
  Currency FVlrRetencao;
  TDateTime FDataProvisao;
  TDateTime FEstornaProcVarCambial;
  std::string FNOMETER_MGR;
  std::string FESPECIE_MGR;
  std::string FNUMEROCHEQUE_MGR;
  std::vector<std::pair<std::string, std::string>> FArrayComp;
  TTipoIntImp FTipoIntImp;
  // Company and reference FTipoIntImp was loaded for (company 0: not loaded).
  int FTipoIntImpEmpresa = 0;
  int FTipoIntImpReferencia = 0;
  // Owned account lists (the variation's and the settlement's own when none was lent).
  std::vector<std::unique_ptr<TConf_Online_Lista>> FListasProprias;
  // The cost-centre registry row of pCarregaDaoCadCC (flag columns by name) and its statement.
  std::string FSQLCadCC;
  std::vector<std::pair<std::string, bool>> FDaoCadCC;

  // Company, key and order of the installments remembered, in the order they came (an import
  // remembers every sound installment of its file: twelve bytes each), and the same sorted for the
  // look-up, sorted again when installments came after the last look-up.
  std::vector<std::array<int, 3>> FParcelasImportadas;
  std::vector<std::array<int, 3>> FParcelasImportadasOrdenadas;
  size_t FParcelasOrdenadasAte = 0;
  bool FImportadasForaDoSaldo = false;
  bool FUltimaParcela = false;
  std::string FTransacao;
  TInconsistencias_KVT* FInconsistencias = nullptr;
  std::unique_ptr<TInconsistencias_KVT> FInconsistenciasProprias;

  bool FIsPagamento = false;
  bool FIsRecebimento = false;
  TGORT_BASE_TINTCONFCONTASONLINEMGR* FConfiguracaoDePara = nullptr;
  // Validation of import rows.
  int FTipoConta = 0;
  bool FSubstituiDuplicata = false;
  bool FLancOnLineInconsistente = false;
  bool FLancamentoRepetido = false;
  std::vector<std::array<int, 4>> FBaixasSubstituidas;
  // Payments of the sound rows checked so far in the run, by installment (company, key, order).
  std::map<std::array<int, 3>, Currency> FPagoNaValidacao;
  std::string FApelidoConta;
  TBloqueioLancamento_KVT* FBloqueio = nullptr;
  TBloqueioLancamento_KVT* FBloqueioProprio = nullptr;  // child of the manager
  // Import-session postings: the datasets (owned by this manager) are the manager's on-line list
  // (FListaDAOOnLine), which the review writes after the rows; provisional key, transactions.
  int FChaveOnlineImportacao = 0;
  int FQtdTransacoes = 0;
  int FChaveLanAnt = 0;
  // Stages one posting of the current row (side, account, value) with its link and account update.
  void GravaLancamentoImportacao(bool prDebito, int prConta, Currency prValor, const TConf_Online_Lista& prContas);
  std::unique_ptr<std::vector<std::string>> FLogFinanceiro;
  std::string FPathFinanceiro;
  // Owned; made without an owner, so that it is never taken as a detail of this manager's rows.
  std::unique_ptr<TMovParPgtoMGR> FDAOProvPgtoExistentes;
};

class TMovParPgtoDemDocMGR : public TMovParPgtoMGR {
  KVT_CLASS(TMovParPgtoDemDocMGR, TMovParPgtoMGR)

public:
  KVT_CONSTRUTOR_TABELA(TMovParPgtoMGR)

  // OKA_EMP_TMOVF100PARPGTO, data module by prCad: tpMemory numbering "bdCODPGTOPAR" with prMemory
  // (dataset "tbOKA_EMP_TMOVF100PARPGTO"); else tpIntegracao with the same order field and the
  // empty import structure; else tpTable. Lock process "frLancamentoDemaisDocumentos".
  static TMovParPgtoDemDocMGR* CreateMgr(TComponent* prOwner, bool prCad, bool prMemory = false,
                                        bool prIntegracao = false);

  std::string GetNomeProcesso() override;  // "Pagamento de demais documentos"
  static int GetNovoCodigoPagamento(int prCodEmp, int prChave, int prOrdemPar) {
    return TMovParPgtoMGR::GetNovoCodigoPagamento(3, prCodEmp, prChave, prOrdemPar);
  }
  // Acquisitions (movement 18): the column of tax taken; else of tax withheld on revenue.
  std::string GetFieldTipoApuracaoIR() override;

  // Other-document data of the settlement.
  void SetIND_OPER(int prValor) { FIND_OPER = prValor; }
  void SetCODTIPODOC(int prValor) { FCODTIPODOC = prValor; }
  void SetNAOCONTABILIZA(bool prValor) { FNAOCONTABILIZA = prValor; }
  bool GetNAOCONTABILIZA() const { return FNAOCONTABILIZA; }
  int GetIND_OPER() const { return FIND_OPER; }
  bool Inicializa() override;
  void BeforeRecontabiliza() override;

protected:
  int FIND_OPER = 0;
  int FCODTIPODOC = 0;
  bool FNAOCONTABILIZA = false;
};

// Settlements of incoming, outgoing and service entries (server kind codes 0, 1 and 2; other
// documents 3). Their settlement processes are built on TMovParPgtoMGR.
class TMovParPgtoEntMGR : public TMovParPgtoMGR {
  KVT_CLASS(TMovParPgtoEntMGR, TMovParPgtoMGR)

public:
  KVT_CONSTRUTOR_TABELA(TMovParPgtoMGR)
  static constexpr int cCodigoServidor = 0;
  // OKA_EMP_TMOVENTPARPGTO, data module by prCad, "bdCODPGTOPAR" numbering in memory or import mode,
  // lock process "frLancamentoEntrada".
  static TMovParPgtoEntMGR* CreateMgr(TComponent* prOwner, bool prCad, bool prMemory = false, bool prIntegracao = false);
  std::string GetNomeProcesso() override;  // "Pagamento de entrada"
  std::string GetFieldTipoApuracaoIR() override;  // "BDTIPOAPURACAORETIRTOM"
  static int GetNovoCodigoPagamento(int prCodEmp, int prChave, int prOrdemPar) {
    return TMovParPgtoMGR::GetNovoCodigoPagamento(cCodigoServidor, prCodEmp, prChave, prOrdemPar);
  }
  // Writes and saves, with its postings, one settlement of an incoming installment for a caller
  // outside the settlement screen (accounts of the configuration key of the plan).
  void GerarPagamentoBaixa(int prCODEMP, int prCHAVE, int prORDEMPAR, double prVALORPGTOPAR, TDateTime prDATAPAGTOPAR,
                           Currency prRetPIS, Currency prRetCOFINS, Currency prRetCSLL, Currency prRetIRRF,
                           Currency prRetISSQN, Currency prRetINSS, Currency prRetFUNRURAL, Currency prVALORPAR,
                           int prCodPlanoOnline, int prChaveConfOnline, int prCodTipoBaixa, int prCodNat,
                           int prCodAtvm);
};

class TMovParPgtoSaiMGR : public TMovParPgtoMGR {
  KVT_CLASS(TMovParPgtoSaiMGR, TMovParPgtoMGR)

public:
  KVT_CONSTRUTOR_TABELA(TMovParPgtoMGR)
  static constexpr int cCodigoServidor = 1;
  static TMovParPgtoSaiMGR* CreateMgr(TComponent* prOwner, bool prCad, bool prMemory = false, bool prIntegracao = false);
  std::string GetNomeProcesso() override;  // "Pagamento de saída"
  static int GetNovoCodigoPagamento(int prCodEmp, int prChave, int prOrdemPar) {
    return TMovParPgtoMGR::GetNovoCodigoPagamento(cCodigoServidor, prCodEmp, prChave, prOrdemPar);
  }
};

class TMovParPgtoSerMGR : public TMovParPgtoMGR {
  KVT_CLASS(TMovParPgtoSerMGR, TMovParPgtoMGR)

public:
  KVT_CONSTRUTOR_TABELA(TMovParPgtoMGR)
  static constexpr int cCodigoServidor = 2;
  static TMovParPgtoSerMGR* CreateMgr(TComponent* prOwner, bool prCad, bool prMemory = false, bool prIntegracao = false);
  std::string GetNomeProcesso() override;  // "Pagamento de serviço"
  // Services issued (movement 9): the column of tax withheld on revenue; else of tax taken.
  std::string GetFieldTipoApuracaoIR() override;
  static int GetNovoCodigoPagamento(int prCodEmp, int prChave, int prOrdemPar) {
    return TMovParPgtoMGR::GetNovoCodigoPagamento(cCodigoServidor, prCodEmp, prChave, prOrdemPar);
  }
  // Writes the settlement of one issued-service installment for a caller outside the settlement
  // screen (accounts of the record's configuration key, its receiving account when given) and,
  // unless a municipal-service import holds the rows, saves it with its postings.
  virtual void GerarPagamentoBaixa(const TDadosBaixaParcelamento& prDados);
  // An imported settlement without account alias is still posted (a municipal-service import takes
  // the bank account of the plan's settlement configuration).
  void SetIgnoraApelido(bool prValor) { FIgnoraApelido = prValor; }
  bool GetIgnoraApelido() const { return FIgnoraApelido; }
  // Municipal-service import: the account of the plan's payment (received services) or receipt
  // (issued services) configuration of the month of prData, read once per manager ("" when none).
  const std::string& GetApelidoServMun(bool prRecebido, int prPlano, TDateTime prData);

protected:
  bool FIgnoraApelido = false;
  std::string FApelidoRec, FApelidoEmi;
  bool FApelidoRecLido = false, FApelidoEmiLido = false;
};

}  // namespace escrita
