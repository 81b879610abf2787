#pragma once
// Manager of the analytic rows of a reading: duplicate check, the in-memory rows the PAF-ECF import
// builds, the check of staged rows and the clean-up of a session.

#include <memory>
#include <string>
#include <vector>

#include "redz/uOKA_EMP_TREDZC490DB.h"

namespace escrita {

// One analytic row built in memory (amounts with four decimal places).
struct TDados490 {
  int FCODEMP = 0;
  int FCHAVE = 0;
  int FORDEMTOT = 0;
  int FCODOBS = 0;
  int FCODNAT = 0;
  int FCODCSTICMS = 0;
  Currency FALIQTOT;
  Currency FVLROPER;
  Currency FBASEICMS;
  Currency FVLRICMS;
};

class TOKA_EMP_TREDZC490MGR : public TOKA_EMP_TREDZC490 {
  KVT_CLASS(TOKA_EMP_TREDZC490MGR, TOKA_EMP_TREDZC490)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_EMP_TREDZC490)
  ~TOKA_EMP_TREDZC490MGR() override;

  // Dataset "TBOKA_EMP_TREDZC490" on "dmYKEmpresaCadastro" (prCad) or "dmYKEmpresaConsulta"; import
  // with prIntegracao (session table TMP_OKA_EMP_TREDZC490_TEMP with prHugeFileForTpIntegracao, else an
  // empty dataset of the import shape), otherwise in memory numbering bdORDEMTOT.
  static TOKA_EMP_TREDZC490MGR* CreateMGR(TComponent* prOwner, bool prCad, bool prIntegracao,
                                          bool prHugeFileForTpIntegracao);

  bool Inicializa() override;
  void GetInconsistenciaRegistroDAO(TInconsistencias_KVT* prLista) override;
  bool GravaTemporarioNaBase() override { return true; }
  std::string GetDeleteHugeFileForTpIntegracao() override;

  // The observation lookup handed by the importer (belongs to the consultation list).
  TDAOFactory* GetDAOObservacao() const { return FDAOObservacao; }
  void SetDAOObservacao(TDAOFactory* prDAO) { FDAOObservacao = prDAO; }

  // Whether another analytic row of the reading (key 0 when prCHAVE is Null) has the same nature, CST
  // and rate; prORDEMTOT, when not Null, is the row being edited and is left out.
  bool ExisteUnique(int prCODEMP, int prCODNAT, int prCODCSTICMS, const Variant& prCHAVE, const Variant& prORDEMTOT,
                    Currency prALIQTOT);
  // Appends one row to the in-memory list: ICMS = rate / 100 x base (half to even at four places),
  // the CST code of the CST text prCST (0 when the registry has none), observation 0.
  void SetDados(int prCodEmp, int prChave, int prOrdem, int prCodNat, const std::string& prCST, Currency prAliq,
                Currency prVlrOper, Currency prBase);
  const std::vector<std::unique_ptr<TDados490>>& GetDadosTemp() const { return FDadosTemp; }

  void Show(TComponent* prSender);

private:
  TDAOFactory* FDAOObservacao = nullptr;
  TDAOFactory* FDaoCSTICMS = nullptr;  // owned (component child), made on first use
  std::vector<std::unique_ptr<TDados490>> FDadosTemp;
};

}  // namespace escrita
