// The C197/D197 adjustment import from a comma-separated file.

#include <memory>

#include "entries/sped/uOKA_EMP_TC195.h"
#include "entries/sped/uOKA_EMP_TD195.h"
#include "platform/kvt/Dialogos.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/PackagesUtil.h"
#include "platform/kvt/dao/SQLMGR.h"
#include "platform/rtl/StringList.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/StdCtrls.h"

namespace escrita {

namespace uImportacaoLancamentoC197D197_ {

// The participant's document with its mask: CNPJ 99.999.999/9999-99, CPF 999.999.999-99; other texts
// as they are.
std::string MascaraDocumentoC197(const std::string& prDoc) {
  std::string d;
  for (char c : prDoc)
    if (c >= '0' && c <= '9') d += c;
  if (d.size() == 14)
    return d.substr(0, 2) + "." + d.substr(2, 3) + "." + d.substr(5, 3) + "/" + d.substr(8, 4) + "-" + d.substr(12, 2);
  if (d.size() == 11) return d.substr(0, 3) + "." + d.substr(3, 3) + "." + d.substr(6, 3) + "-" + d.substr(9, 2);
  return prDoc;
}

int InteiroC197(const std::string& prTexto) { return StrToIntDef(Trim(prTexto), 0); }

// A decimal of the file (point as the decimal separator); 0 when it does not convert.
Currency MoedaC197(const std::string& prTexto) {
  Currency w;
  return Currency::TryParse(Trim(prTexto), w) ? w : Currency(0);
}

int AAAAMMDDC197(TDateTime prData) {
  int a, m, d;
  DecodeDate(prData, a, m, d);
  return a * 10000 + m * 100 + d;
}

std::string DataSQLC197(TDateTime prData) {
  int a, m, d;
  DecodeDate(prData, a, m, d);
  char w[16];
  std::snprintf(w, sizeof w, "'%04d-%02d-%02d'", a, m, d);
  return w;
}

bool ModeloC197(const std::string& prModelo) {
  for (const char* m : {"01", "1B", "04", "55", "65"})
    if (prModelo == m) return true;
  return false;
}

}  // namespace uImportacaoLancamentoC197D197_

using namespace uImportacaoLancamentoC197D197_;

TImportacaoLancamentoC197D197MGR::TImportacaoLancamentoC197D197MGR(TComponent* prOwner) : TComponent(prOwner) {
  FInconsistencias = new TInconsistencias_KVT(nullptr);
}

TImportacaoLancamentoC197D197MGR::~TImportacaoLancamentoC197D197MGR() {
  LiberaDAOs();
  delete FInconsistencias;
}

TImportacaoLancamentoC197D197MGR* TImportacaoLancamentoC197D197MGR::CreateMgr(TComponent* prOwner) {
  auto* w = new TImportacaoLancamentoC197D197MGR(prOwner);
  w->Inicializa();
  return w;
}

bool TImportacaoLancamentoC197D197MGR::Inicializa() {
  LiberaDAOs();
  return true;
}

void TImportacaoLancamentoC197D197MGR::LiberaDAOs() {
  delete FC197Ent;
  delete FC197Sai;
  delete FD197Ent;
  delete FD197Sai;
  delete FC197EntBanco;
  delete FC197SaiBanco;
  delete FD197EntBanco;
  delete FD197SaiBanco;
  FC197Ent = nullptr;
  FC197Sai = nullptr;
  FD197Ent = nullptr;
  FD197Sai = nullptr;
  FC197EntBanco = nullptr;
  FC197SaiBanco = nullptr;
  FD197EntBanco = nullptr;
  FD197SaiBanco = nullptr;
}

void TImportacaoLancamentoC197D197MGR::CriaDAONodos() {
  LiberaDAOs();
  FD197Ent = Toka_emp_tD197entMGR::CreateMGR(this, true, true);
  FD197Sai = Toka_emp_tD197saiMGR::CreateMGR(this, true, true, false);
  FC197Ent = Toka_emp_tc197entMGR::CreateMGR(this, true, true);
  FC197Sai = Toka_emp_tc197saiMGR::CreateMGR(this, true, true, false);
  FD197EntBanco = Toka_emp_tD197entMGR::CreateMGR(this, false, false);
  FD197SaiBanco = Toka_emp_tD197saiMGR::CreateMGR(this, false, false, false);
  FC197EntBanco = Toka_emp_tc197entMGR::CreateMGR(this, false, false);
  FC197SaiBanco = Toka_emp_tc197saiMGR::CreateMGR(this, false, false, false);
  // The stored adjustments of the period: exits by issue date, incoming entries by entry date.
  auto wCarrega = [&](TDAOFactory* prDAO, bool prSaida) {
    prDAO->CommandText("SELECT C197.* FROM " + prDAO->GetTableNamePhysicist() + " C197  LEFT OUTER JOIN " +
                       (prSaida ? "OKA_EMP_TMOVSAI" : "OKA_EMP_TMOVENT") +
                       " MOV on (MOV.BDCODEMP = C197.BDCODEMP AND MOV.BDCHAVE = C197.BDCHAVE) WHERE C197.BDCODEMP = " +
                       IntToStr(FCodEmp) + " and  MOV." + (prSaida ? "BDDATAEMISSAO" : "BDDATAENTRADAENT") +
                       " BETWEEN " + DataSQLC197(FDataIni) + " AND " + DataSQLC197(FDataFim));
  };
  wCarrega(FD197EntBanco, false);
  wCarrega(FD197SaiBanco, true);
  wCarrega(FC197EntBanco, false);
  wCarrega(FC197SaiBanco, true);
  FD197Ent->SetDaoD197Existentes(FD197EntBanco);
  FD197Sai->SetDaoD197Existentes(FD197SaiBanco);
  FC197Ent->SetDaoC197Existentes(FC197EntBanco);
  FC197Sai->SetDaoC197Existentes(FC197SaiBanco);
}

void TImportacaoLancamentoC197D197MGR::LinhaArquivo(const std::vector<std::string>& c) {
  auto F = [&](int prPos) -> const std::string& { return c[static_cast<size_t>(prPos - 1)]; };
  const bool wSaida = F(1) == "S";
  const bool wC197 = ModeloC197(F(8));
  // C197 and D197 adjustments share their columns; the row is written through them.
  TDAOFactory* d = wSaida ? (wC197 ? static_cast<TDAOFactory*>(FC197Sai) : static_cast<TDAOFactory*>(FD197Sai))
                          : (wC197 ? static_cast<TDAOFactory*>(FC197Ent) : static_cast<TDAOFactory*>(FD197Ent));
  d->Append();

  // The entry and its observation; every value of the file enters the statement as a quoted literal
  // or a number converted here.
  const int wData = InteiroC197(F(4));
  TDateTime wDataDoc;
  const bool wDataValida = TryEncodeDate(wData / 10000, wData / 100 % 100, wData % 100, wDataDoc);
  int wChave = 0, wOrdemObs = 0;
  if (wDataValida) {
    const std::string wMov = wSaida ? "OKA_EMP_TMOVSAI" : "OKA_EMP_TMOVENT";
    const std::string wObs = wC197 ? (wSaida ? "OKA_EMP_TC195SAI" : "OKA_EMP_TC195ENT")
                                   : (wSaida ? "OKA_EMP_TD195SAI" : "OKA_EMP_TD195ENT");
    std::string wNat;
    for (char ch : F(9))
      if (ch >= '0' && ch <= '9') wNat += ch;
    const std::string wCidade = wSaida ? "COALESCE(mov.BDCODCID, TER.BDCODCID)" : "TER.BDCODCID";
    const std::string wSQL =
        "SELECT mov.BDCHAVE, OBS.BDORDEMOBS, OBS.BDCODOBS FROM " + wMov + " mov LEFT OUTER JOIN " + wObs +
        " obs ON (obs.BDCODEMP = mov.BDCODEMP AND obs.BDCHAVE = mov.BDCHAVE) LEFT OUTER JOIN OKA_BASE_TTABMODELOLAN "
        "MODELO ON (MODELO.BDMODELO = mov.BDMODELO) LEFT OUTER JOIN SP_CONSULTA_TERCEIROREF(" +
        IntToStr(AAAAMMDDC197(FDataIni) / 100) + ", mov.bdcodter) TER ON (1 = 1) LEFT OUTER JOIN TCIDADE CID ON "
        "(CID.BDCODCID = " + wCidade + ") LEFT OUTER JOIN TUF UF ON (UF.BDCODUF = CID.BDCODUF) LEFT OUTER JOIN " +
        wMov + "ITENS I ON (I.BDCODEMP = mov.BDCODEMP AND I.BDCHAVE = mov.BDCHAVE) WHERE mov.BDCODEMP = " +
        IntToStr(FCodEmp) + " AND mov.BDNUMDOCINI = " + QuotedStr(IntToStr(InteiroC197(F(3)))) + " AND mov." +
        (wSaida ? "BDDATAEMISSAO" : "BDDATAENTRADAENT") + " = " + DataSQLC197(wDataDoc) + " AND TER.BDCGCTER = " +
        QuotedStr(F(2).empty() ? std::string() : MascaraDocumentoC197(F(2))) + " AND UF.BDSIGLAUF = " +
        QuotedStr(F(5)) + " AND mov.BDSERIE = " + QuotedStr(F(6)) + " AND mov.BDESPECIE = " + QuotedStr(F(7)) +
        " AND MODELO.BDMODELOSTR = " + QuotedStr(F(8)) + " AND I.BDCODNAT = " +
        QuotedStr(IntToStr(StrToIntDef(wNat, 0))) + " ORDER BY mov.BDCHAVE, OBS.BDORDEMOBS";
    std::unique_ptr<TSQLMGR> w(TSQLMGR::CreateMgr(nullptr));
    w->CommandText(wSQL);
    if (!w->Eof()) wChave = w->FN("BDCHAVE").AsInteger();
    const int wCodObs = InteiroC197(F(10));
    for (w->First(); !w->Eof(); w->Next())
      if (!w->FN("BDCODOBS").IsNull() && w->FN("BDCODOBS").AsInteger() == wCodObs) {
        wChave = w->FN("BDCHAVE").AsInteger();
        wOrdemObs = w->FN("BDORDEMOBS").AsInteger();
        break;
      }
  }
  d->FN("BDCHAVE").SetAsInteger(wChave);
  d->FN("BDORDEMOBS").SetAsInteger(wOrdemObs);

  std::unique_ptr<TSQLMGR> q(TSQLMGR::CreateMgr(nullptr));
  q->CommandText("SELECT FIRST 1 AJU.bdCODAJU, AJU.BDCODAJUPAD, AJU.BDDESCAJU FROM OKA_BASE_TTABCODAJU AJU WHERE "
                 "AJU.BDCODAJUPAD = " + QuotedStr(F(11)) +
                 " AND AJU.BDCODUF = (SELECT FIRST 1 CID.BDCODUF FROM TEMPRESAS E JOIN TCIDADE CID ON "
                 "(CID.BDCODCID = E.BDCODCID) WHERE E.BDCODEMP = " + IntToStr(FCodEmp) + ")");
  if (!q->Eof()) {
    d->FN("BDCODAJU").SetAsInteger(q->FN("BDCODAJU").AsInteger());
    if (TField* f = d->FindField("BDCODAJUPAD")) f->SetAsString(q->FN("BDCODAJUPAD").AsString());
    if (TField* f = d->FindField("BDDESCAJU")) f->SetAsString(q->FN("BDDESCAJU").AsString());
  }
  q->CommandText("SELECT FIRST 1 PROD.BDCODPROD, PROD.bdDESCPROD FROM TCADPRO_VINC PROD WHERE PROD.BDCODEMP = " +
                 IntToStr(FCodEmp) + " AND PROD.BDCODSAIDA = " + QuotedStr(F(13)));
  if (!q->Eof()) {
    const int wProd = StrToIntDef(q->FN("BDCODPROD").AsString(), 0);
    if (wProd != 0) d->FN("BDCODPROD").SetAsVariant(Variant(wProd));
    if (TField* f = d->FindField("BDDESCPROD")) f->SetAsString(q->FN("BDDESCPROD").AsString());
  }
  d->FN("BDCODEMP").SetAsInteger(FCodEmp);
  d->FN("BDORDEMOUTOBR").SetAsInteger(0);
  if (TField* f = d->FindField("BDNUMDOCINI")) f->SetAsInteger(InteiroC197(F(3)));
  d->FN("BDCODOBS").SetAsInteger(InteiroC197(F(10)));
  d->FN("BDDESCCOMPL").SetAsString(F(12));
  d->FN("BDBICMS").SetAsFloat(MoedaC197(F(14)).ToDouble());
  {
    double wAliq = 0;
    if (!TryStrToFloat(StringReplace(Trim(F(15)), ".", ",", {rfReplaceAll}), wAliq)) wAliq = 0;
    d->FN("BDALIQICMS").SetAsFloat(wAliq);
  }
  d->FN("BDVLRICMS").SetAsFloat(MoedaC197(F(16)).ToDouble());
  d->FN("BDOUTVLR").SetAsFloat(MoedaC197(F(17)).ToDouble());
  if (c.size() > 20 && InteiroC197(F(21)) > 0) d->FN("BDORDEMITEM1400").SetAsInteger(InteiroC197(F(21)));
  d->FN("BDBENEFICIO").SetAsBoolean(!F(18).empty() && (F(18)[0] == 'S' || F(18)[0] == 's'));
  d->Post();
}

void TImportacaoLancamentoC197D197MGR::Execute() {
  TStringList wLinhas;
  wLinhas.LoadFromFile(FArquivo);
  // An archived period stages nothing and opens no review.
  if (TSQLMGR::TemArquivamentoPeriodo({FCodEmp}, FDataIni, FDataFim)) return;
  CriaDAONodos();
  const int wIni = AAAAMMDDC197(FDataIni), wFim = AAAAMMDDC197(FDataFim);
  for (int i = 0; i < wLinhas.Count(); ++i) {
    std::vector<std::string> wCampos;
    const std::string& L = wLinhas[i];
    size_t wIni0 = 0;
    for (size_t p = 0; p <= L.size(); ++p)
      if (p == L.size() || L[p] == ',') {
        wCampos.push_back(L.substr(wIni0, p - wIni0));
        wIni0 = p + 1;
      }
    if (wCampos.size() < 20) continue;
    const int wData = InteiroC197(wCampos[3]);
    if (wData < wIni || wData > wFim) {
      FInconsistencias->Add_Atencao("Documento " + wCampos[2] + " - A data do documento se encontra fora do filtro informado");
      continue;
    }
    LinhaArquivo(wCampos);
  }
  ChamaProcessoTreeView();
}

void TImportacaoLancamentoC197D197MGR::ChamaProcessoTreeView() {
  const bool wVazio = (!FD197Ent || FD197Ent->RecordCount() == 0) && (!FD197Sai || FD197Sai->RecordCount() == 0) &&
                      (!FC197Ent || FC197Ent->RecordCount() == 0) && (!FC197Sai || FC197Sai->RecordCount() == 0);
  if (wVazio) {
    DlgInfOk("Não há dados a serem importados!");
    return;
  }
  TPackagesUtil::CarregaFormParamsObj("TfrImportacaoC197D197TreeView", Owner(),
                                      {TObjetoTela(FD197Ent), TObjetoTela(FD197Sai), TObjetoTela(FC197Ent),
                                       TObjetoTela(FC197Sai), TObjetoTela(FInconsistencias)});
}

}  // namespace escrita
