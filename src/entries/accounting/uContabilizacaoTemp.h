#pragma once
// Set-based accounting of stored entries: the entries listed in TMP_OKA_EMP_TMOVTROCA_ONLINE are
// copied with everything the accounting procedures read into the session tables ("TMP_" + table +
// "_TEMP", tagged with BDSESSAO), the replacements of a plan are applied to the copies, and the
// database validates the accounts, builds the pre-accounting rows and posts them in one pass.
// Every operation is a class operation: nothing is kept between calls, the session number ties the
// steps together.

#include <optional>
#include <string>
#include <vector>

namespace escrita {

class TComponent;
class TEdit_Codigo_Search_KVT;
class TInconsistencias_KVT;

// A code exchange of the copy: the value De of a header column becomes Para; any other value stays.
struct TTrocaCodigoTemp {
  int De = 0;
  int Para = 0;
};

class TContabilizacaoTemp {
public:
  TContabilizacaoTemp() = delete;

  // Appends to prScript the statements that fill the session tables of kind prTipoLan ("ENT",
  // "SAI" or "SER", any case; any other appends nothing) for session prSessao and the company of
  // prEditEmpresa, followed by the plan statements of prScriptTroca rewritten for the session
  // tables. prCondPgto and prEmpreendimento exchange the payment condition and the development
  // code of the copied headers; prScriptBeforePreContab gives the plan's Funrural statements
  // (those holding the "/*WhereAux*/" marker). Executes nothing.
  static void GetInsertsLancamentosTEMP(std::vector<std::string>& prScript, const std::string& prTipoLan,
                                        TComponent* prOwner, int prSessao, TEdit_Codigo_Search_KVT* prEditEmpresa,
                                        std::optional<TTrocaCodigoTemp> prCondPgto = std::nullopt,
                                        std::optional<TTrocaCodigoTemp> prEmpreendimento = std::nullopt,
                                        const std::vector<std::string>* prScriptTroca = nullptr,
                                        const std::vector<std::string>* prScriptBeforePreContab = nullptr);

  // Appends the validation, history-complement and pre-accounting procedures of the session (and
  // the Funrural and INSS-note pre-accounting for incoming entries), "COMMIT WORK;" unless
  // prRecontabilizacao, runs the whole script in one run and adds to prInconsistencia the
  // runner's error and then every account inconsistency the database recorded. prPlanoNovo above
  // 0 replaces the company's on-line plan. An empty script does nothing.
  static void ValidaContasTemp(std::vector<std::string>& prScript, const std::string& prTipoLan, TComponent* prOwner,
                               int prSessao, TEdit_Codigo_Search_KVT* prEditEmpresa,
                               TInconsistencias_KVT* prInconsistencia, int prPlanoNovo, bool prRecontabilizacao);

  // Reserves on the application server the posting keys and transaction numbers the session's
  // pre-accounting rows need (own books and each SCP's), and appends the posting procedure and
  // the payroll hand-over statements. Executes nothing but the reservations; call it after the
  // script of ValidaContasTemp has run.
  static void ExecutaContabilizacaoTemp(std::vector<std::string>& prScript, const std::string& prTipoLan,
                                        TComponent* prOwner, int prSessao, TEdit_Codigo_Search_KVT* prEditEmpresa);

  // The plan statement prLinha rewritten for the session tables of kind prTipoLan (the kind's
  // header, items, product lines, withholdings, INSS deductions and SPED C100/C500/D100/D500 data);
  // empty when the statement is dropped (the run's M220/M620 adjustments and its application of the
  // automatic cost-centre plan among them). An UPDATE
  // keeps its own condition in parentheses and ends in " AND BDSESSAO = " + session; a MERGE keeps
  // its join condition in parentheses and asks its target row's session too.
  static std::string ReescreveLinhaPlano(const std::string& prLinha, const std::string& prTipoLan, int prSessao);
};

}  // namespace escrita
