// The two roads of an unattended run of the standard entry layout: the entries held in memory until
// the review, and the entries staged in the import-session tables in packets (two entries a packet
// here, so that a file crosses several packets) and checked and confirmed there. The same files go
// into two copies of one database, one by each road, twice and for a second company, and every row
// of every table is compared; ledger and orphan checks after each run.

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "import/other/uImportacaoLancamentoEntradaMGR.h"
#include "import/other/uImportacaoLancamentoSaidaMGR.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/StrUtils.h"
#include "support/BancoTeste.h"
#include "support/ConferenciaLivros.h"
#include "support/OrfaosDocumentos.h"
#include "support/RetratoBanco.h"

namespace escrita {
namespace LeiautePadraoSessaoTest_ {

using teste::TDiferencaPorVia;

std::string Linha(const std::map<int, std::string>& prValores, int prColunas) {
  std::string w;
  for (int p = 1; p <= prColunas; ++p) {
    if (p > 1) w += ",";
    auto it = prValores.find(p);
    w += "\"" + (it == prValores.end() ? std::string() : it->second) + "\"";
  }
  return w;
}

// Differences the two roads may keep: none but the session numbers, which are the run's own.
const TDiferencaPorVia cDiferencas[] = {
    {"OKA_EMP_TMOVSAI", "BDSESSAO", true, "the number of the run's import session"},
    {"OKA_EMP_TMOVENT", "BDSESSAO", true, "the number of the run's import session"},
};

// An exit's item line of company prCNPJEmp: customer, number, model 55, the nature, value, ICMS
// base, rate and value, ST base and value, IPI base and value, freight of the note on its lines.
std::string Saida(const std::string& prCNPJEmp, const std::string& prTer, const std::string& prNumero,
                  const std::string& prCFOP, const std::string& prValor, const std::string& prBase,
                  const std::string& prICMS, const std::string& prST, const std::string& prIPI,
                  const std::map<int, std::string>& prMais = {}) {
  std::map<int, std::string> w{{2, prTer}, {3, "SP"}, {4, "20240305"}, {5, prNumero}, {7, "NFE"}, {8, "1"}, {9, prCFOP},
                               {10, prValor}, {14, prBase}, {15, prBase == "0" ? "0" : "18"}, {16, prICMS},
                               {18, prBase == "0" ? prValor : "0"}, {20, prST == "0" ? "0" : prValor}, {22, prST},
                               {23, prIPI == "0" ? "0" : prValor}, {24, prIPI}, {62, "P"}, {67, "55"},
                               {152, prCNPJEmp}, {188, "0"}, {189, "150.00"}};
  for (const auto& [p, v] : prMais) w[p] = v;
  return Linha(w, 273);
}

// An incoming item line: supplier, entry and issue dates, number, model 55, nature, value, ICMS.
std::string Entrada(const std::string& prCNPJEmp, const std::string& prTer, const std::string& prNumero,
                    const std::string& prCFOP, const std::string& prValor, const std::string& prICMS,
                    const std::map<int, std::string>& prMais = {}) {
  std::map<int, std::string> w{{2, prTer}, {3, "SP"}, {4, "20240306"}, {5, "20240304"}, {6, prNumero}, {7, "NFE"},
                               {8, "1"}, {9, prCFOP}, {10, prValor}, {14, prValor}, {15, "18"}, {16, prICMS},
                               {58, "P"}, {61, "55"}, {134, prCNPJEmp}, {176, "0"}, {177, "80.00"}};
  for (const auto& [p, v] : prMais) w[p] = v;
  return Linha(w, 260);
}

constexpr const char* cCNPJ1 = "11.222.333/0001-81";
constexpr const char* cCNPJ2 = "22.333.444/0001-05";

class LeiautePadraoSessao : public ::testing::Test {
protected:
  teste::TBancoTeste FMemoria, FSessao;
  std::string FArquivo;

  void TearDown() override {
    std::remove(FArquivo.c_str());
    TConexaoBanco::DefineAtual(&FMemoria.Conexao());
  }

