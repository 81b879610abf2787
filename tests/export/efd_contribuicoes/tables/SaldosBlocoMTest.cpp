// The opening balances of block M and the credit-control entries as the user types them: null codes
// that stay null, the flags as "TRUE"/"FALSE" texts, the consultation's captions of origin and regime
// (a null origin is a transferred credit), by company or of every company, a company text that is no
// code refused; the keys of the server per company.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "export/efd_contribuicoes/tables/uSaldosBlocoMDBMGR.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/rtl/Currency.h"
#include "platform/rtl/SysUtils.h"
#include "support/BancoTeste.h"
#include "support/OrfaosDocumentos.h"

namespace escrita::contribuicoes {
namespace SaldosBlocoMTest_ {

class SaldosBlocoM : public ::testing::Test {
protected:
  teste::TBancoTeste FBanco;
  TComponent FDono{nullptr};

  TConexaoBanco& Con() { return FBanco.Conexao(); }
  void SetUp() override {
    for (int e : {1, 2})
      Con().ExecSQL("insert into TEMPRESAS (BDCODEMP, BDNOMEMP, BDCNPJEMP) values (" + std::to_string(e) +
                    ", 'Empresa', '11.222.333/0001-81')");
    Con().ExecSQL("insert into OKA_BASE_TTAB_4_3_6 (BDCODCRE_4_3_6, BDCODEXPCRE, BDDESCRICAO) values (1, '101', "
                  "'Crédito vinculado à receita tributada no mercado interno')");
  }
  void TearDown() override {
    const auto o = teste::OrfaosDocumentos(Con());
    EXPECT_TRUE(o.empty()) << teste::DescreveOrfaos(o);
  }
  // A balance of company prEmp as the screen saves it; answers its key.
  int GravaSaldo(TOKA_EMP_TSALDOSBLOCOMMGR& m, int prEmp, const Variant& prTipo, const Variant& prOrigem,
                 const Variant& prRegime, bool prCredito) {
    const int wChave = m.GetChaveServidor(prEmp, 0, 1);
    m.Append();
    m.SetCODEMP(prEmp);
    m.SetCHAVE(wChave);
    m.SetREFERENCIA(202401);
    m.SetREFAPUSALDO(202312);
    m.SetCODCRE_4_3_6(prTipo);
    m.SetORIGEMCRED(prOrigem);
    m.SetTIPONATREC(prRegime);
    m.SetCREDFISCAL_Bool(prCredito);
    m.SetCREDRETIDOS_Bool(!prCredito);
    m.SetVLRCREPIS(Currency::Parse("5.00"));
    m.SetVLRCRECOFINS(Currency::Parse("23.00"));
    m.Post();
    return wChave;
  }
  // The consultation's rows as "key|credit type|origin|regime|flag" (null as "-").
  static std::vector<std::string> Linhas(TDAOFactory& m) {
    std::vector<std::string> w;
    auto t = [&](const char* c) {
      const Variant v = m.FieldByName(c).AsVariant();
      return v.IsNull() ? std::string("-") : v.AsString();
    };
    for (m.First(); !m.Eof(); m.Next())
      w.push_back(t("BDCODEMP") + "|" + t("BDCODCRE_4_3_6") + "|" + t("BDORIGEMCRED") + "|" + t("BDTIPONATREC") + "|" +
                  t("BDCREDFISCAL"));
    std::sort(w.begin(), w.end());  // no order is asked of the consultation
    return w;
  }
};

TEST_F(SaldosBlocoM, NullCodesSurviveFlagsAreTextsAndTheConsultationShowsItsCaptions) {
  auto* m = TOKA_EMP_TSALDOSBLOCOMMGR::CreateMgr(&FDono, true);
  m->GetConsulta("1");
  const int k1 = GravaSaldo(*m, 1, Variant(), Variant(), Variant(0), false);
  const int k2 = GravaSaldo(*m, 1, Variant(1), Variant(0), Variant(1), true);
  GravaSaldo(*m, 2, Variant(1), Variant(1), Variant(0), true);
  EXPECT_EQ(k2, k1 + 1);
  EXPECT_EQ(Con().ValorSQL("select BDCREDFISCAL from OKA_EMP_TSALDOSBLOCOM where BDCODEMP = 1 and BDCHAVE = " +
                           std::to_string(k1))
                .AsString(),
            "FALSE");
  EXPECT_TRUE(Con().ValorSQL("select BDCODCRE_4_3_6 from OKA_EMP_TSALDOSBLOCOM where BDCODEMP = 1 and BDCHAVE = " +
                             std::to_string(k1))
                  .IsNull());

  auto* q = TOKA_EMP_TSALDOSBLOCOMMGR::CreateMgr(&FDono, false);
  q->GetConsulta(" 1 ");
  EXPECT_EQ(Linhas(*q),
            (std::vector<std::string>{
                "1|-|02 \xE2\x80\x93 Crédito transferido por pessoa jurídica sucedida|0 \xE2\x80\x93 Não cumulativa|FALSE",
                "1|1 - Crédito vinculado à receita tributada no mercado interno|01 \xE2\x80\x93 Crédito decorrente de "
                "operações próprias|1 \xE2\x80\x93 Cumulativa|TRUE"}));
  q->GetConsulta("");
  EXPECT_EQ(Linhas(*q).size(), 3u);
  EXPECT_THROW(q->GetConsulta("1 or 1 = 1"), EConvertError);

  // Read back through the accessors: the null type and origin stay null, the flags as Booleans.
  auto* r = TOKA_EMP_TSALDOSBLOCOMMGR::CreateMgr(&FDono, true);
  r->CommandText("select * from OKA_EMP_TSALDOSBLOCOM where BDCODEMP = 1 order by BDCHAVE");
  r->First();
  EXPECT_TRUE(r->GetCODCRE_4_3_6().IsNull());
  EXPECT_TRUE(r->GetORIGEMCRED().IsNull());
  EXPECT_FALSE(r->GetCREDFISCAL_Bool());
  EXPECT_TRUE(r->GetCREDRETIDOS_Bool());
  r->Next();
  EXPECT_EQ(r->GetCODCRE_4_3_6().AsInteger(), 1);
  EXPECT_TRUE(r->GetCREDFISCAL_Bool());
}

TEST_F(SaldosBlocoM, CreditControlEntriesOfOneCompanyOrOfEveryCompany) {
  auto* m = TOKA_EMP_TCONTROLE_CREDITOMGR::CreateMgr(&FDono, true);
  m->GetConsulta(1);
  for (const auto& [wEmp, wTipo] : {std::pair{1, 1}, std::pair{2, 7}}) {
    const int wChave = m->GetChaveServidor(wEmp, 0, 1);
    m->Append();
    m->SetCODEMP(wEmp);
    m->SetCHAVE(wChave);
    m->SetREFERENCIA(202403);
    m->SetREFORIGEM(202401);
    m->SetCODCRE_4_3_6(wTipo);
    m->SetVLRCREPIS(Currency::Parse("1.65"));
    m->SetVLRCRECOFINS(Currency::Parse("7.60"));
    m->Post();
  }
  auto* q = TOKA_EMP_TCONTROLE_CREDITOMGR::CreateMgr(&FDono, false);
  q->GetConsulta(0);
  std::vector<std::string> w;
  for (q->First(); !q->Eof(); q->Next()) {
    const Variant v = q->FieldByName("BDCODCRE_4_3_6").AsVariant();
    w.push_back(q->FieldByName("BDCODEMP").AsString() + "|" + (v.IsNull() ? std::string("-") : v.AsString()) + "|" +
                q->FieldByName("BDREFORIGEM").AsString());
  }
  std::sort(w.begin(), w.end());
  // Type 7 has no row in the code table: no description.
  EXPECT_EQ(w, (std::vector<std::string>{"1|1 - Crédito vinculado à receita tributada no mercado interno|202401",
                                         "2|-|202401"}));
  q->GetConsulta(2);
  q->First();
  EXPECT_EQ(q->RecordCount(), 1);
  EXPECT_EQ(q->FieldByName("BDCODEMP").AsInteger(), 2);
}

}  // namespace SaldosBlocoMTest_
}  // namespace escrita::contribuicoes
