#pragma once
// Rate-differential rows of entry items by the double base (OKA_EMP_TMOVENTDIFPR,
// OKA_EMP_TMOVSAIDIFPR): the destination state's base rebuilt from the operation value net of the
// origin ICMS and grossed up by the internal rate, with the Bahia and Simples Nacional rules; the
// importer of product lines and the automatic C195/C197 rows the states require.

#include <string>

#include "entries/items/uOKA_EMP_TMOVPROPADRAO.h"
#include "entries/taxes/uLancaC197DifAliq.h"
#include "entries/taxes/uOKA_EMP_TMOVPADRAODIFALIQ.h"

namespace escrita {

class TCustomEdit;
class TStringList;
class TOKA_EMP_TC195PADRAOMGR;
class TUF_ALIQEXTMGR;

struct TResultCalcDifAliqPR {
  double FBaseEstado = 0;
  double FICMSInterno = 0;
  double FImpRecolher = 0;
  double FICMSOrigem = 0;
  void Inicializa() { *this = TResultCalcDifAliqPR(); }
  void SetBaseEstado(double v) { FBaseEstado = v; }
  void SetICMSInterno(double v) { FICMSInterno = v; }
  void SetImpRecolher(double v) { FImpRecolher = v; }
  void SetICMSOrigem(double v) { FICMSOrigem = v; }
};

class TOKA_EMP_TMOVPADRAODIFPR : public TDAOFactoryLancamentoItens_YKMGR {
  KVT_CLASS(TOKA_EMP_TMOVPADRAODIFPR, TDAOFactoryLancamentoItens_YKMGR)

public:
  KVT_CONSTRUTOR_TABELA(TDAOFactoryLancamentoItens_YKMGR)
  KVT_COLUNA_INTEGER(ORDEMDIF)
  KVT_COLUNA_CURRENCY(BASECALCULO)
  KVT_COLUNA_CURRENCY(ICMSORIGEM)
  KVT_COLUNA_CURRENCY(PRECINTRA)
  KVT_COLUNA_CURRENCY(BASEESTADO)
  KVT_COLUNA_CURRENCY(ALIQINTERNA)
  KVT_COLUNA_CURRENCY(ALIQSN)
  KVT_COLUNA_CURRENCY(ICMSINTERNO)
  KVT_COLUNA_CURRENCY(IMPRECOLHER)
  void SetREDUCAOBC(double prValor) { FieldByName("BDREDUCAOBC").SetAsFloat(prValor); }
  double GetREDUCAOBC();
};

class TOKA_EMP_TMOVPADRAODIFPRMGR : public TOKA_EMP_TMOVPADRAODIFPR {
  KVT_CLASS(TOKA_EMP_TMOVPADRAODIFPRMGR, TOKA_EMP_TMOVPADRAODIFPR)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_EMP_TMOVPADRAODIFPR)

  bool Inicializa() override;
  bool GravaTemporarioNaBase() override { return true; }

  void SetVlrContab(TCustomEdit* p) { FVlrContab = p; }
  void SetCODTER(TCustomEdit* p) { FCODTER = p; }
  void SetDAOC195(TOKA_EMP_TC195PADRAOMGR* p) { FEstado.DAOC195 = p; }
  TOKA_EMP_TC195PADRAOMGR* GetDAOC195() const { return FEstado.DAOC195; }
  void SetCodNat(const std::string& p) { FCodNat = p; }
  void SetOrdemC195(int p) { FEstado.OrdemC195 = p; }
  int GetOrdemC195() const { return FEstado.OrdemC195; }
  void SetOrdemC197(int p) { FEstado.OrdemC197 = p; }
  int GetOrdemC197() const { return FEstado.OrdemC197; }
  void SetScriptsAuxiliaresAfterPost(TStringList* p) { FEstado.Scripts = p; }
  void SetConfirmandoLancManual(bool p) { FEstado.ConfirmandoLancManual = p; }
  void SetCodAjusteSC(const std::string& p) { FEstado.CodAjusteSC = p; }
  const std::string& GetCodAjusteSC() const { return FEstado.CodAjusteSC; }

  void Show(TComponent* prOwner);
  static void ClickBotaoImportacao(TComponent* prSender, TDAOFactory* prDAOMaster);
  void ShowGridImportacao(TComponent* prSender, TDAOFactory* prMaster);
  double GetTotalIMPRECOLHER(int prOrdem, bool prDaoBanco);

  static TResultCalcDifAliqPR CalculaDiferencialAliqPR(double prAliqInterna, double prBC, double prICMSOrigem,
                                                       double prPercIntra, double prRedBc, bool prFornecedorSN,
                                                       bool prEmpresaBA, bool prEmpresaSN, double prAliqSN);
  static double CalculaICMSOrigem(double prBC, double prPercIntra, double prAliqSN, bool prFornecedorSN,
                                  bool prEmpresaSN, bool prEmpresaBA);

