#pragma once
// Base of every table that hangs on an entry (status history, SPED register rows, complements):
// the two leading key columns BDCODEMP and BDCHAVE.

#include "platform/enlace/servidor/TabelaPadrao.h"

namespace escrita {

class TLancamentoPadraoMGR;
class TCustomEdit;

class TDAOFactoryLancamento_YK : public TDAOFactory {
  KVT_CLASS(TDAOFactoryLancamento_YK, TDAOFactory)

public:
  KVT_CONSTRUTOR_TABELA(TDAOFactory)

  KVT_COLUNA_INTEGER(CODEMP)
  KVT_COLUNA_INTEGER(CHAVE)
};

class TDAOFactoryLancamento_YKMGR : public TDAOFactoryLancamento_YK {
  KVT_CLASS(TDAOFactoryLancamento_YKMGR, TDAOFactoryLancamento_YK)

public:
  KVT_CONSTRUTOR_TABELA(TDAOFactoryLancamento_YK)
  ~TDAOFactoryLancamento_YKMGR() override;

  // The screen's company and entry-key edits and the parent header manager; handed, not owned.
  TCustomEdit* getEditCODEMP() const { return FEditCODEMP; }
  void setEditCODEMP(TCustomEdit* prEdit) { FEditCODEMP = prEdit; }
  TCustomEdit* getEditCHAVE() const { return FEditCHAVE; }
  void setEditCHAVE(TCustomEdit* prEdit) { FEditCHAVE = prEdit; }
  TLancamentoPadraoMGR* GetDaoLancamentoPadrao() const { return FDaoLancamentoPadrao; }
  void SetDaoLancamentoPadrao(TLancamentoPadraoMGR* prDao) { FDaoLancamentoPadrao = prDao; }

  bool Inicializa() override;

private:
  TCustomEdit* FEditCODEMP = nullptr;
  TCustomEdit* FEditCHAVE = nullptr;
  TLancamentoPadraoMGR* FDaoLancamentoPadrao = nullptr;
};

}  // namespace escrita
