// The DIME of Santa Catarina as the host runs it: the formulas of a reference (rows of the month,
// items neutralised without breaking other divisions), the quadro types of the month rules, the
// generation of a company's plan with its quadro-12 obligations (the rule, one per row on every
// run, a SPED configuration that makes its own), the posting-link check, the due dates of the
// classes, the quadro passes 15 and 47 to 50, the special rows, and the value functions of the file.

#include <gtest/gtest.h>

#include <memory>
#include <tuple>
#include <string>
#include <vector>

#include "export/estaduais/uExportacao_DIME_MGR.h"
#include "export/estaduais/uOKA_EMP_TDIMEGERDEBESPDBMGR.h"
#include "export/estaduais/uOKA_EMP_TDIMEGERQ12DBMGR.h"
#include "export/estaduais/uOKA_EMP_TDIMESCGERDBMGR.h"
#include "export/estaduais/uOKA_ESTADOS_TCONFDIMESCDBMGR.h"
#include "platform/kvt/Dialogos.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/ParserFormulaKVT.h"
#include "platform/kvt/dao/ProcessoRecontabilizacao.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "support/BancoTeste.h"
#include "support/ConferenciaLivros.h"
#include "support/ConsultaTeste.h"
#include "support/OrfaosDocumentos.h"

using namespace escrita;

namespace DimeTest_ {

// The rows a multi-row formula of the tests answers: those of the fixture table for the quadro
// given as the argument (a stand-in for the formula functions of cities, activities and states).
void RegistraLinhasTeste() {
  static bool wFeito = false;
  if (wFeito) return;
  wFeito = true;
  TParserFormulaKVT::RegistraFuncaoNatureza("LINHAS_TESTE_DIME", [](const std::vector<Variant>& a, const TContextoFormula&) {
    TTextoSQL w("select BDCODEMP, BDREF, BDREF BDREFLAN, 0 BDCODNAT, BDCODUF, BDCODCID, BDCODCIDTOT, BDCODATIVQ48, "
                "BDCODEXP, BDVALOR from TESTE_RESULTADO_DIME where BDQUADRO = ");
    w << (a.empty() ? 0 : a[0].AsInt64Def()) << " order by BDORDEM";
    return w;
  });
}

}  // namespace DimeTest_

class Dime : public ::testing::Test {
protected:
  teste::TBancoTeste FBanco;
  std::unique_ptr<TComponent> FDono = std::make_unique<TComponent>(nullptr);
  TRespondedorRoteiro FResp;
  std::unique_ptr<TInstalaRespondedor> FInst;
  TInconsistencias_KVT* FLista = nullptr;

  TConexaoBanco& Con() { return FBanco.Conexao(); }
  void SQL(const std::string& s) { Con().ExecSQL(s); }
  long long Num(const std::string& s) { return Con().ValorSQL(s).AsInt64Def(); }
  std::vector<std::string> Linhas(const std::string& s) { return teste::LinhasComoTexto(Con(), s); }

  void SetUp() override {
    FInst = std::make_unique<TInstalaRespondedor>(FResp);
    FResp.SetOkAutomatico(true);
    FLista = new TInconsistencias_KVT(FDono.get());
    SQL("update or insert into TCIDADE (BDCODCID, BDNOMCID, BDCODUF) values (4205407, 'Florianópolis', (select "
        "BDCODUF from TUF where BDSIGLAUF = 'SC'))");
    SQL("insert into OKA_BASE_TCONFICMSSPED (BDCODCONFICMSSPED, BDDESCICMSSPED, BDGERAE116) values (5, 'ICMS', 'FALSE')");
    for (int e : {12, 13}) {
      TTextoSQL w("insert into TEMPRESAS (BDCODEMP, BDNOMEMP, BDCNPJEMP, BDCODCID, BDCODCONFICMSSPED, BDCODCONFDIMESC) "
                  "values (");
      w << e << ", 'Comércio', '12.345.678/0001-95', 4205407, 5, 1)";
      SQL(w.Texto());
    }
    // Revenue codes (key = official code) and their due-date classes.
    for (int c : {1449, 1791, 9999}) {
      TTextoSQL w("insert into TCODREC (BDCODREC, BDCODRECOF, BDDESCREC) values (");
      w << c << ", ";
      w.Literal(std::to_string(c));
      w << ", 'ICMS')";
      SQL(w.Texto());
    }
    SQL("update or insert into TCLASSE_VENCIMENTO (BDCODREC, BDCLAVENC, BDCLASSEVENC, BDULTDIAMES, BDDIAVCTO) values "
        "(1449, 10014, 1, 'FALSE', 10)");
    SQL("update or insert into TCLASSE_VENCIMENTO (BDCODREC, BDCLAVENC, BDCLASSEVENC, BDULTDIAMES, BDDIAVCTO) values "
        "(1449, 20000, 0, 'FALSE', 10)");
    SQL("update or insert into TCLASSE_VENCIMENTO (BDCODREC, BDCLAVENC, BDCLASSEVENC, BDULTDIAMES, BDDIAVCTO) values "
        "(1449, 40000, 4, 'TRUE', 0)");
    SQL("update or insert into TCLASSE_VENCIMENTO (BDCODREC, BDCLAVENC, BDCLASSEVENC, BDULTDIAMES, BDDIAVCTO) values "
        "(1449, 31000, 1, 'FALSE', 31)");
    SQL("update or insert into TCLASSE_VENCIMENTO (BDCODREC, BDCLAVENC, BDCLASSEVENC, BDULTDIAMES, BDDIAVCTO) values "
        "(1791, 10014, 1, 'FALSE', 10)");
    SQL("update or insert into TCLASSE_VENCIMENTO (BDCODREC, BDCLAVENC, BDCLASSEVENC, BDULTDIAMES, BDDIAVCTO) values "
        "(1791, 10022, 1, 'FALSE', 10)");
    SQL("update or insert into TCLASSE_VENCIMENTO (BDCODREC, BDCLAVENC, BDCLASSEVENC, BDULTDIAMES, BDDIAVCTO) values "
        "(9999, 10014, 1, 'FALSE', 10)");
    // Plan 1: the posting links of entries and exits, a quadro of totals and quadro 12.
    SQL("insert into OKA_ESTADOS_TCONFDIMESC (BDCODCONFDIMESC, BDDESCCONF, BDQTDTRABATIVDIMESC, BDCODREGAPU) values "
        "(1, 'DIME', '7', 1)");
    Quadro(10, "09.01", 20);
    Quadro(12, "12.01", 48);
    Formula(1, 10, 1, 10, "500", 61);
    Formula(1, 10, 2, 20, "100", 62);
    Formula(1, 10, 3, 30, "[1] / 100");
    struct {
      int Campo;
      const char* Formula;
      int CodRec, Classe;
    } cQ12[] = {{1, "[1]", 1449, 10014}, {2, "0.40", 1449, 10014}, {3, "0", 1449, 10014},
                {4, "[1]", 9999, 10014}, {5, "[1]", 1791, 10014}, {6, "[1]", 1791, 10022}};
    for (const auto& q : cQ12) {
      TTextoSQL w("insert into OKA_ESTADOS_TCONFDIMEFQ12 (BDCODCONFDIMESC, BDCODQDIME, BDNUMCAMPODIMEQ12, "
                  "BDCODRECDIMEQ12, BDCLASSEVENCQ12, BDFORMULADIMEQ12) values (1, 12, ");
      w << q.Campo << ", " << q.CodRec << ", " << q.Classe << ", ";
      w.Literal(q.Formula);
      w << ")";
      SQL(w.Texto());
    }
  }
  void TearDown() override {
    EXPECT_TRUE(teste::LivrosConferem(Con()));
    const auto o = teste::OrfaosDocumentos(Con());
    EXPECT_TRUE(o.empty()) << teste::DescreveOrfaos(o);
  }

