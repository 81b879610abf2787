#pragma once
// The global replace of outgoing goods entries: beside the goods pairs, what only exits carry: the
// SAT equipment of CF-e SAT coupons (model 59, with its filter), the F500 rows of EFD
// Contribuições, the D400 passenger-transport summaries (models 13 to 16), the previdenciary
// (CPRB) activity of the items, the FUNDAP flag and the energy type; and the query of the tax
// totals of exits per payment condition and nature. A period archived for the company is never
// replaced.

#include <memory>
#include <string>
#include <vector>

#include "replace/uTrocaGlobalLancamentoEntSaiMGR.h"

namespace escrita {

class TTrocaGlobalSaidaMGR : public TTrocaGlobalLancamentoEntSaiMGR {
  KVT_CLASS(TTrocaGlobalSaidaMGR, TTrocaGlobalLancamentoEntSaiMGR)

public:
  using TTrocaGlobalLancamentoEntSaiMGR::TTrocaGlobalLancamentoEntSaiMGR;

  // The FUNDAP and energy-type pairs of exits, as their lists show them: the FUNDAP index 0 is
  // FUNDAP ('TRUE'), any other not ('FALSE'); the energy type is its index. An empty de stands for
  // exits without a value.
  class TTrocaDadosES {
  public:
    TParTroca FFUNDAP, FTIPOENERGIA;
    // Appends the statements of the pairs that change over the exits of prWhere.
    void AddScriptUpdate(std::vector<std::string>& prScript, const std::string& prWhere) const;
  };

  static TTrocaGlobalSaidaMGR* CreateMgr(TComponent* prOwner);

  // ---- settings added by this class (codes; an empty de stands for rows without a code) ----
  // The SAT-equipment filter (the registry's code; empty: none) and pair (model 59 only).
  std::string FEquipamentoSAT;
  TParTroca FEquipamentoSATPar;
  // The nature of the revenue of the F500 rows (OKA_EMP_TF500SAI); their CSTs follow the CST pairs
  // of the product lines (FCSTPIS, FCSTCOFINS).
  TParTroca FNatRecF500;
  // The D400 summaries of models 13 to 16: code (an empty de also gives a summary to the exits
  // without one), CST of PIS and COFINS (as the CST tables show them), nature of the revenue and
  // account (with the company's chart of accounts).
  TParTroca FCodigoD400, FCSTPISD400, FCSTCOFINSD400, FNatRecD400, FContaD400;
  // The CPRB activity of the items (an empty de also gives the items without one a row; an empty
  // para removes the activity).
  TParTroca FAtividadeCPRB;
  // Creates (again) the FUNDAP and energy-type pairs; without this call they are never applied.
  TTrocaDadosES& InicializaDadosES();
  TTrocaDadosES* GetDadosES() const { return FDadosES.get(); }

  // A period archived for the company is refused before anything is read.
  bool Execute() override;
  std::string GetCondicoesSQLCabecalho(TTipoCampoAlterandoTroca prTipoCampo, const std::string& prAlias,
                                       bool prIgnoraProdutos) override;
  // The tax totals of the selected exits per payment condition and nature: with prNatureza 0, of
  // the payment condition prCondPgtoDe only; above 0, of that nature only; below 0, all.
  std::string GetSQLNotasPgto(int prNatureza, int prCondPgtoDe);
  bool GetCondicoesSQLCabecalhoDao(TDAOFactory& prMovimento, TDAOFactory* prItens) override;

  // ---- import session ----
  // The run over the exits an import staged in session prSessao (TMP_OKA_EMP_TMOVSAI_TEMP), before
  // the import's confirmation writes them: only the SAT equipment of the session's coupons of the
  // company and period (and equipment filter) is replaced; the stored exits, their postings and
  // status are not touched (the confirmation writes and posts what the session holds). Any other
  // pair is refused with its line (the F500, D400, CPRB, FUNDAP and energy pairs, of complement rows
  // the session does not stage, are not applied); a para equipment the company has not registered
  // too. Answers whether the run went through ("Troca realizada com sucesso!" in GetMensagem).
  bool ExecuteSessaoImportacao(int prSessao);

protected:
  void ScriptMercadorias() override;
  // In a batch under review only the SAT equipment of this class applies (the complement rows are
  // not in the batch).
  void AplicaTrocaDao(TDAOFactory& prMovimento, TDAOFactory* prItens) override;

private:
  void ScriptEquipamentoSAT();
  void ScriptF500(const char* prColuna, const std::string& prDe, const std::string& prPara);
  void ScriptD400(const char* prColuna, const std::string& prDe, const std::string& prPara);
  void ScriptContaD400();
  void ScriptAtividadeCPRB(const std::string& prDe, const std::string& prPara);

  std::unique_ptr<TTrocaDadosES> FDadosES;
};

}  // namespace escrita
