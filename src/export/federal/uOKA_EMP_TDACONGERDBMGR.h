#pragma once
// The DACON worksheet (the monthly statement of PIS/Pasep and COFINS) of a company and reference,
// generated from the company's DACON configuration through the assessment engine: the header
// (OKA_EMP_TDACONGER), the value rows of the main worksheet (three values per field, the cell
// references C(classification,item,column) of the formulas replaced by the formulas they name), the
// completion passes of fichas 13/23 (from the credit rows of fichas 13A/23A), 14/24 (per credit type)
// and 30 (per participant CNPJ and revenue code), the accounting of PIS and COFINS by the accounting
// items of the configuration (output, input, compensation) and its re-posting. A company and
// reference are written whole or not at all: header, values, the three passes and the postings; a
// company with a block M worksheet of the EFD Contribuições at or before the reference is skipped.

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "assessment/engine/uGIA_PADRAO.h"
#include "platform/kvt/dao/TextoSQL.h"

namespace escrita {

class TParserFormulaKVT;

// A formula row of the DACON as the generator evaluates it: its quadro, the quadro's classification,
// field, item, credit type (fichas 14/24), quadro type, inactive flag and the three formula texts
// with their cell references replaced.
struct TFormulaDacon {
  int Quadro = 0;
  std::string Classificacao;
  int Campo = 0;
  std::string Item;  // empty: the row has no item and is never referred to
  int TipoCredito = 0;
  int TipoQuadro = 0;
  bool Inativo = false;
  std::string Formula[3];
};
// The cell-reference expansion of the main worksheet (prFichas1424 false: a quadro classified "14",
// "24", "15A" or "25A" has one formula column, "15B" or "25B" two, any other three; references with
// the item as stored and padded to two digits) or of fichas 14/24 (true: "14" and "24" one column,
// any other three; only the item as stored; a reference is replaced only within the referring row's
// credit type or from a row of credit type 0). Rows are changed in order, so later replacements use
// formulas already expanded.
void ExpandeReferenciasDacon(std::vector<TFormulaDacon>& prFormulas, bool prFichas1424);
// prFormula in parentheses, or "0" when blank; one more pair when it holds "BEGIN".
std::string ParentesesDacon(const std::string& prFormula);

// ---- value rows of the main worksheet --------------------------------------------------------------
class TOKA_EMP_TDACONGERREG : public TGIAGERADA_REG_PADRAOMGR {
  KVT_CLASS(TOKA_EMP_TDACONGERREG, TGIAGERADA_REG_PADRAOMGR)

public:
  KVT_CONSTRUTOR_TABELA(TGIAGERADA_REG_PADRAOMGR)

  KVT_COLUNA_INTEGER(CODQDACON)
  KVT_COLUNA_FLOAT(VALOR2)
  KVT_COLUNA_FLOAT(VALOR3)
};

class TOKA_EMP_TDACONGERREGMGR : public TOKA_EMP_TDACONGERREG {
  KVT_CLASS(TOKA_EMP_TDACONGERREGMGR, TOKA_EMP_TDACONGERREG)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_EMP_TDACONGERREG)

  // "tbOKA_EMP_TDACONGERREG" on "dmYKEmpresaCadastro" (prCad) or "dmYKEmpresaConsulta".
  static TOKA_EMP_TDACONGERREGMGR* CreateMgr(TComponent* prOwner, bool prCad);
  // The formula, field, configuration, quadro and table names of the DACON.
  void SetNomeCampoTabela() override;
  // Appends and posts one value row: company, reference, period code, quadro and field, the three
  // values rounded to 2 places.
  void GravarReg(int prEmp, int prRef, int prPer, int prQuadro, int prCampo, double prValor, double prValor2,
                 double prValor3);
  // Opens the table without rows.
  void SelectVazio();
  void SetDataIni(TDateTime prData) { FDataIniReg = prData; }
  void SetDataFim(TDateTime prData) { FDataFimReg = prData; }
  // Opens the host's screen "TfrExportacaoDACON" with this manager as its first object.
  void showExportacao(TComponent* prSender);

private:
  TDateTime FDataIniReg, FDataFimReg;
};

