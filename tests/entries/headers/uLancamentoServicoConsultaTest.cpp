// Listing of the service entries of the consultation screen, on a copy of the template database.

#include <gtest/gtest.h>

#include <memory>

#include "entries/headers/uLancamentoServicoDB.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "platform/rtl/Component.h"
#include "support/BancoTeste.h"

namespace escrita {
namespace {

class ServicoConsultaLista : public ::testing::Test {
protected:
  teste::TBancoTeste FBanco;
  std::unique_ptr<TComponent> FDono = std::make_unique<TComponent>(nullptr);
  TLancamentoServicoMGR* FMgr = nullptr;

  void Exec(const std::string& prSQL) { FBanco.Conexao().ExecSQL(prSQL); }
  void SetUp() override {
    FMgr = TLancamentoServicoMGR::CreateMgr(FDono.get(), false, false);
    Exec("INSERT INTO TTERCEIRO (BDCODTER, BDCGCTER) VALUES (7, '12.345.678/0001-90')");
    Exec("INSERT INTO TTERCEIRO_REF (BDCODTER, BDREFEMP, BDNOMETER) VALUES (7, 202301, 'Nome antigo')");
    Exec("INSERT INTO TTERCEIRO_REF (BDCODTER, BDREFEMP, BDNOMETER) VALUES (7, 202402, 'Nome atual')");
    Exec("UPDATE OKA_BASE_TTABSITNF SET BDDESCSITNF = 'Normal' WHERE BDCODSITNF = 0");
    Exec("INSERT INTO OKA_EMP_TMOVSER (BDCODEMP, BDCHAVE, BDTIPLAN, BDREFLAN, BDCODSITNF, BDCODTER, BDNUMDOCINI, "
         "BDNUMDOCFIM, BDVALORNOTA) VALUES (1, 1, 1, 202403, 0, 7, '12', '12', 100)");
    Exec("INSERT INTO OKA_EMP_TMOVSER (BDCODEMP, BDCHAVE, BDTIPLAN, BDREFLAN, BDCODSITNF, BDCODTER, BDNUMDOCINI, "
         "BDNUMDOCFIM) VALUES (1, 2, 0, 202403, 0, 8, '3', '3')");
    Exec("INSERT INTO OKA_EMP_TMOVSER (BDCODEMP, BDCHAVE, BDTIPLAN, BDREFLAN, BDCODSITNF) VALUES (2, 1, 1, 202403, 0)");
    Exec("INSERT INTO OKA_EMP_TMOVSERDED (BDCODEMP, BDCHAVE, BDRETINSS, BDCODRECINSS) VALUES (1, 1, 7, 1162)");
    Exec("INSERT INTO OKA_EMP_TMOVSERRET (BDCODEMP, BDCHAVE, BDVLRPIS, BDVLRINSS) VALUES (1, 1, 2, 11)");
    Exec("INSERT INTO OKA_EMP_TCALCOPFACTORING_SER (BDCODEMP, BDCHAVE, BDVLRLIQUIDO) VALUES (1, 1, 95)");
  }
};

TEST_F(ServicoConsultaLista, ListsTheCompanysEntriesWithTheirLatestParticipantNameAndEntryData) {
  FMgr->GetConsultaServico(TTextoSQL("where ser.bdcodemp = ") << 1);
  ASSERT_EQ(FMgr->RecordCount(), 2);
  ASSERT_TRUE(FMgr->SearchKey("BDCODEMP;BDCHAVE", {Variant(1), Variant(1)}));
  EXPECT_EQ(FMgr->FN("BDNUMDOCINI").AsString(), std::string(13, ' ') + "12");  // sorts as a number
  EXPECT_EQ(FMgr->FN("BDNOMETER").AsString(), "Nome atual");
  EXPECT_EQ(FMgr->FN("BDCGCTER_TER").AsString(), "12.345.678/0001-90");
  EXPECT_EQ(FMgr->FN("BDDESCSITNF").AsString(), "Normal");
  EXPECT_EQ(FMgr->FN("BDRETINSS").AsFloat(), 7);
  EXPECT_EQ(FMgr->FN("BDCODRECINSS").AsInteger(), 1162);
  EXPECT_EQ(FMgr->FN("BDVLRPIS").AsFloat(), 2);
  EXPECT_EQ(FMgr->FN("BDVLRINSS").AsFloat(), 11);
  EXPECT_EQ(FMgr->FN("BDVLRLIQUIDO").AsFloat(), 95);
  EXPECT_EQ(FMgr->FN("BDTOTALLANC").AsInteger(), 1);
  ASSERT_TRUE(FMgr->SearchKey("BDCODEMP;BDCHAVE", {Variant(1), Variant(2)}));  // participant unknown: still listed
  EXPECT_TRUE(FMgr->FN("BDNOMETER").IsNull());
}

TEST_F(ServicoConsultaLista, NameSearchOverTheListingKeepsOnlyMatchingParticipants) {
  const std::string wLista = FMgr->GetSQLConsultaServico(TTextoSQL());
  const std::string wBusca = FMgr->GetSQLConsultaF9("", "nome at", true, false, 0, false, "TER.BDNOMETER", wLista);
  const auto wLinhas = FBanco.Conexao().ConsultaSQL(wBusca);
  ASSERT_EQ(wLinhas.size(), 1u);
  const auto wTotal = FBanco.Conexao().ConsultaSQL(wLista);
  EXPECT_EQ(wTotal.size(), 3u);
}

}  // namespace
}  // namespace escrita
