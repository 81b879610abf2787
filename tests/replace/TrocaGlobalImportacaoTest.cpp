// The global replace over an import batch under review: the rows the import staged are replaced
// before the confirmation writes them, so the stored entry is the one the import of the replaced
// values gives (items, postings in every book); nothing is written by the replace itself.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "entries/installments/uMovParEntDBMGR.h"
#include "entries/installments/uRetencaoEntradaDBMGR.h"
#include "entries/sped/uOKA_EMP_TC100.h"
#include "entries/sped/uOKA_EMP_TC195.h"
#include "entries/taxes/uOKA_EMP_TMOVPADRAODIFALIQ.h"
#include "entries/taxes/uOKA_EMP_TMOVPADRAODIFPR.h"
#include "entries/sped/uOKA_EMP_TC300350.h"
#include "entries/sped/uOKA_EMP_TD100.h"
#include "entries/sped/uOKA_EMP_TD500ENTDBMGR.h"
#include "platform/kvt/dao/UtilImportacao_Padrao_Treeview.h"
#include "replace/uTrocaGlobalEntradaMGR.h"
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

// The value of column prColuna of each row of prDAO (in its order), "-" for null.
std::string ColunaDasLinhas(TDAOFactory* prDAO, const char* prColuna) {
  if (!prDAO) return "sem objeto";
  std::string w;
  for (prDAO->First(); !prDAO->Eof(); prDAO->Next()) {
    TField& f = prDAO->FN(prColuna);
    w += std::string(w.empty() ? "" : ",") + (f.IsNull() ? std::string("-") : Trim(f.AsString()));
  }
  return w.empty() ? "nenhuma" : w;
}

