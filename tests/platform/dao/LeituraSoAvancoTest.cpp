// The forward-only reading of a query: the walk by Next sees the rows, columns, row numbers and end
// the loaded query shows; the current document's rows stay held (Prior, SetRecNo, First within the
// first document); what needs rows let go or not yet read is refused with a line that says why,
// and the walk goes on after a refusal; inside an explicit transaction the reading sees its work,
// keeps going over a commit that keeps it open and stops, saying so, when it ends.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/DAOFactory.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"
#include "support/BancoTeste.h"
#include "support/ConferenciaLivros.h"
#include "support/OrfaosDocumentos.h"

using namespace escrita;

namespace LeituraSoAvancoTest_ {

// (company, key, item, accounting value in cents) of a row, and its row number.
using TLinha = std::tuple<int, int, int, int64_t, int>;

const char* const cItens =
    "SELECT I.BDCODEMP, I.BDCHAVE, I.BDORDEM, I.BDVLRCONTAB FROM OKA_EMP_TMOVENTITENS I "
    "WHERE I.BDCODEMP = 7 ORDER BY 1, 2, 3";

class LeituraSoAvanco : public ::testing::Test {
protected:
  teste::TBancoTeste FBanco;
  TConexaoBanco& Con() { return FBanco.Conexao(); }

  // Three entries of company 7 and their items: keys 15 (two items), 16 (one) and 17 (three), and
  // one of another company under key 16.
  void GravaEntradas() {
    const std::vector<std::tuple<int, int, std::vector<const char*>>> wNotas = {
        {7, 15, {"1000.00", "500.00"}}, {7, 16, {"80.00"}}, {7, 17, {"10.00", "20.00", "30.00"}}, {9, 16, {"5.00"}}};
    for (const auto& [wEmp, wChave, wItens] : wNotas) {
      const std::string e = std::to_string(wEmp), k = std::to_string(wChave);
      Con().ExecSQL("INSERT INTO OKA_EMP_TMOVENT (BDCODEMP, BDCHAVE, BDMODELO, BDNUMDOCINI, BDDATAENTRADAENT, "
                    "BDDATAEMISSAO, BDSERIE) VALUES (" + e + ", " + k + ", 55, " + k +
                    ", DATE '2024-03-05', DATE '2024-03-04', '1')");
      for (size_t i = 0; i < wItens.size(); ++i)
        Con().ExecSQL("INSERT INTO OKA_EMP_TMOVENTITENS (BDCODEMP, BDCHAVE, BDORDEM, BDCODNAT, BDVLRCONTAB) VALUES (" +
                      e + ", " + k + ", " + std::to_string(i + 1) + ", 1102000, " + wItens[i] + ")");
    }
    ConfereBanco();
  }
  void ConfereBanco() {
    EXPECT_TRUE(teste::LivrosConferem(Con()));
    const auto o = teste::OrfaosDocumentos(Con());
    EXPECT_TRUE(o.empty()) << teste::DescreveOrfaos(o);
  }
  static std::unique_ptr<TDAOFactory> Entradas() {
    return std::unique_ptr<TDAOFactory>(TDAOFactory::Create(nullptr, "dmYKEmpresaConsulta", "tbMovimentoEntrada",
                                                            "OKA_EMP_TMOVENT", 0, tpTable, ""));
  }
  static TLinha Atual(TDAOFactory& d) {
    return {d.FN("BDCODEMP").AsInteger(), d.FN("BDCHAVE").AsInteger(), d.FN("BDORDEM").AsInteger(),
            d.FN("BDVLRCONTAB").AsCurrency().Raw(), d.GetRecNo()};
  }
  static std::vector<TLinha> Percorre(TDAOFactory& d) {
    std::vector<TLinha> w;
    for (d.First(); !d.Eof(); d.Next()) w.push_back(Atual(d));
    return w;
  }
  // The message of the EDatabaseError prAcao raises (empty when it raises none).
  static std::string Recusa(const std::function<void()>& prAcao) {
    try {
      prAcao();
    } catch (const EDatabaseError& e) {
      return e.what();
    }
    return std::string();
  }
};

}  // namespace LeituraSoAvancoTest_

