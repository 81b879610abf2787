// "escrita importar sintegra" of a month whose CT-e (register 70) and communication notes (76) come at
// several ICMS rates, as a carrier's or a telephone company's system writes them: two CT-e of two
// rates each and a communication note of two rates, none of them the last document of its register,
// beside an ordinary note (50), a CT-e and a communication note of one rate, and a communication line
// that names a rate on a zero base (an exempt service). Each document's rows by rate are compared,
// rate by rate to the cent, with the same documents read by "escrita importar sped" from the EFD
// file of the month (D100/D190, D500/D590) on a database of its own, which stores the same rows; a
// second run stores nothing more; another company's run is refused and leaves the rows as they were;
// the ledger and orphan checks after every step.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/ComandoTeste.h"
#include "app/SintegraTeste.h"
#include "entries/headers/uLancamentoSaidaDB.h"
#include "entries/items/uLancamentoItemSaidaDB.h"
#include "entries/items/uVarAliqICMS.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/rtl/Currency.h"
#include "platform/rtl/DateTime.h"
#include "support/ChaveAcessoTeste.h"
#include "support/EstruturaSintegra.h"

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
  // The EFD road keeps each document's D190/D590 lines as rows by rate too.
  const std::vector<std::string> wPorAliquotaEfd = PorAliquotaOrdenado(1);
  EXPECT_EQ(wPorAliquotaEfd, PorAliquotaDoArquivo(ArquivoEfd()));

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
  EXPECT_EQ(PorAliquotaOrdenado(1), wPorAliquotaEfd);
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

// A communication note typed on the exits' screen with the rows of its rates (the item carries their
// sums, at no rate of its own): number prNumero of 2024-03-25, to participant prTer, one item of
// nature prNat; each rate row: rate, base, ICMS (texts as typed).
struct TAliquotaDigitada {
  const char *Aliq, *Base, *ICMS;
};
void DigitaComunicacao(const std::string& prBanco, int prChave, int prNumero, int prTer, int prNat, const char* prValor,
                       const std::vector<TAliquotaDigitada>& prAliquotas) {
  TConexaoBanco c;
  c.Conecta(prBanco);
  TConexaoBanco* wAntes = TConexaoBanco::TemAtual() ? &TConexaoBanco::Atual() : nullptr;
  TConexaoBanco::DefineAtual(&c);
  {
    TComponent wTela(nullptr);
    TDateTime d;
    TryEncodeDate(2024, 3, 25, d);
    auto* H = TLancamentoSaidaMGR::CreateMgr(&wTela, true, false);
    H->CommandText("select * from OKA_EMP_TMOVSAI where 1 = 0");
    H->Append();
    H->FN("BDCODEMP").SetAsInteger(1);
    H->FN("BDCHAVE").SetAsInteger(prChave);
    H->FN("BDREFLAN").SetAsInteger(202403);
    H->FN("BDNUMDOCINI").SetAsString(std::to_string(prNumero));
    H->FN("BDNUMDOCFIM").SetAsString(std::to_string(prNumero));
    H->FN("BDDATAEMISSAO").SetAsDateTime(d);
    H->FN("BDMODELO").SetAsInteger(22);
    H->FN("BDSERIE").SetAsString("U");
    H->FN("BDESPECIE").SetAsString("NFSC");
    H->FN("BDEMITENTE").SetAsInteger(0);
    H->FN("BDCODTER").SetAsInteger(prTer);
    H->FN("BDCONDPGTO").SetAsInteger(0);
    H->FN("BDCODSITNF").SetAsInteger(0);
    H->FN("BDVALORNOTA").SetAsCurrency(Currency::Parse(prValor));
    H->Post();
    Currency wBase, wICMS;
    for (const TAliquotaDigitada& a : prAliquotas) {
      wBase += Currency::Parse(a.Base);
      wICMS += Currency::Parse(a.ICMS);
    }
    auto* I = TLancamentoItemSaidaMGR::CreateMgr(H, true, false);
    I->Inicializa();
    I->SetDataLan(d);
    I->CommandText("select * from OKA_EMP_TMOVSAIITENS where 1 = 0");
    I->Append();
    I->FN("BDCODEMP").SetAsInteger(1);
    I->FN("BDCHAVE").SetAsInteger(prChave);
    I->FN("BDORDEM").SetAsInteger(1);
    I->FN("BDCODNAT").SetAsInteger(prNat);
    I->FN("BDVLRCONTAB").SetAsCurrency(Currency::Parse(prValor));
    I->FN("BDBASEICMS").SetAsCurrency(wBase);
    I->FN("BDALIQICMS").SetAsCurrency(Currency());
    I->FN("BDVLRICMS").SetAsCurrency(wICMS);
    I->FN("BDISENTASICMS").SetAsCurrency(Currency::Parse(prValor) - wBase);
    I->FN("BDOUTRASICMS").SetAsCurrency(Currency());
    I->Post();
    auto* V = TOKA_EMP_TMOVSAIVARALIQMGR::CreateMgr(&wTela, true, false);
    V->CommandText("select * from OKA_EMP_TMOVSAIVARALIQ where 1 = 0");
    int wOrdem = 0;
    for (const TAliquotaDigitada& a : prAliquotas) {
      V->Append();
      V->SetCODEMP(1);
      V->SetCHAVE(prChave);
      V->SetORDEM(1);
      V->SetORDEMICMS(++wOrdem);
      V->SetALIQICMS(Currency::Parse(a.Aliq).ToDouble());
      V->SetBASEICMS(Currency::Parse(a.Base).ToDouble());
      V->SetBASEREDICMS(Currency::Parse(a.Base).ToDouble());
      V->SetVLRICMS(Currency::Parse(a.ICMS).ToDouble());
      V->Post();
    }
  }
  TConexaoBanco::DefineAtual(wAntes);
}

