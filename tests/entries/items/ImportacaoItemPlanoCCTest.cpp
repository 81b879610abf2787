// The import item writer applying the company's automatic cost-centre plan to the current item of
// an entry: in memory through the cost-centre import record (reference from the emission date, or
// the entry date for incoming entries) and, for exits, by the database on the item's session.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "entries/accounting/uImportacaoMovCCPadrao.h"
#include "entries/accounting/uOKA_BASE_TPLANOACOESCCAUTO.h"
#include "entries/costcentres/uOKA_EMP_TMOVCCPORTIPO.h"
#include "entries/items/uImportacaoItemLancamentoPadrao.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/SQLMGR.h"
#include "support/BancoTeste.h"

using namespace escrita;

namespace importacaoitemplanocc_test {

// Tests how the item import writer applies a cost-centre plan to one item. SetUp stores a company,
// its plan and a filter key that splits an amount 60/40 between two accounts; Linha, Entrada and
// Item build one-row managers that play the entry and its current item. AplicaPlanoCCAuto takes
// these and puts the resulting lines in memory, in the manager attached to the import record.
// AplicaPlanoCCAutoPeloBanco instead has the database work on staged rows, found by the item's
// session. Both report through the plan manager's log.
class ImportacaoItemPlanoCC_C38 : public ::testing::Test {
protected:
  // Declared before FDono and so destroyed after it, which keeps the connection object alive while
  // the managers FDono owns are released.
  teste::TBancoTeste FBanco;
  std::unique_ptr<TComponent> FDono = std::make_unique<TComponent>(nullptr);
  void Exec(const std::string& s) { FBanco.Conexao().ExecSQL(s); }

