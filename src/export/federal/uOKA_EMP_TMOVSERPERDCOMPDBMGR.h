#pragma once
// PER/DCOMP export data of an outgoing entry (OKA_EMP_TMOVSERPERDCOMP): the kind of export note, the
// export registration and declaration, the clearance, the destination country and the currency.

#include <vector>

#include "platform/enlace/servidor/TabelaPadrao.h"
#include "platform/kvt/PackagesUtil.h"

namespace escrita {

class TOKA_EMP_TMOVSERPERDCOMP : public TDAOFactory {
  KVT_CLASS(TOKA_EMP_TMOVSERPERDCOMP, TDAOFactory)

public:
  KVT_CONSTRUTOR_TABELA(TDAOFactory)
  KVT_COLUNA_INTEGER(CODEMP)
  KVT_COLUNA_INTEGER(CHAVE)
  KVT_COLUNA_INTEGER(CODPAIS)
  // 0 direct export, 1 through a commercial exporter (the note's participant), 2 the note type of
  // file A4; any other value takes no part in the Reintegra.
  KVT_COLUNA_INTEGER(TIPONOTA)
  KVT_COLUNA_STRING(NRREGISTRO)
  KVT_COLUNA_STRING(NUMERODE)
  KVT_COLUNA_CURRENCY(VLRDESPACHO)
  KVT_COLUNA_STRING(NRDESPACHO)
  KVT_COLUNA_STRING(MOEDA)
};

class TOKA_EMP_TMOVSERPERDCOMPMGR : public TOKA_EMP_TMOVSERPERDCOMP {
  KVT_CLASS(TOKA_EMP_TMOVSERPERDCOMPMGR, TOKA_EMP_TMOVSERPERDCOMP)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_EMP_TMOVSERPERDCOMP)
  // Dataset "tbOKA_EMP_TMOVSERPERDCOMP" on "dmYKEmpresaCadastro" (prCad) or "dmYKEmpresaConsulta";
  // the row takes the entry's key, so no key is asked of the server.
  static TOKA_EMP_TMOVSERPERDCOMPMGR* CreateMgr(TComponent* prOwner, bool prCad);
  bool Inicializa() override;

  // Deletes the entry's row (none: nothing happens).
  static void DeletaRegistro(TComponent* prOwner, int prEmpresa, int prChave);
  // "TfrLancamentoPerdcomp" with the caller's objects, only under a master that is not browsing.
  void Show(TComponent* prSender, const std::vector<TObjetoTela>& prListaObj);
};

}  // namespace escrita
