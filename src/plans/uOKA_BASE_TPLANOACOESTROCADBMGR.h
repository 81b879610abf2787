#pragma once
// The manager of the exchange-plan rows.

#include <string>

#include "plans/uOKA_BASE_TPLANOACOESTROCADB.h"
#include "platform/kvt/dao/TextoSQL.h"

namespace escrita {
class TEdit_Codigo_Search_KVT;
class TObjListaDAOConsulta;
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
  // A new row key of plan prPlano, issued by the application server.
  int GetNovaChave(int prPlano);

  // True when the nature list of row (prPlano, prChave) holds natures flagged as returns; their
  // codes, as "(12,22)", are then in ListaCFOP (else it is empty).
  bool VerificaListaCFOP(int prPlano, int prChave);
  const std::string& ListaCFOP() const { return FListaCFOP; }

  // True when the current row carries a withholding or deduction action.
  bool GetPossuiAcoesReteDed();

private:
  std::string FListaCFOP;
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

// Amounts added to (sum) or subtracted from (subtraction) a composed base, per plan row and tax.
class TOKA_BASE_TSOMABC : public TDAOFactory {
  KVT_CLASS(TOKA_BASE_TSOMABC, TDAOFactory)

public:
  KVT_CONSTRUTOR_TABELA(TDAOFactory)
  KVT_COLUNA_INTEGER(CODTPIMP)
  KVT_COLUNA_INTEGER(CODPLATROCA)
  KVT_COLUNA_INTEGER(CHAVE)
  KVT_COLUNA_STRING(SOMANFPROD)
  KVT_COLUNA_STRING(SOMADESPACE)
  KVT_COLUNA_STRING(SOMAFRETE)
  KVT_COLUNA_STRING(SOMAIPI)
  KVT_COLUNA_STRING(SOMAST)
  KVT_COLUNA_STRING(SOMAREDBC)
  KVT_COLUNA_STRING(SOMABASEISS)
  KVT_COLUNA_STRING(SOMAICMS)
};

class TOKA_BASE_TSOMABCMGR : public TOKA_BASE_TSOMABC {
  KVT_CLASS(TOKA_BASE_TSOMABCMGR, TOKA_BASE_TSOMABC)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_BASE_TSOMABC)
  static TOKA_BASE_TSOMABCMGR* CreateMgr(TComponent* prOwner, bool prCad, bool prIntegracao);
  // The sum rows of plan prCodPlaTroca (every plan when not above 0) and of the rows of
  // OKA_BASE_TPLANOACOESTROCA T meeting prWhere (a condition built by the caller, when not blank).
  static std::string GetSQLSomaBCExistentes(int prCodPlaTroca, const TTextoSQL& prWhere);
  // Joins the consultation list and opens those rows.
  void SetDAOSomaBCExistentes(int prCodPlaTroca, const TTextoSQL& prWhere);
  // The sum object of the consultation list, created and opened by the first call; later calls
  // answer it as it is. nullptr without a list.
  static TOKA_BASE_TSOMABCMGR* GetDAOSomaBC(TComponent* prOwner, TObjListaDAOConsulta* prLista, int prCodPlaTroca,
                                            const TTextoSQL& prWhere);
};

class TOKA_BASE_TSUBTRACAOBC : public TDAOFactory {
  KVT_CLASS(TOKA_BASE_TSUBTRACAOBC, TDAOFactory)

public:
  KVT_CONSTRUTOR_TABELA(TDAOFactory)
  KVT_COLUNA_INTEGER(CODTPIMP)
  KVT_COLUNA_INTEGER(CODPLATROCA)
  KVT_COLUNA_INTEGER(CHAVE)
  KVT_COLUNA_STRING(SUBNFPROD)
  KVT_COLUNA_STRING(SUBDESPACE)
  KVT_COLUNA_STRING(SUBFRETE)
  KVT_COLUNA_STRING(SUBDESC)
  KVT_COLUNA_STRING(SUBIPI)
  KVT_COLUNA_STRING(SUBST)
  KVT_COLUNA_STRING(SUBREDBC)
  KVT_COLUNA_STRING(SUBBASEISS)
  KVT_COLUNA_STRING(SUBICMS)
};

class TOKA_BASE_TSUBTRACAOBCMGR : public TOKA_BASE_TSUBTRACAOBC {
  KVT_CLASS(TOKA_BASE_TSUBTRACAOBCMGR, TOKA_BASE_TSUBTRACAOBC)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_BASE_TSUBTRACAOBC)
  static TOKA_BASE_TSUBTRACAOBCMGR* CreateMgr(TComponent* prOwner, bool prCad, bool prIntegracao);
  static std::string GetSQLSubtracaoBCExistentes(int prCodPlaTroca, const TTextoSQL& prWhere);
  void SetDAOSubtracaoBCExistentes(int prCodPlaTroca, const TTextoSQL& prWhere);
  static TOKA_BASE_TSUBTRACAOBCMGR* GetDAOSubtracaoBC(TComponent* prOwner, TObjListaDAOConsulta* prLista,
                                                      int prCodPlaTroca, const TTextoSQL& prWhere);
};

}  // namespace escrita
