#include "platform/kvt/dao/UtilImportacao_Padrao_Treeview.h"

#include <map>
#include <nlohmann/json.hpp>
#include <set>

#include "platform/kvt/Interrupcao.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/ImportacaoCadTerceiros.h"
#include "platform/kvt/dao/DAOFactory.h"
#include "platform/kvt/dao/DadosDAO.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"

namespace escrita {

namespace UtilImportacao_Padrao_Treeview_ {

// "COLUMN = value" of a row filter; false when the text is not of that form.
bool LeFiltro(const std::string& prFiltro, std::string& prCampo, std::string& prValor) {
  const size_t p = prFiltro.find('=');
  if (p == std::string::npos) return false;
  prCampo = Trim(prFiltro.substr(0, p));
  prValor = Trim(prFiltro.substr(p + 1));
  return !prCampo.empty();
}

bool CampoNaoNulo(TDAOFactory* prDAO, const char* prCampo) {
  TField* f = prDAO->FindField(prCampo);
  return f && !f->IsNull();
}

// A staged row left as inconsistent: BDINCONSISTENTE above 0, but 2, the mark of a row set aside
// because its stored row stays as it is (a registry row answered not to update, a day or document
// already stored): nothing of it is lost nor waits for a later run.
bool Retido(TDAOFactory* prDAO) {
  TField* f = prDAO->FindField("BDINCONSISTENTE");
  return f && !f->IsNull() && f->AsInteger() > 0 && f->AsInteger() != 2;
}

std::string TextoCampo(TDAOFactory* prDAO, const char* prCampo) {
  TField* f = prDAO->FindField(prCampo);
  return f && !f->IsNull() ? Trim(f->AsString()) : std::string();
}

// "kind number, série S, chave de acesso K, arquivo F" of the current row (what it has).
std::string DescreveDocumento(TDAOFactory* prDAO) {
  std::string w = prDAO->GetDescricaoTreeViewImportacao();
  const std::string wNumero = TextoCampo(prDAO, "BDNUMDOCINI");
  std::string wChave = TextoCampo(prDAO, "BDCHAVE");
  // A registry row without BDCHAVE is named by its own key (the company's code left out).
  if (wChave.empty() && !prDAO->FindField("BDCHAVE")) {
    // The list is held by name: its fields are read through a reference into it, and a loop over
    // the fields of the temporary the call returns read them after the list was gone.
    const TListaPK wPK = prDAO->GetObjListaPK();
    for (const auto& c : wPK.Campos())
      if (!SameText(c.FCampo, "BDCODEMP") && !c.FValor.IsNull())
        wChave += (wChave.empty() ? "" : "/") + Trim(c.FValor.AsStringDef());
  }
  if (!wNumero.empty()) w += " número " + wNumero;
  else if (!wChave.empty()) w += " chave " + wChave;
  if (const std::string s = TextoCampo(prDAO, "BDSERIE"); !s.empty()) w += ", série " + s;
  if (const std::string s = TextoCampo(prDAO, "BDCHAVENFE"); !s.empty()) w += ", chave de acesso " + s;
  if (const std::string s = TextoCampo(prDAO, "BDNOMEARQUIVO"); !s.empty()) w += ", arquivo " + s;
  return w;
}

// The sessions a session table may hold rows of: those of the run's managers that stage in it. A
// table is filled by its own managers only, so it is asked about their sessions and no other; a
// table that one of the run's managers stages in without a session of its own (its rows carry the
// session of another manager) is asked about all of the run's sessions.
using TSessoesPorTabela = std::map<std::string, std::set<int>>;

// The work rows the set-based posting of the staged documents leaves under their sessions (the
// pre-accounting's headers and items, the history complements). No manager stages in them; they
// are session tables of the schema, each with its BDSESSAO column and session index.
constexpr const char* cTrabalhoContabilizacao[] = {"TMP_PRECONTAB_CAB_TEMP", "TMP_PRECONTAB_ITEM_TEMP",
                                                   "TMP_TLANC_COMPL_HIST_TEMP"};

bool TrabalhoContabilizacao(const std::string& prTabela) {
  for (const char* t : cTrabalhoContabilizacao)
    if (prTabela == t) return true;
  return false;
}

// Whether a row of the sessions prSessoes stays in one of the session tables prTabelas or among
// the exits' findings: one read by each table's session index, stopped at the first row. A table
// not found with its BDSESSAO column answers yes (the sessions go to the discard of every session
// table, as they always may).
bool SessoesComLinhas(TConexaoBanco& prCon, const std::set<int>& prSessoes, const TSessoesPorTabela& prTabelas) {
  if (prSessoes.empty()) return false;
  auto wLista = [](const std::set<int>& prDe) {
    TTextoSQL w;
    for (int s : prDe) {
      if (!w.Vazio()) w << ", ";
      w << s;
    }
    return w;
  };
  TTextoSQL w("select first 1 1 from RDB$DATABASE where ");
  bool wPrimeira = true;
  for (const auto& [t, wDaTabela] : prTabelas) {
    // The posting's work tables are asked by their names, without a description of their columns.
    std::string wNome = t;
    if (!TrabalhoContabilizacao(t)) {
      const auto wMeta = MetaTabela(prCon, t);
      if (!wMeta) return true;
      bool wTemSessao = false;
      for (const auto& c : wMeta->Colunas) wTemSessao = wTemSessao || c.Nome == "BDSESSAO";
      if (!wTemSessao) return true;
      wNome = wMeta->Nome;
    }
    if (!wPrimeira) w << " or ";
    wPrimeira = false;
    w << "exists (select 1 from ";
    w.Identificador(wNome) << " S where S.BDSESSAO in (" << wLista(wDaTabela.empty() ? prSessoes : wDaTabela)
                           << "))";
  }
  // The exits' findings of a session, which the discard removes with it.
  if (!wPrimeira) w << " or ";
  w << "exists (select 1 from OKA_INCON_TMOVSAI I where I.BDSESSAO in (" << wLista(prSessoes) << "))";
  return !prCon.ValorSQL(w.Texto()).IsNull();
}

// The sessions of a run: those of its staged nodes, of their children and of their postings, by
// the table each stages in; and the session tables staged in without a session of the manager's
// own (its rows carry another manager's session).
struct TSessoesDaExecucao {
  std::set<int> Sessoes;
  TSessoesPorTabela Tabelas;
  std::set<std::string> SemSessaoPropria;
};

TSessoesDaExecucao SessoesDaExecucao(const std::vector<TDAOFactory*>& prNodos) {
  TSessoesDaExecucao w;
  std::vector<TDAOFactory*> wPendentes(prNodos.begin(), prNodos.end());
  std::set<TDAOFactory*> wVistos;
  while (!wPendentes.empty()) {
    TDAOFactory* d = wPendentes.back();
    wPendentes.pop_back();
    if (!d || !wVistos.insert(d).second) continue;
    for (TDAOFactory* f : d->GetAggregates()) wPendentes.push_back(f);
    for (TDAOFactory* o : d->FListaDAOOnLine) wPendentes.push_back(o);
    if (!d->GetHugeFileForTpIntegracao()) continue;
    if (d->GetSessaoImp() > 0) {
      w.Sessoes.insert(d->GetSessaoImp());
      w.Tabelas[d->GetTableName()].insert(d->GetSessaoImp());
    } else {
      w.SemSessaoPropria.insert(d->GetTableName());
    }
  }
  return w;
}

void LimpaTrabalhoContabilizacao(TConexaoBanco& prCon, const std::set<int>& prSessoes) {
  // A run confirmed on the screen keeps nothing staged for a later one: the work rows its posting
  // left under its sessions leave with it.
  if (prSessoes.empty()) return;
  for (const char* t : cTrabalhoContabilizacao) {
    TTextoSQL w("delete from ");
    w.Identificador(t) << " where BDSESSAO in (";
    bool wPrimeira = true;
    for (int s : prSessoes) {
      if (!wPrimeira) w << ", ";
      w << s;
      wPrimeira = false;
    }
    w << ")";
    prCon.ExecSQL(w.Texto());
  }
}

}  // namespace UtilImportacao_Padrao_Treeview_

using namespace UtilImportacao_Padrao_Treeview_;

TUtilImportacao_Padrao_Treeview::~TUtilImportacao_Padrao_Treeview() {
  SetEditCodEmp(nullptr);
  SetImportacaoPadrao(nullptr);
}

void TUtilImportacao_Padrao_Treeview::SetEditCodEmp(TComponent* prEdit) {
  if (FEditCodEmp == prEdit) return;
  if (FEditCodEmp) FEditCodEmp->RemoveFreeNotification(this);
  FEditCodEmp = prEdit;
  if (FEditCodEmp) FEditCodEmp->FreeNotification(this);
}

void TUtilImportacao_Padrao_Treeview::SetImportacaoPadrao(TComponent* prImportacao) {
  if (FImportacaoPadrao == prImportacao) return;
  if (FImportacaoPadrao) FImportacaoPadrao->RemoveFreeNotification(this);
  FImportacaoPadrao = prImportacao;
  if (FImportacaoPadrao) FImportacaoPadrao->FreeNotification(this);
}

void TUtilImportacao_Padrao_Treeview::Notification(TComponent* prComponent, TOperation prOperation) {
  TComponent::Notification(prComponent, prOperation);
  if (prOperation != opRemove) return;
  if (prComponent == FEditCodEmp) FEditCodEmp = nullptr;
  if (prComponent == FImportacaoPadrao) FImportacaoPadrao = nullptr;
  if (prComponent == FInconsistencias_KVT) FInconsistencias_KVT = nullptr;
}

TInconsistencias_KVT* TUtilImportacao_Padrao_Treeview::GetInconsistencias() {
  if (!FInconsistencias_KVT) FInconsistencias_KVT = new TInconsistencias_KVT(this);
  return FInconsistencias_KVT;
}

// ---- keys -------------------------------------------------------------------------------------

void TUtilImportacao_Padrao_Treeview::SetChaveServidor(TDAOFactory* prDAO, int prChaveNova,
                                                       const std::string& prCampo) {
  TField& f = prDAO->FieldByName(prCampo);
  const std::string wAntiga = f.AsString();
  const bool wEditando = prDAO->GetState() == sdEditDAO || prDAO->GetState() == sdInsertDAO;
  if (!wEditando) prDAO->Edit();
  f.SetAsInteger(prChaveNova);
  if (!wEditando) prDAO->Post();
  prDAO->AddChaveImportacao(wAntiga, prChaveNova);
}

void TUtilImportacao_Padrao_Treeview::SetChaveServidor(TDAOFactory* prDAO, const std::string& prCampo, int prPrimeira,
                                                       bool prRegistraLista, int prQtdNovos, int prQtdEditados,
                                                       const std::vector<std::string>& /*prLista*/,
                                                       const std::string& prFiltro) {
  if (!prDAO || prDAO->IsEmpty()) return;
  std::string wCampoFiltro, wValorFiltro;
  const bool wFiltra = !Trim(prFiltro).empty();
  if (wFiltra && !LeFiltro(prFiltro, wCampoFiltro, wValorFiltro))
    throw Exception("Filtro de chaves inválido: " + prFiltro);
  const bool wTodas = prQtdNovos == 0 && prQtdEditados == 0;
  const int wRecNo = prDAO->GetRecNo();
  // The rows first (a key written may move a row in a sorted view).
  std::vector<int> wLinhas;
  for (int r = 1; r <= prDAO->RecordCount(); ++r) {
    prDAO->SetRecNo(r);
    if (wFiltra && prDAO->FieldByName(wCampoFiltro).AsString() != wValorFiltro) continue;
    wLinhas.push_back(r);
  }
  struct TAlvo {
    std::string Antiga;
    Variant Editada;
    std::vector<Variant> PK;
  };
  std::vector<TAlvo> wAlvos;
  const std::vector<std::string> wCamposPK = prDAO->GetPrimaryKeyFields();
  std::string wPK;
  for (const auto& c : wCamposPK) wPK += (wPK.empty() ? "" : ";") + c;
  // A new row is found among the new ones only: the staged row of a stored one may carry the same
  // provisional key.
  const bool wSoNovas = !wTodas && !wCamposPK.empty() && prDAO->FindField("BDEDITCHAVE");
  if (wSoNovas) wPK += ";BDEDITCHAVE";
  for (int r : wLinhas) {
    prDAO->SetRecNo(r);
    TAlvo a;
    a.Antiga = prDAO->FieldByName(prCampo).AsString();
    if (!wTodas && CampoNaoNulo(prDAO, "BDEDITCHAVE")) a.Editada = prDAO->FieldByName("BDEDITCHAVE").AsVariant();
    for (const auto& c : wCamposPK) a.PK.push_back(prDAO->FieldByName(c).AsVariant());
    if (wSoNovas) a.PK.push_back(Variant());
    wAlvos.push_back(std::move(a));
  }
  int wNovos = 0;
  for (const auto& a : wAlvos)
    if (a.Editada.IsNull()) ++wNovos;
  if (!wTodas && wNovos > prQtdNovos)
    throw Exception("O servidor reservou " + std::to_string(prQtdNovos) + " chaves para " + std::to_string(wNovos) +
                    " registros de " + prDAO->GetDescricaoTreeViewImportacao() + ".");
  const auto wGrava = [&](int prValor) {
    const bool wEditando = prDAO->GetState() == sdEditDAO || prDAO->GetState() == sdInsertDAO;
    if (!wEditando) prDAO->Edit();
    prDAO->FieldByName(prCampo).SetAsInteger(prValor);
    prDAO->Post();
  };
  // First every target takes a mark of its own (negative, unlike any key), then its key: a key
  // issued equal to the provisional key of a row not yet keyed would make the two one row (and
  // their children one family).
  std::vector<int> wMarcas(wAlvos.size(), 0);
  for (size_t k = 0; k < wAlvos.size(); ++k) {
    const auto& a = wAlvos[k];
    if (!a.Editada.IsNull() || wCamposPK.empty() || !prDAO->SearchKey(wPK, a.PK)) continue;
    wMarcas[k] = -static_cast<int>(k) - 1;
    wGrava(wMarcas[k]);
  }
  int wProxima = prPrimeira;
  for (size_t k = 0; k < wAlvos.size(); ++k) {
    const auto& a = wAlvos[k];
    if (!a.Editada.IsNull()) {
      if (prRegistraLista) prDAO->AddChaveImportacao(a.Antiga, static_cast<int>(a.Editada.AsInt64()));
      continue;
    }
    if (wMarcas[k] == 0 || !prDAO->SearchKey(prCampo, {Variant(wMarcas[k])})) continue;
    const int wChave = wProxima++;
    wGrava(wChave);
    if (prRegistraLista) prDAO->AddChaveImportacao(a.Antiga, wChave);
  }
  if (wRecNo > 0 && wRecNo <= prDAO->RecordCount()) prDAO->SetRecNo(wRecNo);
}

int TUtilImportacao_Padrao_Treeview::GetTotalEditChave(TDAOFactory* prDAO) {
  if (!prDAO || !prDAO->FindField("BDEDITCHAVE")) return 0;
  const int wRecNo = prDAO->GetRecNo();
  int n = 0;
  for (prDAO->First(); !prDAO->Eof(); prDAO->Next())
    if (CampoNaoNulo(prDAO, "BDEDITCHAVE")) ++n;
  if (wRecNo > 0) prDAO->SetRecNo(wRecNo);
  return n;
}

bool TUtilImportacao_Padrao_Treeview::SoMemoria(const TDAOFactory* prDAO) {
  return prDAO && prDAO->GetTypePost() == tpMemory;
}

bool TUtilImportacao_Padrao_Treeview::MesmaDescricao(const std::string& prA, const std::string& prB) {
  return AnsiUpperCase(prA) == AnsiUpperCase(prB);
}

TDAOFactory* TUtilImportacao_Padrao_Treeview::PesquisaDAONodo(const std::string& prDescricao) const {
  for (TDAOFactory* d : FListaDAO)
    if (d && MesmaDescricao(d->GetDescricaoTreeViewImportacao(), prDescricao)) return d;
  return nullptr;
}

TDAOFactory* TUtilImportacao_Padrao_Treeview::PesquisarDAOAgregado(TDAOFactory* prDAO, const std::string& prDataSetName) {
  if (!prDAO) return nullptr;
  for (TDAOFactory* a : prDAO->GetAggregates())
    if (a && SameText(a->GetDataSetName(), prDataSetName)) return a;
  return nullptr;
}

TDAOFactory* TUtilImportacao_Padrao_Treeview::GetDAOAgregado(TDAOFactory* prDAO, const std::string& prClassName) {
  const int i = GetIndAgregado(prDAO, prClassName);
  return i < 0 ? nullptr : prDAO->GetAggregates()[static_cast<size_t>(i)];
}

int TUtilImportacao_Padrao_Treeview::GetIndAgregado(TDAOFactory* prDAO, const std::string& prClassName) {
  if (!prDAO) return -1;
  const auto& a = prDAO->GetAggregates();
  for (size_t i = 0; i < a.size(); ++i)
    if (a[i] && a[i]->InheritsFrom(prClassName)) return static_cast<int>(i);
  return -1;
}

std::map<std::string, std::string> TUtilImportacao_Padrao_Treeview::GetListaChavesServidor(const std::string& prJSONArray) {
  std::map<std::string, std::string> w;
  if (Trim(prJSONArray).empty()) return w;
  const nlohmann::json j = nlohmann::json::parse(prJSONArray);
  if (!j.is_array()) throw Exception("Lista de chaves do servidor inválida: não é uma lista.");
  auto wTexto = [](const nlohmann::json& v) { return v.is_string() ? v.get<std::string>() : v.dump(); };
  for (const auto& e : j) {
    if (!e.is_object() || !e.contains("chave") || !e.contains("valor"))
      throw Exception("Lista de chaves do servidor inválida: item sem chave ou valor.");
    w[wTexto(e["chave"])] = wTexto(e["valor"]);
  }
  return w;
}

// ---- the run ------------------------------------------------------------------------------------

void TUtilImportacao_Padrao_Treeview::ExecutaInconsistencias() {
  TInconsistencias_KVT* wLista = GetInconsistencias();
  for (TDAOFactory* d : FListaDAO)
    if (d && !SoMemoria(d)) {
      const int wAntes = wLista->Count();
      d->ExecutaProcessoInconsistencia(wLista);
      wLista->MarcaDescricaoNodo(wAntes, d->GetDescricaoTreeViewImportacao());
    }
}

bool TUtilImportacao_Padrao_Treeview::DeveImportarRegistroAtual(TDAOFactory* prDAO) {
  return prDAO && !SoMemoria(prDAO) && prDAO->FGravarImportacaoTmpNaBase;
}

void TUtilImportacao_Padrao_Treeview::CommitDAO() {
  for (TDAOFactory* d : FListaDAO) {
    if (!DeveImportarRegistroAtual(d)) continue;
    // A child node is written with its parent.
    if (d->GetParent()) continue;
    int64_t wGravados = 0;
    if (d->GetHugeFileForTpIntegracao()) {
      // What the commit will write: the session's rows it does not keep back, and the last packet
      // still held in memory (which goes to the session first).
      bool wSemMarca = false;
      const int wPendentes = d->GetQtdPendentes();
      wGravados = GravadosDaSessao(d, &wSemMarca) + wPendentes;
      // No row of the session held nor set aside, and none waiting in memory: no commit marks a row,
      // so the list of held rows need not ask the session again.
      if (wSemMarca && wPendentes == 0) FSessoesSemRetidos.insert({d->GetTableName(), d->GetSessaoImp()});
      const bool wMantinha = d->GetMantemInconsistentesNaSessao();
      d->SetMantemInconsistentesNaSessao(wMantinha || FSemTela);
      const bool wGravou = d->GravaTemporarioNaBase();
      d->SetMantemInconsistentesNaSessao(wMantinha);
      if (!wGravou)
        throw Exception("Falha ao gravar " + d->GetDescricaoTreeViewImportacao() + ": " + d->GetErroGravacao());
      // A document the database refused alone is told and not counted; the others were written.
      for (const std::string& m : d->GetDocumentosRecusados()) {
        if (TInconsistencias_KVT* l = GetInconsistencias()) l->Add_Erro(m);
        --wGravados;
      }
    } else {
      const int wPendentes = d->GetQtdPendentes();
      d->CommitRetanningConsistentes();
      wGravados = wPendentes - d->GetQtdPendentes();
      ComitaOnLine(d);
    }
    FGravados[d->GetDescricaoTreeViewImportacao()] += wGravados;
    AtualizarDAO(d);
  }
}

int64_t TUtilImportacao_Padrao_Treeview::GravadosDaSessao(TDAOFactory* prDAO, bool* prSemMarca) {
  // The node's session rows the commit did not keep back (they leave the session with the run).
  if (prSemMarca) *prSemMarca = false;
  if (prDAO->GetSessaoImp() == 0) return 0;
  if (!prDAO->FindField("BDINCONSISTENTE")) {
    TTextoSQL w("select count(*) from ");
    w.Identificador(prDAO->GetTableName()) << " R where R.BDSESSAO = " << prDAO->GetSessaoImp();
    return prDAO->Conexao().ValorSQL(w.Texto()).AsInt64Def();
  }
  // In the same read: the rows held, and those carrying any mark (set aside included).
  TTextoSQL w("select count(*), sum(iif(");
  prDAO->AcrescentaCondicaoRetidoSessao(w);
  w << ", 1, 0)), count(nullif(R.BDINCONSISTENTE, 0)) from ";
  w.Identificador(prDAO->GetTableName()) << " R where R.BDSESSAO = " << prDAO->GetSessaoImp();
  const auto l = prDAO->Conexao().ConsultaSQL(w.Texto());
  if (l.empty()) return 0;
  const int64_t wRetidas = l[0][1].AsInt64Def();
  if (prSemMarca) *prSemMarca = wRetidas == 0 && l[0][2].AsInt64Def() == 0;
  return l[0][0].AsInt64Def() - wRetidas;
}

void TUtilImportacao_Padrao_Treeview::ComitaOnLine(TDAOFactory* prDAO) {
  // The on-line accounting objects of the node and of its children (postings, their links, payroll
  // notes), after the rows they follow; the rows the review marked inconsistent stay with them.
  for (TDAOFactory* o : prDAO->FListaDAOOnLine)
    if (o && !SoMemoria(o)) o->CommitRetanningConsistentes();
  for (TDAOFactory* f : prDAO->GetAggregates())
    if (f) ComitaOnLine(f);
}

void TUtilImportacao_Padrao_Treeview::ClearListaDAO() {
  for (TDAOFactory* d : FListaDAO)
    if (d && !SoMemoria(d)) d->DescartaGravados();
}

void TUtilImportacao_Padrao_Treeview::LimpaInconsistenciasImportacao() {
  if (FLimpaInconsistencias && FInconsistencias_KVT && !FSemTela) FInconsistencias_KVT->Clear();
}

void TUtilImportacao_Padrao_Treeview::ListaRetidos() {
  FLinhasRetidas.clear();
  TInconsistencias_KVT* wLista = GetInconsistencias();
  // The reasons the run's list gives for the row: its errors named by the row's key, as it is or as
  // it was staged (the keys of the server came after the check); a row held without an error (a
  // document of a locked period) by its notices.
  auto wMotivo = [&](TDAOFactory* d) {
    TListaPK wPK = d->GetObjListaPK();
    TListaPK wEncenada;
    std::string wAntiga;
    if (TField* f = d->FindField("BDCHAVE"); f && d->GetChaveImportacaoOriginal(f->AsInteger(), wAntiga))
      for (const auto& c : wPK.Campos())
        wEncenada.Add(c.FCampo, SameText(c.FCampo, "BDCHAVE") ? Variant(wAntiga) : c.FValor);
    auto wDoTipo = [&](TTipoInconsistencia prTipo) {
      std::string w;
      for (const auto& i : wLista->Itens()) {
        if (i.FTipo != prTipo || i.FListaPK.IsEmpty()) continue;
        if (!(i.FListaPK.Texto() == wPK.Texto()) && !(!wEncenada.IsEmpty() && i.FListaPK.Texto() == wEncenada.Texto()))
          continue;
        if (w.find(i.FMensagem) == std::string::npos) w += (w.empty() ? "" : "; ") + i.FMensagem;
      }
      return w;
    };
    std::string w = wDoTipo(tiErro);
    if (w.empty()) w = wDoTipo(tiAtencao);
    return w.empty() ? std::string("registro inconsistente") : w;
  };
  // A table another manager of the run stages in under this node's session may have taken rows of
  // it after the node's own rows were read.
  const std::set<std::string> wSemSessaoPropria =
      FSessoesSemRetidos.empty() ? std::set<std::string>() : SessoesDaExecucao(FListaDAO).SemSessaoPropria;
  for (TDAOFactory* d : FListaDAO) {
    if (!d || SoMemoria(d) || d->GetParent() || !d->FindField("BDINCONSISTENTE")) continue;
    if (d->GetHugeFileForTpIntegracao()) {
      if (d->GetSessaoImp() == 0) continue;
      // Nothing held nor marked before the commit: nothing held after it (no commit marks a row).
      if (FSessoesSemRetidos.count({d->GetTableName(), d->GetSessaoImp()}) && !wSemSessaoPropria.count(d->GetTableName()))
        continue;
      TTextoSQL w("select count(*) from ");
      w.Identificador(d->GetTableName()) << " R where R.BDSESSAO = " << d->GetSessaoImp() << " and ";
      d->AcrescentaCondicaoRetidoSessao(w);
      const int64_t n = d->Conexao().ValorSQL(w.Texto()).AsInt64Def();
      if (n > 0)
        FLinhasRetidas.push_back(d->GetDescricaoTreeViewImportacao() + ": " + std::to_string(n) +
                                 " documento(s) inconsistente(s) mantido(s) na importação.");
      continue;
    }
    for (d->First(); !d->Eof(); d->Next())
      if (Retido(d)) FLinhasRetidas.push_back(DescreveDocumento(d) + " não importado: " + wMotivo(d));
  }
}

void TUtilImportacao_Padrao_Treeview::LimparRegistrosTemporarios() {
  TSessoesDaExecucao wExecucao = SessoesDaExecucao(FListaDAO);
  std::set<int>& wSessoes = wExecucao.Sessoes;
  TSessoesPorTabela& wTabelasSessao = wExecucao.Tabelas;
  const std::set<std::string>& wSemSessaoPropria = wExecucao.SemSessaoPropria;
  // An empty set: asked about every session of the run.
  for (const std::string& t : wSemSessaoPropria)
    if (auto i = wTabelasSessao.find(t); i != wTabelasSessao.end()) i->second.clear();
  // The set-based posting's work rows: no manager stages in them, so they are asked about every
  // session of the run; left unrecorded they would add up with every run of the connection.
  if (!wSessoes.empty())
    for (const char* t : cTrabalhoContabilizacao) wTabelasSessao[t].clear();
  // Session tables are private to the connection: what an earlier run without a screen left held
  // there never waits for another process, and in a connection that lives on (the office server, a
  // scheduler) it would stay with every run that brings the same documents again. The sessions of
  // the runs that ended leave now (this run's own excepted, when it confirms one of them again).
  TConexaoBanco& wCon = TConexaoBanco::Atual();
  std::string wProprias;
  for (int s : wSessoes) wProprias += (wProprias.empty() ? "" : ", ") + std::to_string(s);
  if (!wProprias.empty())
    wCon.ExecSQL("DELETE FROM TMP_SESSOES_RETIDAS_IMP WHERE BDSESSAORETIDA IN (" + wProprias + ")");
  wCon.ExecSQL("EXECUTE PROCEDURE SP_DESCARTA_SESSOES_RETIDAS");
  if (FSemTela) {
    // What this run held stays staged for its caller to read (it has been listed) until the next
    // run of the connection ends. A run that confirmed all it staged leaves nothing to discard: its
    // sessions are not recorded, and the next run does not go through every session table of the
    // connection for them.
    if (!SessoesComLinhas(wCon, wSessoes, wTabelasSessao)) return;
    for (int s : wSessoes)
      wCon.ExecSQL("UPDATE OR INSERT INTO TMP_SESSOES_RETIDAS_IMP (BDSESSAORETIDA) VALUES (" + std::to_string(s) +
                   ") MATCHING (BDSESSAORETIDA)");
    return;
  }
  for (TDAOFactory* d : FListaDAO) {
    if (!d || !d->GetHugeFileForTpIntegracao() || d->GetSessaoImp() == 0) continue;
    TTextoSQL w("delete from ");
    w.Identificador(d->GetTableName()) << " where BDSESSAO = " << d->GetSessaoImp();
    d->Conexao().ExecSQL(w.Texto());
  }
  LimpaTrabalhoContabilizacao(wCon, wSessoes);
}

bool TUtilImportacao_Padrao_Treeview::ExecutaImportacao() {
  FErroExecucao.clear();
  FLinhasRetidas.clear();
  FGravados.clear();
  FSessoesSemRetidos.clear();
  SetDaoInconsistencia();
  GetAntesInconsistencia();
  ExecutaInconsistencias();
  GetAposInconsistencia();
  try {
    // Everything below is written or undone together.
    TEscopoTransacao wTransacao(TConexaoBanco::Atual());
    // The cities and countries the run's new participants need, kept until now.
    GravaCadastrosPendentesImportacao(TConexaoBanco::Atual());
    // The confirmation of an unattended run traces its inconsistencies to the rows as they were
    // checked (before any key is issued); its rows go with the run's transaction.
    switch (FTipoImportacaoAutomatica) {
      case tiaIntegracaoArquivosCliente: confirmaNotasIntegracaoArquivosClientes(); break;
      case tiaTrovo: ConfirmarNotasTrovo(); break;
      default: break;
    }
    GetChaveServidor();
    GetAposChaveServidor();
    SetOnLineAposChaveServidor();
    ProcessosClassesFilhasAposImportacao();
    GetAntesFinalizarProcesso();
    CommitDAO();
    AposComitDao();
    ListaRetidos();
    // The capture service hears of the notes once they are written.
    if (FTipoImportacaoAutomatica == tiaPulvo) ConfirmarNotasPulvo();
    AntesLimparRegistrosTemporarios();
    LimparRegistrosTemporarios();
    // A command interrupted meanwhile stores nothing of the run: the transaction rolls back.
    if (PontoInterrupcao("confirmacao")) throw EInterrompido("nada foi gravado.");
    wTransacao.Commit();
  } catch (const std::exception& e) {
    FErroExecucao = e.what();
    FLinhasRetidas.clear();
    FGravados.clear();
    throw;
  } catch (...) {
    FErroExecucao = "falha desconhecida";
    FLinhasRetidas.clear();
    FGravados.clear();
    throw;
  }
  ClearListaDAO();
  DeleteAgregados();
  LimpaInconsistenciasImportacao();
  MostraMensagemFimImportacao();
  return true;
}

}  // namespace escrita
