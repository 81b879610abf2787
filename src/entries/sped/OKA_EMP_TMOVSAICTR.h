#pragma once
// Transport bill of an exit for the Sintegra file (OKA_EMP_TMOVSAICTR, one row per exit): the
// sender of the cargo, the freight mode (CIF/FOB) and the toll value. The exit manager owns it; the
// Sintegra importer creates it in bulk mode.

#include "entries/headers/DadosComplementaresPadrao.h"

namespace escrita {

class TComboBox;
class TOKA_EMP_TMOVSAICARTRMGR;

class TOKA_EMP_TMOVSAICTR : public TDadosComplementaresPadraoSpedMGR {
  KVT_CLASS(TOKA_EMP_TMOVSAICTR, TDadosComplementaresPadraoSpedMGR)

public:
  KVT_CONSTRUTOR_TABELA(TDadosComplementaresPadraoSpedMGR)

  // BDCODEMP and BDCHAVE are the base's CODEMP and CHAVE.
  KVT_COLUNA_VARIANT(REMETENTE)     // participant code of the sender, or empty
  KVT_COLUNA_INTEGER(CIFFOB)        // item index of the screen's CIF/FOB list
  KVT_COLUNA_CURRENCY(VLRPEDAGIO)   // toll value
};

class TOKA_EMP_TMOVSAICTRMGR : public TOKA_EMP_TMOVSAICTR {
  KVT_CLASS(TOKA_EMP_TMOVSAICTRMGR, TOKA_EMP_TMOVSAICTR)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_EMP_TMOVSAICTR)
  ~TOKA_EMP_TMOVSAICTRMGR() override;

  // OKA_EMP_TMOVSAICTR ("TMP_OKA_EMP_TMOVSAICTR_TEMP" with prHugeFileForTpIntegracao), dataset
  // "tbOKA_EMP_TMOVSAICTR", data module by prCad; tpIntegracao with prIntegracao, else tpMemory with
  // prMemory (saved with its exit), else tpTable. In import mode: fields container
  // "FCConhecTranspSintegra", and packets of 2000 in bulk mode or else the empty import structure
  // with the sender's change marker, name and CNPJ (bdALTREMETENTE, bdNOMETER, bdCNPJ).
  static TOKA_EMP_TMOVSAICTRMGR* CreateMgr(TComponent* prOwner, bool prCad, bool prMemory = false,
                                          bool prIntegracao = false, bool prHugeFileForTpIntegracao = false);

  // Row checks of an import (attention items with the row's key): a sender that the application
  // server does not accept for the participants' import session, or no sender.
  void GetInconsistenciaRegistroDAO(TInconsistencias_KVT* prLista) override;
  bool Inicializa() override;
  // Outside a bulk session the row is written with its exit; in a bulk session the staged rows are
  // copied to the table and emptied.
  bool GravaTemporarioNaBase() override;
  std::string GetCamposVinculo() override;  // "BDREMETENTE"
  std::string GetDeleteHugeFileForTpIntegracao() override;
  // Review query of a bulk import: the session's findings of type 17 on the staged exits.
  std::string GetSQLInconsistencias() override;
  // Screen <- row: sender (its edit then searches), CIF/FOB item, toll.
  void CarregarDados() override;
  // Row <- screen: company, key (0 when empty), sender only when given and not 0, CIF/FOB, toll.
  void SetDados() override;
  // "TfrDadosSintegraCTR" when the exit exists and is not browsing.
  void Show(TComponent* prSender) override;
  // "Não há dados a serem importados!" without rows, else "TfrImportacaoGrid_ConhecTranspSintegra"
  // with this manager and prCDS.
  void ShowGridImportacao(TComponent* prSender, TComponent* prCDS);

  // Screen controls (handed by the host screen, never freed here).
  void SetREMETENTE_MGR(TCustomEdit* prEdit) { FREMETENTE_MGR = prEdit; }
  void SetCIFFOB_MGR(TComboBox* prCombo) { FCIFFOB_MGR = prCombo; }
  void SetVLRPEDAGIO_MGR(TCustomEdit* prEdit) { FVLRPEDAGIO_MGR = prEdit; }
  // The notes carried, created with the bill (in memory outside imports) and owned by it.
  TOKA_EMP_TMOVSAICARTRMGR* GetCargaTransportada() const { return FCargaTransportada; }

protected:
  TOKA_EMP_TMOVSAICARTRMGR* FCargaTransportada = nullptr;
  TCustomEdit* FREMETENTE_MGR = nullptr;
  TComboBox* FCIFFOB_MGR = nullptr;
  TCustomEdit* FVLRPEDAGIO_MGR = nullptr;
};

}  // namespace escrita
