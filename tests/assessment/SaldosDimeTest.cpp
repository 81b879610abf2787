// DIME balances imported from another software's file: keys counted down from the server's block,
// quadros that do not accept balances, a malformed file writing nothing, and quadro 15 entries
// listed after their FUMDES row is gone.

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "assessment/config/uOKA_EMP_TSALDOGIA.h"
#include "platform/kvt/Dialogos.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/vcl/Edit_Date_Padrao_KVT.h"
#include "platform/vcl/StdCtrls.h"
#include "support/BancoTeste.h"

using namespace escrita;

// Runs balance files through TOKA_EMP_TSALDOGIASCMGR and checks the rows, messages and dialogs
// that come out. A test writes its text with Arquivo, gets a manager from Importador and passes
// FLista to collect the messages; Saldos and Mensagens then turn the outcome into text that is
// compared whole. FResp records the dialogs, so the absence of the success message can be checked
// as well. The last test leaves the import aside and works the quadro 15 manager on the same kind
// of database.
class SaldosDime : public ::testing::Test {
protected:
  // Declared first, so destroyed last: the components owned by FDono go while the connection still
  // exists.
  teste::TBancoTeste FBanco;
  std::unique_ptr<TComponent> FDono = std::make_unique<TComponent>(nullptr);
  TRespondedorRoteiro FResp;
  // Holds a reference to FResp, so it has to be declared after it and is destroyed before it.
  std::unique_ptr<TInstalaRespondedor> FInst = std::make_unique<TInstalaRespondedor>(FResp);
  TInconsistencias_KVT* FLista = nullptr;
  std::string FArquivo;

  TConexaoBanco& Con() { return FBanco.Conexao(); }
  void SQL(const std::string& s) { Con().ExecSQL(s); }
  long long Num(const std::string& s) { return Con().ValorSQL(s).AsInt64Def(); }

  void SetUp() override {
    FLista = new TInconsistencias_KVT(FDono.get());
    FArquivo = FBanco.Arquivo() + ".saldos.txt";
    SQL("insert into TEMPRESAS (BDCODEMP, BDNOMEMP) values (20, 'Loja')");
    SQL("insert into OKA_ESTADOS_TCONFDIMESC (BDCODCONFDIMESC, BDDESCCONF) values (3, 'DIME')");
    SQL("insert into OKA_ESTADOS_TCONFDIMEQ (BDCODQDIME, BDCLASSIFICACAO, BDTIPO, BDCODQDIMEPRINC, BDHABILITASALDO) "
        "values (30, '03.01', 1, 1, 'TRUE')");
    SQL("insert into OKA_ESTADOS_TCONFDIMEQ (BDCODQDIME, BDCLASSIFICACAO, BDTIPO, BDCODQDIMEPRINC, BDHABILITASALDO) "
        "values (40, '04.01', 1, 2, 'FALSE')");
    // Configuration, quadro, field, item. A file line names the item, not the field: "03,2,7" is
    // expected in quadro 30, item 2, hence field 302.
    for (const char* f : {"(3, 30, 301, 1)", "(3, 30, 302, 2)", "(3, 30, 303, 3)", "(3, 40, 402, 2)"})
      SQL(std::string("insert into OKA_ESTADOS_TCONFDIMEFORM (BDCODCONFDIMESC, BDCODQDIME, BDNUMCAMPODIME, BDNUMITEM) "
                      "values ") +
          f);
  }
  void TearDown() override { std::remove(FArquivo.c_str()); }

