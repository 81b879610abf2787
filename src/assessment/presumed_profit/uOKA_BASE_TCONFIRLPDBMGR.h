#pragma once
// The IRPJ/CSLL presumed-profit configurations (OKA_BASE_TCONFIRLP) and their formulas
// (OKA_BASE_TCONFIRLPFORM), with the accounting item, the ECF dynamic-table line and the increase
// item each formula links to.

#include <string>

#include "platform/enlace/servidor/TabelaPadrao.h"
#include "simples/uCadConfiguracaoFormulaQuadroPadraodbmgr.h"

namespace escrita {

class TOKA_BASE_TCONFIRLP : public TDAOFactory {
  KVT_CLASS(TOKA_BASE_TCONFIRLP, TDAOFactory)

public:
  KVT_CONSTRUTOR_TABELA(TDAOFactory)

  KVT_COLUNA_INTEGER(CODCONFIRLP)
  KVT_COLUNA_STRING(DESCIRLP)
  KVT_COLUNA_INTEGER(CODIMPTA)
  KVT_COLUNA_INTEGER(CODIMPTT)
  KVT_COLUNA_STRING(SOMARFILIAISIRLP)
  KVT_COLUNA_STRING(READONLY)
  KVT_COLUNA_INTEGER(NUMCAMPODCTFIR)
  KVT_COLUNA_INTEGER(NUMCAMPODCTFCSLL)
  KVT_COLUNA_BOOLEAN(COMPPELAAPU)
};

class TOKA_BASE_TCONFIRLPMGR : public TOKA_BASE_TCONFIRLP {
  KVT_CLASS(TOKA_BASE_TCONFIRLPMGR, TOKA_BASE_TCONFIRLP)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_BASE_TCONFIRLP)

  // Opens code, description, read-only flag, the two tax codes with their descriptions (BDDESCIMPTA,
  // BDDESCIMPTT) and the two DCTF field numbers of every configuration, ordered by code.
  void getConsultaConfIRLP();
};

class TOKA_BASE_TCONFIRLPFORM : public TCadConfiguracaoFormulaQuadroPadraodbmgr {
  KVT_CLASS(TOKA_BASE_TCONFIRLPFORM, TCadConfiguracaoFormulaQuadroPadraodbmgr)

public:
  KVT_CONSTRUTOR_TABELA(TCadConfiguracaoFormulaQuadroPadraodbmgr)

  KVT_COLUNA_INTEGER(CODCONFIRLP)
  KVT_COLUNA_INTEGER(CODQIRLP)
  KVT_COLUNA_INTEGER(NUMCAMPOIRLP)
  KVT_COLUNA_INTEGER(NUMITEM)
  KVT_COLUNA_STRING(DESCFORMIRLP)
  KVT_COLUNA_STRING(FORMULAIRLP)
  KVT_COLUNA_STRING(CAMPOINATIVO)
  KVT_COLUNA_INTEGER(CODITEMONLINE)
  KVT_COLUNA_INTEGER(CODTABDIN)
  KVT_COLUNA_INTEGER(CHAVEVINCITEM)

  // The ECF register of the row (read from the column).
  int GetCODREGECF() { return CampoInteiro("BDCODREGECF"); }
  // Kept in the object only: the column is written through the dataset.
  void SetCODREGECF(int prValor) { FCODREGECF = prValor; }

  // The consultation kind "IRLP".
  void GetTipoConsulta() override;
  TDAOFactory* GetDaoTreeviewConsulta(TComponent* prOwner) override;

protected:
  int FCODREGECF = 0;
};

class TOKA_BASE_TCONFIRLPFORMMGR : public TOKA_BASE_TCONFIRLPFORM {
  KVT_CLASS(TOKA_BASE_TCONFIRLPFORMMGR, TOKA_BASE_TCONFIRLPFORM)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_BASE_TCONFIRLPFORM)

  // Dataset "tbOKA_BASE_TCONFIRLPFORM" on "dmYKCadastro" (prCad) or "dmYKConsulta".
  static TOKA_BASE_TCONFIRLPFORMMGR* CreateMGR(TComponent* prOwner, bool prCad);
  // The formulas of configuration prConfiguracao (every one with 0) with the accounting item's
  // description, the ECF register (BDREGECF) and the dynamic-table line (BDCODTABDIN, BDDESCVINC),
  // ordered by configuration.
  void getConsultaConfIRLPForm(int prConfiguracao = 0);
};

}  // namespace escrita
