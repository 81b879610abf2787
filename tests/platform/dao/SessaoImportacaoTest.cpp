// Import staging: staged rows private to their connection and session, the cascade of a staged
// parent confined to session tables, children held until the confirm step, rollbacks, lock waits.

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/DAOFactory.h"
#include "platform/kvt/dao/UtilImportacao_Padrao_Treeview.h"
#include "support/BancoTeste.h"

using namespace escrita;

namespace {

// Every test gets a fresh database and drives the managers against it, then reads the tables with
// plain SQL to see what was really written.
class SessaoImportacaoTest : public ::testing::Test {
protected:
  teste::TBancoTeste FBanco;
  // Owner of the managers the tests create and hold as raw pointers. It is declared after FBanco,
  // so it is destroyed first and the managers go while the database is still there.
  std::unique_ptr<TComponent> FDono = std::make_unique<TComponent>(nullptr);

  // Reads through the connection the managers write with. That matters for the TMP_ tables, whose
  // rows another connection does not see.
  int64_t Conta(const std::string& prSQL) { return FBanco.Conexao().ValorSQL(prSQL).AsInt64(); }

  // A staged exit header manager (huge-file mode) with its own session.
  TDAOFactory* SaidasEncenadas(int prSessao = 0) {
    auto* d = TDAOFactory::Create(FDono.get(), "dmYKEmpresaCadastro", "tbMovimentoSaida", "OKA_EMP_TMOVSAI", 0,
                                  tpIntegracao, "");
    d->ConfiguraHugeFileForTpIntegracao(5000);
    // Zero means that no session was given, and the manager then takes its own huge-file session
    // number. Two managers made this way hold different sessions.
    d->SetSessaoImp(prSessao ? prSessao : d->GetSessaoHugeFile());
    return d;
  }

  // For staged and tpMemory managers Post only queues the row, and CommitRetanning writes it. A
  // tpTable manager writes at Post, so a database error comes out of this call.
  static void Saida(TDAOFactory* d, int prEmp, int prChave, const std::string& prSerie) {
    d->Append();
    d->FN("BDCODEMP").SetAsInteger(prEmp);
    d->FN("BDCHAVE").SetAsInteger(prChave);
    d->FN("BDSERIE").SetAsString(prSerie);
    d->Post();
  }

