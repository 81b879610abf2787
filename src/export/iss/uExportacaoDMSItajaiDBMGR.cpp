#include "export/iss/uExportacaoDMSItajaiDBMGR.h"

#include <algorithm>
#include <map>
#include <memory>

#include "export/iss/uCamposISS.h"
#include "platform/enlace/StringListWriter.h"
#include "platform/enlace/servidor/SessaoUsuario.h"
#include "platform/kvt/StatusProcesso.h"
#include "platform/kvt/String_KVT.h"
#include "platform/kvt/dao/EmpresasMGR.h"
#include "platform/kvt/dao/SQLMGR.h"
#include "platform/kvt/dao/SociosMGR.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"

namespace escrita {

namespace uExportacaoDMSItajaiDBMGR_ {
const char* const cNomeItajai = "DMS - Itajaí";
constexpr int cIBGEItajai = 4208203;
std::string ValorItajai(Currency v) { return iss::Valor2(v); }
std::string DocItajai(const std::string& s) { return TString_KVT::GetTiraTodosSinais(Trim(s)); }
std::string DigItajai(const std::string& s) { return TString_KVT::GetRetornaSoNumeros(s); }
std::string DataItajai(TField& f) { return f.IsNull() ? std::string() : FormatDateTime("dd/mm/yyyy", f.AsDateTime()); }
std::string LinhaItajai(const std::vector<std::string>& c) {
  std::string w;
  for (size_t i = 0; i < c.size(); ++i) w += (i ? "#" : "") + c[i];
  return w;
}
// The area code (2 digits) and the number (8) of a phone of at least 9 characters; empty otherwise.
std::string FoneItajai(const std::string& prDDD, const std::string& prFone) {
  if (Utf8Length(Trim(prFone)) < 9) return std::string();
  return DigItajai(prDDD).substr(0, 2) + DigItajai(prFone).substr(0, 8);
}
// A participant abroad: a country other than Brazil (1058; none is Brazil).
std::string NoBrasil(const std::string& prPais) { return "coalesce(" + prPais + ", 1058) = 1058"; }
}  // namespace uExportacaoDMSItajaiDBMGR_
using namespace uExportacaoDMSItajaiDBMGR_;

TExportacaoDMSItajaiMGR* TExportacaoDMSItajaiMGR::CreateMgr(TComponent* prOwner) {
  return CriaDAO<TExportacaoDMSItajaiMGR>(prOwner, "dmKVTConsulta", "TBSQL", "TSQL", 0, tpTable, "");
}

void TExportacaoDMSItajaiMGR::SetCriaListas() {
  TExportacoesMunicipaisDBMGR::SetCriaListas();
  FCodigosTerceiro.clear();
  FTabela10.clear();
  FMovSer.clear();
}

void TExportacaoDMSItajaiMGR::SetLimpaListas() {
  TExportacoesMunicipaisDBMGR::SetLimpaListas();
  FCodigosTerceiro.clear();
  FTabela10.clear();
  FMovSer.clear();
}

std::string TExportacaoDMSItajaiMGR::GetWhereCodTer() const {
  std::string w;
  for (int c : FCodigosTerceiro) w += (w.empty() ? "" : ",") + IntToStr(c);
  return w.empty() ? std::string() : "t.BDCODTER in (" + w + ")";
}

namespace uExportacaoDMSItajaiDBMGR_ {
// The joins shared by the document and item queries: the items of natures up to 25, the participant
// (its document "9" abroad) and, for the services taken with the payroll system, without the entries
// whose latest status has justification 25.
std::string JuncoesItajai(const std::string& prTipLan) {
  std::string w =
      ") s join OKA_EMP_TMOVSERITENS itens on (itens.BDCODEMP = s.BDCODEMP and itens.BDCHAVE = s.BDCHAVE) "
      "join OKA_BASE_TNATOPSER nat on (nat.BDORDEMNATOPSER = itens.BDORDEMNATOPSER and case when trim(nat.BDCODNATOPSER) "
      "similar to '[0-9]{1,9}' then cast(trim(nat.BDCODNATOPSER) as integer) end <= 25) "
      "left join (select t.BDCODTER, case when " + NoBrasil("t.BDCODPAIS") + " then t.BDCGCTER else '9' end BDCGCTER "
      "from VW_TTERCEIRO t) ter on (ter.BDCODTER = s.BDCODTER) "
      "left join TEMPRESAS emp on (emp.BDCODEMP = s.BDCODEMP) ";
  if (prTipLan == "2" && (WP_SISTEMAS() & cSistemaFolha) != 0)
    w += "left join OKA_EMP_TMOVSERSTATUS status on (status.BDCODEMP = s.BDCODEMP and status.BDCHAVE = s.BDCHAVE and "
         "status.BDORDEMSTATUS = (select max(st2.BDORDEMSTATUS) from OKA_EMP_TMOVSERSTATUS st2 where st2.BDCODEMP = "
         "s.BDCODEMP and st2.BDCHAVE = s.BDCHAVE)) ";
  return w;
}
std::string CondicaoItajai(const std::string& prTipLan) {
  return prTipLan == "2" && (WP_SISTEMAS() & cSistemaFolha) != 0 ? " where coalesce(status.BDCODJUS, 0) <> 25 " : " ";
}
std::string TextoItajai(const std::vector<std::string>& w) {
  std::string t;
  for (const std::string& l : w) t += l + "\n";
  return t;
}
}  // namespace uExportacaoDMSItajaiDBMGR_

std::string TExportacaoDMSItajaiMGR::SetDaoMovSer(const std::string& prTipLan) {
  std::vector<std::string> w;
  w.push_back(
      "select s.BDCODEMP, s.BDCHAVE, emp.BDCNPJEMP, s.BDSERIE, s.BDNUMDOCINI, ter.BDCGCTER, s.BDDATAEMISSAO, "
      "coalesce(sum(itens.BDVLRISSSER), 0) BDVLRISSSER, coalesce(sum(itens.BDBCISSSER), 0) BDBCISSSER, "
      "(coalesce(ded.BDVLRMATERIAIS, 0) + coalesce(ded.BDVLRSUBEMPREITEIRAS, 0)) BDVLRMATERIAIS, s.BDVALORNOTA, "
      "case when " + NoBrasil("cid.BDCODPAIS") + " then cid.BDCODIBGE else 9999999 end BDCODIBGE, s.BDCODTER, "
      "ret.BDISSRET from (");
  GetSubSelectMovSer(w, FEmpAtu, prTipLan, "41", "42", false, true, false);
  w.push_back(JuncoesItajai(prTipLan) +
              "left join OKA_EMP_TMOVSERRET ret on (ret.BDCODEMP = s.BDCODEMP and ret.BDCHAVE = s.BDCHAVE) "
              "left join OKA_EMP_TMOVSERDED ded on (ded.BDCODEMP = s.BDCODEMP and ded.BDCHAVE = s.BDCHAVE) "
              "left join TCIDADE cid on (cid.BDCODCID = s.BDCODCID)" + CondicaoItajai(prTipLan) +
              "group by 1, 2, 3, 4, 5, 6, 7, 10, 11, 12, 13, 14 order by 7, 5, 2");
  return TextoItajai(w);
}

std::string TExportacaoDMSItajaiMGR::SetDaoMovSerItens(const std::string& prTipLan) {
  std::vector<std::string> w;
  w.push_back(
      "select s.BDCODEMP, s.BDCHAVE, emp.BDCNPJEMP, s.BDSERIE, s.BDNUMDOCINI, itens.BDORDEM, ter.BDCGCTER, "
      "atvm.BDDESCATVM, coalesce(itens.BDALIQREDISSSER, 0) BDALIQREDISSSER, coalesce(itens.BDVLRISSSER, 0) BDVLRISSSER, "
      "coalesce(itens.BDBCISSSER, 0) BDBCISSSER, atvm.BDCODMUNATVM, nat.BDCODNATOPSER, itens.BDVLRCONTAB from (");
  GetSubSelectMovSer(w, FEmpAtu, prTipLan, "41", "42", false, true, false);
  w.push_back(JuncoesItajai(prTipLan) + "left join TATVMUNICIPAL atvm on (atvm.BDCODATVM = itens.BDCODATVM)" +
              CondicaoItajai(prTipLan) + "order by s.BDCODEMP, s.BDCHAVE, itens.BDORDEM");
  return TextoItajai(w);
}

std::string TExportacaoDMSItajaiMGR::SetDaoTabela50() {
  std::vector<std::string> w;
  w.push_back("select s.BDCODEMP, s.BDCHAVE, emp.BDCNPJEMP, s.BDSERIE, s.BDNUMDOCINI, upper(tpnf.BDDESTPNF) BDDESTPNF, "
              "coalesce(s.BDDATACANC, s.BDDATAEMISSAO) BDDATACANC, min(obs.BDNOMEOBS) BDNOMEOBS from (");
  GetSubSelectMovSer(w, FEmpAtu, IntToStr(GetTipoLancIndex()), "41", "42", true, false, false);
  w.push_back(") s left join OKA_EMP_TMOVSERITENS itens on (itens.BDCODEMP = s.BDCODEMP and itens.BDCHAVE = s.BDCHAVE) "
              "left join OKA_BASE_TOBSERVACAO obs on (obs.BDCODOBS = itens.BDCODOBS) "
              "left join TEMPRESAS emp on (emp.BDCODEMP = s.BDCODEMP) "
              "left join OKA_BASE_TTABTPNF tpnf on (tpnf.BDCODTPNF = s.BDCODTPNF) "
              "group by 1, 2, 3, 4, 5, 6, 7 order by 7, 5, 2");
  return TextoItajai(w);
}

std::string TExportacaoDMSItajaiMGR::SetDaoTabela10() {
  const std::string r = FRefAtu;
  const std::string e = IntToStr(StrToIntDef(FEmpAtu, 0));
  // The company's registration version of the month (the greatest not after it, else the first one
  // after it) gives the name; the address is the company's registry.
  std::string w =
      "select p.BDCODEMP, p.BDCNPJEMP, p.TIPOCADDMS, p.BDIMEMP, p.BDNOMEMP, p.LOGRADOURODMS, p.BDNUMEMP, p.BDCOMPLEMP, "
      "p.BDBAIEMP, cid.BDNOMCID, p.BDCEPEMP, case when p.BDNOEXTERIOR = 0 and " + NoBrasil("cid.BDCODPAIS") +
      " then uf.BDSIGLAUF end BDSIGLAUF, p.BDDDDEMP, p.BDFONEEMP, p.BDDDDFAXEMP, p.BDFAXEMP, p.BDEMAILEMP, case when "
      "p.BDNOEXTERIOR = 0 and cid.BDCODCID is not null and " + NoBrasil("cid.BDCODPAIS") +
      " then cid.BDCODIBGE else 9999999 end BDCODIBGE from (select e.BDCODEMP, e.BDCNPJEMP, cast('EMC' as varchar(3)) "
      "TIPOCADDMS, e.BDIMEMP, coalesce(r.BDNOMEMP, e.BDNOMEMP) BDNOMEMP, trim(coalesce(e.BDLOGREMP, '') || ' ' || "
      "coalesce(e.BDENDEMP, '')) LOGRADOURODMS, e.BDNUMEMP, e.BDCOMPLEMP, e.BDBAIEMP, e.BDCEPEMP, e.BDEMAILEMP, "
      "e.BDCODCID, cast(e.BDDDDEMP as varchar(10)) BDDDDEMP, e.BDFONEEMP, cast(e.BDDDDFAXEMP as varchar(10)) BDDDDFAXEMP, "
      "e.BDFAXEMP, 0 BDORDEMDMS, 0 BDNOEXTERIOR from TEMPRESAS e left join TEMPRESAS_REF r on (r.BDCODEMP = e.BDCODEMP and r.BDREFEMP = "
      "coalesce((select max(r1.BDREFEMP) from TEMPRESAS_REF r1 where r1.BDCODEMP = e.BDCODEMP and r1.BDREFEMP <= " + r +
      "), (select min(r2.BDREFEMP) from TEMPRESAS_REF r2 where r2.BDCODEMP = e.BDCODEMP and r2.BDREFEMP > " + r +
      "))) where e.BDCODEMP = " + e;
  const std::string wTer = GetWhereCodTer();
  if (!wTer.empty())
    w += " union all select t.BDCODTER, case when " + NoBrasil("coalesce(tr.BDCODPAIS, t.BDCODPAIS)") +
         " then coalesce(tr.BDCGCTER, t.BDCGCTER) else '999999999' end, case when ct.BDCODIBGE = " + IntToStr(cIBGEItajai) +
         " then 'EIM' else 'EFM' end, cast(null as varchar(20)), coalesce(tr.BDNOMETER, t.BDNOMETER), "
         "trim(coalesce(t.BDLOGRTER, '') || ' ' || coalesce(t.BDENDTER, '')), t.BDNUMTER, t.BDCOMPTER, t.BDBAITER, "
         "t.BDCEPTER, t.BDEMAILTER, coalesce(tr.BDCODCID, t.BDCODCID), cast(t.BDDDDTER as varchar(10)), t.BDFONETER, "
         "cast(t.BDDDDFAXTER as varchar(10)), t.BDFAXTER, 1, case when " +
         NoBrasil("coalesce(tr.BDCODPAIS, t.BDCODPAIS)") + " then 0 else 1 end from TTERCEIRO t " +
         GetJoinTerceiroRef("tr", "t.BDCODTER", StrToIntDef(r, 0)) +
         "left join TCIDADE ct on (ct.BDCODCID = coalesce(tr.BDCODCID, t.BDCODCID)) where " + wTer;
  w += ") p left join TCIDADE cid on (cid.BDCODCID = p.BDCODCID) left join TUF uf on (uf.BDCODUF = cid.BDCODUF) "
       "order by p.BDORDEMDMS, p.BDCODEMP";
  return w;
}

// ---- the tables

void TExportacaoDMSItajaiMGR::GetTabelaMovSer(const std::string& prTipLan, const std::string& prIdentificadorTabela) {
  const bool wPrestado = prTipLan == "1";
  std::unique_ptr<TSQLMGR> itens(TSQLMGR::CreateMgr(nullptr));
  itens->CommandText(SetDaoMovSerItens(prTipLan));
  std::map<std::string, std::vector<std::string>> wItens;
  for (itens->First(); !itens->Eof(); itens->Next()) {
    auto& q = *itens;
    const Currency b = q.FN("BDBCISSSER").AsCurrency();
    std::vector<std::string> c{wPrestado ? "21" : "31", DocItajai(q.FN("BDCNPJEMP").AsString()), q.FN("BDSERIE").AsString(),
                               DigItajai(q.FN("BDNUMDOCINI").AsString()), DigItajai(q.FN("BDORDEM").AsString())};
    if (!wPrestado) c.push_back(DocItajai(q.FN("BDCGCTER").AsString()));
    c.push_back(iss::Inicio(q.FN("BDDESCATVM").AsString(), 240));
    c.push_back(ValorItajai(q.FN("BDALIQREDISSSER").AsCurrency()));
    c.push_back(ValorItajai(q.FN("BDVLRISSSER").AsCurrency()));
    c.push_back(ValorItajai(wPrestado && b <= Currency() ? q.FN("BDVLRCONTAB").AsCurrency() : b));
    c.push_back(DigItajai(q.FN("BDCODMUNATVM").AsString()));
    c.push_back(DigItajai(q.FN("BDCODNATOPSER").AsString()));
    wItens[q.FN("BDCHAVE").AsString()].push_back(LinhaItajai(c));
  }
  std::unique_ptr<TSQLMGR> d(TSQLMGR::CreateMgr(nullptr));
  d->CommandText(SetDaoMovSer(prTipLan));
  for (d->First(); !d->Eof(); d->Next()) {
    auto& q = *d;
    const Currency wBase = q.FN("BDBCISSSER").AsCurrency(), wRet = q.FN("BDISSRET").AsCurrency();
    const Currency B = wBase > Currency() ? wBase : q.FN("BDVALORNOTA").AsCurrency();
    FMovSer.push_back(LinhaItajai(
        {prIdentificadorTabela, DocItajai(q.FN("BDCNPJEMP").AsString()), q.FN("BDSERIE").AsString(),
         DigItajai(q.FN("BDNUMDOCINI").AsString()), DocItajai(q.FN("BDCGCTER").AsString()), DataItajai(q.FN("BDDATAEMISSAO")),
         "0", ValorItajai(q.FN("BDVLRISSSER").AsCurrency()), ValorItajai(wBase), ValorItajai(wRet),
         wRet > Currency() ? ValorItajai(wBase) : std::string("0.00"), ValorItajai(B),
         ValorItajai(q.FN("BDVLRMATERIAIS").AsCurrency()), ValorItajai(q.FN("BDVLRMATERIAIS").AsCurrency() + B), "N",
         DigItajai(q.FN("BDCODIBGE").AsString())}));
    if (!q.FN("BDCODTER").IsNull()) {
      const int t = q.FN("BDCODTER").AsInteger();
      const auto p = std::lower_bound(FCodigosTerceiro.begin(), FCodigosTerceiro.end(), t);
      if (p == FCodigosTerceiro.end() || *p != t) FCodigosTerceiro.insert(p, t);
    }
    for (const std::string& l : wItens[q.FN("BDCHAVE").AsString()]) FMovSer.push_back(l);
  }
}

void TExportacaoDMSItajaiMGR::GetTabela50() {
  std::unique_ptr<TSQLMGR> d(TSQLMGR::CreateMgr(nullptr));
  d->CommandText(SetDaoTabela50());
  for (d->First(); !d->Eof(); d->Next())
    FMovSer.push_back(LinhaItajai({"50", DocItajai(d->FN("BDCNPJEMP").AsString()), d->FN("BDSERIE").AsString(),
                                   d->FN("BDNUMDOCINI").AsString(), d->FN("BDDESTPNF").AsString(),
                                   DataItajai(d->FN("BDDATACANC")), d->FN("BDNOMEOBS").AsString()}));
}

void TExportacaoDMSItajaiMGR::GetTabela10() {
  std::unique_ptr<TSQLMGR> d(TSQLMGR::CreateMgr(nullptr));
  d->CommandText(SetDaoTabela10());
  for (d->First(); !d->Eof(); d->Next()) {
    auto& q = *d;
    const std::string wTipo = Trim(q.FN("TIPOCADDMS").AsString());
    FTabela10.push_back(LinhaItajai(
        {"10", DocItajai(q.FN("BDCNPJEMP").AsString()), wTipo, DigItajai(q.FN("BDIMEMP").AsString()),
         q.FN("BDNOMEMP").AsString(), q.FN("BDNOMEMP").AsString(), q.FN("LOGRADOURODMS").AsString(),
         DigItajai(q.FN("BDNUMEMP").AsString()), q.FN("BDCOMPLEMP").AsString(), q.FN("BDBAIEMP").AsString(),
         q.FN("BDNOMCID").AsString(), DigItajai(q.FN("BDCEPEMP").AsString()), q.FN("BDSIGLAUF").AsString(),
         FoneItajai(q.FN("BDDDDEMP").AsString(), q.FN("BDFONEEMP").AsString()),
         FoneItajai(q.FN("BDDDDFAXEMP").AsString(), q.FN("BDFAXEMP").AsString()), q.FN("BDEMAILEMP").AsString(), "",
         DigItajai(q.FN("BDCODIBGE").AsString())}));
    if (wTipo == "EMC") {
      // The company's responsible partner (the driver's partners).
      if (FDaoSocio && FDaoSocio->SearchKey("BDCODEMP", {Variant(StrToIntDef(FEmpAtu, 0))}))
        FTabela10.push_back(LinhaItajai(
            {"11", DocItajai(q.FN("BDCNPJEMP").AsString()), FDaoSocio->FN("BDNOMSOC").AsString(),
             DocItajai(FDaoSocio->FN("BDCGCCEISOC").AsString()), Trim(FDaoSocio->FN("LOGRADOURODMS").AsString()),
             DigItajai(FDaoSocio->FN("BDNUMSOC").AsString()), FDaoSocio->FN("BDCOMPLSOC").AsString(),
             FDaoSocio->FN("BDBAISOC").AsString(), FDaoSocio->FN("BDNOMCID").AsString(),
             DigItajai(FDaoSocio->FN("BDCEPSOC").AsString()), FDaoSocio->FN("BDSIGLAUF").AsString()}));
    } else if (Trim(q.FN("BDSIGLAUF").AsString()).empty()) {
      AddAviso(getAvisoParticipanteSemCidade(q.FN("BDCODEMP").AsString()));
    }
  }
}

void TExportacaoDMSItajaiMGR::Exportar(TObjExpMunicipal& prObj) {
  TExportacoesMunicipaisDBMGR::Exportar(prObj);
  LoopPadrao(
      cNomeItajai,
      [this] {
        FListaAvisos.clear();
        if (GetTipoLancIndex() != 2) GetTabelaMovSer("1", "20");
        if (GetTipoLancIndex() != 1) GetTabelaMovSer("2", "30");
        GetTabela50();
        GetTabela10();
        for (const std::string& l : FTabela10) GetArquivoExp().Add(l);
        for (const std::string& l : FMovSer) GetArquivoExp().Add(l);
        return true;
      },
      false, [this] { return GetNomeArquivo("DMS", "txt", false); });
}

}  // namespace escrita
