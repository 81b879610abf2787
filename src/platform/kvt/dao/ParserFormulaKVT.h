#pragma once
// The formula engine of the framework (TParserFormulaKVT) and the module's engine class
// (TParserYK): the formula rows of a run (FDAOFormulas, loaded by the report managers), the names
// of their columns, the engine's parameters and the evaluation of one formula text for a company
// and period (the language is in platform/kvt/ExpressaoFormula.h; the functions come from its
// registry).

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/kvt/ExpressaoFormula.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "platform/rtl/Component.h"
#include "platform/rtl/Variant.h"

namespace escrita {

class TSQLMGR;

// A function of the per-nature formulas: the statement whose rows are one per company, reference and
// nature of operation, with the columns BDCODEMP, BDREFLAN, BDCODNAT and BDVALOR, for the arguments
// and the company and period being evaluated.
using TFuncaoFormulaNatureza =
    std::function<TTextoSQL(const std::vector<Variant>& prArgumentos, const TContextoFormula& prContexto)>;

class TParserFormulaKVT : public TComponent {
  KVT_CLASS(TParserFormulaKVT, TComponent)

public:
  explicit TParserFormulaKVT(TComponent* prOwner);
  ~TParserFormulaKVT() override;

  // The formula rows of the run (owned; a query object the managers open with their SELECT).
  TSQLMGR* FDAOFormulas = nullptr;
  TSQLMGR* GetDAOFormulas() const { return FDAOFormulas; }

  // The rows of a completion pass (owned), opened by the worksheets on the completion formulas.
  TSQLMGR* FDAOFormulasSec = nullptr;
  // The rows a per-nature formula leaves (owned): one per company (BDCODEMP), reference (BDREFLAN)
  // and nature (BDCODNAT), the value in the column FCampoRetornoFormula names (empty when the last
  // formula called no per-nature function).
  TSQLMGR* FDAOMultiLan = nullptr;
  std::string FCampoRetornoFormula;
  TSQLMGR* GetDAOFormulasSec() const { return FDAOFormulasSec; }
  TSQLMGR* GetDAOMultiLan() const { return FDAOMultiLan; }
  const std::string& GetCampoRetornoFormula() const { return FCampoRetornoFormula; }

  // Registers a per-nature function under a name of the formula registry: a call evaluates to the
  // total of its rows for the company and reference, and leaves its rows in FDAOMultiLan.
  static void RegistraFuncaoNatureza(std::string_view prNome, TFuncaoFormulaNatureza prFuncao);
  // Registers the engine's own functions (once per process; every engine does it when created):
  // NATENT, NATSAI, Arredonda and the document functions VCS, VLS, VCE and VCSMOD. A run that
  // evaluates formulas without an engine calls it first.
  static void RegistraFuncoes();
  // Opens prSQL on FDAOMultiLan with its value column (used by the per-nature functions).
  void AbreMultiLan(const TTextoSQL& prSQL, const std::string& prCampoRetorno);

  // Formula column, field-number column, quadro column, quadro table, and whether formulas may refer
  // to fields of the same configuration ("[n]": the value kept by SetValorCampo for field n).
  void SetCampoFormulaConfig(const std::string& prCampoFormula, const std::string& prCampoSequencial,
                             const std::string& prCampoQuadro, const std::string& prTabelaQuadro, bool prFlag);
  const std::string& GetCampoFormula() const { return FCampoFormula; }
  const std::string& GetCampoSequencial() const { return FCampoSequencial; }
  const std::string& GetCampoQuadro() const { return FCampoQuadro; }
  const std::string& GetTabelaQuadro() const { return FTabelaQuadro; }
  bool GetFlagFormulaConfig() const { return FFlagConfig; }

  // The value of a formula for a company and period: formula, company, reference YYYYMM as text,
  // first and last day (dd/mm/yyyy), period kind, company filter of the run, complement text.
  // Errors of the formula raise Exception (reason and formula).
  virtual Variant Execute(const std::string& prFormula, int prEmpresa, const std::string& prReferencia,
                          const std::string& prDataIni, const std::string& prDataFim, int prPerApu,
                          const std::string& prWhereEmp, const std::string& prComplemento);

  // Head-office mode: the formulas of the head office sum its branches.
  void SetMatrizFilial(bool prValor) { FMatrizFilial = prValor; }
  bool GetMatrizFilial() const { return FMatrizFilial; }

  // The prefix of the message of the next evaluation error ("Quadro q Campo f: ").
  void SetMensagemErroFormula(const std::string& prPrefixo) { FMensagemErroFormula = prPrefixo; }
  const std::string& GetMensagemErroFormula() const { return FMensagemErroFormula; }
  // The formulas are evaluated for the state ICMS declarations.
  void SetCalculandoImpostoEstadual(bool prValor) { FCalculandoImpostoEstadual = prValor; }
  bool GetCalculandoImpostoEstadual() const { return FCalculandoImpostoEstadual; }
  // Four-digit CFOPs whose items no function over the documents' items counts (a declaration that
  // leaves some operations out, as the GIA-SP does with the transfers of ICMS balances); empty: none.
  void SetCFOPsExcluidos(const std::vector<int>& prCFOPs) { FCFOPsExcluidos = prCFOPs; }
  const std::vector<int>& GetCFOPsExcluidos() const { return FCFOPsExcluidos; }
  // The state (TUF code) the formulas are evaluated for.
  void SetCodUF(int prValor) { FCodUF = prValor; }
  int GetCodUF() const { return FCodUF; }
  // The state whose operations the document functions (VCS, VLS, VCE, VCSMOD) count: its abbreviation
  // ("ES"); a document counts when its city (an exit's own, else its party's) is of it. Empty: all.
  void SetSiglaUFFiltro(const std::string& prSigla) { FSiglaUFFiltro = prSigla; }
  const std::string& GetSiglaUFFiltro() const { return FSiglaUFFiltro; }

