#include "export/formulas/uExportacaoDECLANDBMGR.h"

#include "export/uCFOPItemSQL.h"

#include <memory>
#include <set>

#include "platform/enlace/SalvarArquivo.h"
#include "platform/enlace/StringListWriter.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/Referencias.h"
#include "platform/kvt/StatusProcesso.h"
#include "platform/kvt/String_KVT.h"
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

namespace uExportacaoDECLANDBMGR_ {

constexpr size_t cTamanhoLinha = 360;
constexpr const char* cEntradas = "Entradas no Ano-Base";
constexpr const char* cSaidas = "Saídas no Ano-Base";

// Characters (not bytes) of a UTF-8 text.
size_t Caracteres(const std::string& prTexto) {
  size_t n = 0;
  for (unsigned char c : prTexto)
    if ((c & 0xC0) != 0x80) ++n;
  return n;
}

// The text cut to prTamanho characters and blank-filled on the right.
std::string TextoDeclan(const std::string& prTexto, size_t prTamanho) {
  std::string w;
  size_t n = 0;
  for (size_t i = 0; i < prTexto.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(prTexto[i]);
    if ((c & 0xC0) != 0x80) {
      if (n == prTamanho) break;
      ++n;
    }
    w.push_back(prTexto[i]);
  }
  return w + std::string(prTamanho - n, ' ');
}

// Digits zero-filled on the left to prTamanho (the last prTamanho kept when longer).
std::string ZerosDeclan(const std::string& prDigitos, size_t prTamanho) {
  if (prDigitos.size() >= prTamanho) return prDigitos.substr(prDigitos.size() - prTamanho);
  return std::string(prTamanho - prDigitos.size(), '0') + prDigitos;
}

std::string NumeroDeclan(int64_t prValor, size_t prTamanho) { return ZerosDeclan(std::to_string(prValor), prTamanho); }

std::string SNDeclan(bool prValor) { return prValor ? "S" : "N"; }

// Centavos of an amount, rounded half away from zero, without sign.
int64_t CentavosDeclan(Currency prValor) {
  int64_t r = prValor.Raw();
  if (r < 0) r = -r;
  return (r + Currency::cScale / 200) / (Currency::cScale / 100);
}

// The item code of a municipality kind, 0 when the regime gives it none.
int ItemMunicipio(const std::string& prTipo, bool prRegime2) {
  struct TCodigo {
    const char* Tipo;
    int Normal, Regime2;
  };
  static const TCodigo cCodigos[] = {{"ENTRADA - PRODUTOR RURAL", 21, 56},
                                     {"SAIDA - TRANSPORTE", 26, 53},
                                     {"ÁGUA NATURAL CANALIZADA", 22, 0},
                                     {"GÁS CANALIZADO", 38, 0},
                                     {"COMUNICAÇÃO - PRESTAÇÃO DE SERVIÇOS", 18, 0},
                                     {"ENERGIA ELÉTRICA - GERAÇÃO", 16, 0}};
  for (const TCodigo& c : cCodigos)
    if (prTipo == c.Tipo) return prRegime2 ? c.Regime2 : c.Normal;
  return 0;
}

TClientDataSet* NovoDataSetQuadros(TComponent* prDono, bool prMensal) {
  auto* d = new TClientDataSet(prDono);
  for (const char* c : {"BDCODEMP", "BDCODCONFDECLANRJ", "BDCODQDECLANRJ", "BDNUMITEM", "BDNUMCAMPODECLANRJ"})
    d->AddFieldDef(c, ftInteger);
  d->AddFieldDef("BDDESCFORMDECLANRJ", ftString, 80);
  d->AddFieldDef("BDFORMULADECLANRJ", ftString, 10000);
  d->AddFieldDef("BDVALOR", ftCurrency);
  d->AddFieldDef("BDDESCQDECLANRJ", ftString, 200);
  if (prMensal) d->AddFieldDef("BDREFERENCIA", ftInteger);
  d->CreateDataSet();
  d->SetIndexFieldNames(prMensal ? "BDCODEMP;BDCODCONFDECLANRJ;BDCODQDECLANRJ;BDNUMITEM;BDREFERENCIA"
                                 : "BDCODEMP;BDCODCONFDECLANRJ;BDCODQDECLANRJ;BDNUMITEM");
  return d;
}

}  // namespace uExportacaoDECLANDBMGR_

using namespace uExportacaoDECLANDBMGR_;

TExportacaoDECLANDBMGR::~TExportacaoDECLANDBMGR() {
  SetCODCONFDECLANRJ(nullptr);
  SetAnoBase(nullptr);
  SetCbRegimeEnq(nullptr);
  SetDtDataEncerramento(nullptr);
  for (int i = 0; i < odQtdOpcoes; ++i) SetOpcao(static_cast<TOpcaoDeclan>(i), nullptr);
}

TExportacaoDECLANDBMGR* TExportacaoDECLANDBMGR::CreateMgr(TComponent* prOwner) {
  return CriaDAO<TExportacaoDECLANDBMGR>(prOwner, "dmKVTConsulta", "tbTEmpresas", "TEMPRESAS", 0, tpTable, "");
}

bool TExportacaoDECLANDBMGR::Inicializa() {
  const bool w = TExportacao_padrao_Formulas_DBMGR::Inicializa();
  SetCODCONFDECLANRJ(nullptr);
  SetAnoBase(nullptr);
  SetCbRegimeEnq(nullptr);
  SetDtDataEncerramento(nullptr);
  for (int i = 0; i < odQtdOpcoes; ++i) SetOpcao(static_cast<TOpcaoDeclan>(i), nullptr);
  FVLRCFOPENTSAIDAO = TSQLMGR::CreateMgr(this);
  FTTLVLRCFOPENTSAIDAO = TSQLMGR::CreateMgr(this);
  FVLR0400ENTSAIDAO = TSQLMGR::CreateMgr(this);
  return w;
}

