// Codes of document adjustments (C197, D197) and of the IPI assessment: consultations by state,
// typed conditions, the code-search condition of a company's state and the maintenance script
// written under the configured folder.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <string>

#include "core/uOKA_BASE_TTABCODAJUAPUIPIDBMGR.h"
#include "core/uOKA_BASE_TTABCODAJUDBMGR.h"
#include "platform/kvt/Ambiente.h"
#include "platform/kvt/Dialogos.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/rtl/StringList.h"
#include "support/BancoTeste.h"

using namespace escrita;
namespace fs = std::filesystem;

namespace {

// Runs the adjustment-code managers against a test database that SetUp fills with four codes,
// three of state 24 and one of state 26. A manager keeps one result set, and each consultation
// replaces the rows of the one before, so a test can chain several on the same object. The import
// path goes from a list file through ImportarArquivo to a script under the configured folder,
// which is then read back and run with Executa_Script. Dialogs raised on the way are collected in
// FRespostas, where the tests read their type and text.
class CodigosAjusteDocumentos : public ::testing::Test {
protected:
  // Members are destroyed in reverse order, so the managers owned by FDono go before the database
  // declared here, and FInstala goes before the responder it was given. Keep this order when
  // adding members.
  teste::TBancoTeste FBanco;
  std::unique_ptr<TComponent> FDono = std::make_unique<TComponent>(nullptr);
  TRespondedorRoteiro FRespostas;
  std::unique_ptr<TInstalaRespondedor> FInstala;
  fs::path FPasta;

  void SetUp() override {
    FInstala = std::make_unique<TInstalaRespondedor>(FRespostas);
    // The process id keeps parallel runs of the binary apart. Tests within one process get the
    // same path, so leftovers are removed before the folder is created.
    FPasta = fs::temp_directory_path() / ("escrita-codaju-" + std::to_string(getpid()));
    fs::remove_all(FPasta);
    fs::create_directories(FPasta);
    TAmbiente::SetPastaPrograma(FPasta.string());
    auto& c = FBanco.Conexao();
    // The inserts leave out BDCODAJU, so the key has to come from the database.
    c.ExecSQL("INSERT INTO OKA_BASE_TTABCODAJU (BDCODUF, BDCODAJUPAD, BDDESCAJU, BDPREFIXOCODAJU) "
              "VALUES (24, 'SC10000001', 'Ajuste existente', 10)");
    c.ExecSQL("INSERT INTO OKA_BASE_TTABCODAJU (BDCODUF, BDCODAJUPAD, BDDESCAJU, BDPREFIXOCODAJU) "
              "VALUES (24, 'SC10000003', 'Ajuste existente 3', 10)");
    c.ExecSQL("INSERT INTO OKA_BASE_TTABCODAJU (BDCODUF, BDCODAJUPAD, BDDESCAJU, BDPREFIXOCODAJU) "
              "VALUES (26, 'SP90090104', 'CAT SP', 90)");
    // The one row with prefix 23, which the typed condition and the SC sub-assessment selection
    // both have to single out.
    c.ExecSQL("INSERT INTO OKA_BASE_TTABCODAJU (BDCODUF, BDCODAJUPAD, BDDESCAJU, BDPREFIXOCODAJU) "
              "VALUES (24, 'SC23000001', 'Sub-apuração SC', 23)");
  }
  void TearDown() override {
    // The program folder is a static setting that outlives the fixture, so it is emptied before
    // the directory goes.
    TAmbiente::SetPastaPrograma("");
    fs::remove_all(FPasta);
  }

