#pragma once
// The framework's report screen for one or several companies, as a stand-in without a screen: the
// company edit (multi-selection), the tool buttons, the report library the templates come from, the
// name of the exported file and whether the export is split. It records the previews asked for and
// the file name and split option each was asked with.

#include <string>
#include <vector>

#include "platform/vcl/Forms.h"
#include "platform/vcl/StdCtrls.h"

namespace escrita {

class TEdit_Codigo_Search_KVT;

class TfrRelatorio_Multi_Empresa_Padrao_KVT : public TForm {
  KVT_CLASS(TfrRelatorio_Multi_Empresa_Padrao_KVT, TForm)

public:
  // One preview as it was asked for.
  struct TPrevia {
    std::string NomeArquivo;
    bool DivideArquivo = false;
  };

  explicit TfrRelatorio_Multi_Empresa_Padrao_KVT(TComponent* prOwner);

  // The report library of the templates (the file name of the resource library).
  const std::string& BibliotecaRelatorio() const { return FBiblioteca; }
  void SetBibliotecaRelatorio(const std::string& prBiblioteca) { FBiblioteca = prBiblioteca; }
  // The name of the exported file and whether the export is split by company.
  const std::string& NomeArquivoExportacao() const { return FNomeArquivo; }
  void SetNomeArquivoExportacao(const std::string& prNome) { FNomeArquivo = prNome; }
  bool DivideArquivo() const { return FDivideArquivo; }
  void SetDivideArquivo(bool prDivide) { FDivideArquivo = prDivide; }

  // The report's name and the suffix of each file of a split export.
  virtual std::string GetNomeRelatorio() { return Caption(); }
  virtual std::string GetQuebraSufixo() { return ""; }

  // The user enters the company edit.
  virtual void edCODEMPEnter() {}
  // The tool buttons return to their initial state (preview and configuration enabled).
  void BotoesEstadoInicial();
  // The report configuration (counted).
  virtual void spConfiguracoesClick() { ++FConfiguracoes; }
  // The preview (recorded).
  virtual void spPreviaImpressaoClick();
  const std::vector<TPrevia>& Previas() const { return FPrevias; }
  int Configuracoes() const { return FConfiguracoes; }

  TEdit_Codigo_Search_KVT* edCODEMP = nullptr;
  TButton* spPreviaImpressao = nullptr;
  TButton* spConfiguracoes = nullptr;

private:
  std::string FBiblioteca;
  std::string FNomeArquivo;
  bool FDivideArquivo = false;
  std::vector<TPrevia> FPrevias;
  int FConfiguracoes = 0;
};

}  // namespace escrita
