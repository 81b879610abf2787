#pragma once
// Shared registries of the energy and communication registers: classification codes of items by
// document model (OKA_BASE_TTABCLASSENETEL) and revenue types of communication documents
// (OKA_BASE_TTABTPREC), each with a manager that hands one loaded copy to every caller of a
// consultation list.

#include <string>

#include "core/uTabelaCodigoPadrao.h"

namespace escrita {

class TOKA_BASE_TTABCLASSENETEL : public TDAOFactory {
  KVT_CLASS(TOKA_BASE_TTABCLASSENETEL, TDAOFactory)

public:
  KVT_CONSTRUTOR_TABELA(TDAOFactory)
  KVT_GET_INTEGER(GetCODCLAENETEL, "BDCODCLAENETEL") KVT_SET_VARIANT(SetCODCLAENETEL, "BDCODCLAENETEL")
  KVT_GET_STRING(GetDESCLAENETEL, "BDDESCLAENETEL") KVT_SET_VARIANT(SetDESCLAENETEL, "BDDESCLAENETEL")
};

class TOKA_BASE_TTABCLASSENETELMGR : public TOKA_BASE_TTABCLASSENETEL {
  KVT_CLASS(TOKA_BASE_TTABCLASSENETELMGR, TOKA_BASE_TTABCLASSENETEL)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_BASE_TTABCLASSENETEL)
  ~TOKA_BASE_TTABCLASSENETELMGR() override;
  // Dataset "TBOKA_BASE_TTABCLASSENETEL" on "dmYKCadastro" (prCad) or "dmYKConsulta"; the whole table.
  static TOKA_BASE_TTABCLASSENETELMGR* CreateMgr(TComponent* prOwner, bool prCad);
  bool Inicializa() override;

  TOKA_BASE_TTABCLASSENETELMGR* DAOTabClassEnetelExistentes() const { return FDAOTabClassEnetelExistentes; }
  // The one manager of exactly this class in the list (a new one appended when there is none);
  // nullptr without a list. prWhere is not used.
  static TOKA_BASE_TTABCLASSENETELMGR* GetDAOTabClassEnetel(TComponent* prOwner, TObjListaDAOConsulta* prObjListaDaoConsulta,
                                                            const std::string& prWhere = "");
  // Registers this manager in its list and creates its inner copy once.
  void SetDAOTabClassEnetelExistentes();
  // The codes of one document model (21 when prModelo is blank), by code.
  void GetConsulta(const std::string& prModelo);

private:
  TOKA_BASE_TTABCLASSENETELMGR* FDAOTabClassEnetelExistentes = nullptr;
};

class TOKA_BASE_TTABTPREC : public TDAOFactory {
  KVT_CLASS(TOKA_BASE_TTABTPREC, TDAOFactory)

public:
  KVT_CONSTRUTOR_TABELA(TDAOFactory)
  KVT_GET_INTEGER(GetCODTPREC, "BDCODTPREC") KVT_SET_VARIANT(SetCODTPREC, "BDCODTPREC")
  KVT_GET_STRING(GetCODEXPTPREC, "BDCODEXPTPREC") KVT_SET_VARIANT(SetCODEXPTPREC, "BDCODEXPTPREC")
  KVT_GET_STRING(GetDESCTPREC, "BDDESCTPREC") KVT_SET_VARIANT(SetDESCTPREC, "BDDESCTPREC")
};

class TOKA_BASE_TTABTPRECMGR : public TOKA_BASE_TTABTPREC {
  KVT_CLASS(TOKA_BASE_TTABTPRECMGR, TOKA_BASE_TTABTPREC)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_BASE_TTABTPREC)
  ~TOKA_BASE_TTABTPRECMGR() override;
  // Dataset "TBOKA_BASE_TTABTPREC" on "dmYKCadastro" (prCad) or "dmYKConsulta"; the whole table.
  static TOKA_BASE_TTABTPRECMGR* CreateMgr(TComponent* prOwner, bool prCad);
  bool Inicializa() override;

  TOKA_BASE_TTABTPRECMGR* DAOTabTpRecExistentes() const { return FDAOTabTpRecExistentes; }
  static TOKA_BASE_TTABTPRECMGR* GetDAOTabTpRec(TComponent* prOwner, TObjListaDAOConsulta* prObjListaDaoConsulta,
                                                const std::string& prWhere = "");
  void SetDAOTabTpRecExistentes();

private:
  TOKA_BASE_TTABTPRECMGR* FDAOTabTpRecExistentes = nullptr;
};

}  // namespace escrita