  // Reads a single value, so it is meant for a session that holds exactly one staged exit.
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
  // Both exits below have company 1 and key 1, so the session number is all that tells them apart.
  // With equal sessions the rest of the test would prove nothing.
  ASSERT_NE(A->FSessao, B->FSessao);
  Saida(A, 1, 1, "A");
  Saida(B, 1, 1, "B");
  A->CommitRetanning();
  B->CommitRetanning();
  // Session A reads its own row back, edits it and flushes.
  A->CommandText("select * from TMP_OKA_EMP_TMOVSAI_TEMP where BDSESSAO = " + std::to_string(A->FSessao));
  // A flush empties the manager, so the row counted here comes from the select. Without the
  // session filter B's row would make it 2.
  ASSERT_EQ(A->RecordCount(), 1);
  A->Edit();
  A->FN("BDSERIE").SetAsString("X");
  A->Post();
  A->CommitRetanning();
  EXPECT_EQ(SerieDaSessao(A->FSessao), "X");
  // An update that found its row by company and key alone would have changed this one to X as
  // well.
  EXPECT_EQ(SerieDaSessao(B->FSessao), "B");
  // Then deletes it.
  A->CommandText("select * from TMP_OKA_EMP_TMOVSAI_TEMP where BDSESSAO = " + std::to_string(A->FSessao));
  // The select returned one row and the manager stands on it, so this deletes A's own exit; the
  // flush that follows carries it to the session table.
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
  // Opened after the flush, so the zero below cannot come from looking too early: the row is
  // already visible to the first connection.
  auto wOutra = FBanco.NovaConexao();
  EXPECT_EQ(wOutra->ValorSQL("SELECT COUNT(*) FROM TMP_OKA_EMP_TMOVSAI_TEMP").AsInt64(), 0);
  // Session tables are connection-private temporary tables (relation type 4).
  EXPECT_EQ(wOutra->ValorSQL("SELECT COUNT(*) FROM RDB$RELATIONS WHERE RDB$RELATION_NAME STARTING WITH 'TMP_' AND "
                             "COALESCE(RDB$RELATION_TYPE, 0) = 0 AND RDB$VIEW_BLR IS NULL")
                .AsInt64(),
            0);
}

namespace {

// A staged exit with a staged item child and a status child held in memory (as the outgoing-entry
// manager builds them in huge-file mode).
struct TSaidaComFilhos {
  // The pointers are borrowed: the exit belongs to the component given to CriaSaidaComFilhos, and
  // both children belong to the exit.
  TDAOFactory* Saida;
  TDAOFactory* Itens;
  TDAOFactory* Status;
};

// Builds the three managers as a tree. Creating the children with the exit as their owner is what
// ties them to it, so they must be created after it and made again if the exit manager is
// replaced.
TSaidaComFilhos CriaSaidaComFilhos(TComponent* prDono) {
  TSaidaComFilhos w{};
  w.Saida = TDAOFactory::Create(prDono, "dmYKEmpresaCadastro", "tbMovimentoSaida", "OKA_EMP_TMOVSAI", 0, tpIntegracao, "");
  w.Saida->ConfiguraHugeFileForTpIntegracao(5000);
  w.Saida->SetSessaoImp(w.Saida->GetSessaoHugeFile());
  w.Itens = TDAOFactory::Create(w.Saida, "dmYKEmpresaCadastro", "tbItens", "OKA_EMP_TMOVSAIITENS", 0, tpIntegracao, "");
  // The items get huge-file mode but no session of their own: their staged rows are later found
  // under the session number of the exit.
  w.Itens->ConfiguraHugeFileForTpIntegracao(5000);
  // Without the huge-file set-up this child has no staging: its rows stay pending in memory until
  // the confirm step writes them to the stored table.
  w.Status = TDAOFactory::Create(w.Saida, "dmYKEmpresaCadastro", "tbStatus", "OKA_EMP_TMOVSAISTATUS", 0, tpIntegracao, "");
  return w;
}

// Queues one exit with one item and one status row. The exit must be posted first, because the
// children take their company and key from the current exit.
void EncenaSaida(TSaidaComFilhos& s, int prChave, Currency prValorItem, Variant prInconsistente = Variant()) {
  s.Saida->Append();
  s.Saida->FN("BDCODEMP").SetAsInteger(1);
  s.Saida->FN("BDCHAVE").SetAsInteger(prChave);
  s.Saida->FN("BDSERIE").SetAsString("1");
  // The review's mark: null or 0 is a consistent exit, 1 an inconsistent one that is held back, 2
  // one set aside. Only consistent exits are copied to the stored tables.
  s.Saida->FN("BDINCONSISTENTE").SetAsVariant(prInconsistente);
  s.Saida->Post();
  // Only the item's own order number and value are set. BDCODEMP and BDCHAVE come from the parent,
  // which is how the stored children end up under keys 10 and 12 in the confirm test.
  s.Itens->Append();
  s.Itens->FN("BDORDEM").SetAsInteger(1);
  s.Itens->FN("BDVLRCONTAB").SetAsCurrency(prValorItem);
  s.Itens->Post();
  s.Status->Append();
  s.Status->FN("BDORDEMSTATUS").SetAsInteger(1);
  s.Status->FN("BDCODSTATUSLAN").SetAsInteger(2);
  s.Status->Post();
}

}  // namespace

// The stored and the staged exit share company 1 and key 1 on purpose: a cascade that ran by key
// over the stored tables would erase the two history rows.
TEST_F(SessaoImportacaoTest, RemovingAStagedExitLeavesTheStoredOneAndItsHistoryAndTakesItsStagedChildren) {
  TConexaoBanco& c = FBanco.Conexao();
  // Series G marks the stored exit. The staged one has series 1, so the last check can tell
  // whether the stored row was overwritten.
  c.ExecSQL("INSERT INTO OKA_EMP_TMOVSAI (BDCODEMP, BDCHAVE, BDSERIE) VALUES (1, 1, 'G')");
  c.ExecSQL("INSERT INTO OKA_EMP_TMOVSAISTATUS (BDCODEMP, BDCHAVE, BDORDEMSTATUS) VALUES (1, 1, 1)");
  c.ExecSQL("INSERT INTO OKA_EMP_TMOVSAISTATUS (BDCODEMP, BDCHAVE, BDORDEMSTATUS) VALUES (1, 1, 2)");
  auto s = CriaSaidaComFilhos(FDono.get());
  EncenaSaida(s, 1, Currency(100));
  // The packet flush writes only what goes to session tables: the status row waits in memory.
  s.Saida->CommitRetanning();
  EXPECT_EQ(Conta("SELECT COUNT(*) FROM OKA_EMP_TMOVSAISTATUS"), 2);
  EXPECT_EQ(Conta("SELECT COUNT(*) FROM TMP_OKA_EMP_TMOVSAIITENS_TEMP"), 1);
  // The status row is still counted as pending, which shows that the flush of its parent held it
  // back and did not lose it.
  EXPECT_EQ(s.Status->GetQtdPendentes(), 1);
  s.Status->CommitRetanning();  // nor does a flush of the held child itself
  EXPECT_EQ(Conta("SELECT COUNT(*) FROM OKA_EMP_TMOVSAISTATUS"), 2);

  // The review removes the staged exit.
  s.Saida->CommandText("select * from TMP_OKA_EMP_TMOVSAI_TEMP where BDSESSAO = " + std::to_string(s.Saida->FSessao));
  ASSERT_EQ(s.Saida->RecordCount(), 1);
  s.Saida->Delete();
  s.Saida->CommitRetanning();
  // The delete of the staged exit went down to its children, yet both stored status rows with the
  // same key are still there.
  EXPECT_EQ(Conta("SELECT COUNT(*) FROM OKA_EMP_TMOVSAISTATUS WHERE BDCODEMP = 1 AND BDCHAVE = 1"), 2);
  EXPECT_EQ(Conta("SELECT COUNT(*) FROM TMP_OKA_EMP_TMOVSAIITENS_TEMP"), 0);
  // The held status row must go with its exit. Left in memory, it would be written by the confirm
  // step as a third history row.
  EXPECT_EQ(s.Status->GetQtdPendentes(), 0);

  // With nothing left to confirm the step still answers true, and the checks below show that it
  // wrote nothing.
  EXPECT_TRUE(s.Saida->GravaTemporarioNaBase());
  EXPECT_EQ(Conta("SELECT COUNT(*) FROM OKA_EMP_TMOVSAIITENS"), 0);
  EXPECT_EQ(Conta("SELECT COUNT(*) FROM OKA_EMP_TMOVSAISTATUS"), 2);
  EXPECT_EQ(c.ValorSQL("SELECT BDSERIE FROM OKA_EMP_TMOVSAI WHERE BDCODEMP = 1 AND BDCHAVE = 1").AsString(), "G");
}

// Three exits with items of 100, 200 and 300 go through the confirm step; the middle one is marked
// inconsistent and must stay out together with its children.
TEST_F(SessaoImportacaoTest, TheConfirmStepCopiesOnlyConsistentRowsWithTheirChildren) {
  auto s = CriaSaidaComFilhos(FDono.get());
  EncenaSaida(s, 10, Currency(100));
  EncenaSaida(s, 11, Currency(200), Variant(1));  // marked inconsistent by the review
  // An explicit 0 counts as consistent, just like the null mark of exit 10.
  EncenaSaida(s, 12, Currency(300), Variant(0));
  s.Saida->CommitRetanning();
  EXPECT_EQ(Conta("SELECT COUNT(*) FROM OKA_EMP_TMOVSAI"), 0);
  EXPECT_EQ(Conta("SELECT COUNT(*) FROM OKA_EMP_TMOVSAISTATUS"), 0);
  EXPECT_TRUE(s.Saida->GravaTemporarioNaBase());
  EXPECT_EQ(Conta("SELECT COUNT(*) FROM OKA_EMP_TMOVSAI"), 2);
  EXPECT_EQ(Conta("SELECT COUNT(*) FROM OKA_EMP_TMOVSAI WHERE BDCHAVE = 11"), 0);
  // 100 + 300: the item of the inconsistent exit would have made it 600.
  EXPECT_EQ(Conta("SELECT SUM(BDVLRCONTAB) FROM OKA_EMP_TMOVSAIITENS"), 400);
  // Keys 10 + 12. This shows both that the status rows held in memory are written now and that
  // each carries the key of its own exit; a row for exit 11 would give 33.
  EXPECT_EQ(Conta("SELECT SUM(BDCHAVE) FROM OKA_EMP_TMOVSAISTATUS"), 22);
  // Nothing of the session is left staged.
  EXPECT_EQ(Conta("SELECT COUNT(*) FROM TMP_OKA_EMP_TMOVSAI_TEMP"), 0);
  // Exit 11 was not copied, but its staged rows are gone too: called directly, the confirm step
  // empties the session. Only the review without a screen keeps inconsistent rows, as the next
  // test shows.
  EXPECT_EQ(Conta("SELECT COUNT(*) FROM TMP_OKA_EMP_TMOVSAIITENS_TEMP"), 0);
}

TEST_F(SessaoImportacaoTest, AReviewWithoutAScreenLeavesTheInconsistentRowsStagedAndListed) {
  // The second run uses new managers and new keys (200 and 201 after 100 and 101) while the exit
  // held by the first run is still in the session tables. The staged counts are therefore filtered
  // by session.
  for (int wRun = 1; wRun <= 2; ++wRun) {
    auto s = CriaSaidaComFilhos(FDono.get());
    s.Saida->SetDescricaoTreeViewImportacao("Lançamentos de saída");
    const int k = wRun * 100;
    EncenaSaida(s, k, Currency(100));
    EncenaSaida(s, k + 1, Currency(200), Variant(1));  // inconsistent
    s.Saida->CommitRetanning();
    TUtilImportacao_Padrao_Treeview u(nullptr);
    u.SetListaDAO({s.Saida});
    // Must be set before ExecutaImportacao. It makes the review keep inconsistent exits and list
    // them, where the review further down, which leaves it unset, discards them.
    u.SetSemTela(true);
    ASSERT_TRUE(u.ExecutaImportacao());
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM OKA_EMP_TMOVSAI WHERE BDCHAVE = " + std::to_string(k)), 1);
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM OKA_EMP_TMOVSAI WHERE BDCHAVE = " + std::to_string(k + 1)), 0);
    // The inconsistent exit stays staged with its item, for a later run; one line tells so.
    const std::string S = std::to_string(s.Saida->FSessao);
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM TMP_OKA_EMP_TMOVSAI_TEMP WHERE BDSESSAO = " + S), 1);
    // Asks for the key of the held exit, so an item left behind by the consistent exit could not
    // pass for it.
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM TMP_OKA_EMP_TMOVSAIITENS_TEMP WHERE BDSESSAO = " + S +
                    " AND BDCHAVE = " + std::to_string(k + 1)),
              1);
    ASSERT_EQ(u.GetLinhasRetidas().size(), 1u);
    EXPECT_EQ(u.GetLinhasRetidas()[0], "Lançamentos de saída: 1 documento(s) inconsistente(s) mantido(s) na importação.");
    // With a screen the same review empties the session.
    auto t = CriaSaidaComFilhos(FDono.get());
    // Key k + 50 meets neither k nor k + 1, and this exit has a session of its own, so the held
    // exit above does not disturb the counts.
    EncenaSaida(t, k + 50, Currency(100), Variant(1));
    t.Saida->CommitRetanning();
    TUtilImportacao_Padrao_Treeview v(nullptr);
    v.SetListaDAO({t.Saida});
    ASSERT_TRUE(v.ExecutaImportacao());
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM TMP_OKA_EMP_TMOVSAI_TEMP WHERE BDSESSAO = " + std::to_string(t.Saida->FSessao)), 0);
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM OKA_EMP_TMOVSAI WHERE BDCHAVE = " + std::to_string(k + 50)), 0);
  }
  // Each run stores one item of 100, so two runs give 200. The items of the held exits (200 each)
  // and of the discarded ones (100 each) must not appear.
  EXPECT_EQ(Conta("SELECT SUM(BDVLRCONTAB) FROM OKA_EMP_TMOVSAIITENS"), 200);
}

