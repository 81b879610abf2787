// The Simples Nacional base builder on copies of the template database: the company's configuration
// rows by nature, read as the plan run's builder reads them for a plan row's new nature.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <memory>
#include <set>

#include "core/uOKA_BASE_TNATOPCONFSNDBMGR.h"
#include "entries/headers/uLancamentoSaidaDB.h"
#include "entries/headers/uOKA_EMP_TMOVSAISTATUS.h"
#include "entries/items/uLancamentoItemSaidaDB.h"
#include "plans/engine/PlanoTrocaTeste.h"
#include "plans/scripts/LancamentosPlanoTeste.h"
#include "plans/scripts/DadosScriptSimplesNacional.h"
#include "plans/engine/uOKA_BASE_TPLANOACOESTROCADB.h"
#include "plans/engine/uOKA_BASE_TPLANOACOESTROCADBMGR.h"
#include "plans/engine/uPlanoTrocaLancamentosDBMGR.h"
#include "platform/kvt/Dialogos.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/SQLMGR.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "platform/rtl/DateTime.h"
#include "support/BancoTeste.h"
#include "support/CenarioLivros.h"

namespace escrita {
namespace DadosScriptSimplesNacionalTest {

// One configuration row of nature 5102000 (plan 1, activity 1): configuration, base, preponderant
// flag and the PIS tax type.
struct TLinhaConfSNCaso {
  int Conf, Base;
  const char* Preponderante;
  int TipoPIS;
};

struct TCasoConf {
  const char* Nome;
  const char* NaoLevarSN;  // the nature's flag (nullptr: not set)
  std::vector<TLinhaConfSNCaso> Linhas;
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
  auto wConf = [&](int prNat, const TLinhaConfSNCaso& l) {
    const std::string k = std::to_string(prNat) + ", 1, " + std::to_string(l.Conf);
    SQL("INSERT INTO OKA_BASE_TNATOPCONFSN (BDCODPLANOCONFSN, BDCODNAT, BDCODATIVSIMPNAC, BDCODCONFSN, BDCODBASESN, "
        "BDPREPONDERANTE) VALUES (1, " + k + ", " + std::to_string(l.Base) + ", '" + l.Preponderante + "')");
    // The PIS (tax 1) tax type of the configuration.
    SQL("INSERT INTO OKA_BASE_TNATOPCONFSN_TRIB (BDCODPLANOCONFSN, BDCODNAT, BDCODATIVSIMPNAC, BDCODCONFSN, "
        "BDORDEMTRIB, BDCODIMPOSTO, BDCODTIPOIMPOSTO) VALUES (1, " + k + ", 1, 1, " + std::to_string(l.TipoPIS) + ")");
  };
  wConf(5405000, {99, 99, "TRUE", 99});
  for (const TLinhaConfSNCaso& l : c.Linhas) wConf(5102000, l);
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

// ---- the base rows of a run

using teste::TCenarioLivros;
constexpr int cPlanoSN = 75;
constexpr const char* cFamiliaSN = "teste: bases do simples nacional";
constexpr int cOutraNatureza = 5405000;

std::vector<std::string> LinhasSQL(const std::string& prSQL) {
  std::unique_ptr<TSQLMGR> q(TSQLMGR::CreateMgr(nullptr));
  q->CommandText(prSQL);
  std::vector<std::string> w;
  for (q->First(); !q->Eof(); q->Next()) {
    std::string l;
    for (int i = 0; i < q->FieldCount(); ++i)
      l += (i ? " " : "") + (q->Fields(i).IsNull() ? "null" : q->Fields(i).AsString());
    w.push_back(l);
  }
  return w;
}

class BasesSimplesNacional : public ::testing::Test {
protected:
  teste::TBancoTeste FBanco;
  std::unique_ptr<TCenarioLivros> FCenario;
  TRespondedorRoteiro FRespostas;
  std::unique_ptr<TInstalaRespondedor> FInstala;
  TComponent FDono{nullptr};

