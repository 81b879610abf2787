#pragma once
// The SPED ICMS assessment of a company and month: the generated header (OKA_EMP_TICMSSPEDGER, the
// configuration evaluated), the values of its main quadros (OKA_EMP_TICMSSPEDGERREG, E110 among
// them) and, as the completion step, the per-state ICMS-ST and DIFAL/FCP worksheet
// (OKA_EMP_TICMSSPEDSTUF). A second run of the same company and month replaces every row of the
// first.

#include "assessment/engine/uGIA_PADRAO.h"

namespace escrita {

class TOKA_EMP_TICMSSPEDGERREGMGR;
class TOKA_EMP_TICMSSPEDSTUFMGR;

class TOKA_EMP_TICMSSPEDGER : public TGIA_PADRAOMGR {
  KVT_CLASS(TOKA_EMP_TICMSSPEDGER, TGIA_PADRAOMGR)

public:
  KVT_CONSTRUTOR_TABELA(TGIA_PADRAOMGR)

  KVT_COLUNA_INTEGER(CODCONFICMSSPED)
};

class TOKA_EMP_TICMSSPEDGERMGR : public TOKA_EMP_TICMSSPEDGER {
  KVT_CLASS(TOKA_EMP_TICMSSPEDGERMGR, TOKA_EMP_TICMSSPEDGER)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_EMP_TICMSSPEDGER)

  // Header on "dmYKEmpresaCadastro" (prCad) or "dmYKEmpresaConsulta", with its values and per-state
  // managers (owned).
  static TOKA_EMP_TICMSSPEDGERMGR* CreateMgr(TComponent* prOwner, bool prCad);

  // The engine's parser, with the assessment's formula functions registered.
  void SetCriaParser() override;
  // Formula "BDFORMULAICMSSPED", field "BDNUMCAMPOICMSSPED", configuration "BDCODCONFICMSSPED" (the
  // company's column of TEMPRESAS too), quadro "BDCODQICMSSPED" of "OKA_BASE_TCONFICMSSPEDQ", values
  // "OKA_EMP_TICMSSPEDGERREG".
  void SetNomeCampoTabela() override;
  // The configuration set by SetConfiguracao, else the company's.
  int GetConfiguracaoEmpresa(int prEmpresa) override;
  // A company without configuration is left out, with a message in the run's list.
  bool GetValidaEmpresa(int prEmpresa) override;
  // The per-state rows go with the values and the header of an earlier run.
  std::vector<std::string> GetTabelasApuracaoAnterior() override;
  // The header (with its configuration), then the main formulas of the reference: the active ones
  // valid in it whose quadro is not of a completion worksheet (ST and DIFAL per state, 1920).
  void CalculaValoresIniciais() override;
  void Gravar() override;
  // The engine's, then the field's value row.
  void GravaResult() override;
  // The posting of the assessed values when the company posts its ICMS from the assessment (its
  // plan's BDTIPOINTICMS 1 or 4).
  bool OnLine() override;
  // The sums of the fields linked to the accounting items (debits 62, credits 61, compensation 63,
  // total credits 129 and debits 130, DIFAL 64, ST 218, other credits 216 and debits 217, credit
  // reversals 669) posted through the accounts of "SAIDA(c)", "ENTRADA(c)", "COMPENSACAO(c)" ... (c
  // the header's configuration) under the SPED ICMS titles "03.002.000000011"; with kind 4 (per
  // CFOP) the debits and credits are the natures' own and are not posted here.
  void ExecutaContabilizacao(bool prCarregarContas);

  // ---- re-posting under a new plan (the re-accounting process) ----
  bool FoiCriadoProcessoRecontabiliza() override { return true; }
  std::string GetDescricaoClasseRecontabiliza() override { return "Apuração ICMS Sped Fiscal"; }
  // Posts again every worksheet of the company in the months of the range through the accounts of
  // plan prPlanoNovo, when that plan posts the ICMS from the assessment (BDTIPOINTICMS 1 or 4).
  bool ReContabiliza(TDateTime prDataInicial, TDateTime prDataFinal, int prPlanoNovo, int prEmpresa,
                     TInconsistencias_KVT* prInconsistencia) override;
  using TOKA_EMP_TICMSSPEDGER::GetScriptDeleteIntermediarios;
  // The statement deleting the company's posting links (and so their postings) of the range.
  std::vector<std::string> GetScriptDeleteIntermediarios(TDateTime prDataInicial, TDateTime prDataFinal,
                                                         int prPlanoNovo, int prEmpresa);
  // The per-state ICMS-ST and DIFAL/FCP worksheet of the company and reference, then the automatic
  // obligations (E116, E250, E316) its configuration asks for.
  void CompletaCalculo() override;

  // A value of a stored E110: the field of item prItem (1 to 14) of the quadro classified 01.01 of the
  // company's worksheet of period code prCodPeriodo and reference prReferencia; 0 when absent.
  static double ValorE110(int prEmpresa, int prCodPeriodo, int prReferencia, int prItem);

  TOKA_EMP_TICMSSPEDGERREGMGR* GetDAOREG() const { return FDAOREG; }
  TOKA_EMP_TICMSSPEDSTUFMGR* GetDAOSTUF() const { return FDAOSTUF; }

private:
  TOKA_EMP_TICMSSPEDGERREGMGR* FDAOREG = nullptr;  // owned (child)
  TOKA_EMP_TICMSSPEDSTUFMGR* FDAOSTUF = nullptr;   // owned (child)
  int FTipoIntReContabiliza = -1;                 // the new plan's BDTIPOINTICMS while re-posting
};

}  // namespace escrita
