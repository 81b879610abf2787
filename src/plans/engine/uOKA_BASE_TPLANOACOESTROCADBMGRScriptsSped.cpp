// The SPED register scripts of a plan row applied to stored goods entries: for each document
// register family (C100, the CF-e header, C500, D100, D400, D500) the SPED builder receives the SQL
// expressions of the row's PIS, COFINS, ICMS, freight and nature actions ticked on the screen, and
// appends the insert of the register rows the selected entries lack and the update of the existing
// ones. All statement text is the builder's and the resolvers'.

#include <initializer_list>
#include <string>

#include "plans/scripts/DadosScriptSped.h"
#include "plans/scripts/Filtro.h"
#include "plans/scripts/ValoresCalcBC.h"
#include "plans/engine/uOKA_BASE_TPLANOACOESTROCADBMGR.h"

namespace escrita {

namespace uOKA_BASE_TPLANOACOESTROCADBMGRScriptsSped_ {

enum TFamiliaSped { fsNenhuma, fsC100, fsCFe, fsC500, fsD100, fsD400, fsD500 };

bool EntreModelos(int prModelo, std::initializer_list<int> prLista) {
  for (int m : prLista)
    if (m == prModelo) return true;
  return false;
}

// The family a plan row's model selects (the insert phase also takes model 11 as D100).
TFamiliaSped FamiliaDoModelo(int prModelo, bool prInsert) {
  if (EntreModelos(prModelo, {1, 4, 55, 65})) return fsC100;
  if (prModelo == 59) return fsCFe;
  if (EntreModelos(prModelo, {6, 28, 29, 66})) return fsC500;
  if (EntreModelos(prModelo, {7, 8, 9, 10, 26, 57, 63, 67}) || (prInsert && prModelo == 11)) return fsD100;
  if (EntreModelos(prModelo, {13, 14, 15, 16})) return fsD400;
  if (EntreModelos(prModelo, {21, 22, 62})) return fsD500;
  return fsNenhuma;
}

// The model list the builder restricts the family's statements to.
std::string ModelosDaFamilia(TFamiliaSped f) {
  switch (f) {
    case fsC100: return "1,4,55,65";
    case fsCFe: return "59";
    case fsC500: return "6,28,29,66";
    case fsD100: return "7,8,9,10,26,57,67,63";
    case fsD400: return "13,14,15,16";
    case fsD500: return "21,22,62";
    case fsNenhuma: break;
  }
  return {};
}

// The family's table: the table of the register followed by the side of the entries (the CF-e
// totals live on the exit header itself; D400 rows exist for exits only).
std::string TabelaDaFamilia(TFamiliaSped f, TTipoLancTroca prTipoLan) {
  const std::string wLado = prTipoLan == tltEntradas ? "ENT" : "SAI";
  switch (f) {
    case fsC100: return "OKA_EMP_TC100" + wLado;
    case fsCFe: return "OKA_EMP_TMOVSAI";
    case fsC500: return "OKA_EMP_TC500" + wLado;
    case fsD100: return "OKA_EMP_TD100" + wLado;
    case fsD400: return "OKA_EMP_TD400SAI";
    case fsD500: return "OKA_EMP_TD500" + wLado;
    case fsNenhuma: break;
  }
  return {};
}

// How the revenue or credit nature of a family is chosen.
enum TNaturezaSped {
  nsLado,   // COFINS: credit base for entries, revenue for exits
  nsSaida,  // COFINS: always revenue (CF-e)
  nsD400    // PIS and COFINS: revenue, never as an insert
};

// One phase (insert or update) of the SPED scripts of a plan row.
struct TFaseSped {
  TFaseSped(TOKA_BASE_TPLANOACOESTROCAMGR& prM, TDadosScriptSped& prS, int prChave, TTipoLancTroca prTipoLan,
            const TParametroFiltroTroca* prParametro, bool prInsert)
      : M(prM), S(prS), Chave(prChave), TipoLan(prTipoLan), TipLan(prParametro ? prParametro->GetiTIPOLAN() : 0),
        Insert(prInsert) {}
  TOKA_BASE_TPLANOACOESTROCAMGR& M;
  TDadosScriptSped& S;
  int Chave = 0;
  TTipoLancTroca TipoLan = tltEntradas;
  int TipLan = 0;  // the line's kind code (CST side of services)
  int Forma = 0;   // the company's form of taxation
  bool Insert = false;
  bool PIS = false, Cofins = false, ICMS = false, Lancamento = false;
  TValoresCalcBCSql Mapa;
  TTextoSQL Prefixo, Sufixo;  // the sum of the entry's items

