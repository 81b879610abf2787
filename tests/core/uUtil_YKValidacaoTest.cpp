// Validation, formatting and decision helpers: the company-and-period check of the screens, the
// text and code formatters, rounding, the payroll assessment model and the freight-indicator rows.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include <unistd.h>

#include "support/BancoTeste.h"
#include "core/uUtil_YK.h"
#include "platform/kvt/Ambiente.h"
#include "platform/kvt/Dialogos.h"
#include "platform/kvt/Numeric_KVT.h"
#include "platform/kvt/controles/Edit_Codigo_Search_KVT.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/SQLMGR.h"
#include "platform/rtl/Component.h"
#include "platform/vcl/Edit_Date_Padrao_KVT.h"

namespace escrita {
namespace {

// Stands in for a screen with a company edit and two date edits, the three controls ValidaEmpRef
// receives. The check reports through message dialogs, which the installed responder records
// instead of a user answering them, so a test can compare both the result and the texts. Member
// order matters: the edits are constructed with FDono and FInstala takes a reference to FRoteiro,
// so both must be declared, and hence initialised, earlier. The edits are not deleted here, since
// they belong to their owner.
class ValidaEmpRefTela : public ::testing::Test {
protected:
  std::unique_ptr<TComponent> FDono = std::make_unique<TComponent>(nullptr);
  TEdit_Codigo_Search_KVT* FEmp = new TEdit_Codigo_Search_KVT(FDono.get());
  TEdit_Date_Padrao_KVT* FIni = new TEdit_Date_Padrao_KVT(FDono.get());
  TEdit_Date_Padrao_KVT* FFim = new TEdit_Date_Padrao_KVT(FDono.get());
  TRespondedorRoteiro FRoteiro;
  TInstalaRespondedor FInstala{FRoteiro};

