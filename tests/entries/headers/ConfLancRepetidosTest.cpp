// Repeated-entry rules: the defaults of an empty table, switches written as words or numbers, texts
// that convert to nothing, and the binding CreateMgr chooses.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "entries/headers/ConfLancRepetidos.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/rtl/StrUtils.h"
#include "support/BancoTeste.h"

using namespace escrita;

namespace {

using C = TConfLancRepetidos;

// Ties a column to its getter, its setter and the value expected when nothing usable is stored.
// The member pointers let one loop exercise every listed switch.
struct Chave {
  const char* Coluna;
  bool (C::*Get)();
  void (C::*Set)(const std::string&);
  bool Padrao;
};

// The three access-key switches default to off and the others to on. The tests loop over this
// list, so a switch that is not in it goes untested. The vector is static, which keeps the address
// of each element stable for the comparison in EachSetterWritesItsOwnColumn.
const std::vector<Chave>& Chaves() {
  static const std::vector<Chave> w = {
      {"BDCHAVENFENT", &C::GetCHAVENFENT, &C::SetCHAVENFENT, false},
      {"BDCHAVENFSAI", &C::GetCHAVENFSAI, &C::SetCHAVENFSAI, false},
      {"BDCHAVENFSER", &C::GetCHAVENFSER, &C::SetCHAVENFSER, false},
      {"BDNRNOTAENT", &C::GetNRNOTAENT, &C::SetNRNOTAENT, true},
      {"BDMODELOENT", &C::GetMODELOENT, &C::SetMODELOENT, true},
      {"BDESPECIEENT", &C::GetESPECIEENT, &C::SetESPECIEENT, true},
      {"BDSERIEENT", &C::GetSERIEENT, &C::SetSERIEENT, true},
      {"BDFORENT", &C::GetFORENT, &C::SetFORENT, true},
      {"BDDATAENT", &C::GetDATAENT, &C::SetDATAENT, true},
      {"BDNATOPENT", &C::GetNATOPENT, &C::SetNATOPENT, true},
      {"BDNRNOTASAI", &C::GetNRNOTASAI, &C::SetNRNOTASAI, true},
      {"BDMODELOSAI", &C::GetMODELOSAI, &C::SetMODELOSAI, true},
      {"BDESPECIESAI", &C::GetESPECIESAI, &C::SetESPECIESAI, true},
      {"BDSERIESAI", &C::GetSERIESAI, &C::SetSERIESAI, true},
      {"BDDATAEMISAI", &C::GetDATAEMISAI, &C::SetDATAEMISAI, true},
      {"BDNATOPSAI", &C::GetNATOPSAI, &C::SetNATOPSAI, true},
      {"BDNRNOTASER", &C::GetNRNOTASER, &C::SetNRNOTASER, true},
      {"BDPARTSER", &C::GetPARTSER, &C::SetPARTSER, true},
      {"BDESPECIESER", &C::GetESPECIESER, &C::SetESPECIESER, true},
      {"BDSERIESER", &C::GetSERIESER, &C::SetSERIESER, true},
      {"BDDATAEMISER", &C::GetDATAEMISER, &C::SetDATAEMISER, true},
      {"BDNATOPSER", &C::GetNATOPSER, &C::SetNATOPSER, true},
      {"BDCODATVMSER", &C::GetCODATVMSER, &C::SetCODATVMSER, true},
  };
  return w;
}

// Tests write rows directly by SQL or through a manager, then read them with a fresh Leitor, so
// that what is compared has passed through the database.
class RegrasLancRepetidos : public ::testing::Test {
protected:
  teste::TBancoTeste FBanco;
  std::unique_ptr<TComponent> FDono = std::make_unique<TComponent>(nullptr);

  // The row as a reader sees it: a consultation manager loaded the way every reader loads it.
  TConfLancRepetidosMGR* Leitor() {
    // Every call creates another manager owned by FDono, so a value read earlier by a different
    // reader cannot leak into the result.
    auto* w = TConfLancRepetidosMGR::CreateMgr(FDono.get(), false);
    w->CarregaConfiguracao();
    return w;
  }

