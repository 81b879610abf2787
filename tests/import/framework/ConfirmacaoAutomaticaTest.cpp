// Confirmations of unattended runs: the client-file integration records each inconsistency under
// its queued file (traced to the note's row, or by its "Arquivo" datum), numbered within the file,
// a batch replacing only its own earlier rows; the scheduler records its run's inconsistencies,
// numbered within the run, and marks the run, all or nothing; the capture service's confirmation
// goes to the module's facade only.

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "entries/headers/uLancamentoSaidaDB.h"
#include "entries/headers/uLancamentoServicoDB.h"
#include "import/framework/NotasEntradaTeste.h"
#include "import/framework/uImportacaoPadraoYK.h"
#include "import/framework/uUtilImportacao_Padrao_YK_Treeview.h"
#include "import/nfe/uXMLImportNFe.h"
#include "platform/kvt/Dialogos.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/controles/Importacao_TreeView_KVT.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/DAOFactory.h"
#include "support/BancoTeste.h"
#include "support/ConferenciaLivros.h"
#include "support/OrfaosDocumentos.h"

using namespace escrita;

namespace ConfirmacaoAutomaticaTest_ {

// A facade of the module whose confirmation towards the capture service is counted.
class TFacadeContada : public TImportacaoPadraoYK {
public:
  using TImportacaoPadraoYK::TImportacaoPadraoYK;
  int FConfirmacoes = 0;
  // The base implementation is not called, so the only effect of a confirmation here is the count.
  void ConfirmaNotasPulvo() override { ++FConfirmacoes; }
};

// Shared base of the tests: a database of its own for each test, helpers that queue files and
// stage rows, and queries turned into text for comparison. A test that stages entry notes calls
// NovaExecucao first, which sets FSessao, FNotas and H; until then they are null and Nota must not
// be called.
class ConfirmacaoAutomatica : public ::testing::Test {
protected:
  // Declared first, so destroyed last: the components FDono owns are released while the database
  // still exists.
  teste::TBancoTeste FBanco;
  std::unique_ptr<TComponent> FDono = std::make_unique<TComponent>(nullptr);
  TRespondedorRoteiro FRoteiro;
  // Built from FRoteiro in SetUp and declared after it, so it is destroyed before the responder it
  // was given.
  std::unique_ptr<TInstalaRespondedor> FInstala;

  // Owner of the components of the current run. FDono owns it, so the ones of earlier runs live
  // until the fixture is destroyed.
  TComponent* FSessao = nullptr;
  std::unique_ptr<teste::TNotasEntradaTeste> FNotas;
  // The manager inside FNotas, not owned through this pointer; it changes whenever NovaExecucao
  // replaces FNotas.
  TLancamentoEntradaMGR* H = nullptr;

  TConexaoBanco& Con() { return FBanco.Conexao(); }
  void SQL(const std::string& s) { Con().ExecSQL(s); }
  int64_t Valor(const std::string& s) { return Con().ValorSQL(s).AsInt64Def(); }
  // Turns each row into one string with its columns joined by "|". A null is written as "null", so
  // it stays distinct from empty text: in "1|2||0|0||null|Geral" the third and sixth columns are
  // empty and the seventh is null.
  std::vector<std::string> Linhas(const std::string& s) {
    std::vector<std::string> r;
    for (const auto& l : Con().ConsultaSQL(s)) {
      std::string t;
      for (size_t i = 0; i < l.size(); ++i) t += (i ? "|" : "") + (l[i].IsNull() ? std::string("null") : l[i].AsString());
      r.push_back(t);
    }
    return r;
  }

  void SetUp() override {
    FInstala = std::make_unique<TInstalaRespondedor>(FRoteiro);
    teste::CadastrosNotasEntrada(Con());
  }

  void ConfereLivros() {
    EXPECT_TRUE(teste::LivrosConferem(Con()));
    EXPECT_TRUE(teste::VinculosTemDono(Con()));
    const auto o = teste::OrfaosDocumentos(Con());
    EXPECT_TRUE(o.empty()) << teste::DescreveOrfaos(o);
  }

  // Gives the next run fresh managers. The new notes object is built before the assignment
  // releases the previous one, and H is then pointed at the new one, so a pointer to the old H
  // must not be kept across this call.
  void NovaExecucao() {
    FSessao = new TComponent(FDono.get());
    FNotas = std::make_unique<teste::TNotasEntradaTeste>(FSessao);
    H = FNotas->H;
  }
  void Nota(int prEmp, int prNumero) { FNotas->Nota(prEmp, prNumero); }

  // A queued file of the client-file integration.
  void Arquivo(int prEmp, int prOrdem, int prLote, const std::string& prCaminho, const std::string& prNovo) {
    // The paths go through Literal because they may hold an apostrophe, as "/cli/d'avila.xml"
    // does; put in raw, it would end the SQL string early.
    TTextoSQL w("INSERT INTO TINTEGRACAO_ARQ_CLIENTE (BDCODEMP, BDORDEM, BDLOTE, BDCAMINHO, BDNOVOCAMINHO) VALUES (");
    w << prEmp << ", " << prOrdem << ", " << prLote << ", ";
    w.Literal(prCaminho) << ", ";
    w.Literal(prNovo) << ")";
    SQL(w.Texto());
  }

