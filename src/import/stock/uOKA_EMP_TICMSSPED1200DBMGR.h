#pragma once
// ICMS credit control of register 1200 (OKA_EMP_TICMSSPED1200): per company and reference, the
// balance of a special ICMS credit; and its uses of register 1210 (OKA_EMP_TICMSSPED1210), one row
// per use inside its 1200 row. The rows are typed on the host screens; the EFD ICMS/IPI export
// reads them.

#include <string>

#include "platform/enlace/servidor/TabelaPadrao.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "platform/rtl/Currency.h"

namespace escrita {

class TEdit_Codigo_Search_KVT;
class TEdit_Codigo_Search_YK;
class TEdit_Numerico_Padrao_KVT;

class TOKA_EMP_TICMSSPED1200 : public TDAOFactory {
  KVT_CLASS(TOKA_EMP_TICMSSPED1200, TDAOFactory)

public:
  KVT_CONSTRUTOR_TABELA(TDAOFactory)

  KVT_COLUNA_INTEGER(CODEMP)
  KVT_COLUNA_INTEGER(CHAVE)
  KVT_COLUNA_INTEGER(REFERENCIA)
  KVT_COLUNA_STRING(CODINFAD55)
  KVT_COLUNA_CURRENCY(VLRPERANT)
  KVT_COLUNA_CURRENCY(VLRAPROPMES)
  KVT_COLUNA_CURRENCY(VLRRECTRANSF)
  KVT_COLUNA_CURRENCY(VLRUTILPER)
  KVT_COLUNA_CURRENCY(VLRPERSEG)
};

class TOKA_EMP_TICMSSPED1210 : public TDAOFactory {
  KVT_CLASS(TOKA_EMP_TICMSSPED1210, TDAOFactory)

public:
  KVT_CONSTRUTOR_TABELA(TDAOFactory)

  KVT_COLUNA_INTEGER(CODEMP)
  KVT_COLUNA_INTEGER(CHAVE)
  KVT_COLUNA_INTEGER(ORDEM)
  KVT_COLUNA_INTEGER(ORDEM55)
  KVT_COLUNA_INTEGER(NUMDOC)
  KVT_COLUNA_CURRENCY(VLRCREDUTIL)
  KVT_COLUNA_VARIANT(CHAVENFE)
};

class TOKA_EMP_TICMSSPED1210MGR : public TOKA_EMP_TICMSSPED1210 {
  KVT_CLASS(TOKA_EMP_TICMSSPED1210MGR, TOKA_EMP_TICMSSPED1210)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_EMP_TICMSSPED1210)

  // "tbOKA_EMP_TICMSSPED1210" on "dmYKEmpresaCadastro" (prCad) or "dmYKEmpresaConsulta": post type 1
  // without generated column with prIntegracao, else in memory with the generated order BDORDEM.
  static TOKA_EMP_TICMSSPED1210MGR* CreateMgr(TComponent* prOwner, bool prCad, bool prIntegracao);

  // Opens the host screen "TfrLancamentoSpedICMS1210" with this manager, the owner as the sender.
  void Show(TComponent* prSender);
  // The use code BDCODINFAD55 (of OKA_BASE_TTABINFAD55), BDORDEM55, company, key and order of the
  // 1210 rows, followed by the caller's condition.
  void GetConsulta(const TTextoSQL& prWhere);
  // The credit used by the company's uses of key prChave (0: the first key that has uses) into
  // GetValorTotal; 0 when there is none.
  void GetValor(int prCodemp, int prChave);

  Currency GetValorTotal() const { return FValorTotal; }
  void SetVlrTotalEmMemoria(Currency prValor) { FVlrTotalEmMemoria = prValor; }
  Currency GetVlrTotalEmMemoria() const { return FVlrTotalEmMemoria; }

  // The screen's company, key and value edits.
  void SetEditCodEmp(TEdit_Codigo_Search_KVT* prEdit) { FEditCodEmp = prEdit; }
  TEdit_Codigo_Search_KVT* GetEditCodEmp() const { return FEditCodEmp; }
  void SetEditChave(TEdit_Codigo_Search_YK* prEdit) { FEditChave = prEdit; }
  TEdit_Codigo_Search_YK* GetEditChave() const { return FEditChave; }
  void SetEditValor(TEdit_Numerico_Padrao_KVT* prEdit) { FEditValor = prEdit; }
  TEdit_Numerico_Padrao_KVT* GetEditValor() const { return FEditValor; }

private:
  TEdit_Codigo_Search_KVT* FEditCodEmp = nullptr;
  TEdit_Codigo_Search_YK* FEditChave = nullptr;
  TEdit_Numerico_Padrao_KVT* FEditValor = nullptr;
  Currency FVlrTotalEmMemoria;
  Currency FValorTotal;
};

class TOKA_EMP_TICMSSPED1200MGR : public TOKA_EMP_TICMSSPED1200 {
  KVT_CLASS(TOKA_EMP_TICMSSPED1200MGR, TOKA_EMP_TICMSSPED1200)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_EMP_TICMSSPED1200)

  // "tbOKA_EMP_TICMSSPED1200" on "dmYKEmpresaCadastro" (prCad) or "dmYKEmpresaConsulta", post type 1
  // with prIntegracao, else 0; its uses manager is created in the same mode and aggregated.
  static TOKA_EMP_TICMSSPED1200MGR* CreateMgr(TComponent* prOwner, bool prCad, bool prIntegracao);
  // The key is never typed on the client.
  bool Inicializa() override;

  // One new key of the company from the application server (one key whatever prQtd says).
  int GetChaveServidor(int prCodEmp, int prChave, int prQtd);
  // Every column of the 1200 rows with the standard adjustment code BDCODAJUPAD of
  // OKA_BASE_TTABAJUICMS, followed by the caller's condition.
  void GetConsulta(const TTextoSQL& prWhere);

  TOKA_EMP_TICMSSPED1210MGR* GetDaoAjusteICMS1210() const { return FDaoAjusteICMS1210; }

private:
  TOKA_EMP_TICMSSPED1210MGR* FDaoAjusteICMS1210 = nullptr;
};

}  // namespace escrita
