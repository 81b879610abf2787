#pragma once
// The IRPJ/CSLL presumed-profit worksheet: the generated header (OKA_EMP_TIRLPGER), result rows
// (OKA_EMP_TIRLPGERREG) and revenue rows (OKA_EMP_TIRLPGERREGRECEITAS) of a company's quarterly or
// anticipated quarterly assessment, the question about results of the other kind in the same
// quarters, the rate increase above the quarterly revenue limit from 202601 (the base recalculated
// with the part above the limit at the increased presumptions, the difference carried into the
// run's later formulas), and the posting of IRPJ and CSLL with its re-posting.

#include <string>
#include <vector>

#include "assessment/engine/uGIA_PADRAO.h"
#include "platform/kvt/PackagesUtil.h"

namespace escrita {

class TOKA_EMP_TIRLPGERREG : public TGIAGERADA_REG_PADRAOMGR {
  KVT_CLASS(TOKA_EMP_TIRLPGERREG, TGIAGERADA_REG_PADRAOMGR)

public:
  KVT_CONSTRUTOR_TABELA(TGIAGERADA_REG_PADRAOMGR)

  KVT_COLUNA_INTEGER(CODQIRLP)
};

class TOKA_EMP_TIRLPGERREGMGR : public TOKA_EMP_TIRLPGERREG {
  KVT_CLASS(TOKA_EMP_TIRLPGERREGMGR, TOKA_EMP_TIRLPGERREG)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_EMP_TIRLPGERREG)

  // Dataset "TBOKA_EMP_TIRLPGERREG".
  static TOKA_EMP_TIRLPGERREGMGR* CreateMGR(TComponent* prOwner, bool prCad);
  // Opens the table with no rows.
  void SelectVazio();
  void SetNomeCampoTabela() override;
  // Appends and posts one result: company, period code and reference, BDNUMCAMPO and BDCODQIRLP of
  // prDAO's current row (BDNUMCAMPOIRLP, BDCODQIRLP), the value as evaluated.
  void GravarReg(int prEmp, int prRef, int prPer, TDAOFactory* prDAO, double prValor);
  // "SELECT " + prFields (or " * ") + " from SP_OKA_TREEVIEW_CONS_IRLP(company, first, last, null,
  // null)" + where, group by and order by when given (fragments of the program, never typed text).
  std::string GetConsultaTreeViewGroup(TComponent* prSender, const std::string& prFields, const std::string& prWhere,
                                       int prCodEmp, int prRefInicial, int prRefFinal, const std::string& prGroup,
                                       const std::string& prOrder);
  // The companies that have results, with their names, of company prCodEmp when above 0.
  std::string GetConsultaTreeViewGroupEmpresas(TComponent* prSender, int prCodEmp, int prReferencia);
  // Opens the results of the company (every company with prGeral 1) between the references, of
  // quadro prQuadro when above 0, ordered by prOrder when given.
  void GetRetornaCalculoIRLP(int prCodEmp, int prRefInicial, int prRefFinal, int prQuadro, int prGeral,
                             const std::string& prOrder);
};

// The revenue rows of the increase: one pending row, saved by GravaReg when allowed.
class TOKA_EMP_TIRLPGERREGRECEITASMGR : public TGIAGERADA_REG_PADRAOMGR {
  KVT_CLASS(TOKA_EMP_TIRLPGERREGRECEITASMGR, TGIAGERADA_REG_PADRAOMGR)

public:
  KVT_CONSTRUTOR_TABELA(TGIAGERADA_REG_PADRAOMGR)

  // Dataset "tbOKA_EMP_TIRLPGERREGRECEITAS".
  static TOKA_EMP_TIRLPGERREGRECEITASMGR* CreateMgr(TComponent* prOwner, bool prCad);
  void SetNomeCampoTabela() override;
  // No server key: the row is keyed by company, period code, reference, quarter and quadro.
  int GetChaveServidor() { return 0; }
  // Opens the rows of the company, period code and reference.
  void AbreChave(int prEmp, int prPer, int prRef);
  // With the save allowed: edits the row of company, period code, reference, quarter and quadro, or
  // appends it, with every column of the pending row, and posts. Otherwise nothing.
  void GravaReg();

