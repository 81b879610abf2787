// "escrita importar sintegra" of a month whose CT-e (register 70) and communication notes (76) come at
// several ICMS rates, as a carrier's or a telephone company's system writes them: two CT-e of two
// rates each and a communication note of two rates, none of them the last document of its register,
// beside an ordinary note (50), a CT-e and a communication note of one rate, and a communication line
// that names a rate on a zero base (an exempt service). Each document's rows by rate are compared,
// rate by rate to the cent, with the same documents read by "escrita importar sped" from the EFD
// file of the month (D100/D190, D500/D590) on a database of its own; a second run stores nothing
// more; another company's run is refused and leaves the rows as they were; the ledger and orphan
// checks after every step.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/ComandoTeste.h"
#include "app/SintegraTeste.h"
#include "support/ChaveAcessoTeste.h"

namespace escrita {
namespace ImportarSintegraVariasAliquotasComandoTest_ {

namespace fs = std::filesystem;
using namespace teste::sintegra;

constexpr const char* cEmpresa = "11222333000181";
// A taker of Minas Gerais (interstate freight) and a customer of São Paulo, both new to the database.
constexpr const char* cTomador = "22333444000262";
constexpr const char* cCliente = "55666777000181";

std::vector<std::string> ArquivoSintegra() {
  std::vector<std::string> l = {Registro10(cEmpresa)};
  l.push_back(Registro50(cCliente, 1001, "5102", 100000, 100000));
  // CT-e 601, interstate, at 12 % and 7 %; CT-e 602, within the state, at 18 % and 12 %; CT-e 603 at
  // 12 % only, the last.
  l.push_back(Linha70(cTomador, "MG", "20240306", 601, "6353", 100000, 100000, 12000, 0, 0, "2"));
  l.push_back(Linha70(cTomador, "MG", "20240306", 601, "6353", 50000, 50000, 3500, 0, 0, "2"));
  l.push_back(Linha70(cCliente, "SP", "20240312", 602, "5353", 80000, 80000, 14400, 0, 0, "1"));
  l.push_back(Linha70(cCliente, "SP", "20240312", 602, "5353", 20000, 20000, 2400, 0, 0, "1"));
  l.push_back(Linha70(cTomador, "MG", "20240315", 603, "6353", 30000, 30000, 3600, 0, 0, "2"));
  // Communication note 903 at 25 % and 12 %; 904, exempt, whose line still names 25 % on a zero
  // base; 905 at 25 % only, the last.
  l.push_back(Linha76(cCliente, "22", 903, "5303", "20240320", 30000, 30000, 7500, 0, 0, 25));
  l.push_back(Linha76(cCliente, "22", 903, "5303", "20240320", 20000, 20000, 2400, 0, 0, 12));
  l.push_back(Linha76(cCliente, "22", 904, "5303", "20240321", 10000, 0, 0, 10000, 0, 25));
  l.push_back(Linha76(cCliente, "22", 905, "5303", "20240322", 15000, 15000, 3750, 0, 0, 25));
  const long long n = static_cast<long long>(l.size()) + 1;
  l.push_back("90" + Texto(cEmpresa, 14) + Texto("ISENTO", 14) + "50" + Numero(1, 8) + "70" + Numero(5, 8) + "76" +
              Numero(4, 8) + "99" + Numero(n, 8) + std::string(55, ' ') + "1");
  return l;
}

// The same documents in the company's EFD file of the month.
std::vector<std::string> ArquivoEfd() {
  auto Cte = [](int prNumero) {
    return teste::ComDigitoChave("352403" + std::string(cEmpresa) + "57001000000" + std::to_string(prNumero) + "112345678");
  };
  std::vector<std::string> w = {
      "|0000|017|0|01032024|31032024|EMPRESA|" + std::string(cEmpresa) + "||SP|123|3550308||A|1|",
      "|0001|0|",
      "|0150|T1|TRANSPORTES TOMADOR LTDA|01058|" + std::string(cTomador) + "|||3106200||RUA B|2||CENTRO|",
      "|0150|C1|CLIENTE CORPORATIVO|01058|" + std::string(cCliente) + "|||3550308||RUA A|1||CENTRO|",
      "|0990|5|",
      "|D001|0|",
      "|D100|1|0|T1|57|00|1||601|" + Cte(601) + "|06032024|06032024|0||1500,00|0,00|1|1500,00|1500,00|155,00|0,00|||"
      "3550308|3106200|",
      "|D190|000|6353|12,00|1000,00|1000,00|120,00|0,00||",
      "|D190|000|6353|7,00|500,00|500,00|35,00|0,00||",
      "|D100|1|0|C1|57|00|1||602|" + Cte(602) + "|12032024|12032024|0||1000,00|0,00|0|1000,00|1000,00|168,00|0,00|||"
      "3550308|3550308|",
      "|D190|000|5353|18,00|800,00|800,00|144,00|0,00||",
      "|D190|000|5353|12,00|200,00|200,00|24,00|0,00||",
      "|D100|1|0|T1|57|00|1||603|" + Cte(603) + "|15032024|15032024|0||300,00|0,00|1|300,00|300,00|36,00|0,00|||"
      "3550308|3106200|",
      "|D190|000|6353|12,00|300,00|300,00|36,00|0,00||",
      "|D500|1|0|C1|22|00|U||903|20032024|20032024|500,00|0,00|500,00|0,00|0,00|0,00|500,00|99,00||0,00|0,00||1|",
      "|D590|000|5303|25,00|300,00|300,00|75,00|0,00|0,00|0,00||",
      "|D590|000|5303|12,00|200,00|200,00|24,00|0,00|0,00|0,00||",
      "|D500|1|0|C1|22|00|U||904|21032024|21032024|100,00|0,00|100,00|0,00|0,00|0,00|0,00|0,00||0,00|0,00||1|",
      "|D590|040|5303|0,00|100,00|0,00|0,00|0,00|0,00|0,00||",
      "|D500|1|0|C1|22|00|U||905|22032024|22032024|150,00|0,00|150,00|0,00|0,00|0,00|150,00|37,50||0,00|0,00||1|",
      "|D590|000|5303|25,00|150,00|150,00|37,50|0,00|0,00|0,00||"};
  w.push_back("|D990|" + std::to_string(w.size() - 5 + 1) + "|");
  w.push_back("|9999|" + std::to_string(w.size() + 1) + "|");
  return w;
}

// The rows by rate of the EFD file's D190 and D590 lines that have a rate and a base, each under its
// document's D100 or D500: model|number|rate|base|ICMS, in cents.
long long Centavos(const std::string& prValor) {
  std::string d;
  for (char c : prValor)
    if (c != ',') d += c;
  return std::stoll(d);
}
std::vector<std::string> PorAliquotaDoArquivo(const std::vector<std::string>& prLinhas) {
  std::vector<std::string> w;
  std::string wDocumento;
  for (const std::string& l : prLinhas) {
    std::vector<std::string> c;
    std::stringstream in(l);
    for (std::string f; std::getline(in, f, '|');) c.push_back(f);
    if (c.size() < 8) continue;
    if (c[1] == "D100" || c[1] == "D500") wDocumento = c[5] + "|" + c[9];
    if ((c[1] == "D190" || c[1] == "D590") && Centavos(c[4]) > 0 && Centavos(c[6]) > 0)
      w.push_back(wDocumento + "|" + std::to_string(Centavos(c[4])) + "|" + std::to_string(Centavos(c[6])) + "|" +
                  std::to_string(Centavos(c[7])));
  }
  std::sort(w.begin(), w.end());
  return w;
}

class ImportarSintegraVariasAliquotas : public teste::TBancoCriadoComandoTeste {
protected:
  fs::path FSintegra, FEfd;

