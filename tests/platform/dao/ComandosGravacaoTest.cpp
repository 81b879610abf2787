// The insert statements a data object keeps between the rows it writes: prepared again when the
// connection, the database or the table's structure is no longer the one they were prepared for,
// reused after a failed packet, and chosen per row by the columns the row gives.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/DAOFactory.h"
#include "support/BancoTeste.h"
#include "support/ConferenciaLivros.h"
#include "support/OrfaosDocumentos.h"

using namespace escrita;

namespace {

class ComandosGravacaoTest : public ::testing::Test {
protected:
  teste::TBancoTeste FBanco;
  std::unique_ptr<TComponent> FDono = std::make_unique<TComponent>(nullptr);

  // An exit header manager writing straight to the table, or staged (huge-file mode) with its own
  // session.
  TDAOFactory* Saidas(bool prEncenada) {
    auto* d = TDAOFactory::Create(FDono.get(), "dmYKEmpresaCadastro", "tbMovimentoSaida", "OKA_EMP_TMOVSAI", 0,
                                  prEncenada ? tpIntegracao : tpMemory, "");
    if (prEncenada) {
      d->ConfiguraHugeFileForTpIntegracao(5000);
      d->SetSessaoImp(d->GetSessaoHugeFile());
    }
    return d;
  }

  static void Saida(TDAOFactory* d, int prChave, const std::string& prSerie) {
    d->Append();
    d->FN("BDCODEMP").SetAsInteger(1);
    d->FN("BDCHAVE").SetAsInteger(prChave);
    d->FN("BDSERIE").SetAsString(prSerie);
    d->Post();
  }

  static std::string Tabela(TDAOFactory* d) {
    return d->GetHugeFileForTpIntegracao() ? "TMP_OKA_EMP_TMOVSAI_TEMP" : "OKA_EMP_TMOVSAI";
  }

  // The rows of company 1 as text, one per row in key order: key, series, value, date, document
  // number (null shown as "-").
  static std::vector<std::string> Linhas(TConexaoBanco& prCon, const std::string& prTabela) {
    std::vector<std::string> w;
    for (const auto& l : prCon.ConsultaSQL("SELECT BDCHAVE, BDSERIE, BDVALORNOTA, BDDATAEMISSAO, BDNUMDOCINI FROM " +
                                           prTabela + " WHERE BDCODEMP = 1 ORDER BY BDCHAVE")) {
      std::string s;
      for (const auto& v : l) s += (s.empty() ? "" : "|") + (v.IsNull() ? std::string("-") : v.AsString());
      w.push_back(s);
    }
    return w;
  }

  void ConfereBanco(TConexaoBanco& prCon) {
    EXPECT_TRUE(teste::LivrosConferem(prCon));
    auto wOrfaos = teste::OrfaosDocumentos(prCon);
    EXPECT_TRUE(wOrfaos.empty()) << teste::DescreveOrfaos(wOrfaos);
  }
};

}  // namespace

