#pragma once
// Import of CFOP conversion plans (de-para) from a "|"-separated text file. A "DEPARAKVT" line
// starts a plan (code, description); each "CHAVENATKVT" line gives a row (source CFOP, NCM, target
// CFOP, ICMS CST, movement), which "PARTCIPANTEKVT" lines may restrict to participants (name,
// CPF/CNPJ). Every code is checked against the registries; the headers and rows are staged in
// import-mode objects and the host's review opens, from which the staged rows are saved
// (ConfirmaImportacao). Codes that are not found are informative inconsistencies with the line
// number; they never stop the import.

#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "platform/kvt/dao/Importacao_Padrao_MGR.h"

namespace escrita {

class TOKA_BASE_TPLANOCFOPCONFMGR;
class TOKA_BASE_TPLANOCFOPMGR;
class TSQLMGR;

// The row being read (−1: not given).
struct TPlanoDeParaAtual {
  int BDCODPLACFOP = -1;
  int BDCHAVE = -1;
  int BDCODNATDE = -1;
  int BDCODTER = -1;
  int BDCODNATPARA = -1;
  int BDCODCSTICMS = -1;
  int BDNCMPROD = -1;
  int BDMOVIMENTO = -1;
  int BDQTDFILTRO = -1;
  int BDCODATVM = -1;
  void IniciaVariaveis() { *this = TPlanoDeParaAtual(); }
};

// Kinds of the codes not found.
enum TTypesInc : int { dgParticipande, dgCfop, dgCst, dgNCM };

class TImportacaoPlanoDeParaMGR : public TImportacao_Padrao_MGR {
  KVT_CLASS(TImportacaoPlanoDeParaMGR, TImportacao_Padrao_MGR)

public:
  using TImportacao_Padrao_MGR::TImportacao_Padrao_MGR;
  ~TImportacaoPlanoDeParaMGR() override;

  // A process class without a table ("dmKVTConsulta", "TBSQL", "TSQL").
  static TImportacaoPlanoDeParaMGR* CreateMgr(TComponent* prOwner);

  bool Inicializa() override;
  // Reads the file set in FArquivo (its first file) and stages its plans; then opens the review,
  // or says there is nothing to import. A stopping error (a plan code that is not a number, a file
  // that cannot be read) raises after the progress closes, and no review opens.
  void Execute() override;
  void CriaDAONodos() override;
  void SetAggregates() {}
  // Opens the review "TfrImportacaoPlanoDeParaTreeViewYK" with the staged headers and rows.
  virtual void ChamaProcessoTreeView();

  // The screen's plan-code field: when above 0, every plan of the file goes into that stored plan.
  void SetCODPLANO(int prCodPlano) { FCODPLANO = prCodPlano; }
  int GetCODPLANO() const { return FCODPLANO; }
  // The answer given beforehand to the question about a plan that already exists ("Sim para todos"
  // or "Não para todos"); empty: the question is asked.
  void SetMsgCompl(const std::string& prResposta) { FMsgCompl = prResposta; }

  // Writes the staged headers and rows in one transaction: all or nothing (a failure raises with
  // the database's text and leaves them staged).
  void ConfirmaImportacao();

  TOKA_BASE_TPLANOCFOPMGR* GetPlanoTrocaDAO() const { return FPlanoTrocaDAO; }
  TOKA_BASE_TPLANOCFOPCONFMGR* GetDAOPlanoDePara() const { return FDAOPlanoDePara; }
  // Whether the last run was cancelled from the progress.
  bool GetCancelado() const { return FCancelado; }
  // Rows the last run left out because an equal row is stored in the plan or already staged.
  int GetQtdRepetidas() const { return FQtdRepetidas; }

private:
  using TAssinatura = std::tuple<int, int, int, int, int, int, int>;

  void IniciaPlano();
  void LeLinhaChave();
  void LeParticipante();
  void AdicionaPendente();
  void GravaLinha(int prCodTer);
  void AddInconsistencia(TTypesInc prTipo, const std::string& prValor);
  void CarregaLinhasExistentes(int prCodPlano);
  int ProcuraParticipante(const std::string& prDigitos);

  TOKA_BASE_TPLANOCFOPMGR* FPlanoTrocaDAO = nullptr;       // owned
  TOKA_BASE_TPLANOCFOPCONFMGR* FDAOPlanoDePara = nullptr;  // owned
  TSQLMGR* FOKA_BASE_TTABCSTICMSDAO = nullptr;             // owned, kept between runs
  TSQLMGR* FNCMDBMGR = nullptr;
  TSQLMGR* FCFOPMGR = nullptr;

  TPlanoDeParaAtual FPlanoDeParaAtual;
  std::vector<int> FListaCodTerChave;
  std::string FCNPJAnterior;
  // A participant line of the pending row was not resolved (unknown or not a CPF/CNPJ).
  bool FParticipanteRejeitado = false;

  int FCODPLANO = 0;
  int FCodigoPlano = 0;
  std::string FMsgCompl;
  int FLinhaAtual = 0;
  int FLinhaPendente = 0;  // line of the pending row
  std::string FUltimaLinha;
  int FQTDFiltros = 0;
  bool FCancelado = false;
  int FQtdRepetidas = 0;
  // Rows stored before the run in the plans it writes into, by their values.
  std::set<int> FPlanosCarregados;
  std::set<TAssinatura> FLinhasPlanos;
  // Plans whose header this run staged.
  std::set<int> FPlanosEncenados;
};

}  // namespace escrita
