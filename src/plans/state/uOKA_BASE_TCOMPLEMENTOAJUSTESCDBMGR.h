#pragma once
// Legal references that complete the adjustment codes of Santa Catarina
// (OKA_BASE_TCOMPLEMENTOAJUSTESC), and the readable text built from one.

#include <string>

#include "platform/enlace/servidor/TabelaPadrao.h"

namespace escrita {

class TOKA_BASE_TCOMPLEMENTOAJUSTESC : public TDAOFactory {
  KVT_CLASS(TOKA_BASE_TCOMPLEMENTOAJUSTESC, TDAOFactory)

public:
  KVT_CONSTRUTOR_TABELA(TDAOFactory)

  KVT_COLUNA_INTEGER(CODCOMPAJU)
  KVT_COLUNA_STRING(TEXTOLEGAL)
  KVT_COLUNA_STRING(NUMERO)
  KVT_COLUNA_INTEGER(ANOEDICAO)
  KVT_COLUNA_STRING(ANEXO)
  KVT_COLUNA_STRING(ARTIGO)
  KVT_COLUNA_STRING(INCISO)
  KVT_COLUNA_STRING(ALINEA)
  KVT_COLUNA_STRING(ITEM)
  KVT_COLUNA_STRING(EMENDA)
  KVT_COLUNA_STRING(TTD)
};

class TOKA_BASE_TCOMPLEMENTOAJUSTESCMGR : public TOKA_BASE_TCOMPLEMENTOAJUSTESC {
  KVT_CLASS(TOKA_BASE_TCOMPLEMENTOAJUSTESCMGR, TOKA_BASE_TCOMPLEMENTOAJUSTESC)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_BASE_TCOMPLEMENTOAJUSTESC)
  // Dataset "tbOKA_BASE_TCOMPLEMENTOAJUSTESC" on "dmYKCadastro" (prCad) or "dmYKConsulta"; nothing is opened.
  static TOKA_BASE_TCOMPLEMENTOAJUSTESCMGR* CreateMgr(TComponent* prOwner, bool prCad);
  // The same binding in structure-only mode.
  static TOKA_BASE_TCOMPLEMENTOAJUSTESCMGR* CreateMgrFirst0(TComponent* prOwner, bool prCad);

  // The code of a new reference: the highest of a block of prQtdChave reserved by the server.
  int GetChaveServidor(int prChave, int prQtdChave);

  // Every reference.
  void SelectConsulta();

  // The reference of the current row of prDAO (any object with the columns above) as it is read:
  // "[DL: legal text, number/yy, annex, article, clause, sub-clause, item]" with the parts present,
  // then "[ER: amendment]" and "[TTD: treatment]" when given; values trimmed. "" without a row.
  static std::string GetDescricaoComplementar(TDAOFactory* prDAO);
  std::string GetDescricaoComplementar() { return GetDescricaoComplementar(this); }
};

}  // namespace escrita
