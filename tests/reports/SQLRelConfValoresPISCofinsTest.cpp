// The PIS/COFINS conference builder on the scenario company of the books (its SCP company, a company
// of the same plan), documents saved through the managers as the host saves them: the master list
// of companies (no selection, a company without movement, two runs), the datasets of unchecked kinds,
// SCP separation, head offices with their branches, the work rows private to a connection, the
// totals boxes, the cost-centre shares the automatic plan gave an entry, the spreadsheet's
// real-estate rows and their account, and every statement valid whatever the options; ledger and
// orphan checks after each.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "entries/accounting/uLancamentoOnlineEmpImobF200DBMGR.h"
#include "entries/headers/uLancamentoEntradaDB.h"
#include "entries/headers/uLancamentoSaidaDB.h"
#include "entries/headers/uLancamentoServicoDB.h"
#include "entries/headers/uOKA_EMP_TMOVDEMAISDOC_F100.h"
#include "platform/kvt/controles/Edit_Codigo_Search_KVT.h"
#include "platform/kvt/dao/ClientDataSet.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/DataSource.h"
#include "platform/kvt/dao/EmpresasMGR.h"
#include "platform/rtl/DateTime.h"
#include "platform/vcl/CheckBox_Padrao_KVT.h"
#include "platform/vcl/Edit_Date_Padrao_KVT.h"
#include "platform/vcl/StdCtrls.h"
#include "redz/uOKA_EMP_TREDZDBMGR.h"
#include "reports/conference/uSQLRelConfValoresPISCofins.h"
#include "support/BancoTeste.h"
#include "support/CenarioLivros.h"
#include "support/ConferenciaLivros.h"
#include "support/ConsultaTeste.h"
#include "support/TelaConferenciaPisCofins.h"
#include "support/OperacoesRET.h"
#include "support/OrfaosDocumentos.h"

