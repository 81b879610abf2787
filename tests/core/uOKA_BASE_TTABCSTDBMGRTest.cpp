// CST registries by code kind: the codes each side offers, one registry per class and kind in a
// consultation list, owned by the one who asked, and the CST text of a code.

#include <gtest/gtest.h>

#include <memory>

#include "core/uOKA_BASE_TTABCSTDBMGR.h"
#include "core/uUfDBMGR.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/ObjListaDAOConsulta.h"
#include "support/BancoTeste.h"

using namespace escrita;

namespace uOKA_BASE_TTABCSTDBMGRTest_ {

class RegistrosCSTFixture : public ::testing::Test {
protected:
  teste::TBancoTeste FBanco;
  std::unique_ptr<TComponent> FDono = std::make_unique<TComponent>(nullptr);
  void SQL(const std::string& s) { FBanco.Conexao().ExecSQL(s); }
};

}  // namespace uOKA_BASE_TTABCSTDBMGRTest_

using namespace uOKA_BASE_TTABCSTDBMGRTest_;

TEST_F(RegistrosCSTFixture, EachKindOffersTheCodesOfItsSide) {
  struct {
    int Codigo;
    const char* Cst;
  } wCodigos[] = {{1, "01"}, {49, "49"}, {50, "50"}, {99, "99"}};
  // The PIS and COFINS tables every database has: ten exit codes (01 to 09, 49) and 23 entry codes
  // (50 to 99); the IPI one is the test's.
  for (const auto& c : wCodigos)
    SQL(std::string("insert into OKA_BASE_TTABCSTIPI (BDCODCSTIPI, BDCSTIPI) values (") + std::to_string(c.Codigo) +
        ", '" + c.Cst + "')");
  TObjListaDAOConsulta wLista(FDono.get());
  struct {
    TOKA_BASE_TTABCSTPADRAOMGR* Registro;
    int Qtd, Primeiro;
  } wCasos[] = {
      {TOKA_BASE_TTABCSTCOFMGR::GetDAO(FDono.get(), &wLista, cTipoCodigoCSTCOFSaida), 10, 1},
      {TOKA_BASE_TTABCSTCOFMGR::GetDAO(FDono.get(), &wLista, cTipoCodigoCSTCOFEntrada), 23, 50},
      {TOKA_BASE_TTABCSTPISMGR::GetDAO(FDono.get(), &wLista, cTipoCodigoCSTPISSaida), 10, 1},
      {TOKA_BASE_TTABCSTPISMGR::GetDAO(FDono.get(), &wLista, cTipoCodigoCSTPISEntrada), 23, 50},
      {TOKA_BASE_TTABCSTIPIMGR::GetDAO(FDono.get(), &wLista, cTipoCodigoCSTIPISaida), 2, 50},
      {TOKA_BASE_TTABCSTIPIMGR::GetDAO(FDono.get(), &wLista, cTipoCodigoCSTIPIEntrada), 2, 1},
      // The official ICMS table every database has: 145 codes, the first "000".
      {TOKA_BASE_TTABCSTICMSMGR::GetDAO(FDono.get(), &wLista, 0), 145, 1},
  };
  for (const auto& c : wCasos) {
    ASSERT_NE(c.Registro, nullptr);
    EXPECT_EQ(c.Registro->RecordCount(), c.Qtd) << c.Registro->ClassName() << " " << c.Registro->GetTipoCodigo();
    c.Registro->First();
    EXPECT_EQ(c.Registro->Fields(0).AsInteger(), c.Primeiro) << c.Registro->ClassName();
  }
  EXPECT_EQ(wLista.Count(), 7);
  // Asked again, the same registry serves.
  EXPECT_EQ(TOKA_BASE_TTABCSTPISMGR::GetDAO(FDono.get(), &wLista, cTipoCodigoCSTPISEntrada), wCasos[3].Registro);
  EXPECT_EQ(wLista.Count(), 7);
  EXPECT_EQ(wCasos[6].Registro->GetCST(9), "060");
  EXPECT_EQ(wCasos[3].Registro->GetCST(1), "");  // an exit code is not among the entries'
  EXPECT_EQ(TOKA_BASE_TTABCSTPISMGR::GetDAO(FDono.get(), nullptr, cTipoCodigoCSTPISEntrada), nullptr);
}

TEST_F(RegistrosCSTFixture, StatesAreFoundByTheirAbbreviationWithTheirRates) {
  SQL("update TUF set BDALIQINT = 18, BDDIFALIQPOR = 100 where BDSIGLAUF = 'SP'");
  std::unique_ptr<TUfMGR> u(TUfMGR::CreateMgr(nullptr, false));
  ASSERT_TRUE(u->LocalizaSigla("sp"));
  EXPECT_EQ(u->GetALIQINT(), Currency(18));
  EXPECT_EQ(u->GetDIFALIQPOR(), Currency(100));
  EXPECT_EQ(u->GetNOMEUF(), "São Paulo");
  EXPECT_FALSE(u->LocalizaSigla("ZZ"));
}