  void Inicia() {
    S.Inicializa(Insert);
    S.SetChaveTroca(Chave);
  }

  void Frete() {
    if (!Lancamento) return;
    S.SetIndFrete(M.GetIndicadorFreteSql(Chave, Insert));
    S.SetIndFreteC100(M.GetIndicadorFreteSqlC100(Chave, true));
    S.SetCodNatF(M.GetCodNatFreteSql(Chave, Insert));
  }

  // PIS and COFINS with base alias prB, value alias prV and rate columns prRPis / prRCof (empty:
  // none); prIgnora: the values ignore a kept base.
  void PisCofins(const std::string& prB, const std::string& prV, const std::string& prRPis,
                 const std::string& prRCof, bool prIgnora, TNaturezaSped prNatureza) {
    if (PIS) {
      S.SetCodCSTPIS(M.GetCSTSql(Chave, tiPIS, TipoLan, "", "", Insert, TipLan));
      S.SetAliqPIS(M.GetAliquotaSql(Chave, tiPIS, TipoLan, Forma, "", "", Insert, false));
      S.SetBasePIS(M.GetBaseCalcSql(Chave, tiPIS, TipoLan, &Mapa, Forma, "bdvl_bc_pis", "bdvlrpis", prRPis, prB, true,
                                    Prefixo, Sufixo, Insert, tsfNenhum, nullptr, false));
      S.SetVlrPIS(M.GetValorSql(Chave, tiPIS, TipoLan, true, &Mapa, Forma, "bdvlrpis", "bdvl_bc_pis", prRPis, prV, true,
                                Prefixo, Sufixo, Insert, tsfNenhum, nullptr, prIgnora));
      if (prNatureza == nsD400) S.SetCodNatRec(M.GetNaturezaSql(Chave, tiPIS, "D", false));
    }
    if (Cofins) {
      S.SetCodCSTCOF(M.GetCSTSql(Chave, tiCofins, TipoLan, "", "", Insert, TipLan));
      S.SetAliqCofins(M.GetAliquotaSql(Chave, tiCofins, TipoLan, Forma, "", "", Insert, false));
      S.SetBaseCofins(M.GetBaseCalcSql(Chave, tiCofins, TipoLan, &Mapa, Forma, "bdvl_bc_cof", "bdvlrcofins", prRCof,
                                       prB, true, Prefixo, Sufixo, Insert, tsfNenhum, nullptr, false));
      S.SetVlrCofins(M.GetValorSql(Chave, tiCofins, TipoLan, true, &Mapa, Forma, "bdvlrcofins", "bdvl_bc_cof", prRCof,
                                   prV, true, Prefixo, Sufixo, Insert, tsfNenhum, nullptr, prIgnora));
      switch (prNatureza) {
        case nsLado:
          if (TipoLan == tltEntradas)
            S.SetCodNatBC(M.GetNaturezaSql(Chave, tiCofins, "C", Insert));
          else
            S.SetCodNatRec(M.GetNaturezaSql(Chave, tiCofins, "D", Insert));
          break;
        case nsSaida: S.SetCodNatRec(M.GetNaturezaSql(Chave, tiCofins, "D", Insert)); break;
        case nsD400: S.SetCodNatRec(M.GetNaturezaSql(Chave, tiCofins, "D", false)); break;
      }
    }
  }

