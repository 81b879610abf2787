#pragma once
// Transport complement of a goods entry or exit: shipping, delivery and carrier participants,
// freight and transport modes, up to three vehicle plates with their states. The columns are
// shared by OKA_EMP_TMOVENTGRF (incoming entries) and OKA_EMP_TMOVSAIGRF (exits), one row per
// entry keyed by company and entry key; the table managers derive from TOKA_EMP_TMOVPADRAOGRFMGR
// and add the table, the screen and the import hooks.

#include <string>
#include <vector>

#include "entries/headers/DadosComplementaresPadrao.h"
#include "platform/kvt/PackagesUtil.h"

namespace escrita {

class TComboBox;

class TOKA_EMP_TMOVPADRAOGRF : public TDadosComplementaresPadraoMGR {
  KVT_CLASS(TOKA_EMP_TMOVPADRAOGRF, TDadosComplementaresPadraoMGR)

public:
  KVT_CONSTRUTOR_TABELA(TDadosComplementaresPadraoMGR)

  KVT_COLUNA_INTEGER(CODEMP)
  KVT_COLUNA_INTEGER(CHAVE)
  // Participants: 0 when none; Null empties the column.
  KVT_GET_INTEGER(GetCODTERSAI, "BDCODTERSAI")
  KVT_SET_VARIANT(SetCODTERSAI, "BDCODTERSAI")
  KVT_GET_INTEGER(GetCODTERENT, "BDCODTERENT")
  KVT_SET_VARIANT(SetCODTERENT, "BDCODTERENT")
  KVT_GET_INTEGER(GetCODTERTRANS, "BDCODTERTRANS")
  KVT_SET_VARIANT(SetCODTERTRANS, "BDCODTERTRANS")
  // Freight and transport modes: the item index of the screen's combo boxes.
  KVT_COLUNA_INTEGER(MODFRETE)
  KVT_COLUNA_INTEGER(MODTRANS)
  KVT_COLUNA_STRING(PLACA1)
  KVT_COLUNA_STRING(PLACA2)
  KVT_COLUNA_STRING(PLACA3)
  // State codes of the plates (TUF): 0 when none; Null empties the column.
  KVT_GET_INTEGER(GetCODUF1, "BDCODUF1")
  KVT_SET_VARIANT(SetCODUF1, "BDCODUF1")
  KVT_GET_INTEGER(GetCODUF2, "BDCODUF2")
  KVT_SET_VARIANT(SetCODUF2, "BDCODUF2")
  KVT_GET_INTEGER(GetCODUF3, "BDCODUF3")
  KVT_SET_VARIANT(SetCODUF3, "BDCODUF3")
};

class TOKA_EMP_TMOVPADRAOGRFMGR : public TOKA_EMP_TMOVPADRAOGRF {
  KVT_CLASS(TOKA_EMP_TMOVPADRAOGRFMGR, TOKA_EMP_TMOVPADRAOGRF)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_EMP_TMOVPADRAOGRF)
  ~TOKA_EMP_TMOVPADRAOGRFMGR() override;

  // Screen -> row: appends a row when browsing or idle, then company, key (0 for an empty key
  // edit), participants and states as entered (an empty edit empties the column), the two modes
  // (no item chosen empties the column) and the plates.
  void SetDados() override;
  // Row -> screen: the participants default to the entry's participant; then the participant and
  // state edits look their codes up.
  void CarregarDados() override;
  // Opens the complement's screen (the base's Show), then loads it.
  void Show(TComponent* prSender) override;
  void Confirmar() override;
  // The review screen of an import: the object list becomes [this manager, prCDS]; with no rows
  // the information "Não há dados a serem importados!" is shown and nothing opens.
  virtual void ShowGridImportacao(TComponent* prSender, TDAOFactory* prCDS, const std::string& prTela);

  // Row check: the framework's checks, then the five warnings of a transport complement.
  void GetInconsistenciaRegistroDAO(TInconsistencias_KVT* prLista) override;

  bool Inicializa() override;

