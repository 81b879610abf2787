// The writer of the Convênio 115 item complements: the row goes to the C510 manager for an energy
// document (model 6) and to the D510 one for communication (21, 22), with the values given; another
// model, or a row without company, key, item order or product order, writes nothing. The managers
// stay the caller's.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "entries/sped/uOKA_EMP_TC510_D510DBMGR.h"
#include "import/other/uImportacaoC510_D510.h"
#include "support/BancoTeste.h"

using namespace escrita;

namespace ImportacaoC510_D510Test_ {

TEST(ImportacaoC510_D510, TheModelChoosesTheTableAndAnIncompleteRowIsDropped) {
  teste::TBancoTeste wBanco;
  const struct {
    const char* Modelo;
    bool SemOrdemPro;
    int C510, D510;
  } cCasos[] = {{"06", false, 1, 0}, {"6", false, 1, 0}, {"21", false, 0, 1}, {" 22 ", false, 0, 1},
                {"55", false, 0, 0}, {"", false, 0, 0},  {"21", true, 0, 0}};
  for (const auto& c : cCasos) {
    SCOPED_TRACE(std::string("modelo \"") + c.Modelo + "\"" + (c.SemOrdemPro ? " sem ordem do produto" : ""));
    TComponent wDono(nullptr);
    auto* wC510 = TOKA_EMP_TC510MGR::CreateMgr(&wDono, false, true, false);
    auto* wD510 = TOKA_EMP_TD510MGR::CreateMgr(&wDono, false, true, false);
    wC510->CommandText("select * from OKA_EMP_TENEGAS where BDCODEMP = -1");
    wD510->CommandText("select * from OKA_EMP_TENETELE where BDCODEMP = -1");
    {
      TImportacaoC510_D510 w;
      w.SetOKA_EMP_TC510(wC510);
      w.SetOKA_EMP_TD510(wD510);
      w.InicializaVariaveis();
      w.SetModeloNota(c.Modelo);
      w.SetCodEmpLay(1);
      w.SetChaveLay(70);
      w.SetOrdemLay(2);
      if (!c.SemOrdemPro) w.SetOrdemProLay(3);
      w.SetCodClaEnetelLay(101);
      w.SetIndRecLay(0);
      EXPECT_EQ(w.SetRegistro(), c.C510 + c.D510 == 1);
    }
    // The writer is gone; the managers and their rows stay.
    EXPECT_EQ(wC510->RecordCount(), c.C510);
    EXPECT_EQ(wD510->RecordCount(), c.D510);
    TOKA_EMP_TC510_D510MGR* d = c.C510 ? static_cast<TOKA_EMP_TC510_D510MGR*>(wC510) : wD510;
    if (c.C510 + c.D510 == 1) {
      d->First();
      EXPECT_EQ(d->FN("BDCHAVE").AsInteger(), 70);
      EXPECT_EQ(d->FN("BDORDEM").AsInteger(), 2);
      EXPECT_EQ(d->FN("BDORDEMPRO").AsInteger(), 3);
      EXPECT_EQ(d->FN("BDCODCLAENETEL").AsInteger(), 101);
      EXPECT_EQ(d->GetINDREC(), 0);
    }
  }
}

}  // namespace ImportacaoC510_D510Test_