// ---- a completion pass ---------------------------------------------------------------------------
// What the three passes share: the run state, the names of the DACON, the formulas of the pass.
class TDaconPassoPadraoMGR : public TGIAGERADA_REG_PADRAOMGR {
  KVT_CLASS(TDaconPassoPadraoMGR, TGIAGERADA_REG_PADRAOMGR)

public:
  KVT_CONSTRUTOR_TABELA(TGIAGERADA_REG_PADRAOMGR)

  void SetNomeCampoTabela() override;
  // Runs the pass for one company and reference.
  virtual void CalculaCompletaCalculo(TParserFormulaKVT* prParser, int prConfiguracao, int prEmpresa, int prReferencia,
                                      TTipoPerApuracao prPerApu, TDateTime prDataIni, TDateTime prDataFim,
                                      const std::string& prWhereEmp) = 0;

protected:
  // Stores the run state.
  void GuardaEstado(TParserFormulaKVT* prParser, int prConfiguracao, int prEmpresa, int prReferencia,
                    TTipoPerApuracao prPerApu, TDateTime prDataIni, TDateTime prDataFim, const std::string& prWhereEmp);
  // The formula rows the pass loaded on the parser's FDAOFormulasSec, in order.
  std::vector<TFormulaDacon> FormulasCarregadas(bool prComTipoCredito);
  // The value of prFormula for the company and reference (error prefix "Quadro q Campo f: ").
  double Avalia(const std::string& prFormula, int prQuadro, int prCampo);
  // Opens the table without rows (before the first append).
  void AbreVazio();

  int FQuadro = 0;
  TDateTime FDataIniPasso, FDataFimPasso;
};

// Fichas 13 and 23: one row per credit row of fichas 13A/23A of the company and reference and formula
// row of its ficha.
class TOKA_EMP_TDACONGERF1323MGR : public TDaconPassoPadraoMGR {
  KVT_CLASS(TOKA_EMP_TDACONGERF1323MGR, TDaconPassoPadraoMGR)

public:
  KVT_CONSTRUTOR_TABELA(TDaconPassoPadraoMGR)

  static TOKA_EMP_TDACONGERF1323MGR* CreateMgr(TComponent* prOwner, bool prCad);
  // Every column of the formula rows of quadro types 34 (ficha 13) and 53 (ficha 23), with the type.
  std::string GetFormulasCompletaCalculo(int prConfiguracao) override;
  void CalculaCompletaCalculo(TParserFormulaKVT* prParser, int prConfiguracao, int prEmpresa, int prReferencia,
                              TTipoPerApuracao prPerApu, TDateTime prDataIni, TDateTime prDataFim,
                              const std::string& prWhereEmp) override;
  // The credit type of fichas 13/23 of a credit row: origin 1 keeps the type; otherwise 1 gives 6,
  // 2 gives 7, 3 gives 8 and any other 0.
  static int GetTipoCredito(int prOrigem, int prTipo);
  void Gravar() override;

private:
  int FTipoCredito = 0;
};

// Fichas 14 and 24: one row per formula row of the configuration's fichas 14/24 (quadro, credit
// type, field), except the quadro types of the main worksheet's credits (21, 22, 40, 41, 64 to 69).
class TOKA_EMP_TDACONGERREGF1424MGR : public TDaconPassoPadraoMGR {
  KVT_CLASS(TOKA_EMP_TDACONGERREGF1424MGR, TDaconPassoPadraoMGR)

public:
  KVT_CONSTRUTOR_TABELA(TDaconPassoPadraoMGR)

  static TOKA_EMP_TDACONGERREGF1424MGR* CreateMgr(TComponent* prOwner, bool prCad);
  // "select * from SP_OKA_BASE_TCONFDACOM1424(conf)".
  std::string GetFormulasCompletaCalculo(int prConfiguracao) override;
  void CalculaCompletaCalculo(TParserFormulaKVT* prParser, int prConfiguracao, int prEmpresa, int prReferencia,
                              TTipoPerApuracao prPerApu, TDateTime prDataIni, TDateTime prDataFim,
                              const std::string& prWhereEmp) override;
  void Gravar() override;
  // The rows of fichas 14/24 for the DACON file, with the quadro's classification and the formula's
  // item, restricted by prWhere (program-built, over the alias tFicha) when it is not empty.
  void GetValoresExportacaoDacon(const TTextoSQL& prWhere);

private:
  int FCODTIPOCRE = 0;
};

