// Block 1 of the EFD ICMS/IPI file.

#include "export/sped_fiscal/uBloco1.h"

#include "export/sped_fiscal/uDaoAgregadoSped.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/StrUtils.h"

namespace escrita {

TBloco1::TBloco1(TComponent* AOwner, TContaReg* prContaReg, TGuardaCodigos* prCodigos, bool prValidarExportacao)
    : TBlocoPadrao(AOwner, prContaReg, prCodigos, prValidarExportacao) {
  FRegistrosExportados.SetSorted(true);
  FRegistrosExportados.SetDuplicates(dupIgnore);
}

void TBloco1::Registros(TDaoAgregadoSped* DaoAgSped, TOKA_INT_TSPEDICMSMGR* /*prConfSped*/) {
  FDaoPrivado = DaoAgSped;
}

void TBloco1::AddRegistro(const std::string& prLinha) { FListaBloco1Interna.Add(prLinha); }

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
  AddLinha(FListaBloco1, LinhaAbertura("1001", prNumReg > 0));
  FReader = true;
}

void TBloco1::GetREG1010(TStrings& prBloco) {
  const std::string wIni = FDaoPrivado ? IntToStr(DateToRef(FDaoPrivado->GetDataIni()) * 100 + DayOf(FDaoPrivado->GetDataIni())) : std::string();
  auto wTem = [this](const std::string& prReg) { return FRegistrosExportados.IndexOf(prReg) >= 0 ? "S" : "N"; };
  std::string wLinha = "|1010|";
  for (const char* wReg : {"1100", "1200", "1300", "1390", "1400", "1500"}) wLinha += std::string(wTem(wReg)) + "|";
  const int wAno = FDaoPrivado ? YearOf(FDaoPrivado->GetDataIni()) : 0;
  wLinha += std::string(wTem(wAno > 2021 ? "1601" : "1600")) + "|";
  wLinha += std::string(wTem("1700")) + "|";
  wLinha += std::string(wTem("1800")) + "|";
  if (wIni >= "20190101") {
    for (const char* wReg : {"1960", "1970", "1980"}) wLinha += std::string(wTem(wReg)) + "|";
  }
  if (wIni >= "20200101") wLinha += std::string(wTem("1250")) + "|";
  prBloco.Insert(0, wLinha);
  FContaReg->SetSomaReg("1010", 1);
}

void TBloco1::BeforeFecharBloco1() {
  FListaBloco1.AddStrings(FListaBloco1900);
  FListaBloco1900.Clear();
}

void TBloco1::GetREG1990() { AddLinha(FListaBloco1, LinhaEncerramento("1990", FListaBloco1.Count() + 1)); }

}  // namespace escrita
