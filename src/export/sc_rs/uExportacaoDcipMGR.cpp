#include "export/sc_rs/uExportacaoDcipMGR.h"

#include "export/uCFOPItemSQL.h"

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

namespace uExportacaoDcipMGR_ {

std::string ZerosDcip(const std::string& prDigitos, size_t prTamanho) {
  if (prDigitos.size() >= prTamanho) return prDigitos.substr(prDigitos.size() - prTamanho);
  return std::string(prTamanho - prDigitos.size(), '0') + prDigitos;
}

std::string NumeroDcip(int64_t prValor, size_t prTamanho) { return ZerosDcip(std::to_string(prValor < 0 ? -prValor : prValor), prTamanho); }

int64_t CentavosDcip(Currency prValor) {
  int64_t r = prValor.Raw();
  if (r < 0) r = -r;
  return (r + Currency::cScale / 200) / (Currency::cScale / 100);
}

// The record code of an occurrence kind ("" for a kind outside 1 to 5).
std::string CodigoOcorrencia(int prTipo) {
  switch (prTipo) {
    case 1: return "040";
    case 2: return "060";
    case 3: return "080";
    case 4: return "100";
    case 5: return "140";
    default: return "";
  }
}

}  // namespace uExportacaoDcipMGR_

using namespace uExportacaoDcipMGR_;

TExportacaoDcipMGR::~TExportacaoDcipMGR() { SetInconsistencia(nullptr); }

TExportacaoDcipMGR* TExportacaoDcipMGR::CreateMgr(TComponent* prOwner) {
  return CriaDAO<TExportacaoDcipMGR>(prOwner, "dmKVTConsulta", "tbTExporta", "TEMPRESAS", 0, tpTable, "");
}

bool TExportacaoDcipMGR::Inicializa() {
  const bool w = TIntegracao_Empresa_DataIniFim_DBMGR::Inicializa();
  SetInconsistencia(nullptr);
  FCodEmpAtual = 0;
  FDaoExportacaoOco = FDaoExportacaoMov = nullptr;
  FTotal040 = FTotal060 = FTotal080 = FTotal100 = FTotal140 = Currency(0);
  return w;
}

void TExportacaoDcipMGR::SetInconsistencia(TInconsistencias_KVT* prLista) { TrocaReferencia(this, FInconsistencia, prLista); }

void TExportacaoDcipMGR::Notification(TComponent* prComponent, TOperation prOperation) {
  TIntegracao_Empresa_DataIniFim_DBMGR::Notification(prComponent, prOperation);
  if (prOperation == opRemove && prComponent == FInconsistencia) FInconsistencia = nullptr;
}

void TExportacaoDcipMGR::OnGetDados_DeleteCascadeManual(std::string& prTabela, std::string& prCondicaoWhere) {
  prTabela = "TEMPRESAS";
  prCondicaoWhere = "x1.BDCODEMP = " + IntToStr(FCodEmpAtual);
}

void TExportacaoDcipMGR::Mensagem(const std::string& prTexto) {
  FMensagens.push_back(prTexto);
  MessageDlgKVT(prTexto, mtInformation, {mbOK}, 0);
}

std::string TExportacaoDcipMGR::Valor(Currency prValor, size_t prTamanho, const std::string& prOnde) {
  if (prValor < Currency(0) && FInconsistencia)
    FInconsistencia->Add_Atencao("Empresa " + IntToStr(FCodEmpAtual) + " - DCIP, " + prOnde + ": valor negativo (" +
                                 FormatFloat("#,##0.00", prValor) + ") gravado sem sinal; o leiaute não aceita sinal.");
  return NumeroDcip(CentavosDcip(prValor), prTamanho);
}

void TExportacaoDcipMGR::SetDadosDaoOco() {
  TTextoSQL w("select O.* from OKA_EMP_TMOV_OCORR_DCIP O where O.BDREFDCIP between ");
  w << (GetDataIni() ? GetDataIni()->GetData_AnoMesBD() : 0) << " and " << (GetDataFim() ? GetDataFim()->GetData_AnoMesBD() : 0);
  if (FCodEmp) w << " and " << FCodEmp->GetSQLMultiSelectString("O.BDCODEMP");
  w << " order by O.BDCODEMP, O.BDREFDCIP, O.BDTIPDISC, O.BDCHAVEDCIP";
  FDaoExportacaoOco->CommandText(w.Texto());
}

