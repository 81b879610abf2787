#include "plans/scripts/DadosScriptM220620.h"

#include "plans/scripts/DadosScriptLancProduto.h"
#include "plans/scripts/ReescritaFiltro.h"
#include "plans/engine/uOKA_BASE_TPLANOACOESTROCADB.h"
#include "plans/engine/uOKA_BASE_TPLANOACOESTROCADBMGR.h"
#include "platform/kvt/String_KVT.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/StringList.h"
#include "platform/rtl/SysUtils.h"

namespace escrita {

namespace DadosScriptM220620_ {

// The codes of a list "(12,22)" as integers; anything else in it stops the run.
std::vector<int64_t> CodigosListaCFOPDevolucao(const std::string& prLista) {
  std::vector<int64_t> w;
  std::string t = Trim(prLista);
  if (t.empty()) return w;
  if (t.front() == '(') t.erase(0, 1);
  if (!t.empty() && t.back() == ')') t.pop_back();
  for (const std::string& p : TString_KVT::Split(t, ',')) {
    int64_t n = 0;
    if (!TryStrToInt64(Trim(p), n))
      throw Exception("Lista de naturezas de devolução do plano de troca inválida (\"" + prLista + "\").");
    w.push_back(n);
  }
  return w;
}

}  // namespace DadosScriptM220620_

using namespace DadosScriptM220620_;

TDadosScriptM220620::~TDadosScriptM220620() {
  FDAOMOVAJUM220620 = nullptr;
  FDadosScriptLanProduto = nullptr;
  FListaSqlTroca = nullptr;
  FDAONatOpe = nullptr;
  FDAOProdutos = nullptr;
  FParametroTroca = nullptr;
  FDAONCM = nullptr;
  FDAOIntEmp = nullptr;
}

void TDadosScriptM220620::Inicializa(bool /*prInsert*/) {
  FTableName.clear();
  FChaveTroca = 0;
}

std::string TDadosScriptM220620::CondicaoNatureza(const std::string& prListaCFOP) const {
  if (const std::vector<int64_t> n = CodigosListaCFOPDevolucao(prListaCFOP); !n.empty()) {
    TTextoSQL x("and itens.bdcodnat in (");
    for (size_t i = 0; i < n.size(); ++i) (i ? x << "," : x) << n[i];
    return (x << ")").Texto();
  }
  int64_t wCodNat = 0;
  if (!Trim(FCODNAT).empty() && !TryStrToInt64(Trim(FCODNAT), wCodNat))
    throw Exception("Natureza dos ajustes M220/M620 não é um número (\"" + FCODNAT + "\").");
  // Every nature of the same CFOP.
  if (wCodNat > 0) return GetSQLCFOPFiltroF11(static_cast<int>(wCodNat), FDAONatOpe, "itens", true);
  return {};
}

int TDadosScriptM220620::Empresa() const { return TDAOFactory::CampoInteiro(FDAOSqlLancamentos, "BDCODEMP"); }

void TDadosScriptM220620::SelectAgrupado(TDadosScriptLancProduto& pr, const std::string& prNatureza, bool prInsert) {
  TStringListSQL& B = *FSLSql;
  const int wEmpresa = Empresa();
  B.Add(" From( ");
  B.Add(" SELECT MOV.BDCODEMP,MOV.BDCHAVE, IIF(MOV.BDCODCSTPIS IN (50,98), IIF(MOV.BDALIQPIS = 0.65, 7,8),NULL) "
        "BDCODSOCIAL, MOV.BDREFERENCIA, MOV.BDDATAENTRADAENT, MOV.BDNUMDOCINI, ");
  B.Add(prInsert ? " MOV.BDALIQPIS, MOV.BDALIQCOFINS, SUM(MOV.BDVLRPIS) BDVLRPIS, SUM(MOV.BDVLRCOFINS) BDVLRCOFINS, "
                   "MOV.BDCODNAT, MOV.BDSERIE, MOV.BDNOMETER"
                 : " MOV.BDALIQPIS, MOV.BDALIQCOFINS, SUM(MOV.BDVLRPIS) BDVLRPIS, SUM(MOV.BDVLRCOFINS) BDVLRCOFINS, "
                   "MOV.BDCODNAT");
  B.Add(" FROM ( ");
  // A document without series or participant name still gets a description.
  B.Add(std::string("      select MOV.BDCODEMP,MOV.BDCHAVE, AAAAMM(LAN.BDDATAENTRADAENT) BDREFERENCIA,(select BDMMDDAAAA "
                    " from MMDDAAAA(LAN.BDDATAENTRADAENT)) BDDATAENTRADAENT, LAN.BDNUMDOCINI,ITENS.BDCODNAT,") +
        (prInsert ? "COALESCE(LAN.BDSERIE, '') BDSERIE, COALESCE(TER.BDNOMETER, '') BDNOMETER, " : ""));
  // The values after the row's actions: its expression, or the line's own column.
  const struct {
    const TTextoSQL& Expressao;
    const char* Alias;
    const char* Coluna;
  } cValores[] = {
      {pr.FCodCSTCOF, " bdcodcstcof ", " mov.bdcodcstcof , "}, {pr.FCodCSTPIS, " bdcodcstpis ", " mov.bdcodcstpis , "},
      {pr.FAliqPIS, " BDALIQPIS ", " mov.BDALIQPIS , "},       {pr.FAliqCofins, " BDALIQCOFINS", " mov.BDALIQCOFINS, "},
      {pr.FVlrPIS, " BDVLRPIS ", " mov.BDVLRPIS , "},          {pr.FVlrCofins, " BDVLRCOFINS", " mov.BDVLRCOFINS , "},
  };
  for (size_t i = 0; i < std::size(cValores); ++i) {
    const auto& v = cValores[i];
    std::string l = v.Expressao.Vazio() ? std::string(v.Coluna) : v.Expressao.Texto() + v.Alias + ", ";
    if (i + 1 == std::size(cValores)) l = l.substr(0, l.size() - 2) + " ";
    B.Add(l);
  }
  B.Add(" from OKA_EMP_TMOVPROENT MOV ");
  B.Add(" LEFT OUTER JOIN OKA_EMP_TMOVENT LAN ON (LAN.BDCODEMP = MOV.BDCODEMP AND MOV.BDCHAVE = LAN.BDCHAVE)");
  B.Add(" LEFT OUTER JOIN OKA_EMP_TMOVENTITENS ITENS ON (ITENS.BDCODEMP = MOV.BDCODEMP AND ITENS.BDCHAVE = MOV.BDCHAVE "
        "AND ITENS.BDORDEM = MOV.BDORDEM) ");
  if (prInsert)
    B.Add(" LEFT OUTER JOIN TTERCEIRO_REF TER ON (TER.BDCODTER = LAN.BDCODTER AND TER.BDREFEMP = (SELECT FIRST 1 "
          "T.BDREFEMP FROM TTERCEIRO_REF T WHERE T.BDCODTER = LAN.BDCODTER AND T.BDREFEMP <= LAN.BDREFLAN)) ");
  TTextoSQL x("where mov.bdcodemp = ");
  B.Add((x << wEmpresa << " ").Texto());
  B.Add(GetWhereChaveBetween("mov", "BDCHAVE"));

  // The product-line filters of the row: the lines the product-line statements rewrote.
  const bool wServicos = FTipoLan == tltServicos || FTipoLan == tltServEmi || FTipoLan == tltServRec;
  if (FDAOAcoesExistentes) {
    TOKA_BASE_TPLANOACOESTROCA& p = *FDAOAcoesExistentes;
    if (UpperCase(Trim(p.GetAPLICAACOES())) == "TRUE") B.Add("and (mov.BDVLRPIS > 0 or mov.BDVLRCOFINS > 0) ");
    // The registry keys products by text.
    if (FiltraListaNCM(p)) {
      B.Add("and cast(mov.bdcodprod as varchar(60)) in ( ");
      B.Add("                  SELECT prod.bdCODPROD ");
      B.Add("                  FROM TMP_OKA_TPLANOTROCA_NCM_PROD prod ");
      x = TTextoSQL("                  WHERE prod.bdCODPLATROCA = ");
      B.Add((x << p.GetCODPLATROCA()).Texto());
      x = TTextoSQL("                    AND prod.bdCHAVE = ");
      x << p.GetCHAVE() << " AND prod.BDCODEMP = " << wEmpresa;
      if (const int t = p.GetCODTIPI(); t > 0) x << " and prod.bdcodtipi = " << t << " ";
      B.Add(x.Texto());
      B.Add(") ");
    }
    if (const int c = p.GetCODCEST(); c > 0) {
      B.Add(" AND cast(MOV.BDCODPROD as varchar(60)) IN (SELECT PROD.BDCODPROD ");
      B.Add(" FROM TCADPRO_VINC PROD ");
      x = TTextoSQL(" WHERE PROD.BDCODEMP  = ");
      B.Add((x << wEmpresa).Texto());
      x = TTextoSQL(" AND   PROD.BDCODCEST = ");
      B.Add((x << c).Texto());
      B.Add(") ");
    }
    if (const int c = p.GetCODPROD(); c > 0) {
      x = TTextoSQL("and mov.bdcodprod = ");
      B.Add((x << c << " ").Texto());
    }
    if (FTipoLan == tltEntradas) {
      const struct {
        int Codigo;
        TTextoSQL Coluna;
      } cCST[] = {{p.GetCODCSTICMSENTFIL(), TTextoSQL("and mov.bdcodcsticms = ")},
                  {p.GetCODCSTIPIENTFIL(), TTextoSQL("and mov.bdcodcstipi = ")},
                  {p.GetCODCSTPISENTFIL(), TTextoSQL("and mov.bdcodcstpis = ")},
                  {p.GetCODCSTCOFENTFIL(), TTextoSQL("and mov.bdcodcstcof = ")}};
      for (const auto& c : cCST)
        if (c.Codigo > 0) {
          x = c.Coluna;
          B.Add((x << c.Codigo << " ").Texto());
        }
    }
    if (const Currency r = p.GetALIQICMSFIL(); r > Currency()) {
      x = TTextoSQL("and mov.bdALIQICMS = ");
      B.Add((x << r << " ").Texto());
    }
    const TTextoSQL wValor(wServicos ? TTextoSQL("bdVL_ITEM") : TTextoSQL("bdVLRITEM"));
    if (const Currency v = p.GetVLRIGUALA(); v > Currency()) {
      x = TTextoSQL("and mov.");
      B.Add((x << wValor << " = " << v << " ").Texto());
    } else {
      if (const Currency v = p.GetVLRMENORQUE(); v > Currency()) {
        x = TTextoSQL("and mov.");
        B.Add((x << wValor << " < " << v << " ").Texto());
      }
      if (const Currency v = p.GetVLRMAIORQUE(); v > Currency()) {
        x = TTextoSQL("and mov.");
        B.Add((x << wValor << " > " << v << " ").Texto());
      }
    }
  }

  // The selected entries the row's header filters reach.
  B.Add("and exists (");
  B.Add("select lan.bdcodemp, lan.bdchave from ");
  B.Add("(");
  B.Add("select lan.bdcodemp, lan.bdchave from OKA_EMP_TMOVENT  lan ");
  B.Add("join TMP_OKA_EMP_TPLANOTROCATEMP tmp on (tmp.BDCODEMP = lan.BDCODEMP and tmp.BDCHAVE = lan.BDCHAVE) ");
  if (UpperCase(pr.FWhereSql.Texto()).find("BDCODNAT") != std::string::npos)
    B.Add(" join OKA_EMP_TMOVENTITENS itens on (itens.bdcodemp = lan.bdcodemp and itens.bdchave = lan.bdchave) ");
  if (const std::string j = GetJoinsParticipante("lan"); !j.empty()) B.Add(j);
  x = TTextoSQL("where lan.bdcodemp = ");
  B.Add((x << wEmpresa << " ").Texto());
  std::string wLinha = prInsert ? WhereSobreLan(FWhereSql).Texto() : std::string();
  if (const std::string t = GetSQLTERFiltroF11(); !t.empty()) wLinha += " and " + t;
  if (FDAOAcoesExistentes) {
    TOKA_BASE_TPLANOACOESTROCA& p = *FDAOAcoesExistentes;
    TTextoSQL c;
    if (const int f = ConsuFinalFilPlano(p); !wServicos && f >= 0) c << " and lan.BDCONSUFINAL = " << f;
    if (const std::string e = p.GetESPECIE(); !e.empty()) {
      c << "and upper(lan.bdespecie) = ";
      c.Literal(UpperCase(e)) << " ";
    }
    if (const std::string e = p.GetSERIE(); !e.empty()) {
      c << "and upper(lan.bdserie) = ";
      c.Literal(UpperCase(e)) << " ";
    }
    if (const int m = p.GetMODELO(); m > 0) c << "and lan.bdmodelo = " << m << " ";
    wLinha += c.Texto();
    if (const int f = p.GetCONDPGTOFIL(); f >= 0) wLinha += GetWhereCondPgto("lan", f, true);
  }
  B.Add(wLinha + "  ");
  B.Add(") lan ");
  if (!prNatureza.empty()) {
    B.Add("join OKA_EMP_TMOVENTITENS itens on itens.bdcodemp = lan.bdcodemp and itens.bdchave = lan.bdchave ");
    B.Add(prNatureza);
  }
  B.Add("where ");
  B.Add("lan.bdcodemp = mov.bdcodemp and ");
  B.Add("lan.bdchave = mov.bdchave ");
  // Each product line counts under its own item's nature.
  if (!prNatureza.empty()) B.Add(" and itens.bdordem = mov.bdordem ");
  B.Add(") ) MOV ");
  B.Add(prInsert ? " group by MOV.BDCODEMP, MOV.BDCHAVE, BDCODSOCIAL, BDREFERENCIA, BDDATAENTRADAENT, BDNUMDOCINI, "
                   "BDALIQPIS, BDALIQCOFINS, BDCODNAT, BDSERIE, BDNOMETER "
                 : " group by MOV.BDCODEMP, MOV.BDCHAVE, BDCODSOCIAL, BDREFERENCIA, BDDATAENTRADAENT, BDNUMDOCINI, "
                   "BDALIQPIS, BDALIQCOFINS, BDCODNAT ");
}

void TDadosScriptM220620::SetInsertM220620(TDadosScriptLancProduto* prDadosScriptLanProduto, int prSessao,
                                           const std::string& prListaCFOP) {
  if (!prDadosScriptLanProduto) return;
  TDadosScriptLancProduto& pr = *prDadosScriptLanProduto;
  if (pr.FCodCSTPIS.Vazio() && pr.FVlrPIS.Vazio() && pr.FVlrCofins.Vazio() && pr.FAliqPIS.Vazio() &&
      pr.FAliqCofins.Vazio() && pr.FCodNatNova.Vazio() && !pr.FZerarVlrProd)
    return;
  const std::string wNatureza = CondicaoNatureza(prListaCFOP);
  FSLSql->Clear();
  TStringListSQL& B = *FSLSql;
  B.Add(" INSERT INTO TMP_OKA_EMP_TAJU220620_TEMP (BDCODEMP, BDCHAVE, BDCHAVELAN, BDSESSAO, BDCODAJUEFDC, BDCODCSOCIAL, "
        "BDREFERENCIA, ");
  B.Add(" BDALIQPIS, BDALIQCOFINS, BDTIPOAJUSTE, BDNUMERODOC, BDDATAREF, BDDESCRICAO, BDVLRAJUPIS, BDVLRAJUCOFINS, "
        "BDCODTIPO)");
  B.Add(" SELECT BDCODEMP, ");
  TTextoSQL x(" GETORDEMSEQUENCIAL_STR(BDCODEMP||'.'||");
  x.Literal(std::to_string(prSessao)) << ", BDCODEMP) BDCHAVEM220620, BDCHAVE, " << prSessao << " BDSESSAO, ";
  B.Add(x.Texto());
  B.Add(" 6 BDCODAJUEFDC, BDCODSOCIAL, BDREFERENCIA, BDALIQPIS,BDALIQCOFINS, 0 BDTIPOAJUSTE, BDNUMDOCINI,BDDATAENTRADAENT, "
        "'Empresa '||BDCODEMP||' - Ajuste referente nota de devolução NF-e '||COALESCE(BDNUMDOCINI, '')||' série "
        "'||BDSERIE||' - '||BDNOMETER, ");
  B.Add(" BDVLRPIS,BDVLRCOFINS, 144 BDCODTIPO ");
  SelectAgrupado(pr, wNatureza, true);
  B.Add(" ) ");
  B.Add(" where (BDVLRPIS > 0 OR BDVLRCOFINS > 0) AND BDCODSOCIAL IS NOT NULL ");
  FListaSqlTroca->Add(B.GetSQL());
}

void TDadosScriptM220620::SetDeleteM220620(TDadosScriptLancProduto* prDadosScriptLanProduto) {
  if (!prDadosScriptLanProduto) return;
  const std::string wNatureza = CondicaoNatureza(std::string());
  FSLSql->Clear();
  TStringListSQL& B = *FSLSql;
  B.Add(" DELETE FROM TOL_OKA_EMP_TAJUENTAPUPCM220620 ");
  TTextoSQL x(" WHERE BDCODEMP = ");
  B.Add((x << Empresa() << " AND ").Texto());
  B.Add(" BDCHAVE IN ( ");
  B.Add(" select BDCHAVE ");
  SelectAgrupado(*prDadosScriptLanProduto, wNatureza, false);
  B.Add(" ) ");
  B.Add(" ) ");
  FListaSqlTroca->Add(B.GetSQL());
}

}  // namespace escrita
