// The plans of the company applied to an observation (C195/C595, D195) or adjustment (C197/C597) row
// an importer is writing: the row, in append or edit state, takes the codes, texts and amounts of
// the matched plan rows; the writer posts it (or drops it).

#include <functional>
#include <string>

#include "entries/sped/uOKA_EMP_TC195.h"
#include "plans/scripts/ValoresCalcBC.h"
#include "plans/engine/uOKA_BASE_TPLANOACOESTROCADBMGR.h"
#include "platform/rtl/StrUtils.h"

namespace escrita {

namespace uOKA_BASE_TPLANOACOESTROCADBMGRAplicaAjustes_ {

Currency MoedaAjuste(TDAOFactory* d, const char* c) {
  const TField* f = d ? d->FindField(c) : nullptr;
  return f ? f->AsCurrency() : Currency();
}
void GravaMoedaAjuste(TDAOFactory* d, const char* c, Currency v) {
  if (TField* f = d->FindField(c)) f->SetAsCurrency(v);
}
// The observation columns of a row matched with observation code prCodigo and name prNome.
void GravaObservacao(TDAOFactory* prDAO, int prCodigo, const std::string& prNome) {
  prDAO->FieldByName("BDCODOBS").SetAsInteger(prCodigo);
  if (TField* f = prDAO->FindField("BDNOMEOBS")) f->SetAsString(prNome);
  if (TField* f = prDAO->FindField("BDCODTIPO")) f->SetAsInteger(144);
  if (TField* f = prDAO->FindField("BDALTCODOBS")) f->SetAsInteger(prDAO->GetHugeFileForTpIntegracao() ? prCodigo : 0);
}

}  // namespace uOKA_BASE_TPLANOACOESTROCADBMGRAplicaAjustes_

using namespace uOKA_BASE_TPLANOACOESTROCADBMGRAplicaAjustes_;

std::string TOKA_BASE_TPLANOACOESTROCAMGR::TextoAcao(const char* prColuna) {
  const TField* f = FDAOAcoesExistentes ? FDAOAcoesExistentes->FindField(prColuna) : nullptr;
  return f && !f->IsNull() ? f->AsString() : std::string();
}

void TOKA_BASE_TPLANOACOESTROCAMGR::SetDadosSpedC195(TDAOFactory* prDAO,
                                                     const TPreencheParametroFiltroTroca& prPreencherParametro) {
  if (!prDAO) return;
  auto* wC195 = dynamic_cast<TOKA_EMP_TC195PADRAOMGR*>(prDAO);
  const bool wC595 = wC195 && wC195->GetTipoOperacao() == tpC595C597;
  const TTipoLancTroca wTipo = prDAO->InheritsFrom("TOKA_EMP_TC195ENTMGR") ? tltEntradas : tltSaidas;
  PercorrePlanosItemLanc(wTipo, wC595 ? "C595" : "C195", prPreencherParametro, prDAO, [&](int, TParametroFiltroTroca&) {
    const int wCodigo = StrToIntDef(Trim(TextoAcao(wC595 ? "BDCODOBSC595" : "BDCODOBSC195")), 0);
    if (wCodigo < 1) return true;
    GravaObservacao(prDAO, wCodigo, TextoAcao(wC595 ? "BDNOMEOBSC595" : "BDNOMEOBS"));
    if (wC595)
      if (TField* f = prDAO->FindField("BDTIPOOPERACAO"); f && Trim(f->AsString()).empty()) f->SetAsString("C595");
    return true;
  });
}

void TOKA_BASE_TPLANOACOESTROCAMGR::FiltraPlanosLinha(const TPreencheParametroFiltroTroca& prPreencherParametro) {
  PercorrePlanosItemLanc(tltAmbos, "", prPreencherParametro, nullptr, [](int, TParametroFiltroTroca&) { return true; });
}

void TOKA_BASE_TPLANOACOESTROCAMGR::SetDadosSpedD195(TDAOFactory* prDAO,
                                                     const TPreencheParametroFiltroTroca& prPreencherParametro) {
  if (!prDAO) return;
  const TTipoLancTroca wTipo = prDAO->InheritsFrom("TOKA_EMP_TD195ENTMGR") ? tltEntradas : tltSaidas;
  PercorrePlanosItemLanc(wTipo, "D195", prPreencherParametro, prDAO, [&](int, TParametroFiltroTroca&) {
    const int wCodigo = StrToIntDef(Trim(TextoAcao("BDCODOBSD195")), 0);
    if (wCodigo >= 1) GravaObservacao(prDAO, wCodigo, TextoAcao("BDNOMEOBS"));
    return true;
  });
}

void TOKA_BASE_TPLANOACOESTROCAMGR::SetDadosSpedC197(TDAOFactory* prDaoC197, TDAOFactory* prDAO,
                                                     TDAOFactory* prDaoItem, int prFormaTributacao,
                                                     TCADPRO_VINCMGR* prDAOCadProd,
                                                     const TPreencheParametroFiltroTroca& prPreencherParametro,
                                                     TTipoLancTroca prTipoLan) {
  if (!prDaoC197) return;
  auto* wC197 = dynamic_cast<Toka_emp_tc197PadraoMGR*>(prDaoC197);
  const bool wC597 = wC197 && wC197->GetIsC595();
  const TImpostoTroca wImposto = wC597 ? tiICMSC597 : tiICMSC197;
  TDAOFactory* A = prDaoC197;
  std::string wCodProdVinc;
  int wAltCodProd = 0;
  PercorrePlanosItemLanc(prTipoLan, "", prPreencherParametro, prDaoC197, [&](int k, TParametroFiltroTroca& prFiltro) {
    const bool wApenas = UpperCase(Trim(TextoAcao("BDAPENASGERARC195"))) == "TRUE";
    if (wC197) wC197->SetApenasGerarC195(wApenas);
    // The writer drops the adjustment and keeps the observation: no later plan is tried.
    if (wApenas) return false;
    const bool wProdutoDoLancamento = prDAO && prDAO->Active() && !prDAO->IsEmpty() && !prDAO->Eof() &&
                                      prDAO->FindField("BDCHAVE") && A->FindField("BDCHAVE") &&
                                      prDAO->FieldByName("BDCHAVE").AsInteger() == A->FieldByName("BDCHAVE").AsInteger();
    if (prDAO && prDAO->Active() && !prDAO->IsEmpty() && !prDAO->Eof()) {
      if (TField* f = prDAO->FindField("BDALTCODPROD"); f && !f->IsNull()) wAltCodProd = f->AsInteger();
      if (TField* f = prDAO->FindField("BDCODPRODVINC")) wCodProdVinc = f->AsString();
    }
    // The product: the line's registry code when it has one (else the one an earlier plan saw), else
    // the row's.
    const int wCodProd =
        wAltCodProd > 0 ? wAltCodProd : (A->FindField("BDCODPROD") ? A->FieldByName("BDCODPROD").AsInteger() : 0);
    GravaMoedaAjuste(A, "BDALIQICMS",
                     GetAliquota(k, MoedaAjuste(A, "BDALIQICMS"), wImposto, wCodProd, wCodProdVinc, !wCodProdVinc.empty(),
                                 prDAOCadProd, prFiltro.GetiNCMPROD(), prFormaTributacao, 0));
    TValoresCalcBC c;
    if (wProdutoDoLancamento) {
      c.VlrNFPROD = MoedaAjuste(prDAO, "BDVLRITEM");
      c.VlrDESPACE = MoedaAjuste(prDAO, "BDVLRDESPACESSORIA");
      c.VlrDESC = MoedaAjuste(prDAO, "BDVLRDESC");
      c.VlrABATNT = MoedaAjuste(prDAO, "BDVLRABATNT");
      c.VlrFRETE = MoedaAjuste(prDAO, "BDVLRFRETE");
      c.VlrIPI = MoedaAjuste(prDAO, "BDVLRIPI");
      c.VlrICMS = MoedaAjuste(prDAO, "BDVLRICMS");
      c.VlrVlrSEGURO = MoedaAjuste(prDAO, "BDVLRSEGURO");
      c.VlrFCP = MoedaAjuste(prDAO, "BDVLRFCP");
      c.VlrBCICMSST = MoedaAjuste(prDAO, "BDBCST");
      c.VlrBCICMS = MoedaAjuste(prDAO, "BDBCICMS");
      c.VlrICMSMONORETANT = MoedaAjuste(prDAO, "BDVLRICMSMONORETANT");
    } else if (prDaoItem) {
      c.VlrNFPROD = MoedaAjuste(prDaoItem, "BDVLRCONTAB");
      c.VlrIPI = MoedaAjuste(prDaoItem, "BDVLRIPI");
      c.VlrICMS = MoedaAjuste(prDaoItem, "BDVLRICMS");
      c.VlrBCICMSST = MoedaAjuste(prDaoItem, "BDBASEST");
      c.VlrBCICMS = MoedaAjuste(prDaoItem, "BDBASEICMS");
      c.VlrDESC = MoedaAjuste(prDaoItem, "BDDESCONTO");
    }
    PosicionaAcoes(k, A);
    const int wModo = CampoAcao(wC597 ? "BDVALORICMSC597ACAO" : "BDVALORICMSC197ACAO").AsInteger();
    const Currency wCalculado = GetBaseCalc(k, MoedaAjuste(A, "BDBICMS"), wImposto, &c, MoedaAjuste(A, "BDALIQICMS"),
                                            MoedaAjuste(A, "BDVLRICMS"), nullptr, Currency(), Currency(), prTipoLan);
    if (wModo >= 0 && wModo <= 2) {
      GravaMoedaAjuste(A, "BDBICMS", wCalculado);
    } else if (wModo == 3) {
      GravaMoedaAjuste(A, "BDOUTVLR", wCalculado);
      GravaMoedaAjuste(A, "BDBICMS", Currency());
    } else if (wModo == 4) {
      GravaMoedaAjuste(A, "BDVLRICMS", wCalculado);
    }
    if (wModo != 4)
      GravaMoedaAjuste(A, "BDVLRICMS", GetValor(k, MoedaAjuste(A, "BDVLRICMS"), wImposto, MoedaAjuste(A, "BDALIQICMS"),
                                                MoedaAjuste(A, "BDBICMS")));
    const int wAju = StrToIntDef(Trim(TextoAcao(wC597 ? "BDCODAJUC597" : "BDCODAJUC197")), 0);
    if (wAju >= 1)
      if (TField* f = A->FindField("BDCODAJU")) f->SetAsInteger(wAju);
    if (TField* f = A->FindField("BDBENEFICIO"))
      f->SetAsString(UpperCase(Trim(TextoAcao(wC597 ? "BDBENEFICIOC597" : "BDBENEFICIO"))) == "TRUE" ? "TRUE" : "FALSE");
    const std::string wCompl = TextoAcao(wC597 ? "BDDESCCOMPLC597" : "BDDESCCOMPLC197");
    if (!Trim(wCompl).empty())
      if (TField* f = A->FindField("BDDESCCOMPL")) f->SetAsString(wCompl);
    return true;
  });
}

}  // namespace escrita
