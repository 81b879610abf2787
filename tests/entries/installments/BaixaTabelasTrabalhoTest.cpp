// The work tables of a settlement run: identifiers read by their distance from the end, each
// installment once, unreadable identifiers skipped, the additional amounts of the run, and a failed
// script raised with the tables left as they were.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "entries/installments/uMovParPgtoDBMGR.h"
#include "platform/kvt/dao/Conexao.h"
#include "support/BancoTeste.h"

using namespace escrita;

TEST(BaixaTabelasTrabalho, IdentifiersAreReadFromTheEnd) {
  struct TCaso_BTT {
    const char* Texto;
    bool Importacao;
    bool Valido;
    int Emp, Chave, Ordem, TipoLan, TipoMov, Agrup;
  };
  const std::vector<TCaso_BTT> wCasos = {
      {"1.0.x.y.50.2.1.7", false, true, 1, 50, 2, 1, 0, 7},       // seven dots: code second
      {"1.a.b.60.1.0.0", false, true, 1, 60, 1, 0, -1, 0},        // six dots: no code
      {"4.z.3.a.b.70.1.1.0", false, true, 4, 70, 1, 1, 3, 0},     // eight dots: code third
      {"1.3.a.b.70.1.0", true, true, 1, 70, 1, 0, 3, 0},          // accounting import
      {"1.x.a.b.50.2.1.7", false, false, 0, 0, 0, 0, 0, 0},       // code not a number
      {"1.0.x.y.5O.2.1.7", false, false, 0, 0, 0, 0, 0, 0},       // key not a number
      {"1.9.x.y.50.2.1.7", false, false, 0, 0, 0, 0, 0, 0},       // no such movement code
      {"1.2.3.4", false, false, 0, 0, 0, 0, 0, 0},                // too few dots
      {"1.0.x.y.50.2.1.7.8.9", false, false, 0, 0, 0, 0, 0, 0},   // too many
  };
  for (const auto& c : wCasos) {
    SCOPED_TRACE(c.Texto);
    TIdentificadorBaixa w;
    ASSERT_EQ(LeIdentificadorBaixa(c.Texto, c.Importacao, w), c.Valido);
    if (!c.Valido) continue;
    EXPECT_EQ(w.CodEmp, c.Emp);
    EXPECT_EQ(w.Chave, c.Chave);
    EXPECT_EQ(w.OrdemPar, c.Ordem);
    EXPECT_EQ(w.TipoLan, c.TipoLan);
    EXPECT_EQ(w.TipoMov, c.TipoMov);
    EXPECT_EQ(w.TemOrdemAgrup, !c.Importacao);
    if (!c.Importacao) { EXPECT_EQ(w.OrdemAgrup, c.Agrup); }
  }
}

TEST(BaixaTabelasTrabalho, EachInstallmentOnceWithTheRunsAmounts) {
  teste::TBancoTeste wBanco;
  auto& c = wBanco.Conexao();
  TComponent wDono(nullptr);
  auto* w = TMovParPgtoSaiMGR::CreateMgr(&wDono, true, true);
  c.ExecSQL("INSERT INTO TMP_TBAIXAPARC (BDCODEMP, BDCHAVE, BDORDEMPAR) VALUES (9, 9, 9)");  // an earlier run
  const std::vector<std::string> wQuias = {"1.1.x.y.50.2.0.0", "1.1.x.y.50.2.0.0", "1.3.x.y.51.1.1.0",
                                           "1.x.x.y.52.1.1.0", "1.a.b.53.1.0.0"};
  const std::vector<TTiposBaixas> wAdic = {{2, 100, Currency::Parse("10")}, {3, 200, Currency::Parse("2,5")}};
  bool wRapido = true;
  const std::vector<int> wTipos = w->SetDadosTabelasBaixa(wQuias, &wAdic, wRapido);
  EXPECT_EQ(wTipos, (std::vector<int>{1, 3}));
  EXPECT_FALSE(wRapido);  // two amounts: the fast mode is left
  auto wLinhas = c.ConsultaSQL(
      "select BDCHAVE, BDORDEMPAR, BDTIPOMOV, BDORDEMAGRUP from TMP_TBAIXAPARC order by BDCHAVE");
  ASSERT_EQ(wLinhas.size(), 3u);
  EXPECT_EQ(wLinhas[0][0].AsInteger(), 50);
  EXPECT_EQ(wLinhas[0][2].AsInteger(), 1);
  EXPECT_EQ(wLinhas[0][3].AsInteger(), 0);
  EXPECT_EQ(wLinhas[1][0].AsInteger(), 51);
  EXPECT_EQ(wLinhas[2][0].AsInteger(), 53);
  EXPECT_EQ(wLinhas[2][2].AsInteger(), -1);
  EXPECT_TRUE(wLinhas[2][3].IsNull());
  EXPECT_EQ(Currency::Parse(c.ValorSQL("select sum(BDVALOR) from TMP_TBAIXAPARC_VALORESADD").AsString()),
            Currency::Parse("12,5"));

  // One amount keeps the fast mode.
  const std::vector<TTiposBaixas> wUm = {{2, 100, Currency::Parse("10")}};
  wRapido = true;
  w->SetDadosTabelasBaixa(wQuias, &wUm, wRapido);
  EXPECT_TRUE(wRapido);
}

TEST(BaixaTabelasTrabalho, FailedScriptRaisesAndKeepsTheTables) {
  teste::TBancoTeste wBanco;
  auto& c = wBanco.Conexao();
  TComponent wDono(nullptr);
  auto* w = TMovParPgtoSaiMGR::CreateMgr(&wDono, true, true);
  bool wRapido = false;
  w->SetDadosTabelasBaixa({"1.1.x.y.50.2.0.0"}, nullptr, wRapido);
  c.ExecSQL("ALTER TABLE TMP_TBAIXAPARC_VALORESADD ADD CONSTRAINT CK_TESTE_VALORADD CHECK (BDVALOR < 1000)");
  const std::vector<TTiposBaixas> wAdic = {{2, 100, Currency::Parse("5000")}};
  EXPECT_THROW(w->SetDadosTabelasBaixa({"1.1.x.y.60.1.0.0"}, &wAdic, wRapido), Exception);
  EXPECT_EQ(c.ValorSQL("select BDCHAVE from TMP_TBAIXAPARC").AsInteger(), 50);
}