// A row set aside (mark 2: its stored row stays as it is) is neither written nor held, staged or in
// memory alike: the review without a screen lists only the rows it holds (mark 1), by the same
// count whichever way the rows were kept, and writes neither; each run twice.
TEST_F(SessaoImportacaoTest, ARowSetAsideIsNotListedAsHeldStagedOrInMemory) {
  // One case: the marks of the exits queued after a consistent one, and how many are to be
  // reported as held, which is the number of marks equal to 1.
  struct TMarcas {
    const char* FNome;
    std::vector<int> FMarcas;  // of the exits after a consistent one
    size_t FRetidas;
  };
  // In the last case the held exit stands between two set aside. Counting every marked exit would
  // give 3, where 1 is expected.
  const TMarcas cCasos[] = {{"one held", {1}, 1}, {"one set aside", {2}, 0}, {"one held, two set aside", {2, 1, 2}, 1}};
  // Never reset, so each run works on its own range of keys, from wPrimeira to k - 1, and rows
  // stored by earlier runs stay out of its counts.
  int k = 1000;
  for (const TMarcas& c : cCasos)
    for (const bool wEncenada : {true, false})
      for (int wRun = 1; wRun <= 2; ++wRun) {
        SCOPED_TRACE(std::string(c.FNome) + (wEncenada ? ", staged" : ", in memory") + ", run " + std::to_string(wRun));
        auto s = CriaSaidaComFilhos(FDono.get());
        if (!wEncenada) {
          // Replaces the staged exit manager with one that has no huge-file set-up, so its rows
          // stay in memory. The manager it replaces stays with FDono, unused. The select below is
          // there for its columns and brings no stored exit.
          s.Saida = TDAOFactory::Create(FDono.get(), "dmYKEmpresaCadastro", "tbMovimentoSaida", "OKA_EMP_TMOVSAI", 0,
                                        tpIntegracao, "");
          // In memory the import's mark is a column of the import's structure.
          s.Saida->CommandText("select S.*, cast(null as integer) as BDINCONSISTENTE from OKA_EMP_TMOVSAI S where "
                               "S.BDCODEMP is null");
          // The children have to be created again under the new exit manager, because those made
          // before belong to the old one and would not follow its rows.
          s.Itens = TDAOFactory::Create(s.Saida, "dmYKEmpresaCadastro", "tbItens", "OKA_EMP_TMOVSAIITENS", 0,
                                        tpIntegracao, "");
          s.Status = TDAOFactory::Create(s.Saida, "dmYKEmpresaCadastro", "tbStatus", "OKA_EMP_TMOVSAISTATUS", 0,
                                         tpIntegracao, "");
        }
        s.Saida->SetDescricaoTreeViewImportacao("Lançamentos de saída");
        const int wPrimeira = k;
        EncenaSaida(s, k++, Currency(100));
        for (int m : c.FMarcas) EncenaSaida(s, k++, Currency(200), Variant(m));
        // In the other mode nothing is flushed, and the review receives exits that are still in
        // memory.
        if (wEncenada) s.Saida->CommitRetanning();
        TUtilImportacao_Padrao_Treeview u(nullptr);
        u.SetListaDAO({s.Saida});
        u.SetSemTela(true);
        ASSERT_TRUE(u.ExecutaImportacao()) << u.GetErroExecucao();
        // Only the consistent exit is written, with its item.
        EXPECT_EQ(Conta("SELECT COUNT(*) FROM OKA_EMP_TMOVSAI WHERE BDCHAVE BETWEEN " + std::to_string(wPrimeira) +
                        " AND " + std::to_string(k - 1)),
                  1);
        // The range holds one stored exit and the first key is stored, so together the two counts
        // prove that no marked exit was written.
        EXPECT_EQ(Conta("SELECT COUNT(*) FROM OKA_EMP_TMOVSAI WHERE BDCHAVE = " + std::to_string(wPrimeira)), 1);
        EXPECT_EQ(Conta("SELECT COUNT(*) FROM OKA_EMP_TMOVSAIITENS WHERE BDCHAVE BETWEEN " + std::to_string(wPrimeira) +
                        " AND " + std::to_string(k - 1)),
                  1);
        const auto& l = u.GetLinhasRetidas();
        // The two ways report differently: a staged review gives one line that carries the count,
        // while for rows in memory the number of lines is compared with the number of held exits.
        if (wEncenada) {
          // An assertion that stops the test, since the next step reads the first line of the
          // list.
          ASSERT_EQ(l.size(), c.FRetidas ? 1u : 0u) << ::testing::PrintToString(l);
          if (c.FRetidas) {
            EXPECT_EQ(l[0], "Lançamentos de saída: " + std::to_string(c.FRetidas) +
                                " documento(s) inconsistente(s) mantido(s) na importação.");
          }
        } else {
          EXPECT_EQ(l.size(), c.FRetidas) << ::testing::PrintToString(l);
        }
      }
}