namespace escrita {
namespace SQLRelConfValoresPISCofinsTest_ {

using teste::TCenarioLivros;

using teste::TTelaConferencia;

class ConferenciaPisCofins : public ::testing::Test {
protected:
  teste::TBancoTeste FBanco;
  void ConfereLivros() {
    EXPECT_TRUE(teste::LivrosConferem(FBanco.Conexao()));
    const auto o = teste::OrfaosDocumentos(FBanco.Conexao());
    EXPECT_TRUE(o.empty()) << teste::DescreveOrfaos(o);
  }
  int Conta(const std::string& prSQL) { return std::stoi(teste::LinhasTextoColunas(FBanco.Conexao(), prSQL).front()); }
};

// No selection: no company condition and every company of the registry read; a selected company
// without movement is not in the master list; a second run leaves one master list, the second's.
TEST_F(ConferenciaPisCofins, MasterListOfTheCompaniesWithMovementRebuiltByEachRun) {
  TCenarioLivros c(FBanco.Conexao());
  auto d = TCenarioLivros::DocumentoPadrao();
  c.Grava(d);
  ConfereLivros();
  {
    TTelaConferencia t({});
    EXPECT_EQ(t.R->GetWhereEmpresa("AUX."), "");
    t.R->GravaCodigosEmpresa();
    EXPECT_EQ(t.R->GetDaoEmpresa()->RecordCount(), Conta("select count(*) from TEMPRESAS"));
  }
  TTelaConferencia t({TCenarioLivros::cEmpresa, TCenarioLivros::cEmpresaDestino});
  t.R->SetImpNotasSemProd(t.Caixa(true));  // the scenario's items carry no product lines
  t.R->Execute();
  EXPECT_EQ(t.Mestre(), std::vector<int>{TCenarioLivros::cEmpresa});
  // The two items, of one CFOP and no CST, on one row.
  EXPECT_EQ(TTelaConferencia::Empresas_(t.R->GetDAOMovEnt()), std::vector<std::string>{"7"});
  EXPECT_EQ(t.R->GetDAOMovEnt()->FN("BDVLRCONTAB").AsCurrency(), Currency(1500));
  EXPECT_EQ(t.R->GetDataSourceEmpRef()->GetDataSet(), t.R->GetClientDataSetEmpresa());
  const int wComponentes = t.Dono.ComponentCount();
  // The second run, without incoming entries: one master list, empty.
  t.R->SetEntrada(t.Caixa(false));
  t.R->Execute();
  EXPECT_EQ(t.Dono.ComponentCount(), wComponentes + 1);  // the new box only
  EXPECT_EQ(t.Mestre(), std::vector<int>{});
  EXPECT_EQ(t.R->GetDataSourceEmpRef()->GetDataSet(), t.R->GetClientDataSetEmpresa());
  ConfereLivros();
}

// Every kind unchecked: every detail dataset empty, with its columns in order; every totals box
// off: the nine totals datasets with their fields and no row.
TEST_F(ConferenciaPisCofins, UncheckedKindsAndTotalsGiveEmptyDatasetsWithTheirColumns) {
  TCenarioLivros c(FBanco.Conexao());
  c.Grava(TCenarioLivros::DocumentoPadrao());
  c.Grava(TCenarioLivros::SaidaPadrao());
  TTelaConferencia t({TCenarioLivros::cEmpresa});
  for (auto s : {&TSQLRelConfValores::SetEntrada, &TSQLRelConfValores::SetSaida, &TSQLRelConfValores::SetServico,
                 &TSQLRelConfValores::SetDemaisDoc, &TSQLRelConfValores::SetOperacoesImobiliarias,
                 &TSQLRelConfValores::SetReducaoZ})
    ((*t.R).*s)(t.Caixa(false));
  for (auto s : {&TSQLRelConfValoresPISCofins::SetTotCST, &TSQLRelConfValoresPISCofins::SetTotCFOP,
                 &TSQLRelConfValoresPISCofins::SetTotCST_CFOP, &TSQLRelConfValoresPISCofins::SetTotNatCreDeb,
                 &TSQLRelConfValoresPISCofins::SetTotNCM, &TSQLRelConfValoresPISCofins::SetTotNCM_CST,
                 &TSQLRelConfValoresPISCofins::SetTotNCM_CST_NatCreDeb})
    ((*t.R).*s)(t.Caixa(false));
  t.R->SetImpNotasSemProd(t.Caixa(true));
  t.R->Execute();
  EXPECT_EQ(Conta("select count(*) from TMP_TLANCAMENTOS"), 0);
  const std::vector<std::string> wEntradas{"BDCODEMP",     "BDCHAVE",    "BDDATAENTRADAENT", "BDNUMDOCINI", "BDMODELO",
                                           "BDCODNAT",     "BDCSTPIS",   "BDCSTCOF",         "BDREGEXP",    "BDALIQPIS",
                                           "BDALIQCOFINS", "BDVLRCONTAB", "BDVLRITEM",       "BDBCPIS",     "BDVLRPIS",
                                           "BDBCCOFINS",   "BDVLRCOFINS", "BDCODEMPLAN"};
  const std::vector<std::string> wSaidas{"BDCODEMP",    "BDCHAVE",     "BDDATAEMISSAO", "BDNUMDOCINI",  "BDMODELO",
                                         "BDCODNAT",    "BDCSTPIS",    "BDCSTCOF",      "BDNATREC",     "BDTABELA",
                                         "BDALIQPIS",   "BDALIQCOFINS", "BDVLRCONTAB",  "BDVLRITEM",    "BDBCPIS",
                                         "BDVLRPIS",    "BDBCCOFINS",  "BDVLRCOFINS",   "BDCODEMPLAN"};
  auto Maiusculas = [](std::vector<std::string> v) {
    for (auto& x : v)
      for (auto& ch : x) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    return v;
  };
  EXPECT_EQ(Maiusculas(TTelaConferencia::Colunas(t.R->GetDAOMovEnt())), wEntradas);
  EXPECT_EQ(Maiusculas(TTelaConferencia::Colunas(t.R->GetDAOMovSai())), wSaidas);
  const std::vector<TDAOFactory*> wDetalhes{
      t.R->GetDAOMovEnt(),      t.R->GetDAOMovSai(),       t.R->GetDAOMovSerEmit(),
      t.R->GetDAOMovSerRec(),   t.R->GetDAODemaisDocAq(),  t.R->GetDAODemaisDocRec(),
      t.R->GetOperacoesImob(), t.R->GetDAOReducaoZ()};
  for (TDAOFactory* d : wDetalhes) {
    EXPECT_TRUE(d->IsEmpty());
    EXPECT_GT(d->FieldCount(), 10);
  }
  const std::vector<std::pair<TClientDataSet*, int>> wTotais{
      {t.R->GetClientDataSetTotalCST(), 7},           {t.R->GetClientDataSetTotalCFOP(), 9},
      {t.R->GetClientDataSetTotalSomenteCFOP(), 8},   {t.R->GetClientDataSetTotalNatRec(), 10},
      {t.R->GetClientDataSetTotalNatCre(), 9},        {t.R->GetClientDataSetTotalSomenteNCM(), 9},
      {t.R->GetClientDataSetTotalNcmCst(), 9},        {t.R->GetClientDataSetTotalNcmCstNatRec(), 12},
      {t.R->GetClientDataSetTotalNcmCstNatCre(), 11}};
  for (const auto& [d, n] : wTotais) {
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->FieldCount(), n);
    EXPECT_TRUE(d->IsEmpty());
  }
  EXPECT_EQ(t.Mestre(), std::vector<int>{});
  ConfereLivros();
}

// An item accounted by the SCP: under the SCP's company with separation (in the master list too),
// under its own company without it.
TEST_F(ConferenciaPisCofins, AnSCPItemIsListedUnderTheSCPCompanyWhenSeparated) {
  TCenarioLivros c(FBanco.Conexao());
  auto d = TCenarioLivros::DocumentoPadrao();
  d.Itens.resize(1);  // the item of SCP 4 alone
  c.Grava(d);
  ConfereLivros();
  for (bool wSepara : {true, false}) {
    SCOPED_TRACE(wSepara);
    TTelaConferencia t({TCenarioLivros::cEmpresa});
    t.R->SetImpNotasSemProd(t.Caixa(true));
    t.R->SetSepararSCP(t.Caixa(wSepara));
    t.R->Execute();
    const int e = wSepara ? TCenarioLivros::cEmpresaSCP : TCenarioLivros::cEmpresa;
    EXPECT_EQ(TTelaConferencia::Empresas_(t.R->GetDAOMovEnt()), std::vector<std::string>{std::to_string(e)});
    EXPECT_EQ(t.R->GetDAOMovEnt()->FN("BDCODEMPLAN").AsInteger(), TCenarioLivros::cEmpresa);
    EXPECT_EQ(t.Mestre(), std::vector<int>{e});
  }
}

// A branch's documents come with its head office when branches are included, and the branch is
// in the master list; without branches, nothing of it.
TEST_F(ConferenciaPisCofins, ABranchComesWithItsHeadOfficeWhenBranchesAreIncluded) {
  TCenarioLivros c(FBanco.Conexao());
  auto d = TCenarioLivros::DocumentoPadrao();
  c.Grava(d);
  c.Transfere(d);  // the document now of company 9
  ConfereLivros();
  FBanco.Conexao().ExecSQL("update TEMPRESAS set BDCODMATRIZ = 7 where BDCODEMP = 9");  // the host's register
  for (bool wFiliais : {true, false}) {
    SCOPED_TRACE(wFiliais);
    TTelaConferencia t({TCenarioLivros::cEmpresa});
    t.R->SetImpNotasSemProd(t.Caixa(true));
    t.R->SetMovimentoFiliais(t.Caixa(wFiliais));
    t.R->Execute();
    EXPECT_EQ(TTelaConferencia::Empresas_(t.R->GetDAOMovEnt()),
              (wFiliais ? std::vector<std::string>{"9"} : std::vector<std::string>{}));
    EXPECT_EQ(t.Mestre(), (wFiliais ? std::vector<int>{9} : std::vector<int>{}));
  }
}

// The work rows are the connection's own: another connection sees none of them, and its own run
// does not empty the first one's.
TEST_F(ConferenciaPisCofins, TwoConnectionsNeverSeeEachOthersWorkRows) {
  TCenarioLivros c(FBanco.Conexao());
  c.Grava(TCenarioLivros::DocumentoPadrao());
  TTelaConferencia t({TCenarioLivros::cEmpresa});
  t.R->SetLancamentosTMP();
  EXPECT_EQ(Conta("select count(*) from TMP_TLANCAMENTOS"), 1);
  auto wOutra = FBanco.NovaConexao();
  EXPECT_EQ(teste::LinhasTextoColunas(*wOutra, "select count(*) from TMP_TLANCAMENTOS").front(), "0");
  wOutra->ExecSQL("DELETE FROM TMP_TLANCAMENTOS");
  EXPECT_EQ(Conta("select count(*) from TMP_TLANCAMENTOS"), 1);
}

// The payments of real-estate operations in the period, one row each, by operation and payment
// order; the units that opted for RET only when they are asked for.
TEST_F(ConferenciaPisCofins, RealEstatePaymentsOneRowEachAndRETUnitsOnlyWhenAsked) {
  TCenarioLivros c(FBanco.Conexao());
  teste::TOperacoesRET r(FBanco.Conexao());
  const int e = TCenarioLivros::cEmpresa;
  r.Empreendimento(e);
  r.Operacao(e, 10, 2);  // a unit outside RET
  r.Operacao(e, 11, 1);  // a unit under RET
  r.Pagamento(e, 10, 1, EncodeDate(2024, 3, 10), "1000.00", "10.00");
  r.Pagamento(e, 10, 2, EncodeDate(2024, 3, 20), "1000.00", "0");
  r.Pagamento(e, 10, 3, EncodeDate(2024, 4, 10), "1000.00", "0");  // another month
  r.Pagamento(e, 11, 1, EncodeDate(2024, 3, 15), "500.00", "0");
  ConfereLivros();
  for (bool wRET : {false, true}) {
    SCOPED_TRACE(wRET);
    TTelaConferencia t({e});
    t.R->SetLanRET(t.Caixa(wRET));
    t.R->Execute();
    std::vector<std::string> w;
    TDAOFactory* d = t.R->GetOperacoesImob();
    for (d->First(); !d->Eof(); d->Next())
      w.push_back(d->FN("BDCHAVE").AsString() + "|" + d->FN("BDORDEMPGTO").AsString() + "|" +
                  d->FN("BDNRCONTRATO").AsString() + "|" + d->FN("BDVLRTOTRECPAR").AsString());
    std::vector<std::string> wEsperado{"10|1|C-10|1010", "10|2|C-10|1000"};
    if (wRET) wEsperado.insert(wEsperado.begin() + 1, "11|1|C-11|500");  // by the payment's day
    EXPECT_EQ(w, wEsperado);
    EXPECT_EQ(t.Mestre(), std::vector<int>{e});
  }
}

// The cost-centre model over an entry whose items got their shares from the company's automatic
// cost-centre plan (applied to the stored entry by the database, as a period run does): one row per
// share, PIS and COFINS on the share at the rates of the company's incidence (non-cumulative 1.65 and
// 7.6, cumulative 0.65 and 3), the CFOP formatted, the account of the item's posting; the CFOP filter;
// a kind the model does not read refused before any statement.
TEST_F(ConferenciaPisCofins, CostCentreSharesWithPISAndCOFINSAtTheCompanysRates) {
  TCenarioLivros c(FBanco.Conexao());
  const int e = TCenarioLivros::cEmpresa;
  c.Grava(TCenarioLivros::DocumentoPadrao());
  TConexaoBanco& b = FBanco.Conexao();
  // The plan as its screens store it: entries 40 % to account 71 and 60 % to 72 of cost-centre plan 5.
  for (const char* t : {"71, 'ADMINISTRATIVO', 1", "72, 'VENDAS', 1"})
    b.ExecSQL(std::string("insert into CENTROS_TPCC (BDCODCENTRO, BDCODTPCC, BDNOMCTA, BDTIPCTA) values (5, ") + t + ")");
  b.ExecSQL("update TEMPRESAS_REF set BDCODCENTROS = 5 where BDCODEMP = 7");
  b.ExecSQL("update or insert into OKA_BASE_TEMPPARINTEG (BDCODEMP, BDREFEMP, BDCODPLANOCCAUTO) values (7, 202401, 3) "
            "matching (BDCODEMP, BDREFEMP)");
  b.ExecSQL("insert into OKA_BASE_TPLANOCCAUTOMATICO (BDCODPLANOCCAUTO, BDDESCRICAO, BDCODCENTRO) values (3, 'Entradas', 5)");
  b.ExecSQL("insert into OKA_BASE_TPLANOFILTROSCCAUTO (BDCODPLANOCCAUTO, BDCHAVE, BDMOVENTFIL) values (3, 1, 'TRUE')");
  for (const char* a : {"1, 71, 40", "2, 72, 60"})
    b.ExecSQL(std::string("insert into OKA_BASE_TPLANOACOESCCAUTO (BDCODPLANOCCAUTO, BDCHAVE, BDORDEM, BDCODTPCC, "
                          "BDPERCENT, BDLANCACONFORMEMOV, BDCODCENTRO) values (3, 1, ") + a + ", 'TRUE', 5)");
  {
    TEscopoTransacao t(b);
    b.ExecSQL("insert into TMP_OKA_EMP_TPLANOCCAUTO_CHAVES (BDCODEMP, BDCHAVE, BDORDEM) select BDCODEMP, BDCHAVE, "
              "BDORDEM from OKA_EMP_TMOVENTITENS where BDCODEMP = 7");
    b.ExecSQL("EXECUTE PROCEDURE SP_APLICA_PLANO_CC_AUTO('ENT', 7, 202403, 0, 0, 0, 0, 0)");
    b.ExecSQL("delete from TMP_OKA_EMP_TPLANOCCAUTO_LOG");
    t.Commit();
  }
  ASSERT_EQ(Conta("select count(*) from OKA_EMP_TMOVCCENT where BDCODEMP = 7"), 4);
  // The accounts of the chart the postings debit (the SCP item's posting is in the SCP's books).
  for (const auto& l : teste::LinhasTextoColunas(b, "select distinct l.BDCODPLAPADRAO || ',' || l.BDDEBITO from "
                                                    "QNAB_EMPRESAS_TLAN l where l.BDDEBITO is not null"))
    b.ExecSQL("update or insert into PLANOS_TPLA (BDCODPLAPADRAO, BDCODTPLA, BDNOMTPLA) values (" + l + ", 'CONTA ' || " +
              l.substr(l.find(',') + 1) + ") matching (BDCODPLAPADRAO, BDCODTPLA)");
  ConfereLivros();
  struct TCaso {
    int Incidencia;
    std::vector<std::string> Linhas;
  };

  for (const TCaso& k : {TCaso{0, {"1|71|400|6,6|30,4", "1|72|600|9,9|45,6", "2|71|200|3,3|15,2", "2|72|300|4,95|22,8"}},
                         TCaso{1, {"1|71|400|2,6|12", "1|72|600|3,9|18", "2|71|200|1,3|6", "2|72|300|1,95|9"}}}) {
    SCOPED_TRACE(k.Incidencia);
    b.ExecSQL("delete from OKA_INT_TSPED_PIS_COFINS where BDCODEMP = 7");
    b.ExecSQL("insert into OKA_INT_TSPED_PIS_COFINS (BDCODEMP, BDCODIGO, BDREFERENCIA, BDINCTRIB) values (7, 1, 202401, " +
              std::to_string(k.Incidencia) + ")");
    TTelaConferencia t({e});
    t.R->SetModeloRel(ttmConferenciaDetCC);
    t.R->Execute();
    TDAOFactory* d = t.R->GetDAOMovEnt();
    EXPECT_EQ(TTelaConferencia::Colunas(d).size(), 22u);
    std::vector<std::string> w;
    for (d->First(); !d->Eof(); d->Next()) {
      w.push_back(d->FN("BDORDEM").AsString() + "|" + d->FN("BDCODTPCC").AsString() + "|" + d->FN("BDVALORCC").AsString() +
                  "|" + d->FN("BDVLRPIS").AsString() + "|" + d->FN("BDVLRCOFINS").AsString());
      EXPECT_EQ(d->FN("BDCODNAT").AsString(), "1.102-000");
      EXPECT_EQ(d->FN("BDDATAIMP").AsString(), "05/03/2024");
      EXPECT_EQ(d->FN("BDMOVIMENTO").AsString(), "Entrada");
      EXPECT_EQ(d->FN("BDCODMATRIZ").AsInteger(), e);
      // The item's own posting, else its apportionment's of smallest key.
      EXPECT_EQ(d->FN("BDCODTPLA").AsString(),
                d->FN("BDORDEM").AsInteger() == 1 ? "1101 - CONTA 1101" : "1102 - CONTA 1102");
    }
    EXPECT_EQ(w, k.Linhas);
  }
  // A CFOP filter of another nature leaves no row; the model's kinds all off: refused.
  TTelaConferencia t({e});
  t.R->SetModeloRel(ttmConferenciaDetCC);
  auto* n = new TEdit_Codigo_Search_KVT(&t.Dono);
  n->SetMultiplaSelecao(true);
  n->SetSelecionados({1101000});
  t.R->SetCODNAT(n);
  t.R->Execute();
  EXPECT_TRUE(t.R->GetDAOMovEnt()->IsEmpty());
  for (auto s : {&TSQLRelConfValores::SetEntrada, &TSQLRelConfValores::SetDemaisDoc})
    ((*t.R).*s)(t.Caixa(false));
  t.R->GetTipLan()->SetItemIndex(1);  // services issued only: not read by the model
  EXPECT_THROW(t.R->Execute(), Exception);
  ConfereLivros();
}

// The spreadsheet's real-estate rows: one per payment of the period, the operation's amount received
// in the period on its first row only, the payment-debit account of the configuration that posts each
// payment as in force at the payment's date (a configuration that starts later gives none).
TEST_F(ConferenciaPisCofins, SpreadsheetRealEstateRowsWithTheAccountOfTheirConfiguration) {
  TCenarioLivros c(FBanco.Conexao());
  teste::TOperacoesRET r(FBanco.Conexao());
  const int e = TCenarioLivros::cEmpresa;
  TConexaoBanco& b = FBanco.Conexao();
  // The configurations as the accounting screens store them: one from January, one from May.
  b.ExecSQL("insert into TCONF_CONTAS_ONLINE (BDCHAVE, BDCODPLANOONLINE, BDFORMULA, BDCONTADEBPGTO, BDCONTACREDPGTO, "
            "BDREFINI) values (700, 1, 'IMOBPGTO', 1105, 3105, 202401)");
  b.ExecSQL("insert into TCONF_CONTAS_ONLINE (BDCHAVE, BDCODPLANOONLINE, BDFORMULA, BDCONTADEBPGTO, BDCONTACREDPGTO, "
            "BDREFINI) values (701, 1, 'IMOBPGTO2', 1106, 3106, 202405)");
  const std::string wPlano = teste::LinhasTextoColunas(b, "select first 1 BDCODPLAPADRAO from TEMPRESAS_REF where "
                                                          "BDCODEMP = 7 order by BDREFEMP desc").front();
  b.ExecSQL("insert into PLANOS_TPLA (BDCODPLAPADRAO, BDCODTPLA, BDNOMTPLA) values (" + wPlano +
            ", 1105, 'CLIENTES IMOBILIARIOS')");
  r.Empreendimento(e);
  r.Operacao(e, 10, 2);
  r.Pagamento(e, 10, 1, EncodeDate(2024, 3, 10), "1000.00", "10.00", "0", 700);
  r.Pagamento(e, 10, 2, EncodeDate(2024, 3, 20), "1000.00", "0", "0", 701);
  r.Pagamento(e, 10, 3, EncodeDate(2024, 4, 10), "1000.00", "0", "0", 700);  // another month
  ConfereLivros();
  TTelaConferencia t({e});
  t.R->SetModeloRel(ttmExportacaoXlsx);
  t.R->Execute();
  std::vector<std::string> w;
  TDAOFactory* d = t.R->GetDAOMovEnt();
  for (d->First(); !d->Eof(); d->Next())
    if (d->FN("BDMOV").AsString() == "Operações imobiliarias")
      w.push_back(d->FN("BDNUMDOCINI").AsString() + "|" + d->FN("BDDATA").AsString() + "|" +
                  d->FN("BDVLRCONTAB").AsString() + "|" + d->FN("BDVLRITEM").AsString() + "|" +
                  d->FN("BDCODTPLA").AsString() + "|" + d->FN("BDCODPLAPADRAO").AsString());
  EXPECT_EQ(w, (std::vector<std::string>{"C-10|10/03/2024|2010|90000|1105 - CLIENTES IMOBILIARIOS|" + wPlano,
                                         "C-10|20/03/2024|0|90000||"}));
  EXPECT_EQ(d->FieldCount(), 27);
}

// Every statement opens whatever the options: each option alone, all together, all but one, with
// each choice of service entries, and with every kind checked and unchecked, in the conference and
// the spreadsheet models.
TEST_F(ConferenciaPisCofins, EveryStatementIsValidInEveryCombinationOfOptions) {
  TCenarioLivros c(FBanco.Conexao());
  c.Grava(TCenarioLivros::DocumentoPadrao());
  c.Grava(TCenarioLivros::SaidaPadrao());
  using TSetter = void (TSQLRelConfValoresPISCofins::*)(TCheckBox_Padrao_KVT*);
  const std::vector<TSetter> wOpcoes{
      &TSQLRelConfValoresPISCofins::SetImpNotasDifVal,   &TSQLRelConfValoresPISCofins::SetImpNotasSemProd,
      &TSQLRelConfValoresPISCofins::SetImpNotasSemVal,   &TSQLRelConfValoresPISCofins::SetNaoImpValZeradoRedZ,
      &TSQLRelConfValoresPISCofins::SetNotasNatRec,      &TSQLRelConfValoresPISCofins::SetNotasDistorcoes,
      &TSQLRelConfValoresPISCofins::SetMovimentoFiliais, &TSQLRelConfValoresPISCofins::SetSepararSCP,
      &TSQLRelConfValoresPISCofins::SetLanRET,           &TSQLRelConfValoresPISCofins::SetNaoLevaSpedCont,
      &TSQLRelConfValoresPISCofins::SetTotRedZ};
  const int n = static_cast<int>(wOpcoes.size());
  std::vector<unsigned> wMascaras{0u, (1u << n) - 1};
  for (int i = 0; i < n; ++i) {
    wMascaras.push_back(1u << i);
    wMascaras.push_back(((1u << n) - 1) & ~(1u << i));
  }
  for (bool wTipos : {true, false})
    for (int wTipLan : {0, 1, 2})
      for (unsigned m : wMascaras) {
        SCOPED_TRACE("tipos " + std::to_string(wTipos) + " serviços " + std::to_string(wTipLan) + " opções " +
                     std::to_string(m));
        TTelaConferencia t({TCenarioLivros::cEmpresa});
        t.R->GetTipLan()->SetItemIndex(wTipLan);
        if (!wTipos)
          for (auto s : {&TSQLRelConfValores::SetEntrada, &TSQLRelConfValores::SetSaida, &TSQLRelConfValores::SetServico,
                         &TSQLRelConfValores::SetDemaisDoc, &TSQLRelConfValores::SetOperacoesImobiliarias,
                         &TSQLRelConfValores::SetReducaoZ})
            ((*t.R).*s)(t.Caixa(false));
        for (int i = 0; i < n; ++i) ((*t.R).*wOpcoes[i])(t.Caixa((m >> i) & 1u));
        EXPECT_NO_THROW(t.R->Execute());
        // The spreadsheet and cost-centre models (with a CFOP and a document type chosen when the
        // options are on): refused before any statement when they have no kind to read.
        if (m & 1u) {
          auto* n = new TEdit_Codigo_Search_KVT(&t.Dono);
          n->SetMultiplaSelecao(true);
          n->SetSelecionados({1102000, 1101000});
          t.R->SetCODNAT(n);
          auto* d = new TEdit_Codigo_Search_KVT(&t.Dono);
          d->SetSelecionados({3});
          t.R->SetCODTIPODOC(d);
        }
        for (TTipoModeloRelPisCofins wModelo : {ttmExportacaoXlsx, ttmConferenciaDetCC}) {
          t.R->SetModeloRel(wModelo);
          if (wTipos)
            EXPECT_NO_THROW(t.R->Execute());
          else
            EXPECT_THROW(t.R->Execute(), Exception);
        }
      }
  ConfereLivros();
}

}  // namespace SQLRelConfValoresPISCofinsTest_
}  // namespace escrita
