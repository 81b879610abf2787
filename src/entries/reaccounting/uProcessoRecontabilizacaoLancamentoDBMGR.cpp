// Re-accounting of a period: the run, the kinds of entries, exits and services with the deletion of
// the links of their old postings, and the Redução Z kind.

#include "entries/reaccounting/uProcessoRecontabilizacaoLancamentoDBMGR.h"

#include <algorithm>
#include <map>
#include <memory>
#include <tuple>

#include "entries/accounting/uOKA_EMP_TMOVRATPORTIPO.h"
#include "entries/headers/uLancamentoEntradaDB.h"
#include "entries/headers/uLancamentoSaidaDB.h"
#include "entries/headers/uLancamentoServicoDB.h"
#include "entries/installments/uMovParEntDBMGR.h"
#include "entries/installments/uMovParSaiDBMGR.h"
#include "entries/installments/uMovParSerDBMGR.h"
#include "entries/installments/uRetencaoEntradaDBMGR.h"
#include "entries/installments/uRetencaoSaidaDBMGR.h"
#include "entries/installments/uRetencaoServicoDBMGR.h"
#include "entries/items/uLancamentoItemEntradaDB.h"
#include "entries/items/uLancamentoItemSaidaDB.h"
#include "entries/items/uLancamentoItemServicoDB.h"
#include "entries/reaccounting/DonoPlanoTroca.h"
#include "entries/reaccounting/uReservaPeriodoRecontabilizacao.h"
#include "entries/taxes/OKA_EMP_TMOVDADOSTRIBUTARIOS.h"
#include "platform/enlace/servidor/BloqueioLancamento_KVT.h"
#include "platform/kvt/Dialogos.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/StatusProcesso.h"
#include "platform/kvt/VerificaoDataServico.h"
#include "platform/kvt/controles/Edit_Codigo_Search_KVT.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/ContabilizacaoMGR.h"
#include "platform/kvt/dao/Plano_PagamentoMGR.h"
#include "platform/kvt/dao/SQLMGR.h"
#include "platform/kvt/dao/TPARGERMGR.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/Edit_Date_Padrao_KVT.h"