// The complement rows of the notes in the batch: a document of the models of a complement without
// one gets it before its value is replaced (the NF-e's freight from a de of 0 or none; the CT-e's
// CST of a de it does not hold stays empty); the D500 and C300/C350 rows are only changed where the
// batch has them (a D500 CST toward none keeps its code, a C300/C350 account toward none becomes 0);
// the model filter reaches only rows of its model, and a model replaced in the batch gives the
// complement of the new model. Each replace run twice over the same batch: the second changes
// nothing more. The confirmation stores the rows as the batch holds them.
TEST_F(TrocaGlobalImportacao, ComplementosDasNotasNaRevisao) {
  auto& c = FBanco.Conexao();
  c.ExecSQL("update TEMPRESAS set BDCODCONFICMSSPED = 1 where BDCODEMP = 7");
  auto wCodigo = [&](const char* prTabela, const char* prCodigo, const char* prCST, const char* prNumero) {
    return Linhas(std::string("select first 1 ") + prCodigo + " from " + prTabela + " where cast(" + prCST +
                  " as integer) = " + prNumero + " order by 1")
        .at(0);
  };
  const std::string p50 = wCodigo("OKA_BASE_TTABCSTPIS", "BDCODCSTPIS", "BDCSTPIS", "50");
  const std::string p51 = wCodigo("OKA_BASE_TTABCSTPIS", "BDCODCSTPIS", "BDCSTPIS", "51");
  using P = TTrocaGlobalEntradaMGR;
  const struct {
    const char* Nome;
    int Modelo;
    std::function<void(P*)> Pares;
    // The rows staged before the replace: D100 CST PIS, D500 CST PIS, C300/C350 account (empty: none).
    std::string D100, D500, C300;
    // Selected, the header's model, and the C100 freight, D100 CST PIS, D500 CST PIS and C300/C350
    // account of the batch after the replace.
    std::string Esperado;
  } cCasos[] = {
      {"NF-e sem C100, frete de nenhum", 55, [](P* t) { t->FFreteNFe = {"", "1"}; }, "", "", "",
       "1 55 | 1 | nenhuma | nenhuma | nenhuma"},
      {"NF-e sem C100, frete de 2", 55, [](P* t) { t->FFreteNFe = {"2", "1"}; }, "", "", "",
       "1 55 | - | nenhuma | nenhuma | nenhuma"},
      {"modelo 01 não recebe D100", 1, [](P* t) { t->FCSTPISD100 = {"50", "51"}; }, "", "", "",
       "1 1 | nenhuma | nenhuma | nenhuma | nenhuma"},
      {"CT-e sem D100", 57, [](P* t) { t->FCSTPISD100 = {"50", "51"}; }, "", "", "",
       "1 57 | nenhuma | - | nenhuma | nenhuma"},
      {"CT-e com D100 de CST 50", 57, [](P* t) { t->FCSTPISD100 = {"50", "51"}; }, p50, "", "",
       "1 57 | nenhuma | " + p51 + " | nenhuma | nenhuma"},
      {"D500 de CST 50 para nenhum", 21, [](P* t) { t->FCSTPISD100 = {"50", ""}; }, "", p50, "",
       "1 21 | nenhuma | nenhuma | " + p50 + " | nenhuma"},
      {"D500 de CST 50 para 51", 21, [](P* t) { t->FCSTPISD100 = {"50", "51"}; }, "", p50, "",
       "1 21 | nenhuma | nenhuma | " + p51 + " | nenhuma"},
      {"C300 de conta 1101 para nenhuma", 2, [](P* t) { t->FContaD100 = {"1101", ""}; }, "", "", "1101",
       "1 2 | nenhuma | nenhuma | nenhuma | 0"},
      {"filtro de modelo 57 numa NF-e", 55,
       [](P* t) {
         t->FMODELO = "57";
         t->FFreteNFe = {"", "1"};
       },
       "", "", "", "0 55 | nenhuma | nenhuma | nenhuma | nenhuma"},
      {"modelo 1 para 55 com o frete", 1,
       [](P* t) {
         t->FModeloPar = {"01", "55"};
         t->FFreteNFe = {"", "1"};
       },
       "", "", "", "1 55 | 1 | nenhuma | nenhuma | nenhuma"},
  };
  int wChave = 100;
  for (const auto& k : cCasos) {
    SCOPED_TRACE(k.Nome);
    auto d = TCenarioLivros::DocumentoPadrao();
    d.Chave = ++wChave;
    d.Numero = std::to_string(wChave);
    d.Modelo = k.Modelo;
    std::vector<std::string> wVisto;
    FCenario->SetNaRevisao([&](TDAOFactory* prMovimento) {
      // The complements the import stages for its notes.
      auto wStaged = [&](TDAOFactory* prDAO, const char* prTabela, const char* prColuna, const std::string& prValor) {
        prDAO->CommandText(std::string("select first 0 * from ") + prTabela);
        prMovimento->AddAggregateDAO(prDAO);
        if (prValor.empty()) return prDAO;
        prDAO->Append();
        prDAO->FN("BDCODEMP").SetAsInteger(TCenarioLivros::cEmpresa);
        prDAO->FN("BDCHAVE").SetAsInteger(prMovimento->FN("BDCHAVE").AsInteger());
        prDAO->FN(prColuna).SetAsInteger(std::stoi(prValor));
        prDAO->Post();
        return prDAO;
      };
      auto* c100 = wStaged(TOKA_EMP_TC100ENTMGR::CreateMgr(&FDono, false, true), "OKA_EMP_TC100ENT", "BDINDFRETE", "");
      auto* d100 = wStaged(TOKA_EMP_TD100ENTMGR::CreateMgr(&FDono, false, true), "OKA_EMP_TD100ENT", "BDCODCSTPIS", k.D100);
      auto* d500 = wStaged(TOKA_EMP_TD500ENTDBMGR::CreateMgr(&FDono, false, true), "OKA_EMP_TD500ENT", "BDCODCSTPIS", k.D500);
      auto* c300 = wStaged(TOKA_EMP_TC300350ENTMGR::CreateMgr(&FDono, false, true), "OKA_EMP_TC300350ENT", "BDCODCTA", k.C300);
      for (int wVez = 1; wVez <= 2; ++wVez) {
        auto* t = TTrocaGlobalEntradaMGR::CreateMgr(&FDono);
        t->SetEmpresa(TCenarioLivros::cEmpresa);
        t->SetDataIni(EncodeDate(2024, 3, 1));
        t->SetDataFim(EncodeDate(2024, 3, 31));
        k.Pares(t);
        ASSERT_TRUE(t->ExecuteImportacao(prMovimento)) << t->GetMensagem();
        prMovimento->First();
        wVisto.push_back(std::to_string(t->GetQtdSelecionados()) + " " + Trim(prMovimento->FN("BDMODELO").AsString()) +
                         " | " + ColunaDasLinhas(c100, "BDINDFRETE") + " | " + ColunaDasLinhas(d100, "BDCODCSTPIS") +
                         " | " + ColunaDasLinhas(d500, "BDCODCSTPIS") + " | " + ColunaDasLinhas(c300, "BDCODCTA"));
      }
    });
    FCenario->ImportaEConfirma(d);
    FCenario->SetNaRevisao(nullptr);
    EXPECT_EQ(FCenario->Mensagens(), std::vector<std::string>{});
    EXPECT_EQ(wVisto, (std::vector<std::string>{k.Esperado, k.Esperado}));
    // Stored as the batch held them.
    const std::string kk = std::to_string(d.Chave);
    auto wGravadas = [&](const char* prTabela, const char* prColuna) {
      std::string w;
      for (const auto& l : Linhas(std::string("select coalesce(cast(") + prColuna + " as varchar(20)), '-') from " +
                                  prTabela + " where BDCODEMP = 7 and BDCHAVE = " + kk))
        w += (w.empty() ? "" : ",") + l;
      return w.empty() ? std::string("nenhuma") : w;
    };
    EXPECT_EQ(Linhas("select BDMODELO from OKA_EMP_TMOVENT where BDCODEMP = 7 and BDCHAVE = " + kk).at(0) + " | " +
                  wGravadas("OKA_EMP_TC100ENT", "BDINDFRETE") + " | " + wGravadas("OKA_EMP_TD100ENT", "BDCODCSTPIS") +
                  " | " + wGravadas("OKA_EMP_TD500ENT", "BDCODCSTPIS") + " | " +
                  wGravadas("OKA_EMP_TC300350ENT", "BDCODCTA"),
              k.Esperado.substr(k.Esperado.find(' ') + 1));
    ConfereLivros();
  }
}

