// The DIME rows a company keeps by hand: a special-regime row saved with its posting (one posting per
// row however often it is saved, its order from the database when saved without one, the entry kind
// and title of its origin), the re-accounting of a period (rows of account key 0 or 1 left alone),
// the screens' queries of special debits, payments and regimes, and the key of a special debit.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "export/estaduais/uOKA_EMP_TDIMEGERDEBESPDBMGR.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/ProcessoRecontabilizacao.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/StrUtils.h"
#include "support/BancoTeste.h"
#include "support/CenarioLivros.h"
#include "support/ConferenciaLivros.h"
#include "support/ConsultaTeste.h"
#include "support/OrfaosDocumentos.h"

using namespace escrita;

class DimeRegimes : public ::testing::Test {
protected:
  teste::TBancoTeste FBanco;
  TComponent FDono{nullptr};
  TConexaoBanco& C() { return FBanco.Conexao(); }
  void SQL(const std::string& s) { C().ExecSQL(s); }
  std::vector<std::string> Linhas(const std::string& s) { return teste::LinhasComoTexto(C(), s); }

  void SetUp() override {
    teste::TCenarioLivros wCenario(C());  // companies 7 and 9 with on-line plan 1
    SQL("insert into OKA_BASE_TTABORIGREGESP (BDORIGEMREGESP, BDDESCRICAO, BDCODIGOEXP) values (1, 'TTD 409', 13)");
    SQL("insert into OKA_BASE_TTABORIGREGESP (BDORIGEMREGESP, BDDESCRICAO, BDCODIGOEXP) values (2, 'Outro', 99)");
    SQL("insert into TCONF_CONTAS_ONLINE (BDCHAVE, BDCODPLANOONLINE, BDFORMULA, BDCONTADEBPROV, BDCONTACREDPROV, "
        "BDCOMPHISTPROV, BDCLASSIFBUSCA, BDCLASSIFICACAO) values (70, 1, 'REGESP', 4301, 2301, 'Regime especial "
        "ref. *REF', '03.001.000000007.000000680', '03.001.000000007.000000680')");
  }
  void TearDown() override {
    EXPECT_TRUE(teste::LivrosConferem(C()));
    EXPECT_EQ(teste::DescreveOrfaos(teste::OrfaosDocumentos(C())), "");
  }

  // A row as the screen saves it: prOrdem 0 for a new row; with prChave above 0 and the flag on,
  // its posting (the screen names the row's own order as the posting to replace).
  int Grava(int prEmp, int prOrdem, int prRef, int prOrigem, double prValor, int prChave, bool prPosta) {
    auto* m = TOKA_EMP_TDIMEGERREGESPMGR::CreateMGR(&FDono, true);
    m->CommandText("select * from OKA_EMP_TDIMEGERREGESP where BDCODEMP = " + std::to_string(prEmp) +
                   " and BDORDEMREGESP = " + std::to_string(prOrdem));
    if (m->IsEmpty()) {
      m->Append();
      m->SetCODEMP(prEmp);
      m->SetORDEMREGESP(prOrdem);
    } else {
      m->Edit();
    }
    m->SetREFREGESP(prRef);
    m->SetIDENTIFICACAOREGESP("TTD 409 nº 1.234.567");
    m->SetORIGEMREGESP(prOrigem);
    m->SetVALORREGESP(Currency(prValor));
    m->SetCODPLANOONLINE(1);
    m->SetCHAVEPLANOONLINE(prChave);
    const int wCodigo =
        static_cast<int>(C().ValorSQL("select BDCODIGOEXP from OKA_BASE_TTABORIGREGESP where BDORIGEMREGESP = " +
                                      std::to_string(prOrigem))
                             .AsInt64Def());
    m->SetChaveConta(prChave);
    m->SetChaveExclusao(prOrdem);
    m->SetCodigoExp(wCodigo);
    m->SetPlano(1);
    m->SetValor(Currency(prValor));
    m->SetData(RefToLastDay(prRef));
    m->SetValidarOnline(prPosta);
    m->Post();
    EXPECT_FALSE(m->GetValidarOnline());
    FTipo = m->GetTipoLancamento();
    if (prPosta) return m->GetOrdemGravada();
    return static_cast<int>(Num("select max(BDORDEMREGESP) from OKA_EMP_TDIMEGERREGESP where BDCODEMP = " +
                                std::to_string(prEmp)));
  }
  int FTipo = 0;
  // Postings of a company with the regime row each belongs to.
  std::vector<std::string> Lancamentos(int prEmp) {
    std::vector<std::string> w;
    for (const auto& l : C().ConsultaSQL(
             "select v.BDCHAVELAN, l.BDDEBITO, l.BDCREDITO, l.BDVALOR, l.BDDATA, l.BDCOMPL from QNAB_EMPRESAS_TLAN l "
             "join TOL_OKA_EMP_TDIMEGERREGESP v on (v.BDCODEMP = l.BDCODEMP and v.BDCHAVE = l.BDCHAVE) where "
             "l.BDCODEMP = " + std::to_string(prEmp)))
      w.push_back(l[0].AsStringDef() + " " + l[1].AsStringDef() + " " + l[2].AsStringDef() + " " +
                  StringReplace(FormatFloat("0.00", l[3].AsFloat()), ",", ".", {rfReplaceAll}) + " " +
                  FormatDateTime("yyyy-mm-dd", l[4].AsDateTime()) + " " + l[5].AsStringDef());
    std::sort(w.begin(), w.end());
    return w;
  }
  long long Num(const std::string& s) { return C().ValorSQL(s).AsInt64Def(); }
};