  void Quadro(int prCodigo, const char* prClassificacao, int prTipo) {
    TTextoSQL w("insert into OKA_ESTADOS_TCONFDIMEQ (BDCODQDIME, BDDESCQDIME, BDCLASSIFICACAO, BDTIPO, BDCODTIPO) "
                "values (");
    w << prCodigo << ", 'quadro', ";
    w.Literal(prClassificacao);
    w << ", 1, " << prTipo << ")";
    SQL(w.Texto());
  }
  void Formula(int prPlano, int prQuadro, int prCampo, int prItem, const std::string& prFormula, int prItemOnline = 0) {
    TTextoSQL w("insert into OKA_ESTADOS_TCONFDIMEFORM (BDCODCONFDIMESC, BDCODQDIME, BDNUMCAMPODIME, BDNUMITEM, "
                "BDFORMULADIME, BDCODITEMONLINE) values (");
    w << prPlano << ", " << prQuadro << ", " << prCampo << ", " << prItem << ", ";
    w.Literal(prFormula);
    w << ", ";
    if (prItemOnline) w << prItemOnline; else w << "NULL";
    w << ")";
    SQL(w.Texto());
  }
  // Generates the DIME of a company and reference (plan of its registration).
  void Gera(int prEmp, int prRef, TTipoPerApuracao prPer = taMensal) { Gera(std::vector<int>{prEmp}, prRef, prPer); }
  void Gera(const std::vector<int>& prEmpresas, int prRef, TTipoPerApuracao prPer = taMensal) {
    TComponent wRun(nullptr);
    FLista->Clear();
    auto* g = TOKA_EMP_TDIMESCGERMGR::CreateMGR(&wRun, true, true);
    g->SetEmpresas(prEmpresas);
    g->SetRefIni(prRef);
    g->SetRefFim(prRef);
    g->SetPerApu(prPer);
    g->SetInconsistencia(FLista);
    g->Execute(&wRun);
  }
  // The obligations of a company with the quadro-12 row each came from.
  std::vector<std::string> Obrigacoes(int prEmp) {
    return Linhas("select t.BDNUMCAMPO, cast(e.BDVLRICMSREC * 100 as bigint), e.BDDATAVCTO, e.BDCODREC, e.BDCLAVENC, "
                  "e.BDCODTIPO from OKA_EMP_TAJUICMSE116 e join TOL_OKA_EMP_TDIMEQ12_E116 t on (t.BDCODEMP = "
                  "e.BDCODEMP and t.BDORDEME116250 = e.BDORDEME116250) where e.BDCODEMP = " +
                  std::to_string(prEmp) + " order by 1");
  }
};

TEST_F(Dime, TheFormulasOfAReferenceKeepTheRowsOfItsMonthAndNeutraliseTheirItemsWithoutBreakingDivisions) {
  Quadro(20, "11.03", 20);
  Quadro(21, "09.02", 20);
  Quadro(22, "11.01", 20);
  Quadro(23, "11.02", 20);
  Quadro(24, "11.06", 20);
  Formula(2, 20, 1, 116, "1");
  Formula(2, 21, 2, 10, "VALCADIME(11.03,116) / X");
  Formula(2, 21, 3, 20, "C(05.02,30) + SALCADIME(13.01,40) / 100 + Y / 100");
  Formula(2, 21, 4, 30, "Y / VALCADIME(11.03,116) + ABC(11.03,116)");
  Formula(2, 22, 5, 60, "Z");
  Formula(2, 23, 6, 74, "W");
  Formula(2, 24, 7, 899, "V");
  const struct {
    int Ref;
    std::vector<std::string> Linhas;
  } cCasos[] = {
      {202302,
       {"2|0 + X", "3|C(05.02,30) + SALCADIME(13.01,40) / 100 + Y / 100", "4|Y + 0 + ABC(11.03,116)", "5|Z"}},
      {202303,
       {"1|1", "2|VALCADIME(11.03,116) / X", "3|0 + 0 + 100 + Y / 100", "4|Y / VALCADIME(11.03,116) + ABC(11.03,116)",
        "5|Z"}},
      {202405,
       {"1|1", "2|VALCADIME(11.03,116) / X", "3|0 + 0 + 100 + Y / 100", "4|Y / VALCADIME(11.03,116) + ABC(11.03,116)",
        "5|0", "6|W", "7|V"}},
  };
  for (const auto& c : cCasos) {
    std::vector<std::string> w;
    for (const auto& l : Con().ConsultaSQL(TOKA_EMP_TDIMESCGERMGR::SQLFormulasPrincipais(2, c.Ref, TTextoSQL())))
      w.push_back(std::to_string(l[2].AsInt64Def()) + "|" + l[5].AsStringDef());
    EXPECT_EQ(w, c.Linhas) << c.Ref;
  }
}

