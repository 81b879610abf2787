#pragma once
// The CIAP worksheet: configurations (OKA_BASE_TCONFCIAP) and formulas (OKA_BASE_TCONFCIAPFORM), the
// generated header (OKA_EMP_TCIAPGER) and result rows (OKA_EMP_TCIAPGERREG) of a company's month, the
// month's movements of every asset under appropriation (OKA_EMP_TCIAPMOVBEM: first installment,
// installment, end of appropriation), written before the formulas, and the posting of the month's
// ICMS credit, other credits and unused credit, with its re-posting.

#include <string>
#include <vector>

#include "assessment/engine/uGIA_PADRAO.h"
#include "simples/uCadConfiguracaoFormulaQuadroPadraodbmgr.h"

namespace escrita {

class TEmpresas_BemMGR;

class TOKA_BASE_TCONFCIAP : public TDAOFactory {
  KVT_CLASS(TOKA_BASE_TCONFCIAP, TDAOFactory)

public:
  KVT_CONSTRUTOR_TABELA(TDAOFactory)

  KVT_COLUNA_INTEGER(CODCONFCIAP)
  KVT_COLUNA_STRING(DESCCIAP)
};

class TOKA_BASE_TCONFCIAPMGR : public TOKA_BASE_TCONFCIAP {
  KVT_CLASS(TOKA_BASE_TCONFCIAPMGR, TOKA_BASE_TCONFCIAP)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_BASE_TCONFCIAP)

  // Opens every configuration ordered by BDCODCONFCIAP.
  void getConsultaConfCIAP();
};

class TOKA_BASE_TCONFCIAPFORM : public TCadConfiguracaoFormulaQuadroPadraodbmgr {
  KVT_CLASS(TOKA_BASE_TCONFCIAPFORM, TCadConfiguracaoFormulaQuadroPadraodbmgr)

public:
  KVT_CONSTRUTOR_TABELA(TCadConfiguracaoFormulaQuadroPadraodbmgr)

  KVT_COLUNA_INTEGER(CODCONFCIAP)
  KVT_COLUNA_INTEGER(CODQCIAP)
  KVT_COLUNA_INTEGER(NUMCAMPOCIAP)
  KVT_COLUNA_INTEGER(NUMITEM)
  KVT_COLUNA_STRING(DESCFORMCIAP)
  KVT_COLUNA_STRING(FORMULACIAP)
  KVT_COLUNA_STRING(CAMPOINATIVO)
  KVT_COLUNA_INTEGER(CODITEMONLINE)

  // The consultation kind "CIAP".
  void GetTipoConsulta() override;
  TDAOFactory* GetDaoTreeviewConsulta(TComponent* prOwner) override;
};

class TOKA_BASE_TCONFCIAPFORMMGR : public TOKA_BASE_TCONFCIAPFORM {
  KVT_CLASS(TOKA_BASE_TCONFCIAPFORMMGR, TOKA_BASE_TCONFCIAPFORM)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_BASE_TCONFCIAPFORM)

  // Dataset "tbOKA_BASE_TCONFCIAPFORM" on "dmYKCadastro" (prCad) or "dmYKConsulta".
  static TOKA_BASE_TCONFCIAPFORMMGR* CreateMGR(TComponent* prOwner, bool prCad);
  // Every column of the formulas of configuration prConfiguracao (every one with 0), ordered by
  // configuration.
  void getConsultaConfCIAPForm(int prConfiguracao = 0);
};

class TOKA_EMP_TCIAPGERREG : public TGIAGERADA_REG_PADRAOMGR {
  KVT_CLASS(TOKA_EMP_TCIAPGERREG, TGIAGERADA_REG_PADRAOMGR)

public:
  KVT_CONSTRUTOR_TABELA(TGIAGERADA_REG_PADRAOMGR)

  KVT_COLUNA_INTEGER(CODQCIAP)
};

class TOKA_EMP_TCIAPGERREGMGR : public TOKA_EMP_TCIAPGERREG {
  KVT_CLASS(TOKA_EMP_TCIAPGERREGMGR, TOKA_EMP_TCIAPGERREG)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_EMP_TCIAPGERREG)

  // Dataset "TBOKA_EMP_TCIAPGERREG".
  static TOKA_EMP_TCIAPGERREGMGR* CreateMgr(TComponent* prOwner, bool prCad);
  void SetNomeCampoTabela() override;
  // Appends and posts one result: company, reference, period code, BDNUMCAMPO := BDNUMCAMPOCIAP and
  // BDCODQCIAP of prDAO's current row, the value as evaluated.
  void GravarReg(int prEmp, int prRef, int prPer, TDAOFactory* prDAO, double prValor);
};

class TOKA_EMP_TCIAPMOVBEM : public TGIAGERADA_REG_PADRAOMGR {
  KVT_CLASS(TOKA_EMP_TCIAPMOVBEM, TGIAGERADA_REG_PADRAOMGR)

public:
  KVT_CONSTRUTOR_TABELA(TGIAGERADA_REG_PADRAOMGR)

