#pragma once
// Manager of the codes of ICMS-ST (prefixes 10 to 19) and of the rate differential (20 to 39):
// consultation by state, validity rule, the shared lookup of the consultation list and the
// description fill of a row.

#include "core/uOKA_BASE_TTABAJUICMSSTDB.h"
#include "platform/kvt/dao/TextoSQL.h"

namespace escrita {

class TObjListaDAOConsulta;

class TOKA_BASE_TTABAJUICMSSTMGR : public TOKA_BASE_TTABAJUICMSST {
  KVT_CLASS(TOKA_BASE_TTABAJUICMSSTMGR, TOKA_BASE_TTABAJUICMSST)
  KVT_CONSTRUTOR_TABELA(TOKA_BASE_TTABAJUICMSST)

  // "dmYKCadastro" with prCad, else "dmYKConsulta"; dataset "TBOKA_BASE_TTABAJUICMSST".
  static TOKA_BASE_TTABAJUICMSSTMGR* CreateMGR(TComponent* prOwner, bool prCad);

  // The user does not type the keys; the lookup child is cleared.
  bool Inicializa() override;

  // Codes of state prCODUF (0: every state) with the differential prefixes (prIsDifal) or the ST
  // ones; a state without such codes lists every code without state.
  void GetConsulta(int prCODUF, bool prIsDifal);
  // Whether code prCodigoAjuste (BDCODAJUICMSST) is valid at reference prReferencia (YYYYMM).
  bool GetCodigoAjusteValido(int prCodigoAjuste, int prReferencia);

  // The one manager of this class that serves the consultation list (nullptr without a list);
  // prWhere is accepted and not used.
  static TOKA_BASE_TTABAJUICMSSTMGR* GetDAOTTABAJUICMSST(TComponent* prOwner, TObjListaDAOConsulta* prObjListaDaoConsulta,
                                                         const TTextoSQL& prWhere = TTextoSQL());
  // Lists the manager in its own consultation list when that list holds none of this class.
  void AdicionarListaDAOConsulta();
  // Prepares the lookup child (created closed: a search on it searches the whole table).
  void SetDAOTTABAJUICMSSTExistentes();
  TOKA_BASE_TTABAJUICMSSTMGR* DAOTTABAJUICMSSTExistentes() const { return FDAOTTABAJUICMSSTExistentes; }

  // Fills BDDESCAJU and BDCODAJUST of prDAO's current row from the lookup table, by the
  // BDCODAJUICMSST of the current row of prGrid (the data set shown by the grid); empty texts
  // when the code is not found. A target column prDAO lacks is skipped. prItens is not used.
  static void SetDescricoesTTABAJUICMSST(TDAOFactory* prDAO, TDAOFactory* prDAOTTABAJUICMSST, TDAOFactory* prGrid,
                                         bool prItens);

private:
  TOKA_BASE_TTABAJUICMSSTMGR* FDAOTTABAJUICMSSTExistentes = nullptr;
  void Notification(TComponent* prComponent, TOperation prOperation) override;
};

}  // namespace escrita
