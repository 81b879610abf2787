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
// row goes through the connection it uses now, into that database, and nothing more reaches the
// first one.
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
  for (const auto& c : cCasos) {
    SCOPED_TRACE(c.Nome);
    FBanco.Conexao().ExecSQL("DELETE FROM OKA_EMP_TMOVSAI");
    std::unique_ptr<teste::TBancoTeste> wOutro;
    std::unique_ptr<TConexaoBanco> wSegunda;
    {
      std::unique_ptr<TDAOFactory> d(
          TDAOFactory::Create(nullptr, "dmYKEmpresaCadastro", "tbMovimentoSaida", "OKA_EMP_TMOVSAI", 0, tpMemory, ""));
      Saida(d.get(), 1, "A");
      d->CommitRetanning();
      TConexaoBanco& wCon = c.Muda(d.get(), wOutro, wSegunda);
      Saida(d.get(), 2, "B");
      EXPECT_NO_THROW(d->CommitRetanning());
      EXPECT_EQ(d->GetQtdPendentes(), 0);
      if (c.OutroBanco) {
        EXPECT_EQ(Linhas(wCon, "OKA_EMP_TMOVSAI"), (std::vector<std::string>{"2|B|-|-|-"}));
        EXPECT_EQ(Linhas(FBanco.Conexao(), "OKA_EMP_TMOVSAI"), (std::vector<std::string>{"1|A|-|-|-"}));
      } else {
        EXPECT_EQ(Linhas(wCon, "OKA_EMP_TMOVSAI"), (std::vector<std::string>{"1|A|-|-|-", "2|B|-|-|-"}));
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
// of the second packet are stored whole under the new structure.
TEST_F(ComandosGravacaoTest, ATableChangedBetweenTwoPacketsTakesTheSecondPacketWhole) {
  TConexaoBanco& wCon = FBanco.Conexao();
  const std::string cCria = "CREATE TABLE ZZ_SAIDAS_COMANDOS (BDCODEMP INTEGER NOT NULL, BDCHAVE INTEGER NOT NULL, "
                            "BDSERIE VARCHAR(5), PRIMARY KEY (BDCODEMP, BDCHAVE))";
  struct TCaso {
    const char* Nome;
    std::vector<std::string> Mudanca;
  };
  const std::vector<TCaso> cCasos = {
      {"a column added", {"ALTER TABLE ZZ_SAIDAS_COMANDOS ADD BDNOVA INTEGER"}},
      {"the table dropped and created again, its columns in another order",
       {"DROP TABLE ZZ_SAIDAS_COMANDOS",
        "CREATE TABLE ZZ_SAIDAS_COMANDOS (BDSERIE VARCHAR(5), BDCHAVE INTEGER NOT NULL, BDCODEMP INTEGER NOT NULL, "
        "PRIMARY KEY (BDCODEMP, BDCHAVE))"}},
  };
  for (const auto& c : cCasos) {
    SCOPED_TRACE(c.Nome);
    wCon.ExecSQL(cCria);
    {
      std::unique_ptr<TDAOFactory> d(
          TDAOFactory::Create(nullptr, "dmYKEmpresaCadastro", "tbSaidasComandos", "ZZ_SAIDAS_COMANDOS", 0, tpMemory, ""));
      Saida(d.get(), 1, "A");
      d->CommitRetanning();
      for (const auto& wSQL : c.Mudanca) EXPECT_NO_THROW(wCon.ExecSQL(wSQL)) << wSQL;
      Saida(d.get(), 2, "B");
      Saida(d.get(), 3, "C");
      EXPECT_NO_THROW(d->CommitRetanning());
      auto wLinhas = wCon.ConsultaSQL("SELECT BDCODEMP, BDCHAVE, BDSERIE FROM ZZ_SAIDAS_COMANDOS ORDER BY BDCHAVE");
      std::vector<std::string> wTexto;
      for (const auto& l : wLinhas) wTexto.push_back(l[0].AsString() + "|" + l[1].AsString() + "|" + l[2].AsString());
      // A table created again starts empty.
      const std::vector<std::string> wEsperado =
          c.Mudanca.size() > 1 ? std::vector<std::string>{"1|2|B", "1|3|C"} : std::vector<std::string>{"1|1|A", "1|2|B", "1|3|C"};
      EXPECT_EQ(wTexto, wEsperado);
    }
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
  };
  const std::vector<std::string> cEsperado = {"1|A|-|-|-",           "2|B|10,0001|15/03/2023|77", "3|-|0,01|-|",
                                              "4|D|-|16/03/2023|78", "5||1234567,8912|17/03/2023|-", "6|F|0,01|-|"};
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
