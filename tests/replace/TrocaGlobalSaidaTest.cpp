// The global replace of stored exits, in what only exits carry: the SAT equipment of CF-e SAT
// coupons and its filter, the D400 summaries of passenger tickets, the CPRB activity of the items,
// the F500 rows, FUNDAP and energy type; an archived period is never replaced. Each run twice (the
// second changes nothing), another company's exits untouched, the ledger and orphan checks after
// each.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "entries/sped/uOKA_EMP_TD400.h"
#include "import/framework/uUtilImportacao_Padrao_YK_Treeview.h"
#include "import/other/CFeSatTeste.h"
#include "import/other/uImportacaoSATCFeMGR.h"
#include "platform/kvt/Dialogos.h"
#include "platform/kvt/PackagesUtil.h"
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
  FCenario->Grava(Saida(34, 59));      // equipment 0, as an older version of the screen saved it
  Con().ExecSQL("update OKA_EMP_TMOVSAI set BDCODEQUIPSAT = 0 where BDCODEMP = 7 and BDCHAVE in (32, 34)");
  const std::string cLeitura = "select BDCHAVE, BDMODELO, BDCODEQUIPSAT from OKA_EMP_TMOVSAI where BDCODEMP = 7 order by 1";
  for (int wVez = 1; wVez <= 2; ++wVez) {
    SCOPED_TRACE(wVez);
    auto* t = Troca();
    t->FEquipamentoSATPar = {"", "2"};
    ASSERT_TRUE(t->Execute()) << t->GetMensagem();
    EXPECT_EQ(Linhas(cLeitura), (std::vector<std::string>{"30 59 2", "31 59 1", "32 55 0", "34 59 2"}));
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
            (std::vector<std::string>{"30 5102000 -", "31 5405000 TRUE", "32 5102000 -", "34 5102000 -"}));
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

// The SAT equipment of the coupons a CF-e SAT import staged, replaced in the import's review
// before the user confirms it: only the session's rows change (nothing is stored before the
// confirmation), twice the same; another pair, or a para equipment the company has not registered,
// is refused with its line and the session stays; the confirmed coupon holds what the same coupon
// from that equipment, imported by the other company, holds.
class TrocaGlobalSaidaSessaoSAT : public ::testing::Test {
protected:
  teste::TBancoTeste FBanco;
  std::unique_ptr<TComponent> FDono = std::make_unique<TComponent>(nullptr);
  TRespondedorRoteiro FRoteiro;
  std::unique_ptr<TInstalaRespondedor> FInstala;
  std::filesystem::path FPasta;
  std::vector<std::string> FRetidas;

