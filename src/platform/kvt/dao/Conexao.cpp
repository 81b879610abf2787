#include "platform/kvt/dao/Conexao.h"

#include <fcntl.h>
#include <langinfo.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <clocale>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <map>

#include "platform/kvt/Interrupcao.h"
#include "platform/kvt/dao/FalhaBanco.h"
#include "platform/kvt/dao/FbInterno.h"
#include "platform/kvt/dao/NomesBanco.h"
#include "platform/rtl/SysUtils.h"

using namespace Firebird;

namespace escrita {

struct TConexaoInterna {
  IAttachment* Att = nullptr;
  ITransaction* Transacao = nullptr;  // explicit transaction
  int Nivel = 0;
  uint64_t Abertura = 0;
  uint64_t Preparados = 0;  // GeracaoPreparados
  // MantemPreparados: by object, while it lives.
  std::map<const void*, std::pair<std::weak_ptr<void>, std::function<void()>>> Mantidos;
  size_t LimiteMantidos = 64;  // the entries of objects gone are dropped when the map reaches it
  void LargaMantidos() {
    auto w = std::move(Mantidos);
    Mantidos.clear();
    LimiteMantidos = 64;
    for (auto& [k, m] : w)
      if (!m.first.expired()) m.second();
  }
  std::vector<std::function<void(bool)>> AoTerminar;
  // Read-only, read committed: kept open for the prepared queries outside an explicit transaction
  // while any of them lives (each statement in it reads what is committed when it runs).
  ITransaction* Consultas = nullptr;
  int QtdConsultas = 0;
  // Holders of MantemLeitura (counted among QtdConsultas too).
  int QtdMantidas = 0;
  // The queries of ConsultaRepetida, by their text (QtdRepetidas of them, among QtdConsultas): they
  // do not keep the read transaction open between their runs.
  std::map<std::string, std::unique_ptr<TConsultaPreparada>> Repetidas;
  int QtdRepetidas = 0;
  void LargaRepetidas() {
    QtdRepetidas = 0;
    Repetidas.clear();
  }

  ITransaction* TransacaoConsultas() {
    if (!Consultas) {
      fb::TStatus wSt;
      static const unsigned char cTpb[] = {isc_tpb_version3, isc_tpb_read, isc_tpb_read_committed,
                                           isc_tpb_rec_version};
      Consultas = Att->startTransaction(wSt.Get(), sizeof(cTpb), cTpb);
    }
    return Consultas;
  }

  // Nothing was written in it: committed when it went well, else rolled back.
  void EncerraConsultas(bool prConfirma) {
    ITransaction* w = Consultas;
    Consultas = nullptr;
    if (!w) return;
    fb::TStatus wSt;
    try {
      if (prConfirma)
        w->commit(wSt.Get());
      else
        w->rollback(wSt.Get());
    } catch (const FbException&) {
      w->release();
    }
  }

  void Termina(bool prConfirmada) {
    auto w = std::move(AoTerminar);
    AoTerminar.clear();
    for (auto& f : w) {
      try {
        f(prConfirmada);
      } catch (...) {
      }
    }
  }

  static std::string Ambiente(const char* prNome) {
    const char* w = std::getenv(prNome);
    return w ? std::string(w) : std::string();
  }

  static void PreencheDPB(IXpbBuilder* prDpb, fb::TStatus& prSt, const std::string& prBanco) {
    std::string wUsuario = Ambiente("ESCRITA_USUARIO");
    std::string wSenha = Ambiente("ESCRITA_SENHA");
    bool wServidor = BancoEmServidor(prBanco);
    // The file name (and every text of the parameters) is UTF-8, whatever the locale.
    prDpb->insertTag(prSt.Get(), isc_dpb_utf8_filename);
    if (wUsuario.empty() && !wServidor) wUsuario = "SYSDBA";
    if (!wUsuario.empty()) prDpb->insertString(prSt.Get(), isc_dpb_user_name, wUsuario.c_str());
    if (!wSenha.empty()) prDpb->insertString(prSt.Get(), isc_dpb_password, wSenha.c_str());
    prDpb->insertString(prSt.Get(), isc_dpb_lc_ctype, "UTF8");
  }

  int EsperaBloqueio = EsperaBloqueioPadrao();

