// Data-access objects: posting (rows and deletions written through prepared statements, children
// written with their parents, the journal of a unit of work, Post and Delete).

#include "platform/kvt/dao/DAOFactory.h"

#include <algorithm>
#include <map>
#include <utility>
#include <unordered_map>

#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/DadosDAO.h"
#include "platform/kvt/dao/DiarioGravacao.h"
#include "platform/kvt/dao/FbInterno.h"
#include "platform/kvt/dao/NomesBanco.h"
#include "platform/rtl/Encoding.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"

using namespace Firebird;

namespace escrita {

using dao::Maiusc;
using dao::SeparaCampos;
using dao::TrimStr;

// ---- writing --------------------------------------------------------------------------------

void TDadosDAO::ValidaComandos() {
  const uint64_t wGeracao = DAO->Conexao().GeracaoPreparados();
  if (wGeracao == GeracaoComandos) return;
  LiberaComandos();
  GeracaoComandos = wGeracao;
}

TComandoPreparado& TDadosDAO::Prepara(const std::string& prChave, const std::string& prSQL) {
  ValidaComandos();
  auto it = Comandos.find(prChave);
  if (it != Comandos.end()) return it->second;
  TConexaoBanco& wCon = DAO->Conexao();
  TComandoPreparado c;
  fb::TStatus wSt;
  std::string wSQL = MapeiaNomesSQL(prSQL);
  try {
    c.Stmt = wCon.Attachment()->prepare(wSt.Get(), wCon.TransacaoAberta(), 0, wSQL.c_str(), 3,
                                        IStatement::PREPARE_PREFETCH_METADATA);
    c.Meta = c.Stmt->getInputMetadata(wSt.Get());
    c.Colunas = fb::DescreveMensagem(c.Meta);
    c.Buffer.assign(c.Meta->getMessageLength(wSt.Get()), 0);
  } catch (const FbException& e) {
    c.Libera();
    fb::RelancaErro(e, wSQL);
  }
  // The connection lets them go when the structure changes or the database closes.
  if (Comandos.empty()) wCon.MantemPreparados(Vida, [this] { LiberaComandos(); });
  return Comandos.emplace(prChave, std::move(c)).first->second;
}

namespace DAOFactoryGravacao_ {
// Writes each parameter's value (prValor(k) for the k-th) into the statement's message, in the
// form its metadata gave once, and executes it in the connection's open transaction.
template <class TValor>
void EscreveEExecuta(TComandoPreparado& c, TConexaoBanco& prCon, const std::string& prTabela, const TValor& prValor) {
  IAttachment* wAtt = prCon.Attachment();
  ITransaction* wTra = prCon.TransacaoAberta();
  unsigned char* wMensagem = c.Buffer.data();
  try {
    for (size_t k = 0; k < c.Colunas.size(); ++k) fb::EscreveValor(c.Colunas[k], prValor(k), wMensagem, wAtt, wTra);
  } catch (const FbException& e) {
    fb::RelancaErro(e, "", prTabela);
  }
  // One status for every row the thread writes: each call of the engine clears what the last left.
  thread_local fb::TStatus tSt;
  try {
    c.Stmt->execute(tSt.Get(), wTra, c.Meta, wMensagem, nullptr, nullptr);
  } catch (const FbException& e) {
    fb::RelancaErro(e, "", prTabela);
  }
}
}  // namespace DAOFactoryGravacao_

void TDadosDAO::Executa(TComandoPreparado& c, const std::vector<const Variant*>& prValores) {
  DAOFactoryGravacao_::EscreveEExecuta(c, DAO->Conexao(), DAO->FTableNamePhysicist,
                                       [&](size_t k) -> const Variant& { return *prValores[k]; });
}

void TDadosDAO::ExecutaLinha(TComandoPreparado& c, const std::vector<Variant>& prValores) {
  DAOFactoryGravacao_::EscreveEExecuta(c, DAO->Conexao(), DAO->FTableNamePhysicist, [&](size_t k) -> const Variant& {
    return prValores[static_cast<size_t>(c.Posicoes[k])];
  });
}

const std::string& TDadosDAO::NomeTabelaEscrita() {
  TabelaGravacao();
  if (!Tabela)
    throw EDatabaseError("A tabela " + DAO->FTableName + " não existe no banco de dados: não há onde gravar os registros.");
  return Tabela->Nome;
}

// A new row of an import held in memory that stands for the stored row named by its BDEDITCHAVE:
// that row takes the values the new one holds (the key columns excepted); nothing is inserted.
bool TDadosDAO::GravaComoAtualizacao(TRegistro& r) {
  if (!DAO->FAtualizaPorEditChave || DAO->FHugeFileForTpIntegracao || r.Estado != erInserido) return false;
  const int wEdit = IndiceCampo("BDEDITCHAVE");
  if (wEdit < 0 || r.Valores[static_cast<size_t>(wEdit)].IsNull()) return false;
  auto wPK = ChavePrimaria();
  if (wPK.empty())
    throw EDatabaseError("A tabela " + DAO->FTableName + " não tem chave primária: a alteração não pode ser gravada.");
  std::vector<const Variant*> wValores;
  std::string wSet, wWhere, wMascara(Campos.size(), '0');
  auto wNaChave = [&](const std::string& prCampo) { return std::find(wPK.begin(), wPK.end(), prCampo) != wPK.end(); };
  for (size_t i = 0; i < Campos.size(); ++i) {
    if (!Campos[i].Gravavel || r.Valores[i].IsNull() || wNaChave(Maiusc(Campos[i].Nome))) continue;
    wMascara[i] = '1';
    wValores.push_back(&r.Valores[i]);
    wSet += (wSet.empty() ? "" : ", ") + Campos[i].Nome + " = ?";
  }
  if (wValores.empty()) return true;
  for (const auto& c : wPK) {
    const int i = IndiceCampo(c);
    if (i < 0) throw EDatabaseError("A coluna " + c + " da chave de " + DAO->FTableName + " não está no conjunto.");
    wWhere += (wWhere.empty() ? "" : " AND ") + c + " = ?";
    // The key column the session renumbers is the stored row's key; the others are the row's.
    wValores.push_back(c == "BDCHAVE" ? &r.Valores[static_cast<size_t>(wEdit)] : &r.Valores[static_cast<size_t>(i)]);
  }
  Executa(Prepara("E" + wMascara, "UPDATE " + NomeTabelaEscrita() + " SET " + wSet + " WHERE " + wWhere), wValores);
  return true;
}

namespace DAOFactoryGravacao_ {
// Whether a value is the number zero (of any numeric kind).
bool ValorZero(const Variant& v) {
  switch (v.VarType()) {
    case TVarType::Integer: return *v.InteiroPtr() == 0;
    case TVarType::Currency: return v.AsCurrency().IsZero();
    case TVarType::Float: return v.AsFloat() == 0.0;
    default: return false;
  }
}
}  // namespace DAOFactoryGravacao_

const std::vector<char>& TDadosDAO::ZerosDaTabela() {
  if (GeracaoZeros == GeracaoCampos) return ZerosPadrao;
  ZerosPadrao.clear();
  GeracaoZeros = GeracaoCampos;
  auto wTabela = TabelaGravacao();
  if (!wTabela || wTabela->PadraoZero.empty()) return ZerosPadrao;
  for (size_t j = 0; j < wTabela->Colunas.size(); ++j) {
    if (!wTabela->PadraoZero[j]) continue;
    const int i = IndiceCampo(wTabela->Colunas[j].Nome);
    if (i < 0 || !Campos[static_cast<size_t>(i)].Gravavel) continue;
    ZerosPadrao.resize(Campos.size(), 0);
    ZerosPadrao[static_cast<size_t>(i)] = 1;
  }
  return ZerosPadrao;
}

void TDadosDAO::GravaRegistro(TRegistro& r) {
  const std::string& wTabela = NomeTabelaEscrita();
  if (GravaComoAtualizacao(r)) return;
  if (r.Estado == erInserido) {
    ValidaComandos();
    // The insert names the columns the row gives (those not null: a column left out takes its
    // default): the statement of the last row when this one gives the same columns, else the one
    // prepared for them, once. The values are written from the row itself. A column whose default
    // is zero (a session copy's amounts) is named the other way round: left out when the row holds
    // zero (its default stores the same), named when the row holds null (which stays null). Past
    // cMaxFormasZeros statements of this object its zeros are named too, so that rows of ever new
    // shapes do not each prepare one.
    const std::vector<char>& wZeros = ZerosDaTabela();
    const bool wOmiteZeros = !wZeros.empty() && Comandos.size() < cMaxFormasZeros;
    auto wNomeada = [&](size_t i) {
      const Variant& v = r.Valores[i];
      if (wZeros.empty() || !wZeros[i]) return !v.IsNull();
      return v.IsNull() || !wOmiteZeros || !DAOFactoryGravacao_::ValorZero(v);
    };
    auto wMesmasColunas = [&](const TComandoPreparado& c) {
      size_t k = 0;
      for (size_t i = 0; i < Campos.size(); ++i) {
        if (!Campos[i].Gravavel) continue;
        const bool wNoComando = k < c.Posicoes.size() && static_cast<size_t>(c.Posicoes[k]) == i;
        if (wNomeada(i) != wNoComando) return false;
        if (wNoComando) ++k;
      }
      return k == c.Posicoes.size();
    };
    TComandoPreparado* c = UltimaInsercao;
    if (!c || !wMesmasColunas(*c)) {
      std::string& wMascara = MascaraGravacao;
      wMascara.assign(Campos.size() + 1, '0');
      wMascara[0] = 'I';
      std::vector<int> wPosicoes;
      for (size_t i = 0; i < Campos.size(); ++i) {
        if (!Campos[i].Gravavel || !wNomeada(i)) continue;
        wMascara[i + 1] = '1';
        wPosicoes.push_back(static_cast<int>(i));
      }
      if (wPosicoes.empty()) throw EDatabaseError("Registro sem valores para gravar na tabela " + DAO->FTableName + ".");
      if (auto it = Comandos.find(wMascara); it != Comandos.end()) {
        c = &it->second;
      } else {
        std::string wColunas, wParams;
        for (int i : wPosicoes) {
          wColunas += (wColunas.empty() ? "" : ", ") + Campos[static_cast<size_t>(i)].Nome;
          wParams += wParams.empty() ? "?" : ", ?";
        }
        c = &Prepara(wMascara, "INSERT INTO " + wTabela + " (" + wColunas + ") VALUES (" + wParams + ")");
        c->Posicoes = std::move(wPosicoes);
      }
      UltimaInsercao = c;
    }
    ExecutaLinha(*c, r.Valores);
  } else if (r.Estado == erAlterado) {
    auto wPK = ChaveEscrita();
    if (wPK.empty())
      throw EDatabaseError("A tabela " + DAO->FTableName + " não tem chave primária: a alteração não pode ser gravada.");
    std::string wMascara(Campos.size(), '0');
    std::vector<const Variant*> wValores;
    std::string wSet;
    for (size_t i = 0; i < Campos.size(); ++i) {
      if (!Campos[i].Gravavel) continue;
      bool wMudou = !(r.Valores[i] == r.Original(i)) || (r.Valores[i].IsNull() != r.Original(i).IsNull());
      if (!wMudou) continue;
      // A stored value is blanked only when the table class allows it for the column.
      if (r.Valores[i].IsNull() && !DAO->PodeAddCampoAtu(Campos[i].Nome)) continue;
      wMascara[i] = '1';
      wValores.push_back(&r.Valores[i]);
      wSet += (wSet.empty() ? "" : ", ") + Campos[i].Nome + " = ?";
    }
    if (wValores.empty()) return;
    std::string wWhere;
    for (const auto& c : wPK) {
      int i = IndiceCampo(c);
      if (i < 0) throw EDatabaseError("A coluna " + c + " da chave de " + DAO->FTableName + " não está no conjunto.");
      wWhere += (wWhere.empty() ? "" : " AND ") + c + " = ?";
      wValores.push_back(&r.Original(static_cast<size_t>(i)));
    }
    auto& c = Prepara("U" + wMascara, "UPDATE " + wTabela + " SET " + wSet + " WHERE " + wWhere);
    Executa(c, wValores);
  }
}

void TDadosDAO::ExcluiRegistroBanco(const TRegistro& r) {
  const std::string& wTabela = NomeTabelaEscrita();
  auto wPK = ChaveEscrita();
  if (wPK.empty())
    throw EDatabaseError("A tabela " + DAO->FTableName + " não tem chave primária: a exclusão não pode ser gravada.");
  std::vector<const Variant*> wValores;
  std::string wWhere;
  for (const auto& c : wPK) {
    int i = IndiceCampo(c);
    if (i < 0) throw EDatabaseError("A coluna " + c + " da chave de " + DAO->FTableName + " não está no conjunto.");
    wWhere += (wWhere.empty() ? "" : " AND ") + c + " = ?";
    wValores.push_back(&r.Original(static_cast<size_t>(i)));
  }
  // A stored document goes with every row the registry of document trees hangs on it (links with
  // their postings, apportionment lines, SN rows, complements), in the same transaction.
  if (!DAO->FHugeFileForTpIntegracao && CabecalhoDocumentoRegistrado(DAO->Conexao(), wTabela)) {
    const int e = IndiceCampo("BDCODEMP"), k = IndiceCampo("BDCHAVE");
    if (e >= 0 && k >= 0 && !r.Original(static_cast<size_t>(e)).IsNull() && !r.Original(static_cast<size_t>(k)).IsNull())
      ExcluiArvoreDocumento(DAO->Conexao(), wTabela, r.Original(static_cast<size_t>(e)).AsInt64Def(),
                            r.Original(static_cast<size_t>(k)).AsInt64Def(), false);
  }
  auto& c = Prepara("D", "DELETE FROM " + wTabela + " WHERE " + wWhere);
  Executa(c, wValores);
  if (DAO->FHugeFileForTpIntegracao) {
    // A staged row takes with it the staged rows of its children, in their session tables only.
    int wSes = IndiceCampo("BDSESSAO");
    ExcluiFilhosEncenados(ValoresPorNome(r.ValoresOriginais()),
                          wSes >= 0 ? r.Original(static_cast<size_t>(wSes)) : Variant(DAO->FSessao), true);
    return;
  }
  // Children posted with this row lose their rows with it.
  for (TDAOFactory* f : DAO->FAggregateDAO) {
    TDadosDAO& d = *f->FDados;
    if (!f->FPostAggregate || f->FTypePost == tpFirst0 || f->FHugeFileForTpIntegracao) continue;
    d.ResolveLigacao();
    auto wMetaFilho = d.TabelaGravacao();
    if (d.Ligacao.empty() || !wMetaFilho) continue;
    std::string wW;
    for (const auto& lc : d.Ligacao) {
      int i = IndiceCampo(lc);
      Variant v = i >= 0 ? r.Original(static_cast<size_t>(i)) : Variant();
      wW += (wW.empty() ? "" : " AND ") + lc + (v.IsNull() ? " IS NULL" : " = " + LiteralSQL(v));
    }
    DAO->Conexao().ExecSQL("DELETE FROM " + wMetaFilho->Nome + " WHERE " + wW);
  }
}

thread_local TDiarioGravacao* tDiario = nullptr;

// Writes the pending changes of this object; with prFiltro only the rows linked to those values.
void TDadosDAO::GravaPendentes(const std::vector<Variant>* prFiltro) {
  if (!prFiltro) {
    GravaPendentesSe([](const TRegistro&) { return true; });
    return;
  }
  auto wDoPai = [&](const TRegistro& r) { return CasaLigacao(r, *prFiltro); };
  // The rows of one parent row through the link index (the same rows in the same order as the
  // filter over every row finds): a parent's children are not looked for among every row held.
  std::vector<size_t> wLinhas;
  if (DAO->FTypePost == tpFirst0 || !LinhasDaLigacao(*prFiltro, wLinhas)) {
    GravaPendentesSe(wDoPai);
    return;
  }
  GravaExcluidosSe(wDoPai);
  for (size_t i : wLinhas)
    if (i < Registros.size() && Registros[i]->Pendente) GravaLinhaPendente(*Registros[i]);
}

// Rows of a child of a staged parent that are not staged themselves wait in memory for the confirm
// step of their parent.
bool TDadosDAO::AguardaConfirmacaoPai() const {
  TDAOFactory* p = DAO->FParent;
  return p && p->FHugeFileForTpIntegracao && !DAO->FHugeFileForTpIntegracao && DAO->FTypePost == tpIntegracao;
}

void TDadosDAO::GravaExcluidosSe(const std::function<bool(const TRegistro&)>& prFiltro) {
  for (auto it = Excluidos.begin(); it != Excluidos.end();) {
    if (!prFiltro(**it)) {
      ++it;
      continue;
    }
    if ((*it)->Estado != erInserido) ExcluiRegistroBanco(**it);
    if (tDiario) tDiario->Excluidos.push_back({Vida, this, std::move(*it)});
    it = Excluidos.erase(it);
  }
}

void TDadosDAO::GravaLinhaPendente(TRegistro& r) {
  GravaRegistro(r);
  GravaFilhos(r);
  if (tDiario)
    tDiario->Marcas.push_back({Vida, this, r.Id, r.Estado, r.Estado == erAlterado ? r.ValoresOriginais() : std::vector<Variant>{}});
  r.Pendente = false;
  r.Estado = erGravado;
  // The row as written is the row as stored: its values are its originals (no copy of every value;
  // a later change keeps them first, GuardaOriginais).
  r.Originais.clear();
}

void TDadosDAO::GravaPendentesSe(const std::function<bool(const TRegistro&)>& prFiltro) {
  if (DAO->FTypePost == tpFirst0) return;
  GravaExcluidosSe(prFiltro);
  for (auto& r : Registros) {
    if (!r->Pendente) continue;
    if (!prFiltro(*r)) continue;
    GravaLinhaPendente(*r);
  }
}

void TDadosDAO::GravaFilhos(const TRegistro& r) {
  for (TDAOFactory* f : DAO->FAggregateDAO) {
    if (!f->FPostAggregate) continue;
    // A row bound for a session table takes with it only the rows bound for session tables.
    if (DAO->FHugeFileForTpIntegracao && !f->FHugeFileForTpIntegracao) continue;
    TDadosDAO& d = *f->FDados;
    // A child that holds no row has nothing to write for this one (most children of a line).
    if (d.Registros.empty() && d.Excluidos.empty()) continue;
    d.ResolveLigacao();
    if (!f->FParent || d.Ligacao.empty()) continue;
    const std::vector<int>& wColunas = d.ColunasNoPai(*this);
    std::vector<Variant> wValores(wColunas.size());
    for (size_t k = 0; k < wColunas.size(); ++k)
      if (const int i = wColunas[k]; i >= 0) wValores[k] = r.Valores[static_cast<size_t>(i)];
    d.GravaPendentes(&wValores);
  }
}

bool TDadosDAO::TemPendentes() const {
  if (!Excluidos.empty()) return true;
  for (const auto& r : Registros)
    if (r->Pendente) return true;
  return false;
}

// Rewrites the link columns of the children's rows when a parent's key column changes in memory.
void TDadosDAO::PropagaLigacao(int prCampo, const Variant& prAntigo, const Variant& prNovo) {
  // Most columns written are no child's link (a line's amounts): once a pass found every child's
  // link columns here, with no child or link changed since, such a column has nothing to pass on.
  if (NenhumFilhoNaColuna(prCampo)) return;
  const uint64_t wLigacoes = GeracaoLigacoes.load(std::memory_order_relaxed);
  TRegistro* wPaiRow = RegistroAtual();
  if (!wPaiRow) return;
  for (TDAOFactory* f : DAO->FAggregateDAO) {
    TDadosDAO& d = *f->FDados;
    d.ResolveLigacao();
    if (!f->FParent) continue;
    // Most columns written are no link column of the child: its link's columns in this object
    // tell it without the names (a column's name is the name of that column only).
    const std::vector<int>& wNoPai = d.ColunasNoPai(*this);
    auto it = std::find(wNoPai.begin(), wNoPai.end(), prCampo);
    if (it == wNoPai.end()) continue;
    std::vector<Variant> wAntigos;
    wAntigos.reserve(wNoPai.size());
    for (const int i : wNoPai) wAntigos.push_back(i == prCampo ? prAntigo : i >= 0 ? wPaiRow->Valores[i] : Variant());
    const int wIdxFilho = d.ColunasDaLigacao()[static_cast<size_t>(it - wNoPai.begin())];
    if (wIdxFilho < 0) continue;
    // The children of the old key, through their index when it holds such values.
    std::vector<size_t> wLinhas;
    if (!d.LinhasDaLigacao(wAntigos, wLinhas))
      for (size_t j = 0; j < d.Registros.size(); ++j)
        if (d.CasaLigacao(*d.Registros[j], wAntigos)) wLinhas.push_back(j);
    for (size_t j : wLinhas) {
      TRegistro* r = d.Registros[j].get();
      if (!r->Pendente) continue;
      if (f->FState == sdEditDAO) d.GuardaAntigo(*r, wIdxFilho);
      Variant wOld = r->Valores[wIdxFilho];
      r->GuardaOriginais();
      r->Valores[wIdxFilho] = prNovo;
      d.LigacaoMudou(*r, wIdxFilho, j);
      d.PropagaLigacaoRegistro(j, wIdxFilho, wOld, prNovo);
    }
    d.VisaoValida = false;
  }
  // Every child was resolved and its link columns found above; kept unless a link changed meanwhile.
  if (GeracaoLigacoes.load(std::memory_order_relaxed) == wLigacoes) {
    FilhosMarcadosLigacoes = wLigacoes;
    FilhosMarcadosCampos = GeracaoCampos;
  }
}

void TDadosDAO::PropagaLigacaoRegistro(size_t prLinha, int prCampo, const Variant& prAntigo, const Variant& prNovo) {
  // Same rewrite one level down, for the grandchildren of this row.
  std::vector<size_t> wVisao = Visao;
  int wPos = Pos;
  Visao = {prLinha};
  Pos = 0;
  PropagaLigacao(prCampo, prAntigo, prNovo);
  Visao = wVisao;
  Pos = wPos;
}

bool TDadosDAO::GravacaoAdiada() {
  // A child posted with its parent waits while the parent's row is being edited or not yet written.
  TDAOFactory* p = DAO->FParent;
  if (!p || !DAO->FPostAggregate) return false;
  ResolveLigacao();
  if (!DAO->FParent || Ligacao.empty()) return false;
  if (p->FState == sdInsertDAO || p->FState == sdEditDAO) return true;
  TRegistro* r = p->FDados->RegistroAtual();
  if (r && (r->Pendente || r->Estado == erInserido)) return true;
  return p->FDados->GravacaoAdiada();
}

void TDadosDAO::NumeraOrdem(TRegistro& r) {
  int i = IndiceCampo(DAO->FOrderField);
  if (i < 0) return;
  if (!r.Valores[i].IsNull() && r.Valores[i].AsInt64Def() != 0) return;
  // Group: the parent's link columns, else the key columns before the order field.
  std::vector<int> wGrupo;
  ResolveLigacao();
  if (DAO->FParent && !Ligacao.empty()) {
    for (const auto& c : Ligacao)
      if (int k = IndiceCampo(c); k >= 0) wGrupo.push_back(k);
  } else {
    for (const auto& c : ChavePrimaria()) {
      if (SameText(c, DAO->FOrderField)) break;
      if (int k = IndiceCampo(c); k >= 0) wGrupo.push_back(k);
    }
  }
  int64_t wMaior = 0;
  for (const auto& o : Registros) {
    if (o.get() == &r) continue;
    bool wMesmo = true;
    for (int k : wGrupo)
      if (CompareVariant(o->Valores[k], r.Valores[k]) != 0) {
        wMesmo = false;
        break;
      }
    if (wMesmo) wMaior = std::max<int64_t>(wMaior, o->Valores[i].AsInt64Def());
  }
  r.GuardaOriginais();
  r.Valores[i] = Normaliza(i, Variant(static_cast<long long>(wMaior + 1)));
  LigacaoMudou(r, i);
}

namespace DAOFactoryGravacao_ {
TDAOFactory::TFalhaPost sFalhaSimuladaPost = nullptr;
}  // namespace DAOFactoryGravacao_

void TDAOFactory::SetFalhaSimuladaPost(TFalhaPost prFalha) { DAOFactoryGravacao_::sFalhaSimuladaPost = prFalha; }

void TDAOFactory::Post() {
  if (FState != sdInsertDAO && FState != sdEditDAO) return;
  if (DAOFactoryGravacao_::sFalhaSimuladaPost) DAOFactoryGravacao_::sFalhaSimuladaPost(*this);
  TRegistro* r = FDados->RegistroAtual();
  if (!r) {
    FState = sdBrowserDAO;
    return;
  }
  if (FState == sdEditDAO && r->Estado == erGravado) {
    if (!FDados->MudouDesdeEdicao(*r)) {
      FState = sdBrowserDAO;
      return;
    }
    r->Estado = erAlterado;
  }
  if (FTypePost == tpMemory && FState == sdInsertDAO && !FOrderField.empty()) FDados->NumeraOrdem(*r);
  if (FHugeFileForTpIntegracao) {
    int i = FDados->IndiceCampo("BDSESSAO");
    if (i >= 0 && r->Valores[i].IsNull()) {
      // A staged child takes the session of its staged parent.
      if (FSessao == 0 && FParent && FParent->FHugeFileForTpIntegracao) FSessao = FParent->FSessao;
      if (FSessao == 0) FSessao = GetSessaoHugeFile();
      r->GuardaOriginais();
      r->Valores[i] = Variant(FSessao);
      FDados->LigacaoMudou(*r, i);
    }
  }
  r->Pendente = true;
  TStateDAO wEstadoAnterior = FState;
  FState = sdBrowserDAO;
  if (FTypePost == tpTable && !FDados->GravacaoAdiada()) {
    try {
      TEscopoDiario wDiario(Conexao());
      TEscopoTransacao wEscopo(Conexao());
      FDados->GravaRegistro(*r);
      FDados->GravaFilhos(*r);
      PreparaOnLineGravacao();
      ExecutaOnLineGravacao();
      wEscopo.Commit();
      wDiario.Confirma();
    } catch (...) {
      FState = wEstadoAnterior;
      throw;
    }
    r->Pendente = false;
    r->Estado = erGravado;
    r->Originais.clear();  // its values are its originals now
  }
  // A child's or a sorted object's view follows the row posted: kept when it holds as a rebuild
  // would give it, else built again at the next read.
  if ((FParent || !FDados->Ordem.empty()) && FDados->VisaoValida && !FDados->VisaoSegueAposPost())
    FDados->VisaoValida = false;
}

void TDAOFactory::Delete() {
  FDados->RecusaSeAvanco("excluir linhas");
  if (FState == sdInsertDAO) {
    Cancel();
    return;
  }
  if (FState == sdEditDAO) Cancel();
  FDados->AtualizaVisao();
  TRegistro* r = FDados->RegistroAtual();
  if (!r) throw EDatabaseError("A tabela " + FTableName + " não tem registro para excluir.");
  size_t wIdx = FDados->Visao[FDados->Pos];
  int wPos = FDados->Pos;
  if (FHugeFileForTpIntegracao) {
    // The children of a staged row held in memory go with it (the staged ones at the flush).
    int wSes = FDados->IndiceCampo("BDSESSAO");
    FDados->ExcluiFilhosEncenados(FDados->ValoresPorNome(r->Valores), wSes >= 0 ? r->Valores[wSes] : Variant(FSessao),
                                  false);
  }
  if (r->Estado != erInserido) {
    if (FTypePost == tpTable && !FDados->GravacaoAdiada()) {
      TEscopoTransacao wEscopo(Conexao());
      FDados->ExcluiRegistroBanco(*r);
      wEscopo.Commit();
    } else {
      FDados->Excluidos.push_back(std::move(FDados->Registros[wIdx]));
    }
  }
  FDados->Registros.erase(FDados->Registros.begin() + static_cast<long>(wIdx));
  FDados->VisaoValida = false;
  FDados->ReconstroiVisaoSimples();
  int n = static_cast<int>(FDados->Visao.size());
  FDados->Pos = n == 0 ? -1 : std::min(wPos, n - 1);
  FDados->Eof = n == 0;
  FState = sdBrowserDAO;
}

}  // namespace escrita
