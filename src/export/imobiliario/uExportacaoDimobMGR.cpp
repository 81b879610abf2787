#include "export/imobiliario/uExportacaoDimobMGR.h"

#include <filesystem>
#include <memory>

#include "platform/enlace/SalvarArquivo.h"
#include "platform/enlace/StringListWriter.h"
#include "platform/enlace/servidor/ExternalFile.h"
#include "platform/kvt/Dialogos.h"
#include "platform/kvt/StatusProcesso.h"
#include "platform/kvt/String_KVT.h"
#include "platform/kvt/controles/Edit_Codigo_Search_KVT.h"
#include "platform/kvt/dao/TPARGERMGR.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/Edit_Date_Padrao_KVT.h"
#include "platform/vcl/StdCtrls.h"

namespace escrita {

namespace uExportacaoDimobMGR_ {

// The database's truth text of a check box ('TRUE'/'FALSE'; no box: 'FALSE').
void Marcado(TTextoSQL& prSQL, const TCheckBox* prCaixa) {
  prSQL.Literal(prCaixa && prCaixa->Checked() ? "TRUE" : "FALSE");
}

}  // namespace uExportacaoDimobMGR_

using namespace uExportacaoDimobMGR_;

TExportacaoDimobMGR::~TExportacaoDimobMGR() {
  SetDeclRetif(nullptr);
  SetNumRecibo(nullptr);
  SetSituacaoEspecial(nullptr);
  SetDataEvento(nullptr);
  SetSituacaoEvento(nullptr);
  SetConsolidar(nullptr);
  SetExpBaixPar(nullptr);
}

TExportacaoDimobMGR* TExportacaoDimobMGR::CreateMgr(TComponent* prOwner) {
  return CriaDAO<TExportacaoDimobMGR>(prOwner, "dmYKEmpresaConsulta", "TBOKA_INT_TDACON", "OKA_INT_TDACON", 0, tpTable,
                                      "");
}

void TExportacaoDimobMGR::SetDeclRetif(TCheckBox* p) { TrocaReferencia(this, FDeclRetif, p); }
void TExportacaoDimobMGR::SetNumRecibo(TCustomEdit* p) { TrocaReferencia(this, FNumRecibo, p); }
void TExportacaoDimobMGR::SetSituacaoEspecial(TCheckBox* p) { TrocaReferencia(this, FSituacaoEspecial, p); }
void TExportacaoDimobMGR::SetDataEvento(TEdit_Date_Padrao_KVT* p) { TrocaReferencia(this, FDataEvento, p); }
void TExportacaoDimobMGR::SetSituacaoEvento(TComboBox* p) { TrocaReferencia(this, FSituacaoEvento, p); }
void TExportacaoDimobMGR::SetConsolidar(TCheckBox* p) { TrocaReferencia(this, FConsolidar, p); }
void TExportacaoDimobMGR::SetExpBaixPar(TCheckBox* p) { TrocaReferencia(this, FExpBaixPar, p); }

void TExportacaoDimobMGR::Notification(TComponent* prComponent, TOperation prOperation) {
  TIntegracao_Empresa_DataIniFim_DBMGR::Notification(prComponent, prOperation);
  if (prOperation != opRemove) return;
  if (prComponent == FDeclRetif) FDeclRetif = nullptr;
  if (prComponent == FNumRecibo) FNumRecibo = nullptr;
  if (prComponent == FSituacaoEspecial) FSituacaoEspecial = nullptr;
  if (prComponent == FDataEvento) FDataEvento = nullptr;
  if (prComponent == FSituacaoEvento) FSituacaoEvento = nullptr;
  if (prComponent == FConsolidar) FConsolidar = nullptr;
  if (prComponent == FExpBaixPar) FExpBaixPar = nullptr;
}

std::string TExportacaoDimobMGR::GetNomeArquivo(const std::string& prExtensao) const {
  const int wAno = GetDataIni() ? YearOf(GetDataIni()->GetData()) : 0;
  const std::string wNome =
      "DIMOB_" + TString_KVT::GetStrZero(Currency(FEmpAtu), 6, 0) + "_" + IntToStr(wAno) + prExtensao;
  const std::string wDir = FArquivo ? Trim(FArquivo->Text()) : std::string();
  return (std::filesystem::path(wDir) / wNome).string();
}

std::string TExportacaoDimobMGR::GetSQLDimob() const {
  const int wAno = YearOf(GetDataIni()->GetData());
  TTextoSQL w("SELECT LINHA FROM SP_EXPORTA_DIMOB(");
  w << FEmpAtu << ", ";
  w.Data(EncodeDate(wAno, 1, 1)) << ", ";
  w.Data(EncodeDate(wAno, 12, 31)) << ", ";
  Marcado(w, FDeclRetif);
  w << ", ";
  w.Literal(FNumRecibo ? Trim(FNumRecibo->Text()) : std::string()) << ", ";
  Marcado(w, FSituacaoEspecial);
  w << ", ";
  // An empty event date passes null.
  w.Data(FDataEvento ? FDataEvento->GetData() : TDateTime()) << ", ";
  w << (FSituacaoEvento ? FSituacaoEvento->ItemIndex() : -1) << ", ";
  Marcado(w, FConsolidar);
  w << ", ";
  Marcado(w, FExpBaixPar);
  w << ", ";
  w.Literal(FIRRFOrgaoPublico ? "TRUE" : "FALSE") << ")";
  return w.Texto();
}

void TExportacaoDimobMGR::Execute() {
  FArquivosGravados.clear();
  if (!FCodEmp || !GetDataIni()) return;
  {
    std::unique_ptr<TTPARGERMGR> wParGer(TTPARGERMGR::CreateMgr(nullptr));
    FIRRFOrgaoPublico = wParGer->GetIRRFOrgaoPublico();
  }
  std::unique_ptr<TfrStatusProcesso> wStatus(TfrStatusProcesso::createStatusProcess(nullptr, tspDoubleProgressCancel));
  auto* wExternal = new TExternalFile(this);
  struct TFinaliza {
    TExternalFile* F;
    TfrStatusProcesso* S;
    ~TFinaliza() {
      F->Finaliza(true);
      delete F;
      S->Finalize();
    }
  } wFinaliza{wExternal, wStatus.get()};
  const std::vector<int> wEmpresas = FCodEmp->GetListaSelecionados();
  for (int wCod : wEmpresas) {
    FEmpAtu = wCod;
    wStatus->setPrimaryStatusLabel("Empresa: " + IntToStr(wCod) + " - Exportando Dimob, aguarde ...");
    wStatus->setPrimaryMaxProgress(3);
    wStatus->setPrimaryStatusProgress(0);
    wStatus->SetVisibleSecondaryProgressBar(false);
    wStatus->setSecondaryStatusLabel("");
    const std::string wNome = GetNomeArquivo(".txt");
    FileName = wNome;
    wExternal->Inicializa();
    wStatus->setPrimaryStatusProgress(1);
    // The lines into a writer (Windows-1252, CR LF), then the file whole or not at all. The
    // records are fixed-width: their trailing blanks (reserved fields) stay.
    TStringListWriter wLinhas(nullptr);
    wLinhas.FMantemEspacos = true;
    wExternal->Exportar(GetSQLDimob(), wLinhas);
    wStatus->setPrimaryStatusProgress(2);
    if (wLinhas.Count() == 0) {
      // An empty declaration is still the company's file.
      if (!SalvarArquivo(nullptr, wNome, true))
        throw Exception("Pasta inexistente: " + std::filesystem::path(wNome).parent_path().string() + ".");
      wLinhas.SaveToFile(wNome);
    } else {
      SalvarArquivo(&wLinhas, wNome, true);
    }
    FArquivosGravados.push_back(wNome);
    wStatus->setPrimaryStatusProgress(3);
  }
  if (!wEmpresas.empty()) MessageDlgKVT("Exportação realizada com sucesso!", mtInformation, {mbOK}, 0);
}

}  // namespace escrita
