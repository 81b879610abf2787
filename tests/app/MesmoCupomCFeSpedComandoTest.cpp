// The same CF-e SAT coupons stored by both roads a user has: their XML read by "escrita importar
// cfe-sat" into one database, and the EFD ICMS/IPI file the program exports of them (C800, C850)
// read by "escrita importar sped" into a fresh database holding the same company. Every column of
// every table the imports write is compared row by row; the only differences are those listed in
// cDiferencasPorVia, each with the reason the two sources cannot agree. Ledger and orphan checks
// after each import.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/ComandoTeste.h"
#include "import/other/CFeSatTeste.h"
#include "platform/kvt/dao/Conexao.h"
#include "support/BancoTeste.h"
#include "support/ConferenciaLivros.h"
#include "support/EstruturaEfd.h"
#include "support/OrfaosDocumentos.h"
#include "support/RetratoBanco.h"

namespace escrita {
namespace MesmoCupomCFeSpedComandoTest_ {

using teste::Retrato;
using teste::TDiferencaPorVia;
using teste::TRetrato;

// The columns that may differ by road, each with the reason its two sources cannot agree.
const TDiferencaPorVia cDiferencasPorVia[] = {
    // The import-kind tags: what brought the row in (the CF-e import has no code of its own for its
    // exits and leaves them empty; the SPED file's code would take the item lines' cost-centre plans away).
    {"OKA_EMP_TMOVSAI", "BDCODTIPO", true, "kind of import that brought the exit in"},
    {"OKA_EMP_TMOVSAI", "BDTIPOLANINCLU", true, "kind of import of the exit's inclusion, as BDCODTIPO"},
    {"TTERCEIRO", "BDCODTIPO", false, "kind of import that registered the participant"},
    // The file's assessment: its obligation (E116) and revenue code are read with it; a coupon has none.
    {"OKA_EMP_TAJUICMSE116", nullptr, false, "the obligation of the file's assessment, read from its E116"},
    {"TCODREC", nullptr, false, "the revenue code of the file's E116"},
    // The EFD carries a coupon's sums by situation, CFOP and rate (C850), not its items.
    {"OKA_EMP_TC850SAI", nullptr, false, "the C850 rows the SPED road keeps; the CF-e road has the items instead"},
    {"OKA_EMP_TMOVPROSAI", nullptr, false, "the coupon's items: the C800 has no item lines"},
    {"OKA_EMP_TMOVPROSAIIMPORI", nullptr, false, "the tax values of the coupon's items as read: the C800 has no items"},
    {"TCADPRO_VINC", nullptr, false, "the items' products: the file declares no product of a C800"},
    {"TUNIDADEMEDIDA", nullptr, false, "the items' units: the file declares no unit of a C800"},
    {"OKA_EMP_TMOVSAIITENS", "BDDESCONTO", true, "C850 has no discount: the C800's is the exit's (BDDESCONTONOTA agrees)"},
    {"OKA_EMP_TMOVSAIITENS", "BDVLRPIS", true, "C850 has no PIS: the C800's total is the exit's (BDVLRTOTPIS agrees)"},
    {"OKA_EMP_TMOVSAIITENS", "BDVLRCOFINS", true, "C850 has no COFINS: the C800's total is the exit's (BDVLRTOTCOFINS agrees)"},
    {"OKA_EMP_TMOVSAIITENS", "BDALIQST", true, "C850 has no ST: the CF-e writer stores 0"},
    {"OKA_EMP_TMOVSAIITENS", "BDBASEST", true, "C850 has no ST: the CF-e writer stores 0"},
    {"OKA_EMP_TMOVSAIITENS", "BDVLRST", true, "C850 has no ST: the CF-e writer stores 0"},
    {"OKA_EMP_TMOVSAIITENS", "BDVLRFCP", true, "C850 has no FCP: the CF-e writer stores 0"},
    {"OKA_EMP_TMOVSAIITENS", "BDOUTROSIMP", true, "C850 has no other taxes: the CF-e writer stores 0"},
    // An item line of a nature sold at two rates keeps rate 0 and one row per rate by both roads; the
    // rows come in the order of the coupon's items by the CF-e road and of its C850 (by rate, 7 %
    // first) by the SPED road. The rows are compared by their rate (PorAliquota below).
    {"OKA_EMP_TMOVSAIVARALIQ", "BDORDEMICMS", false, "the order of the rows by rate: the coupon's items' by the CF-e road, its C850's by the SPED road"},
    // From 2023 the C800 goes without the recipient's document: the export leaves it empty.
    {"OKA_EMP_TMOVSAI", "BDCNPJDESTCFE", true, "the C800 of 2023 on carries no recipient's CNPJ or CPF"},
    // The device's first day, which neither source carries: the first day of its first coupon's month
    // by the CF-e road, that coupon's date by the SPED road.
    {"OKA_BASE_TEQUIPASAT", "BDDATAINIOBRI", false, "the device's first day, which neither source carries"},
};

// The rows by rate of a picture keyed by their line and rate instead of their order under the line
// (one row per rate under a line): what they hold is compared whatever their order.
TRetrato PorAliquota(TRetrato prRetrato) {
  auto t = prRetrato.find("OKA_EMP_TMOVSAIVARALIQ");
  if (t == prRetrato.end()) return prRetrato;
  teste::TLinhas wPorAliquota;
  for (auto& [k, r] : t->second) {
    const std::string wChave = "BDCODEMP=" + r["BDCODEMP"] + ";BDCHAVE=" + r["BDCHAVE"] + ";BDORDEM=" + r["BDORDEM"] +
                               ";BDALIQICMS=" + r["BDALIQICMS"] + ";";
    EXPECT_TRUE(wPorAliquota.emplace(wChave, std::move(r)).second) << "two rows of one rate under a line: " << wChave;
  }
  t->second = std::move(wPorAliquota);
  return prRetrato;
}

class MesmoCupomCFeSpedComando : public teste::TPastaTeste {
protected:
  teste::TBancoTeste FCFe, FSped;

