/*
 * Decides, during an import run, whether a stored row that differs from the imported one is
 * updated. The table class loads the row of one plan; the registry class borrows a pointer to it
 * and reads its options. FMsgAtualizacao carries the answer from one question to the next, and
 * Inicializa clears it together with the plan.
 */
#include "core/PlanoAcoesInconsistencia.h"

#include "platform/kvt/Ambiente.h"
#include "platform/kvt/Dialogos.h"

#include "platform/rtl/StrUtils.h"

namespace escrita {

void TACOESINCONSMGR::SetDAOAcoesInconsistenciaExistentes(int prCodPlano) {
  EmptyDataSetDao();
  CommandText("SELECT * FROM OKA_BASE_TACOESINCONS WHERE BDCODPLANOINCONS = " + IntToStr(prCodPlano));
}

bool TACOESINCONSMGR::ExisteConfiguracao() { return !IsEmpty(); }

TPlanoAcoesInconsistencia::~TPlanoAcoesInconsistencia() { FDAOOKA_BASE_TACOESINCONSMGR = nullptr; }

void TPlanoAcoesInconsistencia::SetOKA_BASE_TACOESINCONSMGR(TACOESINCONSMGR* prPlano) {
  // The free notification stays mutual (whichever dies first unhooks the other); only the plan in
  // use is kept.
  FDAOOKA_BASE_TACOESINCONSMGR = prPlano;
  if (prPlano) prPlano->FreeNotification(this);
}

int TPlanoAcoesInconsistencia::GetConfAcoesInconsistenciaBool(const std::string& prCampo, int prSim, int prNao) {
  if (!FDAOOKA_BASE_TACOESINCONSMGR) return prNao;
  return FDAOOKA_BASE_TACOESINCONSMGR->FieldByName(prCampo).AsBoolean() ? prSim : prNao;
}

// Only the two "to all" answers are reused; a plain yes or no is replaced by the next question's
// answer. A plan gives mrYesToAll or mrNoToAll, so the prCampo of the first question settles the
// later ones too, even if they pass another field, until the answer is reset.
int TPlanoAcoesInconsistencia::RespostaAtualizacao(const std::string& prPergunta, const std::string& prCampo) {
  if (FMsgAtualizacao == mrYesToAll || FMsgAtualizacao == mrNoToAll) return FMsgAtualizacao;
  if (FDAOOKA_BASE_TACOESINCONSMGR)
    FMsgAtualizacao = GetConfAcoesInconsistenciaBool(prCampo, mrYesToAll, mrNoToAll);
  else if (TAmbiente::GetDesassistido())
    FMsgAtualizacao = mrNoToAll;
  else
    FMsgAtualizacao = MessageDlgKVT(prPergunta, mtConfirmation, TMsgDlgButtons{mbYes, mbNo, mbNoToAll, mbYesToAll}, 0,
                                    {"&Sim", "&Não", "Não para t&odos", "Sim para &todos"});
  return FMsgAtualizacao;
}

bool TPlanoAcoesInconsistencia::AtualizaRegistro(int prResposta) {
  return prResposta == mrYes || prResposta == mrYesToAll;
}

bool TPlanoAcoesInconsistencia::Inicializa() {
  TDAOFactory::Inicializa();
  SetOKA_BASE_TACOESINCONSMGR(nullptr);
  FMsgAtualizacao = 0;
  return true;
}

void TPlanoAcoesInconsistencia::Notification(TComponent* prComponent, TOperation prOperation) {
  TDAOFactory::Notification(prComponent, prOperation);
  // Without this the pointer would dangle once the plan is freed before the registry.
  if (prOperation == opRemove && prComponent == FDAOOKA_BASE_TACOESINCONSMGR) FDAOOKA_BASE_TACOESINCONSMGR = nullptr;
}

}  // namespace escrita