using namespace LeituraSoAvancoTest_;

TEST_F(LeituraSoAvanco, TheForwardWalkShowsWhatTheLoadedQueryShowsAndAgainWhenReopened) {
  GravaEntradas();
  auto wCarregada = Entradas();
  wCarregada->CommandText(cItens);
  const auto wEsperadas = Percorre(*wCarregada);
  ASSERT_EQ(wEsperadas.size(), 6u);
  EXPECT_EQ(std::get<1>(wEsperadas[2]), 16);

  auto d = Entradas();
  d->SetLeituraSoAvanco(true, "BDCODEMP;BDCHAVE");
  EXPECT_TRUE(d->GetLeituraSoAvanco());
  for (int wVez = 1; wVez <= 2; ++wVez) {
    d->CommandText(cItens);
    EXPECT_FALSE(d->IsEmpty()) << wVez;
    EXPECT_NE(d->FindField("BDVLRCONTAB"), nullptr);
    EXPECT_EQ(Percorre(*d), wEsperadas) << wVez;
    // Past the end: Eof stays, on the last row, as the loaded query leaves it; not empty.
    d->Next();
    EXPECT_TRUE(d->Eof());
    EXPECT_EQ(d->GetRecNo(), 6);
    EXPECT_EQ(d->FN("BDCHAVE").AsInteger(), 17);
    EXPECT_FALSE(d->IsEmpty());
  }
  // A query without rows: empty and at its end, with its columns.
  d->CommandText("SELECT I.BDCODEMP, I.BDCHAVE FROM OKA_EMP_TMOVENTITENS I WHERE I.BDCODEMP = 99");
  EXPECT_TRUE(d->IsEmpty());
  EXPECT_TRUE(d->Eof());
  EXPECT_EQ(d->GetRecNo(), 0);
  EXPECT_NE(d->FindField("BDCHAVE"), nullptr);
  d->Next();
  EXPECT_TRUE(d->Eof());
  // Turned off, the next query is held whole again.
  d->SetLeituraSoAvanco(false);
  EXPECT_FALSE(d->Active());
  d->CommandText(cItens);
  EXPECT_EQ(d->RecordCount(), 6);
  d->Last();
  EXPECT_EQ(Percorre(*d), wEsperadas);
  ConfereBanco();
}