  void SetCodemp(int p) { FCodemp = p; }
  void SetPer(int p) { FPer = p; }
  void SetRef(int p) { FRef = p; }
  void SetTrimestre(int p) { FTrimestre = p; }
  int GetTrimestre() const { return FTrimestre; }
  void SetCodLimite(int p) { FCodLimite = p; }
  void SetReceitaTrimestre(Currency p) { FReceitaTrimestre = p; }
  Currency GetReceitaTrimestre() const { return FReceitaTrimestre; }
  void SetReceitaAcumulada(Currency p) { FReceitaAcumulada = p; }
  void SetExcedenteTrimestre(Currency p) { FExcedenteTrimestre = p; }
  void SetReceitaInferior(Currency p) { FReceitaInferior = p; }
  void SetBcGeral(Currency p) { FBcGeral = p; }
  void SetBase_1_6(Currency p) { FBases[0] = p; }
  void SetBase_8(Currency p) { FBases[1] = p; }
  void SetBase_12(Currency p) { FBases[2] = p; }
  void SetBase_16(Currency p) { FBases[3] = p; }
  void SetBase_32(Currency p) { FBases[4] = p; }
  void SetBase_1_76(Currency p) { FBases[5] = p; }
  void SetBase_8_8(Currency p) { FBases[6] = p; }
  void SetBase_13_2(Currency p) { FBases[7] = p; }
  void SetBase_17_6(Currency p) { FBases[8] = p; }
  void SetBase_35_2(Currency p) { FBases[9] = p; }
  void SetValorIRPJ(Currency p) { FValorIRPJ = p; }
  void SetValorAdicional(Currency p) { FValorAdicional = p; }
  void SetGravaRegistro(bool p) { FGravaRegistro = p; }
  bool GetGravaRegistro() const { return FGravaRegistro; }

  int FCodQIRLP = 0;

protected:
  int FCodemp = 0, FPer = 0, FRef = 0, FTrimestre = 0, FCodLimite = 0;
  Currency FReceitaTrimestre, FReceitaAcumulada, FExcedenteTrimestre, FReceitaInferior, FBcGeral;
  Currency FBases[10];
  Currency FValorIRPJ, FValorAdicional;
  bool FGravaRegistro = false;
};

class TOKA_EMP_TIRLPGER : public TGIA_PADRAOMGR {
  KVT_CLASS(TOKA_EMP_TIRLPGER, TGIA_PADRAOMGR)

public:
  KVT_CONSTRUTOR_TABELA(TGIA_PADRAOMGR)

  KVT_COLUNA_INTEGER(CODCONFIRLP)
  KVT_COLUNA_STRING(OBS)
};

