// Payroll notes of an entry's withheld INSS on a copy of the template database: the note value
// and percentage, the contribution note queued with the save and its re-save, the link removal.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "entries/items/uLancamentoItemPadraoDB.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/ContabilizacaoMGR.h"
#include "platform/kvt/dao/DAOFactory.h"
#include "platform/rtl/SysUtils.h"
#include "support/BancoTeste.h"

namespace escrita {
namespace item_folha_inss_test {

// Both functions are static and work on plain values, so no database is needed. The value returned
// by the first is the base of the percentage in the second.
TEST(ItemFolhaINSSPercentual, NoteValueLessMaterialsAndSubcontractsAndItsPercentage) {
  // 1000 less 200 and 300 leaves 500, and 55 of 500 is 11%. A base of 0 or below gives 0%: with
  // 900 and 400 deducted the value is -300, returned as it is, and the percentage is still 0.
  struct {
    Currency Nota, Materiais, Sub, INSS, Valor, Perc;
  } wCasos[] = {
      {Currency(1000), Currency(200), Currency(300), Currency(55), Currency(500), Currency(11)},
      {Currency(1000), Currency(0), Currency(0), Currency::Parse("110.00"), Currency(1000), Currency(11)},
      // Materials and subcontracts take the whole note: percentage 0, no division by zero.
      {Currency(1000), Currency(600), Currency(400), Currency(55), Currency(0), Currency(0)},
      {Currency(1000), Currency(900), Currency(400), Currency(55), Currency(-300), Currency(0)},
  };
  for (const auto& c : wCasos) {
    const Currency wValor = TLancamentoItemPadraoMGR::GetValorNotaINSS(c.Nota, c.Materiais, c.Sub);
    EXPECT_EQ(wValor, c.Valor);
    EXPECT_EQ(TLancamentoItemPadraoMGR::GetPercRetencaoINSS(c.INSS, wValor), c.Perc);
  }
}

// The accounting manager only queues SQL; nothing is in the tables until a transaction runs the
// queue. Grava does both steps, while the failure test does them apart.
class ItemFolhaINSS : public ::testing::Test {
protected:
  teste::TBancoTeste FBanco;
  std::unique_ptr<TComponent> FDono = std::make_unique<TComponent>(nullptr);
  TDAOFactory* FDAO = nullptr;

