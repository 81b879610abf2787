// Posting of apportionment lines when the apportioned row is saved: the item's own lines, the
// stored lines of the entry's other items, lines deleted or added in the screen, cancelled
// documents, and a row saved again.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "entries/accounting/uOKA_EMP_TMOVRATPADRAO.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/DAOFactory.h"
#include "platform/rtl/SysUtils.h"
#include "support/BancoTeste.h"
#include "support/ConferenciaLivros.h"

namespace escrita {
namespace rat_padrao_online_test {

// Lines of incoming-entry items, as a kind of apportionment names its tables.
class RateioItensTeste_C30 : public TOKA_EMP_TMOVRATPADRAOMGR {
public:
  using TOKA_EMP_TMOVRATPADRAOMGR::TOKA_EMP_TMOVRATPADRAOMGR;
  std::string GetTableNameVinculo() const override { return "TOL_OKA_EMP_TMOVRATENT"; }
  std::string GetTableNameMovimento() const override { return "OKA_EMP_TMOVENT"; }
  std::string GetTableNameLinhas() const override { return "OKA_EMP_TMOVRATENT"; }
  std::string GetTableNameItens() const override { return "OKA_EMP_TMOVENTITENS"; }
};

class RateioOnLine_C30 : public ::testing::Test {
protected:
  teste::TBancoTeste FBanco;
  std::unique_ptr<TComponent> FDono = std::make_unique<TComponent>(nullptr);
  RateioItensTeste_C30* FMgr = new RateioItensTeste_C30(FDono.get(), FBanco.Conexao());
  TDAOFactory* FDAO = TDAOFactory::Create(FDono.get(), "dmYKEmpresaCadastro", "TBOKA_EMP_TMOVRATENT",
                                          "OKA_EMP_TMOVRATENT", 0, tpTable, "");

