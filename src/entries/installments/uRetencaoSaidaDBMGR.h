#pragma once
// Manager of the withholding row of an outgoing entry, also the bulk manager of an import session
// of exits (rows staged in "TMP_OKA_EMP_TMOVSAIRET_TEMP").

#include <string>

#include "entries/installments/uRetencaoSaidaDB.h"

namespace escrita {

class TComboBox;

// Removes from the session table prTabela the session's rows of exits without an inconsistency of
// the session (OKA_INCON_TMOVSAI): the rows of inconsistent exits stay staged for the review.
std::string GetDeleteSessaoSaidasConsistentes(const std::string& prTabela, int prSessao);

class TRetencaoSaidaMGR : public TRetencaoSaida {
  KVT_CLASS(TRetencaoSaidaMGR, TRetencaoSaida)

public:
  KVT_CONSTRUTOR_TABELA(TRetencaoSaida)

  // OKA_EMP_TMOVSAIRET, or its session table "TMP_OKA_EMP_TMOVSAIRET_TEMP" in a bulk import
  // (prIntegracao and prHugeFileForTpIntegracao, packets of 2000); the dataset is
  // "tbOKA_EMP_TMOVSAIRET" in both cases. Fields container "FieldsContainerRetencaoSai" in import
  // mode only.
  static TRetencaoSaidaMGR* CreateMgr(TComponent* prOwner, bool prCad, bool prIntegracao = false,
                                      bool prHugeFileForTpIntegracao = false);

  // Removes the session's staged rows of exits that have no inconsistency of the session: the rows
  // of exits with inconsistencies stay staged for the review.
  std::string GetDeleteHugeFileForTpIntegracao() override;
  // The staged rows reach OKA_EMP_TMOVSAIRET with their exits, in the commit of the exits'
  // session (SP_COMMIT_IMP_SAIDA), which takes the exit's final key; nothing to do here.
  bool GravaTemporarioNaBase() override;
  void GetInconsistenciaHugeFile(TInconsistencias_KVT* prLista) override;
  // INSS of outgoing entries at 3.5 %; unbinds the indicator edit and the revenue-type combo.
  bool Inicializa() override;

  // Withholding-nature indicator search edit and revenue-type combo of the screen (handed, never
  // freed; either may stay unbound).
  void SetCODIND_NAT_RETMGR(TCustomEdit* prEdit) { FCODIND_NAT_RETMGR = prEdit; }
  TCustomEdit* GetCODIND_NAT_RETMGR() const { return FCODIND_NAT_RETMGR; }
  void SetcbTipoNatRec(TComboBox* prCombo) { FcbTipoNatRec = prCombo; }
  TComboBox* GetcbTipoNatRec() const { return FcbTipoNatRec; }

  // The load of incoming and outgoing rows, then the indicator: the stored one (above 0), else
  // outside the editing of a stored row the company parameter's, else nothing; the combo shows the
  // stored revenue type while a stored row is edited.
  void CarregarDados() override;
  // The save of incoming and outgoing rows, then the indicator from its edit (empty: Null) and the
  // revenue type from the combo (-1 when nothing is chosen).
  void SetDados() override;
  void Show(TComponent* prSender) override;  // screen "TFrRetencaoSaida"
  // Review screen "TfrImportacaoGrid_RetencaoSaida".
  void ShowGridImportacao(TComponent* prSender, TDAOFactory* prDataSet) override;

protected:
  TCustomEdit* FCODIND_NAT_RETMGR = nullptr;
  TComboBox* FcbTipoNatRec = nullptr;
};

}  // namespace escrita
