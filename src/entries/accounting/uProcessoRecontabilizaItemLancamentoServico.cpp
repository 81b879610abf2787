// Item replay of the service entries of a period.

#include "entries/accounting/uProcessoRecontabilizaItemLancamentoServico.h"

#include <cctype>
#include <iterator>
#include <memory>

#include "entries/accounting/uOKA_EMP_TMOVCCPADRAO.h"
#include "entries/accounting/uOKA_EMP_TMOVRATPADRAO.h"
#include "entries/accounting/uOKA_EMP_TMOVRATPORTIPO.h"
#include "entries/headers/uLancamentoServicoDB.h"
#include "entries/installments/uMovParSerDBMGR.h"
#include "entries/installments/uOKA_EMP_TMOVDEDPADRAO.h"
#include "entries/installments/uRetencaoServicoDBMGR.h"
#include "entries/items/uLancamentoItemServicoDB.h"
#include "entries/taxes/OKA_EMP_TCALCOPFACTORING_PADRAO.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/VerificaoDataServico.h"
#include "platform/kvt/controles/Edit_Codigo_Search_KVT.h"
#include "platform/kvt/dao/ContabilizacaoMGR.h"
#include "platform/kvt/dao/DAOFactory.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "platform/rtl/StrUtils.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/SQLMGR.h"

