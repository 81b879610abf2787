#pragma once
// Simples Nacional rows of entry items (one per item line and Simples Nacional key): on which
// revenue base of the company's plan the item's accounting value falls and how each tax is treated.
// - TOKA_EMP_TMOVPADRAOSN / TOKA_EMP_TMOVPADRAOSNMGR: the columns and the base manager;
// - TOKA_EMP_TMOVENTSN / TOKA_EMP_TMOVENTSNMGR: the rows of incoming items (OKA_EMP_TMOVENTSN),
//   created by the incoming item manager.

#include <string>

#include "platform/enlace/servidor/TabelaPadrao.h"

namespace escrita {

class TOKA_EMP_TMOVPADRAOSN : public TDAOFactory {
  KVT_CLASS(TOKA_EMP_TMOVPADRAOSN, TDAOFactory)

public:
  KVT_CONSTRUTOR_TABELA(TDAOFactory)

  KVT_COLUNA_INTEGER(CODEMP)
  KVT_COLUNA_INTEGER(CHAVE)
  KVT_COLUNA_INTEGER(ORDEM)
  KVT_COLUNA_INTEGER(CHAVESN)
  KVT_COLUNA_INTEGER(CODBASESN)
  KVT_COLUNA_CURRENCY(VLRBASE)
  KVT_COLUNA_INTEGER(CODNAT)
  KVT_COLUNA_INTEGER(CODATIVSIMPNAC)
  KVT_COLUNA_INTEGER(CODPLANOCONFSN)
  KVT_COLUNA_INTEGER(CODCONFSN)
  KVT_COLUNA_INTEGER(CODTIPOIMPPIS)
  KVT_COLUNA_INTEGER(CODTIPOIMPCOFINS)
  KVT_COLUNA_INTEGER(CODTIPOIMPCSLL)
  KVT_COLUNA_INTEGER(CODTIPOIMPICMS)
  KVT_COLUNA_INTEGER(CODTIPOIMPINSSCPP)
  KVT_COLUNA_INTEGER(CODTIPOIMPIRPJ)
  KVT_COLUNA_INTEGER(CODTIPOIMPIPI)
  KVT_COLUNA_INTEGER(CODTIPOIMPISS)
  KVT_COLUNA_INTEGER(CODCID)
  KVT_COLUNA_INTEGER(CODCONFATVMSN)
  KVT_COLUNA_INTEGER(CODATVM)
};

class TOKA_EMP_TMOVPADRAOSNMGR : public TOKA_EMP_TMOVPADRAOSN {
  KVT_CLASS(TOKA_EMP_TMOVPADRAOSNMGR, TOKA_EMP_TMOVPADRAOSN)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_EMP_TMOVPADRAOSN)

  bool Inicializa() override;
  // The host screen of the rows (each table names its own).
  virtual std::string GetClassForm();
  // Opens the host screen of the rows with this manager as its only object.
  void Show(TComponent* prSender);
};

class TOKA_EMP_TMOVENTSN : public TOKA_EMP_TMOVPADRAOSNMGR {
  KVT_CLASS(TOKA_EMP_TMOVENTSN, TOKA_EMP_TMOVPADRAOSNMGR)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_EMP_TMOVPADRAOSNMGR)
  bool Inicializa() override;
};

class TOKA_EMP_TMOVENTSNMGR : public TOKA_EMP_TMOVENTSN {
  KVT_CLASS(TOKA_EMP_TMOVENTSNMGR, TOKA_EMP_TMOVENTSN)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_EMP_TMOVENTSN)
  // OKA_EMP_TMOVENTSN, dataset "TBOKA_EMP_TMOVENTSN"; tpIntegracao with prIntegracao, else
  // tpMemory numbering "BDCHAVESN"; every row of the registry loaded; tree aggregation 2.
  static TOKA_EMP_TMOVENTSNMGR* CreateMgr(TComponent* prOwner, bool prCad, bool prIntegracao = false);
  bool Inicializa() override;
  std::string GetClassForm() override;               // "TfrLancamentoBaseSimplesNacionalEntrada"
  std::string GetIndiceEspecialImportacao() override;  // "BDCODEMP;BDCHAVE;BDORDEM;BDCHAVESN"
};

}  // namespace escrita
