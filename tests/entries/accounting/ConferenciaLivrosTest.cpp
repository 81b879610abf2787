// The check of the books used by the tests: a ledger written by saving an entry (one item posted in
// a partnership's books, one in the company's) passes, and each kind of damage done to it afterwards
// is reported with the rows concerned.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/kvt/dao/Conexao.h"
#include "support/BancoTeste.h"
#include "support/CenarioLivros.h"
#include "support/ConferenciaLivros.h"

using namespace escrita;

namespace ConferenciaLivrosTest_ {

class ConferenciaLivros : public ::testing::Test {
protected:
  teste::TBancoTeste FBanco;
  teste::TCenarioLivros FCenario{FBanco.Conexao()};

  TConexaoBanco& Con() { return FBanco.Conexao(); }
  void SQL(const std::string& s) { Con().ExecSQL(s); }
  int64_t Valor(const std::string& s) { return Con().ValorSQL(s).AsInt64Def(); }
  // Entry 15 saved on the screen: item 1 of 1000.00 posted in the SCP's books (8), item 2 of 500.00
  // in the company's (7), each one posting with both accounts, one transaction per books.
  void SetUp() override {
    teste::TDocumentoCenario d = teste::TCenarioLivros::DocumentoPadrao();
    d.Itens[1].Rateio.clear();
    FCenario.Grava(d);
  }
};

}  // namespace ConferenciaLivrosTest_

using namespace ConferenciaLivrosTest_;

