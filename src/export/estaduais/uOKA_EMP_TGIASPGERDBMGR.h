#pragma once
// The São Paulo GIA worksheet: its configuration's formula manager, the registry of occurrence types
// of the states' GIA, the generated tables (header OKA_EMP_TGIASPGER, value rows OKA_EMP_TGIASPGERREG,
// per-nature rows OKA_EMP_TGIASPGERNAT) and the generation that evaluates a company's GIA-SP plan per
// reference, records the automatic occurrences of its C197 records, warns about what the GIA-SP
// leaves out and posts the totals per CFOP.

#include <string>
#include <vector>

#include "export/estaduais/uOKA_EMP_TGIAPADRAOGERDBMGR.h"
#include "export/estaduais/uConfiguracaoGIAEstados.h"

namespace escrita {

class TComboBox;
class TCustomEdit;
class TOKA_EMP_TMOVOCO_GIASPMGR;

// ---- configuration ---------------------------------------------------------------------------------

class TOKA_ESTADOS_TCONFGIAFORMSPMGR : public TOKA_ESTADOS_TCONFGIAFORMSP {
  KVT_CLASS(TOKA_ESTADOS_TCONFGIAFORMSPMGR, TOKA_ESTADOS_TCONFGIAFORMSP)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_ESTADOS_TCONFGIAFORMSP)
  // "tbOKA_ESTADOS_TCONFGIASPFORM" on the editing module (prCad) or the query module.
  static TOKA_ESTADOS_TCONFGIAFORMSPMGR* CreateMGR(TComponent* prOwner, bool prCad);

  // "SP".
  void SetUF() override;
  // A new query-mode manager of the table, owned by this one, as the tree's data source.
  TDAOFactory* GetDaoTreeviewConsulta(TComponent* prOwner) override;
};

// The types of the states' GIA occurrences (for the GIA-SP: 1 debits, 3 credits), with their state and
// export flag.
class TOKA_BASE_TTAB_TIPOOCO_GIA : public TDAOFactory {
  KVT_CLASS(TOKA_BASE_TTAB_TIPOOCO_GIA, TDAOFactory)

public:
  KVT_CONSTRUTOR_TABELA(TDAOFactory)

  KVT_COLUNA_INTEGER(CODTIPOOCOGIA)
  KVT_COLUNA_INTEGER(CODUF)
  KVT_COLUNA_STRING(DESCRICAO)
  KVT_COLUNA_STRING(EXP)
};

class TOKA_BASE_TTAB_TIPOOCO_GIAMGR : public TOKA_BASE_TTAB_TIPOOCO_GIA {
  KVT_CLASS(TOKA_BASE_TTAB_TIPOOCO_GIAMGR, TOKA_BASE_TTAB_TIPOOCO_GIA)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_BASE_TTAB_TIPOOCO_GIA)
  // "TBOKA_BASE_TTAB_TIPOOCO_GIA" on "dmYKCadastro" (prCad) or "dmYKConsulta".
  static TOKA_BASE_TTAB_TIPOOCO_GIAMGR* CreateMgr(TComponent* prOwner, bool prCad);
};

// ---- value rows ------------------------------------------------------------------------------------

class TOKA_EMP_TGIASPGERREG : public TOKA_EMP_TGIAPADRAOGERREGMGR {
  KVT_CLASS(TOKA_EMP_TGIASPGERREG, TOKA_EMP_TGIAPADRAOGERREGMGR)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_EMP_TGIAPADRAOGERREGMGR)
};

class TOKA_EMP_TGIASPGERREGMGR : public TOKA_EMP_TGIASPGERREG {
  KVT_CLASS(TOKA_EMP_TGIASPGERREGMGR, TOKA_EMP_TGIASPGERREG)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_EMP_TGIASPGERREG)
  // "TBOKA_EMP_TGIASPGERREG" on "dmYKEmpresaCadastro" (prCad) or "dmYKEmpresaConsulta".
  static TOKA_EMP_TGIASPGERREGMGR* CreateMgr(TComponent* prOwner, bool prCad);

  std::string GetUF() override { return "SP"; }
};

// ---- per-nature rows ------------------------------------------------------------------------------

class TOKA_EMP_TGIASPGERNAT : public TGIAGERADA_NATUREZAS_PADRAOMGR {
  KVT_CLASS(TOKA_EMP_TGIASPGERNAT, TGIAGERADA_NATUREZAS_PADRAOMGR)

public:
  KVT_CONSTRUTOR_TABELA(TGIAGERADA_NATUREZAS_PADRAOMGR)

  KVT_COLUNA_INTEGER(CODQUADRO)
};

class TOKA_EMP_TGIASPGERNATMGR : public TOKA_EMP_TGIASPGERNAT {
  KVT_CLASS(TOKA_EMP_TGIASPGERNATMGR, TOKA_EMP_TGIASPGERNAT)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_EMP_TGIASPGERNAT)
  // "TBOKA_EMP_TGIASPGERNAT" on "dmYKEmpresaCadastro" (prCad) or "dmYKEmpresaConsulta".
  static TOKA_EMP_TGIASPGERNATMGR* CreateMgr(TComponent* prOwner, bool prCad);

  void SetNomeCampoTabela() override;
  // The active formulas of the configuration's per-nature quadros (types 2 and 3), by field.
  std::string GetFormulasCompletaCalculo(int prConfiguracao) override;
  // The quadro of the formula being written.
  void SetQuadro() override;
};

// ---- header and generation -------------------------------------------------------------------------

