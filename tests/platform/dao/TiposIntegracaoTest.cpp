// The company's integration types, read in one place for item, settlement, apportionment and
// Redução Z postings: the posting parameters in force at the reference and their plan's types.

#include <gtest/gtest.h>

#include <string>

#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/ContabilizacaoMGR.h"
#include "platform/kvt/dao/DAOFactory.h"
#include "support/BancoTeste.h"

using namespace escrita;

TEST(TiposIntegracao, ParametersInForceAtTheReferenceAndTheTypesOfTheirPlan) {
  teste::TBancoTeste wBanco;
  auto& c = wBanco.Conexao();
  c.ExecSQL("INSERT INTO OKA_EMP_TPARLANCAMENTOS (BDCODEMP, BDREFERENCIA, BDCODPLANOONLINE, BDTIPOINTDESCONTO, "
            "BDCONTPARCPISCOFRC) VALUES (4, 202401, 7, 0, 'FALSE')");
  c.ExecSQL("INSERT INTO OKA_EMP_TPARLANCAMENTOS (BDCODEMP, BDREFERENCIA, BDCODPLANOONLINE, BDTIPOINTDESCONTO, "
            "BDCONTPARCPISCOFRC) VALUES (4, 202406, 8, 1, 'TRUE')");
  c.ExecSQL("INSERT INTO TPLANO_CONF_ONLINE (BDCODPLANOONLINE, BDTIPOINTICMS, BDTIPOINTPIS, BDTIPOINTRETPCC, "
            "BDTIPOINTRETIR, BDTIPOINTRETIRTOM) VALUES (7, 1, 0, 0, 0, 0)");
  c.ExecSQL("INSERT INTO TPLANO_CONF_ONLINE (BDCODPLANOONLINE, BDTIPOINTICMS, BDTIPOINTPIS, BDTIPOINTRETPCC, "
            "BDTIPOINTRETIR, BDTIPOINTRETIRTOM) VALUES (8, 0, 2, 1, 1, 0)");
  c.ExecSQL("INSERT INTO TENQFED (BDCODEMP, BDREFEMP, BDCODENQFED) VALUES (4, 202405, 3)");
  struct TCaso_TIT {
    int Referencia;
    int Plano, ICMS, PIS, RetPCC, RetIR, EnqFed;
    TTipoIntegracaoDesconto Desconto;
    bool ContParc;
  };
  const TCaso_TIT wCasos[] = {
      {202403, 7, 1, 0, 0, 0, 0, tiNotaCapaDesc, false},
      {202406, 8, 0, 2, 1, 1, 3, tiNotaCFOPDesc, true},
      {0, 8, 0, 2, 1, 1, 3, tiNotaCFOPDesc, true},  // the latest parameters
      {202312, 0, 0, 0, 0, 0, 0, tiNotaCapaDesc, false},
  };
  TDAOFactory wDAO(nullptr, "dmYKEmpresaConsulta", "tbTIT", "OKA_EMP_TPARLANCAMENTOS", 0, tpTable, "");
  wDAO.SetConexao(&c);
  TContabilizacaoMGR& wContab = *wDAO.Criar_Contabilizacao(100);
  for (const auto& k : wCasos) {
    SCOPED_TRACE(k.Referencia);
    TTipoIntImp t;
    t.FTIPOINTICMS = 9;  // replaced whole
    wContab.GetDadosEmpresaItemOnline(nullptr, t, 4, k.Referencia);
    EXPECT_EQ(t.FCODPLANOONLINE, k.Plano);
    EXPECT_EQ(t.FTIPOINTICMS, k.ICMS);
    EXPECT_EQ(t.FTIPOINTPIS, k.PIS);
    EXPECT_EQ(t.FTIPOINTRETPCC, k.RetPCC);
    EXPECT_EQ(t.FTIPOINTRETIR, k.RetIR);
    EXPECT_EQ(t.CodEnqFed, k.EnqFed);
    EXPECT_EQ(t.FTIPOINTDESCONTO, k.Desconto);
    EXPECT_EQ(t.ContParcPisCofRC, k.ContParc);
  }
}
