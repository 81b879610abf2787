// The frames of the state configuration screens: server codes of new plans and fields, the export
// buttons of the master user, and the configuration script with its comparison.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "assessment/config/uOKA_ESTADOS_TCONFDIMEFORM.h"
#include "assessment/config/uQuadrosDeclaracoesDBMGR.h"
#include "platform/kvt/Ambiente.h"
#include "platform/kvt/Dialogos.h"
#include "platform/kvt/controles/Edit_Codigo_Search_KVT.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/DAOFactory.h"
#include "platform/rtl/StringList.h"
#include "support/BancoTeste.h"
#include "ui/controls/uComboBox_YK.h"
#include "ui/controls/uEdit_Classificacao_YK.h"
#include "ui/controls/uEdit_Codigo_Search_YK.h"
#include "ui/frames/uCadastro_Configuracao_GIA_Padrao.h"
#include "platform/enlace/servidor/SessaoUsuario.h"

namespace escrita {
namespace uCadastro_Configuracao_GIA_PadraoTest {

// Row 2 already holds classification 02.01, so the check has to tell another quadro claiming it
// from the quadro that owns it. The quadro code in edCODCONFQ makes that difference, which is why
// the classification edit has it as its master.
TEST(ConfiguracaoQuadro, ATelaPedeAVerificacaoDaClassificacaoAntesDeAceitarOQuadro) {
  teste::TBancoTeste wBanco;
  wBanco.Conexao().ExecSQL(
      "insert into OKA_BASE_TCONFCIAPQ (BDCODQCIAP, BDDESCQCIAP, BDCLASSIFICACAO, BDTIPO) values (1, 'Créditos', '02', 0)");
  wBanco.Conexao().ExecSQL(
      "insert into OKA_BASE_TCONFCIAPQ (BDCODQCIAP, BDDESCQCIAP, BDCLASSIFICACAO, BDTIPO) values (2, 'Bens', '02.01', 1)");
  TRespondedorRoteiro wResp;
  // Declared after the responder it is given, so it is destroyed first and the responder outlives
  // its installation.
  TInstalaRespondedor wInst(wResp);
  TfrCadConfiguracaoQuadroPadrao wTela(nullptr);
  wTela.SetTiposCodigo(tcConfCIAPQuadro, tcConfCIAPTipoQuadro);
  EXPECT_EQ(wTela.edCLASSIFICACAO->EditMaster(), wTela.edCODCONFQ);
  EXPECT_EQ(wTela.cbTIPO->ItemIndex(), 0);
  EXPECT_EQ(wTela.cbTIPO->Items()->Count(), 2);

  bool wInconsistente = false;
  // Code 3 is not in the table, so 02.01 would belong to two quadros, 2 and 3, and the flag goes
  // from false to true.
  wTela.edCODCONFQ->SetText("3");
  wTela.edCLASSIFICACAO->SetText("02.01");
  wTela.SetInconsistenciaClassificacao(wInconsistente);
  EXPECT_TRUE(wInconsistente);
  wTela.edCODCONFQ->SetText("2");
  // The flag is still true from the previous call. Getting false here shows that the method writes
  // both outcomes and does not merely raise the flag, so callers may reuse one variable.
  wTela.SetInconsistenciaClassificacao(wInconsistente);
  EXPECT_FALSE(wInconsistente) << "the quadro that holds it";
}

// Cell text and font colour are worked out from the BDTIPO of the row the data set stands on. The
// description gets one leading space per unit of BDTIPO: none for 0, one for 1, seven for 7.
TEST(ConfiguracaoQuadro, ListagensMostramOTipoEAnaliticosRecuadosEmAzul) {
  teste::TBancoTeste wBanco;
  auto& c = wBanco.Conexao();
  for (const char* v : {"(1, 'Entradas', '79.01', 1)", "(2, 'Saídas', '80.01', 1)", "(3, 'Totais', '94', 0)"})
    c.ExecSQL(std::string("insert into OKA_ESTADOS_TCONFDIMEQ (BDCODQDIME, BDDESCQDIME, BDCLASSIFICACAO, BDTIPO) values ") + v);
  TfrConsultaConfiguracaoQuadroPadraoUF wUF(nullptr);
  auto* wDime = TOKA_ESTADOS_TCONFDIMEQMGR::CreateMgr(nullptr, false);
  // The manager and the state code are handed over before DoCreate. The test never opens wDime
  // itself, so the rows read below come from a query that these two calls set up and open.
  wUF.SetOKA_ESTADOS_TCONFGIAQPADRAODBMGR(wDime, 24);
  wUF.DoCreate();
  std::vector<std::string> wDescricoes;
  // GetTextoCelula takes no row number: it reads the current record, so moving the data set is
  // what selects the row.
  for (wDime->First(); !wDime->Eof(); wDime->Next()) wDescricoes.push_back(wUF.GetTextoCelula(*wDime, "BDDESCQDIME"));
  EXPECT_EQ(wDescricoes, (std::vector<std::string>{" Saídas", "Totais"})) << "79.01 is not a quadro of the DIME listing";
  // The loop above ended at Eof. Going back to the first record puts Saídas, of type 1, under the
  // type and colour checks.
  wDime->First();
  EXPECT_EQ(wUF.GetTextoCelula(*wDime, "BDTIPO"), "Analítico");
  EXPECT_EQ(wUF.GetCorFonteLinha(*wDime, false), clBlue);
  // The same type 1 row loses its blue when the second argument is true. The type 0 row below has
  // the window text colour even with false, so blue needs both type 1 and false.
  EXPECT_EQ(wUF.GetCorFonteLinha(*wDime, true), clWindowText);
  wDime->Next();
  EXPECT_EQ(wUF.GetTextoCelula(*wDime, "BDTIPO"), "Título");
  EXPECT_EQ(wUF.GetCorFonteLinha(*wDime, false), clWindowText);

  // Type 7 is neither of the two known types. The type column falls back to a fixed text, while
  // the indent still follows the number, giving seven spaces before Débitos.
  c.ExecSQL("insert into OKA_BASE_TCONFIPIQ (BDCODQIPI, BDDESCQIPI, BDCLASSIFICACAO, BDTIPO) values (1, 'Débitos', '01', 7)");
  TfrConsultaConfiguracaoQuadroPadrao wFederal(nullptr);
  auto* wIPI = TOKA_BASE_TCONFIPIQMGR::CreateMgr(nullptr, false);
  wFederal.SetConfiguracaoQuadrosPadraoDBMGR(wIPI);
  wFederal.DoCreate();
  ASSERT_EQ(wIPI->RecordCount(), 1);
  EXPECT_EQ(wFederal.GetTextoCelula(*wIPI, "BDTIPO"), "Não informado");
  EXPECT_EQ(wFederal.GetTextoCelula(*wIPI, "BDDESCQIPI"), "       Débitos");
}

TDAOFactory* PlanosMG() {
  return TDAOFactory::Create(nullptr, "dmYKCadastro", "tbOKA_ESTADOS_TCONFGIAMG", "OKA_ESTADOS_TCONFGIAMG", 0,
                             tpTable, "");
}

// The plan goes through BeforePostPadraoGIA, Post and AfterApplyUpdates, in that order. The first
// settles the code, and the last copies the formulas of the plan in edCODCOPIA, which needs the
// new code to be final. The event methods are called by hand here, so the test must keep the order
// itself.
TEST(ConfiguracaoGIA, UmPlanoNovoSemCodigoRecebeODoServidorEDepoisCopiaAsFormulas) {
  teste::TBancoTeste wBanco;
  wBanco.Conexao().ExecSQL("insert into OKA_ESTADOS_TCONFGIAMG (BDCODCONF, BDDESCGIAMG) values (7, 'Existente')");
  TfrCadastro_Configuracao_GIA_Padrao wTela(nullptr);
  auto* wCopia = new TCriaPlanosCopia(nullptr);
  wTela.SetCopiaPlano(wCopia);
  TDAOFactory* wPlanos = PlanosMG();
  wTela.SetGIADAO(wPlanos);
  wPlanos->Open();

  // Posted with code 0 (nothing typed): the server's code, above the codes already used.
  wTela.edCODCOPIA->SetText("7");
  wPlanos->Append();
  wPlanos->FieldByName("BDDESCGIAMG").SetAsString("Nova");
  // This has to come before Post, because it writes BDCODCONF into the record still being
  // inserted. With plan 7 stored, the code given must be greater than 7; its exact value is not
  // fixed.
  wTela.BeforePostPadraoGIA(*wPlanos);
  const int wNovo = wPlanos->FieldByName("BDCODCONF").AsInteger();
  EXPECT_GT(wNovo, 7);
  wPlanos->Post();
  // Post has already ended the insert state of the data set, so the screen keeps its own flag to
  // let AfterApplyUpdates tell a new plan from an edited one. The flag drops once the copy is
  // made, otherwise a later save would copy again.
  EXPECT_TRUE(wTela.Inserindo());
  wTela.AfterApplyUpdates();
  ASSERT_EQ(wCopia->Copias().size(), 1u);
  // The pair holds the destination first and the source second, so with 7 in edCODCOPIA it reads
  // as new plan, then 7.
  EXPECT_EQ(wCopia->Copias()[0], (TCriaPlanosCopia::TCopia{wNovo, 7})) << "copied into the new plan";
  EXPECT_FALSE(wTela.Inserindo());
  EXPECT_EQ(wBanco.Conexao().ValorSQL("select count(*) from OKA_ESTADOS_TCONFGIAMG where BDDESCGIAMG = 'Nova' and "
                                      "BDCODCONF = " + std::to_string(wNovo)).AsInt64(),
            1);

  // Typed with a code: it is kept; an edited plan copies nothing.
  wTela.edCODCONF->SetText("20");
  wPlanos->Append();
  wPlanos->FieldByName("BDCODCONF").SetAsInteger(20);
  wTela.BeforePostPadraoGIA(*wPlanos);
  EXPECT_EQ(wPlanos->FieldByName("BDCODCONF").AsInteger(), 20);
  wPlanos->Post();
  wPlanos->Edit();
  // edCODCOPIA still holds 7, and AfterApplyUpdates never ran for the insert of plan 20. This call
  // must therefore leave no insert pending, or the list of copies would grow to two.
  wTela.BeforePostPadraoGIA(*wPlanos);
  wPlanos->Post();
  wTela.AfterApplyUpdates();
  EXPECT_EQ(wCopia->Copias().size(), 1u);
}

TEST(ConfiguracaoGIA, UmCampoNovoSemNumeroRecebeODoServidor) {
  teste::TBancoTeste wBanco;
  TfrCadastro_Configuracao_Quadro_Formula_GIA_Padrao wTela(nullptr);
  auto* wFormulas = TOKA_ESTADOS_TCONFGIAMGIXMGR::CreateMgr(nullptr, true);
  wTela.SetGIAQFDAO(wFormulas);
  wFormulas->Open();
  wFormulas->Append();
  wFormulas->FieldByName("BDCODCONF").SetAsInteger(1);
  wFormulas->FieldByName("BDCODQUADRO").SetAsInteger(1);
  wTela.BeforePostPadraoFormulaGIA(*wFormulas);
  const int wPrimeiro = wFormulas->FieldByName("BDNUMCAMPO").AsInteger();
  EXPECT_GT(wPrimeiro, 0);
  wFormulas->Post();
  // Same plan and same quadro as the first record, so the two field numbers must differ; the
  // second has to be strictly greater.
  wFormulas->Append();
  wFormulas->FieldByName("BDCODCONF").SetAsInteger(1);
  wFormulas->FieldByName("BDCODQUADRO").SetAsInteger(1);
  wTela.BeforePostPadraoFormulaGIA(*wFormulas);
  EXPECT_GT(wFormulas->FieldByName("BDNUMCAMPO").AsInteger(), wPrimeiro);
  wFormulas->Post();

  // An edited field, or one typed with a number, keeps it.
  wFormulas->First();
  wFormulas->Edit();
  wTela.BeforePostPadraoFormulaGIA(*wFormulas);
  EXPECT_EQ(wFormulas->FieldByName("BDNUMCAMPO").AsInteger(), wPrimeiro);
  wFormulas->Cancel();
  wTela.edNUMCAMPO->SetText("90");
  wFormulas->Append();
  // The number is put in both the edit and the record, as typing would leave it. The insert is
  // cancelled afterwards, so 90 is never stored.
  wFormulas->FieldByName("BDNUMCAMPO").SetAsInteger(90);
  wTela.BeforePostPadraoFormulaGIA(*wFormulas);
  EXPECT_EQ(wFormulas->FieldByName("BDNUMCAMPO").AsInteger(), 90);
  wFormulas->Cancel();
}

// Sets the session user for one scope. The destructor puts back code 0 and an empty name, not the
// previous user, and runs even when a failed assertion leaves the scope early; otherwise the user
// would leak into later tests.
struct TUsuario {
  explicit TUsuario(int prCodigo) { DefineUsuarioSessao(prCodigo, "Usuário"); }
  ~TUsuario() { DefineUsuarioSessao(0, ""); }
};

TEST(ConfiguracaoGIA, BotoesDeExportacaoSoParaOUsuarioMestreComConfiguracao) {
  TfrCadastro_Configuracao_Quadro_Formula_GIA_Padrao wTela(nullptr);
  EXPECT_FALSE(wTela.spExportacao->Visible());
  struct TCaso {
    int Usuario;
    const char* Conf;
    bool Mostra;
  };
  // Users 2 and 0 fail even with configuration 3, and user 1 fails with an empty or zero
  // configuration. Only user 1 with configuration 3 sees the export button and its separator.
  for (const TCaso& c : {TCaso{2, "3", false}, TCaso{0, "3", false}, TCaso{1, "", false}, TCaso{1, "0", false},
                         TCaso{1, "3", true}}) {
    TUsuario wUsuario(c.Usuario);
    wTela.edCODCONF->SetText(c.Conf);
    // Setting the text does not leave the field, so both exit handlers are called directly to
    // refresh the buttons.
    wTela.edCODCONFExit();
    wTela.edCODQUADROExit();
    EXPECT_EQ(wTela.spExportacao->Visible(), c.Mostra) << c.Usuario << " " << c.Conf;
    EXPECT_EQ(wTela.spSeparaExportacao->Visible(), c.Mostra);
    // The full query depends on the configuration alone: it is enabled for users 2 and 0 as well
    // when the code is 3.
    EXPECT_EQ(wTela.spConsultaConfCompleta->Enabled(), std::string(c.Conf) == "3");
  }
}

// The lines of a script as the program reads them back.
std::vector<std::string> Linhas(const std::filesystem::path& prArquivo) {
  TStringList wLista;
  wLista.LoadFromFile(prArquivo.string());
  std::vector<std::string> w;
  for (int i = 0; i < wLista.Count(); ++i) w.push_back(wLista[i]);
  return w;
}

// Compares whole lines, so an expected statement must agree in column order, spacing, quoting and
// closing semicolon.
bool Contem(const std::vector<std::string>& prLinhas, const std::string& prLinha) {
  for (const auto& l : prLinhas)
    if (l == prLinha) return true;
  return false;
}

TEST(ConfiguracaoGIA, ScriptDaConfiguracaoEComparacao) {
  teste::TBancoTeste wBanco;
  auto& c = wBanco.Conexao();
  // The stored value is O'Brien, with one apostrophe. Together with the null column it checks that
  // the script doubles quotes again and writes null without quotes.
  c.ExecSQL("insert into OKA_BASE_TCONFTIPOQUADRO (BDCODTIPO, BDDESCTIPO, BDTIPOQUADRO) values (1, 'O''Brien', null)");
  c.ExecSQL("insert into OKA_BASE_TCONFQUF (BDCODTIPO, BDCODUF, BDTIPOIMP) values (1, 11, 0)");
  c.ExecSQL("insert into OKA_ESTADOS_TCONFGIAMG (BDCODCONF, BDDESCGIAMG, BDCODIMP) values (3, 'Plano 3', null)");
  // Plan 4 and its formula below are there only to be left out when plan 3 is exported.
  c.ExecSQL("insert into OKA_ESTADOS_TCONFGIAMG (BDCODCONF, BDDESCGIAMG) values (4, 'Outro plano')");
  c.ExecSQL("insert into OKA_ESTADOS_TCONFGIAMGQ (BDCODQUADRO, BDDESCQUADRO, BDCLASSIFICACAO, BDTIPO) values (1, 'IX', '09', 0)");
  c.ExecSQL("insert into OKA_ESTADOS_TCONFGIAMGIX (BDCODCONF, BDCODQUADRO, BDNUMCAMPO, BDDESCFORM, BDFORMULA) values "
            "(3, 1, 1, 'Campo', 'C(09,1) * 1.5')");
  c.ExecSQL("insert into OKA_ESTADOS_TCONFGIAMGIX (BDCODCONF, BDCODQUADRO, BDNUMCAMPO, BDDESCFORM) values (4, 1, 1, 'De outro')");

  // The process id keeps parallel runs apart, and the removal clears what an earlier process with
  // the same id may have left, since an old script would turn the first export into a comparison.
  const auto wPasta = std::filesystem::temp_directory_path() / ("cfg_gia_" + std::to_string(::getpid()));
  std::filesystem::remove_all(wPasta);
  TAmbiente::SetPastaDados(wPasta.string());
  TRespondedorRoteiro wResp;
  TInstalaRespondedor wInst(wResp);
  TfrCadastro_Configuracao_Quadro_Formula_GIA_Padrao wTela(nullptr);
  wTela.SetGIAQFDAO(TOKA_ESTADOS_TCONFGIAMGIXMGR::CreateMgr(nullptr, false));
  wTela.SetTabelaConfiguracao("OKA_ESTADOS_TCONFGIAMG");
  wTela.SetTabelaQuadros("OKA_ESTADOS_TCONFGIAMGQ");

  // Without a configuration the button does nothing.
  wTela.spExportacao->Click();
  EXPECT_FALSE(std::filesystem::exists(wPasta / "Temp" / "ConfiguracaoGIA.sql"));

  wTela.edCODCONF->SetText("3");
  wTela.spExportacao->Click();
  const auto wScript = Linhas(wPasta / "Temp" / "ConfiguracaoGIA.sql");
  // The first export has nothing to compare with, so the script and its earlier copy are equal and
  // no comparison is written.
  EXPECT_EQ(wScript, Linhas(wPasta / "Temp" / "ConfiguracaoGIA_Antes.sql"));
  EXPECT_FALSE(std::filesystem::exists(wPasta / "Temp" / "ConfiguracaoGIA_Comparacao.sql"));
  // One dialog in total also proves that the click without a configuration showed none.
  ASSERT_EQ(wResp.Dialogos().size(), 1u);
  EXPECT_EQ(wResp.Dialogos()[0].FMensagem,
            "Arquivo exportado com sucesso!\r^" + (wPasta / "Temp").string() + "/^ConfiguracaoGIA.sql");

  EXPECT_EQ(wScript.front(), "/* Exportação Configuração Tipo Específico */");
  EXPECT_EQ(wScript.back(), "commit work;");
  EXPECT_TRUE(Contem(wScript, "update or insert into OKA_BASE_TCONFTIPOQUADRO (BDCODTIPO, BDDESCTIPO, BDTIPOQUADRO) "
                              "values (1, 'O''Brien', null);"));
  EXPECT_TRUE(Contem(wScript, "update or insert into OKA_ESTADOS_TCONFGIAMG (BDCODCONF, BDDESCGIAMG, BDCODIMP) values "
                              "(3, 'Plano 3', null);"));
  EXPECT_FALSE(Contem(wScript, "update or insert into OKA_ESTADOS_TCONFGIAMG (BDCODCONF, BDDESCGIAMG, BDCODIMP) values "
                               "(4, 'Outro plano', null);"))
      << "only the configuration exported";
  int wFormulas = 0;
  for (const auto& l : wScript)
    if (l.rfind("update or insert into OKA_ESTADOS_TCONFGIAMGIX ", 0) == 0) ++wFormulas;
  EXPECT_EQ(wFormulas, 1);

  // The script runs: deleted rows come back as they were.
  c.ExecSQL("delete from OKA_BASE_TCONFTIPOQUADRO");
  // The last character, the semicolon, ends a statement in a script and is cut off before the
  // statement is executed alone.
  for (const auto& l : wScript)
    if (l.rfind("update or insert into OKA_BASE_TCONFTIPOQUADRO", 0) == 0) c.ExecSQL(l.substr(0, l.size() - 1));
  EXPECT_EQ(c.ValorSQL("select BDDESCTIPO from OKA_BASE_TCONFTIPOQUADRO where BDCODTIPO = 1").AsString(), "O'Brien");

  // A second export with nothing changed: the comparison holds only comment and blank lines.
  wTela.spExportacao->Click();
  const auto wComparacao = Linhas(wPasta / "Temp" / "ConfiguracaoGIA_Comparacao.sql");
  // An empty list would pass the loop below without checking anything. There, a line passes if it
  // contains a comment opening or has nothing but spaces, which includes the empty line.
  EXPECT_FALSE(wComparacao.empty());
  for (const auto& l : wComparacao)
    EXPECT_TRUE(l.find("/*") != std::string::npos || l.find_first_not_of(' ') == std::string::npos) << l;
  EXPECT_EQ(Linhas(wPasta / "Temp" / "ConfiguracaoGIA_Antes.sql"), wScript) << "the earlier script is kept";

  // The data folder is a setting of the whole process, so it is reset before the folder is deleted
  // and later tests do not point at it.
  TAmbiente::SetPastaDados("");
  std::filesystem::remove_all(wPasta);
}

}  // namespace uCadastro_Configuracao_GIA_PadraoTest
}  // namespace escrita
