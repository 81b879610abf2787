#pragma once
// ISS adjustments of a company that are not tied to one entry: the deductions reported in register
// B460 of the EFD ICMS/IPI (staged by imports in their session table) and the ISS adjustments of
// the Sefin Net municipal declaration.

#include <string>

#include "platform/enlace/servidor/TabelaPadrao.h"
#include "platform/kvt/dao/TextoSQL.h"

namespace escrita {

class TOKA_EMP_TAJUISSB460 : public TDAOFactory {
  KVT_CLASS(TOKA_EMP_TAJUISSB460, TDAOFactory)

public:
  KVT_CONSTRUTOR_TABELA(TDAOFactory)
  KVT_COLUNA_INTEGER(CODEMP)
  KVT_COLUNA_INTEGER(CHAVE)
  KVT_COLUNA_INTEGER(REFERENCIA)
  KVT_COLUNA_INTEGER(CODTIPOCOISS)
  KVT_COLUNA_INTEGER(CODTIPOPROCISS)
  KVT_COLUNA_INTEGER(CODTIPOPROCINDISS)
  KVT_COLUNA_CURRENCY(VALOR)
  KVT_COLUNA_NOMES(STRING, GetNUM_PROC, SetNUM_PROC, "BDNUM_PROC")
  KVT_COLUNA_NOMES(STRING, GetDESC_PROC, SetDESC_PROC, "BDDESC_PROC")
  KVT_COLUNA_INTEGER(CODOBS)
};

class TOKA_EMP_TAJUISSB460MGR : public TOKA_EMP_TAJUISSB460 {
  KVT_CLASS(TOKA_EMP_TAJUISSB460MGR, TOKA_EMP_TAJUISSB460)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_EMP_TAJUISSB460)
  // "tbOKA_EMP_TAJUISSB460"; with prHugeFileForTpIntegracao the rows are staged in
  // "TMP_OKA_EMP_TAJUISSB460_TEMP" under a new import session, in packets of 2000.
  static TOKA_EMP_TAJUISSB460MGR* CreateMgr(TComponent* prOwner, bool prCad, bool prHugeFileForTpIntegracao);

  // Keys are issued by the application server only.
  bool Inicializa() override;
  bool GravaTemporarioNaBase() override;
  // The framework's check, then the rows waiting for their packet written to the session table and
  // the dataset reopened empty on the bound table.
  void GetInconsistenciaHugeFile(TInconsistencias_KVT* prInconsistencia) override;
  std::string GetDeleteHugeFileForTpIntegracao() override;
  std::string GetSQLInconsistencias() override;

  int GetChaveServidor(int prCodEmp, int prChave, int prQtdChave);
  // The company's deductions from the table (never the session table), the three codes shown as
  // "export code - description" and the observation's text.
  void GetConsulta(int prCodEmp);
};

class TOKA_EMP_TMOVSER_AJISSFLO : public TDAOFactory {
  KVT_CLASS(TOKA_EMP_TMOVSER_AJISSFLO, TDAOFactory)

public:
  KVT_CONSTRUTOR_TABELA(TDAOFactory)
  KVT_COLUNA_INTEGER(CODEMP)
  KVT_COLUNA_INTEGER(CHAVEAJISSFLO)
  KVT_COLUNA_INTEGER(REFERENCIA)
  KVT_COLUNA_DATA(DATAEMISSAO)
  KVT_COLUNA_STRING(ESPECIE)
  KVT_COLUNA_STRING(SERIE)
  KVT_COLUNA_INTEGER(NRDOC)
  KVT_COLUNA_INTEGER(IDCFPS)
  KVT_COLUNA_INTEGER(IDCST)
  KVT_COLUNA_FLOAT(VLRCOMPENSACAO)
  KVT_COLUNA_FLOAT(VLRRETFONTE)
  KVT_COLUNA_INTEGER(CODUSU)
  bool Inicializa() override;
};

class TOKA_EMP_TMOVSER_AJISSFLOMGR : public TOKA_EMP_TMOVSER_AJISSFLO {
  KVT_CLASS(TOKA_EMP_TMOVSER_AJISSFLOMGR, TOKA_EMP_TMOVSER_AJISSFLO)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_EMP_TMOVSER_AJISSFLO)
  static TOKA_EMP_TMOVSER_AJISSFLOMGR* CreateMgr(TComponent* prOwner, bool prCad);
  bool Inicializa() override;
  // The adjustments meeting the condition (every one when it is empty) with their CFPS and CST
  // codes and descriptions, ordered by company and reference month.
  void GetConsulta(const TTextoSQL& prWhere = TTextoSQL());
};

}  // namespace escrita