  // The ICMS of the register row (update phase; prCST false for D400).
  void ICMSRegistro(bool prCST) {
    if (!ICMS) return;
    if (prCST) S.SetCodCSTICMS(M.GetCSTSql(Chave, tiICMS, TipoLan, "", "", Insert, TipLan));
    S.SetAliqICMS(M.GetAliquotaSql(Chave, tiICMS, TipoLan, Forma, "", "", Insert, false));
    S.SetBaseICMS(M.GetBaseCalcSql(Chave, tiICMS, TipoLan, &Mapa, Forma, "BDVLRBCICMS", "BDVLRICMS", "", "Sped", true,
                                   Prefixo, Sufixo, Insert, tsfNenhum, nullptr, false));
    S.SetVlrICMS(M.GetValorSql(Chave, tiICMS, TipoLan, true, &Mapa, Forma, "BDVLRICMS", "BDVLRBCICMS", "", "Sped", true,
                               Prefixo, Sufixo, Insert, tsfNenhum, nullptr, false));
  }

  void MembrosD400(bool prLiga) {
    Mapa.SetVlrDESPACE(prLiga ? TTextoSQL("BDVLR_OUT_DESP") : TTextoSQL());
    Mapa.SetVlrSEGURO(prLiga ? TTextoSQL("BDVLR_SEGURO") : TTextoSQL());
  }
};

// A code of the plan row typed for the builder: "cast(n as integer)", "cast(null as integer)".
TTextoSQL CodigoTipado(int prCodigo) {
  TTextoSQL w("cast(");
  if (prCodigo > 0)
    w << prCodigo;
  else
    w << "null";
  w << " as integer)";
  return w;
}

// A text of the plan row typed for the builder: "cast('...' as VARCHAR(255))", or of null.
TTextoSQL TextoTipado(const std::string& prTexto) {
  TTextoSQL w("cast(");
  if (prTexto.empty())
    w << "null";
  else
    w.Literal(prTexto);
  w << " as VARCHAR(255))";
  return w;
}

// Whether the plan row has a C197 action, a C195 observation or a C197 adjustment code.
bool TemAcaoC195(TDAOFactory* A) {
  for (const char* c :
       {"BDALIQICMSC197ACAO", "BDBCICMSC197ACAO", "BDVALORICMSC197ACAO", "BDCODOBSC195", "BDCODAJUC197"})
    if (TDAOFactory::CampoInteiro(A, c) >= 1) return true;
  return false;
}

int CodigoDe(const std::string& prTexto) {
  if (prTexto.empty()) return 0;
  try {
    return std::stoi(prTexto);
  } catch (const std::exception&) {
    return 0;
  }
}

}  // namespace uOKA_BASE_TPLANOACOESTROCADBMGRScriptsSped_

using namespace uOKA_BASE_TPLANOACOESTROCADBMGRScriptsSped_;

namespace uOKA_BASE_TPLANOACOESTROCADBMGRScriptsSped_ {

// The phase of plan row prChave over the run's line: the company's form of taxation, the ticked
// boxes, the base map of the phase and the sum of the entry's items (alias lan on insert, sped on
// update) for the company of the current line.
void PreparaFase(TFaseSped& f, TDAOFactory* prDAOSqlLancamentos, int prFormaTributacao) {
  f.Forma = prFormaTributacao;
  f.PIS = f.M.isCampoFiltroChecked(tccfPIS);
  f.Cofins = f.M.isCampoFiltroChecked(tccfCofins);
  f.ICMS = f.M.isCampoFiltroChecked(tccfICMS);
  f.Lancamento = f.M.isCampoFiltroChecked(tccfLancamento);
  TValoresCalcBCSql& m = f.Mapa;
  m.SetVlrNFPROD(TTextoSQL("bdvlrcontab"));
  m.SetVlrFRETE(TTextoSQL("bdvlrfrete"));
  m.SetVlrIPI(TTextoSQL("itens.bdvlripi"));
  m.SetVlrST(TTextoSQL("itens.bdvlrst"));
  m.SetVlrICMS(f.Insert ? TTextoSQL("itens.bdvlricms") : TTextoSQL("itens.bdVLRICMS"));
  m.SetVlrREDBC(TTextoSQL("itens.bdredbcicms"));
  m.SetVlrDESC(TTextoSQL("itens.bddesconto"));
  m.SetVlrBCICMSST(TTextoSQL("itens.BDBCST"));
  m.SetVLRFCP(TTextoSQL("itens.BDVLRFCP"));
  m.SetVLRICMSCONC(TTextoSQL("itens.BDVLRICMSCONC"));
  m.SetVlrICMSDIFAL(TTextoSQL("BDVLRICMSDIFAL"));
  m.SetVlrBCICMS(TTextoSQL("itens.BDBASEICMS"));
  if (!f.Insert) m.SetVlrPedagio(TTextoSQL("itens.bdVlrPedagio"));
  const TField* wCampo = prDAOSqlLancamentos ? prDAOSqlLancamentos->FindField("BDCODEMP") : nullptr;
  const int wEmpresa = wCampo ? wCampo->AsInteger() : f.M.GetCodEmp();
  f.Prefixo = TTextoSQL("(select SUM(");
  TTextoSQL s(") from ");
  s << (f.TipoLan == tltEntradas ? TTextoSQL("OKA_EMP_TMOVENTITENS") : TTextoSQL("OKA_EMP_TMOVSAIITENS"))
    << " itens where itens.bdcodemp = " << wEmpresa << " and itens.bdchave = "
    << (f.Insert ? TTextoSQL("lan.bdchave") : TTextoSQL("sped.bdchave")) << ")";
  f.Sufixo = s;
}

// The C195 observations, when the box is ticked and the row has a C197 action or a C195 or C197
// code: of every goods model (prModelo 0), or of the row's own. The product filter is the row's,
// its NCM list limited to the company of the current line.
void PassoC195(TFaseSped& f, TDAOFactory* prDAOSqlLancamentos, int prModelo) {
  if (!f.M.isCampoFiltroChecked(tccfSpedC195C197)) return;
  TOKA_BASE_TPLANOACOESTROCAMGR* A = f.M.GetDAOAcoesExistentes();
  if (!A || !TemAcaoC195(A)) return;
  if (f.S.Filtro()) TFiltro::PreencheFiltroPro(*f.S.Filtro(), f.TipoLan, *A, TTextoSQL(), prDAOSqlLancamentos);
  f.S.SetInsertSpedAcaoMovC195(prModelo <= 0 ? std::string("1,4,55,65") : std::to_string(prModelo));
}

}  // namespace uOKA_BASE_TPLANOACOESTROCADBMGRScriptsSped_

void TOKA_BASE_TPLANOACOESTROCAMGR::SetDadosSpedAplicaAcoesItemLancInsert(
    TComponent* /*prOwner*/, TDAOFactory* prDAOSqlLancamentos, int prChaveTroca, TStringList* /*prListaSqlTroca*/,
    TParametroFiltroTroca* prParametroTroca, TTipoLancTroca prTipoLan, const TTextoSQL& /*prWhereSql*/,
    const std::string& /*prSqlConsulta*/) {
  if (!FDadosScriptSped || prChaveTroca <= 0 || !FDAOAcoesExistentes) return;
  const int k = prChaveTroca;
  PosicionaAcoesSql(k);
  TFaseSped f(*this, *FDadosScriptSped, k, prTipoLan, prParametroTroca, true);
  PreparaFase(f, prDAOSqlLancamentos, ConfigEmpresaScript("BDFORMATRIBUTACAO"));
  TDadosScriptSped& s = *FDadosScriptSped;
  const bool wSaida = prTipoLan == tltSaidas;

  auto wC195 = [&](int prModelo) { PassoC195(f, prDAOSqlLancamentos, prModelo); };

  const int wModelo = FDAOAcoesExistentes->GetMODELO();
  if (wModelo <= 0) {
    // C100: its rows, the observations, and its rows again (nothing missing by then).
    f.Inicia();
    f.Frete();
    f.PisCofins("itens", "itens", "", "", true, nsLado);
    if (f.Cofins) s.SetInsertSpedAcaoItemLanc(TabelaDaFamilia(fsC100, prTipoLan), ModelosDaFamilia(fsC100));
    wC195(0);
    s.SetInsertSpedAcaoItemLanc(TabelaDaFamilia(fsC100, prTipoLan), ModelosDaFamilia(fsC100));
    // C500.
    f.Inicia();
    f.PisCofins("itens", "itens", "bdaliq_pis", "bdaliq_cof", false, nsLado);
    if (f.Cofins) s.SetInsertSpedAcaoItemLanc(TabelaDaFamilia(fsC500, prTipoLan), ModelosDaFamilia(fsC500));
    // D100.
    f.Inicia();
    f.Frete();
    f.PisCofins("itens", "sped", "bdaliq_pis", "bdaliq_cof", false, nsLado);
    if (f.Cofins) s.SetInsertSpedAcaoItemLanc(TabelaDaFamilia(fsD100, prTipoLan), ModelosDaFamilia(fsD100));
    // D500.
    f.Inicia();
    f.PisCofins("itens", "sped", "bdaliq_pis", "bdaliq_cof", false, nsLado);
    s.SetInsertSpedAcaoItemLanc(TabelaDaFamilia(fsD500, prTipoLan), ModelosDaFamilia(fsD500));
    return;
  }

  const TFamiliaSped wFamilia = FamiliaDoModelo(wModelo, true);
  f.Inicia();
  switch (wFamilia) {
    case fsC100:
      f.Frete();
      f.PisCofins("SPED", "SPED", "", "", false, nsLado);
      wC195(wModelo);
      break;
    case fsC500:
    case fsD500: f.PisCofins("SPED", "SPED", "bdaliq_pis", "bdaliq_cof", false, nsLado); break;
    case fsD100:
      f.Frete();
      f.PisCofins("SPED", "SPED", "bdaliq_pis", "bdaliq_cof", false, nsLado);
      break;
    case fsD400:
      if (!wSaida) return;
      f.MembrosD400(true);
      f.PisCofins("SPED", "SPED", "bdaliq_pis", "bdaliq_cof", false, nsLado);
      break;
    case fsCFe:
    case fsNenhuma: return;
  }
  s.SetInsertSpedAcaoItemLanc(TabelaDaFamilia(wFamilia, prTipoLan), ModelosDaFamilia(wFamilia));
}

void TOKA_BASE_TPLANOACOESTROCAMGR::SetDadosSpedAplicaAcoesItemLancUpdate(
    TComponent* /*prOwner*/, TDAOFactory* prDAOSqlLancamentos, int prChaveTroca, TStringList* /*prListaSqlTroca*/,
    TParametroFiltroTroca* prParametroTroca, TTipoLancTroca prTipoLan, const TTextoSQL& /*prWhereSql*/,
    const std::string& /*prSqlConsulta*/) {
  if (!FDadosScriptSped || prChaveTroca <= 0 || !FDAOAcoesExistentes) return;
  const int k = prChaveTroca;
  PosicionaAcoesSql(k);
  TFaseSped f(*this, *FDadosScriptSped, k, prTipoLan, prParametroTroca, false);
  PreparaFase(f, prDAOSqlLancamentos, ConfigEmpresaScript("BDFORMATRIBUTACAO"));
  TDadosScriptSped& s = *FDadosScriptSped;
  const bool wSaida = prTipoLan == tltSaidas;

  auto wC195 = [&](int prModelo) { PassoC195(f, prDAOSqlLancamentos, prModelo); };
  // The C595/C597 adjustments of the C500 rows.
  auto wC597 = [&] {
    if (!isCampoFiltroChecked(tccfSpedC595C597)) return;
    TValoresCalcBCSql& m = f.Mapa;
    s.SetALIQICMSC597(GetAliquotaSql(k, tiICMSC597, prTipoLan, f.Forma, "bdaliqicms", "mov", false, false));
    s.SetBCICMSC597(GetBaseCalcSql(k, tiICMSC597, prTipoLan, &m, f.Forma, "bdbicms", "bdvlricms", "bdaliqicms", "mov",
                                   false, {}, {}, false, tsfNenhum, nullptr, false));
    s.SetVALORICMSC597(GetValorSql(k, tiICMSC597, prTipoLan, true, &m, f.Forma, "bdvlricms", "bdbcicms", "bdaliqicms",
                                   "mov", false, {}, {}, false, tsfNenhum, nullptr, false));
    s.SetCODOBSC595(CodigoTipado(CodigoDe(GetCODOBSC595(k, false))));
    s.SetCODAJUC597(CodigoTipado(CodigoDe(GetCODAJUC597(k, false))));
    s.SetBENEFICIOC597(GetBENEFICIOC597(k, true));
    s.SetDESCCOMPLC597(TextoTipado(GetDESCCOMPLC597(k, false)));
  };
  // The D195/D197 adjustments of the D100 rows.
  auto wD197 = [&] {
    if (!isCampoFiltroChecked(tccfSpedD195D197)) return;
    TValoresCalcBCSql& m = f.Mapa;
    s.SetALIQICMSD197(GetAliquotaSql(k, tiICMSD197, prTipoLan, f.Forma, "bdaliqicms", "mov", false, false));
    s.SetBCICMSD197(GetBaseCalcSql(k, tiICMSD197, prTipoLan, &m, f.Forma, "bdbicms", "bdvlricms", "bdaliqicms", "mov",
                                   false, {}, {}, false, tsfNenhum, nullptr, false));
    s.SetVALORICMSD197(GetValorSql(k, tiICMSD197, prTipoLan, true, &m, f.Forma, "bdvlricms", "bdbcicms", "bdaliqicms",
                                   "mov", false, {}, {}, false, tsfNenhum, nullptr, false));
    s.SetCODOBSD195(GetCODOBSD195SQL(k, true));
    s.SetCODAJUD197(GetCODAJUD197SQL(k, true));
    s.SetBENEFICIOD197(GetBENEFICIOD197SQL(k, true));
    s.SetDESCCOMPLD197(GetDESCCOMPLD197SQL(k, true));
  };
  auto wCFe = [&] {
    f.PisCofins("itens", "itens", "", "", true, nsSaida);
    f.ICMSRegistro(true);
  };
  // D400 (prValorSped: the values over the register row, else over the items).
  auto wD400 = [&](bool prValorSped) {
    f.MembrosD400(true);
    f.PisCofins("itens", prValorSped ? "sped" : "itens", "", "", false, nsD400);
    f.ICMSRegistro(false);
  };

  const int wModelo = FDAOAcoesExistentes->GetMODELO();
  if (wModelo <= 0) {
    // C100: the rows still missing with these expressions, the observations, the update.
    f.Inicia();
    f.Frete();
    f.PisCofins("itens", "itens", "", "", true, nsLado);
    if (f.Cofins) s.SetInsertSpedAcaoItemLanc(TabelaDaFamilia(fsC100, prTipoLan), ModelosDaFamilia(fsC100));
    wC195(0);
    s.SetUpdateSpedAcaoItemLanc(TabelaDaFamilia(fsC100, prTipoLan), ModelosDaFamilia(fsC100));
    if (wSaida) {
      // The CF-e totals on the exit headers of model 59.
      f.Inicia();
      wCFe();
      s.SetUpdateSpedAcaoItemLanc(TabelaDaFamilia(fsCFe, prTipoLan), ModelosDaFamilia(fsCFe));
      // D400: its missing rows, then the update.
      f.Inicia();
      wD400(true);
      s.SetInsertSpedAcaoItemLanc(TabelaDaFamilia(fsD400, prTipoLan), ModelosDaFamilia(fsD400));
      s.SetUpdateSpedAcaoItemLanc(TabelaDaFamilia(fsD400, prTipoLan), ModelosDaFamilia(fsD400));
      f.MembrosD400(false);
    }
    // C500 with its adjustments.
    f.Inicia();
    f.PisCofins("sped", "sped", "bdaliq_pis", "bdaliq_cof", false, nsLado);
    wC597();
    s.SetUpdateSpedAcaoItemLanc(TabelaDaFamilia(fsC500, prTipoLan), ModelosDaFamilia(fsC500));
    // D100 with its adjustments.
    f.Inicia();
    f.Frete();
    f.PisCofins("sped", "sped", "bdaliq_pis", "bdaliq_cof", false, nsLado);
    wD197();
    s.SetUpdateSpedAcaoItemLanc(TabelaDaFamilia(fsD100, prTipoLan), ModelosDaFamilia(fsD100));
    // D500.
    f.Inicia();
    f.PisCofins("sped", "sped", "bdaliq_pis", "bdaliq_cof", false, nsLado);
    s.SetUpdateSpedAcaoItemLanc(TabelaDaFamilia(fsD500, prTipoLan), ModelosDaFamilia(fsD500));
    return;
  }

  const TFamiliaSped wFamilia = FamiliaDoModelo(wModelo, false);
  f.Inicia();
  switch (wFamilia) {
    case fsC100:
      f.Frete();
      f.PisCofins("itens", "itens", "", "", false, nsLado);
      if (f.Cofins) s.SetInsertSpedAcaoItemLanc(TabelaDaFamilia(fsC100, prTipoLan), ModelosDaFamilia(fsC100));
      wC195(wModelo);
      break;
    case fsC500:
      f.PisCofins("sped", "sped", "bdaliq_pis", "bdaliq_cof", false, nsLado);
      break;
    case fsD100:
      f.Frete();
      f.PisCofins("sped", "sped", "bdaliq_pis", "bdaliq_cof", false, nsLado);
      wD197();
      break;
    case fsD400:
      if (!wSaida) return;
      f.Inicia();
      wD400(false);
      break;
    case fsD500: f.PisCofins("sped", "sped", "bdaliq_pis", "bdaliq_cof", false, nsLado); break;
    case fsCFe:
      if (!wSaida) return;
      wCFe();
      break;
    case fsNenhuma: return;
  }
  s.SetUpdateSpedAcaoItemLanc(TabelaDaFamilia(wFamilia, prTipoLan), ModelosDaFamilia(wFamilia));
}

// ---- the SPED part of a plan row matched by a goods product line

void TOKA_BASE_TPLANOACOESTROCAMGR::ScriptSpedMovProd(TDAOFactory* prDAOSqlLancamentos, TTipoLancTroca prTipoLan,
                                                      TParametroFiltroTroca* p, TStringList* prListaSqlTroca, int k,
                                                      const TTextoSQL& prAliqICMSNova, bool prFreteC100) {
  if (k <= 0 || !FDAOAcoesExistentes) return;
  if (!FDadosScriptSped) {
    FDadosScriptSped = new TDadosScriptSped(this);
    // The C100 zeroing is the one of the row matched when the builder was created.
    FDadosScriptSped->FZerarVlrC100 = GetZerar(k);
  }
  TDadosScriptSped& s = *FDadosScriptSped;
  LigaEntradasScript(s, prDAOSqlLancamentos, prTipoLan);
  s.SetParametroTroca(p);
  s.SetListaSqlTroca(prListaSqlTroca);
  s.SetWhereSql(FWhereScripts);
  s.SetDAOProdutos(FDAOProdutos);
  s.SetDAONCM(FDAONCM);
  s.SetDAONatOpe(FDAONatOpe);
  PosicionaAcoesSql(k);
  s.Inicializa(false);
  s.SetChaveTroca(k);
  s.SetIndFrete(GetIndicadorFreteSql(k, false));
  if (prFreteC100) s.SetIndFreteC100(GetIndicadorFreteSqlC100(k, false));
  s.SetCodNatF(GetCodNatFreteSql(k, false));

  // The adjustment rows over the product lines (alias mov): their amounts, without freight for
  // C595/C597. The lines' ICMS base column is BDBCICMS.
  const int wForma = ConfigEmpresaScript("BDFORMATRIBUTACAO");
  TValoresCalcBCSql m;
  m.SetVlrNFPROD(TTextoSQL("bdvlritem"));
  m.SetVlrDESPACE(TTextoSQL("bdvlrdespacessoria"));
  m.SetVlrDESC(TTextoSQL("bdvlrdesc"));
  m.SetVlrAbatnt(TTextoSQL("bdvlrabatnt"));
  m.SetVlrFRETE(TTextoSQL("BDVLRFRETE"));
  m.SetVlrIPI(TTextoSQL("BDVLRIPI"));
  m.SetVlrICMS(TTextoSQL("BDVLRICMS"));
  m.SetVlrBCICMSST(TTextoSQL("BDBCST"));
  m.SetVlrSEGURO(TTextoSQL("BDVLRSEGURO"));
  m.SetVLRFCP(TTextoSQL("BDVLRFCP"));
  m.SetVlrBCICMS(TTextoSQL("BDBCICMS"));
  m.SetVlrICMSMONORETANT(TTextoSQL("BDVLRICMSMONORETANT"));
  const std::string A = "mov";
  auto wDescricao = [&](const char* prColuna) {
    const TField* f = FDAOAcoesExistentes->FindField(prColuna);
    return TextoTipado(f && !f->IsNull() ? f->AsString() : std::string());
  };
  if (isCampoFiltroChecked(tccfSpedC195C197)) {
    s.SetALIQICMSC197(GetAliquotaSql(k, tiICMSC197, prTipoLan, wForma, "bdaliqicms", A, false, false));
    s.SetBCICMSC197(GetBaseCalcSql(k, tiICMSC197, prTipoLan, &m, wForma, "bdbcicms", "bdvlricms", "bdaliqicms", A,
                                   false, {}, {}, false, tsfNenhum, nullptr, false));
    s.SetVALORICMSC197(GetValorSql(k, tiICMSC197, prTipoLan, true, &m, wForma, "bdvlricms", "bdbcicms", "bdaliqicms", A,
                                   false, {}, {}, false, tsfNenhum, nullptr, false));
    s.SetCODOBSC195(CodigoTipado(CodigoDe(GetCODOBSC195(k, false))));
    s.SetCODAJUC197(CodigoTipado(CodigoDe(GetCODAJUC197(k, false))));
    s.SetBENEFICIO(GetBENEFICIO(k, true));
    s.SetDESCCOMPLC197(wDescricao("BDDESCCOMPLC197"));
  }
  if (isCampoFiltroChecked(tccfSpedC595C597)) {
    m.SetVlrFRETE(TTextoSQL());
    s.SetALIQICMSC597(GetAliquotaSql(k, tiICMSC597, prTipoLan, wForma, "bdaliqicms", A, false, false));
    s.SetBCICMSC597(GetBaseCalcSql(k, tiICMSC597, prTipoLan, &m, wForma, "bdbcicms", "bdvlricms", "bdaliqicms", A,
                                   false, {}, {}, false, tsfProduto, nullptr, false));
    s.SetVALORICMSC597(GetValorSql(k, tiICMSC597, prTipoLan, true, &m, wForma, "bdvlricms", "bdbcicms", "bdaliqicms", A,
                                   false, {}, {}, false, tsfNenhum, nullptr, false));
    s.SetCODOBSC595(CodigoTipado(CodigoDe(GetCODOBSC595(k, false))));
    s.SetCODAJUC597(CodigoTipado(CodigoDe(GetCODAJUC597(k, false))));
    s.SetBENEFICIOC597(GetBENEFICIOC597(k, true));
    s.SetDESCCOMPLC597(wDescricao("BDDESCCOMPLC597"));
  }
  if (FDAOAcoesExistentes->GetALIQICMSFIL() > Currency()) s.SetAliqICMSNovaSped(prAliqICMSNova);
  s.SetScriptSpedAcaoMovProd();
}

}  // namespace escrita
