// Block F's withholdings at the source (F600) with their block 1 feed, and the cost centres of the
// fixed assets.

#include <gtest/gtest.h>

#include <string>

#include "export/efd_contribuicoes/uBloco.h"
#include "export/efd_contribuicoes/uBloco1.h"
#include "export/efd_contribuicoes/uBlocoF.h"
#include "export/efd_contribuicoes/uDaoAgregado.h"
#include "export/efd_contribuicoes/uGuardaCodigo.h"
#include "export/efd_contribuicoes/uRegistrosBlocosFIMP1.h"
#include "platform/kvt/dao/SQLMGR.h"
#include "platform/rtl/DateTime.h"
#include "support/BancoTeste.h"

namespace escrita::contribuicoes {
namespace BlocoFTest_ {

// Withholding rows as the withholding datasets give them: natures, dates, participants, revenue
// codes and values.
const char* const cRetencoes =
    "select cast('01' as varchar(2)) BDIND_NAT_RET, cast('2024-03-05' as date) BDDATAEMISSAO,"
    " cast('11.222.333/0001-81' as varchar(20)) BDCGCTER, cast('99.888.777/0001-66' as varchar(20)) BDCNPJEMP,"
    " 5952 BDCODRECPIS, 5952 BDCODRECCOFINS, cast(1000 as numeric(18,4)) BDVLRCONTAB,"
    " cast(6.5 as numeric(18,4)) BDVLRPISRET, cast(30 as numeric(18,4)) BDVLRCOFINSRET, 0 BDIND_OPER from rdb$database"
    " union all select '01', cast('2024-03-05' as date), '11.222.333/0001-81', '99.888.777/0001-66', 5952, 5952,"
    " 500, 3.25, 15, 0 from rdb$database"
    " union all select '01', cast('2024-03-06' as date), '11.222.333/0001-81', '99.888.777/0001-66', 5979, 5960,"
    " 200, 1.3, 6, 0 from rdb$database"
    " union all select '01', cast('2024-03-07' as date), '1122233300018', '99.888.777/0001-66', 5952, 5952, 100,"
    " 1, 1, 0 from rdb$database"
    " union all select '01', cast('2024-03-07' as date), '11.222.333/0001-81', '99.888.777/0001-66', 0, 0, 100,"
    " 1, 1, 0 from rdb$database";

TEST(ContribuicoesBlocoF, F600UmRegistroPorCodigoIgualDoisPorDiferentesSemCnpjInvalido) {
  teste::TBancoTeste wBanco;
  TComponent wDono(nullptr);
  TBloco wBloco(&wDono, {1}, EncodeDate(2024, 3, 1), EncodeDate(2024, 3, 31), nullptr);
  TSQLMGR* q = TSQLMGR::CreateMgr(&wDono);
  q->CommandText(cRetencoes);
  for (q->First(); !q->Eof(); q->Next()) wBloco.BlocoF()->SetDadosF600(*q);

  ASSERT_EQ(wBloco.BlocoF()->ListaF010().Count(), 1);
  auto* wF010 = wBloco.BlocoF()->ListaF010().Objeto<TBlocoF_RegF010>(0);
  EXPECT_EQ(wF010->CNPJ, "99888777000166");
  // Equal codes on 05/03: one record with both rows and PIS plus COFINS; different codes on 06/03:
  // one record each; the 13-digit document and the row without codes: none.
  ASSERT_EQ(wF010->Reg_F600.Count(), 3);
  Currency wTotal, wBase;
  int wIguais = 0;
  for (int i = 0; i < wF010->Reg_F600.Count(); ++i) {
    auto* r = wF010->Reg_F600.Objeto<TBlocoF_RegF600>(i);
    EXPECT_EQ(r->CNPJ, "11222333000181");
    wTotal += r->VL_RET;
    wBase += r->VL_BC_RET;
    if (r->COD_REC == "5952") {
      ++wIguais;
      EXPECT_EQ(r->VL_RET, Currency::FromRaw(547500));  // 6.50 + 30 + 3.25 + 15
      EXPECT_EQ(r->VL_BC_RET, Currency(1500));
    }
  }
  EXPECT_EQ(wIguais, 1);
  EXPECT_EQ(wTotal, Currency::FromRaw(620500));  // 54.75 + 1.30 + 6
  // Block 1 gets the positive PIS (1300) and COFINS (1700) of the month by nature.
  ASSERT_EQ(wBloco.Bloco1()->Lista1300().Count(), 1);
  EXPECT_EQ(wBloco.Bloco1()->Lista1300().Objeto<TBloco1_Reg1300_1700>(0)->VL_RET_APU, Currency::FromRaw(110500));
  EXPECT_EQ(wBloco.Bloco1()->Lista1300().Objeto<TBloco1_Reg1300_1700>(0)->PR_REC_RET, "032024");
  ASSERT_EQ(wBloco.Bloco1()->Lista1700().Count(), 1);
  EXPECT_EQ(wBloco.Bloco1()->Lista1700().Objeto<TBloco1_Reg1300_1700>(0)->VL_RET_APU, Currency(51));

  // Between companies the collections start again.
  wBloco.LimpaDados();
  EXPECT_EQ(wBloco.BlocoF()->ListaF010().Count(), 0);
  EXPECT_EQ(wBloco.Bloco1()->Lista1300().Count(), 0);
}

TEST(ContribuicoesBlocoF, CentroDeCustoDoBemAreaFixaOuNumero) {
  teste::TBancoTeste wBanco;
  TComponent wDono(nullptr);
  TBloco wBloco(&wDono, {1}, EncodeDate(2024, 3, 1), EncodeDate(2024, 3, 31), nullptr);
  TSQLMGR* q = TSQLMGR::CreateMgr(&wDono);
  q->CommandText("select cast('i3' as varchar(20)) COD_CCUS from rdb$database union all select '42' from"
                 " rdb$database union all select '42' from rdb$database union all select '0' from rdb$database");
  q->First();
  TCOD_CCUS* a = wBloco.BlocoF()->fGuardaCODCCUS(*q);
  ASSERT_NE(a, nullptr);
  EXPECT_TRUE(a->CCUS_DoSPEDICMS);
  EXPECT_EQ(a->COD_CCUS, 3);
  EXPECT_EQ(a->CCUS, "Área produtiva");
  EXPECT_EQ(a->DT_ALT, EncodeDate(2024, 3, 1));
  q->Next();
  TCOD_CCUS* b = wBloco.BlocoF()->fGuardaCODCCUS(*q);
  ASSERT_NE(b, nullptr);
  EXPECT_FALSE(b->CCUS_DoSPEDICMS);
  EXPECT_EQ(b->COD_CCUS, 42);
  q->Next();
  EXPECT_EQ(wBloco.BlocoF()->fGuardaCODCCUS(*q), nullptr);  // already collected
  q->Next();
  EXPECT_EQ(wBloco.BlocoF()->fGuardaCODCCUS(*q), nullptr);  // code 0: never collected
  // Only the registry's centres are read from the cost-centre table.
  EXPECT_EQ(wBloco.DaoAgregado()->FListaCodigos->GetWhereCOD_CCUS(), " where cc.BDCODTPCC in (42)");
}

}  // namespace BlocoFTest_
}  // namespace escrita::contribuicoes
