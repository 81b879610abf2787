#pragma once
// ICMS anticipation of incoming items by the differential method (OKA_EMP_TMOVENTANTPR): one row per
// item and origin rate with the anticipation base and base × (destination − origin rate), with the
// PR/SC 4 % rule, the yearly base reduction and CST origin rule of TO and the date rule of RS; the
// manager (screen and review binding, item totals, automatic C195/C197 records) and the importer.

#include <map>
#include <string>

#include "entries/items/uOKA_EMP_TMOVPROPADRAO.h"
#include "platform/rtl/DateTime.h"

namespace escrita {

class TCustomEdit;
class TOKA_EMP_TC195ENTMGR;

class TOKA_EMP_TMOVENTANTPR : public TDAOFactoryLancamentoItens_YKMGR {
  KVT_CLASS(TOKA_EMP_TMOVENTANTPR, TDAOFactoryLancamentoItens_YKMGR)

public:
  KVT_CONSTRUTOR_TABELA(TDAOFactoryLancamentoItens_YKMGR)
  KVT_COLUNA_INTEGER(ORDEMANT)
  KVT_COLUNA_CURRENCY(BASEANT)
  KVT_COLUNA_CURRENCY(ALIQORIGEM)
  KVT_COLUNA_CURRENCY(ALIQDESTINO)
  KVT_COLUNA_CURRENCY(VLRANT)
  KVT_COLUNA_CURRENCY(ALIQRED)
};

class TOKA_EMP_TMOVENTANTPRMGR : public TOKA_EMP_TMOVENTANTPR {
  KVT_CLASS(TOKA_EMP_TMOVENTANTPRMGR, TOKA_EMP_TMOVENTANTPR)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_EMP_TMOVENTANTPR)
  ~TOKA_EMP_TMOVENTANTPRMGR() override;
  static TOKA_EMP_TMOVENTANTPRMGR* CreateMgr(TComponent* prOwner, bool prCad, bool prMemory, bool prIntegracao);

  bool Inicializa() override;
  void SetVlrContab(TCustomEdit* p) { FVlrContab = p; }
  void SetAno(TCustomEdit* p) { FAno = p; }
  void SetCodigoAjuste(const std::string& p) { FCodigoAjuste = p; }
  void SetDAOC195C197(TOKA_EMP_TC195ENTMGR* p) { FDAOC195 = p; }

  void Show(TComponent* prOwner);
  static void ClickBotaoImportacao(TComponent* prSender, TDAOFactory* prDAOMaster);
  void ShowGridImportacao(TComponent* prSender, TDAOFactory* prDAO);
  double GetTotalAntecipacao(int prOrdem, bool prDaoBanco);
  void GerarAutomaticoC195C197();

private:
  TCustomEdit* FVlrContab = nullptr;
  TCustomEdit* FAno = nullptr;
  TOKA_EMP_TC195ENTMGR* FDAOC195 = nullptr;
  std::string FCodigoAjuste;
};

// Appends or accumulates the row of each imported product line (Inicializa before each line, the
// inputs, SetRegistro). Integers not given hold -1, amounts and rates -1.0000, UFTer "#", the
// emission date -1. UFEMP and FOrigemCST are set by the caller and kept between lines.
class TImportacaoAntecipacaoPR : public TComponent {
  KVT_CLASS(TImportacaoAntecipacaoPR, TComponent)

public:
  explicit TImportacaoAntecipacaoPR(TComponent* prOwner);
  ~TImportacaoAntecipacaoPR() override;

  std::string FOrigemCST;

  void Inicializa();
  void SetCodEmpLay(int p) { FCodEmp = p; }
  void SetChaveLay(int p) { FChave = p; }
  void SetOrdemLay(int p) { FOrdem = p; }
  void SetBaseAntLay(double p) { FBaseAnt = p; }
  void SetAliqOrigemLay(double p) { FAliqOrigem = p; }
  void SetVlrAntLay(double p) { FVlrAnt = p; }
  void SetALIQORIDIFENTALIQ_Lay(double p) { FAliqDestino = p; }
  void SetValorProduto(double p) { FValorProduto = p; }
  void SetUFEMP(const std::string& p) { FUFEMP = p; }
  void SetUFTer(const std::string& p) { FUFTer = p; }
  void SetDataEmissao(TDateTime p) { FDataEmissao = p; }
  void SetDAOAntecipacao(TOKA_EMP_TMOVENTANTPRMGR* p) { FDAOAntecipacao = p; }
  TOKA_EMP_TMOVENTANTPRMGR* GetDAOAntecipacao() const { return FDAOAntecipacao; }

  void SetRegistro();
  // The destination rate of the line (0: nothing is written).
  double GetAliqOrigen();
  // The TO rules: the year's base reduction and the 4 % origin of imported goods.
  void AntecipacaoTO();

private:
  double OrigemTabelaInterestadual();

  int FCodEmp = -1, FChave = -1, FOrdem = -1;
  double FBaseAnt = -1, FAliqOrigem = -1, FVlrAnt = -1, FAliqDestino = -1, FValorProduto = -1;
  std::string FUFEMP, FUFTer = "#";
  TDateTime FDataEmissao = TDateTime(-1);
  TOKA_EMP_TMOVENTANTPRMGR* FDAOAntecipacao = nullptr;

  int FUltimaChave = -1, FUltimaOrdem = -1, FContador = -1;
  double FReducao = 0;
  // Origin rates by company and participant state, reductions by year, accumulated product values by
  // company, key, item and origin rate.
  std::map<std::string, double> FOrigens;
  std::map<int, double> FReducoes;
  std::map<std::string, Currency> FValoresBC;
};

}  // namespace escrita