  // The entry's participant: the default shipper, receiver and carrier of the screen.
  void SetCodTerceiroLancamento(int prCodigo) { FCodTerceiroLancamento = prCodigo; }
  int GetCodTerceiroLancamento() const { return FCodTerceiroLancamento; }

  // Screen controls (handed by the host screen, never freed here).
  void SetCODEMPMGR(TCustomEdit* prEdit) { FCODEMPMGR = prEdit; }
  TCustomEdit* getCODEMPMGR() const { return FCODEMPMGR; }
  void SetCHAVEMGR(TCustomEdit* prEdit) { FCHAVEMGR = prEdit; }
  TCustomEdit* getCHAVEMGR() const { return FCHAVEMGR; }
  void SetCODTERSAIMGR(TCustomEdit* prEdit) { FCODTERSAIMGR = prEdit; }
  TCustomEdit* getCODTERSAIMGR() const { return FCODTERSAIMGR; }
  void SetCODTERENTMGR(TCustomEdit* prEdit) { FCODTERENTMGR = prEdit; }
  TCustomEdit* getCODTERENTMGR() const { return FCODTERENTMGR; }
  void SetCODTERTRANSMGR(TCustomEdit* prEdit) { FCODTERTRANSMGR = prEdit; }
  TCustomEdit* getCODTERTRANSMGR() const { return FCODTERTRANSMGR; }
  void SetMODFRETEMGR(TComboBox* prCombo) { FMODFRETEMGR = prCombo; }
  TComboBox* getMODFRETEMGR() const { return FMODFRETEMGR; }
  void SetMODTRANSMGR(TComboBox* prCombo) { FMODTRANSMGR = prCombo; }
  TComboBox* getMODTRANSMGR() const { return FMODTRANSMGR; }
  void SetPlaca1MGR(TCustomEdit* prEdit) { FPlaca1MGR = prEdit; }
  TCustomEdit* getPlaca1MGR() const { return FPlaca1MGR; }
  void SetPlaca2MGR(TCustomEdit* prEdit) { FPlaca2MGR = prEdit; }
  TCustomEdit* getPlaca2MGR() const { return FPlaca2MGR; }
  void SetPlaca3MGR(TCustomEdit* prEdit) { FPlaca3MGR = prEdit; }
  TCustomEdit* getPlaca3MGR() const { return FPlaca3MGR; }
  void SetUF1MGR(TCustomEdit* prEdit) { FUF1MGR = prEdit; }
  TCustomEdit* getUF1MGR() const { return FUF1MGR; }
  void SetUF2MGR(TCustomEdit* prEdit) { FUF2MGR = prEdit; }
  TCustomEdit* getUF2MGR() const { return FUF2MGR; }
  void SetUF3MGR(TCustomEdit* prEdit) { FUF3MGR = prEdit; }
  TCustomEdit* getUF3MGR() const { return FUF3MGR; }

  // The object list handed to the import review screen.
  const std::vector<TObjetoTela>& GetListaObj() const { return FListaObj; }

protected:
  // "Lançamento GRF[ de entrada| de saída] - chave '<key>'".
  std::string PrefixoInconsistencia();

  TCustomEdit* FCODEMPMGR = nullptr;
  TCustomEdit* FCHAVEMGR = nullptr;
  TCustomEdit* FCODTERSAIMGR = nullptr;
  TCustomEdit* FCODTERENTMGR = nullptr;
  TCustomEdit* FCODTERTRANSMGR = nullptr;
  TComboBox* FMODFRETEMGR = nullptr;
  TComboBox* FMODTRANSMGR = nullptr;
  TCustomEdit* FPlaca1MGR = nullptr;
  TCustomEdit* FPlaca2MGR = nullptr;
  TCustomEdit* FPlaca3MGR = nullptr;
  TCustomEdit* FUF1MGR = nullptr;
  TCustomEdit* FUF2MGR = nullptr;
  TCustomEdit* FUF3MGR = nullptr;
  int FCodTerceiroLancamento = 0;
  std::vector<TObjetoTela> FListaObj;

private:
  void LimpaReferencias();
};

}  // namespace escrita
