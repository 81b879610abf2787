// The plans of the company applied to a goods product line or to a service A170 row being imported:
// each plan whose row fits the line rewrites, in memory, the line's CSTs, rates, bases and values,
// its natures, the entry header's series and payment condition, and carries its results up to the
// entry's withholding, INSS-deduction and C100/D100 complement rows (an A170 row: to its service
// item line, withholding and deduction rows). Every row is edited in the import's managers and
// posted there, except the line itself, which is left in edit state for its writer; nothing is
// committed here.

#include <functional>
#include <initializer_list>
#include <map>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "entries/items/uOKA_EMP_TMOVPROPADRAO.h"
#include "core/uOKA_BASE_TTABCSTDBMGR.h"
#include "core/uTCADPRO_VINCDBMGR.h"
#include "entries/sped/uOKA_INT_TSPEDDBMGR.h"
#include "plans/scripts/ValoresCalcBC.h"
#include "plans/engine/uOKA_BASE_TPLANOACOESTROCADBMGR.h"
#include "platform/rtl/StrUtils.h"

namespace escrita {

// What one call over one line keeps between the plans that match it.
struct TEstadoMovProd {
  // Per withholding column of the target row: the amount this line added to it so far, so that a
  // second plan matching the same line replaces the line's share instead of adding it again.
  std::map<std::string, Currency> Contribuicao;
  // The line's PIS/COFINS as the complement row's totals hold them (see SomaTotaisComplemento).
  Currency ContadoPIS, ContadoCOFINS;
  // Service rows: whether the entry's withholdings were already started by an earlier row.
  bool RetencaoIniciada = false;
};

namespace uOKA_BASE_TPLANOACOESTROCADBMGRAplicaProduto_ {

bool TemColunaProd(TDAOFactory* d, const char* c) { return d && d->FindField(c) != nullptr; }
Currency MoedaProd(TDAOFactory* d, const char* c) {
  const TField* f = d ? d->FindField(c) : nullptr;
  return f && !f->IsNull() ? f->AsCurrency() : Currency();
}
int InteiroProd(TDAOFactory* d, const char* c) {
  const TField* f = d ? d->FindField(c) : nullptr;
  return f && !f->IsNull() ? f->AsInteger() : 0;
}
void GravaMoedaProd(TDAOFactory* d, const char* c, Currency v) {
  if (TField* f = d->FindField(c)) f->SetAsCurrency(v);
}
void GravaInteiroProd(TDAOFactory* d, const char* c, int v) {
  if (TField* f = d->FindField(c)) f->SetAsInteger(v);
}
void GravaVariantProd(TDAOFactory* d, const char* c, const Variant& v) {
  if (TField* f = d->FindField(c)) f->SetAsVariant(v);
}
// Floating-point columns (A170 and Reducao Z rows) go to the resolvers at four decimals.
Currency FlutuanteProd(TDAOFactory* d, const char* c) {
  const TField* f = d ? d->FindField(c) : nullptr;
  return f && !f->IsNull() ? Currency(f->AsFloat()) : Currency();
}
void GravaFlutuanteProd(TDAOFactory* d, const char* c, Currency v) {
  if (TField* f = d->FindField(c)) f->SetAsFloat(v.ToDouble());
}
Variant CodigoOuNuloProd(const Variant& v) { return !v.IsNull() && v.AsInteger() > 0 ? v : Variant(); }
Variant CodigoColunaProd(TDAOFactory* d, const char* c) {
  const TField* f = d ? d->FindField(c) : nullptr;
  return f ? CodigoOuNuloProd(f->AsVariant()) : Variant();
}
int InteiroDeProd(const Variant& v) { return v.IsNull() ? 0 : v.AsInteger(); }
// A flag column of the staged line ("TRUE", "S" or a number other than 0).
bool MarcadoProd(TDAOFactory* d, const char* c) {
  const TField* f = d ? d->FindField(c) : nullptr;
  if (!f || f->IsNull()) return false;
  const std::string s = UpperCase(Trim(f->AsString()));
  return s == "TRUE" || s == "T" || s == "S" || (!s.empty() && s != "0" && s != "FALSE" && s != "F" && s != "N");
}
void EditaProd(TDAOFactory* d) {
  if (d->GetState() != sdEditDAO && d->GetState() != sdInsertDAO) d->Edit();
}
// Moves prDAO to the entry's row of prLinha (kept when it is already there); false when none.
bool LocalizaLancProd(TDAOFactory* prDAO, TDAOFactory* prLinha) {
  if (!prDAO || !prDAO->Active()) return false;
  const int e = InteiroProd(prLinha, "BDCODEMP"), k = InteiroProd(prLinha, "BDCHAVE");
  if (!prDAO->IsEmpty() && !prDAO->Eof() && InteiroProd(prDAO, "BDCODEMP") == e && InteiroProd(prDAO, "BDCHAVE") == k)
    return true;
  return prDAO->SearchKey("BDCODEMP;BDCHAVE", {Variant(e), Variant(k)});
}
// Edits the entry's row of prDAO or appends it with prLinha's company and key; true when appended.
bool EditaOuAcrescentaProd(TDAOFactory* prDAO, TDAOFactory* prLinha) {
  if (LocalizaLancProd(prDAO, prLinha)) {
    EditaProd(prDAO);
    return false;
  }
  prDAO->Append();
  GravaInteiroProd(prDAO, "BDCODEMP", InteiroProd(prLinha, "BDCODEMP"));
  GravaInteiroProd(prDAO, "BDCHAVE", InteiroProd(prLinha, "BDCHAVE"));
  return true;
}
// The row of prLinha's ancestry whose parent is the entry header prCabecalho (the product line's
// item line, the A170 row's item line), for the header readers that go through a parent.
TDAOFactory* FilhoDoCabecalho(TDAOFactory* prLinha, TDAOFactory* prCabecalho) {
  for (TDAOFactory* d = prLinha; d; d = d->GetParent())
    if (d->GetParent() && (d->GetParent() == prCabecalho || d->GetParent()->InheritsFrom("TLancamentoPadraoMGR")))
      return d;
  return prLinha;
}
bool EhD100(TDAOFactory* d) { return d->InheritsFrom("TOKA_EMP_TD100ENTMGR") || d->InheritsFrom("TOKA_EMP_TD100SAIMGR"); }
bool EhC100(TDAOFactory* d) { return d->InheritsFrom("TOKA_EMP_TC100ENTMGR") || d->InheritsFrom("TOKA_EMP_TC100SAIMGR"); }

}  // namespace uOKA_BASE_TPLANOACOESTROCADBMGRAplicaProduto_

using namespace uOKA_BASE_TPLANOACOESTROCADBMGRAplicaProduto_;

// ---- shared pieces

std::string TOKA_BASE_TPLANOACOESTROCAMGR::ColunaRegistroCST(TImpostoTroca prImposto, const Variant& prCodigo,
                                                             const char* prColuna) {
  if (prCodigo.IsNull()) return std::string();
  if (!FDAOOKA_BASE_TTABCSTICMS) {
    FDAOOKA_BASE_TTABCSTICMS = TOKA_BASE_TTABCSTICMSMGR::CreateMgr(this, false);
    FDAOOKA_BASE_TTABCSTCOF = TOKA_BASE_TTABCSTCOFMGR::CreateMgr(this, false);
    FDAOOKA_BASE_TTABCSTPIS = TOKA_BASE_TTABCSTPISMGR::CreateMgr(this, false);
    FDAOOKA_BASE_TTABCSTIPI = TOKA_BASE_TTABCSTIPIMGR::CreateMgr(this, false);
  }
  TOKA_BASE_TTABCSTPADRAOMGR* r = nullptr;
  const char* wChave = nullptr;
  switch (prImposto) {
    case tiICMS: r = FDAOOKA_BASE_TTABCSTICMS, wChave = "BDCODCSTICMS"; break;
    case tiIPI: r = FDAOOKA_BASE_TTABCSTIPI, wChave = "BDCODCSTIPI"; break;
    case tiPIS: r = FDAOOKA_BASE_TTABCSTPIS, wChave = "BDCODCSTPIS"; break;
    case tiCofins: r = FDAOOKA_BASE_TTABCSTCOF, wChave = "BDCODCSTCOF"; break;
    default: return std::string();
  }
  // Every code of the registry, read once.
  if (!r->Active()) r->CarregaCodigos(0);
  if (!r->SearchKey(wChave, {Variant(prCodigo.AsInteger())})) return std::string();
  const TField* f = r->FindField(prColuna);
  return f ? f->AsString() : std::string();
}

void TOKA_BASE_TPLANOACOESTROCAMGR::RenovaTextoCST(TDAOFactory* prDAO, TImpostoTroca prImposto, const char* prCodigo,
                                                   const char* prTexto, const char* prDescricao) {
  TField* f = prDAO->FindField(prTexto);
  TField* d = prDescricao ? prDAO->FindField(prDescricao) : nullptr;
  if (f) f->Clear();
  if (d) d->Clear();
  const TField* c = prDAO->FindField(prCodigo);
  if (!c || c->IsNull()) return;
  const Variant wCodigo = c->AsVariant();
  const std::string wColunaTexto = prImposto == tiCofins ? "BDCSTCOF" : prImposto == tiPIS ? "BDCSTPIS"
                                   : prImposto == tiIPI  ? "BDCSTIPI" : "BDCSTICMS";
  const std::string wColunaDesc = prImposto == tiCofins ? "BDDESCSTCOF" : prImposto == tiPIS ? "BDDESCSTPIS"
                                  : prImposto == tiIPI  ? "BDDESCSTIPI" : "BDDESCRICAO";
  if (f) {
    const std::string w = ColunaRegistroCST(prImposto, wCodigo, wColunaTexto.c_str());
    if (!w.empty()) f->SetAsString(w);
  }
  if (d) {
    const std::string w = ColunaRegistroCST(prImposto, wCodigo, wColunaDesc.c_str());
    if (!w.empty()) d->SetAsString(w);
  }
}

Currency TOKA_BASE_TPLANOACOESTROCAMGR::GetValorRetencao(int prChaveAcoes, TImpostoTroca prImposto,
                                                         const char* prColuna, TDAOFactory* prAlvo,
                                                         TDAOFactory* prLinha, Currency prCalculado,
                                                         bool prSomaAoAtual, TEstadoMovProd& prEstado) {
  PosicionaAcoes(prChaveAcoes, prLinha);
  const Currency wAtual = MoedaProd(prAlvo, prColuna);
  Currency& wParte = prEstado.Contribuicao[prColuna];
  switch (CampoAcao("BDVALOR" + UpperCase(GetDescImposto(prImposto)) + "ACAO").AsInteger()) {
    case 0: return wAtual;
    case 1: wParte = prCalculado; return prCalculado;
    case 2: {
      // The line's share replaces what an earlier plan over the same line added.
      const Currency w = prSomaAoAtual ? wAtual - wParte + prCalculado : prCalculado;
      wParte = prCalculado;
      return w;
    }
    default:
      // A product line adds its own column of that name; a service row adds to the target.
      return prCalculado + (prLinha ? MoedaProd(prLinha, prColuna) : wAtual);
  }
}

void TOKA_BASE_TPLANOACOESTROCAMGR::ResolveRetencoesProduto(
    int k, TValoresPassePlano& v, TValoresCalcBC& c, TTipoLancTroca prTipoLan,
    const std::function<Currency(Currency, TImpostoTroca)>& prAliquota) {
  struct TRetencao {
    Currency *Aliq, *Base, *Valor;
    TImpostoTroca Imposto;
  };
  const TRetencao wRetencoes[] = {{&v.AliqRetPIS, &v.BaseRetPIS, &v.ValorRetPIS, tiRETPIS},
                                  {&v.AliqRetCOFINS, &v.BaseRetCOFINS, &v.ValorRetCOFINS, tiRETCOFINS},
                                  {&v.AliqRetCSLL, &v.BaseRetCSLL, &v.ValorRetCSLL, tiRETCSLL},
                                  {&v.AliqRetIRRF, &v.BaseRetIRRF, &v.ValorRetIRRF, tiRETIRRF},
                                  {&v.AliqRetINSS, &v.BaseRetINSS, &v.ValorRetINSS, tiRETINSS},
                                  {&v.AliqRetISS, &v.BaseRetISS, &v.ValorRetISS, tiRetISS}};
  const Currency z;
  for (const TRetencao& r : wRetencoes) *r.Aliq = prAliquota(*r.Aliq, r.Imposto);
  for (const TRetencao& r : wRetencoes)
    *r.Base = GetBaseCalc(k, *r.Base, r.Imposto, &c, *r.Aliq, *r.Valor, nullptr, z, z, prTipoLan);
  for (const TRetencao& r : wRetencoes) *r.Valor = GetValor(k, *r.Valor, r.Imposto, *r.Aliq, *r.Base);
}

// ---- product lines

void TOKA_BASE_TPLANOACOESTROCAMGR::AplicaAcoesMovProd(
    TDAOFactory* prDAO, TTipoLancTroca prTipoLan, const TPreencheParametroFiltroTroca& prPreencherParametro,
    TCADPRO_VINCMGR* prDAOCadProd, int prFormaTributacao, Currency prVlrFrete, TDAOFactory* prDaoLanc,
    TDAOFactory* prDAOSpedLanc, bool& prTrocouCFOP, int& prChaveLay, int& prChaveSped, TDAOFactory* prDAORetLanc,
    TDAOFactory* prDAODedLanc, TDateTime prDataNatRend) {
  prTrocouCFOP = false;
  if (!prDAO) return;
  TEstadoMovProd e;
  // The complement row's totals hold the document's lines as the file gives them; a row the plans
  // created for this entry holds only the lines counted into it since.
  const bool wComplementoCriado = FComplementoCriadoEmp == InteiroProd(prDAO, "BDCODEMP") &&
                                  FComplementoCriadoChave == InteiroProd(prDAO, "BDCHAVE") &&
                                  FComplementoCriadoChave != 0;
  e.ContadoPIS = wComplementoCriado ? Currency() : MoedaProd(prDAO, "BDVLRPIS");
  e.ContadoCOFINS = wComplementoCriado ? Currency() : MoedaProd(prDAO, "BDVLRCOFINS");
  bool wCasou = false;
  PercorrePlanosItemLanc(prTipoLan, "Mov.Produto", prPreencherParametro, prDAO, [&](int k, TParametroFiltroTroca& p) {
    wCasou = true;
    AplicaPasseMovProd(k, p, prDAO, prTipoLan, prDAOCadProd, prFormaTributacao, prVlrFrete, prDaoLanc, prDAOSpedLanc,
                       prTrocouCFOP, prChaveLay, prChaveSped, prDAORetLanc, prDAODedLanc, prDataNatRend, e);
    return true;
  });
  // A line no plan matched still counts in a complement row the plans created for its entry.
  if (!wCasou && wComplementoCriado && prDAOSpedLanc) SomaTotaisComplemento(prDAOSpedLanc, prDAO, e, true);
}

void TOKA_BASE_TPLANOACOESTROCAMGR::SomaTotaisComplemento(TDAOFactory* S, TDAOFactory* L, TEstadoMovProd& e,
                                                         bool prGrava) {
  const Currency wPIS = MoedaProd(L, "BDVLRPIS"), wCOFINS = MoedaProd(L, "BDVLRCOFINS");
  if (wPIS == e.ContadoPIS && wCOFINS == e.ContadoCOFINS) return;
  if (prGrava) {
    if (!LocalizaLancProd(S, L)) return;
    EditaProd(S);
  }
  GravaMoedaProd(S, "BDVLRTOTPIS", MoedaProd(S, "BDVLRTOTPIS") - e.ContadoPIS + wPIS);
  GravaMoedaProd(S, "BDVLRTOTCOFINS", MoedaProd(S, "BDVLRTOTCOFINS") - e.ContadoCOFINS + wCOFINS);
  e.ContadoPIS = wPIS;
  e.ContadoCOFINS = wCOFINS;
  if (prGrava) S->Post();
}

void TOKA_BASE_TPLANOACOESTROCAMGR::AplicaPasseMovProd(
    int k, TParametroFiltroTroca& p, TDAOFactory* L, TTipoLancTroca prTipoLan, TCADPRO_VINCMGR* prDAOCadProd,
    int prFormaTributacao, Currency prVlrFrete, TDAOFactory* prDaoLanc, TDAOFactory* S, bool& prTrocouCFOP,
    int& prChaveLay, int& prChaveSped, TDAOFactory* R, TDAOFactory* D, TDateTime prDataNatRend, TEstadoMovProd& e) {
  const Currency z;
  TValoresPassePlano v;
  // Withholdings and INSS already on the entry (natures of income included, so that a row without
  // a nature action keeps them, as on the item lines).
  LeDadosRet(L, R, D, v);
  FZerarFCP = false;
  EditaProd(L);

  const int wCodProd = FPlanoAtual ? FPlanoAtual->BDCODPROD : 0;
  const std::string wVinc = TemColunaProd(L, "BDCODPRODVINC") ? L->FieldByName("BDCODPRODVINC").AsString() : "";
  const bool wAlt = MarcadoProd(L, "BDALTCODPROD");
  const int wNCM = p.GetiNCMPROD();

  // CSTs, each text refreshed from the registry.
  auto wCST = [&](const char* c, TImpostoTroca t, const char* texto) {
    if (TField* f = L->FindField(c)) {
      f->SetAsVariant(GetCST(k, InteiroProd(L, c), t, prTipoLan, wCodProd, wVinc, wAlt, prDAOCadProd, wNCM, 0));
      if (t == tiIPI) {
        GravaInteiroProd(L, "BDCODEXPCSTIPI", 0);
        // The CST as the files write it: the registry's text as a number.
        const std::string w = ColunaRegistroCST(tiIPI, f->AsVariant(), "BDCSTIPI");
        if (!w.empty()) GravaInteiroProd(L, "BDCODEXPCSTIPI", StrToIntDef(Trim(w), 0));
      } else {
        RenovaTextoCST(L, t, c, texto, nullptr);
      }
    }
  };
  wCST("BDCODCSTICMS", tiICMS, "BDCSTICMS");
  wCST("BDCODCSTIPI", tiIPI, nullptr);
  wCST("BDCODCSTPIS", tiPIS, "BDCSTPIS");
  wCST("BDCODCSTCOF", tiCofins, "BDCSTCOF");

  // Rates.
  auto wAliq = [&](Currency a, TImpostoTroca t) {
    return GetAliquota(k, a, t, wCodProd, wVinc, wAlt, prDAOCadProd, wNCM, prFormaTributacao, 0);
  };
  for (const auto& [c, t] : std::initializer_list<std::pair<const char*, TImpostoTroca>>{
           {"BDALIQICMS", tiICMS}, {"BDALIQST", tiICMSST}, {"BDALIQIPI", tiIPI}, {"BDALIQPIS", tiPIS},
           {"BDALIQCOFINS", tiCofins}, {"BDALIQICMSEFET", tiICMSEfetivo}, {"BDALIQIMCSSTRET", tiICMSSTRetido},
           {"BDALQFCP", tiFCPOP}, {"BDALIQICMSMONO", tiICMSMonofasico}})
    if (TemColunaProd(L, c)) GravaMoedaProd(L, c, wAliq(MoedaProd(L, c), t));

  if (TField* f = L->FindField("BDPISCOFQTD"))
    f->SetAsString(GetImpPorQuantidade(k, tiPIS, L) || GetImpPorQuantidade(k, tiCofins, L) ? "TRUE" : "FALSE");

  // The line's amounts, then the bases.
  TValoresCalcBC c;
  c.VlrNFPROD = MoedaProd(L, "BDVLRITEM");
  c.VlrDESPACE = MoedaProd(L, "BDVLRDESPACESSORIA");
  c.VlrFRETE = prVlrFrete;
  c.VlrIPI = MoedaProd(L, "BDVLRIPI");
  c.VlrST = MoedaProd(L, "BDVLRST");
  c.VlrREDBC = MoedaProd(L, "BDREDBCICMS");
  c.VlrDESC = MoedaProd(L, "BDVLRDESC");
  c.VlrABATNT = MoedaProd(L, "BDVLRABATNT");
  c.VlrICMS = MoedaProd(L, "BDVLRICMS");
  c.VlrISS = MoedaProd(L, "BDVLRISSQN");
  c.VlrICMSSTRet = MoedaProd(L, "BDVLRICMSSTRET");
  c.VlrICMSEfetivo = MoedaProd(L, "BDVLRICMSEFET");
  c.VlrBCICMSST = MoedaProd(L, "BDBCST");
  c.VlrVlrSEGURO = MoedaProd(L, "BDVLRSEGURO");
  c.VlrFCP = MoedaProd(L, "BDVLRFCP");
  c.VlrBCICMS = MoedaProd(L, "BDBCICMS");
  c.VlrICMSMONO = MoedaProd(L, "BDVLRICMSMONO");
  c.VlrICMSMONORETANT = MoedaProd(L, "BDVLRICMSMONORETANT");
  // The DIFAL discount the importer gave the product-line manager for the line (none elsewhere).
  auto* wMovPro = dynamic_cast<TOKA_EMP_TMOVPROPADRAOMGR*>(L);
  c.VlrICMSDIFAL = wMovPro ? wMovPro->GetDescontoIcmsDifal() : z;
  c.VlrQtd = TemColunaProd(L, "BDQTDITEM") ? Currency(L->FieldByName("BDQTDITEM").AsFloat()).ToString('.') : "0";
  auto wBase = [&](const char* b, TImpostoTroca t, const char* a, const char* vl, TDAOFactory* item = nullptr,
                   Currency icms = Currency(), Currency ipi = Currency()) {
    if (TemColunaProd(L, b))
      GravaMoedaProd(L, b, GetBaseCalc(k, MoedaProd(L, b), t, &c, MoedaProd(L, a), MoedaProd(L, vl), item, icms, ipi,
                                       prTipoLan));
  };
  wBase("BDBCICMS", tiICMS, "BDALIQICMS", "BDVLRICMS", L);
  wBase("BDBCST", tiICMSST, "BDALIQST", "BDVLRST");
  wBase("BDBCIPI", tiIPI, "BDALIQIPI", "BDVLRIPI");
  const Currency wIPIOriginal = MoedaProd(L, "BDVLRORIGINALIPI");
  wBase("BDBCPIS", tiPIS, "BDALIQPIS", "BDVLRPIS", nullptr, MoedaProd(L, "BDVLRICMS"), wIPIOriginal);
  wBase("BDBCCOFINS", tiCofins, "BDALIQCOFINS", "BDVLRCOFINS", nullptr, MoedaProd(L, "BDVLRICMS"), wIPIOriginal);
  wBase("BDBCICMSSTRET", tiICMSSTRetido, "BDALIQIMCSSTRET", "BDVLRICMSSTRET");
  wBase("BDBCICMSEFET", tiICMSEfetivo, "BDALIQICMSEFET", "BDVLRICMSEFET");
  wBase("BDBCICMSMONO", tiICMSMonofasico, "BDALIQICMSMONO", "BDVLRICMSMONO");
  wBase("BDBCFCP", tiFCPOP, "BDALQFCP", "BDVLRFCP");
  // The entry's withholdings: rates, bases and values of this line.
  ResolveRetencoesProduto(k, v, c, prTipoLan, wAliq);

  // Values.
  auto wValor = [&](const char* vl, TImpostoTroca t, const char* a, const char* b) {
    if (TemColunaProd(L, vl))
      GravaMoedaProd(L, vl, GetValor(k, MoedaProd(L, vl), t, MoedaProd(L, a), MoedaProd(L, b)));
  };
  wValor("BDVLRICMS", tiICMS, "BDALIQICMS", "BDBCICMS");
  wValor("BDVLRST", tiICMSST, "BDALIQST", "BDBCST");
  wValor("BDVLRIPI", tiIPI, "BDALIQIPI", "BDBCIPI");
  wValor("BDVLRPIS", tiPIS, "BDALIQPIS", "BDBCPIS");
  wValor("BDVLRCOFINS", tiCofins, "BDALIQCOFINS", "BDBCCOFINS");
  wValor("BDVLRICMSSTRET", tiICMSSTRetido, "BDALIQIMCSSTRET", "BDBCICMSSTRET");
  wValor("BDVLRICMSEFET", tiICMSEfetivo, "BDALIQICMSEFET", "BDBCICMSEFET");
  wValor("BDVLRICMSMONO", tiICMSMonofasico, "BDALIQICMSMONO", "BDBCICMSMONO");

  // Nature of operation, first pass: a new nature zeroes the FCP instead of recomputing it.
  auto wNatureza = [&](bool prZeraFCP) {
    TField* f = L->FindField("BDCODNAT");
    if (!f) return;
    const int wAntes = f->IsNull() ? 0 : f->AsInteger();
    const Variant wNova = GetCodNatLANCACAO(k, wAntes);
    f->SetAsVariant(CodigoOuNuloProd(wNova));
    if (InteiroDeProd(wNova) != wAntes) {
      prTrocouCFOP = true;
      if (prZeraFCP) FZerarFCP = true;
    }
  };
  wNatureza(true);
  if (FZerarFCP)
    GravaMoedaProd(L, "BDVLRFCP", z);
  else
    wValor("BDVLRFCP", tiFCPOP, "BDALQFCP", "BDBCFCP");

  // Withholdings of the entry: revenue codes, natures of income.
  v.CodRecPIS = CodigoOuNuloProd(GetCodReceita(k, InteiroDeProd(v.CodRecPIS), tiRETPIS));
  v.CodRecCOFINS = CodigoOuNuloProd(GetCodReceita(k, InteiroDeProd(v.CodRecCOFINS), tiRETCOFINS));
  v.CodRecCSLL = CodigoOuNuloProd(GetCodReceita(k, InteiroDeProd(v.CodRecCSLL), tiRETCSLL));
  v.CodRecISS = CodigoOuNuloProd(GetCodReceita(k, InteiroDeProd(v.CodRecISS), tiRetISS));
  v.CodRecIRRF = CodigoOuNuloProd(GetCodReceita(k, InteiroDeProd(v.CodRecIRRF), tiRETIRRF));
  v.CodRecINSS = CodigoOuNuloProd(GetCodReceita(k, InteiroDeProd(v.CodRecINSS), tiRETINSS));
  v.NatRendPIS = CodigoOuNuloProd(GetCodNatRend(k, InteiroDeProd(v.NatRendPIS), tiPIS, prDataNatRend));
  v.NatRendCOFINS = CodigoOuNuloProd(GetCodNatRend(k, InteiroDeProd(v.NatRendCOFINS), tiCofins, prDataNatRend));
  v.NatRendCSLL = CodigoOuNuloProd(GetCodNatRend(k, InteiroDeProd(v.NatRendCSLL), tiCSLL, prDataNatRend));
  v.NatRendIRRF = CodigoOuNuloProd(GetCodNatRend(k, InteiroDeProd(v.NatRendIRRF), tiIRRF, prDataNatRend));

  // INSS details and the row's own flags.
  PosicionaAcoes(k, L);
  {
    TField& f = CampoAcao("BDINDICADOROBRA");
    v.IndicadorObra = f.IsNull() ? -1 : f.AsInteger();
    v.CNO = CampoAcao("BDCNO").AsString();
    v.TipoServico = CampoAcao("BDORDEMTAB6_TPSER").AsInteger();
  }
  if (CampoAcao("BDVALORICMSSTACAO").AsInteger() == 3)
    for (const char* col : {"BDBCFCPRETIDO", "BDALIQFCPRETIDO", "BDFCPRETIDO"}) GravaMoedaProd(L, col, z);
  if (GetZerar(k))
    for (const char* col : {"BDVLRITEM", "BDVLRDESC", "BDVLRDESPACESSORIA", "BDVLRFRETE", "BDVLRABATNT", "BDFCPRETIDO"})
      GravaMoedaProd(L, col, z);

  // PIS/COFINS natures by the side of the entry.
  if (prTipoLan == tltEntradas) {
    if (TField* f = L->FindField("BDCODNATBC")) f->SetAsVariant(GetNatureza(k, InteiroProd(L, "BDCODNATBC"), "C", tiCofins));
  } else if (prTipoLan == tltSaidas || prTipoLan == tltRedZ) {
    if (TField* f = L->FindField("BDCODNATREC"))
      f->SetAsVariant(GetNatureza(k, InteiroProd(L, "BDCODNATREC"), "D", tiCofins));
  }
  wNatureza(false);

  // The entry header: series, payment condition, installment plan.
  if (prDaoLanc) AplicaCabecalhoItemLanc(k, L, z, false, prDaoLanc);

  PosicionaAcoes(k, L);
  const Currency wReducao = getValorBC();
  if (wReducao != Currency(-1)) GravaMoedaProd(L, "BDREDBCICMS", wReducao);

  SetDadosDaoSpedLanc(k, L, prDaoLanc, S, R, D, v, prChaveLay, prChaveSped, e);
  if (prDaoLanc) SetDadosFunRural(prDaoLanc, L, k);
}

void TOKA_BASE_TPLANOACOESTROCAMGR::SetDadosDaoSpedLanc(int k, TDAOFactory* L, TDAOFactory* prDaoLanc,
                                                        TDAOFactory* S, TDAOFactory* R, TDAOFactory* D,
                                                        const TValoresPassePlano& v, int& prChaveLay,
                                                        int& prChaveSped, TEstadoMovProd& e) {
  const Currency z;
  GravaRetencoesProduto(k, L, prDaoLanc, R, D, v, prChaveSped == prChaveLay, false, e);

  // The C100/D100 complement row.
  if (S) {
    PosicionaAcoes(k, L);
    int wIndD100 = 0, wIndC100 = 0, wNatFrete = 0;
    if (LocalizaLancProd(S, L)) {
      EditaProd(S);
      if (TemColunaProd(S, "BDINDFRETE")) {
        const int wAtual = InteiroProd(S, "BDINDFRETE");
        wIndD100 = GetIndicadorFrete(k, wAtual);
        wIndC100 = GetIndicadorFreteC100(k, wAtual);
        if ((wIndD100 > 0 && wIndD100 != wAtual) || (wIndC100 > 0 && wIndC100 != wAtual)) {
          if (EhD100(S) && wIndD100 > 0)
            GravaInteiroProd(S, "BDINDFRETE", wIndD100);
          else if (EhC100(S) && wIndC100 > 0)
            GravaInteiroProd(S, "BDINDFRETE", wIndC100);
          if (TField* f = S->FindField("BDTROCAINDFRETE")) f->SetAsString("1");
        }
      }
      if (TemColunaProd(S, "BDCODNATF")) {
        wNatFrete = GetCodNatFrete(k, InteiroProd(S, "BDCODNATF"));
        if (wNatFrete > 0 && wNatFrete != InteiroProd(S, "BDCODNATF")) GravaInteiroProd(S, "BDCODNATF", wNatFrete);
      }
      // Each line once: its share of the totals is replaced by its values after the plans, lines no
      // plan matched keep theirs.
      SomaTotaisComplemento(S, L, e, false);
      if (GetZerar(k))
        for (const char* col : {"BDVLRFRETE", "BDVLRSEGURO", "BDVLROUTDESP"}) GravaMoedaProd(S, col, z);
      S->Post();
    } else {
      wIndD100 = GetIndicadorFrete(k, 0);
      wIndC100 = GetIndicadorFreteC100(k, 0);
      wNatFrete = GetCodNatFrete(k, 0);
      if (wNatFrete > 0) {
        S->Append();
        CarimbaSessao(S, L);
        GravaInteiroProd(S, "BDCODEMP", InteiroProd(L, "BDCODEMP"));
        GravaInteiroProd(S, "BDCHAVE", InteiroProd(L, "BDCHAVE"));
        if (EhD100(S) && wIndD100 > 0)
          GravaInteiroProd(S, "BDINDFRETE", wIndD100);
        else if (EhC100(S) && wIndC100 > 0)
          GravaInteiroProd(S, "BDINDFRETE", wIndC100);
        GravaInteiroProd(S, "BDCODNATF", wNatFrete);
        if (TField* f = S->FindField("BDTROCAINDFRETE")) f->SetAsString("1");
        e.ContadoPIS = e.ContadoCOFINS = z;
        GravaMoedaProd(S, "BDVLRTOTPIS", z);
        GravaMoedaProd(S, "BDVLRTOTCOFINS", z);
        SomaTotaisComplemento(S, L, e, false);
        S->Post();
        FComplementoCriadoEmp = InteiroProd(L, "BDCODEMP");
        FComplementoCriadoChave = InteiroProd(L, "BDCHAVE");
      }
    }
  }
  prChaveSped = prChaveLay;
}

// ---- service A170 rows

void TOKA_BASE_TPLANOACOESTROCAMGR::AplicaAcoesMovProdSer(
    TDAOFactory* prDAO, TTipoLancTroca prTipoLan, const TPreencheParametroFiltroTroca& prPreencherParametro,
    TCADPRO_VINCMGR* prDAOCadProd, int prFormaTributacao, Currency /*prVlrFrete*/, TDAOFactory* prDaoLanc,
    TDAOFactory* prDAORetLanc, bool& prTrocouCFOP, TDAOFactory* prDAODedLanc, TDAOFactory* prDaoItemLanc) {
  prTrocouCFOP = false;
  if (!prDAO) return;
  TEstadoMovProd e;
  // The entry's withholdings were started by an earlier A170 row of this manager.
  e.RetencaoIniciada = FRetencaoSerEmp == InteiroProd(prDAO, "BDCODEMP") &&
                       FRetencaoSerChave == InteiroProd(prDAO, "BDCHAVE") && FRetencaoSerChave != 0;
  PercorrePlanosItemLanc(prTipoLan, "Mov.Produto", prPreencherParametro, prDAO, [&](int k, TParametroFiltroTroca& p) {
    AplicaPasseMovProdSer(k, p, prDAO, prTipoLan, prDAOCadProd, prFormaTributacao, prDaoLanc, prDAORetLanc,
                          prTrocouCFOP, prDAODedLanc, prDaoItemLanc, e);
    return true;
  });
}

void TOKA_BASE_TPLANOACOESTROCAMGR::AplicaPasseMovProdSer(int k, TParametroFiltroTroca& p, TDAOFactory* A170,
                                                          TTipoLancTroca prTipoLan, TCADPRO_VINCMGR* prDAOCadProd,
                                                          int prFormaTributacao, TDAOFactory* H, TDAOFactory* R,
                                                          bool& prTrocouCFOP, TDAOFactory* D, TDAOFactory* I,
                                                          TEstadoMovProd& e) {
  const Currency z;
  TValoresPassePlano v;
  EditaProd(A170);
  // The item line of the row's order.
  TDAOFactory* wItem = nullptr;
  if (I && I->Active()) {
    const std::vector<Variant> wChave{Variant(InteiroProd(A170, "BDCODEMP")), Variant(InteiroProd(A170, "BDCHAVE")),
                                      Variant(InteiroProd(A170, "BDORDEM"))};
    const bool wJa = !I->IsEmpty() && !I->Eof() && InteiroProd(I, "BDCODEMP") == wChave[0].AsInteger() &&
                     InteiroProd(I, "BDCHAVE") == wChave[1].AsInteger() && InteiroProd(I, "BDORDEM") == wChave[2].AsInteger();
    if (wJa || I->SearchKey("BDCODEMP;BDCHAVE;BDORDEM", wChave)) wItem = I;
  }

  // The row's share of the item's ISS: its value over the item's accounting value (an item of
  // accounting value 0 gives a share of 0).
  Currency wBaseISSItem = MoedaProd(wItem, "BDBCISSSER"), wValorISSItem = MoedaProd(wItem, "BDVLRISSSER");
  Currency wAliqISS = MoedaProd(wItem, "BDALIQREDISSSER");
  const Currency wContab = MoedaProd(wItem, "BDVLRCONTAB");
  Currency wBaseISSLinha, wValorISSLinha;
  if (!wContab.IsZero()) {
    const double wProporcao = FlutuanteProd(A170, "BDVL_ITEM").ToDouble() / wContab.ToDouble();
    wBaseISSLinha = Currency(wBaseISSItem.ToDouble() * wProporcao);
    wValorISSLinha = Currency(wValorISSItem.ToDouble() * wProporcao);
  }

  // Withholdings and INSS of the entry; the IRRF lives on the item line.
  LeDadosRet(A170, R, D, v);
  v.NatRendIRRF = CodigoColunaProd(wItem, "BDNATRENDIR");
  v.BaseRetIRRF = MoedaProd(wItem, "BDBCIRSER");
  v.AliqRetIRRF = MoedaProd(wItem, "BDALIQIRSER");
  v.ValorRetIRRF = MoedaProd(wItem, "BDVLRIRSER");
  v.CodRecIRRF = CodigoColunaProd(wItem, "BDCODREC");

  const int wTipLan = InteiroProd(H, "BDTIPLAN");
  const std::string wVinc = TemColunaProd(A170, "BDCODPRODVINC") ? A170->FieldByName("BDCODPRODVINC").AsString() : "";
  const bool wAlt = MarcadoProd(A170, "BDALTCODPROD");
  const int wNCM = p.GetiNCMPROD();

  // CSTs.
  for (const auto& [c, t, texto] : std::initializer_list<std::tuple<const char*, TImpostoTroca, const char*>>{
           {"BDCODCSTPIS", tiPIS, "BDCSTPIS"}, {"BDCODCSTCOF", tiCofins, "BDCSTCOF"}})
    if (TField* f = A170->FindField(c)) {
      f->SetAsVariant(GetCST(k, InteiroProd(A170, c), t, prTipoLan, InteiroProd(A170, "BDCODPROD"), wVinc, wAlt,
                             prDAOCadProd, wNCM, wTipLan));
      RenovaTextoCST(A170, t, c, texto, nullptr);
    }

  // Rates.
  const int wCodProd = FPlanoAtual ? FPlanoAtual->BDCODPROD : 0;
  auto wAliqLinha = [&](const char* c, TImpostoTroca t) {
    if (TemColunaProd(A170, c))
      GravaFlutuanteProd(A170, c, GetAliquota(k, FlutuanteProd(A170, c), t, wCodProd, wVinc, wAlt, prDAOCadProd, wNCM,
                                               prFormaTributacao, 0));
  };
  wAliqLinha("BDALIQ_PIS", tiPIS);
  wAliqLinha("BDALIQ_COFINS", tiCofins);
  const int wAtividade = InteiroProd(wItem, "BDCODATVM");
  wAliqISS = GetAliquota(k, wAliqISS, tiISS, 0, "", false, nullptr, 0, 0, wAtividade);

  // Bases: the item's ISS, then the row's share, then PIS/COFINS and the withholdings.
  TValoresCalcBC c;
  auto wBase = [&](Currency b, TImpostoTroca t, Currency a, Currency vl) {
    return GetBaseCalc(k, b, t, &c, a, vl, nullptr, z, z, tltAmbos);
  };
  auto wValor = [&](Currency vl, TImpostoTroca t, Currency a, Currency b) { return GetValor(k, vl, t, a, b); };
  c.VlrNFPROD = wContab;
  c.VlrDESC = MoedaProd(wItem, "BDDESCONTO");
  wBaseISSItem = wBase(wBaseISSItem, tiISS, wAliqISS, wValorISSItem);
  wValorISSItem = wValor(wValorISSItem, tiISS, wAliqISS, wBaseISSItem);
  c.VlrNFPROD = FlutuanteProd(A170, "BDVL_ITEM");
  c.VlrDESC = FlutuanteProd(A170, "BDVL_DESC");
  wBaseISSLinha = wBase(wBaseISSLinha, tiISS, wAliqISS, wValorISSLinha);
  wValorISSLinha = wValor(wValorISSLinha, tiISS, wAliqISS, wBaseISSLinha);
  c.VlrBASEISS = wBaseISSLinha;
  c.VlrISS = wValorISSLinha;
  for (const auto& [b, t, a, vl] : std::initializer_list<std::tuple<const char*, TImpostoTroca, const char*, const char*>>{
           {"BDVL_BC_PIS", tiPIS, "BDALIQ_PIS", "BDVL_PIS"}, {"BDVL_BC_COFINS", tiCofins, "BDALIQ_COFINS", "BDVL_COFINS"}})
    if (TemColunaProd(A170, b))
      GravaFlutuanteProd(A170, b, wBase(FlutuanteProd(A170, b), t, FlutuanteProd(A170, a), FlutuanteProd(A170, vl)));
  // The entry's withholdings (the ISS rate by the item's municipal activity).
  ResolveRetencoesProduto(k, v, c, tltAmbos, [&](Currency a, TImpostoTroca t) {
    return GetAliquota(k, a, t, 0, "", false, nullptr, 0, 0, t == tiRetISS ? wAtividade : 0);
  });

  // Values.
  for (const auto& [vl, t, a, b] : std::initializer_list<std::tuple<const char*, TImpostoTroca, const char*, const char*>>{
           {"BDVL_PIS", tiPIS, "BDALIQ_PIS", "BDVL_BC_PIS"}, {"BDVL_COFINS", tiCofins, "BDALIQ_COFINS", "BDVL_BC_COFINS"}})
    if (TemColunaProd(A170, vl))
      GravaFlutuanteProd(A170, vl, wValor(FlutuanteProd(A170, vl), t, FlutuanteProd(A170, a), FlutuanteProd(A170, b)));

  if (GetZerar(k)) GravaFlutuanteProd(A170, "BDVL_ITEM", z);

  // PIS/COFINS natures by the kind of the service entry (0 issued, 1 received).
  if (wTipLan == 0) {
    if (TField* f = A170->FindField("BDCODNATREC")) f->SetAsVariant(GetNatureza(k, InteiroProd(A170, "BDCODNATREC"), "D", tiCofins));
  } else if (wTipLan == 1) {
    if (TField* f = A170->FindField("BDNAT_BC_CRED"))
      f->SetAsVariant(GetNatureza(k, InteiroProd(A170, "BDNAT_BC_CRED"), "C", tiCofins));
  }

  v.CodRecPIS = CodigoOuNuloProd(GetCodReceita(k, InteiroDeProd(v.CodRecPIS), tiRETPIS));
  v.CodRecCOFINS = CodigoOuNuloProd(GetCodReceita(k, InteiroDeProd(v.CodRecCOFINS), tiRETCOFINS));
  v.CodRecCSLL = CodigoOuNuloProd(GetCodReceita(k, InteiroDeProd(v.CodRecCSLL), tiRETCSLL));
  v.CodRecIRRF = CodigoOuNuloProd(GetCodReceita(k, InteiroDeProd(v.CodRecIRRF), tiRETIRRF));
  v.CodRecINSS = CodigoOuNuloProd(GetCodReceita(k, InteiroDeProd(v.CodRecINSS), tiRETINSS));
  const TDateTime wSemData;
  v.NatRendPIS = CodigoOuNuloProd(GetCodNatRend(k, InteiroDeProd(v.NatRendPIS), tiPIS, wSemData));
  v.NatRendCOFINS = CodigoOuNuloProd(GetCodNatRend(k, InteiroDeProd(v.NatRendCOFINS), tiCofins, wSemData));
  v.NatRendCSLL = CodigoOuNuloProd(GetCodNatRend(k, InteiroDeProd(v.NatRendCSLL), tiCSLL, wSemData));
  PosicionaAcoes(k, A170);
  {
    TField& f = CampoAcao("BDINDICADOROBRA");
    v.IndicadorObra = f.IsNull() ? -1 : f.AsInteger();
    v.CNO = CampoAcao("BDCNO").AsString();
    v.TipoServico = CampoAcao("BDORDEMTAB6_TPSER").AsInteger();
  }
  v.NatRendIRRF = CodigoOuNuloProd(GetCodNatRend(k, InteiroDeProd(v.NatRendIRRF), tiIRRF, wSemData));

  auto wNatureza = [&](TDAOFactory* d) {
    TField* f = d ? d->FindField("BDCODNAT") : nullptr;
    if (!f) return;
    const int wAntes = f->IsNull() ? 0 : f->AsInteger();
    const Variant wNova = GetCodNatLANCACAO(k, wAntes);
    f->SetAsVariant(CodigoOuNuloProd(wNova));
    if (InteiroDeProd(wNova) != wAntes) prTrocouCFOP = true;
  };
  wNatureza(A170);

  if (H) AplicaCabecalhoItemLanc(k, A170, z, false, H);

  // The item line: IRRF, PIS/COFINS of the row, ISS, nature of income of IRRF, nature.
  if (wItem) {
    EditaProd(wItem);
    GravaMoedaProd(wItem, "BDBCIRSER", v.BaseRetIRRF);
    GravaMoedaProd(wItem, "BDALIQIRSER", v.AliqRetIRRF);
    GravaMoedaProd(wItem, "BDVLRIRSER", v.ValorRetIRRF);
    GravaVariantProd(wItem, "BDCODREC", v.CodRecIRRF);
    GravaMoedaProd(wItem, "BDVLRPIS",
                   wValor(FlutuanteProd(A170, "BDVL_PIS"), tiPIS, FlutuanteProd(A170, "BDALIQ_PIS"), FlutuanteProd(A170, "BDVL_BC_PIS")));
    GravaMoedaProd(wItem, "BDVLRCOFINS",
                   wValor(FlutuanteProd(A170, "BDVL_COFINS"), tiCofins, FlutuanteProd(A170, "BDALIQ_COFINS"),
                          FlutuanteProd(A170, "BDVL_BC_COFINS")));
    GravaMoedaProd(wItem, "BDBCISSSER", wBaseISSItem);
    GravaMoedaProd(wItem, "BDALIQREDISSSER", wAliqISS);
    GravaMoedaProd(wItem, "BDVLRISSSER", wValorISSItem);
    GravaVariantProd(wItem, "BDNATRENDIR", v.NatRendIRRF);
    PosicionaAcoes(k, wItem);
    AjustaIsentasOutrasISS(wItem, wBaseISSItem);
    wNatureza(wItem);
    wItem->Post();
  }

  SetDadosDaoRetLanc(k, A170, H, R, D, v, InteiroProd(A170, "BDORDEM") == 1, e);
}

void TOKA_BASE_TPLANOACOESTROCAMGR::SetDadosDaoRetLanc(int k, TDAOFactory* A170, TDAOFactory* H, TDAOFactory* R,
                                                       TDAOFactory* D, const TValoresPassePlano& v,
                                                       bool prPrimeiroItem, TEstadoMovProd& e) {
  // Mode 2 replaces on the entry's first item, the first time a row of it reaches the withholdings;
  // every later row adds.
  GravaRetencoesProduto(k, A170, H, R, D, v, !prPrimeiroItem || e.RetencaoIniciada, true, e);
}

void TOKA_BASE_TPLANOACOESTROCAMGR::GravaRetencoesProduto(int k, TDAOFactory* L, TDAOFactory* H, TDAOFactory* R,
                                                          TDAOFactory* D, const TValoresPassePlano& v, bool prSoma,
                                                          bool prServico, TEstadoMovProd& e) {
  const Currency z;
  PosicionaAcoes(k, L);
  auto* A = FDAOAcoesExistentes;
  if (!A) return;
  auto wAcao = [&](const char* c) { return A->FindField(c) ? A->FieldByName(c).AsInteger() : 0; };
  // A service row's amounts add to the target's own ("other" modes); a product line's to its own.
  TDAOFactory* wLinhaModo = prServico ? nullptr : L;

  if (R && (A->GetPossuiAcoesReteDed() || (prServico && wAcao("BDCODNATRENDIRRFACAO") >= 1) ||
            GetCampoRet(k, "BDRETCODIND_NAT_RET", 0) > 0 || GetCampoRet(k, "BDRETTIPONATREC", 0) > 0)) {
    const std::initializer_list<std::tuple<const char*, TImpostoTroca, Currency>> wColunas = {
        {"BDVLRPIS", tiRETPIS, v.ValorRetPIS},       {"BDVLRCOFINS", tiRETCOFINS, v.ValorRetCOFINS},
        {"BDVLRCSOCIAL", tiRETCSLL, v.ValorRetCSLL}, {"BDVLRIR", tiRETIRRF, v.ValorRetIRRF},
        {"BDISSRET", tiRetISS, v.ValorRetISS}};
    if (EditaOuAcrescentaProd(R, L)) {
      CarimbaSessao(R, L);
      for (const auto& [c, t, vl] : wColunas) {
        GravaMoedaProd(R, c, vl);
        e.Contribuicao[c] = vl;
      }
    } else {
      for (const auto& [c, t, vl] : wColunas)
        if (TemColunaProd(R, c)) GravaMoedaProd(R, c, GetValorRetencao(k, t, c, R, wLinhaModo, vl, prSoma, e));
    }
    if (TemColunaProd(R, "BDTIPONATREC")) {
      TOKA_INT_TSPED_PIS_COFINSMGR* wParametros = ParametrosEFDContribuicoes(FilhoDoCabecalho(L, H));
      const int wPadrao = wParametros && wParametros->GetINCTRIB() == 1 ? 1 : 0;
      GravaInteiroProd(R, "BDTIPONATREC", GetCampoRet(k, "BDRETTIPONATREC", wPadrao));
    }
    if (TemColunaProd(R, "BDCODIND_NAT_RET")) {
      const int wInd = GetCampoRet(k, "BDRETCODIND_NAT_RET", 0);
      if (wInd > 0) GravaInteiroProd(R, "BDCODIND_NAT_RET", wInd);
    }
    GravaVariantProd(R, "BDCODRECPIS", v.CodRecPIS);
    GravaVariantProd(R, "BDCODRECCOFINS", v.CodRecCOFINS);
    GravaVariantProd(R, "BDCODRECCSOCIAL", v.CodRecCSLL);
    GravaVariantProd(R, "BDNATRENDPIS", v.NatRendPIS);
    GravaVariantProd(R, "BDNATRENDCOFINS", v.NatRendCOFINS);
    GravaVariantProd(R, "BDNATRENDCSLL", v.NatRendCSLL);
    // A service's IRRF code and nature of income live on its item line.
    if (!prServico) {
      GravaVariantProd(R, "BDCODRECIR", v.CodRecIRRF);
      GravaVariantProd(R, "BDNATRENDIRRF", v.NatRendIRRF);
      GravaVariantProd(R, "BDCODRECISS", v.CodRecISS);
    }
    R->Post();
    if (prServico) {
      e.RetencaoIniciada = true;
      FRetencaoSerEmp = InteiroProd(L, "BDCODEMP");
      FRetencaoSerChave = InteiroProd(L, "BDCHAVE");
    }
  }

  if (!D) return;
  const bool wAcaoINSS = wAcao("BDCODRECRETINSSACAO") > 0 || wAcao("BDVALORRETINSSACAO") > 0;
  const bool wDetalhes = v.IndicadorObra > -1 || !Trim(v.CNO).empty() || v.TipoServico > 0;
  if (!wAcaoINSS && !(v.ValorRetINSS > z && wDetalhes)) return;
  const bool wNova = EditaOuAcrescentaProd(D, L);
  if (wNova) {
    CarimbaSessao(D, L);
    // A new service row takes the amount even without an INSS action; a product line's only with one.
    if (prServico || wAcaoINSS) {
      GravaMoedaProd(D, "BDRETINSS", v.ValorRetINSS);
      e.Contribuicao["BDRETINSS"] = v.ValorRetINSS;
    }
  }
  if (wAcaoINSS) {
    if (!wNova)
      GravaMoedaProd(D, "BDRETINSS", GetValorRetencao(k, tiRETINSS, "BDRETINSS", D, wLinhaModo, v.ValorRetINSS, prSoma, e));
    if (wAcao("BDBCRETINSSACAO") > 0) GravaMoedaProd(D, "BDVLRBASEINSS", v.BaseRetINSS);
    if (A->FindField("BDALIQREDBCRETINSS") && A->FieldByName("BDALIQREDBCRETINSS").AsCurrency() > z)
      GravaMoedaProd(D, "BDVLRREDINSS", A->FieldByName("BDALIQREDBCRETINSS").AsCurrency());
    GravaVariantProd(D, "BDCODRECINSS", v.CodRecINSS);
  }
  if (v.IndicadorObra > -1) GravaInteiroProd(D, "BDINDICADOROBRA", v.IndicadorObra);
  if (!Trim(v.CNO).empty())
    if (TField* f = D->FindField("BDCNO")) f->SetAsString(v.CNO);
  if (v.TipoServico > 0) GravaInteiroProd(D, "BDORDEMTAB6_TPSER", v.TipoServico);
  D->Post();
}

}  // namespace escrita
