#pragma once
// Cargo carried by an exit's transport bill for the Sintegra file (OKA_EMP_TMOVSAICARTR, one row
// per note carried): the note's recipient, key, number, model, series, date, values, volumes and
// weights. The transport bill manager creates and owns it.

#include <string>

#include "entries/headers/uDAOFactoryLancamento_YK.h"

namespace escrita {

class TOKA_EMP_TMOVSAICARTR : public TDAOFactoryLancamento_YKMGR {
  KVT_CLASS(TOKA_EMP_TMOVSAICARTR, TDAOFactoryLancamento_YKMGR)

public:
  KVT_CONSTRUTOR_TABELA(TDAOFactoryLancamento_YKMGR)
  KVT_COLUNA_INTEGER(ORDEM)
  KVT_COLUNA_INTEGER(CODTER)  // recipient of the carried note
  KVT_COLUNA_STRING(CHAVENFE)
  KVT_COLUNA_INTEGER(NRNOTA)
  KVT_COLUNA_INTEGER(MODELNOTA)
  KVT_COLUNA_STRING(SERIENOTA)
  KVT_COLUNA_DATA(DATAEMI)
  KVT_COLUNA_FLOAT(VALTOT)
  KVT_COLUNA_FLOAT(VALMERC)
  KVT_COLUNA_FLOAT(QTDVOL)
  KVT_COLUNA_FLOAT(PESOBRUTO)
  KVT_COLUNA_FLOAT(PESOLIQUI)
  bool Inicializa() override;
};

class TOKA_EMP_TMOVSAICARTRMGR : public TOKA_EMP_TMOVSAICARTR {
  KVT_CLASS(TOKA_EMP_TMOVSAICARTRMGR, TOKA_EMP_TMOVSAICARTR)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_EMP_TMOVSAICARTR)
  ~TOKA_EMP_TMOVSAICARTRMGR() override;

  // OKA_EMP_TMOVSAICARTR ("TMP_OKA_EMP_TMOVSAICARTR_TEMP" in a bulk session), dataset
  // "tbOKA_EMP_TMOVSAICARTR", data module by prCad; post mode 1 with prIntegracao (whatever
  // prMemory says), else in memory numbered by BDORDEM with prMemory, else 0.
  static TOKA_EMP_TMOVSAICARTRMGR* CreateMgr(TComponent* prOwner, bool prCad, bool prMemory, bool prIntegracao,
                                            bool prHugeFileForTpIntegracao = false);
  bool Inicializa() override;
  // "TfrLancamentoCargaTransportadaSintegra", only when enabled.
  void Show(TComponent* prSender);
  // Recipient not given, or not accepted by the server for the participants' import session.
  void GetInconsistenciaRegistroDAO(TInconsistencias_KVT* prLista) override;
  bool GravaTemporarioNaBase() override { return true; }
  std::string GetDeleteHugeFileForTpIntegracao() override { return std::string(); }
  // Review query of a bulk import: the session's findings of type 18 on the staged exits.
  std::string GetSQLInconsistencias() override;
  void SetDaoDestinatarioExistentes();
  TDAOFactory* GetDAODestinatario() const { return FDAODestinatario; }

  bool GetEnabled() const { return FEnabled; }
  void SetEnabled(bool p) { FEnabled = p; }
  int GetCIFFOB() const { return FCIFFOB; }
  void setCIFFOB(int p) { FCIFFOB = p; }
  const Variant& GetRemetente() const { return FRemetente; }
  void setRemetente(const Variant& p) { FRemetente = p; }

private:
  bool FSemaforo = false;
  bool FEnabled = false;
  int FCIFFOB = 0;
  Variant FRemetente;
  TDAOFactory* FDAODestinatario = nullptr;
};

}  // namespace escrita
