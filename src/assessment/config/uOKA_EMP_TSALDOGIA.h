#pragma once
// The DIME's inputs kept per company: the balances carried into a period for the DIME fields of the
// quadros that accept them (OKA_EMP_TSALDOGIASC), typed or imported from another software's file,
// and the entries of the DIME's quadro 15 (OKA_EMP_TDIMEGERQ15).

#include <string>

#include "platform/enlace/servidor/TabelaPadrao.h"
#include "platform/rtl/Variant.h"

namespace escrita {

class TCustomEdit;
class TEdit_Date_Padrao_KVT;
class TInconsistencias_KVT;
class TOKA_ESTADOS_TCONFDIMEFORMMGR;

class TOKA_EMP_TSALDOGIA : public TDAOFactory {
  KVT_CLASS(TOKA_EMP_TSALDOGIA, TDAOFactory)

public:
  KVT_CONSTRUTOR_TABELA(TDAOFactory)

  KVT_COLUNA_INTEGER(CODEMP)
  KVT_COLUNA_INTEGER(CHAVE)
  KVT_COLUNA_INTEGER(CODCONFDIMESC)
  KVT_COLUNA_INTEGER(CODQUADRO)
  KVT_COLUNA_INTEGER(NUMCAMPODIME)
  KVT_COLUNA_INTEGER(REFERENCIA)
  KVT_COLUNA_CURRENCY(VALORSALDO)
};

class TOKA_EMP_TSALDOGIAMGR : public TOKA_EMP_TSALDOGIA {
  KVT_CLASS(TOKA_EMP_TSALDOGIAMGR, TOKA_EMP_TSALDOGIA)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_EMP_TSALDOGIA)
  bool Inicializa() override;
};

class TOKA_EMP_TSALDOGIASCMGR : public TOKA_EMP_TSALDOGIAMGR {
  KVT_CLASS(TOKA_EMP_TSALDOGIASCMGR, TOKA_EMP_TSALDOGIAMGR)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_EMP_TSALDOGIAMGR)
  // Bound to OKA_EMP_TSALDOGIASC; in import mode (prImportacao) it also owns a query-mode DIME
  // formula manager.
  static TOKA_EMP_TSALDOGIASCMGR* CreateMgr(TComponent* prOwner, bool prCad, bool prImportacao);
  bool Inicializa() override;

  // The import screen's configuration, company and reference edits (handed, not owned).
  void SetedCodConf(TCustomEdit* prEdit) { FedCodConf = prEdit; }
  void SetedCodEmp(TCustomEdit* prEdit) { FedCodEmp = prEdit; }
  void SetedReferencia(TEdit_Date_Padrao_KVT* prEdit) { FedReferencia = prEdit; }
  void SetOKA_ESTADOS_TCONFDIMEFORM(TOKA_ESTADOS_TCONFDIMEFORMMGR* prDAO) { FOKA_ESTADOS_TCONFDIMEFORM = prDAO; }
  TOKA_ESTADOS_TCONFDIMEFORMMGR* GetOKA_ESTADOS_TCONFDIMEFORM() const { return FOKA_ESTADOS_TCONFDIMEFORM; }

  // Keys of the company's balances from the application server: the highest of a block of prQtdChave.
  int GetChaveLancamento(int prCodEmp, int prChave, int prQtdChave);
  // The balances of a company and configuration with the configuration, quadro and field
  // descriptions (outer joins: a balance whose configuration, quadro or field is gone is listed).
  void GetConsultaLancamento(int prCodEmp, int prCodConf);
  // The DIME fields of a configuration and quadro with their totalisation item's description; only
  // field prNrItem when above 0.
  void GetConsultaNrItemQuadroDime(int prCODCONFDIMESC, int prCODQDIME, int prNrItem);
  // Loads the held formula manager with the fields of the configuration of the configuration edit
  // whose quadro accepts balances, each with the first two characters of its quadro's classification.
  void SelectDaos();
  // Imports a balance file (three comma-separated fields a line: quadro class, item, amount with a
  // point). The whole file is checked first: a malformed line writes nothing. Answers true when rows
  // were written.
  bool SetImportaArquivoBrisa(const std::string& prCaminhoArquivo, TInconsistencias_KVT* prInconsistencia);

private:
  TOKA_ESTADOS_TCONFDIMEFORMMGR* FOKA_ESTADOS_TCONFDIMEFORM = nullptr;  // owned by the import's owner
  TCustomEdit* FedCodConf = nullptr;                                    // handed
  TCustomEdit* FedCodEmp = nullptr;                                     // handed
  TEdit_Date_Padrao_KVT* FedReferencia = nullptr;                       // handed
};

class TOKA_EMP_TDIMEGERQ15 : public TDAOFactory {
  KVT_CLASS(TOKA_EMP_TDIMEGERQ15, TDAOFactory)

public:
  KVT_CONSTRUTOR_TABELA(TDAOFactory)

  KVT_COLUNA_INTEGER(CODEMP)
  KVT_COLUNA_INTEGER(ORDEM)
  KVT_COLUNA_INTEGER(REFERENCIA)
  KVT_COLUNA_INTEGER(CODBENEFTTD)
  KVT_COLUNA_INTEGER(NUMCONCTTD)
  KVT_COLUNA_INTEGER(CODTIPCRED)
  KVT_COLUNA_CURRENCY(VLRBCICMS)
  KVT_COLUNA_CURRENCY(VLRICMSEXON)
  KVT_COLUNA_INTEGER(ORDEMFUMDES)
  KVT_COLUNA_CURRENCY(VLRFUMDES)
  KVT_COLUNA_INTEGER(ORDEMFUNSOC)
  KVT_COLUNA_CURRENCY(VLRFUNSOC)
  KVT_COLUNA_CURRENCY(VLRBCICMSDEV)
  KVT_COLUNA_CURRENCY(VLRICMSEXONDEV)
  KVT_COLUNA_CURRENCY(VLRFUMDESDEV)
  KVT_COLUNA_CURRENCY(VLRFUNSOCDEV)
};

class TOKA_EMP_TDIMEGERQ15MGR : public TOKA_EMP_TDIMEGERQ15 {
  KVT_CLASS(TOKA_EMP_TDIMEGERQ15MGR, TOKA_EMP_TDIMEGERQ15)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_EMP_TDIMEGERQ15)
  static TOKA_EMP_TDIMEGERQ15MGR* CreateMgr(TComponent* prOwner, bool prCad);
  bool Inicializa() override;
  // The company's entries with the descriptions of credit type (BDDESCDECIP), FUMDES (BDDESCFUMDES) and
  // Fundo Social (BDDESCFUNSOC), outer joins, by company and order.
  void Select_Consulta(int prCodEmp);
  // All entries of a company, for editing.
  void Select_Edit(int prCodEmp);
  // Orders from the application server: the highest of a block of prQtdChave.
  int GetChaveServidor(int prCodEmp, int prChave, int prQtdChave);
};

}  // namespace escrita
