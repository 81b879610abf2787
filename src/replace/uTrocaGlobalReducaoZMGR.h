#pragma once
// The global replace of Redução Z readings: the CFOP of the lines, of the ECF items and of the
// analytical rows (with the Simples Nacional bases of the lines written again from the company's
// configuration of the new nature), the participant and the SCP of the lines, the product, CSTs and
// nature of revenue of the item totals (C425, under an ICMS or ISS rate too) and of the ECF items
// (C470), the document model of the ECF documents (C460), the CST and observation of the
// analytical rows (C490) and the F500 rows; the lines whose postings depend on what changed are
// posted again in the run's transaction, and a CFOP or payment change gives the lines the cost-centre
// lines of the company's automatic plan again.

#include <string>
#include <vector>

#include "replace/uTroca_Global_lancamento_Padrao_YKMGR.h"

namespace escrita {

class TTrocaGlobalReducaoZMGR : public TTroca_Global_lancamento_Padrao_YKMGR {
  KVT_CLASS(TTrocaGlobalReducaoZMGR, TTroca_Global_lancamento_Padrao_YKMGR)

public:
  using TTroca_Global_lancamento_Padrao_YKMGR::TTroca_Global_lancamento_Padrao_YKMGR;

  static TTrocaGlobalReducaoZMGR* CreateMgr(TComponent* prOwner);

  // ---- pairs (registry codes; an empty de stands for rows without a value: null only) ----
  // The CFOP is the driver's nature pair (FCFOP, both sides needed) and the CFOP filter its FCODNAT;
  // the participant its FParticipante (no para: nothing).
  TParTroca FSCP;
  TParTroca FProdutoC425, FCSTPISC425, FCSTCOFINSC425, FNatRecC425;
  TParTroca FDocFisC460;
  TParTroca FProdutoC470, FCSTPISC470, FCSTCOFINSC470, FCSTICMSC470, FNatRecC470;
  TParTroca FCSTICMSC490, FObsC490;
  TParTroca FNatRecF500, FCSTPISF500, FCSTCOFINSF500;

  // The tables of the statements: the stored ones, or the import session's with the import-session
  // flag (SetHugeFileForTpIntegracao).
  std::string GetOKA_EMP_TREDZ() const;
  std::string GetOKA_EMP_TREDZVARCFOP() const;
  std::string GetOKA_EMP_TREDZC425() const;
  std::string GetOKA_EMP_TREDZC425ALIQ() const;
  std::string GetOKA_EMP_TREDZC425ALIQISS() const;
  std::string GetOKA_EMP_TREDZC490() const;
  std::string GetOKA_EMP_TREDZSN() const;
  std::string GetOKA_EMP_TDOCECF() const;
  std::string GetOKA_EMP_TITEMDOCECF() const;
  std::string GetOKA_EMP_TF500REDZ() const;

  // Whether the lines are posted again.
  bool DeveRecontabilizar() const;

  // ---- import session ----
  // The run over the readings an import staged in session prSessao, before the import's
  // confirmation writes them: the CFOP of the lines and of the analytical rows (C490; the ECF items
  // keep the file's) and the codes of the C425 (under the ICMS and ISS rates too), C460, C470 and
  // C490 rows of the session's readings of the company and period, in the session tables only
  // (nothing stored, posted or logged: the confirmation writes and posts what the session holds).
  // The lines' participant, SCP and payment condition, the F500 rows and the withholdings are
  // refused with their line, and so is the CFOP of a company of the Simples Nacional (the session's
  // bases follow the file's CFOP). Answers whether the run went through.
  bool ExecuteSessaoImportacao(int prSessao);

protected:
  void BeforeExecute() override;
  void AddScriptUpdate() override;
  void AposScript() override;
  // The payment condition is the lines' (the readings have none).
  std::string GetTabelaCondPgto() const override { return GetOKA_EMP_TREDZVARCFOP(); }
  std::string GetCondPgtoStatus(int prDe) override;
  std::string GetWhereCondPgto(int prDe) override;

private:
  bool TrocaCFOP() const;
  std::string Tabela(const char* prNome, const char* prSessao) const;
  // The selected readings, over the key column prColuna.
  std::string Leituras(const std::string& prColuna);
  // The line filters (payment condition and participant) over the alias prAlias.
  std::string FiltroLinhas(const std::string& prAlias) const;
  // The lines (alias prAlias) of the selected readings whose payment condition is prDe, under the
  // CFOP filter and the line filters.
  std::string LinhasCondPgto(const std::string& prAlias, int prDe);
  void ScriptCFOP(const std::string& prTabela, bool prLinhas);
  // prListagem takes the statements that list the lines before their bases go (TMP_OKA_EMP_TMOVTROCA_SN);
  // the rebuild itself goes to the script.
  void ScriptSN(std::vector<std::string>& prListagem);
  void ScriptColuna(const std::string& prTabela, const char* prColuna, const TParTroca& prPar, bool prComCFOP,
                    bool prTexto = false);
  void ScriptSCP();
  void Recontabiliza();
  // Whether the run changes what the company's automatic cost-centre plan decides the lines by (their
  // CFOP, their payment condition): the lines of the selected readings then get the plan's
  // cost-centre lines again, in the run's transaction.
  bool PodeAplicarPlanoCCAuto() const;
  void AplicaPlanoCCAuto();

  bool FTrocouCFOP = false;
  int FSessao = 0;  // the import session of ExecuteSessaoImportacao while it runs
};

}  // namespace escrita
