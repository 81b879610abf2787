#pragma once
// Set-based rebuild of the Simples Nacional rows of the stored entries of one company (incoming,
// outgoing, service entries of a date range, or the per-CFOP lines of readings), or, in bulk-import
// mode, of one import session: one script that deletes the rows of the selected entries and then
// inserts, statement by statement, one row per item from the company's plan; each insert fills
// only items still without a row, so the order of the statements is the priority of the
// configurations.

#include <memory>
#include <string>
#include <vector>

#include "platform/enlace/servidor/TabelaPadrao.h"
#include "platform/kvt/dao/SQLMGR.h"

namespace escrita {

class TCheckBox_Padrao_KVT;
class TComboBox;
class TEdit_Codigo_Search_KVT;
class TEdit_Date_Padrao_KVT;
class TInconsistencias_KVT;

class TAtualizacaoBasesSNPadraoMGR : public TDAOFactory {
  KVT_CLASS(TAtualizacaoBasesSNPadraoMGR, TDAOFactory)

public:
  KVT_CONSTRUTOR_TABELA(TDAOFactory)
  using TMontaJoin = void (TAtualizacaoBasesSNPadraoMGR::*)(int prAtividade, int prPlano);

  bool Inicializa() override;

  void SetEditCodEmp(TEdit_Codigo_Search_KVT* p) { FEditCodEmp = p; }
  TEdit_Codigo_Search_KVT* GetEditCodEmp() const { return FEditCodEmp; }
  void SetEditDataIni(TEdit_Date_Padrao_KVT* p) { FEditDataIni = p; }
  void SetEditDataFin(TEdit_Date_Padrao_KVT* p) { FEditDataFin = p; }
  // Also copies its checked state into the restriction to entries with differences.
  void SetCheckSomenteComDiferencas(TCheckBox_Padrao_KVT* p);
  void SetSomenteNotasComDif(bool p) { FSomenteNotasComDif = p; }
  bool GetSomenteNotasComDif() const { return FSomenteNotasComDif; }
  void SetDAOLancamento(TDAOFactory* p) { FDAOLancamento = p; }
  void SetTabelaMovimento(const std::string& p) { FTabelaMovimento = p; }
  void SetTabelaItens(const std::string& p) { FTabelaItens = p; }
  void SetTabelaSN(const std::string& p) { FTabelaSN = p; }
  const std::string& GetTabelaMovimento() const { return FTabelaMovimento; }
  const std::string& GetTabelaItens() const { return FTabelaItens; }
  const std::string& GetTabelaSN() const { return FTabelaSN; }
  void SetCampoData(const std::string& p) { FCampoData = p; }
  void SetCampoOrdem(const std::string& p) { FCampoOrdem = p; }
  void SetCampoChaveSN(const std::string& p) { FCampoChaveSN = p; }
  // Bulk-import mode: the three tables become their session tables (call after Inicializa).
  void SetHugeFileForTpIntegracao(bool prValor);
  bool GetHugeFileForTpIntegracao() const { return FHugeFile; }
  // Where a failure of the script goes in bulk-import mode (the import's inconsistency list).
  void SetInconsistencias(TInconsistencias_KVT* p) { FInconsistencias = p; }
  // Runs prAtualizacao (freed here) over an import's session prSessao: the company and the run's
  // dates as the update reads them, through edits of its own; failures of its script go to
  // prInconsistencias.
  static void ExecutaParaSessao(TAtualizacaoBasesSNPadraoMGR* prAtualizacao, int prEmpresa, TDateTime prIni,
                                TDateTime prFim, int prSessao, TInconsistencias_KVT* prInconsistencias);
  // The database's text of the last failure, empty after a success.
  const std::string& GetErro() const { return FErro; }
  const TStringListSQL* GetScriptSL() const { return FScriptSL.get(); }

  virtual std::string getCamposSelect();
  virtual std::string getCamposSelectComApelidos();
  virtual std::string getCamposSubSelectMovimento();
  virtual std::string getSubSelectMovimento();
  virtual std::string GetSelectJoinItens();
  // Builds the whole script into prScript (empty for a company outside the Simples Nacional or
  // without activity).
  virtual void MontaScript(TStringListSQL& prScript);
  virtual void MontaScriptDelete(TStringListSQL& prScript);
  virtual void MontaScriptInsert(int prCodAtivSN, int prCodPlanoSN, TStringListSQL& prScript);
  // Builds and runs the script; true on success.
  virtual bool Execute();
  // The insert statement without the service filter lines.
  void MontaScriptHugeFile(int prCodAtivSN, int prCodPlanoSN, TStringListSQL& prScript);

  void MontaInnerJoinNatPreponderante(int prAtividade, int prPlano);
  void MontaInnerJoinNatNaoPreponderante(int prAtividade, int prPlano);

  // Withholding and other-city bases of an activity (0 when it has none).
  static int GetBaseRetencaoAnexoSN(int prAtividade);
  static int GetBaseMunAnexoSN(int prAtividade);

protected:
  std::string getWhereData();
  void AddScriptInsert(TStringListSQL& prLista, bool prPegarComercioIndustriaPraServico);
  virtual bool AceitaAtividade(int prAtividade, bool prPegarComercioIndustriaPraServico);
  virtual bool EhServico() const { return false; }
  std::string JoinNatureza(int prAtividade, int prPlano, bool prPreponderante);

