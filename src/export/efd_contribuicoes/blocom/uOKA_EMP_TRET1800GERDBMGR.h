#pragma once
// The RET assessment of real-estate developments: the header of each assessed head office and
// reference (OKA_EMP_TRET1800GER) and the run that assesses them on the framework's engine. The
// assessment itself is the database's (SP_APURACAO_RET1800: totals, units and balances of cancelled
// contracts); this manager picks the companies, decides whether an assessment stands, removes it and
// calls the procedure.

#include <string>
#include <vector>

#include "assessment/engine/uGIA_PADRAO.h"

namespace escrita::contribuicoes {

class TOKA_EMP_TRET1800GER : public TGIA_PADRAOMGR {
  KVT_CLASS(TOKA_EMP_TRET1800GER, TGIA_PADRAOMGR)

public:
  KVT_CONSTRUTOR_TABELA(TGIA_PADRAOMGR)

  KVT_COLUNA_INTEGER(CODMATRIZ)

  void SetNomeCampoTabela() override {}
};

class TOKA_EMP_TRET1800GERMGR : public TOKA_EMP_TRET1800GER {
  KVT_CLASS(TOKA_EMP_TRET1800GERMGR, TOKA_EMP_TRET1800GER)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_EMP_TRET1800GER)

  // "tbOKA_EMP_TRET1800GER" on "dmYKEmpresaCadastro" (prCad) or "dmYKEmpresaConsulta", table mode.
  // The export creates it on the query module only to hold the RET totals it reads.
  static TOKA_EMP_TRET1800GERMGR* CreateMgr(TComponent* prOwner, bool prCad);

  // Assessment table "OKA_EMP_TRET1800GER", configuration column "BDCODCONFBLOCOM".
  void SetNomeCampoTabela() override;
  // Only companies opting for RET (a null option is no option) are assessed.
  std::string GetWhereAuxSelectVariasEmp() override;
  // The company selection of the host's screen: the companies of prEmpresas (all without any) that
  // opt for RET, with their data in force and their state, by on-line plan and code.
  std::string GetSelectVariasEmp(const std::vector<int>& prEmpresas) const;
  // The heads of the current company and reference's assessment.
  std::string GetSelectExisteApuracao() const;
  // With a balance of cancelled contracts at or after the current reference, asks whether to
  // recompute (unattended: no); yes removes the assessment (Excluir) and answers false, no answers
  // true (kept). Without such a balance, false: the run replaces whatever is there.
  bool ExisteApuracao() override;
  // Removes the headers of the current company and of its branches at the current reference, and
  // their balances from it on.
  void Excluir();
  // Runs the procedure for the current company and reference, then saves the header.
  void CalculaValoresIniciais() override;
  // Nothing: the procedure did the work.
  void CalculaPrincipal() override {}
  void Gravar() override;

  static std::string GetSQLDeleteApuracao(int prEmp, int prRef);
  static std::string GetSQLDeleteSaldos(int prEmp, int prRef);

  // The answer of the last recompute dialog (mrNone when none was asked).
  int GetRespostaRecalcular() const { return FRespostaRecalcular; }

private:
  int FRespostaRecalcular = 0;
};

}  // namespace escrita::contribuicoes