  void SetUp() override {
    FCenario = std::make_unique<TCenarioLivros>(FBanco.Conexao());
    FInstala = std::make_unique<TInstalaRespondedor>(FRespostas);
    SQL("update OKA_BASE_TNATOP set BDCONTABILIZA = 'FALSE'");
    SQL("update TEMPRESAS set BDCOMERCIO = 'TRUE'");
    SQL("UPDATE OR INSERT INTO OKA_BASE_TJUSTIFICATIVATROCA VALUES (5, 'Natureza com várias notas') MATCHING (BDCODJUS)");
    teste::NovaNaturezaPlano(FDono, cOutraNatureza);
    // Nature 5102000's configuration in plan 1 (commerce): base 4, configuration 3, tax types 11..18.
    SQL("INSERT INTO OKA_BASE_TNATOPCONFSN (BDCODPLANOCONFSN, BDCODNAT, BDCODATIVSIMPNAC, BDCODCONFSN, BDCODBASESN, "
        "BDPREPONDERANTE) VALUES (1, 5102000, 1, 3, 4, 'TRUE')");
    for (int i = 1; i <= 8; ++i)
      SQL("INSERT INTO OKA_BASE_TNATOPCONFSN_TRIB (BDCODPLANOCONFSN, BDCODNAT, BDCODATIVSIMPNAC, BDCODCONFSN, "
          "BDORDEMTRIB, BDCODIMPOSTO, BDCODTIPOIMPOSTO) VALUES (1, 5102000, 1, 3, " + std::to_string(i) + ", " +
          std::to_string(i) + ", " + std::to_string(10 + i) + ")");
  }
  void SQL(const std::string& s) { FBanco.Conexao().ExecSQL(s); }

  void Saida(int prEmpresa, int prChave, const std::vector<std::pair<int, const char*>>& prItens) {
    teste::GravaSaidaPlano(FDono, prEmpresa, prChave, prItens);
  }
  // A base row of an item as the Simples Nacional assessment leaves it.
  void Base(int prEmpresa, int prChave, int prOrdem, int prChaveSN, int prBase) {
    SQL("insert into OKA_EMP_TMOVSAISN (BDCODEMP, BDCHAVE, BDORDEM, BDCHAVESN, BDCODBASESN, BDVLRBASE) values (" +
        std::to_string(prEmpresa) + ", " + std::to_string(prChave) + ", " + std::to_string(prOrdem) + ", " +
        std::to_string(prChaveSN) + ", " + std::to_string(prBase) + ", 1)");
  }

