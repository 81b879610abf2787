#pragma once
// Applying the automatic cost-centre plans to the item of an import being reviewed: the item
// writer of the import hands its item through TItemLancamentoPlanoCC (the entry's and the item's
// values a plan looks at) and the plan writes the item's lines through the import record; exits
// and Redução Z per-CFOP lines of a session are applied by the database.

#include <string>
#include <vector>

#include "platform/rtl/Currency.h"
#include "platform/rtl/DateTime.h"

namespace escrita {

class TConexaoBanco;
class TImportacaoMovCCPadrao;
class TOKA_BASE_TPLANOACOESCCAUTOMGR;
struct TDadosNotaPlanoTrocaCC;

// The current item of an import and its entry, as a plan needs them.
struct TDadosItemPlanoCC {
  TDateTime DataEmissao;  // BDDATAEMISSAO of the entry
  TDateTime DataEntrada;  // BDDATAENTRADAENT (incoming entries)
  int Terceiro = 0;
  std::string CNPJ;
  int CondPgto = 0;
  int CodCid = 0;  // service entries
  int TipLan = 0;  // service entries: 0 issued
  int Empresa = 0;
  int Chave = 0;
  int Ordem = 0;
  int CFOP = 0;
  int CodATVM = 0;  // service items
  Currency VlrContabil;
  int Sessao = 0;
};

class TItemLancamentoPlanoCC {
public:
  virtual ~TItemLancamentoPlanoCC() = default;
  virtual TDadosItemPlanoCC GetDadosItemPlanoCC() const = 0;
};

// The fiscal row of the item for movement prMov: "E" incoming (reference of the entry date), "S"
// exits, "R" services (taken when the entry's kind is not 0); others give no movement.
TDadosNotaPlanoTrocaCC GetNotaPlanoCC(const TDadosItemPlanoCC& prItem, const std::string& prMov);

// Applies the company's plan to the item through the record (a plan manager of its own when none
// is given). Answers whether lines were written.
bool AplicaPlanoCCAuto(const TItemLancamentoPlanoCC& prItem, const std::string& prMov, bool prExcluirMesmoSemAplicar,
                       TOKA_BASE_TPLANOACOESCCAUTOMGR* prPlano, TImportacaoMovCCPadrao* prMovCC);

// Applies the company's plan by the database to the staged rows of a session: prMov "SAI" (exits)
// or "REDZ" (Redução Z per-CFOP lines), prChave and prOrdem 0 for every row. The log lines it
// returns go to prLog when given; answers them.
std::vector<std::string> AplicaPlanoCCAutoPeloBanco(TConexaoBanco& prConexao, const std::string& prMov, int prCodEmp,
                                                    int prRef, int prSessao, int prChave, int prOrdem,
                                                    bool prExcluirMesmoSemAplicar, TOKA_BASE_TPLANOACOESCCAUTOMGR* prLog);
// The same for the exit item (entry of emission reference).
std::vector<std::string> AplicaPlanoCCAutoPeloBanco(TConexaoBanco& prConexao, const TItemLancamentoPlanoCC& prItem,
                                                    bool prExcluirMesmoSemAplicar, TOKA_BASE_TPLANOACOESCCAUTOMGR* prLog);

}  // namespace escrita