  static void Prepara(TConexaoBanco& c) {
    c.ExecSQL("INSERT INTO TCIDADE (BDCODCID, BDNOMCID, BDCODUF, BDCODIBGE) VALUES (3550308, 'São Paulo', 26, 3550308)");
    for (const auto& [n, cnpj] : std::vector<std::pair<int, const char*>>{{1, cCNPJ1}, {2, cCNPJ2}})
      c.ExecSQL("INSERT INTO TEMPRESAS (BDCODEMP, BDNOMEMP, BDCODCID, BDCODUF, BDCNPJEMP, BDCODCONFICMSSPED) VALUES (" +
                std::to_string(n) + ", 'Empresa', 3550308, 26, '" + cnpj + "', 1)");
    c.ExecSQL("INSERT INTO TTERCEIRO (BDCODTER, BDNOMETER, BDCGCTER, BDCODCID) VALUES (45, 'Cliente', "
              "'12.345.678/0001-90', 3550308)");
    c.ExecSQL("INSERT INTO TTERCEIRO (BDCODTER, BDNOMETER, BDCGCTER, BDCODCID) VALUES (46, 'Fornecedor', "
              "'98.765.432/0001-98', 3550308)");
    for (int n : {5102000, 5405000, 6102000, 1102000, 1403000})
      c.ExecSQL("INSERT INTO OKA_BASE_TNATOP (BDCODNAT, BDCLASSIFICACAO) VALUES (" + std::to_string(n) + ", '" +
                std::to_string(n / 1000) + "')");
  }

  void SetUp() override {
    Prepara(FMemoria.Conexao());
    Prepara(FSessao.Conexao());
    FArquivo = FMemoria.Arquivo() + ".sessao.txt";
  }

  void Grava(const std::vector<std::string>& prLinhas) {
    std::ofstream f(FArquivo, std::ios::trunc);
    for (const auto& l : prLinhas) f << l << "\r\n";
  }

  // The file run by each road into its copy; answers the messages of each run.
  template <class T>
  void Importa(int prEmp, std::vector<std::string>& prMemoria, std::vector<std::string>& prSessao) {
    for (int wPacote : {0, 2}) {
      teste::TBancoTeste& b = wPacote == 0 ? FMemoria : FSessao;
      TConexaoBanco::DefineAtual(&b.Conexao());
      TComponent wDono(nullptr);
      auto* m = T::CreateMgr(&wDono);
      m->SetArquivo(FArquivo);
      m->SetCodEmp(prEmp);
      m->SetDataIni(EncodeDate(2024, 3, 1));
      m->SetDataFim(EncodeDate(2024, 3, 31));
      m->SetTipoImportacaoAutomatica(tiaIntegracaoArquivosCliente);
      m->SetPacoteSessao(wPacote);
      m->Execute();
      EXPECT_TRUE(m->GetConfirmado()) << (wPacote ? "sessão" : "memória");
      auto& wLista = wPacote == 0 ? prMemoria : prSessao;
      wLista.clear();
      for (const auto& i : m->GetInconsistenciasKVT()->Itens()) wLista.push_back(i.FMensagem);
      EXPECT_TRUE(teste::LivrosConferem(b.Conexao())) << (wPacote ? "sessão" : "memória");
      const auto o = teste::OrfaosDocumentos(b.Conexao());
      EXPECT_TRUE(o.empty()) << teste::DescreveOrfaos(o);
    }
    TConexaoBanco::DefineAtual(&FMemoria.Conexao());
  }

  // Both roads tell the same lines in the same order: what the writing finds, the review's checks
  // of each header and line, the replacements.
  static void ConfereMensagens(const std::vector<std::string>& prMemoria, const std::vector<std::string>& prSessao,
                               const std::string& prPasso) {
    EXPECT_EQ(prMemoria, prSessao) << prPasso;
  }

