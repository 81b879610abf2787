#pragma once
// The tree of a generated state GIA worksheet, read level by level as the user expands it:
// company, reference, title quadro, analytic quadro, nature of operation; the grid shows the
// fields of the selected node (number, description, value). Everything comes from the tree
// procedure of the declaration, which the concrete screen names in the dictionary with its tables:
// "SP_TREEVIEW" (tree procedure), "TABLE_GER" (header table), "TABLE_NAT" (per-nature table),
// "TABLE_QUADRO" (quadro table).
//
// The tree procedure takes typed arguments (company, initial and final reference, period code,
// classification, general flag, quadro, nature; null where not given) and answers BDCODEMP,
// BDCODPERIODO, BDREFERENCIA, BDCODQUADRO, BDCLASSIFICACAO, BDTIPO (0 title, 1 analytic; null on
// field rows), BDNUMCAMPO (null on quadro rows), BDDESCRICAO and BDVALOR. Names of the dictionary
// must name a procedure or table of the database.

#include <string>

#include "platform/kvt/dao/TextoSQL.h"
#include "platform/rtl/StringList.h"
#include "ui/frames/uApuracao_ICMS_Padrao.h"

namespace escrita {

class TTreeNode;

class TfrConsulta_Padrao_TreeView_Apuracao_GIA : public TfrConsulta_Padrao_TreeView_Apuracao_ICMS {
  KVT_CLASS(TfrConsulta_Padrao_TreeView_Apuracao_GIA, TfrConsulta_Padrao_TreeView_Apuracao_ICMS)

public:
  explicit TfrConsulta_Padrao_TreeView_Apuracao_GIA(TComponent* prOwner);

  // ---- nodes ----
  // The node of level prNivel from the selected node up (nullptr: none; a developer's run raises
  // "Nível não econtrado!").
  TTreeNode* getNo(int prNivel);
  // The code of that node: its text before the first hyphen, trimmed ("" without node); as an
  // integer, 0 when not a number.
  std::string getCodigoNoStr(int prNivel);
  int getCodigoNoInt(int prNivel);
  virtual std::string getCodPeriodoStr();
  // The "MM/YYYY" of the node of level prNivel as "YYYYMM" ("" without node).
  virtual std::string getReferenciaStr(int prNivel);
  // "YYYYMM" as "MM/YYYY".
  static std::string getReferenciaComBarra(const std::string& prRef);
  static std::string getReferenciaComBarra(int prRef);
  // Whether the selected node has no children (true without a selected node).
  bool isNoVazio();

  // ---- statements ----
  virtual TTextoSQL SelectVazio();
  // The tree procedure with its arguments (references, general flag, quadro and nature blank:
  // null), then the condition, grouping and order when given; no order for the GIA-RJ and GIA-TO
  // screens. A general flag, quadro or nature that is not a whole number raises.
  virtual TTextoSQL getSelectString(const TTextoSQL& prCampos, int prCodEmp, const std::string& prRefIni,
                                    const std::string& prRefFin, int prCodPeriodo, const std::string& prClassificacao,
                                    const std::string& prGeral, const std::string& prCodQuadro,
                                    const std::string& prCodNat, const TTextoSQL& prWhere, const TTextoSQL& prGroupBy,
                                    const TTextoSQL& prOrderBy);
  // The company's references between the bounds in the header table, latest first.
  virtual TTextoSQL getSelectStringReferencias(const std::string& prRefIni, const std::string& prRefFin,
                                               int prCodPeriodo, int prNivelEmpresa);
  // The natures of the per-nature rows of the company, period and reference under quadros whose
  // classification begins with the code of the quadro node.
  virtual TTextoSQL getSelectStringNaturezas(int prNivelEmpresa, int prNivelReferencia, int prNivelQuadroAnalitico);

  // ---- levels ----
  // Each fills the grid for the selected node and, when the node has no children yet, adds one
  // child and one group item per row of the next level and expands the node.
  virtual void CriaNivelReferencias(TStrings& prGroups, int prNivelEmpresa);
  virtual void CriaNivelQuadrosTitulo(TStrings& prGroups, int prNivelEmpresa, int prNivelReferencia,
                                      const TTextoSQL& prWhere);
  virtual void CriaNivelQuadrosAnalitico(TStrings& prGroups, int prNivelEmpresa, int prNivelReferencia,
                                         int prNivelQuadroTitulo);
  virtual void CriaNivelNaturezas(TStrings& prGroups, int prNivelEmpresa, int prNivelReferencia,
                                  int prNivelQuadroAnalitico);
  // The grid of the selected nature; no children.
  virtual void FiltraNivelNatureza(TStrings& prGroups, int prNivelEmpresa, int prNivelReferencia,
                                   int prNivelClassificacao);

  // The base's; a developer's run raises for each name missing from the dictionary.
  void TestaDicionario() override;

  const std::string& EmpTreeView() const { return FEmpTreeView; }
  const std::string& RefTreeView() const { return FRefTreeView; }
  const std::string& QuadroTreeView() const { return FQuadroTreeView; }
  // The statements of the last level read (grid, then children).
  const TStringList& Sql() const { return FSql; }

protected:
  void FormClose(TComponent* prSender, TCloseAction& prAction) override;

private:
  // A name of the dictionary, checked against the database's procedures or tables.
  std::string NomeProcedimento();
  std::string NomeTabela(const char* prChave);
  // Company and reference of the levels given (-1: no reference level).
  void DefineEmpRef(int prNivelEmpresa, int prNivelReferencia);
  // Opens the grid with the fields of the node.
  void AbreGrade(const TTextoSQL& prSQL);
  // Reads the children of the selected node when it has none: prTexto makes each node's text.
  template <class F>
  void CriaFilhos(TStrings& prGroups, const TTextoSQL& prSQL, F&& prTexto);

  std::string FEmpTreeView;
  int FCodEmpTreeView = 0;
  std::string FRefTreeView;
  std::string FQuadroTreeView;
  TStringList FSql;
  std::string FProcedimentoConferido;
  std::string FTabelasConferidas;
};

}  // namespace escrita