TEST_F(Dime, TheMonthRulesComputeTheQuadroTypesOfTheirMonths) {
  const int cTipos[] = {31, 37, 85, 87, 88, 99, 104, 105, 106, 107, 293, 298, 405};
  int wQuadro = 100;
  for (int t : cTipos) {
    Quadro(++wQuadro, "30.01", t);
    Formula(3, wQuadro, wQuadro, 1, "1");
  }
  const struct {
    int Ref, Final, Declaracao, Regime, Forma;
    std::vector<int> Tipos;
  } cCasos[] = {
      // June computes the annual types (85 to 87, 99 to 106); 293 to 298 never from 202303.
      {202406, 202406, 0, 1, 0, {31, 37, 85, 87, 99, 104, 105, 106}},
      {202405, 202405, 0, 1, 0, {31, 37}},
      // Regime 2: types 31 to 37 only in June and December.
      {202405, 202405, 0, 2, 0, {}},
      {202412, 202412, 0, 2, 0, {31, 37}},
      {202406, 202406, 0, 2, 0, {31, 37, 85, 87, 99, 104, 105, 106}},
      // Before 202303 types 293 to 298 are computed.
      {202302, 202302, 0, 1, 0, {31, 37, 293, 298}},
      // A closing declaration ending the range in May computes the annual types; before 2022 also 88
      // and 107 to 112.
      {202405, 202405, 1, 1, 0, {31, 37, 85, 87, 99, 104, 105, 106}},
      {202105, 202105, 1, 1, 0, {31, 37, 85, 87, 88, 99, 104, 105, 106, 107, 293, 298}},
      // 405/406 in June for a company of taxation form 2 from 202306.
      {202406, 202406, 0, 1, 2, {31, 37, 85, 87, 99, 104, 105, 106, 405}},
  };
  for (const auto& c : cCasos) {
    const TTextoSQL f = TOKA_EMP_TDIMESCGERMGR::FiltroTiposQuadro(c.Ref, c.Final, c.Declaracao, c.Regime, c.Forma);
    std::vector<int> w;
    for (const auto& l : Con().ConsultaSQL(TOKA_EMP_TDIMESCGERMGR::SQLFormulasPrincipais(3, c.Ref, f)))
      w.push_back(static_cast<int>(l[10].AsInt64Def()));
    EXPECT_EQ(w, c.Tipos) << c.Ref << " " << c.Declaracao << " " << c.Regime << " " << c.Forma;
  }
}

TEST_F(Dime, TheWorksheetAndItsObligationsFollowTheRuleAndARunOrAnotherCompanyLeavesOnePerRow) {
  SQL("update OKA_ESTADOS_TCONFDIMEFORM set BDFORMULADIME = 'VALCADIME(11.03,116) / 100' where BDNUMCAMPODIME = 2");
  Gera(12, 202302);
  // The neutralised item adds, the division by 100 stays one.
  EXPECT_EQ(Linhas("select BDNUMCAMPO, cast(BDVALOR as numeric(18,2)) from OKA_EMP_TDIMESCGERREG where BDCODEMP = 12 "
                   "order by 1"),
            (std::vector<std::string>{"1|500,00", "2|100,00", "3|5,00"}));
  EXPECT_EQ(Linhas("select BDCODCONF, BDQTDTRABATIVDIMESCGER, BDINDTPDECLARACAO from OKA_EMP_TDIMESCGER where "
                   "BDCODEMP = 12"),
            std::vector<std::string>{"1|7|0"});
  // Every formula writes its quadro-12 row; obligations come from amounts above 0 (0.40 included)
  // of the listed codes, key 1791 only with class 10014, each with an order of its own.
  EXPECT_EQ(Num("select count(*) from OKA_EMP_TDIMEGERQ12 where BDCODEMP = 12"), 6);
  const std::vector<std::string> wEsperadas{"1|50000|10/03/2023|1449|10014|137", "2|40|10/03/2023|1449|10014|137",
                                            "5|50000|10/03/2023|1791|10014|137"};
  EXPECT_EQ(Obrigacoes(12), wEsperadas);
  EXPECT_EQ(Num("select count(distinct BDORDEME116250) from OKA_EMP_TAJUICMSE116 where BDCODEMP = 12"), 3);
  // Again: one obligation per row.
  Gera(12, 202302);
  EXPECT_EQ(Obrigacoes(12), wEsperadas);
  EXPECT_EQ(Num("select count(*) from OKA_EMP_TAJUICMSE116 where BDCODEMP = 12"), 3);
  Gera(13, 202302);
  EXPECT_EQ(Obrigacoes(13), wEsperadas);
  EXPECT_EQ(Obrigacoes(12), wEsperadas);
  // A SPED configuration that makes its own obligations: none from the DIME, the old ones stay.
  SQL("update OKA_BASE_TCONFICMSSPED set BDGERAE116 = 'TRUE' where BDCODCONFICMSSPED = 5");
  SQL("update OKA_ESTADOS_TCONFDIMEFORM set BDFORMULADIME = '800' where BDNUMCAMPODIME = 1");
  Gera(12, 202302);
  EXPECT_EQ(Num("select cast(BDVALOR as integer) from OKA_EMP_TDIMEGERQ12 where BDCODEMP = 12 and BDNUMCAMPO = 1"),
            800);
  EXPECT_EQ(Obrigacoes(12), wEsperadas);
}

