// The entry header builder inside a period run: incoming entries saved through the managers, plan
// rows stored as the plan screen stores them, and a family of statements that creates the builder
// with the plan manager as owner and hands it its inputs as the plan manager does. What is checked
// is what the run wrote into the stored headers and links, the questions asked and the run's abort
// state.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "entries/headers/uLancamentoEntradaDB.h"
#include "plans/scripts/DadosScriptLancamento.h"
#include "plans/scripts/uAcoesExistentes.h"
#include "plans/engine/uOKA_BASE_TPLANOACOESTROCADB.h"
#include "plans/engine/uOKA_BASE_TPLANOACOESTROCADBMGR.h"
#include "plans/engine/uPlanoTrocaLancamentosDBMGR.h"
#include "platform/kvt/Ambiente.h"
#include "platform/kvt/Dialogos.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/controles/Edit_Codigo_Search_KVT.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/SQLMGR.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "platform/rtl/DateTime.h"
#include "support/ConsultaTeste.h"
#include "support/BancoTeste.h"
#include "support/CenarioLivros.h"
#include "LancamentosPlanoTeste.h"
#include "plans/engine/PlanoTrocaTeste.h"

namespace escrita {
namespace DadosScriptLancamentoTest {

using teste::TCenarioLivros;
using teste::TEntradaPlano;
using teste::TItemPlano;
using teste::TProdutoPlano;
constexpr int N1 = TCenarioLivros::cNatureza;
constexpr int N2 = 1403777;

using teste::Coluna;

// What a matched row asks of the header builder, read from the plan row as the plan manager reads it.
struct TPedido {
  bool Produto = false;  // the product path (else the item path)
  int ConfSped = 0;      // the company's ICMS SPED configuration
  TTextoSQL Where;       // the screen's selection
};

// The header builder of a matched row, created and fed as the plan manager does.
void Cabecalho(const TLinhaPlanoPeriodo& l, const TPedido& p, TStringListSQL& prBuffer, std::vector<bool>& prAplicou) {
  auto* b = new TDadosScriptLancamento(l.Plano);  // freed with the plan manager
  TOKA_BASE_TPLANOACOESTROCA* r = l.Plano->GetDAOAcoesExistentes();
  b->SetDAOAcoesExistentes(r);
  b->SetParametroTroca(l.Parametro);
  b->SetDAOSqlLancamentos(l.Linha);
  b->SetListaSqlTroca(l.Script);
  b->SetSLSql(&prBuffer);
  b->SetTipoLan(l.Execucao->TipoTrocaLancTroca);
  b->SetChaveMin(l.Execucao->ChaveMin());
  b->SetChaveMax(l.Execucao->ChaveMax());
  b->SetWhereSql(p.Where);
  b->Inicializa();
  b->SetChaveTroca(l.ChavePlano);
  b->SetSerie(r->GetSERIELANCACAO());
  TField& c = r->FieldByName("BDCONDPGTOACAO");
  b->SetCondPgto(c.IsNull() || c.AsInteger() < 0 ? -1 : c.AsInteger());
  b->SetZerarVlrNota(r->GetZERARVLR() == "TRUE");
  b->SetCodConfICMSSped(p.ConfSped);
  if (p.Produto) {
    b->SetScriptLancamentoAcaoMovProd();
    prAplicou.push_back(b->FAplicouChave);
    b->ExcluirLancamentosM220();
  } else {
    b->SetScriptLancamentoAcaoItemLanc();
    prAplicou.push_back(b->FAplicouChave);
  }
}

class DadosScriptLancamento : public ::testing::Test {
protected:
  teste::TBancoTeste FBanco;
  std::unique_ptr<TCenarioLivros> FCenario;
  TRespondedorRoteiro FRespostas;
  std::unique_ptr<TInstalaRespondedor> FInstala;
  TComponent FDono{nullptr};
  std::vector<bool> FAplicou;
  std::vector<std::string> FDialogos;
  std::vector<std::string> FScript;  // the statements the last run executed
  std::string FMensagem;             // the abort message the builders left
  TTrocaAbortada FAbortada = trocaNenhum;
  std::vector<std::string> FBaixasAgrupadas;
  teste::TExecucaoPlano FExecucao;

