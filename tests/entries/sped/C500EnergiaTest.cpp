// C500 data of energy, water and gas entries on copies of the template database: the screen binding
// (referenced model, month, access key, kept and emptied codes, fixed-point FCP), the screen opened
// only under an entry being edited, and the copy of staged exit rows at the confirmation of an import.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "entries/sped/uOKA_EMP_TC500ENTDBMGR.h"
#include "entries/sped/uOKA_EMP_TC500SAIDBMGR.h"
#include "platform/kvt/Dialogos.h"
#include "platform/kvt/PackagesUtil.h"
#include "platform/kvt/controles/ComboBox_Loockup_Padrao_KVT.h"
#include "platform/kvt/controles/Edit_Codigo_Search_KVT.h"
#include "platform/kvt/controles/Edit_Numerico_Padrao_KVT.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/ObjListaDAOConsulta.h"
#include "platform/vcl/Edit_Date_Padrao_KVT.h"
#include "platform/vcl/Mask.h"
#include "platform/vcl/StdCtrls.h"
#include "support/BancoTeste.h"

using namespace escrita;

namespace c500energia_test {

class C500Energia : public ::testing::Test {
protected:
  teste::TBancoTeste FBanco;
  std::unique_ptr<TComponent> FDono = std::make_unique<TComponent>(nullptr);
  void Exec(const std::string& s) { FBanco.Conexao().ExecSQL(s); }
  Variant Valor(const std::string& s) { return FBanco.Conexao().ValorSQL(s); }

  // The screen's controls, owned by the fixture.
  TEdit FEmp{nullptr}, FChave{nullptr}, FSerie{nullptr}, FNumDoc{nullptr};
  TEdit_Codigo_Search_KVT FConta{nullptr}, FPlano{nullptr}, FTensao{nullptr};
  TComboBox_Loockup_Padrao_KVT FModelo{nullptr}, FFinalidade{nullptr};
  TEdit_Date_Padrao_KVT FPeriodo{nullptr};
  TMaskEdit FChaveNFe{nullptr};
  TEdit_Numerico_Padrao_KVT FFcpSt{nullptr}, FFcpOp{nullptr};

  TOKA_EMP_TC500ENTDBMGR* NovoMgr() {
    auto* M = TOKA_EMP_TC500ENTDBMGR::CreateMgr(FDono.get(), true);
    M->setEditCODEMP(&FEmp);
    M->setEditCHAVE(&FChave);
    M->SetCODCTA_MGR(&FConta);
    M->SetCODTENSAO_MGR(&FTensao);
    M->SetModeloDoc_MGR(&FModelo);
    M->SetCODFINDOCE_MGR(&FFinalidade);
    M->SetPeriodo_MGR(&FPeriodo);
    M->SetCHAVENFE_MGR(&FChaveNFe);
    M->SetSERIE_MGR(&FSerie);
    M->SetNUMDOC_MGR(&FNumDoc);
    M->SetVL_FCP_ST_MGR(&FFcpSt);
    M->SetVL_FCP_OP_MGR(&FFcpOp);
    return M;
  }

