// The share of an entry's withholdings that each accounted item posts: whole with the first item
// when they fit in its value, otherwise spread over the items in proportion with the remainders on
// the last; item by item in proportion for an SCP entry.

#include <string>

#include "core/uUtil_YK.h"
#include "entries/items/uLancamentoItemPadraoDB.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"

namespace escrita {

namespace uLancamentoItemPadraoRetencoes_ {
Currency Valor(TDAOFactory* prDAO, const char* prCampo) {
  if (!prDAO || !prDAO->Active() || prDAO->RecordCount() == 0) return Currency();
  return prDAO->CampoMoeda(prCampo);
}
std::string Texto(TDAOFactory* prDAO, const char* prCampo) {
  if (!prDAO || !prDAO->Active() || prDAO->RecordCount() == 0) return std::string();
  TField* f = prDAO->FindField(prCampo);
  return f && !f->IsNull() ? Trim(f->AsString()) : std::string();
}
// The amounts of the record, in one order, for the walks over all of them.
Currency* Membros(TRetencao& r, int i) {
  Currency* m[] = {&r.FRETPIS,    &r.FRETCOFINS, &r.FRETCS,     &r.FRETIR,     &r.FRETISS,
                   &r.FRETINSS,   &r.FRETIRRF,   &r.FFUNRURAL,  &r.FROYALTIES, &r.FRETINSS15,
                   &r.FRETINSS20, &r.FRETINSS25, &r.FOUTRASRET};
  return m[i];
}
constexpr int cMembros = 13;
}  // namespace uLancamentoItemPadraoRetencoes_

void TLancamentoItemPadraoMGR::GetRetencaoCalculada(TDAOFactory* prItem, TDAOFactory* prRetencao, TRetencao& prRet,
                                                    bool prIgnoraFunrural, TDAOFactory* prFunrural,
                                                    TDAOFactory* prDeducao) {
  using namespace uLancamentoItemPadraoRetencoes_;
  TDAOFactory* wItem = prItem ? prItem : this;
  prRet = TRetencao();
  // 1. An item whose nature is not accounted posts no withholding.
  if (!ContabilizaNatureza(wItem->FieldByName("BDCODNAT").AsInteger())) return;
  const std::string wTabela = GetTableNamePhysicist();
  const bool wServico = SameText(wTabela, "OKA_EMP_TMOVSERITENS");
  const bool wEntrada = SameText(wTabela, "OKA_EMP_TMOVENTITENS");
  const bool wSaida = SameText(wTabela, "OKA_EMP_TMOVSAIITENS");
  const Currency wVlrItem = wItem->FieldByName("BDVLRCONTAB").AsCurrency();

  // 2. An SCP entry: by its flag, else by a partnership on any of two or more items.
  TDAOFactory* wDados =
      (FDaoNotasOnline && !FRecontabilizando && !Importando() && FDaoNotasOnline->RecordCount() > 0) ? FDaoNotasOnline
                                                                                                      : this;
  bool wSCP = false;
  if (TField* f = wDados->FindField("BDISSCP")) {
    wSCP = SameText(Trim(f->AsString()), "TRUE");
  } else if (wDados->RecordCount() >= 2 && wDados->FindField("BDCODSCP")) {
    const int wRecNo = wDados->GetRecNo();
    for (wDados->First(); !wDados->Eof() && !wSCP; wDados->Next())
      wSCP = wDados->FieldByName("BDCODSCP").AsInteger() > 0;
    if (wRecNo > 0) wDados->SetRecNo(wRecNo);
  }
  // The value rule of the withholding row: in proportion for an SCP entry.
  auto wRegra = [&](Currency prValor) {
    if (!wSCP || FVlrContabilTotal == Currency()) return prValor;
    return GetArredonda(prValor * wVlrItem / FVlrContabilTotal);
  };
  auto wSemProvisaoIR = [&](const std::string& prCodigo) { return VerificaParSemProvIR(prCodigo); };
  bool wISSServico = true;
  if (wServico) {
    TField* wTipLan = FParent ? FParent->FindField("BDTIPLAN") : nullptr;
    bool wConfISS = false;
    if (FTipoIntImp && FTipoIntImp->FCODPLANOONLINE > 0) {
      TTextoSQL w("select BDCONTABRETISSSN from TPLANO_CONF_ONLINE where BDCODPLANOONLINE = ");
      w << FTipoIntImp->FCODPLANOONLINE;
      wConfISS = SameText(Trim(Conexao().ValorSQL(w.Texto()).AsStringDef()), "TRUE");
    }
    wISSServico = (wTipLan && wTipLan->AsInteger() != 0) || (FTipoIntImp && FTipoIntImp->CodEnqFed == 3) || wConfISS;
  }
  // The sources, before any share.
  TRetencao wFonte;
  wFonte.FRETPIS = Valor(prRetencao, "BDVLRPIS");
  wFonte.FRETCOFINS = Valor(prRetencao, "BDVLRCOFINS");
  wFonte.FRETCS = Valor(prRetencao, "BDVLRCSOCIAL");
  if (wServico) {
    wFonte.FRETIRRF = Valor(prRetencao, "BDVLRIR");
    TField* wRec = wItem->FindField("BDCODREC");
    if (wRec && wSemProvisaoIR(Trim(wRec->AsString()))) wFonte.FRETIRRF = Currency();
    if (wISSServico) wFonte.FRETISS = Valor(prRetencao, "BDISSRET");
  } else {
    wFonte.FRETIR = Valor(prRetencao, "BDVLRIR");
    if (wSemProvisaoIR(Texto(prRetencao, "BDCODRECIR"))) wFonte.FRETIR = Currency();
    wFonte.FRETISS = Valor(prRetencao, "BDISSRET");
  }
  wFonte.FRETINSS = Valor(prDeducao, "BDRETINSS");
  wFonte.FRETINSS15 = Valor(prDeducao, "BDVLRAPOS15");
  wFonte.FRETINSS20 = Valor(prDeducao, "BDVLRAPOS20");
  wFonte.FRETINSS25 = Valor(prDeducao, "BDVLRAPOS25");
  if (!prIgnoraFunrural) {
    if (wSaida)
      wFonte.FFUNRURAL = GetArredonda(Valor(prFunrural, "BDVLRFUNRURAL") + Valor(prFunrural, "BDVLRSENAR") +
                                      Valor(prFunrural, "BDVLRGILRAT"));
    else if (wEntrada)
      wFonte.FFUNRURAL = GetArredonda(Valor(prFunrural, "BDVLRFUNRURAL") + Valor(prFunrural, "BDVLRFPAS") +
                                      Valor(prFunrural, "BDVLRGILRAT"));
  }
  if (wEntrada) wFonte.FROYALTIES = Valor(prFunrural, "BDROYALTIES");

  // 3. The plain share: the first item posted, or every item of an SCP entry.
  if (FVlrContabilSomado == Currency() || wSCP) {
    prRet = wFonte;
    // The withholding row's amounts through the value rule; the deduction and Funrural ones whole.
    for (Currency* m : {&prRet.FRETPIS, &prRet.FRETCOFINS, &prRet.FRETCS, &prRet.FRETIR, &prRet.FRETIRRF,
                        &prRet.FRETISS})
      *m = wRegra(*m);
    FRateiaRetencoes = wVlrItem <= GetSomaRetencoes(prRet);
  } else if (!FRateiaRetencoes) {
    prRet = TRetencao();
  }
  // 4.
  if (!FValidarLancamento) FVlrContabilSomado = FVlrContabilSomado + wVlrItem;
  // 5. The spread share: in proportion while items remain, the remainders on the last.
  if (FRateiaRetencoes) {
    prRet = TRetencao();
    if (FVlrContabilTotal > FVlrContabilSomado) {
      for (int i = 0; i < cMembros; ++i)
        *Membros(prRet, i) = GetArredonda(wVlrItem * *Membros(wFonte, i) / FVlrContabilTotal);
    } else {
      TRetencao wRegrada = wFonte;
      for (Currency* m : {&wRegrada.FRETPIS, &wRegrada.FRETCOFINS, &wRegrada.FRETCS, &wRegrada.FRETIR,
                          &wRegrada.FRETIRRF, &wRegrada.FRETISS})
        *m = wRegra(*m);
      for (int i = 0; i < cMembros; ++i) *Membros(prRet, i) = *Membros(wRegrada, i) - *Membros(FRetencoesSomadas, i);
    }
  }
  // 6.
  if (!FValidarLancamento)
    for (int i = 0; i < cMembros; ++i)
      *Membros(FRetencoesSomadas, i) = *Membros(FRetencoesSomadas, i) + *Membros(prRet, i);
}

}  // namespace escrita