  // Appends and posts one row with the given fields only. A field left out stays unset, which the
  // tests use: a header staged without BDCODTER is later expected to be recorded with null there.
  static void Linha(TDAOFactory* d, std::initializer_list<std::pair<const char*, Variant>> prValores) {
    d->Append();
    for (const auto& [c, v] : prValores) d->FN(c).SetAsVariant(v);
    d->Post();
  }

  static const char* kIncons;
};

// The order by company, file and number within the file makes the rows comparable with a fixed
// list.
const char* ConfirmacaoAutomatica::kIncons =
    "select BDCODEMP, BDORDEM, BDORDEMINCONS, BDINCONSISTENCIA, BDCATEGORIAINCONSISTENCIA, BDMOVIMENTO, BDNUMDOC, "
    "BDSERIE, BDDATAEMISSAO, BDCODTER, BDNOMETER from TINTEGRACAO_ARQ_CLIENTE_INCONS order by 1, 2, 3";

TEST_F(ConfirmacaoAutomatica, ClientFileRunRecordsTheInconsistentNoteUnderItsFileAndABatchReplacesOnlyItsRows) {
  // Both queue entries have the same paths and differ only in order and batch (order 1 in batch 7,
  // order 2 in batch 8), so the run must pick its file by batch as well as by path.
  Arquivo(1, 1, 7, "/cli/notas.xml", "/cli/proc/notas.xml");
  Arquivo(1, 2, 8, "/cli/notas.xml", "/cli/proc/notas.xml");
  // This row belongs to batch 7 through its order 1 and has to disappear; the next one belongs to
  // batch 8 through order 2 and has to survive both runs. Neither insert gives BDORDEMINCONS, yet
  // the surviving row is expected with number 1.
  SQL("INSERT INTO TINTEGRACAO_ARQ_CLIENTE_INCONS (BDCODEMP, BDORDEM, BDINCONSISTENCIA) VALUES (1, 1, 'antiga')");
  SQL("INSERT INTO TINTEGRACAO_ARQ_CLIENTE_INCONS (BDCODEMP, BDORDEM, BDINCONSISTENCIA) VALUES (1, 2, 'outro lote')");
  // The first run stages notes 501 and 666, the second 502 and 666. Note 666 is never stored, so
  // it can be staged again, and the second run also has to replace the rows the first one
  // recorded.
  for (int wRun = 1; wRun <= 2; ++wRun) {
    NovaExecucao();
    Nota(1, 500 + wRun);
    Nota(1, 666);
    auto* wFacade = new TImportacaoPadraoYK(FSessao);
    wFacade->FTipoImportacaoAutomatica = tiaIntegracaoArquivosCliente;
    // Each entry pairs a processed path with a text made of "3524" and a note number: in run 1,
    // 3524501 leads to outra.xml and 3524666 to notas.xml. Only notas.xml is queued, so items of
    // the other note have no file to be recorded under.
    wFacade->FDiretorioArquivos = {
        {"outra.xml", std::make_shared<TDadosXMLTorvane>(TDadosXMLTorvane{"/cli/proc/outra.xml", "3524" + std::to_string(500 + wRun)})},
        {"notas.xml", std::make_shared<TDadosXMLTorvane>(TDadosXMLTorvane{"/cli/proc/notas.xml", "3524666"})}};
    auto* wTela = new TfrImportacao_Padrao_TreeView_KVT(FSessao);
    auto* u = new teste::TRevisaoMarcaNota666(FSessao);
    u->SetSemTela(true);
    u->SetImportacaoPadrao(wFacade);
    u->SetTipoImportacaoAutomatica(tiaIntegracaoArquivosCliente);
    // Company and batch limit which earlier rows the run may replace; with batch 7 set here, the
    // row of batch 8 is out of its reach.
    u->SetCodEmpManutencao(1);
    u->SetLoteManutencao(7);
    wTela->SetUtil(u);
    wTela->SetListaObj({H});
    // Starts the run from the screen's import action, so the check, the storing and the
    // confirmation are exercised together rather than by calling the confirmation directly.
    wTela->spImportacaoClick();
    EXPECT_EQ(wTela->ImportacoesConfirmadas(), 1);
    EXPECT_EQ(Valor("select count(*) from OKA_EMP_TMOVENT where BDNUMDOCINI = " + std::to_string(500 + wRun)), 1);
    EXPECT_EQ(Valor("select count(*) from OKA_EMP_TMOVENT where BDNUMDOCINI = 666"), 0);
    // The earlier rows of batch 7 are gone; batch 8's row of the same file stays. Every row of the
    // file concerns note 666, numbered from 1; the items of the other note name a file not queued.
    EXPECT_EQ(Linhas("select BDCODEMP, BDORDEM, BDORDEMINCONS, BDINCONSISTENCIA, BDCATEGORIAINCONSISTENCIA, "
                     "BDMOVIMENTO, BDNUMDOC, BDSERIE, BDDATAEMISSAO, BDCODTER, BDNOMETER from "
                     "TINTEGRACAO_ARQ_CLIENTE_INCONS where BDINCONSISTENCIA starting with 'Nota 666' or BDORDEM = 2 order by BDORDEM"),
              (std::vector<std::string>{
                  "1|1|" + std::to_string(Valor("select count(*) from TINTEGRACAO_ARQ_CLIENTE_INCONS where BDORDEM = 1")) +
                      "|Nota 666: participante sem inscrição|2|0|666|1|05/03/2024|45|Fornecedor",
                  "1|2|1|outro lote|null|null|null|null|null|null|null"}))
        << "run " << wRun;
    // Looks at the rows of file 1 whatever their text, so an item of the other note recorded under
    // this file by mistake would show up as a second line.
    EXPECT_EQ(Linhas("select distinct BDNUMDOC, BDMOVIMENTO from TINTEGRACAO_ARQ_CLIENTE_INCONS where BDORDEM = 1"),
              std::vector<std::string>{"666|0"});
    // With the old rows removed, numbering starts again at 1 in the second run too, instead of
    // going on from the first run's last number.
    EXPECT_EQ(Valor("select min(BDORDEMINCONS) from TINTEGRACAO_ARQ_CLIENTE_INCONS where BDORDEM = 1"), 1);
    // Items whose file is not queued are not lost: they are kept in this list, each with its
    // file's path in front.
    EXPECT_FALSE(u->GetInconsistenciasSemArquivo().empty());
    for (const std::string& x : u->GetInconsistenciasSemArquivo())
      EXPECT_EQ(x.rfind("/cli/proc/outra.xml: ", 0), 0u) << x;
    // The path kept is the processed one (BDNOVOCAMINHO), not the path under which the file was
    // queued.
    EXPECT_EQ(u->wArquivoArqClientes, "/cli/proc/notas.xml");
    ConfereLivros();
  }
}

TEST_F(ConfirmacaoAutomatica, ClientFileMessagesWithoutKeyFindTheirFileByDatumAndAreNumberedWithinIt) {
  const std::string wAspas = "/cli/d'avila.xml";
  Arquivo(1, 1, 7, wAspas, "");
  Arquivo(1, 2, 7, "/cli/sped.txt", "");
  Arquivo(2, 1, 7, wAspas, "");  // another company's file of the same name
  auto* u = new TUtilImportacao_Padrao_YK_Treeview(FDono.get());
  TContextoImportacao c;
  c.CodEmpIntegracaoArquivos = 1;
  c.LoteIntegracaoArquivos = 7;
  // Stands in for the file of an item that has no "Arquivo" datum, so "Do SPED" below is expected
  // under order 2, the queue entry with this path.
  c.WP_NOMEARQUIVOSPED = "/cli/sped.txt";
  u->SetContexto(c);
  const nlohmann::json jAspas = {{"Arquivo", wAspas}};
  const nlohmann::json jFora = {{"Arquivo", "/cli/nao-enfileirado.xml"}};
  TInconsistencias_KVT* l = u->GetInconsistencias();
  // The items have no key, so the datum alone leads to the file and the note columns stay null.
  // The kind of item decides the recorded category: an attention gives 3, an informative 4 and an
  // error 2, while an error flagged ciRegistroDuplicado gives 1.
  l->Add_Atencao("Primeira", false, "", ciNenhum, &jAspas);
  l->Add_Informativo("Segunda", false, nullptr, ciNenhum, &jAspas);
  l->Add_Erro("Repetida", false, "", ciRegistroDuplicado, &jAspas);
  // Its path matches no queue entry of the batch, so it takes no number in any file and ends in
  // the list of items without a file.
  l->Add_Erro("Sem arquivo na fila", false, "", ciNenhum, &jFora);
  l->Add_Erro("Do SPED");
  u->confirmaNotasIntegracaoArquivosClientes();
  EXPECT_EQ(Linhas(kIncons), (std::vector<std::string>{
                                 "1|1|1|Primeira|3|null|null|null|null|null|null",
                                 "1|1|2|Segunda|4|null|null|null|null|null|null",
                                 "1|1|3|Repetida|1|null|null|null|null|null|null",
                                 "1|2|1|Do SPED|2|null|null|null|null|null|null"}));
  ASSERT_EQ(u->GetInconsistenciasSemArquivo().size(), 1u);
  EXPECT_NE(u->GetInconsistenciasSemArquivo()[0].find("Sem arquivo na fila"), std::string::npos);
  // Run again: the rows follow those of the file.
  u->confirmaNotasIntegracaoArquivosClientes();
  // A direct call to the confirmation removes nothing: the first call wrote numbers 1 to 3 for
  // this file and the second goes on with 4 to 6.
  EXPECT_EQ(Valor("select max(BDORDEMINCONS) from TINTEGRACAO_ARQ_CLIENTE_INCONS where BDCODEMP = 1 and BDORDEM = 1"), 6);
  // Company 2 has a queue entry with the same path and batch, so only the company in the context
  // keeps the rows out of it.
  EXPECT_EQ(Valor("select count(*) from TINTEGRACAO_ARQ_CLIENTE_INCONS where BDCODEMP = 2"), 0);
}

TEST_F(ConfirmacaoAutomatica, AnExitHeaderFromItsNodeIsMovement0AndFromItsSession1) {
  Arquivo(1, 1, 7, "/cli/saidas.xml", "");
  // This manager keeps the description of the exits' node, while the second one below is set up
  // with an import session. The two rows have different keys, 11 and 12, so each item can belong
  // to one manager only.
  auto* wNodo = TLancamentoSaidaMGR::CreateMgr(FDono.get(), true, true);
  wNodo->SetDescricaoTreeViewImportacao(nodo::cSaidas);
  Linha(wNodo, {{"BDCODEMP", Variant(1)}, {"BDCHAVE", Variant(11)}, {"BDNUMDOCINI", Variant(71)},
                {"BDSERIE", Variant("A")}, {"BDDATAEMISSAO", Variant(EncodeDate(2024, 4, 2))}, {"BDCODTER", Variant(45)},
                {"BDNOMETER", Variant("Cliente d'Ávila")}});
  auto* wSessao = TLancamentoSaidaMGR::CreateMgr(FDono.get(), true, true);
  wSessao->ConfiguraHugeFileForTpIntegracao(50);
  // The import session is set to the one ConfiguraHugeFileForTpIntegracao prepared, so that call
  // has to come first; GetSessaoImp is then used again when the session is set on the manager
  // after the row is posted.
  wSessao->SetSessaoImp(wSessao->GetSessaoHugeFile());
  wSessao->SetDescricaoTreeViewImportacao("Saídas da sessão");
  Linha(wSessao, {{"BDCODEMP", Variant(1)}, {"BDCHAVE", Variant(12)}, {"BDNUMDOCINI", Variant(72)},
                  {"BDSERIE", Variant("B")}, {"BDDATAEMISSAO", Variant(EncodeDate(2024, 4, 3))}});
  // The session is set and committed after the row is posted and before the confirmation runs,
  // which has to find key 12 in the session to fill in the note's columns.
  wSessao->SetSESSAO(wSessao->GetSessaoImp());
  wSessao->CommitRetanning();
  auto* u = new TUtilImportacao_Padrao_YK_Treeview(FDono.get());
  u->SetListaDAO({wNodo, wSessao});
  TContextoImportacao c;
  c.CodEmpIntegracaoArquivos = 1;
  c.LoteIntegracaoArquivos = 7;
  u->SetContexto(c);
  const nlohmann::json j = {{"Arquivo", "/cli/saidas.xml"}};
  TInconsistencias_KVT* l = u->GetInconsistencias();
  const TListaPK wDoNodo{{"BDCODEMP", Variant(1)}, {"BDCHAVE", Variant(11)}};
  const TListaPK wDaSessao{{"BDCODEMP", Variant(1)}, {"BDCHAVE", Variant(12)}};
  l->Add_Erro("Do nó", false, &wDoNodo, ciNenhum, &j);
  // The index is the item's position in the list, so the mark must follow the Add it belongs to.
  // The description has to equal the one set on the manager that holds the row.
  l->MarcaDescricaoNodo(0, nodo::cSaidas);
  l->Add_Erro("Da sessão", false, &wDaSessao, ciNenhum, &j);
  l->MarcaDescricaoNodo(1, "Saídas da sessão");
  u->confirmaNotasIntegracaoArquivosClientes();
  // Dates are recorded as day/month/year text, so 2 April 2024 becomes 02/04/2024. The session row
  // was staged without a participant, hence the two nulls at its end.
  EXPECT_EQ(Linhas(kIncons), (std::vector<std::string>{
                                 "1|1|1|Do nó|2|0|71|A|02/04/2024|45|Cliente d'Ávila",
                                 "1|1|2|Da sessão|2|1|72|B|03/04/2024|null|null"}));
}

TEST_F(ConfirmacaoAutomatica, PartnerServiceNotesGoOnThePartnerListUnlessTheyAlreadyExist) {
  namespace fs = std::filesystem;
  // The process id in the folder name keeps test processes running at the same time from sharing
  // files.
  const fs::path wPasta = fs::temp_directory_path() / ("conf_auto_" + std::to_string(::getpid()));
  fs::create_directories(wPasta);
  const std::string wArq = (wPasta / "parceiro.json").string();
  {
    // The inner block closes the stream, so the whole file is on disk before the confirmation
    // reads it.
    std::ofstream o(wArq);
    o << R"({"items":[{"number":"10","status":{"code":1}},{"number":"11","status":{"code":1}}]})" << "\n";
  }
  Arquivo(1, 1, 7, wArq, "");
  auto* S = TLancamentoServicoMGR::CreateMgr(FDono.get(), true, true);
  S->SetDescricaoTreeViewImportacao(nodo::cServicos);
  // BDTIPLAN decides the movement recorded for a service note: 0 here gives 3 for note 10, and 1
  // on the next row gives 4 for note 11.
  Linha(S, {{"BDCODEMP", Variant(1)}, {"BDCHAVE", Variant(21)}, {"BDNUMDOCINI", Variant(10)}, {"BDTIPLAN", Variant(0)}});
  Linha(S, {{"BDCODEMP", Variant(1)}, {"BDCHAVE", Variant(22)}, {"BDNUMDOCINI", Variant(11)}, {"BDTIPLAN", Variant(1)}});
  auto* wFacade = new TImportacaoPadraoYK(FDono.get());
  wFacade->FTipoImportacaoAutomatica = tiaIntegracaoArquivosCliente;
  wFacade->FTipoParceiro = TipNibo;
  wFacade->FContexto.CodEmpIntegracaoArquivos = 1;
  wFacade->FContexto.LoteIntegracaoArquivos = 7;
  auto* u = new TUtilImportacao_Padrao_YK_Treeview(FDono.get());
  u->SetImportacaoPadrao(wFacade);
  u->SetListaDAO({S});
  const nlohmann::json j = {{"Arquivo", wArq}};
  TInconsistencias_KVT* l = u->GetInconsistencias();
  const TListaPK k10{{"BDCODEMP", Variant(1)}, {"BDCHAVE", Variant(21)}};
  const TListaPK k11{{"BDCODEMP", Variant(1)}, {"BDCHAVE", Variant(22)}};
  // The text is what sets note 10 apart: its only item says that the entry already exists, so it
  // is recorded but kept off the partner list.
  l->Add_Erro("LANÇAMENTO DE SERVIÇO EXISTENTE no período", false, &k10, ciNenhum, &j);
  l->Add_Erro("Atividade municipal não encontrada", false, &k11, ciNenhum, &j);
  // Only item 0 is marked with its node. Item 1 carries no mark and is still expected to be traced
  // to note 11 through its key.
  l->MarcaDescricaoNodo(0, nodo::cServicos);
  u->confirmaNotasIntegracaoArquivosClientes();
  EXPECT_EQ(u->FListaInconsistentesParceiros, std::vector<std::string>{"11"});
  EXPECT_EQ(Linhas("select BDNUMDOC, BDMOVIMENTO from TINTEGRACAO_ARQ_CLIENTE_INCONS order by BDORDEMINCONS"),
            (std::vector<std::string>{"10|3", "11|4"}));
  fs::remove_all(wPasta);
}

// The inconsistency of a service note numbered beyond 32 bits (an NFS-e number of 15 digits, the
// year and a sequence) is recorded under its whole number.
TEST_F(ConfirmacaoAutomatica, AServiceNoteNumberedBeyond32BitsIsRecordedUnderItsWholeNumber) {
  Arquivo(1, 1, 7, "/cli/nfse.xml", "");
  auto* S = TLancamentoServicoMGR::CreateMgr(FDono.get(), true, true);
  S->SetDescricaoTreeViewImportacao(nodo::cServicos);
  // The number is given as text because 202400000000123 is far above 2147483647, the largest
  // 32-bit signed integer; handled as an int anywhere on the way, it would not come out whole.
  Linha(S, {{"BDCODEMP", Variant(1)}, {"BDCHAVE", Variant(21)}, {"BDNUMDOCINI", Variant("202400000000123")},
            {"BDTIPLAN", Variant(0)}});
  auto* wFacade = new TImportacaoPadraoYK(FDono.get());
  wFacade->FTipoImportacaoAutomatica = tiaIntegracaoArquivosCliente;
  wFacade->FContexto.CodEmpIntegracaoArquivos = 1;
  wFacade->FContexto.LoteIntegracaoArquivos = 7;
  auto* u = new TUtilImportacao_Padrao_YK_Treeview(FDono.get());
  u->SetImportacaoPadrao(wFacade);
  u->SetListaDAO({S});
  const nlohmann::json j = {{"Arquivo", "/cli/nfse.xml"}};
  TInconsistencias_KVT* l = u->GetInconsistencias();
  const TListaPK k{{"BDCODEMP", Variant(1)}, {"BDCHAVE", Variant(21)}};
  l->Add_Erro("Atividade municipal não encontrada", false, &k, ciNenhum, &j);
  l->MarcaDescricaoNodo(0, nodo::cServicos);
  u->confirmaNotasIntegracaoArquivosClientes();
  EXPECT_EQ(Linhas("select BDNUMDOC, BDMOVIMENTO, BDINCONSISTENCIA from TINTEGRACAO_ARQ_CLIENTE_INCONS"),
            std::vector<std::string>{"202400000000123|3|Atividade municipal não encontrada"});
}

// The review of a partner's client-file run whose check finds its two service notes inconsistent:
// note 10 exists already, note 11 lacks its municipal activity.
class TRevisaoParceiro : public TUtilImportacao_Padrao_YK_Treeview {
public:
  using TUtilImportacao_Padrao_YK_Treeview::TUtilImportacao_Padrao_YK_Treeview;
  // Path put into the "Arquivo" datum of each item; it must be set before the run starts, or the
  // items would not lead to the queued file.
  std::string FArquivo;

protected:
  // The inherited check runs first and may leave items of its own; this one then adds an error for
  // each service note and marks the note as inconsistent. The list is therefore not assumed to be
  // empty.
  void GetAposInconsistencia() override {
    TUtilImportacao_Padrao_YK_Treeview::GetAposInconsistencia();
    const nlohmann::json j = {{"Arquivo", FArquivo}};
    TInconsistencias_KVT* l = GetInconsistencias();
    for (TDAOFactory* d : GetListaDAO()) {
      if (d->GetDescricaoTreeViewImportacao() != nodo::cServicos) continue;
      for (d->First(); !d->Eof(); d->Next()) {
        const TListaPK k{{"BDCODEMP", d->FN("BDCODEMP").AsVariant()}, {"BDCHAVE", d->FN("BDCHAVE").AsVariant()}};
        // The count before the Add is the index of the item about to be added, so the mark below
        // reaches that item even when the inherited check has already added others.
        const int n = l->Count();
        l->Add_Erro(d->FN("BDNUMDOCINI").AsInteger() == 10 ? "Lançamento de serviço existente no período"
                                                          : "Atividade municipal não encontrada",
                    false, &k, ciNenhum, &j);
        l->MarcaDescricaoNodo(n, nodo::cServicos);
        // Acts on the row the dataset stands on, so it belongs inside the loop. The marked notes
        // are left out of the storing, which the test sees as an empty OKA_EMP_TMOVSER.
        SetDAOBDInconsistente(d, 1);
      }
    }
  }
};

// The copy that tells the partner which notes were processed is written with the run's commit: a
// run that fails after its check (a node the database refuses) stores nothing, records no
// inconsistency and writes no copy; the same run without that node stores its note and writes the
// copy: the note of the file the run did not hold marked processed, its two inconsistent notes not
// (note 10 also fails the service checks, not only for existing).
TEST_F(ConfirmacaoAutomatica, PartnerCopyIsWrittenOnlyWithTheCommit) {
  namespace fs = std::filesystem;
  const fs::path wPasta = fs::temp_directory_path() / ("conf_copia_" + std::to_string(::getpid()));
  // A folder left by an earlier process with the same id could hold a copy already and make the
  // existence checks below meaningless.
  fs::remove_all(wPasta);
  fs::create_directories(wPasta);
  const std::string wArq = (wPasta / "parceiro.json").string();
  const fs::path wCopia = wPasta / "Inconsistencias" / "parceiro.json";
  {
    std::ofstream o(wArq);
    o << R"({"items":[{"number":"10","status":{"code":1}},{"number":"11","status":{"code":1}},)"
         R"({"number":"12","status":{"code":1}}]})" << "\n";
  }
  Arquivo(1, 1, 7, wArq, "");
  // A stored note, whose key the failing node repeats.
  NovaExecucao();
  Nota(1, 300);
  auto* wPrimeira = new TUtilImportacao_Padrao_YK_Treeview(FSessao);
  wPrimeira->SetListaDAO({H});
  ASSERT_TRUE(wPrimeira->ExecutaImportacao());
  // The key is read back from the database because the failing row has to repeat the one the note
  // was really stored under.
  const int64_t wChave = Valor("select BDCHAVE from OKA_EMP_TMOVENT where BDNUMDOCINI = 300");
  ASSERT_GT(wChave, 0);

  NovaExecucao();
  Nota(1, 301);
  auto* S = TLancamentoServicoMGR::CreateMgr(FSessao, true, true);
  S->SetDescricaoTreeViewImportacao(nodo::cServicos);
  Linha(S, {{"BDCODEMP", Variant(1)}, {"BDCHAVE", Variant(21)}, {"BDNUMDOCINI", Variant(10)}, {"BDTIPLAN", Variant(0)}});
  Linha(S, {{"BDCODEMP", Variant(1)}, {"BDCHAVE", Variant(22)}, {"BDNUMDOCINI", Variant(11)}, {"BDTIPLAN", Variant(1)}});
  auto* wFalha = TDAOFactory::Create(FSessao, "dmYKEmpresaCadastro", "tbFalha", "OKA_EMP_TMOVENT", 0, tpIntegracao, "");
  // "first 0" opens the dataset with the table's columns and no rows. The two added null columns
  // give it the BDEDITCHAVE and BDALTERCHAVE fields, which the table itself is not relied on to
  // have.
  wFalha->CommandText("select first 0 t.*, cast(null as integer) as BDEDITCHAVE, cast(null as integer) as BDALTERCHAVE "
                      "from OKA_EMP_TMOVENT t");
  wFalha->SetDescricaoTreeViewImportacao("Outros");
  // Company 1 with the key of stored note 300: inserting it repeats an existing key, so the
  // database refuses the row while the run is storing, after the check has passed.
  Linha(wFalha, {{"BDCODEMP", Variant(1)}, {"BDCHAVE", Variant(static_cast<int>(wChave))}});
  auto* wFacade = new TImportacaoPadraoYK(FSessao);
  wFacade->FTipoImportacaoAutomatica = tiaIntegracaoArquivosCliente;
  wFacade->FTipoParceiro = TipNibo;
  wFacade->FContexto.CodEmpIntegracaoArquivos = 1;
  wFacade->FContexto.LoteIntegracaoArquivos = 7;
  auto* u = new TRevisaoParceiro(FSessao);
  u->FArquivo = wArq;
  u->SetSemTela(true);
  u->SetImportacaoPadrao(wFacade);
  u->SetTipoImportacaoAutomatica(tiaIntegracaoArquivosCliente);
  // The failing node stands last in the list, behind the valid note 301, so the test also shows
  // that the failure takes that note back.
  u->SetListaDAO({H, S, wFalha});
  EXPECT_ANY_THROW(u->ExecutaImportacao());
  EXPECT_FALSE(fs::exists(wCopia)) << "notes marked processed by a run that stored nothing";
  EXPECT_EQ(Valor("select count(*) from OKA_EMP_TMOVENT where BDNUMDOCINI = 301"), 0);
  EXPECT_EQ(Valor("select count(*) from TINTEGRACAO_ARQ_CLIENTE_INCONS"), 0);

  // Only the failing node is emptied; the other managers keep their staged rows, so the second
  // attempt runs on the same notes.
  wFalha->EmptyDataSetDao();
  // The check runs again in the second attempt and adds its items anew; without this the first
  // attempt's items would be there twice.
  u->GetInconsistencias()->Clear();
  ASSERT_TRUE(u->ExecutaImportacao()) << u->GetErroExecucao();
  EXPECT_EQ(Valor("select count(*) from OKA_EMP_TMOVENT where BDNUMDOCINI = 301"), 1);
  EXPECT_EQ(Valor("select count(*) from OKA_EMP_TMOVSER"), 0);
  ASSERT_TRUE(fs::exists(wCopia));
  std::ifstream c(wCopia);
  std::string wLinha;
  std::getline(c, wLinha);
  // Note 12, which the run did not hold, is the only one that gains "codrepro"; notes 10 and 11
  // come out exactly as they were in the source file.
  EXPECT_EQ(wLinha, R"({"items":[{"number":"10","status":{"code":1}},{"number":"11","status":{"code":1}},)"
                    R"({"number":"12","status":{"code":1,"codrepro":"799"}}]})");
  // Compared as a set, because neither the order of the list nor a note listed for more than one
  // item matters here.
  const std::set<std::string> wListados(u->FListaInconsistentesParceiros.begin(), u->FListaInconsistentesParceiros.end());
  EXPECT_EQ(wListados, (std::set<std::string>{"10", "11"}));
  // No file with the suffix ".gravando" may stay beside the finished copy.
  EXPECT_FALSE(fs::exists(wCopia.string() + ".gravando"));
  ConfereLivros();
  fs::remove_all(wPasta);
}

// Adds the scheduler's side to the fixture: two scheduled runs in the database and a context that
// points at the first. The context's schedule, company, plan and order must match an inserted row
// for the run to be marked.
class ConfirmacaoAgendador : public ConfirmacaoAutomatica {
protected:
  TContextoImportacao Contexto(int prTipoProcesso = 2) {
    TContextoImportacao c;
    c.WP_AGENDAMENTO = 5;
    c.WP_EMPRESA = 1;
    c.WP_PLANO_TROVO = 3;
    c.WP_ORDEM_AGENDAMENTO = 1;
    c.WP_TIPOPROCESSO_TORVANE = prTipoProcesso;
    c.WP_NOMEARQUIVOSPED = "/agenda/sped.txt";
    return c;
  }
  void SetUp() override {
    ConfirmacaoAutomatica::SetUp();
    // The two rows differ only in BDORDEMAGENDAMENTO, 1 and 2, so a confirmation that ignored the
    // order would mark both and be noticed.
    SQL("INSERT INTO PZN_EMP_TCONF_TORVANE (BDCODAGENDAMENTO, BDCODEMP, BDCODPLANOTROVO, BDORDEMAGENDAMENTO, "
        "BDTIPOPROCESSO, BDCODSTATUS) VALUES (5, 1, 3, 1, 2, 0)");
    SQL("INSERT INTO PZN_EMP_TCONF_TORVANE (BDCODAGENDAMENTO, BDCODEMP, BDCODPLANOTROVO, BDORDEMAGENDAMENTO, "
        "BDTIPOPROCESSO, BDCODSTATUS) VALUES (5, 1, 3, 2, 2, 0)");
  }
  static constexpr const char* kStatus = "select BDORDEMAGENDAMENTO, BDCODSTATUS from PZN_EMP_TCONF_TORVANE order by 1";
  static constexpr const char* kRegistros =
      "select BDORDEMAGENDAMENTO, BDCODARQ, BDARQ, BDMOVIMENTO, BDNRDOC, BDSERIE, BDREFERENCIA, BDINCONSISTENCIA "
      "from PZN_EMP_TCONF_TORVANEA order by 1, 2";
};

TEST_F(ConfirmacaoAgendador, WithoutInconsistenciesTheImportersAreMarkedAndTheStatusStays) {
  auto* wNFe = new TXMLImportNFe(FDono.get());
  // The importer owns this manager, and the review is given the manager only; marking the importer
  // therefore has to go through that owner.
  auto* S = TLancamentoSaidaMGR::CreateMgr(wNFe, true, true);
  auto* u = new TUtilImportacao_Padrao_YK_Treeview(FDono.get());
  u->SetListaDAO({S});
  u->SetContexto(Contexto());
  // The list is asked for but nothing is added, so the confirmation meets an empty one.
  u->GetInconsistencias();
  u->ConfirmarNotasTrovo();
  EXPECT_TRUE(wNFe->GetClickImportou());
  EXPECT_EQ(Linhas(kStatus), (std::vector<std::string>{"1|0", "2|0"}));
  EXPECT_EQ(Valor("select count(*) from PZN_EMP_TCONF_TORVANEA"), 0);
}

TEST_F(ConfirmacaoAgendador, ItemsAreNumberedWithinTheRunWhichIsMarkedAndAFailureWritesNothing) {
  auto* S = TLancamentoSaidaMGR::CreateMgr(FDono.get(), true, true);
  S->SetDescricaoTreeViewImportacao(nodo::cSaidas);
  Linha(S, {{"BDCODEMP", Variant(1)}, {"BDCHAVE", Variant(11)}, {"BDNUMDOCINI", Variant(71)},
            {"BDSERIE", Variant("A")}, {"BDDATAEMISSAO", Variant(EncodeDate(2024, 4, 2))}});
  auto* u = new TUtilImportacao_Padrao_YK_Treeview(FDono.get());
  u->SetListaDAO({S});
  u->SetContexto(Contexto());
  TInconsistencias_KVT* l = u->GetInconsistencias();
  const TListaPK k{{"BDCODEMP", Variant(1)}, {"BDCHAVE", Variant(11)}};
  l->Add_Erro("Saída d'Ávila sem natureza", false, &k);
  l->MarcaDescricaoNodo(0, nodo::cSaidas);
  l->Add_Erro("Geral");
  l->Add_Atencao("Outra geral");
  u->ConfirmarNotasTrovo();
  // The repeated call adds to the run's rows instead of replacing them: the same three items come
  // back numbered 4 to 6.
  u->ConfirmarNotasTrovo();
  // An item without a key is recorded with movement 0, document 0, an empty series and a null
  // date. The exit has movement 2 in this table, unlike the 0 or 1 recorded for client files.
  EXPECT_EQ(Linhas(kRegistros), (std::vector<std::string>{
                                    "1|1||2|71|A|02/04/2024|Saída d'Ávila sem natureza", "1|2||0|0||null|Geral",
                                    "1|3||0|0||null|Outra geral", "1|4||2|71|A|02/04/2024|Saída d'Ávila sem natureza",
                                    "1|5||0|0||null|Geral", "1|6||0|0||null|Outra geral"}));
  EXPECT_EQ(Linhas(kStatus), (std::vector<std::string>{"1|2", "2|0"}));

  // Another run of the schedule whose last text does not fit: nothing of it is written.
  auto* u2 = new TUtilImportacao_Padrao_YK_Treeview(FDono.get());
  TContextoImportacao c = Contexto();
  c.WP_ORDEM_AGENDAMENTO = 2;
  u2->SetContexto(c);
  u2->GetInconsistencias()->Add_Erro("Cabe");
  // The first item would fit on its own; the 5000 characters of this one do not fit the column.
  // Since the failure comes after a good item, the zero count below proves that the good one was
  // undone too, and the status of run 2 stays 0.
  u2->GetInconsistencias()->Add_Erro(std::string(5000, 'x'));
  EXPECT_ANY_THROW(u2->ConfirmarNotasTrovo());
  EXPECT_EQ(Valor("select count(*) from PZN_EMP_TCONF_TORVANEA where BDORDEMAGENDAMENTO = 2"), 0);
  EXPECT_EQ(Linhas(kStatus), (std::vector<std::string>{"1|2", "2|0"}));
}

TEST_F(ConfirmacaoAgendador, AServiceNoteNumberedBeyond32BitsIsRecordedUnderItsWholeNumber) {
  auto* S = TLancamentoServicoMGR::CreateMgr(FDono.get(), true, true);
  S->SetDescricaoTreeViewImportacao(nodo::cServicos);
  Linha(S, {{"BDCODEMP", Variant(1)}, {"BDCHAVE", Variant(12)}, {"BDNUMDOCINI", Variant("202400000000124")},
            {"BDSERIE", Variant("A")}, {"BDDATAEMISSAO", Variant(EncodeDate(2024, 4, 3))}, {"BDTIPLAN", Variant(1)}});
  auto* u = new TUtilImportacao_Padrao_YK_Treeview(FDono.get());
  u->SetListaDAO({S});
  u->SetContexto(Contexto());
  TInconsistencias_KVT* l = u->GetInconsistencias();
  const TListaPK k{{"BDCODEMP", Variant(1)}, {"BDCHAVE", Variant(12)}};
  l->Add_Erro("Atividade municipal não encontrada", false, &k);
  l->MarcaDescricaoNodo(0, nodo::cServicos);
  u->ConfirmarNotasTrovo();
  // A service note with BDTIPLAN 1 has movement 10 in the scheduler's table, where the client-file
  // table has 4 for the same kind.
  EXPECT_EQ(Linhas(kRegistros),
            std::vector<std::string>{"1|1||10|202400000000124|A|03/04/2024|Atividade municipal não encontrada"});
}

TEST_F(ConfirmacaoAgendador, TheCaptureServiceConfirmationGoesToTheModulesFacadeOnly) {
  auto* u = new TUtilImportacao_Padrao_YK_Treeview(FDono.get());
  u->ConfirmarNotasPulvo();  // no facade: nothing
  // A facade of another class, not a TImportacaoPadraoYK: it has to be refused with an error, not
  // passed over in silence as the missing facade was.
  auto* wOutra = new TImportacaoPadraoKVT(FDono.get());
  u->SetImportacaoPadrao(wOutra);
  try {
    u->ConfirmarNotasPulvo();
    // ADD_FAILURE records the failure without throwing, so the handler below does not swallow it.
    ADD_FAILURE() << "accepted another facade";
  } catch (const std::exception& e) {
    EXPECT_STREQ(e.what(), "TUtilImportacao_Padrao_YK_Treeview.ConfirmarNotasPulvo: FImportacaoPadrao não é um TImportacaoPadraoYK");
  }
  auto* wFacade = new TFacadeContada(FDono.get());
  u->SetImportacaoPadrao(wFacade);
  u->ConfirmarNotasPulvo();
  // Exactly one: the two earlier calls, with no facade and with the wrong one, did not reach this
  // object.
  EXPECT_EQ(wFacade->FConfirmacoes, 1);
}

}  // namespace ConfirmacaoAutomaticaTest_