void TExportacaoDcipMGR::SetDadosDaoMov() {
  TTextoSQL w("select D.BDCODEMP, D.BDCHAVE, D.BDORDEM, D.BDCODTPCREDPRE, D.BDBASECRED, D.BDALIQCRED, D.BDVALORCRED, "
              "M.BDSERIE, M.BDNUMDOCINI, M.BDDATAEMISSAO, M.BDREFLAN, ");
  w << TTextoSQL(cSqlCFOPItem)
    << " BDCFOP, I.BDVLRCONTAB, T.BDCGCTER, U.BDSIGLAUF from OKA_EMP_TMOVENTDCIP D join OKA_EMP_TMOVENT M on "
       "(M.BDCODEMP = D.BDCODEMP and M.BDCHAVE = D.BDCHAVE) join OKA_EMP_TMOVENTITENS I on (I.BDCODEMP = D.BDCODEMP "
       "and I.BDCHAVE = D.BDCHAVE and I.BDORDEM = D.BDORDEM) left join TTERCEIRO T on (T.BDCODTER = M.BDCODTER) left "
       "join TCIDADE C on (C.BDCODCID = T.BDCODCID) left join TUF U on (U.BDCODUF = C.BDCODUF) where D.BDBASECRED > 0 "
       "and M.BDDATAENTRADAENT between ";
  w.Data(GetDataIni() ? GetDataIni()->GetDataTexto() : TDateTime()) << " and ";
  w.Data(GetDataFim() ? GetDataFim()->GetDataTexto() : TDateTime());
  if (FCodEmp) w << " and " << FCodEmp->GetSQLMultiSelectString("D.BDCODEMP");
  w << " order by D.BDCODEMP, M.BDDATAEMISSAO, M.BDREFLAN, D.BDCHAVE, D.BDORDEM";
  FDaoExportacaoMov->CommandText(w.Texto());
}

void TExportacaoDcipMGR::SetTotais(std::vector<std::string>& prLinhas, int prRef) {
  const struct {
    Currency& Total;
    const char* Codigo;
  } cTotais[] = {{FTotal040, "050"}, {FTotal060, "070"}, {FTotal080, "090"}, {FTotal100, "110"}, {FTotal140, "150"}};
  for (const auto& t : cTotais) {
    if (t.Total > Currency(0))
      prLinhas.push_back(FPrefixo + NumeroDcip(prRef, 6) + t.Codigo + Valor(t.Total, 17, std::string("registro ") + t.Codigo));
    t.Total = Currency(0);
  }
}