namespace escrita {

namespace uProcRecontItemSer {

std::string Data(TDateTime prData) { return "'" + FormatDateTime("mm/dd/yyyy", prData) + "'"; }

// "<expr> >= 'ini' [and <expr> <= 'fim']"
std::string Periodo(const std::string& prExpr, TDateTime prDataInicial, TDateTime prDataFinal) {
  std::string w = prExpr + " >= " + Data(prDataInicial);
  if (prDataFinal.Value > 0) w += " and " + prExpr + " <= " + Data(prDataFinal);
  return w;
}

bool Verdadeiro(TDAOFactory& prDAO, const char* prCampo) {
  TField* f = prDAO.FindField(prCampo);
  return f && !f->IsNull() && UpperCase(Trim(f->AsString())) == "TRUE";
}

// Puts the item manager back as the run found it, whatever happened.
struct TRestauraItem {
  TLancamentoItemServicoMGR& Item;
  ~TRestauraItem() {
    Item.SetInconsistencias(nullptr);
    Item.SetEditTer(nullptr);
    Item.SetValidarLancamento(false);
    Item.SetRecontabilizando(false);
  }
};

}  // namespace uProcRecontItemSer

TProcessoRecontabilizaItemLancamentoServico::TProcessoRecontabilizaItemLancamentoServico(TComponent* prOwner)
    : TProcessoRecontabilizaItemLancamento(prOwner) {}

bool TProcessoRecontabilizaItemLancamentoServico::GetTercCNPJMEI(const std::string& prCGCTer, int prEnqSimplesFed,
                                                                 bool prContabilizaYKPJMEI) {
  int wDigitos = 0;
  for (unsigned char c : prCGCTer)
    if (std::isdigit(c)) ++wDigitos;
  return wDigitos == 14 && prEnqSimplesFed == 3 && prContabilizaYKPJMEI;
}

std::string TProcessoRecontabilizaItemLancamentoServico::ItemSemRateio(const std::string& prAlias) {
  return "(not exists (select 1 from OKA_EMP_TMOVRATSER rat where rat.BDCODEMP = " + prAlias +
         ".BDCODEMP and rat.BDCHAVE = " + prAlias + ".BDCHAVE and rat.BDORDEM = " + prAlias +
         ".BDORDEM) or exists (select 1 from OKA_EMP_TMOVRATCCSER ratcc where ratcc.BDCODEMP = " + prAlias +
         ".BDCODEMP and ratcc.BDCHAVE = " + prAlias + ".BDCHAVE))";
}

std::string TProcessoRecontabilizaItemLancamentoServico::FiltroLancamentos(const std::string& prAlias) const {
  if (PlanoTrocaGlobal)
    return "exists (select 1 from TMP_OKA_EMP_TMOVTROCA_ONLINE troca where troca.BDCODEMP = " + prAlias +
           ".BDCODEMP and troca.BDCHAVE = " + prAlias + ".BDCHAVE)";
  return "exists (select 1 from OKA_EMP_TMOVSERITENS fi where fi.BDCODEMP = " + prAlias +
         ".BDCODEMP and fi.BDCHAVE = " + prAlias + ".BDCHAVE and " + ItemSemRateio("fi") + ")";
}

std::string TProcessoRecontabilizaItemLancamentoServico::GetSQLAtualizaRefLan(int prEmpresa, TDateTime prDataInicial,
                                                                             TDateTime prDataFinal) {
  const std::string d = TVerificaoDataServico::GetSQLCampoDataServico("mov");
  const std::string r = "(extract(year from " + d + ") * 100 + extract(month from " + d + "))";
  return "update OKA_EMP_TMOVSER mov set mov.BDREFLAN = " + r + " where mov.BDCODEMP = " + std::to_string(prEmpresa) +
         " and ((" + uProcRecontItemSer::Periodo("mov.BDDATAEMISSAO", prDataInicial, prDataFinal) + ") or (" +
         uProcRecontItemSer::Periodo("mov.BDDT_EXE_SERV", prDataInicial, prDataFinal) + ")) and " + d +
         " is not null and mov.BDREFLAN is distinct from " + r;
}

std::string TProcessoRecontabilizaItemLancamentoServico::GetSQLItens(int prEmpresa, TDateTime prDataInicial,
                                                                    TDateTime prDataFinal) const {
  const bool t = ValidandoTroca();
  const std::string d = TVerificaoDataServico::GetSQLCampoDataServico("mov");
  auto imposto = [&](const char* c) {
    return t ? MontaSQLImpostoListaTroca("it", c) + " " : std::string("it.") + c + ", ";
  };
  std::string w = "select ";
  w += t ? "case when coalesce(t.BDCODNATDE, 0) > 0 and coalesce(t.BDCODNATPARA, 0) > 0 and t.BDCODNATDE = "
           "it.BDCODNAT then cast(t.BDCODNATPARA as varchar(7)) else it.BDCODNAT end as BDCODNAT, "
         : "it.BDCODNAT, ";
  w += "it.BDCODEMP, it.BDCHAVE, it.BDORDEM, it.BDCODREC, it.BDCODOBS, it.BDVLRCONTAB, it.BDDESCONTO, "
       "it.BDALIQREDBCISSSER, it.BDBCISSSER, it.BDALIQREDISSSER, it.BDVLRISSSER, it.BDISENTASISSSER, "
       "it.BDOUTRASISSSER, it.BDBCIRSER, it.BDALIQIRSER, it.BDVLRIRSER, it.BDACREDEDUIRSER, it.BDACRECFINSER, "
       "it.BDDIGOPERNAT, it.BDPREFIXONAT, it.BDCODATVM, it.BDVLROUTRASRET, ";
  w += imposto("BDVLRPIS");
  w += imposto("BDVLRCOFINS");
  w += "it.BDORDEMNATOPSER, it.BDOBSERVACAO, mov.BDCODSITNF, mov.BDVALORNOTA, mov.BDCODTER, mov.BDDESCONTONOTA, "
       "mov.BDDATAEMISSAO, (extract(year from " + d + ") * 100 + extract(month from " + d + ")) as BDREFLAN, "
       "mov.BDTIPLAN, mov.BDCODEMPREENDIMENTO, mov.BDDT_EXE_SERV, " + GetSQLCondPgto("mov") + " as BDCONDPGTOLAN, " + d +
       " as BDDATALAN, ";
  w += t ? MontaSQLCodSCPTroca("it") : std::string("it.BDCODSCP");
  w += ", ter.BDAPELIDOTER, ter.BDNOMETER, ter.BDCGCTER, ter.BDCODCID, ter.BDENQSIMPLESFEDTER, cid.BDNOMCID, "
       "obs.BDNOMEOBS, atv.BDCONTABILIZAYK, atv.BDCONTABILIZAYKPJMEI, atv.BDAUTONOMORPA, atv.BDENVIALANCFOLHA, "
       "case when exists (select 1 from TOL_OKA_EMP_TSERINSS tnf join HDWF_EMP_TNOTASFISCAIS nf on "
       "(nf.BDCODEMP = tnf.BDCODEMP and nf.BDCHAVE = tnf.BDCHAVERH) where tnf.BDCODEMP = mov.BDCODEMP and "
       "tnf.BDCHAVEYK = mov.BDCHAVE and not exists (select 1 from HDWF_EMP_THISTNF h where h.BDCODEMP = "
       "nf.BDCODEMP and h.BDCHAVENF = nf.BDCHAVE)) then 'TRUE' else 'FALSE' end as BDALTHDWF_EMP_TNOTASFISCAIS, "
       "case when exists (select 1 from TOL_OKA_EMP_TSERINSSCONT tct join HDWF_EMP_TNFCONT nc on "
       "(nc.BDCODEMP = tct.BDCODEMP and nc.BDCHAVE = tct.BDCHAVERH) where tct.BDCODEMP = mov.BDCODEMP and "
       "tct.BDCHAVEYK = mov.BDCHAVE and not exists (select 1 from HDWF_EMP_DARF_TNFCONT dc where dc.BDCODEMP = "
       "nc.BDCODEMP and dc.BDCHAVENFCONT = nc.BDCHAVE)) then 'TRUE' else 'FALSE' end as BDALTHDWF_EMP_TNFCONT, "
       "(select min(i2.BDORDEM) from OKA_EMP_TMOVSERITENS i2 where i2.BDCODEMP = mov.BDCODEMP and i2.BDCHAVE = "
       "mov.BDCHAVE) as BDFIRSTORDER, "
       "case when exists (select 1 from OKA_EMP_TMOVRATCCSER rc where rc.BDCODEMP = it.BDCODEMP and rc.BDCHAVE = "
       "it.BDCHAVE and rc.BDORDEM = it.BDORDEM) then 'TRUE' else 'FALSE' end as BDTEMRATEIOCC, "
       "case when exists (select 1 from OKA_EMP_TMOVSERITENS i3 where i3.BDCODEMP = mov.BDCODEMP and i3.BDCHAVE = "
       "mov.BDCHAVE and i3.BDCODSCP is not null) then 'TRUE' else 'FALSE' end as bdISSCP, "
       "(select coalesce(sum(i4.BDVLRCONTAB), 0) from OKA_EMP_TMOVSERITENS i4 join OKA_BASE_TNATOP n4 on "
       "(n4.BDCODNAT = i4.BDCODNAT) where i4.BDCODEMP = mov.BDCODEMP and i4.BDCHAVE = mov.BDCHAVE and "
       "n4.BDCONTABILIZA = 'TRUE') as BDVLRTOTAL "
       "from OKA_EMP_TMOVSER mov "
       "join OKA_EMP_TMOVSERITENS it on (it.BDCODEMP = mov.BDCODEMP and it.BDCHAVE = mov.BDCHAVE) "
       "join OKA_BASE_TNATOP nat on (nat.BDCODNAT = it.BDCODNAT and nat.BDCONTABILIZA = 'TRUE') ";
  if (t)
    w += "left join TMP_OKA_EMP_TMOVTROCA_CFOP t on (t.BDCODEMP = it.BDCODEMP and t.BDCHAVE = it.BDCHAVE and "
         "(t.BDCODNATDE = it.BDCODNAT or coalesce(t.BDCODNATDE, 0) = 0)) ";
  w += "left join TTERCEIRO ter on (ter.BDCODTER = mov.BDCODTER) "
       "left join TCIDADE cid on (cid.BDCODCID = ter.BDCODCID) "
       "left join OKA_BASE_TOBSERVACAO obs on (obs.BDCODOBS = it.BDCODOBS) "
       "left join TATVMUNICIPAL atv on (atv.BDCODATVM = it.BDCODATVM) ";
  w += "where " + GetSQLCondicaoCabecalhos(prEmpresa, prDataInicial, prDataFinal);
  // An item the period's clean-up left without postings is posted again: an apportioned item of an
  // entry whose other items are not keeps its lines' postings and is not replayed.
  if (!PlanoTrocaGlobal) w += " and " + ItemSemRateio("it");
  w += " order by mov.BDDATAEMISSAO, mov.BDCHAVE, it.BDORDEM";
  return w;
}

std::string TProcessoRecontabilizaItemLancamentoServico::GetSQLCondicaoCabecalhos(int prEmpresa,
                                                                                 TDateTime prDataInicial,
                                                                                 TDateTime prDataFinal) const {
  const std::string d = TVerificaoDataServico::GetSQLCampoDataServico("mov");
  std::string w = "mov.BDCODEMP = " + std::to_string(prEmpresa) + " and " +
                  uProcRecontItemSer::Periodo(d, prDataInicial, prDataFinal);
  if (TipoLanc >= 0) w += " and mov.BDTIPLAN = " + std::to_string(TipoLanc);
  return w + " and " + FiltroLancamentos("mov");
}

std::string TProcessoRecontabilizaItemLancamentoServico::GetSQLCondPgto(const std::string& prAlias) const {
  const std::string c = prAlias + ".BDCONDPGTO";
  if (!ValidandoTroca() || CondPgtoDeTroca == CondPgtoParaTroca) return c;
  return "case when " + c + " = " + std::to_string(CondPgtoDeTroca) + " then " + std::to_string(CondPgtoParaTroca) +
         " else " + c + " end";
}

std::string TProcessoRecontabilizaItemLancamentoServico::GetSQLCabecalhos(TConexaoBanco& prConexao, int prEmpresa,
                                                                         TDateTime prDataInicial,
                                                                         TDateTime prDataFinal) const {
  std::string wColunas = "mov.*";
  if (ValidandoTroca()) {
    // The exchanged payment condition and development are the values found under their names.
    wColunas = GetSQLCondPgto("mov") + " as BDCONDPGTO, " + MontaSQLEmpreendimentoTroca("mov");
    for (const auto& l : prConexao.ConsultaSQL(
             "select trim(RDB$FIELD_NAME) from RDB$RELATION_FIELDS where RDB$RELATION_NAME = 'OKA_EMP_TMOVSER' and "
             "RDB$FIELD_NAME not in ('BDCONDPGTO', 'BDCODEMPREENDIMENTO') order by RDB$FIELD_POSITION"))
      wColunas += " mov." + l[0].AsString() + ",";
    wColunas.pop_back();
  }
  return "select " + wColunas + ", ter.BDCGCTER as BDCNPJ from OKA_EMP_TMOVSER mov left join TTERCEIRO ter on "
         "(ter.BDCODTER = mov.BDCODTER) where " + GetSQLCondicaoCabecalhos(prEmpresa, prDataInicial, prDataFinal) +
         " order by mov.BDDATAEMISSAO, mov.BDCHAVE";
}

std::string TProcessoRecontabilizaItemLancamentoServico::GetSQLDadosLancamentos(const std::string& prTabela,
                                                                               int prEmpresa,
                                                                               TDateTime prDataInicial,
                                                                               TDateTime prDataFinal) const {
  return "select x.* from " + prTabela + " x join OKA_EMP_TMOVSER mov on (mov.BDCODEMP = x.BDCODEMP and mov.BDCHAVE = "
         "x.BDCHAVE) where " + GetSQLCondicaoCabecalhos(prEmpresa, prDataInicial, prDataFinal);
}

int TProcessoRecontabilizaItemLancamentoServico::GetTotLancamentos(TDAOFactory* prOwner, int prEmpresa,
                                                                  TDateTime prDataFinal,
                                                                  TDateTime prDataInicial) const {
  const std::string d = TVerificaoDataServico::GetSQLCampoDataServico("mov");
  std::string w = "select count(*) from OKA_EMP_TMOVSER mov join OKA_EMP_TMOVSERITENS it on (it.BDCODEMP = "
                  "mov.BDCODEMP and it.BDCHAVE = mov.BDCHAVE) where mov.BDCODEMP = " + std::to_string(prEmpresa) +
                  " and " + uProcRecontItemSer::Periodo(d, prDataInicial, prDataFinal) + " and ";
  w += PlanoTrocaGlobal ? FiltroLancamentos("mov")
                        : "not exists (select 1 from OKA_EMP_TMOVRATSER rat where rat.BDCODEMP = mov.BDCODEMP and "
                          "rat.BDCHAVE = mov.BDCHAVE)";
  const Variant v = prOwner->Conexao().ValorSQL(w);
  return v.IsNull() ? 0 : static_cast<int>(v.AsInt64());
}

void TProcessoRecontabilizaItemLancamentoServico::ReContabiliza(TDAOFactory* prOwner, TDateTime prDataInicial,
                                                               TDateTime prDataFinal, int prPlanoNovo, int prEmpresa,
                                                               TInconsistencias_KVT* prInconsistencia) {
  auto* wItem = dynamic_cast<TLancamentoItemServicoMGR*>(prOwner);
  if (!wItem) throw Exception("Recontabilização de serviços sem o gerenciador de itens de serviço.");
  if (!prInconsistencia) throw Exception("Recontabilização de serviços sem a lista de inconsistências.");
  TContabilizacaoMGR* wContab = wItem->Criar_Contabilizacao(100);
  if (!wContab) throw Exception("Recontabilização de serviços sem o mecanismo de contabilização do gerenciador.");
  (void)prPlanoNovo;
  TProcessoRecontabilizaItemLancamento::ReContabiliza(prOwner, prDataInicial, prDataFinal, prPlanoNovo, prEmpresa,
                                                      prInconsistencia);
  uProcRecontItemSer::TRestauraItem wRestaura{*wItem};
  wItem->SetEditTer(GetEditTerceiro());

  // The reference month of the headers is corrected with the postings, in the caller's write;
  // a run that only validates an exchange writes nothing.
  if (!ValidandoTroca()) wContab->AddInsert_Adicional(GetSQLAtualizaRefLan(prEmpresa, prDataInicial, prDataFinal));

  // The entry data the item manager reads from its header: the header manager of the run, and as
  // its children (each showing the rows of the header's current entry) the withholdings,
  // deductions, installments and factoring amounts of the run's entries, loaded once.
  std::unique_ptr<TLancamentoServicoMGR> wCab(TLancamentoServicoMGR::CreateMgr(nullptr, false));
  wCab->SetConexao(&wItem->Conexao());
  TDAOFactory* wFilhos[] = {TRetencaoServicoMGR::CreateMgr(wCab.get(), false),
                            TOKA_EMP_TMOVSERDEDMGR::CreateMgr(wCab.get(), false),
                            TMovParSerMGR::CreateMgr(wCab.get(), false),
                            TOKA_EMP_TCALCOPFACTORING_SERMGR::CreateMgr(wCab.get(), false)};
  const char* wTabelas[] = {"OKA_EMP_TMOVSERRET", "OKA_EMP_TMOVSERDED", "OKA_EMP_TMOVSERPAR",
                            "OKA_EMP_TCALCOPFACTORING_SER"};
  wCab->CommandText(GetSQLCabecalhos(wItem->Conexao(), prEmpresa, prDataInicial, prDataFinal));
  for (size_t i = 0; i < std::size(wFilhos); ++i) {
    wFilhos[i]->SetConexao(&wItem->Conexao());
    wFilhos[i]->CommandText(GetSQLDadosLancamentos(wTabelas[i], prEmpresa, prDataInicial, prDataFinal));
  }

  // The item manager's apportionment and its cost-centre split (an item posted through them posts
  // no value of its own): the run's own when the manager has none.
  std::unique_ptr<TComponent> wDonoRateio = std::make_unique<TComponent>(nullptr);
  TOKA_EMP_TMOVRATPADRAOMGR* wRateioAnterior = wItem->GetOKA_EMP_TMOVRATPADRAO();
  if (!wRateioAnterior) wItem->SetOKA_EMP_TMOVRATPADRAO(TOKA_EMP_TMOVRATSERMGR::CreateMgr(wDonoRateio.get(), wItem->Conexao()));

  wItem->CommandText(GetSQLItens(prEmpresa, prDataInicial, prDataFinal));
  TDAOFactory* wPaiAnterior = wItem->GetParent();
  wCab->AddAggregateDAO(wItem);
  auto wDesliga = [&] {
    wCab->RemoveAggregateDAO(wItem);
    if (wPaiAnterior) wPaiAnterior->AddAggregateDAO(wItem);
    wItem->SetOKA_EMP_TMOVRATPADRAO(wRateioAnterior);
  };
  try {
    ReplayItens(*wItem, *wCab, prEmpresa, prInconsistencia);
  } catch (...) {
    wDesliga();
    throw;
  }
  wDesliga();
}

std::string TProcessoRecontabilizaItemLancamentoServico::GetSQLExclusaoDesif(int prEmpresa, int prChave,
                                                                            int prCondPgto, int prPlanoOnline,
                                                                            int prReferencia) {
  const std::string e = std::to_string(prEmpresa);
  const char* wLetra = prCondPgto == 0 ? "V" : prCondPgto == 1 ? "P" : "O";
  // Items of the entry whose list has, on the side's column, a secondary-chart account of the
  // company's standard chart that is not prepared for the company.
  auto lado = [&](const char* prConta) {
    return std::string("exists (select 1 from OKA_EMP_TMOVSERITENS it join VW_TCONF_CONTAS_REF c on "
                       "(c.BDCODPLANOONLINE = ") + std::to_string(prPlanoOnline) +
           " and upper(c.BDFORMULA) = 'NAT" + wLetra + "LAN(' || it.BDCODNAT || ')') join PLANOS_TPLA_SECUNDARIO p on "
           "(p.BDCODTPLA = c." + prConta + " and p.BDCODPLAPADRAO = (select first 1 r.BDCODPLAPADRAO from "
           "TEMPRESAS_REF r where r.BDCODEMP = " + e + " and r.BDREFEMP <= " + std::to_string(prReferencia) +
           " order by r.BDREFEMP desc)) where it.BDCODEMP = d.BDCODEMP and it.BDCHAVE = d.BDCHAVE and it.BDORDEM = "
           "d.BDORDEM and not exists (select 1 from QNAB_PREPARACAO_TPLA_SECUNDARIO q where q.BDCODEMP = " + e +
           " and q.BDCODTPLA = c." + prConta + "))";
  };
  return "delete from OKA_EMP_TLANDESIFSER d where d.BDCODEMP = " + e + " and d.BDCHAVE = " + std::to_string(prChave) +
         " and ((d.BDDEBCRE in (0, 2) and " + lado("BDCONTADEBPROV") + ") or (d.BDDEBCRE = 1 and " +
         lado("BDCONTACREDPROV") + "))";
}

void TProcessoRecontabilizaItemLancamentoServico::VerificaExclusaoRecontabilizacao(TLancamentoItemServicoMGR& prItem,
                                                                                  int prCondPgto) {
  using namespace uProcRecontItemSer;
  const int wEmpresa = prItem.CampoInteiro("BDCODEMP");
  const int wChave = prItem.CampoInteiro("BDCHAVE");
  const int wRef = prItem.CampoInteiro("BDREFLAN");
  const int wPlano = prItem.GetTipoIntImp() ? prItem.GetTipoIntImp()->FCODPLANOONLINE : 0;
  TSQLMGR* wSQL = getSQLMgr_do_Pool();
  std::string wErro;
  try {
    wSQL->SetCompentencia(wRef);
    wErro = wSQL->Executa_Script(std::vector<std::string>{GetSQLExclusaoDesif(
        wEmpresa, wChave, prCondPgto, wPlano, wRef)});
  } catch (...) {
    devolveSQLMgr_Pool(wSQL);
    throw;
  }
  devolveSQLMgr_Pool(wSQL);
  if (!wErro.empty())
    throw Exception("Falha na exclusão dos eventos Desif do lançamento de serviço " + std::to_string(wChave) +
                    " da empresa " + std::to_string(wEmpresa) + ": " + wErro);
}

TEventosDesif TProcessoRecontabilizaItemLancamentoServico::GetEventosDesif(
    const std::vector<TLinhaDesifServico>& prLinhas, int prOrdem) {
  TEventosDesif w;
  for (const auto& l : prLinhas) {
    if (l.Ordem != prOrdem) continue;
    w.Desif = true;
    if (l.DebCre == 2) {
      w.EventoDebito = l.CodEvento;
      w.EventoCredito = l.CodEvento;
    } else if (l.DebCre == 0) {
      w.EventoDebito = l.CodEvento;
    } else {
      w.EventoCredito = l.CodEvento;
    }
  }
  return w;
}

std::vector<TLinhaDesifServico> TProcessoRecontabilizaItemLancamentoServico::CarregaLinhasDesif(TConexaoBanco& prConexao,
                                                                                              int prEmpresa,
                                                                                              int prChave) {
  std::vector<TLinhaDesifServico> w;
  for (const auto& l : prConexao.ConsultaSQL(
           "select BDORDEM, BDDEBCRE, BDCODEVENTCONT from OKA_EMP_TLANDESIFSER where BDCODEMP = " +
           std::to_string(prEmpresa) + " and BDCHAVE = " + std::to_string(prChave) + " order by BDORDEM, BDDEBCRE"))
    w.push_back({static_cast<int>(l[0].AsInt64Def()), static_cast<int>(l[1].AsInt64Def()),
                 l[2].IsNull() ? 0 : static_cast<int>(l[2].AsInt64Def())});
  return w;
}

void TProcessoRecontabilizaItemLancamentoServico::ReplayItens(TLancamentoItemServicoMGR& prItem,
                                                             TDAOFactory& prCab, int prEmpresa,
                                                             TInconsistencias_KVT* prInconsistencia) {
  using namespace uProcRecontItemSer;
  prItem.SetInconsistencias(prInconsistencia);
  prItem.SetRecontabilizando(true);
  FChaveAnterior.clear();
  int wRefCarregada = -1;
  TLancamentoItemServicoMGR::TEscolhasRecontabilizacao wEscolhas;
  wEscolhas.DadosLan = FTipoRecontabiliza.DadosLan;
  wEscolhas.ISS = FTipoRecontabiliza.ISS;
  wEscolhas.Pis = FTipoRecontabiliza.Pis;
  wEscolhas.Cofins = FTipoRecontabiliza.Cofins;

  // The deduction manager is told, item by item, whether the payroll notes may still be changed.
  auto* wDeducao = dynamic_cast<TOKA_EMP_TMOVDEDPADRAOMGR*>(prCab.GetDaoAgregado("TOKA_EMP_TMOVSERDEDMGR"));

  // Entry by entry: the item manager (a child of the header manager) shows the current entry's items.
  bool wAlgumLancamento = false;
  for (prCab.First(); !prCab.Eof(); prCab.Next()) {
    prItem.First();
    if (prItem.Eof()) continue;
    // The caller may write the previous entry's postings at the change of entry.
    if (wAlgumLancamento && onExecuteContabilizacaoManual) onExecuteContabilizacaoManual(this);
    wAlgumLancamento = true;
    for (; !prItem.Eof(); prItem.Next()) {
      // Integration parameters of the item's reference month (loaded again only when it changes).
      const int wRef = prItem.CampoInteiro("BDREFLAN");
      if (wRef != wRefCarregada) {
        prItem.SetTipoIntEmp(TContabilizacaoMGR::LeTipoIntImp(prItem.Conexao(), prEmpresa, wRef));
        wRefCarregada = wRef;
      }
      const std::string wChave = std::to_string(prEmpresa) + ";" + prItem.FieldByName("BDCHAVE").AsString();
      const bool wPrimeiro = wChave != FChaveAnterior;

      GetEditTerceiro()->SetValor(prItem.CampoInteiro("BDCODTER"));
      GetEditTerceiro()->ExecutaSearch();
      prItem.SetParticipante(prItem.CampoInteiro("BDCODTER"));
      prItem.SetVlrContabilTotal(prItem.FieldByName("BDVLRTOTAL").AsCurrency());
      prItem.SetDataLan(prItem.FieldByName("BDDATALAN").AsDateTime());
      prItem.SetEmpreendimento(prItem.CampoInteiro("BDCODEMPREENDIMENTO"));
      prItem.SetTipoLanc(prItem.CampoInteiro("BDTIPLAN"));
      prItem.SetCodATVM(prItem.CampoInteiro("BDCODATVM"));
      prItem.SetContabilizaYK(Verdadeiro(prItem, "BDCONTABILIZAYK"));
      prItem.SetContabilizaYKPJMEI(Verdadeiro(prItem, "BDCONTABILIZAYKPJMEI"));
      prItem.SetTercCNPJMEI(GetTercCNPJMEI(prItem.FieldByName("BDCGCTER").AsString(),
                                           prItem.CampoInteiro("BDENQSIMPLESFEDTER"),
                                           Verdadeiro(prItem, "BDCONTABILIZAYKPJMEI")));
      prItem.SetEnviaLanFolha(Verdadeiro(prItem, "BDENVIALANCFOLHA"));
      if (wPrimeiro) prItem.SetVlrContabilSomado(Currency());
      if (wDeducao) {
        wDeducao->SetPodeAlterarHDWF_EMP_TNOTASFISCAIS(Verdadeiro(prItem, "BDALTHDWF_EMP_TNOTASFISCAIS"));
        wDeducao->SetPodeAlterarHDWF_EMP_TNFCONT(Verdadeiro(prItem, "BDALTHDWF_EMP_TNFCONT"));
      }

      // Desif: the entry's rows are cleaned and loaded at its first item; each item takes its own codes.
      if (wPrimeiro) {
        VerificaExclusaoRecontabilizacao(prItem, prItem.CampoInteiro("BDCONDPGTOLAN"));
        FLinhasDesif = CarregaLinhasDesif(prItem.Conexao(), prEmpresa, prItem.CampoInteiro("BDCHAVE"));
      }
      FEventosDesif = GetEventosDesif(FLinhasDesif, prItem.CampoInteiro("BDORDEM"));

      // The cost-centre split of the current item's apportionment only (read only for items that have one).
      if (TOKA_EMP_TMOVRATPADRAOMGR* r = prItem.GetOKA_EMP_TMOVRATPADRAO())
        if (TOKA_EMP_TMOVCCPADRAO_YKMGR* cc = r->GetOKA_EMP_TMOVRATCCPADRAO()) {
          if (Verdadeiro(prItem, "BDTEMRATEIOCC"))
            cc->CarregaLinhasBanco(prItem.Conexao(), prEmpresa, prItem.CampoInteiro("BDCHAVE"), prItem.CampoInteiro("BDORDEM"));
          else
            cc->Linhas().clear();
        }

      // Validation of the item's accounts, then (unless an exchange is only validated) its postings.
      prItem.SetValidarLancamento(true);
      prItem.GetInsertsOnlineRecontabilizacao(wPrimeiro, wEscolhas, false);
      if (!ValidandoTroca()) {
        prItem.SetValidarLancamento(false);
        prItem.GetInsertsOnlineRecontabilizacao(wPrimeiro, wEscolhas, false);
      }
      FChaveAnterior = wChave;
    }
  }
}

}  // namespace escrita
