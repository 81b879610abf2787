#pragma once
// The worksheet bases every declaration derives from: the header manager TGIA_PADRAOMGR (header save,
// parser, link table and the posting operations of assessed values), the result-row manager
// TGIAGERADA_REG_PADRAOMGR (result save, completion formulas) and the DIME quadro layer
// TOKA_EMP_TDIMEGERQPADRAO.

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "core/uYKTypes.h"
#include "platform/enlace/servidor/TabelaPadrao.h"
#include "platform/kvt/dao/ApuracaoPadraoMGR.h"
#include "platform/kvt/dao/ContabilizacaoMGR.h"
#include "platform/kvt/dao/TiposOnline.h"
#include "platform/rtl/Currency.h"

namespace escrita {

class TParserFormulaKVT;
class TSQLMGR;

// The posting kind of a nature's amount (ttoLan, ttoICMS, ttoFCPDEST ...) among the posting kinds.
constexpr TipoLanOnline TipoLanNatureza(TTipoOnlineNat prTipo) { return static_cast<TipoLanOnline>(prTipo); }

class TGIA_PADRAO : public TApuracao_Padrao_MGR {
  KVT_CLASS(TGIA_PADRAO, TApuracao_Padrao_MGR)

public:
  KVT_CONSTRUTOR_TABELA(TApuracao_Padrao_MGR)

  KVT_COLUNA_INTEGER(CODEMP)
  KVT_COLUNA_INTEGER(CODPERIODO)
  KVT_COLUNA_INTEGER(REFERENCIA)

  // Puts the row to save in insert or edit mode and sets the header key; does not post.
  virtual void Gravar() = 0;
};

class TGIA_PADRAOMGR : public TGIA_PADRAO {
  KVT_CLASS(TGIA_PADRAOMGR, TGIA_PADRAO)

public:
  KVT_CONSTRUTOR_TABELA(TGIA_PADRAO)

  // The engine's initialisation; zeroes the header fields, the assessed totals and the accounting
  // state, clears the link table name.
  bool Inicializa() override;
  // Creates the formula parser (TParserYK), owned by this worksheet.
  void SetCriaParser() override;
  // Edit when ExisteRegistro finds the row, else append; BDCODEMP, BDCODPERIODO (period kind + 1),
  // BDREFERENCIA. The subclass sets its own columns and posts.
  void Gravar() override;
  // False: every save appends.
  virtual bool ExisteRegistro();
  // "select * from <table> where bdcodemp is null": the table's columns without rows.
  std::string SelectVazio();
  void SettabelaOnline(const std::string& prTabela) { FtabelaOnline = prTabela; }
  const std::string& GettabelaOnline() const { return FtabelaOnline; }
  // The link table named by SettabelaOnline.
  std::string GetTabelaVinculoApuracao() override { return FtabelaOnline; }

  // ---- posting of assessed values ----
  // The configuration title of a posting kind.
  static TTipoConfigTituloOnline GetTipoConfigTituloOnline(TipoLanOnline prTipoLanOnline);
  // The accounts of formula prform valid on the date: none when prPegarContas is false; a missing
  // account with prInconsistencias (and not a SPED state of the list with prIsSped) is an accounting
  // error with FComplementoInconsitencia, and sets the run's rollback flag.
  TConf_Online_Lista GetContas(const std::string& prform, TipoLanOnline prTipoLanOnline, bool prPegarContas,
                               TDateTime prDataLancamento, bool prInconsistencias, bool prIsSped,
                               const std::string& prSiglaUF);
  // Loads the configurations of the plan under the title classifications, when prCarregar and
  // (prForcar or the plan loaded is another).
  void GetCarregaPlanoDeContabilizacao(const std::vector<std::string>& prClassificacoes, bool prCarregar, bool prForcar,
                                       bool prFlagConfiguracao);
  // Queues one posting of prValor with its link row (nothing while the rollback flag is set, or when
  // the list has no account).
  void AddLanc(const TConf_Online_Lista& prContas, Currency prValor, TipoLanOnline prTipoLanOnline,
               TTipoHistVinc prCompHistVinc, TDAOFactory* prDAOGIA = nullptr, const std::string& prCompHist = "");
  // Resets the history variables to ("*REF", reference as mm/yyyy).
  virtual void PreencheComplementoHistorico();
  // Last day of the reference month (of the final reference while the rollback flag is set).
  TDateTime GetDataLancamentoContabil();
  // Opens on FdaoGetItem the fields of the configuration linked to accounting item prNumItemOnline
  // (any item when 0 or less): field number, quadro, classification and item.
  void GetSqlRetNumItemOnline(int prNumItemOnline, const std::string& prTipoApu, TTipoConfigTituloOnline prTpApu,
                              const std::string& prFieldConf, const std::string& prFieldQuadro);
  virtual void SetVerificacaoVinculoTotalizacao(const std::string& prTipoApu, TTipoConfigTituloOnline prTpApu);
  virtual void CompletaVerificacaoVinculoTotalizacao();
  // Link row of a posting: "<GetChave>" becomes the posting's key.
  std::string GetInsertLanTabIntermediariaOnline() override;
  // Whether the company posts that tax from the assessment (its integration kinds).
  bool GetTotalPelaApuracao(const std::string& prTipoInt);
  int GetTIPOINTICMS() const { return FDaoTipoInt.FTIPOINTICMS; }
  // The on-line plan of the postings (the company's at the reference).
  virtual int GetPlanoOnline() const { return FDaoTipoInt.FCODPLANOONLINE; }
  // Reads the company's integration kinds, standard plan and history plan at the current reference.
  void CarregaTiposIntegracao();

