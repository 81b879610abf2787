#pragma once
// Participants of the host (TTERCEIRO): the shared read-only registry the entry managers search by
// code when they need a participant's registration number during a checking or import run. As a
// registry that asks whether an imported participant updates the stored one, it takes the plan of
// inconsistency actions.

#include "core/PlanoAcoesInconsistencia.h"
#include "platform/enlace/servidor/TabelaPadrao.h"

namespace escrita {

class TObjListaDAOConsulta;

class TTERCEIROMGR : public TPlanoAcoesInconsistencia {
  KVT_CLASS(TTERCEIROMGR, TPlanoAcoesInconsistencia)

public:
  KVT_CONSTRUTOR_TABELA(TPlanoAcoesInconsistencia)

  KVT_COLUNA_INTEGER(CODTER)
  KVT_COLUNA_STRING(NOMETER)
  KVT_COLUNA_STRING(CGCTER)
  KVT_COLUNA_INTEGER(CODCID)

  // TTERCEIRO / "tbTerceiro" on "dmYKCadastro" (prCad) or "dmYKConsulta".
  static TTERCEIROMGR* CreateMgr(TComponent* prOwner, bool prCad);
  // The participants manager of a consultation list: the one the list holds, or a new one owned
  // by prOwner, loaded with every participant and added to the list; without a list, a new one
  // owned by prOwner, loaded.
  static TTERCEIROMGR* GetDAOTerceiro(TComponent* prOwner, TObjListaDAOConsulta* prLista);
  // The participant whose "BDCODTER" (code) or "BDCGCTER" (CNPJ/CPF as stored) equals prValor,
  // loaded into prExistente when given, else into a new manager owned by prOwner that the caller
  // frees; empty when there is none. Any other column is refused.
  static TTERCEIROMGR* getParticipantePorDoc(const std::string& prCampo, const Variant& prValor,
                                             TComponent* prOwner = nullptr, TTERCEIROMGR* prExistente = nullptr);
  // The code of a participant new in the registry, for the host's participant screen to store it
  // under: drawn from the sequence the imports draw their new participants' codes from (above
  // every stored code, passing over the codes this manager holds), so a participant stored while
  // an import's review is open never takes a code that import holds.
  int GetCodigoNovo();
  // The registration number (CNPJ/CPF as stored) of a participant, "" when not found.
  std::string GetCGCTerceiro(int prCodTer);
  // Whether a participant of an import is inconsistent: neither registered nor among the
  // consistent participants staged by the participants' import session prSessao.
  bool ParticipanteInconsistente(int prCodTer, int prSessao);
};

}  // namespace escrita
