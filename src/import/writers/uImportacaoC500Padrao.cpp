#include "import/writers/uImportacaoC500Padrao.h"

#include "entries/headers/uLancamentoPadraoMGR.h"
#include "entries/sped/uOKA_EMP_TC500DBMGR.h"
#include "import/writers/uImportacaoD100Padrao.h"
#include "import/writers/uImportacaoRegistroPadrao.h"
#include "platform/rtl/StrUtils.h"

namespace escrita {

namespace uImportacaoC500Padrao_ {

// A code the source gives, found by its export code: the registry's code into prCampo.
void PorCodigoExportacao(TDAOFactory& d, TRegistroLeitura& prRegistro, const std::string& prCodigo,
                         const char* prCampoExp, const char* prCampo) {
  if (!TextoDadoImportacao(prCodigo)) return;
  if (TDAOFactory* r = prRegistro.Busca(d, prCampoExp, {Variant(Trim(prCodigo))}))
    d.FieldByName(prCampo).SetAsInteger(r->FieldByName(prCampo).AsInteger());
}

}  // namespace uImportacaoC500Padrao_

TImportacaoC500Padrao::TImportacaoC500Padrao(TComponent*)
    : FTensoes(std::make_unique<TRegistroLeitura>("select BDCODTENSAO, BDDESTENSAO from OKA_BASE_TTABGTENSAO")),
      FClassesConsumo(std::make_unique<TRegistroLeitura>(
          "select BDORDEMCONS, BDCODCONS, BDDESCONS, BDTIPOTAB from OKA_BASE_TTABCODCONS")),
      FCSTPIS(std::make_unique<TRegistroLeitura>("select BDCODCSTPIS, BDCSTPIS from OKA_BASE_TTABCSTPIS")),
      FCSTCof(std::make_unique<TRegistroLeitura>("select BDCODCSTCOF, BDCSTCOF from OKA_BASE_TTABCSTCOF")),
      FTiposCliente(std::make_unique<TRegistroLeitura>(
          "select BDCODTIPOCLI, BDMODELO, BDCODTIPOCLIEXP from OKA_BASE_TTABTIPOCLI")),
      FSubclasses(std::make_unique<TRegistroLeitura>(
          "select BDCODSUBCLAENE, BDCODSUBEXP from OKA_BASE_TTABSUBCLAENERGIA")),
      FFinalidades(std::make_unique<TRegistroLeitura>(
          "select BDCODFINDOCE, BDDESCRICAO, BDCODEXP from OKA_BASE_TFINALIDADEEMIDOC")),
      FDestinos(std::make_unique<TRegistroLeitura>(
          "select BDCODINDDEST, BDDESCRICAO, BDCODEXP from OKA_BASE_TINDDESTACESSANTE")),
      FNatBC(std::make_unique<TRegistroLeitura>(
          "select BDCODNATBC, BDREGEXP, BDDESCRICAO from OKA_BASE_TNATBCPISCOFINS")),
      FNatRec(std::make_unique<TRegistroLeitura>(
          "select BDCODNATREC, BDNATREC, trim(BDCST) as BDCST, BDDESCRICAO from OKA_BASE_TTAB_NATREC")) {
  InicializaVariaveis();
}

TImportacaoC500Padrao::~TImportacaoC500Padrao() = default;

void TImportacaoC500Padrao::InicializaVariaveis() {
  using R = TRegistroImportacao;
  FCodEmpLay = FChaveLay = FCodTensaoLay = FOrdemConsLay = FTipoLigacaoLay = FCodMunDestLay = FModelo = FDocumento =
      FPeriodo = R::cInteiroNaoDado;
  for (std::string* t : {&FOrdemInfComLay, &FCSTPISLay, &FCSTCofLay, &FTipoCliLay, &FSubClaEneLay, &FNrFatComerLay,
                         &FFinDocELay, &FIndDestLay, &FChvDocERefLay, &FSerie})
    *t = R::cTextoNaoDado;
  FLeituraAntLay = FLeituraAtuLay = TDateTime(0);
  for (Currency* v : {&FVlrConsForLay, &FVlrCobTerLay, &FVlrDespAceLay, &FBCPISLay, &FAliqPISLay, &FVlPISLay,
                      &FVlrPISLay, &FBCCofLay, &FAliqCofLay, &FVlCofLay, &FVlrCofLay, &FEnergiaInjetada,
                      &FOutrasDeducoes})
    *v = R::cMoedaNaoDada;
  FSomaNegativo = false;
}

bool TImportacaoC500Padrao::ExisteRegistro() {
  return TRegistroImportacao::EditaOuInclui(*FDAOC500, "BDCODEMP;BDCHAVE", {Variant(FCodEmpLay), Variant(FChaveLay)});
}

void TImportacaoC500Padrao::SetRegistro() {
  using R = TRegistroImportacao;
  if (!FDAOC500) return;
  TDAOFactory& d = *FDAOC500;
  ExisteRegistro();
  d.FieldByName("BDCODEMP").SetAsInteger(FCodEmpLay);
  d.FieldByName("BDCHAVE").SetAsInteger(FChaveLay);
  if (FOrdemInfComLay != R::cTextoNaoDado) GravaColunaRevisao(d, "bdCODINFCOM", Variant(FOrdemInfComLay));
  if (R::Dado(FCodTensaoLay)) {
    if (TDAOFactory* t = FTensoes->Busca(d, "BDCODTENSAO", {Variant(FCodTensaoLay)})) {
      d.FieldByName("BDCODTENSAO").SetAsInteger(FCodTensaoLay);
      GravaColunaRevisao(d, "bdDESTENSAO", Variant(t->FieldByName("BDDESTENSAO").AsString()));
    }
  }
  if (R::Dado(FOrdemConsLay)) {
    const int wModelo = TDAOFactory::CampoInteiro(FDAOLancPadrao, "BDMODELO");
    if (TDAOFactory* c = FClassesConsumo->Busca(d, "BDCODCONS;BDTIPOTAB", {Variant(FOrdemConsLay), Variant(wModelo)})) {
      d.FieldByName("BDORDEMCONS").SetAsInteger(c->FieldByName("BDORDEMCONS").AsInteger());
      GravaColunaRevisao(d, "BDCODCONS", Variant(FOrdemConsLay));
      GravaColunaRevisao(d, "bdDESCONS", Variant(c->FieldByName("BDDESCONS").AsString()));
    }
  }
  R::Grava(d, "BDTIPOLIGACAO", FTipoLigacaoLay);
  R::Soma(d, "BDVLRCONSFOR", FVlrConsForLay);
  R::Soma(d, "BDVLRCOBTER", FVlrCobTerLay);
  R::Soma(d, "BDVLRDESPACE", FVlrDespAceLay);
  auto wCST = [&](TRegistroLeitura& prReg, const std::string& prCST, const char* prCampoReg, const char* prCodigo,
                  const char* prTexto) {
    if (!TextoDadoImportacao(prCST)) return;
    if (TDAOFactory* c = prReg.Busca(d, prCampoReg, {Variant(Trim(prCST))})) {
      d.FieldByName(prCodigo).SetAsInteger(c->FieldByName(prCodigo).AsInteger());
      GravaColunaRevisao(d, prTexto, Variant(Trim(prCST)));
    }
  };
  wCST(*FCSTPIS, FCSTPISLay, "BDCSTPIS", "BDCODCSTPIS", "bdCSTPIS");
  SomaComSinalImportacao(d, "BDVL_BC_PIS", FBCPISLay, FSomaNegativo);
  GravaAliquotaImportacao(d, "BDALIQ_PIS", FAliqPISLay);
  R::Soma(d, "BDVL_PIS", FVlPISLay);
  SomaComSinalImportacao(d, "BDVLRPIS", FVlrPISLay, FSomaNegativo);
  wCST(*FCSTCof, FCSTCofLay, "BDCSTCOF", "BDCODCSTCOF", "bdCSTCOF");
  SomaComSinalImportacao(d, "BDVL_BC_COF", FBCCofLay, FSomaNegativo);
  GravaAliquotaImportacao(d, "BDALIQ_COF", FAliqCofLay);
  R::Soma(d, "BDVL_COF", FVlCofLay);
  SomaComSinalImportacao(d, "BDVLRCOFINS", FVlrCofLay, FSomaNegativo);
  if (TextoDadoImportacao(FTipoCliLay)) {
    if (TDAOFactory* r = FTiposCliente->Busca(d, "BDCODTIPOCLIEXP", {Variant(Trim(FTipoCliLay))}))
      d.FieldByName("BDCODTIPOCLI").SetAsInteger(r->FieldByName("BDCODTIPOCLI").AsInteger());
  }
  uImportacaoC500Padrao_::PorCodigoExportacao(d, *FSubclasses, FSubClaEneLay, "BDCODSUBEXP", "BDCODSUBCLAENE");
  if (FNrFatComerLay != R::cTextoNaoDado) d.FieldByName("BDNRFATCOMER").SetAsString(FNrFatComerLay);
  if (FLeituraAntLay.Value > 0) d.FieldByName("BDDATALEITURAANT").SetAsDateTime(FLeituraAntLay);
  if (FLeituraAtuLay.Value > 0) d.FieldByName("BDDATALEITURAATU").SetAsDateTime(FLeituraAtuLay);
  uImportacaoC500Padrao_::PorCodigoExportacao(d, *FFinalidades, FFinDocELay, "BDCODEXP", "BDCODFINDOCE");
  uImportacaoC500Padrao_::PorCodigoExportacao(d, *FDestinos, FIndDestLay, "BDCODEXP", "BDCODINDDEST");
  if (R::Dado(FCodMunDestLay)) {
    const TCidadesImportacao::TCidade c = TCidadesImportacao::PorIBGE(FDAOLancPadrao, FCodMunDestLay);
    if (c.Codigo >= 0) {
      d.FieldByName("BDCODCIDDEST").SetAsInteger(c.Codigo);
      GravaColunaRevisao(d, "BDNOMECIDDEST", Variant(c.Nome));
    }
  }
  if (FChvDocERefLay != R::cTextoNaoDado) d.FieldByName("BDCHAVENFE").SetAsString(FChvDocERefLay);
  if (FModelo > 0) d.FieldByName("BDMODELO").SetAsInteger(FModelo);
  if (FSerie != R::cTextoNaoDado) d.FieldByName("BDSERIE").SetAsString(FSerie);
  R::Grava(d, "BDNUMDOC", FDocumento);
  R::Grava(d, "BDPERIODO", FPeriodo);
  R::Soma(d, "BDENERGIAINJETADA", FEnergiaInjetada);
  R::Soma(d, "BDDEDUCOES", FOutrasDeducoes);
}

template <class F>
void TImportacaoC500Padrao::GravaDocumento(F prLado) {
  if (!FDAOC500) return;
  // The stored row of an entry imported before stays as it is (the run's dataset does not hold it).
  if (FDAOLancPadrao && FDAOLancPadrao->GetExisteLancamento()) return;
  TImportacaoC500Padrao::SetRegistro();
  prLado();
  FDAOC500->Post();
}

TImportacaoC500Ent::TImportacaoC500Ent(TComponent* prOwner) : TImportacaoC500Padrao(prOwner) { InicializaVariaveis(); }

void TImportacaoC500Ent::InicializaVariaveis() {
  TImportacaoC500Padrao::InicializaVariaveis();
  FCodNatBCLay = TRegistroImportacao::cTextoNaoDado;
}

void TImportacaoC500Ent::SetCodNatBCLay(const std::string& v) {
  FCodNatBCLay = v == TRegistroImportacao::cTextoNaoDado ? v : PadLeft(Trim(v), 2, '0');
}

void TImportacaoC500Ent::SetRegistro() {
  GravaDocumento([this] {
    if (!TextoDadoImportacao(FCodNatBCLay)) return;
    TDAOFactory& d = *FDAOC500;
    if (TDAOFactory* n = FNatBC->Busca(d, "BDREGEXP", {Variant(Trim(FCodNatBCLay))})) {
      d.FieldByName("BDCODNATBC").SetAsInteger(n->FieldByName("BDCODNATBC").AsInteger());
      GravaColunaRevisao(d, "bdREGEXPBC", Variant(FCodNatBCLay));
      GravaColunaRevisao(d, "bdDESBC", Variant(n->FieldByName("BDDESCRICAO").AsString()));
    }
  });
}

TImportacaoC500Sai::TImportacaoC500Sai(TComponent* prOwner) : TImportacaoC500Padrao(prOwner) { InicializaVariaveis(); }

void TImportacaoC500Sai::InicializaVariaveis() {
  TImportacaoC500Padrao::InicializaVariaveis();
  FCodNatRecLay = TRegistroImportacao::cInteiroNaoDado;
  FIDConsAssiLay = FNumContaConsLay = TRegistroImportacao::cTextoNaoDado;
}

void TImportacaoC500Sai::SetRegistro() {
  GravaDocumento([this] {
    TDAOFactory& d = *FDAOC500;
    if (TRegistroImportacao::Dado(FCodNatRecLay)) {
      TDAOFactory* n = FNatRec->Busca(d, "BDNATREC;BDCST", {Variant(FCodNatRecLay), Variant(Trim(FCSTCofLay))});
      if (!n) n = FNatRec->Busca(d, "BDNATREC", {Variant(FCodNatRecLay)});
      if (n) {
        d.FieldByName("BDCODNATREC").SetAsInteger(n->FieldByName("BDCODNATREC").AsInteger());
        GravaColunaRevisao(d, "bdNATREC", Variant(FCodNatRecLay));
        GravaColunaRevisao(d, "bdDESNatRec", Variant(n->FieldByName("BDDESCRICAO").AsString()));
      }
    }
    if (FIDConsAssiLay != TRegistroImportacao::cTextoNaoDado) d.FieldByName("BDIDCONSASSI").SetAsString(FIDConsAssiLay);
    TRegistroImportacao::GravaSessao(d);
    if (FNumContaConsLay > std::string(TRegistroImportacao::cTextoNaoDado))
      d.FieldByName("BDNUMCONTACONS").SetAsString(FNumContaConsLay);
  });
}

}  // namespace escrita