  // The rows form a chain: company 1 has cost-centre set 5 and automatic plan 3 from reference
  // 202301, plan 3 belongs to set 5, and its key 1 holds the filter and the lines. An item reaches
  // accounts 71 and 72 only through all these links, so a code changed in one insert must be
  // changed in the others.
  void SetUp() override {
    Exec("insert into TEMPRESAS (BDCODEMP, BDNOMEMP, BDCODCID) values (1, 'Empresa', 3550308)");
    Exec("insert into TEMPRESAS_REF (BDCODEMP, BDREFEMP, BDCODCENTROS) values (1, 202301, 5)");
    Exec("insert into OKA_BASE_TEMPPARINTEG (BDCODEMP, BDREFEMP, BDCODPLANOCCAUTO) values (1, 202301, 3)");
    Exec("insert into OKA_BASE_TPLANOCCAUTOMATICO (BDCODPLANOCCAUTO, BDCODCENTRO) values (3, 5)");
    for (const char* c : {"(5, 71, 'ADMINISTRATIVO', 1)", "(5, 72, 'VENDAS', 1)"})
      Exec(std::string("insert into CENTROS_TPCC (BDCODCENTRO, BDCODTPCC, BDNOMCTA, BDTIPCTA) values ") + c);
    Exec("insert into TTERCEIRO (BDCODTER, BDNOMETER, BDCGCTER) values (7, 'Loja', '12.345.678/0001-90')");
    // Key 1 of exits and incoming entries on CFOPs x102000, with participant 7 for the exits: 60/40.
    Exec("insert into OKA_BASE_TPLANOFILTROSCCAUTO (BDCODPLANOCCAUTO, BDCHAVE, BDMOVSAIFIL, BDMOVENTFIL) "
         "values (3, 1, 'TRUE', 'TRUE')");
    // The filter keeps the CFOP as a seven-digit number, while Item supplies it as text. 5102000
    // serves the exit tests and 1102000 the incoming one.
    Exec("insert into OKA_BASE_TPLANOACOESCCAUTO_CFOP (BDCODPLANOCCAUTO, BDCHAVE, BDCODNAT) values (3, 1, 5102000)");
    Exec("insert into OKA_BASE_TPLANOACOESCCAUTO_CFOP (BDCODPLANOCCAUTO, BDCHAVE, BDCODNAT) values (3, 1, 1102000)");
    // Neither fixed side is set, only the flag to follow the movement. The same two lines
    // therefore come out as credit for an exit and as debit for an incoming entry.
    Exec("insert into OKA_BASE_TPLANOACOESCCAUTO (BDCODPLANOCCAUTO, BDCHAVE, BDORDEM, BDCODCENTRO, BDCODTPCC, "
         "BDPERCENT, BDLANCACONFORMEMOV, BDLANCADEB, BDLANCACRED) values (3, 1, 1, 5, 71, 60, 'TRUE', 'FALSE', 'FALSE')");
    Exec("insert into OKA_BASE_TPLANOACOESCCAUTO (BDCODPLANOCCAUTO, BDCHAVE, BDORDEM, BDCODCENTRO, BDCODTPCC, "
         "BDPERCENT, BDLANCACONFORMEMOV, BDLANCADEB, BDLANCACRED) values (3, 1, 2, 5, 72, 40, 'TRUE', 'FALSE', 'FALSE')");
  }
  // A one-row manager with the given columns.
  TDAOFactory* Linha(const std::string& prColunas) {
    // RDB$DATABASE is a Firebird system table with exactly one row, so selecting constants from it
    // gives a one-row dataset without storing anything.
    auto* w = TSQLMGR::CreateMgr(FDono.get());
    w->CommandText("select " + prColunas + " from RDB$DATABASE");
    return w;
  }
  // Dates are given as yyyy-mm-dd. The entry carries both of them because the reference depends on
  // the kind of movement.
  TDAOFactory* Entrada(const std::string& prEmissao, const std::string& prEntrada) {
    return Linha("cast('" + prEmissao + "' as date) BDDATAEMISSAO, cast('" + prEntrada +
                 "' as date) BDDATAENTRADAENT, 7 BDCODTER, cast('12.345.678/0001-90' as varchar(18)) BDCNPJ, "
                 "1 BDCONDPGTO");
  }
  // Company 1 and key 1520 are fixed. The log text and the staged rows in the tests below rely on
  // the same key.
  TDAOFactory* Item(int prOrdem, const char* prCFOP, const char* prValor) {
    return Linha("1 BDCODEMP, 1520 BDCHAVE, " + std::to_string(prOrdem) + " BDORDEM, cast('" + prCFOP +
                 "' as varchar(7)) BDCODNAT, cast(" + prValor + " as double precision) BDVLRCONTAB");
  }
};

TEST_F(ImportacaoItemPlanoCC_C38, TheCurrentItemIsReadWithItsEntry) {
  TDAOFactory* wItem = Item(2, "5102000", "1000");
  // The session belongs to the manager and is not a column of the item, so it is set separately
  // and is expected back in Sessao.
  wItem->SetSessaoImp(77);
  const TDadosItemPlanoCC d =
      TImportacaoItemLancamentoPadrao::GetDadosItemPlanoCC(Entrada("2024-03-05", "2024-04-01"), wItem);
  EXPECT_EQ(d.Empresa, 1);
  EXPECT_EQ(d.Chave, 1520);
  EXPECT_EQ(d.Ordem, 2);
  EXPECT_EQ(d.CFOP, 5102000);
  EXPECT_EQ(d.VlrContabil, Currency(1000));
  EXPECT_EQ(d.Terceiro, 7);
  EXPECT_EQ(d.CNPJ, "12.345.678/0001-90");
  EXPECT_EQ(d.CondPgto, 1);
  EXPECT_EQ(d.Sessao, 77);
  EXPECT_EQ(d.CodATVM, 0);  // a column the item lacks
}

TEST_F(ImportacaoItemPlanoCC_C38, AnItemGetsThePlansLinesThroughTheRecord) {
  auto* wLinhas = TOKA_EMP_TMOVCCSAIMGR::CreateMgr(FDono.get());
  auto* wReg = new TImportacaoMovCCPadrao(FDono.get());
  // The record needs the manager that receives the lines, the connection and the cost-centre set
  // before the plan is applied. Set 5 is the one the plan's accounts belong to.
  wReg->SetOKA_EMP_TMOVCCMGR(wLinhas);
  wReg->SetConexao(&FBanco.Conexao());
  wReg->SetCodigoPlanoCentroCustos(5);
  auto* wPlano = TOKA_BASE_TPLANOACOESCCAUTOMGR::CreateMgr(FDono.get());
  wPlano->SetConexao(&FBanco.Conexao());
  // March 2024 is later than the plan's reference 202301, so the settings stored for 202301 are
  // expected to hold for later months too.
  EXPECT_TRUE(TImportacaoItemLancamentoPadrao::AplicaPlanoCCAuto(FDono.get(), "S", false, wPlano, wReg,
                                                                  Entrada("2024-03-05", "2024-03-05"),
                                                                  Item(2, "5102000", "1000.01")));
  std::vector<std::string> w;
  for (const auto& l : wLinhas->Linhas())
    w.push_back(std::to_string(l.BDORDEM) + ":" + std::to_string(l.BDCODTPCC) + ":" + l.BDVALOR.ToFixed(2, '.') +
                ":" + l.BDDEBCRED);
  // 60% of 1000.01 is 600.006, rounded to 600.01; the other line gets 400.00, and together they
  // give back exactly 1000.01. The leading 2 is the order of the item, shared by both lines, not a
  // line number.
  EXPECT_EQ(w, (std::vector<std::string>{"2:71:600.01:C", "2:72:400.00:C"}));
  EXPECT_EQ(wPlano->GetLog().back(),
            "Plano: 3 - Lançamento de saída: Chave 1520 (CFOP: 5102000, ordem: 2) - Chave de troca aplicada: 1");
  // Without the entry, the item or the record nothing is applied.
  EXPECT_FALSE(TImportacaoItemLancamentoPadrao::AplicaPlanoCCAuto(FDono.get(), "S", false, wPlano, wReg, nullptr,
                                                                   Item(3, "5102000", "10")));
  EXPECT_FALSE(TImportacaoItemLancamentoPadrao::AplicaPlanoCCAuto(FDono.get(), "S", false, wPlano, nullptr,
                                                                   Entrada("2024-03-05", "2024-03-05"),
                                                                   Item(3, "5102000", "10")));
  // The two refused calls were for item 3. The size shows that they added no line, besides
  // returning false.
  EXPECT_EQ(wLinhas->Linhas().size(), 2u);
}

// The plan starts at reference 202301. An emission on 2022-12-20 falls in 202212, before it, while
// an entry on 2023-01-03 falls in 202301, so the first call can succeed only by using the entry
// date.
TEST_F(ImportacaoItemPlanoCC_C38, AnIncomingItemTakesItsReferenceFromTheEntryDate) {
  auto* wLinhas = TOKA_EMP_TMOVCCENTMGR::CreateMgr(FDono.get());
  auto* wReg = new TImportacaoMovCCPadrao(FDono.get());
  wReg->SetOKA_EMP_TMOVCCMGR(wLinhas);
  wReg->SetConexao(&FBanco.Conexao());
  wReg->SetCodigoPlanoCentroCustos(5);
  // Emitted before the company's plan, entered after it: the plan applies (no plan manager handed).
  EXPECT_TRUE(TImportacaoItemLancamentoPadrao::AplicaPlanoCCAuto(FDono.get(), "E", false, nullptr, wReg,
                                                                  Entrada("2022-12-20", "2023-01-03"),
                                                                  Item(1, "1102000", "100")));
  ASSERT_EQ(wLinhas->Linhas().size(), 2u);
  // Debit, although the plan lines are the ones that give credit for exits: the side comes from
  // the movement.
  EXPECT_EQ(wLinhas->Linhas()[0].BDDEBCRED, 'D');
  // Entered before it: nothing.
  wLinhas->Linhas().clear();
  // The dates are swapped, so the emission date now lies within the plan. Still nothing is
  // applied, which shows that it is not used as a fallback for incoming entries.
  EXPECT_FALSE(TImportacaoItemLancamentoPadrao::AplicaPlanoCCAuto(FDono.get(), "E", false, nullptr, wReg,
                                                                   Entrada("2023-01-03", "2022-12-20"),
                                                                   Item(1, "1102000", "100")));
  EXPECT_TRUE(wLinhas->Linhas().empty());
}

TEST_F(ImportacaoItemPlanoCC_C38, AnExitItemByTheDatabaseTouchesOnlyThatItemOfTheSession) {
  Exec("insert into TMP_OKA_EMP_TMOVSAI_TEMP (BDSESSAO, BDCODEMP, BDCHAVE, BDCODTER, BDCONDPGTO) "
       "values (77, 1, 1520, 7, 0)");
  // Two items of the same entry with the same CFOP, both matching the filter. Only item 2 is
  // handed over below, so any line for item 1 would mean the work was not limited to the current
  // item.
  for (const char* i : {"(77, 1, 1520, 1, '5102000', 1000)", "(77, 1, 1520, 2, '5102000', 500)"})
    Exec(std::string("insert into TMP_OKA_EMP_TMOVSAIITENS_TEMP (BDSESSAO, BDCODEMP, BDCHAVE, BDORDEM, BDCODNAT, "
                     "BDVLRCONTAB) values ") + i);
  TDAOFactory* wItem = Item(2, "5102000", "500");
  // Must equal the BDSESSAO of the staged rows, since the session is what ties the item in memory
  // to them.
  wItem->SetSessaoImp(77);
  auto* wPlano = TOKA_BASE_TPLANOACOESCCAUTOMGR::CreateMgr(FDono.get());
  const auto wLog = TImportacaoItemLancamentoPadrao::AplicaPlanoCCAutoPeloBanco(
      FDono.get(), wItem, true, Entrada("2024-03-05", "2024-03-05"), wPlano);
  EXPECT_EQ(wLog, (std::vector<std::string>{
                      "Plano: 3 - Lançamento de saída: Chave 1520 (CFOP: 5102000, ordem: 2) - Chave de troca aplicada: 1"}));
  // The lines are returned to the caller and also added to the log of the plan manager passed in.
  EXPECT_EQ(wPlano->GetLog(), wLog);
  std::vector<std::string> w;
  // Selects by session alone, not by item, so that lines made for item 1 would appear in the
  // result.
  for (auto& r : FBanco.Conexao().ConsultaSQL("select BDORDEM, BDCODTPCC, BDVALOR from TMP_OKA_EMP_TMOVCCSAI_TEMP "
                                              "where BDSESSAO = 77 order by 1, 2"))
    w.push_back(r[0].AsStringDef() + ":" + r[1].AsStringDef() + ":" + r[2].AsCurrency().ToFixed(2, '.'));
  // 60% and 40% of the 500 of item 2. Had item 1 been touched as well, lines of 600.00 and 400.00
  // would come first.
  EXPECT_EQ(w, (std::vector<std::string>{"2:71:300.00", "2:72:200.00"}));
  // Without an entry there is nothing to apply, and the result is an empty log, not an error. The
  // call also leaves out the plan manager, which is optional.
  EXPECT_TRUE(TImportacaoItemLancamentoPadrao::AplicaPlanoCCAutoPeloBanco(FDono.get(), wItem, true, nullptr).empty());
}

}  // namespace importacaoitemplanocc_test
