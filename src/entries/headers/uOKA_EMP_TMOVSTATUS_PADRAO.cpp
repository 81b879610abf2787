/*
 * Supports the status history of several kinds of entry: it scripts pending marks, remembers the
 * order numbers given out while a status screen is open, opens the status screens and checks
 * entries against period locks. A history table is paired with its header table by name, and the
 * script writes to both. The lock check turns a movement kind into a date column, a column value
 * into a date range, and asks the lock component about each range until one is locked. The
 * remembered orders live only until the screen flag is switched off or the manager is initialised
 * again.
 */
#include "entries/headers/uOKA_EMP_TMOVSTATUS_PADRAO.h"

#include <array>
#include <utility>

#include "platform/kvt/controles/DBGrid.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "platform/enlace/servidor/BloqueioLancamento_KVT.h"
#include "platform/kvt/Dialogos.h"
#include "platform/kvt/PackagesUtil.h"
#include "platform/kvt/dao/Escopos.h"
#include "platform/kvt/dao/SQLMGR.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/StringList.h"

namespace escrita {

namespace {

// History table -> header table.
constexpr std::array<std::pair<const char*, const char*>, 7> cTabelasMovimento{{
    {"OKA_EMP_TMOVENTSTATUS", "OKA_EMP_TMOVENT"},
    {"OKA_EMP_TMOVSAISTATUS", "OKA_EMP_TMOVSAI"},
    {"OKA_EMP_TMOVSERSTATUS", "OKA_EMP_TMOVSER"},
    {"OKA_EMP_TF100STATUS", "OKA_EMP_TMOVDEMAISDOC_F100"},
    {"OKA_EMP_TREDZSTATUS", "OKA_EMP_TREDZ"},
    {"OKA_EMP_TMOVINVSTATUS", "OKA_EMP_TMOVINV"},
    {"OKA_EMP_TMOVFINISTATUS", "OKA_EMP_TMOVFINI100"},
}};

// The column that dates the entries of a movement kind, for the period-lock check.
struct TColunaData {
  // Points at a string literal, so the struct can be returned by value; the name goes into SQL
  // text as it stands.
  const char* Coluna;
  bool Referencia;  // YYYYMM instead of a date
};

TColunaData ColunaData(TTipoMovimento prTipo) {
  switch (prTipo) {
    case tmEntradas:
      return {"BDDATAENTRADAENT", false};
    case tmSaidas:
    case tmServicoEmitidos:
    case tmServicoRecebidos:
      return {"BDDATAEMISSAO", false};
    case tmDemDoc:
    case tmDemDocOpAqui:
    case tmDemDocOpRec:
      return {"BDDT_OPER", false};
    case tmReducaoZ:
      return {"BDDATAREDZ", false};
    case tmInfExportacao:
      return {"BDDATADECLARACAO", false};
    case tmInventario:
      return {"BDREFINV", true};
    case tmMovFinI100:
      return {"BDREFERENCIA", true};
    default:
      break;
  }
  // A kind without a date column raises instead of passing as unlocked, so a new movement kind
  // needs its case here before its entries can be checked.
  throw Exception("Tipo de movimento " + std::to_string(static_cast<int>(prTipo)) +
                  " sem data de lançamento para a verificação de bloqueio.");
}

// Days a value of the date column covers: the day itself, or the whole month of a reference.
// Empty values (date or reference 0) give an empty range.
std::pair<TDateTime, TDateTime> Periodo(const Variant& prValor, bool prReferencia) {
  if (prValor.IsNull()) return {};
  if (prReferencia) {
    int wRef = static_cast<int>(prValor.AsInt64Def());
    if (wRef == 0) return {};
    // Reference 202402 gives 1 to 29 February 2024, so a lock on part of the month can be matched
    // against the whole of it.
    return {RefToFirstDay(wRef), RefToLastDay(wRef)};
  }
  // The time of day is dropped, so 15/03/2024 14:30 gives 15/03/2024 as both ends.
  TDateTime wData = DateOf(prValor.AsDateTime());
  return {wData, wData};
}

// The process of the locks a screen checks: its name, else its class name without the "T".
std::string ProcessoDaTela(TComponent* prTela) {
  if (!prTela) return std::string();
  if (!prTela->Name().empty()) return prTela->Name();
  std::string w(prTela->ClassName());
  // "TfrStatusLancamento" becomes "frStatusLancamento"; a name of one letter is kept, so the
  // result is not emptied.
  if (w.size() > 1 && (w[0] == 'T' || w[0] == 't')) w.erase(0, 1);
  return w;
}

}  // namespace

// ---- TListaObjetos ---------------------------------------------------------------------------

TListaObjetos::TListaObjetos() : TStringList(true) {
  // Find in Item needs the sorted order, and dupError makes a second item for the same company and
  // key raise, so there is one order per entry.
  SetSorted(true);
  SetDuplicates(dupError);
}

std::string TListaObjetos::Chave(int prCodEmp, int prChave) {
  // The separator keeps pairs apart: company 1 with key 23 gives "1;23", company 12 with key 3
  // gives "12;3".
  return std::to_string(prCodEmp) + ";" + std::to_string(prChave);
}

TListaObjetosItem* TListaObjetos::Item(int prCodEmp, int prChave) const {
  int wIndice = -1;
  if (!Find(Chave(prCodEmp, prChave), wIndice)) return nullptr;
  return static_cast<TListaObjetosItem*>(Objects(wIndice));
}

void TListaObjetos::AddItem(int prCodEmp, int prChave, int prOrdem) {
  // The item stays with the unique_ptr until the list has taken it, so a duplicate that raises in
  // AddObject does not leak it. Callers look the key up first, as SetNovaOrdem does.
  auto w = std::make_unique<TListaObjetosItem>(prCodEmp, prChave, prOrdem);
  AddObject(Chave(prCodEmp, prChave), w.get());
  w.release();
}

// ---- TOKA_EMP_TMOVSTATUS_PADRAOMGR ------------------------------------------------------------

TOKA_EMP_TMOVSTATUS_PADRAOMGR::~TOKA_EMP_TMOVSTATUS_PADRAOMGR() {
  FListaObjetos.reset();
  // The entry's manager is only referenced here: the pointer is cleared, not deleted.
  FDaoLancamento = nullptr;
}

bool TOKA_EMP_TMOVSTATUS_PADRAOMGR::Inicializa() {
  FAbriuTela = false;
  // Clearing the pointer makes GetJustificativa build its query again on next use.
  FDaoJustificativa = nullptr;
  FDaoLancamento = nullptr;
  FListaObjetos.reset();
  return TOKA_EMP_TMOVSTATUS_PADRAO::Inicializa();
}

TLigacaoTabela TOKA_EMP_TMOVSTATUS_PADRAOMGR::LigacaoStatus(const std::string& prTabela, bool prCad,
                                                             TTypePost prTypePost) {
  // Only memory mode passes the column to number, and only integration mode sets the staging flag;
  // any other mode leaves both off.
  return LigacaoTabela(prTabela, prCad, prTypePost == tpIntegracao, false,
                       prTypePost == tpMemory ? "BDORDEMSTATUS" : "");
}

std::string TOKA_EMP_TMOVSTATUS_PADRAOMGR::GetJustificativa(int prCodJustificativa) {
  // The reasons are queried on first use and kept for later calls, so a reason added to the table
  // afterwards is not seen until the manager is initialised again.
  if (!FDaoJustificativa) {
    FDaoJustificativa = TSQLMGR::CreateMgr(this);
    FDaoJustificativa->CommandText("select * from OKA_BASE_TJUSTIFICATIVATROCA");
  }
  TSQLMGR& wDao = *FDaoJustificativa;
  if (wDao.IsEmpty()) return std::string();
  // The search is skipped when the cursor already stands on the code, as when many entries are
  // marked with the same reason.
  if (wDao.Eof() || wDao.FieldByName("BDCODJUS").AsInteger() != prCodJustificativa) {
    // A code that is not there leaves no text (never the description of another code).
    if (!wDao.SearchKey("BDCODJUS", {Variant(prCodJustificativa)})) return std::string();
  }
  return wDao.FieldByName("BDDESCRICAO").AsString();
}

std::string TOKA_EMP_TMOVSTATUS_PADRAOMGR::TabelaMovimentoDoStatus(const std::string& prTabelaStatus) {
  // Names compare without regard to case. An unlisted history table gives an empty string, which
  // GetScriptInsert turns into an exception, so a new history table must be added to the list
  // above.
  for (const auto& [wStatus, wMovimento] : cTabelasMovimento)
    if (SameText(prTabelaStatus, wStatus)) return wMovimento;
  return std::string();
}

std::string TOKA_EMP_TMOVSTATUS_PADRAOMGR::GetTabelaMovimento() const {
  return TabelaMovimentoDoStatus(GetTableNamePhysicist());
}

void TOKA_EMP_TMOVSTATUS_PADRAOMGR::GetScriptInsert(TStrings& prScript, const std::string& prDe,
                                                    const std::string& prPara, const TTextoSQL& prWhere,
                                                    int prJustificativa, int prCodEmp, int prChave) {
  // With neither a full key nor a condition nothing is scripted; otherwise the update below would
  // have no selection to limit it. Past this point wWhere cannot end up empty.
  if ((prCodEmp <= 0 || prChave <= 0) && prWhere.Vazio()) return;

  const std::string wTabelaStatus = GetTableNamePhysicist();
  const std::string wTabelaMovimento = GetTabelaMovimento();
  if (wTabelaMovimento.empty())
    throw Exception("A tabela " + wTabelaStatus + " não tem tabela de lançamentos para marcar a pendência.");

  std::string wJustificativa = GetJustificativa(prJustificativa);
  // The change is appended only when both values are given: "A" and "B" add (de: "A" para: "B") to
  // the reason's text.
  if (!prDe.empty() && !prPara.empty())
    wJustificativa += " (de: \"" + prDe + "\" para: \"" + prPara + "\").";

  // The selection. The caller's condition keeps its own meaning inside parentheses.
  std::string wWhere;
  if (prCodEmp > 0) wWhere = "(BDCODEMP = " + std::to_string(prCodEmp) + ")";
  if (prChave > 0) wWhere += (wWhere.empty() ? "" : " AND ") + ("(BDCHAVE = " + std::to_string(prChave) + ")");
  if (!prWhere.Vazio()) wWhere += wWhere.empty() ? prWhere.Texto() : " AND (" + prWhere.Texto() + ")";

  TTextoSQL wLiteral;
  // The reason and the two values are free text, so they are quoted as one SQL literal; an
  // apostrophe in them would otherwise end the string.
  wLiteral.Literal(wJustificativa);

  // Each selected header gets one history row numbered after its own highest: an entry with orders
  // up to 4 gets 5, one without history gets 1. The insert comes before the update because a
  // condition on the header's status might no longer match once the status is 3. Both statements
  // alias the header as MOV, so the caller's condition can use that prefix in either.
  prScript.Add("insert into " + wTabelaStatus +
               "(BDCODEMP,BDCHAVE,BDORDEMSTATUS,BDCODUSU,BDCODTIPO,BDCODSTATUSLAN,BDJUSTIFICATIVA,BDDATASTATUS, "
               "BDHORA, BDREADONLY, BDCODORISTATUS, BDCODJUS) "
               "select MOV.BDCODEMP, MOV.BDCHAVE, "
               "(select coalesce(max(STA.BDORDEMSTATUS),0)+1 from " +
               wTabelaStatus +
               " STA where STA.BDCODEMP = MOV.BDCODEMP and STA.BDCHAVE = MOV.BDCHAVE) BDORDEMSTATUS, "
               "(select bdcodusu from vw_variaveis_sessao_banco) BDCODUSU, "
               "131 BDCODTIPO, 3 BDCODSTATUSLAN, " +
               wLiteral.Texto() +
               " BDJUSTIFICATIVA, current_date BDDATASTATUS, current_time BDHORA, 'TRUE' BDREADONLY, "
               "4 BDCODORISTATUS, " +
               std::to_string(prJustificativa) + " BDCODJUS from " + wTabelaMovimento + " MOV where " + wWhere + "; ");
  prScript.Add(" update " + wTabelaMovimento + " mov set " + " BDCODSTATUSLAN = 3 where " + wWhere);
}

int TOKA_EMP_TMOVSTATUS_PADRAOMGR::GetNovaOrdem(int prCodEmp, int prChave) const {
  // -1 means that no order is remembered for the entry, which differs from any order counted from
  // 1.
  if (!FListaObjetos) return -1;
  TListaObjetosItem* w = FListaObjetos->Item(prCodEmp, prChave);
  return w ? w->ORDEM : -1;
}

void TOKA_EMP_TMOVSTATUS_PADRAOMGR::SetNovaOrdem(int prCodEmp, int prChave, int prOrdem) {
  if (!FListaObjetos) FListaObjetos = std::make_unique<TListaObjetos>();
  if (TListaObjetosItem* w = FListaObjetos->Item(prCodEmp, prChave)) {
    // The remembered order only grows: after 5, a call with 3 leaves 5, so a late lower number
    // cannot cause one to be given twice.
    if (prOrdem > w->ORDEM) w->ORDEM = prOrdem;
  } else {
    FListaObjetos->AddItem(prCodEmp, prChave, prOrdem);
  }
}

void TOKA_EMP_TMOVSTATUS_PADRAOMGR::SetAbriuTela(bool prValue) {
  FAbriuTela = prValue;
  // Closing the screen forgets the orders, so GetNovaOrdem answers -1 until SetNovaOrdem is called
  // again.
  if (!prValue) FListaObjetos.reset();
}

void TOKA_EMP_TMOVSTATUS_PADRAOMGR::Show(TComponent* prSender, TTipoMovimento prTipoMovimento) {
  // The screen opens only over an entry being inserted or edited; otherwise the call returns
  // silently and the flag stays as it was.
  if (!FDaoLancamento || FDaoLancamento->GetState() == sdBrowserDAO) return;
  FAbriuTela = true;
  TPackagesUtil::CarregaFormParamsObj("TfrStatusLancamento", prSender,
                                      {TObjetoTela(this), TObjetoTela(TTipoMovimentoTela::De(prTipoMovimento))});
}

void TOKA_EMP_TMOVSTATUS_PADRAOMGR::ShowGravaConsulta(TComponent* prSender, TTipoMovimento prTipoMovimento,
                                                      TDBGrid* prGrid, const TTextoSQL& prFiltroTela) {
  const char* cTela = "TfrStatusGravaConsulta";
  // Without a screen to take the list, the list is freed here.
  const bool wRegistrada = TPackagesUtil::TelaRegistrada(cTela);
  auto* wLista = new TStringList();
  // The filter travels as the list's single line, and the list is the fourth parameter; the screen
  // receives its parameters by position.
  wLista->Add(prFiltroTela.Texto());
  try {
    TPackagesUtil::CarregaFormParamsObj(cTela, prSender,
                                        {TObjetoTela(prSender), TObjetoTela(TTipoMovimentoTela::De(prTipoMovimento)),
                                         TObjetoTela(static_cast<TComponent*>(prGrid)), TObjetoTela(wLista)});
  } catch (...) {
    if (!wRegistrada) delete wLista;
    throw;
  }
}

bool TOKA_EMP_TMOVSTATUS_PADRAOMGR::LancamentoBloqueado(TComponent* prSender, TDBGrid* prGrid,
                                                        const TTextoSQL& prFiltroTela,
                                                        TTipoMovimento prTipoMovimento) {
  const TColunaData wColuna = ColunaData(prTipoMovimento);
  TDAOFactory* wDao = prGrid ? prGrid->DataSet() : nullptr;
  if (!wDao) throw Exception("Verificação de bloqueio de lançamentos sem a grade dos lançamentos.");

  const bool wTemLinha = wDao->RecordCount() > 0;
  TField* wCampoEmpresa = wDao->FindField("BDCODEMP");
  // Read before any cursor move below, so it is the company of the row the user stands on, or 0
  // for an empty grid.
  const int wEmpresaAtual = wTemLinha && wCampoEmpresa ? wCampoEmpresa->AsInteger() : 0;

  auto wBloqueio = std::make_unique<TBloqueioLancamento_KVT>(nullptr);
  wBloqueio->SetMostraMensagem(true);
  wBloqueio->SetSistema(TBloqueioLancamento_KVT::cSistemaEscritaFiscal);
  const std::string wProcesso = ProcessoDaTela(prSender);

  auto Bloqueado = [&](int prEmpresa, const Variant& prValor) {
    auto [wIni, wFim] = Periodo(prValor, wColuna.Referencia);
    return wBloqueio->Execute(prEmpresa, wProcesso, wIni, wFim);
  };

  bool wBloqueado = false;
  if (!prFiltroTela.Vazio()) {
    wBloqueio->Load(wEmpresaAtual, wProcesso, TDateTime(), TDateTime());
    std::unique_ptr<TSQLMGR> wSQL(TSQLMGR::CreateMgr(nullptr));
    // Distinct values keep the check to one call per date or month, however many entries the
    // filter selects.
    wSQL->CommandText("select distinct " + std::string(wColuna.Coluna) + " from ( " + prFiltroTela.Texto() + ")");
    for (wSQL->First(); !wSQL->Eof() && !wBloqueado; wSQL->Next())
      wBloqueado = Bloqueado(wEmpresaAtual, wSQL->Fields(0).AsVariant());
  } else if (wTemLinha) {
    // Each row is checked against the locks of its own company.
    auto LinhaBloqueada = [&]() {
      int wEmpresa = wCampoEmpresa ? wCampoEmpresa->AsInteger() : 0;
      // A row without a company is checked under that of the row current at the start.
      if (wEmpresa <= 0) wEmpresa = wEmpresaAtual;
      return Bloqueado(wEmpresa, wDao->FieldByName(wColuna.Coluna).AsVariant());
    };
    // The loop moves the same dataset the grid shows, so the guard must exist before the first
    // SetRecNo.
    TGuardaPosicao wPosicao(*wDao);
    if (!prGrid->SelectedRows().empty()) {
      for (int wRecNo : prGrid->SelectedRows()) {
        // A selected number beyond the present row count is skipped, as the dataset may have
        // shrunk since the selection.
        if (wRecNo > wDao->RecordCount()) continue;
        wDao->SetRecNo(wRecNo);
        // The assignment is intended: it keeps the result for the return and stops at the first
        // locked row.
        if ((wBloqueado = LinhaBloqueada())) break;
      }
    } else {
      wBloqueado = LinhaBloqueada();
    }
  }

  // Both loops stop at the first locked value, so the message still belongs to the check that
  // found the lock.
  if (wBloqueado) DlgWarOk(wBloqueio->GetMensagem());
  return wBloqueado;
}

}  // namespace escrita