// Ficha 30: the totals of the rows a dataset formula returns, per participant CNPJ and revenue code:
// field 5 the base, 6 the PIS, 7 the COFINS.
class TOKA_EMP_TDACONGERRECEITAMGR : public TDaconPassoPadraoMGR {
  KVT_CLASS(TOKA_EMP_TDACONGERRECEITAMGR, TDaconPassoPadraoMGR)

public:
  KVT_CONSTRUTOR_TABELA(TDaconPassoPadraoMGR)

  static TOKA_EMP_TDACONGERRECEITAMGR* CreateMgr(TComponent* prOwner, bool prCad);
  // Every column of the formula rows of quadro type 63, by field.
  std::string GetFormulasCompletaCalculo(int prConfiguracao) override;
  void CalculaCompletaCalculo(TParserFormulaKVT* prParser, int prConfiguracao, int prEmpresa, int prReferencia,
                              TTipoPerApuracao prPerApu, TDateTime prDataIni, TDateTime prDataFim,
                              const std::string& prWhereEmp) override;
  // The totals from the rows the formula just evaluated left on the parser (once per pass); a
  // formula that returned none is reported ("A fórmula da ficha 30 não é válida! Por favor
  // verifique.") and adds nothing.
  void GravaResultCompletaCalculo(TParserFormulaKVT* prParser);
  void Gravar() override;

  struct TTotPorCodRec {
    std::string CNPJPART;
    int CODREC = 0;
    double vlrPIS = 0, vlrCOF = 0, base = 0;
  };

private:
  bool FTotaisCriados = false;
  std::vector<TTotPorCodRec> FListaCorRecPIS;
  std::map<std::string, size_t> FIndiceTotais;
  int FRECAtu = 0;
  std::string FCNPJPART;
};

// ---- header and generator --------------------------------------------------------------------------
class TOKA_EMP_TDACONGER : public TGIA_PADRAOMGR {
  KVT_CLASS(TOKA_EMP_TDACONGER, TGIA_PADRAOMGR)

public:
  KVT_CONSTRUTOR_TABELA(TGIA_PADRAOMGR)

  KVT_COLUNA_INTEGER(CODCONFDACON)
};