  static int EsperaBloqueioPadrao() {
    std::string w = Ambiente("ESCRITA_ESPERA_BLOQUEIO");
    char* wFim = nullptr;
    long n = w.empty() ? -1 : std::strtol(w.c_str(), &wFim, 10);
    if (w.empty() || (wFim && *wFim) || n < 1 || n > 32767) return 5;
    return static_cast<int>(n);
  }

  // Read committed, waiting at most EsperaBloqueio seconds for a row another transaction holds.
  ITransaction* NovaTransacao() {
    fb::TStatus wSt;
    const int s = EsperaBloqueio;
    const unsigned char wTpb[] = {isc_tpb_version3, isc_tpb_write, isc_tpb_read_committed, isc_tpb_rec_version,
                                  isc_tpb_wait, isc_tpb_lock_timeout, 2, static_cast<unsigned char>(s & 0xFF),
                                  static_cast<unsigned char>((s >> 8) & 0xFF)};
    return Att->startTransaction(wSt.Get(), sizeof(wTpb), wTpb);
  }
};

namespace {
TConexaoBanco* GConexaoAtual = nullptr;
}

namespace Conexao_ {
std::atomic<uint64_t> GAberturas{0};  // openings of every connection, each numbered
}

TConexaoBanco::TConexaoBanco() : FInterna(std::make_unique<TConexaoInterna>()) {}

TConexaoBanco::~TConexaoBanco() {
  try {
    Desconecta();
  } catch (...) {
  }
  if (GConexaoAtual == this) GConexaoAtual = nullptr;
}

TConexaoBanco& TConexaoBanco::Atual() {
  if (!GConexaoAtual) throw EDatabaseError("Nenhuma conexão com o banco de dados está aberta.");
  return *GConexaoAtual;
}

bool TConexaoBanco::TemAtual() { return GConexaoAtual != nullptr; }
void TConexaoBanco::DefineAtual(TConexaoBanco* prConexao) { GConexaoAtual = prConexao; }

namespace {
// The embedded engine turns the UTF-8 file name into the character set of the locale to open the
// file; a process left in the "C" locale (ASCII) could not open any path with an accent. The
// character classes then follow UTF-8 (the program's own text helpers never depend on them).
void GaranteLocaleUtf8() {
  const char* wCodigo = nl_langinfo(CODESET);
  if (wCodigo && (std::strcmp(wCodigo, "UTF-8") == 0 || std::strcmp(wCodigo, "utf8") == 0)) return;
  for (const char* wLocale : {"C.UTF-8", "C.utf8", "en_US.UTF-8", "pt_BR.UTF-8"})
    if (std::setlocale(LC_CTYPE, wLocale)) return;
}

// Attaches to (or, with prCria, creates) a database with the connection's parameters; a failure
// raises EFalhaBanco with the kind of failure.
// prEscritaForcada: -1 leaves the database's setting alone, 0 or 1 sets it; prPaginasCache > 0
// stores that page cache size in the database; prTamanhoPagina is the page size of a new one.
IAttachment* AbreBanco(const std::string& prBanco, bool prCria, int prEscritaForcada = -1, int prPaginasCache = 0,
                       int prTamanhoPagina = TConexaoBanco::kTamanhoPaginaBanco) {
  GaranteLocaleUtf8();
  fb::TStatus wSt;
  IXpbBuilder* wDpb = nullptr;
  IProvider* wProv = nullptr;
  try {
    wDpb = fb::Util()->getXpbBuilder(wSt.Get(), IXpbBuilder::DPB, nullptr, 0);
    TConexaoInterna::PreencheDPB(wDpb, wSt, prBanco);
    if (prCria) {
      wDpb->insertString(wSt.Get(), isc_dpb_set_db_charset, "WIN1252");
      wDpb->insertInt(wSt.Get(), isc_dpb_sql_dialect, 3);
      wDpb->insertInt(wSt.Get(), isc_dpb_page_size, prTamanhoPagina);
    }
    if (prEscritaForcada >= 0) wDpb->insertInt(wSt.Get(), isc_dpb_force_write, prEscritaForcada);
    if (prPaginasCache > 0) wDpb->insertInt(wSt.Get(), isc_dpb_set_page_buffers, prPaginasCache);
    wProv = fb::Master()->getDispatcher();
    IAttachment* wAtt =
        prCria ? wProv->createDatabase(wSt.Get(), prBanco.c_str(), wDpb->getBufferLength(wSt.Get()), wDpb->getBuffer(wSt.Get()))
               : wProv->attachDatabase(wSt.Get(), prBanco.c_str(), wDpb->getBufferLength(wSt.Get()), wDpb->getBuffer(wSt.Get()));
    wProv->release();
    wDpb->dispose();
    RetomaTratadorInterrupcao();
    return wAtt;
  } catch (const FbException& e) {
    if (wProv) wProv->release();
    if (wDpb) wDpb->dispose();
    RetomaTratadorInterrupcao();
    RelancaFalhaAbertura(e, prBanco, prCria);
  }
}
}  // namespace

void TConexaoBanco::Conecta(const std::string& prBanco) {
  Desconecta();
  FInterna->Att = AbreBanco(prBanco, false);
  FInterna->Abertura = ++Conexao_::GAberturas;
  FInterna->Preparados = ++Conexao_::GAberturas;
  FBanco = prBanco;
}

void TConexaoBanco::CriaBanco(const std::string& prBanco, bool prEscritaForcada, int prTamanhoPagina) {
  Desconecta();
  FInterna->Att = AbreBanco(prBanco, true, prEscritaForcada ? -1 : 0, 0, prTamanhoPagina > 0 ? prTamanhoPagina : kTamanhoPaginaBanco);
  FInterna->Abertura = ++Conexao_::GAberturas;
  FInterna->Preparados = ++Conexao_::GAberturas;
  FBanco = prBanco;
}

void TConexaoBanco::LigaEscritaForcada(const std::string& prBanco) {
  TConexaoBanco wCon;
  wCon.FInterna->Att = AbreBanco(prBanco, false, 1);
  wCon.FBanco = prBanco;
  wCon.Desconecta();
  // The pages written before the switch may still be only in the system's cache.
  int fd = ::open(prBanco.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0 || ::fsync(fd) != 0) {
    const int wErro = errno;
    if (fd >= 0) ::close(fd);
    throw EDatabaseError("Não foi possível gravar no disco o banco de dados " + prBanco + ": " + std::strerror(wErro));
  }
  ::close(fd);
}

void TConexaoBanco::ConfiguraBancoDescartavel(const std::string& prBanco, int prPaginasCache) {
  TConexaoBanco wCon;
  wCon.FInterna->Att = AbreBanco(prBanco, false, 0, prPaginasCache);
  wCon.FBanco = prBanco;
  wCon.Desconecta();
}

void TConexaoBanco::ApagaBanco() {
  Attachment();
  FInterna->LargaMantidos();
  FInterna->Preparados = ++Conexao_::GAberturas;
  FInterna->EncerraConsultas(true);
  fb::TStatus wSt;
  if (FInterna->Transacao) {
    try {
      FInterna->Transacao->rollback(wSt.Get());
    } catch (const FbException&) {
      FInterna->Transacao->release();
    }
    FInterna->Transacao = nullptr;
    FInterna->Nivel = 0;
  }
  try {
    FInterna->Att->dropDatabase(wSt.Get());
  } catch (const FbException& e) {
    fb::RelancaErro(e);
  }
  FInterna->Att = nullptr;
  FBanco.clear();
}

void TConexaoBanco::Desconecta() {
  // Before the attachment goes: each frees its statement.
  FInterna->LargaRepetidas();
  FInterna->LargaMantidos();
  FInterna->Preparados = ++Conexao_::GAberturas;
  if (!FInterna->Att) return;
  if (GravacaoBancoFalhou()) {
    // Left to the engine, which drops it with the process.
    FInterna->Consultas = nullptr;
    FInterna->Transacao = nullptr;
    FInterna->Nivel = 0;
    FInterna->Termina(false);
    FInterna->Att = nullptr;
    FBanco.clear();
    return;
  }
  // The database refuses to close an attachment with a transaction open.
  FInterna->EncerraConsultas(true);
  fb::TStatus wSt;
  if (FInterna->Transacao) {
    try {
      FInterna->Transacao->rollback(wSt.Get());
    } catch (const FbException&) {
      FInterna->Transacao->release();
    }
    FInterna->Transacao = nullptr;
    FInterna->Nivel = 0;
    FInterna->Termina(false);
  }
  try {
    FInterna->Att->detach(wSt.Get());
  } catch (const FbException&) {
    FInterna->Att->release();
  }
  FInterna->Att = nullptr;
  FBanco.clear();
}

bool TConexaoBanco::Conectado() const { return FInterna->Att != nullptr; }

uint64_t TConexaoBanco::Abertura() const { return FInterna->Abertura; }

uint64_t TConexaoBanco::GeracaoPreparados() const { return FInterna->Preparados; }

void TConexaoBanco::MantemPreparados(const std::shared_ptr<void>& prDono, std::function<void()> prLargar) {
  auto& m = FInterna->Mantidos;
  if (m.size() >= FInterna->LimiteMantidos) {
    std::erase_if(m, [](const auto& e) { return e.second.first.expired(); });
    FInterna->LimiteMantidos = std::max<size_t>(64, 2 * m.size());
  }
  m[prDono.get()] = {prDono, std::move(prLargar)};
}

IAttachment* TConexaoBanco::Attachment() {
  if (!FInterna->Att) throw EDatabaseError("A conexão com o banco de dados não está aberta.");
  return FInterna->Att;
}

ITransaction* TConexaoBanco::TransacaoAberta() { return FInterna->Transacao; }

ITransaction* TConexaoBanco::TransacaoLeitura() { return FInterna->Transacao; }

void TConexaoBanco::StartTransaction() {
  Attachment();
  if (FInterna->Nivel++ == 0) {
    try {
      FInterna->Transacao = FInterna->NovaTransacao();
    } catch (const FbException& e) {
      FInterna->Nivel = 0;
      fb::RelancaErro(e);
    }
  }
}

void TConexaoBanco::Commit() {
  if (FInterna->Nivel == 0) throw EDatabaseError("Nenhuma transação aberta para confirmar.");
  if (--FInterna->Nivel > 0) return;
  fb::TStatus wSt;
  ITransaction* w = FInterna->Transacao;
  FInterna->Transacao = nullptr;
  try {
    w->commit(wSt.Get());
  } catch (const FbException& e) {
    try {
      w->rollback(wSt.Get());
    } catch (const FbException&) {
      w->release();
    }
    FInterna->Termina(false);
    fb::RelancaErro(e);
  }
  FInterna->Termina(true);
}

void TConexaoBanco::Rollback() {
  if (FInterna->Nivel == 0) return;
  FInterna->Nivel = 0;
  fb::TStatus wSt;
  ITransaction* w = FInterna->Transacao;
  FInterna->Transacao = nullptr;
  FInterna->Termina(false);
  if (GravacaoBancoFalhou()) return;
  try {
    w->rollback(wSt.Get());
  } catch (const FbException& e) {
    w->release();
    fb::RelancaErro(e);
  }
}

void TConexaoBanco::CommitRetaining() {
  if (!FInterna->Transacao) return;
  fb::TStatus wSt;
  try {
    FInterna->Transacao->commitRetaining(wSt.Get());
  } catch (const FbException& e) {
    fb::RelancaErro(e);
  }
  FInterna->Termina(true);
}

void TConexaoBanco::AoTerminarTransacao(std::function<void(bool prConfirmada)> prAcao) {
  if (!InTransaction()) return;
  FInterna->AoTerminar.push_back(std::move(prAcao));
}

bool TConexaoBanco::InTransaction() const { return FInterna->Nivel > 0; }

void TConexaoBanco::SetEsperaBloqueio(int prSegundos) {
  if (prSegundos < 1 || prSegundos > 32767)
    throw Exception("Tempo de espera por registro em uso inválido: " + std::to_string(prSegundos) + " segundos.");
  FInterna->EsperaBloqueio = prSegundos;
}

int TConexaoBanco::GetEsperaBloqueio() const { return FInterna->EsperaBloqueio; }

namespace {

// Runs prTrabalho in the open transaction, or in one of its own committed at the end.
void NaTransacao(TConexaoBanco& prCon, const std::function<void(ITransaction*)>& prTrabalho) {
  TEscopoTransacao wEscopo(prCon);
  prTrabalho(prCon.TransacaoAberta());
  wEscopo.Commit();
}

}  // namespace

namespace Conexao_ {

// Does the statement change the structure of the database (its first word)?
bool MudaEstrutura(const std::string& prSQL) {
  size_t i = prSQL.find_first_not_of(" \t\r\n(");
  if (i == std::string::npos) return false;
  size_t f = i;
  while (f < prSQL.size() && std::isalpha(static_cast<unsigned char>(prSQL[f]))) ++f;
  std::string w = prSQL.substr(i, f - i);
  for (char& c : w) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return w == "CREATE" || w == "ALTER" || w == "DROP" || w == "RECREATE";
}

}  // namespace Conexao_

bool TConexaoBanco::AntesDeMudarEstrutura(const std::string& prSQL) {
  // A kept prepared query would hold the tables it reads: let them go before the structure changes.
  // Statements kept elsewhere are prepared again on their next use, for the structure after it.
  if (!Conexao_::MudaEstrutura(prSQL)) return false;
  FInterna->LargaRepetidas();
  FInterna->LargaMantidos();
  FInterna->Preparados = ++Conexao_::GAberturas;
  return true;
}

void TConexaoBanco::ExecSQL(const std::string& prSQL) {
  AntesDeMudarEstrutura(prSQL);
  std::string wSQL = MapeiaNomesSQL(prSQL);
  IAttachment* wAtt = Attachment();
  NaTransacao(*this, [&](ITransaction* prTra) {
    fb::TStatus wSt;
    try {
      wAtt->execute(wSt.Get(), prTra, 0, wSQL.c_str(), 3, nullptr, nullptr, nullptr, nullptr);
    } catch (const FbException& e) {
      fb::RelancaErro(e, wSQL);
    }
  });
}

namespace Conexao_ {

// A query outside a transaction first runs in a read-only one: nothing to confirm, so its end
// costs the database no write (a transaction that may write does, one per query). The start of
// any transaction costs one: with forced writes the database waits for its header page to reach
// the disk. So while the read-only transaction kept for the prepared queries is open, the query
// runs in it (read committed: each statement sees what is committed when it runs, as in a
// transaction of its own); only when none is open does it start one for itself. A read still
// writes pages (the engine clears old row versions as it goes): when that write fails, the failure
// is the query's answer, never a reason to run it again.
bool ConsultaSoLeitura(TConexaoInterna& prCon, const std::function<void(ITransaction*)>& prConsulta) {
  if (prCon.Consultas || prCon.QtdMantidas > 0) {
    try {
      prConsulta(prCon.TransacaoConsultas());
      return true;
    } catch (const EFalhaBanco&) {
      throw;
    } catch (const FbException& e) {
      RelancaSeFalhaGravacao(e, fb::MensagemErroBanco(e));
      return false;
    } catch (...) {
      return false;
    }
  }
  IAttachment* prAtt = prCon.Att;
  fb::TStatus wSt;
  static const unsigned char cTpb[] = {isc_tpb_version3, isc_tpb_read, isc_tpb_read_committed, isc_tpb_rec_version};
  ITransaction* t = nullptr;
  try {
    t = prAtt->startTransaction(wSt.Get(), sizeof(cTpb), cTpb);
  } catch (const FbException& e) {
    RelancaSeFalhaGravacao(e, fb::MensagemErroBanco(e));
    return false;
  }
  auto wDesfaz = [&] {
    try {
      t->rollback(wSt.Get());
    } catch (const FbException&) {
      t->release();
    }
  };
  try {
    prConsulta(t);
    t->commit(wSt.Get());
    return true;
  } catch (const EFalhaBanco&) {
    wDesfaz();
    throw;
  } catch (const FbException& e) {
    wDesfaz();
    RelancaSeFalhaGravacao(e, fb::MensagemErroBanco(e));
  } catch (...) {
    wDesfaz();
  }
  return false;
}

}  // namespace Conexao_

std::shared_ptr<void> TConexaoBanco::MantemLeitura() {
  Attachment();
  TConexaoInterna* c = FInterna.get();
  ++c->QtdConsultas;
  ++c->QtdMantidas;
  return std::shared_ptr<void>(c, [this, c](void*) {
    --c->QtdMantidas;
    --c->QtdConsultas;
    // A closed connection already ended its transactions; one opened again may have its own.
    // After a failed write of the database's files the engine is not asked again (see Desconecta).
    if (Conectado() && !InTransaction() && c->QtdConsultas == c->QtdRepetidas && !GravacaoBancoFalhou())
      c->EncerraConsultas(true);
  });
}

bool TConexaoBanco::TentaSoLeitura(const std::function<void(ITransaction*)>& prLeitura) {
  Attachment();
  return !InTransaction() && Conexao_::ConsultaSoLeitura(*FInterna, prLeitura);
}

std::vector<std::vector<Variant>> TConexaoBanco::ConsultaSQL(const std::string& prSQL) {
  std::string wSQL = MapeiaNomesSQL(prSQL);
  IAttachment* wAtt = Attachment();
  std::vector<std::vector<Variant>> wLinhas;
  auto wConsulta = [&](ITransaction* prTra) {
    wLinhas.clear();
    fb::ExecutaConsulta(wAtt, prTra, wSQL, nullptr,
                        [&](const std::vector<fb::TColuna>& prCols, const unsigned char* prBuf) {
                          std::vector<Variant> wLinha;
                          wLinha.reserve(prCols.size());
                          for (const auto& c : prCols) wLinha.push_back(fb::LeValor(c, prBuf, wAtt, prTra));
                          wLinhas.push_back(std::move(wLinha));
                        });
  };
  // A query that writes (a procedure, a sequence) or fails there runs again as before, in a
  // transaction that may write: its error, if any, is the one the caller gets.
  if (!InTransaction() && Conexao_::ConsultaSoLeitura(*FInterna, wConsulta)) return wLinhas;
  NaTransacao(*this, wConsulta);
  return wLinhas;
}

std::string TConexaoBanco::PlanoSQL(const std::string& prSQL) {
  const std::string wSQL = MapeiaNomesSQL(prSQL);
  IAttachment* wAtt = Attachment();
  std::string wPlano;
  auto wPrepara = [&](ITransaction* prTra) {
    fb::TStatus wSt;
    IStatement* wStmt = nullptr;
    try {
      wStmt = wAtt->prepare(wSt.Get(), prTra, 0, wSQL.c_str(), 3, 0);
      const char* p = wStmt->getPlan(wSt.Get(), true);
      wPlano = p ? p : "";
      wStmt->free(wSt.Get());
    } catch (const FbException& e) {
      if (wStmt) wStmt->release();
      fb::RelancaErro(e, wSQL);
    }
  };
  if (!InTransaction() && Conexao_::ConsultaSoLeitura(*FInterna, wPrepara)) return wPlano;
  NaTransacao(*this, wPrepara);
  return wPlano;
}

std::vector<std::vector<Variant>> TConexaoBanco::ConsultaRepetida(const std::string& prSQL,
                                                                   const std::vector<Variant>& prValores) {
  TConexaoInterna& c = *FInterna;
  auto it = c.Repetidas.find(prSQL);
  if (it == c.Repetidas.end()) {
    // A caller that builds its texts with the values in them would fill the map: it starts again.
    if (c.Repetidas.size() >= 256) c.LargaRepetidas();
    auto q = std::make_unique<TConsultaPreparada>(*this, prSQL);
    ++c.QtdRepetidas;
    it = c.Repetidas.emplace(prSQL, std::move(q)).first;
  }
  std::vector<std::vector<Variant>> wLinhas;
  // Outside an explicit transaction the run reads in the kept one, ended after it unless another
  // prepared query keeps it.
  struct TFim {
    TConexaoBanco& Con;
    ~TFim() {
      TConexaoInterna& i = *Con.FInterna;
      if (!Con.InTransaction() && i.QtdConsultas == i.QtdRepetidas) i.EncerraConsultas(true);
    }
  } wFim{*this};
  if (!it->second->Consulta(prValores, wLinhas)) wLinhas.clear();
  return wLinhas;
}

void TConexaoBanco::PercorreSQL(const std::string& prSQL,
                               const std::function<void(const std::vector<Variant>&)>& prPorLinha) {
  std::string wSQL = MapeiaNomesSQL(prSQL);
  IAttachment* wAtt = Attachment();
  std::vector<Variant> wLinha;
  NaTransacao(*this, [&](ITransaction* prTra) {
    fb::ExecutaConsulta(wAtt, prTra, wSQL, nullptr,
                        [&](const std::vector<fb::TColuna>& prCols, const unsigned char* prBuf) {
                          wLinha.resize(prCols.size());
                          for (size_t k = 0; k < prCols.size(); ++k) wLinha[k] = fb::LeValor(prCols[k], prBuf, wAtt, prTra);
                          prPorLinha(wLinha);
                        });
  });
}

Variant TConexaoBanco::ValorSQL(const std::string& prSQL) {
  auto wLinhas = ConsultaSQL(prSQL);
  if (wLinhas.empty() || wLinhas[0].empty()) return Variant();
  return wLinhas[0][0];
}

int64_t TConexaoBanco::GenId(const std::string& prSequencia, int64_t prIncremento) {
  Variant w = ValorSQL("SELECT GEN_ID(" + prSequencia + ", " + std::to_string(prIncremento) + ") FROM RDB$DATABASE");
  return w.AsInt64();
}

bool TConexaoBanco::ExisteTabela(const std::string& prTabela) {
  std::string wNome = NomeFisico(prTabela);
  for (char& c : wNome)
    if (c == '\'') c = ' ';
  Variant w = ValorSQL("SELECT COUNT(*) FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = '" + wNome + "'");
  return w.AsInt64() > 0;
}

// ---- TConsultaPreparada --------------------------------------------------------------------

struct TConsultaPreparada::TPreparo {
  uint64_t Abertura = 0;
  IStatement* Stmt = nullptr;
  IMessageMetadata* Entrada = nullptr;
  IMessageMetadata* Saida = nullptr;
  std::vector<fb::TColuna> Parametros, Colunas;
  std::vector<unsigned char> BufEntrada, BufSaida;
};

namespace Conexao_ {

// Whether a text has more bytes, or more characters, than the parameter takes (the database
// refuses it rather than compare).
bool LongoDemais(const std::string& prTexto, const fb::TColuna& prCol) {
  if (prTexto.size() > prCol.Bytes) return true;
  if (prCol.Caracteres <= 0) return false;
  size_t n = 0;
  for (unsigned char ch : prTexto)
    if ((ch & 0xC0) != 0x80) ++n;
  return n > static_cast<size_t>(prCol.Caracteres);
}

}  // namespace Conexao_

TConsultaPreparada::TConsultaPreparada(TConexaoBanco& prConexao, std::string prSQL)
    : FConexao(prConexao), FSQL(MapeiaNomesSQL(prSQL)) {
  ++FConexao.FInterna->QtdConsultas;
}

TConsultaPreparada::~TConsultaPreparada() {
  Libera();
  // The last prepared query of the connection (those of ConsultaRepetida aside) ends the
  // transaction kept for them.
  TConexaoInterna& c = *FConexao.FInterna;
  if (--c.QtdConsultas == c.QtdRepetidas && FConexao.Conectado()) c.EncerraConsultas(true);
}

void TConsultaPreparada::Libera() {
  if (!FPreparo) return;
  TPreparo& p = *FPreparo;
  fb::TStatus wSt;
  if (p.Entrada) p.Entrada->release();
  if (p.Saida) p.Saida->release();
  // The statement of an attachment since closed went with it: only its object is let go.
  if (p.Stmt) {
    if (FConexao.Conectado() && FConexao.Abertura() == p.Abertura) {
      try {
        p.Stmt->free(wSt.Get());
      } catch (const FbException&) {
        p.Stmt->release();
      }
    } else {
      p.Stmt->release();
    }
  }
  FPreparo.reset();
}

bool TConsultaPreparada::Consulta(const std::vector<Variant>& prValores, std::vector<std::vector<Variant>>& prLinhas) {
  prLinhas.clear();
  try {
    return Percorre(prValores, [&prLinhas](std::vector<Variant>& prLinha) { prLinhas.push_back(std::move(prLinha)); });
  } catch (...) {
    prLinhas.clear();
    throw;
  }
}

bool TConsultaPreparada::Percorre(const std::vector<Variant>& prValores,
                                  const std::function<void(std::vector<Variant>&)>& prPorLinha) {
  IAttachment* wAtt = FConexao.Attachment();
  if (FPreparo && FPreparo->Abertura != FConexao.Abertura()) Libera();
  ITransaction* wTra = FConexao.TransacaoAberta();
  // Outside an explicit transaction: the one kept for the prepared queries (ended on an error, so
  // that the next run starts a sound one).
  const bool wMantida = !wTra;
  fb::TStatus wSt;
  IResultSet* wRs = nullptr;
  try {
    if (wMantida) wTra = FConexao.FInterna->TransacaoConsultas();
    if (!FPreparo) {
      auto p = std::make_unique<TPreparo>();
      p->Abertura = FConexao.Abertura();
      try {
        p->Stmt = wAtt->prepare(wSt.Get(), wTra, 0, FSQL.c_str(), 3, IStatement::PREPARE_PREFETCH_METADATA);
        p->Entrada = p->Stmt->getInputMetadata(wSt.Get());
        p->Saida = p->Stmt->getOutputMetadata(wSt.Get());
        p->Parametros = fb::DescreveMensagem(p->Entrada);
        p->Colunas = fb::DescreveMensagem(p->Saida);
        p->BufEntrada.assign(p->Entrada->getMessageLength(wSt.Get()), 0);
        p->BufSaida.assign(p->Saida->getMessageLength(wSt.Get()), 0);
      } catch (...) {
        FPreparo = std::move(p);
        Libera();
        throw;
      }
      FPreparo = std::move(p);
    }
    TPreparo& p = *FPreparo;
    if (prValores.size() != p.Parametros.size())
      throw EDatabaseError("Consulta com " + std::to_string(p.Parametros.size()) + " parâmetros recebeu " +
                           std::to_string(prValores.size()) + " valores.");
    for (size_t k = 0; k < prValores.size(); ++k) {
      const fb::TColuna& c = p.Parametros[k];
      const Variant& v = prValores[k];
      if ((c.Tipo == SQL_VARYING || c.Tipo == SQL_TEXT) && !v.IsNull() && Conexao_::LongoDemais(v.AsString(), c))
        return false;
      fb::EscreveValor(c, v, p.BufEntrada.data(), wAtt, wTra);
    }
    wRs = p.Stmt->openCursor(wSt.Get(), wTra, p.Entrada, p.BufEntrada.data(), p.Saida, 0);
    while (wRs->fetchNext(wSt.Get(), p.BufSaida.data()) == IStatus::RESULT_OK) {
      std::vector<Variant> wLinha;
      wLinha.reserve(p.Colunas.size());
      for (const auto& c : p.Colunas) wLinha.push_back(fb::LeValor(c, p.BufSaida.data(), wAtt, wTra));
      prPorLinha(wLinha);
    }
    wRs->close(wSt.Get());
    wRs = nullptr;
    return true;
  } catch (const FbException& e) {
    if (wRs) wRs->release();
    if (wMantida) FConexao.FInterna->EncerraConsultas(false);
    fb::RelancaErro(e, FSQL);
  } catch (...) {
    if (wRs) wRs->release();
    if (wMantida) FConexao.FInterna->EncerraConsultas(false);
    throw;
  }
}

std::vector<std::string> TConsultaPreparada::NomesColunas() const {
  std::vector<std::string> w;
  if (FPreparo)
    for (const auto& c : FPreparo->Colunas) w.push_back(c.Nome);
  return w;
}

// ---- TEscopoTransacao ----------------------------------------------------------------------

TEscopoTransacao::TEscopoTransacao(TConexaoBanco& prConexao) : FConexao(prConexao) {
  if (!FConexao.InTransaction()) {
    FConexao.StartTransaction();
    FIniciou = true;
  }
}

TEscopoTransacao::~TEscopoTransacao() {
  if (FIniciou && !FTerminado) {
    try {
      FConexao.Rollback();
    } catch (...) {
    }
  }
}

void TEscopoTransacao::Commit() {
  if (FIniciou && !FTerminado) {
    FTerminado = true;
    FConexao.Commit();
  }
}

}  // namespace escrita
