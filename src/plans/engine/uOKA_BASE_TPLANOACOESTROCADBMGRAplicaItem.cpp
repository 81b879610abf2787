// The plans of the company applied to a goods or service item line being imported: each plan whose
// row fits the line rewrites, in memory, the item line, its entry header, the entry's SPED register
// row, withholding, deduction, adjustment and F500 rows (a service line: its own PIS, COFINS, ISS
// and IRRF, the header, withholding and deduction rows). Every row is edited in the import's managers
// and posted there; nothing is committed here.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "plans/scripts/ValoresCalcBC.h"
#include "plans/engine/uOKA_BASE_TPLANOACOESTROCADBMGR.h"
#include "platform/rtl/StrUtils.h"

namespace escrita {

namespace uOKA_BASE_TPLANOACOESTROCADBMGRAplicaItem_ {

bool TemColunaItem(TDAOFactory* d, const char* c) { return d && d->FindField(c) != nullptr; }
Currency MoedaItem(TDAOFactory* d, const char* c) {
  const TField* f = d ? d->FindField(c) : nullptr;
  return f ? f->AsCurrency() : Currency();
}
int InteiroItem(TDAOFactory* d, const char* c) {
  const TField* f = d ? d->FindField(c) : nullptr;
  return f ? f->AsInteger() : 0;
}
void GravaMoedaItem(TDAOFactory* d, const char* c, Currency v) {
  if (TField* f = d->FindField(c)) f->SetAsCurrency(v);
}
// A CST column as the resolvers take it (empty reads as 0).
int CSTItem(TDAOFactory* d, const char* c) { return InteiroItem(d, c); }
// A code answer as the work values keep it: Null when not above 0.
Variant CodigoOuNuloItem(const Variant& v) { return !v.IsNull() && v.AsInteger() > 0 ? v : Variant(); }
bool PositivoItem(const Variant& v) { return !v.IsNull() && v.AsInteger() > 0; }
int InteiroDeItem(const Variant& v) { return v.IsNull() ? 0 : v.AsInteger(); }

bool MesmoLancamentoItem(TDAOFactory* a, TDAOFactory* b) {
  return InteiroItem(a, "BDCODEMP") == InteiroItem(b, "BDCODEMP") && InteiroItem(a, "BDCHAVE") == InteiroItem(b, "BDCHAVE");
}

// Moves prDAO to the entry's row of the item line (kept when it is already there); false when
// there is none.
bool LocalizaLancamentoDoItem(TDAOFactory* prDAO, TDAOFactory* prDAOItem) {
  if (!prDAO || !prDAO->Active()) return false;
  if (!prDAO->Eof() && !prDAO->IsEmpty() && MesmoLancamentoItem(prDAO, prDAOItem)) return true;
  return prDAO->SearchKey("BDCODEMP;BDCHAVE",
                          {Variant(InteiroItem(prDAOItem, "BDCODEMP")), Variant(InteiroItem(prDAOItem, "BDCHAVE"))});
}

void EditaItem(TDAOFactory* d) {
  if (d->GetState() != sdEditDAO && d->GetState() != sdInsertDAO) d->Edit();
}

}  // namespace uOKA_BASE_TPLANOACOESTROCADBMGRAplicaItem_

using namespace uOKA_BASE_TPLANOACOESTROCADBMGRAplicaItem_;

void TOKA_BASE_TPLANOACOESTROCAMGR::PercorrePlanosItemLanc(
    TTipoLancTroca prTipoLan, const std::string& prTexto, const TPreencheParametroFiltroTroca& prPreencherParametro,
    TDAOFactory* prDAORegistro, const std::function<bool(int, TParametroFiltroTroca&)>& prPasse) {
  if (!FListaPlaTrocas) return;
  std::unique_ptr<TParametroFiltroTroca> wFiltro;
  bool wCasouAnterior = false;
  std::vector<int> wPlanos;
  for (int i = 0; i < FListaPlaTrocas->Count(); ++i) wPlanos.push_back(StrToIntDef((*FListaPlaTrocas)[i], 0));
  for (int wPlano : wPlanos) {
    if (wPlano <= 0) continue;
    FCodPlaTroca = wPlano;
    if (wCasouAnterior) wFiltro.reset();
    if (!wFiltro) {
      // Read again from the line as the plans before left it.
      wFiltro = std::make_unique<TParametroFiltroTroca>();
      if (prPreencherParametro) prPreencherParametro(*wFiltro);
    }
    const int k = GetChaveAcoes(wFiltro.get(), wPlano);
    if (!prTexto.empty())
      AddTroca(prTipoLan, wFiltro->GetiCHAVE(), wFiltro->GetiORDEM(), wFiltro->GetiORDEMPROD(), k, k, prTexto,
               wFiltro->GetiTIPOLAN(), true);
    wCasouAnterior = k > 0;
    if (k <= 0) continue;
    FTipoLan = wFiltro->GetiTIPOLAN();
    PosicionaAcoes(k, prDAORegistro);
    if (!prPasse(k, *wFiltro)) break;
  }
}

void TOKA_BASE_TPLANOACOESTROCAMGR::AplicaAcoesItemLanc(TDAOFactory* prDAO, TDAOFactory* prDAOSped,
                                                        TTipoLancTroca prTipoLan,
                                                        const TPreencheParametroFiltroTroca& prPreencherParametro,
                                                        TDadosComplementares prDadosComplementares,
                                                        Currency& prVlrContabLay, TDAOFactory* prDAORetLanc,
                                                        TDAOFactory* prDAODedLanc, bool prApenasSped,
                                                        TDAOFactory* prDAOF500) {
  SetAplicouAcaoAliqICMS(false);
  SetAplicouAcaoBaseICMS(false);
  SetAplicouAcaoValorICMS(false);
  if (!prDAO) return;
  PercorrePlanosItemLanc(prTipoLan, "Item", prPreencherParametro, prDAO, [&](int k, TParametroFiltroTroca&) {
    AplicaPasseItemLanc(k, prDAO, prDAOSped, prTipoLan, prDadosComplementares, prVlrContabLay, prDAORetLanc,
                        prDAODedLanc, prApenasSped, prDAOF500);
    return true;
  });
}

void TOKA_BASE_TPLANOACOESTROCAMGR::AplicaPasseItemLanc(int k, TDAOFactory* I, TDAOFactory* S,
                                                        TTipoLancTroca prTipoLan,
                                                        const TDadosComplementares& prDados,
                                                        Currency& prVlrContabLay, TDAOFactory* R, TDAOFactory* D,
                                                        bool prApenasSped, TDAOFactory* prDAOF500) {
  const Currency z;
  TValoresPassePlano v;
  // Withholdings and INSS already on the entry.
  LeDadosRet(I, R, D, v);
  // Only SPED: the line's changes are undone at the end of the pass. A line the writer still holds
  // in edit or insert state gets its values back (cancelling it would drop the writer's own work).
  const bool wEmEdicao = I->GetState() == sdEditDAO || I->GetState() == sdInsertDAO;
  std::vector<Variant> wLinhaAntes;
  if (prApenasSped && wEmEdicao)
    for (int i = 0; i < I->FieldCount(); ++i) wLinhaAntes.push_back(I->Fields(i).AsVariant());
  EditaItem(I);

  // The entry's SPED row: its current values (only-SPED: the row the caller stands on).
  bool wTemSped = false;
  if (S) {
    wTemSped = prApenasSped ? (S->Active() && !S->IsEmpty() && !S->Eof()) : LocalizaLancamentoDoItem(S, I);
    if (wTemSped) {
      auto wCodigo = [&](const char* c) { return TemColunaItem(S, c) ? CodigoOuNuloItem(S->FieldByName(c).AsVariant()) : Variant(); };
      v.CSTPIS = wCodigo("BDCODCSTPIS");
      v.CSTCOFINS = wCodigo("BDCODCSTCOF");
      v.CSTICMS = wCodigo("BDCODCSTICMS");
      v.AliqPIS = MoedaItem(S, "BDALIQ_PIS");
      v.AliqCOFINS = MoedaItem(S, "BDALIQ_COF");
      v.AliqICMS = MoedaItem(S, "BDALIQICMS");
      v.BasePIS = MoedaItem(S, "BDVL_BC_PIS");
      v.BaseCOFINS = MoedaItem(S, "BDVL_BC_COF");
      v.BaseICMS = MoedaItem(S, "BDVLRBCICMS");
      v.ValorPIS = TemColunaItem(S, "BDVLRTOTPIS") ? MoedaItem(S, "BDVLRTOTPIS") : MoedaItem(S, "BDVL_PIS");
      v.ValorCOFINS = TemColunaItem(S, "BDVLRTOTCOFINS") ? MoedaItem(S, "BDVLRTOTCOFINS") : MoedaItem(S, "BDVL_COF");
      v.ValorICMS = MoedaItem(S, "BDVLRICMS");
      if (TemColunaItem(S, "BDCODNATBC"))
        v.NatBC = InteiroItem(S, "BDCODNATBC");
      else
        v.NatRec = InteiroItem(S, "BDCODNATREC");
    }
  } else {
    // Without a SPED register the item's own PIS and COFINS are the current values, so that a row
    // without PIS/COFINS actions keeps them.
    v.ValorPIS = MoedaItem(I, "BDVLRPIS");
    v.ValorCOFINS = MoedaItem(I, "BDVLRCOFINS");
  }

  // CSTs.
  if (TField* f = I->FindField("BDCODCSTICMS"))
    f->SetAsVariant(GetCST(k, CSTItem(I, "BDCODCSTICMS"), tiICMS, prTipoLan, 0, "", false, nullptr, 0, 0));
  if (S) {
    if (TemColunaItem(S, "BDCODCSTPIS")) v.CSTPIS = GetCST(k, InteiroDeItem(v.CSTPIS), tiPIS, prTipoLan, 0, "", false, nullptr, 0, 0);
    if (TemColunaItem(S, "BDCODCSTCOF"))
      v.CSTCOFINS = GetCST(k, InteiroDeItem(v.CSTCOFINS), tiCofins, prTipoLan, 0, "", false, nullptr, 0, 0);
    if (TemColunaItem(S, "BDCODCSTICMS"))
      v.CSTICMS = GetCST(k, InteiroDeItem(v.CSTICMS), tiICMS, prTipoLan, 0, "", false, nullptr, 0, 0);
  }

  // Rates.
  auto wAliq = [&](Currency c, TImpostoTroca t) { return GetAliquota(k, c, t, 0, "", false, nullptr, 0, 0, 0); };
  GravaMoedaItem(I, "BDALIQICMS", wAliq(MoedaItem(I, "BDALIQICMS"), tiICMS));
  v.AliqFCP = wAliq(z, tiFCPOP);
  GravaMoedaItem(I, "BDALIQST", wAliq(MoedaItem(I, "BDALIQST"), tiICMSST));
  const Currency wAliqIPI = wAliq(z, tiIPI);
  if (S) {
    v.AliqPIS = wAliq(v.AliqPIS, tiPIS);
    v.AliqCOFINS = wAliq(v.AliqCOFINS, tiCofins);
    v.AliqICMS = wAliq(v.AliqICMS, tiICMS);
    v.AliqD197 = wAliq(z, tiICMSD197);
    v.AliqC597 = wAliq(z, tiICMSC597);
  }
  if (R) {
    v.AliqRetPIS = wAliq(z, tiRETPIS);
    v.AliqRetCOFINS = wAliq(z, tiRETCOFINS);
    v.AliqRetCSLL = wAliq(z, tiRETCSLL);
    v.AliqRetIRRF = wAliq(z, tiRETIRRF);
    v.AliqRetISS = wAliq(z, tiRetISS);
  }
  if (D) v.AliqRetINSS = wAliq(z, tiRETINSS);

  // Calculation inputs, then bases.
  const bool wTemNaoTribST = TemColunaItem(I, "BDVALNTRIBST");
  TValoresCalcBC c;
  c.VlrNFPROD = S && S->InheritsFrom("TOKA_EMP_TC850PadraoMGR") ? MoedaItem(S, "BDVLROPER") : MoedaItem(I, "BDVLRCONTAB");
  c.VlrFRETE = prDados.VlrFrete;
  c.VlrPedagio = prDados.VlrPedagio;
  c.VlrICMSDIFAL = prDados.vlrIcmsDifal;
  c.VlrIPI = MoedaItem(I, "BDVLRIPI");
  c.VlrST = MoedaItem(I, "BDVLRST");
  c.VlrICMS = MoedaItem(I, "BDVLRICMS");
  c.VlrFCP = MoedaItem(I, "BDVLRFCP");
  c.VlrICMSCONC = MoedaItem(I, "BDVLRICMSCONC");
  if (wTemNaoTribST && wTemSped) {
    c.VALNTRIBST = MoedaItem(S, "BDVALNTRIBST");
    c.ICMSRETENT = MoedaItem(S, "BDICMSRETENT");
  }
  c.VlrDESC = MoedaItem(I, "BDDESCONTO");
  auto wBase = [&](Currency b, TImpostoTroca t, Currency a, Currency vl, TDAOFactory* item = nullptr) {
    return GetBaseCalc(k, b, t, &c, a, vl, item, z, z, prTipoLan);
  };
  GravaMoedaItem(I, "BDBASEICMS", wBase(MoedaItem(I, "BDBASEICMS"), tiICMS, MoedaItem(I, "BDALIQICMS"), MoedaItem(I, "BDVLRICMS"), I));
  v.BaseFCP = wBase(z, tiFCPOP, v.AliqFCP, MoedaItem(I, "BDVLRFCP"));
  GravaMoedaItem(I, "BDBASEST", wBase(MoedaItem(I, "BDBASEST"), tiICMSST, MoedaItem(I, "BDALIQST"), MoedaItem(I, "BDVLRST")));
  GravaMoedaItem(I, "BDBASEIPI", wBase(MoedaItem(I, "BDBASEIPI"), tiIPI, wAliqIPI, MoedaItem(I, "BDVLRIPI")));
  c.VlrBCICMS = MoedaItem(I, "BDBASEICMS");
  if (S) {
    v.BasePIS = wBase(v.BasePIS, tiPIS, v.AliqPIS, v.ValorPIS);
    v.BaseCOFINS = wBase(v.BaseCOFINS, tiCofins, v.AliqCOFINS, v.ValorCOFINS);
    v.BaseICMS = wBase(v.BaseICMS, tiICMS, v.AliqICMS, v.ValorICMS);
    v.BaseD197 = wBase(z, tiICMSD197, v.AliqD197, z);
    v.BaseC597 = wBase(z, tiICMSC597, v.AliqC597, z);
  }
  c.VlrREDBC = MoedaItem(I, "BDREDBCICMS");
  if (R) {
    v.BaseRetPIS = wBase(z, tiRETPIS, v.AliqRetPIS, v.ValorRetPIS);
    v.BaseRetCOFINS = wBase(z, tiRETCOFINS, v.AliqRetCOFINS, v.ValorRetCOFINS);
    v.BaseRetCSLL = wBase(z, tiRETCSLL, v.AliqRetCSLL, v.ValorRetCSLL);
    v.BaseRetIRRF = wBase(z, tiRETIRRF, v.AliqRetIRRF, v.ValorRetIRRF);
    v.BaseRetISS = wBase(z, tiRetISS, v.AliqRetISS, v.ValorRetISS);
  }
  if (D) v.BaseRetINSS = wBase(z, tiRETINSS, v.AliqRetINSS, v.ValorRetINSS);

  // Values.
  auto wValor = [&](Currency vl, TImpostoTroca t, Currency a, Currency b) { return GetValor(k, vl, t, a, b); };
  GravaMoedaItem(I, "BDVLRICMS", wValor(MoedaItem(I, "BDVLRICMS"), tiICMS, MoedaItem(I, "BDALIQICMS"), MoedaItem(I, "BDBASEICMS")));
  GravaMoedaItem(I, "BDVLRFCP", wValor(MoedaItem(I, "BDVLRFCP"), tiFCPOP, v.AliqFCP, v.BaseFCP));
  GravaMoedaItem(I, "BDVLRST", wValor(MoedaItem(I, "BDVLRST"), tiICMSST, MoedaItem(I, "BDALIQST"), MoedaItem(I, "BDBASEST")));
  if (wTemNaoTribST)
    for (const char* col : {"BDVALNTRIBST", "BDICMSRETENT"})
      GravaMoedaItem(I, col, wValor(MoedaItem(I, col), tiICMSST, MoedaItem(I, "BDALIQST"), MoedaItem(I, "BDBASEST")));
  if (TemColunaItem(I, "BDVLRICMSCONC")) {
    GravaMoedaItem(I, "BDVLRICMSCONC",
               wValor(MoedaItem(I, "BDVLRICMSCONC"), tiICMSST, MoedaItem(I, "BDALIQICMSCONC"), MoedaItem(I, "BDBICMSCONC")));
    // The concomitant base and rate stay under the keep and computing modes; the zeroing modes
    // clear them with the value.
    const int wModoST = CampoAcao("BDVALOR" + UpperCase(GetDescImposto(tiICMSST)) + "ACAO").AsInteger();
    if (wModoST == 1 || wModoST == 3) {
      GravaMoedaItem(I, "BDBICMSCONC", z);
      GravaMoedaItem(I, "BDALIQICMSCONC", z);
    }
  }
  GravaMoedaItem(I, "BDVLRIPI", wValor(MoedaItem(I, "BDVLRIPI"), tiIPI, wAliqIPI, MoedaItem(I, "BDBASEIPI")));
  if (S) {
    if (TemColunaItem(S, "BDVL_PIS") || TemColunaItem(S, "BDVLRTOTPIS") || TemColunaItem(S, "BDVLRPIS"))
      v.ValorPIS = wValor(v.ValorPIS, tiPIS, v.AliqPIS, v.BasePIS);
    if (TemColunaItem(S, "BDVL_COF") || TemColunaItem(S, "BDVLRTOTCOFINS") || TemColunaItem(S, "BDVLRCOFINS"))
      v.ValorCOFINS = wValor(v.ValorCOFINS, tiCofins, v.AliqCOFINS, v.BaseCOFINS);
    if (TemColunaItem(S, "BDVLRICMS")) v.ValorICMS = wValor(v.ValorICMS, tiICMS, v.AliqICMS, v.BaseICMS);
    v.ValorD197 = wValor(z, tiICMSD197, v.AliqD197, v.BaseD197);
    v.ValorC597 = wValor(z, tiICMSC597, v.AliqC597, v.BaseC597);
  }
  GravaMoedaItem(I, "BDVLRPIS", wValor(v.ValorPIS, tiPIS, v.AliqPIS, v.BasePIS));
  GravaMoedaItem(I, "BDVLRCOFINS", wValor(v.ValorCOFINS, tiCofins, v.AliqCOFINS, v.BaseCOFINS));
  if (R) {
    v.ValorRetPIS = wValor(v.ValorRetPIS, tiRETPIS, v.AliqRetPIS, v.BaseRetPIS);
    v.ValorRetCOFINS = wValor(v.ValorRetCOFINS, tiRETCOFINS, v.AliqRetCOFINS, v.BaseRetCOFINS);
    v.ValorRetCSLL = wValor(v.ValorRetCSLL, tiRETCSLL, v.AliqRetCSLL, v.BaseRetCSLL);
    v.ValorRetIRRF = wValor(v.ValorRetIRRF, tiRETIRRF, v.AliqRetIRRF, v.BaseRetIRRF);
    v.ValorRetISS = wValor(v.ValorRetISS, tiRetISS, v.AliqRetISS, v.BaseRetISS);
  }
  if (D) v.ValorRetINSS = wValor(v.ValorRetINSS, tiRETINSS, v.AliqRetINSS, v.BaseRetINSS);

  // Zeroing the item's accounting value.
  const bool wZerar = GetZerar(k);
  Currency wZerado;
  if (wZerar) {
    wZerado = MoedaItem(I, "BDVLRCONTAB");
    prVlrContabLay = prVlrContabLay - wZerado;
    if (prVlrContabLay < z) prVlrContabLay = z;
    GravaMoedaItem(I, "BDVLRCONTAB", z);
  }

  // Natures of the SPED row and of the item.
  if (S) {
    if (TemColunaItem(S, "BDCODNATBC"))
      v.NatBC = InteiroDeItem(GetNatureza(k, v.NatBC, "C", tiCofins));
    else if (TemColunaItem(S, "BDCODNATREC"))
      v.NatRec = InteiroDeItem(GetNatureza(k, v.NatRec, "D", tiCofins));
  }
  if (TField* f = I->FindField("BDCODNAT")) {
    const Variant wNat = GetCodNatLANCACAO(k, f->AsInteger());
    f->SetAsVariant(PositivoItem(wNat) ? wNat : Variant());
  }

  AplicaCabecalhoItemLanc(k, I, wZerado, wZerar);

  // Revenue codes and natures of income (natures checked against no date).
  v.CodRecPIS = CodigoOuNuloItem(GetCodReceita(k, InteiroDeItem(v.CodRecPIS), tiRETPIS));
  v.CodRecCOFINS = CodigoOuNuloItem(GetCodReceita(k, InteiroDeItem(v.CodRecCOFINS), tiRETCOFINS));
  v.CodRecCSLL = CodigoOuNuloItem(GetCodReceita(k, InteiroDeItem(v.CodRecCSLL), tiRETCSLL));
  v.CodRecISS = CodigoOuNuloItem(GetCodReceita(k, InteiroDeItem(v.CodRecISS), tiRetISS));
  v.CodRecIRRF = CodigoOuNuloItem(GetCodReceita(k, InteiroDeItem(v.CodRecIRRF), tiRETIRRF));
  v.CodRecINSS = CodigoOuNuloItem(GetCodReceita(k, InteiroDeItem(v.CodRecINSS), tiRETINSS));
  const TDateTime wSemData;
  v.NatRendPIS = CodigoOuNuloItem(GetCodNatRend(k, InteiroDeItem(v.NatRendPIS), tiPIS, wSemData));
  v.NatRendCOFINS = CodigoOuNuloItem(GetCodNatRend(k, InteiroDeItem(v.NatRendCOFINS), tiCofins, wSemData));
  v.NatRendCSLL = CodigoOuNuloItem(GetCodNatRend(k, InteiroDeItem(v.NatRendCSLL), tiCSLL, wSemData));
  v.NatRendIRRF = CodigoOuNuloItem(GetCodNatRend(k, InteiroDeItem(v.NatRendIRRF), tiIRRF, wSemData));

  // INSS details of the plan row.
  PosicionaAcoes(k, I);
  {
    TField& f = CampoAcao("BDINDICADOROBRA");
    v.IndicadorObra = f.IsNull() ? -1 : f.AsInteger();
    v.CNO = CampoAcao("BDCNO").AsString();
    v.TipoServico = CampoAcao("BDORDEMTAB6_TPSER").AsInteger();
  }

  // The SPED row. Without the entry's row the freight indicators start from none, never from
  // whatever row the register stands on.
  if (S) {
    const bool wTemIndFrete = TemColunaItem(S, "BDINDFRETE");
    const int wIndAntes = wTemSped && wTemIndFrete ? InteiroItem(S, "BDINDFRETE") : 0;
    if (wTemIndFrete) {
      v.IndFrete = GetIndicadorFrete(k, wIndAntes);
      v.IndFreteC100 = GetIndicadorFreteC100(k, wIndAntes);
    }
    if (TemColunaItem(S, "BDCODNATF")) v.CodNatFrete = GetCodNatFrete(k, wTemSped ? InteiroItem(S, "BDCODNATF") : 0);
    if (wTemSped) {
      EditaItem(S);
      SetDadosSped(S, I, v, k);
    } else {
      const bool wAlgum = PositivoItem(v.CSTPIS) || PositivoItem(v.CSTCOFINS) || PositivoItem(v.CSTICMS) || v.AliqPIS > z ||
                          v.AliqCOFINS > z || v.AliqICMS > z || v.BasePIS > z || v.BaseCOFINS > z ||
                          v.BaseICMS > z || v.ValorPIS > z || v.ValorCOFINS > z || v.ValorICMS > z ||
                          v.NatRec > 0 || v.NatBC > 0 || v.IndFrete > 0 || v.CodNatFrete > 0 || v.IndFreteC100 > 0;
      if (wAlgum && S->Active()) {
        S->Append();
        SetDadosSped(S, I, v, k);
      }
    }
  }

  SetDadosImpSP(I, k);
  SetDadosRet(I, R, D, v, k, false);

  // D195/D197 and C595/C597.
  if (S && (S->InheritsFrom("TOKA_EMP_TD100ENTMGR") || S->InheritsFrom("TOKA_EMP_TD100SAIMGR"))) {
    v.CodObsD195 = GetCODOBSD195(k);
    v.CodAjuD197 = GetCODAJUD197(k);
    v.DescComplD197 = GetDESCCOMPLD197(k);
    v.BeneficioD197 = GetBENEFICIOD197(k);
    if (v.AliqD197 > z || v.BaseD197 > z || v.ValorD197 > z || v.CodObsD195 > 0 || v.CodAjuD197 > 0)
      SetDadosSpedBlocoD(S, I, v, k);
  }
  if (S && (S->InheritsFrom("TOKA_EMP_TC500ENTDBMGR") || S->InheritsFrom("TOKA_EMP_TC500SAIDBMGR"))) {
    v.CodObsC595 = StrToIntDef(GetCODOBSC595(k), 0);
    v.CodAjuC597 = StrToIntDef(GetCODAJUC597(k), 0);
    v.DescComplC597 = GetDESCCOMPLC597(k);
    v.BeneficioC597 = GetBENEFICIOC597(k);
    if (v.AliqC597 > z || v.BaseC597 > z || v.ValorC597 > z || v.CodObsC595 > 0 || v.CodAjuC597 > 0)
      SetDadosSpedBlocoC595(S, I, v, k);
  }

  if (prTipoLan == tltSaidas && prDAOF500 && prDAOF500->Active() && !prDAOF500->IsEmpty())
    SetF500(prDAOF500, v, k, prTipoLan, &c);

  // Only SPED: every change to the item line is discarded.
  if (prApenasSped) {
    if (!wEmEdicao)
      I->Cancel();
    else
      for (int i = 0; i < I->FieldCount() && i < static_cast<int>(wLinhaAntes.size()); ++i)
        I->Fields(i).SetAsVariant(wLinhaAntes[i]);
  }
}

void TOKA_BASE_TPLANOACOESTROCAMGR::AplicaCabecalhoItemLanc(int k, TDAOFactory* I, Currency prZerado,
                                                            bool prZeraDesconto, TDAOFactory* prCabecalho) {
  const Currency z;
  TDAOFactory* H = prCabecalho ? prCabecalho : I->GetParent();
  // A header that is not found is not changed (nor are its installments).
  if (!H || !LocalizaLancamentoDoItem(H, I)) return;
  const std::string wSerieAntes = TemColunaItem(H, "BDSERIE") ? H->FieldByName("BDSERIE").AsString() : std::string();
  const std::string wSerie = GetSerie(k, wSerieAntes);
  if (wSerie != wSerieAntes || prZerado > z) {
    EditaItem(H);
    if (TField* f = H->FindField("BDSERIE")) f->SetAsString(wSerie);
    if (prZerado > z && TemColunaItem(H, "BDVALORNOTA")) {
      const Currency wNota = MoedaItem(H, "BDVALORNOTA") - prZerado;
      GravaMoedaItem(H, "BDVALORNOTA", wNota < z ? z : wNota);
    }
    if (prZeraDesconto) GravaMoedaItem(H, "BDDESCONTONOTA", z);
    H->Post();
  }
  const int wCondAntes = InteiroItem(H, "BDCONDPGTO");
  const int wCond = GetCondPgto(k, wCondAntes);
  if (wCond != wCondAntes && TemColunaItem(H, "BDCONDPGTO")) {
    EditaItem(H);
    H->FieldByName("BDCONDPGTO").SetAsInteger(wCond);
    H->Post();
    AjustaParcelasImportacao(H, wCond);
  }
  if (wCond == 1 && TemColunaItem(H, "BDCODIGOPLAPLANOTROCA")) {
    const int wPlanoPag = GetCODIGOPLA(k, 0, H);
    if (wPlanoPag > 0 && wPlanoPag != InteiroItem(H, "BDCODIGOPLAPLANOTROCA")) {
      EditaItem(H);
      H->FieldByName("BDCODIGOPLAPLANOTROCA").SetAsInteger(wPlanoPag);
      H->Post();
    }
  }
}

void TOKA_BASE_TPLANOACOESTROCAMGR::AplicaAcoesItemLancSer(TDAOFactory* prDAO, TDAOFactory* prDAORet,
                                                           TTipoLancTroca prTipoLan,
                                                           const TPreencheParametroFiltroTroca& prPreencherParametro,
                                                           Currency /*prVlrFrete*/, TDAOFactory* prDAODedLanc,
                                                           Currency& prVlrContabLay) {
  if (!prDAO) return;
  PercorrePlanosItemLanc(prTipoLan, "Item", prPreencherParametro, prDAO, [&](int k, TParametroFiltroTroca&) {
    AplicaPasseItemLancSer(k, prDAO, prDAORet, prTipoLan, prDAODedLanc, prVlrContabLay);
    return true;
  });
}

void TOKA_BASE_TPLANOACOESTROCAMGR::AplicaPasseItemLancSer(int k, TDAOFactory* I, TDAOFactory* R,
                                                           TTipoLancTroca prTipoLan, TDAOFactory* D,
                                                           Currency& prVlrContabLay) {
  const Currency z;
  TValoresPassePlano v;
  // The entry's withholdings (natures of income included, so that a row without a nature action
  // keeps them) and INSS; the IRRF lives on the service line itself.
  LeDadosRet(I, R, D, v);
  EditaItem(I);
  v.ValorPIS = MoedaItem(I, "BDVLRPIS");
  v.ValorCOFINS = MoedaItem(I, "BDVLRCOFINS");
  v.BaseRetIRRF = MoedaItem(I, "BDBCIRSER");
  v.AliqRetIRRF = MoedaItem(I, "BDALIQIRSER");
  v.ValorRetIRRF = MoedaItem(I, "BDVLRIRSER");
  v.CodRecIRRF = TemColunaItem(I, "BDCODREC") ? CodigoOuNuloItem(I->FieldByName("BDCODREC").AsVariant()) : Variant();
  v.NatRendIRRF =
      TemColunaItem(I, "BDNATRENDIR") ? CodigoOuNuloItem(I->FieldByName("BDNATRENDIR").AsVariant()) : Variant();
  Currency wBaseISS = MoedaItem(I, "BDBCISSSER"), wAliqISS = MoedaItem(I, "BDALIQREDISSSER"),
           wValorISS = MoedaItem(I, "BDVLRISSSER");
  const int wAtividade = InteiroItem(I, "BDCODATVM");

  // Rates: only with the withholding manager.
  auto wAliq = [&](Currency c, TImpostoTroca t, int prAtv = 0) {
    return GetAliquota(k, c, t, 0, "", false, nullptr, 0, 0, prAtv);
  };
  if (R) {
    v.AliqPIS = wAliq(z, tiPIS);
    v.AliqCOFINS = wAliq(z, tiCofins);
    wAliqISS = wAliq(wAliqISS, tiISS, wAtividade);
    v.AliqRetPIS = wAliq(z, tiRETPIS);
    v.AliqRetCOFINS = wAliq(z, tiRETCOFINS);
    v.AliqRetCSLL = wAliq(z, tiRETCSLL);
    v.AliqRetIRRF = wAliq(v.AliqRetIRRF, tiRETIRRF);
    v.AliqRetINSS = wAliq(z, tiRETINSS);
    v.AliqRetISS = wAliq(z, tiRetISS, wAtividade);
  }

  // Bases and values.
  TValoresCalcBC c;
  c.VlrNFPROD = MoedaItem(I, "BDVLRCONTAB");
  c.VlrDESC = MoedaItem(I, "BDDESCONTO");
  auto wBase = [&](Currency b, TImpostoTroca t, Currency a, Currency vl) {
    return GetBaseCalc(k, b, t, &c, a, vl, nullptr, z, z, prTipoLan);
  };
  auto wValor = [&](Currency vl, TImpostoTroca t, Currency a, Currency b) { return GetValor(k, vl, t, a, b); };
  wBaseISS = wBase(wBaseISS, tiISS, wAliqISS, wValorISS);
  wValorISS = wValor(wValorISS, tiISS, wAliqISS, wBaseISS);
  c.VlrBASEISS = wBaseISS;
  c.VlrISS = wValorISS;
  if (R) {
    v.BasePIS = wBase(z, tiPIS, v.AliqPIS, v.ValorPIS);
    v.BaseCOFINS = wBase(z, tiCofins, v.AliqCOFINS, v.ValorCOFINS);
    v.BaseRetPIS = wBase(z, tiRETPIS, v.AliqRetPIS, v.ValorRetPIS);
    v.BaseRetCOFINS = wBase(z, tiRETCOFINS, v.AliqRetCOFINS, v.ValorRetCOFINS);
    v.BaseRetCSLL = wBase(z, tiRETCSLL, v.AliqRetCSLL, v.ValorRetCSLL);
    v.BaseRetIRRF = wBase(v.BaseRetIRRF, tiRETIRRF, v.AliqRetIRRF, v.ValorRetIRRF);
    v.BaseRetINSS = wBase(z, tiRETINSS, v.AliqRetINSS, v.ValorRetINSS);
    v.BaseRetISS = wBase(z, tiRetISS, v.AliqRetISS, v.ValorRetISS);
    v.ValorPIS = wValor(v.ValorPIS, tiPIS, v.AliqPIS, v.BasePIS);
    v.ValorCOFINS = wValor(v.ValorCOFINS, tiCofins, v.AliqCOFINS, v.BaseCOFINS);
    v.ValorRetPIS = wValor(v.ValorRetPIS, tiRETPIS, v.AliqRetPIS, v.BaseRetPIS);
    v.ValorRetCOFINS = wValor(v.ValorRetCOFINS, tiRETCOFINS, v.AliqRetCOFINS, v.BaseRetCOFINS);
    v.ValorRetCSLL = wValor(v.ValorRetCSLL, tiRETCSLL, v.AliqRetCSLL, v.BaseRetCSLL);
    v.ValorRetIRRF = wValor(v.ValorRetIRRF, tiRETIRRF, v.AliqRetIRRF, v.BaseRetIRRF);
    v.ValorRetINSS = wValor(v.ValorRetINSS, tiRETINSS, v.AliqRetINSS, v.BaseRetINSS);
    v.ValorRetISS = wValor(v.ValorRetISS, tiRetISS, v.AliqRetISS, v.BaseRetISS);
  }
  GravaMoedaItem(I, "BDVLRPIS", wValor(v.ValorPIS, tiPIS, v.AliqPIS, v.BasePIS));
  GravaMoedaItem(I, "BDVLRCOFINS", wValor(v.ValorCOFINS, tiCofins, v.AliqCOFINS, v.BaseCOFINS));
  GravaMoedaItem(I, "BDBCISSSER", wBaseISS);
  GravaMoedaItem(I, "BDALIQREDISSSER", wAliqISS);
  GravaMoedaItem(I, "BDVLRISSSER", wValorISS);
  PosicionaAcoes(k, I);
  AjustaIsentasOutrasISS(I, wBaseISS);

  // Zeroing the line's accounting value.
  Currency wZerado;
  if (GetZerar(k)) {
    wZerado = MoedaItem(I, "BDVLRCONTAB");
    prVlrContabLay = prVlrContabLay - wZerado;
    if (prVlrContabLay < z) prVlrContabLay = z;
    GravaMoedaItem(I, "BDVLRCONTAB", z);
  }

  v.CodRecPIS = CodigoOuNuloItem(GetCodReceita(k, InteiroDeItem(v.CodRecPIS), tiRETPIS));
  v.CodRecCOFINS = CodigoOuNuloItem(GetCodReceita(k, InteiroDeItem(v.CodRecCOFINS), tiRETCOFINS));
  v.CodRecCSLL = CodigoOuNuloItem(GetCodReceita(k, InteiroDeItem(v.CodRecCSLL), tiRETCSLL));
  v.CodRecIRRF = CodigoOuNuloItem(GetCodReceita(k, InteiroDeItem(v.CodRecIRRF), tiRETIRRF));
  v.CodRecINSS = CodigoOuNuloItem(GetCodReceita(k, InteiroDeItem(v.CodRecINSS), tiRETINSS));
  PosicionaAcoes(k, I);
  {
    TField& f = CampoAcao("BDINDICADOROBRA");
    v.IndicadorObra = f.IsNull() ? -1 : f.AsInteger();
    v.CNO = CampoAcao("BDCNO").AsString();
    v.TipoServico = CampoAcao("BDORDEMTAB6_TPSER").AsInteger();
  }
  const TDateTime wSemData;
  v.NatRendPIS = CodigoOuNuloItem(GetCodNatRend(k, InteiroDeItem(v.NatRendPIS), tiPIS, wSemData));
  v.NatRendCOFINS = CodigoOuNuloItem(GetCodNatRend(k, InteiroDeItem(v.NatRendCOFINS), tiCofins, wSemData));
  v.NatRendCSLL = CodigoOuNuloItem(GetCodNatRend(k, InteiroDeItem(v.NatRendCSLL), tiCSLL, wSemData));
  v.NatRendIRRF = CodigoOuNuloItem(GetCodNatRend(k, InteiroDeItem(v.NatRendIRRF), tiIRRF, wSemData));

  GravaMoedaItem(I, "BDBCIRSER", v.BaseRetIRRF);
  GravaMoedaItem(I, "BDALIQIRSER", v.AliqRetIRRF);
  GravaMoedaItem(I, "BDVLRIRSER", v.ValorRetIRRF);
  if (TField* f = I->FindField("BDCODREC")) f->SetAsVariant(v.CodRecIRRF);
  if (TField* f = I->FindField("BDNATRENDIR")) f->SetAsVariant(v.NatRendIRRF);
  if (TField* f = I->FindField("BDCODNAT")) {
    const Variant wNat = GetCodNatLANCACAO(k, f->AsInteger());
    f->SetAsVariant(PositivoItem(wNat) ? wNat : Variant());
  }

  AplicaCabecalhoItemLanc(k, I, wZerado, false);
  SetDadosRet(I, R, D, v, k, true);
}

}  // namespace escrita
