// The plans of the company applied to the rows of a Reducao Z reading being imported: the item
// totals by product (and by product and rate, and those subject to ISS), the analytical rows by
// CST, CFOP and rate, the accounting lines by CFOP, the totals by ICMS rate and the items of the
// printer's documents. Each operation works on the row its writer stages, in memory; nothing is
// written to the database here.

#include <string>
#include <tuple>

#include "core/uOKA_BASE_TTAB_NATRECDBMGR.h"
#include "core/uTCADPRO_VINCDBMGR.h"
#include "plans/scripts/DadosVarAliqRedZ.h"
#include "plans/scripts/ValoresCalcBC.h"
#include "plans/engine/uOKA_BASE_TPLANOACOESTROCADBMGR.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "platform/rtl/StrUtils.h"
#include "redz/uOKA_EMP_TDOCECFDBMGR.h"
#include "redz/uOKA_EMP_TREDZC425PADRAODBMGR.h"

namespace escrita {

namespace uOKA_BASE_TPLANOACOESTROCADBMGRAplicaRedZ_ {

bool TemColunaRedZ(TDAOFactory* d, const char* c) { return d && d->FindField(c) != nullptr; }
// Floating-point columns go to the resolvers at four decimals and come back divided.
Currency FlutuanteRedZ(TDAOFactory* d, const char* c) {
  const TField* f = d ? d->FindField(c) : nullptr;
  return f && !f->IsNull() ? Currency(f->AsFloat()) : Currency();
}
void GravaFlutuanteRedZ(TDAOFactory* d, const char* c, Currency v) {
  if (TField* f = d->FindField(c)) f->SetAsFloat(v.ToDouble());
}
Currency MoedaRedZ(TDAOFactory* d, const char* c) {
  const TField* f = d ? d->FindField(c) : nullptr;
  return f && !f->IsNull() ? f->AsCurrency() : Currency();
}
void GravaMoedaRedZ(TDAOFactory* d, const char* c, Currency v) {
  if (TField* f = d->FindField(c)) f->SetAsCurrency(v);
}
int InteiroRedZ(TDAOFactory* d, const char* c) {
  const TField* f = d ? d->FindField(c) : nullptr;
  return f && !f->IsNull() ? f->AsInteger() : 0;
}
int InteiroDeRedZ(const Variant& v) { return v.IsNull() ? 0 : v.AsInteger(); }
Variant CodigoOuNuloRedZ(const Variant& v) { return !v.IsNull() && v.AsInteger() > 0 ? v : Variant(); }
void EditaRedZ(TDAOFactory* d) {
  if (d->GetState() != sdEditDAO && d->GetState() != sdInsertDAO) d->Edit();
}
bool MarcadoRedZ(TDAOFactory* d, const char* c) {
  const TField* f = d ? d->FindField(c) : nullptr;
  if (!f || f->IsNull()) return false;
  const std::string s = UpperCase(Trim(f->AsString()));
  return s == "TRUE" || s == "T" || s == "S" || (!s.empty() && s != "0" && s != "FALSE" && s != "F" && s != "N");
}

}  // namespace uOKA_BASE_TPLANOACOESTROCADBMGRAplicaRedZ_

using namespace uOKA_BASE_TPLANOACOESTROCADBMGRAplicaRedZ_;

// ---- shared pieces

void TOKA_BASE_TPLANOACOESTROCAMGR::NaturezaReceitaRedZ(int k, TDAOFactory* prDAO, TDAOFactory* prLista) {
  TField* f = prDAO->FindField("BDCODNATREC");
  if (!f) return;
  const int wAntes = f->IsNull() ? 0 : f->AsInteger();
  const Variant wNova = GetNatureza(k, wAntes, "D", tiCofins);
  f->SetAsVariant(wNova);
  if (TField* n = prDAO->FindField("BDNATREC")) n->SetAsInteger(0);
  if (TField* d = prDAO->FindField("BDDESNATREC")) d->SetAsString("");
  const int wCodigo = InteiroDeRedZ(wNova);
  if (wCodigo < 1) return;
  // The manager's list of revenue natures; without one, the registry itself.
  TDAOFactory* r = nullptr;
  if (prLista && prLista->Active()) {
    if (prLista->SearchKey("BDCODNATREC", {Variant(wCodigo)})) r = prLista;
  } else {
    if (!FNatRecConsulta) FNatRecConsulta = TSQLMGR::CreateMgr(this);
    TTextoSQL w("select N.* from OKA_BASE_TTAB_NATREC N where N.BDCODNATREC = ");
    w << wCodigo;
    FNatRecConsulta->CommandText(w.Texto());
    if (!FNatRecConsulta->IsEmpty()) r = FNatRecConsulta;
  }
  if (!r) return;
  if (TField* n = prDAO->FindField("BDNATREC"))
    if (const TField* v = r->FindField("BDNATREC")) n->SetAsVariant(v->AsVariant());
  if (TField* d = prDAO->FindField("BDDESNATREC"))
    if (const TField* v = r->FindField("BDDESCRICAO")) d->SetAsString(v->AsString());
}

// ---- item totals (C425, by rate, subject to ISS)

void TOKA_BASE_TPLANOACOESTROCAMGR::AplicaAcoesRedZC425(TDAOFactory* prDAO,
                                                        const TPreencheParametroFiltroTroca& prPreencherParametro,
                                                        TCADPRO_VINCMGR* prDAOCadProd, int prFormaTributacao) {
  AplicaAcoesRedZItens(prDAO, prPreencherParametro, prDAOCadProd, prFormaTributacao, false);
}

void TOKA_BASE_TPLANOACOESTROCAMGR::AplicaAcoesRedZC425ISS(TDAOFactory* prDAO,
                                                           const TPreencheParametroFiltroTroca& prPreencherParametro,
                                                           TCADPRO_VINCMGR* prDAOCadProd, int prFormaTributacao) {
  AplicaAcoesRedZItens(prDAO, prPreencherParametro, prDAOCadProd, prFormaTributacao, true);
}

void TOKA_BASE_TPLANOACOESTROCAMGR::AplicaAcoesRedZItens(TDAOFactory* prDAO,
                                                         const TPreencheParametroFiltroTroca& prPreencherParametro,
                                                         TCADPRO_VINCMGR* prDAOCadProd, int prFormaTributacao,
                                                         bool prISS) {
  if (!prDAO) return;
  TDAOFactory* wLista = prDAO->InheritsFrom("TOKA_EMP_TREDZC425PADRAOMGR")
                            ? static_cast<TOKA_EMP_TREDZC425PADRAOMGR*>(prDAO)->GetDAONatRecExistentes()
                            : nullptr;
  PercorrePlanosItemLanc(tltRedZ, "C425", prPreencherParametro, prDAO, [&](int k, TParametroFiltroTroca& p) {
    const Currency z;
    EditaRedZ(prDAO);
    const std::string wVinc = TemColunaRedZ(prDAO, "BDCODPRODVINC") ? prDAO->FieldByName("BDCODPRODVINC").AsString() : "";
    const bool wAlt = MarcadoRedZ(prDAO, "BDALTCODPROD");
    const int wNCM = p.GetiNCMPROD();
    const int wProdLinha = InteiroRedZ(prDAO, "BDCODPROD");
    auto wCST = [&](const char* c, TImpostoTroca t, const char* texto) {
      if (TField* f = prDAO->FindField(c)) {
        f->SetAsVariant(GetCST(k, InteiroRedZ(prDAO, c), t, tltRedZ, wProdLinha, wVinc, wAlt, prDAOCadProd, wNCM, 0));
        RenovaTextoCST(prDAO, t, c, texto, nullptr);
      }
    };
    wCST("BDCODCSTPIS", tiPIS, "BDCSTPIS");
    wCST("BDCODCSTCOF", tiCofins, "BDCSTCOF");
    if (!prISS) wCST("BDCODCSTICMS", tiICMS, "BDCSTICMS");
    if (TField* f = prDAO->FindField("BDCODNAT"))
      f->SetAsVariant(CodigoOuNuloRedZ(GetCodNatLANCACAO(k, InteiroRedZ(prDAO, "BDCODNAT"))));

    const int wProdPlano = FPlanoAtual ? FPlanoAtual->BDCODPROD : 0;
    auto wAliq = [&](const char* c, TImpostoTroca t) {
      if (TemColunaRedZ(prDAO, c))
        GravaFlutuanteRedZ(prDAO, c, GetAliquota(k, FlutuanteRedZ(prDAO, c), t, wProdPlano, wVinc, wAlt, prDAOCadProd,
                                                 wNCM, prFormaTributacao, 0));
    };
    wAliq("BDALIQ_PIS", tiPIS);
    wAliq("BDALIQ_COFINS", tiCofins);
    if (!prISS) wAliq("BDALIQTOT", tiICMS);

    TValoresCalcBC c;
    c.VlrNFPROD = FlutuanteRedZ(prDAO, "BDVLRACU");
    if (prISS)
      c.VlrISS = FlutuanteRedZ(prDAO, "BDVLRISS");
    else
      c.VlrICMS = FlutuanteRedZ(prDAO, "BDVLRICMS");
    auto wBase = [&](const char* b, TImpostoTroca t, const char* a, const char* vl) {
      if (TemColunaRedZ(prDAO, b))
        GravaFlutuanteRedZ(prDAO, b, GetBaseCalc(k, FlutuanteRedZ(prDAO, b), t, &c, FlutuanteRedZ(prDAO, a),
                                                 FlutuanteRedZ(prDAO, vl), nullptr, z, z, tltRedZ));
    };
    wBase("BDVL_BC_PIS", tiPIS, "BDALIQ_PIS", "BDVLRPIS");
    wBase("BDVL_BC_COFINS", tiCofins, "BDALIQ_COFINS", "BDVLRCOFINS");
    if (!prISS) wBase("BDBASEICMS", tiICMS, "BDALIQTOT", "BDVLRICMS");
    auto wValor = [&](const char* vl, TImpostoTroca t, const char* a, const char* b) {
      if (TemColunaRedZ(prDAO, vl))
        GravaFlutuanteRedZ(prDAO, vl, GetValor(k, FlutuanteRedZ(prDAO, vl), t, FlutuanteRedZ(prDAO, a),
                                               FlutuanteRedZ(prDAO, b)));
    };
    wValor("BDVLRPIS", tiPIS, "BDALIQ_PIS", "BDVL_BC_PIS");
    wValor("BDVLRCOFINS", tiCofins, "BDALIQ_COFINS", "BDVL_BC_COFINS");
    if (!prISS) wValor("BDVLRICMS", tiICMS, "BDALIQTOT", "BDBASEICMS");
    NaturezaReceitaRedZ(k, prDAO, wLista);
    return true;
  });
}

// ---- analytical row by CST, CFOP and rate (C490)

void TOKA_BASE_TPLANOACOESTROCAMGR::AplicaAcoesRedZ490(TDAOFactory* prDAO,
                                                       const TPreencheParametroFiltroTroca& prPreencherParametro) {
  if (!prDAO) return;
  PercorrePlanosItemLanc(tltRedZ, "C490", prPreencherParametro, prDAO, [&](int k, TParametroFiltroTroca&) {
    EditaRedZ(prDAO);
    PosicionaAcoes(k, prDAO);
    const int wNat = CampoAcao("BDCODNATLANCACAO").AsInteger();
    if (wNat > 0)
      if (TField* f = prDAO->FindField("BDCODNAT")) f->SetAsInteger(wNat);
    GravaMoedaRedZ(prDAO, "BDALIQTOT", GetAliquota(k, MoedaRedZ(prDAO, "BDALIQTOT"), tiICMS, 0, "", false, nullptr, 0, 0, 0));
    // The base is not recomputed.
    GravaMoedaRedZ(prDAO, "BDVLRICMS", GetValor(k, MoedaRedZ(prDAO, "BDVLRICMS"), tiICMS, MoedaRedZ(prDAO, "BDALIQTOT"),
                                                MoedaRedZ(prDAO, "BDBASEICMS")));
    return true;
  });
}

// ---- accounting line by CFOP

void TOKA_BASE_TPLANOACOESTROCAMGR::AplicaAcoesRedZVarCFOP(TDAOFactory* prDAO,
                                                           const TPreencheParametroFiltroTroca& prPreencherParametro) {
  if (!prDAO) return;
  PercorrePlanosItemLanc(tltRedZ, "Redução Z várias CFOPs", prPreencherParametro, prDAO,
                         [&](int k, TParametroFiltroTroca&) {
    const Currency z;
    EditaRedZ(prDAO);
    PosicionaAcoes(k, prDAO);
    const int wNat = CampoAcao("BDCODNATLANCACAO").AsInteger();
    if (wNat > 0)
      if (TField* f = prDAO->FindField("BDCODNAT")) f->SetAsInteger(wNat);
    auto wAliq = [&](Currency a, TImpostoTroca t) { return GetAliquota(k, a, t, 0, "", false, nullptr, 0, 0, 0); };
    GravaMoedaRedZ(prDAO, "BDALIQICMS", wAliq(MoedaRedZ(prDAO, "BDALIQICMS"), tiICMS));
    GravaMoedaRedZ(prDAO, "BDALIQST", wAliq(MoedaRedZ(prDAO, "BDALIQST"), tiICMSST));
    const Currency wAliqPIS = wAliq(z, tiPIS), wAliqCOFINS = wAliq(z, tiCofins);
    TValoresCalcBC c;
    c.VlrNFPROD = FlutuanteRedZ(prDAO, "BDVLRCONTAB");
    c.VlrST = FlutuanteRedZ(prDAO, "BDVLRST");
    c.VlrREDBC = FlutuanteRedZ(prDAO, "BDREDBCICMS");
    auto wBase = [&](Currency b, TImpostoTroca t, Currency a, Currency vl) {
      return GetBaseCalc(k, b, t, &c, a, vl, nullptr, z, z, tltRedZ);
    };
    GravaMoedaRedZ(prDAO, "BDBASEICMS", wBase(MoedaRedZ(prDAO, "BDBASEICMS"), tiICMS, MoedaRedZ(prDAO, "BDALIQICMS"),
                                              MoedaRedZ(prDAO, "BDVLRICMS")));
    GravaMoedaRedZ(prDAO, "BDBASEST", wBase(MoedaRedZ(prDAO, "BDBASEST"), tiICMSST, MoedaRedZ(prDAO, "BDALIQST"),
                                            MoedaRedZ(prDAO, "BDVLRST")));
    const Currency wContab = MoedaRedZ(prDAO, "BDVLRCONTAB");
    const Currency wBasePIS = wBase(wContab, tiPIS, wAliqPIS, MoedaRedZ(prDAO, "BDVLRPIS"));
    const Currency wBaseCOFINS = wBase(wContab, tiCofins, wAliqCOFINS, MoedaRedZ(prDAO, "BDVLRCOFINS"));
    auto wValor = [&](Currency vl, TImpostoTroca t, Currency a, Currency b) { return GetValor(k, vl, t, a, b); };
    GravaMoedaRedZ(prDAO, "BDVLRICMS", wValor(MoedaRedZ(prDAO, "BDVLRICMS"), tiICMS, MoedaRedZ(prDAO, "BDALIQICMS"),
                                              MoedaRedZ(prDAO, "BDBASEICMS")));
    GravaMoedaRedZ(prDAO, "BDVLRST", wValor(MoedaRedZ(prDAO, "BDVLRST"), tiICMSST, MoedaRedZ(prDAO, "BDALIQST"),
                                            MoedaRedZ(prDAO, "BDBASEST")));
    const Currency wPIS = wValor(MoedaRedZ(prDAO, "BDVLRPIS"), tiPIS, wAliqPIS, wBasePIS);
    GravaMoedaRedZ(prDAO, "BDVLRPIS", wValor(wPIS, tiPIS, wAliqPIS, wBasePIS));
    const Currency wCOFINS = wValor(MoedaRedZ(prDAO, "BDVLRCOFINS"), tiCofins, wAliqCOFINS, wBaseCOFINS);
    GravaMoedaRedZ(prDAO, "BDVLRCOFINS", wValor(wCOFINS, tiCofins, wAliqCOFINS, wBaseCOFINS));
    GravaMoedaRedZ(prDAO, "BDVLRICMS", wValor(MoedaRedZ(prDAO, "BDVLRICMS"), tiICMS, MoedaRedZ(prDAO, "BDALIQICMS"),
                                              MoedaRedZ(prDAO, "BDBASEICMS")));
    return true;
  });
}

// ---- total by ICMS rate

void TOKA_BASE_TPLANOACOESTROCAMGR::AplicaAcoesRedZVarAliq(Currency& FAliqICMSLay, TDAOFactory* prDao,
                                                           const TPreencheParametroFiltroTroca& prPreencherParametro,
                                                           bool prAlterar, const TDadosVarAliqRedZ* prDadosAlterar) {
  PercorrePlanosItemLanc(tltRedZ, "Redução Z várias alíquotas", prPreencherParametro, prDao,
                         [&](int k, TParametroFiltroTroca&) {
    // First call: only the rate under which the total is recorded; the next plan starts from it.
    if (!prAlterar) {
      FAliqICMSLay = GetAliquota(k, FAliqICMSLay, tiICMS, 0, "", false, nullptr, 0, 0, 0);
      return true;
    }
    if (!prDao || !prDadosAlterar) return true;
    const bool wInserindo = prDao->GetState() == sdInsertDAO;
    const bool wNaLinha = !prDao->IsEmpty() && InteiroRedZ(prDao, "BDCODEMP") == prDadosAlterar->FCodEmp &&
                          InteiroRedZ(prDao, "BDCHAVE") == prDadosAlterar->FChave &&
                          InteiroRedZ(prDao, "BDORDEMICMS") == prDadosAlterar->FOrdem;
    if (!wNaLinha && (wInserindo || !prDao->SearchKey("BDCODEMP;BDCHAVE;BDORDEMICMS",
                                                      {Variant(prDadosAlterar->FCodEmp), Variant(prDadosAlterar->FChave),
                                                       Variant(prDadosAlterar->FOrdem)})))
      return true;
    const Currency z;
    TValoresCalcBC c;
    c.VlrNFPROD = MoedaRedZ(prDao, "BDBASEICMS");
    if (!wInserindo) EditaRedZ(prDao);
    GravaMoedaRedZ(prDao, "BDALIQICMS",
                   GetAliquota(k, MoedaRedZ(prDao, "BDALIQICMS"), tiICMS, 0, "", false, nullptr, 0, 0, 0));
    GravaMoedaRedZ(prDao, "BDBASEICMS", GetBaseCalc(k, MoedaRedZ(prDao, "BDBASEICMS"), tiICMS, &c,
                                                    MoedaRedZ(prDao, "BDALIQICMS"), MoedaRedZ(prDao, "BDVLRICMS"),
                                                    nullptr, z, z, tltRedZ));
    GravaMoedaRedZ(prDao, "BDVLRICMS", GetValor(k, MoedaRedZ(prDao, "BDVLRICMS"), tiICMS, MoedaRedZ(prDao, "BDALIQICMS"),
                                                MoedaRedZ(prDao, "BDBASEICMS")));
    if (!wInserindo) prDao->Post();
    return true;
  });
}

// ---- item of a printer's document (C470)

void TOKA_BASE_TPLANOACOESTROCAMGR::AplicaAcoesRedZC470(TDAOFactory* prDAO,
                                                        const TPreencheParametroFiltroTroca& prPreencherParametro,
                                                        TCADPRO_VINCMGR* prDAOCadProd, int prFormaTributacao) {
  if (!prDAO) return;
  TDAOFactory* wLista = prDAO->InheritsFrom("TOKA_EMP_TITEMDOCECFMGR")
                            ? static_cast<TOKA_EMP_TITEMDOCECFMGR*>(prDAO)->GetDAONatRecExistentes()
                            : nullptr;
  PercorrePlanosItemLanc(tltRedZ, "C470", prPreencherParametro, prDAO, [&](int k, TParametroFiltroTroca& p) {
    const Currency z;
    EditaRedZ(prDAO);
    const std::string wVinc = TemColunaRedZ(prDAO, "BDCODPRODVINC") ? prDAO->FieldByName("BDCODPRODVINC").AsString() : "";
    const bool wAlt = MarcadoRedZ(prDAO, "BDALTCODPROD");
    const int wNCM = p.GetiNCMPROD();
    const int wProdLinha = InteiroRedZ(prDAO, "BDCODPROD");
    auto wCST = [&](TImpostoTroca t, int prAtual) {
      return GetCST(k, prAtual, t, tltRedZ, wProdLinha, wVinc, wAlt, prDAOCadProd, wNCM, 0);
    };
    // ICMS: an empty answer keeps the row's code; PIS and COFINS take it as it comes.
    if (TField* f = prDAO->FindField("BDCODCSTICMS")) {
      const Variant w = wCST(tiICMS, InteiroRedZ(prDAO, "BDCODCSTICMS"));
      if (!w.IsNull()) f->SetAsVariant(w);
      RenovaTextoCST(prDAO, tiICMS, "BDCODCSTICMS", "BDCSTICMS", "BDDESCSTICMS");
    }
    for (const auto& [c, t, texto, desc] :
         {std::tuple{"BDCODCSTPIS", tiPIS, "BDCSTPIS", "BDDESCSTPIS"}, std::tuple{"BDCODCSTCOF", tiCofins, "BDCSTCOF", "BDDESCSTCOF"}})
      if (TField* f = prDAO->FindField(c)) {
        f->SetAsVariant(wCST(t, InteiroRedZ(prDAO, c)));
        RenovaTextoCST(prDAO, t, c, texto, desc);
      }

    const int wProdPlano = FPlanoAtual ? FPlanoAtual->BDCODPROD : 0;
    auto wAliq = [&](Currency a, TImpostoTroca t) {
      return GetAliquota(k, a, t, wProdPlano, wVinc, wAlt, prDAOCadProd, wNCM, prFormaTributacao, 0);
    };
    GravaFlutuanteRedZ(prDAO, "BDALIQICMS", wAliq(FlutuanteRedZ(prDAO, "BDALIQICMS"), tiICMS));
    GravaFlutuanteRedZ(prDAO, "BDALIQ_PIS", wAliq(FlutuanteRedZ(prDAO, "BDALIQ_PIS"), tiPIS));
    GravaFlutuanteRedZ(prDAO, "BDALIQ_COFINS", wAliq(FlutuanteRedZ(prDAO, "BDALIQ_COFINS"), tiCofins));

    TValoresCalcBC c;
    c.VlrNFPROD = FlutuanteRedZ(prDAO, "BDVLRTOTPRO");
    c.VlrICMS = FlutuanteRedZ(prDAO, "BDVLRICMS");
    auto wBase = [&](Currency b, TImpostoTroca t, Currency a, Currency vl) {
      return GetBaseCalc(k, b, t, &c, a, vl, nullptr, z, z, tltRedZ);
    };
    GravaFlutuanteRedZ(prDAO, "BDVL_BC_PIS", wBase(FlutuanteRedZ(prDAO, "BDVL_BC_PIS"), tiPIS,
                                                   FlutuanteRedZ(prDAO, "BDALIQ_PIS"), FlutuanteRedZ(prDAO, "BDVLRPIS")));
    GravaFlutuanteRedZ(prDAO, "BDVL_BC_COFINS",
                       wBase(FlutuanteRedZ(prDAO, "BDVL_BC_COFINS"), tiCofins, FlutuanteRedZ(prDAO, "BDALIQ_COFINS"),
                             FlutuanteRedZ(prDAO, "BDVLRCOFINS")));
    const Currency wAliqEfet = wAliq(z, tiICMSEfetivo);
    const Currency wBaseEfet = wBase(z, tiICMSEfetivo, wAliqEfet, FlutuanteRedZ(prDAO, "BDICMSEFETIVO"));

    auto wValor = [&](Currency vl, TImpostoTroca t, Currency a, Currency b) { return GetValor(k, vl, t, a, b); };
    GravaFlutuanteRedZ(prDAO, "BDVLRPIS", wValor(FlutuanteRedZ(prDAO, "BDVLRPIS"), tiPIS, FlutuanteRedZ(prDAO, "BDALIQ_PIS"),
                                                 FlutuanteRedZ(prDAO, "BDVL_BC_PIS")));
    GravaFlutuanteRedZ(prDAO, "BDVLRCOFINS", wValor(FlutuanteRedZ(prDAO, "BDVLRCOFINS"), tiCofins,
                                                    FlutuanteRedZ(prDAO, "BDALIQ_COFINS"),
                                                    FlutuanteRedZ(prDAO, "BDVL_BC_COFINS")));
    // The row has no ICMS base: its total is the base.
    GravaFlutuanteRedZ(prDAO, "BDVLRICMS", wValor(FlutuanteRedZ(prDAO, "BDVLRICMS"), tiICMS,
                                                  FlutuanteRedZ(prDAO, "BDALIQICMS"), FlutuanteRedZ(prDAO, "BDVLRTOTPRO")));
    GravaFlutuanteRedZ(prDAO, "BDICMSEFETIVO", wValor(FlutuanteRedZ(prDAO, "BDICMSEFETIVO"), tiICMSEfetivo, wAliqEfet,
                                                      wBaseEfet));
    NaturezaReceitaRedZ(k, prDAO, wLista);
    if (TField* f = prDAO->FindField("BDCODNAT")) {
      const Variant w = GetCodNatLANCACAO(k, InteiroRedZ(prDAO, "BDCODNAT"));
      f->SetAsInteger(InteiroDeRedZ(w) > 0 ? w.AsInteger() : 0);
    }
    return true;
  });
}

}  // namespace escrita
