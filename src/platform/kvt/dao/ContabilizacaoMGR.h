#pragma once
// TContabilizacaoMGR: the on-line accounting object of a data-access object, made by its
// Criar_Contabilizacao(kind). This slice holds what the entry managers use today: the integration
// kind (100: fiscal bookkeeping) and the additional statements (AddInsert_Adicional) that the
// object's on-line step queues for the row being saved; the save runs them, in order, inside its
// own transaction, after the rows are written, so that they are committed or rolled back together
// with the rows. The queue is emptied whatever the outcome.
// The postings of the on-line accounting (AddLancamento) are queued the same way: the posting row
// of the accounting product and the caller's link row, in which "<GetChave>" becomes the posting's
// key, so that a save's postings, links and additional statements commit or roll back together.

#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/rtl/Component.h"
#include "platform/rtl/Currency.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Variant.h"
#include "platform/kvt/dao/TiposOnline.h"

namespace escrita {

class TDAOFactory;
class Variant;
class TInconsistencias_KVT;

// One account configuration of the on-line plan, as a lookup answers it (zero accounts when nothing
// is configured).
struct TConf_Online_Lista {
  int wChave = 0;
  int wChaveConfig = 0;
  int wDebitoProv = 0;
  int wCreditoProv = 0;
  int wDebitoPgto = 0;   // payment side (settlements)
  int wCreditoPgto = 0;
  int wHistoricoProv = 0;
  std::string wCompHistProv;
  std::string wFormula;
  std::string wFormulaBusca;
  int wContaPartD = 0;
  int wContaPartC = 0;
  std::string wClassifBusca;
  std::string wClassifTitulo;
  std::string wClassiCCBusca;
  std::string wClassiCCTitulo;
  bool wContaProdutorRuralBancoD = false;
  bool wContaProdutorRuralBancoC = false;
  bool wContaProdutorRuralCaixaD = false;
  bool wContaProdutorRuralCaixaC = false;
  int wContaEmpreendimentoD = 0;  // above 0: the debit account takes the real-estate development
  int wContaEmpreendimentoC = 0;
  bool wContabilizaCFOP = true;   // the nature of operation of the posting is accounted
  // Payment side of settlements: history, complement template, participant marks of the payment
  // accounts, and the plan's chart of accounts and history plan.
  int wHistoricoPgto = 0;
  std::string wCompHistPgto;
  int wContaPartPgtoD = 0;
  int wContaPartPgtoC = 0;
  int wPlanoOnline = 0;
  int wPlanoContas = 0;
  int wPlanoHist = 0;
};

class TConexaoBanco;

// The active configuration of formula prFormula (compared upper-cased) in the on-line plan prPlano
// at reference prReferencia (YYYYMM; 0 takes any period): fills the keys, the provisional and the
// payment debit and credit accounts of prContas (of the lowest key when several are valid), and its
// search classification when it states one. False, leaving prContas as it was, when none is configured.
bool ProcuraContaOnline(TConexaoBanco& prConexao, int prPlano, const std::string& prFormula, int prReferencia,
                        TConf_Online_Lista& prContas);

// The row of that configuration (columns kColunasContaOnline) that ProcuraContaOnline reads;
// std::nullopt when none is configured.
std::optional<std::vector<Variant>> LeContaOnline(TConexaoBanco& prConexao, int prPlano, const std::string& prFormula,
                                                  int prReferencia);

// The columns of TCONF_CONTAS_ONLINE a lookup reads, in the order LeLinhaContaOnline takes them, so
// that a preload of many rows answers exactly as ProcuraContaOnline does.
inline constexpr char kColunasContaOnline[] =
    "BDCHAVE, BDCONTADEBPROV, BDCONTACREDPROV, BDCHAVEVINC, BDHISTORICOPROV, BDCOMPHISTPROV, BDCONTAPARTD, "
    "BDCONTAPARTC, BDCONTADEBPGTO, BDCONTACREDPGTO, BDCONTABILIZACFOP, BDCLASSIFBUSCA";
// Fills prContas from a row whose first columns are kColunasContaOnline (the caller's search
// classification stays when the row states none).
void LeLinhaContaOnline(const std::vector<Variant>& prLinha, TConf_Online_Lista& prContas);

// The complement of a posting's history: the template prModelo with every tag of prComplemento
// ("*VLRNF", "*NRDOC", ...) replaced by its value (text outside tags kept as it is).
std::string GetComplementoHistorico(const std::vector<std::pair<std::string, std::string>>& prComplemento,
                                    const std::string& prModelo);

// One posting handed to AddLancamento.
struct TLancamentoOnline {
  int Empresa = 0;
  int CodPlaPadrao = 0;
  int Debito = 0;   // 0: no debit account
  int Credito = 0;  // 0: no credit account
  int CodHist = 0;    // history plan; 0: the posting has no history
  int Historico = 0;  // standard history inside that plan; written only with a history plan
  std::string Complemento;
  TDateTime Data;
  Currency Valor;
  std::string Documento;
  int TerceiroDebito = 0;
  int TerceiroCredito = 0;
  std::string Transacao;  // postings of one transaction text share one transaction number (a text of
                          // digits only is the number itself, as GetChaveTransacao reserved it)
  int Usuario = 0;
  // Rural-producer data of the posting (all 0: none), kept beside it in QNAB_EMPRESAS_TLANPR.
  int CodImovRur = 0;
  int TipMov = 0;
  int CtaCor = 0;
  int CodTerPR = 0;
  int TipDoc = 0;
  int TipLan = 0;
  int TipOpe = 0;
  // The search classification of the account configuration, with its on-line plan and key, kept in
  // the account-update row (TOL_UPDATE_CONTA) written with every posting.
  std::string ClassifBusca;
  int PlanoOnline = 0;
  int ChaveConfig = 0;
};

class TContabilizacaoMGR : public TComponent {
  KVT_CLASS(TContabilizacaoMGR, TComponent)

public:
  TContabilizacaoMGR(TDAOFactory* prDAO, int prTipoIntegracao);

