#pragma once
// TProcessoRecontabilizacaoMGR: the re-accounting of a company's period under a new on-line plan.
// Every manager handed to it that answers FoiCriadoProcessoRecontabiliza gives the statements
// that delete its link rows of the period (the link triggers take the postings with them) and
// then queues its postings again with ReContabiliza. Each manager is written on its own: its
// deletions and then its postings in one transaction (TContabilizacaoMGR::Contabilizar). A
// manager whose run added errors to the list, or raised, writes nothing: its deletions do not
// run either, so its old postings stay as they were.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/rtl/Component.h"
#include "platform/rtl/DateTime.h"

namespace escrita {

class TConexaoBanco;
class TContabilizacaoMGR;
class TDAOFactory;
class TfrStatusProcesso;
class TGORT_BASE_TINTCONFCONTASONLINEMGR;
class TInconsistencias_KVT;

// What the process lends a manager for its run.
struct TContextoRecontabilizacao {
  TfrStatusProcesso* Status = nullptr;                          // nullptr: no frame
  TContabilizacaoMGR* Contabilizacao = nullptr;                 // where the postings are queued
  TGORT_BASE_TINTCONFCONTASONLINEMGR* ConfiguracaoDePara = nullptr;  // old configuration -> new plan
};

// A manager as the re-accounting process sees it.
class TRecontabilizavel {
public:
  virtual ~TRecontabilizavel() = default;
  // Whether the manager takes part in the re-accounting.
  virtual bool FoiCriadoProcessoRecontabiliza() const = 0;
  // The caption of the manager in the process.
  virtual std::string GetDescricaoClasseRecontabiliza() const = 0;
  // Statements deleting the link rows of the company's period; run before the postings.
  virtual std::vector<std::string> GetScriptDeleteIntermediarios(TDateTime prDataInicial, TDateTime prDataFinal,
                                                                 int prPlanoNovo, int prEmpresa) = 0;
  // Queues the postings of the period in prContexto.Contabilizacao; messages go to prLista.
  virtual void ReContabiliza(TDateTime prDataInicial, TDateTime prDataFinal, int prPlanoNovo, int prEmpresa,
                             TInconsistencias_KVT* prLista, const TContextoRecontabilizacao& prContexto) = 0;
  // The accounting object the manager queues its postings in; prDoProcesso is the process's own,
  // used by managers that have none.
  virtual TContabilizacaoMGR* GetContabilizacaoRecontabiliza(TContabilizacaoMGR* prDoProcesso) {
    return prDoProcesso;
  }
};

// A data-access manager in the process: its own virtuals answer, its postings are queued in its own
// accounting object (Criar_Contabilizacao(100)). The deletion statements come from prExclusao when
// given (the managers name their statement builders differently), else from the manager's
// GetScriptDeleteIntermediarios() when it answers a text. prPreparo, when given, receives the
// context before the manager's ReContabiliza (to hand it the plan exchange or the status frame).
class TRecontabilizavelDAO : public TRecontabilizavel {
public:
  using TFuncaoExclusao = std::function<std::vector<std::string>(TDateTime, TDateTime, int, int)>;
  using TFuncaoPreparo = std::function<void(const TContextoRecontabilizacao&)>;
  explicit TRecontabilizavelDAO(TDAOFactory* prDAO, TFuncaoExclusao prExclusao = {}, TFuncaoPreparo prPreparo = {});

  bool FoiCriadoProcessoRecontabiliza() const override;
  std::string GetDescricaoClasseRecontabiliza() const override;
  std::vector<std::string> GetScriptDeleteIntermediarios(TDateTime prDataInicial, TDateTime prDataFinal,
                                                         int prPlanoNovo, int prEmpresa) override;
  // The preparation with the context, then the manager's ReContabiliza with the list (the manager
  // queues its postings in its own accounting object).
  void ReContabiliza(TDateTime prDataInicial, TDateTime prDataFinal, int prPlanoNovo, int prEmpresa,
                     TInconsistencias_KVT* prLista, const TContextoRecontabilizacao& prContexto) override;
  TContabilizacaoMGR* GetContabilizacaoRecontabiliza(TContabilizacaoMGR* prDoProcesso) override;
  TDAOFactory* GetDAO() const { return FDAO; }

private:
  TDAOFactory* FDAO;
  TFuncaoExclusao FExclusao;
  TFuncaoPreparo FPreparo;
};

class TProcessoRecontabilizacaoMGR : public TComponent {
  KVT_CLASS(TProcessoRecontabilizacaoMGR, TComponent)

public:
  explicit TProcessoRecontabilizacaoMGR(TComponent* prOwner, TConexaoBanco* prConexao = nullptr);
  ~TProcessoRecontabilizacaoMGR() override;

  // Managers of the run, in the order given (handed, not owned; the DAO form is wrapped and the
  // wrapper owned).
  void AddRecontabilizavel(TRecontabilizavel* prManager);
  void AddDAO(TDAOFactory* prDAO, TRecontabilizavelDAO::TFuncaoExclusao prExclusao = {},
              TRecontabilizavelDAO::TFuncaoPreparo prPreparo = {});
  // The status frame the run shows its steps in (not owned; nullptr: none).
  void SetStatus(TfrStatusProcesso* prStatus) { FStatus = prStatus; }

  // Re-accounts company prEmpresa from prDataInicial (to prDataFinal when above 0) under plan
  // prPlanoNovo. Messages of every manager go to prLista; a manager whose run raised gets its
  // reason as an error ("<caption>: <reason>"). True when every manager taking part was written.
  bool Executa(int prEmpresa, TDateTime prDataInicial, TDateTime prDataFinal, int prPlanoNovo,
               TInconsistencias_KVT* prLista);
  // Captions of the managers written by the last run, and of those left unwritten.
  const std::vector<std::string>& GetGravados() const { return FGravados; }
  const std::vector<std::string>& GetNaoGravados() const { return FNaoGravados; }

private:
  TConexaoBanco& Conexao() const;
  TContabilizacaoMGR* ContabilizacaoPropria();

  TConexaoBanco* FConexao;
  TfrStatusProcesso* FStatus = nullptr;
  std::vector<TRecontabilizavel*> FManagers;
  std::vector<std::unique_ptr<TRecontabilizavelDAO>> FAdaptadores;
  TDAOFactory* FDAOProprio = nullptr;  // owned (component child); carries the process's accounting object
  std::unique_ptr<TGORT_BASE_TINTCONFCONTASONLINEMGR> FConfiguracaoDePara;
  std::vector<std::string> FGravados;
  std::vector<std::string> FNaoGravados;
};

}  // namespace escrita
