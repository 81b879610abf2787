#include "import/writers/uImportacaoRedZC425.h"

#include <algorithm>

#include "core/uOKA_BASE_TTABCSTDBMGR.h"
#include "core/uOKA_BASE_TTAB_NATRECDBMGR.h"
#include "core/uTCADPRO_VINCDBMGR.h"
#include "entries/headers/NaturezaOperacao.h"
#include "import/writers/uImportacaoRegistroPadrao.h"
#include "plans/engine/uOKA_BASE_TPLANOACOESTROCADBMGR.h"
#include "plans/scripts/uParametroFiltroTroca.h"
#include "plans/engine/uTNCMDBMGR.h"
#include "platform/kvt/Ambiente.h"
#include "platform/kvt/String_KVT.h"
#include "platform/kvt/dao/EmpresasMGR.h"
#include "platform/rtl/StrUtils.h"
#include "redz/uOKA_BASE_TCADMAQMRCDBMGR.h"
#include "redz/uOKA_EMP_TREDZC425PADRAODBMGR.h"
#include "redz/uOKA_EMP_TREDZDBMGR.h"

namespace escrita {

namespace uImportacaoRedZC425_ {

constexpr int cNatVenda = 5102000, cNatST = 5405000, cNatServico = 5933000, cNatTransporte = 5357000;

TField* ColunaC425(TDAOFactory& d, const char* c) { return d.FindField(c); }

int InteiroC425(TDAOFactory& d, const char* c) {
  TField* f = d.FindField(c);
  return f && !f->IsNull() ? f->AsInteger() : 0;
}

double RealC425(TDAOFactory& d, const char* c) {
  TField* f = d.FindField(c);
  return f && !f->IsNull() ? f->AsFloat() : 0.0;
}

std::string TextoC425(TDAOFactory& d, const char* c) {
  TField* f = d.FindField(c);
  return f && !f->IsNull() ? f->AsString() : std::string();
}

// A given amount added onto a floating column, or replacing it.
void SomaRealC425(TDAOFactory& d, const char* c, Currency v) {
  if (!TRegistroImportacao::Dado(v)) return;
  d.FieldByName(c).SetAsFloat(RealC425(d, c) + v.ToDouble());
}
void GravaRealC425(TDAOFactory& d, const char* c, Currency v) {
  if (TRegistroImportacao::Dado(v)) d.FieldByName(c).SetAsFloat(v.ToDouble());
}

// The product code of the file, trimmed, counts when it is neither "#" nor empty.
bool CodigoDadoC425(const std::string& v) {
  const std::string t = Trim(v);
  return t != "#" && !t.empty();
}

// The tax of a value at a rate in percent, to the cent.
Currency ImpostoC425(Currency prValor, Currency prAliq) {
  return ArredondaKVT(prValor * prAliq / Currency(100), 2);
}

// The order of an item dataset (its index columns), remembered and put back around a write: the
// searches of the write reorder it, the grids bound to it keep theirs.
struct TVinculoMestre {
  TDAOFactory& FDAO;
  std::string FIndice;
  explicit TVinculoMestre(TDAOFactory& d) : FDAO(d), FIndice(d.GetIndexFieldNamesProperty()) {}
  void Restaura() { FDAO.SetIndexFieldNamesProperty(FIndice); }
};

}  // namespace uImportacaoRedZC425_

using namespace uImportacaoRedZC425_;

void PreencheMaquinaFiltroRedZ(TParametroFiltroTroca& p, TOKA_EMP_TREDZMGR* prDAOLancRedZ,
                               TOKA_BASE_TCADMAQMRCMGR* prMaqImportacao, int prCodEmp, int prChave) {
  if (!prDAOLancRedZ) return;
  TDAOFactory& h = *prDAOLancRedZ;
  if (h.IsEmpty() || InteiroC425(h, "BDCODEMP") != prCodEmp || InteiroC425(h, "BDCHAVE") != prChave)
    h.SearchKey("BDCODEMP;BDCHAVE", {Variant(prCodEmp), Variant(prChave)});
  TDAOFactory* wMaq = InteiroC425(h, "BDALTORDEMMAQ") == 1 ? static_cast<TDAOFactory*>(prMaqImportacao)
                                                           : static_cast<TDAOFactory*>(prDAOLancRedZ->GetDAOMaqMRC());
  if (wMaq && wMaq->SearchKey("BDCODEMP;BDORDEMMAQ", {Variant(prCodEmp), Variant(InteiroC425(h, "BDORDEMMAQ"))})) {
    p.SetsESPECIE(Trim(TextoC425(*wMaq, "BDESPECIE")));
    p.SetsSERIE(Trim(TextoC425(*wMaq, "BDSERIE")));
  }
}

// ---- base

TImportacaoRedZC425Padrao::TImportacaoRedZC425Padrao(TComponent*) {
  FEmpresaPropria.reset(TEmpresasMGR::CreateMgr(nullptr));
  FDAOEmpresaSQL = FEmpresaPropria.get();
  FNCMProprio.reset(TNCMMGR::CreateMgr(nullptr, false));
  FNCMProprio->SetDAONCMExistentes();
  FDAONCM = FNCMProprio.get();
}

TImportacaoRedZC425Padrao::~TImportacaoRedZC425Padrao() = default;

void TImportacaoRedZC425Padrao::SetDAOEmpresaSQL(TEmpresasMGR* prDAO) {
  if (prDAO == FDAOEmpresaSQL) return;
  FDAOEmpresaSQL = prDAO;
  if (FEmpresaPropria && FEmpresaPropria.get() != prDAO) FEmpresaPropria.reset();
}

void TImportacaoRedZC425Padrao::SetDAONCM(TNCMMGR* prDAO) {
  if (prDAO == FDAONCM) return;
  FDAONCM = prDAO;
  if (FNCMProprio && FNCMProprio.get() != prDAO) FNCMProprio.reset();
}

void TImportacaoRedZC425Padrao::InicializaVariaveis() {
  FCodEmpLay = FChaveLay = FOrdemTotLay = FNumTotLay = FCODCESTLay = FNatRecLay = TRegistroImportacao::cInteiroNaoDado;
  FNCMPRODLay = FCodCidLay = FCodNat = FCodNatLay = FOrdemC425 = 0;
  FCodProd = FAltCodProd = FCodProdVinc = 0;
  FCodProdArqLay = FCodigoEAN = FCSTPISLay = FCSTCOFLay = TRegistroImportacao::cTextoNaoDado;
  FDescProd.clear();
  FNomeCid.clear();
  for (Currency* v : {&FQtdAcuLay, &FVlrAcuLay, &FVlrPISLay, &FVlBcPISLay, &FAliqPISLay, &FQuantBcPISLay,
                      &FAliqPISQuantLay, &FVlBcCofinsLay, &FAliqCofinsLay, &FQuantBcCofinsLay, &FAliqCofinsQuantLay,
                      &FVlrCofinsLay})
    *v = TRegistroImportacao::cMoedaNaoDada;
  FBaseICMSLay = FVlrICMSLay = FAliqICMSLayRet = FBaseISSLay = FVlrISSLay = Currency();
  FServico = FNaoGeraC490 = false;
  FBaseICMSAnterior = FVlrICMSAnterior = 0;
  FAchou = false;
}

bool TImportacaoRedZC425Padrao::GeraC490() const {
  TField* f = FDAOEmpresaSQL && FDAOEmpresaSQL->Active() ? FDAOEmpresaSQL->FindField("BDGERAC490") : nullptr;
  return f && UpperCase(Trim(f->AsString())) == "TRUE";
}

std::string TImportacaoRedZC425Padrao::CamposTotalizador(std::vector<Variant>& prValores) const {
  const std::string wCol = ColunaOrdemTotal();
  std::string wCampos = "BDCODEMP;BDCHAVE;";
  prValores = {Variant(FCodEmpLay), Variant(FChaveLay)};
  if (!wCol.empty()) {
    wCampos += wCol + ";";
    prValores.push_back(Variant(OrdemTotal()));
  }
  prValores.push_back(Variant(FOrdemTotLay));
  return wCampos + "BDORDEMTOT";
}

int TImportacaoRedZC425Padrao::ProximaOrdem() {
  TDAOFactory& d = *FDAOC425;
  const std::string wCol = ColunaOrdemTotal();
  // The rows shown are walked once in the order they stand, each column read in place: a search by
  // these columns would sort them again at every line (and again by the product for the next
  // line's search), and a read through the fields checks the view at every row.
  TField* wEmp = d.FindField("BDCODEMP");
  TField* wChave = d.FindField("BDCHAVE");
  TField* wTot = d.FindField("BDORDEMTOT");
  TField* wOrdem = d.FindField("BDORDEMC425");
  TField* wTotal = wCol.empty() ? nullptr : d.FindField(wCol);
  if (!wEmp || !wChave || !wTot || !wOrdem || (!wCol.empty() && !wTotal)) return 1;
  std::vector<std::pair<int, int>> wIguais = {
      {wEmp->Index(), FCodEmpLay}, {wChave->Index(), FChaveLay}, {wTot->Index(), FOrdemTotLay}};
  if (wTotal) wIguais.emplace_back(wTotal->Index(), OrdemTotal());
  return d.MaiorInteiroOnde(wOrdem->Index(), wIguais) + 1;
}

bool TImportacaoRedZC425Padrao::ExisteRegistro() {
  TDAOFactory& d = *FDAOC425;
  const std::string wCol = ColunaOrdemTotal();
  std::vector<Variant> wValores;
  const std::string wCampos = CamposTotalizador(wValores) + ";";
  // The product column the dataset keeps the file's code in (the session copies only BDCODSAIDA).
  const char* wColProd = ColunaC425(d, "BDCODPRODARQ") ? "BDCODPRODARQ" : (ColunaC425(d, "BDCODSAIDA") ? "BDCODSAIDA" : nullptr);
  bool wAchou = false;
  if (FCodProd > 0) {
    wValores.push_back(Variant(FCodProd));
    wAchou = d.SearchKey(wCampos + "BDCODPROD", wValores);
  } else if (CodigoDadoC425(FCodProdArqLay) && wColProd) {
    wValores.push_back(Variant(FCodProdArqLay));
    wAchou = d.SearchKey(wCampos + wColProd, wValores);
  }
  if (wAchou) {
    FBaseICMSAnterior = RealC425(d, "BDBASEICMS");
    FVlrICMSAnterior = RealC425(d, "BDVLRICMS");
    d.Edit();
    FOrdemC425 = InteiroC425(d, "BDORDEMC425");
    return true;
  }
  FOrdemC425 = ProximaOrdem();
  d.Append();
  if (!wCol.empty()) d.FieldByName(wCol).SetAsInteger(OrdemTotal());
  return false;
}

bool TImportacaoRedZC425Padrao::GravaBase() {
  bool wAlgo = CodigoDadoC425(FCodProdArqLay) || FNatRecLay >= 1 || FNumTotLay >= 1 ||
               (FCSTPISLay != "#" && !Trim(FCSTPISLay).empty()) || (FCSTCOFLay != "#" && !Trim(FCSTCOFLay).empty());
  for (Currency v : {FQtdAcuLay, FVlrAcuLay, FVlrPISLay, FVlBcPISLay, FAliqPISLay, FQuantBcPISLay, FAliqPISQuantLay,
                     FVlBcCofinsLay, FAliqCofinsLay, FQuantBcCofinsLay, FAliqCofinsQuantLay, FVlrCofinsLay})
    if (v > Currency()) wAlgo = true;
  if (!wAlgo) return false;
  if (FCodEmpLay > 0 && FCodEmpLay != FCodEmpAnt && FDAOAcoesTroca)
    FDAOAcoesTroca->SetDAOAcoesExistentes(FCodEmpLay, GetRefMicro(), 0, nullptr, tltAmbos, 0);
  FAchou = ExisteRegistro();
  TDAOFactory& d = *FDAOC425;
  d.FieldByName("BDCODEMP").SetAsInteger(FCodEmpLay);
  d.FieldByName("BDCHAVE").SetAsInteger(FChaveLay);
  d.FieldByName("BDORDEMTOT").SetAsInteger(FOrdemTotLay);
  d.FieldByName("BDORDEMC425").SetAsInteger(FOrdemC425);
  if (FCodProd > 0) d.FieldByName("BDCODPROD").SetAsInteger(FCodProd);
  if (!Trim(FDescProd).empty())
    if (TField* f = ColunaC425(d, "BDDESCPROD")) f->SetAsString(FDescProd);
  if (Trim(FCodProdArqLay) != "#") {
    if (TField* f = ColunaC425(d, "BDCODPRODARQ")) f->SetAsString(FCodProdArqLay);
    if (TField* f = ColunaC425(d, "BDCODSAIDA")) f->SetAsString(FCodProdArqLay);
  }
  if (FAltCodProd > -1)
    if (TField* f = ColunaC425(d, "BDALTCODPROD")) f->SetAsInteger(FAltCodProd);
  if (FCodCidLay > 0) d.FieldByName("BDCODCID").SetAsInteger(FCodCidLay);
  if (!FNomeCid.empty())
    if (TField* f = ColunaC425(d, "BDNOMECID")) f->SetAsString(FNomeCid);
  if (FCodProdVinc >= 0)
    if (TField* f = ColunaC425(d, "BDCODPRODVINC")) f->SetAsInteger(FCodProdVinc);
  if (FNatRecLay >= 0)
    if (TOKA_BASE_TTAB_NATRECMGR* n = FDAOC425->GetDAONatRecExistentes()) {
      if (n->SearchKey("BDNATREC;BDCST", {Variant(FNatRecLay), Variant(Trim(FCSTCOFLay))}) ||
          n->SearchKey("BDNATREC", {Variant(FNatRecLay)})) {
        d.FieldByName("BDCODNATREC").SetAsInteger(n->GetCODNATREC());
        if (TField* f = ColunaC425(d, "BDNATREC")) f->SetAsInteger(FNatRecLay);
        if (TField* f = ColunaC425(d, "BDDESNATREC")) f->SetAsString(TextoC425(*n, "BDDESCRICAO"));
      }
    }
  struct TCST {
    const std::string& Texto;
    TDAOFactory* Registro;
    const char *Cod, *Txt, *Desc;
  };
  // The registries of the situations: the manager's, else this writer's own (loaded once).
  auto wRegistro = [](TDAOFactory* prDoGerenciador, std::unique_ptr<TDAOFactory>& prProprio, auto prCria) -> TDAOFactory* {
    if (prDoGerenciador) return prDoGerenciador;
    if (!prProprio) {
      auto* w = prCria();
      w->CarregaCodigos(0);
      prProprio.reset(w);
    }
    return prProprio.get();
  };
  const bool wComCST = (Trim(FCSTPISLay) != "#" && !Trim(FCSTPISLay).empty()) ||
                       (Trim(FCSTCOFLay) != "#" && !Trim(FCSTCOFLay).empty());
  TDAOFactory* wCSTCOF =
      wComCST ? wRegistro(FDAOC425->GetDAOTTABCSTCOFExistentes(), FCSTCOFProprio,
                          [] { return TOKA_BASE_TTABCSTCOFMGR::CreateMgr(nullptr, false); })
              : nullptr;
  TDAOFactory* wCSTPIS =
      wComCST ? wRegistro(FDAOC425->GetDAOTTABCSTPISExistentes(), FCSTPISProprio,
                          [] { return TOKA_BASE_TTABCSTPISMGR::CreateMgr(nullptr, false); })
              : nullptr;
  for (const TCST& c : {TCST{FCSTCOFLay, wCSTCOF, "BDCODCSTCOF", "BDCSTCOF", "BDDESCSTCOF"},
                        TCST{FCSTPISLay, wCSTPIS, "BDCODCSTPIS", "BDCSTPIS", "BDDESCSTPIS"}}) {
    if (Trim(c.Texto) == "#" || !c.Registro) continue;
    if (!c.Registro->SearchKey(c.Txt, {Variant(Trim(c.Texto))})) continue;
    d.FieldByName(c.Cod).SetAsInteger(InteiroC425(*c.Registro, c.Cod));
    if (TField* f = ColunaC425(d, c.Txt)) f->SetAsString(c.Texto);
    if (TField* f = ColunaC425(d, c.Desc)) f->SetAsString(TextoC425(*c.Registro, c.Desc));
  }
  if (FCodigoEAN != "#")
    if (TField* f = ColunaC425(d, "BDCODIGOEAN")) f->SetAsString(FCodigoEAN);
  SomaRealC425(d, "BDQTDACU", FQtdAcuLay);
  SomaRealC425(d, "BDVLRACU", FVlrAcuLay);
  SomaRealC425(d, "BDVLRPIS", FVlrPISLay);
  SomaRealC425(d, "BDVL_BC_PIS", FVlBcPISLay);
  GravaRealC425(d, "BDALIQ_PIS", FAliqPISLay);
  SomaRealC425(d, "BDQUANT_BC_PIS", FQuantBcPISLay);
  GravaRealC425(d, "BDALIQ_PIS_QUANT", FAliqPISQuantLay);
  SomaRealC425(d, "BDVL_BC_COFINS", FVlBcCofinsLay);
  GravaRealC425(d, "BDALIQ_COFINS", FAliqCofinsLay);
  SomaRealC425(d, "BDQUANT_BC_COFINS", FQuantBcCofinsLay);
  GravaRealC425(d, "BDALIQ_COFINS_QUANT", FAliqCofinsQuantLay);
  if (FNumTotLay >= 0) d.FieldByName("BDNUMTOT").SetAsInteger(FNumTotLay);
  SomaRealC425(d, "BDVLRCOFINS", FVlrCofinsLay);
  FCodEmpAnt = FCodEmpLay;
  return true;
}

void TImportacaoRedZC425Padrao::GravaVinculo() {
  TDAOFactory& d = *FDAOC425;
  if (TField* f = ColunaC425(d, "BDORIGEMPROD")) f->SetAsInteger(2);
  ++FContadorVinculo;
  if (TField* f = ColunaC425(d, "BDORDVINCPRO")) f->SetAsInteger(FContadorVinculo);
}

void TImportacaoRedZC425Padrao::PreencheCamposC490() {
  TDAOFactory& d = *FDAOC425;
  if (!FNaoGeraC490) {
    int wNat = cNatVenda, wCod = 1;
    const char* wCST = "000";
    switch (InteiroC425(d, "BDORDEMTOT")) {
      case 4: wNat = cNatServico, wCod = 11, wCST = "090"; break;
      case 5: wNat = cNatST, wCod = 9, wCST = "060"; break;
      case 6: wCod = 5, wCST = "040"; break;
      case 7: wCod = 6, wCST = "041"; break;
      default: break;
    }
    d.FieldByName("BDCODNAT").SetAsInteger(wNat);
    d.FieldByName("BDCODCSTICMS").SetAsInteger(wCod);
    if (TField* f = ColunaC425(d, "BDCSTICMS")) f->SetAsString(wCST);
  }
  if (FServico) d.FieldByName("BDCODNAT").SetAsInteger(cNatServico);
  if (InteiroC425(d, "BDCODCID") > 0) d.FieldByName("BDCODNAT").SetAsInteger(cNatTransporte);
  FCodNatLay = InteiroC425(d, "BDCODNAT");
}

void TImportacaoRedZC425Padrao::PreencheParametroFiltroTroca(TParametroFiltroTroca& p) {
  TDAOFactory& d = *FDAOC425;
  p.SetiCODPROD(InteiroC425(d, "BDCODPROD"));
  p.SetdVlrPIS(RealC425(d, "BDVLRPIS"));
  p.SetdVlrCofins(RealC425(d, "BDVLRCOFINS"));
  p.SetiTIPOLAN(static_cast<int>(tltRedZ));
  p.SetiCODEMP(FCodEmpLay);
  p.SetiCHAVE(FChaveLay);
  p.SetiCODCSTCOFENTFIL(InteiroC425(d, "BDCODCSTCOF"));
  p.SetiCODCSTPISENTFIL(InteiroC425(d, "BDCODCSTPIS"));
  if (!FDAOC425->InheritsFrom("TOKA_EMP_TREDZC425ALIQISSMGR")) {
    p.SetcALIQICMSFIL(Currency(RealC425(d, "BDALIQTOT")));
    p.SetiCODCSTICMSSAIFIL(InteiroC425(d, "BDCODCSTICMS"));
  }
  p.SetiCODNAT(GeraC490() || InteiroC425(d, "BDCODCID") > 0 ? InteiroC425(d, "BDCODNAT") : 0);
  if (ColunaC425(d, "BDCODSAIDA")) p.SetsCodSaida(TextoC425(d, "BDCODSAIDA"));
  if (ColunaC425(d, "BDORIGEMPROD")) p.SetiOrigemProd(InteiroC425(d, "BDORIGEMPROD"));
  if (TNaturezaOperacaoMGR* n = FDAOC425->GetDAOCFOPExistentes())
    if (n->SearchKey("BDCODNAT", {Variant(InteiroC425(d, "BDCODNAT"))})) p.SetsCLASSNAT(TextoC425(*n, "BDCLASSIFICACAO"));
  if (ColunaC425(d, "BDCODIGOEAN")) p.SetsCodEan(TextoC425(d, "BDCODIGOEAN"));
  if (ColunaC425(d, "BDDESCPROD")) p.SetsDescProd(TextoC425(d, "BDDESCPROD"));
  if (InteiroC425(d, "BDALTCODPROD") == 0) {
    if (FNCMPRODLay > 0) p.SetiNCMPROD(FNCMPRODLay);
    if (FCODCESTLay > 0) p.SetiCODCEST(FCODCESTLay);
  } else if (InteiroC425(d, "BDALTCODPROD") == 1 && FDAOProduto &&
             FDAOProduto->SearchKey("BDCODPROD", {Variant(InteiroC425(d, "BDCODPRODVINC"))})) {
    p.SetiNCMPROD(InteiroC425(*FDAOProduto, "BDNCMPROD"));
    p.SetiCODCEST(InteiroC425(*FDAOProduto, "BDCODCEST"));
  }
  if (p.GetiNCMPROD() > 0 && FDAONCM && FDAONCM->Localiza(p.GetiNCMPROD()))
    p.SetsCLASSNCM(TextoC425(*FDAONCM, "BDCLASSIFICACAO"));
  PreencheMaquinaFiltroRedZ(p, FDAOLancRedZ, FDAOCadMaqMRC, FCodEmpLay, FChaveLay);
  const Currency wValor = Currency(RealC425(d, "BDVLRACU"));
  p.SetcVlrIgualA(wValor);
  p.SetcVlrMenorQue(wValor);
  p.SetcVlrMaiorQue(wValor);
}

void TImportacaoRedZC425Padrao::AplicaAcoesPlano(bool prISS) {
  if (!FDAOAcoesTroca) return;
  const auto wFiltro = [this](TParametroFiltroTroca& p) { PreencheParametroFiltroTroca(p); };
  const int wForma = FDAOEmpresaSQL && FDAOEmpresaSQL->Active() ? InteiroC425(*FDAOEmpresaSQL, "BDFORMATRIBUTACAO") : 0;
  if (prISS)
    FDAOAcoesTroca->AplicaAcoesRedZC425ISS(FDAOC425, wFiltro, FDAOProduto, wForma);
  else
    FDAOAcoesTroca->AplicaAcoesRedZC425(FDAOC425, wFiltro, FDAOProduto, wForma);
}

// ---- plain

TImportacaoRedZC425::TImportacaoRedZC425(TComponent* prOwner) : TImportacaoRedZC425Padrao(prOwner) {
  InicializaVariaveis();
}

void TImportacaoRedZC425::InicializaVariaveis() {
  TImportacaoRedZC425Padrao::InicializaVariaveis();
  FDescTotLay = TRegistroImportacao::cTextoNaoDado;
}

void TImportacaoRedZC425::SetRegistro() {
  TVinculoMestre wVinculo(*FDAOC425);
  if (GravaBase()) {
    TDAOFactory& d = *FDAOC425;
    if (Trim(FDescTotLay) != "#")
      if (TField* f = ColunaC425(d, "BDDESCTOT")) f->SetAsString(FDescTotLay);
    GravaVinculo();
    TRegistroImportacao::GravaSessao(d);
    if (FNaoGeraC490) d.FieldByName("BDCODNAT").SetAsInteger(FCodNat);
    PreencheCamposC490();
    AplicaAcoes();
    d.Post();
  }
  wVinculo.Restaura();
}

void TImportacaoRedZC425::PreencheCamposC490() {
  TImportacaoRedZC425Padrao::PreencheCamposC490();
  TDAOFactory& d = *FDAOC425;
  d.FieldByName("BDALIQTOT").SetAsFloat(0);
  d.FieldByName("BDBASEICMS").SetAsFloat(0);
  d.FieldByName("BDVLRICMS").SetAsFloat(0);
}

// ---- ICMS rate

TImportacaoRedZC425Aliq::TImportacaoRedZC425Aliq(TComponent* prOwner) : TImportacaoRedZC425Padrao(prOwner) {
  InicializaVariaveis();
}

void TImportacaoRedZC425Aliq::InicializaVariaveis() {
  TImportacaoRedZC425Padrao::InicializaVariaveis();
  FOrdemICMSLay = TRegistroImportacao::cInteiroNaoDado;
  FAliqICMSVarAliqLay = TRegistroImportacao::cMoedaNaoDada;
}

void TImportacaoRedZC425Aliq::SetRegistro() {
  TVinculoMestre wVinculo(*FDAOC425);
  if (GravaBase()) {
    TDAOFactory& d = *FDAOC425;
    FDAOC425->SetGeraC490(GeraC490());
    d.FieldByName("BDBASEICMS").SetAsFloat(FBaseICMSLay.ToDouble());
    d.FieldByName("BDVLRICMS").SetAsFloat(FVlrICMSLay.ToDouble());
    if (TField* f = ColunaC425(d, "BDALIQICMS")) f->SetAsFloat(FAliqICMSVarAliqLay.ToDouble());
    TRegistroImportacao::GravaSessao(d);
    GravaVinculo();
    if (FNaoGeraC490) d.FieldByName("BDCODNAT").SetAsInteger(FCodNat);
    PreencheCamposC490();
    AplicaAcoes();
    d.Post();
  }
  wVinculo.Restaura();
}

void TImportacaoRedZC425Aliq::PreencheCamposC490() {
  TImportacaoRedZC425Padrao::PreencheCamposC490();
  TDAOFactory& d = *FDAOC425;
  const Currency wAliq = TRegistroImportacao::Dado(FAliqICMSVarAliqLay) ? FAliqICMSVarAliqLay : Currency();
  d.FieldByName("BDALIQTOT").SetAsFloat(wAliq.ToDouble());
  const Currency wLinha = TRegistroImportacao::Dado(FVlrAcuLay) ? FVlrAcuLay : Currency();
  const Currency wImpostoLinha = ImpostoC425(wLinha, wAliq);
  if (GeraC490() || InteiroC425(d, "BDCODCID") > 0) {
    const Currency wAcumulado = Currency(RealC425(d, "BDVLRACU"));
    d.FieldByName("BDBASEICMS").SetAsFloat(wAcumulado.ToDouble());
    d.FieldByName("BDVLRICMS").SetAsFloat(ImpostoC425(wAcumulado, wAliq).ToDouble());
  } else {
    // A line added to a row keeps the row's earlier base and tax beside its summed value.
    d.FieldByName("BDBASEICMS").SetAsFloat(FBaseICMSAnterior + wLinha.ToDouble());
    d.FieldByName("BDVLRICMS").SetAsFloat(FVlrICMSAnterior + wImpostoLinha.ToDouble());
  }
  FAliqICMSLayRet = Currency(RealC425(d, "BDALIQTOT"));
  FBaseICMSLay = wLinha;
  FVlrICMSLay = wImpostoLinha;
}

// ---- ISS rate

TImportacaoRedZC425AliqISS::TImportacaoRedZC425AliqISS(TComponent* prOwner) : TImportacaoRedZC425Padrao(prOwner) {
  InicializaVariaveis();
}

void TImportacaoRedZC425AliqISS::InicializaVariaveis() {
  TImportacaoRedZC425Padrao::InicializaVariaveis();
  FOrdemISSLay = TRegistroImportacao::cInteiroNaoDado;
  FAliqISSVarAliqLay = TRegistroImportacao::cMoedaNaoDada;
}

void TImportacaoRedZC425AliqISS::SetRegistro() {
  if (!GravaBase()) return;
  TDAOFactory& d = *FDAOC425;
  TRegistroImportacao::GravaSessao(d);
  GravaVinculo();
  PreencheCamposC490();
  AplicaAcoes();
  d.Post();
}

void TImportacaoRedZC425AliqISS::PreencheCamposC490() {
  TDAOFactory& d = *FDAOC425;
  const Currency wAliq = TRegistroImportacao::Dado(FAliqISSVarAliqLay) ? FAliqISSVarAliqLay : Currency();
  const Currency wLinha = TRegistroImportacao::Dado(FVlrAcuLay) ? FVlrAcuLay : Currency();
  d.FieldByName("BDALIQTOT").SetAsFloat(wAliq.ToDouble());
  d.FieldByName("BDBASEISS").SetAsFloat(wLinha.ToDouble());
  d.FieldByName("BDVLRISS").SetAsFloat((wLinha * wAliq / Currency(100)).ToDouble());
  d.FieldByName("BDCODNAT").SetAsInteger(cNatServico);
  FCodNatLay = cNatServico;
  FAliqICMSLayRet = Currency(RealC425(d, "BDALIQTOT"));
  FBaseISSLay = Currency(RealC425(d, "BDBASEISS"));
  FVlrISSLay = Currency(RealC425(d, "BDVLRISS"));
}

}  // namespace escrita
