#pragma once
// The DIME configuration the user keeps: the plans (OKA_ESTADOS_TCONFDIMESC) with their regime, tax
// and workers formula, the regimes (OKA_ESTADOS_TCADREGAPU) and the formula tables of quadros 12
// (OKA_ESTADOS_TCONFDIMEFQ12) and 46 (OKA_ESTADOS_TCONFDIMEFQ46).

#include <string>

#include "assessment/config/uConfiguracaoQuadrosPadraoMGR.h"
#include "platform/kvt/dao/TextoSQL.h"

namespace escrita {

class TOKA_ESTADOS_TCONFDIME : public TDAOFactory {
  KVT_CLASS(TOKA_ESTADOS_TCONFDIME, TDAOFactory)

public:
  KVT_CONSTRUTOR_TABELA(TDAOFactory)

  KVT_COLUNA_INTEGER(CODCONFDIMESC)
  KVT_COLUNA_STRING(DESCCONF)
  KVT_COLUNA_STRING(READONLY)
  KVT_COLUNA_INTEGER(CODIMP)
  KVT_COLUNA_INTEGER(CODREGAPU)
  KVT_COLUNA_STRING(QTDTRABATIVDIMESC)
  KVT_COLUNA_STRING(CREDITOPRESUMIDO)
};

class TOKA_ESTADOS_TCONFDIMEMGR : public TOKA_ESTADOS_TCONFDIME {
  KVT_CLASS(TOKA_ESTADOS_TCONFDIMEMGR, TOKA_ESTADOS_TCONFDIME)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_ESTADOS_TCONFDIME)
  // "tbOKA_ESTADOS_TCONFDIMESC" on "dmYKCadastro" (prCad) or "dmYKConsulta".
  static TOKA_ESTADOS_TCONFDIMEMGR* CreateMGR(TComponent* prOwner, bool prCad);
  // Opens every plan with its tax and regime descriptions (empty when the plan has no regime or one
  // the Santa Catarina register lacks), by plan.
  void getConsulta();
};

// The twin formula tables of quadros 12 and 46: the table, its field column and the screen differ.
class TOKA_ESTADOS_TCONFDIMEFQPADRAOMGR : public TOKA_ESTADOS_TCONFGIAFORMPADRAOMGR {
  KVT_CLASS(TOKA_ESTADOS_TCONFDIMEFQPADRAOMGR, TOKA_ESTADOS_TCONFGIAFORMPADRAOMGR)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_ESTADOS_TCONFGIAFORMPADRAOMGR)
  // "SC".
  void SetUF() override { SetSiglaUF("SC"); }
  // Whether the table has a row of plan prPlano with field number prCampo (false without reading
  // when either is Null); a used number is shown in an information naming its quadro.
  bool getExisteCampo(const Variant& prPlano, const Variant& prCampo);
  void SetCodConfiguracao(int prPlano) { FCodConfiguracao = prPlano; }
  int GetCodConfiguracao() const { return FCodConfiguracao; }
  // The host's screen of the formulas, with this manager.
  void Show(TComponent* prOwner) override;

protected:
  virtual const char* Tabela() const = 0;
  virtual const char* CampoNumero() const = 0;
  virtual const char* Tela() const = 0;
  int FCodConfiguracao = 0;
};

class TOKA_ESTADOS_TCONFDIMEFQ12MGR : public TOKA_ESTADOS_TCONFDIMEFQPADRAOMGR {
  KVT_CLASS(TOKA_ESTADOS_TCONFDIMEFQ12MGR, TOKA_ESTADOS_TCONFDIMEFQPADRAOMGR)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_ESTADOS_TCONFDIMEFQPADRAOMGR)
  static TOKA_ESTADOS_TCONFDIMEFQ12MGR* CreateMGR(TComponent* prOwner, bool prCad);
  // The formulas selected by prWhere (a condition on the table's columns "f.", " where ..." or
  // empty) with the description of their accounting item, by plan.
  void getConfDimeQ12(const TTextoSQL& prWhere = TTextoSQL());

protected:
  const char* Tabela() const override { return "OKA_ESTADOS_TCONFDIMEFQ12"; }
  const char* CampoNumero() const override { return "BDNUMCAMPODIMEQ12"; }
  const char* Tela() const override { return "TfrCadConfiguracaoDIMEQ12Formulas"; }
};

class TOKA_ESTADOS_TCONFDIMEFQ46MGR : public TOKA_ESTADOS_TCONFDIMEFQPADRAOMGR {
  KVT_CLASS(TOKA_ESTADOS_TCONFDIMEFQ46MGR, TOKA_ESTADOS_TCONFDIMEFQPADRAOMGR)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_ESTADOS_TCONFDIMEFQPADRAOMGR)
  static TOKA_ESTADOS_TCONFDIMEFQ46MGR* CreateMGR(TComponent* prOwner, bool prCad);
  void getConsultaConfDimeFQ46(const TTextoSQL& prWhere = TTextoSQL());

protected:
  const char* Tabela() const override { return "OKA_ESTADOS_TCONFDIMEFQ46"; }
  const char* CampoNumero() const override { return "BDNUMCAMPODIMEQ46"; }
  const char* Tela() const override { return "TfrCadConfiguracaoDIMEQ46Formulas"; }
};

}  // namespace escrita
