// What a period run makes consistent after its script, on copies of the template database: the
// entries are stored through the scenario kit as the host stores them, the plan as the plan screen
// stores it, the run is driven through the host screen's controls, and the statements of a matched
// row come from a family registered by the test (standing for the builders): it changes the value
// of the entries' first item, their payment condition, or stages M220/M620 adjustments as the
// builders stage them. After each run the books are checked, and the postings are compared with
// those of the same entries saved again on the screen.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "PlanoTrocaTeste.h"
#include "plans/scripts/uAcoesExistentes.h"
#include "plans/engine/uOKA_BASE_TPLANOACOESTROCADBMGR.h"
#include "plans/scripts/uParametroFiltroTroca.h"
#include "plans/engine/uPlanoTrocaLancamentosDBMGR.h"
#include "platform/kvt/Ambiente.h"
#include "platform/kvt/Dialogos.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/SQLMGR.h"
#include "platform/kvt/dao/UsuarioMGR.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "platform/kvt/dao/TiposOnline.h"
#include "platform/rtl/StrUtils.h"
#include "support/BancoTeste.h"
#include "support/CenarioLivros.h"
#include "support/ConferenciaLivros.h"
#include "support/OrfaosDocumentos.h"

namespace escrita {
namespace uPlanoTrocaRegeneracaoTest {

using teste::TCenarioLivros;
using teste::TDocumentoCenario;
constexpr int cPlano = 70;
constexpr const char* cFamilia = "teste: regeneração";
const std::string cFinalizado = "Processo de aplicação do plano de trocas finalizado!";
const std::string cAbortado = "Processo de aplicação do plano de trocas abortado!";
const std::string cErro = "Erro na aplicação do plano de trocas!\rErro: ";

class TFamiliaTeste {
public:
  explicit TFamiliaTeste(TFamiliaScriptsPeriodo prFamilia) {
    TPlanoTrocaLancamentosMGR::RegistraFamiliaScripts(cFamilia, std::move(prFamilia));
  }
  ~TFamiliaTeste() { TPlanoTrocaLancamentosMGR::RemoveFamiliaScripts(cFamilia); }
};

// The header table of a kind of run.
std::string Cabecalho(TTipoLancTroca prTipo) {
  switch (prTipo) {
    case tltSaidas: return "OKA_EMP_TMOVSAI";
    case tltEntradas: return "OKA_EMP_TMOVENT";
    default: return "OKA_EMP_TMOVSER";
  }
}

// What a builder writes for a plan row that changes the accounting value: item 1 of the run's
// entries whose items are of nature prNatureza is worth prValor, and the note its items' sum.
void MudaValor(const TLinhaPlanoPeriodo& l, int prNatureza, int prValor) {
  const std::string T = Cabecalho(l.Execucao->TipoTrocaLancTroca);
  TTextoSQL i("update ");
  i.Identificador(T + "ITENS") << " I set BDVLRCONTAB = " << prValor
                               << " where I.BDORDEM = 1 and I.BDCODNAT = " << prNatureza
                               << " and exists (select 1 from TMP_OKA_EMP_TPLANOTROCATEMP T where T.BDCODEMP = "
                                  "I.BDCODEMP and T.BDCHAVE = I.BDCHAVE)";
  l.Script->Add(i.Texto());
  TTextoSQL c("update ");
  c.Identificador(T) << " M set BDVALORNOTA = (select sum(I.BDVLRCONTAB) from ";
  c.Identificador(T + "ITENS") << " I where I.BDCODEMP = M.BDCODEMP and I.BDCHAVE = M.BDCHAVE) where exists (select 1 "
                                  "from TMP_OKA_EMP_TPLANOTROCATEMP T where T.BDCODEMP = M.BDCODEMP and T.BDCHAVE = "
                                  "M.BDCHAVE)";
  l.Script->Add(c.Texto());
}

// A plan row of kind prTipo for nature prNatureza whose PIS value action makes its entries be
// accounted again.
void LinhaPlano(TComponent& prDono, int prChave, TTipoLancTroca prTipo, int prNatureza,
                const teste::TAjustePlano& prAjuste = nullptr) {
  teste::GravaLinhaPlano(prDono, cPlano, prChave, "", [&](TOKA_BASE_TPLANOACOESTROCAMGR& m) {
    m.SetTIPOLAN(prTipo);
    m.SetCODNAT(prNatureza);
    m.SetVALORPISACAO(1);
    if (prAjuste) prAjuste(m);
  });
}

class PlanoTrocaRegeneracao : public ::testing::Test {
protected:
  teste::TBancoTeste FBanco;
  std::unique_ptr<TCenarioLivros> FCenario;
  TRespondedorRoteiro FRespostas;
  std::unique_ptr<TInstalaRespondedor> FInstala;
  TComponent FDono{nullptr};

  void SetUp() override {
    FCenario = std::make_unique<TCenarioLivros>(FBanco.Conexao());
    FInstala = std::make_unique<TInstalaRespondedor>(FRespostas);
  }
  TConexaoBanco& Con() { return FBanco.Conexao(); }

  using TAjusteExecucao = std::function<void(TPlanoTrocaLancamentosMGR&)>;
  // A run of kind prTipo from the host screen, which asks no question unless prAjuste says
  // otherwise; prConfere sees the run after Execute. Answers Execute's answer.
  bool Aplica(TTipoLancTroca prTipo, const TAjusteExecucao& prAjuste = nullptr,
              const TAjusteExecucao& prConfere = nullptr) {
    teste::TTelaPlanoPeriodo t(cPlano);
    TPlanoTrocaLancamentosMGR r(&t.Dono);
    t.Liga(r, prTipo);
    r.ModoDono = 2;
    if (prAjuste) prAjuste(r);
    const bool w = r.Execute(false, true);
    if (prConfere) prConfere(r);
    return w;
  }

