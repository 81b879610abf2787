#include "redz/uOKA_EMP_TREDZDBMGR.h"

#include "platform/kvt/dao/ControleChavesTLAN.h"
#include "platform/kvt/dao/TextoSQL.h"

#include <algorithm>
#include <map>
#include <regex>

#include "platform/enlace/servidor/BloqueioLancamento_KVT.h"
#include "platform/enlace/servidor/MetodosClient.h"
#include "platform/enlace/servidor/SessaoUsuario.h"
#include "platform/kvt/Ambiente.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/PackagesUtil.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/NomesBanco.h"
#include "platform/kvt/dao/ObjListaDAOConsulta.h"
#include "platform/rtl/SysUtils.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/StringList.h"
#include "redz/uOKA_BASE_TCADMAQMRCDBMGR.h"
#include "redz/uOKA_EMP_TDOCECFDBMGR.h"
#include "redz/uOKA_EMP_TREDZC425ALIQDBMGR.h"
#include "redz/uOKA_EMP_TREDZC425ALIQISSDBMGR.h"
#include "redz/uOKA_EMP_TREDZC425DBMGR.h"
#include "redz/uOKA_EMP_TREDZC490DBMGR.h"
#include "redz/uOKA_EMP_TREDZDADOSSPEDDBMGR.h"
#include "redz/uOKA_EMP_TREDZVARALIQDBMGR.h"
#include "redz/uOKA_EMP_TREDZVARCFOPDBMGR.h"

