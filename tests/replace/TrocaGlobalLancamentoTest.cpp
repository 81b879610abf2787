// The global replace of stored entries saved on the entry screens: the replaced entries hold what a
// save with the new values gives them (items, postings in every book), the filter follows the values
// replaced earlier in the same run, the status history, a run that fails leaves everything as it
// was, the period is held during the run, and another company's entries stay as they were. Each run
// twice (the second changes nothing), the ledger and orphan checks after each.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "core/uTCADPRO_VINCDBMGR.h"
#include "entries/reaccounting/uReservaPeriodoRecontabilizacao.h"
#include "platform/kvt/Dialogos.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/StatusProcesso.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "platform/rtl/StrUtils.h"
#include "replace/uTrocaGlobalEntradaMGR.h"
#include "replace/uTrocaGlobalLancamentoEntSaiMGR.h"
#include "replace/uTrocaGlobalLancamentoEntSaiSerMGR.h"
#include "replace/uTrocaGlobalServicoMGR.h"
#include "support/BancoTeste.h"
#include "support/CenarioLivros.h"
#include "support/ConferenciaLivros.h"
#include "support/OrfaosDocumentos.h"

namespace escrita {
namespace TrocaGlobalLancamentoTest_ {

using teste::TCenarioLivros;
using teste::TDocumentoCenario;

// Natures registered beside the scenario's, each with the accounts of its value.
struct TNaturezaTeste {
  int Codigo;
  int Debito, Credito;
  const char* Classificacao;
};
constexpr TNaturezaTeste cDevolucao{2102000, 1105, 2105, "01.001.000000002.A00000111"};
constexpr TNaturezaTeste cCompraST{1403000, 1106, 2106, "01.001.000000002.A00000111"};
constexpr TNaturezaTeste cVendaST{5405000, 1121, 3105, "03.001.000000002.000000001.A00000111"};
constexpr TNaturezaTeste cOutraSaida{5929000, 1122, 3106, "03.001.000000002.000000001.A00000111"};
constexpr TNaturezaTeste cOutroServico{1949000, 4115, 2115, "05.001.000000002.A00000111"};

class TrocaGlobalLancamento : public ::testing::Test {
protected:
  teste::TBancoTeste FBanco;
  std::unique_ptr<TCenarioLivros> FCenario;
  TComponent FDono{nullptr};

  void SetUp() override {
    FCenario = std::make_unique<TCenarioLivros>(FBanco.Conexao());
    int wChave = 50;
    for (const TNaturezaTeste& n : {cDevolucao, cCompraST, cVendaST, cOutraSaida, cOutroServico}) {
      const std::string c = std::to_string(n.Codigo / 1000);
      TTextoSQL a("insert into OKA_BASE_TNATOP (BDCODNAT, BDCLASSIFICACAO, BDCONTABILIZA) values (");
      a << n.Codigo << ", ";
      a.Literal(c.substr(0, 1) + "." + c.substr(1)) << ", 'TRUE')";
      Con().ExecSQL(a.Texto());
      TTextoSQL w("insert into TCONF_CONTAS_ONLINE (BDCHAVE, BDCODPLANOONLINE, BDFORMULA, BDCONTADEBPROV, "
                  "BDCONTACREDPROV, BDCLASSIFBUSCA) values (");
      w << ++wChave << ", " << TCenarioLivros::cPlanoOnline << ", ";
      w.Literal("NATVLAN(" + std::to_string(n.Codigo) + ")") << ", " << n.Debito << ", " << n.Credito << ", ";
      w.Literal(n.Classificacao) << ")";
      Con().ExecSQL(w.Texto());
    }
  }
  TConexaoBanco& Con() { return FBanco.Conexao(); }
  // Product prProduto in the registry and in the scenario company's: a product put in place must be
  // one of the company's.
  void Produto(const std::string& prProduto) {
    Con().ExecSQL("insert into TCADPRO (BDCODPROD, BDDESCRICAOUNICA) values (" + prProduto + ", 'Produto')");
    auto* m = TCADPRO_VINCMGR::CreateMgr(&FDono, true);
    m->CommandText("select * from TCADPRO_VINC where BDCODEMP = 7");
    m->Append();
    m->FN("BDCODEMP").SetAsInteger(7);
    m->FN("BDCODPROD").SetAsString(prProduto);
    m->FN("BDDESCPROD").SetAsString("Produto " + prProduto);
    m->Post();
  }

  // The manager the host runs for kind prTipo (incoming, outgoing goods, services) over March 2024
  // of the scenario's company.
  TTrocaGlobalLancamentoEntSaiSerMGR* Troca(TTipoLancamentoYKTroca prTipo) {
    TTrocaGlobalLancamentoEntSaiSerMGR* t = nullptr;
    if (prTipo == tltEntrada)
      t = TTrocaGlobalEntradaMGR::CreateMgr(&FDono);
    else if (prTipo == tltSaida)
      t = TTrocaGlobalLancamentoEntSaiMGR::CreateMgr(&FDono, prTipo);
    else
      t = TTrocaGlobalServicoMGR::CreateMgr(&FDono, prTipo);
    t->SetEmpresa(TCenarioLivros::cEmpresa);
    t->SetDataIni(EncodeDate(2024, 3, 1));
    t->SetDataFim(EncodeDate(2024, 3, 31));
    return t;
  }

