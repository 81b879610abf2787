#include "export/sc_rs/uExportacaoDareMGR.h"

#include <memory>

#include "platform/enlace/SalvarArquivo.h"
#include "platform/enlace/StringListWriter.h"
#include "platform/kvt/Dialogos.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/Referencias.h"
#include "platform/kvt/StatusProcesso.h"
#include "platform/kvt/String_KVT.h"
#include "platform/kvt/controles/Edit_Codigo_Search_KVT.h"
#include "platform/kvt/dao/SQLMGR.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/Edit_Date_Padrao_KVT.h"

namespace escrita {

namespace uExportacaoDareMGR_ {

std::string ZerosDare(const std::string& prDigitos, size_t prTamanho) {
  if (prDigitos.size() >= prTamanho) return prDigitos.substr(prDigitos.size() - prTamanho);
  return std::string(prTamanho - prDigitos.size(), '0') + prDigitos;
}

// The text cut to prTamanho characters and blank-filled on the right.
std::string TextoDare(const std::string& prTexto, size_t prTamanho) {
  std::string w;
  size_t n = 0;
  for (char ch : prTexto) {
    if ((static_cast<unsigned char>(ch) & 0xC0) != 0x80) {
      if (n == prTamanho) break;
      ++n;
    }
    w.push_back(ch);
  }
  return w + std::string(prTamanho - n, ' ');
}

// The centavos of an amount in prTamanho digits; "" when it does not fit or is negative.
std::string CentavosDare(Currency prValor, size_t prTamanho) {
  if (prValor < Currency(0)) return "";
  const std::string d = std::to_string((prValor.Raw() + Currency::cScale / 200) / (Currency::cScale / 100));
  return d.size() > prTamanho ? std::string() : ZerosDare(d, prTamanho);
}

}  // namespace uExportacaoDareMGR_

using namespace uExportacaoDareMGR_;

TExportacaoDareMGR::~TExportacaoDareMGR() { SetInconsistencia(nullptr); }

TExportacaoDareMGR* TExportacaoDareMGR::CreateMgr(TComponent* prOwner) {
  return CriaDAO<TExportacaoDareMGR>(prOwner, "dmKVTConsulta", "tbTExporta", "TEMPRESAS", 0, tpTable, "");
}

bool TExportacaoDareMGR::Inicializa() {
  const bool w = TIntegracao_Empresa_DataIniFim_DBMGR::Inicializa();
  SetInconsistencia(nullptr);
  FCodEmpAtual = 0;
  return w;
}

void TExportacaoDareMGR::SetInconsistencia(TInconsistencias_KVT* prLista) { TrocaReferencia(this, FInconsistencia, prLista); }

void TExportacaoDareMGR::Notification(TComponent* prComponent, TOperation prOperation) {
  TIntegracao_Empresa_DataIniFim_DBMGR::Notification(prComponent, prOperation);
  if (prOperation == opRemove && prComponent == FInconsistencia) FInconsistencia = nullptr;
}

void TExportacaoDareMGR::OnGetDados_DeleteCascadeManual(std::string& prTabela, std::string& prCondicaoWhere) {
  prTabela = "TEMPRESAS";
  prCondicaoWhere = "x1.BDCODEMP = " + IntToStr(FCodEmpAtual);
}

void TExportacaoDareMGR::Mensagem(const std::string& prTexto) {
  FMensagens.push_back(prTexto);
  MessageDlgKVT(prTexto, mtInformation, {mbOK}, 0);
}

void TExportacaoDareMGR::Execute() {
  FArquivoGravado.clear();
  FMensagens.clear();
  std::unique_ptr<TSQLMGR> wSel(TSQLMGR::CreateMgr(nullptr)), wGuias(TSQLMGR::CreateMgr(nullptr));
  std::unique_ptr<TfrStatusProcesso> wStatus(TfrStatusProcesso::SetCriaBarra(nullptr, tspSingleProgressCancel));
  struct TFim {
    std::unique_ptr<TfrStatusProcesso>& S;
    ~TFim() {
      if (S) S->Finalize();
    }
  } wFim{wStatus};
  try {
    wStatus->setProcessCaption("Exportação de notas, aguarde...");
    TTextoSQL w("select E.BDCODEMP, E.BDNOMEMP, E.BDIEEMP, E.BDCODCONFDIMESC from TEMPRESAS E where ");
    if (FCodEmp)
      w << FCodEmp->GetSQLMultiSelectString("E.BDCODEMP");
    else
      w << "1 = 0";
    w << " order by E.BDCODEMP";
    wSel->CommandText(w.Texto());
    const int n = wSel->RecordCount();
    const int wRefIni = GetDataIni() ? GetDataIni()->GetData_AnoMesBD() : 0;
    const int wRefFim = GetDataFim() ? GetDataFim()->GetData_AnoMesBD() : 0;
    const std::string wHoje = FormatDateTime("yyyymmdd", Now());
    std::vector<std::string> wLinhas;
    bool wCancelado = false;
    int i = 0;
    for (wSel->First(); !wSel->Eof(); wSel->Next(), ++i) {
      if (wStatus->getCancel() || wStatus->getFinalized()) {
        wCancelado = true;
        break;
      }
      FCodEmpAtual = wSel->FN("BDCODEMP").AsInteger();
      wStatus->setPrimaryStatusLabel("Empresa: " + IntToStr(FCodEmpAtual) + " - " + Copy(wSel->FN("BDNOMEMP").AsString(), 1, 30));
      wStatus->setPrimaryStatusProgress((i + 1) * 100 / (n > 0 ? n : 1));
      if (wSel->FN("BDCODCONFDIMESC").IsNull()) continue;
      const std::string wIE = ZerosDare(TString_KVT::GetRetornaSoNumeros(Trim(wSel->FN("BDIEEMP").AsString())), 15);
      const std::string wNome = TextoDare(wSel->FN("BDNOMEMP").AsString(), 110);
      TTextoSQL g("select D.BDCHAVEDARF, D.BDREFERENCIA, D.BDPERIODO, D.BDDATAVCTO, D.BDVALOR, D.BDMULTA, D.BDJUROS, "
                  "D.BDTOTAL, C.BDCODRECOF, (select first 1 Q.BDCLAVENDIMEGERQ12 from OKA_EMP_TDIMEGERQ12 Q where "
                  "Q.BDCODEMP = D.BDCODEMP and Q.BDREFERENCIA = D.BDREFERENCIA and Q.BDCODRECDIMEGERQ12 = D.BDCODREC "
                  "and Q.BDCLAVENDIMEGERQ12 is not null) BDCLAVENDIMEGERQ12 from TDARFPADRAO D join TEMPRESAS E on "
                  "(E.BDCODEMP = D.BDCODEMP) left join OKA_ESTADOS_TCONFDIMESC F on (F.BDCODCONFDIMESC = "
                  "E.BDCODCONFDIMESC) left join TIMPOSTO I on (I.BDCODIMP = D.BDCODIMP) left join TCODREC C on "
                  "(C.BDCODREC = D.BDCODREC) where D.BDCODEMP = ");
      g << FCodEmpAtual << " and D.BDREFERENCIA between " << wRefIni << " and " << wRefFim
        << " and (D.BDCODIMP = F.BDCODIMP or I.BDCLASSIMP starting with '01.02.02.01.01.') order by D.BDREFERENCIA, "
           "D.BDCHAVEDARF";
      wGuias->CommandText(g.Texto());
      for (wGuias->First(); !wGuias->Eof(); wGuias->Next()) {
        const std::string wGuia = "Empresa " + IntToStr(FCodEmpAtual) + " - DARE " + wGuias->FN("BDCHAVEDARF").AsString();
        const TDateTime wPeriodo = wGuias->FN("BDPERIODO").IsNull() ? RefToFirstDay(wGuias->FN("BDREFERENCIA").AsInteger())
                                                                    : wGuias->FN("BDPERIODO").AsDateTime();
        const std::string v = CentavosDare(wGuias->FN("BDVALOR").AsCurrency(), 10);
        const std::string m = CentavosDare(wGuias->FN("BDMULTA").AsCurrency(), 10);
        const std::string j = CentavosDare(wGuias->FN("BDJUROS").AsCurrency(), 10);
        const std::string t = CentavosDare(wGuias->FN("BDTOTAL").AsCurrency(), 11);
        if (v.empty() || m.empty() || j.empty() || t.empty()) {
          // The layout has no room for it: the guide is refused, never cut.
          if (FInconsistencia)
            FInconsistencia->Add_Erro(wGuia + " não exportado: valor negativo ou maior que o campo do leiaute (valor " +
                                      FormatFloat("#,##0.00", wGuias->FN("BDVALOR").AsCurrency()) + ", total " +
                                      FormatFloat("#,##0.00", wGuias->FN("BDTOTAL").AsCurrency()) + ").");
          continue;
        }
        wLinhas.push_back(ZerosDare(TString_KVT::GetRetornaSoNumeros(wGuias->FN("BDCODRECOF").AsString()), 4) + "1" + wIE +
                          wNome + std::string(25, '0') + ZerosDare(IntToStr(wGuias->FN("BDCLAVENDIMEGERQ12").AsInteger()), 5) +
                          std::string(6, '0') +
                          (wGuias->FN("BDDATAVCTO").IsNull() ? std::string(8, '0')
                                                             : FormatDateTime("yyyymmdd", wGuias->FN("BDDATAVCTO").AsDateTime())) +
                          wHoje + std::string(8, '0') + ZerosDare(FormatDateTime("mm", wPeriodo), 5) +
                          FormatDateTime("yyyy", wPeriodo) + v + m + j + std::string(10, '0') + t);
      }
    }
    if (wCancelado) {
      Mensagem("Processo finalizado pelo usuário");
      return;
    }
    if (wLinhas.empty()) {
      Mensagem("Arquivo não exportado");
      return;
    }
    const std::string wArquivo =
        CaminhoDestino(n == 1 ? "DARE" + ZerosDare(IntToStr(FCodEmpAtual), 4) + ".TXT" : std::string("DARESC.TXT"));
    TStringListWriter wLista;
    wLista.FMantemEspacos = true;
    for (const std::string& l : wLinhas) wLista.Add(l);
    if (!SalvarArquivo(&wLista, wArquivo, true)) {
      Mensagem("Não foi possível salvar o arquivo " + wArquivo + ": pasta de destino não encontrada.");
      return;
    }
    FArquivoGravado = wArquivo;
    Mensagem("Arquivo (" + wArquivo + ") exportado com sucesso!");
  } catch (const std::exception& e) {
    if (wStatus) {
      wStatus->Finalize();
      wStatus.reset();
    }
    Mensagem(std::string("Ocorreu um erro ao exportar o arquivo !") + "\r" + "Erro: " + e.what());
  }
}

}  // namespace escrita
