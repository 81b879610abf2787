// The incoming and outgoing product line managers: bindings to their tables, import structures,
// product orders from the application server, the stored lines of the duplicate check, the CST
// checks of each side and the review of a bulk exits session.

#include <memory>
#include <set>


#include "core/uOKA_BASE_TNATBCPISCOFINSDBMGR.h"
#include "core/uOKA_BASE_TTABCSTDBMGR.h"
#include "entries/items/uOKA_EMP_TMOVPROPADRAO.h"
#include "entries/items/uOKA_EMP_TC171ENT.h"
#include "entries/items/uOKA_EMP_TMOVPROPADRAOC177.h"
#include "entries/items/uOKA_EMP_TMOVPROPADRAOGRF.h"
#include "entries/items/uOKA_EMP_TMOVPROSAIC178.h"
#include "entries/items/uOKA_EMP_TMOV_PADRAO_VINCBEMDB.h"
#include "entries/items/uOKA_EMP_TOPMEDPADRAO.h"
#include "entries/sped/uOKA_EMP_TC510_D510DBMGR.h"
#include "entries/sped/uOKA_EMP_TMOVC180_C380_1250DBMGR.h"
#include "entries/sped/uOKA_EMP_TMOVSTC176DBMGR.h"
#include "platform/enlace/servidor/MetodosClient.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/dao/SQLMGR.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"