namespace escrita {

TOKA_EMP_TREDZMGR* TOKA_EMP_TREDZMGR::CreateMGR(TComponent* prOwner, bool prCad, bool prIntegracao,
                                                bool prHugeFileForTpIntegracao) {
  const bool wHuge = prIntegracao && prHugeFileForTpIntegracao;
  auto* w = CriaMgrTabela<TOKA_EMP_TREDZMGR>(
      prOwner, LigacaoTabela("OKA_EMP_TREDZ", prCad, prIntegracao, wHuge, "", "TBOKA_EMP_TREDZ"));
  w->SetCriarNodoTreeView(true);
  w->SetDescricaoTreeViewImportacao("MRC");
  w->SetTipoRegIncon(4);
  w->SetProcessoBloqueioLanc("frLancamentoReducaoZ");
  w->SetFieldsContainerName("FCRedZ");
  if (prCad && !prIntegracao) w->ComposicaoEdicao();
  if (wHuge) {
    w->SetSessaoImp(w->GetSessaoHugeFile());
    w->ComposicaoImportacao(prCad);
  } else if (prIntegracao) {
    w->CommandText(
        "Select OKA_EMP_TREDZ.*, null as BDALTORDEMMAQ, Cast(null as Integer) as bdNRMAQ, Cast(null as Varchar(20)) as "
        "bdSERIEMAQ, cast(null as numeric(15,2)) as BDVALGTINI from OKA_EMP_TREDZ where bdCODEMP is null");
  }
  return w;
}

TOKA_EMP_TREDZMGR::~TOKA_EMP_TREDZMGR() {
  delete FDAORedZExistentes;
  FDAORedZExistentes = nullptr;
  // Shared through the consultation list: dropped, never freed.
  FDAOMaqMRC = nullptr;
}

bool TOKA_EMP_TREDZMGR::Inicializa() {
  TOKA_EMP_TREDZ::Inicializa();
  FDAOMaqMRC = nullptr;
  FDAODocECF = nullptr;
  FDAORedZC425 = nullptr;
  FDAORedZC490 = nullptr;
  FOKA_EMP_TREDZVARALIQ = nullptr;
  FOKA_EMP_TREDZVARCFOP = nullptr;
  FDAORedZDADOSSPED = nullptr;
  FDAORedZ60I = nullptr;
  FDAOF500 = nullptr;
  FOKA_EMP_TMOVSTATUS = nullptr;
  FOKA_EMP_TMOVSTATUSAut = nullptr;
  FOKA_EMP_TREDZVARALIQISS = nullptr;
  FBloqueio = nullptr;
  FRedZCache.clear();
  FInicializado = true;
  return true;
}

void TOKA_EMP_TREDZMGR::SetDAORedZExistentes(TOKA_EMP_TREDZMGR* prDAO) {
  if (prDAO == FDAORedZExistentes) return;
  delete FDAORedZExistentes;
  FDAORedZExistentes = prDAO;
}

void TOKA_EMP_TREDZMGR::SetDAORedZExistentes(const Variant& prCODEMP, const TTextoSQL& /*prWhere*/) {
  AdicionarListaDAOConsulta();
  SetDAOMaqMRCExistentes(prCODEMP, TTextoSQL());
}

void TOKA_EMP_TREDZMGR::SetDAOMaqMRCExistentes(const Variant& prCODEMP, const TTextoSQL& prWhere) {
  FDAOMaqMRC = TOKA_BASE_TCADMAQMRCMGR::GetDAOMaqMRC(Owner(), GetObjListaDaoConsulta(), prCODEMP, prWhere);
}

TOKA_EMP_TREDZMGR* TOKA_EMP_TREDZMGR::GetDAORedZ(TComponent* prOwner, TObjListaDAOConsulta* prObjListaDaoConsulta,
                                                 const Variant& prCODEMP, const TTextoSQL& prWhere) {
  return GetDAOListaConsulta<TOKA_EMP_TREDZMGR>(
      prObjListaDaoConsulta,
      [&] {
        auto* w = ConsultaAvulsaRedZ(prOwner, CreateMGR(prOwner, false, false, false));
        w->SetObjListaDaoConsulta(prObjListaDaoConsulta);
        return w;
      },
      [&](auto* w) { w->SetDAORedZExistentes(prCODEMP, prWhere); });
}

int TOKA_EMP_TREDZMGR::GetChaveRedZ(int prCODEMP, int prChave) {
  auto wCliente = TDataSnapUtil::CriaMetodosClient<TYKMetodosClient>(&Conexao());
  return wCliente->GetChaveRedZ(prCODEMP, prChave);
}

int TOKA_EMP_TREDZMGR::GetChaveRedZ_Integracao(int prCODEMP, int prTotalRegistro) {
  if (prTotalRegistro <= 0) return 0;
  auto wCliente = TDataSnapUtil::CriaMetodosClient<TYKMetodosClient>(&Conexao());
  // The server answers the highest key of the block; the review numbers the rows from the first.
  return wCliente->GetChaveRedZ_Integracao(prCODEMP, prTotalRegistro, 0) - prTotalRegistro + 1;
}

int TOKA_EMP_TREDZMGR::ExisteChaveUnica(int prCODEMP, int prORDEMMAQ, const Variant& prCHAVE, TDateTime prDATAREDZ,
                                        int prCRO, int prCRZ) {
  std::unique_ptr<TOKA_EMP_TREDZMGR> w(ConsultaAvulsaRedZ(this, CreateMGR(this, false, false, false)));
  TTextoSQL wSQL("select bdCODEMP, bdCHAVE, bdORDEMMAQ, bdDATAREDZ from OKA_EMP_TREDZ where bdCODEMP = ");
  wSQL << prCODEMP << "  and bdORDEMMAQ = " << prORDEMMAQ << "  and bdDATAREDZ = ";
  wSQL.Data(prDATAREDZ);
  if (prCRO >= 0) wSQL << "  and bdPOSCRO = " << prCRO;
  wSQL << "  and bdPOSCRZ = " << prCRZ;
  if (!prCHAVE.IsNull() && prCHAVE.AsInteger() > 0) wSQL << " and bdCHAVE <> " << prCHAVE.AsInteger();
  w->CommandText(wSQL.Texto());
  if (w->IsEmpty()) return 0;
  w->First();
  return w->GetCHAVE();
}

TDateTime TOKA_EMP_TREDZMGR::ProximaDataRedZ(int prCODEMP, int prORDEMMAQ) {
  std::unique_ptr<TOKA_EMP_TREDZMGR> w(ConsultaAvulsaRedZ(this, CreateMGR(this, false, false, false)));
  TTextoSQL wSQL("select first 1 bdDATAREDZ from OKA_EMP_TREDZ where bdCODEMP = ");
  wSQL << prCODEMP << " and bdORDEMMAQ = " << prORDEMMAQ << " order by bddataredz DESC";
  w->CommandText(wSQL.Texto());
  if (w->IsEmpty()) return TDateTime();
  w->First();
  TDateTime wData = w->GetDATAREDZ();
  return wData.IsEmpty() ? TDateTime() : wData + 1;
}

int TOKA_EMP_TREDZMGR::GetProximoCRZ(TComponent* prOwner, int prCodEmp, int prOrdemMaq) {
  std::unique_ptr<TOKA_EMP_TREDZMGR> w(ConsultaAvulsaRedZ(prOwner, CreateMGR(prOwner, false, false, false)));
  TTextoSQL wSQL("select (max(z.bdposcrz)+1) bdposcrz from oka_emp_tredz z where z.bdcodemp = ");
  wSQL << prCodEmp << " and z.bdordemmaq = " << prOrdemMaq;
  w->CommandText(wSQL.Texto());
  if (w->IsEmpty()) return 0;
  w->First();
  return w->FieldByName("bdposcrz").AsInteger();
}

int TOKA_EMP_TREDZMGR::GetCupomInicial(int prCODEMP, int prORDEMMAQ, const Variant& prCHAVE) {
  std::unique_ptr<TOKA_EMP_TREDZMGR> w(ConsultaAvulsaRedZ(this, CreateMGR(this, false, false, false)));
  TTextoSQL wSQL("select coalesce(MAX(bdNUMCUPFIN)+1,1) bdNUMCUPFIN from OKA_EMP_TREDZ where bdCODEMP = ");
  wSQL << prCODEMP << " and bdORDEMMAQ = " << prORDEMMAQ;
  if (!prCHAVE.IsNull()) wSQL << " and bdCHAVE <> " << prCHAVE.AsInteger();
  w->CommandText(wSQL.Texto());
  if (w->IsEmpty()) return 1;
  w->First();
  return w->FieldByName("bdNUMCUPFIN").AsInteger();
}

// The host's user and entry-type tables name their texts BDNOMEUSU and BDNOMETIPO; the consultation
// answers them under the names its screens read.
void TOKA_EMP_TREDZMGR::GetConsulta(const TTextoSQL& prWhere) {
  TTextoSQL w(
      "select TREDZ.BDCODEMP, TREDZ.BDCHAVE, TREDZ.BDREFLAN, TREDZ.BDORDEMMAQ, TCADMAQMRC.BDNRMAQ, "
      "TCADMAQMRC.BDSERIEMAQ, TCADMAQMRC.BDSERIE, TCADMAQMRC.BDESPECIE, TREDZ.BDDATAREDZ, TREDZ.BDNUMCUPINI, "
      "TREDZ.BDNUMCUPFIN, TREDZ.BDPOSCRO, TREDZ.BDPOSCRZ, TREDZ.BDNUMCOO, TREDZ.BDVALGTFINAL, TREDZ.BDVALVENBRU, "
      "TREDZ.BDVALCANCICMS, TREDZ.BDVALACREICMS, TREDZ.BDVALDESCICMS, TREDZ.BDNAOINCIDICMS, TREDZ.BDSTICMS, "
      "TREDZ.BDISENTASICMS, TREDZ.BDVALOPNFISCAIS, TREDZ.BDVALCANCOPNFISCAIS, TREDZ.BDVALACREOPNFISCAIS, "
      "TREDZ.BDVALDESCOPNFISCAIS, TREDZ.BDVALCANCISSQN, TREDZ.BDVALACREISSQN, TREDZ.BDVALDESCISSQN, TREDZ.BDISSQN, "
      "TREDZ.BDALIQISSQN, TREDZ.BDISENTASISS, TREDZ.BDNAOINCIDISS, TREDZ.BDVALIOF, TPLAN.BDNOMETIPO BDDESCRICAO, "
      "USU.BDNOMEUSU BDNOMCOMPLUSU, TREDZ.BDDATALAN, TREDZ.BDHORALAN, TREDZ.BDCODSTATUSLAN, TREDZ.BDDATAINCLUSAO, "
      "TREDZ.BDHORAINCLUSAO, T2.BDNOMETIPO BDNOMETIPOINCLU, USU2.BDNOMEUSU BDNOMEUSUINCLU\n"
      "from ( \n"
      "      select * from OKA_EMP_TREDZ \n");
  w << prWhere;
  w << "\n      /*where_mov*/ ) TREDZ \n"
       "left outer join OKA_BASE_TCADMAQMRC TCADMAQMRC on (TCADMAQMRC.BDCODEMP = TREDZ.BDCODEMP and "
       "TCADMAQMRC.BDORDEMMAQ = TREDZ.BDORDEMMAQ) \n"
       "left outer join TUSUARIO USU on (TREDZ.BDCODUSU = USU.BDCODUSU) \n"
       "left outer join TUSUARIO USU2 on (TREDZ.BDCODUSUINCLU = USU2.BDCODUSU) \n"
       "left outer join TIPOS_LANCAMENTOS_PADRAO TPLAN on (TREDZ.BDCODTIPO = TPLAN.BDCODTIPO) \n"
       "left outer join TIPOS_LANCAMENTOS_PADRAO T2 on (TREDZ.BDTIPOLANINCLU = T2.BDCODTIPO) \n"
       " /*marcador_troca*/ \n"
       "order by TREDZ.BDCODEMP, TREDZ.BDCHAVE desc ";
  FSQLConsulta = w.Texto();
  CommandText(FSQLConsulta);
}

std::string TOKA_EMP_TREDZMGR::GetSubSelect(const TTextoSQL& prSubSelect) {
  std::string w = prSubSelect.Vazio() ? std::string("OKA_EMP_TREDZ") : "(" + prSubSelect.Texto() + ")";
  return StringReplace(w, "first 99", "", {rfReplaceAll});
}

std::string TOKA_EMP_TREDZMGR::GetConsultaTotalLanNatureza(const TTextoSQL& prEmpresa, int prMes, int prAno,
                                                           const TTextoSQL& prSQLConsulta) {
  if (prMes > 12) throw Exception("Mês inválido para os totais por natureza: " + std::to_string(prMes) + ".");
  if (prAno < 1900 || prAno > 9999)
    throw Exception("Ano inválido para os totais por natureza: " + std::to_string(prAno) + ".");
  auto wDoisDigitos = [](int n) { return (n < 10 ? "0" : "") + std::to_string(n); };
  std::string w =
      " select r.bdcodemp, r.bdreflan, v.bdcodnat, COUNT(v.bdordemvarcfop) BDTOTALLAN, "
      " sum(v.bdbaseicms) bdbaseicms, sum(v.bdvlricms) bdvlricms,  sum(v.bdisentasicms) bdisentasicms,"
      " sum(v.bdoutrasicms) bdoutrasicms, sum(v.bdbasest) bdbasest, sum(v.bdvlrst) bdvlrst, sum(v.bdvlrcontab) "
      "bdvlrcontab,"
      " SUM(v.bdvlrpis) BDVLRPIS, SUM(v.bdvlrcofins) BDVLRCOFINS";
  w += " from " + GetSubSelect(prSQLConsulta) + " r";
  w += " left outer join OKA_EMP_TREDZVARCFOP v on (v.bdcodemp = r.bdcodemp and v.bdchave = r.bdchave)";
  w += " where (" + prEmpresa.Texto() + ") and ";
  w += "       (v.bdCODNAT IS NOT NULL) and ";
  const std::string wAno = std::to_string(prAno);
  if (prMes > 0)
    w += " (r.bdreflan = " + wAno + wDoisDigitos(prMes) + ") ";
  else
    w += " (r.bdreflan >= " + wAno + "01" + " and r.bdreflan <= " + wAno + "12" + ")";
  w += " group by r.bdcodemp, r.bdreflan, v.bdcodnat";
  w += " order by r.bdcodemp, r.bdreflan, v.bdcodnat";
  return w;
}

void TOKA_EMP_TREDZMGR::ChamaTelaTotaisPorNatureza(TComponent* prSender) {
  TStringList wSQL;
  wSQL.Add(FSQLConsulta);
  TPackagesUtil::CarregaFormParamsObj("TfrConsultaTotRedZNatureza", prSender, {TObjetoTela(&wSQL)});
}

}  // namespace escrita

