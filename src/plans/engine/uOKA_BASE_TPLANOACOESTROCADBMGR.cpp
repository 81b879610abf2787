#include "plans/engine/uOKA_BASE_TPLANOACOESTROCADBMGR.h"

#include <memory>

#include "core/uOKA_BASE_TTABCSTDBMGR.h"
#include "core/uTCADPRO_VINCDBMGR.h"
#include "entries/headers/NaturezaOperacao.h"
#include "plans/engine/uTNCMDBMGR.h"
#include "platform/enlace/servidor/MetodosClient.h"
#include "platform/kvt/Ambiente.h"
#include "platform/kvt/Dialogos.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/controles/Edit_Codigo_Search_KVT.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/ObjListaDAOConsulta.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "platform/rtl/StrUtils.h"

namespace escrita {

TOKA_BASE_TPLANOACOESTROCAMGR* TOKA_BASE_TPLANOACOESTROCAMGR::CreateMgr(TComponent* prOwner, bool prCad,
                                                                          bool prIntegracao) {
  auto* w = CriaMgrTabela<TOKA_BASE_TPLANOACOESTROCAMGR>(
      prOwner,
      LigacaoTabela("OKA_BASE_TPLANOACOESTROCA", prCad, prIntegracao, false, "", "tbOKA_BASE_TPLANOACOESTROCA"));
  w->SetDescricaoTreeViewImportacao("");
  w->SetCriarNodoTreeView(true);
  w->SetParticipantes(TOKA_BASE_TPLANOACOESTROCA_F11MGR::CreateMgr(w, "PARTICIPANTE", false, false));
  w->SetNCM(TOKA_BASE_TPLANOACOESTROCA_F11MGR::CreateMgr(w, "NCM", false, false));
  w->SetPlanoTrocaNaConsulta(false);
  // The period run's families of the product lines (registering again replaces them).
  static const bool cFamiliasProduto = (RegistraScriptsProduto(), true);
  (void)cFamiliasProduto;
  if (prIntegracao)
    w->CommandText(
        " SELECT FIRST 0 P.*, Cast(null as Varchar(18)) as BDCLASSIFICACAO FROM OKA_BASE_TPLANOACOESTROCA  P");
  return w;
}

namespace uOKA_BASE_TPLANOACOESTROCADBMGR_ {

bool sAvisaChaveIndevida = false;

std::unique_ptr<TStringList> NovaLista(bool prOrdenada, bool prDonaDosObjetos) {
  auto w = std::make_unique<TStringList>(prDonaDosObjetos);
  w->SetSorted(prOrdenada);
  return w;
}

// The columns of the loaded rows that the matching and the resolvers read (alias PL).
constexpr const char* cColunasCarga[] = {
    "BDCODPLATROCA", "BDCHAVE", "BDCODCSTICMSENTFIL", "BDCODCSTIPIENTFIL", "BDCODCSTPISENTFIL",
    "BDCODCSTCOFENTFIL", "BDCODCSTICMSSAIFIL", "BDCODCSTIPISAIFIL", "BDCODCSTPISSAIFIL", "BDCODCSTCOFSAIFIL",
    "BDNOMENCM", "BDCLASSIFICACAO", "BDNCMPROD", "BDCODTER", "BDCODCSTICMSENTACAO", "BDCODCSTIPIENTACAO",
    "BDCODCSTPISENTACAO", "BDCODCSTCOFENTACAO", "BDCODCSTICMSSAIACAO", "BDCODCSTIPISAIACAO", "BDCODCSTPISSAIACAO",
    "BDCODCSTCOFSAIACAO", "BDCODNATBCPISACAO", "BDCODNATRECPISACAO", "BDCODNATBCCOFACAO", "BDCODNATRECCOFACAO",
    "BDCODPROD", "BDCODNAT", "BDTIPOLAN", "BDMODELO", "BDESPECIE", "BDSERIE", "BDQTDFILTRO", "BDAPLICAACOES",
    "BDZERARVLR", "BDCSTICMSACAO", "BDCSTIPIACAO", "BDCSTPISACAO", "BDCSTCOFINSACAO", "BDALIQICMSACAO",
    "BDALIQICMSSTACAO", "BDALIQIPIACAO", "BDALIQPISACAO", "BDALIQCOFINSACAO", "BDALIQICMS", "BDALIQICMSST",
    "BDALIQPIS", "BDALIQIPI", "BDALIQCOFINS", "BDVALORICMSACAO", "BDVALORICMSSTACAO", "BDVALORPISACAO",
    "BDVALORIPIACAO", "BDVALORCOFINSACAO", "BDBCICMSACAO", "BDBCICMSSTACAO", "BDBCIPIACAO", "BDBCPISACAO",
    "BDBCCOFINSACAO", "BDLANCAREMICMSACAO", "BDLANCAREMIPIACAO", "BDNATCREPISACAO", "BDNATCRECOFINSACAO",
    "BDNATRECPISACAO", "BDNATRECCOFINSACAO", "BDCODNATLANCACAO", "BDSERIELANCACAO", "BDORDEMFRETELANCACAO",
    "BDORDEMFRETELANC100", "BDALIQICMSFIL", "BDBCICMSC197ACAO", "BDALIQICMSC197ACAO", "BDVALORICMSC197ACAO",
    "BDALIQICMSC197", "BDCODOBSC195", "BDCODAJUC197", "BDDESCCOMPLC197", "BDBCICMSD197ACAO", "BDALIQICMSD197ACAO",
    "BDVALORICMSD197ACAO", "BDALIQICMSD197", "BDCODOBSD195", "BDCODAJUD197", "BDDESCCOMPLD197", "BDBCICMSC597ACAO",
    "BDALIQICMSC597ACAO", "BDVALORICMSC597ACAO", "BDALIQICMSC597", "BDCODOBSC595", "BDCODAJUC597",
    "BDDESCCOMPLC597", "BDAGRUPC197", "BDAGRUPC597", "BDBENEFICIO", "BDBENEFICIOD197", "BDBENEFICIOC597",
    "BDAPENASGERARC195", "BDBCRETPISACAO", "BDALIQRETPISACAO", "BDALIQRETPIS", "BDVALORRETPISACAO",
    "BDCODRECRETPISACAO", "BDCODRECRETPIS", "BDBCRETCOFINSACAO", "BDALIQRETCOFINSACAO", "BDALIQRETCOFINS",
    "BDVALORRETCOFINSACAO", "BDCODRECRETCOFINSACAO", "BDCODRECRETCOFINS", "BDBCRETCSLLACAO", "BDALIQRETCSLLACAO",
    "BDALIQRETCSLL", "BDVALORRETCSLLACAO", "BDCODRECRETCSLLACAO", "BDCODRECRETCSLL", "BDBCRETIRRFACAO",
    "BDALIQRETIRRFACAO", "BDALIQRETIRRF", "BDVALORRETIRRFACAO", "BDCODRECRETIRRFACAO", "BDCODRECRETIRRF",
    "BDBCRETINSSACAO", "BDALIQRETINSSACAO", "BDALIQRETINSS", "BDVALORRETINSSACAO", "BDCODRECRETINSSACAO",
    "BDCODRECRETINSS", "BDBCRETISSACAO", "BDALIQRETISSACAO", "BDALIQRETISS", "BDVALORRETISSACAO",
    "BDCODRECRETISSACAO", "BDCODRECRETISS", "BDALIQREDBCRETINSS", "BDVLRIGUALA", "BDVLRMENORQUE",
    "BDVLRMAIORQUE", "BDCNPJTER", "BDNOMETER", "BDPRURALTER", "BDALIQFUNRURALACAO", "BDALIQFPASACAO",
    "BDALIQGILRATACAO", "BDALIQFUNRURAL", "BDALIQGILRAT", "BDALIQFPAS", "BDATLNFCOMFUNRURACAO",
    "BDCODNATFLANCACAO", "BDCODSAIDA", "BDDESCPROD", "BDDESCRICAOUNICA", "BDCODIGOEAN", "BDPRODVINC",
    "BDCODTIPI", "BDALIQREDBCICMS", "BDALIQREDBCPIS", "BDALIQREDBCCOFINS", "BDNOMEOBS", "BDBCISSACAO",
    "BDALIQISSACAO", "BDALIQISS", "BDVALORISSACAO", "BDLANCAREMISSACAO", "BDCODNATRENDPIS", "BDCODNATRENDCOFINS",
    "BDCODNATRENDCSLL", "BDCODNATRENDIRRF", "BDCODNATRENDPISACAO", "BDCODNATRENDCOFINSACAO",
    "BDCODNATRENDCSLLACAO", "BDCODNATRENDIRRFACAO", "BDALIQICMSSTRETACAO", "BDALIQICMSSTRET",
    "BDVALORICMSSTRETACAO", "BDBCICMSSTRETACAO", "BDALIQICMSEFETIVOACAO", "BDALIQICMSEFETIVO",
    "BDVALORICMSEFETIVOACAO", "BDBCICMSEFETIVOACAO", "BDORDEMINDCOM", "BDCODDESCINFCOM", "BDCONDPGTOFIL",
    "BDCONDPGTOACAO", "BDMANTERPARCELASACAO", "BDCODIGOPLAACAO", "BDALIQFCPOPACAO", "BDALIQFCPOP",
    "BDBCFCPOPACAO", "BDVALORFCPOPACAO", "BDRETTIPONATREC", "BDRETCODIND_NAT_RET", "BDCODCEST",
    "BDALIQICMSMONOFASICOACAO", "BDALIQICMSMONOFASICO", "BDVALORICMSMONOFASICOACAO", "BDBCICMSMONOFASICOACAO",
    "BDINDICADOROBRA", "BDCNO", "BDORDEMTAB6_TPSER", "BDCODATVM", "BDCODCID", "BDNOMEOBSC595", "BDORDEM",
    "BDORDENACAO",
};

// The clause of the kinds of rows a kind of application loads.
TTextoSQL ClausulaTipo(TTipoLancTroca prTipo) {
  switch (prTipo) {
    case tltEntradas: return TTextoSQL(" (T.BDTIPOLAN in (0,1)) ");
    case tltSaidas: return TTextoSQL(" (T.BDTIPOLAN in (0,2)) ");
    case tltRedZ: return TTextoSQL(" (T.BDTIPOLAN in (3)) ");
    case tltServicos: return TTextoSQL(" (T.BDTIPOLAN in (4,5,6)) ");
    case tltServEmi: return TTextoSQL(" (T.BDTIPOLAN in (4,5)) ");
    case tltServRec: return TTextoSQL(" (T.BDTIPOLAN in (4,6)) ");
    default: return {};
  }
}

// "... left outer join (select plan, key, 'TRUE'/'FALSE' from the list table grouped) A on ..."
void JuntaFlagLista(TTextoSQL& w, const char* prTabela, const char* prColuna, const char* prApelido, int prPlano) {
  w << " left outer join (select X.BDCODPLATROCA, X.BDCHAVE, iif(sum(X.";
  w.Identificador(prColuna) << ") > 0, 'TRUE', 'FALSE') as BDFILTRA from ";
  w.Identificador(prTabela) << " X";
  if (prPlano > 0) w << " where X.BDCODPLATROCA = " << prPlano;
  w << " group by X.BDCODPLATROCA, X.BDCHAVE) ";
  w.Identificador(prApelido) << " on (";
  w.Identificador(std::string(prApelido) + ".BDCODPLATROCA") << " = PL.BDCODPLATROCA and ";
  w.Identificador(std::string(prApelido) + ".BDCHAVE") << " = PL.BDCHAVE)";
}

// Whether the company has a plan in force in the month (the plans SP_CONSULTA_PLANO_TROCA answers),
// read by the plans' key: without one the rows of every plan are none of its business.
bool PlanoEmVigor(TConexaoBanco& prConexao, int prCodEmp, int prReferencia) {
  TTextoSQL w("select first 1 1 from OKA_EMP_TPLANOTROCA P where P.BDCODEMP = ");
  w << prCodEmp << " and P.BDREFINI <= " << prReferencia << " and (P.BDREFFIM is null or P.BDREFFIM >= "
    << prReferencia << ")";
  return !prConexao.ConsultaSQL(w.Texto()).empty();
}

}  // namespace uOKA_BASE_TPLANOACOESTROCADBMGR_

using namespace uOKA_BASE_TPLANOACOESTROCADBMGR_;

void TOKA_BASE_TPLANOACOESTROCAMGR::SetAvisaChaveIndevida(bool prAvisa) { sAvisaChaveIndevida = prAvisa; }
bool TOKA_BASE_TPLANOACOESTROCAMGR::GetAvisaChaveIndevida() { return sAvisaChaveIndevida; }

// ---- life cycle

bool TOKA_BASE_TPLANOACOESTROCAMGR::Inicializa() {
  TOKA_BASE_TPLANOACOESTROCA::Inicializa();
  FCacheNATOP = NovaLista(true, true);
  FlistaPlanoAcoes = NovaLista(false, true);
  FListaChavesErradas = NovaLista(false, true);
  FSLMsgBaixaAgrupadaPropria = NovaLista(false, true);
  FSLMsgBaixaAgrupada = FSLMsgBaixaAgrupadaPropria.get();
  FListParametro.reset();
  FDAOEmpresaSQL = nullptr;
  FInconsistencias = nullptr;
  FFiltrosTelaTroca = nullptr;
  FCodEmp = 0;
  FListaAcoes = nullptr;
  FListaAcoesPropria.reset();
  FDataIni = FDataFin = nullptr;
  FListaChaveRecno.reset();
  FTipoIntImp = nullptr;
  FListaChavesContabilizar = FListaChavesCondPgto = nullptr;
  FListaProp.clear();
  FListaTypes.clear();
  FCountP = 0;
  FPropList = nullptr;
  FDAOSubtracaoBC = nullptr;
  FDAOSomaBC = nullptr;
  FDAONatOpe = nullptr;
  FDAOProdutos = nullptr;
  FSLSql.reset();
  FSLSql_BeforePreContab = nullptr;
  FListaCamposTerProd.reset();
  FListaProdPlano.reset();
  FListaProdBase.reset();
  FTrocaAbortada = trocaNenhum;
  FMensagemTrocaAbortada.clear();
  FListaProdutosExistentes = nullptr;
  FTipoLan = 0;
  FPlanoAtual = nullptr;
  FFiltro.reset();
  FCalculouFreteSaida = FCalculouFreteEntrada = FCalculouDifalSaida = FCalculouDifalEntrada = false;
  FListaChavesReducaoZImportacao = nullptr;
  FListaReducaoZPropria.reset();
  FWhereCacheProdutosEntrada.clear();
  FCodPlaTroca = 0;
  FReferencia = 0;
  FMensagemAntProd.clear();
  FMensagemAntItem.clear();
  FMensagemAntLanc.clear();
  FMensagemAntRedZ.clear();
  FAddMensagem = false;
  FPlanoTrocaNaConsulta = false;
  FListaCFOP.clear();
  FZerarFCP = false;
  FListaPlaTrocas.reset();
  FIndiceProximoPlano = 0;
  FPossuiDadosC195C197 = FPossuiDadosC595C597 = false;
  FAgrupProdC197 = FAgrupProdC597 = 0;
  FLancarEmICMSAcao = FLancarEmIPIAcao = FValorICMSSTAcao = 0;
  FZerarVlr = false;
  FCargaAtual.clear();
  FQtdCargas = 0;
  FLinhasSemQtdFiltro.clear();
  SetChave(0);
  SetAplicouAcaoAliqICMS(false);
  SetAplicouAcaoBaseICMS(false);
  SetAplicouAcaoValorICMS(false);
  return true;
}

// What the manager owns goes with it: the lists through their owners, the loaded rows, registries,
// builders and log writer as its components. The wrong-key lines are written by the run's finish
// step (Finaliza), never here: a destructor must not fail.
TOKA_BASE_TPLANOACOESTROCAMGR::~TOKA_BASE_TPLANOACOESTROCAMGR() {
  FPlanoAtual = nullptr;
  FListParametro.reset();
  FlistaPlanoAcoes.reset();
}

// ---- loading

void TOKA_BASE_TPLANOACOESTROCAMGR::SetDAOAcoesExistentes(int prCodEmp, int prReferencia, int prChave,
                                                          TFiltrosTelaTroca* prFiltrosTelaTroca,
                                                          TTipoLancTroca prTipoLan, int prCodPlaTroca) {
  if (!FDAOAcoesExistentes) FDAOAcoesExistentes = CreateMgr(this, false, false);
  const int wPlano = prCodPlaTroca < 1 ? 0 : prCodPlaTroca;
  // The rows stay only when exactly the same rows were asked for.
  const std::string wCarga = std::to_string(prCodEmp) + "|" + std::to_string(prReferencia) + "|" +
                             std::to_string(wPlano) + "|" + std::to_string(prTipoLan) + "|" +
                             std::to_string(prChave < 1 ? 0 : prChave);
  if (wCarga == FCargaAtual) return;

  SetCodEmp(prCodEmp);
  FReferencia = prReferencia;
  FCodPlaTroca = wPlano;
  TTextoSQL wWhere;
  if (prChave > 0) wWhere << " T.BDCHAVE = " << prChave;
  const TTextoSQL wTipo = ClausulaTipo(prTipoLan);
  if (!wTipo.Vazio()) {
    if (!wWhere.Vazio()) wWhere << " and ";
    wWhere << wTipo;
  }
  FCargaAtual.clear();  // a load that fails leaves nothing taken as loaded
  // A company without a plan in force in the month (most of an office's) loads no rows: the plans'
  // query, joined to every list and registry a row names, is not even prepared.
  if (FCodPlaTroca == 0 && !PlanoEmVigor(FDAOAcoesExistentes->Conexao(), prCodEmp, prReferencia))
    FDAOAcoesExistentes->Close();
  else
    FDAOAcoesExistentes->CommandText(GetSQLAcoesExistentes(prReferencia, wWhere, FCodPlaTroca));
  ++FQtdCargas;

  if (!FListaPlaTrocas) FListaPlaTrocas = NovaLista(false, false);
  FListaPlaTrocas->Clear();
  TTextoSQL wPlanos;
  if (FCodPlaTroca == 0) {
    int wUltimo = 0;
    bool wPrimeiro = true;
    for (FDAOAcoesExistentes->First(); !FDAOAcoesExistentes->Eof(); FDAOAcoesExistentes->Next()) {
      const int p = FDAOAcoesExistentes->GetCODPLATROCA();
      if (!wPrimeiro && p == wUltimo) continue;
      if (!wPrimeiro) wPlanos << ",";
      wPlanos << p;
      FListaPlaTrocas->Add(std::to_string(p));
      wUltimo = p;
      wPrimeiro = false;
    }
  }
  TTextoSQL wWhereListas = wWhere;
  if (FCodPlaTroca > 0 || !wPlanos.Vazio()) {
    if (!wWhereListas.Vazio()) wWhereListas << " AND ";
    if (FCodPlaTroca > 0)
      wWhereListas << " T.BDCODPLATROCA = " << FCodPlaTroca << " ";
    else
      wWhereListas << " T.BDCODPLATROCA IN(" << wPlanos << ") ";
  }
  FDAOAcoesExistentes->First();
  // A company without plan rows (most of an office's) has nothing to apply: its lists and sums stay
  // closed instead of running the plan's query again under each of them (and, without a plan to
  // restrict to, reading the sums of every company's plans). A row read later from its table
  // counts its own lists.
  const bool wSemLinhas = FDAOAcoesExistentes->IsEmpty();
  for (TOKA_BASE_TPLANOACOESTROCA_F11MGR* l : {FDAOAcoesExistentes->GetParticipantes(), FDAOAcoesExistentes->GetNCM()})
    if (wSemLinhas) {
      l->Close();
    } else {
      l->loadActions(SQLAcoesExistentes(prReferencia, wWhereListas, FCodPlaTroca));
    }

  if (!FListaCamposTerProd) {
    FListaCamposTerProd = NovaLista(false, false);
    FListaCamposTerProd->AddStrings({"SCODSAIDA", "SCODENTRADA", "SDESCPROD", "SCODEAN", "IORIGEMPROD"});
    FListaCamposTerProd->Sort();
    FListaCamposTerProd->SetSorted(true);
  }

  TComponent* wDono = Owner() ? Owner() : this;
  TObjListaDAOConsulta* wLista = GetObjListaDaoConsulta();
  FDAOSubtracaoBC = wSemLinhas ? nullptr
                               : TOKA_BASE_TSUBTRACAOBCMGR::GetDAOSubtracaoBC(wDono, wLista, FCodPlaTroca, wWhereListas);
  FDAOSomaBC = wSemLinhas ? nullptr : TOKA_BASE_TSOMABCMGR::GetDAOSomaBC(wDono, wLista, FCodPlaTroca, wWhereListas);
  FDAONatOpe = TNaturezaOperacaoMGR::GetDAONaturezaOperacao(wDono, wLista, {});
  if (FDAONatOpe && FDAONatOpe->IsEmpty() && FDAONatOpe->GetDAONaturezaOperacaoExistentes())
    FDAONatOpe = FDAONatOpe->GetDAONaturezaOperacaoExistentes();
  if (!FDAONatOpe) {
    // Without a consultation list the natures are this manager's own existing natures.
    if (!FDAONaturezaOperacao) {
      FDAONaturezaOperacao = TNaturezaOperacaoMGR::CreateMGR(this, false);
      FDAONaturezaOperacao->SetDAONaturezaOperacaoExistente({});
    }
    FDAONatOpe = NaturezasProprias();
  }
  FDAOProdutos = TCADPRO_VINCMGR::GetDAOProduto(wDono, prCodEmp, wLista);

  if (!FDAONCM) {
    FDAONCM = TNCMMGR::CreateMgr(this, false);
    FDAONCM->SetDAONCMExistentes();
  }
  if (!FDAOOKA_BASE_TTABCSTICMS) {
    FDAOOKA_BASE_TTABCSTICMS = TOKA_BASE_TTABCSTICMSMGR::CreateMgr(this, false);
    FDAOOKA_BASE_TTABCSTCOF = TOKA_BASE_TTABCSTCOFMGR::CreateMgr(this, false);
    FDAOOKA_BASE_TTABCSTPIS = TOKA_BASE_TTABCSTPISMGR::CreateMgr(this, false);
    FDAOOKA_BASE_TTABCSTIPI = TOKA_BASE_TTABCSTIPIMGR::CreateMgr(this, false);
  }
  FFiltrosTelaTroca = prFiltrosTelaTroca;
  SetCodEmp(prCodEmp);

  if (!FListaAcoes) {
    FListaAcoesPropria = NovaLista(true, false);
    FListaAcoes = FListaAcoesPropria.get();
  }
  FListaAcoes->Clear();
  if (!FListaChaveRecno) FListaChaveRecno = NovaLista(true, true);
  FListaChaveRecno->Clear();
  SetListaChaveRecnoExistentes();

  // The in-memory rows and the memo belong to the rows replaced.
  FPlanoAtual = nullptr;
  FlistaPlanoAcoes->Clear();
  if (FListParametro) FListParametro->Clear();
  FIndiceProximoPlano = 0;

  // A row without a filter count matches lines of every kind and never its own: report it.
  FLinhasSemQtdFiltro.clear();
  for (FDAOAcoesExistentes->First(); !FDAOAcoesExistentes->Eof(); FDAOAcoesExistentes->Next()) {
    if (FDAOAcoesExistentes->GetQTDFILTRO() > 0) continue;
    const std::string wLinha = "Plano " + std::to_string(FDAOAcoesExistentes->GetCODPLATROCA()) + ", chave " +
                               std::to_string(FDAOAcoesExistentes->GetCHAVE()) +
                               ": linha sem a quantidade de filtros; ela vale para lançamentos de qualquer tipo!";
    FLinhasSemQtdFiltro.push_back(wLinha);
    if (FInconsistencias) FInconsistencias->Add_Atencao(wLinha);
  }
  FDAOAcoesExistentes->First();
  FCargaAtual = wCarga;
}

TTextoSQL TOKA_BASE_TPLANOACOESTROCAMGR::SQLAcoesExistentes(int prReferencia, const TTextoSQL& prWhere,
                                                            int prCodPlaTroca) {
  TTextoSQL wIn(
      "select T.*, NCM.BDNOMENCM, NCM.BDCLASSIFICACAO, TER.BDCGCTER as BDCNPJTER, TER.BDNOMETER, "
      "TER.BDPRURALTER, V.BDCODSAIDA, V.BDDESCPROD, iif(V.BDCODPROD is null, 'FALSE', 'TRUE') as BDPRODVINC, "
      "P.BDDESCRICAOUNICA, P.BDCODIGOEAN, "
      "(select first 1 O5.BDNOMEOBS from OKA_BASE_TOBSERVACAO O5 where O5.BDCODOBS = T.BDCODOBSC595) "
      "as BDNOMEOBSC595, OBS.BDNOMEOBS as BDNOMEOBS, "
      "OID.BDCODINDCOM || ' - ' || SUBSTRING(OID.BDDESCRICAOINDCOM from 1 FOR 96) as BDCODDESCINFCOM, "
      "lpad(T.BDQTDFILTRO, 3, '0') || '.' || coalesce(T.BDCODNAT, '0') as BDORDENACAO, ");
  if (prCodPlaTroca > 0)
    wIn << "0 BDORDEM from OKA_BASE_TPLANOACOESTROCA T ";
  else
    // A plan's position among the company's plans: plans with the same order number stay apart,
    // so each plan's rows come in one block.
    wIn << "PLANO.BDORDEM from OKA_BASE_TPLANOACOESTROCA T join (select X.BDCODPLATROCA, row_number() over "
           "(order by X.BDORDEM, X.BDCODPLATROCA) as BDORDEM from SP_CONSULTA_PLANO_TROCA("
        << FCodEmp << ", " << prReferencia << ") X) PLANO on (T.BDCODPLATROCA = PLANO.BDCODPLATROCA) ";
  wIn << "left outer join TNCM NCM on (NCM.BDNCMPROD = T.BDNCMPROD) "
         "left outer join VW_TTERCEIRO TER on (TER.BDCODTER = T.BDCODTER) "
         "left outer join TCADPRO_VINC V on (V.BDCODEMP = "
      << FCodEmp
      << " and V.BDCODPROD = cast(T.BDCODPROD as varchar(60))) "
         "left outer join TCADPRO P on (P.BDCODPROD = T.BDCODPROD) "
         "left outer join OKA_BASE_TOBSERVACAO OBS on (OBS.BDCODOBS = T.BDCODOBSC195) "
         "left outer join OKA_BASE_TTABINDCOMPJ OID on (OID.BDORDEMINDCOM = T.BDORDEMINDCOM) ";
  const bool wCond = !Trim(prWhere.Texto()).empty();
  if (prCodPlaTroca > 0) {
    wIn << "where (T.BDCODPLATROCA = " << prCodPlaTroca << ")";
    if (wCond) wIn << " AND " << prWhere;
  } else if (wCond) {
    wIn << "where " << prWhere;
  }

  TTextoSQL w("select COALESCE(PL.BDTERPJPF,0) BDTERPJPF, Coalesce(PL.BDCONSUFINALFIL,-1) BDCONSUFINALFIL, "
              "Coalesce(PL.BDCODAQUIRURACAO, -1) BDCODAQUIRURACAO, '' BDCODENTRADA");
  for (const char* c : cColunasCarga) {
    w << ", ";
    w.Identificador(std::string("PL.") + c);
  }
  w << ", CF.BDCFOPS, NR1.BDDATAINI as BDDATAINIPIS, NR1.BDDATAFIM as BDDATAFIMPIS, "
       "NR2.BDDATAINI as BDDATAINICOFINS, NR2.BDDATAFIM as BDDATAFIMCOFINS, "
       "NR3.BDDATAINI as BDDATAINICSLL, NR3.BDDATAFIM as BDDATAFIMCSLL, "
       "NR4.BDDATAINI as BDDATAINIIRRF, NR4.BDDATAFIM as BDDATAFIMIRRF, "
       "coalesce(FTER.BDFILTRA, 'FALSE') as BDFILTRAF11TER, coalesce(FNAT.BDFILTRA, 'FALSE') as BDFILTRAF11NAT, "
       "coalesce(FNCM.BDFILTRA, 'FALSE') as BDFILTRAF11NCM from ("
    << wIn
    << ") PL left outer join OKA_SP_PLANO_TROCA_LISTA_CFOPS(PL.BDCODPLATROCA, PL.BDCHAVE) CF on "
       "(CF.BDCODPLATROCA = PL.BDCODPLATROCA and CF.BDCHAVE = PL.BDCHAVE) "
       "left outer join OKA_BASE_TNATREND NR1 on (NR1.BDCODNATREND = PL.BDCODNATRENDPIS) "
       "left outer join OKA_BASE_TNATREND NR2 on (NR2.BDCODNATREND = PL.BDCODNATRENDCOFINS) "
       "left outer join OKA_BASE_TNATREND NR3 on (NR3.BDCODNATREND = PL.BDCODNATRENDCSLL) "
       "left outer join OKA_BASE_TNATREND NR4 on (NR4.BDCODNATREND = PL.BDCODNATRENDIRRF)";
  JuntaFlagLista(w, "OKA_BASE_TPLANOACOESTROCA_TER", "BDCODTER", "FTER", prCodPlaTroca);
  JuntaFlagLista(w, "OKA_BASE_TPLANOACOESTROCACFOPS", "BDCODNAT", "FNAT", prCodPlaTroca);
  JuntaFlagLista(w, "OKA_BASE_TPLANOACOESTROCA_NCM", "BDNCMPROD", "FNCM", prCodPlaTroca);
  w << " order by BDORDEM asc, bdordenacao desc";
  return w;
}

TNaturezaOperacaoMGR* TOKA_BASE_TPLANOACOESTROCAMGR::NaturezasProprias() const {
  if (!FDAONaturezaOperacao) return nullptr;
  TNaturezaOperacaoMGR* w = FDAONaturezaOperacao->GetDAONaturezaOperacaoExistentes();
  return w ? w : FDAONaturezaOperacao;
}

void TOKA_BASE_TPLANOACOESTROCAMGR::SetDAOExistentes() {
  // The loaded rows may be matching with the natures being replaced.
  const bool wNatOpePropria = FDAONatOpe && FDAONatOpe == NaturezasProprias();
  delete FDAONaturezaOperacao;
  FDAONaturezaOperacao = TNaturezaOperacaoMGR::CreateMGR(this, false);
  FDAONaturezaOperacao->SetDAONaturezaOperacaoExistente({});
  if (wNatOpePropria) FDAONatOpe = NaturezasProprias();
  delete FDAONCM;
  FDAONCM = TNCMMGR::CreateMgr(this, false);
  FDAONCM->SetDAONCMExistentes();
}

void TOKA_BASE_TPLANOACOESTROCAMGR::SetListaChaveRecnoExistentes() {
  if (!FListaChaveRecno) FListaChaveRecno = NovaLista(true, true);
  FListaChaveRecno->Clear();
  if (!FDAOAcoesExistentes) return;
  auto& d = *FDAOAcoesExistentes;
  d.Last();
  for (d.First(); !d.Eof(); d.Next())
    FListaChaveRecno->AddObject(std::to_string(d.GetCODPLATROCA()) + "." + std::to_string(d.GetCHAVE()),
                                new TGuardaRecno(d.GetCHAVE(), d.GetRecNo()));
  d.First();
}

int TOKA_BASE_TPLANOACOESTROCAMGR::GetRecnoListaChavesExistentes(int prChave, TDAOFactory* prDAOPlano,
                                                                 TDAOFactory* prDAORegistro, int prCodPlano) {
  std::string wTexto;
  if (prCodPlano > 0)
    wTexto = std::to_string(prCodPlano) + "." + std::to_string(prChave);
  else if (FPlanoAtual)
    wTexto = std::to_string(FPlanoAtual->BDCODPLATROCA) + "." + std::to_string(FPlanoAtual->BDCHAVE);
  int i = -1;
  if (wTexto.empty() || !FListaChaveRecno || !FListaChaveRecno->Find(wTexto, i))
    throw Exception("Chave " + std::to_string(prChave) + " do plano de trocas não está entre as linhas carregadas" +
                    (wTexto.empty() ? std::string() : " (" + wTexto + ")") + ".");
  const int wRecno = static_cast<TGuardaRecno*>(FListaChaveRecno->Objects(i))->Recno;
  if (prDAOPlano) {
    prDAOPlano->SetRecNo(wRecno);
    if (prDAOPlano->FieldByName("BDCHAVE").AsInteger() != prChave) AdicionaChaveErrada(prDAOPlano, prDAORegistro, prChave);
  }
  return wRecno;
}

void TOKA_BASE_TPLANOACOESTROCAMGR::AdicionaChaveErrada(TDAOFactory* prDAOPlano, TDAOFactory* prDAORegistro,
                                                        int prChave) {
  const int wPlano = prDAOPlano->FieldByName("BDCODPLATROCA").AsInteger();
  const int wChaveLinha = prDAOPlano->FieldByName("BDCHAVE").AsInteger();
  std::string w = "Plano: " + std::to_string(wPlano) + " - Chave de troca aplicada: " + std::to_string(wChaveLinha) +
                  ", Chave de troca esperada " + std::to_string(prChave);
  if (prDAORegistro) {
    std::string wRotulo = prDAORegistro->GetDescricaoTreeViewImportacao();
    for (TDAOFactory* p = prDAORegistro->GetParent(); wRotulo.empty() && p; p = p->GetParent())
      wRotulo = p->GetDescricaoTreeViewImportacao();
    if (wRotulo.empty()) wRotulo = prDAORegistro->GetTableNamePhysicist();
    w += " | " + wRotulo;
    const std::pair<const char*, const char*> cCampos[] = {
        {"BDCODEMP", " - Empresa: "}, {"BDCHAVE", " - Chave: "}, {"BDORDEM", " - Ordem: "}, {"BDORDEMPRO", " - Produto: "}};
    for (const auto& [c, r] : cCampos) {
      TField* f = prDAORegistro->FindField(c);
      if (f && !Trim(f->AsString()).empty()) w += r + Trim(f->AsString());
    }
  }
  if (FListaChavesErradas->IndexOf(w) >= 0) return;
  if (FListaChavesErradas->Count() == 0 && sAvisaChaveIndevida && !TAmbiente::GetDesassistido())
    DlgErroOk("Está sendo aplicado uma chave indevida do plano de trocas no lançamento: Chave aplicada " +
              std::to_string(wChaveLinha) + ", plano de trocas aplicado " + std::to_string(wPlano) +
              ", chave do plano esperada " + std::to_string(prChave) + ".");
  FListaChavesErradas->Add(w);
}

bool TOKA_BASE_TPLANOACOESTROCAMGR::RecontaFiltros(int prPlano, int prChave) {
  TComponent wDono(nullptr);
  auto* m = CreateMgr(&wDono, true, false);
  TTextoSQL w("select * from OKA_BASE_TPLANOACOESTROCA where BDCODPLATROCA = ");
  w << prPlano << " and BDCHAVE = " << prChave;
  m->CommandText(w.Texto());
  if (m->IsEmpty()) return false;
  m->Edit();
  m->AtualizaQtdFiltro();
  m->Post();
  return true;
}

int TOKA_BASE_TPLANOACOESTROCAMGR::GetNovaChave(int prPlano) {
  return TYKMetodosClient(&Conexao()).GetChaveAcoesTroca(prPlano);
}

bool TOKA_BASE_TPLANOACOESTROCAMGR::VerificaListaCFOP(int prPlano, int prChave) {
  FListaCFOP.clear();
  TTextoSQL w(
      "select N.BDCODNAT from OKA_BASE_TPLANOACOESTROCACFOPS N "
      "join OKA_BASE_TNATOP P on (N.BDCODNAT = P.BDCODNAT) where N.BDCODPLATROCA = ");
  w << prPlano << " and N.BDCHAVE = " << prChave
    << " and ((P.BDDEVOLUCAO = 'TRUE') or (P.BDDEVOL = 'TRUE')) order by N.BDCODNAT";
  for (const auto& r : Conexao().ConsultaSQL(w.Texto()))
    FListaCFOP += (FListaCFOP.empty() ? "" : ",") + std::to_string(r[0].AsInteger());
  if (FListaCFOP.empty()) return false;
  FListaCFOP = "(" + FListaCFOP + ")";
  return true;
}

bool TOKA_BASE_TPLANOACOESTROCAMGR::GetPossuiAcoesReteDed() {
  for (const char* c : {"BDVALORRETPISACAO", "BDVALORRETCOFINSACAO", "BDVALORRETCSLLACAO", "BDVALORRETISSACAO"})
    if (FieldByName(c).AsInteger() > 0) return true;
  for (const char* c : {"BDCODRECRETCOFINSACAO", "BDCODRECRETCSLLACAO", "BDCODRECRETISSACAO", "BDCODRECRETPISACAO",
                        "BDCODNATRENDPISACAO", "BDCODNATRENDCOFINSACAO", "BDCODNATRENDCSLLACAO",
                        "BDCODRECRETIRRFACAO", "BDVALORRETIRRFACAO"})
    if (FieldByName(c).AsInteger() >= 1) return true;
  return false;
}

TOKA_BASE_TPLANOACOESTROCA_F11MGR* TOKA_BASE_TPLANOACOESTROCA_F11MGR::CreateMgr(TComponent* prOwner,
                                                                                const std::string& prCampo,
                                                                                bool prCad, bool prIntegracao) {
  const bool wTer = prCampo == "PARTICIPANTE";
  const std::string wTabela = wTer ? "OKA_BASE_TPLANOACOESTROCA_TER" : "OKA_BASE_TPLANOACOESTROCA_NCM";
  auto* w = CriaMgrTabela<TOKA_BASE_TPLANOACOESTROCA_F11MGR>(
      prOwner, LigacaoTabela(wTabela, prCad, prIntegracao, false, "", "tb" + wTabela));
  w->FTabela = wTabela;
  w->FColuna = wTer ? "BDCODTER" : "BDNCMPROD";
  return w;
}

void TOKA_BASE_TPLANOACOESTROCA_F11MGR::load(int prPlano, int prChave) {
  TTextoSQL w("SELECT T.* FROM ");
  w.Identificador(FTabela);
  w << " T WHERE T.BDCODPLATROCA = " << prPlano << " AND T.BDCHAVE = " << prChave;
  CommandText(w.Texto());
}

void TOKA_BASE_TPLANOACOESTROCA_F11MGR::loadActions(const TTextoSQL& prSQL) {
  TTextoSQL w;
  if (EhParticipante()) {
    w << "select TER.BDCODPLATROCA, TER.BDCHAVE, TER.BDCODTER, T.BDCGCTER as BDCNPJTER, T.BDNOME as BDNOMETER "
         "from ("
      << prSQL
      << ") PL join OKA_BASE_TPLANOACOESTROCA_TER TER on (TER.BDCODPLATROCA = PL.BDCODPLATROCA and "
         "TER.BDCHAVE = PL.BDCHAVE) left outer join VW_TTERCEIRO_SIMPLES T on (T.BDCODTER = TER.BDCODTER) ";
  } else {
    // An NCM of a list that the registry lacks keeps its key.
    w << "select NCM.BDCODPLATROCA, NCM.BDCHAVE, NCM.BDNCMPROD, TNCM.BDNOMENCM, TNCM.BDCLASSIFICACAO from ("
      << prSQL
      << ") PL join OKA_BASE_TPLANOACOESTROCA_NCM NCM on (NCM.BDCODPLATROCA = PL.BDCODPLATROCA and "
         "NCM.BDCHAVE = PL.BDCHAVE) left outer join TNCM on (TNCM.BDNCMPROD = NCM.BDNCMPROD) ";
  }
  w << "order by 1, 2, 3";
  CommandText(w.Texto());
}

void TOKA_BASE_TPLANOACOESTROCA_F11MGR::save(int prCodPlaTroca, int prChave, const TEdit_Codigo_Search_KVT& prEdit) {
  TTextoSQL wDel("DELETE FROM ");
  wDel.Identificador(FTabela);
  wDel << " WHERE BDCODPLATROCA = " << prCodPlaTroca << " AND BDCHAVE = " << prChave;
  CommandText(wDel.Texto(), eaExecute, 0);
  auto wInsere = [&](int prCodigo) {
    TTextoSQL w("INSERT INTO ");
    w.Identificador(FTabela);
    w << " (BDCODPLATROCA, BDCHAVE, ";
    w.Identificador(FColuna);
    w << ") VALUES (" << prCodPlaTroca << ", " << prChave << ", " << prCodigo << ")";
    CommandText(w.Texto(), eaExecute, 0);
  };
  if (prEdit.GetCodigo() < 1) {
    for (int c : prEdit.GetListaSelecionados()) wInsere(c);
  } else {
    wInsere(prEdit.GetCodigo());
  }
  TOKA_BASE_TPLANOACOESTROCAMGR::RecontaFiltros(prCodPlaTroca, prChave);
}

namespace uOKA_BASE_TPLANOACOESTROCADBMGR_ {

// Rows of table prTabela for the plan rows of plan prPlano (every plan when not above 0) meeting
// prWhere.
std::string SQLBaseComposta(const char* prTabela, int prPlano, const TTextoSQL& prWhere) {
  TTextoSQL w("select S.* from ");
  w.Identificador(prTabela);
  w << " S join (select T.BDCODPLATROCA, T.BDCHAVE from OKA_BASE_TPLANOACOESTROCA T";
  if (prPlano > 0) w << " where T.BDCODPLATROCA = " << prPlano;
  if (!Trim(prWhere.Texto()).empty()) w << (prPlano > 0 ? TTextoSQL(" and ") : TTextoSQL(" where ")) << prWhere;
  w << ") P on (P.BDCODPLATROCA = S.BDCODPLATROCA and P.BDCHAVE = S.BDCHAVE)"
       " order by S.BDCODPLATROCA, S.BDCHAVE, S.BDCODTPIMP";
  return w.Texto();
}

template <class T>
T* ObjetoDaLista(TComponent* prOwner, TObjListaDAOConsulta* prLista, int prPlano, const TTextoSQL& prWhere,
                 void (T::*prAbre)(int, const TTextoSQL&)) {
  if (!prLista) return nullptr;
  if (T* w = prLista->GetDAO<T>()) return w;
  T* w = T::CreateMgr(prOwner, false, false);
  w->SetObjListaDaoConsulta(prLista);
  (w->*prAbre)(prPlano, prWhere);
  return w;
}

}  // namespace uOKA_BASE_TPLANOACOESTROCADBMGR_

using namespace uOKA_BASE_TPLANOACOESTROCADBMGR_;

TOKA_BASE_TSOMABCMGR* TOKA_BASE_TSOMABCMGR::CreateMgr(TComponent* prOwner, bool prCad, bool prIntegracao) {
  return CriaMgrTabela<TOKA_BASE_TSOMABCMGR>(
      prOwner, LigacaoTabela("OKA_BASE_TSOMABC", prCad, prIntegracao, false, "", "tbOKA_BASE_TSOMABC"));
}

std::string TOKA_BASE_TSOMABCMGR::GetSQLSomaBCExistentes(int prCodPlaTroca, const TTextoSQL& prWhere) {
  return SQLBaseComposta("OKA_BASE_TSOMABC", prCodPlaTroca, prWhere);
}

void TOKA_BASE_TSOMABCMGR::SetDAOSomaBCExistentes(int prCodPlaTroca, const TTextoSQL& prWhere) {
  AdicionarListaDAOConsulta();
  CommandText(GetSQLSomaBCExistentes(prCodPlaTroca, prWhere));
}

TOKA_BASE_TSOMABCMGR* TOKA_BASE_TSOMABCMGR::GetDAOSomaBC(TComponent* prOwner, TObjListaDAOConsulta* prLista,
                                                         int prCodPlaTroca, const TTextoSQL& prWhere) {
  return ObjetoDaLista<TOKA_BASE_TSOMABCMGR>(prOwner, prLista, prCodPlaTroca, prWhere,
                                             &TOKA_BASE_TSOMABCMGR::SetDAOSomaBCExistentes);
}

TOKA_BASE_TSUBTRACAOBCMGR* TOKA_BASE_TSUBTRACAOBCMGR::CreateMgr(TComponent* prOwner, bool prCad, bool prIntegracao) {
  return CriaMgrTabela<TOKA_BASE_TSUBTRACAOBCMGR>(
      prOwner, LigacaoTabela("OKA_BASE_TSUBTRACAOBC", prCad, prIntegracao, false, "", "tbOKA_BASE_TSUBTRACAOBC"));
}

std::string TOKA_BASE_TSUBTRACAOBCMGR::GetSQLSubtracaoBCExistentes(int prCodPlaTroca, const TTextoSQL& prWhere) {
  return SQLBaseComposta("OKA_BASE_TSUBTRACAOBC", prCodPlaTroca, prWhere);
}

void TOKA_BASE_TSUBTRACAOBCMGR::SetDAOSubtracaoBCExistentes(int prCodPlaTroca, const TTextoSQL& prWhere) {
  AdicionarListaDAOConsulta();
  CommandText(GetSQLSubtracaoBCExistentes(prCodPlaTroca, prWhere));
}

TOKA_BASE_TSUBTRACAOBCMGR* TOKA_BASE_TSUBTRACAOBCMGR::GetDAOSubtracaoBC(TComponent* prOwner,
                                                                        TObjListaDAOConsulta* prLista,
                                                                        int prCodPlaTroca, const TTextoSQL& prWhere) {
  return ObjetoDaLista<TOKA_BASE_TSUBTRACAOBCMGR>(prOwner, prLista, prCodPlaTroca, prWhere,
                                                  &TOKA_BASE_TSUBTRACAOBCMGR::SetDAOSubtracaoBCExistentes);
}

}  // namespace escrita