class TOKA_EMP_TGIASPGER : public TOKA_EMP_TGIAPADRAOGERMGR {
  KVT_CLASS(TOKA_EMP_TGIASPGER, TOKA_EMP_TGIAPADRAOGERMGR)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_EMP_TGIAPADRAOGERMGR)

  KVT_COLUNA_INTEGER(REGIMEGIASPGER)
  KVT_COLUNA_FLOAT(ICMSFIXOPERGIASPGER)
  KVT_COLUNA_STRING(TRANSMITIDAGIASPGER)
  KVT_COLUNA_STRING(OBSGIASPGER)
  KVT_COLUNA_STRING(SUBSTITUTAGIASPGER)
};

class TOKA_EMP_TGIASPGERMGR : public TOKA_EMP_TGIASPGER {
  KVT_CLASS(TOKA_EMP_TGIASPGERMGR, TOKA_EMP_TGIASPGER)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_EMP_TGIASPGER)
  // "TBOKA_EMP_TGIASPGER" on "dmYKEmpresaCadastro" (prCad) or "dmYKEmpresaConsulta"; its accounting
  // object (integration kind 100); the value-row manager (same prCad) and the per-nature manager
  // (editing module), owned by the base; the occurrence manager (editing module), owned.
  static TOKA_EMP_TGIASPGERMGR* CreateMgr(TComponent* prOwner, bool prCad);

  // The base's; no regime combo, no fixed-ICMS edit.
  bool Inicializa() override;
  bool FoiCriadoProcessoRecontabiliza() override { return true; }
  std::string GetDescricaoClasseRecontabiliza() override { return "Apuração da GIA SP"; }
  // The base's, then the items of CFOPs 1602, 1605, 5602 and 5605 (transfers of ICMS balances) are left
  // out of every formula.
  void SetCriaParser() override;
  // The plan delivered with the database (per-nature quadros of entries and exits).
  static constexpr int cPlanoPadrao = 9001;
  // The company's GIA-SP plan: the one set by SetConfiguracao, else BDCODCONF of its São Paulo
  // parameters in force at the first reference of the run (else the earliest after it), else the
  // delivered plan.
  int GetConfiguracaoEmpresa(int prEmpresa) override;
  // The header (step 3 below), then the interstate-exits-to-SP check, once per run.
  void CalculaValoresIniciais() override;
  // The formulas of the plan's quadros of type above 3, by quadro and field; the parser's state "SP".
  void SetCarregaFormulas() override;
  // The automatic occurrences of the C197 records, then the formulas.
  void CalculaPrincipal() override;
  // The shared save, then regime (combo index), transmitted (the rectifying box) and fixed ICMS; posts.
  void Gravar() override;
  // The shared completion; then, without rollback, the occurrences' links, the per-nature pass (unless
  // the CFOP totals were posted) and the warning about the CFOPs left out; with rollback, the
  // occurrences of this run without link are removed.
  void CompletaCalculo() override;
  // The per-nature pass (except in a re-posting), then the posting of the ICMS per CFOP: entries
  // quadro 2 field 28, exits quadro 3 field 37.
  void ContabilizaTotCFOP(bool prCarregarContas) override;
  std::string GetUF() override { return "SP"; }

  void SetRegime(TComboBox* prCombo) { FRegime = prCombo; }
  void SetICMSFixado(TCustomEdit* prEdit) { FICMSFixado = prEdit; }
  TOKA_EMP_TMOVOCO_GIASPMGR* GetOcorrencias() const { return FOcorrencias; }

  // The host's per-state view of one nature prefix (a four-digit CFOP) of a company and reference:
  // entries when the prefix begins with 2, exits otherwise; per company, reference, state, digit of
  // operation and prefix the sums of accounting value, ICMS base, ICMS, exempt, other, ST, the tax
  // withheld as substitute and as substituted (the items' SP withholding rows), a zero for other
  // taxes and the ICMS retained of entry items (zero for exits). An entry's state is its
  // participant's, an exit's its own city's (else its participant's); only other states than SP.
  static std::string GetSQLListaEstados(int prEmpresa, int prReferencia, int prNatureza);
  // "select BDNUMCAMPO, BDDESCRICAO BDDESCFORM, BDVALOR from SP_OKA_TREEVIEW_CONSUF_GIASP(company,
  // reference, first digit of the nature, nature, 'state')" (the state quoted).
  static std::string GetSQLValoresEstados(int prEmpresa, int prReferencia, const std::string& prUF, int prNatureza);

  // The CFOPs the GIA-SP leaves out.
  static const std::vector<int>& CFOPsExcluidos();

protected:
  // The São Paulo parameters keep the plan in BDCODCONF.
  std::string GetCampoPlanoParametros() override { return "BDCODCONF"; }

private:
  // One attention per interstate exit whose place is SP (company, reference and nature) of the
  // companies and references of the run.
  void SetInconsistenciasR14();
  // One attention per nature of the excluded CFOPs found on the company's exits, then entries, of the
  // reference.
  void AvisoCFOP();

  TComboBox* FRegime = nullptr;                      // handed
  TCustomEdit* FICMSFixado = nullptr;                 // handed
  TOKA_EMP_TMOVOCO_GIASPMGR* FOcorrencias = nullptr;  // owned (child)
  bool FVerificouR14 = false;
};

// "d.ddd-ddd" (prSeparador "-") or "d.ddd.ddd" of a seven-digit nature.
std::string FormataNaturezaGIASP(int prNatureza, char prSeparador);

}  // namespace escrita