// The review without a screen lists what its session holds once the commit is done, whatever it
// read before it: a held exit still in the last packet in memory when the commit starts (it goes to
// the session first), and the same review run again over the same session after a run that held
// nothing, or after one that held an exit.
TEST_F(SessaoImportacaoTest, TheHeldRowsListedAreThoseTheSessionKeepsAfterTheCommit) {
  // One run of the review. FRetidas is what the session holds after it, including exits held by
  // earlier runs, and not just those staged for this one.
  struct TVez {
    std::vector<int> FMarcas;  // of the exits staged for the run (0: consistent)
    bool FNaSessao;            // written to the session before the run, else still in memory
    size_t FRetidas;
  };
  struct TCaso {
    const char* FNome;
    std::vector<TVez> FVezes;
  };
  // In the last case run 1 stores one exit and holds one; run 2 stages only a consistent exit, yet
  // still reports 1, because the exit held by run 1 is still in the session.
  const TCaso cCasos[] = {
      {"held exit in memory", {{{0, 1}, false, 1}}},
      {"a run that held nothing, then one that holds", {{{0}, true, 0}, {{0, 1}, true, 1}}},
      {"a run that held, then one that holds nothing more", {{{0, 1}, true, 1}, {{0}, true, 1}}},
  };
  int k = 2000;
  for (const TCaso& c : cCasos) {
    SCOPED_TRACE(c.FNome);
    // The managers and the review object are created once per case and reused by its runs, so
    // whatever a run leaves in the session or in the object meets the next one.
    auto s = CriaSaidaComFilhos(FDono.get());
    s.Saida->SetDescricaoTreeViewImportacao("Lançamentos de saída");
    TUtilImportacao_Padrao_Treeview u(nullptr);
    u.SetListaDAO({s.Saida});
    u.SetSemTela(true);
    // Starts from the rows already stored, because earlier cases wrote to the same table.
    int64_t wGuardadas = Conta("SELECT COUNT(*) FROM OKA_EMP_TMOVSAI");
    for (size_t v = 0; v < c.FVezes.size(); ++v) {
      SCOPED_TRACE("run " + std::to_string(v + 1));
      const TVez& wVez = c.FVezes[v];
      for (int m : wVez.FMarcas) EncenaSaida(s, k++, Currency(100), m ? Variant(m) : Variant());
      // When this is skipped, the exits are still in the manager's memory when the review starts,
      // and a count taken before the commit's own flush would miss the held one.
      if (wVez.FNaSessao) s.Saida->CommitRetanning();
      ASSERT_TRUE(u.ExecutaImportacao()) << u.GetErroExecucao();
      // Relies on each run in the table above having exactly one mark 0, the only exit that may be
      // stored.
      wGuardadas += 1;
      EXPECT_EQ(Conta("SELECT COUNT(*) FROM OKA_EMP_TMOVSAI"), wGuardadas);
      const auto& l = u.GetLinhasRetidas();
      // The list must be replaced on each run: if it grew, the second run of the last case would
      // show two lines.
      ASSERT_EQ(l.size(), wVez.FRetidas ? 1u : 0u) << ::testing::PrintToString(l);
      if (wVez.FRetidas) {
        EXPECT_EQ(l[0], "Lançamentos de saída: " + std::to_string(wVez.FRetidas) +
                            " documento(s) inconsistente(s) mantido(s) na importação.");
      }
      // Compares the report with the table itself, so the listed count cannot come from an earlier
      // reading.
      EXPECT_EQ(Conta("SELECT COUNT(*) FROM TMP_OKA_EMP_TMOVSAI_TEMP WHERE BDSESSAO = " +
                      std::to_string(s.Saida->FSessao) + " AND BDINCONSISTENTE = 1"),
                static_cast<int64_t>(wVez.FRetidas));
    }
  }
}

