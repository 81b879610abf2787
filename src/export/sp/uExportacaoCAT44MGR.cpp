/*
 * Turns one period of the statement's lines into three datasets, header, detail and footer, and
 * hands them to generator components that write the file. Inicializa comes first because it resets
 * what the setters fill in; the components, period, purpose, date and amounts follow, and Execute
 * then builds its SQL from them. The detail dataset leads: the generator reports its moves to
 * SincronizaVinculados, which puts the other two on the same company. The dataset members are
 * borrowed views of objects that Execute owns, so they are null outside a run. The line table's
 * manager stands apart and serves the screen's query and the state check.
 */
#include "export/sp/uExportacaoCAT44MGR.h"

#include "platform/kvt/Ambiente.h"
#include "platform/kvt/Dialogos.h"
#include "platform/kvt/PackagesUtil.h"
#include "platform/kvt/controles/Edit_Codigo_Search_KVT.h"
#include "platform/kvt/dao/DataSource.h"
#include "platform/kvt/dao/SQLMGR.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"

namespace escrita {

TOKA_EMP_TCAT44MGR* TOKA_EMP_TCAT44MGR::CreateMgr(TComponent* prOwner, bool prCad) {
  return CriaMgrTabela<TOKA_EMP_TCAT44MGR>(
      prOwner, LigacaoTabela("OKA_EMP_TCAT44", prCad, false, false, "", "tbOKA_EMP_TCAT44"));
}

// The outer joins keep a line whose product, unit or merchandise type is not registered; its
// descriptions are then null. The product code is an integer in this table and is cast to text to
// match the key of TCADPRO_VINC. Within a period the lines come in bdordem order.
void TOKA_EMP_TCAT44MGR::getConsulta(int prCodEmp) {
  TTextoSQL s(
      "select c.bdcodemp, c.bdordem, c.bdperiodo, c.bdcodprod, v.bddescprod, u.bdapeunimed, c.bdqtd, c.bdvalor, "
      "c.bdtotal, c.bdalqicms, c.bdivast, c.bdpreco, c.bdimpdev, c.bdcodtipmerc, m.bddescricao from OKA_EMP_TCAT44 c "
      "left outer join TCADPRO_VINC v on (v.bdcodemp = c.bdcodemp and v.bdcodprod = cast(c.bdcodprod as "
      "varchar(60))) left outer join TUNIDADEMEDIDA u on (u.bdcodunimed = v.bdcodunimed) left outer join "
      "OKA_BASE_TTABTIPMERC m on (m.bdcodtipmerc = c.bdcodtipmerc) where c.bdcodemp = ");
  s << prCodEmp << " order by c.bdcodemp, c.bdperiodo, c.bdordem";
  CommandText(s.Texto());
}

// Runs in two steps whose order must stay: sp_seta_competencia first, with GetRefMicro() as its
// first argument, then the query on vw_empresas_ref_atual.
bool TOKA_EMP_TCAT44MGR::getPodeGerarCAT44(int prCodEmp) {
  TTextoSQL c("execute procedure sp_seta_competencia(");
  c << GetRefMicro() << ", null, null)";
  Conexao().ExecSQL(c.Texto());
  TTextoSQL s(
      "select tuf.bdsiglauf from vw_empresas_ref_atual temp left join TCIDADE cid on (cid.bdcodcid = temp.bdcodcid) "
      "left join TUF tuf on (tuf.bdcoduf = cid.bdcoduf) where bdcodemp = ");
  s << prCodEmp;
  CommandText(s.Texto());
  // The row test comes first so that no field is read from an empty result. Case and outer blanks
  // do not matter: " sp " passes, "RJ" does not.
  return !IsEmpty() && UpperCase(Trim(FN("BDSIGLAUF").AsString())) == "SP";
}

TExportacaoCAT44MGR::~TExportacaoCAT44MGR() = default;

TExportacaoCAT44MGR* TExportacaoCAT44MGR::CreateMgr(TComponent* prOwner) {
  return CriaDAO<TExportacaoCAT44MGR>(prOwner, "dmKVTConsulta", "tbTExporta", "TSQL", 0, tpTable, "");
}

// Call this before the setters, since it drops the handed components and zeroes the period,
// purpose, instalments and amounts. The result is the base class's own.
bool TExportacaoCAT44MGR::Inicializa() {
  const bool w = TIntegracao_Padrao_ICMS_MGR::Inicializa();
  FGroupHeader = FHeader = FFooter = nullptr;
  FMasterDetail = nullptr;
  FDSHeader = FDSDetail = FDSFooter = nullptr;
  FDSDetailDataSource = nullptr;
  FPeriodo = 0;
  FDataEstoque = TDateTime();
  FFinalidade = 0;
  FParcelasICMS = 0;
  FSALTOT = FICMSDevido = FICMSRecolher = Currency();
  return w;
}

// Text made only of blanks counts as empty, so "   " gives zero without reaching Parse.
Currency TExportacaoCAT44MGR::Valor(const std::string& prTexto) {
  if (Trim(prTexto).empty()) return Currency();
  return Currency::Parse(prTexto);
}

void TExportacaoCAT44MGR::show(TComponent* prSender) {
  TPackagesUtil::CarregaFormParamsObj("TfrExportacaoCAT44", prSender ? prSender : Owner(), {TObjetoTela(this)});
}

// Scans each linked dataset from its first row and stops at the first match. With the detail on
// company 7 and header rows 3, 7 and 9, it passes 3 and stays on 7. Without a match the dataset is
// left at its end.
void TExportacaoCAT44MGR::SincronizaVinculados() {
  // Outside a run the pointer is null, and past the last line there is no company to follow; in
  // both cases the header and footer stay where they are.
  if (!FDSDetail || FDSDetail->Eof()) return;
  const int wEmp = FDSDetail->FN("BDCODEMP").AsInteger();
  for (TSQLMGR* d : {FDSHeader, FDSFooter}) {
    if (!d) continue;
    for (d->First(); !d->Eof(); d->Next())
      if (d->FN("BDCODEMP").AsInteger() == wEmp) break;
  }
}

void TExportacaoCAT44MGR::Execute() {
  FMensagem.clear();
  // The run's datasets are freed on every path.
  std::unique_ptr<TSQLMGR> wHeader(TSQLMGR::CreateMgr(nullptr)), wDetail(TSQLMGR::CreateMgr(nullptr)),
      wFooter(TSQLMGR::CreateMgr(nullptr));
  // Declared after the datasets, so it is destroyed before the detail dataset it points to.
  std::unique_ptr<TDataSource> wFonte(new TDataSource(nullptr));
  FDSHeader = wHeader.get();
  FDSDetail = wDetail.get();
  FDSFooter = wFooter.get();
  FDSDetailDataSource = wFonte.get();
  // Declared last of these locals, so its destructor runs first, on an exception too: the members
  // become null before the objects behind them are freed.
  struct TLimpa {
    TExportacaoCAT44MGR& M;
    ~TLimpa() {
      M.FDSHeader = M.FDSDetail = M.FDSFooter = nullptr;
      M.FDSDetailDataSource = nullptr;
    }
  } wLimpa{*this};
  // Takes the column name because the header query filters on temp and the other two on c. Without
  // a company selector the condition is false for every row, so the three queries return nothing.
  auto Selecao = [&](const std::string& prCampo) {
    TTextoSQL w;
    if (FCodEmp)
      w << FCodEmp->GetSQLMultiSelectString(prCampo);
    else
      w << "1 = 0";
    return w;
  };
  // 1. One header row per selected company: its registration, its lines in the period, purpose and
  //    stock date.
  TTextoSQL h(
      "select temp.bdcodemp, temp.bdcnpjemp, temp.bdieemp, temp.bdnomemp, (select count(*) from OKA_EMP_TCAT44 c "
      "where c.bdcodemp = temp.bdcodemp and c.bdperiodo = ");
  // The count is a subquery, so a selected company without lines keeps its header row with 0.
  // Purpose and stock date are written as constants and are equal in all rows.
  h << FPeriodo << ") as bdtotreg, " << FFinalidade << " as bdFINALIDADE, cast(";
  h.Literal(FormatDateTime("mm/dd/yyyy", FDataEstoque)) << " as date) as bdDATAESTOQUE from tempresas temp where ";
  h << Selecao("temp.bdCODEMP") << " order by temp.bdcodemp";
  // 2. The lines of the selected companies in the period.
  TTextoSQL d(
      "select c.bdcodemp, c.bdordem, c.bdcodtipmerc, coalesce(c.bdqtd, 0) as bdqtd, coalesce(c.bdvalor, 0) as "
      "bdvalor, coalesce(c.bdtotal, 0) as bdtotal, coalesce(c.bdalqicms, 0) as bdalqicms, coalesce(c.bdivast, 0) as "
      "bdivast, coalesce(c.bdpreco, 0) as bdpreco, coalesce(c.bdimpdev, 0) as bdimpdev, m.bddescricao, u.bdapeunimed "
      "from OKA_EMP_TCAT44 c left join OKA_BASE_TTABTIPMERC m on (m.bdcodtipmerc = c.bdcodtipmerc) left join "
      "TCADPRO_VINC v on (v.bdcodemp = c.bdcodemp and v.bdcodprod = cast(c.bdcodprod as varchar(60))) left join "
      "TUNIDADEMEDIDA u on (u.bdcodunimed = v.bdcodunimed) where ");
  // The period is fixed by the filter, so this order keeps each company's lines together, which
  // the company-by-company header and footer rely on.
  d << Selecao("c.bdcodemp") << " and c.bdperiodo = " << FPeriodo << " order by c.bdcodemp, c.bdperiodo, c.bdordem";
  // 4. One footer row per selected company with lines in the period.
  TTextoSQL f("select c.bdcodemp, cast(");
  // The amounts and instalments are constants from the screen, repeated for each company. The
  // grouping folds the lines: companies 3 and 7 with 40 and 12 lines give two footer rows, not 52.
  f << FSALTOT << " as numeric(18, 2)) as bdsaltot, cast(" << FICMSDevido << " as numeric(18, 2)) as bdICMSDevido, cast("
    << FICMSRecolher << " as numeric(18, 2)) as bdICMSRecolher, " << FParcelasICMS
    << " as bdPARCELAS from OKA_EMP_TCAT44 c where " << Selecao("c.bdcodemp") << " and c.bdperiodo = " << FPeriodo
    << " group by c.bdcodemp, c.bdperiodo order by c.bdcodemp";
  FDSDetail->CommandText(d.Texto());
  wFonte->SetDataSet(FDSDetail);
  // 3. and 5. The header follows the detail's company; the components get their datasets.
  FDSHeader->CommandText(h.Texto());
  if (FGroupHeader) FGroupHeader->SetDataSet(FDSHeader);
  if (FHeader) FHeader->SetDataSet(FDSHeader);
  FDSFooter->CommandText(f.Texto());
  if (FFooter) FFooter->SetDataSet(FDSFooter);
  // Stays false when there is no generator or no line, so both cases end in the warning below.
  bool wGravou = false;
  bool wDiretorioInvalido = false;
  if (FMasterDetail) {
    // The callback goes through the member pointers, not the local datasets; called after the run
    // it would find them null and do nothing.
    FMasterDetail->SetDados(FDSDetail, wFonte.get(), FHeader, FFooter, "CAT44", [this] { SincronizaVinculados(); });
    // 6. Only with lines.
    if (!FDSDetail->IsEmpty()) wGravou = FMasterDetail->Exportar();
    wDiretorioInvalido = FMasterDetail->DiretorioInvalido();
  }
  // 7. The generator reports an invalid directory itself.
  if (wDiretorioInvalido) return;
  // The text shown is kept for GetMensagem. After an invalid directory it stays empty, as cleared
  // at the start.
  if (wGravou) {
    FMensagem = "Exportação realizada com sucesso!";
    MessageDlgKVT(FMensagem, mtInformation, {mbOK}, 0);
  } else {
    FMensagem = "Não foi possível realizar essa exportação, verifique se há lançamentos nesse período.";
    MessageDlgKVT(FMensagem, mtWarning, {mbOK}, 0);
  }
}

}  // namespace escrita
