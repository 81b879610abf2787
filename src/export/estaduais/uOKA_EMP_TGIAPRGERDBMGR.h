#pragma once
// The Paraná GIA worksheet: the generated tables (header OKA_EMP_TGIAPRGER, value rows
// OKA_EMP_TGIAPRGERREG, per-nature rows OKA_EMP_TGIAPRGERNAT) and the generation that evaluates a
// company's GIA-PR plan per reference and posts the totals per CFOP.

#include <string>
#include <vector>

#include "export/estaduais/uGIAESTADOGERDBMGR.h"
#include "export/estaduais/uOKA_EMP_TGIAPADRAOGERNATDBMGR.h"

namespace escrita {

class TOKA_EMP_TGIAPRGERREGMGR : public TGIAGERADA_REG_ESTADOMGR {
  KVT_CLASS(TOKA_EMP_TGIAPRGERREGMGR, TGIAGERADA_REG_ESTADOMGR)

public:
  KVT_CONSTRUTOR_TABELA(TGIAGERADA_REG_ESTADOMGR)
  // "TBOKA_EMP_TGIAPRGERREG" on "dmYKEmpresaCadastro" (prCad) or "dmYKEmpresaConsulta".
  static TOKA_EMP_TGIAPRGERREGMGR* CreateMgr(TComponent* prOwner, bool prCad);

  std::string GetUF() override { return "PR"; }
};

class TOKA_EMP_TGIAPRGERNATMGR : public TOKA_EMP_TGIAPADRAOGERNATMGR {
  KVT_CLASS(TOKA_EMP_TGIAPRGERNATMGR, TOKA_EMP_TGIAPADRAOGERNATMGR)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_EMP_TGIAPADRAOGERNATMGR)
  // "TBOKA_EMP_TGIAPRGERNAT" on "dmYKEmpresaCadastro" (prCad) or "dmYKEmpresaConsulta".
  static TOKA_EMP_TGIAPRGERNATMGR* CreateMgr(TComponent* prOwner, bool prCad);

  std::string GetUF() override { return "PR"; }
  std::string GetCodigosQuadroPorNatureza() override { return "2,3"; }
};

class TOKA_EMP_TGIAPRGERMGR : public TGIAGERADA_ESTADOMGR {
  KVT_CLASS(TOKA_EMP_TGIAPRGERMGR, TGIAGERADA_ESTADOMGR)

public:
  KVT_CONSTRUTOR_TABELA(TGIAGERADA_ESTADOMGR)
  // "TBOKA_EMP_TGIAPRGER" on "dmYKEmpresaCadastro" (prCad) or "dmYKEmpresaConsulta"; its accounting
  // (integration kind 100), the value manager (same prCad) and the per-nature manager (editing module).
  static TOKA_EMP_TGIAPRGERMGR* CreateMgr(TComponent* prOwner, bool prCad);

  std::string GetUF() override { return "PR"; }
  // The per-nature quadros (types 2,3) and, for the state, those of no pass.
  std::vector<int> GetTiposForaPassoPrincipal() override { return {2, 3}; }
  void GetParesContabilizacao(int& prQuadroEntradas, int& prCampoEntradas, int& prQuadroSaidas,
                              int& prCampoSaidas) override;
};

}  // namespace escrita