TEST_F(SessaoImportacaoTest, ARollbackOfTheCallersTransactionMakesItsRowsPendingAgain) {
  TConexaoBanco& c = FBanco.Conexao();
  // Created without an owner, so the unique_ptr frees it; h belongs to FDono. The pair covers both
  // targets, since m writes to the stored table and h to its session table.
  std::unique_ptr<TDAOFactory> m(
      TDAOFactory::Create(nullptr, "dmYKEmpresaCadastro", "tbMovimentoSaida", "OKA_EMP_TMOVSAI", 0, tpMemory, ""));
  auto* h = SaidasEncenadas();
  for (int k = 1; k <= 3; ++k) {
    Saida(m.get(), 1, k, "M");
    Saida(h, 1, k, "H");
  }
  c.StartTransaction();
  m->CommitRetanning();
  h->CommitRetanning();
  // The flush has written the rows inside the caller's transaction and already counts them as
  // done, although that transaction can still fail.
  EXPECT_EQ(m->GetQtdPendentes(), 0);
  EXPECT_EQ(h->GetQtdPendentes(), 0);
  c.Rollback();
  // The rollback took the rows out of both tables, so the managers must queue them again;
  // otherwise they would exist nowhere and the retry would store nothing.
  EXPECT_EQ(m->GetQtdPendentes(), 3);
  EXPECT_EQ(h->GetQtdPendentes(), 3);
  EXPECT_EQ(Conta("SELECT COUNT(*) FROM OKA_EMP_TMOVSAI"), 0);
  EXPECT_EQ(Conta("SELECT COUNT(*) FROM TMP_OKA_EMP_TMOVSAI_TEMP"), 0);
  // The retry stores every row once.
  m->CommitRetanning();
  h->CommitRetanning();
  EXPECT_EQ(Conta("SELECT COUNT(*) FROM OKA_EMP_TMOVSAI"), 3);
  EXPECT_EQ(Conta("SELECT COUNT(*) FROM TMP_OKA_EMP_TMOVSAI_TEMP"), 3);
  // After a flush that holds, the staged manager keeps no rows in memory. Reading them back takes
  // a select on the session table.
  EXPECT_EQ(h->RecordCount(), 0);
  // A committed transaction keeps them written.
  Saida(m.get(), 1, 4, "M");
  c.StartTransaction();
  m->CommitRetanning();
  c.Commit();
  // The commit settles the rows: only the new exit 4 was pending, and the total goes from 3 to 4
  // with no earlier row written again.
  EXPECT_EQ(m->GetQtdPendentes(), 0);
  EXPECT_EQ(Conta("SELECT COUNT(*) FROM OKA_EMP_TMOVSAI"), 4);
}