TEST_F(DimeRegimes, ARowPostsOnceTakesTheNextOrderAndIsReaccountedUnlessItsKeyIsZeroOrOne) {
  // A new row takes order 1 in an empty table and is posted on the last day of its month.
  EXPECT_EQ(Grava(7, 0, 202403, 1, 1234.56, 70, true), 1);
  EXPECT_EQ(FTipo, 147);
  const std::vector<std::string> wPrimeira{"1 4301 2301 1234.56 2024-03-31 Regime especial ref. 03/2024"};
  EXPECT_EQ(Lancamentos(7), wPrimeira);
  // Saved again with another amount: its posting is replaced, never doubled.
  EXPECT_EQ(Grava(7, 1, 202403, 1, 1300.00, 70, true), 1);
  EXPECT_EQ(Lancamentos(7), (std::vector<std::string>{"1 4301 2301 1300.00 2024-03-31 Regime especial ref. 03/2024"}));
  EXPECT_EQ(Grava(7, 1, 202403, 1, 1234.56, 70, true), 1);
  EXPECT_EQ(Lancamentos(7), wPrimeira);
  // Another company's new row takes an order above every order of the table.
  EXPECT_EQ(Grava(9, 0, 202403, 1, 2000.00, 70, true), 2);
  const std::vector<std::string> wOutra{"2 4301 2301 2000.00 2024-03-31 Regime especial ref. 03/2024"};
  EXPECT_EQ(Lancamentos(9), wOutra);
  // Without the flag, or with an origin outside the titles (entry kind 42), nothing is posted.
  EXPECT_EQ(Grava(7, 0, 202403, 1, 50.00, 0, false), 3);
  EXPECT_EQ(Grava(7, 0, 202403, 1, 60.00, 1, false), 4);
  EXPECT_EQ(Grava(7, 0, 202403, 2, 70.00, 70, true), 5);
  EXPECT_EQ(FTipo, 42);
  EXPECT_EQ(Lancamentos(7), wPrimeira);
  // The accounts change; re-accounting March posts the rows of key 70 again, and only those.
  SQL("update TCONF_CONTAS_ONLINE set BDCONTADEBPROV = 4302 where BDCHAVE = 70");
  for (int wVez = 0; wVez < 2; ++wVez) {
    auto* r = TOKA_EMP_TDIMEGERREGESPMGR::CreateMGR(&FDono, true);
    TInconsistencias_KVT wLista(&FDono);
    TProcessoRecontabilizacaoMGR wProcesso(&FDono, &C());
    wProcesso.AddDAO(r, [r](TDateTime i, TDateTime f, int p, int e) { return r->GetScriptDeleteIntermediarios(i, f, p, e); });
    EXPECT_TRUE(wProcesso.Executa(7, EncodeDate(2024, 3, 1), EncodeDate(2024, 3, 31), 1, &wLista)) << wVez;
    // Order 5 has no configuration for its origin: still nothing.
    EXPECT_EQ(Lancamentos(7),
              (std::vector<std::string>{"1 4302 2301 1234.56 2024-03-31 Regime especial ref. 03/2024"}))
        << wVez;
    EXPECT_EQ(Lancamentos(9), wOutra) << wVez;
  }
  // A row deleted by the screen takes its posting with it.
  auto* m = TOKA_EMP_TDIMEGERREGESPMGR::CreateMGR(&FDono, true);
  m->DeleteOnline(7, 1);
  EXPECT_EQ(Lancamentos(7), (std::vector<std::string>{}));
  EXPECT_EQ(TOKA_EMP_TDIMEGERREGESPMGR::GetSQLDeletaTolOnline(7, 5),
            " DELETE FROM TOL_OKA_EMP_TDIMEGERREGESP WHERE BDCODEMP = 7 AND BDCHAVELAN = 5");
}