  // Walks the whole result and leaves the cursor at its end. The set drops order and repeated
  // codes, so a duplicate row shows only in RecordCount.
  static std::set<std::string> Codigos(TDAOFactory* prDAO) {
    std::set<std::string> w;
    for (prDAO->First(); !prDAO->Eof(); prDAO->Next()) w.insert(prDAO->FN("BDCODAJUPAD").AsString());
    return w;
  }
};

TEST_F(CodigosAjusteDocumentos, KeysComeFromTheDatabaseAndConsultationsFilterByState) {
  auto* m = TOKA_BASE_TTABCODAJUMGR::CreateMGR(FDono.get(), false);
  EXPECT_EQ(m->GetDataSetName(), "TBOKA_BASE_TTABCODAJU");
  m->getConsulta(0);
  EXPECT_EQ(m->RecordCount(), 4);
  std::set<int> wChaves;
  for (m->First(); !m->Eof(); m->Next()) wChaves.insert(m->GetCODAJU());
  // Four distinct keys from four rows rule out duplicates, and the absence of 0 shows that each
  // row was given a key.
  EXPECT_EQ(wChaves.size(), 4u);
  EXPECT_EQ(wChaves.count(0), 0u);
  m->getConsulta(24);
  EXPECT_EQ(Codigos(m), (std::set<std::string>{"SC10000001", "SC10000003", "SC23000001"}));
  m->getConsulta(std::string("SP"));
  EXPECT_EQ(Codigos(m), (std::set<std::string>{"SP90090104"}));
  EXPECT_EQ(m->FN("BDSIGLAUF").AsString(), "SP");
  m->getConsulta(std::string("S' or '1'='1"));  // a typed text stays a value
  EXPECT_EQ(m->RecordCount(), 0);

  // The alias tt has to be the one the manager's select uses. The value is streamed in after the
  // text.
  TTextoSQL wCond("tt.BDPREFIXOCODAJU = ");
  wCond << 23;
  m->Select_LoadDaoSelect(wCond);
  EXPECT_EQ(Codigos(m), (std::set<std::string>{"SC23000001"}));
  // An empty condition brings back all four rows, so nothing of the previous condition remains.
  m->Select_LoadDaoSelect(TTextoSQL());
  EXPECT_EQ(m->RecordCount(), 4);
  m->GetSelectCATSP();
  EXPECT_EQ(Codigos(m), (std::set<std::string>{"SP90090104"}));
  m->GetSelectSEFSCSubApuracao();
  EXPECT_EQ(Codigos(m), (std::set<std::string>{"SC23000001"}));
}

TEST(CodigosAjusteBusca, ConditionOfTheCompanysStateInTheCodeSearch) {
  // States 24, 2 and 25 are searched by their own code, while 26, 23 and 0 (no state) fall back to
  // codes without a state. The text opens with " and" because it continues an existing where
  // clause.
  struct {
    int UF;
    const char* Condicao;
  } wCasos[] = {{24, " and BDCODUF = 24"}, {2, " and BDCODUF = 2"},     {25, " and BDCODUF = 25"},
                {26, " and BDCODUF is null"}, {23, " and BDCODUF is null"}, {0, " and BDCODUF is null"}};
  for (auto& c : wCasos) EXPECT_EQ(TOKA_BASE_TTABCODAJUMGR::GetUFEmpresaSearch(c.UF), c.Condicao) << c.UF;
}

TEST_F(CodigosAjusteDocumentos, MaintenanceScriptUpdatesSameCodeAndDescriptionInsertsTheRestAndSkipsBadLines) {
  auto* m = TOKA_BASE_TTABCODAJUMGR::CreateMGR(FDono.get(), false);
  ASSERT_TRUE(m->ImportarArquivo(std::string(ESCRITA_FIXTURES_DIR) + "/core/codaju_lista_documentos.txt"));
  const fs::path wScript = FPasta / "Temp" / "CodAjuste.txt";
  // SetUp creates only the configured folder, so the Temp level below it has to appear in the
  // course of the import.
  ASSERT_EQ(TOKA_BASE_TTABCODAJUMGR::ArquivoScriptCodAjuste(), wScript.string());
  ASSERT_TRUE(fs::exists(wScript));
  TStringList w;
  w.LoadFromFile(wScript.string());
  ASSERT_EQ(w.Count(), 4);
  // Code and description both equal a seeded row, so only the dates are updated; an open end is
  // written as null.
  EXPECT_EQ(w[0],
            "update OKA_BASE_TTABCODAJU set bddataini = '01-01-2020', bddatafim = null where bdcodajupad = "
            "'SC10000001' and bddescaju = 'Ajuste existente';");
  // An unknown code becomes an insert with a null key for the database to fill. Quotes inside the
  // description are doubled, and dates are written month first: 12-31-2020 is read back below as
  // 31/12/2020.
  EXPECT_EQ(w[1],
            "insert into OKA_BASE_TTABCODAJU (bdcodaju, bdcoduf, bdcodajupad, bddescaju, bdprefixocodaju, bddataini, "
            "bddatafim) values (null, 24, 'SC10000002', 'Descrição nova de ''aspas''', 10, '01-01-2020', '12-31-2020');");
  EXPECT_NE(w[2].find("'SC10000003', 'Ajuste existente 3 alterado'"), std::string::npos);  // description differs
  // ZZ is no state, so the second value, BDCODUF, is null and the line is still kept.
  EXPECT_NE(w[3].find("values (null, null, 'ZZ10000004'"), std::string::npos);
  ASSERT_FALSE(FRespostas.Dialogos().empty());
  EXPECT_EQ(FRespostas.Dialogos().back().FMensagem, "Códigos de ajuste atualizados com sucesso!");

  // Nothing in the database changed, and the script runs as it is written.
  EXPECT_EQ(FBanco.Conexao().ValorSQL("select count(*) from OKA_BASE_TTABCODAJU").AsInteger(), 4);
  std::vector<std::string> wLinhas;
  for (int i = 0; i < w.Count(); ++i) wLinhas.push_back(w[i]);
  // An empty return means no error. The update adds no row and the three inserts do, so the count
  // goes from 4 to 7.
  EXPECT_EQ(m->Executa_Script(wLinhas), "");
  EXPECT_EQ(FBanco.Conexao().ValorSQL("select count(*) from OKA_BASE_TTABCODAJU").AsInteger(), 7);
  EXPECT_EQ(FBanco.Conexao()
                .ValorSQL("select BDDATAFIM from OKA_BASE_TTABCODAJU where BDCODAJUPAD = 'SC10000002'")
                .AsString()
                .substr(0, 10),
            "31/12/2020");
}

TEST_F(CodigosAjusteDocumentos, MaintenanceScriptReportsAFailureAsAnErrorAndWritesNothing) {
  // The configured folder is a file: the script cannot be written.
  const fs::path wArquivoNoLugar = FPasta / "ocupado";
  std::ofstream(wArquivoNoLugar) << "x";
  // No Temp directory can be made below a regular file, which forces the write to fail on any
  // machine.
  TAmbiente::SetPastaPrograma(wArquivoNoLugar.string());
  auto* m = TOKA_BASE_TTABCODAJUMGR::CreateMGR(FDono.get(), false);
  EXPECT_FALSE(m->ImportarArquivo(std::string(ESCRITA_FIXTURES_DIR) + "/core/codaju_lista_documentos.txt"));
  ASSERT_EQ(FRespostas.Dialogos().size(), 1u);
  EXPECT_EQ(FRespostas.Dialogos()[0].FTipo, mtError);
  EXPECT_EQ(FRespostas.Dialogos()[0].FMensagem.find("Códigos de ajuste atualizados"), std::string::npos);

  // A missing list gives no script and no message of success.
  TAmbiente::SetPastaPrograma(FPasta.string());
  // A missing list returns true, unlike the failed write, so true alone does not prove that a
  // script exists. The dialog count stays at the one from the first half.
  EXPECT_TRUE(m->ImportarArquivo((FPasta / "nao_existe.txt").string()));
  EXPECT_FALSE(fs::exists(FPasta / "Temp" / "CodAjuste.txt"));
  EXPECT_EQ(FRespostas.Dialogos().size(), 1u);
}

TEST_F(CodigosAjusteDocumentos, IpiCodesAreReadWholeOrByCode) {
  // No column list here, so the values must follow the order of the table's columns.
  FBanco.Conexao().ExecSQL("INSERT INTO OKA_BASE_TTABCODAJUAPUIPI VALUES (1, 0, 'Débito', NULL)");
  FBanco.Conexao().ExecSQL("INSERT INTO OKA_BASE_TTABCODAJUAPUIPI VALUES (101, 1, 'Crédito', 'Detalhe')");
  auto* m = TOKA_BASE_TTABCODAJUAPUIPIMGR::CreateMgr(FDono.get(), true);
  EXPECT_EQ(m->GetDataModuleName(), "dmYKCadastro");
  m->GetConsulta();
  EXPECT_EQ(m->RecordCount(), 2);
  m->getSelect_Edit(101);
  // The getters read the current row, so the test stops here unless exactly one was selected.
  ASSERT_EQ(m->RecordCount(), 1);
  EXPECT_EQ(m->GetDESC(), "Crédito");
  EXPECT_EQ(m->GetDEBCRED(), 1);
  EXPECT_EQ(m->GetDETALHAMENTO(), "Detalhe");
}

}  // namespace
