#pragma once
// Block P (CPRB) configurations: the header of each shared plan, listed as a whole, for block P only
// or for the EFD-Reinf only; and each company's R-2060 adjustments with their origin.

#include "platform/enlace/servidor/TabelaPadrao.h"
#include "simples/uCadConfiguracaoFormulaQuadroPadraodbmgr.h"

namespace escrita::contribuicoes {

class TOKA_BASE_TCONFBLOCOP : public TDAOFactory {
  KVT_CLASS(TOKA_BASE_TCONFBLOCOP, TDAOFactory)

public:
  KVT_CONSTRUTOR_TABELA(TDAOFactory)
  KVT_COLUNA_INTEGER(CODCONFBLOCOP)
  // "TRUE": a configuration of the EFD-Reinf (R-2060); "FALSE": of block P.
  KVT_COLUNA_STRING(CONFCPRBREINF)
  KVT_COLUNA_STRING(DESCBLOCOP)
  KVT_COLUNA_STRING(READONLY)
};

class TOKA_BASE_TCONFBLOCOPMGR : public TOKA_BASE_TCONFBLOCOP {
  KVT_CLASS(TOKA_BASE_TCONFBLOCOPMGR, TOKA_BASE_TCONFBLOCOP)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_BASE_TCONFBLOCOP)
  // Dataset "TBOKA_BASE_TCONFBLOCOP" on "dmKVT" (prCad) or "dmKVTConsulta".
  static TOKA_BASE_TCONFBLOCOPMGR* CreateMgr(TComponent* prOwner, bool prCad);
  // Every configuration, with its tax's description BDDESCIMP.
  void GetConsultaBlocoPReinf();
  // Those marked "FALSE" (block P); a configuration without a mark is listed only by the above.
  void GetConsultaBlocoP();
  // Those marked "TRUE" (EFD-Reinf).
  void GetConsultaCPRBREINF();
};

// The formula rows of a configuration, per quadro and field (inactive rows are never evaluated).
class TOKA_BASE_TCONFBLOCOPFORM : public TCadConfiguracaoFormulaQuadroPadraodbmgr {
  KVT_CLASS(TOKA_BASE_TCONFBLOCOPFORM, TCadConfiguracaoFormulaQuadroPadraodbmgr)

public:
  KVT_CONSTRUTOR_TABELA(TCadConfiguracaoFormulaQuadroPadraodbmgr)
  KVT_COLUNA_INTEGER(CODCONFBLOCOP)
  KVT_COLUNA_INTEGER(CODQBLOCOP)
  KVT_COLUNA_INTEGER(NUMCAMPOBLOCOP)
  KVT_COLUNA_INTEGER(NUMITEM)
  KVT_COLUNA_STRING(DESCFORMBLOCOP)
  KVT_COLUNA_STRING(FORMULABLOCOP)
  // "TRUE": the field is not evaluated.
  KVT_COLUNA_STRING(CAMPOINATIVO)
  KVT_COLUNA_STRING(READONLY)

  // The consultation kind "BLOCOP".
  void GetTipoConsulta() override;
  // The framework's, then a second formula manager owned by prOwner becomes the tree's data object.
  TDAOFactory* GetDaoTreeviewConsulta(TComponent* prOwner) override;
};

class TOKA_BASE_TCONFBLOCOPFORMMGR : public TOKA_BASE_TCONFBLOCOPFORM {
  KVT_CLASS(TOKA_BASE_TCONFBLOCOPFORMMGR, TOKA_BASE_TCONFBLOCOPFORM)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_BASE_TCONFBLOCOPFORM)
  // Dataset "TBOKA_BASE_TCONFBLOCOPFORM" on "dmYKCadastro" (prCad) or "dmYKConsulta".
  static TOKA_BASE_TCONFBLOCOPFORMMGR* CreateMgr(TComponent* prOwner, bool prCad);
  // The seven columns of the formulas of configuration prConf (every configuration with 0), and of
  // quadro prQuadro when positive, ordered by configuration.
  void getConsultaConfBLOCOPForm(int prConf = 0, int prQuadro = 0);
};

class TOKA_EMP_TLANAJU_R2060 : public TDAOFactory {
  KVT_CLASS(TOKA_EMP_TLANAJU_R2060, TDAOFactory)

public:
  KVT_CONSTRUTOR_TABELA(TDAOFactory)
  KVT_COLUNA_INTEGER(CODEMP)
  KVT_COLUNA_INTEGER(CHAVE)
  KVT_COLUNA_INTEGER(ORDENATVPREV)
  KVT_COLUNA_INTEGER(CODAJUR2060)
  KVT_COLUNA_INTEGER(REFERENCIA)
  // 0 exclusion (reduction), 1 addition.
  KVT_COLUNA_INTEGER(TIPOAJU)
  KVT_COLUNA_STRING(DOCUMENTO)
  KVT_COLUNA_CURRENCY(VALOR)
  KVT_COLUNA_STRING(DESCRICAO)
  // BDCODTIPO: 157 for rows the Reinf generation wrote.
  int GetBDCODTPO() { return static_cast<int>(FieldByName("BDCODTIPO").AsVariant().AsInt64Def()); }
  void SetBDCODTPO(int prValor) { FieldByName("BDCODTIPO").SetAsInteger(prValor); }
};

class TOKA_EMP_TLANAJU_R2060MGR : public TOKA_EMP_TLANAJU_R2060 {
  KVT_CLASS(TOKA_EMP_TLANAJU_R2060MGR, TOKA_EMP_TLANAJU_R2060)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_EMP_TLANAJU_R2060)
  // Dataset "TBOKA_EMP_TLANAJU_R2060" on the company data modules.
  static TOKA_EMP_TLANAJU_R2060MGR* CreateMgr(TComponent* prOwner, bool prCad);
  // The company's adjustments with the activity code, the adjustment's description and the origin
  // shown as "Lançamento automático - Reinf" (code 157) or "Manual" in BDCODTIPO; every company's
  // with 0.
  void GetConsulta(int prCodEmp);
};

}  // namespace escrita::contribuicoes
