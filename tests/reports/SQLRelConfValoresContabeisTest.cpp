// The fiscal-against-accounting builder on the scenario company of the books, documents saved
// through the managers as the host saves them: each line beside the postings linked to it (an
// apportioned line beside each of its own apportionment postings once), the differing-notes option
// after a posting changed by hand, the posting lookup, the account totals, unchecked kinds, the
// refusal without a company and the per-company rate-difference setting; ledger and orphan checks
// after each.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "entries/accounting/uLancamentoOnlineDBMGR.h"
#include "entries/accounting/uTOL_OKA_EMP_TMOVPADRAODB.h"
#include "entries/headers/uLancamentoEntradaDB.h"
#include "entries/headers/uLancamentoSaidaDB.h"
#include "entries/headers/uLancamentoServicoDB.h"
#include "entries/headers/uOKA_EMP_TMOVDEMAISDOC_F100.h"
#include "platform/kvt/controles/Edit_Codigo_Search_KVT.h"
#include "platform/kvt/dao/ClientDataSet.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/CheckBox_Padrao_KVT.h"
#include "platform/vcl/Edit_Date_Padrao_KVT.h"
#include "platform/vcl/StdCtrls.h"
#include "redz/uOKA_EMP_TREDZDBMGR.h"
#include "reports/conference/uSQLRelConfValoresContabeis.h"
#include "support/BancoTeste.h"
#include "support/CenarioLivros.h"
#include "support/ConferenciaLivros.h"
#include "support/ConsultaTeste.h"
#include "support/OrfaosDocumentos.h"