  // Stores one row with every switch holding prTexto (NULL when prNulo).
  void GravaTodas(const std::string& prTexto, bool prNulo = false) {
    // Clears the table first, because callers store one text after another under the same code 1
    // and expect a single row.
    FBanco.Conexao().ExecSQL("DELETE FROM OKA_BASE_TCONFLANCREPETIDOS");
    // Column names and values grow in the same loop, which keeps their positions matched.
    std::string wColunas = "BDCODIGO", wValores = "1";
    for (const auto& c : Chaves()) {
      wColunas += std::string(", ") + c.Coluna;
      // NULL goes in bare and texts go in quoted, so an empty prTexto is stored as an empty string
      // and stays a separate case from NULL.
      wValores += ", " + (prNulo ? std::string("NULL") : QuotedStr(prTexto));
    }
    FBanco.Conexao().ExecSQL("INSERT INTO OKA_BASE_TCONFLANCREPETIDOS (" + wColunas + ") VALUES (" + wValores + ")");
  }
};

// The flag chooses between the registration and the consultation data module; table, data set and
// posting type are the same for both.
TEST_F(RegrasLancRepetidos, CreateMgrBindsTheRulesTable) {
  auto* c = TConfLancRepetidosMGR::CreateMgr(FDono.get(), true);
  auto* q = TConfLancRepetidosMGR::CreateMgr(FDono.get(), false);
  EXPECT_EQ(c->GetDataModuleName(), "dmYKCadastro");
  EXPECT_EQ(q->GetDataModuleName(), "dmYKConsulta");
  for (auto* m : {c, q}) {
    EXPECT_EQ(m->GetDataSetName(), "tbOKA_BASE_TCONFLANCREPETIDOS");
    EXPECT_EQ(m->GetTableName(), "OKA_BASE_TCONFLANCREPETIDOS");
    EXPECT_EQ(m->GetTypePost(), tpTable);
  }
}

// With no row to read, the getters must still answer: each switch gives its default and the code
// gives 0.
TEST_F(RegrasLancRepetidos, AnEmptyTableAppliesEveryCriterionButTheAccessKeys) {
  auto* r = Leitor();
  ASSERT_EQ(r->RecordCount(), 0);
  for (const auto& c : Chaves()) {
    SCOPED_TRACE(c.Coluna);
    EXPECT_EQ((r->*c.Get)(), c.Padrao);
  }
  EXPECT_EQ(r->GetCODIGO(), 0);
}

// A row exists here but its switches are NULL, which must read like no row at all. The text
// argument is ignored when prNulo is true.
TEST_F(RegrasLancRepetidos, ARowOfNullSwitchesReadsTheDefaults) {
  GravaTodas("", true);
  auto* r = Leitor();
  ASSERT_EQ(r->RecordCount(), 1);
  for (const auto& c : Chaves()) {
    SCOPED_TRACE(c.Coluna);
    EXPECT_EQ((r->*c.Get)(), c.Padrao);
  }
}

// Every switch, stored as text, read back by a new reader.
TEST_F(RegrasLancRepetidos, StoredWordsAndNumbersSwitchEveryRuleOnOrOff) {
  struct Caso {
    const char* Texto;
    int Esperado;  // 0 off, 1 on, -1 the switch's default
  };
  // Surrounding blanks and letter case do not matter, and the decimal mark is a comma: "0,0" is
  // off and "2,5" is on, while "0.5" is not a number and falls back. "SIM" and "T" are not
  // recognised either, so they read false for BDCHAVENFENT and true for BDNRNOTAENT.
  const Caso wCasos[] = {
      {"0", 0},  {"FALSE", 0}, {"false", 0}, {" 0", 0},  {"0,0", 0},
      {"TRUE", 1}, {"True", 1}, {"1", 1},   {"-1", 1}, {"2,5", 1},
      {"", -1},   {"SIM", -1}, {"T", -1},   {"X", -1}, {"0.5", -1},
  };
  for (const auto& k : wCasos) {
    SCOPED_TRACE(std::string("texto '") + k.Texto + "'");
    GravaTodas(k.Texto);
    auto* r = Leitor();
    ASSERT_EQ(r->RecordCount(), 1);
    EXPECT_EQ(r->GetCODIGO(), 1);
    for (const auto& c : Chaves()) {
      SCOPED_TRACE(c.Coluna);
      // A negative Esperado takes the column's own default, so one text can expect different
      // results in different columns.
      EXPECT_EQ((r->*c.Get)(), k.Esperado < 0 ? c.Padrao : k.Esperado == 1);
    }
  }
}

// The setters write their own column: each switch is turned against its default alone.
TEST_F(RegrasLancRepetidos, EachSetterWritesItsOwnColumn) {
  // Each round starts from an empty table and sets a single switch. The other columns stay unset
  // and must read their defaults, so a setter writing to a neighbour's column shows up twice: in
  // its own switch and in the neighbour's.
  for (size_t i = 0; i < Chaves().size(); ++i) {
    const Chave& wAlvo = Chaves()[i];
    SCOPED_TRACE(wAlvo.Coluna);
    FBanco.Conexao().ExecSQL("DELETE FROM OKA_BASE_TCONFLANCREPETIDOS");
    auto* m = TConfLancRepetidosMGR::CreateMgr(FDono.get(), true);
    m->Append();
    m->SetCODIGO(1);
    (m->*wAlvo.Set)(wAlvo.Padrao ? "FALSE" : "TRUE");
    m->Post();

    auto* r = Leitor();
    // Compares addresses, not names: wAlvo refers to an element of the same static vector that
    // this loop walks.
    for (const auto& c : Chaves()) EXPECT_EQ((r->*c.Get)(), &c == &wAlvo ? !c.Padrao : c.Padrao) << c.Coluna;
    // Reads the column past the getters to show that the setter's text itself was stored.
    EXPECT_EQ(FBanco.Conexao().ValorSQL(std::string("SELECT ") + wAlvo.Coluna + " FROM OKA_BASE_TCONFLANCREPETIDOS")
                  .AsString(),
              wAlvo.Padrao ? "FALSE" : "TRUE");
  }
}

// First the same reader must see a changed row after reloading, then a narrower select leaves most
// switches without a column.
TEST_F(RegrasLancRepetidos, AReaderReloadsAfterTheRowChangesAndAnAbsentColumnReadsItsDefault) {
  GravaTodas("0");
  auto* r = Leitor();
  EXPECT_FALSE(r->GetFORENT());
  FBanco.Conexao().ExecSQL("UPDATE OKA_BASE_TCONFLANCREPETIDOS SET BDFORENT = 'TRUE'");
  // Loading again on the same manager has to replace the rows it already holds.
  r->CarregaConfiguracao();
  EXPECT_TRUE(r->GetFORENT());

  // A reader that opened only some columns.
  r->EmptyDataSetDao();
  // The data set is emptied before the new select opens with two columns. The row still stores
  // 'TRUE' in BDFORENT and '0' in the other switches.
  r->CommandText("SELECT BDCODIGO, BDFORENT FROM OKA_BASE_TCONFLANCREPETIDOS");
  EXPECT_TRUE(r->GetFORENT());
  // This is the telling line: the stored '0' would read false, so true can come only from the
  // default of a column that was not selected.
  EXPECT_TRUE(r->GetNRNOTAENT());
  EXPECT_FALSE(r->GetCHAVENFENT());
}

// Exercises the conversion on its own, without a database or manager.
TEST(ConversaoChaveLancRepetido, WordsNumbersAndEverythingElse) {
  struct Caso {
    const char* Texto;
    bool Padrao;
    bool Esperado;
  };
  // Texts that convert are paired with the opposite default, so the result cannot be the default
  // by accident: "1E2" with false gives true, "00" with true gives false. Texts that do not
  // convert return the default, which is why "SIM" and "" appear with both values. "0.0" counts as
  // unconvertible because of its point.
  const Caso wCasos[] = {
      {"TRUE", false, true},  {"tRuE", false, true},  {"FALSE", true, false}, {"  FALSE  ", true, false},
      {"0", true, false},     {"+0", true, false},    {"00", true, false},    {"1", false, true},
      {"10", false, true},    {"-3", false, true},    {"1E2", false, true},   {"", true, true},
      {"", false, false},     {"   ", false, false},  {"SIM", true, true},    {"SIM", false, false},
      {"NAO", true, true},    {"F", true, true},      {"0.0", true, true},    {"TRUEX", false, false},
  };
  for (const auto& k : wCasos) {
    EXPECT_EQ(ConverteChaveLancRepetido(k.Texto, k.Padrao), k.Esperado)
        << "'" << k.Texto << "' com padrão " << k.Padrao;
  }
}

}  // namespace