void TExportacaoDECLANDBMGR::SetCODCONFDECLANRJ(TEdit_Codigo_Search_KVT* p) { TrocaReferencia(this, FCODCONFDECLANRJ, p); }
void TExportacaoDECLANDBMGR::SetAnoBase(TEdit_Date_Padrao_KVT* p) { TrocaReferencia(this, FAnoBase, p); }
void TExportacaoDECLANDBMGR::SetCbRegimeEnq(TComboBox* p) { TrocaReferencia(this, FCbRegimeEnq, p); }
void TExportacaoDECLANDBMGR::SetDtDataEncerramento(TEdit_Date_Padrao_KVT* p) { TrocaReferencia(this, FDtDataEncerramento, p); }
void TExportacaoDECLANDBMGR::SetOpcao(TOpcaoDeclan prOpcao, TCheckBox* prCaixa) {
  TrocaReferencia(this, FOpcoes[prOpcao], prCaixa);
}

void TExportacaoDECLANDBMGR::Notification(TComponent* prComponent, TOperation prOperation) {
  TExportacao_padrao_Formulas_DBMGR::Notification(prComponent, prOperation);
  if (prOperation != opRemove) return;
  if (prComponent == FCODCONFDECLANRJ) FCODCONFDECLANRJ = nullptr;
  if (prComponent == FAnoBase) FAnoBase = nullptr;
  if (prComponent == FCbRegimeEnq) FCbRegimeEnq = nullptr;
  if (prComponent == FDtDataEncerramento) FDtDataEncerramento = nullptr;
  for (TCheckBox*& c : FOpcoes)
    if (prComponent == c) c = nullptr;
}

void TExportacaoDECLANDBMGR::OnGetDados_DeleteCascadeManual(std::string& prTabela, std::string& prCondicaoWhere) {
  prTabela = "TEMPRESAS";
  TSQLMGR* s = GetDaoSelect();
  prCondicaoWhere = "x1.BDCODEMP = " + IntToStr(s->Eof() ? FEmpAtu : s->FN("BDCODEMP").AsInteger());
}

bool TExportacaoDECLANDBMGR::Opcao(TOpcaoDeclan prOpcao) const { return FOpcoes[prOpcao] && FOpcoes[prOpcao]->Checked(); }

int TExportacaoDECLANDBMGR::Regime() const {
  const int i = FCbRegimeEnq ? FCbRegimeEnq->ItemIndex() : 0;
  return i < 0 || i > 2 ? 0 : i;
}

int TExportacaoDECLANDBMGR::AnoBase() const { return FAno; }

Currency TExportacaoDECLANDBMGR::GetValorFilial(int prMatriz, int prFilial) const {
  auto it = FMatrizFilial.find(prMatriz);
  if (it == FMatrizFilial.end()) return Currency(0);
  for (const auto& [f, v] : it->second)
    if (f == prFilial) return v;
  return Currency(0);
}

