#include "assessment/subassessment/uSQLRelAjuste1921.h"

#include "assessment/subassessment/uOKA_EMP_TMOVAJU1926DBMGR.h"
#include "platform/rtl/StrUtils.h"
#include "platform/vcl/StdCtrls.h"

namespace escrita {

namespace uSQLRelAjuste1921_ {

// The trimmed non-empty parts of a text separated by commas or semicolons.
std::vector<std::string> Textos(const std::string& prTexto) {
  std::vector<std::string> w;
  std::string wParte;
  auto wFecha = [&]() {
    if (!Trim(wParte).empty()) w.push_back(Trim(wParte));
    wParte.clear();
  };
  for (char c : prTexto) {
    if (c == ',' || c == ';')
      wFecha();
    else
      wParte += c;
  }
  wFecha();
  return w;
}

// The whole numbers among those parts (what is not a number is left out).
std::vector<int> Inteiros(const std::string& prTexto) {
  std::vector<int> w;
  for (const auto& p : Textos(prTexto))
    if (int v = 0; TryStrToInt(p, v)) w.push_back(v);
  return w;
}

void Lista(TTextoSQL& prSQL, const std::vector<int>& prValores) {
  for (size_t i = 0; i < prValores.size(); ++i) {
    if (i > 0) prSQL << ", ";
    prSQL << prValores[i];
  }
}

std::string TextoEdit(TCustomEdit* prEdit) { return prEdit ? Trim(prEdit->Text()) : std::string(); }

}  // namespace uSQLRelAjuste1921_

TSQLRelAjuste1921::TSQLRelAjuste1921(TComponent* prOwner) : TComponent(prOwner) {
  FDAOSubApuracao = TOKA_BASE_TTIPOSUBAPURACAOMGR::CreateMgr(this, false);
  FSQLDados1921 = TSQLMGR::CreateMgr(this);
  FSQLDados1921_1923 = TSQLMGR::CreateMgr(this);
  FSQLDados1922 = TSQLMGR::CreateMgr(this);
  FSQLTotais = TSQLMGR::CreateMgr(this);
  FSQLTotaisDesc = TSQLMGR::CreateMgr(this);
}

void TSQLRelAjuste1921::SetCodEmp(const std::string& prCodEmp) { FEmpresas = uSQLRelAjuste1921_::Inteiros(prCodEmp); }

int TSQLRelAjuste1921::Referencia(TCustomEdit* prEdit) const {
  const std::string w = uSQLRelAjuste1921_::TextoEdit(prEdit);
  TDateTime wData;
  if (TryStrToDate(w, wData)) return DateToRef(wData);
  if (TryStrToDate("01/" + w, wData)) return DateToRef(wData);
  return 0;
}

bool TSQLRelAjuste1921::Marcado(TCheckBox* prCheck) const { return prCheck && prCheck->Checked(); }

TTextoSQL TSQLRelAjuste1921::Condicoes(bool prCodigos) const {
  TTextoSQL w;
  const int wIni = Referencia(FEditDataIni), wFim = Referencia(FEditDataFim);
  if (wIni > 0) w << " and a.BDREFERENCIA >= " << wIni;
  if (wFim > 0) w << " and a.BDREFERENCIA <= " << wFim;
  if (!FEmpresas.empty()) {
    w << " and a.BDCODEMP in (";
    uSQLRelAjuste1921_::Lista(w, FEmpresas);
    w << ")";
  }
  if (FCodSubApu > 0) w << " and a.BDCODSUBAPU = " << FCodSubApu;
  if (prCodigos) {
    const auto wCodigos = uSQLRelAjuste1921_::Inteiros(uSQLRelAjuste1921_::TextoEdit(FEditCodAjuste));
    if (!wCodigos.empty()) {
      w << " and a.BDCODAJUICMS in (";
      uSQLRelAjuste1921_::Lista(w, wCodigos);
      w << ")";
    }
  }
  return w;
}

void TSQLRelAjuste1921::Execute() {
  if (FEmpresas.empty()) throw Exception("Nenhuma empresa informada para o relatório de ajustes da sub-apuração.");
  SQLDados1921();
  SQLDados1921_1923();
  if (Marcado(FCheck1922)) SQLDados1922();
  if (Marcado(FCheckTotCodAjuste)) SQLTotais();
  if (Marcado(FCheckTotCodAjusteDesc)) SQLTotaisDesc();
  GravaDados();
}

void TSQLRelAjuste1921::SQLDados1921() {
  TTextoSQL w(
      "select a.BDCODEMP, a.BDORDEM1921, a.BDREFERENCIA, a.BDCODAJUICMS, aju.BDCODAJUPAD, a.BDVALOR, "
      "a.BDDESCCOMP, (a.BDCODSUBAPU || '-' || coalesce(sub.BDDESCSUBAPU, '')) as BDDESCSUBAPU, "
      "a.BDCODSUBAPU, a.BDCODTIPO, tp.BDDESCRICAO "
      "from OKA_EMP_TMOVAJU1921 a "
      "left outer join OKA_BASE_TTIPOSUBAPURACAO sub on (sub.BDCODSUBAPU = a.BDCODSUBAPU) "
      "left outer join TIPOS_LANCAMENTOS_PADRAO tp on (tp.BDCODTIPO = a.BDCODTIPO) "
      "left outer join OKA_BASE_TTABAJUICMS aju on (aju.BDCODAJUICMS = a.BDCODAJUICMS) "
      "where 1 = 1");
  w << Condicoes(true) << " order by a.BDORDEM1921";
  FSQL.Clear();
  FSQL.Add(w.Texto());
  FSQLDados1921->CommandText(FSQL.GetSQL());
}

void TSQLRelAjuste1921::SQLDados1921_1923() {
  int wParticipante = 0, wProduto = 0;
  TryStrToInt(uSQLRelAjuste1921_::TextoEdit(FEditParticipante), wParticipante);
  TryStrToInt(uSQLRelAjuste1921_::TextoEdit(FEditProduto), wProduto);
  const auto wNCMs = uSQLRelAjuste1921_::Textos(uSQLRelAjuste1921_::TextoEdit(FEditNCM));
  TTextoSQL w(
      "select a.BDCODEMP, a.BDORDEM1921, a.BDREFERENCIA, a.BDCODAJUICMS, aju.BDCODAJUPAD, "
      "a.BDVALOR as BDVALOR21, a.BDDESCCOMP, a.BDCODSUBAPU, d.BDORDEM1923, coalesce(d.BDSERIE, '') as BDSERIE, "
      "coalesce(d.BDSUBSERIE, '') as BDSUBSERIE, d.BDNUMDOC, d.BDDTDOC, doc.BDDOCFIS as BDCODDOCFIS, "
      "doc.BDDESCDOCFIS, d.BDCODTER, ter.BDNOMETER, d.BDCODPROD, pro.BDDESCPROD, pro.BDNCMPROD, "
      "d.BDVALOR as BDVALOR23, coalesce(ent.BDCHAVE, sai.BDCHAVE) as BDCHAVELAN, "
      "case when ent.BDCHAVE is not null then 'ENT' when sai.BDCHAVE is not null then 'SAI' end as BDMOVIMENTO "
      "from OKA_EMP_TMOVAJU1921 a "
      "left outer join OKA_EMP_TMOVAJU1923 d on (d.BDCODEMP = a.BDCODEMP and d.BDORDEM1921 = a.BDORDEM1921) "
      "left outer join OKA_BASE_TTABAJUICMS aju on (aju.BDCODAJUICMS = a.BDCODAJUICMS) "
      "left outer join VW_TTERCEIRO_REF_MAX_MIN vt on (vt.BDCODTER = d.BDCODTER) "
      "left outer join TTERCEIRO_REF ter on (ter.BDCODTER = vt.BDCODTER and ter.BDREFEMP = vt.BDREFEMP) "
      "left outer join OKA_BASE_TTABDOCFIS doc on (doc.BDCODDOCFIS = d.BDCODDOCFIS) "
      "left outer join TCADPRO_VINC pro on (pro.BDCODEMP = d.BDCODEMP and "
      "pro.BDCODPROD = cast(d.BDCODPROD as varchar(60))) "
      "left outer join TOL_OKA_EMP_TMOVENTAJU1921 ent on (ent.BDCODEMP = d.BDCODEMP and "
      "ent.BDORDEM1921 = d.BDORDEM1921 and ent.BDORDEM1923 = d.BDORDEM1923) "
      "left outer join TOL_OKA_EMP_TMOVSAIAJU1921 sai on (sai.BDCODEMP = d.BDCODEMP and "
      "sai.BDORDEM1921 = d.BDORDEM1921 and sai.BDORDEM1923 = d.BDORDEM1923) "
      "where 1 = 1");
  w << Condicoes(true);
  if (wParticipante > 0) w << " and d.BDCODTER = " << wParticipante;
  if (wProduto > 0) w << " and d.BDCODPROD = " << wProduto;
  if (!wNCMs.empty()) {
    w << " and pro.BDNCMPROD in (";
    for (size_t i = 0; i < wNCMs.size(); ++i) {
      if (i > 0) w << ", ";
      w.Literal(wNCMs[i]);
    }
    w << ")";
  }
  w << " order by a.BDCODEMP, a.BDORDEM1921, a.BDREFERENCIA, d.BDORDEM1923";
  FSQLDados1921_1923->CommandText(w.Texto());
}

void TSQLRelAjuste1921::SQLDados1922() {
  TTextoSQL w(
      "select a.BDCODEMP, a.BDORDEM1921, p.BDORDEM1922, p.BDNRDOC, p.BDNUMPROC, p.BDINDPROC, p.BDDESCPROC, "
      "p.BDDESCCOMP, (a.BDCODSUBAPU || ' - ' || coalesce(sub.BDDESCSUBAPU, '')) as BDDESCSUBAPU "
      "from OKA_EMP_TMOVAJU1921 a "
      "left outer join OKA_EMP_TMOVAJU1922 p on (p.BDCODEMP = a.BDCODEMP and p.BDORDEM1921 = a.BDORDEM1921) "
      "left outer join OKA_BASE_TTIPOSUBAPURACAO sub on (sub.BDCODSUBAPU = a.BDCODSUBAPU) "
      "where a.BDCODSUBAPU = 3");
  w << Condicoes(false) << " order by a.BDCODEMP, a.BDORDEM1921, p.BDORDEM1922";
  FSQLDados1922->CommandText(w.Texto());
}

void TSQLRelAjuste1921::SQLTotais() { FSQLTotais->CommandText(SQLTotaisPor(false).Texto()); }

void TSQLRelAjuste1921::SQLTotaisDesc() { FSQLTotaisDesc->CommandText(SQLTotaisPor(true).Texto()); }

TTextoSQL TSQLRelAjuste1921::SQLTotaisPor(bool prDescricao) const {
  TTextoSQL w("select a.BDCODEMP, aju.BDCODAJUPAD, ");
  if (prDescricao) w << "a.BDDESCCOMP, ";
  w << "sum(a.BDVALOR) as BDVLRTOTAL from OKA_EMP_TMOVAJU1921 a "
       "left outer join OKA_BASE_TTABAJUICMS aju on (aju.BDCODAJUICMS = a.BDCODAJUICMS) where 1 = 1"
    << Condicoes(false) << " group by a.BDCODEMP, aju.BDCODAJUPAD";
  if (prDescricao) w << ", a.BDDESCCOMP";
  w << " order by a.BDCODEMP, aju.BDCODAJUPAD";
  if (prDescricao) w << ", a.BDDESCCOMP";
  return w;
}

void TSQLRelAjuste1921::GravaDados() {
  FSQLDados1921->SetIndexFieldNamesProperty("BDCODEMP;BDORDEM1921");
  FSQLDados1921->SetMasterFields("BDCODEMP");
  if (Marcado(FCheck1922)) {
    FSQLDados1922->SetIndexFieldNamesProperty("BDCODEMP;BDORDEM1921;BDORDEM1922");
    FSQLDados1922->SetMasterFields("BDCODEMP;BDORDEM1921");
  }
  for (auto [wMarca, wSQL] :
       {std::pair{FCheckTotCodAjuste, FSQLTotais}, std::pair{FCheckTotCodAjusteDesc, FSQLTotaisDesc}})
    if (Marcado(wMarca)) {
      wSQL->SetIndexFieldNamesProperty("BDCODEMP");
      wSQL->SetMasterFields("BDCODEMP");
    }
}

}  // namespace escrita
