// Registry rows the commands register one at a time (a service and its municipal activity, an
// office, a default accountant, a company's import inconsistency plan, its EFD Contribuições
// settings and its DACON answers of a month), registered by two runs at once: the second registers
// while the first has not ended, and each new row takes a key of its own above every stored one.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "platform/kvt/dao/CodigoNovoImportacao.h"
#include "platform/kvt/dao/Conexao.h"
#include "support/BancoTeste.h"

using namespace escrita;

namespace ChavesCadastrosTest_ {

struct TCadastro {
  const char* Nome;
  TCadastroComando Cadastro;
  int Empresa;             // 0: a registry of every company
  const char* Tabela;      // with its key column, for the rows stored
  const char* Insercao;    // the row a run writes under key {k}
  const char* DeOutra;     // a row of another company with a higher key (per-company rows), or null
};

const TCadastro cCadastros[] = {
    {"serviço", TCadastroComando::Servico, 0, "TSERVICO.BDCODSER",
     "INSERT INTO TSERVICO (BDSERVICO, BDCODSER) VALUES ('S', {k})", nullptr},
    {"atividade municipal", TCadastroComando::AtividadeMunicipal, 0, "TATVMUNICIPAL.BDCODATVM",
     "INSERT INTO TATVMUNICIPAL (BDCODMUNATVM, BDCODATVM) VALUES ('01.01', {k})", nullptr},
    {"escritório", TCadastroComando::Escritorio, 0, "TESCRITORIO.BDCODESC",
     "INSERT INTO TESCRITORIO (BDCNPJESC, BDCODESC) VALUES ('11444777000161', {k})", nullptr},
    {"contador", TCadastroComando::Contador, 0, "TCONTADOR_PADRAO.BDCODCONT",
     "INSERT INTO TCONTADOR_PADRAO (BDNOMECONT, BDCODCONT) VALUES ('Maria', {k})", nullptr},
    {"plano de inconsistências", TCadastroComando::PlanoInconsistencias, 0, "OKA_BASE_TACOESINCONS.BDCODPLANOINCONS",
     "INSERT INTO OKA_BASE_TACOESINCONS (BDDESCRICAO, BDCODPLANOINCONS) VALUES ('Empresa 1', {k})", nullptr},
    {"parâmetros da EFD Contribuições", TCadastroComando::ParametrosPisCofins, 1, "OKA_INT_TSPED_PIS_COFINS.BDCODIGO",
     "INSERT INTO OKA_INT_TSPED_PIS_COFINS (BDCODEMP, BDREFERENCIA, BDCODIGO) VALUES (1, 2024{k}, {k})",
     "INSERT INTO OKA_INT_TSPED_PIS_COFINS (BDCODEMP, BDREFERENCIA, BDCODIGO) VALUES (2, 202401, 40)"},
    {"respostas da DACON", TCadastroComando::ParametrosDacon, 1, "OKA_INT_TDACON.BDCODIGO",
     "INSERT INTO OKA_INT_TDACON (BDCODEMP, BDREFERENCIA, BDCODIGO) VALUES (1, 2014{k}, {k})",
     "INSERT INTO OKA_INT_TDACON (BDCODEMP, BDREFERENCIA, BDCODIGO) VALUES (2, 201401, 40)"},
};

// The case's row under key prChave (a month of its own for the per-company rows: one row per month).
std::string Linha(const TCadastro& k, int prChave) {
  std::string w = k.Insercao;
  const std::string c = (prChave < 10 ? "0" : "") + std::to_string(prChave);
  for (size_t p; (p = w.find("{k}")) != std::string::npos;) w.replace(p, 3, c);
  return w;
}

// The keys stored in the registry (of the case's company for per-company rows), in order.
std::vector<long long> Chaves(TConexaoBanco& prCon, const TCadastro& k) {
  const std::string t = k.Tabela;
  std::string s = "SELECT " + t.substr(t.find('.') + 1) + " FROM " + t.substr(0, t.find('.'));
  if (k.Empresa) s += " WHERE BDCODEMP = " + std::to_string(k.Empresa);
  std::vector<long long> w;
  for (const auto& l : prCon.ConsultaSQL(s + " ORDER BY 1")) w.push_back(l[0].AsInt64());
  return w;
}

TEST(ChavesCadastros, TwoRunsRegisteringAtOnceTakeKeysOfTheirOwnAboveTheStoredOnes) {
  for (const TCadastro& k : cCadastros) {
    SCOPED_TRACE(k.Nome);
    teste::TBancoTeste wBanco;
    TConexaoBanco& a = wBanco.Conexao();
    // A row registered before under key 7 (and, for the per-company rows, another company's row
    // under 40, which keys of this company need not pass over).
    a.ExecSQL(Linha(k, 7));
    if (k.DeOutra) a.ExecSQL(k.DeOutra);
    auto b = wBanco.NovaConexao();
    a.StartTransaction();
    const int wPrimeira = ChaveNovaCadastro(a, k.Cadastro, k.Empresa);
    a.ExecSQL(Linha(k, wPrimeira));
    // The second run registers while the first is still open; the first ends a moment later.
    int wSegunda = 0;
    std::string wErro;
    std::thread t([&] {
      try {
        b->StartTransaction();
        wSegunda = ChaveNovaCadastro(*b, k.Cadastro, k.Empresa);
        b->ExecSQL(Linha(k, wSegunda));
        b->Commit();
      } catch (const std::exception& e) {
        wErro = e.what();
        b->Rollback();
      }
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    a.Commit();
    t.join();
    EXPECT_EQ(wErro, "");
    EXPECT_GT(wPrimeira, 7);
    EXPECT_NE(wSegunda, wPrimeira);
    EXPECT_GT(wSegunda, 7);
    std::vector<long long> wEsperadas{7, wPrimeira, wSegunda};
    std::sort(wEsperadas.begin(), wEsperadas.end());
    EXPECT_EQ(Chaves(a, k), wEsperadas);
  }
}

}  // namespace ChavesCadastrosTest_