  int64_t Valor(const std::string& s) { return FBanco.Conexao().ValorSQL(s).AsInt64Def(); }
  // The data object is created at the first use in a test and then kept. The 100 given here is the
  // BDTIPOLAN looked for in the saved note.
  TContabilizacaoMGR& Contab() {
    if (!FDAO)
      FDAO = TDAOFactory::Create(FDono.get(), "dmYKEmpresaCadastro", "TBQNAB_EMPRESAS_TLAN", "QNAB_EMPRESAS_TLAN", 0,
                                 tpTable, "");
    return *FDAO->Criar_Contabilizacao(100);
  }
  static TNotaContribuicaoFolha Nota(Currency prINSS, bool prEntrada = true) {
    TNotaContribuicaoFolha n;
    n.Empresa = 1;
    n.ChaveEntrada = 15;
    n.Entrada = prEntrada;
    n.Referencia = 202403;
    // The quote in the number has to survive the SQL text that is queued, which is why the check
    // below looks for '12''3'.
    n.NotaFiscal = "12'3";
    n.CodTer = 5;
    n.DataEmissao = EncodeDate(2024, 3, 5);
    n.ValorINSS = prINSS;
    return n;
  }
  // Returns the note's key, which is known before anything is written. The queue then runs inside
  // one transaction; without the Commit the note and its link would not stay.
  int Grava(const TNotaContribuicaoFolha& prNota) {
    TContabilizacaoMGR& c = Contab();
    const int wChave = TLancamentoItemPadraoMGR::AddNotaContribuicaoFolha(c, prNota);
    TEscopoTransacao t(FBanco.Conexao());
    c.ExecutaInsert_Adicional();
    t.Commit();
    return wChave;
  }
};

// The link table ties the entry to its note. On the second save the link leads back to the same
// key, so the note is rewritten and neither table grows.
TEST_F(ItemFolhaINSS, SaveWritesTheNoteAndItsLinkAndAReSaveKeepsOneNote) {
  const int wChave = Grava(Nota(Currency(55)));
  ASSERT_GT(wChave, 0);
  EXPECT_EQ(Valor("select count(*) from TOL_OKA_EMP_TENTINSSCONT where BDCODEMP = 1 and BDCHAVEYK = 15 and "
                  "BDCHAVERH = " +
                  std::to_string(wChave)),
            1);
  EXPECT_EQ(Valor("select count(*) from HDWF_EMP_TNFCONT where BDCODEMP = 1 and BDREFNF = 202403 and BDNOTAFISCAL "
                  "= '12''3' and BDTIPONF = 0 and BDCODTER = 5 and BDDATAEMINF = '2024-03-05' and BDVALNF = 55 "
                  "and BDTIPOLAN = 100 and BDCODCENTRO is null"),
            1);

  // Re-save with another value: the same note is rewritten.
  const int wChave2 = Grava(Nota(Currency(66)));
  EXPECT_EQ(wChave2, wChave);
  EXPECT_EQ(Valor("select count(*) from HDWF_EMP_TNFCONT where BDCODEMP = 1"), 1);
  // Valor reads an integer, so the decimal column is cast in the query before it is compared with
  // 66.
  EXPECT_EQ(Valor("select cast(BDVALNF as integer) from HDWF_EMP_TNFCONT where BDCODEMP = 1"), 66);
  EXPECT_EQ(Valor("select count(*) from TOL_OKA_EMP_TENTINSSCONT where BDCODEMP = 1 and BDCHAVEYK = 15"), 1);
}

TEST_F(ItemFolhaINSS, ServiceEntriesUseTheirLinkTableAndAFailureLeavesNothing) {
  // With Entrada false the link goes to the services table, and the table of incoming entries
  // stays empty.
  const int wChave = Grava(Nota(Currency(10), false));
  EXPECT_EQ(Valor("select count(*) from TOL_OKA_EMP_TSERINSSCONT where BDCHAVEYK = 15 and BDCHAVERH = " +
                  std::to_string(wChave)),
            1);
  EXPECT_EQ(Valor("select count(*) from TOL_OKA_EMP_TENTINSSCONT"), 0);

  // A statement of the save that fails rolls the note back with it.
  TContabilizacaoMGR& c = Contab();
  auto n = Nota(Currency(20));
  n.ChaveEntrada = 16;
  TLancamentoItemPadraoMGR::AddNotaContribuicaoFolha(c, n);
  // The column doesn't exist, so the statement is accepted into the queue and fails when it runs,
  // after the note of entry 16 was queued ahead of it.
  c.AddInsert_Adicional("insert into TOL_OKA_EMP_TENTINSSCONT (BDNADA) values (1);");
  EXPECT_ANY_THROW({
    TEscopoTransacao t(FBanco.Conexao());
    c.ExecutaInsert_Adicional();
    t.Commit();
  });
  // The one note left is that of the first, committed save. The exception leaves the scope before
  // Commit, so the note of entry 16 is undone with the failed statement.
  EXPECT_EQ(Valor("select count(*) from HDWF_EMP_TNFCONT"), 1);
  EXPECT_EQ(Valor("select count(*) from TOL_OKA_EMP_TENTINSSCONT"), 0);
}

// Two entries of the same company have links. The deletion for entry 15 must leave that of 16, so
// one row remains.
TEST_F(ItemFolhaINSS, RemovalDeletesOnlyTheEntrysLinks) {
  FBanco.Conexao().ExecSQL("insert into TOL_OKA_EMP_TSAIINSS (BDCODEMP, BDCHAVEYK, BDCHAVERH) values (1, 15, 7)");
  FBanco.Conexao().ExecSQL("insert into TOL_OKA_EMP_TSAIINSS (BDCODEMP, BDCHAVEYK, BDCHAVERH) values (1, 16, 8)");
  const std::string w = TLancamentoItemPadraoMGR::SQLApagarLancamentoFolha("TOL_OKA_EMP_TSAIINSS", 1, 15);
  EXPECT_EQ(w, "DELETE FROM TOL_OKA_EMP_TSAIINSS WHERE BDCODEMP = 1 AND BDCHAVEYK = 15;");
  FBanco.Conexao().ExecSQL(w);
  EXPECT_EQ(Valor("select count(*) from TOL_OKA_EMP_TSAIINSS"), 1);

  using T = TLancamentoItemPadraoMGR::TTipoItemFolha;
  // The second number matters for services: 0 gives the INSS table and 1 the contribution table,
  // while 2 has none and answers null.
  const struct {
    T Tipo;
    int TipoLanc;
    const char* Tabela;
  } wCasos[] = {{T::Entrada, 0, "TOL_OKA_EMP_TENTINSSCONT"}, {T::Saida, 0, "TOL_OKA_EMP_TSAIINSS"},
                {T::Servico, 0, "TOL_OKA_EMP_TSERINSS"},     {T::Servico, 1, "TOL_OKA_EMP_TSERINSSCONT"},
                {T::Servico, 2, nullptr}};
  for (const auto& c : wCasos) {
    const char* wTabela = TLancamentoItemPadraoMGR::TabelaLancamentoFolha(c.Tipo, c.TipoLanc);
    // Null is turned into empty text on both sides before comparing, because a std::string can't
    // be built from a null pointer.
    EXPECT_EQ(wTabela ? std::string(wTabela) : "", c.Tabela ? std::string(c.Tabela) : "") << c.TipoLanc;
  }
}

}  // namespace item_folha_inss_test
}  // namespace escrita