  TEdit_Codigo_Search_KVT* FEditCodEmp = nullptr;
  TEdit_Date_Padrao_KVT* FEditDataIni = nullptr;
  TEdit_Date_Padrao_KVT* FEditDataFin = nullptr;
  TCheckBox_Padrao_KVT* FCheckSomenteComDiferencas = nullptr;
  TDAOFactory* FDAOLancamento = nullptr;
  std::string FTabelaMovimento, FTabelaItens, FTabelaSN;
  std::string FCampoData, FCampoOrdem, FCampoChaveSN;
  bool FHugeFile = false;
  bool FSomenteNotasComDif = false;
  TInconsistencias_KVT* FInconsistencias = nullptr;
  std::string FErro;
  std::unique_ptr<TStringListSQL> FSql;
  std::unique_ptr<TStringListSQL> FScriptSL;
  std::vector<int> FAtividades;
  int FPlano = 1;
  TMontaJoin FInnerJoinProcedureAtual = nullptr;
  TMontaJoin FInnerJoinAtvPreponderanteProcedure = nullptr;
  TMontaJoin FInnerJoinNatPreponderanteProcedure = nullptr;
  TMontaJoin FInnerJoinAtvNaoPreponderanteProcedure = nullptr;
  TMontaJoin FInnerJoinNatNaoPreponderanteProcedure = nullptr;
  TMontaJoin FInnerJoinAtvNaoPreponderanteProcedureRetencaoISS = nullptr;
  TMontaJoin FInnerJoinNatNaoPreponderanteProcedureRetencaoISS = nullptr;
  TMontaJoin FInnerJoinAtvNaoPreponderanteProcedureMunicipal = nullptr;
  TMontaJoin FInnerJoinNatNaoPreponderanteProcedureMunicipal = nullptr;
};

class TAtualizacaoBasesSNServicoMGR : public TAtualizacaoBasesSNPadraoMGR {
  KVT_CLASS(TAtualizacaoBasesSNServicoMGR, TAtualizacaoBasesSNPadraoMGR)

public:
  KVT_CONSTRUTOR_TABELA(TAtualizacaoBasesSNPadraoMGR)
  static TAtualizacaoBasesSNServicoMGR* CreateMgr(TComponent* prOwner);
  bool Inicializa() override;
  // Kind of service: index 0 issued, 1 received, any other both.
  void SetComboTipLan(TComboBox* p) { FComboTipLan = p; }

  std::string getCamposSelect() override;
  std::string getCamposSelectComApelidos() override;
  std::string getCamposSubSelectMovimento() override;
  std::string getSubSelectMovimento() override;
  std::string GetSelectJoinItens() override;

  void MontaInnerJoinAtvPreponderante(int prAtividade, int prPlano);
  void MontaInnerJoinAtvNaoPreponderante(int prAtividade, int prPlano);
  void MontaInnerJoinAtvRetencaoISS(int prAtividade, int prPlano);
  void MontaInnerJoinNatRetencaoISS(int prAtividade, int prPlano);
  void MontaInnerJoinAtvMunicipal(int prAtividade, int prPlano);
  void MontaInnerJoinNatMunicipal(int prAtividade, int prPlano);

protected:
  bool AceitaAtividade(int prAtividade, bool prPegarComercioIndustriaPraServico) override;
  bool EhServico() const override { return true; }

private:
  TComboBox* FComboTipLan = nullptr;
};

class TAtualizacaoBasesSNEntradaSaidaMGR : public TAtualizacaoBasesSNPadraoMGR {
  KVT_CLASS(TAtualizacaoBasesSNEntradaSaidaMGR, TAtualizacaoBasesSNPadraoMGR)

public:
  KVT_CONSTRUTOR_TABELA(TAtualizacaoBasesSNPadraoMGR)
};

class TAtualizacaoBasesSNSaidaMGR : public TAtualizacaoBasesSNEntradaSaidaMGR {
  KVT_CLASS(TAtualizacaoBasesSNSaidaMGR, TAtualizacaoBasesSNEntradaSaidaMGR)

public:
  KVT_CONSTRUTOR_TABELA(TAtualizacaoBasesSNEntradaSaidaMGR)
  static TAtualizacaoBasesSNSaidaMGR* CreateMgr(TComponent* prOwner, bool prHugeFileForTpIntegracao = false);
  bool Inicializa() override;
};

class TAtualizacaoBasesSNEntradaMGR : public TAtualizacaoBasesSNEntradaSaidaMGR {
  KVT_CLASS(TAtualizacaoBasesSNEntradaMGR, TAtualizacaoBasesSNEntradaSaidaMGR)

public:
  KVT_CONSTRUTOR_TABELA(TAtualizacaoBasesSNEntradaSaidaMGR)
  static TAtualizacaoBasesSNEntradaMGR* CreateMgr(TComponent* prOwner);
  bool Inicializa() override;
};

class TAtualizacaoBasesSNReducaoZMGR : public TAtualizacaoBasesSNPadraoMGR {
  KVT_CLASS(TAtualizacaoBasesSNReducaoZMGR, TAtualizacaoBasesSNPadraoMGR)

public:
  KVT_CONSTRUTOR_TABELA(TAtualizacaoBasesSNPadraoMGR)
  static TAtualizacaoBasesSNReducaoZMGR* CreateMgr(TComponent* prOwner, bool prHugeFileForTpIntegracao = false);
  bool Inicializa() override;
};

}  // namespace escrita
