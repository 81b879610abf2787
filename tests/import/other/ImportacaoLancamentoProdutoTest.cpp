// The product-line import's own rules: the direction of column 3 (case matters), the nature of
// column 19, the physical movement of column 21; the key table of the entries a run touched filled
// in blocks (450 keys: 200, 201 and 49 inserts) on the database; a lookup of the entries that fails
// stops the run with the database's reason instead of leaving every line without its entry.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "entries/items/uOKA_EMP_TMOVPROPADRAO.h"
#include "import/other/uImportacaoLancamentoProdutoMGR.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/SysUtils.h"
#include "support/BancoTeste.h"

using namespace escrita;

namespace ImportacaoLancamentoProdutoTest_ {

using M = TImportacaoLancamentoProdutoMGR;

TEST(ImportacaoLancamentoProdutoRegras, DirectionNatureAndPhysicalMovementOfTheColumns) {
  EXPECT_TRUE(M::LinhaDeEntrada("E"));
  EXPECT_TRUE(M::LinhaDeEntrada("\"E\""));
  EXPECT_FALSE(M::LinhaDeEntrada("e"));
  EXPECT_FALSE(M::LinhaDeEntrada("S"));
  EXPECT_FALSE(M::LinhaDeEntrada(""));
  const struct {
    const char* Texto;
    int Natureza;
  } cNaturezas[] = {{"5102", 5102000}, {"\"1403\"", 1403000}, {"5102001", 5102001}, {"51", 5100000},
                    {"", 0},           {"51a2", 0},           {"51020011", 0}};
  for (const auto& c : cNaturezas) EXPECT_EQ(M::NaturezaDaColuna(c.Texto), c.Natureza) << c.Texto;
  for (const char* t : {"S", "s", "SIM", "Sim"}) EXPECT_EQ(M::MovimentoFisico(t), "TRUE") << t;
  for (const char* t : {"", "N", "NAO", "X"}) EXPECT_EQ(M::MovimentoFisico(t), "FALSE") << t;
}

int Inserts(const std::string& prBloco) {
  int n = 0;
  for (size_t p = prBloco.find("INSERT INTO"); p != std::string::npos; p = prBloco.find("INSERT INTO", p + 1)) ++n;
  return n;
}

TEST(ImportacaoLancamentoProdutoRegras, FourHundredFiftyKeysFillTheKeyTableInThreeBlocks) {
  teste::TBancoTeste wBanco;
  std::vector<int> wChaves;
  for (int k = 1; k <= 450; ++k) wChaves.push_back(1000000 + k);
  const std::vector<std::string> w = M::BlocosChaves("TMP_OKA_EMP_TPROENTIMPKVT", 7, wChaves);
  ASSERT_EQ(w.size(), 3u);
  EXPECT_EQ(Inserts(w[0]), 200);
  EXPECT_EQ(Inserts(w[1]), 201);
  EXPECT_EQ(Inserts(w[2]), 49);
  EXPECT_NE(w[0].find("DELETE FROM"), std::string::npos);
  EXPECT_EQ(w[1].find("DELETE FROM"), std::string::npos);
  // A row left by an earlier run goes; every key is there once.
  wBanco.Conexao().ExecSQL("insert into TMP_OKA_EMP_TPROENTIMPKVT (BDCODEMP, BDCHAVE) values (7, 1)");
  for (const auto& b : w) wBanco.Conexao().ExecSQL(b);
  EXPECT_EQ(wBanco.Conexao().ValorSQL("select count(*) from TMP_OKA_EMP_TPROENTIMPKVT").AsInt64Def(), 450);
  EXPECT_EQ(wBanco.Conexao().ValorSQL("select count(distinct BDCHAVE) from TMP_OKA_EMP_TPROENTIMPKVT where BDCODEMP = 7")
                .AsInt64Def(),
            450);
  // No key: only the emptying block.
  EXPECT_EQ(M::BlocosChaves("TMP_OKA_EMP_TPROSAIIMPKVT", 7, {}).size(), 1u);
}

TEST(ImportacaoLancamentoProdutoRegras, AFailingLookupOfTheEntriesStopsTheRunWithItsReason) {
  teste::TBancoTeste wBanco;
  wBanco.Conexao().ExecSQL("drop table TMP_OKA_EMP_TMOVSAI");
  const auto wArquivo = std::filesystem::temp_directory_path() / ("produtos-" + std::to_string(::getpid()) + ".txt");
  std::ofstream(wArquivo) << "1,P1,E\r\n";
  TComponent wDono(nullptr);
  auto* m = M::CreateMgr(&wDono);
  m->SetCodEmp(1);
  m->SetDataIni(EncodeDate(2024, 3, 1));
  m->SetDataFim(EncodeDate(2024, 3, 31));
  m->SetArquivo(wArquivo.string());
  m->setTipoImportacaoAutomatica(tiaIntegracaoArquivosCliente);
  try {
    m->Execute();
    ADD_FAILURE() << "the run went on without the entries";
  } catch (const std::exception& e) {
    const std::string w = e.what();
    EXPECT_EQ(w.rfind("Consulta dos lançamentos da empresa para as linhas de produto falhou: ", 0), 0u) << w;
    EXPECT_NE(w.find("TMP_OKA_EMP_TMOVSAI"), std::string::npos) << w;
  }
  EXPECT_EQ(m->GetLinhasLidas(), 0);
  EXPECT_TRUE(m->GetProdutosEntrada()->IsEmpty());
  std::filesystem::remove(wArquivo);
}

}  // namespace ImportacaoLancamentoProdutoTest_