  // Keeps just the message of each recorded dialog, in the order shown.
  std::vector<std::string> Mensagens() const {
    std::vector<std::string> w;
    for (const TDialogo& d : FRoteiro.Dialogos()) w.push_back(d.FMensagem);
    return w;
  }
};

// Neither company nor dates are filled in, yet one message is expected: the company is checked
// first and its failure ends the check, so the user is not shown several dialogs in a row.
TEST_F(ValidaEmpRefTela, NoCompanyShowsOnlyTheCompanyMessageEvenWithEmptyDates) {
  EXPECT_FALSE(ValidaEmpRef(FEmp, FIni, FFim));
  EXPECT_EQ(Mensagens(), std::vector<std::string>{"Deve ser selecionada no minimo uma empresa!"});
}

// Each case passes the checks before the one it is meant to fail: both dates present, then each
// long enough, then real calendar dates, then in order. "31/02/2024" has the full length and is
// refused only as a date. Equal months are accepted, so the final date may equal the initial one.
TEST_F(ValidaEmpRefTela, MessagesInTheirOrder) {
  struct TCaso {
    const char* Nome;
    bool Referencia;
    const char* Ini;
    const char* Fim;
    const char* Mensagem;  // nullptr: accepted
  };
  const TCaso wCasos[] = {
      {"empty final", false, "01/03/2024", "", "A data inicial e final devem ser informadas!"},
      {"short reference", true, "01/202", "03/2024", "Data inicial inválida!"},
      {"short final date", false, "01/03/2024", "31/03/2", "Data final inválida!"},
      {"impossible day", false, "31/02/2024", "31/03/2024", "Data inválida!"},
      {"final before initial", false, "10/03/2024", "09/03/2024", "Data final menor que a data inicial!"},
      {"same reference month", true, "03/2024", "03/2024", nullptr},
      {"two-digit year completed", false, "01/03/24", "31/03/2024", nullptr},
  };
  for (const TCaso& c : wCasos) {
    SCOPED_TRACE(c.Nome);
    TRespondedorRoteiro wRoteiro;
    // A responder of its own for each case keeps the dialogs apart, so the size check below counts
    // the messages of this case alone.
    TInstalaRespondedor wInstala(wRoteiro);
    // Companies are chosen here through multiple selection, while the disabled-edit test types a
    // single code; the check accepts either.
    FEmp->SetMultiplaSelecao(true);
    FEmp->SetSelecionados({1, 2});
    // The mode is set before the text because it decides how the text is read: month and year
    // ("03/2024") in reference mode, a full date otherwise.
    FIni->SetReferencia(c.Referencia);
    FFim->SetReferencia(c.Referencia);
    FIni->SetText(c.Ini);
    FFim->SetText(c.Fim);
    const bool w = ValidaEmpRef(FEmp, FIni, FFim);
    EXPECT_EQ(w, c.Mensagem == nullptr);
    if (c.Mensagem == nullptr) {
      EXPECT_TRUE(wRoteiro.Dialogos().empty());
    } else {
      ASSERT_EQ(wRoteiro.Dialogos().size(), 1u);
      EXPECT_EQ(wRoteiro.Dialogos()[0].FMensagem, c.Mensagem);
    }
  }
  // Reads what the last case left in the edit: "01/03/24" was completed to four digits. A case
  // added after that one would change this text.
  EXPECT_EQ(FIni->Text(), "01/03/2024");
}

// With the final edit disabled the period is open-ended: its missing date is no error, and there
// is nothing to compare with the initial date.
TEST_F(ValidaEmpRefTela, DisabledFinalEditAcceptsAnEmptyDateAndSkipsTheOrder) {
  FEmp->SetText("5");
  FIni->SetText("10/03/2024");
  FFim->SetEnabled(false);
  EXPECT_TRUE(ValidaEmpRef(FEmp, FIni, FFim));
  EXPECT_TRUE(FRoteiro.Dialogos().empty());
}

// The e-mail rows show how a list is shortened to a limit. "aaa;bbb" exceeds 4 and loses its last
// address; "abcdef" has no separator and is cut hard. In the third row "a@x,b@y" would fit 7
// exactly, but cutting at commas first goes from 15 characters to 11 and then to "a@x". StrZero
// counts the decimal point in its width: "00012.50" has 8 characters.
TEST(uUtil_YKValidacao, Formatters) {
  EXPECT_EQ(GetASCIIChars("a|b"), "a b");
  EXPECT_EQ(GetASCIIChars("ação\t{}~\x7f"), "ação {}~ ");
  EXPECT_EQ(GetASCIIChars("x€y"), "x y");  // above 255
  EXPECT_EQ(GetMascaraCodigoGiaSP(7), "000.07");
  EXPECT_EQ(GetMascaraCodigoGiaSP(12345), "123.45");
  EXPECT_EQ(VerificaTamanhoEmail("aaa;bbb", 4), "aaa");
  EXPECT_EQ(VerificaTamanhoEmail("abcdef", 4), "abcd");
  EXPECT_EQ(VerificaTamanhoEmail("a@x,b@y;c@z,d@w", 7), "a@x");  // commas are cut first
  EXPECT_EQ(StrZero(Currency(12.5), 8, 2), "00012.50");
  EXPECT_EQ(StrZero(Currency(7), 3, 0), "007");
}

TEST(uUtil_YKValidacao, RoundingOnTheDecimalText) {
  EXPECT_DOUBLE_EQ(GetArredonda(1.005, 2), 1.01);  // the binary value is below 1.005
  EXPECT_DOUBLE_EQ(GetArredonda(-2.345, 2), -2.35);
  EXPECT_DOUBLE_EQ(GetArredonda(9.995, 2), 10.0);
  EXPECT_DOUBLE_EQ(GetArredonda(0.004, 2), 0.0);
  EXPECT_EQ(GetArredonda(Currency::Parse("2,345")), Currency::Parse("2,35"));
  EXPECT_EQ(GetArredonda(Currency::Parse("2,3449")), Currency::Parse("2,34"));
}

// The age counts from the birthday itself, not the day after. Someone born on 2006-12-31 is 18 on
// 2025-01-01 although month and day are smaller, so the year must take part in the comparison. For
// the accounts, the tax decides what is required: ttoIOF passes with none, ttoICMS fails with only
// the first, and ttoOUTRASRET passes with only the second.
TEST(uUtil_YKValidacao, BirthdayAndAccountsAndKeys) {
  EXPECT_TRUE(VerificaAniversario(18, EncodeDate(2006, 3, 10), EncodeDate(2024, 3, 10)));
  EXPECT_FALSE(VerificaAniversario(18, EncodeDate(2006, 3, 11), EncodeDate(2024, 3, 10)));
  EXPECT_TRUE(VerificaAniversario(18, EncodeDate(2006, 12, 31), EncodeDate(2025, 1, 1)));
  EXPECT_TRUE(GetTemContasLancESR(0, 0, ttoIOF));
  EXPECT_FALSE(GetTemContasLancESR(10, 0, ttoICMS));
  EXPECT_TRUE(GetTemContasLancESR(10, 20, ttoICMS));
  EXPECT_TRUE(GetTemContasLancESR(0, 20, ttoOUTRASRET));
  EXPECT_FALSE(GetTemContasLancESR(0, 0, ttoOUTRASRET));

  struct TTeclado : TEstadoTeclado {
    // 0xFF80 has the high bit set, which GetKeyState uses for a key held down; 1 sets only the low
    // bit, the toggle state. GetClicou must test the former.
    int16_t GetKeyState(int prKey) override { return prKey == 16 ? static_cast<int16_t>(0xFF80) : 1; }
  } wTeclado;
  EXPECT_FALSE(GetClicou(16));
  TEstadoTeclado* wAnterior = SetEstadoTeclado(&wTeclado);
  EXPECT_TRUE(GetClicou(16));
  EXPECT_FALSE(GetClicou(17));  // toggled, not held
  // wTeclado is a local object, so the previous state has to be put back before the test ends or a
  // later GetClicou would follow a dangling pointer.
  SetEstadoTeclado(wAnterior);
}

TEST(uUtil_YKValidacao, OriginSefazNeedsTheProcessNumber) {
  TRespondedorRoteiro wRoteiro;
  TInstalaRespondedor wInstala(wRoteiro);
  TComponent wDono(nullptr);
  auto* wEdit = new TEdit(&wDono);
  // True here means that the entry was refused and the message shown; false lets the caller go on.
  // Origin 0 requires the process number, origin 1 does not.
  EXPECT_TRUE(TIndicadorOrigemSped::ValidaOrigemProcesso(0, wEdit));
  ASSERT_EQ(wRoteiro.Dialogos().size(), 1u);
  EXPECT_EQ(wRoteiro.Dialogos()[0].FMensagem,
            "Para indicador de origem '0 - Sefaz' é obrigatório o número do processo!");
  wEdit->SetText("123");
  EXPECT_FALSE(TIndicadorOrigemSped::ValidaOrigemProcesso(0, wEdit));
  wEdit->SetText("");
  EXPECT_FALSE(TIndicadorOrigemSped::ValidaOrigemProcesso(1, wEdit));
}

TEST(uUtil_YKValidacao, SearchOfCodeEditsAcceptsUnregisteredCodesForTheDuration) {
  TComponent wDono(nullptr);
  auto* wCom = new TEdit_Codigo_Search_KVT(&wDono);
  auto* wSem = new TEdit_Codigo_Search_KVT(&wDono);
  wCom->SetText("12");
  std::vector<bool> wAceitava;
  int wBuscasSem = 0;
  // The flag is recorded inside the event because it is raised only while the search runs;
  // afterwards it reads false again. The edit without text is skipped, so its event does not fire.
  wCom->OnSearch = [&](TEdit_Codigo_Search_KVT& e) { wAceitava.push_back(e.AceitaNaoCadastrado()); };
  wSem->OnSearch = [&](TEdit_Codigo_Search_KVT&) { ++wBuscasSem; };
  ExecutaSearchEdit_Codigo(&wDono);
  EXPECT_EQ(wAceitava, std::vector<bool>{true});
  EXPECT_FALSE(wCom->AceitaNaoCadastrado());
  EXPECT_EQ(wBuscasSem, 0);
}

TEST(uUtil_YKValidacao, FiscalIniMarkerInTheProgramFolder) {
  const std::string wAnterior = TAmbiente::GetPastaPrograma();
  // The process id in the folder name keeps test runs in parallel from sharing a marker file.
  auto wPasta = std::filesystem::temp_directory_path() / ("utilyk_fiscalini_" + std::to_string(::getpid()));
  std::filesystem::create_directories(wPasta / "BDCLI");
  TAmbiente::SetPastaPrograma(wPasta.string());
  EXPECT_FALSE(ExisteFiscalIni());
  // A file without content is enough: what counts is that it exists in BDCLI below the program
  // folder.
  std::ofstream(wPasta / "BDCLI" / "fiscal.ini") << "";
  EXPECT_TRUE(ExisteFiscalIni());
  // The program folder is shared by the whole process, so it is restored before the temporary one
  // is deleted.
  TAmbiente::SetPastaPrograma(wAnterior);
  std::filesystem::remove_all(wPasta);
}

// Members are destroyed in reverse order, so FDono and what it owns go before the database they
// use.
class ValidacaoBanco : public ::testing::Test {
protected:
  teste::TBancoTeste FBanco;
  std::unique_ptr<TComponent> FDono = std::make_unique<TComponent>(nullptr);
};

// Company 1 changes model in the month of its obligation date: 201804 is still tmaBlocoP, 201805
// is tmaReinf. Company 2 has a date in 2017, but 201712 remains tmaBlocoP and 201801 is tmaReinf,
// so an early date does not bring the change forward into 2017. Without a date, company 3 stays
// with tmaBlocoP even in 2024.
TEST_F(ValidacaoBanco, PayrollAssessmentModelByTheReinfObligationDate) {
  FBanco.Conexao().ExecSQL(
      "INSERT INTO TEMPRESAS (BDCODEMP, BDNOMEMP, BDDATAOBRIGREINF) VALUES (1, 'A', '2018-05-01')");
  FBanco.Conexao().ExecSQL(
      "INSERT INTO TEMPRESAS (BDCODEMP, BDNOMEMP, BDDATAOBRIGREINF) VALUES (2, 'B', '2017-03-01')");
  FBanco.Conexao().ExecSQL("INSERT INTO TEMPRESAS (BDCODEMP, BDNOMEMP) VALUES (3, 'C')");
  EXPECT_TRUE(LancaApuracaoRH(FDono.get(), 201804, 1, tmaBlocoP));
  EXPECT_FALSE(LancaApuracaoRH(FDono.get(), 201804, 1, tmaReinf));
  EXPECT_TRUE(LancaApuracaoRH(FDono.get(), 201805, 1, tmaReinf));
  EXPECT_TRUE(LancaApuracaoRH(FDono.get(), 201712, 2, tmaBlocoP));
  EXPECT_TRUE(LancaApuracaoRH(FDono.get(), 201801, 2, tmaReinf));
  EXPECT_TRUE(LancaApuracaoRH(FDono.get(), 202401, 3, tmaBlocoP));
}

// The dates sit on the edges of the periods: 2012-06-30 gives the first set of rows and 2012-07-01
// the second. With tifD100 no date is needed. Comparing vectors also fixes the row order, which is
// the order in the list.
TEST_F(ValidacaoBanco, FreightIndicatorRowsByDateAndKind) {
  struct TCaso {
    TDateTime Data;
    TTipoComboIndFrete Tipo;
    std::vector<int> Ordens;
  };
  const TCaso wCasos[] = {
      {EncodeDate(2012, 6, 30), tifNenhum, {1, 2, 3, 4}},
      {EncodeDate(2012, 7, 1), tifNenhum, {5, 6, 7, 8}},
      {EncodeDate(2018, 1, 1), tifNenhum, {9, 10, 11, 12, 13, 14}},
      {TDateTime(), tifD100, {5, 6, 7, 8}},
  };
  for (const TCaso& c : wCasos) {
    std::unique_ptr<TSQLMGR> wDAO(TSQLMGR::CreateMgr(FDono.get()));
    OKA_BASE_TTABINFRETE::GetPreencheComboBox(wDAO.get(), c.Data, c.Tipo);
    std::vector<int> w;
    for (wDAO->First(); !wDAO->Eof(); wDAO->Next()) w.push_back(wDAO->FN("BDORDEMFRETE").AsInteger());
    EXPECT_EQ(w, c.Ordens);
  }
  std::unique_ptr<TSQLMGR> wNada(TSQLMGR::CreateMgr(FDono.get()));
  OKA_BASE_TTABINFRETE::GetPreencheComboBox(wNada.get(), TDateTime(), tifNenhum);
  // With neither date nor kind no query is opened, so callers must check Active before walking the
  // rows.
  EXPECT_FALSE(wNada->Active());
}

}  // namespace
}  // namespace escrita

