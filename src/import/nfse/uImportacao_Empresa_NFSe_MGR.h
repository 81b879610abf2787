#pragma once
// The company-and-period base of the NFS-e import managers: it keeps the screen's species edit,
// entry-kind combo (TTipoLancExp: both, issued, received) and default product edit, which the
// import reads when it creates the entries. The controls are the screen's: never freed here.

#include "platform/kvt/dao/Importacao_Empresa_DataIniFim_MGR.h"

namespace escrita {

class TCustomEdit;
class TComboBox;
class TEdit_Codigo_Search_KVT;

class TImportacao_Empresa_NFSe_MGR : public TImportacao_Empresa_DataIniFim_MGR {
  KVT_CLASS(TImportacao_Empresa_NFSe_MGR, TImportacao_Empresa_DataIniFim_MGR)

public:
  using TImportacao_Empresa_DataIniFim_MGR::TImportacao_Empresa_DataIniFim_MGR;
  ~TImportacao_Empresa_NFSe_MGR() override;

  // The framework's initialisation, then the three controls are forgotten.
  bool Inicializa() override;

  void SetEspecie(TCustomEdit* prEdit);
  void SetTipoLan(TComboBox* prCombo);
  void SetEditCodProdDefault(TEdit_Codigo_Search_KVT* prEdit);
  TCustomEdit* GetEspecie() const { return FEspecie; }
  TComboBox* GetTipoLan() const { return FTipoLan; }
  TEdit_Codigo_Search_KVT* GetEditCodProdDefault() const { return FEditCodProdDefault; }
  // The municipal system (ISS integration code) the import reads the notes of (0: each file's own).
  void SetTipoISS(int prTipo) { FTipoISS = prTipo; }
  int GetCodigoTipoISS() const { return FTipoISS; }

protected:
  void Notification(TComponent* prComponent, TOperation prOperation) override;
  int FTipoISS = 0;  // the ISS integration code of the run

private:
  TCustomEdit* FEspecie = nullptr;                     // handed by the screen
  TComboBox* FTipoLan = nullptr;                       // handed by the screen
  TEdit_Codigo_Search_KVT* FEditCodProdDefault = nullptr;  // handed by the screen
};

}  // namespace escrita
