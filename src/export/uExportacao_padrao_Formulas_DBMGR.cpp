#include "export/uExportacao_padrao_Formulas_DBMGR.h"

#include <memory>

#include "platform/kvt/Dialogos.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/Referencias.h"
#include "platform/kvt/StatusProcesso.h"
#include "platform/kvt/controles/Edit_Codigo_Search_KVT.h"
#include "platform/kvt/dao/SQLMGR.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/Edit_Date_Padrao_KVT.h"

namespace escrita {

TExportacao_padrao_Formulas_DBMGR::~TExportacao_padrao_Formulas_DBMGR() { SetInconsistencia(nullptr); }

bool TExportacao_padrao_Formulas_DBMGR::Inicializa() {
  const bool w = TIntegracao_Empresa_DataIniFim_DBMGR::Inicializa();
  SetInconsistencia(nullptr);
  FQtdArquivos = 0;
  return w;
}

void TExportacao_padrao_Formulas_DBMGR::SetInconsistencia(TInconsistencias_KVT* prLista) {
  TrocaReferencia(this, FInconsistencia, prLista);
}

void TExportacao_padrao_Formulas_DBMGR::Notification(TComponent* prComponent, TOperation prOperation) {
  TIntegracao_Empresa_DataIniFim_DBMGR::Notification(prComponent, prOperation);
  if (prOperation == opRemove && prComponent == FInconsistencia) FInconsistencia = nullptr;
}

void TExportacao_padrao_Formulas_DBMGR::RegistraArquivo(const std::string& prArquivo) {
  ++FQtdArquivos;
  FArquivosGravados.push_back(prArquivo);
}

TSQLMGR* TExportacao_padrao_Formulas_DBMGR::GetDaoSelect() {
  if (!FDaoSelect) FDaoSelect = TSQLMGR::CreateMgr(this);
  return FDaoSelect;
}

void TExportacao_padrao_Formulas_DBMGR::Execute() {
  FArquivosGravados.clear();
  FFalha.clear();
  FQtdArquivos = 0;
  TSQLMGR* wSel = GetDaoSelect();
  {
    TTextoSQL w("select E.BDCODEMP, E.BDNOMEMP, E.BDCNPJEMP, U.BDSIGLAUF, E.BDIEEMP, E.BDCODMATRIZ, E.BDCODCONTYK, "
                "E.BDCODCONFDFC from TEMPRESAS E left join TCIDADE C on (C.BDCODCID = E.BDCODCID) left join TUF U on "
                "(U.BDCODUF = coalesce(E.BDCODUF, C.BDCODUF)) where ");
    if (FCodEmp)
      w << FCodEmp->GetSQLMultiSelectString("E.BDCODEMP");
    else
      w << "1 = 0";
    w << " order by E.BDCODEMP";
    wSel->CommandText(w.Texto());
  }
  std::unique_ptr<TfrStatusProcesso> wStatus(TfrStatusProcesso::SetCriaBarra(nullptr, tspDoubleProgressCancel));
  FStatusProgresso = wStatus.get();
  // The frame closes before a failure's message, and in every case when the run ends.
  const auto Fecha = [this]() {
    if (!FStatusProgresso) return;
    FStatusProgresso->Finalize();
    FStatusProgresso = nullptr;
  };
  struct TFimStatus {
    const decltype(Fecha)& F;
    ~TFimStatus() { F(); }
  } wFim{Fecha};
  if (FInconsistencia) FInconsistencia->Clear();
  const auto Cancelado = [&wStatus]() { return wStatus->getCancel() || wStatus->getFinalized(); };
  try {
    SetDadosIniciais();
    const int n = wSel->RecordCount();
    const TDateTime wIni = GetDataIni() ? GetDataIni()->GetDataTexto() : TDateTime();
    const TDateTime wFimData = GetDataFim() ? GetDataFim()->GetDataTexto() : TDateTime();
    const int wRefIni = wIni.IsEmpty() ? 0 : DateToRef(wIni);
    const int wRefFim = wFimData.IsEmpty() ? 0 : DateToRef(wFimData);
    int m = 0;
    for (int r = wRefIni; wRefIni > 0 && r <= wRefFim; r = IncRef(r, 1)) ++m;
    wStatus->setPrimaryMaxProgress(100);
    wStatus->setSecondaryMaxProgress(100);
    int i = 0;
    for (wSel->First(); !wSel->Eof(); wSel->Next(), ++i) {
      FEmpAtu = wSel->FN("BDCODEMP").AsInteger();
      wStatus->setPrimaryStatusLabel("Empresa: " + IntToStr(FEmpAtu) + "-" + Copy(wSel->FN("BDNOMEMP").AsString(), 1, 30));
      wStatus->setPrimaryStatusProgress((i + 1) * 100 / n);
      SetDadosPorEmpresa();
      int j = 0;
      for (RefAtu = wRefIni; wRefIni > 0 && RefAtu <= wRefFim;) {
        FDataIni = RefAtu == wRefIni ? wIni : RefToFirstDay(RefAtu);
        FDataFim = RefAtu == wRefFim ? wFimData : RefToLastDay(RefAtu);
        wStatus->setSecondaryStatusLabel(" Referência: " + GetRefComBarras(RefAtu));
        wStatus->setSecondaryStatusProgress((j + 1) * 100 / (m > 0 ? m : 1));
        SetExportaEmpresaReferenciaAtual();
        RefAtu = IncRef(RefAtu, 1);
        ++j;
        if (Cancelado()) break;
      }
      if (Cancelado()) break;
    }
    ExecutaDepois();
    if (GetMessage() && !FRelatorio)
      MessageDlgKVT(FQtdArquivos > 0 ? "Arquivo(s) exportado(s) com sucesso!" : "Arquivo vazio!", mtInformation, {mbOK}, 0);
    if (GetMessage() && FInconsistencia) FInconsistencia->Execute();
  } catch (const EFCreateError&) {
    FFalha = "Não foi possível salvar o arquivo, arquivo em uso ou diretório indisponível.";
    Fecha();
    MessageDlgKVT(FFalha, mtWarning, {mbOK}, 0);
  } catch (const std::exception& e) {
    FFalha = "Ocorreu um erro ao exportar o arquivo da empresa " +
             (wSel->Eof() ? IntToStr(FEmpAtu) : wSel->FN("BDCODEMP").AsString()) + " - " +
             (wSel->Eof() ? std::string() : wSel->FN("BDNOMEMP").AsString()) + "!" + "\r" + "Erro: " + e.what();
    Fecha();
    MessageDlgKVT(FFalha, mtInformation, {mbOK}, 0);
  }
}

}  // namespace escrita
