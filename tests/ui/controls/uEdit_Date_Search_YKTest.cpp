// Reference edit of the withholding parameter screen: leaving it checks whether the company, or the
// default configuration, already has a configuration for the reference typed.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/kvt/Dialogos.h"
#include "platform/kvt/controles/Edit_Codigo_Search_KVT.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/StdCtrls.h"
#include "support/BancoTeste.h"
#include "ui/controls/uEdit_Date_Search_YK.h"

namespace escrita {
namespace uEdit_Date_Search_YKTest {

// Sets up the reference edit with two masters, the company and the configuration code, over two
// stored withholding rows: configuration 7 of company 12 for 202403, and configuration 8 without
// company, the default one, for 202405.
class ReferenciaConfiguracao : public ::testing::Test {
protected:
  // Declared first and so destroyed last, after the form and the controls that query it.
  teste::TBancoTeste FBanco;
  TRespondedorRoteiro FRespostas;
  TInstalaRespondedor FInstala{FRespostas};
  TForm FForm{nullptr};
  TEdit_Codigo_Search_KVT* FEmpresa = nullptr;
  TEdit_Codigo_Search_KVT* FCodigo = nullptr;
  TEdit_Date_Search_YK* FRef = nullptr;

  void SetUp() override {
    // Shown before the controls are used, since every check is triggered by moving the focus
    // between them.
    FForm.Show();
    FEmpresa = new TEdit_Codigo_Search_KVT(&FForm);
    FEmpresa->SetParent(&FForm);
    FCodigo = new TEdit_Codigo_Search_KVT(&FForm);
    FCodigo->SetParent(&FForm);
    FRef = new TEdit_Date_Search_YK(&FForm);
    FRef->SetParent(&FForm);
    FRef->SetReferencia(true);
    FRef->SetTipoCodigoYK(tcConfIntRetencao);
    // The order of the masters matters: the first supplies bdcodemp, the one added after it the
    // bdcodigo to leave out.
    FRef->SetEditMaster(FEmpresa);
    FRef->AddEditMaster(FCodigo);
    FBanco.Conexao().ExecSQL(
        "insert into OKA_INT_TRETENCAO (BDCODIGO, BDCODEMP, BDREFERENCIA) values (7, 12, 202403)");
    FBanco.Conexao().ExecSQL(
        "insert into OKA_INT_TRETENCAO (BDCODIGO, BDCODEMP, BDREFERENCIA) values (8, null, 202405)");
  }
  // The user types the reference and leaves the edit.
  void Sai(const std::string& prReferencia, uint16_t prTecla = VK_TAB, TShiftState prShift = {}) {
    // The check runs when the focus moves on to FCodigo, so the text and the key must both be in
    // place before that. The key decides whether leaving checks at all: Escape, Up and Shift+Tab
    // do not.
    FRef->SetFocus();
    FRef->SetText(prReferencia);
    FRef->DoKeyDown(prTecla, prShift);
    FCodigo->SetFocus();
  }
  std::string UltimaMensagem() const {
    // Calling back() on an empty vector is undefined, so no dialog reads as an empty message and
    // the comparison simply fails.
    return FRespostas.Dialogos().empty() ? std::string() : FRespostas.Dialogos().back().FMensagem;
  }
};

TEST_F(ReferenciaConfiguracao, ACompanyConfigurationForTheReferenceIsRefusedUnlessItIsTheOneBeingEdited) {
  FEmpresa->SetText("12");
  // Without a reference there is no clause at all, even though the company is filled in.
  EXPECT_EQ(FRef->GetWhereIntegracao(), "");
  Sai("03/2024");
  EXPECT_EQ(UltimaMensagem(), "Empresa já possui configuração cadastrada para esta referência!");
  EXPECT_TRUE(FRef->GetInconsistente());

  // Row 7 is the only one of company 12 for 202403, so excluding it by bdcodigo <> 7 leaves
  // nothing to refuse, and the earlier mark is cleared.
  FCodigo->SetText("7");
  Sai("03/2024");
  EXPECT_EQ(FRespostas.Dialogos().size(), 1u);
  EXPECT_FALSE(FRef->GetInconsistente());
  EXPECT_EQ(FRef->GetWhereIntegracao(), " where bdcodemp = 12 and bdcodigo <> 7 and bdreferencia = 202403");

  FCodigo->SetText("");
  Sai("04/2024");  // another reference
  EXPECT_EQ(FRespostas.Dialogos().size(), 1u);
}

TEST_F(ReferenciaConfiguracao, WithoutACompanyTheDefaultConfigurationIsChecked) {
  Sai("05/2024");
  EXPECT_EQ(UltimaMensagem(), "Já existe uma configuração padrão para esta referência!");
  // The text is compared exactly, including the two spaces after IS NULL.
  EXPECT_EQ(FRef->GetWhereIntegracao(), " where bdcodemp IS NULL  and bdreferencia = 202405");
  Sai("03/2024");  // only company 12 has one
  EXPECT_EQ(FRespostas.Dialogos().size(), 1u);
}

TEST_F(ReferenciaConfiguracao, NoCheckForAnEmptyTextAnEscapeOrAPlainReferenceEdit) {
  // With company 12 a plain Tab on 03/2024 would be refused, so the silence below comes from the
  // empty text, the key or the kind.
  FEmpresa->SetText("12");
  Sai("");
  Sai("03/2024", VK_ESCAPE);
  Sai("03/2024", VK_UP);
  Sai("03/2024", VK_TAB, TShiftState{ssShift});
  FRef->SetTipoCodigoYK(tcNenhum_Codigo);
  Sai("03/2024");
  EXPECT_TRUE(FRespostas.Dialogos().empty());
  EXPECT_FALSE(FRef->GetInconsistente());
  // The kind only switches off the check on leaving; the clause is still built from the masters
  // and the reference.
  EXPECT_EQ(FRef->GetWhereIntegracao(), " where bdcodemp = 12 and bdreferencia = 202403");
}

TEST_F(ReferenciaConfiguracao, DctfParametersAreCheckedForTheCompanyOnly) {
  FBanco.Conexao().ExecSQL("insert into OKA_INT_TDCTF (BDCODEMP, BDCODIGO, BDREFERENCIA) values (12, 3, 202403)");
  FRef->SetTipoCodigoYK(tcConfIntDCTF);
  Sai("05/2024");  // the withholding default is no DCTF configuration
  EXPECT_TRUE(FRespostas.Dialogos().empty());
  // With no company this kind puts no company condition in the clause, where the withholding kind
  // asks for bdcodemp IS NULL.
  EXPECT_EQ(FRef->GetWhereIntegracao(), " where bdreferencia = 202405");
  FEmpresa->SetText("12");
  Sai("03/2024");
  EXPECT_EQ(UltimaMensagem(), "Empresa já possui configuração cadastrada para esta referência!");
  FCodigo->SetText("3");
  Sai("03/2024");
  EXPECT_EQ(FRespostas.Dialogos().size(), 1u);
}

TEST_F(ReferenciaConfiguracao, ACompanyTextThatIsNoNumberNeverReachesTheStatement) {
  FEmpresa->SetText("12 or 1=1");
  // The reference is needed here, because an empty one gives an empty clause, as the first test
  // shows.
  FRef->SetText("03/2024");
  EXPECT_THROW(FRef->GetWhereIntegracao(), Exception);
  // The exception passes through the change of focus to the caller and is not turned into a
  // dialog.
  EXPECT_THROW(Sai("03/2024"), Exception);
  EXPECT_TRUE(FRespostas.Dialogos().empty());
}

// Every parameter table of a company by reference refuses a second configuration of the company
// for the reference, not the one being edited, and no other company's.
TEST_F(ReferenciaConfiguracao, EachParameterTableRefusesASecondConfigurationOfTheCompanyForTheReference) {
  const struct {
    TTypeCodeYK Tipo;
    const char* Insercao;
  } cCasos[] = {
      {tcConfIntDacon, "insert into OKA_INT_TDACON (BDCODEMP, BDCODIGO, BDREFERENCIA) values (12, 3, 202403)"},
      {tcConfIntPISCOFINS,
       "insert into OKA_INT_TSPED_PIS_COFINS (BDCODEMP, BDCODIGO, BDREFERENCIA) values (12, 3, 202403)"},
      {tcConfExpSpedICMS, "insert into OKA_INT_TSPEDICMS (BDCODEMP, BDCODIGO, BDREFERENCIA) values (12, 3, 202403)"},
  };
  // A later parameter set of the company is stored too: the check sees every stored set, not only
  // the one in force.
  FBanco.Conexao().ExecSQL("insert into OKA_INT_TSPEDICMS (BDCODEMP, BDCODIGO, BDREFERENCIA) values (12, 4, 202406)");
  for (const auto& c : cCasos) {
    SCOPED_TRACE(static_cast<int>(c.Tipo));
    // Dialogs add up over the kinds; each pass must add exactly one, for the refused leave among
    // its four.
    const size_t n = FRespostas.Dialogos().size();
    FCodigo->SetText("");
    FRef->SetTipoCodigoYK(c.Tipo);
    // Set again on each pass, because the previous one ends with company 13.
    FEmpresa->SetText("12");
    Sai("03/2024");
    EXPECT_EQ(FRespostas.Dialogos().size(), n);  // nothing stored yet for 03/2024
    // Inserted between two identical leaves, so the stored row is the only thing that turns the
    // silent one into a refusal.
    FBanco.Conexao().ExecSQL(c.Insercao);
    Sai("03/2024");
    EXPECT_EQ(UltimaMensagem(), "Empresa já possui configuração cadastrada para esta referência!");
    EXPECT_TRUE(FRef->GetInconsistente());
    FCodigo->SetText("3");  // the configuration being edited
    Sai("03/2024");
    EXPECT_FALSE(FRef->GetInconsistente());
    FCodigo->SetText("");
    FEmpresa->SetText("13");  // another company
    Sai("03/2024");
    EXPECT_FALSE(FRef->GetInconsistente());
    EXPECT_EQ(FRespostas.Dialogos().size(), n + 1);
  }
}

}  // namespace uEdit_Date_Search_YKTest
}  // namespace escrita
