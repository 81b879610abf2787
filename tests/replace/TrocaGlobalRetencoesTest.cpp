// The shared pairs of the global replace over stored entries saved on the entry screens: the filter
// builders, the competence call of a Santa Catarina company, the stamp of the selected headers, the
// payment condition with its status history and the installments it removes, the withholding codes
// and natures of income (rows created when a code goes from empty), and the rural-producer pairs.
// Each replace twice (the second changes nothing), another company untouched, the ledger and orphan
// checks after each.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/kvt/Ambiente.h"
#include "platform/kvt/Dialogos.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/rtl/StrUtils.h"
#include "entries/headers/uLancamentoEntradaDB.h"
#include "entries/headers/uLancamentoSaidaDB.h"
#include "entries/headers/uLancamentoServicoDB.h"
#include "entries/installments/uMovParEntDBMGR.h"
#include "entries/installments/uOKA_EMP_TMOVDEDPADRAO.h"
#include "entries/installments/uMovParPgtoDBMGR.h"
#include "entries/installments/uOKA_EMP_TMOVPRTabelasDBMGR.h"
#include "entries/installments/uRetencaoEntradaDBMGR.h"
#include "replace/uTrocaGlobalEntradaMGR.h"
#include "replace/uTrocaGlobalLancamentoEntSaiMGR.h"
#include "replace/uTrocaGlobalServicoMGR.h"
#include "support/BancoTeste.h"
#include "support/CenarioLivros.h"
#include "support/ConferenciaLivros.h"
#include "support/OrfaosDocumentos.h"

namespace escrita {
namespace TrocaGlobalRetencoesTest_ {

using teste::TCenarioLivros;
using teste::TDocumentoCenario;
using teste::TItemCenario;

class TrocaGlobalRetencoes : public ::testing::Test {
protected:
  teste::TBancoTeste FBanco;
  std::unique_ptr<TCenarioLivros> FCenario;
  TComponent FDono{nullptr};

  void SetUp() override { FCenario = std::make_unique<TCenarioLivros>(FBanco.Conexao()); }
  TConexaoBanco& Con() { return FBanco.Conexao(); }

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

  // Another company's copy of prDoc (saved, then transferred there) and what its rows read.
  std::vector<std::string> OutraEmpresa(TDocumentoCenario prDoc) {
    prDoc.Chave += 40;
    FCenario->Grava(prDoc);
    FCenario->Transfere(prDoc);
    return EstadoOutraEmpresa();
  }
  std::vector<std::string> EstadoOutraEmpresa() {
    auto w = Linhas("select l.BDCHAVE, l.BDDEBITO, l.BDCREDITO, cast(l.BDVALOR as varchar(20)) from QNAB_EMPRESAS_TLAN l "
                    "where l.BDCODEMP = 9 order by 1");
    for (const char* t : {"OKA_EMP_TMOVENT", "OKA_EMP_TMOVSAI", "OKA_EMP_TMOVSER"})
      for (auto& l : Linhas(std::string("select BDCHAVE, BDCONDPGTO, BDCODTIPO, BDCODSTATUSLAN from ") + t +
                            " where BDCODEMP = 9 order by 1"))
        w.push_back(l);
    for (const char* t : {"OKA_EMP_TMOVENTRET", "OKA_EMP_TMOVSAIRET", "OKA_EMP_TMOVSERRET"})
      for (auto& l : Linhas(std::string("select BDCHAVE, BDCODRECPIS, BDNATRENDPIS from ") + t + " where BDCODEMP = 9"))
        w.push_back(l);
    return w;
  }

  // The list of accounts of formula prFormula ("NATPLAN(1102000)": the value of an on-credit entry of
  // that nature) in the company's on-line plan, as the plan's screen registers it.
  void RegistraLista(int prChave, const std::string& prFormula, int prDebito, int prCredito) {
    Con().ExecSQL("insert into TCONF_CONTAS_ONLINE (BDCHAVE, BDCODPLANOONLINE, BDFORMULA, BDCONTADEBPROV, "
                  "BDCONTACREDPROV, BDCLASSIFBUSCA) values (" + std::to_string(prChave) + ", " +
                  std::to_string(TCenarioLivros::cPlanoOnline) + ", '" + prFormula + "', " + std::to_string(prDebito) +
                  ", " + std::to_string(prCredito) + ", '01.001.000000002.000000002.A00000111')");
  }

  // The list of formula prFormula for the settlements of on-credit entries (the debit of what is
  // paid), or the bank list (prFormula "BANCO": its account on both sides), as the plan's screen
  // registers them.
  void RegistraListaPagamento(int prChave, const std::string& prFormula, int prConta) {
    const bool wBanco = prFormula == "BANCO";
    Con().ExecSQL("insert into TCONF_CONTAS_ONLINE (BDCHAVE, BDCODPLANOONLINE, BDFORMULA, BDATIVA, BDCONTADEBPROV, "
                  "BDCONTACREDPROV, BDCONTADEBPGTO, BDCONTACREDPGTO) values (" + std::to_string(prChave) + ", " +
                  std::to_string(TCenarioLivros::cPlanoOnline) + ", '" + prFormula + "', 'TRUE', " +
                  (wBanco ? std::string("0, 0, ") : std::to_string(TCenarioLivros::cContaDebito) + ", " +
                                                        std::to_string(prConta) + ", ") +
                  std::to_string(prConta) + ", " + (wBanco ? std::to_string(prConta) : std::string("0")) + ")");
  }
  // One installment of 1500.00 due 10/04/2024 of entry prChave, typed on the installment screen.
  void DigitaParcela(int prEmpresa, int prChave) {
    auto* p = TMovParEntMGR::CreateMgr(&FDono, true);
    p->CommandText("select * from OKA_EMP_TMOVENTPAR where BDCODEMP = " + std::to_string(prEmpresa) +
                   " and BDCHAVE = " + std::to_string(prChave));
    p->Append();
    p->FN("BDCODEMP").SetAsInteger(prEmpresa);
    p->FN("BDCHAVE").SetAsInteger(prChave);
    p->FN("BDORDEMPAR").SetAsInteger(1);
    p->FN("BDPARCELAPAR").SetAsInteger(1);
    p->FN("BDVALORPAR").SetAsCurrency(Currency::Parse("1500"));
    p->FN("BDDATAVENCTOPAR").SetAsDateTime(EncodeDate(2024, 4, 10));
    p->Post();
    p->CommitRetanning();
  }
  // Settles the open installments of entries prChaves of company prEmpresa on 20/03/2024 through the
  // bank list 86, as the settlement screen does: with grouped accounting, all in one group.
  void Liquida(int prEmpresa, const std::vector<int>& prChaves, bool prAgrupada) {
    std::vector<std::string> wGuias;
    for (int k : prChaves) wGuias.push_back(std::to_string(prEmpresa) + ".0.9.9." + std::to_string(k) + ".1.0.0");
    TComponent wDono(nullptr);
    auto* w = TMovParPgtoEntMGR::CreateMgr(&wDono, false);
    w->SetTIPOMOVIMENTO_MGR(tmEntradas);
    w->SetCODEMP_MGR(Variant(prEmpresa));
    w->SelectGuiasParaBaixa(wGuias, "", "", nullptr, false);
    w->SetDadosTelaBaixa(TCenarioLivros::cPlanoOnline, 86, EncodeDate(2024, 3, 20));
    w->SetContasEdit(TCenarioLivros::cPlanoOnline, 86, tbpPagamento_Recebimento, EncodeDate(2024, 3, 20), nullptr,
                     nullptr);
    TInconsistencias_KVT wLista(nullptr);
    w->SetInconsistencias(&wLista);
    int n = 0;
    for (w->First(); !w->Eof(); w->Next()) ++n;
    ASSERT_EQ(n, static_cast<int>(prChaves.size()));
    int i = 0;
    for (w->First(); !w->Eof(); w->Next(), ++i) {
      if (i == 0) w->pLimpaParcela();
      w->LancaBaixaParcelaAtual(0, prAgrupada, i + 1 == n, true);
    }
    std::string wMsg;
    for (const auto& l : wLista.Itens()) wMsg += l.FMensagem + "\n";
    ASSERT_EQ(wLista.CountErros(), 0) << wMsg;
  }

  // Column prColuna of prDoc's header (in table prTabela) typed as prValor on the entry screen.
  void DigitaNoCabecalho(const TDocumentoCenario& prDoc, const std::string& prTabela, const char* prColuna, int prValor) {
    TComponent wPosse(nullptr);
    TLancamentoPadraoMGR* H = nullptr;
    if (prDoc.Servico)
      H = TLancamentoServicoMGR::CreateMgr(&wPosse, true);
    else if (prDoc.Saida)
      H = TLancamentoSaidaMGR::CreateMgr(&wPosse, true);
    else
      H = TLancamentoEntradaMGR::CreateMgr(&wPosse, true);
    H->CommandText("select * from " + prTabela + " where BDCODEMP = 7 and BDCHAVE = " + std::to_string(prDoc.Chave));
    H->Edit();
    H->FN(prColuna).SetAsInteger(prValor);
    H->Post();
  }

