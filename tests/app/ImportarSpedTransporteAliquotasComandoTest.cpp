// "escrita importar sped" of a month whose transport (D100/D190) and communication documents
// (D500/D590), entries and exits, come at two ICMS rates each, as a carrier's or a telephone
// company's system writes them: the CT-e at 12 % and 7 % (bases 1.500,00 and 2.300,00), CT-e bought
// and sold whose two lines also differ in CST (000 and 090), a CT-e whose second line is ICMS charged
// before by substitution (CST 060), communication notes at 25 % and 12 %, bought and sold, of one CST
// and of two, beside documents of one rate. Each row by rate keeps its line's CST, and the export
// writes every analytic line back under its own CST, nature and rate. The items and rows
// by rate the SPED road stores are compared, column by column, with those of the same documents read
// by "escrita importar sintegra" (registers 70 and 76) on a database of their own; a second run
// stores nothing more; another company's run is refused; a CT-e of one rate read by "escrita importar
// cte" from its XML stores the same item; the month exported by "escrita exportar
// efd-icms-ipi" gives the file's D190 and D590 lines back (the communication exits, which have no
// D510 lines, too), each D500's base and ICMS the sums of its D590; the ledger and orphan checks after
// every step. The same for a month's electricity bills (C500/C590, model 06) at 18 % and 12 %, bought
// and sold, beside bills of one rate: the SPED and Sintegra roads store the same items and rows, and
// the export gives the C590 lines back.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/CTeTeste.h"
#include "app/ComandoTeste.h"
#include "app/SintegraTeste.h"
#include "support/ChaveAcessoTeste.h"
#include "support/EstruturaEfd.h"
#include "support/RegrasEfdIcmsIpi.h"

