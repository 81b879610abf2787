/*
 * Adds one unit conversion factor of a product to the factor manager, or finds the code of a
 * factor it has. Both start by turning the unit abbreviation into its code through the unit
 * registry, then look in the table and in the manager's rows, since a staged row may not be in the
 * table yet. SetRegistro works from the fields and leaves them as they were, so a value not given
 * again carries over unless InicializaVariaveis runs between factors. Both move the current row of
 * the managers they are handed.
 */
#include "platform/kvt/dao/ImportacaoFatConv.h"

#include <algorithm>

#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "platform/rtl/StrUtils.h"

namespace escrita {

void TIMPORTACAO_FATCONV::InicializaVariaveis() {
  FCodEmpLay = FCodProdLay = FCodFatConLay = -1;
  FCodSaidaLay = FApeUniMedLay = FCodEANLay = "#";
  // Not positive, so SetRegistro writes nothing until a factor is given.
  FFatorConverLay = Currency(-1);
}

int TIMPORTACAO_FATCONV::SetRegistro() {
  TDAOFactory* F = FDAOFatConv;
  TDAOFactory* U = FDAOUnidadeMedida;
  const std::string wSigla = UpperCase(Trim(FApeUniMedLay));
  if (!F || !U || FCodEmpLay <= 0 || FCodProdLay <= 0 || wSigla.empty() || wSigla == "#" ||
      FFatorConverLay <= Currency(0))
    return 0;
  if (!U->SearchKey("BDAPEUNIMED", {Variant(wSigla)})) return 0;
  const int wUnidade = TDAOFactory::CampoInteiro(U, "BDCODUNIMED");
  // The product's factors, stored and staged.
  TTextoSQL s("SELECT BDCODFATCON, BDCODUNIMED FROM TFATCONV WHERE BDCODEMP = ");
  s << FCodEmpLay << " AND BDCODPROD = " << FCodProdLay;
  int wMaior = 0;
  bool wCodigoTomado = false;
  for (const auto& l : F->Conexao().ConsultaSQL(s.Texto())) {
    const int c = l[0].IsNull() ? 0 : l[0].AsInteger();
    // Leaving here, before Append, keeps the staged rows unchanged.
    if (!l[1].IsNull() && l[1].AsInteger() == wUnidade) return 0;
    wMaior = std::max(wMaior, c);
    wCodigoTomado = wCodigoTomado || c == FCodFatConLay;
  }
  // The manager may hold rows of other companies and products, so each is matched on both keys
  // before it counts.
  for (F->First(); !F->Eof(); F->Next()) {
    if (TDAOFactory::CampoInteiro(F, "BDCODEMP") != FCodEmpLay || TDAOFactory::CampoInteiro(F, "BDCODPROD") != FCodProdLay)
      continue;
    if (TDAOFactory::CampoInteiro(F, "BDCODUNIMED") == wUnidade) return 0;
    const int c = TDAOFactory::CampoInteiro(F, "BDCODFATCON");
    wMaior = std::max(wMaior, c);
    wCodigoTomado = wCodigoTomado || c == FCodFatConLay;
  }
  // With codes 1 and 3 in use, a given 2 is kept, while a given 3 or -1 becomes 4: gaps are not
  // filled. A product without factors starts at 1.
  const int wCodigo = FCodFatConLay > 0 && !wCodigoTomado ? FCodFatConLay : wMaior + 1;
  F->Append();
  F->FN("BDCODEMP").SetAsInteger(FCodEmpLay);
  F->FN("BDCODPROD").SetAsInteger(FCodProdLay);
  F->FN("BDCODFATCON").SetAsInteger(wCodigo);
  F->FN("BDCODUNIMED").SetAsInteger(wUnidade);
  F->FN("BDFATORCONVER").SetAsCurrency(FFatorConverLay);
  if (!Trim(FCodEANLay).empty() && FCodEANLay != "#") F->FN("BDCODIGOEAN").SetAsString(Trim(FCodEANLay));
  F->Post();
  return wCodigo;
}

int TIMPORTACAO_FATCONV::GetCodFatCon(int prCodEmp, const std::string& prCodSaida, const std::string& prApeUniMed,
                                      TDAOFactory* prProdutos) {
  TDAOFactory* F = FDAOFatConv;
  TDAOFactory* U = FDAOUnidadeMedida;
  const std::string wSigla = UpperCase(Trim(prApeUniMed));
  const std::string wCodigo = Trim(prCodSaida);
  if (!F || !U || prCodEmp <= 0 || wSigla.empty() || wCodigo.empty()) return 0;
  if (!U->SearchKey("BDAPEUNIMED", {Variant(wSigla)})) return 0;
  const int wUnidade = TDAOFactory::CampoInteiro(U, "BDCODUNIMED");
  // The product: a numeric registry code.
  auto wNumero = [](const std::string& t) {
    // Nine digits at most keep stoi within an int; "12A" or a longer code gives 0, treated as not
    // found.
    return !t.empty() && t.size() <= 9 && t.find_first_not_of("0123456789") == std::string::npos ? std::stoi(t) : 0;
  };
  int wProduto = 0;
  if (prProdutos && prProdutos->Active() &&
      prProdutos->SearchKey("BDCODEMP;BDCODSAIDA", {Variant(prCodEmp), Variant(wCodigo)}))
    wProduto = wNumero(Trim(prProdutos->CampoTexto("BDCODPROD")));
  auto& c = F->Conexao();
  // Also reached when the row found above has no usable numeric code.
  if (wProduto <= 0) {
    TTextoSQL p("SELECT BDCODPROD FROM TCADPRO_VINC WHERE BDCODEMP = ");
    p << prCodEmp << " AND TRIM(BDCODSAIDA) = ";
    p.Literal(wCodigo) << " ORDER BY BDCODPROD";
    // Takes the first numeric code above zero in the query's order, passing over the others.
    for (const auto& l : c.ConsultaSQL(p.Texto()))
      if (wProduto <= 0 && !l[0].IsNull()) wProduto = wNumero(Trim(l[0].AsStringDef()));
  }
  if (wProduto <= 0) return 0;
  for (F->First(); !F->Eof(); F->Next())
    if (TDAOFactory::CampoInteiro(F, "BDCODEMP") == prCodEmp && TDAOFactory::CampoInteiro(F, "BDCODPROD") == wProduto &&
        TDAOFactory::CampoInteiro(F, "BDCODUNIMED") == wUnidade)
      return TDAOFactory::CampoInteiro(F, "BDCODFATCON");
  TTextoSQL s("SELECT MIN(BDCODFATCON) FROM TFATCONV WHERE BDCODEMP = ");
  s << prCodEmp << " AND BDCODPROD = " << wProduto << " AND BDCODUNIMED = " << wUnidade;
  // MIN over no rows is null, which becomes 0.
  const Variant v = c.ValorSQL(s.Texto());
  return v.IsNull() ? 0 : v.AsInteger();
}

}  // namespace escrita