// The CST ICMS of the items and the CST ICMS, physical movement, type 2134 and account of the
// product lines in the batch: only values equal to de change (a line without the movement flag
// keeps none); the product filter keeps the other product's line as it was; run twice, the second
// changes nothing more.
TEST_F(TrocaGlobalImportacao, ItensELinhasDeProdutoNaRevisao) {
  auto& c = FBanco.Conexao();
  c.ExecSQL("insert into TCADPRO (BDCODPROD, BDDESCRICAOUNICA) values (77, 'Parafuso')");
  c.ExecSQL("insert into TCADPRO (BDCODPROD, BDDESCRICAOUNICA) values (78, 'Porca')");
  auto wCodigo = [&](const char* prNumero) {
    return std::stoi(Linhas(std::string("select first 1 BDCODCSTICMS from OKA_BASE_TTABCSTICMS where "
                                        "cast(BDCSTICMS as integer) = ") + prNumero + " order by 1")
                         .at(0));
  };
  const int c40 = wCodigo("40"), c00 = wCodigo("0");
  const std::string s40 = std::to_string(c40), s00 = std::to_string(c00);
  auto d = TCenarioLivros::DocumentoPadrao();
  d.Modelo = 55;
  std::vector<std::string> wVisto;
  const char* cColunas[] = {"BDCODPROD", "BDCODCSTICMS", "BDMOVFISICO", "BDTIPO2134", "BDCODCTA"};
  FCenario->SetNaRevisao([&](TDAOFactory* prMovimento) {
    TDAOFactory* I = TUtilImportacao_Padrao_Treeview::GetDAOAgregado(prMovimento, "TLancamentoItemPadraoMGR");
    ASSERT_NE(I, nullptr);
    TDAOFactory* P = TUtilImportacao_Padrao_Treeview::GetDAOAgregado(I, "TOKA_EMP_TMOVPROENTMGR");
    ASSERT_NE(P, nullptr);
    const int k = prMovimento->FN("BDCHAVE").AsInteger();
    for (I->First(); !I->Eof(); I->Next()) {
      I->Edit();
      I->FN("BDCODCSTICMS").SetAsInteger(I->FN("BDORDEM").AsInteger() == 1 ? c40 : c00);
      I->Post();
    }
    // Item 1 has a line of each product: 77 with CST 40, no movement, type none, account 1101;
    // 78 with CST 40, no flag, type 1, account 1101.
    const struct {
      int Ordem, Linha, Produto;
      const char* Mov;
      int Tipo;
    } cLinhas[] = {{1, 1, 77, "FALSE", 0}, {1, 2, 78, nullptr, 1}, {2, 1, 77, "TRUE", 0}};
    for (const auto& l : cLinhas) {
      P->Append();
      P->FN("BDCODEMP").SetAsInteger(TCenarioLivros::cEmpresa);
      P->FN("BDCHAVE").SetAsInteger(k);
      P->FN("BDORDEM").SetAsInteger(l.Ordem);
      P->FN("BDORDEMPRO").SetAsInteger(l.Linha);
      P->FN("BDCODPROD").SetAsString(std::to_string(l.Produto));
      P->FN("BDQTDITEM").SetAsCurrency(Currency::Parse("1"));
      P->FN("BDVLRITEM").SetAsCurrency(Currency::Parse(l.Ordem == 1 ? "500" : "500"));
      P->FN("BDCODCSTICMS").SetAsInteger(c40);
      if (l.Mov) P->FN("BDMOVFISICO").SetAsString(l.Mov);
      if (l.Tipo) P->FN("BDTIPO2134").SetAsInteger(l.Tipo);
      P->FN("BDCODCTA").SetAsInteger(1101);
      P->Post();
    }
    for (int wVez = 1; wVez <= 2; ++wVez) {
      auto* t = TTrocaGlobalEntradaMGR::CreateMgr(&FDono);
      t->SetEmpresa(TCenarioLivros::cEmpresa);
      t->SetDataIni(EncodeDate(2024, 3, 1));
      t->SetDataFim(EncodeDate(2024, 3, 31));
      t->FCSTICMSItem = {"40", "00"};
      t->FCSTICMSProduto = {"40", "00"};
      t->FMovFisico = {"NÃO", "SIM"};
      t->FTipo2134 = {"", "2"};
      t->FContaProduto = {"1101", "1102"};
      t->FCODPRODFiltro = wVez == 1 ? "77" : "";
      ASSERT_TRUE(t->ExecuteImportacao(prMovimento)) << t->GetMensagem();
      // Each item with its lines (the lines shown are those of the current item).
      std::string w;
      for (I->First(); !I->Eof(); I->Next()) {
        w += std::string(w.empty() ? "" : " / ") + std::to_string(I->FN("BDCODCSTICMS").AsInteger()) + ":";
        for (P->First(); !P->Eof(); P->Next()) {
          if (P->FN("BDORDEM").AsInteger() != I->FN("BDORDEM").AsInteger()) continue;
          for (const char* col : cColunas)
            w += " " + (P->FN(col).IsNull() ? std::string("-") : Trim(P->FN(col).AsString()));
          w += ";";
        }
      }
      wVisto.push_back(w);
    }
  });
  FCenario->ImportaEConfirma(d);
  FCenario->SetNaRevisao(nullptr);
  EXPECT_EQ(FCenario->Mensagens(), std::vector<std::string>{});
  // The first run filters product 77: the line of 78 keeps its values; the second, without the
  // filter, reaches it (its CST and account; it holds no movement flag and a type of its own).
  EXPECT_EQ(wVisto, (std::vector<std::string>{
                        s00 + ": 77 " + s00 + " TRUE 2 1102; 78 " + s40 + " - 1 1101; / " + s00 + ": 77 " + s00 + " TRUE 2 1102;",
                        s00 + ": 77 " + s00 + " TRUE 2 1102; 78 " + s00 + " - 1 1102; / " + s00 + ": 77 " + s00 + " TRUE 2 1102;"}));
  EXPECT_EQ(Linhas("select p.BDORDEM, p.BDORDEMPRO, p.BDCODPROD, p.BDCODCSTICMS, p.BDMOVFISICO, p.BDTIPO2134, p.BDCODCTA "
                   "from OKA_EMP_TMOVPROENT p where p.BDCODEMP = 7 order by 1, 2"),
            (std::vector<std::string>{"1 1 77 " + s00 + " TRUE 2 1102", "1 2 78 " + s00 + " - 1 1102",
                                      "2 1 77 " + s00 + " TRUE 2 1102"}));
  ConfereLivros();
}

