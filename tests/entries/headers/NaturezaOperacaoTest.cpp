// Natures of operation: the title-delete check, the shared look-up of an import, the consultation
// by movement kind with its DAPI description, the DAPI return CFOPs and ContabilizaCFOP.

#include <gtest/gtest.h>

#include <memory>

#include "entries/headers/NaturezaOperacao.h"
#include "platform/kvt/Dialogos.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/ObjListaDAOConsulta.h"
#include "platform/rtl/StringList.h"
#include "support/BancoTeste.h"

using namespace escrita;

namespace {

// FDono is declared after FBanco, so it is destroyed first: the managers it owns go while the test
// database still exists.
class NaturezasOperacao : public ::testing::Test {
protected:
  teste::TBancoTeste FBanco;
  std::unique_ptr<TComponent> FDono = std::make_unique<TComponent>(nullptr);

  // prExtra is pasted unquoted as the last two values, BDCODOPDAPI and BDCONTABILIZA, so it must
  // always supply both, with SQL quotes where needed: "4, NULL" or "NULL, 'TRUE'".
  void Natureza(int prCod, int prTipo, const std::string& prClass, const std::string& prExtra = "NULL, NULL") {
    FBanco.Conexao().ExecSQL("INSERT INTO OKA_BASE_TNATOP (BDCODNAT, BDTIPONAT, BDCLASSIFICACAO, BDCODOPDAPI, "
                             "BDCONTABILIZA) VALUES (" + std::to_string(prCod) + ", " + std::to_string(prTipo) + ", '" +
                             prClass + "', " + prExtra + ")");
  }
};

TEST_F(NaturezasOperacao, TituloSoEBloqueadoPorFilhaComPonto) {
  Natureza(1000000, 0, "1.1");
  Natureza(1102000, 1, "1.10");  // continues with a digit: not under the title
  auto* N = TNaturezaOperacaoMGR::CreateMGR(FDono.get(), true);
  N->SelectNaturezaOperacao(1000000);
  EXPECT_TRUE(N->PodeExcluir(true));

  // Here "1.1" is followed by a dot, so this row counts as a child of the title and blocks its
  // deletion, which "1.10" did not.
  Natureza(1101000, 1, "1.1.01");
  N->SelectNaturezaOperacao(1000000);
  TRespondedorRoteiro wResp;
  TInstalaRespondedor wInst(wResp);
  EXPECT_FALSE(N->PodeExcluir(true));
  ASSERT_EQ(wResp.Dialogos().size(), 1u);
  EXPECT_EQ(wResp.Dialogos()[0].FMensagem,
            "Não é possível excluir uma natureza título que possui naturezas analíticas cadastradas!");
  // With false the answer is the same refusal but no message is shown, so the dialog count stays
  // at 1.
  EXPECT_FALSE(N->PodeExcluir(false));
  EXPECT_EQ(wResp.Dialogos().size(), 1u);
  N->SelectNaturezaOperacao(1101000);
  EXPECT_TRUE(N->PodeExcluir(true));
}

TEST_F(NaturezasOperacao, ListaCompartilhadaDevolveOPrimeiroCarregado) {
  Natureza(1102000, 1, "1.1.02");
  Natureza(5102000, 1, "5.1.02");
  TObjListaDAOConsulta wLista(nullptr);
  // Without a list to share there is nothing to look up in, and the result is null.
  EXPECT_EQ(TNaturezaOperacaoMGR::GetDAONaturezaOperacao(FDono.get(), nullptr, TTextoSQL()), nullptr);
  TTextoSQL wSoEntradas("BDCODNAT < ");
  wSoEntradas << 5000000;
  auto* A = TNaturezaOperacaoMGR::GetDAONaturezaOperacao(FDono.get(), &wLista, wSoEntradas);
  // The empty condition would match both rows, but the list already holds an object, so the first
  // one comes back with its single row, 1102000. The condition matters only on the call that
  // loads.
  auto* B = TNaturezaOperacaoMGR::GetDAONaturezaOperacao(FDono.get(), &wLista, TTextoSQL());
  ASSERT_NE(A, nullptr);
  EXPECT_EQ(A, B);
  EXPECT_EQ(wLista.Count(), 1);
  ASSERT_NE(A->GetDAONaturezaOperacaoExistentes(), nullptr);
  EXPECT_EQ(A->GetDAONaturezaOperacaoExistentes()->RecordCount(), 1);
}

TEST_F(NaturezasOperacao, ConsultaPorMovimentoComDescricaoDAPI) {
  FBanco.Conexao().ExecSQL("INSERT INTO OKA_BASE_TTABOPDAPI VALUES (4, 'Devoluções')");
  Natureza(1202000, 1, "1.2.02", "4, NULL");
  Natureza(5102000, 1, "5.1.02", "NULL, 'TRUE'");
  Natureza(6202000, 1, "6.2.02", "4, NULL");
  auto* N = TNaturezaOperacaoMGR::CreateMGR(FDono.get(), false);
  N->getConsultaNaturezaOperacao(tmSaidas);
  ASSERT_EQ(N->RecordCount(), 2);
  N->First();
  // Row 5102000 has a null DAPI operation, which the consultation shows as "Nenhum"; 6202000 has
  // operation 4 and shows its description.
  EXPECT_EQ(N->FieldByName("BDCODOPDAPI").AsString(), "Nenhum");
  N->Next();
  EXPECT_EQ(N->FieldByName("BDCODOPDAPI").AsString(), "Devoluções");
  N->getConsultaNaturezaOperacao(tmEntradasInterestaduais);
  EXPECT_EQ(N->RecordCount(), 0);

  TStringList wCFOPs;
  // A CFOP is the nature code without its last three digits: 1202000 gives "1202". 5102000 has no
  // DAPI operation and stays out.
  TNaturezaOperacaoMGR::getNaturezasDevolucaoDAPI(FDono.get(), &wCFOPs, tmServicoEmitidos);
  ASSERT_EQ(wCFOPs.Count(), 2);
  EXPECT_EQ(wCFOPs[0], "1202");
  EXPECT_EQ(wCFOPs[1], "6202");
  // The same list is passed again and ends with one item, not three: each call replaces the
  // earlier content.
  TNaturezaOperacaoMGR::getNaturezasDevolucaoDAPI(FDono.get(), &wCFOPs, tmSaidas);
  ASSERT_EQ(wCFOPs.Count(), 1);

  EXPECT_TRUE(TNaturezaOperacaoMGR::ContabilizaCFOP(FDono.get(), nullptr, 5102000));
  EXPECT_FALSE(TNaturezaOperacaoMGR::ContabilizaCFOP(FDono.get(), nullptr, 6202000));
  // An unregistered code answers false, just like 6202000, whose BDCONTABILIZA is null.
  EXPECT_FALSE(TNaturezaOperacaoMGR::ContabilizaCFOP(FDono.get(), nullptr, 9999999));
  EXPECT_EQ(N->GetClassificaocaNatureza(9999999), "");
  EXPECT_EQ(N->GetClassificaocaNatureza(6202000), "6.2.02");
}

}  // namespace

namespace escrita {
namespace {

TEST(NaturezaOperacaoMascara, SevenDigitsWithSuffixAndFourWithout) {
  // A four-digit code has no suffix of its own, so the mask completes it with 000.
  EXPECT_EQ(TNaturezaOperacao::GetMascaraNatureza(5102, true), "5.102-000");
  EXPECT_EQ(TNaturezaOperacao::GetMascaraNatureza(5102001, true), "5.102-001");
  EXPECT_EQ(TNaturezaOperacao::GetMascaraNatureza(5102001, false), "5.102");
}

}  // namespace
}  // namespace escrita
