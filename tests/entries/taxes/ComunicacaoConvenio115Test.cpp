// Communication service items (Convênio 115) on copies of the template database: numbering per
// entry, values not given, the item checks, and the copy of staged exit items at confirmation.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "entries/taxes/OKA_EMP_TMOVDADOSTRIBUTARIOS.h"
#include "entries/taxes/uImportacaoComunicacaoTelecomunicao.h"
#include "platform/kvt/Dialogos.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/ObjListaDAOConsulta.h"
#include "platform/kvt/dao/SQLMGR.h"
#include "support/BancoTeste.h"

using namespace escrita;

namespace comunicacao115_test {

// The writer and the manager are tied together in SetUp, and the checks read the row the writer
// has just stored. FDao is a plain pointer to a manager created with FDono as owner. FEscritor is
// declared last and so destroyed first, before the manager it writes to.
class ComunicacaoConvenio115 : public ::testing::Test {
protected:
  teste::TBancoTeste FBanco;
  std::unique_ptr<TComponent> FDono = std::make_unique<TComponent>(nullptr);
  void Exec(const std::string& s) { FBanco.Conexao().ExecSQL(s); }
  Variant Valor(const std::string& s) { return FBanco.Conexao().ValorSQL(s); }

  TOKA_EMP_TMOVSAITELCONVMGR* FDao = nullptr;
  TImportacaoComunicacaoTelecomunicao FEscritor;

