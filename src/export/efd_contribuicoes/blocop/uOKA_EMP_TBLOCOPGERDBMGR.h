#pragma once
// What a block P (CPRB) generation run stores: the run's header, the value of each evaluated
// formula field, the values per branch and activity, and the revenue lines by nature of operation
// and NCM of the CPRB activities and outside them.

#include "assessment/engine/uGIA_PADRAO.h"
#include "export/efd_contribuicoes/blocop/uGeracaoCPRB.h"

namespace escrita::contribuicoes {

// Header of a run (OKA_EMP_TBLOCOPGER); the run itself derives from it.
class TOKA_EMP_TBLOCOPGER : public TGIA_PADRAOMGR {
  KVT_CLASS(TOKA_EMP_TBLOCOPGER, TGIA_PADRAOMGR)

public:
  KVT_CONSTRUTOR_TABELA(TGIA_PADRAOMGR)

  // True for a run for the EFD-Reinf, false for block P.
  KVT_COLUNA_BOOLEAN(REINF)
  KVT_COLUNA_INTEGER(CODCONFBLOCOP)

  // The formula, quadro and value tables are the ones the field-value writer declares.
  void SetNomeCampoTabela() override {}
};

// The block P (CPRB) generation run of a company and reference in its mode (block P of the EFD
// Contribuições or the EFD-Reinf's R-2060), over its header: the generation itself is GeraCPRB
// (uGeracaoCPRB.h), one transaction per company and month, which this run calls.
class TOKA_EMP_TBLOCOPGERMGR : public TOKA_EMP_TBLOCOPGER {
  KVT_CLASS(TOKA_EMP_TBLOCOPGERMGR, TOKA_EMP_TBLOCOPGER)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_EMP_TBLOCOPGER)

  // "TBOKA_EMP_TBLOCOPGER" on "dmYKEmpresaCadastro" (prCad) or "dmYKEmpresaConsulta".
  static TOKA_EMP_TBLOCOPGERMGR* CreateMgr(TComponent* prOwner, bool prCad);
  void SetTipoApuracao(TTipoModApuracao prModo) { FTipoApuracao = prModo; }
  TTipoModApuracao GetTipoApuracao() const { return FTipoApuracao; }
  // Generates the company's reference (YYYYMM) in the run's mode on the connection, replacing what
  // an earlier run of the same mode left; raises as GeraCPRB does, nothing of the month changed.
  TResultadoCPRB GeraMes(TConexaoBanco& prConexao, int prEmpresa, int prReferencia);

private:
  TTipoModApuracao FTipoApuracao{};  // tmaBlocoP
};

// The value of one evaluated formula field (OKA_EMP_TBLOCOPGERREG).
class TOKA_EMP_TBLOCOPGERREG : public TGIAGERADA_REG_PADRAOMGR {
  KVT_CLASS(TOKA_EMP_TBLOCOPGERREG, TGIAGERADA_REG_PADRAOMGR)

public:
  KVT_CONSTRUTOR_TABELA(TGIAGERADA_REG_PADRAOMGR)

  KVT_COLUNA_INTEGER(CODQBLOCOP)
  // Read through a variant: 0 when the column is empty.
  int GetCODCONFBLOCOP() { return FieldByName("BDCODCONFBLOCOP").AsVariant().IsNull() ? 0 : FieldByName("BDCODCONFBLOCOP").AsInteger(); }
  void SetCODCONFBLOCOP(int prValor) { FieldByName("BDCODCONFBLOCOP").SetAsInteger(prValor); }
};

class TOKA_EMP_TBLOCOPGERREGMGR : public TOKA_EMP_TBLOCOPGERREG {
  KVT_CLASS(TOKA_EMP_TBLOCOPGERREGMGR, TOKA_EMP_TBLOCOPGERREG)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_EMP_TBLOCOPGERREG)

  // "TBOKA_EMP_TBLOCOPGERREG" on "dmYKEmpresaCadastro" (prCad) or "dmYKEmpresaConsulta".
  static TOKA_EMP_TBLOCOPGERREGMGR* CreateMgr(TComponent* prOwner, bool prCad);

  // Formula "BDFORMULABLOCOP", field "BDNUMCAMPOBLOCOP", configuration "BDCODCONFBLOCOP" (the
  // company's column too) of "OKA_BASE_TCONFBLOCOPFORM", header "OKA_EMP_TBLOCOPGER", quadro
  // "BDCODQBLOCOP" of "OKA_BASE_TCONFBLOCOPQ".
  void SetNomeCampoTabela() override;
  // The result row of the engine's current evaluation, with the quadro and configuration of the
  // parser's current formula row; posts.
  void Gravar() override;
  // Stores valor (rounded to four places) for the formula row on which prDao stands (its field
  // BDNUMCAMPOBLOCOP and quadro BDCODQBLOCOP): the row of company, period code, reference, field,
  // quadro and configuration prConfAtu is edited, or appended when absent; the row keeps codConf.
  void GravarReg(int emp, int ref, int per, int codConf, TDAOFactory& prDao, double valor, int prConfAtu);

private:
  struct TChave {
    int Emp = 0, Per = 0, Ref = 0;
    bool operator==(const TChave&) const = default;
  };
  TChave FChaveAberta;  // the company, period code and reference whose rows are open
  bool FAberta = false;
};

