// The C195/D195 observation import from a comma-separated file.

#include <memory>

#include "entries/sped/uImportacaoArquivoObservacao.h"
#include "entries/sped/uOKA_EMP_TC195.h"
#include "entries/sped/uOKA_EMP_TD195.h"
#include "platform/kvt/Dialogos.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/PackagesUtil.h"
#include "platform/kvt/StatusProcesso.h"
#include "platform/kvt/dao/SQLMGR.h"
#include "platform/rtl/StringList.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"

namespace escrita {

using importacaoobs::InteiroCampo;

namespace uImportacaoLancamentoC195D195_ {
// Origin type of the observations of this import.
constexpr int cTipoImportacaoC195D195 = 163;
// Fields of a line the layout reads; a longer line may have had its text cut at a comma.
constexpr size_t cCamposC195D195 = 11;
}  // namespace uImportacaoLancamentoC195D195_

using namespace uImportacaoLancamentoC195D195_;

TImportacaoLancamentoC195D195MGR::~TImportacaoLancamentoC195D195MGR() { LiberaDAOs(); }

TImportacaoLancamentoC195D195MGR* TImportacaoLancamentoC195D195MGR::CreateMgr(TComponent* prOwner) {
  return CriaDAO<TImportacaoLancamentoC195D195MGR>(prOwner);
}

bool TImportacaoLancamentoC195D195MGR::Inicializa() {
  LiberaDAOs();
  return TImportacao_Empresa_DataIniFim_MGR::Inicializa();
}

void TImportacaoLancamentoC195D195MGR::LiberaDAOs() {
  delete FDaoD195Ent;
  delete FDaoD195Sai;
  delete FDaoC195Ent;
  delete FDaoC195Sai;
  delete FDaoD195EntExistentes;
  delete FDaoD195SaiExistentes;
  delete FDaoC195EntExistentes;
  delete FDaoC195SaiExistentes;
  FDaoD195Ent = nullptr;
  FDaoD195Sai = nullptr;
  FDaoC195Ent = nullptr;
  FDaoC195Sai = nullptr;
  FDaoD195EntExistentes = nullptr;
  FDaoD195SaiExistentes = nullptr;
  FDaoC195EntExistentes = nullptr;
  FDaoC195SaiExistentes = nullptr;
}

void TImportacaoLancamentoC195D195MGR::CriaDAONodos() {
  TImportacao_Empresa_DataIniFim_MGR::CriaDAONodos();
  LiberaDAOs();
  FDaoD195Ent = TOKA_EMP_TD195ENTMGR::CreateMGR(this, true, true);
  FDaoD195Sai = TOKA_EMP_TD195SAIMGR::CreateMGR(this, true, true, false);
  FDaoC195Ent = TOKA_EMP_TC195ENTMGR::CreateMGR(this, true, true);
  FDaoC195Sai = TOKA_EMP_TC195SAIMGR::CreateMGR(this, true, true, false);
  FDaoD195EntExistentes = TOKA_EMP_TD195ENTMGR::CreateMGR(this, false, false);
  FDaoD195SaiExistentes = TOKA_EMP_TD195SAIMGR::CreateMGR(this, false, false, false);
  FDaoC195EntExistentes = TOKA_EMP_TC195ENTMGR::CreateMGR(this, false, false);
  FDaoC195SaiExistentes = TOKA_EMP_TC195SAIMGR::CreateMGR(this, false, false, false);
  // The stored observations of the period: exits by issue date, incoming entries by entry date (the
  // date the lines are matched by).
  importacaoobs::CarregaExistentesPeriodo(FDaoD195EntExistentes, false, FCodEmp, FDataIni, FDataFim, "C195");
  importacaoobs::CarregaExistentesPeriodo(FDaoD195SaiExistentes, true, FCodEmp, FDataIni, FDataFim, "C195");
  importacaoobs::CarregaExistentesPeriodo(FDaoC195EntExistentes, false, FCodEmp, FDataIni, FDataFim, "C195");
  importacaoobs::CarregaExistentesPeriodo(FDaoC195SaiExistentes, true, FCodEmp, FDataIni, FDataFim, "C195");
  FDaoD195Ent->SetDaoD195Existentes(FDaoD195EntExistentes);
  FDaoD195Sai->SetDaoD195Existentes(FDaoD195SaiExistentes);
  FDaoC195Ent->SetDaoC195Existentes(FDaoC195EntExistentes);
  FDaoC195Sai->SetDaoC195Existentes(FDaoC195SaiExistentes);
}

void TImportacaoLancamentoC195D195MGR::LinhaArquivo(const std::vector<std::string>& c) {
  const importacaoobs::TDocumentoLinha wDoc = importacaoobs::DocumentoDaLinha(c, 0);
  TDAOFactory* d = wDoc.Saida() ? (wDoc.RegistroC() ? static_cast<TDAOFactory*>(FDaoC195Sai)
                                                    : static_cast<TDAOFactory*>(FDaoD195Sai))
                                : (wDoc.RegistroC() ? static_cast<TDAOFactory*>(FDaoC195Ent)
                                                    : static_cast<TDAOFactory*>(FDaoD195Ent));
  int wChave = 0;
  const std::string wSQL = importacaoobs::SQLLancamentoDaLinha(FCodEmp, FDataIni, wDoc, "");
  if (!wSQL.empty()) {
    std::unique_ptr<TSQLMGR> q(TSQLMGR::CreateMgr(nullptr));
    q->CommandText("SELECT FIRST 1 MOV.BDCHAVE" + wSQL);
    if (!q->Eof()) wChave = q->FN("BDCHAVE").AsInteger();
  }
  const int wCodObs = InteiroCampo(c[9]);
  d->Append();
  d->FN("BDCODEMP").SetAsInteger(FCodEmp);
  d->FN("BDCHAVE").SetAsInteger(wChave);
  // The order is given when the review confirms the row (after those stored for the entry).
  d->FN("BDORDEMOBS").SetAsInteger(0);
  d->FN("BDCODOBS").SetAsInteger(wCodObs);
  d->FN("BDCODTIPO").SetAsInteger(cTipoImportacaoC195D195);
  d->FN("BDDESCCOMPL").SetAsString(c[10]);
  if (TField* f = d->FindField("BDNOMEOBS")) f->SetAsString(importacaoobs::NomeObservacao(FCodEmp, wCodObs));
  if (TField* f = d->FindField("BDNUMDOCINI")) f->SetAsInteger(InteiroCampo(c[2]));
  d->Post();
}

void TImportacaoLancamentoC195D195MGR::Execute() {
  TImportacao_Empresa_DataIniFim_MGR::Execute();
  if (PeriodoInvertido() || PeriodoArquivado()) return;
  SetCriaBarra(Owner(), 3)->setPrimaryStatusLabel("Extraindo dados de C195/D195, aguarde...");
  // Also after a cancellation or an error: the frame closes and the review opens on what was read.
  struct TFimC195 {
    TImportacaoLancamentoC195D195MGR* M;
    ~TFimC195() {
      M->SetFinalizaBarra();
      M->ChamaProcessoTreeView();
    }
  } wFim{this};
  CriaDAONodos();
  GetStatus()->setPrimaryMaxProgress(FSLArquivo.Count());
  for (int i = 0; i < FSLArquivo.Count() && !Cancelado(); ++i) {
    GetStatus()->setPrimaryStatusProgress(i + 1);
    if (Trim(FSLArquivo[i]).empty()) continue;
    FArrCampos = importacaoobs::CamposDaLinha(FSLArquivo[i]);
    const std::vector<std::string>& wCampos = FArrCampos;
    if (!importacaoobs::LinhaAceita(*FInconsistencias, wCampos, cCamposC195D195, i + 1, FDataIni, FDataFim)) continue;
    if (wCampos.size() > cCamposC195D195)
      FInconsistencias->Add_Atencao("Documento " + wCampos[2] + " - A linha " + IntToStr(i + 1) +
                                    " tem mais de 11 campos: a descrição complementar pode ter sido cortada numa vírgula");
    LinhaArquivo(wCampos);
  }
}

void TImportacaoLancamentoC195D195MGR::ChamaProcessoTreeView() {
  TImportacao_Empresa_DataIniFim_MGR::ChamaProcessoTreeView();
  const bool wVazio = (!FDaoD195Ent || FDaoD195Ent->RecordCount() == 0) &&
                      (!FDaoD195Sai || FDaoD195Sai->RecordCount() == 0) &&
                      (!FDaoC195Ent || FDaoC195Ent->RecordCount() == 0) &&
                      (!FDaoC195Sai || FDaoC195Sai->RecordCount() == 0);
  if (wVazio) {
    DlgInfOk(cMsgSemDadosImportacao);
    return;
  }
  TPackagesUtil::CarregaFormParamsObjListaDAO(
      "TfrImportacaoC195D195TreeView", Owner(), {FDaoD195Ent, FDaoD195Sai, FDaoC195Ent, FDaoC195Sai},
      {TObjetoTela(FInconsistencias)}, FDaoD195Ent);
}

}  // namespace escrita

namespace escrita {

void TOKA_EMP_TC195PADRAOMGR::BeforeCommit() {
  TOKA_EMP_TC195PADRAO::BeforeCommit();
  if (Owner() && Owner()->ClassNameIs(TImportacaoLancamentoC195D195MGR::StaticClassName()))
    importacaoobs::NumeraObservacoesImportadas(this);
}

void TOKA_EMP_TD195PADRAOMGR::BeforeCommit() {
  TOKA_EMP_TD195PADRAO::BeforeCommit();
  if (Owner() && Owner()->ClassNameIs(TImportacaoLancamentoC195D195MGR::StaticClassName()))
    importacaoobs::NumeraObservacoesImportadas(this);
}

}  // namespace escrita