class TOKA_EMP_TIRLPGERMGR : public TOKA_EMP_TIRLPGER {
  KVT_CLASS(TOKA_EMP_TIRLPGERMGR, TOKA_EMP_TIRLPGER)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_EMP_TIRLPGER)

  // Header "TBOKA_EMP_TIRLPGER"; the accounting object; the result and revenue managers with the
  // same prCad and the two query objects of the increase (owned).
  static TOKA_EMP_TIRLPGERMGR* CreateMgr(TComponent* prOwner, bool prCad);

  bool Inicializa() override;
  void SetNomeCampoTabela() override;
  // The configuration set by SetConfiguracao, else the company's BDCODCONFIRLP.
  int GetConfiguracaoEmpresa(int prEmpresa) override;
  // The configuration's formulas with the role (BDNUMITEMMAJO) and tax (BDCODIMPOSTO) of their
  // increase item, by quadro and field; the company's increase flag and start of activity.
  void SetCarregaFormulas() override;
  // The header, the company's integration kinds, empty result rows, the revenue rows of the key;
  // each reference starts from the configuration's formulas.
  void CalculaValoresIniciais() override;
  void Gravar() override;
  // Evaluates the run's copy of the formulas (the increase rewrites the copy, never the
  // configuration).
  void CalculaPrincipal() override;
  // After each formula (see the unit's comment): the increase, the result row (in the quarter's
  // last month only when reports are sequenced in the quarterly kind), the revenue row, the
  // retroactive notice.
  void GravaResult() override;
  // The engine's check, then the question about the other kind of quarterly results.
  bool GetValidaEmpresa(int prEmpresa) override;
  bool OnLine() override;
  // The engine's; a header of a locked month refuses ("Período bloqueado: ..." with the month and
  // the company).
  void ExcluiApuracaoAnterior() override;
  // Closes the result and revenue rows of the key (the engine confirms or discards them).
  void CompletaCalculo() override;

  // ---- results of the other kind of period ----
  bool GetImpostoJaLancadoOutroPeriodo(int prEmpresa);
  // Deletes them (their results, links and postings go with them); false, with the database's
  // reason in the run's list, when the database refuses (a locked month, "ex_bloqlan").
  bool ExcluiImpostoOutroPeriodo(int prEmpresa);
  std::string GetWhereOutroPeriodo(int prEmpresa);
  // "\"Trimestral antecipado\"" for the quarterly kind, "Trimestral" otherwise.
  std::string GetDescPeriodo();
  // Shows the retroactive notice (when set) in the retroactive list; the screen's objects are the
  // host's.
  std::vector<TObjetoTela> GetObjCarregaForm();
  const std::string& GetInconsistencia1332() const { return FInconsistencia1332; }

  // ---- posting of assessed values ----
  void ExecutaContabilizacao(bool prCarregarContas);
  double GetNumCampoQuadro(int prNumItemOnline);
  bool FoiCriadoProcessoRecontabiliza() override { return true; }
  std::string GetDescricaoClasseRecontabiliza() override { return "Apuração IRLP"; }
  bool ReContabiliza(TDateTime prDataIni, TDateTime prDataFim, int prNovoPlano, int prEmpresa,
                     TInconsistencias_KVT* prLista) override;
  using TOKA_EMP_TIRLPGER::GetScriptDeleteIntermediarios;
  std::vector<std::string> GetScriptDeleteIntermediarios(TDateTime prDataInicial, TDateTime prDataFinal,
                                                         int prPlanoNovo, int prEmpresa);

  // ---- increase above the revenue limit ----
  void AjustesFormulas();
  void Recalculo();
  long double GetCalculaBaseNova();
  void GetApuracaoAnterior(int prTrimestre, int prRefAnterior);
  long double GetCalculaDeducaoAdicional();
  // prFormula with " + Arredonda(" + prValor (with ".") + " ,2)" after every occurrence of prBase;
  // the search resumes after the whole inserted text. An empty base or a formula without it is
  // returned unchanged.
  static void InserirValorNaFormula(const std::string& prFormula, const std::string& prBase, std::string& prResultado,
                                    Currency prValor);

  void SetDAOIRLPGERREG(TOKA_EMP_TIRLPGERREGMGR* prDAO) { FDAOIRLPGERREG = prDAO; }
  TOKA_EMP_TIRLPGERREGMGR* GetDAOIRLPGERREG() const { return FDAOIRLPGERREG; }
  void SetOKA_EMP_TIRLPGERREGRECEITASMGR(TOKA_EMP_TIRLPGERREGRECEITASMGR* prDAO) {
    FOKA_EMP_TIRLPGERREGRECEITASMGR = prDAO;
  }
  TOKA_EMP_TIRLPGERREGRECEITASMGR* GetOKA_EMP_TIRLPGERREGRECEITASMGR() const {
    return FOKA_EMP_TIRLPGERREGRECEITASMGR;
  }
  // The formula of the run's copy at the row (0-based) of the loaded formulas.
  const std::string& GetFormulaExecucao(size_t prLinha) const { return FFormulasExecucao.at(prLinha); }

protected:
  TOKA_EMP_TIRLPGERREGMGR* FDAOIRLPGERREG = nullptr;                     // owned (child)
  TOKA_EMP_TIRLPGERREGRECEITASMGR* FOKA_EMP_TIRLPGERREGRECEITASMGR = nullptr;  // owned (child)
  TSQLMGR* FDaoDadosRecalculo = nullptr;                                 // owned (child)
  TSQLMGR* FDaoLimites = nullptr;                                        // owned (child)
  int FImpJaLancado = 0;
  TInconsistencias_KVT* FInconsistencia_Retroativo = nullptr;  // owned (child), created on the first header
  std::string FInconsistencia1332;
  // The company's flag "no increase" and start of activity.
  bool FNaoMajorar = false;
  TDateTime FDataIniAtividade;
  // The run's copy of the loaded formulas and the row being evaluated.
  std::vector<std::string> FFormulasExecucao;
  size_t FLinhaAtual = 0;
  int FRefLimites = 0;  // the reference the limits row was read for
  // Group revenues 1.6 %, 8 %, 12 %, 16 %, 32 %; the difference recorded; the deduction total.
  long double FReceitas[5] = {0, 0, 0, 0, 0};
  long double FDiferenca = 0, FDeducaoTotal = 0;
};

}  // namespace escrita