void TExportacaoDECLANDBMGR::SetDadosIniciais() {
  TExportacao_padrao_Formulas_DBMGR::SetDadosIniciais();
  FDados0100.clear();
  FDados0100Lidos = false;
  // The report takes the base year from the start date.
  const TEdit_Date_Padrao_KVT* wAno = FIsRelatorio || !FAnoBase ? GetDataIni() : FAnoBase;
  FAno = wAno && wAno->DataValida() ? wAno->GetData_Ano() : 0;
  const TTextoSQL wEmp = FCodEmp ? FCodEmp->GetSQLMultiSelectString("BDCODEMP") : TTextoSQL("1 = 0");
  FWhereEmp = wEmp.Texto();
  const TTextoSQL wEmpE = FCodEmp ? FCodEmp->GetSQLMultiSelectString("E.BDCODEMP") : TTextoSQL("1 = 0");
  const TTextoSQL wEmpS = FCodEmp ? FCodEmp->GetSQLMultiSelectString("S.BDCODEMP") : TTextoSQL("1 = 0");
  const TTextoSQL wMatriz = FCodEmp ? FCodEmp->GetSQLMultiSelectString("EMP.BDCODMATRIZ") : TTextoSQL("1 = 0");

  // Branches in Rio de Janeiro (state 19) of the selected companies.
  FMatrizFilial.clear();
  {
    TTextoSQL w("select EMP.BDCODMATRIZ, EMP.BDCODEMP from TEMPRESAS EMP left join TCIDADE C on (C.BDCODCID = "
                "EMP.BDCODCID) where ");
    w << wMatriz << " and EMP.BDCODEMP <> EMP.BDCODMATRIZ and coalesce(EMP.BDCODUF, C.BDCODUF) = 19 "
                    "order by EMP.BDCODMATRIZ, EMP.BDCODEMP";
    std::unique_ptr<TSQLMGR> q(TSQLMGR::CreateMgr(nullptr));
    q->CommandText(w.Texto());
    for (q->First(); !q->Eof(); q->Next())
      FMatrizFilial[q->FN("BDCODMATRIZ").AsInteger()].push_back({q->FN("BDCODEMP").AsInteger(), Currency(0)});
  }
  // Item accounting values of the base year by CFOP digit.
  const TDateTime wIni = EncodeDate(FAno > 0 ? FAno : 1900, 1, 1), wFim = EncodeDate(FAno > 0 ? FAno : 1900, 12, 31);
  const auto Consulta = [&](bool prTotal) {
    std::string s = "select X.BDCODEMP, sum(X.BDVALOR) BDVALOR, sum(X.BDVALOR_SEMMOVPROD) BDVALOR_SEMMOVPROD, ";
    s += prTotal ? "X.TIPOMOV "
                 : "X.BDCFOP, X.TIPOMOV, case when X.BDCFOP in (1, 5) then 'Estado' when X.BDCFOP in (2, 6) then "
                   "'Outros Estados' when X.BDCFOP in (3, 7) then 'Exterior' else '' end BDTIPOANOBASE ";
    const auto Lado = [&](const std::string& prCab, const std::string& prItens, const std::string& prData,
                          const std::string& prDigitos, const char* prTipo) {
      return "select E.BDCODEMP, I.BDVLRCONTAB BDVALOR, iif(coalesce(E.BDMODELO, 0) <> 57, I.BDVLRCONTAB, 0) "
             "BDVALOR_SEMMOVPROD, iif(" + std::string(cSqlCFOPItem) + " / 1000 in (" + prDigitos + "), " + cSqlCFOPItem +
             " / 1000, 0) BDCFOP, cast('" + prTipo + "' as varchar(30)) TIPOMOV from " + prCab + " E join " + prItens +
             " I on (I.BDCODEMP = E.BDCODEMP and I.BDCHAVE = E.BDCHAVE) where " + wEmpE.Texto() + " and E." + prData +
             " between '" + FormatDateTime("yyyy-mm-dd", wIni) + "' and '" + FormatDateTime("yyyy-mm-dd", wFim) +
             "' and " + TVerificaoNotasCanceladas::GetSQLDiferenteCancelada("E");
    };
    s += "from (" + Lado("OKA_EMP_TMOVENT", "OKA_EMP_TMOVENTITENS", "BDDATAENTRADAENT", "1, 2, 3", cEntradas) +
         " union all " + Lado("OKA_EMP_TMOVSAI", "OKA_EMP_TMOVSAIITENS", "BDDATAEMISSAO", "5, 6, 7", cSaidas) + ") X ";
    s += prTotal ? "group by X.BDCODEMP, X.TIPOMOV order by 1, 4" : "group by X.BDCODEMP, X.BDCFOP, X.TIPOMOV order by 1, 5, 4";
    return s;
  };
  // The statements are made of program text, the company condition of the edit and dates.
  FVLRCFOPENTSAIDAO->CommandText(Consulta(false));
  FTTLVLRCFOPENTSAIDAO->CommandText(Consulta(true));

  // Values by municipality of Rio de Janeiro (cancelled documents count here).
  {
    const std::string wAno = "'" + FormatDateTime("yyyy-mm-dd", wIni) + "' and '" + FormatDateTime("yyyy-mm-dd", wFim) + "'";
    const std::string wRJ = "(select C.BDCODCID from TCIDADE C where C.BDCODUF = 19)";
    std::string s =
        "select X.BDCODEMP, X.TIPOMOV, sum(X.BDVALOR) BDVALOR, X.BDCODDECLANRJ from ("
        // transport exits: the exit's city, the origin of its D100, the sender of its D160
        "select S.BDCODEMP, cast('SAIDA - TRANSPORTE' as varchar(60)) TIPOMOV, I.BDVLRCONTAB BDVALOR, "
        "CID.BDCODDECLANRJ from OKA_EMP_TMOVSAI S join OKA_EMP_TMOVSAIITENS I on (I.BDCODEMP = S.BDCODEMP and "
        "I.BDCHAVE = S.BDCHAVE) left join OKA_EMP_TD100SAI D on (D.BDCODEMP = S.BDCODEMP and D.BDCHAVE = S.BDCHAVE) "
        "join TCIDADE CID on (CID.BDCODCID = case when S.BDCODCID in " + wRJ + " then S.BDCODCID when D.BDCIDORIGEM in " +
        wRJ + " then D.BDCIDORIGEM else (select first 1 CR.BDCODCID from OKA_EMP_TD160CARGATRANS G join TTERCEIRO TR on "
        "(TR.BDCODTER = G.BDCODTERREMETENTE) join TCIDADE CR on (CR.BDCODCID = TR.BDCODCID) where G.BDCODEMP = "
        "S.BDCODEMP and G.BDCHAVE = S.BDCHAVE and CR.BDCODUF = 19 order by G.BDORDEMCARTRANS) end) where " +
        wEmpS.Texto() + " and S.BDMODELO in (7, 8, 800, 9, 10, 11, 26, 27, 57, 67, 63) and S.BDDATAEMISSAO between " +
        wAno + " and CID.BDCODUF = 19"
        " union all "
        // rural producers: the participant's city, else the origin of the entry's D100
        "select S.BDCODEMP, cast('ENTRADA - PRODUTOR RURAL' as varchar(60)), I.BDVLRCONTAB, CID.BDCODDECLANRJ from "
        "OKA_EMP_TMOVENT S join OKA_EMP_TMOVENTITENS I on (I.BDCODEMP = S.BDCODEMP and I.BDCHAVE = S.BDCHAVE) join "
        "TTERCEIRO T on (T.BDCODTER = S.BDCODTER) left join OKA_EMP_TD100ENT D on (D.BDCODEMP = S.BDCODEMP and "
        "D.BDCHAVE = S.BDCHAVE) join TCIDADE CID on (CID.BDCODCID = case when T.BDCODCID in " + wRJ +
        " then T.BDCODCID else D.BDCIDORIGEM end) where " + wEmpS.Texto() +
        " and upper(T.BDPRURALTER) = 'TRUE' and S.BDDATAEMISSAO between " + wAno + " and CID.BDCODUF = 19"
        " union all "
        // water, gas, communication and energy exits: their own city
        "select S.BDCODEMP, cast(case S.BDMODELO when 29 then 'ÁGUA NATURAL CANALIZADA' when 28 then 'GÁS CANALIZADO' "
        "when 21 then 'COMUNICAÇÃO - PRESTAÇÃO DE SERVIÇOS' when 22 then 'COMUNICAÇÃO - PRESTAÇÃO DE SERVIÇOS' else "
        "'ENERGIA ELÉTRICA - GERAÇÃO' end as varchar(60)), I.BDVLRCONTAB, CID.BDCODDECLANRJ from OKA_EMP_TMOVSAI S "
        "join OKA_EMP_TMOVSAIITENS I on (I.BDCODEMP = S.BDCODEMP and I.BDCHAVE = S.BDCHAVE) join TCIDADE CID on "
        "(CID.BDCODCID = S.BDCODCID) where " + wEmpS.Texto() +
        " and S.BDMODELO in (21, 22, 28, 29, 6, 66) and S.BDDATAEMISSAO between " + wAno + " and CID.BDCODUF = 19"
        ") X group by X.BDCODEMP, X.TIPOMOV, X.BDCODDECLANRJ order by X.BDCODEMP, X.TIPOMOV, X.BDCODDECLANRJ";
    FVLR0400ENTSAIDAO->CommandText(s);
  }

  delete FDataSetDados;
  delete FDataSetVlrRecBruta;
  FDataSetDados = NovoDataSetQuadros(this, false);
  FDataSetVlrRecBruta = NovoDataSetQuadros(this, true);
  delete FParser;
  FParser = new TParserYK(this);
  // The formulas are evaluated company by company and month by month: the document functions read
  // the period's documents of the selected companies and their branches once.
  {
    std::vector<int> wEmpresas = FCodEmp ? FCodEmp->GetListaSelecionados() : std::vector<int>();
    for (const auto& [m, f] : FMatrizFilial)
      for (const auto& x : f) wEmpresas.push_back(x.first);
    if (GetDataIni() && GetDataFim() && GetDataIni()->DataValida() && GetDataFim()->DataValida())
      FParser->SetLeituraAntecipada(wEmpresas, GetDataIni()->GetData(), GetDataFim()->GetData());
  }

  const int wConf = FCODCONFDECLANRJ ? FCODCONFDECLANRJ->GetCodigo() : 0;
  if (wConf <= 0) return;
  TSQLMGR* wSel = GetDaoSelect();
  if (!FParser->FDAOFormulas) FParser->FDAOFormulas = TSQLMGR::CreateMgr(FParser);
  TSQLMGR* f = FParser->FDAOFormulas;
  // The plan's formulas, read once: every company takes the same rows.
  TTextoSQL w("select F.*, Q.BDDESCQDECLANRJ from OKA_BASE_TCONFDECLANRJFORM F join OKA_BASE_TCONFDECLANRJ C on "
              "(C.BDCODCONFDECLANRJ = F.BDCODCONFDECLANRJ) join OKA_BASE_TCONFDECLANRJQ Q on (Q.BDCODQDECLANRJ = "
              "F.BDCODQDECLANRJ) where F.BDCODCONFDECLANRJ = ");
  w << wConf;
  f->CommandText(w.Texto());
  FParser->SetCampoFormulaConfig("BDFORMULADECLANRJ", "BDNUMITEM", "BDCODQDECLANRJ", "OKA_BASE_TCONFDECLANRJQ", false);
  for (wSel->First(); !wSel->Eof(); wSel->Next()) {
    const int wEmp = wSel->FN("BDCODEMP").AsInteger();
    for (f->First(); !f->Eof(); f->Next()) {
      const int wQuadro = f->FN("BDCODQDECLANRJ").AsInteger();
      const int wMeses = wQuadro == 2 ? 12 : 0;
      for (int m = -1; m < wMeses; ++m) {
        TClientDataSet* d = m < 0 ? FDataSetDados : FDataSetVlrRecBruta;
        d->Append();
        d->SetValue("BDCODEMP", wEmp);
        d->SetValue("BDCODCONFDECLANRJ", f->FN("BDCODCONFDECLANRJ").AsInteger());
        d->SetValue("BDCODQDECLANRJ", wQuadro);
        d->SetValue("BDNUMITEM", f->FN("BDNUMITEM").AsInteger());
        d->SetValue("BDNUMCAMPODECLANRJ", f->FN("BDNUMCAMPODECLANRJ").AsInteger());
        d->SetValue("BDDESCFORMDECLANRJ", f->FN("BDDESCFORMDECLANRJ").AsString());
        d->SetValue("BDFORMULADECLANRJ", f->FN("BDFORMULADECLANRJ").AsString());
        d->SetValue("BDVALOR", Currency(0));
        d->SetValue("BDDESCQDECLANRJ", f->FN("BDDESCQDECLANRJ").AsString());
        if (m >= 0) d->SetValue("BDREFERENCIA", m + 1);
        d->Post();
      }
    }
  }
}

