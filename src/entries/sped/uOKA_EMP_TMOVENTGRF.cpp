/*
 * Builds the GRF managers of entries and exits, two tables that share their third-party columns,
 * import structure and form. The shared base does the screen work, while these classes supply
 * table names, link columns and the conditions for showing. Only exits take the huge-file import
 * flag and have their participants linked by a server call.
 */
#include "entries/sped/uOKA_EMP_TMOVENTGRF.h"

#include "platform/enlace/servidor/MetodosClient.h"

namespace escrita {

namespace uOKA_EMP_TMOVENTGRF_local {

// Pairs each third-party code column with its bdALT column from the import structure below. The
// names must stay in step with those aliases and with GetCamposVinculo.
const std::vector<std::pair<std::string, std::string>> cCamposTerceiroGRF = {
    {"BDCODTERTRANS", "bdALTCODTERTRANS"}, {"BDCODTERENT", "bdALTCODTERENT"}, {"BDCODTERSAI", "bdALTCODTERSAI"}};

// The empty structure of an import: the table's columns and the review columns.
std::string EstruturaImportacaoGRF(const std::string& prTabela) {
  // The casts give each review column a type and width. The table name is concatenated into the
  // SQL as is; both callers pass a constant.
  return "select m.*, cast(null as varchar(100)) as BDNOMETERSAI, cast(null as varchar(100)) as BDNOMETERENT, "
         "cast(null as varchar(100)) as BDNOMETERTRANS, cast(null as varchar(2)) as BDSIGLAUF1, "
         "cast(null as varchar(2)) as BDSIGLAUF2, cast(null as varchar(2)) as BDSIGLAUF3, "
         "cast(null as integer) as bdALTCODTERENT, cast(null as integer) as bdALTCODTERSAI, "
         "cast(null as integer) as bdALTCODTERTRANS, cast(null as varchar(18)) as BDCNPJ, "
         "cast(null as varchar(18)) as BDCNPJ2, cast(null as varchar(18)) as BDCNPJ3, "
         "cast(null as varchar(50)) as BDCIDTERTRANS from " +
         prTabela + " m where M.bdcodemp is null";
}

}  // namespace uOKA_EMP_TMOVENTGRF_local

using namespace uOKA_EMP_TMOVENTGRF_local;

TOKA_EMP_TMOVENTGRFMGR* TOKA_EMP_TMOVENTGRFMGR::CreateMgr(TComponent* prOwner, bool prCad, bool prIntegracao) {
  auto* w = CriaMgrTabela<TOKA_EMP_TMOVENTGRFMGR>(
      prOwner, LigacaoTabela("OKA_EMP_TMOVENTGRF", prCad, prIntegracao, false, "", "TBOKA_EMP_TMOVENTGRF"));
  w->SetTipoAgregacaoTreeView(2);
  w->SetFieldsContainerName("FCGRFEnt");
  // Replaces the command only for an import; otherwise the one set up through LigacaoTabela stays.
  if (prIntegracao) w->CommandText(EstruturaImportacaoGRF("OKA_EMP_TMOVENTGRF"));
  return w;
}

bool TOKA_EMP_TMOVENTGRFMGR::Inicializa() {
  TOKA_EMP_TMOVPADRAOGRFMGR::Inicializa();
  FCamposTerceiro = cCamposTerceiroGRF;
  return true;
}

std::string TOKA_EMP_TMOVENTGRFMGR::GetCamposVinculo() { return "BDCODTERTRANS;BDCODTERENT;BDCODTERSAI"; }

void TOKA_EMP_TMOVENTGRFMGR::Show(TComponent* prSender) {
  TDAOFactory* wPai = GetParent();
  // Without a parent, or while it is only browsing, no form opens.
  if (!wPai || wPai->GetState() == sdBrowserDAO) return;
  SetNomeForm("TFrLancamentoGRF");
  TOKA_EMP_TMOVPADRAOGRFMGR::Show(prSender);
}

TOKA_EMP_TMOVSAIGRFMGR* TOKA_EMP_TMOVSAIGRFMGR::CreateMgr(TComponent* prOwner, bool prCad, bool prIntegracao,
                                                          bool prHugeFileForTpIntegracao) {
  // The huge-file flag counts only within an import: true with prIntegracao false becomes false
  // before LigacaoTabela sees it.
  prHugeFileForTpIntegracao = prHugeFileForTpIntegracao && prIntegracao;
  auto* w = CriaMgrTabela<TOKA_EMP_TMOVSAIGRFMGR>(
      prOwner, LigacaoTabela("OKA_EMP_TMOVSAIGRF", prCad, prIntegracao, prHugeFileForTpIntegracao, "",
                             "TBOKA_EMP_TMOVSAIGRF"));
  w->SetTipoAgregacaoTreeView(2);
  w->SetFieldsContainerName("FCGRFSai");
  // A huge-file import keeps the command it was created with; only an ordinary import gets the
  // review columns here.
  if (prIntegracao && !prHugeFileForTpIntegracao) w->CommandText(EstruturaImportacaoGRF("OKA_EMP_TMOVSAIGRF"));
  return w;
}

bool TOKA_EMP_TMOVSAIGRFMGR::Inicializa() {
  TOKA_EMP_TMOVPADRAOGRFMGR::Inicializa();
  FCamposTerceiro = cCamposTerceiroGRF;
  return true;
}

bool TOKA_EMP_TMOVSAIGRFMGR::GravaTemporarioNaBase() { return true; }

std::string TOKA_EMP_TMOVSAIGRFMGR::GetCamposVinculo() { return "BDCODTERTRANS;BDCODTERENT;BDCODTERSAI"; }

std::string TOKA_EMP_TMOVSAIGRFMGR::GetDeleteHugeFileForTpIntegracao() { return std::string(); }

// Unlike the entries version, this one does not check the parent's state.
void TOKA_EMP_TMOVSAIGRFMGR::Show(TComponent* prSender) {
  SetNomeForm("TFrLancamentoGRF");
  TOKA_EMP_TMOVPADRAOGRFMGR::Show(prSender);
}

void TOKA_EMP_TMOVSAIGRFMGR::VincularParticipantes() {
  // The linking runs on the server over this manager's connection. Only the import session and
  // "SAI" are passed, so no rows are sent from here.
  auto wCliente = TDataSnapUtil::CriaMetodosClient<TYKMetodosClient>(&Conexao());
  wCliente->VincularParticipantesGRF(GetSessaoImp(), "SAI");
}

}  // namespace escrita