  bool VerificaCFOPC197(const std::string& prUF);
  TC197RJ CalcularC197RJ(const std::string& prCodNat, double prAliquota, double prValorCalculo, double prImpRecolher);

  void LancaC197AutIMP(const std::string& prSigla, double prValor, const std::string& prCodAjuste, int prTipo,
                       double prBaseCalculo);
  void LancaC197Aut();
  void LancaC197LanManual(const std::string& prSigla, double prValor, const std::string& prCodAjuste, int prTipo,
                          double prBaseCalculo);
  void LimpaScriptsAuxiliaresAfterPost(const std::string& prMarcador);
  void LimparListaImportacao() { FEstado.LimparListaImportacao(); }

private:
  TLinhaC197DifAliq LinhaAtual(bool prParaScript);
  double SomaBaseEstado(int prCodEmp, int prChave);

  TCustomEdit* FVlrContab = nullptr;
  TCustomEdit* FCODTER = nullptr;
  std::string FCodNat;
  TEstadoC197DifAliq FEstado;
};

class TOKA_EMP_TMOVENTDIFPRMGR : public TOKA_EMP_TMOVPADRAODIFPRMGR {
  KVT_CLASS(TOKA_EMP_TMOVENTDIFPRMGR, TOKA_EMP_TMOVPADRAODIFPRMGR)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_EMP_TMOVPADRAODIFPRMGR)
  static TOKA_EMP_TMOVENTDIFPRMGR* CreateMgr(TComponent* prOwner, bool prCad, bool prMemory, bool prIntegracao);
  static void DeleteTodasAntecipacao(TDAOFactory* prDAO, int prCodEmp, int prOrdem, int prChave) {
    TOKA_EMP_TMOVENTDIFALIQMGR::DeleteTodasAntecipacao(prDAO, prCodEmp, prOrdem, prChave);
  }
};

class TOKA_EMP_TMOVSAIDIFPRMGR : public TOKA_EMP_TMOVPADRAODIFPRMGR {
  KVT_CLASS(TOKA_EMP_TMOVSAIDIFPRMGR, TOKA_EMP_TMOVPADRAODIFPRMGR)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_EMP_TMOVPADRAODIFPRMGR)
  static TOKA_EMP_TMOVSAIDIFPRMGR* CreateMgr(TComponent* prOwner, bool prCad, bool prMemory, bool prIntegracao,
                                             bool prHugeFileForTpIntegracao = false);
};

// Writes one double-base row per imported product line (Inicializa once, InicializaVariaveis before each
// line, the inputs, SetRegistro). Amounts and rates not given hold -1.0000, integers -1.
class TImportacaoDifAliqPR : public TComponent {
  KVT_CLASS(TImportacaoDifAliqPR, TComponent)

public:
  explicit TImportacaoDifAliqPR(TComponent* prOwner);
  ~TImportacaoDifAliqPR() override;

  int CodEmpLay = -1;
  int ChaveLay = -1;
  int OrdemLay = -1;
  int OrdemDifLay = -1;
  double BaseCalculoLay = -1;
  double ICMSOrigemLay = -1;
  std::string UFTerLay = "#";
  double PercIntraLay = -1;
  double AliqInternaLay = -1;
  std::string CODNAT_Lay;
  std::string SiglaUF;
  double VlrDifAliqLay = 0;
  TOKA_EMP_TMOVPADRAODIFPRMGR* DAODifAliqPR = nullptr;
  TOKA_EMP_TC195PADRAOMGR* OKA_EMP_TC195ENTDAO = nullptr;
  int CodConfSped = 0;
  bool IsDifAliqQuatroPorc = false;
  double AliqSN = 0;
  int RefImp = 0;

  void Inicializa();
  void InicializaVariaveis();
  double GetAliqOrigem(const std::string& prUFDest);
  void SetRegistro(bool prFornecedorSN, bool prGerarC197Automatico);
  bool VerificaCFOPC197();
  const std::string& GetCodAjusteSC() const { return FCodAjusteSC; }
  bool GetEmpresaSN() const { return FEmpresaSN; }
  bool GetEmpresaBA() const { return FEmpresaBA; }

  void LancarC195C197SP();
  void LancarC195C197RJ();

private:
  void VerificaEnqFed_UF();
  void SetDAOAliqExt();
  double GetValorICMS();
  void LancaAjustesEstado();

  TUF_ALIQEXTMGR* FDAOAliqExt = nullptr;  // owned
  std::string FCodAjusteSC;
  int FChaveAnterior = -1;
  int FOrdemAnterior = -1;
  int FOrdemDif = 0;
  bool FEmpresaSN = false;
  bool FEmpresaBA = false;
  bool FVerificouEmpresa = false;
};

}  // namespace escrita
