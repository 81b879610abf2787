// Revenue entries of financial institutions.

#include "export/efd_contribuicoes/tables/uMovFinanceiraBlocoIDBMGR.h"

#include <utility>

#include "export/efd_contribuicoes/tables/uProcessosBlocoIDBMGR.h"
#include "platform/enlace/servidor/MetodosClient.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/PackagesUtil.h"
#include "platform/kvt/dao/ConfContasOnlineTroca.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/TextoSQL.h"

namespace escrita::contribuicoes {

namespace uMovFinanceiraBlocoIDBMGR_ {

void Filtro(TTextoSQL& w, const std::string& prAlias, const TFiltroMovFinanceira& prFiltro) {
  w << " where 1 = 1";
  if (!prFiltro.Empresas.empty()) {
    w << " and ";
    w.Identificador(prAlias + ".BDCODEMP") << " in (";
    for (size_t i = 0; i < prFiltro.Empresas.size(); ++i) {
      if (i) w << ", ";
      w << prFiltro.Empresas[i];
    }
    w << ")";
  }
  if (prFiltro.RefIni > 0) {
    w << " and ";
    w.Identificador(prAlias + ".BDREFERENCIA") << " >= " << prFiltro.RefIni;
  }
  if (prFiltro.RefFim > 0) {
    w << " and ";
    w.Identificador(prAlias + ".BDREFERENCIA") << " <= " << prFiltro.RefFim;
  }
}

template <class T>
T* Estrutura(TComponent* prOwner, const char* prTabela, bool prCad) {
  auto l = LigacaoTabela(prTabela, prCad, false, false, "", std::string("tb") + prTabela);
  l.TypePost = tpFirst0;
  return CriaMgrTabela<T>(prOwner, l);
}

// The entries of company prEmp in the references of the run, as a condition on the I100 alias "m".
void EntradasPeriodo(TTextoSQL& w, int prEmp, int prRefIni, int prRefFim) {
  w << "m.BDCODEMP = " << prEmp << " and m.BDREFERENCIA >= " << prRefIni;
  if (prRefFim > 0) w << " and m.BDREFERENCIA <= " << prRefFim;
}

// The statement moving the mapped accounts of prTabela once (each row's new account is read from its
// old one); empty without any mapping.
std::string TrocaContas(const char* prTabela, const std::vector<TDadosTrocaConta>& prTrocas, int prEmp, int prRefIni,
                        int prRefFim) {
  if (prTrocas.empty()) return {};
  TTextoSQL w("update ");
  w.Identificador(prTabela) << " t set t.BDCODPLAPADRAO = case";
  for (const auto& c : prTrocas)
    w << " when t.BDCODPLAPADRAO = " << c.wPlanoDe << " and t.BDCODTPLA = " << c.wContaDe << " then " << c.wPlanoPara;
  w << " else t.BDCODPLAPADRAO end, t.BDCODTPLA = case";
  for (const auto& c : prTrocas)
    w << " when t.BDCODPLAPADRAO = " << c.wPlanoDe << " and t.BDCODTPLA = " << c.wContaDe << " then " << c.wContaPara;
  w << " else t.BDCODTPLA end where t.BDCODEMP = " << prEmp
    << " and t.BDCHAVE in (select m.BDCHAVE from OKA_EMP_TMOVFINI100 m where ";
  EntradasPeriodo(w, prEmp, prRefIni, prRefFim);
  w << ") and (";
  for (size_t i = 0; i < prTrocas.size(); ++i) {
    if (i) w << " or ";
    w << "(t.BDCODPLAPADRAO = " << prTrocas[i].wPlanoDe << " and t.BDCODTPLA = " << prTrocas[i].wContaDe << ")";
  }
  w << ")";
  return w.Texto();
}

}  // namespace uMovFinanceiraBlocoIDBMGR_

// ---- I100 ---------------------------------------------------------------------------------------

TOKA_EMP_TMOVFINI100MGR* TOKA_EMP_TMOVFINI100MGR::CreateMgr(TComponent* prOwner, bool prCad, bool prI199Mem) {
  auto* w = CriaMgrTabela<TOKA_EMP_TMOVFINI100MGR>(
      prOwner, LigacaoTabela("OKA_EMP_TMOVFINI100", prCad, false, false, "", "tbOKA_EMP_TMOVFINI100"));
  if (prCad) {
    w->FStatus = TOKA_EMP_TMOVFINISTATUSMGR::CreateMgr(w, prCad, false, true);
    w->FStatus->SetCarregaTodosRegistrosCadastro(true);
    w->FStatusAut = TOKA_EMP_TMOVFINISTATUSMGR::CreateMgr(w, prCad, false, false);
    w->FStatusAut->SetPostAggregate(false);
    w->FStatusAut->SetCarregaTodosRegistrosCadastro(true);
    w->FreeNotification(w->FStatus);
    w->FreeNotification(w->FStatusAut);
  }
  w->FDaoMovI199 = TOKA_EMP_TMOVFINI199MGR::CreateMgr(w, prCad, false, prI199Mem ? tpMemory : tpTable);
  w->FreeNotification(w->FDaoMovI199);
  return w;
}

TOKA_EMP_TMOVFINI100MGR* TOKA_EMP_TMOVFINI100MGR::CreateMgrFirst0(TComponent* prOwner, bool prCad) {
  return uMovFinanceiraBlocoIDBMGR_::Estrutura<TOKA_EMP_TMOVFINI100MGR>(prOwner, "OKA_EMP_TMOVFINI100", prCad);
}

TOKA_EMP_TMOVFINI100MGR::~TOKA_EMP_TMOVFINI100MGR() {
  FDaoMovI199 = nullptr;
  FStatus = FStatusAut = nullptr;
}

bool TOKA_EMP_TMOVFINI100MGR::Inicializa() {
  TOKA_EMP_TMOVFINI100::Inicializa();
  FDaoMovI199 = nullptr;
  FStatus = FStatusAut = nullptr;
  FBloqClienteInformarChave = true;
  return true;
}

void TOKA_EMP_TMOVFINI100MGR::Notification(TComponent* prComponent, TOperation prOperation) {
  TOKA_EMP_TMOVFINI100::Notification(prComponent, prOperation);
  if (prOperation != opRemove) return;
  if (prComponent == FDaoMovI199) FDaoMovI199 = nullptr;
  if (prComponent == FStatus) FStatus = nullptr;
  if (prComponent == FStatusAut) FStatusAut = nullptr;
}

int TOKA_EMP_TMOVFINI100MGR::GetChaveLancamento(int prEmpresa, int prChave) {
  TYKMetodosClient wCliente(&Conexao());
  return wCliente.GetChave_MovFinI100(prEmpresa, prChave);
}

void TOKA_EMP_TMOVFINI100MGR::GetConsulta(const TFiltroMovFinanceira& prFiltro) {
  TTextoSQL w("select aux.*, nat.BDNATREC, nat.BDDESCRICAO bddescricaonat, cst.bdcstcof, cst.BDDESCSTCOF bddescstcof"
              " from OKA_EMP_TMOVFINI100 aux"
              " left join OKA_BASE_TTAB_NATREC nat on (nat.BDCODNATREC = aux.BDCODNATREC)"
              " left join OKA_BASE_TTABCSTCOF cst on (cst.BDCODCSTCOF = aux.BDCODCSTPISCOF)");
  uMovFinanceiraBlocoIDBMGR_::Filtro(w, "aux", prFiltro);
  w << " order by aux.BDCODEMP, aux.BDREFERENCIA, aux.BDCHAVE";
  CommandText(w.Texto());
}

std::vector<std::string> TOKA_EMP_TMOVFINI100MGR::GetScriptDeleteIntermediarios(
    TDateTime prDataInicial, TDateTime prDataFinal, int /*prPlanoNovo*/, int prEmpresa,
    TInconsistencias_KVT* prInconsistencia, TGORT_BASE_TINTCONFCONTASONLINEMGR& prTroca) {
  namespace n = uMovFinanceiraBlocoIDBMGR_;
  std::vector<std::string> wLista{""};
  if (!prTroca.TrocouPlanoConta()) return wLista;
  const int wIni = DateToRef(prDataInicial);
  const int wFim = prDataFinal.Value > 0 ? DateToRef(prDataFinal) : 0;
  struct TTabelaTroca {
    const char* Tabela;
    TTextoSQL Juncao;  // the rows of the table of the selected entries
  };
  const TTabelaTroca wTabelas[] = {
      {"OKA_EMP_TMOVFIN_I200",
       TTextoSQL(" join OKA_EMP_TMOVFIN_I200 t on (t.BDCODEMP = m.BDCODEMP and t.BDCHAVE = m.BDCHAVE)")},
      {"OKA_EMP_TMOVFIN_I300",
       TTextoSQL(" join OKA_EMP_TMOVFIN_I200 d on (d.BDCODEMP = m.BDCODEMP and d.BDCHAVE = m.BDCHAVE)"
       " join OKA_EMP_TMOVFIN_I300 t on (t.BDCODEMP = d.BDCODEMP and t.BDCHAVE = d.BDCHAVE and"
       " t.BDORDEMI200 = d.BDORDEMI200)")}};
  for (const TTabelaTroca& tt : wTabelas) {
    TTextoSQL p("select t.BDCODPLAPADRAO, t.BDCODTPLA from OKA_EMP_TMOVFINI100 m");
    p << tt.Juncao << " where ";
    n::EntradasPeriodo(p, prEmpresa, wIni, wFim);
    p << " and t.BDCODTPLA is not null group by m.BDCODEMP, t.BDCODPLAPADRAO, t.BDCODTPLA";
    std::vector<TDadosTrocaConta> wTrocas;
    for (const auto& l : Conexao().ConsultaSQL(p.Texto())) {
      const int wPlano = l[0].IsNull() ? 0 : l[0].AsInteger();
      const int wConta = l[1].AsInteger();
      TDadosTrocaConta c = prTroca.GetConfigTrocaConta(wPlano, wConta);
      if (c.wContaPara == 0) {
        if (prInconsistencia)
          prInconsistencia->Add_Erro("Conta " + std::to_string(wConta) + " não configurada no plano de troca.");
        continue;
      }
      wTrocas.push_back(c);
    }
    if (std::string s = n::TrocaContas(tt.Tabela, wTrocas, prEmpresa, wIni, wFim); !s.empty())
      wLista.push_back(std::move(s));
  }
  return wLista;
}

// ---- I200 ---------------------------------------------------------------------------------------

TOKA_EMP_TMOVFIN_I200MGR* TOKA_EMP_TMOVFIN_I200MGR::CreateMgr(TComponent* prOwner, bool prCad, bool prI299Mem) {
  auto* w = CriaMgrTabela<TOKA_EMP_TMOVFIN_I200MGR>(
      prOwner, LigacaoTabela("OKA_EMP_TMOVFIN_I200", prCad, false, false, "", "tbOKA_EMP_TMOVFIN_I200"));
  const TTypePost wModo = prI299Mem ? tpMemory : tpTable;
  w->FDaoMovI299 = TOKA_EMP_TMOVFINI299MGR::CreateMgr(w, prCad, false, wModo);
  w->FDaoMovI300 = TOKA_EMP_TMOVFIN_I300MGR::CreateMgr(w, prCad, false, wModo);
  w->FreeNotification(w->FDaoMovI299);
  w->FreeNotification(w->FDaoMovI300);
  return w;
}

TOKA_EMP_TMOVFIN_I200MGR* TOKA_EMP_TMOVFIN_I200MGR::CreateMgrFirst0(TComponent* prOwner, bool prCad) {
  return uMovFinanceiraBlocoIDBMGR_::Estrutura<TOKA_EMP_TMOVFIN_I200MGR>(prOwner, "OKA_EMP_TMOVFIN_I200", prCad);
}

TOKA_EMP_TMOVFIN_I200MGR::~TOKA_EMP_TMOVFIN_I200MGR() {
  // The children go before the dataset they hang on.
  delete FDaoMovI300;
  delete FDaoMovI299;
}

bool TOKA_EMP_TMOVFIN_I200MGR::Inicializa() {
  TOKA_EMP_TMOVFIN_I200::Inicializa();
  FDaoMovI299 = nullptr;
  FDaoMovI300 = nullptr;
  FBloqClienteInformarChave = true;
  return true;
}

void TOKA_EMP_TMOVFIN_I200MGR::Notification(TComponent* prComponent, TOperation prOperation) {
  TOKA_EMP_TMOVFIN_I200::Notification(prComponent, prOperation);
  if (prOperation != opRemove) return;
  if (prComponent == FDaoMovI299) FDaoMovI299 = nullptr;
  if (prComponent == FDaoMovI300) FDaoMovI300 = nullptr;
}

int TOKA_EMP_TMOVFIN_I200MGR::GetOrdemLancamento(int prEmpresa, int prChave, int prOrdem) {
  TYKMetodosClient wCliente(&Conexao());
  return wCliente.GetChave_MovFinI200(prEmpresa, prChave, prOrdem);
}

namespace uMovFinanceiraBlocoIDBMGR_ {

TTextoSQL ConsultaItens() {
  return TTextoSQL(
      "select i200.BDCODEMP, i200.BDCHAVE, i200.BDORDEMI200, i200.BDORDEMI100,"
      " (nr.BDNUMCAMPO || ' - ' || nr.BDDESCCAMPO) bddesci100, i200.BDORDEMRECDEDI200, ded.BDCODRECDED,"
      " ded.BDDESCRICAO bddescded, i200.BDVLRDET, i200.BDINFOCOMPL from OKA_EMP_TMOVFIN_I200 i200"
      " left join OKA_BASE_TTABNRCAMPOI100 nr on (nr.BDORDEMI100 = i200.BDORDEMI100)"
      " left join OKA_BASE_TTABRECDEDI200 ded on (ded.BDORDEMRECDEDI200 = i200.BDORDEMRECDEDI200)");
}

}  // namespace uMovFinanceiraBlocoIDBMGR_

void TOKA_EMP_TMOVFIN_I200MGR::GetConsultaItens(int prCODEMP, int prCHAVE) {
  TTextoSQL w = uMovFinanceiraBlocoIDBMGR_::ConsultaItens();
  w << " where i200.BDCODEMP = " << prCODEMP << " and i200.BDCHAVE = " << prCHAVE << " order by i200.BDORDEMI200";
  CommandText(w.Texto());
}

void TOKA_EMP_TMOVFIN_I200MGR::GetConsultaItens(const TFiltroMovFinanceira& prFiltro) {
  TTextoSQL w = uMovFinanceiraBlocoIDBMGR_::ConsultaItens();
  w << " join OKA_EMP_TMOVFINI100 m on (m.BDCODEMP = i200.BDCODEMP and m.BDCHAVE = i200.BDCHAVE)";
  uMovFinanceiraBlocoIDBMGR_::Filtro(w, "m", prFiltro);
  w << " order by i200.BDCODEMP, i200.BDCHAVE, i200.BDORDEMI200";
  CommandText(w.Texto());
}

void TOKA_EMP_TMOVFIN_I200MGR::GetSaldoValores(int prCODEMP, int prCHAVE, Currency& prSalFaturamentoDet,
                                              Currency& prSalExclusoesGeraisDet, Currency& prSalExclusoesEspDet) {
  prSalFaturamentoDet = prSalExclusoesGeraisDet = prSalExclusoesEspDet = Currency();
  TTextoSQL w("select BDORDEMI100, BDVLRDET from OKA_EMP_TMOVFIN_I200 where bdcodemp = ");
  w << prCODEMP << " and bdchave = " << prCHAVE;
  for (const auto& l : Conexao().ConsultaSQL(w.Texto())) {
    if (l[0].IsNull() || l[1].IsNull()) continue;
    const Currency v = l[1].AsCurrency();
    switch (l[0].AsInteger()) {
      case 1:
        prSalFaturamentoDet += v;
        break;
      case 2:
        prSalExclusoesGeraisDet += v;
        break;
      case 3:
        prSalExclusoesEspDet += v;
        break;
      default:
        break;
    }
  }
}

// ---- I300 ---------------------------------------------------------------------------------------

TOKA_EMP_TMOVFIN_I300MGR* TOKA_EMP_TMOVFIN_I300MGR::CreateMgr(TComponent* prOwner, bool prCad, bool prIntegracao,
                                                              TTypePost prTypePost) {
  auto* w = CriaMgrTabela<TOKA_EMP_TMOVFIN_I300MGR>(
      prOwner, LigacaoFilhoBlocoI("OKA_EMP_TMOVFIN_I300", prCad, prIntegracao, prTypePost, "BDORDEMI300"));
  w->FDaoMovI399 = TOKA_EMP_TMOVFINI399MGR::CreateMgr(w, prCad, false, prTypePost);
  w->FreeNotification(w->FDaoMovI399);
  return w;
}

TOKA_EMP_TMOVFIN_I300MGR* TOKA_EMP_TMOVFIN_I300MGR::CreateMgrFirst0(TComponent* prOwner, bool prCad) {
  return uMovFinanceiraBlocoIDBMGR_::Estrutura<TOKA_EMP_TMOVFIN_I300MGR>(prOwner, "OKA_EMP_TMOVFIN_I300", prCad);
}

TOKA_EMP_TMOVFIN_I300MGR::~TOKA_EMP_TMOVFIN_I300MGR() { delete FDaoMovI399; }

bool TOKA_EMP_TMOVFIN_I300MGR::Inicializa() {
  TOKA_EMP_TMOVFIN_I300::Inicializa();
  FDaoMovI399 = nullptr;
  FEditCODEMP = FEditCHAVE = FEditOrdemI200 = FEditORDEMRECDEDI200 = nullptr;
  FComboORDEMI100 = FEditReferencia = FEditValor = FCarregaPlanoOnlineRef = nullptr;
  return true;
}

void TOKA_EMP_TMOVFIN_I300MGR::Notification(TComponent* prComponent, TOperation prOperation) {
  TOKA_EMP_TMOVFIN_I300::Notification(prComponent, prOperation);
  if (prOperation == opRemove && prComponent == FDaoMovI399) FDaoMovI399 = nullptr;
}

void TOKA_EMP_TMOVFIN_I300MGR::Show(TComponent* prSender) {
  TPackagesUtil::CarregaFormParamsObj("TfrLancamentoProcRefI300", prSender, {TObjetoTela(this)});
}

}  // namespace escrita::contribuicoes
