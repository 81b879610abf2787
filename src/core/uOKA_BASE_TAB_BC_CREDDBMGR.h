#pragma once
// Natures of the credit base of other documents (OKA_BASE_TAB_BC_CRED).

#include <string>
#include <vector>

#include "core/uTabelaCodigoPadrao.h"

namespace escrita {

class TOKA_BASE_TAB_BC_CRED : public TDAOFactory {
  KVT_CLASS(TOKA_BASE_TAB_BC_CRED, TDAOFactory)

public:
  KVT_CONSTRUTOR_TABELA(TDAOFactory)

  KVT_COLUNA_INTEGER(NAT_BC_CRED)
  KVT_COLUNA_STRING(DESCRICAO)
  KVT_COLUNA_INTEGER(NAT_BC_CRED_EXP)
};

class TOKA_BASE_TAB_BC_CREDMGR : public TOKA_BASE_TAB_BC_CRED {
  KVT_CLASS(TOKA_BASE_TAB_BC_CREDMGR, TOKA_BASE_TAB_BC_CRED)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_BASE_TAB_BC_CRED)
  ~TOKA_BASE_TAB_BC_CREDMGR() override;
  // Dataset "TBOKA_BASE_TAB_BC_CRED" on "dmYKCadastro" (prCad) or "dmYKConsulta"; tpTable; nothing is opened.
  static TOKA_BASE_TAB_BC_CREDMGR* CreateMgr(TComponent* prOwner, bool prCad);

  bool Inicializa() override;

  // The lookup child: a second manager of this class, owned, nil until SetDAOTAB_BC_CREDExistentes.
  TOKA_BASE_TAB_BC_CREDMGR* GetDAOTAB_BC_CREDExistentes() const { return FDAOTAB_BC_CREDExistentes; }
  // The one manager of this class serving the list (nullptr for a nil list); prWhere is not used.
  static TOKA_BASE_TAB_BC_CREDMGR* GetDAOTAB_BC_CRED(TComponent* prOwner, TObjListaDAOConsulta* prObjListaDaoConsulta);
  // Registers this manager in its own consultation list, creates the lookup child once, and opens its consultation.
  void SetDAOTAB_BC_CREDExistentes();
  // The natures the asking screen (three owner levels up) may use.
  void GetConsulta();
  static void SetDescricoesTAB_BC_CRED(TDAOFactory* prDAO, TDAOFactory* prDAOCodigo, TDBGrid* prGrid, bool prItens);


private:
  TOKA_BASE_TAB_BC_CREDMGR* FDAOTAB_BC_CREDExistentes = nullptr;
};

}  // namespace escrita
