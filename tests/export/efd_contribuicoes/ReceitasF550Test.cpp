// The consolidated revenue of the cumulative regime gathered for F500, F525, F550 and 1900: on the
// cash basis the installments paid in the period (two payments of one document in one row, other
// write-off types, other months and payments of a nature not exported left out), at issue only the
// documents paid at sight when the criterion is the cash basis, a communication document without
// product lines counted once over its two items, other documents of a type not exported left out,
// and the detailed rows only under the exclusively cumulative incidence.

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "entries/sped/uOKA_EMP_TF500SAI.h"
#include "entries/sped/uOKA_INT_TSPEDDBMGR.h"
#include "export/efd_contribuicoes/uDaoAgregado.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/SQLMGR.h"
#include "platform/rtl/DateTime.h"
#include "support/BancoTeste.h"
#include "support/CenarioLivros.h"
#include "support/OrfaosDocumentos.h"
#include "export/efd_contribuicoes/TelaContribuicoes.h"

namespace escrita::contribuicoes {
namespace ReceitasF550Test_ {

class ReceitasF550 : public ::testing::Test {
protected:
  teste::TBancoTeste FBanco;
  TComponent FDono{nullptr};

  void Exec(const std::string& s) { FBanco.Conexao().ExecSQL(s); }
  std::string Linhas(const std::string& prSQL) {
    std::string w;
    for (const auto& l : FBanco.Conexao().ConsultaSQL(prSQL)) {
      for (const auto& v : l) w += (v.IsNull() ? std::string("null") : v.AsStringDef()) + ";";
      w += "\n";
    }
    return w;
  }
  void SetUp() override {
    Exec("insert into TEMPRESAS (BDCODEMP, BDNOMEMP, BDCNPJEMP) values (7, 'Presumido', '99.888.777/0001-66')");
    Exec("insert into OKA_BASE_TEMPPARGER (BDCODEMP, BDREFEMP, BDTIPOAPURACAO) values (7, 202301, 1)");
    auto* m = TOKA_INT_TSPED_PIS_COFINSMGR::CreateMgr(&FDono, true);
    m->getSelect_Edit(7, 1);
    m->Append();
    m->SetCODEMP(7);
    m->SetCODIGO(1);
    m->SetREFERENCIA(202401);
    m->SetINCTRIB(1);
    m->SetCODCRIT(1);
    m->Post();
    teste::TCenarioLivros::RegistraCadastroFederal(FBanco.Conexao(), 7, 2);
    // Nature 5102000 generates installments; 5949000 is not exported.
    Exec("insert into OKA_BASE_TNATOP (BDCODNAT, BDLANCPARCELAMENTO) values (5102000, 'TRUE')");
    Exec("insert into OKA_BASE_TNATOP (BDCODNAT, BDNAOEXPEFDCONT) values (5949000, 'TRUE')");
    Exec("insert into OKA_BASE_TNATOP (BDCODNAT, BDLANCPARCELAMENTO) values (5101000, 'FALSE')");
  }
  // An exit of model prModelo with payment condition prCond and its items (order, value).
  void Saida(int prChave, int prModelo, int prCond, const char* prNota, std::initializer_list<std::pair<int, const char*>> prItens,
             int prNatureza = 5102000) {
    Exec("insert into OKA_EMP_TMOVSAI (BDCODEMP, BDCHAVE, BDMODELO, BDSERIE, BDNUMDOCINI, BDNUMDOCFIM, BDDATAEMISSAO,"
         " BDVALORNOTA, BDCONDPGTO, BDREFLAN, BDCODSITNF) values (7, " + std::to_string(prChave) + ", " +
         std::to_string(prModelo) + ", '1', '" + std::to_string(prChave) + "', '" + std::to_string(prChave) +
         "', '2024-03-04', " + prNota + ", " + std::to_string(prCond) + ", 202403, 0)");
    for (const auto& [o, v] : prItens)
      Exec("insert into OKA_EMP_TMOVSAIITENS (BDCODEMP, BDCHAVE, BDORDEM, BDCODNAT, BDVLRCONTAB) values (7, " +
           std::to_string(prChave) + ", " + std::to_string(o) + ", " + std::to_string(prNatureza) + ", " + v + ")");
  }
  void Produto(int prChave, int prOrdem, const char* prValor, const char* prPIS) {
    Exec(std::string("insert into OKA_EMP_TMOVPROSAI (BDCODEMP, BDCHAVE, BDORDEM, BDORDEMPRO, BDCODCSTPIS, BDCODCSTCOF,"
                     " BDVLRITEM, BDBCPIS, BDBCCOFINS, BDALIQPIS, BDALIQCOFINS, BDVLRPIS, BDVLRCOFINS) values (7, ") +
         std::to_string(prChave) + ", " + std::to_string(prOrdem) + ", 1, 1, 1, " + prValor + ", " + prValor + ", " +
         prValor + ", 0.65, 3, " + prPIS + ", 0)");
  }
  // A payment of installment 1 of exit prChave.
  void Pagamento(int prChave, int prCodigo, const char* prData, const char* prValor, int prTipoBaixa,
                 const char* prNatureza = "null") {
    Exec("update or insert into OKA_EMP_TMOVSAIPAR (BDCODEMP, BDCHAVE, BDORDEMPAR, BDVALORPAR) values (7, " +
         std::to_string(prChave) + ", 1, 0) matching (BDCODEMP, BDCHAVE, BDORDEMPAR)");
    Exec(std::string("insert into OKA_EMP_TMOVSAIPARPGTO (BDCODEMP, BDCHAVE, BDORDEMPAR, BDCODPGTOPAR, BDDATAPGTOPAR,"
                     " BDVALORPGTOPAR, BDCODTIPOBAIXA, BDCODNAT) values (7, ") +
         std::to_string(prChave) + ", 1, " + std::to_string(prCodigo) + ", '" + prData + "', " + prValor + ", " +
         std::to_string(prTipoBaixa) + ", " + prNatureza + ")");
  }
  // The data source of company 7's March; prSelecao: the export screen's selection row (an SCP
  // exporting by SCP, or neither), none by default.
  TDaoAgregado& Dados(const char* prSelecao = nullptr) {
    TSQLMGR* wSel = nullptr;
    if (prSelecao) {
      wSel = TSQLMGR::CreateMgr(&FDono);
      wSel->CommandText(std::string("select BDCODEMP, ") + prSelecao + " from TEMPRESAS where BDCODEMP = 7");
    }
    auto* d = new TDaoAgregado(&FDono, {7}, EncodeDate(2024, 3, 1), EncodeDate(2024, 3, 31), wSel);
    d->FWhereEmp = TFiltroEmpresas::Empresas({7});
    Exec("delete from TMP_EMPRESAS_SELECT");
    Exec("insert into TMP_EMPRESAS_SELECT (BDCODEMP) values (7)");
    return *d;
  }
  std::string Trabalho() {
    return Linhas("select BDNUMDOCINI, BDMODELO, cast(BDVLRITEM as numeric(18,2)), cast(BDBCPIS as numeric(18,2)),"
                  " cast(BDVLRPIS as numeric(18,2)) from TEXPORTACAO_SPED_F500 order by 1, 3");
  }
};

TEST_F(ReceitasF550, OnTheCashBasisTheInstallmentsPaidInThePeriodProrateEachDocumentOnce) {
  // Paid in two installments in March (100 + 50 of 300); a payment of another write-off type, one
  // in April and one of a nature not exported count nothing.
  Saida(1, 55, 1, "300", {{1, "300"}});
  Produto(1, 1, "300", "1.95");
  Pagamento(1, 1, "2024-03-10", "100", 1);
  Pagamento(1, 2, "2024-03-25", "50", 1);
  Pagamento(1, 3, "2024-03-26", "70", 2);
  Pagamento(1, 4, "2024-04-02", "80", 1);
  Pagamento(1, 5, "2024-03-27", "90", 1, "5949000");
  // Paid at sight: counted at issue.
  Saida(2, 55, 0, "40", {{1, "40"}});
  Produto(2, 1, "40", "0.26");
  // A communication document of two items without product lines, paid 100 of 200 in March.
  Saida(3, 21, 1, "200", {{1, "120"}, {2, "80"}});
  Exec("insert into OKA_EMP_TD500SAI (BDCODEMP, BDCHAVE, BDORDEMINFCOM, BDCODCSTPIS, BDCODCSTCOF, BDVL_BC_PIS,"
       " BDVL_BC_COF, BDALIQ_PIS, BDALIQ_COF, BDVLRPIS, BDVLRCOFINS) values (7, 3, 1, 1, 1, 200, 200, 0.65, 3, 1.30,"
       " 6)");
  Pagamento(3, 6, "2024-03-15", "100", 1);
  // Paid a quarter of its value without an installment-generating item: prorated by its note value.
  Saida(4, 55, 1, "400", {{1, "400"}}, 5101000);
  Produto(4, 1, "400", "2.60");
  Pagamento(4, 7, "2024-03-18", "100", 1);

  TDaoAgregado& d = Dados();
  d.SetDAOLancamentoF550(1, 1);
  // Document 1: 150 of 300 paid; document 2 at issue; document 3's figures once, split 60/40 by item.
  EXPECT_EQ(Trabalho(),
            "1;55;150;150;0,98;\n"
            "2;55;40;40;0,26;\n"
            "3;21;40;40;0,26;\n"
            "3;21;60;60;0,39;\n"
            "4;55;100;100;0,65;\n");
  EXPECT_FALSE(d.FDaoLanF550->IsEmpty());
  EXPECT_FALSE(d.FDaoTOTF550->IsEmpty());

  // At issue (criterion 2) the whole documents, document 3 still counted once.
  d.SetDAOLancamentoF550(2, 1);
  EXPECT_EQ(Trabalho(),
            "1;55;300;300;1,95;\n"
            "2;55;40;40;0,26;\n"
            "3;21;80;80;0,52;\n"
            "3;21;120;120;0,78;\n"
            "4;55;400;400;2,6;\n");

  // Not exclusively cumulative: no detailed row, the totals all the same.
  d.SetDAOLancamentoF550(2, 2);
  EXPECT_TRUE(d.FDaoLanF550->IsEmpty());
  EXPECT_FALSE(d.FDaoTOTF550->IsEmpty());
}

// The cash-basis parameter of the general parameters is not asked of an SCP selected to export by
// SCP: its installments paid count even when its parameters take revenue at issue.
TEST_F(ReceitasF550, AnSCPExportingBySCPIsNotAskedForTheCashBasisParameter) {
  Exec("update OKA_BASE_TEMPPARGER set BDTIPOAPURACAO = 0 where BDCODEMP = 7");
  Saida(1, 55, 1, "300", {{1, "300"}});
  Produto(1, 1, "300", "1.95");
  Pagamento(1, 1, "2024-03-10", "100", 1);
  struct TCaso {
    const char* Selecao;
    const char* Linhas;
  };
  for (const TCaso& c : {TCaso{"'TRUE' BDISSCP, 'TRUE' BDEXPORTAPORSCP", "1;55;100;100;0,65;\n"},
                         TCaso{"'TRUE' BDISSCP, 'FALSE' BDEXPORTAPORSCP", ""},
                         TCaso{"'FALSE' BDISSCP, 'TRUE' BDEXPORTAPORSCP", ""}}) {
    TDaoAgregado& d = Dados(c.Selecao);
    d.SetDAOLancamentoF550(1, 1);
    EXPECT_EQ(Trabalho(), c.Linhas) << c.Selecao;
  }
}

TEST_F(ReceitasF550, AnotherDocumentOfATypeNotExportedNeverAppears) {
  Exec("insert into OKA_BASE_TCADTIPODEMDOC (BDCODTIPODOC, BDDESCRICAO, BDNAOEXPSPED) values (1, 'Aluguel', 'FALSE')");
  Exec("insert into OKA_BASE_TCADTIPODEMDOC (BDCODTIPODOC, BDDESCRICAO, BDNAOEXPSPED) values (2, 'Mútuo', 'TRUE')");
  for (int k : {1, 2})
    Exec("insert into OKA_EMP_TMOVDEMAISDOC_F100 (BDCODEMP, BDCHAVE, BDCODTIPODOC, BDIND_OPER, BDDT_OPER, BDVL_OPER,"
         " BDVL_BC_PIS, BDVLR_PIS, BDCONDPGTO, BDCODCSTPIS, BDCODCSTCOF, BDREFLAN) values (7, " + std::to_string(k) +
         ", " + std::to_string(k) + ", 2, '2024-03-08', " + std::to_string(k * 100) + ", " + std::to_string(k * 100) +
         ", 0.65, 0, 1, 1, 202403)");
  TDaoAgregado& d = Dados();
  d.SetDAOLancamentoF550(1, 1);
  EXPECT_EQ(Trabalho(), "1;99;100;100;0,65;\n");
}

// Another document without an account of its own takes its posting's: among the links of the
// operation's formula the one on the revenue's side (credit), else any link with a posting; the
// reference is the posting's, else the operation's month. Its own account comes first.
TEST_F(ReceitasF550, AnotherDocumentTakesTheAccountOfItsPostingOnTheSideOfItsRevenue) {
  struct TCaso {
    int Chave;
    const char* ContaPropria;  // "null": none
    std::vector<std::tuple<int, const char*, const char*, const char*>> Lancamentos;  // key, formula, debit, credit
    const char* Esperado;  // plan;credit;reference
  };
  const std::vector<TCaso> wCasos = {
      // The debit of the formula's first link is the customer's: the credit one is the revenue.
      {1, "null", {{10, "DEMDOCVLROPOPE(1)", "1120", "null"}, {11, "DEMDOCVLROPOPE(1)", "null", "3101"}}, "3;3101;202402;"},
      // No link of the formula: the first link whose posting exists.
      {2, "null", {{12, "DEMDOCPIS(1)", "1120", "2101"}, {13, "DEMDOCCOFINS(1)", "1120", "2102"}}, "3;2101;202402;"},
      // No posting: the operation's month.
      {3, "null", {}, "0;0;202403;"},
      // Its own account first.
      {4, "3999", {{14, "DEMDOCVLROPOPE(1)", "null", "3101"}}, "3;3999;202402;"}};
  for (const TCaso& c : wCasos) {
    const std::string k = std::to_string(c.Chave);
    Exec("insert into OKA_EMP_TMOVDEMAISDOC_F100 (BDCODEMP, BDCHAVE, BDIND_OPER, BDDT_OPER, BDVL_OPER, BDVL_BC_PIS,"
         " BDVLR_PIS, BDCONDPGTO, BDCODCSTPIS, BDCODCSTCOF, BDREFLAN, BDCODPLAPADRAO, BDCODTPLA) values (7, " + k +
         ", 2, '2024-03-08', " + k + "00, " + k + "00, 0.65, 0, 1, 1, 202403, " +
         (std::string(c.ContaPropria) == "null" ? "null" : "3") + ", " + c.ContaPropria + ")");
    for (const auto& [l, f, deb, cred] : c.Lancamentos) {
      Exec("insert into QNAB_EMPRESAS_TLAN (BDCODEMP, BDCHAVE, BDCODPLAPADRAO, BDDEBITO, BDCREDITO, BDVALOR,"
           " BDREFERENCIA) values (70, " + std::to_string(l) + ", 3, " + deb + ", " + cred + ", " + k + "00, 202402)");
      Exec("insert into TOL_OKA_EMP_TMOVDEMAISDOC (BDCODEMP, BDCHAVE, BDCHAVEDEMDOC, BDFORMULA, BDCODEMPNAB) values"
           " (7, " + std::to_string(l) + ", " + k + ", '" + f + "', 70)");
    }
  }
  // A link whose posting is gone counts for nothing.
  Exec("insert into TOL_OKA_EMP_TMOVDEMAISDOC (BDCODEMP, BDCHAVE, BDCHAVEDEMDOC, BDFORMULA, BDCODEMPNAB) values"
       " (7, 5, 2, 'DEMDOCPIS(1)', 70)");
  TDaoAgregado& d = Dados();
  d.SetDAOLancamentoF550(2, 1);
  const std::string wLinhas = Linhas("select BDCODPLAPADRAO, BDCREDITO, BDREFERENCIA from TEXPORTACAO_SPED_F500 order by"
                                     " BDVLRITEM");
  std::string wEsperado;
  for (const TCaso& c : wCasos) wEsperado += std::string(c.Esperado) + "\n";
  EXPECT_EQ(wLinhas, wEsperado);
}

TEST_F(ReceitasF550, AServiceCountsEachA170RowOnceAndATakenServiceNever) {
  for (int k : {1, 2}) {
    Exec("insert into OKA_EMP_TMOVSER (BDCODEMP, BDCHAVE, BDTIPLAN, BDSERIE, BDNUMDOCINI, BDDATAEMISSAO, BDVALORNOTA,"
         " BDCONDPGTO, BDREFLAN) values (7, " + std::to_string(k) + ", " + std::to_string(k - 1) +
         ", 'A', '" + std::to_string(k) + "', '2024-03-12', 300, 0, 202403)");
    for (int o : {1, 2}) {
      Exec("insert into OKA_EMP_TMOVSERITENS (BDCODEMP, BDCHAVE, BDORDEM, BDVLRCONTAB) values (7, " + std::to_string(k) +
           ", " + std::to_string(o) + ", " + (o == 1 ? "100" : "200") + ")");
      Exec("insert into OKA_EMP_TA170 (BDCODEMP, BDCHAVE, BDORDEM, BDNUM_ITEM, BDCODCSTPIS, BDCODCSTCOF, BDVL_ITEM, BDVL_BC_PIS,"
           " BDALIQ_PIS, BDVL_PIS) values (7, " + std::to_string(k) + ", " + std::to_string(o) + ", " + std::to_string(o) +
           ", 1, 1, " +
           (o == 1 ? "100, 100, 0.65, 0.65" : "200, 200, 0.65, 1.30") + ")");
    }
  }
  TDaoAgregado& d = Dados();
  d.SetDAOLancamentoF550(2, 1);
  EXPECT_EQ(Trabalho(), "1;98;100;100;0,65;\n1;98;200;200;1,3;\n");
}

TEST_F(ReceitasF550, AReadingWithTotalsCountsByThemAndOneWithoutDetailByItsF500Rows) {
  Exec("insert into OKA_BASE_TCADMAQMRC (BDCODEMP, BDORDEMMAQ, BDSERIE, BDTIPOMAQ) values (7, 1, 'ECF01', 1)");
  for (int k : {1, 2}) {
    Exec("insert into OKA_EMP_TREDZ (BDCODEMP, BDCHAVE, BDDATAREDZ, BDORDEMMAQ, BDVALVENBRU, BDREFLAN) values (7, " +
         std::to_string(k) + ", '2024-03-1" + std::to_string(k) + "', 1, 500, 202403)");
    Exec("insert into OKA_EMP_TF500REDZ (BDCODEMP, BDCHAVE, BDORDEMF500, BDCODCSTPIS, BDCODCSTCOF, BDVLRREC,"
         " BDBASEPIS, BDVLRPIS) values (7, " + std::to_string(k) + ", 1, 1, 1, 500, 500, 3.25)");
  }
  // Reading 1 has its totals: 300 taxed and 200 under substitution.
  Exec("insert into OKA_EMP_TREDZC425 (BDCODEMP, BDCHAVE, BDORDEMC425, BDORDEMTOT, BDCODCSTPIS, BDCODCSTCOF, BDVLRACU,"
       " BDVL_BC_PIS, BDVLRPIS) values (7, 1, 1, 1, 1, 1, 300, 300, 1.95)");
  Exec("insert into OKA_EMP_TREDZC425 (BDCODEMP, BDCHAVE, BDORDEMC425, BDORDEMTOT, BDCODCSTPIS, BDCODCSTCOF, BDVLRACU,"
       " BDVL_BC_PIS, BDVLRPIS) values (7, 1, 2, 5, 1, 1, 200, 200, 1.30)");
  TDaoAgregado& d = Dados();
  d.SetDAOLancamentoF550(2, 1);
  EXPECT_EQ(Linhas("select BDCODNAT, BDMODELO, BDSERIE, cast(BDVLRITEM as numeric(18,2)), cast(BDVLRPIS as"
                   " numeric(18,2)) from TEXPORTACAO_SPED_F500 order by 4"),
            "5405000;18;ECF01;200;1,3;\n5102000;18;ECF01;300;1,95;\n0;18;ECF01;500;3,25;\n");
}

// A reading whose CFOP lines all belong to one SCP is the SCP's, whatever the export's option; one
// with lines of the SCP and of the company stays the company's. The items of its ECF documents count
// (the cancelled document's not), and then its F500 rows do not; its account is its posting's.
TEST_F(ReceitasF550, AReadingOfOneSCPIsTheSCPsAndItsECFDocumentsCountByTheirItems) {
  Exec("insert into TEMPRESAS (BDCODEMP, BDNOMEMP, BDCNPJEMP) values (8, 'SCP', '99.888.777/0002-47')");
  Exec("insert into TEMPRESAS_SCP (BDCODEMP, BDCODSCP, BDREFEMP, BDDESCSCP, BDCODEMPSCP) values (7, 4, 202401, 'SCP', 8)");
  Exec("insert into OKA_BASE_TCADMAQMRC (BDCODEMP, BDORDEMMAQ, BDSERIE, BDTIPOMAQ) values (7, 1, 'ECF01', 1)");
  for (int k : {3, 4}) {
    Exec("insert into OKA_EMP_TREDZ (BDCODEMP, BDCHAVE, BDDATAREDZ, BDORDEMMAQ, BDVALVENBRU, BDREFLAN) values (7, " +
         std::to_string(k) + ", '2024-03-1" + std::to_string(k) + "', 1, 100, 202403)");
    Exec("insert into OKA_EMP_TF500REDZ (BDCODEMP, BDCHAVE, BDORDEMF500, BDCODCSTPIS, BDCODCSTCOF, BDVLRREC,"
         " BDBASEPIS, BDVLRPIS) values (7, " + std::to_string(k) + ", 1, 1, 1, 100, 100, 0.65)");
    for (int o : {1, 2})
      Exec("insert into OKA_EMP_TREDZVARCFOP (BDCODEMP, BDCHAVE, BDORDEMVARCFOP, BDCODNAT, BDVLRCONTAB, BDCODSCP,"
           " BDREFSOC) values (7, " + std::to_string(k) + ", " + std::to_string(o) + ", 5102000, 50, " +
           (k == 4 && o == 2 ? "null, null" : "4, 202401") + ")");
  }
  // Reading 3: two coupons, the second cancelled, and its posting to account 3101 of chart 3.
  for (int d : {1, 2}) {
    Exec("insert into OKA_EMP_TDOCECF (BDCODEMP, BDCHAVE, BDORDEMDOCECF, BDCODSITNF, BDNUMDOCCOO) values (7, 3, " +
         std::to_string(d) + ", " + (d == 1 ? "0" : "2") + ", " + std::to_string(100 + d) + ")");
    Exec("insert into OKA_EMP_TITEMDOCECF (BDCODEMP, BDCHAVE, BDORDEMDOCECF, BDORDEMITEM, BDCODNAT, BDCODCSTPIS,"
         " BDCODCSTCOF, BDVLRTOTPRO, BDVL_BC_PIS, BDALIQ_PIS, BDVLRPIS) values (7, 3, " + std::to_string(d) + ", 1,"
         " 5102000, 1, 1, " + (d == 1 ? "80, 80, 0.65, 0.52" : "20, 20, 0.65, 0.13") + ")");
  }
  Exec("insert into QNAB_EMPRESAS_TLAN (BDCODEMP, BDCHAVE, BDCODPLAPADRAO, BDDEBITO, BDCREDITO, BDVALOR, BDREFERENCIA)"
       " values (7, 501, 3, 1120, 3101, 100, 202403)");
  Exec("insert into TOL_OKA_EMP_TREDZVARCFOP (BDCHAVECFOP, BDORDEMVARCFOP, BDCODEMP, BDCHAVE, BDFORMULA, BDCODEMPNAB)"
       " values (3, 1, 7, 501, 'NATVLAN(5102000)', 7)");
  TDaoAgregado& d = Dados();
  d.SetDAOLancamentoF550(2, 1);
  EXPECT_EQ(Linhas("select BDCODEMP, BDCODEMPSOCIA, BDCODNAT, BDMODELO, cast(BDVLRITEM as numeric(18,2)),"
                   " cast(BDVLRPIS as numeric(18,2)), BDCODPLAPADRAO, BDCREDITO from TEXPORTACAO_SPED_F500 order by 1"),
            "7;null;0;18;100;0,65;0;0;\n8;7;5102000;18;80;0,52;3;3101;\n");
  const auto o = teste::OrfaosDocumentos(FBanco.Conexao());
  EXPECT_TRUE(o.empty()) << teste::DescreveOrfaos(o);
}

TEST_F(ReceitasF550, AFreightBillCountsByEachItemsShareAtIssueAndByThePaidShareOnTheCashBasis) {
  // A CT-e (model 57) of 300 in two items (100 and 200) with its D100 (PIS 1.95), a third paid.
  Saida(1, 57, 1, "300", {{1, "100"}, {2, "200"}});
  Exec("insert into OKA_EMP_TD100SAI (BDCODEMP, BDCHAVE, BDCODCSTPIS, BDCODCSTCOF, BDVL_BC_PIS, BDVL_BC_COF,"
       " BDALIQ_PIS, BDALIQ_COF, BDVLRPIS, BDVLRCOFINS) values (7, 1, 1, 1, 300, 300, 0.65, 3, 1.95, 9)");
  Pagamento(1, 1, "2024-03-10", "100", 1);
  TDaoAgregado& d = Dados();
  d.SetDAOLancamentoF550(1, 1);
  // 100 x 1/3 and 200 x 1/3; PIS 0.65 and 1.30 (to the cents first) x 1/3.
  EXPECT_EQ(Trabalho(), "1;57;33,33;33,33;0,22;\n1;57;66,67;66,67;0,43;\n");
  d.SetDAOLancamentoF550(2, 1);
  EXPECT_EQ(Trabalho(), "1;57;100;100;0,65;\n1;57;200;200;1,3;\n");
}

// The export itself on the cash basis: the period's revenue in F500 by CSTs, model, CFOP and rates,
// its detail by participant in F525, and block 1's 1900 of the documents at issue, each document
// counted once however many rows it has.
TEST_F(ReceitasF550, TheCashBasisExportWritesF500F525And1900) {
  Exec("insert into TTERCEIRO (BDCODTER, BDNOMETER, BDCGCTER, BDAPELIDOTER) values (45, 'Cliente', "
       "'00.000.000/0000-00', 'Cliente')");
  Exec("insert into TTERCEIRO_REF (BDCODTER, BDREFEMP, BDNOMETER, BDCGCTER) values (45, 202301, 'Cliente', "
       "'00.000.000/0000-00')");
  Saida(2, 55, 0, "40", {{1, "40"}});
  Produto(2, 1, "40", "0.26");
  // A note of two product lines at two PIS rates: two F500, one document in its 1900.
  Saida(3, 55, 0, "100", {{1, "60"}, {2, "40"}});
  Produto(3, 1, "60", "0.39");
  Exec("insert into OKA_EMP_TMOVPROSAI (BDCODEMP, BDCHAVE, BDORDEM, BDORDEMPRO, BDCODCSTPIS, BDCODCSTCOF, BDVLRITEM,"
       " BDBCPIS, BDBCCOFINS, BDALIQPIS, BDALIQCOFINS, BDVLRPIS, BDVLRCOFINS) values (7, 3, 2, 1, 1, 1, 40, 40, 40,"
       " 1.65, 3, 0.66, 0)");
  Exec("update OKA_EMP_TMOVSAI set BDCODTER = 45 where BDCODEMP = 7");
  using teste_contribuicoes::Registros;
  const auto w = teste_contribuicoes::Exporta({7}, EncodeDate(2024, 3, 1))[0];
  // Fourteen zeros are no participant: F525 takes the company's CNPJ.
  EXPECT_EQ(Registros(w, "F500"),
            (std::vector<std::string>{"|F500|100,00|01|0,00|100,00|0,6500|0,65|01|0,00|100,00|3,0000|0,00|55|5102|||",
                                      "|F500|40,00|01|0,00|40,00|1,6500|0,66|01|0,00|40,00|3,0000|0,00|55|5102|||"}));
  EXPECT_EQ(Registros(w, "F525"), std::vector<std::string>{"|F525|140,00|01|99888777000166|||140,00|01|01|||"});
  EXPECT_EQ(Registros(w, "1900"), std::vector<std::string>{"|1900|99888777000166|55|1||00|140,00|2|01|01|5102|||"});
  const auto o = teste::OrfaosDocumentos(FBanco.Conexao());
  EXPECT_TRUE(o.empty()) << teste::DescreveOrfaos(o);
}

// A cash-basis company whose month has no document at issue gets the one default 1900; with F525
// taking the documents' totals, each document's total is added once to the record.
TEST_F(ReceitasF550, TheDefault1900AndF525ByTheDocumentsTotals) {
  // Issued in February, paid in March.
  Saida(1, 55, 1, "300", {{1, "300"}});
  Produto(1, 1, "300", "1.95");
  Pagamento(1, 1, "2024-03-10", "100", 1);
  Exec("update OKA_EMP_TMOVSAI set BDDATAEMISSAO = '2024-02-20', BDREFLAN = 202402 where BDCHAVE = 1");
  using teste_contribuicoes::Registros;
  auto w = teste_contribuicoes::Exporta({7}, EncodeDate(2024, 3, 1))[0];
  EXPECT_EQ(Registros(w, "F500").size(), 1u);
  EXPECT_EQ(Registros(w, "1900"), std::vector<std::string>{"|1900|99888777000166|99|||00|0,00|0||||||"});

  // Two documents of one participant paid at sight, F525 by the documents' totals: 40 + 100.
  Saida(2, 55, 0, "40", {{1, "40"}});
  Produto(2, 1, "40", "0.26");
  Saida(3, 55, 0, "100", {{1, "60"}, {2, "40"}});
  Produto(3, 1, "60", "0.39");
  Produto(3, 2, "40", "0.26");
  Exec("update OKA_INT_TSPED_PIS_COFINS set BDF525RECEITAF500 = TRUE where BDCODEMP = 7");
  w = teste_contribuicoes::Exporta({7}, EncodeDate(2024, 3, 1))[0];
  const auto f525 = Registros(w, "F525");
  ASSERT_EQ(f525.size(), 1u);
  EXPECT_EQ(f525[0].substr(0, 13), "|F525|240,00|");  // 100 paid of note 1 (its total 300 not paid), 40 and 100
  const auto o = teste::OrfaosDocumentos(FBanco.Conexao());
  EXPECT_TRUE(o.empty()) << teste::DescreveOrfaos(o);
}

}  // namespace ReceitasF550Test_
}  // namespace escrita::contribuicoes