// The rate differential of an incoming item re-natured in the batch (a company of São Paulo that
// keeps the differential, by the double base): to a nature that generates it, the import's writer
// writes its row from the product line (base 1,000.00, ICMS of origin 120.00 at 12 %: 1,073.17 of
// state base, 73.17 to pay; 500.00 and 60.00 give 536.59 and 36.59) and the automatic C195 with its
// debit and credit adjustments; back to a nature without it, the rows and the automatic C195/C197
// go; once more to the first, the same rows again. Without the review set the items are only
// re-natured.
TEST_F(TrocaGlobalImportacao, DiferencialDoItemReNaturadoNaRevisao) {
  auto& c = FBanco.Conexao();
  FCenario->RegistraCadastroFederal();
  c.ExecSQL("update TEMPRESAS set BDDIFALIQ = 'TRUE', BDDIFALIQBASEEM = 1, BDCODCONFICMSSPED = 1 where BDCODEMP = 7");
  c.ExecSQL("update TUF set BDALIQINT = 18 where BDSIGLAUF = 'SP'");
  c.ExecSQL("delete from TUF_ALIQEXT where BDCODUF = (select BDCODUF from TUF where BDSIGLAUF = 'SP')");
  c.ExecSQL("insert into TUF_ALIQEXT (BDCODUF, BDCODUFDEST, BDALIQ_ORIGEM) select s.BDCODUF, u.BDCODUF, 12 from TUF s, "
            "TUF u where s.BDSIGLAUF = 'SP' and u.BDCODUF <> s.BDCODUF");
  int wAju = 9100;
  for (const char* a : {"SP40090207", "SP10090718"})
    c.ExecSQL("insert into OKA_BASE_TTABCODAJU (BDCODAJU, BDCODAJUPAD) values (" + std::to_string(++wAju) + ", '" + a + "')");
  c.ExecSQL("insert into OKA_BASE_TNATOP (BDCODNAT, BDCLASSIFICACAO, BDCONTABILIZA, BDLANDIFALIQNAT) values (2556001, "
            "'2.556', 'TRUE', 'TRUE')");
  c.ExecSQL("insert into TCADPRO (BDCODPROD, BDDESCRICAOUNICA) values (77, 'Cadeira')");
  auto d = TCenarioLivros::DocumentoPadrao();
  d.Modelo = 55;
  for (auto& i : d.Itens) i.Natureza = 1403000;
  std::vector<std::string> wVisto;
  FCenario->SetNaRevisao([&](TDAOFactory* prMovimento) {
    TDAOFactory* I = TUtilImportacao_Padrao_Treeview::GetDAOAgregado(prMovimento, "TLancamentoItemPadraoMGR");
    ASSERT_NE(I, nullptr);
    TDAOFactory* P = TUtilImportacao_Padrao_Treeview::GetDAOAgregado(I, "TOKA_EMP_TMOVPROENTMGR");
    auto* D = dynamic_cast<TOKA_EMP_TMOVPADRAODIFPRMGR*>(
        TUtilImportacao_Padrao_Treeview::GetDAOAgregado(I, "TOKA_EMP_TMOVENTDIFPRMGR"));
    ASSERT_TRUE(P && D);
    // The C195 observations the import stages for the entry.
    auto* C195 = TOKA_EMP_TC195ENTMGR::CreateMGR(&FDono, false, true);
    prMovimento->AddAggregateDAO(C195);
    const int k = prMovimento->FN("BDCHAVE").AsInteger();
    for (int wOrdem : {1, 2}) {
      P->Append();
      P->FN("BDCODEMP").SetAsInteger(TCenarioLivros::cEmpresa);
      P->FN("BDCHAVE").SetAsInteger(k);
      P->FN("BDORDEM").SetAsInteger(wOrdem);
      P->FN("BDORDEMPRO").SetAsInteger(1);
      P->FN("BDCODPROD").SetAsString("77");
      P->FN("BDQTDITEM").SetAsCurrency(Currency::Parse("1"));
      P->FN("BDVLRITEM").SetAsCurrency(Currency::Parse(wOrdem == 1 ? "1000" : "500"));
      P->FN("BDBCICMS").SetAsCurrency(Currency::Parse(wOrdem == 1 ? "1000" : "500"));
      P->FN("BDALIQICMS").SetAsCurrency(Currency::Parse("12"));
      P->FN("BDVLRICMS").SetAsCurrency(Currency::Parse(wOrdem == 1 ? "120" : "60"));
      P->FN("BDVLRORIGINALICMS").SetAsCurrency(Currency::Parse(wOrdem == 1 ? "120" : "60"));
      P->Post();
    }
    TImportacaoDifAliqPR wEscritor(&FDono);
    wEscritor.Inicializa();
    TUtilImportacao_Padrao_Treeview wRevisao(&FDono);
    // The rows of the differential and the automatic observations of the batch, read item by item.
    auto wLe = [&] {
      std::string w;
      for (I->First(); !I->Eof(); I->Next()) {
        w += std::string(w.empty() ? "" : " / ") + std::to_string(I->FN("BDCODNAT").AsInteger()) + ":";
        for (D->First(); !D->Eof(); D->Next())
          if (D->FN("BDORDEM").AsInteger() == I->FN("BDORDEM").AsInteger())
            w += " " + Trim(D->FN("BDBASECALCULO").AsString()) + " " + Trim(D->FN("BDICMSORIGEM").AsString()) + " " +
                 Trim(D->FN("BDBASEESTADO").AsString()) + " " + Trim(D->FN("BDIMPRECOLHER").AsString());
      }
      int wAut = 0;
      for (C195->First(); !C195->Eof(); C195->Next()) wAut += C195->FN("BDCODTIPO").AsInteger() == 142 ? 1 : 0;
      return w + " | C195 " + std::to_string(wAut) + " C197 " +
             std::to_string(C195->GetDAOOutrasObrigacoesTributaveis()->RecordCount());
    };
    struct {
      const char* De;
      const char* Para;
      bool Revisao;
    } const cTrocas[] = {{"1403000", "2556001", false}, {"1403000", "2556001", true}, {"2556001", "1403000", true},
                         {"1403000", "2556001", true}, {"2556001", "1403000", true}};
    for (const auto& t : cTrocas) {
      auto* m = TTrocaGlobalEntradaMGR::CreateMgr(&FDono);
      m->SetEmpresa(TCenarioLivros::cEmpresa);
      m->SetDataIni(EncodeDate(2024, 3, 1));
      m->SetDataFim(EncodeDate(2024, 3, 31));
      m->FCFOP = {t.De, t.Para};
      m->SetImportacaoDifAliqPR(&wEscritor);
      if (t.Revisao) m->SetImportacao_TreeView(&wRevisao);
      ASSERT_TRUE(m->ExecuteImportacao(prMovimento)) << m->GetMensagem();
      wVisto.push_back(std::string(t.De) + ">" + t.Para + (t.Revisao ? "" : " sem revisão") + " = " + wLe());
      if (!t.Revisao) {
        // Without the review the items were re-natured alone: put back, to run the pair again.
        for (I->First(); !I->Eof(); I->Next()) {
          I->Edit();
          I->FN("BDCODNAT").SetAsInteger(1403000);
          I->Post();
        }
      }
    }
  });
  FCenario->ImportaEConfirma(d);
  FCenario->SetNaRevisao(nullptr);
  EXPECT_EQ(FCenario->Mensagens(), std::vector<std::string>{});
  const std::string wCom = "2556001: 1000 120 1073,17 73,17 / 2556001: 500 60 536,59 36,59 | C195 1 C197 2";
  const std::string wSem = "1403000: / 1403000: | C195 0 C197 0";
  EXPECT_EQ(wVisto, (std::vector<std::string>{"1403000>2556001 sem revisão = 2556001: / 2556001: | C195 0 C197 0",
                                              "1403000>2556001 = " + wCom, "2556001>1403000 = " + wSem,
                                              "1403000>2556001 = " + wCom, "2556001>1403000 = " + wSem}));
  EXPECT_EQ(Linhas("select count(*) from OKA_EMP_TMOVENTDIFPR where BDCODEMP = 7"), std::vector<std::string>{"0"});
  ConfereLivros();
}

