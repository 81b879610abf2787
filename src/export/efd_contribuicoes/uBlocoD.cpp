// The block D writer: the establishments of D010, the transport services taken (D100) and rendered
// (D200) gathered from the document datasets, and the D300 lines of the database.

#include "export/efd_contribuicoes/uBlocoD.h"

#include <set>
#include <utility>
#include <vector>

#include "export/efd_contribuicoes/uBloco0.h"
#include "export/efd_contribuicoes/uBlocoM.h"
#include "export/efd_contribuicoes/uCamposLinha.h"
#include "export/efd_contribuicoes/uDaoAgregado.h"
#include "export/efd_contribuicoes/uDaoLanBlocoC.h"
#include "export/efd_contribuicoes/uGuardaCodigo.h"
#include "export/efd_contribuicoes/uListaObjetos.h"
#include "export/efd_contribuicoes/uRegistrosBlocoD.h"
#include "export/efd_contribuicoes/uRegistrosEfdContribuicoes.h"
#include "platform/enlace/StringListWriter.h"
#include "platform/kvt/String_KVT.h"
#include "platform/kvt/VerificaoNotasCanceladas.h"
#include "platform/kvt/dao/DAOFactory.h"
#include "platform/rtl/SysUtils.h"

namespace escrita::contribuicoes {

namespace uBlocoD_ {

using namespace campos;
inline int Inteiro(TDAOFactory& d, const char* prCampo) { return campos::Numero(d, prCampo); }
inline Currency Moeda(TDAOFactory& d, const char* prCampo) { return campos::Valor(d, prCampo); }

// A date of a holder's key: dd/mm/yyyy written from the value, whatever the locale.
std::string DataChave(TDateTime prData) { return FormatDateTime("dd/mm/yyyy", prData); }

std::string Inteiro(int prValor) { return std::to_string(prValor); }

// The issuer of a document taken: 0 own issue, 1 a third party (also when not told).
int Emitente(TDAOFactory& d) {
  TField* f = d.FindField("BDEMITENTE");
  return f && !f->IsNull() && f->AsInteger() == 0 ? 0 : 1;
}

// The processes the document under the cursor cites, into a holder list keyed by number and origin
// (a process cited by several documents of one holder is listed once).
template <class TProc>
void Processos(TDAOFactory& d, int prEmp, int prChave, TListaObjetos& prLista) {
  if (auto* wDoc = dynamic_cast<TDaoLanBlocoC*>(&d))
    AnotaProcessos<TProc>(wDoc->ProcessosDocumento(prEmp, prChave), prLista);
}

// The key of a document taken (D100, D500): two rows of the same day, participant, series,
// sub-series, kind, number and model are one document.
std::string ChaveDocumento(TDAOFactory& d) {
  return DataChave(Data(d, "BDDATAEMISSAO")) + "|" + Texto(d, "BDCODTER") + "|" + Texto(d, "BDSERIE") + "|" +
         Texto(d, "BDSUBSERIE") + "|" + Texto(d, "BDESPECIE") + "|" + Texto(d, "BDNUMDOCINI") + "|" +
         Texto(d, "BDMODELO");
}

// The holder of a document taken (D100, D500) under its key. A new one takes the document's
// identification (operation, issuer, participant, model, situation, series, sub-series, kind, number,
// dates) and the row's document and service value, ICMS base and ICMS; an existing one adds those
// values. Answers the holder and whether it is new (the caller fills the register's own fields).
template <class T>
std::pair<T*, bool> DocumentoTomado(TDAOFactory& d, TListaObjetos& prLista, const std::string& prChave,
                                    Currency prContab) {
  if (const int i = prLista.IndexOf(prChave); i >= 0) {
    T* h = prLista.Objeto<T>(i);
    h->VL_DOC += prContab;
    h->VL_SERV += prContab;
    h->VL_BC_ICMS += Moeda(d, "BDBASEICMS");
    h->VL_ICMS += Moeda(d, "BDVLRICMS");
    return {h, false};
  }
  auto w = std::make_unique<T>();
  T* h = w.get();
  w->IND_OPER = Inteiro(d, "BDIND_OPER");
  w->IND_EMIT = Emitente(d);
  w->COD_PART = Inteiro(d, "BDCODTER");
  w->COD_MOD = Inteiro(d, "BDMODELO");
  w->COD_MODSTR = Texto(d, "BDMODELOSTR");
  w->COD_SIT = Inteiro(d, "BDCODSITNF");
  w->SER = Texto(d, "BDSERIE");
  w->SUB = Texto(d, "BDSUBSERIE");
  w->ESP = Texto(d, "BDESPECIE");
  w->NUM_DOC = StrToIntDef(Texto(d, "BDNUMDOCINI"), 0);
  w->DT_DOC = Data(d, "BDDATAEMISSAO");
  w->DT_A_P = Data(d, "BDDATAENTRADAENT");
  w->VL_DOC = w->VL_SERV = prContab;
  w->VL_BC_ICMS = Moeda(d, "BDBASEICMS");
  w->VL_ICMS = Moeda(d, "BDVLRICMS");
  prLista.AddObject(prChave, std::move(w));
  return {h, true};
}

// The rows of a document come one per product line: an item (BDORDEM) counts at its first row only.
class TItens {
public:
  bool Novo(int prOrdem) {
    if (FTemOrdem && prOrdem == FOrdemAnterior) return false;
    FTemOrdem = true;
    FOrdemAnterior = prOrdem;
    return true;
  }

private:
  bool FTemOrdem = false;
  int FOrdemAnterior = 0;
};

// The columns of a row that give a PIS or COFINS child of a document taken (D101/D105, D501/D505),
// and the child's fields they fill.
struct TColunasFilho {
  const char* Reg;
  const char* Cst;
  const char* Aliq;
  const char* Base;
  const char* Valor;
};
template <class T>
struct TCamposFilho {
  std::string T::*Cst;
  Currency T::*Aliq;
  Currency T::*Base;
  Currency T::*Valor;
};

// The PIS or COFINS child under its key: a new one takes the CST, rate, item value, base and value;
// an existing one adds the item value and, with prSomaBase, the base and value. Answers the child and
// whether it is new (the caller fills the rest).
template <class T>
std::pair<T*, bool> Filho(TListaObjetos& prLista, const std::string& prChave, const TCamposFilho<T>& m,
                          const std::string& prCst, Currency prAliq, Currency prItem, Currency prBase,
                          Currency prValor, bool prSomaBase) {
  if (const int j = prLista.IndexOf(prChave); j >= 0) {
    auto* w = prLista.Objeto<T>(j);
    w->VL_ITEM += prItem;
    if (prSomaBase) {
      (*w).*m.Base += prBase;
      (*w).*m.Valor += prValor;
    }
    return {w, false};
  }
  auto w = std::make_unique<T>();
  T* p = w.get();
  (*w).*m.Cst = prCst;
  (*w).*m.Aliq = prAliq;
  w->VL_ITEM = prItem;
  (*w).*m.Base = prBase;
  (*w).*m.Valor = prValor;
  prLista.AddObject(prChave, std::move(w));
  return {p, true};
}

// The row into its PIS or COFINS child under the row's CST (a row without one has no child) and,
// with prFrete, its freight nature, credit base and rate too (D101/D105). A new child takes the
// row's figures (prNovo fills the rest with the register's name); an existing one adds the item value
// and, the first time the document reaches it (prSomados: the children it reached), the document's
// base and value.
template <class T, class FNovo>
void SomaFilho(TDAOFactory& d, TListaObjetos& prLista, const TColunasFilho& c, const TCamposFilho<T>& m,
               const std::string& prNatBC, const std::string* prFrete, Currency prItem,
               std::set<std::string>& prSomados, FNovo prNovo) {
  const std::string wCst = Cst(d, c.Cst);
  if (wCst.empty()) return;
  const Currency wAliq = Moeda(d, c.Aliq);
  const std::string k =
      prFrete ? *prFrete + "|" + prNatBC + "|" + arquivo::Valor(wAliq, 4) + "|" + wCst : wCst;
  const bool wPrimeira = prSomados.insert(c.Reg + k).second;
  auto [w, wNovo] = Filho(prLista, k, m, wCst, wAliq, prItem, Moeda(d, c.Base), Moeda(d, c.Valor), wPrimeira);
  if (!wNovo) return;
  w->NAT_BC_CRED = prNatBC;
  prNovo(*w, c.Reg);
}
// The PIS and the COFINS fields of a child (every block D child names them alike).
template <class T>
constexpr TCamposFilho<T> cPis{&T::CST_PIS, &T::ALIQ_PIS, &T::VL_BC_PIS, &T::VL_PIS};
template <class T>
constexpr TCamposFilho<T> cCofins{&T::CST_COFINS, &T::ALIQ_COFINS, &T::VL_BC_COFINS, &T::VL_COFINS};

// The PIS and COFINS of an outgoing row of D200, read before the rows are apportioned.
struct TLinhaD200 {
  TD201D205 Dados;
  std::string Credito, AnoCredito, PlaPadrao, CreditoRef, CreditoPlaPadraoRef, CtaLon, CodTpla, CodCta;
};

}  // namespace uBlocoD_

TBlocoD::TBlocoD(TComponent* AOwner, TDaoAgregado* prDaoAgregado)
    : TBlocoMemory(AOwner, prDaoAgregado), FBlocoD_RegD010(std::make_unique<TListaObjetos>()) {
  SetTipoRegistro("D");
}

TBlocoD::~TBlocoD() = default;

std::string TBlocoD::ContaDebito(TDAOFactory& d, const char* prReg) {
  namespace n = uBlocoD_;
  TCOD_CTA* c = fGuardaCODCTA(n::Texto(d, "BDDEBITO"), n::Texto(d, "BDANODEBITO"), n::Texto(d, "BDCODPLAPADRAO"),
                              n::Texto(d, "BDDEBITOREF"), n::Texto(d, "BDDEBITOPLAPADRAOREF"), n::Texto(d, "BDCTALON"),
                              prReg, n::Texto(d, "BDCHAVE"), n::Texto(d, "BDCODTPLA"));
  return c ? c->CTALON : std::string();
}

void TBlocoD::Participante(TDAOFactory& d, int prEmp) {
  if (auto* wBloco0 = static_cast<TBloco0*>(FBloco0))
    wBloco0->SetSearchParticipante(prEmp, d, FDaoAgregado->GetCidadeIBGE(uBlocoD_::Inteiro(d, "BDCODCID"), false));
}

void TBlocoD::InfComplementar(TDAOFactory& d, int prEmp, const char* prCodigo, const char* prDescricao) {
  auto* wBloco0 = static_cast<TBloco0*>(FBloco0);
  const std::string wInf = uBlocoD_::Texto(d, prCodigo);
  if (wBloco0 && !wInf.empty()) wBloco0->SetSearchInfComplementar(prEmp, wInf, uBlocoD_::Texto(d, prDescricao));
}

void TBlocoD::DestroyCollection() { FBlocoD_RegD010.reset(); }

void TBlocoD::Cria() {
  FBlocoD_RegD010 = std::make_unique<TListaObjetos>();
  FListaLanD600.clear();
}

TBlocoD_RegD010* TBlocoD::GetIndiceD010(const std::string& prCNPJ, int prCodEmp) {
  const std::string wCNPJ = TString_KVT::GetTiraTodosSinais(prCNPJ);
  const int i = FBlocoD_RegD010->IndexOf(wCNPJ);
  if (i >= 0) return FBlocoD_RegD010->Objeto<TBlocoD_RegD010>(i);
  auto w = std::make_unique<TBlocoD_RegD010>();
  w->CNPJ = wCNPJ;
  if (prCodEmp >= 0) w->CodEmp = prCodEmp;
  TBlocoD_RegD010* wPtr = w.get();
  FBlocoD_RegD010->AddObject(wCNPJ, std::move(w));
  return wPtr;
}

void TBlocoD::SetDadosD100Ent() { SetDadosD100(); }

void TBlocoD::SetDadosSai(bool prIs0900) { SetDadosD200(prIs0900); }

// One incoming transport document, row by row (one row per item, repeated per product line). A
// document adds its discount once to its D100, and its PIS/COFINS base and value once to each
// D101/D105 it reaches: two equal documents summed into one D100 keep both documents' figures.
void TBlocoD::SetDadosD100() {
  namespace n = uBlocoD_;
  TDAOFactory& d = *FDaoAgregado->FDaoLanBlocoCPadrao;
  const int wEmp = d.FN("BDCODEMP").AsInteger();
  const int wChave = d.FN("BDCHAVE").AsInteger();
  TBlocoD_RegD010* wEstab = GetIndiceD010(n::Texto(d, "BDCNPJEMP"), wEmp);
  const bool wSoComValores = FDaoAgregado->GetExportaNFComVal(0);
  const bool wCancelado = TVerificaoNotasCanceladas::IsCancelada(n::Inteiro(d, "BDCODSITNF"));
  n::TItens wItens;
  bool wDocumentoSomado = false;
  std::set<std::string> wFilhosSomados;
  for (; n::MesmoDocumento(d, wEmp, wChave); d.Next()) {
    if (wSoComValores && n::Moeda(d, "BDVL_BC_PISD100") + n::Moeda(d, "BDVL_BC_COFD100") == Currency()) continue;
    if (!wItens.Novo(n::Inteiro(d, "BDORDEM"))) continue;
    FDaoAgregado->FTemProduto = true;

    const Currency wContab = n::Moeda(d, "BDVLRCONTAB");
    const Currency wNT = n::Moeda(d, "BDISENTASICMS") + n::Moeda(d, "BDOUTRASICMS");
    auto [h, wNovoDoc] = n::DocumentoTomado<TBlocoD_RegD100>(d, wEstab->Reg_D100, n::ChaveDocumento(d), wContab);
    if (wNovoDoc) {
      h->CHV_CTE = Trim(TString_KVT::GetTiraTodosSinais(n::Texto(d, "BDCHAVECTE")));
      h->TP_CTe = n::Inteiro(d, "BDTIPOCTE");
      h->CHV_CTE_REF = TString_KVT::GetTiraTodosSinais(n::Texto(d, "BDCHAVECTEREF"));
      h->VL_DESC = n::Moeda(d, "BDDESCONTONOTA");
      h->IND_FRT = n::Texto(d, "BDINDFRETED100");
      if (h->IND_FRT.empty()) h->IND_FRT = "0";
      h->VL_NT = wNT;
      h->COD_INF = n::Texto(d, "BDCODINFCOMD100");
      h->COD_CTA = ContaDebito(d, "D100");
      wDocumentoSomado = true;
      // (a cancelled D100 names no participant)
      if (!TVerificaoNotasCanceladas::IsCancelada(h->COD_SIT)) Participante(d, wEmp);
    } else {
      h->VL_NT += wNT;
      if (!wDocumentoSomado) h->VL_DESC += n::Moeda(d, "BDDESCONTONOTA");
      wDocumentoSomado = true;
    }
    n::Processos<TBlocoD_RegD111>(d, wEmp, wChave, h->Reg_D111);
    InfComplementar(d, wEmp, "BDCODINFCOMD100", "BDDESCINFCOMD100");
    if (wCancelado) continue;

    // D101 (PIS) and D105 (COFINS) by freight nature, credit base, rate and CST.
    const std::string wFrete = n::Texto(d, "BDCODEXPNATF"), wNatBC = n::Texto(d, "BDNAT_BC_CRED");
    // A document without PIS/COFINS data (no CST) has its D100 only.
    auto wNovo = [&](auto& w, const char* prReg) {
      w.IND_NAT_FRT = wFrete;
      w.COD_CTA = ContaDebito(d, prReg);
    };
    n::SomaFilho(d, h->Reg_D101, {"D101", "BDCSTPISD100", "BDALIQ_PISD100", "BDVL_BC_PISD100", "BDVLRPISD100"},
                 n::cPis<TBlocoD_RegD101>, wNatBC, &wFrete, wContab, wFilhosSomados, wNovo);
    n::SomaFilho(d, h->Reg_D105, {"D105", "BDCSTCOFD100", "BDALIQ_COFD100", "BDVL_BC_COFD100", "BDVLRCOFINSD100"},
                 n::cCofins<TBlocoD_RegD105>, wNatBC, &wFrete, wContab, wFilhosSomados, wNovo);
  }
}

// One outgoing transport document into the D200 of its model, day, series, sub-series and CFOP.
// The document's PIS/COFINS base and value are apportioned to its item rows by their share of the
// document value (rounded to the cent), the last row taking what rounding left, so that the parts
// add up to the document's figures, for the base and for the value alike.
void TBlocoD::SetDadosD200(bool prIs0900) {
  namespace n = uBlocoD_;
  TDAOFactory& d = *FDaoAgregado->FDaoLanBlocoCPadrao;
  auto* wBloco0 = static_cast<TBloco0*>(FBloco0);
  auto* wBlocoM = dynamic_cast<TBlocoM*>(FBlocoM);
  const int wEmp = d.FN("BDCODEMP").AsInteger();
  const int wChave = d.FN("BDCHAVE").AsInteger();
  TBlocoD_RegD010* wEstab = GetIndiceD010(n::Texto(d, "BDCNPJEMP"), wEmp);
  const bool wSoComValores = FDaoAgregado->GetExportaNFComVal(1);
  const bool wCancelado = TVerificaoNotasCanceladas::IsCancelada(n::Inteiro(d, "BDCODSITNF"));
  FBC_PIS_Aux = FVLR_PIS_Aux = FBC_COFINS_Aux = FVLR_COFINS_Aux = Currency();

  // The rows that go to the file, each item once.
  std::vector<n::TLinhaD200> wLinhas;
  TBlocoD_RegD200* h = nullptr;
  Currency wSomaItens;
  n::TItens wItens;
  for (; n::MesmoDocumento(d, wEmp, wChave); d.Next()) {
    FDaoAgregado->FTemProduto = true;
    if (wSoComValores && n::Moeda(d, "BDVLRPISD200") + n::Moeda(d, "BDVLRCOFINSD200") == Currency()) continue;
    if (wCancelado) continue;
    if (!wItens.Novo(n::Inteiro(d, "BDORDEM"))) continue;

    const TDateTime wData = n::Data(d, "BDDATAEMISSAO");
    const std::string wCFOP = GetConfCFOP(n::Inteiro(d, "BDCODNAT"));
    const std::string wChaveD200 = n::Texto(d, "BDMODELO") + "|" + n::DataChave(wData) + "|" + n::Texto(d, "BDSERIE") +
                                   "|" + n::Texto(d, "BDSUBSERIE") + "|" + wCFOP;
    const int wIni = StrToIntDef(n::Texto(d, "BDNUMDOCINI"), 0);
    const int wFim = StrToIntDef(n::Texto(d, "BDNUMDOCFIM"), wIni);
    const Currency wContab = n::Moeda(d, "BDVLRCONTAB");
    const int i = wEstab->Reg_D200.IndexOf(wChaveD200);
    if (i < 0) {
      auto w = std::make_unique<TBlocoD_RegD200>();
      w->COD_MOD = n::Inteiro(d, "BDMODELO");
      w->COD_MODSTR = n::Texto(d, "BDMODELOSTR");
      w->COD_SIT = n::Inteiro(d, "BDCODSITNF");
      w->SER = n::Texto(d, "BDSERIE");
      w->SUB = n::Texto(d, "BDSUBSERIE");
      w->NUM_DOC_INI = wIni;
      w->NUM_DOC_FIN = wFim;
      w->CFOP = StrToIntDef(wCFOP, 0);
      w->DT_REF = wData;
      w->VL_DOC = wContab;
      w->VL_DESC = n::Moeda(d, "BDDESCONTO");
      h = w.get();
      wEstab->Reg_D200.AddObject(wChaveD200, std::move(w));
    } else {
      h = wEstab->Reg_D200.Objeto<TBlocoD_RegD200>(i);
      h->VL_DOC += wContab;
      h->VL_DESC += n::Moeda(d, "BDDESCONTO");
      if (wIni < h->NUM_DOC_INI) h->NUM_DOC_INI = wIni;
      if (wFim > h->NUM_DOC_FIN) h->NUM_DOC_FIN = wFim;
    }
    if (wBloco0) wBloco0->GetIndice0140(wEmp);
    n::Processos<TBlocoD_RegD209>(d, wEmp, wChave, h->Reg_D209);

    n::TLinhaD200 l;
    TD201D205& r = l.Dados;
    r.FCSTPISD200 = n::Cst(d, "BDCSTPISD200");
    r.FVL_BC_PISD200 = n::Moeda(d, "BDVL_BC_PISD200");
    r.FVALORNOTA = n::Moeda(d, "BDVALORNOTA");
    r.FVLRCONTAB = wContab;
    r.FVLRPISD200 = n::Moeda(d, "BDVLRPISD200");
    r.FCHAVE = wChave;
    r.FALIQ_PISD200 = n::Moeda(d, "BDALIQ_PISD200");
    r.FNATRECD200 = FDaoAgregado->GetNaturezaReceita(n::Texto(d, "BDNATRECD200"));
    r.FCSTCOFD200 = n::Cst(d, "BDCSTCOFD200");
    r.FVL_BC_COFD200 = n::Moeda(d, "BDVL_BC_COFD200");
    r.FVLRCOFINSD200 = n::Moeda(d, "BDVLRCOFINSD200");
    r.FALIQ_COFD200 = n::Moeda(d, "BDALIQ_COFD200");
    l.Credito = n::Texto(d, "BDCREDITO");
    l.AnoCredito = n::Texto(d, "BDANOCREDITO");
    l.PlaPadrao = n::Texto(d, "BDCODPLAPADRAO");
    l.CreditoRef = n::Texto(d, "BDCREDITOREF");
    l.CreditoPlaPadraoRef = n::Texto(d, "BDCREDITOPLAPADRAOREF");
    l.CtaLon = n::Texto(d, "BDCTALON");
    l.CodTpla = n::Texto(d, "BDCODTPLA");
    l.CodCta = n::Texto(d, "BDCODCTA");
    wSomaItens += wContab;
    wLinhas.push_back(std::move(l));
  }
  if (!h) return;

  // Apportioned by the document value; without one, by the items' values; without either, the first
  // row takes the whole.
  for (size_t k = 0; k < wLinhas.size(); ++k) {
    const n::TLinhaD200& l = wLinhas[k];
    const TD201D205& r = l.Dados;
    const bool wUltimo = k + 1 == wLinhas.size();
    const Currency wTotal = r.FVALORNOTA > Currency() ? r.FVALORNOTA : wSomaItens;
    auto wParte = [&](Currency prDoc) {
      if (wTotal > Currency()) return ArredondaKVT(prDoc * r.FVLRCONTAB / wTotal, 2);
      return k == 0 ? prDoc : Currency();
    };
    auto wConta = [&](const char* prReg, const std::string& prCodigo) {
      TCOD_CTA* c = fGuardaCODCTA(l.Credito, l.AnoCredito, l.PlaPadrao, l.CreditoRef, l.CreditoPlaPadraoRef, l.CtaLon,
                                  prReg, IntToStr(r.FCHAVE), prCodigo);
      return c ? c->CTALON : std::string();
    };
    Currency wBasePis = wParte(r.FVL_BC_PISD200), wPis = wParte(r.FVLRPISD200);
    Currency wBaseCof = wParte(r.FVL_BC_COFD200), wCof = wParte(r.FVLRCOFINSD200);
    FBC_PIS_Aux += wBasePis;
    FVLR_PIS_Aux += wPis;
    FBC_COFINS_Aux += wBaseCof;
    FVLR_COFINS_Aux += wCof;
    if (wUltimo) {
      wBasePis -= FBC_PIS_Aux - r.FVL_BC_PISD200;
      wPis -= FVLR_PIS_Aux - r.FVLRPISD200;
      wBaseCof -= FBC_COFINS_Aux - r.FVL_BC_COFD200;
      wCof -= FVLR_COFINS_Aux - r.FVLRCOFINSD200;
    }
    // A new D201 takes its account under the row's plan code; a D201 still without one, and every
    // D205, under the row's account code.
    if (auto [w, wNovo] = n::Filho(h->Reg_D201, r.FCSTPISD200, n::cPis<TBlocoD_RegD201>, r.FCSTPISD200,
                                   r.FALIQ_PISD200, r.FVLRCONTAB, wBasePis, wPis, true);
        wNovo || w->COD_CTA.empty())
      w->COD_CTA = wConta("D201", wNovo ? l.CodTpla : l.CodCta);
    if (wBlocoM) wBlocoM->SetDadosM400(r.FCSTPISD200, r.FNATRECD200, r.FALIQ_PISD200, r.FVLRCONTAB);
    if (auto [w, wNovo] = n::Filho(h->Reg_D205, r.FCSTCOFD200, n::cCofins<TBlocoD_RegD205>, r.FCSTCOFD200,
                                   r.FALIQ_COFD200, r.FVLRCONTAB, wBaseCof, wCof, true);
        wNovo || w->COD_CTA.empty())
      w->COD_CTA = wConta("D205", l.CodCta);
    const int wCstCof = StrToIntDef(r.FCSTCOFD200, 0);
    if (prIs0900 && wBloco0 && wCstCof >= 1 && wCstCof <= 9) wBloco0->FValorRecBrutaBlocoD += r.FVLRCONTAB;
    if (wBlocoM) wBlocoM->SetDadosM800(r.FCSTCOFD200, r.FNATRECD200, r.FALIQ_COFD200, r.FVLRCONTAB);
  }
}

// One communication document taken. The document's PIS/COFINS (VL_PIS, VL_COFINS, and the base and
// value of each D501/D505) go once per document; the item values and discounts add up.
void TBlocoD::SetDadosD500Ent() {
  namespace n = uBlocoD_;
  TDAOFactory& d = *FDaoAgregado->FDaoLanBlocoCPadrao;
  const int wEmp = d.FN("BDCODEMP").AsInteger();
  const int wChave = d.FN("BDCHAVE").AsInteger();
  TBlocoD_RegD010* wEstab = GetIndiceD010(n::Texto(d, "BDCNPJEMP"), wEmp);
  const bool wSoComValores = FDaoAgregado->GetExportaNFComVal(n::Inteiro(d, "BDIND_OPER"));
  n::TItens wItens;
  bool wDocumentoSomado = false;
  std::set<std::string> wFilhosSomados;
  for (; n::MesmoDocumento(d, wEmp, wChave); d.Next()) {
    FDaoAgregado->FTemProduto = true;
    if (wSoComValores && n::Moeda(d, "BDVLRPISD500") + n::Moeda(d, "BDVLRCOFINSD500") == Currency()) continue;
    if (!wItens.Novo(n::Inteiro(d, "BDORDEM"))) continue;
    const Currency wContab = n::Moeda(d, "BDVLRCONTAB");
    const Currency wNT = n::Moeda(d, "BDISENTASICMS") + n::Moeda(d, "BDOUTRASICMS");
    auto [h, wNovoDoc] = n::DocumentoTomado<TBlocoD_RegD500>(d, wEstab->Reg_D500, n::ChaveDocumento(d), wContab);
    if (wNovoDoc) {
      h->VL_DESC = n::Moeda(d, "BDDESCONTO");
      h->VL_SERV_NT = wNT;
      h->VL_TERC = n::Moeda(d, "BDVLRCOBTERCD500");
      h->VL_DA = n::Moeda(d, "BDVLROUTDESPD500");
      h->COD_INF = n::Texto(d, "BDCODINFCOMD500");
      h->VL_PIS = n::Moeda(d, "BDVLRPISD500");
      h->VL_COFINS = n::Moeda(d, "BDVLRCOFINSD500");
      h->CHV_DOC_E = TString_KVT::GetTiraTodosSinais(n::Texto(d, "BDCHAVENFE"));
      // An NFCom taken up to the end of June 2024 is declared under model 55.
      if (h->COD_MOD == 62 && h->DT_A_P <= EncodeDate(2024, 6, 30)) {
        h->COD_MOD = 55;
        h->COD_MODSTR = "55";
      }
      wDocumentoSomado = true;
      Participante(d, wEmp);
    } else {
      h->VL_DESC += n::Moeda(d, "BDDESCONTO");
      h->VL_SERV_NT += wNT;
      h->VL_TERC += n::Moeda(d, "BDVLRCOBTERCD500");
      h->VL_DA += n::Moeda(d, "BDVLROUTDESPD500");
      if (!wDocumentoSomado) {
        h->VL_PIS += n::Moeda(d, "BDVLRPISD500");
        h->VL_COFINS += n::Moeda(d, "BDVLRCOFINSD500");
      }
      wDocumentoSomado = true;
    }
    n::Processos<TBlocoD_RegD509>(d, wEmp, wChave, h->Reg_D509);
    InfComplementar(d, wEmp, "BDCODINFCOMD500", "BDDESCINFCOMD500");

    const std::string wNatBC = n::Texto(d, "BDNAT_BC_CREDD500");
    auto wNovo = [&](auto& w, const char* prReg) { w.COD_CTA = ContaDebito(d, prReg); };
    n::SomaFilho(d, h->Reg_D501, {"D501", "BDCSTPISD500", "BDALIQ_PISD500", "BDVL_BC_PISD500", "BDVLRPISD500"},
                 n::cPis<TBlocoD_RegD501>, wNatBC, nullptr, wContab, wFilhosSomados, wNovo);
    n::SomaFilho(d, h->Reg_D505, {"D505", "BDCSTCOFD500", "BDALIQ_COFD500", "BDVL_BC_COFD500", "BDVLRCOFINSD500"},
                 n::cCofins<TBlocoD_RegD505>, wNatBC, nullptr, wContab, wFilhosSomados, wNovo);
  }
}

// One communication document provided, into the D600 of its model, municipality, series,
// sub-series and revenue type: QTD_CONS counts the documents, the dates span their issues, an item's
// ICMS counts once however many product lines it has, and the discounts of the documents add up
// (in D600 and in its D601/D605).
void TBlocoD::SetDadosD600Sai(bool prIs0900, bool prExclusaoICMS) {
  namespace n = uBlocoD_;
  TDAOFactory& d = *FDaoAgregado->FDaoLanBlocoCPadrao;
  auto* wBloco0 = static_cast<TBloco0*>(FBloco0);
  auto* wBlocoM = dynamic_cast<TBlocoM*>(FBlocoM);
  const int wEmp = d.FN("BDCODEMP").AsInteger();
  const int wChave = d.FN("BDCHAVE").AsInteger();
  TBlocoD_RegD010* wEstab = GetIndiceD010(n::Texto(d, "BDCNPJEMP"), wEmp);
  const bool wSoComValores = FDaoAgregado->GetExportaNFComVal(n::Inteiro(d, "BDIND_OPER"));
  bool wPrimeira = true;
  for (; n::MesmoDocumento(d, wEmp, wChave); d.Next()) {
    FDaoAgregado->FTemProduto = true;
    const int wModelo = n::Inteiro(d, "BDMODELO");
    if (n::Inteiro(d, "BDCODSITNF") == 2 && (wModelo == 21 || wModelo == 22)) continue;
    const std::string wChaveItem = IntToStr(wEmp) + "." + IntToStr(wChave) + "." + n::Texto(d, "BDORDEM");
    const bool wProduto = !d.FN("BDORDEMPRO").IsNull();
    if (wSoComValores && (wProduto ? n::Moeda(d, "BDVLRTOTPISPROD") + n::Moeda(d, "BDVLRTOTCOFINSPROD")
                                   : n::Moeda(d, "BDVLRPISD600") + n::Moeda(d, "BDVLRCOFINSD600")) == Currency())
      continue;
    const std::string wIndRec = n::Texto(d, "BDCODEXPTPREC");
    const int wCid = n::Inteiro(d, "BDCODCIDD600");
    const std::string wChaveD600 = n::Texto(d, "BDMODELO") + "|" + IntToStr(wCid) + "|" + n::Texto(d, "BDSERIE") + "|" +
                                   n::Texto(d, "BDSUBSERIE") + "|" + wIndRec;
    const TDateTime wData = n::Data(d, "BDDATAEMISSAO");
    // The row's figures: the item's (no product lines) or the product line's.
    const Currency wValor = wProduto ? n::Moeda(d, "BDVLRITEM") : n::Moeda(d, "BDVLRCONTAB");
    const Currency wDesc = wProduto ? n::Moeda(d, "BDVLRDESC") : n::Moeda(d, "BDDESCONTO");
    const Currency wBC = wProduto ? n::Moeda(d, "BDBCICMS") : n::Moeda(d, "BDBASEICMS");
    const Currency wNT = wProduto ? wValor - wBC : n::Moeda(d, "BDISENTASICMS") + n::Moeda(d, "BDOUTRASICMS");
    const Currency wTerc = wProduto ? (wIndRec == "8" ? wValor : Currency()) : n::Moeda(d, "BDVLRCOBTERCD600");
    const Currency wDA = wProduto ? n::Moeda(d, "BDVLRDESPACESSORIA") : n::Moeda(d, "BDVLROUTDESPD600");
    // The item's ICMS (once per item); a product line's own ICMS only joins its D601/D605 discount.
    const Currency wICMS = n::Moeda(d, "BDVLRICMS");
    const Currency wPis = wProduto ? n::Moeda(d, "BDVLRPIS") : n::Moeda(d, "BDVLRPISD600");
    const Currency wCof = wProduto ? n::Moeda(d, "BDVLRCOFINS") : n::Moeda(d, "BDVLRCOFINSD600");
    const bool wItemNovo = FListaLanD600.insert(wChaveItem).second;
    const int i = wEstab->Reg_D600.IndexOf(wChaveD600);
    TBlocoD_RegD600* h;
    if (i < 0) {
      auto w = std::make_unique<TBlocoD_RegD600>();
      w->COD_MOD = wModelo;
      w->COD_MODSTR = n::Texto(d, "BDMODELOSTR");
      w->COD_MUN = FDaoAgregado->GetCidadeIBGE(wCid, false);
      w->SER = n::Texto(d, "BDSERIE");
      w->SUB = n::Texto(d, "BDSUBSERIE");
      w->ESP = n::Texto(d, "BDESPECIE");
      w->IND_REC = wIndRec;
      w->QTD_CONS = 1;
      w->DT_DOC_INI = w->DT_DOC_FIN = wData;
      w->VL_DOC = w->VL_SERV = wValor;
      w->VL_DESC = wDesc;
      w->VL_SERV_NT = wNT;
      w->VL_TERC = wTerc;
      w->VL_DA = wDA;
      w->VL_BC_ICMS = wBC;
      w->VL_ICMS = wItemNovo ? wICMS : Currency();
      w->VL_PIS = wPis;
      w->VL_COFINS = wCof;
      w->COD_CID = wCid;
      if (w->COD_MOD == 62 && w->DT_DOC_INI <= EncodeDate(2024, 6, 30)) {
        w->COD_MOD = 55;
        w->COD_MODSTR = "55";
      }
      h = w.get();
      wEstab->Reg_D600.AddObject(wChaveD600, std::move(w));
    } else {
      h = wEstab->Reg_D600.Objeto<TBlocoD_RegD600>(i);
      if (wData < h->DT_DOC_INI) h->DT_DOC_INI = wData;
      if (wData > h->DT_DOC_FIN) h->DT_DOC_FIN = wData;
      if (wPrimeira) ++h->QTD_CONS;
      h->VL_DOC += wValor;
      h->VL_SERV += wValor;
      h->VL_DESC += wDesc;
      h->VL_SERV_NT += wNT;
      h->VL_TERC += wTerc;
      h->VL_DA += wDA;
      h->VL_BC_ICMS += wBC;
      if (wItemNovo) h->VL_ICMS += wICMS;
      h->VL_PIS += wPis;
      h->VL_COFINS += wCof;
    }
    wPrimeira = false;
    n::Processos<TBlocoD_RegD609>(d, wEmp, wChave, h->Reg_D609);
    InfComplementar(d, wEmp, "BDCODINFCOMD600", "BDDESCINFCOMD600");
    if (wBloco0) wBloco0->GetIndice0140(wEmp);

    // D601 (PIS) and D605 (COFINS) by classification, CST and rate.
    const std::string wClasse = n::Texto(d, "BDCODEXP_CODCLAENETEL");
    const std::string wCstPis = n::Cst(d, wProduto ? "BDCODCSTPIS" : "BDCSTPISD600");
    const std::string wCstCof = n::Cst(d, wProduto ? "BDCODCSTCOF" : "BDCSTCOFD600");
    const Currency wAliqPis = n::Moeda(d, wProduto ? "BDALIQPIS" : "BDALIQ_PISD600");
    const Currency wAliqCof = n::Moeda(d, wProduto ? "BDALIQCOFINS" : "BDALIQ_COFD600");
    const Currency wBasePis = n::Moeda(d, wProduto ? "BDBCPIS" : "BDVL_BC_PISD600");
    const Currency wBaseCof = n::Moeda(d, wProduto ? "BDBCCOFINS" : "BDVL_BC_COFD600");
    const std::string wNatRec = FDaoAgregado->GetNaturezaReceita(n::Texto(d, wProduto ? "BDNATREC" : "BDNATRECD600"));
    const Currency wDescItem = wProduto && prExclusaoICMS ? wDesc + n::Moeda(d, "BDVLRICMSPROD") : wDesc;
    auto wConta = [&](const char* prReg, const char* prCodigo) {
      if (!wProduto) return std::string();
      TCOD_CTA* c = fGuardaCODCTA(n::Texto(d, "BDCREDITO"), n::Texto(d, "BDANOCREDITO"), n::Texto(d, "BDCODPLAPADRAO"),
                                  n::Texto(d, "BDCREDITOREF"), n::Texto(d, "BDCREDITOPLAPADRAOREF"),
                                  n::Texto(d, "BDCTALON"), prReg, n::Texto(d, "BDCHAVE"), n::Texto(d, prCodigo));
      return c ? c->CTALON : std::string();
    };
    // A new D601/D605 takes its class and account; every row adds its discount.
    if (!wCstPis.empty()) {
      auto [w, wNovo] = n::Filho(h->Reg_D601, wClasse + "|" + wCstPis + "|" + arquivo::Valor(wAliqPis, 4),
                                 n::cPis<TBlocoD_RegD601>, wCstPis, wAliqPis, wValor, wBasePis, wPis, true);
      w->VL_DESC += wDescItem;
      if (wNovo) {
        w->COD_CLASS = wClasse;
        w->COD_CTA = wConta("D601", "BDCODTPLA");
      }
      if (wBlocoM) wBlocoM->SetDadosM400(wCstPis, wNatRec, wAliqPis, wValor);
    }
    if (!wCstCof.empty()) {
      auto [w, wNovo] = n::Filho(h->Reg_D605, wClasse + "|" + wCstCof + "|" + arquivo::Valor(wAliqCof, 4),
                                 n::cCofins<TBlocoD_RegD605>, wCstCof, wAliqCof, wValor, wBaseCof, wCof, true);
      w->VL_DESC += wDescItem;
      if (wNovo) {
        w->COD_CLASS = wClasse;
        w->COD_CTA = wConta("D605", "BDCODCTA");
      }
      const int wCst = StrToIntDef(wCstCof, 0);
      if (prIs0900 && wBloco0 && wCst >= 1 && wCst <= 9) wBloco0->FValorRecBrutaBlocoD += wValor;
      if (wBlocoM) wBlocoM->SetDadosM800(wCstCof, wNatRec, wAliqCof, wValor);
    }
  }
}

void TBlocoD::GetRegD500(const TBlocoD_RegD010& prEstab) {
  namespace n = uBlocoD_;
  for (int i = 0; i < prEstab.Reg_D500.Count(); ++i) {
    const TBlocoD_RegD500& h = *prEstab.Reg_D500.Objeto<TBlocoD_RegD500>(i);
    std::vector<arquivo::TValorCampo> c{n::Inteiro(h.IND_OPER),
                               n::Inteiro(h.IND_EMIT),
                               h.COD_PART <= 0 ? "" : n::Inteiro(h.COD_PART),
                               n::DoisDigitos(h.COD_MODSTR.empty() ? n::Inteiro(h.COD_MOD) : h.COD_MODSTR),
                               n::DoisDigitos(n::Inteiro(h.COD_SIT)),
                               h.SER,
                               h.SUB,
                               n::Inteiro(h.NUM_DOC),
                               h.DT_DOC,
                               h.DT_A_P,
                               h.VL_DOC,
                               h.VL_DESC,
                               h.VL_SERV,
                               h.VL_SERV_NT,
                               h.VL_TERC,
                               h.VL_DA,
                               h.VL_BC_ICMS,
                               h.VL_ICMS,
                               h.COD_INF,
                               h.VL_PIS,
                               h.VL_COFINS};
    // The key of the electronic document, a field of the layout from April 2025 on.
    if (h.DT_A_P != TDateTime() && h.DT_A_P >= EncodeDate(2025, 4, 1)) c.push_back(h.CHV_DOC_E);
    AddLinha(registros::cD500.Primeiros(c.size()), c);
    for (int j = 0; j < h.Reg_D501.Count(); ++j) {
      const auto& w = *h.Reg_D501.Objeto<TBlocoD_RegD501>(j);
      AddLinha(registros::cD501, {w.CST_PIS, w.VL_ITEM, w.NAT_BC_CRED, w.VL_BC_PIS,
                                   w.ALIQ_PIS, w.VL_PIS, w.COD_CTA});
    }
    for (int j = 0; j < h.Reg_D505.Count(); ++j) {
      const auto& w = *h.Reg_D505.Objeto<TBlocoD_RegD505>(j);
      AddLinha(registros::cD505, {w.CST_COFINS, w.VL_ITEM, w.NAT_BC_CRED, w.VL_BC_COFINS,
                                   w.ALIQ_COFINS, w.VL_COFINS, w.COD_CTA});
    }
    AddLinhasProcessos<TBlocoD_RegD509>(h.Reg_D509, registros::cD509, true);
  }
}

void TBlocoD::GetRegD600(const TBlocoD_RegD010& prEstab) {
  namespace n = uBlocoD_;
  for (int i = 0; i < prEstab.Reg_D600.Count(); ++i) {
    const TBlocoD_RegD600& h = *prEstab.Reg_D600.Objeto<TBlocoD_RegD600>(i);
    AddLinha(registros::cD600, {n::DoisDigitos(h.COD_MODSTR.empty() ? n::Inteiro(h.COD_MOD) : h.COD_MODSTR), h.COD_MUN,
                                 h.SER, h.SUB, h.IND_REC, n::Inteiro(h.QTD_CONS), h.DT_DOC_INI,
                                 h.DT_DOC_FIN, h.VL_DOC, h.VL_DESC,
                                 h.VL_SERV, h.VL_SERV_NT, h.VL_TERC, h.VL_DA,
                                 h.VL_BC_ICMS, h.VL_ICMS, h.VL_PIS,
                                 h.VL_COFINS});
    for (int j = 0; j < h.Reg_D601.Count(); ++j) {
      const auto& w = *h.Reg_D601.Objeto<TBlocoD_RegD601>(j);
      AddLinha(registros::cD601, {w.COD_CLASS, w.VL_ITEM, w.VL_DESC, w.CST_PIS,
                                   w.VL_BC_PIS, w.ALIQ_PIS, w.VL_PIS, w.COD_CTA});
    }
    for (int j = 0; j < h.Reg_D605.Count(); ++j) {
      const auto& w = *h.Reg_D605.Objeto<TBlocoD_RegD605>(j);
      AddLinha(registros::cD605, {w.COD_CLASS, w.VL_ITEM, w.VL_DESC, w.CST_COFINS,
                                   w.VL_BC_COFINS, w.ALIQ_COFINS, w.VL_COFINS,
                                   w.COD_CTA});
    }
    AddLinhasProcessos<TBlocoD_RegD609>(h.Reg_D609, registros::cD609, false);
  }
}

void TBlocoD::GetRegD100(const TBlocoD_RegD010& prEstab) {
  namespace n = uBlocoD_;
  for (int i = 0; i < prEstab.Reg_D100.Count(); ++i) {
    const TBlocoD_RegD100& h = *prEstab.Reg_D100.Objeto<TBlocoD_RegD100>(i);
    const bool wCancelado = TVerificaoNotasCanceladas::IsCancelada(h.COD_SIT);
    std::vector<arquivo::TValorCampo> c{n::Inteiro(h.IND_OPER),
                               n::Inteiro(h.IND_EMIT),
                               wCancelado || h.COD_PART <= 0 ? "" : n::Inteiro(h.COD_PART),
                               n::DoisDigitos(h.COD_MODSTR.empty() ? n::Inteiro(h.COD_MOD) : h.COD_MODSTR),
                               n::DoisDigitos(n::Inteiro(h.COD_SIT)),
                               h.SER,
                               h.SUB,
                               n::Inteiro(h.NUM_DOC),
                               h.CHV_CTE};
    // A cancelled document keeps only its identification; the other fields go empty.
    if (wCancelado) {
      c.resize(std::size(registros::cCamposD100));
    } else {
      c.insert(c.end(), {h.DT_DOC, h.DT_A_P, n::Inteiro(h.TP_CTe), h.CHV_CTE_REF, h.VL_DOC, h.VL_DESC, h.IND_FRT,
                         h.VL_SERV, h.VL_BC_ICMS, h.VL_ICMS, h.VL_NT, h.COD_INF, h.COD_CTA});
    }
    AddLinha(registros::cD100, c);
    for (int j = 0; j < h.Reg_D101.Count(); ++j) {
      const auto& w = *h.Reg_D101.Objeto<TBlocoD_RegD101>(j);
      AddLinha(registros::cD101, {w.IND_NAT_FRT, w.VL_ITEM, w.CST_PIS, w.NAT_BC_CRED, w.VL_BC_PIS,
                                   w.ALIQ_PIS, w.VL_PIS, w.COD_CTA});
    }
    for (int j = 0; j < h.Reg_D105.Count(); ++j) {
      const auto& w = *h.Reg_D105.Objeto<TBlocoD_RegD105>(j);
      AddLinha(registros::cD105, {w.IND_NAT_FRT, w.VL_ITEM, w.CST_COFINS, w.NAT_BC_CRED,
                                   w.VL_BC_COFINS, w.ALIQ_COFINS, w.VL_COFINS,
                                   w.COD_CTA});
    }
    AddLinhasProcessos<TBlocoD_RegD111>(h.Reg_D111, registros::cD111, false);
  }
}

void TBlocoD::GetRegD200(const TBlocoD_RegD010& prEstab) {
  namespace n = uBlocoD_;
  for (int i = 0; i < prEstab.Reg_D200.Count(); ++i) {
    const TBlocoD_RegD200& h = *prEstab.Reg_D200.Objeto<TBlocoD_RegD200>(i);
    std::string wCFOP = n::Inteiro(h.CFOP);
    wCFOP = (wCFOP + "0000").substr(0, 4);
    AddLinha(registros::cD200, {n::DoisDigitos(h.COD_MODSTR.empty() ? n::Inteiro(h.COD_MOD) : h.COD_MODSTR),
                                 n::DoisDigitos(n::Inteiro(h.COD_SIT)), h.SER, h.SUB, n::Inteiro(h.NUM_DOC_INI),
                                 n::Inteiro(h.NUM_DOC_FIN), wCFOP, h.DT_REF, h.VL_DOC,
                                 h.VL_DESC});
    for (int j = 0; j < h.Reg_D201.Count(); ++j) {
      const auto& w = *h.Reg_D201.Objeto<TBlocoD_RegD201>(j);
      AddLinha(registros::cD201, {w.CST_PIS, w.VL_ITEM, w.VL_BC_PIS, w.ALIQ_PIS,
                                   w.VL_PIS, w.COD_CTA});
    }
    for (int j = 0; j < h.Reg_D205.Count(); ++j) {
      const auto& w = *h.Reg_D205.Objeto<TBlocoD_RegD205>(j);
      AddLinha(registros::cD205, {w.CST_COFINS, w.VL_ITEM, w.VL_BC_COFINS,
                                   w.ALIQ_COFINS, w.VL_COFINS, w.COD_CTA});
    }
    AddLinhasProcessos<TBlocoD_RegD209>(h.Reg_D209, registros::cD209, true);
  }
}

// ---- D350 -------------------------------------------------------------------------------------------

void TBlocoD::SetDadosD350() {
  namespace n = uBlocoD_;
  TDAOFactory& d = *FDaoAgregado->FDaoReducaoZ;
  if (n::Inteiro(d, "BD2E") != 1) return;
  const std::string wCstPis = n::Texto(d, "BDCSTPIS"), wCstCof = n::Texto(d, "BDCSTCOF");
  // A reading without PIS/COFINS lines has nothing to declare (its D350 would carry no situation).
  if (wCstPis.empty() && wCstCof.empty()) return;
  const std::string wCst = !wCstCof.empty() ? wCstCof : wCstPis;
  if (auto* wBloco0 = static_cast<TBloco0*>(FBloco0)) wBloco0->GetIndice0140(d.FN("BDCODEMP").AsInteger());
  TBlocoD_RegD010* wEstab = GetIndiceD010(n::Texto(d, "BDCNPJEMP"), -1);
  const TDateTime wData = n::Data(d, "BDDATAREDZ");
  const std::string k = n::Texto(d, "BDCHAVE") + "|" + n::Texto(d, "BDSERIEMAQ") + "|" + n::DataChave(wData) + "|" + wCst;
  const Currency wValor = n::Moeda(d, "BDVLRACU");
  // Each product line comes once as a PIS row (BDTIPO 1) and once as a COFINS row (2): its value
  // counts once, from the PIS row.
  const bool wLinhaPis = n::Inteiro(d, "BDTIPO") != 2;
  const int i = wEstab->Reg_D350.IndexOf(k);
  if (i < 0) {
    auto h = std::make_unique<TBlocoD_RegD350>();
    h->CONTADOR = 1;
    h->COD_MOD = "2E";
    h->ECF_MOD = n::Inteiro(d, "BDTIPOMAQ") + 1;
    h->ECF_FAB = n::Texto(d, "BDSERIEMAQ");
    h->DT_DOC = wData;
    h->CRO = n::Inteiro(d, "BDPOSCRO");
    h->CRZ = n::Inteiro(d, "BDPOSCRZ");
    h->NUM_COO_FIN = n::Inteiro(d, "BDNUMCOO");
    h->GT_FIN = n::Moeda(d, "BDVALGTFINAL");
    h->VL_BRT = wLinhaPis ? wValor : Currency();
    h->PREENCHEU_VL_BRT = wLinhaPis;
    h->CST_PIS = n::Cst(d, "BDCSTPIS");
    h->VL_BC_PIS = n::Moeda(d, "BDVL_BC_PIS");
    h->ALIQ_PIS = n::Moeda(d, "BDALIQ_PIS");
    h->QUANT_BC_PIS = n::Moeda(d, "BDQUANT_BC_PIS");
    h->ALIQ_PIS_QUANT = n::Moeda(d, "BDALIQ_PIS_QUANT");
    h->VL_PIS = n::Moeda(d, "BDVLRPIS");
    h->CST_COFINS = n::Cst(d, "BDCSTCOF");
    h->VL_BC_COFINS = n::Moeda(d, "BDVL_BC_COFINS");
    h->ALIQ_COFINS = n::Moeda(d, "BDALIQ_COFINS");
    h->QUANT_BC_COFINS = n::Moeda(d, "BDQUANT_BC_COFINS");
    h->ALIQ_COFINS_QUANT = n::Moeda(d, "BDALIQ_COFINS_QUANT");
    h->VL_COFINS = n::Moeda(d, "BDVLRCOFINS");
    TCOD_CTA* c = fGuardaCODCTA(n::Texto(d, "BDCREDITO"), n::Texto(d, "BDANOCREDITO"), n::Texto(d, "BDCODPLAPADRAO"),
                                n::Texto(d, "BDCREDITOREF"), n::Texto(d, "BDCREDITOPLAPADRAOREF"),
                                n::Texto(d, "BDCTALON"), "D350", n::Texto(d, "BDCHAVE"), n::Texto(d, "BDCODCTA"));
    h->COD_CTA = c && FDaoAgregado->FExportaContaContabil ? c->CTALON : n::Texto(d, "BDCTALON");
    wEstab->Reg_D350.AddObject(k, std::move(h));
    return;
  }
  auto* h = wEstab->Reg_D350.Objeto<TBlocoD_RegD350>(i);
  ++h->CONTADOR;
  if (wLinhaPis) {
    h->VL_BRT += wValor;
    h->PREENCHEU_VL_BRT = true;
  }
  if (h->CST_PIS.empty()) h->CST_PIS = n::Cst(d, "BDCSTPIS");
  if (h->CST_COFINS.empty()) h->CST_COFINS = n::Cst(d, "BDCSTCOF");
  h->VL_BC_PIS += n::Moeda(d, "BDVL_BC_PIS");
  h->VL_PIS += n::Moeda(d, "BDVLRPIS");
  h->VL_BC_COFINS += n::Moeda(d, "BDVL_BC_COFINS");
  h->VL_COFINS += n::Moeda(d, "BDVLRCOFINS");
  auto wSeVazio = [&](Currency& prAtual, const char* prCampo) {
    if (prAtual <= Currency()) prAtual = n::Moeda(d, prCampo);
  };
  wSeVazio(h->ALIQ_PIS, "BDALIQ_PIS");
  wSeVazio(h->QUANT_BC_PIS, "BDQUANT_BC_PIS");
  wSeVazio(h->ALIQ_PIS_QUANT, "BDALIQ_PIS_QUANT");
  wSeVazio(h->ALIQ_COFINS, "BDALIQ_COFINS");
  wSeVazio(h->QUANT_BC_COFINS, "BDQUANT_BC_COFINS");
  wSeVazio(h->ALIQ_COFINS_QUANT, "BDALIQ_COFINS_QUANT");
}

// The readings of transport-ticket machines; D359 is never written (the readings' processes go to
// the machines' own registers of block C only).
void TBlocoD::GetRegD350(const TBlocoD_RegD010& prEstab) {
  namespace n = uBlocoD_;
  // The quantity fields are told only without a rate in percent.
  auto wQuant = [](Currency prAliq, Currency prValor) {
    return prAliq > Currency() ? arquivo::TValorCampo() : arquivo::TValorCampo(prValor);
  };
  for (int i = 0; i < prEstab.Reg_D350.Count(); ++i) {
    const auto& h = *prEstab.Reg_D350.Objeto<TBlocoD_RegD350>(i);
    std::string wCRO = n::Inteiro(h.CRO);
    if (wCRO.size() > 3) wCRO = wCRO.substr(wCRO.size() - 3);
    AddLinha(registros::cD350, {h.COD_MOD, n::Inteiro(h.ECF_MOD), h.ECF_FAB, h.DT_DOC, wCRO,
                                 n::Inteiro(h.CRZ), n::Inteiro(h.NUM_COO_FIN), h.GT_FIN, h.VL_BRT,
                                 h.CST_PIS, h.VL_BC_PIS, h.ALIQ_PIS,
                                 wQuant(h.ALIQ_PIS, h.QUANT_BC_PIS),
                                 wQuant(h.ALIQ_PIS, h.ALIQ_PIS_QUANT), h.VL_PIS, h.CST_COFINS,
                                 h.VL_BC_COFINS, h.ALIQ_COFINS,
                                 wQuant(h.ALIQ_COFINS, h.QUANT_BC_COFINS),
                                 wQuant(h.ALIQ_COFINS, h.ALIQ_COFINS_QUANT), h.VL_COFINS,
                                 h.COD_CTA});
  }
}

void TBlocoD::GetRegD010() {
  for (int i = 0; i < FBlocoD_RegD010->Count(); ++i) {
    const TBlocoD_RegD010& e = *FBlocoD_RegD010->Objeto<TBlocoD_RegD010>(i);
    if (e.Linhas_D300.empty() && e.Reg_D100.Count() == 0 && e.Reg_D200.Count() == 0 && e.Reg_D350.Count() == 0 &&
        e.Reg_D500.Count() == 0 && e.Reg_D600.Count() == 0)
      continue;
    AddLinha(registros::cD010, {e.CNPJ});
    GetRegD100(e);
    GetRegD200(e);
    for (const std::string& l : e.Linhas_D300) FListaBlocoPrinc->Add(l);
    GetRegD350(e);
    GetRegD500(e);
    GetRegD600(e);
  }
}

}  // namespace escrita::contribuicoes