  // The temporary stream closes at the end of the statement, so the text is on disk before an
  // import opens the file. Opening truncates, so a second call in one test replaces the first
  // text.
  void Arquivo(const std::string& prTexto) { std::ofstream(FArquivo) << prTexto; }
  // An importing manager as the import screen builds it, with company 20, configuration 3, 03/2024.
  TOKA_EMP_TSALDOGIASCMGR* Importador(const char* prEmpresa = "20") {
    auto* m = TOKA_EMP_TSALDOGIASCMGR::CreateMgr(FDono.get(), true, true);
    auto* wConf = new TEdit(FDono.get());
    wConf->SetText("3");
    auto* wEmp = new TEdit(FDono.get());
    wEmp->SetText(prEmpresa);
    auto* wRef = new TEdit_Date_Padrao_KVT(FDono.get());
    // Switched to year and month before the value is given; 202403 is year * 100 + month.
    wRef->SetReferencia(true);
    wRef->SetData_AnoMesBD(202403);
    m->SetedCodConf(wConf);
    m->SetedCodEmp(wEmp);
    m->SetedReferencia(wRef);
    m->SelectDaos();
    return m;
  }
  // The first line of a file gets the highest key, so descending key order gives the rows back in
  // file order. Amounts lose trailing zeros: 100.50 reads "100.5".
  std::vector<std::string> Saldos() {
    std::vector<std::string> w;
    for (const auto& l :
         Con().ConsultaSQL("select BDCHAVE, BDCODQUADRO, BDNUMCAMPODIME, BDREFERENCIA, BDVALORSALDO from "
                           "OKA_EMP_TSALDOGIASC where BDCODEMP = 20 order by BDCHAVE desc"))
      w.push_back(l[0].AsStringDef() + " " + l[1].AsStringDef() + " " + l[2].AsStringDef() + " " + l[3].AsStringDef() +
                  " " + l[4].AsCurrency().ToString('.'));
    return w;
  }
  std::string Mensagens() {
    std::string w;
    for (int i = 0; i < FLista->Count(); ++i) w += FLista->Items(i).FMensagem + "\n";
    return w;
  }
};

TEST_F(SaldosDime, ThreeLinesTakeTheBlockKeysCountingDown) {
  // The third amount has four decimals and a sign, and both must survive the import.
  Arquivo("03,1,100.50\n03,2,7\n03,3,-0.0001\n");
  auto* m = Importador();
  ASSERT_TRUE(m->SetImportaArquivoBrisa(FArquivo, FLista)) << Mensagens();
  // The key block comes from the server, so the test fixes only the distances: K, K - 1 and K - 2
  // for lines one, two and three.
  const long long K = Num("select max(BDCHAVE) from OKA_EMP_TSALDOGIASC");
  EXPECT_EQ(Saldos(), (std::vector<std::string>{std::to_string(K) + " 30 301 202403 100.5",
                                                std::to_string(K - 1) + " 30 302 202403 7",
                                                std::to_string(K - 2) + " 30 303 202403 -0.0001"}));
  // ASSERT rather than EXPECT, because the next check indexes the first dialog.
  ASSERT_EQ(FResp.Dialogos().size(), 1u);
  EXPECT_EQ(FResp.Dialogos()[0].FMensagem, "Importação concluida com sucesso!");
  // The next import takes keys above these.
  Arquivo("03,1,1\n");
  ASSERT_TRUE(Importador()->SetImportaArquivoBrisa(FArquivo, FLista));
  EXPECT_GT(Num("select max(BDCHAVE) from OKA_EMP_TSALDOGIASC"), K);
}

TEST_F(SaldosDime, AFieldOfAQuadroThatTakesNoBalanceDoesNotExist) {
  // Item 2 of quadro 40 does exist in the form table. It is refused because that quadro has
  // BDHABILITASALDO 'FALSE', and the good line beside it is still written.
  Arquivo("03,1,10\n04,2,20\n");
  ASSERT_TRUE(Importador()->SetImportaArquivoBrisa(FArquivo, FLista));
  EXPECT_EQ(Mensagens(), "Configuração 3 - Quadro 04 - Item 2: Item não existente.\n");
  EXPECT_EQ(Saldos().size(), 1u);
  // A file with no valid line writes nothing and says no success.
  FResp = TRespondedorRoteiro();
  Arquivo("04,2,20\n");
  EXPECT_FALSE(Importador()->SetImportaArquivoBrisa(FArquivo, FLista));
  // The one row is what the first import left.
  EXPECT_EQ(Saldos().size(), 1u);
  EXPECT_TRUE(FResp.Dialogos().empty());
}

