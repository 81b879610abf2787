#pragma once
// The GIA-ST: the formula fields of a configuration (OKA_BASE_TCONFGIASTFORM), the company's adjustment
// entries (OKA_EMP_TLANAJUGIAST) and the worksheet (header OKA_EMP_TGIASTGER, value rows
// OKA_EMP_TGIASTGERREG) that evaluates the company's configuration once for each state where it is
// registered as substitute taxpayer, and writes the E220 adjustments of the adjustment entries.

#include <string>

#include "assessment/engine/uGIA_PADRAO.h"
#include "platform/rtl/Currency.h"

namespace escrita {

class TCheckBox;

class TOKA_BASE_TCONFGIASTFORMMGR : public TDAOFactory {
  KVT_CLASS(TOKA_BASE_TCONFGIASTFORMMGR, TDAOFactory)

public:
  KVT_CONSTRUTOR_TABELA(TDAOFactory)
  KVT_COLUNA_NOMES(INTEGER, GetCODQUADRO, SetCODQUADRO, "BDCODQUADRO")
  KVT_COLUNA_NOMES(INTEGER, GetCODCONFST, SetCODCONFST, "BDCODCONFGIAST")
  KVT_COLUNA_NOMES(INTEGER, GetORDEM, SetORDEM, "BDNUMCAMPO")
  KVT_COLUNA_NOMES(STRING, GetDESCFORM, SetDESCFORM, "BDDESCFORM")
  KVT_COLUNA_NOMES(STRING, GetFORMULADA, SetFORMULADA, "BDFORMULADA")
  KVT_COLUNA_NOMES(INTEGER, GetNUMITEM, SetNUMITEM, "BDNUMITEM")
  KVT_COLUNA_NOMES(INTEGER, GetREADONLY, SetREADONLY, "BDREADONLY")

  // "tbOKA_BASE_TCONFGIASTFORM" on "dmYKCadastro" (prCad) or "dmYKConsulta".
  static TOKA_BASE_TCONFGIASTFORMMGR* CreateMgr(TComponent* prOwner, bool prCad);
  // The formula fields of a configuration, ordered by configuration.
  void GetConsulta(int prConfiguracao);
  // The last of prQtdChave new field numbers.
  int GetChaveServidor(int prChave, int prCODQ, int prQtdChave, int prCODP);
};

class TOKA_EMP_TLANAJUGIASTMGR : public TDAOFactory {
  KVT_CLASS(TOKA_EMP_TLANAJUGIASTMGR, TDAOFactory)

public:
  KVT_CONSTRUTOR_TABELA(TDAOFactory)
  KVT_COLUNA_INTEGER(CODEMP)
  KVT_COLUNA_INTEGER(CHAVE)
  KVT_COLUNA_INTEGER(REFERENCIA)
  KVT_COLUNA_INTEGER(TIPOICMS)
  KVT_COLUNA_STRING(EC8715)
  KVT_COLUNA_STRING(NUMNF)
  KVT_COLUNA_INTEGER(SERIENF)
  KVT_COLUNA_STRING(CONTRIBUINTE)
  KVT_COLUNA_CURRENCY(VALOR)
  KVT_COLUNA_INTEGER(CODUF)
  KVT_COLUNA_NOMES(INTEGER, GetCODAJUICMS, SetCODAJUICMS, "BDCODAJUICMSST")

  // "tbOKA_EMP_TLANAJUGIAST" on "dmYKEmpresaCadastro" (prCad) or "dmYKEmpresaConsulta".
  static TOKA_EMP_TLANAJUGIASTMGR* CreateMgr(TComponent* prOwner, bool prCad);
  // The last of prQtd new keys of the company's entries.
  int GetChaveServidor(int prEmpresa, int prChave, int prQtd);
  // The company's entries for the host's grid, with the state's name, the kind as its text
  // ('Ressarcimento', 'Antecipação', 'Devolução'; null for another) and the EC 87/2015 flag as 'Sim' or
  // 'Não' (null: 'Não').
  void GetConsulta(int prEmpresa);
};

class TOKA_EMP_TGIASTGERREGMGR : public TGIAGERADA_REG_PADRAOMGR {
  KVT_CLASS(TOKA_EMP_TGIASTGERREGMGR, TGIAGERADA_REG_PADRAOMGR)

public:
  KVT_CONSTRUTOR_TABELA(TGIAGERADA_REG_PADRAOMGR)
  KVT_COLUNA_INTEGER(CODUF)

