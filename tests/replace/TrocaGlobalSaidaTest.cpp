// The global replace of stored exits, in what only exits carry: the SAT equipment of CF-e SAT
// coupons and its filter, the D400 summaries of passenger tickets, the CPRB activity of the items,
// the F500 rows, FUNDAP and energy type; an archived period is never replaced. Each run twice (the
// second changes nothing), another company's exits untouched, the ledger and orphan checks after
// each.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "entries/sped/uOKA_EMP_TD400.h"
#include "entries/sped/uOKA_EMP_TF500SAI.h"
#include "entries/taxes/uOKA_EMP_TMOVITENSCTR.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "platform/rtl/StrUtils.h"
#include "redz/uOKA_BASE_TEQUIPASATDBMGR.h"
#include "replace/uTrocaGlobalSaidaMGR.h"
#include "support/BancoTeste.h"
#include "support/CenarioLivros.h"
#include "support/ConferenciaLivros.h"
#include "support/OrfaosDocumentos.h"

namespace escrita {
namespace TrocaGlobalSaidaTest_ {

using teste::TCenarioLivros;
using teste::TDocumentoCenario;

class TrocaGlobalSaida : public ::testing::Test {
protected:
  teste::TBancoTeste FBanco;
  std::unique_ptr<TCenarioLivros> FCenario;
  TComponent FDono{nullptr};

  void SetUp() override { FCenario = std::make_unique<TCenarioLivros>(FBanco.Conexao()); }
  TConexaoBanco& Con() { return FBanco.Conexao(); }

  TTrocaGlobalSaidaMGR* Troca() {
    auto* t = TTrocaGlobalSaidaMGR::CreateMgr(&FDono);
    t->SetEmpresa(TCenarioLivros::cEmpresa);
    t->SetDataIni(EncodeDate(2024, 3, 1));
    t->SetDataFim(EncodeDate(2024, 3, 31));
    return t;
  }

  std::vector<std::string> Linhas(const std::string& prSQL) {
    std::vector<std::string> w;
    for (const auto& l : Con().ConsultaSQL(prSQL)) {
      std::string x;
      for (const auto& v : l) x += (x.empty() ? "" : " ") + (v.IsNull() ? std::string("-") : Trim(v.AsString()));
      w.push_back(x);
    }
    return w;
  }

  void ConfereLivros() {
    EXPECT_TRUE(teste::LivrosConferem(Con()));
    const auto o = teste::OrfaosDocumentos(Con());
    EXPECT_TRUE(o.empty()) << teste::DescreveOrfaos(o);
  }

  // The company's SAT equipment prCodigo with its serial, as the registry screen saves it.
  void Equipamento(int prEmpresa, int prCodigo, const std::string& prSerie) {
    auto* m = TOKA_BASE_TEQUIPASATMGR::CreateMgr(&FDono, true, false, false);
    m->CommandText("select * from OKA_BASE_TEQUIPASAT where BDCODEMP = " + std::to_string(prEmpresa));
    m->Append();
    m->FN("BDCODEMP").SetAsInteger(prEmpresa);
    m->FN("BDCODEQUIPSAT").SetAsInteger(prCodigo);
    m->FN("BDNRSERIE").SetAsString(prSerie);
    m->Post();
  }

  // The D400 summary of exit prChave (code 0: none given), as the exit screen saves it.
  void ResumoD400(int prChave, int prCodigo) {
    auto* m = TOKA_EMP_TD400SAIMGR::CreateMgr(&FDono, true);
    m->CommandText("select * from OKA_EMP_TD400SAI where BDCODEMP = 7 and BDCHAVE = " + std::to_string(prChave));
    m->Append();
    m->FN("BDCODEMP").SetAsInteger(TCenarioLivros::cEmpresa);
    m->FN("BDCHAVE").SetAsInteger(prChave);
    if (prCodigo > 0) m->FN("BDCODIGO").SetAsInteger(prCodigo);
    m->Post();
  }

