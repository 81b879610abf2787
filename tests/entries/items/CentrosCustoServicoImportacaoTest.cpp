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
