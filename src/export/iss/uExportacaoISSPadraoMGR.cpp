#include "export/iss/uExportacaoISSPadraoMGR.h"

#include <filesystem>

#include "core/uClasses_YK.h"
#include "platform/enlace/StringListWriter.h"
#include "platform/enlace/servidor/SessaoUsuario.h"
#include "platform/kvt/Dialogos.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/StatusProcesso.h"
#include "platform/kvt/controles/Edit_Codigo_Search_KVT.h"
#include "platform/kvt/dao/EmpresasMGR.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "platform/rtl/StringList.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/Edit_Date_Padrao_KVT.h"
#include "platform/vcl/StdCtrls.h"

namespace escrita {

TExportacaoISSPadraoMGR::~TExportacaoISSPadraoMGR() {
  SetTipoLanc(nullptr);
  SetInconsistencias_KVT(nullptr);
}

TExportacaoISSPadraoMGR* TExportacaoISSPadraoMGR::CreateMgr(TComponent* prOwner) {
  return CriaDAO<TExportacaoISSPadraoMGR>(prOwner, "dmKVTConsulta", "TBSQL", "TSQL", 0, tpTable, "");
}

bool TExportacaoISSPadraoMGR::Inicializa() {
  const bool w = TIntegracao_Empresa_DataIniFim_DBMGR::Inicializa();
  SetTipoLanc(nullptr);
  FTipoVincISS = tvcNenhum;
  FArqPorEmp = true;
  FExpRegistro = false;
  FSLArquivo = std::make_unique<TStringList>();
  return w;
}

void TExportacaoISSPadraoMGR::SetTipoLanc(TComboBox* prCombo) { TrocaReferencia(this, FTipoLanc, prCombo); }

void TExportacaoISSPadraoMGR::SetInconsistencias_KVT(TInconsistencias_KVT* prLista) {
  TrocaReferencia(this, FInconsistencias_KVT, prLista);
}

TTipoLancExp TExportacaoISSPadraoMGR::GetTipoLancExp() const {
  switch (GetTipoLancIndex()) {
    case txEmitidos:
      return txEmitidos;
    case txRecebidos:
      return txRecebidos;
    default:
      return txAmbos;
  }
}

int TExportacaoISSPadraoMGR::GetTipoLancIndex() const {
  const int w = FTipoLanc ? FTipoLanc->ItemIndex() : 0;
  return w < 0 ? 0 : w;
}

void TExportacaoISSPadraoMGR::Notification(TComponent* prComponent, TOperation prOperation) {
  TIntegracao_Empresa_DataIniFim_DBMGR::Notification(prComponent, prOperation);
  if (prOperation == opRemove && prComponent == FTipoLanc) FTipoLanc = nullptr;
  if (prOperation == opRemove && prComponent == FInconsistencias_KVT) FInconsistencias_KVT = nullptr;
  if (prOperation == opRemove && prComponent == FStatusProgresso) FStatusProgresso = nullptr;
}

std::string TExportacaoISSPadraoMGR::GetNameFile(TDAOFactory&) { return std::string(); }

void TExportacaoISSPadraoMGR::GetExportacao(TDAOFactory&) {}

// ---- single-layout export

bool TExportacaoISSPadraoMGR::ValidaEmpresa(TDAOFactory& prDAOEmpresa) {
  const int wCid = prDAOEmpresa.FN("BDCODCID").AsInteger();
  const int wRef = GetDataFim() ? GetDataFim()->GetData_AnoMesBD() : 0;
  if (TVinculoCidadeISS::GetVinculo(this, wCid, wRef, 0) == FTipoVincISS ||
      TVinculoCidadeISS::GetVinculo(this, wCid, wRef, 1) == FTipoVincISS)
    return true;
  if (FInconsistencias_KVT)
    FInconsistencias_KVT->Add_Atencao("A cidade da empresa " + prDAOEmpresa.FN("BDCODEMP").AsString() + " - " +
                                      Trim(prDAOEmpresa.FN("BDNOMEMP").AsString()) + " não pertence a esse ISS!");
  return false;
}

void TExportacaoISSPadraoMGR::ExportaEmpresaArquivoUnico(int prCodEmp) {
  std::unique_ptr<TEmpresasMGR> wEmp(TEmpresasMGR::CreateMgr(nullptr));
  const int wRef = GetDataFim() ? GetDataFim()->GetData_AnoMesBD() : 0;
  TTextoSQL w("select * from sp_consultaempresas_sis(");
  w << wRef << ", " << prCodEmp << ", null)";
  wEmp->CommandText(w.Texto());
  if (wEmp->IsEmpty()) return;
  if (FStatusProgresso)
    FStatusProgresso->setPrimaryStatusLabel("Empresa: " + IntToStr(prCodEmp) + " - " + Trim(wEmp->FN("BDNOMEMP").AsString()));
  if (!ValidaEmpresa(*wEmp)) return;
  GetExportacao(*wEmp);
  if (FSLArquivo->Count() > 0) {
    std::string wPasta = GetArquivo() ? GetArquivo()->Text() : std::string();
    const size_t p = wPasta.find_last_of("/\\");
    wPasta = p == std::string::npos ? std::string() : wPasta.substr(0, p + 1);
    TStringListWriter wArq(nullptr);
    wArq.FMantemEspacos = true;
    wArq.Add_StringList(*FSLArquivo);
    wArq.SaveToFile((std::filesystem::path(wPasta.empty() ? "." : wPasta) / GetNameFile(*wEmp)).string());
  }
  FSLArquivo = std::make_unique<TStringList>();
}

void TExportacaoISSPadraoMGR::ExecuteArquivoUnico() {
  FSLArquivo = std::make_unique<TStringList>();
  FExpRegistro = false;
  if (FInconsistencias_KVT && !WP_SEQUENCIARELATORIO()) FInconsistencias_KVT->Clear();
  CriaDAOAuxiliares();
  std::unique_ptr<TfrStatusProcesso> wStatus;
  struct TFecha {
    TExportacaoISSPadraoMGR* M;
    std::unique_ptr<TfrStatusProcesso>& S;
    ~TFecha() {
      if (S) S->Finalize();
      M->FStatusProgresso = nullptr;
    }
  } wFecha{this, wStatus};
  const std::vector<int> wEmpresas = FCodEmp ? FCodEmp->GetListaSelecionados() : std::vector<int>{};
  const bool wVarias = FArqPorEmp && FCodEmp && FCodEmp->MultiplaSelecao();
  wStatus.reset(TfrStatusProcesso::SetCriaBarra(nullptr, wVarias ? 5 : tspDoubleProgressCancel));
  FStatusProgresso = wStatus.get();
  wStatus->setProcessCaption("Gerando exportação, aguarde...");
  int i = 0;
  for (int wCod : wEmpresas) {
    if (wStatus->getCancel()) break;
    wStatus->setPrimaryStatusProgress(++i * 100 / static_cast<int>(wEmpresas.size()));
    ExportaEmpresaArquivoUnico(wCod);
    if (!wVarias) break;
  }
  wStatus->Finalize();
  wStatus.reset();
  if (FInconsistencias_KVT && FInconsistencias_KVT->Count() > 0) FInconsistencias_KVT->Execute();
  DlgInfOk(FExpRegistro ? "Exportação realizada com sucesso!" : "Não há dados para exportar!");
}

}  // namespace escrita
