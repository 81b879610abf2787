/*
 * Loads the run's file whole into memory and answers what an importer asks around its run: whether
 * the period is reversed or archived, and whether the user cancelled. The period checks return
 * true when the import must stop, leaving the reason in the findings list if there is one.
 */
#include "platform/kvt/dao/Importacao_Empresa_DataIniFim_MGR.h"

#include <filesystem>

#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/StatusProcesso.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"

namespace escrita {

std::string MensagemPeriodoInvertido(TDateTime prDataIni, TDateTime prDataFim) {
  return "Data final anterior à data inicial do período: " + FormatDateTime("dd/mm/yyyy", prDataFim) + " antes de " +
         FormatDateTime("dd/mm/yyyy", prDataIni) + ": nada foi importado.";
}

void TImportacao_Empresa_DataIniFim_MGR::Execute() {
  // This empties the findings, so PeriodoInvertido and PeriodoArquivado must be called after it or
  // their messages are lost.
  TImportacao_Padrao_MGR::Execute();
  const std::string wArquivo = GetArquivo();
  if (wArquivo.empty()) return;
  std::error_code wErro;
  if (!std::filesystem::is_regular_file(wArquivo, wErro))
    throw Exception("Arquivo não encontrado: " + wArquivo);
  FSLArquivo.LoadFromFile(wArquivo);
}

bool TImportacao_Empresa_DataIniFim_MGR::PeriodoArquivado() {
  if (!TSQLMGR::TemArquivamentoPeriodo({FCodEmp}, FDataIni, FDataFim)) return false;
  if (FInconsistencias)
    FInconsistencias->Add_Atencao("Período arquivado para a empresa " + IntToStr(FCodEmp) +
                                  ": nada foi importado.");
  return true;
}

bool TImportacao_Empresa_DataIniFim_MGR::PeriodoInvertido() {
  // Equal dates pass, as a period of one day.
  if (!(FDataFim < FDataIni)) return false;
  if (FInconsistencias) FInconsistencias->Add_Erro(MensagemPeriodoInvertido(FDataIni, FDataFim));
  return true;
}

bool TImportacao_Empresa_DataIniFim_MGR::Cancelado() {
  if (!FStatus) return false;
  // Pending messages are handled before the flag is read, so a waiting cancel request counts.
  FStatus->ProcessMessages();
  return FStatus->getCancel();
}

}  // namespace escrita
