#pragma once
// Withholding parameters of a company from a reference month on (OKA_INT_TRETENCAO); a row without
// company is the default of every company.

#include "core/uClasses_YK.h"
#include <memory>
#include <string>

#include "platform/enlace/servidor/TabelaPadrao.h"

namespace escrita {


class TOKA_INT_TRETENCAO : public TDAOFactory {
  KVT_CLASS(TOKA_INT_TRETENCAO, TDAOFactory)

public:
  KVT_CONSTRUTOR_TABELA(TDAOFactory)

  KVT_COLUNA_INTEGER(CODEMP)
  KVT_COLUNA_INTEGER(CODIGO)
  KVT_COLUNA_INTEGER(REFERENCIA)
  KVT_COLUNA_INTEGER(CODRECPIS)
  KVT_COLUNA_INTEGER(CODRECCOFINS)
  KVT_COLUNA_INTEGER(CODRECCSLL)
  KVT_COLUNA_INTEGER(CODRECINSS)
  KVT_COLUNA_INTEGER(CODRECIR)
};

class TOKA_INT_TRETENCAOMGR : public TOKA_INT_TRETENCAO {
  KVT_CLASS(TOKA_INT_TRETENCAOMGR, TOKA_INT_TRETENCAO)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_INT_TRETENCAO)

  // Dataset "tbOKA_INT_TRETENCAO", tpTable.
  static TOKA_INT_TRETENCAOMGR* CreateMgr(TComponent* prOwner, bool prCad);
  // The same binding, with BDREFERENCIA as the object's field.
  static TOKA_INT_TRETENCAOMGR* CreateMgrRef(TComponent* prOwner, bool prCad);

  // A new row code from the application server (one code).
  int GetCodigo_Servidor(int prCodigo);

  // Opens every row of company prEmpresa (every row, defaults included, with 0) with the texts of its
  // withholding-nature indicator (BDDESCINDNAT, BDREFEXPINDNAT) and of its natures of income
  // (BDNATPIS, BDNATCOFINS, BDNATCSLL, BDNATIRRF).
  void getConsulta(int prEmpresa);

  // The parameter row of company prEmpresa for month prReferencia: the company's own row in force
  // (latest reference not after the month), else its nearest later row, else the default rows in
  // the same order.
  static std::string GetSQLConfiguracao(int prEmpresa, int prReferencia);
  // A new record (the caller's) filled from that row; all 0 but the company when none applies.
  std::unique_ptr<TObjConfIntRetencao> getConfiguracao(int prEmpresa, int prReferencia);
};

}  // namespace escrita
