// The reconciliation of by-rate rows that a plan left with a repeated rate, on copies of the
// template database: item lines of a stored entry (the scenario kit's) and the totals by rate of a
// Redução Z with their detail rows. The repeated rates are the state a plan's statements leave, so
// they are written here as those statements write them.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "plans/engine/uVerificaVariasAliquotas.h"
#include "platform/kvt/Dialogos.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/SQLMGR.h"
#include "support/ConsultaTeste.h"
#include "support/BancoTeste.h"
#include "support/CenarioLivros.h"

namespace escrita {
namespace uVerificaVariasAliquotasTest {

using teste::TCenarioLivros;

using teste::Linhas;

class VariasAliquotas : public ::testing::Test {
protected:
  teste::TBancoTeste FBanco;
  TRespondedorRoteiro FRespostas;
  TInstalaRespondedor FInstala{FRespostas};

  void Exec(const std::string& s) { FBanco.Conexao().ExecSQL(s); }

  // A by-rate row of item prOrdem of entry 15 of company prEmpresa.
  void VarAliq(int prEmpresa, int prOrdem, int prOrdemICMS, const char* prBase, const char* prAliq, const char* prVlr) {
    Exec("insert into OKA_EMP_TMOVENTVARALIQ (BDCODEMP, BDCHAVE, BDORDEM, BDORDEMICMS, BDBASEICMS, BDREDBCICMS, "
         "BDBASEREDICMS, BDALIQICMS, BDVLRICMS, BDISENTASICMS, BDOUTRASICMS) values (" +
         std::to_string(prEmpresa) + ", 15, " + std::to_string(prOrdem) + ", " + std::to_string(prOrdemICMS) + ", " +
         prBase + ", 0, " + prBase + ", " + prAliq + ", " + prVlr + ", 1, 2)");
  }

