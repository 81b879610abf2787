// Import staging: staged rows private to their connection and session, the cascade of a staged
// parent confined to session tables, children held until the confirm step, rollbacks, lock waits.

#include <gtest/gtest.h>

#include <memory>

#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/DAOFactory.h"
#include "support/BancoTeste.h"

using namespace escrita;

namespace {

class SessaoImportacaoTest : public ::testing::Test {
protected:
  teste::TBancoTeste FBanco;
  std::unique_ptr<TComponent> FDono = std::make_unique<TComponent>(nullptr);

  int64_t Conta(const std::string& prSQL) { return FBanco.Conexao().ValorSQL(prSQL).AsInt64(); }

  // A staged exit header manager (huge-file mode) with its own session.
  TDAOFactory* SaidasEncenadas(int prSessao = 0) {
    auto* d = TDAOFactory::Create(FDono.get(), "dmYKEmpresaCadastro", "tbMovimentoSaida", "OKA_EMP_TMOVSAI", 0,
                                  tpIntegracao, "");
    d->ConfiguraHugeFileForTpIntegracao(5000);
    d->SetSessaoImp(prSessao ? prSessao : d->GetSessaoHugeFile());
    return d;
  }

  static void Saida(TDAOFactory* d, int prEmp, int prChave, const std::string& prSerie) {
    d->Append();
    d->FN("BDCODEMP").SetAsInteger(prEmp);
    d->FN("BDCHAVE").SetAsInteger(prChave);
    d->FN("BDSERIE").SetAsString(prSerie);
    d->Post();
  }

  std::string SerieDaSessao(int prSessao) {
    return FBanco.Conexao()
        .ValorSQL("SELECT BDSERIE FROM TMP_OKA_EMP_TMOVSAI_TEMP WHERE BDSESSAO = " + std::to_string(prSessao))
        .AsString();
  }
};

}  // namespace

TEST_F(SessaoImportacaoTest, EachSessionsRowsAreUntouchedByAnothersEditOrDelete) {
  auto* A = SaidasEncenadas();
  auto* B = SaidasEncenadas();
  ASSERT_NE(A->FSessao, B->FSessao);
  Saida(A, 1, 1, "A");
  Saida(B, 1, 1, "B");
  A->CommitRetanning();
  B->CommitRetanning();
  // Session A reads its own row back, edits it and flushes.
  A->CommandText("select * from TMP_OKA_EMP_TMOVSAI_TEMP where BDSESSAO = " + std::to_string(A->FSessao));
  ASSERT_EQ(A->RecordCount(), 1);
  A->Edit();
  A->FN("BDSERIE").SetAsString("X");
  A->Post();
  A->CommitRetanning();
  EXPECT_EQ(SerieDaSessao(A->FSessao), "X");
  EXPECT_EQ(SerieDaSessao(B->FSessao), "B");
  // Then deletes it.
  A->CommandText("select * from TMP_OKA_EMP_TMOVSAI_TEMP where BDSESSAO = " + std::to_string(A->FSessao));
  A->Delete();
  A->CommitRetanning();
  EXPECT_EQ(Conta("SELECT COUNT(*) FROM TMP_OKA_EMP_TMOVSAI_TEMP WHERE BDSESSAO = " + std::to_string(A->FSessao)), 0);
  EXPECT_EQ(SerieDaSessao(B->FSessao), "B");
}

TEST_F(SessaoImportacaoTest, StagedRowsArePrivateToTheirConnectionAndNeverInTheDatabaseFile) {
  auto* A = SaidasEncenadas();
  Saida(A, 1, 1, "A");
  A->CommitRetanning();
  EXPECT_EQ(Conta("SELECT COUNT(*) FROM TMP_OKA_EMP_TMOVSAI_TEMP"), 1);
  auto wOutra = FBanco.NovaConexao();
  EXPECT_EQ(wOutra->ValorSQL("SELECT COUNT(*) FROM TMP_OKA_EMP_TMOVSAI_TEMP").AsInt64(), 0);
  // Session tables are connection-private temporary tables (relation type 4).
  EXPECT_EQ(wOutra->ValorSQL("SELECT COUNT(*) FROM RDB$RELATIONS WHERE RDB$RELATION_NAME STARTING WITH 'TMP_' AND "
                             "COALESCE(RDB$RELATION_TYPE, 0) = 0 AND RDB$VIEW_BLR IS NULL")
                .AsInt64(),
            0);
}
