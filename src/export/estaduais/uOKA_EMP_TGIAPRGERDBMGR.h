#pragma once
// The Paraná GIA worksheet: the generated tables (header OKA_EMP_TGIAPRGER, value rows
// OKA_EMP_TGIAPRGERREG, per-nature rows OKA_EMP_TGIAPRGERNAT) and the generation that evaluates a
// company's GIA-PR plan per reference and posts the totals per CFOP.

#include <string>

#include "export/estaduais/uOKA_EMP_TGIAPADRAOGERDBMGR.h"
#include "export/estaduais/uOKA_EMP_TGIAPADRAOGERNATDBMGR.h"

namespace escrita {

class TOKA_EMP_TGIAPRGERREGMGR : public TOKA_EMP_TGIAPADRAOGERREGMGR {
  KVT_CLASS(TOKA_EMP_TGIAPRGERREGMGR, TOKA_EMP_TGIAPADRAOGERREGMGR)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_EMP_TGIAPADRAOGERREGMGR)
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

class TOKA_EMP_TGIAPRGERMGR : public TOKA_EMP_TGIAPADRAOGERMGR {
  KVT_CLASS(TOKA_EMP_TGIAPRGERMGR, TOKA_EMP_TGIAPADRAOGERMGR)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_EMP_TGIAPADRAOGERMGR)
  // "TBOKA_EMP_TGIAPRGER" on "dmYKEmpresaCadastro" (prCad) or "dmYKEmpresaConsulta"; its accounting
  // (integration kind 100), the value manager (same prCad) and the per-nature manager (editing module).
  static TOKA_EMP_TGIAPRGERMGR* CreateMgr(TComponent* prOwner, bool prCad);

  bool FoiCriadoProcessoRecontabiliza() override { return true; }
  std::string GetDescricaoClasseRecontabiliza() override { return "Apuração da GIA PR"; }
  // The active formulas of the plan outside the per-nature quadros (types 2 and 3), by quadro and
  // field; the parser's state "PR".
  void SetCarregaFormulas() override;
  // The posting per CFOP: entries quadro 2 field 3, exits quadro 3 field 3.
  void ContabilizaTotCFOP(bool prCarregarContas) override;
  std::string GetUF() override { return "PR"; }
};

}  // namespace escrita
