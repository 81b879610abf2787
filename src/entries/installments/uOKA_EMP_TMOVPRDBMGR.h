#pragma once
// Rural-producer data of entries and settlements: the rural property, kind of movement, bank
// account, participant, kinds of document and posting of the producer's book. TOKA_EMP_TMOVPR is
// the row of every rural-producer table; TOKA_EMP_TMOVPRMGR binds it to the host's rural-producer
// screen. The table managers of each entry kind derive from it.

#include "entries/headers/DadosComplementaresPadrao.h"

namespace escrita {

class TComboBox;

class TOKA_EMP_TMOVPR : public TDadosComplementaresPadraoSpedMGR {
  KVT_CLASS(TOKA_EMP_TMOVPR, TDadosComplementaresPadraoSpedMGR)

public:
  KVT_CONSTRUTOR_TABELA(TDadosComplementaresPadraoSpedMGR)

  // BDCODEMP and BDCHAVE are the base's CODEMP and CHAVE. Every column is an integer.
  KVT_COLUNA_NOMES(INTEGER, GetORDEM, SetOrdem, "BDORDEM")  // item order (item tables)
  KVT_COLUNA_INTEGER(CODIMOVRUR)  // rural property
  KVT_COLUNA_INTEGER(TIPMOV)      // kind of movement: the screen's option index
  KVT_COLUNA_INTEGER(CTACOR)      // bank account; empty when none
  KVT_COLUNA_INTEGER(CODTER)
  KVT_COLUNA_INTEGER(TIPDOC)      // kind of document: the screen's index
  KVT_COLUNA_INTEGER(TIPLAN)      // kind of posting: the screen's index
  KVT_COLUNA_INTEGER(TIPOPE)
  KVT_COLUNA_INTEGER(CHAVEPAR)    // entry whose installment is settled
  KVT_COLUNA_INTEGER(ORDEMPAR)
  KVT_COLUNA_INTEGER(CODPGTOPAR)
};

class TOKA_EMP_TMOVPRMGR : public TOKA_EMP_TMOVPR {
  KVT_CLASS(TOKA_EMP_TMOVPRMGR, TOKA_EMP_TMOVPR)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_EMP_TMOVPR)
  ~TOKA_EMP_TMOVPRMGR() override;

  bool Inicializa() override;
  // Row <- screen (appending the row when the manager holds none being written). Each control step
  // only when the control is bound: company, item order, key (0 when empty), property, movement,
  // account (empty when not above 0), participant, kind of document (the number, then the document
  // list's index), kind of posting, installment order and settlement; the operation kind when 0 or
  // more; the installment key, order and settlement given as numbers when above 0.
  void SetDados() override;
  // Screen <- row: nothing for an empty dataset; codes only when above 0; the participant, property
  // and account edits then search their registries.
  void CarregarDados() override;
  // When the entry exists and is not browsing: "TfrLancamentoPRDemaisDoc" for the other-document
  // entry screen (sender of class "TfrLancamentoDemaisDocumentos"), else
  // "TfrLancamentoProdutorRural"; the screen is then loaded.
  void Show(TComponent* prSender) override;
  // Deletes the rows of the item (company, entry key, item order) of this manager's table; runs no
  // delete when there is none.
  void ExcluiLancamento(int prCodEmp, int prChave, int prOrdem);

  // Screen controls (handed by the host screen, never freed here). The movement kind, kind of
  // posting and document lists are read and set by their item index.
  void SetCODIMOVRUR_MGR(TCustomEdit* prEdit) { FCODIMOVRUR_MGR = prEdit; }
  void SetCTACOR_MGR(TCustomEdit* prEdit) { FCTACOR_MGR = prEdit; }
  void SetCODTER_MGR(TCustomEdit* prEdit) { FCODTER_MGR = prEdit; }
  void SetORDEM_MGR(TCustomEdit* prEdit) { FORDEM_MGR = prEdit; }
  void SetTIPMOV_MGR(TComboBox* prLista) { FTIPMOV_MGR = prLista; }
  void SetTIPDOC_MGR(int prTipDoc) { FTIPDOC_MGR = prTipDoc; }
  void SetTIPLAN_MGR(TComboBox* prLista) { FTIPLAN_MGR = prLista; }
  void SetDOC_MGR(TComboBox* prLista) { FDOC_MGR = prLista; }
  void SetCHAVEPAR_MGR(TCustomEdit* prEdit) { FCHAVEPAR_MGR = prEdit; }
  void SetORDEMPAR_MGR(TCustomEdit* prEdit) { FORDEMPAR_MGR = prEdit; }
  void SetCODPGTOPAR_MGR(TCustomEdit* prEdit) { FCODPGTOPAR_MGR = prEdit; }
  void SetTIPOPE_MGR(int prTipoOpe) { FTIPOPE_MGR = prTipoOpe; }
  void SetCHAVE_INT(int prValor) { FCHAVE_INT = prValor; }
  void SetORDEM_INT(int prValor) { FORDEMPAR_INT = prValor; }
  void SetCODPGTO_INT(int prValor) { FCODPGTOPAR_INT = prValor; }
  int GetTIPDOC_MGR() const { return FTIPDOC_MGR; }
  int GetTIPOPE_MGR() const { return FTIPOPE_MGR; }

protected:
  TCustomEdit* FCODIMOVRUR_MGR = nullptr;
  TCustomEdit* FCTACOR_MGR = nullptr;
  TCustomEdit* FCODTER_MGR = nullptr;
  TCustomEdit* FORDEM_MGR = nullptr;
  TComboBox* FTIPMOV_MGR = nullptr;
  int FTIPDOC_MGR = 0;
  TComboBox* FTIPLAN_MGR = nullptr;
  TComboBox* FDOC_MGR = nullptr;
  TCustomEdit* FCHAVEPAR_MGR = nullptr;
  TCustomEdit* FORDEMPAR_MGR = nullptr;
  TCustomEdit* FCODPGTOPAR_MGR = nullptr;
  int FTIPOPE_MGR = -1;
  int FCHAVE_INT = 0;
  int FORDEMPAR_INT = 0;
  int FCODPGTOPAR_INT = 0;
};

}  // namespace escrita
