#include "plans/scripts/uAcoesExistentes.h"

#include "platform/kvt/dao/DAOFactory.h"
#include "platform/rtl/StrUtils.h"

namespace escrita {

namespace uAcoesExistentes_ {

// The value names, in the order they are added; the column and the kind of text follow from the
// name (see NomesValoresAcoes).
constexpr const char* cNomes[] = {
    "ICODPLATROCA", "ICHAVE", "ICODCSTPISENTFIL", "INCMPROD", "ICODCSTICMSENTFIL", "ICODCSTCOFENTFIL",
    "ICODCSTIPIENTFIL", "ICODCSTPISSAIFIL", "ICODCSTIPISAIFIL", "ICODCSTCOFSAIFIL", "ITERPJPF", "ICODCEST",
    "ICODATVM", "ICODCID", "ICODTER", "SCNPJTER", "SCNPJTER2", "SNOMETER", "ICODCSTCOFENTACAO",
    "ICODCSTICMSSAIFIL", "ICODCSTICMSENTACAO", "ICODNATBCCOFACAO", "ICODNATRECCOFACAO", "ICODCSTCOFSAIACAO",
    "ICODCSTIPIENTACAO", "ICODCSTPISENTACAO", "ICODCSTPISSAIACAO", "ICODCSTIPISAIACAO", "ICODNATBCPISACAO",
    "ICODNATRECPISACAO", "ICODPROD", "SCODSAIDA", "SCODENTRADA", "ICODNAT", "ICODCSTICMSSAIACAO", "ITIPOLAN",
    "IMODELO", "IQTDFILTRO", "ICSTICMSACAO", "ICSTIPIACAO", "ICSTPISACAO", "ICSTCOFINSACAO", "IALIQICMSACAO",
    "IALIQICMSSTACAO", "IALIQIPIACAO", "IALIQPISACAO", "IALIQCOFINSACAO", "IALIQICMS", "IALIQICMSST",
    "IALIQPIS", "IALIQIPI", "IALIQCOFINS", "IVALORICMSACAO", "IVALORICMSSTACAO", "IVALORPISACAO",
    "IVALORIPIACAO", "IVALORCOFINSACAO", "ILANCAREMICMSACAO", "ILANCAREMIPIACAO", "INATCREPISACAO",
    "INATCRECOFINSACAO", "INATRECPISACAO", "INATRECCOFINSACAO", "IBCICMSACAO", "IBCICMSSTACAO", "IBCIPIACAO",
    "IBCPISACAO", "IBCCOFINSACAO", "ICODNATLANCACAO", "ISERIELANCACAO", "IORDEMFRETELANCACAO",
    "ICODNATFLANCACAO", "CALIQICMSFIL", "IBCICMSC197ACAO", "IALIQICMSC197ACAO", "IVALORICMSC197ACAO",
    "IALIQICMSC197", "ICODOBSC195", "ICODAJUC197", "IBCICMSD197ACAO", "IALIQICMSD197ACAO", "IVALORICMSD197ACAO",
    "IALIQICMSD197", "ICODOBSD195", "ICODAJUD197", "SDESCCOMPLD197", "SDESCCOMPLC197", "IBCICMSC597ACAO",
    "IALIQICMSC597ACAO", "IVALORICMSC597ACAO", "IALIQICMSC597", "ICODOBSC595", "ICODAJUC597", "SDESCCOMPLC597",
    "IBCRETPISACAO", "IBCRETCOFINSACAO", "IBCRETCSLLACAO", "IBCRETIRRFACAO", "IBCRETINSSACAO", "IBCRETISSACAO",
    "IALIQRETPISACAO", "IALIQRETCOFINSACAO", "IALIQRETCSLLACAO", "IALIQRETIRRFACAO", "IALIQRETINSSACAO",
    "IALIQRETISSACAO", "IALIQRETPIS", "IALIQRETCOFINS", "IALIQRETCSLL", "IALIQRETIRRF", "IALIQRETINSS",
    "IALIQRETISS", "IVALORRETPISACAO", "IVALORRETCOFINSACAO", "IVALORRETCSLLACAO", "IVALORRETIRRFACAO",
    "IVALORRETINSSACAO", "IVALORRETISSACAO", "ICODRECRETPISACAO", "ICODRECRETPIS", "ICODRECRETCOFINSACAO",
    "ICODRECRETCOFINS", "ICODRECRETCSLLACAO", "ICODRECRETCSLL", "ICODRECRETIRRFACAO", "ICODRECRETIRRF",
    "ICODRECRETINSSACAO", "ICODRECRETINSS", "CVLRIGUALA", "CVLRMENORQUE", "CVLRMAIORQUE", "SESPECIE", "SSERIE",
    "SAPLICAACOES", "SZERARVLR", "ICODEX", "ICONSUFINALFIL", "IALIQICMSSTRETACAO", "IALIQICMSSTRET",
    "IVALORICMSSTRETACAO", "IBCICMSSTRETACAO", "IALIQICMSEFETIVOACAO", "IALIQICMSEFETIVO",
    "IVALORICMSEFETIVOACAO", "IBCICMSEFETIVOACAO", "ICONDPGTOFIL", "SCFOPS", "IBENEFICIO", "BDCODNATRENDPIS",
    "BDCODNATRENDCOFINS", "BDCODNATRENDCSLL", "BDCODNATRENDIRRF", "BDCODNATRENDPISACAO",
    "BDCODNATRENDCOFINSACAO", "BDCODNATRENDCSLLACAO", "BDCODNATRENDIRRFACAO", "ICODRECRETISSACAO",
    "ICODRECRETISS", "IRETTIPONATREC", "IRETCODIND_NAT_RET", "SCLASSNCM", "SNOMENCM", "IALIQICMSMONOFASICOACAO",
    "IALIQICMSMONOFASICO", "IVALORICMSMONOFASICOACAO", "IBCICMSMONOFASICOACAO",
};

std::vector<TNomeValorAcao> MontaNomes() {
  std::vector<TNomeValorAcao> w;
  for (const char* n : cNomes) {
    const std::string s = n;
    std::string wColuna;
    char wTipo = s[0];
    if (s == "ICODEX") {
      wColuna = "BDCODTIPI";
    } else if (s == "SCLASSNCM") {
      wColuna = "BDCLASSIFICACAO";
    } else if (s == "SCFOPS") {
      wColuna = "BDCFOPS";
    } else if (s.rfind("BDCODNATREND", 0) == 0) {
      wColuna = s;
      wTipo = 'I';
    } else {
      wColuna = "BD" + s.substr(1);
    }
    if (s == "ISERIELANCACAO") wTipo = 'S';
    if (s == "IBENEFICIO") wTipo = 'B';
    // Rates (not their modes) are amounts under I names.
    if (s.rfind("IALIQ", 0) == 0 && (s.size() < 4 || s.substr(s.size() - 4) != "ACAO")) wTipo = 'C';
    w.push_back({n, wColuna, wTipo});
  }
  return w;
}

std::string TextoDoValor(const Variant& prValor, char prTipo) {
  switch (prTipo) {
    case 'I':
      return IntToStr(prValor.IsNull() ? 0 : prValor.AsInt64());
    case 'C':
      return (prValor.IsNull() ? Currency() : prValor.AsCurrency()).ToString();
    case 'B':
      return !prValor.IsNull() && prValor.AsBoolean() ? "-1" : "0";
    default:
      return prValor.AsStringDef();
  }
}

}  // namespace uAcoesExistentes_

using namespace uAcoesExistentes_;

const std::vector<TNomeValorAcao>& NomesValoresAcoes() {
  static const std::vector<TNomeValorAcao> w = MontaNomes();
  return w;
}

TAcoesExistentes::TAcoesExistentes() {
  FListaValores.SetSorted(true);
  for (TStringList* l : {&FListaNCM, &FListaNCMNome, &FListaNCMClass, &FParticipantes, &FParticipantesCNPJ,
                         &FParticipantesNome})
    l->SetSorted(true);
}

TAcoesExistentes::~TAcoesExistentes() = default;

void TAcoesExistentes::CarregaRegistro(TDAOFactory& prLinhas) {
  FColunas.clear();
  for (int i = 0; i < prLinhas.FieldCount(); ++i) {
    TField& f = prLinhas.Fields(i);
    FColunas[UpperCase(f.FieldName())] = f.AsVariant();
  }
  FColunas["BDCNPJTER2"] = Coluna("BDCNPJTER");
  auto I = [&](const char* c) { return ColunaInteiro(c); };
  auto IN = [&](const char* c) {  // NULL reads -1
    const Variant v = Coluna(c);
    return v.IsNull() ? -1 : v.AsInteger();
  };
  auto S = [&](const char* c) { return Coluna(c).AsStringDef(); };
  BDCODPLATROCA = I("BDCODPLATROCA");
  BDCHAVE = I("BDCHAVE");
  BDTIPOLAN = I("BDTIPOLAN");
  BDQTDFILTRO = I("BDQTDFILTRO");
  BDAPLICAACOES = S("BDAPLICAACOES");
  BDZERARVLR = S("BDZERARVLR");
  BDCODNAT = I("BDCODNAT");
  BDCODNATLANCACAO = I("BDCODNATLANCACAO");
  BDCODPROD = I("BDCODPROD");
  BDDESCPROD = S("BDDESCPROD");
  BDCODIGOEAN = S("BDCODIGOEAN");
  BDCODSAIDA = S("BDCODSAIDA");
  BDPRODVINC = UpperCase(Trim(S("BDPRODVINC"))) == "TRUE";
  BDDESCRICAOUNICA = S("BDDESCRICAOUNICA");
  BDNOMENCM = S("BDNOMENCM");
  BDNOMETER = S("BDNOMETER");
  BDCODOBSC195 = I("BDCODOBSC195");
  BDALIQICMSC197ACAO = I("BDALIQICMSC197ACAO");
  BDBCICMSC197ACAO = I("BDBCICMSC197ACAO");
  BDVALORICMSC197ACAO = I("BDVALORICMSC197ACAO");
  BDCODAJUC197 = I("BDCODAJUC197");
  BDCODOBSC595 = I("BDCODOBSC595");
  BDALIQICMSC597ACAO = I("BDALIQICMSC597ACAO");
  BDBCICMSC597ACAO = I("BDBCICMSC597ACAO");
  BDVALORICMSC597ACAO = I("BDVALORICMSC597ACAO");
  BDCODAJUC597 = I("BDCODAJUC597");
  BDAGRUPC197 = I("BDAGRUPC197");
  BDAGRUPC597 = I("BDAGRUPC597");
  BDLANCAREMICMSACAO = I("BDLANCAREMICMSACAO");
  BDLANCAREMIPIACAO = I("BDLANCAREMIPIACAO");
  BDCONSUFINALFIL = IN("BDCONSUFINALFIL");
  BDCONDPGTOFIL = IN("BDCONDPGTOFIL");
  BDCONDPGTOACAO = IN("BDCONDPGTOACAO");
  FColunas["BDCONSUFINALFIL"] = BDCONSUFINALFIL;
  FColunas["BDCONDPGTOFIL"] = BDCONDPGTOFIL;
  FColunas["BDCONDPGTOACAO"] = BDCONDPGTOACAO;
  const Variant wManter = Coluna("BDMANTERPARCELASACAO");
  BDMANTERPARCELASACAO = !wManter.IsNull() && wManter.AsBoolean();
  BDCODIGOPLAACAO = I("BDCODIGOPLAACAO");
  BDBCICMSACAO = I("BDBCICMSACAO");
  BDALIQICMSACAO = I("BDALIQICMSACAO");
  BDVALORICMSACAO = I("BDVALORICMSACAO");
  BDBCICMSSTACAO = I("BDBCICMSSTACAO");
  BDALIQICMSSTACAO = I("BDALIQICMSSTACAO");
  BDVALORICMSSTACAO = I("BDVALORICMSSTACAO");
  BDBCIPIACAO = I("BDBCIPIACAO");
  BDALIQIPIACAO = I("BDALIQIPIACAO");
  BDVALORIPIACAO = I("BDVALORIPIACAO");
  BDBCPISACAO = I("BDBCPISACAO");
  BDALIQPISACAO = I("BDALIQPISACAO");
  BDVALORPISACAO = I("BDVALORPISACAO");
  BDBCCOFINSACAO = I("BDBCCOFINSACAO");
  BDALIQCOFINSACAO = I("BDALIQCOFINSACAO");
  BDVALORCOFINSACAO = I("BDVALORCOFINSACAO");
  BDBCISSACAO = I("BDBCISSACAO");
  BDALIQISSACAO = I("BDALIQISSACAO");
  BDVALORISSACAO = I("BDVALORISSACAO");
  BDALIQFUNRURAL = I("BDALIQFUNRURAL");
  BDALIQFPAS = I("BDALIQFPAS");
  BDALIQGILRAT = I("BDALIQGILRAT");
  BDCODAQUIRURACAO = IN("BDCODAQUIRURACAO");
  BDORDEMINDCOM = I("BDORDEMINDCOM");
}

Variant TAcoesExistentes::Coluna(const std::string& prColuna) const {
  auto i = FColunas.find(UpperCase(prColuna));
  return i == FColunas.end() ? Variant() : i->second;
}

int TAcoesExistentes::ColunaInteiro(const std::string& prColuna) const {
  const Variant v = Coluna(prColuna);
  return v.IsNull() ? 0 : v.AsInteger();
}

void TAcoesExistentes::SetValores() {
  FListaValores.Clear();
  FCacheCampo.clear();
  FCacheVal.clear();
  for (const auto& n : NomesValoresAcoes())
    FListaValores.AddObject(n.Nome, new TValor(TextoDoValor(Coluna(n.Coluna), n.Tipo)));
}

std::string TAcoesExistentes::Texto(const std::string& prCampo, bool& prAchou) {
  // The cache keeps the stored text, so a name read through getters of different types gives
  // each one the same answer as an uncached read.
  if (!FCacheCampo.empty() && prCampo == FCacheCampo) {
    prAchou = true;
    return FCacheVal;
  }
  int i = 0;
  prAchou = FListaValores.Find(prCampo, i);
  if (!prAchou) return {};
  FCacheCampo = prCampo;
  FCacheVal = static_cast<TValor*>(FListaValores.Objects(i))->wValor;
  return FCacheVal;
}

int TAcoesExistentes::GetValueInteger(const std::string& prCampo) {
  bool wAchou = false;
  const std::string t = Texto(prCampo, wAchou);
  return wAchou ? StrToIntDef(Trim(t), 0) : 0;
}

std::string TAcoesExistentes::GetValueString(const std::string& prCampo) {
  bool wAchou = false;
  return Texto(prCampo, wAchou);
}

Currency TAcoesExistentes::GetValueCurrency(const std::string& prCampo) {
  bool wAchou = false;
  const std::string t = Texto(prCampo, wAchou);
  Currency c;
  return wAchou && Currency::TryParse(t, c) ? c : Currency();
}

double TAcoesExistentes::GetValueFloat(const std::string& prCampo) {
  bool wAchou = false;
  const std::string t = Texto(prCampo, wAchou);
  return wAchou ? StrToFloatDef(t, 0.0) : 0.0;
}

}  // namespace escrita
