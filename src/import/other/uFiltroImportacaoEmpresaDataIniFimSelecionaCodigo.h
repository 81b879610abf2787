#pragma once
// The company-and-period import frame with one more choice, how the codes of the file's records
// are kept: "Manter o código do arquivo" (index 0, the start) or "Gerar código sequencial" (1). Its
// manager, TFiltroImportacaoEmpresaDataIniFimSelecionaCodigoMGR, holds the choice's drop-down for
// the import that reads it (handed, never owned).

#include "platform/kvt/controles/Importacao_Empresa_DataIniFim_KVT.h"
#include "platform/kvt/dao/Importacao_Empresa_DataIniFim_MGR.h"

namespace escrita {

class TComboBox;
class TLabel;

class TFiltroImportacaoEmpresaDataIniFimSelecionaCodigoMGR : public TImportacao_Empresa_DataIniFim_MGR {
  KVT_CLASS(TFiltroImportacaoEmpresaDataIniFimSelecionaCodigoMGR, TImportacao_Empresa_DataIniFim_MGR)

public:
  using TImportacao_Empresa_DataIniFim_MGR::TImportacao_Empresa_DataIniFim_MGR;
  bool Inicializa() override;
  void SetEditGeraCodigo(TComboBox* prCombo) { FEditGeraCodigo = prCombo; }
  TComboBox* GetEditGeraCodigo() const { return FEditGeraCodigo; }

private:
  TComboBox* FEditGeraCodigo = nullptr;
};

class TfrImportacao_Empresa_DataIniFim_SelecionaCodigo_YK : public TfrImportacao_Empresa_DataIniFim_KVT {
  KVT_CLASS(TfrImportacao_Empresa_DataIniFim_SelecionaCodigo_YK, TfrImportacao_Empresa_DataIniFim_KVT)

public:
  explicit TfrImportacao_Empresa_DataIniFim_SelecionaCodigo_YK(TComponent* prOwner);

  TLabel* lbGeraCodigo = nullptr;
  TComboBox* cbGeraCodigo = nullptr;

protected:
  // The inherited creation, then the drop-down handed to the screen's manager.
  void FormCreate(TComponent* prSender) override;
  TImportacao_Empresa_DataIniFim_MGR* CriaImportacao(TComponent* prOwner) override;
};

}  // namespace escrita