  void Empresas() {
    std::string s;
    for (const char* a : {"empresa criar --codigo 1 --nome Demo --cnpj 11222333000181 --uf SP --municipio 3550308",
                          "empresa criar --codigo 2 --nome Outra --cnpj 11444777000161 --uf SP --municipio 3550308"})
      ASSERT_EQ(Escrita(a, s), 0) << s;
  }
  void SetUp() override {
    TBancoCriadoComandoTeste::SetUp();
    FSintegra = GravaLinhas("SINTEGRA.TXT", ArquivoSintegra());
    FEfd = GravaLinhas("EFD.TXT", ArquivoEfd());
  }
  std::string Importa(int prEmp) const {
    return "importar sintegra --empresa " + std::to_string(prEmp) + " --inicio 2024-03-01 --fim 31/03/2024 " +
           teste::EmAspasShell(FSintegra.string());
  }
  // Company prEmp's exits of transport and communication, rate by rate: the rows by rate of an item
  // broken down, or the item itself when it has one rate; model|number|rate|base|ICMS, in cents.
  std::vector<std::string> PorAliquota(int prEmp) {
    const std::string e = std::to_string(prEmp);
    return Linhas(
        "select h.BDMODELO, h.BDNUMDOCINI, cast(v.BDALIQICMS * 100 as bigint), cast(v.BDBASEICMS * 100 as bigint), "
        "cast(v.BDVLRICMS * 100 as bigint) from OKA_EMP_TMOVSAI h join OKA_EMP_TMOVSAIVARALIQ v on v.BDCODEMP = "
        "h.BDCODEMP and v.BDCHAVE = h.BDCHAVE where h.BDCODEMP = " + e + " and h.BDNUMDOCINI <> 1001 "
        "union all select h.BDMODELO, h.BDNUMDOCINI, cast(i.BDALIQICMS * 100 as bigint), cast(i.BDBASEICMS * 100 as "
        "bigint), cast(i.BDVLRICMS * 100 as bigint) from OKA_EMP_TMOVSAI h join OKA_EMP_TMOVSAIITENS i on i.BDCODEMP = "
        "h.BDCODEMP and i.BDCHAVE = h.BDCHAVE where h.BDCODEMP = " + e + " and h.BDNUMDOCINI <> 1001 and "
        "i.BDBASEICMS > 0 and not exists (select 1 from OKA_EMP_TMOVSAIVARALIQ v where v.BDCODEMP = i.BDCODEMP and "
        "v.BDCHAVE = i.BDCHAVE and v.BDORDEM = i.BDORDEM)");
  }
  std::vector<std::string> PorAliquotaOrdenado(int prEmp) {
    std::vector<std::string> w = PorAliquota(prEmp);
    std::sort(w.begin(), w.end());
    return w;
  }
  // Company prEmp's exits of transport and communication, each document's totals:
  // model|number|value|base|ICMS, in cents.
  std::vector<std::string> Totais(int prEmp) {
    return Linhas("select h.BDMODELO, h.BDNUMDOCINI, cast(sum(i.BDVLRCONTAB) * 100 as bigint), cast(sum(i.BDBASEICMS) "
                  "* 100 as bigint), cast(sum(i.BDVLRICMS) * 100 as bigint) from OKA_EMP_TMOVSAI h join "
                  "OKA_EMP_TMOVSAIITENS i on i.BDCODEMP = h.BDCODEMP and i.BDCHAVE = h.BDCHAVE where h.BDCODEMP = " +
                  std::to_string(prEmp) + " and h.BDNUMDOCINI <> 1001 group by 1, 2 order by 1, 2");
  }
  // Every item of company prEmp's exits: number|CFOP|rate|base|ICMS|exempt and the count of its rows
  // by rate, in cents.
  std::vector<std::string> Itens(int prEmp) {
    return Linhas("select h.BDNUMDOCINI, i.BDCODNAT, cast(coalesce(i.BDALIQICMS, -1) * 100 as bigint), "
                  "cast(i.BDBASEICMS * 100 as bigint), cast(i.BDVLRICMS * 100 as bigint), "
                  "cast(i.BDISENTASICMS * 100 as bigint), (select count(*) from OKA_EMP_TMOVSAIVARALIQ v where "
                  "v.BDCODEMP = i.BDCODEMP and v.BDCHAVE = i.BDCHAVE and v.BDORDEM = i.BDORDEM) from OKA_EMP_TMOVSAI h "
                  "join OKA_EMP_TMOVSAIITENS i on i.BDCODEMP = h.BDCODEMP and i.BDCHAVE = h.BDCHAVE where h.BDCODEMP = " +
                  std::to_string(prEmp) + " order by 1, 2");
  }
};

TEST_F(ImportarSintegraVariasAliquotas, EveryDocumentKeepsItsRowsByRateWhereverItStandsInTheFile) {
  std::string s;
  // The EFD road first, on a database of its own.
  CriaBanco("efd.fdb");
  ASSERT_NO_FATAL_FAILURE(Empresas());
  ASSERT_EQ(Escrita("importar sped --empresa 1 " + teste::EmAspasShell(FEfd.string()), s), 0) << s;
  ConfereLivros("efd");
  const std::vector<std::string> wTotaisEfd = Totais(1);

  CriaBanco("sintegra.fdb");
  ASSERT_NO_FATAL_FAILURE(Empresas());
  ASSERT_EQ(Escrita(Importa(1), s), 0) << s;
  EXPECT_NE(s.find("documentos importados: 7; já gravados: 0;"), std::string::npos) << s;
  ConfereLivros("primeira");
  // Rate by rate as the month's EFD file gives the same documents, and each document's totals as the
  // EFD road stores them.
  const std::vector<std::string> wEsperado = PorAliquotaDoArquivo(ArquivoEfd());
  ASSERT_EQ(wEsperado.size(), 8u);
  EXPECT_EQ(PorAliquotaOrdenado(1), wEsperado);
  EXPECT_EQ(Totais(1), wTotaisEfd);
  // The month exported: one register 70 line a CT-e and CFOP with its totals.
  {
    const fs::path p = FPasta / "saida";
    fs::create_directories(p);
    EXPECT_EQ(Escrita("exportar sintegra --empresa 1 --inicio 2024-03-01 --fim 2024-03-31 --pasta " +
                          teste::EmAspasShell(p.string()),
                      s),
              0)
        << s;
    std::ifstream f(p / "CONV0001202403.TXT", std::ios::binary);
    std::vector<std::string> w70;
    for (std::string l; std::getline(f, l);)
      if (l.rfind("70", 0) == 0) w70.push_back(l.substr(0, 126));
    EXPECT_EQ(w70, (std::vector<std::string>{
                       Linha70(cTomador, "MG", "20240306", 601, "6353", 150000, 150000, 15500, 0, 0, "2"),
                       Linha70(cCliente, "SP", "20240312", 602, "5353", 100000, 100000, 16800, 0, 0, "1"),
                       Linha70(cTomador, "MG", "20240315", 603, "6353", 30000, 30000, 3600, 0, 0, "2")}));
  }
  // One item a document and CFOP; the items of several rates carry none of their own (their rows do);
  // the exempt line's rate on no base is not kept.
  const std::vector<std::string> wItens = {
      "1001|5102000|1800|100000|18000|0|0", "601|6353000|0|150000|15500|0|2", "602|5353000|0|100000|16800|0|2", "603|6353000|1200|30000|3600|0|0",
      "903|5303000|0|50000|9900|0|2",   "904|5303000|0|0|0|10000|0",      "905|5303000|2500|15000|3750|0|0"};
  EXPECT_EQ(Itens(1), wItens);

  // Again: nothing more, the same rows.
  ASSERT_EQ(Escrita(Importa(1), s), 0) << s;
  EXPECT_NE(s.find("documentos importados: 0; já gravados: 7;"), std::string::npos) << s;
  EXPECT_EQ(PorAliquotaOrdenado(1), wEsperado);
  EXPECT_EQ(Itens(1), wItens);
  ConfereLivros("segunda");

  // Another company: refused, nothing of it stored, the first company's rows as they were.
  EXPECT_EQ(Escrita(Importa(2), s), 1) << s;
  EXPECT_EQ(Itens(2), std::vector<std::string>{});
  EXPECT_EQ(Itens(1), wItens);
  ConfereLivros("outra empresa");
}

}  // namespace ImportarSintegraVariasAliquotasComandoTest_
}  // namespace escrita
