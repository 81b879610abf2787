#pragma once
// The IPI configurations: the plans (OKA_BASE_TCONFIPI) with the tax codes of each period kind and
// the branch summing, and their formulas (OKA_BASE_TCONFIPIFORM) with the check of a field number.

#include <string>

#include "platform/enlace/servidor/TabelaPadrao.h"
#include "platform/rtl/Variant.h"
#include "simples/uCadConfiguracaoFormulaQuadroPadraodbmgr.h"

namespace escrita {

class TOKA_BASE_TCONFIPI : public TDAOFactory {
  KVT_CLASS(TOKA_BASE_TCONFIPI, TDAOFactory)

public:
  KVT_CONSTRUTOR_TABELA(TDAOFactory)

  KVT_COLUNA_INTEGER(CODCONFIPI)
  KVT_COLUNA_STRING(DESCIPI)
  KVT_COLUNA_STRING(SOMARFILIAISIPI)
  KVT_COLUNA_INTEGER(CODIMPMENSAL)
  KVT_COLUNA_INTEGER(CODIMPQUINZENA1)
  KVT_COLUNA_INTEGER(CODIMPQUINZENA2)
  KVT_COLUNA_INTEGER(CODIMPDECENDIO1)
  KVT_COLUNA_INTEGER(CODIMPDECENDIO2)
  KVT_COLUNA_INTEGER(CODIMPDECENDIO3)
};

class TOKA_BASE_TCONFIPIMGR : public TOKA_BASE_TCONFIPI {
  KVT_CLASS(TOKA_BASE_TCONFIPIMGR, TOKA_BASE_TCONFIPI)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_BASE_TCONFIPI)

  // OKA_BASE_TCONFIPI on "dmYKCadastro" (prCad) or "dmYKConsulta".
  static TOKA_BASE_TCONFIPIMGR* CreateMgr(TComponent* prOwner, bool prCad);
  // Opens every plan ordered by BDCODCONFIPI.
  void getConsultaConfIPI();
};

class TOKA_BASE_TCONFIPIFORM : public TCadConfiguracaoFormulaQuadroPadraodbmgr {
  KVT_CLASS(TOKA_BASE_TCONFIPIFORM, TCadConfiguracaoFormulaQuadroPadraodbmgr)

public:
  KVT_CONSTRUTOR_TABELA(TCadConfiguracaoFormulaQuadroPadraodbmgr)

  KVT_COLUNA_INTEGER(CODCONFIPI)
  KVT_COLUNA_INTEGER(CODQIPI)
  KVT_COLUNA_INTEGER(NUMCAMPOIPI)
  KVT_COLUNA_INTEGER(NUMITEM)
  KVT_COLUNA_STRING(DESCFORMIPI)
  KVT_COLUNA_STRING(FORMULAIPI)
  KVT_COLUNA_STRING(CAMPOINATIVO)

  // The consultation kind "IPI".
  void GetTipoConsulta() override;
  // The framework's, then a second formula manager owned by prOwner becomes the tree's data object.
  TDAOFactory* GetDaoTreeviewConsulta(TComponent* prOwner) override;
};

class TOKA_BASE_TCONFIPIFORMMGR : public TOKA_BASE_TCONFIPIFORM {
  KVT_CLASS(TOKA_BASE_TCONFIPIFORMMGR, TOKA_BASE_TCONFIPIFORM)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_BASE_TCONFIPIFORM)

  // Dataset "tbOKA_BASE_TCONFIPIFORM" on "dmYKCadastro" (prCad) or "dmYKConsulta".
  static TOKA_BASE_TCONFIPIFORMMGR* CreateMGR(TComponent* prOwner, bool prCad);
  // Opens the seven columns of the formulas of plan prPlano (every plan with 0), ordered by plan.
  void getConsultaConfIPIForm(int prPlano = 0);
  // False when either value is null; otherwise whether the plan has a formula with that field
  // number, telling the user which quadro holds it ("Número do campo não pode ser utilizado, por ja
  // existir no quadro q.").
  bool getExisteCampo(const Variant& prCodConfIPI, const Variant& prNumCampoIPI);
};

}  // namespace escrita