  // The company of the coupons' issuer, with its EFD settings.
  void Empresa(teste::TBancoTeste& prBanco) {
    std::string s;
    teste::InstalaConfiguracoesPadraoApuracao(prBanco.Conexao());
    ASSERT_EQ(teste::ExecutaEscrita(prBanco, std::string("empresa criar --codigo 1 --nome Mercado --cnpj ") +
                                                 teste::cfe::cCNPJEmit + " --uf SP --municipio 3550308",
                                    s),
              0)
        << s;
    prBanco.Conexao().ExecSQL("UPDATE TEMPRESAS SET BDCODCONFICMSSPED = 1 WHERE BDCODEMP = 1");
    ASSERT_EQ(teste::ExecutaEscrita(
                  prBanco, std::string("empresa sped-icms-ipi --codigo 1 --desde 202301") + teste::cOpcoesObrigacoes, s),
              0)
        << s;
  }
  void Confere(teste::TBancoTeste& prBanco, const std::string& prOnde) {
    EXPECT_TRUE(teste::LivrosConferem(prBanco.Conexao())) << prOnde;
    EXPECT_TRUE(teste::VinculosTemDono(prBanco.Conexao())) << prOnde;
    const auto o = teste::OrfaosDocumentos(prBanco.Conexao());
    EXPECT_TRUE(o.empty()) << prOnde << "\n" << teste::DescreveOrfaos(o);
  }
};

TEST_F(MesmoCupomCFeSpedComando, TheSameCouponsByTheirXmlAndByTheirEFDStoreTheSameColumns) {
  Empresa(FCFe);
  ASSERT_FALSE(HasFailure());
  // Two coupons of March from one device: one without recipient, one to a consumer's CPF.
  const auto wPasta = FPasta / "cupons";
  Grava(wPasta / "a.xml", teste::cfe::XmlCupom(teste::cfe::Cupom(321, "20240312")));
  Grava(wPasta / "b.xml", teste::cfe::XmlCupom(teste::cfe::Cupom(322, "20240313", "52998224725")));
  std::string s;
  ASSERT_EQ(teste::ExecutaEscrita(FCFe, "importar cfe-sat --empresa 1 --inicio 2024-03-01 --fim 2024-03-31 " +
                                            teste::EmAspasShell(wPasta.string()),
                                  s),
            0)
      << s;
  EXPECT_NE(s.find("documentos importados: 2; "), std::string::npos) << s;
  Confere(FCFe, "CF-e");
  const TRetrato wCFe = Retrato(FCFe.Conexao());
  const auto wArq = FPasta / "efd.txt";
  const std::string wEfd = teste::EfdIcmsIpiDoMesComando(FCFe, 1, "2024-03-01", "2024-03-31", wArq, s);
  ASSERT_FALSE(wEfd.empty()) << s;
  // The same coupons again store nothing and change no row.
  const TRetrato wExportado = Retrato(FCFe.Conexao());
  ASSERT_EQ(teste::ExecutaEscrita(FCFe, "importar cfe-sat --empresa 1 --inicio 2024-03-01 --fim 2024-03-31 " +
                                            teste::EmAspasShell(wPasta.string()),
                                  s),
            0)
      << s;
  EXPECT_NE(s.find("documentos importados: 0; "), std::string::npos) << s;
  EXPECT_EQ(teste::Diferencas(wExportado, Retrato(FCFe.Conexao()), {}, "segunda", "primeira"), std::vector<std::string>{});
  EXPECT_EQ(teste::ProblemasEstruturaEfd(wEfd), std::vector<std::string>{}) << wEfd;
  EXPECT_NE(wEfd.find("|C800|"), std::string::npos) << wEfd;
  EXPECT_NE(wEfd.find("|C850|"), std::string::npos) << wEfd;
  // The C800 carries the coupon's own amounts: VL_DESC (12), VL_MERC (13, the sum of vProd) and
  // VL_OUT_DA (14, vOutro) apart, which give its VL_CFE (6); the C850 of the beans' rate holds
  // their merchandise with their other charge.
  int wC800 = 0;
  std::vector<std::string> wC850a7;
  for (const auto& l : teste::LinhasEfd(wEfd)) {
    const auto f = teste::CamposEfd(l);
    if (f.size() > 14 && f[1] == "C800") {
      ++wC800;
      EXPECT_EQ(f[6] + " " + f[12] + " " + f[13] + " " + f[14], "2249,00 12,50 2258,50 3,00") << l;
    }
    if (f.size() > 5 && f[1] == "C850" && f[3] == "5102" && f[4] == "7,00") wC850a7.push_back(f[5]);
  }
  EXPECT_EQ(wC800, 2) << wEfd;
  EXPECT_EQ(wC850a7, (std::vector<std::string>{"1003,00", "1003,00"})) << wEfd;
  Empresa(FSped);
  ASSERT_FALSE(HasFailure());
  ASSERT_EQ(teste::ExecutaEscrita(FSped, "importar sped --empresa 1 " + teste::EmAspasShell(wArq.string()), s), 0) << s;
  EXPECT_NE(s.find("documentos importados: 2; "), std::string::npos) << s;
  Confere(FSped, "SPED");
  const TRetrato wSped = Retrato(FSped.Conexao());
  // The same file again stores nothing and changes no row (the rows by rate included).
  ASSERT_EQ(teste::ExecutaEscrita(FSped, "importar sped --empresa 1 " + teste::EmAspasShell(wArq.string()), s), 0) << s;
  EXPECT_NE(s.find("documentos importados: 0; "), std::string::npos) << s;
  EXPECT_EQ(teste::Diferencas(wSped, Retrato(FSped.Conexao()), {}, "segunda", "primeira"), std::vector<std::string>{});
  Confere(FSped, "SPED, segunda");
  // The line of 5102 of each coupon, sold at 18 % and at 7 % (and the lettuce exempt), holds its
  // rows by rate by both roads.
  for (const TRetrato* r : {&wCFe, &wSped}) {
    const auto t = r->find("OKA_EMP_TMOVSAIVARALIQ");
    EXPECT_TRUE(t != r->end() && t->second.size() == 6u) << (r == &wCFe ? "CF-e" : "SPED");
  }
  const auto wDiferencas =
      teste::Diferencas(PorAliquota(wCFe), PorAliquota(wSped), cDiferencasPorVia, "SPED", "CF-e");
  std::string wTexto;
  for (const auto& d : wDiferencas) wTexto += d + "\n";
  EXPECT_TRUE(wDiferencas.empty()) << wTexto << wEfd;
}

}  // namespace MesmoCupomCFeSpedComandoTest_
}  // namespace escrita
