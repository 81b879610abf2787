#pragma once
// Indicators of the origin of a PIS/COFINS credit of other documents (OKA_BASE_TAB_IND_ORIG_CRED).

#include <string>
#include <vector>

#include "core/uTabelaCodigoPadrao.h"

namespace escrita {

class TOKA_BASE_TAB_IND_ORIG_CRED : public TDAOFactory {
  KVT_CLASS(TOKA_BASE_TAB_IND_ORIG_CRED, TDAOFactory)

public:
  KVT_CONSTRUTOR_TABELA(TDAOFactory)

  KVT_COLUNA_INTEGER(IND_ORIG_CRED)
  KVT_COLUNA_INTEGER(INDICADOR)
  KVT_COLUNA_STRING(DESCRICAO)
};

class TOKA_BASE_TAB_IND_ORIG_CREDMGR : public TOKA_BASE_TAB_IND_ORIG_CRED {
  KVT_CLASS(TOKA_BASE_TAB_IND_ORIG_CREDMGR, TOKA_BASE_TAB_IND_ORIG_CRED)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_BASE_TAB_IND_ORIG_CRED)
  ~TOKA_BASE_TAB_IND_ORIG_CREDMGR() override;
  // Dataset "TBOKA_BASE_TAB_IND_ORIG_CRED" on "dmYKCadastro" (prCad) or "dmYKConsulta"; tpTable; nothing is opened.
  static TOKA_BASE_TAB_IND_ORIG_CREDMGR* CreateMgr(TComponent* prOwner, bool prCad);

  bool Inicializa() override;

  // The lookup child: a second manager of this class, owned, nil until SetDAOTAB_IND_ORIG_CREDExistentes.
  TOKA_BASE_TAB_IND_ORIG_CREDMGR* GetDAOTAB_IND_ORIG_CREDExistentes() const { return FDAOTAB_IND_ORIG_CREDExistentes; }
  // The one manager of this class serving the list (nullptr for a nil list).
  static TOKA_BASE_TAB_IND_ORIG_CREDMGR* GetDAOTAB_IND_ORIG_CRED(TComponent* prOwner, TObjListaDAOConsulta* prObjListaDaoConsulta);
  // Registers this manager in its own consultation list, creates the lookup child once, and opens its consultation.
  void SetDAOTAB_IND_ORIG_CREDExistentes();
  // Every origin, at the workstation's current reference.
  void GetConsulta();
  // BDINDICADOR to BDIND_ORIG_CRED_EXP (-1 when the code is not found), BDDESCRICAO to bdDESCIND_ORIG_CRED.
  static void SetDescricoesTAB_IND_ORIG_CRED(TDAOFactory* prDAO, TDAOFactory* prTAB_IND_ORIG_CRED, TDBGrid* prGrid, bool prItens);

private:
  TOKA_BASE_TAB_IND_ORIG_CREDMGR* FDAOTAB_IND_ORIG_CREDExistentes = nullptr;
};

}  // namespace escrita
