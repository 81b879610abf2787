#pragma once
// Other CIAP credits recorded by hand for an asset and a credited month (OKA_EMP_TMOVOUTCREDCIAP):
// the checks of the acquisition month and of a repeated credit, the consultation with the asset's
// name, and the installment and ICMS per installment of a credited month.

#include <string>

#include "platform/enlace/servidor/TabelaPadrao.h"
#include "platform/rtl/Variant.h"

namespace escrita {

class TOKA_EMP_TMOVOUTCREDCIAP : public TDAOFactory {
  KVT_CLASS(TOKA_EMP_TMOVOUTCREDCIAP, TDAOFactory)

public:
  KVT_CONSTRUTOR_TABELA(TDAOFactory)

  KVT_COLUNA_INTEGER(CODEMP)
  KVT_COLUNA_INTEGER(CODOUTCREDCIAP)
  KVT_COLUNA_INTEGER(CODBEM)
  KVT_COLUNA_INTEGER(CODUSU)
  KVT_COLUNA_INTEGER(PERIODO)
  KVT_COLUNA_INTEGER(PERCREDITADO)
  KVT_COLUNA_INTEGER(NUMPARCELA)
  KVT_COLUNA_FLOAT(VALPARICMS)
  KVT_COLUNA_DATA(DATALAN)
  KVT_COLUNA_DATA(HORALAN)
};

class TOKA_EMP_TMOVOUTCREDCIAPMGR : public TOKA_EMP_TMOVOUTCREDCIAP {
  KVT_CLASS(TOKA_EMP_TMOVOUTCREDCIAPMGR, TOKA_EMP_TMOVOUTCREDCIAP)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_EMP_TMOVOUTCREDCIAP)

  // Dataset "TBOKA_EMP_TMOVOUTCREDCIAP" on "dmYKEmpresaCadastro" (prCad) or "dmYKEmpresaConsulta".
  static TOKA_EMP_TMOVOUTCREDCIAPMGR* CreateMgr(TComponent* prOwner, bool prCad);

  // True when the acquisition date is empty or its month is before the credited month.
  static bool DtAquisicaoValida(int prPerCreditado, TDateTime prDataAquisicao);
  // Whether another credit exists with the same company, credited month, period and asset (the
  // credit prChave itself, when not null, is not counted).
  bool ExisteChaveUnica(const Variant& prEmpresa, const Variant& prChave, const Variant& prPeriodo,
                        const Variant& prBem, const Variant& prPerCreditado);
  // Opens the credits of the company (every company with 0) with the asset's name (BDNOMBEM).
  void GetConsulta(int prEmpresa = 0);
  // The installment of the credited month (months from the acquisition month, both ends counted,
  // minus one) and the ICMS per installment (the asset's ICMS over its number of installments, as
  // the asset's split gives it); an installment outside 1..n is warned and the value still given.
  void GetNumParcelaVlrICMS(int prPerCreditado, int prEmpresa, int prBem, int& prParcela, double& prVlrICMS);
};

}  // namespace escrita