  std::vector<std::string> Dialogos() {
    std::vector<std::string> w;
    for (size_t i = FVistos; i < FRespostas.Dialogos().size(); ++i) w.push_back(FRespostas.Dialogos()[i].FMensagem);
    FVistos = FRespostas.Dialogos().size();
    return w;
  }

  // The books agree and no stored row lost its parent.
  void ConfereLivros() {
    EXPECT_TRUE(teste::LivrosConferem(Con()));
    const auto wOrfaos = teste::OrfaosDocumentos(Con(), TCenarioLivros::cEmpresa);
    EXPECT_TRUE(wOrfaos.empty()) << teste::DescreveOrfaos(wOrfaos);
  }

  // The posting keys of the links of an entry of a link table.
  std::vector<std::string> ChavesLancamentos(const char* prTol, const char* prColuna, int prChave) {
    std::vector<std::string> w;
    TTextoSQL s("select BDCHAVE from ");
    s.Identificador(prTol) << " where BDCODEMP = " << TCenarioLivros::cEmpresa << " and ";
    s.Identificador(prColuna) << " = " << prChave << " order by BDCHAVE";
    for (const auto& l : Con().ConsultaSQL(s.Texto())) w.push_back(l[0].AsString());
    return w;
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

private:
  size_t FVistos = 0;
};

bool Contem(const std::vector<std::string>& prLista, const std::string& prTexto) {
  return std::find(prLista.begin(), prLista.end(), prTexto) != prLista.end();
}

// The accounting of the entries a plan changed is made again with the script (entries and exits,
// set-based): run twice, the postings are those of the same entries saved again on the screen, the
// SCP item in the SCP's books, the apportioned item by its lines; another company's postings stay.
TEST_F(PlanoTrocaRegeneracao, EntradasESaidasContabilizadasComoNaTela) {
  const struct {
    TTipoLancTroca Tipo;
    TDocumentoCenario Doc;
    int Natureza;
    std::string Novo, Antigo;  // the SCP item's posting after and before
  } cCasos[] = {
      {tltEntradas, TCenarioLivros::DocumentoPadrao(), TCenarioLivros::cNatureza, "8 1101 2101 1200.00",
       "8 1101 2101 1000.00"},
      {tltSaidas, TCenarioLivros::SaidaPadrao(), TCenarioLivros::cNaturezaSaida, "8 1120 3101 1200.00",
       "8 1120 3101 1000.00"},
  };
  int wChave = 0;
  const std::string cOutraEmpresa =
      "select l.BDCHAVE, l.BDDEBITO, l.BDCREDITO, cast(l.BDVALOR as varchar(20)) from QNAB_EMPRESAS_TLAN l where "
      "l.BDCODEMP = 9 order by 1";
  for (const auto& c : cCasos) {
    SCOPED_TRACE(Cabecalho(c.Tipo));
    // The same document of another company (transferred there), with its postings.
    auto wOutra = c.Doc;
    wOutra.Chave += 1;
    FCenario->Grava(wOutra);
    FCenario->Transfere(wOutra);
    const auto wOutraEmpresa = Linhas(cOutraEmpresa);
    ASSERT_FALSE(wOutraEmpresa.empty());
    FCenario->Grava(c.Doc);
    LinhaPlano(FDono, ++wChave, c.Tipo, c.Natureza);
    ASSERT_TRUE(Contem(FCenario->Lancamentos(), c.Antigo));
    TFamiliaTeste wFamilia([&](const TLinhaPlanoPeriodo& l) { MudaValor(l, c.Natureza, 1200); });
    teste::TTelaPlanoPeriodo t(cPlano);
    TPlanoTrocaLancamentosMGR r(&t.Dono);
    t.Liga(r, c.Tipo);
    r.ModoDono = 2;  // the host asks no question
    for (int wVez = 1; wVez <= 2; ++wVez) {
      SCOPED_TRACE(wVez);
      EXPECT_TRUE(r.Execute(false, true));
      EXPECT_EQ(Dialogos(), std::vector<std::string>{cFinalizado});
      ConfereLivros();
      const auto wDoPlano = FCenario->Lancamentos();
      EXPECT_TRUE(Contem(wDoPlano, c.Novo));
      EXPECT_FALSE(Contem(wDoPlano, c.Antigo));
      EXPECT_EQ(Linhas(cOutraEmpresa), wOutraEmpresa);
      FCenario->GravaDeNovo(c.Doc);
      EXPECT_EQ(FCenario->Lancamentos(), wDoPlano);
      ConfereLivros();
    }
  }
}

// Services taken (kind 6) and rendered (kind 5) are re-accounted apart: a plan that changes only
// the taken note leaves the rendered note's postings as they were (the same postings, not new ones),
// and a plan of both gives both the postings of a new save; twice.
TEST_F(PlanoTrocaRegeneracao, ServicosTomadosEPrestadosAParte) {
  const auto wTomado = TCenarioLivros::ServicoTomadoPadrao();
  const auto wPrestado = TCenarioLivros::ServicoPrestadoPadrao();
  FCenario->Grava(wTomado);
  FCenario->Grava(wPrestado);
  const int NT = TCenarioLivros::cNaturezaServicoTomado, NP = TCenarioLivros::cNaturezaServicoPrestado;
  LinhaPlano(FDono, 1, tltServRec, NT);
  TFamiliaTeste wFamilia([&](const TLinhaPlanoPeriodo& l) {
    MudaValor(l, l.Plano->GetDAOAcoesExistentes()->GetCODNAT(), 1200);
  });
  const auto wPrestadoAntes = ChavesLancamentos("TOL_OKA_EMP_TMOVSER", "BDCHAVESER", 45);
  ASSERT_FALSE(wPrestadoAntes.empty());
  const auto wTomadoAntes = ChavesLancamentos("TOL_OKA_EMP_TMOVSER", "BDCHAVESER", 35);
  EXPECT_TRUE(Aplica(tltServicos));
  EXPECT_EQ(Dialogos(), std::vector<std::string>{cFinalizado});
  ConfereLivros();
  EXPECT_EQ(ChavesLancamentos("TOL_OKA_EMP_TMOVSER", "BDCHAVESER", 45), wPrestadoAntes);
  EXPECT_NE(ChavesLancamentos("TOL_OKA_EMP_TMOVSER", "BDCHAVESER", 35), wTomadoAntes);
  const auto wSoTomado = FCenario->Lancamentos();
  EXPECT_TRUE(Contem(wSoTomado, "8 4110 2110 1200.00"));
  EXPECT_TRUE(Contem(wSoTomado, "8 1130 3110 1000.00"));
  FCenario->GravaDeNovo(wTomado);
  EXPECT_EQ(FCenario->Lancamentos(), wSoTomado);

  LinhaPlano(FDono, 2, tltServEmi, NP);
  for (int wVez = 1; wVez <= 2; ++wVez) {
    SCOPED_TRACE(wVez);
    EXPECT_TRUE(Aplica(tltServicos));
    EXPECT_EQ(Dialogos(), std::vector<std::string>{cFinalizado});
    ConfereLivros();
    const auto wAmbos = FCenario->Lancamentos();
    EXPECT_TRUE(Contem(wAmbos, "8 1130 3110 1200.00"));
    FCenario->GravaDeNovo(wTomado);
    FCenario->GravaDeNovo(wPrestado);
    EXPECT_EQ(FCenario->Lancamentos(), wAmbos);
  }
}

// The apportionment question: "&Não" (or no one to answer) stops the run before anything is
// written; "&Sim" with the user's confirmation goes on.
TEST_F(PlanoTrocaRegeneracao, PerguntaDoRateio) {
  const auto d = TCenarioLivros::DocumentoPadrao();
  FCenario->Grava(d);
  LinhaPlano(FDono, 1, tltEntradas, TCenarioLivros::cNatureza);
  TFamiliaTeste wFamilia([&](const TLinhaPlanoPeriodo& l) { MudaValor(l, TCenarioLivros::cNatureza, 1200); });
  const std::string cPergunta =
      "Existem lançamentos com rateio, ao optar em efetuar a troca, a contabilização das notas serão feitas na conta "
      "da CFOP padrão.\rDeseja continuar a troca?";
  const auto wLancamentos = FCenario->Lancamentos();
  const auto wItens = Linhas("select BDCHAVE, BDORDEM, BDVLRCONTAB from OKA_EMP_TMOVENTITENS order by 1, 2");
  const struct {
    const char* Nome;
    std::vector<TModalResult> Respostas;
    std::vector<std::string> Dialogos;
  } cCasos[] = {
      {"não", {mrNo}, {cPergunta, cAbortado}},
      {"sim, segurança recusada", {mrYes, mrNo}, {cPergunta, TUsuarioMGR::cPerguntaSegurancaProcesso, cAbortado}},
      {"sim", {mrYes, mrYes}, {cPergunta, TUsuarioMGR::cPerguntaSegurancaProcesso, cFinalizado}},
  };
  // With no one to answer the question is refused: the run stops with its reason, nothing written.
  {
    teste::TTelaPlanoPeriodo t(cPlano);
    TPlanoTrocaLancamentosMGR r(&t.Dono);
    t.Liga(r, tltEntradas);
    TAmbiente::SetDesassistido(true);
    try {
      r.Execute(false, true);
      ADD_FAILURE() << "sem exceção";
    } catch (const std::exception& e) {
      EXPECT_NE(std::string(e.what()).find(cAbortado), std::string::npos) << e.what();
    }
    TAmbiente::SetDesassistido(false);
    EXPECT_EQ(r.TrocaAbortada(), trocaAbortar);
    EXPECT_EQ(FCenario->Lancamentos(), wLancamentos);
    EXPECT_EQ(Linhas("select BDCHAVE, BDORDEM, BDVLRCONTAB from OKA_EMP_TMOVENTITENS order by 1, 2"), wItens);
  }
  for (const auto& c : cCasos) {
    SCOPED_TRACE(c.Nome);
    for (TModalResult m : c.Respostas) FRespostas.AddResposta(m);
    teste::TTelaPlanoPeriodo t(cPlano);
    TPlanoTrocaLancamentosMGR r(&t.Dono);
    t.Liga(r, tltEntradas);
    const bool wSim = c.Dialogos.back() == cFinalizado;
    EXPECT_EQ(r.Execute(false, true), wSim);
    EXPECT_EQ(Dialogos(), c.Dialogos);
    if (!wSim) {
      EXPECT_EQ(r.TrocaAbortada(), trocaAbortar);
      EXPECT_EQ(FCenario->Lancamentos(), wLancamentos);
      EXPECT_EQ(Linhas("select BDCHAVE, BDORDEM, BDVLRCONTAB from OKA_EMP_TMOVENTITENS order by 1, 2"), wItens);
    } else {
      EXPECT_NE(FCenario->Lancamentos(), wLancamentos);
    }
    ConfereLivros();
  }
}

// The M220/M620 adjustments the script stages in the run's session (keys 1, 2, 3) take the keys
// the server reserves, counted down from the highest (9000, 8999, 8998); rows of one entry with
// equal columns make one adjustment of the lowest key with their sums, each entry is linked to its
// adjustments; the staged rows go. A locked period skips the accounting only (installments and
// adjustments are made); run again unlocked, the accounting follows and the adjustments are
// replaced, not doubled.
TEST_F(PlanoTrocaRegeneracao, AjustesM220PeriodoBloqueadoEParcelas) {
  auto d15 = TCenarioLivros::DocumentoPadrao();
  auto d16 = TCenarioLivros::DocumentoPadrao();
  d16.Chave = 16;
  d16.Numero = "4712";
  FCenario->Grava(d15);
  FCenario->Grava(d16);
  // The company's automatic installments: plan 3, three installments 30 days apart.
  Con().ExecSQL("insert into TPLANO_PAGAMENTO (BDCODIGOPLA, BDQTDPARCELAS, BDNUMDIAS) values (3, 3, 30)");
  Con().ExecSQL("update TEMPRESAS set BDLANCAPARCELAAUTO = 'TRUE', BDCODIGOPLA = 3 where BDCODEMP = 7");
  // Purchases of nature 1.102 on credit post to the suppliers' account, as the configuration screen
  // keeps it.
  Con().ExecSQL("insert into TCONF_CONTAS_ONLINE (BDCHAVE, BDCODPLANOONLINE, BDFORMULA, BDCONTADEBPROV, "
                "BDCONTACREDPROV, BDCLASSIFBUSCA) values (20, 1, 'NATPLAN(1102000)', 1101, 2102, "
                "'01.001.000000002.A00000111')");
  // The plan: nature 1.102 bought on credit, installments not kept.
  LinhaPlano(FDono, 1, tltEntradas, TCenarioLivros::cNatureza, [](TOKA_BASE_TPLANOACOESTROCAMGR& m) {
    m.SetCONDPGTOACAO(1);
    m.SetMANTERPARCELASACAO(false);
    m.SetCODIGOPLAACAO(3);
  });
  Con().ExecSQL("alter sequence GEN_CHAVE_OKA_EMP_TAJUAPUPCM220620 restart with 8997");
  TFamiliaTeste wFamilia([&](const TLinhaPlanoPeriodo& l) {
    MudaValor(l, TCenarioLivros::cNatureza, 1200);
    l.Script->Add("update OKA_EMP_TMOVENT M set BDCONDPGTO = 1 where exists (select 1 from TMP_OKA_EMP_TPLANOTROCATEMP "
                  "T where T.BDCODEMP = M.BDCODEMP and T.BDCHAVE = M.BDCHAVE)");
    // Staged as the builders stage them: key 1 of entry 16, keys 2 and 3 of entry 15, all three
    // with the same columns.
    const struct {
      int Chave, Lancamento;
      const char* PIS;
      const char* Cofins;
    } cAjustes[] = {{1, 16, "1.00", "2.00"}, {2, 15, "10.00", "20.00"}, {3, 15, "0.50", "0.25"}};
    for (const auto& a : cAjustes) {
      TTextoSQL s("INSERT INTO TMP_OKA_EMP_TAJU220620_TEMP (BDCODEMP, BDCHAVE, BDSESSAO, BDCHAVELAN, BDREFERENCIA, "
                  "BDCODAJUEFDC, BDCODCSOCIAL, BDALIQPIS, BDALIQCOFINS, BDTIPOAJUSTE, BDNUMERODOC, BDDATAREF, "
                  "BDDESCRICAO, BDVLRAJUPIS, BDVLRAJUCOFINS, BDCODTIPO) VALUES (7, ");
      s << a.Chave << ", " << l.Execucao->Sessao() << ", " << a.Lancamento
        << ", 202403, 1, 51, 1.65, 7.6, 0, '4711', '2024-03-05', 'Devolução', ";
      s << Currency::Parse(a.PIS) << ", " << Currency::Parse(a.Cofins) << ", 1);";
      l.Script->Add(s.Texto());
    }
  });
  const auto wAntes = FCenario->Lancamentos();
  const std::string cAjustesSQL =
      "select BDCHAVE, BDCODAJUEFDC, cast(BDVLRAJUPIS as varchar(20)), cast(BDVLRAJUCOFINS as varchar(20)) from "
      "OKA_EMP_TAJUAPUPCM220620 where BDCODEMP = 7 "
      "order by BDCHAVE";
  const std::string cVinculosSQL =
      "select BDCHAVE, BDCHAVEM220620, BDREFERENCIA from TOL_OKA_EMP_TAJUENTAPUPCM220620 where BDCODEMP = 7 order by 1, 2";
  const std::string cParcelasSQL =
      "select BDCHAVE, BDORDEMPAR, cast(BDVALORPAR as varchar(20)), cast(BDDATAVENCTOPAR as varchar(10)) from "
      "OKA_EMP_TMOVENTPAR where BDCODEMP = 7 order by 1, 2";
  // The notes are worth 1,700.00 after the plan: the residue goes to installment 1.
  const std::vector<std::string> cParcelas{
      "15 1 566.6600 2024-04-04", "15 2 566.6700 2024-05-04", "15 3 566.6700 2024-06-03",
      "16 1 566.6600 2024-04-04", "16 2 566.6700 2024-05-04", "16 3 566.6700 2024-06-03"};
  {
    EXPECT_TRUE(Aplica(
        tltEntradas, [](auto& r) { r.PeriodoBloqueado = true; },
        [](auto& r) { EXPECT_TRUE(r.DicContTemp().empty()); }));
    EXPECT_EQ(Dialogos(), std::vector<std::string>{cFinalizado});
    // No accounting: the postings are those of the old values.
    EXPECT_EQ(FCenario->Lancamentos(), wAntes);
    EXPECT_EQ(Linhas(cAjustesSQL), (std::vector<std::string>{"8998 1 10.5000 20.2500", "9000 1 1.0000 2.0000"}));
    EXPECT_EQ(Linhas(cVinculosSQL), (std::vector<std::string>{"15 8998 202403", "16 9000 202403"}));
    EXPECT_EQ(Con().ValorSQL("select count(*) from TMP_OKA_EMP_TAJU220620_TEMP").AsInt64(), 0);
    EXPECT_EQ(Linhas(cParcelasSQL), cParcelas);
  }
  ConfereLivros();
  EXPECT_TRUE(Aplica(tltEntradas, nullptr, [](auto& r) { EXPECT_EQ(r.DicContTemp().count("ENT"), 1u); }));
  EXPECT_EQ(Dialogos(), std::vector<std::string>{cFinalizado});
  ConfereLivros();
  // Keys 9003, 9002, 9001: the old adjustments went with their links.
  EXPECT_EQ(Linhas(cAjustesSQL), (std::vector<std::string>{"9001 1 10.5000 20.2500", "9003 1 1.0000 2.0000"}));
  EXPECT_EQ(Linhas(cVinculosSQL), (std::vector<std::string>{"15 9001 202403", "16 9003 202403"}));
  EXPECT_EQ(Linhas(cParcelasSQL), cParcelas);
  const auto wDoPlano = FCenario->Lancamentos();
  EXPECT_TRUE(Contem(wDoPlano, "8 1101 2102 1200.00"));
  FCenario->GravaDeNovo(d15);
  FCenario->GravaDeNovo(d16);
  EXPECT_EQ(FCenario->Lancamentos(), wDoPlano);
}

// Exits and services get the installments of their new payment condition the same way, each in
// its own installment table; run again, they are replaced, not added.
TEST_F(PlanoTrocaRegeneracao, ParcelasDeSaidasEServicos) {
  Con().ExecSQL("insert into TPLANO_PAGAMENTO (BDCODIGOPLA, BDQTDPARCELAS, BDNUMDIAS) values (3, 2, 30)");
  Con().ExecSQL("update TEMPRESAS set BDLANCAPARCELAAUTO = 'TRUE', BDCODIGOPLA = 3 where BDCODEMP = 7");
  const struct {
    TTipoLancTroca Tipo, TipoLinha;
    TDocumentoCenario Doc;
    int Natureza;
    const char* Parcelas;
  } cCasos[] = {
      {tltSaidas, tltSaidas, TCenarioLivros::SaidaPadrao(), TCenarioLivros::cNaturezaSaida, "OKA_EMP_TMOVSAIPAR"},
      {tltServicos, tltServEmi, TCenarioLivros::ServicoPrestadoPadrao(), TCenarioLivros::cNaturezaServicoPrestado,
       "OKA_EMP_TMOVSERPAR"},
  };
  int wChave = 0;
  for (const auto& c : cCasos) {
    SCOPED_TRACE(c.Parcelas);
    FCenario->Grava(c.Doc);
    LinhaPlano(FDono, ++wChave, c.TipoLinha, c.Natureza, [](TOKA_BASE_TPLANOACOESTROCAMGR& m) {
      m.SetCONDPGTOACAO(1);
      m.SetMANTERPARCELASACAO(false);
      m.SetCODIGOPLAACAO(3);
    });
    TFamiliaTeste wFamilia([&](const TLinhaPlanoPeriodo& l) {
      TTextoSQL u("update ");
      u.Identificador(Cabecalho(c.Tipo)) << " M set BDCONDPGTO = 1 where exists (select 1 from "
                                            "TMP_OKA_EMP_TPLANOTROCATEMP T where T.BDCODEMP = M.BDCODEMP and T.BDCHAVE = "
                                            "M.BDCHAVE)";
      l.Script->Add(u.Texto());
    });
    TTextoSQL q("select BDCHAVE, BDORDEMPAR, cast(BDVALORPAR as varchar(20)) from ");
    q.Identificador(c.Parcelas) << " where BDCODEMP = 7 order by 1, 2";
    const std::string k = std::to_string(c.Doc.Chave);
    for (int wVez = 1; wVez <= 2; ++wVez) {
      SCOPED_TRACE(wVez);
      EXPECT_TRUE(Aplica(c.Tipo, [](auto& r) { r.PeriodoBloqueado = true; }));
      EXPECT_EQ(Dialogos(), std::vector<std::string>{cFinalizado});
      EXPECT_EQ(Linhas(q.Texto()), (std::vector<std::string>{k + " 1 750.0000", k + " 2 750.0000"}));
    }
  }
}

// The old adjustment links go only for the entries staged in the run's own session: an entry staged
// in another session of the connection (another run, an import) keeps its adjustment, and that
// session's staged rows stay.
TEST_F(PlanoTrocaRegeneracao, AjustesM220SoDaSessaoDaExecucao) {
  auto d16 = TCenarioLivros::DocumentoPadrao();
  d16.Chave = 16;
  d16.Numero = "4712";
  FCenario->Grava(TCenarioLivros::DocumentoPadrao());
  FCenario->Grava(d16);
  LinhaPlano(FDono, 1, tltEntradas, TCenarioLivros::cNatureza);
  Con().ExecSQL("alter sequence GEN_CHAVE_OKA_EMP_TAJUAPUPCM220620 restart with 8999");
  int wLancamento = 16;
  TFamiliaTeste wFamilia([&](const TLinhaPlanoPeriodo& l) {
    TTextoSQL s("INSERT INTO TMP_OKA_EMP_TAJU220620_TEMP (BDCODEMP, BDCHAVE, BDSESSAO, BDCHAVELAN, BDREFERENCIA, "
                "BDCODAJUEFDC, BDVLRAJUPIS, BDVLRAJUCOFINS) VALUES (7, 1, ");
    s << l.Execucao->Sessao() << ", " << wLancamento << ", 202403, 1, 1.0000, 2.0000);";
    l.Script->Add(s.Texto());
  });
  const std::string cVinculosSQL =
      "select BDCHAVE, BDCHAVEM220620 from TOL_OKA_EMP_TAJUENTAPUPCM220620 where BDCODEMP = 7 order by 1, 2";
  ASSERT_TRUE(Aplica(tltEntradas));
  ASSERT_EQ(Linhas(cVinculosSQL), std::vector<std::string>{"16 9000"});
  // Entry 16 staged in another session of the connection.
  Con().ExecSQL("INSERT INTO TMP_OKA_EMP_TAJU220620_TEMP (BDCODEMP, BDCHAVE, BDSESSAO, BDCHAVELAN, BDREFERENCIA, "
                "BDCODAJUEFDC) VALUES (7, 1, 999999, 16, 202403, 1)");
  wLancamento = 15;
  EXPECT_TRUE(Aplica(tltEntradas));
  EXPECT_EQ(Dialogos(), (std::vector<std::string>{cFinalizado, cFinalizado}));
  EXPECT_EQ(Linhas(cVinculosSQL), (std::vector<std::string>{"15 9001", "16 9000"}));
  EXPECT_EQ(Linhas("select BDCHAVE from OKA_EMP_TAJUAPUPCM220620 where BDCODEMP = 7 order by 1"),
            (std::vector<std::string>{"9000", "9001"}));
  EXPECT_EQ(Linhas("select BDSESSAO, BDCHAVELAN from TMP_OKA_EMP_TAJU220620_TEMP"),
            std::vector<std::string>{"999999 16"});
}

// A step after the script that fails (the installments of a payment plan that cannot give them)
// makes the run report failure, never "finalizado", and writes nothing of that step: the
// installments of the entry stay as they were.
TEST_F(PlanoTrocaRegeneracao, EtapaQueFalhaRelataFalha) {
  FCenario->Grava(TCenarioLivros::DocumentoPadrao());
  Con().ExecSQL("insert into TPLANO_PAGAMENTO (BDCODIGOPLA, BDQTDPARCELAS, BDNUMDIAS) values (3, 2, 30)");
  Con().ExecSQL("update TEMPRESAS set BDLANCAPARCELAAUTO = 'TRUE', BDCODIGOPLA = 3 where BDCODEMP = 7");
  LinhaPlano(FDono, 1, tltEntradas, TCenarioLivros::cNatureza, [](TOKA_BASE_TPLANOACOESTROCAMGR& m) {
    m.SetCONDPGTOACAO(1);
    m.SetMANTERPARCELASACAO(false);
    m.SetCODIGOPLAACAO(3);
  });
  TFamiliaTeste wFamilia([&](const TLinhaPlanoPeriodo& l) {
    l.Script->Add("update OKA_EMP_TMOVENT M set BDCONDPGTO = 1 where exists (select 1 from TMP_OKA_EMP_TPLANOTROCATEMP "
                  "T where T.BDCODEMP = M.BDCODEMP and T.BDCHAVE = M.BDCHAVE)");
  });
  const std::string cParcelasSQL =
      "select BDCHAVE, BDORDEMPAR, cast(BDVALORPAR as varchar(20)) from OKA_EMP_TMOVENTPAR where BDCODEMP = 7 order by 1, 2";
  auto wExecuta = [&]() {
    std::vector<std::string> wFalhas;
    const bool w = Aplica(
        tltEntradas, [](auto& r) { r.PeriodoBloqueado = true; },
        [&](auto& r) { wFalhas = r.FalhasRegeneracao(); });
    return std::make_pair(w, wFalhas);
  };
  ASSERT_TRUE(wExecuta().first);
  Dialogos();
  const std::vector<std::string> cDuas{"15 1 750.0000", "15 2 750.0000"};
  ASSERT_EQ(Linhas(cParcelasSQL), cDuas);
  // The payment plan loses its installment count.
  Con().ExecSQL("update TPLANO_PAGAMENTO set BDQTDPARCELAS = 0 where BDCODIGOPLA = 3");
  const auto [wGravou, wFalhas] = wExecuta();
  EXPECT_FALSE(wGravou);
  ASSERT_EQ(wFalhas.size(), 1u) << ::testing::PrintToString(FRespostas.Dialogos().back().FMensagem);
  EXPECT_EQ(wFalhas[0].rfind("parcelas: ", 0), 0u) << wFalhas[0];
  const auto wDialogos = Dialogos();
  ASSERT_EQ(wDialogos.size(), 1u);
  EXPECT_EQ(wDialogos[0].rfind(cErro, 0), 0u) << wDialogos[0];
  EXPECT_NE(wDialogos[0].find("Plano de pagamento 3"), std::string::npos) << wDialogos[0];
  EXPECT_EQ(Linhas(cParcelasSQL), cDuas);
  ConfereLivros();
}

// The accounts of the new accounting are validated before the script: exits sold on credit with no
// account configured for it stop the run before anything is written, the problem in the host's
// list, or said in the dialog when the host gave none.
TEST_F(PlanoTrocaRegeneracao, ContasValidadasAntesDoScript) {
  FCenario->Grava(TCenarioLivros::SaidaPadrao());
  LinhaPlano(FDono, 1, tltSaidas, TCenarioLivros::cNaturezaSaida, [](TOKA_BASE_TPLANOACOESTROCAMGR& m) {
    m.SetCONDPGTOACAO(1);
    m.SetMANTERPARCELASACAO(true);
  });
  TFamiliaTeste wFamilia([&](const TLinhaPlanoPeriodo& l) {
    MudaValor(l, TCenarioLivros::cNaturezaSaida, 1200);
    l.Script->Add("update OKA_EMP_TMOVSAI M set BDCONDPGTO = 1 where exists (select 1 from TMP_OKA_EMP_TPLANOTROCATEMP "
                  "T where T.BDCODEMP = M.BDCODEMP and T.BDCHAVE = M.BDCHAVE)");
  });
  const auto wLancamentos = FCenario->Lancamentos();
  const std::string cItens = "select BDCHAVE, BDORDEM, BDVLRCONTAB from OKA_EMP_TMOVSAIITENS order by 1, 2";
  const auto wItens = Linhas(cItens);
  for (bool wComLista : {true, false}) {
    SCOPED_TRACE(wComLista);
    teste::TTelaPlanoPeriodo t(cPlano);
    TPlanoTrocaLancamentosMGR r(&t.Dono);
    t.Liga(r, tltSaidas);
    if (!wComLista) r.Inconsistencias = nullptr;
    EXPECT_FALSE(r.Execute(false, true));
    const auto wDialogos = Dialogos();
    if (wComLista) {
      EXPECT_TRUE(wDialogos.empty());
      EXPECT_GT(t.Inconsistencias.CountErros(), 0);
      EXPECT_EQ(FRespostas.ListasMostradas().empty(), false);
    } else {
      ASSERT_EQ(wDialogos.size(), 1u);
      EXPECT_EQ(wDialogos[0].rfind(cErro, 0), 0u) << wDialogos[0];
      // The reason comes first, from the catalogue of problems.
      EXPECT_NE(wDialogos[0].find("Chave 25 - conta não encontrada (plano: "), std::string::npos) << wDialogos[0];
    }
    EXPECT_EQ(Linhas(cItens), wItens);
    EXPECT_EQ(FCenario->Lancamentos(), wLancamentos);
    EXPECT_EQ(Con().ValorSQL("select count(*) from OKA_EMP_TMOVSAI where BDCONDPGTO = 1").AsInt64(), 0);
  }
}

// Redução Z readings are re-accounted by their per-CFOP lines: run twice, the readings changed by
// the plan have the postings of their new values once, the books agree.
TEST_F(PlanoTrocaRegeneracao, ReducaoZPorCFOP) {
  // Readings as the Redução Z screen keeps them: the 5th and the 20th of March.
  for (int wChave : {1, 2}) {
    TTextoSQL l("insert into OKA_EMP_TREDZ (BDCODEMP, BDCHAVE, BDORDEMMAQ, BDDATAREDZ, BDNUMCUPINI, BDNUMCUPFIN) "
                "values (7, ");
    l << wChave << ", 1, " << (wChave == 1 ? TTextoSQL("'2024-03-05'") : TTextoSQL("'2024-03-20'")) << ", 100, 200)";
    Con().ExecSQL(l.Texto());
    TTextoSQL v("insert into OKA_EMP_TREDZVARCFOP (BDCODEMP, BDCHAVE, BDORDEMVARCFOP, BDCODNAT, BDCONDPGTO, "
                "BDVLRCONTAB, BDALIQICMS) values (7, ");
    v << wChave << ", 1, " << TCenarioLivros::cNaturezaSaida << ", 0, 100, 18)";
    Con().ExecSQL(v.Texto());
  }
  LinhaPlano(FDono, 1, tltRedZ, TCenarioLivros::cNaturezaSaida);
  TFamiliaTeste wFamilia([&](const TLinhaPlanoPeriodo& l) {
    l.Script->Add("update OKA_EMP_TREDZVARCFOP V set BDVLRCONTAB = 150 where exists (select 1 from "
                  "TMP_OKA_EMP_TPLANOTROCATEMP T where T.BDCODEMP = V.BDCODEMP and T.BDCHAVE = V.BDCHAVE)");
  });
  std::vector<std::string> wPrimeira;
  for (int wVez = 1; wVez <= 2; ++wVez) {
    SCOPED_TRACE(wVez);
    EXPECT_TRUE(Aplica(tltRedZ, nullptr, [](auto& r) { EXPECT_TRUE(r.FalhasRegeneracao().empty()); }));
    EXPECT_EQ(Dialogos(), std::vector<std::string>{cFinalizado});
    ConfereLivros();
    const auto w = FCenario->Lancamentos();
    EXPECT_EQ(std::count(w.begin(), w.end(), "7 1120 3101 150.00"), 2) << ::testing::PrintToString(w);
    if (wVez == 1) wPrimeira = w;
    EXPECT_EQ(w, wPrimeira);
    EXPECT_EQ(Con().ValorSQL("select count(*) from TOL_OKA_EMP_TREDZVARCFOP where BDCODEMP = 7").AsInt64(), 2);
  }
}

// The work tables are filled by execute blocks: 225 keys with two statements each, tested before
// each key, give blocks of 202, 202 and 46 inserts (the first also with the two deletions); a
// statement already sent is not sent again. Executed, the blocks list every entry once.
TEST_F(PlanoTrocaRegeneracao, BlocosDe202Inserts) {
  LinhaPlano(FDono, 1, tltEntradas, TCenarioLivros::cNatureza);
  TComponent wRun(nullptr);
  TStringList wCondPgto(true), wContabilizar(true);
  wContabilizar.SetSorted(true);
  TTipoIntImp wTipos;
  auto* m = TOKA_BASE_TPLANOACOESTROCAMGR::CreateMgr(&wRun, false, false);
  m->SetPlanoTrocaNaConsulta(true);
  m->SetTipoIntImp(&wTipos);
  m->FListaChavesCondPgto = &wCondPgto;
  m->FListaChavesContabilizar = &wContabilizar;
  m->SetDAOAcoesExistentes(TCenarioLivros::cEmpresa, 202403, 0, nullptr, tltEntradas, cPlano);
  for (int k = 1; k <= 225; ++k) {
    TParametroFiltroTroca p;
    p.SetiCODEMP(TCenarioLivros::cEmpresa);
    p.SetiCHAVE(k);
    p.SetiTIPOLAN(tltEntradas);
    p.SetiCODNAT(TCenarioLivros::cNatureza);
    p.SetsCLASSNAT("1.102");
    ASSERT_EQ(m->GetChaveAcoes(&p, cPlano), 1);
  }
  ASSERT_EQ(wContabilizar.Count(), 225);
  auto wConta = [](const std::string& s, const std::string& prTrecho) {
    int n = 0;
    for (size_t p = s.find(prTrecho); p != std::string::npos; p = s.find(prTrecho, p + 1)) ++n;
    return n;
  };
  const std::vector<std::string> cDelecoes{" delete from TMP_OKA_EMP_TMOVTROCA_ONLINE;",
                                           " delete from TMP_OKA_EMP_TMOVTROCA_CFOP;"};
  std::vector<std::string> wInserts;
  const auto wBlocos = TPlanoTrocaLancamentosMGR::MontaBlocosTMP(wContabilizar, cDelecoes, true, wInserts);
  std::vector<int> wQtd;
  for (const auto& b : wBlocos) wQtd.push_back(wConta(b, "insert into"));
  EXPECT_EQ(wQtd, (std::vector<int>{202, 202, 46}));
  EXPECT_EQ(wConta(wBlocos[0], "delete from"), 2);
  EXPECT_EQ(wConta(wBlocos[1], "delete from"), 0);
  EXPECT_EQ(wInserts.size(), 2u + 450u);
  std::unique_ptr<TSQLMGR> q(TSQLMGR::CreateMgr(nullptr));
  for (int wVez = 1; wVez <= 2; ++wVez) {  // filled again, the tables hold the same rows
    ASSERT_EQ(q->Executa_Script(wBlocos), "");
    EXPECT_EQ(Con().ValorSQL("select count(distinct BDCHAVE) from TMP_OKA_EMP_TMOVTROCA_ONLINE").AsInt64(), 225);
    EXPECT_EQ(Con().ValorSQL("select count(*) from TMP_OKA_EMP_TMOVTROCA_ONLINE").AsInt64(), 225);
    EXPECT_EQ(Con().ValorSQL("select count(*) from TMP_OKA_EMP_TMOVTROCA_CFOP").AsInt64(), 225);
  }
  // Entry 7 again under another nature: its entry statement was sent already and goes once.
  auto* o = new TAcoesObj();
  o->InsertTMP = static_cast<TAcoesObj*>(wContabilizar.Objects(wContabilizar.IndexOf("1.7.7.1102000")))->InsertTMP;
  o->InsertTMPCFOP = "insert into TMP_OKA_EMP_TMOVTROCA_CFOP (bdCODEMP, bdCHAVE, bdCODNATDE, bdCODNATPARA, bdVLRPIS, "
                     "bdVLRCofins) values (7,7,1949000,0,1,0);";
  wContabilizar.AddObject("1.7.7.1949000", o);
  const auto wComRepetida = TPlanoTrocaLancamentosMGR::MontaBlocosTMP(wContabilizar, cDelecoes, true, wInserts);
  EXPECT_EQ(wInserts.size(), 2u + 451u);
  int wVezes = 0;
  for (const auto& b : wComRepetida) wVezes += wConta(b, o->InsertTMP);
  EXPECT_EQ(wVezes, 1);
  ASSERT_EQ(q->Executa_Script(wComRepetida), "");
  EXPECT_EQ(Con().ValorSQL("select count(*) from TMP_OKA_EMP_TMOVTROCA_ONLINE").AsInt64(), 225);
  EXPECT_EQ(Con().ValorSQL("select count(*) from TMP_OKA_EMP_TMOVTROCA_CFOP").AsInt64(), 226);
}

}  // namespace uPlanoTrocaRegeneracaoTest
}  // namespace escrita