Currency TExportacaoDECLANDBMGR::Avalia(const std::string& prFormula, int prEmp, const std::string& prCondicao) {
  const std::string wIni = GetDataIni() ? GetDataIni()->GetData_DiaMesAno() : std::string();
  const std::string wFim = GetDataFim() ? GetDataFim()->GetData_DiaMesAno() : std::string();
  const Variant v = FParser->Execute(prFormula, prEmp, IntToStr(RefAtu), wIni, wFim, 6, prCondicao, "");
  return v.IsNull() ? Currency(0) : v.AsCurrency();
}

void TExportacaoDECLANDBMGR::SetExportaEmpresaReferenciaAtual() {
  TExportacao_padrao_Formulas_DBMGR::SetExportaEmpresaReferenciaAtual();
  if (!FDataSetDados) return;
  const int wMes = RefAtu % 100;
  const bool wFiliais = Opcao(odEstabPrincOuUnico) && !Opcao(odEstabUnicoNacional);
  // The month's row of the gross revenue of an item: found by company, quadro, item and month.
  const auto SomaMes = [this, wMes](int prEmp, int prConf, int prItem, Currency prValor) {
    if (prValor.IsZero()) return;
    if (!FDataSetVlrRecBruta->Locate("BDCODEMP;BDCODCONFDECLANRJ;BDCODQDECLANRJ;BDNUMITEM;BDREFERENCIA",
                                     {Variant(prEmp), Variant(prConf), Variant(2), Variant(prItem), Variant(wMes)}))
      return;
    FDataSetVlrRecBruta->Edit();
    FDataSetVlrRecBruta->SetValue("BDVALOR", FDataSetVlrRecBruta->AsCurrency("BDVALOR") + prValor);
    FDataSetVlrRecBruta->Post();
  };
  for (FDataSetDados->First(); !FDataSetDados->Eof(); FDataSetDados->Next()) {
    if (FDataSetDados->AsInteger("BDCODEMP") != FEmpAtu) continue;
    const std::string wFormula = FDataSetDados->AsString("BDFORMULADECLANRJ");
    const int wQuadro = FDataSetDados->AsInteger("BDCODQDECLANRJ");
    const int wItem = FDataSetDados->AsInteger("BDNUMITEM");
    const int wConf = FDataSetDados->AsInteger("BDCODCONFDECLANRJ");
    if (wQuadro == 2 && wFiliais) {
      auto it = FMatrizFilial.find(FEmpAtu);
      if (it != FMatrizFilial.end())
        for (auto& [wFilial, wValorAno] : it->second) {
          const Currency wValorMatriz = Avalia(wFormula, wFilial, "BDCODEMP = " + IntToStr(wFilial));
          wValorAno = wValorAno + wValorMatriz;
          if (wItem == 1) SomaMes(FEmpAtu, wConf, wItem, wValorMatriz);
        }
    }
    const Currency v = Avalia(wFormula, FEmpAtu, FWhereEmp);
    if (wQuadro == 2 && wItem == 1) SomaMes(FEmpAtu, wConf, wItem, v);
    FDataSetDados->Edit();
    FDataSetDados->SetValue("BDVALOR", FDataSetDados->AsCurrency("BDVALOR") + v);
    FDataSetDados->Post();
  }
}

