#include "import/stock/uInventarioAutomaticoDAO.h"

#include <cmath>
#include <cstdint>
#include <memory>

#include "import/stock/uMovimentosBloco1DBMGR.h"
#include "platform/enlace/servidor/SessaoUsuario.h"
#include "platform/kvt/Dialogos.h"
#include "platform/kvt/PackagesUtil.h"
#include "platform/kvt/StatusProcesso.h"
#include "platform/kvt/VerificaoNotasCanceladas.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "platform/rtl/Currency.h"

namespace escrita {

namespace uInventarioAutomaticoDAO_ {

constexpr int cTipoInventarioAutomatico = 158;
constexpr int cStatusInventarioAutomatico = 2;
constexpr int cPosseInventarioAutomatico = 1;

// " and cast(<alias>.BDCODNAT / 1000 as integer) in (...)" for a given CFOP list; nothing when empty.
TTextoSQL CondicaoCFOP(TTextoSQL::TTrecho prNatureza, const std::vector<int>& prCFOPs) {
  TTextoSQL w;
  if (prCFOPs.empty()) return w;
  w << " and cast(" << prNatureza << " / 1000 as integer) in (";
  for (size_t i = 0; i < prCFOPs.size(); ++i) {
    if (i > 0) w << ", ";
    w << prCFOPs[i];
  }
  w << ")";
  return w;
}

// The period of a date column: " and <column> between 'ini' and 'fim'".
TTextoSQL CondicaoPeriodo(TTextoSQL::TTrecho prColuna, const TParametrosInventarioAutomatico& p) {
  TTextoSQL w(" and ");
  w << prColuna << " between ";
  w.Data(p.DataIni);
  w << " and ";
  w.Data(p.DataFim);
  return w;
}

// The quantity of a product line P converted by the factor of its product and unit (1 when none).
constexpr TTextoSQL::TTrecho cQtdConvertida(
    "cast(coalesce(P.BDQTDITEM, 0) * coalesce((select first 1 F.BDFATORCONVER from TFATCONV F where F.BDCODEMP = "
    "P.BDCODEMP and F.BDCODPROD = P.BDCODPROD and F.BDCODFATCON = P.BDCODFATCON), 1) as numeric(15, 6))");

// From and where of the counted incoming product lines of the period (headers M, items I, lines P).
TTextoSQL OrigemEntradas(const TParametrosInventarioAutomatico& p) {
  TTextoSQL w(
      " from OKA_EMP_TMOVENT M join OKA_EMP_TMOVENTITENS I on (I.BDCODEMP = M.BDCODEMP and I.BDCHAVE = M.BDCHAVE) "
      "join OKA_EMP_TMOVPROENT P on (P.BDCODEMP = I.BDCODEMP and P.BDCHAVE = I.BDCHAVE and P.BDORDEM = I.BDORDEM) "
      "where M.BDCODEMP = ");
  w << p.CodEmp << CondicaoPeriodo("M.BDDATAENTRADAENT", p) << " and ";
  return w;
}

std::string Entradas(const TParametrosInventarioAutomatico& p) {
  TTextoSQL w("select M.BDCODEMP, P.BDCODPROD, ");
  w << cQtdConvertida << " as QTDENT, cast(0 as numeric(15, 6)) as QTDSAI, ";
  if (p.ValorUnitario == vuiMedio)
    w << "cast(P.BDVLRITEM as numeric(15, 6))";
  else
    w << "cast(cast(P.BDVLRITEM as double precision) / (case when " << cQtdConvertida << " > 0 then "
      << cQtdConvertida << " else 1 end) as numeric(15, 6))";
  w << " as VLR" << OrigemEntradas(p);
  return w.Texto() + TVerificaoNotasCanceladas::GetSQLDiferenteCancelada("M") +
         CondicaoCFOP("I.BDCODNAT", p.CFOPEnt).Texto();
}

std::string Saidas(const TParametrosInventarioAutomatico& p) {
  TTextoSQL w("select M.BDCODEMP, P.BDCODPROD, cast(0 as numeric(15, 6)) as QTDENT, ");
  w << cQtdConvertida
    << " as QTDSAI, cast(null as numeric(15, 6)) as VLR from OKA_EMP_TMOVSAI M join OKA_EMP_TMOVSAIITENS I on "
       "(I.BDCODEMP = M.BDCODEMP and I.BDCHAVE = M.BDCHAVE) join OKA_EMP_TMOVPROSAI P on (P.BDCODEMP = I.BDCODEMP and "
       "P.BDCHAVE = I.BDCHAVE and P.BDORDEM = I.BDORDEM) where M.BDCODEMP = "
    << p.CodEmp << CondicaoPeriodo("M.BDDATAEMISSAO", p) << " and ";
  return w.Texto() + TVerificaoNotasCanceladas::GetSQLDiferenteCancelada("M") +
         CondicaoCFOP("I.BDCODNAT", p.CFOPSai).Texto();
}

std::string DocumentosECF(const TParametrosInventarioAutomatico& p) {
  TTextoSQL w(
      "select D.BDCODEMP, T.BDCODPROD, cast(0 as numeric(15, 6)) as QTDENT, cast(coalesce(T.BDQTDITEM, 0) * "
      "coalesce((select first 1 F.BDFATORCONVER from TFATCONV F where F.BDCODEMP = T.BDCODEMP and F.BDCODPROD = "
      "T.BDCODPRODFATCON and F.BDCODFATCON = T.BDCODFATCON), 1) as numeric(15, 6)) as QTDSAI, cast(null as "
      "numeric(15, 6)) as VLR from OKA_EMP_TDOCECF D join OKA_EMP_TITEMDOCECF T on (T.BDCODEMP = D.BDCODEMP and "
      "T.BDCHAVE = D.BDCHAVE and T.BDORDEMDOCECF = D.BDORDEMDOCECF) where D.BDCODEMP = ");
  w << p.CodEmp << CondicaoPeriodo("D.BDDATAEMI", p) << " and ";
  return w.Texto() + TVerificaoNotasCanceladas::GetSQLDiferenteCancelada("D") +
         CondicaoCFOP("T.BDCODNAT", p.CFOPSai).Texto();
}

// Lines of the company's Redução Z readings of the period in table prTabela (quantity prQtd).
TTextoSQL ReducaoZ(const TParametrosInventarioAutomatico& p, TTextoSQL::TTrecho prTabela,
                   TTextoSQL::TTrecho prQtd, bool prComCFOP) {
  TTextoSQL w("select R.BDCODEMP, C.BDCODPROD, cast(0 as numeric(15, 6)) as QTDENT, cast(coalesce(");
  w << prQtd << ", 0) as numeric(15, 6)) as QTDSAI, cast(null as numeric(15, 6)) as VLR from OKA_EMP_TREDZ R join "
    << prTabela << " C on (C.BDCODEMP = R.BDCODEMP and C.BDCHAVE = R.BDCHAVE) where R.BDCODEMP = " << p.CodEmp
    << CondicaoPeriodo("R.BDDATAREDZ", p);
  if (prComCFOP) w << CondicaoCFOP("C.BDCODNAT", p.CFOPSai);
  return w;
}

// The unit value of the product's most recent counted incoming line of the period (the same
// cancellation and CFOP filters as the incoming movements).
std::string UltimaEntrada(const TParametrosInventarioAutomatico& p) {
  TTextoSQL w("(select first 1 cast(cast(P.BDVLRITEM as double precision) / (case when ");
  w << cQtdConvertida << " > 0 then " << cQtdConvertida << " else 1 end) as numeric(15, 6))" << OrigemEntradas(p);
  return w.Texto() + TVerificaoNotasCanceladas::GetSQLDiferenteCancelada("M") +
         CondicaoCFOP("I.BDCODNAT", p.CFOPEnt).Texto() +
         " and P.BDCODPROD = X.BDCODPROD order by M.BDDATAENTRADAENT desc, M.BDCHAVE desc)";
}

}  // namespace uInventarioAutomaticoDAO_

using namespace uInventarioAutomaticoDAO_;

TInventarioAutomaticoDAO* TInventarioAutomaticoDAO::CreateMGR(TComponent* prOwner) {
  return CriaDAO<TInventarioAutomaticoDAO>(prOwner, "dmKVTConsulta", "TBSQL", "TSQL", 0, tpTable, "");
}

void TInventarioAutomaticoDAO::Show(TComponent* prSender, TComponent* prEditCodEmp) {
  TPackagesUtil::CarregaFormParamsObj("TfrInventarioAutomatico", prSender, {TObjetoTela(prEditCodEmp)});
}

std::string TInventarioAutomaticoDAO::SQLMovimentos(const TParametrosInventarioAutomatico& p) {
  const std::string wMovimentos = Entradas(p) + " union all " + Saidas(p) + " union all " + DocumentosECF(p) +
                                  " union all " + ReducaoZ(p, "OKA_EMP_TREDZC425", "C.BDQTDACU", true).Texto() +
                                  " union all " + ReducaoZ(p, "OKA_EMP_TREDZC425ALIQ", "C.BDQTDACU", true).Texto() +
                                  " union all " + ReducaoZ(p, "OKA_EMP_TREDZ60I", "C.BDQUANTIDADE", false).Texto();
  std::string wValor;
  switch (p.ValorUnitario) {
    case vuiMenor: wValor = "min(X.VLR)"; break;
    case vuiMaior: wValor = "max(X.VLR)"; break;
    case vuiMedio: wValor = "sum(X.VLR)"; break;
    default: wValor = UltimaEntrada(p); break;
  }
  // The previous inventory: the product's rows of its highest reference before the period (their
  // quantities summed, so that rows of several possessions do not multiply the movements).
  TTextoSQL wAnterior(
      "(select max(V.BDREFINV) from OKA_EMP_TMOVINV V where V.BDCODEMP = X.BDCODEMP and V.BDCODPROD = X.BDCODPROD and "
      "V.BDREFINV < ");
  wAnterior << p.RefIni << ")";
  return "select X.BDCODEMP, X.BDCODPROD, " + wAnterior.Texto() +
         " as BDREFINV, (select sum(V2.BDQTDINV) from OKA_EMP_TMOVINV V2 where V2.BDCODEMP = X.BDCODEMP and "
         "V2.BDCODPROD = X.BDCODPROD and V2.BDREFINV = " +
         wAnterior.Texto() + ") as BDQTDINV, sum(X.QTDENT) as BDQTDENT, sum(X.QTDSAI) as BDQTDSAI, " + wValor +
         " as BDVLRUNI from (" + wMovimentos +
         ") X where X.BDCODPROD is not null group by X.BDCODEMP, X.BDCODPROD order by X.BDCODEMP, X.BDCODPROD";
}

bool TInventarioAutomaticoDAO::ExecutaProcesso(const TParametrosInventarioAutomatico& p) {
  if (p.ValorUnitario < vuiMenor || p.ValorUnitario > vuiUltimo) {
    DlgErroOk("Regra de valor unitário inválida para o inventário automático.");
    return false;
  }
  std::unique_ptr<TfrStatusProcesso> wStatus(TfrStatusProcesso::createStatusProcess(nullptr, tspSingleProgressCancel));
  wStatus->SetVisibleSecondaryProgressBar(false);
  wStatus->setPrimaryStatusLabel("Carregando lançamentos de inventário existentes no período...");

  std::unique_ptr<TInventarioAutomaticoDAO> wExistentes(CreateMGR(nullptr));
  TTextoSQL wSqlExistentes("select BDCODEMP, BDCHAVE, BDCODPROD from OKA_EMP_TMOVINV where BDCODEMP = ");
  wSqlExistentes << p.CodEmp << " and BDREFINV between " << p.RefIni << " and " << p.RefFim
                 << " order by BDCODPROD, BDCHAVE";
  wExistentes->CommandText(wSqlExistentes.Texto(), eaOpen);

  wStatus->setPrimaryStatusLabel("Carregando lançamentos de entrada e saída no período...");
  SetControlMemory(true);
  CommandText(SQLMovimentos(p), eaOpen);

  const int wUsuario = WP_CODIGOUSUARIO();
  std::vector<std::string> wExclusoes, wInclusoes;
  const int wTotal = RecordCount();
  int wLinha = 0;
  for (First(); !Eof(); Next()) {
    ++wLinha;
    wStatus->setPrimaryStatusLabel("Validando lançamentos do período...");
    wStatus->setPrimaryStatusProgress(static_cast<int>(std::lround(wLinha * 100.0 / wTotal)));
    const int wEmp = FieldByName("BDCODEMP").AsInteger();
    const int wProd = FieldByName("BDCODPROD").AsInteger();
    const bool wTemExistente = wExistentes->SearchKey("BDCODEMP;BDCODPROD", {Variant(wEmp), Variant(wProd)});
    if (wTemExistente && p.JaLancado != 1) continue;

    const Currency wQtdEnt = FieldByName("BDQTDENT").AsCurrency();
    double wUnitario = FieldByName("BDVLRUNI").AsFloat();
    if (p.ValorUnitario == vuiMedio && wQtdEnt > Currency(0)) wUnitario = wUnitario / wQtdEnt.ToDouble();
    const Currency wQtd = FieldByName("BDQTDINV").AsCurrency() + wQtdEnt - FieldByName("BDQTDSAI").AsCurrency();
    const bool wGrava = wQtd > Currency(0) || (wQtd == Currency(0) && !p.IgnZero) || (wQtd < Currency(0) && !p.IgnNegativo);
    if (!wGrava) continue;
    const Currency wTotalInv(wQtd.ToDouble() * wUnitario);

    if (wTemExistente) {
      // Every stored row of the product in the reference range gives way to the new one.
      for (bool wAchou = true; wAchou && !wExistentes->Eof();) {
        TTextoSQL d("delete from OKA_EMP_TMOVINV where BDCODEMP = ");
        d << wEmp << " and BDCHAVE = " << wExistentes->FieldByName("BDCHAVE").AsInteger();
        wExclusoes.push_back(d.Texto());
        wExistentes->Next();
        wAchou = !wExistentes->Eof() && wExistentes->FieldByName("BDCODEMP").AsInteger() == wEmp &&
                 wExistentes->FieldByName("BDCODPROD").AsInteger() == wProd;
      }
    }
    const int wChave = TOKA_EMP_TMOVINVMGR::GetChaveInventario_Integracao(wEmp, 1);
    // The unit value keeps six decimals (the column is floating).
    const int64_t wUnitarioMicro = std::llround(wUnitario * 1000000.0);
    TTextoSQL i(
        "insert into OKA_EMP_TMOVINV (BDCODEMP, BDCHAVE, BDCODPOSSE, BDCODPROD, BDREFINV, BDQTDINV, BDVLRUNITINV, "
        "BDCODUSU, BDCODTIPO, BDDATALAN, BDHORALAN, BDCODSTATUSLAN, BDDATAINCLUSAO, BDHORAINCLUSAO, BDCODUSUINCLU, "
        "BDTIPOLANINCLU, BDVLRTOTALINV, BDVLRITEMIR) values (");
    i << wEmp << ", " << wChave << ", " << cPosseInventarioAutomatico << ", " << wProd << ", " << p.RefFim << ", "
      << wQtd << ", cast(" << wUnitarioMicro << " as double precision) / 1000000, " << wUsuario << ", "
      << cTipoInventarioAutomatico << ", current_date, current_time, " << cStatusInventarioAutomatico
      << ", current_date, current_time, " << wUsuario << ", " << cTipoInventarioAutomatico << ", " << wTotalInv
      << ", " << (p.VlrIR == 0 ? Currency(0) : wTotalInv) << ")";
    wInclusoes.push_back(i.Texto());
  }
  SetControlMemory(false);

  if (wInclusoes.empty()) {
    wStatus->Finalize();
    DlgInfOk("Nenhum inventário encontrado com os filtros informados.");
    return false;
  }
  wStatus->setPrimaryStatusLabel("Gravando novos registros de inventário...");
  std::vector<std::string> wScript = std::move(wExclusoes);
  wScript.insert(wScript.end(), wInclusoes.begin(), wInclusoes.end());
  const bool wGravou = Executa_ScriptGravacao(wScript, "o inventário");
  wStatus->Finalize();
  if (wGravou) DlgInfOk("Processo executado com sucesso!");
  return wGravou;
}

}  // namespace escrita
