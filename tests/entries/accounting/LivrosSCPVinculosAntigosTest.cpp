// Links left by earlier versions around partnership (SCP) books, brought to the rule of every path
// by the schema's upgrade, on a copy of the template database: an imported item's link and account
// update that named the entry's company while the posting was in the SCP's books, an apportionment
// link that named the SCP while its posting was in the company's books, an other-document link
// written under the SCP's company. Rows already right are left alone, and running the upgrade again
// changes nothing.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/Instalador.h"
#include "support/BancoTeste.h"

using namespace escrita;

namespace LivrosSCPVinculosAntigosTest_ {

class LivrosSCPVinculosAntigos : public ::testing::Test {
protected:
  teste::TBancoTeste FBanco;

  void Exec(const std::string& s) { FBanco.Conexao().ExecSQL(s); }
  std::vector<std::string> Linhas(const std::string& s) {
    std::vector<std::string> w;
    for (const auto& l : FBanco.Conexao().ConsultaSQL(s)) {
      std::string t;
      for (const auto& c : l) t += (t.empty() ? "" : "|") + c.AsStringDef();
      w.push_back(t);
    }
    return w;
  }
  void Lancamento(int prEmp, int prChave) {
    Exec("insert into QNAB_EMPRESAS_TLAN (BDCODEMP, BDCHAVE, BDDATA, BDVALOR) values (" + std::to_string(prEmp) + ", " +
         std::to_string(prChave) + ", '2024-03-05', 10)");
  }
  void Atualiza() {
    std::ifstream f(PastaSchema() + "/950_livros_scp_vinculos.sql");
    ASSERT_TRUE(f.good());
    std::stringstream s;
    s << f.rdbuf();
    for (const std::string& c : SeparaComandosDDL(s.str())) Exec(c);
  }
};

TEST_F(LivrosSCPVinculosAntigos, LinksNameTheBooksTheirPostingsAreInAndASecondRunChangesNothing) {
  Exec("insert into TEMPRESAS (BDCODEMP, BDNOMEMP) values (7, 'Empresa')");
  Exec("insert into TEMPRESAS (BDCODEMP, BDNOMEMP) values (8, 'SCP')");
  Exec("insert into TEMPRESAS_SCP (BDCODEMP, BDCODSCP, BDREFEMP, BDCODEMPSCP) values (7, 3, 202401, 8)");
  // Item links of entry 15: 501 imported for the SCP (posting and account update apart), 502 of the
  // company's own books, 503 already right.
  Lancamento(8, 501);
  Lancamento(7, 502);
  Lancamento(8, 503);
  for (const char* v : {"(7, 501, 15, 1, 'ENT', 7)", "(7, 502, 15, 1, 'ENT', 7)", "(7, 503, 15, 1, 'ENT', 8)"})
    Exec(std::string("insert into TOL_OKA_EMP_TMOVENT (BDCODEMP, BDCHAVE, BDCHAVEENT, BDORDEM, BDFORMULA, "
                     "BDCODEMPNAB) values ") + v);
  for (const char* v : {"(7, 501, 1, 1)", "(7, 502, 1, 1)", "(8, 503, 1, 1)"})
    Exec(std::string("insert into TOL_UPDATE_CONTA (BDCODEMP, BDCHAVELAN, BDCODPLAPADRAO, BDCODTPLA) values ") + v);
  // Apportionment links: 601 named the SCP for a posting of the company's books, 602 is right.
  Lancamento(7, 601);
  Lancamento(8, 602);
  for (const char* v : {"(601, 7, 15, 1, 1, 8)", "(602, 7, 15, 1, 2, 8)"})
    Exec(std::string("insert into TOL_OKA_EMP_TMOVRATENT (BDCHAVE, BDCODEMP, BDCHAVELAN, BDORDEM, BDORDEMRAT, "
                     "BDCODEMPNAB) values ") + v);
  // Other documents: entry 30 of company 7 posted by its SCP, linked under the SCP's company; entry
  // 31 of company 8 itself, linked as an import stages it.
  Exec("insert into OKA_EMP_TMOVDEMAISDOC_F100 (BDCODEMP, BDCHAVE, BDIND_OPER, BDCONDPGTO, BDCODTIPODOC, BDDT_OPER, "
       "BDVL_OPER, BDCODSCP) values (7, 30, 1, 0, 5, '2024-03-05', 10, 3)");
  Exec("insert into OKA_EMP_TMOVDEMAISDOC_F100 (BDCODEMP, BDCHAVE, BDIND_OPER, BDCONDPGTO, BDCODTIPODOC, BDDT_OPER, "
       "BDVL_OPER) values (8, 31, 1, 0, 5, '2024-03-05', 10)");
  Lancamento(8, 701);
  Lancamento(8, 702);
  for (const char* v : {"(8, 701, 30, 8)", "(8, 702, 31, 8)"})
    Exec(std::string("insert into TOL_OKA_EMP_TMOVDEMAISDOC (BDCODEMP, BDCHAVE, BDCHAVEDEMDOC, BDCODEMPNAB) values ") +
         v);

  for (int i = 0; i < 2; ++i) {
    Atualiza();
    EXPECT_EQ(Linhas("select BDCHAVE, BDCODEMP, BDCODEMPNAB from TOL_OKA_EMP_TMOVENT order by BDCHAVE"),
              (std::vector<std::string>{"501|7|8", "502|7|7", "503|7|8"}))
        << i;
    EXPECT_EQ(Linhas("select BDCHAVELAN, BDCODEMP from TOL_UPDATE_CONTA order by BDCHAVELAN"),
              (std::vector<std::string>{"501|8", "502|7", "503|8"}))
        << i;
    EXPECT_EQ(Linhas("select BDCHAVE, BDCODEMP, BDCODEMPNAB from TOL_OKA_EMP_TMOVRATENT order by BDCHAVE"),
              (std::vector<std::string>{"601|7|0", "602|7|8"}))
        << i;
    EXPECT_EQ(Linhas("select BDCHAVE, BDCODEMP, BDCODEMPNAB, BDCHAVEDEMDOC from TOL_OKA_EMP_TMOVDEMAISDOC order by "
                     "BDCHAVE"),
              (std::vector<std::string>{"701|7|8|30", "702|8|8|31"}))
        << i;
  }
  // Every link now finds its posting in the books it names.
  EXPECT_EQ(Linhas("select count(*) from (select BDCODEMP, BDCODEMPNAB, BDCHAVE from TOL_OKA_EMP_TMOVENT union all "
                   "select BDCODEMP, BDCODEMPNAB, BDCHAVE from TOL_OKA_EMP_TMOVRATENT union all select BDCODEMP, "
                   "BDCODEMPNAB, BDCHAVE from TOL_OKA_EMP_TMOVDEMAISDOC) t where not exists (select 1 from "
                   "QNAB_EMPRESAS_TLAN l where l.BDCODEMP = coalesce(nullif(t.BDCODEMPNAB, 0), t.BDCODEMP) and "
                   "l.BDCHAVE = t.BDCHAVE)"),
            std::vector<std::string>{"0"});
}

}  // namespace LivrosSCPVinculosAntigosTest_
