#include "import/writers/uImportacaoRedZItemDocECF.h"

#include "core/uOKA_BASE_TTAB_NATRECDBMGR.h"
#include "core/uTCADPRO_VINCDBMGR.h"
#include "import/writers/uImportacaoRedZC425.h"
#include "import/writers/uImportacaoRegistroPadrao.h"
#include "plans/engine/uOKA_BASE_TPLANOACOESTROCADBMGR.h"
#include "plans/engine/uOKA_BASE_TPLANOCFOPDBMGR.h"
#include "plans/scripts/uParametroFiltroTroca.h"
#include "platform/kvt/Ambiente.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/dao/EmpresasMGR.h"
#include "platform/kvt/dao/SQLMGR.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "platform/rtl/StrUtils.h"
#include "redz/uOKA_BASE_TCADMAQMRCDBMGR.h"
#include "redz/uOKA_EMP_TDOCECFDBMGR.h"
#include "redz/uOKA_EMP_TREDZDBMGR.h"

namespace escrita {

namespace uImportacaoRedZItemDocECF_ {

int InteiroC470(TDAOFactory& d, const char* c) {
  TField* f = d.FindField(c);
  return f && !f->IsNull() ? f->AsInteger() : 0;
}

std::string TextoC470(TDAOFactory& d, const char* c) {
  TField* f = d.FindField(c);
  return f && !f->IsNull() ? f->AsString() : std::string();
}

void GravaC470(TDAOFactory& d, const char* c, Currency v) {
  if (TRegistroImportacao::Dado(v)) d.FieldByName(c).SetAsFloat(v.ToDouble());
}

void TextoSeHaC470(TDAOFactory& d, const char* c, const std::string& v) {
  if (TField* f = d.FindField(c)) f->SetAsString(v);
}

bool CSTDadoC470(const std::string& v) {
  const std::string t = Trim(v);
  return t != "#" && !t.empty();
}

// A registry of CSTs read once: code, text and description columns.
TDAOFactory* RegistroCSTC470(const char* prTabela, const char* prCod, const char* prTxt, const char* prDesc) {
  TSQLMGR* w = TSQLMGR::CreateMgr(nullptr);
  w->CommandText(std::string("select T.") + prCod + ", T." + prTxt + ", T." + prDesc + " from " + prTabela + " T",
                 eaOpen);
  return w;
}

// The NCM and CEST columns of the product registry row.
int NCMProdutoC470(TDAOFactory& p) {
  return p.FindField("NCMPROD") ? InteiroC470(p, "NCMPROD") : InteiroC470(p, "BDNCMPROD");
}

}  // namespace uImportacaoRedZItemDocECF_

using namespace uImportacaoRedZItemDocECF_;

TImportacaoRedZItemDocECF_C470::TImportacaoRedZItemDocECF_C470(TComponent*, TInconsistencias_KVT* prLista)
    : FInconsistencias(prLista) {
  InicializaVariaveis();
  FDAOAcoesTrocaCFOP.reset(TOKA_BASE_TPLANOCFOPCONFMGR::CreateMgr(nullptr, false, false));
  FCSTICMS.reset(RegistroCSTC470("OKA_BASE_TTABCSTICMS", "BDCODCSTICMS", "BDCSTICMS", "BDDESCRICAO"));
  FCSTPIS.reset(RegistroCSTC470("OKA_BASE_TTABCSTPIS", "BDCODCSTPIS", "BDCSTPIS", "BDDESCSTPIS"));
  FCSTCOF.reset(RegistroCSTC470("OKA_BASE_TTABCSTCOF", "BDCODCSTCOF", "BDCSTCOF", "BDDESCSTCOF"));
}

TImportacaoRedZItemDocECF_C470::~TImportacaoRedZItemDocECF_C470() = default;

void TImportacaoRedZItemDocECF_C470::SetCodCSTICMSLay(const std::string& v) {
  FCodCSTICMSLay = v.size() < 3 ? std::string(3 - v.size(), '0') + v : v;
}

void TImportacaoRedZItemDocECF_C470::InicializaVariaveis() {
  FCodEmpLay = FChaveLay = FOrdemDocECFLay = FCodFatConLay = FCodProdFatConLay = FAltCodProdLay = FCodNatLay =
      FCodNatRecLay = FNCMPRODLay = TRegistroImportacao::cInteiroNaoDado;
  FOrdemC470 = FCodProd = FAltCodProd = FCodProdVinc = 0;
  FCodProdArqLay = FCodCSTICMSLay = FCodCSTPISLay = FCodCSTCOFLay = FCodigoEAN = FCODCestLay =
      TRegistroImportacao::cTextoNaoDado;
  FDescProd.clear();
  for (Currency* v : {&FQtdItemLay, &FQtdItemCanLay, &FVlrTotProLay, &FAliqICMSLay, &FVlrICMS, &FVlrPISLay,
                      &FVlrCofinsLay, &FVlBcPISLay, &FAliqPISLay, &FQuantBcPISLay, &FAliqPISQuantLay, &FVlBcCofinsLay,
                      &FAliqCofinsLay, &FQuantBcCofinsLay, &FAliqCofinsQuantLay})
    *v = TRegistroImportacao::cMoedaNaoDada;
}

bool TImportacaoRedZItemDocECF_C470::GravaRegistro() const {
  using R = TRegistroImportacao;
  if (FCodProdFatConLay >= 0 || FCodFatConLay >= 0 || CSTDadoC470(FCodProdArqLay) || FCodNatLay >= 0 ||
      CSTDadoC470(FCodCSTICMSLay) || CSTDadoC470(FCodCSTCOFLay) || Trim(FCodCSTPISLay) != "#" || FCodNatRecLay >= 0)
    return true;
  for (Currency v : {FQtdItemLay, FQtdItemCanLay, FVlrTotProLay, FAliqICMSLay, FVlrPISLay, FVlrCofinsLay, FVlBcPISLay,
                     FAliqPISLay, FQuantBcPISLay, FAliqPISQuantLay, FVlBcCofinsLay, FAliqCofinsLay, FQuantBcCofinsLay,
                     FAliqCofinsQuantLay})
    if (R::Dado(v)) return true;
  return false;
}

void TImportacaoRedZItemDocECF_C470::CarregaEmpresa() {
  if (FDAOEmpresaSQL) {
    TTextoSQL s("Select * from SP_CONSULTAEMPRESAS_SIS(");
    s << GetRefMicro() << "," << FCodEmpLay << ",0)";
    FDAOEmpresaSQL->CommandText(s.Texto(), eaOpen);
  }
  if (FDAOAcoesTroca) FDAOAcoesTroca->SetDAOAcoesExistentes(FCodEmpLay, GetRefMicro(), 0, nullptr, tltAmbos, 0);
  const int wPlano = FDAOEmpresaSQL ? TDAOFactory::CampoInteiro(FDAOEmpresaSQL, "BDCODPLACFOP") : 0;
  FPlanoCFOPDaEmpresa = wPlano > 0;
  if (FPlanoCFOPDaEmpresa && (FCodPlaCFOPCarregado != wPlano || !FDAOAcoesTrocaCFOP->DAOAcoesExistentes())) {
    FDAOAcoesTrocaCFOP->SetDAOAcoesExistentes(wPlano, FCodEmpLay, "REDUCAOZ");
    FCodPlaCFOPCarregado = wPlano;
  }
}

void TImportacaoRedZItemDocECF_C470::SetRegistro() {
  if (!GravaRegistro()) return;
  if (FCodEmpLay > 0 && FCodEmpLay != FCodEmpAnt) CarregaEmpresa();
  if (FCodEmpLay != FCodEmpAnt || FChaveLay != FChaveAnt || FOrdemDocECFLay != FOrdemDocAnt) FContadorItem = 0;
  ++FContadorItem;
  TDAOFactory& d = *FDAOC470;
  d.Append();
  d.FieldByName("BDORDEMITEM").SetAsInteger(FContadorItem);
  FOrdemC470 = FContadorItem;
  d.FieldByName("BDCODEMP").SetAsInteger(FCodEmpLay);
  d.FieldByName("BDCHAVE").SetAsInteger(FChaveLay);
  d.FieldByName("BDORDEMDOCECF").SetAsInteger(FOrdemDocECFLay);
  if (FCodFatConLay > 0 && FCodProdFatConLay > 0) {
    d.FieldByName("BDCODFATCON").SetAsInteger(FCodFatConLay);
    d.FieldByName("BDCODPRODFATCON").SetAsInteger(FCodProdFatConLay);
  }
  d.FieldByName("BDCODPROD").SetAsInteger(FCodProd);
  if (!Trim(FDescProd).empty()) TextoSeHaC470(d, "BDDESCPROD", FDescProd);
  if (Trim(FCodProdArqLay) != "#") {
    // The session copy keeps the file's code in BDCODPRODARQ.
    if (d.FindField("BDCODSAIDA"))
      TextoSeHaC470(d, "BDCODSAIDA", FCodProdArqLay);
    else
      TextoSeHaC470(d, "BDCODPRODARQ", FCodProdArqLay);
  }
  if (FCodProdVinc >= 0)
    if (TField* f = d.FindField("BDCODPRODVINC")) f->SetAsInteger(FCodProdVinc);
  if (FCodNatLay >= 0) d.FieldByName("BDCODNAT").SetAsInteger(FCodNatLay);
  // ICMS CST: one not given or not registered is reported and written as code 1.
  if (Trim(FCodCSTICMSLay) != "#" && FCSTICMS->SearchKey("BDCSTICMS", {Variant(FCodCSTICMSLay)})) {
    d.FieldByName("BDCODCSTICMS").SetAsInteger(InteiroC470(*FCSTICMS, "BDCODCSTICMS"));
    TextoSeHaC470(d, "BDDESCSTICMS", TextoC470(*FCSTICMS, "BDDESCRICAO"));
    TextoSeHaC470(d, "BDCSTICMS", FCodCSTICMSLay);
  } else {
    if (FInconsistencias)
      FInconsistencias->Add_Erro("C470 - chave '" + std::to_string(FChaveLay) + "', ordem C460 '" +
                                 std::to_string(FOrdemDocECFLay) + "', ordem item '" + std::to_string(FContadorItem) +
                                 "' CST arquivo " + FCodCSTICMSLay + " - CST ICMS inválida!");
    d.FieldByName("BDCODCSTICMS").SetAsInteger(1);
    TextoSeHaC470(d, "BDDESCSTICMS", "");
    TextoSeHaC470(d, "BDCSTICMS", FCodCSTICMSLay);
  }
  GravaC470(d, "BDQTDITEM", FQtdItemLay);
  GravaC470(d, "BDQTDITEMCAN", FQtdItemCanLay);
  GravaC470(d, "BDVLRTOTPRO", FVlrTotProLay);
  GravaC470(d, "BDALIQICMS", FAliqICMSLay);
  GravaC470(d, "BDVLRPIS", FVlrPISLay);
  GravaC470(d, "BDVLRCOFINS", FVlrCofinsLay);
  struct TCST {
    const std::string& Texto;
    TDAOFactory* Registro;
    const char *Cod, *Txt, *Desc;
  };
  for (const TCST& c : {TCST{FCodCSTCOFLay, FCSTCOF.get(), "BDCODCSTCOF", "BDCSTCOF", "BDDESCSTCOF"},
                        TCST{FCodCSTPISLay, FCSTPIS.get(), "BDCODCSTPIS", "BDCSTPIS", "BDDESCSTPIS"}}) {
    if (Trim(c.Texto) == "#" || !c.Registro->SearchKey(c.Txt, {Variant(c.Texto)})) continue;
    d.FieldByName(c.Cod).SetAsInteger(InteiroC470(*c.Registro, c.Cod));
    TextoSeHaC470(d, c.Desc, TextoC470(*c.Registro, c.Desc));
    TextoSeHaC470(d, c.Txt, c.Texto);
  }
  if (FCodNatRecLay >= 0)
    if (TOKA_BASE_TTAB_NATRECMGR* n = FDAOC470->GetDAONatRecExistentes())
      if (n->SearchKey("BDNATREC;BDCST", {Variant(FCodNatRecLay), Variant(Trim(FCodCSTCOFLay))}) ||
          n->SearchKey("BDNATREC", {Variant(FCodNatRecLay)})) {
        d.FieldByName("BDCODNATREC").SetAsInteger(n->GetCODNATREC());
        TextoSeHaC470(d, "BDDESNATREC", TextoC470(*n, "BDDESCRICAO"));
        if (TField* f = d.FindField("BDNATREC")) f->SetAsInteger(FCodNatRecLay);
      }
  GravaC470(d, "BDVL_BC_PIS", FVlBcPISLay);
  GravaC470(d, "BDALIQ_PIS", FAliqPISLay);
  GravaC470(d, "BDVLRICMS", FVlrICMS);
  GravaC470(d, "BDQUANT_BC_PIS", FQuantBcPISLay);
  GravaC470(d, "BDALIQ_PIS_QUANT", FAliqPISQuantLay);
  GravaC470(d, "BDVL_BC_COFINS", FVlBcCofinsLay);
  GravaC470(d, "BDALIQ_COFINS", FAliqCofinsLay);
  GravaC470(d, "BDQUANT_BC_COFINS", FQuantBcCofinsLay);
  GravaC470(d, "BDALIQ_COFINS_QUANT", FAliqCofinsQuantLay);
  FCodEmpAnt = FCodEmpLay;
  FChaveAnt = FChaveLay;
  FOrdemDocAnt = FOrdemDocECFLay;
  if (TField* f = d.FindField("BDORIGEMPROD")) f->SetAsInteger(2);
  if (FCodigoEAN != "#") TextoSeHaC470(d, "BDCODIGOEAN", FCodigoEAN);
  d.FieldByName("BDICMSEFETIVO").SetAsInteger(0);
  AplicaAcoesCFOP();
  AplicaAcoes();
  if (!d.GetHugeFileForTpIntegracao()) {
    ++FContadorVinculo;
    if (TField* f = d.FindField("BDORDVINCPRO")) f->SetAsInteger(FContadorVinculo);
  }
  if (TField* f = d.FindField("BDSESSAO")) f->SetAsInteger(d.GetSessaoImp());
  d.Post();
  if (FInconsistencias) FDAOC470->SetInconsistencias_KVT(FInconsistencias);
}

void TImportacaoRedZItemDocECF_C470::AplicaAcoesCFOP() {
  if (!FPlanoCFOPDaEmpresa || !FDAOAcoesTrocaCFOP->PossuiAcoes()) return;
  TDAOFactory& d = *FDAOC470;
  TParametroFiltroTrocaCFOP p;
  p.iTIPOLAN = 2;
  p.iCODPROD = InteiroC470(d, "BDCODPROD");
  p.iCODNAT = InteiroC470(d, "BDCODNAT");
  p.iCODCSTICMSFIL = InteiroC470(d, "BDCODCSTICMS");
  if (!FNaturezas) {
    FNaturezas.reset(TSQLMGR::CreateMgr(nullptr));
    FNaturezas->CommandText("select N.BDCODNAT, N.BDCLASSIFICACAO from OKA_BASE_TNATOP N", eaOpen);
  }
  if (FNaturezas->SearchKey("BDCODNAT", {Variant(p.iCODNAT)})) p.sCLASSNAT = TextoC470(*FNaturezas, "BDCLASSIFICACAO");
  if (FDAOProduto && InteiroC470(d, "BDCODPRODVINC") > 0 &&
      FDAOProduto->SearchKey("BDCODPROD", {Variant(InteiroC470(d, "BDCODPRODVINC"))}))
    p.iNCMPROD = NCMProdutoC470(*FDAOProduto);
  if (FDAOLancRedZ && FDAOLancRedZ->GetDAODocECF() && !FDAOLancRedZ->GetDAODocECF()->IsEmpty()) {
    TDAOFactory& doc = *FDAOLancRedZ->GetDAODocECF();
    p.iCODTER = InteiroC470(doc, "BDCODTER");
    p.SetsCNPJTER(TextoC470(doc, "BDCNPJ"));
    p.SetsNOMETER(TextoC470(doc, "BDNOMETER"));
  }
  const int wChave = FDAOAcoesTrocaCFOP->GetChaveAcoes(p, true);
  if (wChave <= 0) return;
  const Variant wNat = FDAOAcoesTrocaCFOP->GetCodNat(wChave, p.iCODNAT);
  if (!wNat.IsNull()) d.FieldByName("BDCODNAT").SetAsInteger(wNat.AsInteger());
}

void TImportacaoRedZItemDocECF_C470::AplicaAcoes() {
  if (!FDAOAcoesTroca) return;
  const int wForma = FDAOEmpresaSQL && FDAOEmpresaSQL->Active()
                         ? TDAOFactory::CampoInteiro(FDAOEmpresaSQL, "BDFORMATRIBUTACAO")
                         : 0;
  FDAOAcoesTroca->AplicaAcoesRedZC470(FDAOC470, [this](TParametroFiltroTroca& p) { PreencheParametroFiltroTroca(p); },
                                      FDAOProduto, wForma);
}

void TImportacaoRedZItemDocECF_C470::PreencheParametroFiltroTroca(TParametroFiltroTroca& p) {
  TDAOFactory& d = *FDAOC470;
  p.SetiCODPROD(InteiroC470(d, "BDCODPROD"));
  p.SetiCODNAT(InteiroC470(d, "BDCODNAT"));
  p.SetdVlrPIS(d.FieldByName("BDVLRPIS").IsNull() ? 0.0 : d.FieldByName("BDVLRPIS").AsFloat());
  p.SetdVlrCofins(d.FieldByName("BDVLRCOFINS").IsNull() ? 0.0 : d.FieldByName("BDVLRCOFINS").AsFloat());
  p.SetiTIPOLAN(static_cast<int>(tltRedZ));
  p.SetiCODEMP(FCodEmpLay);
  p.SetiCHAVE(FChaveLay);
  p.SetiCODCSTICMSSAIFIL(InteiroC470(d, "BDCODCSTICMS"));
  p.SetiCODCSTCOFENTFIL(InteiroC470(d, "BDCODCSTCOF"));
  p.SetiCODCSTPISENTFIL(InteiroC470(d, "BDCODCSTPIS"));
  p.SetcALIQICMSFIL(d.FieldByName("BDALIQICMS").IsNull() ? Currency() : Currency(d.FieldByName("BDALIQICMS").AsFloat()));
  p.SetsCodEan(TextoC470(d, "BDCODIGOEAN"));
  p.SetsDescProd(TextoC470(d, "BDDESCPROD"));
  p.SetsCodSaida(d.FindField("BDCODSAIDA") ? TextoC470(d, "BDCODSAIDA") : TextoC470(d, "BDCODPRODARQ"));
  p.SetiOrigemProd(InteiroC470(d, "BDORIGEMPROD"));
  const int wVinc = InteiroC470(d, "BDCODPRODVINC");
  const bool wRegistro = InteiroC470(d, "BDALTCODPROD") == 1;
  if (!wRegistro) {
    if (FNCMPRODLay > 0) p.SetiNCMPROD(FNCMPRODLay);
    // A CEST that is not a whole number sets no CEST filter.
    int wCest = 0;
    if (Trim(FCODCestLay) != "#" && TryStrToInt(Trim(FCODCestLay), wCest)) p.SetiCODCEST(wCest);
  } else if (wVinc > 0 && FDAOProduto && FDAOProduto->SearchKey("BDCODPROD", {Variant(wVinc)})) {
    p.SetiNCMPROD(NCMProdutoC470(*FDAOProduto));
    p.SetiCODCEST(InteiroC470(*FDAOProduto, "BDCODCEST"));
  }
  if (FDAOLancRedZ) {
    PreencheMaquinaFiltroRedZ(p, FDAOLancRedZ, FDAOCadMaqMRC, FCodEmpLay, FChaveLay);
    if (TDAOFactory* doc = FDAOLancRedZ->GetDAODocECF()) {
      if (doc->IsEmpty() || InteiroC470(*doc, "BDCODEMP") != FCodEmpLay || InteiroC470(*doc, "BDCHAVE") != FChaveLay ||
          InteiroC470(*doc, "BDORDEMDOCECF") != FOrdemDocECFLay)
        doc->SearchKey("BDCODEMP;BDCHAVE;BDORDEMDOCECF",
                       {Variant(FCodEmpLay), Variant(FChaveLay), Variant(FOrdemDocECFLay)});
      p.SetsCNPJTER(TextoC470(*doc, "BDCNPJ"));
      p.SetsNOMETER(TextoC470(*doc, "BDNOMETER"));
    }
  }
  const Currency wValor = d.FieldByName("BDVLRTOTPRO").IsNull() ? Currency() : Currency(d.FieldByName("BDVLRTOTPRO").AsFloat());
  p.SetcVlrIgualA(wValor);
  p.SetcVlrMenorQue(wValor);
  p.SetcVlrMaiorQue(wValor);
}

}  // namespace escrita
