// The DARF selection behind M205 and M605: the period's guides less what the previous month (or the
// latest earlier month with a guide) accumulated, by M200/M600 field and revenue code.

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <tuple>

#include "export/efd_contribuicoes/uDaoLanBlocoPadrao.h"
#include "export/efd_contribuicoes/uDarfPadrao.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/SQLMGR.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/StrUtils.h"
#include "support/BancoTeste.h"

namespace escrita::contribuicoes {
namespace DarfPadraoTest_ {

class DarfPadraoContribuicoes : public ::testing::Test {
protected:
  void SetUp() override {
    TConexaoBanco& c = FBanco.Conexao();
    for (const char* s : {
             "insert into TTIPOIMPOSTO (BDCODTIPIMP, BDEXP, BDINATIVO) values (17, '06', 'FALSE')",
             "insert into TTIPOIMPOSTO (BDCODTIPIMP, BDEXP, BDINATIVO) values (20, '06', 'FALSE')",
             "insert into TTIPOIMPOSTO (BDCODTIPIMP, BDEXP, BDINATIVO) values (30, '06', 'TRUE')",
             "insert into TTIPOIMPOSTO (BDCODTIPIMP, BDEXP, BDINATIVO) values (40, '07', 'FALSE')",
             "insert into TCODREC (BDCODREC, BDCODRECOF, BDTIPOIMPOSTO) values (1, '6912', 17)",
             "insert into TCODREC (BDCODREC, BDCODRECOF, BDTIPOIMPOSTO) values (2, '8109', 20)",
             "insert into TCODREC (BDCODREC, BDCODRECOF, BDTIPOIMPOSTO) values (3, '1111', 30)",
             "insert into TCODREC (BDCODREC, BDCODRECOF, BDTIPOIMPOSTO) values (4, '5856', 40)",
             "insert into TIMPOSTO (BDCODIMP, BDDESCIMP, BDCODSIS, BDVARIACAO) values (1, 'PIS', 3, '01')",
             // Company 1 under both regimes, company 2 exclusively cumulative.
             "insert into OKA_INT_TSPED_PIS_COFINS (BDCODEMP, BDCODIGO, BDREFERENCIA, BDINCTRIB) values (1, 1, 201301, 2)",
             "insert into OKA_INT_TSPED_PIS_COFINS (BDCODEMP, BDCODIGO, BDREFERENCIA, BDINCTRIB) values (2, 1, 201301, 1)",
         })
      c.ExecSQL(s);
  }
  void Guia(int prEmp, int prChave, int prRef, const char* prValor, int prRec, const char* prAcumulado, int prSCP) {
    FBanco.Conexao().ExecSQL("insert into TDARFPADRAO (BDCODEMP, BDCHAVEDARF, BDREFERENCIA, BDVALOR, BDCODIMP, "
                             "BDCODREC, BDVLRACUMULO, BDCODEMPSCP) values (" +
                             std::to_string(prEmp) + ", " + std::to_string(prChave) + ", " + std::to_string(prRef) +
                             ", " + prValor + ", 1, " + std::to_string(prRec) + ", " + prAcumulado + ", " +
                             std::to_string(prSCP) + ")");
  }
  // The rows of block M's selection: the period's text with each value less the accumulated one.
  std::map<std::string, std::tuple<std::string, std::string>> Selecao(
      const std::vector<int>& prEmp, TDateTime prIni, TDeducaoMesAnterior prDeducao = dmaAcumuladoAnterior) {
    const TDateTime wFim = EndOfTheMonth(prIni);
    TComponent wDono(nullptr);
    TSQLMGR* q = TSQLMGR::CreateMgr(&wDono);
    q->CommandText(getSelectStringDarfPadrao("06", prEmp, false, prIni, wFim, prDeducao));
    std::map<std::string, std::tuple<std::string, std::string>> w;
    for (q->First(); !q->Eof(); q->Next())
      w[std::to_string(q->FN("BDCODEMP").AsInteger()) + "/" + q->FN("COD_REC").AsString()] = {
          q->FN("NUM_CAMPO").AsString(), q->FN("BDVALOR").AsCurrency().ToFixed(2)};
    return w;
  }
  teste::TBancoTeste FBanco;
};

TEST_F(DarfPadraoContribuicoes, CampoCodigoEValorLiquidoDoAcumuladoAnterior) {
  Guia(1, 1, 202403, "100", 1, "10", 0);   // tax type 17 under both regimes: field 08
  Guia(1, 2, 202403, "50", 2, "0", 0);     // tax type 20: field 12
  Guia(1, 3, 202403, "30", 2, "0", 77);    // an SCP's guide: variation 08
  Guia(1, 4, 202403, "999", 3, "0", 0);    // inactive tax type: never
  Guia(1, 5, 202312, "70", 1, "40", 0);    // nothing in 02/2024: 12/2023 accumulated 40
  using R = std::tuple<std::string, std::string>;
  const auto w = Selecao({1}, EncodeDate(2024, 3, 1));
  const std::map<std::string, R> wEsperado{{"1/691201", R{"08", "60,00"}},
                                           {"1/810901", R{"12", "50,00"}},
                                           {"1/810908", R{"12", "30,00"}}};
  EXPECT_EQ(w, wEsperado);

  // With a guide in the month before, that month's accumulated amount is taken.
  Guia(1, 6, 202402, "20", 1, "25", 0);
  EXPECT_EQ(std::get<1>(Selecao({1}, EncodeDate(2024, 3, 1)).at("1/691201")), "75,00");
  // Without the deduction, the guide's own value.
  EXPECT_EQ(std::get<1>(Selecao({1}, EncodeDate(2024, 3, 1), dmaNenhuma).at("1/691201")), "100,00");
}

// The form of the stored assessment's M205: a guide of 150,00 with 40,00 accumulated the month
// before pays 110,00; a guide of 0 stays 0 whatever was accumulated (never negative).
TEST_F(DarfPadraoContribuicoes, DeducaoSoDeValorPositivo) {
  Guia(1, 1, 202403, "150", 1, "0", 0);
  Guia(1, 2, 202402, "10", 1, "40", 0);
  Guia(1, 3, 202403, "0", 2, "0", 0);
  Guia(1, 4, 202402, "10", 2, "25", 0);
  using R = std::tuple<std::string, std::string>;
  const std::map<std::string, R> wSoPositivo{{"1/691201", R{"08", "110,00"}}, {"1/810901", R{"12", "0,00"}}};
  EXPECT_EQ(Selecao({1}, EncodeDate(2024, 3, 1), dmaAcumuladoAnteriorSePositivo), wSoPositivo);
  EXPECT_EQ(std::get<1>(Selecao({1}, EncodeDate(2024, 3, 1)).at("1/810901")), "-25,00");
}

TEST_F(DarfPadraoContribuicoes, NadaAteDezembroDe2013) {
  Guia(2, 1, 201312, "5", 2, "0", 0);
  Guia(2, 2, 201401, "7", 2, "0", 0);
  EXPECT_TRUE(Selecao({2}, EncodeDate(2013, 12, 1)).empty());
  using R = std::tuple<std::string, std::string>;
  const std::map<std::string, R> wEsperado{{"2/810901", R{"12", "7,00"}}};  // exclusively cumulative: field 12
  EXPECT_EQ(Selecao({2}, EncodeDate(2014, 1, 1)), wEsperado);
  // Another company's filter sees none of them.
  EXPECT_TRUE(Selecao({1}, EncodeDate(2014, 1, 1)).empty());
}

// The DARF dataset block M reads: its filter chooses the SCP's guides or the company's own.
TEST_F(DarfPadraoContribuicoes, DatasetDoBlocoMPorFiltroDaEmpresaOuDaSCP) {
  Guia(1, 1, 202403, "100", 1, "0", 0);
  Guia(1, 2, 202403, "30", 2, "0", 77);
  Guia(1, 3, 202403, "40", 4, "0", 0);  // COFINS: only in M605
  TComponent wDono(nullptr);
  TDaoM200* d = TDaoM200::CreateMgr(&wDono);
  auto Linhas = [](TDAOFactory* prDao) {
    std::string w;
    for (prDao->First(); !prDao->Eof(); prDao->Next())
      w += prDao->FN("COD_REC").AsString() + "=" + prDao->FN("BDVALOR").AsCurrency().ToFixed(2) + ";";
    return w;
  };
  const TDateTime wIni = EncodeDate(2024, 3, 1), wFim = EncodeDate(2024, 3, 31);
  d->SetWhereEmp(TFiltroEmpresas::SemSCP({1}));
  d->SetDaoM205(wIni, wFim);
  d->SetDaoM605(wIni, wFim);
  EXPECT_EQ(Linhas(d->GetDaoM205()), "691201=100,00;");
  EXPECT_EQ(Linhas(d->GetDaoM605()), "585601=40,00;");
  TDarfEmitidosPadraoMGR* wPrimeiro = d->GetDaoM205();
  d->SetWhereEmp(TFiltroEmpresas::SCP({77}));
  d->SetDaoM205(wIni, wFim);
  EXPECT_EQ(d->GetDaoM205(), wPrimeiro);  // reopened, not made again
  EXPECT_EQ(Linhas(d->GetDaoM205()), "810908=30,00;");
  d->SetWhereEmp(TFiltroEmpresas::Empresas({1}));
  d->SetDaoM205(wIni, wFim);
  EXPECT_EQ(Linhas(d->GetDaoM205()), "691201=100,00;810908=30,00;");
}

}  // namespace DarfPadraoTest_
}  // namespace escrita::contribuicoes
