#pragma once
// A company's 1250 configuration (OKA_INT_TSPEDICMSCONF1250), one row per SPED ICMS parameter set:
// the 1250 plan SP_APLICA_PLANO_1250 applies (empty: none), whether a stored result is kept
// instead of recalculated, whether the E220/E111 adjustments are generated and which of the two.
// The host screen "TfrCadSpedICMSConf1250" hands its controls to the manager, which loads and
// stores the row through them.

#include "platform/enlace/servidor/TabelaPadrao.h"

namespace escrita {

class TCheckBox_Padrao_KVT;
class TEdit_Codigo_Search_KVT;
class TRadioButton_Padrao_KVT;

class TOKA_INT_TSPEDICMSCONF1250 : public TDAOFactory {
  KVT_CLASS(TOKA_INT_TSPEDICMSCONF1250, TDAOFactory)

 public:
  KVT_CONSTRUTOR_TABELA(TDAOFactory)
  KVT_COLUNA_INTEGER(CODEMP)
  KVT_COLUNA_INTEGER(CODIGO)
  // The plan: 0 when empty; a value of 0 or less is stored empty.
  int GetPLANCONF1200();
  void SetPLANCONF1200(int prValor);
  KVT_COLUNA_STRING(NAOEFETUARECALC)
  KVT_COLUNA_NOMES(BOOLEAN, GetNAOEFETUARECALC_Bool, SetNAOEFETUARECALC_Bool, "BDNAOEFETUARECALC")
  KVT_COLUNA_STRING(GERARAJUE220E111)
  KVT_COLUNA_NOMES(BOOLEAN, GetGERARAJUE220E111_Bool, SetGERARAJUE220E111_Bool, "BDGERARAJUE220E111")
  KVT_COLUNA_STRING(E220)
  KVT_COLUNA_NOMES(BOOLEAN, GetE220_Bool, SetE220_Bool, "BDE220")
  KVT_COLUNA_STRING(E110)
  KVT_COLUNA_NOMES(BOOLEAN, GetE110_Bool, SetE110_Bool, "BDE110")
};

class TOKA_INT_TSPEDICMSCONF1250MGR : public TOKA_INT_TSPEDICMSCONF1250 {
  KVT_CLASS(TOKA_INT_TSPEDICMSCONF1250MGR, TOKA_INT_TSPEDICMSCONF1250)

 public:
  KVT_CONSTRUTOR_TABELA(TOKA_INT_TSPEDICMSCONF1250)
  // "tbOKA_INT_TSPEDICMSCONF1250" on "dmYKEmpresaCadastro"/"dmYKEmpresaConsulta"; post mode 2
  // (BDCODIGO generated) when prTypePost is tpMemory, else 0. Every row is loaded.
  static TOKA_INT_TSPEDICMSCONF1250MGR* CreateMgr(TComponent* prOwner, bool prCad, TTypePost prTypePost = tpTable);
  // Post mode 3 (structure only).
  static TOKA_INT_TSPEDICMSCONF1250MGR* CreateMgrFirst0(TComponent* prOwner, bool prCad);
  bool Inicializa() override;

  // The host's configuration screen, with this manager, owned by prSender.
  void Show(TComponent* prSender);

  // Loads the current row into the controls (nothing when the data set has no row): the plan, when
  // above 0, into the plan edit, which then searches it; the check boxes and radio buttons from
  // their flags. A control not handed is skipped.
  void CarregarDados();
  // Stores the controls: edits the row of the company and parameter set (else the current row when
  // it is the company's), else appends one; company and parameter set from their edits, the plan from the plan edit (empty when 0 or
  // less), the flags from the check boxes and radio buttons (a control not handed keeps the
  // row's flag, 'FALSE' on a new row); posts. A company or parameter set of 0 or less is refused.
  void SetDados();

  // ---- screen controls (handed, not owned) ----
  void SetEditCodEmp(TEdit_Codigo_Search_KVT* p) { FEditCodEmp = p; }
  TEdit_Codigo_Search_KVT* GetEditCodEmp() const { return FEditCodEmp; }
  void SetEditCodigo(TEdit_Codigo_Search_KVT* p) { FEditCodigo = p; }
  TEdit_Codigo_Search_KVT* GetEditCodigo() const { return FEditCodigo; }
  void SetEditReferencia(TEdit_Codigo_Search_KVT* p) { FEditReferencia = p; }
  TEdit_Codigo_Search_KVT* GetEditReferencia() const { return FEditReferencia; }
  void SetEditPlano(TEdit_Codigo_Search_KVT* p) { FEditPlano = p; }
  TEdit_Codigo_Search_KVT* GetEditPlano() const { return FEditPlano; }
  void SetCkNaoEfetuaRecalc(TCheckBox_Padrao_KVT* p) { FCkNaoEfetuaRecalc = p; }
  TCheckBox_Padrao_KVT* GetCkNaoEfetuaRecalc() const { return FCkNaoEfetuaRecalc; }
  void SetCkGerarAjuE220E111(TCheckBox_Padrao_KVT* p) { FCkGerarAjuE220E111 = p; }
  TCheckBox_Padrao_KVT* GetCkGerarAjuE220E111() const { return FCkGerarAjuE220E111; }
  void SetRbE110(TRadioButton_Padrao_KVT* p) { FRbE110 = p; }
  TRadioButton_Padrao_KVT* GetRbE110() const { return FRbE110; }
  void SetRbE220(TRadioButton_Padrao_KVT* p) { FRbE220 = p; }
  TRadioButton_Padrao_KVT* GetRbE220() const { return FRbE220; }

 private:
  TEdit_Codigo_Search_KVT* FEditCodEmp = nullptr;
  TEdit_Codigo_Search_KVT* FEditCodigo = nullptr;
  TEdit_Codigo_Search_KVT* FEditReferencia = nullptr;
  TEdit_Codigo_Search_KVT* FEditPlano = nullptr;
  TCheckBox_Padrao_KVT* FCkNaoEfetuaRecalc = nullptr;
  TCheckBox_Padrao_KVT* FCkGerarAjuE220E111 = nullptr;
  TRadioButton_Padrao_KVT* FRbE110 = nullptr;
  TRadioButton_Padrao_KVT* FRbE220 = nullptr;
};

}  // namespace escrita