  void Exec(const std::string& s) { FBanco.Conexao().ExecSQL(s); }
  int64_t Valor(const std::string& s) { return FBanco.Conexao().ValorSQL(s).AsInt64Def(); }
  void Linha(int prOrdem, int prRat, int prDeb, int prCred, int prValor) {
    Exec("insert into OKA_EMP_TMOVRATENT (BDCODEMP, BDCHAVE, BDORDEM, BDORDEMRAT, BDCODPLANOONLINE, BDCHAVEONLINE, "
         "BDVALOR, BDDEB, BDCRED) values (1, 9, " +
         std::to_string(prOrdem) + ", " + std::to_string(prRat) + ", 8, 5, " + std::to_string(prValor) + ", " +
         std::to_string(prDeb) + ", " + std::to_string(prCred) + ")");
  }
  void SetUp() override {
    Exec("insert into TCONF_CONTAS_ONLINE (BDCHAVE, BDCODPLANOONLINE, BDFORMULA, BDCONTADEBPROV, BDCONTACREDPROV) "
         "values (5, 8, 'NATVLAN(5102)', 10, 20)");
    Linha(1, 1, 10, 0, 100);
    Linha(1, 2, 0, 20, 100);
    Linha(2, 1, 10, 0, 50);
    Linha(2, 2, 0, 20, 50);
    Linha(3, 1, 10, 20, 30);
    // Saving item 2: the screen holds its lines, changed to 60.
    FMgr->SetEntrada(1, 9, 2, 5102, 0);
    FMgr->SetDataLan(EncodeDate(2024, 3, 10));
    FMgr->SetOnlinePorRateio(true);
    FMgr->CarregaLinhas();
    auto& L = FMgr->Linhas();
    L.erase(std::remove_if(L.begin(), L.end(), [](const TOKA_EMP_TMOVRATPADRAO& l) { return l.BDORDEM != 2; }),
            L.end());
    for (auto& l : L) l.BDVALOR = Currency(60);
  }
  int Salva() {
    TContabilizacaoMGR& c = *FDAO->Criar_Contabilizacao(100);
    const int n = FMgr->OnLine(c);
    TEscopoTransacao t(FBanco.Conexao());
    c.ExecutaInsert_Adicional();
    t.Commit();
    return n;
  }
  // Posted lines as "order.line:value", through their links.
  std::vector<std::string> Postados() {
    std::vector<std::string> w;
    for (auto& r : FBanco.Conexao().ConsultaSQL(
             "select t.BDORDEM, t.BDORDEMRAT, l.BDVALOR, t.BDFORMULA, t.BDCODEMPNAB from TOL_OKA_EMP_TMOVRATENT t "
             "join QNAB_EMPRESAS_TLAN l on l.BDCODEMP = t.BDCODEMP and l.BDCHAVE = t.BDCHAVE "
             "where t.BDCODEMP = 1 and t.BDCHAVELAN = 9 order by t.BDORDEM, t.BDORDEMRAT")) {
      EXPECT_EQ(r[3].AsStringDef(), "NATVLAN(5102)");
      EXPECT_EQ(r[4].AsInt64Def(), 0);
      w.push_back(r[0].AsStringDef() + "." + r[1].AsStringDef() + ":" + r[2].AsCurrency().ToFixed(0));
    }
    return w;
  }
};

TEST_F(RateioOnLine_C30, SavingOneItemPostsItsLinesAndRepostsTheStoredLinesOfTheOthersOnceEvenWhenSavedTwice) {
  EXPECT_EQ(Salva(), 5);
  const std::vector<std::string> wEsperado{"1.1:100", "1.2:100", "2.1:60", "2.2:60", "3.1:30"};
  EXPECT_EQ(Postados(), wEsperado);
  // Saved again: the old postings go with their links.
  EXPECT_EQ(Salva(), 5);
  EXPECT_EQ(Postados(), wEsperado);
  EXPECT_EQ(Valor("select count(*) from QNAB_EMPRESAS_TLAN"), 5);
  // All postings of the entry share one transaction.
  EXPECT_EQ(Valor("select count(distinct BDTRANSACAO) from QNAB_EMPRESAS_TLAN"), 1);
}

// Items 2 and 3 are accounted by the company's SCP (company 8), item 2 under the partnership's
// reference, item 3 (a typed row) under none: their lines post in the SCP's books, where the items
// posted per line go, in a transaction of their own, and their links name those books; item 1's
// lines stay in the company's books. Saved again, every line keeps one posting.
TEST_F(RateioOnLine_C30, TheLinesOfItemsAccountedBySCPPostInTheSCPsBooksAndASaveAgainReplacesThem) {
  Exec("insert into TEMPRESAS (BDCODEMP, BDNOMEMP) values (8, 'SCP')");
  Exec("insert into TEMPRESAS_SCP (BDCODEMP, BDCODSCP, BDREFEMP, BDCODEMPSCP) values (1, 3, 202403, 8)");
  Exec("insert into OKA_EMP_TMOVENTITENS (BDCODEMP, BDCHAVE, BDORDEM, BDCODNAT, BDVLRCONTAB) values (1, 9, 1, 5102, "
       "100)");
  Exec("insert into OKA_EMP_TMOVENTITENS (BDCODEMP, BDCHAVE, BDORDEM, BDCODNAT, BDVLRCONTAB, BDCODSCP, BDREFSOC) "
       "values (1, 9, 2, 5102, 60, 3, 202403)");
  Exec("insert into OKA_EMP_TMOVENTITENS (BDCODEMP, BDCHAVE, BDORDEM, BDCODNAT, BDVLRCONTAB, BDCODSCP) values (1, 9, "
       "3, 5102, 30, 3)");
  // "order.line:value@books/BDCODEMPNAB" of every link of the entry, then the postings without a link.
  auto wLivros = [&] {
    std::vector<std::string> w;
    for (auto& r : FBanco.Conexao().ConsultaSQL(
             "select t.BDORDEM, t.BDORDEMRAT, l.BDVALOR, l.BDCODEMP, t.BDCODEMPNAB from TOL_OKA_EMP_TMOVRATENT t "
             "left join QNAB_EMPRESAS_TLAN l on (l.BDCODEMP = coalesce(nullif(t.BDCODEMPNAB, 0), t.BDCODEMP) and "
             "l.BDCHAVE = t.BDCHAVE) where t.BDCODEMP = 1 and t.BDCHAVELAN = 9 order by t.BDORDEM, t.BDORDEMRAT"))
      w.push_back(r[0].AsStringDef() + "." + r[1].AsStringDef() + ":" + r[2].AsCurrency().ToFixed(0) + "@" +
                  r[3].AsStringDef() + "/" + r[4].AsStringDef());
    w.push_back("sem vínculo " + std::to_string(Valor(
                                     "select count(*) from QNAB_EMPRESAS_TLAN l where not exists (select 1 from "
                                     "TOL_OKA_EMP_TMOVRATENT t where coalesce(nullif(t.BDCODEMPNAB, 0), t.BDCODEMP) = "
                                     "l.BDCODEMP and t.BDCHAVE = l.BDCHAVE)")));
    return w;
  };
  const std::vector<std::string> wEsperado{"1.1:100@1/0", "1.2:100@1/0", "2.1:60@8/8", "2.2:60@8/8", "3.1:30@8/8",
                                           "sem vínculo 0"};
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(Salva(), 5) << i;
    EXPECT_EQ(wLivros(), wEsperado) << i;
    EXPECT_EQ(Valor("select count(*) from QNAB_EMPRESAS_TLAN"), 5) << i;
    // One transaction in each books.
    EXPECT_EQ(Valor("select count(distinct BDTRANSACAO) from QNAB_EMPRESAS_TLAN where BDCODEMP = 8"), 1) << i;
    EXPECT_EQ(Valor("select count(distinct BDTRANSACAO) from QNAB_EMPRESAS_TLAN"), 2) << i;
    EXPECT_TRUE(teste::LivrosConferem(FBanco.Conexao())) << i;
  }
}

TEST_F(RateioOnLine_C30, ALineDeletedInTheScreenIsNeitherPostedNorLinked) {
  FMgr->ExcluiLinha(1);  // item 2, line 2
  EXPECT_TRUE(FMgr->isOnListaDel(1, 9, 2, 2));
  EXPECT_FALSE(FMgr->isOnListaDel(1, 9, 1, 2));
  EXPECT_EQ(Salva(), 4);
  EXPECT_EQ(Postados(), (std::vector<std::string>{"1.1:100", "1.2:100", "2.1:60", "3.1:30"}));
}

TEST_F(RateioOnLine_C30, WithTheScreenOpenedALineMissingFromTheStoredCopyIsNotPosted) {
  auto& n = FMgr->AdicionaLinha();
  n.bddeb = 10;
  n.BDVALOR = Currency(5);
  FMgr->SetAbriuTela(true);
  EXPECT_EQ(Salva(), 5);
  EXPECT_EQ(Postados().size(), 5u);
}

TEST_F(RateioOnLine_C30, ACancelledDocumentOrARowNotAccountedThroughItsLinesPostsNothing) {
  TContabilizacaoMGR& c = *FDAO->Criar_Contabilizacao(100);
  FMgr->SetNotaCancelada(true);
  EXPECT_EQ(FMgr->OnLine(c), 0);
  FMgr->SetNotaCancelada(false);
  FMgr->SetOnlinePorRateio(false);
  EXPECT_EQ(FMgr->OnLine(c), 0);
  EXPECT_TRUE(c.GetInsert_Adicional().empty());
}

TEST_F(RateioOnLine_C30, TheLinkInsertHoldsThePlaceholderOnceAndLeavesOutAnOrderOfZero) {
  TOKA_EMP_TMOVRATPADRAO l;
  l.BDCODEMP = 1;
  l.BDCHAVE = 9;
  l.BDORDEM = 2;
  l.BDORDEMRAT = 3;
  EXPECT_EQ(FMgr->GetInsertLanTabIntermediariaOnline(l, "ENTRETPIS", 0),
            "Insert into TOL_OKA_EMP_TMOVRATENT (BDCHAVE,BDCODEMP,BDCHAVELAN,BDORDEM,BDORDEMRAT,BDFORMULA,BDCODEMPNAB) "
            "values (<GetChave>,1,9,2,3,'ENTRETPIS',0);");
  l.BDORDEM = 0;
  EXPECT_EQ(FMgr->GetInsertLanTabIntermediariaOnline(l, "X", 4),
            "Insert into TOL_OKA_EMP_TMOVRATENT (BDCHAVE,BDCODEMP,BDCHAVELAN,BDORDEMRAT,BDFORMULA,BDCODEMPNAB) "
            "values (<GetChave>,1,9,3,'X',4);");
}

}  // namespace rat_padrao_online_test
}  // namespace escrita
