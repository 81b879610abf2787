// "escrita importar sped" of the service documents of block A of an EFD Contribuições file, as a
// user runs it: companies created by the command line and given their service defaults by "escrita
// empresa nfse", an on-line plan that posts the value, the PIS and COFINS withheld and the ISS of
// each service nature; a service rendered (two A170 items) and one taken from another state, both
// with PIS and COFINS withheld and ISS, and one cancelled; what the summary tells, what is stored
// (entries, items, withholdings, A170 rows) and what is posted, account by account; the same file
// again, and another company's file.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "app/ComandoTeste.h"
#include "platform/kvt/dao/Conexao.h"
#include "support/BancoTeste.h"
#include "support/ConferenciaLivros.h"
#include "support/ConsultaTeste.h"
#include "support/OrfaosDocumentos.h"

namespace escrita {
namespace ImportarSpedServicosComandoTest_ {

// A line of the file from its fields (the register first).
std::string Linha(const std::vector<std::string>& prCampos) {
  std::string w;
  for (const std::string& c : prCampos) w += "|" + c;
  return w + "|";
}

// The EFD Contribuições file of March 2024 of a company (its CNPJ): block 0 with the establishment,
// the customer of São Paulo (F2), the provider of Rio de Janeiro (F1) and the two services of the
// registry; block A with
// - document 201 rendered to F2 on 05/03: 1.000,00 (items S1 600,00 and S2 400,00 at CST 01), PIS
//   6,50 and COFINS 30,00 withheld by the customer, ISS 50,00;
// - document 7001 taken from F1 on 08/03, paid in instalments: 1.500,00 (item S1 at CST 50, credit
//   base 03), PIS 9,75 and COFINS 45,00 withheld by the company, ISS 75,00;
// - document 202 rendered and cancelled (no participant nor values, as the layout has it);
// blocks C, D, F, I, M, P and 1 without data, and block 9 with the count of each register.
std::vector<std::string> ArquivoServicos(const std::string& prCNPJ) {
  std::vector<std::string> w = {
      Linha({"0000", "006", "0", "", "", "01032024", "31032024", "EMPRESA DE SERVICOS", prCNPJ, "SP", "3550308", "",
             "00", "1"}),
      "|0001|0|",
      "|0110|1|1|1||",
      Linha({"0140", "", "EMPRESA DE SERVICOS", prCNPJ, "SP", "", "3550308", "", ""}),
      "|0150|F1|PRESTADOR DO RIO|1058|22333444000181|||3304557||RUA A|1||CENTRO|",
      "|0150|F2|CLIENTE DE SAO PAULO|1058|55666777000181|||3550308||RUA B|2||CENTRO|",
      "|0200|S1|SERVICO DE CONSULTORIA||||09|||17.01||",
      "|0200|S2|SERVICO DE TREINAMENTO||||09|||08.02||",
      "|0990|9|",
      "|A001|0|",
      "|A010|" + prCNPJ + "|",
      Linha({"A100", "1", "0", "F2", "00", "A", "", "201", "", "05032024", "05032024", "1000,00", "0", "0,00", "1000,00",
             "16,50", "1000,00", "76,00", "6,50", "30,00", "50,00"}),
      "|A170|1|S1|Consultoria prestada|600,00|0,00|||01|600,00|1,65|9,90|01|600,00|7,60|45,60|||",
      "|A170|2|S2|Treinamento prestado|400,00|0,00|||01|400,00|1,65|6,60|01|400,00|7,60|30,40|||",
      Linha({"A100", "0", "1", "F1", "00", "B", "", "7001", "", "08032024", "08032024", "1500,00", "1", "0,00",
             "1500,00", "24,75", "1500,00", "114,00", "9,75", "45,00", "75,00"}),
      "|A170|1|S1|Consultoria tomada|1500,00|0,00|03|0|50|1500,00|1,65|24,75|50|1500,00|7,60|114,00|||",
      Linha({"A100", "1", "0", "", "02", "A", "", "202", "", "", "", "", "", "", "", "", "", "", "", "", ""}),
      "|A990|9|"};
  for (const char* b : {"C", "D", "F", "I", "M", "P"}) {
    w.push_back(std::string("|") + b + "001|1|");
    w.push_back(std::string("|") + b + "990|2|");
  }
  w.push_back("|1001|1|");
  w.push_back("|1990|2|");
  // Block 9: the count of each register (9900, 9990 and 9999 among them).
  std::map<std::string, int> wContagem;
  for (const std::string& l : w) ++wContagem[l.substr(1, 4)];
  for (const char* r : {"9001", "9900", "9990", "9999"}) wContagem[r] = 1;
  wContagem["9900"] = static_cast<int>(wContagem.size());
  const size_t wInicio9 = w.size();
  w.push_back("|9001|0|");
  for (const auto& [r, n] : wContagem) w.push_back("|9900|" + r + "|" + std::to_string(n) + "|");
  w.push_back("|9990|" + std::to_string(w.size() - wInicio9 + 2) + "|");
  w.push_back("|9999|" + std::to_string(w.size() + 1) + "|");
  return w;
}

class ImportarSpedServicosComando : public teste::TComandoTeste {
protected:
  // Every stored row of a company's service entries, each named by its document number (never by
  // its key, which differs between companies): the header (side, participant, situation, species,
  // series, payment condition, value, withholdings), the item line (nature, accounting value, ISS
  // base and value, PIS, COFINS), the withholdings, the A170 rows (number, product, value, PIS and
  // COFINS with their CSTs).
  std::vector<std::string> Guardados(int prEmp) {
    const std::string e = std::to_string(prEmp);
    const std::string wDe = " JOIN OKA_EMP_TMOVSER S ON S.BDCODEMP = T.BDCODEMP AND S.BDCHAVE = T.BDCHAVE WHERE T.BDCODEMP = " + e;
    std::vector<std::string> r;
    auto wJunta = [&r](std::vector<std::string> l) { r.insert(r.end(), l.begin(), l.end()); };
    wJunta(Linhas("SELECT 'SER', S.BDNUMDOCINI, S.BDTIPLAN, P.BDCGCTER, S.BDCODSITNF, S.BDESPECIE, S.BDSERIE, "
                  "S.BDCONDPGTO, CAST(S.BDDATAEMISSAO AS VARCHAR(10)), S.BDVALORNOTA "
                  "FROM OKA_EMP_TMOVSER S LEFT JOIN TTERCEIRO P ON P.BDCODTER = S.BDCODTER WHERE S.BDCODEMP = " + e +
                  " ORDER BY 2"));
    wJunta(Linhas("SELECT 'ITEM', S.BDNUMDOCINI, T.BDORDEM, T.BDCODNAT, T.BDVLRCONTAB, T.BDBCISSSER, T.BDVLRISSSER, "
                  "T.BDVLRPIS, T.BDVLRCOFINS FROM OKA_EMP_TMOVSERITENS T" + wDe + " ORDER BY 2, 3"));
    wJunta(Linhas("SELECT 'RET', S.BDNUMDOCINI, T.BDVLRPIS, T.BDVLRCOFINS, T.BDVLRCSOCIAL, T.BDVLRIR, T.BDISSRET "
                  "FROM OKA_EMP_TMOVSERRET T" + wDe + " ORDER BY 2"));
    wJunta(Linhas("SELECT 'A170', S.BDNUMDOCINI, T.BDNUM_ITEM, P.BDCODSAIDA, T.BDDESCR_COMPL, T.BDVL_ITEM, T.BDVL_PIS, "
                  "T.BDVL_COFINS, T.BDCODCSTPIS, T.BDCODCSTCOF FROM OKA_EMP_TA170 T LEFT JOIN TCADPRO_VINC P ON "
                  "P.BDCODEMP = T.BDCODEMP AND P.BDCODPROD = T.BDCODPROD" + wDe + " ORDER BY 2, 3"));
    return r;
  }
  // The postings of a company, account by account: the account, its debits and its credits.
  std::vector<std::string> PorConta(int prEmp) { return Linhas(teste::ConsultaPostagensPorConta(prEmp)); }
  // Company prEmp posts on line under plan 1, as the office configures it: the value of each service
  // nature of the file by its payment condition (rendered in cash: customers against revenue; taken
  // in instalments: expense against suppliers), the
  // PIS and COFINS withheld (recoverable on a service rendered, payable on one taken) and the ISS
  // of each nature by the same condition (rendered: expense against payable; taken: recoverable
  // against payable).
  void PlanoOnline(int prEmp) {
    const std::string e = std::to_string(prEmp);
    TConexaoBanco& c = FBanco.Conexao();
    c.ExecSQL("update TEMPRESAS_REF set BDCODPLAPADRAO = 3, BDCODHIST = 4 where BDCODEMP = " + e);
    c.ExecSQL("update or insert into OKA_EMP_TPARLANCAMENTOS (BDCODEMP, BDREFERENCIA, BDCODPLANOONLINE, BDLANPROENT, "
              "BDLANPROSAI) values (" + e + ", 202401, 1, 'TRUE', 'TRUE') matching (BDCODEMP, BDREFERENCIA)");
    c.ExecSQL("update or insert into TPLANO_CONF_ONLINE (BDCODPLANOONLINE, BDTIPOINTICMS, BDTIPOINTIPI, BDTIPOINTPIS, "
              "BDTIPOINTCOFINS) values (1, 0, 0, 0, 0) matching (BDCODPLANOONLINE)");
    const struct {
      int Chave;
      const char* Formula;
      int Debito, Credito;
    } cContas[] = {{1, "NATVLAN(5933000)", 1130, 3110},  {2, "NATPLAN(2933000)", 4110, 2110},
                   {3, "SEREMIRETPIS", 1160, 0},         {4, "SEREMIRETCOFINS", 1170, 0},
                   {5, "SERRECRETPIS", 0, 2160},         {6, "SERRECCOFINS", 0, 2170},
                   {7, "NATVISS(5933000)", 3120, 2120},  {8, "NATPISS(2933000)", 1180, 2180}};
    for (const auto& k : cContas)
      c.ExecSQL("update or insert into TCONF_CONTAS_ONLINE (BDCHAVE, BDCODPLANOONLINE, BDFORMULA, BDCONTADEBPROV, "
                "BDCONTACREDPROV, BDCLASSIFBUSCA) values (" + std::to_string(k.Chave) + ", 1, '" + k.Formula + "', " +
                std::to_string(k.Debito) + ", " + std::to_string(k.Credito) +
                ", '05.001.000000002.A00000111') matching (BDCHAVE)");
    c.ExecSQL("update OKA_BASE_TNATOP set BDCONTABILIZA = 'TRUE' where BDCODNAT in (5933000, 2933000)");
  }
};

TEST_F(ImportarSpedServicosComando, ServicesWithWithholdingsAndISSAreStoredAndPostedOnceForEachCompany) {
  std::string s;
  const std::string wDuas = teste::DuasEmpresasComando(FBanco);
  ASSERT_TRUE(wDuas.empty()) << wDuas;
  // The service defaults of each company (the species of its service entries, the natures of
  // service items), then its plan.
  for (int e : {1, 2}) {
    ASSERT_EQ(Escrita("empresa nfse --codigo " + std::to_string(e) + " --participante 52998224725 --nome-participante "
                      "'Tomador padrão' --especie NFSE --serie A",
                      s),
              0)
        << s;
    PlanoOnline(e);
  }
  // Stored from the file's values: the cancelled document keeps its series and situation, nothing
  // else; the nature of each item follows the participant's state (the cancelled one has none).
  const std::vector<std::string> wEsperados = {
      "SER|201|0|55.666.777/0001-81|0|NFSE|A|0|2024-03-05|1000,00",
      "SER|202|0|-|2|NFSE|A|2|2024-03-31|0,00",
      "SER|7001|1|22.333.444/0001-81|0|NFSE|B|1|2024-03-08|1500,00",
      "ITEM|201|1|5933000|1000,00|1000,00|50,00|16,50|76,00",
      "ITEM|202|1|6933000|0,00|0,00|0,00|0,00|0,00",
      "ITEM|7001|1|2933000|1500,00|1500,00|75,00|24,75|114,00",
      "RET|201|6,50|30,00|-|-|-",
      "RET|7001|9,75|45,00|-|-|-",
      "A170|201|1|S1|Consultoria prestada|600,00|9,90|45,60|1|1",
      "A170|201|2|S2|Treinamento prestado|400,00|6,60|30,40|1|1",
      "A170|7001|1|S1|Consultoria tomada|1500,00|24,75|114,00|50|50"};
  // Each account's debits and credits from the notes' figures: rendered, 1.000,00 - 6,50 - 30,00 =
  // 963,50 received, the withholdings recoverable, the ISS expense 50,00; taken, 1.500,00 - 9,75 -
  // 45,00 = 1.445,25 to pay the provider, the withholdings to pay, the ISS 75,00. The cancelled
  // document posts nothing.
  const std::vector<std::string> wContas = {
      "1130|963,50|0,00",  "1160|6,50|0,00",   "1170|30,00|0,00", "1180|75,00|0,00",
      "2110|0,00|1445,25", "2120|0,00|50,00",  "2160|0,00|9,75",  "2170|0,00|45,00",
      "2180|0,00|75,00",   "3110|0,00|1000,00", "3120|50,00|0,00", "4110|1500,00|0,00"};
  const std::string wArq1 = GravaLinhas("empresa1.txt", ArquivoServicos("11222333000181"));
  for (int wRun = 1; wRun <= 2; ++wRun) {
    const std::string c = "company 1, run " + std::to_string(wRun);
    EXPECT_EQ(Escrita("importar sped --empresa 1 " + teste::EmAspasShell(wArq1), s), 0) << c << s;
    // Only the cancelled document, which names no participant, is told; the second run finds the
    // three stored.
    EXPECT_NE(s.find(wRun == 1 ? "Linhas lidas: 65; documentos importados: 3; já gravados: 0; inconsistentes: 1; "
                                 "recusados: 0"
                               : "Linhas lidas: 65; documentos importados: 0; já gravados: 3; inconsistentes: 0; "
                                 "recusados: 0"),
              std::string::npos)
        << c << s;
    EXPECT_EQ(s.find("espécie não informado"), std::string::npos) << c << s;
    EXPECT_EQ(Guardados(1), wEsperados) << c;
    EXPECT_EQ(PorConta(1), wContas) << c;
    ConfereLivros(c);
  }
  // Another company's file: its own rows and postings, the first company's as they were.
  EXPECT_EQ(Escrita("importar sped --empresa 2 " +
                        teste::EmAspasShell(GravaLinhas("empresa2.txt", ArquivoServicos("11444777000161"))),
                    s),
            0)
      << s;
  EXPECT_NE(s.find("documentos importados: 3; "), std::string::npos) << s;
  EXPECT_EQ(Guardados(2), wEsperados);
  EXPECT_EQ(PorConta(2), wContas);
  EXPECT_EQ(Guardados(1), wEsperados);
  EXPECT_EQ(PorConta(1), wContas);
  ConfereLivros("company 2");
}

}  // namespace ImportarSpedServicosComandoTest_
}  // namespace escrita