std::string TExportacaoDECLANDBMGR::Valor(Currency prValor, size_t prTamanho, int prCodEmp, const std::string& prOnde) {
  if (prValor < Currency(0) && FInconsistencia)
    FInconsistencia->Add_Atencao("Empresa " + IntToStr(prCodEmp) + " - DECLAN-RJ, " + prOnde + ": valor negativo (" +
                                 FormatFloat("#,##0.00", prValor) + ") gravado sem sinal; o leiaute não aceita sinal.");
  return NumeroDeclan(CentavosDeclan(prValor), prTamanho);
}

std::string TExportacaoDECLANDBMGR::Linha(int prNumero) { return NumeroDeclan(prNumero, 5); }

std::string TExportacaoDECLANDBMGR::ExportaHeader() {
  const TDateTime n = Now();
  return "0001" + FormatDateTime("yyyymmdd", n) + FormatDateTime("hhnnss", n) + "N" + TextoDeclan("3.2.0.1", 10) +
         std::string(326, ' ') + "00001";
}

void TExportacaoDECLANDBMGR::Carrega0100(const TTextoSQL& prCondicao) {
  // The company, its city's code and its accountant (a company without one: the accountant of code
  // 0, if any).
  TTextoSQL w("select E.BDCODEMP, E.BDIEEMP, E.BDCNPJEMP, E.BDNOMEMP, E.BDEMAILEMP, E.BDDDDEMP, E.BDFONEEMP, "
              "E.BDDDDFAXEMP, E.BDFAXEMP, C.BDCODDECLANRJ, T.BDNOMECONT, T.BDDDDCONT, T.BDFONECONT from TEMPRESAS E "
              "left join TCIDADE C on (C.BDCODCID = E.BDCODCID) left join TCONTADOR_PADRAO T on (T.BDCODCONT = "
              "coalesce(E.BDCODCONTYK, 0)) where ");
  w << prCondicao;
  static const char* const cColunas[] = {"BDIEEMP",     "BDCNPJEMP", "BDNOMEMP",      "BDEMAILEMP", "BDDDDEMP",
                                         "BDFONEEMP",   "BDDDDFAXEMP", "BDFAXEMP",    "BDCODDECLANRJ", "BDNOMECONT",
                                         "BDDDDCONT",   "BDFONECONT"};
  std::unique_ptr<TSQLMGR> q(TSQLMGR::CreateMgr(nullptr));
  q->CommandText(w.Texto());
  for (q->First(); !q->Eof(); q->Next()) {
    auto& d = FDados0100[q->FN("BDCODEMP").AsInteger()];
    for (const char* c : cColunas) d[c] = q->FN(c).AsString();
  }
  // The first responsible partner of each company, by partner code.
  TTextoSQL s("select S.BDCODEMP, S.BDNOMSOC, S.BDDDDSOC, S.BDTELRESSOC from VW_EMPRESAS_TSOC_REF S where "
              "upper(S.BDRESPONSAVELSOC) = 'TRUE' and S.BDCODEMP in (select E.BDCODEMP from TEMPRESAS E where ");
  s << prCondicao << ") order by S.BDCODEMP, S.BDCODSOC";
  std::set<int> wComSocio;
  q->CommandText(s.Texto());
  for (q->First(); !q->Eof(); q->Next()) {
    const int e = q->FN("BDCODEMP").AsInteger();
    if (!wComSocio.insert(e).second) continue;
    auto& d = FDados0100[e];
    for (const char* c : {"BDNOMSOC", "BDDDDSOC", "BDTELRESSOC"}) d[c] = q->FN(c).AsString();
  }
}