TEST_F(SessaoImportacaoTest, AFailedWriteInsideTheCallersTransactionLeavesNothingOfItselfThere) {
  TConexaoBanco& c = FBanco.Conexao();
  c.ExecSQL("INSERT INTO OKA_EMP_TMOVSAI (BDCODEMP, BDCHAVE) VALUES (1, 2)");
  std::unique_ptr<TDAOFactory> m(
      TDAOFactory::Create(nullptr, "dmYKEmpresaCadastro", "tbMovimentoSaida", "OKA_EMP_TMOVSAI", 0, tpMemory, ""));
  Saida(m.get(), 1, 1, "M");
  // Key 1 could be stored by itself, so the flush fails only after a row that could have been
  // written.
  Saida(m.get(), 1, 2, "M");  // collides with the stored row
  c.StartTransaction();
  EXPECT_THROW(m->CommitRetanning(), EDatabaseError);
  // The caller commits in spite of the error. The count of 1 below shows that the failed flush
  // took back its own work, since exit 1 would otherwise be stored by this commit.
  c.Commit();
  EXPECT_EQ(Conta("SELECT COUNT(*) FROM OKA_EMP_TMOVSAI"), 1);
  // Both rows are pending again, also the one that did not collide, so a later attempt starts from
  // the full set.
  EXPECT_EQ(m->GetQtdPendentes(), 2);
}

