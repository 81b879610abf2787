// "escrita apurar ret" as a user runs it: a head office and its branch registered by "escrita
// empresa criar", their RET operations typed through the managers, the months assessed with the
// refund of a cancelled contract carried from March to April, a company that does not opt refused
// while the other is assessed, a month whose balance April used kept until "--recalcular sim", and
// a bad value of the option.

#include <gtest/gtest.h>

#include <string>

#include "app/ComandoTeste.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/rtl/DateTime.h"
#include "support/BancoTeste.h"
#include "support/ConferenciaLivros.h"
#include "support/OperacoesRET.h"
#include "support/OrfaosDocumentos.h"

namespace escrita {
namespace ApurarRetComandoTest_ {

class ApurarRetComando : public teste::TComandoTeste {
protected:
  teste::TOperacoesRET FOp{FBanco.Conexao()};

  std::string Linhas(const std::string& prSQL) {
    std::string w;
    for (const auto& l : FBanco.Conexao().ConsultaSQL(prSQL)) {
      for (const auto& v : l) w += (v.IsNull() ? std::string("null") : v.AsStringDef()) + ";";
      w += "\n";
    }
    return w;
  }
  void SetUp() override {
    std::string s;
    ASSERT_EQ(teste::DuasEmpresasComando(FBanco), "");
    ASSERT_EQ(Escrita("empresa criar --codigo 3 --nome Filial --cnpj 11222333000262 --uf SP --municipio 3550308", s), 0)
        << s;
    FBanco.Conexao().ExecSQL("update TEMPRESAS set BDCODMATRIZ = 1 where BDCODEMP = 3");
    FOp.CodigoReceitaRET();
    FOp.OpcaoRET(1, "TRUE");
    FOp.OpcaoRET(2, "FALSE");
    for (int e : {1, 3}) FOp.Empreendimento(e);
    // March: 100.00 + 5.00 of interest at the head office, 200.00 at the branch, and a contract of the
    // head office cancelled with 350.00 refunded; April: 100.00 at the head office.
    FOp.Operacao(1, 11, 1);
    FOp.Pagamento(1, 11, 1, EncodeDate(2024, 3, 10), "100.00", "5.00");
    FOp.Pagamento(1, 11, 2, EncodeDate(2024, 4, 10), "100.00", "0");
    FOp.Operacao(3, 31, 1);
    FOp.Pagamento(3, 31, 3, EncodeDate(2024, 3, 12), "200.00", "0");
    FOp.Operacao(1, 12, 1, EncodeDate(2024, 3, 25));
    FOp.Devolucao(1, 12, "350.00");
  }
  void TearDown() override {
    EXPECT_TRUE(teste::LivrosConferem(FBanco.Conexao()));
    const auto o = teste::OrfaosDocumentos(FBanco.Conexao());
    EXPECT_TRUE(o.empty()) << teste::DescreveOrfaos(o);
  }
};

TEST_F(ApurarRetComando, TheMonthsOfAHeadOfficeAreAssessedWithTheRefundCarriedAndAMonthUsedLaterIsKeptUntilAsked) {
  std::string s;
  // Company 2 does not opt for RET: refused, company 1 assessed all the same.
  EXPECT_EQ(Escrita("apurar ret --empresa 2,1 --inicio 2024-03-01 --fim 2024-04-30", s), 1) << s;
  EXPECT_NE(s.find("Empresa 2: não é optante pelo RET"), std::string::npos) << s;
  // March: 305.00 received less 305.00 of the refund; April: 100.00 less the 45.00 left.
  EXPECT_NE(s.find("Empresa 1, 03/2024: 1 empreendimento(s) e código(s) de receita, base 0,00, RET 0,00."),
            std::string::npos)
      << s;
  EXPECT_NE(s.find("Empresa 1, 04/2024: 1 empreendimento(s) e código(s) de receita, base 55,00, RET 2,20."),
            std::string::npos)
      << s;
  EXPECT_NE(s.find("Apuração do RET: 2 mês(es) apurado(s), 2 não apurado(s). Próximo passo: \"escrita exportar "
                   "efd-contribuicoes\"."),
            std::string::npos)
      << s;
  const std::string wSaldos = "select BDREFERENCIA, BDSALDOANT, BDVLRDISTRATO, BDVLRUTILIZADO, BDSALDO from "
                              "OKA_EMP_TRET1800SALDOS order by 1";
  EXPECT_EQ(Linhas(wSaldos), "202403;0;350;305;45;\n202404;45;0;45;0;\n");
  EXPECT_EQ(Linhas("select BDCODEMP, BDREFERENCIA from OKA_EMP_TRET1800GER order by 1, 2"), "1;202403;\n1;202404;\n");

  // The March balance was used in April: March is kept, and the command to recompute it is named.
  FBanco.Conexao().ExecSQL("update OKA_EMP_TMOV_OP_IMOB_DIST_PGTO set BDVALORPGTO = 400 where BDCHAVE = 12");
  EXPECT_EQ(Escrita("apurar ret --empresa 1 --inicio 2024-03-01 --fim 2024-03-31", s), 1) << s;
  EXPECT_NE(s.find("Empresa 1, 03/2024: mantida a apuração existente"), std::string::npos) << s;
  EXPECT_NE(s.find("\"escrita apurar ret --empresa 1 --inicio 2024-03-01 --fim 2024-03-31 --recalcular sim\""),
            std::string::npos)
      << s;
  EXPECT_EQ(Linhas(wSaldos), "202403;0;350;305;45;\n202404;45;0;45;0;\n");
  EXPECT_EQ(Escrita("apurar ret --empresa 1 --inicio 2024-03-01 --fim 2024-03-31 --recalcular não", s), 1) << s;
  EXPECT_EQ(Linhas(wSaldos), "202403;0;350;305;45;\n202404;45;0;45;0;\n");

  // Recomputed on "sim": April's balance goes with it (April must be assessed again).
  EXPECT_EQ(Escrita("apurar ret --empresa 1 --inicio 2024-03-01 --fim 2024-03-31 --recalcular sim", s), 0) << s;
  EXPECT_EQ(Linhas(wSaldos), "202403;0;400;305;95;\n");
  EXPECT_EQ(Linhas("select BDCODEMP, BDREFERENCIA from OKA_EMP_TRET1800GER order by 1, 2"), "1;202403;\n1;202404;\n");
  EXPECT_EQ(Escrita("apurar ret --empresa 1 --inicio 2024-04-01 --fim 2024-04-30", s), 0) << s;
  EXPECT_NE(s.find("Empresa 1, 04/2024: 1 empreendimento(s) e código(s) de receita, base 5,00, RET 0,20."),
            std::string::npos)
      << s;

  // A value the option does not take is a bad command line.
  EXPECT_EQ(Escrita("apurar ret --empresa 1 --inicio 2024-03-01 --fim 2024-03-31 --recalcular talvez", s), 2) << s;
  EXPECT_NE(s.find("Valor inválido para --recalcular"), std::string::npos) << s;
}

}  // namespace ApurarRetComandoTest_
}  // namespace escrita
