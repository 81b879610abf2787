// Block 1 of the EFD ICMS/IPI file.

#include "export/sped_fiscal/uBloco1.h"

#include "export/sped_fiscal/uDaoAgregadoSped.h"
#include "export/sped_fiscal/uGuardaCodigos.h"
#include "export/sped_fiscal/uRegistrosEfdIcmsIpi.h"
#include "entries/sped/uOKA_INT_TSPEDDBMGR.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/dao/DAOFactory.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/StrUtils.h"

namespace escrita {

namespace uBloco1_ {

std::string Modelo1(TField& prCampo) {
  const std::string w = Trim(prCampo.AsString());
  return w.empty() ? w : PadLeft(w, 2, '0');
}

}  // namespace uBloco1_

using namespace uBloco1_;

TBloco1::TBloco1(TComponent* AOwner, TContaReg* prContaReg, TGuardaCodigos* prCodigos, bool prValidarExportacao)
    : TBlocoPadrao(AOwner, prContaReg, prCodigos, prValidarExportacao) {
  FRegistrosExportados.SetSorted(true);
  FRegistrosExportados.SetDuplicates(dupIgnore);
}

void TBloco1::Registros(TDaoAgregadoSped* DaoAgSped, TOKA_INT_TSPEDICMSMGR* prConfSped) {
  FDaoPrivado = DaoAgSped;
  FDaoPrivado->SetDaoCombustiveis();
  GetREG1100();
  GetREG1200();
  GetREG1250();
  GetREG1300();
  GetREG1350();
  // The values added by municipality, when the parameters ask for them; with validation, none says so.
  TField* w1400 = prConfSped && !prConfSped->IsEmpty() ? prConfSped->FindField("BDEXP1400") : nullptr;
  if (w1400 && w1400->AsBoolean()) {
    FDaoPrivado->SetDao1400();
    if (!FValidarExportacao || !FDaoPrivado->GetDao1400()->IsEmpty())
      GetREG1400();
    else if (FInconsistencia)
      FInconsistencia->Add_Informativo("Empresa: " + IntToStr(FDaoPrivado->GetCodEmp()) +
                                       ". Sem lançamentos de valor agregado - 1400!");
  }
  // The incentive registers, when the parameters ask for them; with validation, none stored says so.
  TField* wIncent = prConfSped && !prConfSped->IsEmpty() ? prConfSped->FindField("BDEXPINCENTFISCAIS") : nullptr;
  if (wIncent && wIncent->AsBoolean()) {
    FDaoPrivado->SetDaoIncentFiscais();
    const bool wTem = !FDaoPrivado->GetDao1960()->IsEmpty() || !FDaoPrivado->GetDao1970()->IsEmpty() ||
                      !FDaoPrivado->GetDao1975()->IsEmpty() || !FDaoPrivado->GetDao1980()->IsEmpty();
    if (!FValidarExportacao || wTem)
      GetRegIncentFiscais();
    else if (FInconsistencia)
      FInconsistencia->Add_Informativo("Empresa: " + IntToStr(FDaoPrivado->GetCodEmp()) +
                                       ". Sem registros da GIAF apurados (1960/1970/1975/1980)!");
  }
  GetREG1600();
  GetREG1601();
  GetREG1700();
}

void TBloco1::Escreve(const arquivo::TRegistro& prReg, const std::vector<arquivo::TValorCampo>& prValores) {
  AddLinha(FListaBloco1Interna, prReg, prValores);
}

void TBloco1::Escreve(const arquivo::TRegistro& prReg, std::initializer_list<arquivo::TValorCampo> prValores) {
  AddLinha(FListaBloco1Interna, prReg, prValores);
}

void TBloco1::GetREG1100() {
  FDaoPrivado->SetDaoMovEXP();
  TDAOFactory* w = FDaoPrivado->GetDAOMovEXP();
  for (w->First(); !w->Eof(); w->Next()) {
    Escreve(efd_icms_ipi::c1100, {arquivo::Texto(w->FN("BDRELACIONAMENTO")), arquivo::Texto(w->FN("BDNUMDECLARACAO")),
                     w->FN("BDDATADECLARACAO"), arquivo::Texto(w->FN("BDNATEXP")), arquivo::Texto(w->FN("BDNUMREGISTRO")),
                     w->FN("BDDATAREGISTRO"), arquivo::Texto(w->FN("BDNUMCONHECIMENTO")),
                     w->FN("BDDATACONHECIMENTO"), w->FN("BDDATAEXP"), Modelo1(w->FN("BDORDEMDOCCARGA")),
                     arquivo::Texto(w->FN("BDCODFED"))});
    AddReg1010("1100");
    GetREG1105(w->FN("BDCHAVE").AsInteger());
  }
}

void TBloco1::GetREG1105(int prChave) {
  FDaoPrivado->SetDaoMovEXPNFSAI(prChave);
  TDAOFactory* w = FDaoPrivado->GetDAOMovEXPNFSAI();
  for (w->First(); !w->Eof(); w->Next()) {
    const std::string wModelo = Modelo1(w->FN("BDMODELO"));
    const std::string wSaida = Trim(w->FN("BDCODSAIDA").AsString());
    const bool wTemProduto = !w->FN("BDCODPROD").IsNull();
    if (wTemProduto) FGuardaCodigos->SetSearchPro(w->FN("BDCODPROD").AsInteger(), wSaida, std::string());
    const std::string wItem = !wSaida.empty() ? wSaida : (wTemProduto ? w->FN("BDCODPROD").AsString() : std::string());
    Escreve(efd_icms_ipi::c1105, {wModelo, arquivo::Texto(w->FN("BDSERIE")), arquivo::Texto(w->FN("BDNUMDOCINI")),
                     wModelo == "55" || wModelo == "65" ? Trim(TiraTodosSinais(w->FN("BDCHAVENFE").AsString()))
                                                        : std::string(),
                     w->FN("BDDATAEMISSAO"), SetTiraPaip(wItem)});
    GetREG1110(prChave, w->FN("BDORDEM").AsInteger());
  }
}

void TBloco1::GetREG1110(int prChave, int prOrdem) {
  FDaoPrivado->SetDaoMovEXPINDIRETA(prChave, prOrdem);
  TDAOFactory* w = FDaoPrivado->GetDAOMovEXPINDIRETA();
  for (w->First(); !w->Eof(); w->Next()) {
    // The participant as 0150 writes it, by the file's participant-code mode.
    std::string wPart;
    if (!w->FN("BDCODTER").IsNull()) {
      FGuardaCodigos->SetSearchParticipante(w->FN("BDCODTER").AsInteger(), 0);
      wPart = getCodParticipanteExp(*w, "BDCGCTER", "BDIETER");
    }
    const std::string wUnid = Trim(w->FN("BDAPEUNIMED").AsString());
    if (!wUnid.empty()) FGuardaCodigos->SetSearchUM(wUnid);
    Escreve(efd_icms_ipi::c1110, {SetTiraPaip(wPart), Modelo1(w->FN("BDMODELO")), arquivo::Texto(w->FN("BDSERIE")),
                     arquivo::Texto(w->FN("BDNUMDOCINI")), w->FN("BDDATAEMISSAO"),
                     Trim(TiraTodosSinais(w->FN("BDCHAVENFE").AsString())), arquivo::Texto(w->FN("BDNUMMEMO")),
                     w->FN("BDQUANTIDADE").IsNull() ? std::string() : FloatToStr(w->FN("BDQUANTIDADE").AsFloat()),
                     arquivo::TextoUnidade(SetTiraPaip(wUnid))});
  }
}

void TBloco1::AddRegistro(const std::string& prLinha) {
  // A line built elsewhere is counted under the register it carries (between its first two "|").
  const size_t wFim = prLinha.find('|', 1);
  AddLinhaPronta(FListaBloco1Interna, prLinha.substr(1, wFim == std::string::npos ? std::string::npos : wFim - 1),
                 prLinha);
}

void TBloco1::AddReg1010(const std::string& prReg) {
  if (FRegistrosExportados.IndexOf(prReg) < 0) FRegistrosExportados.Add(prReg);
}

void TBloco1::SetAberturaEncerramentoBloco1() {
  const std::string wIni = FDaoPrivado ? IntToStr(DateToRef(FDaoPrivado->GetDataIni()) * 100 + DayOf(FDaoPrivado->GetDataIni())) : std::string();
  if (wIni >= "20120701") GetREG1010(FListaBloco1Interna);
  GetREG1001(FListaBloco1Interna.Count() + FListaBloco1900.Count());
  FListaBloco1.Add_StringList(FListaBloco1Interna);
  FListaBloco1Interna.Clear();
  BeforeFecharBloco1();
  GetREG1990();
}

void TBloco1::GetREG1001(int prNumReg) {
  AddLinhaPronta(FListaBloco1, "1001", LinhaAbertura("1001", prNumReg > 0));
  FReader = true;
}

void TBloco1::GetREG1010(TStrings& prBloco) {
  const std::string wIni = FDaoPrivado ? IntToStr(DateToRef(FDaoPrivado->GetDataIni()) * 100 + DayOf(FDaoPrivado->GetDataIni())) : std::string();
  auto wTem = [this](const std::string& prReg) { return FRegistrosExportados.IndexOf(prReg) >= 0 ? "S" : "N"; };
  std::vector<arquivo::TValorCampo> wCampos;
  for (const char* wReg : {"1100", "1200", "1300", "1390", "1400", "1500"}) wCampos.emplace_back(wTem(wReg));
  const int wAno = FDaoPrivado ? YearOf(FDaoPrivado->GetDataIni()) : 0;
  wCampos.emplace_back(wTem(wAno > 2021 ? "1601" : "1600"));
  wCampos.emplace_back(wTem("1700"));
  wCampos.emplace_back(wTem("1800"));
  if (wIni >= "20190101") {
    for (const char* wReg : {"1960", "1970", "1980"}) wCampos.emplace_back(wTem(wReg));
  }
  if (wIni >= "20200101") wCampos.emplace_back(wTem("1250"));
  // The line goes first in the block, counted as it is put there.
  // GIAF indicators from 2019, the complementary refund from 2020.
  const arquivo::TRegistro wLeiaute = wIni >= "20200101"   ? efd_icms_ipi::c1010
                                      : wIni >= "20190101" ? efd_icms_ipi::c1010.Primeiros(12)
                                                           : efd_icms_ipi::c1010.Primeiros(9);
  prBloco.Insert(0, arquivo::Linha(wLeiaute, wCampos));
  FContaReg->Soma("1010");
}

void TBloco1::BeforeFecharBloco1() {
  FListaBloco1.AddStrings(FListaBloco1900);
  FListaBloco1900.Clear();
}

void TBloco1::GetREG1990() { AddLinhaPronta(FListaBloco1, "1990", LinhaEncerramento("1990")); }

}  // namespace escrita