  int GetTipoIntegracao() const { return FTipoIntegracao; }
  TDAOFactory* GetDAO() const { return FDAO; }

  // Queues one statement (program-built text) to run with the save.
  void AddInsert_Adicional(const std::string& prSQL);
  const std::vector<std::string>& GetInsert_Adicional() const { return FInsertAdicional; }
  void LimpaInsert_Adicional() {
    FInsertAdicional.clear();
    FLinhasPreparadas.clear();
    FChaves.clear();
    FTransacoes.clear();
  }

  // Queues every statement of a script built elsewhere, after those already queued: blank lines are
  // skipped, a trailing ";" is dropped, and "COMMIT WORK" lines are not taken (the queue runs in one
  // transaction).
  void AddScript_Adicional(const std::vector<std::string>& prScript);
  // Writes the queued work in one transaction: first the statements of prExclusoes (deletions of old
  // link rows, which would otherwise also match the new ones), then the queue. Without an open
  // transaction it opens one and commits it, or rolls it back and raises on a failure (nothing
  // written, the queue emptied); inside the caller's transaction it leaves the ending to the caller.
  void Contabilizar(const std::vector<std::string>& prExclusoes);

  // Runs the queued statements on the object's connection, in the open transaction (the save's);
  // a failing statement raises with the database's message and the caller's transaction rolls back.
  void ExecutaInsert_Adicional();

  // Whether postings may be made for the company and integration kind at that date: a registered
  // company and a date.
  bool GetPodeContabilizar(int prEmpresa, int prTipoIntegracao, TDateTime prData);
  // Whether settlements of installments of the company may be posted on that date: as
  // GetPodeContabilizar, and no period lock of the fiscal module for every process and every user
  // (TBLOQUEIO_LANCAMENTO) covers the date. prTipoIntegracao is kept for the callers that pass it.
  bool GetPodeContabilizarBaixaParcela(int prEmpresa, TDateTime prData, int prTipoIntegracao);
  // Whether the accounts of a configuration may receive postings: false (with an accounting error in
  // prLista, when given) when neither account is set. prTela names the screen in the message.
  bool ContaPodeContabilizar(int prEmpresa, int prDebito, int prCredito, TDateTime prData, const std::string& prTela,
                             TInconsistencias_KVT* prLista);
  // Queues the posting and the link row (prInsertVinculo with "<GetChave>" replaced by the posting's
  // key); answers the key. Raises for a posting without value or without any account.
  int AddLancamento(const TLancamentoOnline& prLancamento, const std::string& prInsertVinculo);
  // Queues one cost-centre row of posting prChave of the company: plan prCodCentro, account
  // prCodTpCC, side prDebCred ('D' or 'C'), value and percentage, numbered after the side's last row.
  // The row goes to the SCP company's posting when prCodEmpSCP is above 0. prTexto is kept for the
  // callers that pass it.
  void AddReteioCC(int prEmpresa, int prChave, int prCodCentro, int prCodTpCC, char prDebCred, Currency prValor,
                   Currency prPercentual, const std::string& prTexto, int prCodEmpSCP);
  // Reserves prQtd consecutive posting keys of the company (above every stored posting of it, checked
  // by one probe of the block's range, never by a MAX over the company's postings) and answers the
  // first of the block. prOnline is kept for the callers that pass it. The keys come from the same
  // sequence as the server's posting-key method, so both paths never meet.
  int GetChaveLancamento(int prEmpresa, int prQtd, bool prOnline = false);
  // Reserves prQtd consecutive transaction numbers for the company (its head office) and answers
  // the highest of the block.
  int GetChaveTransacao(int prEmpresa, int prQtd);
  // Loads prTipos with the company's integration types in force at prReferencia (LeTipoIntImp).
  // prOwner, prTipo and prFlag are kept for the callers that pass them.
  void GetDadosEmpresaItemOnline(TComponent* prOwner, TTipoIntImp& prTipos, int prEmpresa, int prReferencia,
                                 int prTipo = 0, bool prFlag = false);
  // The one reading of the company's integration types: the posting parameters in force at
  // prReferencia (YYYYMM; the latest row not after it, the latest of all for 0), the integration
  // types of their on-line plan and the federal enrolment at that reference; zeros when none.
  static TTipoIntImp LeTipoIntImp(TConexaoBanco& prConexao, int prEmpresa, int prReferencia);
  // The standard account plan and the history plan of the company's registration in force at
  // prReferencia (the latest row not after it); zeros when none.
  static std::pair<int, int> LePlanosEmpresa(TConexaoBanco& prConexao, int prEmpresa, int prReferencia);
  // Whether the engine updates the accounts of the link rows while posting (switched off around
  // postings whose accounts are final, such as exchange variations).
  void SetAtualizaContaVinculo(bool prValor) { FAtualizaContaVinculo = prValor; }
  bool GetAtualizaContaVinculo() const { return FAtualizaContaVinculo; }
  // Postings queued since the last save (their keys).
  const std::vector<int>& GetChavesLancamentos() const { return FChaves; }