// The same by the single base: the rows the import staged for the items of the nature of the
// differential (6 % of 1,000.00 and of 500.00) go when the items are re-natured to a nature without
// it, and the writer writes none; twice; the stored entry holds none.
TEST_F(TrocaGlobalImportacao, DiferencialDeBaseSimplesDoItemReNaturado) {
  auto& c = FBanco.Conexao();
  c.ExecSQL("update TEMPRESAS set BDDIFALIQ = 'TRUE', BDDIFALIQBASEEM = 0, BDCODCONFICMSSPED = 1 where BDCODEMP = 7");
  c.ExecSQL("insert into OKA_BASE_TNATOP (BDCODNAT, BDCLASSIFICACAO, BDCONTABILIZA, BDLANDIFALIQNAT) values (2556001, "
            "'2.556', 'TRUE', 'TRUE')");
  c.ExecSQL("insert into TCONF_CONTAS_ONLINE (BDCHAVE, BDCODPLANOONLINE, BDFORMULA, BDCONTADEBPROV, BDCONTACREDPROV, "
            "BDCLASSIFBUSCA) values (52, 1, 'NATVLAN(2556001)', 1106, 2106, '01.001.000000002.A00000111')");
  auto d = TCenarioLivros::DocumentoPadrao();
  d.Modelo = 55;
  for (auto& i : d.Itens) i.Natureza = 2556001;
  std::vector<std::string> wVisto;
  FCenario->SetNaRevisao([&](TDAOFactory* prMovimento) {
    TDAOFactory* I = TUtilImportacao_Padrao_Treeview::GetDAOAgregado(prMovimento, "TLancamentoItemPadraoMGR");
    ASSERT_NE(I, nullptr);
    TDAOFactory* D = TUtilImportacao_Padrao_Treeview::GetDAOAgregado(I, "TOKA_EMP_TMOVENTDIFALIQMGR");
    ASSERT_NE(D, nullptr);
    const int k = prMovimento->FN("BDCHAVE").AsInteger();
    for (const auto& [o, v] : {std::pair{1, "1000"}, std::pair{2, "500"}}) {
      D->Append();
      D->FN("BDCODEMP").SetAsInteger(TCenarioLivros::cEmpresa);
      D->FN("BDCHAVE").SetAsInteger(k);
      D->FN("BDORDEM").SetAsInteger(o);
      D->FN("BDORDEMDIFALIQ").SetAsInteger(1);
      D->FN("BDBCDIFENTALIQ").SetAsCurrency(Currency::Parse(v));
      D->FN("BDALIQORIDIFENTALIQ").SetAsCurrency(Currency::Parse("12"));
      D->FN("BDALIQDESDIFENTALIQ").SetAsCurrency(Currency::Parse("18"));
      D->FN("BDVLRDIFENTALIQ").SetAsCurrency(Currency::Parse(o == 1 ? "60" : "30"));
      D->Post();
    }
    TImportacaoDifAliqPadrao wEscritor(&FDono);
    TUtilImportacao_Padrao_Treeview wRevisao(&FDono);
    auto wLe = [&] {
      std::string w;
      for (I->First(); !I->Eof(); I->Next()) {
        w += std::string(w.empty() ? "" : " / ") + std::to_string(I->FN("BDCODNAT").AsInteger()) + ":";
        for (D->First(); !D->Eof(); D->Next())
          if (D->FN("BDORDEM").AsInteger() == I->FN("BDORDEM").AsInteger())
            w += " " + Trim(D->FN("BDBCDIFENTALIQ").AsString()) + " " + Trim(D->FN("BDVLRDIFENTALIQ").AsString());
      }
      return w;
    };
    wVisto.push_back(wLe());
    for (int wVez = 1; wVez <= 2; ++wVez) {
      auto* m = TTrocaGlobalEntradaMGR::CreateMgr(&FDono);
      m->SetEmpresa(TCenarioLivros::cEmpresa);
      m->SetDataIni(EncodeDate(2024, 3, 1));
      m->SetDataFim(EncodeDate(2024, 3, 31));
      m->FCFOP = {"2556001", "1403000"};
      m->SetImportacaoDifAliq(&wEscritor);
      m->SetImportacao_TreeView(&wRevisao);
      ASSERT_TRUE(m->ExecuteImportacao(prMovimento)) << m->GetMensagem();
      wVisto.push_back(wLe());
    }
  });
  FCenario->ImportaEConfirma(d);
  FCenario->SetNaRevisao(nullptr);
  EXPECT_EQ(FCenario->Mensagens(), std::vector<std::string>{});
  EXPECT_EQ(wVisto, (std::vector<std::string>{"2556001: 1000 60 / 2556001: 500 30", "1403000: / 1403000:",
                                              "1403000: / 1403000:"}));
  EXPECT_EQ(Linhas("select count(*) from OKA_EMP_TMOVENTDIFALIQ where BDCODEMP = 7"), std::vector<std::string>{"0"});
  EXPECT_EQ(Linhas("select BDORDEM, BDCODNAT from OKA_EMP_TMOVENTITENS where BDCODEMP = 7 order by 1"),
            (std::vector<std::string>{"1 1403000", "2 1403000"}));
  ConfereLivros();
}

