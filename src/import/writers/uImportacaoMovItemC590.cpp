#include "import/writers/uImportacaoMovItemC590.h"

#include "entries/items/uImportacaoItemLancamentoPadrao.h"
#include "entries/items/uLancamentoItemPadraoDB.h"
#include "import/writers/uImportacaoD100Padrao.h"
#include "import/writers/uImportacaoRegistroPadrao.h"
#include "platform/kvt/dao/DAOFactory.h"
#include "platform/rtl/StrUtils.h"

namespace escrita {

TImportacaoMovItemTotaisPadrao::TImportacaoMovItemTotaisPadrao(TComponent*)
    : FCSTs(std::make_unique<TRegistroLeitura>(
          "select BDCODCSTICMS, trim(BDCSTICMS) as BDCSTICMS, BDDESCRICAO from OKA_BASE_TTABCSTICMS")) {
  TImportacaoMovItemTotaisPadrao::InicializaVariaveis();
}

TImportacaoMovItemTotaisPadrao::~TImportacaoMovItemTotaisPadrao() = default;

void TImportacaoMovItemTotaisPadrao::InicializaVariaveis() {
  FCodEmpLay = FChaveLay = FOrdemLay = FCodNatLay = TRegistroImportacao::cInteiroNaoDado;
  FCSTLay = TRegistroImportacao::cTextoNaoDado;
  for (Currency* v : {&FAliqLay, &FVlrOperacaoLay, &FBcICMSLay, &FVlrICMSLay, &FVlrNTribLay})
    *v = TRegistroImportacao::cMoedaNaoDada;
}

int TImportacaoMovItemTotaisPadrao::GetOrdemItem() {
  if (FOrdemLay > 0) return FOrdemLay;
  if (FCodNatLay <= 0 || !FItens || !FItens->GetDAOItem()) return 0;
  TDAOFactory* i = FItens->GetDAOItem();
  if (!i->SearchKey("BDCODEMP;BDCHAVE;BDCODNAT", {Variant(FCodEmpLay), Variant(FChaveLay), Variant(FCodNatLay)}))
    return 0;
  return i->FN("BDORDEM").AsInteger();
}

int TImportacaoMovItemTotaisPadrao::CodigoCST(TDAOFactory& d) {
  if (!TextoDadoImportacao(FCSTLay)) return 0;
  TDAOFactory* c = FCSTs->Busca(d, "BDCSTICMS", {Variant(Trim(FCSTLay))});
  return c ? c->FN("BDCODCSTICMS").AsInteger() : 0;
}

bool TImportacaoMovItemTotaisPadrao::PosicionaLinha(TDAOFactory& d, bool prExiste) {
  if (prExiste) {
    d.Edit();
    FOrdemTot = d.FN("BDORDEMTOT").AsInteger();
  } else {
    if (FCodEmpLay != FEmpAnterior || FChaveLay != FChaveAnterior || FOrdemLay != FItemAnterior ||
        FCodNatLay != FNatAnterior)
      FOrdem = 0;
    // Rows already staged under the item line keep their numbers: the next is past the highest.
    for (d.First(); !d.Eof(); d.Next())
      if (d.FN("BDCODEMP").AsInteger() == FCodEmpLay && d.FN("BDCHAVE").AsInteger() == FChaveLay &&
          d.FN("BDORDEM").AsInteger() == FItemAtual && d.FN("BDORDEMTOT").AsInteger() > FOrdem)
        FOrdem = d.FN("BDORDEMTOT").AsInteger();
    ++FOrdem;
    d.Append();
    d.FN("BDORDEMTOT").SetAsInteger(FOrdem);
    FOrdemTot = FOrdem;
  }
  d.FN("BDCODEMP").SetAsInteger(FCodEmpLay);
  d.FN("BDCHAVE").SetAsInteger(FChaveLay);
  d.FN("BDORDEM").SetAsInteger(FItemAtual);
  if (TextoDadoImportacao(FCSTLay)) {
    if (TDAOFactory* c = FCSTs->Busca(d, "BDCSTICMS", {Variant(Trim(FCSTLay))})) {
      d.FN("BDCODCSTICMS").SetAsInteger(c->FN("BDCODCSTICMS").AsInteger());
      GravaColunaRevisao(d, "bdCSTICMS", Variant(Trim(FCSTLay)));
      GravaColunaRevisao(d, "bdDESCSTICMS", Variant(Trim(c->FN("BDDESCRICAO").AsString())));
    }
  }
  return true;
}

void TImportacaoMovItemTotaisPadrao::Lembra() {
  FEmpAnterior = FCodEmpLay;
  FChaveAnterior = FChaveLay;
  FItemAnterior = FOrdemLay;
  FNatAnterior = FCodNatLay;
}

// ---- C590 of incoming entries ---------------------------------------------------------------------

void TImportacaoMovItemEntC590::InicializaVariaveis() {
  TImportacaoMovItemTotaisPadrao::InicializaVariaveis();
  FBcICMSSTLay = FVlrICMSSTLay = TRegistroImportacao::cMoedaNaoDada;
  FSomaNegativo = false;
}

bool TImportacaoMovItemEntC590::GravaRegistro() const {
  // An exempt or untaxed line has only its operation value: it is a line of the document all the
  // same (without it the document's lines would not add up to its total).
  for (Currency v : {FAliqLay, FVlrOperacaoLay, FBcICMSLay, FVlrICMSLay, FBcICMSSTLay, FVlrICMSSTLay, FVlrNTribLay})
    if (v > Currency()) return true;
  return false;
}

void TImportacaoMovItemEntC590::SetRegistro() {
  if (!FDAOC590 || !GravaRegistro()) return;
  if (FCodNatLay <= 0 && FOrdemLay <= 0) return;
  FItemAtual = GetOrdemItem();
  if (FItemAtual <= 0) return;
  TDAOFactory& d = *FDAOC590;
  // One row per item line, CST and rate.
  const Currency wAliq = TRegistroImportacao::Dado(FAliqLay) ? FAliqLay : Currency();
  bool wExiste = false;
  for (d.First(); !d.Eof() && !wExiste; d.Next()) {
    if (d.FN("BDCODEMP").AsInteger() != FCodEmpLay || d.FN("BDCHAVE").AsInteger() != FChaveLay ||
        d.FN("BDORDEM").AsInteger() != FItemAtual)
      continue;
    TField* t = d.FindField("bdCSTICMS");
    const std::string wCST = t ? Trim(t->AsString()) : std::string();
    const Currency wRowAliq = d.FN("BDALIQICMS").IsNull() ? Currency() : d.FN("BDALIQICMS").AsCurrency();
    if (wCST == Trim(FCSTLay) && wRowAliq == wAliq) {
      wExiste = true;
      break;
    }
  }
  PosicionaLinha(d, wExiste);
  TRegistroImportacao::Grava(d, "BDALIQICMS", FAliqLay);
  SomaComSinalImportacao(d, "BDVLROPERACAO", FVlrOperacaoLay, FSomaNegativo);
  SomaComSinalImportacao(d, "BDBCICMS", FBcICMSLay, FSomaNegativo);
  SomaComSinalImportacao(d, "BDVLRICMS", FVlrICMSLay, FSomaNegativo);
  TRegistroImportacao::Soma(d, "BDBCICMSST", FBcICMSSTLay);
  TRegistroImportacao::Soma(d, "BDVLRICMSST", FVlrICMSSTLay);
  TRegistroImportacao::Soma(d, "BDVLRNTRIBICMS", FVlrNTribLay);
  Lembra();
  d.Post();
}

// ---- C590 of outgoing entries ---------------------------------------------------------------------

void TImportacaoMovItemSaiC590::InicializaVariaveis() {
  TImportacaoMovItemTotaisPadrao::InicializaVariaveis();
  FBcICMSSTLay = FVlrICMSSTLay = TRegistroImportacao::cMoedaNaoDada;
}

bool TImportacaoMovItemSaiC590::GravaRegistro() const {
  if (TextoDadoImportacao(FCSTLay)) return true;
  for (Currency v : {FAliqLay, FVlrOperacaoLay, FBcICMSLay, FVlrICMSLay, FBcICMSSTLay, FVlrICMSSTLay, FVlrNTribLay})
    if (v > Currency()) return true;
  return false;
}

void TImportacaoMovItemSaiC590::SetRegistro() {
  if (!FDAOC590 || !GravaRegistro()) return;
  if (FCodNatLay <= 0 && FOrdemLay <= 0) return;
  FItemAtual = GetOrdemItem();
  if (FItemAtual <= 0) return;
  TDAOFactory& d = *FDAOC590;
  PosicionaLinha(d, false);
  TRegistroImportacao::GravaSessao(d);
  TRegistroImportacao::Soma(d, "BDALIQICMS", FAliqLay);
  TRegistroImportacao::Soma(d, "BDVLROPERACAO", FVlrOperacaoLay);
  TRegistroImportacao::Soma(d, "BDBCICMS", FBcICMSLay);
  TRegistroImportacao::Soma(d, "BDVLRICMS", FVlrICMSLay);
  TRegistroImportacao::Soma(d, "BDBCICMSST", FBcICMSSTLay);
  TRegistroImportacao::Soma(d, "BDVLRICMSST", FVlrICMSSTLay);
  TRegistroImportacao::Soma(d, "BDVLRNTRIBICMS", FVlrNTribLay);
  Lembra();
  d.Post();
}

// ---- D590 of incoming entries ---------------------------------------------------------------------

void TImportacaoMovItemEntD590::InicializaVariaveis() {
  TImportacaoMovItemTotaisPadrao::InicializaVariaveis();
  FBcICMSUFLay = FVlrICMSUFLay = TRegistroImportacao::cMoedaNaoDada;
}

bool TImportacaoMovItemEntD590::GravaRegistro() const {
  if (TextoDadoImportacao(FCSTLay)) return true;
  for (Currency v : {FAliqLay, FVlrOperacaoLay, FBcICMSLay, FVlrICMSLay, FBcICMSUFLay, FVlrICMSUFLay, FVlrNTribLay})
    if (v > Currency()) return true;
  return false;
}

void TImportacaoMovItemEntD590::SetRegistro(bool prSomaAliq) {
  if (!FDAOD590 || !GravaRegistro()) return;
  if (FCodNatLay <= 0 && FOrdemLay <= 0) return;
  FItemAtual = GetOrdemItem();
  if (FItemAtual <= 0) return;
  TDAOFactory& d = *FDAOD590;
  const Currency wAliq = FAliqLay > Currency() ? FAliqLay : Currency();
  const bool wExiste = d.SearchKey("BDCODEMP;BDCHAVE;BDORDEM;BDCODCSTICMS;BDALIQICMS",
                                   {Variant(FCodEmpLay), Variant(FChaveLay), Variant(FItemAtual),
                                    Variant(CodigoCST(d)), Variant(wAliq)});
  if (wExiste && FIgnoraRepetidos) return;
  PosicionaLinha(d, wExiste);
  if (d.FN("BDCODCSTICMS").IsNull()) d.FN("BDCODCSTICMS").SetAsInteger(0);
  if (TRegistroImportacao::Dado(FAliqLay)) {
    if (prSomaAliq)
      d.FN("BDALIQICMS").SetAsCurrency(FAliqLay);
    else
      GravaAliquotaImportacao(d, "BDALIQICMS", FAliqLay);
  } else if (d.FN("BDALIQICMS").IsNull()) {
    d.FN("BDALIQICMS").SetAsCurrency(Currency());
  }
  TRegistroImportacao::Soma(d, "BDVLROPERACAO", FVlrOperacaoLay);
  TRegistroImportacao::Soma(d, "BDBCICMS", FBcICMSLay);
  TRegistroImportacao::Soma(d, "BDVLRICMS", FVlrICMSLay);
  TRegistroImportacao::Soma(d, "BDBCICMSUF", FBcICMSUFLay);
  TRegistroImportacao::Soma(d, "BDVLRICMSUF", FVlrICMSUFLay);
  TRegistroImportacao::Soma(d, "BDVLRNTRIBICMS", FVlrNTribLay);
  Lembra();
  d.Post();
}

}  // namespace escrita
