// Item re-accounting of a period: which incoming and outgoing entries the set-based run lists and
// which item links it deletes (apportionment tested per item in both), the engine left untouched
// by a failed validation, the value-exchange fragments, and the service replay's item selection,
// reference-month correction and MEI test.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "entries/accounting/uProcessoRecontabilizaItemLancamento.h"
#include "entries/accounting/uProcessoRecontabilizaItemLancamentoServico.h"
#include "entries/installments/uOKA_EMP_TMOVDEDPADRAO.h"
#include "entries/items/uLancamentoItemEntradaDB.h"
#include "entries/items/uLancamentoItemServicoDB.h"
#include "platform/kvt/Ambiente.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/ControleChavesTLAN.h"
#include "platform/kvt/dao/ContabilizacaoMGR.h"
#include "platform/kvt/dao/TiposOnline.h"
#include "platform/rtl/DateTime.h"
#include "support/BancoTeste.h"

using namespace escrita;

namespace {

class RecontItemFixture_PRI : public ::testing::Test {
protected:
  teste::TBancoTeste FBanco;
  std::unique_ptr<TComponent> FDono = std::make_unique<TComponent>(nullptr);

  void Exec(const std::string& s) { FBanco.Conexao().ExecSQL(s); }
  Variant Valor(const std::string& s) { return FBanco.Conexao().ValorSQL(s); }
  std::set<int> Chaves(const std::string& s) {
    std::set<int> w;
    for (const auto& l : FBanco.Conexao().ConsultaSQL(s)) w.insert(static_cast<int>(l[0].AsInt64()));
    return w;
  }
  void RunScript(const std::vector<std::string>& prScript) {
    for (const auto& s : prScript) Exec(s);
  }

  void SetUp() override {
    TAmbiente::SetReferenciaAtual(202403);
    Exec("INSERT INTO TEMPRESAS (BDCODEMP, BDNOMEMP) VALUES (1, 'Empresa')");
    Exec("INSERT INTO OKA_BASE_TNATOP (BDCODNAT, BDCONTABILIZA) VALUES (1102, 'TRUE')");
    Exec("INSERT INTO OKA_BASE_TNATOP (BDCODNAT, BDCONTABILIZA) VALUES (1933, 'TRUE')");
    Exec("INSERT INTO OKA_BASE_TNATOP (BDCODNAT, BDCONTABILIZA) VALUES (1949, 'FALSE')");
  }
  void TearDown() override {
    TAmbiente::SetReferenciaAtual(0);
    TControleChavesTLAN::Limpa();
  }

