#pragma once
// The CAT 42 tables of São Paulo: the assessment header, the summary per legal framing, the
// balances per item (1050) and the movements (1100, each linked to the document line it came from).
// The CAT 42 assessment procedure writes them; these classes read them for the result tree, the
// report and the export.

#include <string>

#include "export/st_reimbursement/uOKA_EMP_TDRCSTGERPadrao.h"
#include "export/st_reimbursement/uOKA_EMP_TDRCST_PADRAODBMgr.h"

namespace escrita {

class TOKA_EMP_TDRCSTSPGER : public TOKA_EMP_TDRCSTGERPadrao {
  KVT_CLASS(TOKA_EMP_TDRCSTSPGER, TOKA_EMP_TDRCSTGERPadrao)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_EMP_TDRCSTGERPadrao)

  KVT_COLUNA_INTEGER(CODEMP)
  KVT_COLUNA_INTEGER(REFERENCIA)
  KVT_COLUNA_INTEGER(CODCONT)
};

class TOKA_EMP_TDRCSTSP_RESUMO : public TOKA_EMP_TDRCST_PADRAOMGR {
  KVT_CLASS(TOKA_EMP_TDRCSTSP_RESUMO, TOKA_EMP_TDRCST_PADRAOMGR)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_EMP_TDRCST_PADRAOMGR)

  KVT_COLUNA_INTEGER(CODEMP)
  KVT_COLUNA_INTEGER(REFERENCIA)
  KVT_COLUNA_INTEGER(CODENQLEG)
  KVT_COLUNA_INTEGER(CODTIPO)
  KVT_COLUNA_CURRENCY(SD_ICMS_ST_RESS)
  KVT_COLUNA_CURRENCY(SD_ICMS_ST_COMPL)
  KVT_COLUNA_CURRENCY(SD_ICMS_ST_RECUP)
  KVT_COLUNA_CURRENCY(SD_ICMS_ST_RECOL)
};

class TOKA_EMP_TDRCSTSP_RESUMOMGR : public TOKA_EMP_TDRCSTSP_RESUMO {
  KVT_CLASS(TOKA_EMP_TDRCSTSP_RESUMOMGR, TOKA_EMP_TDRCSTSP_RESUMO)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_EMP_TDRCSTSP_RESUMO)
  // "tbOKA_EMP_TDRCSTSP_RESUMO" on "dmYKEmpresaCadastro" (prCad) or "dmYKEmpresaConsulta": a node of
  // the result tree ("01 - Resumo", the tree's default object, per company and reference).
  static TOKA_EMP_TDRCSTSP_RESUMOMGR* CreateMgr(TComponent* prOwner, bool prCad);
  // The summary rows of the selected companies (TMP_EMPRESAS_SELECT) from prRefIni to prRefFim
  // with their framing's tree text as BDDESCRIPTION; a row whose framing is not registered is not
  // returned.
  void ConsultarApuracao(int prRefIni, int prRefFim);
  // The rows of the filter prWhere (a WHERE clause on alias G) with the framing's tree text.
  std::string GetCommandTextApuracao(const std::string& prWhere) override;
};

class TOKA_EMP_TDRCSTSP_1100 : public TDAOFactory {
  KVT_CLASS(TOKA_EMP_TDRCSTSP_1100, TDAOFactory)

public:
  KVT_CONSTRUTOR_TABELA(TDAOFactory)

  KVT_COLUNA_INTEGER(CODEMP)
  KVT_COLUNA_INTEGER(REFERENCIA)
  KVT_COLUNA_INTEGER(CODPROD)
  KVT_COLUNA_INTEGER(ORDEM)
  KVT_COLUNA_INTEGER(CODMOV)
  KVT_COLUNA_CURRENCY(QTD)
  KVT_COLUNA_CURRENCY(VL_ICMS_SUP_ENT)
  KVT_COLUNA_CURRENCY(VL_ICMS_MEDIO_SUP)
  KVT_COLUNA_INTEGER(CODENQ)
  KVT_COLUNA_CURRENCY(VL_TOT_MEDIO_SUP)
  KVT_COLUNA_CURRENCY(VL_CONFRONTO)
  KVT_COLUNA_CURRENCY(VL_RESSARCIMENTO)
  KVT_COLUNA_CURRENCY(VL_COMPLEMENTO)
  KVT_COLUNA_CURRENCY(QTD_TOTAL)
  KVT_COLUNA_CURRENCY(VL_UNIT_SALDO)
  KVT_COLUNA_CURRENCY(VL_TOT_SALDO)
};

