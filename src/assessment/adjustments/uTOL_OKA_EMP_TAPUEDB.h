#pragma once
// The links of the rows an ICMS assessment generates: one table per generated table, each row tying
// a generated row (company and its order or key) to the code of the assessment period that
// generated it and the reference month. Only generated rows are linked; deleting a link deletes its
// row (database triggers). The managers of the link tables are also the generators' process classes
// (E115 in uTOL_OKA_EMP_TAPUE115DBMGR, automatic E111/E113 in uTOL_OKA_EMP_TICMSSPEDGER_E111DBMGR,
// register 1400 in uTOL_OKA_EMP_TMOVVALAGRE1400DBMGR).

#include "platform/enlace/servidor/TabelaPadrao.h"

namespace escrita {

// The binding of a link table's manager: dataset "tb" + the table, per company; post type 3 with
// prFirst0, else 0.
TLigacaoTabela LigacaoVinculoApuracao(const std::string& prTabela, bool prCad, bool prFirst0 = false);

// ---- link tables ---------------------------------------------------------------------------------

class TTOL_OKA_EMP_TAPUE115 : public TDAOFactory {
  KVT_CLASS(TTOL_OKA_EMP_TAPUE115, TDAOFactory)

public:
  KVT_CONSTRUTOR_TABELA(TDAOFactory)
  KVT_COLUNA_INTEGER(CODEMP)
  KVT_COLUNA_INTEGER(ORDEME115)
  KVT_COLUNA_INTEGER(CODPERIODO)
  KVT_COLUNA_INTEGER(REFERENCIA)  // YYYYMM of the assessment
};

class TTOL_OKA_EMP_TAPUE316 : public TDAOFactory {
  KVT_CLASS(TTOL_OKA_EMP_TAPUE316, TDAOFactory)

public:
  KVT_CONSTRUTOR_TABELA(TDAOFactory)
  KVT_COLUNA_INTEGER(CODEMP)
  KVT_COLUNA_INTEGER(ORDEME116250)
  KVT_COLUNA_INTEGER(CODPERIODO)
  KVT_COLUNA_INTEGER(REFERENCIA)
};

class TTOL_OKA_EMP_TAPUE250 : public TDAOFactory {
  KVT_CLASS(TTOL_OKA_EMP_TAPUE250, TDAOFactory)

public:
  KVT_CONSTRUTOR_TABELA(TDAOFactory)
  KVT_COLUNA_INTEGER(CODEMP)
  KVT_COLUNA_INTEGER(ORDEME250)
  KVT_COLUNA_INTEGER(CODPERIODO)
  KVT_COLUNA_INTEGER(REFERENCIA)
};

class TTOL_OKA_EMP_TICMSSPEDGER_E111 : public TDAOFactory {
  KVT_CLASS(TTOL_OKA_EMP_TICMSSPEDGER_E111, TDAOFactory)

public:
  KVT_CONSTRUTOR_TABELA(TDAOFactory)
  KVT_COLUNA_INTEGER(CODEMP)
  KVT_COLUNA_INTEGER(ORDEME111220)
  KVT_COLUNA_INTEGER(CODPERIODO)
  KVT_COLUNA_INTEGER(REFERENCIA)
};

class TTOL_OKA_EMP_TMOVVALAGRE1400 : public TDAOFactory {
  KVT_CLASS(TTOL_OKA_EMP_TMOVVALAGRE1400, TDAOFactory)

public:
  KVT_CONSTRUTOR_TABELA(TDAOFactory)
  KVT_COLUNA_INTEGER(CODEMP)
  KVT_COLUNA_INTEGER(CHAVE1400)
  KVT_COLUNA_INTEGER(CODPERIODO)
  KVT_COLUNA_INTEGER(REFERENCIA)
};

// ---- managers of the obligations' links (their generators build on them) --------------------------

class TTOL_OKA_EMP_TAPUE316MGR : public TTOL_OKA_EMP_TAPUE316 {
  KVT_CLASS(TTOL_OKA_EMP_TAPUE316MGR, TTOL_OKA_EMP_TAPUE316)

public:
  KVT_CONSTRUTOR_TABELA(TTOL_OKA_EMP_TAPUE316)
  // "tbTOL_OKA_EMP_TAPUE316", post type 0 (CreateMgr) or 3 (CreateMgrFirst0).
  static TTOL_OKA_EMP_TAPUE316MGR* CreateMgr(TComponent* prOwner, bool prCad);
  static TTOL_OKA_EMP_TAPUE316MGR* CreateMgrFirst0(TComponent* prOwner, bool prCad);
  bool Inicializa() override;
  // The framework's check only.
  void GetInconsistenciaRegistroDAO(TInconsistencias_KVT* prLista) override;
};

class TTOL_OKA_EMP_TAPUE250MGR : public TTOL_OKA_EMP_TAPUE250 {
  KVT_CLASS(TTOL_OKA_EMP_TAPUE250MGR, TTOL_OKA_EMP_TAPUE250)

public:
  KVT_CONSTRUTOR_TABELA(TTOL_OKA_EMP_TAPUE250)
  // "tbTOL_OKA_EMP_TAPUE250", post type 0 (CreateMgr) or 3 (CreateMgrFirst0).
  static TTOL_OKA_EMP_TAPUE250MGR* CreateMgr(TComponent* prOwner, bool prCad);
  static TTOL_OKA_EMP_TAPUE250MGR* CreateMgrFirst0(TComponent* prOwner, bool prCad);
  bool Inicializa() override;
  // The framework's check only.
  void GetInconsistenciaRegistroDAO(TInconsistencias_KVT* prLista) override;
};

// ---- removal of a period's generated rows -----------------------------------------------------------

// Removes, through their links, every row the assessment of company prCodEmp, period code
// prCodPeriodo and reference prReferencia (YYYYMM) generated (E115, E316, E250, automatic E111 with
// their documents, register 1400), in one transaction; rows typed or read from a file are never
// touched. The worksheets that generate call it before they generate again. Raises with the
// database's text when the database refuses.
void ExcluiLancamentosGeradosApuracao(int prCodEmp, int prCodPeriodo, int prReferencia);

}  // namespace escrita
