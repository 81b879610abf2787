#pragma once
// Payments to beneficiaries that were not identified (OKA_EMP_TBENEFNAOENCONTRADO), the rows the
// EFD-Reinf event R-4040 declares: per company and key, the payment's date, nature of income,
// amounts, IRRF and the process by force of which IRRF was not withheld.

#include "platform/enlace/servidor/TabelaPadrao.h"

namespace escrita {

class TEdit_Codigo_Search_KVT;

class TOKA_EMP_TBENEFNAOENCONTRADO : public TDAOFactory {
  KVT_CLASS(TOKA_EMP_TBENEFNAOENCONTRADO, TDAOFactory)

public:
  KVT_CONSTRUTOR_TABELA(TDAOFactory)

  KVT_COLUNA_INTEGER(CODEMP)
  KVT_COLUNA_INTEGER(CHAVE)
  KVT_COLUNA_DATA(DATAPAGTO)
  KVT_COLUNA_INTEGER(CODNATREND)
  KVT_COLUNA_CURRENCY(VLRPAGTO)
  KVT_COLUNA_CURRENCY(BASEIRRF)
  KVT_COLUNA_CURRENCY(DALIQIRRF)
  KVT_COLUNA_CURRENCY(VLRIRRF)
  KVT_COLUNA_STRING(DESCCOMP)
  KVT_COLUNA_INTEGER(CODPROCESSO)
  KVT_COLUNA_INTEGER(CODINDPROCESSO)
  KVT_COLUNA_CURRENCY(BASEIRRFINF)
  KVT_COLUNA_CURRENCY(VLRIRRFINF)
  KVT_COLUNA_CURRENCY(VLRDEPJUD)
  // The bookkeeping date may be null: a Null variant empties it; the getter then answers the zero date.
  TDateTime GetDATAESCCONT();
  void SetDATAESCCONT(const Variant& prValor);
};

class TOKA_EMP_TBENEFNAOENCONTRADOMGR : public TOKA_EMP_TBENEFNAOENCONTRADO {
  KVT_CLASS(TOKA_EMP_TBENEFNAOENCONTRADOMGR, TOKA_EMP_TBENEFNAOENCONTRADO)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_EMP_TBENEFNAOENCONTRADO)
  // Dataset "tbOKA_EMP_TBENEFNAOENCONTRADO" on "dmYKEmpresaCadastro" (prCad) or "dmYKEmpresaConsulta".
  static TOKA_EMP_TBENEFNAOENCONTRADOMGR* CreateMgr(TComponent* prOwner, bool prCad);
  // The same opened for structure only.
  static TOKA_EMP_TBENEFNAOENCONTRADOMGR* CreateMgrFirst0(TComponent* prOwner, bool prCad);
  // The user never types the key: it comes from GetChaveServidor.
  bool Inicializa() override;
  // The first of prQtd new keys of company prCodEmp.
  static int GetChaveServidor(int prCodEmp, int prQtd);
  // The payments with the nature's official code (BDCODNATRENDDESC; a payment of an unknown nature is
  // not listed), the caption "Não retenção de tributos - IRRF" (BDDESCPROCESSO) and the process number
  // (BDNROPROCESSO, empty without a process); restricted by the edit's master conditions when given.
  void PreencheConsulta(TEdit_Codigo_Search_KVT* prEdit = nullptr);
};

}  // namespace escrita
