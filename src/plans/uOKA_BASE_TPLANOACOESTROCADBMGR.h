#pragma once
// The manager of the exchange-plan rows.

#include <string>

#include "plans/uOKA_BASE_TPLANOACOESTROCADB.h"

namespace escrita {
class TEdit_Codigo_Search_KVT;
}

namespace escrita {

class TOKA_BASE_TPLANOACOESTROCAMGR : public TOKA_BASE_TPLANOACOESTROCA {
  KVT_CLASS(TOKA_BASE_TPLANOACOESTROCAMGR, TOKA_BASE_TPLANOACOESTROCA)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_BASE_TPLANOACOESTROCA)
  // Dataset "tbOKA_BASE_TPLANOACOESTROCA" on "dmYKCadastro" (prCad) or "dmYKConsulta"; rows posted
  // in import mode with prIntegracao.
  static TOKA_BASE_TPLANOACOESTROCAMGR* CreateMgr(TComponent* prOwner, bool prCad, bool prIntegracao);

  // Recounts BDQTDFILTRO of one stored row (after its lists changed); false when the row is absent.
  static bool RecontaFiltros(int prPlano, int prChave);
};

// The participant ("PARTICIPANTE") or NCM list of plan rows.
class TOKA_BASE_TPLANOACOESTROCA_F11MGR : public TDAOFactory {
  KVT_CLASS(TOKA_BASE_TPLANOACOESTROCA_F11MGR, TDAOFactory)

public:
  KVT_CONSTRUTOR_TABELA(TDAOFactory)
  static TOKA_BASE_TPLANOACOESTROCA_F11MGR* CreateMgr(TComponent* prOwner, const std::string& prCampo, bool prCad,
                                                      bool prIntegracao);

  KVT_COLUNA_INTEGER(CODPLATROCA)
  KVT_COLUNA_INTEGER(CHAVE)

  const std::string& Tabela() const { return FTabela; }
  // Opens the list of one plan row.
  void load(int prPlano, int prChave);
  // Replaces the list of one plan row with what the edit holds: its single code when above 0,
  // else its selection; then recounts the row's filters. The caller's transaction frames it.
  void save(int prCodPlaTroca, int prChave, const TEdit_Codigo_Search_KVT& prEdit);

private:
  std::string FTabela;
  std::string FColuna;  // BDCODTER or BDNCMPROD
};

}  // namespace escrita
