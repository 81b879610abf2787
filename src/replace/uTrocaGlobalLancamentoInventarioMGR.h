#pragma once
// The global replace of inventory rows (SPED H010): the ICMS CST, the possession, the account and
// the participant, either over the stored rows a filter selects (one script in one transaction, or,
// for a batch staged in an import session, over that session's staged rows only) or over the rows
// of an inventory batch under review held in memory, row by row. Every row the run selects is
// stamped with the origin 131.

#include <string>
#include <vector>

#include "core/uYKTypes.h"
#include "platform/rtl/Component.h"
#include "platform/rtl/Currency.h"
#include "replace/uTroca_Global_lancamento_Padrao_YKMGR.h"

namespace escrita {

class TDAOFactory;

// Which account column the account filter and pair stand for: the company's chart of accounts
// (BDCODTPLA with BDCODPLAPADRAO), the referential chart (BDCODTPLAREF with BDCODPLAPADRAOREF) or the
// company's own account table (BDCODCTA).
enum class TContaInventarioTroca { PlanoEmpresa, Referencial, Propria };

class TTrocaGlobalLancamentoInventarioMGR : public TComponent {
public:
  explicit TTrocaGlobalLancamentoInventarioMGR(TComponent* prOwner) : TComponent(prOwner) {}

  // ---- filter (0 or empty: not set) ----
  int FEmpresa = 0;
  int FChaveInicial = 0, FChaveFinal = 0;
  int FCODPROD = 0;
  int FREFINVINI = 0, FREFINVFIN = 0;  // YYYYMM
  int FCODPOSSE = 0, FCODTER = 0, FCODCTA = 0;
  TContaInventarioTroca FTipoConta = TContaInventarioTroca::PlanoEmpresa;
  Currency FVlrIgual, FVlrMaior, FVlrMenor;
  int FCODSTATUSLAN = -1;  // -1: none
  int FCODTIPOSER = 0;     // the product's service type in the company's registry
  // ---- pairs (codes; 0 or empty de: rows without a value) ----
  TParTroca FCSTICMS, FPosse, FConta, FParticipante;
  // ---- input ----
  TTipoEntradaDadosTroca FTipoEntradaDados = tetMovimento;
  // The batch's rows (tetImportacao); when the batch is staged in an import session (import mode
  // and a session above 0), the run is the stored run over the session's staged rows.
  TDAOFactory* FDaoMovimento = nullptr;

  // Runs the replace; the message of the end is GetMensagem ("Troca realizada com sucesso!" or
  // "Erro ao executar troca!\rErro: " and the database's text).
  bool Execute();
  const std::string& GetMensagem() const { return FMensagem; }
  const std::vector<std::string>& GetScript() const { return FScriptUpdate; }
  int GetQtdTrocados() const { return FQtdTrocados; }

  // The where-clause of the stored run (the terms joined by AND).
  std::string GetWhere();
  // Whether the current row of a batch passes the filter.
  bool GetCondicoesSQLCabecalhoDao(TDAOFactory& prMovimento) const;
  // The account column of the filter's kind, and its chart column (empty for the own table).
  std::string GetCampoConta() const;
  std::string GetCampoPlano() const;
  // The table of the stored run: the inventory, or the session's staging table.
  std::string GetTabelaMovimento() const;

private:
  bool EmSessao() const;
  int Plano();
  void AddScriptUpdate();
  void AplicaTrocaDao(TDAOFactory& prMovimento);
  void GravaLog();

  std::vector<std::string> FScriptUpdate;
  std::string FMensagem;
  int FQtdTrocados = 0;
  int FPlano = -1;
};

}  // namespace escrita
