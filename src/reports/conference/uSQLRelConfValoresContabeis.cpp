#include "reports/conference/uSQLRelConfValoresContabeis.h"

#include <memory>
#include <vector>

#include "entries/accounting/uLancamentoOnlineDBMGR.h"
#include "entries/accounting/uTOL_OKA_EMP_TMOVPADRAODB.h"
#include "entries/headers/uLancamentoEntradaDB.h"
#include "entries/headers/uLancamentoSaidaDB.h"
#include "entries/headers/uLancamentoServicoDB.h"
#include "entries/headers/uOKA_EMP_TMOVDEMAISDOC_F100.h"
#include "platform/kvt/Interrupcao.h"
#include "platform/kvt/StatusProcesso.h"
#include "platform/kvt/VerificaoDataServico.h"
#include "platform/kvt/VerificaoNotasCanceladas.h"
#include "platform/kvt/controles/Edit_Codigo_Search_KVT.h"
#include "platform/kvt/dao/ClientDataSet.h"
#include "platform/kvt/dao/ConfContasOnlineRefMGR.h"
#include "platform/kvt/dao/DataSource.h"
#include "platform/kvt/dao/EmpresasMGR.h"
#include "platform/kvt/dao/SQLMGR.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/CheckBox_Padrao_KVT.h"
#include "platform/vcl/Edit_Date_Padrao_KVT.h"
#include "platform/vcl/StdCtrls.h"
#include "redz/uOKA_EMP_TREDZDBMGR.h"
#include "reports/conference/uProgressoRelatorio.h"