namespace escrita {

// ---- composition --------------------------------------------------------------------------------

void TOKA_EMP_TREDZMGR::ComposicaoEdicao() {
  FDAODocECF = TOKA_EMP_TDOCECFMGR::CreateMGR(this, true, true, false, false);
  FDAOF500 = TOKA_EMP_TF500REDZMGR::CreateMgr(this, true, true, false);
  FDAORedZC425 = TOKA_EMP_TREDZC425MGR::CreateMgr(this, true, false, true, false);
  FDAORedZC490 = TOKA_EMP_TREDZC490MGR::CreateMGR(this, true, false, false);
  FDAORedZ60I = TOKA_EMP_TREDZ60IMGR::CreateMgr(this, true, false, false);
  FOKA_EMP_TREDZVARALIQ = TOKA_EMP_TREDZVARALIQMGR::CreateMgr(this, true, false, true, false);
  FOKA_EMP_TREDZVARCFOP = TOKA_EMP_TREDZVARCFOPMGR::CreateMgr(this, true, false, tpMemory, false);
  FDAORedZDADOSSPED = TOKA_EMP_TREDZDADOSSPEDMGR::CreateMgr(this, true, false);
  FOKA_EMP_TMOVSTATUS = TOKA_EMP_TREDZSTATUSMGR::CreateMgr(this, true, true);
  FOKA_EMP_TMOVSTATUSAut = TOKA_EMP_TREDZSTATUSMGR::CreateMgr(this, true, false);
  FOKA_EMP_TMOVSTATUSAut->SetPostAggregate(false);
  FOKA_EMP_TREDZVARALIQISS = TOKA_EMP_TREDZVARALIQISSMGR::CreateMgr(this, true, false, true, false);
  FOKA_EMP_TMOVSTATUS->SetCarregaTodosRegistrosCadastro(true);
  FOKA_EMP_TMOVSTATUSAut->SetCarregaTodosRegistrosCadastro(true);
}

void TOKA_EMP_TREDZMGR::ComposicaoImportacao(bool prCad) {
  const int wSessao = GetSessaoImp();
  FDAODocECF = TOKA_EMP_TDOCECFMGR::CreateMGR(this, prCad, false, true, true);
  FDAODocECF->SetSessaoImp(wSessao);
  if (FDAODocECF->GetDAOItemDocECF()) FDAODocECF->GetDAOItemDocECF()->SetSessaoImp(wSessao);
  FDAORedZC425 = TOKA_EMP_TREDZC425MGR::CreateMgr(this, prCad, true, true, true);
  FDAORedZC425->SetSessaoImp(wSessao);
  // The import of analytic rows writes them to the stored table.
  const bool wC490Sessao = !(Owner() != nullptr && Owner()->ClassNameIs("TImportacaoReducaoZC490MGR"));
  FDAORedZC490 = TOKA_EMP_TREDZC490MGR::CreateMGR(this, prCad, true, wC490Sessao);
  FDAORedZC490->SetSessaoImp(wSessao);
  FDAORedZ60I = TOKA_EMP_TREDZ60IMGR::CreateMgr(this, prCad, true, true);
  FDAORedZ60I->SetSessaoImp(wSessao);
  FOKA_EMP_TREDZVARALIQ = TOKA_EMP_TREDZVARALIQMGR::CreateMgr(this, prCad, true, true, true);
  FOKA_EMP_TREDZVARALIQ->SetSessaoImp(wSessao);
  if (auto* i = FOKA_EMP_TREDZVARALIQ->GetDAORedZC425AliqICMS()) i->SetSessaoImp(wSessao);
  FOKA_EMP_TREDZVARALIQ->SetTipoAgregacaoTreeView(2);
  FOKA_EMP_TREDZVARALIQISS = TOKA_EMP_TREDZVARALIQISSMGR::CreateMgr(this, prCad, true, true, true);
  FOKA_EMP_TREDZVARALIQISS->SetSessaoImp(wSessao);
  if (auto* i = FOKA_EMP_TREDZVARALIQISS->GetDAORedZC425AliqISS()) i->SetSessaoImp(wSessao);
  FOKA_EMP_TREDZVARALIQISS->SetTipoAgregacaoTreeView(2);
  FOKA_EMP_TREDZVARCFOP = TOKA_EMP_TREDZVARCFOPMGR::CreateMgr(this, prCad, true, tpMemory, true);
  FOKA_EMP_TREDZVARCFOP->SetSessaoImp(wSessao);
  FOKA_EMP_TREDZVARCFOP->SetTipoAgregacaoTreeView(2);
  FDAORedZDADOSSPED = TOKA_EMP_TREDZDADOSSPEDMGR::CreateMgr(this, prCad, true);
}

// ---- checks of an import session ----------------------------------------------------------------

namespace uRedZValidacao {

const char* const cProcessoRedZ = "frLancamentoReducaoZ";

// Amounts and counters of a reading, with their names in messages: none is ever negative.
struct TCampoRedZ {
  const char* Campo;
  const char* Nome;
};
constexpr TCampoRedZ cValoresRedZ[] = {
    {"BDVALVENBRU", "venda bruta"},
    {"BDVALGTFINAL", "grande total final"},
    {"BDVALCANCICMS", "cancelamentos de ICMS"},
    {"BDVALACREICMS", "acréscimos de ICMS"},
    {"BDVALDESCICMS", "descontos de ICMS"},
    {"BDNAOINCIDICMS", "não incidência de ICMS"},
    {"BDSTICMS", "substituição tributária de ICMS"},
    {"BDISENTASICMS", "isentas de ICMS"},
    {"BDICMSVARBASES", "ICMS de várias bases"},
    {"BDISSQN", "ISSQN"},
    {"BDALIQISSQN", "alíquota de ISSQN"},
    {"BDISENTASISS", "isentas de ISSQN"},
    {"BDNAOINCIDISS", "não incidência de ISSQN"},
    {"BDVALCANCISSQN", "cancelamentos de ISSQN"},
    {"BDVALACREISSQN", "acréscimos de ISSQN"},
    {"BDVALDESCISSQN", "descontos de ISSQN"},
    {"BDVALOPNFISCAIS", "operações não fiscais"},
    {"BDVALCANCOPNFISCAIS", "cancelamentos de operações não fiscais"},
    {"BDVALACREOPNFISCAIS", "acréscimos de operações não fiscais"},
    {"BDVALDESCOPNFISCAIS", "descontos de operações não fiscais"},
    {"BDVALIOF", "IOF"},
};
constexpr TCampoRedZ cContadoresRedZ[] = {
    {"BDPOSCRO", "CRO"},         {"BDPOSCRZ", "CRZ"}, {"BDNUMCUPINI", "COO inicial"},
    {"BDNUMCUPFIN", "COO final"}, {"BDNUMCOO", "COO"},
};

TDAOFactory* DetalhePorDataSet(TDAOFactory& prDAO, const char* prDataSet) {
  for (TDAOFactory* a : prDAO.GetAggregates())
    if (SameText(a->GetDataSetName(), prDataSet)) return a;
  return nullptr;
}

}  // namespace uRedZValidacao

void TOKA_EMP_TREDZMGR::GetInicioProcessoInconsistencia(TInconsistencias_KVT* prLista) {
  TOKA_EMP_TREDZ::GetInicioProcessoInconsistencia(prLista);
  FRedZCache.clear();
  if (FBloqueio == nullptr) {
    FBloqueio = new TBloqueioLancamento_KVT(this);
    FBloqueio->SetConexao(&Conexao());
  }
  if (!IsEmpty())
    FBloqueio->Load(GetCODEMP(), uRedZValidacao::cProcessoRedZ, GetDATAREDZ(), GetDATAREDZ());
}

void TOKA_EMP_TREDZMGR::GetInconsistenciaRegistroDAO(TInconsistencias_KVT* prLista) {
  using namespace uRedZValidacao;
  TOKA_EMP_TREDZ::GetInconsistenciaRegistroDAO(prLista);
  const int wAntes = prLista->Count();
  const std::string wChave = std::to_string(GetCHAVE());
  TListaPK wPK = GetObjListaPK();
  bool wBloqueado = false;

  if (FBloqueio != nullptr &&
      FBloqueio->Execute(GetCODEMP(), cProcessoRedZ, GetDATAREDZ(), GetDATAREDZ())) {
    prLista->Add_Atencao("MRC: " + wChave + ": " + WP_NOMEUSUARIO() +
                             ", você não tem permissão para gerar ou excluir nesse período, verifique os bloqueios "
                             "de lançamentos.",
                         false, &wPK);
    wBloqueado = true;
  }

  std::string wUnica;
  TField* wNrMaq = FindField("bdNRMAQ");
  TField* wSerieMaq = FindField("bdSERIEMAQ");
  if (wNrMaq != nullptr && wNrMaq->AsInteger() >= 0) {
    const std::string wSerie = wSerieMaq ? wSerieMaq->AsString() : std::string();
    wUnica = std::to_string(GetCODEMP()) + ";" + std::to_string(wNrMaq->AsInteger()) + ";" + wSerie + ";" +
             DateToStr(GetDATAREDZ()) + ";" + std::to_string(GetPOSCRO()) + ";" + std::to_string(GetPOSCRZ());
    bool wDuplicado = FRedZCache.count(wUnica) > 0;
    if (!wDuplicado && FDAORedZExistentes != nullptr && FDAORedZExistentes->FindField("bdNRMAQ") != nullptr &&
        FDAORedZExistentes->FindField("bdSERIEMAQ") != nullptr)
      wDuplicado = FDAORedZExistentes->SearchKey(
          "BDCODEMP;bdNRMAQ;bdSERIEMAQ;bdDATAREDZ;bdPOSCRO;bdPOSCRZ",
          {Variant(GetCODEMP()), Variant(wNrMaq->AsInteger()), Variant(wSerie), Variant(GetDATAREDZ()),
           Variant(GetPOSCRO()), Variant(GetPOSCRZ())});
    if (wDuplicado) {
      prLista->Add_Atencao("MRC: " + wChave +
                               ": já existe na base de dados ou na própria importação (número, série da máquina, "
                               "data de emissão do lançamento, CRO e CRZ)!",
                           false, &wPK, ciRegistroDuplicado);
      wBloqueado = true;
    }
  }

  if (!wBloqueado) {
    const int wOrdem = GetORDEMMAQ();
    if (wOrdem < 1) {
      prLista->Add_Atencao("MRC: " + wChave + " possui a ordem de máquina " + std::to_string(wOrdem) +
                               " não informada!",
                           false, &wPK);
    } else if (FDAOMaqMRC != nullptr) {
      TDAOFactory* wMaquinas = FDAOMaqMRC->GetDAOMaqMRCExistentes() ? FDAOMaqMRC->GetDAOMaqMRCExistentes()
                                                                      : static_cast<TDAOFactory*>(FDAOMaqMRC);
      if (!wMaquinas->SearchKey("bdCODEMP;bdORDEMMAQ", {Variant(GetCODEMP()), Variant(wOrdem)}))
        prLista->Add_Atencao("MRC: " + wChave + " possui a ordem de máquina " + std::to_string(wOrdem) +
                                 " não existente na base!",
                             false, &wPK);
    }
    for (const TCampoRedZ& c : cValoresRedZ)
      if (const Currency v = CampoMoeda(c.Campo); v < Currency())
        prLista->Add_Atencao("MRC: " + wChave + ": valor negativo no campo " + c.Nome + ": " + v.ToFixed(2) + "!",
                             false, &wPK);
    for (const TCampoRedZ& c : cContadoresRedZ)
      if (const int v = CampoInteiro(c.Campo); v < 0)
        prLista->Add_Atencao("MRC: " + wChave + ": contador negativo no campo " + c.Nome + ": " + std::to_string(v) + "!",
                             false, &wPK);
    if (TDAOFactory* wAliq = DetalhePorDataSet(*this, "TBOKA_EMP_TREDZVARALIQ")) {
      Currency wLiquido = CampoMoeda("BDVALVENBRU");
      for (const char* c : {"BDVALCANCICMS", "BDVALDESCICMS", "BDNAOINCIDICMS", "BDSTICMS", "BDISENTASICMS",
                            "BDVALCANCISSQN", "BDVALDESCISSQN", "BDISSQN", "BDISENTASISS", "BDNAOINCIDISS"})
        wLiquido -= CampoMoeda(c);
      // Rows of the other staged readings are not this reading's (in memory every row is).
      const bool wTodas = wAliq->GetTypePost() == tpMemory;
      Currency wBase;
      for (wAliq->First(); !wAliq->Eof(); wAliq->Next())
        if (wTodas || (wAliq->FieldByName("BDCODEMP").AsInteger() == GetCODEMP() &&
                       wAliq->FieldByName("BDCHAVE").AsInteger() == GetCHAVE()))
          wBase += wAliq->FieldByName("BDBASEICMS").AsCurrency();
      if (RoundCurrency(wBase, 2) > RoundCurrency(wLiquido, 2))
        prLista->Add_Atencao("MRC: " + wChave + ": total da base de ICMS não pode ser maior que o valor líquido!",
                             false, &wPK);
    }
  }

  if (auto* wCFOP = dynamic_cast<TOKA_EMP_TREDZVARCFOPMGR*>(DetalhePorDataSet(*this, "TBOKA_EMP_TREDZVARCFOP")))
    wCFOP->SetLancOnLineInconsistente(prLista->Count() > wAntes);
  if (!wUnica.empty()) FRedZCache.insert(wUnica);
}

void TOKA_EMP_TREDZMGR::GetInconsistenciaHugeFile(TInconsistencias_KVT* prLista) {
  TOKA_EMP_TREDZ::GetInconsistenciaHugeFile(prLista);
  auto wCliente = TDataSnapUtil::CriaMetodosClient<TYKMetodosClient>(&Conexao());
  wCliente->SetInconsistenciasImpLancRedZ(FSessao, GetSessaoTable("TOKA_BASE_TCADMAQMRCMGR"),
                                          GetSessaoTable("TCADPRO_VINCMGR"), GetRefMicro());
}

std::string TOKA_EMP_TREDZMGR::GetSQLInconsistencias() {
  return " SELECT Z.BDSESSAO, Z.BDCODEMP, Z.BDCHAVE, ('MRC: '||Z.BDCHAVE||' - '||I.BDDESCRICAO) BDDESCRICAO "
         " FROM OKA_INCON_TREDZ Z "
         " LEFT OUTER JOIN TINCONSISTENCIAS I ON(I.BDCODINCONSISTENCIA = Z.BDCODINCONSISTENCIA) "
         " WHERE Z.BDSESSAO = " +
         std::to_string(FSessao) +
         " AND Z.BDORDEMTOT IS NULL  AND Z.BDORDEMC425 IS NULL  AND Z.BDORDEMVARCFOP IS NULL "
         " AND Z.BDORDEMICMS IS NULL  AND Z.BDORDEM60I IS NULL  AND Z.BDNUMCOO IS NULL  AND Z.BDORDEMISS IS NULL "
         " AND Z.BDORDEMDOCECF IS NULL  AND Z.BDORDEMITEM IS NULL ";
}

std::string TOKA_EMP_TREDZMGR::TabelaSessaoFilho(TDAOFactory* prDAO, const char* prTabela) const {
  return prDAO != nullptr ? prDAO->GetTableName() : NomeTabelaSessao(prTabela);
}

void TOKA_EMP_TREDZMGR::AcrescentaCondicaoRetidoSessao(TTextoSQL& prSQL) {
  prSQL << "(";
  TOKA_EMP_TREDZ::AcrescentaCondicaoRetidoSessao(prSQL);
  prSQL << " or exists (select 1 from OKA_INCON_TREDZ I where I.BDSESSAO = R.BDSESSAO and I.BDCODEMP = R.BDCODEMP and "
           "I.BDCHAVE = R.BDCHAVE))";
}

std::string TOKA_EMP_TREDZMGR::GetSQLInconsistencias_HugeFile() {
  const std::string wSessao = std::to_string(FSessao);
  std::string wPlano = "0";
  // The company of the session: the current reading's, or the first staged one's.
  int wEmp = IsEmpty() ? 0 : GetCODEMP();
  if (wEmp == 0)
    wEmp = static_cast<int>(Conexao()
                                .ValorSQL("SELECT FIRST 1 BDCODEMP FROM " + GetTableName() + " WHERE BDSESSAO = " +
                                          wSessao)
                                .AsInt64Def());
  const auto wEmpresa = Conexao().ConsultaSQL("SELECT SP.BDCODPLANOONLINE FROM SP_CONSULTAEMPRESAS_SIS(" +
                                              std::to_string(GetRefMicro()) + ", " + std::to_string(wEmp) +
                                              ", NULL) SP");
  if (!wEmpresa.empty() && !wEmpresa[0][0].IsNull()) wPlano = std::to_string(wEmpresa[0][0].AsInt64Def());
  const std::string wSufixo =
      "' (plano: " + wPlano +
      " - CFOP: '|| SUBSTRING(I.BDCODNAT FROM 1 FOR 1)||'.'|| SUBSTRING(I.BDCODNAT FROM 2 FOR 3) ||'-'||"
      "SUBSTRING(I.BDCODNAT FROM 5 FOR 3) ||' - condição: '||TRIM(IIF(I.BDCONDPGTO = 0, 'Vista', "
      "IIF(I.BDCONDPGTO = 1, 'Prazo', 'Outras')))||'). '";
  // The row an inconsistency belongs to, by the order columns it carries.
  const std::string cICMS = "I.BDORDEMTOT IS NOT NULL AND I.BDORDEMICMS IS NOT NULL AND I.BDORDEMC425 IS NOT NULL";
  const std::string c60I = "I.BDORDEM60I IS NOT NULL AND I.BDNUMCOO IS NOT NULL";
  const std::string cC425 = "I.BDORDEMTOT IS NOT NULL AND I.BDORDEMC425 IS NOT NULL AND I.BDORDEMICMS IS NULL";
  const std::string cCFOP = "I.BDORDEMVARCFOP IS NOT NULL";
  const std::string cItem = "I.BDORDEMDOCECF IS NOT NULL AND I.BDORDEMITEM IS NOT NULL";
  auto q = [](const std::string& t) { return QuotedStr(t); };
  std::string w =
      "SELECT ('Redução Z - Chave '||''||I.BDCHAVE||''|| CASE"
      " WHEN " + cICMS + " THEN ', ordem do ICMS '||I.BDORDEMICMS||', ordem '||I.BDORDEMC425"
      " WHEN " + c60I + " THEN ', número COO '||I.BDNUMCOO||', ordem '||I.BDORDEM60I"
      " WHEN " + cC425 + " THEN ', totalizador '||COALESCE(C425.BDDESCTOT, '')||', ordem '||I.BDORDEMC425"
      " WHEN " + cCFOP + " THEN ', Lançamento de várias CFOP´s - '"
      " WHEN " + cItem + " THEN ', ordem doc. '||I.BDORDEMDOCECF||', ordem '||I.BDORDEMITEM"
      " ELSE '' END"
      "       || ': ' || INCO.BDDESCRICAO || IIF (INCO.BDCODINCONSISTENCIA in "
      "(27,29,30,39,40,41,42,43,44,128,28,31,32,145), " + wSufixo + ", '')) BDINCONSISTENCIA, " +
      std::to_string(GetTipoRegIncon()) + " BDNODO, "
      "       ('WHERE BDSESSAO = '||I.BDSESSAO||' AND BDCODEMP = '||I.BDCODEMP||' AND BDCHAVE = '||I.BDCHAVE|| CASE"
      " WHEN " + cICMS + " THEN ' AND BDORDEMTOT='||I.BDORDEMTOT||' AND BDORDEMICMS='||I.BDORDEMICMS||"
      "' AND BDORDEMC425='||I.BDORDEMC425||';'"
      " WHEN " + c60I + " THEN ' AND BDORDEM60I='||I.BDORDEM60I||' AND BDNUMCOO='||I.BDNUMCOO||';'"
      " WHEN " + cC425 + " THEN ' AND BDORDEMTOT='||I.BDORDEMTOT||' AND BDORDEMC425='||I.BDORDEMC425||';'"
      " WHEN " + cCFOP + " THEN ' AND BDORDEMVARCFOP='||I.BDORDEMVARCFOP||';'"
      " WHEN " + cItem + " THEN ' AND BDORDEMDOCECF='||I.BDORDEMDOCECF||' AND BDORDEMITEM='||I.BDORDEMITEM||';'"
      " ELSE ';' END) BDWHERE, "
      " CASE"
      " WHEN " + cICMS + " THEN " + q(TabelaSessaoFilho(FOKA_EMP_TREDZVARALIQ, "OKA_EMP_TREDZVARALIQ")) +
      " WHEN " + c60I + " THEN " + q(TabelaSessaoFilho(FDAORedZ60I, "OKA_EMP_TREDZ60I")) +
      " WHEN " + cC425 + " THEN " + q(TabelaSessaoFilho(FDAORedZC425, "OKA_EMP_TREDZC425")) +
      " WHEN " + cCFOP + " THEN " + q(TabelaSessaoFilho(FOKA_EMP_TREDZVARCFOP, "OKA_EMP_TREDZVARCFOP")) +
      " WHEN " + cItem + " THEN " +
      q(TabelaSessaoFilho(FDAODocECF ? FDAODocECF->GetDAOItemDocECF() : nullptr, "OKA_EMP_TITEMDOCECF")) +
      " ELSE " + q(GetTableName()) + " END BDTABLE, "
      "inco.bdclassificacao,inco.bdcodinconsistencia, i.bdcodplanoonline,i.BDCONDPGTO,i.BDCODNAT,"
      "NAT.BDCLASSIFICACAO BDCLASSIFICACAONAT "
      "FROM OKA_INCON_TREDZ I "
      "LEFT OUTER JOIN TINCONSISTENCIAS INCO ON(INCO.BDCODINCONSISTENCIA = I.BDCODINCONSISTENCIA) "
      "LEFT OUTER JOIN OKA_BASE_TNATOP NAT ON(I.BDCODNAT = nat.BDCODNAT) "
      "LEFT OUTER JOIN TMP_OKA_EMP_TREDZC425_TEMP C425 ON (C425.BDSESSAO = I.BDSESSAO AND C425.BDCODEMP = "
      "I.BDCODEMP AND C425.BDCHAVE = I.BDCHAVE AND C425.BDORDEMTOT = I.BDORDEMTOT AND C425.BDORDEMC425 = "
      "I.BDORDEMC425 AND I.BDORDEMICMS IS NULL) "
      "WHERE I.BDSESSAO = " + wSessao;
  return w;
}

std::string TOKA_EMP_TREDZMGR::GetDeleteHugeFileForTpIntegracao() {
  return " DELETE FROM " + GetTableName() + " R  WHERE BDSESSAO = " + std::to_string(FSessao) +
         " AND NOT EXISTS (SELECT BDCODINCONSISTENCIA FROM OKA_INCON_TREDZ I WHERE I.BDSESSAO = R.BDSESSAO "
         "AND I.BDCODEMP = R.BDCODEMP AND I.BDCHAVE = R.BDCHAVE ) ";
}

bool TOKA_EMP_TREDZMGR::ExcluiLancOnLineInconsistente() {
  const bool w = TOKA_EMP_TREDZ::ExcluiLancOnLineInconsistente();
  if (FDAODocECF != nullptr && !IsEmpty())
    Conexao().ExecSQL("update " + NomeTabelaSessao("OKA_EMP_TITEMDOCECF") +
                      " set BDINCONSISTENTE = 1 where BDSESSAO = " + std::to_string(FSessao) +
                      " AND bdcodemp = " + std::to_string(GetCODEMP()) + " and bdchave = " +
                      std::to_string(GetCHAVE()));
  return w;
}

// ---- commit -------------------------------------------------------------------------------------

bool TOKA_EMP_TREDZMGR::GravaTemporarioNaBase() {
  FErroGravacao.clear();
  if (GetHugeFileForTpIntegracao()) CommitRetanning();
  TConexaoBanco& c = Conexao();
  const std::string s = std::to_string(FSessao);
  // Postings staged for the readings that will be stored (those without inconsistency rows), per
  // company: each company's postings take keys and transactions of its own.
  const std::string wConsistentes =
      " FROM TMP_TLANC_CONTABILIZACAO_TEMP T WHERE T.BDSESSAO = " + s +
      " AND EXISTS (SELECT 1 FROM " + GetTableName() +
      " R WHERE R.BDSESSAO = T.BDSESSAO AND R.BDCODEMP = T.BDCODEMP AND R.BDCHAVE = T.BDCHAVE)"
      " AND NOT EXISTS (SELECT 1 FROM OKA_INCON_TREDZ I WHERE I.BDSESSAO = T.BDSESSAO AND I.BDCODEMP = T.BDCODEMP"
      " AND I.BDCHAVE = T.BDCHAVE)";
  const auto wEmpresas = c.ConsultaSQL("SELECT T.BDCODEMP, COUNT(*), COUNT(DISTINCT T.BDCHAVE)" + wConsistentes +
                                       " GROUP BY T.BDCODEMP ORDER BY T.BDCODEMP");
  // The stored readings the session replaces go first with their whole tree (their postings with
  // their links), before the session's postings are made under the same keys.
  std::vector<std::string> wScript{"EXECUTE PROCEDURE SP_EXCLUI_REDZ_SUBSTITUIDAS(" + s + ")"};
  if (!wEmpresas.empty()) {
    auto wContab = std::make_unique<TContabilidadeMetodosClient>(&c);
    for (const auto& e : wEmpresas) {
      const int wEmp = static_cast<int>(e[0].AsInt64Def());
      const int wChaves = static_cast<int>(e[1].AsInt64Def());
      const int wTransacoes = static_cast<int>(e[2].AsInt64Def());
      if (wChaves < 1) continue;
      int wMatriz = wEmp;
      const auto m = c.ConsultaSQL("SELECT COALESCE(SP.BDCODMATRIZ, SP.BDCODEMP) FROM SP_CONSULTAEMPRESAS_SIS(" +
                                   std::to_string(GetRefMicro()) + ", " + std::to_string(wEmp) + ", NULL) SP");
      if (!m.empty() && !m[0][0].IsNull()) wMatriz = static_cast<int>(m[0][0].AsInt64Def());
      const int wUltimaTransacao = wContab->GetTransacaoContabil(wMatriz, wTransacoes);
      const int wUltimaChave = wContab->GetChaveLancamentoContabil(wEmp, wChaves, "GravaTemporarioNaBase");
      TControleChavesTLAN::AddChaves(nullptr, wEmp, wUltimaChave - wChaves + 1, wChaves);
      wScript.push_back("EXECUTE PROCEDURE SP_CONTABILIZAR_LANC_REDZ(" + s + ", " + std::to_string(wEmp) + ", " +
                        std::to_string(wUltimaChave) + ", " + std::to_string(WP_CODIGOUSUARIO()) + ", " +
                        std::to_string(wUltimaTransacao) + ")");
    }
  }
  // The C480 data of the ECF items and the cost-centre lines of the per-CFOP lines (an import's
  // automatic plan stages them) first: the readings' commit removes the staged readings.
  wScript.push_back("EXECUTE PROCEDURE SP_COMMIT_IMP_REDZ_C480(" + s + ")");
  wScript.push_back("EXECUTE PROCEDURE SP_COMMIT_IMP_REDZ_CC(" + s + ")");
  wScript.push_back("EXECUTE PROCEDURE SP_COMMIT_IMP_REDZ(" + s + ")");
  // Rolled back whole on failure: the session stays staged and the failure is reported.
  return Executa_ScriptGravacao(wScript);
}

}  // namespace escrita

