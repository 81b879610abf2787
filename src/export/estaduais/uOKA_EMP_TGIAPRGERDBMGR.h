#pragma once
// The Paraná GIA worksheet: the generated tables (header OKA_EMP_TGIAPRGER, value rows
// OKA_EMP_TGIAPRGERREG, per-nature rows OKA_EMP_TGIAPRGERNAT) and the generation that evaluates a
// company's GIA-PR plan per reference and posts the totals per CFOP.

#include <string>

#include "assessment/engine/uGIADIME_GERADA_PADRAO.h"
#include "export/estaduais/uOKA_EMP_TGIAPADRAOGERNATDBMGR.h"

namespace escrita {

class TOKA_EMP_TGIAPRGERREGMGR : public TGIAGERADA_REG_PADRAOMGR {
  KVT_CLASS(TOKA_EMP_TGIAPRGERREGMGR, TGIAGERADA_REG_PADRAOMGR)

public:
  KVT_CONSTRUTOR_TABELA(TGIAGERADA_REG_PADRAOMGR)
  // "TBOKA_EMP_TGIAPRGERREG" on "dmYKEmpresaCadastro" (prCad) or "dmYKEmpresaConsulta".
  static TOKA_EMP_TGIAPRGERREGMGR* CreateMgr(TComponent* prOwner, bool prCad);

  void SetNomeCampoTabela() override;
  // Appends and posts one value: company, period code, reference, BDNUMCAMPO and BDCODQUADRO of the
  // formula row prFormula, the value as currency.
  void Gravar(int prEmpresa, int prReferencia, double prValor, TDAOFactory* prFormula, int prPeriodo);
  void Gravar() override;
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

class TOKA_EMP_TGIAPRGERMGR : public TGIADIME_GERADA_PADRAOMGR {
  KVT_CLASS(TOKA_EMP_TGIAPRGERMGR, TGIADIME_GERADA_PADRAOMGR)

public:
  KVT_CONSTRUTOR_TABELA(TGIADIME_GERADA_PADRAOMGR)
  // "TBOKA_EMP_TGIAPRGER" on "dmYKEmpresaCadastro" (prCad) or "dmYKEmpresaConsulta"; its accounting
  // (integration kind 100), the value manager (same prCad) and the per-nature manager (editing module).
  static TOKA_EMP_TGIAPRGERMGR* CreateMgr(TComponent* prOwner, bool prCad);

  bool FoiCriadoProcessoRecontabiliza() override { return true; }
  std::string GetDescricaoClasseRecontabiliza() override { return "Apuração da GIA PR"; }
  void SetNomeCampoTabela() override;
  // The plan set by SetConfiguracao, else BDCODCONFGIAPR of the company's PR parameters in force at the
  // first reference of the run (else the earliest after it).
  int GetConfiguracaoEmpresa(int prEmpresa) override;
  void CalculaValoresIniciais() override;
  // The active formulas of the plan outside the per-nature quadros (types 2 and 3), by quadro and
  // field; the parser's state "PR".
  void SetCarregaFormulas() override;
  void GravaResult() override;
  // The per-nature pass (except in a re-posting), then the posting per CFOP: entries quadro 2 field 3,
  // exits quadro 3 field 3.
  void ContabilizaTotCFOP(bool prCarregarContas) override;
  std::string GetUF() override { return "PR"; }
};

}  // namespace escrita
