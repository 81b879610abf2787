/*
 * Takes the carrier data of one record through setters, decides whether it deserves a row, and
 * writes it through a borrowed manager. The caller resets the fields with InicializaVariaveis,
 * fills them and calls SetRegistro, which runs its refusals first, then opens the row with
 * ExisteRegistro, fills it and posts it. Fields not set keep the "not given" markers, which the
 * tests before each write recognise.
 */
#include "import/writers/uImportacaoMovSaiC160.h"

#include "core/uTERCEIROMGR.h"
#include "core/uUfDBMGR.h"
#include "entries/headers/uLancamentoPadraoMGR.h"
#include "entries/sped/uOKA_EMP_TMOVSAIVLTRAN.h"
#include "import/writers/uImportacaoRegistroPadrao.h"
#include "platform/kvt/Dialogos.h"
#include "platform/kvt/String_KVT.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"

namespace escrita {

namespace uImportacaoMovSaiC160_ {
// A text given by the source: trimmed, neither the marker nor empty.
bool TextoDadoC160(const std::string& prValor) {
  const std::string w = Trim(prValor);
  return !w.empty() && w != TRegistroImportacao::cTextoNaoDado;
}
}  // namespace uImportacaoMovSaiC160_

using namespace uImportacaoMovSaiC160_;

TImportacaoMovSaiC160::TImportacaoMovSaiC160(TComponent*) : FDAOUf(TUfMGR::CreateMgr(nullptr, false)) {
  TImportacaoMovSaiC160::InicializaVariaveis();
}

TImportacaoMovSaiC160::~TImportacaoMovSaiC160() {
  FDAOC160 = nullptr;
  FDAOLancPadrao = nullptr;
  FDAOTerceiro = nullptr;
}

void TImportacaoMovSaiC160::InicializaVariaveis() {
  FCodEmpLay = FChaveLay = FCodTerLay = FAltCodTerLay = TRegistroImportacao::cInteiroNaoDado;
  FCNPJTerLay = FPlacaIdLay = FUFLay = TRegistroImportacao::cTextoNaoDado;
  FQtdVolTranLay = FPesoBrutoLay = FPesoLiquidoLay = TRegistroImportacao::cMoedaNaoDada;
}

void TImportacaoMovSaiC160::SetCNPJTerLay(const std::string& v) {
  // The marker or a blank text is kept unmasked, so that TextoDadoC160 still rejects it later.
  FCNPJTerLay = TextoDadoC160(v) ? TCNPJ_CPF_CEI_CAEPF_KVT::GetMascara_CCNPJ_CCPF_CCEI_CAEPF(Trim(v)) : v;
}

bool TImportacaoMovSaiC160::GravaRegistro() const {
  // The state is not tested: a record with only FUFLay filled writes nothing.
  return FCodTerLay > 0 || TextoDadoC160(FCNPJTerLay) || TextoDadoC160(FPlacaIdLay) || FQtdVolTranLay > Currency() ||
         FPesoBrutoLay > Currency() || FPesoLiquidoLay > Currency();
}

bool TImportacaoMovSaiC160::ExisteRegistro() {
  return TRegistroImportacao::EditaOuInclui(*FDAOC160, "BDCODEMP;BDCHAVE", {Variant(FCodEmpLay), Variant(FChaveLay)});
}

void TImportacaoMovSaiC160::SetRegistro() {
  if (!FDAOC160) return;
  if (FDAOLancPadrao && FDAOLancPadrao->GetExisteLancamento()) return;
  if (!GravaRegistro()) return;
  if (!FDAOTerceiro && FAltCodTerLay == 1) {
    DlgInfOk("Faltou setar o DAO de Terceiros");
    return;
  }
  TDAOFactory& d = *FDAOC160;
  // Opens the row for editing or appending, so it must precede the field writes; both cases then
  // write the same columns.
  ExisteRegistro();
  TRegistroImportacao::GravaSessao(d);
  d.FieldByName("BDCODEMP").SetAsInteger(FCodEmpLay);
  d.FieldByName("BDCHAVE").SetAsInteger(FChaveLay);
  if (TextoDadoC160(FCNPJTerLay)) TRegistroImportacao::GravaTexto(d, "BDCNPJ", Trim(FCNPJTerLay));
  // The plate: a dash after the three letters when it has none (the writer keeps the change).
  if (TextoDadoC160(FPlacaIdLay)) {
    std::string wPlaca = Trim(FPlacaIdLay);
    // "ABC-1234" and "ABC" stay as they are.
    if (wPlaca.find('-') == std::string::npos && wPlaca.size() > 3) wPlaca.insert(3, "-");
    FPlacaIdLay = wPlaca;
    d.FieldByName("BDPLACAID").SetAsString(wPlaca);
  }
  // LocalizaSigla positions the registry that GetCODUF reads; an unknown state leaves BDCODUF
  // untouched.
  if (TextoDadoC160(FUFLay) && FDAOUf->LocalizaSigla(UpperCase(Trim(FUFLay))))
    d.FieldByName("BDCODUF").SetAsInteger(FDAOUf->GetCODUF());
  // Two records of one exit with 10 and 5 volumes leave 15.
  TRegistroImportacao::Soma(d, "BDQTDVOLTRAN", FQtdVolTranLay);
  TRegistroImportacao::Soma(d, "BDPESOBRUTO", FPesoBrutoLay);
  TRegistroImportacao::Soma(d, "BDPESOLIQUIDO", FPesoLiquidoLay);
  d.Post();
}

}  // namespace escrita
