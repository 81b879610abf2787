// The Simples Nacional base builder on copies of the template database: the company's configuration
// rows by nature, read as the plan run's builder reads them for a plan row's new nature.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/uOKA_BASE_TNATOPCONFSNDBMGR.h"
#include "plans/scripts/DadosScriptSimplesNacional.h"
#include "plans/uOKA_BASE_TPLANOACOESTROCADBMGR.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/dao/Conexao.h"
#include "support/BancoTeste.h"

namespace escrita {
namespace DadosScriptSimplesNacionalTest {

// One configuration row of nature 5102000 (plan 1, activity 1): configuration, base, preponderant
// flag and the PIS tax type.
struct TConfSN {
  int Conf, Base;
  const char* Preponderante;
  int TipoPIS;
};

struct TCasoConf {
  const char* Nome;
  const char* NaoLevarSN;  // the nature's flag (nullptr: not set)
  std::vector<TConfSN> Linhas;
  bool Resultado;
  int Base, Conf, TipoPIS;
  const char* Erro;  // "" when none
};

class DadosScriptSimplesNacional : public ::testing::TestWithParam<TCasoConf> {
protected:
  teste::TBancoTeste FBanco;
  TOKA_BASE_TPLANOACOESTROCAMGR* FPlano = TOKA_BASE_TPLANOACOESTROCAMGR::CreateMgr(nullptr, false, false);
  void TearDown() override { delete FPlano; }
  void SQL(const std::string& s) { FBanco.Conexao().ExecSQL(s); }
};

TEST_P(DadosScriptSimplesNacional, ConfiguracaoDaNovaNatureza) {
  const TCasoConf& c = GetParam();
  SQL("INSERT INTO TEMPRESAS (BDCODEMP, BDNOMEMP, BDCODCID, BDCODENQFED, BDCOMERCIO) VALUES (1, 'A', 100, 1, 'TRUE')");
  SQL(std::string("INSERT INTO OKA_BASE_TNATOP (BDCODNAT, BDNAOLEVARSN) VALUES (5102000, ") +
      (c.NaoLevarSN ? std::string("'") + c.NaoLevarSN + "'" : "null") + ")");
  // Another nature's preponderant row, which must never be taken.
  SQL("INSERT INTO OKA_BASE_TNATOP (BDCODNAT) VALUES (5405000)");
  auto wConf = [&](int prNat, const TConfSN& l) {
    const std::string k = std::to_string(prNat) + ", 1, " + std::to_string(l.Conf);
    SQL("INSERT INTO OKA_BASE_TNATOPCONFSN (BDCODPLANOCONFSN, BDCODNAT, BDCODATIVSIMPNAC, BDCODCONFSN, BDCODBASESN, "
        "BDPREPONDERANTE) VALUES (1, " + k + ", " + std::to_string(l.Base) + ", '" + l.Preponderante + "')");
    // The PIS (tax 1) tax type of the configuration.
    SQL("INSERT INTO OKA_BASE_TNATOPCONFSN_TRIB (BDCODPLANOCONFSN, BDCODNAT, BDCODATIVSIMPNAC, BDCODCONFSN, "
        "BDORDEMTRIB, BDCODIMPOSTO, BDCODTIPOIMPOSTO) VALUES (1, " + k + ", 1, 1, " + std::to_string(l.TipoPIS) + ")");
  };
  wConf(5405000, {99, 99, "TRUE", 99});
  for (const TConfSN& l : c.Linhas) wConf(5102000, l);
  TInconsistencias_KVT wErros(nullptr);
  TDAOFactory* wEmpresa = AbreEmpresaSN(FPlano, 1, 202403);
  auto* b = new TDadosScriptSimplesNacional(FPlano, wEmpresa);
  b->SetInconsistencias(&wErros);
  b->Inicializa();
  b->SetCodNat("5102000");
  EXPECT_EQ(b->ConfiguraSimplesNacional(), c.Resultado);
  if (c.Resultado) {
    EXPECT_EQ(b->FCodBaseSN, c.Base);
    EXPECT_EQ(b->FCodConfSN, c.Conf);
    EXPECT_EQ(b->FCODTIPOIMPPIS, c.TipoPIS);
    EXPECT_EQ(b->FCodAtivSimpNac, 1);
    EXPECT_EQ(b->FCODPLANOCONFSN, 1);
  }
  std::vector<std::string> wEsperado;
  if (*c.Erro) wEsperado.push_back(c.Erro);
  std::vector<std::string> wVistos;
  for (int i = 0; i < wErros.Count(); ++i) wVistos.push_back(wErros.Items(i).FMensagem);
  EXPECT_EQ(wVistos, wEsperado);
  // A second call gives the same answer (the configuration is read again, not accumulated).
  wErros.Clear();
  EXPECT_EQ(b->ConfiguraSimplesNacional(), c.Resultado);
  if (c.Resultado) {
    EXPECT_EQ(b->FCodBaseSN, c.Base);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Casos, DadosScriptSimplesNacional,
    ::testing::Values(
        TCasoConf{"ForaDoSimples", "true", {{1, 1, "TRUE", 1}}, false, 0, 0, 0, ""},
        TCasoConf{"UmaLinhaNaoPreponderante", nullptr, {{3, 4, "FALSE", 5}}, true, 4, 3, 5, ""},
        TCasoConf{"SegundaPreponderante", "FALSE", {{3, 4, "FALSE", 5}, {6, 7, "TRUE", 8}}, true, 7, 6, 8, ""},
        TCasoConf{"SemLinha", nullptr, {}, false, 0, 0, 0, "Base do simples nacional não cadastrada para natureza 5102000"},
        TCasoConf{"DuasSemPreponderante", nullptr, {{3, 4, "FALSE", 5}, {6, 7, "FALSE", 8}}, false, 0, 0, 0,
                  "Não existe base preponderante para natureza 5102000"}),
    [](const ::testing::TestParamInfo<TCasoConf>& i) { return std::string(i.param.Nome); });

}  // namespace DadosScriptSimplesNacionalTest
}  // namespace escrita