TEST_F(Dime, APlanWithoutItsPostingLinksKeepsNoWorksheet) {
  SQL("update OKA_ESTADOS_TCONFDIMEFORM set BDCODITEMONLINE = NULL where BDNUMCAMPODIME = 2");
  Gera(12, 202403);
  bool wSaidas = false, wEntradas = false;
  for (const std::string& l : FLista->LinhasExibicao()) {
    wSaidas = wSaidas || l.find("Falta informar o vínculo de contabilização para as saídas!") != std::string::npos;
    wEntradas = wEntradas || l.find("Falta informar o vínculo de contabilização para as entradas!") != std::string::npos;
  }
  EXPECT_TRUE(wSaidas);
  EXPECT_FALSE(wEntradas);
  EXPECT_EQ(Num("select count(*) from OKA_EMP_TDIMESCGER"), 0);
  EXPECT_EQ(Num("select count(*) from OKA_EMP_TDIMESCGERREG"), 0);
  EXPECT_EQ(Num("select count(*) from OKA_EMP_TDIMEGERQ12"), 0);
  EXPECT_EQ(Num("select count(*) from OKA_EMP_TAJUICMSE116"), 0);
}

TEST_F(Dime, TheDueDateOfAClassFollowsItsKindThePRODECMonthsAndRefusesADayTheMonthLacks) {
  const struct {
    int Classe;
    const char* Data;
  } cCasos[] = {{10014, "10/06/2024"}, {20000, "10/05/2024"}, {40000, "31/08/2024"}};
  for (const auto& c : cCasos)
    EXPECT_EQ(FormatDateTime("dd/mm/yyyy", TOKA_EMP_TDIMEGERQ12MGR::fRetornaDataClasseVenc(Con(), 1449, c.Classe,
                                                                                              202405, 12)),
              c.Data)
        << c.Classe;
  try {
    TOKA_EMP_TDIMEGERQ12MGR::fRetornaDataClasseVenc(Con(), 1449, 31000, 202405, 12);
    ADD_FAILURE() << "o dia 31 de junho foi aceito";
  } catch (const Exception& e) {
    EXPECT_NE(e.Message().find("Código receita: 1449, Classe vencimento: 31000."), std::string::npos) << e.Message();
  }
  SQL("insert into OKA_BASE_TEMPPARESTSC (BDCODEMP, BDREFEMP, BDCONTPRODEC, BDNRPARPRODEC) values (12, 202401, 'TRUE', 3)");
  EXPECT_EQ(FormatDateTime("dd/mm/yyyy", TOKA_EMP_TDIMEGERQ12MGR::fRetornaDataClasseVenc(Con(), 1449, 10014, 202405, 12)),
            "10/08/2024");
  EXPECT_EQ(FormatDateTime("dd/mm/yyyy", TOKA_EMP_TDIMEGERQ12MGR::fRetornaVencProdec(Con(), 12, 202405)), "10/08/2024");
  EXPECT_EQ(FormatDateTime("dd/mm/yyyy", TOKA_EMP_TDIMEGERQ12MGR::fRetornaVencProdec(Con(), 13, 202405)), "10/06/2024");
}

TEST_F(Dime, TheQuadroPassesWriteTheirRowsPerCityActivityAndState) {
  DimeTest_::RegistraLinhasTeste();
  SQL("create table TESTE_RESULTADO_DIME (BDQUADRO integer, BDORDEM integer, BDCODEMP integer, BDREF integer, BDCODUF "
      "integer, BDCODCID integer, BDCODCIDTOT integer, BDCODATIVQ48 varchar(10), BDCODEXP varchar(10), BDVALOR "
      "numeric(18,4))");
  SQL("delete from OKA_BASE_TTABATIVQ48");
  SQL("insert into OKA_BASE_TTABATIVQ48 (BDCODATIVQ48, BDCODEXP, BDDESCRICAO) values (1, '507', 'atividade')");
  Quadro(47, "47.01", 74);
  Quadro(48, "48.01", 76);
  Quadro(49, "49.01", 78);
  Quadro(50, "50.01", 80);
  Quadro(15, "15.01", 30);
  // A classification that is no number never breaks the lookup of quadro 15.
  Quadro(16, "ABC", 30);
  Formula(1, 47, 47, 1, "LINHAS_TESTE_DIME(47)");
  Formula(1, 48, 48, 1, "LINHAS_TESTE_DIME(48)");
  Formula(1, 49, 49, 1, "LINHAS_TESTE_DIME(49)");
  Formula(1, 50, 50, 1, "LINHAS_TESTE_DIME(50)");
  const char* cLinhas[] = {
      "(47, 1, 12, 202403, null, 0, 4205407, null, null, 10)", "(47, 2, 12, 202403, null, 4205407, 0, null, null, 20)",
      "(48, 1, 12, 202403, null, 4205407, null, '1', '507', 30)", "(48, 2, 12, 202403, null, 4205407, null, '', '100', 40)",
      "(49, 1, 12, 202403, 24, null, null, null, null, 1)", "(49, 2, 12, 202403, 24, null, null, null, null, 2)",
      "(49, 3, 12, 202403, 26, null, null, null, null, 4)", "(49, 4, 13, 202403, 26, null, null, null, null, 8)",
      "(50, 1, 12, 202402, 24, null, null, null, null, 1)", "(50, 2, 12, 202403, 24, null, null, null, null, 2)"};
  for (const char* l : cLinhas)
    SQL(std::string("insert into TESTE_RESULTADO_DIME (BDQUADRO, BDORDEM, BDCODEMP, BDREF, BDCODUF, BDCODCID, "
                    "BDCODCIDTOT, BDCODATIVQ48, BDCODEXP, BDVALOR) values ") + l);
  for (int o : {3, 1, 2})
    SQL("insert into OKA_EMP_TDIMEGERQ15 (BDCODEMP, BDORDEM, BDREFERENCIA, BDCODBENEFTTD, BDVLRBCICMS) values (12, " +
        std::to_string(o) + ", 202403, " + std::to_string(o * 10) + ", 100.5)");
  Gera(12, 202403);
  EXPECT_EQ(Linhas("select BDCODCID, BDCODCIDTOT, cast(BDVALOR as integer), BDORDEM from OKA_EMP_TDIMEGERQ47 order by BDSEQ"),
            (std::vector<std::string>{"-|4205407|10|0", "4205407|-|20|0"}));
  EXPECT_EQ(Linhas("select BDCODATIVQ48, BDTROCAEXP, cast(BDVALOR as integer) from OKA_EMP_TDIMEGERQ48 order by BDSEQ"),
            (std::vector<std::string>{"1|TRUE|30", "-|-|40"}));
  EXPECT_EQ(Linhas("select BDCODUF, cast(BDVALOR as integer) from OKA_EMP_TDIMEGERQ49 order by BDSEQ"),
            (std::vector<std::string>{"24|3", "26|4", "-|7"}));
  EXPECT_EQ(Linhas("select BDCODUF, cast(BDVALOR as integer) from OKA_EMP_TDIMEGERQ50 order by BDSEQ"),
            (std::vector<std::string>{"24|1", "24|2", "-|3"}));
  EXPECT_EQ(Linhas("select BDCODPERIODO, BDCODQDIME, BDNUMCAMPO, BDCODBENEFTTD, BDORDEMLANQ15 from OKA_EMP_TDIMEGERVLRQ15 "
                   "order by BDNUMCAMPO"),
            (std::vector<std::string>{"7|15|1|10|1", "7|15|2|20|2", "7|15|3|30|3"}));
  EXPECT_EQ(TOKA_EMP_TDIMEGERVLRQ15MGR::PeriodoQuadro15(taAnual), 13);
  EXPECT_EQ(TOKA_EMP_TDIMEGERVLRQ15MGR::PeriodoQuadro15(taMensal), 7);
  // A second run: the same rows, once.
  Gera(12, 202403);
  EXPECT_EQ(Num("select count(*) from OKA_EMP_TDIMEGERQ49"), 3);
  EXPECT_EQ(Num("select count(*) from OKA_EMP_TDIMEGERVLRQ15"), 3);
}

