#include "redz/uOKA_EMP_TREDZDBMGR.h"

#include "platform/enlace/servidor/MetodosClient.h"
#include "platform/kvt/PackagesUtil.h"
#include "platform/kvt/dao/ObjListaDAOConsulta.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/StringList.h"
#include "redz/uOKA_BASE_TCADMAQMRCDBMGR.h"

namespace escrita {

TOKA_EMP_TREDZMGR* TOKA_EMP_TREDZMGR::CreateMGR(TComponent* prOwner, bool prCad, bool prIntegracao,
                                                bool prHugeFileForTpIntegracao) {
  const bool wHuge = prIntegracao && prHugeFileForTpIntegracao;
  auto* w = CriaMgrTabela<TOKA_EMP_TREDZMGR>(
      prOwner, LigacaoTabela("OKA_EMP_TREDZ", prCad, prIntegracao, wHuge, "", "TBOKA_EMP_TREDZ"));
  w->SetCriarNodoTreeView(true);
  w->SetDescricaoTreeViewImportacao("MRC");
  w->SetProcessoBloqueioLanc("frLancamentoReducaoZ");
  w->SetFieldsContainerName("FCRedZ");
  if (wHuge) {
    w->SetSessaoImp(w->GetSessaoHugeFile());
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
