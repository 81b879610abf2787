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

  // Whether an imported row that differs from the stored one updates it. A "to all" answer already
  // given stands for the rest of the run; otherwise the plan answers (its yes/no option prCampo, as
  // yes to all or no to all) when one is assigned, else the user is asked prPergunta (which ends with
  // "Deseja atualizá-lo com os dados da importação!") with "&Sim", "&Não", "Não para t&odos",
  // "Sim para &todos". An unattended run without a plan answers no to all: stored data are never
  // changed without an answer. The answer is kept (GetMsgAtualizacao) and returned: 6, 7, 13 or 14.
  int RespostaAtualizacao(const std::string& prPergunta, const std::string& prCampo);
  // Yes or yes to all: the stored row takes the imported data; otherwise the staged row is marked
  // BDINCONSISTENTE = 2 and the stored row is left as it is.
  static bool AtualizaRegistro(int prResposta);

  bool Inicializa() override;

protected:
  void Notification(TComponent* prComponent, TOperation prOperation) override;

private:
  TACOESINCONSMGR* FDAOOKA_BASE_TACOESINCONSMGR = nullptr;
  int FMsgAtualizacao = 0;
};

}  // namespace escrita