  // "tbOKA_EMP_TGIASTGERREG" on "dmYKEmpresaCadastro" (prCad) or "dmYKEmpresaConsulta".
  static TOKA_EMP_TGIASTGERREGMGR* CreateMgr(TComponent* prOwner, bool prCad);
  bool Inicializa() override;
  void SetCodUFGIAST(int prCodUF) { FCodUFGIAST = prCodUF; }
  // Appends and posts one value: company, reference, period code, field and quadro of the formula row,
  // the value rounded to four places, the state of the formula row.
  void GravarReg(int prEmpresa, int prReferencia, double prValor, TDAOFactory* prFormula, int prPeriodo);

private:
  int FCodUFGIAST = 0;
};

class TOKA_EMP_TGIASTGERMGR : public TGIA_PADRAOMGR {
  KVT_CLASS(TOKA_EMP_TGIASTGERMGR, TGIA_PADRAOMGR)

public:
  KVT_CONSTRUTOR_TABELA(TGIA_PADRAOMGR)
  KVT_COLUNA_NOMES(STRING, GetRETIFICADORADB, SetRETIFICADORADB, "BDRETIFICADORA")
  KVT_COLUNA_NOMES(INTEGER, GetCODCONF, SetCODCONF, "BDCODCONFGIAST")
  KVT_COLUNA_NOMES(INTEGER, GetCodContadorDB, SetCodContadorDB, "BDCODCONTADOR")

  // "tbOKA_EMP_TGIASTGER" on "dmYKEmpresaCadastro" (prCad) or "dmYKEmpresaConsulta", its value-row
  // manager on the editing module.
  static TOKA_EMP_TGIASTGERMGR* CreateMgr(TComponent* prOwner, bool prCad);

  bool Inicializa() override;
  void SetRetificadora(TCheckBox* prCaixa) { FRetificadora = prCaixa; }
  void SetCodContador(int prCodigo) { FCodContador = prCodigo; }
  TOKA_EMP_TGIASTGERREGMGR* GetDAOGIASTGERREG() const { return FDAOGIASTGERREG; }

  void SetCriaParser() override;
  void SetNomeCampoTabela() override;
  // BDCODCONFGIAST of the company.
  int GetConfiguracaoEmpresa(int prEmpresa) override;
  // Companies that file the GIA-ST (BDAPURAGIAST 'TRUE').
  bool GetValidaEmpresa(int prEmpresa) override;
  // Every active formula of the configuration once per state of the company's substitute
  // registrations, by field number; without the EC 87/2015 flag, none of quadro 3.
  void SetCarregaFormulas() override;
  void CalculaValoresIniciais() override;
  // The formulas, each evaluated for its state (the company's E310 flag handed to the parser).
  void CalculaPrincipal() override;
  void GravaResult() override;
  // Confirms the rows, then writes the E220 adjustments.
  void CompletaCalculo() override;
  // The header save with the configuration, the accountant and the rectifying flag.
  void Gravar() override;
  std::string GetDescricaoClasseRecontabiliza() override { return "Apuração GIA ST"; }

  // ---- posting ----
  // In the engine's posting step, when the company's plan posts the GIA-ST (BDTIPOINTGIAST 1) and ICMS:
  // the postings of each state of the company's substitute registrations.
  bool OnLine() override;
  // The postings of the current state (FcodUF, FSiglaUF): ICMS withheld, of returns, ressarcimento,
  // antecipação (the fields of accounting items 293 to 296) and the compensation, each above 0, the
  // state's letters and the reference in the history.
  void ContabilizaEstado(bool prCarregarContas);
  // The sum of the current state's values of the fields of the header's configuration linked to the
  // accounting item.
  Currency GetNumCampoQuadro(int prNumItemOnline);
  bool FoiCriadoProcessoRecontabiliza() override { return true; }
  // Posts again, under a plan that posts the GIA-ST, every stored worksheet of the period, state by
  // state of its value rows.
  bool ReContabiliza(TDateTime prDataIni, TDateTime prDataFim, int prNovoPlano, int prEmpresa,
                     TInconsistencias_KVT* prLista) override;
  using TGIA_PADRAOMGR::GetScriptDeleteIntermediarios;
  // The statement deleting the company's posting links of the period.
  std::vector<std::string> GetScriptDeleteIntermediarios(TDateTime prDataInicial, TDateTime prDataFinal,
                                                         int prPlanoNovo, int prEmpresa);

  // The E220 adjustments of the company and reference from its adjustment entries, when the header's
  // configuration generates them: the earlier ones (and their links) deleted, one row per adjustment
  // code and state with an order of its own, each with its link row. A failure leaves the earlier ones
  // as they were, is added to the run's inconsistencies and raises.
  void CalcE220(int prEmpresa, int prReferencia);
  // The compensation of a state: the smaller of the debits (field 13) and the credits (fields 14 to 17)
  // of the value rows of the company, reference and state.
  Currency GetValorCompensacao(int prEmpresa, int prReferencia, int prCodUF);
  static Currency Compensacao(Currency prDebitos, Currency prCreditos);

private:
  TCheckBox* FRetificadora = nullptr;                  // handed
  TOKA_EMP_TGIASTGERREGMGR* FDAOGIASTGERREG = nullptr;  // owned (a child)
  int FCodContador = 0;
  bool FEC8715 = false;
  // BDTIPOINTGIAST of an on-line plan.
  int TipoIntGIAST(int prPlano);
};

}  // namespace escrita
