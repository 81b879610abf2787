// Simples Nacional spreadsheets: the debit rows an import writes for exit items that annul
// transport services (nature, enrolment, configuration, validation, one row per item with the sum),
// the stored key of an item, the listing, the DAS check and the delete question of the review.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/kvt/Dialogos.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/SQLMGR.h"
#include "simples/uImportacaoPlanilhaSNDebCred.h"
#include "simples/uOKA_EMP_TPLANILHASNCREDDBMGR.h"
#include "simples/uOKA_EMP_TPLANILHASNDEBDBMGR.h"
#include "support/BancoTeste.h"

using namespace escrita;

namespace {

// Drives the debit writer against a test database and checks the staged rows, the messages and the
// stored results. SetUp registers the companies and the per-plan nature configurations, then hands
// the writer its company query, message list and debit manager. Item plays one exit item: it
// resets the writer, fills its fields and calls SetRegistro, which either writes or adds to a row
// in FDebito, adds a message to FLista, or does neither. The last cases leave the writer aside or
// use it just for setup, and exercise the debit and credit managers on stored rows, the DAS check
// and the delete question.
class PlanilhaSN_T40 : public ::testing::Test {
protected:
  teste::TBancoTeste FBanco;
  // Owner of the managers created in SetUp, which is why they are kept as raw pointers and not
  // deleted here. Members are destroyed in reverse order, so FEscritor goes before this owner and
  // FBanco goes last, after the objects that were created while it was open.
  std::unique_ptr<TComponent> FDono = std::make_unique<TComponent>(nullptr);
  TRespondedorRoteiro FResp;
  // Declared after FResp because it holds on to that responder; reverse destruction uninstalls it
  // while FResp still exists.
  std::unique_ptr<TInstalaRespondedor> FInst;
  TSQLMGR* FEmpresas = nullptr;
  TInconsistencias_KVT* FLista = nullptr;
  TOKA_EMP_TPLANILHASNDEBMGR* FDebito = nullptr;
  std::unique_ptr<TImportacaoPlanilhaSNDebito> FEscritor;

  // Runs one statement on the test connection; the fixture rows below go in this way, without
  // passing through the managers.
  void Sql(const std::string& s) { FBanco.Conexao().ExecSQL(s); }

  void SetUp() override {
    FInst = std::make_unique<TInstalaRespondedor>(FResp);
    // Company 1 has enrolment 1 and configuration plan 2, so its items can yield debit rows.
    // Company 2, next, has enrolment 3 and no plan, and serves as the company whose items are
    // ignored.
    Sql("INSERT INTO TEMPRESAS (BDCODEMP, BDNOMEMP, BDCODENQFED, BDCOMERCIO, BDCODPLANOCONFSN) "
        "VALUES (1, 'Optante', 1, 'TRUE', 2)");
    Sql("INSERT INTO TEMPRESAS (BDCODEMP, BDNOMEMP, BDCODENQFED, BDCOMERCIO) VALUES (2, 'Normal', 3, 'TRUE')");
    // UPDATE OR INSERT is used for the base registries so that the setup works whether or not the
    // code is already registered.
    Sql("UPDATE OR INSERT INTO OKA_BASE_TATIVIDADE_SN (BDCODATIVSIMPNAC, BDDESCATIV) VALUES (1, 'Comércio')");
    Sql("UPDATE OR INSERT INTO OKA_BASE_TCADBASESN (BDCODBASESN, BDDESC, BDCODATIVSIMPNAC) VALUES (7, 'Anulação', 1)");
    Sql("UPDATE OR INSERT INTO OKA_BASE_TCADTIPOIMPOSTO (BDCODTIPOIMPOSTO, BDDESCTIPOIMP) VALUES (31, 'PIS normal')");
    // Plan 2: 5206001 with base 7 (PIS type 31); 6206000 without a base. Plan 1 (not the
    // company's) has a base for 6206000.
    Sql("INSERT INTO OKA_BASE_TNATOPCONFSN (BDCODPLANOCONFSN, BDCODNAT, BDCODATIVSIMPNAC, BDCODCONFSN, BDCODBASESN) "
        "VALUES (2, 5206001, 1, 1, 7)");
    Sql("INSERT INTO OKA_BASE_TNATOPCONFSN_TRIB (BDCODPLANOCONFSN, BDCODNAT, BDCODATIVSIMPNAC, BDCODCONFSN, "
        "BDORDEMTRIB, BDCODIMPOSTO, BDCODTIPOIMPOSTO) VALUES (2, 5206001, 1, 1, 1, 1, 31)");
    Sql("INSERT INTO OKA_BASE_TNATOPCONFSN (BDCODPLANOCONFSN, BDCODNAT, BDCODATIVSIMPNAC, BDCODCONFSN, BDCODBASESN) "
        "VALUES (2, 6206000, 1, 2, NULL)");
    Sql("INSERT INTO OKA_BASE_TNATOPCONFSN (BDCODPLANOCONFSN, BDCODNAT, BDCODATIVSIMPNAC, BDCODCONFSN, BDCODBASESN) "
        "VALUES (1, 6206000, 1, 3, 7)");
    FEmpresas = TSQLMGR::CreateMgr(FDono.get());
    // Runs after the company inserts, so the result holds companies 1 and 2. A case that adds a
    // company later has to open the query again before the writer can find it.
    FEmpresas->CommandText("select * from SP_CONSULTAEMPRESAS_SIS(202403, 0, 0)", eaOpen);
    FLista = new TInconsistencias_KVT(FDono.get());
    FDebito = TOKA_EMP_TPLANILHASNDEBMGR::CreateMgr(FDono.get(), false, true);
    FEscritor = std::make_unique<TImportacaoPlanilhaSNDebito>(FDono.get());
    // The writer reads companies from the first object, reports to the second and stages rows in
    // the third, so all three are attached before any item is handed over.
    FEscritor->SetDAOEmpresa(FEmpresas);
    FEscritor->SetInconsistencias(FLista);
    FEscritor->SetDaoPlanilhaSNDeb(FDebito);
  }

