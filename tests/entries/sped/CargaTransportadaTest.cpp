// Notes carried by an exit's transport bill: created and owned by the bill, post modes, the screen
// of an enabled manager only, and the recipient checks of an import.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "entries/sped/OKA_EMP_TMOVSAICTR.h"
#include "entries/sped/uOKA_EMP_TMOVSAICARTR.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/PackagesUtil.h"
#include "platform/kvt/dao/Conexao.h"
#include "support/BancoTeste.h"

using namespace escrita;

namespace CargaTransportadaTest_ {

// Each test starts from its own test database and a root component that owns the managers it
// creates. Records are posted, then checked through the manager's properties, the screen requests
// it raises or the inconsistencies it lists. This helper keeps just the message texts, in list
// order, so one comparison with an expected vector covers both their number and their wording.
std::vector<std::string> MensagensCarga(TInconsistencias_KVT& prLista) {
  std::vector<std::string> w;
  for (const auto& i : prLista.Itens()) w.push_back(i.FMensagem);
  return w;
}

}  // namespace CargaTransportadaTest_

using namespace CargaTransportadaTest_;

TEST(CargaTransportada, TheBillOwnsItsCargoAndImportsPostInMode1) {
  teste::TBancoTeste wBanco;
  TComponent wDono(nullptr);
  auto* wMem = TOKA_EMP_TMOVSAICTRMGR::CreateMgr(&wDono, true, true);
  ASSERT_NE(wMem->GetCargaTransportada(), nullptr);
  EXPECT_EQ(wMem->GetCargaTransportada()->Owner(), wMem);
  EXPECT_EQ(wMem->GetCargaTransportada()->GetTypePost(), tpMemory);
  EXPECT_TRUE(wMem->GetCargaTransportada()->GetEnabled());
  // The fourth argument turns on import mode: the cargo manager moves from tpMemory to
  // tpIntegracao and gains the bdNOMETER field.
  auto* wImp = TOKA_EMP_TMOVSAICTRMGR::CreateMgr(&wDono, true, true, true);
  EXPECT_EQ(wImp->GetCargaTransportada()->GetTypePost(), tpIntegracao);
  EXPECT_NE(wImp->GetCargaTransportada()->FindField("bdNOMETER"), nullptr);
  // With the fifth argument the cargo manager works on the temporary table instead of its own.
  auto* wBulk = TOKA_EMP_TMOVSAICTRMGR::CreateMgr(&wDono, false, false, true, true);
  EXPECT_EQ(wBulk->GetCargaTransportada()->GetTableName(), "TMP_OKA_EMP_TMOVSAICARTR_TEMP");
  const std::string wSQL = wBulk->GetCargaTransportada()->GetSQLInconsistencias();
  EXPECT_NE(wSQL.find("I.BDTIPOINCON = 18"), std::string::npos);
  EXPECT_NE(wSQL.find("'Carga de transporte - chave '"), std::string::npos);
  // Two rows are expected between the bill and its cargo; a table registered twice would give 3.
  EXPECT_EQ(wBanco.Conexao()
                .ValorSQL("select count(*) from TCOMMIT_IMP_SAIDA_TABELAS where BDTABELA in "
                          "('OKA_EMP_TMOVSAICTR', 'OKA_EMP_TMOVSAICARTR')")
                .AsInteger(),
            2);
}

TEST(CargaTransportada, ScreenOnlyWhenEnabled) {
  teste::TBancoTeste wBanco;
  TComponent wDono(nullptr);
  std::vector<TPedidoTela> wPedidos;
  // The handler stands in for the real screen and records each request, so no form is opened.
  TPackagesUtil::RegistraTela("TfrLancamentoCargaTransportadaSintegra",
                              [&](const TPedidoTela& p) { wPedidos.push_back(p); });
  auto* c = TOKA_EMP_TMOVSAICARTRMGR::CreateMgr(&wDono, true, true, false);
  c->SetEnabled(false);
  c->Show(nullptr);
  EXPECT_TRUE(wPedidos.empty());
  c->SetEnabled(true);
  c->Show(nullptr);
  // A count of 1 also proves that the disabled Show raised nothing; the assertion stops the test
  // before an empty vector is indexed.
  ASSERT_EQ(wPedidos.size(), 1u);
  EXPECT_EQ(wPedidos[0].FObjetos[0].FComponente, c);
  // The handler holds a reference to the local wPedidos, so it is dropped before that vector goes
  // out of scope.
  TPackagesUtil::RegistraTela("TfrLancamentoCargaTransportadaSintegra", nullptr);
}

TEST(CargaTransportada, RecipientChecksOfAnImport) {
  teste::TBancoTeste wBanco;
  wBanco.Conexao().ExecSQL("INSERT INTO TTERCEIRO (BDCODTER, BDNOMETER) VALUES (10, 'Destinatario')");
  TComponent wDono(nullptr);
  auto* c = TOKA_EMP_TMOVSAICARTRMGR::CreateMgr(&wDono, true, true, true);
  c->Append();
  c->SetCODEMP(1);
  c->SetCHAVE(15);
  c->SetORDEM(2);
  c->Post();
  // Every call rewrites the recipient of the same posted row and fills a new list, so messages
  // from an earlier code can't carry over.
  auto wMensagens = [&](int prCodTer) {
    c->Edit();
    c->SetCODTER(prCodTer);
    c->Post();
    TInconsistencias_KVT wLista(nullptr);
    c->GetInconsistenciaRegistroDAO(&wLista);
    return MensagensCarga(wLista);
  };
  // Code 0 counts as not informed, while 55 is informed but absent from TTERCEIRO; 10 is the code
  // inserted above and gives no message.
  EXPECT_EQ(wMensagens(0),
            std::vector<std::string>{"Carga de transporte - chave '15', ordem - '2': destinatário não informado."});
  EXPECT_EQ(wMensagens(55), std::vector<std::string>{"Carga de transporte - chave '15', ordem - '2': destinatário "
                                                     "não existente na base ou inconsistente!"});
  EXPECT_TRUE(wMensagens(10).empty());
}
