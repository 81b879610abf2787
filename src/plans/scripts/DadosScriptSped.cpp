#include "plans/scripts/DadosScriptSped.h"

#include "plans/scripts/ReescritaFiltro.h"
#include "plans/engine/uOKA_BASE_TPLANOACOESTROCADB.h"
#include "plans/engine/uOKA_BASE_TPLANOACOESTROCADBMGR.h"
#include "plans/scripts/uParametroFiltroTroca.h"
#include "plans/engine/uPlanoTrocaLancamentosDBMGR.h"
#include "platform/kvt/dao/SQLMGR.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/StringList.h"
#include "platform/vcl/CheckBox_Padrao_KVT.h"

namespace escrita {

namespace DadosScriptSped_ {

std::string LiteralMaiusculoSped(const std::string& prTexto) {
  TTextoSQL w;
  w.Literal(UpperCase(prTexto));
  return w.Texto();
}

std::string InteiroSped(int64_t prValor) {
  TTextoSQL w;
  w << prValor;
  return w.Texto();
}

std::string DecimalSped(Currency prValor) {
  TTextoSQL w;
  w << prValor;
  return w.Texto();
}

bool VerdadeiroSped(TDAOFactory& prLinha, std::string_view prColuna) {
  TField* f = prLinha.FindField(prColuna);
  return f && !f->IsNull() && UpperCase(Trim(f->AsString())) == "TRUE";
}

// A column of the plan row read as a number; prNulo when null or absent.
int64_t InteiroLinhaSped(TDAOFactory& prLinha, std::string_view prColuna, int64_t prNulo) {
  TField* f = prLinha.FindField(prColuna);
  if (!f || f->IsNull()) return prNulo;
  return f->AsInteger();
}

bool Contem(const std::string& prTexto, const char* prParte) {
  return UpperCase(prTexto).find(prParte) != std::string::npos;
}

bool CaixaSped(const TCheckBox_Padrao_KVT* prCaixa) { return prCaixa && prCaixa->Checked(); }

// prTexto with prTrata applied to every stretch outside quoted literals (a literal stays as written).
template <class F>
std::string ForaDeLiteraisSped(const std::string& prTexto, F prTrata) {
  std::string w, parte;
  bool wLiteral = false;
  for (size_t i = 0; i < prTexto.size(); ++i) {
    const char c = prTexto[i];
    if (!wLiteral && c == '\'') {
      w += prTrata(parte);
      parte.clear();
      wLiteral = true;
      w += c;
    } else if (wLiteral) {
      w += c;
      if (c == '\'') {
        if (i + 1 < prTexto.size() && prTexto[i + 1] == '\'') {
          w += prTexto[++i];
        } else {
          wLiteral = false;
        }
      }
    } else {
      parte += c;
    }
  }
  return w + (wLiteral ? parte : prTrata(parte));
}

// Every occurrence of prDe (exact) outside quoted literals replaced by prPara.
std::string TrocaSped(const std::string& prTexto, const std::string& prDe, const std::string& prPara) {
  return ForaDeLiteraisSped(prTexto, [&](const std::string& t) { return StringReplace(t, prDe, prPara, {rfReplaceAll}); });
}

}  // namespace DadosScriptSped_

using namespace DadosScriptSped_;

TDadosScriptSped::TDadosScriptSped(TComponent* prOwner) : TDadosScriptPadrao(prOwner) { NovoFiltro(); }

void TDadosScriptSped::Inicializa(bool prInsert) {
  TableName.clear();
  FChaveTroca = 0;
  FAliqICMSNovaSped = TTextoSQL();
  NovoFiltro();
  IniciaExpressoes(prInsert,
                   {&FIndFrete, &FIndFreteC100, &FCodNatF, &FCodCSTPIS, &FCodCSTCOF, &FCodCSTICMS, &FCodNatBC,
                    &FCodNatRec},
                   {&FAliqPIS, &FAliqCofins, &FAliqICMS},
                   {&FBasePIS, &FBaseCofins, &FBaseICMS, &FVlrPIS, &FVlrCofins, &FVlrICMS});
}

// ---- tables and small helpers

std::string TDadosScriptSped::GetTabelaC190() const {
  return FTipoLan == tltEntradas ? "OKA_EMP_TC190ENT" : "OKA_EMP_TC190SAI";
}
std::string TDadosScriptSped::GetTabelaC195() const {
  return FTipoLan == tltEntradas ? "OKA_EMP_TC195ENT" : "OKA_EMP_TC195SAI";
}
std::string TDadosScriptSped::GetTabelaC197() const {
  return FTipoLan == tltEntradas ? "OKA_EMP_TC197ENT" : "OKA_EMP_TC197SAI";
}
std::string TDadosScriptSped::GetTabelaD195() const {
  return FTipoLan == tltEntradas ? "OKA_EMP_TD195ENT" : "OKA_EMP_TD195SAI";
}
std::string TDadosScriptSped::GetTabelaD197() const {
  return FTipoLan == tltEntradas ? "OKA_EMP_TD197ENT" : "OKA_EMP_TD197SAI";
}

TDadosScriptSped::TTabelasSped TDadosScriptSped::Tabelas() const {
  if (FTipoLan == tltEntradas)
    return {"OKA_EMP_TMOVENT", "OKA_EMP_TMOVENTITENS", "OKA_EMP_TMOVPROENT", "OKA_EMP_TMOVENTVARALIQ",
            "OKA_EMP_TMOVENTVINCC197"};
  return {"OKA_EMP_TMOVSAI", "OKA_EMP_TMOVSAIITENS", "OKA_EMP_TMOVPROSAI", "OKA_EMP_TMOVSAIVARALIQ",
          "OKA_EMP_TMOVSAIVINCC197"};
}

std::string TDadosScriptSped::GetSqlValorProd(TImpostoTroca prTipoImposto, const std::string& prPrefixo) const {
  const char* c = prTipoImposto == tiPIS ? "bdVlrPIS" : prTipoImposto == tiCofins ? "bdVlrCofins" : nullptr;
  if (!c) return "cast(0 as numeric(15,2))";
  TTextoSQL a;
  a.Identificador(prPrefixo);
  const std::string p = a.Texto();
  return std::string("( select sum(prod.") + c + ") " + c + " from " + Tabelas().Produtos +
         " prod where prod.bdcodemp = " + p + ".bdcodemp and prod.bdchave = " + p + ".bdchave )";
}

bool TDadosScriptSped::GeraC595C597(bool prIsProduto) const {
  if (!FFiltrosTelaTroca || !CaixaSped(FFiltrosTelaTroca->EditckSpedC595C597())) return false;
  if (FCODOBSC595.Vazio() || !FDAOAcoesExistentes) return false;
  if (FTipoLan != (prIsProduto ? tltSaidas : tltEntradas)) return false;
  for (const char* c :
       {"BDALIQICMSC597ACAO", "BDBCICMSC597ACAO", "BDVALORICMSC597ACAO", "BDCODOBSC595", "BDCODAJUC597"})
    if (InteiroLinhaSped(*FDAOAcoesExistentes, c, 0) > 0) return true;
  return false;
}

std::string GetCondicaoProdutoC197SQL(const std::string& prApelidoC197, const std::string& prApelidoProd,
                                      const std::string& prCondicao, const std::string& prTabelaMovProd) {
  const std::string wVinc =
      prTabelaMovProd == "OKA_EMP_TMOVPROENT" ? "OKA_EMP_TMOVENTVINCC197" : "OKA_EMP_TMOVSAIVINCC197";
  TTextoSQL a, p, t;
  a.Identificador(prApelidoC197);
  p.Identificador(prApelidoProd);
  t.Identificador(prTabelaMovProd);
  const std::string c = a.Texto(), pr = p.Texto(), tb = t.Texto();
  return "((" + c + ".bdcodprod is null and exists(  select first 1 * from (    select * from " + wVinc +
         " vinc where vinc.bdcodemp = " + c + ".bdcodemp    and vinc.bdchave = " + c +
         ".bdchave and vinc.bdordemobs = " + c + ".bdordemobs and vinc.bdordemoutobr = " + c +
         ".bdordemoutobr) vinc join (select * from " + tb + " as " + pr + " where " + prCondicao +
         ") movpro on vinc.bdcodemp = movpro.bdcodemp and vinc.bdchave = movpro.bdchave    and vinc.bdordem = "
         "movpro.bdordem and vinc.bdordempro = movpro.bdordempro ))" +
         " or (" + c + ".bdcodprod in (select " + pr + ".bdcodprod from " + tb + " " + pr + " where " + pr +
         ".bdcodemp = " + c + ".bdcodemp and " + pr + ".bdchave = " + c + ".bdchave and " + prCondicao + "))  )";
}

// ---- the entry selection every statement shares

int TDadosScriptSped::Empresa() const {
  return FDAOSqlLancamentos ? TDAOFactory::CampoInteiro(FDAOSqlLancamentos, "BDCODEMP") : 0;
}

std::string TDadosScriptSped::TextoWhere() const { return FWhereSql.Texto(); }

bool TDadosScriptSped::FiltraCFOP() const { return GetCFOPFiltro() >= 1 || !GetCFOPFiltroF11().empty(); }

bool TDadosScriptSped::FiltraProduto() const { return FFiltro && FFiltro->FMovPro.PossuiFiltro(); }

void TDadosScriptSped::AddSelecaoInterna(const std::string& prModelo, bool prChave) {
  TStringListSQL& s = *FSLSql;
  const TTabelasSped t = Tabelas();
  const std::string wd = WhereSobreLan(FWhereSql).Texto();
  // Distinct keys: a nature in the caller's conditions joins the items, which would repeat an entry
  // (and multiply the sums made over it).
  s.Add("select distinct lan.bdcodemp, lan.bdchave from ( ");
  s.Add(" select lan.bdcodemp, lan.bdchave from " + t.Cabecalho + " lan ");
  if (Contem(wd, "BDCODNAT"))
    s.Add(" join " + t.Itens + " itens on (itens.bdcodemp = lan.bdcodemp and itens.bdchave = lan.bdchave) ");
  if (const std::string j = GetJoinsParticipante("lan"); !j.empty()) s.Add(j);
  s.Add("where lan.bdcodemp = " + InteiroSped(Empresa()) + " ");
  if (prChave) s.Add(GetWhereChaveBetween("lan", "BDCHAVE"));
  s.Add(wd + " ");
  if (const std::string c = GetSQLTERFiltroF11(); !c.empty()) s.Add(" and " + c);
  if (FDAOAcoesExistentes) {
    auto& r = *FDAOAcoesExistentes;
    // The run's values of the matched line; without them the row's own, which the line matched.
    const TParametroFiltroTroca* p = FParametroTroca;
    if (FTipoLan != tltServicos && InteiroLinhaSped(r, "BDCONSUFINALFIL", -1) >= 0)
      s.Add("and lan.BDCONSUFINAL = " +
            InteiroSped(p ? p->GetiCONSUFINALFIL() : InteiroLinhaSped(r, "BDCONSUFINALFIL", -1)) + " ");
    if (!r.GetESPECIE().empty())
      s.Add("and upper(lan.bdespecie) = " + LiteralMaiusculoSped(p ? p->GetsESPECIE() : r.GetESPECIE()) + " ");
    if (!r.GetSERIE().empty())
      s.Add("and upper(lan.bdserie) = " + LiteralMaiusculoSped(p ? p->GetsSERIE() : r.GetSERIE()) + " ");
    if (!prModelo.empty()) s.Add("and lan.bdmodelo in (" + prModelo + ") ");
    if (r.GetCONDPGTOFIL() >= 0)
      s.Add(GetWhereCondPgto("lan", p ? p->GetiCONDPGTOFIL() : r.GetCONDPGTOFIL(), true));
  } else if (!prModelo.empty()) {
    s.Add("and lan.bdmodelo in (" + prModelo + ") ");
  }
  s.Add(") lan ");
}

void TDadosScriptSped::AddJuncaoItens(bool prCFOP) {
  FSLSql->Add("join " + Tabelas().Itens + " itens on itens.bdcodemp = lan.bdcodemp and itens.bdchave = lan.bdchave ");
  if (prCFOP) FSLSql->Add(GetSQLCFOPFiltroF11(GetCFOPFiltro(), FDAONatOpe, "ITENS", true));
}

void TDadosScriptSped::AddJuncaoProdutos() {
  FSLSql->Add("join (select * from " + Tabelas().Produtos + " pro where " + FFiltro->FMovPro.GetSQL().Texto() +
              ") movpro on (itens.bdcodemp = movpro.bdcodemp and itens.bdchave = movpro.bdchave and itens.bdordem = "
              "movpro.bdordem) ");
}

void TDadosScriptSped::JuntaCondicoesLanfil(std::string& w, const std::string& prModelo) const {
  auto wJunta = [&w](const std::string& c) { w += (Trim(w).empty() ? " where " : " and ") + c; };
  if (FDAOAcoesExistentes) {
    auto& r = *FDAOAcoesExistentes;
    // The run's values of the matched line; without them the row's own, which the line matched.
    const TParametroFiltroTroca* p = FParametroTroca;
    if (!r.GetESPECIE().empty())
      wJunta("upper(lanfil.bdespecie) = " + LiteralMaiusculoSped(p ? p->GetsESPECIE() : r.GetESPECIE()));
    if (!r.GetSERIE().empty())
      wJunta("upper(lanfil.bdserie) = " + LiteralMaiusculoSped(p ? p->GetsSERIE() : r.GetSERIE()));
    if (const std::string c = GetSQLTERFiltroF11(); !c.empty()) wJunta(" " + c);
    if (FTipoLan != tltServicos && InteiroLinhaSped(r, "BDCONSUFINALFIL", -1) >= 0)
      wJunta("lanfil.BDCONSUFINAL = " +
             InteiroSped(p ? p->GetiCONSUFINALFIL() : InteiroLinhaSped(r, "BDCONSUFINALFIL", -1)));
  }
  if (!prModelo.empty()) wJunta("lanfil.bdmodelo in (" + prModelo + ")");
}

void TDadosScriptSped::AddTesteExistencia(const std::string& prModelo, TVarianteExistencia v, bool prItensFora) {
  TStringListSQL& s = *FSLSql;
  const TTabelasSped t = Tabelas();
  const std::string w0 = TextoWhere();
  const Currency wAliq = FDAOAcoesExistentes ? FDAOAcoesExistentes->GetALIQICMSFIL() : Currency();
  const bool wTaxa = !FAliqICMSNovaSped.Vazio() || wAliq > Currency();
  // The rate filter reads the item alias: joined inside when none is joined outside.
  const bool wDentro = v.ItensDentro || Contem(w0, "BDCODNAT") || (wTaxa && !prItensFora);
  s.Add("where exists (");
  s.Add("select first 1 lanfil.* from ");
  s.Add("(" + GetSQLConsultaFiltrada() + ") lanfil ");
  if (wDentro) {
    std::string j = "join " + t.Itens + " itens on itens.bdcodemp = lanfil.bdcodemp and itens.bdchave = lanfil.bdchave ";
    if (v.Valores && FDAOAcoesExistentes) {
      auto& r = *FDAOAcoesExistentes;
      if (const Currency x = r.GetVLRIGUALA(); x > Currency()) {
        j += "and itens.bdVLRCONTAB = " + DecimalSped(x) + " ";
      } else {
        if (const Currency y = r.GetVLRMENORQUE(); y > Currency()) j += "and itens.bdVLRCONTAB < " + DecimalSped(y) + " ";
        if (const Currency z = r.GetVLRMAIORQUE(); z > Currency()) j += "and itens.bdVLRCONTAB > " + DecimalSped(z) + " ";
      }
    }
    s.Add(j);
  }
  if (const std::string j = GetJoinsParticipante("lanfil"); !j.empty()) s.Add(j);
  std::string w = w0;
  JuntaCondicoesLanfil(w, prModelo);
  w += Trim(w).empty() ? " where " : " and ";
  s.Add(w);
  if (!FAliqICMSNovaSped.Vazio() && !v.AliqVarAliq) {
    const std::string a = FAliqICMSNovaSped.Texto();
    s.Add(" ((itens.bdaliqicms = " + a + ") or (exists(select bdchave from " + t.Produtos +
          " proaliq where itens.bdcodemp = proaliq.bdcodemp and itens.bdchave = proaliq.bdchave and itens.bdordem = "
          "proaliq.bdordem and proaliq.bdaliqicms = " +
          a + "))) and ");
  } else if (wAliq > Currency()) {
    const std::string r = DecimalSped(wAliq);
    s.Add(" ((itens.bdaliqicms = " + r + ") or (exists(select bdchave from " + (v.AliqVarAliq ? t.VarAliq : t.Produtos) +
          " varaliq where itens.bdcodemp = varaliq.bdcodemp and itens.bdchave = varaliq.bdchave and itens.bdordem = "
          "varaliq.bdordem and varaliq.bdaliqicms = " +
          r + "))) and ");
  }
  s.Add("lanfil.bdcodemp = lan.bdcodemp and ");
  s.Add("lanfil.bdchave  = lan.bdchave ");
  s.Add(")");
}

void TDadosScriptSped::AdicionaScript() {
  if (FListaSqlTroca && FSLSql) FListaSqlTroca->Add(FSLSql->GetSQL());
  if (FSLSql) FSLSql->Clear();
}

// ---- complement rows

void TDadosScriptSped::SetInsertSpedAcaoItemLanc(const std::string& prTableNameSped, const std::string& prModelo) {
  if (!FSLSql || !FListaSqlTroca) return;
  const std::string& T = prTableNameSped;
  const std::string U = UpperCase(T);
  if (U == "OKA_EMP_TMOVSAI") return;
  // D400 rows exist for exits only.
  const bool wD400 = U.find("D400") != std::string::npos;
  if (wD400 && (FTipoLan == tltEntradas || U != "OKA_EMP_TD400SAI")) return;
  const bool wEntrada = FTipoLan == tltEntradas;
  TTextoSQL& wNatureza = wEntrada ? FCodNatBC : FCodNatRec;
  if (U == "OKA_EMP_TC500SAI" || U == "OKA_EMP_TD500SAI") {
    const std::string n = SqlTrocaNulo().Texto(), a = SqlTrocaAliquotaZero().Texto(), v = SqlTrocaValorZero().Texto();
    bool wPadrao = true;
    for (const TTextoSQL* e : {&FIndFrete, &FIndFreteC100, &FCodNatF, &FCodCSTPIS, &FCodCSTCOF, &wNatureza})
      wPadrao &= e->Texto() == n;
    for (const TTextoSQL* e : {&FAliqPIS, &FAliqCofins}) wPadrao &= e->Texto() == a;
    for (const TTextoSQL* e : {&FBasePIS, &FBaseCofins, &FVlrPIS, &FVlrCofins}) wPadrao &= e->Texto() == v;
    if (wPadrao) return;
  }
  std::string wColPIS = "bdvlrpis", wColCof = "bdvlrcofins";
  if (wD400) {
    wColPIS = "bdVL_PIS";
    wColCof = "bdVL_COF";
    if (Trim(FBasePIS.Texto()).empty()) FBasePIS = TTextoSQL("bdVL_BC_PIS");
    if (Trim(FBaseCofins.Texto()).empty()) FBaseCofins = TTextoSQL("bdVL_BC_COF");
  }
  // An expression the row leaves unset (update mode) takes its insert default: the new row gets a
  // null code or a zero amount.
  auto N = [](const TTextoSQL& e) { return Trim(e.Texto()).empty() ? SqlTrocaNulo().Texto() : e.Texto(); };
  auto A = [](const TTextoSQL& e) { return Trim(e.Texto()).empty() ? SqlTrocaAliquotaZero().Texto() : e.Texto(); };
  auto V = [](const TTextoSQL& e) { return Trim(e.Texto()).empty() ? SqlTrocaValorZero().Texto() : e.Texto(); };
  auto wUsaFrete = [](const TTextoSQL& e) {
    const std::string t = Trim(e.Texto());
    return !t.empty() && UpperCase(t) != "NULL";
  };
  const std::string wColNat = wEntrada ? "bdcodnatbc" : "bdcodnatrec";
  TStringListSQL& s = *FSLSql;
  s.Clear();
  if (U.find("C100") != std::string::npos) {
    const bool f = wUsaFrete(FIndFreteC100);
    s.Add("insert into " + T + "(bdcodemp, bdchave ");
    if (f) s.Add(", bdindfrete");
    s.Add(", bdvlrtotpis, bdvlrtotcofins) ");
    s.Add("select lan.bdcodemp, lan.bdchave, ");
    if (f) s.Add(FIndFreteC100.Texto() + " bdindfrete, ");
    s.Add(V(FVlrPIS) + " bdvlrtotpis, ");
    s.Add(V(FVlrCofins) + " bdvlrtotcofins ");
  } else if (U.find("D100") != std::string::npos) {
    const bool f = wUsaFrete(FIndFrete);
    const bool wNatF = U == "OKA_EMP_TD100ENT";
    s.Add("insert into " + T + "(bdcodemp, bdchave");
    if (f) s.Add(", bdindfrete ");
    s.Add(std::string(wNatF ? ", bdcodnatf" : "") + " ,bdcodcstpis, bdcodcstcof, ");
    s.Add("bdaliq_pis, bdaliq_cof, bdvl_bc_pis, bdvl_bc_cof, bdvlrpis, bdvlrcofins, ");
    s.Add(wColNat + ") ");
    s.Add("select lan.bdcodemp, lan.bdchave, ");
    if (f) s.Add(FIndFrete.Texto() + " bdindfrete, ");
    if (wNatF) s.Add(N(FCodNatF) + " bdcodnatf, ");
    s.Add(N(FCodCSTPIS) + " bdcodcstpis, ");
    s.Add(N(FCodCSTCOF) + " bdcodcstcof, ");
    s.Add(A(FAliqPIS) + " bdaliq_pis, ");
    s.Add(A(FAliqCofins) + " bdaliq_cof, ");
    s.Add(V(FBasePIS) + " bdbasepis, ");
    s.Add(V(FBaseCofins) + " bdbasecofins, ");
    s.Add(V(FVlrPIS) + " bdvlrpis, ");
    s.Add(V(FVlrCofins) + " bdvlrcofins, ");
    s.Add(N(wNatureza) + " " + wColNat + " ");
  } else {
    s.Add("insert into " + T + "(bdcodemp, bdchave, bdcodcstpis, bdcodcstcof, ");
    s.Add("bdaliq_pis, bdaliq_cof, bdvl_bc_pis, bdvl_bc_cof, " + wColPIS + ", " + wColCof + ", ");
    if (wD400) s.Add("bdBASEICMS, bdALIQICMS, bdVLRICMS, ");
    s.Add(wColNat + ") ");
    s.Add("select lan.bdcodemp, lan.bdchave, ");
    if (U == "OKA_EMP_TD500SAI" || wD400) {
      s.Add(N(FCodCSTPIS) + " bdcodcstpis, ");
      s.Add(N(FCodCSTCOF) + " bdcodcstcof, ");
      s.Add(A(FAliqPIS) + " bdaliq_pis, ");
      s.Add(A(FAliqCofins) + " bdaliq_cof, ");
      s.Add(V(FBasePIS) + " bdbasepis, ");
      s.Add(V(FBaseCofins) + " bdbasecofins, ");
      s.Add(V(FVlrPIS) + " " + wColPIS + ", ");
      s.Add(V(FVlrCofins) + " " + wColCof + ", ");
    } else {
      for (const char* l : {"null as bdcodcstpis, ", "null as bdcodcstcof, ", "0 as bdaliq_pis, ", "0 as bdaliq_cof, ",
                            "0 as bdbasepis, ", "0 as bdbasecofins, ", "0 as bdvlrpis, ", "0 as bdvlrcofins, "})
        s.Add(l);
    }
    if (wD400) {
      auto wNulo = [](const TTextoSQL& e) { return Trim(e.Texto()).empty() ? std::string("NULL") : e.Texto(); };
      s.Add(" " + wNulo(FBaseICMS) + " AS bdBASEICMS, " + wNulo(FAliqICMS) + " AS bdALIQICMS, " + wNulo(FVlrICMS) +
            " AS bdVLRICMS, ");
    }
    s.Add(N(wNatureza) + " " + wColNat + " ");
  }
  AddOrigemComplemento(T, prModelo, false);
  AdicionaScript();
}

void TDadosScriptSped::SetInsertSpedAcaoMovProd(const std::string& prTableNameSped, const std::string& prModelo) {
  if (!FSLSql || !FListaSqlTroca) return;
  const std::string& T = prTableNameSped;
  const std::string U = UpperCase(T);
  if (U == "OKA_EMP_TD100ENT") return;
  if (U == "OKA_EMP_TD100SAI" && FDAOAcoesExistentes &&
      (FDAOAcoesExistentes->GetNCMPROD() != 0 || FDAOAcoesExistentes->GetCODPROD() != 0))
    return;
  const bool wCabecalho = U.find("C100") != std::string::npos;
  const bool wFrete = ((U == "OKA_EMP_TD100ENT" || U == "OKA_EMP_TD100SAI") && !FIndFrete.Vazio()) ||
                      ((U == "OKA_EMP_TC100ENT" || U == "OKA_EMP_TC100SAI") && !FIndFreteC100.Vazio());
  TStringListSQL& s = *FSLSql;
  s.Clear();
  s.Add("insert into " + T);
  s.Add("(");
  s.Add("bdcodemp, bdchave");
  if (wFrete) s.Add(", bdindfrete");
  if (wCabecalho) s.Add(", bdVlrTotPIS, bdVlrTotCofins");
  s.Add(")");
  s.Add("select lan.bdcodemp, lan.bdchave ");
  if (wFrete) s.Add(", " + (wCabecalho ? FIndFreteC100 : FIndFrete).Texto() + " bdindfrete ");
  if (wCabecalho) {
    s.Add(", " + GetSqlValorProd(tiPIS, "lan") + " bdVlrTotPIS ");
    s.Add(", " + GetSqlValorProd(tiCofins, "lan") + " bdVlrTotCofins ");
  }
  AddOrigemComplemento(T, prModelo, true);
  AdicionaScript();
}

void TDadosScriptSped::AddOrigemComplemento(const std::string& prTabela, const std::string& prModelo,
                                            bool prProduto) {
  TStringListSQL& s = *FSLSql;
  const std::string& T = prTabela;
  const std::string wSped = " sped on (sped.bdcodemp = lan.bdcodemp and sped.bdchave = lan.bdchave) ";
  bool wValores = false;
  if (FDAOAcoesExistentes) {
    auto& r = *FDAOAcoesExistentes;
    wValores = r.GetALIQICMSFIL() > Currency() || r.GetVLRIGUALA() > Currency() || r.GetVLRMENORQUE() > Currency() ||
               r.GetVLRMAIORQUE() > Currency();
  }
  const bool wCFOP = FiltraCFOP();
  // One row per entry: the entry keys are made distinct before the values are written, however
  // many of its items the joins match.
  s.Add("from ");
  s.Add("(");
  s.Add("select distinct lan.bdcodemp, lan.bdchave from ( ");
  AddSelecaoInterna(prModelo, true);
  s.Add("left outer join " + T + wSped);
  s.Add("where sped.bdchave is null ");
  s.Add(") lan ");
  if (wCFOP || (!prProduto && wValores)) AddJuncaoItens(wCFOP);
  TVarianteExistencia v;
  v.ItensDentro = wValores;
  v.Valores = true;
  v.AliqVarAliq = !prProduto;
  AddTesteExistencia(prModelo, v, wCFOP || (!prProduto && wValores));
  s.Add(") lan ");
  s.Add("left outer join " + T + wSped);
}

// ---- observation rows

void TDadosScriptSped::SetObservacao(const std::string& O, const TTextoSQL& prCodigo, int prCodigoLinha,
                                     bool prUpdate, bool prCodigoSempre, bool prC595, bool prManter,
                                     const std::string& prModelo) {
  if (!FSLSql || !FListaSqlTroca) return;
  TStringListSQL& s = *FSLSql;
  const std::string wC595 = prC595 ? std::string("'C595'") : std::string();
  const bool wCFOP = FiltraCFOP(), wProduto = FiltraProduto();
  auto wJuncoes = [&] {
    if (wCFOP || wProduto) AddJuncaoItens(wCFOP);
    if (wProduto) AddJuncaoProdutos();
    AddTesteExistencia(prModelo, TVarianteExistencia{}, wCFOP || wProduto);
  };
  if (prUpdate && prCodigoLinha > 0) {
    s.Clear();
    s.Add("update " + O + " set ");
    if (prCodigoSempre || !prCodigo.Vazio())
      s.Add("BDCODOBS = " + (prCodigo.Vazio() ? SqlTrocaNulo().Texto() : prCodigo.Texto()) + ", ");
    s.Add("bdCODTIPO = 134 ");
    s.Add("where bdcodemp = " + InteiroSped(Empresa()) + " ");
    if (prC595) s.Add(" and BDTIPOOPERACAO = " + wC595);
    s.Add(GetWhereChaveBetween("", "BDCHAVE"));
    s.Add(" and bdchave in ( ");
    s.Add("select distinct lan.bdchave ");
    s.Add("from ( ");
    AddSelecaoInterna(prModelo, false);
    s.Add(") lan ");
    wJuncoes();
    s.Add(")");
    AdicionaScript();
  }
  s.Clear();
  s.Add("insert into " + O + " (bdcodemp,bdchave,BDORDEMOBS,BDCODOBS,bdCODTIPO" +
        (prC595 ? std::string(",BDTIPOOPERACAO ) ") : std::string(") ")));
  s.Add(std::string("select distinct lan.bdcodemp, lan.BDCHAVE, ") + (prManter ? "null" : "1") + " BDORDEMOBS, " +
        (prCodigo.Vazio() ? std::string("null") : prCodigo.Texto()) + " BDCODOBS, 134" +
        (prC595 ? ", " + wC595 : std::string()) + " ");
  s.Add("from ( ");
  AddSelecaoInterna(prModelo, true);
  s.Add(") lan ");
  wJuncoes();
  if (!prManter)
    s.Add("and not exists (select bdchave from " + O +
          " aux where aux.bdcodemp = lan.bdcodemp and aux.bdchave = lan.bdchave and aux.bdordemobs = 1)");
  AdicionaScript();
}

bool TDadosScriptSped::ManterC197() const { return FParametroTroca && FParametroTroca->GetManterC197(); }

void TDadosScriptSped::SetInsertSpedAcaoMovC195(const std::string& prModelo) {
  const bool wManter = ManterC197();
  const int c = FDAOAcoesExistentes ? FDAOAcoesExistentes->GetCODOBSC195() : 0;
  SetObservacao(GetTabelaC195(), FCODOBSC195, c, !wManter, true, false, wManter, prModelo);
}

void TDadosScriptSped::SetInsertSpedAcaoMovD195(const std::string& prModelo) {
  const int c = FDAOAcoesExistentes ? FDAOAcoesExistentes->GetCODOBSD195() : 0;
  SetObservacao(GetTabelaD195(), FCODOBSD195, c, true, false, false, false, prModelo);
}

void TDadosScriptSped::SetInsertSpedAcaoMovC595Itens(const std::string& prModelo) {
  const int c = FDAOAcoesExistentes ? FDAOAcoesExistentes->GetCODOBSC595() : 0;
  SetObservacao(GetTabelaC195(), FCODOBSC595, c, true, false, true, false, prModelo);
}

void TDadosScriptSped::SetInsertSpedAcaoMovC595Prod(const std::string& prModelo) {
  const int c = FDAOAcoesExistentes ? FDAOAcoesExistentes->GetCODOBSC595() : 0;
  SetObservacao(GetTabelaC195(), FCODOBSC595, c, FParametroTroca != nullptr, true, true, false, prModelo);
}

// ---- adjustment rows

void TDadosScriptSped::SetAjuste(TAjusteSped prTipo, const std::string& prModelo) {
  if (!FSLSql || !FListaSqlTroca || !FDAOAcoesExistentes) return;
  auto& r = *FDAOAcoesExistentes;
  const bool wD197 = prTipo == asD197;
  const bool wC197 = prTipo == asC197;
  const bool wItens = prTipo == asC597Itens || wD197;
  const char* wSufixo = wD197 ? "D197" : wC197 ? "C197" : "C597";
  bool wAcao = false;
  for (const char* c : {"BDBCICMS", "BDALIQICMS", "BDVALORICMS"})
    wAcao |= InteiroLinhaSped(r, std::string(c) + wSufixo + "ACAO", 0) != 0;
  if (!wAcao) return;
  TStringListSQL& s = *FSLSql;
  const TTabelasSped t = Tabelas();
  const std::string A = wD197 ? GetTabelaD197() : GetTabelaC197();
  const std::string wEmp = InteiroSped(Empresa());
  const bool wManter = ManterC197();
  const bool wAgrupa = wC197 && InteiroLinhaSped(r, "BDAGRUPC197", 0) != 0;
  const bool wCFOP = FiltraCFOP();
  const std::string pc = FiltraProduto() ? FFiltro->FMovPro.GetSQL().Texto() : std::string();
  const TTextoSQL& wCodigo = wD197 ? FCODAJUD197 : wC197 ? FCODAJUC197 : FCODAJUC597;
  const TTextoSQL& wDescricao = wC197 ? FDESCCOMPLC197 : FDESCCOMPLC597;
  const bool wBeneficio = wD197 ? FBENEFICIOD197 : wC197 ? FBENEFICIO : FBENEFICIOC597;
  const std::string wFlag = wBeneficio ? "-1" : "0";
  // The replacement rows: the item versions always; the product versions with a code and a
  // description (without them the entry keeps its rows).
  const bool wInsere =
      wItens || (!Trim(wCodigo.Texto()).empty() && !Trim(wDescricao.Texto()).empty());
  bool wApaga = false;
  switch (prTipo) {
    case asC197: wApaga = !wManter && wInsere; break;
    case asC597Prod: wApaga = FParametroTroca && !wManter && wInsere; break;
    case asC597Itens:
    case asD197: wApaga = true; break;
  }

  if (wApaga) {
    // The rows replaced: of the selected entries, those the product filter reaches.
    s.Clear();
    s.Add(" where aux.bdcodemp = " + wEmp + " ");
    s.Add(GetWhereChaveBetween("aux", "BDCHAVE") + " AND ");
    s.Add(" aux.bdchave in ( ");
    s.Add(" select lan.bdchave ");
    s.Add("from (");
    AddSelecaoInterna(prModelo, true);
    s.Add(") lan ");
    AddJuncaoItens(wCFOP);
    if (!wItens) {
      if (!pc.empty()) {
        s.Add("join (select * from " + t.Produtos + " pro where " +
              GetCondicaoProdutoC197SQL("aux", "pro", pc, t.Produtos) +
              ") movpro on (itens.bdcodemp = movpro.bdcodemp and itens.bdchave = movpro.bdchave and itens.bdordem = "
              "movpro.bdordem ");
        s.Add(wAgrupa ? " and (aux.bdcodprod is null or aux.bdcodprod = movpro.bdcodprod)) "
                      : " and aux.bdcodprod = movpro.bdcodprod) ");
      } else {
        s.Add("join " + t.Produtos +
              " movpro on (itens.bdcodemp = movpro.bdcodemp and itens.bdchave = movpro.bdchave and itens.bdordem = "
              "movpro.bdordem) ");
      }
    }
    AddTesteExistencia(prModelo, TVarianteExistencia{}, true);
    s.Add(")");
    const std::string wCondicao = s.GetSQL();
    s.Clear();
    s.Add("delete from " + A + " aux ");
    s.Add(wCondicao);
    AdicionaScript();
    if (!wD197) {
      // Their product links go after them: a grouped row under a product filter is found through
      // its links.
      s.Clear();
      s.Add("delete from " + t.VincC197 + " vinc where vinc.bdcodemp = " + wEmp + " " +
            GetWhereChaveBetween("vinc", "BDCHAVE"));
      s.Add(" and not exists (select 1 from " + A +
            " aux where aux.bdcodemp = vinc.bdcodemp and aux.bdchave = vinc.bdchave and aux.bdordemobs = "
            "vinc.bdordemobs and aux.bdordemoutobr = vinc.bdordemoutobr)");
      AdicionaScript();
    }
  }

  if (wInsere) {
    s.Clear();
    s.Add("insert into " + A + " (BDCODEMP,BDCHAVE,BDORDEMOBS, ");
    if (wItens) {
      s.Add("BDCODPROD,BDCODAJU,BDBICMS,BDALIQICMS,BDVLRICMS, BDBENEFICIO) ");
      s.Add("select lan.bdcodemp, lan.bdchave, 1 BDORDEMOBS, null," + wCodigo.Texto() +
            " BDCODAJU, 0 BDBICMS, 0 BDALIQICMS, 0 BDVLRICMS, " + wFlag + " BDBENEFICIO ");
    } else {
      s.Add("BDCODPROD,BDCODAJU, BDDESCCOMPL, BDBICMS,BDALIQICMS,BDVLRICMS, BDBENEFICIO) ");
      s.Add(std::string("select lan.bdcodemp, lan.bdchave, ") + (wC197 && wManter ? "null" : "1") +
            " BDORDEMOBS, movpro.bdcodprod," + wCodigo.Texto() + " BDCODAJU, " + wDescricao.Texto() +
            " BDDESCCOMPL, sum(movpro.bdbcicms), movpro.bdaliqicms, sum(movpro.bdvlricms), " + wFlag +
            " BDBENEFICIO ");
    }
    s.Add("from (");
    AddSelecaoInterna(prModelo, true);
    s.Add(") lan ");
    AddJuncaoItens(wCFOP);
    if (!wItens) {
      s.Add("join ( ");
      s.Add("      select pro.bdcodemp, pro.bdchave, pro.bdordem, ");
      s.Add(wAgrupa ? "       cast (null as integer) bdcodprod, " : "       pro.bdcodprod as bdcodprod, ");
      s.Add("      pro.bdaliqicms,SUM(pro.bdbcicms) bdbcicms,SUM(pro.bdvlricms) bdvlricms ");
      s.Add("      from " + t.Produtos + " pro ");
      if (!pc.empty()) s.Add("where " + pc);
      s.Add(wAgrupa ? " group by pro.bdcodemp, pro.bdchave, pro.bdordem, pro.bdaliqicms "
                    : " group by pro.bdcodemp, pro.bdchave, pro.bdordem, pro.bdcodprod, pro.bdaliqicms ");
      s.Add(") movpro on (itens.bdcodemp = movpro.bdcodemp and itens.bdchave = movpro.bdchave and ((itens.bdordem = "
            "movpro.bdordem))) ");
    }
    AddTesteExistencia(prModelo, TVarianteExistencia{}, true);
    s.Add(wItens ? " group by lan.bdcodemp, lan.bdchave, itens.bdaliqicms "
                 : " group by lan.bdcodemp, lan.bdchave, movpro.bdcodprod, movpro.bdaliqicms ");
    AdicionaScript();
  }

  if (!wItens) {
    FChave = FDAOSqlLancamentos ? TDAOFactory::CampoInteiro(FDAOSqlLancamentos, "BDCHAVE") : 0;
    // Links of the rows without product of the selected entries that have none yet.
    s.Clear();
    s.Add(" insert into " + t.VincC197 + " (bdcodemp, bdchave, bdordem, bdordempro, bdordemobs, bdordemoutobr)");
    s.Add(" select lan.bdcodemp, lan.bdchave, movpro.bdordem, movpro.bdordempro, lan.bdordemobs, lan.bdordemoutobr");
    s.Add("   from (select * from " + A + " as lan where lan.bdcodemp = " + wEmp + " " +
          GetWhereChaveBetween("lan", "BDCHAVE") + " and lan.bdcodprod is null");
    s.Add("            and (not exists (");
    s.Add("                select first 1 * from " + t.VincC197 + " vinc");
    s.Add("                 where vinc.bdcodemp = lan.bdcodemp and vinc.bdchave = lan.bdchave");
    s.Add("                        and vinc.bdordemobs = lan.bdordemobs and vinc.bdordemoutobr = lan.bdordemoutobr))");
    s.Add("            and lan.bdchave in (select lan.bdchave from ( ");
    AddSelecaoInterna(prModelo, true);
    s.Add(") lan ");
    AddTesteExistencia(prModelo, TVarianteExistencia{}, false);
    s.Add(")) lan");
    s.Add(" join " + t.Cabecalho + " mov on lan.bdcodemp = mov.bdcodemp and lan.bdchave = mov.bdchave ");
    if (!prModelo.empty()) s.Add(" and mov.bdmodelo in (" + prModelo + ") ");
    s.Add(" join " + t.Produtos +
          " movpro on lan.bdchave = movpro.bdchave and lan.bdcodemp = movpro.bdcodemp and lan.bdaliqicms = "
          "movpro.bdaliqicms and ");
    s.Add("       movpro.bdcodprod not in (select aux.bdcodprod from " + A +
          " aux where aux.bdchave = movpro.bdchave and aux.bdcodprod is not null and aux.bdcodemp = " + wEmp + ")");
    // Only the lines the grouped row sums: those of the row's product filter whose item is of the
    // filtered natures (a link to another line would pull it into the row's recomputation).
    if (wCFOP)
      s.Add(" and exists (select first 1 itens.bdordem from " + t.Itens +
            " itens where itens.bdcodemp = movpro.bdcodemp and itens.bdchave = movpro.bdchave and itens.bdordem = "
            "movpro.bdordem " + GetSQLCFOPFiltroF11(GetCFOPFiltro(), FDAONatOpe, "ITENS", true) + ")");
    if (!pc.empty())
      s.Add(" and exists (select first 1 pro.bdordempro from " + t.Produtos +
            " pro where pro.bdcodemp = movpro.bdcodemp and pro.bdchave = movpro.bdchave and pro.bdordem = "
            "movpro.bdordem and pro.bdordempro = movpro.bdordempro and " + pc + ")");
    AdicionaScript();
  } else {
    FChave = FDAOSqlLancamentos ? TDAOFactory::CampoInteiro(FDAOSqlLancamentos, "BDCHAVE") : 0;
  }
}

void TDadosScriptSped::SetInsertSpedAcaoMovC197(const std::string& prModelo) { SetAjuste(asC197, prModelo); }
void TDadosScriptSped::SetInsertSpedAcaoMovC597Prod(const std::string& prModelo) { SetAjuste(asC597Prod, prModelo); }
void TDadosScriptSped::SetInsertSpedAcaoMovC597Itens(const std::string& prModelo) {
  SetAjuste(asC597Itens, prModelo);
}
void TDadosScriptSped::SetInsertSpedAcaoMovD197(const std::string& prModelo) { SetAjuste(asD197, prModelo); }

// ---- adjustment-row updates

void TDadosScriptSped::SetAtualizaAjuste(TAjusteSped prTipo, const std::string& prModelo) {
  if (!FSLSql || !FListaSqlTroca || !FDAOAcoesExistentes) return;
  auto& r = *FDAOAcoesExistentes;
  const bool wD197 = prTipo == asD197, wC197 = prTipo == asC197;
  const bool wItens = prTipo == asC597Itens || wD197;
  const std::string wSufixo = wD197 ? "D197" : wC197 ? "C197" : "C597";
  const int64_t wAcaoBase = InteiroLinhaSped(r, "BDBCICMS" + wSufixo + "ACAO", 0);
  const int64_t wAcaoAliq = InteiroLinhaSped(r, "BDALIQICMS" + wSufixo + "ACAO", 0);
  const int64_t wAcaoValor = InteiroLinhaSped(r, "BDVALORICMS" + wSufixo + "ACAO", 0);
  if (wAcaoBase == 0 && wAcaoAliq == 0 && wAcaoValor == 0) return;
  const TTabelasSped t = Tabelas();
  std::string B = (wD197 ? FBCICMSD197 : wC197 ? FBCICMSC197 : FBCICMSC597).Texto();
  std::string A = (wD197 ? FALIQICMSD197 : wC197 ? FALIQICMSC197 : FALIQICMSC597).Texto();
  std::string V = (wD197 ? FVALORICMSD197 : wC197 ? FVALORICMSC197 : FVALORICMSC597).Texto();
  const std::string wDesc = wC197 ? std::string() : (wD197 ? FDESCCOMPLD197 : FDESCCOMPLC597).Texto();

  // The expressions read the columns of a product line or an item: over an adjustment row they
  // become the sums of those columns over the document's lines.
  auto wReescreve = [&](std::string& e) {
    if (!wItens) {
      const std::string L =
          "where pro.bdcodemp = mov.bdcodemp and pro.bdchave = mov.bdchave and (pro.bdcodprod = mov.bdcodprod or "
          "(mov.bdcodprod is null and exists (select first 1 * from " +
          t.VincC197 +
          " vinc  where pro.bdaliqicms = mov.bdaliqicms and vinc.bdchave = pro.bdchave and vinc.bdordem = pro.bdordem "
          "and vinc.bdordempro = pro.bdordempro and vinc.bdcodemp = pro.bdcodemp and vinc.bdordemobs = mov.bdordemobs "
          "and vinc.bdordemoutobr = mov.bdordemoutobr)))";
      auto wSoma = [&](const std::string& prSomado, const std::string& prNome) {
        return "(select SUM(" + prSomado + ") " + prNome + " from " + t.Produtos + " pro " + L + ")";
      };
      const std::pair<const char*, std::pair<const char*, const char*>> cTroca[] = {
          {"mov.bdvlritem", {"pro.bdvlritem", "bdvlritem"}},
          {"mov.bdvlrdespacessoria", {"pro.bdvlrdespacessoria", "bdvlrdespacessoria"}},
          {"mov.BDVLRSEGURO", {"pro.BDVLRSEGURO", "BDVLRSEGURO"}},
          {"mov.bdvlrdesc", {"Coalesce(pro.bdvlrdesc,0)", "bdvlrdesc"}},
          {"mov.bdvlrabatnt", {"Coalesce(pro.bdvlrabatnt,0)", "bdvlrabatnt"}},
          {"mov.BDVLRFRETE", {"pro.BDVLRFRETE", "BDVLRFRETE"}},
      };
      for (const auto& [de, para] : cTroca) e = TrocaSped(e, de, wSoma(para.first, para.second));
      e = ForaDeLiteraisSped(e, [](const std::string& x) { return UpperCase(x); });
      e = TrocaSped(e, "MOV.BDBCICMS", "MOV.BDBICMS");
      e = TrocaSped(e, "MOV.BDVLRICMSMONORETANT", wSoma("pro.BDVLRICMSMONORETANT", "BDVLRICMSMONORETANT"));
    } else {
      auto wSoma = [&](const std::string& prSomado, const std::string& prNome) {
        return "(select SUM(" + prSomado + ") " + prNome + " from " + t.Itens +
               " item where item.bdcodemp = mov.bdcodemp and item.bdchave = mov.bdchave )";
      };
      e = TrocaSped(e, "mov.bdvlrcontab", wSoma("item.bdvlrcontab", "bdvlrcontab"));
      e = TrocaSped(e, "mov.itens.bdvlripi", wSoma("item.BDVLRIPI", "BDVLRIPI"));
      e = TrocaSped(e, "mov.itens.bdVLRICMS", wSoma("item.BDVLRICMS", "BDVLRICMS"));
      if (!wD197) e = TrocaSped(e, "mov.itens.BDBCST", wSoma("ITEM.BDBASEST", "BDBASEST"));
    }
  };
  for (std::string* e : {&B, &A, &V}) wReescreve(*e);
  if (prTipo == asC597Prod)
    for (std::string* e : {&B, &A, &V})
      if (Trim(*e).empty()) *e = "0";

  // The SET list; a mode-4 base is the ICMS value, written once.
  std::string U;
  auto wAtribui = [&U](const std::string& prAtribuicao) { U += (U.empty() ? " " : ", ") + prAtribuicao; };
  const int64_t wModo = InteiroLinhaSped(r, "BDVALORICMS" + wSufixo + "ACAO", 0);
  bool wValorNaBase = false;
  if (wAcaoBase > 0) {
    if (wModo >= 0 && wModo <= 2) {
      wAtribui("mov.BDBICMS = " + B);
    } else if (wModo == 3) {
      wAtribui("mov.BDBICMS =0, mov.BDOUTVLR = " + B);
    } else if (wModo == 4) {
      wAtribui("mov.BDBICMS = 0, mov.bdvlricms = " + B);
      wValorNaBase = true;
    }
  }
  if (wAcaoAliq > 0) wAtribui("mov.BDALIQICMS = " + A);
  if (!Trim(V).empty() && !wValorNaBase) wAtribui("mov.bdvlricms = " + V);
  if (!Trim(wDesc).empty()) wAtribui("mov.BDDESCCOMPL = " + wDesc);
  if (U.empty()) return;

  const std::string wAlvo = wD197 ? GetTabelaD197() : GetTabelaC197();
  const std::string wEmp = InteiroSped(Empresa());
  TStringListSQL& s = *FSLSql;
  s.Clear();
  s.Add("update " + wAlvo + " mov set ");
  s.Add(U);
  s.Add(" where mov.bdcodemp = " + wEmp + " ");
  s.Add(GetWhereChaveBetween("mov", "BDCHAVE"));
  if (wC197 && ManterC197()) {
    s.Add(" AND (mov.BDORDEMOBS = (SELECT MAX(AUX.BDORDEMOBS) FROM " + GetTabelaC195() +
          " AUX WHERE AUX.BDCODEMP = MOV.BDCODEMP AND AUX.BDCHAVE = MOV.BDCHAVE )) ");
    s.Add(" AND (mov.BDORDEMOUTOBR =(SELECT MAX(AUX.BDORDEMOUTOBR) FROM " + GetTabelaC197() +
          " AUX WHERE AUX.BDCODEMP = MOV.BDCODEMP AND AUX.BDCHAVE = MOV.BDCHAVE AND AUX.BDORDEMOBS = MOV.BDORDEMOBS AND "
          "(MOV.BDCODPROD IS NULL OR (AUX.BDCODPROD = MOV.BDCODPROD)) )) ");
  }
  s.Add(" and mov.bdchave in ( ");
  s.Add(" select lan.bdchave ");
  s.Add("from (");
  AddSelecaoInterna(prModelo, false);
  s.Add(") lan ");
  const bool wCFOP = FiltraCFOP();
  const bool wTaxa = !FAliqICMSNovaSped.Vazio() || r.GetALIQICMSFIL() > Currency();
  if (wCFOP || wTaxa) AddJuncaoItens(wCFOP);
  AddTesteExistencia(prModelo, TVarianteExistencia{}, wCFOP || wTaxa);
  s.Add(")");
  if (wC197 && FiltraProduto()) {
    const std::string C = FFiltro->FMovPro.GetSQL().Texto();
    if (InteiroLinhaSped(r, "BDAGRUPC197", 0) != 0)
      s.Add(" and " + GetCondicaoProdutoC197SQL("mov", "pro", C, t.Produtos));
    else
      s.Add(" and  mov.bdcodprod in (select pro.bdcodprod from " + t.Produtos + " pro where pro.bdcodemp = " + wEmp +
            " " + GetWhereChaveBetween("pro", "BDCHAVE") + " and PRO.BDCODEMP = MOV.BDCODEMP and PRO.BDCHAVE = MOV.BDCHAVE and " +
            C + ")");
  }
  AdicionaScript();
}

void TDadosScriptSped::SetUpdateSpedAcaoMovC197(const std::string& prModelo) { SetAtualizaAjuste(asC197, prModelo); }
void TDadosScriptSped::SetUpdateSpedAcaoMovC597Prod(const std::string& prModelo) {
  SetAtualizaAjuste(asC597Prod, prModelo);
}
void TDadosScriptSped::SetUpdateSpedAcaoMovC597Itens(const std::string& prModelo) {
  SetAtualizaAjuste(asC597Itens, prModelo);
}
void TDadosScriptSped::SetUpdateSpedAcaoMovD197(const std::string& prModelo) { SetAtualizaAjuste(asD197, prModelo); }

// ---- C190 and D197 zeroing, C850 spread

std::string TDadosScriptSped::ExistenciaItensFiltrados(const std::string& prLigacao) const {
  const TTabelasSped t = Tabelas();
  std::string w = " WHERE Exists (\n   SELECT FIRST 1 LAN.BDCHAVE \n   FROM (" + GetSQLConsultaFiltrada() + ") LAN\n";
  w += "   JOIN " + t.Itens + " ITENS ON (ITENS.BDCODEMP = LAN.BDCODEMP AND ITENS.BDCHAVE = LAN.BDCHAVE)\n";
  if (FiltraProduto())
    w += "   JOIN " + t.Produtos +
         " PRO ON (PRO.BDCODEMP = ITENS.BDCODEMP AND PRO.BDCHAVE = ITENS.BDCHAVE AND PRO.BDORDEM = ITENS.BDORDEM)\n";
  w += "  WHERE " + prLigacao;
  if (FFiltro && FFiltro->PossuiFiltro()) w += " and " + FFiltro->getWhere().Texto();
  return w + ")";
}

void TDadosScriptSped::AdicionaProprio(const std::string& prTexto) {
  if (FListaSqlTroca) FListaSqlTroca->Add(prTexto);
}

void TDadosScriptSped::SetUpdateSpedAcaoMovC190() {
  if (!FZerarVlrC100) return;
  AdicionaProprio(" UPDATE " + GetTabelaC190() +
                  " C \n SET BDCODOBS = NULL, BDVLROPER = 0, \n     BDVLRBCICMS = 0, BDVLRICMS = 0, BDVLRBCICMSST = 0, \n"
                  "     BDVLRICMSST = 0, BDVLRREDBC = 0, BDVLRIPI = 0 \n" +
                  ExistenciaItensFiltrados(
                      " (C.BDCODEMP = ITENS.BDCODEMP AND C.BDCHAVE = ITENS.BDCHAVE AND C.BDORDEM = ITENS.BDORDEM)"));
}

void TDadosScriptSped::SetUpdateSpedAcaoMovC590() { SetUpdateSpedAcaoMovC190(); }

void TDadosScriptSped::SetUpdateSpedAcaoMovD195() {
  if (!FZerarVlrC100) return;
  AdicionaProprio(" UPDATE " + GetTabelaD197() + " C \n SET BDBICMS = 0, BDALIQICMS = 0, \n     BDVLRICMS = 0, BDOUTVLR = 0 \n" +
                  ExistenciaItensFiltrados(" (C.BDCODEMP = ITENS.BDCODEMP AND C.BDCHAVE = ITENS.BDCHAVE) "));
}

void TDadosScriptSped::SetUpdateSpedAcaoMovC850() {
  if (FTipoLan == tltEntradas) return;
  if (FCodCSTICMS.Vazio() && FBaseICMS.Vazio() && FAliqICMS.Vazio() && FVlrICMS.Vazio()) return;
  const std::string wTotal =
      "(SELECT SUM(C.BDVLROPER) FROM OKA_EMP_TC850SAI C WHERE C.BDCODEMP = SPED.BDCODEMP AND C.BDCHAVE = SPED.BDCHAVE)";
  const std::string P = "(CAST(SPED.BDVLROPER as NUMERIC(15,6)) / " + wTotal + ")";
  std::string U;
  if (!FCodCSTICMS.Vazio()) U += "BDCODCSTICMS = " + FCodCSTICMS.Texto() + ",";
  if (!FBaseICMS.Vazio()) U += "BDVLRBCICMS = CAST((" + P + " * " + FBaseICMS.Texto() + ") AS NUMERIC(15,2)),";
  if (!FAliqICMS.Vazio()) U += "BDALIQICMS = " + FAliqICMS.Texto() + ",";
  if (!FVlrICMS.Vazio()) U += "BDVLRICMS = CAST((" + P + " * " + FVlrICMS.Texto() + ") AS NUMERIC(15,2)),";
  U.pop_back();
  // An entry whose rows' operation values sum to zero has no shares: its rows stay as they are.
  AdicionaProprio(" UPDATE " + GetTabelaC850() + " SPED \n SET \n" + U + "\n" +
                  ExistenciaItensFiltrados(
                      " (SPED.BDCODEMP = ITENS.BDCODEMP AND SPED.BDCHAVE = ITENS.BDCHAVE AND SPED.BDORDEM = ITENS.BDORDEM)") +
                  "\n and coalesce(" + wTotal + ", 0) <> 0");
}

// ---- document-row updates

void TDadosScriptSped::AddExistenciaDocumento(const std::string& prModelo, bool prItemLanc) {
  TStringListSQL& s = *FSLSql;
  const TTabelasSped t = Tabelas();
  s.Add("and exists (");
  s.Add("select first 1 lanfil.* from ");
  s.Add("(" + GetSQLConsultaFiltrada() + ") lanfil ");
  s.Add("left outer join " + t.Itens + " itens on itens.bdcodemp = lanfil.bdcodemp and itens.bdchave = lanfil.bdchave ");
  if (const std::string j = GetJoinsParticipante("lanfil"); !j.empty()) s.Add(j);
  std::string w = FWhereSql.Texto();
  auto wJunta = [&w](const std::string& c) { w += (Trim(w).empty() ? " where " : " and ") + c; };
  Currency wAliq;
  JuntaCondicoesLanfil(w, prModelo);
  if (FDAOAcoesExistentes) {
    auto& r = *FDAOAcoesExistentes;
    const TParametroFiltroTroca* p = FParametroTroca;
    wAliq = r.GetALIQICMSFIL();
    if (r.GetCONDPGTOFIL() >= 0)
      wJunta(GetWhereCondPgto("lanfil", p ? p->GetiCONDPGTOFIL() : r.GetCONDPGTOFIL(), false));
    if (prItemLanc && p) {
      if (FTipoLan == tltEntradas && r.GetCODCSTICMSENTFIL() > 0)
        wJunta("itens.bdcodcsticms = " + InteiroSped(p->GetiCODCSTICMSENTFIL()));
      else if (FTipoLan != tltEntradas && r.GetCODCSTICMSSAIFIL() > 0)
        wJunta("itens.bdcodcsticms = " + InteiroSped(p->GetiCODCSTICMSSAIFIL()));
    }
    if (FiltraCFOP()) wJunta(GetSQLCFOPFiltroF11(GetCFOPFiltro(), FDAONatOpe, prItemLanc ? "ITENS" : "itens", false));
  }
  w += Trim(w).empty() ? " where " : " and ";
  s.Add(w);
  std::string a;
  if (!prItemLanc && !FAliqICMSNovaSped.Vazio())
    a = FAliqICMSNovaSped.Texto();
  else if (wAliq > Currency())
    a = DecimalSped(wAliq);
  if (!a.empty())
    s.Add(" ((itens.bdaliqicms = " + a + ") or (exists(select bdchave from " + (prItemLanc ? t.VarAliq : t.Produtos) +
          " varaliq where itens.bdcodemp = varaliq.bdcodemp and itens.bdchave = varaliq.bdchave and itens.bdordem = "
          "varaliq.bdordem and varaliq.bdaliqicms = " +
          a + "))) and ");
  s.Add("lanfil.bdcodemp = sped.bdcodemp and ");
  s.Add("lanfil.bdchave = sped.bdchave ");
  s.Add(")");
}

bool TDadosScriptSped::AplicaAcoes() const {
  return FDAOAcoesExistentes && UpperCase(Trim(FDAOAcoesExistentes->GetAPLICAACOES())) == "TRUE";
}

void TDadosScriptSped::SetUpdateSpedAcaoMovProd(const std::string& prTableNameSped, const std::string& prModelo) {
  if (!FSLSql || !FListaSqlTroca) return;
  const std::string& T = prTableNameSped;
  const std::string U = UpperCase(T);
  const bool wC100 = U == "OKA_EMP_TC100ENT" || U == "OKA_EMP_TC100SAI";
  const bool wD100 = U == "OKA_EMP_TD100ENT" || U == "OKA_EMP_TD100SAI";
  const bool wFrete = (wD100 && !FIndFrete.Vazio()) || (wC100 && !FIndFreteC100.Vazio());
  const bool wCabecalho = U.find("C100") != std::string::npos;
  const bool wCupom = U == "OKA_EMP_TMOVSAI" || U == "OKA_EMP_TMOVENT";
  if (!wFrete && !wCabecalho && !wCupom) return;
  if (wCupom && FTipoLan == tltEntradas) return;
  TStringListSQL& s = *FSLSql;
  s.Clear();
  s.Add("update " + T + " sped ");
  s.Add("set ");
  const std::string wSep = wFrete && (wC100 || wD100) ? "," : " ";
  if (wCabecalho || wCupom) {
    if (wCabecalho && FZerarVlrC100)
      for (const char* l : {"sped.bdvlrfrete = 0, ", "sped.bdvlrseguro = 0, ", "sped.bdvlroutdesp = 0, ",
                            "sped.bdvlrabatnt = 0, "})
        s.Add(l);
    s.Add("sped.bdVlrTotPIS    = " + GetSqlValorProd(tiPIS, "sped") + ", ");
    s.Add("sped.bdVlrTotCofins = " + GetSqlValorProd(tiCofins, "sped") + wSep);
  }
  if (wFrete) {
    if (wD100)
      s.Add(" sped.bdindfrete = " + FIndFrete.Texto() + " ");
    else
      s.Add(" sped.bdindfrete = " + FIndFreteC100.Texto() + " ");
  }
  s.Add("where sped.bdcodemp = " + InteiroSped(Empresa()) + " ");
  s.Add(GetWhereChaveBetween("sped", "BDCHAVE"));
  if (AplicaAcoes()) s.Add("and (sped.bdvlrtotpis > 0 or sped.bdvlrtotcofins > 0) ");
  AddExistenciaDocumento(prModelo, false);
  AdicionaScript();
}

void TDadosScriptSped::SetScriptSpedAcaoMovProd() {
  if (!FSLSql || !FListaSqlTroca) return;
  const std::string wLado = FTipoLan == tltEntradas ? "ENT" : "SAI";
  const int m = FDAOAcoesExistentes ? FDAOAcoesExistentes->GetMODELO() : 0;
  const std::string wModelo = std::to_string(m);
  auto Entre = [m](std::initializer_list<int> l) {
    for (int x : l)
      if (x == m) return true;
    return false;
  };
  // Document headers: the D100 list of this level includes model 27.
  const std::string cD100Prod = "7,8,9,10,26,27,57,67,63";
  if (m <= 0) {
    SetUpdateSpedAcaoMovProd("OKA_EMP_TMOV" + wLado, cModelosCFe);
    SetUpdateSpedAcaoMovProd("OKA_EMP_TC100" + wLado, cModelosC100);
    SetUpdateSpedAcaoMovProd("OKA_EMP_TD100" + wLado, cD100Prod);
    SetInsertSpedAcaoMovProd("OKA_EMP_TC100" + wLado, cModelosC100);
    SetInsertSpedAcaoMovProd("OKA_EMP_TD100" + wLado, cD100Prod);
  } else if (Entre({1, 4, 55, 65})) {
    SetUpdateSpedAcaoMovProd("OKA_EMP_TC100" + wLado, wModelo);
    SetInsertSpedAcaoMovProd("OKA_EMP_TC100" + wLado, wModelo);
  } else if (Entre({7, 8, 9, 10, 26, 27, 57, 63, 67})) {
    SetUpdateSpedAcaoMovProd("OKA_EMP_TD100" + wLado, wModelo);
    SetInsertSpedAcaoMovProd("OKA_EMP_TD100" + wLado, wModelo);
  } else if (m == 59) {
    SetUpdateSpedAcaoMovProd("OKA_EMP_TMOV" + wLado, wModelo);
  }
  if (!FDAOAcoesExistentes) return;
  auto& r = *FDAOAcoesExistentes;
  bool wC195 = FFiltrosTelaTroca && CaixaSped(FFiltrosTelaTroca->EditckSpedC195C197());
  if (wC195) {
    wC195 = false;
    for (const char* c : {"BDALIQICMSC197ACAO", "BDBCICMSC197ACAO", "BDVALORICMSC197ACAO", "BDCODOBSC195", "BDCODAJUC197"})
      wC195 |= InteiroLinhaSped(r, c, 0) > 0;
  }
  if (wC195 && (m <= 0 || Entre({1, 4, 55, 65}))) {
    TFiltro::PreencheFiltroPro(*FFiltro, FTipoLan, r, FAliqICMSNovaSped, nullptr);
    const std::string l = m <= 0 ? std::string(cModelosC100) : wModelo;
    SetInsertSpedAcaoMovC195(l);
    SetInsertSpedAcaoMovC197(l);
    SetUpdateSpedAcaoMovC197(l);
  }
  if (GeraC595C597(true) && (m <= 0 || Entre({6, 28, 29, 66}))) {
    TFiltro::PreencheFiltroPro(*FFiltro, FTipoLan, r, FAliqICMSNovaSped, nullptr);
    const std::string l = m <= 0 ? std::string(cModelosC500) : wModelo;
    SetInsertSpedAcaoMovC595Prod(l);
    SetInsertSpedAcaoMovC597Prod(l);
    SetUpdateSpedAcaoMovC597Prod(l);
  }
}

void TDadosScriptSped::RefazFiltro() {
  FFiltro->LimparFiltros();
  if (!FDAOAcoesExistentes) return;
  TFiltro::PreencheFiltroLan(*FFiltro, FTipoLan, *FDAOAcoesExistentes, {}, TableName);
  TFiltro::PreencheFiltroItens(*FFiltro, FTipoLan, *FDAOAcoesExistentes);
  TFiltro::PreencheFiltroPro(*FFiltro, FTipoLan, *FDAOAcoesExistentes, FAliqICMSNovaSped, nullptr);
}

void TDadosScriptSped::SetUpdateSpedAcaoItemLanc(const std::string& prTableNameSped, const std::string& prModelo) {
  if (!FSLSql || !FListaSqlTroca) return;
  const std::string& T = prTableNameSped;
  const std::string U = UpperCase(T);
  TableName = T;
  const bool wC100 = U == "OKA_EMP_TC100ENT" || U == "OKA_EMP_TC100SAI";
  const bool wCFe = U == "OKA_EMP_TMOVSAI";
  const bool wD400 = U == "OKA_EMP_TD400SAI";
  const bool wD100 = U == "OKA_EMP_TD100ENT" || U == "OKA_EMP_TD100SAI";
  // The assignments are gathered first: the dependent statements, made on the way, use the shared
  // buffer and land before this table's statement.
  std::vector<std::string> a;
  auto wAtribui = [&a](const char* prColuna, const TTextoSQL& e) {
    if (!e.Vazio()) a.push_back(std::string(prColuna) + e.Texto() + ", ");
  };
  auto wFrete = [&a](const TTextoSQL& e) {
    const std::string x = Trim(e.Texto());
    if (!x.empty() && UpperCase(x) != "NULL") a.push_back("sped.bdindfrete = " + e.Texto() + ", ");
  };
  const int m = FDAOAcoesExistentes ? FDAOAcoesExistentes->GetMODELO() : 0;
  auto Entre = [m](std::initializer_list<int> l) {
    for (int x : l)
      if (x == m) return true;
    return false;
  };
  if (wC100) {
    wFrete(FIndFreteC100);
    wAtribui("sped.bdvlrtotpis = ", FVlrPIS);
    wAtribui("sped.bdvlrtotcofins = ", FVlrCofins);
    if (FZerarVlrC100)
      for (const char* l : {"sped.bdvlrfrete = 0, ", "sped.bdvlrseguro = 0, ", "sped.bdvlroutdesp = 0, ",
                            "sped.bdvlrabatnt = 0, "})
        a.emplace_back(l);
    RefazFiltro();
    SetUpdateSpedAcaoMovC190();
  } else if (wCFe) {
    wAtribui("sped.bdvlrtotpis = ", FVlrPIS);
    wAtribui("sped.bdvlrtotcofins = ", FVlrCofins);
    RefazFiltro();
    SetUpdateSpedAcaoMovC850();
  } else if (wD400) {
    wAtribui("sped.bdCODCSTPIS = ", FCodCSTPIS);
    wAtribui("sped.bdCODCSTCOF = ", FCodCSTCOF);
    wAtribui("sped.bdALIQ_PIS = ", FAliqPIS);
    wAtribui("sped.bdALIQ_COF = ", FAliqCofins);
    wAtribui("sped.bdVL_BC_PIS = ", FBasePIS);
    wAtribui("sped.bdVL_BC_COF = ", FBaseCofins);
    wAtribui("sped.bdVL_PIS = ", FVlrPIS);
    wAtribui("sped.bdVL_COF = ", FVlrCofins);
    wAtribui("sped.bdCODNATREC = ", FCodNatRec);
    wAtribui("sped.bdBASEICMS = ", FBaseICMS);
    wAtribui("sped.bdALIQICMS = ", FAliqICMS);
    wAtribui("sped.bdVLRICMS = ", FVlrICMS);
  } else {
    if (wD100) {
      wFrete(FIndFrete);
      if (U == "OKA_EMP_TD100ENT") wAtribui("sped.bdcodnatf = ", FCodNatF);
      RefazFiltro();
      bool wD197 = FFiltrosTelaTroca && CaixaSped(FFiltrosTelaTroca->EditckSpedD195D197()) && FDAOAcoesExistentes;
      if (wD197) {
        wD197 = false;
        for (const char* c :
             {"BDALIQICMSD197ACAO", "BDBCICMSD197ACAO", "BDVALORICMSD197ACAO", "BDCODOBSD195", "BDCODAJUD197"})
          wD197 |= InteiroLinhaSped(*FDAOAcoesExistentes, c, 0) >= 1;
      }
      if (wD197 && (m <= 0 || Entre({7, 8, 9, 10, 11, 26, 27, 57, 63, 67, 800}))) {
        TFiltro::PreencheFiltroPro(*FFiltro, FTipoLan, *FDAOAcoesExistentes, FAliqICMSNovaSped, nullptr);
        const std::string l = m <= 0 ? std::string("7,8,9,10,11,26,27,57,67,800,63") : std::to_string(m);
        SetInsertSpedAcaoMovD195(l);
        SetInsertSpedAcaoMovD197(l);
        SetUpdateSpedAcaoMovD197(l);
      }
      SetUpdateSpedAcaoMovD195();
    }
    if (U != "OKA_EMP_TC500SAI" && U != "OKA_EMP_TD500SAI") {
      wAtribui("sped.bdcodcstpis = ", FCodCSTPIS);
      wAtribui("sped.bdcodcstcof = ", FCodCSTCOF);
      wAtribui("sped.bdaliq_pis = ", FAliqPIS);
      wAtribui("sped.bdaliq_cof = ", FAliqCofins);
      wAtribui("sped.bdvl_bc_pis = ", FBasePIS);
      wAtribui("sped.bdvl_bc_cof = ", FBaseCofins);
      wAtribui("sped.bdvlrpis = ", FVlrPIS);
      wAtribui("sped.bdvlrcofins = ", FVlrCofins);
      if (GeraC595C597(false) && FDAOAcoesExistentes && (m <= 0 || Entre({6, 28, 29, 66}))) {
        TFiltro::PreencheFiltroPro(*FFiltro, FTipoLan, *FDAOAcoesExistentes, FAliqICMSNovaSped, nullptr);
        const std::string l = m <= 0 ? std::string(cModelosC500) : std::to_string(m);
        SetInsertSpedAcaoMovC595Itens(l);
        SetInsertSpedAcaoMovC597Itens(l);
        SetUpdateSpedAcaoMovC597Itens(l);
      }
    }
    if (FTipoLan == tltEntradas)
      wAtribui("sped.bdcodnatbc = ", FCodNatBC);
    else
      wAtribui("sped.bdcodnatrec = ", FCodNatRec);
  }
  if (a.empty()) return;
  std::string& wUltima = a.back();
  wUltima = wUltima.substr(0, wUltima.size() - 2) + " ";
  TStringListSQL& s = *FSLSql;
  s.Clear();
  s.Add("update " + T + " sped ");
  s.Add("set ");
  for (const std::string& l : a) s.Add(l);
  s.Add("where sped.bdcodemp = " + InteiroSped(Empresa()) + " ");
  s.Add(GetWhereChaveBetween("sped", "BDCHAVE"));
  const bool wTotais = wC100 || wCFe;
  if (AplicaAcoes())
    s.Add(wTotais ? "and (sped.bdvlrtotpis > 0 or sped.bdvlrtotcofins > 0) "
                  : "and (sped.bdvlrpis > 0 or sped.bdvlrcofins > 0) ");
  if (!wTotais && FDAOAcoesExistentes && FParametroTroca) {
    auto& r = *FDAOAcoesExistentes;
    auto& p = *FParametroTroca;
    const bool e = FTipoLan == tltEntradas;
    if ((e ? r.GetCODCSTPISENTFIL() : r.GetCODCSTPISSAIFIL()) > 0)
      s.Add("and sped.bdcodcstpis = " + InteiroSped(e ? p.GetiCODCSTPISENTFIL() : p.GetiCODCSTPISSAIFIL()) + " ");
    if ((e ? r.GetCODCSTCOFENTFIL() : r.GetCODCSTCOFSAIFIL()) > 0)
      s.Add("and sped.bdcodcstcof = " + InteiroSped(e ? p.GetiCODCSTCOFENTFIL() : p.GetiCODCSTCOFSAIFIL()) + " ");
  }
  AddExistenciaDocumento(prModelo, true);
  AdicionaScript();
}

}  // namespace escrita
