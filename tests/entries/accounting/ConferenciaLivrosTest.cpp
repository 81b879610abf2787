// The check of the books used by the tests: a ledger written by saving an entry passes, and each
// kind of damage done to it afterwards is reported with the rows concerned.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "entries/headers/uLancamentoEntradaDB.h"
#include "entries/items/uLancamentoItemEntradaDB.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/SQLMGR.h"
#include "platform/rtl/DateTime.h"
#include "support/BancoTeste.h"
#include "support/ConferenciaLivros.h"
#include "support/Valores.h"

using namespace escrita;

namespace ConferenciaLivrosTest_ {

using teste::Moeda;

class ConferenciaLivros : public ::testing::Test {
protected:
  teste::TBancoTeste FBanco;
  std::unique_ptr<TComponent> FDono = std::make_unique<TComponent>(nullptr);
  std::unique_ptr<TSQLMGR> FRetencao{TSQLMGR::CreateMgr(nullptr)};

  TConexaoBanco& Con() { return FBanco.Conexao(); }
  void SQL(const std::string& s) { Con().ExecSQL(s); }
  int64_t Valor(const std::string& s) { return Con().ValorSQL(s).AsInt64Def(); }
  void Conf(int prChave, const std::string& prFormula, int prDeb, int prCred) {
    SQL("insert into TCONF_CONTAS_ONLINE (BDCHAVE, BDCODPLANOONLINE, BDFORMULA, BDCONTADEBPROV, BDCONTACREDPROV, "
        "BDCLASSIFBUSCA) values (" +
        std::to_string(prChave) + ", 1, '" + prFormula + "', " + std::to_string(prDeb) + ", " +
        std::to_string(prCred) + ", '1.1." + std::to_string(prChave) + "')");
  }
  // Entry 15 of company 7 with a note discount of 10 and one item of 100, saved as the screen saves
  // it: D 110.00 of the value, C 100.00 of the supplier, C 10.00 of the discount, one transaction.
  void SetUp() override {
    SQL("insert into TEMPRESAS (BDCODEMP, BDNOMEMP) values (7, 'Empresa')");
    SQL("insert into OKA_EMP_TPARLANCAMENTOS (BDCODEMP, BDREFERENCIA, BDCODPLANOONLINE) values (7, 202401, 1)");
    SQL("insert into TEMPRESAS_REF (BDCODEMP, BDREFEMP, BDCODPLAPADRAO, BDCODHIST) values (7, 202401, 3, 4)");
    SQL("insert into OKA_BASE_TNATOP (BDCODNAT, BDCLASSIFICACAO) values (1102000, '01')");
    Conf(1, "NATVLAN(1102000)", 10, 20);
    Conf(2, "ENTDESC", 30, 31);
    auto* H = TLancamentoEntradaMGR::CreateMgr(FDono.get(), true, false);
    H->Append();
    H->SetCODEMP(7);
    H->SetCHAVE(15);
    H->FN("BDDESCONTONOTA").SetAsCurrency(Moeda("10"));
    H->FN("BDCONDPGTO").SetAsInteger(0);
    H->Post();
    auto* I = TLancamentoItemEntradaMGR::CreateMgr(H, true, false);
    I->Inicializa();
    I->SetDataLan(EncodeDate(2024, 3, 5));
    I->CommandText("select * from OKA_EMP_TMOVENTITENS where BDCODEMP = 7 and BDCHAVE = 15 order by BDORDEM");
    FRetencao->CommandText("select cast(0 as numeric(18,4)) as BDVLRPIS from rdb$database");
    I->SetRetencaoPadraoMGR(FRetencao.get());
    I->Append();
    I->SetCODEMP(7);
    I->SetCHAVE(15);
    I->SetORDEM(1);
    I->FN("BDCODNAT").SetAsString("1102000");
    I->SetVLRCONTAB(Moeda("100"));
    I->Post();
  }
  // The key of the posting on account prConta (debit or credit).
  std::string Chave(int prConta) {
    return std::to_string(Valor("select BDCHAVE from QNAB_EMPRESAS_TLAN where BDCODEMP = 7 and (BDDEBITO = " +
                                std::to_string(prConta) + " or BDCREDITO = " + std::to_string(prConta) + ")"));
  }
};

}  // namespace ConferenciaLivrosTest_

using namespace ConferenciaLivrosTest_;

