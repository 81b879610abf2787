#pragma once
// Export screens of the module by company and date range:
// - TfrIntegracao_Empresa_DataIniFim_YK: the company, the initial and final dates and the file of
//   an exporter of the module (TIntegracao_Empresa_DataIniFim_DBMGR), filled by a report sequence
//   or by a validator that drives the screen;
// - TfrIntegracao_Empresa_ISS_YK: the export of one municipal ISS system, with the kind of service
//   entries it takes; a company whose city is linked to another system is warned about;
// - TfrImportacao_Empresa_NFSe_YK: the import of service notes of a company and period, refused for
//   a company whose city is not linked to the import's system or that does not move services.

#include <string>

#include "core/uYKTypes.h"
#include "platform/kvt/controles/Importacao_Empresa_DataIniFim_KVT.h"
#include "platform/kvt/controles/Integracao_Padrao_KVT.h"

namespace escrita {

class TComboBox_YK;
class TEdit_Date_Padrao_KVT;
class TEdit_Especie;
class TExportacaoISSPadraoMGR;
class TImportacao_Empresa_NFSe_MGR;
class TIntegracao_Empresa_DataIniFim_DBMGR;
class TLabel;
class TPanel;

class TfrIntegracao_Empresa_DataIniFim_YK : public TfrIntegracao_Empresa_Padrao_KVT {
  KVT_CLASS(TfrIntegracao_Empresa_DataIniFim_YK, TfrIntegracao_Empresa_Padrao_KVT)

public:
  // The date edits ("99/99/9999;1; "), the report-configuration button shown.
  explicit TfrIntegracao_Empresa_DataIniFim_YK(TComponent* prOwner);

  // The export manager as the module's by company and dates (nullptr when the screen made another).
  TIntegracao_Empresa_DataIniFim_DBMGR* ExportacaoDataIniFim() const;

  // Each date edit takes the sequence's reference (a reference edit) or date; the findings go to
  // the sequence's list.
  void BeforeExportarSequencia(const TDadosSequencia_KVT& prDados) override;
  // Types, focusing each control in turn, the company, the dates and the file, presses confirm and
  // answers the name of the file the export manager produced.
  std::string ExportaToValidador(int prEmpresa, const std::string& prDataIni, const std::string& prDataFim,
                                 const std::string& prArquivo);
  // Returns at once without a screen; the control that had the focus takes it back so that its
  // exit checks run on the next real exit (OnTimer).
  void EsperaFecharTela() { OnTimer(); }
  void OnTimer();

  TLabel* lbDataIni = nullptr;
  TLabel* lbDataFim = nullptr;
  TEdit_Date_Padrao_KVT* edDataIni = nullptr;
  TEdit_Date_Padrao_KVT* edDataFim = nullptr;

protected:
  // The base's, then the export manager receives the date edits; the screen is marked as the
  // module's.
  void FormCreate(TComponent* prSender) override;
  TIntegracao_Empresa_Padrao_KVT_MGR* CriaExportacao(TComponent* prOwner) override;
};

class TfrIntegracao_Empresa_ISS_YK : public TfrIntegracao_Empresa_DataIniFim_YK {
  KVT_CLASS(TfrIntegracao_Empresa_ISS_YK, TfrIntegracao_Empresa_DataIniFim_YK)

public:
  // The entry-kind combo: both, issued only, received only; the first chosen, never empty.
  explicit TfrIntegracao_Empresa_ISS_YK(TComponent* prOwner);

  // The municipal system the screen exports (the export manager's too, once it exists).
  void SetTipoVincISS(TTipoVinculoCidadeISS prTipo);
  TTipoVinculoCidadeISS TipoVincISS() const { return FTipoVincISS; }
  TExportacaoISSPadraoMGR* ExportacaoISS() const;

  // With a company found: its city's system at the final date's reference, for import and then for
  // export; when neither is the screen's, the warning "A empresa dessa cidade não pertence a esse
  // ISS!" and the focus back on the company. False when warned.
  void edCODEMPAfterSearch() override;
  bool VerificaVinculoISS();

  TLabel* lbTipoLanc = nullptr;
  TComboBox_YK* cbTipoLanc = nullptr;

protected:
  // The base's, then the export manager receives the entry-kind combo and the system.
  void FormCreate(TComponent* prSender) override;
  TIntegracao_Empresa_Padrao_KVT_MGR* CriaExportacao(TComponent* prOwner) override;

private:
  TTipoVinculoCidadeISS FTipoVincISS = tvcNenhum;
};

class TfrImportacao_Empresa_NFSe_YK : public TfrImportacao_Empresa_DataIniFim_KVT {
  KVT_CLASS(TfrImportacao_Empresa_NFSe_YK, TfrImportacao_Empresa_DataIniFim_KVT)

public:
  // Species (never empty), entry kind (never empty) and the default service or product of the
  // company, with its description panel and consultation button.
  explicit TfrImportacao_Empresa_NFSe_YK(TComponent* prOwner);

  TImportacao_Empresa_NFSe_MGR* ImportacaoNFSe() const;

  // Unless left with Escape, a company found is refused (message, focus back on the company) when
  // its city is not linked to the import's system, and then when it does not move services.
  void edCODEMPAfterSearch() override;
  // A company typed and found: the base's confirmation; otherwise "Empresa não selecionada!
  // \r\rFavor selecionar!" and the focus back on the company.
  void spConfirmarClick() override;

  TLabel* lbEspecie = nullptr;
  TEdit_Especie* edEspecie = nullptr;
  TLabel* lbTipLan = nullptr;
  TComboBox_YK* cbTipLan = nullptr;
  TLabel* lbCODPROD = nullptr;
  TEdit_Codigo_Search_KVT* edCODPROD = nullptr;
  TPanel* pnProduto = nullptr;
  TBotaoBarra_KVT* spConsultaProduto = nullptr;

protected:
  // The base's, then the import manager receives the species edit, the entry-kind combo and the
  // default product edit.
  void FormCreate(TComponent* prSender) override;
  TImportacao_Empresa_DataIniFim_MGR* CriaImportacao(TComponent* prOwner) override;
};

}  // namespace escrita
