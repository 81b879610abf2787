// The C197/D197 adjustment import from a comma-separated file.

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
#include "platform/rtl/ValorArquivo.h"
#include "platform/vcl/StdCtrls.h"

namespace escrita {

struct TImportacaoLancamentoC197D197MGR::TValoresLinha {
  Currency Base, Aliquota, Valor, Outros;
  int Item1400 = 0;
};

// An empty value is 0 (and an empty item order none); a value that is not a number, does not fit or
// is negative is refused, and so is a rate above 100. An item order of 0 is none.
bool TImportacaoLancamentoC197D197MGR::LeValores(const std::vector<std::string>& c, int prLinha, TValoresLinha& v) {
  bool wValida = true;
  auto Recusa = [&](const std::string& prMotivo) {
    FInconsistencias->Add_Erro(prMotivo + " (linha " + std::to_string(prLinha) + ").");
    wValida = false;
  };
  auto Valor = [&](size_t prCampo, const char* prNome, Currency& prValor, bool prPercentual) {
    const std::string& t = c[prCampo - 1];
    const TLeituraValor l = LeValorArquivo(t, prValor);
    if (l != lvValido && l != lvVazio)
      Recusa(MotivoCampoRecusado(l, prNome, t));
    else if (prValor < Currency())
      Recusa(std::string("Valor negativo no campo ") + prNome + ": " + TrechoDoCampo(t));
    else if (prPercentual && prValor > Currency(100))
      Recusa(std::string("Valor acima de 100 no campo ") + prNome + ": " + TrechoDoCampo(t));
  };
  Valor(14, "base do ICMS", v.Base, false);
  Valor(15, "alíquota do ICMS", v.Aliquota, true);
  Valor(16, "valor do ICMS", v.Valor, false);
  Valor(17, "outros valores", v.Outros, false);
  if (c.size() > 20) {
    const std::string& t = c[20];
    const TLeituraValor l = LeInteiroArquivo(t, v.Item1400);
    if (l != lvValido && l != lvVazio)
      Recusa(MotivoCampoRecusado(l, "ordem do item do registro 1400", t));
    else if (v.Item1400 < 0)
      Recusa("Valor negativo no campo ordem do item do registro 1400: " + TrechoDoCampo(t));
  }
  return wValida;
}

using importacaoobs::InteiroCampo;

TImportacaoLancamentoC197D197MGR::~TImportacaoLancamentoC197D197MGR() { LiberaDAOs(); }

TImportacaoLancamentoC197D197MGR* TImportacaoLancamentoC197D197MGR::CreateMgr(TComponent* prOwner) {
  return CriaDAO<TImportacaoLancamentoC197D197MGR>(prOwner);
}

bool TImportacaoLancamentoC197D197MGR::Inicializa() {
  LiberaDAOs();
  return TImportacao_Empresa_DataIniFim_MGR::Inicializa();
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
  TImportacao_Empresa_DataIniFim_MGR::CriaDAONodos();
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
  importacaoobs::CarregaExistentesPeriodo(FD197EntBanco, false, FCodEmp, FDataIni, FDataFim, "C197");
  importacaoobs::CarregaExistentesPeriodo(FD197SaiBanco, true, FCodEmp, FDataIni, FDataFim, "C197");
  importacaoobs::CarregaExistentesPeriodo(FC197EntBanco, false, FCodEmp, FDataIni, FDataFim, "C197");
  importacaoobs::CarregaExistentesPeriodo(FC197SaiBanco, true, FCodEmp, FDataIni, FDataFim, "C197");
  FD197Ent->SetDaoD197Existentes(FD197EntBanco);
  FD197Sai->SetDaoD197Existentes(FD197SaiBanco);
  FC197Ent->SetDaoC197Existentes(FC197EntBanco);
  FC197Sai->SetDaoC197Existentes(FC197SaiBanco);
}

void TImportacaoLancamentoC197D197MGR::LinhaArquivo(const std::vector<std::string>& c, const TValoresLinha& v) {
  auto F = [&](int prPos) -> const std::string& { return c[static_cast<size_t>(prPos - 1)]; };
  const bool wSaida = F(1) == "S";
  const bool wC197 = importacaoobs::DocumentoDaLinha(c, 0).RegistroC();
  // C197 and D197 adjustments share their columns; the row is written through them.
  TDAOFactory* d = wSaida ? (wC197 ? static_cast<TDAOFactory*>(FC197Sai) : static_cast<TDAOFactory*>(FD197Sai))
                          : (wC197 ? static_cast<TDAOFactory*>(FC197Ent) : static_cast<TDAOFactory*>(FD197Ent));
  d->Append();

  // The entry and its observation; every value of the file enters the statement as a quoted literal
  // or a number converted in the lookup.
  const importacaoobs::TDocumentoLinha wDoc = importacaoobs::DocumentoDaLinha(c, 0);
  int wChave = 0, wOrdemObs = 0;
  const std::string wObs = wC197 ? (wSaida ? "OKA_EMP_TC195SAI" : "OKA_EMP_TC195ENT")
                                 : (wSaida ? "OKA_EMP_TD195SAI" : "OKA_EMP_TD195ENT");
  const std::string wSQL = importacaoobs::SQLLancamentoDaLinha(
      FCodEmp, FDataIni, wDoc,
      "LEFT OUTER JOIN " + wObs + " obs ON (obs.BDCODEMP = mov.BDCODEMP AND obs.BDCHAVE = mov.BDCHAVE)");
  if (!wSQL.empty()) {
    std::unique_ptr<TSQLMGR> w(TSQLMGR::CreateMgr(nullptr));
    w->CommandText("SELECT mov.BDCHAVE, OBS.BDORDEMOBS, OBS.BDCODOBS" + wSQL + " ORDER BY mov.BDCHAVE, OBS.BDORDEMOBS");
    if (!w->Eof()) wChave = w->FN("BDCHAVE").AsInteger();
    const int wCodObs = InteiroCampo(F(10));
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
  if (TField* f = d->FindField("BDNUMDOCINI")) f->SetAsInteger(InteiroCampo(F(3)));
  d->FN("BDCODOBS").SetAsInteger(InteiroCampo(F(10)));
  d->FN("BDDESCCOMPL").SetAsString(F(12));
  d->FN("BDBICMS").SetAsFloat(v.Base.ToDouble());
  d->FN("BDALIQICMS").SetAsFloat(v.Aliquota.ToDouble());
  d->FN("BDVLRICMS").SetAsFloat(v.Valor.ToDouble());
  d->FN("BDOUTVLR").SetAsFloat(v.Outros.ToDouble());
  if (v.Item1400 > 0) d->FN("BDORDEMITEM1400").SetAsInteger(v.Item1400);
  d->FN("BDBENEFICIO").SetAsBoolean(!F(18).empty() && (F(18)[0] == 'S' || F(18)[0] == 's'));
  d->Post();
}

void TImportacaoLancamentoC197D197MGR::Execute() {
  TImportacao_Empresa_DataIniFim_MGR::Execute();
  if (PeriodoInvertido() || PeriodoArquivado()) return;
  SetCriaBarra(Owner(), 3)->setPrimaryStatusLabel("Extraindo dados de C197/D197, aguarde...");
  struct TFimC197 {
    TImportacaoLancamentoC197D197MGR* M;
    ~TFimC197() {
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
    if (!importacaoobs::LinhaAceita(*FInconsistencias, wCampos, 20, i + 1, FDataIni, FDataFim)) continue;
    TValoresLinha wValores;
    if (!LeValores(wCampos, i + 1, wValores)) continue;
    LinhaArquivo(wCampos, wValores);
  }
}

void TImportacaoLancamentoC197D197MGR::ChamaProcessoTreeView() {
  TImportacao_Empresa_DataIniFim_MGR::ChamaProcessoTreeView();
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