// An object outlives the connection, the opening or the database it first wrote through: its next
// rows go through the connection it uses now, into that database, and nothing more reaches the
// first one; staged too (a staged row lives in the connection that staged it).
TEST_F(ComandosGravacaoTest, RowsWrittenAfterTheConnectionChangesGoThroughTheConnectionInUse) {
  struct TCaso {
    const char* Nome;
    // Makes the change and gives the connection the second row is to be read through.
    std::function<TConexaoBanco&(TDAOFactory*, std::unique_ptr<teste::TBancoTeste>&, std::unique_ptr<TConexaoBanco>&)>
        Muda;
    bool OutroBanco;
  };
  const std::vector<TCaso> cCasos = {
      {"another database made the process connection",
       [](TDAOFactory*, std::unique_ptr<teste::TBancoTeste>& prOutro, std::unique_ptr<TConexaoBanco>&) -> TConexaoBanco& {
         prOutro = std::make_unique<teste::TBancoTeste>();
         return prOutro->Conexao();
       },
       true},
      {"the object given a second connection to the same database",
       [this](TDAOFactory* d, std::unique_ptr<teste::TBancoTeste>&, std::unique_ptr<TConexaoBanco>& prCon) -> TConexaoBanco& {
         prCon = FBanco.NovaConexao();
         d->SetConexao(prCon.get());
         return *prCon;
       },
       false},
      {"the same connection opened again on the same database",
       [this](TDAOFactory*, std::unique_ptr<teste::TBancoTeste>&, std::unique_ptr<TConexaoBanco>&) -> TConexaoBanco& {
         FBanco.Conexao().Conecta(FBanco.Arquivo());
         return FBanco.Conexao();
       },
       false},
  };
  const std::vector<std::string> cSegundo = {"2|B|-|-|-", "3|C|-|-|-", "4|D|-|-|-"};
  for (bool wEncenada : {false, true})
  for (const auto& c : cCasos) {
    SCOPED_TRACE(std::string(c.Nome) + (wEncenada ? ", staged" : ""));
    FBanco.Conexao().ExecSQL("DELETE FROM OKA_EMP_TMOVSAI");
    std::unique_ptr<teste::TBancoTeste> wOutro;
    std::unique_ptr<TConexaoBanco> wSegunda;
    {
      std::unique_ptr<TDAOFactory> d(TDAOFactory::Create(nullptr, "dmYKEmpresaCadastro", "tbMovimentoSaida",
                                                         "OKA_EMP_TMOVSAI", 0, wEncenada ? tpIntegracao : tpMemory, ""));
      if (wEncenada) {
        d->ConfiguraHugeFileForTpIntegracao(5000);
        d->SetSessaoImp(d->GetSessaoHugeFile());
      }
      const std::string wTabela = Tabela(d.get());
      Saida(d.get(), 1, "A");
      d->CommitRetanning();
      TConexaoBanco& wCon = c.Muda(d.get(), wOutro, wSegunda);
      Saida(d.get(), 2, "B");
      Saida(d.get(), 3, "C");
      Saida(d.get(), 4, "D");
      EXPECT_NO_THROW(d->CommitRetanning());
      EXPECT_EQ(d->GetQtdPendentes(), 0);
      if (wEncenada) {
        EXPECT_EQ(Linhas(wCon, wTabela), cSegundo);
        // The connection first used keeps its own staged row, when it still is that connection.
        if (&wCon != &FBanco.Conexao()) {
          EXPECT_EQ(Linhas(FBanco.Conexao(), wTabela), (std::vector<std::string>{"1|A|-|-|-"}));
        }
        wCon.ExecSQL("DELETE FROM " + wTabela);
        FBanco.Conexao().ExecSQL("DELETE FROM " + wTabela);
      } else if (c.OutroBanco) {
        EXPECT_EQ(Linhas(wCon, wTabela), cSegundo);
        EXPECT_EQ(Linhas(FBanco.Conexao(), wTabela), (std::vector<std::string>{"1|A|-|-|-"}));
      } else {
        std::vector<std::string> wTodas = {"1|A|-|-|-"};
        wTodas.insert(wTodas.end(), cSegundo.begin(), cSegundo.end());
        EXPECT_EQ(Linhas(wCon, wTabela), wTodas);
      }
      ConfereBanco(wCon);
    }
    wSegunda.reset();
    wOutro.reset();
    TConexaoBanco::DefineAtual(&FBanco.Conexao());
  }
  ConfereBanco(FBanco.Conexao());
}

