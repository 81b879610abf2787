#pragma once
// Item re-accounting of the service entries of a company and period: each accountable item is
// replayed through the service item manager, first validating its accounts and then (unless an
// exchange is only being validated) generating its postings into the manager's accounting engine.
// Nothing is written here: the caller writes the engine's statements, the reference-month
// correction of the headers among them.

#include <string>

#include "entries/accounting/uProcessoRecontabilizaItemLancamento.h"

namespace escrita {

class TLancamentoItemServicoMGR;

class TProcessoRecontabilizaItemLancamentoServico : public TProcessoRecontabilizaItemLancamento {
  KVT_CLASS(TProcessoRecontabilizaItemLancamentoServico, TProcessoRecontabilizaItemLancamento)

public:
  explicit TProcessoRecontabilizaItemLancamentoServico(TComponent* prOwner);

  // Entry type replayed (BDTIPLAN: 0 services issued, 1 services taken); -1 for all.
  int TipoLanc = -1;

  void ReContabiliza(TDAOFactory* prOwner, TDateTime prDataInicial, TDateTime prDataFinal, int prPlanoNovo,
                     int prEmpresa, TInconsistencias_KVT* prInconsistencia) override;

  // The replayed items with their header, participant and municipal activity, in issue-date, key
  // and order sequence.
  std::string GetSQLItens(int prEmpresa, TDateTime prDataInicial, TDateTime prDataFinal) const;
  // Sets BDREFLAN of the company's service headers of the period to the year and month of their
  // service date where it differs.
  static std::string GetSQLAtualizaRefLan(int prEmpresa, TDateTime prDataInicial, TDateTime prDataFinal);
  // The number of service items of the period (progress only).
  int GetTotLancamentos(TDAOFactory* prOwner, int prEmpresa, TDateTime prDataFinal, TDateTime prDataInicial) const;
  // Whether the participant is a MEI company whose notes the activity posts: a CNPJ (14 digits,
  // formatted or not), federal class 3 and the activity's MEI flag.
  static bool GetTercCNPJMEI(const std::string& prCGCTer, int prEnqSimplesFed, bool prContabilizaYKPJMEI);

private:
  // Entries of the run: those listed by the exchange, or those without apportionment rows (or
  // with cost-centre apportionment rows). prAlias names the header.
  std::string FiltroLancamentos(const std::string& prAlias) const;
  bool ValidandoTroca() const { return PlanoTrocaGlobal && ValidandoLancamento; }
  void ReplayItens(TLancamentoItemServicoMGR& prItem, int prEmpresa, TInconsistencias_KVT* prInconsistencia);
};

}  // namespace escrita