  // A goods manager of kind prTipo (an incoming one for tltEntrada) over prIni..prFim.
  TTrocaGlobalLancamentoEntSaiMGR* TrocaMercadorias(TTipoLancamentoYKTroca prTipo, TDateTime prIni = EncodeDate(2024, 3, 1),
                                                   TDateTime prFim = EncodeDate(2024, 3, 31)) {
    TTrocaGlobalLancamentoEntSaiMGR* t = prTipo == tltEntrada
                                            ? TTrocaGlobalEntradaMGR::CreateMgr(&FDono)
                                            : TTrocaGlobalLancamentoEntSaiMGR::CreateMgr(&FDono, prTipo);
    t->SetEmpresa(TCenarioLivros::cEmpresa);
    t->SetDataIni(prIni);
    t->SetDataFim(prFim);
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

  // The scenario's global-replace verb over prDoc, with the pairs prPares sets.
  bool TrocaGlobal(const TDocumentoCenario& prDoc, const TCenarioLivros::TParesTrocaGlobal& prPares) {
    const bool r = FCenario->TrocaGlobal(prDoc, prPares);
    EXPECT_TRUE(r) << ::testing::PrintToString(FCenario->Mensagens());
    return r;
  }

  void ConfereLivros() {
    EXPECT_TRUE(teste::LivrosConferem(Con()));
    const auto o = teste::OrfaosDocumentos(Con());
    EXPECT_TRUE(o.empty()) << teste::DescreveOrfaos(o);
  }

  // Another company's entry with its postings (saved, then transferred there), as its rows read.
  std::vector<std::string> OutraEmpresa(TDocumentoCenario prDoc) {
    prDoc.Chave += 40;
    FCenario->Grava(prDoc);
    FCenario->Transfere(prDoc);
    return EstadoOutraEmpresa();
  }
  std::vector<std::string> EstadoOutraEmpresa() {
    auto w = Linhas("select l.BDCHAVE, l.BDDEBITO, l.BDCREDITO, cast(l.BDVALOR as varchar(20)) from QNAB_EMPRESAS_TLAN l "
                    "where l.BDCODEMP = 9 order by 1");
    for (const auto& t : {"OKA_EMP_TMOVENT", "OKA_EMP_TMOVSAI", "OKA_EMP_TMOVSER"})
      for (auto& l : Linhas(std::string("select BDCHAVE, BDESPECIE, BDSERIE, BDCODSITNF, BDCODTIPO from ") + t +
                            " where BDCODEMP = 9 order by 1"))
        w.push_back(l);
    return w;
  }
};

// The postings of the company's books and its SCP's (not the other company's, 9).
std::vector<std::string> DaEmpresa(const std::vector<std::string>& prLinhas) {
  std::vector<std::string> w;
  for (const auto& l : prLinhas)
    if (l.rfind("9 ", 0) != 0) w.push_back(l);
  return w;
}

std::vector<std::string> Duas(const std::vector<std::string>& prLinhas) {
  std::vector<std::string> w = prLinhas;
  w.insert(w.end(), prLinhas.begin(), prLinhas.end());
  std::sort(w.begin(), w.end());
  return w;
}

// The service taken of the scenario without the apportionment of its second item (the services'
// accounting of a replace posts every item on the accounts of its nature, after a question).
TDocumentoCenario ServicoSemRateio() {
  auto d = TCenarioLivros::ServicoTomadoPadrao();
  for (auto& i : d.Itens) i.Rateio.clear();
  return d;
}

// An entry saved with nature A and then replaced A -> B holds the items and postings (every book:
// the SCP item in the SCP's, the apportioned item by its lines) of the same entry saved with B.
TEST_F(TrocaGlobalLancamento, NaturezaTrocadaDaOsLancamentosDeUmaGravacaoComANova) {
  const struct {
    TTipoLancamentoYKTroca Tipo;
    TDocumentoCenario Doc;
    int De, Para;
  } cCasos[] = {
      {tltEntrada, TCenarioLivros::DocumentoPadrao(), TCenarioLivros::cNatureza, cCompraST.Codigo},
      {tltSaida, TCenarioLivros::SaidaPadrao(), TCenarioLivros::cNaturezaSaida, cVendaST.Codigo},
      {tltServicoRecebido, ServicoSemRateio(), TCenarioLivros::cNaturezaServicoTomado, cOutroServico.Codigo},
  };
  for (const auto& c : cCasos) {
    SCOPED_TRACE(c.Tipo);
    const auto wOutra = OutraEmpresa(c.Doc);
    FCenario->Grava(c.Doc);
    const std::string wTabela = c.Tipo == tltEntrada ? "OKA_EMP_TMOVENTITENS"
                                : c.Tipo == tltSaida ? "OKA_EMP_TMOVSAIITENS"
                                                     : "OKA_EMP_TMOVSERITENS";
    for (int wVez = 1; wVez <= 2; ++wVez) {
      SCOPED_TRACE(wVez);
      ASSERT_TRUE(TrocaGlobal(c.Doc, [&](TTrocaGlobalLancamentoEntSaiSerMGR& t) {
        t.FCFOP = {std::to_string(c.De), std::to_string(c.Para)};
      }));
      EXPECT_EQ(FCenario->MensagemTroca(), "Troca realizada com sucesso!");
      EXPECT_EQ(Linhas("select BDORDEM, BDCODNAT from " + wTabela + " where BDCODEMP = 7 and BDCHAVE = " +
                       std::to_string(c.Doc.Chave) + " order by 1"),
                (std::vector<std::string>{"1 " + std::to_string(c.Para), "2 " + std::to_string(c.Para)}));
      ConfereLivros();
      EXPECT_EQ(EstadoOutraEmpresa(), wOutra);
    }
    const auto wTrocados = DaEmpresa(FCenario->Lancamentos());
    // The same document saved with the new nature: its postings are the replaced entry's.
    auto wNovo = c.Doc;
    wNovo.Chave += 1;
    for (auto& i : wNovo.Itens) i.Natureza = c.Para;
    FCenario->Grava(wNovo);
    EXPECT_EQ(DaEmpresa(FCenario->Lancamentos()), Duas(wTrocados));
    ConfereLivros();
    FCenario->Exclui(wNovo);
    FCenario->Exclui(c.Doc);
  }
}

// A service taken with INSS withheld, saved without a receipt code and then replaced to a code with
// accounts of its own, holds the deduction and the postings (every book) of the same service saved
// with that code; the start and the end of each run are in the process log.
TEST_F(TrocaGlobalLancamento, ReceitaDoINSSTrocadaDaOsLancamentosDeUmaGravacaoComANova) {
  // The code 2631 posts the INSS withheld on an account of its own.
  TTextoSQL c("insert into TCONF_CONTAS_ONLINE (BDCHAVE, BDCODPLANOONLINE, BDFORMULA, BDCONTADEBPROV, "
              "BDCONTACREDPROV, BDCLASSIFBUSCA) values (70, ");
  c << TCenarioLivros::cPlanoOnline << ", ";
  c.Literal("SERRECRET11INSS(2631)") << ", 0, 2131, ";
  c.Literal("05.001.000000002.000000099") << ")";
  Con().ExecSQL(c.Texto());
  auto d = ServicoSemRateio();
  d.INSS = "110.00";
  const auto wOutra = OutraEmpresa(d);
  FCenario->Grava(d);
  ASSERT_EQ(Linhas("select BDCREDITO from QNAB_EMPRESAS_TLAN where BDCODEMP = 8 and BDVALOR = 110"),
            std::vector<std::string>{std::to_string(TCenarioLivros::cContaINSSTomado)});
  const std::string cLog = "select BDTIPOLOG, BDTABELA, BDACAO from TLOGPROCESSO where BDCODEMP = 7 order by BDCODIGO";
  const auto wLogAntes = Linhas(cLog);
  for (int wVez = 1; wVez <= 2; ++wVez) {
    SCOPED_TRACE(wVez);
    auto* t = Troca(tltServicoRecebido);
    t->FReceitaINSS = {"", "2631"};
    ASSERT_TRUE(t->Execute()) << t->GetMensagem();
    EXPECT_EQ(t->GetMensagem(), "Troca realizada com sucesso!");
    EXPECT_EQ(Linhas("select BDCHAVE, BDCODRECINSS, cast(cast(BDRETINSS as numeric(15,2)) as varchar(20)) from OKA_EMP_TMOVSERDED where "
                     "BDCODEMP = 7"),
              std::vector<std::string>{std::to_string(d.Chave) + " 2631 110.00"});
    EXPECT_EQ(Linhas("select BDCREDITO from QNAB_EMPRESAS_TLAN where BDCODEMP = 8 and BDVALOR = 110"),
              std::vector<std::string>{"2131"});
    ConfereLivros();
    EXPECT_EQ(EstadoOutraEmpresa(), wOutra);
  }
  auto wLog = Linhas(cLog);
  ASSERT_EQ(wLog.size(), wLogAntes.size() + 4);
  wLog.erase(wLog.begin(), wLog.begin() + static_cast<long>(wLogAntes.size()));
  const std::string cInicio = "16 OKA_EMP_TMOVSER ---- INÍCIO TRANSAÇÃO ----", cFim = "10 OKA_EMP_TMOVSER Troca global";
  EXPECT_EQ(wLog, (std::vector<std::string>{cInicio, cFim, cInicio, cFim}));
  const auto wTrocados = DaEmpresa(FCenario->Lancamentos());
  // The same service saved with the code: its postings are the replaced one's.
  auto wNovo = d;
  wNovo.Chave += 1;
  wNovo.CodRecINSS = 2631;
  FCenario->Grava(wNovo);
  EXPECT_EQ(DaEmpresa(FCenario->Lancamentos()), Duas(wTrocados));
  EXPECT_EQ(Linhas("select BDCODRECINSS, cast(cast(BDRETINSS as numeric(15,2)) as varchar(20)) from OKA_EMP_TMOVSERDED where BDCODEMP = 7"),
            (std::vector<std::string>{"2631 110.00", "2631 110.00"}));
  ConfereLivros();
}

// A nature of another group of CFOP leaves the entries pending (status 3, justification 4, de and
// para told); one of the same group writes no history.
TEST_F(TrocaGlobalLancamento, NaturezaDeOutroGrupoDeixaHistorico) {
  const auto d = TCenarioLivros::DocumentoPadrao();
  const auto wOutra = OutraEmpresa(d);
  FCenario->Grava(d);
  for (int wVez = 1; wVez <= 2; ++wVez) {
    SCOPED_TRACE(wVez);
    ASSERT_TRUE(TrocaGlobal(d, [](TTrocaGlobalLancamentoEntSaiSerMGR& t) {
      t.FCFOP = {std::to_string(TCenarioLivros::cNatureza), std::to_string(cCompraST.Codigo)};
    }));
    EXPECT_EQ(Linhas("select count(*) from OKA_EMP_TMOVENTSTATUS where BDCODEMP = 7"), std::vector<std::string>{"0"});
    EXPECT_EQ(EstadoOutraEmpresa(), wOutra);
    ConfereLivros();
  }
  // The second run finds no item of the de nature: no second history row.
  for (int wVez = 1; wVez <= 2; ++wVez) {
    SCOPED_TRACE(wVez);
    ASSERT_TRUE(TrocaGlobal(d, [](TTrocaGlobalLancamentoEntSaiSerMGR& t) {
      t.FCFOP = {std::to_string(cCompraST.Codigo), std::to_string(cDevolucao.Codigo)};
    }));
    EXPECT_EQ(Linhas("select BDCHAVE, BDCODTIPO, BDCODSTATUSLAN, BDCODJUS, BDJUSTIFICATIVA from OKA_EMP_TMOVENTSTATUS "
                     "where BDCODEMP = 7"),
              std::vector<std::string>{"15 131 3 4 Troca global: natureza de operação alterada para outro grupo de CFOP "
                                       "(de: \"1403000\" para: \"2102000\")."});
    EXPECT_EQ(Linhas("select BDCODSTATUSLAN, BDCODTIPO from OKA_EMP_TMOVENT where BDCODEMP = 7"),
              std::vector<std::string>{"3 131"});
    EXPECT_EQ(EstadoOutraEmpresa(), wOutra);
    ConfereLivros();
  }
}

// The filter follows the values replaced earlier in the run: with the series filter 1 and series 1
// replaced by 2, the species replaced after it reaches the entry (now of series 2); with the nature
// filter 5102000 and the nature replaced by 5405000, the species statement after it finds the exit.
// An entry outside the run's keys of the same series stays as it was.
TEST_F(TrocaGlobalLancamento, FiltroSegueOsValoresJaTrocados) {
  auto a = TCenarioLivros::SaidaPadrao();
  a.Serie = "1";
  auto b = TCenarioLivros::SaidaPadrao();
  b.Chave = a.Chave + 1;
  b.Serie = "2";
  const auto wOutra = OutraEmpresa(a);
  FCenario->Grava(a);
  FCenario->Grava(b);
  const std::string cLeitura = "select BDCHAVE, BDSERIE, BDESPECIE from OKA_EMP_TMOVSAI where BDCODEMP = 7 order by 1";
  const auto wAntes = Linhas(cLeitura);
  for (int wVez = 1; wVez <= 2; ++wVez) {
    SCOPED_TRACE(wVez);
    ASSERT_TRUE(TrocaGlobal(a, [&](TTrocaGlobalLancamentoEntSaiSerMGR& t) {
      t.FSERIE = "1";
      t.FSerie = {"1", "2"};
      t.FEspecie = {"", "NFE"};  // saved without species
    }));
    EXPECT_EQ(FCenario->SelecionadosTroca(), wVez == 1 ? 1 : 0);
    EXPECT_EQ(Linhas(cLeitura), (std::vector<std::string>{std::to_string(a.Chave) + " 2 NFE", wAntes[1]}));
    EXPECT_EQ(EstadoOutraEmpresa(), wOutra);
    ConfereLivros();
  }
  for (int wVez = 1; wVez <= 2; ++wVez) {
    SCOPED_TRACE(wVez);
    ASSERT_TRUE(TrocaGlobal(a, [](TTrocaGlobalLancamentoEntSaiSerMGR& t) {
      t.FCODNAT = std::to_string(TCenarioLivros::cNaturezaSaida);
      t.FCFOP = {std::to_string(TCenarioLivros::cNaturezaSaida), std::to_string(cVendaST.Codigo)};
      t.FEspecie = {"NFE", "NF"};
    }));
    EXPECT_EQ(Linhas(cLeitura)[0], std::to_string(a.Chave) + " 2 NF");
    EXPECT_EQ(EstadoOutraEmpresa(), wOutra);
    ConfereLivros();
  }
}

// A product put in place with no de product: each item without a product line gets one of quantity 1
// and the item's value, and the entry is left pending (justification 8); run again, nothing more.
// Then the product replaced on those lines.
TEST_F(TrocaGlobalLancamento, ProdutoIncluidoNosItensSemLinha) {
  const auto d = TCenarioLivros::DocumentoPadrao();
  FCenario->Grava(d);
  for (const char* p : {"77", "78"}) Produto(p);
  const std::string cLinhas = "select BDCHAVE, BDORDEM, BDCODPROD, cast(BDQTDITEM as numeric(18,2)), "
                              "cast(BDVLRITEM as numeric(18,2)) from OKA_EMP_TMOVPROENT where BDCODEMP = 7 order by 1, 2";
  const std::string cStatus = "select BDCHAVE, BDCODJUS from OKA_EMP_TMOVENTSTATUS where BDCODEMP = 7 order by 1";
  for (int wVez = 1; wVez <= 2; ++wVez) {
    SCOPED_TRACE(wVez);
    auto* t = Troca(tltEntrada);
    t->FProduto = {"", "77"};
    ASSERT_TRUE(t->Execute()) << t->GetMensagem();
    EXPECT_EQ(Linhas(cLinhas), (std::vector<std::string>{"15 1 77 1 1000", "15 2 77 1 500"}));
    EXPECT_EQ(Linhas(cStatus), std::vector<std::string>{"15 8"});
    ConfereLivros();
  }
  auto* t = Troca(tltEntrada);
  t->FProduto = {"77", "78"};
  ASSERT_TRUE(t->Execute()) << t->GetMensagem();
  EXPECT_EQ(Linhas(cLinhas), (std::vector<std::string>{"15 1 78 1 1000", "15 2 78 1 500"}));
  ConfereLivros();
}

// An entry saved on cash and then replaced to another condition holds the postings (every book) and
// the installments of the same entry saved with that condition: "other" and on credit post on the
// accounts of their own lists.
TEST_F(TrocaGlobalLancamento, CondicaoDePagamentoTrocadaDaOsLancamentosDeUmaGravacaoComANova) {
  TTextoSQL c("insert into TCONF_CONTAS_ONLINE (BDCHAVE, BDCODPLANOONLINE, BDFORMULA, BDCONTADEBPROV, "
              "BDCONTACREDPROV, BDCLASSIFBUSCA) values (71, ");
  c << TCenarioLivros::cPlanoOnline << ", ";
  c.Literal("NATOLAN(" + std::to_string(TCenarioLivros::cNatureza) + ")") << ", 1107, 2107, ";
  c.Literal("01.001.000000002.000000003.A00000111") << ")";
  Con().ExecSQL(c.Texto());
  TTextoSQL p("insert into TCONF_CONTAS_ONLINE (BDCHAVE, BDCODPLANOONLINE, BDFORMULA, BDCONTADEBPROV, "
              "BDCONTACREDPROV, BDCLASSIFBUSCA) values (72, ");
  p << TCenarioLivros::cPlanoOnline << ", ";
  p.Literal("NATPLAN(" + std::to_string(TCenarioLivros::cNatureza) + ")") << ", 1108, 2108, ";
  p.Literal("01.001.000000002.000000002.A00000111") << ")";
  Con().ExecSQL(p.Texto());
  const auto d = TCenarioLivros::DocumentoPadrao();
  const std::string cParcelas = "select count(*), cast(coalesce(sum(BDVALORPAR), 0) as numeric(15,2)) from "
                                "OKA_EMP_TMOVENTPAR where BDCODEMP = 7 and BDCHAVE = ";
  const auto wOutra = OutraEmpresa(d);
  for (int wPara : {2, 1}) {
    SCOPED_TRACE(wPara);
    FCenario->Grava(d);
    for (int wVez = 1; wVez <= 2; ++wVez) {
      SCOPED_TRACE(wVez);
      auto* t = Troca(tltEntrada);
      t->FPagamento = {"0", std::to_string(wPara)};
      ASSERT_TRUE(t->Execute()) << t->GetMensagem();
      EXPECT_EQ(Linhas("select BDCONDPGTO from OKA_EMP_TMOVENT where BDCODEMP = 7"),
                std::vector<std::string>{std::to_string(wPara)});
      ConfereLivros();
      EXPECT_EQ(EstadoOutraEmpresa(), wOutra);
    }
    const auto wTrocados = DaEmpresa(FCenario->Lancamentos());
    const std::string wConta = wPara == 2 ? "8 1107 2107" : "8 1108 2108";
    EXPECT_NE(std::find_if(wTrocados.begin(), wTrocados.end(),
                           [&](const std::string& l) { return l.rfind(wConta, 0) == 0; }),
              wTrocados.end());
    auto wNovo = d;
    wNovo.Chave += 1;
    wNovo.CondPgto = wPara;
    FCenario->Grava(wNovo);
    EXPECT_EQ(DaEmpresa(FCenario->Lancamentos()), Duas(wTrocados));
    EXPECT_EQ(Linhas(cParcelas + std::to_string(wNovo.Chave)), Linhas(cParcelas + std::to_string(d.Chave)));
    ConfereLivros();
    FCenario->Exclui(wNovo);
    FCenario->Exclui(d);
  }
}

// The product and NCM filters restrict the statements over product lines: the PIS CST of the lines
// of the products of one NCM, the COFINS CST of one product's lines; an NCM of another length is
// refused. Each run twice; another company's products of the same codes have other NCMs.
TEST_F(TrocaGlobalLancamento, ProdutoENCMFiltramAsLinhasDeProduto) {
  auto a = TCenarioLivros::DocumentoPadrao();
  auto b = a;
  b.Chave = a.Chave + 1;
  b.Numero = std::to_string(b.Chave);
  FCenario->Grava(a);
  FCenario->Grava(b);
  for (const char* p : {"77", "78"})
    Con().ExecSQL(std::string("insert into TCADPRO (BDCODPROD, BDDESCRICAOUNICA) values (") + p + ", 'Produto')");
  for (const auto& [e, p, n] : {std::tuple{7, "77", "09012100"}, std::tuple{7, "78", "04012010"},
                                std::tuple{9, "77", "04012010"}, std::tuple{9, "78", "09012100"}}) {
    auto* m = TCADPRO_VINCMGR::CreateMgr(&FDono, true);
    m->CommandText("select * from TCADPRO_VINC where BDCODEMP = " + std::to_string(e));
    m->Append();
    m->FN("BDCODEMP").SetAsInteger(e);
    m->FN("BDCODPROD").SetAsString(p);
    m->FN("BDDESCPROD").SetAsString("Produto " + std::string(p));
    m->FN("BDNCMPROD").SetAsString(n);
    m->Post();
  }
  // The lines of the first entry of product 77, of the second of 78.
  for (const auto& [wDoc, wProduto] : {std::pair{a, "77"}, std::pair{b, "78"}}) {
    auto* t = Troca(tltEntrada);
    t->FNUMDOCINI = t->FNUMDOCFIM = wDoc.Numero;
    t->FProduto = {"", wProduto};
    ASSERT_TRUE(t->Execute()) << t->GetMensagem();
  }
  const std::string cLinhas = "select p.BDCHAVE, p.BDORDEM, p.BDCODPROD, coalesce(c.BDCSTPIS, '-'), coalesce(f.BDCSTCOF, '-') "
                              "from OKA_EMP_TMOVPROENT p left join OKA_BASE_TTABCSTPIS c on (c.BDCODCSTPIS = p.BDCODCSTPIS) "
                              "left join OKA_BASE_TTABCSTCOF f on (f.BDCODCSTCOF = p.BDCODCSTCOF) where p.BDCODEMP = 7 "
                              "order by 1, 2";
  const std::string ka = std::to_string(a.Chave), kb = std::to_string(b.Chave);
  ASSERT_EQ(Linhas(cLinhas), (std::vector<std::string>{ka + " 1 77 - -", ka + " 2 77 - -", kb + " 1 78 - -", kb + " 2 78 - -"}));
  for (int wVez = 1; wVez <= 2; ++wVez) {
    SCOPED_TRACE(wVez);
    auto* t = Troca(tltEntrada);
    t->FNCMPRODFiltro = "09012100";
    t->FCSTPIS = {"", "50"};
    ASSERT_TRUE(t->Execute()) << t->GetMensagem();
    EXPECT_EQ(Linhas(cLinhas), (std::vector<std::string>{ka + " 1 77 50 -", ka + " 2 77 50 -", kb + " 1 78 - -",
                                                         kb + " 2 78 - -"}));
    ConfereLivros();
  }
  for (int wVez = 1; wVez <= 2; ++wVez) {
    SCOPED_TRACE(wVez);
    auto* t = Troca(tltEntrada);
    t->FCODPRODFiltro = "78";
    t->FCSTCOFINS = {"", "50"};
    ASSERT_TRUE(t->Execute()) << t->GetMensagem();
    EXPECT_EQ(Linhas(cLinhas), (std::vector<std::string>{ka + " 1 77 50 -", ka + " 2 77 50 -", kb + " 1 78 - 50",
                                                         kb + " 2 78 - 50"}));
    ConfereLivros();
  }
  auto* t = Troca(tltEntrada);
  t->FNCMPRODFiltro = "0901";
  t->FCSTPIS = {"50", "51"};
  EXPECT_FALSE(t->Execute());
  EXPECT_EQ(t->GetMensagem(), "Inconsistência ao executar troca!");
  ASSERT_EQ(t->GetInconsistencias()->Itens().size(), 1u);
  EXPECT_EQ(t->GetInconsistencias()->Itens().front().FMensagem,
            "Troca global recusada: NCM \"0901\" do filtro não tem 8 dígitos.");
  EXPECT_EQ(Linhas(cLinhas)[0], ka + " 1 77 50 -");
}

// The company's automatic cost-centre plan: a nature replaced gives the items of the replaced entries
// the lines of the plan's key for the new nature, inside the run; once the items have lines, a run
// that would replace them asks first ("&Não": nothing changes). Another company's entry stays.
TEST_F(TrocaGlobalLancamento, PlanoDeCentrosDeCustoAutomaticoNaNaturezaTrocada) {
  Con().ExecSQL("update TEMPRESAS_REF set BDCODCENTROS = 5 where BDCODEMP = 7");
  Con().ExecSQL("insert into OKA_BASE_TEMPPARINTEG (BDCODEMP, BDREFEMP, BDCODPLANOCCAUTO) values (7, 202401, 3)");
  Con().ExecSQL("insert into OKA_BASE_TPLANOCCAUTOMATICO (BDCODPLANOCCAUTO, BDCODCENTRO) values (3, 5)");
  Con().ExecSQL("insert into CENTROS_TPCC (BDCODCENTRO, BDCODTPCC, BDNOMCTA, BDTIPCTA) values (5, 71, 'COMPRAS', 1)");
  Con().ExecSQL("insert into OKA_BASE_TPLANOFILTROSCCAUTO (BDCODPLANOCCAUTO, BDCHAVE, BDMOVENTFIL, BDCODNATFIL) values "
                "(3, 1, 'TRUE', " + std::to_string(cCompraST.Codigo) + ")");
  Con().ExecSQL("insert into OKA_BASE_TPLANOACOESCCAUTO (BDCODPLANOCCAUTO, BDCHAVE, BDORDEM, BDCODCENTRO, BDCODTPCC, "
                "BDPERCENT, BDLANCACONFORMEMOV, BDLANCADEB, BDLANCACRED) values (3, 1, 1, 5, 71, 100, 'TRUE', 'FALSE', "
                "'FALSE')");
  const auto d = TCenarioLivros::DocumentoPadrao();
  const auto wOutra = OutraEmpresa(d);
  FCenario->Grava(d);
  const std::string cLinhas = "select BDCODEMP, BDCHAVE, BDORDEM, BDCODTPCC, cast(cast(BDVALOR as numeric(15,2)) as "
                              "varchar(20)) from OKA_EMP_TMOVCCENT order by 1, 2, 3, 4";
  const auto wOutraLinhas = Linhas(cLinhas);
  // The nature the plan knows nothing of: no line.
  {
    auto* t = Troca(tltEntrada);
    t->FCFOP = {std::to_string(TCenarioLivros::cNatureza), std::to_string(cDevolucao.Codigo)};
    ASSERT_TRUE(t->Execute()) << t->GetMensagem();
    EXPECT_EQ(Linhas(cLinhas), wOutraLinhas);
  }
  const std::string k = std::to_string(d.Chave);
  const std::vector<std::string> cPlano{"7 " + k + " 1 71 1000.00", "7 " + k + " 2 71 500.00"};
  {
    auto* t = Troca(tltEntrada);
    t->FCFOP = {std::to_string(cDevolucao.Codigo), std::to_string(cCompraST.Codigo)};
    ASSERT_TRUE(t->Execute()) << t->GetMensagem();
    auto w = wOutraLinhas;
    w.insert(w.end(), cPlano.begin(), cPlano.end());
    std::sort(w.begin(), w.end());
    EXPECT_EQ(Linhas(cLinhas), w);
    ConfereLivros();
    EXPECT_EQ(EstadoOutraEmpresa(), wOutra);
  }
  const auto wComPlano = Linhas(cLinhas);
  // The purchases of "other" condition post on their own list.
  TTextoSQL o("insert into TCONF_CONTAS_ONLINE (BDCHAVE, BDCODPLANOONLINE, BDFORMULA, BDCONTADEBPROV, "
              "BDCONTACREDPROV, BDCLASSIFBUSCA) values (73, ");
  o << TCenarioLivros::cPlanoOnline << ", ";
  o.Literal("NATOLAN(" + std::to_string(cCompraST.Codigo) + ")") << ", 1109, 2109, ";
  o.Literal("01.001.000000002.000000003.A00000111") << ")";
  Con().ExecSQL(o.Texto());
  // The items now have lines: a payment change asks first; "&Não" leaves them, "&Sim" gives the same
  // lines again.
  for (TModalResult wResposta : {mrNo, mrYes}) {
    SCOPED_TRACE(wResposta);
    TRespondedorRoteiro wRespostas{wResposta};
    TInstalaRespondedor wInstala(wRespostas);
    auto* t = Troca(tltEntrada);
    t->FPagamento = {"0", "2"};
    EXPECT_EQ(t->Execute(), wResposta == mrYes) << t->GetMensagem();
    ASSERT_EQ(wRespostas.Dialogos().size(), 1u);
    EXPECT_EQ(wRespostas.Dialogos()[0].FMensagem,
              "Existem lançamentos com CC, ao optar em efetuar a troca, o CC será utilizado conforme plano do CC "
              "automático, se houver.\rDeseja continuar a troca?");
    EXPECT_EQ(Linhas(cLinhas), wComPlano);
    ConfereLivros();
  }
}

// The cost-centre filter: entry 4711 has the lines the company's automatic plan gives its nature,
// entry 4712 none. Without cost centres only 4712 is replaced; with a type none of its lines has,
// nothing; with the lines' type, or with any, only 4711 (the header statements and the items'
// nature alike). Each run twice; the other company untouched.
TEST_F(TrocaGlobalLancamento, FiltroDeCentroDeCustoSoOsLancamentosComOuSemLinhas) {
  Con().ExecSQL("update TEMPRESAS_REF set BDCODCENTROS = 5 where BDCODEMP = 7");
  Con().ExecSQL("insert into OKA_BASE_TEMPPARINTEG (BDCODEMP, BDREFEMP, BDCODPLANOCCAUTO) values (7, 202401, 3)");
  Con().ExecSQL("insert into OKA_BASE_TPLANOCCAUTOMATICO (BDCODPLANOCCAUTO, BDCODCENTRO) values (3, 5)");
  Con().ExecSQL("insert into CENTROS_TPCC (BDCODCENTRO, BDCODTPCC, BDNOMCTA, BDTIPCTA) values (5, 71, 'COMPRAS', 1)");
  Con().ExecSQL("insert into OKA_BASE_TPLANOFILTROSCCAUTO (BDCODPLANOCCAUTO, BDCHAVE, BDMOVENTFIL, BDCODNATFIL) values "
                "(3, 1, 'TRUE', " + std::to_string(cCompraST.Codigo) + ")");
  Con().ExecSQL("insert into OKA_BASE_TPLANOACOESCCAUTO (BDCODPLANOCCAUTO, BDCHAVE, BDORDEM, BDCODCENTRO, BDCODTPCC, "
                "BDPERCENT, BDLANCACONFORMEMOV, BDLANCADEB, BDLANCACRED) values (3, 1, 1, 5, 71, 100, 'TRUE', 'FALSE', "
                "'FALSE')");
  const auto a = TCenarioLivros::DocumentoPadrao();
  auto b = a;
  b.Chave = 16;
  b.Numero = "4712";
  const auto wOutra = OutraEmpresa(a);
  FCenario->Grava(a);
  FCenario->Grava(b);
  {
    auto* t = Troca(tltEntrada);
    t->FNUMDOCINI = t->FNUMDOCFIM = "4711";
    t->FCFOP = {std::to_string(TCenarioLivros::cNatureza), std::to_string(cCompraST.Codigo)};
    ASSERT_TRUE(t->Execute()) << t->GetMensagem();
  }
  ASSERT_EQ(Linhas("select BDCHAVE, BDORDEM, BDCODTPCC from OKA_EMP_TMOVCCENT where BDCODEMP = 7 order by 1, 2"),
            (std::vector<std::string>{"15 1 71", "15 2 71"}));
  const std::string cEspecies = "select BDNUMDOCINI, coalesce(BDESPECIE, '') from OKA_EMP_TMOVENT where BDCODEMP = 7 "
                                "order by 1";
  struct TCaso {
    int CentroCustos;
    const char* Tipo;
    TParTroca Especie;
    std::vector<std::string> Esperado;
  };
  const std::vector<TCaso> cCasos = {{0, "", {"", "S0"}, {"4711 ", "4712 S0"}},
                                     {1, "72", {"", "S2"}, {"4711 ", "4712 S0"}},
                                     {1, "71", {"", "S1"}, {"4711 S1", "4712 S0"}},
                                     {1, "", {"S1", "S4"}, {"4711 S4", "4712 S0"}}};
  for (const TCaso& c : cCasos) {
    for (int wVez = 1; wVez <= 2; ++wVez) {
      SCOPED_TRACE(std::to_string(c.CentroCustos) + " " + c.Tipo + " " + c.Especie.Para + " " + std::to_string(wVez));
      auto* t = Troca(tltEntrada);
      t->FCentroCustos = c.CentroCustos;
      t->FCODTPCC = c.Tipo;
      t->FEspecie = c.Especie;
      ASSERT_TRUE(t->Execute()) << t->GetMensagem();
      EXPECT_EQ(Linhas(cEspecies), c.Esperado);
      EXPECT_EQ(EstadoOutraEmpresa(), wOutra);
      ConfereLivros();
    }
  }
  // The items' nature: without cost centres, only 4712's items.
  for (int wVez = 1; wVez <= 2; ++wVez) {
    SCOPED_TRACE(wVez);
    auto* t = Troca(tltEntrada);
    t->FCentroCustos = 0;
    t->FCFOP = {std::to_string(TCenarioLivros::cNatureza), std::to_string(cDevolucao.Codigo)};
    ASSERT_TRUE(t->Execute()) << t->GetMensagem();
    EXPECT_EQ(Linhas("select h.BDNUMDOCINI, i.BDORDEM, i.BDCODNAT from OKA_EMP_TMOVENTITENS i join OKA_EMP_TMOVENT h on "
                     "h.BDCODEMP = i.BDCODEMP and h.BDCHAVE = i.BDCHAVE where i.BDCODEMP = 7 order by 1, 2"),
              (std::vector<std::string>{"4711 1 " + std::to_string(cCompraST.Codigo), "4711 2 " + std::to_string(cCompraST.Codigo),
                                        "4712 1 " + std::to_string(cDevolucao.Codigo),
                                        "4712 2 " + std::to_string(cDevolucao.Codigo)}));
    // 4711, left out, keeps its lines and is asked nothing about them.
    EXPECT_EQ(Linhas("select BDCHAVE, BDORDEM, BDCODTPCC from OKA_EMP_TMOVCCENT where BDCODEMP = 7 order by 1, 2"),
              (std::vector<std::string>{"15 1 71", "15 2 71"}));
    EXPECT_EQ(EstadoOutraEmpresa(), wOutra);
    ConfereLivros();
  }
}

// A nature of the 5929 group makes the regular exits extemporaneous (8); another situation stays.
TEST_F(TrocaGlobalLancamento, Natureza5929DaSituacao8SoAsRegulares) {
  auto a = TCenarioLivros::SaidaPadrao();
  auto b = TCenarioLivros::SaidaPadrao();
  b.Chave = a.Chave + 1;
  b.Situacao = 6;
  const auto wOutra = OutraEmpresa(a);
  FCenario->Grava(a);
  FCenario->Grava(b);
  for (int wVez = 1; wVez <= 2; ++wVez) {
    SCOPED_TRACE(wVez);
    ASSERT_TRUE(TrocaGlobal(a, [](TTrocaGlobalLancamentoEntSaiSerMGR& t) {
      t.FCFOP = {std::to_string(TCenarioLivros::cNaturezaSaida), std::to_string(cOutraSaida.Codigo)};
    }));
    EXPECT_EQ(Linhas("select BDCHAVE, BDCODSITNF from OKA_EMP_TMOVSAI where BDCODEMP = 7 order by 1"),
              (std::vector<std::string>{std::to_string(a.Chave) + " 8", std::to_string(b.Chave) + " 6"}));
    EXPECT_EQ(EstadoOutraEmpresa(), wOutra);
    ConfereLivros();
  }
}

// A statement refused by the database (a trigger) leaves every row as it was, postings included,
// and the run tells the database's text after "Erro ao executar troca!".
TEST_F(TrocaGlobalLancamento, FalhaDeUmComandoNaoDeixaNada) {
  const auto d = TCenarioLivros::DocumentoPadrao();
  FCenario->Grava(d);
  Con().ExecSQL("CREATE EXCEPTION E_TESTE_TROCA 'Item recusado pelo teste'");
  Con().ExecSQL("CREATE TRIGGER T_TESTE_TROCA FOR OKA_EMP_TMOVENTITENS BEFORE UPDATE AS BEGIN "
                "IF (NEW.BDCODNAT = 1403000) THEN EXCEPTION E_TESTE_TROCA; END");
  const auto wLancamentos = FCenario->Lancamentos();
  const std::string cLeitura = "select BDESPECIE, BDCODTIPO, BDCODSTATUSLAN from OKA_EMP_TMOVENT where BDCODEMP = 7";
  const auto wCabecalho = Linhas(cLeitura);
  auto* t = Troca(tltEntrada);
  t->FEspecie = {"", "NFE"};
  t->FCFOP = {std::to_string(TCenarioLivros::cNatureza), std::to_string(cCompraST.Codigo)};
  EXPECT_FALSE(t->Execute());
  EXPECT_NE(t->GetMensagem().find("Erro ao executar troca!\rErro: "), std::string::npos) << t->GetMensagem();
  EXPECT_NE(t->GetMensagem().find("Item recusado pelo teste"), std::string::npos) << t->GetMensagem();
  EXPECT_EQ(Linhas(cLeitura), wCabecalho);
  EXPECT_EQ(FCenario->Lancamentos(), wLancamentos);
  ConfereLivros();
}

// While another run holds the period of the company's entries, the replace waits at most the lock
// wait and is refused with one line; nothing changes.
TEST_F(TrocaGlobalLancamento, PeriodoReservadoRecusaATroca) {
  const auto d = TCenarioLivros::DocumentoPadrao();
  FCenario->Grava(d);
  Con().SetEsperaBloqueio(1);
  const auto wOutra = FBanco.NovaConexao();
  wOutra->SetEsperaBloqueio(1);
  TReservaPeriodoRecontabilizacao wReserva(*wOutra, TCenarioLivros::cEmpresa, {"ENT"},
                                           EncodeDate(2024, 3, 1), EncodeDate(2024, 3, 31));
  auto* t = Troca(tltEntrada);
  t->FEspecie = {"", "NFE"};
  try {
    t->Execute();
    FAIL() << "a troca não esperou a reserva";
  } catch (const Exception& e) {
    EXPECT_NE(e.Message().find("está sendo recontabilizado por outro usuário"), std::string::npos) << e.Message();
  }
  wReserva.Libera();
  EXPECT_EQ(Linhas("select coalesce(BDESPECIE, '-') from OKA_EMP_TMOVENT where BDCODEMP = 7"),
            std::vector<std::string>{"-"});
  // Once the other run ended, the replace runs.
  ASSERT_TRUE(t->Execute()) << t->GetMensagem();
  EXPECT_EQ(Linhas("select BDESPECIE from OKA_EMP_TMOVENT where BDCODEMP = 7"), std::vector<std::string>{"NFE"});
  ConfereLivros();
}

// A nature without accounts: the validation of the accounting refuses the run (services, validated
// in the run's transaction); the items, the headers and the postings stay as they were.
TEST_F(TrocaGlobalLancamento, ContabilizacaoRecusadaNaoDeixaNada) {
  Con().ExecSQL("insert into OKA_BASE_TNATOP (BDCODNAT, BDCLASSIFICACAO, BDCONTABILIZA) values (1950000, '1.950', 'TRUE')");
  for (const auto& [wTipo, wDoc, wDe] :
       {std::tuple{tltServicoRecebido, ServicoSemRateio(), TCenarioLivros::cNaturezaServicoTomado},
        std::tuple{tltEntrada, TCenarioLivros::DocumentoPadrao(), TCenarioLivros::cNatureza}}) {
    SCOPED_TRACE(wTipo);
    FCenario->Grava(wDoc);
    const auto wLancamentos = FCenario->Lancamentos();
    const std::string cLeitura =
        "select i.BDCHAVE, i.BDORDEM, i.BDCODNAT from OKA_EMP_TMOVSERITENS i union all select i.BDCHAVE, i.BDORDEM, "
        "i.BDCODNAT from OKA_EMP_TMOVENTITENS i union all select h.BDCHAVE, h.BDCODTIPO, h.BDCODSTATUSLAN from "
        "OKA_EMP_TMOVENT h union all select h.BDCHAVE, h.BDCODTIPO, h.BDCODSTATUSLAN from OKA_EMP_TMOVSER h order by 1, 2";
    const auto wAntes = Linhas(cLeitura);
    auto* t = Troca(wTipo);
    t->FCFOP = {std::to_string(wDe), "1950000"};
    EXPECT_FALSE(t->Execute());
    EXPECT_NE(t->GetMensagem().find("Erro ao executar troca!"), std::string::npos) << t->GetMensagem();
    EXPECT_EQ(Linhas(cLeitura), wAntes);
    EXPECT_EQ(FCenario->Lancamentos(), wLancamentos);
    ConfereLivros();
  }
}

// Services with an apportioned item: the replace asks first; "Não" leaves everything as it was and
// tells "Troca global não efetuada!".
TEST_F(TrocaGlobalLancamento, ServicoComRateioPerguntaENaoDeixaTudo) {
  const auto d = TCenarioLivros::ServicoTomadoPadrao();
  FCenario->Grava(d);
  const auto wLancamentos = FCenario->Lancamentos();
  TRespondedorRoteiro wRespostas{mrNo};
  TInstalaRespondedor wInstala(wRespostas);
  auto* t = Troca(tltServicoRecebido);
  t->FCFOP = {std::to_string(TCenarioLivros::cNaturezaServicoTomado), std::to_string(cOutroServico.Codigo)};
  EXPECT_FALSE(t->Execute());
  EXPECT_EQ(t->GetMensagem(), "Troca global não efetuada!");
  ASSERT_EQ(wRespostas.Dialogos().size(), 1u);
  EXPECT_NE(wRespostas.Dialogos()[0].FMensagem.find("Existem lançamentos com rateio"), std::string::npos);
  EXPECT_EQ(Linhas("select distinct BDCODNAT from OKA_EMP_TMOVSERITENS where BDCODEMP = 7"),
            std::vector<std::string>{std::to_string(TCenarioLivros::cNaturezaServicoTomado)});
  EXPECT_EQ(FCenario->Lancamentos(), wLancamentos);
  ConfereLivros();
}

// A save of another user into the period while the replace runs waits for it at most its lock wait
// and is refused with one line; the replace is written whole.
class TGravaDuranteATroca : public TSaidaStatus {
public:
  TGravaDuranteATroca(TConexaoBanco& prOutra, std::string prSQL) : FOutra(prOutra), FSQL(std::move(prSQL)) {}
  void Atualiza(const TEstadoStatus& prEstado) override {
    if (FFeito || prEstado.FRotulos[0] != "Aplicando contabilização, aguarde...") return;
    FFeito = true;
    try {
      FOutra.ExecSQL(FSQL);
    } catch (const Exception& e) {
      FErro = e.Message();
    }
  }
  void Encerra(const TEstadoStatus&) override {}
  bool FFeito = false;
  std::string FErro;

private:
  TConexaoBanco& FOutra;
  std::string FSQL;
};

TEST_F(TrocaGlobalLancamento, GravacaoNoPeriodoDuranteATrocaEsperaERecebeSuaLinha) {
  auto a = TCenarioLivros::DocumentoPadrao();
  a.Serie = "1";
  auto b = TCenarioLivros::DocumentoPadrao();
  b.Chave = a.Chave + 1;
  b.Serie = "2";
  FCenario->Grava(a);
  FCenario->Grava(b);
  const auto wOutra = FBanco.NovaConexao();
  wOutra->SetEsperaBloqueio(1);
  TGravaDuranteATroca wSaida(*wOutra, "update OKA_EMP_TMOVENT set BDESPECIE = 'OUTRA' where BDCODEMP = 7 and BDCHAVE = " +
                                          std::to_string(b.Chave));
  TSaidaStatus* wAntes = TfrStatusProcesso::SetSaidaPadrao(&wSaida);
  std::unique_ptr<TfrStatusProcesso> wStatus(TfrStatusProcesso::createStatusProcess(nullptr));
  auto* t = Troca(tltEntrada);
  t->SetStatus(wStatus.get());
  t->FSERIE = "1";
  t->FCFOP = {std::to_string(TCenarioLivros::cNatureza), std::to_string(cCompraST.Codigo)};
  const bool wOk = t->Execute();
  wStatus.reset();
  TfrStatusProcesso::SetSaidaPadrao(wAntes);
  ASSERT_TRUE(wOk) << t->GetMensagem();
  ASSERT_TRUE(wSaida.FFeito);
  EXPECT_NE(wSaida.FErro.find("está sendo recontabilizado por outro usuário: a gravação não foi feita"), std::string::npos)
      << wSaida.FErro;
  EXPECT_EQ(Linhas("select BDCHAVE, coalesce(BDESPECIE, '-') from OKA_EMP_TMOVENT where BDCODEMP = 7 order by 1"),
            (std::vector<std::string>{std::to_string(a.Chave) + " -", std::to_string(b.Chave) + " -"}));
  // Once the run ended, the save goes through.
  wOutra->ExecSQL("update OKA_EMP_TMOVENT set BDESPECIE = 'OUTRA' where BDCODEMP = 7 and BDCHAVE = " +
                  std::to_string(b.Chave));
  ConfereLivros();
}


// ---- goods entries

std::string Aspas(const std::string& p) { return "\"" + p + "\""; }

// The run's message and the lines of its list.
std::string Problemas(const TTroca_Global_lancamento_Padrao_YKMGR* prTroca) {
  std::string w = prTroca->GetMensagem();
  for (const auto& i : prTroca->GetInconsistencias()->Itens()) w += "\n" + i.FMensagem;
  return w;
}

// A model replaced inside its family writes no history; out of it, or from or to 02, the entries
// are left pending (justification 7, de and para told with two digits: a typed 1 reads 01).
TEST_F(TrocaGlobalLancamento, ModeloForaDaFamiliaDeixaHistorico) {
  const struct {
    const char* De;
    const char* Para;
    int Salvo;
    bool Historico;
  } cCasos[] = {{"55", "65", 55, false}, {"55", "57", 55, true}, {"1", "55", 1, false},
                {"02", "55", 2, true},   {"55", "2", 55, true}};
  auto d = TCenarioLivros::DocumentoPadrao();
  d.Modelo = 55;
  const auto wOutra = OutraEmpresa(d);
  for (const auto& c : cCasos) {
    SCOPED_TRACE(std::string(c.De) + " -> " + c.Para);
    auto e = TCenarioLivros::DocumentoPadrao();
    e.Modelo = c.Salvo;
    FCenario->Grava(e);
    for (int wVez = 1; wVez <= 2; ++wVez) {
      SCOPED_TRACE(wVez);
      auto* t = TrocaMercadorias(tltEntrada);
      t->FModeloPar = {c.De, c.Para};
      ASSERT_TRUE(t->Execute()) << t->GetMensagem();
      EXPECT_EQ(Linhas("select BDMODELO from OKA_EMP_TMOVENT where BDCODEMP = 7"),
                std::vector<std::string>{std::to_string(std::stoi(c.Para))});
      const auto h = Linhas("select BDCODJUS, BDJUSTIFICATIVA from OKA_EMP_TMOVENTSTATUS where BDCODEMP = 7");
      if (!c.Historico) {
        EXPECT_TRUE(h.empty());
      } else {
        ASSERT_EQ(h.size(), 1u);
        std::string de = c.De, para = c.Para;
        while (de.size() < 2) de = "0" + de;
        while (para.size() < 2) para = "0" + para;
        EXPECT_EQ(h[0].substr(0, 2), "7 ");
        EXPECT_NE(h[0].find("(de: " + Aspas(de) + " para: " + Aspas(para) + ")"), std::string::npos) << h[0];
      }
      ConfereLivros();
      EXPECT_EQ(EstadoOutraEmpresa(), wOutra);
    }
    FCenario->Exclui(e);
    Con().ExecSQL("delete from OKA_EMP_TMOVENTSTATUS where BDCODEMP = 7");
  }
}

// With the model filter 55 and the model replaced 55 -> 65, the final-consumer statement built after
// it selects model 65 and reaches the entry; an entry of model 57 stays. An empty de stands for
// headers without a value.
TEST_F(TrocaGlobalLancamento, FiltroDeModeloSegueOModeloTrocado) {
  auto a = TCenarioLivros::SaidaPadrao();
  a.Modelo = 55;
  auto b = a;
  b.Chave = a.Chave + 1;
  b.Modelo = 57;
  FCenario->Grava(a);
  FCenario->Grava(b);
  const std::string cLeitura = "select BDCHAVE, BDMODELO, BDCONSUFINAL from OKA_EMP_TMOVSAI where BDCODEMP = 7 order by 1";
  for (int wVez = 1; wVez <= 2; ++wVez) {
    SCOPED_TRACE(wVez);
    auto* t = TrocaMercadorias(tltSaida);
    t->FMODELO = "55";
    t->FModeloPar = {"55", "65"};
    t->FConsuFinal = {"", "1"};
    ASSERT_TRUE(t->Execute()) << t->GetMensagem();
    EXPECT_EQ(Linhas(cLeitura), (std::vector<std::string>{std::to_string(a.Chave) + " 65 1",
                                                           std::to_string(b.Chave) + " 57 -"}));
    if (wVez == 1) {
      const auto& s = t->GetScript();
      const auto i = std::find_if(s.begin(), s.end(), [](const std::string& x) { return x.find("BDCONSUFINAL =") != std::string::npos; });
      ASSERT_NE(i, s.end());
      EXPECT_NE(i->find("BDMODELO = 65"), std::string::npos) << *i;
    }
    ConfereLivros();
  }
}

// The NF-e freight indicator replaced from none to the registry's 6: entries without a C100 row get
// one (the company has a SPED configuration); one dated 30/06/2012 receives the older code 2, one of
// 01/07/2012 the 6. Without the configuration the run stops with its line and changes nothing.
TEST_F(TrocaGlobalLancamento, FreteDaNFeSegueADataDoDocumento) {
  auto a = TCenarioLivros::DocumentoPadrao();
  a.Modelo = 55;
  a.Data = EncodeDate(2012, 6, 30);
  auto b = a;
  b.Chave = a.Chave + 1;
  b.Data = EncodeDate(2012, 7, 1);
  FCenario->Grava(a);
  FCenario->Grava(b);
  const std::string cLeitura = "select BDCHAVE, BDINDFRETE from OKA_EMP_TC100ENT where BDCODEMP = 7 order by 1";
  Con().ExecSQL("update TEMPRESAS set BDCODCONFICMSSPED = null where BDCODEMP = 7");
  {
    auto* t = TrocaMercadorias(tltEntrada, EncodeDate(2012, 6, 1), EncodeDate(2012, 7, 31));
    t->FFreteNFe = {"", "6"};
    EXPECT_FALSE(t->Execute());
    EXPECT_EQ(t->GetMensagem(), "Inconsistência ao executar troca!");
    ASSERT_EQ(t->GetInconsistencias()->Itens().size(), 1u);
    EXPECT_EQ(t->GetInconsistencias()->Itens().front().FMensagem.rfind(
                  "Configuração do Sped fiscal ou data de obrigatoriedade do Sped contribuição não informado no "
                  "cadastro da empresa! ",
                  0),
              0u)
        << t->GetInconsistencias()->Itens().front().FMensagem;
    EXPECT_TRUE(Linhas(cLeitura).empty());
  }
  // The default configuration a company created by the command takes.
  Con().ExecSQL("update TEMPRESAS set BDCODCONFICMSSPED = 1 where BDCODEMP = 7");
  for (int wVez = 1; wVez <= 2; ++wVez) {
    SCOPED_TRACE(wVez);
    auto* t = TrocaMercadorias(tltEntrada, EncodeDate(2012, 6, 1), EncodeDate(2012, 7, 31));
    t->FFreteNFe = {"", "6"};
    ASSERT_TRUE(t->Execute()) << Problemas(t);
    EXPECT_EQ(Linhas(cLeitura), (std::vector<std::string>{std::to_string(a.Chave) + " 2", std::to_string(b.Chave) + " 6"}));
    ConfereLivros();
  }
  // A freight pair without a value to put is refused with its line.
  auto* t = TrocaMercadorias(tltEntrada, EncodeDate(2012, 6, 1), EncodeDate(2012, 7, 31));
  t->FFreteNFe = {"6", ""};
  EXPECT_FALSE(t->Execute());
  EXPECT_NE(Problemas(t).find("informe o indicador de frete"), std::string::npos) << Problemas(t);
  EXPECT_EQ(Linhas(cLeitura), (std::vector<std::string>{std::to_string(a.Chave) + " 2", std::to_string(b.Chave) + " 6"}));
}

// The entry date replaced by 10/03: an entry issued on 05/03 takes it and its postings are written
// again on it; one issued on 12/03 keeps its date and postings. The postings are those of the entry
// saved with the new date.
TEST_F(TrocaGlobalLancamento, DataDeEntradaTrocadaRedataOsLancamentos) {
  auto a = TCenarioLivros::DocumentoPadrao();
  a.Data = EncodeDate(2024, 3, 20);
  a.Emissao = EncodeDate(2024, 3, 5);
  auto b = a;
  b.Chave = a.Chave + 1;
  b.Emissao = EncodeDate(2024, 3, 12);
  const auto wOutra = OutraEmpresa(a);
  FCenario->Grava(a);
  FCenario->Grava(b);
  const auto wAntes = FCenario->Lancamentos();
  const std::string cDatas = "select distinct cast(BDDATA as varchar(10)) from QNAB_EMPRESAS_TLAN where BDCODEMP in (7, 8) "
                             "order by 1";
  // The question first: "Não" applies nothing.
  const std::string cEntradas = "select BDCHAVE, cast(BDDATAENTRADAENT as varchar(10)) from OKA_EMP_TMOVENT where "
                                "BDCODEMP = 7 order by 1";
  const auto wEntradasAntes = Linhas(cEntradas);
  {
    TRespondedorRoteiro wRespostas{mrNo};
    TInstalaRespondedor wInstala(wRespostas);
    auto* t = dynamic_cast<TTrocaGlobalEntradaMGR*>(TrocaMercadorias(tltEntrada));
    t->FDataEntradaPara = EncodeDate(2024, 3, 10);
    EXPECT_FALSE(t->Execute());
    EXPECT_EQ(t->GetMensagem(), "Troca global não efetuada!");
    ASSERT_EQ(wRespostas.Dialogos().size(), 1u);
    EXPECT_EQ(wRespostas.Dialogos()[0].FMensagem.rfind("A troca da data de entrada mexe na contabilização", 0), 0u);
    EXPECT_EQ(Linhas(cEntradas), wEntradasAntes);
  }
  TRespondedorRoteiro wRespostas{mrYes, mrYes};
  TInstalaRespondedor wInstala(wRespostas);
  for (int wVez = 1; wVez <= 2; ++wVez) {
    SCOPED_TRACE(wVez);
    auto* t = dynamic_cast<TTrocaGlobalEntradaMGR*>(TrocaMercadorias(tltEntrada));
    t->FDataEntradaPara = EncodeDate(2024, 3, 10);
    ASSERT_TRUE(t->Execute()) << t->GetMensagem();
    EXPECT_EQ(Linhas("select BDCHAVE, cast(BDDATAENTRADAENT as varchar(10)) from OKA_EMP_TMOVENT where BDCODEMP = 7 "
                     "order by 1"),
              (std::vector<std::string>{std::to_string(a.Chave) + " 2024-03-10", std::to_string(b.Chave) + " 2024-03-20"}));
    EXPECT_EQ(Linhas(cDatas), (std::vector<std::string>{"2024-03-10", "2024-03-20"}));
    EXPECT_EQ(FCenario->Lancamentos(), wAntes);
    ConfereLivros();
    EXPECT_EQ(EstadoOutraEmpresa(), wOutra);
  }
}

// FUNDAP: with an empty de only the entries without a value take the new one; with "not FUNDAP" as
// de, those holding FALSE or nothing.
TEST_F(TrocaGlobalLancamento, FUNDAPVazioSoAsEntradasSemValor) {
  auto a = TCenarioLivros::DocumentoPadrao();
  a.Modelo = 55;
  auto b = a;
  b.Chave = a.Chave + 1;
  b.Modelo = 57;
  FCenario->Grava(a);
  FCenario->Grava(b);
  const std::string cLeitura = "select BDCHAVE, BDFUNDAP from OKA_EMP_TMOVENT where BDCODEMP = 7 order by 1";
  const std::string ka = std::to_string(a.Chave), kb = std::to_string(b.Chave);
  auto Roda = [&](const char* prModelo, const char* prDe, const char* prPara) {
    auto* t = dynamic_cast<TTrocaGlobalEntradaMGR*>(TrocaMercadorias(tltEntrada));
    t->FMODELO = prModelo;
    t->FDadosES.FFUNDAP = {prDe, prPara};
    ASSERT_TRUE(t->Execute()) << t->GetMensagem();
    ConfereLivros();
  };
  Roda("57", "", "1");
  EXPECT_EQ(Linhas(cLeitura), (std::vector<std::string>{ka + " -", kb + " FALSE"}));
  for (int wVez = 1; wVez <= 2; ++wVez) {
    Roda("", "", "0");
    EXPECT_EQ(Linhas(cLeitura), (std::vector<std::string>{ka + " TRUE", kb + " FALSE"}));
  }
  Roda("", "1", "0");
  EXPECT_EQ(Linhas(cLeitura), (std::vector<std::string>{ka + " TRUE", kb + " TRUE"}));
}

// The CST ICMS of the product lines replaced 40 -> 00: every line of CST 40 changes, and the entry
// whose line has no ICMS is left pending (justification 24); run again, nothing more.
TEST_F(TrocaGlobalLancamento, CSTICMSDasLinhasDeixaHistoricoSemICMS) {
  const auto d = TCenarioLivros::DocumentoPadrao();
  FCenario->Grava(d);
  Produto("77");
  {
    auto* t = TrocaMercadorias(tltEntrada);
    t->FProduto = {"", "77"};
    t->FCSTICMSProduto = {"", "40"};
    ASSERT_TRUE(t->Execute()) << t->GetMensagem();
  }
  const std::string cLinhas = "select p.BDORDEM, cast(c.BDCSTICMS as integer) from OKA_EMP_TMOVPROENT p join "
                              "OKA_BASE_TTABCSTICMS c on (c.BDCODCSTICMS = p.BDCODCSTICMS) where p.BDCODEMP = 7 order by 1";
  EXPECT_EQ(Linhas(cLinhas), (std::vector<std::string>{"1 40", "2 40"}));
  Con().ExecSQL("delete from OKA_EMP_TMOVENTSTATUS where BDCODEMP = 7");
  for (int wVez = 1; wVez <= 2; ++wVez) {
    SCOPED_TRACE(wVez);
    auto* t = TrocaMercadorias(tltEntrada);
    t->FCSTICMSProduto = {"40", "00"};
    ASSERT_TRUE(t->Execute()) << t->GetMensagem();
    EXPECT_EQ(Linhas(cLinhas), (std::vector<std::string>{"1 0", "2 0"}));
    EXPECT_EQ(Linhas("select BDCHAVE, BDCODJUS from OKA_EMP_TMOVENTSTATUS where BDCODEMP = 7"),
              std::vector<std::string>{std::to_string(d.Chave) + " 24"});
    ConfereLivros();
  }
}

// Rate-differential rows of the replaced items: with the company's method 2 and its state's method
// 0 (double base), a new nature that also generates the differential keeps them; one that does not
// deletes the rows of exactly the replaced items (not the other item of the same entry, nor the item
// of the same order of an entry outside the period).
TEST_F(TrocaGlobalLancamento, DiferencialDeAliquotaDosItensTrocados) {
  auto x = TCenarioLivros::DocumentoPadrao();
  x.Itens[1].Natureza = cDevolucao.Codigo;
  auto y = TCenarioLivros::DocumentoPadrao();
  y.Chave = x.Chave + 1;
  y.Data = EncodeDate(2024, 4, 5);
  FCenario->Grava(x);
  FCenario->Grava(y);
  Con().ExecSQL("delete from OKA_BASE_TEMPPARINTEG where BDCODEMP = 7");
  // The company of a state that computes the differential on a double base.
  Con().ExecSQL("update TEMPRESAS set BDCODUF = (select min(BDCODUF) from TUF) where BDCODEMP = 7");
  Con().ExecSQL("update TUF set BDDIFALIQPOR = 0 where BDCODUF = (select BDCODUF from TEMPRESAS where BDCODEMP = 7)");
  for (const auto& [k, o] : {std::pair{x.Chave, 1}, std::pair{x.Chave, 2}, std::pair{y.Chave, 1}}) {
    TTextoSQL w("insert into OKA_EMP_TMOVENTDIFPR (BDCODEMP, BDCHAVE, BDORDEM, BDORDEMDIF, BDBASECALCULO) values (7, ");
    w << k << ", " << o << ", 1, 1000)";
    Con().ExecSQL(w.Texto());
  }
  const std::string cLeitura = "select BDCHAVE, BDORDEM from OKA_EMP_TMOVENTDIFPR where BDCODEMP = 7 order by 1, 2";
  const std::string kx = std::to_string(x.Chave), ky = std::to_string(y.Chave);
  const std::vector<std::string> wTodas{kx + " 1", kx + " 2", ky + " 1"};
  Con().ExecSQL("update OKA_BASE_TNATOP set BDLANDIFALIQNAT = 'TRUE' where BDCODNAT = " + std::to_string(cCompraST.Codigo));
  Con().ExecSQL("update OKA_BASE_TNATOP set BDLANDIFALIQNAT = 'FALSE' where BDCODNAT = " +
                std::to_string(TCenarioLivros::cNatureza));
  const struct {
    int De, Para;
    std::vector<std::string> Ficam;
  } cCasos[] = {{TCenarioLivros::cNatureza, cCompraST.Codigo, wTodas},
                {cCompraST.Codigo, TCenarioLivros::cNatureza, {kx + " 2", ky + " 1"}}};
  for (const auto& c : cCasos) {
    for (int wVez = 1; wVez <= 2; ++wVez) {
      SCOPED_TRACE(std::to_string(c.Para) + " " + std::to_string(wVez));
      auto* t = TrocaMercadorias(tltEntrada);
      t->FCFOP = {std::to_string(c.De), std::to_string(c.Para)};
      ASSERT_TRUE(t->Execute()) << Problemas(t);
      EXPECT_EQ(Linhas(cLeitura), c.Ficam);
      ConfereLivros();
    }
  }
}


// GIA-SP occurrence links of the replaced items: a new nature that generates the differential keeps
// them; one that does not deletes those of the replaced items only.
TEST_F(TrocaGlobalLancamento, LigacoesGIASPSoSemDiferencialNaNovaNatureza) {
  auto x = TCenarioLivros::DocumentoPadrao();
  x.Itens[1].Natureza = cDevolucao.Codigo;
  FCenario->Grava(x);
  const std::string kx = std::to_string(x.Chave);
  for (int o : {1, 2})
    Con().ExecSQL("insert into TOL_OKA_EMP_TMOVENTOCO_GIASP (BDCODEMP, BDCHAVE, BDORDEM, BDCODTIPOOCOGIA, "
                  "BDCHAVEOCOGIASP) values (7, " + kx + ", " + std::to_string(o) + ", 1, 1)");
  const std::string cLeitura = "select BDCHAVE, BDORDEM from TOL_OKA_EMP_TMOVENTOCO_GIASP where BDCODEMP = 7 order by 1, 2";
  Con().ExecSQL("update OKA_BASE_TNATOP set BDLANDIFALIQNAT = 'TRUE' where BDCODNAT = " + std::to_string(cCompraST.Codigo));
  const struct {
    int De, Para;
    std::vector<std::string> Ficam;
  } cCasos[] = {{TCenarioLivros::cNatureza, cCompraST.Codigo, {kx + " 1", kx + " 2"}},
                {cCompraST.Codigo, TCenarioLivros::cNatureza, {kx + " 2"}}};
  for (const auto& c : cCasos)
    for (int wVez = 1; wVez <= 2; ++wVez) {
      SCOPED_TRACE(std::to_string(c.Para) + " " + std::to_string(wVez));
      auto* t = TrocaMercadorias(tltEntrada);
      t->FCFOP = {std::to_string(c.De), std::to_string(c.Para)};
      ASSERT_TRUE(t->Execute()) << Problemas(t);
      EXPECT_EQ(Linhas(cLeitura), c.Ficam);
      ConfereLivros();
    }
}


// CST of PIS and COFINS of the utility documents' complement, both in one run: the entry of model 6
// gets one complement row (the script inserts it once) holding both codes; the NF-e gets none. Type
// 2134 from none to 2 on the product lines.
TEST_F(TrocaGlobalLancamento, C500DasEntradasETipo2134) {
  auto a = TCenarioLivros::DocumentoPadrao();
  a.Modelo = 6;
  auto b = a;
  b.Chave = a.Chave + 1;
  b.Modelo = 55;
  FCenario->Grava(a);
  FCenario->Grava(b);
  Produto("77");
  const std::string cC500 = "select c.BDCHAVE, cast(p.BDCSTPIS as integer), cast(f.BDCSTCOF as integer) from "
                            "OKA_EMP_TC500ENT c join OKA_BASE_TTABCSTPIS p on (p.BDCODCSTPIS = c.BDCODCSTPIS) join "
                            "OKA_BASE_TTABCSTCOF f on (f.BDCODCSTCOF = c.BDCODCSTCOF) where c.BDCODEMP = 7 order by 1";
  const std::string cTipo = "select BDCHAVE, BDORDEM, BDTIPO2134 from OKA_EMP_TMOVPROENT where BDCODEMP = 7 order by 1, 2";
  const std::string ka = std::to_string(a.Chave), kb = std::to_string(b.Chave);
  for (int wVez = 1; wVez <= 2; ++wVez) {
    SCOPED_TRACE(wVez);
    auto* t = dynamic_cast<TTrocaGlobalEntradaMGR*>(TrocaMercadorias(tltEntrada));
    t->FProduto = {"", "77"};
    t->FCSTPISNF = {"", "50"};
    t->FCSTCOFINSNF = {"", "50"};
    t->FTipo2134 = {"", "2"};
    ASSERT_TRUE(t->Execute()) << Problemas(t);
    EXPECT_EQ(std::count_if(t->GetScript().begin(), t->GetScript().end(),
                            [](const std::string& s) { return s.rfind("insert into OKA_EMP_TC500ENT", 0) == 0; }),
              1);
    EXPECT_EQ(Linhas(cC500), std::vector<std::string>{ka + " 50 50"});
    EXPECT_EQ(Linhas(cTipo), (std::vector<std::string>{ka + " 1 2", ka + " 2 2", kb + " 1 2", kb + " 2 2"}));
    ConfereLivros();
  }
}


// ---- service entries

// The municipal ISS data of the three cities: two Belo Horizonte pairs insert the entry's missing row
// once and update it twice; Contagem's first index stands for rows without a value; Recife from none
// inserts the row, and from one value to another inserts nothing. Run twice, the same rows.
TEST_F(TrocaGlobalLancamento, DadosDoISSDasTresCidades) {
  const auto d = TCenarioLivros::ServicoPrestadoPadrao();
  const auto wOutra = OutraEmpresa(d);
  FCenario->Grava(d);
  const std::string k = std::to_string(d.Chave);
  auto Conta = [](const std::vector<std::string>& prScript, const std::string& prInicio) {
    return std::count_if(prScript.begin(), prScript.end(), [&](const std::string& s) { return s.rfind(prInicio, 0) == 0; });
  };
  for (int wVez = 1; wVez <= 2; ++wVez) {
    SCOPED_TRACE(wVez);
    auto* t = TTrocaGlobalServicoMGR::CreateMgr(&FDono, tltServicoEmitido);
    t->SetEmpresa(TCenarioLivros::cEmpresa);
    t->SetDataIni(EncodeDate(2024, 3, 1));
    t->SetDataFim(EncodeDate(2024, 3, 31));
    auto& bh = t->InicializaISSBeloHorizonte();
    bh.CODMOD = {"", "3"};
    bh.CODTPNE = {"", "2"};
    t->InicializaISSContagem().CODTPREC = {"0", "2"};
    t->InicializaISSRecife().CODTPTRIB = {"", "1"};
    ASSERT_TRUE(t->Execute()) << Problemas(t);
    EXPECT_EQ(Conta(t->GetScript(), "INSERT INTO OKA_EMP_TMOVSERBHISS"), 1);
    EXPECT_EQ(Conta(t->GetScript(), "UPDATE OKA_EMP_TMOVSERBHISS"), 2);
    EXPECT_EQ(Linhas("select BDCHAVE, BDCODMOD, BDCODTPNE from OKA_EMP_TMOVSERBHISS where BDCODEMP = 7"),
              std::vector<std::string>{k + " 3 2"});
    EXPECT_EQ(Linhas("select BDCHAVE, BDCODTPREC from OKA_EMP_TMOVSERDEISS where BDCODEMP = 7"),
              std::vector<std::string>{k + " 2"});
    EXPECT_EQ(Linhas("select BDCHAVE, BDCODTPTRIB from OKA_EMP_TMOVSERRECIFE where BDCODEMP = 7"),
              std::vector<std::string>{k + " 2"});
    ConfereLivros();
    EXPECT_EQ(EstadoOutraEmpresa(), wOutra);
  }
  auto* t = TTrocaGlobalServicoMGR::CreateMgr(&FDono, tltServicoEmitido);
  t->SetEmpresa(TCenarioLivros::cEmpresa);
  t->SetDataIni(EncodeDate(2024, 3, 1));
  t->SetDataFim(EncodeDate(2024, 3, 31));
  t->InicializaISSRecife().CODTPTRIB = {"1", "2"};
  ASSERT_TRUE(t->Execute()) << Problemas(t);
  EXPECT_EQ(Conta(t->GetScript(), "INSERT INTO"), 0);
  EXPECT_EQ(Linhas("select BDCHAVE, BDCODTPTRIB from OKA_EMP_TMOVSERRECIFE where BDCODEMP = 7"),
            std::vector<std::string>{k + " 3"});
  EXPECT_EQ(Linhas("select count(*) from OKA_EMP_TMOVSERRECIFE where BDCODEMP = 9"), std::vector<std::string>{"0"});
  ConfereLivros();
}

// The municipal activity: a para that is no code above 0 writes nothing; otherwise the items of the
// de activity take it. For a Simples Nacional company, received services lose their bases (they are
// not built again); issued ones are refused with their line, nothing changed. A model from 13 to 02
// leaves the history of justification 7; an empty origin of credit leaves the lines without one.
TEST_F(TrocaGlobalLancamento, AtividadeModeloEOrigemDoCreditoDosServicos) {
  const auto d = ServicoSemRateio();
  FCenario->Grava(d);
  const auto wPrestado = TCenarioLivros::ServicoPrestadoPadrao();
  FCenario->Grava(wPrestado);
  const std::string k = std::to_string(d.Chave);
  auto Servico = [&]() {
    auto* t = TTrocaGlobalServicoMGR::CreateMgr(&FDono, tltServicoRecebido);
    t->SetEmpresa(TCenarioLivros::cEmpresa);
    t->SetDataIni(EncodeDate(2024, 3, 1));
    t->SetDataFim(EncodeDate(2024, 3, 31));
    return t;
  };
  const std::string cAtividade = "select BDORDEM, coalesce(BDCODATVM, 0) from OKA_EMP_TMOVSERITENS where BDCODEMP = 7 "
                                 "and BDCHAVE = " + k + " order by 1";
  const auto wAntes = Linhas(cAtividade);
  for (const char* p : {"0", "x"}) {
    auto* t = Servico();
    t->FAtividade = {"", p};
    ASSERT_TRUE(t->Execute()) << Problemas(t);
    for (const auto& s : t->GetScript()) EXPECT_EQ(s.find("BDCODATVM ="), std::string::npos) << s;
    EXPECT_EQ(Linhas(cAtividade), wAntes);
  }
  Con().ExecSQL("insert into TATVMUNICIPAL (BDCODATVM, BDDESCATVM) values (901, 'Atividade')");
  Con().ExecSQL("update or insert into TENQFED (BDCODEMP, BDREFEMP, BDCODENQFED) values (7, 202401, 1) matching (BDCODEMP, BDREFEMP)");
  Con().ExecSQL("update TEMPRESAS set BDCODENQFED = 1 where BDCODEMP = 7");
  for (int o : {1, 2})
    Con().ExecSQL("insert into OKA_EMP_TMOVSERSN (BDCODEMP, BDCHAVE, BDORDEM, BDCHAVESN, BDVLRBASE) values (7, " + k + ", " +
                  std::to_string(o) + ", 1, 100)");
  {
    auto* t = TTrocaGlobalServicoMGR::CreateMgr(&FDono, tltServicoEmitido);
    t->SetEmpresa(TCenarioLivros::cEmpresa);
    t->SetDataIni(EncodeDate(2024, 3, 1));
    t->SetDataFim(EncodeDate(2024, 3, 31));
    t->FAtividade = {"", "901"};
    EXPECT_FALSE(t->Execute());
    // Issued services of a company without a service annex: their bases cannot be built again.
    EXPECT_NE(Problemas(t).find("Falta informar o anexo da atividade de serviço (Simples Nacional)"), std::string::npos)
        << Problemas(t);
    EXPECT_EQ(Linhas("select count(*) from OKA_EMP_TMOVSERITENS where BDCODATVM = 901"), std::vector<std::string>{"0"});
  }
  for (int wVez = 1; wVez <= 2; ++wVez) {
    SCOPED_TRACE(wVez);
    auto* t = Servico();
    t->FAtividade = {"", "901"};
    ASSERT_TRUE(t->Execute()) << Problemas(t);
    EXPECT_EQ(Linhas(cAtividade), (std::vector<std::string>{"1 901", "2 901"}));
    EXPECT_EQ(Linhas("select count(*) from OKA_EMP_TMOVSERSN where BDCODEMP = 7"), std::vector<std::string>{"0"});
    ConfereLivros();
  }
  // Model and origin of credit (the service lines made by the product pair).
  for (int wVez = 1; wVez <= 2; ++wVez) {
    SCOPED_TRACE(wVez);
    auto* t = Servico();
    t->FModeloPar = {"", "13"};
    t->FProduto = {"", "S1"};
    t->FOrigemCredito = {"", "1"};
    ASSERT_TRUE(t->Execute()) << Problemas(t);
  }
  EXPECT_EQ(Linhas("select BDCHAVE, BDORDEM, BDIND_ORIG_CRED from OKA_EMP_TA170 where BDCODEMP = 7 order by 1, 2"),
            (std::vector<std::string>{k + " 1 1", k + " 2 1"}));
  Con().ExecSQL("delete from OKA_EMP_TMOVSERSTATUS where BDCODEMP = 7");
  for (int wVez = 1; wVez <= 2; ++wVez) {
    SCOPED_TRACE(wVez);
    auto* t = Servico();
    t->FModeloPar = {"13", "02"};
    t->FOrigemCredito = {"1", ""};
    ASSERT_TRUE(t->Execute()) << Problemas(t);
    EXPECT_EQ(Linhas("select BDMODELO from OKA_EMP_TMOVSER where BDCODEMP = 7 and BDCHAVE = " + k),
              std::vector<std::string>{"2"});
    EXPECT_EQ(Linhas("select BDCHAVE, BDCODJUS from OKA_EMP_TMOVSERSTATUS where BDCODEMP = 7"),
              std::vector<std::string>{k + " 7"});
    EXPECT_EQ(Linhas("select BDORDEM, BDIND_ORIG_CRED from OKA_EMP_TA170 where BDCODEMP = 7 and BDCHAVE = " + k +
                     " order by 1"),
              (std::vector<std::string>{"1 -", "2 -"}));
    ConfereLivros();
  }
}

// Simples Nacional bases of issued services whose municipal activity is replaced, for a company of
// the Simples Nacional with annex III whose office configured activity 901 of its city (base 10): the
// item that had two bases (100,00 and 50,00) gets one row of 150,00, the one without a base one of its
// 500,00, both of the configuration found through the annex (key 1), and the entry is left pending
// for both reasons (justifications 5 and 20); an activity without configuration refuses the run with
// its line; twice the same; the other company's rows stay.
TEST_F(TrocaGlobalLancamento, BasesDoSimplesNacionalDosServicosDeAtividadeTrocada) {
  const auto d = TCenarioLivros::ServicoPrestadoPadrao();
  const auto wOutra = OutraEmpresa(d);
  FCenario->Grava(d);
  const std::string k = std::to_string(d.Chave);
  Con().ExecSQL("insert into TCIDADE (BDCODCID, BDNOMCID, BDCODUF, BDCODIBGE) select 9422, 'Campinas', BDCODUF, 3509502 "
                "from TUF where BDSIGLAUF = 'SP'");
  Con().ExecSQL("update TEMPRESAS set BDCODENQFED = 1, BDSERVICO = 'TRUE', BDANEXOIII_2018 = 'TRUE', BDCODCID = 9422 "
                "where BDCODEMP in (7, 9)");
  for (const char* a : {"901, 'Consultoria'", "902, 'Treinamento'"})
    Con().ExecSQL(std::string("insert into TATVMUNICIPAL (BDCODATVM, BDDESCATVM) values (") + a + ")");
  Con().ExecSQL("insert into OKA_BASE_TCONFATVMSN (BDCODPLANOCONFSN, BDCODCID, BDCODATVM, BDCODATIVSIMPNAC, "
                "BDCODCONFATVMSN, BDCODBASESN, BDPREPONDERANTE) values (1, 9422, 901, 3, 1, 10, 'TRUE')");
  // The first item's bases as its Simples Nacional screen keeps them.
  for (const auto& [sn, v] : {std::pair{1, "100"}, std::pair{2, "50"}})
    Con().ExecSQL("insert into OKA_EMP_TMOVSERSN (BDCODEMP, BDCHAVE, BDORDEM, BDCHAVESN, BDCODBASESN, BDVLRBASE, "
                  "BDCODATIVSIMPNAC) values (7, " + k + ", 1, " + std::to_string(sn) + ", 10, " + v + ", 3)");
  const std::string ko = Linhas("select first 1 BDCHAVE from OKA_EMP_TMOVSER where BDCODEMP = 9")[0];
  Con().ExecSQL("insert into OKA_EMP_TMOVSERSN (BDCODEMP, BDCHAVE, BDORDEM, BDCHAVESN, BDCODBASESN, BDVLRBASE, "
                "BDCODATIVSIMPNAC) values (9, " + ko + ", 1, 1, 10, 1000, 3)");
  const std::string cSN = "select BDCODEMP, BDCHAVE, BDORDEM, BDCHAVESN, BDCODBASESN, cast(BDVLRBASE as numeric(18,2)), "
                          "BDCODNAT, BDCODATIVSIMPNAC, BDCODCONFSN, BDCODCID, BDCODCONFATVMSN, BDCODATVM, "
                          "BDCODPLANOCONFSN from OKA_EMP_TMOVSERSN order by 1, 2, 3, 4";
  auto Servico = [&](const char* prDe, const char* prPara) {
    auto* t = TTrocaGlobalServicoMGR::CreateMgr(&FDono, tltServicoEmitido);
    t->SetEmpresa(TCenarioLivros::cEmpresa);
    t->SetDataIni(EncodeDate(2024, 3, 1));
    t->SetDataFim(EncodeDate(2024, 3, 31));
    t->FAtividade = {prDe, prPara};
    return t;
  };
  const std::vector<std::string> wEsperado{"7 " + k + " 1 1 10 150 - 3 - 9422 1 901 1",
                                           "7 " + k + " 2 1 10 500 - 3 - 9422 1 901 1",
                                           "9 " + ko + " 1 1 10 1000 - 3 - - - - -"};
  for (int wVez = 1; wVez <= 2; ++wVez) {
    SCOPED_TRACE(wVez);
    auto* t = Servico("", "901");
    ASSERT_TRUE(t->Execute()) << Problemas(t);
    EXPECT_EQ(Linhas(cSN), wEsperado);
    EXPECT_EQ(Linhas("select BDCHAVE, BDCODJUS from OKA_EMP_TMOVSERSTATUS where BDCODEMP = 7 order by 2"),
              (std::vector<std::string>{k + " 5", k + " 20"}));
    ConfereLivros();
    EXPECT_EQ(EstadoOutraEmpresa(), wOutra);
  }
  auto* t = Servico("901", "902");
  EXPECT_FALSE(t->Execute());
  EXPECT_NE(Problemas(t).find("Base do simples nacional não cadastrada para atividade municipal: 902)"), std::string::npos)
      << Problemas(t);
  EXPECT_EQ(Linhas(cSN), wEsperado);
  EXPECT_EQ(Linhas("select count(*) from OKA_EMP_TMOVSERITENS where BDCODATVM = 902"), std::vector<std::string>{"0"});
}

// Simples Nacional bases of issued services whose municipal activity is replaced (901 -> 902), company
// of the Simples Nacional with annex III in city 9422, each activity with its own configuration (base
// 10) and the annex's withholding one (base 11): the entry with ISS withheld takes a withholding
// base, the other one the new activity's own configuration, each item with the value of its base;
// twice the same.
TEST_F(TrocaGlobalLancamento, BasesDoSimplesNacionalDaAtividadeTrocadaComISSRetido) {
  Con().ExecSQL("insert into TCIDADE (BDCODCID, BDNOMCID, BDCODUF, BDCODIBGE) select 9422, 'Campinas', BDCODUF, 3509502 "
                "from TUF where BDSIGLAUF = 'SP'");
  Con().ExecSQL("update TEMPRESAS set BDCODENQFED = 1, BDSERVICO = 'TRUE', BDANEXOIII_2018 = 'TRUE', BDCODCID = 9422 "
                "where BDCODEMP = 7");
  for (const char* a : {"901, 'Consultoria'", "902, 'Treinamento'"})
    Con().ExecSQL(std::string("insert into TATVMUNICIPAL (BDCODATVM, BDDESCATVM) values (") + a + ")");
  for (const char* c : {"901, 3, 1, 10, 'TRUE'", "901, 3, 2, 11, 'FALSE'", "902, 3, 1, 10, 'TRUE'", "902, 3, 2, 11, 'FALSE'"})
    Con().ExecSQL(std::string("insert into OKA_BASE_TCONFATVMSN (BDCODPLANOCONFSN, BDCODCID, BDCODATVM, "
                              "BDCODATIVSIMPNAC, BDCODCONFATVMSN, BDCODBASESN, BDPREPONDERANTE) values (1, 9422, ") +
                  c + ")");
  auto a = TCenarioLivros::ServicoPrestadoPadrao();
  auto b = a;
  b.Chave = a.Chave + 1;
  b.Numero = "46";
  b.Itens[1].Valor = "1234.50";
  for (const auto& d : {a, b}) FCenario->Grava(d);
  const std::string ka = std::to_string(a.Chave), kb = std::to_string(b.Chave);
  auto Servico = [&](const char* prDe, const char* prPara) {
    auto* t = TTrocaGlobalServicoMGR::CreateMgr(&FDono, tltServicoEmitido);
    t->SetEmpresa(TCenarioLivros::cEmpresa);
    t->SetDataIni(EncodeDate(2024, 3, 1));
    t->SetDataFim(EncodeDate(2024, 3, 31));
    t->FAtividade = {prDe, prPara};
    return t;
  };
  {
    auto* t = Servico("", "901");
    t->FCidade = {"", "9422"};
    ASSERT_TRUE(t->Execute()) << Problemas(t);
  }
  Con().ExecSQL("insert into OKA_EMP_TMOVSERRET (BDCODEMP, BDCHAVE, BDISSRET) values (7, " + ka + ", 50)");
  const std::string cSN = "select BDCHAVE, BDORDEM, BDCHAVESN, BDCODBASESN, cast(BDVLRBASE as varchar(20)), "
                          "BDCODATIVSIMPNAC, BDCODCONFATVMSN, BDCODATVM from OKA_EMP_TMOVSERSN where BDCODEMP = 7 "
                          "order by 1, 2, 3";
  ASSERT_EQ(Linhas(cSN), (std::vector<std::string>{ka + " 1 1 10 1000.0000 3 1 901", ka + " 2 1 10 500.0000 3 1 901",
                                                    kb + " 1 1 10 1000.0000 3 1 901", kb + " 2 1 10 1234.5000 3 1 901"}));
  for (int wVez = 1; wVez <= 2; ++wVez) {
    SCOPED_TRACE(wVez);
    ASSERT_TRUE(Servico("901", "902")->Execute());
    EXPECT_EQ(Linhas("select BDCHAVE, BDORDEM, BDCHAVESN, BDCODBASESN, cast(BDVLRBASE as varchar(20)) from "
                     "OKA_EMP_TMOVSERSN where BDCODEMP = 7 and BDCHAVE = " + ka + " order by 1, 2, 3"),
              (std::vector<std::string>{ka + " 1 1 11 1000.0000", ka + " 2 1 11 500.0000"}));
    EXPECT_EQ(Linhas(cSN).size(), 4u);
    EXPECT_EQ(Linhas("select BDCHAVE, BDORDEM, BDCHAVESN, BDCODBASESN, cast(BDVLRBASE as varchar(20)), BDCODATIVSIMPNAC, "
                     "BDCODCONFATVMSN, BDCODATVM from OKA_EMP_TMOVSERSN where BDCODEMP = 7 and BDCHAVE = " + kb +
                     " order by 1, 2, 3"),
              (std::vector<std::string>{kb + " 1 1 10 1000.0000 3 1 902", kb + " 2 1 10 1234.5000 3 1 902"}));
    ConfereLivros();
  }
}

// Simples Nacional bases of issued services whose nature is replaced (5933 -> 5949), company of the
// Simples Nacional with annex III in city 9422, items of municipal activity 901 and the bases of
// that activity (key 1, base 10): the entry with ISS withheld takes the activity's withholding
// configuration of the annex (base 11), the other one the activity's own (base 10); twice the same.
// Over a period from December 2017 to January 2018 the run is refused with the line that says why
// and nothing is written.
TEST_F(TrocaGlobalLancamento, BasesDoSimplesNacionalDosServicosDeNaturezaTrocada) {
  Con().ExecSQL("insert into OKA_BASE_TNATOP (BDCODNAT, BDCLASSIFICACAO, BDCONTABILIZA) values (5949000, '5.949', 'TRUE')");
  Con().ExecSQL("insert into TCONF_CONTAS_ONLINE (BDCHAVE, BDCODPLANOONLINE, BDFORMULA, BDCONTADEBPROV, BDCONTACREDPROV, "
                "BDCLASSIFBUSCA) values (71, 1, 'NATVLAN(5949000)', 1130, 3110, '03.001.000000002.000000001.A00000111')");
  Con().ExecSQL("insert into TCIDADE (BDCODCID, BDNOMCID, BDCODUF, BDCODIBGE) select 9422, 'Campinas', BDCODUF, 3509502 "
                "from TUF where BDSIGLAUF = 'SP'");
  Con().ExecSQL("update TEMPRESAS set BDCODENQFED = 1, BDSERVICO = 'TRUE', BDANEXOIII_2018 = 'TRUE', BDCODCID = 9422 "
                "where BDCODEMP = 7");
  Con().ExecSQL("insert into TATVMUNICIPAL (BDCODATVM, BDDESCATVM) values (901, 'Consultoria')");
  Con().ExecSQL("insert into OKA_BASE_TCONFATVMSN (BDCODPLANOCONFSN, BDCODCID, BDCODATVM, BDCODATIVSIMPNAC, "
                "BDCODCONFATVMSN, BDCODBASESN, BDPREPONDERANTE) values (1, 9422, 901, 3, 1, 10, 'TRUE')");
  Con().ExecSQL("insert into OKA_BASE_TCONFATVMSN (BDCODPLANOCONFSN, BDCODCID, BDCODATVM, BDCODATIVSIMPNAC, "
                "BDCODCONFATVMSN, BDCODBASESN, BDPREPONDERANTE) values (1, 9422, 901, 3, 2, 11, 'FALSE')");
  auto a = TCenarioLivros::ServicoPrestadoPadrao();
  auto b = a;
  b.Chave = a.Chave + 1;
  b.Numero = "46";
  b.Itens[1].Valor = "1234.50";
  for (const auto& d : {a, b}) FCenario->Grava(d);
  const std::string ka = std::to_string(a.Chave), kb = std::to_string(b.Chave);
  auto Servico = [&](TDateTime prIni, TDateTime prFim) {
    auto* t = TTrocaGlobalServicoMGR::CreateMgr(&FDono, tltServicoEmitido);
    t->SetEmpresa(TCenarioLivros::cEmpresa);
    t->SetDataIni(prIni);
    t->SetDataFim(prFim);
    return t;
  };
  {
    // The city of the service and the activity of the items, as the user gives them.
    auto* t = Servico(EncodeDate(2024, 3, 1), EncodeDate(2024, 3, 31));
    t->FCidade = {"", "9422"};
    t->FAtividade = {"", "901"};
    ASSERT_TRUE(t->Execute()) << Problemas(t);
  }
  // The ISS withheld from the first one, as its withholding screen keeps it.
  Con().ExecSQL("insert into OKA_EMP_TMOVSERRET (BDCODEMP, BDCHAVE, BDISSRET) values (7, " + ka + ", 50)");
  // The base as a text, to see it written as the value (1234.5) and the tax type the configuration
  // leaves without one (null).
  const std::string cSN = "select BDCHAVE, BDORDEM, BDCHAVESN, BDCODBASESN, cast(BDVLRBASE as varchar(20)), "
                          "BDCODATIVSIMPNAC, BDCODCONFATVMSN, BDCODATVM, BDCODTIPOIMPOSTO from OKA_EMP_TMOVSERSN where "
                          "BDCODEMP = 7 order by 1, 2, 3";
  ASSERT_EQ(Linhas(cSN), (std::vector<std::string>{ka + " 1 1 10 1000.0000 3 1 901 -", ka + " 2 1 10 500.0000 3 1 901 -",
                                                    kb + " 1 1 10 1000.0000 3 1 901 -",
                                                    kb + " 2 1 10 1234.5000 3 1 901 -"}));
  for (int wVez = 1; wVez <= 2; ++wVez) {
    SCOPED_TRACE(wVez);
    auto* t = Servico(EncodeDate(2024, 3, 1), EncodeDate(2024, 3, 31));
    t->FCFOP = {std::to_string(a.Itens[0].Natureza), "5949000"};
    ASSERT_TRUE(t->Execute()) << Problemas(t);
    EXPECT_EQ(Linhas(cSN), (std::vector<std::string>{ka + " 1 1 11 1000.0000 3 2 901 -", ka + " 2 1 11 500.0000 3 2 901 -",
                                                      kb + " 1 1 10 1000.0000 3 1 901 -",
                                                      kb + " 2 1 10 1234.5000 3 1 901 -"}));
    // The statement writes the value as it is, with a point and without padding.
    bool wEscrito = false;
    for (const auto& l : t->GetScript()) wEscrito = wEscrito || l.find(", 1234.5, ") != std::string::npos;
    EXPECT_TRUE(wEscrito);
    EXPECT_EQ(Linhas("select distinct BDCODNAT from OKA_EMP_TMOVSERITENS where BDCODEMP = 7"),
              std::vector<std::string>{"5949000"});
    ConfereLivros();
  }
  // December 2017 and January 2018 in one run.
  auto c = a;
  c.Chave = a.Chave + 2;
  c.Numero = "47";
  c.Data = EncodeDate(2017, 12, 20);
  auto d = c;
  d.Chave = c.Chave + 1;
  d.Numero = "48";
  d.Data = EncodeDate(2018, 1, 10);
  for (const auto& x : {c, d}) FCenario->Grava(x);
  const auto wAntes = Linhas(cSN);
  auto* t = Servico(EncodeDate(2017, 12, 1), EncodeDate(2018, 1, 31));
  t->FCFOP = {std::to_string(a.Itens[0].Natureza), "5949000"};
  EXPECT_FALSE(t->Execute());
  EXPECT_NE(Problemas(t).find("Para empresas do Simples Nacional só pode ser efetuada a troca global de condição de "
                              "pagamento, CFOP e atividade municipal filtrando lançamentos de até 2017 ou após 2018"),
            std::string::npos)
      << Problemas(t);
  EXPECT_EQ(Linhas("select BDCHAVE, BDCODNAT from OKA_EMP_TMOVSERITENS where BDCODEMP = 7 and BDCHAVE in (" +
                   std::to_string(c.Chave) + ", " + std::to_string(d.Chave) + ") order by 1, 2"),
            (std::vector<std::string>{std::to_string(c.Chave) + " " + std::to_string(a.Itens[0].Natureza),
                                      std::to_string(c.Chave) + " " + std::to_string(a.Itens[0].Natureza),
                                      std::to_string(d.Chave) + " " + std::to_string(a.Itens[0].Natureza),
                                      std::to_string(d.Chave) + " " + std::to_string(a.Itens[0].Natureza)}));
  EXPECT_EQ(Linhas(cSN), wAntes);
  ConfereLivros();
}

// An exit whose two items both had two Simples Nacional bases, of a company of the Simples Nacional
// (commerce), replaced 5102 -> 5405 (one preponderant configuration): each item gets one row with
// the sum of its two, and the exit is left pending once (one row of justification 5, not one per
// item); a second exit without bases is not left pending. Twice: nothing more.
TEST_F(TrocaGlobalLancamento, BasesDoSimplesNacionalDeixamOLancamentoPendenteUmaVez) {
  auto x = TCenarioLivros::SaidaPadrao();
  auto y = x;
  y.Chave = x.Chave + 1;
  y.Numero = "26";
  FCenario->Grava(x);
  FCenario->Grava(y);
  Con().ExecSQL("update TEMPRESAS set BDCODENQFED = 1, BDCOMERCIO = 'TRUE' where BDCODEMP = 7");
  Con().ExecSQL("insert into OKA_BASE_TNATOPCONFSN (BDCODPLANOCONFSN, BDCODNAT, BDCODATIVSIMPNAC, BDCODCONFSN, "
                "BDCODBASESN, BDPREPONDERANTE) values (1, 5405000, 1, 2, 8, 'TRUE')");
  const std::string kx = std::to_string(x.Chave), ky = std::to_string(y.Chave);
  for (int o : {1, 2})
    for (const auto& [sn, v] : {std::pair{1, "100"}, std::pair{2, "50"}}) {
      TTextoSQL w("insert into OKA_EMP_TMOVSAISN (BDCODEMP, BDCHAVE, BDORDEM, BDCHAVESN, BDCODBASESN, BDVLRBASE, BDCODNAT, "
                  "BDCODATIVSIMPNAC, BDCODCONFSN, BDCODPLANOCONFSN) values (7, ");
      w << x.Chave << ", " << o << ", " << sn << ", 7, " << std::stoi(v) << ", 5102000, 1, 1, 1)";
      Con().ExecSQL(w.Texto());
    }
  for (int wVez = 1; wVez <= 2; ++wVez) {
    SCOPED_TRACE(wVez);
    auto* t = TrocaMercadorias(tltSaida);
    t->FCFOP = {"5102000", "5405000"};
    ASSERT_TRUE(t->Execute()) << Problemas(t);
    EXPECT_EQ(Linhas("select BDCHAVE, BDORDEM, BDCHAVESN, BDCODBASESN, cast(BDVLRBASE as numeric(18,2)), BDCODNAT from "
                     "OKA_EMP_TMOVSAISN where BDCODEMP = 7 order by 1, 2, 3"),
              (std::vector<std::string>{kx + " 1 1 8 150 5405000", kx + " 2 1 8 150 5405000", ky + " 1 1 8 1000 5405000",
                                        ky + " 2 1 8 500 5405000"}));
    EXPECT_EQ(Linhas("select BDCHAVE, BDCODJUS from OKA_EMP_TMOVSAISTATUS where BDCODEMP = 7 order by 1, 2"),
              std::vector<std::string>{kx + " 5"});
    ConfereLivros();
  }
}

// The Simples Nacional bases of an incoming entry of a company of the Simples Nacional whose first
// item is replaced to a nature with one configuration: that item gets one row with the sum of its two;
// the other item of the entry (another nature) and the entry outside the period keep theirs, as
// they were. Twice: nothing more.
TEST_F(TrocaGlobalLancamento, BasesDoSimplesNacionalSoDosItensTrocadosDoPeriodo) {
  auto x = TCenarioLivros::DocumentoPadrao();
  x.Itens[1].Natureza = cDevolucao.Codigo;
  auto y = TCenarioLivros::DocumentoPadrao();
  y.Chave = x.Chave + 1;
  y.Data = EncodeDate(2024, 4, 5);
  FCenario->Grava(x);
  FCenario->Grava(y);
  Con().ExecSQL("update TEMPRESAS set BDCODENQFED = 1, BDCOMERCIO = 'TRUE' where BDCODEMP = 7");
  Con().ExecSQL("insert into OKA_BASE_TNATOPCONFSN (BDCODPLANOCONFSN, BDCODNAT, BDCODATIVSIMPNAC, BDCODCONFSN, "
                "BDCODBASESN, BDPREPONDERANTE) values (1, " + std::to_string(cCompraST.Codigo) + ", 1, 2, 8, 'TRUE')");
  const std::string kx = std::to_string(x.Chave), ky = std::to_string(y.Chave);
  for (const auto& [k, o, n] : {std::tuple{x.Chave, 1, TCenarioLivros::cNatureza}, std::tuple{x.Chave, 2, cDevolucao.Codigo},
                                std::tuple{y.Chave, 1, TCenarioLivros::cNatureza}})
    for (const auto& [sn, v] : {std::pair{1, 100}, std::pair{2, 50}}) {
      TTextoSQL w("insert into OKA_EMP_TMOVENTSN (BDCODEMP, BDCHAVE, BDORDEM, BDCHAVESN, BDCODBASESN, BDVLRBASE, BDCODNAT, "
                  "BDCODATIVSIMPNAC, BDCODCONFSN, BDCODPLANOCONFSN) values (7, ");
      w << k << ", " << o << ", " << sn << ", 7, " << v << ", " << n << ", 1, 1, 1)";
      Con().ExecSQL(w.Texto());
    }
  const std::string n = std::to_string(TCenarioLivros::cNatureza), d = std::to_string(cDevolucao.Codigo);
  for (int wVez = 1; wVez <= 2; ++wVez) {
    SCOPED_TRACE(wVez);
    auto* t = TrocaMercadorias(tltEntrada);
    t->FCFOP = {n, std::to_string(cCompraST.Codigo)};
    ASSERT_TRUE(t->Execute()) << Problemas(t);
    EXPECT_EQ(Linhas("select BDCHAVE, BDORDEM, BDCHAVESN, BDCODBASESN, cast(BDVLRBASE as numeric(18,2)), BDCODNAT from "
                     "OKA_EMP_TMOVENTSN where BDCODEMP = 7 order by 1, 2, 3"),
              (std::vector<std::string>{kx + " 1 1 8 150 " + std::to_string(cCompraST.Codigo), kx + " 2 1 7 100 " + d,
                                        kx + " 2 2 7 50 " + d, ky + " 1 1 7 100 " + n, ky + " 1 2 7 50 " + n}));
    ConfereLivros();
  }
}

// The D100 account from none, company with SPED configuration: the outgoing transport document with
// product lines gets a complement row and the account (with the company's chart); the one without
// product lines and the NF-e get no row. The product-line account the same way.
TEST_F(TrocaGlobalLancamento, ContaDoD100SoParaSaidasComLinhasDeProduto) {
  auto a = TCenarioLivros::SaidaPadrao();
  a.Modelo = 57;
  auto b = a;
  b.Chave = a.Chave + 1;
  b.Modelo = 8;
  auto c = a;
  c.Chave = a.Chave + 2;
  c.Modelo = 55;
  for (const auto& d : {a, b, c}) FCenario->Grava(d);
  Con().ExecSQL("update TEMPRESAS set BDCODCONFICMSSPED = 1 where BDCODEMP = 7");
  Produto("77");
  {
    auto* t = TrocaMercadorias(tltSaida);
    t->FMODELO = "57";
    t->FProduto = {"", "77"};
    ASSERT_TRUE(t->Execute()) << Problemas(t);
  }
  const auto wPlano = Linhas("select first 1 BDCODPLAPADRAO from TEMPRESAS_REF where BDCODEMP = 7 and BDREFEMP <= 202403 "
                             "order by BDREFEMP desc");
  ASSERT_EQ(wPlano.size(), 1u);
  const std::string ka = std::to_string(a.Chave);
  for (int wVez = 1; wVez <= 2; ++wVez) {
    SCOPED_TRACE(wVez);
    auto* t = TrocaMercadorias(tltSaida);
    t->FContaD100 = {"", "1120"};
    t->FContaProduto = {"", "1121"};
    ASSERT_TRUE(t->Execute()) << Problemas(t);
    EXPECT_EQ(Linhas("select BDCHAVE, BDCODTPLA, BDCODPLAPADRAO from OKA_EMP_TD100SAI where BDCODEMP = 7"),
              std::vector<std::string>{ka + " 1120 " + wPlano[0]});
    EXPECT_EQ(Linhas("select BDCHAVE, BDORDEM, BDCODTPLA, BDCODPLAPADRAO from OKA_EMP_TMOVPROSAI where BDCODEMP = 7 "
                     "order by 1, 2"),
              (std::vector<std::string>{ka + " 1 1121 " + wPlano[0], ka + " 2 1121 " + wPlano[0]}));
    ConfereLivros();
  }
  auto* t = TrocaMercadorias(tltSaida);
  t->FContaD100 = {"1120", ""};
  EXPECT_FALSE(t->Execute());
  EXPECT_NE(Problemas(t).find("informe a conta"), std::string::npos) << Problemas(t);
}

// The D100 of two outgoing CT-e, one with product lines, and the D500 of a communication document:
// the CST of PIS of the notes from none gives a complement row only to the documents without product
// lines, then 01 -> 02 changes it; the freight
// nature from none gives a row to the one with product lines and the nature to both; the COFINS
// cleared. Twice each; the company has the SPED configuration.
TEST_F(TrocaGlobalLancamento, CSTENaturezaDoFreteDoD100) {
  auto a = TCenarioLivros::SaidaPadrao();
  a.Modelo = 57;
  auto b = a;
  b.Chave = a.Chave + 1;
  // The second one gets its product lines before the first is saved.
  FCenario->Grava(b);
  Produto("77");
  {
    auto* t = TrocaMercadorias(tltSaida);
    t->FProduto = {"", "77"};
    ASSERT_TRUE(t->Execute()) << Problemas(t);
  }
  FCenario->Grava(a);
  // A communication document (model 21) without product lines.
  auto c21 = a;
  c21.Chave = a.Chave + 2;
  c21.Modelo = 21;
  FCenario->Grava(c21);
  Con().ExecSQL("update TEMPRESAS set BDCODCONFICMSSPED = 1 where BDCODEMP = 7");
  ASSERT_EQ(Linhas("select distinct BDCHAVE from OKA_EMP_TMOVPROSAI where BDCODEMP = 7"),
            std::vector<std::string>{std::to_string(b.Chave)});
  auto wCST = [&](const char* prTabela, const char* prCodigo, const char* prCST, const char* prNumero) {
    return Linhas(std::string("select first 1 ") + prCodigo + " from " + prTabela + " where cast(" + prCST +
                  " as integer) = " + prNumero + " order by 1")
        .at(0);
  };
  const std::string p01 = wCST("OKA_BASE_TTABCSTPIS", "BDCODCSTPIS", "BDCSTPIS", "1"),
                    p02 = wCST("OKA_BASE_TTABCSTPIS", "BDCODCSTPIS", "BDCSTPIS", "2");
  const std::string ka = std::to_string(a.Chave), kb = std::to_string(b.Chave), kc = std::to_string(c21.Chave);
  const struct {
    const char* Nome;
    std::function<void(TTrocaGlobalLancamentoEntSaiMGR*)> Pares;
    std::vector<std::string> Linhas;  // key, CST PIS, CST COFINS, freight nature
    std::vector<std::string> D500;    // key, CST PIS, CST COFINS
  } cCasos[] = {
      {"PIS de nenhum", [](auto* t) { t->FCSTPISD100 = {"", "1"}; }, {ka + " " + p01 + " - -"}, {kc + " " + p01 + " -"}},
      {"PIS 01 -> 02", [](auto* t) { t->FCSTPISD100 = {"1", "2"}; }, {ka + " " + p02 + " - -"}, {kc + " " + p02 + " -"}},
      {"natureza do frete", [](auto* t) { t->FNaturezaFrete = {"", "2"}; }, {ka + " " + p02 + " - 2", kb + " - - 2"},
       {kc + " " + p02 + " -"}},
      {"PIS tirado", [](auto* t) { t->FCSTPISD100 = {"2", ""}; }, {ka + " - - 2", kb + " - - 2"}, {kc + " - -"}},
  };
  for (const auto& c : cCasos)
    for (int wVez = 1; wVez <= 2; ++wVez) {
      SCOPED_TRACE(std::string(c.Nome) + " " + std::to_string(wVez));
      auto* t = TrocaMercadorias(tltSaida);
      c.Pares(t);
      ASSERT_TRUE(t->Execute()) << Problemas(t);
      EXPECT_EQ(Linhas("select BDCHAVE, BDCODCSTPIS, BDCODCSTCOF, BDCODNATF from OKA_EMP_TD100SAI where BDCODEMP = 7 "
                       "order by 1"),
                c.Linhas);
      EXPECT_EQ(Linhas("select BDCHAVE, BDCODCSTPIS, BDCODCSTCOF from OKA_EMP_TD500SAI where BDCODEMP = 7 order by 1"),
                c.D500);
      ConfereLivros();
    }
  auto* t = TrocaMercadorias(tltSaida);
  t->FNaturezaFrete = {"2", ""};
  EXPECT_FALSE(t->Execute());
  EXPECT_NE(Problemas(t).find("informe a natureza do frete"), std::string::npos) << Problemas(t);
}

// The account and the credit-base nature of the notes over incoming documents of each complement's
// models (CT-e 57, communication 21, energy 6, consumer note 2) and an NF-e, company with the SPED
// configuration: from none, each document of a model of the complement gets its row (the NF-e
// none) with the account and the company's chart; then account 1120 -> 1121; the credit-base
// nature from none reaches the D100, D500 and C500 (the C300/C350 has none), then it is cleared.
// Twice each; the postings do not change.
TEST_F(TrocaGlobalLancamento, ContaENaturezaDaBaseDeCreditoDasNotas) {
  int wChave = TCenarioLivros::DocumentoPadrao().Chave;
  std::vector<std::string> k;
  for (int wModelo : {57, 21, 6, 2, 55}) {
    auto d = TCenarioLivros::DocumentoPadrao();
    d.Chave = wChave++;
    d.Numero = std::to_string(d.Chave);
    d.Modelo = wModelo;
    FCenario->Grava(d);
    k.push_back(std::to_string(d.Chave));
  }
  Con().ExecSQL("update TEMPRESAS set BDCODCONFICMSSPED = 1 where BDCODEMP = 7");
  const auto wPlano = Linhas("select first 1 BDCODPLAPADRAO from TEMPRESAS_REF where BDCODEMP = 7 and BDREFEMP <= 202403 "
                             "order by BDREFEMP desc");
  ASSERT_EQ(wPlano.size(), 1u);
  const std::string p = wPlano[0];
  const std::string cNotas =
      "select 'D100', BDCHAVE, BDCODTPLA, BDCODPLAPADRAO, BDCODNATBC from OKA_EMP_TD100ENT where BDCODEMP = 7 union all "
      "select 'D500', BDCHAVE, BDCODTPLA, BDCODPLAPADRAO, BDCODNATBC from OKA_EMP_TD500ENT where BDCODEMP = 7 union all "
      "select 'C500', BDCHAVE, BDCODTPLA, BDCODPLAPADRAO, BDCODNATBC from OKA_EMP_TC500ENT where BDCODEMP = 7 union all "
      "select 'C300', BDCHAVE, BDCODTPLA, BDCODPLAPADRAO, null from OKA_EMP_TC300350ENT where BDCODEMP = 7 order by 1, 2";
  const auto wLancamentos = FCenario->Lancamentos();
  auto wNotas = [&](const char* prConta, const char* prNat) {
    const std::string c = prConta;
    const std::string n = prNat;
    return std::vector<std::string>{"C300 " + k[3] + " " + c + " " + p + " -", "C500 " + k[2] + " " + c + " " + p + " " + n,
                                    "D100 " + k[0] + " " + c + " " + p + " " + n, "D500 " + k[1] + " " + c + " " + p + " " + n};
  };
  const struct {
    const char* Nome;
    std::function<void(TTrocaGlobalLancamentoEntSaiMGR*)> Pares;
    std::vector<std::string> Notas;
  } cCasos[] = {
      {"conta de nenhuma", [](auto* t) { t->FContaD100 = {"", "1120"}; }, wNotas("1120", "-")},
      {"conta 1120 -> 1121", [](auto* t) { t->FContaD100 = {"1120", "1121"}; }, wNotas("1121", "-")},
      {"natureza da base de nenhuma", [](auto* t) { t->FNaturezaBCNotas = {"", "3"}; }, wNotas("1121", "3")},
      {"natureza da base 03 -> 13", [](auto* t) { t->FNaturezaBCNotas = {"03", "13"}; }, wNotas("1121", "13")},
      {"natureza da base tirada", [](auto* t) { t->FNaturezaBCNotas = {"13", ""}; }, wNotas("1121", "-")},
  };
  for (const auto& c : cCasos)
    for (int wVez = 1; wVez <= 2; ++wVez) {
      SCOPED_TRACE(std::string(c.Nome) + " " + std::to_string(wVez));
      auto* t = TrocaMercadorias(tltEntrada);
      c.Pares(t);
      ASSERT_TRUE(t->Execute()) << Problemas(t);
      EXPECT_EQ(Linhas(cNotas), c.Notas);
      EXPECT_EQ(FCenario->Lancamentos(), wLancamentos);
      ConfereLivros();
    }
}

// The credit-base nature of outgoing documents under the model filter 57: the D100 of the CT-e with
// product lines and the revenue nature of its product lines; the NF-e keeps its lines as they were.
// Twice.
TEST_F(TrocaGlobalLancamento, NaturezaDaBaseDeCreditoDasSaidas) {
  auto a = TCenarioLivros::SaidaPadrao();
  a.Modelo = 57;
  auto b = a;
  b.Chave = a.Chave + 1;
  b.Numero = "26";
  b.Modelo = 55;
  for (const auto& d : {a, b}) FCenario->Grava(d);
  Con().ExecSQL("update TEMPRESAS set BDCODCONFICMSSPED = 1 where BDCODEMP = 7");
  Produto("77");
  {
    auto* t = TrocaMercadorias(tltSaida);
    t->FProduto = {"", "77"};
    ASSERT_TRUE(t->Execute()) << Problemas(t);
  }
  const std::string ka = std::to_string(a.Chave), kb = std::to_string(b.Chave);
  for (int wVez = 1; wVez <= 2; ++wVez) {
    SCOPED_TRACE(wVez);
    auto* t = TrocaMercadorias(tltSaida);
    t->FMODELO = "57";
    t->FNaturezaBCNotas = {"", "3"};
    ASSERT_TRUE(t->Execute()) << Problemas(t);
    EXPECT_EQ(Linhas("select BDCHAVE, BDCODNATREC from OKA_EMP_TD100SAI where BDCODEMP = 7"),
              std::vector<std::string>{ka + " 3"});
    EXPECT_EQ(Linhas("select BDCHAVE, BDORDEM, BDCODNATREC from OKA_EMP_TMOVPROSAI where BDCODEMP = 7 order by 1, 2"),
              (std::vector<std::string>{ka + " 1 3", ka + " 2 3", kb + " 1 -", kb + " 2 -"}));
    ConfereLivros();
  }
}

// Product-line pairs of an exit with two product lines (made by the product pair): the CST IPI from
// none to 52, then 52 -> 50 leaves the exit pending (justification 23: its lines hold no IPI); the
// physical movement "NÃO" -> "SIM" reaches the line typed without movement, not the one without the
// flag; the fiscal-benefit code from none, then cleared. Each run twice; the other company's stay.
TEST_F(TrocaGlobalLancamento, CSTIPIMovimentoFisicoEBeneficioDasLinhasDeProduto) {
  const auto x = TCenarioLivros::SaidaPadrao();
  const auto wOutra = OutraEmpresa(x);
  FCenario->Grava(x);
  Produto("77");
  {
    auto* t = TrocaMercadorias(tltSaida);
    t->FProduto = {"", "77"};
    ASSERT_TRUE(t->Execute()) << Problemas(t);
  }
  Con().ExecSQL("delete from OKA_EMP_TMOVSAISTATUS");
  const std::string kx = std::to_string(x.Chave);
  // The first line typed without physical movement.
  Con().ExecSQL("update OKA_EMP_TMOVPROSAI set BDMOVFISICO = 'FALSE' where BDCODEMP = 7 and BDORDEM = 1");
  // The IPI CSTs of exits as the registry keeps them (codes that are not the CST).
  Con().ExecSQL("insert into OKA_BASE_TTABCSTIPI (BDCODCSTIPI, BDCSTIPI, BDDESCSTIPI) values (7050, '50', 'Saída tributada')");
  Con().ExecSQL("insert into OKA_BASE_TTABCSTIPI (BDCODCSTIPI, BDCSTIPI, BDDESCSTIPI) values (7052, '52', 'Saída isenta')");
  const std::string c50 = "7050", c52 = "7052";
  const struct {
    const char* Nome;
    std::function<void(TTrocaGlobalLancamentoEntSaiMGR*)> Pares;
    std::vector<std::string> Linhas;  // order, CST IPI, physical movement, fiscal benefit
    std::vector<std::string> Historico;
  } cCasos[] = {
      {"IPI de nenhum", [](auto* t) { t->FCSTIPIProduto = {"", "52"}; }, {"1 " + c52 + " FALSE -", "2 " + c52 + " - -"}, {}},
      {"IPI 52 -> 50", [](auto* t) { t->FCSTIPIProduto = {"52", "50"}; }, {"1 " + c50 + " FALSE -", "2 " + c50 + " - -"},
       {kx + " 23"}},
      {"movimento", [](auto* t) { t->FMovFisico = {"NÃO", "SIM"}; }, {"1 " + c50 + " TRUE -", "2 " + c50 + " - -"},
       {kx + " 23"}},
      {"benefício", [](auto* t) { t->FBeneficioFiscal = {"", "81"}; },
       {"1 " + c50 + " TRUE 81", "2 " + c50 + " - 81"}, {kx + " 23"}},
      {"sem benefício", [](auto* t) { t->FBeneficioFiscal = {"81", ""}; },
       {"1 " + c50 + " TRUE -", "2 " + c50 + " - -"}, {kx + " 23"}},
  };
  for (const auto& c : cCasos)
    for (int wVez = 1; wVez <= 2; ++wVez) {
      SCOPED_TRACE(std::string(c.Nome) + " " + std::to_string(wVez));
      auto* t = TrocaMercadorias(tltSaida);
      c.Pares(t);
      ASSERT_TRUE(t->Execute()) << Problemas(t);
      EXPECT_EQ(Linhas("select BDORDEM, BDCODCSTIPI, BDMOVFISICO, BDCBNEF from OKA_EMP_TMOVPROSAI where BDCODEMP = 7 "
                       "order by 1"),
                c.Linhas);
      EXPECT_EQ(Linhas("select BDCHAVE, BDCODJUS from OKA_EMP_TMOVSAISTATUS where BDCODEMP = 7"), c.Historico);
      ConfereLivros();
      EXPECT_EQ(EstadoOutraEmpresa(), wOutra);
    }
}

// Simples Nacional bases of the exits' items whose nature is replaced, for a company of the
// Simples Nacional (commerce) whose office configured: 5405 two bases, one preponderant (base 8,
// configuration 2); 5403 none; 5401 two, none preponderant; 5929 stays out of the Simples Nacional.
// The exit's first item had two bases typed (100,00 and 50,00), its second none: after 5102 -> 5405
// each has one row (key 1) of the preponderant configuration, with 150,00 and the item's 500,00, and
// the exit is left pending (justification 5) once; the refused natures change nothing and tell
// why; to 5929 the rows go and none are written. The exit of April and the other company's keep theirs.
TEST_F(TrocaGlobalLancamento, BasesDoSimplesNacionalDosItensTrocados) {
  auto x = TCenarioLivros::SaidaPadrao();
  auto y = x;
  y.Chave = x.Chave + 1;
  y.Data = EncodeDate(2024, 4, 5);
  const auto wOutra = OutraEmpresa(x);
  FCenario->Grava(x);
  FCenario->Grava(y);
  Con().ExecSQL("update TEMPRESAS set BDCODENQFED = 1, BDCOMERCIO = 'TRUE' where BDCODEMP in (7, 9)");
  for (int n : {5403000, 5401000})
    Con().ExecSQL("insert into OKA_BASE_TNATOP (BDCODNAT, BDCLASSIFICACAO) values (" + std::to_string(n) + ", '" +
                  std::to_string(n / 1000) + "')");
  Con().ExecSQL("update OKA_BASE_TNATOP set BDNAOLEVARSN = 'TRUE' where BDCODNAT = " + std::to_string(cOutraSaida.Codigo));
  for (const char* v : {"1, 5405000, 1, 1, 7, 'FALSE'", "1, 5405000, 1, 2, 8, 'TRUE'", "1, 5401000, 1, 1, 7, 'FALSE'",
                        "1, 5401000, 1, 2, 8, 'FALSE'", "1, 5102000, 1, 1, 7, 'TRUE'"})
    Con().ExecSQL(std::string("insert into OKA_BASE_TNATOPCONFSN (BDCODPLANOCONFSN, BDCODNAT, BDCODATIVSIMPNAC, "
                              "BDCODCONFSN, BDCODBASESN, BDPREPONDERANTE) values (") + v + ")");
  // The bases as the item's Simples Nacional screen keeps them.
  const std::string kx = std::to_string(x.Chave), ky = std::to_string(y.Chave);
  const std::string ko = Linhas("select first 1 BDCHAVE from OKA_EMP_TMOVSAI where BDCODEMP = 9")[0];
  for (const auto& [k, e, sn, v] : {std::tuple{kx, 7, 1, "100"}, std::tuple{kx, 7, 2, "50"}, std::tuple{ky, 7, 1, "1000"},
                                    std::tuple{ko, 9, 1, "1000"}}) {
    TTextoSQL w("insert into OKA_EMP_TMOVSAISN (BDCODEMP, BDCHAVE, BDORDEM, BDCHAVESN, BDCODBASESN, BDVLRBASE, BDCODNAT, "
                "BDCODATIVSIMPNAC, BDCODCONFSN, BDCODPLANOCONFSN) values (");
    w << e << ", " << std::stoi(k) << ", 1, " << sn << ", 7, " << std::stoi(v) << ", 5102000, 1, 1, 1)";
    Con().ExecSQL(w.Texto());
  }
  const std::string cSN = "select BDCODEMP, BDCHAVE, BDORDEM, BDCHAVESN, BDCODBASESN, cast(BDVLRBASE as numeric(18,2)), "
                          "BDCODNAT, BDCODATIVSIMPNAC, BDCODCONFSN, BDCODPLANOCONFSN from OKA_EMP_TMOVSAISN order by 1, 2, 3, 4";
  const auto wAntes = Linhas(cSN);
  const std::vector<std::string> wFora{ky + " 1 1 7 1000 5102000 1 1 1", ko + " 1 1 7 1000 5102000 1 1 1"};
  auto wLinha = [](const std::string& prLinha) { return prLinha.substr(2); };
  const std::string cHistorico = "select BDCHAVE, BDCODJUS from OKA_EMP_TMOVSAISTATUS where BDCODEMP = 7 order by 1";
  const struct {
    int De, Para;
    const char* Recusa;  // empty: the run goes through
    std::vector<std::string> Linhas;  // company 7's rows of the exit of March
  } cCasos[] = {
      {5102000, 5403000, "Base do simples nacional não cadastrada para natureza 5.403-000", {}},
      {5102000, 5401000, "Não existe base preponderante para natureza 5.401-000", {}},
      {5102000, 5405000, "", {kx + " 1 1 8 150 5405000 1 2 1", kx + " 2 1 8 500 5405000 1 2 1"}},
      {5405000, cOutraSaida.Codigo, "", {}},
  };
  for (const auto& c : cCasos) {
    const auto wAntesDoCaso = Linhas(cSN);
    for (int wVez = 1; wVez <= 2; ++wVez) {
      SCOPED_TRACE(std::to_string(c.Para) + " " + std::to_string(wVez));
      auto* t = TrocaMercadorias(tltSaida);
      t->FCFOP = {std::to_string(c.De), std::to_string(c.Para)};
      if (*c.Recusa) {
        EXPECT_FALSE(t->Execute());
        EXPECT_NE(Problemas(t).find(c.Recusa), std::string::npos) << Problemas(t);
        EXPECT_EQ(Linhas(cSN), wAntesDoCaso);
        break;
      }
      ASSERT_TRUE(t->Execute()) << Problemas(t);
      std::vector<std::string> wMarco, wOutras;
      for (const auto& l : Linhas(cSN))
        (l.rfind("7 " + kx + " ", 0) == 0 ? wMarco : wOutras).push_back(wLinha(l));
      EXPECT_EQ(wMarco, c.Linhas);
      EXPECT_EQ(wOutras, wFora);
      EXPECT_EQ(Linhas(cHistorico), std::vector<std::string>{kx + " 5"});
      ConfereLivros();
      EXPECT_EQ(EstadoOutraEmpresa(), wOutra);
    }
  }
  EXPECT_EQ(wAntes.size(), 4u);
}

// Quadro 48 of Santa Catarina's DIME of the exits' items whose nature is replaced, by the export
// codes of the two natures: 501 -> 502 gives a row with the company's city to the item without one
// and leaves the other's as typed; 506 -> 501 resets the adjustments (the net back to the exit value)
// and gives the participant's city to a new row; 503 -> none deletes them. Twice the same; the
// other company's rows stay.
TEST_F(TrocaGlobalLancamento, Quadro48DosItensTrocados) {
  auto x = TCenarioLivros::SaidaPadrao();
  x.Participante = TCenarioLivros::cParticipante;
  const auto wOutra = OutraEmpresa(x);
  FCenario->Grava(x);
  // Two cities of Santa Catarina: the company's and its customer's.
  const std::string wCidadeEmpresa = "9420", wCidadeTerceiro = "9421";
  Con().ExecSQL("insert into TCIDADE (BDCODCID, BDNOMCID, BDCODUF, BDCODIBGE) select 9420, 'Florianópolis', BDCODUF, "
                "4205407 from TUF where BDSIGLAUF = 'SC'");
  Con().ExecSQL("insert into TCIDADE (BDCODCID, BDNOMCID, BDCODUF, BDCODIBGE) select 9421, 'Joinville', BDCODUF, "
                "4209102 from TUF where BDSIGLAUF = 'SC'");
  Con().ExecSQL("update TEMPRESAS set BDCODUF = (select BDCODUF from TUF where BDSIGLAUF = 'SC'), BDCODCID = " +
                wCidadeEmpresa + " where BDCODEMP in (7, 9)");
  Con().ExecSQL("update TTERCEIRO set BDCODCID = " + wCidadeTerceiro + " where BDCODTER = " +
                std::to_string(TCenarioLivros::cParticipante));
  Con().ExecSQL("update TTERCEIRO_REF set BDCODCID = " + wCidadeTerceiro + " where BDCODTER = " +
                std::to_string(TCenarioLivros::cParticipante));
  for (const char* a : {"1, '501'", "2, '502'", "3, '503'", "6, '506'"})
    Con().ExecSQL(std::string("insert into OKA_BASE_TTABATIVQ48 (BDCODATIVQ48, BDCODEXP) values (") + a + ")");
  const std::string kx = std::to_string(x.Chave);
  const std::string ko = Linhas("select first 1 BDCHAVE from OKA_EMP_TMOVSAI where BDCODEMP = 9")[0];
  const std::string cQ48 = "select BDCODEMP, BDCHAVE, BDORDEM, BDCODCID, cast(BDVLRSAIDA as numeric(18,2)), "
                           "cast(BDVLRDEVOLUCOES as numeric(18,2)), cast(BDVLROUTRENTRADAS as numeric(18,2)), "
                           "cast(BDVLRTOTALLIQUIDO as numeric(18,2)) from OKA_EMP_TMOVSAIQ48 order by 1, 2, 3";
  const std::string wDigitado = " 1 9999 1000 100 20 880";
  const struct {
    int AtividadeDe, AtividadePara;  // 0: none
    std::vector<std::string> Linhas;  // company 7's rows after the replace
  } cCasos[] = {
      {1, 2, {"7 " + kx + wDigitado, "7 " + kx + " 2 " + wCidadeEmpresa + " 500 - - 500"}},
      {6, 1,
       {"7 " + kx + " 1 9999 1000 0 0 1000", "7 " + kx + " 2 " + wCidadeTerceiro + " 500 0 0 500"}},
      {3, 0, {}},
  };
  for (const auto& c : cCasos) {
    SCOPED_TRACE(std::to_string(c.AtividadeDe) + " -> " + std::to_string(c.AtividadePara));
    // The first item's row as typed on its quadro 48 screen, and the other company's.
    Con().ExecSQL("delete from OKA_EMP_TMOVSAIQ48");
    for (const auto& [e, k] : {std::pair{7, kx}, std::pair{9, ko}})
      Con().ExecSQL("insert into OKA_EMP_TMOVSAIQ48 (BDCODEMP, BDCHAVE, BDORDEM, BDCODCID, BDVLRSAIDA, BDVLRDEVOLUCOES, "
                    "BDVLROUTRENTRADAS, BDVLRTOTALLIQUIDO) values (" + std::to_string(e) + ", " + k +
                    ", 1, 9999, 1000, 100, 20, 880)");
    auto wAtividade = [](int prAtividade) { return prAtividade ? std::to_string(prAtividade) : std::string("null"); };
    Con().ExecSQL("update OKA_BASE_TNATOP set BDCODATIVQ48 = " + wAtividade(c.AtividadeDe) +
                  " where BDCODNAT = " + std::to_string(TCenarioLivros::cNaturezaSaida));
    Con().ExecSQL("update OKA_BASE_TNATOP set BDCODATIVQ48 = " + wAtividade(c.AtividadePara) +
                  " where BDCODNAT = " + std::to_string(cVendaST.Codigo));
    for (int wVez = 1; wVez <= 2; ++wVez) {
      SCOPED_TRACE(wVez);
      auto* t = TrocaMercadorias(tltSaida);
      t->FCFOP = {std::to_string(TCenarioLivros::cNaturezaSaida), std::to_string(cVendaST.Codigo)};
      ASSERT_TRUE(t->Execute()) << Problemas(t);
      std::vector<std::string> wEsperado = c.Linhas;
      wEsperado.push_back("9 " + ko + wDigitado);
      EXPECT_EQ(Linhas(cQ48), wEsperado);
      ConfereLivros();
      EXPECT_EQ(EstadoOutraEmpresa(), wOutra);
    }
    // Back to the sale, the codes set aside.
    Con().ExecSQL("update OKA_BASE_TNATOP set BDCODATIVQ48 = null");
    auto* t = TrocaMercadorias(tltSaida);
    t->FCFOP = {std::to_string(cVendaST.Codigo), std::to_string(TCenarioLivros::cNaturezaSaida)};
    ASSERT_TRUE(t->Execute()) << Problemas(t);
  }
}

}  // namespace TrocaGlobalLancamentoTest_
}  // namespace escrita
