#include "platform/kvt/dao/Instalador.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/DadosDAO.h"
#include "platform/kvt/dao/FalhaBanco.h"
#include "platform/kvt/dao/FbInterno.h"
#include "platform/kvt/dao/NomesBanco.h"
#include "platform/rtl/SysUtils.h"

#ifndef ESCRITA_SCHEMA_DIR
#define ESCRITA_SCHEMA_DIR "schema"
#endif

namespace fs = std::filesystem;

namespace escrita {

namespace Instalador_ {

std::string Env(const char* prNome) {
  const char* w = std::getenv(prNome);
  return w ? std::string(w) : std::string();
}

std::string Maiusc(std::string w) {
  for (char& c : w)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return w;
}

std::string Trim(const std::string& s) {
  size_t i = s.find_first_not_of(" \t\r\n");
  if (i == std::string::npos) return std::string();
  size_t j = s.find_last_not_of(" \t\r\n");
  return s.substr(i, j - i + 1);
}

// Directives of the DDL files: "-- @sessao TABELA" (session table "TMP_" + TABELA + "_TEMP") and
// "-- @temporaria TABELA" (connection-private work table "TMP_" + TABELA).
struct TColunaSessao {
  std::string Tabela;  // the table whose session copy gets the column
  std::string Coluna;
  std::string Tipo;
};

// "-- @sessao-coluna TABELA COLUNA TIPO": a column of the session copy only (what an import stages
// beside the table's own columns: names and codes read from the file, kept for the review).
// "-- @sessao-zeros TABELA": the amount columns (scaled numbers, outside the key) of the session copy
// default to zero, so that a staged row need not hand the zeros over one by one (the data layer
// leaves out of its insert a zero of such a column, and names a null one).
struct TDiretivas {
  std::vector<std::string> Sessao;
  std::vector<std::string> Temporaria;
  std::vector<TColunaSessao> ColunasSessao;
  std::vector<std::string> SessaoZeros;
};

void LeDiretivas(const std::string& prTexto, TDiretivas& prDir) {
  std::istringstream in(prTexto);
  std::string wLinha;
  while (std::getline(in, wLinha)) {
    std::string w = Trim(wLinha);
    if (w.rfind("--", 0) != 0) continue;
    w = Trim(w.substr(2));
    auto wLe = [&](const char* prChave, std::vector<std::string>& prLista) {
      std::string k = prChave;
      if (w.rfind(k, 0) == 0) prLista.push_back(Maiusc(Trim(w.substr(k.size()))));
    };
    wLe("@sessao ", prDir.Sessao);
    wLe("@temporaria ", prDir.Temporaria);
    wLe("@sessao-zeros ", prDir.SessaoZeros);
    if (w.rfind("@sessao-coluna ", 0) == 0) {
      std::istringstream wPartes(Trim(w.substr(15)));
      TColunaSessao c;
      wPartes >> c.Tabela >> c.Coluna;
      std::getline(wPartes, c.Tipo);
      c.Tipo = Trim(c.Tipo);
      if (c.Tabela.empty() || c.Coluna.empty() || c.Tipo.empty())
        throw Exception("Diretiva @sessao-coluna incompleta no esquema: " + w);
      c.Tabela = Maiusc(c.Tabela);
      c.Coluna = Maiusc(c.Coluna);
      prDir.ColunasSessao.push_back(c);
    }
  }
}

// The length of a "VARCHAR(n)" type text (blanks and case aside), or 0 for any other type.
int TamanhoVarchar(const std::string& prTipo) {
  std::string t;
  for (char ch : prTipo)
    if (ch != ' ' && ch != '\t') t += static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
  if (t.rfind("VARCHAR(", 0) != 0 || t.back() != ')') return 0;
  const std::string n = t.substr(8, t.size() - 9);
  if (n.empty() || n.size() > 5 || n.find_first_not_of("0123456789") != std::string::npos) return 0;
  return std::stoi(n);
}

// Type text of a column for CREATE TABLE, from one row of the relation's metadata (field type,
// sub-type, scale, precision, character length).
std::string TipoDDL(const std::string& prTabela, const std::string& prColuna, const std::vector<Variant>& prLinha) {
  int wTipo = static_cast<int>(prLinha[0].AsInt64Def());
  int wSub = static_cast<int>(prLinha[1].AsInt64Def());
  int wEscala = static_cast<int>(prLinha[2].AsInt64Def());
  int wPrecisao = static_cast<int>(prLinha[3].AsInt64Def());
  int wCar = static_cast<int>(prLinha[4].AsInt64Def());
  auto wNumerico = [&](const char* prInteiro, int prPadrao) -> std::string {
    if (wEscala == 0 && wSub == 0) return prInteiro;
    int p = wPrecisao > 0 ? wPrecisao : prPadrao;
    return std::string(wSub == 2 ? "DECIMAL(" : "NUMERIC(") + std::to_string(p) + "," + std::to_string(-wEscala) + ")";
  };
  switch (wTipo) {
    case 7: return wNumerico("SMALLINT", 4);
    case 8: return wNumerico("INTEGER", 9);
    case 16: return wNumerico("BIGINT", 18);
    case 10: return "FLOAT";
    case 27: return "DOUBLE PRECISION";
    case 12: return "DATE";
    case 13: return "TIME";
    case 35: return "TIMESTAMP";
    case 23: return "BOOLEAN";
    case 14: return "CHAR(" + std::to_string(wCar) + ")";
    case 37: return "VARCHAR(" + std::to_string(wCar) + ")";
    case 261: return wSub == 1 ? "BLOB SUB_TYPE TEXT" : "BLOB";
    default: throw EDatabaseError("Tipo de coluna não suportado na cópia de " + prTabela + "." + prColuna);
  }
}

// The columns of a table in their order, each with its type text, read in one query (a server
// answers every query over the network: one per column made large tables slow to copy).
std::vector<std::pair<std::string, std::string>> ColunasTiposTabela(TConexaoBanco& prCon, const std::string& prTabela) {
  auto w = prCon.ConsultaSQL(
      "SELECT f.RDB$FIELD_TYPE, f.RDB$FIELD_SUB_TYPE, f.RDB$FIELD_SCALE, f.RDB$FIELD_PRECISION, "
      "f.RDB$CHARACTER_LENGTH, rf.RDB$FIELD_NAME FROM RDB$RELATION_FIELDS rf JOIN RDB$FIELDS f ON "
      "f.RDB$FIELD_NAME = rf.RDB$FIELD_SOURCE WHERE rf.RDB$RELATION_NAME = '" + prTabela +
      "' ORDER BY rf.RDB$FIELD_POSITION");
  std::vector<std::pair<std::string, std::string>> c;
  for (auto& l : w) {
    std::string wColuna = Trim(l[5].AsString());
    c.emplace_back(wColuna, TipoDDL(prTabela, wColuna, l));
  }
  return c;
}

// Names of the primary-key columns of a table (physical name), in key order.
std::vector<std::string> ChavePrimariaTabela(TConexaoBanco& prCon, const std::string& prTabela) {
  auto w = prCon.ConsultaSQL(
      "SELECT s.RDB$FIELD_NAME FROM RDB$RELATION_CONSTRAINTS c JOIN RDB$INDEX_SEGMENTS s ON s.RDB$INDEX_NAME = "
      "c.RDB$INDEX_NAME WHERE c.RDB$RELATION_NAME = '" + prTabela +
      "' AND c.RDB$CONSTRAINT_TYPE = 'PRIMARY KEY' ORDER BY s.RDB$FIELD_POSITION");
  std::vector<std::string> c;
  for (auto& l : w) c.push_back(Trim(l[0].AsString()));
  return c;
}

std::string NomeIndice(const std::string& prPrefixo, const std::string& prTabela) {
  std::string w = NomeFisico(prPrefixo + prTabela);
  if (w.size() > cTamanhoMaximoNome) w = w.substr(0, cTamanhoMaximoNome);
  return w;
}

// A copy of a table's columns. Session tables ("TMP_" + table + "_TEMP") and work tables ("TMP_" +
// table) are both global temporary tables that keep their rows until the connection ends: staged
// rows are private to the connection that staged them, never written to the database file, and a
// killed import leaves nothing behind. A session table is keyed by BDSESSAO plus the table's key, so
// that sessions of one connection never collide.
void CriaCopiaTabela(TConexaoBanco& prCon, const std::string& prTabela, const std::string& prNovo, bool prSessao) {
  std::string wFisica = NomeFisico(prTabela);
  std::string wNovoFisico = NomeFisico(prNovo);
  if (!prCon.ExisteTabela(wFisica))
    throw EDatabaseError("Tabela " + prTabela + " não existe: não é possível criar " + prNovo + ".");
  auto wColunasTipos = ColunasTiposTabela(prCon, wFisica);
  if (prCon.ExisteTabela(wNovoFisico)) {
    // A copy made before its table gained columns gets them (routines name the copies in static
    // SQL, so a copy is never dropped and made again), and a text column its table widened is
    // widened in the copy too (else a long text staged there would not fit).
    std::vector<std::string> wTem;
    for (auto& l : prCon.ConsultaSQL("SELECT RDB$FIELD_NAME FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = '" +
                                     wNovoFisico + "'"))
      wTem.push_back(Trim(l[0].AsString()));
    const auto wTiposCopia = ColunasTiposTabela(prCon, wNovoFisico);
    for (const auto& [c, wTipo] : wColunasTipos) {
      if (std::find(wTem.begin(), wTem.end(), c) == wTem.end()) {
        prCon.ExecSQL("ALTER TABLE " + wNovoFisico + " ADD " + c + " " + wTipo);
        continue;
      }
      for (const auto& [cc, wTipoCopia] : wTiposCopia)
        if (cc == c && wTipoCopia != wTipo && wTipo.rfind("VARCHAR(", 0) == 0 && wTipoCopia.rfind("VARCHAR(", 0) == 0 &&
            std::atoi(wTipo.c_str() + 8) > std::atoi(wTipoCopia.c_str() + 8))
          prCon.ExecSQL("ALTER TABLE " + wNovoFisico + " ALTER COLUMN " + c + " TYPE " + wTipo);
    }
    return;
  }
  std::vector<std::string> wColunas;
  for (const auto& c : wColunasTipos) wColunas.push_back(c.first);
  auto wPK = prSessao ? ChavePrimariaTabela(prCon, wFisica) : std::vector<std::string>{};
  auto wNaChave = [&](const std::string& c) { return std::find(wPK.begin(), wPK.end(), c) != wPK.end(); };
  std::string wDDL = "CREATE GLOBAL TEMPORARY TABLE " + wNovoFisico + " (";
  bool wPrimeira = true;
  for (const auto& [c, wTipo] : wColunasTipos) {
    wDDL += (wPrimeira ? "" : ", ") + c + " " + wTipo + (wNaChave(c) ? " NOT NULL" : "");
    wPrimeira = false;
  }
  if (prSessao) {
    auto wTem = [&](const char* n) { return std::find(wColunas.begin(), wColunas.end(), n) != wColunas.end(); };
    if (!wTem("BDSESSAO")) wDDL += ", BDSESSAO INTEGER NOT NULL";
    if (!wTem("BDEDITCHAVE")) wDDL += ", BDEDITCHAVE INTEGER";
    if (!wTem("BDALTERCHAVE")) wDDL += ", BDALTERCHAVE INTEGER";
    if (!wTem("BDINCONSISTENTE")) wDDL += ", BDINCONSISTENTE INTEGER";
    if (!wPK.empty() && !wNaChave("BDSESSAO")) {
      std::string wChave = "BDSESSAO";
      for (const auto& c : wPK) wChave += ", " + c;
      wDDL += ", CONSTRAINT " + NomeIndice("PK_", wNovoFisico) + " PRIMARY KEY (" + wChave + ")";
    }
  }
  wDDL += ") ON COMMIT PRESERVE ROWS";
  prCon.ExecSQL(wDDL);
  if (prSessao && wPK.empty())
    prCon.ExecSQL("CREATE INDEX " + NomeIndice("IX_", wNovoFisico) + " ON " + wNovoFisico + " (BDSESSAO)");
}

// The amount columns of the session copy of prTabela that have no default yet take DEFAULT 0
// (@sessao-zeros): its scaled numeric columns outside its key.
void PoeZerosSessao(TConexaoBanco& prCon, const std::string& prTabela) {
  const std::string wCopia = NomeTabelaSessaoFisico(prTabela);
  if (!prCon.ExisteTabela(wCopia)) throw Exception("Valores padrão de sessão sem a tabela de sessão " + wCopia + " no esquema.");
  const auto wPK = ChavePrimariaTabela(prCon, wCopia);
  const auto wColunas = prCon.ConsultaSQL(
      "SELECT rf.RDB$FIELD_NAME FROM RDB$RELATION_FIELDS rf JOIN RDB$FIELDS f ON f.RDB$FIELD_NAME = rf.RDB$FIELD_SOURCE "
      "WHERE rf.RDB$RELATION_NAME = '" + wCopia + "' AND f.RDB$FIELD_TYPE IN (7, 8, 16) AND f.RDB$FIELD_SCALE < 0 "
      "AND rf.RDB$DEFAULT_SOURCE IS NULL AND f.RDB$DEFAULT_SOURCE IS NULL ORDER BY rf.RDB$FIELD_POSITION");
  for (const auto& l : wColunas) {
    const std::string c = Trim(l[0].AsString());
    if (std::find(wPK.begin(), wPK.end(), c) != wPK.end()) continue;
    prCon.ExecSQL("ALTER TABLE " + wCopia + " ALTER COLUMN " + c + " SET DEFAULT 0");
  }
}

// Databases made before session tables were connection-private hold them as ordinary tables: their
// rows are leftovers of past imports, so each is dropped and made again as a private table.
void ConverteTabelasSessao(TConexaoBanco& prCon) {
  auto wTabelas = prCon.ConsultaSQL(
      "SELECT RDB$RELATION_NAME FROM RDB$RELATIONS WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0 AND RDB$VIEW_BLR IS NULL "
      "AND COALESCE(RDB$RELATION_TYPE, 0) = 0 AND RDB$RELATION_NAME STARTING WITH 'TMP_'");
  for (auto& l : wTabelas) {
    std::string wFisico = Trim(l[0].AsString());
    std::string wLogico = Maiusc(NomeLogico(wFisico));
    if (wLogico.size() <= 9 || wLogico.compare(wLogico.size() - 5, 5, "_TEMP") != 0) continue;
    std::string wTabela = wLogico.substr(4, wLogico.size() - 9);
    if (!prCon.ExisteTabela(wTabela)) continue;
    prCon.ExecSQL("DROP TABLE " + wFisico);
    CriaCopiaTabela(prCon, wTabela, wLogico, true);
  }
}

int PrefixoNumerico(const std::string& prArquivo) {
  int n = 0;
  for (char c : prArquivo) {
    if (c < '0' || c > '9') break;
    n = n * 10 + (c - '0');
  }
  return n;
}

}  // namespace Instalador_

using namespace Instalador_;

std::string PastaSchema() {
  std::string w = Env("ESCRITA_SCHEMA");
  return w.empty() ? std::string(ESCRITA_SCHEMA_DIR) : w;
}

std::string BancoPadrao(const std::string& prBanco) {
  if (!prBanco.empty()) return prBanco;
  std::string w = Env("ESCRITA_BANCO");
  if (!w.empty()) return w;
  std::string wHome = Env("ESCRITA_HOME");
  if (wHome.empty()) {
    std::error_code ec;
    fs::path wExe = fs::read_symlink("/proc/self/exe", ec);
    wHome = ec ? std::string(".") : wExe.parent_path().string();
  }
  return (fs::path(wHome) / "escrita.fdb").string();
}

bool ExisteBanco(const std::string& prBanco) {
  if (BancoEmServidor(prBanco)) {
    // A server: the database exists when it can be opened; only "no such file" means it does not.
    try {
      TConexaoBanco c;
      c.Conecta(prBanco);
      return true;
    } catch (const EFalhaBanco& e) {
      if (e.Falha() == fbArquivoInexistente) return false;
      if (e.Falha() == fbNaoEBanco) return true;
      throw;
    }
  }
  struct stat wInfo {};
  if (::stat(prBanco.c_str(), &wInfo) == 0) return true;
  if (errno == ENOENT || errno == ENOTDIR) return false;
  throw EFalhaBanco(errno == EACCES ? fbSemPermissao : fbOutra,
                    MensagemFalhaBanco(errno == EACCES ? fbSemPermissao : fbOutra, prBanco, std::strerror(errno), false));
}

std::vector<std::string> SeparaComandosDDL(const std::string& prTexto) {
  std::vector<std::string> wComandos;
  std::string wTerm = ";";
  std::string wAtual;
  size_t i = 0, n = prTexto.size();
  auto wFecha = [&]() {
    std::string w = Trim(wAtual);
    if (!w.empty()) {
      std::string u = Maiusc(w);
      if (u.rfind("SET TERM", 0) == 0) {
        std::string wResto = Trim(w.substr(8));
        wTerm = wResto;
      } else {
        wComandos.push_back(w);
      }
    }
    wAtual.clear();
  };
  while (i < n) {
    char c = prTexto[i];
    if (c == '\'' || c == '"') {
      size_t j = i + 1;
      while (j < n) {
        if (prTexto[j] == c) {
          if (j + 1 < n && prTexto[j + 1] == c) {
            j += 2;
            continue;
          }
          break;
        }
        ++j;
      }
      j = j < n ? j + 1 : n;
      wAtual.append(prTexto, i, j - i);
      i = j;
    } else if (c == '-' && i + 1 < n && prTexto[i + 1] == '-') {
      size_t j = prTexto.find('\n', i);
      j = j == std::string::npos ? n : j;
      i = j;  // comments are dropped
    } else if (c == '/' && i + 1 < n && prTexto[i + 1] == '*') {
      size_t j = prTexto.find("*/", i + 2);
      j = j == std::string::npos ? n : j + 2;
      wAtual.append(prTexto, i, j - i);
      i = j;
    } else if (prTexto.compare(i, wTerm.size(), wTerm) == 0) {
      // "SET TERM x ;" also ends with the current terminator.
      i += wTerm.size();
      wFecha();
    } else {
      wAtual.push_back(c);
      ++i;
    }
  }
  wFecha();
  return wComandos;
}

namespace instalador {

// Layout of the schema folder:
//   tabelas/NNN_*.sql  tables, indexes, sequences and reference rows; each file is applied once and
//                      recorded by its name, in the order of its number;
//   rotinas/NN_*.sql   procedures, functions, triggers, views and exceptions, kept one home each and
//                      written with CREATE OR ALTER: every creation and update applies them all again,
//                      in the order of their names, and records each as "rotinas/" + name + "#" + a
//                      hash of its text, so that a changed routine file makes the database outdated;
//   consolidados.txt   the files of the layout before the tables were consolidated (see below).
// The session tables the table files mark are made after the table files, before the routines, which
// name them in static SQL.
constexpr const char* cPastaTabelas = "tabelas";
constexpr const char* cPastaRotinas = "rotinas";
constexpr const char* cPrefixoRotinas = "rotinas/";

std::string LeArquivo(const fs::path& prArquivo) {
  std::ifstream in(prArquivo, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

std::vector<fs::path> ArquivosSql(const fs::path& prPasta) {
  std::vector<fs::path> wArquivos;
  std::error_code ec;
  if (!fs::is_directory(prPasta, ec)) return wArquivos;
  for (const auto& e : fs::directory_iterator(prPasta))
    if (e.is_regular_file() && e.path().extension() == ".sql") wArquivos.push_back(e.path());
  return wArquivos;
}

// The table files, in the order they are applied: by number, then by name.
std::vector<fs::path> ArquivosTabelas(const std::string& prPasta) {
  std::error_code ec;
  if (!fs::is_directory(fs::path(prPasta) / cPastaTabelas, ec))
    throw Exception("Pasta do esquema do banco não encontrada: " + (fs::path(prPasta) / cPastaTabelas).string());
  std::vector<fs::path> w = ArquivosSql(fs::path(prPasta) / cPastaTabelas);
  std::sort(w.begin(), w.end(), [](const fs::path& a, const fs::path& b) {
    std::string na = a.filename().string(), nb = b.filename().string();
    int pa = PrefixoNumerico(na), pb = PrefixoNumerico(nb);
    return pa != pb ? pa < pb : na < nb;
  });
  return w;
}

// The routine files, in the order they are applied (name).
std::vector<fs::path> ArquivosRotinas(const std::string& prPasta) {
  std::vector<fs::path> w = ArquivosSql(fs::path(prPasta) / cPastaRotinas);
  std::sort(w.begin(), w.end(), [](const fs::path& a, const fs::path& b) { return a.filename().string() < b.filename().string(); });
  return w;
}

// 64-bit FNV-1a of a text, in hex: names a routine file's version in the database.
std::string HashTexto(const std::string& prTexto) {
  uint64_t h = 14695981039346656037ull;
  for (unsigned char c : prTexto) {
    h ^= c;
    h *= 1099511628211ull;
  }
  char w[17];
  std::snprintf(w, sizeof w, "%016llx", static_cast<unsigned long long>(h));
  return w;
}

std::string RegistroRotina(const fs::path& prArquivo, const std::string& prTexto) {
  return std::string(cPrefixoRotinas) + prArquivo.filename().string() + "#" + HashTexto(prTexto);
}

std::vector<std::string> ArquivosAplicados(TConexaoBanco& prCon) {
  std::vector<std::string> wAplicados;
  if (prCon.ExisteTabela("TSCHEMA_ARQUIVOS"))
    for (auto& l : prCon.ConsultaSQL("SELECT BDARQUIVO FROM TSCHEMA_ARQUIVOS")) wAplicados.push_back(Trim(l[0].AsString()));
  return wAplicados;
}

bool Contem(const std::vector<std::string>& prLista, const std::string& prNome) {
  return std::find(prLista.begin(), prLista.end(), prNome) != prLista.end();
}

std::string Aspas(const std::string& prTexto) {
  std::string w = "'";
  for (char c : prTexto) w += (c == '\'') ? std::string("''") : std::string(1, c);
  return w + "'";
}

void ExecutaArquivo(TConexaoBanco& prCon, const std::string& prNome, const std::string& prTexto) {
  // DDL commits per statement (Firebird needs committed metadata before using it).
  for (const auto& wCmd : SeparaComandosDDL(prTexto)) {
    try {
      prCon.ExecSQL(wCmd);
    } catch (const EDatabaseError& e) {
      // The database's reason, never the statement (schema files hold pages of DDL).
      throw EDatabaseError("Falha ao aplicar o arquivo do esquema " + prNome + ": " + TextoBancoUmaLinha(e.Message()));
    }
  }
}

// A database made before the tables were consolidated holds the names of the files of that layout
// (consolidados.txt). Holding them all, it has every table, column, index and row the table files
// of this folder make up to that layout's last file: the names of the files that no longer exist
// are dropped, and the table files count as applied. A database holding only part of them was made
// by a program older than that layout and is refused.
std::vector<std::string> ArquivosConsolidados(const std::string& prPasta) {
  std::vector<std::string> wAntigos;
  fs::path wLista = fs::path(prPasta) / "consolidados.txt";
  std::error_code ec;
  if (!fs::is_regular_file(wLista, ec)) return wAntigos;
  std::istringstream in(LeArquivo(wLista));
  for (std::string l; std::getline(in, l);) {
    l = Trim(l);
    if (!l.empty() && l[0] != '#') wAntigos.push_back(l);
  }
  return wAntigos;
}

void ConverteEsquemaConsolidado(TConexaoBanco& prCon, const std::string& prPasta) {
  std::vector<std::string> wAntigos = ArquivosConsolidados(prPasta);
  if (wAntigos.empty()) return;
  std::vector<std::string> wTabelas;
  for (const auto& a : ArquivosTabelas(prPasta)) wTabelas.push_back(a.filename().string());
  std::vector<std::string> wAplicados = ArquivosAplicados(prCon);
  std::vector<std::string> wSairao;
  size_t wTem = 0;
  for (const auto& n : wAntigos) {
    if (!Contem(wAplicados, n)) continue;
    ++wTem;
    if (!Contem(wTabelas, n)) wSairao.push_back(n);
  }
  if (wSairao.empty()) return;
  if (wTem != wAntigos.size())
    throw Exception("Banco de dados criado por uma versão antiga do programa, sem todos os arquivos do esquema anterior à "
                    "consolidação das tabelas: " + prCon.Banco() + ". Atualize-o antes com a versão que o criou.");
  for (const auto& n : wSairao) prCon.ExecSQL("DELETE FROM TSCHEMA_ARQUIVOS WHERE BDARQUIVO = " + Aspas(n));
}

void GravaVersao(TConexaoBanco& prCon) {
  // The version is the highest number of the table files applied: a file of a lower number added
  // later (applied by an update) never lowers it.
  int wVersao = 0;
  for (const auto& n : ArquivosAplicados(prCon))
    if (n.rfind(cPrefixoRotinas, 0) != 0) wVersao = std::max(wVersao, PrefixoNumerico(n));
  int wAtual = static_cast<int>(prCon.ValorSQL("SELECT BDVERSAO FROM TVERSAO_SCHEMA WHERE BDID = 1").AsInt64Def());
  prCon.ExecSQL("UPDATE OR INSERT INTO TVERSAO_SCHEMA (BDID, BDVERSAO, BDDATA) VALUES (1, " +
                std::to_string(std::max(wVersao, wAtual)) + ", CURRENT_TIMESTAMP) MATCHING (BDID)");
}

// The routines a routine file makes ("CREATE OR ALTER <kind> <name>" at a line's start), by their
// physical names.
void NomesRotinas(const std::string& prTexto, std::vector<std::string>& prNomes) {
  std::istringstream in(prTexto);
  for (std::string l; std::getline(in, l);) {
    std::string u = Maiusc(Trim(l));
    if (u.rfind("CREATE OR ALTER ", 0) != 0) continue;
    std::istringstream p(u.substr(16));
    std::string wTipo, wNome;
    p >> wTipo >> wNome;
    if (wTipo != "PROCEDURE" && wTipo != "FUNCTION" && wTipo != "TRIGGER" && wTipo != "VIEW" && wTipo != "EXCEPTION") continue;
    size_t f = wNome.find_first_of(" (");
    wNome = NomeFisico(wNome.substr(0, f));
    if (!Contem(prNomes, wNome)) prNomes.push_back(wNome);
  }
}

// Drops the routines of the database that no routine file makes any more (a routine removed from
// the schema leaves with the update). Dependents go first: triggers, views, procedures, functions,
// exceptions, and a routine still needed by another is dropped in a later pass.
void RemoveRotinasSemCasa(TConexaoBanco& prCon, const std::vector<std::string>& prNomes) {
  struct TTipo {
    const char* Consulta;
    const char* Drop;
  };
  static const TTipo cTipos[] = {
      {"SELECT RDB$TRIGGER_NAME FROM RDB$TRIGGERS WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0", "DROP TRIGGER "},
      {"SELECT RDB$RELATION_NAME FROM RDB$RELATIONS WHERE RDB$VIEW_BLR IS NOT NULL AND COALESCE(RDB$SYSTEM_FLAG, 0) = 0",
       "DROP VIEW "},
      {"SELECT RDB$PROCEDURE_NAME FROM RDB$PROCEDURES WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0", "DROP PROCEDURE "},
      {"SELECT RDB$FUNCTION_NAME FROM RDB$FUNCTIONS WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0", "DROP FUNCTION "},
      {"SELECT RDB$EXCEPTION_NAME FROM RDB$EXCEPTIONS WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0", "DROP EXCEPTION "},
  };
  std::vector<std::string> wPendentes;
  for (const TTipo& t : cTipos)
    for (auto& l : prCon.ConsultaSQL(t.Consulta)) {
      std::string wNome = Trim(l[0].AsString());
      if (!Contem(prNomes, wNome)) wPendentes.push_back(t.Drop + wNome);
    }
  while (!wPendentes.empty()) {
    std::vector<std::string> wFalharam;
    std::string wMotivo;
    for (const auto& d : wPendentes) {
      try {
        prCon.ExecSQL(d);
      } catch (const EDatabaseError& e) {
        wFalharam.push_back(d);
        wMotivo = TextoBancoUmaLinha(e.Message());
      }
    }
    if (wFalharam.size() == wPendentes.size())
      throw EDatabaseError("Falha ao remover rotina que saiu do esquema (" + wFalharam.front().substr(5) + "): " + wMotivo);
    wPendentes = wFalharam;
  }
}

// A database updated by a newer program holds table files this program does not know: its routines
// are the newer program's and are left as they are (never replaced by older text).
bool BancoMaisNovo(const std::vector<std::string>& prAplicados, const std::vector<fs::path>& prTabelas,
                   const std::string& prPasta) {
  std::vector<std::string> wConsolidados = ArquivosConsolidados(prPasta);
  for (const auto& n : prAplicados) {
    if (n.rfind(cPrefixoRotinas, 0) == 0 || Contem(wConsolidados, n)) continue;
    bool wConhecido = false;
    for (const auto& t : prTabelas) wConhecido = wConhecido || t.filename().string() == n;
    if (!wConhecido) return true;
  }
  return false;
}

}  // namespace instalador

std::vector<std::string> ArquivosSchemaFaltando(TConexaoBanco& prCon, const std::string& prPasta) {
  std::vector<std::string> wAplicados = instalador::ArquivosAplicados(prCon);
  std::vector<std::string> wFaltando;
  std::vector<fs::path> wTabelas = instalador::ArquivosTabelas(prPasta);
  for (const auto& a : wTabelas) {
    std::string wNome = a.filename().string();
    if (!instalador::Contem(wAplicados, wNome)) wFaltando.push_back(wNome);
  }
  if (instalador::BancoMaisNovo(wAplicados, wTabelas, prPasta)) return wFaltando;
  for (const auto& a : instalador::ArquivosRotinas(prPasta))
    if (!instalador::Contem(wAplicados, instalador::RegistroRotina(a, instalador::LeArquivo(a)))) wFaltando.push_back(instalador::cPrefixoRotinas + a.filename().string());
  return wFaltando;
}

std::string MensagemSchemaDesatualizado(const std::string& prBanco, const std::vector<std::string>& prFaltando) {
  std::string wLista;
  for (size_t i = 0; i < prFaltando.size() && i < 3; ++i) wLista += (i ? ", " : "") + prFaltando[i];
  if (prFaltando.size() > 3) wLista += ", ...";
  return "Esquema do banco de dados desatualizado ou incompleto: " + prBanco + " (falta" +
         (prFaltando.size() == 1 ? " " : "m ") + std::to_string(prFaltando.size()) + " arquivo" +
         (prFaltando.size() == 1 ? "" : "s") + " do esquema: " + wLista +
         "). Use \"escrita banco atualizar\".";
}

void VerificaSchemaAtual(TConexaoBanco& prCon, const std::string& prPasta) {
  if (!prCon.ExisteTabela("TSCHEMA_ARQUIVOS")) throw EFalhaBanco(fbNaoEBanco, MensagemFalhaBanco(fbNaoEBanco, prCon.Banco(), "", false));
  auto wFaltando = ArquivosSchemaFaltando(prCon, prPasta);
  if (!wFaltando.empty()) throw Exception(MensagemSchemaDesatualizado(prCon.Banco(), wFaltando));
}

int AplicaSchema(TConexaoBanco& prCon, const std::string& prPasta) {
  std::vector<fs::path> wTabelas = instalador::ArquivosTabelas(prPasta);
  std::vector<fs::path> wRotinas = instalador::ArquivosRotinas(prPasta);
  if (prCon.ExisteTabela("TSCHEMA_ARQUIVOS")) instalador::ConverteEsquemaConsolidado(prCon, prPasta);
  std::vector<std::string> wAplicados = instalador::ArquivosAplicados(prCon);
  int wQtd = 0;
  TDiretivas wDir;
  for (const auto& a : wTabelas) {
    std::string wNome = a.filename().string();
    std::string wTexto = instalador::LeArquivo(a);
    LeDiretivas(wTexto, wDir);
    if (instalador::Contem(wAplicados, wNome)) continue;
    instalador::ExecutaArquivo(prCon, wNome, wTexto);
    if (!prCon.ExisteTabela("TSCHEMA_ARQUIVOS"))
      throw Exception("O primeiro arquivo do esquema deve criar a tabela TSCHEMA_ARQUIVOS.");
    prCon.ExecSQL("INSERT INTO TSCHEMA_ARQUIVOS (BDARQUIVO, BDDATA) VALUES (" + instalador::Aspas(wNome) + ", CURRENT_TIMESTAMP)");
    ++wQtd;
  }
  // Session and work tables, after every table file: a copy follows every column of its table.
  for (const auto& t : wDir.Sessao) CriaCopiaTabela(prCon, t, "TMP_" + t + "_TEMP", true);
  for (const auto& t : wDir.Temporaria) CriaCopiaTabela(prCon, t, "TMP_" + t, false);
  for (const auto& c : wDir.ColunasSessao) {
    std::string wCopia = NomeTabelaSessaoFisico(c.Tabela);
    if (!prCon.ExisteTabela(wCopia)) throw Exception("Coluna de sessão sem a tabela de sessão " + wCopia + " no esquema.");
    const auto wAtual = prCon.ConsultaSQL(
        "SELECT f.RDB$FIELD_TYPE, f.RDB$CHARACTER_LENGTH FROM RDB$RELATION_FIELDS rf JOIN RDB$FIELDS f ON "
        "f.RDB$FIELD_NAME = rf.RDB$FIELD_SOURCE WHERE rf.RDB$RELATION_NAME = '" + wCopia +
        "' AND rf.RDB$FIELD_NAME = '" + c.Coluna + "'");
    if (wAtual.empty()) {
      prCon.ExecSQL("ALTER TABLE " + wCopia + " ADD " + c.Coluna + " " + c.Tipo);
      continue;
    }
    // A later file may widen a text column of the session (its directive of a larger VARCHAR holds);
    // a column is never narrowed nor given another type here.
    const int wTamanho = TamanhoVarchar(c.Tipo);
    if (wTamanho > 0 && wAtual[0][0].AsInt64Def() == 37 && wAtual[0][1].AsInt64Def() < wTamanho)
      prCon.ExecSQL("ALTER TABLE " + wCopia + " ALTER COLUMN " + c.Coluna + " TYPE " + c.Tipo);
  }
  ConverteTabelasSessao(prCon);
  for (const auto& t : wDir.SessaoZeros) PoeZerosSessao(prCon, t);
  // Routines, all of them, every time (unless a newer program wrote them).
  if (instalador::BancoMaisNovo(instalador::ArquivosAplicados(prCon), wTabelas, prPasta)) {
    instalador::GravaVersao(prCon);
    LimpaCacheMetadados();
    return wQtd;
  }
  std::vector<std::string> wRegistros;
  std::vector<std::string> wNomes;
  for (const auto& a : wRotinas) {
    std::string wTexto = instalador::LeArquivo(a);
    std::string wRegistro = instalador::RegistroRotina(a, wTexto);
    instalador::ExecutaArquivo(prCon, std::string(instalador::cPrefixoRotinas) + a.filename().string(), wTexto);
    instalador::NomesRotinas(wTexto, wNomes);
    if (!instalador::Contem(wAplicados, wRegistro)) ++wQtd;
    wRegistros.push_back(wRegistro);
  }
  if (!wRotinas.empty()) instalador::RemoveRotinasSemCasa(prCon, wNomes);
  prCon.ExecSQL(std::string("DELETE FROM TSCHEMA_ARQUIVOS WHERE BDARQUIVO STARTING WITH '") + instalador::cPrefixoRotinas + "'");
  for (const auto& r : wRegistros)
    prCon.ExecSQL("INSERT INTO TSCHEMA_ARQUIVOS (BDARQUIVO, BDDATA) VALUES (" + instalador::Aspas(r) + ", CURRENT_TIMESTAMP)");
  instalador::GravaVersao(prCon);
  LimpaCacheMetadados();
  return wQtd;
}

TSituacaoBanco SituacaoBanco(const std::string& prBanco, const std::string& prPasta) {
  TSituacaoBanco wSituacao;
  if (!BancoEmServidor(prBanco)) {
    if (!ExisteBanco(prBanco)) return wSituacao;
    // A folder, a device or a pipe is never opened (a pipe would block the open).
    std::error_code ec;
    if (!fs::is_regular_file(prBanco, ec)) {
      wSituacao.Estado = ebNaoEBanco;
      return wSituacao;
    }
  }
  TConexaoBanco wCon;
  try {
    wCon.Conecta(prBanco);
  } catch (const EFalhaBanco& e) {
    if (e.Falha() == fbArquivoInexistente) return wSituacao;
    if (e.Falha() != fbNaoEBanco) throw;
    wSituacao.Estado = ebNaoEBanco;
    return wSituacao;
  }
  if (!wCon.ExisteTabela("TSCHEMA_ARQUIVOS")) {
    wSituacao.Estado = ebNaoEBanco;
    return wSituacao;
  }
  wSituacao.ArquivosFaltando = ArquivosSchemaFaltando(wCon, prPasta);
  wSituacao.Estado = wSituacao.ArquivosFaltando.empty() ? ebAtual : ebDesatualizado;
  return wSituacao;
}

namespace instalador {

// Watches a database file being created: a child process that removes the temporary file and the
// folders made for it unless the creating process says, before it ends, that the file is done.
// It outlives a killed or interrupted creator (it ignores the terminal's signals and leaves its
// process group) and does only what is safe after a fork: read, unlink, rmdir, _exit.
class TGuardiaoCriacao {
public:
  TGuardiaoCriacao(std::string prTemporario, std::vector<std::string> prPastas)
      : FTemporario(std::move(prTemporario)), FPastas(std::move(prPastas)) {
    int wFds[2];
    if (::pipe2(wFds, O_CLOEXEC) != 0) return;
    long wMax = ::sysconf(_SC_OPEN_MAX);
    int wMaxFd = (wMax <= 0 || wMax > 65536) ? 65536 : static_cast<int>(wMax);
    pid_t wPid = ::fork();
    if (wPid == 0) {
      struct sigaction wIgnora {};
      wIgnora.sa_handler = SIG_IGN;
      for (int wSinal : {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGPIPE, SIGTSTP, SIGTTIN, SIGTTOU}) ::sigaction(wSinal, &wIgnora, nullptr);
      ::setsid();
      int wLeitura = wFds[0];
      if (wLeitura != 3) {
        ::dup2(wLeitura, 3);
        wLeitura = 3;
      }
      for (int fd = 0; fd < wLeitura; ++fd) ::close(fd);
      if (::syscall(SYS_close_range, wLeitura + 1, ~0U, 0) != 0)
        for (int fd = wLeitura + 1; fd < wMaxFd; ++fd) ::close(fd);
      char c = 0;
      ssize_t n;
      do {
        n = ::read(wLeitura, &c, 1);
      } while (n < 0 && errno == EINTR);
      if (!(n == 1 && c == 'K')) Limpa();
      ::_exit(0);
    }
    ::close(wFds[0]);
    if (wPid < 0) {
      ::close(wFds[1]);
      return;
    }
    FPid = wPid;
    FEscrita = wFds[1];
  }
  ~TGuardiaoCriacao() { Abandona(); }
  TGuardiaoCriacao(const TGuardiaoCriacao&) = delete;
  TGuardiaoCriacao& operator=(const TGuardiaoCriacao&) = delete;

  // The file took its name: the guardian ends without touching anything.
  void Conclui() {
    if (FEscrita >= 0) {
      char c = 'K';
      while (::write(FEscrita, &c, 1) < 0 && errno == EINTR) {
      }
    }
    Termina();
  }
  // The creation failed: removes the temporary file and the folders now (the guardian does too).
  void Abandona() {
    if (FTerminado) return;
    Termina();
    Limpa();
  }

private:
  void Termina() {
    FTerminado = true;
    if (FEscrita >= 0) ::close(FEscrita);
    FEscrita = -1;
    if (FPid > 0) {
      int wStatus = 0;
      while (::waitpid(FPid, &wStatus, 0) < 0 && errno == EINTR) {
      }
    }
    FPid = -1;
  }
  void Limpa() const {
    ::unlink(FTemporario.c_str());
    // Deepest first; a folder that something else has filled in the meantime stays.
    for (auto it = FPastas.rbegin(); it != FPastas.rend(); ++it) ::rmdir(it->c_str());
  }

  std::string FTemporario;
  std::vector<std::string> FPastas;  // created for the database, outermost first
  pid_t FPid = -1;
  int FEscrita = -1;
  bool FTerminado = false;
};

// The folders of prArquivo's path that do not exist yet, outermost first.
std::vector<std::string> PastasACriar(const fs::path& prArquivo) {
  std::vector<std::string> wPastas;
  fs::path wPasta = prArquivo.parent_path();
  std::error_code ec;
  while (!wPasta.empty() && !fs::exists(wPasta, ec)) {
    wPastas.insert(wPastas.begin(), wPasta.string());
    if (wPasta == wPasta.parent_path()) break;
    wPasta = wPasta.parent_path();
  }
  return wPastas;
}

// Gives the finished file its name, never replacing a file that appeared there in the meantime.
void DaNome(const std::string& prTemporario, const std::string& prBanco) {
  int r = static_cast<int>(::syscall(SYS_renameat2, AT_FDCWD, prTemporario.c_str(), AT_FDCWD, prBanco.c_str(), 1 /* RENAME_NOREPLACE */));
  if (r == 0) return;
  int wErro = errno;
  if (wErro == EINVAL || wErro == ENOSYS) {
    if (::link(prTemporario.c_str(), prBanco.c_str()) == 0) {
      ::unlink(prTemporario.c_str());
      return;
    }
    wErro = errno;
  }
  if (wErro == EEXIST)
    throw EFalhaBanco(fbJaExiste, "O banco de dados " + prBanco + " foi criado por outro processo durante esta criação; nada foi alterado.");
  TFalhaBanco wFalha = wErro == EACCES || wErro == EPERM || wErro == EROFS ? fbSemPermissao
                       : wErro == ENOSPC                                  ? fbDiscoCheio
                                                                          : fbOutra;
  throw EFalhaBanco(wFalha, MensagemFalhaBanco(wFalha, prBanco, std::strerror(wErro), true));
}

void SincronizaPasta(const fs::path& prPasta) {
  int fd = ::open(prPasta.empty() ? "." : prPasta.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

std::string PrefixoTemporario(const fs::path& prDestino) { return "." + prDestino.filename().string() + ".criando-"; }

// Removes the temporary files of creations of the same database whose process no longer exists
// (a machine that lost power takes the guardian down with the creator).
void ApagaTemporariosOrfaos(const fs::path& prDestino) {
  std::error_code ec;
  fs::path wPasta = prDestino.parent_path().empty() ? fs::path(".") : prDestino.parent_path();
  std::string wPrefixo = PrefixoTemporario(prDestino);
  for (fs::directory_iterator it(wPasta, ec), wFim; !ec && it != wFim; it.increment(ec)) {
    std::string wNome = it->path().filename().string();
    if (wNome.rfind(wPrefixo, 0) != 0 || !it->is_regular_file(ec)) continue;
    long wPid = std::atol(wNome.c_str() + wPrefixo.size());
    if (wPid > 0 && ::kill(static_cast<pid_t>(wPid), 0) != 0 && errno == ESRCH) fs::remove(it->path(), ec);
  }
}

void CriaArquivoBanco(const std::string& prBanco, const std::string& prPasta, int prTamanhoPagina) {
  static std::atomic<int> wContador{0};
  fs::path wDestino(prBanco);
  std::vector<std::string> wPastas = PastasACriar(wDestino);
  if (wPastas.empty()) ApagaTemporariosOrfaos(wDestino);
  fs::path wTemporario = wDestino.parent_path() / (PrefixoTemporario(wDestino) + std::to_string(::getpid()) + "-" +
                                                  std::to_string(++wContador));
  TGuardiaoCriacao wGuardiao(wTemporario.string(), wPastas);
  for (const std::string& p : wPastas) {
    if (::mkdir(p.c_str(), 0777) != 0 && errno != EEXIST) {
      int wErro = errno;
      TFalhaBanco wFalha = wErro == EACCES || wErro == EPERM || wErro == EROFS ? fbSemPermissao
                           : wErro == ENOSPC                                  ? fbDiscoCheio
                                                                              : fbOutra;
      throw EFalhaBanco(wFalha, MensagemFalhaBanco(wFalha, prBanco, "pasta " + p + ": " + std::strerror(wErro), true));
    }
  }
  TConexaoBanco wCon;
  try {
    // Built aside, the file needs no synchronous writes until it is complete: they are switched on
    // and every page is written to the disk before the file gets its name.
    wCon.CriaBanco(wTemporario.string(), false, prTamanhoPagina);
  } catch (const EFalhaBanco& e) {
    // The message names the file the user asked for, not the temporary one.
    throw EFalhaBanco(e.Falha(), MensagemFalhaBanco(e.Falha(), prBanco, "", true));
  }
  AplicaSchema(wCon, prPasta);
  wCon.Desconecta();
  TConexaoBanco::LigaEscritaForcada(wTemporario.string());
  DaNome(wTemporario.string(), prBanco);
  SincronizaPasta(wDestino.parent_path());
  wGuardiao.Conclui();
}

void CriaBancoServidor(const std::string& prBanco, const std::string& prPasta) {
  TConexaoBanco wCon;
  wCon.CriaBanco(prBanco);
  try {
    AplicaSchema(wCon, prPasta);
  } catch (...) {
    // Nothing half-made stays on the server (the file cannot be built aside and renamed there).
    try {
      wCon.ApagaBanco();
    } catch (...) {
    }
    throw;
  }
  wCon.Desconecta();
}

}  // namespace instalador

void CriaBancoComSchema(const std::string& prBanco, const std::string& prPasta, int prTamanhoPagina) {
  instalador::ArquivosTabelas(prPasta);  // a missing schema folder is reported before anything is made
  TSituacaoBanco wSituacao = SituacaoBanco(prBanco, prPasta);
  switch (wSituacao.Estado) {
    case ebAtual:
      throw EInformativo("O banco de dados " + prBanco + " já existe; nada foi alterado.");
    case ebNaoEBanco:
      throw EFalhaBanco(fbNaoEBanco, MensagemFalhaBanco(fbNaoEBanco, prBanco, "", false) + " Nada foi alterado.");
    case ebDesatualizado:
      throw Exception(MensagemSchemaDesatualizado(prBanco, wSituacao.ArquivosFaltando));
    case ebInexistente:
      break;
  }
  if (BancoEmServidor(prBanco))
    instalador::CriaBancoServidor(prBanco, prPasta);
  else
    instalador::CriaArquivoBanco(prBanco, prPasta, prTamanhoPagina);
}

int AtualizaBanco(const std::string& prBanco, const std::string& prPasta) {
  instalador::ArquivosTabelas(prPasta);
  TConexaoBanco wCon;
  wCon.Conecta(prBanco);
  if (!wCon.ExisteTabela("TSCHEMA_ARQUIVOS")) throw EFalhaBanco(fbNaoEBanco, MensagemFalhaBanco(fbNaoEBanco, prBanco, "", false));
  int wQtd = AplicaSchema(wCon, prPasta);
  wCon.Desconecta();
  return wQtd;
}

TInfoBanco InformacoesBanco(TConexaoBanco& prCon) {
  TInfoBanco w;
  if (prCon.ExisteTabela("TVERSAO_SCHEMA")) w.VersaoSchema = static_cast<int>(prCon.ValorSQL("SELECT BDVERSAO FROM TVERSAO_SCHEMA WHERE BDID = 1").AsInt64Def());
  if (prCon.ExisteTabela("TSCHEMA_ARQUIVOS"))
    for (auto& l : prCon.ConsultaSQL("SELECT BDARQUIVO FROM TSCHEMA_ARQUIVOS ORDER BY BDARQUIVO"))
      w.ArquivosAplicados.push_back(Trim(l[0].AsString()));
  auto wTabelas = prCon.ConsultaSQL(
      "SELECT RDB$RELATION_NAME, RDB$RELATION_TYPE FROM RDB$RELATIONS WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0 AND "
      "RDB$VIEW_BLR IS NULL ORDER BY RDB$RELATION_NAME");
  for (auto& l : wTabelas) {
    TTabelaInfo t;
    std::string wFisico = Trim(l[0].AsString());
    t.Nome = NomeLogico(wFisico);
    t.Registros = prCon.ValorSQL("SELECT COUNT(*) FROM " + wFisico).AsInt64Def();
    w.Tabelas.push_back(std::move(t));
  }
  return w;
}

}  // namespace escrita
