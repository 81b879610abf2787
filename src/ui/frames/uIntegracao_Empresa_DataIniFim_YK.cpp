#include "ui/frames/uIntegracao_Empresa_DataIniFim_YK.h"

#include "core/uClasses_YK.h"
#include "export/iss/uExportacaoISSPadraoMGR.h"
#include "export/uIntegracao_Empresa_DataIniFim_DBMGR.h"
#include "import/nfse/uImportacaoNFSeMGR.h"
#include "import/nfse/uImportacao_Empresa_NFSe_MGR.h"
#include "platform/kvt/Dialogos.h"
#include "platform/kvt/controles/Edit_Codigo_Search_KVT.h"
#include "platform/kvt/dao/Escopos.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "platform/vcl/Edit_Date_Padrao_KVT.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/StdCtrls.h"
#include "ui/controls/uComboBox_YK.h"
#include "ui/controls/uEdit_Serie.h"

namespace escrita {

namespace uIntegracao_Empresa_DataIniFim_YK_ {

TComboBox_YK* ComboTipoLancamento(TWinControl* prTela, const char* prNome) {
  auto* w = CriaControle<TComboBox_YK>(prTela, prNome);
  w->SetTipoComboBox(tbTipoLancExp);
  w->SetAceitaVazio(false);
  w->SetItemIndex(0);
  return w;
}

// What the screens read of a company: its city and whether it moves services.
struct TDadosEmpresa {
  bool Encontrada = false;
  int Cidade = 0;
  bool MovimentaServicos = false;
};

TDadosEmpresa DadosEmpresa(int prCodEmp) {
  TDadosEmpresa w;
  if (prCodEmp <= 0) return w;
  TSQLMGRDoPool wSQL;
  TTextoSQL s("select BDCODCID, BDMOVSER from TEMPRESAS where BDCODEMP = ");
  s << prCodEmp;
  wSQL->CommandText(s.Texto(), eaOpen);
  if (wSQL->IsEmpty()) return w;
  w.Encontrada = true;
  w.Cidade = wSQL->FieldByName("BDCODCID").IsNull() ? 0 : wSQL->FieldByName("BDCODCID").AsInteger();
  w.MovimentaServicos = wSQL->FieldByName("BDMOVSER").AsBoolean();
  return w;
}

void FocaEmpresa(TEdit_Codigo_Search_KVT* prEdit) {
  if (prEdit->CanFocus()) prEdit->SetFocus();
}

}  // namespace uIntegracao_Empresa_DataIniFim_YK_

using namespace uIntegracao_Empresa_DataIniFim_YK_;

// ---- export screen by company and dates ---------------------------------------------------------

TfrIntegracao_Empresa_DataIniFim_YK::TfrIntegracao_Empresa_DataIniFim_YK(TComponent* prOwner)
    : TfrIntegracao_Empresa_Padrao_KVT(prOwner) {
  lbDataIni = CriaRotulo(this, "lbDataIni", "Data inicial:");
  edDataIni = CriaControle<TEdit_Date_Padrao_KVT>(this, "edDataIni");
  lbDataFim = CriaRotulo(this, "lbDataFim", "Data final:");
  edDataFim = CriaControle<TEdit_Date_Padrao_KVT>(this, "edDataFim");
  for (TEdit_Date_Padrao_KVT* w : {edDataIni, edDataFim}) w->SetEditMask("99/99/9999;1; ");
  spConfiguracaoRelatorio->SetVisible(true);
}

TIntegracao_Empresa_Padrao_KVT_MGR* TfrIntegracao_Empresa_DataIniFim_YK::CriaExportacao(TComponent* prOwner) {
  return TIntegracao_Empresa_DataIniFim_DBMGR::CreateMgr(prOwner);
}

TIntegracao_Empresa_DataIniFim_DBMGR* TfrIntegracao_Empresa_DataIniFim_YK::ExportacaoDataIniFim() const {
  return dynamic_cast<TIntegracao_Empresa_DataIniFim_DBMGR*>(GetExportacao());
}

void TfrIntegracao_Empresa_DataIniFim_YK::FormCreate(TComponent* prSender) {
  TfrIntegracao_Empresa_Padrao_KVT::FormCreate(prSender);
  if (auto* w = ExportacaoDataIniFim()) {
    w->SetDataIni(edDataIni);
    w->SetDataFim(edDataFim);
  }
  SetConfiguracaoDoModulo(true);
}

void TfrIntegracao_Empresa_DataIniFim_YK::BeforeExportarSequencia(const TDadosSequencia_KVT& prDados) {
  TfrIntegracao_Empresa_Padrao_KVT::BeforeExportarSequencia(prDados);
  auto wPreenche = [](TEdit_Date_Padrao_KVT* prEdit, int prReferencia, TDateTime prData) {
    if (prEdit->IsReferencia())
      prEdit->SetData_AnoMesBD(prReferencia);
    else
      prEdit->SetData(prData);
  };
  wPreenche(edDataIni, prDados.ReferenciaInicial, prDados.DataInicial);
  wPreenche(edDataFim, prDados.ReferenciaFinal, prDados.DataFinal);
  SetInconsistencias(prDados.Inconsistencias);
}

std::string TfrIntegracao_Empresa_DataIniFim_YK::ExportaToValidador(int prEmpresa, const std::string& prDataIni,
                                                                    const std::string& prDataFim,
                                                                    const std::string& prArquivo) {
  auto wDigita = [](TCustomEdit* prEdit, const std::string& prTexto) {
    if (prEdit->CanFocus()) prEdit->SetFocus();
    prEdit->SetText(prTexto);
  };
  wDigita(edCODEMP, std::to_string(prEmpresa));
  wDigita(edDataIni, prDataIni);
  wDigita(edDataFim, prDataFim);
  wDigita(edArquivo, prArquivo);
  if (spConfirmar->CanFocus()) spConfirmar->SetFocus();
  spConfirmar->Click();
  auto* w = ExportacaoDataIniFim();
  return w ? w->FileName : std::string();
}

void TfrIntegracao_Empresa_DataIniFim_YK::OnTimer() { RetomaFocoSemSaida(this); }

// ---- municipal ISS export screen ----------------------------------------------------------------

TfrIntegracao_Empresa_ISS_YK::TfrIntegracao_Empresa_ISS_YK(TComponent* prOwner)
    : TfrIntegracao_Empresa_DataIniFim_YK(prOwner) {
  lbTipoLanc = CriaRotulo(this, "lbTipoLanc", "Tipo de lançamento:");
  cbTipoLanc = ComboTipoLancamento(this, "cbTipoLanc");
}

TIntegracao_Empresa_Padrao_KVT_MGR* TfrIntegracao_Empresa_ISS_YK::CriaExportacao(TComponent* prOwner) {
  return TExportacaoISSPadraoMGR::CreateMgr(prOwner);
}

TExportacaoISSPadraoMGR* TfrIntegracao_Empresa_ISS_YK::ExportacaoISS() const {
  return dynamic_cast<TExportacaoISSPadraoMGR*>(GetExportacao());
}

void TfrIntegracao_Empresa_ISS_YK::FormCreate(TComponent* prSender) {
  TfrIntegracao_Empresa_DataIniFim_YK::FormCreate(prSender);
  if (auto* w = ExportacaoISS()) {
    w->SetTipoLanc(cbTipoLanc);
    w->SetTipoVincISS(FTipoVincISS);
  }
}

void TfrIntegracao_Empresa_ISS_YK::SetTipoVincISS(TTipoVinculoCidadeISS prTipo) {
  FTipoVincISS = prTipo;
  // A host that names its system after the screen was created is heard by the export as well.
  if (auto* w = ExportacaoISS()) w->SetTipoVincISS(prTipo);
}

void TfrIntegracao_Empresa_ISS_YK::edCODEMPAfterSearch() {
  TfrIntegracao_Empresa_DataIniFim_YK::edCODEMPAfterSearch();
  VerificaVinculoISS();
}

bool TfrIntegracao_Empresa_ISS_YK::VerificaVinculoISS() {
  const TDadosEmpresa wEmpresa = DadosEmpresa(edCODEMP->GetCodigo());
  if (!wEmpresa.Encontrada) return true;
  const int wReferencia = edDataFim->GetData_AnoMesBD();
  if (TVinculoCidadeISS::GetVinculo(this, wEmpresa.Cidade, wReferencia, 0) == FTipoVincISS) return true;
  if (TVinculoCidadeISS::GetVinculo(this, wEmpresa.Cidade, wReferencia, 1) == FTipoVincISS) return true;
  DlgWarOk("A empresa dessa cidade não pertence a esse ISS!");
  FocaEmpresa(edCODEMP);
  return false;
}

// ---- NFS-e import screen ----------------------------------------------------------------------------

TfrImportacao_Empresa_NFSe_YK::TfrImportacao_Empresa_NFSe_YK(TComponent* prOwner)
    : TfrImportacao_Empresa_DataIniFim_KVT(prOwner) {
  lbEspecie = CriaRotulo(this, "lbEspecie", "Espécie:");
  edEspecie = CriaControle<TEdit_Especie>(this, "edEspecie");
  edEspecie->SetAceitaVazio(false);
  lbTipLan = CriaRotulo(this, "lbTipLan", "Tipo lançamento:");
  cbTipLan = ComboTipoLancamento(this, "cbTipLan");
  lbCODPROD = CriaRotulo(this, "lbCODPROD", "Serviço/Produto:");
  edCODPROD = CriaControle<TEdit_Codigo_Search_KVT>(this, "edCODPROD");
  edCODPROD->SetEditMaster(edCODEMP);
  edCODPROD->SetAceitaVazio(false);
  pnProduto = CriaControle<TPanel>(this, "pnProduto");
  edCODPROD->SetPanel(pnProduto);
  spConsultaProduto = CriaControle<TBotaoBarra_KVT>(this, "spConsultaProduto");
}

TImportacao_Empresa_DataIniFim_MGR* TfrImportacao_Empresa_NFSe_YK::CriaImportacao(TComponent* prOwner) {
  return TImportacao_Empresa_NFSe_MGR::CriaDAO<TImportacao_Empresa_NFSe_MGR>(prOwner);
}

TImportacao_Empresa_NFSe_MGR* TfrImportacao_Empresa_NFSe_YK::ImportacaoNFSe() const {
  return dynamic_cast<TImportacao_Empresa_NFSe_MGR*>(GetImportacao());
}

void TfrImportacao_Empresa_NFSe_YK::FormCreate(TComponent* prSender) {
  TfrImportacao_Empresa_DataIniFim_KVT::FormCreate(prSender);
  if (auto* w = ImportacaoNFSe()) {
    w->SetEspecie(edEspecie);
    w->SetTipoLan(cbTipLan);
    w->SetEditCodProdDefault(edCODPROD);
  }
}

void TfrImportacao_Empresa_NFSe_YK::edCODEMPAfterSearch() {
  TfrImportacao_Empresa_DataIniFim_KVT::edCODEMPAfterSearch();
  if (edCODEMP->TeclouEsc()) return;
  const TDadosEmpresa wEmpresa = DadosEmpresa(edCODEMP->GetCodigo());
  if (!wEmpresa.Encontrada) return;
  const int wTipoISS = ImportacaoNFSe() ? ImportacaoNFSe()->GetCodigoTipoISS() : 0;
  // An import that recognises the layout of each file (code 0) serves every city: a file of a
  // layout without manager is told when it is read.
  if (wTipoISS != 0 && !TImportacaoNFSeMGR::GetEmpresaExportaPorCidadeUF(wTipoISS, wEmpresa.Cidade)) {
    DlgInfOk(" Cidade da empresa não cadastrada para esta importação de ISS ");
    FocaEmpresa(edCODEMP);
    return;
  }
  if (!wEmpresa.MovimentaServicos) {
    DlgInfOk("Esta empresa não movimenta serviços!");
    FocaEmpresa(edCODEMP);
  }
}

void TfrImportacao_Empresa_NFSe_YK::spConfirmarClick() {
  if (edCODEMP->GetCodigo() > 0 && DadosEmpresa(edCODEMP->GetCodigo()).Encontrada) {
    TfrImportacao_Empresa_DataIniFim_KVT::spConfirmarClick();
    return;
  }
  DlgInfOk("Empresa não selecionada! \r\rFavor selecionar!");
  FocaEmpresa(edCODEMP);
}

}  // namespace escrita
