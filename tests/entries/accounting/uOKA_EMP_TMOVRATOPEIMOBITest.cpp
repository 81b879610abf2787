// Apportionment lines of real-estate operations and payments: the operation type's accounts, the
// tables they bind, and the posting of a payment's lines with their links.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "entries/accounting/uOKA_EMP_TMOVRATOPEIMOBI.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/DAOFactory.h"
#include "platform/rtl/SysUtils.h"
#include "support/BancoTeste.h"

namespace escrita {
namespace rat_ope_imobi_test {

// Runs the real-estate apportionment managers against a test database, once for the account lookup
// by operation type and once for posting. SetUp gives company 1 a plan and one configuration, and
// each test sets the entry, the date and the type or payment on a manager before asking it for
// accounts or postings. OnLine puts the postings in a shared accounting object, and a separate
// step writes them inside a transaction. The results are then read back through the link tables.
class RateioOpeImobi_C30 : public ::testing::Test {
protected:
  teste::TBancoTeste FBanco;
  // Destroyed before FBanco, as members go in reverse order, so whatever it owns is released while
  // the connection still exists.
  std::unique_ptr<TComponent> FDono = std::make_unique<TComponent>(nullptr);
  TInconsistencias_KVT* FLista = new TInconsistencias_KVT(FDono.get());
  TDateTime FData = EncodeDate(2024, 3, 10);

  void Exec(const std::string& s) { FBanco.Conexao().ExecSQL(s); }
  int64_t Valor(const std::string& s) { return FBanco.Conexao().ValorSQL(s).AsInt64Def(); }
  void SetUp() override {
    Exec("insert into TEMPRESAS (BDCODEMP, BDNOMEMP) values (1, 'Empresa')");
    // The reference 202401 lies before the March date of the entry, and the lookup still finds
    // plan 8 through it.
    Exec("insert into OKA_EMP_TPARLANCAMENTOS (BDCODEMP, BDREFERENCIA, BDCODPLANOONLINE) values (1, 202401, 8)");
    Exec("insert into TCONF_CONTAS_ONLINE (BDCHAVE, BDCODPLANOONLINE, BDFORMULA, BDCONTADEBPROV, BDCONTACREDPROV) "
         "values (5, 8, 'OPEIMOB(3)', 10, 20)");
  }
};

TEST_F(RateioOpeImobi_C30, ThePreApportionmentTakesTheAccountsOfTheOperationType) {
  auto* m = new TOKA_EMP_TMOVRATOPEIMOBIMGR(FDono.get(), FBanco.Conexao());
  m->SetEntrada(1, 9, 0, 0, 0);
  m->SetDataLan(FData);
  m->SetInconsistenciasItens(FLista);
  m->SetTipoOpe(3);
  m->GetPreRateio(false);
  // Type 3 goes between the parentheses, giving the text the configuration row is found by; the
  // next value carries it too, padded to eight digits after the T.
  EXPECT_EQ(m->GetContasPreRateio().wFormulaBusca, "OPEIMOB(3)");
  EXPECT_EQ(m->GetContasPreRateio().wClassifBusca, "03.001.000000005.T00000003.A00000222");
  EXPECT_EQ(m->GetContasPreRateio().wDebitoProv, 10);
  EXPECT_EQ(FLista->Count(), 0);
  // A type without configuration is reported as the main posting's.
  m->SetTipoOpe(4);
  m->GetPreRateio(false);
  ASSERT_EQ(FLista->Count(), 1);
  EXPECT_NE(FLista->Items(0).FMensagem.find("\" Lancamento principal\""), std::string::npos);
  EXPECT_EQ(m->GetDescricaoClasseRecontabiliza(), "Rateios do movimento de operação imobiliária");
  EXPECT_EQ(m->GetSQLDeletaTolOnlineOpe(1, 9, 0),
            "delete from TOL_OKA_EMP_TMOVRATOPEIMOBI where bdcodemp = 1 and bdchavelan = 9;");
}

TEST_F(RateioOpeImobi_C30, APaymentPostsOnlyTheLinesOfItsOwnPaymentAndOperationsLinkWithoutOrder) {
  for (int wPgto : {1, 2})
    Exec("insert into OKA_EMP_TMOVRATOPEIMOBIPGTO (BDCODEMP, BDCHAVE, BDORDEMPGTO, BDORDEMRAT, BDCODPLANOONLINE, "
         "BDCHAVEONLINE, BDVALOR, BDDEB, BDCRED) values (1, 9, " +
         std::to_string(wPgto) + ", 1, 8, 5, 40, 10, 20)");
  Exec("insert into OKA_EMP_TMOVRATOPEIMOBI (BDCODEMP, BDCHAVE, BDORDEMRAT, BDCODPLANOONLINE, BDCHAVEONLINE, "
       "BDVALOR, BDDEB, BDCRED) values (1, 9, 1, 8, 5, 70, 10, 20)");
  TDAOFactory* wDAO = TDAOFactory::Create(FDono.get(), "dmYKEmpresaCadastro", "tbOKA_EMP_TMOVRATOPEIMOBI",
                                          "OKA_EMP_TMOVRATOPEIMOBI", 0, tpTable, "");
  TContabilizacaoMGR& c = *wDAO->Criar_Contabilizacao(100);

  // Writes what OnLine has put in c and commits it, so that the next save finds the earlier links
  // already stored.
  auto wSalva = [&]() {
    TEscopoTransacao t(FBanco.Conexao());
    c.ExecutaInsert_Adicional();
    t.Commit();
  };
  auto* p = new TOKA_EMP_TMOVRATOPEIMOBIPGTOMGR(FDono.get(), FBanco.Conexao());
  p->SetDataLan(FData);
  p->SetOnlinePorRateio(true);
  // Each payment saved in turn, the second twice: each keeps its own posting.
  for (int wPgto : {1, 2, 2}) {
    p->SetEntrada(1, 9, wPgto, 0, 0);
    // Lines of both payments are stored under entry 9, so a count of 1 shows that the payment
    // number filtered them.
    EXPECT_EQ(p->OnLine(c), 1);
    wSalva();
  }
  EXPECT_EQ(Valor("select count(*) from TOL_OKA_EMP_TMOVRATOPEIMOBIPGTO where BDCHAVELAN = 9"), 2);
  auto* o = new TOKA_EMP_TMOVRATOPEIMOBIMGR(FDono.get(), FBanco.Conexao());
  o->SetEntrada(1, 9, 0, 0, 0);
  o->SetDataLan(FData);
  o->SetOnlinePorRateio(true);
  EXPECT_EQ(o->OnLine(c), 1);
  wSalva();
  EXPECT_EQ(Valor("select count(*) from TOL_OKA_EMP_TMOVRATOPEIMOBI where BDCHAVELAN = 9 and BDORDEMRAT = 1"), 1);
  // 40 for payment 1, 40 for payment 2 and 70 for the operation; a posting left over from the
  // repeated save would give 190.
  EXPECT_EQ(Valor("select sum(BDVALOR) from QNAB_EMPRESAS_TLAN"), 150);
}

}  // namespace rat_ope_imobi_test
}  // namespace escrita
