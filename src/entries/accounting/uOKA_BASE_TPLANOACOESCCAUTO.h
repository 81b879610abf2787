#pragma once
// Automatic cost-centre plans: a plan holds filter keys (conditions on a fiscal row: movement, CFOP,
// participants, payment condition, participant's document kind, other-document type, real-estate
// operation type, city and municipal activity of services) each with weighted cost-centre actions.
// A company uses a plan from a reference month on. The plan manager finds the company's plan,
// chooses the best key for a row, writes the key's lines (through the import record for imports, in
// the line manager for typed entries) and keeps a consultation log of every decision.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/enlace/TipoMovimento.h"
#include "platform/rtl/Component.h"
#include "platform/rtl/Currency.h"

namespace escrita {

class TConexaoBanco;
class TImportacaoMovCCPadrao;
class TOKA_EMP_TMOVCCPADRAOMGR;

// The fiscal row a plan is applied to.
struct TDadosNotaPlanoTrocaCC {
  std::string EditEmpresa;
  int Empresa = 0;
  int Referencia = 0;  // YYYYMM
  int Chave = 0;
  int Ordem = 0;  // item, per-CFOP line or payment order; 0 when none
  int Terceiro = 0;
  std::string CNPJTerceiro;  // CNPJ or CPF, with or without punctuation
  int Natureza = 0;
  int TipoDocumento = 0;
  int TipoOperacaoImobiliaria = 0;
  int CondPgto = 0;  // 0 cash, 1 term, 2 other
  int CodCid = 0;
  int CodATVM = 0;
  TTipoMovimento Movimento = tmTodos;
  Currency ValorContabil;
  int Sessao = 0;

  void Inicializa() { *this = TDadosNotaPlanoTrocaCC(); }
  // Company, reference and value given and one of the nine movements a plan knows.
  bool FiltroValido() const;
  // Table of the movement's cost-centre lines ("" for another movement).
  std::string RetornaTabelaMovCC() const;
  // Side of actions that follow the movement: 0 debit for entry-side movements, 1 otherwise.
  int RetornaDebCredMovimento() const;
  // Text of the row's description for the key cache.
  std::string RetornaChaveCache(int prCodPlano) const;
};

namespace ccauto {

// One action of a filter key.
struct TAcoesExistentes {
  int BDORDEM = 0;
  int BDCODCENTRO = 0;
  int BDCODTPCC = 0;
  bool BDLANCACONFORMEMOV = false;
  bool BDLANCADEB = false;
  bool BDLANCACRED = false;
  Currency BDPERCENT;
};

}  // namespace ccauto

// One filter key of a loaded plan with its actions, participants and CFOPs.
struct TFiltrosExistentes {
  int BDCODPLANOCCAUTO = 0;
  int BDCHAVE = 0;
  int BDCODTERFIL = 0;
  int BDCGCTERFIL = 0;
  int BDCODNATFIL = 0;
  int BDCODTIPODOCFIL = 0;
  int BDTIPOOPERIMOBFIL = 0;
  int BDCONDPGTOFIL = 0;
  int BDCODCIDFIL = 0;
  int BDCODATVMFIL = 0;
  bool BDMOVENTFIL = false;
  bool BDMOVSAIFIL = false;
  bool BDMOVSEREMITFIL = false;
  bool BDMOVSERRECFIL = false;
  bool BDREDZFIL = false;
  bool BDDEMAISDOCRECFIL = false;
  bool BDDEMAISDOCAQFIL = false;
  bool BDOPERIMPROVFIL = false;
  bool BDOPERIMPGTOFIL = false;
  std::vector<ccauto::TAcoesExistentes> FAcoes;
  std::vector<std::string> FParticipantes;  // CNPJ/CPF digits (imports) or participant codes
  std::vector<std::string> FCFOPs;
  // The key's flag for a movement.
  bool AplicaA(TTipoMovimento prMov) const;
};

// Participants of a filter key (OKA_BASE_TPLANOACOESCCAUTO_TER).
class TOKA_BASE_TPLANOACOESCCAUTO_TERMGR : public TComponent {
  KVT_CLASS(TOKA_BASE_TPLANOACOESCCAUTO_TERMGR, TComponent)

public:
  TOKA_BASE_TPLANOACOESCCAUTO_TERMGR(TComponent* prOwner, TConexaoBanco& prConexao)
      : TComponent(prOwner), FConexao(prConexao) {}
  // The key's participant codes.
  std::vector<int> load(int prPlano, int prChave);
  // Replaces the key's participants, in one transaction: the participant of the edit when its code
  // is at least 1, else every code of the edit's multiple selection.
  void save(int prCodPlanoCCAuto, int prChave, int prCodigoEdit, const std::vector<int>& prSelecionados);

private:
  TConexaoBanco& FConexao;
};

class TOKA_BASE_TPLANOACOESCCAUTOMGR : public TComponent {
  KVT_CLASS(TOKA_BASE_TPLANOACOESCCAUTOMGR, TComponent)

public:
  static TOKA_BASE_TPLANOACOESCCAUTOMGR* CreateMgr(TComponent* prOwner) {
    return new TOKA_BASE_TPLANOACOESCCAUTOMGR(prOwner);
  }
  explicit TOKA_BASE_TPLANOACOESCCAUTOMGR(TComponent* prOwner) : TComponent(prOwner) {}

  // The connection the plans are read on (the current one when not set).
  void SetConexao(TConexaoBanco* prConexao) { FConexao = prConexao; }

