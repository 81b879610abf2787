// Participant codes of imported C113 rows after the server issued the participants' codes.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "entries/sped/OKA_EMP_TMOVSAIINFCOM.h"
#include "support/BancoTeste.h"

using namespace escrita;

namespace ChaveTerceiroC113Test_ {

class ChaveTerceiroFixture_C113 : public ::testing::Test {
protected:
  teste::TBancoTeste FBanco;
  std::unique_ptr<TComponent> FDono = std::make_unique<TComponent>(nullptr);
};

}  // namespace ChaveTerceiroC113Test_

using namespace ChaveTerceiroC113Test_;

TEST_F(ChaveTerceiroFixture_C113, ProvisionalCodesTakeTheServerCodesOnce) {
  auto* c = TOKA_EMP_TMOVENTDOCFREFMGR::CreateMGR(FDono.get(), true, true);
  auto* wTer = TOKA_EMP_TMOVENTDOCFREFMGR::CreateMGR(FDono.get(), true, true);  // stands for the registry
  wTer->AddChaveImportacao("-5", 120);
  wTer->AddChaveImportacao("-6", 121);
  c->AddChaveImportacao("x", 1);
  struct TLinha {
    int Ordem, CodTer;
    bool Traduzido;
    int CodEsperado;
  };
  const std::vector<TLinha> wLinhas{
      {1, -5, false, -5},   // negative codes are not looked up
      {2, 7, true, 7},      // already translated
      {3, 9, false, 9},     // missing from the list: kept, marked
      {4, 0, false, 0},     // no participant
  };
  // Provisional codes of the participants are numbers as text; a positive one found is translated.
  wTer->AddChaveImportacao("8", 130);
  for (const auto& l : wLinhas) {
    c->Append();
    c->FieldByName("BDCODEMP").SetAsInteger(1);
    c->FieldByName("BDCHAVE").SetAsInteger(10);
    c->FieldByName("BDORDEMDOCFREF").SetAsInteger(l.Ordem);
    c->SetCODTER(l.CodTer);
    if (l.Traduzido) c->FieldByName("BDALTCODTER").SetAsInteger(1);
    c->Post();
  }
  c->Append();
  c->FieldByName("BDCODEMP").SetAsInteger(1);
  c->FieldByName("BDCHAVE").SetAsInteger(10);
  c->FieldByName("BDORDEMDOCFREF").SetAsInteger(5);
  c->SetCODTER(8);
  c->Post();

  c->SetChaveServidorTerceiro(wTer);
  EXPECT_EQ(c->GetQtdChavesImportacao(), 0);
  ASSERT_EQ(c->RecordCount(), 5);
  for (c->First(); !c->Eof(); c->Next()) {
    const int wOrdem = c->FieldByName("BDORDEMDOCFREF").AsInteger();
    SCOPED_TRACE(wOrdem);
    if (wOrdem == 5) {
      EXPECT_EQ(c->GetCODTER(), 130);
      EXPECT_EQ(c->FieldByName("BDALTCODTER").AsInteger(), 1);
      continue;
    }
    const TLinha& l = wLinhas[static_cast<size_t>(wOrdem - 1)];
    EXPECT_EQ(c->GetCODTER(), l.CodEsperado);
    const bool wMarcado = !c->FieldByName("BDALTCODTER").IsNull();
    EXPECT_EQ(wMarcado, l.Traduzido || l.CodTer > 0);
  }
  // A second run changes nothing: every translated row is marked.
  c->SetChaveServidorTerceiro(wTer);
  c->First();
  EXPECT_TRUE(c->SearchKey("BDORDEMDOCFREF", {Variant(5)}));
  EXPECT_EQ(c->GetCODTER(), 130);
}
