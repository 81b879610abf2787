#pragma once
// Item re-accounting of the service entries of a company and period: each accountable item is
// replayed through the service item manager, first validating its accounts and then (unless an
// exchange is only being validated) generating its postings into the manager's accounting engine.
// Nothing is written here: the caller writes the engine's statements, the reference-month
// correction of the headers among them.

#include <string>
#include <vector>

#include "entries/accounting/uProcessoRecontabilizaItemLancamento.h"

namespace escrita {

class TConexaoBanco;
class TLancamentoItemServicoMGR;

// A Desif row of a service item: the accounting event of a side (0 debit, 1 credit, 2 both).
struct TLinhaDesifServico {
  int Ordem = 0;
  int DebCre = 0;
  int CodEvento = 0;
};

// The Desif event codes a service item is posted with (0: none).
struct TEventosDesif {
  bool Desif = false;
  int EventoDebito = 0;
  int EventoCredito = 0;
};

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
  // Condition (alias mov) of the run's service headers; the headers with their participant's
  // document in BDCNPJ; the rows of a per-entry table (alias x) of those headers.
  std::string GetSQLCondicaoCabecalhos(int prEmpresa, TDateTime prDataInicial, TDateTime prDataFinal) const;
  // In an exchange being validated the header's payment condition and development are exchanged.
  std::string GetSQLCabecalhos(TConexaoBanco& prConexao, int prEmpresa, TDateTime prDataInicial,
                               TDateTime prDataFinal) const;
  // The header's payment condition (alias prAlias), exchanged while an exchange is validated.
  std::string GetSQLCondPgto(const std::string& prAlias) const;
  std::string GetSQLDadosLancamentos(const std::string& prTabela, int prEmpresa, TDateTime prDataInicial,
                                     TDateTime prDataFinal) const;
  // The number of service items of the period (progress only).
  int GetTotLancamentos(TDAOFactory* prOwner, int prEmpresa, TDateTime prDataFinal, TDateTime prDataInicial) const;
  // Whether the participant is a MEI company whose notes the activity posts: a CNPJ (14 digits,
  // formatted or not), federal class 3 and the activity's MEI flag.
  static bool GetTercCNPJMEI(const std::string& prCGCTer, int prEnqSimplesFed, bool prContabilizaYKPJMEI);

  // Desif clean-up of the current item's entry: deletes the Desif rows of its items whose side's
  // provisional account (list NAT{V,P,O}LAN(nature) of the on-line plan, letter by the header's
  // payment condition) is an account of the company's secondary chart not prepared for the company.
  // Runs at once with the item's reference month as competence; a failure raises.
  void VerificaExclusaoRecontabilizacao(TLancamentoItemServicoMGR& prItem, int prCondPgto);
  static std::string GetSQLExclusaoDesif(int prEmpresa, int prChave, int prCondPgto, int prPlanoOnline,
                                         int prReferencia);
  // Event codes of an item from its Desif rows, in order: side 2 sets both codes, 0 the debit,
  // any other the credit; the last row of a side wins. Rows of other items are not read.
  static TEventosDesif GetEventosDesif(const std::vector<TLinhaDesifServico>& prLinhas, int prOrdem);
  // The Desif rows of an entry, by item order and side.
  static std::vector<TLinhaDesifServico> CarregaLinhasDesif(TConexaoBanco& prConexao, int prEmpresa, int prChave);
  // Event codes of the item last replayed.
  const TEventosDesif& EventosDesif() const { return FEventosDesif; }

private:
  // Entries of the run: those listed by the exchange, or those with an item replayed. prAlias
  // names the header.
  std::string FiltroLancamentos(const std::string& prAlias) const;
  // Outside an exchange an item is replayed when it has no apportionment lines of its own, or its
  // entry has cost-centre apportionment rows. prAlias names the item.
  static std::string ItemSemRateio(const std::string& prAlias);
  bool ValidandoTroca() const { return PlanoTrocaGlobal && ValidandoLancamento; }
  void ReplayItens(TLancamentoItemServicoMGR& prItem, TDAOFactory& prCab, int prEmpresa,
                   TInconsistencias_KVT* prInconsistencia);

  std::vector<TLinhaDesifServico> FLinhasDesif;
  TEventosDesif FEventosDesif;
};

}  // namespace escrita
