#pragma once
// The asset card of the ICMS credit on fixed assets: for each asset of the selected companies that
// carries ICMS, one card row per month of its appropriation window (OKA_EMP_TFICHAATIVO) with the
// month's factor and credit, from the exempt and taxed exits that two formulas of the asset-card
// configuration (OKA_BASE_TCONFATIVAFORM) give; and the consultation of stored cards.

#include <string>
#include <vector>

#include "platform/enlace/servidor/TabelaPadrao.h"
#include "platform/kvt/PackagesUtil.h"

namespace escrita {

class TEdit_Codigo_Search_KVT;
class TEdit_Date_Padrao_KVT;
class TParserFormulaKVT;
class TfrStatusProcesso;
class TEmpresas_BemMGR;

class TOKA_BASE_TCONFATIVAFORM : public TDAOFactory {
  KVT_CLASS(TOKA_BASE_TCONFATIVAFORM, TDAOFactory)

public:
  KVT_CONSTRUTOR_TABELA(TDAOFactory)

  KVT_COLUNA_INTEGER(CODCONFATIVO)
  KVT_COLUNA_INTEGER(NUMCAMPO)
  KVT_COLUNA_INTEGER(NUMITEM)
  KVT_COLUNA_STRING(DESCFORM)
  KVT_COLUNA_STRING(FORMULA)
  KVT_COLUNA_STRING(INATIVO)
};

class TOKA_BASE_TCONFATIVAFORMMGR : public TOKA_BASE_TCONFATIVAFORM {
  KVT_CLASS(TOKA_BASE_TCONFATIVAFORMMGR, TOKA_BASE_TCONFATIVAFORM)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_BASE_TCONFATIVAFORM)

  // Dataset "TBOKA_BASE_TCONFATIVAFORM" on "dmYKCadastro" (prCad) or "dmYKConsulta".
  static TOKA_BASE_TCONFATIVAFORMMGR* CreateMGR(TComponent* prOwner, bool prCad);
  // Opens the formulas of configuration prConfiguracao (every one with 0), ordered by configuration
  // and field.
  void GetConsulta(int prConfiguracao = 0);
};

class TOKA_EMP_TFICHAATIVO : public TDAOFactory {
  KVT_CLASS(TOKA_EMP_TFICHAATIVO, TDAOFactory)

public:
  KVT_CONSTRUTOR_TABELA(TDAOFactory)

  KVT_COLUNA_INTEGER(CODEMP)
  KVT_COLUNA_INTEGER(CODBEM)
  KVT_COLUNA_INTEGER(REFERENCIA)
  KVT_COLUNA_FLOAT(FATOR)
  KVT_COLUNA_FLOAT(VALOR)
};

class TOKA_EMP_TFICHAATIVOMGR : public TOKA_EMP_TFICHAATIVO {
  KVT_CLASS(TOKA_EMP_TFICHAATIVOMGR, TOKA_EMP_TFICHAATIVO)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_EMP_TFICHAATIVO)

  // Dataset "TBOKA_EMP_TFICHAATIVO" on "dmYKEmpresaCadastro" (prCad) or "dmYKEmpresaConsulta".
  static TOKA_EMP_TFICHAATIVOMGR* CreateMGR(TComponent* prOwner, bool prCad);

  bool Inicializa() override;

  // The cards of every asset of the companies selected in prEditCODEMP (of asset prEditCODBEM when
  // both edits hold a code; acquired between the dates of the date edits when they hold one): each
  // month of an asset's window gets its card, unless it has one that the user chose not to
  // recalculate ("Sim", "Sim p/ todos", "Não"); cards of the asset outside its window are deleted.
  // An asset without acquisition date is skipped. The status frame is closed and the parser freed
  // in every case.
  void CalculaAtivo(TComponent* prOwner, TEdit_Codigo_Search_KVT* prEditCODEMP, TEdit_Codigo_Search_KVT* prEditCODBEM,
                    TEdit_Date_Padrao_KVT* prEditDATAEMISSAOINI, TEdit_Date_Padrao_KVT* prEditDATAEMISSAOFIN);
  // The query of the host's tree of stored cards: group 0 every card, 1 the companies, 2 the assets.
  std::string GetConsultaTreeViewCalculoAtivo(int prGrupo, int prCodEmp, int prCodBem, int prRefIni, int prRefFin);
  // Opens the host's consultation screen prForm with GetObjCarregaForm; an empty name shows "Falta
  // informar o form da consulta".
  void CarregaConsulta(const std::string& prForm);
  // The company edit, the asset edit, the first month and the last month.
  std::vector<TObjetoTela> GetObjCarregaForm();
  // Opens the card table without rows.
  void SelectVazio();

  // ---- steps of the calculation ----
  bool ExisteCalculoAtivo();
  void ExcluirCalculoAtivo();
  void ExcluirCalculoAtivoOutrosPeriodos();
  // The window of the current asset from its acquisition date and split.
  void SetPeriodos(TDateTime prDataAquisicao, const Variant& prDividir);
  // The statement of the company's assets with their ICMS and split.
  std::string GetSqlBem();
  // The statement of the formulas of the company's asset-card configuration in force.
  std::string GetSqlConfAtiva();
  void CalcularCampos();
  void GravarCampos();

  void SetEMPATU(int p) { FEMPATU = p; }
  void SetBEMATU(int p) { FBEMATU = p; }
  void SetREFATU(int p) { FREFATU = p; }
  void SetTOTICMSATIVO(double p) { FTOTICMSATIVO = p; }
  void SetTOTSAIISENTAS(double p) { FTOTSAIISENTAS = p; }
  void SetTOTSAITRIB(double p) { FTOTSAITRIB = p; }
  void SetTOTSAI(double p) { FTOTSAI = p; }
  void SetMr(int p) { FMr = p; }
  double GetFATOR() const { return FFATOR; }
  double GetVALORCalculado() const { return FVALOR; }

protected:
  TEdit_Codigo_Search_KVT* FEditCODEMP = nullptr;          // handed
  TEdit_Codigo_Search_KVT* FEditCODBEM = nullptr;          // handed
  TEdit_Date_Padrao_KVT* FEditDATAEMISSAOINI = nullptr;    // handed
  TEdit_Date_Padrao_KVT* FEditDATAEMISSAOFIN = nullptr;    // handed
  TComponent* FOWNER = nullptr;                            // handed
  TParserFormulaKVT* FParser = nullptr;                    // owned by FOWNER during the run
  TfrStatusProcesso* FStatusProgresso = nullptr;           // owned during the run
  int FEMPATU = 0, FBEMATU = 0, FREFATU = 0;
  int FREFINI = 0, FREFFIN = 0, FParcelas = 48;
  std::string FDATAINI, FDATAFIN, FWhereEmp;
  int FPERAPU = 6;
  double FTOTICMSATIVO = 0, FTOTICMSATIVODIV = 0, FTOTSAIISENTAS = 0, FTOTSAITRIB = 0, FTOTSAI = 0, FFATOR = 0,
         FVALOR = 0;
  int FMr = 7;
};

}  // namespace escrita