TEST_F(LeituraSoAvanco, TheCurrentDocumentsRowsStayAndWhatWasLetGoIsRefused) {
  GravaEntradas();
  auto d = Entradas();
  d->SetLeituraSoAvanco(true, "BDCODEMP;BDCHAVE");
  d->CommandText(cItens);
  // Document 15: back and forth among its rows, and to the first row while it is held.
  d->Next();
  EXPECT_EQ(d->GetRecNo(), 2);
  d->Prior();
  EXPECT_EQ(d->FN("BDORDEM").AsInteger(), 1);
  d->Prior();
  EXPECT_TRUE(d->Bof());
  d->SetRecNo(2);
  EXPECT_EQ(d->FN("BDORDEM").AsInteger(), 2);
  d->First();
  EXPECT_EQ(d->GetRecNo(), 1);
  d->Next();
  d->Next();
  // Document 16: the rows of 15 went.
  EXPECT_EQ(d->FN("BDCHAVE").AsInteger(), 16);
  EXPECT_EQ(d->GetRecNo(), 3);
  for (const auto& [wNome, wAcao] : std::vector<std::pair<const char*, std::function<void()>>>{
           {"First", [&] { d->First(); }},
           {"Prior", [&] { d->Prior(); }},
           {"SetRecNo", [&] { d->SetRecNo(2); }},
           {"SetRecNo ahead", [&] { d->SetRecNo(4); }}}) {
    const std::string w = Recusa(wAcao);
    EXPECT_NE(w.find("leitura só para a frente de OKA_EMP_TMOVENT"), std::string::npos) << wNome << ": " << w;
    EXPECT_EQ(w.find('\n'), std::string::npos) << wNome;
    EXPECT_EQ(w.find("SELECT"), std::string::npos) << wNome;
    EXPECT_EQ(Atual(*d), TLinha(7, 16, 1, Currency::Parse("80.00").Raw(), 3)) << wNome;
  }
  d->SetRecNo(3);
  EXPECT_EQ(d->GetRecNo(), 3);
  // Document 17: its three rows held while it is under the cursor.
  d->Next();
  d->Next();
  d->Next();
  EXPECT_EQ(Atual(*d), TLinha(7, 17, 3, Currency::Parse("30.00").Raw(), 6));
  d->SetRecNo(5);
  EXPECT_EQ(d->FN("BDORDEM").AsInteger(), 2);
  d->Prior();
  EXPECT_FALSE(d->Bof());
  EXPECT_EQ(Atual(*d), TLinha(7, 17, 1, Currency::Parse("10.00").Raw(), 4));
  d->Next();
  d->Next();
  d->Next();
  EXPECT_TRUE(d->Eof());
  EXPECT_EQ(d->GetRecNo(), 6);

  // Without document columns only the current row is held.
  d->SetLeituraSoAvanco(true);
  d->CommandText(cItens);
  d->Next();
  EXPECT_NE(Recusa([&] { d->Prior(); }), "");
  EXPECT_EQ(d->GetRecNo(), 2);
  // Columns that are not in the query are refused when it is opened, naming the column.
  d->SetLeituraSoAvanco(true, "BDCODEMP;BDNAOEXISTE");
  const std::string w = Recusa([&] { d->CommandText(cItens); });
  EXPECT_NE(w.find("BDNAOEXISTE"), std::string::npos) << w;
  EXPECT_FALSE(d->Active());
}

TEST_F(LeituraSoAvanco, WhatNeedsTheWholeQueryIsRefusedAndTheWalkGoesOn) {
  GravaEntradas();
  auto d = Entradas();
  d->SetLeituraSoAvanco(true, "BDCODEMP;BDCHAVE");
  d->CommandText(cItens);
  struct TCaso {
    const char* Nome;
    std::function<void()> Acao;
    const char* Motivo;
  };
  const std::vector<TCaso> wCasos = {
      {"RecordCount", [&] { d->RecordCount(); }, "contar as linhas"},
      {"Last", [&] { d->Last(); }, "ir à última linha"},
      {"SearchKey", [&] { d->SearchKey("BDCHAVE", {Variant(17)}); }, "buscar linhas"},
      {"SearchKeyPos", [&] { d->SearchKeyPos("BDCHAVE", {Variant(17)}); }, "buscar linhas"},
      {"AvancaAteTexto", [&] { d->AvancaAteTexto(1, "17"); }, "buscar linhas"},
      {"SetIndexFieldNames", [&] { d->SetIndexFieldNamesProperty("BDVLRCONTAB"); }, "ordenar as linhas"},
      {"Edit", [&] { d->Edit(); }, "alterar linhas"},
      {"Append", [&] { d->Append(); }, "incluir linhas"},
      {"Delete", [&] { d->Delete(); }, "excluir linhas"},
      {"AcrescentaConsulta", [&] { d->AcrescentaConsulta(cItens); }, "acrescentar linhas"},
      {"Open", [&] { d->Open(); }, "abrir a tabela inteira"},
  };
  int wRecNo = 1;
  for (const TCaso& c : wCasos) {
    const std::string w = Recusa(c.Acao);
    EXPECT_NE(w.find(c.Motivo), std::string::npos) << c.Nome << ": " << w;
    EXPECT_NE(w.find("leitura só para a frente"), std::string::npos) << c.Nome << ": " << w;
    EXPECT_EQ(d->GetState(), sdBrowserDAO) << c.Nome;
    // The walk goes on where it was.
    ASSERT_FALSE(d->Eof()) << c.Nome;
    EXPECT_EQ(d->GetRecNo(), wRecNo) << c.Nome;
    if (wRecNo < 6) {
      d->Next();
      ++wRecNo;
    }
  }
  EXPECT_EQ(Atual(*d), TLinha(7, 17, 3, Currency::Parse("30.00").Raw(), 6));
  // Nothing reached the table.
  EXPECT_EQ(Con().ValorSQL("SELECT COUNT(*) FROM OKA_EMP_TMOVENTITENS WHERE BDCODEMP = 7").AsInt64Def(), 6);
  ConfereBanco();
}

