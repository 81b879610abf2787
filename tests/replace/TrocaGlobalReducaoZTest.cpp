// The tables the replace of Redução Z readings writes: the stored ones, or, for an import session,
// the session tables (the ISS-rate totals under their shortened name).

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "replace/uTrocaGlobalReducaoZMGR.h"
#include "support/BancoTeste.h"

namespace escrita {
namespace TrocaGlobalReducaoZTest_ {

TEST(TrocaGlobalReducaoZTabelas, ArmazenadasOuDaSessao) {
  teste::TBancoTeste wBanco;
  TComponent wDono(nullptr);
  auto* t = TTrocaGlobalReducaoZMGR::CreateMgr(&wDono);
  auto wTabelas = [&] {
    return std::vector<std::string>{t->GetOKA_EMP_TREDZ(),          t->GetOKA_EMP_TREDZVARCFOP(),
                                    t->GetOKA_EMP_TREDZC425(),      t->GetOKA_EMP_TREDZC425ALIQ(),
                                    t->GetOKA_EMP_TREDZC425ALIQISS(), t->GetOKA_EMP_TREDZC490(),
                                    t->GetOKA_EMP_TREDZSN(),        t->GetOKA_EMP_TDOCECF(),
                                    t->GetOKA_EMP_TITEMDOCECF(),    t->GetOKA_EMP_TF500REDZ()};
  };
  EXPECT_EQ(wTabelas(), (std::vector<std::string>{"OKA_EMP_TREDZ", "OKA_EMP_TREDZVARCFOP", "OKA_EMP_TREDZC425",
                                                  "OKA_EMP_TREDZC425ALIQ", "OKA_EMP_TREDZC425ALIQISS", "OKA_EMP_TREDZC490",
                                                  "OKA_EMP_TREDZSN", "OKA_EMP_TDOCECF", "OKA_EMP_TITEMDOCECF",
                                                  "OKA_EMP_TF500REDZ"}));
  t->SetHugeFileForTpIntegracao(true);
  EXPECT_EQ(wTabelas(),
            (std::vector<std::string>{"TMP_OKA_EMP_TREDZ_TEMP", "TMP_OKA_EMP_TREDZVARCFOP_TEMP", "TMP_OKA_EMP_TREDZC425_TEMP",
                                      "TMP_OKA_EMP_TREDZC425ALIQ_TEMP", "TMP_OKA_EMP_TREDZC425AQISS_TEMP",
                                      "TMP_OKA_EMP_TREDZC490_TEMP", "TMP_OKA_EMP_TREDZSN_TEMP", "TMP_OKA_EMP_TDOCECF_TEMP",
                                      "TMP_OKA_EMP_TITEMDOCECF_TEMP", "TMP_OKA_EMP_TF500REDZ_TEMP"}));
  // The session tables the import of readings stages into exist (the F500 rows of readings are not
  // staged by it).
  for (const std::string& n : wTabelas()) {
    if (n == "TMP_OKA_EMP_TF500REDZ_TEMP") continue;
    EXPECT_EQ(wBanco.Conexao()
                  .ValorSQL("select count(*) from RDB$RELATIONS where RDB$RELATION_NAME = '" + n + "'")
                  .AsInt64Def(),
              1)
        << n;
  }
}

}  // namespace TrocaGlobalReducaoZTest_
}  // namespace escrita
