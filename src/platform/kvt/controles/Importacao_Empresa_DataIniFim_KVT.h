#pragma once
// The framework's import screen by company and dates, as a stand-in without a screen: company
// edit, initial and final date edits, file edit and confirm button. The import manager is made
// when the screen is created (owned by it); the confirm button hands it the company, the period
// and the file, and runs it.

#include "platform/kvt/controles/Telas_Empresa_Padrao_KVT.h"

namespace escrita {

class TEdit_Codigo_Search_KVT;
class TEdit_Date_Padrao_KVT;
class TImportacao_Empresa_DataIniFim_MGR;

class TfrImportacao_Empresa_DataIniFim_KVT : public TForm {
  KVT_CLASS(TfrImportacao_Empresa_DataIniFim_KVT, TForm)

public:
  explicit TfrImportacao_Empresa_DataIniFim_KVT(TComponent* prOwner);

  virtual void SetListaObj(const std::vector<TObjetoTela>& prLista) { FListaObj = prLista; }
  const std::vector<TObjetoTela>& GetListaObj() const { return FListaObj; }

  // The import manager (owned by the screen; made by CriaImportacao when the screen is created).
  TImportacao_Empresa_DataIniFim_MGR* GetImportacao() const { return FImportacao; }

  // The confirm button: the manager gets the company, the period and the file, and runs.
  virtual void spConfirmarClick();
  // The company edit was left: its search runs, then edCODEMPAfterSearch.
  virtual void edCODEMPExit();
  virtual void edCODEMPAfterSearch() {}

  TEdit_Codigo_Search_KVT* edCODEMP = nullptr;
  TEdit_Date_Padrao_KVT* edDataIni = nullptr;
  TEdit_Date_Padrao_KVT* edDataFim = nullptr;
  TEdit* edArquivo = nullptr;
  TBotaoBarra_KVT* spConfirmar = nullptr;

protected:
  // Makes the import manager (CriaImportacao).
  void FormCreate(TComponent* prSender) override;
  // The import manager of the concrete screen, owned by prOwner (the base: the framework's).
  virtual TImportacao_Empresa_DataIniFim_MGR* CriaImportacao(TComponent* prOwner);

  TImportacao_Empresa_DataIniFim_MGR* FImportacao = nullptr;  // owned (a component of the screen)

private:
  std::vector<TObjetoTela> FListaObj;
};

}  // namespace escrita
