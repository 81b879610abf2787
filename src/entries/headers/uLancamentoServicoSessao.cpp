// The import session of service entries: the headers and the descendants the services commit copies
// staged in their session tables and flushed between documents, checked there, keyed by the server
// and committed from the session (SP_COMMIT_IMP_SERVICO) with their accounting.

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>

#include "core/uOKA_BASE_TACOESINCONSDBMGR.h"
#include "entries/accounting/uContabilizacaoTemp.h"
#include "entries/headers/SessaoImportacaoDocumentos.h"
#include "entries/headers/uLancamentoServicoDB.h"
#include "entries/installments/uOKA_EMP_TMOVDEDPADRAO.h"
#include "entries/installments/uRetencaoServicoDBMGR.h"
#include "platform/enlace/servidor/BloqueioLancamento_KVT.h"
#include "platform/enlace/servidor/MetodosClient.h"
#include "platform/enlace/servidor/SessaoUsuario.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/VerificaoDataServico.h"
#include "platform/kvt/VerificaoNotasCanceladas.h"
#include "platform/kvt/controles/Edit_Codigo_Search_KVT.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/ControleChavesTLAN.h"
#include "platform/kvt/dao/ContabilizacaoMGR.h"
#include "platform/kvt/dao/ImportacaoCadTerceiros.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "platform/kvt/dao/UtilImportacao_Padrao_Treeview.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"

namespace escrita {

namespace uLancamentoServicoSessao_ {

// The staging structure over the session table, which keeps every working column of the import's
// structure (the stored ones, the session's and the import's own).
const char* const cEstruturaSessao = "select first 0 S.* from TMP_OKA_EMP_TMOVSER_TEMP S";

// The on-line rows of a staged node the session's accounting builds anew (postings, their links to
// the items, account updates, cost-centre rows): never written from memory in session mode.
bool ContabilizacaoDaSessao(TDAOFactory* prOnLine) {
  static const char* const cTabelas[] = {"QNAB_EMPRESAS_TLAN", "TOL_OKA_EMP_TMOVSER", "TOL_UPDATE_CONTA",
                                         "QNAB_EMPRESAS_TLANCC"};
  for (const char* t : cTabelas)
    if (SameText(prOnLine->GetTableNamePhysicist(), t)) return true;
  return false;
}

// The tables of prPai's descendants held in memory, and of the on-line rows of prPai and of its
// staged descendants the session's accounting does not build, that still hold rows not written (the
// commit of the session would lose them), comma-separated.
void RetidosEmMemoria(TDAOFactory* prPai, std::string& prRetidos) {
  auto wRetido = [&](TDAOFactory* f) { prRetidos += (prRetidos.empty() ? "" : ", ") + f->GetTableNamePhysicist(); };
  for (TDAOFactory* o : prPai->FListaDAOOnLine)
    if (o && !ContabilizacaoDaSessao(o) && o->GetQtdPendentes() > 0) wRetido(o);
  for (TDAOFactory* f : prPai->GetAggregates()) {
    if (!f || !f->GetPostAggregate() || f->GetTypePost() == tpFirst0) continue;
    if (!f->GetHugeFileForTpIntegracao() && f->GetQtdPendentes() > 0) wRetido(f);
    RetidosEmMemoria(f, prRetidos);
  }
}

// The keys of one "IN" list of the statements over the session.
constexpr size_t cLoteChavesSessao = 1000;

// The state of each registered city (TCIDADE) the staged headers name: its abbreviation, trimmed
// and in upper case, empty for no city (a code of zero or below), a city not registered or one
// without a state. Asked once for each city, by one prepared look-up, instead of joined again for
// every staged header: the notes of a run name few cities, many times each.
class TEstadosCidades {
 public:
  explicit TEstadosCidades(TConexaoBanco& prCon) : FCon(prCon) {}
  const std::string& Sigla(int64_t prCodCid) {
    const auto [c, wNova] = FSiglas.try_emplace(prCodCid > 0 ? prCodCid : 0);
    if (wNova && prCodCid > 0) {
      const auto r = FCon.ConsultaRepetida(
          "SELECT U.BDSIGLAUF FROM TCIDADE C LEFT JOIN TUF U ON U.BDCODUF = C.BDCODUF WHERE C.BDCODCID = ?",
          {Variant(prCodCid)});
      if (!r.empty() && !r[0].empty() && !r[0][0].IsNull()) c->second = UpperCase(Trim(r[0][0].AsString()));
    }
    return c->second;
  }

