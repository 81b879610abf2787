// The C480 child of ECF items: created with the item manager in every mode, on the table, the
// session table or in memory as the item manager is.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/kvt/dao/Conexao.h"
#include "redz/uOKA_EMP_TDOCECFDBMGR.h"
#include "redz/uOKA_EMP_TMOVC480_1250DBMGR.h"
#include "support/BancoTeste.h"

using namespace escrita;

namespace {

struct CasoC480_Itens {
  bool Cad, Memoria, Integracao, Sessao;
  const char* Tabela;
  TTypePost Post;
  const char* Modulo;
};

TEST(ItensECF_C480, EveryModeOfTheItemsHasItsC480Child) {
  teste::TBancoTeste wBanco;
  TComponent wDono(nullptr);
  const CasoC480_Itens wCasos[] = {
      {true, true, false, false, "OKA_EMP_TMOVC480_1250", tpMemory, "dmYKEmpresaCadastro"},
      {false, false, false, false, "OKA_EMP_TMOVC480_1250", tpTable, "dmYKEmpresaConsulta"},
      {true, false, true, true, "TMP_OKA_EMP_TMOVC480_1250_TEMP", tpIntegracao, "dmYKEmpresaCadastro"},
      {false, false, true, false, "OKA_EMP_TMOVC480_1250", tpIntegracao, "dmYKEmpresaConsulta"},
  };
  for (const auto& c : wCasos) {
    SCOPED_TRACE(c.Tabela + std::string(c.Integracao ? " importação" : "") + (c.Cad ? " cadastro" : ""));
    auto* it = TOKA_EMP_TITEMDOCECFMGR::CreateMGR(&wDono, c.Cad, c.Memoria, c.Integracao, c.Sessao);
    TOKA_EMP_TMOVC480_1250MGR* x = it->GetDAOC480();
    ASSERT_NE(x, nullptr);
    EXPECT_EQ(x->Owner(), it);
    EXPECT_EQ(x->GetTableName(), c.Tabela);
    EXPECT_EQ(x->GetTypePost(), c.Post);
    EXPECT_EQ(x->GetDataModuleName(), c.Modulo);
    EXPECT_EQ(x->GetDataSetName(), "TBOKA_EMP_TMOVC480_1250");
    if (c.Post == tpMemory) EXPECT_EQ(x->GetOrderField(), "BDORDEMITEM");
    if (c.Sessao) EXPECT_EQ(x->GetPacketRecords(), 2000);
    // Import without a session table: the empty structure is open.
    if (c.Integracao && !c.Sessao) {
      EXPECT_TRUE(x->Active());
      EXPECT_TRUE(x->IsEmpty());
      EXPECT_NE(x->FindField("BDORDEMITEM"), nullptr);
    }
  }
  // The session table exists beside the table.
  EXPECT_EQ(wBanco.Conexao().ValorSQL("SELECT COUNT(*) FROM TMP_OKA_EMP_TMOVC480_1250_TEMP").AsInt64Def(), 0);
}

}  // namespace
