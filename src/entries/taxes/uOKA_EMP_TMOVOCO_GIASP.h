#pragma once
// GIA-SP occurrences of a company (OKA_EMP_TMOVOCO_GIASP): generated from the rate-differential rows of
// incoming item lines (traced in TOL_OKA_EMP_TMOVENTOCO_GIASP) and from the month's C197 adjustments
// "SP40090227" of incoming NF-e (traced in TOL_OKA_EMP_TC197IVASP).

#include <string>
#include <vector>

#include "platform/enlace/servidor/TabelaPadrao.h"

namespace escrita {

class TContabilizacaoMGR;
class TSQLMGR;

class TOKA_EMP_TMOVOCO_GIASP : public TDAOFactory {
  KVT_CLASS(TOKA_EMP_TMOVOCO_GIASP, TDAOFactory)

public:
  KVT_CONSTRUTOR_TABELA(TDAOFactory)
  KVT_COLUNA_INTEGER(CODEMP)
  KVT_COLUNA_INTEGER(CODTIPOOCOGIA)
  KVT_COLUNA_INTEGER(CHAVEOCOGIASP)
  KVT_COLUNA_INTEGER(CODLISOCOGIASP)
  KVT_COLUNA_INTEGER(CODUSU)
  KVT_COLUNA_INTEGER(REFERENCIA)
  KVT_COLUNA_STRING(INSCESTREM)
  KVT_COLUNA_STRING(OBSERVACAO)
  KVT_COLUNA_FLOAT(VALOR)
  KVT_COLUNA_DATA(DATALAN)
  KVT_COLUNA_DATA(HORALAN)
  KVT_COLUNA_INTEGER(CODTIPO)
  KVT_COLUNA_STRING(CODAUTORIZACAO)
};

struct TParamsOcorrencia {
  int CodEmp = 0;
  int CodUsu = 0;
  int Referencia = 0;
  int Tipo = 0;
  Currency Valor;
};

struct TParamsTOL {
  int CodEmp = 0;
  int Referencia = 0;
  int Periodo = 0;
  int Chave = 0;
  int Tipo = 0;
  int CodLista = 0;
};

class TOKA_EMP_TMOVOCO_GIASPMGR : public TOKA_EMP_TMOVOCO_GIASP {
  KVT_CLASS(TOKA_EMP_TMOVOCO_GIASPMGR, TOKA_EMP_TMOVOCO_GIASP)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_EMP_TMOVOCO_GIASP)
  static TOKA_EMP_TMOVOCO_GIASPMGR* CreateMgr(TComponent* prOwner, bool prCad, bool prIntegracao);

  // The highest key of a block of prQtd occurrence keys of the company and type.
  int GetChaveServidor(int prCodEmp, int prTipo, int prChave, int prQtd = 1);
  int GetCodigoLista(int prCodLista);
  // List keys of the codes 212 and 799 (debits of operation 1); 0 for a code that is missing.
  void GetCodigoOcorrencia(int& prLista212, int& prLista799);
  void SetRegistroOcorrencia(const TParamsOcorrencia& prParams, int prChave, const std::string& prObservacao,
                             int prCodLista, int prTipo);

  void GerarOcorrenciaAutomaticaC197(int prCodEmp, int prReferencia, int prPeriodo);
  void GravarOcorrenciasAutomaticasC197(TSQLMGR* prSomas, int prPeriodo);
  void GravarOcorrenciaAutomaticaTOL197();
  void ExcluirOcorrenciaAutomaticaSemTOL197();
  const std::vector<TParamsTOL>& GetListaTOL() const { return FListaTOL; }

private:
  std::vector<TParamsTOL> FListaTOL;
};

class TTOL_OKA_EMP_TMOVENTOCO_GIASP : public TDAOFactory {
  KVT_CLASS(TTOL_OKA_EMP_TMOVENTOCO_GIASP, TDAOFactory)

public:
  KVT_CONSTRUTOR_TABELA(TDAOFactory)
  KVT_COLUNA_INTEGER(CODEMP)
  KVT_COLUNA_INTEGER(CHAVE)
  KVT_COLUNA_INTEGER(ORDEM)
  KVT_COLUNA_INTEGER(CODTIPOOCOGIA)
  KVT_COLUNA_INTEGER(CHAVEOCOGIASP)
};

// Credit and debit of the differential rows of one item line (running totals rounded to the cent).
struct TValoresOcorrenciaGIASP {
  double Credito = 0;
  double Debito = 0;
  bool DuplaBase = false;
};

class TTOL_OKA_EMP_TMOVENTOCO_GIASPMGR : public TTOL_OKA_EMP_TMOVENTOCO_GIASP {
  KVT_CLASS(TTOL_OKA_EMP_TMOVENTOCO_GIASPMGR, TTOL_OKA_EMP_TMOVENTOCO_GIASP)

public:
  KVT_CONSTRUTOR_TABELA(TTOL_OKA_EMP_TMOVENTOCO_GIASP)
  static TTOL_OKA_EMP_TMOVENTOCO_GIASPMGR* CreateMgr(TComponent* prOwner, bool prCad, bool prIntegracao);

  // Adds the current differential row to the totals.
  static void SomaValoresOcorrencia(TDAOFactory* prDif, TValoresOcorrenciaGIASP& prValores);
  void ExecutaInsertsImportacaoOcorrencia(TDAOFactory* prItem, TDAOFactory* prDif, TOKA_EMP_TMOVOCO_GIASPMGR* prOco);
  void ExecutaDeleteLancamentosOcorrencia(TDAOFactory* prItem, TContabilizacaoMGR* prContab);
  static std::string FormatNat(const std::string& prNat);
};

}  // namespace escrita
