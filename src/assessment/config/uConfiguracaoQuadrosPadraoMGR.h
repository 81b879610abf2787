#pragma once
// What every declaration's quadro and formula tables share: the quadro-type registry, the federal
// quadro base (TConfiguracaoQuadrosPadraoMGR), the state quadro base (TOKA_ESTADOS_TCONFGIAQPADRAOMGR)
// and the state formula base (TOKA_ESTADOS_TCONFGIAFORMPADRAOMGR): lookups, classification queries,
// server-issued codes and the formula-tree consultation.

#include <string>
#include <vector>

#include "core/uYKTypes.h"
#include "platform/enlace/servidor/TabelaPadrao.h"
#include "platform/kvt/dao/ConfiguracaoFormulaDBMGR.h"
#include "platform/rtl/Variant.h"

namespace escrita {

class TOKA_BASE_TCONFTIPOQUADRO : public TDAOFactory {
  KVT_CLASS(TOKA_BASE_TCONFTIPOQUADRO, TDAOFactory)

public:
  KVT_CONSTRUTOR_TABELA(TDAOFactory)

  KVT_COLUNA_INTEGER(CODTIPO)
  KVT_COLUNA_STRING(DESCTIPO)
  KVT_COLUNA_INTEGER(TIPOQUADRO)
};

class TOKA_BASE_TCONFTIPOQUADROMGR : public TOKA_BASE_TCONFTIPOQUADRO {
  KVT_CLASS(TOKA_BASE_TCONFTIPOQUADROMGR, TOKA_BASE_TCONFTIPOQUADRO)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_BASE_TCONFTIPOQUADRO)
  // "tbOKA_BASE_TCONFTIPOQUADRO" on "dmYKCadastro" (prCad) or "dmYKConsulta".
  static TOKA_BASE_TCONFTIPOQUADROMGR* CreateMgr(TComponent* prOwner, bool prCad);
  // Code and description of that type.
  void GetSelectEdit(int prCodTipo);
};

// ---- federal quadro base

class TConfiguracaoQuadrosPadraoMGR : public TDAOFactory {
  KVT_CLASS(TConfiguracaoQuadrosPadraoMGR, TDAOFactory)

public:
  KVT_CONSTRUTOR_TABELA(TDAOFactory)
  // A bare base bound to OKA_BASE_TCONFFEFTIPOQUADRO (it serves the quadro-type lookups).
  static TConfiguracaoQuadrosPadraoMGR* CreateMgr(TComponent* prOwner, bool prCad);

  bool Inicializa() override;

  // The declaration code of the bound table: its name (as the program names it) without the
  // "OKA_BASE_TCONF" prefix and the final "Q" (OKA_BASE_TCONFIPIQ gives IPI).
  virtual std::string GetCodigoDeclaracao();
  // Key and description columns of the quadros ("BDCODQ" / "BDDESCQ" + code).
  virtual std::string GetCampoChave();
  virtual std::string GetCampoDescricao();

  // Every quadro with the description of its specific type, by classification.
  virtual void GetSelectConsulta();
  // Description, type and classification of one quadro, then the extra columns asked for (names of
  // the table's columns; anything else raises).
  void GetSelectEdit_codigoYK(const Variant& prValor, const std::vector<std::string>& prCamposAux = {});
  // The federal quadro types of tax prTipoQ, or of any tax of prVariosTiposQ when not empty; only the
  // type prVal when it is not null.
  void GetSelectEdit_TipoQuadroEspecifico(const Variant& prVal, int prTipoQ,
                                          const std::vector<int>& prVariosTiposQ = {});
  // The statement (not run) of the federal quadro types of tax prImp.
  static std::string GetquadrosImpostos(int prImp);
  // Classifications equal to the parent prClassAnt or to prClassAtu among the quadros whose code is
  // not prCodigo (both branches carry the code condition).
  virtual void GetConsultaEdit_classificacao(const std::string& prClassAnt, const std::string& prClassAtu,
                                             int prCodigo);

protected:
  std::string FStr;
  std::string FImp;
  // The table name as the program names it (the long name, not its short physical form).
  std::string NomeTabela() const;
};

// ---- state quadro base

class TOKA_ESTADOS_TCONFGIAQPADRAO : public TConfiguracaoQuadrosPadraoMGR {
  KVT_CLASS(TOKA_ESTADOS_TCONFGIAQPADRAO, TConfiguracaoQuadrosPadraoMGR)

public:
  KVT_CONSTRUTOR_TABELA(TConfiguracaoQuadrosPadraoMGR)

