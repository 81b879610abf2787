#include "export/sc_rs/uExportacaoNFGauchaDBMGR.h"

#include <memory>

#include "platform/enlace/SalvarArquivo.h"
#include "platform/enlace/StringListWriter.h"
#include "platform/enlace/servidor/ExternalFile.h"
#include "platform/kvt/Dialogos.h"
#include "platform/kvt/Referencias.h"
#include "platform/kvt/StatusProcesso.h"
#include "platform/kvt/controles/Edit_Codigo_Search_KVT.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/SQLMGR.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/Edit_Date_Padrao_KVT.h"
#include "platform/vcl/StdCtrls.h"

namespace escrita {

TExportacaoNFGauchaDBMGR::~TExportacaoNFGauchaDBMGR() { SetCkRetificadora(nullptr); }

TExportacaoNFGauchaDBMGR* TExportacaoNFGauchaDBMGR::CreateMgr(TComponent* prOwner) {
  return CriaDAO<TExportacaoNFGauchaDBMGR>(prOwner, "dmKVTConsulta", "tbTExporta", "TEMPRESAS", 0, tpTable, "");
}

bool TExportacaoNFGauchaDBMGR::Inicializa() {
  const bool w = TIntegracao_Empresa_DataIniFim_DBMGR::Inicializa();
  SetCkRetificadora(nullptr);
  return w;
}

void TExportacaoNFGauchaDBMGR::SetCkRetificadora(TCheckBox* prCaixa) { TrocaReferencia(this, FCkRetificadora, prCaixa); }

void TExportacaoNFGauchaDBMGR::Notification(TComponent* prComponent, TOperation prOperation) {
  TIntegracao_Empresa_DataIniFim_DBMGR::Notification(prComponent, prOperation);
  if (prOperation == opRemove && prComponent == FCkRetificadora) FCkRetificadora = nullptr;
}

TExternalFile* TExportacaoNFGauchaDBMGR::CriaExternalFile() { return new TExternalFile(nullptr); }

void TExportacaoNFGauchaDBMGR::Execute() {
  FArquivosGravados.clear();
  FChamadas.clear();
  FMensagem.clear();
  std::unique_ptr<TfrStatusProcesso> wStatus(TfrStatusProcesso::SetCriaBarra(nullptr, tspDoubleProgressCancel));
  struct TFim {
    std::unique_ptr<TfrStatusProcesso>& S;
    ~TFim() { S->Finalize(); }
  } wFim{wStatus};
  wStatus->setProcessCaption("Exportação de notas gaúchas, aguarde...");
  std::unique_ptr<TSQLMGR> wSel(TSQLMGR::CreateMgr(nullptr));
  TTextoSQL w("select E.BDCODEMP, E.BDNOMEMP, U.BDSIGLAUF from TEMPRESAS E left join TCIDADE C on (C.BDCODCID = "
              "E.BDCODCID) left join TUF U on (U.BDCODUF = coalesce(E.BDCODUF, C.BDCODUF)) where ");
  if (FCodEmp)
    w << FCodEmp->GetSQLMultiSelectString("E.BDCODEMP");
  else
    w << "1 = 0";
  w << " order by E.BDCODEMP";
  wSel->CommandText(w.Texto());
  const int n = wSel->RecordCount();
  const int wRefIni = GetDataIni() ? GetDataIni()->GetData_AnoMesBD() : 0;
  const int wRefFim = GetDataFim() ? GetDataFim()->GetData_AnoMesBD() : 0;
  int wMeses = 0;
  for (int r = wRefIni; wRefIni > 0 && r <= wRefFim; r = IncRef(r, 1)) ++wMeses;
  const std::string wIni = FormatDateTime("mm/dd/yyyy", GetDataIni() ? GetDataIni()->GetDataTexto() : TDateTime());
  const std::string wFimData = FormatDateTime("mm/dd/yyyy", GetDataFim() ? GetDataFim()->GetDataTexto() : TDateTime());
  bool wTemRS = false;
  wStatus->setPrimaryMaxProgress(100);
  wStatus->setSecondaryMaxProgress(100);
  int i = 0;
  for (wSel->First(); !wSel->Eof(); wSel->Next(), ++i) {
    if (wStatus->getCancel()) break;
    const int wEmp = wSel->FN("BDCODEMP").AsInteger();
    wStatus->setPrimaryStatusLabel("Empresa: " + IntToStr(wEmp) + "-" + Copy(wSel->FN("BDNOMEMP").AsString(), 1, 30));
    wStatus->setPrimaryStatusProgress((i + 1) * 100 / (n > 0 ? n : 1));
    if (UpperCase(Trim(wSel->FN("BDSIGLAUF").AsString())) != "RS") continue;
    wTemRS = true;
    int k = 0;
    for (RefAtu = wRefIni; wRefIni > 0 && RefAtu <= wRefFim; RefAtu = IncRef(RefAtu, 1)) {
      ++k;
      wStatus->setSecondaryStatusLabel(GetRefComBarras(RefAtu) + " até " + GetRefComBarras(wRefFim));
      wStatus->setSecondaryStatusProgress(k * 100 / (wMeses > 0 ? wMeses : 1));
      FileName = CaminhoDestino("NFGAUCHA_" + IntToStr(wEmp) + "_" + FormatDateTime("mmyyyy", RefToFirstDay(RefAtu)) + ".txt");
      std::unique_ptr<TExternalFile> wExt(CriaExternalFile());
      wExt->Inicializa();
      const std::string wId = wExt->GetNomeArquivo();
      // The run's lines live in one transaction: its end removes them, whatever happened.
      TEscopoTransacao wTransacao(TConexaoBanco::Atual());
      TTextoSQL c("EXECUTE PROCEDURE SP_EXPORTA_NF_GAUCHA (");
      c << wEmp << ", " << RefAtu << ", ";
      c.Literal(wIni) << ", ";
      c.Literal(wFimData) << ", " << (FCkRetificadora && FCkRetificadora->Checked() ? -1 : 0) << ", ";
      c.Literal(wId) << ");";
      FChamadas.push_back(c.Texto());
      TConexaoBanco::Atual().ExecSQL(c.Texto());
      TTextoSQL l("SELECT BDLINHA FROM TEXPORTACAO_SPED WHERE BDID = ");
      l.Literal(wId) << " ORDER BY BDSEQ";
      TStringListWriter wLinhas;
      wLinhas.FMantemEspacos = true;
      wExt->Exportar(l.Texto(), wLinhas);
      if (!SalvarArquivo(&wLinhas, FileName, true)) throw EFCreateError("Pasta de destino não encontrada: " + FileName);
      FArquivosGravados.push_back(FileName);
      wExt->Finaliza(true);
    }
  }
  FMensagem = wTemRS ? "Exportação realizada com sucesso!" : "Não há empresas do RS para exportar!";
  MessageDlgKVT(FMensagem, mtInformation, {mbOK}, 0);
}

}  // namespace escrita
