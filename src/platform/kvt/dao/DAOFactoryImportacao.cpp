// Data-access objects: import staging (session tables, packet flushes, the confirm step into the
// physical tables and the removal of staged children).

#include "platform/kvt/dao/DAOFactory.h"

#include <algorithm>
#include <map>
#include <utility>
#include <unordered_map>

#include "platform/kvt/Dialogos.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/DadosDAO.h"
#include "platform/kvt/dao/DiarioGravacao.h"
#include "platform/kvt/dao/FbInterno.h"
#include "platform/kvt/dao/NomesBanco.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "platform/rtl/Encoding.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"

using namespace Firebird;

namespace escrita {

using dao::Maiusc;
using dao::SeparaCampos;
using dao::TrimStr;

std::map<std::string, Variant> TDadosDAO::ValoresPorNome(const std::vector<Variant>& prValores) const {
  std::map<std::string, Variant> w;
  for (size_t i = 0; i < Campos.size() && i < prValores.size(); ++i) w[Maiusc(Campos[i].Nome)] = prValores[i];
  return w;
}

// Removes the rows of the children (and their children) of a staged row: with prNoBanco the rows
// in the children's session tables (of the children's session, else prSessao), otherwise the rows
// held in memory. Physical tables are never touched: a staged parent has nothing stored.
void TDadosDAO::ExcluiFilhosEncenados(const std::map<std::string, Variant>& prChave, const Variant& prSessao,
                                      bool prNoBanco) {
  for (TDAOFactory* f : DAO->FAggregateDAO) {
    if (!f->FPostAggregate || f->FTypePost == tpFirst0) continue;
    TDadosDAO& d = *f->FDados;
    d.ResolveLigacao();
    if (!f->FParent || d.Ligacao.empty()) continue;
    std::vector<std::pair<int, Variant>> wCond;
    std::string wWhere;
    for (const auto& c : d.Ligacao) {
      auto it = prChave.find(c);
      int i = d.IndiceCampo(c);
      if (it == prChave.end() || i < 0) continue;
      wCond.emplace_back(i, it->second);
      wWhere += " AND " + c + (it->second.IsNull() ? " IS NULL" : " = " + LiteralSQL(it->second));
    }
    if (wCond.empty()) continue;
    if (prNoBanco) {
      if (f->FHugeFileForTpIntegracao) {
        Variant wSessao = f->FSessao ? Variant(f->FSessao) : prSessao;
        if (!wSessao.IsNull())
          DAO->Conexao().ExecSQL("DELETE FROM " + d.NomeTabelaEscrita() + " WHERE BDSESSAO = " + LiteralSQL(wSessao) + wWhere);
      }
    } else {
      auto wCasa = [&](const std::unique_ptr<TRegistro>& r) {
        for (const auto& [i, v] : wCond)
          if (!(r->Valores[i] == v) && (r->Valores[i].IsNull() || v.IsNull() || r->Valores[i].AsString() != v.AsString()))
            return false;
        return true;
      };
      bool wMudou = false;
      for (auto it = d.Registros.begin(); it != d.Registros.end();) {
        if (wCasa(*it)) {
          it = d.Registros.erase(it);
          wMudou = true;
        } else {
          ++it;
        }
      }
      if (wMudou) d.ReconstroiVisaoSimples();
    }
    d.ExcluiFilhosEncenados(prChave, prSessao, prNoBanco);
  }
}

// ---- import sessions ------------------------------------------------------------------------

std::string TDAOFactory::NomeTabelaSessao(const std::string& prTabela) { return "TMP_" + Maiusc(prTabela) + "_TEMP"; }

void TDAOFactory::ConfiguraHugeFileForTpIntegracao(int prPacket, const std::string&, const std::string&) {
  FPacketRecords = prPacket;
  SetHugeFileForTpIntegracao(true);
}

void TDAOFactory::SetHugeFileForTpIntegracao(bool prHuge) {
  std::string wNovo = prHuge ? NomeTabelaSessao(FTableNamePhysicist) : FTableNamePhysicist;
  FHugeFileForTpIntegracao = prHuge;
  FIsMemoryIntegracao = FTypePost == tpIntegracao && !prHuge;
  if (wNovo != FTableName) {
    FTableName = wNovo;
    FDados->Estrutura = false;
    FDados->TabelaCarregada = false;
    FDados->Tabela.reset();
    FDados->Campos.clear();
    FDados->Indice.clear();
    FDados->CamposMudam();
    FDados->Fields.clear();
    FDados->LiberaComandos();
    EmptyDataSetDao();
  }
}

int TDAOFactory::GetSessaoHugeFile() {
  return static_cast<int>(Conexao().GenId("GEN_SESSAO_IMPORTACAO", 1));
}

void TDAOFactory::SetSESSAO(int prSessao) {
  FSessao = prSessao;
  TField* f = FindField("BDSESSAO");
  if (f && (FState == sdInsertDAO || FState == sdEditDAO)) f->SetAsInteger(prSessao);
}

namespace {
TDAOFactory* ProcuraClasse(TComponent* prRaiz, std::string_view prClasse) {
  if (auto* d = dynamic_cast<TDAOFactory*>(prRaiz); d && d->ClassNameIs(prClasse)) return d;
  for (int i = 0; i < prRaiz->ComponentCount(); ++i)
    if (TDAOFactory* d = ProcuraClasse(prRaiz->Components(i), prClasse)) return d;
  return nullptr;
}
}  // namespace

// The session of the nearest manager of that class: under this one, then under each owner up to the
// root. Another import kept alive under the same root (a scheduler's front end of an earlier run)
// holds managers of the same classes; its sessions are not this run's.
int TDAOFactory::GetSessaoTable(std::string_view prClassName) {
  for (TComponent* c = this; c; c = c->Owner())
    if (TDAOFactory* d = ProcuraClasse(c, prClassName)) return d->FSessao;
  return 0;
}

bool TDAOFactory::GetRegistroInserido() {
  const TRegistro* r = FDados->RegistroAtual();
  return r && r->Estado == erInserido;
}

int TDAOFactory::GetQtdPendentes() {
  int n = static_cast<int>(FDados->Excluidos.size());
  for (const auto& r : FDados->Registros)
    if (r->Pendente) ++n;
  return n;
}

void TDAOFactory::CommitRetanning() {
  if (FState == sdInsertDAO || FState == sdEditDAO) Post();
  if (FTypePost == tpFirst0) return;
  // Held in memory until the confirm step of the staged parent.
  if (FDados->AguardaConfirmacaoPai()) return;
  BeforeCommit();
  {
    TEscopoDiario wDiario(Conexao());
    TEscopoTransacao wEscopo(Conexao());
    PreparaOnLineGravacao();
    FDados->GravaPendentes(nullptr);
    for (TDAOFactory* f : GetAggregates())
      if (f->FPostAggregate && f->FTypePost != tpFirst0 && !f->FDados->AguardaConfirmacaoPai())
        f->FDados->GravaPendentes(nullptr);
    ExecutaOnLineGravacao();
    wEscopo.Commit();
    wDiario.Confirma();
  }
  // Staged rows leave memory once in the session table (inside a transaction the caller opened,
  // once that transaction is over: a rollback makes them pending again).
  if (Conexao().InTransaction()) return;
  LimpaSessaoGravada();
}

void TDAOFactory::LimpaSessaoGravada() {
  if (FHugeFileForTpIntegracao) pLimparDao();
  for (TDAOFactory* f : FAggregateDAO)
    if (f->FHugeFileForTpIntegracao && f->FPostAggregate) f->pLimparDao();
}

void TDAOFactory::CommitRetanningJuntos(const std::vector<TDAOFactory*>& prObjetos) {
  if (prObjetos.empty()) return;
  {
    TConexaoBanco& wCon = prObjetos.front()->Conexao();
    TEscopoDiario wDiario(wCon);
    TEscopoTransacao wEscopo(wCon);
    for (TDAOFactory* f : prObjetos) f->CommitRetanning();
    wEscopo.Commit();
    wDiario.Confirma();
  }
  // Each object's own clearing waited for the unit's commit.
  if (prObjetos.front()->Conexao().InTransaction()) return;
  for (TDAOFactory* f : prObjetos) f->LimpaSessaoGravada();
}

void TDAOFactory::CommitRetanningConsistentes() {
  if (FHugeFileForTpIntegracao) {
    CommitRetanning();
    return;
  }
  if (FState == sdInsertDAO || FState == sdEditDAO) Post();
  if (FTypePost == tpFirst0) return;
  if (FDados->AguardaConfirmacaoPai()) return;
  const int wIncon = FDados->IndiceCampo("BDINCONSISTENTE");
  auto wConsistente = [wIncon](const TRegistro& r) {
    if (wIncon < 0) return true;
    const Variant& v = r.Valores[static_cast<size_t>(wIncon)];
    return v.IsNull() || v.AsInt64Def() <= 0;
  };
  BeforeCommit();
  TEscopoDiario wDiario(Conexao());
  TEscopoTransacao wEscopo(Conexao());
  PreparaOnLineGravacao();
  // Each consistent row takes its children with it; a child of a row left pending stays pending.
  FDados->GravaPendentesSe(wConsistente);
  ExecutaOnLineGravacao();
  wEscopo.Commit();
  wDiario.Confirma();
}

void TDAOFactory::DescartaGravados() {
  if (FState == sdInsertDAO || FState == sdEditDAO) return;
  auto& R = FDados->Registros;
  R.erase(std::remove_if(R.begin(), R.end(), [](const std::unique_ptr<TRegistro>& r) { return !r->Pendente; }),
          R.end());
  FDados->Visao.clear();
  FDados->Pos = -1;
  FDados->Eof = FDados->Bof = true;
  FDados->VisaoValida = false;
  for (TDAOFactory* f : FAggregateDAO)
    if (f) f->DescartaGravados();
}

void TDAOFactory::MarcaRetidos(TRetidos& prMarca) {
  prMarca.push_back({this, FDados->Vida, FDados->ProximoId});
}

void TDAOFactory::RenovaMarcas(TRetidos& prMarca) {
  for (TRetido& m : prMarca)
    if (!m.Vida.expired()) m.Ultimo = m.Objeto->FDados->ProximoId;
}

namespace DAOFactoryImportacao_ {
void MarcaComponentes(TComponent* prDono, TRetidos& prMarca) {
  for (int i = 0; i < prDono->ComponentCount(); ++i) {
    TComponent* c = prDono->Components(i);
    if (auto* d = dynamic_cast<TDAOFactory*>(c)) d->MarcaRetidos(prMarca);
    MarcaComponentes(c, prMarca);
  }
}
}  // namespace DAOFactoryImportacao_

void TDAOFactory::MarcaDocumento(TComponent* prDono, TRetidos& prMarca, uint64_t& prGeracao) {
  const uint64_t wGeracao = TComponent::GeracaoPosse();
  if (!prMarca.empty() && wGeracao == prGeracao) {
    RenovaMarcas(prMarca);
    return;
  }
  prMarca.clear();
  DAOFactoryImportacao_::MarcaComponentes(prDono, prMarca);
  prGeracao = wGeracao;
}

int TDAOFactory::DesfazDesde(const TRetidos& prMarca) {
  // The rows being inserted or edited first, the last marked first (children are created after
  // their parents), so that no cancel finds a child row open.
  for (auto it = prMarca.rbegin(); it != prMarca.rend(); ++it)
    if (!it->Vida.expired() && (it->Objeto->FState == sdInsertDAO || it->Objeto->FState == sdEditDAO))
      it->Objeto->Cancel();
  int wDescartados = 0;
  for (const TRetido& m : prMarca) {
    if (m.Vida.expired()) continue;
    TDAOFactory* f = m.Objeto;
    auto& R = f->FDados->Registros;
    const size_t wAntes = R.size();
    R.erase(std::remove_if(R.begin(), R.end(),
                           [u = m.Ultimo](const std::unique_ptr<TRegistro>& r) {
                             return r->Id > u && r->Pendente && r->Estado == erInserido;
                           }),
            R.end());
    if (R.size() == wAntes) continue;
    wDescartados += static_cast<int>(wAntes - R.size());
    f->FDados->VisaoValida = false;
    f->FDados->ReconstroiVisaoSimples();
    const int n = static_cast<int>(f->FDados->Visao.size());
    f->FDados->Pos = n == 0 ? -1 : 0;
    f->FDados->Eof = f->FDados->Bof = n == 0;
  }
  return wDescartados;
}

void TDAOFactory::CreateTemporaryTable(bool prTodosRegistros) {
  FDados->RecusaSeAvanco("copiar as linhas para uma tabela de trabalho");
  FDados->AtualizaVisao();
  std::string wTmp = "TMP_" + FTableNamePhysicist;
  auto wMeta = MetaTabela(Conexao(), wTmp);
  if (!wMeta) throw EDatabaseError("A tabela de trabalho " + wTmp + " não existe no banco de dados.");
  std::vector<int> wOrigem;
  std::string wColunas, wParams;
  for (const auto& c : wMeta->Colunas) {
    int i = FDados->IndiceCampo(c.Nome);
    if (i < 0) continue;
    wOrigem.push_back(i);
    wColunas += (wColunas.empty() ? "" : ", ") + c.Nome;
    wParams += wParams.empty() ? "?" : ", ?";
  }
  TEscopoTransacao wEscopo(Conexao());
  Conexao().ExecSQL("DELETE FROM " + wMeta->Nome);
  if (!wOrigem.empty()) {
    auto& cmd = FDados->Prepara("T" + wMeta->Nome, "INSERT INTO " + wMeta->Nome + " (" + wColunas + ") VALUES (" + wParams + ")");
    std::vector<const Variant*> wValores(wOrigem.size());
    auto wCopia = [&](size_t p) {
      for (size_t k = 0; k < wOrigem.size(); ++k) wValores[k] = &FDados->Registros[p]->Valores[wOrigem[k]];
      FDados->Executa(cmd, wValores);
    };
    if (prTodosRegistros)
      for (size_t p = 0; p < FDados->Registros.size(); ++p) wCopia(p);
    else
      for (size_t p : FDados->Visao) wCopia(p);
  }
  wEscopo.Commit();
}

void TDAOFactory::ExecutaProcessoInconsistencia(TInconsistencias_KVT* prLista) {
  GetInicioProcessoInconsistencia(prLista);
  if (FHugeFileForTpIntegracao) {
    GetInconsistenciaHugeFile(prLista);
  } else {
    First();
    while (!Eof()) {
      GetInconsistenciaRegistroDAO(prLista);
      Next();
    }
  }
  GetFimProcessoInconsistencia(prLista);
}

bool TDAOFactory::Executa_ScriptGravacao(const std::vector<std::string>& prScript, const std::string& prOQue) {
  FErroGravacao = Executa_Script(prScript);
  if (FErroGravacao.empty()) return true;
  if (!prOQue.empty()) DlgErroOk("Falha ao gravar " + prOQue + ": " + FErroGravacao);
  return false;
}

bool TDAOFactory::GravaTemporarioNaBase() {
  FErroGravacao.clear();
  FDocumentosRecusados.clear();
  if (!FHugeFileForTpIntegracao) {
    CommitRetanning();
    return true;
  }
  if (FState == sdInsertDAO || FState == sdEditDAO) Post();
  BeforeCommit();
  {
    // One unit of work: the last packet, then the session's rows of this table and of its staged
    // children copied into the physical tables, and the children held in memory written for the
    // rows confirmed. A failure leaves the database as it was and the rows pending.
    TEscopoDiario wDiario(Conexao());
    TEscopoTransacao wEscopo(Conexao());
    FDados->GravaPendentes(nullptr);
    for (TDAOFactory* f : GetAggregates())
      if (f->FPostAggregate && f->FHugeFileForTpIntegracao) f->FDados->GravaPendentes(nullptr);
    if (FSessao != 0) FDados->ConfirmaSessao("", 0);
    wEscopo.Commit();
    wDiario.Confirma();
  }
  if (Conexao().InTransaction()) return true;
  pLimparDao();
  for (TDAOFactory* f : FAggregateDAO)
    if (f->FHugeFileForTpIntegracao && f->FPostAggregate) f->pLimparDao();
  return true;
}

bool CabecalhoDocumentoRegistrado(TConexaoBanco& prCon, const std::string& prTabela) {
  if (!prCon.ExisteTabela("TDOCUMENTO_TIPOS")) return false;
  TTextoSQL w("SELECT COUNT(*) FROM TDOCUMENTO_TIPOS WHERE BDTABELA = ");
  w.Literal(prTabela);
  return prCon.ValorSQL(w.Texto()).AsInt64Def() > 0;
}

void ExcluiArvoreDocumento(TConexaoBanco& prCon, const std::string& prTabela, int64_t prEmp, int64_t prChave,
                           bool prInclui) {
  TTextoSQL wDocumento("INSERT INTO TMP_ARVORE_EXCLUSAO (BDCODEMP, BDCHAVE) VALUES (");
  wDocumento << prEmp << ", " << prChave << ")";
  TTextoSQL wExclui("EXECUTE PROCEDURE SP_EXCLUI_ARVORE(");
  wExclui.Literal(prTabela) << ", " << (prInclui ? 1 : 0) << ")";
  prCon.ExecSQL("DELETE FROM TMP_ARVORE_EXCLUSAO");
  prCon.ExecSQL(wDocumento.Texto());
  prCon.ExecSQL(wExclui.Texto());
  prCon.ExecSQL("DELETE FROM TMP_ARVORE_EXCLUSAO");
}

// Copies the session's consistent rows of this staged table into its physical table (with
// prCondicaoPai, only those whose staged parent row is confirmed too), confirms the staged children
// the same way, writes the children held in memory for the confirmed rows and empties the session
// (of the confirmed rows only, when the object keeps its inconsistent rows staged).
// A staged document (the header of a kind of the registry of document trees) that names a stored
// one in BDEDITCHAVE replaces it: the stored document goes first with its whole registered tree
// (links with their postings, SN rows, apportionment lines...), and the staged rows of the document
// and of its staged children are written under the stored document's key.
void TDadosDAO::ConfirmaSessao(const std::string& prCondicaoPai, int prNivel, const std::string& prRaizSubstitui) {
  TConexaoBanco& wCon = DAO->Conexao();
  auto wSessao = MetaTabela(wCon, DAO->FTableName);
  auto wFisica = MetaTabela(wCon, DAO->FTableNamePhysicist);
  if (!wSessao || !wFisica)
    throw EDatabaseError("Tabelas de importação de " + DAO->FTableNamePhysicist + " não encontradas no banco de dados.");
  int wNumSessao = DAO->FSessao;
  if (wNumSessao == 0 && DAO->FParent) wNumSessao = DAO->FParent->FSessao;
  if (wNumSessao == 0) return;
  const std::string a = "T" + std::to_string(prNivel);
  std::string wColunas, wColunasA;
  bool wTemInconsistente = false;
  for (const auto& c : wSessao->Colunas)
    if (c.Nome == "BDINCONSISTENTE") wTemInconsistente = true;
  for (const auto& f : wFisica->Colunas)
    for (const auto& c : wSessao->Colunas)
      if (f.Nome == c.Nome) {
        wColunas += (wColunas.empty() ? "" : ", ") + f.Nome;
        wColunasA += (wColunasA.empty() ? "" : ", ") + a + "." + f.Nome;
        break;
      }
  std::string wCond = a + ".BDSESSAO = " + std::to_string(wNumSessao);
  if (wTemInconsistente) wCond += " AND (" + a + ".BDINCONSISTENTE IS NULL OR " + a + ".BDINCONSISTENTE = 0)";
  if (!prCondicaoPai.empty()) wCond += " AND " + prCondicaoPai;
  const std::string wDe = " FROM " + wSessao->Nome + " " + a + " WHERE " + wCond;

  // Documents that replace stored ones, and the key their rows and their children's rows take.
  auto wTem = [&](const char* prColuna) {
    for (const auto& c : wSessao->Colunas)
      if (c.Nome == prColuna) return true;
    return false;
  };
  std::string wRaiz = prRaizSubstitui;
  if (prNivel == 0 && wTem("BDEDITCHAVE") && wTem("BDCHAVE") && wTem("BDCODEMP") &&
      CabecalhoDocumentoRegistrado(wCon, wFisica->Nome)) {
    wRaiz = wSessao->Nome;
    TTextoSQL wExclui("EXECUTE PROCEDURE SP_EXCLUI_ARVORE(");
    wExclui.Literal(wFisica->Nome) << ", 1)";
    wCon.ExecSQL("DELETE FROM TMP_ARVORE_EXCLUSAO");
    wCon.ExecSQL("INSERT INTO TMP_ARVORE_EXCLUSAO (BDCODEMP, BDCHAVE) SELECT DISTINCT " + a + ".BDCODEMP, " + a +
                 ".BDEDITCHAVE" + wDe + " AND " + a + ".BDEDITCHAVE IS NOT NULL");
    wCon.ExecSQL(wExclui.Texto());
    wCon.ExecSQL("DELETE FROM TMP_ARVORE_EXCLUSAO");
  }
  std::string wChaveFinal;
  if (!wRaiz.empty() && wTem("BDCHAVE") && wTem("BDCODEMP"))
    wChaveFinal = prNivel == 0 ? "COALESCE(" + a + ".BDEDITCHAVE, " + a + ".BDCHAVE)"
                               : "COALESCE((SELECT FIRST 1 R.BDEDITCHAVE FROM " + wRaiz + " R WHERE R.BDSESSAO = " +
                                     a + ".BDSESSAO AND R.BDCODEMP = " + a + ".BDCODEMP AND R.BDCHAVE = " + a +
                                     ".BDCHAVE), " + a + ".BDCHAVE)";
  if (!wChaveFinal.empty()) {
    std::string wLista;
    for (const auto& f : wFisica->Colunas)
      for (const auto& c : wSessao->Colunas)
        if (f.Nome == c.Nome) {
          wLista += (wLista.empty() ? "" : ", ") + (f.Nome == "BDCHAVE" ? wChaveFinal : a + "." + f.Nome);
          break;
        }
    wColunasA = wLista;
  }

  // Keys of the confirmed rows, for the children held in memory.
  std::vector<std::pair<TDadosDAO*, std::set<std::string>>> wMemoria;
  for (TDAOFactory* f : DAO->FAggregateDAO) {
    if (!f->FPostAggregate || f->FHugeFileForTpIntegracao || f->FTypePost == tpFirst0) continue;
    TDadosDAO& d = *f->FDados;
    d.ResolveLigacao();
    if (!f->FParent || d.Ligacao.empty() || !d.TemPendentes()) continue;
    std::string wSel;
    for (const auto& c : d.Ligacao) wSel += (wSel.empty() ? "" : ", ") + a + "." + c;
    std::set<std::string> wChaves;
    for (auto& l : wCon.ConsultaSQL("SELECT DISTINCT " + wSel + wDe)) wChaves.insert(AssinaturaValores(l));
    wMemoria.emplace_back(&d, std::move(wChaves));
  }

  wCon.ExecSQL("INSERT INTO " + wFisica->Nome + " (" + wColunas + ") SELECT " + wColunasA + wDe);

  for (TDAOFactory* f : DAO->FAggregateDAO) {
    if (!f->FPostAggregate || !f->FHugeFileForTpIntegracao) continue;
    TDadosDAO& d = *f->FDados;
    d.ResolveLigacao();
    if (!f->FParent || d.Ligacao.empty()) continue;
    const std::string b = "T" + std::to_string(prNivel + 1);
    std::string wLiga;
    for (const auto& c : d.Ligacao) wLiga += " AND " + a + "." + c + " = " + b + "." + c;
    d.ConfirmaSessao("EXISTS (SELECT 1 FROM " + wSessao->Nome + " " + a + " WHERE " + wCond + wLiga + ")", prNivel + 1,
                     wRaiz);
  }

  // The children held in memory are written under the staged key: for a document that replaces a
  // stored one, the stored document's rows of that table make way, and the rows written take its key.
  std::vector<std::vector<Variant>> wSubstituidos;  // company, staged key, stored key
  if (!wRaiz.empty() && !wMemoria.empty())
    wSubstituidos = wCon.ConsultaSQL("SELECT R.BDCODEMP, R.BDCHAVE, R.BDEDITCHAVE FROM " + wRaiz +
                                     " R WHERE R.BDSESSAO = " + std::to_string(wNumSessao) +
                                     " AND R.BDEDITCHAVE IS NOT NULL AND COALESCE(R.BDINCONSISTENTE, 0) = 0");
  for (auto& [d, wChaves] : wMemoria) {
    TDadosDAO* wFilho = d;
    const std::set<std::string>& wConfirmadas = wChaves;
    std::string wTabelaFilho;
    if (!wSubstituidos.empty() && d->IndiceCampo("BDCODEMP") >= 0 && d->IndiceCampo("BDCHAVE") >= 0)
      wTabelaFilho = d->DAO->FTableNamePhysicist;
    // prColunaChave: 2 for the stored document's key, 1 for the staged one.
    auto wPorDocumento = [&](TTextoSQL prInicio, size_t i, size_t prColunaChave) {
      prInicio << " WHERE BDCODEMP = " << wSubstituidos[i][0].AsInt64Def() << " AND BDCHAVE = "
               << wSubstituidos[i][prColunaChave].AsInt64Def();
      wCon.ExecSQL(prInicio.Texto());
    };
    for (size_t i = 0; !wTabelaFilho.empty() && i < wSubstituidos.size(); ++i) {
      TTextoSQL w("DELETE FROM ");
      w.Identificador(wTabelaFilho);
      wPorDocumento(w, i, 2);
    }
    d->GravaPendentesSe([&](const TRegistro& r) {
      std::vector<Variant> wValores;
      for (const auto& c : wFilho->Ligacao) {
        int i = wFilho->IndiceCampo(c);
        wValores.push_back(i >= 0 ? r.Valores[i] : Variant());
      }
      return wConfirmadas.count(AssinaturaValores(wValores)) > 0;
    });
    for (size_t i = 0; !wTabelaFilho.empty() && i < wSubstituidos.size(); ++i) {
      TTextoSQL w("UPDATE ");
      w.Identificador(wTabelaFilho) << " SET BDCHAVE = " << wSubstituidos[i][2].AsInt64Def();
      wPorDocumento(w, i, 1);
    }
  }

  // The session is emptied; a confirmation that keeps its inconsistent rows staged (a run without a
  // screen) takes out only the rows it confirmed.
  bool wMantem = false;
  for (TDAOFactory* d = DAO; d && !wMantem; d = d->FParent) wMantem = d->GetMantemInconsistentesNaSessao();
  if (wMantem)
    wCon.ExecSQL("DELETE FROM " + wSessao->Nome + " " + a + " WHERE " + wCond);
  else
    wCon.ExecSQL("DELETE FROM " + wSessao->Nome + " WHERE BDSESSAO = " + std::to_string(wNumSessao));
}

void TDAOFactory::SetSessaoImpDescendentes(TComponent* prDono, int prSessao) {
  if (!prDono) return;
  if (auto* d = dynamic_cast<TDAOFactory*>(prDono); d && d->GetHugeFileForTpIntegracao()) d->SetSessaoImp(prSessao);
  for (int k = 0; k < prDono->ComponentCount(); ++k) SetSessaoImpDescendentes(prDono->Components(k), prSessao);
}

}  // namespace escrita
