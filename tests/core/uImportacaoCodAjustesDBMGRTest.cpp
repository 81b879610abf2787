// Import of the official adjustment-code files on small fixture files: routing of each line by
// code length and third character to its registry and the boxes checked, update-or-insert by
// code and start, lines out of layout skipped and reported, E115 files with the GIA field of Rio
// Grande do Sul, origin 0 (set of SPED tables) against origin 1 (code tables), and a failing
// script reported and named in the final message.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/uImportacaoCodAjustesDBMGR.h"
#include "platform/kvt/Dialogos.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/ObjListaDAOConsulta.h"
#include "platform/vcl/CheckBox_Padrao_KVT.h"
#include "support/BancoTeste.h"

using namespace escrita;

namespace {

// ESCRITA_FIXTURES_DIR comes from the build, so the tests do not depend on the working directory.
// The messages checked below quote the bare file name, not this full path.
std::string ArquivoCodAju(const char* prNome) {
  return std::string(ESCRITA_FIXTURES_DIR) + "/core/codaju/" + prNome;
}

// Members are destroyed in reverse order of declaration: the installed responder goes first, then
// the script it was given, then FDono with the manager and boxes it owns, and the database last.
// Keep FBanco on top so that the components are gone before the database is.
class ImportacaoCodAjustes : public ::testing::Test {
protected:
  teste::TBancoTeste FBanco;
  std::unique_ptr<TComponent> FDono = std::make_unique<TComponent>(nullptr);
  TRespondedorRoteiro FRespostas;
  // Built in SetUp around FRespostas and declared after it, so the responder is uninstalled while
  // the script of answers still exists.
  std::unique_ptr<TInstalaRespondedor> FInstala;
  TImportacaoCodAjustesMGR* FMgr = nullptr;
  // Raw pointers to boxes owned by FDono. The manager gets the same pointers, so checking a box
  // here changes what the next Execute sees.
  TCheckBox_Padrao_KVT *FC197, *FE111, *FE220, *FE311, *FE115;

  void SetUp() override {
    FInstala = std::make_unique<TInstalaRespondedor>(FRespostas);
    FMgr = TImportacaoCodAjustesMGR::CreateMgr(FDono.get());
    FC197 = new TCheckBox_Padrao_KVT(FDono.get());
    FE111 = new TCheckBox_Padrao_KVT(FDono.get());
    FE220 = new TCheckBox_Padrao_KVT(FDono.get());
    FE311 = new TCheckBox_Padrao_KVT(FDono.get());
    FE115 = new TCheckBox_Padrao_KVT(FDono.get());
    FMgr->C197 = FC197;
    FMgr->E111 = FE111;
    FMgr->E220 = FE220;
    FMgr->E311 = FE311;
    FMgr->E115 = FE115;
    // Tests run as origin 1 unless they set 0 themselves before Importa.
    FMgr->Origem = 1;
  }