TEST_F(Dime, SpecialRowsTakeTheirOrdersObligationsTitlesAndEntryKinds) {
  // A regime row saved without order: one above every order of the table (1 in an empty one).
  SQL("insert into OKA_BASE_TTABORIGREGESP (BDORIGEMREGESP, BDDESCRICAO, BDCODIGOEXP) values (1, 'origem', 13)");
  SQL("insert into OKA_EMP_TDIMEGERREGESP (BDCODEMP, BDORDEMREGESP, BDREFREGESP, BDORIGEMREGESP) values (12, 0, 202403, 1)");
  EXPECT_EQ(Num("select max(BDORDEMREGESP) from OKA_EMP_TDIMEGERREGESP"), 1);
  SQL("insert into OKA_EMP_TDIMEGERREGESP (BDCODEMP, BDORDEMREGESP, BDREFREGESP, BDORIGEMREGESP) values (13, 57, 202403, 1)");
  SQL("insert into OKA_EMP_TDIMEGERREGESP (BDCODEMP, BDORDEMREGESP, BDREFREGESP, BDORIGEMREGESP) values (12, 0, 202403, 1)");
  EXPECT_EQ(Num("select max(BDORDEMREGESP) from OKA_EMP_TDIMEGERREGESP where BDCODEMP = 12"), 58);
  EXPECT_EQ(TOKA_EMP_TDIMEGERREGESPMGR::TituloConfiguracao(13), "03.001.000000007.000000680");
  EXPECT_EQ(TOKA_EMP_TDIMEGERREGESPMGR::GetCompHist(13), 147);
  EXPECT_EQ(TOKA_EMP_TDIMEGERREGESPMGR::GetCompHist(99), 42);
  EXPECT_EQ(TOKA_EMP_TDIMEGERREGESPMGR::TituloConfiguracao(99), "");
  // Re-accounting skips the rows whose account key is 0 or 1.
  SQL("update OKA_EMP_TDIMEGERREGESP set BDCHAVEPLANOONLINE = iif(BDORDEMREGESP = 1, 1, 2)");
  EXPECT_EQ(Linhas("select BDORDEMREGESP, BDCODIGOEXP from (" + TOKA_EMP_TDIMEGERREGESPMGR::SQLRecontabiliza(12, 202401, 202412) + ")"),
            std::vector<std::string>{"58|13"});
  // A special debit's obligation: origin 138, NULL where the class's revenue code is null; deleting
  // the debit takes it.
  TDebitoEspecialDime d;
  d.Empresa = 12;
  d.Ordem = 7;
  d.Referencia = 202403;
  d.CodRec = 1449;
  d.ClasseVenc = Variant(10014);
  d.Vencimento = EncodeDate(2024, 4, 10);
  d.Valor = Currency(1234.56);
  SQL("insert into OKA_EMP_TDIMEGERDEBESP (BDCODEMP, BDORDEM, BDREFERENCIA, BDCODREC, BDCLAVENC, BDVALOR) values "
      "(12, 7, 202403, 1449, 10014, 1234.56)");
  TTOL_OKA_EMP_TDIMEGERDEBESP_E116MGR::ExecutaDeleteLancamentosAjusteE116(Con(), d);
  EXPECT_GT(TTOL_OKA_EMP_TDIMEGERDEBESP_E116MGR::ExecutaInsertsLancamentosAjusteE116(Con(), d, 5), 0);
  EXPECT_EQ(Linhas("select e.BDCODTIPO, e.BDCODRECVENC, e.BDCLAVENC, cast(e.BDVLRICMSREC as numeric(18,2)) from "
                   "OKA_EMP_TAJUICMSE116 e join TOL_OKA_EMP_TDIMEGERDEBESP_E116 t on (t.BDCODEMP = e.BDCODEMP and "
                   "t.BDORDEME116250 = e.BDORDEME116250 and t.BDORDEM = 7)"),
            std::vector<std::string>{"138|-|10014|1234,56"});
  d.Valor = Currency();
  EXPECT_EQ(TTOL_OKA_EMP_TDIMEGERDEBESP_E116MGR::ExecutaInsertsLancamentosAjusteE116(Con(), d, 5), 0);
  SQL("delete from OKA_EMP_TDIMEGERDEBESP where BDCODEMP = 12 and BDORDEM = 7");
  EXPECT_EQ(Num("select count(*) from OKA_EMP_TAJUICMSE116 where BDCODTIPO = 138"), 0);
}

