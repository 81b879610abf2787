#pragma once
// ICMS revenue codes (OKA_BASE_TTABCODICMSREC): key, export code, description.

#include <string>
#include <vector>

#include "core/uTabelaCodigoPadrao.h"

namespace escrita {

class TOKA_BASE_TTABCODICMSREC : public TDAOFactory {
  KVT_CLASS(TOKA_BASE_TTABCODICMSREC, TDAOFactory)

public:
  KVT_CONSTRUTOR_TABELA(TDAOFactory)

  KVT_COLUNA_INTEGER(CODICMSREC)
  KVT_COLUNA_STRING(ICMSRECEXP)
  KVT_COLUNA_STRING(DESCICMSREC)
};

class TOKA_BASE_TTABCODICMSRECMGR : public TOKA_BASE_TTABCODICMSREC {
  KVT_CLASS(TOKA_BASE_TTABCODICMSRECMGR, TOKA_BASE_TTABCODICMSREC)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_BASE_TTABCODICMSREC)
  ~TOKA_BASE_TTABCODICMSRECMGR() override;
  // Dataset "TBOKA_BASE_TTABCODICMSREC" on "dmYKCadastro" (prCad) or "dmYKConsulta"; tpTable; nothing is opened.
  static TOKA_BASE_TTABCODICMSRECMGR* CreateMGR(TComponent* prOwner, bool prCad);

  bool Inicializa() override;

  // The lookup child: a second manager of this class, owned, nil until SetDAOTTABCODICMSRECExistentes.
  TOKA_BASE_TTABCODICMSRECMGR* GetDAOTTABCODICMSRECExistentes() const { return FDAOTTABCODICMSRECExistentes; }
  // The one manager of this class serving the list (nullptr for a nil list); prWhere is not used.
  static TOKA_BASE_TTABCODICMSRECMGR* GetDAOTTABCODICMSREC(TComponent* prOwner, TObjListaDAOConsulta* prObjListaDaoConsulta, const std::string& prWhere = "");
  // Registers this manager in its own consultation list, creates the lookup child once (left closed).
  void SetDAOTTABCODICMSRECExistentes();
  // "select * from OKA_BASE_TTABCODICMSREC"
  void GetConsulta();
  // The description fill of the row of prDAO from prDAOICMSRec (key BDCODICMSREC of the grid's current row).
  static void SetDescricoesTTabCodICMSRec(TDAOFactory* prDAO, TDAOFactory* prDAOICMSRec, TDBGrid* prGrid, bool prItens);
  // Fills the columns prFieldsAtu of the staged rows of prDAO from this table, keyed by BDCODICMSREC.
  static void SetDescricoesTTabCodICMSRec_HugeFile(TDAOFactory* prDAO, const std::vector<std::string>& prFieldsAtu);


private:
  TOKA_BASE_TTABCODICMSRECMGR* FDAOTTABCODICMSRECExistentes = nullptr;
};

}  // namespace escrita
