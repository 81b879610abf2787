// Data-access objects: the forward-only reading of a query (its rows read from the database as the
// walk reaches them, the current document's rows held).

#include <atomic>
#include <cctype>
#include <memory>
#include <string>
#include <vector>

#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/DAOFactory.h"
#include "platform/kvt/dao/DadosDAO.h"
#include "platform/kvt/dao/FbInterno.h"
#include "platform/kvt/dao/NomesBanco.h"
#include "platform/rtl/SysUtils.h"

using namespace Firebird;

namespace escrita {

namespace DAOFactoryAvanco_ {

std::atomic<uint64_t> GQueries{0};  // forward-only queries opened, each numbered

// Rows let go kept for the next ones (their vectors of values reused), at most this many.
constexpr size_t cLivresMaximo = 256;

bool MesmoDocumento(const TLeituraAvanco& a, const TRegistro& x, const TRegistro& y) {
  if (a.IndicesDocumento.empty()) return false;  // without columns, each row is its own document
  for (const int i : a.IndicesDocumento)
    if (CompareVariant(x.Valores[i], y.Valores[i]) != 0) return false;
  return true;
}

}  // namespace DAOFactoryAvanco_

TLeituraAvanco::~TLeituraAvanco() { Encerra(false); }

void TLeituraAvanco::Encerra(bool prConfirma) {
  fb::TStatus wSt;
  if (Cursor) {
    try {
      Cursor->close(wSt.Get());
    } catch (const FbException&) {
      Cursor->release();  // its transaction already ended
    }
    Cursor = nullptr;
  }
  if (Meta) {
    Meta->release();
    Meta = nullptr;
  }
  if (Stmt) {
    try {
      Stmt->free(wSt.Get());
    } catch (const FbException&) {
      Stmt->release();
    }
    Stmt = nullptr;
  }
  if (Tra && TransacaoPropria) {
    // Read-only: nothing to confirm either way.
    try {
      if (prConfirma)
        Tra->commit(wSt.Get());
      else
        Tra->rollback(wSt.Get());
    } catch (const FbException&) {
      Tra->release();
    }
  }
  Tra = nullptr;
  TransacaoPropria = false;
  Att = nullptr;
}

void TDAOFactory::SetLeituraSoAvanco(bool prLiga, const std::string& prColunasDocumento) {
  const auto wColunas = dao::SeparaCampos(prColunasDocumento);
  if (prLiga == static_cast<bool>(FDados->Avanco) && (!prLiga || FDados->Avanco->ColunasDocumento == wColunas)) return;
  Close();
  FDados->Avanco.reset();
  if (!prLiga) return;
  FDados->Avanco = std::make_unique<TLeituraAvanco>();
  FDados->Avanco->ColunasDocumento = wColunas;
}

bool TDAOFactory::GetLeituraSoAvanco() const { return static_cast<bool>(FDados->Avanco); }

void TDadosDAO::RecusaAvanco(const std::string& prMotivo, const std::string& prOQue) const {
  std::string w = prMotivo;
  if (!w.empty()) w[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(w[0])));
  throw EDatabaseError(w + " (leitura só para a frente de " + DAO->GetTableName() + "): não é possível " + prOQue + ".");
}

