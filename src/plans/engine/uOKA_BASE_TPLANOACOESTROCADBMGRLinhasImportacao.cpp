// The rows of an imported entry that a plan pass over one of its item lines writes from its work
// values: the SPED register row, a D195/D197 or C595/C597 observation with its adjustment, the F500
// row of an exit item, the withholding row and the INSS-deduction row. Every row is edited or
// appended in the import's managers and posted; nothing is committed here.

#include <string>

#include "entries/sped/uOKA_EMP_TC195.h"
#include "entries/sped/uOKA_EMP_TC500DBMGR.h"
#include "entries/sped/uOKA_INT_TSPEDDBMGR.h"
#include "plans/scripts/ValoresCalcBC.h"
#include "plans/engine/uOKA_BASE_TPLANOACOESTROCADBMGR.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/StrUtils.h"

namespace escrita {

namespace uOKA_BASE_TPLANOACOESTROCADBMGRLinhasImportacao_ {

void PoeMoeda(TDAOFactory* d, const char* c, Currency v) {
  if (TField* f = d->FindField(c)) f->SetAsCurrency(v);
}
void PoeInteiro(TDAOFactory* d, const char* c, int v) {
  if (TField* f = d->FindField(c)) f->SetAsInteger(v);
}
void PoeVariant(TDAOFactory* d, const char* c, const Variant& v) {
  if (TField* f = d->FindField(c)) f->SetAsVariant(v);
}
void PoeTexto(TDAOFactory* d, const char* c, const std::string& v) {
  if (TField* f = d->FindField(c)) f->SetAsString(v);
}
Currency LeMoeda(TDAOFactory* d, const char* c) {
  const TField* f = d->FindField(c);
  return f ? f->AsCurrency() : Currency();
}
int LeInteiro(TDAOFactory* d, const char* c) {
  const TField* f = d->FindField(c);
  return f ? f->AsInteger() : 0;
}
// A code column as the pass keeps it: Null when empty or not above 0.
Variant LeCodigo(TDAOFactory* d, const char* c) {
  const TField* f = d->FindField(c);
  if (!f || f->IsNull() || f->AsInteger() <= 0) return Variant();
  return Variant(f->AsInteger());
}
bool Positivo(const Variant& v) { return !v.IsNull() && v.AsInteger() > 0; }

// Moves prDAO to the row of company and key of the item line; false when there is none.
bool LocalizaLancamento(TDAOFactory* prDAO, TDAOFactory* prDAOItem) {
  if (!prDAO || !prDAO->Active()) return false;
  return prDAO->SearchKey("BDCODEMP;BDCHAVE", {Variant(LeInteiro(prDAOItem, "BDCODEMP")),
                                               Variant(LeInteiro(prDAOItem, "BDCHAVE"))});
}

// Edits the entry's row of prDAO or appends it with the item line's company and key; true when
// appended.
bool EditaOuInsere(TDAOFactory* prDAO, TDAOFactory* prDAOItem) {
  if (LocalizaLancamento(prDAO, prDAOItem)) {
    prDAO->Edit();
    return false;
  }
  prDAO->Append();
  PoeInteiro(prDAO, "BDCODEMP", LeInteiro(prDAOItem, "BDCODEMP"));
  PoeInteiro(prDAO, "BDCHAVE", LeInteiro(prDAOItem, "BDCHAVE"));
  return true;
}

}  // namespace uOKA_BASE_TPLANOACOESTROCADBMGRLinhasImportacao_

using namespace uOKA_BASE_TPLANOACOESTROCADBMGRLinhasImportacao_;

void TOKA_BASE_TPLANOACOESTROCAMGR::CarimbaSessao(TDAOFactory* prDAO, TDAOFactory* prDAOItem) {
  if (!prDAO->FindField("BDSESSAO")) return;
  int s = prDAO->GetSessaoImp();
  if (s <= 0 && prDAOItem) s = prDAOItem->GetSessaoImp();
  if (s <= 0 && prDAOItem && prDAOItem->GetParent()) s = prDAOItem->GetParent()->GetSessaoImp();
  if (s <= 0) s = GetSessaoImp();
  if (s > 0) prDAO->SetSESSAO(s);
}

// ---- reading the entry's withholdings

void TOKA_BASE_TPLANOACOESTROCAMGR::LeDadosRet(TDAOFactory* prDAOItem, TDAOFactory* prDAORet, TDAOFactory* prDAODed,
                                               TValoresPassePlano& v) {
  if (!prDAOItem) return;
  if (LocalizaLancamento(prDAORet, prDAOItem)) {
    v.ValorRetPIS = LeMoeda(prDAORet, "BDVLRPIS");
    v.ValorRetCOFINS = LeMoeda(prDAORet, "BDVLRCOFINS");
    v.ValorRetCSLL = LeMoeda(prDAORet, "BDVLRCSOCIAL");
    v.ValorRetIRRF = LeMoeda(prDAORet, "BDVLRIR");
    v.ValorRetISS = LeMoeda(prDAORet, "BDISSRET");
    v.CodRecPIS = LeCodigo(prDAORet, "BDCODRECPIS");
    v.CodRecCOFINS = LeCodigo(prDAORet, "BDCODRECCOFINS");
    v.CodRecCSLL = LeCodigo(prDAORet, "BDCODRECCSOCIAL");
    v.CodRecIRRF = LeCodigo(prDAORet, "BDCODRECIR");
    v.CodRecISS = LeCodigo(prDAORet, "BDCODRECISS");
    // The natures of income start from the stored row too, so that a plan row without a nature
    // action keeps them.
    v.NatRendPIS = LeCodigo(prDAORet, "BDNATRENDPIS");
    v.NatRendCOFINS = LeCodigo(prDAORet, "BDNATRENDCOFINS");
    v.NatRendCSLL = LeCodigo(prDAORet, "BDNATRENDCSLL");
    v.NatRendIRRF = LeCodigo(prDAORet, "BDNATRENDIRRF");
  }
  if (LocalizaLancamento(prDAODed, prDAOItem)) {
    v.ValorRetINSS = LeMoeda(prDAODed, "BDRETINSS");
    v.CodRecINSS = LeCodigo(prDAODed, "BDCODRECINSS");
  }
}

// ---- SPED register row

void TOKA_BASE_TPLANOACOESTROCAMGR::SetDadosSped(TDAOFactory* prDAOSped, TDAOFactory* prDAOItem,
                                                 const TValoresPassePlano& v, int prChaveAcoes) {
  if (!prDAOSped || !prDAOItem) return;
  TDAOFactory* d = prDAOSped;
  PoeInteiro(d, "BDCODEMP", LeInteiro(prDAOItem, "BDCODEMP"));
  PoeInteiro(d, "BDCHAVE", LeInteiro(prDAOItem, "BDCHAVE"));
  if (d->FindField("BDORDEM") && prDAOItem->FindField("BDORDEM")) PoeInteiro(d, "BDORDEM", LeInteiro(prDAOItem, "BDORDEM"));
  if (d->GetState() == sdInsertDAO) CarimbaSessao(d, prDAOItem);
  const bool wD100 = d->InheritsFrom("TOKA_EMP_TD100ENTMGR") || d->InheritsFrom("TOKA_EMP_TD100SAIMGR");
  const bool wC100 = d->InheritsFrom("TOKA_EMP_TC100ENTMGR") || d->InheritsFrom("TOKA_EMP_TC100SAIMGR");
  auto wIndicadorFrete = [&] {
    if (wD100 && v.IndFrete > 0)
      PoeInteiro(d, "BDINDFRETE", v.IndFrete);
    else if (wC100 && v.IndFreteC100 > 0)
      PoeInteiro(d, "BDINDFRETE", v.IndFreteC100);
  };
  wIndicadorFrete();
  if (v.CodNatFrete > 0) PoeInteiro(d, "BDCODNATF", v.CodNatFrete);
  PoeVariant(d, "BDCODCSTPIS", v.CSTPIS);
  PoeVariant(d, "BDCODCSTCOF", v.CSTCOFINS);
  PoeVariant(d, "BDCODCSTICMS", v.CSTICMS);
  PoeMoeda(d, "BDALIQ_PIS", v.AliqPIS);
  PoeMoeda(d, "BDALIQ_COF", v.AliqCOFINS);
  PoeMoeda(d, "BDALIQICMS", v.AliqICMS);
  PoeMoeda(d, "BDVL_BC_PIS", v.BasePIS);
  PoeMoeda(d, "BDVL_BC_COF", v.BaseCOFINS);
  PoeMoeda(d, "BDVLRBCICMS", v.BaseICMS);
  for (const char* c : {"BDVL_PIS", "BDVLRTOTPIS", "BDVLRPIS"}) PoeMoeda(d, c, v.ValorPIS);
  for (const char* c : {"BDVL_COF", "BDVLRTOTCOFINS", "BDVLRCOFINS"}) PoeMoeda(d, c, v.ValorCOFINS);
  PoeMoeda(d, "BDVLRICMS", v.ValorICMS);
  if (d->FindField("BDCODNATBC"))
    PoeInteiro(d, "BDCODNATBC", v.NatBC);
  else
    PoeInteiro(d, "BDCODNATREC", v.NatRec);
  if (d->FindField("BDINDFRETE")) {
    wIndicadorFrete();
    PoeTexto(d, "BDTROCAINDFRETE", "1");
  }
  if (GetZerar(prChaveAcoes))
    for (const char* c : {"BDVLRFRETE", "BDVLRSEGURO", "BDVLROUTDESP"}) PoeMoeda(d, c, Currency());
  d->Post();
}

// ---- observations and adjustments

void TOKA_BASE_TPLANOACOESTROCAMGR::AdicionaObservacaoAjuste(TDAOFactory* prObs, TDAOFactory* prAju,
                                                             TDAOFactory* prDAOItem, bool prC595,
                                                             bool prOrigemEntrada, int prCodObs, int prCodAju,
                                                             const std::string& prDescCompl, bool prBeneficio,
                                                             Currency prAliq, Currency prBase, Currency prValor,
                                                             int prModoValor) {
  const int wEmpresa = LeInteiro(prDAOItem, "BDCODEMP");
  const int wChave = LeInteiro(prDAOItem, "BDCHAVE");
  // The next order of the entry's observations, whatever order the rows are held in.
  int wOrdem = 1;
  for (prObs->First(); !prObs->Eof(); prObs->Next())
    if (LeInteiro(prObs, "BDCODEMP") == wEmpresa && LeInteiro(prObs, "BDCHAVE") == wChave)
      wOrdem = std::max(wOrdem, LeInteiro(prObs, "BDORDEMOBS") + 1);
  const bool wLote = prObs->GetHugeFileForTpIntegracao();
  prObs->Append();
  PoeInteiro(prObs, "BDCODEMP", wEmpresa);
  PoeInteiro(prObs, "BDCHAVE", wChave);
  PoeInteiro(prObs, "BDORDEMOBS", wOrdem);
  CarimbaSessao(prObs, prDAOItem);
  PoeInteiro(prObs, "BDCODOBS", prCodObs);
  if (FDAOAcoesExistentes && FDAOAcoesExistentes->FindField("BDNOMEOBS"))
    PoeTexto(prObs, "BDNOMEOBS", FDAOAcoesExistentes->FieldByName("BDNOMEOBS").AsString());
  PoeInteiro(prObs, "BDCODTIPO", 144);
  PoeInteiro(prObs, "BDALTCODOBS", wLote ? prCodObs : 0);
  if (prC595) PoeTexto(prObs, "BDTIPOOPERACAO", "C595");
  prObs->Post();

  prAju->Append();
  PoeInteiro(prAju, "BDCODEMP", wEmpresa);
  PoeInteiro(prAju, "BDCHAVE", wChave);
  PoeInteiro(prAju, "BDORDEMOBS", wOrdem);
  PoeInteiro(prAju, "BDORDEMOUTOBR", 1);
  CarimbaSessao(prAju, prDAOItem);
  PoeMoeda(prAju, "BDALIQICMS", prAliq);
  if (prModoValor >= 0 && prModoValor <= 2) {
    PoeMoeda(prAju, "BDBICMS", prBase);
    PoeMoeda(prAju, "BDOUTVLR", Currency());
    PoeMoeda(prAju, "BDVLRICMS", prValor);
  } else if (prModoValor == 3) {
    PoeMoeda(prAju, "BDBICMS", Currency());
    PoeMoeda(prAju, "BDOUTVLR", prValor);
    PoeMoeda(prAju, "BDVLRICMS", Currency());
  }
  if (prCodAju > 0) PoeInteiro(prAju, "BDCODAJU", prCodAju);
  if (!prDescCompl.empty()) PoeTexto(prAju, "BDDESCCOMPL", prDescCompl);
  PoeInteiro(prAju, "BDORIGEMPROD", prOrigemEntrada ? 1 : 2);
  PoeTexto(prAju, "BDBENEFICIO", prBeneficio ? "TRUE" : "FALSE");
  prAju->Post();
}

void TOKA_BASE_TPLANOACOESTROCAMGR::SetDadosSpedBlocoD(TDAOFactory* prDAOSped, TDAOFactory* prDAOItem,
                                                       const TValoresPassePlano& v, int prChaveAcoes) {
  if (prChaveAcoes <= 0 || !prDAOSped || !prDAOItem || !prDAOItem->GetParent()) return;
  const bool wEntrada = prDAOSped->InheritsFrom("TOKA_EMP_TD100ENTMGR");
  TDAOFactory* wObs = prDAOItem->GetParent()->GetAggregate(wEntrada ? "TOKA_EMP_TD195ENTMGR" : "TOKA_EMP_TD195SAIMGR");
  TDAOFactory* wAju = wObs ? wObs->GetAggregate(wEntrada ? "TOKA_EMP_TD197ENTMGR" : "TOKA_EMP_TD197SAIMGR") : nullptr;
  if (!wObs || !wAju) return;
  PosicionaAcoes(prChaveAcoes, prDAOItem);
  const int wModo = CampoAcao("BDVALORICMSD197ACAO").AsInteger();
  AdicionaObservacaoAjuste(wObs, wAju, prDAOItem, false, wEntrada, v.CodObsD195, v.CodAjuD197, v.DescComplD197,
                           v.BeneficioD197, v.AliqD197, v.BaseD197, v.ValorD197, wModo);
}

void TOKA_BASE_TPLANOACOESTROCAMGR::SetDadosSpedBlocoC595(TDAOFactory* prDAOSped, TDAOFactory* prDAOItem,
                                                          const TValoresPassePlano& v, int prChaveAcoes) {
  if (prChaveAcoes <= 0 || !prDAOSped || !prDAOItem) return;
  const bool wEntrada = prDAOSped->InheritsFrom("TOKA_EMP_TC500ENTDBMGR");
  auto* wC500 = dynamic_cast<TOKA_EMP_TC500MGR*>(prDAOSped);
  TDAOFactory* wObs = wC500 && wC500->GetDAOC595() ? static_cast<TDAOFactory*>(wC500->GetDAOC595())
                                                   : prDAOSped->GetAggregate("TOKA_EMP_TC195PADRAOMGR");
  TDAOFactory* wAju = wObs ? wObs->GetAggregate(wEntrada ? "TOKA_EMP_TC197ENTMGR" : "TOKA_EMP_TC197SAIMGR") : nullptr;
  if (!wObs || !wAju) return;
  PosicionaAcoes(prChaveAcoes, prDAOItem);
  const int wModo = CampoAcao("BDVALORICMSC597ACAO").AsInteger();
  AdicionaObservacaoAjuste(wObs, wAju, prDAOItem, true, wEntrada, v.CodObsC595, v.CodAjuC597, v.DescComplC597,
                           v.BeneficioC597, v.AliqC597, v.BaseC597, v.ValorC597, wModo);
}

// ---- F500 of an exit item

bool TOKA_BASE_TPLANOACOESTROCAMGR::SkipF500(const TValoresPassePlano& v) {
  const Currency z;
  auto wZero = [](const Variant& c) { return c.IsNull() || c.AsInteger() == 0; };
  return wZero(v.CSTPIS) && wZero(v.CSTCOFINS) && v.AliqPIS == z && v.AliqCOFINS == z && v.BasePIS == z &&
         v.BaseCOFINS == z && v.ValorPIS == z && v.ValorCOFINS == z;
}

void TOKA_BASE_TPLANOACOESTROCAMGR::SetF500(TDAOFactory* prDAOF500, TValoresPassePlano& v, int prChaveAcoes,
                                            TTipoLancTroca prTipoLan, TValoresCalcBC* prCalculo) {
  if (!prDAOF500 || !prDAOF500->Active() || prDAOF500->Eof()) return;
  TDAOFactory* f = prDAOF500;
  const int wCSTPIS = LeInteiro(f, "BDCODCSTPIS"), wCSTCOF = LeInteiro(f, "BDCODCSTCOF");
  v.AliqPIS = LeMoeda(f, "BDALIQPIS");
  v.AliqCOFINS = LeMoeda(f, "BDALIQCOF");
  v.BasePIS = LeMoeda(f, "BDBASEPIS");
  v.BaseCOFINS = LeMoeda(f, "BDBASECOF");
  v.ValorPIS = LeMoeda(f, "BDVLRPIS");
  v.ValorCOFINS = LeMoeda(f, "BDVLRCOF");
  v.NatRec = LeInteiro(f, "BDCODNATREC");

  v.CSTPIS = GetCST(prChaveAcoes, wCSTPIS, tiPIS, prTipoLan, 0, "", false, nullptr, 0, 0);
  v.CSTCOFINS = GetCST(prChaveAcoes, wCSTCOF, tiCofins, prTipoLan, 0, "", false, nullptr, 0, 0);
  v.AliqPIS = GetAliquota(prChaveAcoes, v.AliqPIS, tiPIS, 0, "", false, nullptr, 0, 0, 0);
  v.AliqCOFINS = GetAliquota(prChaveAcoes, v.AliqCOFINS, tiCofins, 0, "", false, nullptr, 0, 0, 0);
  v.BaseCOFINS = GetBaseCalc(prChaveAcoes, v.BaseCOFINS, tiCofins, prCalculo, v.AliqCOFINS, v.ValorCOFINS, nullptr,
                             Currency(), Currency(), prTipoLan);
  v.BasePIS = GetBaseCalc(prChaveAcoes, v.BasePIS, tiPIS, prCalculo, v.AliqPIS, v.ValorPIS, nullptr, Currency(),
                          Currency(), prTipoLan);
  v.ValorPIS = GetValor(prChaveAcoes, v.ValorPIS, tiPIS, v.AliqPIS, v.BasePIS);
  v.ValorCOFINS = GetValor(prChaveAcoes, v.ValorCOFINS, tiCofins, v.AliqCOFINS, v.BaseCOFINS);
  const Variant wNat = GetNatureza(prChaveAcoes, v.NatRec, "D", tiCofins);
  v.NatRec = wNat.IsNull() ? 0 : wNat.AsInteger();
  if (SkipF500(v)) return;
  f->Edit();
  PoeVariant(f, "BDCODCSTPIS", v.CSTPIS);
  PoeVariant(f, "BDCODCSTCOF", v.CSTCOFINS);
  PoeMoeda(f, "BDALIQPIS", v.AliqPIS);
  PoeMoeda(f, "BDALIQCOF", v.AliqCOFINS);
  PoeMoeda(f, "BDBASEPIS", v.BasePIS);
  PoeMoeda(f, "BDBASECOF", v.BaseCOFINS);
  PoeMoeda(f, "BDVLRPIS", v.ValorPIS);
  PoeMoeda(f, "BDVLRCOF", v.ValorCOFINS);
  PoeVariant(f, "BDCODNATREC", wNat);
  f->Post();
}

// ---- withholding and INSS-deduction rows

TOKA_INT_TSPED_PIS_COFINSMGR* TOKA_BASE_TPLANOACOESTROCAMGR::ParametrosEFDContribuicoes(TDAOFactory* prDAOItem) {
  TDAOFactory* H = prDAOItem ? prDAOItem->GetParent() : nullptr;
  if (!H || !H->InheritsFrom("TLancamentoPadraoMGR") || !H->FindField("BDDATAEMISSAO")) return nullptr;
  const TDateTime wEmissao = H->FieldByName("BDDATAEMISSAO").AsDateTime();
  const int wEmpresa = LeInteiro(prDAOItem, "BDCODEMP") > 0 ? LeInteiro(prDAOItem, "BDCODEMP") : FCodEmp;
  if (wEmissao.Value <= 0 || wEmpresa <= 0) return nullptr;
  int a = 0, m = 0, d = 0;
  DecodeDate(wEmissao, a, m, d);
  const int wReferencia = a * 100 + m;
  // Read for each entry's month: a batch may hold entries of several months.
  if (!FDAOIntEmp) FDAOIntEmp = TOKA_INT_TSPED_PIS_COFINSMGR::CreateMgr(this, false);
  if (FEmpIntEmp != wEmpresa || FRefIntEmp != wReferencia) {
    FTemIntEmp = FDAOIntEmp->GetDadosExportacao(wEmpresa, wReferencia);
    FEmpIntEmp = wEmpresa;
    FRefIntEmp = wReferencia;
  }
  return FTemIntEmp ? FDAOIntEmp : nullptr;
}

void TOKA_BASE_TPLANOACOESTROCAMGR::SetDadosRet(TDAOFactory* prDAOItem, TDAOFactory* prDAORet, TDAOFactory* prDAODed,
                                                const TValoresPassePlano& v, int prChaveAcoes, bool prServico) {
  // Without a matched row there is nothing to write.
  if (prChaveAcoes <= 0 || !prDAOItem) return;
  PosicionaAcoes(prChaveAcoes, prDAOItem);
  auto* A = FDAOAcoesExistentes;
  auto wAcao = [&](const char* c) { return A->FindField(c) ? A->FieldByName(c).AsInteger() : 0; };
  if (prDAORet && A &&
      (A->GetPossuiAcoesReteDed() || GetCampoRet(prChaveAcoes, "BDRETCODIND_NAT_RET", 0) >= 1 ||
       GetCampoRet(prChaveAcoes, "BDRETTIPONATREC", 0) >= 1 || (!prServico && wAcao("BDCODNATRENDIRRFACAO") >= 1))) {
    TDAOFactory* r = prDAORet;
    if (EditaOuInsere(r, prDAOItem)) CarimbaSessao(r, prDAOItem);
    if (r->FindField("BDTIPONATREC")) {
      TOKA_INT_TSPED_PIS_COFINSMGR* wParametros = ParametrosEFDContribuicoes(prDAOItem);
      const int wPadrao = wParametros && wParametros->GetINCTRIB() == 1 ? 1 : 0;
      PoeInteiro(r, "BDTIPONATREC", GetCampoRet(prChaveAcoes, "BDRETTIPONATREC", wPadrao));
    }
    if (r->FindField("BDCODIND_NAT_RET")) {
      const int wInd = GetCampoRet(prChaveAcoes, "BDRETCODIND_NAT_RET", 0);
      if (wInd > 0) PoeInteiro(r, "BDCODIND_NAT_RET", wInd);
    }
    PoeMoeda(r, "BDVLRPIS", v.ValorRetPIS);
    PoeMoeda(r, "BDVLRCOFINS", v.ValorRetCOFINS);
    PoeMoeda(r, "BDVLRCSOCIAL", v.ValorRetCSLL);
    PoeMoeda(r, "BDVLRIR", v.ValorRetIRRF);
    PoeMoeda(r, "BDISSRET", v.ValorRetISS);
    PoeVariant(r, "BDCODRECPIS", v.CodRecPIS);
    PoeVariant(r, "BDCODRECCOFINS", v.CodRecCOFINS);
    PoeVariant(r, "BDCODRECCSOCIAL", v.CodRecCSLL);
    PoeVariant(r, "BDNATRENDPIS", Positivo(v.NatRendPIS) ? v.NatRendPIS : Variant());
    PoeVariant(r, "BDNATRENDCOFINS", Positivo(v.NatRendCOFINS) ? v.NatRendCOFINS : Variant());
    PoeVariant(r, "BDNATRENDCSLL", Positivo(v.NatRendCSLL) ? v.NatRendCSLL : Variant());
    if (!prServico) {
      PoeVariant(r, "BDCODRECIR", v.CodRecIRRF);
      PoeVariant(r, "BDNATRENDIRRF", Positivo(v.NatRendIRRF) ? v.NatRendIRRF : Variant());
      PoeVariant(r, "BDCODRECISS", v.CodRecISS);
    }
    r->Post();
  }

  if (!prDAODed || !A) return;
  const bool wAcaoINSS = wAcao("BDCODRECRETINSSACAO") >= 1 || wAcao("BDVALORRETINSSACAO") >= 1;
  const bool wDetalhes = v.IndicadorObra > -1 || !Trim(v.CNO).empty() || v.TipoServico > 0;
  if (!wAcaoINSS && !(v.ValorRetINSS > Currency() && wDetalhes)) return;
  TDAOFactory* d = prDAODed;
  if (EditaOuInsere(d, prDAOItem)) CarimbaSessao(d, prDAOItem);
  if (wAcaoINSS) {
    if (wAcao("BDBCRETINSSACAO") > 0) PoeMoeda(d, "BDVLRBASEINSS", v.BaseRetINSS);
    PoeMoeda(d, "BDRETINSS", v.ValorRetINSS);
    PoeVariant(d, "BDCODRECINSS", v.CodRecINSS);
    if (!prServico && A->FindField("BDALIQREDBCRETINSS") && A->FieldByName("BDALIQREDBCRETINSS").AsCurrency() > Currency())
      PoeMoeda(d, "BDVLRREDINSS", A->FieldByName("BDALIQREDBCRETINSS").AsCurrency());
  }
  if (v.IndicadorObra > -1) PoeInteiro(d, "BDINDICADOROBRA", v.IndicadorObra);
  if (!Trim(v.CNO).empty()) PoeTexto(d, "BDCNO", v.CNO);
  if (v.TipoServico > 0) PoeInteiro(d, "BDORDEMTAB6_TPSER", v.TipoServico);
  d->Post();
}

}  // namespace escrita
