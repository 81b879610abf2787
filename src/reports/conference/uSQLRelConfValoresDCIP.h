#pragma once
// TSQLRelConfValoresDCIP: the DCIP conference. With the entries model, the incoming entries of the
// period that carry a DCIP credit (credit base above zero), with the participant's state
// registration; with the occurrences model, the DCIP occurrences of the companies in the months of
// the period, with the description of their discrimination kind.

#include <string>

#include "reports/conference/uSQLRelConfValores.h"

namespace escrita {

class TSQLMGR;

class TSQLRelConfValoresDCIP : public TSQLRelConfValores {
public:
  explicit TSQLRelConfValoresDCIP(TComponent* prOwner);
  ~TSQLRelConfValoresDCIP() override;

  // Fills DAODados with the model chosen (a new dataset each run).
  void Execute() override;
  std::string GetSQLEntrada() const;
  std::string GetSQLOcorrencias() const;

  // The model (item 0 entries, any other occurrences), the discrimination kind (item 0 every kind,
  // any other the kind's code) and the new-page-per-occurrence box; the controls stay the host's.
  void SetModelo(TComboBox* p) { FModelo = p; }
  void SetTipoDisc(TComboBox* p) { FTipoDisc = p; }
  void SetImpNovaPagOcorrencia(TCheckBox_Padrao_KVT* p) { FImpNovaPagOcorrencia = p; }
  TSQLMGR* GetDAODados() const { return FDAODados; }

private:
  TSQLMGR* FDAODados = nullptr;
  TComboBox* FModelo = nullptr;
  TComboBox* FTipoDisc = nullptr;
  TCheckBox_Padrao_KVT* FImpNovaPagOcorrencia = nullptr;
  TComponent* FOwnerDCIP = nullptr;
};

}  // namespace escrita