namespace escrita {

namespace uOKA_EMP_TMOVPROENTSAIDBMGR_ {

struct TColunaImp {
  const char* Nome;
  const char* Tipo;  // nullptr: an untyped null
};

// The working columns of the import structures, in order. A name the table stores is taken from
// the table (the dataset exposes it once), as is a name listed twice.
const TColunaImp cColunasEnt[] = {
    {"bdALTCODFATCON", nullptr}, {"bdALTCODPROD", nullptr}, {"bdDESCPROD", "varchar(200)"},
    {"bdREGEXPNATBC", "varchar(2)"}, {"bdCODNAT", "integer"}, {"bdCSTCOF", "varchar(3)"},
    {"bdCSTICMS", "varchar(3)"}, {"bdCSTPIS", "varchar(3)"}, {"bdCODEXPCSTIPI", "integer"}, {"bdCODTER", "integer"},
    {"bdCNPJTER", "varchar(18)"}, {"bdIETER", "varchar(20)"}, {"bdNOMETER", "varchar(255)"}, {"bdMODELO", "integer"},
    {"bdCODPRODARQ", "varchar(60)"}, {"bdCODPRODVINC", "integer"}, {"bdDATALANC", "varchar(10)"},
    {"bdCODNATNOVA", "integer"}, {"BDIDTROCACFOP", "varchar(100)"}, {"BDVLRFRETE", "numeric(15,2)"},
    {"bdESPECIE", "varchar(5)"}, {"bdSERIE", "varchar(6)"}, {"bdNRDOC", "varchar(9)"}, {"BDNCMPROD", "integer"},
    {"BDORIGEMPROD", "integer"}, {"BDORIGEM", "integer"}, {"BDORDVINCPRO", "integer"}, {"BDCBNEF", "integer"},
    {"BDCODIGOEAN", "varchar(20)"}, {"BDVLRABATNT", "numeric(15,2)"}, {"BDFCPRETIDO", "numeric(15,2)"},
    {"BDVLRSEGURO", "numeric(15,2)"}, {"bdVLRORIGINALIPI", "numeric(15,2)"}, {"bdVlrOriginalItem", "numeric(15,2)"},
    {"BDVLRCREDICMSSN", "numeric(15,2)"}, {"BDCBNEF", "integer"}, {"BDCBNEFDESC", "varchar(8)"},
    {"BDMOTDESONERACAO", "integer"}, {"BDVLRCBENEF", "numeric(15,2)"}, {"bdVlrOriginalICMS", "numeric(15,2)"},
    {"bdCHAVESPED", "varchar(50)"}, {"BDALIQICMSORIGINAL", "numeric(15,6)"}, {"BDORDEMPROORIG", "integer"},
    {"BDMOTICMSSTDESON", "integer"}, {"BDVLRICMSSTDESON", "numeric(9,2)"}, {"BDVLRII", "numeric(9,2)"},
    {"BDVLRAFRMM", "numeric(9,2)"}};

const TColunaImp cColunasSai[] = {
    {"bdALTCODFATCON", nullptr}, {"bdALTCODPROD", "integer"}, {"bdDESCPROD", "varchar(200)"},
    {"bdNATREC", "integer"}, {"bdCSTCOF", "varchar(3)"}, {"bdCSTICMS", "varchar(3)"}, {"bdCSTPIS", "varchar(3)"},
    {"bdCODPRODARQ", "varchar(60)"}, {"bdCODEXPCSTIPI", "integer"}, {"bdCODNAT", "integer"}, {"bdCODTER", "integer"},
    {"bdMODELO", "integer"}, {"bdCODPRODVINC", "integer"}, {"bdDATALANC", "varchar(10)"},
    {"bdCODNATNOVA", "integer"}, {"BDIDTROCACFOP", "varchar(100)"}, {"BDVLRFRETE", "numeric(15,2)"},
    {"bdESPECIE", "varchar(5)"}, {"bdSERIE", "varchar(6)"}, {"bdNRDOC", "varchar(9)"}, {"BDNCMPROD", "integer"},
    {"BDCODSAIDA", "varchar(60)"}, {"BDORIGEMPROD", "integer"}, {"BDORIGEM", "integer"},
    {"BDORDVINCPRO", "integer"}, {"BDCNPJ", "varchar(18)"}, {"BDCODIGOEAN", "varchar(20)"},
    {"BDFCRETIDO", "numeric(15,2)"}, {"bdVLRORIGINALIPI", "numeric(15,2)"}, {"bdVlrOriginalItem", "numeric(15,2)"},
    {"BDCBNEF", "integer"}, {"BDCBNEFDESC", "varchar(8)"}, {"BDMOTDESONERACAO", "integer"},
    {"BDVLRCBENEF", "numeric(15,2)"}, {"bdVlrOriginalICMS", "numeric(15,2)"}, {"BDORDEMPROORIG", "integer"},
    {"BDMOTICMSSTDESON", "integer"}, {"BDVLRICMSSTDESON", "numeric(9,2)"}, {"BDVLRII", "numeric(9,2)"},
    {"BDVLRAFRMM", "numeric(9,2)"}};

template <size_t N>
std::string SQLImportacao(const char* prTabela, const TColunaImp (&prColunas)[N], bool prFirst0) {
  // The stored columns, read from the table's structure.
  std::set<std::string> wNomes;
  {
    std::unique_ptr<TSQLMGR> Q(TSQLMGR::CreateMgr(nullptr));
    Q->CommandText(std::string("select first 0 * from ") + prTabela);
    for (const std::string& n : Q->FieldNames()) wNomes.insert(UpperCase(n));
  }
  std::string w = std::string("select ") + (prFirst0 ? "first 0 " : "") + prTabela + ".*";
  for (const TColunaImp& c : prColunas) {
    if (!wNomes.insert(UpperCase(c.Nome)).second) continue;
    w += c.Tipo ? std::string(", cast(null as ") + c.Tipo + ") as " + c.Nome : std::string(", null as ") + c.Nome;
  }
  return w + " from " + prTabela;
}

std::map<std::string, int> ListaOrdemProduto(int prLado, int prEmpresa) {
  TYKMetodosClient wCliente;
  std::map<std::string, int> w;
  for (const auto& o : wCliente.GetListaOrdemProdutoItens(prLado, prEmpresa))
    w[std::to_string(o.Empresa) + "-" + std::to_string(o.Chave) + "-" + std::to_string(o.Ordem)] = o.OrdemProduto;
  return w;
}

std::string SqlMovProdExistentes(const char* prTabela, const Variant& prEmpresa, const TTextoSQL& prWhere,
                                 const TTextoSQL& prJoin) {
  std::string w = std::string("select M.bdCODEMP, M.bdCHAVE, M.bdORDEM, M.bdORDEMPRO, M.bdCODPROD, M.bdQTDITEM, "
                              "M.bdVLRITEM, M.bdVLRDESC, M.bdVLRDESPACESSORIA from ") +
                  prTabela + " M " + prJoin.Texto();
  // Each part surrounded by blanks, joined by " and ", after "where " when there is any.
  std::string wOnde;
  if (!prEmpresa.IsNull()) wOnde = " M.bdcodemp = " + std::to_string(prEmpresa.AsInt64()) + " ";
  if (!prWhere.Vazio()) wOnde += (wOnde.empty() ? " " : " and ") + prWhere.Texto() + " ";
  if (!wOnde.empty()) w += (prJoin.Vazio() ? "" : " ") + std::string("where ") + wOnde;
  return w + "order by M.bdCODEMP, M.bdCHAVE, M.bdORDEM, M.bdORDEMPRO ";
}

// The CST checks of an imported line (PIS, COFINS, IPI), against the registries of the side.
void VerificaCSTs(TOKA_EMP_TMOVPROPADRAOMGR& P, TInconsistencias_KVT* prLista, bool prEntrada,
                  TOKA_BASE_TTABCSTPADRAOMGR*& prPIS, TOKA_BASE_TTABCSTPADRAOMGR*& prCOF,
                  TOKA_BASE_TTABCSTPADRAOMGR*& prIPI) {
  if (!prLista) return;
  if (TObjListaDAOConsulta* L = P.GetObjListaDaoConsulta()) {
    if (!prPIS) prPIS = TOKA_BASE_TTABCSTPISMGR::GetDAO(&P, L, prEntrada ? cTipoCodigoCSTPISEntrada : cTipoCodigoCSTPISSaida);
    if (!prCOF) prCOF = TOKA_BASE_TTABCSTCOFMGR::GetDAO(&P, L, prEntrada ? cTipoCodigoCSTCOFEntrada : cTipoCodigoCSTCOFSaida);
    if (!prIPI) prIPI = TOKA_BASE_TTABCSTIPIMGR::GetDAO(&P, L, prEntrada ? cTipoCodigoCSTIPIEntrada : cTipoCodigoCSTIPISaida);
  }
  const std::string wLado = prEntrada ? "entrada!" : "saída!";
  const std::string wPrefixo = "Lançamento de produto: chave da NF " + std::to_string(P.GetCHAVE()) + ", ordem da NF " +
                               std::to_string(P.FieldByName("BDORDEM").AsInteger()) + ", ordem do produto " +
                               std::to_string(P.GetORDEMPRO());
  const TListaPK wPK = P.GetObjListaPK();
  const std::string wChaveSped = prEntrada ? P.GetChaveSpedArq() : std::string();
  auto wVerifica = [&](int prCodigo, TOKA_BASE_TTABCSTPADRAOMGR* R, const char* prImposto) {
    if (prCodigo <= 0 || !R || !R->GetCST(prCodigo).empty()) return;
    prLista->Add_Atencao(wPrefixo + ": CST " + prImposto + " inválido para " + wLado, false, &wPK, ciNenhum, nullptr,
                         wChaveSped);
  };
  wVerifica(P.GetCODCSTPIS(), prPIS, "PIS");
  wVerifica(P.GetCODCSTCOF(), prCOF, "Cofins");
  wVerifica(P.GetCODCSTIPI(), prIPI, "IPI");
}

// The stored lines of the duplicate check: a second manager of the side, owned by prDono, in
// memory, opened by the side's select and bound to the base check.
template <class T, class... A>
void CarregaExistentes(T& prDono, T*& prExistentes, const std::string& prSQL, A... prArgs) {
  delete prExistentes;
  prExistentes = T::CreateMGR(nullptr, false, true, false, prArgs...);
  prDono.InsertComponent(prExistentes);
  prExistentes->FreeNotification(&prDono);
  prExistentes->CommandText(prSQL);
  prDono.SetDAOMovProdExistentesDAO(prExistentes);
}

// A satellite of a product line: owned by the manager but not one of its aggregates (the callers
// register the ones they save, review and confirm with the lines).
template <class T>
T* Satelite(TDAOFactory* prDono, T* prSatelite) {
  prDono->RemoveAggregateDAO(prSatelite);
  return prSatelite;
}

}  // namespace uOKA_EMP_TMOVPROENTSAIDBMGR_

using namespace uOKA_EMP_TMOVPROENTSAIDBMGR_;

// ---- Incoming -------------------------------------------------------------------------------------

TOKA_EMP_TMOVPROENTMGR* TOKA_EMP_TMOVPROENTMGR::CreateMGR(TComponent* prOwner, bool prCad, bool prMemory,
                                                          bool prIntegracao) {
  const bool wImportacao = prIntegracao && !prMemory;
  auto* w = CriaMgrTabela<TOKA_EMP_TMOVPROENTMGR>(
      prOwner, LigacaoTabela("OKA_EMP_TMOVPROENT", prCad, wImportacao, false, prMemory ? "bdORDEMPRO" : "",
                             "tbOKA_EMP_TMOVPROENT"));
  if (!prMemory) w->SetTipoAgregacaoTreeView(2);
  w->SetProcessoBloqueioLanc("frLancamentoEntrada");
  // Outside an import the object stays unopened: until a query of the caller's it searches the
  // whole table (an empty opened structure would hide the stored lines from SearchKey).
  if (wImportacao) w->CommandText(GetSQLImportacao());
  // The satellites of incoming lines, in this order (none registered as an aggregate).
  w->SetDAOOperacoesMedicamentos(Satelite(w, TOKA_EMP_TOPMEDENTMGR::CreateMGR(w, prCad, prIntegracao)));
  w->SetDaoGRF(Satelite(w, TOKA_EMP_TMOVPROENTGRFMGR::CreateMgr(w, prCad, prIntegracao, true)));
  w->SetDAOVINCBEM(Satelite(w, TOKA_EMP_TMOVENTVINCBEMMGR::CreateMgr(w, prCad)));
  w->SetDAOC171(Satelite(w, TOKA_EMP_TC171ENTMGR::CreateMgr(w, prCad, prIntegracao, false)));
  w->SetDAONatBCPISCofins(Satelite(w, TOKA_BASE_TNATBCPISCOFINSMGR::CreateMgr(w, prCad)));
  w->SetDAOC177(Satelite(w, TOKA_EMP_TMOVPROENTC177MGR::CreateMgr(w, prCad, prIntegracao, false)));
  w->SetDAOC180(Satelite(w, TOKA_EMP_TMOVC180_1250MGR::CreateMgr(w, prCad, prIntegracao)));
  w->SetDAOC181(Satelite(w, TOKA_EMP_TMOVC181_1250MGR::CreateMgr(w, prCad, prIntegracao)));
  return w;
}

std::string TOKA_EMP_TMOVPROENTMGR::GetSQLImportacao() {
  return SQLImportacao("OKA_EMP_TMOVPROENT", cColunasEnt, true);
}

bool TOKA_EMP_TMOVPROENTMGR::Inicializa() {
  TOKA_EMP_TMOVPROENT::Inicializa();
  FDAOCSTCOF = FDAOCSTPIS = FDAOCSTIPI = nullptr;
  FDAONatBC = nullptr;
  FMovProdExistentes = nullptr;
  FDAOC171 = nullptr;
  FDAOC180 = nullptr;
  FDAOC181 = nullptr;
  return true;
}

void TOKA_EMP_TMOVPROENTMGR::Notification(TComponent* prComponent, TOperation prOperation) {
  TOKA_EMP_TMOVPROENT::Notification(prComponent, prOperation);
  if (prOperation != opRemove) return;
  if (prComponent == FDAOCSTCOF) FDAOCSTCOF = nullptr;
  if (prComponent == FDAOCSTPIS) FDAOCSTPIS = nullptr;
  if (prComponent == FDAOCSTIPI) FDAOCSTIPI = nullptr;
  if (prComponent == FDAONatBC) FDAONatBC = nullptr;
  if (prComponent == FMovProdExistentes) FMovProdExistentes = nullptr;
}

int TOKA_EMP_TMOVPROENTMGR::GetOrdemProduto(int prEmpresa, int prChave, int prOrdem) {
  return GetOrdemProduto_Integracao(prEmpresa, prChave, prOrdem, 1);
}

int TOKA_EMP_TMOVPROENTMGR::GetOrdemProduto_Integracao(int prEmpresa, int prChave, int prOrdem, int prQtd) {
  return TYKMetodosClient().GetOrdemProduto(0, prEmpresa, prChave, prOrdem, prQtd);
}

std::map<std::string, int> TOKA_EMP_TMOVPROENTMGR::GetListaOrdemProduto(int prEmpresa) {
  return ListaOrdemProduto(0, prEmpresa);
}

std::string TOKA_EMP_TMOVPROENTMGR::GetSqlMovProdExistentes(const Variant& prEmpresa, const TTextoSQL& prWhere,
                                                            const TTextoSQL& prJoin) {
  return SqlMovProdExistentes("OKA_EMP_TMOVPROENT", prEmpresa, prWhere, prJoin);
}

void TOKA_EMP_TMOVPROENTMGR::SetDAOMovProdExistentes(const Variant& prEmpresa, const TTextoSQL& prWhere,
                                                     const TTextoSQL& prJoin) {
  CarregaExistentes(*this, FMovProdExistentes, GetSqlMovProdExistentes(prEmpresa, prWhere, prJoin));
}

int TOKA_EMP_TMOVPROENTMGR::GetCodNatCred(int prCFOP) {
  const std::string wNat = GetNatCredExp(prCFOP);
  if (wNat.empty()) return 0;
  if (!FDAONatBC) {
    // Owned, but not a child of the product lines (a child would be shown by their key).
    FDAONatBC = TOKA_BASE_TNATBCPISCOFINSMGR::CreateMgr(nullptr, false);
    InsertComponent(FDAONatBC);
    FDAONatBC->FreeNotification(this);
    FDAONatBC->CommandText("select * from OKA_BASE_TNATBCPISCOFINS");
  }
  if (!FDAONatBC->SearchKey("BDREGEXP", {Variant(wNat)})) return 0;
  return FDAONatBC->FieldByName("BDCODNATBC").AsInteger();
}

void TOKA_EMP_TMOVPROENTMGR::GetInconsistenciaRegistroDAO(TInconsistencias_KVT* prLista) {
  TOKA_EMP_TMOVPROENT::GetInconsistenciaRegistroDAO(prLista);
  if (FLancBloqExistente) return;
  VerificaCSTs(*this, prLista, true, FDAOCSTPIS, FDAOCSTCOF, FDAOCSTIPI);
}

// ---- Outgoing -------------------------------------------------------------------------------------

TOKA_EMP_TMOVPROSAIMGR* TOKA_EMP_TMOVPROSAIMGR::CreateMGR(TComponent* prOwner, bool prCad, bool prMemory,
                                                          bool prIntegracao, bool prHuge) {
  const bool wImportacao = prIntegracao && !prMemory;
  auto* w = CriaMgrTabela<TOKA_EMP_TMOVPROSAIMGR>(
      prOwner, LigacaoTabela("OKA_EMP_TMOVPROSAI", prCad, wImportacao, prHuge && wImportacao,
                             prMemory ? "bdORDEMPRO" : "", "tbOKA_EMP_TMOVPROSAI", 5000));
  w->SetTipoAgregacaoTreeView(2);
  w->SetProcessoBloqueioLanc("frLancamentoSaida");
  if (wImportacao && !prHuge) w->CommandText(GetSQLImportacao() + " where bdCODEMP is null");
  // The satellites of outgoing lines, in this order (none registered as an aggregate).
  w->SetDAOOperacoesMedicamentos(Satelite(w, TOKA_EMP_TOPMEDSAIMGR::CreateMGR(w, prCad, prHuge, prIntegracao)));
  w->SetDaoGRF(Satelite(w, TOKA_EMP_TMOVPROSAIGRFMGR::CreateMgr(w, prCad, prIntegracao, true)));
  w->SetDAOVINCBEM(Satelite(w, TOKA_EMP_TMOVSAIVINCBEMMGR::CreateMgr(w, prCad)));
  w->SetDAOC510(Satelite(w, TOKA_EMP_TC510MGR::CreateMgr(w, prCad, prIntegracao, prHuge)));
  w->SetDAOD510(Satelite(w, TOKA_EMP_TD510MGR::CreateMgr(w, prCad, prIntegracao, prHuge)));
  w->SetDAOC176(Satelite(w, TOKA_EMP_TMOVSTC176MGR::CreateMgr(w, prCad, prMemory, prIntegracao, prHuge)));
  w->SetDAOC177(Satelite(w, TOKA_EMP_TMOVPROSAIC177MGR::CreateMgr(w, prCad, prIntegracao, prHuge)));
  w->SetDAOC178(Satelite(w, TOKA_EMP_TMOVPROSAIC178MGR::CreateMgr(w, prCad, prIntegracao, prHuge)));
  w->SetDAOC185(Satelite(w, TOKA_EMP_TMOVC185_1250MGR::CreateMgr(w, prCad, prIntegracao, prHuge)));
  w->SetDAOC380(Satelite(w, TOKA_EMP_TMOVC380_1250MGR::CreateMgr(w, prCad, prIntegracao, prHuge)));
  w->SetDAOC186(Satelite(w, TOKA_EMP_TMOVC186_1250MGR::CreateMgr(w, prCad, prIntegracao, prHuge)));
  return w;
}

std::string TOKA_EMP_TMOVPROSAIMGR::GetSQLImportacao() {
  return SQLImportacao("OKA_EMP_TMOVPROSAI", cColunasSai, false);
}

std::string TOKA_EMP_TMOVPROSAIMGR::GetSQLImportacaoSessao() {
  return SQLImportacao(TDAOFactory::NomeTabelaSessao("OKA_EMP_TMOVPROSAI").c_str(), cColunasSai, true);
}

bool TOKA_EMP_TMOVPROSAIMGR::Inicializa() {
  TOKA_EMP_TMOVPROSAI::Inicializa();
  FDAOCSTCOF = FDAOCSTPIS = FDAOCSTIPI = nullptr;
  FMovProdExistentes = nullptr;
  FDAOC176 = nullptr;
  FDAOC178 = nullptr;
  FDAOC185 = nullptr;
  FDAOC186 = nullptr;
  FDAOC380 = nullptr;
  FDAOC510 = nullptr;
  FDAOD510 = nullptr;
  return true;
}

void TOKA_EMP_TMOVPROSAIMGR::Notification(TComponent* prComponent, TOperation prOperation) {
  TOKA_EMP_TMOVPROSAI::Notification(prComponent, prOperation);
  if (prOperation != opRemove) return;
  if (prComponent == FDAOCSTCOF) FDAOCSTCOF = nullptr;
  if (prComponent == FDAOCSTPIS) FDAOCSTPIS = nullptr;
  if (prComponent == FDAOCSTIPI) FDAOCSTIPI = nullptr;
  if (prComponent == FMovProdExistentes) FMovProdExistentes = nullptr;
}

int TOKA_EMP_TMOVPROSAIMGR::GetOrdemProduto(int prEmpresa, int prChave, int prOrdem) {
  return GetOrdemProduto_Integracao(prEmpresa, prChave, prOrdem, 1);
}

int TOKA_EMP_TMOVPROSAIMGR::GetOrdemProduto_Integracao(int prEmpresa, int prChave, int prOrdem, int prQtd) {
  return TYKMetodosClient().GetOrdemProduto(1, prEmpresa, prChave, prOrdem, prQtd);
}

std::map<std::string, int> TOKA_EMP_TMOVPROSAIMGR::GetListaOrdemProduto(int prEmpresa) {
  return ListaOrdemProduto(1, prEmpresa);
}

std::string TOKA_EMP_TMOVPROSAIMGR::GetSqlMovProdExistentes(const Variant& prEmpresa, const TTextoSQL& prWhere,
                                                            const TTextoSQL& prJoin) {
  return SqlMovProdExistentes("OKA_EMP_TMOVPROSAI", prEmpresa, prWhere, prJoin);
}

void TOKA_EMP_TMOVPROSAIMGR::SetDAOMovProdExistentes(const Variant& prEmpresa, const TTextoSQL& prWhere,
                                                     const TTextoSQL& prJoin) {
  CarregaExistentes(*this, FMovProdExistentes, GetSqlMovProdExistentes(prEmpresa, prWhere, prJoin), false);
}

void TOKA_EMP_TMOVPROSAIMGR::GetInconsistenciaRegistroDAO(TInconsistencias_KVT* prLista) {
  TOKA_EMP_TMOVPROSAI::GetInconsistenciaRegistroDAO(prLista);
  if (FLancBloqExistente) return;
  VerificaCSTs(*this, prLista, false, FDAOCSTPIS, FDAOCSTCOF, FDAOCSTIPI);
}

std::string TOKA_EMP_TMOVPROSAIMGR::GetSQLInconsistencias() {
  return "select S.BDSESSAO, S.BDCODEMP, S.BDCHAVE, I.BDORDEM, IC.BDORDEMPRO,\r"
         "('Chave: '||IC.BDCHAVE||' - Ordem: '||IC.BDORDEM||' - Ordem produto: '||IC.BDORDEMPRO||' - '||M.BDDESCRICAO) "
         "BDDESCRICAO,\r"
         "s.BDCHAVENFE, S.BDMODELO, 'SAI' as PREFMOV, S.bdSERIE, S.BDNUMDOCINI, S.BDDATAEMISSAO\r"
         "from OKA_INCON_TMOVSAI IC\r"
         "join TMP_OKA_EMP_TMOVSAI_TEMP S on (S.BDCODEMP = IC.BDCODEMP and S.BDCHAVE = IC.BDCHAVE and "
         "S.BDSESSAO = IC.BDSESSAO)\r"
         "left join TMP_OKA_EMP_TMOVSAIITENS_TEMP I on (I.BDCODEMP = IC.BDCODEMP and I.BDCHAVE = IC.BDCHAVE and "
         "I.BDORDEM = IC.BDORDEM and I.BDSESSAO = IC.BDSESSAO)\r"
         "left join TINCONSISTENCIAS M on (M.BDCODINCONSISTENCIA = IC.BDCODINCONSISTENCIA)\r"
         "where IC.BDSESSAO = " +
         std::to_string(GetSessaoImp()) +
         " and IC.BDTIPOINCON = 3\r"
         "order by S.BDSESSAO, S.BDCODEMP, S.BDCHAVE, IC.BDORDEM, IC.BDORDEMPRO";
}

}  // namespace escrita