// A CST that is not registered refuses the replace over the batch with its line before any row
// changes: the series pair asked with it is not applied and the batch is confirmed as it was.
TEST_F(TrocaGlobalImportacao, CSTNaoCadastradoRecusaAntesDeMexerNoLote) {
  auto d = TCenarioLivros::DocumentoPadrao();
  d.Serie = "A";
  d.Modelo = 57;
  for (const auto& [wNome, wPar] : std::vector<std::pair<std::string, std::function<void(TTrocaGlobalEntradaMGR*)>>>{
           {"PIS das notas", [](auto* t) { t->FCSTPISD100 = {"50", "48"}; }},
           {"ICMS do item", [](auto* t) { t->FCSTICMSItem = {"", "77"}; }},
           {"IPI das linhas", [](auto* t) { t->FCSTIPIProduto = {"48", ""}; }}}) {
    SCOPED_TRACE(wNome);
    bool wOk = true;
    std::string wMensagem, wSerie;
    FCenario->SetNaRevisao([&](TDAOFactory* prMovimento) {
      auto* t = TTrocaGlobalEntradaMGR::CreateMgr(&FDono);
      t->SetEmpresa(TCenarioLivros::cEmpresa);
      t->SetDataIni(EncodeDate(2024, 3, 1));
      t->SetDataFim(EncodeDate(2024, 3, 31));
      t->FSerie = {"A", "2"};
      wPar(t);
      wOk = t->ExecuteImportacao(prMovimento);
      wMensagem = t->GetMensagem();
      prMovimento->First();
      wSerie = Trim(prMovimento->FN("BDSERIE").AsString());
    });
    FCenario->ImportaEConfirma(d);
    FCenario->SetNaRevisao(nullptr);
    EXPECT_FALSE(wOk);
    EXPECT_NE(wMensagem.find("não cadastrado"), std::string::npos) << wMensagem;
    EXPECT_EQ(wSerie, "A");
    EXPECT_EQ(Linhas("select BDSERIE, BDCODTIPO from OKA_EMP_TMOVENT where BDCODEMP = 7"), std::vector<std::string>{"A -"});
    ConfereLivros();
    FCenario->Exclui(d);
  }
}