  void SetUp() override {
    FEmp.SetText("1");
    FChave.SetText("10");
    for (int m : {6, 28, 29, 66}) FModelo.AddItemChave("Modelo " + std::to_string(m), Variant(m));
    for (int f : {1, 2, 3}) FFinalidade.AddItemChave("Finalidade " + std::to_string(f), Variant(f));
    FPeriodo.SetReferencia(true);
    FChaveNFe.SetEditMask("9999 9999 9999 9999 9999 9999 9999 9999 9999 9999 9999;1;_");
    FConta.AddMasterControl(&FPlano);
    FPlano.SetCodigoPlanoContas(7);
    FFcpSt.SetDecimais(3);
    FFcpOp.SetDecimais(3);
  }
};

TEST_F(C500Energia, ModeloReferenciadoSoSeisOuSessentaESeis) {
  auto* M = NovoMgr();
  struct Caso {
    Variant Chave;
    Variant Esperado;
  };
  for (const Caso& c : {Caso{Variant(28), Variant()}, Caso{Variant(29), Variant()}, Caso{Variant(6), Variant(6)},
                        Caso{Variant(66), Variant(66)}, Caso{Variant(), Variant()}}) {
    FModelo.SetKeyValue(c.Chave);
    M->SetDados();
    const Variant w = M->FieldByName("BDMODELO").AsVariant();
    EXPECT_EQ(w.IsNull(), c.Esperado.IsNull()) << c.Chave.AsStringDef();
    if (!c.Esperado.IsNull()) {
      EXPECT_EQ(w.AsInteger(), c.Esperado.AsInteger());
    }
  }
}

TEST_F(C500Energia, MesEChaveDeAcessoDoDocumentoReferenciado) {
  auto* M = NovoMgr();
  // The untouched masks give Null.
  M->SetDados();
  EXPECT_TRUE(M->FieldByName("BDPERIODO").IsNull());
  EXPECT_TRUE(M->FieldByName("BDCHAVENFE").IsNull());
  EXPECT_TRUE(M->FieldByName("BDSERIE").IsNull());
  EXPECT_TRUE(M->FieldByName("BDNUMDOC").IsNull());

  FPeriodo.SetText("03/2024");
  FChaveNFe.SetText("35240312345678000195550010000001231000001230");
  FSerie.SetText(" 1 ");
  FNumDoc.SetText("123");
  M->SetDados();
  EXPECT_EQ(M->GetPeriodo(), 202403);
  EXPECT_EQ(M->GetCHAVENFE(), FChaveNFe.Text());
  EXPECT_EQ(M->GetSERIE(), " 1 ");  // the series as typed
  EXPECT_EQ(M->GetNUMDOC(), 123);

  // Texts that name no month never reach the column as a number.
  for (const char* t : {"/", "  /    ", "13/2024", "ab/2024", ""})
    EXPECT_TRUE(TOKA_EMP_TC500MGR::PeriodoDoTexto(t).IsNull()) << t;
  EXPECT_EQ(TOKA_EMP_TC500MGR::PeriodoDoTexto("12/1999").AsInteger(), 199912);
}

TEST_F(C500Energia, TensaoVaziaMantemEContaVaziaLimpaAsDuasColunas) {
  auto* M = NovoMgr();
  FTensao.SetText("4");
  FConta.SetText("321");
  M->SetDados();
  EXPECT_EQ(M->GetCODTENSAO(), 4);
  EXPECT_EQ(M->FieldByName("BDCODTPLA").AsInteger(), 321);
  EXPECT_EQ(M->FieldByName("BDCODPLAPADRAO").AsInteger(), 7);

  FTensao.Clear();
  FConta.Clear();
  M->SetDados();
  EXPECT_EQ(M->GetCODTENSAO(), 4);
  EXPECT_TRUE(M->FieldByName("BDCODTPLA").IsNull());
  EXPECT_TRUE(M->FieldByName("BDCODPLAPADRAO").IsNull());
}

TEST_F(C500Energia, FcpEmPontoFixoGravadoELidoDeVolta) {
  auto* M = NovoMgr();
  FFcpSt.SetText("12,345");
  FFcpOp.SetText("0,0001");
  FFinalidade.SetKeyValue(Variant(2));
  M->SetDados();
  EXPECT_EQ(M->GetVL_FCP_ST().Raw(), 123450);
  EXPECT_EQ(M->GetVL_FCP_OP().Raw(), 1);
  M->Post();
  M->CommitRetanning();
  EXPECT_EQ(Valor("select BDVL_FCP_ST from OKA_EMP_TC500ENT where BDCODEMP = 1 and BDCHAVE = 10").AsCurrency().Raw(),
            123450);

  // Loading a stored row shows the FCP as typed and the finality as stored (Null: nothing selected).
  Exec("update OKA_EMP_TC500ENT set BDCODFINDOCE = null where BDCODEMP = 1 and BDCHAVE = 10");
  auto* L = NovoMgr();
  L->CommandText("select * from OKA_EMP_TC500ENT where BDCODEMP = 1 and BDCHAVE = 10");
  FFcpSt.Clear();
  L->CarregarDados();
  EXPECT_EQ(FFcpSt.Text(), "12,345");
  EXPECT_EQ(FFinalidade.ItemIndex(), -1);
  EXPECT_TRUE(FFinalidade.GetKeyValue().IsNull());
}

TEST_F(C500Energia, TelaSoComLancamentoEmEdicao) {
  std::vector<std::string> wAbertas;
  TPackagesUtil::RegistraTela("TfrDadosSpedC500", [&](const TPedidoTela&) { wAbertas.push_back("C500"); });
  auto* M = NovoMgr();
  M->Show(nullptr);  // no entry
  EXPECT_TRUE(wAbertas.empty());
  auto* wPai = TOKA_EMP_TC500SAIDBMGR::CreateMgr(FDono.get(), true);  // stands for the entry
  wPai->AddAggregateDAO(M);
  wPai->Open();
  M->Show(FDono.get());  // the entry is only browsing
  EXPECT_TRUE(wAbertas.empty());
  wPai->Append();
  M->Show(FDono.get());
  EXPECT_EQ(wAbertas.size(), 1u);
  wPai->Cancel();
  TPackagesUtil::RegistraTela("TfrDadosSpedC500", nullptr);
}

TEST_F(C500Energia, CriacaoNosModosDeImportacao) {
  auto* E = TOKA_EMP_TC500ENTDBMGR::CreateMgr(FDono.get(), false, true);
  EXPECT_EQ(E->GetDataModuleName(), "dmYKEmpresaConsulta");
  EXPECT_EQ(E->GetDataSetName(), "tbOKA_EMP_TC500ENT");
  EXPECT_EQ(E->GetTypePost(), tpIntegracao);
  EXPECT_EQ(E->GetTipoAgregacaoTreeView(), 2);
  EXPECT_EQ(E->GetFieldsContainerName(), "FCC500");
  for (const char* c : {"bdDESBC", "bdREGEXPBC", "BDNOMECIDDEST", "BDCODCONS", "bdCSTPIS"})
    EXPECT_NE(E->FindField(c), nullptr) << c;
  EXPECT_EQ(E->FindField("bdNATREC"), nullptr);

  auto* S = TOKA_EMP_TC500SAIDBMGR::CreateMgr(FDono.get(), true, false, true);
  EXPECT_EQ(S->GetTableName(), "OKA_EMP_TC500SAI");
  EXPECT_NE(S->FindField("bdNATREC"), nullptr);
  auto* H = TOKA_EMP_TC500SAIDBMGR::CreateMgr(FDono.get(), true, true, true);
  EXPECT_EQ(H->GetTableName(), "TMP_OKA_EMP_TC500SAI_TEMP");
  EXPECT_TRUE(H->GetHugeFileForTpIntegracao());
}

TEST_F(C500Energia, TransferenciaDasSaidasEncenadas) {
  Exec("insert into OKA_EMP_TMOVSAI (BDCODEMP, BDCHAVE) values (1, 500)");
  Exec("insert into OKA_EMP_TMOVSAI (BDCODEMP, BDCHAVE) values (1, 501)");
  auto* M = TOKA_EMP_TC500SAIDBMGR::CreateMgr(FDono.get(), true, true, true);
  M->SetSessaoImp(90);
  const std::string T = M->GetTableName();
  // Staged key 1 -> exit 500 (clean), 2 -> exit 501 (with a finding), 3 -> exit 502 (never came).
  const std::string wCols = " (BDSESSAO, BDCODEMP, BDCHAVE, BDEDITCHAVE, BDCODTENSAO, BDVL_FCP_ST, BDVL_FCP_OP, "
                            "BDCODTPLA, BDCODPLAPADRAO, BDCODNATBC, BDCODNATREC) values ";
  Exec("insert into " + T + wCols + "(90, 1, 1, 500, 3, 12.345, 1.5, 321, 7, 13, 201)");
  Exec("insert into " + T + wCols + "(90, 1, 2, 501, 3, 1, 1, null, null, null, null)");
  Exec("insert into " + T + wCols + "(90, 1, 3, 502, 3, 1, 1, null, null, null, null)");
  Exec("insert into OKA_INCON_TMOVSAI (BDSESSAO, BDCODEMP, BDCHAVE, BDCODINCONSISTENCIA) values (90, 1, 2, 1)");
  // The exit under review: held back by the review, staged still.
  Exec("insert into TMP_OKA_EMP_TMOVSAI_TEMP (BDSESSAO, BDCODEMP, BDCHAVE, BDINCONSISTENTE) values (90, 1, 2, 1)");
  ASSERT_TRUE(M->GravaTemporarioNaBase());
  Exec(M->GetDeleteHugeFileForTpIntegracao());

  const std::string wOnde = " from OKA_EMP_TC500SAI where BDCODEMP = 1 and BDCHAVE = 500";
  EXPECT_EQ(Valor("select BDCODTENSAO" + wOnde).AsInteger(), 3);
  EXPECT_EQ(Valor("select BDVL_FCP_ST" + wOnde).AsCurrency().Raw(), 123450);
  EXPECT_EQ(Valor("select BDVL_FCP_OP" + wOnde).AsCurrency().Raw(), 15000);
  EXPECT_EQ(Valor("select BDCODTPLA" + wOnde).AsInteger(), 321);
  EXPECT_EQ(Valor("select BDCODPLAPADRAO" + wOnde).AsInteger(), 7);
  EXPECT_EQ(Valor("select BDCODNATBC" + wOnde).AsInteger(), 13);
  EXPECT_EQ(Valor("select BDCODNATREC" + wOnde).AsInteger(), 201);
  EXPECT_EQ(Valor("select count(*) from OKA_EMP_TC500SAI where BDCHAVE in (501, 502)").AsInteger(), 0);
  // The row with a finding stays for the review; the others are emptied, the orphan included.
  EXPECT_EQ(Valor("select count(*) from " + T + " where BDSESSAO = 90").AsInteger(), 1);
  EXPECT_EQ(Valor("select BDCHAVE from " + T + " where BDSESSAO = 90").AsInteger(), 2);

  // A second import of the same exit replaces its row instead of failing on the key.
  M->SetSessaoImp(91);
  Exec("insert into " + T + wCols + "(91, 1, 1, 500, 5, 2, 2, null, null, null, null)");
  ASSERT_TRUE(M->GravaTemporarioNaBase());
  EXPECT_EQ(Valor("select BDCODTENSAO" + wOnde).AsInteger(), 5);
  EXPECT_TRUE(Valor("select BDCODTPLA" + wOnde).IsNull());
}

}  // namespace c500energia_test

