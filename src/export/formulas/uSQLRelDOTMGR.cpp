#include "export/formulas/uSQLRelDOTMGR.h"

#include <cctype>
#include <memory>

#include "platform/kvt/Referencias.h"
#include "platform/kvt/StatusProcesso.h"
#include "platform/kvt/VerificaoNotasCanceladas.h"
#include "platform/kvt/controles/Edit_Codigo_Search_KVT.h"
#include "platform/kvt/dao/ClientDataSet.h"
#include "platform/kvt/dao/ParserFormulaKVT.h"
#include "platform/kvt/dao/SQLMGR.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/Edit_Date_Padrao_KVT.h"
#include "platform/vcl/StdCtrls.h"

namespace escrita {

namespace uSQLRelDOTMGR_ {

bool SoDigitosDot(const std::string& s) {
  if (s.empty()) return false;
  for (char c : s)
    if (c < '0' || c > '9') return false;
  return true;
}

std::vector<std::string> PartesDot(const std::string& prTexto) {
  std::vector<std::string> w(1);
  for (char c : prTexto)
    if (c == ',')
      w.emplace_back();
    else
      w.back().push_back(c);
  return w;
}

}  // namespace uSQLRelDOTMGR_

using namespace uSQLRelDOTMGR_;

TSQLRelDOTMGR::~TSQLRelDOTMGR() {
  SetCodConf(nullptr);
  SetApresentacao(nullptr);
  SetServico(nullptr);
  SetConsolidar(nullptr);
}

TSQLRelDOTMGR* TSQLRelDOTMGR::CreateMgr(TComponent* prOwner) {
  return CriaDAO<TSQLRelDOTMGR>(prOwner, "dmKVTConsulta", "TBSQL", "TSQL", 0, tpTable, "");
}

bool TSQLRelDOTMGR::Inicializa() {
  const bool w = TIntegracao_Empresa_DataIniFim_DBMGR::Inicializa();
  SetCodConf(nullptr);
  SetApresentacao(nullptr);
  SetServico(nullptr);
  SetConsolidar(nullptr);
  pCreateDataSet();
  return w;
}

void TSQLRelDOTMGR::SetCodConf(TEdit_Codigo_Search_KVT* p) { TrocaReferencia(this, FCodConf, p); }
void TSQLRelDOTMGR::SetApresentacao(TComboBox* p) { TrocaReferencia(this, FApresentacao, p); }
void TSQLRelDOTMGR::SetServico(TCheckBox* p) { TrocaReferencia(this, FServico, p); }
void TSQLRelDOTMGR::SetConsolidar(TCheckBox* p) { TrocaReferencia(this, FConsolidar, p); }

void TSQLRelDOTMGR::Notification(TComponent* prComponent, TOperation prOperation) {
  TIntegracao_Empresa_DataIniFim_DBMGR::Notification(prComponent, prOperation);
  if (prOperation != opRemove) return;
  if (prComponent == FCodConf) FCodConf = nullptr;
  if (prComponent == FApresentacao) FApresentacao = nullptr;
  if (prComponent == FServico) FServico = nullptr;
  if (prComponent == FConsolidar) FConsolidar = nullptr;
}

bool TSQLRelDOTMGR::Marcado(const TCheckBox* prCaixa) const { return prCaixa && prCaixa->Checked(); }

void TSQLRelDOTMGR::pCreateDataSet() {
  delete FDadosProcesso;
  delete FDadosFormula;
  delete FDadosDetalhamento;
  FDadosProcesso = new TClientDataSet(this);
  FDadosProcesso->AddFieldDef("bdCODEMP", ftInteger);
  FDadosProcesso->AddFieldDef("bdContribuinte", ftString, 50);
  FDadosProcesso->AddFieldDef("bdInscEstadual", ftString, 20);
  FDadosProcesso->AddFieldDef("bdApresentacao", ftInteger);
  FDadosProcesso->AddFieldDef("bdApresentacaoDesc", ftString, 50);
  FDadosProcesso->AddFieldDef("bdCodGiaCid", ftInteger);
  FDadosProcesso->AddFieldDef("bdMunicipio", ftString, 50);
  FDadosProcesso->AddFieldDef("bdDataIni", ftString, 10);
  FDadosProcesso->AddFieldDef("bdDataFim", ftString, 10);
  FDadosProcesso->CreateDataSet();
  FDadosFormula = new TClientDataSet(this);
  for (const char* c : {"BDCODEMP", "BDCODCONF", "BDCODQ"}) FDadosFormula->AddFieldDef(c, ftInteger);
  FDadosFormula->AddFieldDef("BDDESCQ", ftString, 100);
  FDadosFormula->AddFieldDef("BDNUMCAMPO", ftInteger);
  FDadosFormula->AddFieldDef("BDDESCFORM", ftString, 100);
  FDadosFormula->AddFieldDef("BDVALOR", ftCurrency);
  FDadosFormula->CreateDataSet();
  FDadosFormula->SetIndexFieldNames("BDCODEMP");
  FDadosDetalhamento = new TClientDataSet(this);
  for (const char* c : {"bdCODEMP", "bdCODIBGE", "bdCODGIACID"}) FDadosDetalhamento->AddFieldDef(c, ftInteger);
  FDadosDetalhamento->AddFieldDef("bdNOMCID", ftString, 40);
  FDadosDetalhamento->AddFieldDef("bdVALORNOTA", ftCurrency);
  FDadosDetalhamento->AddFieldDef("bdVALORNOTA2", ftCurrency);
  FDadosDetalhamento->AddFieldDef("BDDESCCAMPO", ftString, 100);
  FDadosDetalhamento->AddFieldDef("BDNUMCAMPO", ftInteger);
  FDadosDetalhamento->CreateDataSet();
}

std::string TSQLRelDOTMGR::fExtraiVCSMODFormulas(const std::string& prFormula, const std::string& prFuncao) {
  std::string f = UpperCase(prFormula);
  const std::string wNome = UpperCase(prFuncao) + "(";
  std::string w;
  for (size_t p = f.find(wNome); p != std::string::npos; p = f.find(wNome)) {
    // "VCS(" inside "VCSMOD(" or another name is not a call of prFuncao.
    const bool wOutroNome = p > 0 && (std::isalnum(static_cast<unsigned char>(f[p - 1])) || f[p - 1] == '_');
    const size_t a = p + wNome.size();
    const size_t b = f.find(')', a);
    const std::string wArgs = f.substr(a, b == std::string::npos ? std::string::npos : b - a);
    f.erase(p, (b == std::string::npos ? f.size() : b + 1) - p);
    if (wOutroNome) continue;
    for (const std::string& x : PartesDot(wArgs)) {
      const std::string c = Trim(x);
      if (!SoDigitosDot(c)) {
        FAvisos.push_back("Fórmula \"" + prFormula + "\": argumento \"" + c + "\" de " + prFuncao +
                          " não é um código; fora do detalhamento.");
        continue;
      }
      w += (w.empty() ? "'" : ",'") + c + "'";
    }
  }
  return w;
}

std::string TSQLRelDOTMGR::getSQLDetalhamentos() {
  const int wPlano = FCodConf ? FCodConf->GetCodigo() : 0;
  const bool wServico = Marcado(FServico);
  const bool wConsolidar = Marcado(FConsolidar);
  const std::string wEmp = FCodEmp ? FCodEmp->GetSQLMultiSelectString("EMP.BDCODEMP").Texto() : std::string("1 = 0");
  const std::string wMatriz = FCodEmp ? FCodEmp->GetSQLMultiSelectString("EMP.BDCODMATRIZ").Texto() : std::string("1 = 0");
  const std::string wCondEmp = wConsolidar ? "(" + wEmp + " or " + wMatriz + ")" : wEmp;
  const std::string wReportada = wConsolidar ? "iif(" + wMatriz + ", EMP.BDCODMATRIZ, EMP.BDCODEMP)" : "EMP.BDCODEMP";
  const std::string wIni = "'" + FormatDateTime("yyyy-mm-dd", GetDataIni() ? GetDataIni()->GetDataTexto() : TDateTime()) + "'";
  const std::string wFim = "'" + FormatDateTime("yyyy-mm-dd", GetDataFim() ? GetDataFim()->GetDataTexto() : TDateTime()) + "'";
  std::unique_ptr<TSQLMGR> f(TSQLMGR::CreateMgr(nullptr));
  TTextoSQL q("select BDNUMCAMPODOT, BDFORMULADOT from OKA_BASE_TCONFDOTFORM where BDCODQDOT = 4 and BDCODCONFDOT = ");
  q << wPlano << " order by BDNUMCAMPODOT";
  f->CommandText(q.Texto());
  std::vector<std::string> wSelects;
  for (f->First(); !f->Eof(); f->Next()) {
    const int wCampo = f->FN("BDNUMCAMPODOT").AsInteger();
    const std::string wFormula = f->FN("BDFORMULADOT").AsString();
    const std::string wMod = fExtraiVCSMODFormulas(wFormula, "VCSMOD");
    const std::string wVcs = fExtraiVCSMODFormulas(wFormula, "VCS");
    const std::string wVls = fExtraiVCSMODFormulas(wFormula, "VLS");
    if (wMod.empty() && wVcs.empty() && wVls.empty()) continue;
    if ((wCampo == 14 || wCampo == 17 || wCampo == 18) && !wServico) continue;
    std::string wFiltro;
    const auto Ou = [&wFiltro](const std::string& c) { wFiltro += (wFiltro.empty() ? "" : " or ") + c; };
    if (!wMod.empty()) Ou("S.BDMODELO in (select T.BDMODELO from OKA_BASE_TTABMODELOLAN T where T.BDMODELOSTR in (" + wMod + "))");
    if (!wVcs.empty()) Ou("substring(cast(I.BDCODNAT as varchar(12)) from 1 for 4) in (" + wVcs + ")");
    if (!wVls.empty()) Ou("substring(cast(I.BDCODNAT as varchar(12)) from 1 for 4) in (" + wVls + ")");
    const std::string wValor = wVls.empty() ? "coalesce(I.BDVLRCONTAB, 0)" : "coalesce(I.BDVLRCONTAB, 0) - coalesce(I.BDVLRIPI, 0)";
    // The exit's city, else its party's (an exit read from an EFD file carries its party only).
    const std::string wCidade = "coalesce(S.BDCODCID, (select T.BDCODCID from TTERCEIRO T where T.BDCODTER = S.BDCODTER))";
    const std::string wTipo = TParserFormulaKVT::SQLTipoApuracaoSaida("S").Texto();
    const std::string wCancelada = TVerificaoNotasCanceladas::GetSQLDiferenteCancelada("S");
    std::string wFiltroParcela;
    const auto OuParcela = [&wFiltroParcela](const std::string& c) {
      wFiltroParcela += (wFiltroParcela.empty() ? "" : " or ") + c;
    };
    if (!wMod.empty()) OuParcela("S.BDMODELO in (select T.BDMODELO from OKA_BASE_TTABMODELOLAN T where T.BDMODELOSTR in (" + wMod + "))");
    if (!wVcs.empty()) OuParcela("substring(cast(P.BDCODNAT as varchar(12)) from 1 for 4) in (" + wVcs + ")");
    if (!wVls.empty()) OuParcela("substring(cast(P.BDCODNAT as varchar(12)) from 1 for 4) in (" + wVls + ")");
    const auto Select = [&](const std::string& prEnergia, bool prSegunda) {
      // 1. Items of the exits issued in the period of an accrual company, or of a cash sale.
      const std::string wItens =
          "select " + wReportada + " BDCODEMP, S.BDREFLAN, S.BDCODTER, I.BDCODNAT, " + (prSegunda ? "0" : wValor) +
          " V1, " + (prSegunda ? wValor : "0") + " V2, " + wCidade + " BDCODCID, " + IntToStr(wCampo) +
          " BDNUMCAMPO from OKA_EMP_TMOVSAI S join OKA_EMP_TMOVSAIITENS I on (I.BDCODEMP = S.BDCODEMP and I.BDCHAVE = "
          "S.BDCHAVE) join TEMPRESAS EMP on (EMP.BDCODEMP = S.BDCODEMP) where " + wCondEmp + " and S.BDDATACANC is null "
          "and " + wCancelada + " and S.BDDATAEMISSAO between " + wIni + " and " + wFim + " and (" + wTipo +
          " = 0 or coalesce(S.BDCONDPGTO, -1) = 0) and (" + wFiltro + ")" + prEnergia;
      // 2. Payments of installments made in the period, of exits of a cash-basis company (a cash
      // sale is counted by its items).
      // One row per payment: the outer query sums them by municipality.
      const std::string wRecebido = TParserFormulaKVT::SQLValorRecebidoParcela("P").Texto();
      const std::string wParcelas =
          "select " + wReportada + " BDCODEMP, S.BDREFLAN, S.BDCODTER, P.BDCODNAT, " + (prSegunda ? "0" : wRecebido) +
          " V1, " + (prSegunda ? wRecebido : "0") + " V2, " + wCidade + " BDCODCID, " + IntToStr(wCampo) +
          " BDNUMCAMPO from OKA_EMP_TMOVSAIPARPGTO P join OKA_EMP_TMOVSAI S on (S.BDCODEMP = P.BDCODEMP and S.BDCHAVE = "
          "P.BDCHAVE) join TEMPRESAS EMP on (EMP.BDCODEMP = S.BDCODEMP) where " + wCondEmp + " and S.BDDATACANC is "
          "null and " + wCancelada + " and P.BDDATAPGTOPAR between " + wIni + " and " + wFim + " and " + wTipo +
          " = 1 and coalesce(S.BDCONDPGTO, -1) <> 0 and (" + wFiltroParcela + ")" + prEnergia;
      return wItens + " union all " + wParcelas;
    };
    if (wCampo == 14) {
      wSelects.push_back(Select(" and S.BDTIPOENERGIA = 1", true));
      wSelects.push_back(Select(" and coalesce(S.BDTIPOENERGIA, 0) = 0", false));
    } else {
      wSelects.push_back(Select("", false));
    }
  }
  if (wSelects.empty()) return "";
  std::string u;
  for (const std::string& s : wSelects) u += (u.empty() ? "" : " union all ") + s;
  return "select X.BDCODEMP, X.BDNUMCAMPO, F.BDDESCFORMDOT, C.BDNOMCID, C.BDCODIBGE, C.BDCODGIARS, sum(X.V1) "
         "BDVALORNOTA, sum(X.V2) BDVALORNOTA2 from (" + u + ") X join TCIDADE C on (C.BDCODCID = X.BDCODCID) join TUF "
         "U on (U.BDCODUF = C.BDCODUF) left join OKA_BASE_TCONFDOTFORM F on (F.BDCODCONFDOT = " + IntToStr(wPlano) +
         " and F.BDCODQDOT = 4 and F.BDNUMCAMPODOT = X.BDNUMCAMPO) where U.BDSIGLAUF = 'ES' group by X.BDCODEMP, "
         "X.BDNUMCAMPO, F.BDDESCFORMDOT, C.BDNOMCID, C.BDCODIBGE, C.BDCODGIARS order by X.BDCODEMP, X.BDNUMCAMPO, "
         "C.BDNOMCID";
}

void TSQLRelDOTMGR::SetDadosDetalhes() {
  const std::string s = getSQLDetalhamentos();
  if (s.empty()) return;
  std::unique_ptr<TSQLMGR> q(TSQLMGR::CreateMgr(nullptr));
  q->CommandText(s);
  for (q->First(); !q->Eof(); q->Next()) {
    FDadosDetalhamento->Append();
    FDadosDetalhamento->SetValue("bdCODEMP", q->FN("BDCODEMP").AsInteger());
    FDadosDetalhamento->SetValue("bdCODIBGE", q->FN("BDCODIBGE").AsInteger());
    FDadosDetalhamento->SetValue("bdCODGIACID", q->FN("BDCODGIARS").AsInteger());
    FDadosDetalhamento->SetValue("bdNOMCID", q->FN("BDNOMCID").AsString());
    FDadosDetalhamento->SetValue("bdVALORNOTA", q->FN("BDVALORNOTA").AsCurrency());
    FDadosDetalhamento->SetValue("bdVALORNOTA2", q->FN("BDVALORNOTA2").AsCurrency());
    FDadosDetalhamento->SetValue("BDDESCCAMPO", q->FN("BDDESCFORMDOT").AsString());
    FDadosDetalhamento->SetValue("BDNUMCAMPO", q->FN("BDNUMCAMPO").AsInteger());
    FDadosDetalhamento->Post();
  }
}

void TSQLRelDOTMGR::SetDadosRelatorio() {
  auto wParser = std::make_unique<TParserFormulaKVT>(nullptr);
  wParser->SetMatrizFilial(Marcado(FConsolidar));
  TTextoSQL w("select F.*, Q.BDDESCQDOT from OKA_BASE_TCONFDOTFORM F join OKA_BASE_TCONFDOT C on (C.BDCODCONFDOT = "
              "F.BDCODCONFDOT) join OKA_BASE_TCONFDOTQ Q on (Q.BDCODQDOT = F.BDCODQDOT) where F.BDCODCONFDOT = ");
  w << (FCodConf ? FCodConf->GetCodigo() : 0) << " order by F.BDCODQDOT, F.BDNUMCAMPODOT";
  TSQLMGR* f = wParser->FDAOFormulas;
  f->CommandText(w.Texto());
  wParser->SetCampoFormulaConfig("BDFORMULADOT", "BDNUMCAMPODOT", "BDCODQDOT", "OKA_BASE_TCONFDOTQ", false);
  SetDadosDetalhes();
  const bool wServico = Marcado(FServico);
  const TDateTime wIni = GetDataIni() ? GetDataIni()->GetDataTexto() : TDateTime();
  const TDateTime wFim = GetDataFim() ? GetDataFim()->GetDataTexto() : TDateTime();
  const std::string wIniTexto = FormatDateTime("dd/mm/yyyy", wIni), wFimTexto = FormatDateTime("dd/mm/yyyy", wFim);
  const int wRefIni = wIni.IsEmpty() ? 0 : DateToRef(wIni), wRefFim = wFim.IsEmpty() ? 0 : DateToRef(wFim);
  std::unique_ptr<TSQLMGR> wSel(TSQLMGR::CreateMgr(nullptr));
  TTextoSQL s("select E.BDCODEMP, E.BDCNPJEMP, E.BDIEEMP, C.BDNOMCID, C.BDCODGIARS, U.BDSIGLAUF from TEMPRESAS E left "
              "join TCIDADE C on (C.BDCODCID = E.BDCODCID) left join TUF U on (U.BDCODUF = coalesce(E.BDCODUF, "
              "C.BDCODUF)) where ");
  if (FCodEmp)
    s << FCodEmp->GetSQLMultiSelectString("E.BDCODEMP");
  else
    s << "1 = 0";
  s << " order by E.BDCODEMP";
  wSel->CommandText(s.Texto());
  // The document functions of every company of Espírito Santo read once over the whole period.
  std::vector<int> wCapixabas;
  for (wSel->First(); !wSel->Eof(); wSel->Next())
    if (Trim(wSel->FN("BDSIGLAUF").AsString()) == "ES") wCapixabas.push_back(wSel->FN("BDCODEMP").AsInteger());
  if (!wIni.IsEmpty() && !wFim.IsEmpty()) wParser->SetLeituraAntecipada(wCapixabas, wIni, wFim);
  for (wSel->First(); !wSel->Eof(); wSel->Next()) {
    if (Trim(wSel->FN("BDSIGLAUF").AsString()) != "ES") continue;
    const int wEmp = wSel->FN("BDCODEMP").AsInteger();
    FDadosProcesso->Append();
    FDadosProcesso->SetValue("bdCODEMP", wEmp);
    FDadosProcesso->SetValue("bdContribuinte", wSel->FN("BDCNPJEMP").AsString());
    FDadosProcesso->SetValue("bdInscEstadual", wSel->FN("BDIEEMP").AsString());
    FDadosProcesso->SetValue("bdApresentacao", FApresentacao ? FApresentacao->ItemIndex() + 1 : 0);
    FDadosProcesso->SetValue("bdApresentacaoDesc", FApresentacao ? FApresentacao->Text() : std::string());
    FDadosProcesso->SetValue("bdCodGiaCid", wSel->FN("BDCODGIARS").AsInteger());
    FDadosProcesso->SetValue("bdMunicipio", wSel->FN("BDNOMCID").AsString());
    FDadosProcesso->SetValue("bdDataIni", wIniTexto);
    FDadosProcesso->SetValue("bdDataFim", wFimTexto);
    FDadosProcesso->Post();
    for (f->First(); !f->Eof(); f->Next()) {
      const int wQuadro = f->FN("BDCODQDOT").AsInteger();
      const int wCampo = f->FN("BDNUMCAMPODOT").AsInteger();
      const std::string wFormula = f->FN("BDFORMULADOT").AsString();
      wParser->SetSiglaUFFiltro(wQuadro == 4 ? "ES" : "");
      Currency v;
      const bool wZero = (wQuadro == 2 && wServico) || ((wCampo == 14 || wCampo == 17 || wCampo == 18) && !wServico);
      if (!wZero) {
        const std::string u = UpperCase(wFormula);
        const bool wSoma = u.find("VCS(") != std::string::npos || u.find("VCE(") != std::string::npos;
        for (int r = wRefIni; wRefIni > 0 && r <= wRefFim; r = IncRef(r, 1)) {
          if (wCampo == 1 && r != wRefIni) continue;
          if (wCampo == 11 && r != wRefFim) continue;
          const Variant x = wParser->Execute(wFormula, wEmp, IntToStr(r), wIniTexto, wFimTexto, 12, "", "");
          const Currency c = x.IsNull() ? Currency(0) : x.AsCurrency();
          v = wSoma ? v + c : c;
        }
      }
      FDadosFormula->Append();
      FDadosFormula->SetValue("BDCODEMP", wEmp);
      FDadosFormula->SetValue("BDCODCONF", f->FN("BDCODCONFDOT").AsInteger());
      FDadosFormula->SetValue("BDCODQ", wQuadro);
      FDadosFormula->SetValue("BDDESCQ", f->FN("BDDESCQDOT").AsString());
      FDadosFormula->SetValue("BDNUMCAMPO", wCampo);
      FDadosFormula->SetValue("BDDESCFORM", f->FN("BDDESCFORMDOT").AsString());
      FDadosFormula->SetValue("BDVALOR", v);
      FDadosFormula->Post();
    }
  }
}

void TSQLRelDOTMGR::Execute() {
  FAvisos.clear();
  pCreateDataSet();
  std::unique_ptr<TfrStatusProcesso> wStatus(TfrStatusProcesso::SetCriaBarra(nullptr, tspDoubleProgressCancel));
  struct TFim {
    std::unique_ptr<TfrStatusProcesso>& S;
    ~TFim() { S->Finalize(); }
  } wFim{wStatus};
  wStatus->setPrimaryMaxProgress(4);
  wStatus->setPrimaryStatusLabel("DOT - Gerando quadro A, aguarde ...");
  SetDadosRelatorio();
  wStatus->setPrimaryStatusProgress(4);
}

}  // namespace escrita
