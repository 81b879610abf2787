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
class TTextoSQL;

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

  // Opens the occurrences (mov) with their type description (tp), official code and operation (ls) and
  // the description of their origin (BDCODTIPODESC), filtered by prFiltro (its own keyword first,
  // " where ..."), by company, type, reference descending and key.
  void GetConsulta(const TTextoSQL& prFiltro);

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
  // An entry saved outside an import: per differential row one debit and one credit occurrence with
  // their trace rows, as additional statements of the entry's accounting (run with it). The
  // participant edit is not read.
  void ExecutaInsertsLancamentosOcorrencia(TDAOFactory* prItem, TDAOFactory* prDif, TContabilizacaoMGR* prContab,
                                           int prReferencia, const std::string& prNumDoc,
                                           TComponent* prEditTerceiro = nullptr);
  void ExecutaDeleteLancamentosOcorrencia(TDAOFactory* prItem, TContabilizacaoMGR* prContab);
  // An entry flagged inconsistent (BDINCONSISTENTE 1): the occurrences traced to its item line prOrdem
  // and their trace rows leave the first occurrence and trace managers of the list.
  static void ExcluiLancOnlineTolOcorrencia_GIASP(TDAOFactory* prLancamento, const std::vector<TDAOFactory*>& prLista,
                                                  int prOrdem, int prChave, int prCodEmp);
  static std::string FormatNat(const std::string& prNat);
};

// ---- Occurrence tables of the other states' GIA -------------------------------------------------------

class TOcorrenciaGIAPadrao : public TDAOFactory {
  KVT_CLASS(TOcorrenciaGIAPadrao, TDAOFactory)

public:
  KVT_CONSTRUTOR_TABELA(TDAOFactory)
  KVT_COLUNA_INTEGER(CODEMP)
  KVT_COLUNA_INTEGER(CODTIPOOCOGIA)
  KVT_COLUNA_INTEGER(ORDEM)
  KVT_COLUNA_INTEGER(REFERENCIA)
  KVT_COLUNA_STRING(DESCRICAO)
  KVT_COLUNA_CURRENCY(VALOR)
};

// Base of a state's occurrence manager: the subclass names its occurrence table, its type table and its
// type column in SetTabelasLancamentoOcorrenciasGia; consultation and key issue are shared.
class TOcorrenciaGIAPadraoMGR : public TOcorrenciaGIAPadrao {
  KVT_CLASS(TOcorrenciaGIAPadraoMGR, TOcorrenciaGIAPadrao)

public:
  KVT_CONSTRUTOR_TABELA(TOcorrenciaGIAPadrao)
  bool Inicializa() override;

  void SetTabelaOcorrencia(const std::string& p) { FTabelaOcorrencia = p; }
  void SetTabelaTipoOcorrencia(const std::string& p) { FTabelaTipoOcorrencia = p; }
  void SetCampoCodigoOco(const std::string& p) { FCampoCodigoOco = p; }
  const std::string& GetTabelaOcorrencia() const { return FTabelaOcorrencia; }
  const std::string& GetTabelaTipoOcorrencia() const { return FTabelaTipoOcorrencia; }
  const std::string& GetCampoCodigoOco() const { return FCampoCodigoOco; }

  // Extra select columns (", x.COL ...") and joins of a subclass; none here.
  virtual std::string GetCamposConsultaAux() { return ""; }
  virtual std::string GetJoinTabelasAux() { return ""; }
  // Opens the occurrences (mov) joined to their type (tp), filtered by prFiltro (its own keyword first);
  // a bare type column in the filter is read as mov's.
  virtual void getConsulta(const TTextoSQL& prFiltro);
  virtual void SetTabelasLancamentoOcorrenciasGia() = 0;

  // The server key of BDORDEM within company and type.
  int getChaveServidorLancamentoOcorrencia(int prCodEmp, int prTipo, int prChave);
  static int GetChaveServidorLancamentoOcorrencia(TDAOFactory* prMgr, int prCodEmp, int prTipo, int prChave,
                                                  const std::string& prCampoTipo, const std::string& prCampoOrdem);
  // The type column of the first row of the type table for a code above 0; 0 otherwise.
  int getCodigoLista(int prCodigo);

private:
  std::string FTabelaOcorrencia, FTabelaTipoOcorrencia, FCampoCodigoOco;
};

}  // namespace escrita