namespace c500energia_test {

TEST_F(C500Energia, TransferenciaQueFalhaAvisaENaoGravaNada) {
  Exec("insert into OKA_EMP_TMOVSAI (BDCODEMP, BDCHAVE) values (1, 500)");
  Exec("insert into OKA_EMP_TMOVSAI (BDCODEMP, BDCHAVE) values (1, 501)");
  auto* M = TOKA_EMP_TC500SAIDBMGR::CreateMgr(FDono.get(), true, true, true);
  M->SetSessaoImp(92);
  const std::string T = M->GetTableName();
  // Two staged rows given the same exit: the second cannot be stored beside the first.
  Exec("insert into " + T + " (BDSESSAO, BDCODEMP, BDCHAVE, BDEDITCHAVE) values (92, 1, 1, 501)");
  Exec("insert into " + T + " (BDSESSAO, BDCODEMP, BDCHAVE, BDEDITCHAVE) values (92, 1, 2, 500)");
  Exec("insert into " + T + " (BDSESSAO, BDCODEMP, BDCHAVE, BDEDITCHAVE) values (92, 1, 3, 500)");
  TRespondedorRoteiro wResp;
  TInstalaRespondedor wInst(wResp);
  EXPECT_FALSE(M->GravaTemporarioNaBase());
  ASSERT_EQ(wResp.Dialogos().size(), 1u);
  EXPECT_EQ(wResp.Dialogos()[0].FMensagem.rfind("Falha ao gravar os dados do C500 das saídas importadas: ", 0), 0u);
  EXPECT_EQ(Valor("select count(*) from OKA_EMP_TC500SAI").AsInteger(), 0);
}

}  // namespace c500energia_test