class TOKA_EMP_TDRCSTSP_1100MGR : public TOKA_EMP_TDRCSTSP_1100 {
  KVT_CLASS(TOKA_EMP_TDRCSTSP_1100MGR, TOKA_EMP_TDRCSTSP_1100)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_EMP_TDRCSTSP_1100)
  // "tbOKA_EMP_TDRCSTSP_1100" on "dmYKEmpresaCadastro" (prCad) or "dmYKEmpresaConsulta".
  static TOKA_EMP_TDRCSTSP_1100MGR* CreateMgr(TComponent* prOwner, bool prCad);
  // The movements of company prCodEmp, month prRef and product prCodProd with their document (date,
  // model, number, formatted nature and key of the linked exit, entry, inventory or Redução Z line;
  // empty without a link), the movement kind's text (BDDESCMOV), the framing's (BDENQFED) and
  // BDISREDZ ('TRUE' for a Redução Z line, else 'FALSE').
  void Consultar(int prCodEmp, int prRef, int prCodProd);
  const std::string& GetBotao() const { return FBotao; }

private:
  std::string FBotao = "sp1100_1200";
};

class TOKA_EMP_TDRCSTSP_1050 : public TDAOFactory {
  KVT_CLASS(TOKA_EMP_TDRCSTSP_1050, TDAOFactory)

public:
  KVT_CONSTRUTOR_TABELA(TDAOFactory)

  KVT_COLUNA_INTEGER(CODEMP)
  KVT_COLUNA_INTEGER(REFERENCIA)
  KVT_COLUNA_INTEGER(CODPROD)
  KVT_COLUNA_INTEGER(CODTIPO)
  KVT_COLUNA_CURRENCY(QTDE_INICIAL)
  KVT_COLUNA_CURRENCY(VL_UNIT_INICIAL)
  KVT_COLUNA_CURRENCY(VL_TOT_INICIAL)
  KVT_COLUNA_CURRENCY(QTDE_FINAL)
  KVT_COLUNA_CURRENCY(VL_UNIT_FINAL)
  KVT_COLUNA_CURRENCY(VL_TOT_FINAL)
  KVT_COLUNA_CURRENCY(VL_RESS_REST)
  KVT_COLUNA_CURRENCY(VL_COMPLEMENTO)
};

class TOKA_EMP_TDRCSTSP_1050MGR : public TOKA_EMP_TDRCSTSP_1050 {
  KVT_CLASS(TOKA_EMP_TDRCSTSP_1050MGR, TOKA_EMP_TDRCSTSP_1050)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_EMP_TDRCSTSP_1050)
  // "tbOKA_EMP_TDRCSTSP_1050" on "dmYKEmpresaCadastro" (prCad) or "dmYKEmpresaConsulta", a node of
  // the result tree ("1050 - Saldos por item"), with its movements (owned, read-only module).
  static TOKA_EMP_TDRCSTSP_1050MGR* CreateMgr(TComponent* prOwner, bool prCad);
  // The balances of the selected companies (TMP_EMPRESAS_SELECT) from prRefIni to prRefFim with the
  // product's description and output code (BDCODSAIDA, its code when it has none), in that order.
  void Consultar(int prRefIni, int prRefFim);
  // The tree key of the node.
  std::string GetTreeViewNodeKey() const { return " - 01 - Resumo"; }
  TOKA_EMP_TDRCSTSP_1100MGR* DAO1100() const { return FDAO1100; }
  void SetDAO1100(TOKA_EMP_TDRCSTSP_1100MGR* prDAO) { FDAO1100 = prDAO; }

private:
  TOKA_EMP_TDRCSTSP_1100MGR* FDAO1100 = nullptr;  // owned
};

}  // namespace escrita