namespace escrita {

// ---- completion through the exchange plan -------------------------------------------------------

namespace uRedZTroca {

// The four numbers of a list line, rebuilt from them: the line is the program's, but only its
// values ever reach the statement.
std::string LinhaTroca(const std::string& prLinha, int& prEmpresa) {
  static const std::regex cForma(
      R"(^\s*INSERT\s+INTO\s+TMP_OKA_EMP_TREDZ_TROCA_IMP\s*\(\s*BDCODEMP\s*,\s*BDCHAVE\s*,\s*BDCODPLATROCA\s*,\s*)"
      R"(BDCHAVEPLANO\s*\)\s*VALUES\s*\(\s*(-?\d+)\s*,\s*(-?\d+)\s*,\s*(-?\d+)\s*,\s*(-?\d+)\s*\)\s*;?\s*$)",
      std::regex::icase);
  std::smatch m;
  if (!std::regex_match(prLinha, m, cForma))
    throw Exception("Linha da lista de reduções Z do plano de troca fora do formato esperado.");
  std::string w = "INSERT INTO TMP_OKA_EMP_TREDZ_TROCA_IMP (BDCODEMP, BDCHAVE, BDCODPLATROCA, BDCHAVEPLANO) VALUES (";
  for (int i = 1; i <= 4; ++i) w += std::to_string(std::stoll(m[i].str())) + (i < 4 ? ", " : ")");
  prEmpresa = static_cast<int>(std::stoll(m[1].str()));
  return w;
}

// Columns of a table, in order.
std::vector<std::string> Colunas(TConexaoBanco& prCon, const std::string& prTabela) {
  std::vector<std::string> w;
  for (const auto& r : prCon.ConsultaSQL("SELECT TRIM(RDB$FIELD_NAME) FROM RDB$RELATION_FIELDS WHERE "
                                         "RDB$RELATION_NAME = '" + NomeFisico(prTabela) +
                                         "' ORDER BY RDB$FIELD_POSITION"))
    w.push_back(r[0].AsString());
  return w;
}

}  // namespace uRedZTroca

std::string TOKA_EMP_TREDZMGR::GetRealizaTrocaC425CompletaPlanoTroca(const TStringList* prListaChavesReducaoZImportacao) {
  using namespace uRedZTroca;
  TConexaoBanco& c = Conexao();
  const std::string s = std::to_string(FSessao);
  const std::string wCab = GetTableName();
  const std::string wRef = std::to_string(GetRefMicro());
  if (prListaChavesReducaoZImportacao == nullptr || prListaChavesReducaoZImportacao->Count() == 0) return "";
  // Each listed reading is completed only when its own company generates its analytic rows and has
  // an exchange plan for the month (a session may hold readings of several companies).
  std::vector<std::string> wLinhas;
  std::map<int, bool> wEmpresaAptas;
  for (int i = 0; i < prListaChavesReducaoZImportacao->Count(); ++i) {
    int wEmp = 0;
    std::string wLinha = LinhaTroca(prListaChavesReducaoZImportacao->Strings(i), wEmp);
    auto it = wEmpresaAptas.find(wEmp);
    if (it == wEmpresaAptas.end()) {
      const std::string e = std::to_string(wEmp);
      const Variant wGera = c.ValorSQL("SELECT E.BDGERAC490 FROM TEMPRESAS E WHERE E.BDCODEMP = " + e);
      const bool wApta = SameText(Trim(wGera.AsStringDef()), "TRUE") &&
                         !c.ConsultaSQL("SELECT first 1 * FROM SP_CONSULTA_PLANO_TROCA(" + e + ", " + wRef + ")")
                              .empty();
      it = wEmpresaAptas.emplace(wEmp, wApta).first;
    }
    if (it->second) wLinhas.push_back(std::move(wLinha));
  }
  if (wLinhas.empty()) return "";

  const std::string C425 = TabelaSessaoFilho(FDAORedZC425, "OKA_EMP_TREDZC425");
  const std::string ALIQ = TabelaSessaoFilho(
      FOKA_EMP_TREDZVARALIQ ? static_cast<TDAOFactory*>(FOKA_EMP_TREDZVARALIQ->GetDAORedZC425AliqICMS()) : nullptr,
      "OKA_EMP_TREDZC425ALIQ");
  const std::string VALIQ = TabelaSessaoFilho(FOKA_EMP_TREDZVARALIQ, "OKA_EMP_TREDZVARALIQ");
  const std::string VCFOP = TabelaSessaoFilho(FOKA_EMP_TREDZVARCFOP, "OKA_EMP_TREDZVARCFOP");
  // The rows of the listed readings of the session, and the reading of a row.
  auto Lista = [&](const char* a) {
    return std::string(" AND ") + a + ".BDSESSAO = " + s +
           " AND EXISTS (SELECT 1 FROM TMP_OKA_EMP_TREDZ_TROCA_IMP L WHERE L.BDCODEMP = " + a + ".BDCODEMP AND "
           "L.BDCHAVE = " + a + ".BDCHAVE)";
  };
  auto Mesma = [](const char* a, const char* b) {
    return std::string(a) + ".BDSESSAO = " + b + ".BDSESSAO AND " + a + ".BDCODEMP = " + b + ".BDCODEMP AND " + a +
           ".BDCHAVE = " + b + ".BDCHAVE";
  };
  // Item columns copied unchanged between the item totals and the items under a rate.
  const auto wColC425 = Colunas(c, C425);
  const auto wColAliq = Colunas(c, ALIQ);
  std::string wCopia, wCopiaC, wCopiaA;
  for (const auto& col : wColC425) {
    if (col == "BDORDEMTOT" || col == "BDORDEMC425" || col == "BDORDEMICMS" || col == "BDALIQICMS") continue;
    if (std::find(wColAliq.begin(), wColAliq.end(), col) == wColAliq.end()) continue;
    wCopia += col + ", ";
    wCopiaC += "C." + col + ", ";
    wCopiaA += "X." + col + ", ";
  }
  const bool wAliqTemAliquota = std::find(wColAliq.begin(), wColAliq.end(), "BDALIQICMS") != wColAliq.end();
  const std::string wOrdemICMS = "COALESCE((SELECT MAX(A.BDORDEMICMS) FROM " + VALIQ + " A WHERE " + Mesma("A", "C") +
                                 " AND A.BDALIQICMS = C.BDALIQTOT), 0)";
  const std::string wPrimeiraLinha = " FROM " + VCFOP + " V WHERE " + Mesma("V", "U");

  std::vector<std::string> w;
  w.push_back("DELETE FROM TMP_OKA_EMP_TREDZ_TROCA_IMP");
  for (auto& l : wLinhas) w.push_back(std::move(l));
  // 1. rate totals for the rates of the items that have none
  w.push_back("INSERT INTO " + VALIQ +
              " (BDSESSAO, BDCODEMP, BDCHAVE, BDORDEMICMS, BDALIQICMS, BDVLRICMS, BDBASEICMS, BDBASEREDICMS, "
              "BDISENTASICMS, BDOUTRASICMS) SELECT C.BDSESSAO, C.BDCODEMP, C.BDCHAVE, COALESCE((SELECT "
              "MAX(A.BDORDEMICMS) FROM " + VALIQ + " A WHERE " + Mesma("A", "C") + "), 0) + "
              "GETORDEMSEQUENCIAL_STR('VARALIQ.' || C.BDCODEMP || '.' || C.BDCHAVE || '.' || C.BDSESSAO, 0), "
              "C.BDALIQTOT, SUM(COALESCE(C.BDVLRICMS, 0)), SUM(COALESCE(C.BDBASEICMS, 0)), "
              "SUM(COALESCE(C.BDBASEICMS, 0)), 0, 0 FROM " + C425 + " C WHERE C.BDALIQTOT > 0" + Lista("C") +
              " AND NOT EXISTS (SELECT 1 FROM " + VALIQ + " A WHERE " + Mesma("A", "C") +
              " AND A.BDALIQICMS = C.BDALIQTOT) GROUP BY C.BDSESSAO, C.BDCODEMP, C.BDCHAVE, C.BDALIQTOT");
  // 2.
  w.push_back("select setordemsequencial(0) from rdb$database");
  w.push_back("select SETORDEMSEQUENCIAL_STR(0) from rdb$database");
  // 3. taxed items under their rate total
  w.push_back("INSERT INTO " + ALIQ + " (" + wCopia + (wAliqTemAliquota ? "BDALIQICMS, " : "") +
              "BDORDEMTOT, BDORDEMICMS, BDORDEMC425) SELECT " + wCopiaC + (wAliqTemAliquota ? "C.BDALIQTOT, " : "") +
              "1, " + wOrdemICMS + ", COALESCE((SELECT MAX(I.BDORDEMC425) FROM " + ALIQ + " I WHERE " +
              Mesma("I", "C") + " AND I.BDORDEMTOT = 1 AND I.BDORDEMICMS = " + wOrdemICMS +
              "), 0) + GETORDEMSEQUENCIAL(C.BDCHAVE) FROM " + C425 + " C WHERE C.BDALIQTOT > 0" + Lista("C"));
  // 4.
  w.push_back("delete from " + C425 + " CA WHERE CA.BDALIQTOT > 0" + Lista("CA"));
  // 5. untaxed items back under the plan's totalizer
  const std::string wTotalizador =
      "COALESCE((SELECT FIRST 1 CASE t.bdLANCAREMICMSACAO WHEN 1 THEN  6 WHEN 2 THEN  7 else 5 end FROM "
      "TMP_OKA_EMP_TREDZ_TROCA_IMP L JOIN oka_base_tplanoacoestroca t ON (t.bdcodplatroca = L.BDCODPLATROCA AND "
      "t.bdchave = L.BDCHAVEPLANO) WHERE L.BDCODEMP = A.BDCODEMP AND L.BDCHAVE = A.BDCHAVE), 5)";
  w.push_back("INSERT INTO " + C425 + " (" + wCopia + "BDORDEMTOT, BDORDEMC425) SELECT " + wCopiaA +
              "X.WTOT, COALESCE((SELECT MAX(C.BDORDEMC425) FROM " + C425 + " C WHERE " + Mesma("C", "X") +
              " AND C.BDORDEMTOT = X.WTOT), 0) + GETORDEMSEQUENCIAL_STR('C425.' || X.BDCODEMP || '.' || X.BDCHAVE || "
              "'.' || X.BDSESSAO || '.' || X.WTOT, 0) FROM (SELECT A.*, " + wTotalizador + " WTOT FROM " + ALIQ +
              " A WHERE COALESCE(A.BDALIQTOT, 0) = 0" + Lista("A") + ") X");
  // 6.
  w.push_back("update " + C425 +
              " CA set CA.bddesctot = (case CA.bdordemtot WHEN 6 THEN 'I1'  WHEN 7 THEN  'N1' else 'F1' END) "
              "WHERE 1 = 1" + Lista("CA"));
  // 7.
  w.push_back("DELETE FROM " + ALIQ + " A WHERE COALESCE(A.BDALIQTOT, 0) = 0" + Lista("A"));
  // 8. rate totals left without items
  w.push_back("DELETE FROM " + VALIQ + " A WHERE (COALESCE(A.BDALIQICMS, 0) = 0 OR NOT EXISTS (SELECT 1 FROM " + ALIQ +
              " I WHERE " + Mesma("I", "A") + " AND I.BDORDEMICMS = A.BDORDEMICMS))" + Lista("A"));
  // 9. rate totals from their items
  const std::string wDoTotal = " FROM " + ALIQ + " I WHERE " + Mesma("I", "A") + " AND I.BDORDEMICMS = A.BDORDEMICMS)";
  w.push_back("UPDATE " + VALIQ + " A SET A.BDBASEICMS = (SELECT SUM(I.BDBASEICMS)" + wDoTotal +
              ", A.BDBASEREDICMS = (SELECT SUM(I.BDBASEICMS)" + wDoTotal + ", A.BDVLRICMS = (SELECT SUM(I.BDVLRICMS)" +
              wDoTotal + " WHERE EXISTS (SELECT 1" + wDoTotal + Lista("A"));
  // 10. header amounts
  auto wSomaTot = [&](int t) {
    return "COALESCE((SELECT SUM(COALESCE(C.BDVLRACU, 0)) FROM " + C425 + " C WHERE " + Mesma("C", "H") +
           " AND C.BDORDEMTOT = " + std::to_string(t) + "), 0)";
  };
  w.push_back("UPDATE " + wCab + " H SET H.BDISENTASICMS = " + wSomaTot(6) + ", H.BDSTICMS = " + wSomaTot(5) +
              ", H.BDNAOINCIDICMS = " + wSomaTot(7) + " WHERE 1 = 1" + Lista("H"));
  // 11., 12.
  w.push_back("update " + VCFOP + " ca set ca.bdvlrcontab = 0 WHERE 1 = 1" + Lista("ca"));
  w.push_back("select setordemsequencial(0) from rdb$database");
  // 13. new lines by nature and rate, each with an order of its own
  const std::string wUniao = "SELECT BDSESSAO, BDCODEMP, BDCHAVE, BDCODNAT, BDALIQTOT, BDVLRACU, BDBASEICMS, BDVLRICMS, "
                             "BDVLRPIS, BDVLRCOFINS FROM ";
  w.push_back("INSERT INTO " + VCFOP +
              " (BDSESSAO, BDCODEMP, BDCHAVE, BDORDEMVARCFOP, BDCODNAT, BDCODTER, BDCONDPGTO, BDVLRCONTAB, "
              "BDREDBCICMS, BDBASEICMS, BDALIQICMS, BDVLRICMS, BDISENTASICMS, BDOUTRASICMS, BDBASEST, BDALIQST, "
              "BDVLRST, BDVLRPIS, BDVLRCOFINS) SELECT U.BDSESSAO, U.BDCODEMP, U.BDCHAVE, COALESCE((SELECT "
              "MAX(V.BDORDEMVARCFOP)" + wPrimeiraLinha + "), 0) + GETORDEMSEQUENCIAL(U.BDCHAVE), U.BDCODNAT, "
              "(SELECT FIRST 1 V.BDCODTER" + wPrimeiraLinha + " AND V.BDCODTER IS NOT NULL ORDER BY V.BDORDEMVARCFOP), "
              "(SELECT FIRST 1 V.BDCONDPGTO" + wPrimeiraLinha + " ORDER BY V.BDORDEMVARCFOP), "
              "SUM(COALESCE(U.BDVLRACU, 0)), 0, IIF(U.BDALIQTOT > 0, SUM(COALESCE(U.BDBASEICMS, 0)), 0), "
              "U.BDALIQTOT, SUM(COALESCE(U.BDVLRICMS, 0)), 0, SUM(COALESCE(U.BDVLRACU, 0)), NULL, NULL, NULL, "
              "SUM(COALESCE(U.BDVLRPIS, 0)), SUM(COALESCE(U.BDVLRCOFINS, 0)) FROM (" + wUniao + C425 +
              " C WHERE 1 = 1" + Lista("C") + " UNION ALL " + wUniao + ALIQ + " A WHERE 1 = 1" + Lista("A") +
              ") U GROUP BY U.BDSESSAO, U.BDCODEMP, U.BDCHAVE, U.BDCODNAT, U.BDALIQTOT");
  // 14.
  w.push_back(" delete from " + VCFOP + " ca  WHERE ca.bdvlrcontab = 0 and ca.BDSESSAO = " + s + Lista("ca"));
  // 15. Simples Nacional rows of lines that are gone (every reading of the session)
  const std::string wSN = NomeTabelaSessao("OKA_EMP_TREDZSN");
  if (c.ExisteTabela(NomeFisico(wSN)))
    w.push_back("DELETE FROM " + wSN + " S WHERE S.BDSESSAO = " + s + " AND NOT EXISTS (SELECT 1 FROM " + VCFOP +
                " V WHERE V.BDSESSAO = S.BDSESSAO AND V.bdCODEMP = S.bdCODEMP AND V.bdCHAVE = S.bdCHAVE AND "
                "V.bdORDEMVARCFOP = S.bdORDEMVARCFOP)");
  // 16. a line for every rate total without a line at its rate
  const std::string wLinhaDoTotal = " FROM " + VCFOP + " V WHERE " + Mesma("V", "A");
  w.push_back("INSERT INTO " + VCFOP +
              " (BDSESSAO, BDCODEMP, BDCHAVE, BDORDEMVARCFOP, BDCODNAT, BDALIQICMS, BDVLRICMS, BDBASEICMS, "
              "BDISENTASICMS, BDOUTRASICMS, BDBASEST, BDALIQST, BDVLRST, BDVLRCONTAB, BDCODTER, BDCONDPGTO) "
              "SELECT A.BDSESSAO, A.BDCODEMP, A.BDCHAVE, COALESCE((SELECT MAX(V.BDORDEMVARCFOP)" + wLinhaDoTotal +
              "), 0) + GETORDEMSEQUENCIAL_STR('VARCFOP.' || A.BDCODEMP || '.' || A.BDCHAVE || '.' || A.BDSESSAO, 0), "
              "5102000, A.BDALIQICMS, A.BDVLRICMS, A.BDBASEICMS, A.BDISENTASICMS, A.BDOUTRASICMS, 0, 0, 0, "
              "A.BDBASEREDICMS, (SELECT FIRST 1 V.BDCODTER" + wLinhaDoTotal + " ORDER BY V.BDORDEMVARCFOP), "
              "(SELECT FIRST 1 V.BDCONDPGTO" + wLinhaDoTotal + " ORDER BY V.BDORDEMVARCFOP) FROM " + VALIQ +
              " A WHERE A.BDALIQICMS > 0" + Lista("A") + " AND NOT EXISTS (SELECT 1" + wLinhaDoTotal +
              " AND V.BDALIQICMS = A.BDALIQICMS)");
  return Executa_Script(w);
}

}  // namespace escrita