namespace escrita {
namespace util_yk_validacao_test {

// The framework's rounding of money and of a percentage of money: halves away from zero on the
// exact value (a product is never rounded on the way).
TEST(uUtil_YKValidacao, MoneyAndPercentagesRoundHalvesAwayFromZero) {
  struct TCaso {
    const char *Valor, *Percentual, *Parte;
  };
  // 0.03 at 16.6665 % is 0.00499995 and must give 0.00; rounding the product to four decimals
  // first would make it 0.0050 and then 0.01. 10.05 at 50 % is 5.025, an exact half, and goes to
  // 5.03.
  const TCaso wCasos[] = {
      {"10.05", "50", "5.03"},        {"-10.05", "50", "-5.03"},   {"0.25", "10", "0.03"},
      {"0.03", "16.6665", "0.00"},    {"100", "33.3333", "33.33"}, {"100", "33.3334", "33.33"},
      {"1000", "33.34", "333.40"},    {"0.01", "50", "0.01"},      {"999999.99", "100", "999999.99"},
  };
  for (const auto& k : wCasos) {
    SCOPED_TRACE(std::string(k.Valor) + " x " + k.Percentual);
    EXPECT_EQ(TNumeric_KVT::GetArredondaPercentual(Currency::Parse(k.Valor), Currency::Parse(k.Percentual), 2),
              Currency::Parse(k.Parte));
  }
  EXPECT_EQ(TNumeric_KVT::GetArredonda(Currency::Parse("2.125"), 2), Currency::Parse("2.13"));
  EXPECT_EQ(TNumeric_KVT::GetArredonda(Currency::Parse("-2.125"), 2), Currency::Parse("-2.13"));
  EXPECT_EQ(TNumeric_KVT::GetArredonda(Currency::Parse("2.1249"), 2), Currency::Parse("2.12"));
  EXPECT_EQ(TNumeric_KVT::GetArredonda(Currency::Parse("7.5"), 0), Currency(8));
  EXPECT_EQ(GetArredonda(Currency::Parse("2.125")), Currency::Parse("2.13"));
  // Currency holds four decimals, so asking for five is an error and not a silent no-op.
  EXPECT_THROW(TNumeric_KVT::GetArredonda(Currency(1), 5), Exception);
}

}  // namespace util_yk_validacao_test
}  // namespace escrita
