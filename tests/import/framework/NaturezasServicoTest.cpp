// The service operation natures of a city for the combo box of the service screens (the city's
// list of the reference asked, its ISS system, the caller's system), and the several-rates rows of
// service lines.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "entries/items/uVarAliqICMS.h"
#include "plans/engine/uOKA_BASE_TPLANOCFOPDBMGR.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/vcl/Controls.h"
#include "support/BancoTeste.h"

using namespace escrita;

namespace NaturezasServicoTest_ {

class NaturezasServico : public ::testing::Test {
protected:
  teste::TBancoTeste FBanco;
  TComponent FDono{nullptr};
  int FOrdem = 0;

  // A nature written through the registry's manager (tiplan -1: both sides; tipoISS 0: none).
  void Natureza(const char* prCodigo, int prCidade, int prReferencia, int prTipLan = -1, int prTipoISS = 0) {
    auto* m = TOKA_BASE_TNATOPSERMGR::CreateMgr(&FDono, true);
    m->CommandText("select * from OKA_BASE_TNATOPSER where 1 = 0", eaOpen);
    m->Append();
    m->SetORDEMNATOPSER(++FOrdem);
    m->SetCODNATOPSER(prCodigo);
    m->SetCODCID(prCidade);
    m->SetREFERENCIA(prReferencia);
    m->SetDESCNATOPSER(std::string("Natureza ") + prCodigo);
    if (prTipLan >= 0) m->FN("BDTIPLAN").SetAsInteger(prTipLan);
    if (prTipoISS > 0) m->FN("BDCODTIPOISS").SetAsInteger(prTipoISS);
    m->Post();
    m->CommitRetanning();
  }
  void Vinculo(int prCidade, int prReferencia, int prSistema) {
    FBanco.Conexao().ExecSQL("INSERT INTO OKA_BASE_TVINCULOISS (BDCODCID, BDREFVINCISS, BDCODTIPOISSEXP) VALUES (" +
                             std::to_string(prCidade) + ", " + std::to_string(prReferencia) + ", " +
                             std::to_string(prSistema) + ")");
  }

  // The list's codes and whether the control ends enabled.
  std::string Lista(int prCidade, int prReferencia, int prTipLan, int prTipoISS = 0) {
    std::unique_ptr<TOKA_BASE_TNATOPSERMGR> d(TOKA_BASE_TNATOPSERMGR::CreateMgr(nullptr, false));
    TControl c(&FDono);
    c.SetEnabled(true);
    TOKA_BASE_TNATOPSERMGR::GetDadosComboboxLookup(prCidade, prReferencia, prTipLan, d.get(), &FDono, {&c}, prTipoISS);
    std::string w;
    for (d->First(); !d->Eof(); d->Next()) w += d->GetCODNATOPSER() + ",";
    return w + (c.Enabled() ? "on" : "off");
  }
};

TEST_F(NaturezasServico, TheCitysListOfTheReferenceAndItsISSSystem) {
  // City 100: lists of 2023-01 and 2024-01; natures for rendered (0), taken (1) and both.
  Natureza("A1", 100, 202301);
  Natureza("B1", 100, 202401, 0);
  Natureza("B2", 100, 202401, 1);
  Natureza("B3", 100, 202401);
  Vinculo(100, 202001, 0);
  // City 200: its list starts after the references asked.
  Natureza("C1", 200, 202501);
  Vinculo(200, 202001, 0);
  // City 300 of ISS system 7, whose own natures replace the city's.
  Natureza("D1", 300, 202401);
  Natureza("S2", 0, 0, -1, 7);
  Natureza("S1", 0, 0, 1, 7);
  Vinculo(300, 202001, 7);
  // City 2913: the system of the link of exactly the reference asked.
  Natureza("E1", 2913, 202401);
  Vinculo(2913, 202402, 7);
  Vinculo(2913, 202403, 0);
  // City 400 without a link: no city list; natures of ISS system 9 for the caller's system.
  Natureza("F1", 400, 202401);
  Natureza("G1", 0, 0, -1, 9);
  const struct {
    int Cidade, Referencia, TipLan, TipoISS;
    const char* Esperado;
  } cCasos[] = {
      {100, 202312, 0, 0, "A1,on"},        // latest list on or before the reference
      {100, 202405, 0, 0, "B1,B3,on"},     // rendered: B2 is of taken services
      {100, 202405, 1, 0, "B2,B3,on"},
      {200, 202405, 0, 0, "C1,on"},        // earliest later list
      {300, 202405, 0, 0, "S2,on"},        // system 7's natures for rendered services
      {300, 202405, 1, 0, "S1,S2,on"},
      {2913, 202402, 0, 0, "S2,on"},       // the link of 2024-02 gives system 7
      {2913, 202403, 0, 0, "E1,on"},       // the link of 2024-03 gives none
      {2913, 202404, 0, 0, "off"},         // no link of 2024-04: no city list, no caller's system
      {400, 202405, 0, 9, "G1,off"},       // the caller's system, control off
      {400, 202405, 0, 0, "off"},
      {0, 202405, 0, 0, "off"},
  };
  for (const auto& c : cCasos) {
    SCOPED_TRACE(std::to_string(c.Cidade) + " " + std::to_string(c.Referencia));
    EXPECT_EQ(Lista(c.Cidade, c.Referencia, c.TipLan, c.TipoISS), c.Esperado);
  }
}

// The several-rates rows of a service line: its own table, written and read back; in an import the
// empty structure with the row's columns.
TEST_F(NaturezasServico, SeveralRatesRowsOfServiceLines) {
  auto* v = TVarAliqICMSMGR::CreateMgr(&FDono, true, false, false, false, ttmSer);
  v->CommandText("select * from OKA_EMP_TMOVSERVARALIQ where 1 = 0", eaOpen);
  v->Append();
  v->FN("BDCODEMP").SetAsInteger(1);
  v->FN("BDCHAVE").SetAsInteger(5);
  v->FN("BDORDEM").SetAsInteger(1);
  v->FN("BDORDEMICMS").SetAsInteger(1);
  v->FN("BDALIQICMS").SetAsCurrency(Currency::Parse("5"));
  v->FN("BDBASEICMS").SetAsCurrency(Currency::Parse("100"));
  v->Post();
  v->CommitRetanning();
  EXPECT_EQ(FBanco.Conexao().ValorSQL("select BDBASEICMS from OKA_EMP_TMOVSERVARALIQ where BDCHAVE = 5").AsString(),
            "100");
  auto* i = TVarAliqICMSMGR::CreateMgr(&FDono, true, false, true, true, ttmSer);
  EXPECT_TRUE(i->IsEmpty());
  EXPECT_NE(i->FindField("BDOUTRASICMS"), nullptr);
}

}  // namespace NaturezasServicoTest_
