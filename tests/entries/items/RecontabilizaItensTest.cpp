// The statement that removes the item posting links of a period before a re-accounting.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "entries/items/uLancamentoItemEntradaDB.h"
#include "entries/items/uLancamentoItemSaidaDB.h"
#include "entries/items/uLancamentoItemServicoDB.h"
#include "platform/kvt/VerificaoDataServico.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/rtl/DateTime.h"
#include "support/BancoTeste.h"

using namespace escrita;

namespace RecontabilizaItensTest_ {

class RecontabilizaItensFixture : public ::testing::Test {
protected:
  teste::TBancoTeste FBanco;
  std::unique_ptr<TComponent> FDono = std::make_unique<TComponent>(nullptr);

  static std::vector<std::string> Linhas(const std::string& prTexto) {
    std::vector<std::string> w;
    size_t i = 0;
    for (size_t j; (j = prTexto.find('\n', i)) != std::string::npos; i = j + 1) w.push_back(prTexto.substr(i, j - i));
    if (i < prTexto.size()) w.push_back(prTexto.substr(i));
    return w;
  }
};

}  // namespace RecontabilizaItensTest_

using namespace RecontabilizaItensTest_;

TEST_F(RecontabilizaItensFixture, IncomingStatementLineByLine) {
  auto* e = TLancamentoItemEntradaMGR::CreateMgr(FDono.get(), true);
  const auto w = e->GetScriptDeleteIntermediarios(0, 7, nullptr, EncodeDate(2024, 3, 31), EncodeDate(2024, 3, 1));
  ASSERT_EQ(w.size(), 1u);
  const auto l = Linhas(w[0]);
  std::vector<std::string> wEsperado{
      "DELETE FROM TOL_OKA_EMP_TMOVent del ",
      "WHERE del.bdCODEMP = 7",
      "  AND EXISTS(SELECT * ",
      "             FROM ( ",
      "                   SELECT T.BDCODEMP, T.BDCHAVE, C.BDCLASSIFBUSCA ",
      "                   FROM (SELECT * FROM OKA_EMP_TMOVent M ",
      "                         WHERE m.bdCODEMP = 7",
      "                           AND m.bdDATAENTRADAENT >= '2024-03-01'",
      "                           AND m.bdDATAENTRADAENT <= '2024-03-31'",
      "                   ) M ",
      "                   JOIN TOL_OKA_EMP_TMOVent e ON (e.bdCODEMP = m.bdCODEMP AND e.bdCHAVEent = m.bdCHAVE) ",
      "                   JOIN QNAB_EMPRESAS_TLAN T ON (t.bdCODEMP = coalesce(nullif(e.bdCODEMPNAB, 0), e.bdCODEMP) "
      "AND t.bdCHAVE = e.bdCHAVE) ",
      "                   JOIN TOL_UPDATE_CONTA C ON (t.bdCODEMP = c.bdCODEMP AND t.bdCHAVE = c.bdCHAVELAN ",
      " AND ( ",
      "    (UPPER(BDCLASSIFBUSCA) CONTAINING UPPER('.A00000112')) "};
  ASSERT_GT(l.size(), wEsperado.size() + 4);
  for (size_t i = 0; i < wEsperado.size(); ++i) EXPECT_EQ(l[i], wEsperado[i]) << i;
  const std::vector<std::string> wFim{" )) ", "                   ) MOV ",
                                      "             WHERE coalesce(nullif(del.bdCODEMPNAB, 0), del.bdCODEMP) = mov.bdCODEMP ",
                                      "               AND del.bdCHAVE = mov.bdCHAVE); "};
  for (size_t i = 0; i < wFim.size(); ++i) EXPECT_EQ(l[l.size() - wFim.size() + i], wFim[i]);
  // 24 + 9 + 3 common codes, then 7 + 4 of incoming items.
  EXPECT_EQ(l.size() - wEsperado.size() + 1 - wFim.size(), 36u + 11u);
  EXPECT_EQ(l[wEsperado.size() - 1 + 24], " or (UPPER(BDCLASSIFBUSCA) CONTAINING UPPER('.A00000225')) ");
  EXPECT_EQ(l[wEsperado.size() - 1 + 36], " or (UPPER(BDCLASSIFBUSCA) CONTAINING UPPER('.000000080')) ");
  EXPECT_EQ(l[l.size() - wFim.size() - 1], " or (UPPER(BDCLASSIFBUSCA) CONTAINING UPPER('.000000166')) ");

  // It runs on the database (the platform runs it without the closing semicolon).
  std::string wSQL = w[0];
  wSQL.erase(wSQL.rfind(';'));
  EXPECT_NO_THROW(FBanco.Conexao().ExecSQL(wSQL));
}

TEST_F(RecontabilizaItensFixture, WithoutFinalDateOnlyTheLowerBound) {
  auto* s = TLancamentoItemSaidaMGR::CreateMgr(FDono.get(), true);
  const auto l = Linhas(s->GetScriptDeleteIntermediarios(0, 3, nullptr, TDateTime(), EncodeDate(2024, 1, 1))[0]);
  EXPECT_EQ(l[0], "DELETE FROM TOL_OKA_EMP_TMOVsai del ");
  EXPECT_EQ(l[7], "                           AND m.BDDATAEMISSAO >= '2024-01-01'");
  EXPECT_EQ(l[8], "                   ) M ");
  EXPECT_EQ(l[l.size() - 5], " or (UPPER(BDCLASSIFBUSCA) CONTAINING UPPER('.000000246')) ");

  auto* v = TLancamentoItemServicoMGR::CreateMgr(FDono.get(), true);
  const std::string wSer = v->GetScriptDeleteIntermediarios(0, 3, nullptr, TDateTime(), EncodeDate(2024, 1, 1))[0];
  const auto lv = Linhas(wSer);
  EXPECT_EQ(lv[7], "                           AND " + TVerificaoDataServico::GetSQLCampoDataServico("m") +
                       " >= '2024-01-01'");
  EXPECT_EQ(lv[lv.size() - 5],
            " or (UPPER(BDCLASSIFBUSCA) CONTAINING UPPER('.000000687')) ");
  // 34 codes of service items against 10 of outgoing ones.
  EXPECT_EQ(lv.size() - l.size(), 34u - 10u);
  std::string wSQL = wSer;
  wSQL.erase(wSQL.rfind(';'));
  EXPECT_NO_THROW(FBanco.Conexao().ExecSQL(wSQL));
}
