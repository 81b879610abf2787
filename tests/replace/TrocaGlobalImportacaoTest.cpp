// The global replace over an import batch under review: the rows the import staged are replaced
// before the confirmation writes them, so the stored entry is the one the import of the replaced
// values gives (items, postings in every book); nothing is written by the replace itself.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "entries/installments/uMovParEntDBMGR.h"
#include "entries/installments/uRetencaoEntradaDBMGR.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/DAOFactory.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "platform/rtl/StrUtils.h"
#include "replace/uTrocaGlobalLancamentoEntSaiSerMGR.h"
#include "support/BancoTeste.h"
#include "support/CenarioLivros.h"
#include "support/ConferenciaLivros.h"
#include "support/OrfaosDocumentos.h"

namespace escrita {
namespace TrocaGlobalImportacaoTest_ {

using teste::TCenarioLivros;
using teste::TDocumentoCenario;

class TrocaGlobalImportacao : public ::testing::Test {
protected:
  teste::TBancoTeste FBanco;
  std::unique_ptr<TCenarioLivros> FCenario;
  TComponent FDono{nullptr};

  void SetUp() override {
    FCenario = std::make_unique<TCenarioLivros>(FBanco.Conexao());
    auto& c = FBanco.Conexao();
    c.ExecSQL("insert into OKA_BASE_TNATOP (BDCODNAT, BDCLASSIFICACAO, BDCONTABILIZA) values (1403000, '1.403', 'TRUE')");
    c.ExecSQL("insert into TCONF_CONTAS_ONLINE (BDCHAVE, BDCODPLANOONLINE, BDFORMULA, BDCONTADEBPROV, BDCONTACREDPROV, "
              "BDCLASSIFBUSCA) values (51, 1, 'NATVLAN(1403000)', 1106, 2106, '01.001.000000002.A00000111')");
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
  void ConfereLivros() {
    EXPECT_TRUE(teste::LivrosConferem(FBanco.Conexao()));
    const auto o = teste::OrfaosDocumentos(FBanco.Conexao());
    EXPECT_TRUE(o.empty()) << teste::DescreveOrfaos(o);
  }
};

std::vector<std::string> Duas(const std::vector<std::string>& prLinhas) {
  std::vector<std::string> w = prLinhas;
  w.insert(w.end(), prLinhas.begin(), prLinhas.end());
  std::sort(w.begin(), w.end());
  return w;
}

// A series and a species typed in another case than the de ones are replaced; the nature of the
// staged items is replaced (its accounts added at once, so the import posts them); each item without
// a product line gets one of the para product (quantity 1, its value); the stored entry then holds
// what the same entry saved with the new values holds.
TEST_F(TrocaGlobalImportacao, LinhasDaRevisaoTrocadasAntesDaConfirmacao) {
  auto d = TCenarioLivros::DocumentoPadrao();
  d.Serie = "a";
  d.Especie = "NFe";
  std::string wMensagem;
  int wSelecionados = -1;
  FCenario->SetNaRevisao([&](TDAOFactory* prMovimento) {
    auto* t = TTrocaGlobalLancamentoEntSaiSerMGR::CreateMgr(&FDono, tltEntrada);
    t->SetEmpresa(TCenarioLivros::cEmpresa);
    t->SetDataIni(EncodeDate(2024, 3, 1));
    t->SetDataFim(EncodeDate(2024, 3, 31));
    t->FSerie = {"A", "2"};
    t->FEspecie = {"nfe", "NF"};
    t->FProduto = {"", "77"};
    t->FCFOP = {std::to_string(TCenarioLivros::cNatureza), "1403000"};
    ASSERT_TRUE(t->ExecuteImportacao(prMovimento));
    wMensagem = t->GetMensagem();
    wSelecionados = t->GetQtdSelecionados();
    // Nothing is written by the replace: the batch is still only in the review.
    EXPECT_EQ(Linhas("select count(*) from OKA_EMP_TMOVENT"), std::vector<std::string>{"0"});
  });
  FCenario->ImportaEConfirma(d);
  FCenario->SetNaRevisao(nullptr);
  EXPECT_EQ(FCenario->Mensagens(), std::vector<std::string>{});
  EXPECT_EQ(wMensagem, "Troca realizada com sucesso!");
  EXPECT_EQ(wSelecionados, 1);
  EXPECT_EQ(Linhas("select BDCHAVE, BDSERIE, BDESPECIE, BDCODTIPO from OKA_EMP_TMOVENT where BDCODEMP = 7"),
            std::vector<std::string>{std::to_string(d.Chave) + " 2 NF 131"});
  EXPECT_EQ(Linhas("select BDORDEM, BDCODPROD, cast(cast(BDQTDITEM as numeric(15,2)) as varchar(20)), "
                   "cast(cast(BDVLRITEM as numeric(15,2)) as varchar(20)) from OKA_EMP_TMOVPROENT where BDCODEMP = 7 "
                   "order by 1"),
            (std::vector<std::string>{"1 77 1.00 1000.00", "2 77 1.00 500.00"}));
  EXPECT_EQ(Linhas("select BDORDEM, BDCODNAT from OKA_EMP_TMOVENTITENS where BDCODEMP = 7 order by 1"),
            (std::vector<std::string>{"1 1403000", "2 1403000"}));
  ConfereLivros();
  const auto wImportado = FCenario->Lancamentos();
  auto wNovo = d;
  wNovo.Chave += 1;
  wNovo.Serie = "2";
  wNovo.Especie = "NF";
  for (auto& i : wNovo.Itens) i.Natureza = 1403000;
  FCenario->Grava(wNovo);
  EXPECT_EQ(FCenario->Lancamentos(), Duas(wImportado));
  ConfereLivros();
}

// The registered observation given to the staged items that have none: the stored items then hold
// its code and text, as the same entry saved with them; a template (text with "*") is filled with
// each staged item's accounting value and its header's document number.
TEST_F(TrocaGlobalImportacao, ObservacaoDosItensDaRevisao) {
  FBanco.Conexao().ExecSQL("insert into OKA_BASE_TOBSERVACAO (BDCODOBS, BDNOMEOBS) values (21, 'Mercadoria para revenda')");
  FBanco.Conexao().ExecSQL("insert into OKA_BASE_TOBSERVACAO (BDCODOBS, BDNOMEOBS) values (22, 'Nota *NUMDOC* do fornecedor, item de *VLRCONTAB*')");
  const std::string cItens = "select BDCHAVE, BDORDEM, BDCODOBS, BDOBSERVACAO from OKA_EMP_TMOVENTITENS where BDCODEMP = 7 "
                             "order by 1, 2";
  auto d = TCenarioLivros::DocumentoPadrao();
  for (const char* wPara : {"22", "21"}) {
    SCOPED_TRACE(wPara);
    bool wOk = false;
    std::string wMensagem;
    FCenario->SetNaRevisao([&](TDAOFactory* prMovimento) {
      auto* t = TTrocaGlobalLancamentoEntSaiSerMGR::CreateMgr(&FDono, tltEntrada);
      t->SetEmpresa(TCenarioLivros::cEmpresa);
      t->SetDataIni(EncodeDate(2024, 3, 1));
      t->SetDataFim(EncodeDate(2024, 3, 31));
      t->FObservacao = {"", wPara};
      wOk = t->ExecuteImportacao(prMovimento);
      wMensagem = t->GetMensagem();
    });
    FCenario->ImportaEConfirma(d);
    FCenario->SetNaRevisao(nullptr);
    const std::string k = std::to_string(d.Chave);
    if (std::string(wPara) == "22") {
      // A template is filled from each staged item and its header.
      EXPECT_TRUE(wOk) << wMensagem;
      EXPECT_EQ(Linhas(cItens), (std::vector<std::string>{k + " 1 22 Nota 4711 do fornecedor, item de 1.000,00",
                                                           k + " 2 22 Nota 4711 do fornecedor, item de 500,00"}));
      ConfereLivros();
      FCenario->Exclui(d);
      continue;
    }
    EXPECT_TRUE(wOk) << wMensagem;
    EXPECT_EQ(Linhas(cItens), (std::vector<std::string>{k + " 1 21 Mercadoria para revenda",
                                                         k + " 2 21 Mercadoria para revenda"}));
    ConfereLivros();
  }
  const auto wImportado = FCenario->Lancamentos();
  auto wNovo = d;
  wNovo.Chave += 1;
  for (auto& i : wNovo.Itens) {
    i.CodObs = 21;
    i.Observacao = "Mercadoria para revenda";
  }
  FCenario->Grava(wNovo);
  const auto w = Linhas(cItens);
  ASSERT_EQ(w.size(), 4u);
  for (size_t i = 0; i < 2; ++i)
    EXPECT_EQ(w[i].substr(w[i].find(' ')), w[i + 2].substr(w[i + 2].find(' ')));
  EXPECT_EQ(FCenario->Lancamentos(), Duas(wImportado));
  ConfereLivros();
}

// The shared pairs over the batch: a header outside the document-number filter is neither changed
// nor stamped; a PIS receipt code from empty on a note staged without withholding rows gives it one
// row holding the code (in the batch: the confirmation writes it).
TEST_F(TrocaGlobalImportacao, RetencaoNaRevisaoSoDosQuePassamPeloFiltro) {
  auto d = TCenarioLivros::DocumentoPadrao();
  d.Numero = "1200";
  std::vector<std::string> wVisto;
  FCenario->SetNaRevisao([&](TDAOFactory* prMovimento) {
    // The import's withholding rows of the batch (none staged for the note).
    auto* r = TRetencaoEntradaMGR::CreateMgr(&FDono, false, true);
    r->CommandText("select first 0 * from OKA_EMP_TMOVENTRET");
    prMovimento->AddAggregateDAO(r);
    for (const char* wInicial : {"1201", "1200"}) {
      auto* t = TTrocaGlobalLancamentoEntSaiSerMGR::CreateMgr(&FDono, tltEntrada);
      t->SetEmpresa(TCenarioLivros::cEmpresa);
      t->SetDataIni(EncodeDate(2024, 3, 1));
      t->SetDataFim(EncodeDate(2024, 3, 31));
      t->FNUMDOCINI = wInicial;
      t->FReceitaPIS = {"", "5952"};
      ASSERT_TRUE(t->ExecuteImportacao(prMovimento));
      prMovimento->First();
      wVisto.push_back(std::string(wInicial) + ": " + std::to_string(t->GetQtdSelecionados()) + " " +
                       (prMovimento->FN("BDCODTIPO").IsNull() ? std::string("-")
                                                              : std::to_string(prMovimento->FN("BDCODTIPO").AsInteger())) +
                       " " + std::to_string(r->RecordCount()) +
                       (r->RecordCount() > 0 ? " " + std::to_string((r->First(), r->FN("BDCODRECPIS").AsInteger())) : ""));
    }
  });
  FCenario->ImportaEConfirma(d);
  FCenario->SetNaRevisao(nullptr);
  EXPECT_EQ(FCenario->Mensagens(), std::vector<std::string>{});
  EXPECT_EQ(wVisto, (std::vector<std::string>{"1201: 0 - 0", "1200: 1 131 1 5952"}));
  ConfereLivros();
}

// On credit to cash removes the batch row's installments; other to cash keeps them (the row's
// condition changes in both).
TEST_F(TrocaGlobalImportacao, PrazoParaVistaNaRevisaoTiraAsParcelas) {
  const struct {
    int Condicao;
    const char* Vistas;
  } cCasos[] = {{1, "0 0"}, {2, "0 1"}};
  int wChave = TCenarioLivros::DocumentoPadrao().Chave;
  for (const auto& c : cCasos) {
    SCOPED_TRACE(c.Condicao);
    auto d = TCenarioLivros::DocumentoPadrao();
    d.Chave = wChave++;
    d.CondPgto = c.Condicao;
    std::string wVisto;
    FCenario->SetNaRevisao([&](TDAOFactory* prMovimento) {
      // The installment the import staged for the note.
      auto* p = TMovParEntMGR::CreateMgr(&FDono, false, true);
      p->CommandText("select first 0 * from OKA_EMP_TMOVENTPAR");
      prMovimento->AddAggregateDAO(p);
      prMovimento->First();
      p->Append();
      p->FN("BDCODEMP").SetAsInteger(TCenarioLivros::cEmpresa);
      p->FN("BDCHAVE").SetAsInteger(prMovimento->FN("BDCHAVE").AsInteger());
      p->FN("BDORDEMPAR").SetAsInteger(1);
      p->Post();
      auto* t = TTrocaGlobalLancamentoEntSaiSerMGR::CreateMgr(&FDono, tltEntrada);
      t->SetEmpresa(TCenarioLivros::cEmpresa);
      t->SetDataIni(EncodeDate(2024, 3, 1));
      t->SetDataFim(EncodeDate(2024, 3, 31));
      t->FPagamento = {std::to_string(c.Condicao), "0"};
      ASSERT_TRUE(t->ExecuteImportacao(prMovimento));
      prMovimento->First();
      wVisto = std::to_string(prMovimento->FN("BDCONDPGTO").AsInteger()) + " " + std::to_string(p->RecordCount());
      // The installments are the test's: the confirmation of the note does not write them.
      while (p->RecordCount() > 0) {
        p->First();
        p->Delete();
      }
    });
    FCenario->ImportaEConfirma(d);
    FCenario->SetNaRevisao(nullptr);
    EXPECT_EQ(wVisto, c.Vistas);
    ConfereLivros();
  }
}

}  // namespace TrocaGlobalImportacaoTest_
}  // namespace escrita