  // The rows the run hands over: every by-rate row of the item lines that repeat a rate.
  bool Verifica(const std::string& prTabelaVarAliq = "OKA_EMP_TMOVENTVARALIQ") {
    std::unique_ptr<TSQLMGR> q(TSQLMGR::CreateMgr(nullptr));
    q->CommandText(
        "select V.* from OKA_EMP_TMOVENTVARALIQ V where V.BDCODEMP = 7 and exists (select 1 from "
        "OKA_EMP_TMOVENTVARALIQ D join OKA_EMP_TMOVENTVARALIQ E on (E.BDCODEMP = D.BDCODEMP and E.BDCHAVE = "
        "D.BDCHAVE and E.BDORDEM = D.BDORDEM and E.BDALIQICMS = D.BDALIQICMS and E.BDORDEMICMS <> D.BDORDEMICMS) "
        "where D.BDCODEMP = V.BDCODEMP and D.BDCHAVE = V.BDCHAVE and D.BDORDEM = V.BDORDEM) order by V.BDCODEMP, V.BDCHAVE, "
        "V.BDORDEM, V.BDALIQICMS",
        eaOpen);
    TVerificaVariasAliquotas v(nullptr);
    v.SetDao(q.get());
    v.SetTableNameItens("OKA_EMP_TMOVENTITENS");
    v.SetTabelaVarAliq(prTabelaVarAliq);
    for (q->First(); !q->Eof(); q->Next()) v.SetListaAliquotas();
    return v.Execute();
  }
};

// 18, 18 on item 1: the item takes rate 18 and the sums, its by-rate rows go. 18, 18, 12 on item 2:
// two by-rate rows, the sums of the 18s and the 12. Another company's rows stay.
TEST_F(VariasAliquotas, ItensUmaOuVariasAliquotas) {
  TCenarioLivros c(FBanco.Conexao());
  c.Grava(TCenarioLivros::DocumentoPadrao());
  VarAliq(7, 1, 1, "100", "18", "18");
  VarAliq(7, 1, 2, "200", "18", "36");
  VarAliq(7, 2, 1, "50", "18", "9");
  VarAliq(7, 2, 2, "50", "18", "9");
  VarAliq(7, 2, 3, "100", "12", "12");
  VarAliq(9, 1, 1, "10", "18", "1.8");
  VarAliq(9, 1, 2, "10", "18", "1.8");
  const auto wItem2Antes = Linhas(
      "select BDALIQICMS, BDBASEICMS, BDVLRICMS from OKA_EMP_TMOVENTITENS where BDCODEMP = 7 and BDCHAVE = 15 and "
      "BDORDEM = 2");

  ASSERT_TRUE(Verifica());
  EXPECT_TRUE(FRespostas.Dialogos().empty());
  EXPECT_EQ(Linhas("select BDALIQICMS, BDBASEICMS, BDVLRICMS, BDISENTASICMS, BDOUTRASICMS from OKA_EMP_TMOVENTITENS "
                   "where BDCODEMP = 7 and BDCHAVE = 15 and BDORDEM = 1"),
            (std::vector<std::string>{"18 300 54 2 4"}));
  EXPECT_EQ(Linhas("select BDALIQICMS, BDBASEICMS, BDVLRICMS from OKA_EMP_TMOVENTITENS where BDCODEMP = 7 and "
                   "BDCHAVE = 15 and BDORDEM = 2"),
            wItem2Antes);
  EXPECT_EQ(Linhas("select BDCODEMP, BDORDEM, BDORDEMICMS, BDALIQICMS, BDBASEICMS, BDVLRICMS, BDISENTASICMS "
                   "from OKA_EMP_TMOVENTVARALIQ order by BDCODEMP, BDORDEM, BDORDEMICMS"),
            (std::vector<std::string>{"7 2 1 12 100 12 1", "7 2 2 18 100 18 2", "9 1 1 18 10 1,8 1",
                                      "9 1 2 18 10 1,8 1"}));
  // A second pass finds nothing to do.
  ASSERT_TRUE(Verifica());
  EXPECT_EQ(Linhas("select count(*) from OKA_EMP_TMOVENTVARALIQ where BDCODEMP = 7"),
            (std::vector<std::string>{"2"}));
}

TEST_F(VariasAliquotas, FalhaNaoGravaNadaEAvisa) {
  TCenarioLivros c(FBanco.Conexao());
  c.Grava(TCenarioLivros::DocumentoPadrao());
  VarAliq(7, 1, 1, "100", "18", "18");
  VarAliq(7, 1, 2, "200", "18", "36");
  const auto wItens = Linhas("select BDALIQICMS, BDBASEICMS, BDVLRICMS from OKA_EMP_TMOVENTITENS order by BDORDEM");
  EXPECT_FALSE(Verifica("OKA_EMP_TMOVENTVARALIQ_NAO_EXISTE"));
  ASSERT_EQ(FRespostas.Dialogos().size(), 1u);
  EXPECT_EQ(FRespostas.Dialogos()[0].FMensagem.rfind("Erro na alteração de várias alíquotas!\rErro: ", 0), 0u);
  EXPECT_EQ(Linhas("select BDALIQICMS, BDBASEICMS, BDVLRICMS from OKA_EMP_TMOVENTITENS order by BDORDEM"), wItens);
  EXPECT_EQ(Linhas("select count(*) from OKA_EMP_TMOVENTVARALIQ"), (std::vector<std::string>{"2"}));
}

// Totals 1 and 2 of rate 18, two details each: one total 18 with the sums of the four details and
// the details numbered 1 to 4 in it; the old totals and their details are gone. Without C490 rows
// the details carry no ICMS (the total keeps the sums) and always nature 5102000.
TEST_F(VariasAliquotas, ReducaoZTotaisDaMesmaAliquota) {
  for (bool wGeraC490 : {true, false}) {
    SCOPED_TRACE(wGeraC490 ? "gera C490" : "sem C490");
    Exec("delete from OKA_EMP_TREDZVARALIQ");
    Exec("delete from OKA_EMP_TREDZC425ALIQ");
    for (int t = 1; t <= 2; ++t) {
      Exec("insert into OKA_EMP_TREDZVARALIQ (BDCODEMP, BDCHAVE, BDORDEMICMS, BDBASEICMS, BDBASEREDICMS, BDALIQICMS, "
           "BDVLRICMS) values (7, 1, " + std::to_string(t) + ", 999, 999, 18, 99)");
      for (int d = 1; d <= 2; ++d)
        Exec("insert into OKA_EMP_TREDZC425ALIQ (BDCODEMP, BDCHAVE, BDORDEMICMS, BDORDEMTOT, BDORDEMC425, BDCODPROD, "
             "BDCODCSTICMS, BDCODNAT, BDVLRACU, BDBASEICMS, BDALIQTOT, BDVLRICMS) values (7, 1, " +
             std::to_string(t) + ", 1, " + std::to_string(d) + ", " + std::to_string(10 * t + d) + ", 0, 5405000, " +
             std::to_string(10 * t + d) + ", " + std::to_string(10 * t + d) + ", 18, 1)");
    }
    // Another reading stays as it is.
    Exec("insert into OKA_EMP_TREDZVARALIQ (BDCODEMP, BDCHAVE, BDORDEMICMS, BDALIQICMS) values (7, 2, 1, 18)");

    std::unique_ptr<TSQLMGR> q(TSQLMGR::CreateMgr(nullptr));
    q->CommandText(
        "select V.*, D.BDORDEMTOT, D.BDORDEMC425, D.BDCODPROD, D.BDCODNATREC, D.BDCODCSTCOF, D.BDCODCSTPIS, "
        "D.BDQTDACU, D.BDVLRACU, D.BDVLRPIS, D.BDVL_BC_PIS, D.BDALIQ_PIS, D.BDQUANT_BC_PIS, D.BDALIQ_PIS_QUANT, "
        "D.BDVL_BC_COFINS, D.BDALIQ_COFINS, D.BDQUANT_BC_COFINS, D.BDALIQ_COFINS_QUANT, D.BDNUMTOT, D.BDVLRCOFINS, "
        "D.BDCODCSTICMS, D.BDCODNAT, D.BDALIQTOT, D.BDBASEICMS as BDBASEICMSC425, D.BDVLRICMS as BDVLRICMSC425 "
        "from OKA_EMP_TREDZVARALIQ V left outer join OKA_EMP_TREDZC425ALIQ D on (D.BDCODEMP = V.BDCODEMP and "
        "D.BDCHAVE = V.BDCHAVE and D.BDORDEMICMS = V.BDORDEMICMS) where V.BDCODEMP = 7 and V.BDCHAVE = 1 "
        "order by V.BDCODEMP, V.BDCHAVE, V.BDORDEMICMS, D.BDALIQTOT, D.BDORDEMC425",
        eaOpen);
    TVerificaVariasAliquotasRedZ v(nullptr);
    v.SetDao(q.get());
    v.SetGeraC490(wGeraC490);
    for (q->First(); !q->Eof(); q->Next()) v.SetListaAliquotas();
    ASSERT_TRUE(v.Execute());

    EXPECT_EQ(Linhas("select BDCHAVE, BDORDEMICMS, BDALIQICMS, BDBASEICMS, BDBASEREDICMS, BDVLRICMS from "
                     "OKA_EMP_TREDZVARALIQ order by BDCHAVE, BDORDEMICMS"),
              (std::vector<std::string>{"1 1 18 66 66 4", "2 1 18 null null null"}));
    const std::vector<std::string> cDetalhes =
        wGeraC490 ? std::vector<std::string>{"1 1 11 null 5102000 11 18 1", "1 2 12 null 5102000 12 18 1",
                                             "1 3 21 null 5102000 21 18 1", "1 4 22 null 5102000 22 18 1"}
                  : std::vector<std::string>{"1 1 11 null 5102000 0 0 0", "1 2 12 null 5102000 0 0 0",
                                             "1 3 21 null 5102000 0 0 0", "1 4 22 null 5102000 0 0 0"};
    EXPECT_EQ(Linhas("select BDORDEMICMS, BDORDEMC425, BDCODPROD, BDCODCSTICMS, BDCODNAT, BDBASEICMS, BDALIQTOT, "
                     "BDVLRICMS from OKA_EMP_TREDZC425ALIQ order by BDORDEMICMS, BDORDEMC425"),
              cDetalhes);
  }
}

// Nothing to reconcile: nothing runs, nothing is shown.
TEST_F(VariasAliquotas, SemLinhasNadaAcontece) {
  std::unique_ptr<TSQLMGR> q(TSQLMGR::CreateMgr(nullptr));
  q->CommandText("select * from OKA_EMP_TMOVENTVARALIQ where 1 = 0", eaOpen);
  TVerificaVariasAliquotas v(nullptr);
  v.SetDao(q.get());
  EXPECT_TRUE(v.Execute());
  EXPECT_EQ(v.ListaSql().Count(), 0);
  TVerificaVariasAliquotasRedZ z(nullptr);
  z.SetDao(q.get());
  EXPECT_TRUE(z.Execute());
  EXPECT_TRUE(FRespostas.Dialogos().empty());
}

}  // namespace uVerificaVariasAliquotasTest
}  // namespace escrita