TEST_F(Dime, TheFileIsNamedAfterTheCompanyAndFirstReferenceAndItsFunctionsReadTheWorksheet) {
  EXPECT_EQ(TExportacao_DIME_MGR::NomeArquivo(12, 202403), "DIMESC_000012_202403.TXT");
  Quadro(32, "09.40", 32);
  Quadro(24, "09.80", 24);
  Formula(1, 32, 40, 40, "[1] * 0 + W");
  Formula(1, 24, 80, 80, "3");
  const struct {
    const char* W;
    const char* Esperado;
  } cCasos[] = {{"10", "3"}, {"-5", "1"}, {"0", "2"}};
  for (const auto& c : cCasos) {
    SQL("update OKA_ESTADOS_TCONFDIMEFORM set BDFORMULADIME = '" + std::string(c.W) + "' where BDNUMCAMPODIME = 40");
    SQL("update OKA_ESTADOS_TCONFDIMEFQ12 set BDFORMULADIMEQ12 = '0'");
    Gera(12, 202403);
    TComponent wRun(nullptr);
    auto* x = TExportacao_DIME_MGR::CreateMgr(&wRun);
    x->SetEmpresa(12);
    x->SetReferenciaInicial(202403);
    x->SetReferenciaFinal(202403);
    x->CarregaDados();
    EXPECT_EQ(x->GetHaMovimento(12, 202403), c.Esperado) << c.W;
    EXPECT_EQ(x->GetCampoGia(12, 202403, 24, 80), 3.0);
    EXPECT_EQ(x->GetNumeroFuncionarios(12, 202403), "7");
    EXPECT_EQ(x->GetTransferenciaCredito(12, 202403), "1");
    // Without the published layout the file is refused and nothing is written; the worksheet stays.
    TGeradorExportacao_KVT wGerador;
    x->SetGeradorExportacao(&wGerador);
    try {
      x->Exportar();
      ADD_FAILURE() << "exportou sem leiaute";
    } catch (const Exception& e) {
      EXPECT_EQ(e.Message(), "Leiaute da DIME indisponível");
    }
    EXPECT_EQ(Num("select count(*) from OKA_EMP_TDIMESCGER where BDCODEMP = 12"), 1);
  }
}

TEST_F(Dime, AFieldNumberUsedInAPlanIsNamedWithItsQuadroAndThePlansAreListedWithTheirRegime) {
  SQL("insert into OKA_ESTADOS_TCONFDIMEFQ46 (BDCODCONFDIMESC, BDCODQDIME, BDNUMCAMPODIMEQ46, BDFORMULADIMEQ46) values "
      "(1, 3, 5, '1')");
  auto* q46 = TOKA_ESTADOS_TCONFDIMEFQ46MGR::CreateMGR(FDono.get(), false);
  auto* q12 = TOKA_ESTADOS_TCONFDIMEFQ12MGR::CreateMGR(FDono.get(), false);
  const size_t wAntes = FResp.Dialogos().size();
  EXPECT_TRUE(q46->getExisteCampo(Variant(1), Variant(5)));
  ASSERT_EQ(FResp.Dialogos().size(), wAntes + 1);
  EXPECT_EQ(FResp.Dialogos().back().FMensagem, "Número do campo não pode ser utilizado, por ja existir no quadro 3.");
  EXPECT_FALSE(q46->getExisteCampo(Variant(2), Variant(5)));
  EXPECT_FALSE(q46->getExisteCampo(Variant(), Variant(5)));
  EXPECT_EQ(FResp.Dialogos().size(), wAntes + 1);
  EXPECT_TRUE(q12->getExisteCampo(Variant(1), Variant(5)));
  EXPECT_EQ(FResp.Dialogos().back().FMensagem, "Número do campo não pode ser utilizado, por ja existir no quadro 12.");
  q12->getConfDimeQ12();
  EXPECT_EQ(q12->RecordCount(), Num("select count(*) from OKA_ESTADOS_TCONFDIMEFQ12"));
  // A plan without regime, and one with a regime the register lacks, are listed with an empty one.
  SQL("insert into OKA_ESTADOS_TCONFDIMESC (BDCODCONFDIMESC, BDDESCCONF, BDCODREGAPU) values (2, 'Outro', 77)");
  auto* p = TOKA_ESTADOS_TCONFDIMEMGR::CreateMGR(FDono.get(), false);
  p->getConsulta();
  std::vector<std::string> w;
  for (p->First(); !p->Eof(); p->Next())
    w.push_back(std::to_string(p->CampoInteiro("BDCODCONFDIMESC")) + "|" + p->CampoTexto("bddescregapu"));
  EXPECT_EQ(w, (std::vector<std::string>{"1|Normal", "2|", "9001|Normal"}));
}

