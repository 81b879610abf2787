#pragma once
// Base of the configurable report managers: a plan of formula rows grouped in quadros, loaded into
// the formula engine and evaluated per company and month into a work table. It holds the column
// and table names of the plan, the screen's edits, the run's engine and state, the check of the
// plan's rows and the opening of the consultation screen.

#include <string>
#include <vector>

#include "platform/kvt/dao/DAOFactory.h"
#include "platform/kvt/dao/TipoPerApuracao.h"
#include "platform/rtl/Variant.h"

namespace escrita {

class TEdit_Codigo_Search_KVT;
class TPanel_Padrao_KVT;
class TParserFormulaKVT;
class TInconsistencias_KVT;
class TSQLMGR;
struct TObjetoTela;


class TApuracao_Configuravel_Padrao_YK_DBMGR : public TDAOFactory {
  KVT_CLASS(TApuracao_Configuravel_Padrao_YK_DBMGR, TDAOFactory)

public:
  using TDAOFactory::TDAOFactory;
  ~TApuracao_Configuravel_Padrao_YK_DBMGR() override;

  bool Inicializa() override;

  // ---- hooks of the run, in slot order ----
  virtual void SetCriaParser() = 0;
  virtual void SetNomeCampoTabela() = 0;
  virtual std::vector<TObjetoTela> GetObjCarregaForm() = 0;
  virtual void SetCarregaFormulas();
  virtual void SetCarregaFormulasQuadro2();
  virtual void SetCarregaFormulasDemaisQuadros();
  virtual void Execute(TComponent* prOwner) = 0;

  // ---- properties ----
  void SetCampoFormula(const std::string& p) { FCampoFormula = p; }
  void SetCampoSequencial(const std::string& p) { FCampoSequencial = p; }
  void SetTabelaFormula(const std::string& p) { FTabelaFormula = p; }
  void SetTabelaQuadro(const std::string& p) { FTabelaQuadro = p; }
  void SetCampoConfiguracao(const std::string& p) { FCampoConfiguracao = p; }
  void SetCampoQuadro(const std::string& p) { FCampoQuadro = p; }
  // The company selector: its selected codes are the run's companies (not owned).
  void SetEmpresa(TEdit_Codigo_Search_KVT* p) { FEmpresa = p; }
  void SetPlanoConfiguracao(TEdit_Codigo_Search_KVT* p) { FPlanoConfiguracao = p; }
  void SetDescPlanoConfiguracao(TPanel_Padrao_KVT* p) { FDescPlanoConfiguracao = p; }
  // The quadro filter: 0 or empty all quadros, N quadro N only (a module edit, of the framework's kind).
  void SetQuadro(TEdit_Codigo_Search_KVT* p) { FQuadro = p; }
  void SetPerApu(TTipoPerApuracao p) { FPerApu = p; }
  void SetInconsistencias(TInconsistencias_KVT* p) { FInconsistencias = p; }
  void SetAbandonarCalculo(bool p) { FAbandonarCalculo = p; }
  bool GetAbandonarCalculo() const { return FAbandonarCalculo; }
  const std::string& GetWhereEmp() const { return FWhereEmp; }
  const std::string& GetSQL() const { return FSQL; }
  TParserFormulaKVT* GetParser() const { return FParser; }

  // Opens the consultation screen prForm with the objects of GetObjCarregaForm; an empty name shows
  // "Falta informar o form da consulta da apuração" and opens nothing.
  void CarregaTelaConsultaApuracao(const std::string& prForm);

  // The check of the plan: every row with a blank item number (of the plan and quadro of the edits
  // when they hold a value above 0) is an error of the list, "Quadro q, Campo f: Configuração
  // inválida." under the title "Plano p", and sets AbandonarCalculo.
  void ValidarConfiguracao();

protected:
  std::string FCampoFormula;
  std::string FCampoSequencial;
  std::string FTabelaFormula;
  std::string FTabelaQuadro;
  std::string FCampoConfiguracao;
  std::string FCampoQuadro;
  TEdit_Codigo_Search_KVT* FEmpresa = nullptr;
  TEdit_Codigo_Search_KVT* FPlanoConfiguracao = nullptr;
  TPanel_Padrao_KVT* FDescPlanoConfiguracao = nullptr;
  TEdit_Codigo_Search_KVT* FQuadro = nullptr;
  TTipoPerApuracao FPerApu = 0;
  TInconsistencias_KVT* FInconsistencias = nullptr;
  bool FAbandonarCalculo = false;
  TParserFormulaKVT* FParser = nullptr;
  TComponent* FOwner = nullptr;
  std::string FSQL;
  std::string FWhereEmp;
  int FEmpAtu = 0;
  Variant FValCampo;
  int FNumCampo = 0;
  std::string FDescricao;

  // The plan code of the plan edit (0 without one).
  int GetCodigoPlano() const;
  // The quadro filter of the quadro edit (0 without one or when empty).
  int GetFiltroQuadro() const;
  // The selected companies (codes, in the selector's order).
  std::vector<int> GetEmpresasSelecionadas() const;
  // Opens prDestino with the selected companies of the run (BDCODEMP, BDCODMATRIZ, BDCODENQFED,
  // BDNOMEMP, BDCNPJEMP), in the selector's order.
  void CarregaEmpresasSelecionadas(TSQLMGR* prDestino) const;
  // The company filter of the run: the head offices selected and their branches, as
  // "BDCODEMP IN (...)" of the codes found ("BDCODEMP IN (0)" when none).
  std::string GetSQLMatrizFilial() const;
  // Frees the engine of the run.
  void LiberaParser();

  void Notification(TComponent* prComponent, TOperation prOperation) override;
};

// "dd/mm/yyyy" of the first day of a reference, and of its last day.
std::string PrimeiroDiaRefBarras(int prReferencia);
std::string UltimoDiaRefBarras(int prReferencia);

}  // namespace escrita