  // Another company's headers' currency and deduction rows, besides its postings and stamps.
  std::vector<std::string> CamposOutraEmpresa() {
    auto w = EstadoOutraEmpresa();
    for (const char* t : {"OKA_EMP_TMOVENT", "OKA_EMP_TMOVSAI", "OKA_EMP_TMOVSER"})
      for (auto& l : Linhas(std::string("select BDCHAVE, BDCODMOEDAS from ") + t + " where BDCODEMP = 9 order by 1"))
        w.push_back(l);
    for (const char* t : {"OKA_EMP_TMOVENTDED", "OKA_EMP_TMOVSAIDED", "OKA_EMP_TMOVSERDED"})
      for (auto& l : Linhas(std::string("select BDCHAVE, BDINDICADOROBRA, BDCNO, BDORDEMTAB6_TPSER, BDINCIDCPRB from ") +
                            t + " where BDCODEMP = 9 order by 1"))
        w.push_back(l);
    return w;
  }

  static bool Contem(const std::vector<std::string>& prScript, const std::string& prTexto) {
    for (const auto& s : prScript)
      if (s.find(prTexto) != std::string::npos) return true;
    return false;
  }
};

// The condition builders and the document-number filter: an empty de matches 0 and null; without a
// first number the database procedure decides, with one the column is compared (services as
// numbers); with no key selected no statement carries a key range.
TEST_F(TrocaGlobalRetencoes, CondicoesDoFiltro) {
  EXPECT_EQ(TTroca_Global_lancamento_Padrao_YKMGR::GetCondCampoInt("BDX", ""), "((BDX = 0) OR (BDX is null))");
  EXPECT_EQ(TTroca_Global_lancamento_Padrao_YKMGR::GetCondCampoInt("BDX", "5952"), "(BDX = 5952)");
  EXPECT_EQ(TTroca_Global_lancamento_Padrao_YKMGR::GetIntNull(""), " NULL ");
  EXPECT_EQ(TTroca_Global_lancamento_Padrao_YKMGR::GetIntNull("0"), " NULL ");
  EXPECT_EQ(TTroca_Global_lancamento_Padrao_YKMGR::GetIntNullCombo(-1), " is NULL ");
  EXPECT_EQ(TTroca_Global_lancamento_Padrao_YKMGR::GetIntNullCombo(2), " = 2");
  const struct {
    TTipoLancamentoYKTroca Tipo;
    const char* Ini;
    const char* Tem;
    const char* NaoTem;
  } cCasos[] = {
      {tltEntrada, "", "(SELECT BDFOUND FROM SP_FILTER_DOC_TROCA_GLOBAL(BDNUMDOCINI)) = 'TRUE'", "BDNUMDOCINI >="},
      {tltEntrada, "123", "BDNUMDOCINI >= 123", "SP_FILTER_DOC_TROCA_GLOBAL"},
      {tltServicoRecebido, "123", "CAST(BDNUMDOCINI as numeric(15,0)) >= 123", "SP_FILTER_DOC_TROCA_GLOBAL"},
  };
  for (const auto& c : cCasos) {
    SCOPED_TRACE(c.Ini);
    auto* t = Troca(c.Tipo);
    t->FNUMDOCINI = c.Ini;
    const std::string w = t->GetCondicoesSQLCabecalho(tcaNenhum, "", false);
    EXPECT_NE(w.find(c.Tem), std::string::npos) << w;
    EXPECT_EQ(w.find(c.NaoTem), std::string::npos) << w;
    EXPECT_EQ(w.find("between"), std::string::npos) << w;
    EXPECT_NE(w.find("SP_FILTER_TER_TROCA_GLOBAL(BDCODTER)"), std::string::npos) << w;
  }
  // A run that selects nothing: no statement carries the key range.
  auto* t = Troca(tltEntrada);
  t->FReceitaPIS = {"", "5952"};
  ASSERT_TRUE(t->Execute()) << t->GetMensagem();
  for (const auto& s : t->GetScript()) EXPECT_EQ(s.find("between"), std::string::npos) << s;
}

// A company of Santa Catarina gets the competence call as the first statement; another state none.
// With no pair asked, only the selected headers are stamped 131.
TEST_F(TrocaGlobalRetencoes, CompetenciaDeSantaCatarinaEMarcaSoDosSelecionados) {
  auto a = TCenarioLivros::DocumentoPadrao();
  auto b = TCenarioLivros::DocumentoPadrao();
  b.Chave = a.Chave + 1;
  b.Data = EncodeDate(2024, 4, 10);
  FCenario->Grava(a);
  FCenario->Grava(b);
  TAmbiente::SetReferenciaAtual(202403);
  auto* t = Troca(tltEntrada);
  ASSERT_TRUE(t->Execute()) << t->GetMensagem();
  EXPECT_FALSE(Contem(t->GetScript(), "SP_SETA_COMPETENCIA"));
  Con().ExecSQL("update TEMPRESAS set BDCODUF = (select first 1 BDCODUF from TUF where BDSIGLAUF = 'SC') where BDCODEMP = 7");
  ASSERT_TRUE(t->Execute()) << t->GetMensagem();
  ASSERT_FALSE(t->GetScript().empty());
  EXPECT_EQ(t->GetScript().front(), "EXECUTE PROCEDURE SP_SETA_COMPETENCIA(202403)");
  EXPECT_EQ(Linhas("select BDCHAVE, coalesce(BDCODTIPO, 0) from OKA_EMP_TMOVENT where BDCODEMP = 7 order by 1"),
            (std::vector<std::string>{std::to_string(a.Chave) + " 131", std::to_string(b.Chave) + " 0"}));
  TAmbiente::SetReferenciaAtual(0);
  ConfereLivros();
}

// A PIS receipt code from empty creates the missing withholding rows first and writes the code;
// the second run changes nothing; another company's entry stays as it was. A nature of income from
// empty creates no row.
TEST_F(TrocaGlobalRetencoes, ReceitaDoPISDeVazioCriaAsLinhasDeRetencao) {
  const auto d = TCenarioLivros::DocumentoPadrao();
  const auto wOutra = OutraEmpresa(d);
  FCenario->Grava(d);
  const std::string cRet = "select BDCHAVE, BDCODRECPIS, BDNATRENDPIS from OKA_EMP_TMOVENTRET where BDCODEMP = 7";
  auto* n = Troca(tltEntrada);
  n->FNatRendPIS = {"", "15001"};
  ASSERT_TRUE(n->Execute()) << n->GetMensagem();
  EXPECT_TRUE(Linhas(cRet).empty());
  for (int wVez = 1; wVez <= 2; ++wVez) {
    SCOPED_TRACE(wVez);
    auto* t = Troca(tltEntrada);
    t->FReceitaPIS = {"", "5952"};
    ASSERT_TRUE(t->Execute()) << t->GetMensagem();
    EXPECT_EQ(t->GetMensagem(), "Troca realizada com sucesso!");
    EXPECT_EQ(Linhas(cRet), std::vector<std::string>{std::to_string(d.Chave) + " 5952 -"});
    EXPECT_EQ(EstadoOutraEmpresa(), wOutra);
    ConfereLivros();
  }
  // An empty para removes the code.
  auto* t = Troca(tltEntrada);
  t->FReceitaPIS = {"5952", ""};
  ASSERT_TRUE(t->Execute()) << t->GetMensagem();
  EXPECT_EQ(Linhas(cRet), std::vector<std::string>{std::to_string(d.Chave) + " - -"});
  ConfereLivros();
}

// The nature of income of the IRRF of services is written to their items; of the others, to the
// withholding rows; a nature of income reaches only the entries dated inside its validity.
TEST_F(TrocaGlobalRetencoes, NaturezaDeRendimentoDoIRRFDosServicosNosItens) {
  Con().ExecSQL("insert into OKA_BASE_TNATREND (BDCODNATREND, BDDATAINI) values (17001, '2024-01-01')");
  Con().ExecSQL("insert into OKA_BASE_TNATREND (BDCODNATREND, BDDATAINI) values (17002, '2024-04-01')");
  const auto s = TCenarioLivros::ServicoTomadoPadrao();
  FCenario->Grava(s);
  const std::string cItens = "select BDORDEM, coalesce(BDNATRENDIR, 0) from OKA_EMP_TMOVSERITENS where BDCODEMP = 7 order by 1";
  const auto wAntes = Linhas(cItens);
  // Valid from April only: the March service stays.
  auto* f = Troca(tltServicoRecebido);
  f->FNatRendIRRF = {"", "17002"};
  ASSERT_TRUE(f->Execute()) << f->GetMensagem();
  EXPECT_EQ(Linhas(cItens), wAntes);
  for (int wVez = 1; wVez <= 2; ++wVez) {
    SCOPED_TRACE(wVez);
    auto* t = Troca(tltServicoRecebido);
    t->FNatRendIRRF = {"", "17001"};
    ASSERT_TRUE(t->Execute()) << t->GetMensagem();
    EXPECT_EQ(Linhas(cItens), (std::vector<std::string>{"1 17001", "2 17001"}));
    ConfereLivros();
  }
  EXPECT_TRUE(Linhas("select 1 from OKA_EMP_TMOVSERRET where BDCODEMP = 7 and BDNATRENDIRRF is not null").empty());
}

// Cash to credit leaves a status row of justification 2, other to credit of justification 3, credit
// to cash none; the condition is written once, the second run changes nothing.
TEST_F(TrocaGlobalRetencoes, CondicaoDePagamentoComHistorico) {
  auto a = TCenarioLivros::SaidaPadrao();
  auto b = TCenarioLivros::SaidaPadrao();
  b.Chave = a.Chave + 1;
  FCenario->Grava(a);
  FCenario->Grava(b);
  Con().ExecSQL("update OKA_EMP_TMOVSAI set BDCONDPGTO = 2 where BDCODEMP = 7 and BDCHAVE = " + std::to_string(b.Chave));
  // The sales on credit and of "other" condition post on their own lists.
  RegistraLista(81, "NATPLAN(" + std::to_string(TCenarioLivros::cNaturezaSaida) + ")", 1123, 3101);
  RegistraLista(82, "NATOLAN(" + std::to_string(TCenarioLivros::cNaturezaSaida) + ")", 1124, 3101);
  const std::string cStatus = "select BDCHAVE, BDCODJUS, BDCODTIPO from OKA_EMP_TMOVSAISTATUS where BDCODEMP = 7 order by 1, 2";
  for (int wVez = 1; wVez <= 2; ++wVez) {
    SCOPED_TRACE(wVez);
    for (const char* wDe : {"0", "2"}) {
      auto* t = Troca(tltSaida);
      t->FPagamento = {wDe, "1"};
      ASSERT_TRUE(t->Execute()) << t->GetMensagem();
    }
    EXPECT_EQ(Linhas("select BDCHAVE, BDCONDPGTO from OKA_EMP_TMOVSAI where BDCODEMP = 7 order by 1"),
              (std::vector<std::string>{std::to_string(a.Chave) + " 1", std::to_string(b.Chave) + " 1"}));
    EXPECT_EQ(Linhas(cStatus),
              (std::vector<std::string>{std::to_string(a.Chave) + " 2 131", std::to_string(b.Chave) + " 3 131"}));
    ConfereLivros();
  }
  auto* t = Troca(tltSaida);
  t->FPagamento = {"1", "0"};
  ASSERT_TRUE(t->Execute()) << t->GetMensagem();
  EXPECT_EQ(Linhas(cStatus).size(), 2u);
  EXPECT_EQ(Linhas("select distinct BDCONDPGTO from OKA_EMP_TMOVSAI where BDCODEMP = 7"), std::vector<std::string>{"0"});
  ConfereLivros();
}

// On-credit entries with installments: the question is asked; "Não" changes nothing and logs the
// question with "   Não"; "Sim" takes the entries to cash and removes their installments.
TEST_F(TrocaGlobalRetencoes, PrazoParaVistaPerguntaERemoveAsParcelas) {
  auto d = TCenarioLivros::DocumentoPadrao();
  d.CondPgto = 1;
  FCenario->Grava(d);
  const std::string e = std::to_string(TCenarioLivros::cEmpresa);
  {
    // The installment typed on the entry's installment screen.
    auto* p = TMovParEntMGR::CreateMgr(&FDono, true);
    p->CommandText("select * from OKA_EMP_TMOVENTPAR where BDCODEMP = 7 and BDCHAVE = " + std::to_string(d.Chave));
    p->Append();
    p->FN("BDCODEMP").SetAsInteger(7);
    p->FN("BDCHAVE").SetAsInteger(d.Chave);
    p->FN("BDORDEMPAR").SetAsInteger(1);
    p->FN("BDPARCELAPAR").SetAsInteger(1);
    p->FN("BDVALORPAR").SetAsCurrency(Currency::Parse("1500"));
    p->FN("BDDATAVENCTOPAR").SetAsDateTime(EncodeDate(2024, 4, 10));
    p->Post();
    p->CommitRetanning();
  }
  const std::string cPar = "select count(*) from OKA_EMP_TMOVENTPAR where BDCODEMP = 7";
  {
    TRespondedorRoteiro wRespostas{mrNo};
    TInstalaRespondedor wInstala(wRespostas);
    auto* t = Troca(tltEntrada);
    t->FPagamento = {"1", "0"};
    EXPECT_FALSE(t->Execute());
    EXPECT_EQ(t->GetMensagem(), "Troca global não efetuada!");
    ASSERT_EQ(wRespostas.Dialogos().size(), 1u);
    EXPECT_EQ(wRespostas.Dialogos()[0].FMensagem,
              "Existem parcelas vinculadas aos documentos filtrados, caso prossiga as parcelas serão excluídas!\r"
              "Deseja continuar a troca?");
    EXPECT_EQ(Linhas(cPar), std::vector<std::string>{"1"});
    EXPECT_EQ(Linhas("select first 1 l.BDLINHA from TLOGPROCESSO_LINHAS l join TLOGPROCESSO p on (p.BDCODIGO = "
                     "l.BDCODLOG) where p.BDCODEMP = 7 order by p.BDCODIGO desc, l.BDORDEM"),
              std::vector<std::string>{"Existem parcelas vinculadas aos documentos filtrados, caso prossiga as parcelas "
                                       "serão excluídas! Deseja continuar a troca?   Não"});
  }
  for (int wVez = 1; wVez <= 2; ++wVez) {
    SCOPED_TRACE(wVez);
    TRespondedorRoteiro wRespostas{mrYes};
    TInstalaRespondedor wInstala(wRespostas);
    auto* t = Troca(tltEntrada);
    t->FPagamento = {"1", "0"};
    ASSERT_TRUE(t->Execute()) << t->GetMensagem();
    EXPECT_EQ(Linhas(cPar), std::vector<std::string>{"0"});
    EXPECT_EQ(Linhas("select BDCONDPGTO from OKA_EMP_TMOVENT where BDCODEMP = " + e), std::vector<std::string>{"0"});
    ConfereLivros();
  }
}

// A failure of the script leaves nothing: the withholding rows created first go with it.
TEST_F(TrocaGlobalRetencoes, FalhaNaoDeixaLinhasDeRetencao) {
  const auto d = TCenarioLivros::DocumentoPadrao();
  FCenario->Grava(d);
  Con().ExecSQL("CREATE EXCEPTION E_TESTE_RETENCAO 'Retenção recusada pelo teste'");
  Con().ExecSQL("CREATE TRIGGER T_TESTE_RETENCAO FOR OKA_EMP_TMOVENTRET BEFORE UPDATE AS BEGIN "
                "IF (NEW.BDCODRECCOFINS = 5960) THEN EXCEPTION E_TESTE_RETENCAO; END");
  const auto wLancamentos = FCenario->Lancamentos();
  auto* t = Troca(tltEntrada);
  t->FReceitaPIS = {"", "5952"};
  t->FReceitaCOFINS = {"", "5960"};
  EXPECT_FALSE(t->Execute());
  EXPECT_EQ(t->GetMensagem().rfind("Erro ao executar troca!\rErro: ", 0), 0u) << t->GetMensagem();
  EXPECT_NE(t->GetMensagem().find("Retenção recusada pelo teste"), std::string::npos) << t->GetMensagem();
  EXPECT_TRUE(Linhas("select 1 from OKA_EMP_TMOVENTRET where BDCODEMP = 7").empty());
  EXPECT_EQ(Linhas("select coalesce(BDCODTIPO, 0) from OKA_EMP_TMOVENT where BDCODEMP = 7"), std::vector<std::string>{"0"});
  EXPECT_EQ(FCenario->Lancamentos(), wLancamentos);
  ConfereLivros();
}

// The rural-producer rows of entries not on credit: the launch type's index 3 stores 2 and index 0
// NULL; the property and movement type go with it; rows of on-credit entries keep their data.
TEST_F(TrocaGlobalRetencoes, ProdutorRuralSoDosQueNaoSaoAPrazo) {
  auto a = TCenarioLivros::DocumentoPadrao();
  auto b = TCenarioLivros::DocumentoPadrao();
  b.Chave = a.Chave + 1;
  b.CondPgto = 1;
  FCenario->Grava(a);
  FCenario->Grava(b);
  // The rural-producer data typed on the first item of each entry.
  for (const auto& k : {a.Chave, b.Chave}) {
    auto* p = TOKA_EMP_TMOVENTPRMGR::CreateMgr(&FDono, true);
    p->CommandText("select * from OKA_EMP_TMOVENTPR where BDCODEMP = 7 and BDCHAVE = " + std::to_string(k));
    p->Append();
    p->FN("BDCODEMP").SetAsInteger(7);
    p->FN("BDCHAVE").SetAsInteger(k);
    p->FN("BDORDEM").SetAsInteger(1);
    p->FN("BDCODIMOVRUR").SetAsInteger(3);
    p->FN("BDTIPLAN").SetAsInteger(0);
    p->FN("BDTIPMOV").SetAsInteger(1);
    p->Post();
    p->CommitRetanning();
  }
  const std::string cPR = "select BDCHAVE, BDCODIMOVRUR, BDTIPLAN, BDTIPMOV from OKA_EMP_TMOVENTPR where BDCODEMP = 7 order by 1";
  for (int wVez = 1; wVez <= 2; ++wVez) {
    SCOPED_TRACE(wVez);
    auto* t = Troca(tltEntrada);
    t->FImovelPR = {"3", "4"};
    t->FLancamentoPRDe = 1;
    t->FLancamentoPRPara = 3;
    t->FTipoMovPRDe = 1;
    t->FTipoMovPRPara = 2;
    ASSERT_TRUE(t->Execute()) << t->GetMensagem();
    EXPECT_EQ(Linhas(cPR), (std::vector<std::string>{std::to_string(a.Chave) + " 4 2 2", std::to_string(b.Chave) + " 3 0 1"}));
    ConfereLivros();
  }
  auto* t = Troca(tltEntrada);
  t->FLancamentoPRDe = 3;
  t->FLancamentoPRPara = 0;
  ASSERT_TRUE(t->Execute()) << t->GetMensagem();
  EXPECT_EQ(Linhas(cPR)[0], std::to_string(a.Chave) + " 4 - 2");
  ConfereLivros();
}

// The problem text of missing accounts names the company's on-line plan and the kind; the receipt
// description names the tax and the code.
TEST_F(TrocaGlobalRetencoes, TextosDeContasFaltantes) {
  auto* t = Troca(tltEntrada);
  t->SetInconsistencias(ttoICMS, " (natureza 1102000)");
  ASSERT_EQ(t->GetInconsistencias()->Itens().size(), 1u);
  EXPECT_EQ(t->GetInconsistencias()->Itens()[0].FMensagem,
            "Plano de contabilização: " + std::to_string(TCenarioLivros::cPlanoOnline) +
                ".  Conta(s) do \"ICMS\" não informada(s) para configuração do plano de contabilização da empresa "
                "(natureza 1102000)");
  EXPECT_EQ(TTroca_Global_lancamento_Padrao_YKMGR::GetDescricaoReceita(ttoRETPIS, "5952"), "PIS (código 5952)");
  EXPECT_EQ(TTroca_Global_lancamento_Padrao_YKMGR::GetDescricaoReceita(ttoRETINSS, "2631"), "INSS (código 2631)");
}

// Settlements with grouped accounting, made by the settlement run as the settlement screen runs it:
// entries 15 and 16 of company 7 settled in one group, entry 17 settled alone, and the copy of entry
// 15 in company 9 settled in a group of its own. The replace of entry 15 from on credit to cash asks
// about its installments, then about the grouped settlements; yes removes every settlement of its
// group (entry 16's too, though 16 is not selected) with the group's postings and links, and logs the
// entries settled; entry 17's settlement and company 9's group stay. Run again, nothing is asked and
// nothing changes.
TEST_F(TrocaGlobalRetencoes, BaixasAgrupadasSaemComOGrupo) {
  // The nature generates installments (its registry's flag); its settlements post on its list.
  Con().ExecSQL("update OKA_BASE_TNATOP set BDLANCPARCELAMENTO = 'TRUE' where BDCODNAT = " +
                std::to_string(TCenarioLivros::cNatureza));
  RegistraListaPagamento(85, "NATPLAN(" + std::to_string(TCenarioLivros::cNatureza) + ")", 2102);
  RegistraListaPagamento(86, "BANCO", 1105);
  auto a = TCenarioLivros::DocumentoPadrao();
  a.CondPgto = 1;
  auto b = a;
  b.Chave = a.Chave + 1;
  b.Numero = "16";
  auto c = a;
  c.Chave = a.Chave + 2;
  c.Numero = "17";
  const auto wOutra = OutraEmpresa(a);
  // The key the transfer gave the copy in company 9.
  const auto wChavesOutra = Linhas("select BDCHAVE from OKA_EMP_TMOVENT where BDCODEMP = 9");
  ASSERT_EQ(wChavesOutra.size(), 1u);
  const int wChaveOutra = std::stoi(wChavesOutra[0]);
  for (const auto& d : {a, b, c}) FCenario->Grava(d);
  for (const auto& d : {a, b, c}) DigitaParcela(TCenarioLivros::cEmpresa, d.Chave);
  DigitaParcela(TCenarioLivros::cEmpresaDestino, wChaveOutra);
  Liquida(TCenarioLivros::cEmpresa, {a.Chave, b.Chave}, true);
  Liquida(TCenarioLivros::cEmpresa, {c.Chave}, false);
  Liquida(TCenarioLivros::cEmpresaDestino, {wChaveOutra}, true);
  ConfereLivros();
  const std::string cBaixas = "select BDCODEMP, BDCHAVE, BDORDEMAGRUP from OKA_EMP_TMOVENTPARPGTO order by 1, 2";
  const auto wBaixas = Linhas(cBaixas);
  ASSERT_EQ(wBaixas.size(), 4u);
  // 15 and 16 in one group, 17 in none, company 9's settlement in a group.
  const auto wGrupos = Linhas("select BDCHAVE, BDORDEMAGRUP from OKA_EMP_TMOVENTPARPGTO where BDCODEMP = 7 order by 1");
  ASSERT_EQ(wGrupos.size(), 3u);
  const std::string wGrupo = wGrupos[0].substr(wGrupos[0].find(' ') + 1);
  EXPECT_NE(wGrupo, "-");
  EXPECT_EQ(wGrupos[1], std::to_string(b.Chave) + " " + wGrupo);
  EXPECT_EQ(wGrupos[2], std::to_string(c.Chave) + " -");
  EXPECT_NE(wBaixas[3].substr(wBaixas[3].rfind(' ') + 1), "-");
  // The postings of the group's settlements and bank side, through the group's links.
  const std::string cGrupo = "select count(*) from TOL_OKA_EMP_TCONTABAGRUPBAIXAPARC where BDCODEMP = 7";
  const std::string cLancGrupo = "select count(*) from QNAB_EMPRESAS_TLAN l where exists (select 1 from "
                                 "TOL_OKA_EMP_TCONTABAGRUPBAIXAPARC v where v.BDCHAVE = l.BDCHAVE and v.BDCODEMP = 7)";
  ASSERT_NE(Linhas(cGrupo), std::vector<std::string>{"0"});
  ASSERT_NE(Linhas(cLancGrupo), std::vector<std::string>{"0"});
  const std::string cOutraGrupo = "select BDORDEMAGRUP, BDCHAVELAN from TOL_OKA_EMP_TCONTABAGRUPBAIXAPARC where "
                                  "BDCODEMP = 9 order by 1, 2";
  const auto wOutraGrupo = Linhas(cOutraGrupo);
  ASSERT_FALSE(wOutraGrupo.empty());
  const auto wOutraAntes = EstadoOutraEmpresa();
  auto Troca15 = [&] {
    auto* t = Troca(tltEntrada);
    t->FNUMDOCINI = t->FNUMDOCFIM = a.Numero;
    t->FPagamento = {"1", "0"};
    return t;
  };
  {
    TRespondedorRoteiro wRespostas{mrYes, mrYes};
    TInstalaRespondedor wInstala(wRespostas);
    auto* t = Troca15();
    ASSERT_TRUE(t->Execute()) << t->GetMensagem();
    ASSERT_EQ(wRespostas.Dialogos().size(), 2u);
    EXPECT_EQ(wRespostas.Dialogos()[1].FMensagem,
              "Existem parcelas baixadas com contabilização agrupada nos documentos filtrados, caso prossiga com o "
              "processo de troca, as parcelas e baixas do mesmo agrupamento serão excluídas.\rDeseja continuar com a "
              "troca?");
  }
  EXPECT_EQ(Linhas(cBaixas), (std::vector<std::string>{wBaixas[2], wBaixas[3]}));
  EXPECT_EQ(Linhas(cGrupo), std::vector<std::string>{"0"});
  EXPECT_EQ(Linhas(cLancGrupo), std::vector<std::string>{"0"});
  EXPECT_EQ(Linhas("select l.BDLINHA from TLOGPROCESSO_LINHAS l where l.BDCODLOG = (select max(BDCODIGO) from "
                   "TLOGPROCESSO where BDCODEMP = 7) order by l.BDORDEM"),
            (std::vector<std::string>{
                "Existem parcelas baixadas com contabilização agrupada nos documentos filtrados, caso prossiga com o "
                "processo de troca, as parcelas e baixas do mesmo agrupamento serão excluídas. Deseja continuar com a "
                "troca?   Sim",
                "Chaves dos pagamentos excluídos:", "Entrada - chave: " + std::to_string(a.Chave),
                "Entrada - chave: " + std::to_string(b.Chave)}));
  // Entry 15 loses its installment; 16 and 17 keep theirs (their condition is not changed).
  EXPECT_EQ(Linhas("select BDCHAVE from OKA_EMP_TMOVENTPAR where BDCODEMP = 7 order by 1"),
            (std::vector<std::string>{std::to_string(b.Chave), std::to_string(c.Chave)}));
  EXPECT_EQ(Linhas(cOutraGrupo), wOutraGrupo);
  EXPECT_EQ(EstadoOutraEmpresa(), wOutraAntes);
  ConfereLivros();
  const auto wDepois = FCenario->Lancamentos();
  {
    TRespondedorRoteiro wRespostas{};
    TInstalaRespondedor wInstala(wRespostas);
    auto* t = Troca15();
    ASSERT_TRUE(t->Execute()) << t->GetMensagem();
    EXPECT_TRUE(wRespostas.Dialogos().empty());
  }
  EXPECT_EQ(Linhas(cBaixas), (std::vector<std::string>{wBaixas[2], wBaixas[3]}));
  EXPECT_EQ(FCenario->Lancamentos(), wDepois);
  EXPECT_EQ(EstadoOutraEmpresa(), wOutraAntes);
  ConfereLivros();
}

// The SCP of the items. An entry whose first item is kept by the SCP (posted in the SCP's books),
// replaced from that SCP to none, holds the items and the postings, in every book, of the same entry
// saved without the SCP; an SCP the company has no registry of writes nothing. Each run twice, the
// other company untouched.
TEST_F(TrocaGlobalRetencoes, SCPDosItensDaOsLancamentosDeUmaGravacaoSemEla) {
  const auto d = TCenarioLivros::DocumentoPadrao();
  ASSERT_EQ(d.Itens[0].CodSCP, TCenarioLivros::cCodSCP);
  const auto wOutra = OutraEmpresa(d);
  FCenario->Grava(d);
  const std::string cItens = "select BDORDEM, BDCODSCP, BDREFSOC from OKA_EMP_TMOVENTITENS where BDCODEMP = 7 and "
                             "BDCHAVE = " + std::to_string(d.Chave) + " order by 1";
  const auto wItens = Linhas(cItens);
  const auto wAntes = FCenario->Lancamentos();
  {
    auto* t = Troca(tltEntrada);
    t->FSCP = {std::to_string(TCenarioLivros::cCodSCP), "77"};
    ASSERT_TRUE(t->Execute()) << t->GetMensagem();
    EXPECT_EQ(Linhas(cItens), wItens);
    EXPECT_EQ(FCenario->Lancamentos(), wAntes);
    ConfereLivros();
  }
  for (int wVez = 1; wVez <= 2; ++wVez) {
    SCOPED_TRACE(wVez);
    auto* t = Troca(tltEntrada);
    t->FSCP = {std::to_string(TCenarioLivros::cCodSCP), ""};
    ASSERT_TRUE(t->Execute()) << t->GetMensagem();
    EXPECT_EQ(Linhas(cItens), (std::vector<std::string>{"1 - -", "2 - -"}));
    EXPECT_EQ(EstadoOutraEmpresa(), wOutra);
    ConfereLivros();
  }
  const auto wTrocados = FCenario->Lancamentos();
  EXPECT_NE(wTrocados, wAntes);
  FCenario->Exclui(d);
  auto wSemSCP = d;
  for (auto& i : wSemSCP.Itens) i.CodSCP = 0;
  FCenario->Grava(wSemSCP);
  EXPECT_EQ(FCenario->Lancamentos(), wTrocados);
  EXPECT_EQ(EstadoOutraEmpresa(), wOutra);
  ConfereLivros();
}

// A replace whose preparation finds exchange-variation notices only (as a kind's check adds them).
class TTrocaComAvisoCambialTeste : public TTrocaGlobalLancamentoEntSaiMGR {
  KVT_CLASS(TTrocaComAvisoCambialTeste, TTrocaGlobalLancamentoEntSaiMGR)

public:
  using TTrocaGlobalLancamentoEntSaiMGR::TTrocaGlobalLancamentoEntSaiMGR;
  static TTrocaComAvisoCambialTeste* Cria(TComponent* prOwner) {
    auto* w = CriaDAO<TTrocaComAvisoCambialTeste>(prOwner, "dmKVTConsulta", "TBSQL", "TSQL", 0, tpTable, "");
    w->SetTipoLancamento(tltSaida);
    return w;
  }
  bool FErro = false;

protected:
  void BeforeExecute() override {
    TTrocaGlobalLancamentoEntSaiMGR::BeforeExecute();
    GetInconsistencias()->Add_Informativo("Variação Cambial: documento em moeda estrangeira", "Variação Cambial", true);
    if (FErro) GetInconsistencias()->Add_Erro("Variação Cambial sem cotação");
  }
};

// Exchange-variation notices alone are shown once and the run goes on; with an error among them the
// run stops and nothing changes.
TEST_F(TrocaGlobalRetencoes, AvisoDeVariacaoCambialNaoPara) {
  const auto d = TCenarioLivros::SaidaPadrao();
  FCenario->Grava(d);
  for (bool wErro : {true, false}) {
    SCOPED_TRACE(wErro);
    TRespondedorRoteiro wRespostas;
    TInstalaRespondedor wInstala(wRespostas);
    auto* t = TTrocaComAvisoCambialTeste::Cria(&FDono);
    t->SetEmpresa(TCenarioLivros::cEmpresa);
    t->SetDataIni(EncodeDate(2024, 3, 1));
    t->SetDataFim(EncodeDate(2024, 3, 31));
    t->FErro = wErro;
    t->FEspecie = {"", "NFE"};
    EXPECT_EQ(t->Execute(), !wErro) << t->GetMensagem();
    EXPECT_EQ(Linhas("select coalesce(BDESPECIE, '-') from OKA_EMP_TMOVSAI where BDCODEMP = 7"),
              std::vector<std::string>{wErro ? "-" : "NFE"});
    EXPECT_EQ(wRespostas.ListasMostradas().size(), wErro ? 0u : 1u);
    ConfereLivros();
  }
}

// An entry of 1.000,00 of 10/01/2024 taken from cash to on credit, in a company that generates
// installments and deducts the PIS and the IRRF withheld: one installment due 30 days later of the
// value less the PIS (6,50) and the IRRF (15,00); run again, nothing more.
TEST_F(TrocaGlobalRetencoes, PrazoGeraAParcelaSemAsRetencoes) {
  TDocumentoCenario d = TCenarioLivros::DocumentoPadrao();
  d.Data = EncodeDate(2024, 1, 10);
  d.Itens = {TItemCenario{1, TCenarioLivros::cNatureza, "1000"}};
  FCenario->Grava(d);
  Con().ExecSQL("update OKA_BASE_TNATOP set BDLANCPARCELAMENTO = 'TRUE' where BDCODNAT = " +
                std::to_string(TCenarioLivros::cNatureza));
  Con().ExecSQL("update TEMPRESAS set BDLANCAPARCELAAUTO = 'TRUE', BDRETPARPIS = 'TRUE', BDRETPARIRRF = 'TRUE' where "
                "BDCODEMP = 7");
  // The purchases on credit and the taxes withheld from them post on their own lists.
  RegistraLista(81, "NATPLAN(" + std::to_string(TCenarioLivros::cNatureza) + ")", 1101, 2102);
  RegistraLista(82, "ENTRETPIS", 0, 2141);
  RegistraLista(83, "ENTRETCOFINS", 0, 2142);
  RegistraLista(84, "ENTRETIR", 0, 2143);
  {
    // The withholdings typed on the entry's withholding screen.
    auto* r = TRetencaoEntradaMGR::CreateMgr(&FDono, true);
    r->CommandText("select * from OKA_EMP_TMOVENTRET where BDCODEMP = 7 and BDCHAVE = " + std::to_string(d.Chave));
    r->Append();
    r->FN("BDCODEMP").SetAsInteger(7);
    r->FN("BDCHAVE").SetAsInteger(d.Chave);
    r->FN("BDVLRPIS").SetAsCurrency(Currency::Parse("6.50"));
    r->FN("BDVLRCOFINS").SetAsCurrency(Currency::Parse("30"));
    r->FN("BDVLRIR").SetAsCurrency(Currency::Parse("15"));
    r->Post();
    r->CommitRetanning();
  }
  for (int wVez = 1; wVez <= 2; ++wVez) {
    SCOPED_TRACE(wVez);
    auto* t = Troca(tltEntrada);
    t->SetDataIni(EncodeDate(2024, 1, 1));
    t->SetDataFim(EncodeDate(2024, 1, 31));
    t->FPagamento = {"0", "1"};
    ASSERT_TRUE(t->Execute()) << t->GetMensagem();
    EXPECT_EQ(Linhas("select BDORDEMPAR, BDPARCELAPAR, cast(BDDATAVENCTOPAR as varchar(10)), cast(BDVALORPAR as "
                     "numeric(18,2)), cast(BDVALORBRUTO as numeric(18,2)), cast(BDVALORRETPIS as numeric(18,2)), "
                     "cast(BDVALORRETCOFINS as numeric(18,2)), cast(BDVALORRETIRRF as numeric(18,2)) from "
                     "OKA_EMP_TMOVENTPAR where BDCODEMP = 7"),
              std::vector<std::string>{"1 1 2024-02-09 978,5 1000 6,5 0 15"});
    ConfereLivros();
  }
}

// Property, launch type and movement type all from empty: the items of the entries not on credit
// whose nature posts to a rural producer's cash account get a rural-producer row with the new data;
// the on-credit entry none; without such an account, none.
TEST_F(TrocaGlobalRetencoes, ProdutorRuralCriaAsLinhasDosItensDoCaixa) {
  auto a = TCenarioLivros::DocumentoPadrao();
  auto b = TCenarioLivros::DocumentoPadrao();
  b.Chave = a.Chave + 1;
  b.CondPgto = 1;
  FCenario->Grava(a);
  FCenario->Grava(b);
  const std::string cPR = "select BDCHAVE, BDORDEM, BDCODIMOVRUR, BDTIPLAN, BDTIPMOV, BDTIPDOC from OKA_EMP_TMOVENTPR "
                          "where BDCODEMP = 7 order by 1, 2";
  auto wTroca = [&] {
    auto* t = Troca(tltEntrada);
    t->FImovelPR = {"", "4"};
    t->FLancamentoPRDe = 0;
    t->FLancamentoPRPara = 3;
    t->FTipoMovPRDe = -1;
    t->FTipoMovPRPara = 1;
    ASSERT_TRUE(t->Execute()) << t->GetMensagem();
  };
  wTroca();
  EXPECT_TRUE(Linhas(cPR).empty());
  // The credit account of the nature's value is the producer's cash account.
  Con().ExecSQL("insert into PLANOS_TPLA (BDCODPLAPADRAO, BDCODTPLA, BDNOMTPLA, BDCTACAIXAPR) select first 1 "
                "BDCODPLAPADRAO, " + std::to_string(TCenarioLivros::cContaCredito) +
                ", 'Caixa do produtor', 'TRUE' from TEMPRESAS_REF where BDCODEMP = 7 order by BDREFEMP desc");
  for (int wVez = 1; wVez <= 2; ++wVez) {
    SCOPED_TRACE(wVez);
    wTroca();
    const std::string k = std::to_string(a.Chave);
    EXPECT_EQ(Linhas(cPR), (std::vector<std::string>{k + " 1 4 2 1 0", k + " 2 4 2 1 0"}));
    ConfereLivros();
  }
}

}  // namespace TrocaGlobalRetencoesTest_
}  // namespace escrita