  KVT_COLUNA_INTEGER(CODQUADRO)
  KVT_COLUNA_INTEGER(CODCONFQ)
  KVT_COLUNA_STRING(DESCCONFQ)
  KVT_COLUNA_STRING(CLASSIFICACAO)
  KVT_COLUNA_INTEGER(TIPO)
  KVT_COLUNA_INTEGER(CODTIPO)
  KVT_COLUNA_STRING(READONLY)
};

class TOKA_ESTADOS_TCONFGIAQPADRAOMGR : public TOKA_ESTADOS_TCONFGIAQPADRAO {
  KVT_CLASS(TOKA_ESTADOS_TCONFGIAQPADRAOMGR, TOKA_ESTADOS_TCONFGIAQPADRAO)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_ESTADOS_TCONFGIAQPADRAO)
  // A bare base bound to OKA_BASE_TCONFFEFTIPOQUADRO.
  static TOKA_ESTADOS_TCONFGIAQPADRAOMGR* CreateMgr(TComponent* prOwner, bool prCad);

  // The declaration part of the table name: after "OKA_ESTADOS_TCONF", without the final "Q".
  std::string GetCodigoDeclaracao() override;
  // BDCODQDIME for the DIME, BDCODQUADRO otherwise; description BDDESCQDIME / BDDESCQUADRO.
  std::string GetCampoChave() override;
  std::string GetCampoDescricao() override;

  // Every quadro with BDDESCTIPO of its type, by classification; for state 24 (SC) only the quadros
  // classified from 80 to 85 and from 90 to 94.
  void GetSelectConsulta(int prUF);
  // All columns of the quadro of that key.
  void GetSelectEdit_codigoYK(const Variant& prValor);
  // The state quadro types of state prUF and declaration kind prTipo; with prUF 0 every type with
  // each assignment's state (unassigned types once, without state); only type prVal when not null.
  void GetSelectEdit_TipoQuadroEspecifico(const Variant& prVal, int prUF, int prTipo);
  // Classifications equal to the parent prClassAnt (any quadro) or to prClassAtu among the quadros
  // whose key is not prCodigo.
  void GetConsultaEdit_classificacao(const std::string& prClassAnt, const std::string& prClassAtu,
                                     int prCodigo) override;
  // A new quadro code of that table and key column from the application server.
  int GetChave_CodQuadroGIA(const std::string& prNomeTabela, const std::string& prNomeCampo, int prChave);
};

// ---- state formula base

class TOKA_ESTADOS_TCONFGIAFORMPADRAO : public TConfiguracaoFormuladbmgr {
  KVT_CLASS(TOKA_ESTADOS_TCONFGIAFORMPADRAO, TConfiguracaoFormuladbmgr)

public:
  KVT_CONSTRUTOR_TABELA(TConfiguracaoFormuladbmgr)

  KVT_COLUNA_INTEGER(CODCONF)
  KVT_COLUNA_INTEGER(CODQUADRO)
  KVT_COLUNA_INTEGER(NUMCAMPO)
  KVT_COLUNA_INTEGER(NUMITEM)
  KVT_COLUNA_STRING(DESCFORM)
  KVT_COLUNA_STRING(FORMULA)
  KVT_COLUNA_STRING(CAMPOINATIVO)
  KVT_COLUNA_INTEGER(CODITEMONLINE)
  KVT_COLUNA_INTEGER(CODREC)
  KVT_COLUNA_STRING(READONLY)
};

class TOKA_ESTADOS_TCONFGIAFORMPADRAOMGR : public TOKA_ESTADOS_TCONFGIAFORMPADRAO {
  KVT_CLASS(TOKA_ESTADOS_TCONFGIAFORMPADRAOMGR, TOKA_ESTADOS_TCONFGIAFORMPADRAO)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_ESTADOS_TCONFGIAFORMPADRAO)

  bool Inicializa() override;
  void SetSiglaUF(const std::string& prValor) { FSiglaUF = prValor; }
  const std::string& GetSiglaUF() const { return FSiglaUF; }
  // The next field number of that formula table and column from the application server.
  int GetChave_NumCampoGIA(const std::string& prNomeTabela, const std::string& prNomeCampo, int prChave);
  // "select * from SP_TREEVIEW_CONS_GIA_FORMULA(plan,'class',group,'UF')" (after the SetUF hook).
  std::string GetConsultaPadraoTreeViewGrouPlano(int prPlano, int prGrupo, const std::string& prClasseQuadro) override;
  // With a plan in the plan edit: the framework's show, then "TfrConsultaTreeviewFormulaGias" with the
  // plan edit and the tree's data object; otherwise "Plano de configuração não informado!".
  void Show(TComponent* prOwner) override;
  virtual void getConsulta() {}
  // The member's state (SetSiglaUF).
  virtual void SetUF() = 0;

protected:
  std::string FSiglaUF;
};

}  // namespace escrita
