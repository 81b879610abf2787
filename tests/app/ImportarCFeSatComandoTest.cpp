// "escrita importar cfe-sat" as a user runs it: a company created by the command line, a folder of
// coupon files as a SAT device writes them (a sale, one of another day, a sale with its cancellation),
// what is stored, what is told, the exit code, a second run, a later cancellation of a stored coupon,
// another company's run, bad command lines; the ledger and orphan checks after each run.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/ComandoTeste.h"
#include "import/other/CFeSatTeste.h"
#include "support/BancoTeste.h"

namespace escrita {
namespace ImportarCFeSatComandoTest_ {

using teste::cfe::ChaveCFe;
using teste::cfe::Cupom;
using teste::cfe::TCupom;
using teste::cfe::XmlCancelamento;
using teste::cfe::XmlCupom;

class ImportarCFeSatComando : public teste::TComandoTeste {};

TEST_F(ImportarCFeSatComando, CouponsAreStoredCancellationsAppliedAndASecondRunAddsNothing) {
  std::string s;
  ASSERT_EQ(Escrita("empresa criar --codigo 1 --nome Mercado --cnpj 12345678000195 --uf SP --municipio 3550308", s), 0) << s;
  ASSERT_EQ(Escrita("empresa criar --codigo 2 --nome Outra --cnpj 11444777000161 --uf SP --municipio 3550308", s), 0) << s;
  const auto wPasta = FPasta / "cupons";
  TCupom a = Cupom(11, "20240305"), b = Cupom(12, "20240306", "52998224725");
  TCupom c = Cupom(13, "20240307"), fora = Cupom(14, "20240402");
  Grava(wPasta / "a.xml", XmlCupom(a));
  Grava(wPasta / "b.xml", XmlCupom(b));
  Grava(wPasta / "c.xml", XmlCupom(c));
  Grava(wPasta / "c-canc.xml", XmlCancelamento(c, 15, "20240307"));
  Grava(wPasta / "fora.xml", XmlCupom(fora));
  const std::string wArgs = "--empresa 1 --inicio 2024-03-01 --fim 31/03/2024 --cfop 5929 " + teste::EmAspasShell(wPasta.string());
  // The coupon of April is refused by its line: exit 1, the rest stored.
  EXPECT_EQ(Escrita("importar cfe-sat " + wArgs, s), 1) << s;
  EXPECT_NE(s.find("Arquivos lidos: 5; documentos importados: 3; "), std::string::npos) << s;
  EXPECT_NE(s.find("O arquivo \"fora.xml\" fora do período informado no filtro: Data de emissão 02/04/2024"),
            std::string::npos)
      << s;
  EXPECT_EQ(Linhas("select BDNUMDOCINI, BDCODSITNF, BDVALORNOTA from OKA_EMP_TMOVSAI where BDCODEMP = 1 order by 1"),
            (std::vector<std::string>{"11|0|2249,00", "12|0|2249,00", "13|2|2249,00"}));
  EXPECT_EQ(Linhas("select i.BDCODNAT, i.BDVLRCONTAB from OKA_EMP_TMOVSAIITENS i join OKA_EMP_TMOVSAI s on "
                   "s.BDCODEMP = i.BDCODEMP and s.BDCHAVE = i.BDCHAVE where s.BDNUMDOCINI = 13"),
            (std::vector<std::string>{"5102000|2198,00", "5405000|51,00"}));
  // Its cancellation, read before it (the file names sort it first), cancels the exit as written.
  EXPECT_EQ(Valor("select count(*) from OKA_BASE_TEQUIPASAT where BDCODEMP = 1"), 1);
  // The item line of 5102 sells the rice at 18 % and the beans at 7 % (and the exempt lettuce): rate 0
  // on the line, one row per rate under it, to the cent; the line's ICMS is theirs.
  const std::string cLinha5102 =
      "select i.BDALIQICMS, i.BDBASEICMS, i.BDVLRICMS, i.BDISENTASICMS from OKA_EMP_TMOVSAIITENS i join OKA_EMP_TMOVSAI s "
      "on s.BDCODEMP = i.BDCODEMP and s.BDCHAVE = i.BDCHAVE where s.BDNUMDOCINI = 11 and i.BDCODNAT = 5102000";
  const std::string cTaxas5102 =
      "select v.BDORDEMICMS, v.BDALIQICMS, v.BDBASEICMS, v.BDVLRICMS, v.BDISENTASICMS, v.BDOUTRASICMS from "
      "OKA_EMP_TMOVSAIVARALIQ v join OKA_EMP_TMOVSAI s on s.BDCODEMP = v.BDCODEMP and s.BDCHAVE = v.BDCHAVE "
      "where s.BDNUMDOCINI = 11 order by 1";
  // The lettuce's exempt amount, which no rate takes, is a row of rate 0 reduced by 100.
  const std::vector<std::string> cTaxasEsperadas{"1|18|1187,5|213,75|0|-", "2|7|1003|70,21|0|-", "3|0|7,5|-|7,5|-"};
  EXPECT_EQ(Linhas(cLinha5102), (std::vector<std::string>{"0,00|2190,50|283,96|7,50"}));
  EXPECT_EQ(Linhas(cTaxas5102), cTaxasEsperadas);
  // Every coupon written keeps its three rows, and only the line of 5102 has any.
  EXPECT_EQ(Linhas("select count(*), count(distinct BDCHAVE), min(BDORDEM), max(BDORDEM) from OKA_EMP_TMOVSAIVARALIQ "
                   "where BDCODEMP = 1"),
            (std::vector<std::string>{"9|3|1|1"}));
  ConfereLivros("primeira importação");

  // The same files again: nothing new.
  std::filesystem::remove(wPasta / "fora.xml");
  EXPECT_EQ(Escrita("importar cfe-sat " + wArgs, s), 0) << s;
  EXPECT_NE(s.find("documentos importados: 0; "), std::string::npos) << s;
  EXPECT_EQ(Valor("select count(*) from OKA_EMP_TMOVSAI where BDCODEMP = 1"), 3);
  EXPECT_EQ(Valor("select count(*) from OKA_EMP_TMOVSAIVARALIQ where BDCODEMP = 1"), 9);
  EXPECT_EQ(Linhas(cTaxas5102), cTaxasEsperadas);
  ConfereLivros("segunda importação");

  // A later cancellation of a stored coupon: the exit is cancelled.
  const auto wCanc = FPasta / "canc-a.xml";
  Grava(wCanc, XmlCancelamento(a, 16, "20240320"));
  EXPECT_EQ(Escrita("importar cfe-sat --empresa 1 --inicio 2024-03-01 --fim 2024-03-31 --cfop 5929 " +
                        teste::EmAspasShell(wCanc.string()),
                    s),
            0) << s;
  EXPECT_EQ(Valor("select BDCODSITNF from OKA_EMP_TMOVSAI where BDCODEMP = 1 and BDNUMDOCINI = 11"), 2) << s;
  ConfereLivros("cancelamento posterior");

  // Another company: the coupons are not its own, nothing stored, company 1 untouched.
  EXPECT_EQ(Escrita("importar cfe-sat --empresa 2 --inicio 2024-03-01 --fim 2024-03-31 --cfop 5929 " +
                        teste::EmAspasShell(wPasta.string()),
                    s),
            1) << s;
  EXPECT_NE(s.find("CNPJ incorreto"), std::string::npos) << s;
  EXPECT_EQ(Valor("select count(*) from OKA_EMP_TMOVSAI where BDCODEMP = 2"), 0);
  EXPECT_EQ(Valor("select count(*) from OKA_EMP_TMOVSAIVARALIQ where BDCODEMP <> 1"), 0);
  EXPECT_EQ(Valor("select count(*) from OKA_EMP_TMOVSAI where BDCODEMP = 1"), 3);
  ConfereLivros("outra empresa");

  // Bad command lines write nothing.
  EXPECT_EQ(Escrita("importar cfe-sat --empresa x --inicio 2024-03-01 --fim 2024-03-31 " + teste::EmAspasShell(wPasta.string()), s), 2)
      << s;
  EXPECT_EQ(Escrita("importar cfe-sat --empresa 1 --inicio 2024-02-30 --fim 2024-03-31 " + teste::EmAspasShell(wPasta.string()), s), 2)
      << s;
  EXPECT_EQ(Escrita("importar cfe-sat --empresa 1 --inicio 2024-04-01 --fim 2024-03-31 " + teste::EmAspasShell(wPasta.string()), s), 2)
      << s;
  EXPECT_EQ(Escrita("importar cfe-sat --empresa 9 --inicio 2024-03-01 --fim 2024-03-31 " + teste::EmAspasShell(wPasta.string()), s), 1)
      << s;
  EXPECT_EQ(Valor("select count(*) from OKA_EMP_TMOVSAI"), 3);
}

// The installation's side list of cancelled documents (beside its fiscal settings file): a coupon of
// the run it names is stored cancelled, and in a later run a stored coupon it names is cancelled;
// the run's products are registered with the taxes of their newest line (the rice sold at 18 % and
// then at 12 % is registered at 12 %).
class ImportarCFeSatListaCancelamentos : public ImportarCFeSatComando {
protected:
  std::filesystem::path FHome;
  void SetUp() override {
    ImportarCFeSatComando::SetUp();
    FHome = FPasta / "programa";
    std::filesystem::create_directories(FHome / "BDCLI");
    Grava(FHome / "BDCLI" / "fiscal.ini", "[Fiscal]\r\n");
    ::setenv("ESCRITA_HOME", FHome.string().c_str(), 1);
  }
  void TearDown() override {
    ::unsetenv("ESCRITA_HOME");
    ImportarCFeSatComando::TearDown();
  }
  void ListaCancelados(const std::vector<std::string>& prChaves) {
    std::string w;
    for (const auto& c : prChaves) w += "<canc>\r\nChaveNFe=" + c + "\r\n</canc>\r\n";
    Grava(FHome / "inutilizadas_canceladas.txt", w);
  }
};

TEST_F(ImportarCFeSatListaCancelamentos, TheSideListCancelsCouponsAndProductsTakeTheirNewestTaxes) {
  std::string s;
  ASSERT_EQ(Escrita("empresa criar --codigo 1 --nome Mercado --cnpj 12345678000195 --uf SP --municipio 3550308", s), 0) << s;
  const auto wPasta = FPasta / "cupons";
  const TCupom a = Cupom(21, "20240305"), b = Cupom(22, "20240306"), c = Cupom(23, "20240310");
  std::string wDoze = XmlCupom(b);
  const std::string wDezoito = "<pICMS>18.00</pICMS><vICMS>213.75</vICMS>";
  ASSERT_NE(wDoze.find(wDezoito), std::string::npos);
  wDoze.replace(wDoze.find(wDezoito), wDezoito.size(), "<pICMS>12.00</pICMS><vICMS>142.50</vICMS>");
  Grava(wPasta / "a.xml", XmlCupom(a));
  Grava(wPasta / "b.xml", wDoze);
  ListaCancelados({ChaveCFe(a)});
  const std::string wArgs = "--empresa 1 --inicio 2024-03-01 --fim 2024-03-31 --cfop 5929 ";
  EXPECT_EQ(Escrita("importar cfe-sat " + wArgs + teste::EmAspasShell(wPasta.string()), s), 0) << s;
  EXPECT_EQ(Linhas("select BDNUMDOCINI, BDCODSITNF from OKA_EMP_TMOVSAI where BDCODEMP = 1 order by 1"),
            (std::vector<std::string>{"21|2", "22|0"}))
      << s;
  EXPECT_EQ(Valor("select cast(BDALIQICMS * 100 as integer) from TCADPRO_VINC where BDCODEMP = 1 and "
                  "BDDESCPROD = 'ARROZ TIPO 1 5KG'"),
            1200);
  // The exit rates of PIS and COFINS also stand for the entries.
  const std::string wArroz = " from TCADPRO_VINC where BDCODEMP = 1 and BDDESCPROD = 'ARROZ TIPO 1 5KG'";
  EXPECT_GT(Valor("select cast(BDALIQPISENT * 10000 as integer)" + wArroz), 0);
  EXPECT_EQ(Valor("select cast(BDALIQPISENT * 10000 as integer)" + wArroz),
            Valor("select cast(BDALIQPIS * 10000 as integer)" + wArroz));
  EXPECT_EQ(Valor("select cast(BDALIQCOFENT * 10000 as integer)" + wArroz),
            Valor("select cast(BDALIQCOF * 10000 as integer)" + wArroz));
  EXPECT_EQ(Valor("select count(*) from TCADPRO_VINC where BDCODEMP = 1 and (BDALIQPISENT is distinct from "
                  "BDALIQPIS or BDALIQCOFENT is distinct from BDALIQCOF)"),
            0);
  ConfereLivros("cupom da lista cancelado na importação");

  // A later run: the list names the stored coupon 22; it is cancelled, the new coupon stored.
  Grava(wPasta / "c.xml", XmlCupom(c));
  std::filesystem::remove(wPasta / "a.xml");
  std::filesystem::remove(wPasta / "b.xml");
  ListaCancelados({ChaveCFe(b)});
  EXPECT_EQ(Escrita("importar cfe-sat " + wArgs + teste::EmAspasShell(wPasta.string()), s), 0) << s;
  EXPECT_EQ(Linhas("select BDNUMDOCINI, BDCODSITNF from OKA_EMP_TMOVSAI where BDCODEMP = 1 order by 1"),
            (std::vector<std::string>{"21|2", "22|2", "23|0"}))
      << s;
  ConfereLivros("cupom gravado cancelado pela lista");

  // The same run again with the list unchanged, coupon 23 now with its own cancellation file: 22
  // stays as the list left it, nothing is stored twice, and the coupon the list cancelled at its
  // import (21) ends as the one its cancellation file cancelled (23): header and lines alike.
  auto DoCupom = [&](int prNumero) {
    return Linhas("select s.BDCODSITNF, s.BDVALORNOTA, i.BDCODNAT, i.BDVLRCONTAB from OKA_EMP_TMOVSAI s join "
                  "OKA_EMP_TMOVSAIITENS i on i.BDCODEMP = s.BDCODEMP and i.BDCHAVE = s.BDCHAVE where s.BDCODEMP = 1 "
                  "and s.BDNUMDOCINI = " + std::to_string(prNumero) + " order by 3, 4");
  };
  const auto wCupom22 = DoCupom(22);
  ASSERT_FALSE(wCupom22.empty());
  Grava(wPasta / "c-canc.xml", XmlCancelamento(c, 24, "20240310"));
  EXPECT_EQ(Escrita("importar cfe-sat " + wArgs + teste::EmAspasShell(wPasta.string()), s), 0) << s;
  EXPECT_EQ(Linhas("select BDNUMDOCINI, BDCODSITNF from OKA_EMP_TMOVSAI where BDCODEMP = 1 order by 1"),
            (std::vector<std::string>{"21|2", "22|2", "23|2"}))
      << s;
  EXPECT_EQ(DoCupom(22), wCupom22);
  EXPECT_EQ(DoCupom(21), DoCupom(23));
  ConfereLivros("lista de novo e cancelamento pelo arquivo");

  // Without the fiscal settings file the list is not read.
  std::filesystem::remove(FHome / "BDCLI" / "fiscal.ini");
  std::filesystem::remove(wPasta / "c-canc.xml");
  const TCupom d = Cupom(25, "20240312");
  Grava(wPasta / "d.xml", XmlCupom(d));
  ListaCancelados({ChaveCFe(d)});
  EXPECT_EQ(Escrita("importar cfe-sat " + wArgs + teste::EmAspasShell(wPasta.string()), s), 0) << s;
  EXPECT_EQ(Valor("select BDCODSITNF from OKA_EMP_TMOVSAI where BDCODEMP = 1 and BDNUMDOCINI = 25"), 0) << s;
}

}  // namespace ImportarCFeSatComandoTest_
}  // namespace escrita
