#pragma once
// Values added per municipality reported in register 1400 (OKA_EMP_TMOVVALAGRE1400), per company
// and reference month; the generators of the assessment write rows of origin 141.

#include "platform/enlace/servidor/TabelaPadrao.h"

namespace escrita {

class TOKA_EMP_TMOVVALAGRE1400 : public TDAOFactory {
  KVT_CLASS(TOKA_EMP_TMOVVALAGRE1400, TDAOFactory)

public:
  KVT_CONSTRUTOR_TABELA(TDAOFactory)

  KVT_COLUNA_INTEGER(CODEMP)
  KVT_COLUNA_INTEGER(CHAVE)
  KVT_COLUNA_INTEGER(CODCID)
  KVT_COLUNA_VARIANT(ORDEMITEM1400)
  KVT_COLUNA_VARIANT(CODTIPO)
  KVT_COLUNA_INTEGER(CODTIPOVALAGRE)
  KVT_COLUNA_VARIANT(CODPROD)
  KVT_COLUNA_INTEGER(REFLAN)
  KVT_COLUNA_CURRENCY(VALOR)
};

class TOKA_EMP_TMOVVALAGRE1400MGR : public TOKA_EMP_TMOVVALAGRE1400 {
  KVT_CLASS(TOKA_EMP_TMOVVALAGRE1400MGR, TOKA_EMP_TMOVVALAGRE1400)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_EMP_TMOVVALAGRE1400)
  // Dataset "tbOKA_EMP_TMOVVALAGRE1400" on "dmYKEmpresaCadastro" (prCad) or "dmYKEmpresaConsulta",
  // post type 0; the key is never typed on the client.
  static TOKA_EMP_TMOVVALAGRE1400MGR* CreateMgr(TComponent* prOwner, bool prCad);
  bool Inicializa() override;

  // A new key (BDCHAVE) of a row of company prEmpresa, from the application server.
  static int getChaveServidor(int prEmpresa);
};

}  // namespace escrita