std::string TExportacaoDECLANDBMGR::ExportaReg0100(int prCodEmp) {
  // The selected companies' data are read at the first company.
  if (!FDados0100Lidos) {
    FDados0100.clear();
    if (FCodEmp) Carrega0100(FCodEmp->GetSQLMultiSelectString("E.BDCODEMP"));
    FDados0100Lidos = true;
  }
  if (!FDados0100.count(prCodEmp)) {
    TTextoSQL c("E.BDCODEMP = ");
    c << prCodEmp;
    Carrega0100(c);
  }
  const auto& wDados = FDados0100[prCodEmp];
  const auto Campo = [&wDados](const char* c) {
    const auto i = wDados.find(c);
    return i == wDados.end() ? std::string() : i->second;
  };
  const auto Digitos = [](const std::string& s) { return TString_KVT::GetRetornaSoNumeros(s); };
  std::string wIE = Digitos(Campo("BDIEEMP"));
  // Eight digits: a longer registration keeps its first eight, a shorter one is zero-filled.
  wIE = wIE.size() >= 8 ? wIE.substr(0, 8) : ZerosDeclan(wIE, 8);
  const std::string wCNPJ = Digitos(Campo("BDCNPJEMP"));
  std::string l = "0100" + std::string("000000000000001") + wIE + NumeroDeclan(FAno, 4) + SNDeclan(Opcao(odDecRetificadora)) +
                  std::string(Regime() == 0 ? "A" : Regime() == 1 ? "N" : "S") + (wCNPJ.size() == 14 ? "J" : "F") +
                  ZerosDeclan(wCNPJ, 14) + TextoDeclan(Campo("BDNOMEMP"), 64) + TextoDeclan(Campo("BDEMAILEMP"), 40) +
                  TextoDeclan(Campo("BDDDDEMP"), 4) + TextoDeclan(Digitos(Campo("BDFONEEMP")), 8) +
                  TextoDeclan(Digitos(Campo("BDDDDFAXEMP")), 4) + TextoDeclan(Digitos(Campo("BDFAXEMP")), 8) +
                  NumeroDeclan(StrToIntDef(Campo("BDCODDECLANRJ"), 0), 8);
  // The responsible partner; a missing one leaves blanks.
  l += TextoDeclan(Campo("BDNOMSOC"), 64) + TextoDeclan(Campo("BDDDDSOC"), 4) + TextoDeclan(Digitos(Campo("BDTELRESSOC")), 8);
  // The accountant; a company without one gets blanks and the run goes on.
  l += TextoDeclan(Campo("BDNOMECONT"), 64) + TextoDeclan(Campo("BDDDDCONT"), 4) + TextoDeclan(Digitos(Campo("BDFONECONT")), 8);
  l += SNDeclan(Opcao(odDecBaixaInsc));
  if (Opcao(odDecBaixaInsc) && FDtDataEncerramento && FDtDataEncerramento->DataValida())
    l += FormatDateTime("yyyymmdd", FDtDataEncerramento->GetDataTexto()) + FormatDateTime("hhnnss", Now());
  else
    l += std::string(14, ' ');
  l += SNDeclan(Opcao(odEstabPrincOuUnico)) + SNDeclan(Opcao(odEstabUnicoNacional));
  // Movement indicator: from configuration 1, quadro 2, item 1.
  Currency wMov;
  if (FDataSetDados && FDataSetDados->Locate("BDCODEMP;BDCODCONFDECLANRJ;BDCODQDECLANRJ;BDNUMITEM",
                                             {Variant(prCodEmp), Variant(1), Variant(2), Variant(1)}))
    wMov = FDataSetDados->AsCurrency("BDVALOR");
  const bool wOperou = Opcao(odApMovOPMerc) || Opcao(odPraticOPNaoRegistradas);
  const std::string wIndMov = wMov <= Currency(0) ? "S" : wOperou ? "N" : "S";
  std::string wIndFilial = wIndMov;
  auto it = FMatrizFilial.find(prCodEmp);
  if (it != FMatrizFilial.end() && !it->second.empty()) {
    wIndFilial = "S";
    for (const auto& [f, v] : it->second)
      if (v > Currency(0) && wOperou) wIndFilial = "N";
  }
  l += wIndMov + wIndFilial + "00002";
  return l;
}

