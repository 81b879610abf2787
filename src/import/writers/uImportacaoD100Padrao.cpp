#include "import/writers/uImportacaoD100Padrao.h"

#include <cctype>

#include "entries/headers/uLancamentoPadraoMGR.h"
#include "entries/sped/uOKA_EMP_TD100.h"
#include "import/writers/uImportacaoRegistroPadrao.h"
#include "plans/engine/uOKA_BASE_TPLANOACOESTROCADBMGR.h"
#include "platform/kvt/dao/SQLMGR.h"
#include "platform/rtl/StrUtils.h"

namespace escrita {

namespace uImportacaoD100Padrao_ {

using R = TRegistroImportacao;

// A text counts when, trimmed, it is neither the marker "#" nor blank.
bool Texto(const std::string& v) {
  const std::string t = Trim(v);
  return !t.empty() && t != R::cTextoNaoDado;
}

std::string SemPontuacao(const std::string& v) {
  std::string r;
  for (unsigned char c : v)
    if (std::isalnum(c)) r += static_cast<char>(c);
  return r;
}

// A rate is never summed: a row that holds one above 0 keeps it, else the given one is taken.
void GravaAliquota(TDAOFactory& d, const char* prCampo, Currency prValor) {
  if (!R::Dado(prValor)) return;
  TField& f = d.FieldByName(prCampo);
  if (!f.IsNull() && f.AsCurrency() > Currency()) return;
  f.SetAsCurrency(prValor);
}

TCidadesImportacao::TCidade Cidade(TDAOFactory* c) {
  return {c->FieldByName("BDCODCID").AsInteger(), c->FieldByName("BDNOMCID").AsString()};
}

}  // namespace uImportacaoD100Padrao_


void GravaAliquotaImportacao(TDAOFactory& prDAO, const char* prCampo, Currency prValor) {
  uImportacaoD100Padrao_::GravaAliquota(prDAO, prCampo, prValor);
}

bool TextoDadoImportacao(const std::string& prValor) { return uImportacaoD100Padrao_::Texto(prValor); }

void GravaColunaRevisao(TDAOFactory& prDAO, const char* prCampo, const Variant& prValor) {
  if (TField* f = prDAO.FindField(prCampo)) f->SetValue(prValor);
}

void GravaIEImportacao(TDAOFactory& prDAO, const char* prCampo, const std::string& prIE) {
  if (TField* f = prDAO.FindField(prCampo))
    f->SetAsString(prIE != TRegistroImportacao::cTextoNaoDado && !prIE.empty() ? prIE : std::string("ISENTO"));
}

void SomaComSinalImportacao(TDAOFactory& prDAO, const char* prCampo, Currency prValor, bool prComSinal) {
  if (!prComSinal) {
    TRegistroImportacao::Soma(prDAO, prCampo, prValor);
    return;
  }
  if (prValor == TRegistroImportacao::cMoedaNaoDada) return;
  TField& f = prDAO.FieldByName(prCampo);
  f.SetAsCurrency((f.IsNull() ? Currency() : f.AsCurrency()) + prValor);
}

// ---- TCidadesImportacao ---------------------------------------------------------------------------

TCidadesImportacao::TCidade TCidadesImportacao::PorIBGE(TLancamentoPadraoMGR* prCabecalho, int prIBGE) {
  TDAOFactory* c = prCabecalho ? prCabecalho->GetDaoCidades() : nullptr;
  if (!c || prIBGE < 0 || !c->SearchKey("BDCODIBGE", {Variant(prIBGE)})) return {};
  return uImportacaoD100Padrao_::Cidade(c);
}

TCidadesImportacao::TCidade TCidadesImportacao::PorCodigo(TLancamentoPadraoMGR* prCabecalho, int prCodigo) {
  TDAOFactory* c = prCabecalho ? prCabecalho->GetDaoCidades() : nullptr;
  if (!c || prCodigo < 0 || !c->SearchKey("BDCODCID", {Variant(prCodigo)})) return {};
  return uImportacaoD100Padrao_::Cidade(c);
}

TCidadesImportacao::TCidade TCidadesImportacao::PorNome(TLancamentoPadraoMGR* prCabecalho, const std::string& prNome,
                                                       const std::string& prUF) {
  TDAOFactory* c = prCabecalho ? prCabecalho->GetDaoCidades() : nullptr;
  if (!c || !uImportacaoD100Padrao_::Texto(prNome) || !uImportacaoD100Padrao_::Texto(prUF)) return {};
  if (!c->SearchKey("BDNOMCID;BDSIGLAUF", {Variant(Trim(prNome)), Variant(Trim(prUF))}, loCaseInsensitive)) return {};
  return uImportacaoD100Padrao_::Cidade(c);
}

// ---- TRegistroLeitura -----------------------------------------------------------------------------

TRegistroLeitura::~TRegistroLeitura() { FreeAndNil(FDados); }

TDAOFactory* TRegistroLeitura::Busca(TDAOFactory& prServido, const std::string& prCampos,
                                     const std::vector<Variant>& prValores) {
  if (!FDados) {
    FDados = TSQLMGR::CreateMgr(nullptr);
    FDados->SetConexao(&prServido.Conexao());
    FDados->CommandText(FSQL, eaOpen);
  }
  return FDados->SearchKey(prCampos, prValores, loCaseInsensitive) ? FDados : nullptr;
}

// ---- TImportacaoD100Padrao ------------------------------------------------------------------------

TImportacaoD100Padrao::TImportacaoD100Padrao(TComponent*)
    : FContas(std::make_unique<TRegistroLeitura>("select BDCODCTA, BDCONTACTA, BDDESCCTA from OKA_BASE_TTABCTA")),
      FCSTPIS(std::make_unique<TRegistroLeitura>("select BDCODCSTPIS, BDCSTPIS from OKA_BASE_TTABCSTPIS")),
      FCSTCof(std::make_unique<TRegistroLeitura>("select BDCODCSTCOF, BDCSTCOF from OKA_BASE_TTABCSTCOF")),
      FNatFrete(std::make_unique<TRegistroLeitura>(
          "select BDCODNATF, BDCODEXPNATF, BDDESCNATF from OKA_BASE_TTABNATFRETE")),
      FNatBC(std::make_unique<TRegistroLeitura>(
          "select BDCODNATBC, BDREGEXP, BDDESCRICAO from OKA_BASE_TNATBCPISCOFINS")),
      FNatRec(std::make_unique<TRegistroLeitura>(
          "select BDCODNATREC, BDNATREC, trim(BDCST) as BDCST, BDDESCRICAO from OKA_BASE_TTAB_NATREC")) {
  InicializaVariaveis();
}

TImportacaoD100Padrao::~TImportacaoD100Padrao() = default;

void TImportacaoD100Padrao::SetDAOLancPadrao(TLancamentoPadraoMGR* prDAO) {
  FDAOLancPadrao = prDAO;
  if (FDAOAcoesTroca && prDAO) FDAOAcoesTroca->SetObjListaDaoConsulta(prDAO->GetObjListaDaoConsulta());
}

void TImportacaoD100Padrao::InicializaVariaveis() {
  FCodEmpLay = FChaveLay = FTipoCTeLay = FIndFreteLay = FAltOrdemInfComLay = TRegistroImportacao::cInteiroNaoDado;
  FCidOrigemIBGELay = FCidDestIBGELay = TRegistroImportacao::cInteiroNaoDado;
  for (std::string* t : {&FCodCtaSpedLay, &FOrdemInfComLay, &FChaveCTeLay, &FChaveCTeRefLay, &FCSTPISLay, &FCSTCofLay,
                         &FCodNatFreteLay, &FCidOrigemNomeLay, &FCidOrigemUFLay, &FCidDestNomeLay, &FCidDestUFLay})
    *t = TRegistroImportacao::cTextoNaoDado;
  for (Currency* v : {&FVlrPISLay, &FVlrBCPISLay, &FAliqPISLay, &FVlrCofinsLay, &FVlrBCCofLay, &FAliqCofLay})
    *v = TRegistroImportacao::cMoedaNaoDada;
  FVlrFCPUFDestLay = FVlrICMSUFDestLay = FVlrICMSUFRemLay = TRegistroImportacao::cExtendidoNaoDado;
}

bool TImportacaoD100Padrao::GravaRegistro() const {
  for (const std::string* t : {&FCodCtaSpedLay, &FOrdemInfComLay, &FChaveCTeLay, &FChaveCTeRefLay, &FCSTPISLay, &FCSTCofLay})
    if (uImportacaoD100Padrao_::Texto(*t)) return true;
  for (Currency v : {FVlrPISLay, FVlrBCPISLay, FAliqPISLay, FVlrCofinsLay, FVlrBCCofLay, FAliqCofLay})
    if (v > Currency()) return true;
  return FTipoCTeLay >= 0 || FIndFreteLay >= 0;
}

bool TImportacaoD100Padrao::ExisteRegistro() {
  return TRegistroImportacao::EditaOuInclui(*FDAOD100, "BDCODEMP;BDCHAVE", {Variant(FCodEmpLay), Variant(FChaveLay)});
}

int TImportacaoD100Padrao::AplicaNovaOrdem(int prIndFrete) const {
  if (FDataEmi.Value != 0 && FormatDateTime("yyyymmdd", FDataEmi) <= "20120630") {
    switch (prIndFrete) {
      case 0: return 1;
      case 1: return 2;
      case 2: return 3;
      case 3: return 4;
      default: return 8;
    }
  }
  switch (prIndFrete) {
    case 0: return 5;
    case 1: return 6;
    case 2: return 7;
    default: return 8;
  }
}

void TImportacaoD100Padrao::GravaD101() {
  TRegistroImportacao::GravaExtendido(*FDAOD100, "BDVLR_FCP_UF_DEST", FVlrFCPUFDestLay);
  TRegistroImportacao::GravaExtendido(*FDAOD100, "BDVLRICMS_UF_DEST", FVlrICMSUFDestLay);
  TRegistroImportacao::GravaExtendido(*FDAOD100, "BDVLRICMS_UF_REM", FVlrICMSUFRemLay);
}

void TImportacaoD100Padrao::SetRegistro() {
  if (!FDAOD100) return;
  TDAOFactory& d = *FDAOD100;
  ExisteRegistro();
  TRegistroImportacao::GravaSessao(d);
  d.FieldByName("BDCODEMP").SetAsInteger(FCodEmpLay);
  d.FieldByName("BDCHAVE").SetAsInteger(FChaveLay);
  if (Trim(FCodCtaSpedLay) != TRegistroImportacao::cTextoNaoDado) {
    if (TDAOFactory* c = FContas->Busca(d, "BDCONTACTA", {Variant(Trim(FCodCtaSpedLay))})) {
      d.FieldByName("BDCODCTA").SetAsInteger(c->FieldByName("BDCODCTA").AsInteger());
      if (TField* f = d.FindField("bdDESCCTA")) f->SetAsString(c->FieldByName("BDDESCCTA").AsString());
    }
  }
  if (FOrdemInfComLay != TRegistroImportacao::cTextoNaoDado) {
    if (TField* f = d.FindField("bdCODINFCOM")) f->SetAsString(FOrdemInfComLay);
  }
  if (Trim(FChaveCTeLay) != TRegistroImportacao::cTextoNaoDado) d.FieldByName("BDCHAVECTE").SetAsString(uImportacaoD100Padrao_::SemPontuacao(FChaveCTeLay));
  if (FTipoCTeLay >= 0) d.FieldByName("BDTIPOCTE").SetAsInteger(FTipoCTeLay);
  if (Trim(FChaveCTeRefLay) != TRegistroImportacao::cTextoNaoDado)
    d.FieldByName("BDCHAVECTEREF").SetAsString(uImportacaoD100Padrao_::SemPontuacao(FChaveCTeRefLay));
  if (FIndFreteLay >= 0) {
    TField* wTroca = d.FindField("BDTROCAINDFRETE");
    if (!wTroca || wTroca->AsString() != "1") d.FieldByName("BDINDFRETE").SetAsInteger(AplicaNovaOrdem(FIndFreteLay));
  }
  auto wCST = [&](TRegistroLeitura& prReg, const std::string& prCST, const char* prCampoReg, const char* prCodigo,
                  const char* prTexto) {
    if (Trim(prCST) == TRegistroImportacao::cTextoNaoDado) return;
    if (TDAOFactory* c = prReg.Busca(d, prCampoReg, {Variant(Trim(prCST))})) {
      d.FieldByName(prCodigo).SetAsInteger(c->FieldByName(prCodigo).AsInteger());
      if (TField* f = d.FindField(prTexto)) f->SetAsString(prCST);
    }
  };
  TRegistroImportacao::Soma(d, "BDVLRPIS", FVlrPISLay);
  wCST(*FCSTPIS, FCSTPISLay, "BDCSTPIS", "BDCODCSTPIS", "bdCSTPIS");
  TRegistroImportacao::Soma(d, "BDVL_BC_PIS", FVlrBCPISLay);
  uImportacaoD100Padrao_::GravaAliquota(d, "BDALIQ_PIS", FAliqPISLay);
  wCST(*FCSTCof, FCSTCofLay, "BDCSTCOF", "BDCODCSTCOF", "bdCSTCOF");
  TRegistroImportacao::Soma(d, "BDVL_BC_COF", FVlrBCCofLay);
  uImportacaoD100Padrao_::GravaAliquota(d, "BDALIQ_COF", FAliqCofLay);
  TRegistroImportacao::Soma(d, "BDVLRCOFINS", FVlrCofinsLay);
  GravaD101();
  GravaCidades();
}

void TImportacaoD100Padrao::GravaNaturezaFrete() {
  TDAOFactory& d = *FDAOD100;
  if (!d.FindField("BDCODNATF")) return;
  TDAOFactory* n = nullptr;
  TField& wAtual = d.FieldByName("BDCODNATF");
  if (!wAtual.IsNull() && wAtual.AsInteger() > 0) n = FNatFrete->Busca(d, "BDCODNATF", {Variant(wAtual.AsInteger())});
  if (!n && Trim(FCodNatFreteLay) != TRegistroImportacao::cTextoNaoDado)
    n = FNatFrete->Busca(d, "BDCODEXPNATF", {Variant(Trim(FCodNatFreteLay))});
  if (!n) {
    wAtual.SetAsInteger(1);
    return;
  }
  wAtual.SetAsInteger(n->FieldByName("BDCODNATF").AsInteger());
  if (TField* f = d.FindField("bdCODEXPNATF")) f->SetAsString(n->FieldByName("BDCODEXPNATF").AsString());
  if (TField* f = d.FindField("bdDESCNATF")) f->SetAsString(n->FieldByName("BDDESCNATF").AsString());
}

void TImportacaoD100Padrao::GravaCidades() {
  if (!FDAOLancPadrao || !FDAOLancPadrao->GetDaoCidades()) return;
  TDAOFactory& d = *FDAOD100;
  auto wCidade = [&](int prIBGE, const std::string& prNome, const std::string& prUF, const char* prCampo,
                     const char* prCampoNome) {
    TCidadesImportacao::TCidade c = TCidadesImportacao::PorIBGE(FDAOLancPadrao, prIBGE);
    if (c.Codigo < 0 && Trim(prNome) > TRegistroImportacao::cTextoNaoDado && Trim(prUF) > TRegistroImportacao::cTextoNaoDado)
      c = TCidadesImportacao::PorNome(FDAOLancPadrao, prNome, prUF);
    if (c.Codigo < 0) return;
    d.FieldByName(prCampo).SetAsInteger(c.Codigo);
    if (TField* f = d.FindField(prCampoNome)) f->SetAsString(c.Nome);
  };
  wCidade(FCidOrigemIBGELay, FCidOrigemNomeLay, FCidOrigemUFLay, "BDCIDORIGEM", "BDNOMECIDORIGEM");
  wCidade(FCidDestIBGELay, FCidDestNomeLay, FCidDestUFLay, "BDCIDDEST", "BDNOMECIDDEST");
}

void TImportacaoD100Padrao::SetRegistroD101() {
  if (!FDAOD100) return;
  if (!FDAOD100->SearchKeyPos("BDCODEMP;BDCHAVE", {Variant(FCodEmpLay), Variant(FChaveLay)})) return;
  FDAOD100->Edit();
  GravaD101();
  FDAOD100->Post();
}

template <class F>
void TImportacaoD100Padrao::GravaDocumento(F prLado) {
  if (FDAOLancPadrao && FDAOLancPadrao->GetExisteLancamento()) return;
  if (!FDAOD100 || !GravaRegistro()) return;
  TImportacaoD100Padrao::SetRegistro();
  prLado();
  FDAOD100->Post();
}

// ---- sides ----------------------------------------------------------------------------------------

TImportacaoD100Ent::TImportacaoD100Ent(TComponent* prOwner) : TImportacaoD100Padrao(prOwner) { InicializaVariaveis(); }

void TImportacaoD100Ent::InicializaVariaveis() {
  TImportacaoD100Padrao::InicializaVariaveis();
  FCodNatBCLay = TRegistroImportacao::cTextoNaoDado;
}

void TImportacaoD100Ent::SetCodNatBCLay(const std::string& v) {
  FCodNatBCLay = v == TRegistroImportacao::cTextoNaoDado ? v : PadLeft(Trim(v), 2, '0');
}

void TImportacaoD100Ent::SetRegistro() {
  GravaDocumento([this] {
    GravaNaturezaFrete();
    if (Trim(FCodNatBCLay) == TRegistroImportacao::cTextoNaoDado) return;
    TDAOFactory& d = *FDAOD100;
    if (TDAOFactory* n = FNatBC->Busca(d, "BDREGEXP", {Variant(Trim(FCodNatBCLay))})) {
      d.FieldByName("BDCODNATBC").SetAsInteger(n->FieldByName("BDCODNATBC").AsInteger());
      if (TField* f = d.FindField("bdREGEXPNATBC")) f->SetAsString(FCodNatBCLay);
      if (TField* f = d.FindField("bdDESBC")) f->SetAsString(n->FieldByName("BDDESCRICAO").AsString());
    }
  });
}

TImportacaoD100Sai::TImportacaoD100Sai(TComponent* prOwner) : TImportacaoD100Padrao(prOwner) { InicializaVariaveis(); }

void TImportacaoD100Sai::InicializaVariaveis() {
  TImportacaoD100Padrao::InicializaVariaveis();
  FCodNatRecLay = TRegistroImportacao::cInteiroNaoDado;
}

void TImportacaoD100Sai::SetRegistro() {
  GravaDocumento([this] {
    if (FCodNatRecLay < 0) return;
    TDAOFactory& d = *FDAOD100;
    TDAOFactory* n = FNatRec->Busca(d, "BDNATREC;BDCST", {Variant(FCodNatRecLay), Variant(Trim(FCSTCofLay))});
    if (!n) n = FNatRec->Busca(d, "BDNATREC", {Variant(FCodNatRecLay)});
    if (!n) return;
    d.FieldByName("BDCODNATRec").SetAsInteger(n->FieldByName("BDCODNATREC").AsInteger());
    if (TField* f = d.FindField("bdNATREC")) f->SetAsInteger(FCodNatRecLay);
    if (TField* f = d.FindField("bdDESNatRec")) f->SetAsString(n->FieldByName("BDDESCRICAO").AsString());
  });
}

}  // namespace escrita