// Values per branch and CPRB activity (OKA_EMP_TBLOCOPGER_FILIAL); BDCODEMP is the head office.
class TOKA_EMP_TBLOCOPGER_FILIAL : public TGIAGERADA_REG_PADRAOMGR {
  KVT_CLASS(TOKA_EMP_TBLOCOPGER_FILIAL, TGIAGERADA_REG_PADRAOMGR)

public:
  KVT_CONSTRUTOR_TABELA(TGIAGERADA_REG_PADRAOMGR)

  KVT_COLUNA_INTEGER(ORDENATVPREV)
  KVT_COLUNA_INTEGER(CODEMPFILIAL)
  KVT_COLUNA_INTEGER(CODQBLOCOP)
  KVT_COLUNA_INTEGER(CODCONFBLOCOP)
};

// The per-branch values as the export reads them back (the generation writes them itself).
class TOKA_EMP_TBLOCOPGER_FILIALMGR : public TOKA_EMP_TBLOCOPGER_FILIAL {
  KVT_CLASS(TOKA_EMP_TBLOCOPGER_FILIALMGR, TOKA_EMP_TBLOCOPGER_FILIAL)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_EMP_TBLOCOPGER_FILIAL)
  // "TBOKA_EMP_TBLOCOPGER_FILIAL" on "dmYKEmpresaCadastro" (prCad) or "dmYKEmpresaConsulta".
  static TOKA_EMP_TBLOCOPGER_FILIALMGR* CreateMgr(TComponent* prOwner, bool prCad);
};

// Revenue lines of the CPRB activities of a branch by nature of operation and NCM
// (OKA_EMP_TBLOCOPGER_CFOP); amounts and rate keep their four decimals.
class TOKA_EMP_TBLOCOPGER_CFOP : public TDAOFactory {
  KVT_CLASS(TOKA_EMP_TBLOCOPGER_CFOP, TDAOFactory)

public:
  KVT_CONSTRUTOR_TABELA(TDAOFactory)

  KVT_COLUNA_INTEGER(CODEMP)
  KVT_COLUNA_INTEGER(CODMATRIZ)
  KVT_COLUNA_INTEGER(CODPERIODO)
  KVT_COLUNA_INTEGER(REFERENCIA)
  KVT_COLUNA_INTEGER(ORDEM)
  // Empty (null) for the extra line of the 95 % rule.
  KVT_COLUNA_VARIANT(CODNAT)
  KVT_COLUNA_STRING(NCM)
  KVT_COLUNA_CURRENCY(VALOR01)
  KVT_COLUNA_CURRENCY(VALOR02)
  KVT_COLUNA_CURRENCY(VALOR03)
  KVT_COLUNA_CURRENCY(VALOR04)
  KVT_COLUNA_CURRENCY(ALIQ)
  KVT_COLUNA_INTEGER(CODCONFBLOCOP)
};

class TOKA_EMP_TBLOCOPGER_CFOPMGR : public TOKA_EMP_TBLOCOPGER_CFOP {
  KVT_CLASS(TOKA_EMP_TBLOCOPGER_CFOPMGR, TOKA_EMP_TBLOCOPGER_CFOP)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_EMP_TBLOCOPGER_CFOP)
  // "tbOKA_EMP_TBLOCOPGER_CFOP" on "dmYKEmpresaCadastro" (prCad) or "dmYKEmpresaConsulta".
  static TOKA_EMP_TBLOCOPGER_CFOPMGR* CreateMgr(TComponent* prOwner, bool prCad);
};

// The same lines for revenue outside the CPRB (OKA_EMP_TBLOCOPGER_NCONT); the line number is
// written by the run's statements.
class TOKA_EMP_TBLOCOPGER_NCONT : public TDAOFactory {
  KVT_CLASS(TOKA_EMP_TBLOCOPGER_NCONT, TDAOFactory)

public:
  KVT_CONSTRUTOR_TABELA(TDAOFactory)

  KVT_COLUNA_INTEGER(CODEMP)
  KVT_COLUNA_INTEGER(CODMATRIZ)
  KVT_COLUNA_INTEGER(CODPERIODO)
  KVT_COLUNA_INTEGER(REFERENCIA)
  KVT_COLUNA_VARIANT(CODNAT)
  KVT_COLUNA_STRING(NCM)
  KVT_COLUNA_CURRENCY(VALOR01)
  KVT_COLUNA_CURRENCY(VALOR02)
  KVT_COLUNA_CURRENCY(VALOR03)
  KVT_COLUNA_CURRENCY(VALOR04)
  KVT_COLUNA_CURRENCY(ALIQ)
  KVT_COLUNA_INTEGER(CODCONFBLOCOP)
};

class TOKA_EMP_TBLOCOPGER_NCONTMGR : public TOKA_EMP_TBLOCOPGER_NCONT {
  KVT_CLASS(TOKA_EMP_TBLOCOPGER_NCONTMGR, TOKA_EMP_TBLOCOPGER_NCONT)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_EMP_TBLOCOPGER_NCONT)
  // "tbOKA_EMP_TBLOCOPGER_NCONT" on "dmYKEmpresaCadastro" (prCad) or "dmYKEmpresaConsulta".
  static TOKA_EMP_TBLOCOPGER_NCONTMGR* CreateMgr(TComponent* prOwner, bool prCad);
};

}  // namespace escrita::contribuicoes
