#pragma once
// The global replace of other documents (the F100 operations of EFD Contribuições), acquisitions or
// revenues (the kind the host sets): account, IR receipt code of the withholding row, nature of the
// credit base, origin of the credit, nature of the revenue, currency, CST of PIS and COFINS,
// cost-centre type, product, SCP and participant, with the operation-indicator, product and NCM
// filters. The documents whose postings depend on what changed are posted again in the run's
// transaction as a save posts them; a participant change also puts the new name in the complement
// of the postings of the documents' settlements; a payment-condition change leaves the documents
// that went on credit with the installments of the company's payment plan.

#include <string>
#include <vector>

#include "replace/uTroca_Global_lancamento_Padrao_YKMGR.h"

namespace escrita {

class TTrocaGlobalDemaisDocumentosMGR : public TTroca_Global_lancamento_Padrao_YKMGR {
  KVT_CLASS(TTrocaGlobalDemaisDocumentosMGR, TTroca_Global_lancamento_Padrao_YKMGR)

public:
  using TTroca_Global_lancamento_Padrao_YKMGR::TTroca_Global_lancamento_Padrao_YKMGR;

  // A SQL-only manager of the kind prTipo (tltDemDocOpAqui or tltDemDocOpRec).
  static TTrocaGlobalDemaisDocumentosMGR* CreateMgr(TComponent* prOwner, TTipoLancamentoYKTroca prTipo);

  // ---- pairs (codes; an empty de stands for documents without a value) ----
  // The account, with the company's chart of accounts (a de account: only of that chart).
  TParTroca FConta;
  // The IR receipt code of the withholding row.
  TParTroca FCodRecIR;
  TParTroca FNatBCCred, FIndOrigCred, FCodNatRec;
  // The currency (only of documents on credit; no para: nothing).
  TParTroca FMoeda;
  // The CST of PIS and COFINS as their tables show them ("50"); no para (or 0) writes NULL.
  TParTroca FCSTPISF100, FCSTCOFINSF100;
  TParTroca FTipoCC, FProdutoF100;
  // The SCP: a para SCP without a reference company is not written; no para clears SCP and
  // reference.
  TParTroca FSCP;
  // With the participant pair (FParticipante): 0 the de participant's documents, 1 every document
  // of a legal entity (14 digits), 2 of an individual (11 digits), whatever the de.
  int FParticipantePJPF = 0;
  // ---- filters ----
  std::string FIND_OPER;     // operation indicator
  std::string FCODPROD;      // product
  std::string FNCMPROD;      // NCM of the product registry

  std::string GetCondicoesSQLCabecalho(TTipoCampoAlterandoTroca prTipoCampo, const std::string& prAlias,
                                       bool prIgnoraProdutos) override;
  // The product condition of the NCM filter (empty without an NCM).
  std::string GetCondicaoProduto();
  // Whether the run posts the selected documents again.
  bool DeveRecontabilizar() const;

  // ---- import batch ----
  // Applies the replacements to the documents of an import batch under review: prMovimento holds
  // them, with their withholding rows and installments aggregated. Each pair reaches the documents
  // that hold its de, as over the stored documents. Nothing is written to the database: the import's
  // confirmation writes the rows. Answers whether the run went through ("Troca realizada com
  // sucesso!" in GetMensagem).
  bool ExecuteImportacao(TDAOFactory* prMovimento);
  // Whether the current document of the batch passes the filter (its values as they are).
  bool GetCondicoesSQLCabecalhoDao(TDAOFactory& prMovimento);
  // The run over the documents an import staged in session prSessao (a SPED file's F100 staged in
  // packets), before the import's confirmation writes them: the codes, CSTs, account and
  // participant (with the registry's name, state and document) of the session's documents of the
  // company, period and kind that hold each de, in the session table only (nothing stored, posted
  // or logged). The payment condition, currency, SCP and withholding pairs are refused with their
  // line. Answers whether the run went through.
  bool ExecuteSessaoImportacao(int prSessao);

protected:
  void BeforeExecute() override;
  void AddScriptUpdate() override;
  void AposScript() override;
  // The documents that went on credit (and lost or had no installments) get the installments of the
  // company's payment plan, as the import of a document on credit gives them: the operation value
  // split by the plan's days from the operation date, less the withholdings the company deducts.
  void ScriptParcelasAutomaticas(std::vector<std::string>& prScript) override;

private:
  // The pairs applied to the current document of a batch (in edit state) and its withholding rows.
  void AplicaTrocaDao(TDAOFactory& prMovimento);
  // The refusals of a run that come before anything is changed (empty: none).
  std::string Recusa();
  void ScriptF100();
  // The participant condition of the pair over column prColuna.
  std::string CondicaoParticipante(const std::string& prColuna) const;
  // The complement rewrite of the postings of the selected documents' settlements (read before the
  // script: the names of the participants replaced).
  void MontaScriptContabParcelas();
  void Recontabiliza();

  int FPlano = 0;
};

}  // namespace escrita