std::vector<std::string> TExportacaoDcipMGR::LinhasEmpresa(int prCodEmp, const std::string& prIE) {
  FCodEmpAtual = prCodEmp;
  // The registration's digits, filled on the right with zeros to nine.
  FPrefixo = TString_KVT::GetRetornaSoNumeros(Trim(prIE)).substr(0, 9);
  FPrefixo += std::string(9 - FPrefixo.size(), '0');
  FTotal040 = FTotal060 = FTotal080 = FTotal100 = FTotal140 = Currency(0);
  std::vector<std::string> l;
  // Occurrences, with the totals of each reference and kind after its rows.
  TSQLMGR* o = FDaoExportacaoOco;
  int wRefAnt = 0, wTipoAnt = 0;
  bool wPrimeiro = true;
  for (o->First(); !o->Eof(); o->Next()) {
    if (o->FN("BDCODEMP").AsInteger() != prCodEmp) continue;
    const int wRef = o->FN("BDREFDCIP").AsInteger();
    const int wTipo = o->FN("BDTIPDISC").AsInteger();
    if (!wPrimeiro && (wRef != wRefAnt || wTipo != wTipoAnt)) SetTotais(l, wRefAnt);
    wPrimeiro = false;
    wRefAnt = wRef;
    wTipoAnt = wTipo;
    const std::string c = CodigoOcorrencia(wTipo);
    if (c.empty()) {
      if (FInconsistencia)
        FInconsistencia->Add_Atencao("Empresa " + IntToStr(prCodEmp) + " - DCIP: ocorrência " +
                                     o->FN("BDCHAVEDCIP").AsString() + " de tipo " + IntToStr(wTipo) +
                                     " (válidos: 1 a 5) não gravada.");
      continue;
    }
    const Currency v = o->FN("BDVLRCREDDCIP").AsCurrency();
    Currency& t = wTipo == 1 ? FTotal040 : wTipo == 2 ? FTotal060 : wTipo == 3 ? FTotal080 : wTipo == 4 ? FTotal100 : FTotal140;
    t = t + v;
    l.push_back(FPrefixo + NumeroDcip(wRef, 6) + c + NumeroDcip(o->FN("BDCODTIPCRED").AsInteger(), 3) +
                Valor(v, 17, "registro " + c) + ZerosDcip(TString_KVT::GetRetornaSoNumeros(o->FN("BDNUMDCIP").AsString()), 15));
  }
  if (!wPrimeiro) SetTotais(l, wRefAnt);

  // Presumed credits of the entries, with the totals of each reference.
  TSQLMGR* m = FDaoExportacaoMov;
  Currency wContab, wBase, wCredito;
  int wRefMov = 0;
  const auto Fecha = [&]() {
    if (wContab <= Currency(0)) return;
    const bool wNovo = wRefMov >= 201801;
    std::string r = FPrefixo + NumeroDcip(wRefMov, 6) + (wNovo ? "170" : "130") + Valor(wContab, 17, "total de créditos") +
                    Valor(wBase, 17, "total de créditos");
    if (wNovo) r += Valor(wCredito, 17, "total de créditos");
    l.push_back(r);
    wContab = wBase = wCredito = Currency(0);
  };
  for (m->First(); !m->Eof(); m->Next()) {
    if (m->FN("BDCODEMP").AsInteger() != prCodEmp) continue;
    const int wRef = m->FN("BDREFLAN").AsInteger();
    const std::string wUF = Trim(m->FN("BDSIGLAUF").AsString());
    const std::string wDoc = "nota " + m->FN("BDNUMDOCINI").AsString() + " (chave " + m->FN("BDCHAVE").AsString() +
                             ", item " + m->FN("BDORDEM").AsString() + ")";
    if (wUF.empty()) {
      // A participant without city has no state for the record: reported, not written.
      if (FInconsistencia)
        FInconsistencia->Add_Atencao("Empresa " + IntToStr(prCodEmp) + " - DCIP: crédito presumido da " + wDoc +
                                     " não gravado: participante sem município (escrita empresa participante).");
      continue;
    }
    if (wContab > Currency(0) && wRef != wRefMov) Fecha();
    wRefMov = wRef;
    const bool wNovo = wRef >= 201801;
    const Currency wVlr = m->FN("BDVLRCONTAB").AsCurrency();
    const Currency wB = m->FN("BDBASECRED").AsCurrency();
    const Currency wC = m->FN("BDVALORCRED").AsCurrency();
    std::string r = FPrefixo + NumeroDcip(wRef, 6) + (wNovo ? "160" : "120") +
                    ZerosDcip(TString_KVT::GetRetornaSoNumeros(m->FN("BDCGCTER").AsString()), 14) + (wUF + "  ").substr(0, 2) +
                    ZerosDcip(TString_KVT::GetRetornaSoNumeros(m->FN("BDSERIE").AsString()), 3) +
                    NumeroDcip(m->FN("BDNUMDOCINI").AsInteger(), 9) +
                    (m->FN("BDDATAEMISSAO").IsNull() ? std::string(8, '0')
                                                      : FormatDateTime("yyyymmdd", m->FN("BDDATAEMISSAO").AsDateTime())) +
                    NumeroDcip(m->FN("BDCFOP").AsInteger() + 4000, 4) + Valor(wVlr, 17, wDoc) + Valor(wB, 17, wDoc);
    if (wNovo)
      r += Valor(wC, 17, wDoc);
    else
      r += Valor(Currency(m->FN("BDALIQCRED").AsFloat()), 5, wDoc);
    if (wRef > 201110) r += NumeroDcip(m->FN("BDCODTPCREDPRE").AsInteger(), 2);
    l.push_back(r);
    wContab = wContab + wVlr;
    wBase = wBase + wB;
    wCredito = wCredito + wC;
  }
  Fecha();
  if (!l.empty()) l.push_back("900" + NumeroDcip(static_cast<int64_t>(l.size()) + 1, 7));
  return l;
}