  // Header of kind prK ("ENT" or "SAI") dated prData ('yyyy-mm-dd'), with situation prSit.
  void Cab(const std::string& prK, int prChave, const std::string& prData, int prSit = 0) {
    const std::string c = prK == "ENT" ? "BDDATAENTRADAENT" : "BDDATAEMISSAO";
    Exec("INSERT INTO OKA_EMP_TMOV" + prK + " (BDCODEMP, BDCHAVE, " + c + ", BDCODSITNF) VALUES (1, " +
         std::to_string(prChave) + ", '" + prData + "', " + std::to_string(prSit) + ")");
  }
  void Item(const std::string& prK, int prChave, int prOrdem, bool prRateado = false) {
    Exec("INSERT INTO OKA_EMP_TMOV" + prK + "ITENS (BDCODEMP, BDCHAVE, BDORDEM, BDCODNAT, BDVLRCONTAB) VALUES (1, " +
         std::to_string(prChave) + ", " + std::to_string(prOrdem) + ", '1102', 10)");
    if (prRateado)
      Exec("INSERT INTO OKA_EMP_TMOVRAT" + prK + " (BDCODEMP, BDCHAVE, BDORDEM, BDORDEMRAT, BDVALOR) VALUES (1, " +
           std::to_string(prChave) + ", " + std::to_string(prOrdem) + ", 1, 10)");
  }
  // A posting link of the item (order 0: a posting of the entry itself, no order).
  void Vinculo(const std::string& prK, int prChaveLan, int prChave, int prOrdem) {
    Exec("INSERT INTO TOL_OKA_EMP_TMOV" + prK + " (BDCHAVE, BDCODEMP, BDCHAVE" + prK + ", BDORDEM) VALUES (" +
         std::to_string(prChaveLan) + ", 1, " + std::to_string(prChave) + ", " +
         (prOrdem > 0 ? std::to_string(prOrdem) : std::string("NULL")) + ")");
  }
};

// Both kinds: 10 ordinary; 20 cancelled; 30 every item apportioned; 40 no item; 50 one apportioned
// and one ordinary item; 60 before the period; 70 after the final date.
class RecontItemPorTipo_PRI : public RecontItemFixture_PRI, public ::testing::WithParamInterface<const char*> {};

TEST_P(RecontItemPorTipo_PRI, ListaEApagaVinculosSoDoQueContabilizaDeNovo) {
  const std::string k = GetParam();
  Cab(k, 10, "2024-03-05");
  Item(k, 10, 1);
  Item(k, 10, 2);
  Cab(k, 20, "2024-03-06", 2);
  Item(k, 20, 1);
  Cab(k, 30, "2024-03-07");
  Item(k, 30, 1, true);
  Cab(k, 40, "2024-03-08");
  Cab(k, 50, "2024-03-09");
  Item(k, 50, 1, true);
  Item(k, 50, 2);
  Cab(k, 60, "2024-02-28");
  Item(k, 60, 1);
  Cab(k, 70, "2024-04-02");
  Item(k, 70, 1);
  int n = 100;
  for (auto [c, o] : std::vector<std::pair<int, int>>{{10, 1}, {10, 2}, {10, 0}, {20, 1}, {30, 1}, {30, 0},
                                                      {50, 1}, {50, 2}, {50, 0}, {60, 1}, {70, 1}})
    Vinculo(k, ++n, c, o);
  const TDateTime wIni = EncodeDate(2024, 3, 1), wFim = EncodeDate(2024, 3, 31);

  RunScript(TProcessoRecontabilizaItemLancamento::GetScriptListaLancamentos(k, 1, wIni, wFim));
  EXPECT_EQ(Chaves("select BDCHAVE from TMP_OKA_EMP_TMOVTROCA_ONLINE"), (std::set<int>{10, 40, 50}));
  // A final date of 0 takes every entry from the initial date on; the list is emptied first.
  RunScript(TProcessoRecontabilizaItemLancamento::GetScriptListaLancamentos(k, 1, wIni, TDateTime()));
  EXPECT_EQ(Chaves("select BDCHAVE from TMP_OKA_EMP_TMOVTROCA_ONLINE"), (std::set<int>{10, 40, 50, 70}));

  // Links left: the cancelled entry's, the apportioned entry's (its own posting too), the
  // apportioned item of the mixed entry, and those outside the period.
  Exec(TProcessoRecontabilizaItemLancamento::GetSQLDeletaVinculos(k, 1, wIni, wFim));
  const std::string wChaveEnt = "BDCHAVE" + k;
  EXPECT_EQ(Chaves("select " + wChaveEnt + " * 10 + coalesce(BDORDEM, 0) from TOL_OKA_EMP_TMOV" + k),
            (std::set<int>{201, 301, 300, 501, 601, 701}));
}

INSTANTIATE_TEST_SUITE_P(Tipos, RecontItemPorTipo_PRI, ::testing::Values("ENT", "SAI"));

TEST_F(RecontItemFixture_PRI, TipoDoProcessoENomesInvalidos) {
  TProcessoRecontabilizaItemLancamentoEntrada e(nullptr);
  TProcessoRecontabilizaItemLancamentoSaida s(nullptr);
  TProcessoRecontabilizaItemLancamentoServico v(nullptr);
  EXPECT_EQ(e.GetTipoLan(), "ENT");
  EXPECT_EQ(s.GetTipoLan(), "SAI");
  EXPECT_EQ(v.GetTipoLan(), "");
  EXPECT_EQ(v.TipoLanc, -1);
  EXPECT_THROW(TProcessoRecontabilizaItemLancamento::GetSQLDeletaVinculos("SER", 1, TDateTime(), TDateTime()),
               Exception);
  EXPECT_THROW(TProcessoRecontabilizaItemLancamento::GetJoinFiltroTroca("a;drop"), Exception);
  EXPECT_THROW(TProcessoRecontabilizaItemLancamento::MontaSQLImpostoListaTroca("it", "BDVLRPIS)--"), Exception);
}

TEST_F(RecontItemFixture_PRI, ValidacaoComErroNaoEntregaNadaAoMecanismo) {
  // The account procedures are not in the template database: the validation run fails, which is
  // an error of the list, and the engine receives no deletion and no posting.
  Cab("ENT", 10, "2024-03-05");
  Item("ENT", 10, 1);
  Vinculo("ENT", 101, 10, 1);
  auto* wItem = TLancamentoItemEntradaMGR::CreateMgr(FDono.get(), false);
  TInconsistencias_KVT wLista(nullptr);
  wItem->ReContabiliza(EncodeDate(2024, 3, 1), EncodeDate(2024, 3, 31), 0, 1, &wLista);
  EXPECT_GE(wLista.CountErros(), 1);
  EXPECT_TRUE(wItem->Criar_Contabilizacao(100)->GetInsert_Adicional().empty());
  EXPECT_EQ(Valor("select count(*) from TOL_OKA_EMP_TMOVENT").AsInt64(), 1);
}

TEST_F(RecontItemFixture_PRI, FragmentosDeTroca) {
  Exec("INSERT INTO OKA_EMP_TMOVSER (BDCODEMP, BDCHAVE, BDCODEMPREENDIMENTO) VALUES (1, 1, NULL)");
  Exec("INSERT INTO OKA_EMP_TMOVSER (BDCODEMP, BDCHAVE, BDCODEMPREENDIMENTO) VALUES (1, 2, 5)");
  Exec("INSERT INTO OKA_EMP_TMOVSER (BDCODEMP, BDCHAVE, BDCODEMPREENDIMENTO) VALUES (1, 3, 7)");
  for (int c : {1, 2, 3})
    Exec("INSERT INTO OKA_EMP_TMOVSERITENS (BDCODEMP, BDCHAVE, BDORDEM, BDVLRPIS, BDCODSCP) VALUES (1, " +
         std::to_string(c) + ", 1, 4, " + (c == 1 ? std::string("NULL") : std::to_string(c + 3)) + ")");
  Exec("INSERT INTO TMP_OKA_EMP_TMOVTROCA_CFOP (BDCODEMP, BDCHAVE, BDVLRPIS) VALUES (1, 2, 1)");
  Exec("INSERT INTO TMP_OKA_EMP_TMOVTROCA_CFOP (BDCODEMP, BDCHAVE, BDVLRPIS) VALUES (1, 3, 2)");
  TProcessoRecontabilizaItemLancamentoServico p(nullptr);
  auto Col = [&](const std::string& prFrag) {
    std::vector<std::string> w;
    std::string f = prFrag;
    if (!f.empty() && f.back() == ',') f.pop_back();
    for (const auto& l : FBanco.Conexao().ConsultaSQL(
             "select " + f + " from OKA_EMP_TMOVSERITENS it join OKA_EMP_TMOVSER mov on (mov.BDCODEMP = "
             "it.BDCODEMP and mov.BDCHAVE = it.BDCHAVE) left join TMP_OKA_EMP_TMOVTROCA_CFOP t on (t.BDCODEMP = "
             "it.BDCODEMP and t.BDCHAVE = it.BDCHAVE) order by it.BDCHAVE"))
      w.push_back(l[0].IsNull() ? "null" : l[0].AsString());
    return w;
  };
  // Treatment 0 (or none) keeps the value, 1 zeroes it, 2 makes it 1.
  EXPECT_EQ(Col(TProcessoRecontabilizaItemLancamento::MontaSQLImpostoListaTroca("it", "BDVLRPIS")),
            (std::vector<std::string>{"4", "0", "1"}));
  // SCP: equal pair keeps; from 0 fills the empty ones; otherwise only the matching one changes.
  EXPECT_EQ(Col(p.MontaSQLCodSCPTroca("it")), (std::vector<std::string>{"null", "5", "6"}));
  p.SetCodSCPTroca(0, 9);
  EXPECT_EQ(Col(p.MontaSQLCodSCPTroca("it")), (std::vector<std::string>{"9", "5", "6"}));
  p.SetCodSCPTroca(6, 9);
  EXPECT_EQ(Col(p.MontaSQLCodSCPTroca("it")), (std::vector<std::string>{"null", "5", "9"}));
  // Development: from 0 fills the empty one; a target of 0 exchanges nothing.
  p.SetEmpreendimentoTroca(0, 8);
  EXPECT_EQ(Col(p.MontaSQLEmpreendimentoTroca("mov")), (std::vector<std::string>{"8", "5", "7"}));
  p.SetEmpreendimentoTroca(5, 8);
  EXPECT_EQ(Col(p.MontaSQLEmpreendimentoTroca("mov")), (std::vector<std::string>{"null", "8", "7"}));
  p.SetEmpreendimentoTroca(5, 0);
  EXPECT_EQ(Col(p.MontaSQLEmpreendimentoTroca("mov")), (std::vector<std::string>{"null", "5", "7"}));
}

// ---- Services ----

TEST(RecontItemServicoMEI_PRI, CnpjPorDigitosFormatadoOuNao) {
  struct Caso {
    const char* Cgc;
    int Enq;
    bool FlagMei;
    bool Esperado;
  };
  for (const Caso& c : std::vector<Caso>{{"12.345.678/0001-90", 3, true, true},
                                         {"12345678000190", 3, true, true},
                                         {"12345678000190", 3, false, false},
                                         {"12.345.678/0001-90", 1, true, false},
                                         {"123.456.789-01", 3, true, false},
                                         {"12345678901", 3, true, false},
                                         {"", 3, true, false}})
    EXPECT_EQ(TProcessoRecontabilizaItemLancamentoServico::GetTercCNPJMEI(c.Cgc, c.Enq, c.FlagMei), c.Esperado)
        << c.Cgc << " " << c.Enq << " " << c.FlagMei;
}

class RecontItemServicoFixture_PRI : public RecontItemFixture_PRI {
protected:
  void SetUp() override {
    RecontItemFixture_PRI::SetUp();
    Exec("INSERT INTO TTERCEIRO (BDCODTER, BDNOMETER, BDCGCTER, BDENQSIMPLESFEDTER) VALUES (5, 'MEI', "
         "'12345678000190', 3)");
    Exec("INSERT INTO TATVMUNICIPAL (BDCODATVM, BDCONTABILIZAYKPJMEI) VALUES (3, 'TRUE')");
  }
  // Service header of type prTipo issued on prData, BDREFLAN prRef; one item per nature given.
  void Servico(int prChave, int prTipo, const std::string& prData, int prRef, std::vector<int> prNats,
               int prSit = 0) {
    Exec("INSERT INTO OKA_EMP_TMOVSER (BDCODEMP, BDCHAVE, BDTIPLAN, BDDATAEMISSAO, BDREFLAN, BDCODTER, BDCODSITNF) "
         "VALUES (1, " + std::to_string(prChave) + ", " + std::to_string(prTipo) + ", '" + prData + "', " +
         std::to_string(prRef) + ", 5, " + std::to_string(prSit) + ")");
    int o = 0;
    for (int n : prNats)
      Exec("INSERT INTO OKA_EMP_TMOVSERITENS (BDCODEMP, BDCHAVE, BDORDEM, BDCODNAT, BDVLRCONTAB, BDCODATVM) VALUES "
           "(1, " + std::to_string(prChave) + ", " + std::to_string(++o) + ", '" + std::to_string(n) + "', 100, 3)");
  }
  std::vector<std::vector<Variant>> Itens(const TProcessoRecontabilizaItemLancamentoServico& p) {
    return FBanco.Conexao().ConsultaSQL("select x.BDCHAVE, x.BDORDEM, x.BDREFLAN, x.BDCGCTER, "
                                        "x.BDENQSIMPLESFEDTER, x.BDCONTABILIZAYKPJMEI, x.BDFIRSTORDER, x.BDVLRTOTAL "
                                        "from (" +
                                        p.GetSQLItens(1, EncodeDate(2024, 3, 1), EncodeDate(2024, 3, 31)) + ") x");
  }
};

TEST_F(RecontItemServicoFixture_PRI, TipoLancSoOsServicosTomadosENaturezasContabilizaveis) {
  Servico(10, 0, "2024-03-02", 202403, {1933});
  Servico(20, 1, "2024-03-03", 202402, {1933, 1949, 1933});
  Servico(30, 1, "2024-04-03", 202404, {1933});
  Servico(40, 1, "2024-03-04", 202403, {1933});
  Exec("INSERT INTO OKA_EMP_TMOVRATSER (BDCODEMP, BDCHAVE, BDORDEM, BDORDEMRAT, BDVALOR) VALUES (1, 40, 1, 1, 100)");
  TProcessoRecontabilizaItemLancamentoServico p(nullptr);
  p.TipoLanc = 1;
  auto w = Itens(p);
  // Only taken services of the period, items of accounted natures, no apportioned entry.
  ASSERT_EQ(w.size(), 2u);
  EXPECT_EQ(w[0][0].AsInt64(), 20);
  EXPECT_EQ(w[0][1].AsInt64(), 1);
  EXPECT_EQ(w[1][1].AsInt64(), 3);
  // The reference comes from the service date, the first order and the accounted total per entry.
  EXPECT_EQ(w[0][2].AsInt64(), 202403);
  EXPECT_EQ(w[1][6].AsInt64(), 1);
  EXPECT_EQ(w[0][7].AsString(), "200");
  EXPECT_EQ(w[0][3].AsString(), "12345678000190");
  EXPECT_EQ(w[0][4].AsInt64(), 3);
  EXPECT_EQ(w[0][5].AsString(), "TRUE");
  p.TipoLanc = -1;
  EXPECT_EQ(Itens(p).size(), 3u);
  // The progress total counts every service item of the period but the apportioned ones.
  auto* wItem = TLancamentoItemServicoMGR::CreateMgr(FDono.get(), false);
  EXPECT_EQ(p.GetTotLancamentos(wItem, 1, EncodeDate(2024, 3, 31), EncodeDate(2024, 3, 1)), 4);
}

TEST_F(RecontItemServicoFixture_PRI, ReferenciaCorrigidaComOsLancamentosNuncaAoSoValidar) {
  Servico(10, 0, "2024-03-02", 202402, {1933});
  Servico(20, 0, "2024-03-20", 202403, {1933});
  // Only validating an exchange: nothing goes to the engine.
  {
    auto* wItem = TLancamentoItemServicoMGR::CreateMgr(FDono.get(), false);
    TProcessoRecontabilizaItemLancamentoServico p(wItem);
    p.SetPlanoTrocaGlobal(true);
    p.SetValidandoLancamento(true);
    Exec("INSERT INTO TMP_OKA_EMP_TMOVTROCA_ONLINE (BDCODEMP, BDCHAVE) VALUES (1, 10)");
    TInconsistencias_KVT wLista(nullptr);
    p.ReContabiliza(wItem, EncodeDate(2024, 3, 1), EncodeDate(2024, 3, 31), 0, 1, &wLista);
    EXPECT_TRUE(wItem->Criar_Contabilizacao(100)->GetInsert_Adicional().empty());
    EXPECT_EQ(Valor("select BDREFLAN from OKA_EMP_TMOVSER where BDCHAVE = 10").AsInt64(), 202402);
  }
  // A run: the correction is the first statement the caller writes, and the replay has not
  // changed the header itself.
  auto* wItem = TLancamentoItemServicoMGR::CreateMgr(FDono.get(), false);
  int wEventos = 0;
  wItem->onExecuteContabilizacaoManual = [&](TComponent*) { ++wEventos; };
  TInconsistencias_KVT wLista(nullptr);
  wItem->ReContabiliza(EncodeDate(2024, 3, 1), EncodeDate(2024, 3, 31), 0, 1, &wLista);
  const auto& q = wItem->Criar_Contabilizacao(100)->GetInsert_Adicional();
  ASSERT_FALSE(q.empty());
  EXPECT_EQ(Valor("select BDREFLAN from OKA_EMP_TMOVSER where BDCHAVE = 10").AsInt64(), 202402);
  Exec(q[0]);
  EXPECT_EQ(Valor("select BDREFLAN from OKA_EMP_TMOVSER where BDCHAVE = 10").AsInt64(), 202403);
  // Called at the change from the first entry to the second only.
  EXPECT_EQ(wEventos, 1);
}

TEST(RecontItemServicoDesif_PRI, CodigosDeEventoDoProprioItemOUltimoDeCadaLadoVence) {
  using L = TLinhaDesifServico;
  const std::vector<L> wLinhas{{1, 0, 5}, {1, 2, 10}, {1, 1, 20}, {2, 0, 30}, {2, 0, 31}};
  struct Caso {
    int Ordem;
    bool Desif;
    int Deb;
    int Cred;
  };
  // Item 1: both sides by the row of side 2, then the credit by the row of side 1; item 2: the last
  // debit row; item 3 has no row (and never takes another item's codes).
  const Caso wCasos[] = {{1, true, 10, 20}, {2, true, 31, 0}, {3, false, 0, 0}};
  for (const Caso& c : wCasos) {
    const TEventosDesif e = TProcessoRecontabilizaItemLancamentoServico::GetEventosDesif(wLinhas, c.Ordem);
    EXPECT_EQ(e.Desif, c.Desif) << c.Ordem;
    EXPECT_EQ(e.EventoDebito, c.Deb) << c.Ordem;
    EXPECT_EQ(e.EventoCredito, c.Cred) << c.Ordem;
  }
}

TEST_F(RecontItemServicoFixture_PRI, LimpezaDesifSoDeContasSecundariasNaoPreparadasEFalhaInformada) {
  Servico(10, 0, "2024-03-02", 202403, {1933, 1102});
  Servico(11, 0, "2024-03-02", 202403, {1933});
  Exec("INSERT INTO TEMPRESAS_REF (BDCODEMP, BDREFEMP, BDCODPLAPADRAO) VALUES (1, 202401, 3)");
  Exec("INSERT INTO TCONF_CONTAS_ONLINE (BDCHAVE, BDCODPLANOONLINE, BDFORMULA, BDCONTADEBPROV, BDCONTACREDPROV) "
       "VALUES (1, 12, 'NATVLAN(1933)', 500, 600)");
  Exec("INSERT INTO TCONF_CONTAS_ONLINE (BDCHAVE, BDCODPLANOONLINE, BDFORMULA, BDCONTADEBPROV, BDCONTACREDPROV) "
       "VALUES (2, 12, 'NATVLAN(1102)', 700, 800)");
  // 500 and 800 are secondary accounts of the company's chart (800 prepared); 700 only of another.
  Exec("INSERT INTO PLANOS_TPLA_SECUNDARIO (BDCODPLAPADRAO, BDCODTPLA) VALUES (3, 500)");
  Exec("INSERT INTO PLANOS_TPLA_SECUNDARIO (BDCODPLAPADRAO, BDCODTPLA) VALUES (3, 800)");
  Exec("INSERT INTO PLANOS_TPLA_SECUNDARIO (BDCODPLAPADRAO, BDCODTPLA) VALUES (4, 700)");
  Exec("INSERT INTO QNAB_PREPARACAO_TPLA_SECUNDARIO (BDCODEMP, BDCODTPLA) VALUES (1, 800)");
  for (const char* r : {"10, 1, 0", "10, 1, 1", "10, 1, 2", "10, 2, 0", "10, 2, 1", "11, 1, 0"})
    Exec(std::string("INSERT INTO OKA_EMP_TLANDESIFSER (BDCODEMP, BDCHAVE, BDORDEM, BDDEBCRE, BDCODEVENTCONT) "
                     "VALUES (1, ") + r + ", 9)");
  auto restantes = [&] {
    std::string w;
    for (const auto& l : FBanco.Conexao().ConsultaSQL("select BDCHAVE, BDORDEM, BDDEBCRE from OKA_EMP_TLANDESIFSER "
                                                      "order by 1, 2, 3"))
      w += l[0].AsString() + "/" + l[1].AsString() + "/" + l[2].AsString() + " ";
    return w;
  };
  // Term payment: list NATPLAN(n), not configured; nothing goes.
  Exec(TProcessoRecontabilizaItemLancamentoServico::GetSQLExclusaoDesif(1, 10, 1, 12, 202403));
  EXPECT_EQ(restantes(), "10/1/0 10/1/1 10/1/2 10/2/0 10/2/1 11/1/0 ");
  // Cash: item 1 loses its debit-side rows (0 and 2); item 2 and the other entry keep theirs.
  Exec(TProcessoRecontabilizaItemLancamentoServico::GetSQLExclusaoDesif(1, 10, 0, 12, 202403));
  EXPECT_EQ(restantes(), "10/1/1 10/2/0 10/2/1 11/1/0 ");

  // A clean-up that fails ends the run with the database's reason.
  Exec("DROP TABLE QNAB_PREPARACAO_TPLA_SECUNDARIO");
  auto* wItem = TLancamentoItemServicoMGR::CreateMgr(FDono.get(), false);
  TInconsistencias_KVT wLista(nullptr);
  try {
    wItem->ReContabiliza(EncodeDate(2024, 3, 1), EncodeDate(2024, 3, 31), 0, 1, &wLista);
    ADD_FAILURE() << "falha da limpeza Desif não informada";
  } catch (const std::exception& e) {
    EXPECT_NE(std::string(e.what()).find("Falha na exclusão dos eventos Desif do lançamento de serviço 10 da empresa 1"),
              std::string::npos)
        << e.what();
  }
  EXPECT_EQ(restantes(), "10/1/1 10/2/0 10/2/1 11/1/0 ");
}

// Service item manager that answers every formula with accounts 10/20 and records each posting's
// entry, value and history kind.
class ItemServicoRegistraRecont_PRI : public TLancamentoItemServicoMGR {
  KVT_CLASS(ItemServicoRegistraRecont_PRI, TLancamentoItemServicoMGR)

public:
  KVT_CONSTRUTOR_TABELA(TLancamentoItemServicoMGR)
  std::vector<std::string> FPostagens;
  std::set<std::string> FPodeAlterarNF;  // entry key and whether its payroll invoice may change