  // Documents read ahead, for a run that evaluates many companies month by month: the document
  // functions (VCS, VLS, VCE, VCSMOD) evaluated for one of prEmpresas and a whole month within the
  // months of [prIni, prFim] read, once per function and engine filter, the grouped values of all
  // these companies over those months, and answer each company and month from memory. The documents
  // must not change while the engine lives. No companies: each evaluation reads its own month.
  void SetLeituraAntecipada(std::vector<int> prEmpresas, TDateTime prIni, TDateTime prFim);
  struct TLeituraAntecipada;
  TLeituraAntecipada* GetLeituraAntecipada() const { return FLeitura.get(); }

  // The company's assessment kind at the reference of exit prAlias (its latest general parameters
  // not after the exit's reference; 0 accrual, 1 cash basis; none: 0), as an SQL expression.
  static TTextoSQL SQLTipoApuracaoSaida(std::string_view prAlias);
  // What a payment of an exit's installment (alias prAlias) received: the amount paid plus the PIS,
  // COFINS, CSLL, IRRF, ISSQN and INSS withheld, as an SQL expression.
  static TTextoSQL SQLValorRecebidoParcela(std::string_view prAlias);
  // The company exports the E310 register (DIFAL/FCP assessment).
  void SetExportaE310(bool prValor) { FExportaE310 = prValor; }
  bool GetExportaE310() const { return FExportaE310; }
  // The sub-assessment code of the formulas' parameters (0: none).
  void SetCodSubApuracao(int prValor) { FCodSubApuracao = prValor; }
  int GetCodSubApuracao() const { return FCodSubApuracao; }

  // The standard chart of accounts of the formulas (0: none) and the company's taxation regime (the
  // item of the screen's regime combo; -1: none).
  void SetCodPlaPadrao(int prValor) { FCodPlaPadrao = prValor; }
  int GetCodPlaPadrao() const { return FCodPlaPadrao; }
  void SetRegimeApuracao(int prValor) { FRegimeApuracao = prValor; }
  int GetRegimeApuracao() const { return FRegimeApuracao; }

  // The value of a field of the configuration for the company and reference being evaluated, as
  // the engine stored it after evaluating the field; a later formula reads it with "[n]".
  void SetValorCampo(int prNumCampo, const Variant& prValor) { FValoresCampos[prNumCampo] = prValor; }
  bool GetValorCampo(int prNumCampo, Variant& prValor) const;
  // Clears what the parser holds between two passes over the same formulas: the field values, the
  // per-nature rows and their column, and the error prefix.
  void Reset();

private:
  std::string FMensagemErroFormula;
  bool FCalculandoImpostoEstadual = false;
  int FCodUF = 0;
  std::string FSiglaUFFiltro;
  bool FExportaE310 = false;
  int FCodSubApuracao = 0;
  int FCodPlaPadrao = 0;
  int FRegimeApuracao = -1;
  std::map<int, Variant> FValoresCampos;
  std::vector<int> FCFOPsExcluidos;

  std::string FCampoFormula;
  std::string FCampoSequencial;
  std::string FCampoQuadro;
  std::string FTabelaQuadro;
  bool FFlagConfig = false;
  bool FMatrizFilial = false;
  std::shared_ptr<TLeituraAntecipada> FLeitura;
};

// The module's engine: the framework's, with the parameters the Simples Nacional reports hand it.
class TParserYK : public TParserFormulaKVT {
  KVT_CLASS(TParserYK, TParserFormulaKVT)

public:
  explicit TParserYK(TComponent* prOwner) : TParserFormulaKVT(prOwner) {}

  // Partner figures summed over head office and branches.
  void SetConsolidarMatrizFilialDefis(bool prValor) { FConsolidarMatrizFilialDefis = prValor; }
  bool GetConsolidarMatrizFilialDefis() const { return FConsolidarMatrizFilialDefis; }
  // Partners who left in the period are considered.
  void SetConsiderarSociosInativos(bool prValor) { FConsiderarSociosInativos = prValor; }
  bool GetConsiderarSociosInativos() const { return FConsiderarSociosInativos; }
  // The partner being computed (partner code, or CPF digits when summed over establishments).
  void SetCPFSocioDefis(const std::string& prValor) { FCPFSocioDefis = prValor; }
  const std::string& GetCPFSocioDefis() const { return FCPFSocioDefis; }
  // The company's plan takes the payroll of the month before.
  void SetSNFolhaPagMesPassado(bool prValor) { FSNFolhaPagMesPassado = prValor; }
  bool GetSNFolhaPagMesPassado() const { return FSNFolhaPagMesPassado; }

private:
  bool FConsolidarMatrizFilialDefis = false;
  bool FConsiderarSociosInativos = false;
  std::string FCPFSocioDefis;
  bool FSNFolhaPagMesPassado = false;
};

}  // namespace escrita
