#include "entries/sped/uOKA_EMP_TD130COMPLCON.h"

#include <memory>

#include "core/uTERCEIROMGR.h"
#include "platform/enlace/servidor/BloqueioLancamento_KVT.h"
#include "platform/enlace/servidor/MetodosClient.h"
#include "platform/enlace/servidor/SessaoUsuario.h"
#include "platform/kvt/Dialogos.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/PackagesUtil.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/StrUtils.h"

namespace escrita {

TOKA_EMP_TD130COMPLCONMGR* TOKA_EMP_TD130COMPLCONMGR::CreateMgr(TComponent* prOwner, bool prCad, bool prMemory,
                                                                bool prIntegracao, bool prHugeFileForTpIntegracao) {
  prHugeFileForTpIntegracao = prHugeFileForTpIntegracao && prIntegracao;
  TLigacaoTabela wLigacao = LigacaoTabela("OKA_EMP_TD130COMPCON", prCad, prIntegracao, prHugeFileForTpIntegracao,
                                          (!prIntegracao && prMemory) ? "BDORDEM" : "", "tbOKA_EMP_TD130COMPCON");
  auto* w = CriaMgrTabela<TOKA_EMP_TD130COMPLCONMGR>(prOwner, wLigacao);
  if (prIntegracao && !prHugeFileForTpIntegracao)
    w->CommandText(
        "select OKA_EMP_TD130COMPCON.*, cast(null as integer) as bdALTCODTERCONSIGNATARIO, "
        "cast(null as integer) as bdALTCODTERREDESPACHANTE, cast(null as varchar(100)) as bdNOMECONSIGNATARIO, "
        "cast(null as varchar(100)) as bdNOMEREDESPACHANTE, cast(null as varchar(40)) as bdNOMECIDDESTINO, "
        "cast(null as varchar(40)) as bdNOMECIDORIGEM, cast(null as integer) as bdSEQ, "
        "cast(null as varchar(10)) as bdDATAEMISSAO, cast(null as integer) as bdNUMDOCINI, "
        "cast(null as integer) as bdNUMDOCFIM, cast(null as varchar(5)) as bdSERIE, "
        "cast(null as varchar(5)) as bdESPECIE, cast(null as varchar(18)) as BDCNPJ, "
        "cast(null as varchar(18)) as BDCNPJ2 from OKA_EMP_TD130COMPCON where bdCODEMP is null");
  w->SetTipoAgregacaoTreeView(2);
  w->SetProcessoBloqueioLanc("frLancamentoSaida");
  w->SetFieldsContainerName("FCD130");
  return w;
}

TOKA_EMP_TD130COMPLCONMGR::~TOKA_EMP_TD130COMPLCONMGR() {
  FDaoTerceirosExistentes = nullptr;
  FListaDAOInconsistencias = nullptr;
}

bool TOKA_EMP_TD130COMPLCONMGR::Inicializa() {
  FBloqClienteInformarChave = true;
  TOKA_EMP_TD130COMPLCON::Inicializa();
  FDaoTerceirosExistentes = nullptr;
  FListaDAOInconsistencias = nullptr;
  FCamposTerceiro = {{"BDCODTERREDESPACHANTE", "bdALTCODTERREDESPACHANTE"},
                     {"BDCODTERCONSIGNATARIO", "bdALTCODTERCONSIGNATARIO"}};
  return true;
}

void TOKA_EMP_TD130COMPLCONMGR::Notification(TComponent* prComponent, TOperation prOperation) {
  TOKA_EMP_TD130COMPLCON::Notification(prComponent, prOperation);
  if (prOperation != opRemove) return;
  if (prComponent == FDaoTerceirosExistentes) FDaoTerceirosExistentes = nullptr;
  if (prComponent == FBloqueio) FBloqueio = nullptr;
}

TBloqueioLancamento_KVT* TOKA_EMP_TD130COMPLCONMGR::GetBloqueio() {
  if (!FBloqueio) {
    FBloqueio = new TBloqueioLancamento_KVT(this);
    FBloqueio->SetConexao(&Conexao());
  }
  return FBloqueio;
}

bool TOKA_EMP_TD130COMPLCONMGR::ChecaParticipante(TInconsistencias_KVT* prLista, const std::string& prPrefixo,
                                                  const char* prCampo, const char* prCampoAlt) {
  const int wCod = FieldByName(prCampo).AsInteger();
  if (wCod <= 0) return true;
  const TListaPK wPK = GetObjListaPK();
  TField* wAlt = FindField(prCampoAlt);
  if (wAlt && !wAlt->IsNull() && wAlt->AsInteger() == 1 && FListaDAOInconsistencias) {
    // A participant the same import is adding: it must be among the import's consistent ones.
    auto it = FListaDAOInconsistencias->find(UpperCase(prCampo));
    if (it != FListaDAOInconsistencias->end() && it->second &&
        !it->second->SearchKey("BDCODTER", {Variant(wCod)})) {
      prLista->Add_Atencao(prPrefixo + ": participante não existente na base ou inconsistente!", false, &wPK);
      return false;
    }
    return true;
  }
  if (!FDaoTerceirosExistentes) return true;
  if (FDaoTerceirosExistentes->FindField("BDEDITCHAVE") &&
      FDaoTerceirosExistentes->SearchKey("BDEDITCHAVE", {Variant(wCod)}))
    return true;
  std::unique_ptr<TTERCEIROMGR> wAchado(TTERCEIROMGR::getParticipantePorDoc("BDCODTER", Variant(wCod)));
  if (!wAchado || wAchado->IsEmpty()) {
    prLista->Add_Atencao(prPrefixo + ": participante não existente na base!", false, &wPK);
    return false;
  }
  return true;
}

void TOKA_EMP_TD130COMPLCONMGR::GetInconsistenciaRegistroDAO(TInconsistencias_KVT* prLista) {
  TOKA_EMP_TD130COMPLCON::GetInconsistenciaRegistroDAO(prLista);
  if (!prLista) return;
  const TListaPK wPK = GetObjListaPK();
  const std::string wPrefixo = "D130 - chave " + QuotedStr(IntToStr(GetCHAVE()));
  if (TField* wData = FindField("bdDATAEMISSAO")) {
    const std::string wTexto = Trim(wData->AsString());
    TDateTime wEmissao;
    if (!wTexto.empty() && TryStrToDate(wTexto, wEmissao) &&
        GetBloqueio()->Execute(GetCODEMP(), "frLancamentoSaida", wEmissao, wEmissao)) {
      prLista->Add_Atencao(wPrefixo + ": " + WP_NOMEUSUARIO() +
                               ", você não tem permissão para gerar ou excluir nesse período, verifique os "
                               "bloqueios de lançamentos.",
                           false, &wPK);
      return;
    }
  }
  if (GetCHAVE() == 0) {
    prLista->Add_Atencao("Lançamento de saída não encontrado.", false, &wPK);
    return;
  }
  if (!ChecaParticipante(prLista, wPrefixo, "BDCODTERCONSIGNATARIO", "bdALTCODTERCONSIGNATARIO")) return;
  ChecaParticipante(prLista, wPrefixo, "BDCODTERREDESPACHANTE", "bdALTCODTERREDESPACHANTE");
}

bool TOKA_EMP_TD130COMPLCONMGR::GravaTemporarioNaBase() { return true; }

std::string TOKA_EMP_TD130COMPLCONMGR::GetCamposVinculo() { return "BDCODTERCONSIGNATARIO;BDCODTERREDESPACHANTE"; }

std::string TOKA_EMP_TD130COMPLCONMGR::GetDeleteHugeFileForTpIntegracao() { return std::string(); }

std::string TOKA_EMP_TD130COMPLCONMGR::GetSQLInconsistencias() {
  return "SELECT I.BDSESSAO, I.BDCODEMP, I.BDCHAVE, "
         "('D130 - Chave '||I.BDCHAVE||': '||INCO.BDDESCRICAO) BDDESCRICAO, "
         "mov.BDCHAVENFE, mov.BDMODELO, 'SAI' AS PREFMOV, mov.bdSERIE, mov.BDNUMDOCINI, mov.BDDATAEMISSAO "
         "FROM OKA_INCON_TMOVSAI I "
         "JOIN TINCONSISTENCIAS INCO ON (INCO.BDCODINCONSISTENCIA = I.BDCODINCONSISTENCIA) "
         "JOIN TMP_OKA_EMP_TMOVSAI_TEMP mov ON (mov.BDCODEMP = I.BDCODEMP AND mov.BDCHAVE = I.BDCHAVE AND "
         "mov.BDSESSAO = I.BDSESSAO) "
         "WHERE I.BDSESSAO = " +
         IntToStr(GetSessaoImp()) + " AND I.BDTIPOINCON = 13";
}

void TOKA_EMP_TD130COMPLCONMGR::VincularParticipanteRedespachante() {
  auto wCliente = TDataSnapUtil::CriaMetodosClient<TYKMetodosClient>(&Conexao());
  wCliente->VincularParticipanteD130(GetSessaoImp());
}

void TOKA_EMP_TD130COMPLCONMGR::Show(TComponent* prSender) {
  TDAOFactory* wPai = GetParent();
  if (!wPai || wPai->GetState() == sdBrowserDAO) return;
  TPackagesUtil::CarregaFormParamsObj("TfrDadosSpedD130Novo", prSender ? prSender : Owner(), {TObjetoTela(this)});
}

void TOKA_EMP_TD130COMPLCONMGR::ShowGridImportacao(TComponent* prSender, TComponent* prCDS) {
  if (IsEmpty()) {
    DlgInfOk("Não há dados a serem importados!");
    return;
  }
  TPackagesUtil::CarregaFormParamsObj("TfrImportacaoGrid_D130", prSender ? prSender : Owner(),
                                      {TObjetoTela(this), TObjetoTela(prCDS)});
}

}  // namespace escrita