namespace escrita {

// What tells the entries statement from the exits one.
struct TSQLRelConfValoresContabeis::TModeloNotas {
  bool Entrada;
  const char* Tabela;
  const char* Itens;
  const char* Vinculo;
  const char* ChaveVinculo;
  const char* Rateio;
  const char* Data;
  const char* C100;
  const char* D100;
  const char* Funrural;
  const char* SomaFunrural;
  const char* FormulaFunrural;
  const char* FormulaDesconto;
  const char* DifAliq;
  const char* DifPr;
  const char* ClassifDesconto;
  const char* ColunaDesconto;
};

namespace SQLRelConfValoresContabeis_ {


// The posting of a link row: in the books of the company the link names (its own without one).
std::string Lancamento(const std::string& prVinc, const std::string& prLan, const std::string& prJuncao = "join") {
  return " " + prJuncao + " QNAB_EMPRESAS_TLAN " + prLan + " on (" + prLan + ".BDCODEMP = coalesce(nullif(" + prVinc +
         ".BDCODEMPNAB, 0), " + prVinc + ".BDCODEMP) and " + prLan + ".BDCHAVE = " + prVinc + ".BDCHAVE) ";
}

// The names of the posting's two accounts.
const char* const cNomesContas =
    " left outer join PLANOS_TPLA deb on (deb.BDCODPLAPADRAO = lan.BDCODPLAPADRAO and deb.BDCODTPLA = lan.BDDEBITO) "
    " left outer join PLANOS_TPLA cre on (cre.BDCODPLAPADRAO = lan.BDCODPLAPADRAO and cre.BDCODTPLA = lan.BDCREDITO) ";
const char* const cColunasLancamento =
    ", lan.BDDEBITO as bddebito, deb.BDNOMTPLA as BDNOMCTADEB, lan.BDCREDITO as bdcredito, cre.BDNOMTPLA as BDNOMCTACRE, "
    "lan.BDCOMPL as bdcompl ";

std::string Primeiros(bool prLigado) { return prLigado ? std::string(" ") : std::string(" first 0 "); }

std::string Valor(const std::string& prExpr) { return "coalesce(" + prExpr + ", 0)"; }

}  // namespace SQLRelConfValoresContabeis_

using namespace SQLRelConfValoresContabeis_;

TSQLRelConfValoresContabeis::TSQLRelConfValoresContabeis(TComponent* prOwner) : TSQLRelConfValores(prOwner) {
  FDAOReducaoZ = TOKA_EMP_TREDZMGR::CreateMGR(prOwner, false, false, false);
  FDAOChaveCont = TTOL_OKA_EMP_TREDZVARCFOPMGR::CreateMgr(prOwner, false, false);
  FDAOTotalContas = TTOL_OKA_EMP_TMOVENTMGR::CreateMgr(prOwner, false, false);
  FDAOMovEnt = TLancamentoEntradaMGR::CreateMgr(prOwner, false, false, false);
  FDAOMovSai = TLancamentoSaidaMGR::CreateMgr(prOwner, false, false, false);
  FDAOMovSerE = TLancamentoServicoMGR::CreateMgr(prOwner, false, false);
  FDAOMovSerR = TLancamentoServicoMGR::CreateMgr(prOwner, false, false);
  FDAODemaisDoc = TOKA_EMP_TMOVDEMAISDOC_F100MGR::CreateMgr(prOwner, false, false);
}

TSQLRelConfValoresContabeis::~TSQLRelConfValoresContabeis() {
  delete FDAOReducaoZ;
  delete FDAODemaisDoc;
  delete FDAOMovEnt;
  delete FDAOMovSai;
  delete FDAOMovSerE;
  delete FDAOMovSerR;
  delete FDAOChaveCont;
  delete FDAOTotalContas;
}

// ---- Conditions -----------------------------------------------------------------------------

std::string TSQLRelConfValoresContabeis::CondEmpresa(const std::string& prAlias) const {
  const std::string w = GetWhereEmpresa(prAlias);
  return w.empty() ? std::string() : " and (" + w + ") ";
}

int TSQLRelConfValoresContabeis::Referencia() const { return FDataIni->GetData_AnoMesBD(); }

// Per company of the selection, its on-line plan at the period's first month (the latest entry
// parameters not after it) and the plan's integration types.
std::string TSQLRelConfValoresContabeis::Plano(const std::string& prAlias) const {
  const std::string r = std::to_string(Referencia());
  return " join (select par.BDCODEMP, pl.BDCODPLANOONLINE, pl.BDTIPOINTICMS, pl.BDTIPOINTIPI, pl.BDTIPOINTPIS, "
         "pl.BDTIPOINTCOFINS, pl.BDTIPOINTISS, pl.BDTIPOINTIR, coalesce(par.BDTIPOINTDESCONTO, 0) as BDTIPOINTDESCONTO "
         "from OKA_EMP_TPARLANCAMENTOS par join TPLANO_CONF_ONLINE pl on (pl.BDCODPLANOONLINE = par.BDCODPLANOONLINE) "
         "where par.BDREFERENCIA = (select max(q.BDREFERENCIA) from OKA_EMP_TPARLANCAMENTOS q where q.BDCODEMP = "
         "par.BDCODEMP and q.BDREFERENCIA <= " + r + ")" + CondEmpresa("par.") + ") " + prAlias + " on (" + prAlias +
         ".BDCODEMP = mov.BDCODEMP) ";
}

// ---- Work table and settings -----------------------------------------------------------------

void TSQLRelConfValoresContabeis::InsereTemporarias() {
  FLista->Clear();
  FLista->Add("DELETE FROM TCONF_CONTAS_TODAS_REF_TMP");
  std::string w =
      "INSERT INTO TCONF_CONTAS_TODAS_REF_TMP (BDCODPLANOONLINE, BDCHAVE, BDREFCTA, BDCODPLAPADRAO, BDCODTPHI, "
      "BDCONTADEBPROV, BDCONTACREDPROV, BDCODHISTPROV, BDCODCOMPHISTPROV, BDCONTADEBPGTO, BDCONTACREDPGTO, "
      "BDCODHISTPGTO, BDCODCOMPHISTPGTO, BDCOPYTITULO, BDCHAVEVINC) "
      "select distinct cta.BDCODPLANOONLINE, cta.BDCHAVE, coalesce(src.BDREFINI, cta.BDREFINI, 0), cta.BDCODPLAPADRAO, "
      "cast(null as integer), cta.BDCONTADEBPROV, cta.BDCONTACREDPROV, cta.BDHISTORICOPROV, cta.BDCOMPHISTPROV, "
      "cta.BDCONTADEBPGTO, cta.BDCONTACREDPGTO, cta.BDHISTORICOPGTO, cta.BDCOMPHISTPGTO, cast(null as varchar(5)), "
      "cta.BDCHAVEVINC "
      "from VW_TEMPRESAS_REF_MAX_MIN emp "
      "join TCONF_CONTAS_ONLINE cta on (cta.BDCODPLANOONLINE = emp.BDCODPLANOONLINE) "
      "left outer join TCONF_CONTAS_ONLINE src on (src.BDCODPLANOONLINE = cta.BDCODPLANOONLINE and src.BDCHAVE = "
      "coalesce(cta.BDCHAVEVINC, cta.BDCHAVE)) "
      "where (coalesce(cta.BDCLASSIFICACAO, cta.BDCLASSIFBUSCA) like '03.%')" +
      CondEmpresa("emp.");
  if ((Marcado(FEntrada) || Marcado(FSaida)) && !Marcado(FServico) && !Marcado(FReducaoZ) && !Marcado(FDemaisDoc))
    w += " and (cta.BDFORMULA like 'DIFALDEST%' or cta.BDFORMULA like 'FCPDEST%' or cta.BDFORMULA like 'DIFALREM%' or "
         "cta.BDFORMULA like 'NAT%DIF(%)' or cta.BDFORMULA like 'NAT%DESC(%)' or cta.BDFORMULA like 'NAT%ICMSFCPST%' "
         "or cta.BDFORMULA like '%FUNRURAL%' or cta.BDFORMULA like 'NAT%ANTEC(%)' or cta.BDFORMULA like '%DESC')";
  FLista->Add(w);
  std::unique_ptr<TSQLMGR> wSQL(TSQLMGR::CreateMgr(FOwner));
  const std::string wErro = Trim(wSQL->Executa_Script(*FLista));
  if (!wErro.empty()) throw Exception("Erro ao carregar as contas! " + wErro);
}

int TSQLRelConfValoresContabeis::GetDifAliqEmp(int prCodEmp, int prRef) {
  std::unique_ptr<TSQLMGR> q(TSQLMGR::CreateMgr(FOwner));
  q->CommandText("select first 1 coalesce(BDTIPODIF, 2) as BDTIPODIF from OKA_BASE_TEMPPARINTEG where BDCODEMP = " +
                 std::to_string(prCodEmp) + " and BDREFEMP <= " + std::to_string(prRef) + " order by BDREFEMP desc");
  return q->IsEmpty() ? 2 : q->FN("BDTIPODIF").AsInteger();
}

// ---- Goods and services statements -----------------------------------------------------------

namespace SQLRelConfValoresContabeis_ {

const TSQLRelConfValoresContabeis::TModeloNotas cEntradas{true,
                                                    "OKA_EMP_TMOVENT",
                                                    "OKA_EMP_TMOVENTITENS",
                                                    "TOL_OKA_EMP_TMOVENT",
                                                    "BDCHAVEENT",
                                                    "TOL_OKA_EMP_TMOVRATENT",
                                                    "BDDATAENTRADAENT",
                                                    "OKA_EMP_TC100ENT",
                                                    "OKA_EMP_TD100ENT",
                                                    "OKA_EMP_TMOVENTFUNRURAL",
                                                    "coalesce(BDVLRFUNRURAL,0) + coalesce(BDVLRFPAS,0) + "
                                                    "coalesce(BDVLRGILRAT,0) + coalesce(BDROYALTIES,0)",
                                                    "ENTFUNRURALPJ",
                                                    "ENTDESC",
                                                    "OKA_EMP_TMOVENTDIFALIQ",
                                                    "OKA_EMP_TMOVENTDIFPR",
                                                    "03.001.000000001.000000001.000000081",
                                                    "BDCONTACREDPROV"};
const TSQLRelConfValoresContabeis::TModeloNotas cSaidas{false,
                                                  "OKA_EMP_TMOVSAI",
                                                  "OKA_EMP_TMOVSAIITENS",
                                                  "TOL_OKA_EMP_TMOVSAI",
                                                  "BDCHAVESAI",
                                                  "TOL_OKA_EMP_TMOVRATSAI",
                                                  "BDDATAEMISSAO",
                                                  "OKA_EMP_TC100SAI",
                                                  "OKA_EMP_TD100SAI",
                                                  "OKA_EMP_TMOVSAIFUNRURAL",
                                                  "coalesce(BDVLRFUNRURAL,0) + coalesce(BDVLRSENAR,0) + "
                                                  "coalesce(BDVLRGILRAT,0)",
                                                  "SAIFUNRURALPJ",
                                                  "SAIDESC",
                                                  "OKA_EMP_TMOVSAIDIFALIQ",
                                                  "OKA_EMP_TMOVSAIDIFPR",
                                                  "03.001.000000001.000000002.000000088",
                                                  "BDCONTADEBPROV"};
const TSQLRelConfValoresContabeis::TModeloNotas cServicos{false,
                                                    "OKA_EMP_TMOVSER",
                                                    "OKA_EMP_TMOVSERITENS",
                                                    "TOL_OKA_EMP_TMOVSER",
                                                    "BDCHAVESER",
                                                    "TOL_OKA_EMP_TMOVRATSER",
                                                    nullptr,
                                                    nullptr,
                                                    nullptr,
                                                    nullptr,
                                                    nullptr,
                                                    nullptr,
                                                    nullptr,
                                                    nullptr,
                                                    nullptr,
                                                    nullptr,
                                                    nullptr};

}  // namespace SQLRelConfValoresContabeis_

// One statement of goods notes (prN of entries or exits) or of services (prN of services, prTipLan
// 0 issued or 1 received): the fiscal part and the accounting part grouped per line and posting,
// the posting's accounts and names, the documents whose totals differ, the apportionment postings.
namespace SQLRelConfValoresContabeis_ {
struct TConstrutor {
  const TSQLRelConfValoresContabeis::TModeloNotas& N;
  bool Servico;
  int TipLan;
  std::string Data{};     // the date expression of the document alias "mov"
  std::string Filtro{};   // the document filter on "mov" (period, not cancelled, companies, kind)
  std::string Plano{};    // the plan join on "mov"
  std::string CondVinc{}; // the company condition on the link alias "v."