void TExportacaoDcipMGR::Execute() {
  FArquivosGravados.clear();
  FMensagens.clear();
  FCancelado = FFalhou = false;
  std::unique_ptr<TSQLMGR> wOco(TSQLMGR::CreateMgr(nullptr)), wMov(TSQLMGR::CreateMgr(nullptr)),
      wSel(TSQLMGR::CreateMgr(nullptr));
  FDaoExportacaoOco = wOco.get();
  FDaoExportacaoMov = wMov.get();
  std::unique_ptr<TfrStatusProcesso> wStatus(TfrStatusProcesso::SetCriaBarra(nullptr, tspSingleProgressCancel));
  struct TFim {
    TExportacaoDcipMGR* M;
    std::unique_ptr<TfrStatusProcesso>& S;
    ~TFim() {
      M->FDaoExportacaoOco = M->FDaoExportacaoMov = nullptr;
      if (S) S->Finalize();
    }
  } wFim{this, wStatus};
  try {
    wStatus->setProcessCaption("Exportação de notas, aguarde...");
    TTextoSQL w("select E.BDCODEMP, E.BDNOMEMP, E.BDIEEMP from TEMPRESAS E where ");
    if (FCodEmp)
      w << FCodEmp->GetSQLMultiSelectString("E.BDCODEMP");
    else
      w << "1 = 0";
    w << " order by E.BDCODEMP";
    wSel->CommandText(w.Texto());
    SetDadosDaoOco();
    SetDadosDaoMov();
    const int n = wSel->RecordCount();
    wStatus->setPrimaryMaxProgress(100);
    int i = 0;
    for (wSel->First(); !wSel->Eof(); wSel->Next(), ++i) {
      if (wStatus->getCancel() || wStatus->getFinalized()) {
        FCancelado = true;
        break;
      }
      const int wEmp = wSel->FN("BDCODEMP").AsInteger();
      wStatus->setPrimaryStatusLabel("Empresa: " + IntToStr(wEmp) + "-" + Copy(wSel->FN("BDNOMEMP").AsString(), 1, 30));
      wStatus->setPrimaryStatusProgress((i + 1) * 100 / (n > 0 ? n : 1));
      const std::vector<std::string> l = LinhasEmpresa(wEmp, wSel->FN("BDIEEMP").AsString());
      if (l.empty()) {
        Mensagem("Arquivo vazio");
        continue;
      }
      const std::string wNome = CaminhoDestino("DCIP" + NumeroDcip(wEmp, 4) + ".TXT");
      TStringListWriter wLista;
      wLista.FMantemEspacos = true;
      for (const std::string& x : l) wLista.Add(x);
      if (!SalvarArquivo(&wLista, wNome, true)) {
        FFalhou = true;
        Mensagem("Não foi possível salvar o arquivo " + wNome + ": pasta de destino não encontrada.");
        continue;
      }
      // The text stays when its zip cannot be written; success only after the zip.
      std::string wZip;
      try {
        wZip = CompactaArquivo(wNome, true);
      } catch (const std::exception& e) {
        FFalhou = true;
        Mensagem("Arquivo (" + wNome + ") gravado mas não compactado: " + e.what());
        continue;
      }
      FArquivosGravados.push_back(wZip);
      Mensagem("Arquivo (" + wNome + ") exportado com sucesso!");
    }
  } catch (const std::exception& e) {
    FFalhou = true;
    if (wStatus) {
      wStatus->Finalize();
      wStatus.reset();
    }
    Mensagem(std::string("Ocorreu um erro ao exportar o arquivo !") + "\r" + "Erro: " + e.what());
  }
}

}  // namespace escrita