  TConf_Online_Lista getConfiguracao(const std::string& prFormula, int, TDateTime) override {
    TConf_Online_Lista w;
    w.wDebitoProv = 10;
    w.wCreditoProv = 20;
    w.wFormulaBusca = prFormula;
    return w;
  }
  bool ADDOnlineMov(TDC, TConf_Online_Lista*, Currency prValor, TDateTime, const std::string&, TDAOFactory* prItem,
                    int prTipoHistorico, bool) override {
    if (auto* d = GetParent() ? dynamic_cast<TOKA_EMP_TMOVDEDPADRAOMGR*>(GetParent()->GetDaoAgregado(
                                    "TOKA_EMP_TMOVSERDEDMGR"))
                              : nullptr)
      FPodeAlterarNF.insert(prItem->FieldByName("BDCHAVE").AsString() + ":" +
                            (d->GetPodeAlterarHDWF_EMP_TNOTASFISCAIS() ? "1" : "0"));
    if (!GetValidarLancamento())
      FPostagens.push_back(prItem->FieldByName("BDCHAVE").AsString() + ":" + prValor.ToString('.') + ":" +
                           std::to_string(prTipoHistorico));
    return true;
  }
};

TEST_F(RecontItemServicoFixture_PRI, ReplayLeRetencoesEDeducoesDoProprioLancamento) {
  Servico(10, 1, "2024-03-02", 202403, {1933});
  Servico(20, 1, "2024-03-03", 202403, {1933});
  Exec("INSERT INTO OKA_EMP_TPARLANCAMENTOS (BDCODEMP, BDREFERENCIA, BDCODPLANOONLINE) VALUES (1, 202401, 1)");
  Exec("UPDATE OKA_EMP_TMOVSER SET BDCONDPGTO = 0");
  Exec("INSERT INTO OKA_EMP_TMOVSERRET (BDCODEMP, BDCHAVE, BDVLRPIS, BDVLRCOFINS) VALUES (1, 10, 0.65, 3)");
  Exec("INSERT INTO OKA_EMP_TMOVSERDED (BDCODEMP, BDCHAVE, BDRETINSS) VALUES (1, 10, 11)");
  Exec("INSERT INTO OKA_EMP_TMOVSERDED (BDCODEMP, BDCHAVE, BDRETINSS) VALUES (1, 20, 0)");
  Exec("INSERT INTO TOL_OKA_EMP_TSERINSS (BDCODEMP, BDCHAVEYK, BDCHAVERH) VALUES (1, 10, 77)");
  Exec("INSERT INTO HDWF_EMP_TNOTASFISCAIS (BDCODEMP, BDCHAVE) VALUES (1, 77)");
  auto* wItem = CriaMgrTabela<ItemServicoRegistraRecont_PRI>(
      FDono.get(), LigacaoTabela("OKA_EMP_TMOVSERITENS", false, false, false, "", "tbMovimentoServicoItens"));
  TProcessoRecontabilizaItemLancamentoServico p(wItem);
  TInconsistencias_KVT wLista(nullptr);
  p.ReContabiliza(wItem, EncodeDate(2024, 3, 1), EncodeDate(2024, 3, 31), 0, 1, &wLista);
  auto tem = [&](int prChave, const char* prValor, int prHist) {
    const std::string w = std::to_string(prChave) + ":" + prValor + ":" + std::to_string(prHist);
    return std::find(wItem->FPostagens.begin(), wItem->FPostagens.end(), w) != wItem->FPostagens.end();
  };
  std::string wTodas;
  for (const auto& s : wItem->FPostagens) wTodas += s + " ";
  // Entry 10 posts its value and the withholdings and INSS of its own rows; entry 20 none of them.
  EXPECT_TRUE(tem(10, "100", thvLancServRec_ValCont)) << wTodas;
  EXPECT_TRUE(tem(10, "0.65", thvLancServRec_RetPIS)) << wTodas;
  EXPECT_TRUE(tem(10, "3", thvLancServRec_RetCofins)) << wTodas;
  EXPECT_TRUE(tem(10, "11", thvLancServRec_RetINSS)) << wTodas;
  EXPECT_TRUE(tem(20, "100", thvLancServRec_ValCont)) << wTodas;
  for (const auto& s : wItem->FPostagens)
    if (s.rfind("20:", 0) == 0) { EXPECT_EQ(s, "20:100:" + std::to_string(thvLancServRec_ValCont)) << wTodas; }
  // The payroll invoice of entry 10 has no history yet: it may still be changed; entry 20 has none.
  EXPECT_EQ(wItem->FPodeAlterarNF, (std::set<std::string>{"10:1", "20:0"}));
  // The item manager is left without the run's header.
  EXPECT_EQ(wItem->GetParent(), nullptr);
}

TEST_F(RecontItemServicoFixture_PRI, CabecalhosDaTrocaValidadaComCondicaoEEmpreendimentoTrocados) {
  Servico(10, 0, "2024-03-02", 202403, {1933});
  Servico(20, 0, "2024-03-03", 202403, {1933});
  Servico(30, 0, "2024-03-04", 202403, {1933});
  Exec("UPDATE OKA_EMP_TMOVSER SET BDCONDPGTO = IIF(BDCHAVE = 20, 2, 0)");
  for (int k : {10, 20}) Exec("INSERT INTO TMP_OKA_EMP_TMOVTROCA_ONLINE (BDCODEMP, BDCHAVE) VALUES (1, " + std::to_string(k) + ")");
  TProcessoRecontabilizaItemLancamentoServico p(nullptr);
  p.SetPlanoTrocaGlobal(true);
  p.SetCondPgtoTroca(0, 1);
  p.SetEmpreendimentoTroca(0, 7);
  auto linhas = [&] {
    std::string w;
    for (const auto& l : FBanco.Conexao().ConsultaSQL(
             "select x.BDCHAVE, x.BDCONDPGTO, coalesce(x.BDCODEMPREENDIMENTO, 0), x.BDCNPJ from (" +
             p.GetSQLCabecalhos(FBanco.Conexao(), 1, EncodeDate(2024, 3, 1), EncodeDate(2024, 3, 31)) + ") x"))
      w += l[0].AsString() + "/" + l[1].AsString() + "/" + l[2].AsString() + "/" + l[3].AsString() + " ";
    return w;
  };
  // Only the listed entries; a run that does not validate keeps the stored values.
  EXPECT_EQ(linhas(), "10/0/0/12345678000190 20/2/0/12345678000190 ");
  p.SetValidandoLancamento(true);
  EXPECT_EQ(linhas(), "10/1/7/12345678000190 20/2/7/12345678000190 ");
}

TEST_F(RecontItemServicoFixture_PRI, ItemComRateioDeCentroDeCustoNaoLancaOValorPorSi) {
  Servico(10, 1, "2024-03-02", 202403, {1933, 1933});
  Servico(20, 1, "2024-03-03", 202403, {1933});
  Exec("INSERT INTO OKA_EMP_TPARLANCAMENTOS (BDCODEMP, BDREFERENCIA, BDCODPLANOONLINE) VALUES (1, 202401, 1)");
  Exec("UPDATE OKA_EMP_TMOVSER SET BDCONDPGTO = 0");
  // Item 1 of entry 10 is apportioned with a cost-centre split; item 2 is not.
  Exec("INSERT INTO OKA_EMP_TMOVRATSER (BDCODEMP, BDCHAVE, BDORDEM, BDORDEMRAT, BDVALOR) VALUES (1, 10, 1, 1, 100)");
  Exec("INSERT INTO OKA_EMP_TMOVRATCCSER (BDCODEMP, BDCHAVE, BDORDEM, BDORDEMRAT, BDORDEMCC, BDCODCENTRO, "
       "BDPERCENTUAL, BDVALOR) VALUES (1, 10, 1, 1, 1, 4, 100, 100)");
  auto* wItem = CriaMgrTabela<ItemServicoRegistraRecont_PRI>(
      FDono.get(), LigacaoTabela("OKA_EMP_TMOVSERITENS", false, false, false, "", "tbMovimentoServicoItens"));
  TProcessoRecontabilizaItemLancamentoServico p(wItem);
  TInconsistencias_KVT wLista(nullptr);
  p.ReContabiliza(wItem, EncodeDate(2024, 3, 1), EncodeDate(2024, 3, 31), 0, 1, &wLista);
  int wValores10 = 0, wValores20 = 0;
  for (const auto& s : wItem->FPostagens) {
    if (s == "10:100:" + std::to_string(thvLancServRec_ValCont)) ++wValores10;
    if (s == "20:100:" + std::to_string(thvLancServRec_ValCont)) ++wValores20;
  }
  // Entry 10 posts the value of its second item only (the first goes through its apportionment).
  EXPECT_EQ(wValores10, 1);
  EXPECT_EQ(wValores20, 1);
  EXPECT_EQ(wItem->GetOKA_EMP_TMOVRATPADRAO(), nullptr);
}

}  // namespace