std::vector<std::string> Registro(const std::vector<std::string>& prLinhas, const std::string& prTipo) {
  std::vector<std::string> w;
  for (const std::string& l : prLinhas)
    if (l.rfind(prTipo, 0) == 0) w.push_back(l);
  std::sort(w.begin(), w.end());
  return w;
}

// The communication notes of the month, one stored by the import of a file and one typed with its
// rates, exported and read back into another database: register 76 gives one line a note, CFOP and
// rate, with that rate's base and ICMS; the rows come back as they were.
TEST_F(ImportarSintegraVariasAliquotas, ACommunicationNoteOfTwoRatesIsExportedOneLineARateAndReadBackTheSame) {
  std::string s;
  CriaBanco("origem.fdb");
  ASSERT_NO_FATAL_FAILURE(Empresas());
  ASSERT_EQ(Escrita(Importa(1), s), 0) << s;
  // Note 906 typed: 1.000,00 at 25 % on 600,00 and 12 % on 400,00, and 2.345,67 exempt beyond them.
  const long long wTer = Valor("select BDCODTER from OKA_EMP_TMOVSAI where BDCODEMP = 1 and BDNUMDOCINI = 903");
  const long long wNat =
      Valor("select i.BDCODNAT from OKA_EMP_TMOVSAI h join OKA_EMP_TMOVSAIITENS i on i.BDCODEMP = h.BDCODEMP and "
            "i.BDCHAVE = h.BDCHAVE where h.BDCODEMP = 1 and h.BDNUMDOCINI = 903");
  const long long wChave = Valor("select max(BDCHAVE) from OKA_EMP_TMOVSAI") + 1;
  DigitaComunicacao(FBanco.string(), static_cast<int>(wChave), 906, static_cast<int>(wTer), static_cast<int>(wNat),
                    "3345,67", {{"25", "600", "150"}, {"12", "400", "48"}});
  ConfereLivros("digitada");
  // The communication notes' rows by rate: number|rate|base|ICMS, in cents (the exempt amount of a
  // note typed beyond its rates stays on its item, where the import puts it on the row of a rate).
  auto Comunicacao = [&] {
    return Linhas("select h.BDNUMDOCINI, cast(v.BDALIQICMS * 100 as bigint), cast(v.BDBASEREDICMS * 100 as bigint), "
                  "cast(v.BDVLRICMS * 100 as bigint) from OKA_EMP_TMOVSAI h join OKA_EMP_TMOVSAIVARALIQ v on "
                  "v.BDCODEMP = h.BDCODEMP and v.BDCHAVE = h.BDCHAVE where h.BDCODEMP = 1 and h.BDMODELO = 22 "
                  "order by 1, 2");
  };
  const std::vector<std::string> wPorAliquota = Comunicacao();
  ASSERT_EQ(wPorAliquota, (std::vector<std::string>{"903|1200|20000|2400", "903|2500|30000|7500",
                                                     "906|1200|40000|4800", "906|2500|60000|15000"}));
  std::vector<std::string> wItens;
  for (const std::string& l : Itens(1))
    if (l.rfind("90", 0) == 0) wItens.push_back(l);
  ASSERT_EQ(wItens.size(), 4u);

  const fs::path p = FPasta / "saida";
  fs::create_directories(p);
  ASSERT_EQ(Escrita("exportar sintegra --empresa 1 --inicio 2024-03-01 --fim 2024-03-31 --pasta " +
                        teste::EmAspasShell(p.string()),
                    s),
            0)
      << s;
  std::string wBytes;
  {
    std::ifstream f(p / "CONV0001202403.TXT", std::ios::binary);
    std::stringstream b;
    b << f.rdbuf();
    wBytes = b.str();
  }
  // Sound by the layout: the register 90 pairs count the 76 lines written.
  EXPECT_EQ(teste::ProblemasEstruturaSintegra(wBytes), std::vector<std::string>{});
  const std::vector<std::string> wLinhas = teste::LinhasSintegra(wBytes);
  EXPECT_EQ(Registro(wLinhas, "76"),
            Registro({Linha76(cCliente, "22", 903, "5303", "20240320", 30000, 30000, 7500, 0, 0, 25),
                      Linha76(cCliente, "22", 903, "5303", "20240320", 20000, 20000, 2400, 0, 0, 12),
                      Linha76(cCliente, "22", 904, "5303", "20240321", 10000, 0, 0, 10000, 0, 0),
                      Linha76(cCliente, "22", 905, "5303", "20240322", 15000, 15000, 3750, 0, 0, 25),
                      Linha76(cCliente, "22", 906, "5303", "20240325", 294567, 60000, 15000, 234567, 0, 25),
                      Linha76(cCliente, "22", 906, "5303", "20240325", 40000, 40000, 4800, 0, 0, 12)},
                     "76"));
  long long w90Pares76 = -1;
  for (const std::string& l : Registro(wLinhas, "90"))
    for (size_t i = 30; i + 10 <= 125; i += 10)
      if (l.substr(i, 2) == "76") w90Pares76 = std::stoll(l.substr(i + 2, 8));
  EXPECT_EQ(w90Pares76, 6);

  // Read back into another database: the same rates and items.
  CriaBanco("volta.fdb");
  ASSERT_NO_FATAL_FAILURE(Empresas());
  ASSERT_EQ(Escrita("importar sintegra --empresa 1 --inicio 2024-03-01 --fim 2024-03-31 " +
                        teste::EmAspasShell((p / "CONV0001202403.TXT").string()),
                    s),
            0)
      << s;
  ConfereLivros("volta");
  EXPECT_EQ(Comunicacao(), wPorAliquota);
  std::vector<std::string> wItensVolta;
  for (const std::string& l : Itens(1))
    if (l.rfind("90", 0) == 0) wItensVolta.push_back(l);
  EXPECT_EQ(wItensVolta, wItens);
}

}  // namespace ImportarSintegraVariasAliquotasComandoTest_
}  // namespace escrita