  std::string Vinculo(const std::string& a) const {
    return " left outer join " + std::string(N.Vinculo) + " " + a + " on (" + a + ".BDCODEMP = it.BDCODEMP and " + a +
           "." + N.ChaveVinculo + " = it.BDCHAVE and " + a + ".BDORDEM = it.BDORDEM) ";
  }
  std::string SemRateio() const {
    return " and not exists (select 1 from " + std::string(N.Rateio) +
           " rat where rat.BDCODEMP = it.BDCODEMP and rat.BDCHAVELAN = it.BDCHAVE and rat.BDORDEM = it.BDORDEM) ";
  }
  std::string Linhas() const {
    return " join " + std::string(N.Itens) + " it on (it.BDCODEMP = mov.BDCODEMP and it.BDCHAVE = mov.BDCHAVE) ";
  }
  std::string Natureza() const {
    return " join OKA_BASE_TNATOP nat on (nat.BDCODNAT = it.BDCODNAT and COALESCE(nat.BDCONTABILIZA,'FALSE') = 'TRUE') ";
  }
  // The counts of the special postings of a document (goods), or of its discount postings
  // (services), one row per document of the statement's own filter (an entry by its entry date).
  std::string Difal(int prRef) const {
    if (Servico)
      return " left outer join (select BDCODEMP, BDCHAVESER as BDCHAVE, count(*) as BDDESCDOC from TOL_OKA_EMP_TMOVSER "
             "where BDFORMULA like '%DESC%' group by BDCODEMP, BDCHAVESER) difal on (difal.BDCODEMP = mov.BDCODEMP and "
             "difal.BDCHAVE = mov.BDCHAVE) ";
    const std::string L = "(case mov.BDCONDPGTO when 0 then 'V' when 1 then 'P' else 'O' end)";
    const std::string Nn = "it.BDCODNAT";
    auto f = [&](const std::string& a, const std::string& b) { return "'" + a + "' || " + L + " || '" + b + "(' || " + Nn + " || ')'"; };
    std::string wNomes = f("DIFALDEST", "") + ", " + f("FCPDEST", "") + ", " + f("DIFALREM", "") + ", " +
                         f("NAT", "ICMSFCPST") + ", " + f("NAT", "DIF") + ", " + f("NAT", "DESC") + ", '" +
                         N.FormulaFunrural + "', '" + N.FormulaDesconto + "'";
    if (N.Entrada) wNomes += ", " + f("NAT", "ANTEC");
    const std::string S = "coalesce(par.BDTIPODIF, 2)";
    const std::string r = std::to_string(prRef);
    return " left outer join (select mov.BDCODEMP, mov.BDCHAVE, "
           "sum(iif(v.BDFORMULA like 'DIFALDEST%', 1, 0)) as BDDIFALDEST, "
           "sum(iif(v.BDFORMULA like 'FCPDEST%', 1, 0)) as BDFCPDEST, "
           "sum(iif(v.BDFORMULA like 'DIFALREM%', 1, 0)) as BDDIFALREM, "
           "sum(iif(v.BDFORMULA like 'NAT%DIF(%', 1, 0)) as BDDIFALIQ, "
           "sum(iif(v.BDFORMULA like 'NAT%DESC(%', 1, 0)) as BDDESC, "
           "sum(iif(v.BDFORMULA = '" + std::string(N.FormulaDesconto) + "', 1, 0)) as BDDESCDOC, "
           "sum(iif(v.BDFORMULA like '%ICMSFCPST%', 1, 0)) as BDICMSFCPST, "
           "sum(iif(v.BDFORMULA like '%FUNRURALPJ', 1, 0)) as BDFUNRURALPJ, "
           "sum(iif(v.BDFORMULA like 'NAT%ANTEC(%)', 1, 0)) as BDANTEC, "
           "max(iif(" + S + " in (0, 1), " + S + ", uf.BDDIFALIQPOR)) as BDDIFALIQPOR "
           "from " + std::string(N.Tabela) + " mov "
           "left outer join VW_TEMPRESAS_REF emp on (emp.BDCODEMP = mov.BDCODEMP) "
           "left outer join TUF uf on (uf.BDCODUF = emp.BDCODUF) "
           "left outer join OKA_BASE_TEMPPARINTEG par on (par.BDCODEMP = mov.BDCODEMP and par.BDREFEMP = (select "
           "max(p2.BDREFEMP) from OKA_BASE_TEMPPARINTEG p2 where p2.BDCODEMP = mov.BDCODEMP and p2.BDREFEMP <= " + r + ")) " +
           Linhas() +
           " left outer join " + N.Vinculo + " v on (v.BDCODEMP = mov.BDCODEMP and v." + N.ChaveVinculo +
           " = mov.BDCHAVE and v.BDORDEM = it.BDORDEM and v.BDFORMULA in (" + wNomes + ")) "
           "where " + Filtro + " group by mov.BDCODEMP, mov.BDCHAVE) difal on (difal.BDCODEMP = mov.BDCODEMP and "
           "difal.BDCHAVE = mov.BDCHAVE) ";
  }
  // The amounts of each line's document and of the line itself, joined per line.
  std::string Montantes() const {
    if (Servico) return std::string();
    std::string w = " left outer join " + std::string(N.C100) + " c100 on (c100.BDCODEMP = mov.BDCODEMP and c100.BDCHAVE = "
                    "mov.BDCHAVE) left outer join " + N.D100 + " d100 on (d100.BDCODEMP = mov.BDCODEMP and d100.BDCHAVE = "
                    "mov.BDCHAVE) left outer join (select BDCODEMP, BDCHAVE, sum(" + N.SomaFunrural + ") as BDVLR from " +
                    N.Funrural + " group by BDCODEMP, BDCHAVE) fun on (fun.BDCODEMP = mov.BDCODEMP and fun.BDCHAVE = "
                    "mov.BDCHAVE) left outer join (select BDCODEMP, BDCHAVE, BDORDEM, sum(BDVLRDIFENTALIQ) as BDVLR from " +
                    N.DifAliq + " group by BDCODEMP, BDCHAVE, BDORDEM) difaliq on (difaliq.BDCODEMP = it.BDCODEMP and "
                    "difaliq.BDCHAVE = it.BDCHAVE and difaliq.BDORDEM = it.BDORDEM) left outer join (select BDCODEMP, "
                    "BDCHAVE, BDORDEM, sum(BDIMPRECOLHER) as BDVLR from " + N.DifPr + " group by BDCODEMP, BDCHAVE, "
                    "BDORDEM) difpr on (difpr.BDCODEMP = it.BDCODEMP and difpr.BDCHAVE = it.BDCHAVE and difpr.BDORDEM = "
                    "it.BDORDEM) ";
    if (N.Entrada)
      w += " left outer join (select BDCODEMP, BDCHAVE, BDORDEM, sum(BDVLRANT) as BDVLR from OKA_EMP_TMOVENTANTPR group "
           "by BDCODEMP, BDCHAVE, BDORDEM) ant on (ant.BDCODEMP = it.BDCODEMP and ant.BDCHAVE = it.BDCHAVE and "
           "ant.BDORDEM = it.BDORDEM) ";
    return w;
  }
  // The fiscal value of a line without its document's amounts.
  std::string ValorLinha() const {
    if (Servico)
      return "coalesce(it.BDVLRCONTAB,0) + iif(plano.BDTIPOINTISS = 0, coalesce(it.BDVLRISSSER,0), 0) + "
             "iif(plano.BDTIPOINTPIS = 0, coalesce(it.BDVLRPIS,0), 0) + iif(plano.BDTIPOINTCOFINS = 0, "
             "coalesce(it.BDVLRCOFINS,0), 0)";
    std::string w =
        "coalesce(it.BDVLRCONTAB,0) + iif(plano.BDTIPOINTICMS = 0, coalesce(it.BDVLRST,0) + coalesce(it.BDVLRICMS,0), 0) "
        "+ iif(plano.BDTIPOINTIPI = 0, coalesce(it.BDVLRIPI,0), 0) + iif(plano.BDTIPOINTPIS = 0, coalesce(it.BDVLRPIS,0), 0) "
        "+ iif(plano.BDTIPOINTCOFINS = 0, coalesce(it.BDVLRCOFINS,0), 0) "
        "+ iif(coalesce(difal.BDDIFALIQ,0) > 0, IIF(difal.BDDIFALIQPOR = 0, coalesce(difpr.BDVLR,0), "
        "coalesce(difaliq.BDVLR,0)), 0) "
        "+ iif(coalesce(difal.BDDESC,0) > 0, coalesce(it.BDDESCONTO,0), 0) "
        "+ iif(coalesce(difal.BDICMSFCPST,0) > 0, coalesce(it.BDFCPRETIDO,0), 0)";
    if (N.Entrada) w += " + iif(coalesce(difal.BDANTEC,0) > 0, coalesce(ant.BDVLR,0), 0)";
    return w;
  }
  // The document's own amounts (electronic-invoice DIFAL and FCP, rural contributions).
  std::string ValorDocumento() const {
    if (Servico) return "0";
    return "iif(coalesce(difal.BDDIFALDEST,0) > 0, coalesce(c100.BDVLRICMS_UF_DEST, d100.BDVLRICMS_UF_DEST, 0), 0) "
           "+ iif(coalesce(difal.BDFCPDEST,0) > 0, coalesce(c100.BDVLR_FCP_UF_DEST, d100.BDVLR_FCP_UF_DEST, 0), 0) "
           "+ iif(coalesce(difal.BDDIFALREM,0) > 0, coalesce(c100.BDVLRICMS_UF_REM, d100.BDVLRICMS_UF_REM, 0), 0) "
           "+ iif(coalesce(difal.BDFUNRURALPJ,0) > 0, coalesce(fun.BDVLR,0), 0)";
  }
};
}  // namespace SQLRelConfValoresContabeis_

namespace SQLRelConfValoresContabeis_ {

// The statement of a goods or services movement, its filters given.
std::string Movimento(const TConstrutor& c, bool prLigado, bool prSemContab, bool prDiferencas, int prRef,
                      const std::string& prJuncaoDesconto) {
  const auto& N = c.N;
  const bool wSaida = !c.Servico && !N.Entrada;
  const bool wReceb = c.Servico && c.TipLan == 1;
  const std::string T = N.Tabela;
  // Document and line columns of the inner rows, always in one order.
  const std::string wColunas = "mov.BDCODEMP, mov.BDCHAVE, coalesce(mov.BDDESCONTONOTA, 0) as BDDESCONTONOTA, "
                               "it.BDDESCONTO, it.BDORDEM, ";
  const std::string wDoc = ", mov.BDNUMDOCINI, " + c.Data + " as BDDATA, mov.BDVALORNOTA, it.BDCODNAT";
  const std::string wJuncoes = c.Plano + c.Linhas() + (c.Servico ? std::string() : c.Natureza()) + c.Difal(prRef) +
                               c.Montantes();
  std::string wFiscal = "select " + wColunas + "vin.BDCHAVE as BDCHAVENAB, coalesce(nullif(vin.BDCODEMPNAB, 0), vin.BDCODEMP) as "
                        "BDCODEMPNAB" + wDoc + ", cast(" + c.ValorLinha() + " + " + c.ValorDocumento() +
                        " as numeric(18,4)) as BDVLRFISCAL, cast(0 as numeric(18,4)) as BDVLRCONTABIL from " + T + " mov " +
                        wJuncoes + (c.Servico ? c.Natureza() : std::string()) + c.Vinculo("vin") + " where " + c.Filtro +
                        c.SemRateio();
  if (prSemContab) {
    wFiscal += c.Servico ? " and (coalesce(it.BDVLRCONTAB,0) > 0 or coalesce(it.BDVLRISSSER,0) > 0) "
                         : " and (coalesce(it.BDVLRICMS,0) > 0 or coalesce(it.BDVLRCONTAB,0) > 0 or "
                           "coalesce(it.BDVLRST,0) > 0) ";
    wFiscal += " and vin.BDCHAVE is null ";
  }
  std::string wUniao = wFiscal;
  if (!prSemContab)
    wUniao += " union all select " + wColunas + "vin.BDCHAVE, coalesce(nullif(vin.BDCODEMPNAB, 0), vin.BDCODEMP)" + wDoc +
              ", cast(0 as numeric(18,4)), lan.BDVALOR from " + T + " mov " + c.Linhas() + " join " + N.Vinculo +
              " vin on (vin.BDCODEMP = it.BDCODEMP and vin." + N.ChaveVinculo + " = it.BDCHAVE and vin.BDORDEM = "
              "it.BDORDEM) " + Lancamento("vin", "lan") + " where " + c.Filtro;
  const std::string wMovimento =
      "(select BDCODEMP, BDCHAVE, BDDESCONTONOTA, BDDESCONTO, BDORDEM, BDCHAVENAB, BDCODEMPNAB, BDNUMDOCINI, BDDATA, "
      "BDVALORNOTA, BDCODNAT, sum(BDVLRFISCAL) as BDVLRFISCAL, sum(BDVLRCONTABIL) as BDVLRCONTABIL from (" + wUniao +
      ") x group by BDCODEMP, BDCHAVE, BDDESCONTONOTA, BDDESCONTO, BDORDEM, BDCHAVENAB, BDCODEMPNAB, BDNUMDOCINI, BDDATA, "
      "BDVALORNOTA, BDCODNAT) movimento ";
  const std::string wNomeData = c.Servico ? "BDDATAEMISSAO" : N.Data;
  // The head in the twin's order.
  auto Cabeca = [&](const std::string& a, const std::string& prFiscal, const std::string& prContabil,
                    const std::string& prChaveNab) {
    const std::string w3 = a + ".BDDESCONTONOTA as bddescontonota, ";
    const std::string w4 = a + ".BDDESCONTO as bddesconto, ";
    const std::string w5 = a + ".BDORDEM as bdordem, ";
    const std::string wMeio = (wSaida || wReceb) ? w5 + w3 + w4 : w3 + w4 + w5;
    return a + ".BDCODEMP as bdcodemp, " + a + ".BDCHAVE as bdchave, " + wMeio + prChaveNab + " as bdchavenab, " + a +
           ".BDNUMDOCINI, " + a + ".BDDATA as " + wNomeData + ", " + a + ".BDVALORNOTA, " + a +
           ".BDCODNAT as bdcodnat, " + prFiscal + " as BDVLRFISCAL, " + prContabil + " as BDVLRCONTABIL" +
           cColunasLancamento;
  };
  std::string w = "select" + Primeiros(prLigado) +
                  Cabeca("movimento", "movimento.BDVLRFISCAL + " + prJuncaoDesconto, "movimento.BDVLRCONTABIL",
                         "movimento.BDCHAVENAB") +
                  " from " + wMovimento;
  if (c.Servico)
    w += " left outer join (select BDCODEMP, BDCHAVESER as BDCHAVE, count(*) as BDDESCDOC from TOL_OKA_EMP_TMOVSER where "
         "BDFORMULA like '%DESC%' group by BDCODEMP, BDCHAVESER) difal on (difal.BDCODEMP = movimento.BDCODEMP and "
         "difal.BDCHAVE = movimento.BDCHAVE) ";
  else
    w += " left outer join (select par.BDCODEMP, par.BDCODPLANOONLINE, coalesce(par.BDTIPOINTDESCONTO, 0) as "
         "BDTIPOINTDESCONTO from OKA_EMP_TPARLANCAMENTOS par where par.BDREFERENCIA = (select max(q.BDREFERENCIA) from "
         "OKA_EMP_TPARLANCAMENTOS q where q.BDCODEMP = par.BDCODEMP and q.BDREFERENCIA <= " + std::to_string(prRef) +
         ")) plano on (plano.BDCODEMP = movimento.BDCODEMP) ";
  w += " left outer join QNAB_EMPRESAS_TLAN lan on (lan.BDCODEMP = movimento.BDCODEMPNAB and lan.BDCHAVE = "
       "movimento.BDCHAVENAB) " + std::string(cNomesContas);
  if (prDiferencas && prLigado) {
    // The documents whose fiscal total (each line once, the document's own amounts once) and
    // accounting total (the linked postings with a debit account) differ in cents.
    const std::string wDescDoc = c.Servico ? "iif(coalesce(difal.BDDESCDOC,0) > 0, coalesce(mov.BDDESCONTONOTA,0), 0)"
                                           : "iif(coalesce(difal.BDDESCDOC,0) > 0, coalesce(mov.BDDESCONTONOTA,0), 0)";
    w += " join (select f.BDCODEMP, f.BDCHAVE, f.BDVLRFISCAL from (select mov.BDCODEMP, mov.BDCHAVE, sum(" +
         c.ValorLinha() + ") + max(" + c.ValorDocumento() + ") + max(" + wDescDoc + ") as BDVLRFISCAL from " + T +
         " mov " + wJuncoes + (c.Servico ? c.Natureza() : std::string()) + " where " + c.Filtro + c.SemRateio() +
         " group by mov.BDCODEMP, mov.BDCHAVE) f left outer join (select v.BDCODEMP, v." + N.ChaveVinculo +
         " as BDCHAVE, sum(l.BDVALOR) as BDVLRCONTABIL from " + N.Vinculo + " v " + Lancamento("v", "l") +
         " where l.BDDEBITO is not null " + c.CondVinc + " group by v.BDCODEMP, v." + N.ChaveVinculo +
         ") ct on (ct.BDCODEMP = f.BDCODEMP and ct.BDCHAVE = f.BDCHAVE) where cast(f.BDVLRFISCAL as numeric(15,2)) <> "
         "cast(coalesce(ct.BDVLRCONTABIL, 0) as numeric(15,2))) difval on (difval.BDCODEMP = movimento.BDCODEMP and "
         "difval.BDCHAVE = movimento.BDCHAVE) ";
  }
  if (wSaida) w += prDiferencas && prLigado ? " where (difval.BDVLRFISCAL > 0) " : " where (movimento.BDVLRFISCAL > 0) ";
  if (prLigado && !prSemContab && !prDiferencas) {
    // Each apportionment posting of a line, with its own value on both sides (never a difference:
    // left out of the differing notes).
    w += " union all select " +
         Cabeca("r", "lan.BDVALOR", "lan.BDVALOR", "r.BDCHAVENAB") + " from (select " + wColunas +
         "rat.BDCHAVE as BDCHAVENAB, coalesce(nullif(rat.BDCODEMPNAB, 0), rat.BDCODEMP) as BDCODEMPNAB" + wDoc + " from " + T +
         " mov " + c.Linhas() + " join " + N.Rateio + " rat on (rat.BDCODEMP = it.BDCODEMP and rat.BDCHAVELAN = "
         "it.BDCHAVE and rat.BDORDEM = it.BDORDEM) where " + c.Filtro + ") r join QNAB_EMPRESAS_TLAN lan on "
         "(lan.BDCODEMP = r.BDCODEMPNAB and lan.BDCHAVE = r.BDCHAVENAB) " + cNomesContas + " order by 1, 2, 3, 5";
  }
  return w;
}

}  // namespace SQLRelConfValoresContabeis_

std::string TSQLRelConfValoresContabeis::GetSQLNotas(const TModeloNotas& prN, bool prLigado) {
  TConstrutor c{prN, false, 0};
  const std::string wCanc = TVerificaoNotasCanceladas::GetSQLDiferenteCancelada("mov");
  c.Data = std::string("mov.") + prN.Data;
  c.Filtro = "(" + c.Data + " " + GetDataStr() + ") and " + wCanc + CondEmpresa("mov.");
  c.Plano = Plano("plano");
  c.CondVinc = CondEmpresa("v.");
  const std::string wDesconto =
      "(case when plano.BDTIPOINTDESCONTO = 0 and exists (select 1 from TCONF_CONTAS_ONLINE cta " +
      TCONF_CONTAS_ONLINE_REFMGR::GetJoinReferenciaTMP("movimento.BDDATA", true, "cta", "cta_ref", "inner", "BDCHAVE") +
      " where cta.BDCODPLANOONLINE = plano.BDCODPLANOONLINE and coalesce(cta.BDCLASSIFICACAO, cta.BDCLASSIFBUSCA) = '" +
      prN.ClassifDesconto + "' and cta.BDCHAVEVINC is null and cta_ref." + prN.ColunaDesconto +
      " is not null) then coalesce(movimento.BDDESCONTONOTA, 0) else 0 end)";
  FLista->Clear();
  FLista->Add(Movimento(c, prLigado, Marcado(FNotasSemContabilizacao), Marcado(FNotasDifDebCred), Referencia(), wDesconto));
  return FLista->GetSQL();
}

std::string TSQLRelConfValoresContabeis::GetSQLEntrada() { return GetSQLNotas(cEntradas, Marcado(FEntrada)); }
std::string TSQLRelConfValoresContabeis::GetSQLSaida() { return GetSQLNotas(cSaidas, Marcado(FSaida)); }

std::string TSQLRelConfValoresContabeis::GetSQLServico(int prTipLan, bool prLigado) {
  TConstrutor c{cServicos, true, prTipLan};
  c.Data = TVerificaoDataServico::GetSQLCampoDataServico("mov", "#");
  c.Filtro = "(" + c.Data + " " + GetDataStr() + ") and (mov.BDTIPLAN = " + std::to_string(prTipLan) + ") and " +
             TVerificaoNotasCanceladas::GetSQLDiferenteCancelada("mov") + CondEmpresa("mov.");
  c.Plano = Plano("plano");
  c.CondVinc = CondEmpresa("v.");
  FLista->Clear();
  FLista->Add(Movimento(c, prLigado, Marcado(FNotasSemContabilizacao), Marcado(FNotasDifDebCred), Referencia(),
                        "iif(coalesce(difal.BDDESCDOC, 0) > 0, coalesce(movimento.BDDESCONTONOTA, 0), 0)"));
  return FLista->GetSQL();
}

std::string TSQLRelConfValoresContabeis::GetSQLServicoE() {
  const int i = FTipLan ? FTipLan->ItemIndex() : 0;
  return GetSQLServico(0, Marcado(FServico) && (i == 0 || i == 1));
}
std::string TSQLRelConfValoresContabeis::GetSQLServicoR() {
  const int i = FTipLan ? FTipLan->ItemIndex() : 0;
  return GetSQLServico(1, Marcado(FServico) && (i == 0 || i == 2));
}

// ---- Other documents, Redução Z ----------------------------------------------------------------

std::string TSQLRelConfValoresContabeis::GetSQLDemaisDoc() {
  const bool wLigado = Marcado(FDemaisDoc);
  const bool wSemContab = Marcado(FNotasSemContabilizacao);
  const std::string wFiltro = "(mov.BDDT_OPER " + GetDataStr() + ")" + CondEmpresa("mov.");
  const std::string wValor = "coalesce(mov.BDVL_OPER,0) + iif(plano.BDTIPOINTPIS = 0, coalesce(mov.BDVLR_PIS,0), 0) + "
                             "iif(plano.BDTIPOINTCOFINS = 0, coalesce(mov.BDVLR_COFINS,0), 0)";
  const std::string wVinc = " left outer join TOL_OKA_EMP_TMOVDEMAISDOC vin on (vin.BDCODEMP = mov.BDCODEMP and "
                            "vin.BDCHAVEDEMDOC = mov.BDCHAVE) ";
  std::string wUniao = "select mov.BDCODEMP, mov.BDCHAVE, vin.BDCHAVE as BDCHAVENAB, coalesce(vin.BDCODEMPNAB, "
                       "vin.BDCODEMP) as BDCODEMPNAB, mov.BDNUMDOC, mov.BDDT_OPER, mov.BDVL_OPER, cast(" + wValor +
                       " as numeric(18,4)) as BDVLRFISCAL, cast(0 as numeric(18,4)) as BDVLRCONTABIL from "
                       "OKA_EMP_TMOVDEMAISDOC_F100 mov join OKA_BASE_TCADTIPODEMDOC tdoc on (tdoc.BDCODTIPODOC = "
                       "mov.BDCODTIPODOC and COALESCE(tdoc.BDNAOCONTABILIZA,'FALSE') <> 'TRUE') " + Plano("plano") +
                       wVinc + " where " + wFiltro;
  if (wSemContab)
    wUniao += " and coalesce(mov.BDVL_OPER,0) > 0 and vin.BDCHAVE is null ";
  else
    wUniao += " union all select mov.BDCODEMP, mov.BDCHAVE, vin.BDCHAVE, coalesce(nullif(vin.BDCODEMPNAB, 0), vin.BDCODEMP), "
              "mov.BDNUMDOC, mov.BDDT_OPER, mov.BDVL_OPER, cast(0 as numeric(18,4)), lan.BDVALOR from "
              "OKA_EMP_TMOVDEMAISDOC_F100 mov join OKA_BASE_TCADTIPODEMDOC tdoc on (tdoc.BDCODTIPODOC = mov.BDCODTIPODOC "
              "and COALESCE(tdoc.BDNAOCONTABILIZA,'FALSE') <> 'TRUE') join TOL_OKA_EMP_TMOVDEMAISDOC vin on "
              "(vin.BDCODEMP = mov.BDCODEMP and vin.BDCHAVEDEMDOC = mov.BDCHAVE) " + Lancamento("vin", "lan") +
              " where " + wFiltro;
  std::string w = "select" + Primeiros(wLigado) +
                  "movimento.BDCODEMP as bdcodemp, movimento.BDCHAVE as bdchave, movimento.BDCHAVENAB as bdchavenab, "
                  "movimento.BDNUMDOC, movimento.BDDT_OPER as bddt_oper, movimento.BDVL_OPER as bdvl_oper, "
                  "movimento.BDVLRFISCAL, movimento.BDVLRCONTABIL" + std::string(cColunasLancamento) +
                  " from (select BDCODEMP, BDCHAVE, BDCHAVENAB, BDCODEMPNAB, BDNUMDOC, BDDT_OPER, BDVL_OPER, "
                  "sum(BDVLRFISCAL) as BDVLRFISCAL, sum(BDVLRCONTABIL) as BDVLRCONTABIL from (" + wUniao +
                  ") x group by BDCODEMP, BDCHAVE, BDCHAVENAB, BDCODEMPNAB, BDNUMDOC, BDDT_OPER, BDVL_OPER) movimento "
                  "left outer join QNAB_EMPRESAS_TLAN lan on (lan.BDCODEMP = movimento.BDCODEMPNAB and lan.BDCHAVE = "
                  "movimento.BDCHAVENAB) " + cNomesContas;
  if (Marcado(FNotasDifDebCred) && wLigado)
    w += " join (select f.BDCODEMP, f.BDCHAVE from (select mov.BDCODEMP, mov.BDCHAVE, sum(" + wValor +
         ") as BDVLRFISCAL from OKA_EMP_TMOVDEMAISDOC_F100 mov " + Plano("plano") + " where " + wFiltro +
         " group by mov.BDCODEMP, mov.BDCHAVE) f left outer join (select v.BDCODEMP, v.BDCHAVEDEMDOC as BDCHAVE, "
         "sum(l.BDVALOR) as BDVLRCONTABIL from TOL_OKA_EMP_TMOVDEMAISDOC v " + Lancamento("v", "l") +
         " where l.BDDEBITO is not null " + CondEmpresa("v.") + " group by v.BDCODEMP, v.BDCHAVEDEMDOC) ct on "
         "(ct.BDCODEMP = f.BDCODEMP and ct.BDCHAVE = f.BDCHAVE) where cast(f.BDVLRFISCAL as numeric(15,2)) <> "
         "cast(coalesce(ct.BDVLRCONTABIL, 0) as numeric(15,2))) difval on (difval.BDCODEMP = movimento.BDCODEMP and "
         "difval.BDCHAVE = movimento.BDCHAVE) ";
  FLista->Clear();
  FLista->Add(w);
  return FLista->GetSQL();
}

std::string TSQLRelConfValoresContabeis::GetSQLReducaoZ() {
  const bool wLigado = Marcado(FReducaoZ);
  const std::string wFiltro = "(mov.BDDATAREDZ " + GetDataStr() + ")" + CondEmpresa("mov.");
  // The per-reading sums of its lines of natures marked for accounting.
  const std::string wTabelaVarCFOP =
      "(select v.BDCODEMP, v.BDCHAVE, sum(v.BDVLRICMS) as BDVLRICMS, sum(v.BDVLRST) as BDVLRST, sum(v.BDVLRCONTAB) as "
      "BDVLRCONTAB from OKA_EMP_TREDZVARCFOP v join OKA_BASE_TNATOP nat on (nat.BDCODNAT = v.BDCODNAT and "
      "COALESCE(nat.BDCONTABILIZA,'FALSE') = 'TRUE') group by v.BDCODEMP, v.BDCHAVE)";
  const std::string wValor = "coalesce(cfop.BDVLRCONTAB,0) + iif(plano.BDTIPOINTICMS = 0, coalesce(cfop.BDVLRICMS,0) + "
                             "coalesce(cfop.BDVLRST,0), 0)";
  std::string wUniao;
  if (Marcado(FNotasSemContabilizacao)) {
    wUniao = "select mov.BDCODEMP, mov.BDCHAVE, mov.BDORDEMMAQ, mov.BDDATAREDZ, cast(" + wValor +
             " as numeric(18,4)) as BDVLRFISCAL, cast(0 as numeric(18,4)) as BDVLRCONTABIL from OKA_EMP_TREDZ mov join " +
             wTabelaVarCFOP + " cfop on (cfop.BDCODEMP = mov.BDCODEMP and cfop.BDCHAVE = mov.BDCHAVE) " +
             Plano("plano") + " where " + wFiltro +
             " and (coalesce(cfop.BDVLRICMS,0) > 0 or coalesce(cfop.BDVLRCONTAB,0) > 0 or coalesce(cfop.BDVLRST,0) > 0) "
             "and not exists (select 1 from TOL_OKA_EMP_TREDZVARCFOP t where t.BDCODEMP = mov.BDCODEMP and "
             "t.BDCHAVECFOP = mov.BDCHAVE) "
             "union all select mov.BDCODEMP, mov.BDCHAVE, mov.BDORDEMMAQ, mov.BDDATAREDZ, cast(0 as numeric(18,4)), "
             "cast(0 as numeric(18,4)) from OKA_EMP_TREDZ mov " + Plano("plano") + " where " + wFiltro +
             " and not exists (select 1 from OKA_EMP_TREDZVARCFOP v where v.BDCODEMP = mov.BDCODEMP and v.BDCHAVE = "
             "mov.BDCHAVE)";
  } else {
    wUniao = "select mov.BDCODEMP, mov.BDCHAVE, mov.BDORDEMMAQ, mov.BDDATAREDZ, cast(" + wValor +
             " as numeric(18,4)) as BDVLRFISCAL, cast(0 as numeric(18,4)) as BDVLRCONTABIL from OKA_EMP_TREDZ mov join " +
             wTabelaVarCFOP + " cfop on (cfop.BDCODEMP = mov.BDCODEMP and cfop.BDCHAVE = mov.BDCHAVE) " +
             Plano("plano") + " where " + wFiltro +
             " union all select mov.BDCODEMP, mov.BDCHAVE, mov.BDORDEMMAQ, mov.BDDATAREDZ, cast(0 as numeric(18,4)), "
             "lan.BDVALOR from OKA_EMP_TREDZ mov join TOL_OKA_EMP_TREDZVARCFOP vin on (vin.BDCODEMP = mov.BDCODEMP and "
             "vin.BDCHAVECFOP = mov.BDCHAVE) " + Lancamento("vin", "lan") + " where " + wFiltro;
  }
  std::string w = "select" + Primeiros(wLigado) +
                  "movimento.BDCODEMP as bdcodemp, movimento.BDCHAVE as bdchave, movimento.BDORDEMMAQ, "
                  "movimento.BDDATAREDZ as bddataredz, movimento.BDVLRFISCAL, movimento.BDVLRCONTABIL, vin.BDCHAVE as "
                  "bdchavenab, lan.BDDEBITO as bddebito, lan.BDCREDITO as bdcredito, lan.BDCOMPL as bdcompl, "
                  "lan.BDVALOR as bdvalorsuc from (select BDCODEMP, BDCHAVE, BDORDEMMAQ, BDDATAREDZ, sum(BDVLRFISCAL) as "
                  "BDVLRFISCAL, sum(BDVLRCONTABIL) as BDVLRCONTABIL from (" + wUniao +
                  ") x group by BDCODEMP, BDCHAVE, BDORDEMMAQ, BDDATAREDZ) movimento left outer join "
                  "TOL_OKA_EMP_TREDZVARCFOP vin on (vin.BDCODEMP = movimento.BDCODEMP and vin.BDCHAVECFOP = "
                  "movimento.BDCHAVE) " + Lancamento("vin", "lan", "left outer join");
  if (Marcado(FNotasDifDebCred))
    w += " where cast(movimento.BDVLRFISCAL as numeric(15,2)) <> cast(movimento.BDVLRCONTABIL as numeric(15,2)) ";
  FLista->Clear();
  FLista->Add(w);
  return FLista->GetSQL();
}

// ---- Posting lookup and account totals -------------------------------------------------------

std::string TSQLRelConfValoresContabeis::GetSQLChaveContabil() {
  const int k = FCodigoContabil;
  const std::string wOnde = " where (AUX.BDCHAVE = " + std::to_string(k) + ")" + CondEmpresa("AUX.");
  struct TParte {
    const char* Mov;
    const char* Vinculo;
    const char* Chave;
    const char* Ordem;
    const char* Linhas;
    const char* OrdemLinha;
    const char* Documento;
    std::string Data;
  };
  const std::vector<TParte> wPartes{
      {"ENT", "TOL_OKA_EMP_TMOVENT", "BDCHAVEENT", "AUX.BDORDEM", "OKA_EMP_TMOVENTITENS", "BDORDEM", "OKA_EMP_TMOVENT",
       "MOV.BDDATAENTRADAENT"},
      {"SAI", "TOL_OKA_EMP_TMOVSAI", "BDCHAVESAI", "AUX.BDORDEM", "OKA_EMP_TMOVSAIITENS", "BDORDEM", "OKA_EMP_TMOVSAI",
       "MOV.BDDATAEMISSAO"},
      {"SER", "TOL_OKA_EMP_TMOVSER", "BDCHAVESER", "AUX.BDORDEM", "OKA_EMP_TMOVSERITENS", "BDORDEM", "OKA_EMP_TMOVSER",
       TVerificaoDataServico::GetSQLCampoDataServico("MOV", "#")},
      {"REDZ", "TOL_OKA_EMP_TREDZVARCFOP", "BDCHAVECFOP", "AUX.BDORDEMVARCFOP", "OKA_EMP_TREDZVARCFOP", "BDORDEMVARCFOP",
       "OKA_EMP_TREDZ", "MOV.BDDATAREDZ"}};
  std::string w = "select" + Primeiros(k != 0) +
                  "BDCODEMP, BDDATA, BDCHAVECONTABIL, BDCHAVEFISCAL, BDORDEM, BDMOVIMENTO, bdcodnat, bdvlrcontab from (";
  for (const TParte& p : wPartes)
    w += std::string("select AUX.BDCODEMP, ") + "cast(" + p.Data + " as date) as BDDATA, AUX.BDCHAVE as BDCHAVECONTABIL, AUX." +
         p.Chave + " as BDCHAVEFISCAL, " + p.Ordem + " as BDORDEM, cast('" + p.Mov +
         "' as varchar(6)) as BDMOVIMENTO, IT.BDCODNAT as bdcodnat, IT.BDVLRCONTAB as bdvlrcontab from " + p.Vinculo +
         " AUX join " + p.Linhas + " IT on (IT.BDCODEMP = AUX.BDCODEMP and IT.BDCHAVE = AUX." + p.Chave + " and IT." +
         p.OrdemLinha + " = " + p.Ordem + ") join " + p.Documento + " MOV on (MOV.BDCODEMP = AUX.BDCODEMP and MOV.BDCHAVE = AUX." +
         p.Chave + ")" + wOnde + " union all ";
  w += "select AUX.BDCODEMP, MOV.BDDT_OPER, AUX.BDCHAVE, AUX.BDCHAVEDEMDOC, 0, 'DEMDOC', 0, MOV.BDVL_OPER from "
       "TOL_OKA_EMP_TMOVDEMAISDOC AUX join OKA_EMP_TMOVDEMAISDOC_F100 MOV on (MOV.BDCODEMP = AUX.BDCODEMP and MOV.BDCHAVE = "
       "AUX.BDCHAVEDEMDOC)" + wOnde + ") x";
  FLista->Clear();
  FLista->Add(w);
  return FLista->GetSQL();
}

std::string TSQLRelConfValoresContabeis::GetSQLTotalContas() {
  const int i = FTipLan ? FTipLan->ItemIndex() : 0;
  const std::string wServico =
      "(" + TVerificaoDataServico::GetSQLCampoDataServico("aux", "#") + " " + GetDataStr() + ")" + CondEmpresa("aux.") +
      (i == 1 ? " and (aux.BDTIPLAN = 0) " : (i > 1 ? " and (aux.BDTIPLAN = 1) " : ""));
  auto Onde = [&](const std::string& prData) { return "(aux." + prData + " " + GetDataStr() + ")" + CondEmpresa("aux."); };
  struct TFonte {
    const char* Tabela;
    std::string Onde;
    const char* Vinculo;
    const char* Chave;
    bool Ligado;
  };
  const std::vector<TFonte> wFontes{
      {"OKA_EMP_TMOVENT", Onde("BDDATAENTRADAENT"), "TOL_OKA_EMP_TMOVENT", "BDCHAVEENT", Marcado(FEntrada)},
      {"OKA_EMP_TMOVENT", Onde("BDDATAENTRADAENT"), "TOL_OKA_EMP_TMOVRATENT", "BDCHAVELAN", Marcado(FEntrada)},
      {"OKA_EMP_TMOVSAI", Onde("BDDATAEMISSAO"), "TOL_OKA_EMP_TMOVSAI", "BDCHAVESAI", Marcado(FSaida)},
      {"OKA_EMP_TMOVSAI", Onde("BDDATAEMISSAO"), "TOL_OKA_EMP_TMOVRATSAI", "BDCHAVELAN", Marcado(FSaida)},
      {"OKA_EMP_TMOVSER", wServico, "TOL_OKA_EMP_TMOVSER", "BDCHAVESER", Marcado(FServico)},
      {"OKA_EMP_TMOVSER", wServico, "TOL_OKA_EMP_TMOVRATSER", "BDCHAVELAN", Marcado(FServico)},
      {"OKA_EMP_TREDZ", Onde("BDDATAREDZ"), "TOL_OKA_EMP_TREDZVARCFOP", "BDCHAVECFOP", Marcado(FReducaoZ)},
      {"OKA_EMP_TMOVDEMAISDOC_F100", Onde("BDDT_OPER"), "TOL_OKA_EMP_TMOVDEMAISDOC", "BDCHAVEDEMDOC", Marcado(FDemaisDoc)}};
  std::string wUniao;
  for (const TFonte& f : wFontes)
    for (bool wDebito : {true, false}) {
      if (!wUniao.empty()) wUniao += " union all ";
      const std::string c = wDebito ? "lan.BDDEBITO" : "lan.BDCREDITO";
      // The link rows of the period's documents, each posting once.
      wUniao += "select" + Primeiros(f.Ligado) + "vin.BDCODEMP, lan.BDCODPLAPADRAO, " + c + " as BDDEBITO, " + c +
                " as BDCREDITO, " + (wDebito ? "SUM(lan.BDVALOR)" : "SUM(0)") + " as BDVALORDEB, " +
                (wDebito ? "SUM(0)" : "SUM(lan.BDVALOR)") + " as BDVALORCRE from " + f.Tabela + " aux join " + f.Vinculo +
                " vin on (vin.BDCODEMP = aux.BDCODEMP and vin." + f.Chave + " = aux.BDCHAVE) " + Lancamento("vin", "lan") +
                " where " + f.Onde + " and " + c + " is not null group by vin.BDCODEMP, lan.BDCODPLAPADRAO, " + c;
    }
  std::string w = "select" + Primeiros(Marcado(FTotalContas)) +
                  "movimento.BDCODEMP, pla.BDAPELIDO as bdapecta, pla.BDNOMTPLA as bdnomcta, movimento.BDDEBITO as "
                  "bddebito, movimento.BDCREDITO as bdcredito, SUM(movimento.BDVALORDEB) as bdvalordeb, "
                  "SUM(movimento.BDVALORCRE) as bdvalorcre from (" + wUniao +
                  ") movimento left outer join PLANOS_TPLA pla on (pla.BDCODPLAPADRAO = movimento.BDCODPLAPADRAO and "
                  "pla.BDCODTPLA = movimento.BDDEBITO) where movimento.BDVALORDEB <> movimento.BDVALORCRE group by "
                  "movimento.BDCODEMP, pla.BDAPELIDO, pla.BDNOMTPLA, movimento.BDDEBITO, movimento.BDCREDITO";
  FLista->Clear();
  FLista->Add(w);
  return FLista->GetSQL();
}

// ---- The run ----------------------------------------------------------------------------------

void TSQLRelConfValoresContabeis::Abre(TDAOFactory* prDao, const std::string& prSQL) {
  prDao->SetCompentencia(FDataIni->GetData_AnoMesBD());
  prDao->CommandText(prSQL);
}

void TSQLRelConfValoresContabeis::Passo(const std::string& prRotulo, int prProgresso) {
  SaiSeInterrompido("nenhum arquivo gravado.");
  if (!FStatusProgresso) return;
  FStatusProgresso->setPrimaryStatusLabel(prRotulo);
  FStatusProgresso->setPrimaryStatusProgress(prProgresso);
  FStatusProgresso->ProcessMessages();
}

void TSQLRelConfValoresContabeis::Execute() {
  TSQLRelConfValores::Execute();
  if (GetWhereEmpresa("AUX.").empty())
    throw Exception("Nenhuma empresa selecionada: a conferência fiscal x contábil precisa de ao menos uma empresa.");
  const TProgressoRelatorio wProgresso(FStatusProgresso, FOwner, "Carregando notas, aguarde...");
  Passo("Carregando tabelas temporarias, aguarde...", 10);
  InsereTemporarias();
  Passo("Carregando notas de entrada, aguarde...", 10);
  Abre(FDAOMovEnt, GetSQLEntrada());
  Passo("Carregando notas de saída, aguarde...", 20);
  Abre(FDAOMovSai, GetSQLSaida());
  Passo("Carregando notas de serviço emitido, aguarde...", 30);
  Abre(FDAOMovSerE, GetSQLServicoE());
  Passo("Carregando notas de serviço recebido, aguarde...", 40);
  Abre(FDAOMovSerR, GetSQLServicoR());
  Passo("Carregando notas de redução Z, aguarde...", 50);
  Abre(FDAOReducaoZ, GetSQLReducaoZ());
  Passo("Carregando notas de demais documentos, aguarde...", 60);
  Abre(FDAODemaisDoc, GetSQLDemaisDoc());
  Passo("Carregando nota no CONTÁBIL, aguarde...", 70);
  Abre(FDAOChaveCont, GetSQLChaveContabil());
  Passo("Carregando totais das contas, aguarde...", 80);
  Abre(FDAOTotalContas, GetSQLTotalContas());
  Passo("Finalizando, aguarde...", 90);
  GravaCodigosEmpresa();
  Passo("Finalizando, aguarde...", 100);
}

void TSQLRelConfValoresContabeis::GravaCodigosEmpresa() {
  TSQLRelConfValores::GravaCodigosEmpresa();
  const std::vector<std::pair<TDAOFactory*, const char*>> wDaos{
      {FDAOMovEnt, "BDCODEMP;bddataentradaent;BDCHAVE"}, {FDAOMovSai, "BDCODEMP;BDDATAEMISSAO;BDCHAVE"},
      {FDAOMovSerE, "BDCODEMP;BDDATAEMISSAO;BDCHAVE"},   {FDAOMovSerR, "BDCODEMP;BDDATAEMISSAO;BDCHAVE"},
      {FDAOReducaoZ, "BDCODEMP;bddataredz;BDCHAVE"},     {FDAODemaisDoc, "BDCODEMP;bddt_oper;BDCHAVE"},
      {FDAOChaveCont, "BDCODEMP"},                       {FDAOTotalContas, "BDCODEMP;BDDEBITO"}};
  for (FDaoEmpresa->First(); !FDaoEmpresa->Eof(); FDaoEmpresa->Next())
    for (const auto& d : wDaos)
      if (GravaEmpresa(d.first)) break;
  FClientDataSetEmpresa->First();
  for (const auto& d : wDaos)
    if (d.first && d.first->Active()) d.first->SetIndexFieldNamesProperty(d.second);
}

}  // namespace escrita