namespace escrita {

namespace uProcRecontLanc_ {

// Entries of a kind read and replayed together (see ExecutaTipoLancamento).
constexpr size_t cLancamentosPorBloco = 250;

// What changes between the kinds of entries.
struct TInfoTipo {
  const char* Sufixo;     // ENT, SAI, SER
  const char* Tela;       // entry screen named to the lock check
  const char* Texto;      // "das entradas" ...
  const char* Abortado;   // abort message
  const char* ChaveVinc;  // entry-key column of the item link
};

const TInfoTipo& Info(TTipoLancamentoYKTroca prTipo) {
  static const TInfoTipo cEnt{"ENT", "frLancamentoEntrada", "das entradas",
                              "Processo foi abortado porque há inconsistências nas entradas!", "BDCHAVEENT"};
  static const TInfoTipo cSai{"SAI", "frLancamentoSaida", "das saídas",
                              "Processo foi abortado porque há inconsistências nas saídas!", "BDCHAVESAI"};
  static const TInfoTipo cSer{"SER", "frLancamentoServico", "dos serviços",
                              "Processo foi abortado porque há inconsistências nos serviços!", "BDCHAVESER"};
  switch (prTipo) {
    case tltEntrada: return cEnt;
    case tltSaida: return cSai;
    case tltServicoEmitido: return cSer;
    default: throw Exception("Tipo de lançamento inválido para a recontabilização do período.");
  }
}

std::string Data(TDateTime prData) { return TTextoSQL().Data(prData).Texto(); }

std::string Prefixo(const std::string& prAlias) {
  if (!IdentificadorSQLValido(prAlias)) throw Exception("Apelido de tabela inválido: " + prAlias + ".");
  return prAlias + ".";
}

// The period column of the kind for the header alias.
std::string CampoPeriodo(TTipoLancamentoYKTroca prTipo, const std::string& prAlias) {
  switch (prTipo) {
    case tltEntrada: return Prefixo(prAlias) + "BDDATAENTRADAENT";
    case tltSaida: return Prefixo(prAlias) + "BDDATAEMISSAO";
    default: Prefixo(prAlias); return TVerificaoDataServico::GetSQLCampoDataServico(prAlias);
  }
}

// "(upper(c) containing '.X' or ...)"; empty without fragments.
std::string CondicaoFragmentos(const std::vector<std::string>& prFragmentos, const std::string& prColuna) {
  std::string w;
  for (const auto& f : prFragmentos) {
    TTextoSQL t;
    t.Literal(UpperCase(f));
    w += (w.empty() ? "(" : " or ") + std::string("upper(") + prColuna + ") containing " + t.Texto();
  }
  return w.empty() ? w : w + ")";
}

// The generation of one item through the item manager of its kind.
void GeraItemTipo(TLancamentoItemPadraoMGR& prItem, bool prPrimeiro, const TTipoRecontabiliza& e) {
  if (auto* i = dynamic_cast<TLancamentoItemEntradaMGR*>(&prItem)) {
    i->GetInsertsOnlineRecontabilizacao(prPrimeiro, e, false);
  } else if (auto* s = dynamic_cast<TLancamentoItemSaidaMGR*>(&prItem)) {
    TEscolhasRecontabilizacaoSaida w;
    w.DadosLan = e.DadosLan;
    w.ICMS = e.ICMS;
    w.IPI = e.IPI;
    w.Pis = e.Pis;
    w.Cofins = e.Cofins;
    s->GetInsertsOnlineRecontabilizacao(prPrimeiro, w, false);
  } else if (auto* v = dynamic_cast<TLancamentoItemServicoMGR*>(&prItem)) {
    TLancamentoItemServicoMGR::TEscolhasRecontabilizacao w;
    w.DadosLan = e.DadosLan;
    w.ISS = e.ISS;
    w.Pis = e.Pis;
    w.Cofins = e.Cofins;
    v->GetInsertsOnlineRecontabilizacao(prPrimeiro, w, false);
  }
}

// A per-item holder of one row of the kind's withholding, installment or Funrural data: an object
// of the manager's class (the item manager finds it by class) in memory, never written.
template <class T>
T* CriaCopia(TComponent* prDono, const std::string& prTabela) {
  T* w = TDAOFactory::CriaDAO<T>(prDono, "dmYKEmpresaConsulta", "tb" + prTabela, prTabela, 0, tpMemory, "");
  w->CommandText("select * from " + prTabela + " where 1 = 0");
  return w;
}

// Empties prCopia and, when prFonte holds a row of the company and key, copies the first one found
// into it, column by column by name.
void CopiaPrimeiraLinha(TDAOFactory* prFonte, TDAOFactory* prCopia, int prEmpresa, int prChave) {
  if (!prCopia) return;
  prCopia->EmptyDataSetDao();
  if (!prFonte || !prFonte->SearchKey("BDCODEMP;BDCHAVE", {Variant(prEmpresa), Variant(prChave)})) return;
  prCopia->Append();
  for (int i = 0; i < prFonte->FieldCount(); ++i) {
    TField& f = prFonte->Fields(i);
    if (TField* d = prCopia->FindField(f.FieldName())) d->SetAsVariant(f.AsVariant());
  }
  prCopia->Post();
}

}  // namespace uProcRecontLanc_

namespace {
TFabricaContabilizaGrupoRedZ& FabricaRedZ_PRL() {
  static TFabricaContabilizaGrupoRedZ w;
  return w;
}
}  // namespace

void TProcessoRecontabilizacaoLancamento::SetFabricaContabilizaGrupoRedZ(TFabricaContabilizaGrupoRedZ prFabrica) {
  FabricaRedZ_PRL() = std::move(prFabrica);
}

bool TProcessoRecontabilizacaoLancamento::TemFabricaContabilizaGrupoRedZ() { return static_cast<bool>(FabricaRedZ_PRL()); }

std::unique_ptr<TContabilizaGrupoRedZ> TProcessoRecontabilizacaoLancamento::CriaContabilizaGrupoRedZ(
    TComponent* prOwner) {
  if (!FabricaRedZ_PRL())
    throw Exception("A recontabilização da redução Z não está disponível: o módulo de redução Z não foi carregado.");
  return FabricaRedZ_PRL()(prOwner);
}

TProcessoRecontabilizacaoLancamento::~TProcessoRecontabilizacaoLancamento() = default;

TProcessoRecontabilizacaoLancamento* TProcessoRecontabilizacaoLancamento::CreateMgr(TComponent* prOwner) {
  auto* w = CriaDAO<TProcessoRecontabilizacaoLancamento>(prOwner, "dmKVTConsulta", "TBSQL", "TSQL", 0, tpTable, "");
  w->SetRecontabilizando(true);
  return w;
}

bool TProcessoRecontabilizacaoLancamento::Inicializa() {
  TDAOFactory::Inicializa();
  FOwnerExecucao = nullptr;
  FCodEmpresaEdit = nullptr;
  FDataIni = FDataFim = nullptr;
  FTipoRecontabiliza = nullptr;
  FInconsistencia = nullptr;
  FInconsistenciaEncontrada = false;
  FWhere = TTextoSQL();
  return true;
}

std::string TProcessoRecontabilizacaoLancamento::GetMensagemAbortado(TTipoLancamentoYKTroca prTipo) {
  if (prTipo == tltReducaoZ) return "Processo foi abortado porque há inconsistências nos lançamentos de redução Z!";
  return uProcRecontLanc_::Info(prTipo).Abortado;
}

int TProcessoRecontabilizacaoLancamento::Empresa() const { return FCodEmpresaEdit->GetCodigo(); }
TDateTime TProcessoRecontabilizacaoLancamento::DataInicial() const { return FDataIni->GetDataTexto(); }
TDateTime TProcessoRecontabilizacaoLancamento::DataFinal() const { return FDataFim->GetDataTexto(); }

// ---- Statements ----------------------------------------------------------------------------------

std::vector<std::string> TProcessoRecontabilizacaoLancamento::GetFragmentosFamilias(
    TTipoLancamentoYKTroca prTipo, const TTipoRecontabiliza& e) {
  std::vector<std::string> w;
  auto add = [&](std::initializer_list<const char*> l) {
    for (const char* f : l) w.push_back(f);
  };
  if (e.ICMS) add({".A00000112", ".A00000118", ".A00000171", ".A00000113", ".A00000119", ".A00000172"});
  if (prTipo == tltReducaoZ) {
    if (e.DadosLan) add({".A00000111", ".A00000117", ".A00000170", ".000000207"});
    return w;
  }
  if (e.Pis) add({".A00000115", ".A00000121", ".A00000174"});
  if (e.Cofins) add({".A00000116", ".A00000122", ".A00000175"});
  if (e.IPI) add({".A00000114", ".A00000120", ".A00000173"});
  if (e.ISS) add({".A00000148", ".A00000149", ".A00000176"});
  if (e.DadosLan) {
    add({".A00000111", ".A00000117", ".A00000170"});
    switch (prTipo) {
      case tltEntrada:
        add({".000000081", ".000000082", ".000000083", ".000000084", ".000000163", ".000000164", ".000000165",
             ".000000085", ".000000080"});
        break;
      case tltSaida:
        add({".000000088", ".000000089", ".000000090", ".000000091", ".000000092", ".000000093", ".000000094",
             ".000000087"});
        break;
      default:
        add({".000000096", ".000000099", ".000000100", ".000000101", ".000000097", ".000000098", ".000000102",
             ".000000095", ".000000104", ".000000107", ".000000108", ".000000109", ".000000105", ".000000106",
             ".000000110", ".000000103"});
    }
  }
  return w;
}

std::string TProcessoRecontabilizacaoLancamento::GetSQLCondicaoPeriodo(TTipoLancamentoYKTroca prTipo,
                                                                       const std::string& prAlias, int prEmpresa,
                                                                       TDateTime prDataIni, TDateTime prDataFim) {
  using namespace uProcRecontLanc_;
  const std::string c = CampoPeriodo(prTipo, prAlias);
  return Prefixo(prAlias) + "BDCODEMP = " + std::to_string(prEmpresa) + " and " + c + " >= " + Data(prDataIni) +
         " and " + c + " <= " + Data(prDataFim);
}

std::vector<std::string> TProcessoRecontabilizacaoLancamento::GetSQLDeletaVinculos(
    TTipoLancamentoYKTroca prTipo, int prEmpresa, TDateTime prDataIni, TDateTime prDataFim,
    const TTipoRecontabiliza& prEscolhas) {
  using namespace uProcRecontLanc_;
  const TInfoTipo& k = Info(prTipo);
  const std::string wFamilias = CondicaoFragmentos(GetFragmentosFamilias(prTipo, prEscolhas), "upd.BDCLASSIFBUSCA");
  if (wFamilias.empty())
    throw Exception("Nenhuma família de lançamentos foi escolhida para a recontabilização do período.");
  const std::string s = k.Sufixo;
  // The link of an old posting of a chosen family of an entry of the period. Every link names the
  // books its posting was made in (BDCODEMPNAB, the SCP company's; 0 or null: the link's company);
  // the posting is looked for there. The period's entries drive the deletion, so that the links are
  // found through their owner's index and the cost follows the period, not the company's history.
  auto wDelete = [&](const std::string& prTabela, const std::string& prChaveLancamento) {
    const std::string wEmpLan = "coalesce(nullif(tol.BDCODEMPNAB, 0), tol.BDCODEMP)";
    return "execute block as declare k integer; begin for select mov.BDCHAVE from OKA_EMP_TMOV" + s +
           " mov where " + GetSQLCondicaoPeriodo(prTipo, "mov", prEmpresa, prDataIni, prDataFim) +
           " into :k do delete from " + prTabela + " tol where tol.BDCODEMP = " + std::to_string(prEmpresa) +
           " and tol." + prChaveLancamento +
           " = :k and exists (select 1 from QNAB_EMPRESAS_TLAN lan join TOL_UPDATE_CONTA upd on (upd.BDCODEMP = "
           "lan.BDCODEMP and upd.BDCHAVELAN = lan.BDCHAVE) where lan.BDCODEMP = " + wEmpLan + " and lan.BDCHAVE = "
           "tol.BDCHAVE and " + wFamilias + "); end";
  };
  return {wDelete("TOL_OKA_EMP_TMOV" + s, k.ChaveVinc), wDelete("TOL_OKA_EMP_TMOVRAT" + s, "BDCHAVELAN")};
}

// ---- The run -------------------------------------------------------------------------------------

bool TProcessoRecontabilizacaoLancamento::PeriodoBloqueado(const std::string& prTela) {
  return FBloqueio && FBloqueio->Execute(Empresa(), prTela, -1, DataInicial(), DataFinal());
}

void TProcessoRecontabilizacaoLancamento::Execute(TComponent* prOwner) {
  if (!FInconsistencia) throw Exception("Recontabilização sem a lista de inconsistências.");
  if (!FTipoRecontabiliza) throw Exception("Recontabilização sem a escolha do que recontabilizar.");
  if (!FCodEmpresaEdit || Empresa() <= 0) throw Exception("Empresa não informada para a recontabilização.");
  if (!FDataIni || !FDataFim || DataInicial().IsEmpty() || DataFinal().IsEmpty())
    throw Exception("Período não informado para a recontabilização.");
  if (DataFinal().Value < DataInicial().Value)
    throw Exception("Data final anterior à data inicial: período inválido para a recontabilização.");
  const TTipoRecontabiliza& e = *FTipoRecontabiliza;
  if ((e.Entrada || e.Saida || e.Servico) && !(e.Pis || e.Cofins || e.ICMS || e.IPI || e.ISS || e.DadosLan))
    throw Exception("Nenhuma família de lançamentos foi escolhida para a recontabilização do período.");

  // The period of the chosen kinds is held from here to the end of the run: saves of its entries
  // and other runs of the company's kinds wait for it, then are refused; a run held by another is
  // refused the same way before it does anything.
  std::vector<std::string> wTiposReserva;
  if (e.Entrada) wTiposReserva.push_back(TReservaPeriodoRecontabilizacao::cEntradas);
  if (e.Saida) wTiposReserva.push_back(TReservaPeriodoRecontabilizacao::cSaidas);
  if (e.Servico) wTiposReserva.push_back(TReservaPeriodoRecontabilizacao::cServicos);
  if (e.RedZ) wTiposReserva.push_back(TReservaPeriodoRecontabilizacao::cReducoesZ);
  TReservaPeriodoRecontabilizacao wReserva(Conexao(), Empresa(), wTiposReserva, DataInicial(), DataFinal());

  FOwnerExecucao = prOwner;
  FInconsistencia->Clear();
  FAbortouTipo = false;
  FListaDelete.clear();
  std::unique_ptr<TBloqueioLancamento_KVT> wBloqueio(new TBloqueioLancamento_KVT(nullptr));
  wBloqueio->SetConexao(&Conexao());
  FBloqueio = wBloqueio.get();
  struct TFim {
    TProcessoRecontabilizacaoLancamento* P;
    ~TFim() {
      P->FBloqueio = nullptr;
      P->FListaDelete.clear();
    }
  } wFim{this};

  const bool wDonoPlanoTroca = EhDonoPlanoTroca(Owner());
  const std::pair<TTipoLancamentoYKTroca, bool> wTipos[] = {
      {tltEntrada, e.Entrada}, {tltSaida, e.Saida}, {tltServicoEmitido, e.Servico}, {tltReducaoZ, e.RedZ}};
  for (const auto& [wTipo, wEscolhido] : wTipos) {
    if (!wEscolhido) continue;
    FTipoLancamento = wTipo;
    if (wTipo == tltReducaoZ) {
      if (!wDonoPlanoTroca && PeriodoBloqueado("frLancamentoReducaoZ")) continue;
    } else if (PeriodoBloqueado(uProcRecontLanc_::Info(wTipo).Tela)) {
      continue;
    }
    ExecutaTipo();
    if (FInconsistenciaEncontrada) FAbortouTipo = true;
  }
  if (!FAbortouTipo && !wDonoPlanoTroca) DlgInfOk(cMsgSucesso);
}

void TProcessoRecontabilizacaoLancamento::ExecutaTipo() {
  // The kind reads and writes in one transaction: its reads see one state of the period and need
  // no transaction each, and its writing (the deletions and the new postings) commits with it. A
  // kind aborted or failed writes nothing.
  TEscopoTransacao wTransacao(Conexao());
  if (FTipoLancamento == tltReducaoZ)
    ExecutaReducaoZ();
  else
    ExecutaTipoLancamento();
  wTransacao.Commit();
}

int TProcessoRecontabilizacaoLancamento::QtdInconsistencias() const {
  return FInconsistencia->CountErros() + FInconsistencia->CountAtencao() + FInconsistencia->CountInformativo();
}

void TProcessoRecontabilizacaoLancamento::FimValidacao() {
  // Only what this kind's validation found: an earlier kind's problems never abort the next one.
  if (QtdInconsistencias() > FQtdInconsistenciasAntes) {
    FInconsistencia->Execute();
    FInconsistenciaEncontrada = true;
  }
}

TProcessoRecontabilizacaoLancamento::TFimTipo::~TFimTipo() {
  if (Item) {
    Item->SetInconsistencias(nullptr);
    Item->SetValidarLancamento(false);
    Item->SetRecontabilizando(false);
  }
  if (P && P->FStatus) P->FStatus->Finalize();
  if (P) P->FStatus = nullptr;
}

TProcessoRecontabilizacaoLancamento::TFimTipo TProcessoRecontabilizacaoLancamento::IniciaTipo(
    TComponent* prDono, const std::string& prRotulo) {
  FListaDelete.clear();
  FInconsistenciaEncontrada = false;
  FQtdInconsistenciasAntes = QtdInconsistencias();
  FStatus = TfrStatusProcesso::createStatusProcess(prDono, tspSingleProgressCancel);
  FStatus->setPrimaryStatusLabel(prRotulo);
  return TFimTipo{this};
}

void TProcessoRecontabilizacaoLancamento::GeraItem(TLancamentoItemPadraoMGR& prItem, bool prPrimeiroDoLancamento) {
  uProcRecontLanc_::GeraItemTipo(prItem, prPrimeiroDoLancamento, *FTipoRecontabiliza);
}

void TProcessoRecontabilizacaoLancamento::ExecutaTipoLancamento() {
  using namespace uProcRecontLanc_;
  const TInfoTipo& k = Info(FTipoLancamento);
  const std::string s = k.Sufixo;
  const int wEmp = Empresa();
  const TDateTime wIni = DataInicial(), wFim = DataFinal();
  // Everything of the kind lives on wDono and goes with it, also on an exception.
  std::unique_ptr<TComponent> wDono(new TComponent(nullptr));
  TFimTipo wFimTipo = IniciaTipo(wDono.get(), "Carregando informações para contabilização " + std::string(k.Texto) +
                                                   ", aguarde...");

  // Managers of the kind.
  TDAOFactory* wCab = nullptr;
  TLancamentoItemPadraoMGR* wItem = nullptr;
  TDAOFactory *wRet = nullptr, *wPar = nullptr, *wFun = nullptr;
  TComponent* d = wDono.get();
  switch (FTipoLancamento) {
    case tltEntrada:
      wCab = TLancamentoEntradaMGR::CreateMgr(d, false);
      wItem = TLancamentoItemEntradaMGR::CreateMgr(d, false);
      wRet = CriaCopia<TRetencaoEntradaMGR>(d, "OKA_EMP_TMOVENTRET");
      wPar = CriaCopia<TMovParEntMGR>(d, "OKA_EMP_TMOVENTPAR");
      wFun = CriaCopia<TOKA_EMP_TMOVENTFUNRURALMGR>(d, "OKA_EMP_TMOVENTFUNRURAL");
      break;
    case tltSaida:
      wCab = TLancamentoSaidaMGR::CreateMgr(d, false);
      wItem = TLancamentoItemSaidaMGR::CreateMgr(d, false);
      wRet = CriaCopia<TRetencaoSaidaMGR>(d, "OKA_EMP_TMOVSAIRET");
      wPar = CriaCopia<TMovParSaiMGR>(d, "OKA_EMP_TMOVSAIPAR");
      break;
    default:
      wCab = TLancamentoServicoMGR::CreateMgr(d, false);
      wItem = TLancamentoItemServicoMGR::CreateMgr(d, false);
      wRet = CriaCopia<TRetencaoServicoMGR>(d, "OKA_EMP_TMOVSERRET");
      wPar = CriaCopia<TMovParSerMGR>(d, "OKA_EMP_TMOVSERPAR");
      break;
  }
  wFimTipo.Item = wItem;
  for (TDAOFactory* x : {wCab, static_cast<TDAOFactory*>(wItem), wRet, wPar, wFun})
    if (x) x->SetConexao(&Conexao());
  TSQLMGR* wSqlRet = TSQLMGR::CreateMgr(d);
  TSQLMGR* wSqlPar = TSQLMGR::CreateMgr(d);
  TSQLMGR* wSqlFun = wFun ? TSQLMGR::CreateMgr(d) : nullptr;
  for (TSQLMGR* x : {wSqlRet, wSqlPar, wSqlFun})
    if (x) x->SetConexao(&Conexao());

  // The period is read in blocks of consecutive entries (a fixed number of queries per block, each
  // over its headers, items, withholdings, installments and Funrural rows), so that the work and the
  // memory per entry stay the same whatever the size of the period.
  const std::string wPeriodo = GetSQLCondicaoPeriodo(FTipoLancamento, "mov", wEmp, wIni, wFim);
  std::vector<int> wChaves;
  {
    for (const auto& l : Conexao().ConsultaSQL("select mov.BDCHAVE from OKA_EMP_TMOV" + s + " mov where " + wPeriodo +
                                               " order by mov.BDCHAVE"))
      wChaves.push_back(static_cast<int>(l[0].AsInt64Def()));
  }
  auto wCarregaBloco = [&](size_t prInicio) {
    const size_t wFimBloco = std::min(wChaves.size(), prInicio + cLancamentosPorBloco) - 1;
    const std::string wBloco = wPeriodo + " and mov.BDCHAVE between " + std::to_string(wChaves[prInicio]) + " and " +
                               std::to_string(wChaves[wFimBloco]);
    std::string wSqlCab = "select mov.*";
    if (FTipoLancamento == tltServicoEmitido)
      wSqlCab += ", ter.BDCGCTER as BDCNPJ, " + TVerificaoDataServico::GetSQLCampoDataServico("mov") + " as BDDATALAN";
    wSqlCab += " from OKA_EMP_TMOV" + s + " mov";
    if (FTipoLancamento == tltServicoEmitido) wSqlCab += " left join TTERCEIRO ter on (ter.BDCODTER = mov.BDCODTER)";
    wCab->CommandText(wSqlCab + " where " + wBloco + " order by mov.BDCODEMP, mov.BDCHAVE");
    std::string wSqlItens = "select it.*, mov.BDCODSITNF, mov.BDVALORNOTA, mov.BDCODTER, mov.BDDESCONTONOTA";
    if (FTipoLancamento == tltEntrada)
      wSqlItens += ", (select coalesce(sum(d.BDVLRDIFENTALIQ), 0) from OKA_EMP_TMOVENTDIFALIQ d where d.BDCODEMP = "
                   "it.BDCODEMP and d.BDCHAVE = it.BDCHAVE and d.BDORDEM = it.BDORDEM) as BDVLRDIFENTALIQ";
    wItem->CommandText(wSqlItens + " from OKA_EMP_TMOV" + s + " mov join OKA_EMP_TMOV" + s +
                       "ITENS it on (it.BDCODEMP = mov.BDCODEMP and it.BDCHAVE = mov.BDCHAVE) where " + wBloco +
                       " order by it.BDCODEMP, it.BDCHAVE, it.BDORDEM");
    auto wLinhas = [&](TSQLMGR* prSql, const std::string& prTabela) {
      if (prSql)
        prSql->CommandText("select x.* from OKA_EMP_TMOV" + s + " mov join " + prTabela +
                           " x on (x.BDCODEMP = mov.BDCODEMP and x.BDCHAVE = mov.BDCHAVE) where " + wBloco +
                           " order by x.BDCODEMP, x.BDCHAVE");
    };
    wLinhas(wSqlRet, "OKA_EMP_TMOV" + s + "RET");
    wLinhas(wSqlPar, "OKA_EMP_TMOV" + s + "PAR");
    wLinhas(wSqlFun, "OKA_EMP_TMOVENTFUNRURAL");
  };

  // The item manager hangs on the headers, the copies on the items.
  wCab->AddAggregateDAO(wItem);
  for (TDAOFactory* x : {wRet, wPar, wFun})
    if (x) wItem->AddAggregateDAO(x);

  // The period's apportionment lines, read once: an item with stored lines is accounted through
  // them, as a save accounts it, and its lines are posted again with it.
  TOKA_EMP_TMOVRATPADRAOMGR* wRateio;
  TOKA_EMP_TMOVRATSERMGR* wRateioServico = nullptr;
  if (FTipoLancamento == tltEntrada)
    wRateio = TOKA_EMP_TMOVRATENTMGR::CreateMgr(d, Conexao());
  else if (FTipoLancamento == tltSaida)
    wRateio = TOKA_EMP_TMOVRATSAIMGR::CreateMgr(d, Conexao());
  else
    wRateio = wRateioServico = TOKA_EMP_TMOVRATSERMGR::CreateMgr(d, Conexao());
  std::map<std::tuple<int, int, int>, std::vector<TOKA_EMP_TMOVRATPADRAO>> wLinhasRateio;
  for (TOKA_EMP_TMOVRATPADRAO& l : wRateio->LeLinhasPeriodo(wPeriodo))
    wLinhasRateio[{l.BDCODEMP, l.BDCHAVE, l.BDORDEM}].push_back(l);
  wItem->SetOKA_EMP_TMOVRATPADRAO(wRateio);
  const std::vector<std::string> wFamilias = GetFragmentosFamilias(FTipoLancamento, *FTipoRecontabiliza);

  // Company data, integration parameters and the list of problems.
  wItem->SetTipoIntEmp(TContabilizacaoMGR::LeTipoIntImp(Conexao(), wEmp, 0));
  wItem->SetInconsistencias(FInconsistencia);
  FChaveAnterior.clear();

  // Validating pass, then generating pass.
  FStatus->setPrimaryStatusLabel("Validando a contabilização " + std::string(k.Texto) + ", aguarde...");
  wItem->SetValidarLancamento(true);
  wItem->SetRecontabilizando(true);
  FQtdItens = static_cast<int>(Conexao()
                                   .ValorSQL("select count(*) from OKA_EMP_TMOV" + s + " mov join OKA_EMP_TMOV" + s +
                                             "ITENS it on (it.BDCODEMP = mov.BDCODEMP and it.BDCHAVE = mov.BDCHAVE) "
                                             "where " + wPeriodo)
                                   .AsInt64Def());
  wItem->pCarregaDaoCadCC(0);
  TContabilizacaoMGR* wContab = wItem->Criar_Contabilizacao(100);
  for (int wPassagem = 0; wPassagem < 2; ++wPassagem) {
    int wNumero = 0;
    if (wPassagem == 1) {
      // Validation found nothing: the links of the old postings go first (they would otherwise also
      // match the new ones), in the kind's transaction; each block's postings are written after it.
      FStatus->setPrimaryStatusLabel("Gravando a contabilização " + std::string(k.Texto) + ", aguarde...");
      FListaDelete = GetSQLDeletaVinculos(FTipoLancamento, wEmp, wIni, wFim, *FTipoRecontabiliza);
      wContab->Contabilizar(FListaDelete);
    }
    for (size_t wBlocoInicio = 0; wBlocoInicio < wChaves.size(); wBlocoInicio += cLancamentosPorBloco) {
      wCarregaBloco(wBlocoInicio);
      for (wCab->First(); !wCab->Eof(); wCab->Next()) {
        const int wEmpCab = wCab->CampoInteiro("BDCODEMP"), wChave = wCab->CampoInteiro("BDCHAVE");
        for (wItem->First(); !wItem->Eof(); wItem->Next()) {
          ++wNumero;
          if (FQtdItens > 0) FStatus->setPrimaryStatusProgress(wNumero * 100 / FQtdItens);
          // The header's values.
          wItem->SetParticipante(wCab->CampoInteiro("BDCODTER"));
          const TDateTime wEmissao = wCab->CampoData("BDDATAEMISSAO");
          TDateTime wDataLan = wEmissao, wEntrada, wSaida = wEmissao, wExecucao;
          if (FTipoLancamento == tltEntrada) {
            wDataLan = wEntrada = wCab->CampoData("BDDATAENTRADAENT");
            wSaida = TDateTime();
          } else if (FTipoLancamento == tltServicoEmitido) {
            wDataLan = wCab->CampoData("BDDATALAN");
            wExecucao = wCab->CampoData("BDDT_EXE_SERV");
            if (auto* v = dynamic_cast<TLancamentoItemServicoMGR*>(wItem)) v->SetTipoLanc(wCab->CampoInteiro("BDTIPLAN"));
          }
          wItem->SetDataLan(wDataLan);
          wItem->SetDatasDocumento(wEmissao, wSaida, wEntrada, wExecucao);
          wItem->SetDadosDocumento(wCab->CampoTexto("BDNUMDOCINI"), wCab->CampoTexto("BDNUMDOCFIM"),
                                   wCab->CampoTexto("BDESPECIE"), wCab->CampoTexto("BDSERIE"),
                                   wCab->CampoInteiro("BDMODELO"), wCab->CampoInteiro("BDEMITENTE"),
                                   wCab->CampoInteiro("BDCODSITNF"));
          wItem->SetCondPgto(wCab->CampoInteiro("BDCONDPGTO"));
          // At most one row of each kind of data, the first one found.
          CopiaPrimeiraLinha(wSqlRet, wRet, wEmpCab, wChave);
          CopiaPrimeiraLinha(wSqlPar, wPar, wEmpCab, wChave);
          CopiaPrimeiraLinha(wSqlFun, wFun, wEmpCab, wChave);
          // Company and key without separator: one company per run, so the key alone decides.
          const std::string wChaveTexto = std::to_string(wEmpCab) + std::to_string(wChave);
          // The item's stored apportionment lines.
          const auto it = wLinhasRateio.find(
              {wItem->CampoInteiro("BDCODEMP"), wItem->CampoInteiro("BDCHAVE"), wItem->CampoInteiro("BDORDEM")});
          wRateio->SetLinhasGravadasItem(it == wLinhasRateio.end() ? std::vector<TOKA_EMP_TMOVRATPADRAO>()
                                                                   : it->second);
          // Issued services split their lines' cost centres on the credit side, taken ones on the debit.
          if (wRateioServico) wRateioServico->SetEmitidoLanSer(wCab->CampoInteiro("BDTIPLAN") == 0);
          GeraItem(*wItem, wChaveTexto != FChaveAnterior);
          wItem->PostaLinhasRateioRecontabilizacao(wFamilias);
          FChaveAnterior = wChaveTexto;
        }
      }
      if (wPassagem == 1) wContab->Contabilizar({});
    }
    if (wPassagem == 0) {
      FimValidacao();
      FStatus->setPrimaryStatusLabel("Gerando a contabilização " + std::string(k.Texto) + ", aguarde...");
      FChaveAnterior.clear();
      wItem->SetValidarLancamento(false);
      // A kind whose validation found problems is not written: no need to generate it.
      if (FInconsistenciaEncontrada) break;
    }
  }

  if (FInconsistenciaEncontrada) {
    wContab->LimpaInsert_Adicional();
    DlgInfOk(k.Abortado);
    return;
  }
}

// ---- The Redução Z kind ---------------------------------------------------------------------------
// The readings' per-CFOP lines are grouped by nature, payment condition and participant; each group
// goes to the posting of the Redução Z area (TContabilizaGrupoRedZ) with the reading's values, first
// validating every group, then posting. Every posting family of a group is regenerated, so every
// link of the regenerated readings is deleted, and the readings whose links are deleted are exactly
// those regenerated.

std::string TProcessoRecontabilizacaoLancamento::GetSQLSelecaoRedZ(const std::string& prAlias, int prEmpresa,
                                                                   TDateTime prDataIni, TDateTime prDataFim) const {
  using namespace uProcRecontLanc_;
  const std::string p = Prefixo(prAlias);
  std::string w = p + "BDCODEMP = " + std::to_string(prEmpresa);
  if (FRecontabilizando)
    w += " and " + p + "BDDATAREDZ >= " + Data(prDataIni) + " and " + p + "BDDATAREDZ <= " + Data(prDataFim);
  else
    w += " and exists (select 1 from TMP_OKA_EMP_TPLANOTROCATEMP pl where pl.BDCODEMP = " + p +
         "BDCODEMP and pl.BDCHAVE = " + p + "BDCHAVE)";
  // The caller's filter over the reading and its lines.
  if (!FWhere.Vazio())
    w += " and exists (select 1 from OKA_EMP_TREDZ redz left join OKA_EMP_TREDZVARCFOP varcfop on "
         "(varcfop.BDCODEMP = redz.BDCODEMP and varcfop.BDCHAVE = redz.BDCHAVE) " + FWhere.Texto() +
         " and redz.BDCODEMP = " + p + "BDCODEMP and redz.BDCHAVE = " + p + "BDCHAVE)";
  return w;
}

std::string TProcessoRecontabilizacaoLancamento::GetSQLDeletaVinculosRedZ(int prEmpresa, TDateTime prDataIni,
                                                                          TDateTime prDataFim) const {
  return "delete from TOL_OKA_EMP_TREDZVARCFOP tol where tol.BDCODEMP = " + std::to_string(prEmpresa) +
         " and exists (select 1 from OKA_EMP_TREDZ r where r.BDCODEMP = tol.BDCODEMP and r.BDCHAVE = "
         "tol.BDCHAVECFOP and " + GetSQLSelecaoRedZ("r", prEmpresa, prDataIni, prDataFim) + ")";
}

std::string TProcessoRecontabilizacaoLancamento::GetSQLLeiturasRedZ(int prEmpresa, TDateTime prDataIni,
                                                                    TDateTime prDataFim) const {
  std::string wDeducoes;
  for (const char* c : {"BDVALCANCICMS", "BDVALDESCICMS", "BDNAOINCIDICMS", "BDSTICMS", "BDISENTASICMS",
                        "BDVALCANCISSQN", "BDVALDESCISSQN", "BDISSQN", "BDISENTASISS", "BDNAOINCIDISS"})
    wDeducoes += std::string(" - coalesce(r.") + c + ", 0)";
  return "select r.*, maq.BDNRMAQ, maq.BDSERIEMAQ, maq.BDESPECIE, maq.BDSERIE, coalesce(r.BDVALVENBRU, 0)" +
         wDeducoes +
         " as bdvlrVendLiq from OKA_EMP_TREDZ r left join OKA_BASE_TCADMAQMRC maq on (maq.BDCODEMP = r.BDCODEMP "
         "and maq.BDORDEMMAQ = r.BDORDEMMAQ) where " + GetSQLSelecaoRedZ("r", prEmpresa, prDataIni, prDataFim) +
         " order by r.BDDATAREDZ, r.BDCHAVE";
}

std::string TProcessoRecontabilizacaoLancamento::GetSQLGruposRedZ(int prEmpresa, TDateTime prDataIni,
                                                                  TDateTime prDataFim) const {
  std::string wSomas;
  for (const char* c : {"BDVLRCONTAB", "BDVLRICMS", "BDVLRST", "BDVLRPIS", "BDVLRCOFINS"})
    wSomas += std::string(", coalesce(sum(v.") + c + "), 0) as " + c;
  return "select r.BDCODEMP, r.BDCHAVE, (select coalesce(min(v2.BDORDEMVARCFOP), 0) from OKA_EMP_TREDZVARCFOP v2 "
         "where v2.BDCODEMP = r.BDCODEMP and v2.BDCHAVE = r.BDCHAVE) as BDORDEMVARCFOP, coalesce(v.BDCODNAT, 0) as "
         "BDCODNAT, coalesce(v.BDCONDPGTO, 0) as BDCONDPGTO, v.BDCODTER, coalesce(r.BDVALDESCICMS, 0) as "
         "BDVALDESCICMS" + wSomas +
         " from OKA_EMP_TREDZ r left join OKA_EMP_TREDZVARCFOP v on (v.BDCODEMP = r.BDCODEMP and v.BDCHAVE = "
         "r.BDCHAVE) where " + GetSQLSelecaoRedZ("r", prEmpresa, prDataIni, prDataFim) +
         " group by r.BDCODEMP, r.BDCHAVE, v.BDCODNAT, v.BDCONDPGTO, v.BDCODTER, r.BDVALDESCICMS"
         " order by 1, 2, 4, 5, 6";
}

void TProcessoRecontabilizacaoLancamento::ExecutaReducaoZ() {
  using namespace uProcRecontLanc_;
  const int wEmp = Empresa();
  const TDateTime wIni = DataInicial(), wFim = DataFinal();
  std::unique_ptr<TComponent> wDono(new TComponent(nullptr));
  TFimTipo wFimTipo = IniciaTipo(wDono.get(), "Carregando informações para contabilização da redução Z, aguarde...");
  // The filter's lines of the import screen are the per-CFOP lines here.
  FWhere.Troca("c470.BDCODNAT", "varcfop.BDCODNAT");

  std::unique_ptr<TContabilizaGrupoRedZ> wGrupos = CriaContabilizaGrupoRedZ(wDono.get());
  TSQLMGR* wLeituras = TSQLMGR::CreateMgr(wDono.get());
  TSQLMGR* wVarCFOP = TSQLMGR::CreateMgr(wDono.get());
  wLeituras->SetConexao(&Conexao());
  wVarCFOP->SetConexao(&Conexao());
  wLeituras->CommandText(GetSQLLeiturasRedZ(wEmp, wIni, wFim));
  wVarCFOP->CommandText(GetSQLGruposRedZ(wEmp, wIni, wFim));
  wGrupos->Prepara(wEmp, FInconsistencia);

  FStatus->setPrimaryStatusLabel("Validando a contabilização da redução z, aguarde...");
  wGrupos->SetValidando(true);
  const int wQtd = wLeituras->RecordCount();
  for (int wPassagem = 0; wPassagem < 2; ++wPassagem) {
    // The reading whose ICMS discount was already handed to a group.
    int wEmpDesc = 0, wChaveDesc = 0;
    int wNumero = 0;
    for (wLeituras->First(); !wLeituras->Eof(); wLeituras->Next()) {
      ++wNumero;
      if (wQtd > 0) FStatus->setPrimaryStatusProgress(wNumero * 100 / wQtd);
      const int wEmpLeitura = wLeituras->CampoInteiro("BDCODEMP"), wChave = wLeituras->CampoInteiro("BDCHAVE");
      const Currency wLiquida = wLeituras->CampoMoeda("bdvlrVendLiq");
      const bool wContabiliza =
          wLiquida > Currency() ||
          (wLiquida == Currency() &&
           (wLeituras->CampoMoeda("BDSTICMS") > Currency() || wLeituras->CampoMoeda("BDNAOINCIDICMS") > Currency()));
      if (!wVarCFOP->SearchKey("BDCODEMP;BDCHAVE", {Variant(wEmpLeitura), Variant(wChave)})) continue;
      for (; !wVarCFOP->Eof() && wVarCFOP->CampoInteiro("BDCODEMP") == wEmpLeitura &&
             wVarCFOP->CampoInteiro("BDCHAVE") == wChave;
           wVarCFOP->Next()) {
        if (wVarCFOP->CampoInteiro("BDCODNAT") == 0 && wLiquida != Currency()) {
          if (wPassagem == 0)
            FInconsistencia->Add_Erro("Chave " + std::to_string(wChave) +
                                      " sem lançamento de varias cfops, por isso não será contabilizado, ajuste essa "
                                      "chave antes!");
          continue;
        }
        if (!wContabiliza) continue;
        TGrupoRecontabilizacaoRedZ g;
        g.CodEmp = wEmpLeitura;
        g.Chave = wChave;
        g.OrdemVarCFOP = wVarCFOP->CampoInteiro("BDORDEMVARCFOP");
        g.CodNat = wVarCFOP->CampoInteiro("BDCODNAT");
        g.CondPgto = wVarCFOP->CampoInteiro("BDCONDPGTO");
        g.CodTer = wVarCFOP->FieldByName("BDCODTER").AsVariant();
        g.ValDescICMS = wVarCFOP->CampoMoeda("BDVALDESCICMS");
        g.VlrContab = wVarCFOP->CampoMoeda("BDVLRCONTAB");
        g.VlrICMS = wVarCFOP->CampoMoeda("BDVLRICMS");
        g.VlrST = wVarCFOP->CampoMoeda("BDVLRST");
        g.VlrPIS = wVarCFOP->CampoMoeda("BDVLRPIS");
        g.VlrCOFINS = wVarCFOP->CampoMoeda("BDVLRCOFINS");
        // The reading's ICMS discount goes with its first accounted group only.
        if (wEmpLeitura == wEmpDesc && wChave == wChaveDesc) {
          g.DescontoRedz = Currency();
        } else {
          g.DescontoRedz = wLeituras->CampoMoeda("BDVALDESCICMS");
          wEmpDesc = wEmpLeitura;
          wChaveDesc = wChave;
        }
        g.NECF = wLeituras->CampoInteiro("BDNRMAQ");
        g.CFIni = wLeituras->CampoInteiro("BDNUMCUPINI");
        g.CFFim = wLeituras->CampoInteiro("BDNUMCUPFIN");
        g.REZD = wLeituras->CampoInteiro("BDPOSCRZ");
        g.DataRedZ = wLeituras->FieldByName("BDDATAREDZ").AsDateTime();
        g.Especie = wLeituras->FieldByName("BDESPECIE").AsString();
        g.Serie = wLeituras->FieldByName("BDSERIE").AsString();
        wGrupos->ContabilizaGrupo(g);
      }
    }
    if (wPassagem == 0) {
      FimValidacao();
      FStatus->setPrimaryStatusLabel("Gerando a contabilização da redução z, aguarde...");
      wGrupos->SetValidando(false);
      if (FInconsistenciaEncontrada) break;
    }
  }

  if (FInconsistenciaEncontrada) {
    DlgInfOk(GetMensagemAbortado(tltReducaoZ));
    return;
  }
  FStatus->setPrimaryStatusLabel("Gravando a contabilização da redução z, aguarde...");
  FListaDelete.push_back(GetSQLDeletaVinculosRedZ(wEmp, wIni, wFim));
  wGrupos->Contabilizar(FListaDelete);
}

}  // namespace escrita