  // ---- helpers of the federal worksheets (IPI, CIAP, IRPJ/CSLL) ----
  // The formula name of a posting: prNome + "(" + the header's configuration (column
  // "BDCODCONF" + prTipoApu, else the run's) + ")".
  std::string GetFormulaApuImp(const std::string& prNome, const std::string& prTipoApu);
  // The configuration of a company: the one set by SetConfiguracao, else the company's column
  // FCampoConfCadEmp of TEMPRESAS.
  int GetConfiguracaoCadastroEmpresa(int prEmpresa);
  // The sum of the results (column BDVALOR of prResultado, positioned by period code, company,
  // reference, field and the quadro column "BDCODQ" + prTipoApu) of the fields of the header's
  // configuration linked to accounting item prNumItemOnline; a field without result adds nothing.
  double GetSomaCamposItem(int prNumItemOnline, const std::string& prTipoApu, TDAOFactory& prResultado);
  // The statement deleting the company's link rows (FtabelaOnline) from the month of prDataInicial
  // (to that of prDataFinal when it is a date).
  std::vector<std::string> GetScriptDeleteVinculosPeriodo(TDateTime prDataInicial, TDateTime prDataFinal,
                                                          int prEmpresa);
  // For each header of the company in the months of the range (grouped by period code, company and
  // reference): sets the run's state, the competence, opens the header and prResultado on that key,
  // reads the company's plans and calls prContabiliza; the on-line plan is prPlanoNovo.
  void ReContabilizaCabecalhos(TDateTime prDataIni, TDateTime prDataFim, int prPlanoNovo, int prEmpresa,
                               TDAOFactory& prResultado, const std::function<void()>& prContabiliza);

  // Assessed totals.
  Currency FDEBITO, FCREDITO, FCOMPENSACAO, FDIFALIQ, FICMSST, FOUTROSCREDITOS, FOUTROSDEBITOS, FESTORNOCREDITOS;
  Currency FFUMDES, FFUMDESDEV, FFUMDESCOMP, FFUNSOC, FFUNSOCDEV, FFUNSOCCOMP;
  Currency FTotalCreditosGia, FTotalDebitosGia;
  std::string FCFOP;
  std::string FCondicao;
  std::string FComplementoInconsitencia;

protected:
  std::string FtabelaOnline;
  std::vector<std::pair<std::string, std::string>> FArrayComp;  // history variables
  TTipoIntImp FDaoTipoInt;
  int FCodPlaPadrao = 0;  // the company's standard account plan
  int FCodHistPlano = 0;  // its history plan
};

class TGIAGERADA_REG_PADRAO : public TGIA_PADRAOMGR {
  KVT_CLASS(TGIAGERADA_REG_PADRAO, TGIA_PADRAOMGR)

public:
  KVT_CONSTRUTOR_TABELA(TGIA_PADRAOMGR)

  KVT_COLUNA_INTEGER(NUMCAMPO)
  KVT_COLUNA_INTEGER(CODQUADRO)
  KVT_COLUNA_CURRENCY(VALOR)
};

class TGIAGERADA_REG_PADRAOMGR : public TGIAGERADA_REG_PADRAO {
  KVT_CLASS(TGIAGERADA_REG_PADRAOMGR, TGIAGERADA_REG_PADRAO)

public:
  KVT_CONSTRUTOR_TABELA(TGIAGERADA_REG_PADRAO)

  bool Inicializa() override;
  // The header save, then BDNUMCAMPO and BDVALOR (FValCampo rounded to 4 places, ties to even). The
  // member sets the quadro and posts.
  void Gravar() override;
  // Takes the header's current company, reference, period kind, configuration, field, value and
  // parser (not owned).
  void CopiaEstado(const TApuracao_Padrao_MGR& prCabecalho, int prNumCampo, double prValCampo);
  // Loads the completion formulas of the configuration (those valid in prReferencia when it is not
  // 0) into the parser's FDAOFormulasSec; with prTrocarFormulas they may refer to fields of the
  // configuration.
  void SetCarregaFormulasCompletaCalculo(TParserFormulaKVT*& prParser, int prConfiguracao, bool prTrocarFormulas,
                                         int prReferencia);
  // The queries of completion formulas (empty: none).
  virtual std::string GetFormulasCompletaCalculo(int prConfiguracao);
  virtual std::string GetFormulasCompletaCalculo(int prConfiguracao, int prReferencia);
  void SetCreditoPresumido(bool prValor) { FCreditoPresumido = prValor; }
  bool GetCreditoPresumido() const { return FCreditoPresumido; }

  // Result rows are written by the header's run, never by a run of their own.
  void SetCriaParser() override {}
  void SetNomeCampoTabela() override {}

protected:
  bool FCreditoPresumido = false;
};

class TOKA_EMP_TDIMEGERQPADRAO : public TGIAGERADA_REG_PADRAOMGR {
  KVT_CLASS(TOKA_EMP_TDIMEGERQPADRAO, TGIAGERADA_REG_PADRAOMGR)

public:
  KVT_CONSTRUTOR_TABELA(TGIAGERADA_REG_PADRAOMGR)

  KVT_COLUNA_INTEGER(CODQDIME)

  bool Inicializa() override;

protected:
  int FCODQDIME = 0;
};

}  // namespace escrita