  void Compara(const std::string& prPasso) {
    const auto d = teste::Diferencas(teste::Retrato(FMemoria.Conexao()), teste::Retrato(FSessao.Conexao()), cDiferencas,
                                     "sessão", "memória");
    std::string w;
    for (const auto& l : d) w += l + "\n";
    EXPECT_TRUE(d.empty()) << prPasso << ":\n" << w;
    for (const char* t : {"TMP_OKA_EMP_TMOVSAI_TEMP", "TMP_OKA_EMP_TMOVSAIITENS_TEMP", "TMP_OKA_EMP_TMOVENT_TEMP",
                          "TMP_OKA_EMP_TMOVENTITENS_TEMP"})
      EXPECT_EQ(FSessao.Conexao().ValorSQL(std::string("select count(*) from ") + t).AsInt64Def(), 0)
          << prPasso << ": " << t << " keeps staged rows";
  }
};

// Five exits (several natures and CSTs on one note, ICMS, ST, IPI, freight on the note), a new
// customer; the same file again (each note replaced by the file's); a changed file (one item fewer);
// the other company's file.
TEST_F(LeiautePadraoSessao, ExitsStoreTheSameRowsByBothRoads) {
  std::vector<std::string> m, s;
  auto wArquivo = [&](const char* prCNPJEmp, bool prMenos) {
    std::vector<std::string> w{
        Saida(prCNPJEmp, "12.345.678/0001-90", "201", "5102", "1000.00", "1000.00", "180.00", "0", "0"),
        Saida(prCNPJEmp, "12.345.678/0001-90", "201", "5405", "2500.50", "0", "0", "0", "0"),
        Saida(prCNPJEmp, "12.345.678/0001-90", "202", "5102", "1234.56", "1234.56", "222.22", "0", "123.46"),
        Saida(prCNPJEmp, "33.444.555/0001-81", "203", "6102", "4321.09", "4321.09", "518.53", "0", "0"),
        Saida(prCNPJEmp, "12.345.678/0001-90", "204", "5405", "1500.00", "0", "0", "120.00", "0"),
        Saida(prCNPJEmp, "12.345.678/0001-90", "205", "5102", "9876.54", "9876.54", "1777.78", "0", "0")};
    if (prMenos) w.erase(w.begin() + 1);
    return w;
  };
  Grava(wArquivo(cCNPJ1, false));
  Importa<TImportacaoLancamentoSaidaMGR>(1, m, s);
  ConfereMensagens(m, s, "primeira importação");
  Compara("primeira importação");
  Importa<TImportacaoLancamentoSaidaMGR>(1, m, s);
  ConfereMensagens(m, s, "a mesma de novo");
  Compara("a mesma de novo");
  Grava(wArquivo(cCNPJ1, true));
  Importa<TImportacaoLancamentoSaidaMGR>(1, m, s);
  ConfereMensagens(m, s, "com um item a menos");
  Compara("com um item a menos");
  Grava(wArquivo(cCNPJ2, false));
  Importa<TImportacaoLancamentoSaidaMGR>(2, m, s);
  ConfereMensagens(m, s, "outra empresa");
  Compara("outra empresa");
}

// Files of exits and of entries with faults the review finds in each document: a note without its
// participant, a note with a line of an interstate nature for a participant of the company's state,
// a note whose access key fails its check digit, beside a sound note with a sound key. Both roads
// tell the same lines in the same order and store the same rows; the findings are warnings, so the
// four notes are stored by both.
TEST_F(LeiautePadraoSessao, FaultyDocumentsGetTheSameLinesByBothRoads) {
  std::vector<std::string> m, s;
  const char* cCliente = "12.345.678/0001-90";
  const char* cFornecedor = "98.765.432/0001-98";
  auto wConfere = [&](const std::vector<const char*>& prLinhas, const char* prTabela, const std::string& prPasso) {
    ConfereMensagens(m, s, prPasso);
    for (const char* t : prLinhas)
      EXPECT_NE(std::find(m.begin(), m.end(), t), m.end()) << prPasso << ": " << t;
    EXPECT_EQ(std::find(m.begin(), m.end(), std::string("Lançamento - chave 1: chave NFe inválida!")), m.end())
        << prPasso;
    Compara(prPasso);
    EXPECT_EQ(FSessao.Conexao().ValorSQL(std::string("select count(*) from ") + prTabela).AsInt64Def(), 4) << prPasso;
  };
  Grava({Saida(cCNPJ1, cCliente, "401", "5102", "1000.00", "1000.00", "180.00", "0", "0",
               {{185, "35240311222333000181550010000004011000004012"}}),
         Saida(cCNPJ1, "", "402", "5102", "2500.50", "2500.50", "450.09", "0", "0"),
         Saida(cCNPJ1, cCliente, "403", "5102", "1234.56", "1234.56", "222.22", "0", "0"),
         Saida(cCNPJ1, cCliente, "403", "6102", "4321.09", "4321.09", "518.53", "0", "0"),
         Saida(cCNPJ1, cCliente, "404", "5102", "9876.54", "9876.54", "1777.78", "0", "0",
               {{185, "35240311222333000181550010000004041000004040"}})});
  Importa<TImportacaoLancamentoSaidaMGR>(1, m, s);
  wConfere({"Lançamento - chave '2': participante não informado.",
            "Item do lançamento de saída: chave '3', ordem '2' com natureza de operação inválida!",
            "Lançamento - chave 4: chave NFe inválida!"},
           "OKA_EMP_TMOVSAI", "saídas");

  Grava({Entrada(cCNPJ1, cFornecedor, "501", "1102", "1000.00", "180.00",
                 {{171, "35240398765432000198550010000005011000005013"}}),
         Entrada(cCNPJ1, "", "502", "1102", "2500.50", "450.09"),
         Entrada(cCNPJ1, cFornecedor, "503", "1102", "1234.56", "222.22"),
         Entrada(cCNPJ1, cFornecedor, "503", "2102", "4321.09", "518.53"),
         Entrada(cCNPJ1, cFornecedor, "504", "1102", "9876.54", "1777.78",
                 {{171, "35240398765432000198550010000005041000005041"}})});
  Importa<TImportacaoLancamentoEntradaMGR>(1, m, s);
  wConfere({"Lançamento - chave '2': participante não informado.",
            "Item do lançamento de entrada: chave '3', ordem '2' com natureza de operação inválida!",
            "Lançamento - chave 4: chave NFe inválida!"},
           "OKA_EMP_TMOVENT", "entradas");
}

// Five entries: several natures and CSTs on one note with ICMS, IPI and ST, cost-centre pairs on a
// line, PIS and IR withheld on a note, freight on the note, a new supplier; the same file again
// (each note replaced by the file's); a changed file (one item fewer); the other company's file.
TEST_F(LeiautePadraoSessao, EntriesStoreTheSameRowsByBothRoads) {
  for (auto* b : {&FMemoria, &FSessao}) {
    for (int e : {1, 2})
      b->Conexao().ExecSQL("INSERT INTO TEMPRESAS_REF (BDCODEMP, BDREFEMP, BDCODCENTROS) VALUES (" + std::to_string(e) +
                           ", 202401, 7)");
    b->Conexao().ExecSQL("INSERT INTO CENTROS_TPCC (BDCODCENTRO, BDCODTPCC, BDNOMCTA, BDTIPCTA) VALUES (7, 11, 'VENDAS', 1)");
    b->Conexao().ExecSQL(
        "INSERT INTO CENTROS_TPCC (BDCODCENTRO, BDCODTPCC, BDNOMCTA, BDTIPCTA) VALUES (7, 12, 'ADMINISTRATIVO', 1)");
  }
  std::vector<std::string> m, s;
  auto wArquivo = [&](const char* prCNPJEmp, bool prMenos) {
    std::vector<std::string> w{
        Entrada(prCNPJEmp, "98.765.432/0001-98", "301", "1102", "1000.00", "180.00",
                {{23, "1000.00"}, {24, "100.00"}, {63, "VENDAS"}, {64, "60"}, {65, "ADMINISTRATIVO"}, {66, "40"}}),
        Entrada(prCNPJEmp, "98.765.432/0001-98", "301", "1403", "2500.50", "0",
                {{14, "0"}, {15, "0"}, {18, "2500.50"}, {20, "2500.50"}, {21, "18"}, {22, "120.00"}}),
        Entrada(prCNPJEmp, "98.765.432/0001-98", "302", "1102", "1234.56", "222.22", {{113, "1.00"}, {224, "2.00"}}),
        Entrada(prCNPJEmp, "44.555.666/0001-99", "303", "1102", "4321.09", "777.80"),
        Entrada(prCNPJEmp, "98.765.432/0001-98", "304", "1102", "9876.54", "1777.78",
                {{63, "ADMINISTRATIVO"}, {64, "100"}})};
    if (prMenos) w.erase(w.begin() + 1);
    return w;
  };
  Grava(wArquivo(cCNPJ1, false));
  Importa<TImportacaoLancamentoEntradaMGR>(1, m, s);
  ConfereMensagens(m, s, "primeira importação");
  Compara("primeira importação");
  for (const char* t : {"OKA_EMP_TMOVCCENT", "OKA_EMP_TMOVENTRET"})
    EXPECT_GT(FSessao.Conexao().ValorSQL(std::string("select count(*) from ") + t).AsInt64Def(), 0) << t;
  Importa<TImportacaoLancamentoEntradaMGR>(1, m, s);
  ConfereMensagens(m, s, "a mesma de novo");
  Compara("a mesma de novo");
  Grava(wArquivo(cCNPJ1, true));
  Importa<TImportacaoLancamentoEntradaMGR>(1, m, s);
  ConfereMensagens(m, s, "com um item a menos");
  Compara("com um item a menos");
  Grava(wArquivo(cCNPJ2, false));
  Importa<TImportacaoLancamentoEntradaMGR>(2, m, s);
  ConfereMensagens(m, s, "outra empresa");
  Compara("outra empresa");
}


// The direction of each line's nature against the states of company and participant, when the
// participant's state is known and when it is not: a customer (supplier) of the company's state and
// one of another state, one whose city code is missing from the city table, one registered without
// city (as the command that registers a participant by its document leaves it), one with a missing
// city but its own state. Each has a note with a line of an internal and one of an interstate
// nature; the file's state column says what a file may say. A participant whose state is not known
// has no nature checked; otherwise the participant's own state, else its city's, decides. Both roads
// store the same rows and tell the same lines: a first run, the same file again, the other company.
// One note per case, numbered from prPrimeiro in the order of the table, each with a line within the
// state (1102 or 5102) and one to another state (2102 or 6102), the participant's state in the file
// as the case gives it.
template <class TCasos>
std::vector<std::string> NotasDentroEForaDoEstado(bool prEntradas, const char* prCNPJEmp, int prPrimeiro,
                                                  const TCasos& prCasos) {
  std::vector<std::string> w;
  int n = prPrimeiro;
  for (const auto& c : prCasos) {
    const std::string wNum = std::to_string(n++);
    if (prEntradas) {
      w.push_back(Entrada(prCNPJEmp, c.Documento, wNum, "1102", "1000.00", "180.00", {{3, c.UFArquivo}}));
      w.push_back(Entrada(prCNPJEmp, c.Documento, wNum, "2102", "2345.67", "281.48", {{3, c.UFArquivo}}));
    } else {
      w.push_back(Saida(prCNPJEmp, c.Documento, wNum, "5102", "1000.00", "1000.00", "180.00", "0", "0",
                        {{3, c.UFArquivo}}));
      w.push_back(Saida(prCNPJEmp, c.Documento, wNum, "6102", "2345.67", "2345.67", "281.48", "0", "0",
                        {{3, c.UFArquivo}}));
    }
  }
  return w;
}

struct TCasoUF {
  const char* Nome;
  const char* Documento;
  const char* UFArquivo;
  std::vector<int> Invalidas;  // orders of the lines reported
};

const TCasoUF cCasosUF[] = {
    {"mesma UF", "12.345.678/0001-90", "SP", {2}},
    {"outra UF", "55.566.677/0001-83", "SC", {1}},
    {"cidade ausente da tabela", "66.677.788/0001-83", "SP", {}},
    {"sem cidade", "77.788.899/0001-83", "RJ", {}},
    {"cidade ausente, UF própria", "88.899.900/0001-63", "SP", {1}},
};

void CadastraParticipantesUF(TConexaoBanco& c) {
  c.ExecSQL("INSERT INTO TCIDADE (BDCODCID, BDNOMCID, BDCODUF, BDCODIBGE) VALUES (4205407, 'Florianópolis', 24, 4205407)");
  c.ExecSQL("INSERT INTO TTERCEIRO (BDCODTER, BDNOMETER, BDCGCTER, BDCODCID) VALUES (47, 'Catarinense', "
            "'55.566.677/0001-83', 4205407)");
  c.ExecSQL("INSERT INTO TTERCEIRO (BDCODTER, BDNOMETER, BDCGCTER, BDCODCID) VALUES (48, 'Sem cidade cadastrada', "
            "'66.677.788/0001-83', 9999999)");
  c.ExecSQL("INSERT INTO TTERCEIRO (BDCODTER, BDNOMETER, BDCGCTER) VALUES (49, 'Sem cidade', '77.788.899/0001-83')");
  c.ExecSQL("INSERT INTO TTERCEIRO (BDCODTER, BDNOMETER, BDCGCTER, BDCODCID, BDCODUF) VALUES (50, 'UF própria', "
            "'88.899.900/0001-63', 4299999, 24)");
}

// The lines of an invalid nature told, as "note number/line order", in the order told (the key
// of the message read back as the stored note's number).
std::vector<std::string> NaturezasInvalidas(const std::vector<std::string>& prMensagens, TConexaoBanco& prConexao,
                                            const char* prTabela, int prEmp) {
  std::vector<std::string> w;
  for (const auto& m : prMensagens) {
    if (m.find("com natureza de operação inválida!") == std::string::npos) continue;
    const size_t c = m.find("chave '"), o = m.find("ordem '");
    if (c == std::string::npos || o == std::string::npos) continue;
    const std::string wChave = m.substr(c + 7, m.find('\'', c + 7) - c - 7);
    const Variant n = prConexao.ValorSQL(std::string("select BDNUMDOCINI from ") + prTabela + " where BDCODEMP = " +
                                         std::to_string(prEmp) + " and BDCHAVE = " + wChave);
    w.push_back((n.IsNull() ? "chave " + wChave : Trim(n.AsString())) + "/" +
                m.substr(o + 7, m.find('\'', o + 7) - o - 7));
  }
  return w;
}

TEST_F(LeiautePadraoSessao, NatureAgainstTheParticipantsStateKnownOrNotIsTheSameByBothRoads) {
  CadastraParticipantesUF(FMemoria.Conexao());
  CadastraParticipantesUF(FSessao.Conexao());
  for (bool wEntradas : {false, true}) {
    const std::string wTipo = wEntradas ? "entradas" : "saídas";
    // One note per case, numbered 701 on in the order of the table.
    auto wArquivo = [&](const char* prCNPJEmp) {
      return NotasDentroEForaDoEstado(wEntradas, prCNPJEmp, 701, cCasosUF);
    };
    std::vector<std::string> wEsperadas;
    for (size_t k = 0; k < std::size(cCasosUF); ++k)
      for (int o : cCasosUF[k].Invalidas) wEsperadas.push_back(std::to_string(701 + k) + "/" + std::to_string(o));
    const char* wCabecalhos = wEntradas ? "OKA_EMP_TMOVENT" : "OKA_EMP_TMOVSAI";
    std::vector<std::string> m, s;
    for (const auto& [wEmp, wPasso] : std::vector<std::pair<int, std::string>>{
             {1, "primeira importação"}, {1, "a mesma de novo"}, {2, "outra empresa"}}) {
      Grava(wArquivo(wEmp == 1 ? cCNPJ1 : cCNPJ2));
      const std::string p = wTipo + ", " + wPasso;
      if (wEntradas)
        Importa<TImportacaoLancamentoEntradaMGR>(wEmp, m, s);
      else
        Importa<TImportacaoLancamentoSaidaMGR>(wEmp, m, s);
      ConfereMensagens(m, s, p);
      EXPECT_EQ(NaturezasInvalidas(m, FMemoria.Conexao(), wCabecalhos, wEmp), wEsperadas) << p << " (memória)";
      EXPECT_EQ(NaturezasInvalidas(s, FSessao.Conexao(), wCabecalhos, wEmp), wEsperadas) << p << " (sessão)";
      Compara(p);
      const char* wTabela = wEntradas ? "OKA_EMP_TMOVENTITENS" : "OKA_EMP_TMOVSAIITENS";
      EXPECT_EQ(FSessao.Conexao()
                    .ValorSQL(std::string("select count(*) from ") + wTabela + " where BDCODEMP = " + std::to_string(wEmp))
                    .AsInt64Def(),
                2 * static_cast<int64_t>(std::size(cCasosUF)))
          << p;
    }
  }
}

// A note whose participant the registry does not hold (the layout names him by a document no
// participant has; his note is stored without one) has his lines checked against the state the
// file gives him, whatever note comes before him: none (his note first in the file), one of another
// state, one of the company's state. One file of notes in the order of the table, each with a line
// of an internal and one of an interstate nature; a first run, the same file again, the other
// company.
struct TNotaParticipante {
  const char* Nome;
  const char* Documento;
  const char* UFArquivo;  // the state the file gives the participant
  int Invalida;           // the order of the line reported
};

const TNotaParticipante cNotasNaoCadastrado[] = {
    {"não cadastrado, primeiro do arquivo", "13.579.246/0001-01", "SC", 1},
    {"cadastrado de outra UF", "55.566.677/0001-83", "SP", 1},
    {"não cadastrado, depois de um de outra UF", "31.415.926/0001-71", "SP", 2},
    {"cadastrado da UF da empresa", "12.345.678/0001-90", "SP", 2},
    {"não cadastrado, depois de um da UF da empresa", "16.180.339/0001-57", "SC", 1},
};

TEST_F(LeiautePadraoSessao, ParticipantNotRegisteredHasTheFilesStateWhateverTheNoteBefore) {
  CadastraParticipantesUF(FMemoria.Conexao());
  CadastraParticipantesUF(FSessao.Conexao());
  for (bool wEntradas : {false, true}) {
    const char* wCabecalhos = wEntradas ? "OKA_EMP_TMOVENT" : "OKA_EMP_TMOVSAI";
    // One note per row, numbered 801 on in the order of the table.
    auto wArquivo = [&](const char* prCNPJEmp) {
      return NotasDentroEForaDoEstado(wEntradas, prCNPJEmp, 801, cNotasNaoCadastrado);
    };
    std::vector<std::string> wEsperadas;
    for (size_t k = 0; k < std::size(cNotasNaoCadastrado); ++k)
      wEsperadas.push_back(std::to_string(801 + k) + "/" + std::to_string(cNotasNaoCadastrado[k].Invalida));
    std::vector<std::string> m, s;
    for (const auto& [wEmp, wPasso] : std::vector<std::pair<int, std::string>>{
             {1, "primeira importação"}, {1, "a mesma de novo"}, {2, "outra empresa"}}) {
      Grava(wArquivo(wEmp == 1 ? cCNPJ1 : cCNPJ2));
      const std::string p = std::string(wEntradas ? "entradas" : "saídas") + ", " + wPasso;
      if (wEntradas)
        Importa<TImportacaoLancamentoEntradaMGR>(wEmp, m, s);
      else
        Importa<TImportacaoLancamentoSaidaMGR>(wEmp, m, s);
      ConfereMensagens(m, s, p);
      EXPECT_EQ(NaturezasInvalidas(m, FMemoria.Conexao(), wCabecalhos, wEmp), wEsperadas) << p << " (memória)";
      EXPECT_EQ(NaturezasInvalidas(s, FSessao.Conexao(), wCabecalhos, wEmp), wEsperadas) << p << " (sessão)";
      Compara(p);
    }
  }
}

}  // namespace LeiautePadraoSessaoTest_
}  // namespace escrita
