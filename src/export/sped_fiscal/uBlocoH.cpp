// Block H of the EFD ICMS/IPI file.

#include "export/sped_fiscal/uBlocoH.h"

#include <cmath>

#include "export/sped_fiscal/uDaoAgregadoSped.h"
#include "export/sped_fiscal/uGuardaCodigos.h"
#include "export/sped_fiscal/uRegistrosEfdIcmsIpi.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/dao/DAOFactory.h"
#include "platform/kvt/dao/EmpresasMGR.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"

namespace escrita {

namespace uBlocoH_ {

std::string SoDigitos(const std::string& prTexto) {
  std::string w;
  for (char c : prTexto)
    if (c >= '0' && c <= '9') w += c;
  return w;
}

// Motive index + 1 in two digits; a motive not chosen (-1) reads as the first, "01".
std::string Motivo(int prIndice) {
  std::string w = IntToStr((prIndice < 0 ? 0 : prIndice) + 1);
  return w.size() < 2 ? "0" + w : w;
}

}  // namespace uBlocoH_

using namespace uBlocoH_;

TBlocoH::TBlocoH(TComponent* AOwner, TContaReg* prContaReg, TGuardaCodigos* prCodigos, bool prValidarExportacao)
    : TBlocoPadrao(AOwner, prContaReg, prCodigos, prValidarExportacao) {}

bool TBlocoH::GetExportaH005Vazio() const { return FDaoPrivado && MonthOf(FDaoPrivado->GetDataIni()) == 2; }

void TBlocoH::Escreve(TStringList& prLista, const arquivo::TRegistro& prReg,
                      std::initializer_list<arquivo::TValorCampo> prValores) {
  AddLinha(prLista, prReg, prValores);
}

void TBlocoH::GetREGH001(TDaoAgregadoSped* DaoAgSped, int prNumReg) {
  FDaoPrivado = DaoAgSped;
  AddLinhaPronta(FListaBlocoH, "H001", LinhaAbertura("H001", GetExportaH005Vazio() || prNumReg > 0));
  FReader = true;
}

void TBlocoH::GetREGH005(const std::string& prDataInv, int prMotivoInv) {
  std::string wData = prDataInv;
  if (wData.empty() && !FDaoPrivado->GetDataInventario().IsEmpty())
    wData = arquivo::Data(FDaoPrivado->GetDataInventario());
  const double wTotal = std::round(static_cast<double>(FTotInv) * 100.0) / 100.0;
  Escreve(FListaBlocoH, efd_icms_ipi::cH005,
          {wData, wTotal, Motivo(prMotivoInv == -1 ? FDaoPrivado->GetMotivoInventario() : prMotivoInv)});
}

void TBlocoH::GetREGH010() {
  TDAOFactory* w = FDaoPrivado->GetDAOMovInv();
  if (!w || w->IsEmpty()) {
    // No rows: in February the file still declares the inventory of the date given.
    if (GetExportaH005Vazio()) {
      std::string wData;
      int wMotivo = -1;
      if (FListaInventario)
        for (int i = 0; i < FListaInventario->Count() && wData.empty(); ++i)
          if (auto* e = dynamic_cast<const TListaDadosInventario*>(FListaInventario->Objects(i))) {
            wData = SoDigitos(e->Data);
            wMotivo = e->Motivo;
          }
      FTotInv = 0;
      GetREGH005(wData, wMotivo);
    }
    return;
  }
  TStringList wGrupo;
  w->First();
  while (!w->Eof()) {
    const int wRef = w->FN("BDREFINV").AsInteger();
    const std::string wData = SoDigitos(w->FN("BDDATAINV").AsString());
    const int wMotivo = w->FN("BDMOTIVOINV").AsInteger();
    FTotInv = 0;
    wGrupo.Clear();
    while (!w->Eof() && w->FN("BDREFINV").AsInteger() == wRef) ExportaBlocoH(wGrupo, wMotivo);
    GetREGH005(wData, wMotivo);
    FListaBlocoH.AddStrings(wGrupo);
    // The same inventory under the list's further motives of that date.
    int wUltimoMotivo = wMotivo;
    if (FListaInventario)
      for (int i = 0; i < FListaInventario->Count(); ++i) {
        auto* e = dynamic_cast<const TListaDadosInventario*>(FListaInventario->Objects(i));
        if (!e || SoDigitos(e->Data) != wData || e->Motivo == wUltimoMotivo) continue;
        FTotInv = 0;
        wGrupo.Clear();
        w->SearchKeyPos("BDREFINV;BDCHAVE", {Variant(wRef)});
        while (!w->Eof() && w->FN("BDREFINV").AsInteger() == wRef) ExportaBlocoH(wGrupo, e->Motivo);
        GetREGH005(wData, e->Motivo);
        FListaBlocoH.AddStrings(wGrupo);
        wUltimoMotivo = e->Motivo;
      }
    FTotInv = 0;
    wGrupo.Clear();
  }
}

void TBlocoH::ExportaBlocoH(TStringList& prGrupo, int prMotivo) {
  TDAOFactory& d = *FDaoPrivado->GetDAOMovInv();
  const std::string wSaida = Trim(d.FN("BDCODSAIDA").AsString());
  FGuardaCodigos->SetSearchPro(d.FN("BDCODPROD").AsInteger(), wSaida, "");
  const std::string wUnid = Trim(d.FN("BDAPEUNIMED").AsString());
  if (!d.FN("BDAPEUNIMED").IsNull()) FGuardaCodigos->SetSearchUM(wUnid);
  const std::string wTextoUnid = arquivo::TextoUnidade(wUnid);
  std::string wPart;
  if (!d.FN("BDCODTER").IsNull()) {
    FGuardaCodigos->SetSearchParticipante(d.FN("BDCODTER").AsInteger(), 0);
    wPart = getCodParticipanteExp(d, "BDCGCTER", "BDIETER");
  }
  const std::string wConta = Trim(d.FN("BDCONTACTA").AsString());
  // The chart account written is declared in register 0500 (year of the inventory's reference).
  if (!wConta.empty() && d.FN("BDCONTAPLANO").AsInteger() == 1)
    FGuardaCodigos->fGuardaCODCTA(Trim(d.FN("BDCODTPLA").AsString()), IntToStr(d.FN("BDREFINV").AsInteger() / 100),
                                  Trim(d.FN("BDCODPLAPADRAO").AsString()), Trim(d.FN("BDCODTPLAREF").AsString()),
                                  Trim(d.FN("BDCODPLAPADRAOREF").AsString()), Trim(d.FN("BDCTALONPLANO").AsString()),
                                  "H010", d.FN("BDCHAVE").AsInteger(), wConta);
  const long double wItem = static_cast<long double>(d.FN("BDVLRUNITINV").AsFloat()) * d.FN("BDQTDINV").AsFloat();
  const std::string wItemCodigo = wSaida.empty() ? Trim(d.FN("BDCODPROD").AsString()) : wSaida;
  const std::string wPosse = IntToStr(d.FN("BDCODPOSSE").AsInteger() - 1);
  const std::string wObs = SetTiraPaip(d.FN("BDNOMEOBS").AsString());
  // VL_ITEM_IR from 2015.
  if (FormatDateTime("yyyymmdd", FDaoPrivado->GetDataIni()) >= "20150101")
    Escreve(prGrupo, efd_icms_ipi::cH010,
            {wItemCodigo, wTextoUnid, d.FN("BDQTDINV"), d.FN("BDVLRUNITINV"), static_cast<double>(wItem), wPosse, wPart, wObs,
             wConta, d.FN("BDVLRITEMIR")});
  else
    Escreve(prGrupo, efd_icms_ipi::cH010.Primeiros(9),
            {wItemCodigo, wTextoUnid, d.FN("BDQTDINV"), d.FN("BDVLRUNITINV"), static_cast<double>(wItem), wPosse, wPart, wObs,
             wConta});
  FTotInv += wItem;
  const bool wRS = Trim(FDaoPrivado->GetDAOEmpresa()->FN("BDSIGLAUF").AsString()) == "RS";
  if ((wRS && prMotivo == 0) || (prMotivo >= 1 && prMotivo <= 4)) GetREGH020(prGrupo);
  if (prMotivo == 5) GetREGH030(prGrupo);
  d.Next();
}

void TBlocoH::GetREGH020(TStringList& prListaH010) {
  TDAOFactory& d = *FDaoPrivado->GetDAOMovInv();
  const std::string wCST = d.FN("BDCSTICMS").AsString();
  if (wCST.empty() && d.FN("BDBASEICMS").AsFloat() <= 0 && d.FN("BDVLRICMS").AsFloat() <= 0) return;
  if (FValidarExportacao && FInconsistencia && Trim(wCST).empty())
    FInconsistencia->Add_Informativo("CST de ICMS não informado na chave: " + d.FN("BDCHAVE").AsString(),
                                     PrefixoEmpresa() + "Registro H020 - Código de CST não informado", true);
  Escreve(prListaH010, efd_icms_ipi::cH020, {wCST, d.FN("BDBASEICMS"), d.FN("BDVLRICMS")});
}

void TBlocoH::GetREGH030(TStringList& prListaH010) {
  TDAOFactory& d = *FDaoPrivado->GetDAOMovInv();
  Escreve(prListaH010, efd_icms_ipi::cH030,
          {d.FN("BDVLRICMSOP"), d.FN("BDVLRBCICMSST"), d.FN("BDVLRICMSST"), d.FN("BDVLRFCP")});
}

void TBlocoH::GetREGH990() { AddLinhaPronta(FListaBlocoH, "H990", LinhaEncerramento("H990")); }

}  // namespace escrita