namespace escrita {
namespace ImportarSpedTransporteAliquotasComandoTest_ {

namespace fs = std::filesystem;
using namespace teste::sintegra;

constexpr const char* cEmpresa = "11222333000181";
// A taker of Minas Gerais (interstate freight), a customer of São Paulo, a carrier of Minas Gerais
// and a telephone company of São Paulo, all new to the database.
constexpr const char* cTomador = "22333444000262";
constexpr const char* cCliente = "55666777000181";
constexpr const char* cTransportadora = "33444555000181";
constexpr const char* cTelefonia = "44555666000181";

std::string ChaveCTe(const std::string& prCNPJ, int prNumero) {
  return teste::ComDigitoChave("352403" + prCNPJ + "57001000000" + std::to_string(prNumero) + "112345678");
}

// The company's EFD file of March 2024.
std::vector<std::string> ArquivoEfd() {
  std::vector<std::string> w = {
      "|0000|017|0|01032024|31032024|EMPRESA|" + std::string(cEmpresa) + "||SP|123|3550308||A|1|",
      "|0001|0|",
      "|0150|T1|TRANSPORTES TOMADOR LTDA|01058|" + std::string(cTomador) + "|||3106200||RUA B|2||CENTRO|",
      "|0150|C1|CLIENTE CORPORATIVO|01058|" + std::string(cCliente) + "|||3550308||RUA A|1||CENTRO|",
      "|0150|TR|TRANSPORTADORA MINEIRA LTDA|01058|" + std::string(cTransportadora) + "|||3106200||RUA C|3||CENTRO|",
      "|0150|TL|TELEFONIA PAULISTA SA|01058|" + std::string(cTelefonia) + "|||3550308||RUA D|4||CENTRO|",
      "|0990|7|",
      "|D001|0|",
      // Entry: the carrier's CT-e at 12 % (CST 000) and 7 % (CST 090).
      "|D100|0|1|TR|57|00|1||701|" + ChaveCTe(cTransportadora, 701) + "|04032024|05032024|0||3800,00|0,00|1|3800,00|"
      "3800,00|341,00|0,00|||3106200|3550308|",
      "|D190|000|2353|12,00|1500,00|1500,00|180,00|0,00||",
      "|D190|090|2353|7,00|2300,00|2300,00|161,00|0,00||",
      // Entry: the carrier's CT-e of one rate, whose XML the company also keeps.
      "|D100|0|1|TR|57|00|1||704|" + teste::cte::ChaveComando(cTransportadora, 704) + "|05032024|05032024|0||1500,00|"
      "0,00|1|1500,00|1500,00|180,00|0,00|||3550308|3550308|",
      "|D190|000|2353|12,00|1500,00|1500,00|180,00|0,00||",
      // Exits: CT-e 601 at 12 % and 7 %; 602 at 12 % and ICMS charged before by substitution; 603 at
      // 12 % only.
      "|D100|1|0|T1|57|00|1||601|" + ChaveCTe(cEmpresa, 601) + "|06032024|06032024|0||3800,00|0,00|1|3800,00|3800,00|"
      "341,00|0,00|||3550308|3106200|",
      "|D190|000|6353|12,00|1500,00|1500,00|180,00|0,00||",
      "|D190|000|6353|7,00|2300,00|2300,00|161,00|0,00||",
      "|D100|1|0|C1|57|00|1||602|" + ChaveCTe(cEmpresa, 602) + "|12032024|12032024|0||1500,00|0,00|0|1500,00|1000,00|"
      "120,00|0,00|||3550308|3550308|",
      "|D190|000|5353|12,00|1000,00|1000,00|120,00|0,00||",
      "|D190|060|5353|0,00|500,00|0,00|0,00|0,00||",
      "|D100|1|0|T1|57|00|1||603|" + ChaveCTe(cEmpresa, 603) + "|15032024|15032024|0||1500,00|0,00|1|1500,00|1500,00|"
      "180,00|0,00|||3550308|3106200|",
      "|D190|000|6353|12,00|1500,00|1500,00|180,00|0,00||",
      // Exit: CT-e 606 at 12 % (CST 000) and 7 % (CST 090).
      "|D100|1|0|T1|57|00|1||606|" + ChaveCTe(cEmpresa, 606) + "|18032024|18032024|0||4000,00|0,00|1|4000,00|4000,00|"
      "340,00|0,00|||3550308|3106200|",
      "|D190|000|6353|12,00|1200,00|1200,00|144,00|0,00||",
      "|D190|090|6353|7,00|2800,00|2800,00|196,00|0,00||",
      // Exit: CT-e 608 at one rate, 12 %, under two CSTs (000 and 090). Only the EFD file has it: the
      // Sintegra register 70 has no CST, so its lines of one rate and nature would be one.
      "|D100|1|0|C1|57|00|1||608|" + ChaveCTe(cEmpresa, 608) + "|20032024|20032024|0||1500,00|0,00|0|1500,00|1500,00|"
      "180,00|0,00|||3550308|3550308|",
      "|D190|000|5353|12,00|1000,00|1000,00|120,00|0,00||",
      "|D190|090|5353|12,00|500,00|500,00|60,00|0,00||",
      // Communication: the telephone company's note bought (entry) and the company's note sold (exit),
      // each at 25 % and 12 % (the entry's at CST 000 and 090); the exit 905 at 25 % only; the exit 907
      // at 25 % (CST 000) and 12 % (CST 090).
      "|D500|0|1|TL|22|00|U||950|08032024|09032024|500,00|0,00|500,00|0,00|0,00|0,00|500,00|99,00||0,00|0,00||1|",
      "|D590|000|1303|25,00|300,00|300,00|75,00|0,00|0,00|0,00||",
      "|D590|090|1303|12,00|200,00|200,00|24,00|0,00|0,00|0,00||",
      "|D500|1|0|C1|22|00|U||903|20032024|20032024|500,00|0,00|500,00|0,00|0,00|0,00|500,00|99,00||0,00|0,00||1|",
      "|D590|000|5303|25,00|300,00|300,00|75,00|0,00|0,00|0,00||",
      "|D590|000|5303|12,00|200,00|200,00|24,00|0,00|0,00|0,00||",
      "|D500|1|0|C1|22|00|U||905|22032024|22032024|150,00|0,00|150,00|0,00|0,00|0,00|150,00|37,50||0,00|0,00||1|",
      "|D590|000|5303|25,00|150,00|150,00|37,50|0,00|0,00|0,00||",
      "|D500|1|0|C1|22|00|U||907|25032024|25032024|1000,00|0,00|1000,00|0,00|0,00|0,00|1000,00|198,00||0,00|0,00||1|",
      "|D590|000|5303|25,00|600,00|600,00|150,00|0,00|0,00|0,00||",
      "|D590|090|5303|12,00|400,00|400,00|48,00|0,00|0,00|0,00||"};
  w.push_back("|D990|" + std::to_string(w.size() - 7 + 1) + "|");
  w.push_back("|9999|" + std::to_string(w.size() + 1) + "|");
  return w;
}

// The same documents in the company's Sintegra file of the month: one line a rate.
std::vector<std::string> ArquivoSintegra() {
  std::vector<std::string> l = {Registro10(cEmpresa)};
  l.push_back(Linha70(cTransportadora, "MG", "20240304", 701, "2353", 150000, 150000, 18000, 0, 0, "1"));
  l.push_back(Linha70(cTransportadora, "MG", "20240304", 701, "2353", 230000, 230000, 16100, 0, 0, "1"));
  l.push_back(Linha70(cTransportadora, "MG", "20240305", 704, "2353", 150000, 150000, 18000, 0, 0, "1"));
  l.push_back(Linha70(cTomador, "MG", "20240306", 601, "6353", 150000, 150000, 18000, 0, 0, "2"));
  l.push_back(Linha70(cTomador, "MG", "20240306", 601, "6353", 230000, 230000, 16100, 0, 0, "2"));
  l.push_back(Linha70(cCliente, "SP", "20240312", 602, "5353", 100000, 100000, 12000, 0, 0, "1"));
  l.push_back(Linha70(cCliente, "SP", "20240312", 602, "5353", 50000, 0, 0, 0, 50000, "1"));
  l.push_back(Linha70(cTomador, "MG", "20240315", 603, "6353", 150000, 150000, 18000, 0, 0, "2"));
  l.push_back(Linha70(cTomador, "MG", "20240318", 606, "6353", 120000, 120000, 14400, 0, 0, "2"));
  l.push_back(Linha70(cTomador, "MG", "20240318", 606, "6353", 280000, 280000, 19600, 0, 0, "2"));
  l.push_back(Linha76(cTelefonia, "22", 950, "1303", "20240308", 30000, 30000, 7500, 0, 0, 25));
  l.push_back(Linha76(cTelefonia, "22", 950, "1303", "20240308", 20000, 20000, 2400, 0, 0, 12));
  l.push_back(Linha76(cCliente, "22", 903, "5303", "20240320", 30000, 30000, 7500, 0, 0, 25));
  l.push_back(Linha76(cCliente, "22", 903, "5303", "20240320", 20000, 20000, 2400, 0, 0, 12));
  l.push_back(Linha76(cCliente, "22", 905, "5303", "20240322", 15000, 15000, 3750, 0, 0, 25));
  l.push_back(Linha76(cCliente, "22", 907, "5303", "20240325", 60000, 60000, 15000, 0, 0, 25));
  l.push_back(Linha76(cCliente, "22", 907, "5303", "20240325", 40000, 40000, 4800, 0, 0, 12));
  const long long n = static_cast<long long>(l.size()) + 1;
  l.push_back("90" + Texto(cEmpresa, 14) + Texto("ISENTO", 14) + "70" + Numero(10, 8) + "76" + Numero(7, 8) + "99" +
              Numero(n, 8) + std::string(65, ' ') + "1");
  return l;
}

// The file's D190, C590 and D590 lines, each under its document (the register, side, model and
// number of its D100, C500 or D500), prCampos of the line's fields from its CST on (all when 0): what the export
// must give back.
std::vector<std::string> AnaliticosDoArquivo(const std::string& prTexto, size_t prSemCampo = 0) {
  std::vector<std::string> w;
  std::string wDocumento;
  std::stringstream in(prTexto);
  for (std::string l; std::getline(in, l);) {
    if (!l.empty() && l.back() == '\r') l.pop_back();
    std::vector<std::string> c;
    std::stringstream t(l);
    for (std::string f; std::getline(t, f, '|');) c.push_back(f);
    if (c.size() < 10) continue;
    if (c[1] == "D100" || c[1] == "D500") wDocumento = c[1] + "|" + c[2] + "|" + c[5] + "|" + c[9];
    if (c[1] == "C500") wDocumento = c[1] + "|" + c[2] + "|" + c[5] + "|" + c[10];
    if (c[1] != "D190" && c[1] != "D590" && c[1] != "C590") continue;
    std::string wLinha = wDocumento;
    for (size_t k = 1; k < c.size(); ++k)
      if (k != prSemCampo) wLinha += "|" + c[k];
    w.push_back(wLinha);
  }
  std::sort(w.begin(), w.end());
  return w;
}

class ImportarSpedTransporteAliquotas : public teste::TBancoCriadoComandoTeste {
protected:
  fs::path FSintegra, FEfd;

