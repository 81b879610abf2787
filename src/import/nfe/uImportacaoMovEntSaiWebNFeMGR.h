#pragma once
// Import of NF-e (model 55) by access key from the national portal's complete-query page into the
// company's entries and exits. The shared web base runs the key list, the routes and the retries;
// this manager tells, for each page, whether the note belongs to the company and to the period,
// and turns it into the NF-e document the XML import reads. After the last key the run's documents
// are imported by one NF-e XML import owned by this manager: headers, participants, products,
// product lines and items, SPED complements (C100, C110/C113, C120, C173/C177, C195/C197),
// service entries, installments, Funrural, discount and insurance are written by the same steps
// as for an XML file, so a note imported by key and from its file gives the same rows. The
// review (GetListaDAOImportacao, the host's "TfrImportacaoNFeTreeView" or the NF-e review
// utility) confirms the staged rows.

#include <filesystem>
#include <string>
#include <vector>

#include "import/cte/uImportacaoMovEntSaiWebMGR.h"
#include "platform/kvt/TipoImportacaoAutomatica.h"

namespace escrita {

class TLeitorPaginaNFe;
class TXMLImportNFe;
class TImportacaoTransferencias;
class TOKA_BASE_TACOESINCONSMGR;

class TImportacaoMovEntSaiWebNFeMGR : public TImportacaoMovEntSaiWebMGR {
  KVT_CLASS(TImportacaoMovEntSaiWebNFeMGR, TImportacaoMovEntSaiWebMGR)

public:
  explicit TImportacaoMovEntSaiWebNFeMGR(TComponent* prOwner);
  ~TImportacaoMovEntSaiWebNFeMGR() override;
  static TImportacaoMovEntSaiWebNFeMGR* CreateMgr(TComponent* prOwner) { return new TImportacaoMovEntSaiWebNFeMGR(prOwner); }

  // ---- Settings of the host ------------------------------------------------------------------
  // A note issued by the company to itself is also written as an entry.
  bool LancEntEmissaoPropria = false;
  void SetCaptchaNFeManual(bool prManual) { FCaptchaNFeManual = prManual; }
  bool GetCaptchaNFeManual() const { return FCaptchaNFeManual; }
  // Detector of notes exchanged with other companies of the database (not owned).
  void SetImportacaoTransferencias(TImportacaoTransferencias* prDetector) { FImportacaoTransferencias = prDetector; }
  // The source of the pages of referenced notes (C113), asked for at the review (not owned).
  void SetFontePaginasReferenciadas(TFontePaginasNFe* prFonte) { FFonteReferenciadas = prFonte; }
  // Unattended runs answer the referenced-note question from the company's plan (BDIMPNFEREFER).
  void SetTipoImportacaoAutomatica(TTipoImportacaoAutomatica prTipo) { FTipoAutomatica = prTipo; }

  // ---- The entry/exit decision of a page ------------------------------------------------------
  // tnSaida for the company's own note (tnEntrada when its operation type is 0), tnEntrada for an
  // outgoing note addressed to the company, tnSaida for a third party's incoming note addressed to
  // the company when the plan's BDIMPORTARSAIDATER is on (FEmissaoTerceiro), else tnNenhum. CNPJs
  // compare by their digits.
  TTipoImpNota GetTipoNFe(const TLeitorPaginaNFe& prPagina);
  bool FEmissaoTerceiro = false;
  // Issued and addressed to the same document, written as exit, with LancEntEmissaoPropria.
  bool IsNotaEmitidaParaMesmaEmpresa(const TLeitorPaginaNFe& prPagina) const;

  // ---- Review -----------------------------------------------------------------------------------
  // The XML import of the run (null before the run's last key).
  TXMLImportNFe* GetImportadorNFe() const { return FImportadorNFe; }
  // The managers of the staged rows, in review order (the XML import's list).
  std::vector<TDAOFactory*> GetListaDAOImportacao() override;
  // Whether the run staged anything; after the referenced-note step.
  bool ExisteRegistroParaImportar();
  // Opens the host's review and then offers the collected transfers to the other companies; tells
  // "Não há dados a serem importados!" (and shows the run's list) when nothing was staged.
  void ChamaProcessoTreeView();
  // The documents of the run's notes (tests read them).
  const std::vector<std::string>& GetDocumentosGerados() const { return FDocumentos; }

protected:
  void CriaDAONodos() override;
  void InicializaVariaveis() override;
  void CarregaDAO() override;
  bool fVerificaNotaCancelada() override { return FNotaCancelada; }
  TModeloPortal GetModelo() override { return TModeloPortal::NFe; }
  TTipoDFeWeb GetTipoDFe() override { return TTipoDFeWeb::ttdNFe; }
  void SetDadosFinais() override;

private:
  void Atencao5(const std::string& prMensagem);
  void LeAcoes();
  void LiberaImportador();

  bool FCaptchaNFeManual = false;
  bool FNotaCancelada = false;
  bool FImportarSaidaTer = false;
  TTipoImportacaoAutomatica FTipoAutomatica = tiaNenhum;
  TImportacaoTransferencias* FImportacaoTransferencias = nullptr;
  TFontePaginasNFe* FFonteReferenciadas = nullptr;
  TOKA_BASE_TACOESINCONSMGR* FAcoes = nullptr;
  TXMLImportNFe* FImportadorNFe = nullptr;
  std::filesystem::path FPastaRun;
  std::vector<std::string> FArquivos;
  std::vector<std::string> FDocumentos;
};

}  // namespace escrita
