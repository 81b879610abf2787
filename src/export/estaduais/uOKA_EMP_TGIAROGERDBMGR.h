#pragma once
// The Rondônia GIA worksheet: the generated tables (header OKA_EMP_TGIAROGER, value rows
// OKA_EMP_TGIAROGERREG, per-nature rows OKA_EMP_TGIAROGERNAT) and the generation that evaluates a
// company's GIA-RO plan per reference and posts the totals per CFOP.

#include <string>

#include "entries/taxes/uOKA_EMP_TMOVOCO_GIASP.h"
#include "export/estaduais/uOKA_EMP_TGIAPADRAOGERDBMGR.h"
#include "export/estaduais/uOKA_EMP_TGIAPADRAOGERNATDBMGR.h"

namespace escrita {

class TOKA_EMP_TGIAROGERREGMGR : public TOKA_EMP_TGIAPADRAOGERREGMGR {
  KVT_CLASS(TOKA_EMP_TGIAROGERREGMGR, TOKA_EMP_TGIAPADRAOGERREGMGR)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_EMP_TGIAPADRAOGERREGMGR)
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

class TOKA_EMP_TGIAROGERMGR : public TOKA_EMP_TGIAPADRAOGERMGR {
  KVT_CLASS(TOKA_EMP_TGIAROGERMGR, TOKA_EMP_TGIAPADRAOGERMGR)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_EMP_TGIAPADRAOGERMGR)
  // "TBOKA_EMP_TGIAROGER" on "dmYKEmpresaCadastro" (prCad) or "dmYKEmpresaConsulta"; its accounting
  // (integration kind 100), the value manager (same prCad) and the per-nature manager (editing module).
  static TOKA_EMP_TGIAROGERMGR* CreateMgr(TComponent* prOwner, bool prCad);

  bool FoiCriadoProcessoRecontabiliza() override { return true; }
  std::string GetDescricaoClasseRecontabiliza() override { return "Apuração da GIA RO"; }
  // The active formulas of the plan outside the per-nature quadros (types 264 and 268) and those of no
  // pass (265, 266, 269 and 270), by quadro and field; the parser's state "RO".
  void SetCarregaFormulas() override;
  // The posting per CFOP: entries quadro 3 field 11, exits quadro 7 field 16.
  void ContabilizaTotCFOP(bool prCarregarContas) override;
  std::string GetUF() override { return "RO"; }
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
