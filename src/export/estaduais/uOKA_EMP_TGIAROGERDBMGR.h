#pragma once
// The Rondônia GIA worksheet: the generated tables (header OKA_EMP_TGIAROGER, value rows
// OKA_EMP_TGIAROGERREG, per-nature rows OKA_EMP_TGIAROGERNAT) and the generation that evaluates a
// company's GIA-RO plan per reference and posts the totals per CFOP.

#include <string>

#include "assessment/engine/uGIADIME_GERADA_PADRAO.h"
#include "entries/taxes/uOKA_EMP_TMOVOCO_GIASP.h"
#include "export/estaduais/uOKA_EMP_TGIAPADRAOGERNATDBMGR.h"

namespace escrita {

class TOKA_EMP_TGIAROGERREGMGR : public TGIAGERADA_REG_PADRAOMGR {
  KVT_CLASS(TOKA_EMP_TGIAROGERREGMGR, TGIAGERADA_REG_PADRAOMGR)

public:
  KVT_CONSTRUTOR_TABELA(TGIAGERADA_REG_PADRAOMGR)
  // "TBOKA_EMP_TGIAROGERREG" on "dmYKEmpresaCadastro" (prCad) or "dmYKEmpresaConsulta".
  static TOKA_EMP_TGIAROGERREGMGR* CreateMgr(TComponent* prOwner, bool prCad);

  void SetNomeCampoTabela() override;
  // Appends and posts one value: company, period code, reference, BDNUMCAMPO and BDCODQUADRO of the
  // formula row prFormula, the value as currency.
  void Gravar(int prEmpresa, int prReferencia, double prValor, TDAOFactory* prFormula, int prPeriodo);
  void Gravar() override;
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

class TOKA_EMP_TGIAROGERMGR : public TGIADIME_GERADA_PADRAOMGR {
  KVT_CLASS(TOKA_EMP_TGIAROGERMGR, TGIADIME_GERADA_PADRAOMGR)

public:
  KVT_CONSTRUTOR_TABELA(TGIADIME_GERADA_PADRAOMGR)
  // "TBOKA_EMP_TGIAROGER" on "dmYKEmpresaCadastro" (prCad) or "dmYKEmpresaConsulta"; its accounting
  // (integration kind 100), the value manager (same prCad) and the per-nature manager (editing module).
  static TOKA_EMP_TGIAROGERMGR* CreateMgr(TComponent* prOwner, bool prCad);

  bool FoiCriadoProcessoRecontabiliza() override { return true; }
  std::string GetDescricaoClasseRecontabiliza() override { return "Apuração da GIA RO"; }
  void SetNomeCampoTabela() override;
  // The plan set by SetConfiguracao, else BDCODCONFGIARO of the company's RO parameters in force at the
  // first reference of the run (else the earliest after it).
  int GetConfiguracaoEmpresa(int prEmpresa) override;
  void CalculaValoresIniciais() override;
  // The active formulas of the plan outside the quadros of types 264, 265, 266, 268, 269 and 270 (the
  // per-nature ones are 264 and 268), by quadro and field; the parser's state "RO".
  void SetCarregaFormulas() override;
  void GravaResult() override;
  // The per-nature pass (except in a re-posting), then the posting per CFOP: entries quadro 3 field 11,
  // exits quadro 7 field 16.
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
