#include "platform/kvt/dao/ProcessoRecontabilizacao.h"

#include <exception>

#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/StatusProcesso.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/ConfContasOnlineTroca.h"
#include "platform/kvt/dao/ContabilizacaoMGR.h"
#include "platform/kvt/dao/DAOFactory.h"
#include "platform/kvt/dao/SQLMGR.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"

namespace escrita {

// ---- a data-access manager in the process ---------------------------------------------------------

TRecontabilizavelDAO::TRecontabilizavelDAO(TDAOFactory* prDAO, TFuncaoExclusao prExclusao, TFuncaoPreparo prPreparo)
    : FDAO(prDAO), FExclusao(std::move(prExclusao)), FPreparo(std::move(prPreparo)) {}

bool TRecontabilizavelDAO::FoiCriadoProcessoRecontabiliza() const {
  return FDAO && FDAO->FoiCriadoProcessoRecontabiliza();
}

std::string TRecontabilizavelDAO::GetDescricaoClasseRecontabiliza() const {
  if (!FDAO) return {};
  const std::string w = FDAO->GetDescricaoClasseRecontabiliza();
  return w.empty() ? std::string(FDAO->ClassName()) : w;
}

std::vector<std::string> TRecontabilizavelDAO::GetScriptDeleteIntermediarios(TDateTime prDataInicial,
                                                                              TDateTime prDataFinal, int prPlanoNovo,
                                                                              int prEmpresa) {
  if (FExclusao) return FExclusao(prDataInicial, prDataFinal, prPlanoNovo, prEmpresa);
  std::vector<std::string> w;
  if (FDAO) {
    const std::string s = FDAO->GetScriptDeleteIntermediarios();
    if (!Trim(s).empty()) w.push_back(s);
  }
  return w;
}

void TRecontabilizavelDAO::ReContabiliza(TDateTime prDataInicial, TDateTime prDataFinal, int prPlanoNovo,
                                         int prEmpresa, TInconsistencias_KVT* prLista,
                                         const TContextoRecontabilizacao& prContexto) {
  if (FPreparo) FPreparo(prContexto);
  if (FDAO) FDAO->ReContabiliza(prDataInicial, prDataFinal, prPlanoNovo, prEmpresa, prLista);
}

TContabilizacaoMGR* TRecontabilizavelDAO::GetContabilizacaoRecontabiliza(TContabilizacaoMGR* prDoProcesso) {
  return FDAO ? FDAO->Criar_Contabilizacao(100) : prDoProcesso;
}

// ---- the process ---------------------------------------------------------------------------------

TProcessoRecontabilizacaoMGR::TProcessoRecontabilizacaoMGR(TComponent* prOwner, TConexaoBanco* prConexao)
    : TComponent(prOwner), FConexao(prConexao) {}

TProcessoRecontabilizacaoMGR::~TProcessoRecontabilizacaoMGR() = default;

TConexaoBanco& TProcessoRecontabilizacaoMGR::Conexao() const {
  return FConexao ? *FConexao : TConexaoBanco::Atual();
}

void TProcessoRecontabilizacaoMGR::AddRecontabilizavel(TRecontabilizavel* prManager) {
  if (prManager) FManagers.push_back(prManager);
}

void TProcessoRecontabilizacaoMGR::AddDAO(TDAOFactory* prDAO, TRecontabilizavelDAO::TFuncaoExclusao prExclusao,
                                          TRecontabilizavelDAO::TFuncaoPreparo prPreparo) {
  if (!prDAO) return;
  FAdaptadores.push_back(std::make_unique<TRecontabilizavelDAO>(prDAO, std::move(prExclusao), std::move(prPreparo)));
  FManagers.push_back(FAdaptadores.back().get());
}

TContabilizacaoMGR* TProcessoRecontabilizacaoMGR::ContabilizacaoPropria() {
  if (!FDAOProprio) {
    FDAOProprio = TSQLMGR::CreateMgr(this);
    FDAOProprio->SetConexao(&Conexao());
  }
  return FDAOProprio->Criar_Contabilizacao(100);
}

bool TProcessoRecontabilizacaoMGR::Executa(int prEmpresa, TDateTime prDataInicial, TDateTime prDataFinal,
                                           int prPlanoNovo, TInconsistencias_KVT* prLista) {
  if (!prLista) throw Exception("Recontabilização sem a lista de inconsistências.");
  if (prEmpresa <= 0) throw Exception("Empresa não informada para a recontabilização.");
  if (prDataInicial.Value <= 0) throw Exception("Data inicial não informada para a recontabilização.");
  if (prDataFinal.Value > 0 && prDataFinal.Value < prDataInicial.Value)
    throw Exception("Data final anterior à data inicial da recontabilização.");
  FGravados.clear();
  FNaoGravados.clear();
  if (!FConfiguracaoDePara) FConfiguracaoDePara = std::make_unique<TGORT_BASE_TINTCONFCONTASONLINEMGR>(nullptr, &Conexao());

  int wParticipantes = 0;
  for (TRecontabilizavel* m : FManagers)
    if (m->FoiCriadoProcessoRecontabiliza()) ++wParticipantes;
  if (FStatus) {
    FStatus->setPrimaryMaxProgress(wParticipantes);
    FStatus->setPrimaryStatusProgress(0);
  }

  bool wTudo = true;
  int wPasso = 0;
  for (TRecontabilizavel* m : FManagers) {
    if (!m->FoiCriadoProcessoRecontabiliza()) continue;
    const std::string wDescricao = m->GetDescricaoClasseRecontabiliza();
    if (FStatus) {
      if (FStatus->getCancel()) {
        prLista->Add_Atencao("Recontabilização cancelada pelo usuário antes de: " + wDescricao);
        FNaoGravados.push_back(wDescricao);
        wTudo = false;
        continue;
      }
      FStatus->setPrimaryStatusLabel(wDescricao);
      FStatus->setPrimaryStatusProgress(++wPasso);
    }
    TContabilizacaoMGR* wContab = m->GetContabilizacaoRecontabiliza(ContabilizacaoPropria());
    // What a previous use left queued is not this run's.
    wContab->LimpaInsert_Adicional();
    TContextoRecontabilizacao wContexto;
    wContexto.Status = FStatus;
    wContexto.Contabilizacao = wContab;
    wContexto.ConfiguracaoDePara = FConfiguracaoDePara.get();
    const int wErrosAntes = prLista->CountErros();
    bool wGravou = false;
    try {
      const std::vector<std::string> wExclusoes =
          m->GetScriptDeleteIntermediarios(prDataInicial, prDataFinal, prPlanoNovo, prEmpresa);
      m->ReContabiliza(prDataInicial, prDataFinal, prPlanoNovo, prEmpresa, prLista, wContexto);
      if (prLista->CountErros() == wErrosAntes) {
        wContab->Contabilizar(wExclusoes);
        wGravou = true;
      }
    } catch (const std::exception& e) {
      prLista->Add_Erro(wDescricao + ": " + e.what());
    }
    wContab->LimpaInsert_Adicional();
    if (wGravou) {
      FGravados.push_back(wDescricao);
    } else {
      FNaoGravados.push_back(wDescricao);
      wTudo = false;
    }
  }
  return wTudo;
}

}  // namespace escrita
