#pragma once
// The DACON and DCTF export parameters of a company by reference month (OKA_INT_TDACON,
// OKA_INT_TDCTF): the rows the reference edits of the parameter screens check for duplicates.

#include "platform/enlace/servidor/TabelaPadrao.h"
#include "platform/kvt/dao/TextoSQL.h"

namespace escrita {

class TDadosDCTFExp;

class TOKA_INT_TDACON : public TDAOFactory {
  KVT_CLASS(TOKA_INT_TDACON, TDAOFactory)

public:
  KVT_CONSTRUTOR_TABELA(TDAOFactory)

  KVT_COLUNA_INTEGER(CODEMP)
  KVT_COLUNA_INTEGER(CODIGO)
  KVT_COLUNA_INTEGER(CODCONFDACON)
  KVT_COLUNA_INTEGER(PERIODO)
  KVT_COLUNA_INTEGER(QUALIFICACAO)
};

class TOKA_INT_TDACONMGR : public TOKA_INT_TDACON {
  KVT_CLASS(TOKA_INT_TDACONMGR, TOKA_INT_TDACON)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_INT_TDACON)
  // Dataset "tbOKA_INT_TDACON" on "dmYKEmpresaCadastro" (prCad) or "dmYKEmpresaConsulta".
  static TOKA_INT_TDACONMGR* CreateMgr(TComponent* prOwner, bool prCad);
};

class TOKA_INT_TDCTF : public TDAOFactory {
  KVT_CLASS(TOKA_INT_TDCTF, TDAOFactory)

public:
  KVT_CONSTRUTOR_TABELA(TDAOFactory)

  KVT_COLUNA_INTEGER(CODEMP)
  KVT_COLUNA_INTEGER(CODIGO)
  KVT_COLUNA_INTEGER(CODQUAL)
  KVT_COLUNA_INTEGER(CODLUCRO)
  KVT_COLUNA_INTEGER(REFERENCIA)
  KVT_COLUNA_INTEGER(TPDECLARACAO)
  KVT_COLUNA_STRING(NUMRECIBO)
  KVT_COLUNA_INTEGER(SITUACAO)
  KVT_COLUNA_DATA(DTEVENTO)
  KVT_COLUNA_BOOLEAN(LEVBALANCO)
  KVT_COLUNA_BOOLEAN(COMDEBSCP)
  KVT_COLUNA_BOOLEAN(DCTFSEMANOANT)
  KVT_COLUNA_BOOLEAN(INIATVMESDEC)
  KVT_COLUNA_INTEGER(CRIVARMCAM)
  KVT_COLUNA_INTEGER(SITPJMESDEC)
};

class TOKA_INT_TDCTFMGR : public TOKA_INT_TDCTF {
  KVT_CLASS(TOKA_INT_TDCTFMGR, TOKA_INT_TDCTF)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_INT_TDCTF)
  // Dataset "tbOKA_INT_TDCTF" on "dmYKEmpresaCadastro" (prCad) or "dmYKEmpresaConsulta".
  static TOKA_INT_TDCTFMGR* CreateMgr(TComponent* prOwner, bool prCad);

  // Opens, for each company of prCondicao (a condition over D.BDCODEMP built by the program), its
  // parameter row of the latest reference not after prReferencia, or its earliest row when it has
  // none that early.
  void getSelectMultiEmpresaRef(const TTextoSQL& prCondicao, int prReferencia);
  // A new record the caller keeps: CODEMP prCodEmp and, when the opened rows hold the company, its
  // stored parameters (ConfiguracaoValida true).
  TDadosDCTFExp* GetConfiguracaoEmpresa(int prCodEmp);
};

}  // namespace escrita
