#pragma once
// Values added per municipality reported in register 1400 (OKA_EMP_TMOVVALAGRE1400), per company
// and reference month; the generators of the assessment write rows of origin 141.

#include "platform/enlace/servidor/TabelaPadrao.h"

namespace escrita {

class TOKA_EMP_TMOVVALAGRE1400 : public TDAOFactory {
  KVT_CLASS(TOKA_EMP_TMOVVALAGRE1400, TDAOFactory)

public:
  KVT_CONSTRUTOR_TABELA(TDAOFactory)

  KVT_COLUNA_INTEGER(CODEMP)
  KVT_COLUNA_INTEGER(CHAVE)
  KVT_COLUNA_INTEGER(CODCID)
  KVT_COLUNA_VARIANT(ORDEMITEM1400)
  KVT_COLUNA_VARIANT(CODTIPO)
  KVT_COLUNA_INTEGER(CODTIPOVALAGRE)
  KVT_COLUNA_VARIANT(CODPROD)
  KVT_COLUNA_INTEGER(REFLAN)
  KVT_COLUNA_CURRENCY(VALOR)
};

class TOKA_EMP_TMOVVALAGRE1400MGR : public TOKA_EMP_TMOVVALAGRE1400 {
  KVT_CLASS(TOKA_EMP_TMOVVALAGRE1400MGR, TOKA_EMP_TMOVVALAGRE1400)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_EMP_TMOVVALAGRE1400)
  // Dataset "tbOKA_EMP_TMOVVALAGRE1400" on "dmYKEmpresaCadastro" (prCad) or "dmYKEmpresaConsulta",
  // post type 0; the key is never typed on the client.
  static TOKA_EMP_TMOVVALAGRE1400MGR* CreateMgr(TComponent* prOwner, bool prCad);
  bool Inicializa() override;

  // A new key (BDCHAVE) of a row of company prEmpresa, from the application server.
  static int getChaveServidor(int prEmpresa);

  // Every column of the company's rows with the city name bdnomcid and bddescvalagre ("type -
  // description").
  void getConsulta(int prCodEmp);

  // Generates the company's own rows (empty origin) of month prMes of year prAno from its entries and
  // exits, walking the configuration of its SPED ICMS parameter set in force at the month in the
  // order BDORDEMCONF1400 (types 1 to 6 and 8; another type ends the walk and is reported). The
  // month's own rows are replaced in one transaction, each new row under a key of the server; rows
  // of other origins (141) stay. False, with its message shown, when the company has no
  // configuration or the database refused the write (nothing changed then).
  bool LancarApartirNotas(int prCodEmp, int prMes, int prAno);
};

// The configuration of register 1400 of a company's SPED ICMS parameter sets.
class TOKA_INT_TSPEDICMSCONF1400 : public TDAOFactory {
  KVT_CLASS(TOKA_INT_TSPEDICMSCONF1400, TDAOFactory)

public:
  KVT_CONSTRUTOR_TABELA(TDAOFactory)

  KVT_COLUNA_INTEGER(CODEMP)
  KVT_COLUNA_INTEGER(CODIGO)
  KVT_COLUNA_INTEGER(ORDEMCONF1400)
  KVT_COLUNA_VARIANT(ORDEMITEM1400)
  KVT_COLUNA_INTEGER(CODTIPOVALAGRE)
  KVT_COLUNA_VARIANT(CODPROD)
};

class TOKA_INT_TSPEDICMSCONF1400MGR : public TOKA_INT_TSPEDICMSCONF1400 {
  KVT_CLASS(TOKA_INT_TSPEDICMSCONF1400MGR, TOKA_INT_TSPEDICMSCONF1400)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_INT_TSPEDICMSCONF1400)

  // "tbOKA_INT_TSPEDICMSCONF1400" on "dmYKEmpresaCadastro" (prCad) or "dmYKEmpresaConsulta"; with
  // prTypePost tpMemory the order BDORDEMCONF1400 is generated, otherwise post type 0.
  static TOKA_INT_TSPEDICMSCONF1400MGR* CreateMgr(TComponent* prOwner, bool prCad, bool prFlag,
                                                  TTypePost prTypePost);
  // Opens the host screen "TfrCadSpedICMSConf1400" with this manager and the two edits.
  void Show(TComponent* prSender);
  void SetEditCodEmp(TComponent* prEdit) { FEditCodEmp = prEdit; }
  void SetEditCodigo(TComponent* prEdit) { FEditCodigo = prEdit; }

private:
  TComponent* FEditCodEmp = nullptr;
  TComponent* FEditCodigo = nullptr;
};

// The item codes of register 1400 of each state.
class TOKA_BASE_TTABCODITEM1400 : public TDAOFactory {
  KVT_CLASS(TOKA_BASE_TTABCODITEM1400, TDAOFactory)

public:
  KVT_CONSTRUTOR_TABELA(TDAOFactory)

  KVT_COLUNA_INTEGER(ORDEMITEM1400)
  KVT_COLUNA_INTEGER(CODUF)
  KVT_COLUNA_STRING(CODEXPITEM1400)
  KVT_COLUNA_STRING(DESCRICAO)
  KVT_COLUNA_DATA(DATAINI)
  KVT_COLUNA_DATA(DATAFIN)
};

class TOKA_BASE_TTABCODITEM1400MGR : public TOKA_BASE_TTABCODITEM1400 {
  KVT_CLASS(TOKA_BASE_TTABCODITEM1400MGR, TOKA_BASE_TTABCODITEM1400)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_BASE_TTABCODITEM1400)

  // "tbOKA_BASE_TTABCODITEM1400" on "dmYKCadastro" (prCad) or "dmYKConsulta", post type 0.
  static TOKA_BASE_TTABCODITEM1400MGR* CreateMgr(TComponent* prOwner, bool prCad);
  // The items of state prCodUF with the state's abbreviation bdSIGLAUF.
  void getConsulta(int prCodUF);
};

}  // namespace escrita