  // A run over the company's exits, each matched row's new nature 5102000; the builder driven as
  // the item builder drives it.
  void Executa() {
    TDadosScriptSimplesNacional* wBuilder = nullptr;
    std::set<int> wFeitos;
    TPlanoTrocaLancamentosMGR::RegistraFamiliaScripts(cFamiliaSN, [&](const TLinhaPlanoPeriodo& l) {
      if (l.Rota != rppItemLanc || !wFeitos.insert(l.ChavePlano).second) return;
      if (!wBuilder) {
        wBuilder = new TDadosScriptSimplesNacional(l.Plano, AbreEmpresaSN(l.Plano, TCenarioLivros::cEmpresa, 202403));
        wBuilder->SetDAOAcoesExistentes(l.Plano->GetDAOAcoesExistentes());
        wBuilder->SetDAOSqlLancamentos(l.Linha);
        wBuilder->SetListaSqlTroca(l.Script);
        wBuilder->SetTipoLan(tltSaidas);
        wBuilder->SetChaveMin(l.Execucao->ChaveMin());
        wBuilder->SetChaveMax(l.Execucao->ChaveMax());
        wBuilder->SetInconsistencias(l.Execucao->Inconsistencias);
        wBuilder->SetTableName("OKA_EMP_TMOVSAISN");
        wBuilder->SetStatus(TOKA_EMP_TMOVSAISTATUSMGR::CreateMgr(wBuilder, false));
      }
      TDadosScriptSimplesNacional& b = *wBuilder;
      b.Inicializa();
      b.SetChaveTroca(l.ChavePlano);
      b.SetCodNat("5102000");
      if (b.ConfiguraSimplesNacional()) {
        b.ExcluirBasesSN("", "");
        b.SetScriptSimplesNacional("", "");
      }
    });
    teste::TTelaPlanoPeriodo t(cPlanoSN);
    TPlanoTrocaLancamentosMGR r(&t.Dono);
    t.Liga(r, tltSaidas);
    try {
      r.Execute(false, true);
    } catch (...) {
      TPlanoTrocaLancamentosMGR::RemoveFamiliaScripts(cFamiliaSN);
      throw;
    }
    TPlanoTrocaLancamentosMGR::RemoveFamiliaScripts(cFamiliaSN);
  }
};

// Exit 25: item 1 of the filtered nature with two base rows, item 2 of another nature with one.
// The run deletes item 1's rows only and writes one new row with the configuration's base, eight
// tax types and the item's accounting value; item 2 keeps its row; one status record (code 5) for
// the entry; another company's exit keeps its rows. A second run writes the same rows and no new
// status record (item 1 has one row now).
TEST_F(BasesSimplesNacional, SoOsItensSelecionados) {
  Saida(TCenarioLivros::cEmpresa, 25, {{TCenarioLivros::cNaturezaSaida, "1000"}, {cOutraNatureza, "200"}});
  Base(TCenarioLivros::cEmpresa, 25, 1, 1, 7);
  Base(TCenarioLivros::cEmpresa, 25, 1, 2, 8);
  Base(TCenarioLivros::cEmpresa, 25, 2, 3, 9);
  Saida(TCenarioLivros::cEmpresaDestino, 25, {{TCenarioLivros::cNaturezaSaida, "1000"}});
  Base(TCenarioLivros::cEmpresaDestino, 25, 1, 1, 7);
  Base(TCenarioLivros::cEmpresaDestino, 25, 1, 2, 8);
  teste::GravaLinhaPlano(FDono, cPlanoSN, 1, "", [&](TOKA_BASE_TPLANOACOESTROCAMGR& m) {
    m.SetTIPOLAN(tltSaidas);
    m.SetCODNAT(TCenarioLivros::cNaturezaSaida);
  });
  const std::string wBases =
      "select BDCODEMP || '.' || BDCHAVE || '.' || BDORDEM K, BDCODBASESN, cast(cast(BDVLRBASE as numeric(15,2)) as "
      "varchar(20)) V, BDCODNAT, BDCODATIVSIMPNAC, BDCODCONFSN, BDCODPLANOCONFSN, BDCODTIPOIMPPIS, BDCODTIPOIMPCOFINS, "
      "BDCODTIPOIMPCSLL, BDCODTIPOIMPICMS, BDCODTIPOIMPINSSCPP, BDCODTIPOIMPIRPJ, BDCODTIPOIMPIPI, BDCODTIPOIMPISS "
      "from OKA_EMP_TMOVSAISN order by BDCODEMP, BDCHAVE, BDORDEM, BDCODBASESN";
  for (int wVez = 1; wVez <= 2; ++wVez) {
    SCOPED_TRACE(wVez);
    Executa();
    EXPECT_EQ(LinhasSQL(wBases), (std::vector<std::string>{
                                     "7.25.1 4 1000.00 5102000 1 3 1 11 12 13 14 15 16 17 18",
                                     "7.25.2 9 1.00 null null null null null null null null null null null null",
                                     "9.25.1 7 1.00 null null null null null null null null null null null null",
                                     "9.25.1 8 1.00 null null null null null null null null null null null null",
                                 }));
    EXPECT_EQ(LinhasSQL("select BDCODEMP || '.' || BDCHAVE, BDCODJUS from OKA_EMP_TMOVSAISTATUS where BDCODJUS = 5"),
              std::vector<std::string>{"7.25 5"});
  }
}

// ---- the item builder's own run: the real families of the item lines

struct TCasoPeloItem {
  const char* Nome;
  int EnqFed;        // the company's federal classification
  bool NovaNatureza;  // the row gives a new nature (else only a payment condition)
  bool Reescreve;     // the exit's base rows are rebuilt
};

class BasesSimplesNacionalPeloItem : public BasesSimplesNacional,
                                     public ::testing::WithParamInterface<TCasoPeloItem> {
protected:
  void SetUp() override {
    TOKA_BASE_TPLANOACOESTROCAMGR::RegistraFamiliasScriptsItemLanc();
    BasesSimplesNacional::SetUp();
    // The run accounts the changed entries again: none of the natures posts.
    SQL("update OKA_BASE_TNATOP set BDCONTABILIZA = 'FALSE'");
  }
};

// Exit 25 of the company (item 1 of the filtered nature with two base rows, item 2 of another
// nature with one) and the same exit in another company. The period run goes through the item
// builder: a new nature rebuilds the bases of item 1 only; a company of federal classification 3
// keeps them (so does one without classification, which is not enrolled in Simples Nacional and
// has no configuration to miss), and a row that only changes the payment condition keeps them too. A second run (the
// items now carry the new nature) leaves the same rows; the other company is never touched.
TEST_P(BasesSimplesNacionalPeloItem, ReconstroiSoQuandoCabe) {
  const TCasoPeloItem& c = GetParam();
  SQL("update TEMPRESAS set BDCODENQFED = " + std::to_string(c.EnqFed) +
      " where BDCODEMP = " + std::to_string(TCenarioLivros::cEmpresa));
  Saida(TCenarioLivros::cEmpresa, 25, {{TCenarioLivros::cNaturezaSaida, "1000"}, {cOutraNatureza, "200"}});
  Base(TCenarioLivros::cEmpresa, 25, 1, 1, 7);
  Base(TCenarioLivros::cEmpresa, 25, 1, 2, 8);
  Base(TCenarioLivros::cEmpresa, 25, 2, 3, 9);
  Saida(TCenarioLivros::cEmpresaDestino, 25, {{TCenarioLivros::cNaturezaSaida, "1000"}});
  Base(TCenarioLivros::cEmpresaDestino, 25, 1, 1, 7);
  Base(TCenarioLivros::cEmpresaDestino, 25, 1, 2, 8);
  teste::GravaLinhaPlano(FDono, cPlanoSN, 1, "", [&](TOKA_BASE_TPLANOACOESTROCAMGR& m) {
    m.SetTIPOLAN(tltSaidas);
    m.SetCODNAT(TCenarioLivros::cNaturezaSaida);
    if (c.NovaNatureza)
      teste::ColunaPlano(m, "BDCODNATLANCACAO", 5102000);
    else
      teste::ColunaPlano(m, "BDCONDPGTOACAO", 1);
  });
  const std::string wBases =
      "select BDCODEMP || '.' || BDCHAVE || '.' || BDORDEM K, BDCODBASESN, cast(cast(BDVLRBASE as numeric(15,2)) as "
      "varchar(20)) V, BDCODNAT, BDCODCONFSN, BDCODTIPOIMPPIS, BDCODTIPOIMPISS "
      "from OKA_EMP_TMOVSAISN order by BDCODEMP, BDCHAVE, BDORDEM, BDCODBASESN";
  const std::vector<std::string> wAntes = LinhasSQL(wBases);
  const std::vector<std::string> wOutra{
      "9.25.1 7 1.00 null null null null",
      "9.25.1 8 1.00 null null null null",
  };
  for (int wVez = 1; wVez <= 2; ++wVez) {
    SCOPED_TRACE(wVez);
    teste::TTelaPlanoPeriodo t(cPlanoSN);
    t.MarcaCaixasPadrao();
    TPlanoTrocaLancamentosMGR r(&t.Dono);
    t.Liga(r, tltSaidas);
    r.ModoDono = 2;
    EXPECT_TRUE(r.Execute(false, true));
    EXPECT_EQ(t.Inconsistencias.LinhasExibicao(), std::vector<std::string>{});
    if (c.Reescreve) {
      EXPECT_EQ(LinhasSQL(wBases), (std::vector<std::string>{
                                       "7.25.1 4 1000.00 5102000 3 11 18",
                                       "7.25.2 9 1.00 null null null null",
                                       "9.25.1 7 1.00 null null null null",
                                       "9.25.1 8 1.00 null null null null",
                                   }));
      EXPECT_EQ(LinhasSQL("select BDCODEMP || '.' || BDCHAVE, BDCODJUS from OKA_EMP_TMOVSAISTATUS where BDCODJUS = 5"),
                std::vector<std::string>{"7.25 5"});
    } else {
      EXPECT_EQ(LinhasSQL(wBases), wAntes);
      EXPECT_EQ(LinhasSQL("select BDCODEMP from OKA_EMP_TMOVSAISTATUS where BDCODJUS = 5"),
                std::vector<std::string>{});
    }
    const auto wTodas = LinhasSQL(wBases);
    EXPECT_EQ(std::vector<std::string>(wTodas.end() - 2, wTodas.end()), wOutra);
  }
  // The row did reach the exit: its new nature or payment condition is stored.
  if (c.NovaNatureza)
    EXPECT_EQ(LinhasSQL("select BDCODNAT from OKA_EMP_TMOVSAIITENS where BDCODEMP = 7 and BDCHAVE = 25 order by BDORDEM"),
              (std::vector<std::string>{"5102000", std::to_string(cOutraNatureza)}));
  else
    EXPECT_EQ(LinhasSQL("select BDCONDPGTO from OKA_EMP_TMOVSAI where BDCODEMP = 7 and BDCHAVE = 25"),
              std::vector<std::string>{"1"});
}

INSTANTIATE_TEST_SUITE_P(Casos, BasesSimplesNacionalPeloItem,
                         ::testing::Values(TCasoPeloItem{"NovaNatureza", 1, true, true},
                                           TCasoPeloItem{"SegundoEnquadramento", 2, true, true},
                                           TCasoPeloItem{"EnquadramentoFederal3", 3, true, false},
                                           TCasoPeloItem{"SemEnquadramento", 0, true, false},
                                           TCasoPeloItem{"SoCondicaoDePagamento", 1, false, false}),
                         [](const ::testing::TestParamInfo<TCasoPeloItem>& i) { return std::string(i.param.Nome); });

}  // namespace DadosScriptSimplesNacionalTest
}  // namespace escrita
