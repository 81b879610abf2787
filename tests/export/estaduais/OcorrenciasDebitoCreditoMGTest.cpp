// The debit and credit occurrences of the MG assessment and the DAPI code tables through their
// managers: rows written by the manager, the consultation the fiscal books read (the type's
// description, the caller's filter, the order by company, type, key and reference) and the kinds and
// codes of the DAPI breakdown of items.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "export/estaduais/uOKA_EMP_TOCODEBCREMGDBMGR.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "platform/rtl/StrUtils.h"
#include "support/BancoTeste.h"
#include "support/ConferenciaLivros.h"

using namespace escrita;

class OcorrenciasDebitoCreditoMG : public ::testing::Test {
protected:
  teste::TBancoTeste FBanco;
  TConexaoBanco& Con() { return FBanco.Conexao(); }

  void Grava(TOKA_EMP_TOCODEBCREMGMGR& m, int prEmp, int prTipo, int prChave, int prRef, const char* prValor,
             const char* prST) {
    m.Append();
    m.SetCODEMP(prEmp);
    m.SetCODTPOCO(prTipo);
    m.SetCHAVE(prChave);
    m.SetREFERENCIA(prRef);
    m.SetDESCRICAO("Ocorrência " + std::to_string(prChave));
    m.SetVALOR(Currency::Parse(prValor));
    m.SetICMSST(prST);
    m.Post();
  }
};

TEST_F(OcorrenciasDebitoCreditoMG, TheConsultationGivesTheTypesDescriptionInTheBooksOrder) {
  Con().ExecSQL("insert into OKA_BASE_TTABTPOCOMG (BDCODTPOCO, BDDESCRICAO) values (7, 'Outros débitos')");
  Con().ExecSQL("insert into OKA_BASE_TTABTPOCOMG (BDCODTPOCO, BDDESCRICAO) values (8, 'Outros créditos')");
  std::unique_ptr<TOKA_EMP_TOCODEBCREMGMGR> m(TOKA_EMP_TOCODEBCREMGMGR::CreateMgr(nullptr, true));
  m->CommandText("select * from OKA_EMP_TOCODEBCREMG where 1 = 0");
  Grava(*m, 12, 8, 2, 202403, "1234.56", "FALSE");
  Grava(*m, 12, 7, 5, 202403, "1000.00", "TRUE");
  Grava(*m, 12, 7, 1, 202404, "50.25", "FALSE");
  Grava(*m, 13, 7, 1, 202403, "99.00", "FALSE");
  m->CommitRetanning();

  std::unique_ptr<TOKA_EMP_TOCODEBCREMGMGR> c(TOKA_EMP_TOCODEBCREMGMGR::CreateMgr(nullptr, false));
  TTextoSQL f("where oco.BDCODEMP = ");
  f << 12;
  c->GetConsulta(f);
  std::vector<std::string> w;
  for (c->First(); !c->Eof(); c->Next())
    w.push_back(std::to_string(c->GetCODTPOCO()) + "/" + std::to_string(c->GetCHAVE()) + " " +
                std::to_string(c->GetREFERENCIA()) + " " + c->FN("BDDESCTPOCO").AsString() + " " +
                FormatFloat("0.00", c->GetVALOR()) + " " + c->GetICMSST() + " " + c->FN("BDCREDPRES").AsString());
  EXPECT_EQ(w, (std::vector<std::string>{"7/1 202404 Outros débitos 50,25 FALSE FALSE",
                                         "7/5 202403 Outros débitos 1000,00 TRUE FALSE",
                                         "8/2 202403 Outros créditos 1234,56 FALSE FALSE"}));
  EXPECT_TRUE(teste::LivrosConferem(Con()));
}

TEST_F(OcorrenciasDebitoCreditoMG, TheDapiCodesAreKeptWithinTheirKind) {
  std::unique_ptr<TOKA_BASE_TTABISEOUTMGR> k(TOKA_BASE_TTABISEOUTMGR::CreateMgr(nullptr, false));
  k->CommandText("select * from OKA_BASE_TTABISEOUT order by BDTIPOISEOUT");
  std::vector<std::string> wTipos;
  for (k->First(); !k->Eof(); k->Next()) wTipos.push_back(std::to_string(k->GetTIPOISEOUT()) + " " + k->GetDESCRICAO());
  EXPECT_EQ(wTipos, (std::vector<std::string>{"1 Isentas", "2 Outras"}));
  std::unique_ptr<TOKA_BASE_TTABTIPODAPIMGR> d(TOKA_BASE_TTABTIPODAPIMGR::CreateMgr(nullptr, true));
  d->CommandText("select * from OKA_BASE_TTABTIPODAPI where 1 = 0");
  d->Append();
  d->SetCODTIPODAPI(31);
  d->SetTIPOISEOUT(1);
  d->SetDESCRICAO("Isentas: produtos hortifrutigranjeiros");
  d->Post();
  d->CommitRetanning();
  EXPECT_EQ(Con().ValorSQL("select D.BDCODTIPODAPI from OKA_BASE_TTABTIPODAPI D join OKA_BASE_TTABISEOUT K on "
                           "(K.BDTIPOISEOUT = D.BDTIPOISEOUT) where K.BDDESCRICAO = 'Isentas'")
                .AsInt64Def(),
            31);
}
