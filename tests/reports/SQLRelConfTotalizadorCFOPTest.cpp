// The CFOP totaliser on the scenario company of the books, documents saved through the managers as
// the host saves them: totals by nature, payment condition and accounts posted (an apportioned line
// under its apportionment posting of lowest key), branches added to their head office, a payment
// condition outside the known ones, companies without an on-line plan, no company selected; ledger
// and orphan checks after each.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "platform/kvt/controles/Edit_Codigo_Search_KVT.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/SQLMGR.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/Edit_Date_Padrao_KVT.h"
#include "reports/conference/uSQLRelConfTotalizadorCFOP.h"
#include "support/BancoTeste.h"
#include "support/CenarioLivros.h"
#include "support/ConferenciaLivros.h"
#include "support/OrfaosDocumentos.h"

namespace escrita {
namespace SQLRelConfTotalizadorCFOPTest_ {

using teste::TCenarioLivros;

struct TTelaTotalizador {
  TComponent Dono{nullptr};
  TEdit_Codigo_Search_KVT* Empresas;
  std::unique_ptr<TSQLRelConfTotalizadorCFOP> R;
  explicit TTelaTotalizador(std::vector<int> prEmpresas) {
    Empresas = new TEdit_Codigo_Search_KVT(&Dono);
    Empresas->SetMultiplaSelecao(true);
    Empresas->SetSelecionados(std::move(prEmpresas));
    R = std::make_unique<TSQLRelConfTotalizadorCFOP>(&Dono);
    R->SetOwner(&Dono);
    R->SetEmpresa(Empresas);
    auto* i = new TEdit_Date_Padrao_KVT(&Dono);
    i->SetData(EncodeDate(2024, 3, 1));
    auto* f = new TEdit_Date_Padrao_KVT(&Dono);
    f->SetData(EncodeDate(2024, 3, 31));
    R->SetDataIni(i);
    R->SetDataFim(f);
    R->SetEntrada(true);
    R->SetSaida(true);
    R->SetServico(true);
    R->SetRedz(true);
  }
  // Each row: company, nature, account kind, its description, value, debit and credit accounts.
  static std::vector<std::string> Linhas(TDAOFactory* d) {
    std::vector<std::string> w;
    for (d->First(); !d->Eof(); d->Next())
      w.push_back(d->FN("BDCODEMP").AsString() + "|" + d->FN("BDCODNAT").AsString() + "|" +
                  d->FN("BDCONDPGTO").AsString() + "|" + d->FN("BDCONDPGTODESC").AsString() + "|" +
                  d->FN("BDVLRCONTAB").AsString() + "|" + d->FN("BDCODCDEB").AsString() + "|" +
                  d->FN("BDCODCCRED").AsString());
    std::sort(w.begin(), w.end());
    return w;
  }
  static std::vector<std::string> Empresas_(TDAOFactory* d) {
    std::vector<std::string> w;
    for (d->First(); !d->Eof(); d->Next()) w.push_back(d->FN("BDCODEMP").AsString() + "|" + d->FN("BDNOMEMP").AsString());
    return w;
  }
};

class TotalizadorCFOP : public ::testing::Test {
protected:
  teste::TBancoTeste FBanco;
  void ConfereLivros() {
    EXPECT_TRUE(teste::LivrosConferem(FBanco.Conexao()));
    const auto o = teste::OrfaosDocumentos(FBanco.Conexao());
    EXPECT_TRUE(o.empty()) << teste::DescreveOrfaos(o);
  }
};

// Item 1 under its posting's accounts; item 2, apportioned in two lines, under the apportionment
// posting of lowest key; the exit's two items, of one nature and accounts, on one row.
TEST_F(TotalizadorCFOP, TotalsByNatureConditionAndAccountsPosted) {
  TCenarioLivros c(FBanco.Conexao());
  c.Grava(TCenarioLivros::DocumentoPadrao());
  auto s = TCenarioLivros::SaidaPadrao();
  s.Itens[0].CodSCP = 0;
  c.Grava(s);
  ConfereLivros();
  TTelaTotalizador t({TCenarioLivros::cEmpresa});
  t.R->Execute();
  EXPECT_EQ(t.R->GetCodPlanoOnline(), "(1)");
  EXPECT_EQ(TTelaTotalizador::Linhas(t.R->GetDaoEntCFOP()),
            (std::vector<std::string>{"7|1102000|50|À vista|1000|1101|2101", "7|1102000|50|À vista|500|1102|2101"}));
  EXPECT_EQ(TTelaTotalizador::Linhas(t.R->GetDaoSaiCFOP()),
            std::vector<std::string>{"7|5102000|50|À vista|1500|1120|3101"});
  EXPECT_TRUE(t.R->GetDaoSerCFOP()->IsEmpty());
  EXPECT_EQ(t.R->GetDaoSerCFOP()->FieldCount(), 13);
  EXPECT_EQ(t.R->GetDaoRedzCFOP()->FieldCount(), 11);
  EXPECT_EQ(TTelaTotalizador::Empresas_(t.R->GetDaoDados()), std::vector<std::string>{"7|Empresa"});
  // A payment condition outside 0 to 2: no account kind, the value still counted.
  FBanco.Conexao().ExecSQL("update OKA_EMP_TMOVSAI set BDCONDPGTO = 5 where BDCODEMP = 7");
  t.R->Execute();
  EXPECT_EQ(TTelaTotalizador::Linhas(t.R->GetDaoSaiCFOP()), std::vector<std::string>{"7|5102000|||1500|1120|3101"});
  ConfereLivros();
}

// A branch's entries under its head office, summed with the head office's own; without summing,
// each under its own code.
TEST_F(TotalizadorCFOP, BranchSummingAddsABranchToItsHeadOffice) {
  TCenarioLivros c(FBanco.Conexao());
  auto d = TCenarioLivros::DocumentoPadrao();
  d.Itens.resize(1);
  d.Itens[0].CodSCP = 0;
  c.Grava(d);
  c.Transfere(d);  // now of company 9
  auto d2 = d;
  d2.Chave = 16;
  d2.Numero = "4712";
  c.Grava(d2);
  ConfereLivros();
  FBanco.Conexao().ExecSQL("update TEMPRESAS set BDCODMATRIZ = 7 where BDCODEMP = 9");  // the host's register
  // A Redução Z reading of each, as the readings' import leaves them.
  for (const char* e : {"7", "9"}) {
    FBanco.Conexao().ExecSQL(std::string("insert into OKA_EMP_TREDZ (BDCODEMP, BDCHAVE, BDORDEMMAQ, BDDATAREDZ) values (") +
                             e + ", 31, 1, '2024-03-06')");
    FBanco.Conexao().ExecSQL(std::string("insert into OKA_EMP_TREDZVARCFOP (BDCODEMP, BDCHAVE, BDORDEMVARCFOP, BDCODNAT, "
                                         "BDCONDPGTO, BDVLRCONTAB) values (") + e + ", 31, 1, 5102000, 0, 80)");
  }
  for (bool wSoma : {true, false}) {
    SCOPED_TRACE(wSoma);
    TTelaTotalizador t({TCenarioLivros::cEmpresa});
    t.R->SetSomarFilial(wSoma);
    t.R->Execute();
    EXPECT_EQ(TTelaTotalizador::Linhas(t.R->GetDaoEntCFOP()),
              (wSoma ? std::vector<std::string>{"7|1102000|50|À vista|2000|1101|2101"}
                     : std::vector<std::string>{"7|1102000|50|À vista|1000|1101|2101"}));
    EXPECT_EQ(TTelaTotalizador::Empresas_(t.R->GetDaoDados()), std::vector<std::string>{"7|Empresa"});
    // The readings stay with the selected company: the branch's is never added.
    EXPECT_EQ(TTelaTotalizador::Linhas(t.R->GetDaoRedzCFOP()), std::vector<std::string>{"7|5102000|50|À vista|80||"});
  }
}

// No selected company with an on-line plan: the totals empty with their columns, the company list
// still filled. No company selected: refused.
TEST_F(TotalizadorCFOP, WithoutAPlanTheTotalsAreEmptyAndTheCompanyListFilled) {
  TCenarioLivros c(FBanco.Conexao());
  c.Grava(TCenarioLivros::DocumentoPadrao());
  ConfereLivros();
  FBanco.Conexao().ExecSQL("delete from OKA_EMP_TPARLANCAMENTOS where BDCODEMP = 7");
  TTelaTotalizador t({TCenarioLivros::cEmpresa});
  t.R->Execute();
  EXPECT_EQ(t.R->GetCodPlanoOnline(), "");
  EXPECT_TRUE(t.R->GetDaoEntCFOP()->IsEmpty());
  EXPECT_EQ(t.R->GetDaoEntCFOP()->FieldCount(), 11);
  EXPECT_EQ(TTelaTotalizador::Empresas_(t.R->GetDaoDados()), std::vector<std::string>{"7|Empresa"});
  TTelaTotalizador n({});
  EXPECT_THROW(n.R->Execute(), Exception);
}

}  // namespace SQLRelConfTotalizadorCFOPTest_
}  // namespace escrita
