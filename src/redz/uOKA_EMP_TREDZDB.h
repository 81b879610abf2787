#pragma once
// A reading of an ECF machine (Redução Z, table OKA_EMP_TREDZ) and the base of every table that
// hangs on a reading (company, reading key and the screen bindings of the reading being edited).

#include "entries/headers/uDAOFactoryLancamento_YK.h"
#include "platform/enlace/servidor/TabelaPadrao.h"

namespace escrita {

class TCustomEdit;

// A lookup object made for a query of its own: when its owner is a data-access object it is taken
// out of the owner's children, so that it shows every row it reads and is never posted with it.
template <class T>
T* ConsultaAvulsaRedZ(TComponent* prOwner, T* prDAO) {
  if (auto* wDono = dynamic_cast<TDAOFactory*>(prOwner)) wDono->RemoveAggregateDAO(prDAO);
  return prDAO;
}

// The columns of a reading; the creation columns (user, type, date, time) are read and written
// through the fields only.
class TOKA_EMP_TREDZ : public TDAOFactory {
  KVT_CLASS(TOKA_EMP_TREDZ, TDAOFactory)

public:
  KVT_CONSTRUTOR_TABELA(TDAOFactory)

  KVT_COLUNA_INTEGER(CODEMP)
  KVT_COLUNA_INTEGER(CHAVE)
  KVT_COLUNA_INTEGER(ORDEMMAQ)
  KVT_COLUNA_DATA(DATAREDZ)
  KVT_COLUNA_INTEGER(REFLAN)
  KVT_COLUNA_INTEGER(CODSTATUSLAN)
  KVT_COLUNA_INTEGER(NUMCUPINI)
  KVT_COLUNA_INTEGER(NUMCUPFIN)
  KVT_COLUNA_INTEGER(POSCRO)
  KVT_COLUNA_INTEGER(POSCRZ)
  KVT_COLUNA_INTEGER(NUMCOO)
  KVT_COLUNA_CURRENCY(VALGTFINAL)
  KVT_COLUNA_CURRENCY(VALVENBRU)
  KVT_COLUNA_CURRENCY(VALCANCICMS)
  KVT_COLUNA_CURRENCY(VALACREICMS)
  KVT_COLUNA_CURRENCY(VALDESCICMS)
  KVT_COLUNA_CURRENCY(NAOINCIDICMS)
  KVT_COLUNA_CURRENCY(STICMS)
  KVT_COLUNA_CURRENCY(ISENTASICMS)
  KVT_COLUNA_CURRENCY(ICMSVARBASES)
  KVT_COLUNA_CURRENCY(ISSQN)
  KVT_COLUNA_CURRENCY(ALIQISSQN)
  KVT_COLUNA_CURRENCY(ISENTASISS)
  KVT_COLUNA_CURRENCY(NAOINCIDISS)
  KVT_COLUNA_CURRENCY(VALCANCISSQN)
  KVT_COLUNA_CURRENCY(VALACREISSQN)
  KVT_COLUNA_CURRENCY(VALDESCISSQN)
  KVT_COLUNA_CURRENCY(VALOPNFISCAIS)
  KVT_COLUNA_CURRENCY(VALCANCOPNFISCAIS)
  KVT_COLUNA_CURRENCY(VALACREOPNFISCAIS)
  KVT_COLUNA_CURRENCY(VALDESCOPNFISCAIS)
  KVT_COLUNA_CURRENCY(VALIOF)
  KVT_COLUNA_INTEGER(CODUSU)
  KVT_COLUNA_INTEGER(CODTIPO)
  KVT_COLUNA_DATA(DATALAN)
  // The time of the last change: Null when not given.
  KVT_COLUNA_VARIANT(HORALAN)
};

// Base of the tables that hang on a reading: besides company and key, the screen's machine-order
// and date edits of the reading being edited (handed, not owned) and its coupon numbers.
class TDAOFactoryLancamentoItensRedZ_YKMGR : public TDAOFactoryLancamento_YKMGR {
  KVT_CLASS(TDAOFactoryLancamentoItensRedZ_YKMGR, TDAOFactoryLancamento_YKMGR)

public:
  KVT_CONSTRUTOR_TABELA(TDAOFactoryLancamento_YKMGR)
  ~TDAOFactoryLancamentoItensRedZ_YKMGR() override;

  TCustomEdit* getEditORDEMMAQ() const { return FEditORDEMMAQ; }
  void setEditORDEMMAQ(TCustomEdit* prEdit) { FEditORDEMMAQ = prEdit; }
  TCustomEdit* getEditDATAREDZ() const { return FEditDATAREDZ; }
  void setEditDATAREDZ(TCustomEdit* prEdit) { FEditDATAREDZ = prEdit; }
  void SetNUMCUPINI(int prValor) { FNUMCUPINI = prValor; }
  void SetNUMCUPFIN(int prValor) { FNUMCUPFIN = prValor; }
  int GetNUMCUPINIRedZ() const { return FNUMCUPINI; }
  int GetNUMCUPFINRedZ() const { return FNUMCUPFIN; }

  bool Inicializa() override;

private:
  TCustomEdit* FEditORDEMMAQ = nullptr;
  TCustomEdit* FEditDATAREDZ = nullptr;
  int FNUMCUPINI = 0;
  int FNUMCUPFIN = 0;
};

}  // namespace escrita