TEST_F(DimeRegimes, TheScreensQueriesListTheRowsWithTheirRegistriesAndDebitsTakeServerKeys) {
  SQL("insert into OKA_BASE_TTABITEMDEBESP (BDITEMDEBESP, BDCODEXPORTAR, BDDESCRICAO) values (3, 30, 'Débito')");
  SQL("insert into OKA_BASE_TTABORIGPAGTOIMP (BDORIGPAGTOIMP, BDCODEXPORTAR, BDDESCRICAO) values (4, 40, 'DARE')");
  SQL("update or insert into TCODREC (BDCODREC, BDCODRECOF, BDDESCREC) values (1449, '1449', 'ICMS')");
  SQL("update or insert into TCLASSE_VENCIMENTO (BDCODREC, BDCLAVENC, BDTIPODATA, BDCLASSEVENC, BDULTDIAMES, "
      "BDDIAVCTO) values (1449, 10014, 'Dia 10', 1, 'FALSE', 10)");
  // Keys of special debits, per company, from the server.
  const int a = TOKA_EMP_TDIMEGERDEBESPMGR::GetChave_Servidor(C(), 7, 0, 1);
  for (const auto& [wEmp, wOrdem, wClasse] : std::vector<std::tuple<int, int, const char*>>{
           {7, a, "10014"}, {7, TOKA_EMP_TDIMEGERDEBESPMGR::GetChave_Servidor(C(), 7, 0, 1), "null"}}) {
    SQL("insert into OKA_EMP_TDIMEGERDEBESP (BDCODEMP, BDORDEM, BDREFERENCIA, BDCODREC, BDCLAVENC, BDDATAVENCTO, "
        "BDVALOR, BDITEMDEBESP) values (" + std::to_string(wEmp) + ", " + std::to_string(wOrdem) + ", 202403, 1449, " +
        wClasse + ", '2024-04-10', 1500.25, 3)");
  }
  EXPECT_GT(TOKA_EMP_TDIMEGERDEBESPMGR::GetChave_Servidor(C(), 7, 0, 1), a + 1);
  // The keys come from one sequence: never one a row holds.
  EXPECT_GT(TOKA_EMP_TDIMEGERDEBESPMGR::GetChave_Servidor(C(), 9, 0, 1), a + 2);
  TTextoSQL wDaEmpresa("where BDCODEMP = ");
  wDaEmpresa << 7;
  EXPECT_EQ(Linhas(TOKA_EMP_TDIMEGERDEBESPMGR::GetConsulta(wDaEmpresa)),
            (std::vector<std::string>{
                "7|" + std::to_string(a) + "|202403|3|30|Débito|1449|ICMS|10014|Dia 10|-|10/04/2024|1500,25",
                "7|" + std::to_string(a + 1) + "|202403|3|30|Débito|1449|ICMS|-|-|-|10/04/2024|1500,25"}));
  SQL("insert into OKA_EMP_TDIMEGERPAGTOIMP (BDCODEMP, BDORDEM, BDREFERENCIA, BDCODREC, BDCLAVENC, BDDATAVENCTO, "
      "BDVALOR, BDORIGPAGTOIMP) values (9, 1, 202403, 1449, 10014, '2024-04-10', 999.99, 4)");
  SQL("insert into OKA_EMP_TDIMEGERPAGTOIMP (BDCODEMP, BDORDEM, BDREFERENCIA, BDCODREC, BDVALOR, BDORIGPAGTOIMP) "
      "values (7, 1, 202403, 1449, 10, 4)");
  TTextoSQL wOutra("where TDIMEGERPAGTOIMP.BDCODEMP = ");
  wOutra << 9;
  EXPECT_EQ(Linhas(TOKA_EMP_TDIMEGERPAGTOIMPMGR::GetConsulta(wOutra)),
            (std::vector<std::string>{"9|1|202403|4|40|DARE|1449|ICMS|10014|Dia 10|-|10/04/2024|999,99"}));
  EXPECT_EQ(Linhas(TOKA_EMP_TDIMEGERPAGTOIMPMGR::GetConsulta(TTextoSQL())).size(), 2u);
  // A regime row of an unknown origin is not listed.
  SQL("insert into OKA_EMP_TDIMEGERREGESP (BDCODEMP, BDORDEMREGESP, BDREFREGESP, BDIDENTIFICACAOREGESP, "
      "BDORIGEMREGESP, BDVALORREGESP) values (7, 0, 202403, 'TTD', 1, 10)");
  SQL("insert into OKA_EMP_TDIMEGERREGESP (BDCODEMP, BDORDEMREGESP, BDREFREGESP, BDIDENTIFICACAOREGESP, "
      "BDORIGEMREGESP, BDVALORREGESP) values (7, 0, 202403, 'Sem origem', 77, 20)");
  EXPECT_EQ(Linhas(TOKA_EMP_TDIMEGERREGESPMGR::GetConsulta(TTextoSQL())),
            (std::vector<std::string>{"7|1|202403|TTD|1|13|TTD 409|10,00|-"}));
}