TEST_F(LeituraSoAvanco, InsideATransactionTheReadingSeesItsWorkAndStopsWhenItEnds) {
  GravaEntradas();
  auto d = Entradas();
  d->SetLeituraSoAvanco(true, "BDCODEMP;BDCHAVE");
  // Outside a transaction the reading's own one leaves none open to the connection.
  d->CommandText(cItens);
  EXPECT_FALSE(Con().InTransaction());
  d->Next();
  EXPECT_FALSE(Con().InTransaction());

  // The series of entry 16 changed in the transaction, and another of 17 after a retained commit.
  const std::string wComSerie =
      "SELECT I.BDCODEMP, I.BDCHAVE, I.BDORDEM, I.BDVLRCONTAB, M.BDSERIE FROM OKA_EMP_TMOVENTITENS I "
      "JOIN OKA_EMP_TMOVENT M ON M.BDCODEMP = I.BDCODEMP AND M.BDCHAVE = I.BDCHAVE WHERE I.BDCODEMP = 7 "
      "ORDER BY 1, 2, 3";
  Con().StartTransaction();
  Con().ExecSQL("UPDATE OKA_EMP_TMOVENT SET BDSERIE = '9' WHERE BDCODEMP = 7 AND BDCHAVE = 16");
  d->CommandText(wComSerie);
  d->Next();
  d->Next();
  EXPECT_EQ(Atual(*d), TLinha(7, 16, 1, Currency::Parse("80.00").Raw(), 3));
  EXPECT_EQ(Trim(d->FN("BDSERIE").AsString()), "9");
  // A commit that keeps the transaction open keeps the reading.
  Con().CommitRetaining();
  Con().ExecSQL("UPDATE OKA_EMP_TMOVENT SET BDSERIE = '8' WHERE BDCODEMP = 7 AND BDCHAVE = 17");
  d->Next();
  EXPECT_EQ(Atual(*d), TLinha(7, 17, 1, Currency::Parse("10.00").Raw(), 4));
  // Its end stops the reading: the row held still reads, the next one is refused with the reason.
  Con().Rollback();
  const std::string w = Recusa([&] { d->Next(); });
  EXPECT_NE(w.find("terminou antes da última linha"), std::string::npos) << w;
  EXPECT_EQ(w.find('\n'), std::string::npos);
  EXPECT_EQ(Atual(*d), TLinha(7, 17, 1, Currency::Parse("10.00").Raw(), 4));
  // Reopened, it reads again: the retained commit kept its change, the rollback took the other.
  d->CommandText(wComSerie);
  std::vector<std::string> wSeries;
  for (; !d->Eof(); d->Next()) wSeries.push_back(Trim(d->FN("BDSERIE").AsString()));
  ASSERT_EQ(wSeries.size(), 6u);
  EXPECT_EQ(wSeries[2], "9");
  EXPECT_NE(wSeries[3], "8");
  d->Close();
  EXPECT_FALSE(d->Active());
  ConfereBanco();
}
