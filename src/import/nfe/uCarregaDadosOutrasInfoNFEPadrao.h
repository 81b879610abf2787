#pragma once
// Base of the loaders that complete, from the national NF-e portal's page of each access key, the
// rows an import staged for documents it names only by key (referenced notes, carried goods). The
// pages come from a page source; a page that asks for a captcha or a certificate is reported in the
// inconsistency list and its key skipped (no captcha is typed or broken here). For each key whose
// page was read: CarregaDados, the loader's SetDados..., CheckWrite.

#include <memory>
#include <string>
#include <vector>

#include "platform/rtl/Component.h"
#include "platform/rtl/Currency.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Variant.h"

namespace escrita {

class TDadosChavesNFEOutrasInfo;
class TEdit_Codigo_Search_KVT;
class TInconsistencias_KVT;
class TStringListChavesNFEOutrasInfo;
class TImportacaoC113Padrao;

// One field of a portal page: its tab, label and text.
struct TCampoPaginaNFe {
  int Aba = 0;
  std::string Nome;
  std::string Valor;
};

// The fields of the portal page of one key.
class TPaginaNFe {
public:
  // spErroConexao: the portal could not be reached (the web import counts these).
  enum TSituacao { spLida, spCaptcha, spCertificado, spSemDados, spErroConexao };
  TSituacao Situacao = spSemDados;
  std::vector<TCampoPaginaNFe> Campos;

  // The text of a field of a tab ("" when the page has none).
  std::string GetCampo(const std::string& prNome, int prAba) const;
  // A date field (dd/mm/yyyy, the rest ignored); raises when it cannot be read.
  TDateTime GetCampoData(const std::string& prNome, int prAba) const;
};

// Where the pages come from (the portal's client in the host).
class TFontePaginasNFe {
public:
  virtual ~TFontePaginasNFe() = default;
  // The page of an access key (its 44 digits).
  virtual TPaginaNFe Busca(const std::string& prChave) = 0;
};

// Pages saved as label lists, one file per key in a folder: "<44 digits>.txt", one field a line
// "tab|label|text"; a first line "captcha" or "certificado" marks a page that asked for one. A key
// without a file (or not of 44 digits) has no page.
class TFontePaginasSalvas : public TFontePaginasNFe {
public:
  explicit TFontePaginasSalvas(std::string prPasta) : FPasta(std::move(prPasta)) {}
  TPaginaNFe Busca(const std::string& prChave) override;

private:
  std::string FPasta;
};

// The start question of a run that has referenced keys: false when there are none, when an
// automatic run's plan does not import them (prImportaReferenciadas), or when the user answers
// "&Não". An interactive run without captcha by hand asks how to go on: "&Aguardar quebra de
// captcha" is reported as not available and ends the step; "&Digitar captcha" turns captcha by hand on.
bool IniciaBuscaDadosReferenciados(int prQtdChaves, bool prAutomatica, bool prImportaReferenciadas,
                                   bool& prCaptchaManual);

class TCarregaDadosOutrasInfoNFEPadrao : public TObject {
public:
  explicit TCarregaDadosOutrasInfoNFEPadrao(TComponent* prOwner = nullptr) : FOwner(prOwner) {}

  void SetEditCodEmp(TEdit_Codigo_Search_KVT* prEdit) { FEditCodEmp = prEdit; }
  void SetInconsistencias(TInconsistencias_KVT* prLista) { FInconsistencias = prLista; }
  void SetListaChaves(TStringListChavesNFEOutrasInfo* prLista) { FListaChaves = prLista; }
  void SetImportacaoSped(bool prSped) { FImportacaoSped = prSped; }
  void SetCaptchaManual(bool prManual) { FCaptchaManual = prManual; }
  void SetCNPJEmpresa(const std::string& prCNPJ) { FCNPJEmpresa = prCNPJ; }
  void SetIsImportacaoC113(bool prC113) { FIsImportacaoC113 = prC113; }
  void SetImportacaoPulvoKVT(bool prPulvo) { FImportacaoPulvoKVT = prPulvo; }
  // The portal's pages (in place of the browser controller); borrowed.
  void SetFontePaginas(TFontePaginasNFe* prFonte) { FFonte = prFonte; }

  // Walks the key list: each key's page fetched; one asking for a captcha or a certificate is
  // reported and skipped, one without data or with an unreadable date skipped (the date reported).
  void Execute();
  // Keys whose page was read and written.
  int GetQtdLidas() const { return FQtdLidas; }

  // The participant code of the page's issuer (tab 2 "CNPJ") in the registry, -1 when none.
  int GetParticipanteBanco(TImportacaoC113Padrao& prWriter);

protected:
  virtual void CarregaDados(bool prIsSped);
  virtual void CheckWrite() {}
  virtual void SetDadosC113() {}
  virtual void SetDadosD162() {}
  virtual void SetDadosSaiCartr() {}

  const TPaginaNFe& Pagina() const { return FPagina; }
  std::string Campo(const char* prNome, int prAba) const { return FPagina.GetCampo(prNome, prAba); }
  // A page number: 0 (or prPadrao) when not a whole number.
  int CampoInteiro(const char* prNome, int prAba, int prPadrao = 0) const;
  // A page amount (1.234,56): 0 when not a number.
  Currency CampoValor(const char* prNome, int prAba) const;
  void Avisa(const std::string& prMensagem);
  // The lowest code of the participants whose document, its dots, slashes and dashes taken out,
  // equals prDigitos (digits only, not empty); null when none.
  static Variant CodigoParticipanteDigitos(const std::string& prDigitos);

  TComponent* FOwner = nullptr;
  TEdit_Codigo_Search_KVT* FEditCodEmp = nullptr;
  TInconsistencias_KVT* FInconsistencias = nullptr;
  TStringListChavesNFEOutrasInfo* FListaChaves = nullptr;
  TFontePaginasNFe* FFonte = nullptr;
  TDadosChavesNFEOutrasInfo* FDadosCargaAtual = nullptr;
  bool FImportacaoSped = false, FCaptchaManual = false, FIsImportacaoC113 = false, FImportacaoPulvoKVT = false;
  std::string FCNPJEmpresa;
  int FQtdLidas = 0;

private:
  TPaginaNFe FPagina;
};

// Opens on prDAO, when it works on its session table, the row staged for the current key (session,
// company, entry key, referenced key, all bound as values), for the writer to find and complete.
class TDAOFactory;
void AbreLinhaSessaoChave(TDAOFactory& prDAO, const TDadosChavesNFEOutrasInfo& prItem);
// Places the masters of prDAO (held in memory) on the rows of the current key's entry and its
// complementary-information row or cargo, so that prDAO shows the rows staged under them.
void PosicionaMestres(TDAOFactory& prDAO, const TDadosChavesNFEOutrasInfo& prItem);

}  // namespace escrita