  void SetUp() override {
    // A test that creates another manager in FDao has to hand it to the writer again; otherwise
    // the writer keeps filling this one.
    FDao = TOKA_EMP_TMOVSAITELCONVMGR::CreateMgr(FDono.get(), false, false, true, false);
    FEscritor.SetOKA_EMP_TMOVTELCONVPADRAOMGR(FDao);
  }
  // Stores one item with a fixed taker and product and gives no order number, so the number read
  // afterwards is the one assigned on recording. The reset keeps values of the previous item out.
  void Item(int prEmp, int prChave) {
    FEscritor.InicializaVariaveis();
    FEscritor.SetCodEmpLay(prEmp);
    FEscritor.SetChaveLay(prChave);
    FEscritor.SetCodTerLay(5);
    FEscritor.SetCodProdLay(7);
    FEscritor.SetRegistro();
  }
  // Runs the item check on the current row and returns its messages in the order they were raised.
  // The list is new on each call, so messages of an earlier check don't pile up, and comparing
  // whole vectors also catches an extra message.
  std::vector<std::string> Mensagens() {
    TInconsistencias_KVT wLista(nullptr);
    FDao->GetInconsistenciaRegistroDAO(&wLista);
    std::vector<std::string> w;
    for (const auto& i : wLista.Itens()) w.push_back(i.FMensagem);
    return w;
  }
};

TEST_F(ComunicacaoConvenio115, ItensNumeradosPorLancamentoSemRepetir) {
  std::vector<int> wOrdens;
  // Going back to key 10 after key 11 must continue with 4. Restarting at 1 would give two items
  // of one entry the same number.
  for (int k : {10, 10, 10, 11, 11, 10}) {
    Item(1, k);
    wOrdens.push_back(FDao->GetORDEMTEL());
  }
  EXPECT_EQ(wOrdens, (std::vector<int>{1, 2, 3, 1, 2, 4}));
  EXPECT_EQ(FDao->RecordCount(), 6);
  // Without company or key nothing is kept.
  Item(-1, 12);
  Item(1, -1);
  EXPECT_EQ(FDao->RecordCount(), 6);
}

TEST_F(ComunicacaoConvenio115, ValoresNaoInformadosETerminalAparado) {
  FEscritor.InicializaVariaveis();
  FEscritor.SetCodEmpLay(1);
  FEscritor.SetChaveLay(10);
  // Exactly -1 stands for a quantity not given and is stored as null. Other negative amounts are
  // real values, as the -0.5 further down shows.
  FEscritor.SetQuantidadeLay(-1);
  FEscritor.SetCodTerminalLay("  1133334444 ");
  FEscritor.SetAltCodTerLay(9);
  FEscritor.SetRegistro();
  EXPECT_TRUE(FDao->FieldByName("BDQUANTIDADE").IsNull());
  EXPECT_EQ(FDao->GetCODTERMINAL(), "1133334444");
  EXPECT_EQ(FDao->FieldByName("BDALTCODTER").AsInteger(), 9);
  // The alternative product was never set in this item, so the column stays null, while the
  // alternative taker keeps its 9.
  EXPECT_TRUE(FDao->FieldByName("BDALTCODPROD").IsNull());
  FEscritor.InicializaVariaveis();
  FEscritor.SetCodEmpLay(1);
  FEscritor.SetChaveLay(10);
  FEscritor.SetQuantidadeLay(-0.5);
  FEscritor.SetRegistro();
  EXPECT_DOUBLE_EQ(FDao->GetQUANTIDADE(), -0.5);
}

TEST_F(ComunicacaoConvenio115, VerificacoesDoItem) {
  const std::string p = "Lançamento serviço de comunicação e telecomunicação - chave '10', ordem - '1'";
  // The framework's marker of refused rows exists on the staged rows.
  FDao = TOKA_EMP_TMOVSAITELCONVMGR::CreateMgr(FDono.get(), true, false, true, true);
  FDao->SetSessaoImp(71);
  // The writer still points to the manager from SetUp, so it is moved to the staged one before the
  // item is written.
  FEscritor.SetOKA_EMP_TMOVTELCONVPADRAOMGR(FDao);
  FEscritor.InicializaVariaveis();
  FEscritor.SetCodEmpLay(1);
  FEscritor.SetChaveLay(10);
  // Zero counts as not given for product and taker alike; both messages come, the product's first.
  FEscritor.SetCodProdLay(0);
  FEscritor.SetCodTerLay(0);
  FEscritor.SetRegistro();
  EXPECT_EQ(Mensagens(), (std::vector<std::string>{p + ": código do produto não informado!",
                                                    p + ": código do tomador não informado!"}));
  // A product refused by the product check: only its message, even without a taker.
  FDao->Edit();
  FDao->SetCODPROD(7);
  FDao->FieldByName("BDINCONSISTENTE").SetAsString("6");
  FDao->Post();
  EXPECT_EQ(Mensagens(), (std::vector<std::string>{p + ": produto não existente na base ou inconsistente!"}));
  FDao->Edit();
  FDao->FieldByName("BDINCONSISTENTE").Clear();
  // With the marker cleared and a taker given, both messages go. This test connects no registry
  // lookup, so taker 5 passes without being registered.
  FDao->SetCODTER(5);
  FDao->Post();
  EXPECT_TRUE(Mensagens().empty());
}

TEST_F(ComunicacaoConvenio115, TransferenciaDasSaidasEncenadas) {
  // The staged rows carry two keys: BDCHAVE is the key inside the session, BDEDITCHAVE the key of
  // the exit in the final table. An item can be copied only when that exit exists, as 500 does
  // here.
  Exec("insert into OKA_EMP_TMOVSAI (BDCODEMP, BDCHAVE) values (1, 500)");
  auto* M = TOKA_EMP_TMOVSAITELCONVMGR::CreateMgr(FDono.get(), true, false, true, true);
  M->SetSessaoImp(70);
  const std::string T = M->GetTableName();
  EXPECT_EQ(T, "TMP_OKA_EMP_TMOVSAITELCONV_TEMP");
  const std::string c = " (BDSESSAO, BDCODEMP, BDCHAVE, BDORDEMTEL, BDEDITCHAVE, BDCODTER, BDALTCODTER, BDCODPROD, "
                        "BDALTCODPROD, BDCODTERMINAL, BDVLRSER) values ";
  // The alternative codes win on the copy: taker 5 with alternative 55 arrives as 55, product 7
  // with 77 as 77. The next row has no alternatives and keeps its 6 and 8.
  Exec("insert into " + T + c + "(70, 1, 1, 1, 500, 5, 55, 7, 77, '1133334444', 10.5)");
  Exec("insert into " + T + c + "(70, 1, 1, 2, 500, 6, null, 8, null, null, 2)");
  Exec("insert into " + T + c + "(70, 1, 2, 1, 501, 5, 55, 7, 77, null, 1)");  // exit never came
  Exec("insert into " + T + c + "(70, 1, 3, 1, 502, 5, 55, 7, 77, null, 1)");  // exit kept for the review
  Exec("insert into OKA_INCON_TMOVSAI (BDSESSAO, BDCODEMP, BDCHAVE, BDCODINCONSISTENCIA) values (70, 1, 3, 1)");
  // The exit under review: held back by the review, staged still.
  Exec("insert into TMP_OKA_EMP_TMOVSAI_TEMP (BDSESSAO, BDCODEMP, BDCHAVE, BDINCONSISTENTE) values (70, 1, 3, 1)");
  // The copy comes first and the staged rows are deleted after it by a separate statement; in the
  // other order there would be nothing left to copy.
  ASSERT_TRUE(M->GravaTemporarioNaBase());
  Exec(M->GetDeleteHugeFileForTpIntegracao());
  const std::string w = " from OKA_EMP_TMOVSAITELCONV where BDCODEMP = 1 and BDCHAVE = 500 and BDORDEMTEL = ";
  EXPECT_EQ(Valor("select BDCODTER" + w + "1").AsInteger(), 55);
  EXPECT_EQ(Valor("select BDCODPROD" + w + "1").AsInteger(), 77);
  EXPECT_EQ(Valor("select BDCODTERMINAL" + w + "1").AsString(), "1133334444");
  EXPECT_DOUBLE_EQ(Valor("select BDVLRSER" + w + "1").AsFloat(), 10.5);
  EXPECT_EQ(Valor("select BDCODTER" + w + "2").AsInteger(), 6);
  EXPECT_EQ(Valor("select BDCODPROD" + w + "2").AsInteger(), 8);
  // Neither item reaches the final table, but they end differently: the staged row of 501 is
  // deleted with the session, that of 502 stays for the review.
  EXPECT_EQ(Valor("select count(*) from OKA_EMP_TMOVSAITELCONV where BDCHAVE = 501").AsInteger(), 0);
  EXPECT_EQ(Valor("select count(*) from OKA_EMP_TMOVSAITELCONV where BDCHAVE = 502").AsInteger(), 0);
  // Only the item of the exit kept for the review stays staged.
  EXPECT_EQ(Valor("select count(*) from " + T + " where BDSESSAO = 70").AsInteger(), 1);
  EXPECT_EQ(Valor("select BDCHAVE from " + T + " where BDSESSAO = 70").AsInteger(), 3);
}

TEST_F(ComunicacaoConvenio115, TomadorDaImportacaoOuDoCadastro) {
  const std::string p = "Lançamento serviço de comunicação e telecomunicação - chave '10', ordem - '1'";
  TObjListaDAOConsulta wLista(nullptr);
  // The lookups for takers and products are created from this list, so it is set before the two
  // calls that fill them.
  FDao->SetObjListaDaoConsulta(&wLista);
  FDao->SetDAOTerceirosExistentes();
  FDao->SetDAOExistentes(1);
  ASSERT_NE(FDao->GetDAOTerceiros(), nullptr);
  EXPECT_NE(FDao->GetDAOCadProdutos(), nullptr);
  FEscritor.InicializaVariaveis();
  FEscritor.SetCodEmpLay(1);
  FEscritor.SetChaveLay(10);
  FEscritor.SetCodProdLay(7);
  FEscritor.SetCodTerLay(5);
  FEscritor.SetRegistro();
  // Neither registered nor among the import's participants.
  EXPECT_EQ(Mensagens(), (std::vector<std::string>{p + ": tomador não existente na base!"}));
  // The check reads the registry anew, so a taker registered after the lookups were created is
  // found at once.
  Exec("insert into TTERCEIRO (BDCODTER, BDNOMETER) values (5, 'Tomador')");
  EXPECT_TRUE(Mensagens().empty());

  // A taker the import adds: the import's participants, once filtered by their check, decide.
  FDao->Edit();
  FDao->SetCODTER(9);
  FDao->FieldByName("BDALTCODTER").SetAsInteger(1);
  FDao->Post();
  std::unique_ptr<TSQLMGR> wParticipantes(TSQLMGR::CreateMgr(nullptr));
  // RDB$DATABASE has a single row in Firebird, so this select is a participants list holding just
  // code 8. Taker 9 is missing from it until the command is changed to 9.
  wParticipantes->CommandText("select 8 as BDCODTER from RDB$DATABASE");
  FDao->SetListaDependentesInconsistencia({{"BDCODTER", wParticipantes.get(), true}});
  EXPECT_EQ(Mensagens(), (std::vector<std::string>{p + ": tomador não existente na base ou inconsistente!"}));
  wParticipantes->CommandText("select 9 as BDCODTER from RDB$DATABASE");
  EXPECT_TRUE(Mensagens().empty());
  // Not yet filtered: nothing to say.
  wParticipantes->CommandText("select 8 as BDCODTER from RDB$DATABASE");
  FDao->SetListaDependentesInconsistencia({{"BDCODTER", wParticipantes.get(), false}});
  EXPECT_TRUE(Mensagens().empty());
  // Without the list the registry decides (9 is not registered).
  FDao->SetListaDependentesInconsistencia({});
  EXPECT_EQ(Mensagens(), (std::vector<std::string>{p + ": tomador não existente na base!"}));
  // The reset lets go of the registry lookup, and without it the unregistered taker 9 raises no
  // message.
  FDao->Inicializa();
  EXPECT_EQ(FDao->GetDAOTerceiros(), nullptr);
  EXPECT_TRUE(Mensagens().empty());
}

}  // namespace comunicacao115_test