  // One exit item handed to the writer as the exit-item writer does.
  void Item(int prEmp, int prNat, const char* prValor, int prChave = 10, int prOrdem = 1,
            const std::string& prUF = "PR") {
    // Clears what the previous item left. Without this, an item with a missing field would inherit
    // the old value: the "#" case below would keep the "PR" of the item before it and raise no
    // message.
    FEscritor->InicializaVariaveis();
    FEscritor->SetCODEMP_Lay(prEmp);
    FEscritor->SetREFERENCIA_Lay(202403);
    FEscritor->SetVALORDEB_Lay(Currency(std::stod(prValor)));
    FEscritor->SetCHAVE_Lay(prChave);
    FEscritor->SetORDEM_Lay(prOrdem);
    FEscritor->SetCODNATOP_Lay(prNat);
    // "#" is a marker for this helper alone: it leaves the state unset, as opposed to passing some
    // other state to the writer.
    if (prUF != "#") FEscritor->SetUF_Lay(prUF);
    // Comes last because it judges the fields set above and writes the row or the message.
    FEscritor->SetRegistro();
  }
  // Copies the message texts in the order they were added, so a case can compare the whole list at
  // once, count and sequence included.
  std::vector<std::string> Mensagens() const {
    std::vector<std::string> w;
    for (const auto& i : FLista->Itens()) w.push_back(i.FMensagem);
    return w;
  }
};

// A row needs both a transport annulment nature and a company that opts. 5102000 in company 1
// fails the first condition and 5206001 in company 2 the second; both are passed over without a
// message, since neither is an error of the spreadsheet.
TEST_F(PlanilhaSN_T40, SoNaturezasDeAnulacaoDeTransporteDeOptantes) {
  struct Caso {
    int Emp, Nat;
    int Linhas;
  };
  for (const Caso& c : {Caso{1, 5102000, 0}, Caso{2, 5206001, 0}, Caso{1, 5206001, 1}}) {
    SCOPED_TRACE(std::to_string(c.Emp) + "/" + std::to_string(c.Nat));
    // Each case starts from no rows and no messages, so the expected count is that of the case
    // alone and not a running total.
    FDebito->EmptyDataSetDao();
    FLista->Clear();
    Item(c.Emp, c.Nat, "10");
    EXPECT_EQ(FDebito->RecordCount(), c.Linhas);
    EXPECT_TRUE(Mensagens().empty());
  }
  // The last three digits do not matter here: 7206123 is accepted although only 5206001 has been
  // configured. An entry nature such as 1206000 is refused even though it shares the digits 206.
  EXPECT_TRUE(TOKA_EMP_TPLANILHASNDEBMGR::CFOPAnulacaoTransporte(7206123));
  EXPECT_FALSE(TOKA_EMP_TPLANILHASNDEBMGR::CFOPAnulacaoTransporte(1206000));
}

// Rows are identified by company, exit key and item order. The first two calls share 1/10/1 and
// are summed, 10 + 5.25 = 15.25; the third has order 2 and gets its own row, which makes two rows
// from three calls.
TEST_F(PlanilhaSN_T40, OMesmoItemDuasVezesDaUmaLinhaComASoma) {
  Item(1, 5206001, "10");
  Item(1, 5206001, "5.25");
  Item(1, 5206001, "1", 10, 2);
  ASSERT_EQ(FDebito->RecordCount(), 2);
  // SearchKey also moves the dataset to the row it finds, and the getters below read that row. The
  // ASSERT stops the case before they could read another one.
  ASSERT_TRUE(FDebito->SearchKey("BDCODEMP;BDCHAVE;BDORDEM", {Variant(1), Variant(10), Variant(1)}));
  EXPECT_EQ(FDebito->GetVALORDEB(), Currency(15.25));
  EXPECT_GT(FDebito->GetCODPLASN(), 0);
  EXPECT_EQ(FDebito->GetREFERENCIA(), 202403);
  // Base, activity and PIS type were not handed over by the item; they come from the configuration
  // of 5206001 in plan 2 of the company.
  EXPECT_EQ(FDebito->GetCODBASESN(), 7);
  EXPECT_EQ(FDebito->GetCODATIVSIMPNAC(), 1);
  EXPECT_EQ(FDebito->GetCODTIPOIMPPIS(), 31);
  // The item gave the abbreviation "PR"; the row keeps the state as a code.
  EXPECT_EQ(FDebito->GetCODUF(), 18);
  EXPECT_EQ(FDebito->FieldByName("BDDESC").AsString(), "Anulação");
  EXPECT_TRUE(FDebito->FieldByName("BDCHAVEDARF").IsNull());
  // Kept before the next search moves the dataset, to show that the row of order 2 received a key
  // of its own.
  const int wChave1 = FDebito->GetCODPLASN();
  ASSERT_TRUE(FDebito->SearchKey("BDCODEMP;BDCHAVE;BDORDEM", {Variant(1), Variant(10), Variant(2)}));
  EXPECT_NE(FDebito->GetCODPLASN(), wChave1);
  EXPECT_TRUE(Mensagens().empty());
  // Staged in the import session without the display columns.
  FDebito->CommitRetanning();
  // 15.25 of the first row plus 1 of the second. Filtering by BDSESSAO ties the sum to the import
  // session of this manager.
  EXPECT_DOUBLE_EQ(FBanco.Conexao()
                       .ValorSQL("SELECT SUM(BDVALORDEB) FROM TMP_OKA_EMP_TPLANILHASNDEB_TEMP WHERE BDSESSAO = " +
                                 std::to_string(FDebito->GetSessaoImp()))
                       .AsFloat(),
                   16.25);
  // Committing the exits of the session carries the debit rows of the exit along with it.
  const std::string wSessao = std::to_string(FDebito->GetSessaoImp());
  // The debit rows point to exit 10 of company 1, so the header of that exit must be staged under
  // the same session for the commit to take them along.
  Sql("INSERT INTO TMP_OKA_EMP_TMOVSAI_TEMP (BDSESSAO, BDCODEMP, BDCHAVE) VALUES (" + wSessao + ", 1, 10)");
  Sql("EXECUTE PROCEDURE SP_COMMIT_IMP_SAIDA(" + wSessao + ", 0, 0)");
  EXPECT_DOUBLE_EQ(
      FBanco.Conexao().ValorSQL("SELECT SUM(BDVALORDEB) FROM OKA_EMP_TPLANILHASNDEB WHERE BDCODEMP = 1 AND BDCHAVE = 10").AsFloat(),
      16.25);
  // The commit moves the rows: once they are in the permanent table, none may remain staged to be
  // committed again.
  EXPECT_EQ(FBanco.Conexao().ValorSQL("SELECT COUNT(*) FROM TMP_OKA_EMP_TPLANILHASNDEB_TEMP").AsInteger(), 0);
}

// A configuration looked up for one company must not answer for another company with the same
// nature, because the plan differs per company. Company 3 goes first so that a lookup remembered
// by nature alone would wrongly give company 1 a row.
TEST_F(PlanilhaSN_T40, ConfiguracaoDaNaturezaLembradaPorEmpresa) {
  // Company 3 opts too, under plan 1, where 6206000 has a base; company 1's plan 2 has none.
  Sql("INSERT INTO TEMPRESAS (BDCODEMP, BDNOMEMP, BDCODENQFED, BDCOMERCIO, BDCODPLANOCONFSN) "
      "VALUES (3, 'Outra optante', 1, 'TRUE', 1)");
  FEmpresas->CommandText("select * from SP_CONSULTAEMPRESAS_SIS(202403, 0, 0)", eaOpen);
  Item(3, 6206000, "10", 10, 1);
  ASSERT_EQ(FDebito->RecordCount(), 1);
  // The same nature in company 1 of the same run: company 3's configuration is not taken.
  Item(1, 6206000, "10", 11, 1);
  EXPECT_EQ(FDebito->RecordCount(), 1);
  // The row count alone could hide a replaced row, so the key of company 1 is searched too.
  EXPECT_FALSE(FDebito->SearchKey("BDCODEMP;BDCHAVE;BDORDEM", {Variant(1), Variant(11), Variant(1)}));
  EXPECT_EQ(Mensagens().size(), 1u);
}

// Two failures are told apart: 6206000 is configured in plan 2 but has no base, while 7206000 is
// not configured there at all. Each item adds its message again, so two items of 6206000 give two
// equal lines.
TEST_F(PlanilhaSN_T40, ConfiguracaoSemBaseOuAusenteAvisaACadaItem) {
  Item(1, 6206000, "10", 10, 1);
  Item(1, 6206000, "10", 10, 2);
  Item(1, 7206000, "10", 10, 3);
  EXPECT_EQ(FDebito->RecordCount(), 0);
  const std::string wSemBase =
      "Configuração de lançamento simples nacional na atividade 1 para a CFOP 6.206-000, sem \"base\" informada.";
  // The second text has two spaces after "atividade" because no configuration was found to supply
  // an activity number.
  EXPECT_EQ(Mensagens(), (std::vector<std::string>{
                             wSemBase, wSemBase,
                             "Não existe configuração de lançamento simples nacional na atividade  para a CFOP "
                             "7.206-000."}));
  // These count as informative messages, whereas a missing field counts as attention.
  EXPECT_EQ(FLista->CountInformativo(), 3);
  EXPECT_EQ(TImportacaoPlanilhaSNPadrao::FormataNatureza(5933000), "5.933-000");
  EXPECT_EQ(TImportacaoPlanilhaSNPadrao::FormataReferencia(202403), "03/2024");
}

// Each of the first five items lacks exactly one field, so each message names one cause, in call
// order. The sixth names a company that is not in the query and is dropped in silence: six items,
// five messages, no rows.
TEST_F(PlanilhaSN_T40, CampoFaltandoEAtencaoENadaGravado) {
  Item(1, 5206001, "0");
  Item(1, 5206001, "10", 10, 1, "#");
  Item(1, 5206001, "10", 0, 1);
  Item(1, 5206001, "10", 10, 0);
  Item(0, 5206001, "10");
  Item(3, 5206001, "10");  // a company the data object does not hold
  // Activity and base appear as 0 in the shared prefix, although the nature does have a
  // configuration.
  const std::string p = "Lançamento referência: 03/2024, atividade: 0, base: 0";
  EXPECT_EQ(Mensagens(), (std::vector<std::string>{
                             p + " - Valor não informado no lançamento!",
                             p + " - Estado não informado no lançamento!",
                             p + " - Chave do lançamento de saída não informada no lançamento!",
                             p + " - Ordem do lançamento de saída não informada no lançamento!",
                             p + " - Empresa não informada no lançamento!",
                         }));
  EXPECT_EQ(FLista->CountAtencao(), 5);
  EXPECT_EQ(FDebito->RecordCount(), 0);
}

// Rows are inserted straight into the permanent tables, so this covers what the managers read back
// and not what the writer stages.
TEST_F(PlanilhaSN_T40, ChaveGravadaConsultaEDAS) {
  Sql("INSERT INTO OKA_EMP_TMOVSAIITENS (BDCODEMP, BDCHAVE, BDORDEM, BDCODNAT) VALUES (1, 10, 1, '5206001')");
  Sql("INSERT INTO OKA_EMP_TPLANILHASNDEB (BDCODEMP, BDCODPLASN, BDREFERENCIA, BDVALORDEB, BDCODUF, BDCHAVE, BDORDEM, "
      "BDCODBASESN, BDCODATIVSIMPNAC, BDCODTIPOIMPPIS) VALUES (1, 44, 202403, 12.5, 18, 10, 1, 7, 1, 31)");
  Sql("INSERT INTO OKA_EMP_TPLANILHASNCRED (BDCODEMP, BDCODPLASN, BDREFERENCIA, BDVALORCRED) VALUES (1, 5, 202402, 3)");
  EXPECT_EQ(TOKA_EMP_TPLANILHASNDEBMGR::GetCODPLASNLancamento(FDono.get(), 1, 10, 1), 44);
  // Zero means that the item has no stored debit; exit 10 has one for order 1 only.
  EXPECT_EQ(TOKA_EMP_TPLANILHASNDEBMGR::GetCODPLASNLancamento(FDono.get(), 1, 10, 2), 0);

  std::unique_ptr<TOKA_EMP_TPLANILHASNDEBMGR> d(TOKA_EMP_TPLANILHASNDEBMGR::CreateMgr(nullptr, false, false));
  d->GetConsulta(1);
  ASSERT_EQ(d->RecordCount(), 1);
  // Only codes are stored in the debit row. The listing brings the state abbreviation, the
  // descriptions and, from the exit item, the nature.
  EXPECT_EQ(d->FieldByName("BDSIGLAUF").AsString(), "PR");
  EXPECT_EQ(d->FieldByName("BDCODNAT").AsString(), "5206001");
  EXPECT_EQ(d->FieldByName("BDDESCTIPOIMPPIS").AsString(), "PIS normal");
  EXPECT_EQ(d->FieldByName("BDDESC").AsString(), "Anulação");
  EXPECT_EQ(d->FieldByName("BDDESCATIV").AsString(), "Comércio");
  std::unique_ptr<TOKA_EMP_TPLANILHASNCREDMGR> c(TOKA_EMP_TPLANILHASNCREDMGR::CreateMgr(nullptr, false));
  c->GetConsulta(1);
  ASSERT_EQ(c->RecordCount(), 1);
  EXPECT_EQ(c->GetVALORCRED(), Currency(3));
  // Key 5 is taken by the row inserted above, so the next key for company 1 has to lie beyond it.
  EXPECT_GT(c->GetCODPLASNServidor(1), 5);

  // A guide of another tax does not lock the month; a DAS does, with the message.
  Sql("INSERT INTO TIMPOSTO (BDCODIMP, BDDESCIMP, BDDOCARRECADACAO) VALUES (1, 'IRPJ', 1)");
  Sql("INSERT INTO TIMPOSTO (BDCODIMP, BDDESCIMP, BDDOCARRECADACAO) VALUES (2, 'DAS', 11)");
  Sql("INSERT INTO TDARFPADRAO (BDCODEMP, BDCHAVEDARF, BDREFERENCIA, BDCODIMP) VALUES (1, 1, 202403, 1)");
  EXPECT_FALSE(d->GetImpostodoMes(202403, 1));
  Sql("INSERT INTO TDARFPADRAO (BDCODEMP, BDCHAVEDARF, BDREFERENCIA, BDCODIMP) VALUES (1, 2, 202403, 2)");
  EXPECT_TRUE(d->GetImpostodoMes(202403, 1));
  // The lock is per reference: the DAS of 03/2024 does not hold back 04/2024. The single dialog
  // counted below also proves that the two negative answers showed nothing.
  EXPECT_FALSE(d->GetImpostodoMes(202404, 1));
  ASSERT_EQ(FResp.Dialogos().size(), 1u);
  EXPECT_EQ(FResp.Dialogos()[0].FMensagem,
            "Já existe um ^D^A^S emitido nessa refêrencia para esta empresa,\r portanto não pode ser modificado este "
            "lançamento!");
}

// The staged debit is removed only if the user confirms. The item under review is read from a
// dataset that supplies company, exit key and order.
TEST_F(PlanilhaSN_T40, ExclusaoDoDebitoDoItemNaRevisao) {
  Item(1, 5206001, "10", 10, 1);
  std::unique_ptr<TSQLMGR> wItem(TSQLMGR::CreateMgr(nullptr));
  // rdb$database holds a single row in Firebird, so this yields one item, 1/10/1, matching the
  // debit staged above.
  wItem->CommandText("select 1 as BDCODEMP, 10 as BDCHAVE, 1 as BDORDEM from rdb$database", eaOpen);
  // mrNo has to come first: it leaves the row in place for the mrYes pass, which would otherwise
  // have nothing to ask about.
  for (TModalResult r : {mrNo, mrYes}) {
    // A new responder per pass starts with no recorded dialogs, so exactly one question is counted
    // each time.
    TRespondedorRoteiro wResp{r};
    TInstalaRespondedor wInst(wResp);
    TOKA_EMP_TPLANILHASNDEBMGR::DeleteLancamentoDebitoSimplesNacional(FDebito, wItem.get());
    ASSERT_EQ(wResp.Dialogos().size(), 1u);
    EXPECT_EQ(wResp.Dialogos()[0].FMensagem,
              "Existe lançamento de débito no simples nacional para o lançamento de saída chave: 10, ordem: 1\r"
              "Deseja excluir lançamento de débito da importação?");
    EXPECT_EQ(FDebito->RecordCount(), r == mrYes ? 0 : 1);
  }
}

}  // namespace
