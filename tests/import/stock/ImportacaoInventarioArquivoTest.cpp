// The inventory file import on a copy of the template database: a file's lines staged with their
// values, products linked by the company's output code, the account in each of the company's
// account sources, short and unreadable lines refused with their number, an unknown product told
// and left without product, the review confirming (held back: rows stored before), a second run and
// another company's run, and the ledger and orphan checks after each confirm.

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "import/framework/uUtilImportacao_Padrao_YK_Treeview.h"
#include "import/stock/uImportacaoLancamentoInventarioMGR.h"
#include "import/stock/uMovimentosBloco1DBMGR.h"
#include "platform/kvt/Dialogos.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/PackagesUtil.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/rtl/DateTime.h"
#include "support/BancoTeste.h"
#include "support/ConferenciaLivros.h"
#include "support/ConsultaTeste.h"
#include "support/OrfaosDocumentos.h"
#include "support/PastaTemporaria.h"

namespace escrita {
namespace ImportacaoInventarioArquivoTest_ {

class InventarioArquivo : public ::testing::Test {
protected:
  teste::TBancoTeste FBanco;
  TRespondedorRoteiro FRoteiro;
  std::unique_ptr<TInstalaRespondedor> FInstala;
  std::vector<std::string> FRetidas;
  bool FRevisou = false;
  // With a screen the user completes the rows in the review: the rows it received (product, file code).
  bool FSoRegistra = false;
  std::vector<std::string> FNaRevisao;

  TConexaoBanco& Con() { return FBanco.Conexao(); }
  void SQL(const std::string& s) { Con().ExecSQL(s); }
  std::vector<std::string> Linhas(const std::string& s) { return teste::LinhasComoTexto(Con(), s); }

  void SetUp() override {
    FInstala = std::make_unique<TInstalaRespondedor>(FRoteiro);
    SQL("INSERT INTO TCIDADE (BDCODCID, BDNOMCID, BDCODUF, BDCODIBGE) VALUES (3550308, 'São Paulo', 26, 3550308)");
    for (int e : {1, 2}) {
      const std::string c = std::to_string(e);
      SQL("INSERT INTO TEMPRESAS (BDCODEMP, BDNOMEMP, BDCODCID) VALUES (" + c + ", 'Empresa " + c + "', 3550308)");
      SQL("INSERT INTO TCADPRO_VINC (BDCODEMP, BDCODPROD, BDDESCPROD, BDCODSAIDA) VALUES (" + c + ", '70" + c +
          "', 'PARAFUSO', 'P1')");
      SQL("INSERT INTO TEMPRESAS_REF (BDCODEMP, BDREFEMP, BDCODPLAPADRAO, BDCODPLAPADRAOREF) VALUES (" + c +
          ", 202301, 5, 9)");
    }
    // Company 1 exports its accounts from its own chart by code (type 0); company 2 has no SPED
    // parameters (type 3: the referential chart, by the account as written).
    SQL("INSERT INTO OKA_INT_TSPEDICMS (BDCODEMP, BDCODIGO, BDREFERENCIA, BDTIPOEXPCONTA) VALUES (1, 1, 202301, '0')");
    SQL("INSERT INTO PLANOS_TPLA (BDCODPLAPADRAO, BDCODTPLA, BDNOMTPLA, BDCTALON) VALUES (5, 1101, 'ESTOQUES', 1101)");
    SQL("INSERT INTO PLANOS_TPLA_ECF_PADRAO (BDCODPLAPADRAOREF, BDCODTPLAREF, BDNOMCTA, BDCTALON) "
        "VALUES (9, 77, 'ESTOQUES REF', '1.1.01')");
    // The review of the run confirms without a screen, as the command line does.
    TPackagesUtil::RegistraTela("TfrImportacaoSpedTreeView", [this](const TPedidoTela& p) {
      FRevisou = true;
      if (!FSoRegistra) return ManipuladorConfirmacaoSemTela("TUtilImportacao_Sped_Treeview", &FRetidas)(p);
      auto* d = dynamic_cast<TDAOFactory*>(p.FListaDAO.at(0));
      for (d->First(); !d->Eof(); d->Next())
        FNaRevisao.push_back(d->CampoTexto("BDCODPROD") + "|" + d->CampoTexto("BDCODPRODARQ"));
    });
  }
  void TearDown() override { TPackagesUtil::RemoveTela("TfrImportacaoSpedTreeView"); }