// The table's structure changing between two packets of an object that stays alive: the change is
// not refused for the statements the object keeps (a kept statement holds its table), and the rows
// of the second packet are stored whole under the new structure; staged too (the session table
// changed with its table).
TEST_F(ComandosGravacaoTest, ATableChangedBetweenTwoPacketsTakesTheSecondPacketWhole) {
  TConexaoBanco& wCon = FBanco.Conexao();
  // {C} the kind of table, {T} its name, {S} the session's columns, {K} the session in the key,
  // {F} how long its rows stay.
  const std::string cCria = "CREATE {C} {T} (BDCODEMP INTEGER NOT NULL, BDCHAVE INTEGER NOT NULL, "
                            "BDSERIE VARCHAR(5){S}, PRIMARY KEY ({K}BDCODEMP, BDCHAVE)){F}";
  struct TCaso {
    const char* Nome;
    std::vector<std::string> Mudanca;
  };
  const std::vector<TCaso> cCasos = {
      {"a column added", {"ALTER TABLE {T} ADD BDNOVA INTEGER"}},
      {"the table dropped and created again, its columns in another order",
       {"DROP TABLE {T}", "CREATE {C} {T} (BDSERIE VARCHAR(5), BDCHAVE INTEGER NOT NULL{S}, BDCODEMP INTEGER NOT NULL, "
                          "PRIMARY KEY ({K}BDCODEMP, BDCHAVE)){F}"}},
  };
  auto wTexto = [](std::string prSQL, bool prSessao) {
    const std::vector<std::pair<std::string, std::string>> wTrocas = {
        {"{C}", prSessao ? "GLOBAL TEMPORARY TABLE" : "TABLE"},
        {"{T}", prSessao ? "TMP_ZZ_SAIDAS_COMANDOS_TEMP" : "ZZ_SAIDAS_COMANDOS"},
        {"{S}", prSessao ? ", BDSESSAO INTEGER NOT NULL, BDEDITCHAVE INTEGER, BDALTERCHAVE INTEGER, BDINCONSISTENTE INTEGER" : ""},
        {"{K}", prSessao ? "BDSESSAO, " : ""},
        {"{F}", prSessao ? " ON COMMIT PRESERVE ROWS" : ""}};
    for (const auto& [de, para] : wTrocas)
      for (size_t p = prSQL.find(de); p != std::string::npos; p = prSQL.find(de)) prSQL.replace(p, de.size(), para);
    return prSQL;
  };
  for (bool wEncenada : {false, true})
  for (const auto& c : cCasos) {
    SCOPED_TRACE(std::string(c.Nome) + (wEncenada ? ", staged" : ""));
    wCon.ExecSQL(wTexto(cCria, false));
    if (wEncenada) wCon.ExecSQL(wTexto(cCria, true));
    {
      std::unique_ptr<TDAOFactory> d(TDAOFactory::Create(nullptr, "dmYKEmpresaCadastro", "tbSaidasComandos",
                                                         "ZZ_SAIDAS_COMANDOS", 0, wEncenada ? tpIntegracao : tpMemory, ""));
      if (wEncenada) {
        d->ConfiguraHugeFileForTpIntegracao(5000);
        d->SetSessaoImp(d->GetSessaoHugeFile());
      }
      Saida(d.get(), 1, "A");
      d->CommitRetanning();
      for (const auto& wSQL : c.Mudanca) {
        EXPECT_NO_THROW(wCon.ExecSQL(wTexto(wSQL, false))) << wSQL;
        if (wEncenada) {
          EXPECT_NO_THROW(wCon.ExecSQL(wTexto(wSQL, true))) << wSQL;
        }
      }
      Saida(d.get(), 2, "B");
      Saida(d.get(), 3, "C");
      EXPECT_NO_THROW(d->CommitRetanning());
      auto wLinhas = wCon.ConsultaSQL(wTexto("SELECT BDCODEMP, BDCHAVE, BDSERIE FROM {T} ORDER BY BDCHAVE", wEncenada));
      std::vector<std::string> wLidas;
      for (const auto& l : wLinhas) wLidas.push_back(l[0].AsString() + "|" + l[1].AsString() + "|" + l[2].AsString());
      // A table created again starts empty.
      const std::vector<std::string> wEsperado =
          c.Mudanca.size() > 1 ? std::vector<std::string>{"1|2|B", "1|3|C"} : std::vector<std::string>{"1|1|A", "1|2|B", "1|3|C"};
      EXPECT_EQ(wLidas, wEsperado);
    }
    if (wEncenada) wCon.ExecSQL("DROP TABLE TMP_ZZ_SAIDAS_COMANDOS_TEMP");
    wCon.ExecSQL("DROP TABLE ZZ_SAIDAS_COMANDOS");
  }
  ConfereBanco(wCon);
}

