#pragma once
// Filter keys of the automatic cost-centre plans (OKA_BASE_TPLANOFILTROSCCAUTO): the queries of the
// plan screens and the next key issued by the application server. The manager owns a participants
// manager and an actions manager for the keys it edits.

#include <string>
#include <vector>

#include "platform/rtl/Component.h"

namespace escrita {

class TConexaoBanco;
class TOKA_BASE_TPLANOACOESCCAUTOMGR;
class TOKA_BASE_TPLANOACOESCCAUTO_TERMGR;

class TOKA_BASE_TPLANOFILTROSCCAUTOMGR : public TComponent {
  KVT_CLASS(TOKA_BASE_TPLANOFILTROSCCAUTOMGR, TComponent)

public:
  static TOKA_BASE_TPLANOFILTROSCCAUTOMGR* CreateMgr(TComponent* prOwner, TConexaoBanco& prConexao) {
    return new TOKA_BASE_TPLANOFILTROSCCAUTOMGR(prOwner, prConexao);
  }
  TOKA_BASE_TPLANOFILTROSCCAUTOMGR(TComponent* prOwner, TConexaoBanco& prConexao);

  // Every column of the plan's keys (table order), by key.
  std::vector<std::vector<std::string>> Select_Edit(int prCodPlanoCCAuto);
  // Whether the plan has a key (the code-search edit's check of a plan code).
  bool ExistePlano(int prCodPlanoCCAuto);
  // The plan's keys for the list screen: plan, key, participant's document kind, other-document
  // type's description, real-estate operation type's description, payment condition, city name,
  // municipal activity's description and the nine movement flags; by key.
  std::vector<std::vector<std::string>> Select_Consulta(int prCodPlanoCCAuto);
  // Next filter key from the application server.
  int GetChaveServidor(int prCodPlano, int prChave, int prQtdChave);

  TOKA_BASE_TPLANOACOESCCAUTO_TERMGR* GetParticipantes() const { return FParticipantes; }
  TOKA_BASE_TPLANOACOESCCAUTOMGR* GetAcoes() const { return FAcoes; }

private:
  TConexaoBanco& FConexao;
  TOKA_BASE_TPLANOACOESCCAUTO_TERMGR* FParticipantes;
  TOKA_BASE_TPLANOACOESCCAUTOMGR* FAcoes;
};

}  // namespace escrita