class TOKA_EMP_TDACONGERMGR : public TOKA_EMP_TDACONGER {
  KVT_CLASS(TOKA_EMP_TDACONGERMGR, TOKA_EMP_TDACONGER)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_EMP_TDACONGER)

  // "tbOKA_EMP_TDACONGER" on "dmYKEmpresaCadastro" (prCad) or "dmYKEmpresaConsulta"; the value-row
  // manager with the same prCad and the three pass managers (editing), owned; the accounting object.
  static TOKA_EMP_TDACONGERMGR* CreateMgr(TComponent* prOwner, bool prCad);

  bool Inicializa() override;
  void SetNomeCampoTabela() override;
  // The company's DACON configuration in its general parameters at the run's first reference.
  int GetConfiguracaoEmpresa(int prEmpresa) override;
  // A company without configuration is told ("Empresa N sem configuração da DACON nos parâmetros
  // gerais!") and skipped.
  bool GetValidaEmpresa(int prEmpresa) override;
  // The formula rows of the configuration except the quadros of the passes (types 63, 34, 53, 36
  // and 55), by quadro and field, with their cell references replaced (the configuration is never
  // changed).
  void SetCarregaFormulas() override;
  // A block M worksheet of the company at or before the reference: the reference is skipped with
  // "Empresa e referência MM/AAAA - apuração ignorada devido a apuração do Bloco M existente em
  // MM/AAAA!".
  bool ExisteApuracao() override;
  // The tables of the worksheet's tree (the registry of kind 'DACON'), the link table first.
  std::vector<std::string> GetTabelasApuracaoAnterior() override;
  // The company's integration kinds; the value rows opened empty.
  void CalculaValoresIniciais() override;
  // The header, then each formula row's three values (one unit with everything after it).
  void CalculaPrincipal() override;
  void GravaResult() override;
  void Gravar() override;
  // In the engine's posting step: the accounting links checked (a missing one stops the company and
  // reference), then PIS and COFINS posted when the configuration is not cumulative and the plan
  // posts both by the assessment.
  bool OnLine() override;
  // The three passes, unless the run's rollback flag is set.
  void CompletaCalculo() override;
  void ExecuteCompletacalculo();
  // Errors for the accounting items 73, 74, 76 and 77 no formula row carries (rollback flag set),
  // when the configuration is not cumulative and the plan posts PIS and COFINS by the assessment.
  void SetVerificacaoVinculoTotalizacao(const std::string& prTipoApu, TTipoConfigTituloOnline prTpApu) override;

  // ---- accounting ----
  void ExecutaContabilizacao(bool prCarregaContas, bool prTIPOINTPIS, bool prTIPOINTCOFINS);
  double GetNumCampoQuadroPIS(int prItem);
  double GetNumCampoQuadroCOFINS(int prItem) { return GetNumCampoQuadroPIS(prItem); }
  void OnLinePIS(Currency prSaida, Currency prEntrada, Currency prCompensacao, Currency prTotalCreditos,
                 Currency prTotalDebitos);
  void OnLineCofins(Currency prSaida, Currency prEntrada, Currency prCompensacao, Currency prTotalCreditos,
                    Currency prTotalDebitos);
  // Whether the company's DACON configuration at the reference is cumulative (type 0).
  bool GetApuracaoPisCofinsDarf(int prEmpresa, int prReferencia);

  // ---- re-posting ----
  bool FoiCriadoProcessoRecontabiliza() override { return true; }
  std::string GetDescricaoClasseRecontabiliza() override { return "Apuração da DACON"; }
  bool ReContabiliza(TDateTime prDataInicial, TDateTime prDataFinal, int prPlanoNovo, int prEmpresa,
                     TInconsistencias_KVT* prInconsistencia) override;
  using TOKA_EMP_TDACONGER::GetScriptDeleteIntermediarios;
  std::vector<std::string> GetScriptDeleteIntermediarios(TDateTime prDataInicial, TDateTime prDataFinal,
                                                         int prPlanoNovo, int prEmpresa);

  // The companies and references skipped for a block M worksheet.
  const std::vector<std::pair<int, int>>& GetIgnoradas() const { return FIgnoradas; }
  // The formula rows of the company being generated, as evaluated.
  const std::vector<TFormulaDacon>& GetFormulas() const { return FFormulas; }

  TOKA_EMP_TDACONGERREGMGR* GetDAODACONGERREG() const { return FDAODACONGERREG; }
  TOKA_EMP_TDACONGERREGF1424MGR* GetDAOFicha1424() const { return FDAOFicha1424; }
  TOKA_EMP_TDACONGERRECEITAMGR* GetDAOFICHA30() const { return FDAOFICHA30; }
  TOKA_EMP_TDACONGERF1323MGR* GetDAOFICHA13_23() const { return FDAOFICHA13_23; }

  // The configuration of company prEmpresa in force at prReferencia (0: none) and its type (-1:
  // none).
  std::pair<int, int> ConfiguracaoDacon(int prEmpresa, int prReferencia);

private:
  TOKA_EMP_TDACONGERREGMGR* FDAODACONGERREG = nullptr;       // owned (child)
  TOKA_EMP_TDACONGERREGF1424MGR* FDAOFicha1424 = nullptr;    // owned (child)
  TOKA_EMP_TDACONGERRECEITAMGR* FDAOFICHA30 = nullptr;       // owned (child)
  TOKA_EMP_TDACONGERF1323MGR* FDAOFICHA13_23 = nullptr;      // owned (child)
  double FValCampo2 = 0, FValCampo3 = 0;
  std::vector<TFormulaDacon> FFormulas;
  size_t FLinhaAtual = 0;
  int FTipoConfAtu = -1;
  std::vector<std::pair<int, int>> FIgnoradas;
};

}  // namespace escrita