  void SetUp() override {
    FCenario = std::make_unique<TCenarioLivros>(FBanco.Conexao());
    FInstala = std::make_unique<TInstalaRespondedor>(FRespostas);
    teste::GravaNaturezaPlano(FDono, N2, "1.403");
  }
  void Exec(const std::string& s) { FBanco.Conexao().ExecSQL(s); }

  // Runs plan prPlano over the company's incoming entries, every matched row asking prPedido of the
  // header builder.
  void Executa(int prPlano, const TPedido& prPedido) {
    FAplicou.clear();
    TStringListSQL wBuffer;
    const size_t wAntes = FRespostas.Dialogos().size();
    FExecucao = teste::ExecutaPlanoEntradas(prPlano, [&](const TLinhaPlanoPeriodo& l) {
      // What the item-line or product-line builder appended before the header's.
      l.Script->Add("update OKA_EMP_TMOVENTITENS set BDCODEMP = BDCODEMP where 1 = 0");
      Cabecalho(l, prPedido, wBuffer, FAplicou);
    });
    FDialogos.clear();
    for (size_t i = wAntes; i < FRespostas.Dialogos().size(); ++i) FDialogos.push_back(FRespostas.Dialogos()[i].FMensagem);
    FScript = FExecucao.Script;
    FMensagem = FExecucao.Mensagem;
    FAbortada = FExecucao.Abortada;
    FBaixasAgrupadas = FExecucao.BaixasAgrupadas;
    for (const auto& x : FExecucao.Inconsistencias) ADD_FAILURE() << x;
  }