void TDadosDAO::AbreAvanco(const std::string& prSQL) {
  namespace n = DAOFactoryAvanco_;
  TLeituraAvanco& a = *Avanco;
  a.Encerra(false);
  a.Interrompida = false;
  a.Descartadas = 0;
  // The rows held before go, as those of a query opened in their place.
  Registros.clear();
  Excluidos.clear();
  ChavesCarregadas.clear();
  DescartaIndiceLigacao();
  Visao.clear();
  Ordem.clear();
  ++GeracaoOrdem;
  Pos = -1;
  Eof = Bof = true;
  Ativo = false;
  ResolveLigacao();
  if (DAO->FParent)
    RecusaAvanco("as linhas de um filho seguem a linha atual do pai", "ler a consulta só para a frente");

  TConexaoBanco& wCon = DAO->Conexao();
  a.SQL = MapeiaNomesSQL(prSQL);
  a.Att = wCon.Attachment();
  a.Numero = ++n::GQueries;
  fb::TStatus wSt;
  try {
    if (wCon.InTransaction()) {
      a.Tra = wCon.TransacaoAberta();
      // The cursor does not outlive the transaction: the next read then says why it stopped. A
      // commit that keeps the transaction open (CommitRetaining) keeps the cursor too.
      struct TAoTerminar {
        TConexaoBanco* Con;
        std::weak_ptr<char> Vida;
        TDadosDAO* Dados;
        uint64_t Numero;
        void operator()(bool) const {
          if (Vida.expired() || !Dados->Avanco || Dados->Avanco->Numero != Numero || !Dados->Avanco->Cursor) return;
          if (Con->InTransaction() && Con->TransacaoAberta() == Dados->Avanco->Tra) {
            Con->AoTerminarTransacao(*this);
            return;
          }
          Dados->Avanco->Interrompida = true;
          Dados->Avanco->Encerra(false);
        }
      };
      wCon.AoTerminarTransacao(TAoTerminar{&wCon, Vida, this, a.Numero});
    } else {
      // A snapshot of its own: the rows read late are of the moment the query was opened.
      static const unsigned char cTpb[] = {isc_tpb_version3, isc_tpb_read, isc_tpb_concurrency};
      a.Tra = a.Att->startTransaction(wSt.Get(), sizeof(cTpb), cTpb);
      a.TransacaoPropria = true;
    }
    a.Stmt = a.Att->prepare(wSt.Get(), a.Tra, 0, a.SQL.c_str(), 3, IStatement::PREPARE_PREFETCH_METADATA);
    a.Meta = a.Stmt->getOutputMetadata(wSt.Get());
    a.Colunas = fb::DescreveMensagem(a.Meta);
    if (a.Colunas.empty()) {
      a.Encerra(false);
      RecusaAvanco("o comando não devolve linhas", "lê-lo só para a frente");
    }
    DefineCamposDaConsulta(a.Colunas);
    a.Destino.clear();
    for (const auto& c : a.Colunas) a.Destino.push_back(IndiceCampoNoIndice(c.Nome));
    a.IndicesDocumento.clear();
    for (const auto& c : a.ColunasDocumento) {
      const int i = IndiceCampo(c);
      if (i < 0) {
        a.Encerra(false);
        throw EDatabaseError("Coluna " + c + " não encontrada em " + DAO->GetTableName() +
                             ": a leitura só para a frente não separa os documentos.");
      }
      a.IndicesDocumento.push_back(i);
    }
    a.Buffer.assign(a.Meta->getMessageLength(wSt.Get()), 0);
    a.Cursor = a.Stmt->openCursor(wSt.Get(), a.Tra, nullptr, nullptr, a.Meta, 0);
  } catch (const FbException& e) {
    a.Encerra(false);
    fb::RelancaErro(e, a.SQL);
  }
  Ativo = true;
  VisaoValida = true;  // the view is the rows held, in their order
  if (LeProximaAvanco()) {
    Pos = 0;
    Eof = false;
  }
}

bool TDadosDAO::LeProximaAvanco() {
  namespace n = DAOFactoryAvanco_;
  TLeituraAvanco& a = *Avanco;
  if (!a.Cursor) {
    if (a.Interrompida)
      throw EDatabaseError("A transação em que corria a leitura de " + DAO->GetTableName() +
                           " terminou antes da última linha: a leitura não pode continuar.");
    return false;
  }
  fb::TStatus wSt;
  int wResultado = IStatus::RESULT_NO_DATA;
  try {
    wResultado = a.Cursor->fetchNext(wSt.Get(), a.Buffer.data());
  } catch (const FbException& e) {
    a.Encerra(false);
    fb::RelancaErro(e, a.SQL);
  }
  if (wResultado != IStatus::RESULT_OK) {
    a.Encerra(true);
    return false;
  }
  std::unique_ptr<TRegistro> r;
  if (!a.Livres.empty()) {
    r = std::move(a.Livres.back());
    a.Livres.pop_back();
    r->Originais.clear();
    r->Estado = erGravado;
    r->Pendente = false;
  } else {
    r = std::make_unique<TRegistro>();
  }
  r->Id = ++ProximoId;
  r->Valores.assign(Campos.size(), Variant());
  for (size_t k = 0; k < a.Colunas.size(); ++k)
    if (a.Destino[k] >= 0) r->Valores[a.Destino[k]] = fb::LeValor(a.Colunas[k], a.Buffer.data(), a.Att, a.Tra);
  // A row of another document: the rows held go (the walk does not come back to them).
  if (!Registros.empty() && !n::MesmoDocumento(a, *Registros.back(), *r)) {
    a.Descartadas += Registros.size();
    for (auto& w : Registros)
      if (a.Livres.size() < n::cLivresMaximo) a.Livres.push_back(std::move(w));
    Registros.clear();
    Visao.clear();
    Pos = -1;
  }
  Registros.push_back(std::move(r));
  Visao.push_back(Registros.size() - 1);
  return true;
}

}  // namespace escrita
