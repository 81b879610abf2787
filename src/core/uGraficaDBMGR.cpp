#include "core/uGraficaDBMGR.h"

#include <memory>
#include "platform/kvt/dao/TextoSQL.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"

namespace escrita {

TGraficaMGR* TGraficaMGR::CreateMgr(TComponent* prOwner, bool prCad) {
  return CriaMgrTabela<TGraficaMGR>(prOwner, LigacaoTabela("OKA_BASE_TGRAFICA", prCad, false, false, "", "tbGrafica"));
}

bool TGraficaMGR::Inicializa() {
  TGrafica::Inicializa();
  return true;
}

void TGraficaMGR::getConsultaGrafica() {
  CommandText(
      "select BDCODGRA, BDCGCGRA, BDAPELIDOGRA, BDNOMEGRA, BDLOGRGRA, BDENDGRA, BDNUMGRA, BDCOMGRA, BDBAIGRA, BDCEPGRA, "
      "gra.BDCODCID, BDNOMCID, BDDDDGRA, BDFONEGRA, BDFAXGRA, BDEMAILGRA, BDIMGRA, BDDATACADGRA from OKA_BASE_TGRAFICA "
      "gra, tcidade cid where gra.bdcodcid = cid.bdcodcid");
}

bool TGraficaMGR::getCNPJ(TComponent* prOwner, const std::string& Codigo, const std::string& Value) {
  std::unique_ptr<TGraficaMGR> w(CreateMgr(prOwner, false));
  TTextoSQL wSQL("select BDCODGRA from OKA_BASE_TGRAFICA where UPPER(BDCGCGRA) = UPPER(");
  wSQL.Literal(Value);
  wSQL << ")";
  if (!Trim(Codigo).empty()) wSQL << " and bdcodgra <> " << StrToIntDef(Trim(Codigo), 0);
  w->CommandText(wSQL.Texto());
  return !w->IsEmpty();
}

Variant TGraficaMGR::GetRetornaCampo(TComponent* prOwner, int prCODGRA, const std::string& prCampoRetornar) {
  static const char* const cColunas[] = {"BDCODGRA", "BDCODCID", "BDCGCGRA", "BDAPELIDOGRA", "BDNOMEGRA", "BDLOGRGRA",
                                         "BDENDGRA", "BDNUMGRA", "BDCOMGRA", "BDCEPGRA", "BDBAIGRA", "BDDDDGRA",
                                         "BDFONEGRA", "BDFAXGRA", "BDEMAILGRA", "BDDATACADGRA", "BDIMGRA", "BDDDDFAXGRA"};
  std::string wCampo = UpperCase(Trim(prCampoRetornar));
  bool wValido = false;
  for (const char* c : cColunas) wValido = wValido || wCampo == c;
  if (!wValido) throw Exception("Campo inexistente no cadastro de gráficas: " + prCampoRetornar + ".");

  std::unique_ptr<TGraficaMGR> w(CreateMgr(prOwner, false));
  TTextoSQL wSQL("select ");
  wSQL.Identificador(wCampo);
  wSQL << " from OKA_BASE_TGRAFICA where bdCODGRA = " << prCODGRA;
  w->CommandText(wSQL.Texto());
  TField& f = w->FieldByName(wCampo);
  Variant wValor = w->IsEmpty() ? Variant() : f.AsVariant();
  if (!VarIsNull(wValor)) return wValor;
  switch (f.DataType()) {
    case ftString: case ftMemo: return Variant(std::string());
    case ftBoolean: return Variant(false);
    case ftFloat: case ftCurrency: return Variant(0.0);
    case ftDate: case ftTime: case ftDateTime: return Variant(TDateTime(0));
    default: return Variant(0);
  }
}

}  // namespace escrita
