// The CF-e SAT revenue of block M (M400/M800) of the EFD Contribuições data source: SAT sales typed
// on the exit screen with their product lines; the lines of revenue without contribution by CST,
// rate and nature of revenue, summed across documents, a cancelled one left out.

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "export/efd_contribuicoes/uDaoAgregado.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/SQLMGR.h"
#include "platform/rtl/DateTime.h"
#include "support/BancoTeste.h"
#include "support/CenarioLivros.h"
#include "support/ConferenciaLivros.h"
#include "support/OrfaosDocumentos.h"

namespace escrita::contribuicoes {
namespace ReceitaCFeSATTest_ {

using teste::TCenarioLivros;

TEST(ContribuicoesReceitaCFeSAT, RevenueWithoutContributionByCstRateAndNature) {
  teste::TBancoTeste wBanco;
  TComponent wDono(nullptr);
  TCenarioLivros c(wBanco.Conexao());
  auto x = [&](const std::string& prSQL) { wBanco.Conexao().ExecSQL(prSQL); };
  x("insert into OKA_BASE_TTAB_NATREC (BDCODNATREC, BDNATREC, BDDESCRICAO) values (41, 999, 'Outras')");
  // (key, situation, [(item, CST, rate, value, nature)])
  struct TLinha {
    int Cst;
    const char* Aliq;
    const char* Valor;
    const char* Natureza;
  };
  const std::vector<std::tuple<int, int, std::vector<TLinha>>> wCupons{
      {71, 0, {{5, "0.65", "40.00", "null"}, {5, "0", "10.00", "null"}, {6, "0", "100.00", "41"}, {1, "1.65", "7.00", "null"}}},
      {72, 0, {{6, "0", "50.00", "41"}}},
      {73, 2, {{6, "0", "999.00", "41"}}},
      {74, 3, {{6, "0", "999.00", "41"}}},
      {75, 4, {{5, "0", "999.00", "null"}}},
      {76, 5, {{6, "0", "999.00", "41"}}}};
  for (const auto& [wChave, wSit, wLinhas] : wCupons) {
    auto d = TCenarioLivros::SaidaPadrao();
    d.Chave = wChave;
    d.Numero = std::to_string(wChave);
    d.Modelo = 59;
    d.Situacao = wSit;
    d.Itens.clear();
    for (size_t i = 0; i < wLinhas.size(); ++i)
      d.Itens.push_back({static_cast<int>(i + 1), TCenarioLivros::cNaturezaSaida, wLinhas[i].Valor});
    c.Grava(d);
    for (size_t i = 0; i < wLinhas.size(); ++i) {
      const TLinha& l = wLinhas[i];
      x("insert into OKA_EMP_TMOVPROSAI (BDCODEMP, BDCHAVE, BDORDEM, BDORDEMPRO, BDCODPROD, BDVLRITEM, BDCODCSTPIS,"
        " BDALIQPIS, BDCODCSTCOF, BDALIQCOFINS, BDCODNATREC) values (7, " + std::to_string(wChave) + ", " +
        std::to_string(i + 1) + ", 1, 20, " + l.Valor + ", " + std::to_string(l.Cst) + ", " + l.Aliq + ", " +
        std::to_string(l.Cst) + ", " + (std::string(l.Aliq) == "0" ? "0" : "3") + ", " + l.Natureza + ")");
    }
  }
  EXPECT_TRUE(teste::LivrosConferem(wBanco.Conexao()));
  const auto o = teste::OrfaosDocumentos(wBanco.Conexao());
  EXPECT_TRUE(o.empty()) << teste::DescreveOrfaos(o);

  TSQLMGR* wSel = TSQLMGR::CreateMgr(&wDono);
  wSel->CommandText("select BDCODEMP, 'FALSE' BDISSCP, 'FALSE' BDEXPORTAPORSCP from TEMPRESAS where BDCODEMP = 7");
  auto* a = new TDaoAgregado(&wDono, {7}, EncodeDate(2024, 3, 1), EncodeDate(2024, 3, 31), wSel);
  TDAOFactory& q = *a->SetDAOReceitaCFeSAT();
  std::vector<std::string> w;
  for (q.First(); !q.Eof(); q.Next())
    w.push_back(q.FN("BDTIPO").AsString() + " " + q.FN("BDCST").AsString() + " " + q.FN("BDALIQ").AsString() + " " +
                q.FN("BDNATREC").AsString() + " " + q.FN("BDVLRITEM").AsString());
  // PIS CST 05 at 0.65 left out (COFINS CST 05 at 3 too); CST 05 at 0 taken; CST 06 of both
  // documents of nature 999 in one row; the CST 01 line and the cancelled, denied and unused
  // documents (situations 2 to 5) nothing.
  EXPECT_EQ(w, (std::vector<std::string>{"1 05 0  10", "1 06 0 999 150", "2 05 0  10", "2 06 0 999 150"}));
}

}  // namespace ReceitaCFeSATTest_
}  // namespace escrita::contribuicoes
