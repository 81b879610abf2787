#include "entries/sped/uOKA_EMP_TD500SAIDBMGR.h"

#include "core/uOKA_BASE_TTAB_NATRECDBMGR.h"
#include "entries/headers/uSessaoImportacaoPadraoKVT.h"
#include "entries/sped/CopiaSessaoSaidas.h"
#include "entries/sped/DecisaoSaidaSessao.h"
#include "entries/sped/uOKA_BASE_TTABCLASSENETELDBMGR.h"
#include "entries/sped/uOKA_EMP_TD530SAIDBMGR.h"
#include "platform/kvt/controles/ComboBox_Loockup_Padrao_KVT.h"
#include "platform/rtl/StrUtils.h"

namespace escrita {

namespace uOKA_EMP_TD500SAIDBMGR_ {

// Every column of the table but the key: what a staged row holds reaches the table whole.
const std::vector<std::string> cColunasD500 = {
    "BDORDEMINFCOM",   "BDCODCTA",       "BDCODTPLA",          "BDCODPLAPADRAO",    "BDTIPOASSINANTE",
    "BDVLRSER",        "BDVLRSERNTRIB",  "BDVLRCOBTERC",       "BDVLROUTDESP",      "BDVLRPIS",
    "BDVLRCOFINS",     "BDCODCSTPIS",    "BDVL_BC_PIS",        "BDALIQ_PIS",        "BDVL_PIS",
    "BDCODCSTCOF",     "BDVL_BC_COF",    "BDALIQ_COF",         "BDVL_COF",          "BDCODNATBC",
    "BDCODNATREC",     "BDCODTPREC",     "BDCODCLAENETEL",     "BDCODCONS",         "BDCODCONS62",
    "BDIDCONSASSI",    "BDCODTIPOCLI",   "BDNRFATCOMER",       "BDVALOR_DEDUCOES",  "BDFINALIDADE",
    "BDTP_FATURAMENTO", "BDFORMA_PAGAMENTO", "BDDOCREF_MODELO", "BDDOCREF_CHAVEDFE", "BDDOCREF_HASH",
    "BDDOCREF_SERIE",  "BDDOCREF_NUMERO", "BDDOCREF_REFERENCIA", "BDCHAVESPED"};

}  // namespace uOKA_EMP_TD500SAIDBMGR_

TOKA_EMP_TD500SAIDBMGR* TOKA_EMP_TD500SAIDBMGR::CreateMgr(TComponent* prOwner, bool prCad,
                                                          bool prHugeFileForTpIntegracao, bool prIntegracao) {
  const bool wHuge = prIntegracao && prHugeFileForTpIntegracao;
  auto* w = CriaMgrTabela<TOKA_EMP_TD500SAIDBMGR>(
      prOwner, LigacaoTabela("OKA_EMP_TD500SAI", prCad, prIntegracao, wHuge, "", "tbOKA_EMP_TD500SAI"));
  w->SetTipoAgregacaoTreeView(2);
  w->SetFieldsContainerName("FCD500");
  if (prIntegracao) {
    w->FTerminaisProprios = TOKA_EMP_TD530SAIMGR::CreateMgr(w, prIntegracao, wHuge);
    w->FreeNotification(w->FTerminaisProprios);
    w->SetDAOTerminalFaturado(w->FTerminaisProprios);
  }
  // A staged import confirms its managers through the importer: the terminals are copied with
  // their D500 rows, but their staged rows are emptied by their own delete statement.
  if (auto* wImp = dynamic_cast<TSessaoImportacaoPadraoKVT*>(prOwner); wImp && wHuge) {
    wImp->RegistraDAOSessao(w);
    wImp->RegistraDAOSessao(w->FTerminaisProprios, false);
  }
  if (prIntegracao && !wHuge)
    w->CommandText(
        "select OKA_EMP_TD500SAI.*, CAST(NULL AS INTEGER) bdALTORDEMINFCOM, CAST(NULL AS VARCHAR(255)) bdDESCCTA, "
        "CAST(NULL AS VARCHAR(150)) bdDESNatRec, CAST(NULL AS INTEGER) bdNATREC, CAST(NULL AS VARCHAR(6)) bdCODINFCOM, "
        "CAST(NULL AS VARCHAR(255)) bdDESCINFCOM, CAST(NULL AS VARCHAR(255)) bdDESCLAENETEL, "
        "CAST(NULL AS VARCHAR(3)) bdCSTPIS, CAST(NULL AS VARCHAR(3)) bdCSTCOF, CAST(NULL AS VARCHAR(150)) bdDESBC, "
        "CAST(NULL AS VARCHAR(2)) bdREGEXPBC, CAST(NULL AS VARCHAR(2)) bdCODEXPTPREC, "
        "CAST(NULL AS VARCHAR(100)) bdDESCTPREC from OKA_EMP_TD500SAI where bdCODEMP is null");
  return w;
}

TOKA_EMP_TD500SAIDBMGR::~TOKA_EMP_TD500SAIDBMGR() {
  FDAONatRecExistentes = nullptr;
  FDAOTabTpRecExistentes = nullptr;
  FDAOTabClassEnetelExistentes = nullptr;
  FCODTPREC_MGR = FCODCLAENETEL_MGR = nullptr;
}

bool TOKA_EMP_TD500SAIDBMGR::Inicializa() {
  TOKA_EMP_TD500MGR::Inicializa();
  FDAONatRecExistentes = nullptr;
  FDAOTabTpRecExistentes = nullptr;
  FDAOTabClassEnetelExistentes = nullptr;
  FCODTPREC_MGR = FCODCLAENETEL_MGR = nullptr;
  // The terminals made in import mode stay this manager's for as long as it lives.
  FDAOTerminalFaturado = FTerminaisProprios;
  return true;
}

void TOKA_EMP_TD500SAIDBMGR::Notification(TComponent* prComponent, TOperation prOperation) {
  TOKA_EMP_TD500MGR::Notification(prComponent, prOperation);
  if (prOperation != opRemove) return;
  if (prComponent == FTerminaisProprios) FTerminaisProprios = nullptr;
  if (prComponent == FDAOTerminalFaturado) FDAOTerminalFaturado = nullptr;
}

void TOKA_EMP_TD500SAIDBMGR::SetDaosExistentes() {
  TOKA_EMP_TD500MGR::SetDaosExistentes();
  FDAONatRecExistentes = TOKA_BASE_TTAB_NATRECMGR::GetDAONatRec(Owner(), GetObjListaDaoConsulta());
  FDAOTabTpRecExistentes = TOKA_BASE_TTABTPRECMGR::GetDAOTabTpRec(Owner(), GetObjListaDaoConsulta());
  FDAOTabClassEnetelExistentes = TOKA_BASE_TTABCLASSENETELMGR::GetDAOTabClassEnetel(Owner(), GetObjListaDaoConsulta());
}

void TOKA_EMP_TD500SAIDBMGR::SetDados() {
  TOKA_EMP_TD500MGR::SetDados();
  if (FCODTPREC_MGR && !FCODTPREC_MGR->GetKeyValue().IsNull()) SetCODTPREC(FCODTPREC_MGR->GetKeyValue());
  if (FCODCLAENETEL_MGR && !FCODCLAENETEL_MGR->GetKeyValue().IsNull())
    SetCODCLAENETEL(FCODCLAENETEL_MGR->GetKeyValue());
}

void TOKA_EMP_TD500SAIDBMGR::CarregarDados() {
  TOKA_EMP_TD500MGR::CarregarDados();
  if (IsEmpty()) return;
  if (FCODTPREC_MGR && !GetCODTPREC().IsNull()) FCODTPREC_MGR->SetKeyValue(GetCODTPREC());
  if (FCODCLAENETEL_MGR && !GetCODCLAENETEL().IsNull()) FCODCLAENETEL_MGR->SetKeyValue(GetCODCLAENETEL());
}

bool TOKA_EMP_TD500SAIDBMGR::GravaTemporarioNaBase() {
  if (!GetHugeFileForTpIntegracao()) return TOKA_EMP_TD500MGR::GravaTemporarioNaBase();
  CommitRetanning();
  // The exit must be copied by this commit, under the key given at confirmation; a stored row of
  // that exit is replaced.
  const std::string wSQL = MergeSessaoSaidas(
      "OKA_EMP_TD500SAI", GetTableName(), GetSessaoImp(), {}, uOKA_EMP_TD500SAIDBMGR_::cColunasD500,
      "JOIN OKA_EMP_TMOVSAI S ON (S.BDCODEMP = D.BDCODEMP AND S.BDCHAVE = D.BDEDITCHAVE)",
      " AND " + SaidaCopiadaNaSessao("D").Texto());
  if (!Executa_ScriptGravacao({wSQL}, "os dados do D500 das saídas importadas")) return false;
  // The terminals follow their D500 rows.
  if (FDAOTerminalFaturado && FDAOTerminalFaturado->GetHugeFileForTpIntegracao()) {
    if (FDAOTerminalFaturado->GetSessaoImp() == 0) FDAOTerminalFaturado->SetSessaoImp(GetSessaoImp());
    return FDAOTerminalFaturado->GravaTemporarioNaBase();
  }
  return true;
}

std::string TOKA_EMP_TD500SAIDBMGR::GetDeleteHugeFileForTpIntegracao() {
  return "DELETE FROM " + GetTableName() + " T WHERE T.BDSESSAO = " + IntToStr(GetSessaoImp()) +
         " AND NOT " + SaidaMantidaNaSessao("T").Texto();
}

std::string TOKA_EMP_TD500SAIDBMGR::GetSQLInconsistencias() {
  return "SELECT I.BDSESSAO, I.BDCODEMP, I.BDCHAVE, I.BDORDEMOBS, "
         "('D500 de Saída - Chave '||I.BDCHAVE||': '||INCO.BDDESCRICAO) BDDESCRICAO, "
         "SAI.BDCHAVENFE, SAI.BDMODELO, 'SAI' AS PREFMOV, SAI.bdSERIE, SAI.BDNUMDOCINI, SAI.BDDATAEMISSAO "
         "FROM OKA_INCON_TMOVSAI I "
         "JOIN TINCONSISTENCIAS INCO ON (INCO.BDCODINCONSISTENCIA = I.BDCODINCONSISTENCIA) "
         "JOIN TMP_OKA_EMP_TMOVSAI_TEMP SAI ON (SAI.BDSESSAO = I.BDSESSAO AND SAI.BDCODEMP = I.BDCODEMP AND "
         "SAI.BDCHAVE = I.BDCHAVE) "
         "WHERE I.BDSESSAO = " +
         IntToStr(GetSessaoImp()) + " AND I.BDTIPOINCON = 24";
}

}  // namespace escrita