// A packet that fails in the middle, inside the caller's transaction, is undone whole; written
// again (the colliding row out of the way) through the statements it already used, every row is
// stored once with its own values.
TEST_F(ComandosGravacaoTest, APacketRolledBackInTheMiddleIsWrittenAgainWhole) {
  TConexaoBanco& wCon = FBanco.Conexao();
  TDAOFactory* d = Saidas(false);
  wCon.ExecSQL("INSERT INTO OKA_EMP_TMOVSAI (BDCODEMP, BDCHAVE, BDSERIE) VALUES (1, 3, 'X')");
  for (int k = 1; k <= 5; ++k) Saida(d, k, "S" + std::to_string(k));
  wCon.StartTransaction();
  EXPECT_THROW(d->CommitRetanning(), EDatabaseError);
  wCon.Rollback();
  EXPECT_EQ(d->GetQtdPendentes(), 5);
  EXPECT_EQ(Linhas(wCon, "OKA_EMP_TMOVSAI"), (std::vector<std::string>{"3|X|-|-|-"}));
  wCon.ExecSQL("DELETE FROM OKA_EMP_TMOVSAI");
  wCon.StartTransaction();
  ASSERT_NO_THROW(d->CommitRetanning());
  wCon.Commit();
  EXPECT_EQ(d->GetQtdPendentes(), 0);
  EXPECT_EQ(Linhas(wCon, "OKA_EMP_TMOVSAI"),
            (std::vector<std::string>{"1|S1|-|-|-", "2|S2|-|-|-", "3|S3|-|-|-", "4|S4|-|-|-", "5|S5|-|-|-"}));
  ConfereBanco(wCon);
}

// Rows of one packet that give different columns (one null where the next is set, and back): each
// row is stored with exactly its own values, decimals to the fourth place, dates and empty texts
// included, straight to the table and staged alike.
TEST_F(ComandosGravacaoTest, EachRowOfAPacketIsStoredWithExactlyTheColumnsItGives) {
  struct TLinha {
    int Chave;
    const char* Serie;  // nullptr: not given
    const char* Valor;
    const char* Numero;
    double Data;  // 0: not given
  };
  const std::vector<TLinha> cLinhas = {
      {1, "A", nullptr, nullptr, 0},
      {2, "B", "10.0001", "77", 45000},
      {3, nullptr, "0.01", "", 0},
      {4, "D", nullptr, "78", 45001},
      {5, "", "1234567.8912", nullptr, 45002},
      {6, "F", "0.01", "", 0},
      // Runs of rows with the same columns (one kept insert for each run): quotes and accents, the
      // fourth decimal place, dates, empty texts.
      {7, "D'Ár", "0.0001", "O'Hara \"çã\"", 45003},
      {8, "'", "99999999999.9999", "'';--", 45004},
      {9, "ção", "-0.0050", "", 1},
      {10, "", "3.1416", "Ü", 73050},
      {11, "ÁÉÍÓÚ", "0", "x", 45005},
      {12, "K", nullptr, nullptr, 0},
      {13, "L", nullptr, nullptr, 0},
      {14, "M", nullptr, nullptr, 0},
      {15, nullptr, nullptr, "n", 0},
  };
  const std::vector<std::string> cEsperado = {"1|A|-|-|-",
                                              "2|B|10,0001|15/03/2023|77",
                                              "3|-|0,01|-|",
                                              "4|D|-|16/03/2023|78",
                                              "5||1234567,8912|17/03/2023|-",
                                              "6|F|0,01|-|",
                                              "7|D'Ár|0,0001|18/03/2023|O'Hara \"çã\"",
                                              "8|'|99999999999,9999|19/03/2023|'';--",
                                              "9|ção|-0,005|31/12/1899|",
                                              "10||3,1416|31/12/2099|Ü",
                                              "11|ÁÉÍÓÚ|0|20/03/2023|x",
                                              "12|K|-|-|-",
                                              "13|L|-|-|-",
                                              "14|M|-|-|-",
                                              "15|-|-|-|n"};
  for (bool wEncenada : {false, true}) {
    SCOPED_TRACE(wEncenada ? "staged" : "straight to the table");
    TDAOFactory* d = Saidas(wEncenada);
    for (const auto& l : cLinhas) {
      d->Append();
      d->FN("BDCODEMP").SetAsInteger(1);
      d->FN("BDCHAVE").SetAsInteger(l.Chave);
      if (l.Serie) d->FN("BDSERIE").SetAsString(l.Serie);
      if (l.Valor) d->FN("BDVALORNOTA").SetAsString(l.Valor);
      if (l.Numero) d->FN("BDNUMDOCINI").SetAsString(l.Numero);
      if (l.Data != 0) d->FN("BDDATAEMISSAO").SetAsDateTime(TDateTime(l.Data));
      d->Post();
    }
    d->CommitRetanning();
    EXPECT_EQ(Linhas(FBanco.Conexao(), Tabela(d)), cEsperado);
    ConfereBanco(FBanco.Conexao());
  }
}