TEST_F(SaldosDime, AMalformedLineAnywhereWritesNothing) {
  struct {
    const char* Texto;
    const char* Mensagem;
  } wCasos[] = {
      {"03,1,10\n03,2\n", "Arquivo no formato inválido! Linha 2.\n"},
      {"03,1,0); DELETE FROM OKA_EMP_TSALDOGIASC; --\n", "Arquivo no formato inválido! Linha 1.\n"},
      {"03,1,10,50\n", "Arquivo no formato inválido! Linha 1.\n"},
      {"03,1,1e3\n03,x,1\n", "Arquivo no formato inválido! Linha 1.\nArquivo no formato inválido! Linha 2.\n"},
  };
  // The manager and file are new for each case, but the list is shared. Comparing all of Mensagens
  // therefore also requires an import to drop the messages of the one before.
  for (const auto& c : wCasos) {
    Arquivo(c.Texto);
    EXPECT_FALSE(Importador()->SetImportaArquivoBrisa(FArquivo, FLista)) << c.Texto;
    EXPECT_EQ(Mensagens(), c.Mensagem) << c.Texto;
    EXPECT_TRUE(Saldos().empty()) << c.Texto;
  }
  EXPECT_TRUE(FResp.Dialogos().empty());
}

TEST_F(SaldosDime, WithoutCompanyNothingIsRead) {
  // The line itself is valid, so the refusal can only come from company 0.
  Arquivo("03,1,10\n");
  EXPECT_FALSE(Importador("0")->SetImportaArquivoBrisa(FArquivo, FLista));
  EXPECT_EQ(Mensagens(), "Empresa e referência devem ser informadas para prosseguir com a importação!\n");
  EXPECT_TRUE(Saldos().empty());
}

TEST_F(SaldosDime, Quadro15EntriesAreListedWithTheirDescriptionsEvenWhenTheFundRowIsGone) {
  SQL("insert into TTIPO_CREDITO values (5, 'Crédito TTD', 2)");
  SQL("insert into OKA_BASE_TTABFUMDES (BDORDEMFUMDES, BDDESCRICAO) values (1, 'FUMDES 1')");
  auto* q = TOKA_EMP_TDIMEGERQ15MGR::CreateMgr(FDono.get(), true);
  q->Select_Edit(20);
  // Only fund 1 has a row in OKA_BASE_TTABFUMDES; the entry for fund 2 points at nothing, as it
  // would after a deletion.
  for (int wFumdes : {1, 2}) {
    q->Append();
    q->SetCODEMP(20);
    q->SetORDEM(q->GetChaveServidor(20, 0, 1));
    q->SetREFERENCIA(202403);
    q->SetCODTIPCRED(5);
    q->SetORDEMFUMDES(wFumdes);
    q->SetVLRFUMDES(Currency(100));
    q->Post();
  }
  // A second manager reads the entries back from the database, so the descriptions come from its
  // query and not from the rows just edited.
  auto* c = TOKA_EMP_TDIMEGERQ15MGR::CreateMgr(FDono.get(), false);
  c->Select_Consulta(20);
  // Both entries must be listed; a query that required a matching fund row would return one.
  ASSERT_EQ(c->RecordCount(), 2);
  c->First();
  EXPECT_EQ(c->FN("BDDESCFUMDES").AsString(), "FUMDES 1");
  EXPECT_EQ(c->FN("BDDESCDECIP").AsString(), "Crédito TTD");
  c->Next();
  EXPECT_TRUE(c->FN("BDDESCFUMDES").IsNull());
}