  void ConfereLivros() {
    EXPECT_TRUE(teste::LivrosConferem(Con()));
    const auto o = teste::OrfaosDocumentos(Con());
    EXPECT_TRUE(o.empty()) << teste::DescreveOrfaos(o);
  }

  std::string Arquivo(const std::vector<std::string>& prLinhas) {
    std::string t;
    for (const auto& l : prLinhas) t += l + "\r\n";
    static int n = 0;
    const auto wCaminho = teste::PastaDoProcesso() / ("inventario" + std::to_string(++n) + ".txt");
    std::ofstream(wCaminho, std::ios::binary) << t;
    return wCaminho.string();
  }

  // One run of the import of company prEmp over the period given (empty dates: none); its findings.
  std::vector<std::string> Importa(int prEmp, const std::string& prArquivo, TDateTime prIni, TDateTime prFim,
                                   std::unique_ptr<TImportacaoLancamentoInventarioMGR>* prMgr = nullptr,
                                   TTipoImportacaoAutomatica prTipo = tiaTrovo) {
    FRetidas.clear();
    FRevisou = false;
    std::unique_ptr<TImportacaoLancamentoInventarioMGR> m(TImportacaoLancamentoInventarioMGR::CreateMgr(nullptr));
    m->setTipoImportacaoAutomatica(prTipo);
    m->SetCodEmp(prEmp);
    m->SetDataIni(prIni);
    m->SetDataFim(prFim);
    m->SetArquivo(prArquivo);
    m->Execute();
    std::vector<std::string> w;
    for (const auto& i : m->GetInconsistencias()->Itens()) w.push_back(i.FMensagem);
    if (prMgr) *prMgr = std::move(m);
    return w;
  }
  static TDateTime D(int a, int m, int d) { return EncodeDate(a, m, d); }
};

TEST_F(InventarioArquivo, ALineIsStoredWithItsMonthPossessionAccountAndProductOnceForEachCompany) {
  const std::string a = Arquivo({"P1,01/2024,10,2.5,0,25,0,,1.1.01", "\"P1\",\"01/2024\",4,1.25,0.9,5,1,,1.1.01,,5,000,0.45"});
  const std::string cRetrato =
      "select i.BDREFINV, i.BDCODPROD, i.BDQTDINV, i.BDVLRUNITINV, i.BDVLRTOTALINV, i.BDVLRICMS, i.BDBASEICMS, "
      "i.BDVLRICMSST, i.BDCODPOSSE, i.BDCODTPLA, i.BDCODTPLAREF, i.BDCODTIPO, c.BDCSTICMS from OKA_EMP_TMOVINV i "
      "left join OKA_BASE_TTABCSTICMS c on c.BDCODCSTICMS = i.BDCODCSTICMS where i.BDCODEMP = ";
  for (int wVez = 0; wVez < 2; ++wVez) {
    SCOPED_TRACE(wVez);
    const auto f = Importa(1, a, D(2024, 1, 1), D(2024, 1, 31));
    EXPECT_TRUE(FRevisou);
    EXPECT_EQ(Linhas(cRetrato + "1 order by i.BDQTDINV desc"),
              (std::vector<std::string>{"202401|701|10,00|2,5|25,00|0,00|-|-|1|1101|-|124|-",
                                        "202401|701|4,00|1,25|5,00|0,90|5,00|0,45|2|1101|-|124|000"}));
    // The second run stores nothing again: the review sets its rows aside as stored, each told.
    EXPECT_TRUE(FRetidas.empty()) << FRetidas.front();
    EXPECT_EQ(std::count_if(f.begin(), f.end(),
                            [](const std::string& m) { return m.find(": já existente na base!") != std::string::npos; }),
              wVez == 0 ? 0 : 2)
        << f.size();
    ConfereLivros();
  }
  // Company 2: its own product and the referential account of the text as written.
  Importa(2, a, D(2024, 1, 1), D(2024, 1, 31));
  EXPECT_EQ(Linhas(cRetrato + "2 order by i.BDQTDINV desc"),
            (std::vector<std::string>{"202401|702|10,00|2,5|25,00|0,00|-|-|1|-|77|124|-",
                                      "202401|702|4,00|1,25|5,00|0,90|5,00|0,45|2|-|77|124|000"}));
  EXPECT_EQ(teste::LinhasComoTexto(Con(), "select count(*) from OKA_EMP_TMOVINV where BDCODEMP = 1"),
            std::vector<std::string>{"2"});
  ConfereLivros();
}

TEST_F(InventarioArquivo, ShortAndUnreadableLinesAreRefusedWithTheirNumberAndAnUnknownProductIsTold) {
  std::unique_ptr<TImportacaoLancamentoInventarioMGR> m;
  const auto f = Importa(1,
                         Arquivo({"P1,01/2024,10,2.5,0,25,0,,1.1.01",
                                  "P1,01/2024,10,2.5,0",              // 5 values
                                  "",                                   // blank: nothing
                                  "P1,13/2024,10,2.5,0,25,0,,1.1.01",  // no such month
                                  "P1,01/2024,1O,2.5,0,25,0,,1.1.01",  // a letter O in the quantity
                                  "P1,01/2024,10,2.5,0,25,x,,1.1.01",  // possession
                                  "P9,01/2024,3,1,0,3,0,,1.1.01",      // a product the company lacks
                                  "P1,02/2024,10,2.5,0,25,0,,1.1.01"}),  // out of the period
                         D(2024, 1, 1), D(2024, 1, 31), &m);
  EXPECT_EQ(f, (std::vector<std::string>{
                   "Linha 2 do arquivo de inventário: 5 valores, o leiaute pede 9; a linha não foi importada.",
                   "Linha 4 do arquivo de inventário: referência \"13/2024\" não é um mês MM/AAAA; a linha não foi "
                   "importada.",
                   "Linha 5 do arquivo de inventário: Valor não numérico no campo quantidade: 1O; a linha não foi "
                   "importada.",
                   "Linha 6 do arquivo de inventário: Valor não numérico no campo indicador de posse: x; a linha não "
                   "foi importada.",
                   "Não foi possível vincular o produto da nota: 2"}))
      << f.size();
  EXPECT_EQ(m->GetLinhasLidas(), 8);
  // Unattended, the unknown product's row is not stored (nobody completes it in the review).
  EXPECT_EQ(Linhas("select BDCODPROD, BDQTDINV from OKA_EMP_TMOVINV where BDCODEMP = 1"),
            std::vector<std::string>{"701|10,00"});
  ConfereLivros();
}

TEST_F(InventarioArquivo, WithAScreenTheUnknownProductsRowReachesTheReviewWithoutProduct) {
  FSoRegistra = true;
  const auto f = Importa(1, Arquivo({"P1,01/2024,10,2.5,0,25,0,,", "P9,01/2024,3,1,0,3,0,,"}), D(2024, 1, 1),
                         D(2024, 1, 31), nullptr, tiaNenhum);
  EXPECT_EQ(f, std::vector<std::string>{"Não foi possível vincular o produto da nota: 2"});
  EXPECT_EQ(FNaRevisao, (std::vector<std::string>{"701|P1", "0|P9"}));
}

// Staged in the session, each row reaches the review with the product its code links to, as the
// product and as the linked one (the lowest of a code shared by two); a code the registry lacks is
// told and not staged.
TEST_F(InventarioArquivo, InTheSessionEachRowReachesTheReviewWithItsLinkedProduct) {
  SQL("INSERT INTO TCADPRO_VINC (BDCODEMP, BDCODPROD, BDDESCPROD, BDCODSAIDA) VALUES (1, '709', 'PORCA', 'P2')");
  SQL("INSERT INTO TCADPRO_VINC (BDCODEMP, BDCODPROD, BDDESCPROD, BDCODSAIDA) VALUES (1, '705', 'PORCA', 'P2')");
  FSoRegistra = true;
  std::unique_ptr<TImportacaoLancamentoInventarioMGR> m;
  const auto f = Importa(1, Arquivo({"P1,01/2024,10,2.5,0,25,0,,", "P9,01/2024,3,1,0,3,0,,", "P2,01/2024,7,2,0,14,0,,"}),
                         D(2024, 1, 1), D(2024, 1, 31), &m, tiaTrovo);
  ASSERT_TRUE(FRevisou);
  ASSERT_TRUE(m->GetInventario()->GetHugeFileForTpIntegracao());
  EXPECT_EQ(f, std::vector<std::string>{"Não foi possível vincular o produto da nota: 2"});
  EXPECT_EQ(Linhas("select BDCODPRODARQ, BDCODPROD, BDCODPRODVINC from TMP_OKA_EMP_TMOVINV_TEMP where BDSESSAO = " +
                   std::to_string(m->GetInventario()->GetSessaoImp()) + " order by 1"),
            (std::vector<std::string>{"P1|701|701", "P2|705|705"}));
}

TEST_F(InventarioArquivo, AnUnattendedRunStagedInTheSessionStoresWhatARunInMemoryStores) {
  // A run with a screen keeps its rows in memory for the review; an unattended one stages them in the
  // import session and links and checks them there. The same file gives the same rows (the keys
  // apart: each run takes new ones).
  SQL("INSERT INTO TTERCEIRO (BDCODTER, BDNOMETER, BDCGCTER, BDCODCID) VALUES (45, 'DEPOSITO TERCEIRO', "
      "'11.222.333/0001-81', 3550308)");
  SQL("INSERT INTO TCADPRO_VINC (BDCODEMP, BDCODPROD, BDDESCPROD, BDCODSAIDA) VALUES (1, '709', 'PORCA', 'P2')");
  SQL("INSERT INTO TCADPRO_VINC (BDCODEMP, BDCODPROD, BDDESCPROD, BDCODSAIDA) VALUES (1, '705', 'PORCA', 'P2')");
  // A shared observation serves the company too (letter case aside).
  SQL("INSERT INTO OKA_BASE_TOBSERVACAO (BDCODOBS, BDNOMEOBS, BDTIPOOBS) VALUES (900, 'Em poder de terceiro', 0)");
  const std::string a = Arquivo({"P1,01/2024,1.000,2.5,180,2500,0,,1.1.01,EM ESTOQUE PROPRIO",
                                 "P2,01/2024,12,10.125,0,121.50,1,11222333000181,1.1.01,EM PODER DE TERCEIRO,121.5,060,3.25",
                                 "P2,01/2024,7,2,0,14,2,11222333000181,1.1.01"});
  const std::string cRetrato =
      "select BDREFINV, BDCODPROD, BDQTDINV, BDVLRUNITINV, BDVLRTOTALINV, BDVLRICMS, BDBASEICMS, BDVLRICMSST, "
      "BDCODPOSSE, BDCODTER, BDCODTPLA, BDCODTPLAREF, BDCODCTA, BDCODCSTICMS, BDCODTIPO, BDCODOBS, BDCODSTATUSLAN "
      "from OKA_EMP_TMOVINV where BDCODEMP = 1 order by BDQTDINV";
  std::vector<std::string> wRetratos[2], wAchados[2];
  for (int wVez = 0; wVez < 2; ++wVez) {
    SCOPED_TRACE(wVez);
    SQL("DELETE FROM OKA_EMP_TMOVINV WHERE BDCODEMP = 1");
    std::unique_ptr<TImportacaoLancamentoInventarioMGR> m;
    wAchados[wVez] = Importa(1, a, D(2024, 1, 1), D(2024, 1, 31), &m, wVez == 0 ? tiaNenhum : tiaTrovo);
    EXPECT_TRUE(FRevisou);
    // Only the unattended run staged its rows in the session (none is left in memory).
    EXPECT_EQ(m->GetInventario()->GetHugeFileForTpIntegracao(), wVez == 1);
    if (wVez == 1) EXPECT_EQ(m->GetInventario()->RecordCount(), 0);
    wRetratos[wVez] = Linhas(cRetrato);
    ConfereLivros();
  }
  EXPECT_EQ(wRetratos[1], wRetratos[0]);
  EXPECT_EQ(wRetratos[1].size(), 3u);
  // The holder and the lowest product of the code shared by two are linked in the session too.
  EXPECT_EQ(Linhas("select count(*) from OKA_EMP_TMOVINV where BDCODEMP = 1 and BDCODTER = 45 and BDCODPROD = 705"),
            std::vector<std::string>{"2"});
  EXPECT_EQ(wAchados[1], wAchados[0]);
  // Each row names the observation of its text: the shared one, and one registered for the company by
  // the first run, which the second found.
  EXPECT_EQ(Linhas("select i.BDQTDINV, o.BDNOMEOBS, coalesce(o.BDCODEMP, 0) from OKA_EMP_TMOVINV i left join "
                   "OKA_BASE_TOBSERVACAO o on o.BDCODOBS = i.BDCODOBS where i.BDCODEMP = 1 order by 1"),
            (std::vector<std::string>{"1,00|EM ESTOQUE PROPRIO|1", "7,00|-|0", "12,00|Em poder de terceiro|0"}));
  EXPECT_EQ(Linhas("select count(*) from OKA_BASE_TOBSERVACAO"), std::vector<std::string>{"2"});
  EXPECT_EQ(Linhas("select count(*) from TMP_OKA_BASE_TOBSERVACAO_TEMP"), std::vector<std::string>{"0"});
  // Nothing of the run is left staged.
  EXPECT_EQ(Linhas("select count(*) from TMP_OKA_EMP_TMOVINV_TEMP where coalesce(BDINCONSISTENTE, 0) = 0"),
            std::vector<std::string>{"0"});
}

TEST_F(InventarioArquivo, WithoutAFirstDateEveryMonthUpToTheLastIsImported) {
  Importa(1, Arquivo({"P1,11/2023,1,1,0,1,0,,", "P1,01/2024,2,1,0,2,0,,", "P1,02/2024,3,1,0,3,0,,"}), TDateTime(),
          D(2024, 1, 31));
  EXPECT_EQ(Linhas("select BDREFINV, BDQTDINV from OKA_EMP_TMOVINV where BDCODEMP = 1 order by BDREFINV"),
            (std::vector<std::string>{"202311|1,00", "202401|2,00"}));
  ConfereLivros();
}

TEST_F(InventarioArquivo, TheProductConditionHoldsAtMost1499CodesPerGroupEachQuoted) {
  std::vector<std::string> wCodigos;
  for (int i = 0; i < 3000; ++i) wCodigos.push_back(std::to_string(i));
  wCodigos[5] = "O'BRIEN";
  const std::string c = TImportacaoLancamentoInventarioMGR::CondicaoVinculoProdutos(1, wCodigos).Texto();
  size_t wGrupos = 0;
  for (size_t p = c.find("BDCODPROD IN ("); p != std::string::npos; p = c.find("BDCODPROD IN (", p + 1)) ++wGrupos;
  EXPECT_EQ(wGrupos, 3u);
  EXPECT_NE(c.find("'O''BRIEN'"), std::string::npos);
  EXPECT_NE(c.find("'1497', '1498') OR BDCODPROD IN ('1499'"), std::string::npos) << c.substr(0, 200);
  EXPECT_NE(c.find("'2997') OR BDCODPROD IN ('2998', '2999'))"), std::string::npos);
  // The condition runs: the database reads it as it is (company 1's product 701 is among the codes).
  EXPECT_EQ(Con().ValorSQL("select count(*) from TCADPRO_VINC where " + c).AsInt64Def(), 1);
}

TEST_F(InventarioArquivo, ManyProductsAreCheckedAgainstTheRegistryInPartsAndNoneIsLost) {
  // 450 products: the check asks the registry a few hundred codes at a time.
  std::vector<std::string> l;
  Con().StartTransaction();
  for (int i = 1; i <= 450; ++i) {
    SQL("INSERT INTO TCADPRO_VINC (BDCODEMP, BDCODPROD, BDDESCPROD, BDCODSAIDA) VALUES (2, '" + std::to_string(9000 + i) +
        "', 'PRODUTO', 'Q" + std::to_string(i) + "')");
    l.push_back("Q" + std::to_string(i) + ",01/2024,1,1,0,1,0,,");
  }
  Con().Commit();
  l.push_back("Q999,01/2024,1,1,0,1,0,,");
  const auto f = Importa(2, Arquivo(l), D(2024, 1, 1), D(2024, 1, 31));
  EXPECT_EQ(f, std::vector<std::string>{"Não foi possível vincular o produto da nota: 451"});
  EXPECT_EQ(Linhas("select count(*), min(BDCODPROD), max(BDCODPROD) from OKA_EMP_TMOVINV where BDCODEMP = 2"),
            std::vector<std::string>{"450|9001|9450"});
  ConfereLivros();
}

}  // namespace ImportacaoInventarioArquivoTest_
}  // namespace escrita