TEST_F(ConferenciaLivros, ASavedEntryPassesAndEachDamageIsReportedWithItsRows) {
  ASSERT_EQ(FCenario.Lancamentos(), (std::vector<std::string>{"7 1101 2101 500.00", "8 1101 2101 1000.00"}));
  EXPECT_TRUE(teste::LivrosConferem(Con()));
  EXPECT_TRUE(teste::VinculosTemDono(Con()));

  struct Caso {
    const char* Nome;
    int Item;                         // the item whose posting is damaged
    std::string Dano;                 // statement; <K> the posting's key
    std::vector<std::string> Falhas;  // lines expected; <K> the key, <T> its transaction
    bool Dono = false;                // the owner check reports it (the books check otherwise)
    bool OutraPassa = true;           // the other check passes
  };
  const Caso wCasos[] = {
      {"link naming other books",
       2,
       "update TOL_OKA_EMP_TMOVENT set BDCODEMPNAB = 9 where BDCODEMP = 7 and BDCHAVE = <K>",
       {"posting 7/<K> (transaction <T>, 05/03/2024, D 1101 C 2101, 500.0000): no link row names it; links of the "
        "same key name other books: TOL_OKA_EMP_TMOVENT (BDCODEMP 7, BDCODEMPNAB 9, BDCHAVE <K>, BDCHAVEENT 15, "
        "BDORDEM 2)",
        "link TOL_OKA_EMP_TMOVENT (BDCODEMP 7, BDCODEMPNAB 9, BDCHAVE <K>, BDCHAVEENT 15, BDORDEM 2): "
        "no posting 9/<K>"}},
      {"posting of the partnership's books deleted alone",
       1,
       "delete from QNAB_EMPRESAS_TLAN where BDCODEMP = 8 and BDCHAVE = <K>",
       {"link TOL_OKA_EMP_TMOVENT (BDCODEMP 7, BDCODEMPNAB 8, BDCHAVE <K>, BDCHAVEENT 15, BDORDEM 1): "
        "no posting 8/<K>",
        "TOL_UPDATE_CONTA 8/<K>: no posting"}},
      {"debit side lost",
       2,
       "update QNAB_EMPRESAS_TLAN set BDDEBITO = null where BDCODEMP = 7 and BDCHAVE = <K>",
       {"transaction <T> of company 7: debits 0.0000, credits 500.0000 (postings <K>)"}},
      {"posting without transaction",
       2,
       "update QNAB_EMPRESAS_TLAN set BDTRANSACAO = null where BDCODEMP = 7 and BDCHAVE = <K>",
       {"posting 7/<K> (transaction null, 05/03/2024, D 1101 C 2101, 500.0000): no transaction number"}},
      {"account-update row deleted",
       1,
       "delete from TOL_UPDATE_CONTA where BDCODEMP = 8 and BDCHAVELAN = <K>",
       {"posting 8/<K> (transaction <T>, 05/03/2024, D 1101 C 2101, 1000.0000): no TOL_UPDATE_CONTA row"}},
      {"second link of the same posting",
       2,
       "insert into TOL_OKA_EMP_TMOVRATENT (BDCHAVE, BDCODEMP, BDCHAVELAN, BDORDEM, BDORDEMRAT, BDCODEMPNAB) values "
       "(<K>, 7, 15, 2, 1, 0)",
       {"posting 7/<K> (transaction <T>, 05/03/2024, D 1101 C 2101, 500.0000): named by 2 link rows: "
        "TOL_OKA_EMP_TMOVENT (BDCODEMP 7, BDCODEMPNAB ",
        "TOL_OKA_EMP_TMOVRATENT (BDCODEMP 7, BDCODEMPNAB 0, BDCHAVE <K>, BDCHAVELAN 15, BDORDEM 2, BDORDEMRAT 1)"},
       false,
       false},
      {"link of an item that is not there",
       1,
       "update TOL_OKA_EMP_TMOVENT set BDORDEM = 9 where BDCODEMP = 7 and BDCHAVE = <K>",
       {"link TOL_OKA_EMP_TMOVENT (BDCODEMP 7, BDCODEMPNAB 8, BDCHAVE <K>, BDCHAVEENT 15, BDORDEM 9): no "
        "OKA_EMP_TMOVENTITENS row"},
       true},
  };
  std::string k, t;
  auto wTroca = [&](std::string s) {
    for (size_t p; (p = s.find("<K>")) != std::string::npos;) s.replace(p, 3, k);
    for (size_t p; (p = s.find("<T>")) != std::string::npos;) s.replace(p, 3, t);
    return s;
  };
  for (const Caso& c : wCasos) {
    SCOPED_TRACE(c.Nome);
    k = std::to_string(Valor("select BDCHAVE from TOL_OKA_EMP_TMOVENT where BDCHAVEENT = 15 and BDORDEM = " +
                             std::to_string(c.Item)));
    t = std::to_string(Valor("select l.BDTRANSACAO from QNAB_EMPRESAS_TLAN l join TOL_OKA_EMP_TMOVENT v on "
                             "(v.BDCHAVE = l.BDCHAVE and l.BDCODEMP = iif(v.BDCODEMPNAB > 0, v.BDCODEMPNAB, "
                             "v.BDCODEMP)) where v.BDCHAVE = " + k));
    Con().StartTransaction();
    SQL(wTroca(c.Dano));
    const auto wFalhas = c.Dono ? teste::FalhasDonosVinculos(Con()) : teste::FalhasLivros(Con());
    std::string wTexto;
    for (const auto& f : wFalhas) wTexto += f + "\n";
    for (const auto& e : c.Falhas)
      EXPECT_NE(wTexto.find(wTroca(e)), std::string::npos) << wTroca(e) << "\n in:\n" << wTexto;
    EXPECT_FALSE(c.Dono ? teste::VinculosTemDono(Con()) : teste::LivrosConferem(Con()));
    // The other check is not disturbed (a link row made up without its fiscal row fails both).
    const bool wOutra = c.Dono ? teste::LivrosConferem(Con()) : teste::VinculosTemDono(Con());
    EXPECT_EQ(wOutra, c.OutraPassa);
    Con().Rollback();
    EXPECT_TRUE(teste::LivrosConferem(Con()));
  }
}

TEST_F(ConferenciaLivros, TheListHoldsEveryLinkTableOfTheSchema) {
  // A link table of postings: a posting key and the company of the posting's books.
  std::vector<std::string> wEsquema, wLista;
  for (const auto& r : Con().ConsultaSQL(
           "select trim(a.RDB$RELATION_NAME) from RDB$RELATION_FIELDS a join RDB$RELATION_FIELDS b on "
           "(b.RDB$RELATION_NAME = a.RDB$RELATION_NAME and b.RDB$FIELD_NAME = 'BDCHAVE') where a.RDB$FIELD_NAME = "
           "'BDCODEMPNAB' order by 1"))
    wEsquema.push_back(r[0].AsString());
  for (const auto& l : teste::TabelasVinculoLancamento()) wLista.push_back(l.Tabela);
  std::sort(wLista.begin(), wLista.end());
  EXPECT_EQ(wLista, wEsquema);
}
