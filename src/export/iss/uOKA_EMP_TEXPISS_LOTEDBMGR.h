#pragma once
// The lot numbers of the ISS exports that send numbered lots (OKA_EMP_TEXPISS_LOTE, one row per export
// type and company: the lot and the month of the last run that produced the company's file), and the
// list of a run's companies whose files were produced, saved by the driver after the last layout.

#include <string>
#include <vector>

#include "platform/enlace/servidor/TabelaPadrao.h"

namespace escrita {

class TOKA_EMP_TEXPISS_LOTE : public TDAOFactory {
  KVT_CLASS(TOKA_EMP_TEXPISS_LOTE, TDAOFactory)

public:
  KVT_CONSTRUTOR_TABELA(TDAOFactory)
  KVT_COLUNA_INTEGER(CODTIPOISS)
  KVT_COLUNA_INTEGER(CODEMP)
  KVT_COLUNA_INTEGER(LOTE)
};

class TOKA_EMP_TEXPISS_LOTEMGR : public TOKA_EMP_TEXPISS_LOTE {
  KVT_CLASS(TOKA_EMP_TEXPISS_LOTEMGR, TOKA_EMP_TEXPISS_LOTE)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_EMP_TEXPISS_LOTE)
  // "tbOKA_EMP_TEXPISS_LOTE" on the editing data module with prCad, else on the query one; ordinary
  // posting.
  static TOKA_EMP_TEXPISS_LOTEMGR* CreateMgr(TComponent* prOwner, bool prCad);
  // The same in structure-only mode.
  static TOKA_EMP_TEXPISS_LOTEMGR* CreateMgrFirst0(TComponent* prOwner, bool prCad);
};

// One company of the run recorded under an export type that numbers lots.
class TDadosLote {
public:
  explicit TDadosLote(int prCodTipoISSExp) : FCodigoTipoISSExportacao(prCodTipoISSExp) {}
  int CodigoTipoISSExportacao() const { return FCodigoTipoISSExportacao; }
  int CodigoEmpresa() const { return FCodigoEmpresa; }
  void SetCodigoEmpresa(int prCodEmp) { FCodigoEmpresa = prCodEmp; }
  // "update or insert into OKA_EMP_TEXPISS_LOTE(...) VALUES(type, company, lot, month) MATCHING(...);"
  std::string GetSqlUpdateOrInsert(int prNumeroLote, int prReferencia) const;

private:
  int FCodigoTipoISSExportacao;
  int FCodigoEmpresa = 0;
};

// The lot list of one run: keys "type-company" in insertion order, each once. The driver owns it, lends
// it to its layouts and empties it before the first layout and whenever the run ends.
class TListaLote {
public:
  // The entry of key type-company, appended when missing; its company set to prCodEmp.
  void Registra(int prCodTipoISS, int prCodEmp);
  void Clear() { FItens.clear(); }
  int Count() const { return static_cast<int>(FItens.size()); }
  const std::vector<std::pair<std::string, TDadosLote>>& Itens() const { return FItens; }

private:
  std::vector<std::pair<std::string, TDadosLote>> FItens;
};

}  // namespace escrita
