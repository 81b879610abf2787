#pragma once
// The sub-assessment 1920 worksheet (OKA_EMP_TICMSSPED1920): a completion step of the SPED ICMS
// assessment that, for every sub-assessment configured for the company, evaluates the formulas of
// quadro type 144 and keeps one value per field. Around the evaluation it generates rows of origin
// 141, each tied to the assessment by its link (period code 7): the 1921 adjustments of the 1900 plan
// applied to the period's documents, the 1921 adjustments or E220 transfers that settle a positive
// balance of field 10 or 11 (the sub-assessment is then evaluated once more), and the 1926 obligation
// of field 10. The rows an earlier run of the same company and reference generated are removed first.

#include <string>
#include <vector>

#include "assessment/subassessment/uPlanilhaICMSSPEDPadrao.h"

namespace escrita {

class TSQLMGR;

class TOKA_EMP_TICMSSPED1920 : public TPlanilhaICMSSPEDPadraoMGR {
  KVT_CLASS(TOKA_EMP_TICMSSPED1920, TPlanilhaICMSSPEDPadraoMGR)

public:
  KVT_CONSTRUTOR_TABELA(TPlanilhaICMSSPEDPadraoMGR)

  KVT_COLUNA_INTEGER(CODQICMSSPED)
  KVT_COLUNA_INTEGER(CODSUBAPU)
};

class TOKA_EMP_TICMSSPED1920MGR : public TOKA_EMP_TICMSSPED1920 {
  KVT_CLASS(TOKA_EMP_TICMSSPED1920MGR, TOKA_EMP_TICMSSPED1920)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_EMP_TICMSSPED1920)
  // Lets go of the engine's inconsistency list (not owned).
  ~TOKA_EMP_TICMSSPED1920MGR() override;

  // "tbOKA_EMP_TICMSSPED1920" on "dmYKEmpresaCadastro" (prCad) or "dmYKEmpresaConsulta", post mode 0.
  static TOKA_EMP_TICMSSPED1920MGR* CreateMgr(TComponent* prOwner, bool prCad);
  bool Inicializa() override;

  // ---- engine hooks ----
  // The active formulas of quadro type 144 of the configuration, valid in prReferencia (0: any).
  std::string GetFormulasCompletaCalculo(int prConfiguracao) override;
  std::string GetFormulasCompletaCalculo(int prConfiguracao, int prReferencia) override;
  // The worksheet rows need no server key.
  int GetChaveServidor(int prCodEmp, int prChave, int prQtdChave);
  // A new row of the current company, period, reference, field and value (rounded to currency),
  // with the current sub-assessment and quadro; posted.
  void Gravar() override;
  void GravaResultCompletaCalculo() { Gravar(); }

  // Before the run: apply the 1900 plans to the period's documents, and settle positive balances.
  void SetAplicarPlano1921(bool prValor) { FAplicarPlano1921 = prValor; }
  void SetAplicarPlano1921Saldos(bool prValor) { FAplicarPlano1921Saldos = prValor; }

  // The run for company Emp and reference Ref with the formulas the engine loaded on the parser's
  // completion formulas (prValidacao is not used). Raises with the database's text when a script of
  // generated rows fails (nothing of that script is written).
  void CalculaCompletaCalculo(TParserFormulaKVT* prParser, int Conf, int Emp, int Ref, TTipoPerApuracao prPerApu,
                              TDateTime prDtIni, TDateTime prDtFim, const std::string& prWhereEmp, bool prValidacao);
  // Stages the plans' adjustments of the period's documents (SP_APLICA_PLANO_1900) and writes them
  // under orders the server reserves (SP_COMMIT_PLANO_1900); prPer is not used.
  void SetAplicaAcoes1920(int prEmp, int prRef, int prPer);
  // Writes the 1926 obligation of the current sub-assessment for the value of field 10, with its link.
  void GerarRegistroAutomatico1926();

  int GetSubApuAtu() const { return FSubApuAtu; }

private:
  // The balance adjustments of the current field and value by the plan prPlano; whether anything
  // was generated (the sub-assessment's rows are then deleted for its evaluation again).
  bool GeraAjustesSaldo(int prPlano);
  // Runs prScript as one unit; raises with the database's text when it fails.
  void ExecutaScriptGerados(const std::vector<std::string>& prScript);
  // Removes, through their links, the 1926 obligations written in the pass of the current
  // sub-assessment (before it is evaluated again).
  void Exclui1926Passagem();

  int FSubApuAtu = 0;
  int FCodigoConf = 0;  // BDCODIGO of the 1900 configuration
  bool FAplicarPlano1921 = false;
  bool FAplicarPlano1921Saldos = false;
  std::vector<int> FOrdens1926Passagem;  // 1926 orders written in the current pass
};

}  // namespace escrita