TEST_F(SessaoImportacaoTest, AWriteToARowAnotherTransactionHoldsFailsWithinTheTimeOutNamingTheTable) {
  TConexaoBanco& c = FBanco.Conexao();
  c.ExecSQL("INSERT INTO OKA_EMP_TMOVSAI (BDCODEMP, BDCHAVE, BDSERIE) VALUES (1, 1, 'A')");
  EXPECT_EQ(c.GetEsperaBloqueio(), 5);
  // Lowered from the default of 5, which would exceed the limit of 4 seconds checked at the end.
  c.SetEsperaBloqueio(1);
  auto wOutra = FBanco.NovaConexao();
  wOutra->StartTransaction();
  // The update is left uncommitted, so the other transaction keeps the row locked while the
  // manager tries to write it.
  wOutra->ExecSQL("UPDATE OKA_EMP_TMOVSAI SET BDSERIE = 'B' WHERE BDCHAVE = 1");
  std::unique_ptr<TDAOFactory> d(
      TDAOFactory::Create(nullptr, "dmYKEmpresaCadastro", "tbMovimentoSaida", "OKA_EMP_TMOVSAI", 0, tpTable, ""));
  ASSERT_TRUE(d->SearchKey("BDCODEMP;BDCHAVE", {Variant(1), Variant(1)}));
  d->Edit();
  d->FN("BDSERIE").SetAsString("C");
  auto t0 = std::chrono::steady_clock::now();
  try {
    d->Post();
    // Needed because a Post that went through would skip the catch block, and the test would pass
    // without having checked a message.
    ADD_FAILURE() << "the write did not fail";
  } catch (const EDatabaseError& e) {
    std::string m = e.Message();
    // rfind with position 0 tests that the message starts with this text; what the database adds
    // may follow, on the same line.
    EXPECT_EQ(m.rfind("Registro em uso por outro usuário na tabela OKA_EMP_TMOVSAI", 0), 0u) << m;
    EXPECT_EQ(m.find('\n'), std::string::npos) << m;
  }
  EXPECT_LT(std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count(), 4.0);
  // A rollback and not a commit, so B is never stored and the row is free with its old value.
  wOutra->Rollback();
  // Post is called again without Edit or a new value: the failed write left the manager in its
  // edit, with C still in the field.
  d->Post();  // once the other transaction is over the edit goes through
  EXPECT_EQ(c.ValorSQL("SELECT BDSERIE FROM OKA_EMP_TMOVSAI WHERE BDCHAVE = 1").AsString(), "C");
}

TEST_F(SessaoImportacaoTest, DatabaseErrorsAreOneLineNamingTheTableAndNeverTheStatement) {
  TConexaoBanco& c = FBanco.Conexao();
  c.ExecSQL("INSERT INTO OKA_EMP_TMOVSAI (BDCODEMP, BDCHAVE) VALUES (1, 2)");
  std::unique_ptr<TDAOFactory> d(
      TDAOFactory::Create(nullptr, "dmYKEmpresaCadastro", "tbMovimentoSaida", "OKA_EMP_TMOVSAI", 0, tpTable, ""));
  // If one of the statements raised nothing, its message would lack the expected beginning and the
  // checks below would fail, so the catch blocks need no failure call of their own.
  std::string wDao, wSQL;
  try {
    Saida(d.get(), 1, 2, "A");
  } catch (const EDatabaseError& e) {
    wDao = e.Message();
  }
  try {
    // A null in a key column is refused for another reason than a duplicate, so this error gets
    // the general text, which still names the table. It also covers a statement run directly on
    // the connection.
    c.ExecSQL("INSERT INTO OKA_EMP_TMOVDEMAISDOC_F100 (BDCODEMP, BDCHAVE) VALUES (1, NULL)");
  } catch (const EDatabaseError& e) {
    wSQL = e.Message();
  }
  // The message names the key columns with the values of the refused row, 1 and 2, which were set
  // through the manager.
  EXPECT_EQ(wDao.rfind("Registro duplicado na tabela OKA_EMP_TMOVSAI: já existe a chave BDCODEMP = 1, BDCHAVE = 2.", 0), 0u)
      << wDao;
  EXPECT_NE(wDao.find("violation of PRIMARY or UNIQUE KEY"), std::string::npos) << wDao;  // the database's own text
  EXPECT_EQ(wSQL.rfind("Erro do banco de dados na tabela OKA_EMP_TMOVDEMAISDOC_F100.", 0), 0u) << wSQL;
  for (const std::string& m : {wDao, wSQL}) {
    EXPECT_EQ(m.find('\n'), std::string::npos) << m;
    EXPECT_EQ(m.find("INSERT"), std::string::npos) << m;
  }
}

