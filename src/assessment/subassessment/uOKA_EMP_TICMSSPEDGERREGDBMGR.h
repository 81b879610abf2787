#pragma once
// The values of the main SPED ICMS worksheet (OKA_EMP_TICMSSPEDGERREG): one value per company,
// period, reference, field and quadro of the SPED ICMS configuration.

#include <tuple>

#include "assessment/engine/uGIA_PADRAO.h"

namespace escrita {

class TOKA_EMP_TICMSSPEDGERREG : public TGIAGERADA_REG_PADRAOMGR {
  KVT_CLASS(TOKA_EMP_TICMSSPEDGERREG, TGIAGERADA_REG_PADRAOMGR)

public:
  KVT_CONSTRUTOR_TABELA(TGIAGERADA_REG_PADRAOMGR)

  KVT_COLUNA_INTEGER(CODQICMSSPED)
};

class TOKA_EMP_TICMSSPEDGERREGMGR : public TOKA_EMP_TICMSSPEDGERREG {
  KVT_CLASS(TOKA_EMP_TICMSSPEDGERREGMGR, TOKA_EMP_TICMSSPEDGERREG)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_EMP_TICMSSPEDGERREG)

  // "TBOKA_EMP_TICMSSPEDGERREG" on "dmYKEmpresaCadastro" (prCad) or "dmYKEmpresaConsulta", post mode 0.
  static TOKA_EMP_TICMSSPEDGERREGMGR* CreateMgr(TComponent* prOwner, bool prCad);

  // Formula column "BDFORMULAICMSSPED", sequence "BDNUMCAMPOICMSSPED", configuration
  // "BDCODCONFICMSSPED", formula table "OKA_BASE_TCONFICMSSPEDFORM", quadro "BDCODQICMSSPED" of
  // "OKA_BASE_TCONFICMSSPEDQ".
  void SetNomeCampoTabela() override;
  // Completes the row the engine put in insert or edit mode with the quadro of the engine's current
  // main formula row, and posts it (the base's result step is not run).
  void Gravar() override;
  // Writes prValor for the formula row on which prFormulas stands (its field and quadro) for the
  // company, period code and reference: the one row of that key is edited, or appended when absent.
  void GravarReg(int prEmpresa, int prReferencia, double prValor, TDAOFactory& prFormulas, int prPeriodo);

private:
  std::tuple<int, int, int> FChaveAberta{0, 0, 0};  // company, period code and reference held by GravarReg
};

}  // namespace escrita
