#pragma once
// Natures of the PIS/COFINS credit base (OKA_BASE_TNATBCPISCOFINS).

#include <string>
#include <vector>

#include "core/uTabelaCodigoPadrao.h"

namespace escrita {

class TOKA_BASE_TNATBCPISCOFINS : public TDAOFactory {
  KVT_CLASS(TOKA_BASE_TNATBCPISCOFINS, TDAOFactory)

public:
  KVT_CONSTRUTOR_TABELA(TDAOFactory)

  KVT_COLUNA_INTEGER(CODNATBC)
  KVT_COLUNA_STRING(DESCRICAO)
  KVT_COLUNA_STRING(REGEXP)
};

class TOKA_BASE_TNATBCPISCOFINSMGR : public TOKA_BASE_TNATBCPISCOFINS {
  KVT_CLASS(TOKA_BASE_TNATBCPISCOFINSMGR, TOKA_BASE_TNATBCPISCOFINS)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_BASE_TNATBCPISCOFINS)
  ~TOKA_BASE_TNATBCPISCOFINSMGR() override;
  // Dataset "tbOKA_BASE_TNATBCPISCOFINS" on "dmYKCadastro" (prCad) or "dmYKConsulta"; tpTable; nothing is opened.
  static TOKA_BASE_TNATBCPISCOFINSMGR* CreateMgr(TComponent* prOwner, bool prCad);

  bool Inicializa() override;

  // The lookup child: a second manager of this class, owned, nil until SetDAONatBCPISCofinsExistentes.
  TOKA_BASE_TNATBCPISCOFINSMGR* GetDAONatBCPISCofinsExistentes() const { return FDAONatBCPISCofinsExistentes; }
  // The one manager of this class serving the list (nullptr for a nil list); prWhere is not used.
  static TOKA_BASE_TNATBCPISCOFINSMGR* GetDAONatBCPISCofins(TComponent* prOwner, TObjListaDAOConsulta* prObjListaDaoConsulta, const std::string& prWhere = "");
  // Registers this manager in its own consultation list, creates the lookup child once (left closed).
  void SetDAONatBCPISCofinsExistentes();
  // The natures the asking screen (three owner levels up) may use.
  void GetConsulta();
  static void SetDescricoesNatBC(TDAOFactory* prDAO, TDAOFactory* prDAOCodigo, TDBGrid* prGrid, const std::string& prFieldDesc, const std::string& prFieldRegExp, bool prItens);


private:
  TOKA_BASE_TNATBCPISCOFINSMGR* FDAONatBCPISCofinsExistentes = nullptr;
};

}  // namespace escrita
