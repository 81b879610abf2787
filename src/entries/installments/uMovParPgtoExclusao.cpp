// Deleting settlements (a list chosen on the settlement screens, or every settlement of an
// installment), the links of a settlement changed in an import session, the move of a settlement to
// another on-line plan during re-accounting, and the financial log.

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <utility>

#include "entries/installments/uMovParPgtoDBMGR.h"
#include "platform/enlace/servidor/BloqueioLancamento_KVT.h"
#include "platform/enlace/servidor/LogEvent.h"
#include "platform/kvt/Ambiente.h"
#include "platform/kvt/Dialogos.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/dao/ConfContasOnlineTroca.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "platform/rtl/StrUtils.h"

namespace escrita {

namespace movparpgto_exclusao {

// Passed to the lock checker with each settlement's dates as the process name under which the lock
// is looked up.
constexpr const char* cProcessoBloqueio = "frFiltroBaixaParcelamento";
constexpr const char* cPerguntaBloqueio =
    "Existem baixas de parcelas em período bloqueado e que não serão excluídas.\rDeseja continuar a exclusão "
    "das demais parcelas que não estão em período bloqueado?";
constexpr const char* cTituloLog = "Baixa de parcelamento excluída!";
// Counts settlements, not text lines: LogBaixa writes ten or eleven lines for each, so one full
// log holds at least 4000 lines.
constexpr int cLinhasPorLog = 400;

// The four kinds of settlement tables, in the order a group is read.
enum TGrupoTabela { gtEntrada, gtSaida, gtServico, gtDemDoc };
// Every walk over the four tables goes through this array, so a new kind has to be added here, in
// the enum and in Tabelas together.
constexpr TGrupoTabela cGrupos[] = {gtEntrada, gtSaida, gtServico, gtDemDoc};

// Table and column names that differ between the four kinds. The remaining columns used in the
// queries have the same names in all of them, which lets one query text serve every kind.
struct TTabelasGrupo {
  const char* Pagamento;
  const char* Parcela;
  const char* Lancamento;
  const char* Vinculo;
  const char* NumDoc;
  const char* DataEmissao;
};

// The enum value is used directly as the array index, so the rows must stay in the order of
// TGrupoTabela; gtServico, for instance, has the value 2 and takes the third row. The last row
// differs in its document number and issue date columns as well as in its tables.
const TTabelasGrupo& Tabelas(TGrupoTabela prGrupo) {
  static const TTabelasGrupo t[] = {
      {"OKA_EMP_TMOVENTPARPGTO", "OKA_EMP_TMOVENTPAR", "OKA_EMP_TMOVENT", "TOL_OKA_EMP_TMOVENTPARPGTO", "BDNUMDOCINI",
       "BDDATAEMISSAO"},
      {"OKA_EMP_TMOVSAIPARPGTO", "OKA_EMP_TMOVSAIPAR", "OKA_EMP_TMOVSAI", "TOL_OKA_EMP_TMOVSAIPARPGTO", "BDNUMDOCINI",
       "BDDATAEMISSAO"},
      {"OKA_EMP_TMOVSERPARPGTO", "OKA_EMP_TMOVSERPAR", "OKA_EMP_TMOVSER", "TOL_OKA_EMP_TMOVSERPARPGTO", "BDNUMDOCINI",
       "BDDATAEMISSAO"},
      {"OKA_EMP_TMOVF100PARPGTO", "OKA_EMP_TMOVF100PAR", "OKA_EMP_TMOVDEMAISDOC_F100", "TOL_OKA_EMP_TMOVF100PARPGTO",
       "BDNUMDOC", "BDDT_OPER"},
  };
  return t[prGrupo];
}

// Reverses the movement codes that LeBaixas builds: 0 is entrada, 1 saída, 2 and 3 serviço, and 4
// and 5 reach the default. The two functions must change together, because ExcluiBaixa picks the
// tables to delete from by this result.
TGrupoTabela GrupoDoTipoMov(int prTipoMov) {
  switch (prTipoMov) {
    case 0: return gtEntrada;
    case 1: return gtSaida;
    case 2:
    case 3: return gtServico;
    default: return gtDemDoc;
  }
}

// Finds the kind from a settlement table name by exact comparison; a name that matches none of the
// first three kinds ends up as gtDemDoc.
TGrupoTabela GrupoDaTabela(const std::string& prPagamento) {
  for (TGrupoTabela g : cGrupos)
    if (prPagamento == Tabelas(g).Pagamento) return g;
  return gtDemDoc;
}

// A settlement identifier of a deletion list: exactly eight fields (seven dots), read as the
// settlement screens' identifiers are.
bool LeIdExclusao(const std::string& prTexto, TIdentificadorBaixa& prId) {
  // The dots are counted first, so a text with fewer or more fields is refused before the parser
  // sees it. An empty text has no dots and gives false.
  return std::count(prTexto.begin(), prTexto.end(), '.') == 7 && LeIdentificadorBaixa(prTexto, false, prId);
}

// One settlement found for deletion.
struct TBaixaExclusao {
  // The keys start at zero, and OrdemAgrup 0 means that the settlement belongs to no group.
  int CodEmp = 0, Chave = 0, OrdemPar = 0, CodPgto = 0, TipoLan = 0, TipoMov = 0, OrdemAgrup = 0;
  TDateTime DataPgto, DataVencto, DataEmissao;
  Currency ValorPar, ValorPgto;
  std::string NumDoc;
};

// The settlements of one table under a condition, with their installment and entry.
void LeBaixas(TConexaoBanco& prConexao, TGrupoTabela prGrupo, const TTextoSQL& prCondicao, int prTipoLan,
              std::vector<TBaixaExclusao>& prLista) {
  const TTabelasGrupo& t = Tabelas(prGrupo);
  // Columns are read back by position below, so any change to this list must be matched in the
  // r[0] to r[11] reads. Both joins are left joins: a settlement whose installment or entry row is
  // gone is still returned and can still be deleted, with blanks in its log.
  TTextoSQL s("select P.BDCODEMP, P.BDCHAVE, P.BDORDEMPAR, P.BDCODPGTOPAR, P.BDDATAPGTOPAR, P.BDVALORPGTOPAR, "
              "PAR.BDVALORPAR, PAR.BDDATAVENCTOPAR, ");
  s << "LAN.";
  s.Identificador(t.NumDoc) << ", LAN.";
  s.Identificador(t.DataEmissao) << ", ";
  switch (prGrupo) {
    case gtEntrada: s << "0"; break;
    case gtSaida: s << "1"; break;
    // The code comes from the entry row. If that row is missing, the comparison with null is not
    // true and the else branch gives 3, which still maps back to the service tables; the next case
    // gives 5 in the same way.
    case gtServico: s << "case when LAN.BDTIPLAN = 0 then 2 else 3 end"; break;
    case gtDemDoc: s << "case when LAN.BDIND_OPER = 1 then 4 else 5 end"; break;
  }
  // A null group number is turned into 0, so ungrouped rows need no null check later.
  s << ", coalesce(P.BDORDEMAGRUP, 0) from ";
  s.Identificador(t.Pagamento) << " P left join ";
  s.Identificador(t.Parcela) << " PAR on (PAR.BDCODEMP = P.BDCODEMP and PAR.BDCHAVE = P.BDCHAVE and "
                                "PAR.BDORDEMPAR = P.BDORDEMPAR) left join ";
  s.Identificador(t.Lancamento) << " LAN on (LAN.BDCODEMP = P.BDCODEMP and LAN.BDCHAVE = P.BDCHAVE) where "
                                << prCondicao << " order by P.BDCHAVE, P.BDORDEMPAR, P.BDCODPGTOPAR";
  for (const auto& r : prConexao.ConsultaSQL(s.Texto())) {
    TBaixaExclusao b;
    b.CodEmp = r[0].AsInteger();
    b.Chave = r[1].AsInteger();
    b.OrdemPar = r[2].AsInteger();
    b.CodPgto = r[3].AsInteger();
    // Null values keep the defaults of the structure, and Data prints an empty date as an empty
    // text.
    if (!r[4].IsNull()) b.DataPgto = r[4].AsDateTime();
    if (!r[5].IsNull()) b.ValorPgto = r[5].AsCurrency();
    if (!r[6].IsNull()) b.ValorPar = r[6].AsCurrency();
    if (!r[7].IsNull()) b.DataVencto = r[7].AsDateTime();
    b.NumDoc = r[8].AsStringDef();
    if (!r[9].IsNull()) b.DataEmissao = r[9].AsDateTime();
    b.TipoMov = r[10].IsNull() ? 0 : r[10].AsInteger();
    b.OrdemAgrup = r[11].AsInteger();
    b.TipoLan = prTipoLan;
    // Rows are appended and the list is never cleared here, which lets the caller gather a group
    // from four successive calls.
    prLista.push_back(std::move(b));
  }
}

std::string Data(TDateTime prData) { return prData.IsEmpty() ? std::string() : FormatDateTime("dd/mm/yyyy", prData); }

// Writes one block per settlement, closed by a blank line that separates it from the next. The
// group line appears for grouped settlements alone.
void LogBaixa(std::vector<std::string>& prLog, const TBaixaExclusao& b) {
  prLog.push_back("Chave: " + std::to_string(b.Chave));
  prLog.push_back("Ordem parcela: " + std::to_string(b.OrdemPar));
  prLog.push_back("Ordem pagamento: " + std::to_string(b.CodPgto));
  prLog.push_back("Número doc.: " + b.NumDoc);
  prLog.push_back("Data emissão: " + Data(b.DataEmissao));
  prLog.push_back("Valor parcela: " + FormatFloat("#,###0.00", b.ValorPar));
  prLog.push_back("Valor pagamento: " + FormatFloat("#,###0.00", b.ValorPgto));
  prLog.push_back("Data vencimento: " + Data(b.DataVencto));
  prLog.push_back("Data pagamento: " + Data(b.DataPgto));
  if (b.OrdemAgrup != 0) prLog.push_back("Agrupamento: " + std::to_string(b.OrdemAgrup));
  prLog.push_back("");
}

// Deletes one settlement and its link rows (whose delete trigger removes the postings).
void ExcluiBaixa(TConexaoBanco& prConexao, const TBaixaExclusao& b) {
  const TTabelasGrupo& t = Tabelas(GrupoDoTipoMov(b.TipoMov));
  TTextoSQL v("delete from ");
  v.Identificador(t.Vinculo) << " where BDCODEMP = " << b.CodEmp << " and BDCHAVELAN = " << b.Chave
                             << " and BDORDEMPAR = " << b.OrdemPar << " and BDCODPGTOPAR = " << b.CodPgto;
  prConexao.ExecSQL(v.Texto());
  TTextoSQL d("delete from ");
  d.Identificador(t.Pagamento) << " where BDCODEMP = " << b.CodEmp << " and BDCHAVE = " << b.Chave
                               << " and BDORDEMPAR = " << b.OrdemPar << " and BDCODPGTOPAR = " << b.CodPgto;
  prConexao.ExecSQL(d.Texto());
}

}  // namespace movparpgto_exclusao

// Works in two phases: it first reads, checks locks and queues without deleting anything, then
// deletes the whole queue in one transaction. Returns true after the commit, and false when
// nothing was queued or an error was reported.
bool TMovParPgtoMGR::ExcluiBaixasSelecionadas(const std::vector<std::string>& prListaParcelas,
                                              TBloqueioLancamento_KVT* prBloqueioPadrao,
                                              TDAOFactory* /*prConsultaParcelamentoDAO*/, TLogEvent* prLogEvent) {
  using namespace movparpgto_exclusao;
  TConexaoBanco& c = Conexao();
  const bool wColetiva = FIsPagamento || FIsRecebimento;
  // Locks are always checked: with the caller's checker, else with one of the run's own.
  std::unique_ptr<TBloqueioLancamento_KVT> wBloqueioProprio;
  // The local pointer owns the checker created here and frees it on return; a checker given by the
  // caller is merely borrowed.
  if (!prBloqueioPadrao) {
    wBloqueioProprio = std::make_unique<TBloqueioLancamento_KVT>(nullptr);
    prBloqueioPadrao = wBloqueioProprio.get();
  }
  std::vector<TBaixaExclusao> wExcluir;
  std::set<std::pair<int, int>> wGrupos;  // (company, grouped number) read in this call
  std::vector<std::string> wLog;          // lines of this call not yet recorded
  std::vector<std::vector<std::string>> wLogsCompletos;  // each 400 settlements logged
  std::vector<int> wEmpresasLogs;
  bool wPerguntou = false;
  bool wParar = false;
  int wLogados = 0;
  // Lines go both to the local list and to the caller's event when there is one, so a full log can
  // be taken from either.
  auto logLinha = [&](const std::string& l) {
    wLog.push_back(l);
    if (prLogEvent) prLogEvent->Add(l);
  };

  for (const std::string& wTexto : prListaParcelas) {
    if (wParar) break;
    TIdentificadorBaixa id;
    // A malformed identifier is skipped silently and the rest of the list goes on.
    if (!LeIdExclusao(wTexto, id)) continue;
    std::vector<TBaixaExclusao> wAchadas;
    if (id.OrdemAgrup != 0) {
      // Each member of a group may appear in the list with the same group number. The insert
      // succeeds for the first one, which brings in the whole group; the others are skipped, so
      // three chosen members of group 7 lead to one reading and one lock decision.
      if (!wGrupos.insert({id.CodEmp, id.OrdemAgrup}).second) continue;
      // Members of a group can lie in different tables, so all four are read whatever the
      // identifier's movement type is.
      for (TGrupoTabela g : cGrupos) {
        TTextoSQL w("P.BDCODEMP = ");
        w << id.CodEmp << " and P.BDORDEMAGRUP = " << id.OrdemAgrup;
        LeBaixas(c, g, w, id.TipoLan, wAchadas);
      }
    } else {
      // Outside the collective screens the object's own settlement table decides the kind, and the
      // identifier's movement type is not consulted.
      TGrupoTabela g = GrupoDaTabela(GetTabelas().Pagamento);
      if (wColetiva) {
        // In the collective case each identifier brings its own movement type, and tmTodos is
        // treated as no usable type. The member set next is not restored, so after the call it
        // holds the type of the last entry that came through here.
        if (TipoMovimentoDoTipoMov(id.TipoMov) == tmTodos) continue;
        FTIPOMOVIMENTO_MGR = TipoMovimentoDoTipoMov(id.TipoMov);
        g = GrupoDoTipoMov(id.TipoMov);
      }
      // The condition stops at the installment, so all of its settlements are read, not a single
      // payment.
      TTextoSQL w("P.BDCODEMP = ");
      w << id.CodEmp << " and P.BDCHAVE = " << id.Chave << " and P.BDORDEMPAR = " << id.OrdemPar;
      LeBaixas(c, g, w, id.TipoLan, wAchadas);
    }

    // Locked settlements are kept; a group with a locked member is kept whole, since its members
    // share one posting.
    std::vector<bool> wBloqueada(wAchadas.size(), false);
    bool wAlgumaBloqueada = false;
    for (size_t i = 0; i < wAchadas.size(); ++i) {
      const auto& b = wAchadas[i];
      // The payment date is passed twice, so each settlement is tested against its own day.
      // Execute returning true counts as locked.
      wBloqueada[i] = prBloqueioPadrao->Execute(b.CodEmp, cProcessoBloqueio, b.DataPgto, b.DataPgto);
      wAlgumaBloqueada = wAlgumaBloqueada || wBloqueada[i];
    }
    // With three members and one locked, all three are kept. For an ungrouped installment in the
    // same situation the flags stay individual, and the two unlocked settlements can still be
    // deleted.
    if (wAlgumaBloqueada && id.OrdemAgrup != 0) wBloqueada.assign(wAchadas.size(), true);
    // The question is asked once per call. After a Yes, later locked settlements are left out
    // without asking again.
    if (wAlgumaBloqueada && !wPerguntou) {
      wPerguntou = true;
      const bool wSim = MessageDlgKVT(cPerguntaBloqueio, mtConfirmation, TMsgDlgButtons{mbYes, mbNo}, 0,
                                      {"&Sim", "&Não"}) == mrYes;
      logLinha(cPerguntaBloqueio);
      logLinha(wSim ? "   Sim" : "   Não");
      logLinha("");
      // A No ends the reading before anything from the current entry is queued. Settlements queued
      // by earlier entries stay in wExcluir and go on to the deletion.
      if (!wSim) {
        wParar = true;
        break;
      }
    }
    for (size_t i = 0; i < wAchadas.size(); ++i) {
      if (wBloqueada[i]) continue;
      const auto& b = wAchadas[i];
      wExcluir.push_back(b);
      std::vector<std::string> l;
      LogBaixa(l, b);
      for (const auto& x : l) logLinha(x);
      // Closes a log at the 400th, 800th and so on settlement. With 850 settlements two full logs
      // are set aside, and the lines of the last 50 remain in the caller's event, if one was
      // given.
      if (++wLogados % cLinhasPorLog == 0) {
        wLogsCompletos.push_back(prLogEvent ? prLogEvent->Linhas() : wLog);
        // A full log is filed under the company of the settlement that completed it, kept at the
        // same index as its lines.
        wEmpresasLogs.push_back(b.CodEmp);
        wLog.clear();
        if (prLogEvent) prLogEvent->Clear();
      }
    }
  }

  if (wExcluir.empty()) return false;

  try {
    // Everything from here to the commit stands or falls together, including the work table and
    // the full logs, which use the same connection.
    TEscopoTransacao t(c);
    // The work table is emptied first so that it holds the keys of this run alone, and it is
    // filled before any settlement is deleted.
    c.ExecSQL("delete from TMP_TBAIXAPARC_PGTO");
    for (const auto& b : wExcluir) {
      TTextoSQL i("insert into TMP_TBAIXAPARC_PGTO (BDCODEMP, BDCHAVE, BDORDEMPAR, BDCODPGTOPAR, BDTIPOLAN, BDTIPOMOV, "
                  "BDORDEMAGRUP) values (");
      i << b.CodEmp << ", " << b.Chave << ", " << b.OrdemPar << ", " << b.CodPgto << ", " << b.TipoLan << ", "
        << b.TipoMov << ", " << b.OrdemAgrup << ")";
      c.ExecSQL(i.Texto());
    }
    // Withholdings concentrated on a first installment are not given back to the others.
    if (!wExcluir.empty()) {
      const int wEmp = wExcluir.front().CodEmp;
      // The parameter is read for the company of the first queued settlement, and the check below
      // looks at that company's rows alone. A missing row or any text other than TRUE, ignoring
      // case and outer blanks, skips the notice.
      TTextoSQL p("select first 1 BDBAIXARETINTEGRAL from OKA_BASE_TEMPPARGER where BDCODEMP = ");
      p << wEmp;
      const auto v = c.ConsultaSQL(p.Texto());
      if (!v.empty() && UpperCase(Trim(v[0][0].AsStringDef())) == "TRUE") {
        bool wTemRet = false;
        // Has to run before the deletions, since it counts withholdings in the settlement rows
        // themselves. One hit is enough, and the result leads to a notice only: the deletion
        // continues either way.
        for (const auto& b : wExcluir) {
          TTextoSQL r("select count(*) from ");
          r.Identificador(Tabelas(GrupoDoTipoMov(b.TipoMov)).Pagamento)
              << " where BDCODEMP = " << b.CodEmp << " and BDCHAVE = " << b.Chave << " and BDORDEMPAR = " << b.OrdemPar
              << " and (coalesce(BDVALORRETINSS, 0) > 0 or coalesce(BDVALORRETISSQN, 0) > 0)";
          if (b.CodEmp == wEmp && c.ValorSQL(r.Texto()).AsInt64Def() > 0) {
            wTemRet = true;
            break;
          }
        }
        if (wTemRet)
          DlgInfOk("Os documentos que já foram gerados com o total da retenção de INSS e ISS na primeira parcela não "
                   "terão suas parcelas alteradas, caso deseje alterá-las será necessário acessar o lançamento do "
                   "documento e refazer o parcelamento!");
      }
    }
    for (const auto& b : wExcluir) ExcluiBaixa(c, b);
    // The groups: every member left in the four tables and the group's link rows.
    std::set<std::pair<int, int>> wGruposExcluidos;
    // The set reduces the queue to one entry per company and group, so each group is cleaned once
    // however many members it had.
    for (const auto& b : wExcluir)
      if (b.OrdemAgrup != 0) wGruposExcluidos.insert({b.CodEmp, b.OrdemAgrup});
    for (const auto& [wEmp, wGrupo] : wGruposExcluidos) {
      for (TGrupoTabela g : cGrupos) {
        TTextoSQL d("delete from ");
        d.Identificador(Tabelas(g).Pagamento) << " where BDCODEMP = " << wEmp << " and BDORDEMAGRUP = " << wGrupo;
        c.ExecSQL(d.Texto());
      }
      // Group links are found by company and group number, not by entry key, so ExcluiBaixa does
      // not reach them and they are removed here.
      TTextoSQL l("delete from TOL_OKA_EMP_TCONTABAGRUPBAIXAPARC where BDCODEMP = ");
      l << wEmp << " and BDORDEMAGRUP = " << wGrupo;
      c.ExecSQL(l.Texto());
    }
    for (size_t i = 0; i < wLogsCompletos.size(); ++i)
      TLogEvent::GravaLogProcesso(c, wEmpresasLogs[i], cTituloLog, wLogsCompletos[i]);
    t.Commit();
  } catch (const std::exception& e) {
    // The scope has undone the run's work.
    DlgInfOk(std::string("Ocorreu um erro ao excluir as baixas selecionadas!\rErro: ") + e.what());
    return false;
  }
  return true;
}

// Deletes every settlement of the installment in the current record, after a confirmation. Unlike
// ExcluiBaixasSelecionadas it catches nothing: a database error leaves through the transaction
// scope, without a commit, to the caller.
bool TMovParPgtoMGR::deleteBaixas() {
  using namespace movparpgto_exclusao;
  if (MessageDlgKVT("Deseja excluir todos os pagamentos selecionados?", mtConfirmation, TMsgDlgButtons{mbYes, mbNo},
                    0) != mrYes)
    return false;
  const int wEmp = FieldByName("BDCODEMP").AsInteger();
  const int wChave = FieldByName("BDCHAVE").AsInteger();
  const int wOrdem = FieldByName("BDORDEMPAR").AsInteger();
  const TTabelasBaixa t = GetTabelas();
  TConexaoBanco& c = Conexao();
  TEscopoTransacao e(c);
  TTextoSQL v("delete from ");
  // No payment number in the condition, so the links of all settlements of the installment go,
  // again before the settlements.
  v.Identificador(t.Vinculo) << " where BDCODEMP = " << wEmp << " and BDCHAVELAN = " << wChave
                             << " and BDORDEMPAR = " << wOrdem;
  c.ExecSQL(v.Texto());
  TTextoSQL d("delete from ");
  d.Identificador(t.Pagamento) << " where BDCODEMP = " << wEmp << " and BDCHAVE = " << wChave
                               << " and BDORDEMPAR = " << wOrdem;
  c.ExecSQL(d.Texto());
  e.Commit();
  return true;
}

// Removes the links of the current settlement and leaves the settlement row in place.
// FContabAgrupada chooses between the grouped link table and that of the movement type. No
// transaction is opened here, so the delete belongs to whatever transaction the caller has.
void TMovParPgtoMGR::DeleteOnlineAlteracao() {
  using namespace movparpgto_exclusao;
  const std::string wTabela = FContabAgrupada ? "TOL_OKA_EMP_TCONTABAGRUPBAIXAPARC" : GetTabelas().Vinculo;
  TTextoSQL d("delete from ");
  d.Identificador(wTabela) << " where BDCODEMP = " << FieldByName("BDCODEMP").AsInteger()
                           << " and BDCHAVELAN = " << FieldByName("BDCHAVE").AsInteger()
                           << " and BDORDEMPAR = " << FieldByName("BDORDEMPAR").AsInteger()
                           << " and BDCODPGTOPAR = " << FieldByName("BDCODPGTOPAR").AsInteger();
  Conexao().ExecSQL(d.Texto());
}

// Looks up the new plan and account for the current settlement and queues an update of prTabela.
// Problems are added to the inconsistency list, the caller's or else the object's own, and the
// settlement is then left unchanged instead of an exception being raised.
void TMovParPgtoMGR::SetTrocaPlanoContas(TInconsistencias_KVT* prInconsistencia, const std::string& prTabela) {
  using namespace movparpgto_exclusao;
  TInconsistencias_KVT* wLista = prInconsistencia ? prInconsistencia : GetInconsistencias();
  const Variant wPlano = FieldByName("BDCODPLANOONLINE").AsVariant();
  const Variant wChaveConf = FieldByName("BDCHAVECONFONLINE").AsVariant();
  // Null is tested before the conversions to integer, and zero counts as not informed just like
  // null.
  if (wPlano.IsNull() || wChaveConf.IsNull() || wPlano.AsInteger() == 0 || wChaveConf.AsInteger() == 0) {
    std::string wMov;
    switch (FTIPOMOVIMENTO_MGR) {
      case tmEntradas: wMov = "entrada"; break;
      case tmSaidas: wMov = "saída"; break;
      case tmServicoEmitidos:
      case tmServicoRecebidos: wMov = "serviço"; break;
      default: wMov = "demais documentos"; break;
    }
    wLista->Add_Erro("Lançamento de " + wMov + ", chave: " + FieldByName("BDCHAVE").AsString() +
                     ", parcela: " + FieldByName("BDORDEMPAR").AsString() +
                     " - Conta não informada na baixa de parcelamento!");
    return;
  }
  TConf_Online_Lista wNova;
  if (FConfiguracaoDePara)
    wNova = FConfiguracaoDePara->GetConfiguracaoDePara(wPlano.AsInteger(), wChaveConf.AsInteger(),
                                                        FieldByName("BDDATAPGTOPAR").AsDateTime());
  // A usable result needs a positive key; zero or less is reported as an account not configured,
  // and no update is queued.
  if (wNova.wChave <= 0) {
    wLista->Add_Erro("Conta " + std::to_string(wChaveConf.AsInteger()) + " não configurada no plano de troca " +
                     std::to_string(wPlano.AsInteger()) + ".");
    return;
  }
  TTextoSQL u("update ");
  u.Identificador(prTabela) << " set BDCODPLANOONLINE = " << wNova.wPlanoOnline << ", BDCHAVECONFONLINE = "
                            << wNova.wChave << " where BDCODEMP = " << FieldByName("BDCODEMP").AsInteger()
                            << " and BDCHAVE = " << FieldByName("BDCHAVE").AsInteger()
                            << " and BDORDEMPAR = " << FieldByName("BDORDEMPAR").AsInteger()
                            << " and BDCODPGTOPAR = " << FieldByName("BDCODPGTOPAR").AsInteger();
  // The update is not run here. It is handed to the accounting object as an additional statement,
  // so the row keeps its old plan until that object executes it.
  Criar_Contabilizacao(100)->AddInsert_Adicional(u.Texto());
}

// Sets the path and loads the existing file into memory. The loading matters because
// GravaLogFinanceiro rewrites the file from the list: without the old lines, each save would erase
// the earlier history.
void TMovParPgtoMGR::CreateLogFinanceiro() {
  using namespace movparpgto_exclusao;
  namespace fs = std::filesystem;
  const fs::path wPasta = fs::path(TAmbiente::GetPastaDados()) / "TEMP" / "Financeiro";
  std::error_code wErro;
  // A failure to create the folder raises nothing here; it shows up when the file cannot be
  // written.
  fs::create_directories(wPasta, wErro);
  FPathFinanceiro = (wPasta / "LogFinanceiro.txt").string();
  // Lines already in memory are kept. Reading the file again would drop messages not yet saved.
  if (FLogFinanceiro) return;
  FLogFinanceiro = std::make_unique<std::vector<std::string>>();
  // If the file does not exist the loop reads nothing and the log starts empty.
  std::ifstream f(FPathFinanceiro);
  for (std::string l; std::getline(f, l);) {
    // Removes the carriage return left by Windows line ends, so lines do not carry it into the
    // next save.
    if (!l.empty() && l.back() == '\r') l.pop_back();
    FLogFinanceiro->push_back(l);
  }
}

// Messages stay in memory until GravaLogFinanceiro is called. The first one after a save loads the
// file again, since saving discards the list.
void TMovParPgtoMGR::AddLogFinanceiro(const std::string& prMsg) {
  using namespace movparpgto_exclusao;
  if (!FLogFinanceiro) CreateLogFinanceiro();
  FLogFinanceiro->push_back(FormatDateTime("dd/mm/yyyy hh:nn:ss", Now()) + ": " + prMsg);
}

void TMovParPgtoMGR::GravaLogFinanceiro() {
  using namespace movparpgto_exclusao;
  // With no list there is nothing new to save, and the file is left untouched.
  if (!FLogFinanceiro) return;
  // The list already exists at this point, so this call fills in the path and returns before
  // reading the file.
  if (FPathFinanceiro.empty()) CreateLogFinanceiro();
  {
    std::ofstream f(FPathFinanceiro, std::ios::trunc);
    for (const auto& l : *FLogFinanceiro) f << l << "\n";
    // A file that could not be opened leaves the stream in a failed state and ends here. The reset
    // below is then not reached, so the messages remain in memory for another attempt.
    if (!f) throw Exception("Não foi possível gravar o log financeiro em " + FPathFinanceiro + ".");
  }
  FLogFinanceiro.reset();
}

}  // namespace escrita
