/*
 * Builds the dataset of fuel tank rows, held in memory for editing or fed by an import, and writes
 * the imported rows into it. CreateMgr picks the storage; TImportacaoC171 is then given the
 * manager and appends one numbered row per SetRegistro. The manager warns about its current row
 * and opens the entry screen or the review grid. BDCHAVESPED is not in every such dataset, so code
 * that touches it tests for the field first.
 */
#include "entries/items/uOKA_EMP_TC171ENT.h"

#include "platform/kvt/Dialogos.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/PackagesUtil.h"

namespace escrita {

TOKA_EMP_TC171ENTMGR* TOKA_EMP_TC171ENTMGR::CreateMgr(TComponent* prOwner, bool prCad, bool prIntegracao,
                                                      bool prHugeFileForTpIntegracao) {
  // prCad wins over prIntegracao: an editing dataset stays in memory, numbered by BDORDEMC171,
  // even when an import fills it.
  const bool wImportacao = prIntegracao && !prCad;
  auto* w = TDAOFactory::CriaDAO<TOKA_EMP_TC171ENTMGR>(prOwner, DataModuleDaTabela("OKA_EMP_TC171ENT", prCad),
                                                       "tbOKA_EMP_TC171ENT", "OKA_EMP_TC171ENT", 0,
                                                       wImportacao ? tpIntegracao : tpMemory,
                                                       wImportacao ? "" : "BDORDEMC171");
  if (!prIntegracao) return w;
  if (prHugeFileForTpIntegracao && wImportacao) {
    w->ConfiguraHugeFileForTpIntegracao(2000);
    w->SetSessaoImp(w->GetSessaoHugeFile());
  } else if (!prHugeFileForTpIntegracao) {
    // FIRST 0 brings no rows, only the table's columns plus the four null ones added by the casts.
    // An editing dataset used in an import passes here too.
    w->CommandText(
        "SELECT FIRST 0 C.*, CAST(NULL AS INTEGER) BDINCONSISTENTE, CAST(NULL AS INTEGER) BDEDITCHAVE, "
        "CAST(NULL AS INTEGER) BDALTERCHAVE, cast(null as varchar(50)) as bdCHAVESPED FROM OKA_EMP_TC171ENT C");
  }
  return w;
}

bool TOKA_EMP_TC171ENTMGR::Inicializa() {
  TOKA_EMP_TC171ENT::Inicializa();
  return true;
}

void TOKA_EMP_TC171ENTMGR::Show(TComponent* prOwner) {
  TPackagesUtil::CarregaFormParamsObj("TfrLancamentoC171", prOwner, {TObjetoTela(this)});
}

void TOKA_EMP_TC171ENTMGR::ShowGridImportacao(TComponent* prSender) {
  if (RecordCount() == 0) {
    DlgInfOk(cMsgSemDadosImportacao);
    return;
  }
  TPackagesUtil::CarregaFormParamsObj("TfrImportacaoGrid_C171", prSender, {TObjetoTela(this)});
}

void TOKA_EMP_TC171ENTMGR::ClickC171(TComponent* prOwner, TDAOFactory* prMaster) {
  auto* w = prMaster ? dynamic_cast<TOKA_EMP_TC171ENTMGR*>(prMaster->GetDaoAgregado(StaticClassName())) : nullptr;
  if (!w || prMaster->RecordCount() == 0) {
    DlgInfOk(cMsgSemDadosImportacao);
    return;
  }
  // The rows are those of the master's current line (a child of it).
  w->ShowGridImportacao(prOwner);
}

void TOKA_EMP_TC171ENTMGR::GetInconsistenciaRegistroDAO(TInconsistencias_KVT* prLista) {
  TOKA_EMP_TC171ENT::GetInconsistenciaRegistroDAO(prLista);
  if (!prLista || IsEmpty()) return;
  auto q = [this](const char* prCampo) { return "'" + FieldByName(prCampo).AsString() + "'"; };
  const std::string wPrefixo = "Lançamento C171 - Chave " + q("BDCHAVE") + " - Ordem " + q("BDORDEM") +
                               " - Ordem do produto " + q("BDORDEMPRO") + " - Ordem C171 " + q("BDORDEMC171") + ": ";
  std::string wMensagem;
  // The tank is tested first, so a row with tank 0 and quantity 0 gets only the tank message.
  if (GetNUMTANQUE() == 0)
    wMensagem = wPrefixo + "Número do tanque não informado.";
  else if (GetQTDEVOLUME() <= Currency(0))
    wMensagem = wPrefixo + "A quantidade/volume deve ser maior que zero.";
  if (wMensagem.empty()) return;
  const std::string wChaveSped = FindField("BDCHAVESPED") ? GetChaveSped() : std::string();
  TListaPK wPK = GetObjListaPK();
  prLista->Add_Atencao(wMensagem, false, &wPK, ciNenhum, nullptr, wChaveSped);
}

bool TOKA_EMP_TC171ENTMGR::GravaTemporarioNaBase() {
  TOKA_EMP_TC171ENT::GravaTemporarioNaBase();
  return true;
}

void TOKA_EMP_TC171ENTMGR::GetInconsistenciaHugeFile(TInconsistencias_KVT* prLista) {
  TOKA_EMP_TC171ENT::GetInconsistenciaHugeFile(prLista);
  // The inherited check has to run before this, because the dataset's query is replaced here by
  // one without rows.
  CommandText("SELECT FIRST 0 * FROM " + GetTableName());
}

std::string TOKA_EMP_TC171ENTMGR::GetDeleteHugeFileForTpIntegracao() {
  TOKA_EMP_TC171ENT::GetDeleteHugeFileForTpIntegracao();
  return std::string();
}

std::string TOKA_EMP_TC171ENTMGR::GetSQLInconsistencias() {
  TOKA_EMP_TC171ENT::GetSQLInconsistencias();
  return std::string();
}

// ---- Import writer -----------------------------------------------------------------------------

TImportacaoC171::TImportacaoC171(TComponent*) { Inicializa(); }

// Must leave FOrdemC171 and the remembered entry alone: clearing them between tanks would number
// each tank 1. FChaveSped also stays until the next SetChaveSped.
void TImportacaoC171::Inicializa() {
  FCodEmp = FChave = FOrdem = FOrdemPro = FNumTanque = -1;
  FQtdeVolume = -1;
}

void TImportacaoC171::SetRegistro() {
  if (!FDao) return;
  FDao->Append();
  if (FDao->GetHugeFileForTpIntegracao()) FDao->SetSESSAO(FDao->GetSessaoImp());
  // Another entry (company and key) starts the count again.
  if (FChave != FChaveAnt || FCodEmp != FCodEmpAnt) {
    FChaveAnt = FChave;
    FCodEmpAnt = FCodEmp;
    FOrdemC171 = 0;
  }
  ++FOrdemC171;
  FDao->SetCODEMP(FCodEmp);
  FDao->SetCHAVE(FChave);
  FDao->SetORDEM(FOrdem);
  FDao->SetORDEMPRO(FOrdemPro);
  FDao->SetORDEMC171(FOrdemC171);
  // -1 means not given and leaves the column unset; 0 is stored, and the row check then reports
  // the tank as missing.
  if (FNumTanque >= 0) FDao->SetNUMTANQUE(FNumTanque);
  if (FQtdeVolume > Currency(-1)) FDao->SetQTDEVOLUME(FQtdeVolume);
  if (FDao->FindField("BDCHAVESPED")) FDao->SetChaveSped(FChaveSped);
  FDao->Post();
}

}  // namespace escrita