TEST_F(Dime, TheSubAssessmentObligationsComeFromEachCompanysOwnSubAssessment) {
  SQL("update or insert into OKA_BASE_TTIPOSUBAPURACAO (BDCODSUBAPU, BDDESCSUBAPU, BDCODEXPAPU) values (3, 'Sub 3', 3)");
  SQL("update or insert into OKA_BASE_TTIPOSUBAPURACAO (BDCODSUBAPU, BDDESCSUBAPU, BDCODEXPAPU) values (4, 'Sub 4', 4)");
  for (const auto& [e, c, s] : {std::tuple{12, 1, 3}, std::tuple{13, 2, 4}}) {
    TTextoSQL w("insert into OKA_INT_TSPEDICMS (BDCODEMP, BDCODIGO, BDREFERENCIA) values (");
    w << e << ", " << c << ", 202301)";
    SQL(w.Texto());
    TTextoSQL k("insert into OKA_INT_TSPEDICMSCONF1900 (BDCODEMP, BDCODIGO, BDORDEMCONF1900, BDCODSUBAPU, "
                "BDGERAR_1926_AUTO) values (");
    k << e << ", " << c << ", 1, " << s << ", FALSE)";
    SQL(k.Texto());
  }
  SQL("insert into TCODREC (BDCODREC, BDCODRECOF, BDDESCREC) values (2496, '2496', 'ICMS sub-apuração')");
  SQL("update or insert into TCLASSE_VENCIMENTO (BDCODREC, BDCLAVENC, BDCLASSEVENC, BDULTDIAMES, BDDIAVCTO) values "
      "(2496, 10014, 1, 'FALSE', 10)");
  SQL("insert into OKA_ESTADOS_TCONFDIMEFQ12 (BDCODCONFDIMESC, BDCODQDIME, BDNUMCAMPODIMEQ12, BDCODRECDIMEQ12, "
      "BDCLASSEVENCQ12, BDFORMULADIMEQ12) values (1, 12, 7, 2496, 10014, '[1]')");
  auto w1926 = [&] {
    return Linhas("select a.BDCODEMP, a.BDCODSUBAPU, cast(a.BDVALOR as integer), a.BDDTVENCIMENTO, a.BDCODTIPO, "
                  "t.BDNUMCAMPO from OKA_EMP_TMOVAJU1926 a join TOL_OKA_EMP_TDIMEQ12_1926 t on (t.BDCODEMP = "
                  "a.BDCODEMP and t.BDCODSUBAPU = a.BDCODSUBAPU and t.BDORDEM1926 = a.BDORDEM1926) order by 1");
  };
  // One run of both companies: each its own sub-assessment.
  Gera({12, 13}, 202303);
  const std::vector<std::string> wEsperadas{"12|3|500|10/04/2023|137|7", "13|4|500|10/04/2023|137|7"};
  EXPECT_EQ(w1926(), wEsperadas);
  // The revenue code of the sub-assessment makes no E116 obligation.
  EXPECT_EQ(Num("select count(*) from TOL_OKA_EMP_TDIMEQ12_E116 where BDNUMCAMPO = 7"), 0);
  Gera(12, 202303);
  EXPECT_EQ(w1926(), wEsperadas);
  EXPECT_EQ(Num("select count(*) from OKA_EMP_TMOVAJU1926"), 2);
  // A sub-assessment that makes its own 1926 obligations: none from the DIME.
  SQL("update OKA_INT_TSPEDICMSCONF1900 set BDGERAR_1926_AUTO = TRUE where BDCODEMP = 13");
  Gera(13, 202303);
  EXPECT_EQ(w1926(), std::vector<std::string>{"12|3|500|10/04/2023|137|7"});
}

namespace DimeTest_ {

// What each evaluation of SOMA_TESTE_DIME() was handed: reference, period kind, first and last day,
// company filter and whether head office and branches were summed.
std::vector<std::string>& ContextosSoma() {
  static std::vector<std::string> w;
  return w;
}

// The amounts of the fixture table TESTE_VALOR_DIME in the period evaluated, for the company (with
// its branches when the engine sums them) within the run's company filter, as the document functions
// count them.
void RegistraSomaTeste() {
  static bool wFeito = false;
  if (wFeito) return;
  wFeito = true;
  TRegistroFuncoesFormula::Registra("SOMA_TESTE_DIME", [](const std::vector<Variant>&, const TContextoFormula& c) {
    const bool wMatriz = c.Parser && c.Parser->GetMatrizFilial();
    ContextosSoma().push_back(c.Referencia + "|" + std::to_string(c.PerApu) + "|" + c.DataIni + "|" + c.DataFim + "|" +
                              c.WhereEmp + (wMatriz ? "|matriz" : ""));
    TTextoSQL w("select coalesce(sum(BDVALOR), 0) from TESTE_VALOR_DIME where BDDATA between ");
    w.Data(StrToDate(c.DataIni)) << " and ";
    w.Data(StrToDate(c.DataFim)) << " and (BDCODEMP = " << c.Empresa;
    if (wMatriz) w << " or BDCODEMP in (select BDCODEMP from TEMPRESAS where BDCODMATRIZ = " << c.Empresa << ")";
    w << ")";
    // The filter is one the generation built over BDCODEMP.
    return TConexaoBanco::Atual().ValorSQL(w.Texto() + (c.WhereEmp.empty() ? "" : " and " + c.WhereEmp));
  });
}

}  // namespace DimeTest_