  // ---- plan screens
  // Total percentage of the key's actions on that side (accounts of the plan's cost-centre plan
  // only) plus prValorEditPercent; 0 when the key has no such action.
  double GetPercentualConfMov(int prCodPlano, int prChave, Currency prValorEditPercent);
  double GetPercentualCred(int prCodPlano, int prChave, Currency prValorEditPercent);
  double GetPercentualDeb(int prCodPlano, int prChave, Currency prValorEditPercent);
  // Whether the key already has an action for account prCodCC on one of the sides asked (false,
  // without a query, when none is asked).
  bool GetCCJaLancado(int prCodPlano, int prChave, bool prConformeMov, bool prCredito, bool prDebito, int prCodCC);
  // The participant's CNPJ/CPF; empty for a code of 0 or less or no single row.
  std::string GetCGCTerceiroPlano(int prCodTer);
  // Next action order and next filter key from the application server.
  int GetChaveServidor(int prCodPlano, int prChave, int prQtdChave, int prOrdem);
  int GetChaveFiltroServidor(int prCodPlano, int prChave, int prQtdChave);

  // The actions of a plan (order, plan, account, percentage and the three side flags), and those of
  // one key for display: order, account "code - name", percentage and flags, accounts of the plan's
  // cost-centre plan only.
  std::vector<std::vector<std::string>> Select_Edit(int prCodPlanoCCAuto);
  std::vector<std::vector<std::string>> Select_Consulta(int prCodPlanoCCAuto, int prChave);

  // ---- applying plans
  // The company's plan for a reference (0: none), cached.
  int RetornaPlanoEmpresa(int prCodEmp, int prRef);
  // Loads the plan's keys with their actions (keys without actions are left out), CFOPs and
  // participants (as CNPJ/CPF digits for imports, as codes otherwise).
  void CarregaPlano(int prCodPlano, bool prImportacao);
  // The key's actions, none when the key is not loaded.
  const std::vector<ccauto::TAcoesExistentes>* BuscaAcoesPlano(int prCodPlano, int prChavePlano, bool prImportacao);
  // The best key of the plan for the row (0: none), cached per row description.
  int RetornaChavePlano(int prCodPlano, const TDadosNotaPlanoTrocaCC& prNota, bool prImportacao);
  // Imports and bulk replacement: writes the key's lines through the import record (the row's old
  // lines deleted first); with prDeveAplicar false only answers whether the plan would apply.
  bool AplicaPlanoCCImportacoes(const TDadosNotaPlanoTrocaCC& prNota, TImportacaoMovCCPadrao* prMovCC,
                                bool prExcluirMesmoSemAplicar, bool prDeveAplicar);
  // Typed entries: appends the key's lines to the line manager.
  bool AplicaPlanoCCLancManual(const TDadosNotaPlanoTrocaCC& prNota, TOKA_EMP_TMOVCCPADRAOMGR* prDAOMovCC);
  // The values of a key's lines for a row worth prValor, in the actions' order (the rule the
  // database's application of a plan follows too): each action's percentage of the value rounded
  // to two places, halves away from zero; in each group of actions whose percentages make the whole
  // (those that follow the movement, the debit ones, the credit ones) one action takes what the
  // others leave, so that the group adds up to the value: the group's last action (highest order)
  // of that group alone, else its last action.
  static std::vector<Currency> ValoresAcoes(Currency prValor, const std::vector<ccauto::TAcoesExistentes>& prAcoes);
  // A Redução Z line is matched on its own CFOP: the row's CFOP, or, when the writer gives none, the
  // CFOP of the per-CFOP line (of the row's session when it has one).
  TDadosNotaPlanoTrocaCC NotaComCFOP(const TDadosNotaPlanoTrocaCC& prNota);
  // One line of the consultation log.
  void AddTroca(int prPlanoTroca, int prChaveTroca, const TDadosNotaPlanoTrocaCC& prNota);
  const std::vector<std::string>& GetLog() const { return FLog; }
  // A log line written elsewhere (the database's application of a plan).
  void AddLinhaLog(const std::string& prLinha) { FLog.push_back(prLinha); }
  // Log file of a company and movement text under prPasta ("Consulta/Plano de troca CC" made when
  // missing): company in six digits, the time, the movement ("GERAL" when empty).
  static std::string GetArquivoLog(const std::string& prPasta, int prCodEmp, const std::string& prMov);
  // Saves the log (when it has a line) to the company's log file under prPasta; answers the file.
  std::string SalvaLogConsulta(const std::string& prPasta, int prCodEmp, const std::string& prMov);
  // Empties the caches, the loaded plan and the log.
  void Inicializa();

private:
  TConexaoBanco& Conexao() const;
  double GetPercentual(const char* prColuna, int prCodPlano, int prChave, Currency prValorEditPercent);
  bool ChaveValida(const TFiltrosExistentes& prChave, TTipoMovimento prMov, bool prNaoPermiteRateioGrupo) const;
  // Deletes the row's lines held by the record's line manager.
  void ExcluiLinhas(const TDadosNotaPlanoTrocaCC& prNota, TOKA_EMP_TMOVCCPADRAOMGR& prMgr) const;

  TConexaoBanco* FConexao = nullptr;
  int FPlanoCarregado = 0;
  bool FPlanoCarregadoImportacao = false;
  std::vector<TFiltrosExistentes> FListaPlanoAcoes;
  std::map<std::string, int> FCachePlanoEmp;
  std::map<std::string, int> FCacheFiltroPlano;
  std::vector<std::string> FLog;
};

}  // namespace escrita
