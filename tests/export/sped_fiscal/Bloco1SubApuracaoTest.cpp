// Block 1 with the ICMS sub-assessments (1900 family) when the parameters ask for them: per
// sub-assessment 1900, 1910, 1920 from its worksheet values, 1921 with 1922 and 1926, saved through
// their managers; the lines come last in the block and count for 1001 and 1990; without the option
// nothing; another month and another company nothing; a second export byte-equal.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "assessment/subassessment/uOKA_EMP_TICMSSPED1920DBMGR.h"
#include "assessment/subassessment/uOKA_EMP_TMOVAJU1921DBMGR.h"
#include "assessment/subassessment/uOKA_EMP_TMOVAJU1926DBMGR.h"
#include "export/sped_fiscal/ExportacaoEfdTeste.h"
#include "platform/rtl/Currency.h"
#include "support/CenarioLivros.h"
#include "support/ConsultaTeste.h"

namespace escrita {
namespace Bloco1SubApuracaoTest_ {

// The tests switch the option on or off with ParametrosSub, store one fixed set of rows with
// Movimento, then compare the lines of block 1 from Exporta. Parameters and rows must both be in
// the database before the export runs.
class Bloco1SubApuracao : public TExportacaoEfdTeste {
protected:
  static constexpr int cEmp = teste::TCenarioLivros::cEmpresa;
  // The companies as the host registers them.
  teste::TCenarioLivros FCenario{FBanco.Conexao()};
  // The parameters start at 201001, well before the exported months, so they are in force for
  // March and April 2024 alike.
  void ParametrosSub(int prEmpresa, bool prExp1900) {
    ParametrosCom(prEmpresa, 201001, [&](TOKA_INT_TSPEDICMSMGR& m) { m.FN("BDEXP1900").SetAsBoolean(prExp1900); });
  }
  // Sub-assessment 3 of March 2024: worksheet fields 1 (100), 8 (40.555) and 10 (59.44), one
  // adjustment with one process, one obligation; sub-assessment 4 only an adjustment.
  void Movimento() {
    TComponent wDono(nullptr);
    auto* w = TOKA_EMP_TICMSSPED1920MGR::CreateMgr(&wDono, true);
    // The condition 1 = 0 opens the dataset with its columns but no rows, so the loop just
    // appends.
    w->CommandText("select * from OKA_EMP_TICMSSPED1920 where 1 = 0");
    // Worksheet fields left out here come out as 0,00: the expected 1920 has 100,00 in column 1,
    // 40,56 in column 8 (40.555 rounded up) and 59,44 in column 10.
    for (auto [wCampo, wValor] : {std::pair{1, 100.0}, std::pair{8, 40.555}, std::pair{10, 59.44}}) {
      w->Append();
      w->FN("BDCODEMP").SetAsInteger(cEmp);
      w->FN("BDCODPERIODO").SetAsInteger(1);
      w->FN("BDREFERENCIA").SetAsInteger(202403);
      w->FN("BDCODQICMSSPED").SetAsInteger(144);
      w->FN("BDNUMCAMPO").SetAsInteger(wCampo);
      w->FN("BDCODSUBAPU").SetAsInteger(3);
      w->FN("BDVALOR").SetAsFloat(wValor);
      w->Post();
    }
    Exec("insert into OKA_BASE_TTABAJUICMS (BDCODAJUICMS, BDCODUF, BDCODAJUPAD, BDDESCAJU) values (1, 26, "
         "'SP020001', 'CrÃ©dito')");
    auto* a = TOKA_EMP_TMOVAJU1921MGR::CreateMgr(&wDono, true);
    a->CommandText("select * from OKA_EMP_TMOVAJU1921 where 1 = 0");
    // Stores one adjustment and returns its key, which a process row needs to point at its parent.
    // The key is fetched before Append so that it can be both stored and returned.
    auto Ajuste = [&](int prSub, const char* prValor, const char* prTexto) {
      const int wOrdem = a->GetChaveServidor(cEmp, 0, 1);
      a->Append();
      a->SetCODEMP(cEmp);
      a->SetORDEM1921(wOrdem);
      a->SetCODSUBAPU(prSub);
      a->SetREFERENCIA(202403);
      a->SetCODAJUICMS(1);
      a->SetDESCCOMP(prTexto);
      a->SetVALOR(Currency::Parse(prValor));
      a->Post();
      return wOrdem;
    };
    // This text and value test formatting: the pipe separates fields in the file, so it is dropped
    // and leaves two spaces, and 12.3456 is written as 12,35.
    const int wOrdem = Ajuste(3, "12.3456", "Crédito | presumido");
    // Sub-assessment 4 has no worksheet values, yet its adjustment is enough to bring 1900, 1910
    // and a 1920 of twelve zeros.
    Ajuste(4, "5", "Outro");
    auto* p = TOKA_EMP_TMOVAJU1922MGR::CreateMgr(&wDono, true);
    p->CommandText("select * from OKA_EMP_TMOVAJU1922 where 1 = 0");
    p->Append();
    p->FN("BDCODEMP").SetAsInteger(cEmp);
    p->FN("BDORDEM1921").SetAsInteger(wOrdem);
    // The parent's key goes into the request for the number, after the same company arguments used
    // for 1921.
    p->FN("BDORDEM1922").SetAsInteger(p->GetChaveServidor(cEmp, 0, 1, wOrdem));
    p->FN("BDCODSUBAPU").SetAsInteger(3);
    p->FN("BDNUMPROC").SetAsString("123");
    // The stored indicator 3 is written as 9 in the expected 1922 line.
    p->FN("BDINDPROC").SetAsInteger(3);
    p->FN("BDDESCPROC").SetAsString("Processo");
    p->Post();
    p->CommitRetanning();  // the screen's save of the process rows
    Exec("insert into TCODREC (BDCODREC, BDDESCREC, BDCODRECOF, BDCODUF) values (77, 'ICMS', '046-2', 26)");
    Exec("insert into OKA_BASE_TTABCODICMSREC (BDCODICMSREC, BDICMSRECEXP, BDDESCICMSREC) values (1, '000', "
         "'ICMS a recolher')");
    auto* o = TOKA_EMP_TMOVAJU1926MGR::CreateMgr(&wDono, true);
    o->CommandText("select * from OKA_EMP_TMOVAJU1926 where 1 = 0");
    o->Append();
    o->SetCODEMP(cEmp);
    o->SetCODSUBAPU(3);
    o->SetORDEM1926(o->GetChaveServidor(cEmp, 0, 1, 3));
    // The reference puts the obligation in March although it falls due in April; the expected 1926
    // shows both, 10042024 as due date and 032024 as month.
    o->SetREFERENCIA(202403);
    o->SetCODICMSREC(1);
    o->SetCODREC(77);
    o->SetDTVENCIMENTO(EncodeDate(2024, 4, 10));
    o->SetVALOR(Currency::Parse("59.44"));
    o->Post();
  }
};

TEST_F(Bloco1SubApuracao, SubAssessmentsOfTheMonthComeLastInBlock1AndCount) {
  ParametrosSub(cEmp, true);
  // The second company gets the option too, so its empty block below comes from having no rows and
  // not from its parameters.
  ParametrosSub(teste::TCenarioLivros::cEmpresaDestino, true);
  Movimento();
  // Stops the test here if the process row did not reach the table, since the missing 1922 would
  // otherwise look like an export error.
  ASSERT_EQ(FBanco.Conexao().ValorSQL("select count(*) from OKA_EMP_TMOVAJU1922").AsInt64(), 1);
  const std::string wArquivo = Exporta(cEmp, 2024, 3);
  // The names number the sub-assessments in order of writing, so codes 3 and 4 become 1 and 2.
  // Accents are single Latin-1 bytes, and the literal is split after \xE9 because the d of "dito"
  // would be read as another hex digit. The 13 of 1990 includes 1001, 1010 and 1990 itself.
  const std::vector<std::string> wEsperado{
      "|1001|0|",
      "|1010|N|N|N|N|N|N|N|N|N|N|N|N|N|",
      "|1900|3|Sub-apura\xE7\xE3o 1|",
      "|1910|01032024|31032024|",
      "|1920|100,00|0,00|0,00|0,00|0,00|0,00|0,00|40,56|0,00|59,44|0,00|0,00|",
      "|1921|SP020001|Cr\xE9" "dito  presumido|12,35|",
      "|1922||123|9|Processo||",
      "|1926|000|59,44|10042024|046-2|||||032024|",
      "|1900|4|Sub-apura\xE7\xE3o 2|",
      "|1910|01032024|31032024|",
      "|1920|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|",
      "|1921|SP020001|Outro|5,00|",
      "|1990|13|"};
  EXPECT_EQ(Bloco(wArquivo, '1'), wEsperado);
  for (const char* l : {"|9900|1900|2|", "|9900|1921|2|", "|9900|1926|1|"})
    EXPECT_NE(wArquivo.find(l), std::string::npos) << l;
  // The export must leave no rows behind in this table.
  EXPECT_EQ(FBanco.Conexao().ValorSQL("select count(*) from TEXPORTACAO_SPED").AsInt64(), 0);
  EXPECT_EQ(Exporta(cEmp, 2024, 3), wArquivo);

  // Another month, another company: no sub-assessment.
  const std::vector<std::string> wVazio{"|1001|0|", "|1010|N|N|N|N|N|N|N|N|N|N|N|N|N|", "|1990|3|"};
  EXPECT_EQ(Bloco(Exporta(cEmp, 2024, 4), '1'), wVazio);
  EXPECT_EQ(Bloco(Exporta(teste::TCenarioLivros::cEmpresaDestino, 2024, 3), '1'), wVazio);
  Conferir();
}

TEST_F(Bloco1SubApuracao, WithoutTheOptionNoSubAssessmentIsWritten) {
  ParametrosSub(cEmp, false);
  // The same rows as in the first test are stored, so the option alone explains their absence.
  Movimento();
  EXPECT_EQ(Bloco(Exporta(cEmp, 2024, 3), '1'),
            (std::vector<std::string>{"|1001|0|", "|1010|N|N|N|N|N|N|N|N|N|N|N|N|N|", "|1990|3|"}));
  Conferir();
}

TEST_F(Bloco1SubApuracao, DocumentsOfAnAdjustmentFollowItsProcessesWithParticipantAndItemAsBlock0WritesThem) {
  // The participant by its CNPJ (mode 1), as 0150 writes it.
  ParametrosCom(cEmp, 201001, [](TOKA_INT_TSPEDICMSMGR& m) {
    m.FN("BDEXP1900").SetAsBoolean(true);
    m.SetTIPOEXPCODPART(1);
  });
  Movimento();
  Exec("insert into OKA_BASE_TTABDOCFIS (BDCODDOCFIS, BDDOCFIS, BDDESCDOCFIS) values (1, '55', 'NF-e')");
  Exec("insert into TUNIDADEMEDIDA (BDCODUNIMED, BDAPEUNIMED, BDDESCUNIMED) values (91, 'UN', 'Unidade')");
  Exec("insert into TCADPRO_VINC (BDCODEMP, BDCODPROD, BDDESCPROD, BDCODSAIDA, BDCODUNIMED) values (7, '501', "
       "'Produto 501', 'P501', 91)");
  // Movimento does not hand back the adjustment's key, so it is read again; sub-assessment 3 has a
  // single adjustment, which makes min exact.
  const std::string wOrdem1921 =
      teste::Coluna("select min(BDORDEM1921) from OKA_EMP_TMOVAJU1921 where BDCODSUBAPU = 3").front();
  {
    TComponent wDono(nullptr);
    auto* d = TOKA_EMP_TMOVAJU1923MGR::CreateMgr(&wDono, true);
    d->CommandText("select * from OKA_EMP_TMOVAJU1923 where 1 = 0");
    int wOrdem = 0;
    for (int wNum : {77, 78}) {
      d->Append();
      d->FN("BDCODEMP").SetAsInteger(cEmp);
      d->FN("BDORDEM1921").SetAsInteger(std::stoi(wOrdem1921));
      d->FN("BDORDEM1923").SetAsInteger(++wOrdem);
      d->FN("BDCODSUBAPU").SetAsInteger(3);
      d->FN("BDCODTER").SetAsInteger(teste::TCenarioLivros::cParticipante);
      d->FN("BDCODDOCFIS").SetAsInteger(1);
      d->FN("BDSERIE").SetAsString("1");
      d->FN("BDNUMDOC").SetAsInteger(wNum);
      d->FN("BDDTDOC").SetAsDateTime(EncodeDate(2024, 3, 4));
      d->FN("BDCODPROD").SetAsInteger(501);
      // 10.005 has no exact double and is still expected as 10,01; 2.3 checks the padding to 2,30.
      d->FN("BDVALOR").SetAsFloat(wNum == 77 ? 10.005 : 2.3);
      // Both documents store the same key, and the expected lines repeat it unchanged.
      d->FN("BDCHAVENFE").SetAsString("35240311222333000181550010000000771000000770");
      d->Post();
    }
    d->CommitRetanning();
  }
  const std::string wArquivo = Exporta(cEmp, 2024, 3);
  std::vector<std::string> w19;
  // The prefix keeps 1920 to 1926 in file order and leaves out 1900, 1910 and 1990.
  for (const auto& l : Bloco(wArquivo, '1'))
    if (l.rfind("|192", 0) == 0) w19.push_back(l);
  EXPECT_EQ(w19, (std::vector<std::string>{
                     "|1920|100,00|0,00|0,00|0,00|0,00|0,00|0,00|40,56|0,00|59,44|0,00|0,00|",
                     "|1921|SP020001|Cr\xE9" "dito  presumido|12,35|", "|1922||123|9|Processo||",
                     "|1923|11222333000181|55|1||77|04032024|P501|10,01|35240311222333000181550010000000771000000770|",
                     "|1923|11222333000181|55|1||78|04032024|P501|2,30|35240311222333000181550010000000771000000770|",
                     "|1926|000|59,44|10042024|046-2|||||032024|",
                     "|1920|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|",
                     "|1921|SP020001|Outro|5,00|"}))
      << wArquivo;
  EXPECT_NE(wArquivo.find("|9900|1923|2|"), std::string::npos);
  // Product 501 is used here by the 1923 rows alone, and that must be enough to declare it in
  // block 0 under its code P501.
  EXPECT_NE(wArquivo.find("|0200|P501|"), std::string::npos);
  EXPECT_EQ(Exporta(cEmp, 2024, 3), wArquivo);
  Conferir();
}

}  // namespace Bloco1SubApuracaoTest_
}  // namespace escrita