  // ---- postings of a run of assessed values ----
  // The rollback flag of a run: set by the first missing account; while it is set no posting of the
  // run is made and the state worksheets discard their rows. The run clears it when it starts.
  void SetRollBackExecucao(bool prValor) { FRollBackExecucao = prValor; }
  bool GetRollBackExecucao() const { return FRollBackExecucao; }
  // The accounts of formula prFormula of the on-line plan valid on prData under the title prTitulo
  // (kept in wClassifTitulo): from the configurations the plan loaded, else from the database. Zero
  // accounts when none is configured.
  TConf_Online_Lista GetContasFormula(int prPlano, const std::string& prFormula, TDateTime prData,
                                      TTipoConfigTituloOnline prTitulo);
  // Loads the configurations of the plan, valid at prReferencia, whose search classification lies
  // under one of the title classifications ("03.002.000000002" takes "03.002.000000002.%"), and
  // marks the plan loaded.
  void CarregaPlanoContabilizacao(int prPlano, const std::vector<std::string>& prClassificacoes, int prReferencia);
  int GetPlanoCarregado() const { return FPlanoCarregado; }
  // The text of a missing account for a posting kind.
  static std::string GetTextoContaNaoConfigurada(TipoLanOnline prTipo);
  // The classification of a configuration title ("" for tcoNenhum).
  static std::string GetClassificacaoTitulo(TTipoConfigTituloOnline prTitulo);

private:
  bool FRollBackExecucao = false;
  int FPlanoCarregado = 0;
  int FReferenciaCarregada = 0;
  std::map<std::string, std::vector<Variant>> FContasCarregadas;  // by formula, upper-cased

  // The key of the next posting of the company: taken from the block the engine reserved for it,
  // a new block (twice the last, up to a bound) when it is used up.
  int ProximaChaveLancamento(int prEmpresa);
  struct TBlocoChaves {
    int Proxima = 0;
    int Ultima = 0;
    int Tamanho = 0;
  };
  std::map<int, TBlocoChaves> FBlocosChaves;
  // The postings and account-update rows of the queue (by their place in it) with their values, run
  // through statements prepared once per write instead of their texts (which stay in the queue as
  // they are read by GetInsert_Adicional): 0 the posting, 1 its account-update row.
  struct TLinhaPreparada {
    int Comando = 0;
    std::vector<Variant> Valores;
  };
  std::map<size_t, TLinhaPreparada> FLinhasPreparadas;
  std::set<int> FEmpresasCadastradas;
  int TransacaoDe(const std::string& prTransacao);

  TDAOFactory* FDAO;
  int FTipoIntegracao;
  std::vector<std::string> FInsertAdicional;
  std::vector<int> FChaves;
  std::map<std::string, int> FTransacoes;
  bool FAtualizaContaVinculo = true;
};

}  // namespace escrita
