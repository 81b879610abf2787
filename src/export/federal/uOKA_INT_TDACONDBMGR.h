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
  KVT_COLUNA_INTEGER(SITESPECIAL)
  KVT_COLUNA_DATA(DATASITESPECIAL)
  KVT_COLUNA_INTEGER(DESENQUADRA)
  KVT_COLUNA_DATA(DATADESENQ)
  KVT_COLUNA_INTEGER(TIPOENTIDADE)
  KVT_COLUNA_INTEGER(INCLUSIMPLES)
  KVT_COLUNA_DATA(DATAINCLUSIMPLES)
  KVT_COLUNA_INTEGER(APUCONTRIB)
  KVT_COLUNA_INTEGER(APUPROCONTRIB)
  KVT_COLUNA_INTEGER(APURCAOST)
  KVT_COLUNA_INTEGER(APUPROST)
  KVT_COLUNA_INTEGER(DETDOSCRED)
  KVT_COLUNA_INTEGER(TIPOCREDITO)
  KVT_COLUNA_BOOLEAN(CREDDEFERIDOS)
  KVT_COLUNA_BOOLEAN(CREDTRANF)
  KVT_COLUNA_BOOLEAN(DIFCONTMES)
  KVT_COLUNA_BOOLEAN(DESCMES)
  KVT_COLUNA_BOOLEAN(CONTRIBDEF)
};

class TOKA_INT_TDACONMGR : public TOKA_INT_TDACON {
  KVT_CLASS(TOKA_INT_TDACONMGR, TOKA_INT_TDACON)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_INT_TDACON)
  // Dataset "tbOKA_INT_TDACON" on "dmYKEmpresaCadastro" (prCad) or "dmYKEmpresaConsulta".
  static TOKA_INT_TDACONMGR* CreateMgr(TComponent* prOwner, bool prCad);
  // The same, with BDREFERENCIA as the table's reference column.
  static TOKA_INT_TDACONMGR* CreateMgrRef(TComponent* prOwner, bool prCad);

  // Every column of the rows of company prCodEmp (every company when 0) with the description of
  // their configuration (BDDESCDACON); a row whose configuration does not exist is not listed.
  void getConsulta(int prCodEmp);
  // Every column of the rows of company prCodEmp (every company when 0), in reference order.
  void getDadosExportacao(int prCodEmp);
  // The row prCodigo of company prCodEmp.
  void getSelect_Edit(int prCodEmp, int prCodigo);
  // Of the rows opened by getDadosExportacao, the one in force at prReferencia (the greatest
  // reference not after it, else the earliest); false when the company has none.
  bool PosicionaReferencia(int prCodEmp, int prReferencia);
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
  KVT_COLUNA_INTEGER(PJINATIVA)
  KVT_COLUNA_NOMES(INTEGER, GetLEI12_973_2014, SetLEI12_973_2014, "BDLEI12_973_2014")
};

class TOKA_INT_TDCTFMGR : public TOKA_INT_TDCTF {
  KVT_CLASS(TOKA_INT_TDCTFMGR, TOKA_INT_TDCTF)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_INT_TDCTF)
  // Dataset "tbOKA_INT_TDCTF" on "dmYKEmpresaCadastro" (prCad) or "dmYKEmpresaConsulta".
  static TOKA_INT_TDCTFMGR* CreateMgr(TComponent* prOwner, bool prCad);
  // The same, with BDREFERENCIA as the table's reference column.
  static TOKA_INT_TDCTFMGR* CreateMgrRef(TComponent* prOwner, bool prCad);

  // The rows of company prCodEmp (every company when 0): company, row, the descriptions of the
  // qualification and of the form of taxation under BDCODQUAL and BDCODLUCRO, reference, the texts
  // of the coded answers under their columns' names (null for a code outside the list), and the
  // receipt, event date and yes/no answers as stored.
  void getConsulta(int prCodEmp);
  // The row prCodigo of company prCodEmp.
  void getSelect_Edit(int prCodEmp, int prCodigo);

  // Opens, for each company of prCondicao (a condition over D.BDCODEMP built by the program), its
  // parameter row of the latest reference not after prReferencia, or its earliest row when it has
  // none that early.
  void getSelectMultiEmpresaRef(const TTextoSQL& prCondicao, int prReferencia);
  // A new record the caller keeps: CODEMP prCodEmp and, when the opened rows hold the company, its
  // stored parameters (ConfiguracaoValida true).
  TDadosDCTFExp* GetConfiguracaoEmpresa(int prCodEmp);
};

}  // namespace escrita