// The credit-base nature and the account of the notes on the complements a CT-e's batch holds:
// from none, the D100 without a nature takes 13 and the D500 of nature 03 keeps it; the account
// 5 -> 7 reaches both (the code of the accounts' registry the batch rows keep). Twice: nothing more;
// stored as the batch held them.
TEST_F(TrocaGlobalImportacao, NaturezaDaBaseEContaDasNotasNaRevisao) {
  FBanco.Conexao().ExecSQL("update TEMPRESAS set BDCODCONFICMSSPED = 1 where BDCODEMP = 7");
  auto d = TCenarioLivros::DocumentoPadrao();
  d.Modelo = 57;
  std::vector<std::string> wVisto;
  const char* cColunas[] = {"BDCODNATBC", "BDCODCTA"};
  FCenario->SetNaRevisao([&](TDAOFactory* prMovimento) {
    const int k = prMovimento->FN("BDCHAVE").AsInteger();
    auto wStaged = [&](TDAOFactory* prDAO, const char* prTabela, int prNatureza) {
      prDAO->CommandText(std::string("select first 0 * from ") + prTabela);
      prMovimento->AddAggregateDAO(prDAO);
      prDAO->Append();
      prDAO->FN("BDCODEMP").SetAsInteger(TCenarioLivros::cEmpresa);
      prDAO->FN("BDCHAVE").SetAsInteger(k);
      if (prNatureza) prDAO->FN("BDCODNATBC").SetAsInteger(prNatureza);
      prDAO->FN("BDCODCTA").SetAsInteger(5);
      prDAO->Post();
      return prDAO;
    };
    auto* d100 = wStaged(TOKA_EMP_TD100ENTMGR::CreateMgr(&FDono, false, true), "OKA_EMP_TD100ENT", 0);
    auto* d500 = wStaged(TOKA_EMP_TD500ENTDBMGR::CreateMgr(&FDono, false, true), "OKA_EMP_TD500ENT", 3);
    for (int wVez = 1; wVez <= 2; ++wVez) {
      auto* t = TTrocaGlobalEntradaMGR::CreateMgr(&FDono);
      t->SetEmpresa(TCenarioLivros::cEmpresa);
      t->SetDataIni(EncodeDate(2024, 3, 1));
      t->SetDataFim(EncodeDate(2024, 3, 31));
      t->FNaturezaBCNotas = {"", "13"};
      t->FContaD100 = {"5", "7"};
      ASSERT_TRUE(t->ExecuteImportacao(prMovimento)) << t->GetMensagem();
      std::string w;
      for (TDAOFactory* o : {d100, d500})
        for (const char* col : cColunas) w += " " + ColunaDasLinhas(o, col);
      wVisto.push_back(w);
    }
  });
  FCenario->ImportaEConfirma(d);
  FCenario->SetNaRevisao(nullptr);
  EXPECT_EQ(FCenario->Mensagens(), std::vector<std::string>{});
  EXPECT_EQ(wVisto, (std::vector<std::string>{" 13 7 3 7", " 13 7 3 7"}));
  EXPECT_EQ(Linhas("select 'D100', BDCODNATBC, BDCODCTA from OKA_EMP_TD100ENT where BDCODEMP = 7 union all select "
                   "'D500', BDCODNATBC, BDCODCTA from OKA_EMP_TD500ENT where BDCODEMP = 7 order by 1"),
            (std::vector<std::string>{"D100 13 7", "D500 3 7"}));
  ConfereLivros();
}

}  // namespace TrocaGlobalImportacaoTest_
}  // namespace escrita
