#pragma once
// DMED data of a service entry (OKA_EMP_TMOVSERDMED): who paid and who was served; the further
// beneficiaries of the entry (OKA_EMP_TMOVSERDMEDBEM); whether a company declares DMED at all.

#include <string>
#include <vector>

#include "entries/headers/uDAOFactoryLancamento_YK.h"
#include "platform/enlace/servidor/TabelaPadrao.h"
#include "platform/kvt/PackagesUtil.h"

namespace escrita {

class TOKA_EMP_TMOVSERDMED : public TDAOFactory {
  KVT_CLASS(TOKA_EMP_TMOVSERDMED, TDAOFactory)

public:
  KVT_CONSTRUTOR_TABELA(TDAOFactory)
  KVT_COLUNA_INTEGER(CODEMP)
  KVT_COLUNA_INTEGER(CHAVE)
  KVT_COLUNA_STRING(NOMERESP)
  KVT_COLUNA_STRING(CPFRESP)
  KVT_COLUNA_VARIANT(VALOR)
  KVT_COLUNA_STRING(NOMERESPDEMED)
  KVT_COLUNA_STRING(CPEFRESPDMED)
  KVT_COLUNA_DATA(DATANASCDMED)  // date 0: not given
};

class TOKA_EMP_TMOVSERDMEDBEM : public TDAOFactoryLancamento_YKMGR {
  KVT_CLASS(TOKA_EMP_TMOVSERDMEDBEM, TDAOFactoryLancamento_YKMGR)

public:
  KVT_CONSTRUTOR_TABELA(TDAOFactoryLancamento_YKMGR)
  KVT_COLUNA_INTEGER(CODEMP)
  KVT_COLUNA_INTEGER(CHAVE)
  KVT_COLUNA_INTEGER(ORDEM)
  KVT_COLUNA_STRING(NOMERESP)
  KVT_COLUNA_STRING(CPFRESP)
  KVT_COLUNA_DATA(DATANASCDMED)
};

class TOKA_EMP_TMOVSERDMEDBEMMGR : public TOKA_EMP_TMOVSERDMEDBEM {
  KVT_CLASS(TOKA_EMP_TMOVSERDMEDBEMMGR, TOKA_EMP_TMOVSERDMEDBEM)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_EMP_TMOVSERDMEDBEM)
  // "tbOKA_EMP_TMOVSERDMEDBEM"; import posting with prIntegracao, else rows kept in memory and
  // numbered through BDORDEM.
  static TOKA_EMP_TMOVSERDMEDBEMMGR* CreateMgr(TComponent* prOwner, bool prCad, bool prIntegracao);
  bool Inicializa() override;

  void SetCodEmpValue(int prValor) { FCodEmpValue = prValor; }
  void SetChaveValue(int prValor) { FChaveValue = prValor; }
  // Whether the service entry of that company and key exists.
  bool isEdit(int prCodEmp, int prChave);
  // The statement of the beneficiaries of the company and entry key set above.
  std::string SearchConsulta();

private:
  int FCodEmpValue = 0;
  int FChaveValue = 0;
};

class TOKA_EMP_TMOVSERDMEDMGR : public TOKA_EMP_TMOVSERDMED {
  KVT_CLASS(TOKA_EMP_TMOVSERDMEDMGR, TOKA_EMP_TMOVSERDMED)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_EMP_TMOVSERDMED)

  // Table OKA_EMP_TMOVSERDMED, dataset "TBOKA_EMP_TMOVSERDMED", tree aggregation 2; data module
  // by prCad; import posting with prIntegracao, else normal. The beneficiary manager comes with the
  // editing module outside an import (posted with this one, every row loaded) and with the query
  // module in an import (an aggregate in import posting).
  static TOKA_EMP_TMOVSERDMEDMGR* CreateMgr(TComponent* prOwner, bool prCad, bool prIntegracao = false);
  bool Inicializa() override;

  TOKA_EMP_TMOVSERDMEDBEMMGR* GetDAOBeneficiario() const { return FDAOBeneficiario; }
  void SetDAOBeneficiario(TOKA_EMP_TMOVSERDMEDBEMMGR* prDao) { FDAOBeneficiario = prDao; }

  // "TfrLancamentoSerDmed" with the caller's objects, owned by prSender, only under a master that
  // is not browsing.
  void Show(TComponent* prSender, const std::vector<TObjetoTela>& prListaObj);
  // Deletes the entry's DMED row; its beneficiaries stay.
  static void DeletaRegistro(TComponent* prOwner, int prEmpresa, int prChave);
  // Whether the company declares DMED (declarant type above 0 in its federal parameters).
  static bool GetMovimentaDmed(TComponent* prOwner, int prEmpresa);

private:
  TOKA_EMP_TMOVSERDMEDBEMMGR* FDAOBeneficiario = nullptr;  // owned (component child)
};

}  // namespace escrita
