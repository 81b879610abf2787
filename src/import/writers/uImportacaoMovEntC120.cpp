#include "import/writers/uImportacaoMovEntC120.h"

#include <algorithm>

#include "entries/headers/uLancamentoPadraoMGR.h"
#include "entries/sped/uOKA_EMP_TMOVENTOPIMP.h"
#include "import/writers/uImportacaoRegistroPadrao.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"

namespace escrita {

namespace uImportacaoMovEntC120_ {
// A number given by the source: trimmed, neither the marker nor empty.
bool NumeroDado(const std::string& prValor) {
  const std::string w = Trim(prValor);
  return !w.empty() && w != TRegistroImportacao::cTextoNaoDado;
}

// The highest order among the rows of the entry already written in the run (0 when none): an entry
// met again after another one goes on after its rows instead of repeating their orders.
int UltimaOrdem(TDAOFactory& prDAO, int prCodEmp, int prChave) {
  int wOrdem = 0;
  for (prDAO.First(); !prDAO.Eof(); prDAO.Next())
    if (prDAO.FieldByName("BDCODEMP").AsInteger() == prCodEmp && prDAO.FieldByName("BDCHAVE").AsInteger() == prChave)
      wOrdem = std::max(wOrdem, prDAO.FieldByName("BDORDEMOPIMP").AsInteger());
  return wOrdem;
}

}  // namespace uImportacaoMovEntC120_

using namespace uImportacaoMovEntC120_;

TImportacaoMovEntC120::TImportacaoMovEntC120(TComponent*) { TImportacaoMovEntC120::InicializaVariaveis(); }

TImportacaoMovEntC120::~TImportacaoMovEntC120() {
  FDAOC120 = nullptr;
  FDAOLancPadrao = nullptr;
}

void TImportacaoMovEntC120::InicializaVariaveis() {
  FCodEmpLay = FChaveLay = FCodDocImpLay = TRegistroImportacao::cInteiroNaoDado;
  FNumDocImpLay = FNumDrawLay = TRegistroImportacao::cTextoNaoDado;
  FVlrPagoPISLay = FVlrPagoCofinsLay = TRegistroImportacao::cMoedaNaoDada;
}

bool TImportacaoMovEntC120::GravaRegistro() const {
  return FCodDocImpLay >= 0 || TRegistroImportacao::Dado(FVlrPagoPISLay) ||
         TRegistroImportacao::Dado(FVlrPagoCofinsLay) || NumeroDado(FNumDocImpLay) || NumeroDado(FNumDrawLay);
}

void TImportacaoMovEntC120::SetRegistro() {
  if (!FDAOC120) return;
  if (FDAOLancPadrao && FDAOLancPadrao->GetExisteLancamento()) return;
  if (!GravaRegistro()) return;
  TDAOFactory& d = *FDAOC120;
  if (FCodEmpLay != FCodEmpAnterior || FChaveLay != FChaveAnterior) FOrdem = UltimaOrdem(d, FCodEmpLay, FChaveLay);
  ++FOrdem;
  d.Append();
  d.FieldByName("BDORDEMOPIMP").SetAsInteger(FOrdem);
  d.FieldByName("BDCODEMP").SetAsInteger(FCodEmpLay);
  d.FieldByName("BDCHAVE").SetAsInteger(FChaveLay);
  if (FCodDocImpLay >= 0) d.FieldByName("BDCODDOCIMP").SetAsInteger(FCodDocImpLay);
  if (Trim(FNumDocImpLay) != TRegistroImportacao::cTextoNaoDado)
    d.FieldByName("BDNUMDOCIMP").SetAsString(FNumDocImpLay);
  if (Trim(FNumDrawLay) != TRegistroImportacao::cTextoNaoDado) d.FieldByName("BDNUMDRAW").SetAsString(FNumDrawLay);
  TRegistroImportacao::Soma(d, "BDVLRPAGOPIS", FVlrPagoPISLay);
  TRegistroImportacao::Soma(d, "BDVLRPAGOCOFINS", FVlrPagoCofinsLay);
  FCodEmpAnterior = FCodEmpLay;
  FChaveAnterior = FChaveLay;
  d.Post();
}

}  // namespace escrita
