#pragma once
// TApuracao_Consulta_Configuravel_Padrao_MGR: the framework's configurable consultation: the
// screen's company, plan and quadro edits, the names of the plan's formula and quadro tables, the
// formula engine of a run, the company reader (the selected companies with their names and parent
// companies) and the progress bar. A consultation derives from it and evaluates the plan's formula
// lines for its companies and months.

#include <string>
#include <vector>

#include "platform/kvt/PackagesUtil.h"
#include "platform/kvt/dao/DAOFactory.h"
#include "platform/kvt/dao/TipoPerApuracao.h"

namespace escrita {

class TEdit_Codigo_Search_KVT;
class TPanel_Padrao_KVT;
class TParserFormulaKVT;
class TSQLMGR;
class TfrStatusProcesso;

class TApuracao_Consulta_Configuravel_Padrao_MGR : public TDAOFactory {
  KVT_CLASS(TApuracao_Consulta_Configuravel_Padrao_MGR, TDAOFactory)

public:
  using TDAOFactory::TDAOFactory;
  ~TApuracao_Consulta_Configuravel_Padrao_MGR() override;

  // Clears the names, the edits handed and the run's state.
  bool Inicializa() override;

  // ---- hooks, in slot order ----
  virtual void SetCriaParser() = 0;
  virtual void SetNomeCampoTabela() = 0;
  virtual std::vector<TObjetoTela> GetObjCarregaForm() = 0;
  // Completes the loading of the formula lines opened on the parser: keeps their number.
  virtual void SetCarregaFormulas();
  virtual void Execute(TComponent* prOwner) = 0;

  // ---- names of the plan's tables ----
  void SetCampoFormula(const std::string& p) { FCampoFormula = p; }
  void SetCampoSequencial(const std::string& p) { FCampoSequencial = p; }
  void SetCampoConfiguracao(const std::string& p) { FCampoConfiguracao = p; }
  void SetCampoQuadro(const std::string& p) { FCampoQuadro = p; }
  void SetTabelaFormula(const std::string& p) { FTabelaFormula = p; }
  void SetTabelaQuadro(const std::string& p) { FTabelaQuadro = p; }

  // ---- edits of the screen (handed, not owned) ----
  // The company edit: its selection is the run's companies.
  void SetEmpresa(TEdit_Codigo_Search_KVT* p) { FEmpresa = p; }
  // The panel beside the company edit ("Todas as empresas ativas" when every active company is chosen).
  void SetPainelEmpresa(TPanel_Padrao_KVT* p) { FPainelEmpresa = p; }
  void SetPlanoConfiguracao(TEdit_Codigo_Search_KVT* p) { FPlanoConfiguracao = p; }
  void SetDescPlanoConfiguracao(TPanel_Padrao_KVT* p) { FDescPlanoConfiguracao = p; }
  // The quadro edit: a code above 0 keeps that quadro's lines only.
  void SetQuadro(TEdit_Codigo_Search_KVT* p) { FQuadro = p; }
  void SetPerApu(TTipoPerApuracao p) { FPerApu = p; }

  TParserFormulaKVT* GetParser() const { return FParser; }
  // The number of formula lines loaded last.
  int GetQtdFormulas() const { return FQtdFormulas; }
  const std::string& GetWhereEmp() const { return FWhereEmp; }

protected:
  int GetCodigoPlano() const;
  int GetFiltroQuadro() const;
  // A company of the run.
  struct TEmpresaConsulta {
    int Codigo = 0;
    std::string Nome;
    int Matriz = 0;  // 0: a parent company (no parent of its own)
  };
  // Reads the selected companies (registered ones), in the edit's order, into FEmpresasSelecionadas.
  void CarregaEmpresas();
  // The edit's selection as a condition on prColuna: runs of consecutive codes as "prColuna between a
  // and b", joined by " or " and wrapped in parentheses ("(prColuna = 0)" when none), so a selection
  // of any size makes a statement.
  std::string GetWhereMultiSelecao(const std::string& prColuna) const;
  static std::string GetWhereCodigos(const std::vector<int>& prCodigos, const std::string& prColuna);
  // Opens the progress bar with prCaption (owned by prOwner, closed by LiberaExecucao).
  void CriaBarra(TComponent* prOwner, const std::string& prCaption);
  // Frees the parser and the companies read and closes the progress bar.
  void LiberaExecucao();

  std::string FCampoFormula;
  std::string FCampoSequencial;
  std::string FCampoConfiguracao;
  std::string FCampoQuadro;
  std::string FTabelaFormula;
  std::string FTabelaQuadro;
  TEdit_Codigo_Search_KVT* FEmpresa = nullptr;
  TPanel_Padrao_KVT* FPainelEmpresa = nullptr;
  TEdit_Codigo_Search_KVT* FPlanoConfiguracao = nullptr;
  TPanel_Padrao_KVT* FDescPlanoConfiguracao = nullptr;
  TEdit_Codigo_Search_KVT* FQuadro = nullptr;
  TTipoPerApuracao FPerApu = taMensal;
  TParserFormulaKVT* FParser = nullptr;    // owned during the run (created by SetCriaParser)
  std::vector<TEmpresaConsulta> FEmpresasSelecionadas;
  TfrStatusProcesso* FStatus = nullptr;    // owned during the run
  int FQtdFormulas = 0;
  std::string FWhereEmp;
};

}  // namespace escrita
