// The configured Pernambuco incentives a product line's adjustment code (C177) finds: per family
// and sub-assessment, within the validity, only when the company's SPED parameter set in force
// exports the incentive registers; codes, months and companies that are not numbers of their form
// answer 0 / false without reaching the database.

#include <gtest/gtest.h>

#include "entries/sped/uOKA_INT_TSPEDICMSCONFPADRAODBMGR.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/SQLMGR.h"
#include "support/BancoTeste.h"

namespace escrita {
namespace IncentivosPernambucoTest_ {

class IncentivosPernambuco : public ::testing::Test {
protected:
  teste::TBancoTeste FBanco;
  void SQL(const std::string& s) { FBanco.Conexao().ExecSQL(s); }

  void SetUp() override {
    // Company 1: parameter set 10 from 202301 exports the incentives, set 11 from 202406 does not.
    // Company 2: its set exports nothing, with rows configured all the same.
    SQL("insert into OKA_INT_TSPEDICMS (BDCODEMP, BDCODIGO, BDREFERENCIA, BDEXPINCENTFISCAIS) values (1, 10, 202301, true)");
    SQL("insert into OKA_INT_TSPEDICMS (BDCODEMP, BDCODIGO, BDREFERENCIA, BDEXPINCENTFISCAIS) values (1, 11, 202406, false)");
    SQL("insert into OKA_INT_TSPEDICMS (BDCODEMP, BDCODIGO, BDREFERENCIA, BDEXPINCENTFISCAIS) values (2, 20, 202301, false)");
    SQL("insert into OKA_INT_TSPEDICMSCONF1960 (BDCODEMP, BDCHAVE, BDCODIGO, BDCODSUBAPU, BDVIGINICIAL, BDVIGFINAL, "
        "BDPERCCREDPRES) values (1, 1, 10, 1, 202301, 0, 47.5)");
    SQL("insert into OKA_INT_TSPEDICMSCONF1960 (BDCODEMP, BDCHAVE, BDCODIGO, BDCODSUBAPU, BDVIGINICIAL, BDVIGFINAL, "
        "BDPERCCREDPRES) values (2, 1, 20, 1, 202301, null, 9)");
    SQL("insert into OKA_INT_TSPEDICMSCONF1970 (BDCODEMP, BDCHAVE, BDCODIGO, BDCODSUBAPU, BDVIGINICIAL, BDVIGFINAL, "
        "BDPERCINCENTINTER) values (1, 1, 10, 2, 202302, 202303, 12.25)");
    SQL("insert into OKA_INT_TSPEDICMSCONF1980 (BDCODEMP, BDCHAVE, BDCODIGO, BDCODSUBAPU, BDVIGINICIAL, BDVIGFINAL, "
        "BDENTINCENTIVO, BDSAIINCENTIVO) values (1, 1, 10, 3, 202301, null, 75, 95)");
  }
};

TEST_F(IncentivosPernambuco, PercentualEConfiguracaoPorFamiliaVigenciaEParametro) {
  using M = TOKA_INT_TSPEDICMSCONFPADRAOMGR;
  struct TCaso {
    const char* Codigo;
    const char* Ref;
    const char* Emp;
    bool Entrada;
    const char* Percentual;
    bool Existe;
  } const cCasos[] = {
      {"PE0101", "202301", "1", true, "47.5", true},    // first month of an open-ended (0) validity
      {"PE0101", "202405", "1", true, "47.5", true},    // still in force years later
      {"PE0101", "202212", "1", true, "0", false},      // before the initial month
      {"PE0101", "202406", "1", true, "0", false},      // the set in force then does not export
      {"PE0102", "202301", "1", true, "0", false},      // another sub-assessment
      {"PE0302", "202303", "1", true, "12.25", true},   // last month of a closed validity
      {"PE0302", "202304", "1", true, "0", false},      // after it
      {"PE0403", "202310", "1", true, "75", true},      // 1980: entries ...
      {"PE0403", "202310", "1", false, "95", true},     // ... and exits of the same row
      {"PE0101", "202301", "2", true, "0", false},      // rows exist, the set does not export
      {"PE0101", "202301", "3", true, "0", false},      // a company without a parameter set
      {"XX0101", "202301", "1", true, "0", false},      // no family: no table
      {"PE0201", "202301", "1", true, "0", false},
      {"PE01'1", "202301", "1", true, "0", false},      // a quote in the sub-assessment
      {"PE01 1", "202301", "1", true, "0", false},
      {"PE011", "202301", "1", true, "0", false},       // too short
      {"PE01011", "202301", "1", true, "0", false},     // too long
      {"PE0101", "2023'1", "1", true, "0", false},      // a month that is no number
      {"PE0101", "202301", "1 or 1=1", true, "0", false},
      {"PE0101", "202301", "", true, "0", false},
  };
  for (const auto& c : cCasos) {
    SCOPED_TRACE(std::string(c.Codigo) + " " + c.Ref + " " + c.Emp + (c.Entrada ? " E" : " S"));
    EXPECT_EQ(M::GetAliquotaCredConf(c.Codigo, c.Ref, c.Entrada, c.Emp), Currency::Parse(c.Percentual));
    EXPECT_EQ(M::VerificaConfCodAju(c.Codigo, c.Ref, c.Emp), c.Existe);
  }
  EXPECT_EQ(QtdSQLMgrEmprestados(), 0);
}

}  // namespace IncentivosPernambucoTest_
}  // namespace escrita
