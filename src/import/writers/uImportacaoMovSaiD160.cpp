/*
 * Writes the loads of a transport exit (D160), the fiscal documents of each load (D162) and the
 * carried goods, resolving participants, cities and code tables on the way. All three writers
 * first test whether the record holds anything, then look for an existing row: a found one is
 * edited and gives its order, otherwise a row is appended with the next running order. That
 * running order restarts when the exit changes, and for D162 also when the load changes, so lines
 * must arrive grouped. The D162 writer depends on the D160 writer, through which it learns whether
 * the exit was stored before the import.
 */
#include "import/writers/uImportacaoMovSaiD160.h"

#include <cctype>
#include <memory>

#include "core/uTERCEIROMGR.h"
#include "entries/headers/uLancamentoPadraoMGR.h"
#include "entries/sped/uOKA_EMP_TD160CARGATRANS.h"
#include "entries/sped/uOKA_EMP_TMOVSAICARTR.h"
#include "import/writers/uImportacaoD100Padrao.h"
#include "import/writers/uImportacaoRegistroPadrao.h"
#include "platform/kvt/Dialogos.h"
#include "platform/kvt/dao/SQLMGR.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "platform/rtl/StrUtils.h"

namespace escrita {

namespace uImportacaoMovSaiD160_ {

using R = TRegistroImportacao;

// Decides for all three writers whether a text was given; surrounding spaces do not count.
bool Texto(const std::string& v) {
  const std::string t = Trim(v);
  return !t.empty() && t != R::cTextoNaoDado;
}

// The participant the manager is positioned on: its code, and its name from the manager's
// reference child when it has one, else from the manager.
TParticipanteCarga Posicionado(TDAOFactory& t) {
  TParticipanteCarga p;
  p.Codigo = t.FN("BDCODTER").AsInteger();
  // The child is searched by the participant's code, so its name is taken only when it has a row
  // for that same code.
  for (TDAOFactory* a : t.GetAggregates())
    if ((a->ClassNameIs("TTERCEIRO_REFMGR") || UpperCase(a->GetDataSetName()) == "TBTERCEIRO_REF") &&
        a->SearchKey("BDCODTER", {Variant(p.Codigo)}))
      p.Nome = TDAOFactory::CampoTexto(a, "BDNOMETER");
  // Also covers a reference row whose name is empty.
  if (p.Nome.empty()) p.Nome = TDAOFactory::CampoTexto(&t, "BDNOMETER");
  return p;
}

TParticipanteCarga NoGerenciador(TTERCEIROMGR* prTerceiros, int prCodigo, const std::string& prCNPJ,
                                 bool prCNPJSemCodigo) {
  if (!prTerceiros) return {};
  // The code is tried first. With prCNPJSemCodigo false, as both callers here pass it, a code that
  // is not found still falls through to the CNPJ: code 57 missing and a CNPJ that matches code 80
  // give participant 80. With true, a given code would rule out the CNPJ search.
  if (prCodigo >= 1 && prTerceiros->SearchKey("BDCODTER", {Variant(prCodigo)})) return Posicionado(*prTerceiros);
  if ((prCodigo < 1 || !prCNPJSemCodigo) && Texto(prCNPJ) &&
      prTerceiros->SearchKey("BDCGCTER", {Variant(prCNPJ)}))
    return Posicionado(*prTerceiros);
  // Callers recognise this empty result by testing for a code above 0.
  return {};
}

// A city of the header manager's registry by IBGE code, else by name and state; code above 0.
TCidadesImportacao::TCidade Cidade(TLancamentoPadraoMGR* prCabecalho, int prIBGE, const std::string& prNome,
                                   const std::string& prUF) {
  TCidadesImportacao::TCidade c;
  // A code that finds nothing does not end the search: name and state are then tried, and both
  // must be given.
  if (prIBGE >= 0) c = TCidadesImportacao::PorIBGE(prCabecalho, prIBGE);
  if (c.Codigo <= 0 && Texto(prNome) && Texto(prUF)) c = TCidadesImportacao::PorNome(prCabecalho, prNome, prUF);
  return c;
}

}  // namespace uImportacaoMovSaiD160_

// Spreads an NF-e access key over fixed groups with separators. The group lengths add up to 44,
// the length of such a key, and the 15 separators make the result 59 characters long; the third to
// seventh groups show the CNPJ in its usual 2.3.3/4-2 form.
std::string ChaveNFeMascarada(const std::string& prChave) {
  if (prChave == TRegistroImportacao::cTextoNaoDado) return prChave;
  std::string d;
  // Punctuation already present is dropped, so masking a masked key gives the same text again. The
  // unsigned char matters because isalnum is undefined for negative values.
  for (unsigned char c : prChave)
    if (std::isalnum(c)) d += static_cast<char>(c);
  if (d.empty()) return TRegistroImportacao::cTextoNaoDado;
  // Group lengths and the separator after each.
  static const std::pair<int, const char*> cGrupos[] = {{2, "-"}, {4, "-"}, {2, "."}, {3, "."}, {3, "/"}, {4, "-"},
                                                        {2, "-"}, {2, "-"}, {3, "-"}, {3, "."}, {3, "."}, {3, "-"},
                                                        {3, "."}, {3, "."}, {3, "-"}, {1, ""}};
  std::string r;
  size_t p = 0;
  for (const auto& [n, sep] : cGrupos) {
    // The guard keeps substr from throwing once the groups run past the end. A short key keeps
    // every separator: "3524" starts as "35-24-" and is followed only by the remaining
    // punctuation.
    if (p < d.size()) r += d.substr(p, n);
    p += n;
    r += sep;
  }
  // Characters beyond the 44th are kept, appended without separators.
  if (p < d.size()) r += d.substr(p);
  return r;
}

// ---- D160 -----------------------------------------------------------------------------------------

bool TImportacaoMovSaiD160::TPessoa::Dado() const { return Codigo >= 0 && uImportacaoMovSaiD160_::Texto(CNPJ); }

// The transport types are read through a lookup of the writer's own, which SetRegistro searches by
// BDCODEXPTRAN.
TImportacaoMovSaiD160::TImportacaoMovSaiD160(TComponent*)
    : FTiposTransporte(std::make_unique<TRegistroLeitura>(
          "select BDCODTRAN, BDCODEXPTRAN, BDDESCTRAN from OKA_BASE_TTABTIPOTRAN")) {
  InicializaVariaveis();
}

TImportacaoMovSaiD160::~TImportacaoMovSaiD160() = default;

void TImportacaoMovSaiD160::InicializaVariaveis() {
  // An order of -1 makes ExisteRegistro answer false, so a record whose order is not set is
  // appended. The running order and the previous exit are not reset here.
  FCodEmpLay = FChaveLay = FOrdemD160Lay = FCidColetaLay = FCidEntregaLay = FCodTranLay = -1;
  for (TPessoa* p : {&FRem, &FDest, &FColeta, &FEntrega}) {
    p->Codigo = p->Alteracao = -1;
    p->CNPJ = p->IE = p->Nome = TRegistroImportacao::cTextoNaoDado;
  }
  for (TCidadeLay* c : {&FCidRem, &FCidDest}) {
    c->IBGE = -1;
    c->Nome = c->UF = TRegistroImportacao::cTextoNaoDado;
  }
  FNrDespachoLay = TRegistroImportacao::cTextoNaoDado;
}

bool TImportacaoMovSaiD160::GravaRegistro() const {
  using uImportacaoMovSaiD160_::Texto;
  // A participant counts only with both a code from 0 up and a CNPJ, and a city given by name only
  // together with its state. Marks, names and state registrations alone do not make a row.
  return FRem.Dado() || FDest.Dado() || Texto(FNrDespachoLay) || FCidRem.IBGE >= 0 || FCidDest.IBGE >= 0 ||
         (Texto(FCidRem.Nome) && Texto(FCidRem.UF)) || (Texto(FCidDest.Nome) && Texto(FCidDest.UF)) ||
         FColeta.Dado() || FEntrega.Dado() || FCidColetaLay >= 0 || FCidEntregaLay >= 0 || FCodTranLay >= 0;
}

bool TImportacaoMovSaiD160::ExisteRegistro() {
  // Without an order there is no key to search. When the search succeeds, the manager stays on the
  // row, which SetRegistro then edits.
  if (FOrdemD160Lay < 0) return false;
  return FDAOD160->SearchKey("BDCODEMP;BDCHAVE;BDORDEMCARTRANS",
                             {Variant(FCodEmpLay), Variant(FChaveLay), Variant(FOrdemD160Lay)});
}

TParticipanteCarga TImportacaoMovSaiD160::SetDadosTerceiros(int prCodigo, int, const std::string& prCNPJ) {
  // The mark is ignored; the final false allows the CNPJ to be tried when the code is not found.
  return uImportacaoMovSaiD160_::NoGerenciador(FDAOTerceiro, prCodigo, prCNPJ, false);
}

void TImportacaoMovSaiD160::SetRegistro() {
  if (!FDAOD160) return;
  if ((FDAOLancPadrao && FDAOLancPadrao->GetExisteLancamento()) || !GravaRegistro()) return;
  // One participant marked 1 without a participants manager refuses the whole load, before a row
  // is opened or a number used.
  if (!FDAOTerceiro &&
      (FRem.Alteracao == 1 || FDest.Alteracao == 1 || FColeta.Alteracao == 1 || FEntrega.Alteracao == 1)) {
    DlgWarOk("Faltou setar o DAO de Terceiros");
    return;
  }
  TDAOFactory& d = *FDAOD160;
  if (ExisteRegistro()) {
    d.Edit();
    // An edited row gives its own order and leaves FOrdem alone: after loads 1 and 2 are appended,
    // editing load 1 sets FOrdemD160 to 1 and the next append for that exit is still 3.
    FOrdemD160 = d.FN("BDORDEMCARTRANS").AsInteger();
  } else {
    if (FCodEmpLay != FEmpAnterior || FChaveLay != FChaveAnterior) FOrdem = 0;
    ++FOrdem;
    d.Append();
    d.FN("BDORDEMCARTRANS").SetAsInteger(FOrdem);
    FOrdemD160 = FOrdem;
  }
  d.FN("BDCODEMP").SetAsInteger(FCodEmpLay);
  d.FN("BDCHAVE").SetAsInteger(FChaveLay);
  // Collects whether the load has collection, delivery or transport type data; it ends up in
  // BDGERAD161.
  bool wD161 = false;
  const std::string n = TRegistroImportacao::cTextoNaoDado;
  const bool wSessao = d.GetHugeFileForTpIntegracao();
  if (wSessao) TRegistroImportacao::GravaSessao(d);
  // Each participant found: its code, name, mark (1: one the same import adds, re-keyed at the
  // confirmation) and CNPJ, staged as in memory (the review and the server's link read them there).
  struct {
    TPessoa* P;
    const char* Codigo;
    const char* Nome;
    const char* Alteracao;
    const char* CNPJ;
    bool D161;
  } wPessoas[] = {{&FRem, "BDCODTERREMETENTE", "bdNOMEREMETENTE", "bdALTCODTERREMETENTE", "BDCNPJ", false},
                  {&FDest, "BDCODTERDESTINATARIO", "bdNOMEDESTINATARIO", "BDALTCODTERDESTINATARIO", "BDCNPJ2", false},
                  {&FColeta, "BDCODTERCOLETA", "bdNOMETERCOLETA", "BDALTCODTERCOLETA", "BDCNPJ3", true},
                  {&FEntrega, "BDCODTERENTREGA", "bdNOMETERENTREGA", "BDALTCODTERENTREGA", "BDCNPJ4", true}};
  for (const auto& w : wPessoas) {
    // The search moves the participants manager, but the result holds its own code and name, so
    // the next pass may move it again.
    const TParticipanteCarga p = SetDadosTerceiros(w.P->Codigo, w.P->Alteracao, w.P->CNPJ);
    if (p.Codigo > 0) {
      d.FN(w.Codigo).SetAsInteger(p.Codigo);
      GravaColunaRevisao(d, w.Nome, Variant(p.Nome));
      wD161 = wD161 || w.D161;
    }
    // Mark and CNPJ are written even when the participant was not found, so the row still tells
    // whom the source named.
    if (w.P->Alteracao >= 0) GravaColunaRevisao(d, w.Alteracao, Variant(w.P->Alteracao));
    if (w.P->CNPJ != n) {
      // In bulk mode the CNPJ alone is enough to set the flag, since the participant may not have
      // been found yet.
      GravaColunaRevisao(d, w.CNPJ, Variant(w.P->CNPJ));
      // A staged collection or delivery place given by its CNPJ keeps its D161 line.
      wD161 = wD161 || (wSessao && w.D161);
    }
  }
  // BDIETER takes the sender's registration in both modes; bulk mode also fills one column for the
  // sender and one for the recipient.
  GravaIEImportacao(d, "BDIETER", FRem.IE);
  if (wSessao) {
    GravaIEImportacao(d, "BDIETERREMETENTE", FRem.IE);
    GravaIEImportacao(d, "BDIETERDESTINATARIO", FDest.IE);
  }
  // Trimmed only for the comparison; the number is stored as given.
  if (Trim(FNrDespachoLay) != n) d.FN("BDNRDESPACHO").SetAsString(FNrDespachoLay);
  for (auto [c, cod, nome] : {std::tuple{&FCidRem, "BDCODCIDREMETENTE", "bdNOMECIDREMETENTE"},
                              std::tuple{&FCidDest, "BDCODCIDDESTINATARIO", "bdNOMECIDDESTINATARIO"}}) {
    const auto wCid = uImportacaoMovSaiD160_::Cidade(FDAOLancPadrao, c->IBGE, c->Nome, c->UF);
    // A city that is not found skips its code and name together, so the two columns cannot
    // disagree.
    if (wCid.Codigo <= 0) continue;
    d.FN(cod).SetAsInteger(wCid.Codigo);
    GravaColunaRevisao(d, nome, Variant(wCid.Nome));
  }
  for (auto [ibge, cod, nome] : {std::tuple{FCidColetaLay, "BDCODCIDCOLETA", "bdNOMECIDCOLETA"},
                                 std::tuple{FCidEntregaLay, "BDCODCIDENTREGA", "bdNOMECIDENTREGA"}}) {
    // Collection and delivery cities come by IBGE code only, without a fallback to the name, and a
    // found one sets the D161 flag.
    if (ibge < 0) continue;
    const auto wCid = TCidadesImportacao::PorIBGE(FDAOLancPadrao, ibge);
    if (wCid.Codigo <= 0) continue;
    d.FN(cod).SetAsInteger(wCid.Codigo);
    GravaColunaRevisao(d, nome, Variant(wCid.Nome));
    wD161 = true;
  }
  if (FCodTranLay >= 0) {
    // The source gives the external code. BDCODTRAN receives the registry's own code for it, and
    // BDCODEXPTRAN the external one as text; an unknown code writes none of the three columns and
    // leaves the flag as it was.
    if (TDAOFactory* t = FTiposTransporte->Busca(d, "BDCODEXPTRAN", {Variant(FCodTranLay)})) {
      d.FN("BDCODTRAN").SetAsInteger(t->FN("BDCODTRAN").AsInteger());
      GravaColunaRevisao(d, "BDCODEXPTRAN", Variant(std::to_string(FCodTranLay)));
      GravaColunaRevisao(d, "BDDESCTRAN", Variant(t->FN("BDDESCTRAN").AsString()));
      wD161 = true;
    }
  }
  // Stored as the text "True" or "False", not as a boolean. It must come after all the steps above
  // that can set the flag.
  GravaColunaRevisao(d, "BDGERAD161", Variant(std::string(wD161 ? "True" : "False")));
  FEmpAnterior = FCodEmpLay;
  FChaveAnterior = FChaveLay;
  d.Post();
}

// ---- D162 -----------------------------------------------------------------------------------------

TImportacaoMovSaiD162::TImportacaoMovSaiD162(TComponent*)
    : FTiposDocumento(std::make_unique<TRegistroLeitura>("select BDCODDOCFIS, BDDOCFIS from OKA_BASE_TTABDOCFIS")) {
  InicializaVariaveis();
}

TImportacaoMovSaiD162::~TImportacaoMovSaiD162() = default;

void TImportacaoMovSaiD162::InicializaVariaveis() {
  FCodEmpLay = FChaveLay = FOrdemCarTransLay = FNrDocLay = -1;
  FCodDocFisLay = FSerieLay = FChaveNFELay = TRegistroImportacao::cTextoNaoDado;
  // A date of -1 stands for not given; SetRegistro writes only dates above 0.
  FDtDocLay = TDateTime(-1);
  for (Currency* v : {&FVlrDocLay, &FVlrMerLay, &FQtdVolLay, &FPesoBrutoLay, &FPesoLiqLay})
    *v = TRegistroImportacao::cMoedaNaoDada;
}

bool TImportacaoMovSaiD162::GravaRegistro() const {
  using uImportacaoMovSaiD160_::Texto;
  // Number, date and amounts must be above 0 to count, so a record with only zeros in them does
  // not qualify through these tests.
  if (Texto(FCodDocFisLay) || Texto(FSerieLay) || FNrDocLay > 0 || FDtDocLay.Value > 0) return true;
  for (Currency v : {FVlrDocLay, FVlrMerLay, FQtdVolLay, FPesoBrutoLay, FPesoLiqLay})
    if (v > Currency()) return true;
  return Trim(FChaveNFELay) != TRegistroImportacao::cTextoNaoDado;
}

bool TImportacaoMovSaiD162::ExisteRegistro() {
  // Without an NF-e key, or with a company or exit key not above 0, nothing is searched and the
  // document is appended.
  if (FChaveNFELay.empty() || FChaveNFELay == TRegistroImportacao::cTextoNaoDado || FCodEmpLay <= 0 || FChaveLay <= 0)
    return false;
  // The load is not part of the search: a document already stored under another load of the same
  // exit is edited, and SetRegistro then gives it the current load's order.
  return FDAOD162->SearchKey("BDCODEMP;BDCHAVE;BDCHAVENFE",
                             {Variant(FCodEmpLay), Variant(FChaveLay), Variant(FChaveNFELay)});
}

void TImportacaoMovSaiD162::SetRegistro() {
  if (!FDAOD162 || !FD160) return;
  // The header manager is reached through the D160 writer, so FD160 must be set even though its
  // row is not touched here.
  if (FD160->GetDAOLancPadrao() && FD160->GetDAOLancPadrao()->GetExisteLancamento()) return;
  if (!GravaRegistro()) return;
  TDAOFactory& d = *FDAOD162;
  if (ExisteRegistro()) {
    d.Edit();
    FOrdemD162 = d.FN("BDORDEMDOCFIS").AsInteger();
  } else {
    // Documents are numbered within their load: two in load 1 and one in load 2 get 1, 2, 1.
    if (FCodEmpLay != FEmpAnterior || FChaveLay != FChaveAnterior || FOrdemCarTransLay != FCargaAnterior) FOrdem = 0;
    ++FOrdem;
    d.Append();
    d.FN("BDORDEMDOCFIS").SetAsInteger(FOrdem);
    FOrdemD162 = FOrdem;
  }
  TRegistroImportacao::GravaSessao(d);
  d.FN("BDCODEMP").SetAsInteger(FCodEmpLay);
  d.FN("BDCHAVE").SetAsInteger(FChaveLay);
  d.FN("BDORDEMCARTRANS").SetAsInteger(FOrdemCarTransLay);
  const std::string n = TRegistroImportacao::cTextoNaoDado;
  if (Trim(FCodDocFisLay) != n) {
    // An unknown document type leaves BDCODDOCFIS as it was; the rest of the document is still
    // written.
    if (TDAOFactory* t = FTiposDocumento->Busca(d, "BDDOCFIS", {Variant(Trim(FCodDocFisLay))}))
      d.FN("BDCODDOCFIS").SetAsInteger(t->FN("BDCODDOCFIS").AsInteger());
  }
  if (Trim(FSerieLay) != n) d.FN("BDSERIE").SetAsString(Trim(FSerieLay));
  if (Trim(FChaveNFELay) != n) d.FN("BDCHAVENFE").SetAsString(Trim(FChaveNFELay));
  if (FNrDocLay >= 0) d.FN("BDNRDOC").SetAsInteger(FNrDocLay);
  if (FDtDocLay.Value > 0) d.FN("BDDTDOC").SetAsDateTime(FDtDocLay);
  // The same NF-e key twice in one exit edits one row, so values of 100 and 40 leave 140 in
  // BDVLRDOC.
  TRegistroImportacao::Soma(d, "BDVLRDOC", FVlrDocLay);
  TRegistroImportacao::Soma(d, "BDVLRMER", FVlrMerLay);
  TRegistroImportacao::Soma(d, "BDQTDVOL", FQtdVolLay);
  TRegistroImportacao::Soma(d, "BDPESOBRUTO", FPesoBrutoLay);
  TRegistroImportacao::Soma(d, "BDPESOLIQ", FPesoLiqLay);
  FEmpAnterior = FCodEmpLay;
  FChaveAnterior = FChaveLay;
  FCargaAnterior = FOrdemCarTransLay;
  d.Post();
}

// ---- carried goods --------------------------------------------------------------------------------

TImportacaoMovSaiCarTr::TImportacaoMovSaiCarTr(TComponent*) { InicializaVariaveis(); }

void TImportacaoMovSaiCarTr::SetChaveNFELay(const std::string& v) {
  if (v == TRegistroImportacao::cTextoNaoDado) {
    FChaveNFELay = v;
    return;
  }
  // Only digits are kept, so "3524-01" becomes "352401" and differently punctuated copies of a key
  // find the same row. A text without digits becomes the marker and counts as not given.
  const std::string d = SoNumeros(v);
  FChaveNFELay = d.empty() ? std::string(TRegistroImportacao::cTextoNaoDado) : d;
}

void TImportacaoMovSaiCarTr::InicializaVariaveis() {
  FCodEmpLay = FChaveLay = FCodTerLay = FAltCodTerLay = FNrNotaLay = FModelNotaLay = -1;
  FCNPJTerLay = FSerieNotaLay = FChaveNFELay = FIETerLay = TRegistroImportacao::cTextoNaoDado;
  FDataEmiLay = TDateTime(-1);
  for (Currency* v : {&FValTotLay, &FValMercLay, &FQtdVolLay, &FPesoBrutoLay, &FPesoLiquiLay})
    *v = TRegistroImportacao::cMoedaNaoDada;
}

bool TImportacaoMovSaiCarTr::GravaRegistro() const {
  using uImportacaoMovSaiD160_::Texto;
  // Looser than the D162 test: a participant code, note number or model of 0 already counts,
  // though SetRegistro writes the numbers to the row only when they are above 0.
  if (FCodTerLay >= 0 || Texto(FCNPJTerLay) || FNrNotaLay >= 0 || FModelNotaLay >= 0 || FDataEmiLay.Value > -1 ||
      Texto(FSerieNotaLay))
    return true;
  for (Currency v : {FValTotLay, FValMercLay, FQtdVolLay, FPesoBrutoLay, FPesoLiquiLay})
    if (TRegistroImportacao::Dado(v)) return true;
  return FChaveNFELay != TRegistroImportacao::cTextoNaoDado;
}

bool TImportacaoMovSaiCarTr::ExisteRegistro() {
  // Goods without an NF-e key are appended each time, as no other column identifies them.
  if (FChaveNFELay.empty() || FChaveNFELay == TRegistroImportacao::cTextoNaoDado || FCodEmpLay <= 0 || FChaveLay <= 0)
    return false;
  return FDAOCarTr->SearchKey("BDCODEMP;BDCHAVE;BDCHAVENFE",
                              {Variant(FCodEmpLay), Variant(FChaveLay), Variant(FChaveNFELay)});
}

TParticipanteCarga TImportacaoMovSaiCarTr::SetDadosTerceiros() {
  TParticipanteCarga p = uImportacaoMovSaiD160_::NoGerenciador(FDAOTerceiro, FCodTerLay, FCNPJTerLay, false);
  // Participants the import itself holds come first. In bulk mode the search ends here and the
  // registry is not queried.
  if (p.Codigo > 0 || !FDAOCarTr || FDAOCarTr->GetHugeFileForTpIntegracao()) return p;
  // Not among the import's participants: the registry, by code, else by CNPJ or nickname.
  if (FCodTerLay > 0) {
    // The returned manager is owned here and freed on leaving the block; when it has no row, the
    // search goes on with the CNPJ.
    std::unique_ptr<TTERCEIROMGR> t(TTERCEIROMGR::getParticipantePorDoc("BDCODTER", Variant(FCodTerLay)));
    if (t && t->Active() && !t->Eof()) return {t->FN("BDCODTER").AsInteger(), TDAOFactory::CampoTexto(t.get(), "BDNOMETER")};
  }
  if (!uImportacaoMovSaiD160_::Texto(FCNPJTerLay)) return p;
  std::unique_ptr<TSQLMGR> q(TSQLMGR::CreateMgr(nullptr));
  // Set before the command is opened, so the query runs on the same connection as the goods'
  // manager.
  q->SetConexao(&FDAOCarTr->Conexao());
  // The one source text is compared with both CNPJ and nickname. If several participants match,
  // the order and "first 1" pick the lowest code.
  TTextoSQL s("select first 1 bdCODTER, bdNOMETER from vw_tterceiro where bdcgcter = ");
  s.Literal(FCNPJTerLay);
  s << " or bdAPELIDOTER = ";
  s.Literal(FCNPJTerLay);
  s << " order by bdCODTER";
  q->CommandText(s.Texto(), eaOpen);
  if (!q->Eof()) p = {q->FN("BDCODTER").AsInteger(), TDAOFactory::CampoTexto(q.get(), "BDNOMETER")};
  return p;
}

void TImportacaoMovSaiCarTr::SetRegistro() {
  if (!FDAOCarTr) return;
  if ((FDAOLancPadrao && FDAOLancPadrao->GetExisteLancamento()) || !GravaRegistro()) return;
  TDAOFactory& d = *FDAOCarTr;
  if (ExisteRegistro()) {
    d.Edit();
    FOrdemCarTr = d.FN("BDORDEM").AsInteger();
  } else {
    // The order runs over all goods of the exit; editing an existing row does not advance it.
    if (FCodEmpLay != FEmpAnterior || FChaveLay != FChaveAnterior) FOrdem = 0;
    ++FOrdem;
    d.Append();
    d.FN("BDORDEM").SetAsInteger(FOrdem);
    FOrdemCarTr = FOrdem;
  }
  d.FN("BDCODEMP").SetAsInteger(FCodEmpLay);
  d.FN("BDCHAVE").SetAsInteger(FChaveLay);
  TRegistroImportacao::GravaSessao(d);
  const TParticipanteCarga p = SetDadosTerceiros();
  if (p.Codigo > 0) {
    d.FN("BDCODTER").SetAsInteger(p.Codigo);
    GravaColunaRevisao(d, "bdNOMETER", Variant(p.Nome));
  }
  const std::string n = TRegistroImportacao::cTextoNaoDado;
  // Kept even when no participant was found, in which case BDCODTER is not written.
  if (FCNPJTerLay != n) GravaColunaRevisao(d, "BDCNPJ", Variant(FCNPJTerLay));
  GravaIEImportacao(d, "BDIETER", FIETerLay);
  if (FAltCodTerLay >= 0) GravaColunaRevisao(d, "bdALTCODTER", Variant(FAltCodTerLay));
  if (FNrNotaLay > 0) d.FN("BDNRNOTA").SetAsInteger(FNrNotaLay);
  if (FModelNotaLay > 0) d.FN("BDMODELNOTA").SetAsInteger(FModelNotaLay);
  if (Trim(FSerieNotaLay) != n) d.FN("BDSERIENOTA").SetAsString(Trim(FSerieNotaLay));
  if (FDataEmiLay.Value > 0) d.FN("BDDATAEMI").SetAsDateTime(FDataEmiLay);
  // Added onto the row, so a repeated NF-e key accumulates: quantities of 3 and 4 leave 7.
  TRegistroImportacao::Soma(d, "BDVALTOT", FValTotLay);
  TRegistroImportacao::Soma(d, "BDVALMERC", FValMercLay);
  TRegistroImportacao::Soma(d, "BDQTDVOL", FQtdVolLay);
  TRegistroImportacao::Soma(d, "BDPESOBRUTO", FPesoBrutoLay);
  TRegistroImportacao::Soma(d, "BDPESOLIQUI", FPesoLiquiLay);
  // Later records with this key find the row through it; SetChaveNFELay has already reduced it to
  // digits.
  if (Trim(FChaveNFELay) != n) d.FN("BDCHAVENFE").SetAsString(Trim(FChaveNFELay));
  FEmpAnterior = FCodEmpLay;
  FChaveAnterior = FChaveLay;
  d.Post();
}

}  // namespace escrita
