#pragma once
// Natures of revenue of the EFD-Contribuições (OKA_BASE_TTAB_NATREC), by the CST they serve.

#include <string>
#include <vector>

#include "core/uTabelaCodigoPadrao.h"
#include "platform/kvt/controles/Edit_Codigo_Search_KVT.h"

namespace escrita {

class TOKA_BASE_TTAB_NATREC : public TDAOFactory {
  KVT_CLASS(TOKA_BASE_TTAB_NATREC, TDAOFactory)

public:
  KVT_CONSTRUTOR_TABELA(TDAOFactory)

  KVT_GET_INTEGER(GetCODNATREC, "BDCODNATREC") KVT_SET_VARIANT(SetCODNATREC, "BDCODNATREC")
  KVT_COLUNA_INTEGER(CODUNIMED)
  KVT_COLUNA_INTEGER(NATREC)
  KVT_COLUNA_STRING(DESCRICAO)
  KVT_COLUNA_FLOAT(ALIQPIS)
  KVT_COLUNA_FLOAT(ALIQCOF)
  KVT_COLUNA_INTEGER(INIESC)
  KVT_COLUNA_INTEGER(TERMESC)
  KVT_COLUNA_INTEGER(TITULO)
  KVT_COLUNA_STRING(TABELA)
  KVT_COLUNA_STRING(CST)
};

class TOKA_BASE_TTAB_NATRECMGR : public TOKA_BASE_TTAB_NATREC {
  KVT_CLASS(TOKA_BASE_TTAB_NATRECMGR, TOKA_BASE_TTAB_NATREC)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_BASE_TTAB_NATREC)
  ~TOKA_BASE_TTAB_NATRECMGR() override;
  // Dataset "TBOKA_BASE_TTAB_NATREC" on "dmYKCadastro" (prCad) or "dmYKConsulta"; tpTable; nothing is opened.
  static TOKA_BASE_TTAB_NATRECMGR* CreateMgr(TComponent* prOwner, bool prCad);

  bool Inicializa() override;

  // The lookup child: a second manager of this class, owned, nil until SetDAONatRecExistentes.
  TOKA_BASE_TTAB_NATRECMGR* GetDAONatRecExistentes() const { return FDAONatRecExistentes; }
  // The one manager of this class serving the list (nullptr for a nil list); prWhere is not used.
  static TOKA_BASE_TTAB_NATRECMGR* GetDAONatRec(TComponent* prOwner, TObjListaDAOConsulta* prObjListaDaoConsulta, const std::string& prWhere = "");
  // Registers this manager in its own consultation list, creates the lookup child once (left closed).
  void SetDAONatRecExistentes();
  // The natures of the CSTs in the first two master controls of prEdit (each once; every nature
  // when both are empty), ordered by CST.
  void GetConsulta(TEdit_Codigo_Search_KVT* prEdit);
  static void SetDescricoesNatRec(TDAOFactory* prDAO, TDAOFactory* prDAONatRec, TDBGrid* prGrid,
                                  const std::string& prFieldDesc, bool prItens);


private:
  TOKA_BASE_TTAB_NATRECMGR* FDAONatRecExistentes = nullptr;
};

}  // namespace escrita