  KVT_COLUNA_INTEGER(CODMOVCIAP)
  KVT_COLUNA_INTEGER(CODTIPOMOV)
  KVT_COLUNA_INTEGER(CODBEM)
  KVT_COLUNA_DATA(DATAMOV)
  KVT_COLUNA_INTEGER(NUMPARCELA)
};

class TOKA_EMP_TCIAPMOVBEMMGR : public TOKA_EMP_TCIAPMOVBEM {
  KVT_CLASS(TOKA_EMP_TCIAPMOVBEMMGR, TOKA_EMP_TCIAPMOVBEM)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_EMP_TCIAPMOVBEM)

  // Dataset "TBOKA_EMP_TCIAPMOVBEM".
  static TOKA_EMP_TCIAPMOVBEMMGR* CreateMgr(TComponent* prOwner, bool prCad);
  void SetNomeCampoTabela() override;
  // The movements have no completion formulas.
  std::string GetFormulasCompletaCalculo(int prConfiguracao) override;

  // The month's movements of the company's assets under appropriation: one row per asset (kind 2
  // or 3 on the first installment, 1 on the others), and on the last installment of the window a
  // row of kind 6 (value and installment 0) before the installment's row.
  void CalculaCompletaCalculo(TParserFormulaKVT*& prParser, int prConfiguracao, int prEmpresa, int prReferencia,
                              TTipoPerApuracao prPerApu, TDateTime prDataIni, TDateTime prDataFim,
                              const std::string& prWhereEmp);
  // Opens the assets under appropriation in the month on the asset dataset.
  void GetDadosBemCompletaCalculo();
  // The installment of the current asset in the month (1 in its start month), -1 before it.
  int GetNumParcela();
  // The movement kind of an installment of the current asset.
  int GetTipoMovimento(int prParcela);
  // The date of the current asset's movement in the month.
  TDateTime GetDataMovimento();
  void GravaResultCompletaCalculo(TParserFormulaKVT* prParser);
  void Gravar() override;
  // The asset dataset (owned from here on).
  void SetDAOCADBEM(TEmpresas_BemMGR* prDAO);

protected:
  TEmpresas_BemMGR* FDAOCADBEM = nullptr;  // owned (child)
  int FSequencia = 1;
  int FBem = 0, FTipoMov = 0, FParcela = 0;
  TDateTime FDataMov;
  double FValorParcela = 0.0;
};

class TOKA_EMP_TCIAPGER : public TGIA_PADRAOMGR {
  KVT_CLASS(TOKA_EMP_TCIAPGER, TGIA_PADRAOMGR)

public:
  KVT_CONSTRUTOR_TABELA(TGIA_PADRAOMGR)

  KVT_COLUNA_INTEGER(CODCONFCIAP)
};

class TOKA_EMP_TCIAPGERMGR : public TOKA_EMP_TCIAPGER {
  KVT_CLASS(TOKA_EMP_TCIAPGERMGR, TOKA_EMP_TCIAPGER)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_EMP_TCIAPGER)

  // Header "TBOKA_EMP_TCIAPGER"; the accounting object; the movement and result managers, both on
  // the editing module whatever prCad (owned).
  static TOKA_EMP_TCIAPGERMGR* CreateMgr(TComponent* prOwner, bool prCad);

  void SetNomeCampoTabela() override;
  // The configuration set by SetConfiguracao, else the company's BDCODCONFCIAP.
  int GetConfiguracaoEmpresa(int prEmpresa) override;
  // The formulas of the configuration whose quadro exists, by field number.
  void SetCarregaFormulas() override;
  // The header, then the month's asset movements.
  void CalculaValoresIniciais() override;
  void Gravar() override;
  void GravaResult() override;
  // In the engine's posting step: the posting of the month (every company; missing accounts are not
  // reported).
  bool OnLine() override;

  void ExecutaContabilizacao(bool prCarregarContas);
  double GetNumCampoQuadro(int prNumItemOnline);

  bool FoiCriadoProcessoRecontabiliza() override { return true; }
  std::string GetDescricaoClasseRecontabiliza() override { return "Apuração CIAP"; }
  bool ReContabiliza(TDateTime prDataIni, TDateTime prDataFim, int prNovoPlano, int prEmpresa,
                     TInconsistencias_KVT* prLista) override;
  using TOKA_EMP_TCIAPGER::GetScriptDeleteIntermediarios;
  std::vector<std::string> GetScriptDeleteIntermediarios(TDateTime prDataInicial, TDateTime prDataFinal,
                                                         int prPlanoNovo, int prEmpresa);

  TOKA_EMP_TCIAPGERREGMGR* GetDAOGERREG() const { return FDAOGERREG; }
  TOKA_EMP_TCIAPMOVBEMMGR* GetDAOMOVBEM() const { return FDAOMOVBEM; }

  Currency FCredNaoUtilizado;

protected:
  TOKA_EMP_TCIAPGERREGMGR* FDAOGERREG = nullptr;  // owned (child)
  TOKA_EMP_TCIAPMOVBEMMGR* FDAOMOVBEM = nullptr;  // owned (child)
};

}  // namespace escrita