TEST_F(SessaoImportacaoTest, CodePointsWindows1252LeavesUndefinedAreStoredTransliteratedAndLookupsFindNothing) {
  std::unique_ptr<TDAOFactory> d(
      TDAOFactory::Create(nullptr, "dmYKEmpresaCadastro", "tbMovimentoSaida", "OKA_EMP_TMOVSAI", 0, tpTable, ""));
  d->Append();
  d->FN("BDCODEMP").SetAsInteger(1);
  d->FN("BDCHAVE").SetAsInteger(1);
  // Five code points without a place in Windows-1252 between two letters that have one. Each
  // becomes a single question mark, so seven characters go in and seven come out, with the
  // accented letter intact.
  d->FN("BDCHAVENFE").SetAsString("a\u0081\u008D\u008F\u0090\u009Dé");
  d->Post();
  TConexaoBanco& c = FBanco.Conexao();
  EXPECT_EQ(c.ValorSQL("SELECT BDCHAVENFE FROM OKA_EMP_TMOVSAI").AsString(), "a?????é");
  // A lookup with text the code page cannot hold finds nothing instead of raising.
  EXPECT_TRUE(c.ConsultaSQL("SELECT BDCHAVE FROM OKA_EMP_TMOVSAI WHERE BDSERIE = '😀'").empty());
  std::unique_ptr<TDAOFactory> q(
      TDAOFactory::Create(nullptr, "dmYKEmpresaConsulta", "tbMovimentoSaida", "OKA_EMP_TMOVSAI", 0, tpTable, ""));
  // The same lookup through a manager: first a LIKE written by hand, then the statement that
  // GetSQLConsultaF9 builds from the search text. Both must open and count zero rows.
  q->CommandText("select * from OKA_EMP_TMOVSAI where BDSERIE like '%😀%'");
  EXPECT_EQ(q->RecordCount(), 0);
  q->CommandText(q->GetSQLConsultaF9("BDCHAVE", "😀", true, false, 0, true, "BDSERIE", ""));
  EXPECT_EQ(q->RecordCount(), 0);
}

TEST_F(SessaoImportacaoTest, MasterFieldsAreCheckedColumnNamesOfTheChild) {
  TConexaoBanco& c = FBanco.Conexao();
  std::unique_ptr<TDAOFactory> p(
      TDAOFactory::Create(nullptr, "dmYKEmpresaCadastro", "tbMovimentoSaida", "OKA_EMP_TMOVSAI", 0, tpTable, ""));
  // The child belongs to p, so it must not be used or deleted once p is gone.
  auto* f = TDAOFactory::Create(p.get(), "dmYKEmpresaCadastro", "tbStatus", "OKA_EMP_TMOVSAISTATUS", 0, tpTable, "");
  // Bad lists of four kinds: a condition before a name, a condition after a valid name, a column
  // the table lacks, and a name followed by SQL punctuation. The second shows that every part of
  // the list is checked, not just the first.
  for (const char* wRuim : {"1=1 OR BDCHAVE", "BDCODEMP;BDCHAVE OR 1=1", "BDNAOEXISTE", "BDCHAVE)--"}) {
    SCOPED_TRACE(wRuim);
    EXPECT_THROW(f->SetMasterFields(wRuim), EDatabaseError);
  }
  // Letter case and the blank after the semicolon do not matter: the link made here is the one the
  // counts below depend on.
  f->SetMasterFields("bdCodEmp; BDCHAVE");
  c.ExecSQL("INSERT INTO OKA_EMP_TMOVSAI (BDCODEMP, BDCHAVE) VALUES (1, 1)");
  c.ExecSQL("INSERT INTO OKA_EMP_TMOVSAI (BDCODEMP, BDCHAVE) VALUES (1, 2)");
  c.ExecSQL("INSERT INTO OKA_EMP_TMOVSAISTATUS (BDCODEMP, BDCHAVE, BDORDEMSTATUS) VALUES (1, 1, 1)");
  c.ExecSQL("INSERT INTO OKA_EMP_TMOVSAISTATUS (BDCODEMP, BDCHAVE, BDORDEMSTATUS) VALUES (1, 2, 1)");
  ASSERT_TRUE(p->SearchKey("BDCODEMP;BDCHAVE", {Variant(1), Variant(1)}));
  // Two status rows are stored, one for each header. The child shows only the row of the header
  // that SearchKey found.
  EXPECT_EQ(f->RecordCount(), 1);
  p->Delete();  // removes the children of this header only
  EXPECT_EQ(Conta("SELECT COUNT(*) FROM OKA_EMP_TMOVSAISTATUS WHERE BDCHAVE = 2"), 1);
  // One row in total, and the check above says it belongs to header 2, so the status row of header
  // 1 was deleted with it.
  EXPECT_EQ(Conta("SELECT COUNT(*) FROM OKA_EMP_TMOVSAISTATUS"), 1);
}