  // Headers as "company.key series|condition|note value|discount".
  std::vector<std::string> Cabecalhos() {
    return Coluna("select BDCODEMP || '.' || BDCHAVE || ' ' || coalesce(BDSERIE, '-') || '|' || BDCONDPGTO || '|' || "
                  "cast(BDVALORNOTA as numeric(15,2)) || '|' || cast(coalesce(BDDESCONTONOTA, 0) as numeric(15,2)) "
                  "from OKA_EMP_TMOVENT order by BDCODEMP, BDCHAVE");
  }
  int Updates() {
    int n = 0;
    for (const auto& s : FScript)
      if (s.rfind("update OKA_EMP_TMOVENT lan", 0) == 0) ++n;
    return n;
  }
};

// Series (a literal holding quotes), payment condition and zeroing: the selected entries of the
// row's nature only, the condition only where it changes, the note value the sum of the items and
// no discount; another company's entry of the same key is untouched and a second run gives the same
// rows. The item path (entries without product lines) and the product path (with them) write the
// same rows.
class SerieCondicaoEZeramento : public DadosScriptLancamento, public ::testing::WithParamInterface<bool> {};

TEST_P(SerieCondicaoEZeramento, PelosDoisCaminhos) {
  const bool wProduto = GetParam();
  auto wEntrada = [&](int prEmpresa, int prChave, int prNatureza, int prCond) {
    std::vector<TProdutoPlano> p;
    if (wProduto) p.push_back(TProdutoPlano(50, "0", "0", 50, "0", "0"));
    TEntradaPlano e(prEmpresa, prChave, {TItemPlano(prNatureza, "0", {}, p), TItemPlano(prNatureza, "0", {}, p)});
    e.Serie = "1";
    e.CondPgto = prCond;
    return e;
  };
  if (wProduto)
    for (int e : {7, 9})
      Exec("insert into TCADPRO_VINC (BDCODEMP, BDCODPROD, BDNCMPROD) values (" + std::to_string(e) + ", '7', '1234')");
  // The condition goes to cash (the one the scenario's accounts post): 15 changes, 16 has it already.
  for (const auto& e : {wEntrada(7, 15, N1, 1), wEntrada(7, 16, N1, 0), wEntrada(7, 17, N2, 1), wEntrada(9, 15, N1, 1)})
    teste::GravaEntradaPlano(FDono, e);
  // The screen discounts of the stored notes.
  Exec("update OKA_EMP_TMOVENT set BDDESCONTONOTA = 5, BDVALORNOTA = 999");
  teste::GravaLinhaPlano(FDono, 80, 1, "", [](TOKA_BASE_TPLANOACOESTROCAMGR& m) {
    m.SetCODNAT(N1);
    m.SetSERIELANCACAO("'OR'1");
    m.SetCONDPGTOACAO(0);
    m.SetZERARVLR("TRUE");
    m.SetMANTERPARCELASACAO(true);
  });
  for (int wVez = 1; wVez <= 2; ++wVez) {
    SCOPED_TRACE(wVez);
    TPedido p;
    p.Produto = wProduto;
    Executa(80, p);
    EXPECT_EQ(FAplicou, std::vector<bool>{true});
    // The note value is the sum of the items as the run leaves them (the item builder zeroes the
    // accounting value of the items it reaches).
    auto Soma = [&](int prChave) {
      return Coluna("select '' || cast(coalesce(sum(BDVLRCONTAB), 0) as numeric(15,2)) from OKA_EMP_TMOVENTITENS where "
                    "BDCODEMP = 7 and BDCHAVE = " + std::to_string(prChave))[0];
    };
    EXPECT_EQ(Cabecalhos(), (std::vector<std::string>{
                                "7.15 'OR'1|0|" + Soma(15) + "|0.00",
                                "7.16 'OR'1|0|" + Soma(16) + "|0.00",
                                "7.17 1|1|999.00|5.00",
                                "9.15 1|1|999.00|5.00",
                            }));
    EXPECT_EQ(FDialogos, std::vector<std::string>{"Processo de aplicação do plano de trocas finalizado!"});
  }
}

INSTANTIATE_TEST_SUITE_P(DadosScriptLancamento, SerieCondicaoEZeramento, ::testing::Bool());

// The screen's selection on the item path: without markers it adds nothing (the run's selection
// carries it); with them, its header part narrows the statement and the marked item part is left to
// the selection.
TEST_F(DadosScriptLancamento, SelecaoDaTelaNoCaminhoDosItens) {
  for (int k : {15, 16}) teste::GravaEntradaPlano(FDono, TEntradaPlano(7, k, {TItemPlano(N1)}));
  teste::GravaLinhaPlano(FDono, 79, 1, "", [](TOKA_BASE_TPLANOACOESTROCAMGR& m) {
    m.SetCODNAT(N1);
    m.SetSERIELANCACAO("7");
  });
  const struct {
    TTextoSQL Where;
    std::vector<std::string> Series;
  } cCasos[] = {
      {TTextoSQL("where (lanfil.BDCHAVE >= 16) "), {"15 7", "16 7"}},
      {TTextoSQL("where (lanfil.BDCHAVE >= 16)  /*FiltItens*/ and (ITENS.BDCODNAT = 1403777) /*FiltItens*/ "),
       {"15 -", "16 7"}},
  };
  for (const auto& c : cCasos) {
    SCOPED_TRACE(c.Where.Texto());
    Exec("update OKA_EMP_TMOVENT set BDSERIE = null");
    TPedido p;
    p.Where = c.Where;
    Executa(79, p);
    EXPECT_EQ(Coluna("select BDCHAVE || ' ' || coalesce(BDSERIE, '-') from OKA_EMP_TMOVENT where BDCODEMP = 7 order "
                     "by 1"),
              c.Series);
  }
}

// A row without series, condition or zeroing writes no header statement on either path, while the
// product path still removes the M220/M620 links of the incoming entries left without PIS and
// COFINS (and only theirs, only the company's).
TEST_F(DadosScriptLancamento, SemAcoesDeCabecalhoSoOsVinculosM220) {
  const TProdutoPlano cSemPIS(50, "0", "0", 50, "0", "0"), cComPIS(50, "1.65", "1.65", 50, "7.6", "7.60");
  for (const auto& e : {TEntradaPlano(7, 15, {TItemPlano(N1, "0", {}, {cSemPIS})}),
                        TEntradaPlano(7, 16, {TItemPlano(N1, "0", {}, {cComPIS})}),
                        TEntradaPlano(9, 15, {TItemPlano(N1, "0", {}, {cSemPIS})})})
    teste::GravaEntradaPlano(FDono, e);
  // The adjustments of an earlier run and their links, as the run moves them.
  for (const char* v : {"(7, 1)", "(7, 2)", "(9, 1)"})
    Exec(std::string("insert into OKA_EMP_TAJUAPUPCM220620 (BDCODEMP, BDCHAVE) values ") + v);
  for (const char* v : {"(7, 15, 1)", "(7, 16, 2)", "(9, 15, 1)"})
    Exec(std::string("insert into TOL_OKA_EMP_TAJUENTAPUPCM220620 (BDCODEMP, BDCHAVE, BDCHAVEM220620) values ") + v);
  teste::GravaLinhaPlano(FDono, 81, 1, "", [](TOKA_BASE_TPLANOACOESTROCAMGR& m) { m.SetCODNAT(N1); });
  const auto wAntes = Cabecalhos();
  for (bool wProduto : {false, true}) {
    SCOPED_TRACE(wProduto);
    TPedido p;
    p.Produto = wProduto;
    Executa(81, p);
    EXPECT_EQ(FAplicou, std::vector<bool>{false});
    EXPECT_EQ(Updates(), 0);
    EXPECT_EQ(Cabecalhos(), wAntes);
    const std::vector<std::string> wVinculos =
        wProduto ? std::vector<std::string>{"7.16", "9.15"} : std::vector<std::string>{"7.15", "7.16", "9.15"};
    EXPECT_EQ(Coluna("select BDCODEMP || '.' || BDCHAVE from TOL_OKA_EMP_TAJUENTAPUPCM220620 order by 1"), wVinculos);
  }
}

// Through the SPED tables: a company with an ICMS SPED configuration and a row filtering the
// COFINS tax situation gives one UPDATE per SPED table family without a model, one for a model of
// the D100 family and none for model 66; without the filter, one UPDATE over headers and items.
// Every statement runs.
TEST_F(DadosScriptLancamento, TabelasSpedPeloModeloDaLinha) {
  teste::GravaEntradaPlano(FDono, TEntradaPlano(7, 15, {TItemPlano(N1)}));
  const struct {
    int Plano, Modelo, CSTCofins, Updates;
  } cCasos[] = {{82, 0, 50, 3}, {83, 57, 50, 1}, {84, 66, 50, 0}, {85, 66, 0, 1}};
  std::unique_ptr<TLancamentoEntradaMGR> wLan(TLancamentoEntradaMGR::CreateMgr(nullptr, false));
  wLan->CommandText("select * from OKA_EMP_TMOVENT where BDCODEMP = 7 and BDCHAVE = 15");
  for (const auto& c : cCasos) {
    SCOPED_TRACE(c.Plano);
    teste::GravaLinhaPlano(FDono, c.Plano, 1, "", [&](TOKA_BASE_TPLANOACOESTROCAMGR& m) {
      m.SetSERIELANCACAO("2");
      if (c.Modelo) m.SetModelo(c.Modelo);
      if (c.CSTCofins) m.SetCODCSTCOFENTFIL(c.CSTCofins);
    });
    auto* wLinha = TOKA_BASE_TPLANOACOESTROCAMGR::CreateMgr(&FDono, false, false);
    TTextoSQL w("select * from OKA_BASE_TPLANOACOESTROCA where BDCODPLATROCA = ");
    w << c.Plano;
    wLinha->CommandText(w.Texto());
    TStringList wLista;
    TStringListSQL wBuffer;
    TDadosScriptLancamento b(nullptr);
    b.SetDAOAcoesExistentes(wLinha);
    b.SetDAOSqlLancamentos(wLan.get());
    b.SetTipoLan(tltEntradas);
    b.SetChaveMin(15);
    b.SetChaveMax(15);
    b.SetSLSql(&wBuffer);
    b.SetListaSqlTroca(&wLista);
    b.Inicializa();
    b.SetSerie("2");
    b.SetCodConfICMSSped(1);
    b.SetScriptLancamentoAcaoItemLanc();
    EXPECT_EQ(wLista.Count(), c.Updates);
    // Applied only when a statement was written.
    EXPECT_EQ(b.FAplicouChave, c.Updates > 0);
    for (int i = 0; i < wLista.Count(); ++i) EXPECT_NO_THROW(Exec(wLista[i]));
  }
}

// The installment question: "Não" aborts the run with the question's message ending "   Não", the
// later entries are not asked and nothing is written; "Sim" asks for the process authorisation and
// writes; a row that keeps the installments asks nothing; an unattended run answers "Não".
TEST_F(DadosScriptLancamento, PerguntaDasParcelas) {
  for (int k : {15, 16}) {
    TEntradaPlano e(7, k, {TItemPlano(k == 15 ? N1 : N2)});
    e.CondPgto = 1;
    e.Parcelas = 2;
    teste::GravaEntradaPlano(FDono, e);
  }
  for (int wPlano : {86, 87}) {
    for (int wChave : {1, 2})
      teste::GravaLinhaPlano(FDono, wPlano, wChave, "", [&](TOKA_BASE_TPLANOACOESTROCAMGR& m) {
        m.SetCODNAT(wChave == 1 ? N1 : N2);
        m.SetSERIELANCACAO("9");
        if (wPlano == 87) m.SetMANTERPARCELASACAO(true);
      });
  }
  const std::string cQuestao = TDadosScriptLancamento::cPerguntaParcelas;
  const auto wAntes = Cabecalhos();

  FRespostas.AddResposta(mrNo);
  Executa(86, {});
  EXPECT_EQ(FDialogos, (std::vector<std::string>{cQuestao, "Processo de aplicação do plano de trocas abortado!"}));
  EXPECT_EQ(FAbortada, trocaAbortar);
  EXPECT_EQ(FMensagem, cQuestao + "   Não");
  EXPECT_EQ(Cabecalhos(), wAntes);

  // Unattended: nobody to ask, the answer is no (the run's closing warning then stops it).
  TAmbiente::SetDesassistido(true);
  FMensagem.clear();
  FAbortada = trocaNenhum;
  Executa(86, {});
  TAmbiente::SetDesassistido(false);
  EXPECT_FALSE(FExecucao.Gravou);
  EXPECT_EQ(FAbortada, trocaAbortar);
  EXPECT_EQ(FMensagem, cQuestao + "   Não");
  EXPECT_EQ(Cabecalhos(), wAntes);

  FRespostas.AddResposta(mrYes);  // the question
  FRespostas.AddResposta(mrYes);  // the process authorisation
  Executa(86, {});
  ASSERT_EQ(FDialogos.size(), 3u);
  EXPECT_EQ(FDialogos[0], cQuestao);
  EXPECT_EQ(FDialogos[2], "Processo de aplicação do plano de trocas finalizado!");
  EXPECT_EQ(FAbortada, trocaNaoAbortar);
  EXPECT_EQ(FMensagem, cQuestao + "   Sim");
  EXPECT_EQ(Coluna("select BDCHAVE || ' ' || BDSERIE from OKA_EMP_TMOVENT where BDCODEMP = 7 order by 1"),
            (std::vector<std::string>{"15 9", "16 9"}));

  Exec("update OKA_EMP_TMOVENT set BDSERIE = null");
  Executa(87, {});
  EXPECT_EQ(FDialogos, std::vector<std::string>{"Processo de aplicação do plano de trocas finalizado!"});
  EXPECT_EQ(Coluna("select BDCHAVE || ' ' || BDSERIE from OKA_EMP_TMOVENT where BDCODEMP = 7 order by 1"),
            (std::vector<std::string>{"15 9", "16 9"}));
}

// Settlements posted together: asked only about the entries the statement reaches (a grouped
// settlement of another entry of the key range asks nothing), the group's entries listed.
TEST_F(DadosScriptLancamento, BaixasAgrupadasDasEntradasAlcancadas) {
  for (int k : {15, 16}) {
    TEntradaPlano e(7, k, {TItemPlano(k == 15 ? N1 : N2)});
    e.CondPgto = 1;
    e.Parcelas = 1;
    teste::GravaEntradaPlano(FDono, e);
  }
  // The settlement of each entry's installment, posted in group 9 with another company's document,
  // as the grouped posting leaves them.
  for (int k : {15, 16})
    Exec("insert into OKA_EMP_TMOVENTPARPGTO (BDCODEMP, BDCHAVE, BDORDEMPAR, BDCODPGTOPAR, BDVALORPGTOPAR, "
         "BDORDEMAGRUP) values (7, " + std::to_string(k) + ", 1, 1, 10, 9)");
  Exec("insert into TOL_OKA_EMP_TCONTABAGRUPBAIXAPARC (BDCODEMP, BDCHAVE, BDORDEMAGRUP, BDCHAVELAN, BDTIPOMOV, "
       "BDTOTALIZADOR) values (7, 1, 9, 15, 0, 'False')");
  Exec("insert into TOL_OKA_EMP_TCONTABAGRUPBAIXAPARC (BDCODEMP, BDCHAVE, BDORDEMAGRUP, BDCHAVELAN, BDTIPOMOV, "
       "BDTOTALIZADOR) values (7, 2, 9, 16, 0, 'False')");
  Exec("insert into TOL_OKA_EMP_TCONTABAGRUPBAIXAPARC (BDCODEMP, BDCHAVE, BDORDEMAGRUP, BDTOTALIZADOR) values (7, 3, 9, "
       "'True')");
  // Row 1 reaches entry 15 only and keeps no installments; plan 89's row reaches no entry with a
  // grouped settlement.
  teste::GravaLinhaPlano(FDono, 88, 1, "", [](TOKA_BASE_TPLANOACOESTROCAMGR& m) {
    m.SetCODNAT(N1);
    m.SetSERIELANCACAO("9");
  });
  Exec("delete from OKA_EMP_TMOVENTPARPGTO where BDCHAVE = 16");
  FRespostas.AddResposta(mrYes);  // installments
  FRespostas.AddResposta(mrNo);   // grouped settlements
  Executa(88, {});
  ASSERT_GE(FDialogos.size(), 2u);
  EXPECT_EQ(FDialogos[1], TDadosScriptLancamento::cPerguntaBaixasAgrupadas);
  EXPECT_EQ(FBaixasAgrupadas, (std::vector<std::string>{"Chaves dos pagamentos excluídos: ", "Entrada - chave: 15",
                                                        "Entrada - chave: 16"}));
  EXPECT_EQ(FAbortada, trocaAbortar);

  // Entry 16's settlement alone is in a group; the row reaching entry 15 is not asked about it.
  Exec("delete from OKA_EMP_TMOVENTPARPGTO");
  Exec("insert into OKA_EMP_TMOVENTPARPGTO (BDCODEMP, BDCHAVE, BDORDEMPAR, BDCODPGTOPAR, BDVALORPGTOPAR, "
       "BDORDEMAGRUP) values (7, 16, 1, 1, 10, 9)");
  FRespostas.AddResposta(mrYes);  // installments
  FRespostas.AddResposta(mrYes);  // authorisation
  Executa(88, {});
  EXPECT_EQ(FDialogos.size(), 3u);
  EXPECT_TRUE(FBaixasAgrupadas.empty());
  EXPECT_EQ(Coluna("select BDCHAVE || ' ' || coalesce(BDSERIE, '-') from OKA_EMP_TMOVENT where BDCODEMP = 7 order by 1"),
            (std::vector<std::string>{"15 9", "16 -"}));
}

}  // namespace DadosScriptLancamentoTest
}  // namespace escrita