  // The CPRB activity row of item prOrdem of exit prChave (0: the row without an activity).
  void AtividadeItem(int prChave, int prOrdem, int prAtividade) {
    auto* m = TOKA_EMP_TMOVSAIITENSCTRMGR::CreateMgr(&FDono, true);
    m->CommandText("select * from OKA_EMP_TMOVSAIITENSCTR where BDCODEMP = 7 and BDCHAVE = " + std::to_string(prChave));
    m->Append();
    m->FN("BDCODEMP").SetAsInteger(TCenarioLivros::cEmpresa);
    m->FN("BDCHAVE").SetAsInteger(prChave);
    m->FN("BDORDEM").SetAsInteger(prOrdem);
    if (prAtividade > 0) m->FN("BDORDENATVPREV").SetAsInteger(prAtividade);
    m->Post();
  }

  // An exit of the scenario of model prModelo under key prChave.
  static TDocumentoCenario Saida(int prChave, int prModelo, int prEquipamento = 0) {
    auto d = TCenarioLivros::SaidaPadrao();
    d.Chave = prChave;
    d.Numero = std::to_string(prChave);
    d.Modelo = prModelo;
    d.EquipamentoSAT = prEquipamento;
    return d;
  }

  // Another company's exit of model prModelo with its postings (saved, then transferred there).
  std::vector<std::string> OutraEmpresa(int prModelo, int prEquipamento = 0) {
    auto d = Saida(90, prModelo, prEquipamento);
    FCenario->Grava(d);
    FCenario->Transfere(d);
    return EstadoOutraEmpresa();
  }
  std::vector<std::string> EstadoOutraEmpresa() {
    auto w = Linhas("select BDCHAVE, BDMODELO, BDCODEQUIPSAT, BDFUNDAP, BDTIPOENERGIA, BDCODTIPO from OKA_EMP_TMOVSAI "
                    "where BDCODEMP = 9 order by 1");
    for (auto& l : Linhas("select BDCHAVE, BDCODIGO from OKA_EMP_TD400SAI where BDCODEMP = 9")) w.push_back(l);
    for (auto& l : Linhas("select BDCHAVE, BDORDEM, BDORDENATVPREV from OKA_EMP_TMOVSAIITENSCTR where BDCODEMP = 9"))
      w.push_back(l);
    for (auto& l : Linhas("select l.BDCHAVE, l.BDDEBITO, l.BDCREDITO, cast(l.BDVALOR as varchar(20)) from "
                          "QNAB_EMPRESAS_TLAN l where l.BDCODEMP = 9 order by 1"))
      w.push_back(l);
    return w;
  }
};

// A period archived for the company: the run is refused with one line before anything is read, and
// nothing changes (not even the replace's mark on the headers).
TEST_F(TrocaGlobalSaida, PeriodoArquivadoNaoTrocaNada) {
  Equipamento(7, 1, "900001");
  FCenario->Grava(Saida(30, 59));
  Con().ExecSQL("INSERT INTO TARQUIVAMENTO_PERIODO (BDCODEMP, BDDATAINI, BDDATAFIM) VALUES (7, '2024-01-01', '2024-03-10')");
  const std::string cLeitura = "select BDCHAVE, BDCODEQUIPSAT, BDCODTIPO from OKA_EMP_TMOVSAI where BDCODEMP = 7";
  const auto wAntes = Linhas(cLeitura);
  auto* t = Troca();
  t->FEquipamentoSATPar = {"", "1"};
  EXPECT_FALSE(t->Execute());
  EXPECT_EQ(t->GetMensagem(), "Período arquivado para a empresa 7: nada foi trocado.");
  EXPECT_TRUE(t->GetScript().empty());
  EXPECT_EQ(Linhas(cLeitura), wAntes);
  ConfereLivros();
}

// The SAT equipment: an empty de reaches the model-59 exits without equipment (none given, or 0)
// and not those of another model nor those of another equipment; the coupon saved with the new
// equipment holds the same header. An empty SAT filter adds no condition; a set one restricts
// every statement of the run, the inherited ones included (here the nature of the items).
TEST_F(TrocaGlobalSaida, EquipamentoSATEFiltro) {
  Equipamento(7, 1, "900001");
  Equipamento(7, 2, "900002");
  Equipamento(9, 1, "900009");
  const auto wOutra = OutraEmpresa(59);
  FCenario->Grava(Saida(30, 59));      // no equipment
  FCenario->Grava(Saida(31, 59, 1));   // equipment 1
  FCenario->Grava(Saida(32, 55));      // an NF-e
  Con().ExecSQL("update OKA_EMP_TMOVSAI set BDCODEQUIPSAT = 0 where BDCODEMP = 7 and BDCHAVE = 32");
  const std::string cLeitura = "select BDCHAVE, BDMODELO, BDCODEQUIPSAT from OKA_EMP_TMOVSAI where BDCODEMP = 7 order by 1";
  for (int wVez = 1; wVez <= 2; ++wVez) {
    SCOPED_TRACE(wVez);
    auto* t = Troca();
    t->FEquipamentoSATPar = {"", "2"};
    ASSERT_TRUE(t->Execute()) << t->GetMensagem();
    EXPECT_EQ(Linhas(cLeitura), (std::vector<std::string>{"30 59 2", "31 59 1", "32 55 0"}));
    EXPECT_EQ(EstadoOutraEmpresa(), wOutra);
    ConfereLivros();
  }
  // The coupon saved with equipment 2 from the start holds the header of the replaced one.
  FCenario->Grava(Saida(33, 59, 2));
  const std::string cCabecalho = "select BDMODELO, BDCODEQUIPSAT, BDVALORNOTA, BDCONDPGTO, BDCODSITNF from OKA_EMP_TMOVSAI "
                                 "where BDCODEMP = 7 and BDCHAVE = ";
  EXPECT_EQ(Linhas(cCabecalho + "30"), Linhas(cCabecalho + "33"));
  FCenario->Exclui(Saida(33, 59, 2));

  // The filter: empty, no condition; set, every statement.
  auto* a = Troca();
  auto* b = Troca();
  b->FEquipamentoSAT = "   ";
  EXPECT_EQ(a->GetCondicoesSQLCabecalho(tcaNenhum, "MOV", false), b->GetCondicoesSQLCabecalho(tcaNenhum, "MOV", false));
  auto* t = Troca();
  t->FEquipamentoSAT = "1";
  t->FCFOP = {std::to_string(TCenarioLivros::cNaturezaSaida), "5405000"};
  t->InicializaDadosES().FFUNDAP = {"", "0"};
  Con().ExecSQL("insert into OKA_BASE_TNATOP (BDCODNAT, BDCLASSIFICACAO, BDCONTABILIZA) values (5405000, '5.405', 'TRUE')");
  Con().ExecSQL("insert into TCONF_CONTAS_ONLINE (BDCHAVE, BDCODPLANOONLINE, BDFORMULA, BDCONTADEBPROV, BDCONTACREDPROV, "
                "BDCLASSIFBUSCA) values (77, 1, 'NATVLAN(5405000)', 1121, 3105, '03.001.000000002.000000001.A00000111')");
  ASSERT_TRUE(t->Execute()) << t->GetMensagem();
  EXPECT_EQ(t->GetQtdSelecionados(), 1);
  for (const auto& s : t->GetScript()) {
    if (s.find("update") == 0 || s.find("UPDATE") == 0) {
      EXPECT_NE(s.find("BDCODEQUIPSAT = 1"), std::string::npos) << s;
    }
  }
  EXPECT_EQ(Linhas("select i.BDCHAVE, i.BDCODNAT, h.BDFUNDAP from OKA_EMP_TMOVSAIITENS i join OKA_EMP_TMOVSAI h on "
                   "(h.BDCODEMP = i.BDCODEMP and h.BDCHAVE = i.BDCHAVE) where i.BDCODEMP = 7 and i.BDORDEM = 1 order by 1"),
            (std::vector<std::string>{"30 5102000 -", "31 5405000 TRUE", "32 5102000 -"}));
  EXPECT_EQ(EstadoOutraEmpresa(), wOutra);
  ConfereLivros();
}

// The D400 code with no de: the summaries without a code (none, or 0) take the new one, the tickets
// of models 13 to 16 without a summary get one; a summary with another code and an NF-e stay. A
// para equipment the company does not have refuses the run with its line.
TEST_F(TrocaGlobalSaida, CodigoD400SemDeCriaOsQueFaltam) {
  const auto wOutra = OutraEmpresa(13);
  for (int k : {40, 41, 42, 43}) FCenario->Grava(Saida(k, 13));
  FCenario->Grava(Saida(44, 55));
  FCenario->Grava(Saida(45, 16));
  ResumoD400(40, 0);
  ResumoD400(41, 5);
  ResumoD400(42, 0);
  Con().ExecSQL("update OKA_EMP_TD400SAI set BDCODIGO = 0 where BDCODEMP = 7 and BDCHAVE = 42");
  const std::string cLeitura = "select BDCHAVE, BDCODIGO from OKA_EMP_TD400SAI where BDCODEMP = 7 order by 1";
  for (int wVez = 1; wVez <= 2; ++wVez) {
    SCOPED_TRACE(wVez);
    auto* t = Troca();
    t->FCodigoD400 = {"", "3"};
    ASSERT_TRUE(t->Execute()) << t->GetMensagem();
    EXPECT_EQ(Linhas(cLeitura), (std::vector<std::string>{"40 3", "41 5", "42 3", "43 3", "45 3"}));
    EXPECT_EQ(EstadoOutraEmpresa(), wOutra);
    ConfereLivros();
  }
  auto* t = Troca();
  t->FCodigoD400 = {"3", "4"};
  ASSERT_TRUE(t->Execute()) << t->GetMensagem();
  EXPECT_EQ(Linhas(cLeitura), (std::vector<std::string>{"40 4", "41 5", "42 4", "43 4", "45 4"}));
  auto* e = Troca();
  e->FEquipamentoSATPar = {"", "8"};
  EXPECT_FALSE(e->Execute());
  EXPECT_NE(e->GetMensagem().find("Inconsistência"), std::string::npos) << e->GetMensagem();
  ASSERT_FALSE(e->GetInconsistencias()->Itens().empty());
  EXPECT_EQ(e->GetInconsistencias()->Itens().front().FMensagem,
            "Troca global recusada: equipamento SAT 8 não cadastrado para a empresa.");
  ConfereLivros();
}

// The CPRB activity: with no de, the items with an empty activity are updated and those without a
// row get one; with a de, only the items of that activity change and no row is added; with no para
// the activity is removed (NULL). Items of an NF-e stay.
TEST_F(TrocaGlobalSaida, AtividadeCPRBDosItens) {
  const auto wOutra = OutraEmpresa(57);
  FCenario->Grava(Saida(50, 57));
  FCenario->Grava(Saida(51, 55));
  AtividadeItem(50, 1, 0);
  const std::string cLeitura =
      "select BDCHAVE, BDORDEM, BDORDENATVPREV from OKA_EMP_TMOVSAIITENSCTR where BDCODEMP = 7 order by 1, 2";
  for (int wVez = 1; wVez <= 2; ++wVez) {
    SCOPED_TRACE(wVez);
    auto* t = Troca();
    t->FAtividadeCPRB = {"", "12"};
    ASSERT_TRUE(t->Execute()) << t->GetMensagem();
    EXPECT_EQ(Linhas(cLeitura), (std::vector<std::string>{"50 1 12", "50 2 12"}));
    EXPECT_EQ(EstadoOutraEmpresa(), wOutra);
    ConfereLivros();
  }
  Con().ExecSQL("delete from OKA_EMP_TMOVSAIITENSCTR where BDCODEMP = 7 and BDORDEM = 2");
  auto* t = Troca();
  t->FAtividadeCPRB = {"12", "13"};
  ASSERT_TRUE(t->Execute()) << t->GetMensagem();
  EXPECT_EQ(Linhas(cLeitura), (std::vector<std::string>{"50 1 13"}));
  auto* n = Troca();
  n->FAtividadeCPRB = {"13", ""};
  ASSERT_TRUE(n->Execute()) << n->GetMensagem();
  EXPECT_EQ(Linhas(cLeitura), (std::vector<std::string>{"50 1 -"}));
  EXPECT_EQ(EstadoOutraEmpresa(), wOutra);
  ConfereLivros();
}

// The CPRB activity from none to none: the item whose row has no activity keeps it empty, the item
// without a row gets none (no row without an activity is added), an item with an activity stays.
TEST_F(TrocaGlobalSaida, AtividadeCPRBDeNenhumaParaNenhuma) {
  FCenario->Grava(Saida(50, 57));
  FCenario->Grava(Saida(52, 57));
  AtividadeItem(50, 1, 0);
  AtividadeItem(52, 1, 12);
  for (int wVez = 1; wVez <= 2; ++wVez) {
    SCOPED_TRACE(wVez);
    auto* t = Troca();
    t->FAtividadeCPRB = {"0", ""};
    ASSERT_TRUE(t->Execute()) << t->GetMensagem();
    EXPECT_EQ(Linhas("select BDCHAVE, BDORDEM, BDORDENATVPREV from OKA_EMP_TMOVSAIITENSCTR where BDCODEMP = 7 order by "
                     "1, 2"),
              (std::vector<std::string>{"50 1 -", "52 1 12"}));
    ConfereLivros();
  }
}

// FUNDAP with an empty de reaches only the exits without a value; the energy type from none to 2;
// both over the run's exits only.
TEST_F(TrocaGlobalSaida, FUNDAPETipoDeEnergia) {
  const auto wOutra = OutraEmpresa(55);
  FCenario->Grava(Saida(60, 55));
  FCenario->Grava(Saida(61, 55));
  Con().ExecSQL("update OKA_EMP_TMOVSAI set BDFUNDAP = 'FALSE' where BDCODEMP = 7 and BDCHAVE = 61");
  const std::string cLeitura = "select BDCHAVE, BDFUNDAP, BDTIPOENERGIA from OKA_EMP_TMOVSAI where BDCODEMP = 7 order by 1";
  for (int wVez = 1; wVez <= 2; ++wVez) {
    SCOPED_TRACE(wVez);
    auto* t = Troca();
    auto& d = t->InicializaDadosES();
    d.FFUNDAP = {"", "0"};
    d.FTIPOENERGIA = {"", "2"};
    ASSERT_TRUE(t->Execute()) << t->GetMensagem();
    EXPECT_EQ(Linhas(cLeitura), (std::vector<std::string>{"60 TRUE 2", "61 FALSE 2"}));
    EXPECT_EQ(EstadoOutraEmpresa(), wOutra);
    ConfereLivros();
  }
  // Without the pairs created, nothing of them is applied.
  auto* t = Troca();
  t->FEspecie = {"", "NFE"};
  ASSERT_TRUE(t->Execute()) << t->GetMensagem();
  EXPECT_EQ(Linhas(cLeitura), (std::vector<std::string>{"60 TRUE 2", "61 FALSE 2"}));
}

// The tax totals of the exits per payment condition and nature: of the de condition with nature 0,
// of one nature above 0, all below 0.
TEST_F(TrocaGlobalSaida, TotaisPorCondicaoENatureza) {
  auto a = Saida(70, 55);
  auto b = Saida(71, 55);
  b.CondPgto = 1;
  FCenario->Grava(a);
  FCenario->Grava(b);
  auto* t = Troca();
  auto wTotais = [&](int prNat, int prCond) {
    std::vector<std::string> w;
    for (const auto& l : Con().ConsultaSQL(t->GetSQLNotasPgto(prNat, prCond)))
      w.push_back(std::to_string(l[1].AsInt64Def()) + " " + std::to_string(l[2].AsInt64Def()));
    return w;
  };
  EXPECT_EQ(wTotais(0, 1), std::vector<std::string>{"1 5102000"});
  EXPECT_EQ(wTotais(5102000, 0), (std::vector<std::string>{"0 5102000", "1 5102000"}));
  EXPECT_EQ(wTotais(-1, 0).size(), 2u);
  EXPECT_TRUE(wTotais(5405000, 0).empty());
}

}  // namespace TrocaGlobalSaidaTest_
}  // namespace escrita