  void SetUp() override {
    FInstala = std::make_unique<TInstalaRespondedor>(FRoteiro);
    FRoteiro.SetOkAutomatico(true);
    FPasta = std::filesystem::path(FBanco.Arquivo() + ".cfe");
    std::filesystem::create_directories(FPasta);
    auto& c = FBanco.Conexao();
    c.ExecSQL("INSERT INTO TCIDADE (BDCODCID, BDNOMCID, BDCODUF, BDCODIBGE) VALUES (3550308, 'São Paulo', 26, 3550308)");
    for (const char* e : {"1, 'Supermercado', 3550308, 26, '12.345.678/0001-95'", "2, 'Filial', 3550308, 26, '11.222.333/0001-81'"})
      c.ExecSQL(std::string("INSERT INTO TEMPRESAS (BDCODEMP, BDNOMEMP, BDCODCID, BDCODUF, BDCNPJEMP, BDCODCONFICMSSPED) "
                            "VALUES (") + e + ", 1)");
    c.ExecSQL("INSERT INTO TTERCEIRO (BDCODTER, BDNOMETER, BDCGCTER, BDCODCID, BDCODUF) VALUES (70, 'CONSUMIDOR', "
              "'000.000.000-00', 3550308, 26)");
    for (int n : {5102000, 5405000, 5929000})
      c.ExecSQL("UPDATE OR INSERT INTO OKA_BASE_TNATOP (BDCODNAT, BDCLASSIFICACAO) VALUES (" + std::to_string(n) + ", '" +
                std::to_string(n / 1000) + "') MATCHING (BDCODNAT)");
    // The devices as the registry screen saves them: company 1's two, company 2's the second one.
    for (const auto& [wEmp, wCodigo, wSerie] : {std::tuple<int, int, const char*>{1, 40, "900004019"},
                                                std::tuple<int, int, const char*>{1, 41, "900000010"},
                                                std::tuple<int, int, const char*>{2, 41, "900000010"}}) {
      auto* m = TOKA_BASE_TEQUIPASATMGR::CreateMgr(FDono.get(), true, false, false);
      m->CommandText("select * from OKA_BASE_TEQUIPASAT where BDCODEMP = " + std::to_string(wEmp));
      m->Append();
      m->FN("BDCODEMP").SetAsInteger(wEmp);
      m->FN("BDCODEQUIPSAT").SetAsInteger(wCodigo);
      m->FN("BDNRSERIE").SetAsString(wSerie);
      m->FN("BDNRCAIXA").SetAsInteger(1);
      m->FN("BDDATAINIOBRI").SetAsDateTime(EncodeDate(2024, 1, 1));
      m->Post();
    }
  }
  void TearDown() override {
    TPackagesUtil::RemoveTela("TfrImportacaoSpedTreeView");
    std::error_code e;
    std::filesystem::remove_all(FPasta, e);
  }
  std::vector<std::string> Linhas(const std::string& prSQL) {
    std::vector<std::string> w;
    for (const auto& l : FBanco.Conexao().ConsultaSQL(prSQL)) {
      std::string x;
      for (const auto& v : l) x += (x.empty() ? "" : " ") + (v.IsNull() ? std::string("-") : Trim(v.AsString()));
      w.push_back(x);
    }
    return w;
  }
  // The coupon prCupom imported into company prEmp by the CF-e SAT import.
  void Importa(int prEmp, const teste::cfe::TCupom& prCupom) {
    const auto a = FPasta / ("cfe-" + std::to_string(prEmp) + "-" + std::to_string(prCupom.Numero) + ".xml");
    std::ofstream(a, std::ios::binary) << teste::cfe::XmlCupom(prCupom);
    auto* m = TImportacaoSATCFeMGR::CreateMgr(FDono.get());
    m->setTipoImportacaoAutomatica(tiaTrovo);
    m->SetChamarThreeview(true);
    m->SetCodEmp(prEmp);
    m->SetDataIni(EncodeDate(2024, 3, 1));
    m->SetDataFim(EncodeDate(2024, 3, 31));
    m->SetTer(70);
    m->SetCodNat(5929000);
    m->SetListaArquivos({{a.string(), 0, {}}});
    m->Execute();
  }
  std::vector<std::string> Saidas(int prEmp) {
    return Linhas("select BDNUMDOCINI, BDMODELO, BDCODEQUIPSAT, cast(BDVALORNOTA as numeric(18,2)), BDCODSITNF from "
                  "OKA_EMP_TMOVSAI where BDCODEMP = " + std::to_string(prEmp) + " order by 1");
  }
};

