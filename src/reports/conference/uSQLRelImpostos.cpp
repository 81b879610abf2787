#include "reports/conference/uSQLRelImpostos.h"

#include "platform/kvt/Interrupcao.h"
#include "platform/kvt/StatusProcesso.h"
#include "platform/kvt/controles/Edit_Codigo_Search_KVT.h"
#include "platform/kvt/dao/DataSource.h"
#include "platform/kvt/dao/SQLMGR.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/Edit_Date_Padrao_KVT.h"
#include "reports/conference/uProgressoRelatorio.h"

namespace escrita {

namespace SQLRelImpostos_ {

// A reference month YYYYMM as "MM/YYYY".
std::string MesAno(const std::string& prColuna) {
  return "cast(substring(cast(" + prColuna + " as varchar(6)) from 5 for 2) || '/' || substring(cast(" + prColuna +
         " as varchar(6)) from 1 for 4) as varchar(7))";
}
// An account of a posting as "code - short code" (null when the account is not in the plan).
std::string Conta(const std::string& prConta, const std::string& prPlano) {
  return "cast(" + prConta + " || ' - ' || " + prPlano + ".BDAPELIDO as varchar(80))";
}
const char* const cPlanos =
    " left outer join PLANOS_TPLA pd on (pd.BDCODPLAPADRAO = lan.BDCODPLAPADRAO and pd.BDCODTPLA = lan.BDDEBITO) "
    " left outer join PLANOS_TPLA pc on (pc.BDCODPLAPADRAO = lan.BDCODPLAPADRAO and pc.BDCODTPLA = lan.BDCREDITO) ";
std::string Lancamento(const std::string& v) {
  return " join QNAB_EMPRESAS_TLAN lan on (lan.BDCODEMP = coalesce(nullif(" + v + ".BDCODEMPNAB, 0), " + v +
         ".BDCODEMP) and lan.BDCHAVE = " + v + ".BDCHAVE) ";
}

}  // namespace SQLRelImpostos_

using namespace SQLRelImpostos_;

TSQLRelImpostos::TSQLRelImpostos(TComponent* prOwner) : TSQLRelConfValores(prOwner), FOwnerImp(prOwner) {
  FDaoDados = TSQLMGR::CreateMgr(prOwner);
  FDaoGuias = TSQLMGR::CreateMgr(prOwner);
  FDaoApuracoes = TSQLMGR::CreateMgr(prOwner);
}

TSQLRelImpostos::~TSQLRelImpostos() {
  delete FDaoDados;
  delete FDaoGuias;
  delete FDaoApuracoes;
}

std::string TSQLRelImpostos::TabelaICMS(const std::string& prUF) {
  const std::string u = UpperCase(Trim(prUF));
  if (u == "SC") return "DIMESC";
  for (const char* g : {"ES", "MG", "PR", "RJ", "RO", "SP"})
    if (u == g) return "GIA" + u;
  return "ICMSSPED";
}

std::string TSQLRelImpostos::Referencias() const {
  return " between " + std::to_string(FDataIni->GetData_AnoMesBD()) + " and " + std::to_string(FDataFim->GetData_AnoMesBD());
}

std::string TSQLRelImpostos::GetSQLEmpresas() const {
  return "select e.BDCODEMP, e.BDNOMEMP, uf.BDSIGLAUF as bdsiglauf from VW_TEMPRESAS_REF e left outer join TUF uf on "
         "(uf.BDCODUF = e.BDCODUF) where (" + GetWhereEmpresa("e.") + ") order by e.BDCODEMP";
}

// One block of the assessments: the postings linked to the worksheets of the period, per company,
// month, kind and accounts. The configuration item of a posting's account names its kind; a posting
// without one is named by its complement.
std::string TSQLRelImpostos::Bloco(const std::string& prImposto, const std::string& prTabela,
                                   const std::string& prVinculo, const std::string& prCondEmpresa,
                                   bool prPisCofins) const {
  const std::string wTipo =
      prPisCofins ? "cast(right(lan.BDCOMPL, 12) as varchar(250))"
                  : "cast(coalesce(item.BDDESCRICAO, lan.BDCOMPL) || iif(cta.BDCODNAT is null, '', ' - CFOP: ' || "
                    "coalesce((select first 1 m.BDNATUREZA from SP_MASCARA_CODNAT(cta.BDCODNAT) m), cta.BDCODNAT)) as "
                    "varchar(250))";
  return "select sum(p.BDCHAVE) as BDCHAVE, p.BDCODEMP, " + MesAno("p.BDREFERENCIA") + " as BDREFERENCIA, cast('" +
         prImposto + "' as varchar(20)) as IMPOSTO, p.TIPO, sum(p.BDVALOR) as VALOR, p.DEBITO, p.CREDITO, 0 as MODELO "
         "from (select lan.BDCHAVE, aux.BDCODEMP, aux.BDREFERENCIA, " + wTipo + " as TIPO, lan.BDVALOR, " +
         Conta("lan.BDDEBITO", "pd") + " as DEBITO, " + Conta("lan.BDCREDITO", "pc") + " as CREDITO from (select "
         "distinct a.BDCODEMP, a.BDCODPERIODO, a.BDREFERENCIA from " + prTabela + " a where a.BDREFERENCIA" +
         Referencias() + " and (" + prCondEmpresa + ")) aux join " + prVinculo + " v on (v.BDCODEMP = aux.BDCODEMP and "
         "v.BDCODPERIODO = aux.BDCODPERIODO and v.BDREFERENCIA = aux.BDREFERENCIA) " + Lancamento("v") +
         " left outer join (select BDCODEMP, BDCHAVELAN, min(BDCODPLANOONLINE) as BDCODPLANOONLINE, min(BDCHAVE) as "
         "BDCHAVE from TOL_UPDATE_CONTA group by BDCODEMP, BDCHAVELAN) up on (up.BDCODEMP = lan.BDCODEMP and "
         "up.BDCHAVELAN = lan.BDCHAVE) left outer join TCONF_CONTAS_ONLINE cta on (cta.BDCODPLANOONLINE = "
         "up.BDCODPLANOONLINE and cta.BDCHAVE = up.BDCHAVE) left outer join TITEMCONFIGONLINE item on "
         "(item.BDCODITEMONLINE = cta.BDCODITEMONLINE) " + cPlanos +
         ") p group by p.BDCODEMP, p.BDREFERENCIA, p.TIPO, p.DEBITO, p.CREDITO";
}

std::string TSQLRelImpostos::GetICMSApuracoes() {
  std::string w;
  for (FDaoDados->First(); !FDaoDados->Eof(); FDaoDados->Next()) {
    const std::string x = TabelaICMS(FDaoDados->FN("BDSIGLAUF").AsString());
    const std::string e = FDaoDados->FN("BDCODEMP").AsString();
    w += Bloco("ICMS", "OKA_EMP_T" + x + "GER", "TOL_OKA_EMP_T" + x + "GER", "a.BDCODEMP = " + e, false) + " union all ";
  }
  return w;
}

std::string TSQLRelImpostos::GetSQLApuracoes() {
  const std::string c = GetWhereEmpresa("a.");
  const std::string w = GetICMSApuracoes() + Bloco("IPI", "OKA_EMP_TIPIGERREG", "TOL_OKA_EMP_TIPIGER", c, false) +
                        " union all " + Bloco("IR/CSLL", "OKA_EMP_TIRLPGERREG", "TOL_OKA_EMP_TIRLPGER", c, false) +
                        " union all " + Bloco("Pis/Cofins", "OKA_EMP_TBLOCOMGERREG", "TOL_OKA_EMP_TBLOCOMGER", c, true);
  FLista->Clear();
  FLista->Add("SELECT DISTINCT TOT.BDCHAVE, TOT.BDCODEMP, TOT.BDREFERENCIA, TOT.IMPOSTO, TOT.TIPO, TOT.VALOR, TOT.DEBITO, "
              "TOT.CREDITO, TOT.MODELO FROM (" + w + ") TOT ORDER BY TOT.BDCODEMP, TOT.BDREFERENCIA, TOT.BDCHAVE DESC");
  return FLista->GetSQL();
}

std::string TSQLRelImpostos::GetSQLGuias() const {
  const std::string c = GetWhereEmpresa("d.");
  const std::string wGuias = "(select distinct d.BDCODEMP, d.BDREFERENCIA, d.BDCHAVEDARF, cast(d.BDCODREC as varchar(10)) "
                             "as BDCODREC, (select first 1 i.BDDESCIMP from TIMPOSTO i where i.BDCODIMP = d.BDCODIMP) as "
                             "DESCIMP from TDARFPADRAO d where (" + c + ")";
  auto Data = [](TEdit_Date_Padrao_KVT* e) { return "'" + StringReplace(e->GetData_DiaMesAno(), "/", ".", {rfReplaceAll}) + "'"; };
  const std::string wProvisoes =
      "select g.BDCODEMP, 0 as BDCHAVE, 0 as BDTRANSACAO, g.BDCHAVEDARF as bdchavedarf, 0 as bdchavepgtodarf, lan.BDDATA "
      "as bddatapgto, " + MesAno("g.BDREFERENCIA") + " as BDREFERENCIA, cast('Provisão' as varchar(20)) as TIPO, "
      "sum(lan.BDVALOR) as VALOR, " + Conta("lan.BDDEBITO", "pd") + " as DEBITO, " + Conta("lan.BDCREDITO", "pc") +
      " as CREDITO, cast(g.DESCIMP as varchar(60)) as DESIMP, g.BDCODREC as CODREC, 1 as MODELO from " + wGuias +
      " and d.BDREFERENCIA" + Referencias() + ") g join TOL_RAMSO_PROV_DARF pv on (pv.BDCODEMP = g.BDCODEMP and "
      "pv.BDCHAVEDARF = g.BDCHAVEDARF) " + Lancamento("pv") + cPlanos +
      " group by g.BDCODEMP, g.BDREFERENCIA, g.DESCIMP, g.BDCODREC, lan.BDDEBITO, pd.BDAPELIDO, lan.BDCREDITO, "
      "pc.BDAPELIDO, lan.BDCODPLAPADRAO, g.BDCHAVEDARF, lan.BDDATA";
  const std::string wPagamentos =
      "select g.BDCODEMP, lan.BDCHAVE, lan.BDTRANSACAO, g.BDCHAVEDARF, pg.BDORDEM, pg.BDDATAPGTO, " +
      MesAno("g.BDREFERENCIA") + ", iif(pd.BDCODTPLA is null, cast('Pagamento' as varchar(20)), cast('' as varchar(20))), lan.BDVALOR, " +
      Conta("lan.BDDEBITO", "pd") + ", " + Conta("lan.BDCREDITO", "pc") + ", iif(pd.BDCODTPLA is null, cast(g.DESCIMP as "
      "varchar(60)), cast('' as varchar(60))), iif(pd.BDCODTPLA is null, g.BDCODREC, cast('' as varchar(10))), 1 from " + wGuias +
      ") g join TDARFGERPGTO pg on (pg.BDCODEMP = g.BDCODEMP and pg.BDCHAVEDARF = g.BDCHAVEDARF and pg.BDDATAPGTO between " +
      Data(FDataIni) + " and " + Data(FDataFim) + ") join TOL_RAMSO_PAG_DARF pp on (pp.BDCODEMP = pg.BDCODEMP and "
      "pp.BDCHAVEDARF = pg.BDCHAVEDARF and pp.BDCHAVEPGTODARF = pg.BDORDEM) " + Lancamento("pp") + cPlanos;
  return "SELECT TOT.BDCODEMP, TOT.BDREFERENCIA, TOT.TIPO, TOT.VALOR, TOT.DEBITO, TOT.CREDITO, TOT.DESIMP, TOT.CODREC, "
         "TOT.MODELO, TOT.BDCHAVE, TOT.BDTRANSACAO, TOT.bdchavedarf, TOT.bdchavepgtodarf, TOT.bddatapgto FROM (" +
         wProvisoes + " union all " + wPagamentos +
         ") TOT ORDER BY TOT.BDCODEMP, TOT.BDREFERENCIA, TOT.bdchavedarf, TOT.bdchavepgtodarf";
}

void TSQLRelImpostos::Execute() {
  TSQLRelConfValores::Execute();
  if (GetWhereEmpresa("e.").empty())
    throw Exception("Nenhuma empresa selecionada: o relatório de impostos precisa de ao menos uma empresa.");
  const TProgressoRelatorio wProgresso(FStatusProgresso, FOwnerImp, "Carregando notas, aguarde...");
  auto Passo = [&](const char* prRotulo, int prProgresso) {
    SaiSeInterrompido("nenhum arquivo gravado.");
    if (prRotulo) FStatusProgresso->setPrimaryStatusLabel(prRotulo);
    FStatusProgresso->setPrimaryStatusProgress(prProgresso);
    FStatusProgresso->ProcessMessages();
  };
  const int wRef = FDataIni->GetData_AnoMesBD();
  for (TSQLMGR* d : {FDaoDados, FDaoApuracoes, FDaoGuias}) d->SetCompentencia(wRef);
  FDaoDados->CommandText(GetSQLEmpresas());
  Passo("Carregando apuração de guias, aguarde...", 25);
  FDaoGuias->CommandText(GetSQLGuias());
  Passo("Carregando apurações, aguarde...", 50);
  FDaoApuracoes->CommandText(GetSQLApuracoes());
  FDaoApuracoes->SetIndexFieldNamesProperty("BDCODEMP;BDREFERENCIA;BDCHAVE");
  FDaoGuias->SetIndexFieldNamesProperty("BDCODEMP;BDREFERENCIA;bdchavedarf;bdchavepgtodarf");
  Passo("Finalizando, aguarde...", 75);
  Passo(nullptr, 100);
}

void TSQLRelImpostos::SetDataSource(TComponent* prDataSet) {
  delete FDataSourceEmpRef;
  FDataSourceEmpRef = new TDataSource(FOwnerImp);
  if (prDataSet) FDataSourceEmpRef->SetDataSet(prDataSet);
}

}  // namespace escrita
