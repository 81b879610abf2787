#pragma once
// The opening balances of block M the user types (credits of earlier periods or of a predecessor
// company, withheld amounts still to deduct), read by the assessment and by records 1100/1500 and
// 1300/1700; and the user's own control entries of the use of credits. The managers keep and list
// the rows; keys come from the application server.

#include <string>

#include "platform/enlace/servidor/TabelaPadrao.h"
#include "platform/rtl/Currency.h"
#include "platform/rtl/Variant.h"

namespace escrita::contribuicoes {

class TOKA_EMP_TSALDOSBLOCOM : public TDAOFactory {
  KVT_CLASS(TOKA_EMP_TSALDOSBLOCOM, TDAOFactory)

public:
  KVT_CONSTRUTOR_TABELA(TDAOFactory)

  KVT_COLUNA_INTEGER(CODEMP)
  KVT_COLUNA_INTEGER(CHAVE)
  KVT_COLUNA_INTEGER(CODSCP)
  KVT_COLUNA_INTEGER(REFSOC)
  KVT_COLUNA_INTEGER(REFERENCIA)
  KVT_COLUNA_INTEGER(REFAPUSALDO)
  // May be null: a null value survives as a null variant.
  KVT_COLUNA_VARIANT(CODCRE_4_3_6)
  KVT_COLUNA_VARIANT(CODIND_NAT_RET)
  KVT_COLUNA_VARIANT(ORIGEMCRED)
  KVT_COLUNA_VARIANT(TIPONATREC)
  // "TRUE" / "FALSE" texts, also as Booleans.
  KVT_COLUNA_STRING(CREDFISCAL)
  KVT_COLUNA_STRING(CREDRETIDOS)
  bool GetCREDFISCAL_Bool() { return Verdadeiro(GetCREDFISCAL()); }
  void SetCREDFISCAL_Bool(bool prValor) { SetCREDFISCAL(prValor ? "TRUE" : "FALSE"); }
  bool GetCREDRETIDOS_Bool() { return Verdadeiro(GetCREDRETIDOS()); }
  void SetCREDRETIDOS_Bool(bool prValor) { SetCREDRETIDOS(prValor ? "TRUE" : "FALSE"); }
  KVT_COLUNA_INTEGER(TIPOPROD)
  KVT_COLUNA_STRING(CNPJCEDENTE)
  KVT_COLUNA_CURRENCY(VLRCREPIS)
  KVT_COLUNA_CURRENCY(VLRCRECOFINS)
  KVT_COLUNA_CURRENCY(VLRRETPIS)
  KVT_COLUNA_CURRENCY(VLRRETCOFINS)

private:
  static bool Verdadeiro(const std::string& prTexto);
};

class TOKA_EMP_TSALDOSBLOCOMMGR : public TOKA_EMP_TSALDOSBLOCOM {
  KVT_CLASS(TOKA_EMP_TSALDOSBLOCOMMGR, TOKA_EMP_TSALDOSBLOCOM)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_EMP_TSALDOSBLOCOM)
  // "tbOKA_EMP_TSALDOSBLOCOM" on "dmYKEmpresaCadastro" (prCad) or "dmYKEmpresaConsulta".
  static TOKA_EMP_TSALDOSBLOCOMMGR* CreateMgr(TComponent* prOwner, bool prCad);
  // Structure only.
  static TOKA_EMP_TSALDOSBLOCOMMGR* CreateMgrFirst0(TComponent* prOwner, bool prCad);
  bool Inicializa() override;
  // prQtdChave keys of the company from the application server: the highest of the block.
  int GetChaveServidor(int prCodEmp, int prChave, int prQtdChave);
  // The balances with the descriptions of their credit type, nature of withholding, partnership,
  // origin and regime; of the company prCodEmp (a company code; blank: every company). A text that
  // is not a company code is refused.
  void GetConsulta(const std::string& prCodEmp);
};

class TOKA_EMP_TCONTROLE_CREDITO : public TDAOFactory {
  KVT_CLASS(TOKA_EMP_TCONTROLE_CREDITO, TDAOFactory)

public:
  KVT_CONSTRUTOR_TABELA(TDAOFactory)

  KVT_COLUNA_INTEGER(CODEMP)
  KVT_COLUNA_INTEGER(CHAVE)
  KVT_COLUNA_INTEGER(CODSCP)
  KVT_COLUNA_INTEGER(REFSOC)
  KVT_COLUNA_INTEGER(REFERENCIA)
  KVT_COLUNA_INTEGER(REFORIGEM)
  KVT_COLUNA_INTEGER(TIPCREDFISCAL)
  KVT_COLUNA_INTEGER(TIPOPROD)
  KVT_COLUNA_INTEGER(CODCRE_4_3_6)
  KVT_COLUNA_INTEGER(ORIGEMCRED)
  KVT_COLUNA_CURRENCY(VLRCREPIS)
  KVT_COLUNA_CURRENCY(VLRCRECOFINS)
};

class TOKA_EMP_TCONTROLE_CREDITOMGR : public TOKA_EMP_TCONTROLE_CREDITO {
  KVT_CLASS(TOKA_EMP_TCONTROLE_CREDITOMGR, TOKA_EMP_TCONTROLE_CREDITO)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_EMP_TCONTROLE_CREDITO)
  // "tbOKA_EMP_TCONTROLE_CREDITO" on "dmYKEmpresaCadastro" (prCad) or "dmYKEmpresaConsulta".
  static TOKA_EMP_TCONTROLE_CREDITOMGR* CreateMgr(TComponent* prOwner, bool prCad);
  bool Inicializa() override;
  int GetChaveServidor(int prCodEmp, int prChave, int prQtdChave);
  // The entries with the description of their credit type and partnership; of the company
  // prCodEmp when it is above 0, else of every company.
  void GetConsulta(int prCodEmp);
};

}  // namespace escrita::contribuicoes
