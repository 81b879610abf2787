#pragma once
// The Rondônia GIA worksheet: the generated tables (header OKA_EMP_TGIAROGER, value rows
// OKA_EMP_TGIAROGERREG, per-nature rows OKA_EMP_TGIAROGERNAT) and the generation that evaluates a
// company's GIA-RO plan per reference and posts the totals per CFOP.

#include <string>
#include <vector>

#include "entries/taxes/uOKA_EMP_TMOVOCO_GIASP.h"
#include "export/estaduais/uGIAESTADOGERDBMGR.h"
#include "export/estaduais/uOKA_EMP_TGIAPADRAOGERNATDBMGR.h"

namespace escrita {

class TOKA_EMP_TGIAROGERREGMGR : public TGIAGERADA_REG_ESTADOMGR {
  KVT_CLASS(TOKA_EMP_TGIAROGERREGMGR, TGIAGERADA_REG_ESTADOMGR)

public:
  KVT_CONSTRUTOR_TABELA(TGIAGERADA_REG_ESTADOMGR)
  // "TBOKA_EMP_TGIAROGERREG" on "dmYKEmpresaCadastro" (prCad) or "dmYKEmpresaConsulta".
  static TOKA_EMP_TGIAROGERREGMGR* CreateMgr(TComponent* prOwner, bool prCad);

  std::string GetUF() override { return "RO"; }
};

class TOKA_EMP_TGIAROGERNATMGR : public TOKA_EMP_TGIAPADRAOGERNATMGR {
  KVT_CLASS(TOKA_EMP_TGIAROGERNATMGR, TOKA_EMP_TGIAPADRAOGERNATMGR)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_EMP_TGIAPADRAOGERNATMGR)
  // "TBOKA_EMP_TGIAROGERNAT" on "dmYKEmpresaCadastro" (prCad) or "dmYKEmpresaConsulta".
  static TOKA_EMP_TGIAROGERNATMGR* CreateMgr(TComponent* prOwner, bool prCad);

  std::string GetUF() override { return "RO"; }
  std::string GetCodigosQuadroPorNatureza() override { return "264,268"; }
};

class TOKA_EMP_TGIAROGERMGR : public TGIAGERADA_ESTADOMGR {
  KVT_CLASS(TOKA_EMP_TGIAROGERMGR, TGIAGERADA_ESTADOMGR)

public:
  KVT_CONSTRUTOR_TABELA(TGIAGERADA_ESTADOMGR)
  // "TBOKA_EMP_TGIAROGER" on "dmYKEmpresaCadastro" (prCad) or "dmYKEmpresaConsulta"; its accounting
  // (integration kind 100), the value manager (same prCad) and the per-nature manager (editing module).
  static TOKA_EMP_TGIAROGERMGR* CreateMgr(TComponent* prOwner, bool prCad);

  std::string GetUF() override { return "RO"; }
  // The per-nature quadros (types 264,268) and, for the state, those of no pass.
  std::vector<int> GetTiposForaPassoPrincipal() override { return {264, 265, 266, 268, 269, 270}; }
  void GetParesContabilizacao(int& prQuadroEntradas, int& prCampoEntradas, int& prQuadroSaidas,
                              int& prCampoSaidas) override;
};

// The GIA-RO occurrences of a company (register 90 of the file).
class TOKA_EMP_TOCOGIAROMGR : public TOcorrenciaGIAPadraoMGR {
  KVT_CLASS(TOKA_EMP_TOCOGIAROMGR, TOcorrenciaGIAPadraoMGR)

public:
  KVT_CONSTRUTOR_TABELA(TOcorrenciaGIAPadraoMGR)

  // "TBOKA_EMP_TOCOGIARO" on "dmYKEmpresaCadastro" (prCad) or "dmYKEmpresaConsulta".
  static TOKA_EMP_TOCOGIAROMGR* CreateMgr(TComponent* prOwner, bool prCad);

  void SetTabelasLancamentoOcorrenciasGia() override;
  std::string GetCamposConsultaAux() override;
  std::string GetJoinTabelasAux() override;
  // The occurrences of a company in a reference (0: every reference) with their type and revenue code;
  // one without a revenue code of TCODREC, or of a type missing from the type table, is not listed.
  void Consulta(int prEmpresa, int prReferencia);
};

}  // namespace escrita