std::string TExportacaoDECLANDBMGR::ExportaReg0200(int prCodEmp) {
  const std::string wLetra = Regime() == 2 ? "S" : "N";
  std::string l = "0200" + std::string("000000000000001") + wLetra + SNDeclan(Opcao(odApMovOPMerc)) +
                  SNDeclan(Opcao(odPraticOPNaoRegistradas)) + SNDeclan(Opcao(odIndComerProd)) + SNDeclan(Opcao(odGerDistEnergiaEletrica)) +
                  SNDeclan(Opcao(odProdAgropecuarios)) + SNDeclan(Opcao(odContribAutEstabDispensado)) +
                  SNDeclan(Opcao(odContribAutICMSDevido));
  if (!Opcao(odApMovOPMerc) && !Opcao(odPraticOPNaoRegistradas)) return l + std::string(240, '0') + std::string(88, ' ') + "00003";
  const auto ValorDigito = [&](int prDigito, const char* prCampo) {
    for (FVLRCFOPENTSAIDAO->First(); !FVLRCFOPENTSAIDAO->Eof(); FVLRCFOPENTSAIDAO->Next())
      if (FVLRCFOPENTSAIDAO->FN("BDCODEMP").AsInteger() == prCodEmp && FVLRCFOPENTSAIDAO->FN("BDCFOP").AsInteger() == prDigito)
        return FVLRCFOPENTSAIDAO->FN(prCampo).AsCurrency();
    return Currency(0);
  };
  const bool wRegime2 = Regime() == 2;
  const auto Bloco = [&](const char* prCampoSaida, bool prZeraDigitos) {
    std::string b;
    Currency wTotal;
    for (int d : {1, 2, 3, 5, 6, 7}) {
      const Currency v = ValorDigito(d, d < 5 ? "BDVALOR" : prCampoSaida);
      wTotal = wTotal + v;
      if (prZeraDigitos) {
        b += std::string(15, '0');
      } else {
        b += Valor(v, 15, prCodEmp, "registro 0200");
        FTTLVlrTrailler = FTTLVlrTrailler + v;
      }
      if (d == 3 || d == 7) {
        b += Valor(wTotal, 15, prCodEmp, "registro 0200");
        FTTLVlrTrailler = FTTLVlrTrailler + wTotal;
        wTotal = Currency(0);
      }
    }
    return b;
  };
  l += Bloco("BDVALOR", wRegime2);
  if (Opcao(odApMovOPMerc) && Opcao(odIndComerProd) && Opcao(odGerDistEnergiaEletrica))
    l += Bloco("BDVALOR_SEMMOVPROD", false);
  else
    l += std::string(120, '0');
  return l + std::string(88, ' ') + "00003";
}

void TExportacaoDECLANDBMGR::ExportaReg0300(int prCodEmp, std::vector<std::string>& prLinhas) {
  if (!FDataSetDados) return;
  const bool wRegime2 = Regime() == 2;
  const std::string wLetra = wRegime2 ? "S" : "N";
  for (FDataSetDados->First(); !FDataSetDados->Eof(); FDataSetDados->Next()) {
    if (FDataSetDados->AsInteger("BDCODEMP") != prCodEmp || FDataSetDados->AsInteger("BDCODQDECLANRJ") == 2) continue;
    int wItem = FDataSetDados->AsInteger("BDNUMITEM");
    if (!wRegime2) {
      bool wPula = false;
      for (int i : {40, 41, 42, 44, 45, 46, 48, 49, 51, 52}) wPula = wPula || wItem == i;
      if (wPula) continue;
    } else if (wItem == 13) {
      wItem = 48;
    } else if (wItem == 14) {
      wItem = 49;
    }
    const Currency v = FDataSetDados->AsCurrency("BDVALOR");
    FTTLVlrTrailler = FTTLVlrTrailler + (v < Currency(0) ? Currency(0) - v : v);
    prLinhas.push_back("0300" + std::string("000000000000001") + wLetra + NumeroDeclan(wItem, 5) +
                       Valor(v, 15, prCodEmp, "registro 0300, item " + IntToStr(wItem)) + std::string(315, ' ') +
                       Linha(++FNumeroLinha));
  }
}

void TExportacaoDECLANDBMGR::ExportaReg0400(int prCodEmp, std::vector<std::string>& prLinhas) {
  const bool wRegime2 = Regime() == 2;
  const std::string wLetra = wRegime2 ? "S" : "N";
  for (FVLR0400ENTSAIDAO->First(); !FVLR0400ENTSAIDAO->Eof(); FVLR0400ENTSAIDAO->Next()) {
    if (FVLR0400ENTSAIDAO->FN("BDCODEMP").AsInteger() != prCodEmp) continue;
    const std::string wTipo = Trim(FVLR0400ENTSAIDAO->FN("TIPOMOV").AsString());
    const int wItem = ItemMunicipio(wTipo, wRegime2);
    const Currency v = FVLR0400ENTSAIDAO->FN("BDVALOR").AsCurrency();
    if (wItem == 0) {
      // The regime has no item for the kind: the line is left out.
      if (FInconsistencia)
        FInconsistencia->Add_Atencao("Empresa " + IntToStr(prCodEmp) + " - DECLAN-RJ, registro 0400: \"" + wTipo +
                                     "\" sem item no regime escolhido; valor " + FormatFloat("#,##0.00", v) +
                                     " não gravado.");
      continue;
    }
    FTTLVlrTrailler = FTTLVlrTrailler + v;
    prLinhas.push_back("0400" + std::string("000000000000001") + wLetra + NumeroDeclan(wItem, 5) +
                       NumeroDeclan(FVLR0400ENTSAIDAO->FN("BDCODDECLANRJ").AsInteger(), 8) +
                       Valor(v, 15, prCodEmp, "registro 0400") + std::string(307, ' ') + Linha(++FNumeroLinha));
  }
}

void TExportacaoDECLANDBMGR::ExportaReg0500(int prCodEmp, std::vector<std::string>& prLinhas) {
  if (!FDataSetVlrRecBruta || (!Opcao(odEstabPrincOuUnico) && !Opcao(odEstabUnicoNacional))) return;
  const std::string wLetra = Regime() == 2 ? "S" : "N";
  for (FDataSetVlrRecBruta->First(); !FDataSetVlrRecBruta->Eof(); FDataSetVlrRecBruta->Next()) {
    if (FDataSetVlrRecBruta->AsInteger("BDCODEMP") != prCodEmp) continue;
    const Currency v = FDataSetVlrRecBruta->AsCurrency("BDVALOR");
    const std::string a = Valor(v, 15, prCodEmp, "registro 0500");
    FTTLVlrTrailler = FTTLVlrTrailler + v + v;
    prLinhas.push_back("0500" + std::string("000000000000001") + NumeroDeclan(FDataSetVlrRecBruta->AsInteger("BDREFERENCIA"), 2) +
                       wLetra + a + a + std::string(30, '0') + std::string(273, ' ') + Linha(++FNumeroLinha));
  }
}