namespace escrita {
namespace SQLRelConfValoresContabeisTest_ {

using teste::TCenarioLivros;

// The host's screen of the conference: every movement kind and the account totals checked, no option.
struct TTelaFiscalContabil {
  TComponent Dono{nullptr};
  std::unique_ptr<TSQLRelConfValoresContabeis> R;
  explicit TTelaFiscalContabil(std::vector<int> prEmpresas) {
    auto* e = new TEdit_Codigo_Search_KVT(&Dono);
    e->SetMultiplaSelecao(true);
    e->SetSelecionados(std::move(prEmpresas));
    R = std::make_unique<TSQLRelConfValoresContabeis>(&Dono);
    R->SetEditCodEmp(e);
    auto* i = new TEdit_Date_Padrao_KVT(&Dono);
    i->SetData(EncodeDate(2024, 3, 1));
    auto* f = new TEdit_Date_Padrao_KVT(&Dono);
    f->SetData(EncodeDate(2024, 3, 31));
    R->SetDataIni(i);
    R->SetDataFim(f);
    auto* t = new TComboBox(&Dono);
    for (const char* x : {"Ambos", "Emitidos", "Recebidos"}) t->AddItem(x, nullptr);
    t->SetItemIndex(0);
    R->SetTipLan(t);
    Caixas(true);
    R->SetNotasSemContabilizacao(Caixa(false));
    R->SetNotasDifDebCred(Caixa(false));
  }
  void Caixas(bool prMarcadas) {
    R->SetEntrada(Caixa(prMarcadas));
    R->SetSaida(Caixa(prMarcadas));
    R->SetServico(Caixa(prMarcadas));
    R->SetReducaoZ(Caixa(prMarcadas));
    R->SetDemaisDoc(Caixa(prMarcadas));
    R->SetTotalContas(Caixa(prMarcadas));
  }
  TCheckBox_Padrao_KVT* Caixa(bool prMarcada) {
    auto* c = new TCheckBox_Padrao_KVT(&Dono);
    c->SetChecked(prMarcada);
    return c;
  }
  // Each row: order, fiscal value, accounting value, debit and credit accounts.
  static std::vector<std::string> Linhas(TDAOFactory* d) {
    std::vector<std::string> w;
    for (d->First(); !d->Eof(); d->Next())
      w.push_back(d->FN("BDORDEM").AsString() + "|" + d->FN("BDVLRFISCAL").AsString() + "|" +
                  d->FN("BDVLRCONTABIL").AsString() + "|" + d->FN("BDDEBITO").AsString() + "|" +
                  d->FN("BDCREDITO").AsString());
    return w;
  }
  std::vector<int> Mestre() const {
    std::vector<int> w;
    TClientDataSet* d = R->GetClientDataSetEmpresa();
    for (d->First(); !d->Eof(); d->Next()) w.push_back(d->AsInteger("BDCODEMP"));
    return w;
  }
};

class FiscalContabil : public ::testing::Test {
protected:
  teste::TBancoTeste FBanco;
  void ConfereLivros() {
    EXPECT_TRUE(teste::LivrosConferem(FBanco.Conexao()));
    const auto o = teste::OrfaosDocumentos(FBanco.Conexao());
    EXPECT_TRUE(o.empty()) << teste::DescreveOrfaos(o);
  }
  std::vector<std::string> Consulta(const std::string& prSQL) {
    return teste::LinhasTextoColunas(FBanco.Conexao(), prSQL);
  }
};

// The entry of two items: item 1 beside its posting; item 2, apportioned in two lines, beside each
// apportionment posting once with equal values; nothing differs; a second run the same rows.
TEST_F(FiscalContabil, EachLineBesideItsPostingsAndAnApportionedLineBesideEachOfItsPostingsOnce) {
  TCenarioLivros c(FBanco.Conexao());
  c.Grava(TCenarioLivros::DocumentoPadrao());
  ConfereLivros();
  TTelaFiscalContabil t({TCenarioLivros::cEmpresa});
  t.R->Execute();
  const std::vector<std::string> wEsperado{"1|1000|1000|1101|2101", "2|200|200|1103|2101", "2|300|300|1102|2101"};
  auto wLinhas = TTelaFiscalContabil::Linhas(t.R->GetDAOMovEnt());
  std::sort(wLinhas.begin(), wLinhas.end());
  EXPECT_EQ(wLinhas, wEsperado);
  EXPECT_EQ(t.Mestre(), std::vector<int>{TCenarioLivros::cEmpresa});
  EXPECT_EQ(t.R->GetDAOMovSai()->RecordCount(), 0);
  // The differing-notes option: nothing differs (the apportionment postings, equal on both sides
  // by their nature, are no difference either).
  t.R->SetNotasDifDebCred(t.Caixa(true));
  t.R->Execute();
  EXPECT_TRUE(t.R->GetDAOMovEnt()->IsEmpty()) << testing::PrintToString(TTelaFiscalContabil::Linhas(t.R->GetDAOMovEnt()));
  // A second run without it: the same rows.
  t.R->SetNotasDifDebCred(t.Caixa(false));
  t.R->Execute();
  wLinhas = TTelaFiscalContabil::Linhas(t.R->GetDAOMovEnt());
  std::sort(wLinhas.begin(), wLinhas.end());
  EXPECT_EQ(wLinhas, wEsperado);
  // The account totals: each account of the period's postings, debited or credited.
  {
    std::vector<std::string> w;
    TDAOFactory* d = t.R->GetDAOTotalContas();
    for (d->First(); !d->Eof(); d->Next())
      w.push_back(d->FN("BDDEBITO").AsString() + "|" + d->FN("BDVALORDEB").AsString() + "|" +
                  d->FN("BDVALORCRE").AsString());
    std::sort(w.begin(), w.end());
    EXPECT_EQ(w, (std::vector<std::string>{"1101|1000|0", "1102|300|0", "1103|200|0", "2101|0|1500"}));
  }
  ConfereLivros();
}

// A posting changed by hand: the document differs and is listed with both values; the posting
// lookup lists the line of the posting's key.
TEST_F(FiscalContabil, APostingChangedByHandListsItsDocumentAndTheLookupItsLine) {
  TCenarioLivros c(FBanco.Conexao());
  auto d = TCenarioLivros::DocumentoPadrao();
  d.Itens.resize(1);
  c.Grava(d);
  ConfereLivros();
  const auto k = Consulta("select BDCODEMPNAB, BDCHAVE from TOL_OKA_EMP_TMOVENT where BDCODEMP = 7 and BDCHAVEENT = 15");
  ASSERT_EQ(k.size(), 1u);
  const std::string wNab = k[0].substr(0, k[0].find('|')), wChave = k[0].substr(k[0].find('|') + 1);
  // A difference below a cent is none: 1000.004 against 1000.00.
  FBanco.Conexao().ExecSQL("update QNAB_EMPRESAS_TLAN set BDVALOR = 1000.004 where BDCODEMP = " + wNab +
                           " and BDCHAVE = " + wChave);
  {
    TTelaFiscalContabil t({TCenarioLivros::cEmpresa});
    t.R->SetNotasDifDebCred(t.Caixa(true));
    t.R->Execute();
    EXPECT_TRUE(t.R->GetDAOMovEnt()->IsEmpty());
  }
  FBanco.Conexao().ExecSQL("update QNAB_EMPRESAS_TLAN set BDVALOR = 999.50 where BDCODEMP = " + wNab +
                           " and BDCHAVE = " + wChave);
  // The same posting key linked to a line of a Redução Z reading of the company too.
  FBanco.Conexao().ExecSQL("insert into OKA_EMP_TREDZ (BDCODEMP, BDCHAVE, BDORDEMMAQ, BDDATAREDZ) values (7, 31, 1, "
                           "'2024-03-06')");
  FBanco.Conexao().ExecSQL("insert into OKA_EMP_TREDZVARCFOP (BDCODEMP, BDCHAVE, BDORDEMVARCFOP, BDCODNAT, BDVLRCONTAB) "
                           "values (7, 31, 1, 5102000, 80)");
  FBanco.Conexao().ExecSQL("insert into TOL_OKA_EMP_TREDZVARCFOP (BDCHAVECFOP, BDORDEMVARCFOP, BDCODEMP, BDCHAVE, "
                           "BDFORMULA, BDCODEMPNAB) values (31, 1, 7, " + wChave + ", 'NATVLAN(5102000)', " + wNab + ")");
  TTelaFiscalContabil t({TCenarioLivros::cEmpresa});
  t.R->SetNotasDifDebCred(t.Caixa(true));
  t.R->SetCodigoContabil(std::stoi(wChave));
  t.R->Execute();
  EXPECT_EQ(TTelaFiscalContabil::Linhas(t.R->GetDAOMovEnt()), std::vector<std::string>{"1|1000|999,5|1101|2101"});
  TDAOFactory* l = t.R->GetDAOChaveCont();
  std::vector<std::string> wLinhas;
  for (l->First(); !l->Eof(); l->Next())
    wLinhas.push_back(l->FN("BDMOVIMENTO").AsString() + "|" + l->FN("BDCHAVEFISCAL").AsString() + "|" +
                      l->FN("BDVLRCONTAB").AsString());
  std::sort(wLinhas.begin(), wLinhas.end());
  EXPECT_EQ(wLinhas, (std::vector<std::string>{"ENT|15|1000", "REDZ|31|80"}));
}

// An exit line whose fiscal value is 0 is not listed; an entry line of value 0 is.
TEST_F(FiscalContabil, AnExitLineOfNoFiscalValueIsNotListedAnEntryLineIs) {
  TCenarioLivros c(FBanco.Conexao());
  auto e = TCenarioLivros::DocumentoPadrao();
  e.Itens = {{1, TCenarioLivros::cNatureza, "1000"}, {2, TCenarioLivros::cNatureza, "0"}};
  c.Grava(e);
  auto s = TCenarioLivros::SaidaPadrao();
  s.Itens = {{1, TCenarioLivros::cNaturezaSaida, "1000"}, {2, TCenarioLivros::cNaturezaSaida, "0"}};
  c.Grava(s);
  ConfereLivros();
  TTelaFiscalContabil t({TCenarioLivros::cEmpresa});
  t.R->Execute();
  auto wEnt = TTelaFiscalContabil::Linhas(t.R->GetDAOMovEnt());
  std::sort(wEnt.begin(), wEnt.end());
  EXPECT_EQ(wEnt, (std::vector<std::string>{"1|1000|1000|1101|2101", "2|0|0||"}));
  EXPECT_EQ(TTelaFiscalContabil::Linhas(t.R->GetDAOMovSai()), std::vector<std::string>{"1|1000|1000|1120|3101"});
}

// Every kind unchecked: the datasets open with their columns and no row; the company list then
// holds the companies of the posting lookup only. No company selected: refused before any SQL.
TEST_F(FiscalContabil, UncheckedKindsGiveEmptyDatasetsAndNoCompanyIsRefused) {
  TCenarioLivros c(FBanco.Conexao());
  c.Grava(TCenarioLivros::DocumentoPadrao());
  const auto k = Consulta("select BDCHAVE from TOL_OKA_EMP_TMOVENT where BDCODEMP = 7 and BDCHAVEENT = 15");
  ASSERT_EQ(k.size(), 1u);
  TTelaFiscalContabil t({TCenarioLivros::cEmpresa});
  t.Caixas(false);
  t.R->SetCodigoContabil(std::stoi(k[0]));
  t.R->Execute();
  const std::vector<std::pair<TDAOFactory*, int>> wConjuntos{
      {t.R->GetDAOMovEnt(), 17}, {t.R->GetDAOMovSai(), 17},    {t.R->GetDAOMovSerE(), 17},
      {t.R->GetDAOMovSerR(), 17}, {t.R->GetDAOReducaoZ(), 11}, {t.R->GetDAODemaisDoc(), 13},
      {t.R->GetDAOTotalContas(), 7}};
  for (const auto& [d, n] : wConjuntos) {
    EXPECT_TRUE(d->IsEmpty());
    EXPECT_EQ(d->FieldCount(), n);
  }
  EXPECT_EQ(t.R->GetDAOChaveCont()->RecordCount(), 1);
  EXPECT_EQ(t.Mestre(), std::vector<int>{TCenarioLivros::cEmpresa});
  // With the options too, every statement stays valid.
  for (bool s : {true, false}) {
    t.Caixas(true);
    t.R->SetNotasSemContabilizacao(t.Caixa(s));
    t.R->SetNotasDifDebCred(t.Caixa(!s));
    EXPECT_NO_THROW(t.R->Execute()) << s;
  }
  TTelaFiscalContabil n({});
  try {
    n.R->Execute();
    ADD_FAILURE();
  } catch (const Exception& e) {
    EXPECT_EQ(e.Message().rfind("Nenhuma empresa selecionada", 0), 0u) << e.Message();
  }
  ConfereLivros();
}

// The rate-difference setting of each company, read per company at the reference: null or no row,
// the state decides.
TEST_F(FiscalContabil, TheRateDifferenceSettingIsEachCompanysOwn) {
  TCenarioLivros c(FBanco.Conexao());
  FBanco.Conexao().ExecSQL("insert into OKA_BASE_TEMPPARINTEG (BDCODEMP, BDREFEMP, BDTIPODIF) values (7, 202401, 1)");
  FBanco.Conexao().ExecSQL("insert into OKA_BASE_TEMPPARINTEG (BDCODEMP, BDREFEMP, BDTIPODIF) values (9, 202401, null)");
  TTelaFiscalContabil t({7, 9});
  EXPECT_EQ(t.R->GetDifAliqEmp(7, 202403), 1);
  EXPECT_EQ(t.R->GetDifAliqEmp(7, 202402), 1);
  EXPECT_EQ(t.R->GetDifAliqEmp(7, 202312), 2);
  EXPECT_EQ(t.R->GetDifAliqEmp(9, 202403), 2);
  EXPECT_EQ(t.R->GetDifAliqEmp(8, 202403), 2);
}

// Two companies, each with an entry whose line carries a rate-difference posting: the first values
// the difference by the amount to pay (setting 0), the second by the item's difference (setting 1),
// each in its own rows.
TEST_F(FiscalContabil, EachCompanysRateDifferenceSettingAppliesToItsOwnLines) {
  TCenarioLivros c(FBanco.Conexao());
  auto d = TCenarioLivros::DocumentoPadrao();
  d.Itens.resize(1);
  d.Itens[0].CodSCP = 0;
  c.Grava(d);
  c.Transfere(d);  // now of company 9
  c.Grava(d);      // and again of company 7
  ConfereLivros();
  FBanco.Conexao().ExecSQL("insert into OKA_BASE_TEMPPARINTEG (BDCODEMP, BDREFEMP, BDTIPODIF) values (7, 202401, 0)");
  FBanco.Conexao().ExecSQL("insert into OKA_BASE_TEMPPARINTEG (BDCODEMP, BDREFEMP, BDTIPODIF) values (9, 202401, 1)");
  int k = 9000;
  for (const std::string& l : Consulta("select BDCODEMP, BDCHAVE from OKA_EMP_TMOVENT order by BDCODEMP")) {
    const std::string e = l.substr(0, l.find('|')), h = l.substr(l.find('|') + 1);
    // The host's rate-difference screen: the item's difference 30.00, its amount to pay 50.00; the
    // posting of the difference.
    FBanco.Conexao().ExecSQL("insert into OKA_EMP_TMOVENTDIFALIQ (BDCODEMP, BDCHAVE, BDORDEM, BDORDEMDIFALIQ, "
                             "BDVLRDIFENTALIQ) values (" + e + ", " + h + ", 1, 1, 30)");
    FBanco.Conexao().ExecSQL("insert into OKA_EMP_TMOVENTDIFPR (BDCODEMP, BDCHAVE, BDORDEM, BDORDEMDIF, BDIMPRECOLHER) "
                             "values (" + e + ", " + h + ", 1, 1, 50)");
    const std::string v = std::to_string(++k);
    FBanco.Conexao().ExecSQL("insert into QNAB_EMPRESAS_TLAN (BDCODEMP, BDCHAVE, BDCODPLAPADRAO, BDDEBITO, BDCREDITO, "
                             "BDDATA, BDVALOR) values (" + e + ", " + v + ", 3, 1190, 2190, '2024-03-05', " +
                             (e == "7" ? "50" : "30") + ")");
    FBanco.Conexao().ExecSQL("insert into TOL_OKA_EMP_TMOVENT (BDCHAVE, BDCODEMP, BDCHAVEENT, BDORDEM, BDFORMULA, "
                             "BDCODEMPNAB) values (" + v + ", " + e + ", " + h + ", 1, 'NATVDIF(1102000)', " + e + ")");
  }
  TTelaFiscalContabil t({7, 9});
  t.R->Execute();
  std::vector<std::string> w;
  TDAOFactory* m = t.R->GetDAOMovEnt();
  for (m->First(); !m->Eof(); m->Next())
    w.push_back(m->FN("BDCODEMP").AsString() + "|" + m->FN("BDVLRFISCAL").AsString() + "|" +
                m->FN("BDVLRCONTABIL").AsString());
  std::sort(w.begin(), w.end());
  EXPECT_EQ(w, (std::vector<std::string>{"7|1050|1000", "7|1050|50", "9|1030|1000", "9|1030|30"}));
  // Neither document differs.
  t.R->SetNotasDifDebCred(t.Caixa(true));
  t.R->Execute();
  EXPECT_TRUE(t.R->GetDAOMovEnt()->IsEmpty());
}

}  // namespace SQLRelConfValoresContabeisTest_
}  // namespace escrita
