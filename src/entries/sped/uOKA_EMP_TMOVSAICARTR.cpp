/*
 * Keeps the cargo rows of an exit's transport bill on the stored table, in memory or in an import
 * structure, as the flags given to CreateMgr decide. Inicializa leaves the manager disabled and
 * CreateMgr enables it, without which Show does nothing. Findings come by two paths:
 * GetInconsistenciaRegistroDAO checks the current row's recipient through the application server,
 * while GetSQLInconsistencias builds the query for findings already stored under a bulk session.
 */
#include "entries/sped/uOKA_EMP_TMOVSAICARTR.h"

#include "core/uTERCEIROMGR.h"
#include "platform/enlace/servidor/MetodosClient.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/PackagesUtil.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "platform/rtl/StrUtils.h"

namespace escrita {

bool TOKA_EMP_TMOVSAICARTR::Inicializa() {
  TDAOFactoryLancamento_YKMGR::Inicializa();
  return true;
}

// The pointer is dropped, not deleted: SetDaoDestinatarioExistentes obtained the DAO by passing
// Owner(), not this object.
TOKA_EMP_TMOVSAICARTRMGR::~TOKA_EMP_TMOVSAICARTRMGR() { FDAODestinatario = nullptr; }

bool TOKA_EMP_TMOVSAICARTRMGR::Inicializa() {
  TOKA_EMP_TMOVSAICARTR::Inicializa();
  FSemaforo = false;
  FEnabled = false;
  FCIFFOB = 0;
  FRemetente = Variant();
  FDAODestinatario = nullptr;
  return true;
}

TOKA_EMP_TMOVSAICARTRMGR* TOKA_EMP_TMOVSAICARTRMGR::CreateMgr(TComponent* prOwner, bool prCad, bool prMemory,
                                                              bool prIntegracao, bool prHugeFileForTpIntegracao) {
  // The session table serves imports only, so the bulk flag without prIntegracao has no effect.
  const bool wBulk = prIntegracao && prHugeFileForTpIntegracao;
  TLigacaoTabela wLigacao = LigacaoTabela("OKA_EMP_TMOVSAICARTR", prCad, prIntegracao, wBulk,
                                          !prIntegracao && prMemory ? "BDORDEM" : "", "tbOKA_EMP_TMOVSAICARTR");
  auto* w = CriaMgrTabela<TOKA_EMP_TMOVSAICARTRMGR>(prOwner, wLigacao);
  w->FEnabled = true;
  if (prIntegracao) {
    w->SetFieldsContainerName("FCCargaTransportadaSintegra");
    // The condition on bdCODEMP opens the import without stored rows, and the three null columns
    // give the review a place for the recipient's data. A bulk session keeps its own table
    // instead.
    if (!wBulk)
      w->CommandText(
          "select OKA_EMP_TMOVSAICARTR.*, null as bdALTCODTER, cast(null as varchar(100)) as bdNOMETER, "
          "Cast(null as Varchar(18)) as bdCNPJ from OKA_EMP_TMOVSAICARTR where bdCODEMP is null");
  }
  w->SetTipoAgregacaoTreeView(2);
  return w;
}

void TOKA_EMP_TMOVSAICARTRMGR::Show(TComponent* prSender) {
  if (!FEnabled) return;
  TPackagesUtil::CarregaFormParamsObj("TfrLancamentoCargaTransportadaSintegra", prSender ? prSender : Owner(),
                                      {TObjetoTela(this)});
}

void TOKA_EMP_TMOVSAICARTRMGR::SetDaoDestinatarioExistentes() {
  FDAODestinatario = TTERCEIROMGR::GetDAOTerceiro(Owner(), GetObjListaDaoConsulta());
}

void TOKA_EMP_TMOVSAICARTRMGR::GetInconsistenciaRegistroDAO(TInconsistencias_KVT* prLista) {
  TOKA_EMP_TMOVSAICARTR::GetInconsistenciaRegistroDAO(prLista);
  if (!prLista || IsEmpty()) return;
  const TListaPK wChave = GetObjListaPK();
  const std::string wPrefixo = "Carga de transporte - chave " + QuotedStr(IntToStr(GetCHAVE())) + ", ordem - " +
                               QuotedStr(IntToStr(GetORDEM()));
  const int wDestinatario = GetCODTER();
  // A row without a recipient gets this one finding and returns, which spares the server call
  // below.
  if (wDestinatario <= 0) {
    prLista->Add_Atencao(wPrefixo + ": destinatário não informado.", false, &wChave);
    return;
  }
  auto wCliente = TDataSnapUtil::CriaMetodosClient<TKVTMetodosClient>(&Conexao());
  if (!TKVTMetodosClient::LeParticipanteValido(
          wCliente->GetParticipanteIsValido(wDestinatario, GetSessaoTable("TTERCEIROMGR"), "")))
    prLista->Add_Atencao(wPrefixo + ": destinatário não existente na base ou inconsistente!", false, &wChave);
}

std::string TOKA_EMP_TMOVSAICARTRMGR::GetSQLInconsistencias() {
  TTextoSQL w(
      "SELECT I.BDSESSAO, I.BDCODEMP, I.BDCHAVE, I.BDORDEM, "
      "('Carga de transporte - chave '||I.BDCHAVE||', ordem - '||I.BDORDEM||': '||INCO.BDDESCRICAO) BDDESCRICAO, "
      "mov.BDCHAVENFE, mov.BDMODELO, 'SAI' AS PREFMOV, mov.bdSERIE, mov.BDNUMDOCINI, mov.BDDATAEMISSAO "
      "FROM OKA_INCON_TMOVSAI I "
      "JOIN TINCONSISTENCIAS INCO ON (INCO.BDCODINCONSISTENCIA = I.BDCODINCONSISTENCIA) "
      "JOIN TMP_OKA_EMP_TMOVSAI_TEMP mov ON (mov.BDCODEMP = I.BDCODEMP AND mov.BDCHAVE = I.BDCHAVE AND "
      "mov.BDSESSAO = I.BDSESSAO) WHERE I.BDSESSAO = ");
  // OKA_INCON_TMOVSAI holds findings of several registers, told apart by this type: 18 here, 7 for
  // C160 and 16 for C176.
  w << GetSessaoImp() << " AND I.BDTIPOINCON = 18";
  return w.Texto();
}

}  // namespace escrita
