#pragma once
// Additional ICMS-ST data of a product line: the screen reads and writes them itself; the manager
// only opens it.

#include "entries/headers/DadosComplementaresPadrao.h"

namespace escrita {

class TOKA_EMP_DADOSADCICMSST : public TDadosComplementaresPadraoProdutoSpedDBMGR {
  KVT_CLASS(TOKA_EMP_DADOSADCICMSST, TDadosComplementaresPadraoProdutoSpedDBMGR)

public:
  KVT_CONSTRUTOR_TABELA(TDadosComplementaresPadraoProdutoSpedDBMGR)
  bool Inicializa() override;
};

class TOKA_EMP_DADOSADCICMSSTMGR : public TOKA_EMP_DADOSADCICMSST {
  KVT_CLASS(TOKA_EMP_DADOSADCICMSSTMGR, TOKA_EMP_DADOSADCICMSST)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_EMP_DADOSADCICMSST)
  // "TfrDadosAuxICMSST" with this manager, owned by this manager's owner whatever prSender is; the
  // screen's edits are not loaded.
  void Show(TComponent* prSender) override;
};

}  // namespace escrita