 private:
  TConexaoBanco& FCon;
  std::map<int64_t, std::string> FSiglas;
};

}  // namespace uLancamentoServicoSessao_

using namespace uLancamentoServicoSessao_;

void TLancamentoServicoMGR::ConfiguraSessao(int prPacote) {
  // The import writers add the INSS deductions' manager under the header when a line first has one;
  // staged, it must be there before any row is (its structure moves onto the session table below).
  if (!TUtilImportacao_Padrao_Treeview::GetDAOAgregado(this, "TOKA_EMP_TMOVSERDEDMGR"))
    AddAggregateDAO(TOKA_EMP_TMOVSERDEDMGR::CreateMgr(this, false, true));
  // So do they add the withholdings' manager when a document first has PIS, COFINS, CSLL, IR or ISS
  // withheld: added later it would stay in memory, and the confirmation would refuse the session.
  if (!TUtilImportacao_Padrao_Treeview::GetDAOAgregado(this, "TRetencaoServicoMGR")) {
    TRetencaoServicoMGR* r = TRetencaoServicoMGR::CreateMgr(this, false, true);
    r->SetName("spRetencao");
    AddAggregateDAO(r);
  }
  ConfiguraHugeFileForTpIntegracao(prPacote);
  SetSessaoImp(GetSessaoHugeFile());
  if (FTypePost == tpIntegracao) CommandText(cEstruturaSessao);
  for (TDAOFactory* f : GetAggregates()) sessao_documentos::ColocaNaSessao(f, TabelasCopiadasSessao(), GetSessaoImp());
}

void TLancamentoServicoMGR::DescarregaSessao() {
  if (!FHugeFileForTpIntegracao) return;
  const std::vector<TDAOFactory*> wFilhos = sessao_documentos::DescendentesNaSessao(this);
  // The packet goes to the session in one unit of work: a header the database refuses leaves
  // nothing of it there, every row still pending for the next attempt.
  std::vector<TDAOFactory*> wPacote = wFilhos;
  wPacote.push_back(this);
  TDAOFactory::CommitRetanningJuntos(wPacote);
  // The on-line postings of the rows written are never committed from memory in session mode (the
  // session's accounting posts them): they leave with their rows. Other on-line rows stay (the
  // confirmation refuses them rather than lose them).
  std::function<void(TDAOFactory*)> wOnLine = [&](TDAOFactory* prDAO) {
    for (TDAOFactory* o : prDAO->FListaDAOOnLine)
      if (o && ContabilizacaoDaSessao(o)) o->pLimparDao();
  };
  for (TDAOFactory* f : wFilhos) {
    wOnLine(f);
    f->pLimparDao();
  }
  wOnLine(this);
  pLimparDao();
}

const std::set<std::string>& TLancamentoServicoMGR::TabelasCopiadasSessao() {
  if (!FTabelasCopiadas) FTabelasCopiadas = sessao_documentos::TabelasCopiadas(this, "SER");
  return *FTabelasCopiadas;
}

bool TLancamentoServicoMGR::DescendentesCopiadosNaSessao() {
  const std::set<std::string>& wCopiadas = TabelasCopiadasSessao();
  std::function<bool(TDAOFactory*)> wCopiados = [&](TDAOFactory* prPai) {
    for (TDAOFactory* f : prPai->GetAggregates()) {
      // The rows the import stages are those of the managers in integration mode (a table-mode one,
      // the stored notes looked up, writes nothing); the status history holds rows only of the
      // payroll product's links.
      if (!f || !f->GetPostAggregate() || f->GetTypePost() != tpIntegracao || f == FOKA_EMP_TMOVSTATUS) continue;
      if (!wCopiadas.count(UpperCase(f->GetTableNamePhysicist())) || !wCopiados(f)) return false;
    }
    return true;
  };
  return wCopiados(this);
}

void TLancamentoServicoMGR::PoeNaSessao(TDAOFactory* prFilho) {
  if (!FHugeFileForTpIntegracao || !prFilho || prFilho->GetHugeFileForTpIntegracao()) return;
  sessao_documentos::ColocaNaSessao(prFilho, TabelasCopiadasSessao(), GetSessaoImp());
}

int TLancamentoServicoMGR::QtdEncenados() {
  int n = RecordCount();
  if (FHugeFileForTpIntegracao && GetSessaoImp() > 0) {
    TTextoSQL w("SELECT COUNT(*) FROM TMP_OKA_EMP_TMOVSER_TEMP WHERE BDSESSAO = ");
    w << GetSessaoImp();
    n += static_cast<int>(Conexao().ValorSQL(w.Texto()).AsInt64Def());
  }
  return n;
}

bool TLancamentoServicoMGR::TemEncenados() {
  if (RecordCount() > 0) return true;
  if (!FHugeFileForTpIntegracao || GetSessaoImp() <= 0) return false;
  TTextoSQL w("SELECT FIRST 1 1 FROM TMP_OKA_EMP_TMOVSER_TEMP WHERE BDSESSAO = ");
  w << GetSessaoImp();
  return !Conexao().ValorSQL(w.Texto()).IsNull();
}

std::vector<std::pair<int, int>> TLancamentoServicoMGR::ChavesNaSessao(const TTextoSQL& prCondicao) {
  std::vector<std::pair<int, int>> w;
  if (!FHugeFileForTpIntegracao || GetSessaoImp() <= 0) return w;
  TTextoSQL q("SELECT BDCODEMP, BDCHAVE FROM TMP_OKA_EMP_TMOVSER_TEMP WHERE BDSESSAO = ");
  q << GetSessaoImp() << " AND (" << prCondicao << ") ORDER BY BDCODEMP, BDCHAVE";
  for (const auto& l : Conexao().ConsultaSQL(q.Texto())) w.emplace_back(l[0].AsInteger(), l[1].AsInteger());
  return w;
}

std::vector<std::pair<int, int>> TLancamentoServicoMGR::ChavesACompletarNaSessao(int prEmp, const std::string& prUF) {
  std::vector<std::pair<int, int>> w;
  if (!FHugeFileForTpIntegracao || GetSessaoImp() <= 0) return w;
  // One pass along the session's key over the headers joined to their items (instead of a sorted
  // look at the items for every staged header): the first item's nature comes from its rows, the
  // state of the header's registered city from one look-up for each city.
  TTextoSQL q("SELECT H.BDCHAVE, COALESCE(H.BDCODCID, 0), I.BDCHAVE, I.BDORDEM, I.BDCODNAT FROM "
              "TMP_OKA_EMP_TMOVSER_TEMP H LEFT JOIN TMP_OKA_EMP_TMOVSERITENS_TEMP I ON I.BDSESSAO = H.BDSESSAO AND "
              "I.BDCODEMP = H.BDCODEMP AND I.BDCHAVE = H.BDCHAVE WHERE H.BDSESSAO = ");
  q << GetSessaoImp() << " AND H.BDCODEMP = " << prEmp
    << " AND COALESCE(H.BDCODTER, 0) > 0 ORDER BY H.BDSESSAO, H.BDCODEMP, H.BDCHAVE";
  // The state compared as the database compares texts: trailing spaces do not count.
  std::string wUF = prUF;
  while (!wUF.empty() && wUF.back() == ' ') wUF.pop_back();
  TEstadosCidades wEstados(Conexao());
  // The header being read: its key, whether its city is of the state, and its first item so far
  // (an item without order comes first, as an ascending order puts it).
  struct TCabecalho {
    int Chave = 0;
    bool NoEstado = false, ComItem = false, OrdemNula = false;
    int64_t Ordem = 0, Natureza = 0;
  };
  std::optional<TCabecalho> h;
  auto wFecha = [&] {
    if (h && !(h->NoEstado && h->ComItem && h->Natureza > 0)) w.emplace_back(prEmp, h->Chave);
  };
  Conexao().PercorreSQL(q.Texto(), [&](const std::vector<Variant>& l) {
    const int wChave = l[0].AsInteger();
    if (!h || h->Chave != wChave) {
      wFecha();
      const int64_t wCidade = l[1].AsInt64Def();
      h = TCabecalho{wChave, wCidade > 0 && wEstados.Sigla(wCidade) == wUF};
    }
    if (l[2].IsNull()) return;  // no item
    const bool wNula = l[3].IsNull();
    const int64_t wOrdem = wNula ? 0 : l[3].AsInt64Def();
    if (!h->ComItem || (wNula && !h->OrdemNula) || (!wNula && !h->OrdemNula && wOrdem < h->Ordem)) {
      h->ComItem = true;
      h->OrdemNula = wNula;
      h->Ordem = wOrdem;
      h->Natureza = l[4].IsNull() ? 0 : l[4].AsInt64Def();
    }
  });
  wFecha();
  return w;
}

void TLancamentoServicoMGR::RecuperaDaSessao(const std::vector<std::pair<int, int>>& prChaves) {
  if (!FHugeFileForTpIntegracao || GetSessaoImp() <= 0 || prChaves.empty()) return;
  if (GetState() == sdInsertDAO || GetState() == sdEditDAO) Post();
  std::map<int, std::vector<int>> wPorEmpresa;
  for (const auto& [e, k] : prChaves) wPorEmpresa[e].push_back(k);
  // The headers first, then their descendants from the top: each row comes back under its parent.
  std::vector<TDAOFactory*> wTabelas{this};
  const std::vector<TDAOFactory*> wFilhos = sessao_documentos::DescendentesNaSessao(this);
  for (auto f = wFilhos.rbegin(); f != wFilhos.rend(); ++f)
    if ((*f)->FindField("BDCODEMP") && (*f)->FindField("BDCHAVE")) wTabelas.push_back(*f);
  for (TDAOFactory* f : wTabelas) {
    // The columns of the session table the manager has (a manager may have more: columns it reads
    // from other tables, which the flush does not write).
    TTextoSQL t("SELECT TRIM(RDB$FIELD_NAME) FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = ");
    t.Literal(UpperCase(f->GetTableName()));
    std::set<std::string> wDaSessao;
    for (const auto& l : Conexao().ConsultaSQL(t.Texto())) wDaSessao.insert(UpperCase(l[0].AsString()));
    std::vector<int> wCampos;
    TTextoSQL wColunas("SELECT ");
    for (int i = 0; i < f->FieldCount(); ++i) {
      if (!wDaSessao.count(UpperCase(f->NomeCampo(i)))) continue;
      if (!wCampos.empty()) wColunas << ", ";
      wColunas.Identificador(f->NomeCampo(i));
      wCampos.push_back(i);
    }
    if (wCampos.empty()) continue;
    wColunas << " FROM ";
    wColunas.Identificador(f->GetTableName()) << " WHERE BDSESSAO = " << GetSessaoImp();
    const bool wOrdem = f->FindField("BDORDEM") != nullptr;
    for (const auto& [wEmp, wChaves] : wPorEmpresa)
      for (size_t wInicio = 0; wInicio < wChaves.size(); wInicio += cLoteChavesSessao) {
        TTextoSQL wOnde(" AND BDCODEMP = ");
        wOnde << wEmp << " AND BDCHAVE IN (";
        for (size_t i = wInicio; i < std::min(wChaves.size(), wInicio + cLoteChavesSessao); ++i)
          (i > wInicio ? wOnde << ", " : wOnde) << wChaves[i];
        wOnde << ")";
        TTextoSQL q(wColunas);
        q << wOnde << " ORDER BY BDCHAVE";
        if (wOrdem) q << ", BDORDEM";
        for (const auto& l : Conexao().ConsultaSQL(q.Texto())) {
          f->Append();
          for (size_t i = 0; i < wCampos.size() && i < l.size(); ++i) f->SetValorCampo(wCampos[i], l[i]);
          f->Post();
        }
        TTextoSQL d("DELETE FROM ");
        d.Identificador(f->GetTableName()) << " WHERE BDSESSAO = " << GetSessaoImp() << wOnde;
        Conexao().ExecSQL(d.Texto());
      }
  }
}

void TLancamentoServicoMGR::ChaveiaSessao() {
  if (!FHugeFileForTpIntegracao) return;
  sessao_documentos::ChaveiaSessao(this, GetSessaoImp(), "TMP_OKA_EMP_TMOVSER_TEMP", "SP_CHAVEIA_SESSAO_SERVICO",
                                   "lançamentos de serviço",
                                   [this](int prEmp, int prQtd) { return GetChaveLancamento(prEmp, 0, prQtd); });
}

void TLancamentoServicoMGR::GetInconsistenciaHugeFile(TInconsistencias_KVT* prLista) {
  TLancamentoServico::GetInconsistenciaHugeFile(prLista);
  if (!FHugeFileForTpIntegracao || GetSessaoImp() <= 0) return;
  // The packet still in memory goes to the session first: the check reads the session tables.
  DescarregaSessao();
  const std::string S = std::to_string(GetSessaoImp());
  // The staged headers are linked to their registered participants as the commit links them (a
  // header in memory has its participant's code from the writer): the checks see that code.
  {
    std::vector<std::string> wVinculos;
    sessao_documentos::VinculaParticipantesSessao("TMP_OKA_EMP_TMOVSER_TEMP", GetSessaoImp(), wVinculos);
    for (const std::string& v : wVinculos) Conexao().ExecSQL(v);
  }
  // The staged entries with any message of the checks below get no accounting, as an entry in
  // memory gets none when its check added to the list.
  std::set<std::pair<int, int>> wComMensagem;
  // The header checks of a row in memory (the common ones, then the services'), over the staged
  // headers: a row of a locked period gets only that message.
  if (prLista) {
    // Each staged header with its staged items (a header without items comes once, its item null),
    // read row by row along the session table's key (session, company, key): the database walks
    // its index instead of sorting every staged row with its columns (a sort that grew with the
    // notes of the run), and the check keeps one entry at a time. An entry's few items are put in
    // their order here.
    // The participant's state as the review gives it to the rows in memory (the file's, set on the
    // headers the run still holds): a staged header without it has its registered city's, asked
    // once for each city.
    TTextoSQL q("SELECT H.BDCODEMP, H.BDCHAVE, H.BDNUMDOCINI, H.BDNUMDOCFIM, COALESCE(H.BDCODTER, 0), H.BDTIPLAN, "
                "COALESCE(H.BDCODSITNF, 0), COALESCE(H.BDCODCID, 0), H.BDDATAEMISSAO, H.BDDT_EXE_SERV, H.BDESPECIE, "
                "H.BDSIGLAUFTER, COALESCE(H.BDCHAVEBANCO, 0), H.BDVINCULORH, H.BDSERIE, H.BDSUBSERIE, "
                "COALESCE(TRIM(H.BDCNPJ), ''), I.BDCHAVE, I.BDORDEM, I.BDCODNAT FROM TMP_OKA_EMP_TMOVSER_TEMP H "
                "LEFT JOIN TMP_OKA_EMP_TMOVSERITENS_TEMP I ON I.BDSESSAO = H.BDSESSAO AND I.BDCODEMP = H.BDCODEMP AND "
                "I.BDCHAVE = H.BDCHAVE WHERE H.BDSESSAO = ");
    q << GetSessaoImp() << " ORDER BY H.BDSESSAO, H.BDCODEMP, H.BDCHAVE";
    constexpr size_t cColunasCabecalho = 17;
    const TDateTime wPorExecucao = GetDataSerRecPorExecucao();
    // The stored entries the staged ones repeat, by the rule of the rows held in memory.
    CarregaLancamentosRepetidos();
    const bool wCaptura = GetImportacaoCaptura();
    LiberaBloqueadosSessao();
    // The period locks are read once for the whole check, not once per staged header.
    TBloqueioLancamento_KVT::TLote wLote(*GetBloqueio());
    const int wInicio = prLista->Count();
    TNaturezasSessao wNaturezas;
    TEstadosCidades wEstados(Conexao());
    // Whether a participant is inconsistent, and the state the look gives it, asked once for each
    // participant of the staged headers (the registry does not change during the check; the notes
    // of a run name few participants, many times each).
    std::map<int, std::pair<bool, int>> wParticipantes;
    auto wParticipanteInconsistente = [&](int prCodTer) {
      const auto [p, wNovo] = wParticipantes.try_emplace(prCodTer);
      if (wNovo)
        p->second = {fParticipanteInconsistente(prCodTer), FCODUFTer};
      else
        FCODUFTer = p->second.second;
      return p->second.first;
    };
    // The checks of one staged header (its columns) with its items (order, nature).
    auto wChecaCabecalho = [&](const std::vector<Variant>& l, const std::vector<std::pair<int, std::string>>& prItens) {
      const TListaPK wPK{{"BDCODEMP", l[0]}, {"BDCHAVE", l[1]}};
      const std::string K = QuotedStr(l[1].AsString());
      auto Msg = [&](const std::string& prTexto) {
        prLista->Add_Atencao("Lançamento - chave " + K + ": " + prTexto, false, &wPK);
      };
      const int wTipLan = static_cast<int>(l[5].AsInt64Def());
      auto wData = [](const Variant& v) { return v.IsNull() ? TDateTime() : v.AsDateTime(); };
      const TDateTime wDia = TVerificaoDataServico::GetData(wTipLan, wData(l[8]), wData(l[9]), wPorExecucao);
      const int wCodTer = static_cast<int>(l[4].AsInt64Def());
      const bool wBloqueado = GetBloqueio()->Execute(l[0].AsInteger(), GetProcessoBloqueioLanc(), wDia, wDia);
      if (wBloqueado) {
        prLista->Add_Atencao(MensagemBloqueioPeriodo(l[1].AsInteger()), false, &wPK);
        RetemBloqueadoSessao(l[0].AsInteger(), l[1].AsInteger());
      }
      if (wCodTer > 0 && wParticipanteInconsistente(wCodTer))
        Msg("participante não existente na base ou inconsistente!");
      if (l[10].IsNull() || Trim(l[10].AsString()).empty()) Msg("espécie não informado.");
      if (wBloqueado) return;
      const bool wIniNulo = l[2].IsNull(), wFimNulo = l[3].IsNull();
      const std::string wIni = wIniNulo ? std::string() : l[2].AsString();
      const std::string wFim = wFimNulo ? std::string() : l[3].AsString();
      if (!wIniNulo && wIni == "0") Msg("número do documento inicial não pode ser zero.");
      if (!wFimNulo && wFim == "0") Msg("número do documento final não pode ser zero.");
      int64_t wNumIni = 0, wNumFim = 0;
      if (!wIniNulo && !wFimNulo && TryStrToInt64(Trim(wIni), wNumIni) && TryStrToInt64(Trim(wFim), wNumFim) &&
          wNumIni > wNumFim)
        Msg("número do documento final não pode ser menor que o número do documento inicial.");
      // A participant first met in the file is registered by the commit and linked by its document
      // then (the header in memory holds its provisional code): it is informed.
      if (wCodTer == 0 && l[16].AsString().empty()) Msg("participante não informado.");
      if (wIniNulo || wFimNulo) Msg("número do documento não informado.");
      if (wTipLan == 1 && TVerificaoNotasCanceladas::IsCancelada(static_cast<int>(l[6].AsInt64Def())))
        Msg("nota de serviço com situação cancelada/denegada/inutilizada!");
      if (l[7].AsInt64Def() == 0) Msg("cidade não informada ou não encontrada na base.");
      // Repetitions are looked for in an entry with items (as the check of a row in memory does, item
      // by item); a repeated one, or one set aside, has no nature check.
      if (!prItens.empty()) {
        auto wTexto = [](const Variant& v) { return v.IsNull() ? std::string() : v.AsString(); };
        const int wSitLinha = static_cast<int>(l[6].AsInt64Def());
        const TNotaServicoImportada wNota{l[0].AsInteger(),
                                          wTipLan,
                                          wIni,
                                          wFim,
                                          wTexto(l[10]),
                                          wTexto(l[14]),
                                          wTexto(l[15]),
                                          TVerificaoDataServico::PorExecucao(wTipLan, wData(l[8]), wPorExecucao)
                                              ? "BDDT_EXE_SERV"
                                              : "BDDATAEMISSAO",
                                          wDia,
                                          l[13]};
        const TRepeticaoServico wRep =
            AvaliaRepeticao(l[1].AsInteger(), wSitLinha, static_cast<int>(l[12].AsInt64Def()), wCaptura,
                            [&] { return BuscaNotaSemVinculoBase(wNota); });
        if (wRep == TRepeticaoServico::rsRepetido) {
          prLista->Add_Atencao(cMensagemRepetido + DescricaoRepetido(wTexto(l[10]), wTexto(l[14]), wIni, wFim, wCodTer),
                               false, &wPK, ciRegistroDuplicado);
          return;
        }
        if (wRep == TRepeticaoServico::rsCanceladoGuardado) {
          // Set aside (the row in memory is marked so, neither written nor held): it leaves the
          // session with its staged rows, so that nothing of it waits for a later run.
          RetiraDaSessao(l[0].AsInteger(), l[1].AsInteger());
          return;
        }
      }
      // The other party's state: the one the check of his code found; a header without a code (a
      // participant the commit registers, or none) has the state of the participant registered with
      // its document, else the one the file gives; never the state of the header checked before it.
      const int wUFTer =
          wCodTer > 0 ? FCODUFTer : UFSemCodigoDeParticipante(l[16].AsString(), l[11].IsNull() ? "" : l[11].AsString());
      ChecaNaturezasSessao(prLista, l[0].AsInteger(), l[1].AsInteger(), wTipLan != 0,
                           (l[11].IsNull() ? wEstados.Sigla(l[7].AsInt64Def()) : UpperCase(Trim(l[11].AsString()))) ==
                               "EX",
                           static_cast<int>(l[7].AsInt64Def()), wUFTer, prItens, wNaturezas);
    };
    // The header being read and its items; it is checked once the rows of the next one begin (or
    // the rows end), so that its items are all known.
    std::vector<Variant> wCabecalho;
    std::vector<std::pair<int, std::string>> wItensCabecalho;
    auto wChecaItensEmOrdem = [&] {
      std::sort(wItensCabecalho.begin(), wItensCabecalho.end(),
                [](const auto& a, const auto& b) { return a.first < b.first; });
      wChecaCabecalho(wCabecalho, wItensCabecalho);
    };
    Conexao().PercorreSQL(q.Texto(), [&](const std::vector<Variant>& l) {
      if (wCabecalho.empty() || l[0].AsInteger() != wCabecalho[0].AsInteger() ||
          l[1].AsInteger() != wCabecalho[1].AsInteger()) {
        if (!wCabecalho.empty()) wChecaItensEmOrdem();
        wCabecalho.assign(l.begin(), l.begin() + static_cast<std::ptrdiff_t>(cColunasCabecalho));
        wItensCabecalho.clear();
      }
      if (!l[cColunasCabecalho].IsNull())
        wItensCabecalho.emplace_back(static_cast<int>(l[cColunasCabecalho + 1].AsInt64Def()),
                                     l[cColunasCabecalho + 2].IsNull() ? std::string()
                                                                       : l[cColunasCabecalho + 2].AsString());
    });
    if (!wCabecalho.empty()) wChecaItensEmOrdem();
    AjustaNaturezasSessao(wNaturezas);
    // Every message above names its entry by the staged header's key. A repeated entry keeps its
    // postings: the commit replaces the stored entry it names with it, postings included.
    for (size_t n = static_cast<size_t>(wInicio); n < prLista->Itens().size(); ++n) {
      if (prLista->Itens()[n].FCategoria == ciRegistroDuplicado) continue;
      const TListaPK& k = prLista->Itens()[n].FListaPK;
      const Variant e = k.Valor("BDCODEMP"), c = k.Valor("BDCHAVE");
      if (!e.IsNull() && !c.IsNull()) wComMensagem.insert({e.AsInteger(), c.AsInteger()});
    }
  }
  const auto wEmpresas = sessao_documentos::EmpresasSessao(Conexao(), "TMP_OKA_EMP_TMOVSER_TEMP", GetSessaoImp());
  if (!wEmpresas.Primeira) return;
  // The pre-accounting procedures take the whole session under one company's plan.
  if (wEmpresas.Outra) {
    if (prLista)
      prLista->Add_Erro("Lançamentos de serviço de mais de uma empresa na mesma importação: contabilização não "
                        "gerada.");
    return;
  }
  const int wEmp = *wEmpresas.Primeira;
  auto wEmpresa = std::make_unique<TEdit_Codigo_Search_KVT>(nullptr);
  wEmpresa->SetValor(wEmp);
  // A check run again builds the rows anew.
  std::vector<std::string> wScript{"DELETE FROM TMP_TLANC_CONTABILIZACAO_TEMP WHERE BDSESSAO = " + S};
  // The pre-accounting of the services under the company's on-line plan and tax settings (the
  // accounts check of the goods kinds has no services counterpart: only the statements given run).
  TTextoSQL q("SELECT SP.BDCODPLANOONLINE, SP.BDCODENQFED FROM SP_CONSULTAEMPRESAS_SIS(");
  q << GetRefMicro() << ", " << wEmp << ", NULL) SP";
  const auto wPlano = Conexao().ConsultaSQL(q.Texto());
  TTextoSQL t("SELECT BDCODCONFIRLP, BDCODCONFDIMESC, BDFORMATRIBUTACAO FROM TEMPRESAS WHERE BDCODEMP = ");
  t << wEmp;
  const auto wConf = Conexao().ConsultaSQL(t.Texto());
  auto N = [](const Variant& v) { return v.IsNull() ? std::string("0") : std::to_string(v.AsInt64Def()); };
  if (!wPlano.empty() && !wPlano[0][0].IsNull() && wPlano[0][0].AsInt64Def() > 0 && !wConf.empty())
    wScript.push_back("EXECUTE PROCEDURE SP_CRIA_PRE_CONTABILIZACAO (" + S + ", " + N(wPlano[0][0]) + ", " +
                      N(wPlano[0][1]) + ", " + N(wConf[0][0]) + ", 'SER', " + N(wConf[0][1]) + ", " + N(wConf[0][2]) +
                      ")");
  for (const auto& [e, k] : wComMensagem) {
    TTextoSQL x("DELETE FROM TMP_TLANC_CONTABILIZACAO_TEMP WHERE BDSESSAO = ");
    x << GetSessaoImp() << " AND BDCODEMP = " << e << " AND BDCHAVE = " << k;
    wScript.push_back(x.Texto());
  }
  TContabilizacaoTemp::ValidaContasTemp(wScript, "SER", this, GetSessaoImp(), wEmpresa.get(), prLista, 0, false);
}

void TLancamentoServicoMGR::RetiraDaSessao(int prEmp, int prChave) {
  std::vector<std::string> wTabelas;
  for (TDAOFactory* f : sessao_documentos::DescendentesNaSessao(this))
    if (f->FindField("BDCODEMP") && f->FindField("BDCHAVE")) wTabelas.push_back(f->GetTableName());
  wTabelas.push_back("TMP_OKA_EMP_TMOVSER_TEMP");
  for (const std::string& t : wTabelas) {
    TTextoSQL d("DELETE FROM ");
    d.Identificador(t) << " WHERE BDSESSAO = " << GetSessaoImp() << " AND BDCODEMP = " << prEmp
                       << " AND BDCHAVE = " << prChave;
    Conexao().ExecSQL(d.Texto());
  }
}

void TLancamentoServicoMGR::ChecaNaturezasSessao(TInconsistencias_KVT* prLista, int prEmp, int prChave, bool prTomado,
                                                 bool prExterior, int prCodCid, int prUFTer,
                                                 const std::vector<std::pair<int, std::string>>& prItens,
                                                 TNaturezasSessao& prSessao) {
  const TListaPK wPK{{"BDCODEMP", Variant(prEmp)}, {"BDCHAVE", Variant(prChave)}};
  if (prItens.empty()) {
    prLista->Add_Atencao("Lançamento de serviço - chave " + QuotedStr(IntToStr(prChave)) +
                             ": lançamento sem nenhuma natureza informada!",
                         false, &wPK);
    return;
  }
  if (prUFTer < 1) return;
  bool wMesmaUF = false;
  if (!prExterior) {
    // The company's state: its city's, else the one it is registered in.
    auto e = prSessao.UFEmpresas.find(prEmp);
    if (e == prSessao.UFEmpresas.end()) {
      TTextoSQL q("SELECT COALESCE(C.BDCODUF, E.BDCODUF) FROM TEMPRESAS E LEFT JOIN TCIDADE C ON C.BDCODCID = "
                  "E.BDCODCID WHERE E.BDCODEMP = ");
      q << prEmp;
      e = prSessao.UFEmpresas.emplace(prEmp, Conexao().ValorSQL(q.Texto()).AsInt64Def()).first;
    }
    // The entry's city may be one the import registered, kept for the commit of a command's run.
    auto c = prSessao.UFCidades.find(prCodCid);
    if (c == prSessao.UFCidades.end()) {
      TCidadeRegistro r;
      c = prSessao.UFCidades.emplace(prCodCid, CidadeDoRegistro(Conexao(), prCodCid, r) ? r.CodUF : 0).first;
    }
    wMesmaUF = c->second == e->second;
  }
  const char wEsperado = NaturezaServicoEsperada(prExterior, prTomado, wMesmaUF);
  TOKA_BASE_TACOESINCONSMGR* A = GetOKA_BASE_TACOESINCONSMGR();
  const bool wAjusta = A != nullptr && A->RecordCount() > 0 && A->GetSERAJUCFOP();
  for (const auto& [wOrdem, wNatureza] : prItens) {
    const std::string wNat = Trim(wNatureza);
    if (!wNat.empty() && wNat[0] == wEsperado) continue;
    int64_t wAjustada = 0;
    if (wAjusta && !wNat.empty() && TryStrToInt64(std::string(1, wEsperado) + wNat.substr(1), wAjustada)) {
      prSessao.Ajustes[{prEmp, wAjustada, wOrdem}].push_back(prChave);
      continue;
    }
    prLista->Add_Atencao(MensagemNaturezaInvalida(prChave, wOrdem), false, &wPK);
  }
}

void TLancamentoServicoMGR::AjustaNaturezasSessao(const TNaturezasSessao& prSessao) {
  // One statement per adjusted nature and item order, over the keys of the entries it applies to.
  for (const auto& [k, wChaves] : prSessao.Ajustes) {
    const auto& [wEmp, wNatureza, wOrdem] = k;
    for (size_t wInicio = 0; wInicio < wChaves.size(); wInicio += cLoteChavesSessao) {
      TTextoSQL u("UPDATE TMP_OKA_EMP_TMOVSERITENS_TEMP SET BDCODNAT = ");
      u << wNatureza << " WHERE BDSESSAO = " << GetSessaoImp() << " AND BDCODEMP = " << wEmp
        << " AND BDORDEM = " << wOrdem << " AND BDCHAVE IN (";
      for (size_t i = wInicio; i < std::min(wChaves.size(), wInicio + cLoteChavesSessao); ++i)
        (i > wInicio ? u << ", " : u) << wChaves[i];
      u << ")";
      Conexao().ExecSQL(u.Texto());
    }
  }
}

std::vector<std::string> TLancamentoServicoMGR::GetScriptGravacao() {
  const std::string S = std::to_string(GetSessaoImp());
  std::vector<std::string> wScript;
  sessao_documentos::VinculaParticipantesSessao("TMP_OKA_EMP_TMOVSER_TEMP", GetSessaoImp(), wScript);
  wScript.push_back("EXECUTE PROCEDURE SP_COMMIT_IMP_SERVICO(" + S + ", " +
                    (GetMantemInconsistentesNaSessao() ? "1" : "0") + ")");
  sessao_documentos::ContabilizaSessao(this, GetSessaoImp(), "SER", wScript);
  return wScript;
}

bool TLancamentoServicoMGR::GravaTemporarioNaBase() {
  FErroGravacao.clear();
  if (!FHugeFileForTpIntegracao) return false;
  // Rows of a child the commit does not copy (one held in memory under a staged service entry, or
  // an on-line row other than the postings, such as a link to a goods document or a payroll note)
  // would be lost: the confirmation is refused, nothing written.
  std::string wRetidos;
  RetidosEmMemoria(this, wRetidos);
  if (!wRetidos.empty()) {
    FErroGravacao = "registros de " + wRetidos +
                    " não são guardados na sessão da importação dos lançamentos de serviço; nada foi gravado.";
    return false;
  }
  // The last packet of the headers with their children, then the server's keys for the new ones.
  DescarregaSessao();
  ChaveiaSessao();
  // The script runs in one transaction, rolled back whole on failure: reported instead of success.
  return Executa_ScriptGravacao(GetScriptGravacao());
}

}  // namespace escrita
