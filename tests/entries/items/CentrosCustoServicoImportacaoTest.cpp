// Cost centres of the postings of an imported service item, on a copy of the template database:
// staged beside the staged postings under their provisional keys, made final with them when the
// import is confirmed, and dropped with them when the entry's staged postings are removed.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "entries/costcentres/uOKA_EMP_TMOVCCPORTIPO.h"
#include "entries/items/uLancamentoItemServicoDB.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/ContabilizacaoMGR.h"
#include "platform/kvt/dao/TiposOnline.h"
#include "platform/rtl/DateTime.h"
#include "support/BancoTeste.h"
#include "support/Valores.h"

using namespace escrita;

namespace CentrosCustoServicoImportacaoTest_ {

using teste::Moeda;

class CentrosCustoServicoImportacao : public ::testing::Test {
protected:
  teste::TBancoTeste FBanco;
  std::unique_ptr<TComponent> FDono = std::make_unique<TComponent>(nullptr);
  TLancamentoItemServicoMGR* J = nullptr;

  TConexaoBanco& Con() { return FBanco.Conexao(); }
  void SetUp() override {
    Con().ExecSQL("insert into TEMPRESAS (BDCODEMP, BDNOMEMP) values (7, 'Empresa')");
    Con().ExecSQL(
        "insert into OKA_EMP_TPARLANCAMENTOS (BDCODEMP, BDREFERENCIA, BDCODPLANOONLINE) values (7, 202401, 1)");
    Con().ExecSQL("insert into TEMPRESAS_REF (BDCODEMP, BDREFEMP, BDCODPLAPADRAO, BDCODHIST) values (7, 202401, 3, 4)");
    J = TLancamentoItemServicoMGR::CreateMgr(FDono.get(), true, true);
    J->SetDataLan(EncodeDate(2024, 3, 5));
    J->Append();
    J->FN("BDCODEMP").SetAsInteger(7);
    J->FN("BDCHAVE").SetAsInteger(15);
    J->FN("BDORDEM").SetAsInteger(1);
    J->FN("BDVLRCONTAB").SetAsCurrency(Moeda("100"));
    J->Post();
    // The lines the import read for the item: 60 % and 40 % of the debit of a taken service.
    TOKA_EMP_TMOVCCSERMGR* CC = J->GetCentroCustoSer();
    int wTpCC = 11;
    for (const char* p : {"60", "40"}) {
      TOKA_EMP_TMOVCCPADRAO& l = CC->AdicionaLinha(3, 'D', Moeda(p));
      l.BDCODEMP = 7;
      l.BDCHAVE = 15;
      l.BDORDEM = 1;
      l.BDCODTPCC = wTpCC++;
    }
  }
  TDAOFactory* Staged() {
    for (TDAOFactory* d : J->FListaDAOOnLine)
      if (d && d->InheritsFrom("TQNAB_EMPRESAS_TLCC")) return d;
    return nullptr;
  }
  // "key account side value" of each staged cost-centre row.
  std::vector<std::string> Linhas(int prBase) {
    std::vector<std::string> w;
    TDAOFactory* S = Staged();
    for (S->First(); !S->Eof(); S->Next())
      w.push_back(std::to_string(S->FN("BDCHAVE").AsInteger() - prBase) + " " +
                  std::to_string(S->FN("BDCODTPCC").AsInteger()) + " " + S->FN("BDDEBCRED").AsString() + " " +
                  S->FN("BDVALOR").AsCurrency().ToFixed(2, '.'));
    return w;
  }
};

}  // namespace CentrosCustoServicoImportacaoTest_

using namespace CentrosCustoServicoImportacaoTest_;

TEST_F(CentrosCustoServicoImportacao, RowsAreStagedUnderTheProvisionalKeyAndFollowTheFinalOne) {
  using V = std::vector<std::string>;
  ASSERT_NE(Staged(), nullptr);
  TConf_Online_Lista c;
  c.wDebitoProv = 10;
  c.wCreditoProv = 20;
  c.wChave = 1;
  c.wFormulaBusca = "SERREC";
  J->SetProximaChaveOnline(9000);  // provisional keys far from the final ones
  ASSERT_TRUE(J->ADDOnlineMov(TDC::D, &c, Moeda("100"), EncodeDate(2024, 3, 5), "", J, thvLancServRec_ValCont, true));
  const int wProvisoria = J->GetChaveContabilidade();
  EXPECT_EQ(Linhas(wProvisoria), (V{"0 11 D 60.00", "0 12 D 40.00"}));
  // Factoring amounts never reach the cost centres.
  ASSERT_TRUE(
      J->ADDOnlineMov(TDC::T, &c, Moeda("5"), EncodeDate(2024, 3, 5), "", J, thvLancSerRec_FACTTBRUTO, false));
  EXPECT_EQ(Staged()->RecordCount(), 2);

  // Confirmed: the rows take the posting's final key.
  TDAOFactory* wCab = TDAOFactory::Create(FDono.get(), "dmYKEmpresaCadastro", "tbMovimentoServico", "OKA_EMP_TMOVSER",
                                          0, tpIntegracao, "");
  wCab->CommandText("select first 0 m.*, cast(null as integer) as BDALTCODTER from OKA_EMP_TMOVSER m");
  wCab->SetDescricaoTreeViewImportacao("Lançamentos de serviço");
  wCab->Append();
  wCab->FN("BDCODEMP").SetAsInteger(7);
  wCab->FN("BDCHAVE").SetAsInteger(501);
  wCab->Post();
  wCab->AddChaveImportacao("15", 501);
  wCab->AddAggregateDAO(J);
  TLancamentoItemPadraoMGR::SetChaveLancamentoOnLineImportacao(FDono.get(), {wCab});
  TDAOFactory* L = J->FListaDAOOnLine.at(0);
  L->First();
  const int wFinal = L->FN("BDCHAVE").AsInteger();
  EXPECT_NE(wFinal, wProvisoria);
  EXPECT_EQ(Linhas(wFinal), (V{"0 11 D 60.00", "0 12 D 40.00"}));
}

