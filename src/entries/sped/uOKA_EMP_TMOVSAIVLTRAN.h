#pragma once
// Transported volumes of an exit (register C160 of goods notes of models 1 and 4, table
// OKA_EMP_TMOVSAIVLTRAN, one row per exit): the carrier, the vehicle's plate and state, the number
// of volumes and the gross and net weights. The C100 screen reaches it through the C100 manager.

#include <string>

#include "entries/headers/DadosComplementaresPadrao.h"

namespace escrita {

class TComboBox;
class TTERCEIROMGR;

class TOKA_EMP_TMOVSAIVLTRAN : public TDadosComplementaresPadraoSpedMGR {
  KVT_CLASS(TOKA_EMP_TMOVSAIVLTRAN, TDadosComplementaresPadraoSpedMGR)

public:
  KVT_CONSTRUTOR_TABELA(TDadosComplementaresPadraoSpedMGR)

  KVT_COLUNA_INTEGER(CODTER)  // participant code of the carrier
  KVT_COLUNA_STRING(PLACAID)  // plate of the vehicle
  KVT_COLUNA_INTEGER(CODUF)   // state code of the plate
  KVT_COLUNA_FLOAT(QTDVOLTRAN)
  KVT_COLUNA_FLOAT(PESOBRUTO)
  KVT_COLUNA_FLOAT(PESOLIQUIDO)
};

class TOKA_EMP_TMOVSAIVLTRANMGR : public TOKA_EMP_TMOVSAIVLTRAN {
  KVT_CLASS(TOKA_EMP_TMOVSAIVLTRANMGR, TOKA_EMP_TMOVSAIVLTRAN)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_EMP_TMOVSAIVLTRAN)
  ~TOKA_EMP_TMOVSAIVLTRANMGR() override;

  // OKA_EMP_TMOVSAIVLTRAN ("TMP_OKA_EMP_TMOVSAIVLTRAN_TEMP" with prHugeFileForTpIntegracao), dataset
  // "tbOKA_EMP_TMOVSAIVLTRAN", data module by prCad; tpIntegracao with prIntegracao, else tpTable;
  // tree aggregation 2, fields container "FCC160", button "spC160". In import mode: packets of 2000
  // in a bulk session, else the empty import structure with the carrier's change marker, name and
  // CNPJ (bdALTCODTER, bdNOMETER, bdCNPJ).
  static TOKA_EMP_TMOVSAIVLTRANMGR* CreateMgr(TComponent* prOwner, bool prCad, bool prIntegracao = false,
                                             bool prHugeFileForTpIntegracao = false);

  // Import check of a row with a carrier: a carrier the import changed (bdALTCODTER 1), in a review
  // with a consultation list, must be among the rows of the review's participant registry, else the
  // attention "C160 - chave '<key>': participante não existente na base ou inconsistente!" (a
  // registry holding no rows gives none); another one must be among the participants the import
  // staged or registered, else the attention "C160 - chave '<key>': participante não existente na
  // base!".
  void GetInconsistenciaRegistroDAO(TInconsistencias_KVT* prLista) override;
  bool Inicializa() override;
  // The session's rows are copied by the commit of the exits session.
  bool GravaTemporarioNaBase() override { return true; }
  std::string GetDeleteHugeFileForTpIntegracao() override { return std::string(); }
  // Review query of a bulk import: the session's findings of type 7 on the staged exits.
  std::string GetSQLInconsistencias() override;
  // Screen <- row: weights and volumes, plate, state item CODUF - 1, carrier (its edit searches).
  void CarregarDados() override;
  // Row <- screen: company, key (0 when empty), weights and volumes, carrier only when its code is
  // above 0, state item index + 1, plate.
  void SetDados() override;
  // "TfrDadosSpedC160Mod1_4".
  void Show(TComponent* prSender) override;

  // Screen controls and links (handed, never freed here).
  void SetFCODTER_MGR(TCustomEdit* p) { FCODTER_MGR = p; }
  void SetFPLACAID_MGR(TCustomEdit* p) { FPLACAID_MGR = p; }
  void SetFCODUF_MGR(TComboBox* p) { FCODUF_MGR = p; }
  void SetFQTDVOLTRAN_MGR(TCustomEdit* p) { FQTDVOLTRAN_MGR = p; }
  void SetFPESOBRUTO_MGR(TCustomEdit* p) { FPESOBRUTO_MGR = p; }
  void SetFPESOLIQUIDO_MGR(TCustomEdit* p) { FPESOLIQUIDO_MGR = p; }
  void SetDAOLancInfcom_complemento(TDAOFactory* p) { FDAOLancInfcom_complemento = p; }
  TDAOFactory* GetDAOLancInfcom_complemento() const { return FDAOLancInfcom_complemento; }
  void SetTelaInfCom(bool p) { FTelaInfCom = p; }
  bool GetTelaInfCom() const { return FTelaInfCom; }
  // The participants staged by the import (set by the caller, never owned).
  void SetDaoTerceiros(TTERCEIROMGR* p) { FDaoTerceiros = p; }
  TTERCEIROMGR* GetDaoTerceiros() const { return FDaoTerceiros; }

private:
  TCustomEdit* FCODTER_MGR = nullptr;
  TCustomEdit* FPLACAID_MGR = nullptr;
  TComboBox* FCODUF_MGR = nullptr;
  TCustomEdit* FQTDVOLTRAN_MGR = nullptr;
  TCustomEdit* FPESOBRUTO_MGR = nullptr;
  TCustomEdit* FPESOLIQUIDO_MGR = nullptr;
  TDAOFactory* FDAOLancInfcom_complemento = nullptr;
  bool FTelaInfCom = false;
  TTERCEIROMGR* FDaoTerceiros = nullptr;
};

}  // namespace escrita
