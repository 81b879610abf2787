// Postings of the accounting product and their link rows: the posting table's columns, the
// account-update rows, deleting a link row with its posting, the accounting object's posting with
// its link in one transaction, and the posting keys and transaction numbers it reserves.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/enlace/servidor/MetodosClient.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/ContabilizacaoMGR.h"
#include "platform/kvt/dao/DAOFactory.h"
#include "platform/rtl/SysUtils.h"
#include "support/BancoTeste.h"

namespace escrita {
namespace lancamentos_vinculos_test {

class LancamentosVinculos : public ::testing::Test {
protected:
  teste::TBancoTeste FBanco;
  std::unique_ptr<TComponent> FDono = std::make_unique<TComponent>(nullptr);

  void Exec(const std::string& s) { FBanco.Conexao().ExecSQL(s); }
  int64_t Valor(const std::string& s) { return FBanco.Conexao().ValorSQL(s).AsInt64Def(); }
  // A posting in the books of company prEmp with one cost-centre row and one account-update row.
  void Lancamento(int prChave, int prEmp = 1) {
    const std::string k = std::to_string(prChave), e = std::to_string(prEmp);
    Exec("insert into QNAB_EMPRESAS_TLAN (BDCODEMP, BDCHAVE, BDDEBITO, BDVALOR, BDTIPOLAN) values (" + e + ", " + k +
         ", 10, 5, 100)");
    Exec("insert into QNAB_EMPRESAS_TLANCC (BDCODEMP, BDCHAVE, BDORDEM, BDCODCENTRO, BDDEBCRED, BDVALOR) values (" +
         e + ", " + k + ", 1, 7, 'D', 5)");
    Exec("insert into TOL_UPDATE_CONTA (BDCODEMP, BDCHAVELAN, BDCODPLANOONLINE, BDCHAVE) values (" + e + ", " + k +
         ", 8, 3)");
  }
  int64_t Restantes(int prChave, int prEmp = 1) {
    const std::string k = std::to_string(prChave), e = std::to_string(prEmp);
    return Valor("select count(*) from QNAB_EMPRESAS_TLAN where BDCODEMP = " + e + " and BDCHAVE = " + k) +
           Valor("select count(*) from QNAB_EMPRESAS_TLANCC where BDCODEMP = " + e + " and BDCHAVE = " + k) +
           Valor("select count(*) from TOL_UPDATE_CONTA where BDCODEMP = " + e + " and BDCHAVELAN = " + k);
  }
  // Every posting-link table, with the columns and values (after the posting key and company 1) of
  // one of its rows.
  struct Caso {
    const char* Tabela;
    const char* Colunas;
    const char* Valores;
  };
  static const std::vector<Caso>& Casos() {
    static const std::vector<Caso> w{
        {"TOL_OKA_EMP_TMOVENT", "BDCODEMP, BDCHAVEENT, BDORDEM", "9, 1"},
        {"TOL_OKA_EMP_TMOVSAI", "BDCODEMP, BDCHAVESAI, BDORDEM", "9, 1"},
        {"TOL_OKA_EMP_TMOVSER", "BDCODEMP, BDCHAVESER, BDORDEM", "9, 1"},
        {"TOL_OKA_EMP_TMOVDEMAISDOC", "BDCODEMP, BDCHAVEDEMDOC", "9"},
        {"TOL_OKA_EMP_TMOVENTPARPGTO", "BDCODEMP, BDCHAVELAN, BDORDEMPAR, BDCODPGTOPAR", "9, 1, 1"},
        {"TOL_OKA_EMP_TMOVSAIPARPGTO", "BDCODEMP, BDCHAVELAN, BDORDEMPAR, BDCODPGTOPAR", "9, 1, 1"},
        {"TOL_OKA_EMP_TMOVSERPARPGTO", "BDCODEMP, BDCHAVELAN, BDORDEMPAR, BDCODPGTOPAR", "9, 1, 1"},
        {"TOL_OKA_EMP_TMOVF100PARPGTO", "BDCODEMP, BDCHAVELAN, BDORDEMPAR, BDCODPGTOPAR", "9, 1, 1"},
        {"TOL_OKA_EMP_TCONTABAGRUPBXPARC", "BDCODEMP, BDORDEMAGRUP, BDCHAVELAN, BDTOTALIZADOR", "4, 9, 'False'"},
        {"TOL_OKA_EMP_TMOVRATENT", "BDCODEMP, BDCHAVELAN, BDORDEM, BDORDEMRAT, BDFORMULA, BDCODEMPNAB",
         "9, 1, 1, 'X', 0"},
        {"TOL_OKA_EMP_TMOVRATSAI", "BDCODEMP, BDCHAVELAN, BDORDEM, BDORDEMRAT", "9, 1, 1"},
        {"TOL_OKA_EMP_TMOVRATSER", "BDCODEMP, BDCHAVELAN, BDORDEM, BDORDEMRAT", "9, 1, 1"},
        {"TOL_OKA_EMP_TMOVRATDEMDOC", "BDCODEMP, BDCHAVELAN, BDORDEMRAT, BDFORMULA", "9, 1, 'X'"},
        {"TOL_OKA_EMP_TMOVRATREDZVARCFOP", "BDCODEMP, BDCHAVELAN, BDORDEMVARCFOP, BDORDEMRAT", "9, 1, 1"},
        {"TOL_OKA_EMP_TMOVRATOPEIMOBI", "BDCODEMP, BDCHAVELAN, BDORDEMRAT", "9, 1"},
        {"TOL_OKA_EMP_TMOVRATOPEIMOBIPGTO", "BDCODEMP, BDCHAVELAN, BDORDEMPGTO, BDORDEMRAT", "9, 1, 1"},
        {"TOL_OKA_EMP_TREDZVARCFOP", "BDCODEMP, BDCHAVECFOP, BDORDEMVARCFOP, BDFORMULA", "9, 1, 'X'"},
        {"TOL_OKA_EMP_TMOVOPIMOB_F200", "BDCODEMP, BDCHAVELAN, BDCODEMPNAB", "9, 1"},
        {"TOL_OKA_EMP_TMOVOPIMOBI_F200_PG", "BDCODEMP, BDCHAVELAN, BDORDEMPGTO, BDCODEMPNAB", "9, 1, 1"},
    };
    return w;
  }
  void Vinculo(const Caso& c, int prChave) {
    Exec(std::string("insert into ") + c.Tabela + " (BDCHAVE, " + c.Colunas + ") values (" + std::to_string(prChave) +
         ", 1, " + c.Valores + ")");
  }
  TContabilizacaoMGR& Contab() {
    if (!FDAO)
      FDAO = TDAOFactory::Create(FDono.get(), "dmYKEmpresaCadastro", "TBQNAB_EMPRESAS_TLAN", "QNAB_EMPRESAS_TLAN", 0,
                                 tpTable, "");
    return *FDAO->Criar_Contabilizacao(100);
  }
  TLancamentoOnline Posting(const std::string& prTransacao, int prDeb, int prCred) {
    TLancamentoOnline L;
    L.Empresa = 1;
    L.Debito = prDeb;
    L.Credito = prCred;
    L.Data = EncodeDate(2024, 3, 10);
    L.Valor = Currency(100);
    L.Transacao = prTransacao;
    return L;
  }
  TDAOFactory* FDAO = nullptr;
};

TEST_F(LancamentosVinculos, ThePostingTableHasTheColumnsOfTheAccountingProduct) {
  EXPECT_EQ(Valor("select count(*) from RDB$RELATION_FIELDS where RDB$RELATION_NAME = 'QNAB_EMPRESAS_TLAN'"), 26);
  for (const char* c : {"BDCONCD", "BDCONCC", "BDCHAVEZER", "BDTIPOFCONT", "BDCONTABILIZACAO"})
    EXPECT_EQ(Valor(std::string("select count(*) from RDB$RELATION_FIELDS where RDB$RELATION_NAME = "
                                "'QNAB_EMPRESAS_TLAN' and RDB$FIELD_NAME = '") + c + "'"),
              1)
        << c;
}

TEST_F(LancamentosVinculos, AccountUpdateRowsWrittenEitherWayCarryPlanAndListKeyInBothPairs) {
  // On-line plan and list key as the direct writers name them.
  Exec("insert into TOL_UPDATE_CONTA (BDCODEMP, BDCHAVELAN, BDCODPLANOONLINE, BDCHAVE, BDCHAVETITULO) "
       "values (1, 50, 8, 3, 9)");
  // ... and as the key columns name them.
  Exec("insert into TOL_UPDATE_CONTA (BDCODEMP, BDCHAVELAN, BDCODPLAPADRAO, BDCODTPLA) values (1, 51, 8, 4)");
  auto wLinhas = FBanco.Conexao().ConsultaSQL(
      "select BDCODPLAPADRAO, BDCODTPLA, BDCODPLANOONLINE, BDCHAVE, BDTIPOLAN from TOL_UPDATE_CONTA "
      "where BDCODEMP = 1 order by BDCHAVELAN");
  ASSERT_EQ(wLinhas.size(), 2u);
  std::vector<std::string> w;
  for (auto& l : wLinhas)
    w.push_back(l[0].AsStringDef() + "|" + l[1].AsStringDef() + "|" + l[2].AsStringDef() + "|" + l[3].AsStringDef() +
                "|" + l[4].AsStringDef());
  EXPECT_EQ(w, (std::vector<std::string>{"8|3|8|3|0", "8|4|8|4|0"}));
}

// Deleting a link row deletes its posting, the posting's cost-centre rows and its account-update
// row; the postings of other links stay; re-keying a link leaves the posting alone.
TEST_F(LancamentosVinculos, DeletingALinkRowDeletesItsPostingInEveryLinkTable) {
  int wChave = 100;
  for (const Caso& c : Casos()) {
    SCOPED_TRACE(c.Tabela);
    const std::string a = std::to_string(wChave), b = std::to_string(wChave + 1), n = std::to_string(wChave + 2);
    Lancamento(wChave);
    Lancamento(wChave + 1);
    Lancamento(wChave + 2);
    Vinculo(c, wChave);
    Vinculo(c, wChave + 1);
    Exec(std::string("delete from ") + c.Tabela + " where BDCODEMP = 1 and BDCHAVE = " + a);
    EXPECT_EQ(Restantes(wChave), 0);
    EXPECT_EQ(Restantes(wChave + 1), 3);
    // A link re-keyed by update keeps its (re-keyed elsewhere) posting.
    Exec(std::string("update ") + c.Tabela + " set BDCHAVE = " + n + " where BDCODEMP = 1 and BDCHAVE = " + b);
    EXPECT_EQ(Restantes(wChave + 1), 3);
    EXPECT_EQ(Restantes(wChave + 2), 3);
    wChave += 3;
  }
}

// A link names the books of its posting (BDCODEMPNAB): deleting it deletes the posting there (an SCP
// company's), never the posting of the same key in the link company's own books. A link of an older
// row without books (null or 0) deletes its company's posting.
TEST_F(LancamentosVinculos, DeletingALinkDeletesThePostingInTheBooksItNames) {
  struct Livro {
    const char* Nab;
    int Apagada;  // books whose posting goes
    int Fica;     // books whose posting of the same key stays
  };
  const Livro wLivros[] = {{"9", 9, 1}, {"1", 1, 9}, {"null", 1, 9}, {"0", 1, 9}};
  int wChave = 500;
  for (const Caso& c : Casos()) {
    for (const Livro& l : wLivros) {
      SCOPED_TRACE(std::string(c.Tabela) + " BDCODEMPNAB " + l.Nab);
      Lancamento(wChave, 1);
      Lancamento(wChave, 9);
      Vinculo(c, wChave);
      Exec(std::string("update ") + c.Tabela + " set BDCODEMPNAB = " + l.Nab + " where BDCODEMP = 1 and BDCHAVE = " +
           std::to_string(wChave));
      Exec(std::string("delete from ") + c.Tabela + " where BDCODEMP = 1 and BDCHAVE = " + std::to_string(wChave));
      EXPECT_EQ(Restantes(wChave, l.Apagada), 0);
      EXPECT_EQ(Restantes(wChave, l.Fica), 3);
      ++wChave;
    }
  }
}

TEST_F(LancamentosVinculos, AFailingLinkRollsThePostingBackWithTheDatabaseMessage) {
  TContabilizacaoMGR& c = Contab();
  c.AddLancamento(Posting("1.9", 10, 0),
                  "Insert into TOL_OKA_EMP_TMOVRATENT (BDCHAVE,BDCODEMP,BDCHAVELAN,BDORDEM,BDORDEMRAT,BDFORMULA,"
                  "BDCODEMPNAB) values (<GetChave>,1,9,1,1,'NATPLAN(5102)',0);");
  // The second link names a column that does not exist.
  c.AddLancamento(Posting("1.9", 0, 20), "Insert into TOL_OKA_EMP_TMOVRATENT (BDCHAVE,BDCODEMP,BDNADA) values "
                                         "(<GetChave>,1,9);");
  std::string wMensagem;
  try {
    TEscopoTransacao t(FBanco.Conexao());
    c.ExecutaInsert_Adicional();
    t.Commit();
  } catch (const std::exception& e) {
    wMensagem = e.what();
  }
  EXPECT_NE(wMensagem.find("BDNADA"), std::string::npos) << wMensagem;
  EXPECT_EQ(Valor("select count(*) from QNAB_EMPRESAS_TLAN"), 0);
  EXPECT_EQ(Valor("select count(*) from TOL_OKA_EMP_TMOVRATENT"), 0);
}

TEST_F(LancamentosVinculos, PostingsOfOneEntryShareATransactionAndEachHasItsKeyAndLink) {
  TContabilizacaoMGR& c = Contab();
  const std::string wVinculo = "Insert into TOL_OKA_EMP_TMOVENT values (<GetChave>, 1, 9, 1, 'ENT', 1);";
  TLancamentoOnline L1 = Posting("1.9", 10, 0);
  L1.Historico = 55;  // no history plan: the standard history is not written
  const int k1 = c.AddLancamento(L1, wVinculo);
  TLancamentoOnline L2 = Posting("1.9", 0, 20);
  L2.CodHist = 3;
  L2.Historico = 55;
  const int k2 = c.AddLancamento(L2, "Insert into TOL_OKA_EMP_TMOVENT values (<GetChave>, 1, 9, 2, 'ENT', 1);");
  const int k3 = c.AddLancamento(Posting("1.10", 10, 20), "Insert into TOL_OKA_EMP_TMOVENT values (<GetChave>, 1, 10, 1, 'ENT', 1);");
  EXPECT_NE(k1, k2);
  {
    TEscopoTransacao t(FBanco.Conexao());
    c.ExecutaInsert_Adicional();
    t.Commit();
  }
  auto wLinhas = FBanco.Conexao().ConsultaSQL(
      "select l.BDCHAVE, l.BDTRANSACAO, l.BDDEBITO, l.BDCREDITO, l.BDCODHIST, l.BDCODTPHI, t.BDCHAVEENT, t.BDORDEM "
      "from QNAB_EMPRESAS_TLAN l join TOL_OKA_EMP_TMOVENT t on t.BDCODEMP = l.BDCODEMP and t.BDCHAVE = l.BDCHAVE "
      "order by l.BDCHAVE");
  ASSERT_EQ(wLinhas.size(), 3u);
  EXPECT_EQ(wLinhas[0][0].AsInt64Def(), k1);
  EXPECT_EQ(wLinhas[2][0].AsInt64Def(), k3);
  EXPECT_EQ(wLinhas[0][1].AsInt64Def(), wLinhas[1][1].AsInt64Def());
  EXPECT_EQ(wLinhas[2][1].AsInt64Def(), wLinhas[1][1].AsInt64Def() + 1);
  EXPECT_TRUE(wLinhas[0][3].IsNull());  // debit only
  EXPECT_TRUE(wLinhas[1][2].IsNull());  // credit only
  EXPECT_TRUE(wLinhas[0][4].IsNull());
  EXPECT_TRUE(wLinhas[0][5].IsNull());
  EXPECT_EQ(wLinhas[1][4].AsInt64Def(), 3);
  EXPECT_EQ(wLinhas[1][5].AsInt64Def(), 55);
  EXPECT_EQ(wLinhas[1][7].AsInt64Def(), 2);
  EXPECT_EQ(wLinhas[2][6].AsInt64Def(), 10);

  // Saved again: the old links are deleted (with their postings) and the new ones written, so the
  // entry keeps one posting per line.
  Exec("delete from TOL_OKA_EMP_TMOVENT where BDCODEMP = 1 and BDCHAVEENT = 9");
  c.AddLancamento(Posting("1.9", 10, 0), wVinculo);
  {
    TEscopoTransacao t(FBanco.Conexao());
    c.ExecutaInsert_Adicional();
    t.Commit();
  }
  EXPECT_EQ(Valor("select count(*) from QNAB_EMPRESAS_TLAN"), 2);
  EXPECT_EQ(Valor("select count(*) from QNAB_EMPRESAS_TLAN l where not exists (select 1 from TOL_OKA_EMP_TMOVENT t "
                  "where t.BDCODEMP = l.BDCODEMP and t.BDCHAVE = l.BDCHAVE)"),
            0);
}

// Every posting of the engine has its account-update row in the books it was made in; a
// configuration that states no search classification (as those of a database older than the
// column) stands for its formula's, so that a re-accounting recognises the posting's family.
TEST_F(LancamentosVinculos, EveryPostingHasItsAccountUpdateRowWithTheClassificationOfItsConfiguration) {
  struct Formula {
    const char* Nome;
    const char* Fragmento;  // what the classification contains; "" for none
  };
  const Formula wFormulas[] = {
      {"NATVLAN(5102000)", ".A00000111"}, {"NATPICMS(5102000)", ".A00000118"}, {"NATOPIS(1102000)", ".A00000174"},
      {"natvcofins(1102000)", ".A00000116"}, {"NATPICMSST(5405000)", ".A00000119"}, {"NATOIPI(1101000)", ".A00000173"},
      {"NATVISS(5933000)", ".A00000148"}, {"ENTDESC", ".000000081"}, {"ENTRETPIS", ".000000080"},
      {"SAIDESC", ".000000088"}, {"SAIRETIR", ".000000087"}, {"SEREMIRETISS", ".000000095"},
      {"SERRECRETPIS", ".000000103"}, {"REDZDESC", ".000000207"}, {"NATVDESC(5102000)", ""},
      {"DEMDOCVOPRECOPE", ""},
      // The state declarations' postings are no entry data: their configurations state their own.
      {"SAIDA(24.3)", ""}, {"ENTRADA(24.)", ""}, {"ESTORNOCRED(24.3)", ""}};
  int wConfig = 1;
  for (const Formula& f : wFormulas) {
    SCOPED_TRACE(f.Nome);
    Exec("insert into TCONF_CONTAS_ONLINE (BDCHAVE, BDCODPLANOONLINE, BDFORMULA, BDCONTADEBPROV) values (" +
         std::to_string(wConfig) + ", 8, '" + f.Nome + "', 10)");
    TLancamentoOnline L = Posting("1." + std::to_string(wConfig), 10, 0);
    L.Empresa = wConfig % 2 ? 1 : 9;  // an SCP company's books too
    L.PlanoOnline = 8;
    L.ChaveConfig = wConfig;
    const int k = Contab().AddLancamento(L, "");
    {
      TEscopoTransacao t(FBanco.Conexao());
      Contab().ExecutaInsert_Adicional();
      t.Commit();
    }
    const auto u = FBanco.Conexao().ConsultaSQL("select BDCLASSIFBUSCA, BDCHAVE from TOL_UPDATE_CONTA where "
                                                "BDCODEMP = " + std::to_string(L.Empresa) + " and BDCHAVELAN = " +
                                                std::to_string(k));
    ASSERT_EQ(u.size(), 1u);
    EXPECT_EQ(u[0][1].AsInt64Def(), wConfig);
    const std::string c = u[0][0].AsStringDef();
    if (*f.Fragmento)
      EXPECT_NE(c.find(f.Fragmento), std::string::npos) << c;
    else
      EXPECT_EQ(c, "");
    ++wConfig;
  }
  // A classification the configuration states is kept, and the posting's row carries it.
  Exec("insert into TCONF_CONTAS_ONLINE (BDCHAVE, BDCODPLANOONLINE, BDFORMULA, BDCLASSIFBUSCA) values (90, 8, "
       "'NATVLAN(1102000)', '03.001.000000002.000000001.000000077.A00000111')");
  TLancamentoOnline L = Posting("1.90", 0, 20);
  L.PlanoOnline = 8;
  L.ChaveConfig = 90;
  const int k = Contab().AddLancamento(L, "");
  Contab().Contabilizar({});
  EXPECT_EQ(FBanco.Conexao()
                .ValorSQL("select BDCLASSIFBUSCA from TOL_UPDATE_CONTA where BDCODEMP = 1 and BDCHAVELAN = " +
                          std::to_string(k))
                .AsStringDef(),
            "03.001.000000002.000000001.000000077.A00000111");
}

TEST_F(LancamentosVinculos, PostingKeysComeFromOneSourceTheEngineAnswersTheFirstTheServerTheHighest) {
  Exec("insert into QNAB_EMPRESAS_TLAN (BDCODEMP, BDCHAVE) values (1, 40)");
  TContabilizacaoMGR& c = Contab();
  const int wPrimeira = c.GetChaveLancamento(1, 3);
  EXPECT_EQ(wPrimeira, 41);
  TContabilidadeMetodosClient s(&FBanco.Conexao());
  EXPECT_EQ(s.GetChaveLancamentoContabil(1, 2), 45);  // 44 and 45, after the engine's 41 to 43
  EXPECT_EQ(c.GetChaveLancamento(1, 1), 46);
  // Transaction numbers likewise.
  const int t = c.GetChaveTransacao(1, 2);
  EXPECT_EQ(s.GetTransacaoContabil(1, 1), t + 1);
}

TEST_F(LancamentosVinculos, ContabilizarRunsTheDeletionsFirstAndAllInOneTransaction) {
  Lancamento(5);
  Exec("insert into TOL_OKA_EMP_TMOVENT (BDCHAVE, BDCODEMP, BDCHAVEENT, BDORDEM) values (5, 1, 9, 1)");
  TContabilizacaoMGR& c = Contab();
  const std::string wVinculo = "insert into TOL_OKA_EMP_TMOVENT (BDCHAVE, BDCODEMP, BDCHAVEENT, BDORDEM) values "
                               "(<GetChave>, 1, 9, 1)";
  const std::vector<std::string> wApaga{"delete from TOL_OKA_EMP_TMOVENT where BDCODEMP = 1 and BDCHAVEENT = 9"};
  // A script built elsewhere joins the queue without its terminators, blank lines and commits.
  c.AddLancamento(Posting("1.9", 10, 20), wVinculo);
  c.AddScript_Adicional({"insert into QNAB_EMPRESAS_TLAN (BDCODEMP, BDCHAVE, BDVALOR) values (1, 900, 3);", "  ",
                         "COMMIT WORK;"});
  // The posting, its link, its account-update row and the script's statement.
  ASSERT_EQ(c.GetInsert_Adicional().size(), 4u);
  EXPECT_EQ(c.GetInsert_Adicional().back(), "insert into QNAB_EMPRESAS_TLAN (BDCODEMP, BDCHAVE, BDVALOR) values (1, 900, 3)");
  c.Contabilizar(wApaga);
  // The old link went with its posting before the new link was written: one link, the new posting.
  EXPECT_EQ(Restantes(5), 0);
  EXPECT_EQ(Valor("select count(*) from TOL_OKA_EMP_TMOVENT"), 1);
  EXPECT_EQ(Valor("select count(*) from QNAB_EMPRESAS_TLAN"), 2);
  EXPECT_TRUE(c.GetInsert_Adicional().empty());
  EXPECT_FALSE(FBanco.Conexao().InTransaction());

  // A failing statement undoes the deletions too and empties the queue.
  c.AddLancamento(Posting("1.9", 10, 20), wVinculo);
  c.AddScript_Adicional({"insert into TABELA_QUE_NAO_EXISTE (A) values (1)"});
  EXPECT_ANY_THROW(c.Contabilizar(wApaga));
  EXPECT_EQ(Valor("select count(*) from TOL_OKA_EMP_TMOVENT"), 1);
  EXPECT_EQ(Valor("select count(*) from QNAB_EMPRESAS_TLAN"), 2);
  EXPECT_TRUE(c.GetInsert_Adicional().empty());
  EXPECT_FALSE(FBanco.Conexao().InTransaction());
}

}  // namespace lancamentos_vinculos_test
}  // namespace escrita
