#pragma once
// The action screens of the state adjustment-code plans, without a screen of their own: the base
// frame every kind shares (plan, action, movement, the CFOP and CST filters and the writing of an
// action's filters as link rows) and the frame of the SEF-SC plans, registered by name so that the
// host creates it by its class name.

#include <string>
#include <vector>

#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Forms.h"

namespace escrita {

class TComboBox;
class TEdit;
class TEdit_Codigo_Search_KVT;
class TOKA_BASE_TPLANOACOESCATPadrao;

class TfrCadPlanoAcoesCATPadrao : public TFrame {
  KVT_CLASS(TfrCadPlanoAcoesCATPadrao, TFrame)

public:
  explicit TfrCadPlanoAcoesCATPadrao(TComponent* prOwner);
  ~TfrCadPlanoAcoesCATPadrao() override;

  // The actions manager the screen edits (owned, freed with the screen).
  TOKA_BASE_TPLANOACOESCATPadrao* DAOAcoes() const { return FDAOAcoes; }
  TEdit_Codigo_Search_KVT* EditCodProd() const { return FEditCodProd; }
  void SetEditCodProd(TEdit_Codigo_Search_KVT* e) { FEditCodProd = e; }
  TEdit_Codigo_Search_KVT* EditCodNCM() const { return FEditCodNCM; }
  void SetEditCodNCM(TEdit_Codigo_Search_KVT* e) { FEditCodNCM = e; }
  TEdit_Codigo_Search_KVT* EditCodTer() const { return FEditCodTer; }
  void SetEditCodTer(TEdit_Codigo_Search_KVT* e) { FEditCodTer = e; }

  // Leaving the action number empties the filters shown.
  void edCHAVEExit();
  void LimpaCamposMultiSelecao();
  // Checks (or unchecks) every check box inside prControl, at every depth.
  static void CheckedCheckbox(bool prEnabled, TWinControl* prControl);
  // Enables (or disables) every control inside prControl, at every depth.
  static void EnabledCheckbox(bool prEnabled, TWinControl* prControl);
  // The link rows of action prChave of plan prPlano from the filters on the screen: one row per
  // position of the longest list, each filter's code of that position (NULL past its end).
  std::vector<std::string> SetDadosVinc(int prPlano, int prChave);

  TEdit_Codigo_Search_KVT *edCODPLACAT = nullptr, *edCHAVE = nullptr, *edCODNAT = nullptr, *edCODCST = nullptr;
  TComboBox* cbMOVIMENTO = nullptr;

protected:
  // The codes of a filter edit: its multiple selection, else the code typed (when above 0).
  static std::vector<int> Codigos(TEdit_Codigo_Search_KVT* prEdit);
  TOKA_BASE_TPLANOACOESCATPadrao* FDAOAcoes = nullptr;  // owned

private:
  TEdit_Codigo_Search_KVT *FEditCodProd = nullptr, *FEditCodNCM = nullptr, *FEditCodTer = nullptr;  // not owned
};

class TfrCadPlanoAcoesSEFSC : public TfrCadPlanoAcoesCATPadrao {
  KVT_CLASS(TfrCadPlanoAcoesSEFSC, TfrCadPlanoAcoesCATPadrao)

public:
  // Creates the screen's SEF-SC actions manager (screen mode) and its controls.
  explicit TfrCadPlanoAcoesSEFSC(TComponent* prOwner);

  // The host screen that lists the actions.
  static constexpr const char* cTelaConsulta = "TfrConsultaAcoesSEFSC";

  // Loads action prChave of plan prPlano: the row into the manager, its links into the filter
  // edits, with the panels' texts ("Todas as CFOPs", "CFOPs Selecionadas" ...).
  void CarregaAcao(int prPlano, int prChave);
  // Saves the action of the manager's row (new or edited) with the filters on the screen: the row,
  // the removal of its old links and the new ones in one transaction. False after a failure, told
  // through the dialog responder; the action then keeps its row and its old links.
  bool GravaAcao();
  // The value kind chosen: the percentage only for a percentage kind, the base/value boxes for every
  // kind but "An2, Art 15, X - Leite in natura" (changing their state unchecks them).
  void cbVALORChange();
  // The adjustment found by its code edit (its standard code): the sub-assessment code and the IPM
  // code are enabled only for the codes that have them.
  void edCODAJUC197AfterSearch(const std::string& prCodAjuPad);
  void edCODPRODExit();
  void edNCMPRODExit();

  TEdit_Codigo_Search_KVT *edCODPROD = nullptr, *edNCMPROD = nullptr, *edCODOBSC195 = nullptr, *edCODAJUC197 = nullptr,
                          *edSUBCODAJUC197 = nullptr, *edORDEMITEM1400 = nullptr;
  TEdit* edPERCENTUAL = nullptr;
  TComboBox* cbVALOR = nullptr;
  TPanel *gbBaseValor = nullptr, *pnNatureza = nullptr, *pnConsultaCST = nullptr, *pnProduto_FIL = nullptr,
         *pnNCMPROD = nullptr, *pnClassificacaoNCM = nullptr;

private:
  bool FIsLoadFields = false;
};

// Registers the screens created by name (once).
void RegistraTelasPlanoAcoesCAT();

}  // namespace escrita
