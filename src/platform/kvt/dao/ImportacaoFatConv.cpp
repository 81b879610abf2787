#include "platform/kvt/dao/ImportacaoFatConv.h"

#include <algorithm>

#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "platform/rtl/StrUtils.h"

namespace escrita {

void TIMPORTACAO_FATCONV::InicializaVariaveis() {
  FCodEmpLay = FCodProdLay = FCodFatConLay = -1;
  FCodSaidaLay = FApeUniMedLay = FCodEANLay = "#";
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
    if (!l[1].IsNull() && l[1].AsInteger() == wUnidade) return 0;
    wMaior = std::max(wMaior, c);
    wCodigoTomado = wCodigoTomado || c == FCodFatConLay;
  }
  for (F->First(); !F->Eof(); F->Next()) {
    if (TDAOFactory::CampoInteiro(F, "BDCODEMP") != FCodEmpLay || TDAOFactory::CampoInteiro(F, "BDCODPROD") != FCodProdLay)
      continue;
    if (TDAOFactory::CampoInteiro(F, "BDCODUNIMED") == wUnidade) return 0;
    const int c = TDAOFactory::CampoInteiro(F, "BDCODFATCON");
    wMaior = std::max(wMaior, c);
    wCodigoTomado = wCodigoTomado || c == FCodFatConLay;
  }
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

}  // namespace escrita
