// The company-and-period import frame with the choice of how codes are kept: its drop-down reaches
// the frame's manager when the frame is created, with its two items, the first chosen.

#include <gtest/gtest.h>

#include <memory>

#include "import/other/uFiltroImportacaoEmpresaDataIniFimSelecionaCodigo.h"
#include "platform/vcl/StdCtrls.h"

using namespace escrita;

TEST(FiltroSelecionaCodigo, TheFramesCreationHandsItsChoiceToItsManager) {
  auto w = std::make_unique<TfrImportacao_Empresa_DataIniFim_SelecionaCodigo_YK>(nullptr);
  EXPECT_EQ(w->GetImportacao(), nullptr);
  w->DoCreate();
  auto* m = dynamic_cast<TFiltroImportacaoEmpresaDataIniFimSelecionaCodigoMGR*>(w->GetImportacao());
  ASSERT_NE(m, nullptr);
  ASSERT_EQ(m->GetEditGeraCodigo(), w->cbGeraCodigo);
  TComboBox* c = m->GetEditGeraCodigo();
  ASSERT_EQ(c->Items()->Count(), 2);
  EXPECT_EQ(c->Items()->Strings(0), "Manter o código do arquivo");
  EXPECT_EQ(c->Items()->Strings(1), "Gerar código sequencial");
  EXPECT_EQ(c->ItemIndex(), 0);
  EXPECT_EQ(c->Style(), csDropDownList);
  EXPECT_EQ(w->lbGeraCodigo->Caption(), "Geração do código:");
}