  void Empresas() {
    std::string s;
    for (const char* a : {"empresa criar --codigo 1 --nome Demo --cnpj 11222333000181 --uf SP --municipio 3550308",
                          "empresa criar --codigo 2 --nome Outra --cnpj 11444777000161 --uf SP --municipio 3550308"})
      ASSERT_EQ(Escrita(a, s), 0) << s;
  }
  // The month's files: the EFD file and the Sintegra file of the same documents.
  virtual std::vector<std::string> LinhasEfd() const { return ArquivoEfd(); }
  virtual std::vector<std::string> LinhasSintegra() const { return ArquivoSintegra(); }
  void SetUp() override {
    TBancoCriadoComandoTeste::SetUp();
    FSintegra = GravaLinhas("SINTEGRA.TXT", LinhasSintegra());
    FEfd = GravaLinhas("EFD.TXT", LinhasEfd());
  }
  std::string ImportaSped(int prEmp) const {
    return "importar sped --empresa " + std::to_string(prEmp) + " " + teste::EmAspasShell(FEfd.string());
  }
  // Company prEmp's items of both sides: side|model|number|CFOP|rate|value|base|ICMS|exempt|other and
  // the count of its rows by rate (amounts in cents; a rate not given -1), then its CST when
  // prComCST (a Sintegra line has none).
  std::vector<std::string> Itens(int prEmp, bool prComCST = true) {
    std::string w;
    for (const char* l : {"ENT", "SAI"}) {
      if (!w.empty()) w += " union all ";
      const std::string t = l;
      w += "select '" + t + "', h.BDMODELO, h.BDNUMDOCINI, i.BDCODNAT, "
           "cast(coalesce(i.BDALIQICMS, -1) * 100 as bigint), cast(i.BDVLRCONTAB * 100 as bigint), "
           "cast(i.BDBASEICMS * 100 as bigint), cast(i.BDVLRICMS * 100 as bigint), "
           "cast(coalesce(i.BDISENTASICMS, 0) * 100 as bigint), cast(coalesce(i.BDOUTRASICMS, 0) * 100 as bigint), "
           "(select count(*) from OKA_EMP_TMOV" + t + "VARALIQ v where v.BDCODEMP = i.BDCODEMP and v.BDCHAVE = "
           "i.BDCHAVE and v.BDORDEM = i.BDORDEM)" + (prComCST ? ", SPED_CST_ICMS(i.BDCODCSTICMS)" : "") +
           " from OKA_EMP_TMOV" + t + " h join OKA_EMP_TMOV" + t + "ITENS i on "
           "i.BDCODEMP = h.BDCODEMP and i.BDCHAVE = h.BDCHAVE where h.BDCODEMP = " + std::to_string(prEmp);
    }
    return Linhas(w + " order by 1, 2, 3, 4, 5");
  }
  // Company prEmp's rows by rate of both sides: side|model|number|CFOP|rate|base|reduction|reduced
  // base|ICMS|exempt|other (in cents), by rate, then the row's CST when prComCST.
  std::vector<std::string> PorAliquota(int prEmp, bool prComCST = true) {
    std::string w;
    for (const char* l : {"ENT", "SAI"}) {
      if (!w.empty()) w += " union all ";
      const std::string t = l;
      w += "select '" + t + "', h.BDMODELO, h.BDNUMDOCINI, i.BDCODNAT, cast(v.BDALIQICMS * 100 as bigint), "
           "cast(v.BDBASEICMS * 100 as bigint), cast(coalesce(v.BDREDBCICMS, 0) * 100 as bigint), "
           "cast(coalesce(v.BDBASEREDICMS, 0) * 100 as bigint), cast(coalesce(v.BDVLRICMS, 0) * 100 as bigint), "
           "cast(coalesce(v.BDISENTASICMS, 0) * 100 as bigint), cast(coalesce(v.BDOUTRASICMS, 0) * 100 as bigint)" +
           (prComCST ? ", coalesce(nullif(SPED_CST_ICMS(v.BDCODCSTICMS), ''), '-')" : "") +
           " from OKA_EMP_TMOV" + t + " h join OKA_EMP_TMOV" + t + "ITENS i on i.BDCODEMP = h.BDCODEMP and i.BDCHAVE = "
           "h.BDCHAVE join OKA_EMP_TMOV" + t + "VARALIQ v on v.BDCODEMP = i.BDCODEMP and v.BDCHAVE = i.BDCHAVE and "
           "v.BDORDEM = i.BDORDEM where h.BDCODEMP = " + std::to_string(prEmp);
    }
    return Linhas(w + " order by 1, 2, 3, 4, 5 desc" + (prComCST ? ", 12" : ""));
  }
  std::string Exporta(const std::string& prNome) {
    std::string s;
    EXPECT_EQ(Escrita("empresa sped-icms-ipi --codigo 1 --desde 202403" + std::string(teste::cOpcoesObrigacoes), s), 0)
        << s;
    EXPECT_EQ(Escrita("apurar icms-ipi --empresa 1 --inicio 2024-03-01 --fim 2024-03-31", s), 0) << s;
    const fs::path a = FPasta / prNome;
    EXPECT_EQ(Escrita("exportar efd-icms-ipi --empresa 1 --inicio 2024-03-01 --fim 2024-03-31 --saida " +
                          teste::EmAspasShell(a.string()),
                      s),
              0)
        << s;
    std::ifstream f(a, std::ios::binary);
    std::stringstream t;
    t << f.rdbuf();
    return t.str();
  }
};

TEST_F(ImportarSpedTransporteAliquotas, TheSpedRoadStoresEachRateAsTheSintegraRoadDoesAndExportsItBack) {
  std::string s;
  // The Sintegra road first, on a database of its own.
  CriaBanco("sintegra.fdb");
  ASSERT_NO_FATAL_FAILURE(Empresas());
  ASSERT_EQ(Escrita("importar sintegra --empresa 1 --inicio 2024-03-01 --fim 31/03/2024 " +
                        teste::EmAspasShell(FSintegra.string()),
                    s),
            0)
      << s;
  ConfereLivros("sintegra");
  const std::vector<std::string> wItensSintegra = Itens(1, false), wAliquotasSintegra = PorAliquota(1, false);
  // A Sintegra line has no CST: its rows keep none.
  for (const std::string& l : PorAliquota(1)) EXPECT_EQ(l.substr(l.rfind('|')), "|-") << l;

  // The CT-e XML road, on a database of its own: a CT-e has one ICMS rate, so the one-rate CT-e 704.
  CriaBanco("cte.fdb");
  ASSERT_NO_FATAL_FAILURE(Empresas());
  Grava(FPasta / "ctes" / "704.xml", teste::cte::CTeComando(cTransportadora, cEmpresa, 704, "1500.00", "12.00", "180.00"));
  ASSERT_EQ(Escrita("importar cte --empresa 1 " + teste::EmAspasShell((FPasta / "ctes").string()), s), 0) << s;
  ConfereLivros("cte");
  const std::vector<std::string> wItensXml = Itens(1);
  EXPECT_EQ(PorAliquota(1), std::vector<std::string>{});

  CriaBanco("efd.fdb");
  ASSERT_NO_FATAL_FAILURE(Empresas());
  ASSERT_EQ(Escrita(ImportaSped(1), s), 0) << s;
  ConfereLivros("primeira");
  // The documents of two rates keep rate 0 on their one item a nature and one row a rate; those of
  // one rate keep it, without rows. Given exactly: side|model|number|CFOP|rate|value|base|ICMS|
  // exempt|other|rows|CST (an item of two CSTs keeps its last line's; each row keeps its own).
  const std::vector<std::string> wItens = {
      "ENT|22|950|1303000|0|50000|50000|9900|0|0|2|090",        "ENT|57|701|2353000|0|380000|380000|34100|0|0|2|090",
      "ENT|57|704|2353000|1200|150000|150000|18000|0|0|0|000",
      "SAI|22|903|5303000|0|50000|50000|9900|0|0|2|000",        "SAI|22|905|5303000|2500|15000|15000|3750|0|0|0|000",
      "SAI|22|907|5303000|0|100000|100000|19800|0|0|2|090",
      "SAI|57|601|6353000|0|380000|380000|34100|0|0|2|000",     "SAI|57|602|5353000|0|150000|100000|12000|50000|0|2|060",
      "SAI|57|603|6353000|1200|150000|150000|18000|0|0|0|000",  "SAI|57|606|6353000|0|400000|400000|34000|0|0|2|090",
      "SAI|57|608|5353000|0|150000|150000|18000|0|0|2|090"};
  EXPECT_EQ(Itens(1), wItens);
  // The same CT-e by its XML: the same item, column by column.
  EXPECT_EQ(wItensXml, std::vector<std::string>{wItens[2]});
  // side|model|number|CFOP|rate|base|reduction|reduced base|ICMS|exempt|other|CST: the row of what
  // CT-e 602's rate does not take keeps the CST of its line (060).
  const std::vector<std::string> wAliquotas = {
      "ENT|22|950|1303000|2500|30000|0|30000|7500|0|0|000",   "ENT|22|950|1303000|1200|20000|0|20000|2400|0|0|090",
      "ENT|57|701|2353000|1200|150000|0|150000|18000|0|0|000", "ENT|57|701|2353000|700|230000|0|230000|16100|0|0|090",
      "SAI|22|903|5303000|2500|30000|0|30000|7500|0|0|000",   "SAI|22|903|5303000|1200|20000|0|20000|2400|0|0|000",
      "SAI|22|907|5303000|2500|60000|0|60000|15000|0|0|000",  "SAI|22|907|5303000|1200|40000|0|40000|4800|0|0|090",
      "SAI|57|601|6353000|1200|150000|0|150000|18000|0|0|000", "SAI|57|601|6353000|700|230000|0|230000|16100|0|0|000",
      "SAI|57|602|5353000|1200|100000|0|100000|12000|0|0|000", "SAI|57|602|5353000|0|50000|10000|0|0|50000|0|060",
      "SAI|57|606|6353000|1200|120000|0|120000|14400|0|0|000", "SAI|57|606|6353000|700|280000|0|280000|19600|0|0|090",
      "SAI|57|608|5353000|1200|100000|0|100000|12000|0|0|000", "SAI|57|608|5353000|1200|50000|0|50000|6000|0|0|090"};
  EXPECT_EQ(PorAliquota(1), wAliquotas);
  // The Sintegra road stores the same items and rows, column by column (its lines have no CST), but
  // for the part of CT-e 602 outside the base: its line states it as "other", while the EFD line
  // gives only CST 060 and the amount goes where the nature sends what is outside the base (exempt),
  // as for a C190 line.
  {
    std::vector<std::string> wItensSemCST, wAliquotasComoSintegra;
    for (const std::string& l : Itens(1, false))
      if (l.find("|608|") == std::string::npos)
        wItensSemCST.push_back(l == "SAI|57|602|5353000|0|150000|100000|12000|50000|0|2" ? "SAI|57|602|5353000|0|150000|100000|12000|0|50000|2" : l);
    EXPECT_EQ(wItensSemCST, wItensSintegra);
    for (const std::string& l : wAliquotas) {
      const std::string c = l.substr(0, l.rfind('|'));
      if (c.find("|608|") != std::string::npos) continue;
      wAliquotasComoSintegra.push_back(c == "SAI|57|602|5353000|0|50000|10000|0|0|50000|0" ? "SAI|57|602|5353000|0|50000|10000|0|0|0|50000" : c);
    }
    EXPECT_EQ(wAliquotasComoSintegra, wAliquotasSintegra);
  }

  // The month exported gives each document's analytic lines back as the file has them, rate by
  // rate, each under its own CST (the lines of one nature at two CSTs, 701, 606, 602, 950 and 907,
  // too, and those of one rate at two CSTs, 608), the communication exits (which have no D510 lines)
  // too.
  {
    const std::string wExportado = Exporta("EFD-1.TXT");
    EXPECT_EQ(teste::ProblemasEstruturaEfd(wExportado), std::vector<std::string>{}) << wExportado;
    EXPECT_EQ(teste::ProblemasRegrasEfdIcmsIpi(wExportado), std::vector<std::string>{}) << wExportado;
    std::string wArquivo;
    for (const std::string& l : ArquivoEfd()) wArquivo += l + "\r\n";
    ASSERT_EQ(teste::ProblemasRegrasEfdIcmsIpi(wArquivo), std::vector<std::string>{});
    EXPECT_EQ(AnaliticosDoArquivo(wExportado), AnaliticosDoArquivo(wArquivo)) << wExportado;
  }

  // Again: nothing more, the same rows.
  ASSERT_EQ(Escrita(ImportaSped(1), s), 0) << s;
  EXPECT_EQ(Itens(1), wItens);
  EXPECT_EQ(PorAliquota(1), wAliquotas);
  ConfereLivros("segunda");

  // Another company: refused (the file is the first one's), nothing of it stored.
  EXPECT_EQ(Escrita(ImportaSped(2), s), 1) << s;
  EXPECT_EQ(Itens(2), std::vector<std::string>{});
  EXPECT_EQ(Itens(1), wItens);
  ConfereLivros("outra empresa");
}

// The energy distributor of São Paulo the company buys from, new to the database.
constexpr const char* cDistribuidora = "66777888000181";

// The same month's electricity bills (C500/C590, model 06): one bought (industrial class, 18 % at CST
// 000 and 12 % at CST 090) and two sold (to a commercial customer, 18 % and 12 %, one bill at CST 000
// only and one at 000 and 090), each side beside a bill of one rate.
std::vector<std::string> ArquivoEfdEnergia() {
  std::vector<std::string> w = {
      "|0000|017|0|01032024|31032024|EMPRESA|" + std::string(cEmpresa) + "||SP|123|3550308||A|1|",
      "|0001|0|",
      "|0150|EN|DISTRIBUIDORA PAULISTA DE ENERGIA SA|01058|" + std::string(cDistribuidora) + "|||3550308||AV E|5||CENTRO|",
      "|0150|C1|CLIENTE CORPORATIVO|01058|" + std::string(cCliente) + "|||3550308||RUA A|1||CENTRO|",
      "|0990|5|",
      "|C001|0|",
      "|C500|0|1|EN|06|00|1||04|4501|05032024|06032024|1800,00|0,00|1800,00|0,00|0,00|0,00|1800,00|288,00|0,00|0,00||"
      "0,00|0,00|3|08|",
      "|C590|000|1253|18,00|1200,00|1200,00|216,00|0,00|0,00|0,00||",
      "|C590|090|1253|12,00|600,00|600,00|72,00|0,00|0,00|0,00||",
      "|C500|0|1|EN|06|00|1||04|4502|07032024|08032024|1000,00|0,00|1000,00|0,00|0,00|0,00|1000,00|180,00|0,00|0,00||"
      "0,00|0,00|3|08|",
      "|C590|000|1253|18,00|1000,00|1000,00|180,00|0,00|0,00|0,00||",
      "|C500|1|0|C1|06|00|1||01|7701|10032024|10032024|3500,00|0,00|3500,00|0,00|0,00|0,00|3500,00|540,00|0,00|0,00||"
      "0,00|0,00|1|01|",
      "|C590|000|5253|18,00|2000,00|2000,00|360,00|0,00|0,00|0,00||",
      "|C590|000|5253|12,00|1500,00|1500,00|180,00|0,00|0,00|0,00||",
      "|C500|1|0|C1|06|00|1||01|7702|11032024|11032024|1000,00|0,00|1000,00|0,00|0,00|0,00|1000,00|180,00|0,00|0,00||"
      "0,00|0,00|1|01|",
      "|C590|000|5253|18,00|1000,00|1000,00|180,00|0,00|0,00|0,00||",
      "|C500|1|0|C1|06|00|1||01|7703|12032024|12032024|2500,00|0,00|2500,00|0,00|0,00|0,00|2500,00|390,00|0,00|0,00||"
      "0,00|0,00|1|01|",
      "|C590|000|5253|18,00|1500,00|1500,00|270,00|0,00|0,00|0,00||",
      "|C590|090|5253|12,00|1000,00|1000,00|120,00|0,00|0,00|0,00||"};
  w.push_back("|C990|" + std::to_string(w.size() - 5 + 1) + "|");
  w.push_back("|9999|" + std::to_string(w.size() + 1) + "|");
  return w;
}

// The same bills in the Sintegra file: register 76 of model 06, one line a rate.
std::vector<std::string> ArquivoSintegraEnergia() {
  std::vector<std::string> l = {Registro10(cEmpresa)};
  l.push_back(Linha76(cDistribuidora, "06", 4501, "1253", "20240305", 120000, 120000, 21600, 0, 0, 18));
  l.push_back(Linha76(cDistribuidora, "06", 4501, "1253", "20240305", 60000, 60000, 7200, 0, 0, 12));
  l.push_back(Linha76(cDistribuidora, "06", 4502, "1253", "20240307", 100000, 100000, 18000, 0, 0, 18));
  l.push_back(Linha76(cCliente, "06", 7701, "5253", "20240310", 200000, 200000, 36000, 0, 0, 18));
  l.push_back(Linha76(cCliente, "06", 7701, "5253", "20240310", 150000, 150000, 18000, 0, 0, 12));
  l.push_back(Linha76(cCliente, "06", 7702, "5253", "20240311", 100000, 100000, 18000, 0, 0, 18));
  l.push_back(Linha76(cCliente, "06", 7703, "5253", "20240312", 150000, 150000, 27000, 0, 0, 18));
  l.push_back(Linha76(cCliente, "06", 7703, "5253", "20240312", 100000, 100000, 12000, 0, 0, 12));
  const long long n = static_cast<long long>(l.size()) + 1;
  l.push_back("90" + Texto(cEmpresa, 14) + Texto("ISENTO", 14) + "76" + Numero(8, 8) + "99" + Numero(n, 8) +
              std::string(75, ' ') + "1");
  return l;
}

class ImportarSpedEnergiaAliquotas : public ImportarSpedTransporteAliquotas {
protected:
  std::vector<std::string> LinhasEfd() const override { return ArquivoEfdEnergia(); }
  std::vector<std::string> LinhasSintegra() const override { return ArquivoSintegraEnergia(); }
};

TEST_F(ImportarSpedEnergiaAliquotas, ABillOfSeveralRatesKeepsEachRateAsTheSintegraRoadDoesAndExportsItBack) {
  std::string s;
  CriaBanco("sintegra.fdb");
  ASSERT_NO_FATAL_FAILURE(Empresas());
  ASSERT_EQ(Escrita("importar sintegra --empresa 1 --inicio 2024-03-01 --fim 2024-03-31 " +
                        teste::EmAspasShell(FSintegra.string()),
                    s),
            0)
      << s;
  ConfereLivros("sintegra");
  const std::vector<std::string> wItensSintegra = Itens(1, false), wAliquotasSintegra = PorAliquota(1, false);

  CriaBanco("efd.fdb");
  ASSERT_NO_FATAL_FAILURE(Empresas());
  ASSERT_EQ(Escrita(ImportaSped(1), s), 0) << s;
  ConfereLivros("primeira");
  // side|model|number|CFOP|rate|value|base|ICMS|exempt|other|rows|CST: the bills of two rates keep
  // rate 0 and a row a rate; those of one rate keep it, without rows.
  const std::vector<std::string> wItens = {"ENT|6|4501|1253000|0|180000|180000|28800|0|0|2|090",
                                           "ENT|6|4502|1253000|1800|100000|100000|18000|0|0|0|000",
                                           "SAI|6|7701|5253000|0|350000|350000|54000|0|0|2|000",
                                           "SAI|6|7702|5253000|1800|100000|100000|18000|0|0|0|000",
                                           "SAI|6|7703|5253000|0|250000|250000|39000|0|0|2|090"};
  EXPECT_EQ(Itens(1), wItens);
  // ...|rate|base|reduction|reduced base|ICMS|exempt|other|CST: each row keeps its line's CST.
  const std::vector<std::string> wAliquotas = {
      "ENT|6|4501|1253000|1800|120000|0|120000|21600|0|0|000", "ENT|6|4501|1253000|1200|60000|0|60000|7200|0|0|090",
      "SAI|6|7701|5253000|1800|200000|0|200000|36000|0|0|000", "SAI|6|7701|5253000|1200|150000|0|150000|18000|0|0|000",
      "SAI|6|7703|5253000|1800|150000|0|150000|27000|0|0|000", "SAI|6|7703|5253000|1200|100000|0|100000|12000|0|0|090"};
  EXPECT_EQ(PorAliquota(1), wAliquotas);
  // The Sintegra road stores the same items and rows, column by column (its lines have no CST).
  {
    std::vector<std::string> wSemCST, wAliquotasSemCST;
    for (const std::string& l : wItens) wSemCST.push_back(l.substr(0, l.rfind('|')));
    for (const std::string& l : wAliquotas) wAliquotasSemCST.push_back(l.substr(0, l.rfind('|')));
    EXPECT_EQ(wItensSintegra, wSemCST);
    EXPECT_EQ(wAliquotasSintegra, wAliquotasSemCST);
  }

  // The month exported gives each bill's C590 lines back as the file has them, each C500's value,
  // base and ICMS the sums of its lines.
  {
    const std::string wExportado = Exporta("EFD-1.TXT");
    EXPECT_EQ(teste::ProblemasEstruturaEfd(wExportado), std::vector<std::string>{}) << wExportado;
    EXPECT_EQ(teste::ProblemasRegrasEfdIcmsIpi(wExportado), std::vector<std::string>{}) << wExportado;
    std::string wArquivo;
    for (const std::string& l : ArquivoEfdEnergia()) wArquivo += l + "\r\n";
    ASSERT_EQ(teste::ProblemasRegrasEfdIcmsIpi(wArquivo), std::vector<std::string>{});
    EXPECT_EQ(AnaliticosDoArquivo(wExportado), AnaliticosDoArquivo(wArquivo)) << wExportado;
  }

  // Again: nothing more, the same rows.
  ASSERT_EQ(Escrita(ImportaSped(1), s), 0) << s;
  EXPECT_EQ(Itens(1), wItens);
  EXPECT_EQ(PorAliquota(1), wAliquotas);
  ConfereLivros("segunda");

  // Another company: refused (the file is the first one's), nothing of it stored.
  EXPECT_EQ(Escrita(ImportaSped(2), s), 1) << s;
  EXPECT_EQ(Itens(2), std::vector<std::string>{});
  EXPECT_EQ(Itens(1), wItens);
  ConfereLivros("outra empresa");
}

}  // namespace ImportarSpedTransporteAliquotasComandoTest_
}  // namespace escrita
