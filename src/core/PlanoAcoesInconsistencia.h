#pragma once
// The framework side of the plan of inconsistency actions (the company's import options):
// - TACOESINCONSMGR, base of the plan's table class: loads the row of a plan;
// - TPlanoAcoesInconsistencia, base of the registries that ask whether an imported row that differs
//   from the stored one updates it: they keep the plan handed to them and, when one is assigned,
//   take the answer from its options instead of asking the user.

#include <string>

#include "platform/kvt/dao/DAOFactory.h"

namespace escrita {

class TACOESINCONSMGR : public TDAOFactory {
  KVT_CLASS(TACOESINCONSMGR, TDAOFactory)

public:
  using TDAOFactory::TDAOFactory;

  // Reads the row of plan prCodPlano (OKA_BASE_TACOESINCONS.BDCODPLANOINCONS); plan 0, or one that
  // does not exist, leaves no row, so every option reads no or 0.
  void SetDAOAcoesInconsistenciaExistentes(int prCodPlano);

  // Whether a plan row is held.
  virtual bool ExisteConfiguracao();
};

class TPlanoAcoesInconsistencia : public TDAOFactory {
  KVT_CLASS(TPlanoAcoesInconsistencia, TDAOFactory)

public:
  using TDAOFactory::TDAOFactory;
  ~TPlanoAcoesInconsistencia() override;

  // The plan whose options answer this registry's questions; handed, not owned (dropped when it is
  // freed first).
  void SetOKA_BASE_TACOESINCONSMGR(TACOESINCONSMGR* prPlano);
  TACOESINCONSMGR* GetOKA_BASE_TACOESINCONSMGR() const { return FDAOOKA_BASE_TACOESINCONSMGR; }
  bool GetAssigned_DAOOKA_BASE_TACOESINCONSMGR() const { return FDAOOKA_BASE_TACOESINCONSMGR != nullptr; }

  // prSim when the yes/no option prCampo of the plan's current row is set, else prNao (also without a
  // plan or without a row).
  int GetConfAcoesInconsistenciaBool(const std::string& prCampo, int prSim, int prNao);

  // The answer kept for the rest of the run: 0 not asked yet, 6 yes, 7 no, 13 no to all, 14 yes to all.
  int GetMsgAtualizacao() const { return FMsgAtualizacao; }
  void SetMsgAtualizacao(int prResposta) { FMsgAtualizacao = prResposta; }

  bool Inicializa() override;

protected:
  void Notification(TComponent* prComponent, TOperation prOperation) override;

private:
  TACOESINCONSMGR* FDAOOKA_BASE_TACOESINCONSMGR = nullptr;
  int FMsgAtualizacao = 0;
};

}  // namespace escrita