TEST_F(CentrosCustoServicoImportacao, RemovingTheEntrysStagedPostingsDropsTheirRows) {
  TConf_Online_Lista c;
  c.wDebitoProv = 10;
  c.wCreditoProv = 20;
  c.wChave = 1;
  c.wFormulaBusca = "SERREC";
  ASSERT_TRUE(J->ADDOnlineMov(TDC::D, &c, Moeda("100"), EncodeDate(2024, 3, 5), "", J, thvLancServRec_ValCont, true));
  ASSERT_EQ(Staged()->RecordCount(), 2);
  J->ExcluiLancOnline(7, 15);
  EXPECT_EQ(Staged()->RecordCount(), 0);
  EXPECT_EQ(J->FListaDAOOnLine.at(0)->RecordCount(), 0);
}

// An item of company 7 accounted by its SCP (company 8): its posting, account update and cost-centre
// rows are staged in the SCP's books, its link naming them; confirmed, the rows follow the posting's
// final key there; an entry whose staged postings are removed leaves none of them behind.
TEST_F(CentrosCustoServicoImportacao, AnSCPItemsRowsAreStagedInTheSCPsBooksAndGoWithItsPostings) {
  using V = std::vector<std::string>;
  Con().ExecSQL("insert into TEMPRESAS (BDCODEMP, BDNOMEMP) values (8, 'SCP')");
  Con().ExecSQL("insert into TEMPRESAS_SCP (BDCODEMP, BDCODSCP, BDREFEMP, BDCODEMPSCP) values (7, 3, 202401, 8)");
  J->Edit();
  J->FN("BDCODSCP").SetAsInteger(3);
  J->Post();
  TConf_Online_Lista c;
  c.wDebitoProv = 10;
  c.wCreditoProv = 20;
  c.wChave = 1;
  c.wFormulaBusca = "SERREC";
  J->SetProximaChaveOnline(9000);  // provisional keys far from the final ones
  ASSERT_TRUE(J->ADDOnlineMov(TDC::D, &c, Moeda("100"), EncodeDate(2024, 3, 5), "", J, thvLancServRec_ValCont, true));
  TDAOFactory* L = J->FListaDAOOnLine.at(0);
  TDAOFactory* Vi = J->FListaDAOOnLine.at(1);
  TDAOFactory* U = J->FListaDAOOnLine.at(2);
  // "books key-base" of the postings, their account updates and cost-centre rows, and the books the
  // links name.
  auto wLivros = [&](int prBase) {
    V w;
    for (L->First(); !L->Eof(); L->Next())
      w.push_back("lançamento " + L->FN("BDCODEMP").AsString() + " " +
                  std::to_string(L->FN("BDCHAVE").AsInteger() - prBase));
    for (U->First(); !U->Eof(); U->Next())
      w.push_back("atualização " + U->FN("BDCODEMP").AsString() + " " +
                  std::to_string(U->FN("BDCHAVELAN").AsInteger() - prBase));
    TDAOFactory* S = Staged();
    for (S->First(); !S->Eof(); S->Next())
      w.push_back("centro " + S->FN("BDCODEMP").AsString() + " " + std::to_string(S->FN("BDCHAVE").AsInteger() - prBase) +
                  " " + S->FN("BDVALOR").AsCurrency().ToFixed(2, '.'));
    for (Vi->First(); !Vi->Eof(); Vi->Next())
      w.push_back("vínculo " + Vi->FN("BDCODEMP").AsString() + " " + Vi->FN("BDCODEMPNAB").AsString() + " " +
                  std::to_string(Vi->FN("BDCHAVE").AsInteger() - prBase));
    return w;
  };
  const int wProvisoria = J->GetChaveContabilidade();
  const V wEsperado{"lançamento 8 0", "atualização 8 0", "centro 8 0 60.00", "centro 8 0 40.00", "vínculo 7 8 0"};
  EXPECT_EQ(wLivros(wProvisoria), wEsperado);

  // Confirmed: everything follows the posting's final key in the SCP's books.
  TDAOFactory* wCab = TDAOFactory::Create(FDono.get(), "dmYKEmpresaCadastro", "tbMovimentoServico", "OKA_EMP_TMOVSER",
                                          0, tpIntegracao, "");
  wCab->CommandText("select first 0 m.*, cast(null as integer) as BDALTCODTER from OKA_EMP_TMOVSER m");
  wCab->SetDescricaoTreeViewImportacao("Lançamentos de serviço");
  wCab->Append();
  wCab->FN("BDCODEMP").SetAsInteger(7);
  wCab->FN("BDCHAVE").SetAsInteger(15);
  wCab->Post();
  wCab->AddAggregateDAO(J);
  TLancamentoItemPadraoMGR::SetChaveLancamentoOnLineImportacao(FDono.get(), {wCab});
  L->First();
  const int wFinal = L->FN("BDCHAVE").AsInteger();
  EXPECT_NE(wFinal, wProvisoria);
  EXPECT_EQ(wLivros(wFinal), wEsperado);

  // The entry's staged postings removed: nothing of them is left, in any books.
  J->ExcluiLancOnline(7, 15);
  EXPECT_EQ(wLivros(0), V{});
}
