#include "import/writers/uImportacaoD500Padrao.h"

#include "entries/headers/uLancamentoPadraoMGR.h"
#include "entries/sped/uOKA_EMP_TD500DBMGR.h"
#include "import/writers/uImportacaoD100Padrao.h"
#include "import/writers/uImportacaoRegistroPadrao.h"
#include "platform/rtl/StrUtils.h"

namespace escrita {

namespace uImportacaoD500Padrao_ {

void GravaInteiro(TDAOFactory& d, const char* prCampo, int prValor) {
  if (prValor >= 0) d.FieldByName(prCampo).SetAsInteger(prValor);
}

void GravaTexto(TDAOFactory& d, const char* prCampo, const std::string& prValor) {
  if (prValor != TRegistroImportacao::cTextoNaoDado) d.FieldByName(prCampo).SetAsString(prValor);
}

}  // namespace uImportacaoD500Padrao_

TImportacaoD500Padrao::TImportacaoD500Padrao(TComponent*)
    : FInfCom(std::make_unique<TRegistroLeitura>(
          "select BDORDEMINFCOM, coalesce(BDCODEMP, 0) as BDCODEMP, trim(BDCODINFCOM) as BDCODINFCOM "
          "from OKA_BASE_TCADINFCOM")),
      FContas(std::make_unique<TRegistroLeitura>("select BDCODCTA, BDCONTACTA, BDDESCCTA from OKA_BASE_TTABCTA")),
      FCSTPIS(std::make_unique<TRegistroLeitura>("select BDCODCSTPIS, BDCSTPIS from OKA_BASE_TTABCSTPIS")),
      FCSTCof(std::make_unique<TRegistroLeitura>("select BDCODCSTCOF, BDCSTCOF from OKA_BASE_TTABCSTCOF")),
      FNatBC(std::make_unique<TRegistroLeitura>(
          "select BDCODNATBC, BDREGEXP, BDDESCRICAO from OKA_BASE_TNATBCPISCOFINS")),
      FNatRec(std::make_unique<TRegistroLeitura>(
          "select BDCODNATREC, BDNATREC, trim(BDCST) as BDCST, BDDESCRICAO from OKA_BASE_TTAB_NATREC")),
      FTiposReceptor(std::make_unique<TRegistroLeitura>(
          "select BDCODTPREC, trim(BDCODEXPTPREC) as BDCODEXPTPREC, BDDESCTPREC from OKA_BASE_TTABTPREC")),
      FClasses(std::make_unique<TRegistroLeitura>(
          "select BDCODCLAENETEL, BDDESCLAENETEL from OKA_BASE_TTABCLASSENETEL")),
      FTiposCliente(std::make_unique<TRegistroLeitura>(
          "select BDCODTIPOCLI, BDMODELO, BDCODTIPOCLIEXP from OKA_BASE_TTABTIPOCLI order by BDCODTIPOCLI")) {
  InicializaVariaveis();
}

TImportacaoD500Padrao::~TImportacaoD500Padrao() = default;

void TImportacaoD500Padrao::InicializaVariaveis() {
  using R = TRegistroImportacao;
  FCodEmpLay = FChaveLay = FTipoAssinanteLay = FFinalidade = FFaturamento = FClasse = FPagamento = FModelo = FNumero =
      FReferencia = FTipoCliente = R::cInteiroNaoDado;
  for (std::string* t : {&FOrdemInfComLay, &FCtaSpedLay, &FCSTPISLay, &FCSTCofLay, &FSerie, &FHash, &FChaveNF,
                         &FIDConsAssiLay, &FNrFatComerLay})
    *t = R::cTextoNaoDado;
  for (Currency* v : {&FVlrSerLay, &FVlrSerNaoTribLay, &FVlrCobTercLay, &FVlrOutDespLay, &FVlrPISLay, &FVlrCofinsLay,
                      &FBCPISLay, &FAliqPISLay, &FVlPISLay, &FBCCofLay, &FAliqCofLay, &FVlCofLay})
    *v = R::cMoedaNaoDada;
}

bool TImportacaoD500Padrao::ExisteRegistro() {
  return TRegistroImportacao::EditaOuInclui(*FDAOD500, "BDCODEMP;BDCHAVE", {Variant(FCodEmpLay), Variant(FChaveLay)});
}

void TImportacaoD500Padrao::SetRegistro() {
  using R = TRegistroImportacao;
  using uImportacaoD500Padrao_::GravaInteiro;
  using uImportacaoD500Padrao_::GravaTexto;
  if (!FDAOD500) return;
  TDAOFactory& d = *FDAOD500;
  ExisteRegistro();
  d.FieldByName("BDCODEMP").SetAsInteger(FCodEmpLay);
  d.FieldByName("BDCHAVE").SetAsInteger(FChaveLay);
  R::GravaSessao(d);
  const std::string wInfCom = Trim(FOrdemInfComLay);
  if (wInfCom != R::cTextoNaoDado) {
    // The company's own code, else a shared one; another company's code is never taken.
    TDAOFactory* i = FInfCom->Busca(d, "BDCODEMP;BDCODINFCOM", {Variant(FCodEmpLay), Variant(wInfCom)});
    if (!i) i = FInfCom->Busca(d, "BDCODEMP;BDCODINFCOM", {Variant(0), Variant(wInfCom)});
    if (i) {
      d.FieldByName("BDORDEMINFCOM").SetAsInteger(i->FieldByName("BDORDEMINFCOM").AsInteger());
      GravaColunaRevisao(d, "bdCODINFCOM", Variant(i->FieldByName("BDCODINFCOM").AsString()));
    } else {
      GravaColunaRevisao(d, "bdCODINFCOM", Variant(FOrdemInfComLay));
    }
  }
  if (Trim(FCtaSpedLay) != R::cTextoNaoDado) {
    if (TDAOFactory* c = FContas->Busca(d, "BDCONTACTA", {Variant(Trim(FCtaSpedLay))})) {
      d.FieldByName("BDCODCTA").SetAsInteger(c->FieldByName("BDCODCTA").AsInteger());
      GravaColunaRevisao(d, "bdDESCCTA", Variant(c->FieldByName("BDDESCCTA").AsString()));
    }
  }
  GravaInteiro(d, "BDTIPOASSINANTE", FTipoAssinanteLay);
  R::Soma(d, "BDVLRSER", FVlrSerLay);
  R::Soma(d, "BDVLRSERNTRIB", FVlrSerNaoTribLay);
  R::Soma(d, "BDVLRCOBTERC", FVlrCobTercLay);
  R::Soma(d, "BDVLROUTDESP", FVlrOutDespLay);
  R::Soma(d, "BDVLRPIS", FVlrPISLay);
  R::Soma(d, "BDVLRCOFINS", FVlrCofinsLay);
  auto wCST = [&](TRegistroLeitura& prReg, const std::string& prCST, const char* prCampoReg, const char* prCodigo,
                  const char* prTexto) {
    if (Trim(prCST) == R::cTextoNaoDado) return;
    if (TDAOFactory* c = prReg.Busca(d, prCampoReg, {Variant(Trim(prCST))})) {
      d.FieldByName(prCodigo).SetAsInteger(c->FieldByName(prCodigo).AsInteger());
      GravaColunaRevisao(d, prTexto, Variant(prCST));
    }
  };
  wCST(*FCSTPIS, FCSTPISLay, "BDCSTPIS", "BDCODCSTPIS", "bdCSTPIS");
  wCST(*FCSTCof, FCSTCofLay, "BDCSTCOF", "BDCODCSTCOF", "bdCSTCOF");
  R::Soma(d, "BDVL_BC_PIS", FBCPISLay);
  GravaAliquotaImportacao(d, "BDALIQ_PIS", FAliqPISLay);
  R::Soma(d, "BDVL_PIS", FVlPISLay);
  R::Soma(d, "BDVL_BC_COF", FBCCofLay);
  GravaAliquotaImportacao(d, "BDALIQ_COF", FAliqCofLay);
  R::Soma(d, "BDVL_COF", FVlCofLay);
  GravaInteiro(d, "BDFINALIDADE", FFinalidade);
  GravaInteiro(d, "BDTP_FATURAMENTO", FFaturamento);
  if (FClasse >= 0) {
    TField& f = d.FieldByName("BDCODCONS62");
    if (f.IsNull() || f.AsInteger() == 0) f.SetAsInteger(FClasse);
  }
  GravaInteiro(d, "BDFORMA_PAGAMENTO", FPagamento);
  GravaInteiro(d, "BDDOCREF_MODELO", FModelo);
  GravaTexto(d, "BDDOCREF_SERIE", FSerie);
  GravaInteiro(d, "BDDOCREF_NUMERO", FNumero);
  GravaInteiro(d, "BDDOCREF_REFERENCIA", FReferencia);
  GravaTexto(d, "BDDOCREF_HASH", FHash);
  GravaTexto(d, "BDDOCREF_CHAVEDFE", FChaveNF);
  GravaInteiro(d, "BDCODTIPOCLI", FTipoCliente);
}

template <class F>
void TImportacaoD500Padrao::GravaDocumento(F prLado) {
  if (!FDAOD500) return;
  // The stored row of an entry imported before stays as it is (the run's dataset does not hold it).
  if (FDAOLancPadrao && FDAOLancPadrao->GetExisteLancamento()) return;
  TImportacaoD500Padrao::SetRegistro();
  prLado();
  uImportacaoD500Padrao_::GravaTexto(*FDAOD500, "BDIDCONSASSI", FIDConsAssiLay);
  FDAOD500->Post();
}

TImportacaoD500Ent::TImportacaoD500Ent(TComponent* prOwner) : TImportacaoD500Padrao(prOwner) { InicializaVariaveis(); }

void TImportacaoD500Ent::InicializaVariaveis() {
  TImportacaoD500Padrao::InicializaVariaveis();
  FCodNatBCLay = TRegistroImportacao::cTextoNaoDado;
}

void TImportacaoD500Ent::SetCodNatBCLay(const std::string& v) {
  FCodNatBCLay = v == TRegistroImportacao::cTextoNaoDado ? v : PadLeft(Trim(v), 2, '0');
}

void TImportacaoD500Ent::SetRegistro() {
  GravaDocumento([this] {
    if (Trim(FCodNatBCLay) == TRegistroImportacao::cTextoNaoDado) return;
    TDAOFactory& d = *FDAOD500;
    if (TDAOFactory* n = FNatBC->Busca(d, "BDREGEXP", {Variant(Trim(FCodNatBCLay))})) {
      d.FieldByName("BDCODNATBC").SetAsInteger(n->FieldByName("BDCODNATBC").AsInteger());
      GravaColunaRevisao(d, "bdREGEXPNATBC", Variant(FCodNatBCLay));
      GravaColunaRevisao(d, "bdDESBC", Variant(n->FieldByName("BDDESCRICAO").AsString()));
    }
  });
}

TImportacaoD500Sai::TImportacaoD500Sai(TComponent* prOwner) : TImportacaoD500Padrao(prOwner) { InicializaVariaveis(); }

void TImportacaoD500Sai::InicializaVariaveis() {
  TImportacaoD500Padrao::InicializaVariaveis();
  FCodNatRecLay = FCodClaEnetelLay = FCodTipoCliLay = TRegistroImportacao::cInteiroNaoDado;
  FCodTpRecLay = TRegistroImportacao::cTextoNaoDado;
}

void TImportacaoD500Sai::SetRegistro() {
  GravaDocumento([this] {
      TDAOFactory& d = *FDAOD500;
    if (FCodNatRecLay >= 0) {
      TDAOFactory* n = FNatRec->Busca(d, "BDNATREC;BDCST", {Variant(FCodNatRecLay), Variant(Trim(FCSTCofLay))});
      if (!n) n = FNatRec->Busca(d, "BDNATREC", {Variant(FCodNatRecLay)});
      if (n) {
        d.FieldByName("BDCODNATREC").SetAsInteger(n->FieldByName("BDCODNATREC").AsInteger());
        GravaColunaRevisao(d, "bdNATREC", Variant(FCodNatRecLay));
        GravaColunaRevisao(d, "bdDESNatRec", Variant(n->FieldByName("BDDESCRICAO").AsString()));
      }
    }
    if (Trim(FCodTpRecLay) != TRegistroImportacao::cTextoNaoDado) {
      if (TDAOFactory* t = FTiposReceptor->Busca(d, "BDCODEXPTPREC", {Variant(Trim(FCodTpRecLay))})) {
        d.FieldByName("BDCODTPREC").SetAsInteger(t->FieldByName("BDCODTPREC").AsInteger());
        GravaColunaRevisao(d, "bdCODEXPTPREC", Variant(Trim(FCodTpRecLay)));
        GravaColunaRevisao(d, "bdDESCTPREC", Variant(t->FieldByName("BDDESCTPREC").AsString()));
      }
    }
    if (FCodClaEnetelLay >= 0) {
      if (TDAOFactory* c = FClasses->Busca(d, "BDCODCLAENETEL", {Variant(FCodClaEnetelLay)})) {
        d.FieldByName("BDCODCLAENETEL").SetAsInteger(c->FieldByName("BDCODCLAENETEL").AsInteger());
        GravaColunaRevisao(d, "bdDESCLAENETEL", Variant(c->FieldByName("BDDESCLAENETEL").AsString()));
      }
    }
    if (FCodTipoCliLay >= 0) {
      // The export codes are texts of two digits ("01"); the source gives the number.
      TDAOFactory* t = FTiposCliente->Busca(d, "BDCODTIPOCLIEXP", {Variant(PadLeft(IntToStr(FCodTipoCliLay), 2, '0'))});
      if (!t) t = FTiposCliente->Busca(d, "BDCODTIPOCLIEXP", {Variant(IntToStr(FCodTipoCliLay))});
      if (t) d.FieldByName("BDCODTIPOCLI").SetAsInteger(t->FieldByName("BDCODTIPOCLI").AsInteger());
    }
    uImportacaoD500Padrao_::GravaTexto(d, "BDNRFATCOMER", FNrFatComerLay);
  });
}

}  // namespace escrita
