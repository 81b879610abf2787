#pragma once
// Manager of the withholding row of a service entry.

#include "entries/installments/uRetencaoServicoDB.h"

namespace escrita {

class TComboBox;

class TRetencaoServicoMGR : public TRetencaoServico {
  KVT_CLASS(TRetencaoServicoMGR, TRetencaoServico)

public:
  KVT_CONSTRUTOR_TABELA(TRetencaoServico)

  // OKA_EMP_TMOVSERRET, dataset "tbOKA_EMP_TMOVSERRET"; tpIntegracao with prIntegracao, else
  // tpTable; fields container "FCRetencaoServico".
  static TRetencaoServicoMGR* CreateMgr(TComponent* prOwner, bool prCad, bool prIntegracao = false);

  // An import's withholding rows: a manager not yet open (and not on session tables) is opened
  // empty, so that its first search never reads the stored rows, where a staged key equal to a
  // stored one would meet another entry's row.
  static void AbreSomenteImportados(TDAOFactory* prDAO);

  bool Inicializa() override;
  // The common calculation; income tax then comes from the second income-tax edit when it holds a
  // value, else from the company's service income-tax rate BDALIQIRRF (0 or less: no income tax).
  void Calcular() override;
  void SetEditVLRIR(TCustomEdit* prEdit) { FEditVLRIR = prEdit; }
  // The IRRF-only screen was asked for (false after Inicializa).
  void SetClicouIRRF(bool prValor) { FClicouIRRF = prValor; }
  bool GetClicouIRRF() const { return FClicouIRRF; }
  // Screen "TFrRetencaoServicos", or "TfrRetencaoNaoefetuadaIRRF" with the IRRF-screen flag.
  void Show(TComponent* prSender) override;
  // Review screen "TfrImportacaoGrid_RetencaoServico".
  void ShowGridImportacao(TComponent* prSender, TDAOFactory* prDataSet) override;

  // Controls of the screen (handed, never freed; any may stay unbound). Materials and subcontracted
  // work are written by the importers through the row's setters, never by the screen save.
  void SetCODRECPISMGR(TCustomEdit* prEdit) { FCODRECPISMGR = prEdit; }
  TCustomEdit* GetCODRECPISMGR() const { return FCODRECPISMGR; }
  void SetCODRECCOFINSMGR(TCustomEdit* prEdit) { FCODRECCOFINSMGR = prEdit; }
  TCustomEdit* GetCODRECCOFINSMGR() const { return FCODRECCOFINSMGR; }
  void SetCODRECCSOCIALMGR(TCustomEdit* prEdit) { FCODRECCSOCIALMGR = prEdit; }
  TCustomEdit* GetCODRECCSOCIALMGR() const { return FCODRECCSOCIALMGR; }
  void SetCODIND_NAT_RETMGR(TCustomEdit* prEdit) { FCODIND_NAT_RETMGR = prEdit; }
  TCustomEdit* GetCODIND_NAT_RETMGR() const { return FCODIND_NAT_RETMGR; }
  void SetMATERIAISMGR(TCustomEdit* prEdit) { FMATERIAISMGR = prEdit; }
  TCustomEdit* GetMATERIAISMGR() const { return FMATERIAISMGR; }
  void SetSUBEMPREIMGR(TCustomEdit* prEdit) { FSUBEMPREIMGR = prEdit; }
  TCustomEdit* GetSUBEMPREIMGR() const { return FSUBEMPREIMGR; }
  void SetcbTipoNatRec(TComboBox* prCombo) { FcbTipoNatRec = prCombo; }
  TComboBox* GetcbTipoNatRec() const { return FcbTipoNatRec; }

  // The common load, then the revenue codes of PIS, COFINS and CSLL and the indicator (stored, else
  // outside the editing of a stored row the company parameter's); while a stored row is edited the
  // combo shows its revenue type (none when Null). For a service taken (the owner's combo
  // "cbTipLan" at 1) from a Brazilian legal entity, the natures of income of PIS, COFINS and CSLL.
  void CarregarDados() override;
  // The common save; unless the IRRF screen was asked for, the revenue codes, the indicator (empty
  // edit: Null) and the revenue type when one is chosen.
  void SetDados() override;

protected:
  TCustomEdit* FEditVLRIR = nullptr;
  bool FClicouIRRF = false;
  TCustomEdit* FCODRECPISMGR = nullptr;
  TCustomEdit* FCODRECCOFINSMGR = nullptr;
  TCustomEdit* FCODRECCSOCIALMGR = nullptr;
  TCustomEdit* FCODIND_NAT_RETMGR = nullptr;
  TCustomEdit* FMATERIAISMGR = nullptr;
  TCustomEdit* FSUBEMPREIMGR = nullptr;
  TComboBox* FcbTipoNatRec = nullptr;
};

}  // namespace escrita