  // Replaces the file list of the same manager and runs it. Boxes and Origem must be set before
  // the call, and they keep their state between calls, so a test can import twice or check one
  // more box in between.
  void Importa(std::vector<std::string> prArquivos) {
    FMgr->FArquivo.FFileList = std::move(prArquivos);
    FMgr->Execute();
  }
  int Conta(const std::string& prSQL) { return FBanco.Conexao().ValorSQL(prSQL).AsInteger(); }
  // A database NULL becomes the text "NULL", so a test can tell a missing end date or GIA field
  // from an empty string.
  std::string Valor(const std::string& prSQL) {
    Variant v = FBanco.Conexao().ValorSQL(prSQL);
    return v.IsNull() ? "NULL" : v.AsString();
  }
  // Dialogs pile up over all the imports of a test, so the last one is taken. With no dialog at
  // all the result is an empty string, which makes the comparison fail instead of reading from an
  // empty list.
  std::string UltimaMensagem() const {
    return FRespostas.Dialogos().empty() ? std::string() : FRespostas.Dialogos().back().FMensagem;
  }
  // Counts by fragment, so a test may leave off the part of a message that varies. Entries of
  // every kind are counted, errors included, although the name speaks of informative ones.
  int Informativos(const std::string& prTrecho) const {
    int n = 0;
    for (const auto& i : FMgr->GetInconsistencias()->Itens())
      if (i.FMensagem.find(prTrecho) != std::string::npos) ++n;
    return n;
  }
};

TEST_F(ImportacaoCodAjustes, NoBoxCheckedAsksForOneAndImportsNothing) {
  // The same file yields three rows once E111 is checked, so the zero below is due to the boxes
  // and not to the file's contents.
  Importa({ArquivoCodAju("codaju_e111.txt")});
  ASSERT_EQ(FRespostas.Dialogos().size(), 1u);
  EXPECT_EQ(UltimaMensagem(), "É preciso selecionar pelo menos um tipo de arquivo para ser importado!");
  EXPECT_EQ(Conta("select count(*) from OKA_BASE_TTABAJUICMS"), 0);
}

TEST_F(ImportacaoCodAjustes, OnlyE111SkipsStLinesButWritesThirdCharacterFiveAndSkipsLinesOutOfLayout) {
  FE111->SetChecked(true);
  Importa({ArquivoCodAju("codaju_e111.txt")});
  EXPECT_EQ(UltimaMensagem(), "Processo de importação dos códigos de ajustes finalizado!");
  // Same line twice: one row, end NULL; another start: a second row.
  EXPECT_EQ(Conta("select count(*) from OKA_BASE_TTABAJUICMS where BDCODAJUPAD = 'SC000001'"), 2);
  // An open end date must be stored as NULL. The start is part of the condition because this code
  // has two rows, one for each start.
  EXPECT_EQ(Valor("select BDDATAFIM from OKA_BASE_TTABAJUICMS where BDCODAJUPAD = 'SC000001' and "
                  "BDDATAINI = '2020-01-01'"),
            "NULL");
  EXPECT_EQ(Valor("select BDDESCAJU from OKA_BASE_TTABAJUICMS where BDDATAINI = '2021-01-01'"),
            "Estorno de débito alterado");
  EXPECT_EQ(Valor("select extract(month from BDDATAFIM) from OKA_BASE_TTABAJUICMS where BDDATAINI = '2021-01-01'"), "12");
  // 24 is the number of SC in the state table. The prefix is the third and fourth characters kept
  // as a number: "00" in SC000003 gives 0, and "50" in SC500001 gives 50.
  EXPECT_EQ(Valor("select BDCODUF || '/' || BDPREFIXOCODAJU from OKA_BASE_TTABAJUICMS where BDCODAJUPAD = 'SC000003'"),
            "24/0");
  // The single quotes would end an SQL text literal early if they were not escaped, so this
  // description proves that both kinds of quote reach the table unchanged.
  EXPECT_EQ(Valor("select BDDESCAJU from OKA_BASE_TTABAJUICMS where BDCODAJUPAD = 'SC000003'"),
            "Aspas 'simples' e \"duplas\"");
  // Keys from the database.
  EXPECT_EQ(Conta("select count(distinct BDCODAJUICMS) from OKA_BASE_TTABAJUICMS"), 3);
  // ST lines skipped one by one; third character 5 needs no box.
  EXPECT_EQ(Conta("select count(*) from OKA_BASE_TTABAJUICMSST"), 1);
  EXPECT_EQ(Valor("select BDCODAJUST || '/' || BDPREFIXOCODAJU from OKA_BASE_TTABAJUICMSST"), "SC500001/50");
  // Third character not a digit, prefix not two digits, date not ddmmyyyy: reported, skipped.
  EXPECT_EQ(Informativos("Código com os caracteres 3 e 4 não numéricos: SCA00001 (arquivo codaju_e111.txt, linha 9)."), 1);
  EXPECT_EQ(Informativos("Código com os caracteres 3 e 4 não numéricos: SC0X0001 (arquivo codaju_e111.txt, linha 10)."), 1);
  EXPECT_EQ(Informativos("Data inicial inválida no código SC000002: 2020-01-01 (arquivo codaju_e111.txt, linha 11)."), 1);
  // Just the three malformed lines count. The ST lines passed over because their boxes are
  // unchecked leave no entry, since that is the user's choice and not an error in the file.
  EXPECT_EQ(FMgr->GetInconsistencias()->Count(), 3);
  EXPECT_EQ(FMgr->GetInconsistencias()->CountErros(), 0);

  // Importing again changes nothing.
  Importa({ArquivoCodAju("codaju_e111.txt")});
  // Still two rows for SC000001 and one for SC000003, because a row with the same code and start
  // is updated rather than inserted.
  EXPECT_EQ(Conta("select count(*) from OKA_BASE_TTABAJUICMS"), 3);
}

// Uses the same file as the E111 test with the opposite boxes. The four ST rows are the one with
// third character 5, which was stored there too, plus the three lines that were skipped there for
// want of a box.
TEST_F(ImportacaoCodAjustes, StAndDifferentialBoxesRouteToTheStTable) {
  FE220->SetChecked(true);
  FE311->SetChecked(true);
  Importa({ArquivoCodAju("codaju_e111.txt")});
  EXPECT_EQ(Conta("select count(*) from OKA_BASE_TTABAJUICMS"), 0);
  EXPECT_EQ(Conta("select count(*) from OKA_BASE_TTABAJUICMSST"), 4);
}

TEST_F(ImportacaoCodAjustes, UncheckedC197EndsItsFileSilentlyCheckedImportsIt) {
  FE111->SetChecked(true);
  Importa({ArquivoCodAju("codaju_c197.txt")});
  EXPECT_EQ(Conta("select count(*) from OKA_BASE_TTABCODAJU"), 0);
  // A file whose type is not checked is no inconsistency. The user learns of it just from the
  // closing message, which says that nothing was found instead of that the process ended.
  EXPECT_EQ(FMgr->GetInconsistencias()->Count(), 0);
  EXPECT_EQ(UltimaMensagem(), "Não foi encontrado nenhum registro a ser importado!");

  FC197->SetChecked(true);
  Importa({ArquivoCodAju("codaju_c197.txt")});
  EXPECT_EQ(Conta("select count(*) from OKA_BASE_TTABCODAJU where BDCODUF = 24 and BDPREFIXOCODAJU = 10"), 2);
}

TEST_F(ImportacaoCodAjustes, E115FileGetsTheGiaFieldOfRioGrandeDoSulAndOrdersFromTheSequence) {
  FE115->SetChecked(true);
  Importa({ArquivoCodAju("codaju_inf_adic_rs.txt")});
  EXPECT_EQ(Valor("select BDCODCAMPOGIARS from OKA_BASE_TTABINFAD52 where BDCODINFAD52 = 'RS000001'"), "4");
  // The description keeps its leading double quote when stored, yet the row still got field 4, so
  // the quote is ignored when the "Anexo" text is recognised.
  EXPECT_EQ(Valor("select BDDESCRICAO from OKA_BASE_TTABINFAD52 where BDCODINFAD52 = 'RS000001'"),
            "\"Anexo V.B - linha do anexo");
  EXPECT_EQ(Valor("select BDCODCAMPOGIARS from OKA_BASE_TTABINFAD52 where BDCODINFAD52 = 'RS000002'"), "2");
  EXPECT_EQ(Valor("select BDCODCAMPOGIARS from OKA_BASE_TTABINFAD52 where BDCODINFAD52 = 'RS000003'"), "NULL");
  // Three different order numbers for three rows: none may be repeated within one import.
  EXPECT_EQ(Conta("select count(distinct BDORDEM52) from OKA_BASE_TTABINFAD52"), 3);
  // Third character 0 with E111 unchecked: no adjustment row.
  EXPECT_EQ(Conta("select count(*) from OKA_BASE_TTABAJUICMS"), 0);

  // With E111 checked as well, the codes also reach the adjustment table.
  FE111->SetChecked(true);
  Importa({ArquivoCodAju("codaju_inf_adic_rs.txt")});
  // The second import finds the three codes already stored and updates them, so the count stays at
  // 3 while the adjustment table receives its own three rows under 23, the number of RS.
  EXPECT_EQ(Conta("select count(*) from OKA_BASE_TTABINFAD52"), 3);
  EXPECT_EQ(Conta("select count(*) from OKA_BASE_TTABAJUICMS where BDCODUF = 23"), 3);
}

// Needs no database, since GetE115 just returns the SQL text for the line split by SetArrCampos.
// Each Campo holds the literal as it must appear in that text, quotes included, or a bare NULL.
TEST(ImportacaoCodAjustesE115, GiaFieldOfEachDescription) {
  std::unique_ptr<TComponent> wDono = std::make_unique<TComponent>(nullptr);
  auto* m = TImportacaoCodAjustesMGR::CreateMgr(wDono.get());
  struct {
    const char* Linha;
    const char* Campo;
  } wCasos[] = {{"RS000001|Anexo V.A x|01012020", "'3'"},      {"rs000001|\"Anexo V.B x|01012020", "'4'"},
                {"RS000001|Anexo I.C - 1IPI x|01012020", "'1'"}, {"RS000001|Anexo I.C - 1fre x|01012020", "'5'"},
                {"RS000001|Anexo I.C - 1EXC x|01012020", "'6'"}, {"RS000001|Anexo I.C - 1XYZ|01012020", "NULL"},
                {"SC000001|Anexo V.B x|01012020", "NULL"}};
  for (auto& c : wCasos) {
    // Must come before GetE115, which takes its code, description and dates from the fields split
    // here.
    m->SetArrCampos(c.Linha);
    const std::string w = m->GetE115();
    // Both searches must hit the same position, which means the GIA field is the first value of
    // the statement.
    EXPECT_EQ(w.find(std::string("VALUES (") + c.Campo + ","), w.find("VALUES (")) << c.Linha << " -> " << w;
    // 01012020 turns into '2020-01-01', and the absent end date into NULL. Matching on code and
    // start is what makes a repeated import update its row.
    EXPECT_NE(w.find("'2020-01-01',NULL) matching (BDCODINFAD52, BDDATAINIVAL);"), std::string::npos) << w;
  }
}

TEST_F(ImportacaoCodAjustes, OriginZeroReadsOnlyTheAdjustmentTablesWhateverTheCase) {
  FE111->SetChecked(true);
  FMgr->Origem = 0;
  // Four entries are passed, the last one a folder. Just the first contributes a row, and the
  // others are passed over without an inconsistency, unlike origin 1, which reports a file that is
  // no code table.
  Importa({ArquivoCodAju("Tabela_aj_apur_ded_SC.txt"), ArquivoCodAju("Tabela_outra_SC.txt"),
           ArquivoCodAju("codaju_nao_tabela.txt"), std::string(ESCRITA_FIXTURES_DIR) + "/core/codaju"});
  EXPECT_EQ(Conta("select count(*) from OKA_BASE_TTABAJUICMS"), 1);
  EXPECT_EQ(Valor("select BDCODAJUPAD from OKA_BASE_TTABAJUICMS"), "SC000011");
  EXPECT_EQ(FMgr->GetInconsistencias()->Count(), 0);
  EXPECT_EQ(UltimaMensagem(), "Processo de importação dos códigos de ajustes finalizado!");
}

TEST_F(ImportacaoCodAjustes, OriginOneRejectsFilesThatAreNoCodeTableOrHaveNoStateLine) {
  FE111->SetChecked(true);
  Importa({ArquivoCodAju("codaju_sem_estado.txt"), ArquivoCodAju("codaju_nao_tabela.txt")});
  EXPECT_EQ(Conta("select count(*) from OKA_BASE_TTABAJUICMS"), 0);
  EXPECT_EQ(Informativos("Arquivo: codaju_sem_estado.txt - O arquivo está fora do layout esperado"), 1);
  EXPECT_EQ(Informativos("Arquivo: codaju_nao_tabela.txt - O arquivo está fora do layout esperado"), 1);
  EXPECT_EQ(UltimaMensagem(), "Não foi encontrado nenhum registro a ser importado!");
}

TEST_F(ImportacaoCodAjustes, AFailingScriptIsReportedRolledBackAndNamedInTheFinalMessage) {
  // Makes the database itself refuse the description 'falha', so the error arises while the script
  // runs and not while the lines are checked.
  FBanco.Conexao().ExecSQL("ALTER TABLE OKA_BASE_TTABAJUICMS ADD CONSTRAINT CK_TESTE_FALHA CHECK (BDDESCAJU <> 'falha')");
  FE111->SetChecked(true);
  // The failing file comes first on purpose: the row of the second file proves that one failure
  // does not stop the rest.
  Importa({ArquivoCodAju("codaju_falha.txt"), ArquivoCodAju("Tabela_aj_apur_ded_SC.txt")});
  // The failing file wrote nothing; the next file was still imported.
  EXPECT_EQ(Conta("select count(*) from OKA_BASE_TTABAJUICMS where BDCODAJUPAD = 'SC000007'"), 0);
  EXPECT_EQ(Conta("select count(*) from OKA_BASE_TTABAJUICMS where BDCODAJUPAD = 'SC000011'"), 1);
  EXPECT_EQ(FMgr->GetInconsistencias()->CountErros(), 1);
  // The text after "Erro: " comes from the database, so the comparison stops before it.
  EXPECT_EQ(Informativos("Ocorreu um erro na importação do arquivo: codaju_falha.txt. Erro: "), 1);
  ASSERT_EQ(FMgr->ArquivosComErro(), std::vector<std::string>{"codaju_falha.txt"});
  ASSERT_FALSE(FRespostas.Dialogos().empty());
  EXPECT_EQ(FRespostas.Dialogos().back().FTipo, mtError);
  EXPECT_NE(UltimaMensagem().find("codaju_falha.txt"), std::string::npos);
  EXPECT_EQ(UltimaMensagem().find("finalizado!"), std::string::npos);
}

// Every bad line of a file is reported with its reason, the file and its line number, and stored
// nowhere; the good lines before and after it are stored.
TEST_F(ImportacaoCodAjustes, EachRefusedLineIsReportedWithItsNumberAndNothingOfItIsStored) {
  FE111->SetChecked(true);
  FC197->SetChecked(true);
  struct TRecusada_ICA {
    int Linha;
    const char* Codigo;
    const char* Motivo;
  };
  // One row for each refused line: 7 and 9 characters, a right length with a state that does not
  // exist, an end before its start, an empty start, and an end whose month is 13. Linha counts
  // from 1 in the file.
  const TRecusada_ICA cRecusadas[] = {
      {3, "SC00002", "Código com tamanho diferente de 8 e de 10 caracteres: SC00002"},
      {4, "SC0000211", "Código com tamanho diferente de 8 e de 10 caracteres: SC0000211"},
      {5, "XX000022", "Código de um estado desconhecido: XX000022"},
      {6, "SC000023", "Data final anterior à data inicial no código SC000023: 31122020 antes de 01012021"},
      {7, "SC000024", "Data inicial não informada no código SC000024"},
      {8, "SC000025", "Data final inválida no código SC000025: 31132020"},
  };
  // The second pass must give exactly the same messages and rows, which requires each run to start
  // with an empty list of inconsistencies.
  for (int wVez = 1; wVez <= 2; ++wVez) {
    SCOPED_TRACE("importação " + std::to_string(wVez));
    Importa({ArquivoCodAju("codaju_recusadas.txt")});
    std::vector<std::string> wMensagens, wEsperadas;
    for (const auto& i : FMgr->GetInconsistencias()->Itens()) wMensagens.push_back(i.FMensagem);
    for (const auto& r : cRecusadas) {
      wEsperadas.push_back(std::string(r.Motivo) + " (arquivo codaju_recusadas.txt, linha " + std::to_string(r.Linha) +
                           ").");
      EXPECT_EQ(Conta(std::string("select count(*) from OKA_BASE_TTABAJUICMS where BDCODAJUPAD = '") + r.Codigo + "'"), 0);
    }
    // Comparing the whole lists fixes the order of the messages too, and shows that no good line
    // of the file was reported.
    EXPECT_EQ(wMensagens, wEsperadas);
    // The inner query sorts the rows before they are joined. An open end date shows as nothing
    // after the colon, as for SC000021.
    EXPECT_EQ(Valor("select list(BDCODAJUPAD || ':' || coalesce(BDDATAFIM, ''), ' ') from (select BDCODAJUPAD, "
                    "BDDATAFIM from OKA_BASE_TTABAJUICMS order by BDCODAJUPAD)"),
              "SC000021: SC000026:2020-12-31 SC000027:2020-01-01");
    // A ten-character code goes to the C197 table, while the eight-character ones above went to
    // the adjustment table.
    EXPECT_EQ(Valor("select BDCODAJUPAD from OKA_BASE_TTABCODAJU"), "SC10000031");
    EXPECT_EQ(UltimaMensagem(), "Processo de importação dos códigos de ajustes finalizado!");
  }
}

TEST_F(ImportacaoCodAjustes, ConsultationListMadeAnewByCriaDAONodos) {
  EXPECT_EQ(FMgr->GetListaConsulta(), nullptr);
  FMgr->CriaDAONodos();
  // This pointer is not used again after the second CriaDAONodos, which makes a new list. It is
  // not compared with the new one either, since an address may be reused.
  TObjListaDAOConsulta* a = FMgr->GetListaConsulta();
  ASSERT_NE(a, nullptr);
  FMgr->CriaDAONodos();
  EXPECT_NE(FMgr->GetListaConsulta(), nullptr);
}

}  // namespace
