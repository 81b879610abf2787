#include "ui/frames/uRelatorio_Padrao_YK.h"

#include "core/uClasses_YK.h"
#include "platform/kvt/controles/Edit_Codigo_Search_KVT.h"
#include "platform/rtl/StrUtils.h"
#include "platform/vcl/Edit_Date_Padrao_KVT.h"
#include "platform/vcl/ExtCtrls.h"

namespace escrita {

// ---- report by companies -----------------------------------------------------------------------

void TfrRELATORIO_MULTI_EMPRESA_PADRAO_YK::FormCreate(TComponent* prSender) {
  TfrRelatorio_Multi_Empresa_Padrao_KVT::FormCreate(prSender);
  SetBibliotecaRelatorio(FLoadDll_YKReport.GetDllName());
}

void TfrRELATORIO_MULTI_EMPRESA_PADRAO_YK::edCODEMPEnter() {
  TfrRelatorio_Multi_Empresa_Padrao_KVT::edCODEMPEnter();
  BotoesEstadoInicial();
}

std::string TfrRELATORIO_MULTI_EMPRESA_PADRAO_YK::GetNomeRelatorio() {
  return StringReplace(StringReplace(Caption(), "/", "_", {rfReplaceAll}), "\\", "_", {rfReplaceAll});
}

std::string TfrRELATORIO_MULTI_EMPRESA_PADRAO_YK::GetQuebraSufixo() { return "_" + GetNomeRelatorio(); }

void TfrRELATORIO_MULTI_EMPRESA_PADRAO_YK::RelatorioClick(const std::vector<TParNomeValor>& prDados) {
  GetTelaLancamento(this, prDados);
}

// ---- report by companies and dates -------------------------------------------------------------

TfrRelatorio_Empresa_Padrao_DataIniFim_YK::TfrRelatorio_Empresa_Padrao_DataIniFim_YK(TComponent* prOwner)
    : TfrRELATORIO_MULTI_EMPRESA_PADRAO_YK(prOwner) {
  lbDataIni = CriaControle<TLabel>(this, "lbDataIni");
  lbDataIni->SetCaption("Data início:");
  edDataIni = CriaControle<TEdit_Date_Padrao_KVT>(this, "edDataIni");
  lbDataFim = CriaControle<TLabel>(this, "lbDataFim");
  lbDataFim->SetCaption("Data final:");
  edDataFim = CriaControle<TEdit_Date_Padrao_KVT>(this, "edDataFim");
  gbParametros = CriaControle<TPanel>(this, "gbParametros");
  gbParametros->SetCaption("Parâmetros de impressão");
}

std::string TfrRelatorio_Empresa_Padrao_DataIniFim_YK::getData(const TEdit_Date_Padrao_KVT* prEdit) const {
  if (prEdit == nullptr || !prEdit->Enabled() || !prEdit->Visible()) return "";
  const TDateTime wData = prEdit->GetDataTexto();
  if (wData.IsEmpty()) return "";
  return "_" + FormatDateTime(prEdit->IsReferencia() ? "mmyyyy" : "ddmmyyyy", wData);
}

std::string TfrRelatorio_Empresa_Padrao_DataIniFim_YK::GetQuebraSufixo() {
  return "_" + GetNomeRelatorio() + getData(edDataIni) + getData(edDataFim);
}

bool TfrRelatorio_Empresa_Padrao_DataIniFim_YK::PodeImprimir() { return ValidaEmpRef(edCODEMP, edDataIni, edDataFim); }

void TfrRelatorio_Empresa_Padrao_DataIniFim_YK::spPreviaImpressaoClick() {
  if (!PodeImprimir()) return;
  const std::string wPeriodo = GetNomeRelatorio() + getData(edDataIni) + getData(edDataFim);
  const int wCodEmp = edCODEMP->GetCodigo();
  SetNomeArquivoExportacao(wCodEmp > 0 ? "E" + PadLeft(IntToStr(wCodEmp), 6, '0') + "_" + wPeriodo
                                       : "EMPRESAS_" + wPeriodo);
  SetDivideArquivo(GetDivideArquivo());
  TfrRELATORIO_MULTI_EMPRESA_PADRAO_YK::spPreviaImpressaoClick();
}

}  // namespace escrita