TEST_F(ConferenciaLivros, ASavedEntryPassesAndEachDamageIsReportedWithItsRows) {
  ASSERT_EQ(Valor("select count(*) from QNAB_EMPRESAS_TLAN where BDCODEMP = 7"), 3);
  EXPECT_TRUE(teste::LivrosConferem(Con()));
  EXPECT_TRUE(teste::VinculosTemDono(Con()));

  struct Caso {
    const char* Nome;
    int Conta;              // the posting damaged
    std::string Dano;       // statement with <K> for that posting's key
    std::vector<std::string> Falhas;  // the lines expected, <K> for the key
    bool Dono = false;      // the owner check reports it (the books check otherwise)
    bool OutraPassa = true;  // the other check passes
  };
  const Caso wCasos[] = {
      {"link moved to a partnership's books",
       20,
       "update TOL_OKA_EMP_TMOVENT set BDCODEMPNAB = 8 where BDCODEMP = 7 and BDCHAVE = <K>",
       {"posting 7/<K> (transaction",
        ": no link row names it; links of the same key name other books: TOL_OKA_EMP_TMOVENT (BDCODEMP 7, "
        "BDCODEMPNAB 8, BDCHAVE <K>, BDCHAVEENT 15, BDORDEM 1)",
        "link TOL_OKA_EMP_TMOVENT (BDCODEMP 7, BDCODEMPNAB 8, BDCHAVE <K>, BDCHAVEENT 15, BDORDEM 1): "
        "no posting 8/<K>"}},
      {"posting deleted alone",
       31,
       "delete from QNAB_EMPRESAS_TLAN where BDCODEMP = 7 and BDCHAVE = <K>",
       {"link TOL_OKA_EMP_TMOVENT (BDCODEMP 7, BDCODEMPNAB <N>, BDCHAVE <K>, BDCHAVEENT 15, BDORDEM 1): "
        "no posting 7/<K>",
        "debits 110.0000, credits 100.0000", "TOL_UPDATE_CONTA 7/<K>: no posting"}},
      {"value changed", 20, "update QNAB_EMPRESAS_TLAN set BDVALOR = 90 where BDCODEMP = 7 and BDCHAVE = <K>",
       {"debits 110.0000, credits 100.0000 (postings"}},
      {"account-update row deleted", 10, "delete from TOL_UPDATE_CONTA where BDCODEMP = 7 and BDCHAVELAN = <K>",
       {"posting 7/<K> (transaction", "D 10 C 0, 110.0000): no TOL_UPDATE_CONTA row"}},
      {"second link of the same posting",
       10,
       "insert into TOL_OKA_EMP_TMOVRATENT (BDCHAVE, BDCODEMP, BDCHAVELAN, BDORDEM, BDORDEMRAT, BDCODEMPNAB) values "
       "(<K>, 7, 15, 1, 1, 0)",
       {"posting 7/<K>", ": named by 2 link rows: TOL_OKA_EMP_TMOVENT (BDCODEMP 7, BDCODEMPNAB <N>, BDCHAVE <K>",
        "TOL_OKA_EMP_TMOVRATENT (BDCODEMP 7, BDCODEMPNAB 0, BDCHAVE <K>"},
       false,
       false},
      {"link of an item that is not there",
       31,
       "update TOL_OKA_EMP_TMOVENT set BDORDEM = 9 where BDCODEMP = 7 and BDCHAVE = <K>",
       {"link TOL_OKA_EMP_TMOVENT (BDCODEMP 7, BDCODEMPNAB <N>, BDCHAVE <K>, BDCHAVEENT 15, BDORDEM 9): no "
        "OKA_EMP_TMOVENTITENS row"},
       true},
  };
  std::string k, n;
  auto wTroca = [&](std::string s) {
    for (size_t p; (p = s.find("<K>")) != std::string::npos;) s.replace(p, 3, k);
    for (size_t p; (p = s.find("<N>")) != std::string::npos;) s.replace(p, 3, n);
    return s;
  };
  for (const Caso& c : wCasos) {
    SCOPED_TRACE(c.Nome);
    k = Chave(c.Conta);
    // The item writer keeps 0 in BDCODEMPNAB when no partnership applies, like the apportionment.
    n = std::to_string(Valor("select BDCODEMPNAB from TOL_OKA_EMP_TMOVENT where BDCHAVE = " + k));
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
  for (const auto& t : teste::TabelasVinculoLancamento()) wLista.push_back(t.Tabela);
  std::sort(wLista.begin(), wLista.end());
  EXPECT_EQ(wLista, wEsquema);
}