namespace escrita {
namespace TrocaGlobalRetencoesTest_ {

// The currency of the entries on credit, for each kind: a para 0 changes nothing; from none to 220
// only the on-credit entry gets it, in a period whose exchange variation was already run (the
// notice is shown once, naming the entry, and the run goes on); the second run changes nothing and
// tells nothing. The entry then equals one saved with the currency on the entry screen.
TEST_F(TrocaGlobalRetencoes, MoedaDosLancamentosAPrazoComoGravadosComEla) {
  Con().ExecSQL("insert into TMOEDAS (BDCODMOEDAS, BDNOMEMOEDAS) values (220, 'Dólar dos Estados Unidos')");
  // The accounting module's exchange-variation run of March.
  Con().ExecSQL("insert into QNAB_EMP_TVARCAMBIAL (BDCODEMP, BDCHAVE, BDDATAINI, BDDATAFIN) values (7, 1, "
                "'2024-03-01', '2024-03-31')");
  // The on-credit entries of each kind post on their nature's list.
  RegistraLista(81, "NATPLAN(" + std::to_string(TCenarioLivros::cNatureza) + ")", TCenarioLivros::cContaDebito, 2102);
  RegistraLista(82, "NATPLAN(" + std::to_string(TCenarioLivros::cNaturezaSaida) + ")",
                TCenarioLivros::cContaDebitoSaida, TCenarioLivros::cContaCreditoSaida);
  RegistraLista(83, "NATPLAN(" + std::to_string(TCenarioLivros::cNaturezaServicoTomado) + ")",
                TCenarioLivros::cContaDebitoServicoTomado, TCenarioLivros::cContaCreditoServicoTomado);
  struct TCaso {
    TTipoLancamentoYKTroca Tipo;
    TDocumentoCenario Doc;
    const char* Tabela;
    const char* Aviso;
  };
  for (const TCaso& c : {TCaso{tltEntrada, TCenarioLivros::DocumentoPadrao(), "OKA_EMP_TMOVENT", "Lançamento de entrada"},
                         TCaso{tltSaida, TCenarioLivros::SaidaPadrao(), "OKA_EMP_TMOVSAI", "Lançamento de saída"},
                         TCaso{tltServicoRecebido, TCenarioLivros::ServicoTomadoPadrao(), "OKA_EMP_TMOVSER",
                               "Lançamento de serviço"}}) {
    SCOPED_TRACE(c.Tabela);
    auto a = c.Doc;
    a.CondPgto = 1;
    if (!a.Saida && !a.Servico) a.Emissao = a.Data;
    auto b = a;
    b.Chave = a.Chave + 1;
    b.Numero = a.Numero + "1";
    b.CondPgto = 0;
    FCenario->Grava(a);
    FCenario->Grava(b);
    const auto wOutra = OutraEmpresa(a);
    const auto wOutraCampos = CamposOutraEmpresa();
    const std::string cMoeda = std::string("select BDCHAVE, BDCODMOEDAS from ") + c.Tabela +
                               " where BDCODEMP = 7 and BDCHAVE in (" + std::to_string(a.Chave) + ", " +
                               std::to_string(b.Chave) + ") order by 1";
    const auto wAntes = FCenario->Lancamentos();
    {
      auto* t = Troca(c.Tipo);
      t->FMoeda = {"", "0"};
      ASSERT_TRUE(t->Execute()) << t->GetMensagem();
      EXPECT_EQ(Linhas(cMoeda), (std::vector<std::string>{std::to_string(a.Chave) + " -", std::to_string(b.Chave) + " -"}));
    }
    for (int wVez = 1; wVez <= 2; ++wVez) {
      SCOPED_TRACE(wVez);
      TRespondedorRoteiro wRespostas;
      TInstalaRespondedor wInstala(wRespostas);
      auto* t = Troca(c.Tipo);
      t->FMoeda = {"", "220"};
      ASSERT_TRUE(t->Execute()) << t->GetMensagem();
      EXPECT_EQ(Linhas(cMoeda),
                (std::vector<std::string>{std::to_string(a.Chave) + " 220", std::to_string(b.Chave) + " -"}));
      std::string wMostrado;
      for (const auto& l : wRespostas.ListasMostradas()) wMostrado += l + "\n";
      if (wVez == 1) {
        EXPECT_NE(wMostrado.find(std::string(c.Aviso) + " - chave \"" + std::to_string(a.Chave) +
                                 "\": Já existe processo de Variação Cambial"),
                  std::string::npos)
            << wMostrado;
        EXPECT_EQ(wMostrado.find("chave \"" + std::to_string(b.Chave) + "\""), std::string::npos) << wMostrado;
      } else {
        EXPECT_TRUE(wMostrado.empty()) << wMostrado;
      }
      EXPECT_EQ(FCenario->Lancamentos(), wAntes);
      EXPECT_EQ(EstadoOutraEmpresa(), wOutra);
      EXPECT_EQ(CamposOutraEmpresa(), wOutraCampos);
      ConfereLivros();
    }
    const auto wTrocada = Linhas(cMoeda);
    const auto wTrocados = FCenario->Lancamentos();
    FCenario->Exclui(a);
    FCenario->Grava(a);
    DigitaNoCabecalho(a, c.Tabela, "BDCODMOEDAS", 220);
    EXPECT_EQ(Linhas(cMoeda), wTrocada);
    EXPECT_EQ(FCenario->Lancamentos(), wTrocados);
    ConfereLivros();
  }
}

// The fields of the deduction row of a service taken from a company with INSS withheld: works
// indicator, CNO, service type and CPRB incidence from none to values, then back to none (indicator
// 3, incidence 2 and empty paras), each twice; an entry without INSS withheld gets no row; the other
// company is untouched. The row then equals the one typed on the deduction screen of the same entry.
TEST_F(TrocaGlobalRetencoes, CamposDaDeducaoDoINSSComoDigitadosNaTela) {
  auto a = TCenarioLivros::ServicoTomadoPadrao();
  a.INSS = "110.00";
  auto b = TCenarioLivros::ServicoTomadoPadrao();
  b.Chave = a.Chave + 1;
  b.Numero = "36";
  // The same service taken from a person: its deduction row is not one of a company's.
  auto wPessoa = a;
  wPessoa.Chave = a.Chave + 2;
  wPessoa.Numero = "37";
  FCenario->Grava(a);
  FCenario->Grava(b);
  FCenario->Grava(wPessoa);
  Con().ExecSQL("insert into TTERCEIRO (BDCODTER, BDNOMETER, BDCGCTER) values (46, 'Prestador', '123.456.789-09')");
  DigitaNoCabecalho(wPessoa, "OKA_EMP_TMOVSER", "BDCODTER", 46);
  ASSERT_EQ(Linhas("select BDCODTER from OKA_EMP_TMOVSER where BDCODEMP = 7 and BDCHAVE = " +
                   std::to_string(wPessoa.Chave)),
            std::vector<std::string>{"46"});
  const auto wOutra = OutraEmpresa(a);
  const auto wOutraCampos = CamposOutraEmpresa();
  const std::string cDeducao = "select BDCHAVE, BDINDICADOROBRA, BDCNO, BDORDEMTAB6_TPSER, BDINCIDCPRB, "
                               "cast(BDRETINSS as numeric(18,2)) from OKA_EMP_TMOVSERDED where BDCODEMP = 7 and "
                               "BDCHAVE <> " + std::to_string(wPessoa.Chave) + " order by 1";
  const std::string cPessoa = "select BDCHAVE, BDINDICADOROBRA, BDCNO, BDORDEMTAB6_TPSER, BDINCIDCPRB from "
                              "OKA_EMP_TMOVSERDED where BDCODEMP = 7 and BDCHAVE = " + std::to_string(wPessoa.Chave);
  ASSERT_EQ(Linhas(cPessoa), std::vector<std::string>{std::to_string(wPessoa.Chave) + " - - - -"});
  const std::string k = std::to_string(a.Chave);
  ASSERT_EQ(Linhas(cDeducao), std::vector<std::string>{k + " - - - - 110"});
  const auto wAntes = FCenario->Lancamentos();
  struct TPasso {
    TParTroca Obra, CNO, TipoServico, CPRB;
    std::string Linha;
  };
  for (const TPasso& p : {TPasso{{"", "1"}, {"", "123456789012"}, {"", "7"}, {"2", "0"}, k + " 1 123456789012 7 0 110"},
                          TPasso{{"1", "3"}, {"123456789012", ""}, {"7", ""}, {"0", ""}, k + " -  - - 110"}}) {
    SCOPED_TRACE(p.Linha);
    for (int wVez = 1; wVez <= 2; ++wVez) {
      SCOPED_TRACE(wVez);
      auto* t = Troca(tltServicoRecebido);
      t->FIndicadorObra = p.Obra;
      t->FCNO = p.CNO;
      t->FTipoServicoINSS = p.TipoServico;
      t->FIncidenciaCPRB = p.CPRB;
      ASSERT_TRUE(t->Execute()) << t->GetMensagem();
      EXPECT_EQ(Linhas(cDeducao), std::vector<std::string>{p.Linha});
      EXPECT_EQ(Linhas(cPessoa), std::vector<std::string>{std::to_string(a.Chave + 2) + " - - - -"});
      EXPECT_EQ(FCenario->Lancamentos(), wAntes);
      EXPECT_EQ(CamposOutraEmpresa(), wOutraCampos);
      EXPECT_EQ(EstadoOutraEmpresa(), wOutra);
      ConfereLivros();
    }
  }
  // Once more to values, then the same entry typed with them on the deduction screen.
  {
    auto* t = Troca(tltServicoRecebido);
    t->FIndicadorObra = {"", "2"};
    t->FCNO = {"", "900000000001"};
    t->FIncidenciaCPRB = {"", "1"};
    t->FTipoServicoINSS = {"", "12"};
    ASSERT_TRUE(t->Execute()) << t->GetMensagem();
  }
  const auto wTrocada = Linhas(cDeducao);
  ASSERT_EQ(wTrocada, std::vector<std::string>{k + " 2 900000000001 12 1 110"});
  const auto wTrocados = FCenario->Lancamentos();
  FCenario->Exclui(a);
  FCenario->Grava(a);
  {
    TComponent wPosse(nullptr);
    auto* D = TOKA_EMP_TMOVSERDEDMGR::CreateMgr(&wPosse, true, false);
    D->CommandText("select * from OKA_EMP_TMOVSERDED where BDCODEMP = 7 and BDCHAVE = " + k);
    D->Edit();
    D->FN("BDINDICADOROBRA").SetAsInteger(2);
    D->FN("BDCNO").SetAsString("900000000001");
    D->FN("BDORDEMTAB6_TPSER").SetAsInteger(12);
    D->FN("BDINCIDCPRB").SetAsInteger(1);
    D->Post();
    D->CommitRetanning();
  }
  EXPECT_EQ(Linhas(cDeducao), wTrocada);
  EXPECT_EQ(FCenario->Lancamentos(), wTrocados);
  EXPECT_EQ(CamposOutraEmpresa(), wOutraCampos);
  ConfereLivros();
}

// The development of the entries, for each kind: one the company has not registered is refused
// and changes nothing; from none to 3, then from 3 to none, each twice, only the company's entries
// (another company with development 3 registered keeps its entries as they were). The entry then
// equals one saved with the development on the entry screen.
TEST_F(TrocaGlobalRetencoes, EmpreendimentoDosLancamentosComoGravadosComEle) {
  for (const char* e : {"(7, 3)", "(9, 3)", "(7, 4)"})
    Con().ExecSQL(std::string("insert into OKA_EMP_TCADEMPREENDIMENTO (BDCODEMP, BDCODEMPREENDIMENTO) values ") + e);
  struct TCaso {
    TTipoLancamentoYKTroca Tipo;
    TDocumentoCenario Doc;
    const char* Tabela;
  };
  for (const TCaso& c : {TCaso{tltEntrada, TCenarioLivros::DocumentoPadrao(), "OKA_EMP_TMOVENT"},
                         TCaso{tltSaida, TCenarioLivros::SaidaPadrao(), "OKA_EMP_TMOVSAI"},
                         TCaso{tltServicoRecebido, TCenarioLivros::ServicoTomadoPadrao(), "OKA_EMP_TMOVSER"}}) {
    SCOPED_TRACE(c.Tabela);
    const auto& a = c.Doc;
    FCenario->Grava(a);
    const auto wOutra = OutraEmpresa(a);
    const std::string cEmpreendimento = std::string("select BDCODEMP, BDCHAVE, BDCODEMPREENDIMENTO from ") + c.Tabela +
                                        " where BDCODEMP in (7, 9) order by 1, 2";
    const std::string k = std::to_string(a.Chave);
    // The other company's copy (under the key the transfer gave it), without a development.
    const std::string wOutraLinha = Linhas(cEmpreendimento).back();
    ASSERT_EQ(wOutraLinha.substr(0, 2), "9 ");
    const auto wAntes = FCenario->Lancamentos();
    {
      auto* t = Troca(c.Tipo);
      t->FEmpreendimento = {"", "5"};
      EXPECT_FALSE(t->Execute());
      bool wDito = false;
      for (const auto& i : t->GetInconsistencias()->Itens())
        wDito = wDito || i.FMensagem.find("Empreendimento 5 não cadastrado na empresa 7.") != std::string::npos;
      EXPECT_TRUE(wDito);
      EXPECT_EQ(Linhas(cEmpreendimento), (std::vector<std::string>{"7 " + k + " -", wOutraLinha}));
    }
    for (const auto& [wPar, wValor] : {std::pair<TParTroca, std::string>{{"", "3"}, "3"},
                                       std::pair<TParTroca, std::string>{{"3", ""}, "-"},
                                       std::pair<TParTroca, std::string>{{"", "4"}, "4"}}) {
      for (int wVez = 1; wVez <= 2; ++wVez) {
        SCOPED_TRACE(wValor + " " + std::to_string(wVez));
        auto* t = Troca(c.Tipo);
        t->FEmpreendimento = wPar;
        ASSERT_TRUE(t->Execute()) << t->GetMensagem();
        EXPECT_EQ(Linhas(cEmpreendimento), (std::vector<std::string>{"7 " + k + " " + wValor, wOutraLinha}));
        EXPECT_EQ(FCenario->Lancamentos(), wAntes);
        EXPECT_EQ(EstadoOutraEmpresa(), wOutra);
        ConfereLivros();
      }
    }
    const auto wTrocada = Linhas(cEmpreendimento);
    const auto wTrocados = FCenario->Lancamentos();
    FCenario->Exclui(a);
    FCenario->Grava(a);
    DigitaNoCabecalho(a, c.Tabela, "BDCODEMPREENDIMENTO", 4);
    EXPECT_EQ(Linhas(cEmpreendimento), wTrocada);
    EXPECT_EQ(FCenario->Lancamentos(), wTrocados);
    ConfereLivros();
  }
}

// The registered observation of the items: from none to 21 the items get its code and text, twice;
// back to none they lose both; an observation not registered is refused and changes nothing. The
// entry then equals one saved with observation 21 on its items.
TEST_F(TrocaGlobalRetencoes, ObservacaoDosItensComoGravadosComEla) {
  Con().ExecSQL("insert into OKA_BASE_TOBSERVACAO (BDCODOBS, BDNOMEOBS) values (21, 'Mercadoria para revenda')");
  auto a = TCenarioLivros::DocumentoPadrao();
  FCenario->Grava(a);
  const auto wOutra = OutraEmpresa(a);
  const std::string cItens = "select BDCODEMP, BDORDEM, BDCODOBS, BDOBSERVACAO from OKA_EMP_TMOVENTITENS where "
                             "BDCODEMP in (7, 9) order by 1, BDCHAVE, 2";
  const auto wItens = Linhas(cItens);
  ASSERT_EQ(wItens.size(), 2 * a.Itens.size());
  const auto wAntes = FCenario->Lancamentos();
  {
    auto* t = Troca(tltEntrada);
    t->FObservacao = {"", "30"};
    EXPECT_FALSE(t->Execute());
    EXPECT_EQ(Linhas(cItens), wItens);
    ConfereLivros();
  }
  auto wCom = [&](const std::string& prCodigo, const std::string& prTexto) {
    std::vector<std::string> w;
    for (size_t i = 0; i < a.Itens.size(); ++i)
      w.push_back("7 " + std::to_string(a.Itens[i].Ordem) + " " + prCodigo + " " + prTexto);
    for (size_t i = a.Itens.size(); i < wItens.size(); ++i) w.push_back(wItens[i]);
    return w;
  };
  for (const auto& [wPar, wEsperado] :
       {std::pair<TParTroca, std::vector<std::string>>{{"", "21"}, wCom("21", "Mercadoria para revenda")},
        std::pair<TParTroca, std::vector<std::string>>{{"21", ""}, wCom("-", "")},
        std::pair<TParTroca, std::vector<std::string>>{{"", "21"}, wCom("21", "Mercadoria para revenda")}}) {
    for (int wVez = 1; wVez <= 2; ++wVez) {
      SCOPED_TRACE(wPar.Para + " " + std::to_string(wVez));
      auto* t = Troca(tltEntrada);
      t->FObservacao = wPar;
      ASSERT_TRUE(t->Execute()) << t->GetMensagem();
      EXPECT_EQ(Linhas(cItens), wEsperado);
      EXPECT_EQ(FCenario->Lancamentos(), wAntes);
      EXPECT_EQ(EstadoOutraEmpresa(), wOutra);
      ConfereLivros();
    }
  }
  const auto wTrocados = Linhas(cItens);
  const auto wLancamentos = FCenario->Lancamentos();
  FCenario->Exclui(a);
  auto b = a;
  for (auto& i : b.Itens) {
    i.CodObs = 21;
    i.Observacao = "Mercadoria para revenda";
  }
  FCenario->Grava(b);
  EXPECT_EQ(Linhas(cItens), wTrocados);
  EXPECT_EQ(FCenario->Lancamentos(), wLancamentos);
  ConfereLivros();
}

// An observation template (a text with "*") fills each item with its own values and its entry's:
// the document number, the item's amounts, the service's ISS and IR and the INSS withheld from the
// note; a marker the kind has no value for stays as typed. Over an incoming entry, an exit and a
// service taken (with ISS, IR and INSS), each twice; the other company keeps its items; the postings
// do not move. Each entry then equals the same entry saved with the filled texts on its items. A
// plain text longer than the items' column is cut to it, as it is saved.
TEST_F(TrocaGlobalRetencoes, ObservacaoModeloPreenchidaItemAItem) {
  const std::string cModelo = "NF *NUMDOC* item *VLRCONTAB* ICMS *VLRICMS* ISS *VLRISS* IR *VLRIR* INSS *INSSRET* *X*";
  Con().ExecSQL("insert into OKA_BASE_TOBSERVACAO (BDCODOBS, BDNOMEOBS) values (23, '" + cModelo + "')");
  const std::string cLonga(620, 'x');
  Con().ExecSQL("insert into OKA_BASE_TOBSERVACAO (BDCODOBS, BDNOMEOBS) values (24, '" + cLonga + "')");
  auto wServico = TCenarioLivros::ServicoTomadoPadrao();
  wServico.INSS = "110";
  wServico.Itens[0].ISS = "50";
  wServico.Itens[0].IR = "15";
  struct TCaso {
    TDocumentoCenario Doc;
    TTipoLancamentoYKTroca Tipo;
    const char* Itens;
    std::vector<std::string> Textos;
  };
  const std::vector<TCaso> cCasos = {
      {TCenarioLivros::DocumentoPadrao(), tltEntrada, "OKA_EMP_TMOVENTITENS",
       {"NF 4711 item 1.000,00 ICMS 0,00 ISS *VLRISS* IR *VLRIR* INSS *INSSRET* *X*",
        "NF 4711 item 500,00 ICMS 0,00 ISS *VLRISS* IR *VLRIR* INSS *INSSRET* *X*"}},
      {TCenarioLivros::SaidaPadrao(), tltSaida, "OKA_EMP_TMOVSAIITENS",
       {"NF 25 item 1.000,00 ICMS 0,00 ISS *VLRISS* IR *VLRIR* INSS *INSSRET* *X*",
        "NF 25 item 500,00 ICMS 0,00 ISS *VLRISS* IR *VLRIR* INSS *INSSRET* *X*"}},
      {wServico, tltServicoRecebido, "OKA_EMP_TMOVSERITENS",
       {"NF 35 item 1.000,00 ICMS *VLRICMS* ISS 50,00 IR 15,00 INSS 110,00 *X*",
        "NF 35 item 500,00 ICMS *VLRICMS* ISS 0,00 IR 0,00 INSS 110,00 *X*"}},
  };
  for (const auto& c : cCasos) {
    SCOPED_TRACE(c.Itens);
    FCenario->Grava(c.Doc);
    const auto wOutra = OutraEmpresa(c.Doc);
    const std::string cItens = std::string("select BDCODEMP, BDORDEM, BDCODOBS, BDOBSERVACAO from ") + c.Itens +
                               " where BDCODEMP in (7, 9) order by 1, BDCHAVE, 2";
    const auto wItens = Linhas(cItens);
    ASSERT_EQ(wItens.size(), 2 * c.Doc.Itens.size());
    const auto wAntes = FCenario->Lancamentos();
    std::vector<std::string> wEsperado;
    for (size_t i = 0; i < c.Doc.Itens.size(); ++i)
      wEsperado.push_back("7 " + std::to_string(c.Doc.Itens[i].Ordem) + " 23 " + c.Textos[i]);
    for (size_t i = c.Doc.Itens.size(); i < wItens.size(); ++i) wEsperado.push_back(wItens[i]);
    for (int wVez = 1; wVez <= 2; ++wVez) {
      SCOPED_TRACE(wVez);
      ASSERT_TRUE(FCenario->TrocaGlobal(c.Doc, [](TTrocaGlobalLancamentoEntSaiSerMGR& t) { t.FObservacao = {"", "23"}; }))
          << ::testing::PrintToString(FCenario->Mensagens());
      // The second run finds no item without an observation: nothing is written.
      EXPECT_EQ(Linhas(cItens), wEsperado);
      EXPECT_EQ(FCenario->Lancamentos(), wAntes);
      EXPECT_EQ(EstadoOutraEmpresa(), wOutra);
      ConfereLivros();
    }
    const auto wTrocados = Linhas(cItens);
    FCenario->Exclui(c.Doc);
    auto b = c.Doc;
    for (size_t i = 0; i < b.Itens.size(); ++i) {
      b.Itens[i].CodObs = 23;
      b.Itens[i].Observacao = c.Textos[i].c_str();
    }
    FCenario->Grava(b);
    EXPECT_EQ(Linhas(cItens), wTrocados);
    EXPECT_EQ(FCenario->Lancamentos(), wAntes);
    ConfereLivros();
    // A plain text over the column's width: cut to it.
    auto* t = Troca(c.Tipo);
    t->FObservacao = {"23", "24"};
    ASSERT_TRUE(t->Execute()) << t->GetMensagem();
    EXPECT_EQ(Linhas(std::string("select distinct BDCODOBS, BDOBSERVACAO from ") + c.Itens + " where BDCODEMP = 7 and BDCHAVE = " +
                     std::to_string(c.Doc.Chave)),
              std::vector<std::string>{"24 " + cLonga.substr(0, 500)});
    ConfereLivros();
  }
}

// The participant of more than 3,000 entries replaced in one run: the settled entry's settlement
// postings name the new participant in their complement where they named the old one; every entry
// gets the new participant; the other company keeps its own. The 3,100 entries beside the scenario's
// are stored in one statement, as the benchmark stores its period (a user's screen would take too
// long here), with items of the scenario's nature.
TEST_F(TrocaGlobalRetencoes, ParticipanteDeMaisDeTresMilLancamentos) {
  Con().ExecSQL("update OKA_BASE_TNATOP set BDLANCPARCELAMENTO = 'TRUE' where BDCODNAT = " +
                std::to_string(TCenarioLivros::cNatureza));
  RegistraListaPagamento(85, "NATPLAN(" + std::to_string(TCenarioLivros::cNatureza) + ")", 2102);
  RegistraListaPagamento(86, "BANCO", 1105);
  // The settlements' complement names the participant, as the plan's screen keeps it.
  Con().ExecSQL("update TCONF_CONTAS_ONLINE set BDCOMPHISTPGTO = 'Pagamento a *NOMEPART' where BDCHAVE in (85, 86)");
  Con().ExecSQL("insert into TTERCEIRO (BDCODTER, BDNOMETER, BDCGCTER) values (46, 'Distribuidora Nova', "
                "'44.555.666/0001-62')");
  auto a = TCenarioLivros::DocumentoPadrao();
  a.CondPgto = 1;
  a.Participante = TCenarioLivros::cParticipante;
  const auto wOutra = OutraEmpresa(a);
  FCenario->Grava(a);
  DigitaParcela(TCenarioLivros::cEmpresa, a.Chave);
  Liquida(TCenarioLivros::cEmpresa, {a.Chave}, false);
  Con().ExecSQL("execute block as declare i integer = 1; begin while (i <= 3100) do begin "
                "insert into OKA_EMP_TMOVENT (BDCODEMP, BDCHAVE, BDNUMDOCINI, BDDATAENTRADAENT, BDDATAEMISSAO, BDCONDPGTO, "
                "BDCODSITNF, BDVALORNOTA, BDCODTER) values (7, 1000 + :i, 1000 + :i, date '2024-03-10', date '2024-03-10', "
                "0, 0, 100, 45); "
                "insert into OKA_EMP_TMOVENTITENS (BDCODEMP, BDCHAVE, BDORDEM, BDCODNAT, BDVLRCONTAB) values (7, 1000 + :i, "
                "1, " + std::to_string(TCenarioLivros::cNatureza) + ", 100); i = i + 1; end end");
  const std::string cComplementos = "select L.BDCOMPL from QNAB_EMPRESAS_TLAN L where L.BDCODEMP = 7 and L.BDCHAVE in "
                                    "(select A.BDCHAVE from TOL_OKA_EMP_TMOVENTPARPGTO A where A.BDCODEMP = 7 and "
                                    "A.BDCHAVELAN = " + std::to_string(a.Chave) + ") order by 1";
  const std::string cComplementosLivros = StringReplace(cComplementos, "L.BDCODEMP = 7", "L.BDCODEMP = 8", {});
  const auto wAntes = Linhas(cComplementosLivros);
  ASSERT_EQ(wAntes, (std::vector<std::string>{"Pagamento a Fornecedor", "Pagamento a Fornecedor"}));
  for (int wVez = 1; wVez <= 2; ++wVez) {
    SCOPED_TRACE(wVez);
    ASSERT_TRUE(FCenario->TrocaGlobal(a, [](TTrocaGlobalLancamentoEntSaiSerMGR& t) { t.FParticipante = {"45", "46"}; }))
        << ::testing::PrintToString(FCenario->Mensagens());
    EXPECT_EQ(Linhas("select BDCODTER, count(*) from OKA_EMP_TMOVENT where BDCODEMP = 7 group by 1"),
              std::vector<std::string>{"46 3101"});
    std::vector<std::string> wEsperado;
    for (std::string l : wAntes) {
      for (size_t p; (p = l.find("Fornecedor")) != std::string::npos;) l.replace(p, 10, "Distribuidora Nova");
      wEsperado.push_back(l);
    }
    EXPECT_EQ(Linhas(cComplementosLivros), wEsperado);
    EXPECT_EQ(EstadoOutraEmpresa(), wOutra);
    ConfereLivros();
  }
}

}  // namespace TrocaGlobalRetencoesTest_
}  // namespace escrita