TEST_F(TrocaGlobalSaidaSessaoSAT, EquipamentoDosCuponsDaSessaoAntesDaConfirmacao) {
  std::vector<std::string> wVisto;
  TPackagesUtil::RegistraTela("TfrImportacaoSpedTreeView", [&](const TPedidoTela& p) {
    // The review's exits, staged in their session.
    TDAOFactory* d = nullptr;
    for (TComponent* x : p.FListaDAO)
      if (auto* y = dynamic_cast<TDAOFactory*>(x); y && y->GetTableName() == "TMP_OKA_EMP_TMOVSAI_TEMP") d = y;
    ASSERT_NE(d, nullptr);
    const int wSessao = d->GetSessaoImp();
    const std::string cSessao = "select BDNUMDOCINI, BDCODEQUIPSAT from TMP_OKA_EMP_TMOVSAI_TEMP where BDSESSAO = " +
                                std::to_string(wSessao) + " order by 1";
    auto wTroca = [&] {
      auto* t = TTrocaGlobalSaidaMGR::CreateMgr(FDono.get());
      t->SetEmpresa(1);
      t->SetDataIni(EncodeDate(2024, 3, 1));
      t->SetDataFim(EncodeDate(2024, 3, 31));
      return t;
    };
    wVisto.push_back("antes " + Linhas(cSessao).at(0));
    const struct {
      const char* Caso;
      std::function<void(TTrocaGlobalSaidaMGR&)> Pares;
    } cRecusas[] = {{"outra troca", [](TTrocaGlobalSaidaMGR& t) {
                       t.FEquipamentoSATPar = {"40", "41"};
                       t.FCFOP = {"5929000", "5102000"};
                     }},
                    {"equipamento sem cadastro", [](TTrocaGlobalSaidaMGR& t) { t.FEquipamentoSATPar = {"40", "99"}; }}};
    for (const auto& c : cRecusas) {
      auto* t = wTroca();
      c.Pares(*t);
      wVisto.push_back(std::string(c.Caso) + ": " + (t->ExecuteSessaoImportacao(wSessao) ? "" : "recusada ") +
                       t->GetMensagem() + " | " + Linhas(cSessao).at(0));
    }
    for (int wVez = 1; wVez <= 2; ++wVez) {
      auto* t = wTroca();
      t->FEquipamentoSATPar = {"40", "41"};
      const bool wOk = t->ExecuteSessaoImportacao(wSessao);
      wVisto.push_back(std::to_string(wVez) + ": " + (wOk ? "" : "recusada ") + t->GetMensagem() + " " +
                       std::to_string(t->GetQtdSelecionados()) + " | " + Linhas(cSessao).at(0));
    }
    wVisto.push_back("gravadas " + Linhas("select count(*) from OKA_EMP_TMOVSAI where BDCODEMP = 1").at(0));
    ManipuladorConfirmacaoSemTela("TUtilImportacao_Sped_Treeview", &FRetidas)(p);
  });
  Importa(1, teste::cfe::Cupom(7, "20240315", "", "900004019"));
  EXPECT_EQ(wVisto,
            (std::vector<std::string>{
                "antes 7 40",
                "outra troca: recusada Troca global recusada: nas saídas da sessão da importação só o equipamento SAT é "
                "trocado. | 7 40",
                "equipamento sem cadastro: recusada Troca global recusada: equipamento SAT 99 não cadastrado na empresa. | 7 40",
                "1: Troca realizada com sucesso! 1 | 7 41", "2: Troca realizada com sucesso! 1 | 7 41", "gravadas 0"}));
  EXPECT_TRUE(FRetidas.empty()) << ::testing::PrintToString(FRetidas);
  // Company 2's same coupon, from equipment 41 (the coupons of an issuer: its own CNPJ).
  TPackagesUtil::RemoveTela("TfrImportacaoSpedTreeView");
  TPackagesUtil::RegistraTela("TfrImportacaoSpedTreeView",
                              ManipuladorConfirmacaoSemTela("TUtilImportacao_Sped_Treeview", &FRetidas));
  auto wCupom = teste::cfe::Cupom(7, "20240315", "", "900000010");
  wCupom.Emitente = "11222333000181";
  Importa(2, wCupom);
  ASSERT_EQ(Saidas(1).size(), 1u);
  EXPECT_EQ(Saidas(1), Saidas(2));
  EXPECT_EQ(Saidas(1).at(0).substr(0, 8), "7 59 41 ");
  EXPECT_TRUE(teste::LivrosConferem(FBanco.Conexao()));
  const auto o = teste::OrfaosDocumentos(FBanco.Conexao());
  EXPECT_TRUE(o.empty()) << teste::DescreveOrfaos(o);
}

}  // namespace TrocaGlobalSaidaTest_
}  // namespace escrita