namespace c500energia_test {

TEST_F(C500Energia, ConsultasCompartilhadasDaLista) {
  TObjListaDAOConsulta wLista(nullptr);
  auto* S = TOKA_EMP_TC500SAIDBMGR::CreateMgr(FDono.get(), true);
  S->SetObjListaDaoConsulta(&wLista);
  S->SetDaosExistentes();
  auto* E = TOKA_EMP_TC500ENTDBMGR::CreateMgr(FDono.get(), true);
  E->SetObjListaDaoConsulta(&wLista);
  E->SetDaosExistentes();
  ASSERT_NE(S->DAOGrupoTensaoExistentes(), nullptr);
  ASSERT_NE(S->DAOCodConsumoExistentes(), nullptr);
  // Both managers search the same lookups; each side adds its own natures.
  EXPECT_EQ(S->DAOGrupoTensaoExistentes(), E->DAOGrupoTensaoExistentes());
  EXPECT_EQ(S->DAOCodConsumoExistentes(), E->DAOCodConsumoExistentes());
  EXPECT_NE(S->DAONatRecExistentes(), nullptr);
  EXPECT_NE(E->DAONatBCPISCofinsExistentes(), nullptr);
  EXPECT_EQ(wLista.Count(), 4);
}

}  // namespace c500energia_test
