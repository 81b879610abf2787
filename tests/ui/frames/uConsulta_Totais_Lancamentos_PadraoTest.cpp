// Totals screen of listed entries: the conditions and company of the listed entries handed to the
// screen that computes the totals.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "entries/headers/uLancamentoEntradaDB.h"
#include "platform/kvt/controles/DBGrid.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/vcl/Forms.h"
#include "support/BancoTeste.h"
#include "ui/frames/uConsulta_Totais_Lancamentos_Padrao.h"

namespace escrita {
namespace uConsulta_Totais_Lancamentos_PadraoTest {

// The conditions are the text between the words where and order by, found in either case and
// returned with their own case and outer spaces. Without a where the result is empty.
TEST(TotaisLancamentos, TheConditionsOfTheQueryLeaveOutItsOrder) {
  using T = TfrConsulta_Totais_Lancamentos_Padrao;
  EXPECT_EQ(T::CondicoesDaConsulta("select * from X where bdcodemp = 42 order by bdchave"), " bdcodemp = 42 ");
  EXPECT_EQ(T::CondicoesDaConsulta("SELECT * FROM X WHERE BDCODEMP = 42"), " BDCODEMP = 42");
  EXPECT_EQ(T::CondicoesDaConsulta("select * from X"), "");
  EXPECT_EQ(T::Rotulos().size(), 28u);
  EXPECT_EQ(T::Rotulos().back(), "Total valor IS:");
}

TEST(TotaisLancamentos, AGridOfEntriesHandsItsCompanyAndConditionsAnythingElseNull) {
  teste::TBancoTeste wBanco;
  wBanco.Conexao().ExecSQL("insert into TEMPRESAS (BDCODEMP, BDNOMEMP) values (42, 'Empresa')");
  std::unique_ptr<TForm> wDono{CreateForm<TForm>(nullptr)};
  auto* wLancamentos = TLancamentoEntradaMGR::CreateMgr(wDono.get(), true);
  // The apostrophe inside the value is already doubled here, so quoting the conditions once more
  // has to double it again.
  wLancamentos->CommandText(
      "select * from OKA_EMP_TMOVENT where bdcodemp = 42 and bdespecie = 'D''A' order by bdchave");
  auto* wGrade = CriaControle<TDBGrid>(wDono.get(), "grdLancamentos");
  wGrade->SetDataSet(wLancamentos);

  std::unique_ptr<TfrConsulta_Totais_Lancamentos_Padrao> wTela{
      CreateForm<TfrConsulta_Totais_Lancamentos_Padrao>(nullptr)};
  wTela->SetListaObj({TObjetoTela(wGrade)});
  // The conditions become one SQL literal: quotes around the whole and each inner quote doubled,
  // so 'D''A' turns into ''D''''A''.
  EXPECT_EQ(wTela->fWhere, "' bdcodemp = 42 and bdespecie = ''D''''A'' '");
  EXPECT_EQ(wTela->fEmpresa, " null ");  // no entry listed: no company

  // A form is not a grid of entries. Both values go back to an unquoted null, so nothing from the
  // grid handed over before remains.
  wTela->SetListaObj({TObjetoTela(wDono.get())});
  EXPECT_EQ(wTela->fWhere, " null ");
  EXPECT_EQ(wTela->fEmpresa, " null ");
}

}  // namespace uConsulta_Totais_Lancamentos_PadraoTest
}  // namespace escrita
