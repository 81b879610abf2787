#pragma once
// The credits of fichas 13A/23A of the DACON that a company enters per reference
// (OKA_EMP_TF1323A_DACON): origin and type of the credit, the contribution it belongs to (PIS or
// COFINS) and its value; the fichas 13/23 pass of the worksheet reads them.

#include <string>

#include "platform/enlace/servidor/TabelaPadrao.h"
#include "platform/kvt/dao/TextoSQL.h"

namespace escrita {

class TComboBox;

class TOKA_EMP_TF1323A_DACON : public TDAOFactory {
  KVT_CLASS(TOKA_EMP_TF1323A_DACON, TDAOFactory)

public:
  KVT_CONSTRUTOR_TABELA(TDAOFactory)

  KVT_COLUNA_INTEGER(CODEMP)
  KVT_COLUNA_INTEGER(CHAVEF1323ADACON)
  KVT_COLUNA_INTEGER(CODUSU)
  KVT_COLUNA_INTEGER(CODORCREDDACON)
  KVT_COLUNA_INTEGER(CODTPCREDDACON)
  KVT_COLUNA_INTEGER(REFERENCIA)
  KVT_COLUNA_INTEGER(CREDDESC)
  KVT_COLUNA_FLOAT(VLRCREDDESC)
  KVT_COLUNA_DATA(DATALAN)
  KVT_COLUNA_DATA(HORALAN)
};

class TOKA_EMP_TF1323A_DACONMGR : public TOKA_EMP_TF1323A_DACON {
  KVT_CLASS(TOKA_EMP_TF1323A_DACONMGR, TOKA_EMP_TF1323A_DACON)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_EMP_TF1323A_DACON)

  // "tbOKA_EMP_TF1323A_DACON" on "dmYKEmpresaCadastro" (prCad) or "dmYKEmpresaConsulta".
  static TOKA_EMP_TF1323A_DACONMGR* CreateMgr(TComponent* prOwner, bool prCad);
  // The credit rows whose origin and type are registered, with their descriptions (BDDESCORI,
  // BDDESCTIPO), restricted by prWhere (program-built, over the alias C of the credit rows) when it
  // is not empty; by company and key.
  void GetConsulta(const TTextoSQL& prWhere);
  // The query of the credit types an origin allows (BDCODTPCREDDACON, BDDESCRICAO).
  std::string GetSQLFiltroTpCredito(int prOrigem);
  // The captions of the contributions ("PIS", "Cofins"), item index = BDCREDDESC.
  void SetItensComboDescCred(TComboBox* prCombo);
};

}  // namespace escrita