TEST_F(Dime, QuarterlyAnnualAndHeadOfficeRowsEvaluateOverTheirPeriodAndCompanies) {
  DimeTest_::RegistraSomaTeste();
  SQL("create table TESTE_VALOR_DIME (BDCODEMP integer, BDDATA date, BDVALOR numeric(18,2))");
  // 13 and 14 are branches of 12; 14 is declared apart.
  SQL("insert into TEMPRESAS (BDCODEMP, BDNOMEMP, BDCNPJEMP, BDCODCID, BDCODCONFICMSSPED, BDCODCONFDIMESC, "
      "BDCODMATRIZ) values (14, 'Filial', '12.345.678/0003-57', 4205407, 5, 1, 12)");
  SQL("update TEMPRESAS set BDCODMATRIZ = 12 where BDCODEMP = 13");
  SQL("insert into OKA_BASE_TEMPPARESTSC (BDCODEMP, BDREFEMP, BDDETFILIAL) values (14, 202401, 'TRUE')");
  SQL("insert into TESTE_VALOR_DIME values (12, '2023-06-15', 1000.00)");
  SQL("insert into TESTE_VALOR_DIME values (12, '2024-03-31', 5000.00)");
  SQL("insert into TESTE_VALOR_DIME values (12, '2024-04-10', 1.00)");
  SQL("insert into TESTE_VALOR_DIME values (12, '2024-05-10', 10.00)");
  SQL("insert into TESTE_VALOR_DIME values (12, '2024-06-10', 100.00)");
  SQL("insert into TESTE_VALOR_DIME values (13, '2024-06-10', 2000.00)");
  SQL("insert into TESTE_VALOR_DIME values (14, '2024-06-30', 30000.00)");
  Quadro(30, "30.01", 20);
  Quadro(40, "40.01", 87);
  Quadro(91, "91.01", 20);
  Quadro(98, "98.01", 20);
  Formula(1, 30, 10, 1, "SOMA_TESTE_DIME()");
  Formula(1, 30, 11, 2, "SOMA_TESTE_DIME()");
  SQL("update OKA_ESTADOS_TCONFDIMEFORM set BDTRIMESTRALREF = 'TRUE' where BDNUMCAMPODIME = 11");
  Formula(1, 40, 12, 3, "SOMA_TESTE_DIME()");
  Formula(1, 91, 13, 4, "SOMA_TESTE_DIME()");
  Formula(1, 98, 14, 5, "SOMA_TESTE_DIME()");
  auto Valores = [&](int prEmp) {
    return Linhas("select BDNUMCAMPO, cast(BDVALOR as numeric(18,2)) from OKA_EMP_TDIMESCGERREG where BDCODEMP = " +
                  std::to_string(prEmp) + " and BDREFERENCIA = 202406 and BDNUMCAMPO >= 10 order by 1");
  };
  // Month; quarter April to June; the year before; head office with every branch; without 14.
  const std::vector<std::string> cMatriz = {"10|100,00", "11|111,00", "12|1000,00", "13|32100,00", "14|2100,00"};
  for (int wVez = 0; wVez < 2; ++wVez) {
    DimeTest_::ContextosSoma().clear();
    Gera(12, 202406);
    EXPECT_EQ(Valores(12), cMatriz) << wVez;
    EXPECT_EQ(DimeTest_::ContextosSoma(),
              (std::vector<std::string>{"202406|6|01/06/2024|30/06/2024|bdcodemp = 12",
                                        "202404|7|01/04/2024|30/06/2024|bdcodemp = 12",
                                        "202312|10|01/01/2023|31/12/2023|bdcodemp = 12",
                                        "202406|6|01/06/2024|30/06/2024|bdcodemp in (12,13,14)|matriz",
                                        "202406|6|01/06/2024|30/06/2024|bdcodemp in (12,13)|matriz"}))
        << wVez;
  }
  // A branch has no branches of its own: its head-office quadros are its own amounts.
  Gera(13, 202406);
  EXPECT_EQ(Valores(13), (std::vector<std::string>{"10|2000,00", "11|2000,00", "12|0,00", "13|2000,00", "14|2000,00"}));
  EXPECT_EQ(Valores(12), cMatriz);
  EXPECT_EQ(Num("select count(*) from OKA_EMP_TDIMESCGER where BDCODEMP = 12 and BDREFERENCIA = 202406"), 1);
  // Before June the type-87 row is not evaluated at all, and the quarter ends in the month.
  DimeTest_::ContextosSoma().clear();
  Gera(12, 202405);
  EXPECT_EQ(Linhas("select BDNUMCAMPO, cast(BDVALOR as numeric(18,2)) from OKA_EMP_TDIMESCGERREG where BDCODEMP = 12 "
                   "and BDREFERENCIA = 202405 and BDNUMCAMPO in (10, 11, 12) order by 1"),
            (std::vector<std::string>{"10|10,00", "11|5011,00"}));
}

TEST_F(Dime, ReaccountingAWorksheetKeepsItsRowsAndObligationsForEachCompany) {
  Gera(12, 202403);
  Gera(13, 202403);
  const std::vector<std::string> wEsperadas{"1|50000|10/04/2024|1449|10014|137", "2|40|10/04/2024|1449|10014|137",
                                            "5|50000|10/04/2024|1791|10014|137"};
  auto Valores = [&](int prEmp) {
    return Linhas("select BDNUMCAMPO, cast(BDVALOR as numeric(18,2)) from OKA_EMP_TDIMESCGERREG where BDCODEMP = " +
                  std::to_string(prEmp) + " order by 1");
  };
  const std::vector<std::string> wValores{"1|500,00", "2|100,00", "3|5,00"};
  for (int wVez = 0; wVez < 2; ++wVez) {
    auto* r = TOKA_EMP_TDIMESCGERMGR::CreateMGR(FDono.get(), true, true);
    TProcessoRecontabilizacaoMGR wProcesso(FDono.get(), &Con());
    wProcesso.AddDAO(r, [r](TDateTime i, TDateTime f, int p, int e) { return r->GetScriptDeleteIntermediarios(i, f, p, e); });
    FLista->Clear();
    EXPECT_TRUE(wProcesso.Executa(12, EncodeDate(2024, 3, 1), EncodeDate(2024, 3, 31), 1, FLista)) << wVez;
    EXPECT_TRUE(teste::LivrosConferem(Con())) << wVez;
    for (int wEmp : {12, 13}) {
      EXPECT_EQ(Valores(wEmp), wValores) << wEmp;
      EXPECT_EQ(Obrigacoes(wEmp), wEsperadas) << wEmp;
    }
  }
}