// A staged packet whose third row cannot be stored, the rows around it of the same columns: the
// error is the one that row's insert gives by itself, the packet leaves nothing of itself, every
// row is pending again, with or without the caller's transaction, and once the row is mended the
// packet is stored whole, each row once, through the statements it already used.
TEST_F(ComandosGravacaoTest, AStagedRowThatFailsIsReportedByItsOwnInsertAndItsPacketIsPendingAgainWhole) {
  struct TCaso {
    const char* Nome;
    std::vector<int> Chaves;
    std::string SerieDoTerceiro;
    std::vector<std::string> NaMensagem;  // each found in the error's text
    int ChaveCorrigida;                   // the third row's key once mended
  };
  const std::vector<TCaso> cCasos = {
      {"a key given twice", {1, 2, 2, 4, 5, 6}, "S", {"PRIMARY", "TMP_OKA_EMP_TMOVSAI_TEMP", "2"}, 3},
      {"a trigger's exception", {1, 2, 3, 4, 5, 6}, "X", {"ZZ_SERIE_RECUSADA", "Série recusada", "ZZ_RECUSA_SERIE"}, 3},
  };
  TConexaoBanco& wCon = FBanco.Conexao();
  wCon.ExecSQL("CREATE EXCEPTION ZZ_SERIE_RECUSADA 'Série recusada'");
  wCon.ExecSQL("CREATE TRIGGER ZZ_RECUSA_SERIE FOR TMP_OKA_EMP_TMOVSAI_TEMP BEFORE INSERT AS BEGIN "
               "IF (NEW.BDSERIE = 'X') THEN EXCEPTION ZZ_SERIE_RECUSADA; END");
  for (const auto& c : cCasos) {
    for (bool wTransacaoDoChamador : {false, true}) {
      SCOPED_TRACE(std::string(c.Nome) + (wTransacaoDoChamador ? ", in the caller's transaction" : ""));
      TDAOFactory* d = Saidas(true);
      for (size_t k = 0; k < c.Chaves.size(); ++k) Saida(d, c.Chaves[k], k == 2 ? c.SerieDoTerceiro : "S");
      std::string wMensagem;
      if (wTransacaoDoChamador) wCon.StartTransaction();
      try {
        d->CommitRetanning();
      } catch (const EDatabaseError& e) {
        wMensagem = e.what();
      }
      if (wTransacaoDoChamador) wCon.Rollback();
      for (const auto& t : c.NaMensagem) EXPECT_NE(wMensagem.find(t), std::string::npos) << t << " in: " << wMensagem;
      // The row's own insert, not a statement of several rows (which names its line in the block).
      EXPECT_EQ(wMensagem.find("block"), std::string::npos) << wMensagem;
      EXPECT_EQ(d->GetQtdPendentes(), static_cast<int>(c.Chaves.size()));
      EXPECT_EQ(Linhas(wCon, Tabela(d)), std::vector<std::string>{});
      // The third row mended, the packet goes whole.
      d->First();
      d->Next();
      d->Next();
      d->Edit();
      d->FN("BDCHAVE").SetAsInteger(c.ChaveCorrigida);
      d->FN("BDSERIE").SetAsString("S");
      d->Post();
      if (wTransacaoDoChamador) wCon.StartTransaction();
      ASSERT_NO_THROW(d->CommitRetanning());
      if (wTransacaoDoChamador) wCon.Commit();
      EXPECT_EQ(d->GetQtdPendentes(), 0);
      std::vector<std::string> wEsperado;
      for (int k = 1; k <= 6; ++k) wEsperado.push_back(std::to_string(k) + "|S|-|-|-");
      EXPECT_EQ(Linhas(wCon, Tabela(d)), wEsperado);
      wCon.ExecSQL("DELETE FROM TMP_OKA_EMP_TMOVSAI_TEMP");
      ConfereBanco(wCon);
    }
  }
  wCon.ExecSQL("DROP TRIGGER ZZ_RECUSA_SERIE");
  wCon.ExecSQL("DROP EXCEPTION ZZ_SERIE_RECUSADA");
}
