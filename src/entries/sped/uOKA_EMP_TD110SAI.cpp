#include "entries/sped/uOKA_EMP_TD110SAI.h"

#include "entries/sped/uOKA_EMP_TCOMPLCOND120.h"

#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/PackagesUtil.h"
#include "platform/rtl/StrUtils.h"

namespace escrita {

TOKA_EMP_TD110SAIMGR* TOKA_EMP_TD110SAIMGR::CreateMGR(TComponent* AOwner, bool prCad, bool prIntegracao,
                                                      bool prHugeFileForTpIntegracao) {
  prHugeFileForTpIntegracao = prHugeFileForTpIntegracao && prIntegracao;
  auto* w = CriaMgrTabela<TOKA_EMP_TD110SAIMGR>(
      AOwner, LigacaoTabela("OKA_EMP_TD110SAI", prCad, prIntegracao, prHugeFileForTpIntegracao,
                            prIntegracao ? "" : "bdORDEMST", "tbOKA_EMP_TD110SAI"));
  // The D120 rows of the items, with the same flags: owned and aggregated, so that the review and
  // the screens see the rows of the current item.
  auto* wD120 = TOKA_EMP_TCOMPLCOND120MGR::CreateMGR(w, prCad, prIntegracao, prHugeFileForTpIntegracao);
  w->SetDAOComplConD120(wD120);
  w->FreeNotification(wD120);
  w->AddAggregateDAO(wD120);
  w->SetTipoAgregacaoTreeView(2);
  w->SetFieldsContainerName("FCD110");
  if (prIntegracao && !prHugeFileForTpIntegracao)
    w->CommandText(
        "select OKA_EMP_TD110SAI.*, cast(null as integer) as bdALTCODPROD, cast(null as varchar(200)) as bdDESCPROD, "
        "cast(null as varchar(60)) as bdCODPRODARQ, cast(null as integer) as bdCODPRODVINC, "
        "cast(null as integer) as BDORIGEMPROD, cast(null as integer) as BDORDVINCPRO, "
        "cast(null as varchar(60)) as BDCODSAIDA from OKA_EMP_TD110SAI where bdCODEMP is null");
  return w;
}

TOKA_EMP_TD110SAIMGR::~TOKA_EMP_TD110SAIMGR() { FDAOComplConD120 = nullptr; }

bool TOKA_EMP_TD110SAIMGR::Inicializa() {
  TOKA_EMP_TD110SAI::Inicializa();
  FDAOComplConD120 = nullptr;
  return true;
}

void TOKA_EMP_TD110SAIMGR::Notification(TComponent* prComponent, TOperation prOperation) {
  TOKA_EMP_TD110SAI::Notification(prComponent, prOperation);
  if (prOperation == opRemove && prComponent == FDAOComplConD120) FDAOComplConD120 = nullptr;
}

void TOKA_EMP_TD110SAIMGR::GetInconsistenciaRegistroDAO(TInconsistencias_KVT* prLista) {
  TOKA_EMP_TD110SAI::GetInconsistenciaRegistroDAO(prLista);
  if (!prLista || GetCODPROD() <= 0) return;
  TField* wMarca = FindField("BDINCONSISTENTE");
  if (!wMarca || wMarca->IsNull() || Trim(wMarca->AsString()) != "6") return;
  const TListaPK wPK = GetObjListaPK();
  prLista->Add_Atencao("D110 - chave " + IntToStr(GetCHAVE()) + ", ordem " + IntToStr(GetORDEMST()) +
                           ": produto não existente na base ou inconsistente.",
                       false, &wPK);
}

bool TOKA_EMP_TD110SAIMGR::GravaTemporarioNaBase() { return true; }

std::string TOKA_EMP_TD110SAIMGR::GetDeleteHugeFileForTpIntegracao() { return std::string(); }

std::string TOKA_EMP_TD110SAIMGR::GetSQLInconsistencias() {
  return "SELECT I.BDSESSAO, I.BDCODEMP, I.BDCHAVE, I.BDORDEMST, "
         "('D110 - Chave '||I.BDCHAVE||', ordem '||COALESCE(CAST(I.BDORDEMST AS VARCHAR(11)), '')||': '||INCO.BDDESCRICAO) BDDESCRICAO, "
         "mov.BDCHAVENFE, mov.BDMODELO, 'SAI' AS PREFMOV, mov.bdSERIE, mov.BDNUMDOCINI, mov.BDDATAEMISSAO "
         "FROM OKA_INCON_TMOVSAI I "
         "JOIN TINCONSISTENCIAS INCO ON (INCO.BDCODINCONSISTENCIA = I.BDCODINCONSISTENCIA) "
         "JOIN TMP_OKA_EMP_TMOVSAI_TEMP mov ON (mov.BDCODEMP = I.BDCODEMP AND mov.BDCHAVE = I.BDCHAVE AND "
         "mov.BDSESSAO = I.BDSESSAO) "
         "WHERE I.BDSESSAO = " +
         IntToStr(GetSessaoImp()) + " AND I.BDTIPOINCON = 12";
}

void TOKA_EMP_TD110SAIMGR::Show(TComponent* prSender) {
  TPackagesUtil::CarregaFormParamsObj("TfrLancamentoItensServicoTransporte", prSender ? prSender : Owner(),
                                      {TObjetoTela(this)});
}

}  // namespace escrita