std::string TExportacaoDECLANDBMGR::ExportaReg9999(int prQtdLinhas) {
  return "9999" + NumeroDeclan(CentavosDeclan(FTTLVlrTrailler), 25) + "00001" + NumeroDeclan(prQtdLinhas, 5) + std::string(316, ' ') +
         NumeroDeclan(prQtdLinhas, 5);
}

std::vector<std::string> TExportacaoDECLANDBMGR::LinhasArquivo(int prCodEmp) {
  FTTLVlrTrailler = Currency(0);
  std::vector<std::string> w;
  w.push_back(ExportaHeader());
  w.push_back(ExportaReg0100(prCodEmp));
  w.push_back(ExportaReg0200(prCodEmp));
  FNumeroLinha = 3;
  ExportaReg0300(prCodEmp, w);
  ExportaReg0400(prCodEmp, w);
  ExportaReg0500(prCodEmp, w);
  w.push_back(ExportaReg9999(++FNumeroLinha));
  return w;
}

void TExportacaoDECLANDBMGR::ExecutaDepois() {
  TExportacao_padrao_Formulas_DBMGR::ExecutaDepois();
  if (FIsRelatorio) return;
  TSQLMGR* wSel = GetDaoSelect();
  for (wSel->First(); !wSel->Eof(); wSel->Next()) {
    if (StatusProgresso() && (StatusProgresso()->getCancel())) return;
    const int wEmp = wSel->FN("BDCODEMP").AsInteger();
    FEmpAtu = wEmp;
    const std::vector<std::string> wLinhas = LinhasArquivo(wEmp);
    const std::string wNome = CaminhoDestino("Declan_" + NumeroDeclan(wEmp, 4) + "_" + IntToStr(FAno) + ".dcl");
    TStringListWriter wLista;
    wLista.FMantemEspacos = true;
    for (const std::string& l : wLinhas) wLista.Add(l);
    bool wGravou = false;
    try {
      wGravou = SalvarArquivo(&wLista, wNome, true);
    } catch (const std::exception& e) {
      throw EFCreateError(e.what());
    }
    if (!wGravou) throw EFCreateError("Pasta de destino não encontrada: " + wNome);
    RegistraArquivo(wNome);
  }
}

void TExportacaoDECLANDBMGR::CriaCdsRelatorio() {
  for (TClientDataSet** d : {&FDataSet0200, &FDataSet0200SAI, &FDataSet0200TotalEnt, &FDataSet0200TotalSai}) {
    delete *d;
    *d = new TClientDataSet(this);
    (*d)->AddFieldDef("BDCODEMP", ftInteger);
    (*d)->AddFieldDef("BDVALOR", ftCurrency);
    if (d == &FDataSet0200 || d == &FDataSet0200SAI) {
      (*d)->AddFieldDef("BDCFOP", ftInteger);
      (*d)->AddFieldDef("BDTIPOANOBASE", ftString, 200);
    }
    (*d)->AddFieldDef("BDTIPOMOV", ftString, 200);
    (*d)->CreateDataSet();
  }
}

void TExportacaoDECLANDBMGR::PreencheDataSetRel() {
  if (!FDataSet0200) CriaCdsRelatorio();
  for (FVLRCFOPENTSAIDAO->First(); !FVLRCFOPENTSAIDAO->Eof(); FVLRCFOPENTSAIDAO->Next()) {
    const std::string t = Trim(FVLRCFOPENTSAIDAO->FN("TIPOMOV").AsString());
    TClientDataSet* d = t == cEntradas ? FDataSet0200 : FDataSet0200SAI;
    d->Append();
    d->SetValue("BDCODEMP", FVLRCFOPENTSAIDAO->FN("BDCODEMP").AsInteger());
    d->SetValue("BDVALOR", FVLRCFOPENTSAIDAO->FN("BDVALOR").AsCurrency());
    d->SetValue("BDCFOP", FVLRCFOPENTSAIDAO->FN("BDCFOP").AsInteger());
    d->SetValue("BDTIPOMOV", t);
    d->SetValue("BDTIPOANOBASE", Trim(FVLRCFOPENTSAIDAO->FN("BDTIPOANOBASE").AsString()));
    d->Post();
  }
  for (FTTLVLRCFOPENTSAIDAO->First(); !FTTLVLRCFOPENTSAIDAO->Eof(); FTTLVLRCFOPENTSAIDAO->Next()) {
    const std::string t = Trim(FTTLVLRCFOPENTSAIDAO->FN("TIPOMOV").AsString());
    TClientDataSet* d = t == cEntradas ? FDataSet0200TotalEnt : FDataSet0200TotalSai;
    d->Append();
    d->SetValue("BDCODEMP", FTTLVLRCFOPENTSAIDAO->FN("BDCODEMP").AsInteger());
    d->SetValue("BDVALOR", FTTLVLRCFOPENTSAIDAO->FN("BDVALOR").AsCurrency());
    d->SetValue("BDTIPOMOV", FTTLVLRCFOPENTSAIDAO->FN("TIPOMOV").AsString());
    d->Post();
  }
}

}  // namespace escrita
